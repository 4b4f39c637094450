#pragma once
// Which receipts a report lists in aggregate (KDF-1205, without the contributor): one rule for the
// printed schedules (the print tables) and the filing data file (the snapshot), so that a receipt
// the paper lists in aggregate is filed as one, and one it itemises is filed by its contributor.
//
//     const EarlierReceipts::Sums s{cycle, election, period};
//     if (ReceiptsInAggregate::Listed(type, nameType, state, day, amount, s, showAllReceipts))
//         the receipt is reported in aggregate
#include "EarlierReceipts.h"

#include <QDate>
#include <QString>

struct ReportHeader;

namespace ReceiptsInAggregate {

// Whether the report lists every receipt by its contributor, none in aggregate: when it is saved to
// show every receipt, and always on a public-finance qualifying report ("JQY", "VEQ", "MVEQ"),
// whose KDF-2510 lists each contribution with its contributor and has no line in aggregate (the
// report editor saves such a report, an informational one, showing every receipt). The value the
// callers pass as Listed's showAllReceipts.
bool ShowsEveryReceipt(const ReportHeader& report);

// A small contribution of an individual: a contribution ("GEN") or a purchase at a fund-raising
// event ("GNS") of a contributor of name type "IND", its own amount and its sum to date (the
// cycle's before 01/01/2007, the election period's from then on) each within the limit of its day
// (100.00 before 01/01/2007, 50.00 from then on, both included), from a contributor whose place
// counts on its day (before 08/19/2007 only "QV"); never when the report shows every receipt. A
// debt paid to the committee ("DEBT") is printed by its payer's name, administrative support on
// its own schedule. A missing type, name type or amount lists nothing in aggregate.
bool Listed(const tw::Value& type, const tw::Value& nameType, const QString& state, const QDate& day,
            const tw::Value& amount, const EarlierReceipts::Sums& sums, bool showAllReceipts);

}
