#include "RebuildFixture.h"

namespace twtest {

void RecordingTables::CreateReportTable(bool clearOnly, bool& ok)
{
    log_.calls << (clearOnly ? QStringLiteral("tables clear") : QStringLiteral("tables build"));
    if (log_.duringBuild)
        log_.duringBuild();
    ok = log_.tablesOk;
}

bool RecordingAudit::AuditReport()
{
    log_.calls << QStringLiteral("audit %1/%2").arg(committee_).arg(report_);
    return log_.auditOk;
}

void RebuildFixture::SetUp()
{
    BookRows::SetUp();
    ReportTablesBuilder::SetFactory([this] { return std::make_unique<RecordingTables>(log); });
    ReportAuditor::SetFactory([this] { return std::make_unique<RecordingAudit>(log); });
}

long RebuildFixture::committee(Cols more)
{
    Cols cols{{"Comm_name", "FRIENDS OF QUARVEL"}, {"comm_type_code", "CAN"}, {"comm_level_code", "S"},
              {"tav_id", "ABC-123456-C-001"}, {"Name_ID", addName("FRIENDS OF QUARVEL")}};
    merge(cols, std::move(more));
    const long id = addCommittee(cols);
    loadCommittee(id);
    return id;
}

void RebuildFixture::loadCommittee(long id)
{
    auto info = std::make_shared<clsCommitteeInfo>();
    info->setID(id);
    ASSERT_TRUE(info->GetCommitteeInfo());
    modGlobal::gCommitteeInfo = info;
}

long RebuildFixture::report(long committee, Cols more)
{
    Cols cols{{"schedule_code", "S"}, {"Fundraiser_count", 2}};
    merge(cols, std::move(more));
    return addFlaggedReport(committee, std::move(cols));
}

bool RebuildFixture::snapshot(long committee, long reportID, const Period& p)
{
    printedSummary(reportID);
    clsDoc doc;
    doc.setCommitteeID(committee);
    doc.setReportID(reportID);
    doc.setReportCode(p.code);
    doc.setStartDate(p.start);
    doc.setEndDate(p.end);
    doc.setFilingDate(p.filed);
    doc.setReportYear(p.year ? p.year : QDate::fromString(p.start, "MM/dd/yyyy").year());
    return doc.CreateReport(p.aggregate, p.aggregateExpenditures);
}

QStringList RebuildFixture::rows(const QString& table, long reportID, const QString& columns, const QString& order)
{
    return rowTexts(QStringLiteral("SELECT %1 FROM %2 WHERE Report_id = ? ORDER BY %3").arg(columns, table, order), {reportID});
}

void RebuildFixture::printedSummary(long reportID)
{
    if (scalar("SELECT count(*) FROM \"2002_Report_Summary\" WHERE report_id = ? AND type_code = 'RP'", {reportID}).toLong()
        == 0)
        insert("2002_Report_Summary", {{"report_id", reportID}, {"type_code", "RP"}});
}

long RebuildFixture::count(const QString& table, long reportID) { return count(table, QStringLiteral("Report_id = ?"), {reportID}); }

}
