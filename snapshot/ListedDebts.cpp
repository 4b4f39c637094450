/*
 * Builds SQL conditions as text and runs nothing; the caller's statement binds the marks. Listed
 * joins OfPeriod to a test on Balance, so a change to either also changes which debts are listed.
 */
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

QString Balance(const QString& alias, const Marks& m)
{
    // A sum over no rows is null, and ifnull keeps one empty part from making the whole balance
    // null.
    auto sum = [&](const char* table, const char* key, const char* only) {
        return QStringLiteral("ifnull((SELECT sum(amount) FROM %1 WHERE %2 = %3.unique_id AND committee_id = %4%5), 0)")
            .arg(QLatin1String(table), QLatin1String(key), alias, m.committee, QLatin1String(only));
    };
    // The payments of a debt's kind: "DEBT" expenditures pay a "BY" debt, "DEBT" receipts a "TO" one.
    const char* const payments = " AND type_code = 'DEBT'";
    // A stored end balance wins, even 0. Otherwise a begin balance of 100.00, items of 50.00 and
    // payments of 30.00 give 120.00.
    return QStringLiteral("coalesce(%1.end_balance, ifnull(%1.begin_balance, 0) + %2 - CASE %1.type_code "
                          "WHEN 'BY' THEN %3 WHEN 'TO' THEN %4 ELSE 0 END)")
        .arg(alias, sum("debts_incurred_items", "debt_id", ""), sum("expenditures", "debt_link", payments),
             sum("receipts", "debt_link", payments));
}

// Needs a first day, unlike OfPeriod, because the date tests always use that mark. For a debt with
// no items or payments max() is null, so the comparison is not true and a zero balance leaves it
// out.
QString Listed(const QString& alias, const Marks& m)
{
    // The latest day of each kind is the debt's, whoever's rows they are.
    return OfPeriod(alias, m)
           + QStringLiteral(
                 " AND (%3 <> 0 OR ("
                 "(SELECT max(trans_date) FROM debts_incurred_items WHERE debt_id = %1.unique_id) >= %2 "
                 "OR (%1.type_code = 'BY' AND (SELECT max(trans_date) FROM expenditures WHERE type_code = 'DEBT' "
                 "AND debt_link = %1.unique_id) >= %2) "
                 "OR (%1.type_code = 'TO' AND (SELECT max(trans_date) FROM receipts WHERE type_code = 'DEBT' "
                 "AND debt_link = %1.unique_id) >= %2)))")
                 .arg(alias, m.firstDay, Balance(alias, m));
}

}
