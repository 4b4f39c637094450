// The input rules attached to boxes: typed and pasted characters, leaving a box, entering it.
#include "DataWindow.h"
#include "FieldFilter.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include "TwFixture.h"
#include "modControlFuns.h"
#include "modGlobal.h"

#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

using Kind = FieldFilter::Kind;

namespace {

// Attaches input rules to real widgets and feeds them characters by typing, pasting, dropping and
// the box's own menu, expecting the same filtering each way. Entering and leaving are tested by
// moving the focus between `box` and `next`, since that is what selects, trims or reformats a
// text; `note` covers boxes with several lines. The widgets are rebuilt for each test inside a
// host that is shown and active, because focus moves need an active window. The last test uses a
// data window that can turn its own key rule off.
class FieldRules : public twtest::TwFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the widgets exist, and TearDown goes in reverse, so
        // the widgets are gone before it is taken down.
        TwFixture::SetUp();
        host = std::make_unique<QWidget>();
        auto* lay = new QVBoxLayout(host.get());
        box = new QLineEdit(host.get());
        next = new QLineEdit(host.get());
        note = new QPlainTextEdit(host.get());
        lay->addWidget(box);
        lay->addWidget(next);
        lay->addWidget(note);
        drive::showActive(host.get());
    }
    void TearDown() override
    {
        // The host owns the three boxes, so the bare pointers to them are invalid from here on.
        host.reset();
        TwFixture::TearDown();
    }
    std::unique_ptr<QWidget> host;
    QLineEdit* box = nullptr;
    QLineEdit* next = nullptr;
    QPlainTextEdit* note = nullptr;
};

// Text dropped onto the box as a drag from another program ends.
void drop(QWidget* target, const QString& text)
{
    QMimeData data;
    data.setText(text);
    // An enter event goes first, as in a real drag. sendEvent returns after delivery, so both
    // events can point to `data` on the stack.
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent dropped(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
}

// One entry and what must remain of it. The typing and pasting tests share the table, so a row
// holds for both routes.
struct KeyCase {
    Kind kind;
    QString typed;
    QString kept;
};

// The filters judge single characters, not whether the whole reads as a value: "$1,234.5a-" in a
// money box loses the $, the comma and the letter but keeps the trailing minus, and "-1.2e3"
// becomes "-1.23". Text and Plain both raise case and drop the double quote; they differ only when
// the box is left.
const KeyCase kKeyCases[] = {
    {Kind::Text, "ab\"c 1", "ABC 1"},
    {Kind::Plain, "x\"y", "XY"},
    {Kind::Date, "12/15\\03-.x", "12/15\\03-."},
    {Kind::Money, "$1,234.5a-", "1234.5-"},
    {Kind::Numeric, "-1.2e3", "-1.23"},
    {Kind::Percent, "12.5%-", "12.5%"},
    {Kind::Digits, "12-34.5 6", "123456"},
    {Kind::SignedNumber, "-12.5a", "-12.5"},
    {Kind::AlphaNumeric, "ab-1_2\"", "AB12"},
};

TEST_F(FieldRules, TypedCharactersGetTheWindowRuleThenTheBoxFilter)
{
    for (const KeyCase& c : kKeyCases) {
        box->clear();
        // The box keeps its rules from row to row, so attaching again has to replace the earlier
        // kind.
        FieldFilter::attach(box, c.kind);
        drive::type(box, c.typed);
        EXPECT_EQ(box->text(), c.kept) << c.typed.toStdString();
    }
}

TEST_F(FieldRules, PastedTextGetsTheSameRules)
{
    for (const KeyCase& c : kKeyCases) {
        box->clear();
        FieldFilter::attach(box, c.kind);
        drive::paste(box, c.typed);
        EXPECT_EQ(box->text(), c.kept) << c.typed.toStdString();
    }
    // A pasted text replaces the selection, and a line box keeps one line.
    FieldFilter::attach(box, Kind::Text);
    box->setText("OLD");
    box->selectAll();
    // CR and LF each turn into a blank, which gives the two blanks in "NEW  LINE"; the quotes
    // disappear.
    drive::paste(box, "new\r\n\"line\"");
    EXPECT_EQ(box->text(), "NEW  LINE");
}

TEST_F(FieldRules, APasteTypesNoControlCharacters)
{
    // SOH, BEL, ESC, TAB and DEL are no characters of a check number; a line box takes its line
    // breaks as blanks, a box of several lines keeps each as one line break, whatever ends it.
    const QString controls = QString("1\x01" "2\x07" "3\x1b" "4\t5") + QChar(127) + "6";
    for (Kind kind : {Kind::Text, Kind::Plain, Kind::Digits}) {
        box->clear();
        FieldFilter::attach(box, kind);
        drive::paste(box, controls);
        // Only digits are left once the control characters are gone, so Text, Plain and Digits
        // must all agree.
        EXPECT_EQ(box->text(), "123456") << int(kind);
    }
    FieldFilter::attach(box, Kind::Text);
    box->clear();
    // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
    // one.
    drop(box, "a\x1b" "b\r\nc");
    EXPECT_EQ(box->text(), "AB  C") << "CR and LF each a blank, as a line box takes them";

    FieldFilter::attach(note, Kind::Text);
    // Holds all three line endings: CR LF counts as one break, and a lone CR or LF as one each.
    // The tab is dropped, not turned into a blank, hence FIRSTLINE.
    drive::paste(note, "first\x07\tline\r\nsecond\rthird\nfourth\x1b");
    EXPECT_EQ(note->toPlainText(), "FIRSTLINE\nSECOND\nTHIRD\nFOURTH");
    EXPECT_EQ(modControlFuns::StoredLines(note), "FIRSTLINE\r\nSECOND\r\nTHIRD\r\nFOURTH") << "as the books keep lines";
}

TEST_F(FieldRules, DroppedTextGetsTheSameRules)
{
    FieldFilter::attach(box, Kind::Text);
    box->clear();
    drop(box, "o\"brien");
    EXPECT_EQ(box->text(), "OBRIEN");
}

TEST_F(FieldRules, PasteFromTheBoxMenuGetsTheSameRules)
{
    // The box's own menu opens; its Paste is chosen as a person would.
    QApplication::clipboard()->setText("o\"brien");
    for (QWidget* target : std::initializer_list<QWidget*>{box, note}) {
        FieldFilter::attach(target, Kind::Text);
        target->setFocus(Qt::TabFocusReason);
        bool chosen = false;
        // Queued before the menu opens, so that it fires while the menu is up. `chosen` is read
        // right after the event is sent, so the test counts on that call lasting until the menu
        // has closed.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            // Qt's action text may carry an & and, after the word, the shortcut, so the & is
            // removed and only the beginning is compared.
            for (QAction* a : menu->actions())
                if (QString(a->text()).remove('&').startsWith("Paste")) {
                    chosen = true;
                    a->trigger();
                }
            // Closes the menu whether or not Paste was found, so that the test cannot hang in it.
            menu->close();
        });
        // A plain text edit receives its mouse events through its viewport, a line edit directly.
        QWidget* at = target == note ? note->viewport() : target;
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(3, 3), at->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(at, &e);
        EXPECT_TRUE(chosen);
    }
    EXPECT_EQ(box->text(), "OBRIEN");
    EXPECT_EQ(note->toPlainText(), "OBRIEN");
}

TEST_F(FieldRules, TheSwitchOffKeepsLettersButNeverTheQuote)
{
    // The switch governs capitals only; the double quote is dropped whatever it says.
    modGlobal::gUpperCaseInput = false;
    FieldFilter::attach(box, Kind::Text);
    drive::type(box, "ab\"c");
    EXPECT_EQ(box->text(), "abc");
}

TEST_F(FieldRules, ShortcutsAreNotCharacters)
{
    FieldFilter::attach(box, Kind::Date);
    drive::type(box, "12");
    // Typing leaves no selection to rely on, so one found after the key can only come from
    // select-all.
    box->deselect();
    // Ctrl+A arrives with the text \x01, which a date box does not accept as a character. The
    // filter has to look at the modifier and let the key through.
    drive::key(box, Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
    EXPECT_EQ(box->selectedText(), "12") << "select-all still works in a date box";
}

TEST_F(FieldRules, LeavingABoxRunsItsLeaveRule)
{
    struct Case {
        Kind kind;
        QString typed;
        QString left;
    };
    // "1203" is read as month 1, day 2, year 03. February 30 does not exist, so that box is
    // emptied. Text is trimmed on leaving while Plain keeps its blanks, and Digits keeps a leading
    // zero.
    const Case cases[] = {
        {Kind::Date, "1203", "01/02/2003"},
        {Kind::Date, "02/30/2003", ""},
        {Kind::Money, "1234.5", "$1,234.50"},
        {Kind::Money, "-1234.5", "$-1,234.50"},
        {Kind::Percent, "12.5", "12.50%"},
        {Kind::Text, "  SMITH  ", "SMITH"},
        {Kind::Plain, " A ", " A "},
        {Kind::Digits, "0123", "0123"},
    };
    FieldFilter* f = FieldFilter::attach(box, Kind::Text);
    int leftCount = 0;
    QObject::connect(f, &FieldFilter::left, [&] { ++leftCount; });
    for (const Case& c : cases) {
        // Each case starts with the focus elsewhere, so clearing the box and changing its kind are
        // not part of an edit and the typing enters it afresh.
        next->setFocus(Qt::TabFocusReason);
        box->clear();
        f->setKind(c.kind);
        drive::type(box, c.typed);
        // Taken after the typing, so the difference counts this one leaving.
        const int before = leftCount;
        drive::leaveTo(next);
        EXPECT_EQ(box->text(), c.left) << c.typed.toStdString();
        EXPECT_EQ(leftCount, before + 1);
        EXPECT_TRUE(next->hasFocus()) << "the focus is never held back";
    }
}

TEST_F(FieldRules, LosingTheActivationIsNotLeavingTheBox)
{
    FieldFilter::attach(box, Kind::Date);
    drive::type(box, "1203");
    // Switching to another program or opening a popup also sends FocusOut. If that counted as
    // leaving, a half-typed date would be rewritten under the user's hands.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(box, &out);
    EXPECT_EQ(box->text(), "1203");
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(box, &popup);
    EXPECT_EQ(box->text(), "1203");
}

TEST_F(FieldRules, EnteringABoxSelectsItsText)
{
    FieldFilter::attach(box, Kind::Text);
    box->setText("SMITH");
    box->deselect();
    next->setFocus(Qt::TabFocusReason);
    // A line edit by itself selects its text when entered by Tab, not by mouse, so the selection
    // here is the filter's work.
    box->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(box->selectedText(), "SMITH");
}

TEST_F(FieldRules, ANoteBoxKeepsItsLines)
{
    FieldFilter::attach(note, Kind::Text);
    drive::type(note, "first \"line\"\nsecond");
    EXPECT_EQ(note->toPlainText(), "FIRST LINE\nSECOND");
    drive::paste(note, "\nthird \"x\"");
    EXPECT_EQ(note->toPlainText(), "FIRST LINE\nSECOND\nTHIRD X");
    // Leaving trims the ends of a Text box but must not touch the breaks between its lines.
    drive::leaveTo(next);
    EXPECT_EQ(note->toPlainText(), "FIRST LINE\nSECOND\nTHIRD X");
}

TEST_F(FieldRules, AnEditableComboTakesTheRulesOnItsEditPart)
{
    QComboBox combo(host.get());
    combo.setEditable(true);
    FieldFilter* f = FieldFilter::attach(&combo, Kind::Text);
    ASSERT_TRUE(f);
    // The keys go to the combo's inner line edit, yet the filter is found through the combo
    // itself.
    EXPECT_EQ(FieldFilter::of(&combo), f);
    drive::type(combo.lineEdit(), "ab\"c");
    EXPECT_EQ(combo.currentText(), "ABC");
    QComboBox list;
    // Null is the answer for a combo without an edit part, so a caller has to test the result
    // before using it.
    EXPECT_EQ(FieldFilter::attach(&list, Kind::Text), nullptr) << "a drop-down list takes no typing";
}

TEST_F(FieldRules, AMoneyBoxIsTypedAsAPlainNumberAndShownAsMoney)
{
    // "0" is shown as "$.00", without a digit before the point, and still comes back as "0".
    // "1.2.3" and "-" consist of allowed characters but form no number, so leaving the box empties
    // it.
    struct Case {
        QString typed;
        QString left;       // when the box is left
        QString reentered;  // when it is entered again
    };
    const Case cases[] = {
        {"1234.5", "$1,234.50", "1234.5"},
        {"-20", "$-20.00", "-20"},
        {"0", "$.00", "0"},
        {"1.2.3", "", ""},
        {"-", "", ""},
    };
    FieldFilter::attach(box, Kind::Money);
    for (const Case& c : cases) {
        drive::retype(box, c.typed);
        drive::leaveTo(next);
        EXPECT_EQ(box->text(), c.left) << c.typed.toStdString();
        box->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(box->text(), c.reentered) << c.typed.toStdString();
        EXPECT_EQ(box->selectedText(), c.reentered) << "entering the box selects the plain number";
    }
    // A shown amount in the other form reads the same.
    next->setFocus(Qt::TabFocusReason);
    // Parentheses mean a negative amount; the plain form has a minus sign and drops the commas and
    // the trailing zeros.
    box->setText("($1,250.00)");
    box->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(box->text(), "-1250");
    // Coming back to the window is not entering the box: what was typed stays as it was.
    box->setText("12.50");
    // Had this counted as entering, "12.50" would have been rewritten as "12.5".
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(box, &back);
    EXPECT_EQ(box->text(), "12.50");
}

TEST_F(FieldRules, AMoneyBoxTakesThirteenCharactersWhileTypedAndNeverCutsALongerOne)
{
    FieldFilter::attach(box, Kind::Money);
    drive::retype(box, "12345678901234567");
    EXPECT_EQ(box->text(), "1234567890123") << "typing stops at 13 characters";
    drive::retype(box, "1");
    // One character in the box and thirteen pasted make fourteen. Cutting the last digit would
    // leave a different amount that looks valid, so nothing is taken.
    drive::paste(box, "2345678901234");
    EXPECT_EQ(box->text(), "1") << "a paste that would pass 13 is refused whole, never cut";
    drive::paste(box, "abc");
    EXPECT_EQ(box->text(), "1") << "pasted letters add nothing";
    drive::paste(box, "234.5");
    EXPECT_EQ(box->text(), "1234.5");

    // A stored amount longer than the cap is shown whole and may be edited down, never up.
    next->setFocus(Qt::TabFocusReason);
    // Shown, this amount has 19 characters; as a plain number it has 15, already past the 13
    // allowed for typing.
    box->setText("$922,337,203,685.47");
    box->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(box->text(), "922337203685.47");
    // Puts the cursor behind the text and drops the selection made on entering, so the next key
    // would add a character rather than replace the amount.
    box->setCursorPosition(box->text().size());
    drive::type(box, "9");
    EXPECT_EQ(box->text(), "922337203685.47");
    // The 14 characters left are still over the cap; an edit is allowed as long as it makes the
    // text shorter.
    drive::backspaces(box, 1);
    EXPECT_EQ(box->text(), "922337203685.4");
    drive::leaveTo(next);
    EXPECT_EQ(box->text(), "$922,337,203,685.40") << "the shown form is longer than 13 and is kept whole";

    // Outside the focus the cap is the shown form's 20: a drop onto the box may not pass it.
    EXPECT_EQ(FieldFilter::of(box)->lengthCap(), FieldFilter::kMoneyShownLength);
    box->setText("$1.00");
    // Five characters in the box and sixteen dropped make 21, one more than the 20 allowed outside
    // the focus.
    drop(box, "1234567890123456");
    EXPECT_EQ(box->text(), "$1.00");
    // 32767 is the default of QLineEdit. A lower maxLength would make Qt cut a long stored amount
    // when it is set.
    EXPECT_EQ(box->maxLength(), 32767) << "the box's own length is never what holds an amount";
}

TEST_F(FieldRules, AFullBoxStillPassesEnterOn)
{
    // Both caps are 4, so the fifth digit typed below is refused.
    FieldFilter::attach(box, Kind::Digits)->setLengthCaps(4, 4);
    int entered = 0;
    QObject::connect(box, &QLineEdit::returnPressed, [&] { ++entered; });
    drive::retype(box, "20261");
    ASSERT_EQ(box->text(), "2026");
    // Enter carries the text "\r"; counted as a character, it would be refused by the cap and
    // never reach the box.
    drive::key(box, Qt::Key_Return, "\r");
    EXPECT_EQ(entered, 1) << "Enter reaches the box (and the window's OK) when the box is full";
    drive::backspaces(box, 1);
    EXPECT_EQ(box->text(), "202");
}

// The name window's e-mail tab turns the window rule off: what is typed is kept.
class CaseKeepingWindow : public DataWindow {
public:
    CaseKeepingWindow()
    {
        setObjectName("frmKeep");
        auto* lay = new QVBoxLayout(this);
        txtEmail = new QLineEdit(this);
        txtOther = new QLineEdit(this);
        lay->addWidget(txtEmail);
        lay->addWidget(txtOther);
    }
    QLineEdit* txtEmail;
    QLineEdit* txtOther;
    bool keepCase = false;

protected:
    // keepCase changes after Load in the test, so the answer must be asked for while keys arrive
    // and not stored at load time.
    bool KeyPreviewActive() const override { return !keepCase; }
};

TEST_F(FieldRules, AWindowCanTurnItsRuleOff)
{
    CaseKeepingWindow w;
    // The constructor attaches no filter; the rule that the first typing meets comes from the data
    // window itself.
    ASSERT_TRUE(w.Load());
    drive::showActive(&w);
    drive::type(w.txtOther, "ab\"c");
    EXPECT_EQ(w.txtOther->text(), "ABC") << "every text box of a data window has the rule";
    w.keepCase = true;
    // With the window rule off even the double quote stays, unlike in a box of kind Text with just
    // the capitals switched off.
    drive::type(w.txtEmail, "Jo\"e@x.org");
    EXPECT_EQ(w.txtEmail->text(), "Jo\"e@x.org");
    drive::leaveTo(w.txtOther);
    w.Unload();
}

}
