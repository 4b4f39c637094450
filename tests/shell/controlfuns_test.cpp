// Key filters, the date, money and percent normalisers, case, required marks and item data.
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

class ControlFuns : public twtest::TwFixture {};

struct TextCase {
    QString in;
    QString out;
};

TEST_F(ControlFuns, FormatDateText)
{
    // Today is 06/15/2026.
    const TextCase cases[] = {
        {"1203", "01/02/2003"},          // four digits: m d yy
        {"12503", "01/25/2003"},         // five: m dd yy first
        {"121503", "12/15/2003"},        // six: mm dd yy first
        {"152003", "01/05/2003"},        // six: month 15 is impossible, so m d yyyy
        {"1252003", "01/25/2003"},       // seven: m dd yyyy
        {"12052003", "12/05/2003"},      // eight: mm dd yyyy
        {"1.2.2003", "01/02/2003"},
        {"1\\2\\2003", "01/02/2003"},
        {"12-15-2003", "12/15/2003"},
        {"  12/15/2003  ", "12/15/2003"},
        {"02/30/2003", ""},
        {"12/31/1752", ""},
        {"01/01/1753", "01/01/1753"},
        {"01/01/1700", ""},
        {"123", ""},
        {"123456789", ""},
        {"0000", ""},                    // four digits that make no date
        {"99999999", ""},
        {"3/4", "03/04/2026"},           // no year: this year
        {"1/2/29", "01/02/2029"},
        {"1/2/30", "01/02/1930"},
        {"12/15/2003 10:30:00 AM", "12/15/2003"},   // a date column's text
        {"12/15/2003", "12/15/2003"},
        {"", ""},
        {"   ", ""},
        {"DEC", ""},
        {"1/2/3/4", ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(FormatDateText(c.in), c.out) << c.in.toStdString();
}

struct MoneyCase {
    QString in;
    bool minus;
    QString out;
};

TEST_F(ControlFuns, FormatMoney)
{
    const MoneyCase cases[] = {
        {"1234.5", true, "$1,234.50"},
        {"0.5", true, "$.50"},
        {"0", true, "$.00"},
        {"-1234.5", true, "$-1,234.50"},
        {"-1234.5", false, "($1,234.50)"},
        {"1234.5-", true, "$-1,234.50"},
        {"$1,234.50", true, "$1,234.50"},
        {"($1,234.50)", true, "$-1,234.50"},
        {"($1,234.50)", false, "($1,234.50)"},
        {"$-1,234.50", false, "($1,234.50)"},
        {" 7 ", true, "$7.00"},
        {"1234567.891", true, "$1,234,567.89"},
        {"2.675", true, "$2.68"},       // halves away from zero, exactly (a double says 2.67)
        {"0.005", true, "$.01"},
        {"-0.005", true, "$-.01"},
        {"0.00495", true, "$.00"},      // one rounding only
        {"-0.004", true, "$.00"},       // nothing left to be negative
        // the books hold amounts up to 922,337,203,685,477.5807 either way; beyond, nothing is shown
        {"922,337,203,685,477.5807", true, "$922,337,203,685,477.58"},
        {"-922337203685477.5807", true, "$-922,337,203,685,477.58"},
        {"-922337203685477.5807", false, "($922,337,203,685,477.58)"},
        {"922,337,203,685,477.5907", true, ""},
        {"922337203685477.585", true, ""},
        {"999999999999999", true, ""},
        {"1000000000000000", true, ""},
        {"", true, ""},
        {"$", true, ""},
        {"abc", true, ""},
        {"1.2.3", true, ""},
        {"--5", true, ""},
        {"(-5)", true, ""},
    };
    for (const MoneyCase& c : cases) {
        const QString out = FormatMoney(c.in, true, c.minus);
        EXPECT_EQ(out, c.out) << c.in.toStdString() << (c.minus ? " minus" : " parentheses");
        EXPECT_EQ(FormatMoney(out, true, c.minus), out) << "formatting again: " << out.toStdString();
        EXPECT_EQ(FormatMoney(c.in, false, c.minus), out) << "the second flag has no effect";
    }
}

struct PercentCase {
    QString in;
    bool asPercent;
    bool minus;
    QString out;
};

TEST_F(ControlFuns, FormatPercent)
{
    const PercentCase cases[] = {
        {"12.5", true, true, "12.50%"},
        {"7", true, true, "7.00%"},
        {"12.3456", true, true, "12.346%"},
        {"33.3333", true, true, "33.333%"},
        {"-3", true, true, "-3.00%"},
        {"-3", true, false, "(3.00%)"},
        {"100%", true, true, "100.00%"},
        {"12.50%", true, true, "12.50%"},
        {"0", true, true, "0.00%"},
        {".5", true, true, "0.50%"},
        {"%", true, true, ""},
        {"", true, true, ""},
        {"abc", true, true, ""},
        {"0.5", false, true, "0.50"},
        {"1234.5", false, true, "1234.50"},
        {"-0.25", false, false, "(0.25)"},
        {"1e999", false, true, ""},
    };
    for (const PercentCase& c : cases)
        EXPECT_EQ(FormatPercent(c.in, c.asPercent, c.minus), c.out) << c.in.toStdString();
}

TEST_F(ControlFuns, KeyFiltersKeepExactlyTheirCharacters)
{
    const std::set<int> controls = {8, 9, 10, 13, 27, 127};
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
        letters.insert(c + 32);
    }
    struct Filter {
        const char* name;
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
        for (int code = 0; code < 256; ++code) {
            int k = code;
            const int r = f.fn(k);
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
        int limit;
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
    auto* inside = new QLabel("City", frame);
    auto* button = new QPushButton("Find", &w);
    auto* other = new QSlider(&w);
    const QColor yellow(255, 255, 0), white(255, 255, 255), red(255, 0, 0), black(0, 0, 0);

    for (QWidget* c : std::initializer_list<QWidget*>{box, combo, label, check, option, frame, button, other})
        MarkRequired(true, c);
    EXPECT_EQ(box->palette().color(QPalette::Base), yellow);
    EXPECT_EQ(combo->palette().color(QPalette::Button), yellow);
    EXPECT_EQ(combo->palette().color(QPalette::Base), yellow);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), red);
    EXPECT_EQ(check->palette().color(QPalette::WindowText), red);
    EXPECT_EQ(option->palette().color(QPalette::WindowText), red);
    EXPECT_EQ(button->palette().color(QPalette::Button), yellow);
    EXPECT_TRUE(frame->property("twRequired").toBool());
    EXPECT_NE(inside->palette().color(QPalette::WindowText), red) << "a frame's mark stays on its caption";
    EXPECT_FALSE(other->property("twRequired").isValid());
    for (QWidget* c : std::initializer_list<QWidget*>{box, combo, label, check, option, frame, button})
        EXPECT_TRUE(c->property("twRequired").toBool()) << c->metaObject()->className();

    for (QWidget* c : std::initializer_list<QWidget*>{box, combo, label, check, option, frame, button})
        MarkRequired(false, c);
    EXPECT_EQ(box->palette().color(QPalette::Base), white);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), black);
    EXPECT_EQ(button->palette().color(QPalette::Button), QApplication::palette().color(QPalette::Button));
    for (QWidget* c : std::initializer_list<QWidget*>{box, combo, label, check, option, frame, button})
        EXPECT_FALSE(c->property("twRequired").toBool()) << c->metaObject()->className();
    MarkRequired(true, nullptr);   // nothing to mark
}

TEST_F(ControlFuns, ComboIndexOfItemDataFindsTheFirstMatch)
{
    QComboBox c;
    EXPECT_EQ(ComboIndexOfItemData(&c, 0), -1);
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
    for (int v : {3, 4, 3}) {
        auto* i = new QListWidgetItem(QString::number(v), &l);
        i->setData(Qt::UserRole, v);
    }
    EXPECT_EQ(ComboIndexOfItemData(&l, 3), 0);
    EXPECT_EQ(ComboIndexOfItemData(&l, 4), 1);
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
    editable.setEditable(true);
    editable.setEditText("JONES");
    SelectAllText(&editable);
    EXPECT_EQ(editable.lineEdit()->selectedText(), "JONES");
    QComboBox list;
    list.addItem("X");
    SelectAllText(&list);   // a drop-down list has no text to select
    SelectAllText(nullptr);
}

}
