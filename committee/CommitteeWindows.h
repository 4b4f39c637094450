#pragma once
// The committee setup windows in the window registry.
namespace CommitteeWindows {

// frmCommitteeInfo and its dialogs: frmTavID, frmOfficer, frmAccount, frmCandidate, frmConnectedOrg.
void Register();

}
