// The text rules of dates, money and percentages, without widgets or a fixture: they link Qt Core
// alone, as the engines that format with them do.
#include "Clock.h"
#include "ControlFormats.h"
#include "DateText.h"

#include <gtest/gtest.h>
#include <memory>

using namespace modControlFuns;

namespace {

// Today is 06/15/2026 for every case.
class ControlFormats : public ::testing::Test {
protected:
    void SetUp() override { tw::setClock(std::make_unique<tw::FixedClock>(tw::datetext::make(QDate(2026, 6, 15), QTime(10, 30, 0)))); }
    void TearDown() override { tw::setClock(nullptr); }
};

struct TextCase {
    QString in;
    QString out;
};

TEST_F(ControlFormats, FormatDateText)
{
    // Today is 06/15/2026.
    const TextCase cases[] = {
        {"1203", "01/02/2003"},          // four digits: m d yy
        {"12503", "01/25/2003"},         // five: m dd yy first
        {"121503", "12/15/2003"},        // six: mm dd yy first
        {"152003", "01/05/2003"},        // six: month 15 is impossible, so m d yyyy
        {"1252003", "01/25/2003"},       // seven: m dd yyyy
        {"12052003", "12/05/2003"},      // eight: mm dd yyyy
        {"1.2.2003", "01/02/2003"},
        {"1\\2\\2003", "01/02/2003"},
        {"12-15-2003", "12/15/2003"},
        {"  12/15/2003  ", "12/15/2003"},
        {"02/30/2003", ""},
        {"12/31/1752", ""},
        {"01/01/1753", "01/01/1753"},
        {"01/01/1700", ""},
        {"123", ""},
        {"123456789", ""},
        {"0000", ""},                    // four digits that make no date
        {"99999999", ""},
        {"3/4", "03/04/2026"},           // no year: this year
        {"1/2/29", "01/02/2029"},
        {"1/2/30", "01/02/1930"},
        {"12/15/2003 10:30:00 AM", "12/15/2003"},   // a date column's text
        {"2003-12-15", "12/15/2003"},               // as the books store it
        {"2003-12-15 18:00:00", "12/15/2003"},
        {"12152003", "12/15/2003"},                 // a report record's date typed as digits, too
        {"1752-12-31", ""},
        {"12/15/2003", "12/15/2003"},
        {"", ""},
        {"   ", ""},
        {"DEC", ""},
        {"1/2/3/4", ""},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(FormatDateText(c.in), c.out) << c.in.toStdString();
        // The day the engines compare and bind is the day the boxes show.
        const auto day = DateOfText(c.in);
        EXPECT_EQ(day ? tw::datetext::mdy(*day) : QString(), c.out) << c.in.toStdString();
    }
}

struct MoneyCase {
    QString in;
    bool minus;
    QString out;
};

TEST_F(ControlFormats, FormatMoney)
{
    const MoneyCase cases[] = {
        {"1234.5", true, "$1,234.50"},
        {"0.5", true, "$.50"},
        {"0", true, "$.00"},
        {"-1234.5", true, "$-1,234.50"},
        {"-1234.5", false, "($1,234.50)"},
        {"1234.5-", true, "$-1,234.50"},
        {"$1,234.50", true, "$1,234.50"},
        {"($1,234.50)", true, "$-1,234.50"},
        {"($1,234.50)", false, "($1,234.50)"},
        {"$-1,234.50", false, "($1,234.50)"},
        {" 7 ", true, "$7.00"},
        {"1234567.891", true, "$1,234,567.89"},
        {"2.675", true, "$2.68"},       // halves away from zero, exactly (a double says 2.67)
        {"0.005", true, "$.01"},
        {"-0.005", true, "$-.01"},
        {"0.00495", true, "$.00"},      // one rounding only
        {"-0.004", true, "$.00"},       // nothing left to be negative
        // the books hold amounts up to 922,337,203,685,477.5807 either way; beyond, nothing is shown
        {"922,337,203,685,477.5807", true, "$922,337,203,685,477.58"},
        {"-922337203685477.5807", true, "$-922,337,203,685,477.58"},
        {"-922337203685477.5807", false, "($922,337,203,685,477.58)"},
        {"922,337,203,685,477.5907", true, ""},
        {"922337203685477.585", true, ""},
        {"999999999999999", true, ""},
        {"1000000000000000", true, ""},
        {"", true, ""},
        {"$", true, ""},
        {"abc", true, ""},
        {"1.2.3", true, ""},
        {"--5", true, ""},
        {"(-5)", true, ""},
    };
    for (const MoneyCase& c : cases) {
        const QString out = FormatMoney(c.in, c.minus);
        EXPECT_EQ(out, c.out) << c.in.toStdString() << (c.minus ? " minus" : " parentheses");
        EXPECT_EQ(FormatMoney(out, c.minus), out) << "formatting again: " << out.toStdString();
    }
}

// An amount the books hold has the text its decimal text is given, without being read back.
TEST_F(ControlFormats, FormatMoneyOfAnAmount)
{
    const char* const amounts[] = {"0",       "0.5",     "0.0049", "-0.0049", "0.005",   "-0.005",  "2.675",   "-2.675",
                                   "0.9951",  "999.995", "-999.995", "1000",   "1234.5",  "-1250",   "12345678.9",
                                   "-0.0001", "100",     "922337203685477.5807", "-922337203685477.5808"};
    for (const char* a : amounts) {
        const tw::Currency amount = *tw::Currency::parse(QString::fromLatin1(a));
        for (const bool minus : {true, false})
            EXPECT_EQ(FormatMoney(amount, minus), FormatMoney(amount.toString(), minus)) << a << (minus ? " minus" : "");
    }
    EXPECT_EQ(FormatMoney(*tw::Currency::parse(u"-0.5")), "$-.50");
    EXPECT_EQ(FormatMoney(tw::Currency::min(), false), "($922,337,203,685,477.58)");
}

struct PercentCase {
    QString in;
    bool asPercent;
    bool minus;
    QString out;
};

TEST_F(ControlFormats, FormatPercent)
{
    const PercentCase cases[] = {
        {"12.5", true, true, "12.50%"},
        {"7", true, true, "7.00%"},
        {"12.3456", true, true, "12.346%"},
        {"33.3333", true, true, "33.333%"},
        {"-3", true, true, "-3.00%"},
        {"-3", true, false, "(3.00%)"},
        {"100%", true, true, "100.00%"},
        {"12.50%", true, true, "12.50%"},
        {"0", true, true, "0.00%"},
        {".5", true, true, "0.50%"},
        {"%", true, true, ""},
        {"", true, true, ""},
        {"abc", true, true, ""},
        {"0.5", false, true, "0.50"},
        {"1234.5", false, true, "1234.50"},
        {"-0.25", false, false, "(0.25)"},
        {"1e999", false, true, ""},
    };
    for (const PercentCase& c : cases)
        EXPECT_EQ(FormatPercent(c.in, c.asPercent, c.minus), c.out) << c.in.toStdString();
}

TEST_F(ControlFormats, TodayIsTheClocksDay)
{
    EXPECT_EQ(Today(), "06/15/2026");
    tw::setClock(std::make_unique<tw::FixedClock>(tw::datetext::make(QDate(2027, 1, 2), QTime(23, 59, 59))));
    EXPECT_EQ(Today(), "01/02/2027");
}

TEST_F(ControlFormats, TheOrganisationDateNotice)
{
    const QString first = "The receipt date must be set to a date after the committee was organized.";
    struct Case {
        QString entry;
        QString organized;
        QString notice;   // "" for none
    };
    const Case cases[] = {
        {"03/09/2020", "03/10/2020", "Receipt date of '03/09/2020' is before the organization date of '03/10/2020'."},
        {"3/9/2020", "2020-03-10", "Receipt date of '03/09/2020' is before the organization date of '03/10/2020'."},
        {"03/10/2020", "03/10/2020", ""},   // the organisation day itself may stand
        {"03/11/2020", "03/10/2020", ""},
        {"", "03/10/2020", ""},
        {"03/09/2020", "", ""},             // no organisation date: no earliest day
        {"03/09/2020", "   ", ""},
        {"NOT A DATE", "03/10/2020", ""},
    };
    for (const Case& c : cases) {
        const QString expected = c.notice.isEmpty() ? QString() : first + "\r\n" + c.notice;
        EXPECT_EQ(BeforeOrganizationMessage(first, "Receipt date of '", c.entry, c.organized), expected)
            << c.entry.toStdString() << " / " << c.organized.toStdString();
    }
    EXPECT_EQ(BeforeOrganizationMessage("Date Effective", "03/09/2020", "03/10/2020"),
              "The Date Effective date must be set to a date after the committee was organized.\r\n"
              "Date Effective date of '03/09/2020' is before the organization date of '03/10/2020'.");
    EXPECT_EQ(BeforeOrganizationMessage("Date", "01/01/2020", ""), "") << "no organisation date";
}

}
