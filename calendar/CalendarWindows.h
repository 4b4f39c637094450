#pragma once
// The calendar's windows in the window registry.
namespace CalendarWindows {

// frmElectionList and frmElectionInfo.
void Register();

}
