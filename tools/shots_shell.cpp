#include "ScreenshotWindows.h"

#include "frmAbout.h"
#include "frmComment.h"
#include "frmMiscEntry.h"

namespace tw::tools {

void registerShellWindows(std::map<QString, WindowFactory>& w)
{
    w[QStringLiteral("frmMiscEntry")] = [](const QString&) -> QWidget* {
        // As the main window asks for the date on which committee changes take effect.
        auto* f = new frmMiscEntry;
        f->setWindowTitle(QStringLiteral("Effective Change Date"));
        f->setDescription(QStringLiteral("Provide the date that the changes you are about to make to the committee's "
                                         "information become effective."));
        f->setEntryLabel(QStringLiteral("Date Effective"));
        f->setEntryType(7);
        f->setEntryValue(QStringLiteral("06/15/2026"));
        f->setMode(1);
        return f;
    };
    w[QStringLiteral("frmComment")] = [](const QString&) -> QWidget* {
        auto* f = new frmComment;
        f->setComment(QStringLiteral("PAID BY CHECK 1042.\nRECEIPT KEPT WITH THE BANK STATEMENT."));
        f->setMode(2);
        return f;
    };
    w[QStringLiteral("frmAbout")] = [](const QString&) -> QWidget* { return new frmAbout; };
}

}
