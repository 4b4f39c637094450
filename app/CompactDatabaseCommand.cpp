#include "CompactDatabaseCommand.h"

#include "AppError.h"
#include "MessageService.h"
#include "ProgramPaths.h"
#include "WaitCursor.h"
#include "clsComment.h"
#include "frmMessage.h"
#include "modGlobal.h"
#include "modMisc.h"

#include <QDir>
#include <memory>

namespace CompactDatabaseCommand {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The start-up steps again, until the program has its books or the treasurer gives up on them.
// `compacted`: the compaction went through (a failed one has said why already, in its own box).
bool reopen(bool compacted)
{
    const QString where = QDir::toNativeSeparators(tw::ProgramPaths::dataFile());
    for (;;) {
        const modGlobal::Reopened r = modGlobal::MainAgain();
        if (r.opened) {
            // The entry windows find the shared note editor as after start-up.
            modGlobal::gComment = std::make_shared<clsComment>();
            if (r.inUse && compacted)
                tw::ui::messages().show(nullptr, tw::ui::Icon::Exclamation, tw::ui::Buttons::Ok,
                                        QStringLiteral("Tarnwick - Data File In Use"),
                                        QStringLiteral("The data file was compacted and is now in use by another "
                                                       "program:")
                                            + kCrLf + where + kCrLf + kCrLf
                                            + QStringLiteral("Tarnwick goes on with the books. Close the other "
                                                             "program before you save anything."));
            return true;
        }
        const QString why = r.inUse             ? QStringLiteral("It is in use by another program.")
                            : r.refusal.isEmpty() ? QStringLiteral("It could not be opened.")
                                                  : r.refusal;
        // A question is answered with the usual pointer; the hourglass is back for the next try.
        tw::ui::setBusyCursor(false);
        const tw::ui::Answer a = tw::ui::messages().show(
            nullptr, tw::ui::Icon::Critical, tw::ui::Buttons::RetryCancel, QStringLiteral("Tarnwick - Data File Not Opened"),
            QStringLiteral("Tarnwick could not open its data file again after compacting it:") + kCrLf + where + kCrLf
                + kCrLf + why + kCrLf + kCrLf
                + QStringLiteral("Close any other program that uses the data file, then choose Retry. Cancel closes "
                                 "Tarnwick."));
        tw::ui::setBusyCursor(true);
        if (a != tw::ui::Answer::Retry)
            return false;
    }
}

}

bool Run(const std::function<void()>& reactivateMainWindow)
{
    // The chosen committee (CurrentCommittee) is not released below: it is the same one afterwards.
    std::unique_ptr<frmMessage> wait;
    bool busy = false;
    bool booksOpen = true;
    try {
        wait = std::make_unique<frmMessage>();
        wait->setMessage(QStringLiteral("Compact Database"),
                         QStringLiteral("Compacting Database...\r\n\r\nThis may take some time, depending on the size "
                                        "of the database."));
        wait->showAndPaint();
        tw::ui::setBusyCursor(true);
        busy = true;

        const QString path = tw::ProgramPaths::dataFile();
        // Asked before anything is let go: while another program holds the books, the program
        // keeps them as they are (its box says why).
        if (modMisc::CanCompactDB(path)) {
            // Every holder of the file lets go: compaction needs it to itself.
            modGlobal::ReleaseGlobals();
            booksOpen = false;
            const bool compacted = modMisc::CompactDB(path, path, false);   // reports its own failure
            booksOpen = reopen(compacted);
        }
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error attempting to compact the database."),
                             QStringLiteral("frmCommittee.mnuFileCompact_Click"));
        if (!booksOpen)
            booksOpen = reopen(false);
    }
    if (busy)
        tw::ui::setBusyCursor(false);
    if (wait) {
        // The wait window only goes away: its own close event does nothing that can fail.
        wait->close();
        wait.reset();
    }
    if (!booksOpen)
        return false;
    try {
        if (reactivateMainWindow)
            reactivateMainWindow();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error attempting to compact the database."),
                             QStringLiteral("frmCommittee.mnuFileCompact_Click"));
    }
    return true;
}

}
