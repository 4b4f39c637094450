#include "ReportRefresh.h"

#include "AppError.h"
#include "CalculateSummary.h"
#include "Clock.h"
#include "ControlFormats.h"
#include "DateText.h"
#include "FormVersionCode.h"
#include "ProgressService.h"
#include "ReportAuditor.h"
#include "ReportHeader.h"
#include "ReportName.h"
#include "ReportTablesBuilder.h"
#include "Transaction.h"
#include "clsCommitteeInfo.h"
#include "clsDoc.h"
#include "modDBCalulate.h"
#include "modGlobal.h"

#include <algorithm>
#include <vector>

using tw::Value;
using tw::db::RecordsetPtr;

namespace modMisc {

namespace {

// Runs a statement of the rebuild; one that fails raises with the database's reason after
// `what`, so that the rebuild's box tells the treasurer why the report stays to be updated.
void run(const QString& sql, const std::vector<Value>& params, const QString& what)
{
    RecordsetPtr rs;
    if (!modGlobal::GetData(sql, params, rs))
        tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"), what + u' ' + modGlobal::LastDataError());
}

// A report no rebuild can make raises, saying why, before anything of it is touched: one whose
// period ends before it starts (a book from elsewhere; the report editor saves no such period)
// would be built empty, audited to nothing and filed.
void RefuseReversedPeriod(const ReportHeader& report)
{
    if (report.periodReversed())
        tw::raiseError(tw::err::InvalidProcedureCall, QStringLiteral("Tarnwick"),
                       QStringLiteral("The report's period ends on %1, before it starts on %2, so the report cannot be "
                                      "built. Correct its dates with \"Edit Report\" in the Reports window and update "
                                      "the report again.")
                           .arg(report.endDate, report.startDate));
}

// The committee's goods-and-services purchases at today's prices, then each "GNS" receipt as what
// it bought at its own event, in force today (0 without anything): the rule the receipt window
// shows and saves. Both or neither are written. An item whose offered item is gone
// keeps its amount.
void RecomputeGnSAmounts(long committeeID)
{
    const QString what = QStringLiteral("The goods-and-services amounts could not be written.");
    tw::db::Transaction tx(modGlobal::gDBConnection1);
    if (!modDBCalulate::UpdateGnSPurchaseAmounts(committeeID))
        tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"), what + u' ' + modGlobal::LastDataError());
    const auto [day, dayAfter] = modDBCalulate::GnSDays(tw::clock().now().date());
    run(QStringLiteral("UPDATE receipts SET Amount = ifnull(t.total, 0) "
                       "FROM (SELECT r.unique_id AS id, %1 AS total FROM receipts r "
                       "      WHERE r.Committee_id = ?1 AND r.type_code = 'GNS') t "
                       "WHERE receipts.unique_id = t.id AND receipts.Amount IS NOT ifnull(t.total, 0)")
            .arg(modDBCalulate::GnSReceiptAmount(QStringLiteral("r.unique_id"), QStringLiteral("r.gns_link"),
                                                 {QStringLiteral("?2"), QStringLiteral("?3")})),
        {Value(committeeID), day, dayAfter}, what);
    tx.commit();
}

// The reports whose update is under way, the latest last: an update that goes back along the
// chain of previous reports stops at one of them rather than going round.
std::vector<long>& updating()
{
    static std::vector<long> reports;
    return reports;
}

struct Updating {
    explicit Updating(long reportID) { updating().push_back(reportID); }
    ~Updating() { updating().pop_back(); }
    Updating(const Updating&) = delete;
    Updating& operator=(const Updating&) = delete;
};

// The report whose summary this one's chains from, updated first when it is out of date (no
// version of it has a summary yet, or the one that has was changed since) and can still be
// updated: a backlog entered in any order is then updated in order, each report beginning where
// the one before it ends. A submitted report stays as it was filed; when it has no summary, this
// report's summary step says so. False when that update failed (it has told why).
bool UpdatePreviousReport(const ReportHeader& report)
{
    const auto previous = modDBCalulate::PreviousReportOf(report);
    if (!previous || previous->submitted || (!previous->flagged && previous->summarised))
        return true;
    const std::vector<long>& underWay = updating();
    if (std::find(underWay.begin(), underWay.end(), previous->id) != underWay.end())
        return true;
    const std::optional<ReportHeader> header = ReportHeader::Read(report.committeeID, previous->id);
    long formVersion = 0;
    bool shown = false;
    if (header && CheckForReportUpdate(*header, formVersion, true, false, &shown))
        return true;
    // The previous report's own reason, else the one of this report's summary.
    if (!shown)
        tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"),
                       QStringLiteral("The previous report could not be updated."));
    return false;
}

}

bool CheckForReportUpdate(const ReportHeader& report, long& FormVersion, bool Force, bool AllowSubmitted,
                          bool* FailureShown)
{
    // Every false follows a box, but for a report the rebuild has no builder for.
    bool boxed = true;
    const auto said = [&](bool ok) {
        if (FailureShown)
            *FailureShown = !ok && boxed;
        return ok;
    };
    try {
        FormVersion = report.formVersion;
        const bool due = (Force || report.flagged) && (!report.submitted() || AllowSubmitted);
        // Such a report is refused whether due or not: what an earlier rebuild made of it is no
        // report to view either. A submitted one stays as it was filed.
        if (!report.submitted() || AllowSubmitted)
            RefuseReversedPeriod(report);
        const Updating underWay(report.reportID);
        if (due && !UpdatePreviousReport(report))
            return said(false);
        if (!due)
            return said(true);

        // The rebuild shows its progress under the report's name; the window is gone before any
        // box of a failure.
        const tw::ui::ProgressScope progress(
            ReportName::Shown(report));
        // A report that was current is marked before anything of it is touched, committed on its
        // own: whatever stops the rebuild (a failed step, a full disk, a kill), the report is left
        // marked, and the next View rebuilds it rather than show what a half rebuild left. The
        // stamp at the end clears the mark.
        if (!report.flagged)
            run(QStringLiteral("UPDATE comm_report_new SET has_updated_info = 1 WHERE unique_id = ?"), {Value(report.reportID)},
                QStringLiteral("The report could not be marked as being updated."));
        const QDate today = tw::clock().today();

        // The whole rebuild is one change of the book: the goods-and-services amounts, the print
        // tables, the snapshot with its summary, the audit and the stamp are written together or
        // not at all. It goes on only on what each step gives back, and ends on the first failure,
        // said in one box: the print tables' own or a step's own, or, for a step that raises, the
        // one below. The report then stays marked, and all it had as it was.
        tw::db::Transaction tx(modGlobal::gDBConnection1);
        // The print tables and the snapshot ask for the same sums to date: one scope keeps them.
        const modDBCalulate::SumToDateConnection sums;
        tw::ui::reportProgress(QStringLiteral("Goods and services"));
        RecomputeGnSAmounts(report.committeeID);

        ReportHeader filed = report;
        filed.reportDate = tw::datetext::mdy(today);
        if (!BuildReportData(filed, &boxed))
            return said(false);
        tw::ui::reportProgress(QStringLiteral("Audit"));
        const bool audited = CreateAuditSnapshot(filed);

        // Dates bound as dates; no audit date is Null, never an empty text.
        const Value stampDay(tw::datetext::make(today));
        run(QStringLiteral("UPDATE comm_report_new SET last_audit_date = ?, update_date = ?, has_updated_info = 0 "
                           "WHERE unique_id = ?"),
            {audited ? stampDay : Value(), stampDay, Value(report.reportID)},
            QStringLiteral("The report could not be marked as updated."));
        // A step that lost a part of its work without saying so is no rebuild: nothing of it is kept.
        if (modGlobal::gDBConnection1->InnerPartRolledBack())
            tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"),
                           QStringLiteral("A part of the report could not be written."));
        tx.commit();
        return said(true);
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error attempting to update Report."), QStringLiteral("modMisc.CheckForReportUpdate"));
        boxed = true;
        return said(false);
    }
}

bool BuildReportData(const ReportHeader& report, bool* failureShown)
{
    if (failureShown)
        *failureShown = true;
    // Without a print-table builder the report's print tables cannot be made.
    const std::unique_ptr<ReportTablesBuilder> tables = ReportTablesBuilder::Create();
    if (!tables) {
        if (failureShown)
            *failureShown = false;
        return false;
    }
    tw::ui::reportProgress(QStringLiteral("Print tables"));
    if (!tables->CreateReportTable(report))
        return false;
    return CreateReportSnapshot(report);
}

bool CreateReportSnapshot(const ReportHeader& report)
{
    try {
        clsDoc doc;
        if (doc.CreateReport(report))
            return true;
        // A snapshot that could not be written says why, unless a step's own box already has.
        if (!doc.FailureShown())
            tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick (clsDoc.CreateReport)"),
                           QStringLiteral("The report's snapshot could not be written. ") + doc.FailureReason());
        return false;
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [modMisc.CreateReportSnapshot]"));
    }
}

bool CreateAuditSnapshot(const ReportHeader& report)
{
    try {
        RefuseReversedPeriod(report);
        const std::unique_ptr<ReportAuditor> audit = ReportAuditor::Create();
        if (!audit)
            return false;
        return audit->AuditReport(report);
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [modMisc.CreateAuditSnapshot]"));
    }
}

}
