/*
 * Reads the text in one pass, with a flag telling whether the current character lies between
 * quotes. A row is returned once its CR LF is reached, so text after the last one is not.
 */
#include "CsvCells.h"

#include <QString>

namespace twtest {

std::vector<QStringList> csvCells(const QByteArray& bytes)
{
    std::vector<QStringList> out;
    const QString text = QString::fromLatin1(bytes);
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool next = i + 1 < text.size();
        if (quoted) {
            // Must be tested before the closing quote: "a""b" reads as a"b.
            if (c == u'"' && next && text[i + 1] == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << cell;
            cell.clear();
        } else if (c == u'\r' && next && text[i + 1] == u'\n') {
            row << cell;
            cell.clear();
            out.push_back(row);
            row.clear();
            ++i;
        } else {
            // A lone CR or LF is kept as part of the cell.
            cell += c;
        }
    }
    return out;
}

}
