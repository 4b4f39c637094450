// The exempt sales plan window as the plans list opens it: the totals of its items, the submitted
// and unsubmitted plan, what a save stores and which reports it marks, the items written under a
// plan that is abandoned, the item list it opens, and the modes.
#include "EntryFixture.h"
#include "FakeItemList.h"
#include "clsComment.h"

#include <QPlainTextEdit>
#include <QRadioButton>

using namespace twtest;
using drive::click;

namespace {

// Works the exempt sales plan window through its controls and then compares what it shows with the
// rows it leaves in the database. A test adds its accounts, plans, items and reports as rows,
// opens the window through openPlan in mode 1 (new), 2 (stored) or 3 (view only), and acts in a
// callback that runs while the window is up. The item list it opens is replaced by a handler
// registered beforehand, which writes items under the plan's key and may report totals back.
// Message boxes are collected in boxes, so a run expected to be quiet ends by requiring that
// collection to be empty.
class ExemptSales : public EntryFixture {
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        // CHK is the first account entered, so it heads the list in the account order test, and it
        // is the one account there when a new plan picks its account by itself.
        account("CHK");
    }
    // The id travels as the window's ExemptSaleID property, as qlonglong because QVariant has no
    // constructor for long. In mode 1 the id does not load anything: a new plan opened with a
    // stored plan's id still comes up blank.
    Opened openPlan(int mode, long id, const std::function<void(QDialog&)>& drive)
    {
        return open("frmExemptSale", {{"ExemptSaleID", qlonglong(id)}}, mode, drive);
    }
    // Both default dates fall in May 2026. A test replaces a default by naming the same column in
    // more, as the start date test does with January and August.
    long plan(const char* desc, Cols more = {})
    {
        Cols cols{{"Plan_desc", desc}, {"start_date", "2026-05-01"}, {"end_date", "2026-05-31"}};
        merge(cols, std::move(more));
        return addRow("exempt_sales", cols);
    }
    // Nothing here derives the income from the price and quantity; it is stored as given. Most
    // calls keep them consistent by hand, such as 25.25 x 10 = 252.50, while the 999 rows do not.
    long item(long planID, const char* fmv, const char* price, long qty, const char* income, Cols more = {})
    {
        Cols cols{{"exempt_sale_id", planID}, {"fair_market_value", dollars(fmv)}, {"party_price", dollars(price)},
                  {"quantity", qty}, {"anticipated_income", dollars(income)}};
        merge(cols, std::move(more));
        return addRow("exempt_sales_items", cols);
    }
    // The item list writes items under the plan's key while it is open and reports their count and
    // sums when it closes.
    void registerItemList(std::function<void(FakeItemList&)> whileOpen) { FakeItemList::Register(*dialogs, std::move(whileOpen)); }
    // Tests compare this whole text at once, so the order of the summary's lines and the form of
    // its amounts are checked along with the sums.
    static QString totals(QDialog& d) { return child<QPlainTextEdit>(&d, "txtTotal")->toPlainText(); }
    static QRadioButton* option(QDialog& d, const char* name) { return child<QRadioButton>(&d, name); }
};

// The totals are plain column sums over the three current items: 12.50 + 30 + 5 = 47.50, 10 +
// 25.25 + 5 = 40.25, 40 + 10 + 1 = 51 and 400 + 252.50 + 5 = 657.50. The market value is not
// multiplied by the quantity, or the first item alone would give 500.
TEST_F(ExemptSales, AStoredPlanShowsTheTotalsOfItsCurrentItems)
{
    const long empty = plan("RAFFLE");
    const long bake = plan("BAKE SALE");
    item(bake, "12.50", "10", 40, "400");
    item(bake, "30", "25.25", 10, "252.50");
    // The 999 amounts make a wrong date boundary obvious: counting this row or the next would turn
    // the item count into 4 and push each sum up by 999.
    item(bake, "999", "999", 999, "999", {{"date_expire", "2026-06-15"}});      // ended today
    item(bake, "999", "999", 999, "999", {{"Date_effective", "2026-06-16"}});   // offered from tomorrow
    item(bake, "5", "5", 1, "5", {{"date_expire", "2026-06-16"}});              // ends tomorrow: counted
    struct Case {
        long id;
        const char* text;
    };
    // A plan without items still gets all five lines, and a zero amount is written as $.00, with
    // no digit before the point.
    const Case cases[] = {
        {empty, "Total Items: 0\nTotal Fair Market Value: $.00\nTotal Party Price: $.00\nTotal Quantity: 0\n"
                "Total Anticipated Income: $.00"},
        {bake, "Total Items: 3\nTotal Fair Market Value: $47.50\nTotal Party Price: $40.25\nTotal Quantity: 51\n"
               "Total Anticipated Income: $657.50"},
    };
    for (const Case& c : cases)
        openPlan(2, c.id, [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Exempt Sales Plan");
            EXPECT_EQ(totals(d), c.text);
            click(button(d, "cmdCancel"));
        });
    // A new plan starts with an empty summary and, with one account, that account chosen.
    openPlan(1, bake, [&](QDialog& d) {
        EXPECT_EQ(totals(d), "");
        EXPECT_EQ(list(d, "cboAccount")->currentText(), "CHK [CHECKING (1234)]");
        EXPECT_EQ(box(d, "txtDescription")->text(), "");
        click(button(d, "cmdCancel"));
    });
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
}

// A plan whose account has ended must not lose its link when something else on it is changed.
TEST_F(ExemptSales, AccountsInTheOrderEnteredAndAnEndedOneStaysLinked)
{
    account("SAVINGS", {{"account_type", "SAVINGS"}, {"account_number", "5678"}});
    // ACHECKING sorts before CHK by code but is entered after it, so the expected list tells the
    // two orders apart.
    account("ACHECKING");
    // The deletion date keeps OLD out of the choices, while the plan below still refers to it by
    // key and by code.
    const long old = account("OLD", {{"date_deleted", "2026-01-01"}});
    const long p = plan("BAKE SALE", {{"account_link", old}, {"Account_Code", "OLD"}});
    openPlan(2, p, [&](QDialog& d) {
        EXPECT_EQ(drive::items(list(d, "cboAccount")),
                  QStringList({"CHK [CHECKING (1234)]", "SAVINGS [SAVINGS (5678)]", "ACHECKING [CHECKING (1234)]"}))
            << "in the order the accounts were entered, not by code";
        // Nothing is selected because the linked account is not among the choices. The save must
        // read this as "no change", not as "no account".
        EXPECT_EQ(list(d, "cboAccount")->currentIndex(), -1);
        drive::retype(box(d, "txtDescription"), "BAKE AND CAKE SALE");
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible());
    });
    auto row = query("SELECT account_link, Account_Code, Plan_desc FROM exempt_sales WHERE unique_id = ?", {p});
    EXPECT_EQ(row->field("account_link").toLong(), old) << "kept while no other account is chosen";
    EXPECT_EQ(row->field("Account_Code").text(), "OLD");
    EXPECT_EQ(row->field("Plan_desc").text(), "BAKE AND CAKE SALE");
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
}

// Without a submit date the plan has no answer to wait for, so the approval controls are disabled
// and the save goes through without them.
TEST_F(ExemptSales, AnUnsubmittedPlanIsSavedWithoutAStatus)
{
    // Both typed dates, 8/1 and 8/31, fall in this quarter, so saving the new plan must mark the
    // report.
    const long rep = report("2026-07-01", "2026-09-30");
    const Opened r = openPlan(1, 0, [&](QDialog& d) {
        EXPECT_FALSE(option(d, "optApproved")->isEnabled());
        EXPECT_FALSE(option(d, "optDenied")->isEnabled());
        EXPECT_FALSE(box(d, "txtStatusDate")->isEnabled());
        EXPECT_EQ(box(d, "txtDescription")->property("twRequired").toBool(), true);
        EXPECT_FALSE(box(d, "txtStatusDate")->property("twRequired").toBool());
        EXPECT_FALSE(button(d, "cmdItems")->isEnabled()) << "no item list to open yet";
        // Three clean-ups are tested in one value: the outer spaces go, both double quotes go and
        // the rest is raised to upper case, leaving BAKE SALE.
        drive::type(box(d, "txtDescription"), "  \"bake\" sale  ");
        drive::type(box(d, "txtStartDate"), "8/1/2026");
        drive::type(box(d, "txtEndDate"), "8/31/2026");
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(r.cancels, 0);
    // (the note is checked below: a plan saved without one stores none)
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
    auto row = query("SELECT * FROM exempt_sales");
    // The later reads need a row, so the test stops here if the save stored none.
    ASSERT_FALSE(row->eof());
    // A newly added plan begins its own group, so its group key is its own key.
    EXPECT_EQ(row->field("Group_id").toLong(), row->field("unique_id").toLong());
    EXPECT_EQ(row->field("Plan_desc").text(), "BAKE SALE") << "upper case, no double quote, trimmed";
    EXPECT_EQ(row->field("account_link").toLong(), scalar("SELECT unique_id FROM comm_account").toLong());
    EXPECT_EQ(row->field("Account_Code").text(), "CHK");
    EXPECT_EQ(row->field("start_date").text(), "8/1/2026");
    // The columns must hold null; an empty text or a default status written by the save would fail
    // here.
    for (const char* untouched : {"Status", "status_date", "Comment"})
        EXPECT_TRUE(row->field(untouched).isNull()) << untouched;
    EXPECT_FALSE(row->field("approved").toBool()) << "a yes/no column holds no, as the books declare it";
    EXPECT_EQ(row->field("Date_entered").toDate(), defaultNow());
    EXPECT_TRUE(flagged(rep));
}

TEST_F(ExemptSales, ASubmittedPlanAsksForTheAgencysAnswer)
{
    // The submit date already in the row is what enables the answer controls and makes the status
    // date required; the test never types it.
    const long p = plan("BAKE SALE", {{"submit_date", "2026-04-01"}});
    struct Case {
        const char* what;
        const char* option;   // nullptr: none chosen
        const char* statusDate;
        const char* message;  // nullptr: saved
    };
    // The order matters. The first two cases are refused and leave the row unanswered for the
    // next; the denial is stored, and had it come first the later openings would show Denied
    // already chosen and "no answer" could not be tested.
    const Case cases[] = {
        {"no answer", nullptr, "04/10/2026", "A valid approved/denied status for the sale must be selected."},
        {"no date", "optApproved", "", "A valid status date of the sale must be entered."},
        {"denied", "optDenied", "04/10/2026", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case counts its own boxes, so those of the refusal before it must be gone.
        boxes->clear();
        openPlan(2, p, [&](QDialog& d) {
            EXPECT_TRUE(option(d, "optApproved")->isEnabled());
            EXPECT_TRUE(box(d, "txtStatusDate")->property("twRequired").toBool());
            if (c.option)
                click(option(d, c.option));
            drive::retype(box(d, "txtStatusDate"), c.statusDate);
            click(button(d, "cmdAddClose"));
            EXPECT_EQ(d.isVisible(), c.message != nullptr);
            // A refused save leaves the window up, so it is ended with Cancel, which stores
            // nothing.
            if (d.isVisible())
                click(button(d, "cmdCancel"));
        });
        if (c.message) {
            ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
            EXPECT_EQ(boxes->shown[0].title, "Exempt Sale Information Validation");
            EXPECT_EQ(boxes->shown[0].text,
                      QString("The exempt sale screen is missing some required fields.\r\n\r\n") + c.message);
        } else {
            EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
        }
    }
    // The approved column also reads as no for an unsubmitted plan, so Status, here D, is what
    // tells a denial from a plan with no answer.
    auto row = query("SELECT approved, Status, status_date FROM exempt_sales WHERE unique_id = ?", {p});
    EXPECT_FALSE(row->field("approved").isNull());
    EXPECT_FALSE(row->field("approved").toBool());
    EXPECT_EQ(row->field("Status").text(), "D");
    // The stored date reads back without leading zeros, while the window shows the same day as
    // 04/10/2026.
    EXPECT_EQ(row->field("status_date").text(), "4/10/2026");
    // Shown again as stored.
    openPlan(2, p, [&](QDialog& d) {
        EXPECT_TRUE(option(d, "optDenied")->isChecked());
        EXPECT_FALSE(option(d, "optApproved")->isChecked());
        EXPECT_EQ(box(d, "txtStatusDate")->text(), "04/10/2026");
        click(button(d, "cmdCancel"));
    });
}

// The start moves from January 15 (q1) to May 1 (q2) while the end stays at August 15 (q3). The
// old start counts because its report listed the plan under a date it no longer has; q4 holds none
// of the three dates.
TEST_F(ExemptSales, MovingTheStartDateMarksTheReportsOfBothStartsAndOfTheEnd)
{
    const long p = plan("BAKE SALE", {{"start_date", "2026-01-15"}, {"end_date", "2026-08-15"}});
    const long q1 = report("2026-01-01", "2026-03-31"), q2 = report("2026-04-01", "2026-06-30"),
               q3 = report("2026-07-01", "2026-09-30"), q4 = report("2026-10-01", "2026-12-31");
    openPlan(2, p, [&](QDialog& d) {
        drive::retype(box(d, "txtStartDate"), "05/01/2026");
        click(button(d, "cmdAddClose"));
    });
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
    EXPECT_TRUE(flagged(q1)) << "the old start";
    EXPECT_TRUE(flagged(q2)) << "the new start";
    EXPECT_TRUE(flagged(q3)) << "the unchanged end";
    EXPECT_FALSE(flagged(q4));
}

// Items are written to the database while the plan itself is still unsaved, so giving up the plan
// has to delete them by its key.
TEST_F(ExemptSales, AnAbandonedPlanTakesTheItemsWrittenUnderItsKeyWithIt)
{
    const long kept = plan("KEPT");
    const long keptItem = item(kept, "1", "1", 1, "1");
    // Shared by both callbacks: the window callback sets it before it clicks Items, and the list
    // handler then compares its own link with it.
    long key = 0;
    registerItemList([&](FakeItemList& l) {
        EXPECT_EQ(l.linkID, key) << "the items go under the pending plan's key";
        EXPECT_EQ(l.itemType, 11);
        // The list is in mode 2 although the plan window is in mode 1.
        EXPECT_EQ(l.mode, 2);
        EXPECT_FALSE(l.isSelectable);
        EXPECT_EQ(l.committeeID, committee);
        // This row is written but never reported to the window, so the deletion cannot depend on a
        // count the list sends back.
        item(l.linkID, "3", "2", 4, "8");
        // Closed with its close box: the window hears no count.
    });
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "the close box" : "Cancel");
        const Opened r = openPlan(1, 0, [&](QDialog& d) {
            key = long(d.property("ExemptSaleID").toLongLong());
            // The pending plan has a key of its own before it is saved, which is what lets items
            // be attached to it.
            ASSERT_GT(key, kept);
            click(button(d, "cmdItems"));
            item(key, "3", "2", 4, "8");   // and one more, as a second item window would
            // For the close box nothing is clicked and the callback just returns; either way the
            // opening must report one cancel.
            if (!closeBox)
                click(button(d, "cmdCancel"));
        });
        EXPECT_EQ(r.cancels, 1);
        EXPECT_EQ(scalar("SELECT count(*) FROM exempt_sales_items WHERE exempt_sale_id = ?", {key}).toLong(), 0);
    }
    // The deletion is limited to the abandoned key: the item of the stored plan survives both
    // rounds.
    EXPECT_EQ(scalar("SELECT count(*) FROM exempt_sales_items WHERE unique_id = ?", {keptItem}).toLong(), 1);
    EXPECT_EQ(count("exempt_sales"), 1);
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
}

// The new plan is dated in July, outside q1, so the mark on q1 at the end can only come from the
// stored plan's item list.
TEST_F(ExemptSales, TheItemListsTotalsAreShownAndAStoredPlansItemsKeepTheirPlan)
{
    const long p = plan("BAKE SALE", {{"start_date", "2026-01-15"}, {"end_date", "2026-02-15"}});
    const long q1 = report("2026-01-01", "2026-03-31");
    registerItemList([&](FakeItemList& l) {
        item(l.linkID, "12.5", "10", 40, "400");
        // After the first argument come the item count, market value, party price, quantity and
        // income, in the order of the summary's lines.
        emit l.FormCompleteExemptSale(0, 1, 12.5, 10, 40, 400);
    });
    // The lambda runs at once and hands back the key of the first plan, which the window itself
    // forgets after Add Refresh.
    const long added = [&] {
        long id = 0;
        const Opened r = openPlan(1, 0, [&](QDialog& d) {
            // Read before anything is saved, because Add Refresh replaces this property with the
            // next plan's key.
            id = long(d.property("ExemptSaleID").toLongLong());
            click(button(d, "cmdItems"));
            EXPECT_EQ(totals(d), "Total Items: 1\nTotal Fair Market Value: $12.50\nTotal Party Price: $10.00\n"
                                 "Total Quantity: 40\nTotal Anticipated Income: $400.00");
            drive::type(box(d, "txtDescription"), "PIES");
            // The comment window opens inside the click on Note, so what to do in it has to be
            // given before that click.
            drive::nested(*dialogs, "frmComment",
                          [](QDialog& c) {
                              drive::type(child<QPlainTextEdit>(&c, "txtComment"), "two tables");
                              click(child<QPushButton>(&c, "cmdOk"));
                          },
                          [&] { click(button(d, "cmdNote")); });
            drive::type(box(d, "txtStartDate"), "7/1/2026");
            drive::type(box(d, "txtEndDate"), "7/2/2026");
            // Add Refresh: stored, and a new plan under a new key.
            click(button(d, "cmdAddRefresh"));
            EXPECT_EQ(totals(d), "");
            EXPECT_GT(d.property("ExemptSaleID").toLongLong(), id);
            // This abandons only the second, empty plan; the item written under the first key must
            // outlive it.
            click(button(d, "cmdCancel"));
        });
        EXPECT_EQ(r.cancels, 1);
        return id;
    }();
    EXPECT_EQ(scalar("SELECT count(*) FROM exempt_sales_items WHERE exempt_sale_id = ?", {added}).toLong(), 1)
        << "a stored plan's items are never discarded";
    EXPECT_EQ(scalar("SELECT Group_id FROM exempt_sales WHERE unique_id = ?", {added}).toLong(), added);
    EXPECT_EQ(scalar("SELECT Comment FROM exempt_sales WHERE unique_id = ?", {added}).text(), "TWO TABLES");
    // The note lives in an object shared by the whole program, so one left there would be carried
    // into the next plan.
    EXPECT_EQ(modGlobal::Comment().Comment(), "") << "the next plan starts without the note";
    // The list of a stored plan marks the reports of its dates.
    openPlan(2, p, [&](QDialog& d) { click(button(d, "cmdItems")); });
    EXPECT_TRUE(flagged(q1));
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
}

// A plan can become view only in two ways: asked for in mode 3, or asked for in mode 2 after it
// has expired. Both must behave the same.
TEST_F(ExemptSales, ViewOnlyPlansHaveNoSavingButtonsAndTheirItemsAreOnlyLookedAt)
{
    const long p = plan("BAKE SALE");
    const long ended = plan("OLD", {{"date_expire", "2026-01-01"}});
    // The report covers both default plan dates, so a mark made by either case would show on it.
    const long rep = report("2026-05-01", "2026-05-31");
    int listedInMode = 0;
    registerItemList([&](FakeItemList& l) { listedInMode = l.mode; });
    struct Case {
        const char* what;
        int mode;
        long id;
    };
    for (const Case& c : {Case{"asked", 3, p}, Case{"expired", 2, ended}}) {
        SCOPED_TRACE(c.what);
        openPlan(c.mode, c.id, [&](QDialog& d) {
            for (const char* b : {"cmdAddClose", "cmdAddRefresh", "cmdRefresh"})
                EXPECT_TRUE(button(d, b)->isHidden()) << b;
            EXPECT_FALSE(button(d, "cmdNote")->isHidden());
            EXPECT_EQ(button(d, "cmdCancel")->text(), "&Cancel");
            drive::retype(box(d, "txtDescription"), "CHANGED");
            EXPECT_EQ(box(d, "txtDescription")->text(), "CHANGED") << "the fields stay typeable";
            // Enter could set off a default button; the descriptions read back at the end show
            // that it saved nothing.
            drive::pressEnter(&d);
            drive::nested(*dialogs, "frmComment",
                          [](QDialog& c) { EXPECT_EQ(c.property("Mode").toInt(), 3) << "the note only to be read"; },
                          [&] { click(button(d, "cmdNote")); });
            // Reset for each case, so that the second cannot pass on the 3 left by the first.
            listedInMode = 0;
            click(button(d, "cmdItems"));
            EXPECT_EQ(listedInMode, 3);
            click(button(d, "cmdCancel"));
        });
    }
    EXPECT_EQ(scalar("SELECT Plan_desc FROM exempt_sales WHERE unique_id = ?", {p}).text(), "BAKE SALE");
    EXPECT_EQ(scalar("SELECT Plan_desc FROM exempt_sales WHERE unique_id = ?", {ended}).text(), "OLD");
    EXPECT_FALSE(flagged(rep)) << "a plan only looked at marks nothing";
    // In Mode 2 the add-and-stay button goes and Add Close reads Save.
    openPlan(2, p, [&](QDialog& d) {
        EXPECT_EQ(button(d, "cmdAddClose")->text(), "Save");
        EXPECT_TRUE(button(d, "cmdAddRefresh")->isHidden());
        EXPECT_FALSE(button(d, "cmdRefresh")->isHidden());
        click(button(d, "cmdCancel"));
    });
}

TEST_F(ExemptSales, EachDateIsRefusedBeforeTheOrganisationUnderItsOwnTitle)
{
    // The submit date is needed to enable the status date, the last of the three fields tried.
    plan("BAKE SALE", {{"submit_date", "2026-04-01"}});
    const long p = long(scalar("SELECT unique_id FROM exempt_sales").toLong());
    struct Case {
        const char* field;
        const char* title;
        const char* text;
    };
    // The committee was organized on 03/01/2004, so the typed 02/29/2004 is the day just before
    // it, in a leap year.
    const Case cases[] = {
        {"txtStartDate", "Exempt Sale Start Date Validation",
         "The start date must be set to a date after the committee was organized.\r\n"
         "Start date of '02/29/2004' is before the organization date of '03/01/2004'."},
        {"txtEndDate", "Exempt Sale End Date Validation",
         "The end date must be set to a date after the committee was organized.\r\n"
         "End date of '02/29/2004' is before the organization date of '03/01/2004'."},
        {"txtStatusDate", "Exempt Sale Status Date Validation",
         "The status date must be set to a date after the committee was organized.\r\n"
         "Status date of '02/29/2004' is before the organization date of '03/01/2004'."},
    };
    openPlan(2, p, [&](QDialog& d) {
        for (const Case& c : cases) {
            boxes->clear();
            drive::retype(box(d, c.field), "2/29/2004");
            // The check runs when the field loses the focus; a refusal then brings the focus back.
            drive::leaveTo(box(d, "txtDescription"));
            ASSERT_EQ(boxes->shown.size(), 1u) << c.field;
            EXPECT_EQ(boxes->shown[0].title, c.title);
            EXPECT_EQ(boxes->shown[0].text, c.text);
            EXPECT_TRUE(box(d, c.field)->hasFocus());
            // The refused date is replaced so that the focus can move on and the next field is
            // tried without this one's message.
            drive::retype(box(d, c.field), "3/1/2004");
            drive::leaveTo(box(d, "txtDescription"));
        }
        click(button(d, "cmdCancel"));
    });
}

}

