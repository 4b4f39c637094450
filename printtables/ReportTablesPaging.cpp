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
    return Run(QStringLiteral("UpdateAmountsByType"), [&] {
        const PagedTable* t = tableOf(sectionType);
        if (!t || !t->amounts)
            return false;
        RowConnection c;
        if (!c.isOpen())
            return false;
        const QString table = QStringLiteral("\"%1\"").arg(QLatin1String(t->amounts));
        const QString form = t->byForm ? QStringLiteral(" AND form_number = ?") : QString();
        std::vector<tw::Value> params;
        QString sql;
        if (isTotal) {
            sql = QStringLiteral("UPDATE %1 SET page_max = ?, amount_max = ? WHERE report_id = ?%2").arg(table, form);
            params = {tw::Value(page), tw::Value(amount), tw::Value(s.mReportID)};
        } else {
            sql = QStringLiteral("UPDATE %1 SET amount_page = ? WHERE report_id = ?%2 AND page_current = ?").arg(table, form);
            params = {tw::Value(amount), tw::Value(s.mReportID)};
        }
        if (t->byForm)
            params.emplace_back(formNumber);
        if (!isTotal)
            params.emplace_back(page);
        return Execute(*c, sql, params).isEmpty();
    });
}

bool PageAmounts::write()
{
    return Run(QStringLiteral("UpdateAmountsByType"), [&] {
        const PagedTable* t = tableOf(sectionType_);
        if (!t || !t->amounts)
            return false;
        if (rows_.empty())
            return true;
        RowConnection c;
        if (!c.isOpen())
            return false;
        // Each row by its key, while it is still on that page (and form) of the report, as
        // UpdateAmountsByType finds it.
        const QString sql = QStringLiteral("UPDATE \"%1\" SET amount_page = ? WHERE unique_id = ? AND report_id = ? "
                                           "AND page_current = ?%2")
                                .arg(QLatin1String(t->amounts), t->byForm ? QStringLiteral(" AND form_number = ?") : QString());
        for (const auto& [row, page] : rows_) {
            const auto amount = pages_.find(page);
            if (amount == pages_.end())
                continue;
            std::vector<tw::Value> params{tw::Value(amount->second), tw::Value(row), tw::Value(s_.mReportID),
                                          tw::Value(page.second)};
            if (t->byForm)
                params.emplace_back(page.first);
            if (!Execute(*c, sql, params).isEmpty())
                return false;
        }
        return true;
    });
}

// The row is found by its own key, so the report's state is not read.
bool UpdatePageByType(const ReportTablesState&, long sectionType, long rowID, long page, long orderNumber,
                      bool markDeleted)
{
    return Run(QStringLiteral("UpdatePageByType"), [&] {
        const PagedTable* t = tableOf(sectionType);
        if (!t)
            return false;
        const char* name = sectionType == kDebtRows && markDeleted ? "2002_Report_Debt_Item" : t->pages;
        RowConnection c;
        if (!c.isOpen())
            return false;
        const QString table = QStringLiteral("\"%1\"").arg(QLatin1String(name));
        if (markDeleted)
            return Execute(*c, QStringLiteral("UPDATE %1 SET delete_flag = 1 WHERE unique_id = ?").arg(table),
                           {tw::Value(rowID)})
                .isEmpty();
        return Execute(*c, QStringLiteral("UPDATE %1 SET page_current = ?, order_number = ? WHERE unique_id = ?").arg(table),
                       {tw::Value(page), tw::Value(orderNumber), tw::Value(rowID)})
            .isEmpty();
    });
}

}
