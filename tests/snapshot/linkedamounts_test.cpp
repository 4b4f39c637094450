// A debt's paid amount and balance, and an event's amount, recomputed from the rows linked to them;
// the reports holding them marked; all or nothing inside the caller's transaction.
#include "AppError.h"
#include "ServiceFixture.h"
#include "Transaction.h"
#include "modDBCalulate.h"
#include "modGlobal.h"

using tw::Currency;
using tw::Value;

namespace {

Currency dollars(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

class LinkedAmounts : public twtest::ServiceFixture {
protected:
    long report(long committee = 7)
    {
        return insert("comm_report_new", {{"Committee_id", committee}, {"start_date", "2026-01-01"},
                                          {"end_date", "2026-03-31"}, {"has_updated_info", false}});
    }
    bool flagged(long id) { return scalar("SELECT has_updated_info FROM comm_report_new WHERE unique_id = ?", {id}).toBool(); }
    Currency money(const char* sql, long id) { return scalar(sql, {id}).toCurrency(); }
    long debt()
    {
        return insert("debts", {{"Committee_id", 7}, {"type_code", "BY"}, {"begin_balance", dollars("100.00")},
                                {"amount_incurred", dollars("50.00")}, {"Date_effective", "2020-01-01"}});
    }
    long payment(const char* table, long debtID, const char* amount, Cols more = {})
    {
        Cols cols{{"Committee_id", 7}, {"type_code", "DEBT"}, {"Amount", dollars(amount)}, {"debt_link", debtID},
                  {"Date_effective", "2026-01-01"}};
        merge(cols, std::move(more));
        return insert(table, cols);
    }
};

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
    ASSERT_TRUE(modDBCalulate::UpdateLinkedDebtAmounts(99, d, "EXP", "06/15/2026"));
    EXPECT_EQ(money("SELECT amount_paid FROM debts WHERE unique_id = ?", d), dollars("57.00"));
    EXPECT_EQ(money("SELECT End_balance FROM debts WHERE unique_id = ?", d), dollars("93.00"));
    EXPECT_EQ(scalar("SELECT date_last_modified FROM debts WHERE unique_id = ?", {d}).toDate(), before);

    ASSERT_TRUE(modDBCalulate::UpdateLinkedDebtAmounts(7, d, "REC", "06/15/2026"));
    EXPECT_EQ(money("SELECT End_balance FROM debts WHERE unique_id = ?", d), dollars("-850.00"));

    // The last payment gone: nothing paid.
    exec("DELETE FROM receipts");
    ASSERT_TRUE(modDBCalulate::UpdateLinkedDebtAmounts(7, d, "REC", "06/15/2026"));
    EXPECT_EQ(money("SELECT amount_paid FROM debts WHERE unique_id = ?", d), Currency());
    EXPECT_EQ(money("SELECT End_balance FROM debts WHERE unique_id = ?", d), dollars("150.00"));
}

TEST_F(LinkedAmounts, ADebtIsLeftAloneForAnUnknownKindOrWithoutACurrentRow)
{
    const long d = debt();
    payment("expenditures", d, "30.00");
    for (const char* kind : {"exp", "", "DEBT"}) {
        EXPECT_FALSE(modDBCalulate::UpdateLinkedDebtAmounts(7, d, kind, "06/15/2026")) << kind;
        EXPECT_EQ(money("SELECT amount_paid FROM debts WHERE unique_id = ?", d), Currency()) << kind;
    }
    exec("UPDATE debts SET date_expire = '2026-01-01'");
    EXPECT_FALSE(modDBCalulate::UpdateLinkedDebtAmounts(7, d, "EXP", "06/15/2026"));
    EXPECT_FALSE(modDBCalulate::UpdateLinkedDebtAmounts(7, 12345, "EXP", "06/15/2026"));
    EXPECT_EQ(money("SELECT End_balance FROM debts WHERE unique_id = ?", d), Currency());
}

TEST_F(LinkedAmounts, EveryReportHoldingTheDebtOrAPaymentIsMarked)
{
    const long d = debt();
    const long byReceipt = report(), byExpenditure = report(), byDebt = report(), other = report();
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
    exec("DROP TABLE report_debt");
    EXPECT_FALSE(modDBCalulate::UpdateLinkedDebtAmounts(7, d, "EXP", "06/15/2026"));
    EXPECT_EQ(money("SELECT amount_paid FROM debts WHERE unique_id = ?", d), Currency()) << "the debt row is not kept";

    // Inside a caller's transaction: the caller's work stays, the failed routine's goes.
    const long e = insert("gns", {{"Committee_id", 7}, {"Amount", dollars("5")}});
    {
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
        EXPECT_TRUE(modDBCalulate::UpdateLinkedGnSAmount(7, e));
    }
    EXPECT_EQ(money("SELECT Amount FROM gns WHERE unique_id = ?", e), dollars("5"));

    // A run-time error reaches the caller with the routine's name on its source.
    modGlobal::gDBConnection1.reset();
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
    const long dinner = insert("gns_items", {{"Committee_id", 7}, {"gns_id", e}, {"Amount", dollars("50")}});
    const long raffle = insert("gns_items", {{"Committee_id", 7}, {"gns_id", e}, {"Amount", dollars("5")}});
    const long otherItem = insert("gns_items", {{"Committee_id", 7}, {"gns_id", e + 1}, {"Amount", dollars("1")}});
    const long ann = insert("receipts", {{"Committee_id", 7}, {"type_code", "GNS"}, {"Amount", dollars("1")}});
    const long bob = insert("receipts", {{"Committee_id", 8}, {"type_code", "GNS"}, {"Amount", dollars("1")}});
    auto share = [&](long receipt, long item, const char* amount) {
        insert("receipts_gns_items", {{"receipt_id", receipt}, {"gns_item_id", item}, {"Amount", dollars(amount)}});
    };
    share(ann, dinner, "100.00");
    share(ann, raffle, "10.00");
    share(bob, dinner, "50.00");
    share(bob, otherItem, "3.00");   // another event's item: not this event's share
    const long holds = report(), other = report();
    insert("report_gns", {{"Report_id", holds}, {"original_id", e}});

    ASSERT_TRUE(modDBCalulate::UpdateLinkedGnSAmount(7, e));
    EXPECT_EQ(money("SELECT Amount FROM gns WHERE unique_id = ?", e), dollars("160.00"));
    EXPECT_EQ(money("SELECT Amount FROM receipts WHERE unique_id = ?", ann), dollars("110.00"));
    EXPECT_EQ(money("SELECT Amount FROM receipts WHERE unique_id = ?", bob), dollars("50.00"));
    EXPECT_TRUE(flagged(holds));
    EXPECT_FALSE(flagged(other));
    // Another committee's ID selects no event.
    ASSERT_TRUE(modDBCalulate::UpdateLinkedGnSAmount(8, e));
    EXPECT_EQ(money("SELECT Amount FROM gns WHERE unique_id = ?", e), dollars("160.00"));

    // The last item gone: the event is worth nothing, its reports are marked.
    exec("DELETE FROM gns_items WHERE gns_id = ?", {e});
    exec("UPDATE comm_report_new SET has_updated_info = 0");
    ASSERT_TRUE(modDBCalulate::UpdateLinkedGnSAmount(7, e));
    EXPECT_EQ(money("SELECT Amount FROM gns WHERE unique_id = ?", e), Currency());
    EXPECT_TRUE(flagged(holds));

    // A statement that fails keeps nothing.
    insert("gns_items", {{"Committee_id", 7}, {"gns_id", e}, {"unique_id", dinner}, {"Amount", dollars("50")}});
    exec("DROP TABLE report_gns");
    EXPECT_FALSE(modDBCalulate::UpdateLinkedGnSAmount(7, e));
    EXPECT_EQ(money("SELECT Amount FROM gns WHERE unique_id = ?", e), Currency());
    EXPECT_EQ(money("SELECT Amount FROM receipts WHERE unique_id = ?", ann), dollars("110.00"));
}

}
