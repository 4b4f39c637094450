#pragma once
// Whether the program is being ended from outside: the desktop session is logging out, or the
// system is ending the process. A window that would do work of its own as it closes (a save that
// asks nothing of the user) leaves it undone then: the close must be quick and show nothing.
//
// The program sets it (app/: the session manager's commit-data request, SIGTERM); it is never
// cleared, since what follows is the end of the run.
namespace SessionEnd {

enum class Cause { None, DesktopLogout, SystemEnd };

void Set(Cause cause);
Cause Current();
bool IsEnding();

}
