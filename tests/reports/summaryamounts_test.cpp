// The two windows of summary amounts for pre-software reporting: how the boxes show and take
// amounts, the totals of each layout, what OK writes back into the report editor's summary object
// and what Cancel and view only leave alone; and the editor's summary button: the layout by year,
// administrative support by committee, the previous balance taken back, the amounts stored with
// the report.
#include "ReportInfoFixture.h"
#include "ShellWindows.h"
#include "frmSummary07.h"
#include "frmSummaryOld.h"

#include <QApplication>

using tw::Currency;
using tw::Value;
using tw::ui::Answer;
using namespace twtest;

namespace {

Currency cents(int64_t c) { return Currency::fromCents(c); }

// One summary window at a time is kept in summaryWindow, and amount() and summaryButton() look
// only there. Windows opened by the report editor are not kept in it, so the tests that go through
// the editor search the dialog they are handed.
class SummaryAmounts : public ReportInfoFixture {
protected:
    // The window as the report editor opens it over `summary`, shown and active.
    template <class W>
    W& openSummary(clsReportSummary* summary, Currency previous = {}, WindowMode mode = WindowMode::Edit,
                   bool allowAdmin = false)
    {
        // Everything the window needs is set before Load(), which then shows it: the mode, the
        // previous balance, the permission for administrative support and the summary object.
        auto w = std::make_unique<W>();
        w->setMode(mode);
        w->setPreviousEndBalance(previous);
        if (allowAdmin)
            w->setAllowAdminSupport(true);
        w->SetReportSummary(summary);
        w->Load();
        drive::showActive(w.get());
        // The reference is taken before the pointer is moved and stays good, since the move does
        // not touch the window itself. It ends with summaryWindow.reset() or with the next
        // openSummary.
        W& ref = *w;
        summaryWindow = std::move(w);
        return ref;
    }
    QLineEdit* amount(int i) const { return drive::child<QLineEdit>(summaryWindow.get(), QString("txtAmount_%1").arg(i)); }
    QPushButton* summaryButton(const char* name) const { return drive::child<QPushButton>(summaryWindow.get(), name); }
    static bool buttonFace(QLineEdit* box)
    {
        // A box that takes no typing is painted in the colour of a button, so its background is
        // compared with the application's button colour.
        return box->palette().color(QPalette::Base) == QApplication::palette().color(QPalette::Button);
    }

    void registerSummaryWindows()
    {
        // The report editor opens these windows by name, so they have to be registered before its
        // summary button is pressed.
        ShellWindows::Add<frmSummary07>("frmSummary07");
        ShellWindows::Add<frmSummaryOld>("frmSummaryOld");
    }
    // A new disclosure report of that year without a previous report; the summary button pressed,
    // the window `name` driven by `handler`.
    void openFromEditor(long committeeID, const QString& year, const QString& name, std::function<void(QDialog&)> handler)
    {
        open(committeeID, WindowMode::Add);
        drive::choose(combo("cboPreviousReport"), "[No Previous Report]");
        drive::retype(box("txtYear"), year);
        // The year counts once its box is left, so the focus moves on before the summary button is
        // pressed.
        drive::leaveTo(box("txtFundraiserCount"));
        drive::nested(*dialogs, name, std::move(handler), [&] { drive::click(button("cmdSummarySetup")); });
    }

    // Held by the common base class, so that either layout fits.
    std::unique_ptr<SummaryAmountsWindow> summaryWindow;
};

// ---- boxes ----

TEST_F(SummaryAmounts, AmountsShowAsMoneyAndAreTypedAsPlainNumbers)
{
    clsReportSummary s;
    s.setBalanceAmount(1, cents(-123450));
    s.setExpenditureAmount(5, Currency::fromDollars(-50));
    openSummary<frmSummary07>(&s);
    EXPECT_EQ(amount(2)->text(), "$.00") << "zero has no digit before the point";
    EXPECT_EQ(amount(17)->text(), "$-50.00");
    EXPECT_EQ(amount(1)->text(), "$-1,234.50");
    EXPECT_TRUE(amount(0)->hasFocus()) << "the window opens in box 0";

    // Entering a box shows the plain number, all of it selected; at most 13 characters go in.
    drive::leaveTo(amount(1));
    EXPECT_EQ(amount(1)->text(), "-1234.5");
    EXPECT_EQ(amount(1)->selectedText(), "-1234.5");
    // Typing replaces the selected text, and of the 17 characters the last four are refused.
    drive::type(amount(1), "12345678901234567");
    EXPECT_EQ(amount(1)->text(), "1234567890123");
    drive::leaveTo(amount(2));
    EXPECT_EQ(amount(1)->text(), "$1,234,567,890,123.00");
    // There are no receipts and the expenditures are -50, so taking them off adds 50: ...123
    // becomes ...173.
    EXPECT_EQ(amount(20)->text(), "$1,234,567,890,173.00") << "box 1 + receipts - expenditures";

    // Only the number keys go in; a lone minus sign is no amount: blank, and nothing in the totals.
    drive::type(amount(2), "1a2b");
    EXPECT_EQ(amount(2)->text(), "12");
    drive::retype(amount(3), "-");
    drive::leaveTo(amount(4));
    EXPECT_EQ(amount(3)->text(), "");
    // Box 2 holds 12 and the cleared box 3 adds nothing.
    EXPECT_EQ(amount(12)->text(), "$12.00");
}

// In the older layout boxes 2 to 11 hold 4 to 2048 cents and add up to $40.92, boxes 13 to 18 to
// $5,160.96, and the end balance is 0.02 + 40.92 - 5,160.96 = $-5,120.02. A box left out or
// counted twice changes the sum, and the difference names the box.
TEST_F(SummaryAmounts, TheTotalsCoverTheBoxesOfEachLayout)
{
    // Each box gets a power of two in cents, so a total tells exactly which boxes it counts.
    struct Case {
        const char* window;
        std::vector<int> receipts;
        std::vector<int> expenditures;
        std::vector<int> typed;   // every box the user can type into
    };
    // Boxes 21, 22, 23 and 27 are typed but stand in neither list of addends, so amounts that leak
    // from them into a total show up. Box 11 is typed in the older layout only.
    const Case cases[] = {
        {"frmSummary07", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 24, 25}, {13, 14, 15, 16, 17, 18, 26},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 24, 25, 13, 14, 15, 26, 16, 17, 18, 21, 22, 23, 27}},
        {"frmSummaryOld", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {13, 14, 15, 16, 17, 18},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 21, 22, 23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        clsReportSummary s;
        // The 2007 layout carries the goods-and-services contributions in its hidden box 11.
        s.setReceiptAmount(10, cents(int64_t(1) << 11));
        // The window class is a template argument and has to be known at compile time, so the name
        // picks between two calls. Administrative support is allowed in both, as box 21 is typed
        // too.
        if (QString(c.window) == "frmSummary07")
            openSummary<frmSummary07>(&s, {}, WindowMode::Edit, true);
        else
            openSummary<frmSummaryOld>(&s, {}, WindowMode::Edit, true);
        EXPECT_EQ(amount(11)->isHidden(), QString(c.window) == "frmSummary07");
        for (int i : c.typed) {
            drive::retype(amount(i), Currency::fromCents(int64_t(1) << i).toString());
            // Leaving the box is what works out the totals.
            drive::leave(amount(i));
        }
        auto sum = [](const std::vector<int>& boxes) {
            int64_t total = 0;
            for (int i : boxes)
                total += int64_t(1) << i;
            return total;
        };
        const int64_t receipts = sum(c.receipts), expenditures = sum(c.expenditures);
        auto money = [](int64_t cents) { return modControlFuns::FormatMoney(Currency::fromCents(cents).toString()); };
        EXPECT_EQ(amount(12)->text(), money(receipts));
        EXPECT_EQ(amount(19)->text(), money(expenditures));
        EXPECT_EQ(amount(20)->text(), money((int64_t(1) << 1) + receipts - expenditures)) << "box 0 takes no part";
        for (int i : {12, 19, 20}) {
            EXPECT_FALSE(amount(i)->isEnabled()) << i;
            EXPECT_TRUE(buttonFace(amount(i))) << i;
        }
        // The window goes before this round's summary object does.
        summaryWindow.reset();
    }
}

// ---- OK, Cancel, view only ----

TEST_F(SummaryAmounts, OkWritesEveryBoxBackRoundedToTheCent)
{
    clsReportSummary s;
    s.setReceiptAmount(10, Currency::fromRaw(12345));       // 1.2345, carried in the hidden box
    s.setOtherAmount(6, Currency::fromDollars(600));        // administrative support, not typed here
    s.setExpenditureAmount(7, Currency::fromRaw(99999));    // interest paid: no box shows it
    s.setOtherAmount(2, Currency::fromDollars(7));          // outstanding loans: no box either
    s.setBalanceAmount(1, Currency::fromRaw(5001));         // 0.5001, shown and written back as 0.50
    auto& w = openSummary<frmSummary07>(&s, Currency::fromDollars(10));
    // openSummary did not allow administrative support, which is its default. The box still shows
    // the stored amount.
    EXPECT_FALSE(amount(21)->isEnabled()) << "administrative support is for a PAC with a parent entity";
    EXPECT_TRUE(buttonFace(amount(21)));
    EXPECT_EQ(amount(21)->text(), "$600.00");
    drive::retype(amount(0), "75");
    drive::retype(amount(3), "12.345");
    drive::retype(amount(24), "-3");
    drive::retype(amount(26), "40");
    drive::type(amount(27), "5");
    drive::click(summaryButton("cmdOk"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.PreviousEndBalance(), Currency::fromDollars(75));
    EXPECT_EQ(s.ReceiptAmount(2), cents(1235));
    EXPECT_EQ(s.ReceiptAmount(14), Currency::fromDollars(-3));
    EXPECT_EQ(s.ExpenditureAmount(9), Currency::fromDollars(40));
    EXPECT_EQ(s.OtherAmount(9), Currency::fromDollars(5));
    // 1.2345 went in and 1.23 comes out, so OK rounds even an amount nobody touched.
    EXPECT_EQ(s.ReceiptAmount(10), cents(123)) << "the hidden box is written back as it was shown";
    EXPECT_EQ(s.BalanceAmount(1), cents(50));
    EXPECT_EQ(s.OtherAmount(6), Currency::fromDollars(600)) << "unchanged";
    EXPECT_EQ(s.ExpenditureAmount(7), Currency::fromRaw(99999)) << "a line without a box keeps what it held";
    EXPECT_EQ(s.OtherAmount(2), Currency::fromDollars(7));
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
}

// Four boxes of the 2007 layout do not exist here, and OK must not turn their lines into zeros.
TEST_F(SummaryAmounts, TheOlderLayoutLeavesTheLaterLinesAsTheyWere)
{
    clsReportSummary s;
    for (long line : {14, 15})
        s.setReceiptAmount(line, Currency::fromDollars(line));
    s.setExpenditureAmount(9, Currency::fromDollars(9));
    s.setOtherAmount(9, Currency::fromDollars(99));
    openSummary<frmSummaryOld>(&s);
    for (const char* absent : {"txtAmount_24", "txtAmount_25", "txtAmount_26", "txtAmount_27"})
        EXPECT_EQ(summaryWindow->findChild<QLineEdit*>(absent), nullptr) << absent;
    EXPECT_TRUE(amount(11)->isEnabled()) << "goods and services are typed in the older layout";
    drive::retype(amount(11), "25");
    drive::retype(amount(2), "10");
    drive::leave(amount(2));
    EXPECT_EQ(amount(12)->text(), "$35.00") << "lines 14 and 15 are not in this window's total";
    drive::click(summaryButton("cmdOk"));
    EXPECT_EQ(s.ReceiptAmount(10), Currency::fromDollars(25));
    EXPECT_EQ(s.ReceiptAmount(11), Currency::fromDollars(64)) << "the object's own total counts them";
    EXPECT_EQ(s.ExpenditureAmount(9), Currency::fromDollars(9));
    EXPECT_EQ(s.OtherAmount(9), Currency::fromDollars(99));
}

// The amounts are changed in the boxes only until OK is pressed. That holds for the summary object
// and for the previous balance, which the window keeps apart from it.
TEST_F(SummaryAmounts, CancelAndViewOnlyChangeNothing)
{
    clsReportSummary s;
    s.setReceiptAmount(2, Currency::fromDollars(200));
    auto& w = openSummary<frmSummary07>(&s, Currency::fromDollars(10));
    drive::retype(amount(3), "999");
    drive::retype(amount(0), "1");
    drive::leave(amount(0));
    drive::click(summaryButton("cmdCancel"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(s.ReceiptAmount(2), Currency::fromDollars(200));
    EXPECT_EQ(w.PreviousEndBalance(), Currency::fromDollars(10));
    summaryWindow.reset();
    openSummary<frmSummary07>(&s, Currency::fromDollars(10));
    EXPECT_EQ(amount(3)->text(), "$200.00") << "a second opening shows the old amounts";
    EXPECT_EQ(amount(0)->text(), "10") << "box 0 has the focus, so it shows its plain number";
    summaryWindow.reset();

    // Administrative support is allowed here, to show that view only outranks it.
    auto& v = openSummary<frmSummary07>(&s, Currency::fromDollars(10), WindowMode::ViewOnly, true);
    EXPECT_FALSE(drive::child<QGroupBox>(&v, "grpSummary")->isEnabled());
    EXPECT_FALSE(amount(3)->isEnabled());
    EXPECT_TRUE(summaryButton("cmdOk")->isHidden());
    EXPECT_EQ(summaryButton("cmdCancel")->text(), "&Close");
    EXPECT_EQ(amount(3)->text(), "$200.00");
    drive::click(summaryButton("cmdCancel"));
    EXPECT_EQ(s.ReceiptAmount(2), Currency::fromDollars(200));
    summaryWindow.reset();

    // Opened without an object: view only, nothing to show.
    auto& none = openSummary<frmSummaryOld>(nullptr, Currency::fromDollars(10));
    // The window was asked for in edit mode and switched to view only by itself. Its boxes stay
    // blank instead of showing $.00, and box 0 does not show the previous balance of 10 it was
    // given either.
    EXPECT_EQ(none.Mode(), WindowMode::ViewOnly);
    EXPECT_TRUE(summaryButton("cmdOk")->isHidden());
    for (int i : {0, 1, 12, 19, 20})
        EXPECT_EQ(amount(i)->text(), "") << i;
}

// Cancel with the focus still in an amount box, and the window gone as the editor lets it go: the
// box's leave (which works out the totals) does not run on the window going, and nothing is kept.
TEST_F(SummaryAmounts, CancelWithTheFocusInABoxClosesTheWindow)
{
    clsReportSummary s;
    s.setReceiptAmount(2, Currency::fromDollars(200));
    openSummary<frmSummary07>(&s, Currency::fromDollars(10));
    drive::retype(amount(3), "999");
    // Puts the focus where a user who cancels in the middle of typing would have it.
    drive::focusBeforeActivation(amount(3));
    drive::click(summaryButton("cmdCancel"));
    EXPECT_FALSE(summaryWindow->isVisible());
    summaryWindow.reset();
    EXPECT_EQ(s.ReceiptAmount(2), Currency::fromDollars(200));
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
}

// ---- from the report editor ----

TEST_F(SummaryAmounts, TheReportYearChoosesTheLayout)
{
    registerSummaryWindows();
    const long id = committee();
    // 2006 is the last year with the older layout and 2007 the first with the newer one.
    const std::pair<const char*, const char*> cases[] = {
        {"2006", "frmSummaryOld"}, {"2007", "frmSummary07"}, {"2010", "frmSummary07"}, {"", "frmSummary07"}};
    for (const auto& [year, name] : cases) {
        SCOPED_TRACE(year);
        openFromEditor(id, year, name, [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Summary Amounts for Pre-Software Reporting");
            // Box 27 exists in the newer layout only, so the window is recognised by its contents
            // as well as by its name.
            EXPECT_EQ(d.findChild<QLineEdit*>("txtAmount_27") != nullptr, QString(name) == "frmSummary07");
        });
        window.reset();
    }
}

// No report has the key 4711, so the editor opens without data. Its summary button must then do
// nothing at all.
TEST_F(SummaryAmounts, AReportThatDidNotLoadHasNoAmountsToShow)
{
    registerSummaryWindows();
    const long id = committee();
    boxes->answers = {Answer::Ok, Answer::Ok};
    open(id, WindowMode::Edit, "DIS", 4711);
    const auto shown = boxes->shown.size();
    // The button has to be enabled, or the click would do nothing for a different reason and the
    // test would pass without showing anything.
    ASSERT_TRUE(button("cmdSummarySetup")->isEnabled());
    drive::click(button("cmdSummarySetup"));
    EXPECT_TRUE(dialogs->opened.empty()) << "no summary object, no window";
    EXPECT_EQ(boxes->shown.size(), shown) << describeBoxes(*boxes).toStdString();
}

// Both conditions are needed: SS fails with the right committee type, and PE fails with the wrong
// one. The editor decides this from the committee and passes it on to the window.
TEST_F(SummaryAmounts, OnlyAPacWithAParentEntityTypesAdministrativeSupport)
{
    registerSummaryWindows();
    struct Case {
        const char* type;
        const char* pacType;
        bool typed;
    };
    const Case cases[] = {{"PAC", "PE", true}, {"PAC", "SS", false}, {"CAN", "PE", false}, {"PTY", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.pacType);
        const long id = committee(c.type, "S", {{"pac_type_code", c.pacType}});
        openFromEditor(id, "2024", "frmSummary07", [&](QDialog& d) {
            auto* admin = drive::child<QLineEdit>(&d, "txtAmount_21");
            EXPECT_EQ(admin->isEnabled(), c.typed);
            EXPECT_EQ(admin->text(), "$.00");
        });
        window.reset();
    }
}

// Three visits to the window within one unsaved report. OK hands the amounts to the editor, Cancel
// drops them, and only saving the report writes them to the table.
TEST_F(SummaryAmounts, ThePreviousBalanceComesBackWithOkAndIsStoredWithTheReport)
{
    registerSummaryWindows();
    const long id = committee();
    open(id, WindowMode::Add);
    const long key = reservedKey();
    fillFirstQuarter();
    // Presses the editor's summary button and runs the handler on the window that opens; the
    // window is made active first, so that focus moves as it does for a user.
    auto summary = [&](std::function<void(QDialog&)> handler) {
        drive::nested(*dialogs, "frmSummary07", [&](QDialog& d) {
            drive::showActive(&d);
            handler(d);
        }, [&] { drive::click(button("cmdSummarySetup")); });
    };
    auto amountIn = [](QDialog& d, int i) { return drive::child<QLineEdit>(&d, QString("txtAmount_%1").arg(i)); };
    summary([&](QDialog& d) {
        drive::retype(amountIn(d, 0), "100");
        drive::retype(amountIn(d, 3), "200.00");
        drive::leave(amountIn(d, 3));
        EXPECT_EQ(amountIn(d, 12)->text(), "$200.00");
        drive::click(drive::child<QPushButton>(&d, "cmdOk"));
    });
    summary([&](QDialog& d) {
        // Box 0 has the focus on opening and would show its plain number, so it is left before its
        // money text is read.
        drive::leave(amountIn(d, 0));
        EXPECT_EQ(amountIn(d, 0)->text(), "$100.00");
        EXPECT_EQ(amountIn(d, 3)->text(), "$200.00");
        drive::retype(amountIn(d, 0), "5");
        drive::retype(amountIn(d, 3), "1");
        drive::click(drive::child<QPushButton>(&d, "cmdCancel"));
    });
    summary([&](QDialog& d) {
        drive::leave(amountIn(d, 0));
        EXPECT_EQ(amountIn(d, 0)->text(), "$100.00") << "Cancel took nothing back";
        drive::click(drive::child<QPushButton>(&d, "cmdCancel"));
    });
    ok();
    ASSERT_EQ(spy->count(), 1) << describeBoxes(*boxes).toStdString();
    // The report was new, so its summary row is expected under the key reserved when the editor
    // opened.
    auto row = query("select * from comm_report_summary where Report_id = ?", {key});
    ASSERT_FALSE(row->eof());
    EXPECT_EQ(row->field("Previous_balance").toCurrency(), Currency::fromDollars(100));
    EXPECT_EQ(row->field("Rec_individual").toCurrency(), Currency::fromDollars(200));
    EXPECT_EQ(row->field("Rec_total").toCurrency(), Currency::fromDollars(200));
}

}
