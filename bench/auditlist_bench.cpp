// The audit results window of a report whose last audit found 10,000 problems (6,000 of receipts,
// 3,000 of expenditures, 1,000 of debts, each with its books row), beside the audit of another
// report of the same size: loading it (the title, the findings with their types from the books, the
// fill) and showing it. Budget: 300 ms.
#include "BenchFolder.h"
#include "WindowBench.h"
#include "frmAuditList.h"

#include <QTreeView>
#include <benchmark/benchmark.h>

namespace {

struct Books : BenchFolder {
    Books()
    {
        committeesAndNames(10);
        exec("INSERT INTO comm_report_new (unique_id, Group_id, Committee_id, report_year, type_code, Sub_type_code, "
             "Sub_type_desc, start_date, end_date, last_audit_date, form_version_Code) VALUES "
             "(1, 1, 1, 2025, 'DIS', 'QTR2', 'SECOND QUARTER', '2025-04-01', '2025-06-30', '2025-07-10', '2007'), "
             "(2, 2, 1, 2025, 'DIS', 'QTR1', 'FIRST QUARTER', '2025-01-01', '2025-03-31', '2025-04-10', '2007')");
        exec(upTo(12000) + "INSERT INTO receipts (unique_id, Committee_id, Name_ID, type_code, Date_effective) "
                           "SELECT i, 1, 1 + i % 10, CASE WHEN i % 7 = 0 THEN 'ADSP' ELSE 'GEN' END, '2025-01-01' FROM n");
        exec(upTo(6000) + "INSERT INTO expenditures (unique_id, Committee_id, Name_ID, type_code, Date_effective) "
                          "SELECT i, 1, 1 + i % 10, 'OPER', '2025-01-01' FROM n");
        exec(upTo(2000) + "INSERT INTO debts (unique_id, Committee_id, Name_ID, type_code, Date_effective) "
                          "SELECT i, 1, 1 + i % 10, CASE WHEN i % 2 = 0 THEN 'TO' ELSE 'BY' END, '2025-01-01' FROM n");
        for (int report : {1, 2}) {
            const std::string r = std::to_string(report);
            exec("INSERT INTO audit_report (unique_id, Committee_id, Report_id, audit_date) VALUES (" + r + ", 1, " + r +
                 ", '2025-07-10')");
            // Report 1's findings name the first half of each table's rows, report 2's the second.
            const std::string base = report == 1 ? "0" : "1";
            exec(upTo(10000) + "INSERT INTO audit_items (audit_id, error_code, error_level, error_description, section_name, "
                               "report_link_id, original_link_id) SELECT " + r + ", CASE WHEN i % 5 = 0 THEN 'W' ELSE 'E' END, "
                               "'1', 'Part of the Mailing Address is missing - City', "
                               "CASE WHEN i <= 6000 THEN 'Receipt' WHEN i <= 9000 THEN 'Expenditure' ELSE 'Debt' END, i, "
                               "CASE WHEN i <= 6000 THEN " + base + " * 6000 + i WHEN i <= 9000 THEN " + base +
                               " * 3000 + i - 6000 ELSE " + base + " * 1000 + i - 9000 END FROM n");
        }
        open();
    }
};

void BM_AuditListOf10000(benchmark::State& state)
{
    static Books books;
    for (auto _ : state) {
        frmAuditList w;
        w.setCommitteeID(1);
        w.setReportID(1);
        w.Load();
        w.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w.findChild<QTreeView*>("lvAuditList")->model()->rowCount());
    }
}
BENCHMARK(BM_AuditListOf10000)->Unit(benchmark::kMillisecond)->Iterations(10);

}

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
