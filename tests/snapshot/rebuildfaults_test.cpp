// The rebuild of a rich 2007 quarter with each of its writes refused in turn, and each of its reads
// failed in turn both ways a read fails (refused when first stepped, failing after its first row),
// from a report marked as having new information: a refused write either fails the rebuild with
// one box and leaves the report to be updated with everything else as it was, or leaves every
// table as the clean rebuild left it; a failed read always fails it, with one box, the report to
// be updated and everything else as it was. The write loop runs over the print tables' writes and
// over the snapshot's and the audit's; then one cover count refused through the whole rebuild,
// the summary's loans and debts that cannot be read, a loan's row the database refuses with the
// rebuild's transaction, the rebuild on a full disk, and an Update that reads the report's row
// once. The same runs from a current report, and a rebuild that is killed, are in
// rebuildfaultscurrent_test.cpp.
#include "RebuildFaults.h"

using tw::Value;
using twtest::RebuildFaults;
using twtest::difference;
using twtest::isPrintTableWrite;
using twtest::isRead;
using twtest::kSnapshotTables;

namespace {

TEST_F(RebuildFaults, EachReadRefusedWhenItIsFirstSteppedFailsTheRebuildWithABox)
{
    const Outcome o = failEachRead(twtest::ReadFault::AtFirstStep);
    EXPECT_EQ(o.failedWithBox, o.refused) << "no read of the rebuild may fail unseen";
    record(o);
}

TEST_F(RebuildFaults, EachReadFailingAfterItsFirstRowFailsTheRebuildWithABox)
{
    const Outcome o = failEachRead(twtest::ReadFault::AfterFirstRow);
    EXPECT_EQ(o.failedWithBox, o.refused) << "no read of the rebuild may fail unseen";
    record(o);
}

TEST_F(RebuildFaults, EachRefusedWriteOfThePrintTablesFailsTheRebuildWithABox)
{
    const Outcome o = refuseEach(isPrintTableWrite);
    EXPECT_GT(o.refused, 50);
    EXPECT_EQ(o.failedWithBox + o.unchanged, o.refused);
    record(o);
}

TEST_F(RebuildFaults, EachRefusedWriteOfTheSnapshotAndTheAuditFailsTheRebuildWithABox)
{
    const Outcome o = refuseEach([](const QString& sql) { return !isPrintTableWrite(sql); });
    EXPECT_GT(o.refused, 10);
    EXPECT_EQ(o.failedWithBox + o.unchanged, o.refused);
    record(o);

    // The snapshot writes some rows through recordsets, below the statements counted above: the
    // first row of each table refused by the database itself.
    const QStringList clean = everything();
    Outcome rows;
    long withRows = 0;
    for (const char* table : kSnapshotTables) {
        SCOPED_TRACE(table);
        withRows += count(table, b.report2007) > 0;
        exec(QString("CREATE TRIGGER refused BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'refused for the test'); END")
                 .arg(table));
        const bool ok = rebuild(0);
        exec("DROP TRIGGER refused");
        judge(ok, clean, rows);
    }
    EXPECT_EQ(rows.failedWithBox, withRows);
    EXPECT_EQ(rows.unchanged, long(std::size(kSnapshotTables)) - withRows);
}

// The forms print a schedule by the count on the cover: a count that cannot be written (here
// KDF-1210's) must not leave a report that prints without that schedule and counts as current.
TEST_F(RebuildFaults, ARefusedCoverCountShowsTheBoxAndLeavesTheReportToBeUpdated)
{
    ASSERT_TRUE(rebuild(0));
    const QStringList before = rowTexts("SELECT unique_id FROM report_cover WHERE Report_id = ?", {b.report2007});
    exec("UPDATE comm_report_new SET has_updated_info = 1, update_date = NULL WHERE unique_id = ?", {b.report2007});
    boxes->clear();
    twtest::RefusingConnection::refuses() = [](const QString& sql, const std::vector<Value>&) {
        return sql.contains("SET Form_1210 = ?");
    };
    long formVersion = 0;
    EXPECT_FALSE(modMisc::CheckForReportUpdate(header(b.report2007), formVersion, true, false));
    twtest::RefusingConnection::refuses() = {};
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    const QString box = boxes->shown[0].text;
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(box.startsWith("clsReportTables Error\r\n")) << box.toStdString();
    EXPECT_TRUE(box.contains("[UpdateSectionAmounts]")) << box.toStdString();
    EXPECT_TRUE(box.contains("refused for the test")) << box.toStdString();
    EXPECT_TRUE(stillToBeUpdated());
    EXPECT_EQ(rowTexts("SELECT unique_id FROM report_cover WHERE Report_id = ?", {b.report2007}), before)
        << "the snapshot of the last update stays";
}

// The quarter's summary reads $800.00 of loans outstanding ($1,000 lent, $200 repaid) and $200.00
// of debts owed by the committee. A read of either figure that fails, when it is first stepped or
// after its row, fails the rebuild with one box; the report stays to be updated, and neither the
// print tables nor the snapshot hold a summary that reads 0.00 for it: the last snapshot keeps
// its figures, and a report never rebuilt has no summary at all.
TEST_F(RebuildFaults, ARefusedReadOfTheLoansOrTheDebtsOwedFailsTheRebuildAndNothingReadsZero)
{
    const auto summaries = [&](const char* table) {
        return rowTexts(QString("SELECT type_code, add_outstanding_loans / 10000, add_debts_by_comm / 10000 FROM \"%1\" "
                                "WHERE report_id = ? ORDER BY type_code")
                            .arg(QLatin1String(table)),
                        {b.report2007});
    };
    struct Case {
        const char* label;      // the part of the sum's statement refused
        const char* sum;        // the sum the box names
        twtest::ReadFault fault;
    };
    const Case cases[] = {
        {"'LOAN-PROCEED'", "GetOutstandingLoansSum", twtest::ReadFault::AtFirstStep},
        {"'LOAN-PROCEED'", "GetOutstandingLoansSum", twtest::ReadFault::AfterFirstRow},
        {"'BY DEBT-BEGIN'", "GetDebtsOwedSum", twtest::ReadFault::AtFirstStep},
        {"'BY DEBT-BEGIN'", "GetDebtsOwedSum", twtest::ReadFault::AfterFirstRow},
    };
    for (const bool rebuiltBefore : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QString("%1, %2, %3").arg(c.label).arg(int(c.fault)).arg(rebuiltBefore ? "rebuilt before" : "never rebuilt").toStdString());
            exec("DELETE FROM report_summary WHERE Report_id = ?", {b.report2007});
            exec("DELETE FROM \"2002_Report_Summary\" WHERE report_id = ?", {b.report2007});
            if (rebuiltBefore) {
                ASSERT_TRUE(rebuild(0)) << twtest::describeBoxes(*boxes).toStdString();
                ASSERT_EQ(summaries("report_summary"), QStringList({"EC|800|200", "RP|800|200"}));
                ASSERT_EQ(summaries("2002_Report_Summary"), QStringList({"EC|800|200", "RP|800|200"}));
            }
            const QStringList lastSnapshot = summaries("report_summary");
            twtest::RefusingConnection::failsReads() = [&](const QString& sql, const std::vector<Value>&) {
                return sql.contains(QLatin1String(c.label)) ? c.fault : twtest::ReadFault::None;
            };
            EXPECT_FALSE(rebuildFailingRead(0, twtest::ReadFault::None));
            twtest::RefusingConnection::failsReads() = {};
            ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
            EXPECT_TRUE(boxes->shown[0].text.contains(QString("modDBCalculate.%1").arg(c.sum))) << boxes->shown[0].text.toStdString();
            EXPECT_TRUE(stillToBeUpdated());
            EXPECT_EQ(summaries("report_summary"), lastSnapshot);
            for (const QString& row : summaries("2002_Report_Summary"))
                EXPECT_EQ(row.section('|', 1), "800|200") << "a printed summary reads 0.00 for a figure never read";
        }
    }
    // The same figures once the books can be read.
    EXPECT_TRUE(rebuild(0)) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(summaries("2002_Report_Summary"), QStringList({"EC|800|200", "RP|800|200"}));
}

// The loan's row of the snapshot refused in a way that ends the rebuild's transaction (as a full
// disk or an I/O error ends it): nothing after it is written, so its endorsers are not copied a
// second time beside the last snapshot, which stays as it was.
TEST_F(RebuildFaults, ALoanRowThatCannotBeWrittenLeavesItsEndorsersAsTheyWere)
{
    ASSERT_TRUE(rebuild(0));
    const QStringList snapshot = everything(true);
    ASSERT_EQ(count("report_receipt_endorser", b.report2007), 1);
    exec("CREATE TRIGGER refused BEFORE INSERT ON report_receipt WHEN NEW.type_code = 'LOAN' "
         "BEGIN SELECT RAISE(ROLLBACK, 'refused for the test'); END");
    EXPECT_FALSE(rebuild(0));
    exec("DROP TRIGGER refused");
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("refused for the test")) << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(stillToBeUpdated());
    EXPECT_EQ(count("report_receipt_endorser", b.report2007), 1);
    const QStringList now = everything(true);
    EXPECT_TRUE(now == snapshot) << difference(now, snapshot);
}

class RebuildOnAFullDisk : public twtest::FullDisk::On<RebuildFaults> {};

TEST_F(RebuildOnAFullDisk, SaysSoKeepsTheReportToBeUpdatedAndGoesThroughOnceThereIsRoom)
{
    failsInOneBoxThenGoesThrough([](bool on) { twtest::FullDisk::Fill(on); }, "full");
}

// Another program holding the books' write lock: the rebuild waits its while, then says so in one
// box and leaves the report to be updated; once the other program is done it goes through.
TEST_F(RebuildFaults, ABookAnotherProgramHoldsFailsTheRebuildWithABox)
{
    // The program's connection waits a tenth of a second for the other writer, not the usual five.
    tw::db::RecordsetPtr rs;
    ASSERT_TRUE(modGlobal::GetData(QStringLiteral("PRAGMA busy_timeout = 100"), {}, rs));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dataFile().toUtf8().constData(), &other), SQLITE_OK);
    failsInOneBoxThenGoesThrough(
        [&](bool on) {
            if (on) {
                ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
            } else {
                sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            }
        },
        "locked");
    sqlite3_close(other);
}

}

namespace {

// The report's row is read once, by the command: the rebuild (print tables, snapshot, summary,
// audit, stamp) takes it from the header and never reads it by the report's key again.
TEST_F(RebuildFaults, AnUpdateReadsTheReportsRowOnce)
{
    // A report of the same quarter whose key is no committee's, so that a read by it is its own.
    const long r = reportOver("2024-01-01", "2024-03-31", "2007");
    exec("UPDATE comm_report_new SET unique_id = 7000 + unique_id WHERE unique_id = ?", {r});
    const long report = 7000 + r;
    preSoftware(report, "1000", "1000");
    QStringList byKey;
    twtest::RefusingConnection::failsReads() = [&](const QString& sql, const std::vector<Value>& params) {
        if (isRead(sql) && sql.contains(QLatin1String("comm_report_new"), Qt::CaseInsensitive))
            for (const Value& v : params)
                if (!v.isNull() && v.toLong() == report) {
                    byKey << sql.simplified().left(120);
                    break;
                }
        return twtest::ReadFault::None;
    };
    const std::optional<ReportHeader> header = ReportHeader::Read(b.committee, report);
    ASSERT_TRUE(header);
    long formVersion = 0;
    EXPECT_TRUE(modMisc::CheckForReportUpdate(*header, formVersion, true, false)) << twtest::describeBoxes(*boxes).toStdString();
    twtest::RefusingConnection::failsReads() = {};
    EXPECT_FALSE(flagged(report));
    EXPECT_GT(count("report_receipt", report), 0) << "the quarter was rebuilt";
    ASSERT_EQ(byKey.size(), 1) << byKey.join('\n').toStdString();
    EXPECT_TRUE(byKey[0].startsWith("SELECT r.*")) << "the header's own read";
}

}
