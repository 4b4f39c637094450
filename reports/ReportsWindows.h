#pragma once
// The report subsystem's windows in the window registry.
namespace ReportsWindows {

// frmReportList, frmReportInfo, frmReportAccountInfo, frmSummary07 and frmSummaryOld.
void Register();

}
