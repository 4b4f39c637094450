/*
 * Stands between a text box and its input as an event filter, decides which characters reach the
 * box, and reformats the text when the box is left. Keys, input-method commits, pastes and drops
 * go through filtered() and then, if they add text, a check of the length cap and the money range.
 * A typed text that passes unchanged goes on to the box; an altered one is sent again in a new
 * event while the original is consumed, and resending_ lets that new event through unfiltered.
 * Leaving the box runs normalise() before left() is emitted.
 */
#include "FieldFilter.h"

#include "Currency.h"
#include "modControlFuns.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <algorithm>

using namespace modControlFuns;

namespace {

// The widget that takes the keys: an editable combo's edit part, else the box itself.
QWidget* keyTarget(QWidget* box)
{
    // A combo that cannot be edited has no text to filter, so attach() and of() both give nullptr
    // for it.
    if (auto* c = qobject_cast<QComboBox*>(box))
        return c->isEditable() ? c->lineEdit() : nullptr;
    return box;
}

// Text edits receive mouse, drop and context-menu events on their viewport, so the filter must
// watch that as well as the box. A line box takes them itself and gives nullptr here.
QWidget* viewportOf(QWidget* box)
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(box))
        return p->viewport();
    if (auto* t = qobject_cast<QTextEdit*>(box))
        return t->viewport();
    return nullptr;
}

// A widget of any other class counts as read-only, so nothing is pasted into it.
bool isReadOnly(QWidget* box)
{
    if (auto* l = qobject_cast<QLineEdit*>(box))
        return l->isReadOnly();
    if (auto* p = qobject_cast<QPlainTextEdit*>(box))
        return p->isReadOnly();
    if (auto* t = qobject_cast<QTextEdit*>(box))
        return t->isReadOnly();
    return true;
}

// Keys that are shortcuts rather than characters (as the edit controls themselves decide).
bool isShortcut(const QKeyEvent* e)
{
    // AltGr can arrive as Ctrl+Alt; that pair is no shortcut here, so characters typed with it are
    // still filtered. The keypad flag goes first because the comparisons below need exact
    // equality.
    const auto m = e->modifiers() & ~Qt::KeypadModifier;
    return m == Qt::ControlModifier || m == (Qt::ControlModifier | Qt::ShiftModifier) || (m & Qt::MetaModifier);
}

// The Paste of a box's standard menu: named so by the text controls, known by its shortcut in a line box.
bool isPasteAction(const QAction* a)
{
    if (a->objectName() == u"edit-paste")
        return true;
    // A menu text such as "&Paste\tCtrl+V" carries its shortcut after the tab. Comparing that part
    // finds the action even when the label is translated; the English label is the last resort.
    const QString shortcut = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    const QString text = a->text();
    const qsizetype tab = text.indexOf(u'\t');
    if (tab >= 0 && !shortcut.isEmpty() && text.mid(tab + 1) == shortcut)
        return true;
    return QString(text).remove(u'&').startsWith(QStringLiteral("Paste"));
}

}

FieldFilter::FieldFilter(QWidget* box, Kind kind) : QObject(box), box_(box), boxType_(box->metaObject()), kind_(kind)
{
    // of() finds the filter by this name. As a child of the box, the filter is also deleted with
    // it.
    setObjectName(QStringLiteral("twFieldFilter"));
    box->installEventFilter(this);
    if (QWidget* vp = viewportOf(box))
        vp->installEventFilter(this);
}

// metaObject() is virtual: once destruction has come down to a base class, it answers for that
// base and no longer equals the one stored by the constructor. The filter must therefore be
// attached to a fully constructed box, or the two would differ from the start and the leave rule
// would not run.
bool FieldFilter::boxGoing() const { return box_->metaObject() != boxType_; }

FieldFilter* FieldFilter::attach(QWidget* box, Kind kind)
{
    QWidget* target = box ? keyTarget(box) : nullptr;
    if (!target)
        return nullptr;
    // A second filter would apply the rules twice. Only the kind changes here; key, leave and
    // window rules and length caps set earlier stay in force.
    if (FieldFilter* f = of(target)) {
        f->setKind(kind);
        return f;
    }
    return new FieldFilter(target, kind);
}

FieldFilter* FieldFilter::of(QWidget* box)
{
    QWidget* target = box ? keyTarget(box) : nullptr;
    if (!target)
        return nullptr;
    return target->findChild<FieldFilter*>(QStringLiteral("twFieldFilter"), Qt::FindDirectChildrenOnly);
}

int FieldFilter::keyRuleOf(Kind kind, int code)
{
    switch (kind) {
    case Kind::Plain:
    case Kind::Text: return code;
    case Kind::Date: return KeyDateChars(code);
    case Kind::Money:
    case Kind::Numeric: return KeyNumericChars(code);
    case Kind::Percent: return KeyPercentChars(code);
    case Kind::Digits: return KeySignedNumber(code, false);
    case Kind::SignedNumber: return KeySignedNumber(code, true);
    case Kind::AlphaNumeric: return KeyAlphaNumeric(code);
    }
    return code;
}

QString FieldFilter::leaveRuleOf(Kind kind, const QString& text)
{
    switch (kind) {
    case Kind::Text: return text.trimmed();
    case Kind::Date: return FormatDateText(text);
    case Kind::Money: return FormatMoney(text);
    case Kind::Percent: return FormatPercent(text, true, true);
    default: return text;
    }
}

// Gives the character to type in place of code, or 0 to refuse it. The window rule changes code in
// place and runs first, so the key rule sees its result; with no windowRule_ set, it applies. A
// box's own keyRule_ replaces the kind's filter but not the window rule.
int FieldFilter::filterCode(int code) const
{
    if (!windowRule_ || windowRule_())
        KeyUpperNoQuote(code);
    if (code == 0)
        return 0;
    return keyRule_ ? keyRule_(code) : keyRuleOf(kind_, code);
}

QString FieldFilter::filtered(const QString& text) const
{
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const int code = filterCode(ch.unicode());
        if (code != 0)
            out += QChar(char16_t(code));
    }
    return out;
}

QString FieldFilter::boxText() const
{
    if (auto* l = qobject_cast<QLineEdit*>(box_))
        return l->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(box_))
        return p->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(box_))
        return t->toPlainText();
    return {};
}

// Text set here does not pass through eventFilter(), so neither the key rules nor the length cap
// touch it. A formatted amount may thus be longer than what could be typed.
void FieldFilter::setBoxText(const QString& text)
{
    if (auto* l = qobject_cast<QLineEdit*>(box_))
        l->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(box_))
        p->setPlainText(text);
    else if (auto* t = qobject_cast<QTextEdit*>(box_))
        t->setPlainText(text);
}

void FieldFilter::normalise()
{
    const QString text = boxText();
    const QString n = leaveRule_ ? leaveRule_(text) : leaveRuleOf(kind_, text);
    // Setting even an equal text would move the cursor and clear the undo history, so an unchanged
    // text is left alone.
    if (n != text)
        setBoxText(n);
}

QString FieldFilter::pastable(QString text) const
{
    const bool oneLine = qobject_cast<QLineEdit*>(box_) != nullptr;
    if (oneLine) {   // a line box holds one line
        text.replace(u'\r', u' ');
        text.replace(u'\n', u' ');
    } else {   // one line break each, however the clipboard ends its lines
        // The pair is replaced before the single CR; the other way round, "\r\n" would become two
        // line breaks.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
    }
    // No control character is typed by a paste: only the line breaks of a box of several lines stay.
    text.removeIf([oneLine](QChar c) {
        const char16_t u = c.unicode();
        return (u < 32 || u == 127) && (oneLine || u != u'\n');
    });
    return text;
}

void FieldFilter::setLengthCaps(int whileFocused, int otherwise)
{
    // The flag, not the values, marks the caps as set: setLengthCaps(0, 0) frees a money box of
    // its 13 and 20.
    capsSet_ = true;
    capFocused_ = whileFocused;
    capOtherwise_ = otherwise;
}

int FieldFilter::lengthCap() const
{
    // The focus is read at the moment of the check, so a drop onto a money box without the focus
    // is measured against 20, not 13.
    const bool focused = box_->hasFocus();
    if (capsSet_)
        return focused ? capFocused_ : capOtherwise_;
    if (kind_ == Kind::Money)
        return focused ? kMoneyTypingLength : kMoneyShownLength;
    return 0;
}

QString FieldFilter::PlainMoney(const QString& text)
{
    const auto amount = tw::Currency::parse(text);
    return amount ? amount->toString() : text;
}

// Builds the text that would result, without touching the box, so that fits() can judge it first.
// In a line box the inserted text replaces the selection, just as insert() will do.
QString FieldFilter::textWith(const QString& inserted) const
{
    if (auto* l = qobject_cast<QLineEdit*>(box_)) {
        QString after = l->text();
        if (l->hasSelectedText())
            after.replace(l->selectionStart(), l->selectedText().size(), inserted);
        else
            after.insert(l->cursorPosition(), inserted);
        return after;
    }
    return boxText() + inserted;
}

// The range check looks at the whole resulting amount, not at the inserted digits alone, and is
// skipped when the box has its own key rule. Under a cap of 13, a text of 15 characters may become
// 14 but not 16.
bool FieldFilter::fitsText(const QString& before, const QString& after) const
{
    if (kind_ == Kind::Money && !keyRule_ && qobject_cast<QLineEdit*>(box_) && !IsMoneyInRange(after))
        return false;
    // A text already beyond the cap may still be edited down; it only takes nothing that makes it longer.
    const int cap = lengthCap();
    return cap <= 0 || after.size() <= cap || after.size() <= before.size();
}

bool FieldFilter::fits(const QString& inserted) const
{
    return fitsText(boxText(), textWith(inserted));
}

// Filters first and measures afterwards, so refused characters do not count towards the cap. A
// text that does not fit is dropped whole, not shortened.
void FieldFilter::pasteInto(const QString& text)
{
    const QString t = filtered(pastable(text));
    if (!fits(t))
        return;
    if (auto* l = qobject_cast<QLineEdit*>(box_))
        l->insert(t);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(box_))
        p->insertPlainText(t);
    else if (auto* e = qobject_cast<QTextEdit*>(box_))
        e->insertPlainText(t);
}

bool FieldFilter::eventFilter(QObject* watched, QEvent* event)
{
    // A resent event has already been filtered and must reach the box as it is; filtering it again
    // would resend it without end if a rule kept changing it.
    if (resending_)
        return false;
    const bool onBox = watched == box_;
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (!onBox)
            return false;
        auto* e = static_cast<QKeyEvent*>(event);
        // Tested before isShortcut(), which would let Ctrl+V through to the box's own unfiltered
        // paste. The key is consumed even when nothing is inserted, for the same reason.
        if (e->matches(QKeySequence::Paste)) {
            if (!isReadOnly(box_))
                pasteInto(QApplication::clipboard()->text());
            return true;
        }
        // Arrows and function keys carry no text and go straight to the box.
        if (e->text().isEmpty() || isShortcut(e))
            return false;
        const QString t = filtered(e->text());
        // Enter, Tab, Backspace and Esc add nothing to the box: a full box still passes them on.
        const bool adds = std::any_of(t.begin(), t.end(), [](QChar c) { return c.unicode() >= 32 && c.unicode() != 127; });
        if (adds && !fits(t))
            return true;   // beyond the box's length, or a digit that makes an amount the books cannot hold
        if (t == e->text())
            return false;
        if (!t.isEmpty()) {
            // The new event keeps key, modifiers and repeat state and differs only in its text, so
            // a typed "a" that becomes "A" still acts as a normal key press. If every character
            // was refused, nothing is sent.
            QKeyEvent again(e->type(), e->key(), e->modifiers(), t, e->isAutoRepeat(), quint16(e->count()));
            resending_ = true;
            QCoreApplication::sendEvent(box_, &again);
            resending_ = false;
        }
        return true;
    }
    case QEvent::InputMethod: {
        if (!onBox)
            return false;
        auto* e = static_cast<QInputMethodEvent*>(event);
        // Only the committed text is filtered. While a composition is still going on, the commit
        // string is empty and the event passes to the box unchanged.
        const QString t = filtered(e->commitString());
        if (!t.isEmpty() && !fits(t))
            return true;
        if (t == e->commitString())
            return false;
        // Preedit text, attributes and replacement range are carried over, so the composition
        // continues and the commit replaces the same characters.
        QInputMethodEvent again(e->preeditString(), e->attributes());
        again.setCommitString(t, e->replacementStart(), e->replacementLength());
        resending_ = true;
        QCoreApplication::sendEvent(box_, &again);
        resending_ = false;
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        if (!e->mimeData() || !e->mimeData()->hasText())
            return false;
        QMimeData data;
        // The new data holds plain text only, so a rich text box receives no formatting from the
        // drag.
        data.setText(filtered(pastable(e->mimeData()->text())));
        if (!fitsText(boxText(), boxText() + data.text())) {
            e->ignore();
            return true;
        }
        // Goes to watched, not to box_: a text edit takes drops on its viewport, and the position
        // is relative to that widget.
        QDropEvent again(e->position(), e->possibleActions(), &data, e->buttons(), e->modifiers());
        resending_ = true;
        QCoreApplication::sendEvent(watched, &again);
        resending_ = false;
        // The drag source reads the outcome from the original event, so the action and acceptance
        // of the resent one are copied back.
        e->setDropAction(again.dropAction());
        e->setAccepted(again.isAccepted());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // The X11 selection pasted with the middle button.
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::MiddleButton || !QApplication::clipboard()->supportsSelection() || isReadOnly(box_))
            return false;
        const QPoint pos = e->position().toPoint();
        // Moving the cursor to the click also drops the selection, so the text goes in where the
        // button was released and replaces nothing. It must happen before pasteInto(), which
        // measures and inserts at the cursor.
        if (auto* l = qobject_cast<QLineEdit*>(box_))
            l->setCursorPosition(l->cursorPositionAt(pos));
        else if (auto* p = qobject_cast<QPlainTextEdit*>(box_))
            p->setTextCursor(p->cursorForPosition(pos));
        else if (auto* t = qobject_cast<QTextEdit*>(box_))
            t->setTextCursor(t->cursorForPosition(pos));
        pasteInto(QApplication::clipboard()->text(QClipboard::Selection));
        return true;
    }
    case QEvent::ContextMenu: {
        // The box's own menu, with Paste going through the rules.
        auto* e = static_cast<QContextMenuEvent*>(event);
        QMenu* menu = nullptr;
        if (auto* l = qobject_cast<QLineEdit*>(box_))
            menu = l->createStandardContextMenu();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(box_))
            menu = p->createStandardContextMenu(e->pos());
        else if (auto* t = qobject_cast<QTextEdit*>(box_))
            menu = t->createStandardContextMenu(e->pos());
        if (!menu)
            return false;
        for (QAction* a : menu->actions()) {
            if (isPasteAction(a)) {
                // The menu's own connection would paste unfiltered text; it is removed before the
                // filtered paste takes its place.
                QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
                connect(a, &QAction::triggered, this, [this] { pasteInto(QApplication::clipboard()->text()); });
            }
        }
        // exec() runs its own event loop, in which the box may be destroyed together with its
        // menu. The guard is then null and the delete does nothing; no member is used after this
        // point.
        QPointer<QMenu> guard(menu);
        menu->exec(e->globalPos());
        delete guard.data();
        return true;
    }
    case QEvent::FocusIn: {
        const auto r = static_cast<QFocusEvent*>(event)->reason();
        if (onBox && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
            // An amount is typed as a plain number; the box is entered, not just returned to.
            if (standardMoney() && !isReadOnly(box_)) {
                const QString text = boxText();
                if (!text.trimmed().isEmpty()) {
                    const QString plain = PlainMoney(text);
                    if (plain != text)
                        setBoxText(plain);
                }
            }
            // Selecting comes after the plain number is set, because setting a text clears the
            // selection.
            SelectAllText(box_);
        }
        return false;
    }
    case QEvent::FocusOut: {
        const auto r = static_cast<QFocusEvent*>(event)->reason();
        // Opening a menu or switching to another window is not leaving the box, so a half-typed
        // text is not reformatted then.
        if (onBox && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && !boxGoing()) {
            // The text is put in its final form first, so whoever handles left() reads the
            // formatted value.
            normalise();
            emit left();
        }
        return false;
    }
    default:
        return false;
    }
}
