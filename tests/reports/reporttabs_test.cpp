// The report information window's two tabs: the accounts open in the report's period with the
// balances recorded for it, the balance window they open and the list it refreshes; the approved
// exempt-sale plans of the period, the one question about missing results, the copy of a plan's
// items for the report and the item list it opens; and a report opened view only.
#include "ReportInfoFixture.h"
#include "frmReportAccountInfo.h"

#include <algorithm>

using tw::Currency;
using tw::Value;
using tw::ui::Answer;
using namespace twtest;

namespace {

// The tests compare this with a whole entry of boxTexts(), so each space counts, including the
// ones left before the single line breaks.
const char* const kMissingInfo =
    "Missing Exempt Sale Info: Please enter the number of items sold and total amount sold \n"
    "for the exempt sale(s) listed on the Exempt Sale List tab next \n"
    "to the Account Summary List tab.\n\n"
    "Select the exempt sale to edit and click Manage Sale Items to \n"
    "enter the information.";

// Both lists are looked up by name at each call and not kept in a member, so a test can drop its
// window with window.reset(), open another one and go on using the same accessors.
class ReportTabs : public ReportInfoFixture {
protected:
    QTreeWidget* accounts() const { return control<QTreeWidget>("lvwAccount"); }
    QTreeWidget* sales() const { return control<QTreeWidget>("lvwExemptSale"); }
    // Used where the order of the rows is not part of the expectation. The list is taken by value,
    // so sorting leaves the caller's copy as it was.
    static QStringList sorted(QStringList l)
    {
        l.sort();
        return l;
    }
    void chooseRow(QTreeWidget* list, int column, const QString& text)
    {
        // Sales are on tab 1; for a list other than sales() tab 0 is brought to the front.
        drive::clickTab(control<QTabWidget>("SSTabAcctSales"), list == sales() ? 1 : 0);
        // This first lookup only proves that the row is there. ASSERT_GE leaves this helper and
        // not the test that called it, so after a failure here the test still runs on, without a
        // chosen row.
        const int row = drive::rowOf(list, column, text);
        ASSERT_GE(row, 0) << text.toStdString();
        // A click on a row takes the focus to the list first (a date box left refills it); the
        // driver's click on a row does not move the focus, so it moves here.
        drive::leaveTo(list);
        // The row is looked up again and the earlier number is not reused: leaving a date box may
        // have refilled the list in between, and the row may then stand elsewhere.
        drive::clickRow(list, drive::rowOf(list, column, text));
    }
};

// ---- accounts ----

TEST_F(ReportTabs, TheAccountListHoldsTheAccountsOpenInThePeriodWithThisReportsBalances)
{
    // The accounts sit on both edges of the period, which runs from 2024-01-01 to 2024-02-17.
    // ENDDAY opens on the last day and STARTDAY closes on the first, and both count as open; LATE
    // opens one day after the end and GONE closes one day before the start, and both stay out.
    const long id = committee();
    // No open date is given, and the account is still expected in the list: a missing date does
    // not shut an account out.
    const long always = account(id, "ALWAYS", {{"open_date", Value()}});
    account(id, "ENDDAY", {{"open_date", "2024-02-17"}});
    account(id, "LATE", {{"open_date", "2024-02-18"}});
    account(id, "STARTDAY", {{"close_date", "2024-01-01"}});
    account(id, "GONE", {{"close_date", "2023-12-31"}});
    // The other committee's account has no open date either, so the period would let it through.
    // Only the choice by committee can keep it off the list.
    const long other = committee("PAC", "S", {{"Comm_name", "ANOTHER COMMITTEE"}});
    account(other, "OTHER", {{"open_date", Value()}});
    makeCurrent(id);

    open(id, WindowMode::Add);
    EXPECT_EQ(drive::headers(accounts()), (QStringList{"ID", "Name", "Code", "Begin Balance", "End Balance"}));
    EXPECT_TRUE(accounts()->isColumnHidden(0));
    EXPECT_EQ(drive::rowCount(accounts()), 0) << "no dates, no accounts";
    // A new report has its key before it is saved. Balances can therefore be recorded under that
    // key now, ahead of the dates, and the first fill of the list has to find them.
    const long key = reservedKey();
    // No end balance is recorded, so the last column must come out blank further down, not as a
    // zero amount.
    insert("comm_report_account", {{"report_id", key}, {"committee_id", id}, {"account_id", always},
                                   {"begin_balance", Currency::fromCents(-123450)}});
    // The same account in another report. If balances were matched by account alone, ALWAYS would
    // show $9.00 or appear twice, and either one breaks the checks below.
    insert("comm_report_account", {{"report_id", key + 50}, {"committee_id", id}, {"account_id", always},
                                   {"begin_balance", Currency::fromDollars(9)}, {"end_balance", Currency::fromDollars(9)}});
    fillFirstQuarter();
    EXPECT_EQ(sorted(drive::cells(accounts(), 2)), (QStringList{"ALWAYS", "ENDDAY", "STARTDAY"}));
    const int row = drive::rowOf(accounts(), 2, "ALWAYS");
    EXPECT_EQ(drive::cell(accounts(), row, 0), QString::number(always));
    EXPECT_EQ(drive::cell(accounts(), row, 1), "FIRST BANK");
    EXPECT_EQ(drive::cell(accounts(), row, 3), "$-1,234.50") << "this report's balance, with a minus sign";
    EXPECT_EQ(drive::cell(accounts(), row, 4), "");
    EXPECT_TRUE(accounts()->selectedItems().isEmpty());

    // The date boxes rule for a new report.
    drive::retype(box("txtEndDate"), "02/18/2024");
    // The typed date takes effect when the box is left, so the focus has to move before the list
    // is read. One day more, from the 17th to the 18th, is just enough to bring in LATE.
    drive::leaveTo(box("txtDueDate"));
    EXPECT_EQ(sorted(drive::cells(accounts(), 2)), (QStringList{"ALWAYS", "ENDDAY", "LATE", "STARTDAY"}));
    // Without an end date there is no period again: the list is emptied, not left with its last
    // rows, and no box comes up about it.
    drive::retype(box("txtEndDate"), "");
    drive::leaveTo(box("txtDueDate"));
    EXPECT_EQ(drive::rowCount(accounts()), 0);
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
}

// An existing report reads its period from its stored row, where a new one goes by the date boxes.
// LATE shows the difference: it opens on 2024-02-18, after the saved end but well before the typed
// 03/31/2024.
TEST_F(ReportTabs, AStoredReportFollowsItsSavedPeriodAndACommitteeWithoutAccountsGetsNone)
{
    const long id = committee();
    account(id, "CHK1");
    account(id, "LATE", {{"open_date", "2024-02-18"}});
    const long r = report(id);
    open(id, WindowMode::Edit, "DIS", r);
    EXPECT_EQ(drive::cells(accounts(), 2), QStringList{"CHK1"});
    drive::retype(box("txtEndDate"), "03/31/2024");
    drive::leaveTo(box("txtDueDate"));
    EXPECT_EQ(drive::cells(accounts(), 2), QStringList{"CHK1"}) << "the saved period, not the typed one";
    window.reset();

    // A committee without accounts is tried both ways, as a stored report and as a new one with
    // its dates filled, because the two take the period from different places.
    const long none = committee("PAC", "S", {{"Comm_name", "NO ACCOUNTS"}});
    open(none, WindowMode::Edit, "DIS", report(none));
    EXPECT_EQ(drive::rowCount(accounts()), 0);
    window.reset();
    open(none, WindowMode::Add);
    fillFirstQuarter();
    EXPECT_EQ(drive::rowCount(accounts()), 0);
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
}

// The button is pressed first without a selection, then for a new report and last for a stored
// one. What matters in the last two is which report key the balance window is given, since its
// rows are stored under that key.
TEST_F(ReportTabs, EditAccountOpensTheBalanceWindowAndItsSaveRefreshesTheList)
{
    const long id = committee();
    const long acct = account(id, "CHK1");
    open(id, WindowMode::Add);
    const long key = reservedKey();
    fillFirstQuarter();
    // One answer is queued for the one box expected, the complaint that no account is selected.
    boxes->answers = {Answer::Ok};
    drive::click(button("cmdAccount"));
    EXPECT_EQ(boxTexts(), QStringList{"Tarnwick - Verify Selected Account: \n\nAn account needs to be selected to open the screen."});
    EXPECT_TRUE(dialogs->opened.empty());

    chooseRow(accounts(), 2, "CHK1");
    // The last argument of nested opens the window, and the handler before it runs while that
    // window is up. The list can be checked right after the call because the window has closed by
    // then.
    drive::nested(*dialogs, "frmReportAccountInfo", [&](QDialog& d) {
        auto& w = static_cast<frmReportAccountInfo&>(d);
        EXPECT_EQ(w.Mode(), WindowMode::Edit);
        EXPECT_EQ(w.AccountID(), acct);
        EXPECT_EQ(w.ReportID(), key) << "the header's reserved key";
        EXPECT_TRUE(w.IsNewReport());
        drive::showActive(&d);
        drive::type(drive::child<QLineEdit>(&d, "txtBeginBalance"), "1,000.00");
        drive::type(drive::child<QLineEdit>(&d, "txtEndBalance"), "1,250.00");
        drive::click(drive::child<QPushButton>(&d, "cmdOk"));
    }, [&] { drive::accessKey(window.get(), 'A'); });
    // The amounts were typed without a currency sign and come back as money, so the list was
    // filled anew from what the window saved.
    EXPECT_EQ(drive::cells(accounts(), 3), QStringList{"$1,000.00"}) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(drive::cells(accounts(), 4), QStringList{"$1,250.00"});
    // The balance row exists although the report itself has not been saved yet; it hangs on the
    // reserved key alone.
    EXPECT_EQ(count("comm_report_account", "report_id = ? and account_id = ? and committee_id = ?", {key, acct, id}), 1);

    // A stored report passes its own key.
    window.reset();
    // This report is stored only now, after the first window is gone, so its key cannot be
    // mistaken for the reserved one used above.
    const long r = report(id);
    open(id, WindowMode::Edit, "DIS", r);
    chooseRow(accounts(), 2, "CHK1");
    drive::nested(*dialogs, "frmReportAccountInfo", [&](QDialog& d) {
        auto& w = static_cast<frmReportAccountInfo&>(d);
        EXPECT_EQ(w.ReportID(), r);
        EXPECT_FALSE(w.IsNewReport());
    }, [&] { drive::click(button("cmdAccount")); });
    // The boxes were never cleared, so the one counted here is the complaint from the start:
    // neither opening of the balance window added another.
    EXPECT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
}

// ---- exempt sales ----

TEST_F(ReportTabs, TheExemptSaleListHoldsTheApprovedPlansOverlappingThePeriod)
{
    const long id = committee();
    // One row per way a plan can lie against the period; `listed` is the expected outcome.
    struct Plan {
        const char* desc;
        const char* start;
        const char* end;
        bool approved;
        bool listed;
    };
    // A plan is listed when it starts no later than the period's end and ends no earlier than its
    // start, both days included. OVER THE END starts on 2024-02-01, before 02-17, and ends on
    // 03-15, after 01-01, so it counts. NOT APPROVED has the dates of INSIDE, so only the approval
    // can keep it out.
    const Plan plans[] = {
        {"INSIDE", "2024-01-10", "2024-01-20", true, true},
        {"COVERING", "2023-12-01", "2024-03-01", true, true},
        {"OVER THE START", "2023-12-15", "2024-01-15", true, true},
        {"OVER THE END", "2024-02-01", "2024-03-15", true, true},
        {"ENDS ON THE FIRST DAY", "2023-12-01", "2024-01-01", true, true},
        {"ENDED BEFORE", "2023-11-01", "2023-12-31", true, false},
        {"STARTS AFTER", "2024-02-18", "2024-03-01", true, false},
        {"NOT APPROVED", "2024-01-10", "2024-01-20", false, false},
    };
    QStringList expected;
    for (const Plan& p : plans) {
        plan(id, p.desc, p.start, p.end, {{"approved", p.approved}});
        if (p.listed)
            expected << p.desc;
    }
    const long r = report(id);
    // The same plans must come out whether the period is typed into a new report or read from a
    // stored one.
    for (bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "a stored report" : "a new report");
        // The boxes of both rounds would otherwise add up, and the check for a single question
        // would fail in the second round.
        boxes->clear();
        if (stored) {
            open(id, WindowMode::Edit, "DIS", r);
        } else {
            open(id, WindowMode::Add);
            fillFirstQuarter();
        }
        EXPECT_EQ(drive::headers(sales()), (QStringList{"ID", "Description", "Total Items", "Total Raised"}));
        EXPECT_TRUE(sales()->isColumnHidden(0));
        EXPECT_EQ(sorted(drive::cells(sales(), 1)), sorted(expected));
        // Five plans are listed and none of them has results, yet there is one question for all of
        // them together, not one for each plan.
        EXPECT_EQ(boxTexts(), QStringList{kMissingInfo}) << "asked once for the missing results";
        window.reset();
    }
}

// The question is tied to the window: refilling the list does not bring it back, while a newly
// opened window checks again.
TEST_F(ReportTabs, MissingResultsAreAskedForOncePerWindow)
{
    const long id = committee();
    const long complete = plan(id, "COMPLETE", "2024-01-10", "2024-01-20");
    const long halfDone = plan(id, "NO TOTAL RAISED", "2024-01-10", "2024-01-20");
    const long r = report(id);
    insert("comm_report_exempt_sale", {{"Report_id", r}, {"Committee_id", id}, {"exempt_sale_id", complete},
                                       {"Total_items", 12}, {"Total_raised", Currency::fromDollars(180)}});
    // Only the total raised is missing here. One blank figure out of two is enough to count the
    // plan as unfinished, even with COMPLETE beside it.
    insert("comm_report_exempt_sale", {{"Report_id", r}, {"Committee_id", id}, {"exempt_sale_id", halfDone}, {"Total_items", 4}});
    open(id, WindowMode::Edit, "DIS", r);
    EXPECT_EQ(boxTexts(), QStringList{kMissingInfo});
    const int row = drive::rowOf(sales(), 1, "COMPLETE");
    EXPECT_EQ(drive::cell(sales(), row, 2), "12");
    EXPECT_EQ(drive::cell(sales(), row, 3), "$180.00");
    EXPECT_EQ(drive::cell(sales(), drive::rowOf(sales(), 1, "NO TOTAL RAISED"), 3), "");
    // Leaving each of these boxes fills the lists again, and the unfinished plan is still among
    // the rows each time. Without a memory of having asked, the question would come up again here.
    for (const char* b : {"txtStartDate", "txtEndDate", "txtYear"}) {
        drive::leaveTo(box(b));
        drive::leaveTo(box("txtDueDate"));
    }
    EXPECT_EQ(boxes->shown.size(), 1u) << "refilled, but not asked again";
    window.reset();

    // With every result entered nothing is asked.
    exec("update comm_report_exempt_sale set Total_raised = 10000 where exempt_sale_id = ?", {halfDone});
    // Clears the question of the first window, so that an empty list of boxes really speaks for
    // the second one.
    boxes->clear();
    open(id, WindowMode::Edit, "DIS", r);
    EXPECT_EQ(drive::rowCount(sales()), 2);
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
}

// Follows one sale through the whole round: the plan's items are copied under the report's key,
// the item list is opened on the copies, and the sale list is refilled with what was recorded
// there. A second press must add only what is missing.
TEST_F(ReportTabs, ManageSaleItemsCopiesThePlansItemsOnceAndOpensTheItemList)
{
    const long id = committee();
    const long p = plan(id, "BAKE SALE", "2024-01-10", "2024-01-20");
    const long pie = planItem(id, p, "PIE");
    planItem(id, p, "CAKE", {{"quantity", 5}, {"party_price", Currency::fromDollars(8)}});
    // Without this the button stays disabled, as ManageSaleItemsWaitsForTheItemList shows.
    registerItemList();
    // The item list records sale results: three of each item, and the plan's total.
    onItemList = [&](const ItemListOpening& o) {
        // Stands in for the user's entries while the item list is open. The stray copy has no
        // original_id and is passed over, so just the pie and the cake get a quantity sold.
        exec("update report_exempt_sale_item set quantity_sold = 3 where Report_id = ? and original_id is not null",
             {o.properties.at("OtherID").toLongLong()});
        // Total_items is left out on purpose of the insert, so the number of items shown later has
        // to come from the copies. The amount fits the prices: 3 pies at 15 and 3 cakes at 8 make
        // 45 + 24 = 69.
        if (count("comm_report_exempt_sale") == 0)
            insert("comm_report_exempt_sale", {{"Report_id", o.properties.at("OtherID").toLongLong()}, {"Committee_id", id},
                                               {"exempt_sale_id", p}, {"Total_raised", Currency::fromDollars(69)}});
    };
    // The first answer goes to the question about missing results, which comes up once the dates
    // are filled, and the second to the complaint that no sale is selected. That is why the
    // complaint is read as entry 1 below.
    boxes->answers = {Answer::Ok, Answer::Ok};
    open(id, WindowMode::Add);
    const long key = reservedKey();
    // A stray copy without an original: it must not hide the plan's items from the copy.
    insert("report_exempt_sale_item", {{"Report_id", key}, {"committee_id", id}, {"original_exempt_sale_id", p}});
    fillFirstQuarter();
    EXPECT_TRUE(button("cmdExemptSale")->isEnabled());
    drive::clickTab(control<QTabWidget>("SSTabAcctSales"), 1);
    drive::click(button("cmdExemptSale"));
    EXPECT_EQ(boxTexts().value(1), "Tarnwick - Verify Selected Exempt Sale: \n\nAn exempt sale needs to be selected to open the screen.");
    EXPECT_TRUE(itemListOpenings.empty());

    chooseRow(sales(), 1, "BAKE SALE");
    drive::click(button("cmdExemptSale"));
    ASSERT_EQ(itemListOpenings.size(), 1u) << describeBoxes(*boxes).toStdString();
    const auto& props = itemListOpenings[0].properties;
    // The item list gets its settings as named values. Mode is 2 here, for a report that can be
    // changed, and 3 in the view-only test at the end.
    EXPECT_EQ(props.at("Mode").toInt(), 2);
    EXPECT_EQ(props.at("ItemType").toInt(), 12);
    EXPECT_EQ(props.at("CommitteeID").toLongLong(), id);
    EXPECT_EQ(props.at("LinkID").toLongLong(), p);
    EXPECT_EQ(props.at("OtherID").toLongLong(), key) << "the header's reserved key";
    EXPECT_TRUE(props.at("IsNewReport").toBool());
    EXPECT_TRUE(props.at("IsSelectable").toBool());
    // Looked up by the pie's own key, so the stray row, which has no original, cannot be taken for
    // the copy.
    auto copy = query("select * from report_exempt_sale_item where Report_id = ? and original_id = ?", {key, pie});
    ASSERT_FALSE(copy->eof());
    EXPECT_EQ(copy->field("committee_id").toLong(), id);
    EXPECT_EQ(copy->field("original_exempt_sale_id").toLong(), p);
    EXPECT_EQ(copy->text("item_desc"), "PIE");
    EXPECT_EQ(copy->field("fair_market_value").toCurrency(), Currency::fromDollars(20));
    EXPECT_EQ(copy->field("party_price").toCurrency(), Currency::fromDollars(15));
    EXPECT_EQ(copy->field("Quantity").toLong(), 10);
    // The anticipated income is the quantity times the price: 10 pies at 15 make 150.
    EXPECT_EQ(copy->field("anticipated_income").toCurrency(), Currency::fromDollars(150));
    // The copy brings the plan's figures only. The actual income is not worked out by copying, and
    // stays null even though a quantity sold was recorded meanwhile.
    EXPECT_TRUE(copy->field("actual_income").isNull());
    EXPECT_TRUE(copy->field("report_exempt_sale_id").isNull());
    // The list shows what the item list recorded.
    EXPECT_EQ(drive::cells(sales(), 2), QStringList{"6"});
    EXPECT_EQ(drive::cells(sales(), 3), QStringList{"$69.00"});

    // Again: nothing copied twice and the results stay; an item added to the plan since is copied.
    onItemList = nullptr;
    // The plan grows after its first copy, so the second press cannot simply skip a plan that
    // already has copies; it has to decide item by item.
    planItem(id, p, "COOKIES");
    chooseRow(sales(), 1, "BAKE SALE");
    drive::click(button("cmdExemptSale"));
    EXPECT_EQ(itemListOpenings.size(), 2u);
    // Pie, cake and cookies make three copies. The next check finds two with a quantity of 3, so
    // the older copies were neither replaced nor reset.
    EXPECT_EQ(count("report_exempt_sale_item", "Report_id = ? and original_id is not null", {key}), 3);
    EXPECT_EQ(count("report_exempt_sale_item", "Report_id = ? and quantity_sold = 3", {key}), 2);
    EXPECT_EQ(count("report_exempt_sale_item", "Report_id = ? and item_desc = 'COOKIES' and quantity_sold is null", {key}), 1);
    EXPECT_EQ(boxes->shown.size(), 2u) << describeBoxes(*boxes).toStdString();
}

// Plan items the books refuse to copy for the report say so in the copy's box, and the item list
// does not open as if the plan had no items; nothing is copied.
TEST_F(ReportTabs, PlanItemsThatCannotBeCopiedSaySoAndOpenNoItemList)
{
    const long id = committee();
    const long p = plan(id, "BAKE SALE", "2024-01-10", "2024-01-20");
    planItem(id, p, "PIE");
    const long r = report(id);
    // The sale's results are complete, so opening the report asks nothing and the only box that
    // can come up is the one about the copy.
    insert("comm_report_exempt_sale", {{"Report_id", r}, {"Committee_id", id}, {"exempt_sale_id", p}, {"Total_items", 3},
                                       {"Total_raised", Currency::fromDollars(30)}});
    registerItemList();
    // The read fails either before it gives a row or after it has given one. The second case is
    // the harder one: an item is already in hand by then, and still no copy may remain.
    for (const ReadFault fault : {ReadFault::AtFirstStep, ReadFault::AfterFirstRow}) {
        SCOPED_TRACE(int(fault));
        open(id, WindowMode::Edit, "DIS", r);
        // Set only once the report is open, so that the fault meets the read of the plan's items
        // when the button is pressed.
        failReads("from exempt_sales_items i where", fault);
        boxes->clear();
        chooseRow(sales(), 1, "BAKE SALE");
        drive::click(button("cmdExemptSale"));
        // ASSERT, because the lines below read the first box and there must be one.
        ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Unable to update exempt sale item information.\r\n"))
            << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains("[frmReportInfo.PopulateReportExemptSaleItemTable]"));
        EXPECT_TRUE(boxes->shown[0].text.contains("disk I/O error"));
        EXPECT_TRUE(itemListOpenings.empty());
        EXPECT_EQ(count("report_exempt_sale_item"), 0);
        window.reset();
        // The fault is kept in a static setting, not in the window, so closing the window does not
        // end it. It has to be cleared for the reads that follow.
        RefusingConnection::failsReads() = {};
    }
    // Once the books can be read the items are copied and the item list opens.
    open(id, WindowMode::Edit, "DIS", r);
    chooseRow(sales(), 1, "BAKE SALE");
    drive::click(button("cmdExemptSale"));
    EXPECT_EQ(itemListOpenings.size(), 1u);
    EXPECT_EQ(count("report_exempt_sale_item", "Report_id = ?", {r}), 1);
}

// registerItemList() is not called here, so there is no item list to open and the button stays
// disabled although a sale is listed. The account button does not depend on it.
TEST_F(ReportTabs, ManageSaleItemsWaitsForTheItemList)
{
    const long id = committee();
    plan(id, "BAKE SALE", "2024-01-10", "2024-01-20");
    boxes->answers = {Answer::Ok};
    open(id, WindowMode::Edit, "DIS", report(id));
    EXPECT_EQ(drive::rowCount(sales()), 1);
    EXPECT_FALSE(button("cmdExemptSale")->isEnabled());
    EXPECT_TRUE(button("cmdAccount")->isEnabled());
}

// ---- an amendment ----

class ReportAmendment : public ReportTabs {
protected:
    // What a report holds of its accounts and exempt sales, a line per row (keys left out).
    QStringList resultsOf(long report)
    {
        // Four selects of five columns each, so the rows of three tables can be compared as plain
        // lines; ?1 stands in all of them and is bound once. In SQLite a null makes a whole ||
        // text null, so an item without a quantity sold shows none of its last three figures.
        // report_exempt_sale_id is left out, as a copy differs from its source there.
        return rowTexts("select 'account', committee_id, account_id, begin_balance, end_balance from comm_report_account "
                        "where report_id = ?1 "
                        "union all select 'sale', Committee_id, exempt_sale_id, Total_items, Total_raised "
                        "from comm_report_exempt_sale where Report_id = ?1 "
                        "union all select 'sale notes', Conducted_accordingly, Conducted_accordingly_comments, "
                        "Exceeding_purchases, Exceeding_purchases_comments from comm_report_exempt_sale where Report_id = ?1 "
                        "union all select 'item', committee_id, original_id || '/' || original_exempt_sale_id, "
                        "item_desc || '/' || fair_market_value || '/' || party_price || '/' || Quantity, "
                        "quantity_sold || '/' || anticipated_income || '/' || actual_income from report_exempt_sale_item "
                        "where Report_id = ?1 order by 1, 3",
                        {report});
    }
    // Filled by SetUp; `amended` is the key of the submitted report that the tests amend.
    long id = 0, chk = 0, sav = 0, sale = 0, amended = 0;
    // A submitted quarter with CHK1's balances, SAV1's beginning balance alone, and the bake sale's
    // results: 16 pies sold for 640.00.
    void SetUp() override
    {
        ReportTabs::SetUp();
        id = committee();
        chk = account(id, "CHK1");
        sav = account(id, "SAV1");
        sale = plan(id, "BAKE SALE", "2024-01-10", "2024-01-20");
        // The price and quantity fit the results below: 16 sold at 40 make 640, and 20 at 40 would
        // have made the anticipated 800.
        const long pie = planItem(id, sale, "PIE", {{"party_price", Currency::fromDollars(40)}, {"quantity", 20}});
        amended = report(id, {{"submit_date", "2024-04-10"}});
        insert("comm_report_account", {{"report_id", amended}, {"committee_id", id}, {"account_id", chk},
                                       {"begin_balance", Currency::fromDollars(1000)}, {"end_balance", Currency::fromDollars(1640)}});
        // The end balance is left null, to tell a balance that was never entered from one of zero
        // after the copy.
        insert("comm_report_account", {{"report_id", amended}, {"committee_id", id}, {"account_id", sav},
                                       {"begin_balance", Currency::fromDollars(50)}});
        // report_exempt_sale_id has a value here so that a test can see it cleared in the copy;
        // carried over, it would no longer be null there.
        insert("report_exempt_sale_item",
               {{"committee_id", id}, {"Report_id", amended}, {"original_id", pie}, {"original_exempt_sale_id", sale},
                {"item_desc", "PIE"}, {"fair_market_value", Currency::fromDollars(20)}, {"party_price", Currency::fromDollars(40)},
                {"Quantity", 20}, {"quantity_sold", 16}, {"anticipated_income", Currency::fromDollars(800)},
                {"actual_income", Currency::fromDollars(640)}, {"report_exempt_sale_id", 77}});
        insert("comm_report_exempt_sale", {{"Report_id", amended}, {"Committee_id", id}, {"exempt_sale_id", sale},
                                           {"Total_items", 16}, {"Total_raised", Currency::fromDollars(640)},
                                           {"Conducted_accordingly", true}, {"Conducted_accordingly_comments", "AS PLANNED"}});
    }
};

// The figures are taken over as the amendment opens, under its reserved key. Saving must then keep
// that key, or the rows would belong to no report.
TEST_F(ReportAmendment, StartsWithTheBalancesAndSaleResultsOfTheReportItAmends)
{
    const QStringList before = resultsOf(amended);
    // Two accounts, the sale, its notes and one item make five lines. The count guards the
    // comparisons below, which would also hold between two empty lists.
    ASSERT_EQ(before.size(), 5) << before.join("\n").toStdString();
    open(id, WindowMode::Add, "DIS", amended, true);
    const long key = reservedKey();
    // Shown for the treasurer to check, and complete: nothing asked about missing results.
    const int chkRow = drive::rowOf(accounts(), 2, "CHK1"), savRow = drive::rowOf(accounts(), 2, "SAV1");
    EXPECT_EQ(drive::cell(accounts(), chkRow, 3), "$1,000.00");
    EXPECT_EQ(drive::cell(accounts(), chkRow, 4), "$1,640.00");
    EXPECT_EQ(drive::cell(accounts(), savRow, 3), "$50.00");
    EXPECT_EQ(drive::cell(accounts(), savRow, 4), "") << "a balance never typed stays untyped";
    EXPECT_EQ(drive::cells(sales(), 2), QStringList{"16"});
    EXPECT_EQ(drive::cells(sales(), 3), QStringList{"$640.00"});
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();

    ok();
    ASSERT_EQ(spy->count(), 1) << describeBoxes(*boxes).toStdString();
    const long saved = window->ReportID();
    EXPECT_EQ(saved, key);
    // Rows of its own, as they were, under its key; the copied items wait for its own rebuild.
    EXPECT_EQ(resultsOf(saved), before);
    // resultsOf leaves this column out, so it is checked by itself: the source row holds 77, the
    // copy must hold null.
    EXPECT_EQ(count("report_exempt_sale_item", "Report_id = ? and report_exempt_sale_id is null", {saved}), 1);
    EXPECT_EQ(resultsOf(amended), before) << "the amended report's rows are left alone";
}

// The copied rows are in the tables before anything is saved, so closing has to delete them again,
// and only those under the reserved key.
TEST_F(ReportAmendment, ClosedUnsavedItTakesItsBalancesAndTotalsAway)
{
    const QStringList before = resultsOf(amended);
    open(id, WindowMode::Add, "DIS", amended, true);
    const long key = reservedKey();
    // CHK1 and SAV1. Without this check the zero after closing would prove nothing, since the rows
    // might never have been written.
    EXPECT_EQ(count("comm_report_account", "report_id = ?", {key}), 2);
    drive::click(button("cmdClose"));
    EXPECT_EQ(spy->count(), 0);
    EXPECT_EQ(count("comm_report_account", "report_id = ?", {key}), 0);
    EXPECT_EQ(count("comm_report_exempt_sale", "Report_id = ?", {key}), 0);
    EXPECT_EQ(resultsOf(amended), before);
}

// The trigger is created after SetUp has stored its own item, so it stops only the copying.
// Balances and totals are written before the items, and their absence afterwards shows that the
// copying is undone as a whole.
TEST_F(ReportAmendment, OneWhoseResultsCannotBeTakenOverCanOnlyBeLookedAt)
{
    // The last of the three copies fails: none of them stays, and no amendment without the
    // figures of the report it amends can be saved.
    exec("CREATE TRIGGER no_copies BEFORE INSERT ON report_exempt_sale_item BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    boxes->answers = {Answer::Ok, Answer::Ok};
    open(id, WindowMode::Add, "DIS", amended, true);
    const long key = reservedKey();
    EXPECT_TRUE(boxTexts().join('\n').contains("Failed to take over the account balances and exempt sale results of the "
                                                "report being amended."))
        << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(count("comm_report_account", "report_id = ?", {key}), 0);
    EXPECT_EQ(count("comm_report_exempt_sale", "Report_id = ?", {key}), 0);
    // Both signs of view only are checked, the hidden OK button and the mode the window reports.
    EXPECT_TRUE(button("cmdOk")->isHidden());
    EXPECT_EQ(window->Mode(), WindowMode::ViewOnly);
}

// A tab list the books refuse to read says so in its box, once as the report opens, never as a
// period without accounts or without sales; the other tab is listed as ever.
TEST_F(ReportTabs, ATabListTheBooksRefuseSaysSoOnce)
{
    const long id = committee();
    account(id, "CHK1");
    const long p = plan(id, "BAKE SALE", "2024-01-10", "2024-01-20");
    const long r = report(id);
    // With complete results no question is due, so the single box counted below can only be the
    // refusal.
    insert("comm_report_exempt_sale", {{"Report_id", r}, {"Committee_id", id}, {"exempt_sale_id", p}, {"Total_items", 3},
                                       {"Total_raised", Currency::fromDollars(30)}});
    struct Case {
        const char* sql;   // a part of the refused read's SQL
        const char* message;
        const char* procedure;
        bool accountsRefused;
    };
    // Each fragment occurs in the read of one list, so one tab fails while the other is filled.
    // The accounts' case is spotted by a selected column, the sales' case by its join.
    const Case cases[] = {
        {"ra.end_balance from comm_report_new r", "Unable to display account information.", "GetAndDisplayAccountInfo", true},
        {"from comm_report_new r join exempt_sales p", "Unable to display exempt sale information.",
         "GetAndDisplayExemptSaleInfo", false},
    };
    for (const Case& k : cases) {
        for (const ReadFault fault : {ReadFault::AtFirstStep, ReadFault::AfterFirstRow}) {
            SCOPED_TRACE(QString("%1, %2").arg(k.procedure).arg(int(fault)).toStdString());
            // Here the fault is set before opening, since the lists of a stored report are read
            // while its window opens.
            failReads(k.sql, fault);
            boxes->clear();
            open(id, WindowMode::Edit, "DIS", r);
            ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
            EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
            EXPECT_TRUE(boxes->shown[0].text.startsWith(QString(k.message) + "\r\n")) << boxes->shown[0].text.toStdString();
            EXPECT_TRUE(boxes->shown[0].text.contains(QString("[frmReportInfo.%1]").arg(k.procedure)));
            EXPECT_TRUE(boxes->shown[0].text.contains("disk I/O error"));
            // The refused list is empty even when the read failed after its first row: a part of a
            // list is not shown. The other list has its one row in both cases.
            EXPECT_EQ(drive::cells(accounts(), 2), k.accountsRefused ? QStringList() : QStringList{"CHK1"});
            EXPECT_EQ(drive::cells(sales(), 1), k.accountsRefused ? QStringList{"BAKE SALE"} : QStringList());
            window.reset();
            RefusingConnection::failsReads() = {};
        }
    }
}

// ---- view only ----

TEST_F(ReportTabs, AReportOpenedViewOnlyOpensItsBalancesAndSaleResultsViewOnly)
{
    const long id = committee();
    const long acct = account(id, "CHK1");
    const long p = plan(id, "BAKE SALE", "2024-01-10", "2024-01-20");
    planItem(id, p, "PIE");
    const long r = report(id, {{"submit_date", "2024-04-10"}});
    insert("comm_report_account", {{"report_id", r}, {"committee_id", id}, {"account_id", acct},
                                   {"begin_balance", Currency::fromDollars(10)}});
    registerItemList();
    // The sale has no results recorded, so an answer is ready for the question about them.
    boxes->answers = {Answer::Ok};
    open(id, WindowMode::ViewOnly, "DIS", r);
    chooseRow(accounts(), 2, "CHK1");
    drive::nested(*dialogs, "frmReportAccountInfo", [&](QDialog& d) {
        drive::showActive(&d);
        EXPECT_EQ(static_cast<frmReportAccountInfo&>(d).Mode(), WindowMode::ViewOnly);
        EXPECT_EQ(drive::child<QLineEdit>(&d, "txtBeginBalance")->text(), "$10.00");
        EXPECT_FALSE(drive::child<QLineEdit>(&d, "txtBeginBalance")->isEnabled());
        EXPECT_TRUE(drive::child<QPushButton>(&d, "cmdOk")->isHidden());
        // With OK hidden, Enter must not save by another way. The stored balance and the row count
        // at the end of the test confirm that nothing was written.
        drive::pressEnter(&d);
        drive::click(drive::child<QPushButton>(&d, "cmdCancel"));
    }, [&] { drive::click(button("cmdAccount")); });
    chooseRow(sales(), 1, "BAKE SALE");
    drive::click(button("cmdExemptSale"));
    ASSERT_EQ(itemListOpenings.size(), 1u);
    // The view-only mode is handed on to the item list as 3.
    EXPECT_EQ(itemListOpenings[0].properties.at("Mode").toInt(), 3);
    EXPECT_FALSE(itemListOpenings[0].properties.at("IsNewReport").toBool());
    // A report that can be changed gets its copies at this very press of the button; here the
    // table stays empty.
    EXPECT_EQ(count("report_exempt_sale_item"), 0) << "view only copies nothing";
    EXPECT_EQ(query("select begin_balance from comm_report_account")->field(0).toCurrency(), Currency::fromDollars(10));
    EXPECT_EQ(count("comm_report_account"), 1);
}

}
