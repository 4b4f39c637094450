#pragma once
// The report subsystem's windows in the window registry.
namespace ReportsWindows {

// frmReportList and frmReportInfo.
void Register();

}
