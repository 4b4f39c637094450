#include "FilingWindows.h"

#include "ShellWindows.h"
#include "frmReportExport.h"

namespace FilingWindows {

void Register()
{
    ShellWindows::Add<frmReportExport>(QStringLiteral("frmReportExport"));
}

}
