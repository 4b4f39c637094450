// Lists 20,000 filed documents with their committee and report links through clsDocument, on a
// private server started as the test fixture starts it.
#include "ServerTestDb.h"
#include "clsDocument.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Kept at namespace scope but started and stopped by main, so its lifetime does not depend on the
// order of static destruction.
std::unique_ptr<twtest::PrivateServer> server;

void fill()
{
    twtest::ServerDb& db = twtest::ServerDb::get();
    // The documents take the ids 10001 to 30000, and the link tables below rely on that same
    // offset.
    db.admin("INSERT INTO ref_document (unique_id, doc_type_code, doc_sub_type_code, doc_year, name_listed, title, "
             "receive_send_date, entry_date, orig_date, has_no_report_data) "
             "SELECT 10000 + g, CASE WHEN g % 3 = 0 THEN 'CORR' ELSE 'REPORT' END, 'Q1', '2007', "
             "'FILER ' || (g % 500), 'Document ' || g, date '2007-01-01' + (g % 300), now(), now(), 0 "
             "FROM generate_series(1, 20000) g");
    // PostgreSQL arrays count from 1, hence 1 + g % 4: g = 5 picks the second element, committee
    // 3. Every tenth document gets no link, which leaves 18,000.
    db.admin("INSERT INTO xrf_org_document (org_id, document_id) "
             "SELECT (ARRAY[1, 3, 4, 6])[1 + g % 4], 10000 + g FROM generate_series(1, 20000) g WHERE g % 10 <> 0");
    db.admin("INSERT INTO xrf_report_document (report_id, document_id) "
             "SELECT 5000 + g, 10000 + g FROM generate_series(1, 20000) g WHERE g % 2 = 0");
    // Refreshes the planner's statistics after the bulk inserts, so the timed query is planned on
    // the real row counts.
    db.admin("ANALYZE");
}

void BM_GetDocumentList(benchmark::State& state)
{
    twtest::ServerDb& db = twtest::ServerDb::get();
    TW_document_bus::clsDocument doc;
    doc.ConnectionVariables(db.database(), db.source(), db.info().role, db.info().password, false);
    for (auto _ : state) {
        if (!doc.GetDocumentList(""))
            state.SkipWithError("the list failed");
        long n = 0;
        // Walking to the end is part of the measured time, so the cost of reaching every row
        // counts too.
        for (doc.MoveFirst(); !doc.EOF_(); doc.MoveNext())
            ++n;
        benchmark::DoNotOptimize(n);
        state.counters["rows"] = double(n);
    }
}
BENCHMARK(BM_GetDocumentList)->Unit(benchmark::kMillisecond)->Iterations(5);

}

int main(int argc, char** argv)
{
    // The server has to run before fill() connects to it, and the database is dropped while the
    // server is still up.
    server = std::make_unique<twtest::PrivateServer>();
    fill();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    twtest::ServerDb::get().drop();
    server.reset();
    return 0;
}
