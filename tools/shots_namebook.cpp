#include "ScreenshotWindows.h"

namespace tw::tools {

void addNameBookScenes(Scenes& s)
{
    // A new name; the "Org &Info" tab (5) is offered for committees only, so that shot shows one.
    s[QStringLiteral("frmNameAddress")].properties = [](const QString& tab) -> WindowProperties {
        return {{"Mode", 1},
                {"ShowAdd", false},
                {"NameType", tab.trimmed() == u"5" ? QStringLiteral("PAC") : QStringLiteral("IND")},
                {"OrgType", "JNT"}};
    };
    s[QStringLiteral("frmNameList")].properties = [](const QString&) -> WindowProperties {
        return {{"Mode", 1}, {"LoadFromMain", false}};
    };
}

}
