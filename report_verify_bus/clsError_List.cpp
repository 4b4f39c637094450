/*
 * Loads the import errors of one report with a single query and counts them, leaving the rows in
 * the inherited record set for the caller to read.
 */
#include "clsError_List.h"

#include "modErrorMgmt.h"

namespace TW_Report_Verify_bus {

clsError_List::clsError_List() = default;

const tw::agency::ClassInfo& clsError_List::Info()
{
    static const tw::agency::ClassInfo info{QStringLiteral("TW_Report_Verify_bus"), QStringLiteral("clsError_List"),
                                            QStringLiteral("9af4889a-6966-471c-bbbc-351e0717c61b"),
                                            QStringLiteral("5cc7bc77-249e-4950-af4b-2ba603c0452d"),
                                            {}};
    return info;
}

bool clsError_List::GetErrorList(int32_t report_id)
{
    try {
        // Zeroed before anything can fail, so Count() does not show an earlier report's number
        // after a false result.
        count_ = 0;
        const QString sql = QStringLiteral("select unique_id, error_severity_desc, report_section_desc, field_name, "
                                           "coalesce(message, external_message, '') as \"Message\", update_date "
                                           "From vw_tw_ref_report_import_errors_detail "
                                           "Where import_report_id = ")
                            + QString::number(report_id);
        // Text returned by load ends the call, and so does a result without rows; the caller gets
        // the same false for both.
        if (!load(sql).isEmpty() || !DataReady())
            return false;
        count_ = recordset().rowCount();
        return true;
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsError_list.GetErrorList"));
        return false;
    }
}

}
