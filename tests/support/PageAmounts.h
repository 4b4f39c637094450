#pragma once
// The pages of the report's schedules as the print tables store them, over any rebuilt book: on
// each form line (rows of none print on no sheet), every page's amount (the amount_page of the
// rows stored on that page, one figure) is the sum of what the entries stored on that page add to
// it, and the pages add up to the line's total (amount_max):
// - a receipt its amount (a loan still owed its balance, an earlier receipt nothing), an
//   expenditure its amount (an independent expenditure once, whatever its candidate lines), each
//   further row of an entry on the page of the row it prints within;
// - a debt its ending balance; an event's item reported in aggregate its total, on the page of the
//   event row it prints under; a transfer, an exempt sale and an independent expenditure of the
//   notice (KDF-2520) its amount.
//
//     ASSERT_TRUE(rebuild(report));
//     twtest::expectPageAmountsAddUp(report);

namespace twtest {

void expectPageAmountsAddUp(long reportID);

}
