#pragma once
// The expenditure schedules: the procedures that write the expenditure print rows (expenditures,
// in-kind contributions, the candidate items of an independent expenditure, the extra slots of an
// entry, the level names, the independent-expenditure report) and the rules the schedules are
// laid out by: which rows are reported in aggregate, which form line prints a row, and how many
// entries and lines a page of each line holds. The sections (CRT_Expenditures, CRT_Ind_Exp) use
// them in their order; the tests and the form templates read the same rules.
//
// Every row procedure follows the builder's contract (ReportTablesCommon.h): one success flag,
// false with no message for bad arguments, and for a statement that failed or anything else
// raised the box "clsReportTables Error" with its own name. Each writes on the build's
// connection; dates are texts any FormatDateText reads, bound as whole days.
#include "Currency.h"
#include "ExpendituresInAggregate.h"
#include "Value.h"

#include <QString>
#include <utility>
#include <vector>

struct ReportTablesState;

namespace ReportTables {

// ---- rows ----

// The committee's expenditures dated from start to end (both days whole) into the report's
// expenditure table of its layout (1998_Report_Expenditures for form version 2,
// 2002_Report_Expenditure otherwise), in name-sort, payee, date order; then each loan repayment
// row gets the balance of its loan as of its own date (a row without a loan or date keeps null).
// A federal-level committee's 2002 table leaves out the payees known to be federal. False,
// writing nothing, for a date that is no date or a report or committee below 1.
bool InsertExpenditures(const ReportTablesState& s, long reportID, long committeeID, const QString& start,
                        const QString& end);

// The committee's receipts paid in kind ("KND") of the period into the same table: on the 2002
// table as type "KND" "In-Kind" (administrative support left to its own schedule), on the 1998
// table with their own type and "KIND".
bool InsertInKind(const ReportTablesState& s, long reportID, long committeeID, const QString& start,
                  const QString& end);

// The candidate items of the report's expenditure rows into 2002_Report_Expenditure_Item (never
// under an in-kind row, whose Original_id is a receipt's), then one empty item row (report and
// expenditure row only) for every expenditure row left without one. True at once for the 1998
// layout.
bool InsertExpenditureItems(const ReportTablesState& s, long reportID, long committeeID, const QString& start,
                            const QString& end);

// A further transaction of an entry written into the first free extra slot (2 to 5; a slot is
// free while its Original_id is null or below 1) of the 2002_Report_Expenditure row rowID. A null
// amount or balance is written as null, a null text as "". False, leaving the row as it was, when
// every slot is taken or there is no such row.
bool InsertExtraExpenditure(const ReportTablesState& s, long rowID, long expenditureID, const tw::Value& amount, const tw::Value& accountCode,
                            const tw::Value& paymentFormCode, const tw::Value& paymentFormDesc,
                            const tw::Value& paymentNumber, const tw::Value& transDate, const tw::Value& description,
                            const tw::Value& purpose, const tw::Value& purposeType, const tw::Value& balance);

// A further candidate item written into the first free extra item slot (2, then 3) of the
// 2002_Report_Expenditure_Item row itemRowID, on the same rules.
bool InsertExtraExpenditureItem(const ReportTablesState& s, long itemRowID, long itemID, const tw::Value& nameID, const tw::Value& name,
                                const tw::Value& nameSort, const tw::Value& declareCode,
                                const tw::Value& officeSoughtCode, const tw::Value& officeName,
                                const tw::Value& countyDistrictName, const tw::Value& amount);

// The slot columns the two write and their values (for a pass that writes its entries' lines in
// batches, ExtraLines).
std::vector<std::pair<const char*, tw::Value>>
ExtraExpenditureValues(long expenditureID, const tw::Value& amount, const tw::Value& accountCode,
                       const tw::Value& paymentFormCode, const tw::Value& paymentFormDesc,
                       const tw::Value& paymentNumber, const tw::Value& transDate, const tw::Value& description,
                       const tw::Value& purpose, const tw::Value& purposeType, const tw::Value& balance);
std::vector<std::pair<const char*, tw::Value>>
ExtraExpenditureItemValues(long itemID, const tw::Value& nameID, const tw::Value& name, const tw::Value& nameSort,
                           const tw::Value& declareCode, const tw::Value& officeSoughtCode,
                           const tw::Value& officeName, const tw::Value& countyDistrictName, const tw::Value& amount);

// The printed name of the county (level "C") or municipality (level "M") of each payee that is a
// committee of that level, from the lookup row valid on the report's end date ("" when there is
// none). True at once for the 1998 layout.
bool UpdateExpenditures(const ReportTablesState& s);

// Every expenditure of the committee dated in the period into 2002_Ind_Exp_Report (44 columns),
// in name-sort, payee, date order; the federal-level committee's payees known to be federal left
// out. True, writing nothing, for the 1998 layout.
bool InsertIndExp(const ReportTablesState& s, long reportID, long committeeID, const QString& start,
                  const QString& end);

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

// What the rules give a row (nulls as the statement sees them), for the builder's level and the
// current committee's type.
QString ExpenditureFormNumber(const tw::Value& typeCode, const tw::Value& nameTypeCode, bool isAggregate,
                              const QString& levelCode, const QString& committeeType);

// The same as one SQL expression over the row alias `alias`: what the form-number statement sets.
// A statement that sets the aggregation flag too names the expression of its new value.
QString ExpenditureFormNumberSql(const QString& alias, const QString& levelCode, const QString& committeeType,
                                 const QString& isAggregate = {});

// ---- the pages of a form line ----

struct ExpenditurePageSetting {
    const char* form;
    int entriesPerPage;
    int linesPerEntry;   // transactions (or candidate items) one entry holds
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
