/*
 * Replaces line breaks with blanks so that a text fits on one line; a text without a break is
 * copied whole after one scan.
 */
#include "OneLine.h"

namespace tw::oneline {

namespace {

bool isBreak(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029);
}

}

bool hasBreak(QStringView text)
{
    for (const QChar c : text)
        if (isBreak(c))
            return true;
    return false;
}

QString of(QStringView text)
{
    if (!hasBreak(text))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!isBreak(c)) {
            out += c;
            continue;
        }
        out += u' ';
        // Skips the LF of a pair: "a\r\nb" becomes "a b".
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
    }
    return out;
}

}
