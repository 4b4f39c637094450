#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class QWidget;

namespace tw::tools {

// A window the tool can render: made after the program folder and connections are set up.
// `tab` is the optional fourth argument (a tab index for tabbed windows).
using WindowFactory = std::function<QWidget*(const QString& tab)>;
std::map<QString, WindowFactory>& screenshotWindows();

// Each subsystem's windows, one file each (shots_*.cpp).
void registerShellWindows(std::map<QString, WindowFactory>& w);
void registerNameBookWindows(std::map<QString, WindowFactory>& w);
void registerCommitteeWindows(std::map<QString, WindowFactory>& w);

int screenshotMain(int argc, char** argv);

}
