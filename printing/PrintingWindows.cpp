/*
 * Adds the two printing windows to ShellWindows by name and gives ReportFacade a factory that
 * creates a new clsReport_IFace on every call.
 */
#include "PrintingWindows.h"

#include "ShellWindows.h"
#include "clsReport_IFace.h"
#include "frmFormList.h"
#include "frmViewer.h"

namespace PrintingWindows {

void Register()
{
    ShellWindows::Add<frmViewer>(QStringLiteral("frmViewer"));
    ShellWindows::Add<frmFormList>(QStringLiteral("frmFormList"));
}

void InstallFacade()
{
    ReportFacade::SetFactory([] { return std::make_unique<clsReport_IFace>(); });
}

}
