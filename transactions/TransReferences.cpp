/*
 * Decides whether other rows still point to a transaction and shows the refusal when they do.
 * ReferenceCheck writes one SELECT per referring column and joins them with UNION ALL, and
 * IsReferenced runs that text and asks only whether a row comes back. A new column that refers to
 * a transaction has to be added to the switch, or deletes will not see it.
 */
#include "TransReferences.h"

#include "MessageService.h"
#include "Recordset.h"
#include "TransType.h"
#include "modGlobal.h"

#include <QStringList>

namespace TransReferences {

QString ReferenceCheck(long kind)
{
    QStringList parts;
    // Parts are numbered from 1 in the order they are added, so for receipts part 2 is
    // receipts.receipt_link. Each part uses ?1, so one bound ID serves them all.
    auto part = [&parts](const char* table, const char* column, const char* key = "unique_id") {
        parts << QStringLiteral("SELECT %1 AS part, %2 AS unique_id FROM %3 WHERE %4 = ?1")
                     .arg(parts.size() + 1)
                     .arg(QLatin1String(key), QLatin1String(table), QLatin1String(column));
    };
    switch (kind) {
    case TransType::Receipts:
        part("expenditures", "receipt_link");
        part("receipts", "receipt_link");
        part("receipts_endorsers", "receipt_id");
        break;
    case TransType::Expenditures:
        part("expenditure_items", "expenditure_id");
        part("receipts", "expenditure_link");
        break;
    case TransType::Debts:
        part("expenditures", "debt_link");
        part("receipts", "debt_link");
        part("debts_incurred_items", "debt_id");
        break;
    case TransType::GnS:
        part("receipts", "gns_link");
        part("gns_items", "gns_id");
        break;
    case TransType::ExemptSales:
        part("exempt_sales_items", "exempt_sale_id");
        // A report that holds the plan's results names it.
        part("comm_report_exempt_sale", "exempt_sale_id", "Report_id");   // a row per report, no key of its own
        part("report_exempt_sale_item", "original_exempt_sale_id");
        break;
    default:
        break;
    }
    return parts.join(QStringLiteral(" UNION ALL "));
}

bool IsReferenced(long kind, long id)
{
    const QString sql = ReferenceCheck(kind);
    // No text means no table can refer to this kind, so there is nothing to run.
    if (sql.isEmpty())
        return false;
    // LIMIT applies to the whole union, so the first referring row found in any part is enough.
    tw::db::RecordsetPtr rs = modGlobal::Query(sql + QStringLiteral(" LIMIT 1"), {tw::Value(id)});
    const bool referenced = !rs->eof();
    rs->close();
    return referenced;
}

void ShowDeleteCancelled(QWidget* parent, const QString& noun)
{
    tw::ui::messages().show(parent, tw::ui::Icon::Information, tw::ui::Buttons::Ok, QStringLiteral("Delete Cancelled"),
                            QStringLiteral("There are links to this ") + noun
                                + QStringLiteral(" from other transactions. \r\nDeletion will NOT continue."));
}

}
