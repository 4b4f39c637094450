#pragma once
// The summary page held to the schedules it totals, over any rebuilt book: each summary line that
// a schedule itemises equals that schedule's total, in the print tables the paper is printed from
// and in the snapshot the file is written from, in each column the line has (a balance at the
// period's end, such as the loans outstanding or the debts owed, in both), and the figures that
// a rule of our own gives (what each loan still owes, who qualifies on a public-finance report)
// equal the books' figure worked out here from the rows themselves.
//
//     ASSERT_TRUE(rebuild(report));
//     twtest::expectSummaryFootsItsSchedules(report);
//
// A report whose summary holds no calculated lines (the independent-expenditure report, committees
// filing on their own forms) has none to hold; a level "F" committee's period holds only its two
// lines; a public-finance qualifying report holds its count of qualifying contributors and its
// total of receipts, filed as its cover prints them.

// What the loan of the receipts alias LOAN still owes in the books at the end of the day before
// DAY_AFTER (both SQL texts): lent, less its forgiveness, less its repayments and the refunds paid
// on it, each less what refunds received by then brought back of it (never below nothing), each
// dated before DAY_AFTER; nothing for a receipt that is no loan. Never null. Its own rows are F, X
// and B: DAY_AFTER names none of them.
#define TWTEST_LOAN_OWED_IN_THE_BOOKS(LOAN, DAY_AFTER)                                                              \
    "(CASE WHEN " LOAN ".type_code = 'LOAN' THEN ifnull(" LOAN ".amount, 0) "                                       \
    " - ifnull((SELECT sum(F.amount) FROM receipts F WHERE F.receipt_link = " LOAN ".unique_id "                    \
    "   AND F.type_code = 'FRLN' AND F.trans_date < " DAY_AFTER "), 0) "                                            \
    " - ifnull((SELECT sum(max(X.amount - ifnull((SELECT sum(B.amount) FROM receipts B "                           \
    "   WHERE B.expenditure_link = X.unique_id AND B.type_code = 'RFND' AND B.trans_date < " DAY_AFTER "), 0), 0)) "  \
    "   FROM expenditures X WHERE X.receipt_link = " LOAN ".unique_id "                                              \
    "   AND X.type_code IN ('LNRP', 'RFND') AND X.trans_date < " DAY_AFTER "), 0) ELSE 0 END)"

#include "Recordset.h"
#include "Value.h"

#include <QString>

#include <vector>

namespace twtest {

void expectSummaryFootsItsSchedules(long reportID);

// The statement of the books run binding as many of `params` as its marks number (?1, ?2, ...):
// the statements of these checks bind their figures by number, each using those it needs.
tw::db::RecordsetPtr queryNumbered(const QString& sql, const std::vector<tw::Value>& params);

}
