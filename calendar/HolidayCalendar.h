#pragma once
// The holiday and business-day rules that report dates count by. The report-date rules and the
// report schedule generator keep two calendars that differ on purpose: the schedule's takes the third
// Monday of February for the third Monday of January, and its n-th weekday neither counts past -4 or
// 5 nor goes on into another month.
#include <QDate>
#include <QString>
#include <optional>

class HolidayCalendar {
public:
    static const HolidayCalendar& reporting();
    static const HolidayCalendar& schedule();

    // Fixed days, weekday rules, then a look-up of Default_Holiday (first connection). Errors are
    // raised again with the calendar's own procedure name added to the source.
    bool isHoliday(const QDate& day) const;
    // Saturday or Sunday.
    static bool isWeekend(const QDate& day);
    // The n-th business day after `day` (n >= 1): the walk covers n * 5 + 1 days; when it finds too
    // few, the day after the last one walked.
    QDate nextBusinessDay(const QDate& day, int n) const;
    // `day` itself when it is a business day, else the first business day after it.
    QDate rolled(const QDate& day) const;
    // The n-th weekday of a month by this calendar's counting; no day as an invalid QDate.
    QDate nthWeekday(int month, int year, int weekday, int n) const;

    // ---- date text, as the rules carry it ----
    // "mm/dd/yyyy"; "" for no date or a year outside 1753 to 9999.
    static QString text(const QDate& day);
    // The day of a date text (its time of day dropped); nullopt when it is no date.
    static std::optional<QDate> dateOf(const QString& text);
    // The same, raising error 13 (type mismatch) when the text is no date.
    static QDate requireDate(const QString& text);

private:
    enum class Kind { Reporting, Schedule };
    explicit HolidayCalendar(Kind kind) : kind_(kind) {}
    bool isRuleHoliday(const QDate& day) const;
    Kind kind_;
};
