// The dates of an independent-expenditure report of a committee with 20,000 independent
// expenditures in the year (and as many of other types and years): one call must stay under 50 ms.
#include "BenchFolder.h"
#include "clsCommitteeInfo.h"
#include "modGlobal.h"
#include "modReportDate.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace {

// Holds 40,000 expenditures of one committee, half of them IEXP, and one report already on file.
// The committee is loaded last, after open(), because it is read from these rows.
struct Books : BenchFolder {
    Books()
    {
        exec("INSERT INTO comm_info (unique_id, Comm_name, comm_type_code, comm_level_code, last_election_year,"
             " election_cycle_length) VALUES (1, 'BENCH COMMITTEE', 'PAC', 'S', 2024, 2)");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO expenditures (Committee_id, type_code, trans_date, Amount) VALUES (1, ?, ?, ?)",
                           -1, &st, nullptr);
        for (int i = 0; i < 40000; ++i) {
            const bool independent = i % 2 == 0;
            // Even rows all fall in 2024. Odd rows alternate: i = 1 gives 2023 and i = 3 gives
            // 2024, so a quarter of all rows share the year but not the type.
            const int year = independent ? 2024 : 2023 + (i / 2) % 2;
            char day[16];
            // The month moves on with each pair of rows and the day after every twelve pairs, so i
            // = 50 gives 2024-02-03.
            std::snprintf(day, sizeof day, "%04d-%02d-%02d", year, 1 + (i / 2) % 12, 1 + (i / 24) % 28);
            // The type is a string literal and needs no copy, while day is a loop buffer that
            // SQLite must copy.
            sqlite3_bind_text(st, 1, independent ? "IEXP" : "OPER", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, day, -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 3, 10000 * (1 + i % 7));   // whole dollars, as ten-thousandths
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        // The sub type, schedule and year are the ones the benchmark passes to GetReportDate.
        exec("INSERT INTO comm_report_new (Committee_id, Group_id, Sub_type_code, schedule_code, report_year, end_date,"
             " submit_date, amendment_sequence) VALUES (1, 1, 'CIX', 'S', 2024, '2024-06-30', '2024-07-01', 0)");
        open();
        modGlobal::gCommitteeInfo = std::make_shared<clsCommitteeInfo>();
        modGlobal::gCommitteeInfo->setID(1);
        modGlobal::gCommitteeInfo->GetCommitteeInfo();
    }
};

// The three strings are new in each round, so an end date left from an earlier call cannot hide a
// failed one.
void BM_IndependentExpenditureReportDates(benchmark::State& state)
{
    static Books books;
    for (auto _ : state) {
        QString start, end, due;
        if (!modReportDate::GetReportDate(1, {}, "S", 2024, "CIX", 0, start, end, due, false, {}) || end.isEmpty())
            state.SkipWithError("no dates");
        benchmark::DoNotOptimize(due);
    }
}
BENCHMARK(BM_IndependentExpenditureReportDates)->Unit(benchmark::kMillisecond)->Iterations(20);

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
