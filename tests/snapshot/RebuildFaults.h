#pragma once
// The rebuild of a rich 2007 quarter with its reads and writes refused one at a time, as SQLite's
// own fault-simulation tests refuse the k-th operation for every k (see rebuildfaults_test.cpp and
// rebuildfaultscurrent_test.cpp): the books, the refusing connections, the runs and how a run is
// judged.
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

namespace twtest {

using tw::Value;

// A statement that changes the books.
inline bool isWrite(const QString& sql)
{
    const QString head = sql.trimmed().left(7).toUpper();
    return head.startsWith(QLatin1String("INSERT")) || head.startsWith(QLatin1String("UPDATE"))
           || head.startsWith(QLatin1String("DELETE")) || head.startsWith(QLatin1String("REPLACE"));
}

// A statement that reads the books: neither a write nor a setting of the connection (a PRAGMA,
// which the program lets fail where it only makes a read slower).
inline bool isRead(const QString& sql)
{
    return !isWrite(sql) && !sql.trimmed().startsWith(QLatin1String("PRAGMA"), Qt::CaseInsensitive);
}

inline bool isPrintTableWrite(const QString& sql)
{
    return sql.contains(QLatin1String("\"2002_Report_")) || sql.contains(QLatin1String("\"1998_Report_"))
           || sql.contains(QLatin1String("\"2002_Ind_Exp_Report\""));
}

// The rows only one of two lists holds, a few of each, for a failure's message.
inline std::string difference(const QStringList& now, const QStringList& was)
{
    QStringList out;
    auto only = [&](const QStringList& a, const QStringList& b, const char* tag) {
        int shown = 0;
        for (const QString& row : a)
            if (!b.contains(row) && shown++ < 4)
                out << QString("%1 %2").arg(QLatin1String(tag), row.left(240));
    };
    only(now, was, "now:");
    only(was, now, "was:");
    return out.join('\n').toStdString();
}

inline const char* const kSnapshotTables[] = {
    "report_cover",       "report_officer",          "report_account",     "report_summary",
    "report_receipt",     "report_receipt_endorser", "report_gns",         "report_gns_item",
    "report_expenditure", "report_expenditure_item", "report_debt",        "report_debt_item",
    "report_transfer",    "report_support",          "report_exempt_sale", "report_name",
};

class RebuildFaults : public PrintTableBooks {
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
        twtest::RefusingConnection::install(
            [this](const QString& sql, const std::vector<Value>&) {
                if (refused < 0 || !isWrite(sql))
                    return false;
                writes.push_back(sql);
                return long(writes.size()) == refused;
            },
            [this](const QString& sql, const std::vector<Value>&) {
                if (refusedRead < 0 || !isRead(sql))
                    return twtest::ReadFault::None;
                reads.push_back(sql);
                return long(reads.size()) == refusedRead ? readFault : twtest::ReadFault::None;
            });
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false));
    }

    // The forced rebuild of the 2007 report, marked as having new information first, with its
    // k-th write refused (0: none); its result. `writes` and `reads` then hold what it asked for.
    bool rebuild(long k) { return rebuildRefusing(k, 0, twtest::ReadFault::None); }
    // The same with its k-th read failing as `fault` says.
    bool rebuildFailingRead(long k, twtest::ReadFault fault) { return rebuildRefusing(0, k, fault); }
    // fromCurrent: the report is left as its last rebuild left it, current, as the treasurer's
    // Update or submission finds it; else it is marked as having new information first.
    bool rebuildRefusing(long write, long read, twtest::ReadFault fault, bool fromCurrent = false)
    {
        if (!fromCurrent)
            exec("UPDATE comm_report_new SET has_updated_info = 1, update_date = NULL, last_audit_date = NULL "
                 "WHERE unique_id = ?",
                 {b.report2007});
        boxes->clear();
        writes.clear();
        reads.clear();
        // The command reads the report's header before the rebuild it asks for.
        const ReportHeader report = header(b.report2007);
        beforeRun = everything(false, true);
        refused = write;
        refusedRead = read;
        readFault = fault;
        long formVersion = 0;
        const bool ok = modMisc::CheckForReportUpdate(report, formVersion, true, false);
        refused = -1;
        refusedRead = -1;
        return ok;
    }
    bool stillToBeUpdated()
    {
        return flagged(b.report2007)
               && scalar("SELECT update_date FROM comm_report_new WHERE unique_id = ?", {b.report2007}).isNull();
    }
    // Whichever way the rebuild ended, no transaction of it is left open on either of the
    // program's connections.
    bool builderIdle()
    {
        return modGlobal::gDBConnection1->TransactionDepth() == 0 && modGlobal::gDBConnection2->TransactionDepth() == 0;
    }
    // A clean rebuild, then the forced one with `fault` in force: it fails with one box that says
    // `says`, the report left to be updated; the next rebuild goes through to the clean tables.
    void failsInOneBoxThenGoesThrough(const std::function<void(bool on)>& fault, const char* says)
    {
        ASSERT_TRUE(rebuild(0)) << twtest::describeBoxes(*boxes).toStdString();
        const QStringList clean = everything();
        exec("UPDATE comm_report_new SET has_updated_info = 1, update_date = NULL WHERE unique_id = ?", {b.report2007});
        boxes->clear();
        const ReportHeader report = header(b.report2007);
        fault(true);
        long formVersion = 0;
        const bool ok = modMisc::CheckForReportUpdate(report, formVersion, true, false);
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
    // gives (a row's own, and the links of a row to another row of the same rebuild); with
    // snapshotOnly, the snapshot's and the audit's rows alone.
    // withoutMark: the report's own row without its mark (has_updated_info), which a rebuild of a
    // current report sets, committed, before it begins.
    QStringList everything(bool snapshotOnly = false, bool withoutMark = false)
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
                                 || (name.startsWith("report_") && lower == "gns_link")
                                 || (withoutMark && name == "comm_report_new" && lower == "has_updated_info");
                if (!key)
                    columns << QString("quote(\"%1\")").arg(c);
            }
            QStringList rows = rowTexts(QString("SELECT %1 FROM \"%2\" WHERE %3").arg(columns.join(", "), name, where),
                                        {b.report2007});
            rows.sort();
            for (const QString& r : rows)
                out << name + ": " + r;
        };
        if (!snapshotOnly)
            for (const char* t : clsReportTables::LayoutTables(4))
                table(t, "report_id = ?");
        for (const char* t : kSnapshotTables)
            table(t, "Report_id = ?");
        table("audit_report", "Report_id = ?");
        table("audit_items", "audit_id IN (SELECT unique_id FROM audit_report WHERE Report_id = ?)");
        if (snapshotOnly)
            return out;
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
    Outcome refuseEach(const std::function<bool(const QString&)>& pick, bool fromCurrent = false)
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
            const long write = fromCurrent ? long(k) + 1 : long(k);
            const bool ok = rebuildRefusing(write, 0, twtest::ReadFault::None, fromCurrent);
            // From a current report the rebuild's first write is the mark; the rest are the writes
            // of a marked report's rebuild.
            if (fromCurrent) {
                EXPECT_GE(writes.size(), k + 1);
                if (writes.size() >= k + 1) {
                    EXPECT_EQ(writes[k], reference[k - 1]) << "the rebuild asks for the same writes each time";
                }
                judgeFromCurrent(ok, clean, o);
                continue;
            }
            EXPECT_GE(writes.size(), k);
            if (writes.size() >= k) {
                EXPECT_EQ(writes[k - 1], reference[k - 1]) << "the rebuild asks for the same writes each time";
            }
            judge(ok, clean, o);
        }
        if (fromCurrent) {
            // The mark itself refused: the rebuild stops in its box before it touches anything.
            SCOPED_TRACE("the mark refused");
            const bool ok = rebuildRefusing(1, 0, twtest::ReadFault::None, true);
            EXPECT_FALSE(ok);
            EXPECT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
            EXPECT_TRUE(!boxes->shown.empty() && boxes->shown[0].text.contains("could not be marked"))
                << twtest::describeBoxes(*boxes).toStdString();
            EXPECT_EQ(writes.size(), 1u) << "nothing is written after the mark that could not be";
            EXPECT_EQ(everything(), clean);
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
            // The failed rebuild is one change of the book that was never made.
            const QStringList now = everything(false, true);
            EXPECT_TRUE(now == beforeRun) << "a failed rebuild kept a part of its work:\n" << difference(now, beforeRun);
            if (boxes->shown.size() == 1 && stillToBeUpdated() && now == beforeRun)
                ++o.failedWithBox;
            return;
        }
        EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
        const QStringList now = everything();
        EXPECT_TRUE(now == clean) << "a rebuild that went through despite the fault:\n" << difference(now, clean);
        if (now == clean)
            ++o.unchanged;
    }

    // The same from a report that was current: a rebuild that failed has left it marked, and the
    // next View (which rebuilds only a marked report) shows the report whole, as a clean rebuild
    // makes it; one that went through left every table as `clean`.
    void judgeFromCurrent(bool ok, const QStringList& clean, Outcome& o)
    {
        ++o.refused;
        EXPECT_TRUE(builderIdle());
        if (ok) {
            EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
            const QStringList now = everything();
            EXPECT_TRUE(now == clean) << "a rebuild that went through despite the fault:\n" << difference(now, clean);
            if (now == clean)
                ++o.unchanged;
            return;
        }
        EXPECT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        // A rebuild that stopped before its mark (the report's header or the report before it
        // could not be read) has touched nothing: the report is current as it was.
        const bool marked = flagged(b.report2007);
        const bool untouched = !marked && everything() == clean;
        EXPECT_TRUE(marked || untouched) << "a report whose rebuild failed is left to be rebuilt";
        // Beside its mark, nothing of the failed rebuild was kept.
        const QStringList now = everything(false, true);
        EXPECT_TRUE(now == beforeRun) << "a failed rebuild kept a part of its work:\n" << difference(now, beforeRun);
        if (boxes->shown.size() == 1 && (marked || untouched) && now == beforeRun)
            ++o.failedWithBox;
        boxes->clear();
        long formVersion = 0;
        EXPECT_TRUE(modMisc::CheckForReportUpdate(header(b.report2007), formVersion, false, false))
            << twtest::describeBoxes(*boxes).toStdString();
        const QStringList viewed = everything();
        EXPECT_TRUE(viewed == clean) << "the next View shows the report whole:\n" << difference(viewed, clean);
    }

    // The figures of a loop in the test's XML report (--gtest_output=xml).
    void record(const Outcome& o)
    {
        RecordProperty("refused", int(o.refused));
        RecordProperty("failed_with_box", int(o.failedWithBox));
        RecordProperty("unchanged", int(o.unchanged));
        RecordProperty("ms", int(o.ms));
    }

    // Each read of a clean rebuild failing in turn as `fault` says: the rebuild fails with one box,
    // the report left to be updated and its last snapshot and audit whole, or it leaves every
    // table as the clean rebuild left it.
    Outcome failEachRead(twtest::ReadFault fault, bool fromCurrent = false)
    {
        EXPECT_TRUE(rebuild(0)) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(rebuild(0)) << twtest::describeBoxes(*boxes).toStdString();
        const QStringList clean = everything();
        const QStringList cleanSnapshot = everything(true);
        const std::vector<QString> reference = reads;
        EXPECT_GT(reference.size(), 100u);

        Outcome o;
        QElapsedTimer timer;
        timer.start();
        for (size_t k = 1; k <= reference.size(); ++k) {
            SCOPED_TRACE(QString("read %1: %2").arg(k).arg(reference[k - 1].left(200)).toStdString());
            const bool ok = rebuildRefusing(0, long(k), fault, fromCurrent);
            EXPECT_GE(reads.size(), k) << "the rebuild asks for the same reads each time";
            if (reads.size() >= k) {
                EXPECT_EQ(reads[k - 1], reference[k - 1]) << "the rebuild asks for the same reads each time";
            }
            if (fromCurrent) {
                judgeFromCurrent(ok, clean, o);
                continue;
            }
            judge(ok, clean, o);
            if (!ok) {
                const QStringList now = everything(true);
                EXPECT_TRUE(now == cleanSnapshot) << "the last snapshot and audit stay whole:\n"
                                                  << difference(now, cleanSnapshot);
            }
        }
        o.ms = timer.elapsed();
        EXPECT_TRUE(rebuild(0)) << twtest::describeBoxes(*boxes).toStdString();
        const QStringList after = everything();
        EXPECT_TRUE(after == clean) << difference(after, clean);
        return o;
    }

    std::vector<QString> writes;
    std::vector<QString> reads;
    QStringList beforeRun;   // everything but the report's mark, as the last rebuild began
    long refused = -1;       // the write to refuse, from 1; 0 none; -1 not counting
    long refusedRead = -1;   // the read to fail, from 1; 0 none; -1 not counting
    twtest::ReadFault readFault = twtest::ReadFault::None;
};

}
