#pragma once
// The figures a schedule's row carries beside its own amount, held to the books over any rebuilt
// book (worked out here from the rows themselves), in the print tables the paper is printed from
// and in the snapshot the file is written from:
// - a loan's balance on each loan repayment (in every slot of an entry) and forgiven loan: what the
//   loan still owes at the end of the row's day, as the loans still owed count it; on each loan
//   still owed: at the end of the period;
// - each exempt sale's total to date: what the committee's plans raised in its reports of the
//   election cycle up to the report's end, of a report and its amendments the latest amendment;
// - each debt's balance: what it owes at the end of the period, its begin balance with every item
//   incurred less every payment of its kind by then.
//
//     ASSERT_TRUE(rebuild(report));
//     twtest::expectRowFiguresAreTheBooks(report);

namespace twtest {

void expectRowFiguresAreTheBooks(long reportID);

}
