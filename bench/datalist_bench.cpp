// The forms window's contribution list over 20,000 receipts of 1,000 names (every tenth an
// organisation) of two committees: Apply, from the query to the filled list, and the list's
// export as a CSV file. Budgets: Apply 500 ms, the export 1 s.
#include "BenchFolder.h"
#include "FileDialogService.h"
#include "WindowBench.h"
#include "frmFormList.h"

#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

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

std::unique_ptr<frmFormList> openWindow()
{
    books();
    auto w = std::make_unique<frmFormList>();
    w->setFormType(QStringLiteral("DataList"));
    w->setOrgID(1);
    w->Load();
    w->show();
    w->findChild<QRadioButton*>("optContList")->setChecked(true);
    return w;
}

void BM_ApplyContributionsOf20000(benchmark::State& state)
{
    auto w = openWindow();
    auto* apply = w->findChild<QPushButton*>("cmdApply");
    for (auto _ : state) {
        apply->click();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w->findChild<QTreeWidget*>("lvForms")->topLevelItemCount());
    }
    if (w->findChild<QTreeWidget*>("lvForms")->topLevelItemCount() != 20000)
        state.SkipWithError("the list does not hold every receipt");
}
BENCHMARK(BM_ApplyContributionsOf20000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ExportContributionsOf20000(benchmark::State& state)
{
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

}

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
