#pragma once
// The connected organisation dialog: one organisation (name_code "ORG") connected to or
// associated with the committee, possibly its parent entity, with a relationship description
// asked for only when it is not the parent entity.
#include "DataWindow.h"

#include <QString>
#include <memory>

class SetupNamePanel;
class RowEditor;
namespace Ui {
class frmConnectedOrg;
}

class frmConnectedOrg : public DataWindow {
    Q_OBJECT
    Q_PROPERTY(long OrgID READ OrgID WRITE setOrgID)
    Q_PROPERTY(QString EffectiveChangeDate READ EffectiveChangeDate WRITE setEffectiveChangeDate)
    Q_PROPERTY(bool IsParentEntity READ IsParentEntity WRITE setIsParentEntity)
    Q_PROPERTY(long NameID READ NameID WRITE setNameID)
    Q_PROPERTY(long ConnectedOrgID READ ConnectedOrgID WRITE setConnectedOrgID)
public:
    explicit frmConnectedOrg(QWidget* parent = nullptr);
    ~frmConnectedOrg() override;

    long OrgID() const { return mOrgID; }
    void setOrgID(long id);
    const QString& EffectiveChangeDate() const { return mEffectiveChangeDate; }
    void setEffectiveChangeDate(const QString& date);
    bool IsParentEntity() const { return mIsParentEntity; }
    void setIsParentEntity(bool parent) { mIsParentEntity = parent; }
    long NameID() const;
    void setNameID(long id);
    // Below 1 for a new organisation; after its first save, the new row's key.
    long ConnectedOrgID() const { return mConnectedOrgID; }
    void setConnectedOrgID(long id) { mConnectedOrgID = id; }

signals:
    void FormComplete(long connectedOrgID);

protected:
    void onLoad() override;
    void emitFormComplete() override;
    void onUnload() override;

private:
    bool GetOrgData();
    void DisplayOrgData();
    bool GetAndDisplayOrgNameInfo(long nameID, const QString& dateText);
    void DisplayParentEntity();
    void ShowRelationshipField();
    void SetFieldLengths();
    void SetupRequiredFields();
    bool ValidateOrgData();
    bool SaveOrgData();
    void CloseOrgData();

    std::unique_ptr<Ui::frmConnectedOrg> ui;
    SetupNamePanel* mPanel = nullptr;
    std::unique_ptr<RowEditor> mRow;
    long mOrgID = 0;
    QString mEffectiveChangeDate;
    bool mIsParentEntity = false;
    long mConnectedOrgID = 0;
};
