// The debt and goods-and-services sections of one quarter's rebuild: 500 debts holding 2,000
// incurred items of the quarter (four to a debt, folded into one printed row each) and 200
// fund-raising events with 3,000 item lines (15 each, so every event runs onto a second page).
// Budget: 500 ms for both sections together.
#include "BenchFolder.h"
#include "ReportTablesSections.h"
#include "ServiceBench.h"
#include "ReportHeader.h"
#include "clsReportTables.h"

namespace {

// Times two sections of the print-table build by themselves, over a book that is filled once.
// Books writes its rows to the file, opens it and chooses committee 1. The benchmark then picks
// the two sections out of the program's run order and builds report 1 with them in each iteration.
// rowsOf counts what is left in four tables after the loop, outside the timing.
constexpr int kReport = 1;

struct Books : BenchFolder {
    Books()
    {
        committeesAndNames(1000);
        exec("INSERT INTO comm_report_new (unique_id, Group_id, Committee_id, report_year, type_code, Sub_type_code, "
             "Sub_type_desc, start_date, end_date, form_version_Code) VALUES "
             "(1, 1, 1, 2025, 'DIS', 'QTR2', 'SECOND QUARTER', '2025-04-01', '2025-06-30', '2007')");
        // Three in four owed by the committee, the rest owed to it.
        exec(upTo(500) + "INSERT INTO debts (unique_id, Group_id, Committee_id, Name_ID, type_code, start_date, "
                         "Description, begin_balance, End_balance) "
                         "SELECT i, i, 1, i, CASE WHEN i % 4 = 0 THEN 'TO' ELSE 'BY' END, '2024-01-01', 'DEBT ' || i, "
                         "i * 10000, i * 30000 FROM n");
        // The debt and the name share one expression, so each item carries the name of its own
        // debt. Debt 1 gets i = 500, 1000, 1500 and 2000, dated 50, 10, 60 and 20 days after April
        // 1. As i % 90 stops at 89, the last date is June 29, inside the quarter.
        exec(upTo(2000) + "INSERT INTO debts_incurred_items (Committee_id, debt_id, Name_ID, trans_date, Amount, "
                          "purpose_type_codes, Description) "
                          "SELECT 1, 1 + i % 500, 1 + i % 500, date('2025-04-01', '+' || (i % 90) || ' days'), "
                          "25000 + i, 'P', 'ITEM ' || i FROM n");
        exec(upTo(200) + "INSERT INTO gns (unique_id, Group_id, Committee_id, Name_ID, start_date, end_date, Description) "
                         "SELECT i, i, 1, 500 + i, '2025-04-01', '2025-06-30', 'EVENT ' || i FROM n");
        exec(upTo(3000) + "INSERT INTO gns_items (unique_id, Committee_id, gns_id, Description, Amount) "
                          "SELECT i, 1, 1 + i % 200, 'GOOD ' || i, 50000 FROM n");
        // Receipt i and item i both take event 1 + i % 200, so the link rows below can pair them
        // by number alone. Receipt 401 belongs to event 2, is dated April 3 (401 / 200 is 2 in
        // whole numbers) and is paid by CRD.
        exec(upTo(3000) + "INSERT INTO receipts (unique_id, Group_id, Committee_id, Name_ID, type_code, gns_link, trans_date, "
                          "Account_Code, payment_form, Amount) "
                          "SELECT i, i, 1, 1 + i % 400, 'GNS', 1 + i % 200, date('2025-04-01', '+' || (i / 200) || ' days'), "
                          "'CHK1', CASE i % 3 WHEN 0 THEN 'CHK' WHEN 1 THEN 'CSH' ELSE 'CRD' END, 100000 FROM n");
        exec(upTo(3000) + "INSERT INTO receipts_gns_items (Committee_id, receipt_id, gns_item_id, Count, Amount) "
                          "SELECT 1, i, i, 2, 100000 FROM n");
        open();
        chooseCommittee(1);
    }
};

// The table name is put into the text, as SQL cannot bind an identifier, and quoted because it
// begins with a digit. A failed query gives 0, just as an empty table does.
long rowsOf(const char* table)
{
    tw::db::RecordsetPtr rs;
    if (modGlobal::GetData(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE report_id = ?").arg(QLatin1String(table)),
                           {tw::Value(kReport)}, rs)
        && !rs->eof())
        return long(rs->field(0).toLong());
    return 0;
}

void BM_DebtsAndGoodsAndServicesOfAQuarter(benchmark::State& state)
{
    static Books books;
    std::vector<ReportTables::Section> order;
    for (auto& section : ReportTables::RunOrder())
        if (section.procedure == u"CRT_Debts" || section.procedure == u"CRT_GnS")
            order.push_back(section);
    for (auto _ : state) {
        clsReportTables tables(order);
        if (!tables.CreateReportTable(*ReportHeader::Read(1, kReport)))
            state.SkipWithError("the build failed");
    }
    state.counters["debt_rows"] = double(rowsOf("2002_Report_Debt"));
    state.counters["item_rows"] = double(rowsOf("2002_Report_Debt_Item"));
    state.counters["event_rows"] = double(rowsOf("2002_Report_GnS"));
    state.counters["lines"] = double(rowsOf("2002_Report_GnS_Item"));
}
BENCHMARK(BM_DebtsAndGoodsAndServicesOfAQuarter)->Unit(benchmark::kMillisecond)->Iterations(5);

}

int main(int argc, char** argv) { return RunServiceBenchmarks(argc, argv); }
