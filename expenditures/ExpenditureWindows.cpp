#include "ExpenditureWindows.h"

#include "ShellWindows.h"
#include "frmDebt.h"

namespace ExpenditureWindows {

void Register()
{
    ShellWindows::Add<frmDebt>(QStringLiteral("frmDebt"));
}

}
