/*
 * Enters the election list and election info windows in the shell's registry, each under its class
 * name.
 */
#include "CalendarWindows.h"

#include "ShellWindows.h"
#include "frmElectionInfo.h"
#include "frmElectionList.h"

namespace CalendarWindows {

void Register()
{
    ShellWindows::Add<frmElectionList>(QStringLiteral("frmElectionList"));
    ShellWindows::Add<frmElectionInfo>(QStringLiteral("frmElectionInfo"));
}

}
