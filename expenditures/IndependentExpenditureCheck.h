#pragma once
// The reminder to file a KDF-2520 Registered Committee Independent Expenditures report, run after
// an independent expenditure ("IEXP") of a committee other than an independent-expenditure or 527
// committee has been saved. It adds up the committee's independent expenditures dated after the
// cut-off: the end of its last submitted "cix" report, or, while none has been submitted, the day
// before its first independent expenditure. The notice is due when that total is over the
// threshold: 1000 while the committee has no "cix" report waiting to be submitted; with one
// waiting, 5000 for an expenditure dated after 01/01/2007 and 3000 for one dated on or before it.
// Advisory: it never blocks or undoes the save, and a check that cannot run only skips its notice.
#include "Currency.h"

#include <QDate>
#include <optional>

namespace IndependentExpenditureCheck {

struct Finding {
    tw::Currency total;        // the independent expenditures that count
    bool waiting = false;      // a "cix" report of the committee has not been submitted
    tw::Currency threshold;
    bool met = false;
};

// What the check finds for an expenditure dated `expenditureDate` (an invalid date counts as on or
// before 01/01/2007); nothing when the query could not run.
std::optional<Finding> Assess(long committeeID, const QDate& expenditureDate);

// The check as the expenditure window runs it: the notice "Tarnwick - Threshold Met" when met.
void Run(long committeeID, const QDate& expenditureDate);

}
