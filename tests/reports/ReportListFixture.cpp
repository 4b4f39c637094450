/*
 * Recording fakes for the services and windows behind the report list, and the fixture that opens
 * the list over them. The fakes share one ReportFakes object: a test sets their answers there,
 * runs a command, then reads back what was asked and in which order. installAll registers the
 * fakes with the factories and the window registry, committee and report write the rows, and open
 * loads and shows the window. Answers must be set after SetUp, which resets the shared object.
 */
#include "ReportListFixture.h"

#include "MessageService.h"

#include <QApplication>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>

namespace twtest {

// One object serves the whole test process. SetUp assigns over it instead of replacing it, so a
// reference taken earlier stays valid but sees the reset contents.
ReportFakes& ReportFakes::get()
{
    static ReportFakes f;
    return f;
}

// ---- the engines ----

bool FakeRebuild::CheckForReportUpdate(const ReportHeader& report, long& formVersion, bool force, bool allowSubmitted)
{
    const long reportID = report.reportID;
    ReportFakes& f = ReportFakes::get();
    // Logged before any return, so a refused or failing rebuild still leaves its entry. Report 12,
    // forced and with submitted ones allowed, gives "check 12 forced submitted too".
    f.calls.push_back(QString("check %1 %2%3").arg(reportID).arg(force ? "forced" : "due").arg(allowSubmitted ? " submitted too" : ""));
    // Its progress as the real rebuild shows it: a scope of its own, a section.
    const tw::ui::ProgressScope progress(QString("rebuild %1").arg(reportID));
    tw::ui::reportProgress("Receipts", 1, 1);
    // Set before the row is read, so the caller has the version even when the answer is false.
    formVersion = f.formVersion;
    // Sampled here because the override cursor may be gone again by the time the test can look.
    f.busyWhileRebuilding = QApplication::overrideCursor() != nullptr;
    tw::db::RecordsetPtr rs;
    // A failed read and a missing row both answer false, before failingRebuilds is looked at.
    if (!modGlobal::GetData("select submit_date, has_updated_info from comm_report_new where unique_id = ?", {reportID}, rs)
        || !rs || rs->eof())
        return false;
    if (f.failingRebuilds.count(reportID)) {
        // A failure after the books changed: a list that reloaded would show it.
        modGlobal::Query("update comm_report_new set has_updated_info = 1 where unique_id = ?", {reportID});
        return false;
    }
    // The first half says whether a rebuild is due, the second whether it is permitted. A flagged
    // report with a submit date and allowSubmitted false is left alone: its flag stays 1 and no
    // "rebuilt" entry is written.
    if ((force || rs->field("has_updated_info").toBool()) && (rs->field("submit_date").isNull() || allowSubmitted)) {
        f.calls.push_back(QString("rebuilt %1").arg(reportID));
        modGlobal::Query("update comm_report_new set has_updated_info = 0 where unique_id = ?", {reportID});
    }
    // True says the check went through, not that anything was rebuilt; the "rebuilt" entry tells
    // the two apart.
    return true;
}

bool FakeRebuild::CreateAuditSnapshot(const ReportHeader& report)
{
    ReportFakes::get().calls.push_back(QString("audit only %1 of %2").arg(report.reportID).arg(report.committeeID));
    return ReportFakes::get().auditRuns;
}

FakeFacade::FakeFacade()
{
    // Clearing here keeps the values of an earlier facade out of the record of the newest one.
    ReportFakes::get().facade.clear();
    ReportFakes::get().lastFacade = this;
}

FakeFacade::~FakeFacade()
{
    // A newer facade may have taken lastFacade over before this one dies. Clearing it just when it
    // still points here keeps the newer pointer and leaves none to a destroyed object.
    if (ReportFakes::get().lastFacade == this)
        ReportFakes::get().lastFacade = nullptr;
}

void FakeFacade::ConnectionVariables(const QString& database, const QString& source, const QString& user,
                                     const QString& password, bool trusted)
{
    put("ConnectionVariables", QStringList{database, source, user, password, trusted ? "true" : "false"});
}

QString FakeFacade::CreateReport()
{
    ReportFakes::get().calls.push_back("CreateReport");
    // Two failures can be played: a message, or an empty message with no report behind it. In
    // both, a new facade's ReportObject() stays null.
    if (ReportFakes::get().facadeMakesReport && ReportFakes::get().facadeMessage.isEmpty())
        report_ = std::make_unique<QObject>();
    return ReportFakes::get().facadeMessage;
}

QString FakeFacade::CreateReport(const ReportHeader& report)
{
    // These keys are the ones the setters use, so a header value replaces one set before. The
    // header's form version goes in as ReportType; FormType and ReportFilePath keep what their
    // setters gave.
    put("OrgName", report.committeeName);
    put("OrgID", qlonglong(report.committeeID));
    put("ReportStartDate", report.startDate);
    put("ReportType", qlonglong(report.formVersion));
    put("ReportID", qlonglong(report.reportID));
    return CreateReport();
}

void FakeFacade::put(const char* k, const QVariant& v) { ReportFakes::get().facade[k] = v; }

bool FakeTables::CreateReportTable(const ReportHeader& report)
{
    ReportFakes::get().calls.push_back(
        QString("print tables %1 of %2 built").arg(report.reportID).arg(report.committeeID));
    return true;
}

bool FakeTables::ClearReportTables(long committeeID, long reportID)
{
    // Recorded before the outcome is decided, so a failing clear shows in the calls as well.
    ReportFakes::get().calls.push_back(QString("print tables %1 of %2 cleared").arg(reportID).arg(committeeID));
    if (!ReportFakes::get().clearFails)
        return true;
    tw::ui::messages().show(nullptr, tw::ui::Icon::None, tw::ui::Buttons::Ok, "Tarnwick Error Notification",
                            "clsReportTables Error");
    return false;
}

void FakeSnapshot::DeleteOldReportInformation(long reportID)
{
    ReportFakes::get().calls.push_back(QString("snapshot %1 deleted").arg(reportID));
}

bool FakeAuditor::DeleteAuditByReport(long committeeID, long reportID)
{
    ReportFakes::get().calls.push_back(QString("audit %1 of %2 deleted").arg(reportID).arg(committeeID));
    return true;
}

// ---- the windows ----

FakeReportInfo::FakeReportInfo(QWidget* owner) : QDialog(owner) { setObjectName("frmReportInfo"); }

// Recorded on showing, not in the constructor, because the properties are set between the two; the
// constructor would see just the defaults -9 and "unset".
void FakeReportInfo::showEvent(QShowEvent* e)
{
    ReportFakes& f = ReportFakes::get();
    f.calls.push_back("editor");
    // QVariant has no constructor for a plain long, hence the qlonglong casts.
    f.editor = {{"Mode", int(mode)}, {"CommitteeID", qlonglong(committeeID)}, {"FormType", formType},
                {"ReportID", qlonglong(reportID)}, {"IsAmendment", isAmendment}};
    QDialog::showEvent(e);
}

FakeReportWindow::FakeReportWindow(QWidget* owner, const QString& name) : QDialog(owner) { setObjectName(name); }

void FakeReportWindow::showEvent(QShowEvent* e)
{
    ReportFakes& f = ReportFakes::get();
    // The object name tells the two windows sharing this class apart, as in "frmAuditList 12".
    f.calls.push_back(objectName() + " " + QString::number(reportID));
    f.window = {{"CommitteeID", qlonglong(committeeID)}, {"ReportID", qlonglong(reportID)}, {"IsOldReport", isOldReport}};
    f.busyWhileShown = QApplication::overrideCursor() != nullptr;
    QDialog::showEvent(e);
}

FakeViewer::FakeViewer(QWidget* owner) : QDialog(owner) { setObjectName("frmViewer"); }

void FakeViewer::ShowReport(bool attach)
{
    // Logged apart from the "viewer" entry of showEvent, so a test can check which came first. The
    // source is copied at this call, so ReportSource must be set before it.
    ReportFakes::get().calls.push_back(QString("ShowReport %1").arg(attach ? "true" : "false"));
    ReportFakes::get().viewerSource = source;
}

void FakeViewer::showEvent(QShowEvent* e)
{
    ReportFakes::get().calls.push_back("viewer");
    ReportFakes::get().busyWhileShown = QApplication::overrideCursor() != nullptr;
    QDialog::showEvent(e);
}

// ---- the fixture ----

void ReportListFixture::SetUp()
{
    TwFixture::SetUp();
    ReportFakes::get() = ReportFakes();
}

void ReportListFixture::TearDown()
{
    // The window goes first, while the committee information it was opened with still exists.
    window.reset();
    tw::windows().remove("frmReportInfo");
    modGlobal::gCommitteeInfo.reset();
    TwFixture::TearDown();
}

void ReportListFixture::installAll()
{
    tw::windows().add("frmReportInfo", {[](QWidget* o) -> QObject* { return new FakeReportInfo(o); }, &ShellWindows::ShowModal});
    // These factories make a new object at each call, so what the fakes record has to live in
    // ReportFakes and not in the objects.
    ReportRebuild::SetFactory([] { return std::make_unique<FakeRebuild>(); });
    ReportFacade::SetFactory([] { return std::make_unique<FakeFacade>(); });
    ReportTablesBuilder::SetFactory([] { return std::make_unique<FakeTables>(); });
    ReportSnapshotBuilder::SetFactory([] { return std::make_unique<FakeSnapshot>(); });
    ReportAuditor::SetFactory([] { return std::make_unique<FakeAuditor>(); });
    tw::windows().add("frmViewer", {[](QWidget* o) -> QObject* { return new FakeViewer(o); }, &ShellWindows::ShowModal});
    tw::windows().add("frmAuditList",
                      {[](QWidget* o) -> QObject* { return new FakeReportWindow(o, "frmAuditList"); }, &ShellWindows::ShowModal});
    tw::windows().add("frmReportExport",
                      {[](QWidget* o) -> QObject* { return new FakeReportWindow(o, "frmReportExport"); }, &ShellWindows::ShowModal});
}

long ReportListFixture::committee(const QString& name, const QString& type, const QString& level)
{
    const long id = addCommittee({{"Comm_name", name}, {"comm_type_code", type}, {"comm_level_code", level},
                                  {"tav_id", "ABC-123456-P-001"}, {"org_date", "2020-01-01"},
                                  {"election_cycle_length", 2}, {"last_election_year", 2024}});
    modGlobal::gCommitteeInfo = std::make_shared<clsCommitteeInfo>();
    // GetCommitteeInfo takes no argument, so the id has to be in place before it runs.
    modGlobal::gCommitteeInfo->setID(id);
    modGlobal::gCommitteeInfo->GetCommitteeInfo();
    // The same text as the row's tav_id, so the current committee and its row agree.
    CurrentCommittee::Set(id, "ABC-123456-P-001");
    return id;
}

long ReportListFixture::report(long committeeID, Cols more)
{
    Cols cols{{"type_desc", "DISCLOSURE"}, {"due_date", "2024-04-15"}, {"schedule_desc", "STATE"},
              {"Enter_date", "2024-04-01"}};
    merge(cols, std::move(more));
    return addReport(committeeID, std::move(cols));
}

// Builds the `more` argument for report(). The list is taken by value, so the caller's own columns
// stay as they were.
ServiceFixture::Cols ReportListFixture::submitted(const QString& on, Cols more)
{
    more.emplace_back("submit_date", on);
    more.emplace_back("filing_method_code", "ELC");
    more.emplace_back("filing_method_desc", "ELECTRONIC");
    return more;
}

frmReportList& ReportListFixture::open(long committeeID, WindowMode mode, bool editable, bool selectable)
{
    // A second open in one test destroys the earlier window, and references returned for it end
    // there.
    window = std::make_unique<frmReportList>();
    window->setMode(mode);
    window->setCommitteeID(committeeID);
    window->setCommitteeType("PAC");
    window->setIsEditable(editable);
    window->setIsSelectable(selectable);
    // Load takes no arguments, so the mode, committee and flags must all be set before it.
    window->Load();
    drive::showActive(window.get());
    return *window;
}

// The children are found by object name, and findChild gives null for a name the window lacks.
QTreeView* ReportListFixture::list() const { return window->findChild<QTreeView*>("lvReport"); }
QPushButton* ReportListFixture::button(const char* name) const { return window->findChild<QPushButton*>(name); }
QString ReportListFixture::status() const { return window->findChild<QStatusBar*>("sbReport")->currentMessage(); }
int ReportListFixture::rowOf(long reportID) const { return drive::rowOf(list(), 0, QString::number(reportID)); }

void ReportListFixture::clickReport(long reportID)
{
    const int row = rowOf(reportID);
    // A failed ASSERT leaves just this helper; the calling test carries on with its next
    // statement.
    ASSERT_GE(row, 0) << "report " << reportID << " is not listed";
    drive::clickRow(list(), row);
    // Lets events queued by the click run before the test looks at the buttons or the status bar.
    QCoreApplication::processEvents();
}

int ReportListFixture::selectedRow() const
{
    const auto rows = list()->selectionModel()->selectedRows();
    // -1 stands for no selection; with several rows selected the first one is given.
    return rows.isEmpty() ? -1 : rows.first().row();
}

QStringList ReportListFixture::enabledButtons() const
{
    QStringList on;
    // The result follows the order of this list, whatever the layout of the window. mid(3) drops
    // the "cmd" prefix, so cmdEdit is reported as "Edit".
    for (const char* n : {"cmdCreateDisclosure", "cmdCreateInformational", "cmdEdit", "cmdAmend", "cmdUpdate",
                          "cmdDelete", "cmdView", "cmdAudit", "cmdExport", "cmdClose"})
        if (button(n)->isEnabled())
            on << QString(n).mid(3);
    return on;
}

bool ReportListFixture::busyPointer() { return QApplication::overrideCursor() != nullptr; }

long ReportListFixture::count(const QString& table, long reportID)
{
    // The report table holds the report under its own key; the other tables are searched by their
    // report_id column.
    return TwFixture::count(table, table == "comm_report_new" ? "unique_id = ?" : "report_id = ?", {reportID});
}

}
