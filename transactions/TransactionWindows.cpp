/*
 * Adds the browser's three windows to the registry, each under its class name, the key it is found
 * by.
 */
#include "TransactionWindows.h"

#include "ShellWindows.h"
#include "frmItemInfo.h"
#include "frmItemList.h"
#include "frmTransList.h"

namespace TransactionWindows {

void Register()
{
    ShellWindows::Add<frmTransList>(QStringLiteral("frmTransList"));
    ShellWindows::Add<frmItemList>(QStringLiteral("frmItemList"));
    ShellWindows::Add<frmItemInfo>(QStringLiteral("frmItemInfo"));
}

}
