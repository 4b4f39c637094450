/*
 * Answers calendar questions with modular arithmetic on QDate's day numbers. nthWeekdayOfMonth
 * builds on the other functions: it finds the first and last match in a month and steps back month
 * by month when a count from the end asks for more.
 */
#include "Weekdays.h"

#include <cstdlib>

namespace tw::weekdays {

int weekday(const QDate& d)
{
    return d.isValid() ? d.dayOfWeek() % 7 + 1 : 0;   // Qt counts 1 Monday .. 7 Sunday
}

bool isLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(int month, int year)
{
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: return isLeapYear(year) ? 29 : 28;
    default: return 0;
    }
}

QDate nthWeekdayOfMonth(int month, int year, int weekday, int n, Shortfall shortfall)
{
    if (month < 1 || month > 12 || year < 1 || weekday < 1 || weekday > 7 || n == 0)
        return {};
    for (;;) {
        const int length = daysInMonth(month, year);
        const QDate first(year, month, 1);
        // Day of the month of the first (or last) matching weekday, then how many the month holds.
        const int firstMatch = 1 + (weekday - tw::weekdays::weekday(first) + 7) % 7;
        // With a 30-day month ending on a Wednesday (4) and Monday (2) wanted, (4 - 2 + 7) % 7 =
        // 2, so the last match is the 28th. The + 7 keeps the remainder from going negative.
        const int lastMatch = length - (tw::weekdays::weekday(QDate(year, month, length)) - weekday + 7) % 7;
        const int count = (lastMatch - firstMatch) / 7 + 1;
        if (std::abs(n) <= count)
            return n > 0 ? QDate(year, month, firstMatch + 7 * (n - 1)) : QDate(year, month, lastMatch + 7 * (n + 1));
        if (n > 0 || shortfall == Shortfall::None)
            return {};
        // n is negative here and larger in size than count, so the sum stays below zero and the
        // loop goes on counting from the end.
        n += count;
        if (--month < 1) {
            month = 12;
            if (--year < 1)
                return {};
        }
    }
}

}
