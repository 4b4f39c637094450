/*
 * Joins year and description, trimmed so that a missing one leaves no stray blank, and adds the
 * sequence only when it is above zero.
 */
#include "ReportName.h"

namespace ReportName {

QString Shown(const QString& reportYear, const QString& subTypeDesc, const tw::Value& amendmentSequence)
{
    QString name = (reportYear + u' ' + subTypeDesc).trimmed();
    if (!amendmentSequence.isNull() && amendmentSequence.toLong() > 0)
        name += QStringLiteral(" Amend #") + amendmentSequence.text();
    return name;
}

QString Shown(const ReportHeader& report)
{
    return Shown(report.year, report.reportDesc, report.stored(QStringLiteral("amendment_sequence")));
}

}
