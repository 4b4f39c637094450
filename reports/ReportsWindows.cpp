/*
 * Enters the report windows in ShellWindows, pairing each window class with a text key spelled
 * like the class; a further window needs its header and its own Add line here.
 */
#include "ReportsWindows.h"

#include "ShellWindows.h"
#include "frmReportAccountInfo.h"
#include "frmReportInfo.h"
#include "frmReportList.h"
#include "frmSummary07.h"
#include "frmSummaryOld.h"

namespace ReportsWindows {

void Register()
{
    ShellWindows::Add<frmReportList>(QStringLiteral("frmReportList"));
    ShellWindows::Add<frmReportInfo>(QStringLiteral("frmReportInfo"));
    ShellWindows::Add<frmReportAccountInfo>(QStringLiteral("frmReportAccountInfo"));
    ShellWindows::Add<frmSummary07>(QStringLiteral("frmSummary07"));
    ShellWindows::Add<frmSummaryOld>(QStringLiteral("frmSummaryOld"));
}

}
