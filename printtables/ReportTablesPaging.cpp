#include "ReportTablesPaging.h"

#include "ReportTablesState.h"
#include "ReportTablesCommon.h"

#include <unordered_map>

namespace ReportTables {

namespace {

struct PagedTable {
    long code;
    const char* amounts;     // the table of UpdateAmountsByType, nullptr for none
    bool byForm;             // its rows are filtered by form number
    const char* pages;       // the table of UpdatePageByType
};

const PagedTable kTables[] = {
    {kReceiptRows, "2002_Report_Receipt", true, "2002_Report_Receipt"},
    {kExpenditureRows, "2002_Report_Expenditure", true, "2002_Report_Expenditure"},
    {kDebtRows, "2002_Report_Debt", true, "2002_Report_Debt"},
    {kTransferRows, "2002_Report_Transfer", false, "2002_Report_Transfer"},
    {kGnSRows, "2002_Report_GnS", false, "2002_Report_GnS"},
    {kIndExpRows, "2002_Ind_Exp_Report", false, "2002_Ind_Exp_Report"},
    {kExemptSaleRows, "2002_Report_Exempt_Sale", false, "2002_Report_Exempt_Sale"},
    {kExpenditureItemRows, nullptr, false, "2002_Report_Expenditure_Item"},
};

const PagedTable* tableOf(long code)
{
    for (const PagedTable& t : kTables)
        if (t.code == code)
            return &t;
    return nullptr;
}

}

bool UpdateAmountsByType(const ReportTablesState& s, long sectionType, const QString& formNumber, long page,
                         tw::Currency amount, bool isTotal)
{
    return Run(s, QStringLiteral("UpdateAmountsByType"), [&] {
        const PagedTable* t = tableOf(sectionType);
        if (!t || !t->amounts)
            return false;
        tw::db::DbConnection& c = s.db();
        const QString table = QStringLiteral("\"%1\"").arg(QLatin1String(t->amounts));
        const QString form = t->byForm ? QStringLiteral(" AND form_number = ?") : QString();
        std::vector<tw::Value> params;
        QString sql;
        if (isTotal) {
            sql = QStringLiteral("UPDATE %1 SET page_max = ?, amount_max = ? WHERE report_id = ?%2").arg(table, form);
            params = {tw::Value(page), tw::Value(amount), tw::Value(s.h.reportID)};
        } else {
            sql = QStringLiteral("UPDATE %1 SET amount_page = ? WHERE report_id = ?%2 AND page_current = ?").arg(table, form);
            params = {tw::Value(amount), tw::Value(s.h.reportID)};
        }
        if (t->byForm)
            params.emplace_back(formNumber);
        if (!isTotal)
            params.emplace_back(page);
        return Execute(c, sql, params).isEmpty();
    });
}

bool PageAmounts::write()
{
    return Run(s_, QStringLiteral("UpdateAmountsByType"), [&] {
        const PagedTable* t = tableOf(sectionType_);
        if (!t || !t->amounts)
            return false;
        if (rows_.empty() && within_.empty())
            return true;
        tw::db::DbConnection& c = s_.db();
        // A row met again in the pass (an expenditure with several items) is where it was placed
        // last; a row keeps its amount when its page has none (a null amount in the list) or its
        // form is not the one it was placed under.
        std::vector<Placed> rows;
        rows.reserve(rows_.size());
        std::unordered_map<long, size_t> at;
        for (const Placed& r : rows_) {
            const auto [found, isNew] = at.try_emplace(r.row, rows.size());
            if (isNew)
                rows.push_back(r);
            else
                rows[found->second] = r;
        }
        // A row takes its line's total in the same write as its place or its mark (v.column6 and
        // 7, null for none), where it still has the form number it was read under.
        const QString totals = QStringLiteral(
            "page_max = CASE WHEN v.column%1 IS NOT NULL AND t.form_number = v.column%3 THEN v.column%1 ELSE t.page_max END, "
            "amount_max = CASE WHEN v.column%1 IS NOT NULL AND t.form_number = v.column%3 THEN v.column%2 "
            "ELSE t.amount_max END");
        const auto totalOf = [&](const QString& form, std::vector<tw::Value>& values) {
            const auto total = t->byForm ? totals_.find(form) : totals_.end();
            const bool totalled = total != totals_.end();
            values.push_back(totalled ? tw::Value(total->second.first) : tw::Value());
            values.push_back(totalled ? tw::Value(total->second.second) : tw::Value());
        };
        RowUpdates updates(c, QLatin1String(t->amounts),
                           QStringLiteral("page_current = v.column3, order_number = v.column4, amount_page = "
                                          "CASE WHEN t.form_number = v.column5 THEN coalesce(v.column2, t.amount_page) "
                                          "ELSE t.amount_page END, ")
                               + totals.arg(6).arg(7).arg(5),
                           6);
        std::vector<tw::Value> values;
        for (const Placed& r : rows) {
            const auto amount = pages_.find(r.page);
            values = {amount == pages_.end() ? tw::Value() : tw::Value(amount->second), tw::Value(r.page.second),
                      tw::Value(r.order), tw::Value(r.page.first)};
            totalOf(r.page.first, values);
            updates.add(r.row, values);
        }
        if (!updates.write())
            return false;
        RowUpdates marked(c, QLatin1String(t->amounts), QStringLiteral("delete_flag = 1, ") + totals.arg(3).arg(4).arg(2), 3);
        for (const auto& [row, form] : within_) {
            values = {tw::Value(form)};
            totalOf(form, values);
            marked.add(row, values);
        }
        return marked.write();
    });
}

// The row is found by its own key.
bool UpdatePageByType(const ReportTablesState& s, long sectionType, long rowID, long page, long orderNumber,
                      bool markDeleted)
{
    return Run(s, QStringLiteral("UpdatePageByType"), [&] {
        const PagedTable* t = tableOf(sectionType);
        if (!t)
            return false;
        const char* name = sectionType == kDebtRows && markDeleted ? "2002_Report_Debt_Item" : t->pages;
        tw::db::DbConnection& c = s.db();
        const QString table = QStringLiteral("\"%1\"").arg(QLatin1String(name));
        if (markDeleted)
            return Execute(c, QStringLiteral("UPDATE %1 SET delete_flag = 1 WHERE unique_id = ?").arg(table),
                           {tw::Value(rowID)})
                .isEmpty();
        return Execute(c, QStringLiteral("UPDATE %1 SET page_current = ?, order_number = ? WHERE unique_id = ?").arg(table),
                       {tw::Value(page), tw::Value(orderNumber), tw::Value(rowID)})
            .isEmpty();
    });
}

}
