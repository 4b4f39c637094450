#include "FilingWindows.h"

#include "ShellWindows.h"
#include "frmAuditList.h"
#include "frmReportExport.h"

namespace FilingWindows {

void Register()
{
    ShellWindows::Add<frmAuditList>(QStringLiteral("frmAuditList"));
    ShellWindows::Add<frmReportExport>(QStringLiteral("frmReportExport"));
}

}
