/*
 * Gives registered windows one way to be shown modal, and enters the shell's own windows in the
 * registry with it.
 */
#include "ShellWindows.h"

#include "AppError.h"
#include "DataWindow.h"
#include "DialogRunner.h"
#include "frmAbout.h"
#include "frmComment.h"
#include "frmMessage.h"
#include "frmMiscEntry.h"

namespace ShellWindows {

int ShowModal(QObject& window)
{
    // DataWindow is tested first, so such a window goes through its own ShowModal even if it would
    // also pass the QDialog cast below.
    if (auto* w = qobject_cast<DataWindow*>(&window))
        return w->ShowModal();
    if (auto* d = qobject_cast<QDialog*>(&window))
        return tw::ui::runModal(*d);
    tw::raiseError(tw::err::TypeMismatch, QStringLiteral("WindowRegistry"),
                   QStringLiteral("%1 is no dialog and cannot be shown modal.").arg(window.objectName()));
}

void Register()
{
    Add<frmMiscEntry>(QStringLiteral("frmMiscEntry"));
    Add<frmComment>(QStringLiteral("frmComment"));
    Add<frmAbout>(QStringLiteral("frmAbout"));
    Add<frmMessage>(QStringLiteral("frmMessage"));
}

}
