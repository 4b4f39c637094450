// The transaction lists over a book of 100,000 transactions: the receipts list of a committee
// with 20,000 receipts, the debts list of 2,000 debts with their balances, and opening a list
// window (each goods-and-services event of the committee's 500 summed afresh).
// The link picker's Display over the same 20,000 receipts, every type and every date.
// Budgets: receipts 300 ms, debts 300 ms, opening 200 ms, the picker 300 ms.
#include "BenchFolder.h"
#include "CurrentCommittee.h"
#include "MessageService.h"
#include "TransactionWindows.h"
#include "clsCommitteeInfo.h"
#include "frmTransLink.h"
#include "frmTransList.h"
#include "modGlobal.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

// Committee 1 carries the lists being measured and committees 2 to 50 are ballast. The 20,000
// receipts, 4,000 incurred items and 2,000 payments of committee 1 and the 74,000 other rows make
// up the 100,000 transactions. The benchmarks compare exact counts with these numbers, so the two
// must change together.
struct Books : BenchFolder {
    Books()
    {
        exec("INSERT INTO comm_info (unique_id, Comm_name, comm_type_code, comm_level_code, org_type_code, tav_id, "
             "date_effective, election_cycle_length, last_election_year) " + upTo(50) +
             "SELECT i, 'COMMITTEE ' || i, 'CNC', 'S', 'C', 'CNC-000001-A-001', '2020-01-01', 2, 2026 FROM n");
        // 7919 shares no factor with 5000, so the last names are all different and out of id
        // order: i = 1 gives LAST2919 and i = 2 gives LAST838. Sorting by name therefore has real
        // work to do.
        exec("INSERT INTO name_info (unique_id, Group_id, is_org, first_name, last_name, org_name, name_type_code, "
             "Date_effective) " + upTo(5000) +
             "SELECT i, i, i % 4 = 0, 'FIRST' || i, 'LAST' || (i * 7919 % 5000), 'ORGANISATION ' || i, "
             "CASE WHEN i % 4 = 0 THEN 'ORG' ELSE 'IND' END, '2000-01-01' FROM n");
        // Committee 1: 20,000 receipts, 500 of them for its 500 events.
        exec("INSERT INTO gns (unique_id, Committee_id, Name_ID, start_date, end_date, Amount, Date_effective) " + upTo(500) +
             "SELECT i, 1, i, date('2015-01-01', '+' || (i * 3) || ' days'), date('2015-01-02', '+' || (i * 3) || ' days'), "
             "0, '2020-01-01' FROM n");
        // The first 500 receipts link to one event each. Of the rest, those divisible by 5 are
        // loans (3,900) and 15,600 are general. The amount is zero only when i is a multiple of
        // 500,000, which 20,000 rows never reach, so each event has a sum above zero. Dates spread
        // over 4,000 days from 2015-01-01, the last being 2025-12-13.
        exec("INSERT INTO receipts (Committee_id, Name_ID, type_code, Amount, trans_date, gns_link, Date_effective) " + upTo(20000) +
             "SELECT 1, 1 + i * 31 % 5000, CASE WHEN i <= 500 THEN 'GNS' WHEN i % 5 = 0 THEN 'LOAN' ELSE 'GEN' END, "
             "(i * 1237 % 500000) * 100, date('2015-01-01', '+' || (i * 7 % 4000) || ' days'), "
             "CASE WHEN i <= 500 THEN i END, '2020-01-01' FROM n");
        // Committee 1: 2,000 debts, each with two incurred items and a payment.
        exec("INSERT INTO debts (unique_id, Committee_id, Name_ID, type_code, begin_balance, start_date, Date_effective) " +
             upTo(2000) + "SELECT i, 1, 1 + i % 5000, CASE WHEN i % 3 = 0 THEN 'TO' ELSE 'BY' END, 1000000, "
             "date('2016-01-01', '+' || (i % 3000) || ' days'), '2020-01-01' FROM n");
        // 1 + i % 2000 passes over the debts twice in 4,000 rows, which gives each debt its two
        // items.
        exec("INSERT INTO debts_incurred_items (Committee_id, debt_id, Amount, trans_date, Date_effective) " + upTo(4000) +
             "SELECT 1, 1 + i % 2000, 250000, '2017-01-01', '2020-01-01' FROM n");
        // Payment i links to debt i and uses the same name formula, so the payee is the debt's own
        // name. Per debt that is 1,000,000 to begin with, 500,000 incurred and 100,000 paid.
        exec("INSERT INTO expenditures (Committee_id, Name_ID, type_code, Amount, trans_date, debt_link, payment_form, "
             "Date_effective) " + upTo(2000) + "SELECT 1, 1 + i % 5000, 'DEBT', 100000, '2018-01-01', i, 'CHK', "
             "'2020-01-01' FROM n");
        // The rest of the book: 74,000 transactions of the other committees.
        exec("INSERT INTO receipts (Committee_id, Name_ID, type_code, Amount, trans_date, Date_effective) " + upTo(40000) +
             "SELECT 2 + i % 49, 1 + i % 5000, 'GEN', 250000, date('2015-01-01', '+' || (i % 4000) || ' days'), "
             "'2020-01-01' FROM n");
        // 2 + i % 49 yields 2 to 50 and never 1, so these rows cannot disturb the counts expected
        // for committee 1.
        exec("INSERT INTO expenditures (Committee_id, Name_ID, type_code, Amount, trans_date, payment_form, Date_effective) " +
             upTo(34000) + "SELECT 2 + i % 49, 1 + i % 5000, 'OPER', 99900, date('2015-01-01', '+' || (i % 4000) || ' days'), "
             "'CHK', '2020-01-01' FROM n");
        open();
        TransactionWindows::Register();
        chooseCommittee(1);
    }
};

// The first benchmark to run pays for the build, outside its loop. It must be called only after
// main has made the QApplication, which is why the book is not a plain global.
Books& books()
{
    static Books b;
    return b;
}

// Mode, kind and committee are set before Open. The caller owns the window, and dropping the
// pointer destroys it.
std::unique_ptr<frmTransList> list(long kind)
{
    auto w = std::make_unique<frmTransList>();
    w->setMode(WindowMode::Edit);
    w->setTransType(kind);
    w->setCommitteeID(1);
    w->Open();
    return w;
}

// The window is opened once, ahead of the loop, so only the Display clicks are timed. The status
// text is checked after the last click, which keeps a fast but empty or partial list from passing
// as a good time; text after the expected prefix is accepted.
void display(benchmark::State& state, long kind, const QString& expected)
{
    books();
    auto w = list(kind);
    QPushButton* button = w->findChild<QPushButton*>("cmdDisplay");
    for (auto _ : state)
        button->click();
    const QString status = w->findChild<QStatusBar*>("sbTrans")->currentMessage();
    if (!status.startsWith(expected))
        state.SkipWithError(("unexpected list: " + status).toStdString().c_str());
}

void BM_ReceiptsList20000(benchmark::State& state) { display(state, 1, QStringLiteral("20000 Items Found.")); }
BENCHMARK(BM_ReceiptsList20000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DebtsList2000(benchmark::State& state) { display(state, 3, QStringLiteral("2000 Items Found.")); }
BENCHMARK(BM_DebtsList2000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OpenListWith500Events(benchmark::State& state)
{
    books();
    for (auto _ : state) {
        state.PauseTiming();
        // Opening a receipts list has already summed the events in an earlier benchmark or pass.
        // Zeroing them with the clock stopped makes each timed opening do the full work.
        modGlobal::Query(QStringLiteral("UPDATE gns SET Amount = 0"));   // every event written again
        state.ResumeTiming();
        auto w = list(1);
        benchmark::DoNotOptimize(w.get());
    }
    // The amounts were zeroed just before the last opening, so 500 non-zero events show that this
    // opening summed them all.
    const auto summed = modGlobal::Query(QStringLiteral("SELECT count(*) FROM gns WHERE Amount > 0"))->field(0).toLong();
    if (summed != 500)
        state.SkipWithError("the events were not summed");
}
BENCHMARK(BM_OpenListWith500Events)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LinkPickerDisplay20000(benchmark::State& state)
{
    books();
    frmTransLink w;
    w.setMode(WindowMode::Add);
    w.setTransType(1);
    w.setCommitteeID(1);
    if (!w.Load()) {
        state.SkipWithError("the picker did not load");
        return;
    }
    // The range encloses all the receipt dates, 2015 to 2025, so the date filter drops nothing and
    // the count must be exactly 20,000.
    w.findChild<QLineEdit*>("txtDateStart")->setText(QStringLiteral("01/01/2000"));
    w.findChild<QLineEdit*>("txtDateEnd")->setText(QStringLiteral("12/31/2030"));
    QPushButton* button = w.findChild<QPushButton*>("cmdDisplay");
    for (auto _ : state)
        button->click();
    const QString status = w.findChild<QStatusBar*>("sbTransLink")->currentMessage();
    if (status != QStringLiteral("20000 Items Found."))
        state.SkipWithError(("unexpected list: " + status).toStdString().c_str());
}
BENCHMARK(BM_LinkPickerDisplay20000)->Unit(benchmark::kMillisecond)->Iterations(10);

}

int main(int argc, char** argv)
{
    // Qt reads this variable when the QApplication is constructed, so it has to be set first. The
    // run then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tw::ui::setMessageService(std::make_unique<tw::ui::ScriptedMessageService>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The book is a static that lives until after main returns, so the globals are let go here,
    // while the QApplication still exists.
    modGlobal::gCommitteeInfo.reset();
    modGlobal::ReleaseGlobals();
    return 0;
}
