/*
 * Sets up the running program and takes it down again. The start-up hooks run the data file
 * upgrade and show the main window, which lives in one slot shared by the hook, mainWindow and
 * releaseMainWindow; endRun empties that slot before it closes the book.
 */
#include "TarnwickApp.h"

#include "BookCheck.h"
#include "DialogRunner.h"
#include "FileDialogService.h"
#include "HelpService.h"
#include "MessageService.h"
#include "PrinterChooser.h"
#include "ProgramPaths.h"
#include "QtMessageService.h"
#include "QtProgressService.h"
#include "clsDB_Updates.h"
#include "frmCommittee.h"
#include "modGlobal.h"

#include <memory>

namespace {
// Handed out by reference so that callers can fill or empty it. Widgets must be gone before the
// application object, so it cannot wait for static destruction.
std::unique_ptr<frmCommittee>& mainSlot()
{
    static std::unique_ptr<frmCommittee> w;
    return w;
}
}

TarnwickApp::TarnwickApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Tarnwick"));
    setQuitOnLastWindowClosed(true);
}

bool TarnwickApp::notify(QObject* receiver, QEvent* e)
{
    try {
        return QApplication::notify(receiver, e);
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Unexpected error."), QString());
        return false;
    }
}

void TarnwickApp::installServices()
{
    tw::ui::setMessageService(std::make_unique<tw::ui::QtMessageService>());
    tw::ui::setDialogRunner(std::make_unique<tw::ui::QtDialogRunner>());
    tw::ui::setHelpService(std::make_unique<tw::ui::QtHelpService>());
    tw::ui::setPrinterChooser(std::make_unique<tw::ui::QtPrinterChooser>());
    tw::ui::setFileDialogService(std::make_unique<tw::ui::QtFileDialogService>());
    tw::ui::setProgressService(std::make_unique<tw::ui::QtProgressService>());
}

void TarnwickApp::installStartupHooks()
{
    modGlobal::StartupHooks h;
    h.runUpgrade = [] {
        clsDB_Updates upd;
        // Both paths must be set before the call: UpdateDB returns false at once when either is
        // empty.
        upd.setCatalogName_Data(tw::ProgramPaths::dataFile());
        upd.setCatalogName_Orig(tw::ProgramPaths::templateFile());
        return upd.UpdateDB();
    };
    h.showMainWindow = [] {
        auto& w = mainSlot();
        // A later call finds the window in its slot and shows it again without a second Load.
        if (!w) {
            w = std::make_unique<frmCommittee>();
            w->Load();
        }
        // Showing it activates it, which re-reads the current committee.
        w->show();
        w->raise();
    };
    modGlobal::SetStartupHooks(std::move(h));
}

frmCommittee* TarnwickApp::mainWindow() { return mainSlot().get(); }

void TarnwickApp::releaseMainWindow() { mainSlot().reset(); }

void TarnwickApp::endRun(bool booksOpened)
{
    // The window goes before the shared objects, and the book is closed last, once both have let
    // go.
    releaseMainWindow();
    modGlobal::ReleaseGlobals();
    if (booksOpened)
        tw::db::CloseBook(tw::ProgramPaths::dataFile());
}
