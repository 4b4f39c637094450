#pragma once
// An expenditure of any type: its payee (the lender of a loan repayment or interest payment) from
// the name book, the type and what it asks for (the gift type of a non-monetary gift, the party a
// coordinated expenditure was made with, the loan, refunded receipt or debt it pays, the candidates
// of an independent expenditure), the account, the form of payment, the amount, the date and the
// purpose: free text before 2007 and at the federal level, else purpose type codes ticked in a
// list (a text besides where a ticked code asks for one). The screen lays itself out for the type,
// the form of payment and the date, and validation asks for what is shown.
//
// A save writes the row with its report flags, the amounts of the rows that refer to it and the
// debt it pays in one transaction; then the non-participating-candidate and the independent-
// expenditure threshold notices follow.
//
// The candidates of an independent expenditure are written through their list while the window
// is open; those written for an expenditure that is not kept as independent (a close without a
// save of a stored expenditure of another type, or a save as another type) go.
//
// Opened by the expenditures list: ExpenditureType for a new expenditure (a default by committee
// when empty), ExpenditureID for a stored one; the NameID the list passes is not used. An
// expenditure that has ended or been deleted opens view only.
#include "Currency.h"
#include "EntryWindow.h"
#include "SummaryPanel.h"
#include "clsCodeArray.h"

#include <QString>
#include <memory>

namespace Ui { class frmExpenditure; }
class AccountList;
class PaymentFormFields;
class LookupQuery;
class QLabel;
class QTreeWidgetItem;
class SetupNamePanel;

class frmExpenditure : public EntryWindow {
    Q_OBJECT
    Q_PROPERTY(long NameID READ NameID WRITE setNameID)
    Q_PROPERTY(long ExpenditureID READ ExpenditureID WRITE setExpenditureID)
    Q_PROPERTY(QString ExpenditureType READ ExpenditureType WRITE setExpenditureType)
public:
    explicit frmExpenditure(QWidget* parent = nullptr);
    ~frmExpenditure() override;

    // The payee (below 1: none chosen).
    long NameID() const;
    void setNameID(long id);
    // The expenditure to open; a new expenditure's key once it is begun.
    long ExpenditureID() const { return RowID(); }
    void setExpenditureID(long id) { setRowID(id); }
    QString ExpenditureType() const { return mExpenditureType; }
    void setExpenditureType(const QString& type) { mExpenditureType = type; }

    // What the window holds beside its boxes.
    long LinkID() const { return mLinkID; }
    long CoordPartyID() const { return mCoordPartyID; }
    long ItemCount() const { return mItemCount; }
    tw::Currency ItemTotal() const { return mItemTotal; }
    const QString& AccountLink() const { return mAccountLink; }
    const QString& GiftTypeCode() const { return mGiftTypeCode; }
    const QString& PaymentForm() const { return mPaymentForm; }
    const QString& PurposeTypeCodes() const { return mPurposeTypeCodes; }
    const QString& NeedsDescCodes() const { return mNeedsDescCodes; }
    const QString& OriginalAmount() const { return mOriginalAmount; }
    const QString& OriginalDate() const { return mOriginalDate; }
    const QString& CandidateName() const { return mCandidateName; }
    const QString& CandidateOffice() const { return mCandidateOffice; }
    const QString& DeclareCode() const { return mDeclareCode; }
    const QString& DeclareDesc() const { return mDeclareDesc; }
    bool SummaryStale() const { return mSummary.Stale(); }

protected:
    bool GetandPopulateLookupData(const QString& onDate) override;
    bool GetandPopulateAccountData(const QString& onDate) override;
    bool ReadRowData(const QString& asOf) override;
    void DisplayData() override;
    void MarkRequiredFields() override;
    void ClearFields(bool keepPayee) override;
    bool SaveData() override;
    void RefreshSummary(const QString& onDate) override;
    void SetButtonsByMode() override;
    void ReleaseObjects() override;
    void onUnload() override;

private:
    // Deletes the candidates written under the expenditure since its row was read. Raises as a
    // query does.
    void DeleteCandidatesWrittenHere();

    // ---- the row ----
    bool GetExpenditureData();
    void SetFieldLengths();
    void DisplayExpenditureData();
    void ClearExpenditureFields(bool keepPayee);
    void ReleaseExpenditureObjects();

    // ---- the lists ----
    void ReloadPurposeType();
    void AddPurposeSection(LookupQuery& q, const QString& conditions);
    void AddNeedsDescCodes();
    void UntickPurposes();
    void CheckStoredPurposeCodes();
    void SelectExpenditureType();
    void SelectAccount();
    void SelectGiftType();
    void SelectFormOfPayment();
    void lvwPurposeType_ItemCheck(QTreeWidgetItem* item);
    // The purpose text below the list: asked for when a ticked code needs a description, and
    // always of a refund, whose purpose is stored and filed whatever codes are ticked.
    void ShowPurposeText(bool describe);

    // ---- layout ----
    void SetupScreenByExpenditureType(const QString& typeCode);
    void SetupScreenByFormOfPayment(const QString& code);
    void SetupPurposeType(const QString& typeCode);
    void FreeTextPurpose(bool freeText);
    void SetNameButtonCaptions(bool isAdd);
    bool GetAndDisplayNameInfo(long nameID, const QString& onDate);
    void SetNameBookType();
    void MarkRequiredByType(const QString& typeCode);
    void SetupScreenByMode();

    // ---- fields ----
    void txtAmount_LostFocus();
    // A date box left: txtDate also lays the screen out for the date.
    void DateBox_LostFocus(QLineEdit* box);

    // ---- child windows ----
    void OpenCoordPartyListWindow();
    void OpenTransLinkWindow();
    void OpenCandidateWindow();
    void OpenCandidateListWindow();
    void cmdMisc_Click();

    // ---- checks and save ----
    bool ValidateExpenditureData();
    bool SaveExpenditureData();
    bool GetAndDisplaySummaryInfo(const QString& onDate);
    QString CandidateBlock(const QString& onDate);

    bool IsType(const char* code) const;
    QLabel* lbl(int index) const { return mLabels[index]; }

    std::unique_ptr<Ui::frmExpenditure> ui;
    QLabel* mLabels[11] = {};
    SetupNamePanel* mName = nullptr;
    std::unique_ptr<AccountList> mAccounts;
    std::unique_ptr<PaymentFormFields> mPaymentFields;
    clsCodeArray mcaExpenditureType;
    clsCodeArray mcaPaymentForm;
    clsCodeArray mcaGiftType;
    clsCodeArray mcaPurposeType;   // code, and as extra whether the purpose needs a description

    QString mExpenditureType;
    long mCoordPartyID = 0;
    long mLinkID = 0;
    long mItemKeyAtRead = 0;   // the last key of a candidate when the row was read
    long mItemCount = 0;
    tw::Currency mItemTotal;
    QString mAccountLink;
    QString mGiftTypeCode;
    QString mPaymentForm;
    QString mPurposeTypeCodes;
    QString mNeedsDescCodes;       // only grows while the window is open
    QString mOriginalAmount;
    QString mOriginalDate;
    QString mCandidateName;
    QString mCandidateOffice;
    QString mDeclareCode;
    QString mDeclareDesc;
    SummaryPanel mSummary;
};
