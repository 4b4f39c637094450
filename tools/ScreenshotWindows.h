#pragma once
#include "WindowRegistry.h"

#include <QString>
#include <functional>
#include <map>

class QWidget;

namespace tw::tools {

// What a window is shown with in a screenshot: the properties it is opened with (after the books
// it shows have been written), what its opener hands it before it loads (objects that are no
// properties), and what is done to it once it has loaded. Windows of the registry
// without a scene open with their defaults. `tab` is the optional fourth argument (a tab index for
// tabbed windows).
struct Scene {
    std::function<WindowProperties(const QString& tab)> properties;
    std::function<void(QWidget& window, const QString& tab)> loaded;
    // Most scenes need no step once the window is made.
    std::function<void(QWidget& window, const QString& tab)> created = {};
};
using Scenes = std::map<QString, Scene>;
const Scenes& scenes();

// Each subsystem's scenes, one file each (shots_*.cpp).
void addShellScenes(Scenes& s);
void addNameBookScenes(Scenes& s);
void addCommitteeScenes(Scenes& s);
void addReportScenes(Scenes& s);
void addTransactionScenes(Scenes& s);
void addCalendarScenes(Scenes& s);
void addReceiptScenes(Scenes& s);
void addExpenditureScenes(Scenes& s);
void addPrintingScenes(Scenes& s);
void addFilingScenes(Scenes& s);

// A party committee (organised 01/01/2020, two accounts) with a few transactions of every kind,
// chosen as the current committee; its key.
long sampleBooks();

int screenshotMain(int argc, char** argv);

}
