/*
 * Works widgets through Qt's accessibility interfaces instead of mouse or key events: an action is
 * requested by name, or a menu item is found by its path of names and pressed. Effects that arrive
 * through the event loop need it run afterwards, with an optional condition to wait for.
 */
#include "AssistiveTool.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>

namespace assist {

// A failed assertion returns from this function only, so the calling test carries on.
void ask(QObject* control, const QString& action)
{
    ASSERT_TRUE(control);
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(control);
    ASSERT_TRUE(i && i->actionInterface()) << control->objectName().toStdString() << " takes no action";
    i->actionInterface()->doAction(action);
}

// Given a condition, stops once it holds or after about 2000 ms, and a timeout records no failure;
// without one, runs events for about 150 ms.
void settle(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (done ? !done() && t.elapsed() < 2000 : t.elapsed() < 150)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A missing name records a failure and yields null; an empty path yields the menu bar itself.
QAccessibleInterface* menuItem(QWidget* window, const QStringList& path)
{
    auto* bar = window ? window->findChild<QMenuBar*>() : nullptr;
    EXPECT_TRUE(bar) << "no menu bar";
    QAccessibleInterface* at = bar ? QAccessible::queryAccessibleInterface(bar) : nullptr;
    for (qsizetype step = 0; at && step < path.size(); ++step) {
        // An item that opens a menu holds the menu as its one child.
        if (step > 0 && at->childCount() == 1 && at->child(0)->role() == QAccessible::PopupMenu)
            at = at->child(0);
        QAccessibleInterface* found = nullptr;
        for (int i = 0; i < at->childCount() && !found; ++i)
            if (QAccessibleInterface* c = at->child(i); c && c->text(QAccessible::Name) == path[step])
                found = c;
        EXPECT_TRUE(found) << "no menu item " << path.mid(0, step + 1).join(" > ").toStdString();
        at = found;
    }
    return at;
}

void pressMenu(QWidget* window, const QStringList& path)
{
    QAccessibleInterface* item = menuItem(window, path);
    ASSERT_TRUE(item && item->actionInterface());
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

}
