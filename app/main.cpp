/*
 * Sets up the application object, database backend, windows and report engines before start-up
 * runs, then either enters the event loop or quits; both ways out pass through endRun.
 */
#include "ProgramWindows.h"
#include "ReportEngines.h"
#include "SessionEndWatch.h"
#include "TarnwickApp.h"
#include "frmCommittee.h"
#include "SqliteConnection.h"
#include "modGlobal.h"

int main(int argc, char** argv)
{
    TarnwickApp app(argc, argv);
    SessionEndWatch::Install(app);
    tw::db::RegisterSqliteBackend();
    TarnwickApp::installServices();
    ProgramWindows::Register();
    ReportEngines::Install();
    TarnwickApp::installStartupHooks();
    // Start-up that stopped early ends the program, unless the main window is open already.
    const bool started = modGlobal::Main();
    frmCommittee* w = TarnwickApp::mainWindow();
    if (!started && !(w && w->isVisible())) {
        TarnwickApp::endRun(false);
        return 0;
    }
    const int rc = app.exec();
    // Still false here when start-up stopped early but the main window was already visible.
    TarnwickApp::endRun(started);
    return rc;
}
