#pragma once
// What poppler reads in a PDF file the program printed: the text of each page and how its pages
// lie. The text of the whole file is read by one pdftotext run (a run per page cost a second on
// a long form list).
#include "Currency.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace twtest {

// The text of every page, in order (pdftotext -layout); empty when the file cannot be read.
QStringList pdfPageTexts(const QString& file);
// The text of every page in the order the page draws it (pdftotext -raw): a text set over several
// lines of its box comes out line after line, not beside its neighbours' lines.
QStringList pdfDrawnPageTexts(const QString& file);
// The same, each page's text ending in the form feed pdftotext puts after it.
QStringList pdfPages(const QString& file);
// pdfPages of each file, the pdftotext runs side by side (a long list of printed files reads in
// a fraction of the time of one run after another).
QList<QStringList> pdfPagesOfEach(const QStringList& files);
// The text of page `page` (from 1); "" past the last page.
QString pdfPageText(const QString& file, int page);
// A line of pdfinfo: "Pages", "Page size" ("612 x 792 pts (letter)"); "" when it has none.
QString pdfInfo(const QString& file, const QString& key);
// Wider than high (the first page's size)?
bool pdfIsLandscape(const QString& file);
// The pages of a printed form ("KDF-1310"): those that begin with its number.
QStringList formPages(const QStringList& pages, const QString& form);

// ---- reading a page's lines ----

// The first of `lines` after the line `at` that holds anything; -1 when none does.
qsizetype nextFilledLine(const QStringList& lines, qsizetype at);
// Its text; "" when none.
QString lineBelow(const QStringList& lines, qsizetype at);
// What `line` prints from the column `at` to the next gap of two blanks or more: one field of a row
// of fields.
QString fieldAt(const QString& line, qsizetype at);
// What the pages print in the field below each place a line of `pages` shows `label` (not the
// label of a further slot, "Form of payment (2)"): the field at the label's column (fieldAt) of the
// first line below that holds anything, in the pages' order.
QStringList fieldsBelow(const QStringList& pages, const QString& label);

// An amount as the page prints it ("1,234.50", "-20.00"), standing between blanks on its line:
// its text and the column after its last character.
struct PrintedAmount {
    QString text;
    qsizetype end = 0;
};
// The amounts printed on `line`, left to right.
std::vector<PrintedAmount> amountsOn(const QString& line);
// The amounts ("1,234.50") printed on the first line that holds anything below each line of
// `pages` that holds `label`, left to right and line after line.
QStringList amountsBelow(const QStringList& pages, const QString& label);

// An amount as the page ("1,234.50") or the filing data file ("1234.5000") writes it; "" (a field
// left empty) is 0, a text that is no amount none.
std::optional<tw::Currency> amountOfText(const QString& text);
// The same, Currency::min() for a text that is no amount.
tw::Currency amountOf(const QString& text);

// The entries that pages list, each beginning with its full name below the label "Full name":
// the name (the first column below the label) and the entry's text, from the name's line down to
// the next entry's label, in the pages' order.
struct NamedEntry {
    QString name;
    QString text;
};
std::vector<NamedEntry> namedEntries(const QStringList& pages);

}
