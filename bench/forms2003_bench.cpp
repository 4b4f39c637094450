// A 2003 state report with 2,000 contributions from individuals (667 pages of them): made and shown
// in the viewer in under 3 seconds.
#include "BuildPaths.h"
#include "BenchFolder.h"
#include "ViewerBench.h"
#include "WindowBench.h"
#include "clsReport_IFace.h"

#include <benchmark/benchmark.h>

namespace {

// Times one long state report from its creation to its display. The cover, two summary rows and
// the receipts are stored with their page numbers already worked out, and the folder is opened
// after the last insert. The benchmark passes a function that returns a new facade over these
// books, which report() builds once.
struct StateReport : BenchFolder {
    StateReport()
    {
        committeesAndNames(10);
        exec("INSERT INTO comm_report_new (unique_id, Group_id, Committee_id, report_year, type_code, Sub_type_code, "
             "amendment_sequence, start_date, end_date, form_version_Code) VALUES "
             "(1, 1, 1, 2005, 'DIS', 'QTR1', 0, '2005-01-01', '2005-03-31', '2003')");
        exec("INSERT INTO \"2002_Report_Cover\" (report_id, comm_name, tav_id, report_year, start_date, end_date, "
             "Form_1010, Form_1100, Form_1210) VALUES (1, 'FRIENDS OF QUARVEL', 'CAN-000001-S-001', 2005, "
             "'2005-01-01', '2005-03-31', 0, 2, 2000)");
        exec("INSERT INTO \"2002_Report_Summary\" (report_id, type_code, comm_name, rec_total, exp_total) VALUES "
             "(1, 'RP', 'FRIENDS OF QUARVEL', 5025000000, 0), (1, 'EC', 'FRIENDS OF QUARVEL', 5025000000, 0)");
        // Three rows share a page, by whole-number division: i = 1 to 3 give page 1, i = 4 gives
        // (4 - 1) / 3 + 1 = 2, and i = 2000 gives 667, the page_max of every row. Another row
        // count needs a new page_max and a new Form_1210 count on the cover.
        exec(upTo(2000) + "INSERT INTO \"2002_Report_Receipt\" (report_id, form_number, page_current, page_max, "
                          "order_number, delete_flag, name, is_us, street1, city, state, zip, profession, employers_name, "
                          "account_code, payment_form_desc, description, trans_date, amount, amount_page, amount_max, "
                          "is_prior, is_prior2, is_prior3) SELECT 1, '1210', (i - 1) / 3 + 1, 667, i, 0, "
                          "'CONTRIBUTOR NUMBER ' || i, 1, i || ' LONG STREET NAME AVENUE', 'ALDERTON', 'QV', '40601', "
                          "'TEACHER', 'ALDER SCHOOLS', 'CHK1', 'CHECK', 'CONTRIBUTION', '2005-02-' || (10 + i % 9), "
                          "i * 10000 + 2500, 7500000, 5025000000, 0, 0, 0 FROM n");
        open();
    }
    std::unique_ptr<clsReport_IFace> facade()
    {
        // The folder passed is the 2002 one, in line with the table names, although the form
        // version stored with the report is '2003'.
        return DisclosureFacade(dataFile,
                                {"FRIENDS OF QUARVEL", 0, "01/01/2005", twtest::buildPath("TW_PROGRAM_DIR") + QStringLiteral("/Reports/2002/"), 3, 1005, 1});
    }
};

StateReport& report()
{
    // A function static is built on the first call only, so the inserts are not repeated for each
    // facade.
    static StateReport r;
    return r;
}

void BM_StateReport2003MadeAndShown(benchmark::State& state)
{
    MadeAndShownInTheViewer(state, [] { return report().facade(); });
}
BENCHMARK(BM_StateReport2003MadeAndShown)->Unit(benchmark::kMillisecond)->Iterations(3);

}

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
