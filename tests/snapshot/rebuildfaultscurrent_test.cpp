// The rebuild of a rich 2007 quarter from a report that was current, as the treasurer's Update or
// submission finds it, with each of its reads and writes refused in turn: a rebuild that fails
// leaves the report marked, with nothing else of it kept, and the next View shows the report whole.
// And a rebuild of a large quarter killed at moments spread over it.
#include "OtherProgram.h"
#include "ProgramPaths.h"
#include "RebuildFaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <cstdio>
#include <unistd.h>

using tw::Value;
using twtest::RebuildFaults;
using twtest::difference;

namespace {

// A report that was current when its rebuild began: the Update or the submission that fails in
// a read is left marked, and the next View shows the whole report.
TEST_F(RebuildFaults, EachFailedReadFromACurrentReportLeavesItToBeRebuiltByTheNextView)
{
    for (const twtest::ReadFault fault : {twtest::ReadFault::AtFirstStep, twtest::ReadFault::AfterFirstRow}) {
        SCOPED_TRACE(int(fault));
        const Outcome o = failEachRead(fault, true);
        EXPECT_EQ(o.failedWithBox, o.refused) << "no read of the rebuild may fail unseen";
    }
}

TEST_F(RebuildFaults, EachRefusedWriteFromACurrentReportLeavesItToBeRebuiltByTheNextView)
{
    const Outcome o = refuseEach([](const QString&) { return true; }, true);
    EXPECT_GT(o.refused, 70);
    EXPECT_EQ(o.failedWithBox + o.unchanged, o.refused);
    record(o);
}

const char* const kKilledBooks = "TW_KILLED_REBUILD_BOOKS";

// The rebuild of the other program, on the books of the folder the test names: it says when the
// rebuild begins and when it has ended, and is killed somewhere in between or after.
class KilledRebuildSession : public twtest::PrintTableBooks {};

TEST_F(KilledRebuildSession, DISABLED_RebuildsTheReportUntilKilled)
{
    const QString books = qEnvironmentVariable(kKilledBooks);
    ASSERT_FALSE(books.isEmpty()) << "run by KilledRebuild only";
    modGlobal::ReleaseGlobals();
    tw::ProgramPaths::overrideFolder(books);
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false));
    const long committee = qEnvironmentVariableIntValue("TW_KILLED_REBUILD_COMMITTEE");
    const long report = qEnvironmentVariableIntValue("TW_KILLED_REBUILD_REPORT");
    auto info = std::make_shared<clsCommitteeInfo>();
    info->setID(committee);
    ASSERT_TRUE(info->GetCommitteeInfo());
    modGlobal::gCommitteeInfo = info;
    ReportTablesBuilder::SetFactory([] { return std::make_unique<clsReportTables>(); });
    ReportAuditor::SetFactory([] { return std::make_unique<clsAudit>(); });
    const std::optional<ReportHeader> header = ReportHeader::Read(committee, report);
    ASSERT_TRUE(header);
    std::printf("rebuilding\n");
    std::fflush(stdout);
    long formVersion = 0;
    const bool ok = modMisc::CheckForReportUpdate(*header, formVersion, true, false);
    std::printf(ok ? "rebuilt\n" : "failed\n");
    std::fflush(stdout);
    char buf[64];
    while (::read(0, buf, sizeof buf) > 0) {
    }
}

// The other program killed at moments spread over its rebuild of a large quarter: each time the
// print tables, the snapshot, the audit and the report's header are all as before the rebuild
// (the report still to be updated) or all as after it, never a part of either.
TEST_F(RebuildFaults, AKilledRebuildLeavesEverythingAsBeforeOrAsAfter)
{
    // A large quarter: 2,000 receipts from 600 contributors and 2,000 expenditures to 500 payees,
    // on top of the rich quarter of every kind.
    const QString upTo = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    exec(upTo.arg(1100) + "INSERT INTO name_info (is_org, first_name, last_name, name_type_code, m_state, m_city, "
                          "m_is_us) SELECT 0, 'FIRST' || i, 'LAST' || i, 'IND', 'QV', 'QUARVEL', 1 FROM n");
    const long first = long(scalar("SELECT max(unique_id) - 1099 FROM name_info").toLong());
    exec(upTo.arg(2000) + "INSERT INTO receipts (Committee_id, Name_ID, type_code, trans_date, Amount, payment_form, "
                          "Account_Code) SELECT ?, ? + i % 600, 'GEN', date('2024-01-01', '+' || (i % 91) || ' days'), "
                          "(5 + (i * 37) % 400) * 10000, 'CHK', 'CHK1' FROM n",
         {b.committee, first});
    exec(upTo.arg(2000) + "INSERT INTO expenditures (Committee_id, Name_ID, type_code, trans_date, Amount, payment_form, "
                          "Account_Code, purpose_type_codes, Purpose) SELECT ?, ? + 600 + i % 500, 'OPER', "
                          "date('2024-01-01', '+' || (i % 91) || ' days'), (10 + i % 300) * 10000, 'CHK', 'CHK1', 'P', "
                          "'SUPPLIES' FROM n",
         {b.committee, first});
    ASSERT_TRUE(rebuild(0)) << twtest::describeBoxes(*boxes).toStdString();
    // A new receipt marks the report, as its window would: the next rebuild changes it.
    insert("receipts", {{"Committee_id", b.committee}, {"Name_ID", b.treasurer}, {"type_code", "GEN"},
                        {"trans_date", "2024-02-02"}, {"Amount", dollars("75")}, {"payment_form", "CHK"},
                        {"Account_Code", "CHK1"}});
    exec("UPDATE comm_report_new SET has_updated_info = 1 WHERE unique_id = ?", {b.report2007});
    twtest::RefusingConnection::refuses() = {};
    twtest::RefusingConnection::failsReads() = {};
    const QStringList before = everything();

    // The books as they are now, to come back to before each run.
    const QString saved = folder() + "/before.mdb";
    auto closeBooks = [&] {
        modGlobal::ReleaseGlobals();
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(dataFile().toUtf8().constData(), &h), SQLITE_OK);
        sqlite3_exec(h, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    };
    auto openBooks = [&] {
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false));
        auto info = std::make_shared<clsCommitteeInfo>();
        info->setID(b.committee);
        ASSERT_TRUE(info->GetCommitteeInfo());
        modGlobal::gCommitteeInfo = info;
    };
    auto restore = [&] {
        closeBooks();
        QFile::remove(dataFile());
        QFile::remove(dataFile() + "-wal");
        QFile::remove(dataFile() + "-shm");
        ASSERT_TRUE(QFile::copy(saved, dataFile()));
        openBooks();
    };
    closeBooks();
    QFile::remove(saved);
    ASSERT_TRUE(QFile::copy(dataFile(), saved));
    openBooks();

    // The books as the rebuild leaves them, and how long it takes here.
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(rebuildRefusing(0, 0, twtest::ReadFault::None, true)) << twtest::describeBoxes(*boxes).toStdString();
    const qint64 took = clock.elapsed();
    const QStringList after = everything();
    ASSERT_NE(after, before);

    constexpr int kTries = 6;
    int asBefore = 0, asAfter = 0;
    for (int k = 0; k < kTries; ++k) {
        SCOPED_TRACE(k);
        restore();
        closeBooks();
        twtest::OtherProgram other;
        other.environment().insert(kKilledBooks, folder());
        other.environment().insert("TW_KILLED_REBUILD_COMMITTEE", QString::number(b.committee));
        other.environment().insert("TW_KILLED_REBUILD_REPORT", QString::number(b.report2007));
        ASSERT_TRUE(QDir().mkpath(folder() + "/tmp"));
        other.environment().insert("TMPDIR", folder() + "/tmp");
        ASSERT_TRUE(other.start(QCoreApplication::applicationFilePath(),
                                {"--gtest_filter=KilledRebuildSession.DISABLED_*", "--gtest_also_run_disabled_tests"}));
        bool begun = false;
        for (int wait = 0; wait < 600 && !begun && other.running(); ++wait) {
            other.process().waitForReadyRead(100);
            begun = other.lines().contains("rebuilding");
        }
        ASSERT_TRUE(begun) << other.lines().join('\n').toStdString();
        // Spread over the rebuild's own time as the other program takes it (longer than here,
        // where it starts warm): the last kills come after it has ended.
        QThread::msleep(ulong(took * 2 * k / (kTries - 1)));
        other.process().kill();
        ASSERT_TRUE(other.waitForEnd(10000));
        openBooks();
        const QStringList now = everything();
        if (now == before)
            ++asBefore;
        else if (now == after)
            ++asAfter;
        else
            ADD_FAILURE() << "a part of the rebuild was kept:\n" << difference(now, before) << "\nbeside after:\n"
                          << difference(now, after);
    }
    RecordProperty("rebuild_ms", int(took));
    RecordProperty("killed_before", asBefore);
    RecordProperty("killed_after", asAfter);
    EXPECT_GT(asBefore, 0) << "no kill came while the rebuild ran";
    EXPECT_EQ(asBefore + asAfter, kTries);
}

}
