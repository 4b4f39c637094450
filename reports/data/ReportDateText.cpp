/*
 * Reads typed dates after unifying their separators, so "1.5.2012" is parsed as "1-5-2012", and
 * gives nothing for years before 1753.
 */
#include "ReportDateText.h"

#include "DateText.h"

namespace ReportDateText {

std::optional<QDateTime> Read(const QString& text)
{
    QString s = text;
    s.replace(u'.', u'-');
    s.replace(u'\\', u'/');
    const auto d = tw::datetext::parse(s.trimmed());
    if (!d || d->date().year() < 1753)
        return std::nullopt;
    return d;
}

QString PeriodDate(const QString& text)
{
    const auto d = Read(text);
    return d ? tw::datetext::mdy(*d) : QString();
}

}
