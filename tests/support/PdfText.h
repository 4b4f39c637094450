#pragma once
// What poppler reads in a printed PDF file: the text of each page, and how its pages lie.
#include <QString>
#include <QStringList>

namespace twtest {

// The text of every page, in order (pdftotext -layout).
QStringList pdfPageTexts(const QString& file);
// Wider than high (pdfinfo's page size)?
bool pdfIsLandscape(const QString& file);

}
