#include "ReportsWindows.h"

#include "ShellWindows.h"
#include "frmReportInfo.h"
#include "frmReportList.h"

namespace ReportsWindows {

void Register()
{
    ShellWindows::Add<frmReportList>(QStringLiteral("frmReportList"));
    ShellWindows::Add<frmReportInfo>(QStringLiteral("frmReportInfo"));
}

}
