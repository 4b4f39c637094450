/*
 * Ties window names to the classes built for them; callers ask for a window by this text, so a
 * changed name must change for them too.
 */
#include "ReceiptsWindows.h"

#include "ShellWindows.h"
#include "frmExemptSale.h"
#include "frmGnS.h"
#include "frmLendingInstitution.h"
#include "frmReceipt.h"
#include "frmTransfer.h"

namespace ReceiptsWindows {

void Register()
{
    ShellWindows::Add<frmReceipt>(QStringLiteral("frmReceipt"));
    ShellWindows::Add<frmTransfer>(QStringLiteral("frmTransfer"));
    ShellWindows::Add<frmExemptSale>(QStringLiteral("frmExemptSale"));
    ShellWindows::Add<frmGnS>(QStringLiteral("frmGnS"));
    ShellWindows::Add<frmLendingInstitution>(QStringLiteral("frmLendingInstitution"));
}

}
