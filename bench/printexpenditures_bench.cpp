// The expenditures section of a print-table build: a quarter of 2025 holding 2,000 expenditures
// (small and large, operating and to committees, a few loan repayments) to 800 payees, in a book
// of 100,000 transactions of two committees. Budget: 500 ms.
#include "BenchFolder.h"
#include "ServiceBench.h"
#include "ReportTablesSections.h"
#include "ReportHeader.h"
#include "clsReportTables.h"

namespace {

// Times the expenditures section of the print-table build by itself, in a book where most rows lie
// outside the quarter. Books fills the file, links the loan repayments to a loan, opens the file
// and chooses committee 1. Each iteration builds report 1 with a section list of one entry, then
// counts the rows that were given a page; the last count becomes the counter.
constexpr int kReport = 1;

// In the quarter's rows the first CASE branch that matches wins: i = 350 divides by both 50 and 7
// and becomes LNRP. That makes 40 LNRP, 280 CCPC and 1,680 OPER.
struct Books : BenchFolder {
    Books()
    {
        committeesAndNames(8000);
        exec("INSERT INTO comm_report_new (unique_id, Group_id, Committee_id, report_year, type_code, Sub_type_code, "
             "Sub_type_desc, start_date, end_date, form_version_Code) VALUES "
             "(1, 1, 1, 2025, 'DIS', 'QTR2', 'SECOND QUARTER', '2025-04-01', '2025-06-30', '2007')");
        // The quarter's 2,000: payees 1..800, every third at most 50.00, every fiftieth a loan repayment.
        exec(upTo(2000) + "INSERT INTO expenditures (Group_id, Committee_id, Name_ID, type_code, Amount, trans_date, "
                          "payment_form, Account_Code, purpose_type_codes) "
                          "SELECT i, 1, 1 + i % 800, CASE WHEN i % 50 = 0 THEN 'LNRP' WHEN i % 7 = 0 THEN 'CCPC' "
                          "ELSE 'OPER' END, CASE WHEN i % 3 = 0 THEN 250000 + i ELSE 1500000 + i * 10 END, "
                          "date('2025-04-01', '+' || (i % 91) || ' days'), 'CHK', 'CHK1', 'M' FROM n");
        // 48,000 more expenditures and 50,000 receipts over six years, of both committees.
        exec(upTo(48000) + "INSERT INTO expenditures (Group_id, Committee_id, Name_ID, type_code, Amount, trans_date, "
                           "payment_form, Account_Code, purpose_type_codes) "
                           "SELECT 10000 + i, 1 + i % 2, 1 + i % 8000, 'OPER', 100000 + i, "
                           "date('2019-01-01', '+' || (i % 2190) || ' days'), 'CHK', 'CHK1', 'M' FROM n");
        // These dates run on to 2025-07-02, so some receipts fall in the quarter, while the
        // expenditures above stop at 2024-12-29 and leave its 2,000 unchanged. A loan needs i
        // divisible by 100, hence even, so every loan belongs to committee 1.
        exec(upTo(50000) + "INSERT INTO receipts (Group_id, Committee_id, Name_ID, type_code, Amount, trans_date, "
                           "payment_form, Account_Code) "
                           "SELECT i, 1 + i % 2, 1 + i % 8000, CASE WHEN i % 100 = 0 THEN 'LOAN' ELSE 'GEN' END, "
                           "200000 + i, date('2019-01-01', '+' || (i % 2375) || ' days'), "
                           "CASE WHEN i % 40 = 0 THEN 'KND' ELSE 'CHK' END, 'CHK1' FROM n");
        // This has to follow both inserts: all 40 repayments are linked to the loan with the
        // lowest number, and without a stored loan min() would give NULL.
        exec("UPDATE expenditures SET receipt_link = (SELECT min(unique_id) FROM receipts WHERE type_code = 'LOAN') "
             "WHERE type_code = 'LNRP'");
        open();
        chooseCommittee(1);
    }
};

void BM_ExpendituresSectionOfAQuarter(benchmark::State& state)
{
    static Books books;
    long rows = 0;
    for (auto _ : state) {
        clsReportTables tables({{QStringLiteral("CRT_Expenditures"), QStringLiteral("Print tables: expenditures"),
                                 ReportTables::CRT_Expenditures}});
        if (!tables.CreateReportTable(*ReportHeader::Read(1, kReport)))
            state.SkipWithError("the build failed");
        tw::db::RecordsetPtr rs;
        // The count runs inside the loop, so its time is part of the result. The literal 1 has to
        // change together with kReport.
        if (!modGlobal::GetData(QStringLiteral("SELECT count(*) FROM \"2002_Report_Expenditure\" WHERE report_id = 1 "
                                               "AND page_current IS NOT NULL"),
                                {}, rs))
            state.SkipWithError("the printed rows could not be counted");
        rows = rs && !rs->eof() ? long(rs->field(0).toLong()) : 0;
    }
    state.counters["placed_rows"] = double(rows);
}
BENCHMARK(BM_ExpendituresSectionOfAQuarter)->Unit(benchmark::kMillisecond)->Iterations(5);

}

int main(int argc, char** argv) { return RunServiceBenchmarks(argc, argv); }
