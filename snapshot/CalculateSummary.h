#pragma once
// One column of a report's summary page: the reporting period ("RP") or the election cycle to
// date ("EC"). The snapshot's summary step and the print tables' summary call it right after the
// report's print tables were rebuilt, the period first.
//
//     std::unique_ptr<clsReportSummary> s;
//     if (modDBCalulate::CalculateSummary_NEW(report, s, true, aggregateReceipts))
//         s->BalanceAmount(2);   // the period's ending balance
//
// Reads only. The lines come from the totals the print tables keep on every row of a form line
// (on the 1998 forms, from the sums of the rows of each line),
// the beginning balance and the amounts from before this report from the previous report's
// snapshot summary, in its latest amendment that has one (or, without a previous report, from the
// report's own pre-software amounts), and the loans
// and debts from the books. A report brought over from older data and already submitted is
// copied from comm_report_sum instead. The election cycle is the current committee's.
//
// Every figure of the cycle's column is the cycle's: within a cycle that began before the report,
// every line adds the earlier summary's amount; a report that begins its cycle shows the period
// alone from the period's beginning balance (the previous report's period ending balance). Either
// way the two columns end at the same balance when the summaries chained from do.
#include "ReportHeader.h"
#include "clsReportSummary.h"

#include <QString>
#include <memory>
#include <optional>

namespace modDBCalulate {

// Why a column was not produced, for a caller that tells the treasurer.
struct SummaryShortfall {
    enum class Reason {
        None,
        NoReport,             // an ID below 1, or no such report of the committee
        NoStoredFigures,      // a submitted report from older data without its stored row
        Unreadable,           // a read failed: its error is in modGlobal::LastDataError()
        PreviousNotUpdated,   // no version of the previous report has a summary of the column
        NoBalance,            // the summary chained from (or the report's own amounts) has no balance
        NoOpeningAmounts,     // no previous report and no pre-software amounts: the column is filled
                              // none the less, from a beginning balance of 0
    };
    Reason reason = Reason::None;
    long previousReportID = 0;   // the report named as the previous one, where the reason concerns it
};

// True when the column was produced. `summary` receives a new object once the column's source is
// known; a false result before that leaves it as it was, one after it leaves the lines set so far.
// The report is the one its header (as ReportHeader::Read gave it) says; its row is not read again.
// False without an error for: a key below 1, no stored figures
// of an older-data report, a line query that fails, and no previous summary to chain from (no
// row, or its beginning balance missing). For a report that follows none and has no amounts
// from before the program it is false too, with the column filled from a beginning of 0. A false after a read that failed leaves that read's
// error in modGlobal::LastDataError(); a false for a missing row leaves it empty, so a caller can
// tell a column with nothing to start from from one that could not be read. A run-time error, among them more than one total on
// one form line of the print tables, is raised again with " (modDBCalculate.CalculateSummary_NEW)"
// added to its source.
bool CalculateSummary_NEW(const ReportHeader& report, std::unique_ptr<clsReportSummary>& summary, bool isReportingPeriod,
                          bool aggregateReceipts);
// The same, telling why a column was not produced.
bool CalculateSummary_NEW(const ReportHeader& report, std::unique_ptr<clsReportSummary>& summary, bool isReportingPeriod,
                          bool aggregateReceipts, SummaryShortfall& why);

// The report that a report's summary chains from, as it stands: of the versions of the report it
// names as its previous one (the committee's reports of that year, type and sub-type, itself left
// out), the latest (the highest amendment sequence) that has a summary, or, when none has, the
// latest. Nothing when it names none or chains from none (a non-participating report); a read
// that fails raises. The report is taken as its header says.
struct PreviousReport {
    long id = 0;
    QString name;              // as the report list names it
    bool submitted = false;
    bool flagged = false;      // has new information since it was last updated
    bool summarised = false;   // its snapshot holds both columns of its summary
};
std::optional<PreviousReport> PreviousReportOf(const ReportHeader& report);

}
