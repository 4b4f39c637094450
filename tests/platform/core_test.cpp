#include "AppError.h"
#include "Currency.h"
#include "DateText.h"
#include "Value.h"

#include <gtest/gtest.h>

using tw::Currency;
namespace dt = tw::datetext;

TEST(Currency, ParsesWhatPeopleType)
{
    struct Case { const char* text; bool ok; int64_t raw; };
    const Case cases[] = {
        {"1234.5", true, 12345000},     {"-20", true, -200000},      {"$1,250.00", true, 12500000},
        {"(5.00)", true, -50000},       {"20-", true, -200000},      {" 7 ", true, 70000},
        {"$-1,234.50", true, -12345000}, {".5", true, 5000},          {"0.00005", true, 0},   // half to even
        {"0.00015", true, 2},           {"0.000151", true, 2},       {"1.23456", true, 12346},
        {"", false, 0},                 {"abc", false, 0},           {"1.2.3", false, 0},
        {"$", false, 0},                {"12a", false, 0},
        // the whole range of the 64-bit count, and nothing beyond it
        {"922,337,203,685,477.5807", true, INT64_MAX},   {"-922337203685477.5807", true, -INT64_MAX},
        {"922337203685477.58074", true, INT64_MAX},      {"100,000,000,000,000", true, 1000000000000000000},
        {"922337203685477.5808", false, 0},              {"922,337,203,685,477.5907", false, 0},
        {"922337203685477.58075", false, 0},             {"999999999999999", false, 0},
        {"99999999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        auto v = Currency::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        if (v && c.ok) {
            EXPECT_EQ(v->raw(), c.raw) << c.text;
        }
    }
}

TEST(Currency, SumsAreExactAndTextIsPlain)
{
    const Currency a = *Currency::parse(u"0.10"), b = *Currency::parse(u"0.20"), c = *Currency::parse(u"0.30");
    EXPECT_EQ(a + b, c);
    EXPECT_EQ(Currency::fromRaw(12345000).toString(), "1234.5");
    EXPECT_EQ(Currency::fromRaw(-2500).toString(), "-0.25");
    EXPECT_EQ(Currency().toString(), "0");
    EXPECT_EQ(Currency::fromRaw(12345).rounded(2).raw(), 12300);
    EXPECT_EQ(Currency::fromRaw(12350).rounded(2).raw(), 12400);    // away from zero
    EXPECT_EQ(Currency::fromRaw(-12350).rounded(2).raw(), -12400);
    EXPECT_EQ(Currency::fromDouble(0.1).raw(), 1000);
    EXPECT_EQ(Currency::fromDollars(100).times(0.12346).raw(), 123460);
}

TEST(DateText, ReadsTheFormsTheProgramMeets)
{
    struct Case { const char* text; const char* iso; };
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
    EXPECT_EQ(dt::vbText(t), "3/5/2024 1:04:05 PM");
    EXPECT_EQ(dt::storage(t), "2024-03-05 13:04:05");
    EXPECT_EQ(*dt::fromStorage(dt::storage(t)), t);
    EXPECT_EQ(*dt::parse(dt::vbText(t)), t);
}

TEST(Value, ConvertsAsVbDid)
{
    EXPECT_EQ(tw::Value().text(), "");
    EXPECT_EQ(tw::Value(true).text(), "True");
    EXPECT_EQ(tw::Value(12.346).text(), "12.346");
    EXPECT_EQ(tw::Value(Currency::fromRaw(5000)).text(), "0.5");
    EXPECT_EQ(tw::Value(dt::make(2024, 1, 2)).text(), "1/2/2024");
    EXPECT_EQ(tw::Value(" 42 ").toLong(), 42);
    EXPECT_EQ(tw::Value("x").toLong(), 0);
    EXPECT_TRUE(tw::Value(int64_t(-1)).toBool());
    EXPECT_EQ(tw::Value("$1,000.25").toCurrency().raw(), 10002500);
    EXPECT_EQ(tw::Value(7).type(), tw::Value::Type::Int);
}

TEST(AppError, CurrentErrorAndSourceChain)
{
    EXPECT_EQ(tw::currentError().number, 0);
    try {
        try {
            tw::raiseError(5, "inner", "bad");
        } catch (...) {
            tw::rethrowAppendingSource(" [GetData]");
        }
    } catch (...) {
        const tw::ErrorInfo e = tw::currentError();
        EXPECT_EQ(e.number, 5);
        EXPECT_EQ(e.source, "inner [GetData]");
        EXPECT_EQ(e.description, "bad");
    }
}
