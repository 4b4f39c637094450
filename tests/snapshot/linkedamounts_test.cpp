// The copies other rows keep of a receipt or expenditure, a debt's paid amount and balance, and an
// event's amount, brought in line with the rows linked to them; the reports holding them marked;
// all or nothing inside the caller's transaction.
#include "AppError.h"
#include "DateText.h"
#include "ServiceFixture.h"
#include "Transaction.h"
#include "modDBCalulate.h"
#include "modGlobal.h"

using tw::Currency;
using tw::Value;

namespace {

// Drives the routines of modDBCalulate that bring copied amounts up to date, against a database
// the fixture supplies through modGlobal::gDBConnection1. A test inserts book and report rows,
// calls a routine, then reads the stored columns back with SQL. The LinkedAmounts tests take debts
// and events; LinkedCopies builds on the same fixture and runs its tests once for receipts and
// once for expenditures. A test that resets the connection does so as its last step, because no
// row can be read after it.
Currency dollars(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

class LinkedAmounts : public twtest::ServiceFixture {
protected:
    long report(long committee = 7) { return addPeriodReport(committee, "2026-01-01", "2026-03-31"); }
    Currency money(const char* sql, long id) { return scalar(sql, {id}).toCurrency(); }
    // Owes 100.00 + 50.00 = 150.00 before payments. amount_paid and End_balance are left out of
    // the insert, so a debt that was not recomputed shows by both still comparing equal to
    // Currency().
    long debt()
    {
        return insert("debts", {{"Committee_id", 7}, {"type_code", "BY"}, {"begin_balance", dollars("100.00")},
                                {"amount_incurred", dollars("50.00")}, {"Date_effective", "2020-01-01"}});
    }
    // The table decides the kind of payment, since the type code and debt_link are the same in
    // both. A column in `more` takes the place of the default here, which is how a test moves
    // Date_effective.
    long payment(const char* table, long debtID, const char* amount, Cols more = {})
    {
        Cols cols{{"Committee_id", 7}, {"type_code", "DEBT"}, {"Amount", dollars(amount)}, {"debt_link", debtID},
                  {"Date_effective", "2026-01-01"}};
        merge(cols, std::move(more));
        return insert(table, cols);
    }
};

// Of the expenditures, 30.00 + 20.00 + 7.00 = 57.00 count on 06/15/2026, which leaves 150.00 -
// 57.00 = 93.00. A row that expires on the day itself is already out, while one that takes effect
// at 23:59 that day is in, so the start is compared by day and not by time.
TEST_F(LinkedAmounts, ADebtIsPaidByItsCurrentPaymentsExactly)
{
    const long d = debt();
    payment("expenditures", d, "30.00");
    payment("expenditures", d, "20.00");
    payment("expenditures", d, "5.00", {{"date_expire", "2026-06-15"}});                 // expired today
    payment("expenditures", d, "7.00", {{"Date_effective", "2026-06-15 23:59:00"}});      // entered late today
    payment("expenditures", d, "9.00", {{"Date_effective", "2026-06-16"}});               // not yet
    payment("receipts", d, "1000.00");                                                     // the other kind
    const QDateTime before = tw::clock().now();
    // The debt and its payments belong to committee 7, yet 99 gets the full result: the debt's ID
    // alone selects the rows here.
    ASSERT_TRUE(modDBCalulate::UpdateLinkedDebtAmounts(99, d, "EXP", "06/15/2026"));
    EXPECT_EQ(money("SELECT amount_paid FROM debts WHERE unique_id = ?", d), dollars("57.00"));
    EXPECT_EQ(money("SELECT End_balance FROM debts WHERE unique_id = ?", d), dollars("93.00"));
    EXPECT_EQ(scalar("SELECT date_last_modified FROM debts WHERE unique_id = ?", {d}).toDate(), before);

    // The receipts replace the expenditures' total and are not added to it: 150.00 - 1000.00 =
    // -850.00. An overpaid debt keeps its negative balance.
    ASSERT_TRUE(modDBCalulate::UpdateLinkedDebtAmounts(7, d, "REC", "06/15/2026"));
    EXPECT_EQ(money("SELECT End_balance FROM debts WHERE unique_id = ?", d), dollars("-850.00"));

    // The last payment gone: nothing paid.
    exec("DELETE FROM receipts");
    // A sum over no rows has to be stored as zero; otherwise the old 1000.00, or an empty balance,
    // would stay on the debt.
    ASSERT_TRUE(modDBCalulate::UpdateLinkedDebtAmounts(7, d, "REC", "06/15/2026"));
    EXPECT_EQ(money("SELECT amount_paid FROM debts WHERE unique_id = ?", d), Currency());
    EXPECT_EQ(money("SELECT End_balance FROM debts WHERE unique_id = ?", d), dollars("150.00"));
}

TEST_F(LinkedAmounts, ADebtIsLeftAloneForAnUnknownKindOrWithoutACurrentRow)
{
    const long d = debt();
    payment("expenditures", d, "30.00");
    // The kind is matched exactly, so lower case is refused, and so is DEBT, which is the
    // payments' type code and not a kind. The 30.00 payment is there to show up in amount_paid if
    // one of these were taken.
    for (const char* kind : {"exp", "rec", "", "DEBT"}) {
        EXPECT_FALSE(modDBCalulate::UpdateLinkedDebtAmounts(7, d, kind, "06/15/2026")) << kind;
        EXPECT_EQ(money("SELECT amount_paid FROM debts WHERE unique_id = ?", d), Currency()) << kind;
    }
    // The bool form answers false for a failure and for nothing to do alike; this form keeps them
    // apart, and an unknown kind counts as a failure.
    EXPECT_EQ(modDBCalulate::RecomputeLinkedDebtAmounts(7, d, "exp", "06/15/2026"), modDBCalulate::DebtRecompute::Failed);
    exec("UPDATE debts SET date_expire = '2026-01-01'");
    EXPECT_FALSE(modDBCalulate::UpdateLinkedDebtAmounts(7, d, "EXP", "06/15/2026"));
    EXPECT_FALSE(modDBCalulate::UpdateLinkedDebtAmounts(7, 12345, "EXP", "06/15/2026"));
    // Told apart from a failure: nothing to recompute.
    for (long id : {d, 12345L})
        EXPECT_EQ(modDBCalulate::RecomputeLinkedDebtAmounts(7, id, "EXP", "06/15/2026"),
                  modDBCalulate::DebtRecompute::NothingToRecompute) << id;
    // Still as inserted: a recompute would have stored 150.00 - 30.00 = 120.00.
    EXPECT_EQ(money("SELECT End_balance FROM debts WHERE unique_id = ?", d), Currency());
}

TEST_F(LinkedAmounts, EveryReportHoldingTheDebtOrAPaymentIsMarked)
{
    const long d = debt();
    const long byReceipt = report(), byExpenditure = report(), byDebt = report(), other = report();
    // Receipts and expenditures in a report name the debt in debt_link, while a report's own debt
    // row names it in original_id. The receipt's report is marked below even though the kind
    // passed is EXP.
    insert("report_receipt", {{"Report_id", byReceipt}, {"debt_link", d}});
    insert("report_expenditure", {{"Report_id", byExpenditure}, {"debt_link", d}});
    insert("report_debt", {{"Report_id", byDebt}, {"original_id", d}});
    insert("report_debt", {{"Report_id", other}, {"original_id", d + 1}});
    ASSERT_TRUE(modDBCalulate::UpdateLinkedDebtAmounts(7, d, "EXP", "06/15/2026"));
    EXPECT_TRUE(flagged(byReceipt));
    EXPECT_TRUE(flagged(byExpenditure));
    EXPECT_TRUE(flagged(byDebt));
    EXPECT_FALSE(flagged(other));
}

TEST_F(LinkedAmounts, AFailedStepKeepsNothingAndNestsInTheCallersTransaction)
{
    const long d = debt();
    payment("expenditures", d, "30.00");
    // Makes a later step of the routine fail, after the debt row has been written, so the test can
    // see that write taken back.
    exec("DROP TABLE report_debt");
    EXPECT_FALSE(modDBCalulate::UpdateLinkedDebtAmounts(7, d, "EXP", "06/15/2026"));
    EXPECT_EQ(modDBCalulate::RecomputeLinkedDebtAmounts(7, d, "EXP", "06/15/2026"), modDBCalulate::DebtRecompute::Failed);
    EXPECT_EQ(money("SELECT amount_paid FROM debts WHERE unique_id = ?", d), Currency()) << "the debt row is not kept";

    // Inside a caller's transaction: the caller's work stays, the failed routine's goes.
    const long e = insert("gns", {{"Committee_id", 7}, {"Amount", dollars("5")}});
    {
        // The routine's own transaction is nested in this one. Its failure must undo its own
        // changes and still leave the outer one able to commit.
        tw::db::Transaction outer(modGlobal::gDBConnection1);
        exec("UPDATE gns SET Comment = 'caller' WHERE unique_id = ?", {e});
        EXPECT_FALSE(modDBCalulate::UpdateLinkedDebtAmounts(7, d, "EXP", "06/15/2026"));
        outer.commit();
    }
    EXPECT_EQ(scalar("SELECT Comment FROM gns WHERE unique_id = ?", {e}).text(), "caller");
    EXPECT_EQ(money("SELECT amount_paid FROM debts WHERE unique_id = ?", d), Currency());

    // A caller that rolls back takes the routine's work with it.
    {
        tw::db::Transaction outer(modGlobal::gDBConnection1);
        // The event has no items, so the routine succeeds and sets its amount to zero. The block
        // ends without a commit, which rolls that back, and the 5 is there again.
        EXPECT_TRUE(modDBCalulate::UpdateLinkedGnSAmount(7, e));
    }
    EXPECT_EQ(money("SELECT Amount FROM gns WHERE unique_id = ?", e), dollars("5"));

    // A run-time error reaches the caller with the routine's name on its source.
    modGlobal::gDBConnection1.reset();
    // A statement that fails gives false, but a missing connection is thrown as AppError.
    // ADD_FAILURE fails the test if the call returns instead.
    try {
        modDBCalulate::UpdateLinkedGnSAmount(7, e);
        ADD_FAILURE() << "no error";
    } catch (const tw::AppError& err) {
        EXPECT_TRUE(err.info().source.endsWith(" (modDBCalculate.UpdateLinkedGnSAmount)")) << err.info().source.toStdString();
    }
    try {
        modDBCalulate::UpdateLinkedDebtAmounts(7, d, "EXP", "06/15/2026");
        ADD_FAILURE() << "no error";
    } catch (const tw::AppError& err) {
        EXPECT_TRUE(err.info().source.endsWith(" (modDBCalculate.UpdateLinkedDebtAmounts)")) << err.info().source.toStdString();
    }
}

TEST_F(LinkedAmounts, AnEventIsWorthTheSharesOfItsItems)
{
    const long e = insert("gns", {{"Committee_id", 7}, {"Amount", dollars("999")}});
    // The items' own amounts, 50, 5 and 2, don't enter the result; what counts is the Amount on
    // each link row between a receipt and an item.
    const long dinner = insert("gns_items", {{"Committee_id", 7}, {"gns_id", e}, {"Amount", dollars("50")}});
    const long raffle = insert("gns_items", {{"Committee_id", 7}, {"gns_id", e}, {"Amount", dollars("5")}});
    const long pin = insert("gns_items", {{"Committee_id", 7}, {"gns_id", e}, {"Amount", dollars("2")}});
    const long otherItem = insert("gns_items", {{"Committee_id", 7}, {"gns_id", e + 1}, {"Amount", dollars("1")}});
    const long ann = insert("receipts", {{"Committee_id", 7}, {"type_code", "GNS"}, {"gns_link", e}, {"Amount", dollars("1")}});
    // Has no gns_link and another committee, and is still brought up to date: his link rows to the
    // event's items are enough.
    const long bob = insert("receipts", {{"Committee_id", 8}, {"type_code", "GNS"}, {"Amount", dollars("1")}});
    // A receipt of the event that carries none of its items yet.
    const long carl = insert("receipts", {{"Committee_id", 7}, {"type_code", "GNS"}, {"gns_link", e}, {"Amount", dollars("9")}});
    // Another kind of receipt that happens to name the event is no purchase.
    const long gift = insert("receipts", {{"Committee_id", 7}, {"type_code", "GEN"}, {"gns_link", e}, {"Amount", dollars("9")}});
    auto share = [&](long receipt, long item, const char* amount) {
        insert("receipts_gns_items", {{"receipt_id", receipt}, {"gns_item_id", item}, {"Amount", dollars(amount)}});
    };
    share(ann, dinner, "100.00");
    share(ann, raffle, "10.00");
    share(bob, dinner, "50.00");
    share(bob, pin, "2.00");
    share(bob, otherItem, "3.00");   // another event's item: not this event's share
    const long holds = report(), other = report();
    insert("report_gns", {{"Report_id", holds}, {"original_id", e}});

    // The event gets 100.00 + 10.00 + 50.00 + 2.00 = 162.00. Ann's receipt gets 110.00 and Bob's
    // 52.00, without the 3.00 for the other event's item; Carl's has no shares and falls to zero.
    ASSERT_TRUE(modDBCalulate::UpdateLinkedGnSAmount(7, e));
    EXPECT_EQ(money("SELECT Amount FROM gns WHERE unique_id = ?", e), dollars("162.00"));
    EXPECT_EQ(money("SELECT Amount FROM receipts WHERE unique_id = ?", ann), dollars("110.00"));
    EXPECT_EQ(money("SELECT Amount FROM receipts WHERE unique_id = ?", bob), dollars("52.00"));
    EXPECT_EQ(money("SELECT Amount FROM receipts WHERE unique_id = ?", carl), Currency());
    EXPECT_EQ(money("SELECT Amount FROM receipts WHERE unique_id = ?", gift), dollars("9"));
    EXPECT_TRUE(flagged(holds));
    EXPECT_FALSE(flagged(other));
    // Another committee's ID selects no event.
    ASSERT_TRUE(modDBCalulate::UpdateLinkedGnSAmount(8, e));
    // Selecting no event is a success here, unlike a debt that isn't found, for which the debt
    // routine answers false.
    EXPECT_EQ(money("SELECT Amount FROM gns WHERE unique_id = ?", e), dollars("162.00"));

    // The last item gone: the event and its receipts are worth nothing, its reports are marked.
    exec("DELETE FROM gns_items WHERE gns_id = ?", {e});
    // The flag from the first call has to be cleared, or the check below would pass without the
    // second call marking the report.
    exec("UPDATE comm_report_new SET has_updated_info = 0");
    ASSERT_TRUE(modDBCalulate::UpdateLinkedGnSAmount(7, e));
    EXPECT_EQ(money("SELECT Amount FROM gns WHERE unique_id = ?", e), Currency());
    EXPECT_EQ(money("SELECT Amount FROM receipts WHERE unique_id = ?", ann), Currency());
    EXPECT_TRUE(flagged(holds));

    // A statement that fails keeps nothing.
    insert("gns_items", {{"Committee_id", 7}, {"gns_id", e}, {"unique_id", dinner}, {"Amount", dollars("50")}});
    // The dinner is back under its old ID, so its shares of 100.00 and 50.00 count again and a
    // completed run would store 150.00. Losing report_gns makes the marking fail, and the zeros
    // from before have to stay.
    exec("DROP TABLE report_gns");
    EXPECT_FALSE(modDBCalulate::UpdateLinkedGnSAmount(7, e));
    EXPECT_EQ(money("SELECT Amount FROM gns WHERE unique_id = ?", e), Currency());
    EXPECT_EQ(money("SELECT Amount FROM receipts WHERE unique_id = ?", ann), Currency());
}

TEST_F(LinkedAmounts, ADebtsAmountsAreTakenToTheCentWithHalvesAwayFromZero)
{
    // 100.0050 and 50.0050 would round to 100.00 and 50.00 with halves to the even cent.
    const long d = insert("debts", {{"Committee_id", 7}, {"type_code", "BY"}, {"begin_balance", dollars("100.0050")},
                                    {"amount_incurred", dollars("-0.0050")}, {"Date_effective", "2020-01-01"}});
    payment("expenditures", d, "30.0050");
    payment("expenditures", d, "20.0000");
    ASSERT_TRUE(modDBCalulate::UpdateLinkedDebtAmounts(7, d, "EXP", "06/15/2026"));
    EXPECT_EQ(money("SELECT amount_paid FROM debts WHERE unique_id = ?", d), dollars("50.01"));
    // Each amount is rounded before the subtraction. The raw amounts would give 100.0050 - 0.0050
    // - 50.0050 = 49.9950, and rounding that at the end would store 50.00.
    EXPECT_EQ(money("SELECT End_balance FROM debts WHERE unique_id = ?", d), dollars("49.99"));   // 100.01 - 0.01 - 50.01
}

// The rows that refer to a receipt or an expenditure keep its date and amount.
struct LinkedCopy {
    const char* link;    // the column the referring rows hold the transaction in
    // Takes the committee, the ID of the changed transaction, its new date and its new amount.
    // Both routines share this signature, so one set of tests can call either.
    bool (*update)(long, long, const QDateTime&, Currency);
    const char* name;
};

class LinkedCopies : public LinkedAmounts, public ::testing::WithParamInterface<LinkedCopy> {
protected:
    long refersTo(const char* table, long committee, long id)
    {
        return insert(table, {{"Committee_id", committee}, {"type_code", "RFND"}, {GetParam().link, id},
                              {"original_date", "2026-01-02"}, {"original_amount", dollars("1.00")}});
    }
    QString dateOf(const char* table, long id)
    {
        return scalar(QString("SELECT original_date FROM %1 WHERE unique_id = ?").arg(table), {id}).text();
    }
    Currency amountOf(const char* table, long id)
    {
        return scalar(QString("SELECT original_amount FROM %1 WHERE unique_id = ?").arg(table), {id}).toCurrency();
    }
};

TEST_P(LinkedCopies, EveryReferringRowGetsTheNewDateAndAmountAndItsReportsAreMarked)
{
    // No row with this ID is inserted, so the routine has to work from the ID, date and amount it
    // is passed.
    const long id = 4242;   // the receipt or expenditure that changed
    const long refund1 = refersTo("receipts", 7, id), refund2 = refersTo("receipts", 7, id);
    const long repayment = refersTo("expenditures", 7, id);
    const long otherCommittee = refersTo("expenditures", 8, id);
    const long otherLink = refersTo("receipts", 7, id + 1);

    const long inReceipts = report(), inExpenditures = report(), holdsItself = report(), untouched = report();
    insert("report_receipt", {{"Report_id", inReceipts}, {GetParam().link, id}});
    insert("report_expenditure", {{"Report_id", inExpenditures}, {GetParam().link, id}});
    insert("report_receipt", {{"Report_id", holdsItself}, {"original_id", id}});
    insert("report_expenditure", {{"Report_id", holdsItself}, {"original_id", id}});
    insert("report_receipt", {{"Report_id", untouched}, {GetParam().link, id + 1}});

    // The copies keep all four decimals of the amount, where the debt routine rounds to the cent.
    ASSERT_TRUE(GetParam().update(7, id, tw::datetext::make(2026, 5, 17), dollars("1234.5678")));
    for (auto [table, row] : {std::pair{"receipts", refund1}, {"receipts", refund2}, {"expenditures", repayment}}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(dateOf(table, row), "5/17/2026");
        EXPECT_EQ(amountOf(table, row), dollars("1234.5678"));
    }
    EXPECT_EQ(amountOf("expenditures", otherCommittee), dollars("1.00"));
    EXPECT_EQ(amountOf("receipts", otherLink), dollars("1.00"));
    EXPECT_TRUE(flagged(inReceipts));
    EXPECT_TRUE(flagged(inExpenditures));
    EXPECT_FALSE(flagged(holdsItself)) << "the row itself is the save's own business";
    EXPECT_FALSE(flagged(untouched));
}

TEST_P(LinkedCopies, AFailedStatementKeepsNothingAndARunTimeErrorCarriesTheName)
{
    const long id = 4242;
    const long refund = refersTo("receipts", 7, id);
    const long repayment = refersTo("expenditures", 7, id);
    exec("DROP TABLE report_receipt");   // the third statement cannot run
    // By the time it fails, the copies in both tables have been updated, and the old date and
    // amount have to come back in each.
    EXPECT_FALSE(GetParam().update(7, id, tw::datetext::make(2026, 5, 17), dollars("99")));
    EXPECT_EQ(amountOf("receipts", refund), dollars("1.00"));
    EXPECT_EQ(amountOf("expenditures", repayment), dollars("1.00"));
    EXPECT_EQ(dateOf("expenditures", repayment), "1/2/2026");

    modGlobal::gDBConnection1.reset();
    try {
        GetParam().update(7, id, tw::datetext::make(2026, 5, 17), dollars("99"));
        ADD_FAILURE() << "no error";
    } catch (const tw::AppError& err) {
        EXPECT_TRUE(err.info().source.endsWith(QString(" (modDBCalculate.%1)").arg(GetParam().name)))
            << err.info().source.toStdString();
    }
}

// Pairs each link column with the routine that follows it. The last argument names each run after
// its routine, so the names must differ and be valid in an identifier.
INSTANTIATE_TEST_SUITE_P(ReceiptsAndExpenditures, LinkedCopies,
                         ::testing::Values(LinkedCopy{"receipt_link", &modDBCalulate::UpdateLinkedReceipts,
                                                      "UpdateLinkedReceipts"},
                                           LinkedCopy{"expenditure_link", &modDBCalulate::UpdateLinkedExpenditures,
                                                      "UpdateLinkedExpenditures"}),
                         [](const auto& info) { return std::string(info.param.name); });

}
