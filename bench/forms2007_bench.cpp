// A 2007 state report with 2,000 contributions from individuals and 1,000 operating expenditures
// (about a thousand pages): made and shown in the viewer in under 3 seconds, written to a PDF file
// in under 5 seconds.
#include "BuildPaths.h"
#include "BenchFolder.h"
#include "ReportDocument.h"
#include "ViewerBench.h"
#include "WindowBench.h"
#include "clsReport_IFace.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

// Takes three measurements of one large state report: making it, making and showing it, and
// writing a finished one to PDF. All three use the books that report() builds on its first call,
// so they see the same rows whichever of them runs. The first two make a new facade for each run,
// while the PDF benchmark makes one report ahead of its loop and writes it repeatedly.
struct StateReport : BenchFolder {
    StateReport()
    {
        committeesAndNames(10);
        exec("INSERT INTO comm_report_new (unique_id, Group_id, Committee_id, report_year, type_code, Sub_type_code, "
             "amendment_sequence, start_date, end_date, form_version_Code) VALUES "
             "(1, 1, 1, 2025, 'DIS', 'QTR1', 0, '2025-01-01', '2025-03-31', '2007')");
        exec("INSERT INTO \"2002_Report_Cover\" (report_id, comm_name, tav_id, report_year, start_date, end_date, "
             "Form_1010, Form_1100, Form_1210, Form_1310) VALUES (1, 'FRIENDS OF QUARVEL', 'CAN-000001-S-001', 2025, "
             "'2025-01-01', '2025-03-31', 0, 2, 2000, 1000)");
        exec("INSERT INTO \"2002_Report_Summary\" (report_id, type_code, comm_name, rec_total, exp_total) VALUES "
             "(1, 'RP', 'FRIENDS OF QUARVEL', 5025000000, 500000000), (1, 'EC', 'FRIENDS OF QUARVEL', 5025000000, 500000000)");
        // The 2,000 rows match Form_1210 on the cover, and 667 is the page of the last one: (2000
        // - 1) / 3 + 1. The day runs from 10 to 18, so it has two digits without padding.
        exec(upTo(2000) + "INSERT INTO \"2002_Report_Receipt\" (report_id, form_number, page_current, page_max, "
                          "order_number, delete_flag, name, is_us, street1, city, state, zip, profession, employers_name, "
                          "account_code, payment_form_desc, description, trans_date, amount, amount_page, amount_max, "
                          "is_prior, is_prior2, is_prior3) SELECT 1, '1210', (i - 1) / 3 + 1, 667, i, 0, "
                          "'CONTRIBUTOR NUMBER ' || i, 1, i || ' LONG STREET NAME AVENUE', 'ALDERTON', 'QV', '40601', "
                          "'TEACHER', 'ALDER SCHOOLS', 'CHK1', 'CHECK', 'CONTRIBUTION', '2025-02-' || (10 + i % 9), "
                          "i * 10000 + 2500, 7500000, 5025000000, 0, 0, 0 FROM n");
        // Expenditures are paged by threes like the receipts, but under their own page_max: i =
        // 999 gives 998 / 3 + 1 = 333 and i = 1000 gives 999 / 3 + 1 = 334. The row count has to
        // agree with Form_1310 on the cover.
        exec(upTo(1000) + "INSERT INTO \"2002_Report_Expenditure\" (report_id, form_number, type_code, page_current, "
                          "page_max, order_number, delete_flag, name, is_us, street1, city, state, zip, account_code, "
                          "payment_form_desc, purpose_type, purpose, trans_date, amount, amount_page, amount_max) "
                          "SELECT 1, '1310', 'OPER', (i - 1) / 3 + 1, 334, i, 0, 'VENDOR NUMBER ' || i, 1, "
                          "i || ' SHOP ROAD', 'ALDERTON', 'QV', '40601', 'CHK1', 'CHECK', 'PRT', 'PRINTING', "
                          "'2025-03-0' || (1 + i % 9), 5000000, 15000000, 500000000 FROM n");
        open();
    }
    std::unique_ptr<clsReport_IFace> facade()
    {
        return DisclosureFacade(dataFile,
                                {"FRIENDS OF QUARVEL", 0, "01/01/2025", twtest::buildPath("TW_PROGRAM_DIR") + QStringLiteral("/Reports/2007/"), 4, 2005, 1});
    }
};

StateReport& report()
{
    static StateReport r;
    return r;
}

void BM_StateReportMade(benchmark::State& state)
{
    for (auto _ : state) {
        // The facade is local to the loop body, so its destruction is part of the measured time as
        // well.
        auto f = report().facade();
        // CreateReport returns a text that is empty on success. A run counts as failed if there is
        // a text or if no report object came out of it.
        if (!f->CreateReport().isEmpty() || !f->ReportObject())
            state.SkipWithError("the report was not made");
    }
}
BENCHMARK(BM_StateReportMade)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StateReportMadeAndShown(benchmark::State& state)
{
    MadeAndShownInTheViewer(state, [] { return report().facade(); });
}
BENCHMARK(BM_StateReportMadeAndShown)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StateReportPdf(benchmark::State& state)
{
    // Made outside the loop, so that the timings hold the writing of the file and not the making
    // of the report.
    auto f = report().facade();
    if (!f->CreateReport().isEmpty() || !f->ReportObject()) {
        state.SkipWithError("the report was not made");
        return;
    }
    auto* doc = qobject_cast<tw::report::ReportDocument*>(f->ReportObject());
    // The result is dropped here. Asking for the count now keeps any work it causes out of the
    // first timed write.
    doc->pageCount();
    // The file goes into the bench folder, and both iterations write to this same path.
    const QString file = report().dir.path() + "/state.pdf";
    for (auto _ : state)
        if (!doc->writePdf(file))
            state.SkipWithError("the PDF file was not written");
    state.counters["pages"] = doc->pageCount();
    // Megabytes are decimal, bytes divided by 1e6, and the size is that of the file left by the
    // last iteration.
    state.counters["MB"] = double(QFile(file).size()) / 1e6;
}
BENCHMARK(BM_StateReportPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

}

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
