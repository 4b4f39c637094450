// The receipt schedules: receipts with their sums to date and aggregation, prior receipts, loans
// with their endorsers and forgivers, outstanding loans, and their page pass.
#include "ReportTablesSections.h"
#include "ReportTablesState.h"

namespace ReportTables {

// Not built yet: succeeds and writes nothing, so the sections after it run in their order.
bool CRT_Receipts(ReportTablesState&) { return true; }

}
