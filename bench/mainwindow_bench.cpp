// The main window over 200 committees with 2,000 reports: loading it and choosing a committee.
#include "MessageService.h"
#include "BenchFolder.h"
#include "WindowBench.h"
#include "ProgramPaths.h"
#include "frmCommittee.h"
#include "CurrentCommittee.h"
#include "modGlobal.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <string>

namespace {

struct Books : BenchFolder {
    Books()
    {
        for (int c = 1; c <= 200; ++c) {
            const std::string sql = "INSERT INTO comm_info (unique_id, Comm_name, comm_type_code, comm_level_code,"
                                    " org_type_code, tav_id, date_effective, election_cycle_length, last_election_year)"
                                    " VALUES (" + std::to_string(c) + ", 'COMMITTEE " + std::to_string(c)
                                    + "', 'PAC', 'S', 'C', 'ABC-000001-P-001', '2020-01-01', 2, 2024)";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
            for (int r = 0; r < 10; ++r) {
                const std::string rep = "INSERT INTO comm_report_new (Committee_id, report_year, Sub_type_desc,"
                                        " amendment_sequence, start_date, end_date, due_date, schedule_desc,"
                                        " filing_method_desc) VALUES (" + std::to_string(c) + ", "
                                        + std::to_string(2015 + r) + ", 'Q1', 0, '" + std::to_string(2015 + r)
                                        + "-01-01', '" + std::to_string(2015 + r) + "-03-31', '"
                                        + std::to_string(2015 + r) + "-04-15', 'STATE', 'PRINT')";
                sqlite3_exec(db, rep.c_str(), nullptr, nullptr, nullptr);
            }
        }
        open();
    }
};

void BM_LoadAndChooseCommittee(benchmark::State& state)
{
    static Books books;
    for (auto _ : state) {
        frmCommittee w;
        w.Load();
        w.findChild<QComboBox*>("cboCommittee")->setCurrentIndex(100);
        benchmark::DoNotOptimize(CurrentCommittee::ID());
    }
}
BENCHMARK(BM_LoadAndChooseCommittee)->Unit(benchmark::kMillisecond)->Iterations(10);

}

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
