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

namespace twtest {

void expectSummaryFootsItsSchedules(long reportID);

}
