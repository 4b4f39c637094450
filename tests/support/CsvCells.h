#pragma once
// A CSV file's cells as a spreadsheet reads them: cells between double quotes (a doubled quote
// inside one is a quote) or bare, joined by commas, lines ending with CR LF; bytes as Latin-1.
#include <QByteArray>
#include <QStringList>
#include <vector>

namespace twtest {

std::vector<QStringList> csvCells(const QByteArray& bytes);

}
