#pragma once
// What a loan still owes at the end of a day: one rule for the outstanding-loan rows of the printed
// receipt schedule (the print tables), the filing data file's (the snapshot) and the summary's
// loans outstanding (GetOutstandingLoansSum), each at the report's end, so that the summary line
// is its schedule's total; and for the balance a loan repayment's and a forgiven loan's row show,
// at the end of the row's own day (GetBalanceOfLoan), so that a loan with no later entry shows one
// balance on every schedule and in the file.
//
//     const OutstandingLoans::Marks m{"?1", "?2"};   // the committee, the day after the end
//     "SELECT L.Amount, " + OutstandingLoans::Forgiven("L", m) + ", " + OutstandingLoans::Repaid("L", m)
//         + " FROM receipts L WHERE " + OutstandingLoans::Loans("L", m)
//
// Each day is bound as a whole day: "on or before the end" is "before the day after it". A mark may
// be any expression of the statement, such as the loan's own committee or a day each row asks for.
#include "Value.h"

#include <QString>

#include <optional>

namespace OutstandingLoans {

struct Marks {
    QString committee;
    QString dayAfterEnd;
};

// Whether the receipt `alias` is a loan: only a "LOAN" receipt owes anything, whatever rows name it.
QString IsLoan(const QString& alias);

// The loans a report looks at, over the receipts alias `alias`: the committee's "LOAN" receipts
// dated on or before the end.
QString Loans(const QString& alias, const Marks& m);

// What of the loan `alias` was forgiven by the end: its "FRLN" receipts; null when none.
QString Forgiven(const QString& alias, const Marks& m);

// What of the loan `alias` was repaid by the end: its "LNRP" and "RFND" expenditures, each less
// what the "RFND" receipts dated by then that name it (in expenditure_link) brought back, never
// below nothing (one that came back whole counts nothing); null when none.
QString Repaid(const QString& alias, const Marks& m);

// What the loan still owes: lent less forgiven less repaid (an empty part is nothing). It may be
// below 0.
tw::Currency Balance(const tw::Value& lent, const tw::Value& forgiven, const tw::Value& repaid);

// The Balance of a loan still outstanding; none when it is exactly nothing, for a loan paid off or
// forgiven is not outstanding.
std::optional<tw::Currency> Owed(const tw::Value& lent, const tw::Value& forgiven, const tw::Value& repaid);

}
