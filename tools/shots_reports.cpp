#include "ScreenshotWindows.h"

#include "CurrentCommittee.h"
#include "Recordset.h"
#include "clsCommitteeInfo.h"
#include "modGlobal.h"

#include <QTreeView>

namespace tw::tools {

namespace {

// A sample row written (a failure ends the tool with its message); its key.
long run(const QString& sql, const std::vector<Value>& params = {})
{
    modGlobal::Query(sql, params);
    return long(modGlobal::Query(QStringLiteral("select last_insert_rowid()"))->field(0).toLong());
}

// A committee with a year of quarterly reports: the first filed and amended twice, the second
// filed, the third waiting with new information, and an informational report.
long committeeWithReports()
{
    const long committee = run(QStringLiteral("insert into comm_info (org_type_code, comm_type_code, comm_level_code, Comm_name, "
                                              "tav_id, Date_effective) values ('C', 'PAC', 'S', 'FRIENDS OF ANN LEE', "
                                              "'CNC-000123-A-001', '2023-01-15')"));
    run(QStringLiteral("update comm_info set Group_id = unique_id where unique_id = ?"), {Value(committee)});
    struct Row { const char* type; const char* sub; const char* desc; int seq; const char* start; const char* end;
                 const char* due; const char* submit; int newInfo; };
    const Row rows[] = {
        {"DIS", "QTR1", "FIRST QUARTER", 0, "2026-01-01", "2026-03-31", "2026-04-15", "2026-04-10", 0},
        {"DIS", "QTR1", "FIRST QUARTER", 1, "2026-01-01", "2026-03-31", "2026-04-15", "2026-05-02", 0},
        {"DIS", "QTR1", "FIRST QUARTER", 2, "2026-01-01", "2026-03-31", "2026-04-15", "2026-05-20", 0},
        {"DIS", "QTR2", "SECOND QUARTER", 0, "2026-04-01", "2026-06-30", "2026-07-15", "2026-07-14", 0},
        {"DIS", "QTR3", "THIRD QUARTER", 0, "2026-07-01", "2026-09-30", "2026-10-15", nullptr, 1},
        {"INF", "CIX", "INDEPENDENT EXPENDITURES", 0, "2026-08-01", "2026-08-20", "2026-08-22", nullptr, 0},
    };
    for (const Row& r : rows) {
        const long id = run(QStringLiteral("insert into comm_report_new (Committee_id, report_year, type_code, Sub_type_code, "
                                           "Sub_type_desc, amendment_sequence, start_date, end_date, due_date, submit_date, "
                                           "filing_method_desc, schedule_code, schedule_desc, form_version_Code, has_updated_info) "
                                           "values (?, 2026, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'S', 'STATE', '2007', ?)"),
                            {Value(committee), Value(r.type), Value(r.sub), Value(r.desc), Value(r.seq), Value(r.start),
                             Value(r.end), Value(r.due), r.submit ? Value(r.submit) : Value(),
                             r.submit ? Value("ELECTRONIC") : Value(), Value(r.newInfo)});
        run(QStringLiteral("update comm_report_new set Group_id = unique_id where unique_id = ?"), {Value(id)});
    }
    // The third quarter follows the second.
    run(QStringLiteral("update comm_report_new set Previous_Group_ID = (select unique_id from comm_report_new "
                       "where Sub_type_code = 'QTR2'), Fundraiser_count = 2 where Sub_type_code = 'QTR3'"));
    modGlobal::gCommitteeInfo = std::make_shared<clsCommitteeInfo>();
    modGlobal::gCommitteeInfo->setID(committee);
    modGlobal::gCommitteeInfo->GetCommitteeInfo();
    CurrentCommittee::Set(committee, QStringLiteral("CNC-000123-A-001"));
    return committee;
}

}

void addReportScenes(Scenes& s)
{
    s[QStringLiteral("frmReportList")] = {
        [](const QString&) -> WindowProperties {
            return {{"Mode", 2},
                    {"CommitteeID", qlonglong(committeeWithReports())},
                    {"CommitteeType", "PAC"},
                    {"IsSelectable", false},
                    {"IsEditable", true}};
        },
        {}};
    // The report information window: the third quarter being edited, or ("INF") a new
    // informational report.
    s[QStringLiteral("frmReportInfo")] = {
        [](const QString& tab) -> WindowProperties {
            const long committee = committeeWithReports();
            if (tab == u"INF")
                return {{"Mode", 1}, {"CommitteeID", qlonglong(committee)}, {"FormType", "INF"}};
            const long third = long(modGlobal::Query(QStringLiteral("select unique_id from comm_report_new "
                                                                    "where Sub_type_code = 'QTR3'"))
                                        ->field(0)
                                        .toLong());
            return {{"Mode", 2}, {"CommitteeID", qlonglong(committee)}, {"FormType", "DIS"}, {"ReportID", qlonglong(third)}};
        },
        {}};
}

}
