#pragma once
// The engines behind the report commands, installed once at start-up: the rebuild of a report and
// its audit-only run, the snapshot delete, the report audit and its delete, the upgrade's fix of
// converted reports, and for the print tables, which the program does not have yet, a stand-in
// that builds nothing (the rebuild then goes on with no print tables).
namespace ReportEngines {

void Install();

}
