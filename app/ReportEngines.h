#pragma once
// The engines behind the report commands, installed once at start-up: the rebuild of a report and
// its audit-only run, the print tables, the snapshot delete, the upgrade's fix of converted
// reports, and for the audit, which the program does not have yet, a stand-in that checks nothing
// (no report gets an audit date).
namespace ReportEngines {

void Install();

}
