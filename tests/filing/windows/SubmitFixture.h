#pragma once
// The submission window over one committee's books, with stand-ins for what it calls: a rebuild
// that gives back a form version, a facade that records what would be printed, and an export
// window that closes as the test says. The balance dialog is the real one.
#include "ReportFacade.h"
#include "ReportRebuild.h"
#include "TwFixture.h"

#include <QDialog>
#include <QStringList>
#include <memory>
#include <vector>

class frmSubmit;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace twtest {

// One print the submission asked for: what it set on its facade, in order.
struct PrintCall {
    QString orgName;
    long orgID = 0;
    QString startDate;
    QString folder;
    long reportType = 0;
    long formType = 0;
    long reportID = 0;
    QString database;
    bool electronic = false;
    int orientation = 0;   // 0 until set
    bool printed = false;  // PrintReport was called
};

// What the stand-ins are told, and what they were asked.
struct SubmitFakes {
    // The rebuild.
    long formVersion = 4;
    bool rebuildSucceeds = true;
    QStringList rebuilds;   // "<committee> <report> force=<0|1> submitted=<0|1>"
    // The facade.
    QString createMessage;        // what CreateReport gives back
    bool makesReport = true;      // whether a report object is there after CreateReport
    long printResult = 0;
    std::vector<PrintCall> prints;
    // The export window: how it closes, and what it was opened with.
    bool exportCancelled = false;
    QString exportFile;           // "" closes without a file
    QStringList exports;          // "<committee> <report>"

    static SubmitFakes& get();
};

class RecordingFacade : public ReportFacade {
public:
    RecordingFacade();
    void setOrgName(const QString& v) override { call().orgName = v; }
    void setOrgID(long v) override { call().orgID = v; }
    void setReportFilePath(const QString& v) override { call().folder = v; }
    void setReportType(long v) override { call().reportType = v; }
    void setFormType(long v) override { call().formType = v; }
    void setIsElectronicSubmit(bool v) override { call().electronic = v; }
    void ConnectionVariables(const QString& database, const QString&, const QString&, const QString&, bool) override
    {
        call().database = database;
    }
    QString CreateReport() override;
    // Records what the real facade takes from the header (committee, start date, report type,
    // report), then makes the report as CreateReport().
    QString CreateReport(const ReportHeader& report) override;
    QObject* ReportObject() const override { return made_.get(); }
    void setReportOrientation(int orientation) override { call().orientation = orientation; }
    long PrintReport() override;

private:
    PrintCall& call();
    std::size_t index_;
    std::unique_ptr<QObject> made_;
};

class FakeRebuild : public ReportRebuild {
public:
    bool CheckForReportUpdate(const ReportHeader& report, long& formVersion, bool force, bool allowSubmitted) override;
    bool CreateAuditSnapshot(const ReportHeader&) override { return true; }
};

// The export window as the submission sees it: its two properties and its one result.
class FakeExportWindow : public QDialog {
    Q_OBJECT
    Q_PROPERTY(long CommitteeID READ CommitteeID WRITE setCommitteeID)
    Q_PROPERTY(long ReportID READ ReportID WRITE setReportID)
public:
    explicit FakeExportWindow(QWidget* owner);
    long CommitteeID() const { return committee_; }
    void setCommitteeID(long v) { committee_ = v; }
    long ReportID() const { return report_; }
    void setReportID(long v) { report_ = v; }
    // Closes as SubmitFakes says, raising FormComplete.
    int run();

signals:
    void FormComplete(bool cancelled, const QString& file);

private:
    long committee_ = 0;
    long report_ = 0;
};

class SubmitFixture : public TwFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A committee of the given type and level, chosen as the main window chooses it.
    long committeeOf(const QString& type, const QString& level = "S", Cols more = {});
    // A report of the committee over the period (ISO dates), on the 2007 forms, not flagged.
    long reportOver(const QString& start, const QString& end, Cols more = {});
    // A filing method of its own: code, description (Null for none) and the four flags.
    void method(const QString& code, const tw::Value& desc, bool direct, bool save, bool all, bool shortForm, int sequence = 10);

    // The window, loaded and shown as the main window shows it.
    frmSubmit& open();
    QComboBox* cboReport() const;
    QComboBox* cboMethod() const;
    QLineEdit* txtSubmitDate() const;
    QTreeWidget* lvwAccount() const;
    QPushButton* button(const char* name) const;

    // The report, the method and the date chosen as the treasurer does.
    void fill(const QString& report, const QString& method, const QString& date);
    // The report's stamp: "submit_date|filing_method_code|filing_method_desc", NULL for a null.
    QString stamp(long reportID);

    SubmitFakes& fakes = SubmitFakes::get();
    long committee = 0;
    long report = 0;   // the committee's first quarter of 2024
    std::unique_ptr<frmSubmit> window;
};

}
