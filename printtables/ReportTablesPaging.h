#pragma once
// The page numbers and line amounts of the 2002 schedules. A section walks its rows in print order
// and gives each row its page and position (UpdatePageByType), or marks it as printed within an
// earlier row's entry; it writes each page's total and, last, the total of its whole line
// (UpdateAmountsByType with isTotal). The forms read page_current, order_number, amount_page,
// page_max and amount_max; the summary calculation reads amount_max by form_number and refuses a
// form line whose rows hold more than one distinct value (a null counting as one): the total of a
// line reaches every row of it, rows marked deleted included, so pass it last and once per line.
//
// Both run under the builder's contract (a statement that fails shows the box and ends the build)
// on the build's connection.
#include "Currency.h"

#include <QString>

struct ReportTablesState;

namespace ReportTables {

// Which print table a paging call works on.
enum SectionType : long {
    kReceiptRows = 2,        // 2002_Report_Receipt (by form number)
    kExpenditureRows = 3,    // 2002_Report_Expenditure (by form number)
    kDebtRows = 4,           // 2002_Report_Debt (by form number); its items when marking deleted
    kTransferRows = 6,       // 2002_Report_Transfer
    kGnSRows = 7,            // 2002_Report_GnS
    kIndExpRows = 8,         // 2002_Ind_Exp_Report
    kExemptSaleRows = 9,     // 2002_Report_Exempt_Sale
    kExpenditureItemRows = 10,   // 2002_Report_Expenditure_Item (pages only)
};

// isTotal: page_max = page and amount_max = amount on every row of the report (of `formNumber`,
// matched exactly, for the receipts, expenditures and debts; ignored for the other tables); else
// amount_page = amount on the rows of that page (and form). False, writing nothing, for a code
// with no table (below 2, 5, 10, above 10).
bool UpdateAmountsByType(const ReportTablesState& s, long sectionType, const QString& formNumber, long page,
                         tw::Currency amount, bool isTotal);

// The print row `rowID` (its unique_id) gets page_current = page and order_number = orderNumber;
// or, markDeleted, delete_flag true and nothing else (for code 4 on 2002_Report_Debt_Item). False
// for a code with no table.
bool UpdatePageByType(const ReportTablesState& s, long sectionType, long rowID, long page, long orderNumber,
                      bool markDeleted);

}
