/*
 * Passes pauses, printer choice and help on to the tw::ui services, and keeps exceptions from the
 * last two away from the caller.
 */
#include "modWinConstants.h"

#include "HelpService.h"
#include "MessageService.h"
#include "PrinterChooser.h"
#include "ProgramPaths.h"
#include "modGlobal.h"

namespace modWinConstants {

void Pause(long milliseconds) { tw::ui::pauser().pause(milliseconds); }

bool ChoosePrinter(int maxPage, QWidget* owner, QString& deviceName, QString& driverName, QString& portName,
                   long& copies, bool portrait, bool& allPages, long& fromPage, long& toPage, QString& outputFile)
{
    try {
        auto choice = tw::ui::printers().choose(owner, maxPage, portrait);
        if (!choice)
            return false;
        deviceName = choice->device;
        driverName = choice->driver;
        portName = choice->port;
        outputFile = choice->outputFile;
        copies = choice->copies;
        allPages = choice->allPages;
        // For a print of all pages fromPage and toPage keep the caller's values, so allPages has
        // to be looked at first.
        if (!choice->allPages) {
            fromPage = choice->fromPage;
            toPage = choice->toPage;
        }
        return true;
    } catch (...) {
        // A failure returns false just as a cancelled dialog does; only the failure shows a box.
        modGlobal::ShowError(QStringLiteral("Unable to show printer."), QStringLiteral("modWinConstants.ChoosePrinter"));
        return false;
    }
}

void ShowHelp(QWidget* owner, bool byContext, long contextId)
{
    try {
        tw::ui::help().show(owner, tw::ProgramPaths::helpFile(), byContext, contextId);
    } catch (...) {
        // the help viewer reports its own failures
    }
}

}
