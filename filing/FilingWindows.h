#pragma once
// The filing subsystem's windows in the window registry.
namespace FilingWindows {

// frmAuditList, frmReportExport and frmSubmit.
void Register();

}
