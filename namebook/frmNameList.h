#pragma once
// The name list: the finder of the shared name book. A caller picks a name with it (OK returns the
// chosen name), the main window opens it to maintain the book; names are added, edited, viewed and
// deleted from it through frmNameAddress.
//
// Callers open it through the window registry with Mode and NameType (and whatever else they need
// of the properties below) and a handler for FormComplete (and FormCancel). FormComplete(NameID,
// Tav_ID) follows only a confirmed OK; every other way of closing gives FormCancel.
#include "DataWindow.h"

#include <QString>
#include <memory>

class frmNameList : public DataWindow {
    Q_OBJECT
    Q_PROPERTY(QString NameType READ NameType WRITE setNameType)
    Q_PROPERTY(bool NameType_Fixed READ NameType_Fixed WRITE setNameType_Fixed)
    Q_PROPERTY(long OrgID READ OrgID WRITE setOrgID)
    Q_PROPERTY(QString OrgType READ OrgType WRITE setOrgType)
    Q_PROPERTY(QString Tav_ID READ Tav_ID WRITE setTav_ID)
    Q_PROPERTY(bool IsOrgSetup READ IsOrgSetup WRITE setIsOrgSetup)
    Q_PROPERTY(QString OrgLevel READ OrgLevel WRITE setOrgLevel)
    Q_PROPERTY(QString OrgLevelName READ OrgLevelName WRITE setOrgLevelName)
    Q_PROPERTY(QString TransType READ TransType WRITE setTransType)
    Q_PROPERTY(long TransUID READ TransUID WRITE setTransUID)
    Q_PROPERTY(bool LoadFromMain READ LoadFromMain WRITE setLoadFromMain)
    Q_PROPERTY(bool ShowAdd READ ShowAdd WRITE setShowAdd)
    Q_PROPERTY(long NameID READ NameID)
    Q_PROPERTY(QString NameString READ NameString WRITE setNameString)
public:
    explicit frmNameList(QWidget* parent = nullptr);
    ~frmNameList() override;

    // Mode (DataWindow's): Add and Edit pick a name, ViewOnly browses read-only.

    // Type the list opens with and proposes for an added name: "" all types, "*" the names whose
    // type is not a valid name type, else an lk_name_type code. The type box replaces it.
    QString NameType() const;
    void setNameType(const QString& code);
    // The type box cannot be changed.
    bool NameType_Fixed() const;
    void setNameType_Fixed(bool fixed);
    // The current committee: a search without "Show All" lists its names; handed on to frmNameAddress.
    long OrgID() const;
    void setOrgID(long id);
    QString OrgType() const;
    void setOrgType(const QString& code);
    // Agency ID of the committee's own name record: handed on, returned by FormComplete.
    QString Tav_ID() const;
    void setTav_ID(const QString& id);
    bool IsOrgSetup() const;
    void setIsOrgSetup(bool on);
    QString OrgLevel() const;
    void setOrgLevel(const QString& code);
    QString OrgLevelName() const;
    void setOrgLevelName(const QString& code);
    // "FRLN" (a forgiven-loan receipt): the list shows the names on receipt TransUID, nothing else.
    QString TransType() const;
    void setTransType(const QString& code);
    long TransUID() const;
    void setTransUID(long id);
    // Opened from the main window as the book's maintenance list: no OK, Cancel reads "&Close".
    bool LoadFromMain() const;
    void setLoadFromMain(bool on);
    // Kept and returned only; it changes nothing.
    bool ShowAdd() const;
    void setShowAdd(bool on);

    // The chosen name's unique_id; 0 until one is chosen.
    long NameID() const;
    // Text of the last search; shown again when the list is cleared.
    QString NameString() const;
    void setNameString(const QString& text);

signals:
    // The chosen name's unique_id and the agency ID, as the window closes after a confirmed OK.
    void FormComplete(long nameId, const QString& tavId);

protected:
    void onLoad() override;
    void emitFormComplete() override;
    void onUnload() override;
    void ApplyMode() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
