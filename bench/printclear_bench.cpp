// Clearing one report's print rows, as a report's Delete and every rebuild start with: 200,000
// rows of 400 other reports spread over the sixteen 2002 tables, and the report's own 500 rows.
// Budget: 200 ms.
#include "BenchFolder.h"
#include "ServiceBench.h"
#include "clsReportTables.h"

#include <string>

namespace {

// The tables a 2007 report's clear deletes from.
const std::vector<const char*> k2002Tables = clsReportTables::LayoutTables(4);
constexpr int kOtherRows = 200000;
constexpr int kOwnRows = 500;
constexpr int kReport = 1;

struct Books : BenchFolder {
    Books()
    {
        committeesAndNames(10);
        exec("INSERT INTO comm_report_new (unique_id, Group_id, Committee_id, report_year, type_code, Sub_type_code, "
             "Sub_type_desc, start_date, end_date, form_version_Code) VALUES "
             "(1, 1, 1, 2025, 'DIS', 'QTR2', 'SECOND QUARTER', '2025-04-01', '2025-06-30', '2007')");
        fill();
        open();
        chooseCommittee(1);
    }
    // The other reports' rows (reports 2 to 401), spread over the tables; each run adds the report's own.
    void fill()
    {
        const int tables = int(k2002Tables.size());
        for (int t = 0; t < tables; ++t) {
            exec(upTo(kOtherRows / tables) + "INSERT INTO \"" + k2002Tables[t] + "\" (report_id) SELECT 2 + i % 400 FROM n");
        }
    }
};

long ownRows()
{
    long n = 0;
    for (const char* t : k2002Tables) {
        tw::db::RecordsetPtr rs;
        if (modGlobal::GetData(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE report_id = ?").arg(QLatin1String(t)),
                               {tw::Value(kReport)}, rs)
            && !rs->eof())
            n += long(rs->field(0).toLong());
    }
    return n;
}

void BM_ClearOneReportAmong200000PrintRows(benchmark::State& state)
{
    static Books books;
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3* raw = nullptr;
        sqlite3_open(books.dataFile.toUtf8().constData(), &raw);
        sqlite3_busy_timeout(raw, 5000);
        for (const char* t : k2002Tables)
            sqlite3_exec(raw, (BenchFolder::upTo(kOwnRows / int(k2002Tables.size())) + "INSERT INTO \"" + t +
                               "\" (report_id) SELECT " + std::to_string(kReport) + " FROM n")
                                  .c_str(),
                         nullptr, nullptr, nullptr);
        sqlite3_close(raw);
        clsReportTables tables;
        state.ResumeTiming();

        if (!tables.ClearReportTables(1, kReport))
            state.SkipWithError("the clear failed");
    }
    if (ownRows() != 0)
        state.SkipWithError("rows of the report are left");
}
BENCHMARK(BM_ClearOneReportAmong200000PrintRows)->Unit(benchmark::kMillisecond)->Iterations(10);

}

int main(int argc, char** argv) { return RunServiceBenchmarks(argc, argv); }
