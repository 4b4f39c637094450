#include "ReportsWindows.h"

#include "ShellWindows.h"
#include "frmReportList.h"

namespace ReportsWindows {

void Register()
{
    ShellWindows::Add<frmReportList>(QStringLiteral("frmReportList"));
}

}
