#include "ListedDebts.h"

namespace ListedDebts {

QString OfPeriod(const QString& alias, const Marks& m)
{
    QString sql = QStringLiteral("%1.committee_id = %2 AND (%1.start_date IS NULL OR %1.start_date < %3)")
                      .arg(alias, m.committee, m.dayAfterLast);
    if (!m.firstDay.isEmpty())
        sql += QStringLiteral(" AND (%1.date_deleted IS NULL OR %1.date_deleted >= %2)").arg(alias, m.firstDay);
    return sql;
}

QString Listed(const QString& alias, const Marks& m)
{
    // The latest day of each kind is the debt's, whoever's rows they are.
    return OfPeriod(alias, m)
           + QStringLiteral(
                 " AND (%1.end_balance <> 0 OR (%1.end_balance = 0 AND ("
                 "(SELECT max(trans_date) FROM debts_incurred_items WHERE debt_id = %1.unique_id) >= %2 "
                 "OR (%1.type_code = 'BY' AND (SELECT max(trans_date) FROM expenditures WHERE type_code = 'DEBT' "
                 "AND debt_link = %1.unique_id) >= %2) "
                 "OR (%1.type_code = 'TO' AND (SELECT max(trans_date) FROM receipts WHERE type_code = 'DEBT' "
                 "AND debt_link = %1.unique_id) >= %2))))")
                 .arg(alias, m.firstDay);
}

}
