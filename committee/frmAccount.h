#pragma once
// The account dialog: one of the committee's depository accounts (a comm_account row) with its
// bank from the name book, code, type, number, purpose and dates. A code another current account
// of the committee carries is refused; a changed code is written into the committee's
// transactions that use the account, with the notice that a new KDF-3500 form is needed.
#include "DataWindow.h"

#include <QString>
#include <memory>
#include <optional>

class SetupNamePanel;
class clsCodeArray;
class RowEditor;
namespace Ui {
class frmAccount;
}

class frmAccount : public DataWindow {
    Q_OBJECT
    Q_PROPERTY(long AccountID READ AccountID WRITE setAccountID)
    Q_PROPERTY(long OrgID READ OrgID WRITE setOrgID)
    Q_PROPERTY(QString EffectiveChangeDate READ EffectiveChangeDate WRITE setEffectiveChangeDate)
    Q_PROPERTY(long NameID READ NameID WRITE setNameID)
public:
    explicit frmAccount(QWidget* parent = nullptr);
    ~frmAccount() override;

    // Below 1 for a new account; after its first save, the new row's key.
    long AccountID() const { return mAccountID; }
    void setAccountID(long id) { mAccountID = id; }
    long OrgID() const { return mOrgID; }
    void setOrgID(long id);
    const QString& EffectiveChangeDate() const { return mEffectiveChangeDate; }
    void setEffectiveChangeDate(const QString& date);
    long NameID() const;
    void setNameID(long id);

signals:
    void FormComplete(long accountID);

protected:
    void onLoad() override;
    void emitFormComplete() override;
    void onUnload() override;

private:
    bool GetandPopulateLookupData(const QString& asOfDate);
    bool GetAccountData();
    void DisplayAccountData();
    bool GetAndDisplayAccountNameInfo(long nameID, const QString& dateText);
    void SetAccountTypeCode();
    void SetFieldLengths();
    void SetupRequiredFields();
    bool ValidateAccountData();
    // True when another current account of the committee has the code; nothing when the check failed.
    std::optional<bool> CheckForDuplicateCode(const QString& code);
    bool SaveAccountData();
    void CloseAccountData();
    bool IsNewRow() const { return mAccountID < 1 || Mode() == WindowMode::Add; }

    std::unique_ptr<Ui::frmAccount> ui;
    std::unique_ptr<clsCodeArray> mTypeCodes;
    SetupNamePanel* mPanel = nullptr;
    std::unique_ptr<RowEditor> mRow;
    long mAccountID = 0;
    long mOrgID = 0;
    QString mEffectiveChangeDate;
    QString mTypeCode;
    QString mStoredTypeCode, mStoredTypeText;
    QString mLoadedCode;
    long mStoredNameID = 0;      // the bank and its name as the row was read
    QString mStoredOwnerName;
};
