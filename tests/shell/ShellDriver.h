#pragma once
// Driving the shell's windows as a person does: showing a window, typing into a box, pasting,
// moving the focus on, pressing keys and clicking list headers.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QWidget>
#include "ValuePrinter.h"

#include <gtest/gtest.h>
#include <ostream>


namespace drive {

template <class T>
T* child(const QObject* parent, const QString& name)
{
    T* w = parent ? parent->findChild<T*>(name) : nullptr;
    EXPECT_TRUE(w) << "no control " << name.toStdString();
    return w;
}

// Shows a top-level window and makes it the active one, so focus changes happen as on screen.
inline void showActive(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    w->activateWindow();
    QCoreApplication::processEvents();
}

inline int qtKeyOf(QChar c)
{
    const QChar u = c.toUpper();
    if (u.unicode() >= 32 && u.unicode() < 127)
        return u.unicode();
    return Qt::Key_unknown;
}

inline void key(QWidget* w, int qtKey, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(w, &release);
}

// The key goes where the keyboard would send it: the widget with the focus, else the window.
inline void pressKey(QWidget* window, int qtKey)
{
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    const QString text = qtKey == Qt::Key_Return ? QStringLiteral("\r")
                         : qtKey == Qt::Key_Escape ? QStringLiteral("\x1b")
                                                   : QString();
    key(to, qtKey, text);
}

// Gives the box the focus (as Tab would) and types text into it, one key at a time.
inline void type(QWidget* box, const QString& text)
{
    ASSERT_TRUE(box);
    if (!box->hasFocus())
        box->setFocus(Qt::TabFocusReason);
    for (QChar c : text)
        key(box, c == u'\n' ? int(Qt::Key_Return) : qtKeyOf(c), c == u'\n' ? QStringLiteral("\r") : QString(c));
}

// Ctrl+V with text on the clipboard.
inline void paste(QWidget* box, const QString& text)
{
    QApplication::clipboard()->setText(text);
    if (!box->hasFocus())
        box->setFocus(Qt::TabFocusReason);
    key(box, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
}

// Moves the focus on to another control, as Tab or a click would: the box is left.
inline void leaveTo(QWidget* next)
{
    next->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

// A click as the mouse gives it: the button takes the focus first (so the box is left), then clicks.
inline void click(QAbstractButton* b)
{
    ASSERT_TRUE(b);
    ASSERT_FALSE(b->isHidden()) << b->objectName().toStdString() << " is hidden";
    ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString() << " is disabled";
    b->setFocus(Qt::MouseFocusReason);
    b->click();
}

// A click on a column header of a list.
inline void clickHeader(QTreeWidget* list, int column)
{
    QHeaderView* h = list->header();
    const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
    const QPointF global = h->viewport()->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(h->viewport(), &release);
}

inline QStringList column(const QTreeWidget* list, int col)
{
    QStringList out;
    for (int i = 0; list && i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(col);
    return out;
}

}
