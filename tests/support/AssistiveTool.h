#pragma once
// Driving windows as a screen reader does, through Qt's accessible interfaces as the accessibility
// bus hands them on: an action asked of a control (press, toggle, take the focus), a menu item
// reached from the window's menu bar and pressed.
#include <QAccessible>
#include <QString>
#include <QStringList>
#include <functional>

class QObject;
class QWidget;

namespace assist {

// The action asked of the control's accessible interface; one that has no actions fails the test.
void ask(QObject* control, const QString& action = QAccessibleActionInterface::pressAction());
// A press clicks its button a moment after it is asked: events are run until `done` holds (two
// seconds at most), or, with no `done`, until the presses asked so far have had their time.
void settle(const std::function<bool()>& done = {});
// The item of the window's menu bar at that path ({"File", "Exit"}), or nullptr (the test failed).
QAccessibleInterface* menuItem(QWidget* window, const QStringList& path);
// That item pressed.
void pressMenu(QWidget* window, const QStringList& path);

}
