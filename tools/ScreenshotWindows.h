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

int screenshotMain(int argc, char** argv);

}
