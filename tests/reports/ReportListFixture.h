#pragma once
// The Reports window over a committee's reports, with recording fakes of every service its
// commands call: the report editor, the rebuild, the printing facade and preview, the audit
// results and export windows, and the print-table, snapshot and audit engines.
#include "CurrentCommittee.h"
#include "ProgressService.h"
#include "ReportAuditor.h"
#include "ReportFacade.h"
#include "ReportRebuild.h"
#include "ReportSnapshotBuilder.h"
#include "ReportTablesBuilder.h"
#include "ShellWindows.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "clsCommitteeInfo.h"
#include "frmReportList.h"
#include "modGlobal.h"

#include <QDialog>
#include <map>
#include <set>

namespace twtest {

// What the fakes are told to answer, and what they were asked, in order.
struct ReportFakes {
    std::vector<QString> calls;
    long formVersion = 4;
    std::set<long> failingRebuilds;
    bool auditRuns = true;
    bool clearFails = false;   // the print tables' clear fails, after its box as the builder's does
    QString facadeMessage;
    bool facadeMakesReport = true;
    std::map<QString, QVariant> facade;     // what the last facade was given
    std::map<QString, QVariant> editor;     // what the last editor was given
    std::map<QString, QVariant> window;     // what the last audit or export window was given
    ReportFacade* viewerSource = nullptr;
    bool busyWhileRebuilding = false;   // the pointer during the last rebuild
    bool busyWhileShown = false;        // the pointer while the last audit, export or preview window showed
    ReportFacade* lastFacade = nullptr;

    static ReportFakes& get();
};

class FakeRebuild : public ReportRebuild {
public:
    // Rebuilds as the real one decides (forced or flagged, and unsubmitted unless allowed), and
    // records what it rebuilt.
    bool CheckForReportUpdate(const ReportHeader& report, long& formVersion, bool force, bool allowSubmitted) override;
    bool CreateAuditSnapshot(const ReportHeader& report) override;
};

class FakeFacade : public ReportFacade {
public:
    FakeFacade();
    ~FakeFacade() override;
    void setOrgName(const QString& v) override { put("OrgName", v); }
    void setOrgID(long v) override { put("OrgID", qlonglong(v)); }
    void setReportFilePath(const QString& v) override { put("ReportFilePath", v); }
    void setReportType(long v) override { put("ReportType", qlonglong(v)); }
    void setFormType(long v) override { put("FormType", qlonglong(v)); }
    void ConnectionVariables(const QString& database, const QString& source, const QString& user, const QString& password,
                             bool trusted) override;
    QString CreateReport() override;
    // Records what the real facade takes from the header (OrgName, OrgID, ReportStartDate,
    // ReportType, ReportID), then makes the report as CreateReport().
    QString CreateReport(const ReportHeader& report) override;
    QObject* ReportObject() const override { return report_.get(); }

private:
    void put(const char* k, const QVariant& v);
    std::unique_ptr<QObject> report_;
};

// The engines: each records which report of which committee it was asked for.
class FakeTables : public ReportTablesBuilder {
public:
    bool CreateReportTable(const ReportHeader& report) override;
    bool ClearReportTables(long committeeID, long reportID) override;
    void UpdateReportSummary(long, bool, const QString&, long, const QString&, const QString&, bool& ok) override { ok = true; }
};

class FakeSnapshot : public ReportSnapshotBuilder {
public:
    void DeleteOldReportInformation(long reportID) override;
};

class FakeAuditor : public ReportAuditor {
public:
    bool AuditReport(const ReportHeader&) override { return true; }
    bool DeleteAuditByReport(long committeeID, long reportID) override;
};

// The report editor: records what it was opened with; a test's dialog handler answers for it.
class FakeReportInfo : public QDialog {
    Q_OBJECT
    Q_PROPERTY(WindowMode Mode MEMBER mode)
    Q_PROPERTY(long CommitteeID MEMBER committeeID)
    Q_PROPERTY(QString FormType MEMBER formType)
    Q_PROPERTY(long ReportID MEMBER reportID)
    Q_PROPERTY(bool IsAmendment MEMBER isAmendment)
public:
    explicit FakeReportInfo(QWidget* owner);
    WindowMode mode{};
    long committeeID = -9;
    QString formType = "unset";
    long reportID = -9;
    bool isAmendment = false;

signals:
    void FormComplete(long reportID);

protected:
    void showEvent(QShowEvent* e) override;
};

// The audit results and export windows: record the report they were opened for.
class FakeReportWindow : public QDialog {
    Q_OBJECT
    Q_PROPERTY(long CommitteeID MEMBER committeeID)
    Q_PROPERTY(long ReportID MEMBER reportID)
    Q_PROPERTY(bool IsOldReport MEMBER isOldReport)
public:
    FakeReportWindow(QWidget* owner, const QString& name);
    long committeeID = -9;
    long reportID = -9;
    bool isOldReport = false;

protected:
    void showEvent(QShowEvent* e) override;
};

class FakeViewer : public QDialog {
    Q_OBJECT
    Q_PROPERTY(ReportFacade* ReportSource MEMBER source)
public:
    explicit FakeViewer(QWidget* owner);
    ReportFacade* source = nullptr;
    Q_INVOKABLE void ShowReport(bool attach);

protected:
    void showEvent(QShowEvent* e) override;
};

class ReportListFixture : public TwFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Every service the commands call, as fakes.
    void installAll();
    static std::vector<QString>& calls() { return ReportFakes::get().calls; }

    // A committee, made the current one as the main window makes it.
    long committee(const QString& name = "FRIENDS OF QUARVEL", const QString& type = "PAC", const QString& level = "S");
    // A report of the committee: first quarter 2024 on the 2007 forms unless `more` says otherwise.
    long report(long committeeID, Cols more = {});
    static Cols submitted(const QString& on, Cols more = {});

    // The window as the main window opens it, shown and active.
    frmReportList& open(long committeeID, WindowMode mode = WindowMode::Edit, bool editable = true, bool selectable = false);
    QTreeView* list() const;
    QPushButton* button(const char* name) const;
    QString status() const;
    int rowOf(long reportID) const;
    void clickReport(long reportID);
    int selectedRow() const;
    // The report buttons that are enabled, by name.
    QStringList enabledButtons() const;
    static bool busyPointer();
    long count(const QString& table, long reportID);

    std::unique_ptr<frmReportList> window;
};

}
