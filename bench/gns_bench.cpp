// The goods-and-services event window on a book of 100,000 receipts: opening a stored event with
// 2,000 buyers and 200 items offered, its amount summed from the buyers' receipts and its two
// counts read. Budget: 150 ms.
#include "BenchFolder.h"
#include "EntryBench.h"
#include "ReceiptsWindows.h"
#include "WindowBench.h"
#include "clsComment.h"
#include "frmGnS.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

constexpr long kEvent = 250;   // the event the benchmark opens

struct Books : BenchFolder {
    Books()
    {
        exec("INSERT INTO comm_info (unique_id, Comm_name, comm_type_code, comm_level_code, org_type_code, tav_id, "
             "date_effective, org_date) " + upTo(50) +
             "SELECT i, 'COMMITTEE ' || i, 'PTY', 'S', 'C', 'PTY-000001-A-001', '2000-01-01', '2000-01-01' FROM n");
        exec("INSERT INTO name_info (unique_id, Group_id, is_org, org_name, name_type_code, date_effective) " + upTo(20000) +
             "SELECT i, i, 1, 'NAME ' || i, 'ORG', '2000-01-01' FROM n");
        // 500 events, each with 200 items; committee 1 holds every fifth.
        exec("INSERT INTO gns (unique_id, Group_id, Committee_id, Name_ID, event_name, start_date, Attendance, Description, "
             "Amount, Date_effective) " + upTo(500) +
             "SELECT i, i, 1 + i % 5, i, 'NAME ' || i, '2006-04-18', 300, 'SPRING FAIR', 0, '2000-01-01' FROM n");
        exec("INSERT INTO gns_items (Committee_id, gns_id, Description, Amount, Date_effective) " + upTo(100000) +
             "SELECT 1 + (1 + i % 500) % 5, 1 + i % 500, 'ITEM ' || i, 25000, '2000-01-01' FROM n");
        // 100,000 receipts, 2,000 of them the buyers at the event opened.
        exec("INSERT INTO receipts (Committee_id, Name_ID, type_code, Amount, trans_date, gns_link, Date_effective) " +
             upTo(100000) +
             "SELECT 1 + i % 5, 1 + i % 20000, CASE WHEN i % 50 = 0 THEN 'GNS' ELSE 'GEN' END, 250000, '2006-04-18', "
             "CASE WHEN i % 50 = 0 THEN " + std::to_string(kEvent) + " END, '2000-01-01' FROM n");
        exec("UPDATE receipts SET Group_id = unique_id");
        open();
        ReceiptsWindows::Register();
        modGlobal::gComment = std::make_shared<clsComment>();
        chooseCommittee(1);
    }
};

void BM_OpenEventWithItsBuyersAndItems(benchmark::State& state)
{
    static Books books;
    BenchOpenEntry<frmGnS>(state, "GnSID", kEvent);
    auto w = OpenEntry<frmGnS>("GnSID", kEvent);
    if (w->BuyerCount() != 2000 || w->ItemCount() != 200
        || w->findChild<QLineEdit*>(QStringLiteral("txtAmount"))->text() != QStringLiteral("$50,000.00"))
        state.SkipWithError("the event's buyers, items or amount were not read");
    w->Unload();
}
BENCHMARK(BM_OpenEventWithItsBuyersAndItems)->Unit(benchmark::kMillisecond)->Iterations(20);

}

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
