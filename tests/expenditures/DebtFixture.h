#pragma once
// The debt window tests: the entry fixture's committee (a state party committee organised
// 03/01/2004) with a creditor and a debtor in the name book, stored debts, their incurred items and
// payments written straight into the books, the window opened as the debts list opens it, and the
// item list's stand-in that records how it was opened.
#include "FakeItemList.h"
#include "ReceiptFixture.h"
#include "frmDebt.h"

class QPlainTextEdit;

namespace twtest {

class DebtFixture : public ReceiptFixture {
protected:
    void SetUp() override;

    // ---- the books ----
    // A stored debt owed to the printer (unless cols say otherwise), begun 03/10/2010, nothing owed.
    long storedDebt(Cols cols = {});
    long incurred(long debt, const char* amount, Cols more = {});
    // A payment of the debt: an expenditure (a "BY" debt) or a receipt ("TO").
    long payment(long debt, const char* amount, const QString& table = "expenditures", Cols more = {});
    Value debtColumn(long debt, const char* col);

    // ---- the window ----
    Opened openNewDebt(const QString& type, const std::function<void(QDialog&)>& drive);
    Opened openDebt(long id, int mode, const std::function<void(QDialog&)>& drive);
    static frmDebt& debt(QDialog& d) { return static_cast<frmDebt&>(d); }
    // Beginning Balance, Amount Paid, Amount Incurred, Remaining Balance.
    static QString amount(QDialog& d, int i);
    static QString summary(QDialog& d);
    static QPlainTextEdit* description(QDialog& d);

    // The item list: whileOpen runs each time it is shown, and it is counted.
    void itemList(std::function<void(FakeItemList&)> whileOpen);
    // The item list is there, not expected to open (dialogs->opened tells whether it did).
    void itemListThere();
    bool opened(const QString& window) const;
    // The incurred items a person adds in the list: written under the key it was given, then its
    // Close button (the close box when closeBox).
    void itemListAdding(std::vector<const char*> amounts, bool closeBox = false);
    // "&Old Debt", the amount typed into its dialog and OK (Cancel when cancel).
    void oldDebt(QDialog& d, const QString& typed, bool cancel = false);
    // What the Old Debt dialog was opened with.
    struct EntrySeen {
        QString caption, description, label;
        int type = 0;
        QString value;
        int mode = 0;
    } oldDebtDialog;

    long printer = 0;
    long voter = 0;
    int listsOpened = 0;
};

}
