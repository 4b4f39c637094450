// A 1998 disclosure report with 2,000 contributions (and 200 expenditures): made and shown in the
// viewer in under 3 seconds. The 1998 queries ask for no order, so the contributions are sorted by
// the template: they are written here in reverse of their sort names.
#include "BuildPaths.h"
#include "BenchFolder.h"
#include "ViewerBench.h"
#include "WindowBench.h"
#include "clsReport_IFace.h"

#include <benchmark/benchmark.h>

namespace {

// Measures how long a 1998 disclosure report takes to be made and shown. Report1998 writes the
// rows of one report into a bench folder and opens it once they are all in place. The report()
// function builds these books on its first call and keeps them for the whole process. Each
// facade() call then asks for a report over that same data file, and the caller owns the result.
struct Report1998 : BenchFolder {
    Report1998()
    {
        committeesAndNames(10);
        exec("INSERT INTO comm_report_new (unique_id, Group_id, Committee_id, report_year, type_code, Sub_type_code, "
             "amendment_sequence, start_date, end_date, form_version_Code) VALUES "
             "(1, 1, 1, 1998, 'DIS', 'Q1', 0, '1998-01-01', '1998-03-31', '1998')");
        // The counts go with the rows written below: 2001 contributions are the 2,000 numbered
        // ones plus the single aggregate row, and 200 is the expenditures. Change them together.
        // The doubled quote is SQL's escape for the one quote in the name that facade() passes.
        exec("INSERT INTO \"1998_Report_Cover\" (report_id, comm_name, tav_id, report_year, start_date, end_date, "
             "Account_count, Summary_count, Contribution_count, Expenditure_count, Loan_proceed_count, "
             "Loan_repayment_count, Debt_count) VALUES (1, 'O''BRIEN FOR MAYOR', 'MAY-000098-M-001', 1998, "
             "'1998-01-01', '1998-03-31', 1, 2, 2001, 200, 0, 0, 0)");
        exec("INSERT INTO \"1998_Report_Account\" (report_id, name, account_code) VALUES (1, 'FIRST BANK', 'CHK1')");
        exec("INSERT INTO \"1998_Report_Summary\" (report_id, type_code, rec_total, exp_total) VALUES "
             "(1, 'RP', 5025000000, 500000000), (1, 'EC', 5025000000, 500000000)");
        exec("INSERT INTO \"1998_Report_Contributions\" (report_id, type_code, type_desc, is_aggregate, name, "
             "trans_date, amount) VALUES (1, 'IND', 'INDIVIDUAL', 1, 'AGGREGATE', '1998-02-01', 3500000)");
        // The sort name is padded to four digits so that text order equals number order: i = 1
        // gives '00002000', cut to '2000', and i = 2000 gives '00001', cut to '0001'. The
        // parentheses matter, since || binds tighter than minus in SQLite.
        exec(upTo(2000) + "INSERT INTO \"1998_Report_Contributions\" (report_id, type_code, type_desc, is_aggregate, "
                          "name, name_sort, street1, city, state, zip, occupation, employer, trans_date, amount, "
                          "sum_to_date) SELECT 1, 'IND', 'INDIVIDUAL', 0, 'CONTRIBUTOR NUMBER ' || (2001 - i), "
                          "'NUMBER ' || substr('0000' || (2001 - i), -4) || ' CONTRIBUTOR', i || ' LONG STREET', "
                          "'ALDERTON', 'QV', '40601', 'TEACHER', 'ALDER SCHOOLS', '1998-02-' || (10 + i % 9), "
                          "i * 10000 + 2500, i * 10000 + 2500 FROM n");
        // The day is a single digit after a fixed '0', so it must stay within 1 to 9: i = 8 gives
        // '1998-03-09' and i = 9 wraps to '1998-03-01'.
        exec(upTo(200) + "INSERT INTO \"1998_Report_Expenditures\" (report_id, type_code, type_desc, name, name_sort, "
                         "street1, city, trans_date, amount, purpose) SELECT 1, 'OPER', 'OPERATING', "
                         "'VENDOR NUMBER ' || i, 'VENDOR ' || i, i || ' SHOP ROAD', 'ALDERTON', '1998-03-0' || (1 + i % 9), "
                         "5000000, 'PRINTING' FROM n");
        open();
    }
    std::unique_ptr<clsReport_IFace> facade()
    {
        return DisclosureFacade(dataFile, {"O'BRIEN FOR MAYOR", 0, {}, twtest::buildPath("TW_PROGRAM_DIR") + QStringLiteral("/Reports/1998/"), 2, 101, 1});
    }
};

Report1998& report()
{
    static Report1998 r;
    return r;
}

void BM_Report1998MadeAndShown(benchmark::State& state)
{
    MadeAndShownInTheViewer(state, [] { return report().facade(); });
}
BENCHMARK(BM_Report1998MadeAndShown)->Unit(benchmark::kMillisecond)->Iterations(3);

}

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
