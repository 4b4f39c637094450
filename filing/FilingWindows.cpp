#include "FilingWindows.h"

#include "ShellWindows.h"
#include "frmAuditList.h"

namespace FilingWindows {

void Register()
{
    ShellWindows::Add<frmAuditList>(QStringLiteral("frmAuditList"));
}

}
