#pragma once
// "Reports": every report and amendment of one committee, newest first, with the commands that fit
// the selected one: create, edit, amend, delete, update (rebuild, with the later reports if asked),
// audit, view and export.
//
// The main window opens it through the window registry with Mode 2, CommitteeID, CommitteeType,
// IsSelectable false and IsEditable true. Close raises FormComplete when IsSelectable is false;
// every other way of closing raises FormCancel.
//
// The services its commands call come from higher subsystems; a command whose service is not
// installed stays disabled (on top of the button rules):
//   Create, Edit, Amend   the window "frmReportInfo" (the report editor)
//   Update                ReportRebuild
//   View                  ReportRebuild, ReportFacade and the window "frmViewer"
//   Audit                 ReportRebuild and the window "frmAuditList"
//   Export                ReportRebuild and the window "frmReportExport"
// Delete always works; it clears the report's print tables, snapshot and audit through
// ReportTablesBuilder, ReportSnapshotBuilder and ReportAuditor when they are installed.
#include "DataWindow.h"

#include <QString>
#include <functional>
#include <memory>

class frmReportList : public DataWindow {
    Q_OBJECT
    Q_PROPERTY(long CommitteeID READ CommitteeID WRITE setCommitteeID)
    Q_PROPERTY(QString CommitteeType READ CommitteeType WRITE setCommitteeType)
    Q_PROPERTY(bool IsEditable READ IsEditable WRITE setIsEditable)
    Q_PROPERTY(bool IsSelectable READ IsSelectable WRITE setIsSelectable)
public:
    explicit frmReportList(QWidget* parent = nullptr);
    ~frmReportList() override;

    // Mode (DataWindow's): 3 until the caller sets it; in Mode 3 Audit, Export, Amend and Delete
    // are never enabled and the editor opens view only.

    // comm_info.unique_id of the committee whose reports are listed.
    long CommitteeID() const;
    void setCommitteeID(long id);
    // Kept and returned; the list does not depend on it.
    QString CommitteeType() const;
    void setCommitteeType(const QString& code);
    // True: choosing a row sets the buttons for that report.
    bool IsEditable() const;
    void setIsEditable(bool on);
    // False: Close raises FormComplete.
    bool IsSelectable() const;
    void setIsSelectable(bool on);

signals:
    void FormComplete();

protected:
    void onLoad() override;
    void emitFormComplete() override;
    void onUnload() override;
    void ApplyMode() override {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
