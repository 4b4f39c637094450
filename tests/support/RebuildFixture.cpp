#include "RebuildFixture.h"

#include "ControlFormats.h"
#include "ReportRefresh.h"

namespace twtest {

bool RecordingTables::CreateReportTable(const ReportHeader& report)
{
    log_.calls << QStringLiteral("tables committee %1").arg(report.committeeID)
               << QStringLiteral("tables date ") + report.reportDate << QStringLiteral("tables report %1").arg(report.reportID);
    if (!report.parentEntityName.isEmpty())
        log_.calls << QStringLiteral("tables parent ") + report.parentEntityName;
    log_.calls << QStringLiteral("tables build");
    // Runs after the build is logged and before the answer is read, so the hook can still change
    // tablesOk for this very call.
    if (log_.duringBuild)
        log_.duringBuild();
    return log_.tablesOk;
}

bool RecordingTables::ClearReportTables(long committeeID, long reportID)
{
    log_.calls << QStringLiteral("tables committee %1").arg(committeeID) << QStringLiteral("tables report %1").arg(reportID)
               << QStringLiteral("tables clear");
    return log_.tablesOk;
}

bool RecordingAudit::AuditReport(const ReportHeader& report)
{
    log_.calls << QStringLiteral("audit %1/%2").arg(report.committeeID).arg(report.reportID);
    return log_.auditOk;
}

void RebuildFixture::SetUp()
{
    BookRows::SetUp();
    // Both factories capture this fixture, and what they make holds a reference to its log, so
    // neither may be used after the fixture is gone.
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
    // A failed assertion leaves only this function: the previous committee stays current and
    // committee() still returns the new id.
    ASSERT_TRUE(info->GetCommitteeInfo());
    modGlobal::gCommitteeInfo = info;
}

long RebuildFixture::report(long committee, Cols more)
{
    Cols cols{{"schedule_code", "S"}, {"Fundraiser_count", 2}};
    merge(cols, std::move(more));
    return addFlaggedReport(committee, std::move(cols));
}

ReportHeader RebuildFixture::header(long committee, long reportID, const Period& p)
{
    // With no such report the header starts blank and still gets the keys and the period's values.
    std::optional<ReportHeader> read = ReportHeader::Read(committee, reportID);
    ReportHeader h = read ? *read : ReportHeader();
    h.committeeID = committee;
    h.reportID = reportID;
    h.reportCode = p.code;
    h.startDate = p.start;
    h.endDate = p.end;
    h.filingDate = p.filed;
    // A year of 0 takes the start's: "01/01/2024" gives "2024". The start must be in MM/dd/yyyy
    // form.
    h.year = QString::number(p.year ? p.year : QDate::fromString(p.start, "MM/dd/yyyy").year());
    h.showAllReceipts = !p.aggregate;
    h.showAllExpenditures = !p.aggregateExpenditures;
    // The cycle comes from the current committee, not from the `committee` argument, so load that
    // one first.
    const clsCommitteeInfo& c = modGlobal::CommitteeInfo();
    h.cycleStartDate = modControlFuns::FormatDateText(c.GetCycleStartDate(p.start));
    h.activityStartDate = ReportHeader::ActivityStartDate(c.OrganizeDate(), h.cycleStartDate);
    return h;
}

bool RebuildFixture::refresh(long committee, long reportID, long& formVersion, bool force, bool allowSubmitted)
{
    const std::optional<ReportHeader> report = ReportHeader::Read(committee, reportID);
    // Without a header the check is not called, and formVersion keeps the caller's value.
    return report && modMisc::CheckForReportUpdate(*report, formVersion, force, allowSubmitted);
}

bool RebuildFixture::snapshot(long committee, long reportID, const Period& p)
{
    // Must come before CreateReport, which reads this row.
    printedSummary(reportID);
    clsDoc doc;
    return doc.CreateReport(header(committee, reportID, p));
}

QStringList RebuildFixture::rows(const QString& table, long reportID, const QString& columns, const QString& order)
{
    // Only the report's key is bound; the rest is pasted in as given, so a table name starting
    // with a digit must bring its own quotes.
    return rowTexts(QStringLiteral("SELECT %1 FROM %2 WHERE Report_id = ? ORDER BY %3").arg(columns, table, order), {reportID});
}

void RebuildFixture::printedSummary(long reportID)
{
    // Inserting only at a count of 0 lets a test snapshot the same report repeatedly.
    if (scalar("SELECT count(*) FROM \"2002_Report_Summary\" WHERE report_id = ? AND type_code = 'RP'", {reportID}).toLong()
        == 0)
        insert("2002_Report_Summary", {{"report_id", reportID}, {"type_code", "RP"}});
}

long RebuildFixture::count(const QString& table, long reportID) { return count(table, QStringLiteral("Report_id = ?"), {reportID}); }

}
