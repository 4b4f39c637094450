#include "ItemWrites.h"

#include "ItemType.h"
#include "ListCells.h"
#include "Recordset.h"
#include "Transaction.h"
#include "modControlFuns.h"
#include "modDBCalulate.h"
#include "modGlobal.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>

using tw::Value;

namespace ItemWrites {

namespace {

template <class T>
void Append(std::vector<T>& to, const std::vector<T>& more)
{
    for (const T& x : more)
        if (std::find(to.begin(), to.end(), x) == to.end())
            to.push_back(x);
}

bool run(const QString& sql, const std::vector<Value>& params)
{
    tw::db::RecordsetPtr rs;
    const bool ok = modGlobal::GetData(sql, params, rs);
    if (rs && rs->isOpen())
        rs->close();
    return ok;
}

// The days the columns of the rows left in `rs` hold, leaving out the empty ones; closes `rs`.
std::vector<QDateTime> DaysOf(tw::db::Recordset& rs)
{
    std::vector<QDateTime> days;
    for (; !rs.eof(); rs.moveNext())
        for (int column = 0; column < rs.fieldCount(); ++column)
            if (const auto day = rs.field(column).toDate())
                Append(days, {*day});
    rs.close();
    return days;
}

// The row an item hangs under and the columns of the dates by which reports hold it.
struct Parent {
    const char* table;
    const char* days;
};
const Parent* ParentOf(long itemType)
{
    static const Parent debt{"debts", "start_date"}, receipt{"receipts", "trans_date"},
        event{"gns", "start_date, end_date"}, expenditure{"expenditures", "trans_date"},
        plan{"exempt_sales", "start_date, end_date"};
    switch (itemType) {
    case ItemType::DebtItem: return &debt;
    case ItemType::Endorser:
    case ItemType::GnSPurchase: return &receipt;
    case ItemType::GnSItem: return &event;
    case ItemType::Candidate: return &expenditure;
    case ItemType::ExemptSaleItem: return &plan;
    default: return nullptr;
    }
}

// The parent's dates as stored; nothing when it is not stored (yet).
std::optional<std::vector<QDateTime>> StoredDays(const Parent& p, long linkID)
{
    const tw::db::RecordsetPtr rs = modGlobal::Query(
        QStringLiteral("SELECT %1 FROM %2 WHERE unique_id = ?").arg(QLatin1String(p.days), QLatin1String(p.table)),
        {Value(linkID)});
    if (rs->eof()) {
        rs->close();
        return std::nullopt;
    }
    return DaysOf(*rs);
}

// The event a receipt is stored with as a goods-and-services receipt; 0 for none.
long StoredEventOf(long receiptID)
{
    const tw::db::RecordsetPtr rs = modGlobal::Query(
        QStringLiteral("SELECT gns_link FROM receipts WHERE unique_id = ? AND type_code = 'GNS' AND gns_link IS NOT NULL"),
        {Value(receiptID)});
    const long event = rs->eof() ? 0 : long(rs->field(0).toLong());
    rs->close();
    return event;
}

// The number a text begins with (VB's Val): blanks first, then an optional sign and the digits;
// 0 when it begins with none.
double LeadingValue(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

}

Ties TiesOf(long itemType, long itemID)
{
    Ties t;
    if (itemID < 1)
        return t;
    const std::vector<Value> id{Value(itemID)};
    switch (itemType) {
    case ItemType::DebtItem:
        t.days = DaysOf(*modGlobal::Query(QStringLiteral("SELECT trans_date FROM debts_incurred_items WHERE unique_id = ?"), id));
        break;
    case ItemType::GnSItem: {
        tw::db::RecordsetPtr rs = modGlobal::Query(
            QStringLiteral("SELECT R.trans_date FROM receipts_gns_items L LEFT OUTER JOIN receipts R ON R.unique_id = L.receipt_id "
                           "WHERE L.gns_item_id = ?"),
            id);
        for (; !rs->eof(); rs->moveNext()) {
            t.bought = true;
            if (const auto day = rs->field(0).toDate())
                Append(t.days, {*day});
        }
        rs->close();
        break;
    }
    case ItemType::GnSPurchase: {
        tw::db::RecordsetPtr rs = modGlobal::Query(
            QStringLiteral("SELECT G.gns_id FROM receipts_gns_items L JOIN gns_items G ON G.unique_id = L.gns_item_id "
                           "WHERE L.unique_id = ? AND G.gns_id IS NOT NULL"),
            id);
        for (; !rs->eof(); rs->moveNext())
            t.events.push_back(long(rs->field(0).toLong()));
        rs->close();
        break;
    }
    default:
        break;
    }
    return t;
}

bool ItemWritten(long itemType, long committeeID, long linkID, long otherID, const Ties& before, long itemID)
{
    tw::db::Transaction tx(modGlobal::gDBConnection1);
    const Ties after = TiesOf(itemType, itemID);
    std::vector<QDateTime> days = before.days;
    Append(days, after.days);
    bool ran = true;
    if (itemType == ItemType::ExemptSaleResult) {
        // The report's results for the plan count what it sold, and the report is made again.
        ran = run(QStringLiteral("UPDATE comm_report_exempt_sale SET Total_items = ? WHERE exempt_sale_id = ? AND Report_id = ?"),
                  {Value(QuantitySold(linkID, otherID)), Value(linkID), Value(otherID)})
              && run(QStringLiteral("UPDATE comm_report_new SET has_updated_info = 1 WHERE unique_id = ?"), {Value(otherID)});
    } else if (const Parent* parent = ParentOf(itemType)) {
        if (const auto stored = StoredDays(*parent, linkID)) {
            Append(days, *stored);
            switch (itemType) {
            case ItemType::DebtItem:
                ran = modDBCalulate::UpdateIncurredDebtAmount(committeeID, linkID, modControlFuns::Today());
                break;
            case ItemType::GnSItem:
                // An item nobody buys changes no amount; a bought one's price makes its purchases.
                if (before.bought || after.bought)
                    ran = (after.bought ? modDBCalulate::UpdateGnSPurchaseAmounts(committeeID, itemID) : true)
                          && modDBCalulate::UpdateLinkedGnSAmount(committeeID, linkID);
                break;
            case ItemType::GnSPurchase: {
                // Only the event the receipt is stored with: a purchase of another event's item (an
                // event chosen in the receipt window and not saved) changes no stored amount. The
                // receipt's save links it there, and its window's close without a save discards it.
                const long own = StoredEventOf(linkID);
                std::vector<long> events = before.events;
                Append(events, after.events);
                for (long event : events)
                    if (event == own)
                        ran = ran && modDBCalulate::UpdateLinkedGnSAmount(committeeID, event);
                break;
            }
            case ItemType::ExemptSaleItem:
                ran = modDBCalulate::UpdateReportsOfExemptSale(committeeID, linkID);
                break;
            default:
                break;
            }
        }
    }
    for (const QDateTime& day : days)
        ran = ran && modDBCalulate::UpdateAffectedReport(committeeID, day, false);
    if (!ran)
        return false;
    tx.commit();
    return true;
}

qint64 QuantitySold(long planID, long reportID)
{
    tw::db::RecordsetPtr rs = modGlobal::Query(
        QStringLiteral("SELECT quantity_sold FROM report_exempt_sale_item WHERE original_exempt_sale_id = ? AND report_id = ?"),
        {Value(planID), Value(reportID)});
    qint64 total = 0;
    for (; !rs->eof(); rs->moveNext()) {
        const QString sold = rs->field(0).value().text();
        if (!sold.isEmpty())
            total = ListCells::WholeHalfEven(double(total) + LeadingValue(sold));
    }
    rs->close();
    return total;
}

}
