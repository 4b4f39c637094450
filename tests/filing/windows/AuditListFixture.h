#pragma once
// The audit results window over one report of a committee: its stored findings written straight
// into audit_report and audit_items (or its snapshot audited by the real audit), recording
// stand-ins for the four entry windows it opens and for the rebuild its refresh calls.
#include "AuditFixture.h"
#include "ReportRebuild.h"
#include "ShellWindows.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "frmAuditList.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>

namespace twtest {

// What the stand-ins are told, and what they were asked, in order.
struct AuditListFakes {
    std::vector<QString> calls;            // rebuilds, as "rebuild <report> of <committee>[ forced][ submitted too]"
    bool rebuildSucceeds = true;
    std::function<void()> duringRebuild;   // what the rebuild does to the books
    bool busyWhileRebuilding = false;
    // The last entry window: its name and its properties as they were set.
    QString entryWindow;
    QStringList entryProperties;

    static AuditListFakes& get()
    {
        static AuditListFakes f;
        return f;
    }
};

class RecordingRebuild : public ReportRebuild {
public:
    bool CheckForReportUpdate(const ReportHeader& report, long& formVersion, bool force, bool allowSubmitted) override
    {
        AuditListFakes& f = AuditListFakes::get();
        f.calls.push_back(QString("rebuild %1 of %2%3%4")
                              .arg(report.reportID)
                              .arg(report.committeeID)
                              .arg(force ? " forced" : "")
                              .arg(allowSubmitted ? " submitted too" : ""));
        f.busyWhileRebuilding = QApplication::overrideCursor() != nullptr;
        formVersion = 4;
        if (f.duringRebuild)
            f.duringRebuild();
        return f.rebuildSucceeds;
    }
    bool CreateAuditSnapshot(const ReportHeader& report) override
    {
        AuditListFakes::get().calls.push_back(QString("audit only %1").arg(report.reportID));
        return true;
    }
};

// An entry window of any of the four kinds: records each property as it is set.
class FakeEntryWindow : public QDialog {
    Q_OBJECT
    Q_PROPERTY(long ReceiptID READ id WRITE setReceiptID)
    Q_PROPERTY(long ExpenditureID READ id WRITE setExpenditureID)
    Q_PROPERTY(long DebtID READ id WRITE setDebtID)
    Q_PROPERTY(long TransferID READ id WRITE setTransferID)
    Q_PROPERTY(int Mode READ mode WRITE setMode)
    Q_PROPERTY(long CommitteeID READ committee WRITE setCommitteeID)
public:
    FakeEntryWindow(QWidget* owner, const QString& name) : QDialog(owner)
    {
        setObjectName(name);
        AuditListFakes::get().entryWindow = name;
        AuditListFakes::get().entryProperties.clear();
    }
    long id() const { return id_; }
    int mode() const { return mode_; }
    long committee() const { return committee_; }
    void setReceiptID(long v) { set("ReceiptID", id_ = v); }
    void setExpenditureID(long v) { set("ExpenditureID", id_ = v); }
    void setDebtID(long v) { set("DebtID", id_ = v); }
    void setTransferID(long v) { set("TransferID", id_ = v); }
    void setMode(int v) { set("Mode", mode_ = v); }
    void setCommitteeID(long v) { set("CommitteeID", committee_ = v); }

private:
    static void set(const char* name, long v) { AuditListFakes::get().entryProperties << QString("%1=%2").arg(name).arg(v); }
    long id_ = 0, committee_ = 0;
    int mode_ = 0;
};

class AuditListFixture : public AuditBooks<TwFixture> {
protected:
    void SetUp() override
    {
        AuditBooks<TwFixture>::SetUp();
        AuditListFakes::get() = AuditListFakes();
        ReportRebuild::SetFactory([] { return std::make_unique<RecordingRebuild>(); });
        for (const char* name : {"frmReceipt", "frmExpenditure", "frmDebt", "frmTransfer"}) {
            const QString n = QString::fromLatin1(name);
            tw::windows().add(n, {[n](QWidget* o) -> QObject* { return new FakeEntryWindow(o, n); }, &ShellWindows::ShowModal});
        }
        // The report the findings belong to: the second quarter of 2007, audited 07/15/2007.
        exec("UPDATE comm_report_new SET report_year = 2007, Sub_type_desc = 'Q2', start_date = '2007-04-01', "
             "end_date = '2007-06-30', last_audit_date = '2007-07-15' WHERE unique_id = ?",
             {report});
    }
    void TearDown() override
    {
        window.reset();
        AuditBooks<TwFixture>::TearDown();
    }

    // A finding stored under the report's audit header (written with the first one); a null link
    // is stored as such. Its key.
    long storedFinding(const QString& section, const QString& description, const Value& originalLink = 1,
                       const QString& code = "E", const Value& reportLink = 1)
    {
        if (!auditHeader)
            auditHeader = insert("audit_report", {{"Committee_id", committee}, {"Report_id", report}, {"audit_date", "2007-07-15"}});
        return insert("audit_items", {{"audit_id", auditHeader}, {"error_code", code}, {"error_level", "1"},
                                      {"error_description", description}, {"section_name", section},
                                      {"report_link_id", reportLink}, {"original_link_id", originalLink}});
    }
    // A row of the books with its type.
    long booksRow(const QString& table, const QString& type)
    {
        return insert(table, {{"Committee_id", committee}, {"type_code", type}, {"Date_effective", "2007-04-01"}});
    }

    // The window as the Reports window opens it: both properties by name, loaded, shown and active.
    frmAuditList& open()
    {
        window.reset();
        window = std::make_unique<frmAuditList>();
        tw::WindowRegistry::setProperties(*window, {{"CommitteeID", qlonglong(committee)}, {"ReportID", qlonglong(report)}});
        window->Load();
        drive::showActive(window.get());
        return *window;
    }
    QTreeView* list() const { return drive::child<QTreeView>(window.get(), "lvAuditList"); }
    QPushButton* button(const char* name) const { return drive::child<QPushButton>(window.get(), name); }
    QString title() const { return drive::child<QLabel>(window.get(), "lblAudit")->text(); }
    QString status() const { return drive::child<QStatusBar>(window.get(), "sbAudit")->currentMessage(); }
    QStringList descriptions() const { return drive::cells(list(), 3); }
    int selectedRow() const
    {
        const auto rows = list()->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    static bool busyPointer() { return QApplication::overrideCursor() != nullptr; }
    static std::vector<QString>& calls() { return AuditListFakes::get().calls; }
    // Whether the pointer was busy as each box showed.
    void watchPointerAtBoxes()
    {
        boxes->onShow = [this](const tw::ui::BoxRecord&) { busyAtBoxes.push_back(busyPointer()); };
    }

    long auditHeader = 0;
    std::vector<bool> busyAtBoxes;
    std::unique_ptr<frmAuditList> window;
};

}
