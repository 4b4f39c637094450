#pragma once
// Weekdays of the Gregorian calendar, numbered as the program's date rules count them: 1 Sunday to
// 7 Saturday.
#include <QDate>

namespace tw::weekdays {

// 1 (Sunday) .. 7 (Saturday); 0 for no date.
int weekday(const QDate& d);
bool isLeapYear(int year);
// 28 to 31; 0 for a month outside 1 to 12.
int daysInMonth(int month, int year);

// How a request for more matching weekdays than the month has is answered.
enum class Shortfall {
    // A count from the end goes on in the month before, less the days found (the fifth-last Monday of
    // a month with four is the last Monday of the month before); a count from the start gives no day.
    CarryBack,
    // No day, either way.
    None,
};

// The n-th given weekday of a month, counted from the 1st (n > 0) or back from the last day (n < 0).
// No day (an invalid QDate) for a month outside 1 to 12, a year below 1, a weekday outside 1 to 7,
// n = 0, or a carry back past the year 1.
QDate nthWeekdayOfMonth(int month, int year, int weekday, int n, Shortfall shortfall = Shortfall::CarryBack);

}
