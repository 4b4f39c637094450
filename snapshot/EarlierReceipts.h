#pragma once
// The earlier receipts a report lists for a contributor who passed the itemisation limit within
// its period: one rule for the printed schedules (the print tables) and the filing data file
// (the snapshot), so that both list the same receipts.
//
//     const EarlierReceipts::Sums s{cycle, election, period};
//     if (EarlierReceipts::PassedTheLimit(type, nameType, state, day, s))
//         carry in EarlierReceipts::CarriedIn("r") from WindowStart(day, cycleStart, electionStart)
//         through the day before the report's first day, once per contributor and report.
//
// The limits: before 01/01/2007 a contributor's cycle total of 100.00, from then on the total of
// the election period of 50.00; before 08/19/2007 only contributors from "QV" count. Only the
// 2003 and 2007 forms list earlier receipts. The same limits and places, and each receipt's sum to
// date, are those of the receipts listed in aggregate (ReceiptsInAggregate).
#include "Currency.h"
#include "Rules2007.h"
#include "Value.h"

#include <QDate>
#include <QString>

#include <optional>
#include <utility>

namespace EarlierReceipts {

inline const QDate kAnyStateFrom{2007, 8, 19};   // before it only contributors from "QV" count
inline const tw::Currency kCycleLimit = tw::Currency::fromDollars(100);
inline const tw::Currency kElectionLimit = tw::Currency::fromDollars(50);

// The limit a receipt dated `day` is held to: the cycle's before 01/01/2007, the election
// period's from then on.
tw::Currency LimitOf(const QDate& day);

// Whether a receipt is of the kinds the limit is asked of: a general or goods-and-services
// receipt from an individual.
bool LimitAsked(const tw::Value& type, const tw::Value& nameType);

// Whether a contributor whose mailing state is `state` counts on `day`: before 08/19/2007 only one
// from "QV" (exactly), from then on anyone.
bool PlaceCounts(const QString& state, const QDate& day);

// The contributor's totals beside one receipt: the election period's up to the report's end and
// the cycle's, both with the amount from before the program, and the report period's without it.
struct Sums {
    tw::Currency cycle;
    tw::Currency election;
    tw::Currency period;
};

// The receipt's sum to date by its own day: the cycle's before 01/01/2007, the election period's
// from then on, whatever days the report spans.
tw::Currency SumToDate(const QDate& day, const Sums& s);

// The days whose receipts make up the "election" total of a receipt dated `day`, in place of its
// election period: a legal expense fund's receipt ("LEFO") sums its calendar year up to its own
// day. Nothing for any other receipt. Either window ends by the report's end at the latest.
std::optional<std::pair<QDate, QDate>> OwnYear(const tw::Value& type, const QDate& day);

// Whether the receipt (of `type`, from a contributor of `nameType` whose mailing state is
// `state`, dated `day`) took its contributor past the limit within the period: a contribution
// ("GEN" or "GNS") of an individual, over the limit by its sum to date, and within it before the
// period. A missing type or name type passes nothing.
bool PassedTheLimit(const tw::Value& type, const tw::Value& nameType, const QString& state, const QDate& day,
                    const Sums& s);

// The first day of the earlier receipts of a receipt dated `day`: the cycle's start before
// 01/01/2007, the start of the receipt's election period from then on ("mm/dd/yyyy" texts).
QString WindowStart(const QDate& day, const QString& cycleStart, const QString& electionStart);

// Which of the contributor's receipts of the window are carried in, over the receipts alias
// `alias`: contributions the contributor's sums count, neither a loan, a forgiven loan nor a
// refund, not linked to another receipt and not given in kind.
QString CarriedIn(const QString& alias);

// Whether a report on the forms of `formVersion` (a FormVersionCode) lists earlier receipts: the
// 2003 and 2007 forms do, the 1998 forms do not.
bool Listed(long formVersion);

}
