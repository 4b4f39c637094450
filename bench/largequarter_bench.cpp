// The report of a large quarter in the viewer: books of 100,000 transactions of two committees,
// whose second quarter of 2025 holds 16,800 receipts of committee 1 from 14,400 contributors and
// 8,400 of its expenditures to 7,176 payees; its report (7,194 pages: a contributor's or payee's
// line a name, three to a page) rebuilt once by the program's engines, then made and shown at its
// first page, moved to its last page, and written whole to a PDF file; and the same road from the
// Reports window (View, Last, Print to a PDF file).
// Budgets on an idle core: the first page within 3 s, the viewer's memory under 300 MB, the PDF
// within 20 s. The made report alone is the floor of the first page (every row is read); laying
// every page out without painting it is the layout's share of the PDF.
#include "BuildPaths.h"
#include "BenchFolder.h"
#include "DialogRunner.h"
#include "PrinterChooser.h"
#include "ProgramWindows.h"
#include "ReportDocument.h"
#include "ReportEngines.h"
#include "ReportHeader.h"
#include "ReportRefresh.h"
#include "ReportViewer.h"
#include "ViewerBench.h"
#include "WindowBench.h"
#include "clsReport_IFace.h"
#include "frmReportList.h"
#include "frmViewer.h"

#include <QAbstractButton>
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QToolBar>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int kContributors = 14400;
constexpr int kPayees = 7176;
constexpr int kNames = kContributors + kPayees;
constexpr int kQuarterReceipts = 16800;
constexpr int kQuarterExpenditures = 8400;
constexpr int kTransactions = 100000;

struct Books : BenchFolder {
    Books()
    {
        committeesAndNames(kNames);
        exec(upTo(kNames) + "INSERT INTO x_comm_name (Committee_id, Name_ID, last_effective_date) "
                            "SELECT 1, i, '2023-06-01' FROM n");
        // The quarter: receipts of $105 to $554 (each contributor past the itemising limit) and
        // expenditures of $10 to $909, spread over its 91 days.
        exec(upTo(kQuarterReceipts) + "INSERT INTO receipts (Committee_id, Name_ID, type_code, trans_date, Amount, "
                                      "payment_form, Account_Code, date_last_modified) "
                                      "SELECT 1, 1 + i % " + std::to_string(kContributors) + ", 'GEN', "
                                      "date('2025-04-01', '+' || (i % 91) || ' days'), "
                                      "(105 + (i * 37) % 450) * 10000, "
                                      "CASE i % 3 WHEN 0 THEN 'CHK' WHEN 1 THEN 'CSH' ELSE 'CCD' END, 'CHK1', '2025-07-01' "
                                      "FROM n");
        exec(upTo(kQuarterExpenditures) + "INSERT INTO expenditures (Committee_id, Name_ID, type_code, trans_date, Amount, "
                                          "purpose_type_codes, Purpose, date_last_modified) "
                                          "SELECT 1, " + std::to_string(kContributors + 1) + " + i % " +
                                          std::to_string(kPayees) + ", 'OPER', "
                                          "date('2025-04-01', '+' || (i % 91) || ' days'), (10 + i % 900) * 10000, "
                                          "'A', 'PURPOSE', '2025-07-01' FROM n");
        // The rest of the books: both committees from 2021 on, outside the quarter.
        const int outside = kTransactions - kQuarterReceipts - kQuarterExpenditures;
        const std::string when = "date('2021-01-01', '+' || (i % 1550) || ' days')";
        exec(upTo(outside / 2) + "INSERT INTO receipts (Committee_id, Name_ID, type_code, trans_date, Amount, payment_form) "
                                 "SELECT 1 + i % 2, 1 + i % " + std::to_string(kNames) + ", 'GEN', " + when +
             ", (5 + (i * 13) % 350) * 10000, 'CHK' FROM n");
        exec(upTo(outside - outside / 2) + "INSERT INTO expenditures (Committee_id, Name_ID, type_code, trans_date, Amount) "
                                           "SELECT 1 + i % 2, 1 + i % " + std::to_string(kNames) + ", 'OPER', " + when +
             ", (10 + i % 400) * 10000 FROM n");
        exec("UPDATE receipts SET Group_id = unique_id");
        exec("INSERT INTO comm_report_new (unique_id, Group_id, Committee_id, report_year, type_code, Sub_type_code, "
             "Sub_type_desc, type_desc, start_date, end_date, due_date, form_version_Code, has_updated_info, "
             "previous_group_id) VALUES "
             "(1, 1, 1, 2025, 'DIS', 'QTR1', 'FIRST QUARTER', 'DISCLOSURE', '2025-01-01', '2025-03-31', '2025-04-15', "
             "'2007', 0, 0), "
             "(2, 2, 1, 2025, 'DIS', 'QTR2', 'SECOND QUARTER', 'DISCLOSURE', '2025-04-01', '2025-06-30', '2025-07-15', "
             "'2007', 1, 1)");
        exec("INSERT INTO report_summary (original_id, Report_id, type_code, cycle_start_year, begin_balance, "
             "rec_individual, End_balance) VALUES (0, 1, 'RP', '2023', 50000000, 10000000, 60000000), "
             "(1, 1, 'EC', '2023', 20000000, 40000000, 60000000)");
        open();
        // The Reports window's View finds the templates in the program folder.
        QFile::link(twtest::buildPath("TW_PROGRAM_DIR") + QStringLiteral("/Reports"), dir.path() + QStringLiteral("/Reports"));
        chooseCommittee(1);
        ProgramWindows::Register();
        ReportEngines::Install();
        long formVersion = 0;
        if (!modMisc::CheckForReportUpdate(*ReportHeader::Read(1, 2), formVersion, true, false))
            std::abort();
    }

    std::unique_ptr<clsReport_IFace> facade() const
    {
        return DisclosureFacade(dataFile, {QStringLiteral("FRIENDS OF QUARVEL"), 1, QStringLiteral("04/01/2025"),
                                           dir.path() + QStringLiteral("/Reports/2007/"), 4, 2005, 2});
    }
};

Books& books()
{
    static Books b;
    return b;
}

std::unique_ptr<clsReport_IFace> madeReport(benchmark::State& state)
{
    auto f = books().facade();
    if (!f->CreateReport().isEmpty() || !f->ReportObject()) {
        state.SkipWithError("the report was not made");
        return nullptr;
    }
    return f;
}

tw::report::ReportDocument* documentOf(const clsReport_IFace& f)
{
    return qobject_cast<tw::report::ReportDocument*>(f.ReportObject());
}

QAbstractButton* toolbarButton(QWidget& viewer, const char* key)
{
    auto* bar = viewer.findChild<QToolBar*>(QStringLiteral("tbViewer"));
    QAction* a = viewer.findChild<QAction*>(QLatin1String(key));
    return bar && a ? qobject_cast<QAbstractButton*>(bar->widgetForAction(a)) : nullptr;
}

// The floor of the first page: the report made, every row of every section read.
void BM_LargeQuarterMade(benchmark::State& state)
{
    books();
    int pages = 0;
    for (auto _ : state)
        if (auto f = madeReport(state))
            pages = documentOf(*f)->pageCount();
        else
            return;
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LargeQuarterMade)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LargeQuarterFirstPage(benchmark::State& state)
{
    books();
    MadeAndShownInTheViewer(state, [] { return books().facade(); });
}
BENCHMARK(BM_LargeQuarterFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);

// The viewer open at the first page; its Last button pressed and the last page painted.
void BM_LargeQuarterLastPage(benchmark::State& state)
{
    books();
    auto f = madeReport(state);
    if (!f)
        return;
    frmViewer viewer;
    ShowInTheViewer(viewer, *f);
    auto* view = viewer.findChild<tw::report::ReportViewer*>(QStringLiteral("CRView"));
    auto* last = view->findChild<QAbstractButton*>(QStringLiteral("cmdLastPage"));
    for (auto _ : state) {
        state.PauseTiming();
        view->showFirstPage();
        QApplication::processEvents();
        state.ResumeTiming();
        last->click();
        QApplication::processEvents();
    }
    if (view->currentPage() != view->lastPageNumber() || view->currentPage() < 2)
        state.SkipWithError("the last page is not shown");
    state.counters["pages"] = view->lastPageNumber();
}
BENCHMARK(BM_LargeQuarterLastPage)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every page of a made report written by `print` to the PDF file `name` in the books' folder,
// with the file's size and the memory it took.
template <class Print>
void WholeReportToPdf(benchmark::State& state, const char* name, Print&& print)
{
    books();
    auto f = madeReport(state);
    if (!f)
        return;
    tw::report::ReportDocument* doc = documentOf(*f);
    const QString file = books().dir.path() + QLatin1String(name);
    const PeakMemory memory;
    for (auto _ : state)
        print(*doc, file);
    state.counters["pages"] = doc->pageCount();
    state.counters["fileMB"] = double(QFile(file).size()) / 1e6;
    memory.count(state);
}

void BM_LargeQuarterPdf(benchmark::State& state)
{
    WholeReportToPdf(state, "/quarter.pdf", [&](tw::report::ReportDocument& doc, const QString& file) {
        if (!doc.writePdf(file))
            state.SkipWithError("the PDF file was not written");
    });
}
BENCHMARK(BM_LargeQuarterPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same through the printer's road: the PDF file chosen in the printer dialog, every page.
void BM_LargeQuarterPrintedToAPdfFile(benchmark::State& state)
{
    WholeReportToPdf(state, "/printed.pdf", [](tw::report::ReportDocument& doc, const QString& file) {
        doc.SelectPrinter(QString(), QString(), QString(), file);
        doc.PrintOut(false, 1);
    });
}
BENCHMARK(BM_LargeQuarterPrintedToAPdfFile)->Unit(benchmark::kMillisecond)->Iterations(2);

// A click as the mouse gives it, on a point of a widget.
void clickAt(QWidget* w, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
}

// The treasurer's road from the Reports window: the quarter chosen, View (until its first page is
// painted), Last (until the last page is), Print to a PDF file (until the file is written). Each
// step's seconds are a counter, and the memory of the whole road.
void BM_LargeQuarterRoad(benchmark::State& state)
{
    books();
    auto runner = std::make_unique<tw::ui::ScriptedDialogRunner>();
    tw::ui::ScriptedDialogRunner& dialogs = *runner;
    tw::ui::setDialogRunner(std::move(runner));
    auto chooser = std::make_unique<tw::ui::ScriptedPrinterChooser>();
    tw::ui::PrinterChoice target;
    target.outputFile = books().dir.path() + QStringLiteral("/road.pdf");
    chooser->answer = target;
    tw::ui::setPrinterChooser(std::move(chooser));
    double view = 0, last = 0, print = 0;
    QString lastText;
    const PeakMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target.outputFile);
        frmReportList list;
        list.setMode(DataWindow::WindowMode::Edit);
        list.setCommitteeID(1);
        list.setCommitteeType(QStringLiteral("CAN"));
        list.setIsEditable(true);
        list.setIsSelectable(false);
        list.Load();
        list.show();
        QApplication::setActiveWindow(&list);
        QApplication::processEvents();
        auto* reports = list.findChild<QTreeView*>(QStringLiteral("lvReport"));
        int row = -1;
        for (int r = 0; r < reports->model()->rowCount(); ++r)
            if (reports->model()->index(r, 0).data().toString() == u"2")
                row = r;
        if (row < 0) {
            state.SkipWithError("the quarter is not listed");
            return;
        }
        clickAt(reports->viewport(), reports->visualRect(reports->model()->index(row, 1)).center());
        auto* viewButton = list.findChild<QAbstractButton*>(QStringLiteral("cmdView"));
        QElapsedTimer clock;
        dialogs.on(QStringLiteral("frmViewer"), [&](QDialog& v) {
            view = clock.nsecsElapsed() / 1e9;
            auto* shown = v.findChild<tw::report::ReportViewer*>(QStringLiteral("CRView"));
            clock.restart();
            shown->findChild<QAbstractButton*>(QStringLiteral("cmdLastPage"))->click();
            QApplication::processEvents();
            last = clock.nsecsElapsed() / 1e9;
            lastText = shown->findChild<QLabel*>(QStringLiteral("lblPage"))->text();
            clock.restart();
            toolbarButton(v, "Print")->click();
            print = clock.nsecsElapsed() / 1e9;
            v.close();
        });
        state.ResumeTiming();
        clock.start();
        viewButton->click();
        state.PauseTiming();
        list.close();
        state.ResumeTiming();
    }
    if (!QFile::exists(target.outputFile))
        state.SkipWithError("no PDF file was written");
    state.counters["view_s"] = view;
    state.counters["last_s"] = last;
    state.counters["print_s"] = print;
    memory.count(state);
    state.SetLabel(lastText.toStdString());
    tw::ui::setDialogRunner(nullptr);
    tw::ui::setPrinterChooser(nullptr);
}
BENCHMARK(BM_LargeQuarterRoad)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every page laid out, none painted, and kept: last, so that the heap it leaves grown does not
// spare the benchmarks before it the allocations the program makes.
void BM_LargeQuarterLayout(benchmark::State& state)
{
    books();
    auto f = madeReport(state);
    if (!f)
        return;
    tw::report::ReportDocument* doc = documentOf(*f);
    int orientation = doc->PageOrientation();
    const PeakMemory memory;
    for (auto _ : state) {
        orientation = 3 - orientation;   // laid out anew
        doc->setPageOrientation(orientation);
        benchmark::DoNotOptimize(doc->pages().pages.size());
    }
    state.counters["pages"] = doc->pageCount();
    memory.count(state);
}
BENCHMARK(BM_LargeQuarterLayout)->Unit(benchmark::kMillisecond)->Iterations(2);

}

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
