#pragma once
// The committee's bank accounts in the account lists of an entry window (the receipt, expenditure
// and plan windows' one list, the transfer window's two): the undeleted accounts current on a day,
// each list entry captioned "OPERATING [CHECKING (1234)]" or "... (1234) FROM JANE DOE]", with the
// lookup list behind them holding each account's code and, as its extra value, its unique_id
// (the value the rows keep as their account link). Every list gets the same entries, whose item
// data is the entry's index in the lookup list.
#include "clsCodeArray.h"

#include <QList>
#include <QString>

class QComboBox;
namespace tw::db { class Recordset; }

class AccountList {
public:
    // In the order the accounts were entered (unique_id, then code, then type), or by code, then
    // owner, then number (the transfer window).
    enum class Order { ByEntry, ByCode };

    // procedure: the window's own name of the operation in the error box ("frmTransfer.GetandPopulateAccountData").
    AccountList(QString procedure, Order order, QList<QComboBox*> lists);

    // Fills the lists with the committee's accounts current on onDate ("mm/dd/yyyy"). False, with
    // the error box "Error retrieving account list.", when the accounts cannot be read: the lists
    // are then left as they were, or hold the accounts added before the failure.
    bool GetandPopulateAccountData(long committeeID, const QString& onDate);

    const clsCodeArray& Codes() const { return codes_; }
    // The chosen account's link (its unique_id as text) and code; "" when the list has no choice.
    QString LinkOf(const QComboBox* list) const;
    QString CodeOf(const QComboBox* list) const;
    // Chooses the account whose link is `link` (the list's change handling runs); an empty link or
    // one that is not listed (an account that has ended) leaves the list with no choice.
    void SelectByLink(QComboBox* list, const QString& link) const;

    // Within a save: the account of `list` into the row's link and code columns, where `link` is
    // the window's chosen link. No link writes none; an account no longer listed (it has ended)
    // keeps the link and code the row holds while no other is chosen.
    void WriteChoice(tw::db::Recordset& rs, const QComboBox* list, const QString& link, const char* linkColumn,
                     const char* codeColumn) const;
    // A list of one account has it chosen.
    static void ChooseSoleAccount(QComboBox* list);

    // An entry's caption; each part is "" when its column is empty.
    static QString Caption(const QString& code, const QString& type, const QString& number, const QString& owner);

private:
    QString procedure_;
    Order order_;
    QList<QComboBox*> lists_;
    clsCodeArray codes_;
};
