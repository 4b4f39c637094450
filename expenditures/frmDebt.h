#pragma once
// One debt of the committee: owed by it to a creditor ("BY") or owed to it by a debtor ("TO"). It
// carries a beginning balance for debt from before the committee kept its books here, grows by its
// incurred items and shrinks by its payments (the expenditures, or for "TO" the receipts, that are
// linked to it). The window shows the totals of items and payments as the books hold them today,
// not the copies stored in the row, and a remaining balance worked out from them in exact money.
//
// A save writes the row with the four amounts as shown and its report flags in one transaction;
// the non-participating-candidate threshold check follows. A stored debt whose totals changed
// since its last save has them brought up to date when its window closes without a save, by the
// recompute a payment's or an item's write runs (modDBCalulate::RecomputeDebt): the incurred and
// paid totals of the book and the remaining balance from its stored begin balance, nothing typed
// in the window, the reports holding the debt marked only when a stored figure changed (not in
// Mode 3, and not while the desktop logs out or the system ends the program).
//
// An incurred item written while the window is open with no place of purchase of its own takes the
// debt's name as the window shows it, saved or not. Such an item follows the debt: a save gives it
// the creditor saved, a close without a save the creditor the debt is stored with, so no item keeps
// a name the treasurer threw away.
//
// Opened by the debts list: DebtType for a new debt, DebtID and NameID for a stored one. A debt
// that has ended or been deleted opens view only.
#include "EntryWindow.h"
#include "Currency.h"
#include "clsCodeArray.h"

#include <QString>
#include <map>
#include <memory>

namespace Ui { class frmDebt; }
class QLineEdit;
class SetupNamePanel;

class frmDebt : public EntryWindow {
    Q_OBJECT
    Q_PROPERTY(long DebtID READ DebtID WRITE setDebtID)
    Q_PROPERTY(QString DebtType READ DebtType WRITE setDebtType)
    Q_PROPERTY(long NameID READ NameID WRITE setNameID)
public:
    explicit frmDebt(QWidget* parent = nullptr);
    ~frmDebt() override;

    // The debt to open; a new debt's key once it is begun.
    long DebtID() const { return RowID(); }
    void setDebtID(long id) { setRowID(id); }
    QString DebtType() const { return mDebtType; }
    void setDebtType(const QString& type) { mDebtType = type; }
    // The creditor or debtor (below 1: none chosen).
    long NameID() const;
    void setNameID(long id);

    // What the window holds beside its boxes.
    long PaymentCount() const { return mPaymentCount; }
    long IncurredItemCount() const { return mIncurredCount; }
    // The amounts a save would store differ from those the row holds.
    bool Stale() const { return mStale; }

protected:
    bool GetandPopulateLookupData(const QString& asOfDate) override;
    bool ReadRowData(const QString& asOfDate) override;
    void DisplayData() override;
    void MarkRequiredFields() override;
    void ClearFields(bool keepName) override;
    bool SaveData() override;
    void RefreshSummary(const QString& asOfDate) override;
    void SetButtonsByMode() override;
    void ReleaseObjects() override;
    void onUnload() override;

private:
    // ---- the row and its totals ----
    bool GetDebtData(const QString& asOfDate);
    void SetFieldLengths();
    void DisplayDebtData();
    bool GetAndDisplayIncurredDebtAmount(const QString& asOfDate);
    bool GetAndDisplayPaidDebtAmount(const QString& asOfDate);
    // The totals in the books on the day (throw as a query does): the current items' amounts, and
    // the current payments' for a debt of a type that has them (none for another type).
    tw::Currency IncurredTotal(const QString& asOfDate) const;
    std::optional<tw::Currency> PaidTotal(const QString& asOfDate) const;
    static std::optional<tw::Currency> PaidTotalOf(const QString& type, long debtID, const QString& asOfDate);
    void CalculateEndBalance();
    bool GetAndDisplaySummaryInfo(const QString& asOfDate);
    void ClearDebtFields(bool keepName);
    // A total read for a box: stale when it differs from what the box showed or the row held.
    void ShowTotal(QLineEdit* box, const tw::Currency& total, const std::optional<tw::Currency>& stored);

    // ---- the name ----
    bool GetAndDisplayNameInfo(long nameID, const QString& asOfDate);
    void SetNameButtonCaptions(bool isNew);
    QString Noun() const;

    // ---- the type ----
    void SetSelectedDebtType();
    bool IsType(const char* code) const;

    // ---- child windows ----
    void OpenOldDebtWindow();
    void mfrmEntry_FormComplete(const QString& value);
    void OpenIncurredItemsWindow();
    void OpenPaidItemsWindow();
    void mfrmItemList_FormComplete(long selectedID, long rowCount);
    void SetItemButtons();

    // ---- the items on the debt's name ----
    // The debt's items as the book holds them: key to name.
    std::map<long, long> ItemNames() const;
    // After the item list closed: the items it wrote (`before`: ItemNames before it opened) that
    // now carry `offered`, the debt's name it was given, took the debt's name; those it gave
    // another name no longer follow the debt.
    void NoteItemsOnDebtName(const std::map<long, long>& before, long offered);
    // Gives the items that took the debt's name, and still carry it, the debt's name `creditor`,
    // and marks the reports that hold their days. Raises as a query does.
    void PutItemsOnName(long creditor);
    // The close of a stored debt not saved: its items back on the name it is stored with.
    void KeepItemsOnStoredName();

    // ---- checks, save and close ----
    bool ValidateDebtData();
    bool SaveDebtData();
    // The close of a stored debt not saved: its totals from the book, nothing typed.
    void UpdateStaleTotalsOnClose();
    void ReleaseWindowObjects();

    QLineEdit* amount(int index) const { return mAmounts[index]; }

    std::unique_ptr<Ui::frmDebt> ui;
    QLineEdit* mAmounts[4] = {};
    SetupNamePanel* mName = nullptr;
    clsCodeArray mcaDebtType;

    QString mDebtType;
    long mPaymentCount = 0;
    long mIncurredCount = 0;
    bool mStale = false;
    bool mPaidListOpen = false;
    bool mLengthsSet = false;
    // The totals the stored row held when it was read (none for a new debt).
    std::optional<tw::Currency> mStoredIncurred;
    std::optional<tw::Currency> mStoredPaid;
    // The items written while the window is open that took the debt's name: key to that name.
    std::map<long, long> mItemsOnDebtName;
};
