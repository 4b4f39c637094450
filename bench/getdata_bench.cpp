// Reads 100,000 names (every column of name_info) through the common query path and walks them,
// beside a plain SQLite C API scan of every column of the same rows: the figure the query path is
// held to. The last benchmark reports the ratio of the two (budget: 1.5).
#include "BenchFolder.h"
#include "ProgramPaths.h"
#include "modGlobal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

namespace {

// Compares the program's query path with a bare SQLite scan over the same 100,000 names. The two
// timed benchmarks share the books built by books() and each leaves its best time in a global. The
// last benchmark only divides those two figures, so it depends on both having run before it, which
// the order of registration provides.
struct Books : BenchFolder {
    Books()
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO name_info (Group_id, name_type_code, is_org, org_name, First_name, Last_name,"
                           " m_city, Date_entered) VALUES (?, ?, ?, ?, ?, ?, ?, '2024-01-02 10:11:12')",
                           -1, &st, nullptr);
        for (int i = 1; i <= 100000; ++i) {
            const bool org = i % 5 == 0;
            sqlite3_bind_int(st, 1, i);
            // String literals live as long as the program, so SQLite may keep the pointer without
            // copying.
            sqlite3_bind_text(st, 2, org ? "ORG" : "IND", -1, SQLITE_STATIC);
            sqlite3_bind_int(st, 3, org ? 1 : 0);
            // This string dies at the end of each pass, which is why it is bound as
            // SQLITE_TRANSIENT, making SQLite take its own copy.
            const std::string n = "NAME " + std::to_string(i);
            if (org)
                sqlite3_bind_text(st, 4, n.c_str(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(st, 4);
            // A null pointer binds SQL NULL, so organisations have no first or last name.
            sqlite3_bind_text(st, 5, org ? nullptr : "JOHN", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 6, org ? nullptr : n.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 7, "SPRINGFIELD", -1, SQLITE_STATIC);
            sqlite3_step(st);
            // A reset makes the statement ready for the next row but keeps the bound values. That
            // is why the org_name of a person is bound to null explicitly: otherwise row 6 would
            // still carry 'NAME 5'.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        open();
    }
};

Books& books()
{
    static Books b;
    return b;
}

// The best time of each, in seconds, for the ratio.
double gBestQueryPath = 0;
double gBestPlainScan = 0;

void keepBest(double& best, double seconds)
{
    // Zero stands for no time yet, so the first time is taken whatever it is. After that only a
    // shorter one replaces it, which leaves out runs slowed by other work on the machine.
    if (best == 0 || seconds < best)
        best = seconds;
}

void BM_GetDataNames(benchmark::State& state)
{
    // Builds the books before the loop, so the inserts are not timed.
    books();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        tw::db::RecordsetPtr rs;
        if (!modGlobal::GetData("SELECT * FROM name_info", rs))
            state.SkipWithError("query failed");
        long n = 0;
        int64_t sum = 0;
        state.counters["columns"] = double(rs->fieldCount());
        while (!rs->eof()) {
            sum += rs->field("unique_id").toLong();
            benchmark::DoNotOptimize(rs->field("Last_name").text());
            rs->moveNext();
            ++n;
        }
        benchmark::DoNotOptimize(sum);
        // Released before the clock is read, so that letting go of the recordset counts as part of
        // the query path.
        rs.reset();
        keepBest(gBestQueryPath, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        // A wrong count would mean that the two benchmarks did not do the same work, and their
        // ratio would say nothing.
        if (n != 100000)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_GetDataNames)->Unit(benchmark::kMillisecond)->Iterations(5);

// The floor: the same rows through the C API on a connection of its own, every column read in
// its stored form (whole numbers and doubles as numbers, text as its bytes).
void BM_PlainScanOfTheSameRows(benchmark::State& state)
{
    Books& b = books();
    sqlite3* db = nullptr;
    sqlite3_open_v2(b.dataFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM name_info", -1, &st, nullptr);
        const int ncol = sqlite3_column_count(st);
        long n = 0;
        int64_t sum = 0;
        size_t bytes = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < ncol; ++i) {
                // Reading by stored type avoids SQLite's conversions, which would make the floor
                // look slower than it is.
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_NULL: break;
                case SQLITE_INTEGER: sum += sqlite3_column_int64(st, i); break;
                case SQLITE_FLOAT: sum += int64_t(sqlite3_column_double(st, i)); break;
                default:
                    // The text is asked for before its length, so that the byte count refers to
                    // the UTF-8 form just fetched.
                    benchmark::DoNotOptimize(sqlite3_column_text(st, i));
                    bytes += size_t(sqlite3_column_bytes(st, i));
                }
            }
            ++n;
        }
        // Also needed for the close below, which SQLite refuses while a statement is still open.
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(bytes);
        keepBest(gBestPlainScan, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        if (n != 100000)
            state.SkipWithError("wrong row count");
    }
    sqlite3_close(db);
}
BENCHMARK(BM_PlainScanOfTheSameRows)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RatioOfQueryPathToPlainScan(benchmark::State& state)
{
    // The library needs its loop to be run even though there is nothing to time here.
    for (auto _ : state) {
    }
    // Stays at 0 if the plain scan was filtered out of the run. Nothing is then reported, and
    // there is no division by zero.
    if (gBestPlainScan > 0) {
        state.counters["ratio"] = gBestQueryPath / gBestPlainScan;
        std::printf("query path %.0f ms, plain scan %.0f ms, ratio %.2f (budget 1.5)\n", gBestQueryPath * 1000,
                    gBestPlainScan * 1000, gBestQueryPath / gBestPlainScan);
    }
}
BENCHMARK(BM_RatioOfQueryPathToPlainScan)->Iterations(1);

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
