// The holiday and business-day calendar of the report dates, and the schedule generator's own.
#include "AppError.h"
#include "DateText.h"
#include "HolidayCalendar.h"
#include "RefusingConnection.h"
#include "TwFixture.h"
#include "modGlobal.h"
#include "modReportDate.h"

#include <functional>

using namespace modReportDate;

namespace {

class Calendar : public twtest::TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        exec("delete from Default_Holiday");
    }
    void addHoliday(const QString& isoDay) { insert("Default_Holiday", {{"off_date", isoDay}}); }
    static QDateTime day(const QString& mdy) { return *tw::datetext::parse(mdy); }
};

TEST_F(Calendar, HolidaysByFixedDateWeekdayRuleAndTable)
{
    struct Case {
        const char* day;
        bool holiday;
    };
    const Case cases[] = {
        {"01/01/2026", true},  {"07/04/2026", true},   // Independence Day on a Saturday is not moved
        {"11/11/2026", true},  {"12/25/2026", true},
        {"01/19/2026", true},                          // third Monday of January
        {"05/25/2026", true},                          // last Monday of May
        {"09/07/2026", true},                          // first Monday of September
        {"11/26/2026", true},                          // fourth Thursday of November
        {"07/03/2026", false}, {"07/06/2026", false},  // no observed day for a weekend holiday
        {"02/16/2026", false},                         // third Monday of February
        {"01/12/2026", false}, {"05/18/2026", false}, {"11/19/2026", false}, {"12/24/2026", false},
        {"02/29/2024", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsHoliday(day(c.day)), c.holiday) << c.day;

    addHoliday("2026-07-03");
    EXPECT_TRUE(IsHoliday(day("07/03/2026")));
    EXPECT_FALSE(IsHoliday(day("07/02/2026")));
    // A value with a time of day is no holiday, not even a fixed one.
    EXPECT_FALSE(IsHoliday(tw::datetext::make(QDate(2026, 7, 3), QTime(9, 0))));
    EXPECT_FALSE(IsHoliday(tw::datetext::make(QDate(2026, 7, 4), QTime(9, 0))));
    // A table row with a time of day lists no day.
    insert("Default_Holiday", {{"off_date", "2026-08-03 12:00:00"}});
    EXPECT_FALSE(IsHoliday(day("08/03/2026")));
}

using ShippedCalendar = twtest::TwFixture;

TEST_F(ShippedCalendar, TemplateHolidayRowsAreHolidays)
{
    EXPECT_TRUE(IsHoliday(*tw::datetext::parse(u"12/24/2026")));
    EXPECT_FALSE(IsHoliday(*tw::datetext::parse(u"12/23/2026")));
}

TEST_F(Calendar, HolidayLookupErrorsCarryTheRoutineName)
{
    modGlobal::gDBConnection1.reset();
    // The fixed rules answer without the database.
    EXPECT_TRUE(IsHoliday(day("07/04/2026")));
    try {
        IsHoliday(day("07/03/2026"));
        FAIL() << "no error raised";
    } catch (...) {
        const tw::ErrorInfo e = tw::currentError();
        EXPECT_EQ(e.number, tw::err::ObjectNotSet);
        EXPECT_TRUE(e.source.endsWith(" [GetData] (modReportDate.IsHoliday)")) << e.source.toStdString();
    }
}

// A listed holiday is never taken for a business day because its list cannot be read: a look-up
// that fails while the book is read (refused when first stepped, or after its row) raises, so the
// report dates worked out from it fail with their box. A book without the list has the rules'
// holidays alone.
TEST_F(Calendar, AHolidayListThatCannotBeReadRaises)
{
    addHoliday("2026-07-03");
    for (const twtest::ReadFault fault : {twtest::ReadFault::AtFirstStep, twtest::ReadFault::AfterFirstRow}) {
        SCOPED_TRACE(int(fault));
        twtest::RefusingConnection::install({}, [fault](const QString& sql, const std::vector<tw::Value>&) {
            return sql.contains("from Default_Holiday") ? fault : twtest::ReadFault::None;
        });
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        EXPECT_TRUE(IsHoliday(day("07/04/2026"))) << "the fixed rules answer without the list";
        for (const auto& [what, call] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
                 {"IsHoliday", [] { IsHoliday(day("07/03/2026")); }},
                 {"NextBusinessDay", [] { NextBusinessDay("07/02/2026", 1); }}}) {
            SCOPED_TRACE(what);
            try {
                call();
                ADD_FAILURE() << "no error raised";
            } catch (...) {
                const tw::ErrorInfo e = tw::currentError();
                EXPECT_EQ(e.number, tw::err::DbGeneric);
                EXPECT_TRUE(e.description.contains("disk I/O error")) << e.description.toStdString();
                EXPECT_TRUE(e.source.endsWith("(modReportDate.IsHoliday)")) << e.source.toStdString();
            }
        }
        twtest::RefusingConnection::failsReads() = {};
    }
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
    EXPECT_EQ(NextBusinessDay("07/02/2026", 1), "07/06/2026");
    exec("ALTER TABLE Default_Holiday RENAME TO gone");
    EXPECT_FALSE(IsHoliday(day("07/03/2026")));
    EXPECT_EQ(NextBusinessDay("07/02/2026", 1), "07/03/2026");
}

TEST_F(Calendar, WeekendsAreSaturdayAndSunday)
{
    const std::pair<const char*, bool> cases[] = {{"01/06/2024", true},  {"01/07/2024", true},  {"01/08/2024", false},
                                                  {"01/12/2024", false}, {"2024-01-13", true},  {"not a date", false},
                                                  {"", false},           {"02/30/2024", false}};
    for (const auto& [text, weekend] : cases)
        EXPECT_EQ(IsWeekend(text), weekend) << text;
}

TEST_F(Calendar, NextBusinessDaySkipsWeekendsAndHolidays)
{
    addHoliday("2026-12-24");
    struct Case {
        const char* from;
        int n;
        const char* expected;
    };
    const Case cases[] = {
        {"01/07/2024", 1, "01/08/2024"},   // from a Sunday
        {"01/05/2024", 1, "01/08/2024"},   // over a weekend
        {"02/15/2020", 7, "02/25/2020"},   // the third Monday of February is a business day
        {"12/31/2023", 1, "01/02/2024"},   // over New Year's Day
        {"12/23/2026", 1, "12/28/2026"},   // over a listed day, Christmas and a weekend
        {"01/12/2024", 1, "01/16/2024"},   // over the third Monday of January
        {"02/27/2024", 2, "02/29/2024"},
        {"not a date", 3, "not a date"},
        {"", 2, ""},
        {"01/07/2024", 0, "01/07/2024"},
        {"01/07/2024", -1, "01/07/2024"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextBusinessDay(c.from, c.n), c.expected) << c.from << " + " << c.n;
}

TEST_F(Calendar, NextBusinessDayGivesUpAfterItsWalk)
{
    // Every day of the walk (six days for n = 1) is a holiday or weekend: the day after the walk.
    for (int d = 2; d <= 7; ++d)
        addHoliday(QStringLiteral("2026-03-%1").arg(d, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(NextBusinessDay("03/01/2026", 1), "03/08/2026");
}

TEST_F(Calendar, NthWeekdayOfMonth)
{
    struct Case {
        int month, year, weekday, n;
        const char* expected;
    };
    const Case cases[] = {
        {2, 2024, 5, -1, "02/29/2024"},     // last Thursday of a leap February
        {11, 2023, 2, 1, "11/06/2023"},
        {10, 2023, 3, -4, "10/10/2023"},
        {2, 2024, 2, -5, "01/29/2024"},     // a fifth-last Monday goes on into January
        {1, 2024, 2, -10, "11/27/2023"},    // and on past the year
        {1, 2024, 2, 5, "01/29/2024"},
        {5, 2019, 2, 1, "05/06/2019"},
        {5, 2019, 3, 1, "05/07/2019"},
        {9, 2023, 2, 1, "09/04/2023"},
        {7, 2023, 6, -1, "07/28/2023"},
        {2, 2023, 1, 4, "02/26/2023"},
        {2, 2024, 2, 5, ""},                 // no fifth Monday in February 2024
        {13, 2024, 2, 1, ""},  {0, 2024, 2, 1, ""},  {1, 0, 2, 1, ""}, {1, -5, 2, 1, ""},
        {1, 2024, 2, 0, ""},   {1, 2024, 8, 1, ""},  {1, 2024, 0, -1, ""}, {1, 2024, 8, -3, ""},
        {1, 1700, 2, 1, ""},                 // no date text before 1753
    };
    for (const Case& c : cases)
        EXPECT_EQ(NthWeekdayOfMonth(c.month, c.year, c.weekday, c.n), c.expected)
            << c.month << "/" << c.year << " weekday " << c.weekday << " n " << c.n;
}

TEST_F(Calendar, LeapYears)
{
    for (int y : {2000, 2016, 2024, 1600, 2400})
        EXPECT_TRUE(IsLeapYear(y)) << y;
    for (int y : {1900, 2023, 2100, 2019})
        EXPECT_FALSE(IsLeapYear(y)) << y;
}

// The schedule generator counts by the third Monday of February and never carries a count into
// another month.
TEST_F(Calendar, ScheduleCalendarDiffersOnPurpose)
{
    const HolidayCalendar& reporting = HolidayCalendar::reporting();
    const HolidayCalendar& schedule = HolidayCalendar::schedule();
    EXPECT_TRUE(schedule.isHoliday(QDate(2020, 2, 17)));
    EXPECT_FALSE(schedule.isHoliday(QDate(2020, 1, 20)));
    EXPECT_FALSE(reporting.isHoliday(QDate(2020, 2, 17)));
    EXPECT_TRUE(reporting.isHoliday(QDate(2020, 1, 20)));
    EXPECT_EQ(schedule.nextBusinessDay(QDate(2020, 2, 15), 7), QDate(2020, 2, 26));
    EXPECT_EQ(reporting.nextBusinessDay(QDate(2020, 2, 15), 7), QDate(2020, 2, 25));

    EXPECT_EQ(schedule.nthWeekday(1, 2024, 2, 5), QDate(2024, 1, 29));
    EXPECT_EQ(schedule.nthWeekday(10, 2023, 3, -4), QDate(2023, 10, 10));
    EXPECT_FALSE(schedule.nthWeekday(2, 2024, 2, -4).isNull());
    EXPECT_TRUE(schedule.nthWeekday(2, 2024, 2, -5).isNull());   // reporting: 01/29/2024
    EXPECT_TRUE(schedule.nthWeekday(2, 2024, 2, 5).isNull());
    EXPECT_TRUE(schedule.nthWeekday(1, 2024, 2, 6).isNull());
    EXPECT_TRUE(schedule.nthWeekday(1, 2024, 2, -5).isNull());   // out of its range, though January has five

    // Its holiday look-up names itself when it fails.
    modGlobal::gDBConnection1.reset();
    try {
        schedule.isHoliday(QDate(2026, 7, 3));
        FAIL() << "no error raised";
    } catch (...) {
        EXPECT_TRUE(tw::currentError().source.endsWith(" [GetData] [clsReportSchedule.IsHoliday]"))
            << tw::currentError().source.toStdString();
    }
}

}
