#pragma once
// Driving the committee windows as a person does: typing, clicking, leaving a box, choosing an
// entry in a combo box, and reading what the boxes shown said.
#include "FieldFilter.h"
#include "MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>
#include "ValuePrinter.h"

#include <gtest/gtest.h>
#include <ostream>


namespace twtest::kit {

template <class T>
T* child(const QObject* parent, const QString& name)
{
    T* w = parent ? parent->findChild<T*>(name) : nullptr;
    EXPECT_TRUE(w) << "no control " << name.toStdString();
    return w;
}

// Key presses and releases as the keyboard sends them, through the window's and the box's filters.
inline void key(QWidget* w, int qtKey, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(w, &release);
}

inline int qtKeyOf(QChar c)
{
    const QChar u = c.toUpper();
    if (u.isLetterOrNumber() && u.unicode() < 128)
        return u.unicode();
    return Qt::Key_unknown;
}

// Types text character by character into w (after giving it the focus).
inline void type(QWidget* w, const QString& text)
{
    ASSERT_TRUE(w);
    w->setFocus();
    for (QChar c : text)
        key(w, qtKeyOf(c), QString(c));
}

// Replaces what the box holds by typing, as select-all then typing would.
inline void retype(QLineEdit* w, const QString& text)
{
    ASSERT_TRUE(w);
    w->setFocus();
    w->selectAll();
    if (text.isEmpty()) {
        key(w, Qt::Key_Backspace);
        return;
    }
    type(w, text);
}

inline void backspaces(QWidget* w, int n)
{
    w->setFocus();
    for (int i = 0; i < n; ++i)
        key(w, Qt::Key_Backspace);
}

// Leaving the box runs its leave rule (dates normalised, texts trimmed).
inline void leave(QWidget* w)
{
    if (FieldFilter* f = FieldFilter::of(w))
        f->normalise();
}

inline void click(QAbstractButton* b)
{
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString() << " is disabled";
    b->click();
}

// Chooses the entry whose text is `text` as the user does: the selection moves, then `activated`.
inline void choose(QComboBox* c, const QString& text)
{
    ASSERT_TRUE(c);
    const int i = c->findText(text);
    ASSERT_GE(i, 0) << "no entry " << text.toStdString() << " in " << c->objectName().toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
}

inline QStringList items(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; c && i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

inline QStringList column(const QTreeWidget* lv, int col)
{
    QStringList out;
    for (int i = 0; lv && i < lv->topLevelItemCount(); ++i)
        out << lv->topLevelItem(i)->text(col);
    return out;
}

inline QStringList headers(const QTreeWidget* lv)
{
    QStringList out;
    for (int i = 0; lv && i < lv->columnCount(); ++i)
        out << lv->headerItem()->text(i);
    return out;
}

// A mouse button released over the list (the list decides its buttons then).
inline void releaseMouse(QTreeWidget* lv, QPoint at = QPoint(2, 2))
{
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), lv->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(lv->viewport(), &release);
}

// Clicks a row of a list as the mouse does: the row is selected, then the button is released.
inline void clickRow(QTreeWidget* lv, int row)
{
    ASSERT_TRUE(lv);
    ASSERT_LT(row, lv->topLevelItemCount());
    QTreeWidgetItem* it = lv->topLevelItem(row);
    lv->setCurrentItem(it);
    it->setSelected(true);
    releaseMouse(lv);
}

// Clicks the empty part of a list.
inline void clickEmpty(QTreeWidget* lv)
{
    lv->clearSelection();
    releaseMouse(lv);
}

inline void doubleClickRow(QTreeWidget* lv, int row)
{
    clickRow(lv, row);
    emit lv->itemDoubleClicked(lv->topLevelItem(row), 0);
}

// The row whose cell in `col` holds text, -1 when none.
inline int rowOf(const QTreeWidget* lv, int col, const QString& text)
{
    for (int i = 0; lv && i < lv->topLevelItemCount(); ++i)
        if (lv->topLevelItem(i)->text(col) == text)
            return i;
    return -1;
}

// "\r\n" and "\r" as the boxes write them, read as "\n".
inline QString lines(QString s)
{
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

}
