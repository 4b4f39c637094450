// Key filters, case, required marks and item data (the normalisers' text rules have their own
// test without widgets: services/controlformats_test.cpp).
#include "WindowDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include "TwFixture.h"
#include "modControlFuns.h"
#include "modGlobal.h"
#include "modStringFuns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <functional>
#include <set>

using namespace modControlFuns;

namespace {

// Checks the helper functions that input boxes share: which characters a key filter lets through,
// how case is applied, how long a run of digits may be, how required fields are coloured, and how
// items are found by their data. The key filters and HasTooManyDigits change the caller's variable
// as well as returning a result, so those tests look at both. Tests that depend on gUpperCaseInput
// set it themselves before calling. The widget tests use small widgets that are never shown and
// read palettes, properties and selections directly.
class ControlFuns : public twtest::TwFixture {};

TEST_F(ControlFuns, KeyFiltersKeepExactlyTheirCharacters)
{
    // Backspace, Tab, LF, CR, Esc and DEL pass every filter in the table; without them a filtered
    // box could not be edited or left by key.
    const std::set<int> controls = {8, 9, 10, 13, 27, 127};
    // Builds a filter's full set of kept codes: the control codes, the ten digits and the extra
    // characters. `s` is taken by value, so `letters` itself stays as it is.
    auto with = [&](std::set<int> s, const QString& more) {
        s.insert(controls.begin(), controls.end());
        for (int d = '0'; d <= '9'; ++d)
            s.insert(d);
        for (QChar c : more)
            s.insert(c.unicode());
        return s;
    };
    std::set<int> letters;
    for (int c = 'A'; c <= 'Z'; ++c) {
        letters.insert(c);
        // In ASCII a small letter lies 32 above its capital: 'A' is 65 and 'a' is 97.
        // KeyAlphaNumeric keeps both and leaves the case alone.
        letters.insert(c + 32);
    }
    struct Filter {
        const char* name;
        // The lambdas give all filters one signature, with the extra argument of KeySignedNumber
        // already bound.
        std::function<int(int&)> fn;
        std::set<int> kept;
    };
    const Filter filters[] = {
        {"KeyNumericChars", [](int& k) { return KeyNumericChars(k); }, with({}, "-.")},
        {"KeyDateChars", [](int& k) { return KeyDateChars(k); }, with({}, "-./\\")},
        {"KeyAlphaNumeric", [](int& k) { return KeyAlphaNumeric(k); }, with(letters, "")},
        {"KeySignedNumber(false)", [](int& k) { return KeySignedNumber(k, false); }, with({}, "")},
        {"KeySignedNumber(true)", [](int& k) { return KeySignedNumber(k, true); }, with({}, "-.")},
        {"KeyPercentChars", [](int& k) { return KeyPercentChars(k); }, with({}, "%.")},
    };
    for (const Filter& f : filters) {
        // Every code from 0 to 255 is tried, so a character wrongly let through shows up as well
        // as one wrongly dropped.
        for (int code = 0; code < 256; ++code) {
            int k = code;
            const int r = f.fn(k);
            // A dropped character becomes 0, both in the result and in the caller's variable.
            const int expected = f.kept.count(code) ? code : 0;
            EXPECT_EQ(r, expected) << f.name << " " << code;
            EXPECT_EQ(k, expected) << f.name << " " << code << " (the caller's character)";
        }
    }
}

TEST_F(ControlFuns, KeyUpperNoQuote)
{
    for (bool upper : {true, false}) {
        modGlobal::gUpperCaseInput = upper;
        for (int code = 1; code < 256; ++code) {
            int k = code;
            // With the switch on, 'a' (97) becomes 65; with it off it stays 97. The double quote
            // becomes 0 either way. Codes outside a to z are left alone even with the switch on,
            // so 233 stays 233.
            int expected = code;
            if (code == '"')
                expected = 0;
            else if (upper && code >= 'a' && code <= 'z')
                expected = code - 32;
            EXPECT_EQ(KeyUpperNoQuote(k), expected) << code << (upper ? " upper" : " as typed");
            EXPECT_EQ(k, expected);
        }
    }
}

// The second argument says whether the switch is respected. With the switch off, true keeps "Main
// St" as typed, while false still gives "MAIN ST".
TEST_F(ControlFuns, ApplyCase)
{
    modGlobal::gUpperCaseInput = true;
    EXPECT_EQ(ApplyCase("Main St", true), "MAIN ST");
    EXPECT_EQ(ApplyCase("Main St", false), "MAIN ST");
    modGlobal::gUpperCaseInput = false;
    EXPECT_EQ(ApplyCase("Main St", true), "Main St");
    EXPECT_EQ(ApplyCase("Main St", false), "MAIN ST");
}

TEST_F(ControlFuns, HasTooManyDigits)
{
    struct Case {
        QString text;
        // The longest run of digits that is still accepted: with 5, "12345" passes and "123456"
        // does not.
        int limit;
        // Decides what ends a run. When false, a character such as the hyphen does, so "123-456"
        // is two runs of three; when true only a letter does, so the same text counts as six
        // digits and exceeds 5.
        bool lettersOnly;
        bool result;
    };
    const Case cases[] = {
        {"123456", 5, false, true},
        {"12345", 5, false, false},
        {"AB12345CD", 5, false, false},
        {"123-456", 5, false, false},
        {"123-456", 5, true, true},
        {"123 456", 5, true, true},
        {"123a456", 5, true, false},     // a letter ends the run, whatever its case
        {"", 5, false, false},
    };
    for (const Case& c : cases) {
        // The function upper-cases its argument in place, so it gets a copy and the table keeps
        // the original to compare with.
        QString t = c.text;
        EXPECT_EQ(modStringFuns::HasTooManyDigits(t, c.limit, c.lettersOnly), c.result) << c.text.toStdString();
        EXPECT_EQ(t, c.text.toUpper()) << "the caller's text is upper-cased";
    }
}

TEST_F(ControlFuns, MarkRequiredColoursEachKind)
{
    QWidget w;
    auto* box = new QLineEdit(&w);
    auto* combo = new QComboBox(&w);
    auto* label = new QLabel("Name", &w);
    auto* check = new QCheckBox("Is Org", &w);
    auto* option = new QRadioButton("US", &w);
    auto* frame = new QGroupBox("Address", &w);
    // Qt passes a parent's palette on to its children, so a label inside the frame shows whether
    // the frame's colour spreads to them.
    auto* inside = new QLabel("City", frame);
    auto* button = new QPushButton("Find", &w);
    // A slider is not among the kinds that can be marked, and must come through untouched.
    auto* other = new QSlider(&w);
    const QColor yellow(255, 255, 0), white(255, 255, 255), red(255, 0, 0), black(0, 0, 0);

    for (QWidget* c : std::initializer_list<QWidget*>{box, combo, label, check, option, frame, button, other})
        MarkRequired(true, c);
    EXPECT_EQ(box->palette().color(QPalette::Base), yellow);
    // A combo may paint its field with either role, depending on the style and on whether it is
    // editable, so both are coloured.
    EXPECT_EQ(combo->palette().color(QPalette::Button), yellow);
    EXPECT_EQ(combo->palette().color(QPalette::Base), yellow);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), red);
    EXPECT_EQ(check->palette().color(QPalette::WindowText), red);
    EXPECT_EQ(option->palette().color(QPalette::WindowText), red);
    EXPECT_EQ(button->palette().color(QPalette::Button), yellow);
    EXPECT_TRUE(frame->property("twRequired").toBool());
    EXPECT_NE(inside->palette().color(QPalette::WindowText), red) << "a frame's mark stays on its caption";
    // An invalid property means it was never set at all, which is stricter than being false.
    EXPECT_FALSE(other->property("twRequired").isValid());
    for (QWidget* c : std::initializer_list<QWidget*>{box, combo, label, check, option, frame, button})
        EXPECT_TRUE(c->property("twRequired").toBool()) << c->metaObject()->className();

    for (QWidget* c : std::initializer_list<QWidget*>{box, combo, label, check, option, frame, button})
        MarkRequired(false, c);
    EXPECT_EQ(box->palette().color(QPalette::Base), white);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), black);
    // A button returns to the application's own colour, whereas a text box becomes plain white and
    // a label plain black.
    EXPECT_EQ(button->palette().color(QPalette::Button), QApplication::palette().color(QPalette::Button));
    for (QWidget* c : std::initializer_list<QWidget*>{box, combo, label, check, option, frame, button})
        EXPECT_FALSE(c->property("twRequired").toBool()) << c->metaObject()->className();
    MarkRequired(true, nullptr);   // nothing to mark
}

TEST_F(ControlFuns, ComboIndexOfItemDataFindsTheFirstMatch)
{
    QComboBox c;
    EXPECT_EQ(ComboIndexOfItemData(&c, 0), -1);
    // This item's data is an invalid QVariant, which converts to 0. The search for 0 below shows
    // that it must not be taken for a match.
    c.addItem("no data");
    c.addItem("A", 5);
    c.addItem("B", 7);
    c.addItem("C", 5);
    EXPECT_EQ(ComboIndexOfItemData(&c, 5), 1);
    EXPECT_EQ(ComboIndexOfItemData(&c, 7), 2);
    EXPECT_EQ(ComboIndexOfItemData(&c, 9), -1);
    EXPECT_EQ(ComboIndexOfItemData(&c, 0), -1) << "an item without data carries no 0";
    EXPECT_EQ(ComboIndexOfItemData(&c, -1), -1);

    QListWidget l;
    // The value 3 stands at rows 0 and 2, and the search has to stop at row 0.
    for (int v : {3, 4, 3}) {
        auto* i = new QListWidgetItem(QString::number(v), &l);
        // Qt::UserRole is also where QComboBox::addItem puts its data, so one lookup role serves
        // both kinds of list.
        i->setData(Qt::UserRole, v);
    }
    EXPECT_EQ(ComboIndexOfItemData(&l, 3), 0);
    EXPECT_EQ(ComboIndexOfItemData(&l, 4), 1);
    // A widget that is neither a combo nor a list gives -1, as does a null pointer, so callers
    // need no check beforehand.
    QLabel other;
    EXPECT_EQ(ComboIndexOfItemData(&other, 3), -1);
    EXPECT_EQ(ComboIndexOfItemData(nullptr, 3), -1);
}

TEST_F(ControlFuns, SelectAllTextSelectsTextBoxesOnly)
{
    QLineEdit e("SMITH");
    SelectAllText(&e);
    EXPECT_EQ(e.selectedText(), "SMITH");
    QComboBox editable;
    // An editable combo owns a line edit, and its selection is the one examined below.
    editable.setEditable(true);
    editable.setEditText("JONES");
    SelectAllText(&editable);
    EXPECT_EQ(editable.lineEdit()->selectedText(), "JONES");
    QComboBox list;
    list.addItem("X");
    SelectAllText(&list);   // a drop-down list has no text to select
    // This call and the one before have no expectation; they pass if they return without crashing.
    SelectAllText(nullptr);
}

}
