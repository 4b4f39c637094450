// Deleting from the transaction lists: the link check, the linked debt and event amounts, the
// report marks, and a delete that fails leaving the books as they were.
#include "TransListFixture.h"

#include "modLvwAPI.h"

using drive::child;
using tw::Currency;
using tw::Value;
using twtest::dollars;

namespace {

// Runs the delete tests on a committee that SetUp makes and chooses. A test books its rows, calls
// select to open the list and click one of them, calls remove to press Delete, then reads the
// tables and the message boxes. A test that opens a second list in the same body resets `list`
// first.
class TransDelete : public twtest::TransListFixture {
protected:
    void SetUp() override
    {
        // An override replaces the base SetUp, so without this call none of the base preparation
        // would run.
        TransListFixture::SetUp();
        committee = addListCommittee();
        choose(committee);
    }
    // The list of the kind, displayed, with the row of that transaction clicked.
    void select(long kind, long id)
    {
        // The order matters: the list must be open and displayed before a row can be found. The
        // row is looked up by the ID in column 0, so tests need not know the sort order.
        open(kind, committee);
        display();
        const int row = drive::rowOf(rows(), 0, QString::number(id));
        // ASSERT_GE returns from the function it stands in, which is why select is void. It keeps
        // a negative row from reaching clickRow when the ID is not listed.
        ASSERT_GE(row, 0) << "transaction " << id << " is not listed";
        drive::clickRow(rows(), row);
    }
    void remove() { drive::click(button("cmdDelete")); }
    // Zero until SetUp fills it. The lambdas in the case tables read it when they are called, not
    // when the tables are built.
    long committee = 0;
};

// Runs the same refusal over a table of referring rows: the transaction must survive, one box must
// name its kind, and the list must keep its rows and selection.
TEST_F(TransDelete, ATransactionOthersReferToIsNotDeleted)
{
    struct Case {
        const char* what;
        long kind;
        QString table, noun;
        // Called inside the loop, so the rows of a case do not exist while earlier cases run. It
        // must return the ID of the row to delete, not of the one that refers to it.
        std::function<long()> make;   // the transaction, with the row that refers to it
    };
    const std::vector<Case> cases{
        {"a loan with an endorser", 1, "receipts", "Receipt",
         [&] {
             const long r = receipt(committee, "LOAN", dollars("500"), "2026-01-01");
             addTrans("receipts_endorsers", committee, {{"receipt_id", r}});
             return r;
         }},
        {"a loan that a forgiveness refers to", 1, "receipts", "Receipt",
         [&] {
             const long r = receipt(committee, "LOAN", dollars("500"), "2026-01-01");
             // The 0 is the name argument, here no name; it is passed so that the link column can
             // follow. The forgiveness is itself a receipt, so the link stays within one table.
             receipt(committee, "FRLN", dollars("50"), "2026-02-01", 0, {{"receipt_link", r}});
             return r;
         }},
        {"a debt with an incurred item", 3, "debts", "Debt",
         [&] {
             const long d = debt(committee, "BY", dollars("100"), "2026-01-01");
             incurred(committee, d, dollars("5"), "2026-01-02");
             return d;
         }},
        {"a debt with a payment", 3, "debts", "Debt",
         [&] {
             const long d = debt(committee, "BY", dollars("100"), "2026-01-01");
             expenditure(committee, "DEBT", dollars("5"), "2026-01-02", 0, {{"debt_link", d}});
             return d;
         }},
        {"an event with an item", 6, "gns", "GnS",
         [&] {
             const long e = event(committee, "2026-01-01", "2026-01-01");
             addTrans("gns_items", committee, {{"gns_id", e}, {"Amount", dollars("20")}});
             return e;
         }},
        {"an event with a buyer", 6, "gns", "GnS",
         [&] {
             const long e = event(committee, "2026-01-01", "2026-01-01");
             receipt(committee, "GNS", dollars("20"), "2026-01-01", 0, {{"gns_link", e}});
             return e;
         }},
        {"a plan with an item", 7, "exempt_sales", "Exempt_Sale",
         [&] {
             const long p = plan(committee, "BAKE SALE");
             addTrans("exempt_sales_items", committee, {{"exempt_sale_id", p}, {"item_desc", "PIE"}});
             return p;
         }},
        {"a plan whose results a report holds", 7, "exempt_sales", "Exempt_Sale",
         [&] {
             const long p = plan(committee, "RAFFLE");
             // The test books no report 900. The row in the report table is enough to block the
             // delete.
             insert("comm_report_exempt_sale", {{"Committee_id", committee}, {"Report_id", 900}, {"exempt_sale_id", p}});
             return p;
         }},
        {"a plan whose sold items a report holds", 7, "exempt_sales", "Exempt_Sale",
         [&] {
             const long p = plan(committee, "PIE SALE");
             // This table refers to the plan through original_exempt_sale_id, not exempt_sale_id
             // as in the case above, so the link check has to know both columns.
             insert("report_exempt_sale_item", {{"committee_id", committee}, {"Report_id", 900}, {"original_exempt_sale_id", p}});
             return p;
         }},
        {"an expenditure with a refund receipt", 2, "expenditures", "Expenditure",
         [&] {
             const long x = expenditure(committee, "OPER", dollars("30"), "2026-01-01");
             receipt(committee, "RFND", dollars("30"), "2026-01-05", 0, {{"expenditure_link", x}});
             return x;
         }},
        {"an expenditure with a candidate item", 2, "expenditures", "Expenditure",
         [&] {
             const long x = expenditure(committee, "IEXP", dollars("30"), "2026-01-01");
             addTrans("expenditure_items", committee, {{"expenditure_id", x}});
             return x;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long id = c.make();
        // Cleared for each case, or the check for exactly one box would also count the box of the
        // case before.
        boxes->clear();
        list.reset();
        select(c.kind, id);
        // Compared with itself after the delete, not with a fixed number: refused rows stay in the
        // books, so later cases of the same kind list more rows.
        const int listed = drive::rowCount(rows());
        remove();
        EXPECT_TRUE(exists(c.table, id));
        // ASSERT, not EXPECT, because the lines below read shown[0], which must exist.
        ASSERT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Delete Cancelled");
        EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Information);
        EXPECT_EQ(boxes->shown[0].text,
                  "There are links to this " + c.noun + " from other transactions. \r\nDeletion will NOT continue.");
        // Not reloaded: the row stays chosen.
        EXPECT_EQ(drive::rowCount(rows()), listed);
        EXPECT_GE(modLvwAPI::SelectedRow(rows()), 0);
    }
}

// Two transfers are booked and one is deleted, so the reloaded list must hold one row and the
// status line must use the singular. The two spaces at the end of that text are part of the match.
TEST_F(TransDelete, ATransferGoesAtOnceAndTheListReloads)
{
    addAccount(committee, "CHK1");
    const long t = transfer(committee, "CHK1", "CHK1", dollars("5"), "2026-03-02");
    transfer(committee, "CHK1", "CHK1", dollars("6"), "2026-03-03");
    select(4, t);
    remove();
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    EXPECT_FALSE(exists("transfers", t));
    EXPECT_EQ(drive::rowCount(rows()), 1);
    EXPECT_EQ(status(), "1 Item Found.  ");
    // No row is chosen, but the deleted one is remembered: Delete asks for a row.
    EXPECT_EQ(modLvwAPI::SelectedRow(rows()), -1);
    // The button has to be enabled for the next click to reach its handler; a disabled button
    // ignores clicks.
    EXPECT_TRUE(button("cmdDelete")->isEnabled());
    remove();
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].text, "A Transfer must be selected first.");
}

// The message is built from the kind's noun and always starts with "A" in these cases, so "A
// Exempt_Sale" is the exact text expected.
TEST_F(TransDelete, WithNoRowChosenTheListNamesItsKind)
{
    struct Case {
        long kind;
        QString text;
        // Books one row of its kind. The kinds lie in different tables, so each list has exactly
        // one row: row 0 can be clicked, and a count of 1 afterwards shows nothing was deleted.
        std::function<void()> book;
    };
    const std::vector<Case> cases{
        {3, "A Debt must be selected first.", [&] { debt(committee, "BY", dollars("1"), "2026-01-01"); }},
        {6, "A GnS must be selected first.", [&] { event(committee, "2026-01-01", "2026-01-01"); }},
        {7, "A Exempt_Sale must be selected first.", [&] { plan(committee, "RAFFLE"); }},
    };
    for (const Case& c : cases) {
        c.book();
        list.reset();
        open(c.kind, committee);
        display();
        drive::clickRow(rows(), 0);
        display();   // the row is remembered, none is chosen
        boxes->clear();
        remove();
        ASSERT_EQ(boxes->shown.size(), 1u);
        EXPECT_EQ(boxes->shown[0].text, c.text);
        EXPECT_EQ(boxes->shown[0].title, "Tarnwick");
        EXPECT_EQ(drive::rowCount(rows()), 1);
    }
}

TEST_F(TransDelete, AnExpenditureThatPaidADebtRecomputesItAndMarksItsReports)
{
    // The amounts agree with the two payments below: 30 + 40 = 70 paid, and 100 + 50 incurred - 70
    // = 80 as the end balance.
    const long d = debt(committee, "BY", dollars("100"), "2026-01-01", 0,
                        {{"amount_incurred", dollars("50")}, {"amount_paid", dollars("70")}, {"End_balance", dollars("80")}});
    const long paid = expenditure(committee, "DEBT", dollars("30"), "2026-02-10", 0, {{"debt_link", d}});
    expenditure(committee, "DEBT", dollars("40"), "2026-03-10", 0, {{"debt_link", d}});
    // Reports: the period of the deleted payment; the debt's snapshot; a payment's snapshot; one unrelated.
    const long q1 = report(committee, "2026-01-01", "2026-03-31");
    // These three periods lie in 2025, away from both payments, so their dates cannot get them
    // marked. What can mark the first two is the snapshot row inserted below; the third has none
    // and must stay unmarked.
    const long holdsDebt = report(committee, "2025-01-01", "2025-06-30");
    const long holdsPayment = report(committee, "2025-07-01", "2025-09-30");
    const long other = report(committee, "2025-10-01", "2025-12-31");
    insert("report_debt", {{"Report_id", holdsDebt}, {"original_id", d}});
    // The snapshot carries both the payment's own ID and the debt link, so a match on either one
    // marks the report.
    insert("report_expenditure", {{"Report_id", holdsPayment}, {"original_id", paid}, {"debt_link", d}});

    select(2, paid);
    remove();
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    EXPECT_FALSE(exists("expenditures", paid));
    EXPECT_EQ(scalar("SELECT amount_paid FROM debts WHERE unique_id = ?", {d}).toCurrency(), dollars("40"));
    // With the payment of 30 gone, 40 remains paid, and the end balance becomes 100 + 50 - 40 =
    // 110.
    EXPECT_EQ(scalar("SELECT End_balance FROM debts WHERE unique_id = ?", {d}).toCurrency(), dollars("110"));
    EXPECT_TRUE(flagged(q1)) << "the period that held the deleted expenditure";
    EXPECT_TRUE(flagged(holdsDebt));
    EXPECT_TRUE(flagged(holdsPayment));
    EXPECT_FALSE(flagged(other));
}

// The debt's date_expire lies before the payment's date. The payment still goes without a message,
// but amount_paid stays at 30, where a recompute over the remaining payments would give 0.
TEST_F(TransDelete, APaymentOfADebtThatHasEndedIsDeletedAndTheDebtKeepsItsAmounts)
{
    const long d = debt(committee, "BY", dollars("100"), "2025-01-01", 0,
                        {{"amount_paid", dollars("30")}, {"End_balance", dollars("70")}, {"date_expire", "2025-12-31"}});
    const long paid = expenditure(committee, "DEBT", dollars("30"), "2026-02-10", 0, {{"debt_link", d}});

    select(2, paid);
    remove();
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    EXPECT_FALSE(exists("expenditures", paid));
    EXPECT_EQ(scalar("SELECT amount_paid FROM debts WHERE unique_id = ?", {d}).toCurrency(), dollars("30"));
}

// Item rows do not block the delete of their receipt, unlike the links in the first test: they go
// with it. The event's amount falls from 60 + 20 = 80 to the 20 of the receipt that is kept.
TEST_F(TransDelete, AReceiptOfAnEventTakesItsItemsAndTheEventIsRecomputed)
{
    const long e = event(committee, "2026-04-01", "2026-04-02", {{"Amount", dollars("80")}});
    const long dinner = addTrans("gns_items", committee, {{"gns_id", e}, {"Amount", dollars("20")}});
    const long gone = receipt(committee, "GNS", dollars("60"), "2026-04-01", 0, {{"gns_link", e}});
    const long kept = receipt(committee, "GNS", dollars("20"), "2026-04-01", 0, {{"gns_link", e}});
    addTrans("receipts_gns_items", committee, {{"receipt_id", gone}, {"gns_item_id", dinner}, {"Amount", dollars("60")}});
    addTrans("receipts_gns_items", committee, {{"receipt_id", kept}, {"gns_item_id", dinner}, {"Amount", dollars("20")}});
    // The period is a year before the event, so the report_gns row below is what gets this report
    // marked.
    const long holdsEvent = report(committee, "2025-01-01", "2025-03-31");
    insert("report_gns", {{"Report_id", holdsEvent}, {"original_id", e}});

    select(1, gone);
    remove();
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    EXPECT_FALSE(exists("receipts", gone));
    EXPECT_EQ(scalar("SELECT count(*) FROM receipts_gns_items WHERE receipt_id = ?", {gone}).toLong(), 0);
    EXPECT_EQ(scalar("SELECT Amount FROM gns WHERE unique_id = ?", {e}).toCurrency(), dollars("20"));
    EXPECT_TRUE(flagged(holdsEvent));

    // Deleting an event or a plan marks the reports over either of its dates.
    const long spring = report(committee, "2026-04-01", "2026-04-01");
    const long summer = report(committee, "2026-07-01", "2026-09-30");
    const long fair = event(committee, "2026-03-30", "2026-07-04");
    list.reset();
    select(6, fair);
    remove();
    EXPECT_FALSE(exists("gns", fair));
    EXPECT_FALSE(flagged(spring)) << "neither date lies in it";
    EXPECT_TRUE(flagged(summer));
}

// Deleting the payment, recomputing the debt and marking the reports must succeed or fail as one.
// A trigger makes one step fail, and the rows touched by the others are then checked.
TEST_F(TransDelete, AFixThatFailsLeavesTheBooksAsTheyWere)
{
    const long d = debt(committee, "BY", dollars("100"), "2026-01-01", 0, {{"amount_paid", dollars("30")}});
    const long paid = expenditure(committee, "DEBT", dollars("30"), "2026-02-10", 0, {{"debt_link", d}});
    const long q1 = report(committee, "2026-01-01", "2026-03-31");
    // Created after the debt is booked, and it stops updates only, so the set-up is unaffected.
    // ABORT undoes just the failing statement; anything done before it comes back only through a
    // rollback.
    exec("CREATE TRIGGER debts_locked BEFORE UPDATE ON debts BEGIN SELECT RAISE(ABORT, 'locked'); END");

    select(2, paid);
    remove();
    EXPECT_TRUE(exists("expenditures", paid));
    EXPECT_EQ(scalar("SELECT amount_paid FROM debts WHERE unique_id = ?", {d}).toCurrency(), dollars("30"));
    EXPECT_FALSE(flagged(q1));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error in delete transaction function.")) << boxTexts().toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmTransList.DeleteTrans]")) << boxTexts().toStdString();
    EXPECT_GE(modLvwAPI::SelectedRow(rows()), 0) << "not reloaded: the row stays chosen";

    // So does a delete statement that fails.
    exec("DROP TRIGGER debts_locked");
    const long r = receipt(committee, "GEN", dollars("5"), "2026-02-11");
    exec("CREATE TRIGGER receipts_kept BEFORE DELETE ON receipts BEGIN SELECT RAISE(ABORT, 'kept'); END");
    boxes->clear();
    list.reset();
    select(1, r);
    remove();
    EXPECT_TRUE(exists("receipts", r));
    ASSERT_EQ(boxes->shown.size(), 1u);
    // The trigger's own message must reach the user inside the box.
    EXPECT_TRUE(boxes->shown[0].text.contains("kept")) << boxTexts().toStdString();
}

}
