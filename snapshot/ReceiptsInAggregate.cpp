#include "ReceiptsInAggregate.h"

namespace ReceiptsInAggregate {

namespace {

bool is(const tw::Value& v, const char* code) { return !v.isNull() && v.text() == QLatin1String(code); }

}

bool Listed(const tw::Value& type, const tw::Value& nameType, const QString& state, const QDate& day,
            const tw::Value& amount, const EarlierReceipts::Sums& sums, bool showAllReceipts)
{
    if (showAllReceipts || !(is(type, "GEN") || is(type, "GNS")) || !is(nameType, "IND") || amount.isNull())
        return false;
    const tw::Currency limit = EarlierReceipts::LimitOf(day);
    return amount.toCurrency() <= limit && EarlierReceipts::SumToDate(day, sums) <= limit
           && EarlierReceipts::PlaceCounts(state, day);
}

}
