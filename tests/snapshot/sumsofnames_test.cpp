// The sums to date and loan balances of many rows in one statement give, row for row, what the
// calls one by one give: on a book of the awkward rows (empty amounts, types and dates, times of
// day on a window's bounds, refunds whose refunded row lies outside, several amounts from before
// the program, names without rows).
#include "BookRows.h"
#include "DateText.h"
#include "modDBCalulate.h"

using tw::Currency;
using tw::Value;

namespace {

using twtest::BookRows;
constexpr auto dollars = &BookRows::dollars;

class SumsOfNames : public BookRows {
protected:
    // Names 1 to 8 of committee 7, and a few rows of committee 8 under the same names.
    void SetUp() override
    {
        BookRows::SetUp();
        const auto on = [](long name) { return Cols{{"Name_ID", name}}; };
        for (long n = 1; n <= 8; ++n) {
            receipt("GEN", "10.00", "2026-01-01", on(n));                 // window 1's first day
            receipt("GEN", "20.00", "2026-04-01 09:15:00", on(n));        // window 2's first day, with a time
            receipt("GEN", "40.00", "2026-06-30 23:59:00", on(n));        // the last day, late
            receipt("GEN", "80.00", "2026-07-01", on(n));                 // the day after
            receipt("GEN", "160.00", "2025-12-31 23:00:00", on(n));       // the day before
        }
        // Empty amounts, types and dates count as the calls count them.
        exec("INSERT INTO receipts (Committee_id, Name_ID, type_code, Amount, trans_date) VALUES "
             "(7, 1, 'GEN', NULL, '2026-05-01'), (7, 1, NULL, 50000, '2026-05-01'), (7, 1, 'GEN', 70000, NULL)");
        exec("INSERT INTO expenditures (Committee_id, Name_ID, type_code, Amount, trans_date) VALUES "
             "(7, 2, NULL, 30000, '2026-05-02'), (7, 2, 'OPER', NULL, '2026-05-02')");
        // Refunds paid back to name 3 of its receipts: in both windows, of a receipt before window 2,
        // of a receipt before both, of a missing receipt, and a repayment.
        const long early = receipt("GEN", "300.00", "2026-02-01", on(3));
        const long late = receipt("GEN", "500.00", "2026-05-01", on(3));
        const long before = receipt("GEN", "700.00", "2025-06-01", on(3));
        expenditure("RFND", "30.00", "2026-05-15", {{"Name_ID", 3}, {"receipt_link", late}});
        expenditure("RFND", "31.00", "2026-05-16", {{"Name_ID", 3}, {"receipt_link", early}});
        expenditure("RFND", "32.00", "2026-05-17", {{"Name_ID", 3}, {"receipt_link", before}});
        expenditure("RFND", "33.00", "2026-05-18", {{"Name_ID", 3}, {"receipt_link", 999999}});
        expenditure("LNRP", "34.00", "2026-06-30 12:00:00", {{"Name_ID", 3}, {"receipt_link", late}});
        // Expenditures to name 4, refunded by receipts; forgiven loans and refunds on the receipt side.
        const long paid = expenditure("OPER", "400.00", "2026-04-10", on(4));
        const long paidEarly = expenditure("OPER", "410.00", "2026-01-10", on(4));
        receipt("RFND", "41.00", "2026-04-20", {{"Name_ID", 4}, {"expenditure_link", paid}});
        receipt("RFND", "42.00", "2026-04-21", {{"Name_ID", 4}, {"expenditure_link", paidEarly}});
        receipt("FRLN", "43.00", "2026-04-22", {{"Name_ID", 4}, {"expenditure_link", paid}});
        expenditure("LNRP", "44.00", "2026-04-23", on(4));
        // A loan from name 6 repaid in part, the repayment refunded: no expenditure of name 6's.
        const long loan = receipt("LOAN", "1000.00", "2026-02-01", on(6));
        const long repaid = expenditure("LNRP", "100.00", "2026-04-10", {{"Name_ID", 6}, {"receipt_link", loan}});
        receipt("RFND", "100.00", "2026-05-10", {{"Name_ID", 6}, {"expenditure_link", repaid}});
        // The same names in another committee do not count.
        receipt("GEN", "900.00", "2026-05-05", {{"Committee_id", 8}, {"Name_ID", 5}});
        // Amounts from before the program: the first row of the name counts, even empty; the end
        // date itself is out, window 1's start in.
        const auto before2 = [this](long name, const char* rec, const char* exp, const char* day, long committee = 7) {
            insert("X_Comm_Name", {{"Committee_id", committee}, {"Name_ID", name},
                                   {"pre_software_rec_amount", rec ? Value(dollars(rec)) : Value()},
                                   {"pre_software_exp_amount", exp ? Value(dollars(exp)) : Value()},
                                   {"last_effective_date", day}});
        };
        before2(1, "500.00", "600.00", "2026-03-01");
        before2(1, "1.00", "2.00", "2026-03-02");
        before2(2, nullptr, nullptr, "2026-03-01");
        before2(2, "7.00", "8.00", "2026-03-05");
        before2(3, "9.00", "10.00", "2026-06-30");
        before2(4, "11.00", "12.00", "2026-01-01");
        before2(5, "13.00", "14.00", "2025-12-31");
        before2(6, "15.00", "16.00", "2026-04-04", 8);
    }
};

TEST_F(SumsOfNames, EveryNameGetsWhatItsOwnCallGives)
{
    // Names with and without rows, repeated, and 0.
    const std::vector<long> names{1, 2, 3, 4, 5, 6, 7, 8, 3, 0, 424242};
    struct Window {
        const char* start1;
        const char* start2;
        const char* end;
    };
    for (const Window& w : {Window{"01/01/2026", "04/01/2026", "06/30/2026"}, Window{"04/01/2026", "01/01/2026", "06/30/2026"},
                            Window{"01/01/2026", "01/01/2026", "03/01/2026"}, Window{"12/31/2025", "06/30/2026", "06/30/2026"},
                            Window{"07/02/2026", "07/02/2026", "07/01/2026"}})
        for (bool isReceipt : {true, false})
            for (bool addPreSoftware : {true, false}) {
                const auto all = modDBCalulate::GetSumToDateValuesOfNames(isReceipt, 7, names, w.start1, w.start2, w.end,
                                                                          addPreSoftware);
                ASSERT_TRUE(all.has_value());
                for (long name : names) {
                    Currency period = Currency::fromRaw(-7), toDate = Currency::fromRaw(-7);
                    ASSERT_EQ(modDBCalulate::GetSumToDateValues(isReceipt, 7, name, w.start1, w.start2, w.end, period,
                                                                toDate, addPreSoftware),
                              "");
                    ASSERT_EQ(all->count(name), 1u) << name;
                    EXPECT_EQ(all->at(name).periodAmount, period)
                        << w.start1 << " " << w.start2 << " " << w.end << " receipts " << isReceipt << " add "
                        << addPreSoftware << " name " << name;
                    EXPECT_EQ(all->at(name).sumToDate, toDate)
                        << w.start1 << " " << w.start2 << " " << w.end << " receipts " << isReceipt << " add "
                        << addPreSoftware << " name " << name;
                }
            }
    // Two figures checked by hand: name 3's receipts from 04/01 (20 + 40 + 500, less the refunds
    // of receipts in that window, 30 and the repayment 34), and from 01/01 with the amount from
    // before dated on the end date left out (10 + 20 + 40 + 300 + 500, less 30, 31 and 34).
    const auto all = modDBCalulate::GetSumToDateValuesOfNames(true, 7, {3}, "01/01/2026", "04/01/2026", "06/30/2026", true);
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->at(3).periodAmount, dollars("496.00"));
    EXPECT_EQ(all->at(3).sumToDate, dollars("775.00"));
    // Name 6 was paid nothing: its repayment is no expenditure the sums count, so its refund is none.
    const auto paid = modDBCalulate::GetSumToDateValuesOfNames(false, 7, {6}, "01/01/2026", "04/01/2026", "06/30/2026", true);
    ASSERT_TRUE(paid.has_value());
    EXPECT_EQ(paid->at(6).periodAmount, Currency());
    EXPECT_EQ(paid->at(6).sumToDate, Currency());
    // No names, no statement and no sums; dates that are no dates, nothing.
    EXPECT_TRUE(modDBCalulate::GetSumToDateValuesOfNames(true, 7, {}, "01/01/2026", "04/01/2026", "06/30/2026", true)->empty());
    EXPECT_FALSE(modDBCalulate::GetSumToDateValuesOfNames(true, 7, names, "", "04/01/2026", "06/30/2026", true));
    EXPECT_FALSE(modDBCalulate::GetSumToDateValuesOfNames(true, 7, names, "01/01/2026", "04/31/2026", "06/30/2026", true));
}

// A rebuild asks the same windows for the same names more than once (print tables, snapshot):
// inside one SumToDateConnection a name's sums over a window are read once, whatever the dates'
// text, and each window and flag keeps its own; once the scope ends the books are read afresh.
TEST_F(SumsOfNames, ANameSummedOverAWindowIsReadOnceInsideOneConnection)
{
    const auto sums = [](std::vector<long> names, const char* start1, bool add = true) {
        const auto all = modDBCalulate::GetSumToDateValuesOfNames(true, 7, names, start1, "04/01/2026", "06/30/2026", add);
        EXPECT_TRUE(all.has_value());
        return all.value_or(std::unordered_map<long, modDBCalulate::SumToDateValues>{});
    };
    std::unordered_map<long, modDBCalulate::SumToDateValues> first;
    {
        const modDBCalulate::SumToDateConnection scope;
        first = sums({1, 3}, "01/01/2026");
        ASSERT_EQ(first.size(), 2u);
        receipt("GEN", "5.00", "2026-05-03", {{"Name_ID", 1}});
        receipt("GEN", "5.00", "2026-05-03", {{"Name_ID", 2}});
        const auto again = sums({3, 1, 2}, "1/1/2026");
        ASSERT_EQ(again.size(), 3u);
        EXPECT_EQ(again.at(1).sumToDate, first.at(1).sumToDate);
        EXPECT_EQ(again.at(3).periodAmount, first.at(3).periodAmount);
        // A name first asked now reads the books as they are (the flag changes no sum to date).
        EXPECT_EQ(again.at(2).sumToDate, sums({2}, "01/01/2026", false).at(2).sumToDate);
        // Another flag is another window: it sees the new row of name 1.
        EXPECT_EQ(sums({1}, "01/01/2026", false).at(1).sumToDate, first.at(1).sumToDate + dollars("5.00"));
    }
    EXPECT_EQ(sums({1}, "01/01/2026").at(1).sumToDate, first.at(1).sumToDate + dollars("5.00"));
}

// Several second windows, each with its own flag, summed over one read of the rows: each window's
// figures are those of its own call, whichever start is the earliest, and inside a scope a name
// known in one window only is read again for all of them without changing the figures it had.
TEST_F(SumsOfNames, SeveralWindowsAtOnceGiveEachWhatItsOwnCallGives)
{
    const std::vector<long> names{1, 2, 3, 4, 5, 6, 7, 8, 3, 0, 424242};
    std::vector<modDBCalulate::SecondWindow> windows;
    for (const char* start : {"04/01/2026", "12/31/2025", "03/02/2026", "06/30/2026"})
        for (bool add : {true, false})
            windows.push_back({start, add});
    for (const char* start1 : {"01/01/2026", "03/01/2026"})
        for (bool isReceipt : {true, false}) {
            const auto all =
                modDBCalulate::GetSumToDateValuesOfNamesInWindows(isReceipt, 7, names, start1, windows, "06/30/2026");
            ASSERT_TRUE(all.has_value());
            ASSERT_EQ(all->size(), windows.size());
            for (size_t w = 0; w < windows.size(); ++w) {
                const auto one = modDBCalulate::GetSumToDateValuesOfNames(isReceipt, 7, names, start1, windows[w].start2,
                                                                          "06/30/2026", windows[w].addPreSoftware);
                ASSERT_TRUE(one.has_value());
                for (long name : names) {
                    ASSERT_EQ((*all)[w].count(name), 1u) << name;
                    EXPECT_EQ((*all)[w].at(name).periodAmount, one->at(name).periodAmount)
                        << start1 << " " << windows[w].start2.toStdString() << " add " << windows[w].addPreSoftware
                        << " receipts " << isReceipt << " name " << name;
                    EXPECT_EQ((*all)[w].at(name).sumToDate, one->at(name).sumToDate)
                        << start1 << " " << windows[w].start2.toStdString() << " add " << windows[w].addPreSoftware
                        << " receipts " << isReceipt << " name " << name;
                }
            }
        }
    EXPECT_FALSE(modDBCalulate::GetSumToDateValuesOfNamesInWindows(true, 7, names, "01/01/2026",
                                                                   {{"04/01/2026", true}, {"04/31/2026", true}}, "06/30/2026"));

    const modDBCalulate::SumToDateConnection scope;
    const auto known = modDBCalulate::GetSumToDateValuesOfNames(true, 7, {1}, "01/01/2026", "04/01/2026", "06/30/2026", true);
    ASSERT_TRUE(known.has_value());
    receipt("GEN", "5.00", "2026-05-03", {{"Name_ID", 1}});
    const auto both = modDBCalulate::GetSumToDateValuesOfNamesInWindows(
        true, 7, {1}, "01/01/2026", {{"04/01/2026", true}, {"01/01/2026", true}}, "06/30/2026");
    ASSERT_TRUE(both.has_value());
    EXPECT_EQ((*both)[0].at(1).sumToDate, known->at(1).sumToDate);
    EXPECT_EQ((*both)[1].at(1).sumToDate, known->at(1).sumToDate + dollars("5.00"));
}

TEST_F(SumsOfNames, EveryLoanGetsTheBalanceItsOwnCallGives)
{
    const long loan = receipt("LOAN", "1000.00", "2026-01-05");
    receipt("FRLN", "200.00", "2026-02-01", {{"receipt_link", loan}});
    receipt("RFND", "50.00", "2026-03-01 10:00:00", {{"receipt_link", loan}});   // no repayment: it takes nothing off
    receipt("FRLN", "5.00", "2026-03-01", {{"receipt_link", loan}, {"Committee_id", 8}});   // another committee's
    exec("INSERT INTO receipts (Committee_id, type_code, Amount, trans_date, receipt_link) VALUES (7, 'FRLN', NULL, "
         "'2026-02-02', ?)", {loan});
    const long repaid = expenditure("LNRP", "300.00", "2026-02-15", {{"receipt_link", loan}});
    const long cameBack = expenditure("LNRP", "100.00", "2026-02-20", {{"receipt_link", loan}});
    receipt("RFND", "100.00", "2026-03-10", {{"expenditure_link", cameBack}});
    expenditure("LNRP", "70.00", "2026-04-01 18:00:00", {{"receipt_link", loan}});
    expenditure("RFND", "9.00", "2026-02-16", {{"receipt_link", loan}});   // a refund paid on it counts as repaid
    (void)repaid;
    const long emptyLoan = insert("receipts", {{"Committee_id", 7}, {"type_code", "LOAN"}, {"trans_date", "2026-01-01"}});
    expenditure("LNRP", "10.00", "2026-01-02", {{"receipt_link", emptyLoan}});

    std::vector<std::pair<long, QDateTime>> asked;
    for (const char* day : {"2026-01-04", "2026-02-01", "2026-02-15", "2026-02-20", "2026-03-01", "2026-03-09",
                            "2026-03-10", "2026-04-01", "2030-01-01"})
        for (long id : {loan, emptyLoan, 424242L, loan})
            asked.emplace_back(id, tw::datetext::make(QDate::fromString(day, Qt::ISODate), QTime(7, 30)));
    const auto all = modDBCalulate::GetBalancesOfLoans(asked);
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), asked.size());
    for (size_t i = 0; i < asked.size(); ++i)
        EXPECT_EQ((*all)[i], modDBCalulate::GetBalanceOfLoan(asked[i].first, asked[i].second))
            << asked[i].first << " on " << asked[i].second.toString(Qt::ISODate).toStdString();
    // By hand, on 03/10: 1000 less 200 forgiven, 300 repaid and a refund of 9 paid on it; the 100
    // came back.
    EXPECT_EQ((*all)[6 * 4], dollars("491.00"));
    // A repayment of which 50.00 was sent back pays the rest; a receipt that is no loan owes
    // nothing, whatever names it.
    const long part = receipt("LOAN", "400.00", "2026-01-05");
    const long sentBack = expenditure("LNRP", "150.00", "2026-02-01", {{"receipt_link", part}});
    receipt("RFND", "50.00", "2026-02-15", {{"expenditure_link", sentBack}});
    const long gift = receipt("GEN", "1000.00", "2026-01-05");
    expenditure("LNRP", "100.00", "2026-02-01", {{"receipt_link", gift}});
    const std::vector<std::pair<long, QDateTime>> more{{part, tw::datetext::make(2026, 2, 1)},
                                                       {part, tw::datetext::make(2026, 3, 1)},
                                                       {gift, tw::datetext::make(2026, 3, 1)}};
    const auto some = modDBCalulate::GetBalancesOfLoans(more);
    ASSERT_TRUE(some.has_value());
    EXPECT_EQ(*some, (std::vector<Currency>{dollars("250.00"), dollars("300.00"), Currency()}));
    for (size_t i = 0; i < more.size(); ++i)
        EXPECT_EQ((*some)[i], modDBCalulate::GetBalanceOfLoan(more[i].first, more[i].second)) << i;
    EXPECT_TRUE(modDBCalulate::GetBalancesOfLoans({})->empty());
    EXPECT_FALSE(modDBCalulate::GetBalancesOfLoans({{loan, QDateTime()}}));
}

}
