#pragma once
// The row procedures of the debt and goods-and-services schedules (clsReportTablesDebts.cpp),
// each under the builder's contract: true when done (and when the layout has nothing to write),
// the box naming the procedure on a failed statement or a raised error.
// CRT_Debts and CRT_GnS run them in order; tests call them on their own.
#include "Value.h"

#include <QString>

struct ReportTablesState;

namespace tw::db {
class Recordset;
}

namespace ReportTables {

// ---- debts ----
// One row per debt the report shows: 1998_Report_Debts (form version 2: the debt's whole history
// to the period's end) or 2002_Report_Debt (the period alone, the balance carried in from before
// it). Then end_balance = begin_balance + amount_incurred - amount_paid, and the rows with
// nothing incurred, paid or owed are deleted again.
bool InsertDebts(const ReportTablesState& s, long reportID, long committeeID, const QString& startDate,
                 const QString& endDate);
// One 2002_Report_Debt_Item row per item incurred in the period on a debt of the report, and an
// empty one (report_id and report_debt_id alone) for each debt row without any. Nothing for form
// version 2.
bool InsertDebtItems(const ReportTablesState& s, long reportID, long committeeID, const QString& startDate,
                     const QString& endDate);

// What one item row gives the further slot of another: the item's facts and its payee's.
struct DebtItemValues {
    tw::Value originalNameID, amount, transDate, purposeType, description, comment;
    tw::Value name, nameSort, isUS, street1, street2, city, state, zip, countyCode, countyDesc, country, postal, phone,
        phoneExt, nameTypeCode, nameTypeDesc;
};
// The values of the current row of `rs`, whose columns carry the item table's names (the payee's
// ID under `nameIDColumn`).
DebtItemValues DebtItemValuesOf(tw::db::Recordset& rs, const QString& nameIDColumn);
// Copies the incurred item `originalID` into the first free slot (2 to 5) of the item row
// `targetItemID`; the payee's name and address only for a debt owed by the committee ("BY").
// False, writing nothing, when the four slots are taken or the row is not there.
bool InsertExtraDebtItem(const ReportTablesState& s, const QString& typeCode, long targetItemID, long originalID,
                         const DebtItemValues& item);

// ---- goods and services ----
// One 2002_Report_GnS row per event that had goods-and-services receipts in the period, with their
// total; nothing for form version 2.
bool InsertGnS(const ReportTablesState& s, long reportID, long committeeID, const QString& startDate,
               const QString& endDate);
// The item lines under them: one per event, day, account and item of the period's receipts that the
// receipt schedule does not itemise, with the counts paid by cheque, in cash and otherwise.
bool InsertGnSItems(const ReportTablesState& s, long reportID, long committeeID, const QString& startDate,
                    const QString& endDate);
// A copy of the event row `gnsID` (its key in newGnsID) to head a continuation page.
bool InsertGnSDuplicate(const ReportTablesState& s, long gnsID, long& newGnsID);
// Moves the item line `itemID` under the event row `gnsID`.
bool UpdateGnSItem(const ReportTablesState& s, long itemID, long gnsID);

}
