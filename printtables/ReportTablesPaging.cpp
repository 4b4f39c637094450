/*
 * Stores paging results in print rows that are already written: a row's page and place, or its
 * delete flag, and the amounts of a page or of the whole schedule. Both procedures look the
 * section code up in one list that names the table to update, then run a single UPDATE under Run.
 * A page's amount finds its rows by page_current, so those rows need their pages first.
 */
#include "ReportTablesPaging.h"

#include "ReportTablesState.h"
#include "ReportTablesCommon.h"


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
        // Candidate item rows carry no amounts, so their code ends here with false and no box, as
        // an unknown code does.
        if (!t || !t->amounts)
            return false;
        tw::db::DbConnection& c = s.db();
        // Quoted because an SQL name cannot otherwise begin with a digit.
        const QString table = QStringLiteral("\"%1\"").arg(QLatin1String(t->amounts));
        const QString form = t->byForm ? QStringLiteral(" AND form_number = ?") : QString();
        std::vector<tw::Value> params;
        QString sql;
        // With isTotal, `page` is the value stored as page_max on all the rows; without it, `page`
        // picks the rows.
        if (isTotal) {
            sql = QStringLiteral("UPDATE %1 SET page_max = ?, amount_max = ? WHERE report_id = ?%2").arg(table, form);
            params = {tw::Value(page), tw::Value(amount), tw::Value(s.h.reportID)};
        } else {
            sql = QStringLiteral("UPDATE %1 SET amount_page = ? WHERE report_id = ?%2 AND page_current = ?").arg(table, form);
            params = {tw::Value(amount), tw::Value(s.h.reportID)};
        }
        // The ?-marks bind by position: a receipt page takes amount, report, form number, page, so
        // the form must be added before the page.
        if (t->byForm)
            params.emplace_back(formNumber);
        if (!isTotal)
            params.emplace_back(page);
        // True even when no row matched; a failed statement raises instead.
        return Execute(c, sql, params).isEmpty();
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
        // For a debt marked deleted, rowID is a unique_id of the item table, not of
        // 2002_Report_Debt.
        const char* name = sectionType == kDebtRows && markDeleted ? "2002_Report_Debt_Item" : t->pages;
        tw::db::DbConnection& c = s.db();
        const QString table = QStringLiteral("\"%1\"").arg(QLatin1String(name));
        // The page and order number passed in are ignored here, and the row keeps those it has.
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
