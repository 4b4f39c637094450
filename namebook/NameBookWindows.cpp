/*
 * Enters the name list and the name window in the window registry under the same keys that
 * SetupNamePanel opens them by.
 */
#include "NameBookWindows.h"

#include "ShellWindows.h"
#include "frmNameAddress.h"
#include "frmNameList.h"

namespace NameBookWindows {

void Register()
{
    ShellWindows::Add<frmNameList>(QStringLiteral("frmNameList"));
    ShellWindows::Add<frmNameAddress>(QStringLiteral("frmNameAddress"));
}

}
