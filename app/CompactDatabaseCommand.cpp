#include "CompactDatabaseCommand.h"

#include "ProgramPaths.h"
#include "WaitCursor.h"
#include "clsComment.h"
#include "frmMessage.h"
#include "modGlobal.h"
#include "modMisc.h"

#include <memory>

namespace CompactDatabaseCommand {

void Run(const std::function<void()>& reactivateMainWindow)
{
    // The chosen committee (CurrentCommittee) is not released below: it is the same one afterwards.
    std::unique_ptr<frmMessage> wait;
    bool busy = false;
    try {
        wait = std::make_unique<frmMessage>();
        wait->setMessage(QStringLiteral("Compact Database"),
                         QStringLiteral("Compacting Database...\r\n\r\nThis may take some time, depending on the size "
                                        "of the database."));
        wait->showAndPaint();
        tw::ui::setBusyCursor(true);
        busy = true;

        // Every holder of the file lets go: compaction needs it to itself.
        modGlobal::gReportTables.reset();
        modGlobal::ReleaseGlobals();

        const QString path = tw::ProgramPaths::dataFile();
        modMisc::CompactDB(path, path, false);   // reports its own failure; start-up runs in any case

        modGlobal::Main();
        // The entry windows find the shared note editor as after start-up.
        modGlobal::gComment = std::make_shared<clsComment>();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error attempting to compact the database."),
                             QStringLiteral("frmCommittee.mnuFileCompact_Click"));
    }
    if (busy)
        tw::ui::setBusyCursor(false);
    try {
        if (wait)
            wait->close();
        wait.reset();
    } catch (...) {
    }
    try {
        if (reactivateMainWindow)
            reactivateMainWindow();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error attempting to compact the database."),
                             QStringLiteral("frmCommittee.mnuFileCompact_Click"));
    }
}

}
