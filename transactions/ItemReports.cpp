#include "ItemReports.h"

#include "ItemType.h"
#include "Recordset.h"
#include "RowEditor.h"
#include "modDBCalulate.h"
#include "modGlobal.h"

using tw::Value;

namespace ItemReports {

namespace {

// The date of the parent row as stored; Null when it has none, or is not stored yet (a new
// loan's endorsers are written under its key before the loan is, and its save marks its reports).
Value ParentDay(const QString& table, long parentID)
{
    tw::db::RecordsetPtr rs =
        modGlobal::Query(QStringLiteral("SELECT trans_date FROM %1 WHERE unique_id = ?").arg(table), {Value(parentID)});
    const Value day = rs->eof() ? Value() : rs->field(0).value();
    rs->close();
    return day;
}

bool MarkDays(long committeeID, const Value& before, const Value& after)
{
    for (const QDateTime& day : RowEditor::ChangedDays(before, after))
        if (!modDBCalulate::UpdateAffectedReport(committeeID, day, false))
            return false;
    return true;
}

}

bool MarkReportsOfItem(long itemType, long committeeID, long linkID, const Value& before, const Value& after)
{
    switch (itemType) {
    case ItemType::DebtItem:
        return MarkDays(committeeID, before, after);
    case ItemType::Endorser:
        return MarkDays(committeeID, Value(), ParentDay(QStringLiteral("receipts"), linkID));
    case ItemType::Candidate:
        return MarkDays(committeeID, Value(), ParentDay(QStringLiteral("expenditures"), linkID));
    case ItemType::ExemptSaleItem:
        return modDBCalulate::UpdateReportsOfExemptSale(committeeID, linkID);
    default:
        return true;
    }
}

}
