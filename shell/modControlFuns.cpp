/*
 * Gives windows their shared handling of input boxes: filters for typed characters, required-field
 * marks, text selection, lookup of items by their data, and showing and reading back stored text.
 * The key filters change the character code in place and also return it, so a caller can use
 * either. MarkRequired and the stored-text functions keep what they know in dynamic properties on
 * the widget itself, so it lasts as long as the box does. ShowStoredLines must fill a box before
 * StoredLines can return the original text unchanged.
 */
#include "modControlFuns.h"

#include "modGlobal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVariant>
#include <algorithm>
#include <optional>

namespace modControlFuns {

// ---- key filters ----

namespace {
bool isControlKey(int c)
{
    return c == 8 || c == 9 || c == 10 || c == 13 || c == 27 || c == 127;
}
bool isDigit(int c)
{
    return c >= '0' && c <= '9';
}
// Writes the refusal through the reference and returns the same value, so the argument and the
// result cannot differ.
int keep(int& keyAscii, bool kept)
{
    if (!kept)
        keyAscii = 0;
    return keyAscii;
}
}

int KeyUpperNoQuote(int& keyAscii)
{
    // The quote is refused whatever the upper-case switch says. With the switch on, 'a' (97)
    // becomes 'A' (65); letters outside a-z pass unchanged.
    if (keyAscii == 34)
        keyAscii = 0;
    else if (modGlobal::gUpperCaseInput && keyAscii >= 'a' && keyAscii <= 'z')
        keyAscii -= 32;
    return keyAscii;
}

int KeyNumericChars(int& keyAscii)
{
    const int c = keyAscii;
    // Each character is judged alone, without its position or the text already in the box, so
    // "1-2.3.4" gets through one key at a time.
    return keep(keyAscii, isDigit(c) || isControlKey(c) || c == '-' || c == '.');
}

int KeyDateChars(int& keyAscii)
{
    const int c = keyAscii;
    return keep(keyAscii, isDigit(c) || isControlKey(c) || c == '-' || c == '.' || c == '/' || c == '\\');
}

int KeyAlphaNumeric(int& keyAscii)
{
    const int c = keyAscii;
    return keep(keyAscii, isDigit(c) || isControlKey(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
}

int KeySignedNumber(int& keyAscii, bool signAndPoint)
{
    const int c = keyAscii;
    return keep(keyAscii, isDigit(c) || isControlKey(c) || (signAndPoint && (c == '-' || c == '.')));
}

int KeyPercentChars(int& keyAscii)
{
    const int c = keyAscii;
    return keep(keyAscii, isDigit(c) || isControlKey(c) || c == '%' || c == '.');
}

QString ApplyCase(const QString& text, bool respectSwitch)
{
    if (respectSwitch && !modGlobal::gUpperCaseInput)
        return text;
    // Unlike the key filter, toUpper also converts letters outside a-z, and the result can be
    // longer than the input: "ß" becomes "SS".
    return text.toUpper();
}

// ---- controls ----

namespace {
void setRole(QWidget* w, QPalette::ColorRole role, const QColor& c)
{
    // Changes one role in a copy of the widget's palette, so the other colours stay as they were.
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}
}

void MarkRequired(bool required, QWidget* control)
{
    if (!control)
        return;
    const QColor yellow(255, 255, 0), white(255, 255, 255), red(255, 0, 0), black(0, 0, 0);
    if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control)
        || qobject_cast<QTextEdit*>(control) || qobject_cast<QAbstractItemView*>(control)) {
        setRole(control, QPalette::Base, required ? yellow : white);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // A drop-down list paints its face with Button, an editable one its edit part with Base.
        QPalette p = combo->palette();
        p.setColor(QPalette::Base, required ? yellow : white);
        p.setColor(QPalette::Button, required ? yellow : white);
        combo->setPalette(p);
    } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        // A frame's palette would pass to every control inside it; colour only its caption.
        frame->setProperty("twRequired", required);
        // A changed dynamic property does not by itself make Qt apply the style rules again;
        // assigning the sheet after the property does. This replaces any sheet the group box had.
        frame->setStyleSheet(QStringLiteral("QGroupBox[twRequired=\"true\"]::title { color: #ff0000; }"
                                            "QGroupBox[twRequired=\"false\"]::title { color: #000000; }"));
        return;
    } else if (qobject_cast<QLabel*>(control) || qobject_cast<QCheckBox*>(control)
               || qobject_cast<QRadioButton*>(control)) {
        setRole(control, QPalette::WindowText, required ? red : black);
    } else if (qobject_cast<QPushButton*>(control)) {
        // The normal face comes from the application's palette, so a colour the button had of its
        // own is not restored.
        setRole(control, QPalette::Button, required ? yellow : QApplication::palette().color(QPalette::Button));
    } else {
        // Other kinds of control leave here without the property, as nothing was coloured.
        return;
    }
    control->setProperty("twRequired", required);
}

void SelectAllText(QWidget* control)
{
    if (auto* e = qobject_cast<QLineEdit*>(control))
        e->selectAll();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(control))
        p->selectAll();
    else if (auto* t = qobject_cast<QTextEdit*>(control))
        t->selectAll();
    else if (auto* c = qobject_cast<QComboBox*>(control); c && c->isEditable() && c->lineEdit())
        c->lineEdit()->selectAll();
}

long ComboIndexOfItemData(QWidget* control, long value)
{
    auto matches = [value](const QVariant& d) {
        // An item without data converts to 0, so validity and ok are checked too; otherwise
        // looking for 0 would find it. Data held as the text "12" does match 12.
        bool ok = false;
        const qlonglong v = d.toLongLong(&ok);
        return d.isValid() && ok && v == value;
    };
    if (auto* c = qobject_cast<QComboBox*>(control)) {
        for (int i = 0; i < c->count(); ++i)
            if (matches(c->itemData(i, Qt::UserRole)))
                return i;
    } else if (auto* l = qobject_cast<QListWidget*>(control)) {
        for (int i = 0; i < l->count(); ++i)
            if (matches(l->item(i)->data(Qt::UserRole)))
                return i;
    }
    return -1;
}

// ---- stored values on the boxes ----

namespace {
// Names of the dynamic properties in which a box carries its first maximum length, the stored text
// and the text as shown.
constexpr const char* kDesignLength = "twDesignMaxLength";
constexpr const char* kStoredLines = "twStoredLines";
constexpr const char* kShownLines = "twShownLines";

QString withLineFeeds(QString text)
{
    // The pairs must go first: replacing single returns first would turn one CR LF into two line
    // feeds.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}
}

void ShowStoredText(QLineEdit* box, const QString& stored)
{
    if (!box)
        return;
    // The box's own limit is remembered the first time, before it can be widened. With a limit of
    // 10, a value of 14 characters raises it to 14, and a later value of 6 brings it back to 10.
    QVariant design = box->property(kDesignLength);
    if (!design.isValid()) {
        design = box->maxLength();
        box->setProperty(kDesignLength, design);
    }
    box->setMaxLength(std::max<int>(design.toInt(), int(stored.size())));
    box->setText(stored);
}

void ShowStoredLines(QPlainTextEdit* box, const QString& stored, bool trimmed)
{
    if (!box)
        return;
    const QString shown = withLineFeeds(stored);
    box->setPlainText(trimmed ? shown.trimmed() : shown);
    box->setProperty(kStoredLines, stored);
    // What the box showed: unchanged (a trimmed note confirmed as shown) it gives back the stored text.
    box->setProperty(kShownLines, box->toPlainText());
}

QString StoredLines(const QPlainTextEdit* box)
{
    if (!box)
        return {};
    QString text = box->toPlainText();
    const QVariant stored = box->property(kStoredLines);
    // Comparing with the shown text means that an edit which is undone by hand also gives back the
    // stored text. Stored "A", CR LF and a blank, shown trimmed as "A", comes back with its line
    // end and blank.
    if (stored.isValid() && text == box->property(kShownLines).toString())
        return stored.toString();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

}

