// The item list over books of 100,000 receipts and 50,000 names: a list of 2,000 items filling as
// its window opens (a plan's items; an event's buyers with their names), budget 200 ms; and the
// delete of a goods-and-services item bought by 1,000 buyers of its event, with the buyers left
// with nothing, their purchases and the event's amounts, budget 500 ms.
#include "BenchFolder.h"
#include "MessageService.h"
#include "TransactionWindows.h"
#include "WindowBench.h"
#include "WindowRegistry.h"
#include "frmItemList.h"
#include "modGlobal.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

// Both benchmarks share one database, built at first use, and open the real list window on it by
// name through the window registry. The filling run works on link 1 and changes no rows itself.
// The delete run gives each iteration an event of its own, with ids above those already in the
// books, so the counts checked for link 1 stay true. Both compare the rows left in the window with
// an expected number and report an error on a mismatch, so a quick but wrong result does not pass
// as a good time.
constexpr int kNames = 50000;
constexpr int kReceipts = 100000;
constexpr int kListed = 2000;
constexpr int kBuyers = 1000;

struct Books : BenchFolder {
    Books()
    {
        exec("INSERT INTO comm_info (unique_id, Comm_name, comm_type_code, comm_level_code, org_type_code, tav_id, "
             "date_effective) VALUES (1, 'ALDER COUNTY PARTY', 'PTY', 'S', 'C', 'PTY-000001-A-001', '2020-01-01')");
        // Every fifth name is an organisation. The last names repeat with a period of 5,000 (i = 1
        // gives LAST2919), so ten names share each one.
        exec("INSERT INTO name_info (unique_id, Group_id, is_org, first_name, last_name, org_name, name_type_code, "
             "Date_effective) " + upTo(kNames) +
             "SELECT i, i, i % 5 = 0, 'FIRST' || i, 'LAST' || (i * 7919 % 5000), 'ORGANISATION ' || i, "
             "CASE WHEN i % 5 = 0 THEN 'ORG' ELSE 'IND' END, '2000-01-01' FROM n");
        // Events 1 to 100 share the receipts; event 1 has 2,000 buyers.
        exec("INSERT INTO gns (unique_id, Committee_id, start_date, Date_effective) " + upTo(100) +
             "SELECT i, 1, '2026-04-18', '2020-01-01' FROM n");
        // Receipts 1 to 2,000 go to event 1 and to 2,000 different names (2 to 2001), which gives
        // exactly kListed buyers. The others fall on events 2 to 100, since 2 + i % 99 never gives
        // 1.
        exec("INSERT INTO receipts (unique_id, Group_id, Committee_id, Name_ID, type_code, Amount, trans_date, gns_link, "
             "Date_effective) " + upTo(kReceipts) +
             "SELECT i, i, 1, 1 + i % 50000, 'GNS', 250000, '2026-04-18', CASE WHEN i <= 2000 THEN 1 ELSE 2 + i % 99 END, "
             "'2020-01-01' FROM n");
        exec("INSERT INTO exempt_sales (unique_id, Committee_id, Plan_desc, Date_effective) VALUES (1, 1, 'BAKE SALE', '2020-01-01')");
        exec("INSERT INTO exempt_sales_items (unique_id, Committee_id, exempt_sale_id, item_desc, quantity, fair_market_value, "
             "party_price, anticipated_income, Date_effective) " + upTo(kListed) +
             "SELECT i, 1, 1, 'ITEM ' || i, i % 40, 120000, 100000, 4000000, '2020-01-01' FROM n");
        // ANALYZE runs over committed rows and gives the query planner its statistics; BEGIN then
        // leaves a transaction open again for open().
        exec("COMMIT");
        exec("ANALYZE");
        exec("BEGIN");
        open();
        TransactionWindows::Register();
        chooseCommittee(1);
    }
};

Books& books()
{
    // Built once, on the first call. The benchmarks call this ahead of their loops to keep the
    // building out of the measured time.
    static Books b;
    return b;
}

std::unique_ptr<frmItemList> openList(long kind, long link)
{
    auto w = tw::windows().create("frmItemList", {{"Mode", 2}, {"CommitteeID", 1}, {"LinkID", qlonglong(link)},
                                                  {"IsSelectable", false}, {"ItemType", qlonglong(kind)}},
                                  nullptr);
    // Ownership passes from the registry's pointer to the typed one. The cast is unchecked, so the
    // name given to create() must stay that of a frmItemList.
    std::unique_ptr<frmItemList> list(static_cast<frmItemList*>(w.release()));
    list->show();
    // Handles the events that show() queued, so the time of opening includes them.
    QCoreApplication::processEvents();
    return list;
}

// Counts the model's rows, not just those in sight; the list must already have its model.
int rowsOf(frmItemList& list) { return list.findChild<QTreeView*>("lvListItem")->model()->rowCount(); }

void BM_ItemListFills(benchmark::State& state)
{
    books();
    const long kind = long(state.range(0));
    for (auto _ : state) {
        // Link 1 serves both kinds: sale 1 has 2,000 items and event 1 has 2,000 buyers, so one
        // expected count fits both.
        auto list = openList(kind, 1);
        if (rowsOf(*list) != kListed)
            state.SkipWithError("the items were not listed");
        list->close();
    }
}
BENCHMARK(BM_ItemListFills)->Arg(11)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(10);

// Each run: a new event whose 1,000 buyers all bought the item, half of them nothing else.
void BM_GnSItemDelete(benchmark::State& state)
{
    Books& b = books();
    long event = 1000;
    for (auto _ : state) {
        // Making the event, opening its list and choosing the item stay outside the measured time.
        state.PauseTiming();
        ++event;
        const std::string e = std::to_string(event);
        auto run = [](const std::string& sql) { modGlobal::Query(QString::fromStdString(sql)); };
        run("INSERT INTO gns (unique_id, Committee_id, start_date, Date_effective) VALUES (" + e + ", 1, '2026-04-18', '2020-01-01')");
        // The ids are the event's number with a digit added: event 1001 has PIES as 10010 and
        // CAKES as 10011.
        run("INSERT INTO gns_items (unique_id, Committee_id, gns_id, Description, Amount, Date_effective) VALUES "
            "(" + e + "0, 1, " + e + ", 'PIES', 250000, '2020-01-01'), (" + e + "1, 1, " + e + ", 'CAKES', 100000, '2020-01-01')");
        // Receipt ids start at the event's number times 10,000, so event 1001 takes 10010001 to
        // 10011000. With fewer than 10,000 buyers, two events cannot overlap.
        run(BenchFolder::upTo(kBuyers) + "INSERT INTO receipts (unique_id, Committee_id, Name_ID, type_code, Amount, trans_date, "
            "gns_link, Date_effective) SELECT " + e + "0000 + i, 1, i, 'GNS', 350000, '2026-04-18', " + e + ", '2020-01-01' FROM n");
        run(BenchFolder::upTo(kBuyers) + "INSERT INTO receipts_gns_items (Committee_id, receipt_id, gns_item_id, Count, Amount, "
            "Date_effective) SELECT 1, " + e + "0000 + i, " + e + "0, 1, 250000, '2020-01-01' FROM n");
        // Only the even receipts, 2 to 1,000, also hold CAKES. The 500 odd ones are left with
        // nothing once PIES is deleted.
        run(BenchFolder::upTo(kBuyers / 2) + "INSERT INTO receipts_gns_items (Committee_id, receipt_id, gns_item_id, Count, Amount, "
            "Date_effective) SELECT 1, " + e + "0000 + 2 * i, " + e + "1, 1, 100000, '2020-01-01' FROM n");
        auto list = openList(6, event);
        auto* rows = list->findChild<QTreeView*>("lvListItem");
        // A click on the first item (PIES), as the user picks it.
        const QPoint at = rows->visualRect(rows->model()->index(0, 2)).center();
        // The events go to the viewport because visualRect() gives its coordinates. On release the
        // set of held buttons is empty, as Qt reports it for a real mouse.
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent click(type, at, rows->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(rows->viewport(), &click);
        }
        // Checked before the clock starts, because a click that missed PIES would time some other
        // delete.
        if (list->NameID() != std::stol(e + "0"))
            state.SkipWithError("the item was not chosen");
        state.ResumeTiming();
        list->findChild<QPushButton*>("cmdDelete")->click();   // answered Yes by the scripted box
        state.PauseTiming();
        const long left = long(modGlobal::Query(QString::fromStdString("SELECT count(*) FROM receipts WHERE gns_link = " + e))
                                   ->field(0)
                                   .toLong());
        // 500 receipts must remain, those with CAKES, and one row in the list, CAKES itself.
        if (left != kBuyers / 2 || rowsOf(*list) != 1)
            state.SkipWithError("the item's buyers were not deleted");
        list->close();
        // The timer has to be running when an iteration ends, since the library stops it itself
        // after the last one.
        state.ResumeTiming();
    }
    (void)b;
}
BENCHMARK(BM_GnSItemDelete)->Unit(benchmark::kMillisecond)->Iterations(5);

}

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
