// The rebuild of a rich 2007 quarter with each of its writes refused in turn, as SQLite's own
// fault-simulation tests refuse the k-th operation for every k: a refused write either fails the
// rebuild with one box and leaves the report to be updated, or leaves every table as the clean
// rebuild left it. The loop runs over the print tables' writes and over the snapshot's and the
// audit's; then one cover count refused through the whole rebuild, and the rebuild on a full disk.
#include "FullDisk.h"
#include "PrintTableBooks.h"
#include "QuarterBooks.h"
#include "RefusingConnection.h"
#include "ReportAuditor.h"
#include "ReportRefresh.h"
#include "clsAudit.h"

#include <QElapsedTimer>
#include <functional>

#include <sqlite3.h>

using tw::Value;

namespace {

// A statement that changes the books.
bool isWrite(const QString& sql)
{
    const QString head = sql.trimmed().left(7).toUpper();
    return head.startsWith(QLatin1String("INSERT")) || head.startsWith(QLatin1String("UPDATE"))
           || head.startsWith(QLatin1String("DELETE")) || head.startsWith(QLatin1String("REPLACE"));
}

bool isPrintTableWrite(const QString& sql)
{
    return sql.contains(QLatin1String("\"2002_Report_")) || sql.contains(QLatin1String("\"1998_Report_"))
           || sql.contains(QLatin1String("\"2002_Ind_Exp_Report\""));
}

const char* const kSnapshotTables[] = {
    "report_cover",       "report_officer",          "report_account",     "report_summary",
    "report_receipt",     "report_receipt_endorser", "report_gns",         "report_gns_item",
    "report_expenditure", "report_expenditure_item", "report_debt",        "report_debt_item",
    "report_transfer",    "report_support",          "report_exempt_sale", "report_name",
};

class RebuildFaults : public twtest::PrintTableBooks {
protected:
    void SetUp() override
    {
        PrintTableBooks::SetUp();
        if (HasFatalFailure())
            return;
        twtest::QuarterBooks(b.committee).write(QDate(2024, 1, 1), b.report2007);
        preSoftware(b.report2007, "1000", "1000");
        ReportTablesBuilder::SetFactory([] { return std::make_unique<clsReportTables>(); });
        ReportAuditor::SetFactory([] { return std::make_unique<clsAudit>(); });
        // Every connection opened from here on, the program's two among them, counts the writes
        // of a rebuild and refuses the one asked for.
        twtest::RefusingConnection::install([this](const QString& sql, const std::vector<Value>&) {
            if (refused < 0 || !isWrite(sql))
                return false;
            writes.push_back(sql);
            return long(writes.size()) == refused;
        });
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false));
    }

    // The forced rebuild of the 2007 report, marked as having new information first, with its
    // k-th write refused (0: none); its result. `writes` then holds the writes it asked for.
    bool rebuild(long k)
    {
        exec("UPDATE comm_report_new SET has_updated_info = 1, update_date = NULL, last_audit_date = NULL "
             "WHERE unique_id = ?",
             {b.report2007});
        boxes->clear();
        writes.clear();
        refused = k;
        long formVersion = 0;
        const bool ok = modMisc::CheckForReportUpdate(b.committee, b.report2007, formVersion, true, false);
        refused = -1;
        return ok;
    }
    bool stillToBeUpdated()
    {
        return flagged(b.report2007)
               && scalar("SELECT update_date FROM comm_report_new WHERE unique_id = ?", {b.report2007}).isNull();
    }
    // The builder the report list keeps until it closes holds no connection once the build ends,
    // so no transaction of the build can be left open on one.
    bool builderIdle()
    {
        const auto* tables = dynamic_cast<const clsReportTables*>(modGlobal::gReportTables.get());
        return tables && !tables->State().mConnection;
    }
    // A clean rebuild, then the forced one with `fault` in force: it fails with one box that says
    // `says`, the report left to be updated; the next rebuild goes through to the clean tables.
    void failsInOneBoxThenGoesThrough(const std::function<void(bool on)>& fault, const char* says)
    {
        ASSERT_TRUE(rebuild(0)) << twtest::describeBoxes(*boxes).toStdString();
        const QStringList clean = everything();
        exec("UPDATE comm_report_new SET has_updated_info = 1, update_date = NULL WHERE unique_id = ?", {b.report2007});
        boxes->clear();
        fault(true);
        long formVersion = 0;
        const bool ok = modMisc::CheckForReportUpdate(b.committee, b.report2007, formVersion, true, false);
        fault(false);
        EXPECT_FALSE(ok);
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains(says)) << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(stillToBeUpdated());
        EXPECT_TRUE(builderIdle());

        EXPECT_TRUE(rebuild(0)) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(builderIdle()) << "a rebuild that went through keeps no connection either";
        EXPECT_FALSE(flagged(b.report2007));
        EXPECT_EQ(everything(), clean);
    }

    // Every row the rebuild writes for the report, table by table, without the keys the database
    // gives (a row's own, and the links of a row to another row of the same rebuild).
    QStringList everything()
    {
        QStringList out;
        auto table = [&](const QString& name, const QString& where) {
            QStringList columns;
            for (auto rs = query(QString("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(name)); !rs->eof();
                 rs->moveNext()) {
                const QString c = rs->text("name");
                const QString lower = c.toLower();
                const bool key = lower == "unique_id" || (lower.startsWith("report_") && lower.endsWith("_id") && lower != "report_id")
                                 || lower == "audit_id" || lower == "report_link_id"
                                 || (name.startsWith("report_") && lower == "gns_link");
                if (!key)
                    columns << QString("quote(\"%1\")").arg(c);
            }
            QStringList rows = rowTexts(QString("SELECT %1 FROM \"%2\" WHERE %3").arg(columns.join(", "), name, where),
                                        {b.report2007});
            rows.sort();
            for (const QString& r : rows)
                out << name + ": " + r;
        };
        for (const char* t : clsReportTables::LayoutTables(4))
            table(t, "report_id = ?");
        for (const char* t : kSnapshotTables)
            table(t, "Report_id = ?");
        table("audit_report", "Report_id = ?");
        table("audit_items", "audit_id IN (SELECT unique_id FROM audit_report WHERE Report_id = ?)");
        table("comm_report_new", "unique_id = ?");
        table("receipts", "Committee_id = (SELECT Committee_id FROM comm_report_new WHERE unique_id = ?)");
        return out;
    }

    // What refusing each write of a clean rebuild that `pick` chooses did, in turn.
    struct Outcome {
        long refused = 0;        // writes refused
        long failedWithBox = 0;  // rebuild false, one box, the report still to be updated
        long unchanged = 0;      // rebuild true, every table as the clean rebuild left it
        qint64 ms = 0;
    };
    Outcome refuseEach(const std::function<bool(const QString&)>& pick)
    {
        // The first rebuild makes the audit that every later one deletes first: the second one's
        // writes are those each refused rebuild asks for.
        EXPECT_TRUE(rebuild(0)) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(rebuild(0)) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
        const QStringList clean = everything();
        const std::vector<QString> reference = writes;
        EXPECT_GT(clean.size(), 100);

        Outcome o;
        QElapsedTimer timer;
        timer.start();
        for (size_t k = 1; k <= reference.size(); ++k) {
            if (!pick(reference[k - 1]))
                continue;
            SCOPED_TRACE(QString("write %1: %2").arg(k).arg(reference[k - 1].left(160)).toStdString());
            const bool ok = rebuild(long(k));
            EXPECT_GE(writes.size(), k);
            if (writes.size() >= k) {
                EXPECT_EQ(writes[k - 1], reference[k - 1]) << "the rebuild asks for the same writes each time";
            }
            judge(ok, clean, o);
        }
        o.ms = timer.elapsed();
        // And the books are as they were for the next rebuild.
        EXPECT_TRUE(rebuild(0)) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(everything(), clean);
        return o;
    }
    // A rebuild with a write refused: failed with one box and the report still to be updated, or
    // gone through with every table as `clean`.
    void judge(bool ok, const QStringList& clean, Outcome& o)
    {
        ++o.refused;
        EXPECT_TRUE(builderIdle());
        if (!ok) {
            EXPECT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
            EXPECT_TRUE(stillToBeUpdated());
            if (boxes->shown.size() == 1 && stillToBeUpdated())
                ++o.failedWithBox;
            return;
        }
        EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
        const QStringList now = everything();
        EXPECT_EQ(now, clean) << "a rebuild that went through despite a refused write";
        if (now == clean)
            ++o.unchanged;
    }

    // The figures of a loop in the test's XML report (--gtest_output=xml).
    void record(const Outcome& o)
    {
        RecordProperty("refused", int(o.refused));
        RecordProperty("failed_with_box", int(o.failedWithBox));
        RecordProperty("unchanged", int(o.unchanged));
        RecordProperty("ms", int(o.ms));
    }

    std::vector<QString> writes;
    long refused = -1;   // the write to refuse, from 1; 0 none; -1 not counting
};

TEST_F(RebuildFaults, EachRefusedWriteOfThePrintTablesFailsTheRebuildWithABox)
{
    const Outcome o = refuseEach(isPrintTableWrite);
    EXPECT_GT(o.refused, 60);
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
    EXPECT_FALSE(modMisc::CheckForReportUpdate(b.committee, b.report2007, formVersion, true, false));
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
