/*
 * Enters the three filing windows in the shell's window registry, each under its class name as the
 * key text.
 */
#include "FilingWindows.h"

#include "ShellWindows.h"
#include "frmAuditList.h"
#include "frmReportExport.h"
#include "frmSubmit.h"

namespace FilingWindows {

void Register()
{
    ShellWindows::Add<frmAuditList>(QStringLiteral("frmAuditList"));
    ShellWindows::Add<frmReportExport>(QStringLiteral("frmReportExport"));
    ShellWindows::Add<frmSubmit>(QStringLiteral("frmSubmit"));
}

}
