/*
 * Picks the limit, the sum to date and the window's start by one test of the receipt's own day, so
 * the three stay matched; PassedTheLimit combines them with the kind and place tests. CarriedIn
 * only builds SQL text.
 */
#include "EarlierReceipts.h"

#include "FormVersionCode.h"

namespace EarlierReceipts {

namespace {

bool is(const tw::Value& v, const char* code) { return !v.isNull() && v.text() == QLatin1String(code); }

}

bool LimitAsked(const tw::Value& type, const tw::Value& nameType)
{
    return (is(type, "GEN") || is(type, "GNS")) && is(nameType, "IND");
}

tw::Currency LimitOf(const QDate& day) { return day < Rules2007::kFirstDay ? kCycleLimit : kElectionLimit; }

bool PlaceCounts(const QString& state, const QDate& day) { return day >= kAnyStateFrom || state == u"QV"; }

tw::Currency SumToDate(const QDate& day, const Sums& s) { return day < Rules2007::kFirstDay ? s.cycle : s.election; }

std::optional<std::pair<QDate, QDate>> OwnYear(const tw::Value& type, const QDate& day)
{
    if (!is(type, "LEFO"))
        return std::nullopt;
    return std::pair{QDate(day.year(), 1, 1), day};
}

bool PassedTheLimit(const tw::Value& type, const tw::Value& nameType, const QString& state, const QDate& day,
                    const Sums& s)
{
    if (!LimitAsked(type, nameType))
        return false;
    const tw::Currency limit = LimitOf(day);
    const tw::Currency toDate = SumToDate(day, s);
    // Taking off the period's receipts gives the sum before it. On 09/01/2007, 60.00 to date with
    // 20.00 in the period leaves 40.00, so the limit was passed now; with 5.00 it leaves 55.00,
    // already over, and the answer is false.
    return toDate > limit && PlaceCounts(state, day) && toDate - s.period <= limit;
}

QString WindowStart(const QDate& day, const QString& cycleStart, const QString& electionStart)
{
    return day < Rules2007::kFirstDay ? cycleStart : electionStart;
}

QString CarriedIn(const QString& alias)
{
    // Without ifnull a receipt with no payment form would compare as null and drop out.
    return QStringLiteral("%1.type_code NOT IN ('RFND', 'FRLN', 'LOAN') AND (%1.receipt_link IS NULL OR %1.receipt_link < 1) "
                          "AND ifnull(%1.payment_form, '') <> 'KND'")
        .arg(alias);
}

bool Listed(long formVersion) { return FormVersionCode::Is2002Layout(formVersion); }

}
