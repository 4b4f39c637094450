#pragma once
// The expenditure schedules: the procedures that read and write the expenditure print rows
// (expenditures, in-kind contributions, the candidate items of an independent expenditure, the
// extra slots of an entry, the independent-expenditure report) and the rules the schedules are
// laid out by: which rows are reported in aggregate, which form line prints a row, how many
// entries and lines a page of each line holds, and the order of the rows. The sections
// (CRT_Expenditures, CRT_Ind_Exp) use them in their order; the tests and the form templates read
// the same rules.
//
// Every row procedure follows the builder's contract (ReportTablesCommon.h): one success flag,
// false with no message for bad arguments, and for a statement that failed or anything else
// raised the box "clsReportTables Error" with its own name. Each writes on the build's
// connection; dates are texts any FormatDateText reads, bound as whole days.
#include "Currency.h"
#include "ExpendituresInAggregate.h"
#include "ReportTablesCommon.h"
#include "Value.h"

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

struct ReportTablesState;

namespace ReportTables {

// ---- rows ----
//
// The section reads the book rows it prints first, works out every value each print row ends with
// (its sums to date, aggregation, form line, page, place and totals, the further lines folded into
// it), and then writes each row once, in the order the rows were read: an earlier row has the
// smaller unique_id.

// One book row of the expenditure schedule (an expenditure, or a receipt paid in kind) as the
// section reads it, with the values it works out for it before the row is written.
struct ExpenditureRow {
    // Read: the values the print row would hold.
    long bookID = 0;                 // Original_id: the expenditure's, or the receipt's
    bool inKind = false;
    tw::Value payee;                 // original_name_id
    tw::Value typeCode;              // "KND" for an in-kind row of the 2002 table
    tw::Value typeDesc;              // the 1998 table only ("KIND" for an in-kind row)
    tw::Value nameTypeCode;
    tw::Value purposeType;           // the 2002 table only; null for an in-kind row
    tw::Value amount;                // money
    tw::Value transDate;             // a date
    tw::Value receiptLink;
    tw::Value dateKey, amountKey;    // trans_date and amount as stored, for the print order
    QByteArray nameKey;              // name_sort as stored, as NoCaseKey orders it
    // What a further line of an entry copies of it besides its ID, amount, date and balance.
    QString accountCode, paymentFormCode, paymentFormDesc, paymentNumber, description, purpose;

    // Worked out.
    bool hidden = false;             // printed as kAggregatedContributorName, without an address
    tw::Value balance;               // a loan repayment's loan balance as of its date
    tw::Value sumToDate, sumToDateReport;
    bool aggregate = false;
    QString formNumber;
    tw::Value page, orderNumber, amountPage, pageMax, amountMax;   // null where the pass gives none
    bool withinEntry = false;        // printed within an earlier row's entry (delete_flag)
    std::vector<SlotValues> furtherLines;   // slots 2, 3, ... in order
};

// The section's rows, made in place in blocks, in the order they are written: sorting them into
// that order moves no row.
using ExpenditureRows = RowStore<ExpenditureRow>;

// A candidate item of an expenditure row (committees of type "IXE" and "527"), read and worked
// out the same way.
struct ExpenditureItemRow {
    long itemID = 0;                 // Original_id
    long expenditureID = 0;          // the expenditure the item belongs to
    tw::Value nameID, name, nameSort, declareCode, officeSoughtCode, officeName, countyDistrictName, amount;
    bool withinEntry = false;
    std::vector<SlotValues> furtherLines;   // item slots 2, 3
};

// The committee's expenditures dated from start to end (both days whole) that the report's
// expenditure table of its layout prints (1998_Report_Expenditures for form version 2,
// 2002_Report_Expenditure otherwise), appended to `rows` in name-sort, payee, date order. A
// federal-level committee's 2002 table leaves out the payees known to be federal. False, reading
// nothing, for a date that is no date or a report or committee below 1.
bool ReadExpenditures(const ReportTablesState& s, long reportID, long committeeID, const QString& start,
                      const QString& end, ExpenditureRows& rows);

// The committee's receipts paid in kind ("KND") of the period, appended the same way: on the 2002
// table as type "KND" "In-Kind" (administrative support left to its own schedule), on the 1998
// table with their own type and "KIND".
bool ReadInKind(const ReportTablesState& s, long reportID, long committeeID, const QString& start,
                const QString& end, ExpenditureRows& rows);

// The expenditure rows of `rows`, then (InsertInKind) the in-kind ones, written into the report's
// table with every value worked out, each row once, in the order of `rows`. The county or
// municipality name of a payee that is a committee of level "C" or "M" is the one of the lookup
// row valid on the report's end date ("" when there is none).
bool InsertExpenditures(const ReportTablesState& s, long reportID, const ExpenditureRows& rows);
bool InsertInKind(const ReportTablesState& s, long reportID, const ExpenditureRows& rows);

// The candidate items of the expenditure rows of `rows` (never of an in-kind row, whose
// Original_id is a receipt's), in name-sort order; nothing for the 1998 layout.
bool ReadExpenditureItems(const ReportTablesState& s, long committeeID, const ExpenditureRows& rows,
                          std::vector<ExpenditureItemRow>& items);

// The items into 2002_Report_Expenditure_Item under the report's expenditure rows, written
// already, then one empty item row (report and expenditure row only) for every expenditure row
// left without one. True at once for the 1998 layout.
bool InsertExpenditureItems(const ReportTablesState& s, long reportID, const std::vector<ExpenditureItemRow>& items);

// The further lines an entry's row holds (its slots 2 to 5) and an item row (its slots 2 and 3).
inline constexpr int kExtraExpenditureSlots = 4;
inline constexpr int kExtraExpenditureItemSlots = 2;

// The slot columns of a further line of an entry (slots 2 to 5 of a 2002_Report_Expenditure row)
// and of a further candidate item (slots 2 and 3 of a 2002_Report_Expenditure_Item row), with their
// values as written: a null amount or balance as null, a null text as "".
std::vector<std::pair<const char*, tw::Value>>
ExtraExpenditureValues(long expenditureID, const tw::Value& amount, const tw::Value& accountCode,
                       const tw::Value& paymentFormCode, const tw::Value& paymentFormDesc,
                       const tw::Value& paymentNumber, const tw::Value& transDate, const tw::Value& description,
                       const tw::Value& purpose, const tw::Value& purposeType, const tw::Value& balance);
std::vector<std::pair<const char*, tw::Value>>
ExtraExpenditureItemValues(long itemID, const tw::Value& nameID, const tw::Value& name, const tw::Value& nameSort,
                           const tw::Value& declareCode, const tw::Value& officeSoughtCode,
                           const tw::Value& officeName, const tw::Value& countyDistrictName, const tw::Value& amount);

// A row of the independent-expenditure report, read and worked out the same way.
struct IndependentExpenditureRow {
    long bookID = 0;
    tw::Value payee, typeCode, amount, dateKey, amountKey;
    QByteArray nameKey;
    QString formNumber;
    tw::Value page, orderNumber, amountPage, pageMax, amountMax;
};

// Every expenditure of the committee dated in the period, in name-sort, payee, date order; the
// federal-level committee's payees known to be federal left out. False, reading nothing, for a
// date that is no date or a report or committee below 1; nothing for the 1998 layout.
using IndependentExpenditureRows = RowStore<IndependentExpenditureRow>;
bool ReadIndExp(const ReportTablesState& s, long reportID, long committeeID, const QString& start, const QString& end,
                IndependentExpenditureRows& rows);
// The rows into 2002_Ind_Exp_Report (44 columns, the form number and the paging), in their order.
bool InsertIndExp(const ReportTablesState& s, long reportID, const IndependentExpenditureRows& rows);

// ---- the print order ----

// The rows are written, and read back by the schedules' page pass, in the order the database
// gives their stored values: StoredOrder compares two of them the way it does (null first, then
// numbers, then texts byte by byte, then the rest; less than, equal to or more than 0); a text
// column without regard to case orders by NoCaseKey (ReportTablesCommon.h).
int StoredOrder(const tw::Value& a, const tw::Value& b);

// ---- reported in aggregate ----

// Small operating and party expenditures from 2008 on, by the rule the snapshot shares
// (ExpendituresInAggregate::Qualifies); the 2007 forms alone list them in aggregate.
inline constexpr tw::Currency kExpenditureAggregateLimit = ExpendituresInAggregate::kLimit;
bool IsAggregatedExpenditure(const tw::Value& typeCode, const tw::Value& purposeType, const tw::Value& amount,
                             const tw::Value& transDate, bool showAllExpenditures, const QString& committeeLevel);

// The in-kind contributions whose contributor the receipt schedule reports in aggregate with a sum
// to date up to this lose their name and address: 50.00 on the 2007 forms, 100.00 before.
tw::Currency HiddenInKindLimit(long formVersion);
inline constexpr const char* kAggregatedContributorName = "Aggregated Individual Contribution";

// ---- the form line of an expenditure row ----

// One rule: rows of `type` (and, for "DEBT", a name type of `nameTypes`, or, with otherNameTypes,
// any other name type that is not null) print on `levelF` for a federal-level committee, else on
// `aggregated` or `notAggregated`.
struct ExpenditureFormRule {
    const char* type;
    std::vector<const char*> nameTypes;
    bool otherNameTypes;
    const char* levelF;
    const char* aggregated;
    const char* notAggregated;
};

// The rules in order, the first that matches giving the line; none (another type such as an
// interest payment "INTR", a null type, "DEBT" without a name type): the empty text. Whatever they
// say, a committee of type "527" (not of level "F") prints every row on "2340" and one of type
// "IXE" on "2210C".
const std::vector<ExpenditureFormRule>& ExpenditureFormRules();
inline constexpr const char* k527ExpenditureForm = "2340";
inline constexpr const char* kIXEExpenditureForm = "2210C";

// What the rules give a row (nulls, and codes compared as a text column compares them, without
// regard to the case of ASCII letters), for the builder's level and the current committee's type.
QString ExpenditureFormNumber(const tw::Value& typeCode, const tw::Value& nameTypeCode, bool isAggregate,
                              const QString& levelCode, const QString& committeeType);

// The same as one SQL expression over the row alias `alias` (its is_aggregate flag), for a
// statement that gives rows their line where they are stored.
QString ExpenditureFormNumberSql(const QString& alias, const QString& levelCode, const QString& committeeType);

// ---- the pages of a form line ----

struct ExpenditurePageSetting {
    const char* form;
    int entriesPerPage;
    int linesPerEntry;   // transactions (or candidate items) one entry holds
    // The line prints each expenditure with its candidates, an entry of them a line, all under the
    // expenditure's page: an independent-expenditure or 527 committee's expenditure begins a page
    // when its entries do not fit in the room left, and the pages it runs onto hold nothing else.
    bool candidateLines = false;
};

// The lines with settings of their own; every other non-empty form number has
// kOtherExpenditureForms, and rows without a form number none (0, 0).
const std::vector<ExpenditurePageSetting>& ExpenditurePageSettings();
inline constexpr ExpenditurePageSetting kOtherExpenditureForms{"", 3, 2};
ExpenditurePageSetting ExpenditurePageLayout(const QString& form);

// The independent-expenditure report: its form, and the rows a page of it holds.
inline constexpr const char* kIndExpForm = "2520";
inline constexpr int kIndExpRowsPerPage = 4;

}
