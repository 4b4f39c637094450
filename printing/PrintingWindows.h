#pragma once
// The printing subsystem's windows in the window registry, and its facade as the program's printing service.
namespace PrintingWindows {

// "frmViewer" and "frmFormList".
void Register();
// ReportFacade::Create() makes a clsReport_IFace.
void InstallFacade();

}
