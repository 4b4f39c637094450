#pragma once
// Tells the shell when the program is being ended from outside (SessionEnd): the session manager's
// request to save before the desktop logs out, and SIGTERM, with which the system (or a task
// manager) ends the process. SIGTERM then closes every window, as the end of the run does, and
// ends the event loop; the windows' closing steps run, but none that would ask anything.
class QGuiApplication;

namespace SessionEndWatch {

// Once, after the application object exists.
void Install(QGuiApplication& app);

}
