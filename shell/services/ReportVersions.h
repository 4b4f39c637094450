#pragma once
// The versions of one report. A report and its amendments are each a row of their own, and the
// rows of one committee, year, type and sub-type are the versions of one report (an empty year or
// code matching an empty one). A report names the one it follows (previous_group_id) by the
// unique_id of one of its versions, the latest when the link was chosen; whoever reads the link
// (the report editor's list, the calendar, the summary's chain) takes the report it names through
// these versions, so a link chosen before the report was amended still names it.
//
//     "SELECT v.end_date FROM comm_report_new p JOIN comm_report_new v ON " + ReportVersions::Same("v", "p")
#include <QString>

namespace ReportVersions {

// SQL condition: the row of comm_report_new under the alias `version` is a version of the report
// whose row is under the alias `report` (either may be that row itself). The aliases are the
// caller's own text.
QString Same(const QString& version, const QString& report);

}
