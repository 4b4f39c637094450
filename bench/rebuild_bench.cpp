// Rebuilding a report of a committee with 50,000 goods-and-services purchases on 20,000 "GNS"
// receipts, in a file that holds a second committee of the same size: the purchases and the
// receipts at today's prices (every amount stale before each run), then the print tables and the
// snapshot, with the engines the program installs. Budget: 2 s.
#include "BenchFolder.h"
#include "MessageService.h"
#include "ReportEngines.h"
#include "ReportHeader.h"
#include "ReportRefresh.h"
#include "ReportTablesBuilder.h"
#include "clsCommitteeInfo.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <string>

namespace {

// Rows go in through raw SQLite calls on db first. Only then does the constructor call open(),
// load committee 1 into the program's globals and install the engines. Later inserts refer to
// earlier rows by number, so the tables must start empty and the inserts must keep their order.
struct Books : BenchFolder {
    Books()
    {
        for (int c = 1; c <= 2; ++c) {
            exec("INSERT INTO comm_info (unique_id, Group_id, Comm_name, comm_type_code, comm_level_code, org_date, "
                 "election_cycle_length, last_election_year) VALUES (" +
                 std::to_string(c) + ", " + std::to_string(c) + ", 'COMMITTEE', 'CAN', 'S', '2009-01-01', 2, 2024)");
            // No unique_id is given, so the event gets the table's next number. The items and the
            // receipts' gns_link use c as the event's id, which holds only while the events are
            // numbered 1 and 2.
            exec("INSERT INTO gns (Committee_id, start_date) VALUES (" + std::to_string(c) + ", '2024-02-01')");
        }
        sqlite3_stmt* item = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO gns_items (Committee_id, gns_id, Amount) VALUES (?, ?, ?)", -1, &item, nullptr);
        for (int c = 1; c <= 2; ++c)
            for (int i = 0; i < 20; ++i) {
                sqlite3_bind_int(item, 1, c);
                sqlite3_bind_int(item, 2, c);
                // Prices rise by item from 50,000 (i = 0) to 525,000 (i = 19) in stored units.
                sqlite3_bind_int64(item, 3, int64_t(500 + 250 * i) * 100);
                sqlite3_step(item);
                // A reset makes the statement ready to run again but keeps its bound values, so
                // every parameter is bound anew in each round.
                sqlite3_reset(item);
            }
        sqlite3_finalize(item);
        sqlite3_stmt* receipt = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO receipts (Committee_id, type_code, trans_date, Amount) VALUES (?, 'GNS', ?, 0)",
                           -1, &receipt, nullptr);
        sqlite3_stmt* purchase = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO receipts_gns_items (Committee_id, receipt_id, gns_item_id, Count, Amount) "
                               "VALUES (?, ?, ?, ?, 0)",
                           -1, &purchase, nullptr);
        for (int c = 1; c <= 2; ++c)
            for (int r = 0; r < 20000; ++r) {
                char date[16];
                // The day stops at 28, so every month gives a valid date. For r = 14 the result is
                // 2024-03-15, inside the quarter of the report below.
                std::snprintf(date, sizeof date, "20%02d-%02d-%02d", 10 + r % 15, r % 12 + 1, r % 28 + 1);
                sqlite3_bind_int(receipt, 1, c);
                sqlite3_bind_text(receipt, 2, date, -1, SQLITE_TRANSIENT);
                sqlite3_step(receipt);
                sqlite3_reset(receipt);
                // This must be read before the purchases go in, because each insert on the same
                // connection replaces the last row id.
                const int64_t id = sqlite3_last_insert_rowid(db);
                // 50,000 purchases on 20,000 receipts: two or three each.
                for (int p = 0; p < 2 + (r % 2); ++p) {
                    sqlite3_bind_int(purchase, 1, c);
                    sqlite3_bind_int64(purchase, 2, id);
                    // Committee 1 owns items 1 to 20 and committee 2 items 21 to 40, in the order
                    // they were inserted. For c = 2, r = 19 and p = 1 this gives 20 + 0 + 1 = 21,
                    // so the choice wraps round within the committee's own items.
                    sqlite3_bind_int(purchase, 3, (c - 1) * 20 + (r + p) % 20 + 1);
                    sqlite3_bind_int(purchase, 4, 1 + p);
                    sqlite3_step(purchase);
                    sqlite3_reset(purchase);
                }
            }
        sqlite3_finalize(receipt);
        sqlite3_finalize(purchase);
        // Every receipt has its buyer, as the rebuild requires: one of 2,000 names a committee.
        exec("INSERT INTO name_info (unique_id, Group_id, is_org, org_name, name_type_code) " + upTo(4000) +
             "SELECT i, i, 1, 'BUYER ' || i, 'ORG' FROM n");
        // ... and names its committee's event, whose items it bought.
        exec("UPDATE receipts SET Name_ID = (Committee_id - 1) * 2000 + unique_id % 2000 + 1, gns_link = Committee_id");
        // The benchmark reads this report by committee 1 and report 1, so both numbers must stay
        // as they are here.
        exec("INSERT INTO comm_report_new (unique_id, Group_id, Committee_id, report_year, Sub_type_code, start_date, "
             "end_date, form_version_Code, has_updated_info) VALUES (1, 1, 1, 2024, 'QTR1', '2024-01-01', '2024-03-31', "
             "'2007', 1)");
        open();
        auto info = std::make_shared<clsCommitteeInfo>();
        // The id is set first because GetCommitteeInfo takes no argument and has only the object
        // to tell it which committee to load.
        info->setID(1);
        info->GetCommitteeInfo();
        modGlobal::gCommitteeInfo = info;
        ReportEngines::Install();
    }
};

// The books are a function static, so they are built once and before the timed loop. Each round
// sets the amounts of 40,000 receipts and 100,000 purchases, both committees' together, back to 0
// with the clock stopped; otherwise later rounds would start from amounts already rebuilt.
void BM_RebuildWith50000Purchases(benchmark::State& state)
{
    static Books books;
    for (auto _ : state) {
        state.PauseTiming();
        tw::db::RecordsetPtr rs;
        if (!modGlobal::GetData("UPDATE receipts SET Amount = 0", rs)
            || !modGlobal::GetData("UPDATE receipts_gns_items SET Amount = 0", rs))
            state.SkipWithError("could not reset the amounts");
        state.ResumeTiming();
        long formVersion = 0;
        // The header is read again in every round, inside the timed part, so its cost counts
        // towards the figure.
        if (!modMisc::CheckForReportUpdate(*ReportHeader::Read(1, 1), formVersion, true, false))
            state.SkipWithError("the rebuild failed");
    }
}
BENCHMARK(BM_RebuildWith50000Purchases)->Unit(benchmark::kMillisecond)->Iterations(5);

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    tw::ui::setMessageService(std::make_unique<tw::ui::ScriptedMessageService>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The books are destroyed only after main returns, so the factory and the globals are released
    // while the bench file and the application object still exist.
    ReportTablesBuilder::SetFactory({});
    modGlobal::ReleaseGlobals();
    return 0;
}
