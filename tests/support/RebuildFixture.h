#pragma once
// Books for the report rebuild and the engines that read its snapshot (link
// tw_testsupport_snapshot): a committee loaded as the current one, its reports and their receipts
// and expenditures, recording stand-ins for the print-table builder and the audit (what they were
// asked, in order, and what they answer), the snapshot of a report rebuilt over a period, and its
// rows read back.
//
//     class MyTest : public twtest::RebuildFixture {};
//     const long c = committee();                        // current, "FRIENDS OF QUARVEL"
//     receipt("GEN", "50.00", "2024-02-01", {{"Committee_id", c}});
//     const long r = report(c);                          // first quarter 2024, flagged
//     ASSERT_TRUE(snapshot(c, r));                       // clsDoc over the period (01/01-03/31/2024)
//     EXPECT_EQ(rows("report_receipt", r, "Amount"), QStringList{"500000"});
#include "BookRows.h"
#include "ReportAuditor.h"
#include "ReportTablesBuilder.h"
#include "StoredHeader.h"
#include "clsCommitteeInfo.h"
#include "clsDoc.h"
#include "modGlobal.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace twtest {

// A rebuild of one report over one period. A year of 0 is the start's year.
struct Period {
    QString start = "01/01/2024";
    QString end = "03/31/2024";
    QString code = "QTR1";
    bool aggregate = true;   // small receipts reported in aggregate
    QString filed = {};   // initialised here, so a Period{...} may leave it out
    int year = 0;
    bool aggregateExpenditures = true;
};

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
    // Logs the report it was given ("tables committee", "tables date", "tables report", "tables
    // parent" when it has one) and "tables build" or "tables clear".
    bool CreateReportTable(const ReportHeader& report) override;
    bool ClearReportTables(long committeeID, long reportID) override;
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
    bool AuditReport(const ReportHeader& report) override;
    bool DeleteAuditByReport(long, long) override { return false; }

private:
    EngineLog& log_;
};

class RebuildFixture : public BookRows {
protected:
    using Period = twtest::Period;
    using ServiceFixture::count;

    void SetUp() override;

    // A committee, made the current one.
    long committee(Cols more = {});
    void loadCommittee(long id);
    // A first-quarter 2024 disclosure report on the 2007 forms, state schedule, two fund-raisers,
    // flagged as having new information.
    long report(long committee, Cols more = {});
    // The report's header as its row gives it, but for what the period says (its days, code,
    // filing date, year and aggregation, the cycle of its start).
    ReportHeader header(long committee, long reportID, const Period& p = Period());
    // The rebuild as a command asks for it, with the header it read; false, and nothing asked,
    // when the committee has no such report.
    static bool refresh(long committee, long reportID, long& formVersion, bool force = true, bool allowSubmitted = false);
    // The report's snapshot rebuilt over the period by clsDoc, as the refresh asks for it (with
    // the print tables' summary row it reads); its result.
    bool snapshot(long committee, long reportID, const Period& p = Period());
    // The chosen columns of every row of the report in `table`, ordered by `order`: each row's
    // values joined by "|", NULL for an empty one.
    QStringList rows(const QString& table, long reportID, const QString& columns, const QString& order = "unique_id");
    // What the print-table builder leaves for the snapshot of a committee that reports on the print
    // tables' totals: the period's row of the summary print table (none written twice).
    void printedSummary(long reportID);
    // The report's rows in `table`.
    long count(const QString& table, long reportID);

    EngineLog log;
};

}
