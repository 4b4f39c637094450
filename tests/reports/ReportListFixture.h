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

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>
#include <map>
#include <set>

namespace twtest {

// What the fakes are told to answer, and what they were asked, in order.
struct ReportFakes {
    std::vector<QString> calls;
    long formVersion = 4;
    std::set<long> failingRebuilds;
    bool auditRuns = true;
    QString facadeMessage;
    bool facadeMakesReport = true;
    std::map<QString, QVariant> facade;     // what the last facade was given
    std::map<QString, QVariant> editor;     // what the last editor was given
    std::map<QString, QVariant> window;     // what the last audit or export window was given
    ReportFacade* viewerSource = nullptr;
    bool busyWhileRebuilding = false;   // the pointer during the last rebuild
    bool busyWhileShown = false;        // the pointer while the last audit, export or preview window showed
    ReportFacade* lastFacade = nullptr;

    static ReportFakes& get()
    {
        static ReportFakes f;
        return f;
    }
};

class FakeRebuild : public ReportRebuild {
public:
    // Rebuilds as the real one decides (forced or flagged, and unsubmitted unless allowed), and
    // records what it rebuilt.
    bool CheckForReportUpdate(long committeeID, long reportID, long& formVersion, bool force, bool allowSubmitted) override
    {
        ReportFakes& f = ReportFakes::get();
        f.calls.push_back(QString("check %1 %2%3").arg(reportID).arg(force ? "forced" : "due").arg(allowSubmitted ? " submitted too" : ""));
        // Its progress as the real rebuild shows it: a scope of its own, a section.
        const tw::ui::ProgressScope progress(QString("rebuild %1").arg(reportID));
        tw::ui::reportProgress("Receipts", 1, 1);
        formVersion = f.formVersion;
        f.busyWhileRebuilding = QApplication::overrideCursor() != nullptr;
        tw::db::RecordsetPtr rs;
        modGlobal::GetData("select submit_date, has_updated_info from comm_report_new where unique_id = ?", {reportID}, rs);
        if (!rs || rs->eof())
            return false;
        if (f.failingRebuilds.count(reportID)) {
            // A failure after the books changed: a list that reloaded would show it.
            modGlobal::Query("update comm_report_new set has_updated_info = 1 where unique_id = ?", {reportID});
            return false;
        }
        if ((force || rs->field("has_updated_info").toBool()) && (rs->field("submit_date").isNull() || allowSubmitted)) {
            f.calls.push_back(QString("rebuilt %1").arg(reportID));
            modGlobal::Query("update comm_report_new set has_updated_info = 0 where unique_id = ?", {reportID});
        }
        return true;
    }
    bool CreateAuditSnapshot(long committeeID, long reportID) override
    {
        ReportFakes::get().calls.push_back(QString("audit only %1 of %2").arg(reportID).arg(committeeID));
        return ReportFakes::get().auditRuns;
    }
};

class FakeFacade : public ReportFacade {
public:
    FakeFacade() { ReportFakes::get().facade.clear(); ReportFakes::get().lastFacade = this; }
    ~FakeFacade() override
    {
        if (ReportFakes::get().lastFacade == this)
            ReportFakes::get().lastFacade = nullptr;
    }
    void setOrgName(const QString& v) override { put("OrgName", v); }
    void setOrgID(long v) override { put("OrgID", qlonglong(v)); }
    void setReportStartDate(const QString& v) override { put("ReportStartDate", v); }
    void setReportFilePath(const QString& v) override { put("ReportFilePath", v); }
    void setReportType(long v) override { put("ReportType", qlonglong(v)); }
    void setFormType(long v) override { put("FormType", qlonglong(v)); }
    void setReportID(long v) override { put("ReportID", qlonglong(v)); }
    void ConnectionVariables(const QString& database, const QString& source, const QString& user, const QString& password,
                             bool trusted) override
    {
        put("ConnectionVariables", QStringList{database, source, user, password, trusted ? "true" : "false"});
    }
    QString CreateReport() override
    {
        ReportFakes::get().calls.push_back("CreateReport");
        if (ReportFakes::get().facadeMakesReport && ReportFakes::get().facadeMessage.isEmpty())
            report_ = std::make_unique<QObject>();
        return ReportFakes::get().facadeMessage;
    }
    QObject* ReportObject() const override { return report_.get(); }

private:
    void put(const char* k, const QVariant& v) { ReportFakes::get().facade[k] = v; }
    std::unique_ptr<QObject> report_;
};

// An engine told which report of which committee it works on.
template <class Interface>
class FakeEngine : public Interface {
public:
    void setCommitteeID(long v) override { committee_ = v; }
    void setReportID(long v) override { report_ = v; }

protected:
    long committee_ = 0, report_ = 0;
};

class FakeTables : public FakeEngine<ReportTablesBuilder> {
public:
    void setReportDate(const QString&) override {}
    void setParentEntityName(const QString&) override {}
    void CreateReportTable(bool clearOnly, bool& ok) override
    {
        ReportFakes::get().calls.push_back(QString("print tables %1 of %2%3").arg(report_).arg(committee_).arg(clearOnly ? " cleared" : " built"));
        ok = true;
    }
    void UpdateReportSummary(long, bool, const QString&, long, const QString&, const QString&, bool& ok) override { ok = true; }
};

class FakeSnapshot : public FakeEngine<ReportSnapshotBuilder> {
public:
    void DeleteOldReportInformation() override
    {
        ReportFakes::get().calls.push_back(QString("snapshot %1 of %2 deleted").arg(report_).arg(committee_));
    }
};

class FakeAuditor : public FakeEngine<ReportAuditor> {
public:
    bool AuditReport() override { return true; }
    bool DeleteAuditByReport() override
    {
        ReportFakes::get().calls.push_back(QString("audit %1 of %2 deleted").arg(report_).arg(committee_));
        return true;
    }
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
    explicit FakeReportInfo(QWidget* owner) : QDialog(owner) { setObjectName("frmReportInfo"); }
    WindowMode mode{};
    long committeeID = -9;
    QString formType = "unset";
    long reportID = -9;
    bool isAmendment = false;

signals:
    void FormComplete(long reportID);

protected:
    void showEvent(QShowEvent* e) override
    {
        ReportFakes& f = ReportFakes::get();
        f.calls.push_back("editor");
        f.editor = {{"Mode", int(mode)}, {"CommitteeID", qlonglong(committeeID)}, {"FormType", formType},
                    {"ReportID", qlonglong(reportID)}, {"IsAmendment", isAmendment}};
        QDialog::showEvent(e);
    }
};

// The audit results and export windows: record the report they were opened for.
class FakeReportWindow : public QDialog {
    Q_OBJECT
    Q_PROPERTY(long CommitteeID MEMBER committeeID)
    Q_PROPERTY(long ReportID MEMBER reportID)
    Q_PROPERTY(bool IsOldReport MEMBER isOldReport)
public:
    FakeReportWindow(QWidget* owner, const QString& name) : QDialog(owner) { setObjectName(name); }
    long committeeID = -9;
    long reportID = -9;
    bool isOldReport = false;

protected:
    void showEvent(QShowEvent* e) override
    {
        ReportFakes& f = ReportFakes::get();
        f.calls.push_back(objectName() + " " + QString::number(reportID));
        f.window = {{"CommitteeID", qlonglong(committeeID)}, {"ReportID", qlonglong(reportID)}, {"IsOldReport", isOldReport}};
        f.busyWhileShown = QApplication::overrideCursor() != nullptr;
        QDialog::showEvent(e);
    }
};

class FakeViewer : public QDialog {
    Q_OBJECT
    Q_PROPERTY(ReportFacade* ReportSource MEMBER source)
public:
    explicit FakeViewer(QWidget* owner) : QDialog(owner) { setObjectName("frmViewer"); }
    ReportFacade* source = nullptr;
    Q_INVOKABLE void ShowReport(bool attach)
    {
        ReportFakes::get().calls.push_back(QString("ShowReport %1").arg(attach ? "true" : "false"));
        ReportFakes::get().viewerSource = source;
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        ReportFakes::get().calls.push_back("viewer");
        ReportFakes::get().busyWhileShown = QApplication::overrideCursor() != nullptr;
        QDialog::showEvent(e);
    }
};

class ReportListFixture : public TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        ReportFakes::get() = ReportFakes();
    }
    void TearDown() override
    {
        window.reset();
        tw::windows().remove("frmReportInfo");
        modGlobal::gCommitteeInfo.reset();
        TwFixture::TearDown();
    }

    // Every service the commands call, as fakes.
    void installAll()
    {
        tw::windows().add("frmReportInfo", {[](QWidget* o) -> QObject* { return new FakeReportInfo(o); }, &ShellWindows::ShowModal});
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
    static std::vector<QString>& calls() { return ReportFakes::get().calls; }

    // A committee, made the current one as the main window makes it.
    long committee(const QString& name = "FRIENDS OF QUARVEL", const QString& type = "PAC", const QString& level = "S")
    {
        const long id = addCommittee({{"Comm_name", name}, {"comm_type_code", type}, {"comm_level_code", level},
                                      {"tav_id", "ABC-123456-P-001"}, {"org_date", "2020-01-01"},
                                      {"election_cycle_length", 2}, {"last_election_year", 2024}});
        modGlobal::gCommitteeInfo = std::make_shared<clsCommitteeInfo>();
        modGlobal::gCommitteeInfo->setID(id);
        modGlobal::gCommitteeInfo->GetCommitteeInfo();
        CurrentCommittee::Set(id, "ABC-123456-P-001");
        return id;
    }
    // A report of the committee: first quarter 2024 on the 2007 forms unless `more` says otherwise.
    long report(long committeeID, Cols more = {})
    {
        Cols cols{{"type_desc", "DISCLOSURE"}, {"due_date", "2024-04-15"}, {"schedule_desc", "STATE"},
                  {"Enter_date", "2024-04-01"}};
        merge(cols, std::move(more));
        return addReport(committeeID, std::move(cols));
    }
    static Cols submitted(const QString& on, Cols more = {})
    {
        more.emplace_back("submit_date", on);
        more.emplace_back("filing_method_code", "ELC");
        more.emplace_back("filing_method_desc", "ELECTRONIC");
        return more;
    }

    // The window as the main window opens it, shown and active.
    frmReportList& open(long committeeID, WindowMode mode = WindowMode::Edit, bool editable = true, bool selectable = false)
    {
        window = std::make_unique<frmReportList>();
        window->setMode(mode);
        window->setCommitteeID(committeeID);
        window->setCommitteeType("PAC");
        window->setIsEditable(editable);
        window->setIsSelectable(selectable);
        window->Load();
        drive::showActive(window.get());
        return *window;
    }
    QTreeView* list() const { return window->findChild<QTreeView*>("lvReport"); }
    QPushButton* button(const char* name) const { return window->findChild<QPushButton*>(name); }
    QString status() const { return window->findChild<QStatusBar*>("sbReport")->currentMessage(); }
    int rowOf(long reportID) const { return drive::rowOf(list(), 0, QString::number(reportID)); }
    void clickReport(long reportID)
    {
        const int row = rowOf(reportID);
        ASSERT_GE(row, 0) << "report " << reportID << " is not listed";
        drive::clickRow(list(), row);
        QCoreApplication::processEvents();
    }
    int selectedRow() const
    {
        const auto rows = list()->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    // The report buttons that are enabled, by name.
    QStringList enabledButtons() const
    {
        QStringList on;
        for (const char* n : {"cmdCreateDisclosure", "cmdCreateInformational", "cmdEdit", "cmdAmend", "cmdUpdate",
                              "cmdDelete", "cmdView", "cmdAudit", "cmdExport", "cmdClose"})
            if (button(n)->isEnabled())
                on << QString(n).mid(3);
        return on;
    }
    static bool busyPointer() { return QApplication::overrideCursor() != nullptr; }
    long count(const QString& table, long reportID)
    {
        return TwFixture::count(table, table == "comm_report_new" ? "unique_id = ?" : "report_id = ?", {reportID});
    }

    std::unique_ptr<frmReportList> window;
};

}
