#pragma once
// Books for the report rebuild: a committee loaded as the current one, its reports and their
// receipts and expenditures, and recording stand-ins for the print-table builder and the audit
// (what they were asked, in order, and what they answer).
#include "BookRows.h"
#include "ReportAuditor.h"
#include "ReportTablesBuilder.h"
#include "clsCommitteeInfo.h"
#include "modGlobal.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace twtest {

// What the stand-ins were asked, and how they answer.
struct EngineLog {
    QStringList calls;
    int buildersMade = 0;
    bool tablesOk = true;
    bool auditOk = true;
    std::function<void()> duringBuild;   // runs inside CreateReportTable
};

class RecordingTables : public ReportTablesBuilder {
public:
    explicit RecordingTables(EngineLog& log) : log_(log) { ++log_.buildersMade; }
    void setCommitteeID(long id) override { log_.calls << QStringLiteral("tables committee %1").arg(id); }
    void setReportID(long id) override { log_.calls << QStringLiteral("tables report %1").arg(id); }
    void setReportDate(const QString& d) override { log_.calls << QStringLiteral("tables date ") + d; }
    void setParentEntityName(const QString& n) override { log_.calls << QStringLiteral("tables parent ") + n; }
    void CreateReportTable(bool clearOnly, bool& ok) override
    {
        log_.calls << (clearOnly ? QStringLiteral("tables clear") : QStringLiteral("tables build"));
        if (log_.duringBuild)
            log_.duringBuild();
        ok = log_.tablesOk;
    }
    void UpdateReportSummary(long, bool, const QString&, long, const QString&, const QString&, bool& ok) override
    {
        ok = true;
    }

private:
    EngineLog& log_;
};

class RecordingAudit : public ReportAuditor {
public:
    explicit RecordingAudit(EngineLog& log) : log_(log) {}
    void setCommitteeID(long id) override { committee_ = id; }
    void setReportID(long id) override { report_ = id; }
    bool AuditReport() override
    {
        log_.calls << QStringLiteral("audit %1/%2").arg(committee_).arg(report_);
        return log_.auditOk;
    }
    bool DeleteAuditByReport() override { return false; }

private:
    EngineLog& log_;
    long committee_ = 0;
    long report_ = 0;
};

class RebuildFixture : public BookRows {
protected:
    void SetUp() override
    {
        BookRows::SetUp();
        ReportTablesBuilder::SetFactory([this] { return std::make_unique<RecordingTables>(log); });
        ReportAuditor::SetFactory([this] { return std::make_unique<RecordingAudit>(log); });
    }
    void TearDown() override
    {
        ReportTablesBuilder::SetFactory({});
        ReportAuditor::SetFactory({});
        BookRows::TearDown();
    }

    // A committee, made the current one.
    long committee(Cols more = {})
    {
        Cols cols{{"Comm_name", "FRIENDS OF QUARVEL"}, {"comm_type_code", "CAN"}, {"comm_level_code", "S"},
                  {"tav_id", "ABC-123456-C-001"}, {"Name_ID", addName("FRIENDS OF QUARVEL")}};
        merge(cols, std::move(more));
        const long id = addCommittee(cols);
        loadCommittee(id);
        return id;
    }
    void loadCommittee(long id)
    {
        auto info = std::make_shared<clsCommitteeInfo>();
        info->setID(id);
        ASSERT_TRUE(info->GetCommitteeInfo());
        modGlobal::gCommitteeInfo = info;
    }
    // A first-quarter 2024 disclosure report on the 2007 forms, flagged as having new information.
    long report(long committee, Cols more = {})
    {
        Cols cols{{"Committee_id", committee}, {"report_year", 2024}, {"type_code", "DIS"}, {"Sub_type_code", "QTR1"},
                  {"Sub_type_desc", "FIRST QUARTER"}, {"schedule_code", "S"}, {"amendment_sequence", 0},
                  {"start_date", "2024-01-01"}, {"end_date", "2024-03-31"}, {"form_version_Code", "2007"},
                  {"has_updated_info", true}, {"Fundraiser_count", 2}};
        merge(cols, std::move(more));
        const long id = insert("comm_report_new", cols);
        exec("UPDATE comm_report_new SET Group_id = unique_id WHERE unique_id = ?", {id});
        return id;
    }
    // The chosen columns of every row of the report in `table`, ordered by `order`: each row's
    // values joined by "|", NULL for an empty one.
    QStringList rows(const QString& table, long reportID, const QString& columns, const QString& order = "unique_id")
    {
        QStringList out;
        auto rs = query(QStringLiteral("SELECT %1 FROM %2 WHERE Report_id = ? ORDER BY %3").arg(columns, table, order),
                        {reportID});
        for (; rs && !rs->eof(); rs->moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->fieldCount(); ++i)
                cells << (rs->field(i).isNull() ? QStringLiteral("NULL") : rs->field(i).text());
            out << cells.join(u'|');
        }
        return out;
    }
    // What the print-table builder leaves for the snapshot of a committee that reports on the print
    // tables' totals: the period's row of the summary print table (none written twice).
    void printedSummary(long reportID)
    {
        if (scalar("SELECT count(*) FROM \"2002_Report_Summary\" WHERE report_id = ? AND type_code = 'RP'", {reportID})
                .toLong()
            == 0)
            insert("2002_Report_Summary", {{"report_id", reportID}, {"type_code", "RP"}});
    }
    long count(const QString& table, long reportID)
    {
        return long(scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Report_id = ?").arg(table), {reportID}).toLong());
    }

    EngineLog log;
};

}
