// The book on a 96 MB data file: the check every start makes before its first write (quick when
// the file stands alone, in full when a log waits beside it), and a compaction in place.
#include "BuildPaths.h"
#include "BookCheck.h"
#include "DatabaseCompaction.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

void run(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n%s\n", err ? err : "error", sql);
        std::exit(1);
    }
}

// 160,000 names with long notes (about 96 MB), a fifth of them deleted again so that compaction
// has space to give back.
struct BigBook {
    QTemporaryDir dir;
    QString file;
    QString tpl = twtest::buildPath("TW_TEMPLATE_DB");
    QString prepared;
    BigBook()
    {
        prepared = dir.path() + "/prepared.mdb";
        file = dir.path() + "/tw_data.mdb";
        QFile::copy(tpl, prepared);
        QFile::setPermissions(prepared, QFile::ReadOwner | QFile::WriteOwner);
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(prepared).constData(), &db);
        run(db, "INSERT INTO name_info (Last_name, phone_reported, Comment) WITH RECURSIVE c(n) AS (SELECT 1 "
                "UNION ALL SELECT n + 1 FROM c WHERE n < 160000) SELECT printf('NAME %06d', n), 'W', "
                "printf('%0480d', n) FROM c");
        run(db, "DELETE FROM name_info WHERE unique_id % 5 = 0");
        sqlite3_close(db);
    }
    void fresh()
    {
        QFile::remove(file);
        QFile::copy(prepared, file);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    }
};

BigBook& book()
{
    static BigBook b;
    return b;
}

void BM_CheckAtStart(benchmark::State& state)
{
    BigBook& b = book();
    b.fresh();
    for (auto _ : state)
        benchmark::DoNotOptimize(tw::db::CheckBook(b.file, b.tpl));
}
BENCHMARK(BM_CheckAtStart)->Unit(benchmark::kMillisecond);

// A killed program's log beside the file: the start checks everything.
void BM_CheckAtStartWithALog(benchmark::State& state)
{
    BigBook& b = book();
    b.fresh();
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(b.file).constData(), &db);
    run(db, "PRAGMA journal_mode=WAL");
    run(db, "PRAGMA wal_autocheckpoint=0");
    run(db, "UPDATE name_info SET Group_id = unique_id WHERE unique_id % 50 = 1");
    for (auto _ : state)
        benchmark::DoNotOptimize(tw::db::CheckBook(b.file, b.tpl));
    sqlite3_close(db);
}
BENCHMARK(BM_CheckAtStartWithALog)->Unit(benchmark::kMillisecond);

void BM_CompactInPlace(benchmark::State& state)
{
    BigBook& b = book();
    for (auto _ : state) {
        state.PauseTiming();
        b.fresh();
        state.ResumeTiming();
        tw::db::CompactDatabaseFile(b.file, b.file, false);
    }
}
BENCHMARK(BM_CompactInPlace)->Unit(benchmark::kMillisecond)->Iterations(3);

}

BENCHMARK_MAIN();
