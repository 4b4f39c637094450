// The debt schedules (debts, their items and the folding of one creditor's items) and the
// goods-and-services schedule (events, item lines, continuation pages).
#include "ReportTablesSections.h"
#include "ReportTablesState.h"

namespace ReportTables {

// Not built yet: each succeeds and writes nothing, so the sections after it run in their order.
bool CRT_Debts(ReportTablesState&) { return true; }
bool CRT_GnS(ReportTablesState&) { return true; }

}
