#pragma once
// What a loan still owes at a report's end: one rule for the outstanding-loan rows of the printed
// receipt schedule (the print tables), the filing data file's (the snapshot) and the summary's
// loans outstanding (GetOutstandingLoansSum), so that the summary line is its schedule's total.
//
//     const OutstandingLoans::Marks m{"?1", "?2"};   // the committee, the day after the end
//     "SELECT L.Amount, " + OutstandingLoans::Forgiven("L", m) + ", " + OutstandingLoans::Repaid("L", m)
//         + " FROM receipts L WHERE " + OutstandingLoans::Loans("L", m)
//
// Each day is bound as a whole day: "on or before the end" is "before the day after it".
#include "Value.h"

#include <QString>

#include <optional>

namespace OutstandingLoans {

struct Marks {
    QString committee;
    QString dayAfterEnd;
};

// The loans a report looks at, over the receipts alias `alias`: the committee's "LOAN" receipts
// dated on or before the end.
QString Loans(const QString& alias, const Marks& m);

// What of the loan `alias` was forgiven by the end: its "FRLN" receipts; null when none.
QString Forgiven(const QString& alias, const Marks& m);

// What of the loan `alias` was repaid by the end: its "LNRP" and "RFND" expenditures, less every
// one that came back by a "RFND" receipt dated by then (naming it in expenditure_link); null when
// none.
QString Repaid(const QString& alias, const Marks& m);

// What the loan still owes: lent less forgiven less repaid (an empty part is nothing); none when
// that is exactly nothing, for a loan paid off or forgiven is not outstanding. It may be below 0.
std::optional<tw::Currency> Owed(const tw::Value& lent, const tw::Value& forgiven, const tw::Value& repaid);

}
