// The expenditure schedules (expenditures, in-kind contributions, their candidate items and extra
// slots, their page pass) and the independent-expenditure report.
#include "ReportTablesSections.h"
#include "ReportTablesState.h"

namespace ReportTables {

// Not built yet: each succeeds and writes nothing, so the sections after it run in their order.
bool CRT_Expenditures(ReportTablesState&) { return true; }
bool CRT_Ind_Exp(ReportTablesState&) { return true; }

}
