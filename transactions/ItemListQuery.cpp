/*
 * Builds the SELECT text and the bound values for the item list of one parent record, without
 * running anything itself. Build picks a row of a constant table by kind, wraps it in the shared
 * name columns and join where HasNames says so, and appends one current-row test. Sql() and
 * Params() give the result and belong together, so they are read after Build has returned true.
 * The two results queries stand apart: they are fixed texts whose caller binds the plan and the
 * report.
 */
#include "ItemListQuery.h"

#include "DateText.h"
#include "ItemType.h"

using tw::Value;

namespace {

// The parts of a name a row shows (the nickname and the mailing address are not shown, so not read).
const char* const kNameColumns =
    "TR.unique_id AS uListItem_id, NI.unique_id AS uname_id, NI.is_org, NI.org_name, NI.last_name, NI.suffix_code, "
    "NI.suffix_desc, NI.first_name, NI.middle_name, ";

// Starts with the alias TR, so it must follow a bare table name. The outer join keeps a row whose
// name is missing; its uname_id is then NULL.
const char* const kNameJoin = " TR LEFT OUTER JOIN name_info NI ON TR.name_id = NI.unique_id";

// What each kind selects and from where; the key column follows in the current-row test.
struct KindQuery {
    long kind;
    // Kinds with names give only the columns after kNameColumns; the others must begin with
    // uListItem_id and uname_id themselves.
    const char* select;
    // A bare table name for kinds with names, since kNameJoin adds the alias; otherwise the whole
    // source, which must call the item's table TR for the WHERE clause to work.
    const char* from;
    const char* key;
};

const KindQuery kQueries[] = {
    {ItemType::DebtPaymentBy, "TR.amount, TR.trans_date", "expenditures", "TR.debt_link"},
    {ItemType::DebtItem, "TR.amount, TR.trans_date, TR.description", "debts_incurred_items", "TR.debt_id"},
    {ItemType::DebtPaymentTo, "TR.amount, TR.trans_date", "receipts", "TR.debt_link"},
    {ItemType::Endorser, "TR.is_amount, TR.amount, TR.share", "receipts_endorsers", "TR.receipt_id"},
    {ItemType::GnSBuyer, "TR.amount, TR.trans_date", "receipts", "TR.gns_link"},
    {ItemType::GnSItem, "TR.unique_id AS uListItem_id, 0 AS uname_id, TR.description, TR.amount", "gns_items TR",
     "TR.gns_id"},
    {ItemType::GnSPurchase,
     "TR.unique_id AS uListItem_id, NI.unique_id AS uname_id, TR.count, TR.amount AS amount_total, NI.description, "
     "NI.amount AS amount_each",
     "receipts_gns_items TR LEFT OUTER JOIN gns_items NI ON TR.gns_item_id = NI.unique_id", "TR.receipt_id"},
    {ItemType::Candidate,
     "TR.unique_id AS uListItem_id, TR.name_id AS uname_id, NI.first_name, NI.last_name, OS.\"desc\", TR.amount",
     "expenditure_items TR LEFT OUTER JOIN name_info NI ON TR.name_id = NI.unique_id "
     "LEFT OUTER JOIN lk_office_sought OS ON TR.office_sought_code = OS.code",
     "TR.expenditure_id"},
    {ItemType::ExemptSaleItem,
     "TR.unique_id AS uListItem_id, 0 AS uname_id, TR.item_desc, TR.quantity, TR.fair_market_value, TR.party_price, "
     "TR.anticipated_income",
     "exempt_sales_items TR", "TR.exempt_sale_id"},
};

// Both results queries share this list, so their columns come in the same order; each must alias
// the table as CE.
const char* const kResultColumns =
    "CE.total_raised, CE.conducted_accordingly, CE.conducted_accordingly_comments, CE.exceeding_purchases, "
    "CE.exceeding_purchases_comments";

}

// A range test, so it relies on the named kinds having adjacent values in ItemType.
bool ItemListQuery::HasNames(long kind) { return kind >= ItemType::DebtPaymentBy && kind <= ItemType::GnSBuyer; }

bool ItemListQuery::Build(const Filter& f)
{
    // Cleared before any check, so a failed Build leaves both empty rather than holding the
    // previous query.
    sql_.clear();
    params_.clear();
    if (f.committeeID < 1 || f.linkID < 1)
        return false;
    // Handled before the table lookup and the date check: this kind has no entry in kQueries and
    // ignores asOf.
    if (f.kind == ItemType::ExemptSaleResult) {
        // A plan's items as this report holds them, whatever their committee or dates.
        sql_ = QStringLiteral("SELECT TR.unique_id AS uListItem_id, 0 AS uname_id, TR.item_desc, TR.quantity_sold "
                              "FROM report_exempt_sale_item TR WHERE TR.original_exempt_sale_id = ? AND TR.report_id = ?");
        params_ = {Value(f.linkID), Value(f.otherID)};
        return true;
    }
    const KindQuery* q = nullptr;
    for (const KindQuery& k : kQueries)
        if (k.kind == f.kind)
            q = &k;
    if (!q)
        return false;
    const auto day = tw::datetext::parse(f.asOf);
    if (!day)
        return false;
    QString sql = QStringLiteral("SELECT ");
    if (HasNames(f.kind))
        sql += QLatin1String(kNameColumns) + QLatin1String(q->select) + QStringLiteral(" FROM ") + QLatin1String(q->from)
               + QLatin1String(kNameJoin);
    else
        sql += QLatin1String(q->select) + QStringLiteral(" FROM ") + QLatin1String(q->from);
    // Current on the day: effective before the next day, not expired by the day, never deleted.
    sql += QStringLiteral(" WHERE TR.committee_id = ? AND ") + QLatin1String(q->key)
           + QStringLiteral(" = ? AND TR.date_effective < ? AND (TR.date_expire IS NULL OR TR.date_expire > ?) "
                            "AND TR.date_deleted IS NULL");
    sql_ = sql;
    const QDate d = day->date();
    // Same order as the four placeholders. For 01/31/2023 the last two are 02/01/2023 and
    // 01/31/2023, so a row that takes effect during the 31st is still listed.
    params_ = {Value(f.committeeID), Value(f.linkID), Value(tw::datetext::make(d.addDays(1))), Value(tw::datetext::make(d))};
    return true;
}

QString ItemListQuery::ReportResultsSql()
{
    return QStringLiteral("SELECT ") + QLatin1String(kResultColumns)
           + QStringLiteral(" FROM comm_report_exempt_sale CE WHERE CE.exempt_sale_id = ?1 AND CE.report_id = ?2 LIMIT 1");
}

// IS NOT, unlike <>, also keeps rows whose report_id is NULL. Rows without a matching report have
// NULL dates, which SQLite sorts last in descending order, so they are chosen only when nothing
// better exists.
QString ItemListQuery::LatestOtherResultsSql()
{
    // The latest by the report's period, then by the newest report (an amendment after its original).
    return QStringLiteral("SELECT ") + QLatin1String(kResultColumns)
           + QStringLiteral(" FROM comm_report_exempt_sale CE LEFT OUTER JOIN comm_report_new R ON R.unique_id = CE.report_id "
                            "WHERE CE.exempt_sale_id = ?1 AND CE.report_id IS NOT ?2 "
                            "ORDER BY R.end_date DESC, R.start_date DESC, CE.report_id DESC LIMIT 1");
}
