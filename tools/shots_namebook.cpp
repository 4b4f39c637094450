#include "ScreenshotWindows.h"

#include "frmNameAddress.h"
#include "frmNameList.h"

namespace tw::tools {

void registerNameBookWindows(std::map<QString, WindowFactory>& w)
{
    // A new name; the "Org &Info" tab (5) is offered for committees only, so that shot shows one.
    w[QStringLiteral("frmNameAddress")] = [](const QString& tab) -> QWidget* {
        auto* f = new frmNameAddress;
        f->setMode(1);
        f->setShowAdd(false);
        f->setNameType(tab.trimmed() == u"5" ? QStringLiteral("PAC") : QStringLiteral("IND"));
        f->setOrgType(QStringLiteral("JNT"));
        f->Load();
        return f;
    };
    w[QStringLiteral("frmNameList")] = [](const QString&) -> QWidget* {
        auto* f = new frmNameList;
        f->setMode(1);
        f->setLoadFromMain(false);
        f->Load();
        return f;
    };
}

}
