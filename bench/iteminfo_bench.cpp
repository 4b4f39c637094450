// The item detail window over a name book of 50,000 names and a committee with 500 events of ten
// items each: opening it on a stored item of every kind (the text form of a candidate has none),
// as the item list and the committee window open it. Budget: 150 ms a window.
#include "BenchFolder.h"
#include "MessageService.h"
#include "TransactionWindows.h"
#include "WindowRegistry.h"
#include "frmItemInfo.h"
#include "modGlobal.h"

#include <QApplication>
#include <QLabel>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <string>

namespace {

// Times the opening of the item detail window, once for each kind of stored item and once for a
// candidate given only as texts. Books stores the parent records and an item numbered 1 for every
// kind tried, so that propertiesOf can ask for ItemID 1 throughout and vary only the links. Each
// iteration creates the window by name, shows it, lets pending events run and closes it. The books
// are built once, before the first loop starts.
constexpr int kNames = 50000;

struct Books : BenchFolder {
    Books()
    {
        exec("INSERT INTO comm_info (unique_id, Comm_name, comm_type_code, comm_level_code, org_type_code, tav_id, "
             "date_effective) VALUES (1, 'FRIENDS', 'CNC', 'S', 'C', 'CNC-000001-A-001', '2020-01-01'), "
             "(2, 'WATCH', 'IXE', 'S', 'C', 'IXE-000002-A-001', '2020-01-01')");
        // The multiplier scatters the surnames so that they do not follow the ids: i = 1 gives
        // LAST2919 and i = 2 gives LAST838. It shares no factor with 5000, so there are 5,000
        // surnames with ten names each, and i = 5001 gives LAST2919 again.
        exec("INSERT INTO name_info (unique_id, Group_id, is_org, first_name, last_name, org_name, name_type_code, "
             "m_address1, m_city, m_state, m_zip, Date_effective) " + upTo(kNames) +
             "SELECT i, i, i % 5 = 0, 'FIRST' || i, 'LAST' || (i * 7919 % 5000), 'ORGANISATION ' || i, "
             "CASE WHEN i % 5 = 0 THEN 'ORG' ELSE 'IND' END, i || ' ELM ST', 'ALDER', 'QV', '12345', '2000-01-01' FROM n");
        exec("INSERT INTO gns (unique_id, Committee_id, Name_ID, start_date, Date_effective) " + upTo(500) +
             "SELECT i, 1, i, '2026-04-18', '2020-01-01' FROM n");
        // The remainder spreads the items over the events: item 249 belongs to event 250, and so
        // does item 749.
        exec("INSERT INTO gns_items (unique_id, Committee_id, gns_id, Description, Amount, Date_effective) " + upTo(5000) +
             "SELECT i, 1, 1 + i % 500, 'ITEM ' || i, 125000, '2020-01-01' FROM n");
        // Receipt 2 is the purchase at event 250. The event number comes back in propertiesOf for
        // kind 7.
        exec("INSERT INTO receipts (unique_id, Committee_id, Name_ID, type_code, trans_date, gns_link, Date_effective) "
             "VALUES (1, 1, 7, 'LOAN', '2026-03-01', NULL, '2020-01-01'), (2, 1, 8, 'GNS', '2026-04-18', 250, '2020-01-01')");
        exec("INSERT INTO debts (unique_id, Committee_id, Name_ID, type_code, start_date, Date_effective) "
             "VALUES (1, 1, 25000, 'BY', '2026-01-10', '2020-01-01')");
        // The one expenditure belongs to committee 2, which is why kind 10 is opened under that
        // committee.
        exec("INSERT INTO expenditures (unique_id, Committee_id, Name_ID, type_code, trans_date, payment_form, Date_effective) "
             "VALUES (1, 2, 9, 'IEXP', '2026-03-01', 'CHK', '2020-01-01')");
        exec("INSERT INTO exempt_sales (unique_id, Committee_id, Plan_desc, Date_effective) VALUES (1, 1, 'BAKE SALE', '2020-01-01')");
        exec("INSERT INTO comm_report_new (unique_id, Committee_id, start_date, end_date) VALUES (1, 1, '2026-04-01', '2026-06-30')");
        exec("INSERT INTO debts_incurred_items (unique_id, Committee_id, debt_id, Name_ID, trans_date, Amount, "
             "purpose_type_codes, Date_effective) VALUES (1, 1, 1, 25000, '2026-02-10', 2500000, 'AO', '2020-01-01')");
        exec("INSERT INTO receipts_endorsers (unique_id, Committee_id, receipt_id, Name_ID, Share, Date_effective) "
             "VALUES (1, 1, 1, 31000, 50, '2020-01-01')");
        // Ties together rows written above: receipt 2 is linked to event 250, and good 249 is one
        // of that event's. The amount is 3 times the good's 125000.
        exec("INSERT INTO receipts_gns_items (unique_id, Committee_id, receipt_id, gns_item_id, Count, Amount, Date_effective) "
             "VALUES (1, 1, 2, 249, 3, 375000, '2020-01-01')");
        exec("INSERT INTO comm_public_finance (unique_id, committee_id, office_code, Seat_name, election_year, intent_date, "
             "date_effective) VALUES (1, 1, 'CCL', 'WARD 3', '2026', '2025-12-01', '2020-01-01')");
        exec("INSERT INTO expenditure_items (unique_id, Committee_id, expenditure_id, Name_ID, declare_code, "
             "office_sought_code, Amount, Date_effective) VALUES (1, 2, 1, 42000, 'SUP', 'OT', 9000000, '2020-01-01')");
        exec("INSERT INTO exempt_sales_items (unique_id, Committee_id, exempt_sale_id, item_desc, quantity, Date_effective) "
             "VALUES (1, 1, 1, 'PIES', 40, '2020-01-01')");
        exec("INSERT INTO report_exempt_sale_item (unique_id, committee_id, Report_id, original_exempt_sale_id, item_desc, "
             "quantity_sold) VALUES (1, 1, 1, 1, 'PIES', 32)");
        // COMMIT ends the transaction that the inserts ran in. ANALYZE then gathers the statistics
        // that SQLite's planner uses to choose indexes, which matters with tables this uneven in
        // size. BEGIN leaves a transaction in progress for open(), as there was before these three
        // statements.
        exec("COMMIT");
        exec("ANALYZE");
        exec("BEGIN");
        tw::ui::setMessageService(std::make_unique<tw::ui::ScriptedMessageService>());
        modGlobal::gUpperCaseInput = true;
        open();
        // The benchmarks create the window by its name, so the registration has to be done before
        // the first of them does so.
        TransactionWindows::Register();
    }
};

Books& books()
{
    static Books b;
    return b;
}

// The properties each kind's caller gives for its stored item 1.
tw::WindowProperties propertiesOf(long kind)
{
    // Each kind maps to its LinkID and OtherID, which must point at rows that Books wrote. For
    // kind 2 that is debt 1 and name 25000, the name on that debt, and for kind 7 receipt 2 and
    // its event 250.
    const std::map<long, std::pair<long, long>> linkAndOther{{2, {1, 25000}}, {4, {1, 0}}, {6, {1, 0}}, {7, {2, 250}},
                                                             {10, {1, 0}},    {11, {1, 0}}, {12, {1, 1}}};
    // Handled first because kind 9 has no entry in the map, where at() would throw. Its caller
    // gives the committee's level and type in place of a link.
    if (kind == 9)
        return {{"ItemType", 9}, {"ItemID", 1}, {"CommitteeID", 1}, {"CommLevel", "S"}, {"CommType", "CNC"}, {"Mode", 2}};
    const auto [link, other] = linkAndOther.at(kind);
    return {{"Mode", 2}, {"CommitteeID", kind == 10 ? 2 : 1}, {"LinkID", qlonglong(link)}, {"ItemType", qlonglong(kind)},
            {"OtherID", qlonglong(other)}, {"ItemID", 1}};
}

void BM_ItemWindowOpens(benchmark::State& state)
{
    books();
    const long kind = long(state.range(0));
    // The same choice of committee as in propertiesOf, so the current committee and the
    // CommitteeID property agree. It follows books(), which opens the folder.
    Books::chooseCommittee(kind == 10 ? 2 : 1);
    for (auto _ : state) {
        auto w = tw::windows().create("frmItemInfo", propertiesOf(kind), nullptr);
        auto* window = static_cast<frmItemInfo*>(w.get());
        window->show();
        // Runs the events that showing the window has queued, so that their work falls inside the
        // measured time.
        QCoreApplication::processEvents();
        if (!window->isVisible())
            state.SkipWithError("the window did not open");
        // Only these three kinds are checked for a name. The test comes first in the condition
        // below, so the label is not looked up for the others.
        const bool named = kind == 2 || kind == 4 || kind == 10;
        if (named && window->findChild<QLabel*>("lblEntityName")->text().isEmpty())
            state.SkipWithError("the item's name was not shown");
        window->close();
    }
}
// Each Arg is run as a benchmark of its own, 20 windows long, so a slow kind shows up by itself. A
// new kind needs a stored item 1 and an entry in propertiesOf.
BENCHMARK(BM_ItemWindowOpens)
    ->Arg(2)->Arg(4)->Arg(6)->Arg(7)->Arg(9)->Arg(10)->Arg(11)->Arg(12)
    ->Unit(benchmark::kMillisecond)->Iterations(20);

// A candidate handed over as texts, as the expenditure window of a party committee opens it.
void BM_CandidateTextsOpen(benchmark::State& state)
{
    books();
    Books::chooseCommittee(1);
    for (auto _ : state) {
        // No ItemID or LinkID is passed, so the candidate is described by these texts alone, under
        // the same item type 10 as the stored one.
        auto w = tw::windows().create("frmItemInfo", {{"ItemType", 10}, {"CandidateName", "JANE DOE"},
                                                      {"CandidateOffice", "MAYOR"}, {"DeclareCode", "SUP"}}, nullptr);
        auto* window = static_cast<QWidget*>(w.get());
        window->show();
        QCoreApplication::processEvents();
        window->close();
    }
}
BENCHMARK(BM_CandidateTextsOpen)->Unit(benchmark::kMillisecond)->Iterations(20);

}

int main(int argc, char** argv)
{
    // Must happen before QApplication is constructed, since Qt picks its platform plugin there. A
    // platform already set in the environment is kept, which allows a run with real windows.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Called while the application object still exists, as app is destroyed only when main
    // returns.
    modGlobal::ReleaseGlobals();
    return 0;
}
