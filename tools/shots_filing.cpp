#include "ScreenshotWindows.h"

#include "Recordset.h"
#include "modGlobal.h"

namespace tw::tools {

void addFilingScenes(Scenes& s)
{
    // The export window over the first quarter of the sample committee, its name proposed.
    s[QStringLiteral("frmReportExport")] = {
        [](const QString&) -> WindowProperties {
            const long committee = sampleBooks();
            modGlobal::Query(QStringLiteral("insert into comm_report_new (Committee_id, report_year, type_code, Sub_type_code, "
                                            "Sub_type_desc, amendment_sequence, start_date, end_date, form_version_Code) "
                                            "values (?, 2026, 'DIS', 'QTR1', 'FIRST QUARTER', 0, '2026-01-01', '2026-03-31', "
                                            "'2007')"),
                             {Value(committee)});
            const long report = long(modGlobal::Query(QStringLiteral("select last_insert_rowid()"))->field(0).toLong());
            return {{"CommitteeID", qlonglong(committee)}, {"ReportID", qlonglong(report)}, {"IsOldReport", false}};
        },
        {}};
}

}
