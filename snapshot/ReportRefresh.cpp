#include "ReportRefresh.h"

#include "AppError.h"
#include "CalculateSummary.h"
#include "Clock.h"
#include "ControlFormats.h"
#include "DateText.h"
#include "FormVersionCode.h"
#include "ProgressService.h"
#include "ReportAuditor.h"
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

// The committee's goods-and-services purchases at today's prices, then each "GNS" receipt as the
// total of its purchases (0 without any), whatever their dates. Both or neither are written. An
// item whose offered item is gone keeps its amount.
void RecomputeGnSAmounts(long committeeID)
{
    const QString what = QStringLiteral("The goods-and-services amounts could not be written.");
    tw::db::Transaction tx(modGlobal::gDBConnection1);
    run(QStringLiteral("UPDATE receipts_gns_items "
                       "SET Amount = CAST(round(ifnull(g.Amount, 0) * ifnull(receipts_gns_items.Count, 0)) AS INTEGER) "
                       "FROM gns_items g "
                       "WHERE g.unique_id = receipts_gns_items.gns_item_id AND receipts_gns_items.Committee_id = ? "
                       "AND receipts_gns_items.Amount IS NOT "
                       " CAST(round(ifnull(g.Amount, 0) * ifnull(receipts_gns_items.Count, 0)) AS INTEGER)"),
        {Value(committeeID)}, what);
    run(QStringLiteral("UPDATE receipts SET Amount = ifnull(t.total, 0) "
                       "FROM (SELECT r.unique_id AS id, sum(i.Amount) AS total FROM receipts r "
                       "      LEFT JOIN receipts_gns_items i ON i.receipt_id = r.unique_id "
                       "      WHERE r.Committee_id = ? AND r.type_code = 'GNS' GROUP BY r.unique_id) t "
                       "WHERE receipts.unique_id = t.id AND receipts.Amount IS NOT ifnull(t.total, 0)"),
        {Value(committeeID)}, what);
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
bool UpdatePreviousReport(long committeeID, long reportID)
{
    const auto previous = modDBCalulate::PreviousReportOf(committeeID, reportID);
    if (!previous || previous->submitted || (!previous->flagged && previous->summarised))
        return true;
    const std::vector<long>& underWay = updating();
    if (std::find(underWay.begin(), underWay.end(), previous->id) != underWay.end())
        return true;
    long formVersion = 0;
    bool shown = false;
    if (CheckForReportUpdate(committeeID, previous->id, formVersion, true, false, &shown))
        return true;
    // The previous report's own reason, else the one of this report's summary.
    if (!shown)
        tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"),
                       QStringLiteral("The previous report could not be updated."));
    return false;
}

}

bool CheckForReportUpdate(long CommitteeID, long ReportID, long& FormVersion, bool Force, bool AllowSubmitted,
                          bool* FailureShown)
{
    // Every false once the report's header is read follows a box, but for a missing builder.
    bool boxed = false;
    const auto said = [&](bool ok) {
        if (FailureShown)
            *FailureShown = !ok && boxed;
        return ok;
    };
    try {
        // A report that is not the committee's is quietly not updated; one whose row cannot be
        // read says why.
        const RecordsetPtr rs = modGlobal::Query(QStringLiteral("SELECT r.* FROM comm_report_new r "
                                                                "INNER JOIN comm_info c ON c.unique_id = r.Committee_id "
                                                                "WHERE r.unique_id = ? AND r.Committee_id = ?"),
                                                 {Value(ReportID), Value(CommitteeID)});
        if (rs->eof())
            return said(false);
        boxed = true;
        const bool isAmendment = rs->value(QStringLiteral("amendment_sequence")).toLong() > 0;
        const bool flagged = rs->value(QStringLiteral("has_updated_info")).toBool();
        const int reportYear = int(rs->value(QStringLiteral("report_year")).toLong());
        const QString startDate = modControlFuns::FormatDateText(rs->text(QStringLiteral("start_date")));
        const QString endDate = modControlFuns::FormatDateText(rs->text(QStringLiteral("end_date")));
        const QString filingDate = modControlFuns::FormatDateText(rs->text(QStringLiteral("submit_date")));
        const QString reportCode = rs->text(QStringLiteral("sub_type_code"));
        const QString reportDesc = rs->text(QStringLiteral("sub_type_desc"));
        const QString specialName = rs->text(QStringLiteral("sub_type_extra_name"));
        const bool showAllReceipts = rs->value(QStringLiteral("show_all_receipts")).toLong() != 0;
        const bool showAllExpenditures = rs->value(QStringLiteral("show_all_expenditures")).toLong() != 0;
        const QString formVersion = rs->text(QStringLiteral("form_version_code"));
        FormVersion = FormVersionCode::OfStored(formVersion);

        const bool due = (Force || flagged) && (filingDate.isEmpty() || AllowSubmitted);
        const Updating underWay(ReportID);
        // Before this report's builder is made: an update of the previous report puts its own
        // builder in the global, which this report's build must not share.
        if (due && !UpdatePreviousReport(CommitteeID, ReportID))
            return said(false);

        // A fresh builder for every report found, also when nothing is rebuilt: the old one (and
        // its connection) goes first.
        modGlobal::gReportTables.reset();
        const std::shared_ptr<ReportTablesBuilder> tables(ReportTablesBuilder::Create());
        modGlobal::gReportTables = tables;

        if (!due)
            return said(true);

        // The rebuild shows its progress under the report's name; the window is gone before any
        // box of a failure.
        const tw::ui::ProgressScope progress(ReportName::Shown(rs->text(QStringLiteral("report_year")), reportDesc,
                                                               rs->value(QStringLiteral("amendment_sequence"))));
        // A report that was current is marked before anything of it is touched, committed on its
        // own: whatever stops the rebuild (a failed step, a full disk, a kill), the report is left
        // marked, and the next View rebuilds it rather than show what a half rebuild left. The
        // stamp at the end clears the mark.
        if (!flagged)
            run(QStringLiteral("UPDATE comm_report_new SET has_updated_info = 1 WHERE unique_id = ?"), {Value(ReportID)},
                QStringLiteral("The report could not be marked as being updated."));
        const QDate today = tw::clock().today();
        // The rebuild goes on only on what each step gives back, and ends on the first failure,
        // said in one box: the print tables' own or a step's own, or, for a step that raises,
        // the one below. The report then stays marked, and its previous snapshot whole.

        // The print tables and the snapshot ask for sums to date row by row: one private
        // connection serves them all.
        const modDBCalulate::SumToDateConnection sums;
        tw::ui::reportProgress(QStringLiteral("Goods and services"));
        RecomputeGnSAmounts(CommitteeID);

        // Without a print-table builder the report's print tables cannot be made.
        if (!tables) {
            boxed = false;
            return said(false);
        }
        tables->setCommitteeID(CommitteeID);
        tables->setReportDate(tw::datetext::mdy(today));
        tables->setReportID(ReportID);
        const clsCommitteeInfo& committee = modGlobal::CommitteeInfo();
        if (committee.IsParentEntityPAC())
            tables->setParentEntityName(committee.ParentEntityName());
        bool built = false;
        tw::ui::reportProgress(QStringLiteral("Print tables"));
        tables->CreateReportTable(false, built);
        if (!built)
            return said(false);

        if (!CreateReportSnapshot(CommitteeID, ReportID, startDate, endDate, filingDate, reportYear, reportCode,
                                  reportDesc, specialName, isAmendment, showAllReceipts, showAllExpenditures))
            return said(false);
        tw::ui::reportProgress(QStringLiteral("Audit"));
        const bool audited = CreateAuditSnapshot(CommitteeID, ReportID);

        // Dates bound as dates; no audit date is Null, never an empty text.
        const Value stampDay(tw::datetext::make(today));
        run(QStringLiteral("UPDATE comm_report_new SET last_audit_date = ?, update_date = ?, has_updated_info = 0 "
                           "WHERE unique_id = ?"),
            {audited ? stampDay : Value(), stampDay, Value(ReportID)},
            QStringLiteral("The report could not be marked as updated."));
        return said(true);
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error attempting to update Report."), QStringLiteral("modMisc.CheckForReportUpdate"));
        boxed = true;
        return said(false);
    }
}

bool CreateReportSnapshot(long CommitteeID, long ReportID, const QString& StartDate, const QString& EndDate,
                          const QString& FilingDate, int ReportYear, const QString& ReportCode, const QString& ReportDesc,
                          const QString& SpecialReportName, bool IsAmendment, bool ShowAllReceipts,
                          bool ShowAllExpenditures)
{
    try {
        clsDoc doc;
        doc.setCommitteeID(CommitteeID);
        doc.setReportID(ReportID);
        doc.setEndDate(EndDate);
        doc.setFilingDate(FilingDate);
        doc.setIsAmendment(IsAmendment);
        doc.setReportCode(ReportCode);
        doc.setReportDesc(ReportDesc);
        doc.setReportYear(ReportYear);
        doc.setSpecialReportName(SpecialReportName);
        doc.setStartDate(StartDate);
        if (doc.CreateReport(!ShowAllReceipts, !ShowAllExpenditures))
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

bool CreateAuditSnapshot(long CommitteeID, long ReportID)
{
    try {
        const std::unique_ptr<ReportAuditor> audit = ReportAuditor::Create();
        if (!audit)
            return false;
        audit->setCommitteeID(CommitteeID);
        audit->setReportID(ReportID);
        return audit->AuditReport();
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [modMisc.CreateAuditSnapshot]"));
    }
}

}
