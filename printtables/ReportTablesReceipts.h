#pragma once
// The receipt schedules: the procedures that write the receipt print rows (receipts of a window
// and a contributor's earlier receipts, forgiven loans, loan endorsers and forgivers, and the
// section's rows of every kind with all it worked out for them) and the two rules the schedules
// are laid out by: which form line prints a receipt row, and how many entries and lines a page of
// each line holds. The section (CRT_Receipts) works its rows out in memory and writes each once
// through these; the tests and the form templates read the same rules.
//
// Every row procedure follows the builder's contract (ReportTablesCommon.h): one success flag,
// false with no message for bad arguments, and for a statement that failed or anything else
// raised the box "clsReportTables Error" with its own name. Each writes on the build's
// connection; dates are texts any FormatDateText reads, bound as whole days.
#include "Currency.h"
#include "Value.h"

#include <QString>
#include <map>
#include <utility>
#include <vector>

struct ReportTablesState;

namespace ReportTables {

// ---- the section's rows, each written once ----

// The kinds of receipt print row, in the order the section writes them: the window's receipts, its
// forgiven loans, the loans still owed at the report's end, and the earlier receipts of the
// contributors who passed the itemisation limit.
enum class ReceiptRowKind { Window, ForgivenLoan, OutstandingLoan, Prior };

// What the section worked out for one print row before writing it: the book receipt it copies and
// the values it takes beside the receipt's and its name's own columns (null where none).
struct ReceiptRowValues {
    long receiptID = 0;
    bool isPrior = false;
    tw::Value sumToDate;
    tw::Value sumToDateReport;
    bool isAggregate = false;
    tw::Value formNumber;
    // Its place: page and order, or printed within an earlier row's entry (deleteFlag); the
    // amount of its page and the last page and total of its line.
    tw::Value pageCurrent;
    tw::Value orderNumber;
    bool deleteFlag = false;
    tw::Value amountPage;
    tw::Value pageMax;
    tw::Value amountMax;
    tw::Value balance;     // a forgiven loan's (the loan's on its day) or an owed loan's
    tw::Value netAmount;   // a qualifying report's amount, what the period's refunds left of it
    // The further lines of its entry (slots 2 and 3): the receipt printed there, its prior flag,
    // amount and date as its own row holds them; the other columns are the receipt's own.
    struct Slot {
        tw::Value receiptID;
        bool isPrior = false;
        tw::Value amount;
        tw::Value transDate;
    } further[2];
};

// The rows of one kind, in the order given, into the report's receipt table of its layout (1998
// layout: 1998_Report_Contributions, which takes window rows only, with their sum to date,
// aggregation, form number and balance; else 2002_Report_Receipt): one statement for all of them,
// which copies each receipt's columns and its contributor's (name, address, phone, employer, the
// lookups' descriptions) beside the values worked out, and on the 2002 tables the printed name of
// a county or municipality committee's level valid on the report's end date ("" when there is
// none). With netAmounts (a qualifying report) the rows other than prior ones take their net
// amount. Its box names "InsertReceiptRows"; a receipt no longer in the books ends it there. The
// further lines of the entries (the extra receipt slots of a 2002 row) are written into the rows
// once they are in, under the box "InsertExtraReceipt".
bool InsertReceiptRows(const ReportTablesState& s, ReceiptRowKind kind, const std::vector<const ReceiptRowValues*>& rows,
                       bool netAmounts);

// ---- loans ----

// The endorsers of the report's loan rows (not the rows of loans still owed at its end), under each
// loan in name-sort order (1998 layout: 1998_Report_Loan_Endorsers; else
// 2002_Report_Receipt_Individual): an endorser of an amount endorses that amount, one of a share
// that percentage of the loan as lent (rounded to ten-thousandths; a qualifying report may print
// the loan net of the period's refunds); a loan without endorsers gets one row
// holding only the report and its loan row. sumsToDate gives the 2002 rows their sum to date by
// the endorsement's unique_id (none for one not in it). The committee and the dates are only
// checked.
bool InsertReceiptIndividuals(const ReportTablesState& s, long reportID, long committeeID, const QString& periodStart,
                              const QString& periodEnd, const std::map<long, tw::Currency>* sumsToDate = nullptr);

// One row in 2002_Report_Receipt_Individual for each forgiven-loan row of the report: the
// forgiving receipt's name and amount under the forgiven loan, with its sum to date from
// sumsToDate by the forgiving receipt's unique_id. Its box names "InsertReceiptIndividuals".
bool InsertForgivenLoanIndividuals(const ReportTablesState& s, long reportID, long committeeID,
                                   const QString& periodStart, const QString& periodEnd,
                                   const std::map<long, tw::Currency>* sumsToDate = nullptr);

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
inline constexpr const char* k527ReceiptForm = "2330";
inline constexpr const char* kIXEReceiptForm = "2210B";

// What the rules give a row (nulls as the statement sees them).
QString ReceiptFormNumber(const tw::Value& typeCode, bool isAggregate, const tw::Value& nameTypeCode,
                          const tw::Value& outstandingLoanFlag);

// The rules as one SQL expression over the row alias `alias` (CASE, first match wins, '' at the
// end), over the row's own type, aggregation and outstanding-loan flag.
QString ReceiptFormNumberSql(const QString& alias);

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
