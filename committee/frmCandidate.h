#pragma once
// The candidate dialog: one candidate row (name_code "CND") of comm_officer with the candidate's
// name book entry, candidate ID, office, jurisdiction and party; for a joint candidate committee
// also the candidate's share and term.
#include "DataWindow.h"

#include <QString>
#include <memory>

class SetupNamePanel;
class clsCodeArray;
class RowEditor;
namespace Ui {
class frmCandidate;
}

class frmCandidate : public DataWindow {
    Q_OBJECT
    Q_PROPERTY(long OrgID READ OrgID WRITE setOrgID)
    Q_PROPERTY(QString EffectiveChangeDate READ EffectiveChangeDate WRITE setEffectiveChangeDate)
    Q_PROPERTY(bool IsJoint READ IsJoint WRITE setIsJoint)
    Q_PROPERTY(long NameID READ NameID WRITE setNameID)
    Q_PROPERTY(long OfficerID READ OfficerID WRITE setOfficerID)
public:
    explicit frmCandidate(QWidget* parent = nullptr);
    ~frmCandidate() override;

    long OrgID() const { return mOrgID; }
    void setOrgID(long id);
    const QString& EffectiveChangeDate() const { return mEffectiveChangeDate; }
    void setEffectiveChangeDate(const QString& date);
    // A joint candidate committee's candidate: share and dates are shown, the share is required.
    bool IsJoint() const { return mIsJoint; }
    void setIsJoint(bool joint) { mIsJoint = joint; }
    long NameID() const;
    void setNameID(long id);
    long OfficerID() const { return mOfficerID; }
    void setOfficerID(long id) { mOfficerID = id; }

signals:
    void FormComplete(long officerID);

protected:
    void onLoad() override;
    void emitFormComplete() override;
    void onUnload() override;

private:
    bool GetandPopulateLookupData(const QString& asOfDate);
    bool GetCandidateData();
    bool GetAndDisplayCandidateNameInfo(long nameID, const QString& dateText);
    void SetFieldLengths();
    void DisplayCandidateData();
    void SetupRequiredFields();
    void SetupJointCandidateFields();
    bool ValidateCandidateData();
    bool SaveCandidateData();
    void CloseCandidateData();
    bool IsNewRow() const { return mOfficerID < 1 || Mode() == WindowMode::Add; }

    std::unique_ptr<Ui::frmCandidate> ui;
    std::unique_ptr<clsCodeArray> mPartyCodes;
    SetupNamePanel* mPanel = nullptr;
    std::unique_ptr<RowEditor> mRow;
    long mOrgID = 0;
    QString mEffectiveChangeDate;
    bool mIsJoint = false;
    long mOfficerID = 0;
};
