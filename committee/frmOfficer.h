#pragma once
// The officer dialog: one treasurer, custodian of books or other officer row of comm_officer, with
// the officer's name book entry, type, the custodian's position and the term. A treasurer or
// custodian whose term overlaps another of the same kind is refused.
#include "DataWindow.h"

#include <QString>
#include <memory>

class SetupNamePanel;
class clsCodeArray;
class RowEditor;
namespace Ui {
class frmOfficer;
}

class frmOfficer : public DataWindow {
    Q_OBJECT
    Q_PROPERTY(long OrgID READ OrgID WRITE setOrgID)
    Q_PROPERTY(QString EffectiveChangeDate READ EffectiveChangeDate WRITE setEffectiveChangeDate)
    Q_PROPERTY(long NameID READ NameID WRITE setNameID)
    Q_PROPERTY(long OfficerID READ OfficerID WRITE setOfficerID)
    Q_PROPERTY(bool HideTreasurer READ HideTreasurer WRITE setHideTreasurer)
    Q_PROPERTY(bool HideCustodian READ HideCustodian WRITE setHideCustodian)
    Q_PROPERTY(QString CommitteeType READ CommitteeType WRITE setCommitteeType)
public:
    explicit frmOfficer(QWidget* parent = nullptr);
    ~frmOfficer() override;

    long OrgID() const { return mOrgID; }
    void setOrgID(long id);
    // "mm/dd/yyyy" or "" (an empty text or the zero date clears it).
    const QString& EffectiveChangeDate() const { return mEffectiveChangeDate; }
    void setEffectiveChangeDate(const QString& date);
    long NameID() const;
    void setNameID(long id);
    // Below 1 for a new officer; after its first save, the new row's key.
    long OfficerID() const { return mOfficerID; }
    void setOfficerID(long id) { mOfficerID = id; }
    bool HideTreasurer() const { return mHideTreasurer; }
    void setHideTreasurer(bool hide) { mHideTreasurer = hide; }
    bool HideCustodian() const { return mHideCustodian; }
    void setHideCustodian(bool hide) { mHideCustodian = hide; }
    // The committee's type: an IXE or 527 entity needs no begin date.
    const QString& CommitteeType() const { return mCommitteeType; }
    void setCommitteeType(const QString& type) { mCommitteeType = type; }

signals:
    void FormComplete(long officerID);

protected:
    void onLoad() override;
    void emitFormComplete() override;
    void onUnload() override;

private:
    bool GetandPopulateLookupData(const QString& asOfDate);
    bool GetOfficerData();
    void DisplayOfficerData();
    void SetFieldLengths();
    void SetupRequiredFields();
    void SetupBeginDateRequirement(const QString& committeeType);
    void SetOfficerTypeCode();
    bool ValidateOfficerData();
    QString CheckOverlapDates();
    bool SaveOfficerData();
    void CloseOfficerData();
    bool GetAndDisplayOfficerNameInfo(long nameID, const QString& dateText);

    std::unique_ptr<Ui::frmOfficer> ui;
    std::unique_ptr<clsCodeArray> mTypeCodes;
    SetupNamePanel* mPanel = nullptr;
    std::unique_ptr<RowEditor> mRow;
    long mOrgID = 0;
    QString mEffectiveChangeDate;
    long mOfficerID = 0;
    bool mHideTreasurer = false;
    bool mHideCustodian = false;
    QString mCommitteeType;
    QString mTypeCode;
};
