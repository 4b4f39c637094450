#pragma once
// The filing subsystem's windows in the window registry.
namespace FilingWindows {

// frmReportExport.
void Register();

}
