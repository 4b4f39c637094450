#include "TransactionWindows.h"

#include "ShellWindows.h"
#include "frmTransList.h"

namespace TransactionWindows {

void Register()
{
    ShellWindows::Add<frmTransList>(QStringLiteral("frmTransList"));
}

}
