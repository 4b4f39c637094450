// Transfers between the committee's accounts, administrative support, exempt sales, and the
// cover's counts of every schedule, written last.
#include "ReportTablesSections.h"
#include "ReportTablesState.h"

namespace ReportTables {

// Not built yet: each succeeds and writes nothing, so the sections after it run in their order.
bool CRT_Transfers(ReportTablesState&) { return true; }
bool CRT_Support(ReportTablesState&) { return true; }
bool CRT_Exempt_Sales(ReportTablesState&) { return true; }
bool UpdateSectionAmounts(ReportTablesState&) { return true; }

}
