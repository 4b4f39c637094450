/*
 * Installs the services and hooks before modGlobal::Main runs; its false answer ends the program
 * with code 0.
 */
#include "TarnwickApp.h"
#include "modGlobal.h"

int main(int argc, char** argv)
{
    TarnwickApp app(argc, argv);
    TarnwickApp::installServices();
    TarnwickApp::installStartupHooks();
    if (!modGlobal::Main())
        return 0;
    const int rc = app.exec();
    TarnwickApp::releaseMainWindow();
    modGlobal::ReleaseGlobals();
    return rc;
}
