#pragma once
// A receipt of any type: its contributor (lender, payer, source, payee, donor or the committee's
// parent entity, by type) from the name book, the type and what it asks for (a loan's dates, rate,
// security, lending institution and endorsers; a refund's purpose; a reimbursement's reimbursee; a
// support item; a source explanation; the items bought at a goods-and-services event), the account,
// the form of payment, the amount and the date. The screen lays itself out for the type and the
// form of payment, and validation asks for what is shown.
//
// A save writes the row with its report flags and the linked amounts it changes (the rows that
// refer to it, the event and the debt it belongs to, and the ones it left) in one transaction;
// then the new-loan notices and the non-participating-candidate threshold check follow.
//
// Opened by the receipts list: ReceiptType for a new receipt (a default by committee when
// empty), ReceiptID for a stored one; the NameID the list passes is not used. A receipt that has
// ended or been deleted opens view only.
//
// Its lists write at once (a goods-and-services receipt's purchases, a loan's endorsers), so what a
// receipt holds is kept to what fits it: a save keeps only the purchases at the event it is saved
// with and the endorsers of a loan, and a close without a save takes away what the lists wrote
// for a choice not stored (another event's purchases, endorsers of a receipt not stored as a
// loan). A goods-and-services receipt with nothing bought at its event is not saved.
#include "EntryWindow.h"
#include "SummaryPanel.h"
#include "clsCodeArray.h"

#include <QString>
#include <memory>
#include <optional>
#include <set>

namespace Ui { class frmReceipt; }
class AccountList;
class PaymentFormFields;
class QLabel;
class QVariant;
class SetupNamePanel;

class frmReceipt : public EntryWindow {
    Q_OBJECT
    Q_PROPERTY(long NameID READ NameID WRITE setNameID)
    Q_PROPERTY(long ReceiptID READ ReceiptID WRITE setReceiptID)
    Q_PROPERTY(QString ReceiptType READ ReceiptType WRITE setReceiptType)
public:
    explicit frmReceipt(QWidget* parent = nullptr);
    ~frmReceipt() override;

    // The contributor (below 1: none chosen).
    long NameID() const;
    void setNameID(long id);
    // The receipt to open; a new receipt's key once it is begun.
    long ReceiptID() const { return RowID(); }
    void setReceiptID(long id) { setRowID(id); }
    QString ReceiptType() const { return mReceiptType; }
    void setReceiptType(const QString& type) { mReceiptType = type; }

    // What the window holds beside its boxes.
    long ReimburseeID() const;
    long LinkID() const { return mLinkID; }
    bool LinkChosen() const { return mLinkChosen; }
    long EndorserCount() const { return mEndorserCount; }
    long LenderID() const { return mLenderID; }
    const QString& LenderName() const { return mLenderName; }
    const QString& LoanNumber() const { return mLoanNumber; }
    const QString& OriginalAmount() const { return mOriginalAmount; }
    const QString& OriginalDate() const { return mOriginalDate; }
    long ItemCount() const { return mItemCount; }
    const QString& PaymentForm() const { return mPaymentForm; }
    const QString& AccountID() const { return mAccountID; }
    const QString& SupportType() const { return mSupportType; }

protected:
    bool GetandPopulateLookupData(const QString& onDate) override;
    bool GetandPopulateAccountData(const QString& onDate) override;
    bool ReadRowData(const QString& asOf) override;
    void DisplayData() override;
    void MarkRequiredFields() override;
    void ClearFields(bool keepName) override;
    bool SaveData() override;
    void RefreshSummary(const QString& onDate) override;
    void ReleaseObjects() override;
    void onUnload() override;

private:
    // ---- the row ----
    bool GetReceiptData();
    void GetChildCounts();
    void DisplayReceiptData();
    void ClearReceiptFields(bool keepName);
    void SetFieldLengths();

    // ---- the name panels ----
    bool GetAndDisplayNameInfo(long nameID, const QString& onDate);
    bool GetAndDisplayReimburseeNameInfo(long nameID, const QString& onDate);
    void SetNameButtonCaptions(bool isNew);
    void SetNameByType(const QString& previousType);
    void SetNameBookTypes();

    // ---- layout ----
    void SetupScreenByReceiptType(const QString& type);
    void SetupPaymentFields(const QString& code);
    void SetAmountBackground(bool enabled);
    void ShowInKindEntry(bool shown);
    int InKindEntry() const;

    // ---- the lists ----
    void ChangeReceiptType();
    void SetSelectedAccount();
    void SetSelectedPaymentForm();
    // apply: lay the description out for the support item even when it did not change.
    void SetSelectedSupportType(bool apply);
    void SetGnSItemsButton();

    // ---- marks ----
    void MarkRequiredByType(const QString& type);

    // ---- fields ----
    void txtAmount_LostFocus();
    void txtDate_LostFocus();

    // ---- child windows ----
    void OpenTransLinkWindow();
    void mfrmTransLink_FormComplete(long transID, long nameID);
    void OpenMiscWindow();
    void OpenLenderWindow(WindowMode mode);
    void mfrmLender_FormComplete(long nameID, const QString& loanNumber, const QString& lenderName);
    void OpenItemListWindow();
    void mfrmItemList_FormComplete(long rowCount);
    void mfrmItemList_FormCancel();
    // A stored receipt's rows of a child table (its purchases, its endorsers) as they stood before
    // its item list first wrote.
    std::set<long> StoredChildren(const char* table) const;
    // Closed without a save: what the lists wrote meanwhile that does not fit the receipt as stored.
    void DiscardWhatTheListsWroteForAnotherChoice();
    // Within a save: the purchases that are none at `event` (all of them for null); the events they
    // were bought at.
    std::set<long> DropPurchasesNotAt(const tw::Value& event);
    // The receipt bought something at the event chosen here, in force on the day.
    bool BoughtAtEvent(const QString& onDate);
    // The total of what the receipt bought at its event, current on the day; Null when none.
    tw::Value GnSItemsTotal(const QString& onDate);
    bool GetAndDisplayGnSAmount(const QString& onDate);

    // ---- checks and save ----
    bool ValidateReceiptData();
    // A stored loan that repayments or forgiven loans name stays a loan: another type is refused
    // with a box, and false.
    bool KeepsALoanOthersName();
    bool SaveReceiptData();
    bool GetAndDisplaySummaryInfo(const QString& onDate);

    QLabel* lbl(int index) const { return mLabels[index]; }

    std::unique_ptr<Ui::frmReceipt> ui;
    QLabel* mLabels[12] = {};
    SetupNamePanel* mName = nullptr;
    SetupNamePanel* mReimbursee = nullptr;
    std::unique_ptr<AccountList> mAccounts;
    std::unique_ptr<PaymentFormFields> mPaymentFields;
    clsCodeArray mcaPaymentForm;
    clsCodeArray mcaSupportType;
    clsCodeArray mcaReceiptType;
    clsCodeArray mcaSourceType;

    QString mReceiptType;
    bool mLinkChosen = false;
    long mEndorserCount = 0;
    long mItemCount = 0;
    long mLenderID = 0;
    long mLinkID = 0;
    long mParentEntityID = 0;
    QString mAccountID;
    QString mLenderName;
    QString mLoanNumber;
    QString mPaymentForm;
    QString mSupportType;
    QString mSourceType;
    QString mOriginalAmount;
    QString mOriginalDate;
    SummaryPanel mSummary;
    std::optional<std::set<long>> mPurchasesBefore;   // taken as the item list first opens
    std::optional<std::set<long>> mEndorsersBefore;   // taken as the endorser list first opens
};
