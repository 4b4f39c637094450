// The summary page's figures taken from the books: outstanding loans, debts owed by and to the
// committee at the end of a day, and the 48-hour notices.
#include "BookRows.h"
#include "modDBCalulate.h"

#include <functional>

using tw::Currency;

namespace {

// Called below as a plain function, which works because BookRows::dollars is static. It turns
// dollar text into the amount that is both stored and compared.
constexpr auto dollars = &twtest::BookRows::dollars;

// The as-of day, written month first, while the rows use year-first dates. Rows dated 2026-06-30,
// some with a time of day, and 2026-07-01 fall on either side of this bound.
const QString kDay = QStringLiteral("06/30/2026");

// The helpers are public because the case lambdas call them through a SummarySums&; a test body is
// a derived class and could not reach protected members that way.
class SummarySums : public twtest::BookRows {
public:
    // Returns the new row's id, which incurred takes as debt_id and payments carry as debt_link.
    // An empty start leaves the debt undated. The committee 8 case relies on more replacing the
    // default Committee_id of 7.
    long debt(const char* type, const char* begin, tw::Value start, Cols more = {})
    {
        Cols cols{{"Committee_id", 7}, {"type_code", type}, {"begin_balance", dollars(begin)}, {"start_date", start}};
        merge(cols, std::move(more));
        return insert("debts", cols);
    }
    // Adds to what is owed on the debt from the given date on; the begin balance itself stays as
    // it was.
    void incurred(long debtID, const char* amount, const char* date)
    {
        insert("debts_incurred_items", {{"Committee_id", 7}, {"debt_id", debtID}, {"amount", dollars(amount)},
                                        {"trans_date", date}});
    }
};

// Names a call together with its fixed arguments, so that a row of the case table can choose its
// sum as plain data.
enum class Figure { Loans, OwedBy, OwedTo, OwedByInTheQuarter, FortyEightHour };

Currency figure(Figure f)
{
    switch (f) {
    case Figure::Loans: return modDBCalulate::GetOutstandingLoansSum(7, kDay);
    case Figure::OwedBy: return modDBCalulate::GetDebtsOwedSum("BY", 7, kDay);
    case Figure::OwedTo: return modDBCalulate::GetDebtsOwedSum("TO", 7, kDay);
    // The fourth argument is the period's first day. With it, debts deleted before that day drop
    // out; OwedBy leaves it off, and deleted debts still count there.
    case Figure::OwedByInTheQuarter: return modDBCalulate::GetDebtsOwedSum("BY", 7, kDay, "04/01/2026");
    case Figure::FortyEightHour: return modDBCalulate::Get48HourSum(7, "04/01/2026", kDay);
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new Figure has no case.
    return {};
}

TEST_F(SummarySums, LoansAndDebtsAtTheEndOfTheDay)
{
    using T = SummarySums;
    struct Case {
        const char* what;
        // Receives the fixture as an argument, so the lambdas need no capture and the table can be
        // built before any row exists.
        std::function<void(T&)> books;
        Figure figure;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"no loans", [](T&) {}, Figure::Loans, "0"},
        {"a loan repaid in full by the day, the last repayment late on the day",
         [](T& t) {
             const long loan = t.receipt("LOAN", "1000", "2026-01-15");
             t.expenditure("LNRP", "600", "2026-03-01", {{"receipt_link", loan}});
             // 1000 - 600 - 400 = 0. If the day ended at midnight on its start, this 18:00
             // repayment would be missed and 400 would remain.
             t.expenditure("LNRP", "400", "2026-06-30 18:00:00", {{"receipt_link", loan}});
         },
         Figure::Loans, "0"},
        {"a repayment after the day is not subtracted",
         [](T& t) {
             const long loan = t.receipt("LOAN", "1000", "2026-01-15");
             t.expenditure("LNRP", "400", "2026-07-01", {{"receipt_link", loan}});
         },
         Figure::Loans, "1000"},
        {"forgiven by the day",
         [](T& t) {
             const long loan = t.receipt("LOAN", "1000", "2026-01-15");
             // Dated on the as-of day itself, which is included: 1000 - 250 = 750.
             t.receipt("FRLN", "250", "2026-06-30", {{"receipt_link", loan}});
         },
         Figure::Loans, "750"},
        {"forgiven after the day",
         [](T& t) {
             const long loan = t.receipt("LOAN", "1000", "2026-01-15");
             t.receipt("FRLN", "250", "2026-07-02", {{"receipt_link", loan}});
         },
         Figure::Loans, "1000"},
        {"a loan after the day counts nothing, nor what was forgiven or repaid of it",
         [](T& t) {
             // The later rows are dated before the as-of day on purpose: summed without regard to
             // their loan's date, they would give -350 instead of 0.
             const long loan = t.receipt("LOAN", "1000", "2026-07-05");
             t.receipt("FRLN", "250", "2026-06-01", {{"receipt_link", loan}});
             t.expenditure("LNRP", "100", "2026-06-01", {{"receipt_link", loan}});
         },
         Figure::Loans, "0"},
        // As the schedule of loans outstanding prints them: 800.00 with a repayment of 100.00 that
        // came back, and 300.00 with a refund of 25.00 paid on it.
        {"a repayment that came back is no repayment; a refund paid on the loan is one",
         [](T& t) {
             const long first = t.receipt("LOAN", "800", "2026-01-15");
             const long repaid = t.expenditure("LNRP", "100", "2026-02-01", {{"receipt_link", first}});
             // This refund points at the repayment through expenditure_link, not at the loan, and
             // cancels it: 800 - 100 + 100 = 800. The second loan gives 300 - 25 = 275, together
             // 1075.
             t.receipt("RFND", "100", "2026-06-30", {{"expenditure_link", repaid}});
             const long second = t.receipt("LOAN", "300", "2026-01-20");
             t.expenditure("RFND", "25", "2026-03-01", {{"receipt_link", second}});
         },
         Figure::Loans, "1075"},
        {"a repayment whose refund came after the day is a repayment",
         [](T& t) {
             const long loan = t.receipt("LOAN", "800", "2026-01-15");
             const long repaid = t.expenditure("LNRP", "100", "2026-02-01", {{"receipt_link", loan}});
             // One day too late to cancel the repayment, so 800 - 100 = 700 stands on the as-of
             // day.
             t.receipt("RFND", "100", "2026-07-01", {{"expenditure_link", repaid}});
         },
         Figure::Loans, "700"},
        {"only the committee's loans, and only forgiveness and repayments of them",
         [](T& t) {
             const long theirs = t.receipt("LOAN", "1000", "2026-01-15", {{"Committee_id", 8}});
             t.receipt("LOAN", "300", "2026-01-15");
             // Taken off by mistake, this would leave 50 of the 300, and the unlinked repayment
             // below would leave 200.
             t.receipt("FRLN", "250", "2026-06-01", {{"receipt_link", theirs}});
             t.expenditure("LNRP", "100", "2026-06-01");   // refers to no loan
         },
         Figure::Loans, "300"},
        {"a debt without a start counts its whole begin balance",
         [](T& t) { t.debt("BY", "500", tw::Value()); }, Figure::OwedBy, "500"},
        {"a debt owed by the committee: incurred and paid by expenditures up to the day",
         [](T& t) {
             // 500 + 100 - 200 = 400. The 70 and the 50 are dated one day late, and the receipt of
             // 300 is on the wrong side for a debt of type BY.
             const long d = t.debt("BY", "500", "2026-01-01");
             t.incurred(d, "100", "2026-06-30");
             t.incurred(d, "70", "2026-07-01");
             t.expenditure("DEBT", "200", "2026-06-30 12:00:00", {{"debt_link", d}});
             t.expenditure("DEBT", "50", "2026-07-01", {{"debt_link", d}});
             t.receipt("DEBT", "300", "2026-05-01", {{"debt_link", d}});   // never pays a debt owed by it
         },
         Figure::OwedBy, "400"},
        {"a debt owed to the committee is paid by receipts",
         [](T& t) {
             // A debt starting on the as-of day counts, and so does a payment dated before that
             // start: 500 - 120 = 380. The expenditure of 300 is ignored.
             const long d = t.debt("TO", "500", "2026-06-30");
             t.receipt("DEBT", "120", "2026-05-01", {{"debt_link", d}});
             t.expenditure("DEBT", "300", "2026-05-01", {{"debt_link", d}});
         },
         Figure::OwedTo, "380"},
        {"a debt starting after the day counts nothing, nor its items and payments",
         [](T& t) {
             // The item and the payment are dated inside the range, so counting them without their
             // debt would show 10 - 5 = 5.
             const long d = t.debt("BY", "500", "2026-07-01");
             t.incurred(d, "10", "2026-06-01");
             t.expenditure("DEBT", "5", "2026-06-01", {{"debt_link", d}});
         },
         Figure::OwedBy, "0"},
        {"debts of the other type and of other committees are left out",
         [](T& t) {
             t.debt("TO", "500", "2026-01-01");
             t.debt("BY", "70", "2026-01-01", {{"Committee_id", 8}});
         },
         Figure::OwedBy, "0"},
        {"a debt deleted before the period's first day is owed no more; one deleted in the period still is",
         [](T& t) {
             // The bound is 04/01/2026: a deletion on the afternoon before drops the 500, one on
             // the day itself keeps the 70, and 70 + 5 = 75.
             t.debt("BY", "500", "2026-01-01", {{"date_deleted", "2026-03-31 17:00:00"}});
             t.debt("BY", "70", "2026-01-01", {{"date_deleted", "2026-04-01"}});
             t.debt("BY", "5", "2026-01-01");
         },
         Figure::OwedByInTheQuarter, "75"},
        {"without a period, a deleted debt still counts",
         [](T& t) { t.debt("BY", "500", "2026-01-01", {{"date_deleted", "2026-03-31"}}); }, Figure::OwedBy, "500"},
        {"the 48-hour notices are 0 whatever the books hold",
         [](T& t) {
             t.receipt("GEN", "5000", "2026-06-29");
             t.expenditure("OPER", "5000", "2026-06-29");
         },
         Figure::FortyEightHour, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one set of tables. Without this, the loan of 1000 left by one case would
        // be added to the next one's figure.
        clearBooks();
        c.books(*this);
        EXPECT_EQ(figure(c.figure), dollars(c.expected));
    }
}

// A figure that cannot be read is no figure: it raises, naming the sum, and never reads 0 (the
// rebuild then fails with one box, RebuildFaults.ARefusedReadOfTheLoansOrTheDebtsOwed...). The
// type is a value, never part of the statement; an as-of date that is no day is a type mismatch.
TEST_F(SummarySums, AQueryThatFailsRaisesAndNothingReadsZero)
{
    const long d = debt("BY", "500", "2026-01-01");
    receipt("LOAN", "1000", "2026-01-15");
    expenditure("DEBT", "1", "2026-01-15", {{"debt_link", d}});
    // 500 - 1 = 499 shows that the query works on these books, so the errors further down come
    // from the bad dates and the dropped tables.
    EXPECT_EQ(figure(Figure::OwedBy), dollars("499"));
    // Pasted into the SQL text, the quote would end the literal and the OR would let in the BY
    // debt. Compared as a value it matches no type, so the sum is zero.
    EXPECT_EQ(modDBCalulate::GetDebtsOwedSum("BY' OR 'x' = 'x", 7, kDay), Currency());

    // Passes only if sum throws an AppError with this number and a source naming the function.
    // That text spells the module modDBCalculate, unlike the namespace modDBCalulate used in the
    // calls.
    const auto raises = [](const std::function<void()>& sum, long number, const char* source) {
        try {
            sum();
            ADD_FAILURE() << "no error from " << source;
        } catch (const tw::AppError& e) {
            EXPECT_EQ(e.info().number, number) << e.info().description.toStdString();
            EXPECT_TRUE(e.info().source.contains(QString("(modDBCalculate.%1)").arg(source))) << e.info().source.toStdString();
        }
    };
    // The tables are still whole here, so a type mismatch can only come from the date.
    raises([] { modDBCalulate::GetOutstandingLoansSum(7, "not a day"); }, tw::err::TypeMismatch, "GetOutstandingLoansSum");
    raises([] { modDBCalulate::GetDebtsOwedSum("BY", 7, ""); }, tw::err::TypeMismatch, "GetDebtsOwedSum");
    // The drops come after the checks that need working tables. The sum of debts and the loan
    // figures must then raise a database error rather than return an amount.
    exec("DROP TABLE debts_incurred_items");
    exec("DROP TABLE expenditures");
    raises([] { figure(Figure::OwedBy); }, tw::err::DbGeneric, "GetDebtsOwedSum");
    raises([] { figure(Figure::Loans); }, tw::err::DbGeneric, "GetOutstandingLoansSum");
    // Qt turns a null time with a valid date into midnight, so the date is valid and the error is
    // the database's, not a type mismatch.
    raises([] { modDBCalulate::GetBalanceOfLoan(1, QDateTime(QDate(2026, 6, 30), QTime())); }, tw::err::DbGeneric,
           "GetBalanceOfLoan");
}

}
