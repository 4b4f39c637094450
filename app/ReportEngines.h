#pragma once
// The engines behind the report commands, installed once at start-up: the rebuild of a report and
// its audit-only run, the snapshot delete, the printing facade, the upgrade's fix of converted reports, and for the
// print tables and the audit, which the program does not have yet, stand-ins that build and check
// nothing (the rebuild then goes on with no print tables, and no report gets an audit date).
namespace ReportEngines {

void Install();

}
