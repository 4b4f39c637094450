#pragma once
// Rebuilding one report's derived data on demand: the goods-and-services amounts of the
// committee's receipts, the print tables, the snapshot with its summary and the audit, then the
// stamp on the report's header. The report list, the audit results and the submission run it
// before they update, view, export, audit or submit a report; it shows no window of its own. Each
// takes the report's header as its command read it (ReportHeader::Read).
#include "ReportHeader.h"

#include <QString>

namespace modMisc {

// Rebuilds the report when forced or flagged as having new information, and only when it is
// unsubmitted or allowSubmitted. FormVersion becomes the report's form version (4 the 2007
// forms, 3 the 2003 forms, 2 the older ones). True when nothing was due or the report was rebuilt
// and stamped (its update date today, its mark cleared, its audit date today only when the audit
// passed too). False when a part of the rebuild failed; success is what the parts gave back.
//
// A report that was current is marked, committed, before any of it is rebuilt; the rest of the
// rebuild is one transaction on the first connection. A rebuild that fails or is killed leaves the
// report marked for the next View to rebuild, with its goods-and-services amounts, print tables,
// snapshot, audit and stamp as they were, and one box has said why: the print tables' own, a
// step's own, or "Error attempting to update Report." with the reason of a write or a step that
// failed. FailureShown, when given, says whether a false came after such a box: it did not when
// the program has no print-table builder, which the caller has to say itself.
//
// A report whose period ends before it starts is refused, due or not (unless it is submitted and
// not AllowSubmitted): the box says why, and nothing of the report is touched.
bool CheckForReportUpdate(const ReportHeader& report, long& FormVersion, bool Force, bool AllowSubmitted,
                          bool* FailureShown = nullptr);

// The report's print tables, then its snapshot: the steps the rebuild and the conversion of old
// reports share. False after a box said why (failureShown, when given, false when the program
// has no print-table builder and nothing was said).
bool BuildReportData(const ReportHeader& report, bool* failureShown = nullptr);

// The snapshot of the report (clsDoc::CreateReport); its result, false only after a box said why:
// a snapshot that failed without one (a query or statement) raises with its reason. Errors are
// raised again with " [modMisc.CreateReportSnapshot]" added to their source.
bool CreateReportSnapshot(const ReportHeader& report);

// The audit of the report over its existing snapshot; false when it fails or the program has no
// audit. A report whose period ends before it starts raises, saying why, with nothing audited.
// Errors are raised again with " [modMisc.CreateAuditSnapshot]" added to their source.
bool CreateAuditSnapshot(const ReportHeader& report);

}
