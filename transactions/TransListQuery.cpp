/*
 * Builds the SELECT text and the values bound to it for one kind of transaction. Build looks the
 * kind up, puts the columns and joins together, adds the conditions and ends with the sort order.
 * The placeholders are positional, so each bind call has to follow the order in which its question
 * mark stands in the text.
 */
#include "TransListQuery.h"

#include "DateText.h"
#include "TransType.h"

namespace {

// The name as the list sorts it: organisations by name, persons by first, middle and last name and
// suffix code joined by blanks (a missing part leaves no double blank at the ends).
const char* const kFullName =
    "CASE WHEN NI.is_org = 1 THEN NI.org_name ELSE ltrim(rtrim(rtrim(rtrim(coalesce(NI.first_name, '') || ' ' || "
    "coalesce(NI.middle_name, '')) || ' ' || coalesce(NI.last_name, '')) || ' ' || coalesce(NI.suffix_code, ''))) "
    "END AS full_name, ";

// The parts of the name a row shows (the nickname and the mailing address are not shown, so not read).
const char* const kNameColumns =
    "NI.is_org, NI.org_name, NI.last_name, NI.suffix_code, NI.suffix_desc, NI.first_name, NI.middle_name, ";

// Per debt: what was incurred, and what receipts and expenditures of type DEBT paid, up to the day.
QString paidPart(const char* table, const char* alias)
{
    // Adds two placeholders, committee and day, each time it is used. Grouping by debt_link gives
    // at most one row per debt, so the join cannot multiply the debts.
    return QStringLiteral("LEFT JOIN (SELECT debt_link, sum(coalesce(amount, 0)) AS amount FROM %1 "
                          "WHERE committee_id = ? AND type_code = 'DEBT' AND trans_date <= ? GROUP BY debt_link) %2 "
                          "ON TR.unique_id = %2.debt_link ")
        .arg(QLatin1String(table), QLatin1String(alias));
}

}

bool TransListQuery::HasNames(long kind)
{
    return kind == TransType::Receipts || kind == TransType::Expenditures || kind == TransType::Debts
           || kind == TransType::GnS;
}

void TransListQuery::bind(const tw::Value& v) { params_.push_back(v); }

bool TransListQuery::Build(const Filter& f)
{
    // Emptied first, so a refused filter leaves no text or values of an earlier build behind.
    sql_.clear();
    params_.clear();
    const TransType::Kind* kind = TransType::Of(f.kind);
    const auto day = tw::datetext::parse(f.asOf.trimmed());
    if (!kind || !day)
        return false;
    const tw::Value thisDay(tw::datetext::make(day->date()));
    const tw::Value committee(f.committeeID);
    const QString table = kind->table;

    QString sql = QStringLiteral("SELECT TR.unique_id AS utrans_id, ");
    if (HasNames(f.kind)) {
        sql += QStringLiteral("NI.unique_id AS uname_id, ") + QLatin1String(kFullName) + QLatin1String(kNameColumns);
        switch (f.kind) {
        case TransType::Debts:
            // The balance is opening amount plus items incurred minus payments. Debts of type TO
            // are paid down by receipts (C), the others by expenditures (D). Opening 100, items 50
            // and payments 30 give 120; a debt without items or payments has no joined row, and
            // coalesce counts it as 0.
            sql += QStringLiteral("(coalesce(TR.begin_balance, 0) + coalesce(B.amount, 0) - CASE WHEN TR.type_code = 'TO' "
                                  "THEN coalesce(C.amount, 0) ELSE coalesce(D.amount, 0) END) AS amount, "
                                  "TR.start_date AS trans_date, TR.type_code, ");
            break;
        case TransType::GnS:
            // An event has neither a type nor a trans_date, so a fixed text and the start date
            // stand in under the same column names, which the ORDER BY below also relies on.
            sql += QStringLiteral("TR.amount, TR.start_date AS trans_date, 'N/A' AS type_code, ");
            break;
        default:
            sql += QStringLiteral("TR.amount, TR.trans_date, TR.type_code, ");
            break;
        }
        // An outer join, so a transaction whose name row is not found still appears in the list.
        sql += QStringLiteral("NI.name_type_code FROM ") + table
               + QStringLiteral(" TR LEFT OUTER JOIN name_info NI ON TR.name_id = NI.unique_id ");
        if (f.kind == TransType::Debts) {
            sql += QStringLiteral("LEFT JOIN (SELECT debt_id, sum(coalesce(amount, 0)) AS amount FROM debts_incurred_items "
                                  "WHERE committee_id = ? AND trans_date <= ? GROUP BY debt_id) B "
                                  "ON TR.unique_id = B.debt_id ")
                   + paidPart("receipts", "C") + paidPart("expenditures", "D");
            // Three subqueries (B, C, D) each take committee and day, in that order. They stand
            // before the WHERE clause in the text, so their six values are bound before its three.
            for (int i = 0; i < 3; ++i) {
                bind(committee);
                bind(thisDay);
            }
        }
    } else if (f.kind == TransType::Transfers) {
        sql += QStringLiteral("TR.amount, TR.trans_date, TR.account_from_code, TR.account_to_code FROM transfers TR ");
    } else {
        sql += QStringLiteral("TR.plan_desc, TR.start_date, TR.end_date, TR.submit_date, TR.status, TR.status_date "
                              "FROM exempt_sales TR ");
    }

    // A row is current when it took effect before the next midnight and had not expired by
    // midnight of the day. One effective at 3 pm on the as-of day counts; one that expired at that
    // day's midnight does not.
    sql += QStringLiteral("WHERE TR.committee_id = ? AND TR.date_effective < ? "
                          "AND (TR.date_expire IS NULL OR TR.date_expire > ?) AND TR.date_deleted IS NULL ");
    bind(committee);
    bind(tw::Value(tw::datetext::make(day->date().addDays(1))));
    bind(thisDay);
    if (f.creditCardOnly)
        sql += QStringLiteral("AND TR.payment_form = 'CCD' ");

    const QString dateColumn = QStringLiteral("TR.") + kind->dateColumn;
    // An empty or unreadable date leaves this side of the range open; only the as-of date can make
    // Build fail.
    if (const auto from = tw::datetext::parse(f.from.trimmed()); from && !f.from.trimmed().isEmpty()) {
        sql += QStringLiteral("AND ") + dateColumn + QStringLiteral(" >= ? ");
        bind(tw::Value(tw::datetext::make(from->date())));
    }
    if (const auto to = tw::datetext::parse(f.to.trimmed()); to && !f.to.trimmed().isEmpty()) {
        sql += QStringLiteral("AND ") + dateColumn + QStringLiteral(" <= ? ");
        bind(tw::Value(tw::datetext::make(to->date())));
    }
    // Only receipts, expenditures and debts have types; the plan list never offers one.
    if (!f.typeCode.isEmpty() && !kind->typeLookup.isEmpty()) {
        sql += QStringLiteral("AND TR.type_code = ? ");
        bind(tw::Value(f.typeCode));
    }

    if (HasNames(f.kind))
        sql += QStringLiteral("ORDER BY full_name COLLATE NOCASE, trans_date, amount");
    else if (f.kind == TransType::Transfers)
        sql += QStringLiteral("ORDER BY TR.account_from_code, TR.trans_date, TR.amount");
    else
        sql += QStringLiteral("ORDER BY TR.plan_desc");
    sql_ = sql;
    return true;
}
