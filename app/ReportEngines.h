#pragma once
// The engines behind the report commands, installed once at start-up: the rebuild of a report and
// its audit-only run, the print tables, the snapshot delete, the report audit and its delete, and
// the upgrade's fix of converted reports.
namespace ReportEngines {

void Install();

}
