#pragma once
// What the committee's exempt sales plans have raised to date: one rule for the total to date that
// the printed schedule of exempt sales shows beside each plan (the print tables) and the filing data
// file carries (the snapshot), so that the page and the file give one figure.
//
//     const auto window = ExemptSalesToDate::CycleWindow(h.startDate, h.endDate, &why);
//     if (window) why = ExemptSalesToDate::Raised(h.committeeID, *window, sum);
#include "Currency.h"

#include <QDate>
#include <QString>

#include <optional>

namespace ExemptSalesToDate {

// The days whose reports count: from the first day of the current committee's election cycle that
// holds the report's first day to the earlier of the report's last day and the cycle's
// ("mm/dd/yyyy" texts).
struct Window {
    QDate first;
    QDate last;
};

// The window of a report; none, with why not in `why`, when the cycle cannot be worked out (the
// committee's facts are not loaded, or the first day is no date) or the last day is no date.
std::optional<Window> CycleWindow(const QString& startDate, const QString& endDate, QString* why = nullptr);

// The total raised by the committee's plans in its reports whose first and last days both lie in
// the window, the report asking included. Of a report and its amendments (the reports of one period,
// year, type and sub-type) only the latest amendment counts; a report of another sub-type over the
// same dates, such as an independent-expenditure report, is a report of its own. "" when it was
// worked out (into `sum`), else why not: the statement's own error, never what an earlier one left.
QString Raised(long committeeID, const Window& window, tw::Currency& sum);

}
