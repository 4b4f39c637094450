#pragma once
// The reminder to file a KDF-2530 Non-Participating Candidate report, run after a receipt, an
// expenditure or a debt has been saved: once the committee's money since its non-participating-
// candidate start date (or since the end of its last submitted "npc" report) passes a threshold
// derived from its trigger amount, one notice says so. It is advisory: it never blocks, changes or
// undoes the save, and it keeps no memory (every later save over the threshold shows it again).
//
// The three forms differ in what they add up and in the level rule:
//   Receipt      - the committee's receipts other than forgiven loans ("FRLN");
//   Expenditure  - its expenditures other than "IEXP" and "DEBT", plus the outstanding balance of
//                  every debt it owes ("BY") that started by today: the begin balance plus its
//                  incurred items, less the expenditures paying it, both up to today;
//   Debt         - as Expenditure, with the state level's rule applied to every committee.
// Money counts from the day after the cut-off, whatever its rows' deletion or expiry.
// Level "S": over 0.8 x the trigger amount before an "npc" report was submitted, over 1000 after.
// Level "M": over 1.0 x the trigger before, over 1.4 x after. Other levels: no notice (but Debt).
// The multipliers are applied in exact money.
#include "Currency.h"

#include <QDate>
#include <QString>
#include <optional>

namespace ThresholdCheck {

enum class Form { Receipt, Expenditure, Debt };

struct Finding {
    bool submitted = false;   // an "npc" report of the committee has been submitted
    tw::Currency total;       // the money that counts
    bool met = false;         // the notice is due
};

// The committee's facts the check weighs (the current committee's, as it has read them).
struct Facts {
    QString levelCode;      // "S", "M", ...
    QString npcStartDate;   // "mm/dd/yyyy", or "" when it has none
    tw::Currency triggerAmount;
};

// What the check finds for the committee on `today`; nothing when its start date is no date, or
// when the query could not run.
std::optional<Finding> Assess(Form form, long committeeID, const Facts& committee, const QDate& today);

// The check as the saving windows run it, for the current committee and today: the notice
// "Tarnwick - Threshold Met" when the threshold is met; nothing else, whatever goes wrong.
void Run(Form form, long committeeID);

}
