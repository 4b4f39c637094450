// The Reports window of a committee with 2,000 reports and amendments, in a file of 20,000
// reports of ten committees: loading it (the list query with each row's latest amendment, the
// fill and the buttons) and showing it. Budget: 200 ms.
#include "BenchFolder.h"
#include "WindowBench.h"
#include "frmReportList.h"

#include <QTreeView>
#include <benchmark/benchmark.h>
#include <string>

namespace {

// The data is built once and read by each timed pass. Four loops give 10 committees x 20 years x
// 25 kinds x 4 versions = 20,000 rows, 2,000 for each committee, so changing a bound also changes
// the load that the budget is set for.
struct Books : BenchFolder {
    Books()
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO comm_report_new (Committee_id, report_year, type_code, Sub_type_code,"
                           " Sub_type_desc, amendment_sequence, start_date, end_date, due_date, schedule_desc,"
                           " submit_date, filing_method_code, filing_method_desc, form_version_Code, has_updated_info)"
                           " VALUES (?, ?, 'DIS', ?, ?, ?, ?, ?, ?, 'STATE', ?, ?, ?, '2007', ?)",
                           -1, &st, nullptr);
        // Per committee: 20 years of 25 kinds of report, each filed and amended three times.
        for (int c = 1; c <= 10; ++c)
            for (int y = 0; y < 20; ++y)
                for (int k = 0; k < 25; ++k)
                    for (int a = 0; a < 4; ++a) {
                        const int year = 2005 + y;
                        const std::string sub = "K" + std::to_string(k);
                        const std::string desc = "REPORT KIND " + std::to_string(k);
                        // Kinds 0, 12 and 24 share January. Day 28 exists in each month, so no end
                        // or due date needs a calendar check.
                        const int month = k % 12 + 1;
                        char start[16], end[16], due[16];
                        std::snprintf(start, sizeof start, "%04d-%02d-01", year, month);
                        std::snprintf(end, sizeof end, "%04d-%02d-28", year, month);
                        // Due falls in the month after the period, and December rolls into the
                        // next year: k = 11 with y = 0 gives month 12, start 2005-12-01 and due
                        // 2006-01-28.
                        std::snprintf(due, sizeof due, "%04d-%02d-28", year + (month == 12), month % 12 + 1);
                        // Versions 0 to 2 count as filed; the last, 3, stays without a submit date
                        // or filing method.
                        const bool filed = a < 3;
                        sqlite3_bind_int(st, 1, c);
                        sqlite3_bind_int(st, 2, year);
                        // SQLite takes its own copy here, because a binding outlives the reset
                        // while sub, desc and the date buffers end with the pass.
                        sqlite3_bind_text(st, 3, sub.c_str(), -1, SQLITE_TRANSIENT);
                        sqlite3_bind_text(st, 4, desc.c_str(), -1, SQLITE_TRANSIENT);
                        sqlite3_bind_int(st, 5, a);
                        sqlite3_bind_text(st, 6, start, -1, SQLITE_TRANSIENT);
                        sqlite3_bind_text(st, 7, end, -1, SQLITE_TRANSIENT);
                        sqlite3_bind_text(st, 8, due, -1, SQLITE_TRANSIENT);
                        if (filed) {
                            sqlite3_bind_text(st, 9, due, -1, SQLITE_TRANSIENT);
                            sqlite3_bind_text(st, 10, "ELC", -1, SQLITE_STATIC);
                            sqlite3_bind_text(st, 11, "ELECTRONIC", -1, SQLITE_STATIC);
                        } else {
                            // sqlite3_reset keeps old bindings, so without these nulls the unfiled
                            // version would inherit the date and method of version 2.
                            sqlite3_bind_null(st, 9);
                            sqlite3_bind_null(st, 10);
                            sqlite3_bind_null(st, 11);
                        }
                        sqlite3_bind_int(st, 12, (y + k) % 2);
                        sqlite3_step(st);
                        sqlite3_reset(st);
                    }
        sqlite3_finalize(st);
        // Group_id can only be filled once the inserts have given out the ids; each row becomes a
        // group of its own.
        exec("UPDATE comm_report_new SET Group_id = unique_id");
        open();
    }
};

void BM_ReportListOf2000(benchmark::State& state)
{
    static Books books;
    for (auto _ : state) {
        // A new window in each pass puts construction and destruction inside the measured time,
        // along with Load and show.
        frmReportList w;
        w.setMode(WindowMode::Edit);
        w.setCommitteeID(5);
        w.setIsEditable(true);
        w.Load();
        w.show();
        // Handles the events that show() has queued, so that their cost falls within the pass.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w.findChild<QTreeView*>("lvReport")->model()->rowCount());
    }
}
BENCHMARK(BM_ReportListOf2000)->Unit(benchmark::kMillisecond)->Iterations(10);

}

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
