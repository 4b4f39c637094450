#pragma once
// The name/address window: adds, edits or shows one person or organisation of the shared name book
// (its name_info row) and what the current committee records about it (its x_comm_name row).
//
// Callers open it through the window registry with Mode, ShowAdd, OrgID, OrgType and either Name_ID
// (a stored name) or NameType (a new one) — the committee windows and the name list also
// IsOrgSetup, Tav_ID, OrgLevel and OrgLevelName — and a handler for FormComplete. FormComplete(
// Name_ID, Tav_ID) follows only a successful save; every other way of closing gives FormCancel.
#include "DataWindow.h"

#include <QString>
#include <memory>

class frmNameAddress : public DataWindow {
    Q_OBJECT
    Q_PROPERTY(long Name_ID READ Name_ID WRITE setName_ID)
    Q_PROPERTY(QString NameType READ NameType WRITE setNameType)
    Q_PROPERTY(long OrgID READ OrgID WRITE setOrgID)
    Q_PROPERTY(QString OrgType READ OrgType WRITE setOrgType)
    Q_PROPERTY(bool IsOrgSetup READ IsOrgSetup WRITE setIsOrgSetup)
    Q_PROPERTY(QString OrgLevel READ OrgLevel WRITE setOrgLevel)
    Q_PROPERTY(QString OrgLevelName READ OrgLevelName WRITE setOrgLevelName)
    Q_PROPERTY(QString Tav_ID READ Tav_ID WRITE setTav_ID)
    Q_PROPERTY(bool ShowAdd READ ShowAdd WRITE setShowAdd)
public:
    explicit frmNameAddress(QWidget* parent = nullptr);
    ~frmNameAddress() override;

    // Mode is DataWindow's. Add opens a new name whatever Name_ID holds; a stored name that is
    // expired or deleted turns the window view-only.

    // unique_id of the name_info row; below 1: a new name. After a save: the saved name's ID.
    long Name_ID() const;
    void setName_ID(long id);
    // Name type proposed for a new name; a stored name's own type replaces it.
    QString NameType() const;
    void setNameType(const QString& code);
    // The current committee: the x_comm_name row's committee and whose candidates are listed.
    long OrgID() const;
    void setOrgID(long id);
    QString OrgType() const;
    void setOrgType(const QString& code);
    // The record is the current committee's own name record.
    bool IsOrgSetup() const;
    void setIsOrgSetup(bool on);
    // Committee level (and its county or municipality code) proposed for the committee's own record.
    QString OrgLevel() const;
    void setOrgLevel(const QString& code);
    QString OrgLevelName() const;
    void setOrgLevelName(const QString& code);
    // Agency ID of the committee's own record; the stored one replaces it; returned by FormComplete.
    QString Tav_ID() const;
    void setTav_ID(const QString& id);
    // Kept and returned only; it changes nothing.
    bool ShowAdd() const;
    void setShowAdd(bool on);

    // Shows the two rows again and lays the window out anew; the "&Name" tab comes to the front.
    void Reset();

signals:
    // The saved name's unique_id and agency ID, as the window closes after a successful save.
    void FormComplete(long nameId, const QString& tavId);

protected:
    void onLoad() override;
    void onActivate() override;
    void emitFormComplete() override;
    void onUnload() override;
    void ApplyMode() override;
    bool KeyPreviewActive() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
