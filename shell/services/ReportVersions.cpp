/*
 * Builds the SQL condition pairing two rows as versions of one report; IS lets null match null.
 */
#include "ReportVersions.h"

namespace ReportVersions {

QString Same(const QString& version, const QString& report)
{
    return QStringLiteral("%1.committee_id = %2.committee_id AND %1.report_year IS %2.report_year "
                          "AND %1.type_code IS %2.type_code AND %1.sub_type_code IS %2.sub_type_code")
        .arg(version, report);
}

}
