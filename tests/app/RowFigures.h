#pragma once
// The figures a row of a printed schedule and its filed record both carry, the same on the page
// and in the file, and in the print tables and the snapshot the books' own (RowFiguresInTheBooks.h):
// - a loan's balance on a loan repayment (KDF-1420, each slot of an entry; the 1998 forms' loan
//   repayments), a forgiven loan (KDF-1440) and a loan still owed (KDF-1430);
// - an exempt sale's total to date (KDF-1265);
// - a debt's balance (KDF-1610, KDF-1620), printed on its own sheets (those that name its creditor
//   and description), once.
// A printed row and its filed record are matched by what both show of it: its day and amount (a
// loan still owed: its day and the amount lent), a plan by its name and the amount it raised. A
// schedule the report's forms do not print (the exempt sales before the 2007 forms, a forgiven
// loan's balance on the 1998 forms) is held in the file and the books alone.
#include "FormVersionCode.h"
#include "PaperAndFile.h"

namespace twtest {

// `layout`: the forms the report is printed on.
void expectRowFiguresAgree(long reportID, FormVersionCode::Code layout, const QStringList& paper, const FiledFile& file);

// The rows a schedule of the layout prints with their figure, each "key|amount|figure" as the page
// shows them ("03/01/2025|50.00|225.00", "BAKE SALE|10.00|2,170.00"), sorted: the schedule by
// the first text of its pages ("KDF-1420", "Loan Repayments", "KDF-1265"); none for another.
QStringList printedRowFigures(const QStringList& paper, FormVersionCode::Code layout, const QString& pages);

}
