// Transfers between the committee's accounts, administrative support, exempt sales, and the
// cover's counts of every schedule, written last.
#include "AppError.h"
#include "Clock.h"
#include "ExemptSalesToDate.h"
#include "ReportTablesCommon.h"
#include "ReportTablesSections.h"
#include "ReportTablesState.h"
#include "modDBCalulate.h"
#include "modGlobal.h"

#include <QDateTime>
#include <QStringList>
#include <array>
#include <functional>

using tw::Currency;
using tw::Value;
using tw::db::RecordsetPtr;

namespace ReportTables {

namespace {

// The page values of a schedule's rows, numbered `perPage` to a page in print order. `rs` holds
// the rows in the order they are written, each with its book row's key (`keyColumn`), its amount
// (`amountColumn`) and its place in print order from 1 ("print_order"). Each row gets its page,
// its position and its page's total, one JSON row of key, page, position and page total in the
// order read; every row, besides, the number of the last page that holds a row (pageMax) and the
// total of all rows. A null amount adds nothing.
JsonRows PagedRows(tw::db::Recordset& rs, const char* keyColumn, const char* amountColumn, int perPage,
                   const QString& caption, long& pageMax, Currency& total)
{
    struct Row {
        Value key;
        Value amount;
        long printed;
    };
    std::vector<Row> rows;
    rows.reserve(size_t(rs.rowCount()));
    const int key = ColumnIndex(rs, keyColumn), amount = ColumnIndex(rs, amountColumn),
              printed = ColumnIndex(rs, "print_order");
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({rs.field(key).value(), rs.field(amount).value(), long(rs.field(printed).toLong())});

    const long n = long(rows.size());
    std::vector<Currency> pageTotals(size_t((n + perPage - 1) / perPage));
    total = Currency();
    for (const Row& r : rows) {
        if (!r.amount.isNull()) {
            pageTotals[size_t((r.printed - 1) / perPage)] += r.amount.toCurrency();
            total += r.amount.toCurrency();
        }
    }
    pageMax = long(pageTotals.size());
    JsonRows out;
    long done = 0;
    for (const Row& r : rows) {
        ReportProgress(caption, ++done, n);
        const long page = (r.printed - 1) / perPage + 1;
        out.add(r.key);
        out.add(Value(page));
        out.add(Value(r.printed));
        out.add(Value(pageTotals[size_t(page - 1)]));
        out.endRow();
    }
    return out;
}

// The columns a paged row takes from PagedRows' values (J) and the two bound after them.
const char* const kPageColumns = "page_current, order_number, amount_page, page_max, amount_max";
const char* const kPageValues = "J.value ->> 1, J.value ->> 2, J.value ->> 3";

// A row procedure that copies the period's rows of the books into a print table, under the
// contract with its name: true, writing nothing, for the 1998 layout (it has no such table);
// false unless both days are dates and both IDs name rows; then `copy` on the build's connection.
bool CopyOverPeriod(const char* procedure, const ReportTablesState& s, long reportID, long committeeID,
                    const QString& startDate, const QString& endDate,
                    const std::function<bool(tw::db::DbConnection&)>& copy)
{
    return Run(s, QLatin1String(procedure), [&] {
        if (s.Is1998Layout())
            return true;
        if (Day(startDate).isNull() || Day(endDate).isNull() || reportID < 1 || committeeID < 1)
            return false;
        tw::db::DbConnection& c = s.db();
        return copy(c);
    });
}

// ---- transfers ----

constexpr int kTransfersPerPage = 23;
constexpr int kExemptSalesPerPage = 3;

// The period's transfers, in the order of their days (and keys), each with its page: they print
// by day, then amount, 23 a page.
bool InsertTransfers(const ReportTablesState& s, long reportID, long committeeID, const QString& startDate,
                     const QString& endDate)
{
    return CopyOverPeriod("InsertTransfers", s, reportID, committeeID, startDate, endDate, [&](tw::db::DbConnection& c) {
        RecordsetPtr rs;
        if (!Read(c,
                  QStringLiteral("SELECT r.unique_id AS transfer_id, r.Amount AS amount, "
                                 "row_number() OVER (ORDER BY r.trans_date, r.Amount, r.unique_id) AS print_order "
                                 "FROM transfers r WHERE r.Committee_id = ?1 AND r.trans_date >= ?2 AND r.trans_date < ?3 "
                                 "ORDER BY r.trans_date, r.unique_id"),
                  {Value(committeeID), Day(startDate), DayAfter(endDate)}, rs))
            return false;
        if (rs->eof())
            return true;
        long pageMax = 0;
        Currency total;
        const JsonRows rows = PagedRows(*rs, "transfer_id", "amount", kTransfersPerPage,
                                        QStringLiteral("Print tables: transfers"), pageMax, total);
        return Execute(c,
                       QStringLiteral(
                           "INSERT INTO \"2002_Report_Transfer\" (Original_id, report_id, account_from_code, account_to_code, "
                           "payment_form_desc, payment_form_code, payment_number, amount, trans_date, purpose, comment, "
                           "date_entered, date_logged, %1) "
                           "SELECT r.unique_id, ?2, r.Account_from_code, r.account_to_code, pf.\"desc\", r.payment_form, "
                           "r.payment_number, r.Amount, r.trans_date, r.Purpose, r.Comment, r.Date_entered, "
                           "r.date_last_modified, %2, ?3, ?4 "
                           "FROM json_each(?1) J CROSS JOIN transfers r ON r.unique_id = J.value ->> 0 "
                           "LEFT JOIN lk_payment_form pf ON r.payment_form = pf.code ORDER BY J.key")
                           .arg(QLatin1String(kPageColumns), QLatin1String(kPageValues)),
                       {rows.value(), Value(reportID), Value(pageMax), Value(total)})
            .isEmpty();
    });
}

// ---- administrative support ----

// The support types with a column of their own; any other code, "OTH" included, counts only in
// the grand total.
struct SupportColumn {
    const char* type;
    const char* column;
};
constexpr std::array<SupportColumn, 9> kSupportColumns{{
    {"REC", "records_amount"},
    {"BLL", "billing_amount"},
    {"CSR", "computer_amount"},
    {"MAL", "mailing_amount"},
    {"SUP", "supplies_amount"},
    {"FRA", "fundraising_amount"},
    {"MEM", "membership_amount"},
    {"SPC", "space_amount"},
    {"PEL", "labor_amount"},
}};

// ---- exempt sales ----

bool InsertExemptSales(const ReportTablesState& s, long reportID, long committeeID, const QString& startDate,
                       const QString& endDate)
{
    return CopyOverPeriod("InsertExemptSales", s, reportID, committeeID, startDate, endDate, [&](tw::db::DbConnection& c) {
        Currency toDate;
        QString why;
        if (const auto window = ExemptSalesToDate::CycleWindow(startDate, endDate, &why))
            why = ExemptSalesToDate::Raised(committeeID, *window, toDate);
        if (!why.isEmpty())
            tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"),
                           QStringLiteral("The exempt sales' sum to date could not be worked out. ") + why);
        // They print in the order they are written, three a page.
        RecordsetPtr rs;
        if (!Read(c,
                  QStringLiteral("SELECT rc.rowid AS sale_row, rc.Total_raised AS amount, "
                                 "row_number() OVER (ORDER BY es.submit_date, es.unique_id, rc.rowid) AS print_order "
                                 "FROM comm_report_exempt_sale rc LEFT OUTER JOIN exempt_sales es ON rc.exempt_sale_id = es.unique_id "
                                 "WHERE rc.Committee_id = ?1 AND rc.Report_id = ?2 "
                                 "ORDER BY es.submit_date, es.unique_id, rc.rowid"),
                  {Value(s.h.committeeID), Value(reportID)}, rs))
            return false;
        if (rs->eof())
            return true;
        long pageMax = 0;
        Currency total;
        const JsonRows rows = PagedRows(*rs, "sale_row", "amount", kExemptSalesPerPage,
                                        QStringLiteral("Print tables: exempt sales"), pageMax, total);
        return Execute(c,
                       QStringLiteral(
                           "INSERT INTO \"2002_Report_Exempt_Sale\" (Original_id, report_id, plan_desc, submit_date, "
                           "account_code, items_sold, total_amount_raised, sum_to_date, conducted_accordingly, "
                           "conducted_accordingly_comments, exceeding_purchases, exceeding_purchases_comments, comment, "
                           "date_entered, date_logged, %1) "
                           "SELECT es.unique_id, ?2, es.Plan_desc, es.submit_date, es.Account_Code, rc.Total_items, "
                           "rc.Total_raised, ?3, ifnull(rc.Conducted_accordingly, 0), rc.Conducted_accordingly_comments, "
                           "ifnull(rc.Exceeding_purchases, 0), rc.Exceeding_purchases_comments, es.Comment, "
                           "es.Date_entered, es.date_last_modified, %2, ?4, ?5 "
                           "FROM json_each(?1) J CROSS JOIN comm_report_exempt_sale rc ON rc.rowid = J.value ->> 0 "
                           "LEFT OUTER JOIN exempt_sales es ON rc.exempt_sale_id = es.unique_id ORDER BY J.key")
                           .arg(QLatin1String(kPageColumns), QLatin1String(kPageValues)),
                       {rows.value(), Value(reportID), Value(toDate), Value(pageMax), Value(total)})
            .isEmpty();
    });
}

// ---- the cover's counts ----

// The count columns of 2002_Report_Cover, one per form: a form number read from the print rows
// names its column only when it is one of these.
constexpr std::array<const char*, 34> kCoverForms{
    "1010", "1100", "1205", "1210", "1215", "1220", "1230",  "1240",  "1250",  "1260", "1265", "1270",
    "1310", "1315", "1320", "1330", "1410", "1420", "1430",  "1440",  "1510",  "1610", "1620", "1710",
    "1720", "2210A", "2210B", "2210C", "2310", "2320", "2330", "2340", "2510", "4200",
};

bool IsCoverForm(const QString& form)
{
    for (const char* f : kCoverForms)
        if (form == QLatin1String(f))
            return true;
    return false;
}

bool CountSections2002(const ReportTablesState& s)
{
    tw::db::DbConnection& c = *s.mConnection;
    // The third column keeps a form's fixed count after its count by form number (1510).
    RecordsetPtr rs;
    if (!Read(c,
              QStringLiteral(
                  "SELECT form_number, count(*) AS form_count, 1 AS part FROM \"2002_Report_Receipt\" "
                  "WHERE report_id = ?1 AND form_number NOT IN ('1260', '1600') AND delete_flag = 0 GROUP BY form_number "
                  "UNION ALL SELECT form_number, count(*), 2 FROM \"2002_Report_Expenditure\" "
                  "WHERE report_id = ?1 AND form_number NOT IN ('1600') AND delete_flag = 0 GROUP BY form_number "
                  "UNION ALL SELECT form_number, count(*), 3 FROM \"2002_Report_Debt\" "
                  "WHERE report_id = ?1 AND delete_flag = 0 GROUP BY form_number "
                  "UNION ALL SELECT '1010', count(*), 4 FROM \"2002_Report_Cover_Extra\" WHERE report_id = ?1 "
                  "UNION ALL SELECT '1100', count(*), 5 FROM \"2002_Report_Summary\" WHERE report_id = ?1 "
                  "UNION ALL SELECT '1710', count(*), 6 FROM \"2002_Report_Support\" WHERE report_id = ?1 "
                  "UNION ALL SELECT '1720', count(*), 7 FROM \"2002_Report_Transfer\" WHERE report_id = ?1 "
                  "UNION ALL SELECT '1260', count(*), 8 FROM \"2002_Report_GnS\" WHERE report_id = ?1 "
                  "UNION ALL SELECT '1510', count(*), 9 FROM \"2002_Report_Expenditure\" "
                  "WHERE report_id = ?1 AND payment_form_code = 'KND' AND form_number <> '' "
                  "UNION ALL SELECT '1265', count(*), 10 FROM \"2002_Report_Exempt_Sale\" WHERE report_id = ?1 "
                  // Pages of four names: none gives 0.
                  "UNION ALL SELECT '2320', (count(*) + 3) / 4, 11 FROM \"2002_Report_Name\" WHERE report_id = ?1 "
                  "ORDER BY 1, 3"),
              {Value(s.h.reportID)}, rs))
        return false;
    long forms1250 = 0, forms1310 = 0, forms4200 = 0;
    for (; !rs->eof(); rs->moveNext()) {
        const QString form = rs->text(QStringLiteral("form_number")).trimmed();
        const Value n = rs->value(QStringLiteral("form_count"));
        if (form.isEmpty() || n.isNull())
            continue;
        const QStringView head = QStringView(form).left(4);
        if (head == u"1310")
            forms1310 += long(n.toLong());
        else if (head == u"1250")
            forms1250 += long(n.toLong());
        else if (head == u"4200")
            forms4200 += long(n.toLong());
        else if (IsCoverForm(form))
            // The forms print a schedule by its count: a count that cannot be written fails the
            // build (a form number the cover has no column for is not written at all).
            Execute(c, QStringLiteral("UPDATE \"2002_Report_Cover\" SET Form_%1 = ? WHERE report_id = ?").arg(form),
                    {Value(long(n.toLong())), Value(s.h.reportID)});
    }
    for (const auto& [column, total] : {std::pair{"Form_1250", forms1250}, std::pair{"Form_1310", forms1310},
                                        std::pair{"Form_4200", forms4200}})
        if (total != 0
            && !Execute(c,
                        QStringLiteral("UPDATE \"2002_Report_Cover\" SET %1 = ? WHERE report_id = ?").arg(QLatin1String(column)),
                        {Value(total), Value(s.h.reportID)})
                    .isEmpty())
            return false;
    return true;
}

bool CountSections1998(const ReportTablesState& s)
{
    struct Part {
        const char* table;
        const char* filter;
        const char* column;
    };
    static const Part parts[] = {
        {"1998_Report_Contributions", " AND type_code NOT IN ('LOAN')", "Contribution_count"},
        {"1998_Report_Expenditures", " AND type_code NOT IN ('LNRP')", "Expenditure_count"},
        {"1998_Report_Debts", "", "Debt_count"},
        {"1998_Report_Summary", "", "Summary_count"},
        {"1998_Report_Contributions", " AND type_code IN ('LOAN')", "Loan_proceed_count"},
        {"1998_Report_Expenditures", " AND type_code IN ('LNRP')", "Loan_repayment_count"},
        {"1998_Report_Account", "", "Account_count"},
        {"1998_Report_Loan_Endorsers", "", "Loan_endorser_count"},
    };
    QStringList selects;
    for (size_t i = 0; i < std::size(parts); ++i)
        selects << QStringLiteral("SELECT %1 AS item_index, count(*) AS form_count FROM \"%2\" WHERE report_id = ?1%3")
                       .arg(i + 1)
                       .arg(QLatin1String(parts[i].table), QLatin1String(parts[i].filter));
    tw::db::DbConnection& c = *s.mConnection;
    RecordsetPtr rs;
    if (!Read(c, selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1"), {Value(s.h.reportID)}, rs))
        return false;
    for (; !rs->eof(); rs->moveNext()) {
        const long index = long(rs->value(QStringLiteral("item_index")).toLong());
        const Value n = rs->value(QStringLiteral("form_count"));
        if (index < 1 || index > long(std::size(parts)) || n.isNull())
            continue;
        // As on the later layouts, a count that cannot be written fails the build.
        Execute(c, QStringLiteral("UPDATE \"1998_Report_Cover\" SET %1 = ? WHERE report_id = ?")
                       .arg(QLatin1String(parts[index - 1].column)),
                {Value(long(n.toLong())), Value(s.h.reportID)});
    }
    return true;
}

}

bool CRT_Transfers(ReportTablesState& s)
{
    if (IsSpecialReport(s) || IsEntityCommittee() || s.Is1998Layout())
        return true;
    return InsertTransfers(s, s.h.reportID, s.h.committeeID, s.h.startDate, s.h.endDate);
}

bool CRT_Support(ReportTablesState& s)
{
    if (IsSpecialReport(s) || IsEntityCommittee() || s.Is1998Layout() || s.h.parentEntityName.isEmpty())
        return true;
    tw::db::DbConnection& c = *s.mConnection;
    RecordsetPtr rs;
    if (!Read(c,
              QStringLiteral("SELECT support_type_code, Description AS description, sum(Amount) AS SupportTypeTotal "
                             "FROM receipts WHERE Committee_id = ? AND type_code = 'ADSP' "
                             "AND trans_date >= ? AND trans_date < ? "
                             "GROUP BY support_type_code, Description ORDER BY support_type_code, Description"),
              {Value(s.h.committeeID), Day(s.h.startDate), DayAfter(s.h.endDate)}, rs))
        return false;
    if (rs->eof())
        return true;

    Currency grand;
    std::array<Currency, kSupportColumns.size()> byType{};
    for (; !rs->eof(); rs->moveNext()) {
        const Value amount = rs->value(QStringLiteral("SupportTypeTotal"));
        if (amount.isNull())
            continue;
        const Currency sum = modDBCalulate::MoneyOf(amount);
        grand += sum;
        const QString type = rs->text(QStringLiteral("support_type_code"));
        for (size_t i = 0; i < kSupportColumns.size(); ++i)
            if (type == QLatin1String(kSupportColumns[i].type))
                byType[i] += sum;
    }

    QStringList columns{"original_id",        "report_id", "original_name_id", "is_amendment", "committee_name",
                        "tav_id",             "parent_entity_name", "type_code", "type_Desc", "amount", "description"};
    for (const SupportColumn& t : kSupportColumns)
        columns << QLatin1String(t.column);
    columns << "date_entered" << "date_logged" << "order_number" << "page_current" << "page_max" << "amount_page"
            << "amount_max";
    const QString insert = QStringLiteral("INSERT INTO \"2002_Report_Support\" (%1) VALUES (%2)")
                               .arg(columns.join(u", "), QStringList(columns.size(), QStringLiteral("?")).join(u", "));
    const QDateTime now = tw::clock().now();
    auto write = [&](const Value& typeCode, Currency amount, const Value& description, long order) {
        std::vector<Value> v{Value(s.h.committeeID),    Value(s.h.reportID),    Value(s.h.committeeID),
                             Value(s.h.isAmendment()),    Value(s.h.committeeName), Value(s.h.agencyID),
                             Value(s.h.parentEntityName), typeCode,           Value(QString("")),
                             Value(amount),            description};
        for (const Currency& t : byType)
            v.emplace_back(t);
        v.insert(v.end(), {Value(now), Value(now), Value(order), Value(1L), Value(1L), Value(grand), Value(grand)});
        return Execute(c, insert, v).isEmpty();
    };

    // One row per description of the other support, in description order, then the category row.
    long order = 0;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (rs->text(QStringLiteral("support_type_code")) != u"OTH")
            continue;
        const Value amount = rs->value(QStringLiteral("SupportTypeTotal"));
        if (!write(Value(QStringLiteral("OTH")), modDBCalulate::MoneyOf(amount),
                   rs->value(QStringLiteral("description")), ++order))
            return false;
    }
    return write(Value(), Currency(), Value(), 0);
}

bool CRT_Exempt_Sales(ReportTablesState& s)
{
    if (IsSpecialReport(s) || IsEntityCommittee() || s.Is1998Layout() || s.h.formVersion == FormVersionCode::Forms2003)
        return true;
    return InsertExemptSales(s, s.h.reportID, s.h.committeeID, s.h.startDate, s.h.endDate);
}

// The forms decide from these counts which schedules to print: a count that cannot be taken or
// written fails the build.
bool UpdateSectionAmounts(ReportTablesState& s)
{
    return s.Is1998Layout() ? CountSections1998(s) : CountSections2002(s);
}

}
