// The start-up upgrade of an older data file holding 100,000 receipts: a receipts column is missing
// and another declared narrower than the template's (so the whole table is rebuilt), a print
// table's phone is 15 wide, the newest version row is missing, and 10,000 goods-and-services
// receipts after 2007 wait to become general receipts.
#include "BuildPaths.h"
#include "MessageService.h"
#include "ProgramPaths.h"
#include "clsDB_Updates.h"
#include "modGlobal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Used both to fill the table and to check the result, so the check follows a change of size.
constexpr int kReceipts = 100000;

// For preparing the file only: a failed statement ends the process, so that no time is reported
// for a half-made file.
void run(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n%s\n", err ? err : "error", sql);
        std::exit(1);
    }
}

// Prepares one old data file, which lay() then copies for use. The constructor also redirects the
// program's folder and replaces the message service for the whole process, so the instance built
// last is the one in effect.
struct OldBooks {
    QTemporaryDir dir;
    QString prepared;
    OldBooks()
    {
        QDir(dir.path()).mkpath("dbs");
        QFile::copy(twtest::buildPath("TW_TEMPLATE_DB"), dir.path() + "/dbs/tw_data_empty.mdb");
        prepared = dir.path() + "/old.mdb";
        QFile::copy(twtest::buildPath("TW_TEMPLATE_DB"), prepared);
        // QFile::copy carries the permissions over, and a read-only template would otherwise give
        // a copy that cannot be written.
        QFile::setPermissions(prepared, QFile::ReadOwner | QFile::WriteOwner);
        sqlite3* db = nullptr;
        sqlite3_open(prepared.toUtf8().constData(), &db);
        // One transaction around all the inserts spares SQLite a commit for each of the 100,000
        // rows.
        run(db, "BEGIN");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO receipts (Group_id, Committee_id, Name_ID, type_code, Amount, trans_date,"
                           " Description, gns_link) VALUES (?, 1, ?, ?, ?, ?, ?, ?)",
                           -1, &st, nullptr);
        for (int i = 1; i <= kReceipts; ++i) {
            const bool gns = i % 10 == 0;
            sqlite3_bind_int(st, 1, i);
            sqlite3_bind_int(st, 2, 1 + i % 5000);
            sqlite3_bind_text(st, 3, gns ? "GNS" : "GEN", -1, SQLITE_STATIC);
            sqlite3_bind_int64(st, 4, int64_t(i % 900 + 1) * 10000);
            // i % 15 keeps the year at two digits and i % 9 the month at one, which the fixed "-0"
            // relies on: i = 10 gives 2020-02-15. The years run from 2010 to 2024, so all the GNS
            // rows are later than 2007.
            const std::string date = "20" + std::to_string(10 + i % 15) + "-0" + std::to_string(1 + i % 9) + "-15";
            sqlite3_bind_text(st, 5, date.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 6, "DOOR-TO-DOOR COLLECTION", -1, SQLITE_STATIC);
            if (gns)
                sqlite3_bind_int(st, 7, i);
            else
                sqlite3_bind_null(st, 7);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        run(db, "COMMIT");
        // The older shape.
        run(db, "ALTER TABLE receipts DROP COLUMN lender_name");
        // SQLite refuses a direct UPDATE of sqlite_schema unless this is on. The edit changes only
        // the declared width and leaves the stored rows alone. replace() needs the exact spacing
        // of the template's text; without a match it changes nothing and reports no error.
        run(db, "PRAGMA writable_schema = ON");
        run(db, "UPDATE sqlite_schema SET sql = replace(sql, 'Description             TEXT(255)',"
                " 'Description             TEXT(100)') WHERE type = 'table' AND name = 'receipts'");
        run(db, "PRAGMA writable_schema = OFF");
        run(db, "DROP TABLE \"2002_Report_Receipt\"");
        run(db, "CREATE TABLE \"2002_Report_Receipt\" (Unique_id INTEGER PRIMARY KEY AUTOINCREMENT, report_id INTEGER,"
                " Phone TEXT(15) COLLATE NOCASE)");
        run(db, "DELETE FROM system WHERE db_version = 44");
        run(db, "DELETE FROM system_conversion WHERE db_version = 44");
        // Closed before lay() copies the file, so that the copy is taken from a finished database.
        sqlite3_close(db);
        tw::ProgramPaths::overrideFolder(dir.path());
        tw::ui::setMessageService(std::make_unique<tw::ui::ScriptedMessageService>());
    }

    // lay() writes to this path while the benchmarks hand tw::ProgramPaths::dataFile() to the
    // upgrade, so the two must name the same file.
    QString dataFile() const { return dir.path() + "/dbs/tw_data.mdb"; }

    // A fresh old file with the program's two connections open on it, as at start-up.
    bool lay()
    {
        // The connections go first, then the file with its -wal and -shm companions, since a
        // leftover log must not be paired with a fresh copy. The removal is also needed because
        // QFile::copy does not overwrite.
        modGlobal::ReleaseGlobals();
        QFile::remove(dataFile());
        QFile::remove(dataFile() + "-wal");
        QFile::remove(dataFile() + "-shm");
        return QFile::copy(prepared, dataFile()) && modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true)
               && modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false);
    }

    long long value(const char* sql)
    {
        tw::db::RecordsetPtr rs;
        // A failed query and an empty result both give -1, which no count can equal, so the
        // caller's comparison fails.
        if (!modGlobal::GetData(QString::fromUtf8(sql), rs) || rs->eof())
            return -1;
        return rs->field(0).toLong();
    }
};

void BM_UpgradeOldBooks(benchmark::State& state)
{
    static OldBooks books;
    // The cast holds because constructing books on the line above installed this service. The
    // reference is good only until another OldBooks replaces it.
    auto& shown = static_cast<tw::ui::ScriptedMessageService&>(tw::ui::messages()).shown;
    for (auto _ : state) {
        state.PauseTiming();
        if (!books.lay()) {
            state.SkipWithError("could not lay out the data file");
            break;
        }
        state.ResumeTiming();

        clsDB_Updates upd;
        upd.setCatalogName_Data(tw::ProgramPaths::dataFile());
        upd.setCatalogName_Orig(tw::ProgramPaths::templateFile());
        const bool ok = upd.UpdateDB();

        state.PauseTiming();
        // Any message shown counts as a failure, even when UpdateDB returns true.
        if (!ok || !shown.empty())
            state.SkipWithError("the upgrade failed");
        else if (books.value("SELECT count(*) FROM receipts WHERE lender_name IS NULL") != kReceipts
                 || books.value("SELECT count(*) FROM receipts WHERE type_code = 'GNS'") != 0)
            state.SkipWithError("the upgrade did not do its work");
        // The clock has to be running again here, because the next pass begins by pausing it.
        state.ResumeTiming();
    }
    modGlobal::ReleaseGlobals();
}
BENCHMARK(BM_UpgradeOldBooks)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same file once it is current: what every later start costs.
void BM_UpgradeCurrentBooks(benchmark::State& state)
{
    // A separate instance with a folder of its own, laid out once because the timed passes should
    // find the file already current.
    static OldBooks books;
    books.lay();
    {
        // This untimed upgrade does the real work; the loop then measures what remains when there
        // is nothing left to change.
        clsDB_Updates first;
        first.setCatalogName_Data(tw::ProgramPaths::dataFile());
        first.setCatalogName_Orig(tw::ProgramPaths::templateFile());
        first.UpdateDB();
    }
    for (auto _ : state) {
        clsDB_Updates upd;
        upd.setCatalogName_Data(tw::ProgramPaths::dataFile());
        upd.setCatalogName_Orig(tw::ProgramPaths::templateFile());
        if (!upd.UpdateDB())
            state.SkipWithError("the upgrade failed");
    }
    modGlobal::ReleaseGlobals();
}
BENCHMARK(BM_UpgradeCurrentBooks)->Unit(benchmark::kMillisecond)->Iterations(5);

}

int main(int argc, char** argv)
{
    // A platform already named in the environment is kept, and offscreen is only the fallback when
    // the variable is unset or empty.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);   // the wait window
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
