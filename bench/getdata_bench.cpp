// Reads 100,000 names through the common query path and walks them.
#include "BenchFolder.h"
#include "ProgramPaths.h"
#include "modGlobal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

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
            sqlite3_bind_text(st, 2, org ? "ORG" : "IND", -1, SQLITE_STATIC);
            sqlite3_bind_int(st, 3, org ? 1 : 0);
            const std::string n = "NAME " + std::to_string(i);
            if (org)
                sqlite3_bind_text(st, 4, n.c_str(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(st, 4);
            sqlite3_bind_text(st, 5, org ? nullptr : "JOHN", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 6, org ? nullptr : n.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 7, "SPRINGFIELD", -1, SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        open();
    }
};

void BM_GetDataNames(benchmark::State& state)
{
    static Books books;
    for (auto _ : state) {
        tw::db::RecordsetPtr rs;
        if (!modGlobal::GetData("SELECT * FROM name_info", rs))
            state.SkipWithError("query failed");
        long n = 0;
        int64_t sum = 0;
        while (!rs->eof()) {
            sum += rs->field("unique_id").toLong();
            benchmark::DoNotOptimize(rs->field("Last_name").text());
            rs->moveNext();
            ++n;
        }
        benchmark::DoNotOptimize(sum);
        if (n != 100000)
            state.SkipWithError("wrong row count");
    }
    std::printf("data file: %s\n", qPrintable(tw::ProgramPaths::dataFile()));
}
BENCHMARK(BM_GetDataNames)->Unit(benchmark::kMillisecond)->Iterations(5);

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
