/*
 * Has each subsystem add its own windows to the shared registry, then adds the main window itself.
 */
#include "ProgramWindows.h"

#include "CalendarWindows.h"
#include "CommitteeWindows.h"
#include "ExpenditureWindows.h"
#include "FilingWindows.h"
#include "NameBookWindows.h"
#include "ReceiptsWindows.h"
#include "ReportsWindows.h"
#include "ShellWindows.h"
#include "TransactionWindows.h"
#include "WindowRegistry.h"
#include "frmCommittee.h"

namespace ProgramWindows {

void Register()
{
    ShellWindows::Register();
    NameBookWindows::Register();
    CommitteeWindows::Register();
    CalendarWindows::Register();
    ReportsWindows::Register();
    TransactionWindows::Register();
    ReceiptsWindows::Register();
    ExpenditureWindows::Register();
    FilingWindows::Register();
    // Nothing is built here: each call of the lambda makes another frmCommittee for the given
    // owner, apart from the one TarnwickApp keeps.
    tw::windows().add(QStringLiteral("frmCommittee"), {[](QWidget* owner) -> QObject* { return new frmCommittee(owner); }, {}});
}

}
