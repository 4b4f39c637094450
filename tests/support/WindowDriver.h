#pragma once
// Driving windows as a person does, for every window test: the keyboard (typing, pasting, arrow
// keys, Enter, Esc, access keys Alt+letter), the mouse (clicks on buttons, on a row's rectangle and
// on the empty part of a list, on column headers), choices in combo boxes, reading lists, signal
// spies, and steps that drive a nested dialog and fail the test when it never appeared.
//
// Every event goes through Qt's event delivery (event filters, shortcuts, the window's key rules),
// so a hidden or disabled control does nothing, as on screen.
#include "DialogRunner.h"
#include "ValuePrinter.h"
#include "WindowRegistry.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class QAbstractButton;
class QAction;
class QTabWidget;
class QComboBox;
class QDialog;
class QLineEdit;
class QObject;
class QTreeView;
class QWidget;

namespace drive {

// The control of that objectName below parent; a missing one fails the test (and gives nullptr).
QObject* findControl(const QObject* parent, const QString& name, const char* typeName,
                     const std::function<bool(QObject*)>& isType);
template <class T>
T* child(const QObject* parent, const QString& name)
{
    return static_cast<T*>(findControl(parent, name, T::staticMetaObject.className(),
                                       [](QObject* o) { return qobject_cast<T*>(o) != nullptr; }));
}

// ---- windows ----
// Shows a top-level window and makes it the active one, so focus changes and shortcuts happen as on screen.
void showActive(QWidget* window);

// The keyboard focus in box while Qt holds no window active, as a desktop may leave it when it
// hands the focus back to a window (after a message box, on a click) before it tells Qt that the
// window is active: a button then closes the window without taking the focus from the box. The
// offscreen platform activates at once, so the state is made with Qt's rule that an activation
// change moves no focus while a popup is up (a popup that takes no focus, the activation taken
// away under it, the popup closed). Fails the test when the box does not keep the focus.
void focusBeforeActivation(QWidget* box);

// ---- keyboard ----
// A key press and release sent to w.
void key(QWidget* w, int qtKey, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier);
// The key goes where the keyboard sends it: the control with the focus, else the window.
void pressKey(QWidget* window, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier);
void pressEnter(QWidget* window);
void pressEscape(QWidget* window);
// Alt+letter on the window (made active first): the control or label whose caption has "&letter"
// acts as Qt's shortcuts make it act; no such control fails the test.
void accessKey(QWidget* window, QChar letter);
// Gives the box the focus (as Tab would) and types text into it, one key at a time.
void type(QWidget* box, const QString& text);
// Replaces what the box holds by typing, as select-all and typing would.
void retype(QLineEdit* box, const QString& text);
void backspaces(QWidget* box, int count);
// Ctrl+V with text on the clipboard.
void paste(QWidget* box, const QString& text);
// Moves the focus on to another control, as Tab or a click would: the box is left.
void leaveTo(QWidget* next);
// Leaves the box for the next control that Tab reaches.
void leave(QWidget* box);

// ---- mouse ----
// A left click at the middle of the button (it takes the focus first, so the box is left). A hidden
// or disabled button fails the test.
void click(QAbstractButton* button);
// A click on a column header of a list.
void clickHeader(QTreeView* list, int column);
// A click on the row's rectangle (its first shown cell); the row must be in the list.
void clickRow(QTreeView* list, int row);
void doubleClickRow(QTreeView* list, int row);
// A click on the empty part of the list below its rows (the list must have such a part).
void clickEmpty(QTreeView* list);
// Up or Down pressed and released in the list.
void arrowKey(QTreeView* list, int qtKey);
// A click on a tab's caption: the tab comes to the front.
void clickTab(QTabWidget* tabs, int index);
// A menu command chosen (it must be shown and enabled).
void choose(QAction* command);

// ---- combo boxes ----
// Chooses the entry with that text as the user does: the selection moves, then `activated`.
void choose(QComboBox* combo, const QString& text);
QStringList items(const QComboBox* combo);

// ---- lists ----
QStringList cells(const QTreeView* list, int column);
QStringList headers(const QTreeView* list);
// The row whose cell in `column` holds text; -1 when none.
int rowOf(const QTreeView* list, int column, const QString& text);
int rowCount(const QTreeView* list);
QString cell(const QTreeView* list, int row, int column);

// ---- signals ----
// Every emission of the object's signal of that name, with its arguments.
class SignalSpy {
public:
    SignalSpy(QObject& object, const QString& signal);
    int count() const { return int(calls_->size()); }
    const QVariantList& last() const { return calls_->back(); }
    const std::vector<QVariantList>& calls() const { return *calls_; }

private:
    std::shared_ptr<std::vector<QVariantList>> calls_;
    std::unique_ptr<QObject> listening_;   // the spy stops hearing when it goes
};

// ---- nested dialogs ----
// Runs action; the modal dialog of that objectName must open during it, and handler drives it
// while it is open. A dialog that never appeared fails the test.
void nested(tw::ui::ScriptedDialogRunner& dialogs, const QString& objectName,
            std::function<void(QDialog&)> handler, const std::function<void()>& action);

// "\r\n" and "\r" as the boxes write them, read as "\n".
QString lines(QString text);

}
