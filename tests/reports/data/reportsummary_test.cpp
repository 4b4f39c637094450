// The summary amounts of one report column: stored lines, the totals worked out on every read,
// lines that take no writes, the overflow of a total and the dates.
#include "AppError.h"
#include "clsReportSummary.h"

#include <gtest/gtest.h>
#include <limits>

using tw::Currency;

namespace {

Currency dollars(int64_t d) { return Currency::fromDollars(d); }

TEST(ReportSummary, ANewColumnReadsZeroEverywhere)
{
    const clsReportSummary s;
    for (long line = 0; line <= 16; ++line) {
        EXPECT_EQ(s.BalanceAmount(line), Currency()) << line;
        EXPECT_EQ(s.ReceiptAmount(line), Currency()) << line;
        EXPECT_EQ(s.ExpenditureAmount(line), Currency()) << line;
        EXPECT_EQ(s.OtherAmount(line), Currency()) << line;
    }
    EXPECT_EQ(s.SummaryType(), 0);
    EXPECT_EQ(s.ReportingPeriodStartDate(), "");
}

TEST(ReportSummary, TotalsFollowTheStoredLines)
{
    clsReportSummary s;
    s.setBalanceAmount(1, dollars(100));
    s.setReceiptAmount(1, dollars(50));
    s.setReceiptAmount(14, dollars(5));
    s.setReceiptAmount(15, dollars(5));
    s.setExpenditureAmount(9, dollars(20));
    EXPECT_EQ(s.ReceiptAmount(11), dollars(60));
    EXPECT_EQ(s.ReceiptAmount(12), dollars(50));
    EXPECT_EQ(s.ReceiptAmount(13), dollars(50));
    EXPECT_EQ(s.ExpenditureAmount(8), dollars(20));
    EXPECT_EQ(s.BalanceAmount(2), dollars(140));

    // Every stored line counts where it belongs, to the ten-thousandth.
    for (long line = 2; line <= 10; ++line)
        s.setReceiptAmount(line, Currency::fromRaw(line));
    for (long line = 1; line <= 7; ++line)
        s.setExpenditureAmount(line, Currency::fromRaw(100 * line));
    EXPECT_EQ(s.ReceiptAmount(11), dollars(60) + Currency::fromRaw(2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10));
    EXPECT_EQ(s.ReceiptAmount(12), dollars(50) + Currency::fromRaw(2));
    EXPECT_EQ(s.ReceiptAmount(13), dollars(50) + Currency::fromRaw(2 + 3 + 4));
    EXPECT_EQ(s.ExpenditureAmount(8), dollars(20) + Currency::fromRaw(100 * 28));
    EXPECT_EQ(s.BalanceAmount(2), s.ReceiptAmount(11) - s.ExpenditureAmount(8) + dollars(100));
    for (long line = 1; line <= 9; ++line) {
        s.setOtherAmount(line, dollars(line));
        EXPECT_EQ(s.OtherAmount(line), dollars(line));
    }
}

TEST(ReportSummary, DerivedAndUnknownLinesTakeNoWrites)
{
    clsReportSummary s;
    s.setReceiptAmount(1, dollars(10));
    s.setBalanceAmount(2, dollars(999));
    for (long line : {11, 12, 13})
        s.setReceiptAmount(line, dollars(999));
    s.setExpenditureAmount(8, dollars(999));
    EXPECT_EQ(s.BalanceAmount(2), dollars(10));
    EXPECT_EQ(s.ReceiptAmount(11), dollars(10));
    EXPECT_EQ(s.ReceiptAmount(12), dollars(10));
    EXPECT_EQ(s.ReceiptAmount(13), dollars(10));
    EXPECT_EQ(s.ExpenditureAmount(8), Currency());

    // These lines lie outside their families. The totals are read again after the ignored writes,
    // to show that no 7 landed in a stored line that counts.
    s.setReceiptAmount(16, dollars(7));
    s.setExpenditureAmount(10, dollars(7));
    s.setOtherAmount(0, dollars(7));
    s.setBalanceAmount(3, dollars(7));
    s.setBalanceAmount(-1, dollars(7));
    EXPECT_EQ(s.ReceiptAmount(16), Currency());
    EXPECT_EQ(s.ExpenditureAmount(10), Currency());
    EXPECT_EQ(s.OtherAmount(0), Currency());
    EXPECT_EQ(s.BalanceAmount(3), Currency());
    EXPECT_EQ(s.ReceiptAmount(11), dollars(10));
    EXPECT_EQ(s.BalanceAmount(2), dollars(10));
}

TEST(ReportSummary, ATotalBeyondTheRangeOfMoneyIsAnOverflow)
{
    clsReportSummary s;
    const Currency top = Currency::fromRaw(std::numeric_limits<int64_t>::max());
    s.setReceiptAmount(1, top);
    EXPECT_EQ(s.ReceiptAmount(1), top);
    EXPECT_EQ(s.ReceiptAmount(11), top);
    s.setReceiptAmount(2, Currency::fromRaw(1));
    for (long line : {11, 12, 13}) {
        // EXPECT_THROW would check only the type of the error; the try block lets the test compare
        // its number as well.
        try {
            s.ReceiptAmount(line);
            ADD_FAILURE() << "line " << line << " did not overflow";
        } catch (const tw::AppError& e) {
            EXPECT_EQ(e.number(), tw::err::Overflow);
        }
    }
    EXPECT_THROW(s.BalanceAmount(2), tw::AppError);

    // The ending balance overflows only when it goes beyond the range, not on the way there.
    clsReportSummary b;
    b.setBalanceAmount(1, top);
    b.setExpenditureAmount(1, Currency::fromRaw(1));
    EXPECT_EQ(b.BalanceAmount(2), top - Currency::fromRaw(1));
    // The balance is now top + 2 - 1, one raw unit beyond the range, where the read before it gave
    // top - 1.
    b.setReceiptAmount(1, Currency::fromRaw(2));
    EXPECT_THROW(b.BalanceAmount(2), tw::AppError);
}

TEST(ReportSummary, DatesAreKeptAsDatesOrNotAtAll)
{
    clsReportSummary s;
    // The setters turn what they can read into MM/DD/YYYY and store an empty string for the rest,
    // without raising an error.
    s.setReportingPeriodStartDate("1/5/2012");
    s.setReportingPeriodEndDate("NOT A DATE");
    s.setElectionCycleStartDate("2012-12-31");
    s.setElectionCycleEndDate("");
    EXPECT_EQ(s.ReportingPeriodStartDate(), "01/05/2012");
    EXPECT_EQ(s.ReportingPeriodEndDate(), "");
    EXPECT_EQ(s.ElectionCycleStartDate(), "12/31/2012");
    EXPECT_EQ(s.ElectionCycleEndDate(), "");
    // The dates read as a box reads them: digits typed together, dots, no year before 1753.
    s.setReportingPeriodStartDate("01052012");
    s.setReportingPeriodEndDate("3.31.2012");
    // This date held 12/31/2012 from the first round. A date that is turned down empties it rather
    // than leaving the earlier one in place.
    s.setElectionCycleStartDate("12/31/1752");
    EXPECT_EQ(s.ReportingPeriodStartDate(), "01/05/2012");
    EXPECT_EQ(s.ReportingPeriodEndDate(), "03/31/2012");
    EXPECT_EQ(s.ElectionCycleStartDate(), "");
    s.setSummaryType(4);
    EXPECT_EQ(s.SummaryType(), 4);
}

}
