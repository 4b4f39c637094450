#pragma once
// Edit propagation: what an entry window runs after it has written its row, so that the reports
// and the copies other rows keep stay in line with the books. Every statement runs on the first
// connection through the common query path; a run-time error is raised again to the caller with
// " (modDBCalculate.<operation>)" added to its source. The callers decide about transactions.
#include <QDateTime>
#include <QString>

namespace modDBCalulate {

// Marks as having new information every report of the committee that starts on or before `date`
// and, unless `allEarlier`, ends on or after it. True when the statement ran.
bool UpdateAffectedReport(long committeeID, const QDateTime& date, bool allEarlier);

// Writes an account's new code into the copies the committee's expenditures, receipts and both
// sides of its transfers keep. All four statements run; True only when every one of them ran.
bool UpdateAccountCodes(long committeeID, long accountID, const QString& code);

}
