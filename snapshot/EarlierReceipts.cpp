#include "EarlierReceipts.h"

#include "FormVersionCode.h"

namespace EarlierReceipts {

namespace {

bool is(const tw::Value& v, const char* code) { return !v.isNull() && v.text() == QLatin1String(code); }

}

tw::Currency SumToDate(const QDate& day, const Sums& s) { return day < kNewRules ? s.cycle : s.election; }

std::optional<std::pair<QDate, QDate>> OwnYear(const tw::Value& type, const QDate& day)
{
    if (!is(type, "LEFO"))
        return std::nullopt;
    return std::pair{QDate(day.year(), 1, 1), day};
}

bool MayBeAggregated(const tw::Value& type) { return is(type, "GEN") || is(type, "GNS"); }

bool PassedTheLimit(const tw::Value& type, const tw::Value& nameType, const QString& state, const QDate& day,
                    const Sums& s)
{
    if (!(is(type, "GEN") || is(type, "GNS")) || !is(nameType, "IND"))
        return false;
    const tw::Currency limit = day < kNewRules ? kCycleLimit : kElectionLimit;
    const tw::Currency toDate = SumToDate(day, s);
    const bool place = (state == u"QV" && day < kAnyStateFrom) || day >= kAnyStateFrom;
    return toDate > limit && place && toDate - s.period <= limit;
}

QString WindowStart(const QDate& day, const QString& cycleStart, const QString& electionStart)
{
    return day < kNewRules ? cycleStart : electionStart;
}

QString CarriedIn(const QString& alias)
{
    return QStringLiteral("%1.type_code NOT IN ('RFND', 'FRLN', 'LOAN') AND (%1.receipt_link IS NULL OR %1.receipt_link < 1) "
                          "AND ifnull(%1.payment_form, '') <> 'KND'")
        .arg(alias);
}

bool Listed(long formVersion) { return FormVersionCode::Is2002Layout(formVersion); }

}
