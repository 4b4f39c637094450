/*
 * Gives three small windows their contents without writing to the database: two get opening
 * properties, and the message window gets its text after loading. Each assignment sets one member
 * of a scene and leaves the others alone.
 */
#include "ScreenshotWindows.h"

#include "frmMessage.h"

namespace tw::tools {

void addShellScenes(Scenes& s)
{
    // As the main window asks for the date on which committee changes take effect.
    s[QStringLiteral("frmMiscEntry")].properties = [](const QString&) -> WindowProperties {
        return {{"windowTitle", "Effective Change Date"},
                {"Description", "Provide the date that the changes you are about to make to the committee's "
                                "information become effective."},
                {"EntryLabel", "Date Effective"},
                {"EntryType", 7},
                {"EntryValue", "06/15/2026"},
                {"Mode", 1}};
    };
    s[QStringLiteral("frmComment")].properties = [](const QString&) -> WindowProperties {
        return {{"Comment", "PAID BY CHECK 1042.\nRECEIPT KEPT WITH THE BANK STATEMENT."}, {"Mode", 2}};
    };
    // The text is set through a method, so it has to wait until the window exists.
    s[QStringLiteral("frmMessage")].loaded = [](QWidget& w, const QString&) {
        if (auto* m = qobject_cast<frmMessage*>(&w))
            m->setMessage(QStringLiteral("Tarnwick"), QStringLiteral("\r\n\r\nLoading..."));
    };
}

}
