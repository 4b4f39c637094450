// The forms window's data lists. The contribution list over 20,000 receipts of 1,000 names (every
// tenth an organisation) of two committees: Apply, from the query to the filled list, and the
// list's export as a CSV file. Then the contribution and the employment lists of 100,000 names
// (each the contributor of one receipt, every fifth also the payee of an expenditure), each
// applied and exported as the treasurer does it (Apply, then Export to CSV), beside its floor
// measured in the same run, iteration by iteration: the sqlite3 shell running the window's own SQL
// into a CSV file (`sqlite3 -csv`). Memory is the process's peak resident size during the step.
// Budgets: Apply 500 ms, the export 1 s; each list of 100,000 names within 1.5 times its floor
// and under 150 MB.
#include "BenchFolder.h"
#include "ControlFormats.h"
#include "DataListQuery.h"
#include "FileDialogService.h"
#include "SqliteFloor.h"
#include "WindowBench.h"
#include "frmFormList.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

struct Books : BenchFolder {
    Books()
    {
        committeesAndNames(1000);
        exec("UPDATE name_info SET m_address1 = unique_id || ' MAIN ST', m_city = 'FRANKFORT', m_zip = '40601', "
             "m_is_us = 1, occupation = 'TEACHER', employer = 'SCHOOLS'");
        exec(upTo(20000) + "INSERT INTO receipts (unique_id, Group_id, Committee_id, Name_ID, type_code, amount, trans_date, "
                           "Date_effective) SELECT i, i, 1 + i % 2, 1 + i % 1000, 'CON', (i % 5000) * 10000 + 2500, "
                           "date('2024-01-01', '+' || (i % 700) || ' days'), '2023-01-01' FROM n");
        open();
        chooseCommittee(1);
    }
};

Books& books()
{
    static Books b;
    return b;
}

int rows(frmFormList& w) { return w.findChild<QTreeView*>("lvForms")->model()->rowCount(); }

std::unique_ptr<frmFormList> openWindow(const char* option = "optContList")
{
    auto w = std::make_unique<frmFormList>();
    w->setFormType(QStringLiteral("DataList"));
    w->setOrgID(1);
    w->Load();
    w->show();
    w->findChild<QRadioButton*>(option)->click();
    return w;
}

void BM_ApplyContributionsOf20000(benchmark::State& state)
{
    books();
    auto w = openWindow();
    auto* apply = w->findChild<QPushButton*>("cmdApply");
    for (auto _ : state) {
        apply->click();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(rows(*w));
    }
    if (rows(*w) != 20000)
        state.SkipWithError("the list does not hold every receipt");
}
BENCHMARK(BM_ApplyContributionsOf20000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ExportContributionsOf20000(benchmark::State& state)
{
    books();
    auto w = openWindow();
    w->findChild<QPushButton*>("cmdApply")->click();
    auto dialogs = std::make_unique<tw::ui::ScriptedFileDialogService>();
    tw::ui::ScriptedFileDialogService* answers = dialogs.get();
    tw::ui::setFileDialogService(std::move(dialogs));
    const QString file = books().dir.path() + "/Contribution Information.csv";
    auto* exportButton = w->findChild<QPushButton*>("cmdExport");
    for (auto _ : state) {
        answers->expect(file);
        exportButton->click();
    }
    if (QFileInfo(file).size() < 20000 * 40)
        state.SkipWithError("the file does not hold the list");
    tw::ui::setFileDialogService(nullptr);
}
BENCHMARK(BM_ExportContributionsOf20000)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- 100,000 names beside their floor -------------------------------------------------------------

constexpr int kNames = 100000;

struct LargeBooks : BenchFolder {
    LargeBooks()
    {
        committeesAndNames(kNames);
        exec("UPDATE name_info SET m_address1 = unique_id || ' MAIN ST', m_address2 = CASE WHEN unique_id % 3 = 0 THEN "
             "'SUITE ' || (unique_id % 50) END, m_city = 'FRANKFORT', m_zip = '40601', m_zip_plus_4 = CASE WHEN "
             "unique_id % 2 = 0 THEN '1234' END, m_is_us = 1, occupation = 'TEACHER', employer = 'SCHOOLS OF ' || "
             "(unique_id % 300), email1 = 'n' || unique_id || '@example.org', h_area_code = '502', "
             "h_phone_number = '555' || printf('%04d', unique_id % 10000)");
        exec(upTo(kNames) + "INSERT INTO receipts (unique_id, Group_id, Committee_id, Name_ID, type_code, amount, "
                            "trans_date, Date_effective) SELECT i, i, 1 + i % 2, i, 'CON', (i % 5000) * 10000 + 2500, "
                            "date('2024-01-01', '+' || (i % 700) || ' days'), '2023-01-01' FROM n");
        exec(upTo(kNames / 5) + "INSERT INTO expenditures (unique_id, Group_id, Committee_id, Name_ID, type_code, amount, "
                                "trans_date, Date_effective) SELECT i, i, 1, 5 * i, 'OPER', 990000, "
                                "date('2024-02-01', '+' || (i % 600) || ' days'), '2023-01-01' FROM n");
        open();
        chooseCommittee(1);
    }
};

LargeBooks& largeBooks()
{
    static LargeBooks b;
    return b;
}

// The process's peak resident size since the last reset, and the reset.
long peakKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}
void resetPeak()
{
    malloc_trim(0);   // what earlier steps freed goes back first, so the peak is this step's
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

void appliedAndExported(benchmark::State& state, int listType, const char* option, const char* fileName)
{
    LargeBooks& b = largeBooks();
    auto dialogs = std::make_unique<tw::ui::ScriptedFileDialogService>();
    tw::ui::ScriptedFileDialogService* answers = dialogs.get();
    tw::ui::setFileDialogService(std::move(dialogs));
    const QString file = b.dir.path() + u'/' + QLatin1String(fileName);
    const QString floorFile = b.dir.path() + QStringLiteral("/floor.csv");
    // The SQL the window builds for its Apply with the filters it opens with: no dates, both kinds
    // of name, every committee.
    const QString sql = DataListQuery::Build(listType, modControlFuns::Today(), {});
    SqliteFloor::Run(b.dataFile, sql, floorFile);   // the file in the page cache for both
    BesideTheFloor sums;
    long peak = 0, grown = 0;
    int listed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!sums.runFloor(b.dataFile, sql, floorFile)) {
            state.SkipWithError("sqlite3 -csv failed");
            break;
        }
        auto w = openWindow(option);
        QCoreApplication::processEvents();
        answers->expect(file);
        resetPeak();
        const long before = peakKiB();
        const double cpuBefore = ProcessCpuSeconds();
        QElapsedTimer t;
        t.start();
        state.ResumeTiming();
        w->findChild<QPushButton*>("cmdApply")->click();
        w->findChild<QPushButton*>("cmdExport")->click();
        state.PauseTiming();
        sums.addStep(double(t.nsecsElapsed()) / 1e9, ProcessCpuSeconds() - cpuBefore);
        peak = std::max(peak, peakKiB());
        grown = std::max(grown, peakKiB() - before);
        listed = rows(*w);
        w.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = listed;
    sums.report(state);
    state.counters["peak MB"] = double(peak) / 1024;
    state.counters["grown MB"] = double(grown) / 1024;
    state.counters["file MB"] = double(QFileInfo(file).size()) / 1e6;
    state.counters["floor file MB"] = double(QFileInfo(floorFile).size()) / 1e6;
    if (listed != kNames)
        state.SkipWithError("the list does not hold every name");
    tw::ui::setFileDialogService(nullptr);
}

void BM_ContributionsOf100000NamesAppliedAndExported(benchmark::State& state)
{
    appliedAndExported(state, DataListQuery::Contributions, "optContList", "Contribution Information.csv");
}
BENCHMARK(BM_ContributionsOf100000NamesAppliedAndExported)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EmploymentOf100000NamesAppliedAndExported(benchmark::State& state)
{
    appliedAndExported(state, DataListQuery::Employment, "optEmpList", "Employment Information.csv");
}
BENCHMARK(BM_EmploymentOf100000NamesAppliedAndExported)->Unit(benchmark::kMillisecond)->Iterations(3);

}

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
