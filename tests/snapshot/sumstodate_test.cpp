// A name's sums to date over two windows that end on one day, net of refunds and with the amount
// recorded from before the program; a loan's balance on a day.
#include "AppError.h"
#include "BookRows.h"
#include "DateText.h"
#include "ProgramPaths.h"
#include "SqliteConnection.h"
#include "modDBCalulate.h"
#include "modGlobal.h"

#include <functional>

using tw::Currency;
using tw::Value;

namespace {

using twtest::BookRows;
constexpr auto dollars = &BookRows::dollars;

// Window 1 from 01/01/2026, window 2 from 04/01/2026, both to 06/30/2026.
const QString kStart1 = QStringLiteral("01/01/2026");
const QString kStart2 = QStringLiteral("04/01/2026");
const QString kEnd = QStringLiteral("06/30/2026");
constexpr long kName = 31;
const Currency kUntouched = Currency::fromRaw(-7);   // what a caller held before the call

class SumsToDate : public BookRows {
public:
    SumsToDate() { rowDefaults.push_back({"Name_ID", kName}); }

    void preSoftware(const char* column, const char* amount, const char* lastEffective, Cols more = {})
    {
        Cols cols{{"Committee_id", 7}, {"Name_ID", kName}, {column, dollars(amount)}, {"last_effective_date", lastEffective}};
        merge(cols, std::move(more));
        insert("X_Comm_Name", cols);
    }
    struct Result {
        QString error;
        Currency period = kUntouched;
        Currency toDate = kUntouched;
    };
    Result sums(bool isReceipt, bool addPreSoftware = false)
    {
        Result r;
        r.error = modDBCalulate::GetSumToDateValues(isReceipt, 7, kName, kStart1, kStart2, kEnd, r.period, r.toDate,
                                                    addPreSoftware);
        return r;
    }
};

TEST_F(SumsToDate, TwoWindowsNetOfRefundsWithTheAmountFromBeforeTheProgram)
{
    struct Case {
        const char* what;
        std::function<void(SumsToDate&)> books;
        bool isReceipt;
        bool addPreSoftware;
        const char* period;   // result A: window 2
        const char* toDate;   // result B: window 1, with the amount from before
    };
    const std::vector<Case> cases{
        {"a refund in window 2 of a receipt only in window 1 comes off window 1",
         [](SumsToDate& t) {
             t.receipt("GEN", "100.00", "2026-05-10");
             const long early = t.receipt("GEN", "50.00", "2026-02-10");
             t.expenditure("RFND", "30.00", "2026-05-20", {{"receipt_link", early}});
         },
         true, false, "100.00", "120.00"},
        {"every bound is inside its window, a time of day on the end date too",
         [](SumsToDate& t) {
             t.receipt("GEN", "1", "2026-01-01");
             t.receipt("GEN", "2", "2026-04-01");
             t.receipt("GEN", "4", "2026-06-30 15:30:00");
             t.receipt("GEN", "8", "2025-12-31");
             t.receipt("GEN", "16", "2026-07-01");
         },
         true, false, "6", "7"},
        {"refunds, forgiven loans, other names and other committees are not the name's receipts",
         [](SumsToDate& t) {
             t.receipt("RFND", "1", "2026-05-01");
             t.receipt("FRLN", "2", "2026-05-01");
             t.receipt("GEN", "4", "2026-05-01", {{"Name_ID", kName + 1}});
             t.receipt("GEN", "8", "2026-05-01", {{"Committee_id", 8}});
             t.receipt("LOAN", "16", "2026-05-01");
         },
         true, false, "16", "16"},
        {"a refund of a receipt dated before the windows is not deducted",
         [](SumsToDate& t) {
             t.receipt("GEN", "100.00", "2026-05-10");
             const long old = t.receipt("GEN", "50.00", "2025-12-15");
             t.expenditure("RFND", "30.00", "2026-05-20", {{"receipt_link", old}});
             t.expenditure("LNRP", "7.00", "2026-05-20", {{"receipt_link", 999999}});   // refers to nothing
         },
         true, false, "100.00", "100.00"},
        {"a repayment of a loan in window 2 comes off both windows",
         [](SumsToDate& t) {
             const long loan = t.receipt("LOAN", "500.00", "2026-04-15");
             t.expenditure("LNRP", "200.00", "2026-06-01", {{"receipt_link", loan}});
         },
         true, false, "300.00", "300.00"},
        {"no transactions: the amount from before in window 1, and in window 2 only when asked",
         [](SumsToDate& t) { t.preSoftware("pre_software_rec_amount", "500.00", "2026-06-29"); },
         true, false, "0", "500.00"},
        {"added to window 2 when asked",
         [](SumsToDate& t) { t.preSoftware("pre_software_rec_amount", "500.00", "2026-06-29"); },
         true, true, "500.00", "500.00"},
        {"an amount from before recorded on the end date is not added",
         [](SumsToDate& t) { t.preSoftware("pre_software_rec_amount", "500.00", "2026-06-30"); },
         true, true, "0", "0"},
        {"an amount from before recorded before window 1 is not added",
         [](SumsToDate& t) { t.preSoftware("pre_software_rec_amount", "500.00", "2025-12-31"); },
         true, true, "0", "0"},
        {"expenditures to the name, less the refunds it paid back, with its amount paid before",
         [](SumsToDate& t) {
             const long paid = t.expenditure("OPER", "200.00", "2026-05-01");
             t.expenditure("RFND", "1", "2026-05-01");
             t.expenditure("LNRP", "2", "2026-05-01");
             t.receipt("RFND", "50.00", "2026-05-03", {{"expenditure_link", paid}});
             t.receipt("GEN", "1000.00", "2026-05-03");
             t.preSoftware("pre_software_exp_amount", "25.00", "2026-03-01", {{"pre_software_rec_amount", dollars("999")}});
         },
         false, false, "150.00", "175.00"},
        // A refund counts only against a row the sum counts.
        {"a loan repayment that came back is no refund of the lender's expenditures",
         [](SumsToDate& t) {
             const long loan = t.receipt("LOAN", "1000.00", "2026-02-01");
             const long repaid = t.expenditure("LNRP", "100.00", "2026-04-10", {{"receipt_link", loan}});
             t.receipt("RFND", "100.00", "2026-05-10", {{"expenditure_link", repaid}});
         },
         false, false, "0", "0"},
        {"nor is a refund received of a refund paid, nor a loan forgiven against one",
         [](SumsToDate& t) {
             t.expenditure("OPER", "300.00", "2026-04-01");
             const long refunded = t.expenditure("RFND", "40.00", "2026-04-02", {{"receipt_link", 999999}});
             t.receipt("RFND", "40.00", "2026-04-03", {{"expenditure_link", refunded}});
             t.receipt("FRLN", "5.00", "2026-04-04", {{"expenditure_link", refunded}});
         },
         false, false, "300.00", "300.00"},
        {"a refund paid of a refund received or of a forgiven loan does not come off the receipts",
         [](SumsToDate& t) {
             t.receipt("GEN", "250.00", "2026-04-01");
             const long back = t.receipt("RFND", "20.00", "2026-04-02", {{"expenditure_link", 999999}});
             const long forgiven = t.receipt("FRLN", "30.00", "2026-04-02");
             t.expenditure("RFND", "20.00", "2026-04-03", {{"receipt_link", back}});
             t.expenditure("LNRP", "30.00", "2026-04-03", {{"receipt_link", forgiven}});
         },
         true, false, "250.00", "250.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearBooks();
        c.books(*this);
        const Result r = sums(c.isReceipt, c.addPreSoftware);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.period, dollars(c.period));
        EXPECT_EQ(r.toDate, dollars(c.toDate));
    }
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

// A transaction not stored yet (an entry window's new one) counts in the sums as it will once it
// is stored: by its side, type, day and amount, a refund only against a refunded row the sums count
// in the same window. The same sums then come from the books alone.
TEST_F(SumsToDate, ATransactionNotStoredYetCountsAsItWillOnceStored)
{
    struct Case {
        const char* what;
        bool isReceipt;   // the side summed
        bool pendingIsReceipt;
        const char* type;
        const char* amount;
        const char* day;
        std::function<long(SumsToDate&)> books;   // the row the pending one refunds (0: none)
        const char* period;
        const char* toDate;
    };
    const std::vector<Case> cases{
        {"a contribution in window 2", true, true, "GEN", "10.00", "2026-05-01",
         [](SumsToDate& t) {
             t.receipt("GEN", "100.00", "2026-02-01");
             return 0L;
         },
         "10.00", "110.00"},
        {"a contribution before window 2", true, true, "GEN", "10.00", "2026-02-01", [](SumsToDate&) { return 0L; }, "0",
         "10.00"},
        {"a forgiven loan is no contribution", true, true, "FRLN", "10.00", "2026-05-01", [](SumsToDate&) { return 0L; }, "0",
         "0"},
        {"a refund paid in window 2 of a receipt only in window 1 comes off window 1", true, false, "RFND", "30.00",
         "2026-05-20",
         [](SumsToDate& t) {
             t.receipt("GEN", "100.00", "2026-05-10");
             return t.receipt("GEN", "50.00", "2026-02-10");
         },
         "100.00", "120.00"},
        {"a refund of a receipt before the windows comes off neither", true, false, "RFND", "30.00", "2026-05-20",
         [](SumsToDate& t) {
             t.receipt("GEN", "100.00", "2026-05-10");
             return t.receipt("GEN", "50.00", "2025-12-15");
         },
         "100.00", "100.00"},
        {"a refund of a refund received comes off nothing", true, false, "RFND", "20.00", "2026-04-03",
         [](SumsToDate& t) {
             t.receipt("GEN", "250.00", "2026-04-01");
             return t.receipt("RFND", "20.00", "2026-04-02", {{"expenditure_link", 999999}});
         },
         "250.00", "250.00"},
        {"a refund received of an expenditure comes off the expenditures", false, true, "RFND", "50.00", "2026-05-03",
         [](SumsToDate& t) { return t.expenditure("OPER", "200.00", "2026-05-01"); }, "150.00", "150.00"},
        {"an expenditure is no receipt", true, false, "OPER", "70.00", "2026-05-03", [](SumsToDate&) { return 0L; }, "0",
         "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearBooks();
        const long refunded = c.books(*this);
        const QDate day = tw::datetext::parse(QString::fromLatin1(c.day))->date();
        const modDBCalulate::PendingTransaction pending{c.pendingIsReceipt, QString::fromLatin1(c.type), day,
                                                        dollars(c.amount), refunded};
        Result r;
        r.error = modDBCalulate::GetSumToDateValues(c.isReceipt, 7, kName, kStart1, kStart2, kEnd, r.period, r.toDate,
                                                    false, &pending);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.period, dollars(c.period));
        EXPECT_EQ(r.toDate, dollars(c.toDate));

        const Value link = refunded > 0 ? Value(refunded) : Value();
        if (c.pendingIsReceipt)
            receipt(c.type, c.amount, c.day, {{"expenditure_link", link}});
        else
            expenditure(c.type, c.amount, c.day, {{"receipt_link", link}});
        const Result stored = sums(c.isReceipt);
        EXPECT_EQ(stored.period, r.period) << "stored";
        EXPECT_EQ(stored.toDate, r.toDate) << "stored";
    }
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(SumsToDate, TheFourRawSumsLeaveWhatTheyDoNotFind)
{
    receipt("GEN", "10", "2026-02-01");
    Currency s1 = kUntouched, s2 = kUntouched, s3 = kUntouched, s4 = kUntouched;
    // Window 2 first, then the end, then window 1.
    ASSERT_TRUE(modDBCalulate::GetSumToDate(1, 7, kName, kStart2, kEnd, kStart1, s1, s2, s3, s4));
    EXPECT_EQ(s1, dollars("10"));
    EXPECT_EQ(s2, kUntouched) << "no receipt in window 2";
    EXPECT_EQ(s3, kUntouched);
    EXPECT_EQ(s4, kUntouched);

    for (long kind : {0L, 3L})
        EXPECT_FALSE(modDBCalulate::GetSumToDate(kind, 7, kName, kStart2, kEnd, kStart1, s1, s2, s3, s4)) << kind;
    EXPECT_FALSE(modDBCalulate::GetSumToDate(1, 7, kName, "13/45/2026", kEnd, kStart1, s1, s2, s3, s4));
    exec("DROP TABLE expenditures");
    s1 = kUntouched;
    EXPECT_FALSE(modDBCalulate::GetSumToDate(1, 7, kName, kStart2, kEnd, kStart1, s1, s2, s3, s4));
    EXPECT_EQ(s1, kUntouched);
}

TEST_F(SumsToDate, WhenTheSumsCannotBeTakenTheCallerIsToldAndKeepsItsValues)
{
    receipt("GEN", "10", "2026-05-01");
    preSoftware("pre_software_rec_amount", "5", "2026-02-01");

    // Whatever the reason, the box has said it and the caller gets it as a text: a caller ends on
    // it without a box of its own.
    auto shownOnce = [&](const char* reason) {
        ASSERT_EQ(boxes->shown.size(), 1u) << reason << "\n" << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("clsReportTables Error\r\n")) << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains("[GetSumToDateValues]")) << boxes->shown[0].text.toStdString();
        boxes->clear();
    };

    // A date that is no date: the amount from before cannot be asked for.
    Result r;
    r.error = modDBCalulate::GetSumToDateValues(true, 7, kName, "someday", kStart2, kEnd, r.period, r.toDate, false);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(r.period, kUntouched);
    EXPECT_EQ(r.toDate, kUntouched);
    shownOnce("no date");

    // The sums fail: the box, and a text for the caller.
    exec("DROP TABLE expenditures");
    r = sums(true);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(r.period, kUntouched);
    EXPECT_EQ(r.toDate, kUntouched);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[0].text.startsWith("clsReportTables Error\r\n")) << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("[GetSumToDateValues]")) << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("expenditures")) << "the database's own reason";
    boxes->clear();

    // A run-time error inside is shown, never raised.
    const auto first = modGlobal::gDBConnection1;
    modGlobal::gDBConnection1.reset();
    r = sums(true);
    modGlobal::gDBConnection1 = first;
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(r.toDate, kUntouched);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("clsReportTables Error\r\n"));
    EXPECT_TRUE(boxes->shown[0].text.contains("Number: 91")) << boxes->shown[0].text.toStdString();
    boxes->clear();

    // The amount from before cannot be read: its error text, in the box too.
    exec("DROP TABLE X_Comm_Name");
    r = sums(true);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(r.toDate, kUntouched);
    shownOnce("the amount from before");

    // No connection: without the first one a private one is opened, and when it does not open,
    // that is told, not silently "".
    tw::ProgramPaths::overrideFolder(folder() + "/no/such/folder");
    const auto held = std::move(modGlobal::gDBConnection1);
    r = sums(true);
    modGlobal::gDBConnection1 = held;
    tw::ProgramPaths::overrideFolder(folder());
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_TRUE(r.error.contains("could not open a connection")) << r.error.toStdString();
    EXPECT_EQ(r.toDate, kUntouched);
    shownOnce("no connection");

}

// The amounts from before the program are read on the program's first connection, where a
// rebuild writes: no private connection is opened, and each new entry is seen.
TEST_F(SumsToDate, ARebuildReadsOnTheFirstConnectionThatSeesEachNewEntry)
{
    int opened = 0;
    tw::db::RegisterConnectionKind(tw::db::kLocalFile, [&opened] {
        ++opened;
        return std::make_shared<tw::db::SqliteConnection>();
    });
    preSoftware("pre_software_rec_amount", "5", "2026-02-01");
    EXPECT_EQ(sums(true).toDate, dollars("5"));
    EXPECT_EQ(sums(true).toDate, dollars("5"));
    EXPECT_EQ(opened, 0) << "no connection of its own";

    opened = 0;
    {
        const modDBCalulate::SumToDateConnection rebuild;
        EXPECT_EQ(sums(true).toDate, dollars("5"));
        exec("UPDATE X_Comm_Name SET pre_software_rec_amount = ?", {dollars("6")});
        {
            const modDBCalulate::SumToDateConnection step;   // nested
            EXPECT_EQ(sums(true).toDate, dollars("6"));
        }
        EXPECT_EQ(sums(true).toDate, dollars("6"));
    }
    EXPECT_EQ(sums(true).toDate, dollars("6"));
    EXPECT_EQ(opened, 0) << "nor inside a rebuild's scope";
    tw::db::RegisterSqliteBackend();
}

TEST_F(SumsToDate, ALoansBalanceOnADay)
{
    const long loan = receipt("LOAN", "1000.00", "2026-01-10");
    receipt("FRLN", "200.00", "2026-02-01", {{"receipt_link", loan}});
    expenditure("LNRP", "300.00", "2026-03-01", {{"receipt_link", loan}});
    const long cameBack = expenditure("LNRP", "100.00", "2026-03-15", {{"receipt_link", loan}});
    receipt("RFND", "100.00", "2026-03-20", {{"expenditure_link", cameBack}});
    expenditure("LNRP", "50.00", "2026-04-01", {{"receipt_link", loan}});
    expenditure("LNRP", "5.00", "2026-03-01", {{"receipt_link", loan}, {"Committee_id", 8}});   // another committee's
    expenditure("OPER", "5.00", "2026-03-01", {{"receipt_link", loan}});
    // As the loans still owed count it: a refund paid on the loan is repaid, a refund received
    // that names it is no forgiveness.
    expenditure("RFND", "30.00", "2026-04-05", {{"receipt_link", loan}});
    receipt("RFND", "40.00", "2026-04-06", {{"receipt_link", loan}});

    struct Case {
        QDate day;
        const char* balance;
    };
    const Case cases[] = {
        {QDate(2026, 3, 31), "500.00"},   // the repayment that came back does not count
        {QDate(2026, 3, 17), "400.00"},   // it had not come back yet
        {QDate(2026, 1, 31), "1000.00"},  // nothing forgiven or repaid yet
        {QDate(2025, 12, 31), "1000.00"}, // the loan's own date is not compared
        {QDate(2026, 4, 1), "450.00"},    // a repayment on the day counts
        {QDate(2026, 4, 5), "420.00"},    // so does a refund paid on the loan
        {QDate(2026, 4, 6), "420.00"},    // a refund received takes nothing off
    };
    for (const Case& c : cases)
        EXPECT_EQ(modDBCalulate::GetBalanceOfLoan(loan, tw::datetext::make(c.day)), dollars(c.balance))
            << c.day.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(modDBCalulate::GetBalanceOfLoan(loan + 1000, tw::datetext::make(2026, 3, 31)), Currency());

    // A repayment of which the lender sent part back counts at what is left of it, never below
    // nothing.
    const long part = receipt("LOAN", "400.00", "2026-01-10");
    const long first = expenditure("LNRP", "150.00", "2026-02-01", {{"receipt_link", part}});
    receipt("RFND", "50.00", "2026-02-15", {{"expenditure_link", first}});
    expenditure("LNRP", "100.00", "2026-03-01", {{"receipt_link", part}});
    const long over = expenditure("LNRP", "20.00", "2026-03-05", {{"receipt_link", part}});
    receipt("RFND", "30.00", "2026-03-06", {{"expenditure_link", over}});
    const Case partly[] = {
        {QDate(2026, 2, 1), "250.00"},
        {QDate(2026, 2, 15), "300.00"},   // 100.00 of the 150.00 stays paid
        {QDate(2026, 3, 1), "200.00"},
        {QDate(2026, 3, 5), "180.00"},
        {QDate(2026, 3, 6), "200.00"},    // more sent back than it paid: it counts nothing
    };
    for (const Case& c : partly)
        EXPECT_EQ(modDBCalulate::GetBalanceOfLoan(part, tw::datetext::make(c.day)), dollars(c.balance))
            << "partly sent back, " << c.day.toString(Qt::ISODate).toStdString();
    // A receipt that is no loan owes nothing, as no loan still owed counts it, whatever names it.
    const long gift = receipt("GEN", "1000.00", "2026-01-10");
    expenditure("LNRP", "100.00", "2026-02-01", {{"receipt_link", gift}});
    EXPECT_EQ(modDBCalulate::GetBalanceOfLoan(gift, tw::datetext::make(2026, 3, 31)), Currency());
    // A balance that cannot be read is no balance of 0: it raises, naming the routine.
    exec("DROP TABLE expenditures");
    try {
        modDBCalulate::GetBalanceOfLoan(loan, tw::datetext::make(2026, 3, 31));
        ADD_FAILURE() << "no error";
    } catch (const tw::AppError& e) {
        EXPECT_TRUE(e.info().source.endsWith("(modDBCalculate.GetBalanceOfLoan)")) << e.info().source.toStdString();
        EXPECT_TRUE(e.info().description.contains("expenditures")) << e.info().description.toStdString();
    }
}

TEST_F(SumsToDate, RunTimeErrorsOfTheReadingRoutinesCarryTheirNames)
{
    modGlobal::gDBConnection1.reset();
    const std::vector<std::pair<const char*, std::function<void()>>> routines{
        {"GetSumToDate",
         [] {
             Currency a, b, c, d;
             modDBCalulate::GetSumToDate(1, 7, kName, kStart2, kEnd, kStart1, a, b, c, d);
         }},
        {"GetBalanceOfLoan", [] { modDBCalulate::GetBalanceOfLoan(1, tw::datetext::make(2026, 3, 31)); }},
        {"GetOutstandingLoansSum", [] { modDBCalulate::GetOutstandingLoansSum(7, kEnd); }},
        {"GetDebtsOwedSum", [] { modDBCalulate::GetDebtsOwedSum("BY", 7, kEnd); }},
    };
    for (const auto& [name, call] : routines) {
        try {
            call();
            ADD_FAILURE() << name << ": no error";
        } catch (const tw::AppError& err) {
            EXPECT_EQ(err.number(), tw::err::ObjectNotSet) << name;
            EXPECT_TRUE(err.info().source.endsWith(QString(" (modDBCalculate.%1)").arg(name)))
                << err.info().source.toStdString();
        }
    }
}

}
