// A schedule of 20 lines a page over 10,000 rows (500 pages): the layout must stay under 1 second,
// the PDF file under 5 seconds.
#include "BenchFolder.h"
#include "ReportApplication.h"
#include "ReportDocument.h"
#include "ReportEngine.h"
#include "ReportLayout.h"
#include "WindowBench.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

// Measures a paged schedule in three ways: laying it out, running the whole report and writing the
// PDF. Schedule stores the rows, writes this template beside them, sets up the engine and runs the
// report once; schedule() then shares that one object among the benchmarks. The line block has to
// fit above the totals: with an origin of 100 and a step of 31, the twentieth line starts at 100 +
// 19 * 31 = 689 and ends at 717, and the totals begin at 722.
const char* kSchedule = R"({
  "format": "twt-1", "kind": "schedule", "form": "KDF-1210", "title": "Contributions from individuals",
  "columns": ["flag", "page_current", "page_max", "name", "street", "city", "trans_date", "amount", "amount_page", "amount_max"],
  "parameters": ["CommitteeName", "IDNumber"],
  "items": [
    {"type": "box", "rect": [30, 30, 552, 732], "pen": 1},
    {"type": "value", "id": "form", "rect": [40, 38, 140, 22], "value": "sys:form", "style": "formNo"},
    {"type": "value", "id": "title", "rect": [185, 40, 392, 18], "value": "sys:title", "style": "title"},
    {"type": "field", "id": "committee", "label": "Name of committee", "rect": [40, 70, 330, 24], "value": "param:CommitteeName"},
    {"type": "field", "id": "agency_id", "label": "Agency ID", "rect": [375, 70, 120, 24], "value": "param:IDNumber"},
    {"type": "value", "id": "page", "rect": [500, 76, 77, 14], "value": ["Page ", "col:page_current", " of ", "col:page_max"], "align": "right"},
    {"type": "field", "id": "page_total", "label": "Total this page", "rect": [420, 722, 157, 24], "value": "col:amount_page", "format": "money", "align": "right"},
    {"type": "field", "id": "total", "label": "Total", "rect": [260, 722, 157, 24], "value": "col:amount_max", "format": "money", "align": "right", "show": "lastPage"}
  ],
  "lines": {"perPage": 20, "pageColumn": "page_current", "origin": [40, 100], "step": [0, 31], "items": [
    {"type": "field", "id": "name", "label": "Full name", "rect": [0, 0, 200, 28], "value": "col:name"},
    {"type": "field", "id": "street", "label": "Address", "rect": [203, 0, 150, 28], "value": "col:street"},
    {"type": "field", "id": "city", "label": "City", "rect": [356, 0, 70, 28], "value": "col:city"},
    {"type": "field", "id": "date", "label": "Date", "rect": [429, 0, 50, 28], "value": "col:trans_date", "format": "date"},
    {"type": "field", "id": "amount", "label": "Amount", "rect": [482, 0, 55, 28], "value": "col:amount", "format": "money", "align": "right"}
  ]}
})";

struct Schedule : BenchFolder {
    Schedule()
    {
        exec("CREATE TABLE bench_lines (id INTEGER PRIMARY KEY, page_current INTEGER, name TEXT, street TEXT, city TEXT, "
             "trans_date DATETIME, amount CURRENCY)");
        // The page number is stored with the row and must agree with the template's 20 lines a
        // page: rows 1 to 20 get page 1, row 21 gets page 2 and row 10000 gets page 500. The day
        // is 10 to 18, so every date is valid; row 5 gets 2026-03-15.
        exec(upTo(10000) + "INSERT INTO bench_lines SELECT i, (i - 1) / 20 + 1, 'CONTRIBUTOR NUMBER ' || i || ' OF MANY', "
                           "i || ' LONG STREET NAME AVENUE', 'ALDERTON', '2026-0' || (1 + i % 3) || '-1' || (i % 9), "
                           "i * 10000 + 2500 FROM n");
        open();
        QFile f(dir.path() + "/sched.twt");
        f.open(QIODevice::WriteOnly);
        f.write(kSchedule);
        f.close();
        engine.ConnectDatabase(dataFile, "", "", "", false, 1);
        engine.ReportFile("sched.rpt");
        engine.ReportFolder(dir.path());
        engine.ReportTitle("Bench");
        // The result columns carry the names the template lists, in the same order. page_max and
        // the two totals are constants, not computed from the rows, so a change in the number of
        // rows means changing the 500 here and in the check below. Ordering by id also keeps the
        // pages in order.
        engine.ReportSQL("SELECT true AS flag, page_current, 500 AS page_max, name, street, city, trans_date, amount, "
                         "1000000 AS amount_page, 500250000 AS amount_max "
                         "FROM bench_lines ORDER BY id");
        engine.AddParameter("CommitteeName", "FRIENDS OF O'BRIEN");
        engine.AddParameter("IDNumber", "CNC-001234-S-001");
        // Stops the program when the report does not run or has another page count, so that no
        // times are reported for a wrong schedule.
        if (engine.RunReport(&app, true) != 1 || engine.Report()->pageCount() != 500)
            std::abort();
    }
    // Members are destroyed in reverse order, so the engine goes before the application object
    // whose address it was given.
    tw::report::ReportApplication app;
    tw::report::ReportEngine engine;
};

// Built on the first call, not before main. BM_ScheduleLayout is registered first and calls this
// ahead of its loop, which keeps the setup out of its times.
Schedule& schedule()
{
    static Schedule s;
    return s;
}

void BM_ScheduleLayout(benchmark::State& state)
{
    tw::report::ReportDocument& doc = *schedule().engine.Report();
    int orientation = 1;
    for (auto _ : state) {
        // Alternates between 2 and 1, beginning with 2; five iterations leave the document at 2.
        orientation = 3 - orientation;   // laid out anew on every change
        doc.setPageOrientation(orientation);
        benchmark::DoNotOptimize(doc.pageCount());
    }
    state.counters["pages"] = doc.pageCount();
}
BENCHMARK(BM_ScheduleLayout)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ScheduleRunReport(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(schedule().engine.RunReport(&schedule().app, true));
}
BENCHMARK(BM_ScheduleRunReport)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SchedulePdf(benchmark::State& state)
{
    tw::report::ReportDocument& doc = *schedule().engine.Report();
    // Has the pages laid out before the loop, so that the loop times the writing of the file.
    doc.pageCount();
    const QString file = schedule().dir.path() + "/bench.pdf";
    for (auto _ : state)
        if (!doc.writePdf(file))
            state.SkipWithError("the PDF file was not written");
    state.counters["MB"] = double(QFile(file).size()) / 1e6;
}
BENCHMARK(BM_SchedulePdf)->Unit(benchmark::kMillisecond)->Iterations(2);

}

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
