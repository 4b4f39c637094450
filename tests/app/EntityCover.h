#pragma once
// An independent-expenditure entity's report, or a 527 organisation's, printed on its own 2007
// forms, is one set of figures on its cover, on its lists and in the file:
// - printed: the cover's (KDF-2210A, KDF-2310) "Total receipts" is the "Total of this schedule"
//   of its receipt list (KDF-2210B, KDF-2330), and its "Total expenditures" that of its
//   expenditure list (KDF-2210C, KDF-2340); a list that prints no sheet totals 0.00;
// - filed: the period's summary record carries the cover's two totals.
//
//     expectEntityCoverIsItsLists("IXE", paper, file);
#include <QString>
#include <QStringList>

namespace twtest {

class FiledFile;

void expectEntityCoverIsItsLists(const QString& committeeType, const QStringList& paper, const FiledFile& file);

}
