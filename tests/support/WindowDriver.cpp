/*
 * Plays a person's mouse and keyboard in the window tests by sending Qt events straight to the
 * widgets. Single clicks end in clickAt, which settles the focus before the press, and key strokes
 * end in key, after the typing helpers have given the box the focus. Preconditions are googletest
 * assertions: a failed one ends only the helper, and the calling test runs on. The helpers that
 * read combos and lists change nothing and give an empty result for a null widget.
 */
#include "WindowDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>

namespace drive {

namespace {

// The button that changes is the left one in each event, while buttonsAfter is the state once the
// event has happened: LeftButton for a press, NoButton for a release. The event is delivered at
// once, not queued.
void mouse(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttonsAfter)
{
    const QPointF local(at);
    const QPointF global = target->mapToGlobal(local);
    QMouseEvent e(type, local, global, Qt::LeftButton, buttonsAfter, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// A press from the window system moves the focus as the widget's focus policy says; an event sent
// by hand does not, so the driver does what Qt would.
void focusAsPressWould(QWidget* target)
{
    // Climbs from the target to the nearest enabled widget that takes focus by click, letting a
    // focus proxy stand in for its owner. The climb ends at the window, so a click in a dialog
    // never moves the focus into the dialog's parent.
    for (QWidget* w = target; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        QWidget* f = w->focusProxy() ? w->focusProxy() : w;
        if (f->isEnabled() && (f->focusPolicy() & Qt::ClickFocus)) {
            if (!f->hasFocus())
                f->setFocus(Qt::MouseFocusReason);
            return;
        }
    }
}

void clickAt(QWidget* target, const QPoint& at)
{
    focusAsPressWould(target);
    mouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
    // Runs what the click left in the queue, so the caller sees its effects on return.
    QCoreApplication::processEvents();
}

int qtKeyOf(QChar c)
{
    // Qt's key codes for printable ASCII equal the upper-case character: 'a' (97) becomes 'A'
    // (65), which is Qt::Key_A. Anything beyond that range has no code here, and the character
    // then travels only in the event's text.
    const QChar u = c.toUpper();
    if (u.unicode() >= 32 && u.unicode() < 127)
        return u.unicode();
    return Qt::Key_unknown;
}

// The middle of the row's first shown cell, scrolled into sight.
QPoint rowPoint(QTreeView* list, int row)
{
    QAbstractItemModel* m = list->model();
    int column = 0;
    while (column < m->columnCount() && list->isColumnHidden(column))
        ++column;
    const QModelIndex i = m->index(row, column);
    // Scroll first: visualRect is in viewport coordinates, so a rectangle taken before scrolling
    // would point at the wrong place.
    list->scrollTo(i);
    return list->visualRect(i).center();
}

}

QObject* findControl(const QObject* parent, const QString& name, const char* typeName,
                     const std::function<bool(QObject*)>& isType)
{
    if (!parent) {
        ADD_FAILURE() << "no window to find " << name.toStdString() << " in";
        return nullptr;
    }
    // Searches all descendants, not just direct children. Objects of different types may share a
    // name, so the first one that passes isType wins.
    for (QObject* o : parent->findChildren<QObject*>(name))
        if (isType(o))
            return o;
    ADD_FAILURE() << "no " << typeName << " named " << name.toStdString() << " in "
                  << parent->objectName().toStdString();
    // The failure is recorded without stopping the test, so the caller has to cope with null.
    return nullptr;
}

void showActive(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    QCoreApplication::processEvents();
}

// Leaves the box holding the focus while no window is active. The active window is cleared while a
// popup is open and the popup is closed after that; the two assertions at the end confirm that
// this state was really reached.
void focusBeforeActivation(QWidget* box)
{
    ASSERT_TRUE(box);
    // The window must be active before setFocus, since focus set in an inactive window waits for
    // its activation.
    QApplication::setActiveWindow(box->window());
    box->setFocus(Qt::MouseFocusReason);
    QMenu popup(box);
    popup.addAction(QStringLiteral("-"));
    popup.popup(box->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(nullptr);
    popup.close();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), box) << box->objectName().toStdString() << " lost the focus";
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
}

// An edit box inserts the text, while shortcuts and navigation go by the key code, so a typed
// character needs both. A key the widget ignores travels up to its parents, which is how Return in
// an edit box can reach the dialog. Queued work is not run here; callers that need it process
// events themselves.
void key(QWidget* w, int qtKey, const QString& text, Qt::KeyboardModifiers mods)
{
    ASSERT_TRUE(w);
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(w, &release);
}

void pressKey(QWidget* window, int qtKey, Qt::KeyboardModifiers mods)
{
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    // Only Return and Escape carry text. A letter sent this way would insert nothing in an edit
    // box; use type for that.
    const QString text = qtKey == Qt::Key_Return ? QStringLiteral("\r")
                         : qtKey == Qt::Key_Escape ? QStringLiteral("\x1b")
                                                   : QString();
    key(to, qtKey, text, mods);
}

void pressEnter(QWidget* window) { pressKey(window, Qt::Key_Return); }

void pressEscape(QWidget* window) { pressKey(window, Qt::Key_Escape); }

void accessKey(QWidget* window, QChar letter)
{
    ASSERT_TRUE(window);
    QWidget* top = window->window();
    // Shortcuts go to the window that has the keyboard: make it the one.
    top->activateWindow();
    QApplication::setActiveWindow(top);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), top) << top->objectName().toStdString() << " does not have the keyboard";
    // Qt gives Alt+letter to the control whose caption marks the letter, as its shortcut map does
    // for a key pressed on the keyboard (a key event sent by a program does not pass through it):
    // a button clicks, a label's buddy takes the focus (a button buddy clicks), a tab comes to
    // the front; a letter that several controls mark moves the focus to the first of them.
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(qtKeyOf(letter))));
    // Leaves out controls of other windows, such as a child dialog, which findChildren also
    // returns.
    auto reachable = [top](QWidget* w) { return w->window() == top && w->isVisible() && w->isEnabled(); };
    std::vector<std::function<void()>> actions;
    std::vector<QWidget*> targets;
    // mnemonic turns a caption such as "&Save" into Alt+S, which the letter 's' matches because
    // qtKeyOf raises it to upper case.
    for (QAbstractButton* b : top->findChildren<QAbstractButton*>())
        if (reachable(b) && QKeySequence::mnemonic(b->text()) == wanted) {
            // Matches are collected, not acted on, because what the key does depends on how many
            // controls share the letter. Each action has its target at the same position in the
            // other list.
            actions.push_back([b] { b->click(); });
            targets.push_back(b);
        }
    for (QLabel* l : top->findChildren<QLabel*>())
        if (reachable(l) && l->buddy() && QKeySequence::mnemonic(l->text()) == wanted) {
            QWidget* buddy = l->buddy();
            actions.push_back([buddy] {
                if (buddy->focusPolicy() != Qt::NoFocus)
                    buddy->setFocus(Qt::ShortcutFocusReason);
                if (auto* b = qobject_cast<QAbstractButton*>(buddy))
                    b->click();
            });
            targets.push_back(buddy);
        }
    for (QTabWidget* t : top->findChildren<QTabWidget*>())
        for (int i = 0; reachable(t) && i < t->count(); ++i)
            if (t->isTabVisible(i) && t->isTabEnabled(i) && QKeySequence::mnemonic(t->tabText(i)) == wanted) {
                actions.push_back([t, i] { t->setCurrentIndex(i); });
                targets.push_back(t);
            }
    ASSERT_FALSE(actions.empty()) << "no control of " << top->objectName().toStdString() << " has the access key Alt+"
                                  << QString(letter).toUpper().toStdString();
    // One match acts. With a button "&Save" and a label "&State", Alt+S only focuses the button,
    // as buttons are collected before labels and labels before tabs.
    if (actions.size() == 1)
        actions.front()();
    else
        targets.front()->setFocus(Qt::ShortcutFocusReason);
    QCoreApplication::processEvents();
}

void type(QWidget* box, const QString& text)
{
    ASSERT_TRUE(box);
    // A line edit selects its text when the focus arrives by Tab, so typing into an unfocused one
    // replaces the content, while a focused one keeps its cursor and is added to.
    if (!box->hasFocus())
        box->setFocus(Qt::TabFocusReason);
    // "a\n" is sent as Key_A with "a", then Key_Return with "\r".
    for (QChar c : text)
        key(box, c == u'\n' ? int(Qt::Key_Return) : qtKeyOf(c), c == u'\n' ? QStringLiteral("\r") : QString(c));
}

void retype(QLineEdit* box, const QString& text)
{
    ASSERT_TRUE(box);
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    // Typing nothing would leave the old text in place, so the selection is deleted with one
    // Backspace.
    if (text.isEmpty()) {
        key(box, Qt::Key_Backspace);
        return;
    }
    type(box, text);
}

void backspaces(QWidget* box, int count)
{
    ASSERT_TRUE(box);
    // If a line edit gains the focus here, its text becomes selected and the first Backspace
    // removes all of it.
    box->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < count; ++i)
        key(box, Qt::Key_Backspace);
}

void paste(QWidget* box, const QString& text)
{
    ASSERT_TRUE(box);
    // Replaces the application's clipboard, which still holds the text afterwards.
    QApplication::clipboard()->setText(text);
    if (!box->hasFocus())
        box->setFocus(Qt::TabFocusReason);
    // The text is the control character that Ctrl+V produces on a keyboard.
    key(box, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
}

void leaveTo(QWidget* next)
{
    ASSERT_TRUE(next);
    next->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

void leave(QWidget* box)
{
    ASSERT_TRUE(box);
    // The box must hold the focus first, or moving on would send it no focus-out event.
    if (!box->hasFocus())
        box->setFocus(Qt::TabFocusReason);
    QWidget* next = box->nextInFocusChain();
    // The focus chain is a ring, so coming back to the box means no other control can take the
    // focus by Tab. isVisibleTo asks whether the control would show with its window, so this works
    // even when the window is not shown.
    while (next && next != box
           && !((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(box->window()) && next->isEnabled()))
        next = next->nextInFocusChain();
    ASSERT_TRUE(next && next != box) << "nothing to move on to from " << box->objectName().toStdString();
    leaveTo(next);
}

void click(QAbstractButton* button)
{
    ASSERT_TRUE(button);
    // Separate checks tell the causes apart: isHidden concerns the button itself, while isVisible
    // also fails when a parent is not shown.
    ASSERT_FALSE(button->isHidden()) << button->objectName().toStdString() << " is hidden";
    ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString() << " is not on screen (its window or tab is not shown)";
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString() << " is disabled";
    if (button->focusPolicy() & Qt::ClickFocus)
        button->setFocus(Qt::MouseFocusReason);
    // A button that was never laid out may have no size. It then gets its size hint, so that the
    // middle lies inside it: a hint of 80 by 24 is clicked at (40, 12).
    const QSize s = button->size().isEmpty() ? button->sizeHint() : button->size();
    if (button->size().isEmpty())
        button->resize(s);
    clickAt(button, QPoint(s.width() / 2, s.height() / 2));
}

void clickHeader(QTreeView* list, int column)
{
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->isVisible()) << list->objectName().toStdString() << " is not on screen";
    QHeaderView* h = list->header();
    // The header handles the mouse in its viewport, and the section position allows for scrolling:
    // a section at 100 that is 60 wide is clicked at 130.
    clickAt(h->viewport(), QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
}

void clickRow(QTreeView* list, int row)
{
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->isVisible()) << list->objectName().toStdString() << " is not on screen";
    ASSERT_GE(row, 0);
    ASSERT_LT(row, rowCount(list)) << "no row " << row << " in " << list->objectName().toStdString();
    clickAt(list->viewport(), rowPoint(list, row));
}

void doubleClickRow(QTreeView* list, int row)
{
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->isVisible()) << list->objectName().toStdString() << " is not on screen";
    ASSERT_LT(row, rowCount(list));
    const QPoint at = rowPoint(list, row);
    QWidget* vp = list->viewport();
    focusAsPressWould(vp);
    // In the order Qt reports a double click, the double-click event takes the place of the second
    // press. Events are processed only at the end, so queued work cannot shift the row between the
    // two clicks.
    mouse(vp, QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(vp, QEvent::MouseButtonRelease, at, Qt::NoButton);
    mouse(vp, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    mouse(vp, QEvent::MouseButtonRelease, at, Qt::NoButton);
    QCoreApplication::processEvents();
}

void clickEmpty(QTreeView* list)
{
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->isVisible()) << list->objectName().toStdString() << " is not on screen";
    // Near the bottom left corner: in a viewport 200 high this is (4, 197). When rows reach that
    // far down, the check below fails the test instead of selecting a row.
    const QPoint at(4, list->viewport()->height() - 3);
    ASSERT_FALSE(list->indexAt(at).isValid()) << list->objectName().toStdString() << " has no empty part to click";
    clickAt(list->viewport(), at);
}

void arrowKey(QTreeView* list, int qtKey)
{
    ASSERT_TRUE(list);
    if (!list->hasFocus())
        list->setFocus(Qt::TabFocusReason);
    key(list, qtKey);
    QCoreApplication::processEvents();
}

void clickTab(QTabWidget* tabs, int index)
{
    ASSERT_TRUE(tabs);
    ASSERT_TRUE(tabs->isVisible()) << tabs->objectName().toStdString() << " is not on screen";
    ASSERT_TRUE(tabs->isTabVisible(index) && tabs->isTabEnabled(index)) << "tab " << index << " cannot be chosen";
    QTabBar* bar = tabs->tabBar();
    clickAt(bar, bar->tabRect(index).center());
    // Confirms that the click really brought the tab to the front.
    ASSERT_EQ(tabs->currentIndex(), index);
}

void choose(QAction* command)
{
    ASSERT_TRUE(command);
    // Triggering a disabled action does nothing, so without this check the test would go on as if
    // the command had run.
    ASSERT_TRUE(command->isVisible() && command->isEnabled()) << command->objectName().toStdString() << " cannot be chosen";
    command->trigger();
    QCoreApplication::processEvents();
}

void choose(QComboBox* combo, const QString& text)
{
    ASSERT_TRUE(combo);
    const int i = combo->findText(text);
    ASSERT_GE(i, 0) << "no entry " << text.toStdString() << " in " << combo->objectName().toStdString();
    // Setting the index from code does not emit activated, which Qt keeps for a person's choice,
    // so it is emitted by hand. It goes out even when the entry was already the current one.
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

QStringList items(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; combo && i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Counts top-level rows only; rows nested under another row are left out.
int rowCount(const QTreeView* list) { return list && list->model() ? list->model()->rowCount() : 0; }

QString cell(const QTreeView* list, int row, int column)
{
    // A row or column outside the model also gives an empty string, so check rowCount when the
    // difference matters.
    return list && list->model() ? list->model()->index(row, column).data().toString() : QString();
}

QStringList cells(const QTreeView* list, int column)
{
    QStringList out;
    for (int i = 0; i < rowCount(list); ++i)
        out << cell(list, i, column);
    return out;
}

QStringList headers(const QTreeView* list)
{
    QStringList out;
    for (int i = 0; list && list->model() && i < list->model()->columnCount(); ++i)
        out << list->model()->headerData(i, Qt::Horizontal).toString();
    return out;
}

// Gives the first row whose text matches exactly, letter case included, or -1; clickRow rejects -1
// with a failure.
int rowOf(const QTreeView* list, int column, const QString& text)
{
    for (int i = 0; i < rowCount(list); ++i)
        if (cell(list, i, column) == text)
            return i;
    return -1;
}

SignalSpy::SignalSpy(QObject& object, const QString& signal)
    : calls_(std::make_shared<std::vector<QVariantList>>()), listening_(std::make_unique<QObject>())
{
    // The callback holds its own share of the list instead of a pointer to the spy, so the list
    // stays alive as long as the callback does.
    auto calls = calls_;
    tw::WindowRegistry::connectSignal(object, signal, listening_.get(),
                                      [calls](const QVariantList& a) { calls->push_back(a); });
}

void nested(tw::ui::ScriptedDialogRunner& dialogs, const QString& objectName, std::function<void(QDialog&)> handler,
            const std::function<void()>& action)
{
    // Handlers already set for this dialog are put back after the action, so calls can be nested
    // or follow one another.
    auto kept = dialogs.handlers.find(objectName) != dialogs.handlers.end() ? dialogs.handlers[objectName]
                                                                            : std::vector<tw::ui::ScriptedDialogRunner::Handler>();
    int appeared = 0;
    // The handler refers to the local counter, so it must be gone from the runner before this
    // function returns. The action therefore has to open the dialog before it returns.
    dialogs.handlers[objectName] = {[&appeared, handler](QDialog& d) {
        ++appeared;
        if (handler)
            handler(d);
    }};
    action();
    if (kept.empty())
        dialogs.handlers.erase(objectName);
    else
        dialogs.handlers[objectName] = kept;
    EXPECT_GT(appeared, 0) << objectName.toStdString() << " never appeared";
}

QString lines(QString text)
{
    // The pairs go first: "a\r\nb" becomes "a\nb", whereas replacing single returns first would
    // give two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

}
