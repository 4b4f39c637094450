#pragma once
// Edit propagation: what an entry window runs after it has written its row, so that the reports
// and the copies other rows keep stay in line with the books. Every statement runs on the first
// connection through the common query path; a run-time error is raised again to the caller with
// " (modDBCalculate.<operation>)" added to its source. The two recalculations of linked amounts
// hold a transaction of their own, which nests inside the caller's: either all their statements
// are kept or none.
#include "Value.h"

#include <QDateTime>
#include <QString>

namespace modDBCalulate {

// A money value as a query hands it back: a money column as Currency, a sum (or other expression)
// over money columns as the ten-thousandths the books store; nothing, or anything unreadable, 0.
tw::Currency MoneyOf(const tw::Value& v);

// Marks as having new information every report of the committee that starts on or before `date`
// and, unless `allEarlier`, ends on or after it. True when the statement ran.
bool UpdateAffectedReport(long committeeID, const QDateTime& date, bool allEarlier);

// Writes an account's new code into the copies the committee's expenditures, receipts and both
// sides of its transfers keep. All four statements run; True only when every one of them ran.
bool UpdateAccountCodes(long committeeID, long accountID, const QString& code);

// A debt's paid amount and end balance from its payments current on asOfDate ("mm/dd/yyyy"): the
// receipts (kind "REC") or expenditures (kind "EXP") linked to it; then every report holding the
// debt or a payment on it is marked. False for any other kind, for a debt with no row current on
// that day, and when a statement fails (nothing is then kept). The committee is not read: the
// debt's ID alone selects.
bool UpdateLinkedDebtAmounts(long committeeID, long debtID, const QString& kind, const QString& asOfDate);

// An event's amount as the sum of the shares its items are carried by (0 when none is left), each
// receipt that carries its items as the sum of its own shares, and the reports holding the event
// marked. False when a statement fails (nothing is then kept).
bool UpdateLinkedGnSAmount(long committeeID, long gnsID);

}
