#pragma once
// A printed sheet carries what it shows. For a report's printed pages (read with pdftotext) and
// the print tables they are printed from, every schedule that prints "Total this page" (every
// form, every sheet):
// - each sheet's "Total this page" is the sum of the entries that begin on it: of the amounts of
//   the rows (ScheduleRows.h) whose line is first shown on it (a row's further candidate lines,
//   and the sheets that hold only those, add nothing); on the debt schedules, which total their
//   debts' balances, of the outstanding balances the sheet shows;
// - each entry of a form that prints one form line is stored on the sheet it begins on;
// - the sheets add up to the "Total of this schedule" printed on the last;
// and the print tables' own pages add up the same way (PageAmounts.h).
//
//     twtest::expectSheetsCarryWhatTheyShow(report, pdfPageTexts(file), scheduleRows(report, false));
#include "ScheduleRows.h"

#include <QStringList>

#include <vector>

namespace twtest {

// `all`: the report's rows, as scheduleRows gives them.
void expectSheetsCarryWhatTheyShow(long reportID, const QStringList& paper, const std::vector<ScheduleRow>& all);

// The figure each sheet of `form` ("KDF-2210C") prints under "Total this page", as printed
// ("1,820.00"; "" for none), in the sheets' order.
QStringList sheetTotals(const QStringList& paper, const QString& form);

}
