/*
 * Hands the six committee setup window classes to ShellWindows, each under a key that spells its
 * class name; the classes are template arguments, so the header of each has to be included here.
 */
#include "CommitteeWindows.h"

#include "ShellWindows.h"
#include "frmAccount.h"
#include "frmCandidate.h"
#include "frmCommitteeInfo.h"
#include "frmConnectedOrg.h"
#include "frmOfficer.h"
#include "frmTavID.h"

namespace CommitteeWindows {

void Register()
{
    ShellWindows::Add<frmCommitteeInfo>(QStringLiteral("frmCommitteeInfo"));
    ShellWindows::Add<frmTavID>(QStringLiteral("frmTavID"));
    ShellWindows::Add<frmOfficer>(QStringLiteral("frmOfficer"));
    ShellWindows::Add<frmAccount>(QStringLiteral("frmAccount"));
    ShellWindows::Add<frmCandidate>(QStringLiteral("frmCandidate"));
    ShellWindows::Add<frmConnectedOrg>(QStringLiteral("frmConnectedOrg"));
}

}
