// The main window over 200 committees with 2,000 reports: loading it and choosing a committee. Then
// the main window over a large book, two committees of 100,000 receipts, 20,000 expenditures and
// 5,000 debts and goods between them: loading it and choosing the first.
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

// Times opening frmCommittee and picking a committee in its combo box, once on each of two
// generated databases. Each fixture derives from BenchFolder, fills its tables in its constructor
// and calls open() last, after the rows are written. A benchmark keeps its fixture in a static
// declared ahead of the timing loop, so the filling happens once and outside the measured time.
// Each pass then builds a new window, loads it, changes the combo box index and reads
// CurrentCommittee::ID(); destroying the window is timed as well.
struct Books : BenchFolder {
    Books()
    {
        for (int c = 1; c <= 200; ++c) {
            const std::string sql = "INSERT INTO comm_info (unique_id, Comm_name, comm_type_code, comm_level_code,"
                                    " org_type_code, tav_id, date_effective, election_cycle_length, last_election_year)"
                                    " VALUES (" + std::to_string(c) + ", 'COMMITTEE " + std::to_string(c)
                                    + "', 'PAC', 'S', 'C', 'ABC-000001-P-001', '2020-01-01', 2, 2024)";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
            // One first-quarter report a year, 2015 to 2024: r = 9 gives 2024-01-01 to 2024-03-31,
            // due 2024-04-15.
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
// The fixed count keeps the library from choosing its own number of passes to fill a minimum time.
BENCHMARK(BM_LoadAndChooseCommittee)->Unit(benchmark::kMillisecond)->Iterations(10);

struct LargeBook : BenchFolder {
    LargeBook()
    {
        committeesAndNames(10000);
        exec("INSERT INTO comm_account (Committee_id, Date_effective) VALUES (1, '2020-01-01'), (2, '2020-01-01')");
        // Parity splits the rows: an even i goes to committee 1 and an odd i to committee 2. Since
        // 10000 is even, i % 10000 keeps that parity, so committee 1 gets only odd Name_IDs and
        // committee 2 only even ones; i = 10002 gives committee 1, name 3.
        exec(upTo(100000) + "INSERT INTO receipts (unique_id, Group_id, Committee_id, Name_ID, type_code, amount, "
                            "trans_date, Date_effective) SELECT i, i, 1 + i % 2, 1 + i % 10000, 'CON', 250000, "
                            "date('2024-01-01', '+' || (i % 700) || ' days'), '2023-01-01' FROM n");
        exec(upTo(20000) + "INSERT INTO expenditures (unique_id, Group_id, Committee_id, Name_ID, type_code, amount, "
                           "trans_date, Date_effective) SELECT i, i, 1 + i % 2, 1 + i % 10000, 'OPER', 990000, "
                           "date('2024-02-01', '+' || (i % 600) || ' days'), '2023-01-01' FROM n");
        for (const char* table : {"debts", "gns"})
            exec(upTo(5000) + "INSERT INTO " + table + " (unique_id, Group_id, Committee_id, Name_ID, "
                              "Date_effective) SELECT i, i, 1 + i % 2, 1 + i % 10000, '2023-01-01' FROM n");
        open();
    }
};

void BM_LoadAndChooseTheCommitteeOfALargeBook(benchmark::State& state)
{
    static LargeBook books;
    for (auto _ : state) {
        frmCommittee w;
        w.Load();
        QComboBox* chooser = w.findChild<QComboBox*>("cboCommittee");
        // Looking the row up by its text makes the choice independent of the list's order.
        // findText gives -1 when no row matches, and setCurrentIndex(-1) then leaves nothing
        // chosen.
        chooser->setCurrentIndex(chooser->findText(QStringLiteral("FRIENDS OF QUARVEL")));
        benchmark::DoNotOptimize(CurrentCommittee::ID());
    }
}
BENCHMARK(BM_LoadAndChooseTheCommitteeOfALargeBook)->Unit(benchmark::kMillisecond)->Iterations(10);

}

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
