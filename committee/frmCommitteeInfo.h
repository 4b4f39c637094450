#pragma once
// The committee information window: one comm_info row on eleven tabs (type and level, name and
// agency ID, the type's own facts) and the child lists of officers, accounts, candidates,
// connected organisations and public-finance declarations, each with its own dialog.
//
// The main window opens it through the window registry with Mode (Add a new committee, Edit a
// change, ViewOnly), OrgType, OrgID and EffectiveChangeDate and a handler for FormComplete. FormComplete is raised as the
// window goes when OK saved the committee or any child dialog stored something meanwhile.
//
// The child dialogs store their rows at once. Rows of a kind that only some committee types have
// (candidates, connected organisations, public-finance declarations) written while the
// window is open belong to the type they were written for: a close without a save removes those
// the committee's stored type has no place for, and OK those its saved type has none for.
#include "DataWindow.h"

#include <QString>
#include <QVariantList>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;
class RowEditor;
class clsCodeArray;
namespace tw::db {
class Recordset;
}
namespace Ui {
class frmCommitteeInfo;
}

class frmCommitteeInfo : public DataWindow {
    Q_OBJECT
    Q_PROPERTY(long OrgID READ OrgID WRITE setOrgID)
    Q_PROPERTY(QString OrgType READ OrgType WRITE setOrgType)
    Q_PROPERTY(QString EffectiveChangeDate READ EffectiveChangeDate WRITE setEffectiveChangeDate)
public:
    explicit frmCommitteeInfo(QWidget* parent = nullptr);
    ~frmCommitteeInfo() override;

    long OrgID() const { return mOrgID; }
    void setOrgID(long id) { mOrgID = id; }
    // "C" committee; the window sets it to "C" itself when it loads.
    const QString& OrgType() const { return mOrgType; }
    void setOrgType(const QString& type) { mOrgType = type; }
    // "mm/dd/yyyy" or "" (an empty text or the zero date clears it). Only Mode 2 uses it.
    const QString& EffectiveChangeDate() const { return mEffectiveChangeDate; }
    void setEffectiveChangeDate(const QString& date);

    // The tables of a committee's own rows, each under its key in committee_id: what Cancel of a
    // new committee removes with its pending row (the names they point to are the shared book's
    // and stay).
    static const std::vector<const char*>& CommitteeRowTables();

signals:
    void FormComplete();

protected:
    void onLoad() override;
    void onActivate() override;
    void ApplyMode() override;
    void emitFormComplete() override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Lists;

    // ---- the record ----
    bool GetCommitteeData();
    void DisplayCommitteeData();
    bool ValidateCommitteeData();
    bool SaveCommitteeData(bool quiet, bool skipValidation);
    bool WriteCommitteeRow(tw::db::Recordset& rs);
    void UpdateChildrenInformation(long committeeID);
    void DeleteCommitteeInformation();
    // The keys the child tables had given out when the window opened: rows above them were
    // written by this window.
    void NoteChildKeys();
    // Deletes the child rows written by this window that a committee of type `typeCode` (with
    // public financing when `publicFinance`) has no place for. Raises as a query does.
    void DeleteChildrenNotOfType(const QString& typeCode, bool publicFinance);
    // The close without a save of a stored committee: the rows written for a type it was not
    // saved with go.
    void DeleteChildrenOfUnsavedType();

    // ---- lookups, type, level and party rules ----
    bool GetandPopulateLookupData(const QString& asOfDate);
    void ShowTypeLayout();
    void SetTabsByType();
    void PopulateCommTypes();
    void PopulateLevelNames(bool isCounty);
    void PopulateCycleLength();
    void SetCommLevel();
    void SetCommLevelName();
    void SetCommType();
    void SetCycleLength();
    void SetCycleDefaults();
    void SetFundLayout();
    void SetOrgRequired();
    void UpdateRequiredFields();
    void UpdateRequiredFieldsByType(const QString& typeCode);
    bool ValidateCanSave() const;
    void RefreshOk();
    bool IsRecognizedParty(const QString& partyCode);
    bool PartyNeedsDescription(const QString& partyCode);
    void SetActiveTabFrame();
    void SetTextLengths();
    void FreeObjects();
    void SetupViewMode();

    // ---- combo box and check box handlers ----
    void cboCommLevel_Click();
    void cboCommLevelName_Click();
    void cboCommType_Click();
    void cboCycleLength_Click();
    void cboPACCategory_Click();
    void cboPACType_Click();
    void cboParty_Click();
    void cboPartyGroup_Click();
    void cboPartyLevel_Click();
    void cboPartyName_Click();
    void chkPublicFinance_Click();
    // Selects the entry of `code` (none when absent); a found entry runs the box's handler.
    void SelectCode(QComboBox* combo, const clsCodeArray& list, const QString& code);
    void RunComboHandler(QComboBox* combo);
    QString ChosenCode(const QComboBox* combo, const clsCodeArray& list) const;
    // The party's description as the party list gives it, or as stored while the code is the stored
    // one; "" for none.
    QString PartyDesc(const QString& code) const;

    // ---- name and agency ID ----
    bool GetAndDisplayCommitteeNameInfo(long nameID, const QString& dateText);
    void OpenIDWindow();
    void OpenNameListWindow(WindowMode mode);
    void OpenNameAddressWindow(WindowMode mode);
    void mfrmTavID_FormComplete(const QString& id);
    void NameWindowComplete(const QVariantList& args);
    void CommitteeNameChosen(long nameID, const QString& tavID);

    // ---- the child lists ----
    long GetSelected(long listNumber, bool wantRowID);
    QTreeWidget* ListOf(long listNumber) const;
    void ListClicked(long listNumber);
    void ListDoubleClicked(long listNumber);
    void ListColumnClicked(long listNumber, int column);
    void SetupAccountColumns();
    void SetupCandidateColumns();
    void SetupOfficerColumns();
    void SetupOrgColumns();
    void SetupPublicFinanceColumns();
    bool GetAndDisplayAccountInfo(long committeeID, const QString& dateText, bool flag);
    bool GetAndDisplayCandidateInfo(long committeeID, const QString& dateText, bool isJoint);
    bool GetAndDisplayOfficerInfo(long committeeID, const QString& dateText);
    bool GetAndDisplayOrgInfo(long committeeID, const QString& dateText);
    bool GetAndDisplayPublicFinanceInfo(long committeeID, const QString& dateText);
    void CheckForTreasurerAndCustodian(const QString& dayText);
    void SetupCandidateButtonCaption();
    void DeleteAccount(long accountID);
    void DeleteCandidate(long officerID);
    void DeleteOfficer(long officerID);
    void DeleteOrg(long connectedOrgID);
    void DeletePublicFinance(long publicFinanceID);
    void OpenAccountWindow(WindowMode mode);
    void OpenCandidateWindow(WindowMode mode, bool fromList);
    void OpenOfficerWindow(WindowMode mode);
    void OpenOrgWindow(WindowMode mode);
    void OpenPublicFinanceWindow(WindowMode mode);
    void mfrmAccount_FormComplete(long accountID);
    void mfrmCandidate_FormComplete(long officerID);
    void mfrmOfficer_FormComplete(long officerID);
    void mfrmOrg_FormComplete(long connectedOrgID);
    void mfrmPublicFinance_FormComplete(long itemID);
    // The change date the lists and their dialogs work with: the effective change date in Mode 2,
    // today otherwise (the date the child dialogs store when they are given none).
    QString ListChangeDate() const;

    QString Today() const;

    std::unique_ptr<Ui::frmCommitteeInfo> ui;
    std::unique_ptr<Lists> mLists;

    // public properties
    long mOrgID = 0;
    QString mOrgType;
    QString mEffectiveChangeDate;

    // window state
    bool mIsNewCommittee = false;
    bool mSaved = false;
    bool mChanged = false;
    bool mClosing = false;
    std::optional<std::map<QString, long>> mChildKeysAtLoad;   // table to the last key it had given out
    long mNameID = 0;
    QString mTavID;
    QString mCommitteeName;
    long mCommitteeNameOf = 0;      // the name entry mCommitteeName was read from
    long mStoredNameID = 0;         // Name_ID, Comm_name and party as the row was read
    QString mStoredCommName, mStoredPartyCode, mStoredPartyDesc;
    QString mCommTypeCode, mLevelCode, mLevelNameCode;
    QString mPartyCode, mPartyLevelCode, mPartyGroupCode, mPACCategoryCode, mPACTypeCode;
    int mCycleLength = 0;
    int mLastElectionYear = 0;
    long mCandidateCount = 0, mAccountCount = 0, mOfficerCount = 0, mOrgCount = 0;
    long mActiveAccountCount = 0;
    long mCandidateOfficerID = -1;
    long mCandidateNameID = 0;
    bool mHasTreasurer = false, mHasCustodian = false;
    bool mSelectedIsTreasurer = false, mSelectedIsCustodian = false;
    int mCandidateSortOrder = 0, mOfficerSortOrder = 0, mAccountSortOrder = 0, mOrgSortOrder = 0;
    std::unique_ptr<RowEditor> mCommitteeRow;
};
