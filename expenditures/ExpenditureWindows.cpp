/*
 * Ties two window names to their classes, so they open by name.
 */
#include "ExpenditureWindows.h"

#include "ShellWindows.h"
#include "frmDebt.h"
#include "frmExpenditure.h"

namespace ExpenditureWindows {

void Register()
{
    ShellWindows::Add<frmDebt>(QStringLiteral("frmDebt"));
    ShellWindows::Add<frmExpenditure>(QStringLiteral("frmExpenditure"));
}

}
