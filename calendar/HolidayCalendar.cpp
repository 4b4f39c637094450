/*
 * Decides whether a day is a holiday and counts business days on that answer. isHoliday tries the
 * built-in rules first and reads Default_Holiday only for a day they do not cover, so
 * nextBusinessDay and rolled may run one query for each weekday they test. The two shared
 * calendars hold nothing but their kind, which picks the month of the winter holiday, the counting
 * of n-th weekdays and the way errors are raised again. The text helpers turn a missing or
 * unusable date into an empty text, a nullopt or an error.
 */
#include "HolidayCalendar.h"

#include "AppError.h"
#include "DateText.h"
#include "Recordset.h"
#include "Weekdays.h"
#include "modErrorMgmt.h"
#include "modGlobal.h"

const HolidayCalendar& HolidayCalendar::reporting()
{
    static const HolidayCalendar c(Kind::Reporting);
    return c;
}

const HolidayCalendar& HolidayCalendar::schedule()
{
    static const HolidayCalendar c(Kind::Schedule);
    return c;
}

QDate HolidayCalendar::nthWeekday(int month, int year, int weekday, int n) const
{
    if (kind_ == Kind::Schedule) {
        if (n < -4 || n > 5)
            return {};
        return tw::weekdays::nthWeekdayOfMonth(month, year, weekday, n, tw::weekdays::Shortfall::None);
    }
    return tw::weekdays::nthWeekdayOfMonth(month, year, weekday, n, tw::weekdays::Shortfall::CarryBack);
}

bool HolidayCalendar::isRuleHoliday(const QDate& day) const
{
    // Fixed days stay on their date: with 4 July on a Saturday, these rules do not make the Friday
    // before it a holiday.
    static constexpr int kFixed[][2] = {{1, 1}, {7, 4}, {11, 11}, {12, 25}};
    for (const auto& md : kFixed)
        if (day.month() == md[0] && day.day() == md[1])
            return true;
    struct Rule {
        int month, weekday, n;
    };
    const int winterMonth = kind_ == Kind::Schedule ? 2 : 1;
    // Weekdays run from 1 for Sunday to 7 for Saturday, and n = -1 is the last one in the month.
    // {11, 5, 4} is the fourth Thursday of November, the 28th in 2024.
    const Rule rules[] = {{winterMonth, 2, 3}, {5, 2, -1}, {9, 2, 1}, {11, 5, 4}};
    for (const Rule& r : rules) {
        // The rules give their days as date text, which holds no day before 1753.
        if (day.month() == r.month && day.year() >= 1753 && nthWeekday(r.month, day.year(), r.weekday, r.n) == day)
            return true;
    }
    return false;
}

bool HolidayCalendar::isHoliday(const QDate& day) const
{
    try {
        if (isRuleHoliday(day))
            return true;
        tw::db::RecordsetPtr rs;
        const bool ran = modGlobal::GetData(QStringLiteral("select off_date from Default_Holiday where off_date = ? "),
                                            {tw::Value(tw::datetext::make(day))}, rs);
        // A book without the holiday list (the statement refused as written) has only the rules'
        // holidays. One that fails while it is read never makes a listed holiday a business day:
        // the due date worked out from it would be a day too early.
        if (!ran && !modGlobal::LastDataErrorWasStatement())
            tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"), modGlobal::LastDataError());
        const bool listed = ran && rs && rs->isOpen() && !rs->eof();
        if (rs)
            rs->close();
        return listed;
    } catch (...) {
        if (kind_ == Kind::Schedule)
            tw::rethrowAppendingSource(QStringLiteral(" [clsReportSchedule.IsHoliday]"));
        modErrorMgmt::RaiseError(QStringLiteral("modReportDate.IsHoliday"));
        throw;
    }
}

bool HolidayCalendar::isWeekend(const QDate& day)
{
    const int w = tw::weekdays::weekday(day);
    return w == 1 || w == 7;
}

QDate HolidayCalendar::nextBusinessDay(const QDate& day, int n) const
{
    // A count below 1 gives back the day itself, even a weekend or holiday.
    if (n < 1)
        return day;
    int found = 0;
    const QDate first = day.addDays(1);
    for (int offset = 0; offset <= n * 5; ++offset) {
        const QDate d = first.addDays(offset);
        // The weekend test comes first, so a Saturday or Sunday costs no look-up.
        if (isWeekend(d) || isHoliday(d))
            continue;
        if (++found == n)
            return d;
    }
    // With n = 1 the walk tests day + 1 to day + 6, and this gives day + 7.
    return first.addDays(qint64(n) * 5 + 1);
}

QDate HolidayCalendar::rolled(const QDate& day) const
{
    if (isWeekend(day) || isHoliday(day))
        return nextBusinessDay(day, 1);
    return day;
}

QString HolidayCalendar::text(const QDate& day)
{
    if (!day.isValid() || day.year() < 1753 || day.year() > 9999)
        return {};
    return tw::datetext::mdy(day);
}

std::optional<QDate> HolidayCalendar::dateOf(const QString& text)
{
    const auto d = tw::datetext::parse(text);
    if (!d)
        return std::nullopt;
    return d->date();
}

QDate HolidayCalendar::requireDate(const QString& text)
{
    const auto d = dateOf(text);
    if (!d)
        tw::raiseError(tw::err::TypeMismatch, QStringLiteral("Tarnwick"), QStringLiteral("Type mismatch"));
    return *d;
}
