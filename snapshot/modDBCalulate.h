#pragma once
// What the books give the reports between rebuilds.
//
// Edit propagation: what an entry window runs after it has written its row, so that the reports
// and the copies other rows keep stay in line with the books. Each operation holds a transaction
// of its own, which nests inside the caller's as a savepoint: at its first failed statement it
// rolls back its own part and returns false, and the caller decides about the rest.
//
// Sums to date, a loan's balance and the summary sums: reads only.
//
// Every statement runs on the first connection through the common query path, with its values
// bound (only the amounts recorded from before the program are read through a private
// connection); a run-time error is raised again to the caller with " (modDBCalculate.<routine>)"
// added to its source (GetSumToDateValues shows it instead). Days are whole days: "up to D" takes
// a time of day on D in, "from D" every time of that day.
#include "Value.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace modDBCalulate {

// A money value as a query hands it back: a money column as Currency, a sum (or other expression)
// over money columns as the ten-thousandths the books store; nothing, or anything unreadable, 0.
tw::Currency MoneyOf(const tw::Value& v);

// ---- edit propagation ----

// Marks as having new information every report of the committee that starts on or before `date`
// and, unless `allEarlier`, ends on or after it. True when the statement ran.
bool UpdateAffectedReport(long committeeID, const QDateTime& date, bool allEarlier);

// Gives the committee's receipts and expenditures that refer to the receipt (receipt_link) its
// date and amount as their original_date and original_amount, and marks every report whose
// receipt or expenditure snapshot holds one of them. False when a statement fails (nothing kept).
bool UpdateLinkedReceipts(long committeeID, long receiptID, const QDateTime& date, tw::Currency amount);

// The same for the rows that refer to an expenditure (expenditure_link).
bool UpdateLinkedExpenditures(long committeeID, long expenditureID, const QDateTime& date, tw::Currency amount);

// An event's amount as the sum of the shares its items are carried by (0 when none is left), each
// receipt that carries its items, and each "GNS" receipt of the event, as the sum of its own
// shares (0 when it has none), and the reports holding the event marked. False when a statement
// fails (nothing kept).
bool UpdateLinkedGnSAmount(long committeeID, long gnsID);

// A debt's paid amount and end balance from its payments current on asOfDate ("mm/dd/yyyy"): the
// receipts (kind "REC") or expenditures (kind "EXP") linked to it (RecomputeDebt, the incurred
// amount as the debt holds it); every report holding the debt or a payment on it is marked. False
// for any other kind (the test is exact), for a debt with no row current on that day, and when a
// statement fails (nothing is then kept). The committee is not read: the debt's ID alone selects.
bool UpdateLinkedDebtAmounts(long committeeID, long debtID, const QString& kind, const QString& asOfDate);

// The same, telling a debt that was recomputed from one with nothing to recompute (no row current
// on the day) and from a recompute that failed (an unknown kind, or a statement that failed:
// nothing is then kept). A save that must not pass over a failure asks this one.
enum class DebtRecompute { Done, NothingToRecompute, Failed };
DebtRecompute RecomputeLinkedDebtAmounts(long committeeID, long debtID, const QString& kind, const QString& asOfDate);

// Where a recompute takes a debt's paid amount from: the amount the debt holds, the receipts or
// the expenditures linked to it, or the payments of its own type ("TO" the receipts, "BY" the
// expenditures; a debt of another type keeps the amount it holds).
enum class DebtPaid { AsHeld, Receipts, Expenditures, OfItsType };

// What a recompute takes from the book; the rest of the debt's figures as the debt holds them.
struct DebtFromBook {
    DebtPaid paid = DebtPaid::AsHeld;
    bool incurred = false;         // the total of its items current on the day
    bool unchangedLeft = false;    // figures that come out as the debt holds them write nothing, mark nothing
};

// The one recompute of a debt's stored figures, whoever asks (a payment saved or deleted, an item
// written, the debt's window closed without a save): the debt's row current on asOfDate
// ("mm/dd/yyyy"); its begin balance, paid and incurred amounts, each to the cent (halves away from
// zero), the paid and incurred ones from the book as `from` says; its end balance begin +
// incurred - paid; the row stamped, and every report whose snapshot holds the debt or a payment on
// it marked. Only the amounts taken from the book and the end balance are written.
// NothingToRecompute for a debt with no row current on the day (and, with unchangedLeft, for one
// that holds its figures already); Failed when a statement fails (nothing is then kept). The
// debt's ID alone selects; its items are those of its own committee.
DebtRecompute RecomputeDebt(long debtID, const QString& asOfDate, const DebtFromBook& from);

// The total of a debt's incurred items current on asOfDate ("mm/dd/yyyy") and never deleted; 0
// when there are none. A query that fails, or a day that is no date, raises.
tw::Currency GetIncurredDebtTotal(long committeeID, long debtID, const QString& asOfDate);

// A debt's incurred amount as the total of its items current on asOfDate, and its end balance
// from it (RecomputeDebt, the paid amount as the debt holds it). True also for a debt with no row
// current on the day (nothing to recompute); false when a statement fails (nothing is then kept).
// The committee is not read: the debt's ID alone selects.
bool UpdateIncurredDebtAmount(long committeeID, long debtID, const QString& asOfDate);

// What a goods-and-services receipt bought at its event, one rule for the receipt window (the
// amount it shows and saves), the rebuild and the event's printed lines and filed items: the
// purchase line `line` (an alias of receipts_gns_items) buys no item that an event other than
// `event` offers (an SQL expression: a receipt's gns_link, or a mark; a line whose item is gone
// counts, and every line of a receipt with no event), and is in force on the day: never deleted, in
// force before `m.dayAfter` (a line with no effective date is) and not expired by `m.day` (marks
// or expressions of the statement, bound as whole days). A line of another event's item, bought
// while another event was chosen in the receipt window, is no purchase of the receipt's.
struct GnSDayMarks {
    QString day;
    QString dayAfter;
};
QString GnSPurchaseAtEvent(const QString& line, const QString& event, const GnSDayMarks& m);
// The amount of the goods-and-services receipt whose key is `receipt` (an SQL expression) at the
// event `event`: the sum of its purchases there by the rule above; null when it has none.
QString GnSReceiptAmount(const QString& receipt, const QString& event, const GnSDayMarks& m);
// The day and the day after it, bound as the rule's marks take them.
std::pair<tw::Value, tw::Value> GnSDays(const QDate& day);

// The committee's goods-and-services purchases at the prices their items have now: each line's
// amount its count times the price of the item it names (a line whose item is gone keeps its
// amount); with gnsItemID above 0 only the lines of that item. True when the statement ran.
bool UpdateGnSPurchaseAmounts(long committeeID, long gnsItemID = 0);

// Marks every report of the committee that reports the exempt sales plan: its exempt sale list
// holds the plan, it holds the plan's items with their results, or its snapshot holds the plan.
// True when the statement ran.
bool UpdateReportsOfExemptSale(long committeeID, long exemptSaleID);

// Writes an account's new code into the copies the committee's expenditures, receipts and both
// sides of its transfers keep. All four statements run; True only when every one of them ran.
bool UpdateAccountCodes(long committeeID, long accountID, const QString& code);

// ---- sums to date and a loan's balance ----

// The four raw sums of a name's sums to date, in one query: kind 1 the committee's receipts from
// the name, kind 2 its expenditures to the name. Window 1 runs from start1, window 2 from start2,
// both to endDate, every bound included ("mm/dd/yyyy" texts).
//   sum1, sum2: the transactions in window 1 and 2, refunds (and forgiven loans or repayments) left out;
//   sum3, sum4: the refunds of such transactions in window 1 and 2 whose refunded row lies in the
//               same window.
// A sum with no rows leaves its result as it was. False, with nothing written, for another kind,
// a text that is no date, or a query that fails.
bool GetSumToDate(long kind, long committeeID, long nameID, const QString& start2, const QString& endDate,
                  const QString& start1, tw::Currency& sum1, tw::Currency& sum2, tw::Currency& sum3,
                  tw::Currency& sum4);

// A name's two sums to date, net of refunds, with P, the amount recorded for the name from
// before the program was used (its X_Comm_Name row whose last_effective_date is on or after
// start1 and before endDate):
//   periodAmount = the window from start2 to endDate (P added only when addPreSoftware);
//   sumToDate    = P + the window from start1 to endDate.
// "" when both were written. Otherwise both are left as they were, the "clsReportTables Error"
// box has said why (no connection opened, a date is no date, the amount query or the sums
// failed), and the text says it again for the caller. Raises nothing. The amounts from before
// the program are read on the first connection (where a rebuild writes), or, without it, on a
// private one.
//
// With `pending`, the sums are those the books will give once that transaction is stored: it is
// counted as one of their rows, by the same conditions (a refund only against a refunded row the
// sums count, in the same window). An entry window passes the transaction it adds, whose typed
// amount is counted so and only so.
struct PendingTransaction {
    bool isReceipt = true;   // a receipt (else an expenditure)
    QString typeCode;
    QDate day;
    tw::Currency amount;
    long refundedID = 0;     // the row of the other side it refunds (expenditure_link or receipt_link); 0 none
};
QString GetSumToDateValues(bool isReceipt, long committeeID, long nameID, const QString& start1, const QString& start2,
                           const QString& endDate, tw::Currency& periodAmount, tw::Currency& sumToDate,
                           bool addPreSoftware, const PendingTransaction* pending = nullptr);

// While one lives, the sums of a name over a window are read once and kept (a rebuild asks the
// same in its print tables and its snapshot, over books nothing in it changes), and without the
// first connection the amounts from before the program are read through one private connection
// it keeps. Scopes nest; the outermost one forgets them.
class SumToDateConnection {
public:
    SumToDateConnection();
    ~SumToDateConnection();
    SumToDateConnection(const SumToDateConnection&) = delete;
    SumToDateConnection& operator=(const SumToDateConnection&) = delete;
};

// What is still owed on a loan receipt at the end of asOfDate, by the rule of the loans still owed
// (OutstandingLoans): its amount less its forgiveness ("FRLN" receipts) and its repayments and the
// refunds paid on it ("LNRP" and "RFND" expenditures, each less what refund receipts brought back
// of it), the loan's own committee's rows dated up to asOfDate. The loan's own date is not
// compared. 0 when there is no such receipt or it is no "LOAN" (the loans still owed count none
// but loans); a query that fails raises.
tw::Currency GetBalanceOfLoan(long loanID, const QDateTime& asOfDate);

// ---- the same figures for many rows in one statement ----
// A rebuild, a print table or an export asks for the figures above for every row of a section,
// with only the name or the loan changing. These give, for a whole set at once, exactly what the
// calls one by one give (the same rows counted, the same Null handling, day bounds and money), in
// a statement or two whatever the size of the set. They show no box and raise nothing for a failed
// statement: they give nothing, and the caller then asks row by row (whose calls say why).

// GetSumToDateValues's two results for one name.
struct SumToDateValues {
    tw::Currency periodAmount;   // result A: the window from start2, P added only with addPreSoftware
    tw::Currency sumToDate;      // result B: P + the window from start1
};

// GetSumToDateValues for every name of nameIDs with the same side, committee, windows and flag:
// for each name (repeats and names without any row included) the two results that the call for
// that name alone writes, on the first connection. Nothing when a date is no date, no connection
// opens or the book cannot run the set statements as written (the caller asks name by name, and
// that says why); a read that fails while the book is read raises.
std::optional<std::unordered_map<long, SumToDateValues>> GetSumToDateValuesOfNames(
    bool isReceipt, long committeeID, const std::vector<long>& nameIDs, const QString& start1, const QString& start2,
    const QString& endDate, bool addPreSoftware);
// The same for several second windows at once, each with its own flag (one read of the rows
// since the earliest start): the results of starts2[k] at [k].
struct SecondWindow {
    QString start2;
    bool addPreSoftware = false;
};
std::optional<std::vector<std::unordered_map<long, SumToDateValues>>> GetSumToDateValuesOfNamesInWindows(
    bool isReceipt, long committeeID, const std::vector<long>& nameIDs, const QString& start1,
    const std::vector<SecondWindow>& starts2, const QString& endDate);

// GetBalanceOfLoan for each (loan receipt's unique_id, as-of date) of `loans`: the balances in the
// same order, 0 for a loan that matches no "LOAN" receipt. Nothing when a date is not valid or the book
// cannot run the set statement as written; a read that fails while the book is read raises.
std::optional<std::vector<tw::Currency>> GetBalancesOfLoans(const std::vector<std::pair<long, QDateTime>>& loans);

// ---- summary sums (every row of the committee counts, current or not) ----

// What the committee's loans dated up to asOfDate ("mm/dd/yyyy") still owe at its end, each as the
// schedule of loans outstanding prints it (OutstandingLoans: less what was forgiven, and repaid by
// repayments and refunds less what came back of them, up to that day); 0 when there are none. A query
// that fails, or an as-of date that is no day, raises.
tw::Currency GetOutstandingLoansSum(long committeeID, const QString& asOfDate);

// The balance at the end of asOfDate of the committee's debts of debtType ("BY" owed by it, "TO"
// owed to it) that start by then or have no start: begin balances, plus what was incurred, less
// the "DEBT" payments (expenditures for "BY", receipts otherwise), each dated up to that day; 0
// when there are none. Given deletedBefore ("mm/dd/yyyy", the period's first day), a debt deleted
// before that day counts nothing, as the debt schedule no longer lists it. A query that fails, or
// a date that is no day, raises.
tw::Currency GetDebtsOwedSum(const QString& debtType, long committeeID, const QString& asOfDate,
                             const QString& deletedBefore = QString());

// The 48-hour notices' amount: always 0.
tw::Currency Get48HourSum(long committeeID, const QString& startDate, const QString& endDate);

}
