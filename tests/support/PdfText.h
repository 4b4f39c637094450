#pragma once
// What poppler reads in a PDF file the program printed: the text of each page and the lines of
// pdfinfo. The text of the whole file is read by one pdftotext run (a run per page cost a second
// on a long form list).
#include <QString>
#include <QStringList>

namespace twtest {

// The text of each page, each one ending in the form feed pdftotext puts after a page (as a run
// over that page alone gives it); empty when the file cannot be read.
QStringList pdfPages(const QString& file);
// The text of page `page` (from 1); "" past the last page.
QString pdfPageText(const QString& file, int page);
// A line of pdfinfo: "Pages", "Page size" ("612 x 792 pts (letter)"); "" when it has none.
QString pdfInfo(const QString& file, const QString& key);
// Wider than high?
bool pdfLandscape(const QString& file);

}
