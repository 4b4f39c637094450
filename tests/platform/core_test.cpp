/*
 * Checks the money, date, clock, value and error types, mostly by looping over local Case tables
 * that name the failing text. Money is held as a whole number of ten-thousandths, so 1234.5 has
 * the raw value 12345000 and results can be compared exactly. The date tests go from text to a
 * date and back, and measure the digit-by-digit writing and reading against Qt's own formats. The
 * clock is shared by the whole process, so its test resets it before it reads the time.
 */
#include "AppError.h"
#include "Clock.h"
#include "Currency.h"
#include "DateText.h"
#include "Value.h"

#include <QThread>
#include <gtest/gtest.h>
#include <functional>
#include <limits>

using tw::Currency;
namespace dt = tw::datetext;

TEST(Currency, ParsesWhatPeopleType)
{
    // raw counts ten-thousandths and is compared only for a text that should parse; the zero
    // beside a refused text is just a filler.
    struct Case { const char* text; bool ok; int64_t raw; };
    // Digits past the fourth place are rounded to the nearest ten-thousandth: 0.00005 is half a
    // unit and goes to the even 0, 0.00015 is one and a half and goes to 2, and 1.23456 is 12345.6
    // units and becomes 12346.
    const Case cases[] = {
        {"1234.5", true, 12345000},     {"-20", true, -200000},      {"$1,250.00", true, 12500000},
        {"(5.00)", true, -50000},       {"20-", true, -200000},      {" 7 ", true, 70000},
        {"$-1,234.50", true, -12345000}, {".5", true, 5000},          {"0.00005", true, 0},   // half to even
        {"0.00015", true, 2},           {"0.000151", true, 2},       {"1.23456", true, 12346},
        {"", false, 0},                 {"abc", false, 0},           {"1.2.3", false, 0},
        {"$", false, 0},                {"12a", false, 0},
        // one sign at most: a second one makes the text no number, never a flipped amount
        {"--5", false, 0},              {"-$-5", false, 0},          {"(-5)", false, 0},
        {"-5-", false, 0},              {"(5)-", false, 0},          {"+-5", false, 0},
        {"$+5", true, 50000},           {"-$5", true, -50000},       {"$5-", true, -50000},
        // the two ends of the range exactly; a ten-thousandth beyond them is refused
        {"922,337,203,685,477.5807", true, INT64_MAX},              {"922337203685477.5808", false, 0},
        {"-922337203685477.5808", true, INT64_MIN},                 {"(922337203685477.5809)", false, 0},
        {"922337203685477.58074", true, INT64_MAX},                 // rounded down, inside
        {"922337203685477.58075", false, 0},                        // half to even goes up, outside
        {"99999999999999999999999999999999999999", false, 0},
        // more of the range's edges
        {"-922337203685477.5807", true, -INT64_MAX},  {"100,000,000,000,000", true, 1000000000000000000},
        {"922,337,203,685,477.5907", false, 0},       {"999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        auto v = Currency::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        // EXPECT_EQ lets the loop go on after a mismatch, so the optional must be tested again
        // before it is read.
        if (v && c.ok) {
            EXPECT_EQ(v->raw(), c.raw) << c.text;
        }
    }
}

TEST(Currency, SumsAreExactAndTextIsPlain)
{
    // As binary doubles 0.1 + 0.2 is not 0.3; as raw counts it is 1000 + 2000 = 3000, so plain
    // equality holds.
    const Currency a = *Currency::parse(u"0.10"), b = *Currency::parse(u"0.20"), c = *Currency::parse(u"0.30");
    EXPECT_EQ(a + b, c);
    EXPECT_EQ(Currency::fromRaw(12345000).toString(), "1234.5");
    EXPECT_EQ(Currency::fromRaw(-2500).toString(), "-0.25");
    EXPECT_EQ(Currency().toString(), "0");
    // Two places means a multiple of 100 raw: 12345 is 123.45 cents and drops to 12300, while
    // 12350 is half way and goes up to 12400, with the negative amount as its mirror image.
    EXPECT_EQ(Currency::fromRaw(12345).rounded(2).raw(), 12300);
    EXPECT_EQ(Currency::fromRaw(12350).rounded(2).raw(), 12400);    // away from zero
    EXPECT_EQ(Currency::fromRaw(-12350).rounded(2).raw(), -12400);
    EXPECT_EQ(Currency::fromDouble(0.1).raw(), 1000);
    // 100 dollars are 1000000 raw, and the factor 0.12346 gives 123460, that is 12.346.
    EXPECT_EQ(Currency::fromDollars(100).times(0.12346).raw(), 123460);
}

// Amounts outside the range raise the overflow error (6) instead of wrapping to the other end.
TEST(Currency, OutOfRangeIsTheOverflowErrorNeverAWrappedAmount)
{
    // make is a stored call, not a stored result, so the overflow is thrown inside the loop's try
    // block and not while the table is being built.
    struct Case { const char* what; std::function<Currency()> make; bool overflow; int64_t raw; };
    const Currency top = Currency::max(), bottom = Currency::min();
    // The range is not symmetric: the bottom has one unit more than the top, so bottom + top is -1
    // and negating the bottom overflows. Near the ends a double that held the raw count would step
    // by 1024, so the exact results of fromDouble here cannot come from a plain multiplication by
    // 10000. Rounding can leave the range too: the top ends in 5807, and three places would need
    // 5810, while 5804 goes down to 5800 and fits.
    const Case cases[] = {
        {"fromDouble(1e15)", [] { return Currency::fromDouble(1e15); }, true, 0},
        {"fromDouble(-1e15)", [] { return Currency::fromDouble(-1e15); }, true, 0},
        {"fromDouble(9.3e14)", [] { return Currency::fromDouble(9.3e14); }, true, 0},
        {"fromDouble(922337203685477)", [] { return Currency::fromDouble(922337203685477.0); }, false, 9223372036854770000},
        {"fromDouble(-922337203685477.5)", [] { return Currency::fromDouble(-922337203685477.5); }, false, -9223372036854775000},
        {"fromDouble(inf)", [] { return Currency::fromDouble(std::numeric_limits<double>::infinity()); }, true, 0},
        {"fromDouble(nan)", [] { return Currency::fromDouble(std::numeric_limits<double>::quiet_NaN()); }, true, 0},
        {"times: a billion dollars by a million", [] { return Currency::fromDollars(1000000000).times(1e6); }, true, 0},
        {"times: the top by -1", [=] { return top.times(-1.0); }, false, -INT64_MAX},
        {"times: the bottom by -1", [=] { return bottom.times(-1.0); }, true, 0},
        {"times: the top by 0.5", [=] { return top.times(0.5); }, false, 4611686018427387904},
        {"* 2", [=] { return top * 2; }, true, 0},
        {"* 1", [=] { return top * 1; }, false, INT64_MAX},
        {"top + a ten-thousandth", [=] { return top + Currency::fromRaw(1); }, true, 0},
        {"bottom - a ten-thousandth", [=] { return bottom - Currency::fromRaw(1); }, true, 0},
        {"bottom + top", [=] { return bottom + top; }, false, -1},
        {"-bottom", [=] { return -bottom; }, true, 0},
        {"+= past the top", [=] { Currency c = top; c += Currency::fromRaw(1); return c; }, true, 0},
        {"-= past the bottom", [=] { Currency c = bottom; c -= Currency::fromRaw(1); return c; }, true, 0},
        {"fromDollars past the top", [] { return Currency::fromDollars(922337203685478); }, true, 0},
        {"fromDollars at the top", [] { return Currency::fromDollars(922337203685477); }, false, 9223372036854770000},
        {"fromCents past the bottom", [] { return Currency::fromCents(INT64_MIN / 10); }, true, 0},
        {"rounded(0) of the top", [=] { return top.rounded(0); }, true, 0},
        {"rounded(2) of the bottom", [=] { return bottom.rounded(2); }, false, -9223372036854775800},
        {"rounded(3) of the top", [=] { return top.rounded(3); }, true, 0},
        {"rounded(3) near the top", [] { return Currency::fromRaw(9223372036854775804).rounded(3); }, false, 9223372036854775800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            const Currency v = c.make();
            // Reached only when make returned: a case that should have overflowed fails here and
            // shows the amount it gave instead.
            EXPECT_FALSE(c.overflow) << "gave " << v.toString().toStdString();
            EXPECT_EQ(v.raw(), c.raw);
        } catch (const tw::AppError& e) {
            EXPECT_TRUE(c.overflow) << e.what();
            EXPECT_EQ(e.number(), tw::err::Overflow);
            EXPECT_EQ(e.info().description, "Overflow");
        }
    }
    // The bottom's magnitude is one more than int64_t can hold, so neither its text nor its
    // parsing may rest on negating a positive amount.
    EXPECT_EQ(bottom.toString(), "-922337203685477.5808");
    EXPECT_EQ(top.toString(), "922337203685477.5807");
    EXPECT_EQ(Currency::parse(bottom.toString()), bottom);
    EXPECT_EQ(Currency::parse(top.toString()), top);
}

TEST(DateText, ReadsTheFormsTheProgramMeets)
{
    // A null iso means the text must be refused.
    struct Case { const char* text; const char* iso; };
    // Two-digit years turn at 30: 29 is read as 2029 and 30 as 1930. A time of midnight, 12:00:00
    // AM included, leaves no time part in the stored text.
    const Case cases[] = {
        {"02/29/2024", "2024-02-29"},        {"2/9/2024", "2024-02-09"},     {"12-31-2003", "2003-12-31"},
        {"1/5/29", "2029-01-05"},            {"1/5/30", "1930-01-05"},       {"2024-03-15", "2024-03-15"},
        {"3/15/2024 2:05:09 PM", "2024-03-15 14:05:09"},                    {"2024-03-15 00:00:00", "2024-03-15"},
        {"3/15/2024 12:00:00 AM", "2024-03-15"},                            {"02/30/2003", nullptr},
        {"13/01/2003", nullptr},             {"", nullptr},                  {"hello", nullptr},
        {"1/2/3/4", nullptr},
    };
    for (const Case& c : cases) {
        auto d = dt::parse(QString::fromUtf8(c.text));
        if (!c.iso) {
            EXPECT_FALSE(d.has_value()) << c.text;
            continue;
        }
        // This stops the test instead of noting a failure, because the next line reads the
        // optional.
        ASSERT_TRUE(d.has_value()) << c.text;
        EXPECT_EQ(dt::storage(*d), QString::fromUtf8(c.iso)) << c.text;
    }
}

TEST(DateText, VbTextAndStorageRoundTrip)
{
    const QDateTime d = dt::make(QDate(2024, 3, 5));
    EXPECT_EQ(dt::vbText(d), "3/5/2024");
    EXPECT_EQ(dt::mdy(d), "03/05/2024");
    const QDateTime t = dt::make(QDate(2024, 3, 5), QTime(13, 4, 5));
    // Shown text uses the 12-hour clock without leading zeros in day, month and hour, where the
    // stored form has 13:04:05; both must read back to the same moment.
    EXPECT_EQ(dt::vbText(t), "3/5/2024 1:04:05 PM");
    EXPECT_EQ(dt::storage(t), "2024-03-05 13:04:05");
    EXPECT_EQ(*dt::fromStorage(dt::storage(t)), t);
    EXPECT_EQ(*dt::parse(dt::vbText(t)), t);
}

TEST(DateText, StorageFormIsQtsFormOfTheDayAndSecond)
{
    // The stored form is written digit by digit: it must be what Qt's own formats give.
    auto qtForm = [](const QDateTime& v) {
        // Just exact midnight drops the time: one millisecond past it is no longer midnight and is
        // written with 00:00:00.
        if (v.time() == QTime(0, 0))
            return v.date().toString(QStringLiteral("yyyy-MM-dd"));
        return v.date().toString(QStringLiteral("yyyy-MM-dd")) + u' ' + v.time().toString(QStringLiteral("HH:mm:ss"));
    };
    // The milliseconds are cut, not rounded, so 23:59:59.999 stays 23:59:59 on the same day.
    const QTime times[] = {QTime(0, 0), QTime(0, 0, 0, 1), QTime(0, 0, 1), QTime(9, 5, 7), QTime(12, 0),
                           QTime(23, 59, 59, 999)};
    // The years stand on both sides of each change in the number of digits, where the zero padding
    // could go wrong; 15 years, 4 days and 6 times make 360 comparisons.
    for (const int year : {1, 9, 10, 99, 100, 999, 1000, 1899, 1900, 1999, 2000, 2024, 9999, 10000, 12345})
        for (const QDate day : {QDate(year, 1, 1), QDate(year, 2, 28), QDate(year, 10, 9), QDate(year, 12, 31)})
            for (const QTime& t : times) {
                const QDateTime v = dt::make(day, t);
                EXPECT_EQ(dt::storage(v), qtForm(v)) << qtForm(v).toStdString();
            }
    EXPECT_EQ(dt::storage(QDateTime()), QString());
}

TEST(DateText, ShownAndStoredDaysAreQtsFormsOfTheDay)
{
    // The shown form is written, and the stored day read, digit by digit: each must be what Qt's
    // own format and reading give.
    for (const int year : {1, 9, 10, 99, 100, 999, 1000, 1752, 1753, 1899, 1900, 1999, 2000, 2024, 9999, 10000, 12345})
        for (const QDate day : {QDate(year, 1, 1), QDate(year, 2, 28), QDate(year, 10, 9), QDate(year, 12, 31)}) {
            const QString shown = day.toString(QStringLiteral("MM/dd/yyyy"));
            EXPECT_EQ(dt::mdy(day), shown) << shown.toStdString();
            // A five-digit year no longer fits the ten characters of yyyy-MM-dd, so the reading
            // check ends at 9999 while the shown form is checked beyond it.
            if (year > 9999)
                continue;
            const auto stored = dt::fromStorage(day.toString(QStringLiteral("yyyy-MM-dd")));
            ASSERT_TRUE(stored.has_value()) << shown.toStdString();
            EXPECT_EQ(*stored, dt::make(day)) << shown.toStdString();
        }
    EXPECT_EQ(dt::mdy(QDate()), QString());
    // Stored days that are no eight digits, or no day, are read as they always were.
    struct Case { const char* text; const char* iso; };
    // A sign or a blank in place of a digit is still read, so +024 is the year 24 and " 5" is day
    // 5. A letter, a month 13, the year 0 and a day missing from the calendar are refused.
    const Case cases[] = {
        {"2024-02-29", "2024-02-29"}, {"2023-02-29", nullptr}, {"0000-01-01", nullptr}, {"2024-13-01", nullptr},
        {"+024-01-05", "0024-01-05"}, {"2024-1a-05", nullptr}, {"2024-01- 5", "2024-01-05"},
    };
    for (const Case& c : cases) {
        const auto d = dt::fromStorage(QString::fromUtf8(c.text));
        // A refused text and a null iso both turn into the empty text here, so one comparison
        // covers the read and the refused cases.
        EXPECT_EQ(d ? dt::storage(*d) : QString(), QString::fromUtf8(c.iso ? c.iso : "")) << c.text;
    }
}

TEST(Clock, NowIsTheLocalTimeInWholeSecondsAndMovesOn)
{
    // An earlier test may have put its own clock in place; from here on now() has to follow the
    // system's time.
    tw::setClock(nullptr);
    auto check = [] {
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime now = tw::clock().now();
        const QDateTime after = QDateTime::currentDateTime();
        EXPECT_EQ(now.time().msec(), 0);
        // Rebuilding the value from its date and time makes it a plain local time, which can be
        // compared with the two system readings around it.
        const QDateTime asLocal(now.date(), now.time());
        // now() has no milliseconds, so the lower bound must lose them too: a reading at
        // 10:00:00.700 followed by 10:00:00 would otherwise look like time going backwards.
        EXPECT_LE(QDateTime(before.date(), QTime(before.time().hour(), before.time().minute(), before.time().second())),
                  asLocal);
        EXPECT_LE(asLocal, after);
        return now;
    };
    const QDateTime first = check();
    const qint64 second = QDateTime::currentSecsSinceEpoch();
    // Waits for the next whole second, at most about one second, because two readings within the
    // same second would be equal and the check below asks for a later one.
    while (QDateTime::currentSecsSinceEpoch() == second)
        QThread::msleep(10);
    EXPECT_GT(check(), first);
}

TEST(Value, ConvertsAsVbDid)
{
    EXPECT_EQ(tw::Value().text(), "");
    EXPECT_EQ(tw::Value(true).text(), "True");
    EXPECT_EQ(tw::Value(12.346).text(), "12.346");
    EXPECT_EQ(tw::Value(Currency::fromRaw(5000)).text(), "0.5");
    EXPECT_EQ(tw::Value(dt::make(2024, 1, 2)).text(), "1/2/2024");
    EXPECT_EQ(tw::Value(" 42 ").toLong(), 42);
    // Text that is no number converts to 0 without an error, unlike an amount set on a money
    // field.
    EXPECT_EQ(tw::Value("x").toLong(), 0);
    EXPECT_TRUE(tw::Value(int64_t(-1)).toBool());
    // Text becomes money by the same forms that Currency::parse takes, dollar sign and commas
    // included.
    EXPECT_EQ(tw::Value("$1,000.25").toCurrency().raw(), 10002500);
    EXPECT_EQ(tw::Value(7).type(), tw::Value::Type::Int);
}

TEST(AppError, CurrentErrorAndSourceChain)
{
    // Outside a handler there is no current error, and the number is 0.
    EXPECT_EQ(tw::currentError().number, 0);
    try {
        try {
            tw::raiseError(5, "inner", "bad");
        } catch (...) {
            // Called inside the handler, since it works on the exception being handled: the text
            // is added to the source, and the number and description pass on unchanged.
            tw::rethrowAppendingSource(" [GetData]");
        }
    } catch (...) {
        const tw::ErrorInfo e = tw::currentError();
        EXPECT_EQ(e.number, 5);
        EXPECT_EQ(e.source, "inner [GetData]");
        EXPECT_EQ(e.description, "bad");
    }
}
