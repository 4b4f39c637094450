#pragma once
// One column of a report's summary page: the reporting period ("RP") or the election cycle to
// date ("EC"). The snapshot's summary step and the print tables' summary call it right after the
// report's print tables were rebuilt, the period first.
//
//     std::unique_ptr<clsReportSummary> s;
//     if (modDBCalulate::CalculateSummary_NEW(committeeID, reportID, s, true, aggregateReceipts))
//         s->BalanceAmount(2);   // the period's ending balance
//
// Reads only. The lines come from the totals the print tables keep on every row of a form line,
// the beginning balance and the amounts from before this report from the previous report's
// snapshot summary, in its latest amendment that has one (or, without a previous report, from the
// report's own pre-software amounts), and the loans
// and debts from the books. A report brought over from older data and already submitted is
// copied from comm_report_sum instead. The election cycle is the current committee's.
#include "clsReportSummary.h"

#include <memory>

namespace modDBCalulate {

// True when the column was produced. `summary` receives a new object once the column's source is
// known; a false result before that leaves it as it was, one after it leaves the lines set so far.
// False without an error for: an ID below 1, no such report of the committee, no stored figures
// of an older-data report, a line query that fails, and no previous summary to chain from (no
// row, or its beginning balance missing). A false after a read that failed leaves that read's
// error in modGlobal::LastDataError(); a false for a missing row leaves it empty, so a caller can
// tell a column with nothing to start from from one that could not be read. A run-time error, among them more than one total on
// one form line of the print tables, is raised again with " (modDBCalculate.CalculateSummary_NEW)"
// added to its source.
bool CalculateSummary_NEW(long committeeID, long reportID, std::unique_ptr<clsReportSummary>& summary,
                          bool isReportingPeriod, bool aggregateReceipts);

}
