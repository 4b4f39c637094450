// A large list on its table model: 20,000 receipt-like rows filled (dates and amounts formatted as
// the transaction lists write them) and shown; sorts by date of 20,000 and 100,000 rows.
// Budgets: fill and show 150 ms, sort 20,000 rows 50 ms, sort 100,000 rows 300 ms.
#include "Currency.h"
#include "ListModel.h"
#include "modControlFuns.h"
#include "modLvwAPI.h"

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// Made-up receipts are turned into rows of text and put into a list model behind a tree view, and
// then either the filling and showing or the sorting is timed. The receipts come from a fixed
// seed, so each run measures the same data. The rows follow the column order of columns(), and the
// sorts pick their column by its index there, so the three must change together. The sort
// benchmarks fill the list once, ahead of their loop, while the filling benchmark makes a new list
// each time.
struct Receipt {
    long id;
    QDate date;
    QString name;
    tw::Currency amount;
    QString type;
    QString check;
    QString account;
    QString memo;
};

const ListColumns& columns()
{
    // UID and IsItem have width 0 but still count as columns, so Date is index 2 and Name is index
    // 3, the numbers the sorts pass.
    static const ListColumns c{{"UID", "UID", 0},
                               {"Num", "#", 40, ListColumn::Number, Qt::AlignHCenter},
                               {"TDt", "Date", 80, ListColumn::Date, Qt::AlignRight},
                               {"Name", "Name", 200},
                               {"Amt", "Amount", 90, ListColumn::Number, Qt::AlignRight},
                               {"Type", "Type", 60},
                               {"Check", "Check #", 60},
                               {"Acct", "Account", 60},
                               {"Memo", "Memo", 160},
                               {"IsItem", "IsItem", 0}};
    return c;
}

// Books in no particular date order, as entered.
std::vector<Receipt> receipts(int n)
{
    std::vector<Receipt> out;
    out.reserve(size_t(n));
    uint32_t x = 12345;
    for (int i = 0; i < n; ++i) {
        // The unsigned product wraps at 32 bits by design. The first step gives 3554416254, hence
        // day 438 (2016-03-14), contributor 1254 and 151015 cents.
        x = x * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short cycles, so they are shifted out
        // first. The dates run from 2015-01-01 to 2025-12-13.
        const QDate d = QDate(2015, 1, 1).addDays(int((x >> 8) % 4000));
        out.push_back({i + 1, d, QStringLiteral("CONTRIBUTOR NUMBER %1").arg(x % 5000),
                       tw::Currency::fromCents(int64_t((x >> 4) % 500000)), QStringLiteral("GEN"),
                       QString::number(1000 + i % 9000), QStringLiteral("CHK1"), QStringLiteral("EVENT TICKETS")});
    }
    return out;
}

void fill(ListModel& m, const std::vector<Receipt>& rows)
{
    m.BeginFill();
    long n = 0;
    // Each row needs its ten values in the order of columns(); the second is a running number from
    // 1, separate from the receipt's id.
    for (const Receipt& r : rows)
        m.AddRow({QString::number(r.id), QString::number(++n), modControlFuns::FormatDateText(r.date.toString("MM/dd/yyyy")),
                  r.name, modControlFuns::FormatMoney(r.amount.toString()), r.type, r.check, r.account, r.memo,
                  QStringLiteral("0")});
    m.EndFill();
}

struct List {
    QTreeView view;
    // Takes what one sort returns and hands it to the next call.
    bool flag = false;
    List()
    {
        modLvwAPI::SetColumns(&view, columns());
        view.resize(900, 600);
    }
    // Relies on the constructor having set the columns, as the result of Of() is dereferenced
    // without a check.
    ListModel& model() { return *ListModel::Of(&view); }
};

void BM_FillAndShow20000(benchmark::State& state)
{
    // Made outside the loop, so only formatting, filling and showing are timed, not the making of
    // the receipts.
    const auto rows = receipts(20000);
    for (auto _ : state) {
        List l;
        fill(l.model(), rows);
        l.view.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(l.model().RowCount());
    }
}
BENCHMARK(BM_FillAndShow20000)->Unit(benchmark::kMillisecond)->Iterations(5);

void sortByDate(benchmark::State& state, int n)
{
    List l;
    fill(l.model(), receipts(n));
    l.view.show();
    QCoreApplication::processEvents();
    l.view.setCurrentIndex(l.model().index(n / 2, 0));   // a selected row goes along
    // The first sort starts from the order of entry, each later one from what the sort before it
    // left. Events are not processed here, so repaints queued by a sort are not timed.
    for (auto _ : state)
        l.flag = modLvwAPI::SortListViewByColumn(&l.view, 2, l.flag);
}

void BM_SortByDate20000(benchmark::State& state) { sortByDate(state, 20000); }
BENCHMARK(BM_SortByDate20000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SortByDate100000(benchmark::State& state) { sortByDate(state, 100000); }
BENCHMARK(BM_SortByDate100000)->Unit(benchmark::kMillisecond)->Iterations(10);

// At most 5,000 different names share the 100,000 rows, so this sort meets many equal keys. Unlike
// in the date sorts, the view is not shown and no row is made current.
void BM_SortByName100000(benchmark::State& state)
{
    List l;
    fill(l.model(), receipts(100000));
    for (auto _ : state)
        l.flag = modLvwAPI::SortListViewByColumn(&l.view, 3, l.flag);
}
BENCHMARK(BM_SortByName100000)->Unit(benchmark::kMillisecond)->Iterations(10);

}

int main(int argc, char** argv)
{
    // Qt picks its platform when QApplication is constructed, so this must come first; no display
    // is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Runs after QApplication has taken its own options out of argv, leaving the rest to the
    // benchmark library.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
