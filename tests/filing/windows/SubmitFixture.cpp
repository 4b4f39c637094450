#include "SubmitFixture.h"

#include "ShellWindows.h"
#include "WindowDriver.h"
#include "frmReportAccountInfo.h"
#include "frmSubmit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace twtest {

SubmitFakes& SubmitFakes::get()
{
    static SubmitFakes f;
    return f;
}

// The index is taken before the record is added, so it names the slot about to be filled: the
// first facade gets 0 and leaves one record. An index stays right when a later facade makes the
// vector move its records; a pointer would not.
RecordingFacade::RecordingFacade() : index_(SubmitFakes::get().prints.size())
{
    SubmitFakes::get().prints.emplace_back();
}

PrintCall& RecordingFacade::call() { return SubmitFakes::get().prints[index_]; }

QString RecordingFacade::CreateReport()
{
    const SubmitFakes& f = SubmitFakes::get();
    // Without this ReportObject() gives null. It does not depend on the message, so a test can
    // combine either answer with the other.
    if (f.makesReport)
        made_ = std::make_unique<QObject>();
    return f.createMessage;
}

QString RecordingFacade::CreateReport(const ReportHeader& report)
{
    PrintCall& c = call();
    c.orgName = report.committeeName;
    c.orgID = report.committeeID;
    c.startDate = report.startDate;
    c.reportType = report.formVersion;
    c.reportID = report.reportID;
    return CreateReport();
}

long RecordingFacade::PrintReport()
{
    call().printed = true;
    return SubmitFakes::get().printResult;
}

bool FakeRebuild::CheckForReportUpdate(const ReportHeader& report, long& formVersion, bool force, bool allowSubmitted)
{
    SubmitFakes& f = SubmitFakes::get();
    f.rebuilds << QString("%1 %2 force=%3 submitted=%4")
                      .arg(report.committeeID)
                      .arg(report.reportID)
                      .arg(int(force))
                      .arg(int(allowSubmitted));
    // The version is given back even when the rebuild is told to fail.
    formVersion = f.formVersion;
    return f.rebuildSucceeds;
}

FakeExportWindow::FakeExportWindow(QWidget* owner) : QDialog(owner) { setObjectName("frmReportExport"); }

int FakeExportWindow::run()
{
    SubmitFakes& f = SubmitFakes::get();
    f.exports << QString("%1 %2").arg(committee_).arg(report_);
    emit FormComplete(f.exportCancelled, f.exportFile);
    return 0;
}

void SubmitFixture::SetUp()
{
    TwFixture::SetUp();
    // Assigned into the shared object, so the reference stays good and nothing told or recorded in
    // an earlier test remains.
    fakes = SubmitFakes();
    ReportRebuild::SetFactory([] { return std::make_unique<FakeRebuild>(); });
    ReportFacade::SetFactory([] { return std::make_unique<RecordingFacade>(); });
    // Showing this window means calling run(), which raises FormComplete and returns at once, so
    // no modal loop waits for a user.
    tw::windows().add("frmReportExport", {[](QWidget* owner) -> QObject* { return new FakeExportWindow(owner); },
                                          [](QObject& w) { return static_cast<FakeExportWindow&>(w).run(); }});
    ShellWindows::Add<frmReportAccountInfo>("frmReportAccountInfo");
    committee = committeeOf("CAN");
    report = addReport(committee);
}

void SubmitFixture::TearDown()
{
    window.reset();
    TwFixture::TearDown();
}

long SubmitFixture::committeeOf(const QString& type, const QString& level, Cols more)
{
    Cols cols{{"Comm_name", "FRIENDS OF SAM"}, {"comm_type_code", type}, {"comm_level_code", level}, {"tav_id", "C12345"}};
    merge(cols, std::move(more));
    const long id = addCommittee(cols);
    chooseCommittee(id);
    return id;
}

long SubmitFixture::reportOver(const QString& start, const QString& end, Cols more)
{
    Cols cols{{"start_date", start}, {"end_date", end}};
    merge(cols, std::move(more));
    return addReport(committee, cols);
}

void SubmitFixture::method(const QString& code, const tw::Value& desc, bool direct, bool save, bool all, bool shortForm,
                           int sequence)
{
    insert("lk_filing_method", {{"Code", code}, {"Desc", desc}, {"Sequence", sequence}, {"effective_date", "1990-01-01"},
                                {"direct_transfer", direct}, {"save_to_file", save}, {"print_all", all},
                                {"print_short", shortForm}});
}

frmSubmit& SubmitFixture::open()
{
    // On a second call the old window is destroyed only once the new one is built. Controls
    // fetched from the old one must not be used after that.
    window = std::make_unique<frmSubmit>();
    window->Load();
    drive::showActive(window.get());
    return *window;
}

QComboBox* SubmitFixture::cboReport() const { return drive::child<QComboBox>(window.get(), "cboReport"); }
QComboBox* SubmitFixture::cboMethod() const { return drive::child<QComboBox>(window.get(), "cboMethod"); }
QLineEdit* SubmitFixture::txtSubmitDate() const { return drive::child<QLineEdit>(window.get(), "txtSubmitDate"); }
QTreeWidget* SubmitFixture::lvwAccount() const { return drive::child<QTreeWidget>(window.get(), "lvwAccount"); }
QPushButton* SubmitFixture::button(const char* name) const { return drive::child<QPushButton>(window.get(), name); }

// An empty argument leaves its control as it stands.
void SubmitFixture::fill(const QString& reportEntry, const QString& methodEntry, const QString& date)
{
    if (!reportEntry.isEmpty())
        drive::choose(cboReport(), reportEntry);
    if (!methodEntry.isEmpty())
        drive::choose(cboMethod(), methodEntry);
    if (!date.isEmpty())
        drive::type(txtSubmitDate(), date);
}

QString SubmitFixture::stamp(long reportID)
{
    const QStringList r = rowTexts("SELECT CAST(submit_date AS TEXT), filing_method_code, filing_method_desc FROM comm_report_new "
                                   "WHERE unique_id = ?",
                                   {reportID});
    // The key matches one row at most; for an unknown report this is an empty string.
    return r.value(0);
}

}
