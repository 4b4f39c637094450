#pragma once
// The qualifying contributions of a public-finance report: one rule for the count and total that
// the printed cover shows (the print tables) and the summary record files and the audit checks
// (the snapshot).
//
//     RecordsetPtr rs;   // the statement run with ?1 the committee, ?2 the first day, ?3 the day after the last
//     read(QualifyingContributions::ReceiptsSql(), {committee, first, afterLast}, rs);
//     const QualifyingContributions::Figures f = QualifyingContributions::Count(*rs, reportKind);
#include "Value.h"

#include <QString>

namespace tw::db {
class Recordset;
}

namespace QualifyingContributions {

// Whether a report of `reportKind` is a public-finance qualifying report ("JQY", "VEQ", "MVEQ").
bool IsQualifyingReport(const QString& reportKind);

// The net amounts a qualifying receipt may have, both included, by the report's kind: "JQY" 10 to
// 500, "VEQ" 10 to 200, "MVEQ" 5 to 20; any other kind 0 to 0.
struct Bounds {
    tw::Currency lower, upper;
};
Bounds Of(const QString& reportKind);

// What is left of the receipt `receipt` (an alias of the receipts table) after the period's
// refunds paid on it ("RFND" expenditures that refer to it, dated from `from`, before `afterLast`:
// two ?-marks): the gift (the largest original amount they record, else the receipt's own amount)
// less what they paid back. Null when none refers to it; a loan's repayment is no refund. The
// cover, the rows listed and printed, and the rows filed take a qualifying report's net receipts
// from here.
QString LeftAfterRefundsSql(const QString& receipt, const QString& from, const QString& afterLast);

// The committee's (?1) receipts of every type dated in the period (from ?2, before ?3), each with
// its contributor, its amount and what the period's refunds paid on it leave of it.
QString ReceiptsSql();

struct Figures {
    long contributors = 0;     // distinct contributors with a receipt whose net amount is in the bounds
    tw::Currency netReceipts;  // the receipts' net amounts, one below 0 counting as nothing
    bool anyReceipt = false;   // the period has a receipt
};
// The figures of the rows of ReceiptsSql for a report of `reportKind`. A receipt's net amount is
// what the period's refunds paid on it leave of it (LeftAfterRefundsSql), or its amount
// when none does; the count and the total take that one figure. A receipt without a contributor
// qualifies nobody.
Figures Count(tw::db::Recordset& receipts, const QString& reportKind);

}
