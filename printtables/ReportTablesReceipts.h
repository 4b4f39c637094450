#pragma once
// The receipt schedules: the procedures that write the receipt print rows (receipts of a window
// and a contributor's earlier receipts, forgiven loans, the extra slots of an entry, loan
// endorsers and forgivers, outstanding loans, the level names) and the two rules the schedules
// are laid out by: which form line prints a receipt row, and how many entries and lines a page of
// each line holds. The section (CRT_Receipts) uses them in its order; the tests and the form
// templates read the same rules.
//
// Every row procedure follows the builder's contract (ReportTablesCommon.h): one success flag,
// false with no message for bad arguments, and for a statement that failed or anything else
// raised the box "clsReportTables Error" with its own name. Each writes on the build's
// connection; dates are texts any FormatDateText reads, bound as whole days.
#include "Currency.h"
#include "Value.h"

#include <QString>
#include <utility>
#include <vector>

struct ReportTablesState;

namespace ReportTables {

// ---- receipt rows ----

// The committee's receipts dated from windowStart to windowEnd into the report's receipt table of
// its layout (1998_Report_Contributions for form version 2, 2002_Report_Receipt otherwise), in
// name-sort order; then the loan balance (as of its own date) of each forgiven-loan row it wrote.
// Form version 2 copies every receipt, each with sumToDate. The 2002 table takes neither forgiven
// loans nor receipts that refer to another receipt; with nameID below 1 every contributor's, with
// is_prior false and no sums; with a nameID that contributor's earlier receipts not paid in kind,
// as prior rows carrying the two sums, and nothing at all when the report already holds a row of
// the contributor dated by windowEnd (so a second call for the same contributor writes nothing
// and succeeds). False, writing nothing, for a date that is no date or a report or committee
// below 1.
bool InsertReceipts(const ReportTablesState& s, long reportID, long committeeID, const QString& windowStart,
                    const QString& windowEnd, long nameID, tw::Currency sumToDate, tw::Currency sumToDateReport);

// The committee's forgiven loans of the window that refer to a loan, as rows of their own in
// 2002_Report_Receipt (type "FRLN", "Forgiven Loan"), with the loan's date and amount (the amount
// null for a loan dated after the window) and the loan's balance. With a nameID, that
// contributor's, as prior rows under the same guard as InsertReceipts (paid in kind or not).
// Its box names "InsertReceipts".
bool InsertForgivenLoanReceipts(const ReportTablesState& s, long reportID, long committeeID, const QString& windowStart,
                                const QString& windowEnd, long nameID, tw::Currency sumToDate,
                                tw::Currency sumToDateReport);

// The slot columns and values of a further receipt of an entry, for the extra slots (2, then 3)
// of its 2002_Report_Receipt row (ExtraLines).
std::vector<std::pair<const char*, tw::Value>> ExtraReceiptValues(long receiptID, bool isPrior, const tw::Value& amount,
                                                                  const tw::Value& accountCode,
                                                                  const tw::Value& paymentFormCode,
                                                                  const tw::Value& paymentFormDesc,
                                                                  const tw::Value& paymentNumber,
                                                                  const tw::Value& transDate,
                                                                  const tw::Value& description);

// ---- loans ----

// The endorsers of the report's loan rows, under each loan in name-sort order (1998 layout:
// 1998_Report_Loan_Endorsers; else 2002_Report_Receipt_Individual): an endorser of an amount
// endorses that amount, one of a share that percentage of the loan (rounded to ten-thousandths);
// a loan without endorsers gets one row holding only the report and its loan row. The committee
// and the dates are only checked.
bool InsertReceiptIndividuals(const ReportTablesState& s, long reportID, long committeeID, const QString& periodStart,
                              const QString& periodEnd);

// One row in 2002_Report_Receipt_Individual for each forgiven-loan row of the report: the
// forgiving receipt's name and amount under the forgiven loan. Its box names
// "InsertReceiptIndividuals".
bool InsertForgivenLoanIndividuals(const ReportTablesState& s, long reportID, long committeeID,
                                   const QString& periodStart, const QString& periodEnd);

// The committee's loans dated by the report's end that are still owed then (what was forgiven
// and what was repaid or refunded by the end taken off, a repayment that came back by a refund
// receipt by then not counted; a negative balance counts too), each as an outstanding-loan row.
// Nothing, and true, for the 1998 layout, the reports without ordinary schedules and the entity
// committees. A row that cannot be written is left out and the others are written.
bool CRT_Receipt_Outstanding_Loans(const ReportTablesState& s);

// The loan receipt loanID as an outstanding-loan row of the report (outstanding_loan_flag true,
// balance as given, dated and valued as the loan). The committee is not read.
bool InsertOutstandingLoan(const ReportTablesState& s, long reportID, long committeeID, long loanID,
                           tw::Currency balance);

// The printed name of the county (level "C") or municipality (level "M") of each contributor
// that is a committee of that level, from the lookup row valid on the report's end date ("" when
// there is none). True at once for the 1998 layout.
bool UpdateReceipts(const ReportTablesState& s);

// ---- the form line of a receipt row ----

// A Yes/No condition of a rule.
enum class Flag { Any, Yes, No, YesOrNull };

// The row types a rule takes: a type code, with what its is_aggregate must be.
struct ReceiptTypeTest {
    const char* type;
    Flag aggregate;
};

// One rule: the row matches when its type passes one of the type tests, its is_aggregate the
// aggregate flag, its name type is one of nameTypes (any name type, null included, when there are
// none) and its outstanding_loan_flag the loan flag.
struct ReceiptFormRule {
    std::vector<ReceiptTypeTest> types;
    Flag aggregate;
    std::vector<const char*> nameTypes;
    Flag outstandingLoan;
    const char* form;
};

// The rules in order: the first that matches gives the form number; none, the empty text (a null
// type, an aggregated "GNS" purchase, any other type). Committees of type "527" print every
// receipt on "2330" and those of type "IXE" on "2210B", whatever these say.
const std::vector<ReceiptFormRule>& ReceiptFormRules();

// What the rules give a row (nulls as the statement sees them).
QString ReceiptFormNumber(const tw::Value& typeCode, bool isAggregate, const tw::Value& nameTypeCode,
                          const tw::Value& outstandingLoanFlag);

// The rules as one SQL expression over the row alias `alias` (CASE, first match wins, '' at the
// end): what the form-number statement sets. A table without the outstanding-loan flag names the
// expression that stands for it; a statement that sets the aggregation flag too names the
// expression of its new value.
QString ReceiptFormNumberSql(const QString& alias, const QString& outstandingLoanFlag = {},
                             const QString& isAggregate = {});

// ---- the pages of a form line ----

// How many entries a page of a form line holds and how many receipts one entry holds.
struct ReceiptPageSetting {
    const char* form;
    int entriesPerPage;
    int linesPerEntry;
    int entriesPerPageFrom2007;   // from report year 2007 on (0: the same as entriesPerPage)
};

// The lines with settings of their own; every other non-empty form number has kOtherForms.
const std::vector<ReceiptPageSetting>& ReceiptPageSettings();
inline constexpr ReceiptPageSetting kOtherReceiptForms{"", 3, 2, 0};
// A qualifying-contribution report puts seven entries of one line on a page of every form.
inline constexpr ReceiptPageSetting kQualifyingReceiptForms{"", 7, 1, 0};

struct PageLayout {
    int entriesPerPage = 0;
    int linesPerEntry = 0;
};
// The settings of `form` on a report of `reportYear`: rows without a form number have none (0, 0).
PageLayout ReceiptPageLayout(const QString& form, int reportYear, bool qualifyingReport);

}
