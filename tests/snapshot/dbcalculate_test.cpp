// Report flags and account code copies after a save in the books.
#include "AppError.h"
#include "DateText.h"
#include "ServiceFixture.h"
#include "modDBCalulate.h"
#include "modGlobal.h"

using tw::datetext::make;

namespace {

class EditPropagation : public twtest::ServiceFixture {
protected:
    long report(long committee, const char* start, const char* end) { return addPeriodReport(committee, start, end); }
};

TEST_F(EditPropagation, ReportsFlaggedByPeriod)
{
    // Four consecutive quarters of committee 7, one report of committee 8 over the same year.
    const long q1 = report(7, "2024-01-01", "2024-03-31");
    const long q2 = report(7, "2024-04-01", "2024-06-30");
    const long q3 = report(7, "2024-07-01", "2024-09-30");
    const long q4 = report(7, "2024-10-01", "2024-12-31");
    const long other = report(8, "2024-01-01", "2024-12-31");
    // An entry of a submitted report's period marks it as any other.
    exec("UPDATE comm_report_new SET submit_date = '2024-07-10' WHERE unique_id = ?", {q2});

    // With allEarlier false, the one report whose period holds the date is expected. With it true,
    // the end of the period no longer matters and each report of the committee that starts on or
    // before the date is expected.
    struct Case {
        QDateTime date;
        bool allEarlier;
        std::vector<long> marked;
    };
    const std::vector<Case> cases{
        {make(2024, 4, 1), false, {q2}},                                   // on a start date
        {make(2024, 3, 31), false, {q1}},                                  // on an end date
        {make(QDate(2024, 6, 30), QTime(15, 45)), false, {q2}},            // a time of day on the last day
        {make(2023, 12, 31), false, {}},                                   // before every period
        {make(2024, 8, 15), true, {q1, q2, q3}},                           // open-ended: all that began by then
        {make(2024, 1, 1), true, {q1}},
    };
    for (const Case& c : cases) {
        // Cleared for all reports, so a flag left by the case before cannot pass for one set by
        // this case.
        exec("UPDATE comm_report_new SET has_updated_info = 0");
        EXPECT_TRUE(modDBCalulate::UpdateAffectedReport(7, c.date, c.allEarlier)) << c.date.toString().toStdString();
        // All five are checked, so a flag too many fails as well as one missing. The report of
        // committee 8 spans the whole year and would be hit by nearly every case if the committee
        // were not part of the condition.
        for (long id : {q1, q2, q3, q4, other}) {
            const bool want = std::find(c.marked.begin(), c.marked.end(), id) != c.marked.end();
            EXPECT_EQ(flagged(id), want) << "report " << id << " for " << c.date.toString().toStdString()
                                         << (c.allEarlier ? " open-ended" : "");
        }
    }
}

TEST_F(EditPropagation, FailedFlagStatementIsReportedAndAMissingConnectionRaises)
{
    // With the table gone the statement itself fails, and that comes back as false. Only the
    // missing connection below raises.
    exec("DROP TABLE comm_report_new");
    EXPECT_FALSE(modDBCalulate::UpdateAffectedReport(7, make(2024, 1, 1), true));

    // The connection is a global, so it is kept here and put back at the end. The checks in
    // between are non-fatal ones: an ASSERT would return early and leave the global empty.
    auto saved = modGlobal::gDBConnection1;
    modGlobal::gDBConnection1.reset();
    try {
        modDBCalulate::UpdateAffectedReport(7, make(2024, 1, 1), true);
        ADD_FAILURE() << "no error raised";
    } catch (...) {
        const tw::ErrorInfo e = tw::currentError();
        EXPECT_EQ(e.number, tw::err::ObjectNotSet);
        // The expected text spells the module modDBCalculate, while the namespace in code is
        // modDBCalulate. The comparison is exact, so the two spellings are not interchangeable.
        EXPECT_TRUE(e.source.endsWith(" [GetData] (modDBCalculate.UpdateAffectedReport)")) << e.source.toStdString();
    }
    try {
        modDBCalulate::UpdateAccountCodes(7, 1, "X");
        ADD_FAILURE() << "no error raised";
    } catch (...) {
        EXPECT_TRUE(tw::currentError().source.endsWith("(modDBCalculate.UpdateAccountCodes)"));
    }
    modGlobal::gDBConnection1 = saved;
}

TEST_F(EditPropagation, AccountCodeReachesEveryCopyOfThisCommitteeOnly)
{
    // The rows below differ from a matching one in a single respect: rOther in its committee,
    // rOtherAcct in its account. Each shows that its half of the condition is applied.
    const long acct = 41, otherAcct = 42;
    const long r1 = insert("receipts", {{"Committee_id", 7}, {"account_link", acct}, {"Account_Code", "OLD"}});
    const long r2 = insert("receipts", {{"Committee_id", 7}, {"account_link", acct}, {"Account_Code", "OLD"}});
    const long rOther = insert("receipts", {{"Committee_id", 8}, {"account_link", acct}, {"Account_Code", "OLD"}});
    const long rOtherAcct = insert("receipts", {{"Committee_id", 7}, {"account_link", otherAcct}, {"Account_Code", "SAV"}});
    const long e1 = insert("expenditures", {{"Committee_id", 7}, {"account_link", acct}, {"Account_Code", "OLD"}});
    // A transfer holds two account links, each with its own code. The account is the source in t1
    // and the destination in t2, so each side has to be rewritten by its own link and the SAV on
    // the opposite side has to stay.
    const long t1 = insert("transfers", {{"Committee_id", 7}, {"Account_from_link", acct}, {"Account_from_code", "OLD"},
                                         {"account_to_link", otherAcct}, {"account_to_code", "SAV"}});
    const long t2 = insert("transfers", {{"Committee_id", 7}, {"Account_from_link", otherAcct}, {"Account_from_code", "SAV"},
                                         {"account_to_link", acct}, {"account_to_code", "OLD"}});

    // The apostrophe would end a quoted SQL literal early, so the rewrite succeeds only if the
    // code is bound or escaped.
    const QString code = "O'NEIL-1";
    ASSERT_TRUE(modDBCalulate::UpdateAccountCodes(7, acct, code));

    auto code_of = [&](const char* table, const char* col, long id) {
        return scalar(QString("SELECT %1 FROM %2 WHERE unique_id = ?").arg(col, table), {id}).text();
    };
    EXPECT_EQ(code_of("receipts", "Account_Code", r1), code);
    EXPECT_EQ(code_of("receipts", "Account_Code", r2), code);
    EXPECT_EQ(code_of("expenditures", "Account_Code", e1), code);
    EXPECT_EQ(code_of("transfers", "Account_from_code", t1), code);
    EXPECT_EQ(code_of("transfers", "account_to_code", t2), code);
    EXPECT_EQ(code_of("transfers", "account_to_code", t1), "SAV");
    EXPECT_EQ(code_of("transfers", "Account_from_code", t2), "SAV");
    EXPECT_EQ(code_of("receipts", "Account_Code", rOther), "OLD");
    EXPECT_EQ(code_of("receipts", "Account_Code", rOtherAcct), "SAV");
}

TEST_F(EditPropagation, AccountCodeRewriteThatCannotRunIsNotReportedAsDone)
{
    const long r1 = insert("receipts", {{"Committee_id", 7}, {"account_link", 41}, {"Account_Code", "OLD"}});
    // Receipts and expenditures can still be updated, but the transfers part cannot. One failed
    // statement is enough for the result to be false.
    exec("DROP TABLE transfers");
    EXPECT_FALSE(modDBCalulate::UpdateAccountCodes(7, 41, "NEW"));
    // The statements that could run did; the caller's transaction decides whether they stay.
    EXPECT_EQ(scalar("SELECT Account_Code FROM receipts WHERE unique_id = ?", {r1}).text(), "NEW");
}

}
