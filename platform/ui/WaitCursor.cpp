/*
 * Pushes and pops Qt's stack of override cursors, so busy spans can nest, and does nothing without
 * a QApplication.
 */
#include "WaitCursor.h"

#include <QApplication>
#include <QCursor>

namespace tw::ui {

void setBusyCursor(bool busy)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (busy)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

}
