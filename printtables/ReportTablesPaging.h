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
#include <map>
#include <utility>
#include <vector>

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

// The places and page amounts of a page pass, gathered and written together when it ends: for each
// row the pass placed, what UpdatePageByType(s, sectionType, row, page, order, false) writes, and
// then what a call of UpdateAmountsByType(s, sectionType, form, page, amount, false) per page writes
// (the last amount given for a page counts) on the rows placed on that page. The rows are written
// many to a statement, each found by its key: a pass over hundreds of pages writes a few hundred
// statements, not two per row. Nothing in a pass reads the places back before it ends.
class PageAmounts {
public:
    PageAmounts(const ReportTablesState& s, long sectionType) : s_(s), sectionType_(sectionType) {}
    // The row rowID placed on that page of that form, at that place of the pass.
    void placed(long rowID, const QString& formNumber, long page, long orderNumber)
    {
        rows_.push_back({rowID, orderNumber, {formNumber, page}});
    }
    void add(const QString& formNumber, long page, tw::Currency amount) { pages_[{formNumber, page}] = amount; }
    // The row rowID, read under that form number, printed within an earlier row's entry: it is
    // marked deleted (delete_flag), and takes its line's total as a placed row does.
    void within(long rowID, const QString& formNumber) { within_.push_back({rowID, formNumber}); }
    // What UpdateAmountsByType(s, sectionType, form, page, amount, true) writes, written with the
    // places: every row the pass placed or marked under that form number gets the line's last
    // page and total (a pass places or marks every row of its table).
    void total(const QString& formNumber, long page, tw::Currency amount) { totals_[formNumber] = {page, amount}; }
    // False as UpdateAmountsByType (its box names "UpdateAmountsByType"); true with nothing to write.
    bool write();

private:
    using Page = std::pair<QString, long>;
    struct Placed {
        long row;
        long order;
        Page page;
    };
    const ReportTablesState& s_;
    long sectionType_;
    std::vector<Placed> rows_;
    std::vector<std::pair<long, QString>> within_;
    std::map<Page, tw::Currency> pages_;
    std::map<QString, std::pair<long, tw::Currency>> totals_;
};

// The print row `rowID` (its unique_id) gets page_current = page and order_number = orderNumber;
// or, markDeleted, delete_flag true and nothing else (for code 4 on 2002_Report_Debt_Item). False
// for a code with no table.
bool UpdatePageByType(const ReportTablesState& s, long sectionType, long rowID, long page, long orderNumber,
                      bool markDeleted);

}
