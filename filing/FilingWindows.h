#pragma once
// The filing subsystem's windows in the window registry.
namespace FilingWindows {

// frmAuditList and frmReportExport.
void Register();

}
