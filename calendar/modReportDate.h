#pragma once
// Suggested start, end and due dates of a disclosure report, and the holiday and business-day
// calendar they count by. Dates go in and come out as "mm/dd/yyyy" text.
//
// Reads the books through the query path on the first connection and the current committee
// (modGlobal::CommitteeInfo) where a kind needs it; writes nothing. "Today" is tw::clock().
#include <QDateTime>
#include <QString>

namespace modReportDate {

// The three dates of one report. True when the dates are the computed ones (each "mm/dd/yyyy", or
// empty where no rule gives one: an unknown kind gives three empty dates and True); false when a
// look-up failed, the three dates then empty. Other errors are raised again with
// " (modReportDate.GetReportDate)" added to the source; the dates then stay empty.
//   previousReportID: the unique_id of a version of the report this one follows (the link the report
//     stores), 0 for none; its latest version's end is the previous end.
//   scheduleCode: the filing schedule's schedule_code, or a municipality's schedule type ("M_2" ...).
bool GetReportDate(long committeeID, const QString& organizeDate, const QString& scheduleCode, int reportYear,
                   const QString& reportType, long previousReportID, QString& startDate, QString& endDate,
                   QString& dueDate, bool hasExtraMunicipalElection, const QString& referendumDate);

// ---- the calendar ----
// January 1, July 4, November 11 and December 25 (not moved off a weekend); the third Monday of
// January, the last Monday of May, the first Monday of September and the fourth Thursday of
// November; and every day that Default_Holiday lists. A value with a time of day is no holiday.
// Errors are raised again with " (modReportDate.IsHoliday)" added to the source.
bool IsHoliday(const QDateTime& day);
// True for a date text that falls on a Saturday or Sunday.
bool IsWeekend(const QString& dateText);
// The n-th business day after the date; the text unchanged when it is no date or n is below 1.
QString NextBusinessDay(const QString& dateText, int n);
// The n-th weekday (1 Sunday .. 7 Saturday) of the month, counted back from the month's end when n
// is negative (going on into the month before when the month has too few); "" for a month outside
// 1 to 12, a year below 1, a weekday outside 1 to 7, n = 0, or a positive n beyond the month's count.
QString NthWeekdayOfMonth(int month, int year, int weekday, int n);
bool IsLeapYear(int year);

}
