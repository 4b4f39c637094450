// The whole rebuild of a quarter's report as the Reports window asks for it, with the program's
// engines (every print-table section, the snapshot with its summary, the audit): 5,000 receipts
// from 2,000 contributors and 5,000 expenditures to 2,500 payees in the quarter, in books of
// 100,000 transactions of two committees, the summary chained from the quarter before.
// Budget: 1.5 s on a quiet machine (1 s the aim on an idle core). Time is the wall time, CPU the
// process's own (every thread): a CPU near the time is the program's cost, a time well beyond its
// CPU a busy machine.
#include "BenchFolder.h"
#include "ReportEngines.h"
#include "ReportRefresh.h"
#include "ReportTablesBuilder.h"
#include "ServiceBench.h"
#include "ReportTablesSections.h"
#include "clsReportTables.h"

#include <string>

namespace {

constexpr int kNames = 12000;
constexpr int kInQuarter = 5000;
constexpr int kOtherReceipts = 50000;
constexpr int kOtherExpenditures = 40000;

struct Books : BenchFolder {
    Books()
    {
        committeesAndNames(kNames);
        exec(upTo(kNames) + "INSERT INTO x_comm_name (Committee_id, Name_ID, last_effective_date, pre_software_exp_amount, "
                            "pre_software_rec_amount) SELECT 1, i, '2023-06-01', (i % 70) * 10000, (i % 30) * 10000 FROM n");
        // The quarter: 5,000 receipts of committee 1 from 2,000 contributors (1 % loans) and 5,000
        // expenditures to 2,500 payees (every seventh a refund, every fiftieth an independent one).
        exec(upTo(kInQuarter) + "INSERT INTO receipts (Committee_id, Name_ID, type_code, trans_date, Amount, "
                                "payment_form, Account_Code, date_last_modified) "
                                "SELECT 1, 1 + i % 2000, CASE WHEN i % 100 = 1 THEN 'LOAN' ELSE 'GEN' END, "
                                "date('2025-04-01', '+' || (i % 91) || ' days'), (5 + (i * 37) % 550) * 10000, "
                                "CASE i % 3 WHEN 0 THEN 'CHK' WHEN 1 THEN 'CSH' ELSE 'CCD' END, 'CHK1', '2025-07-01' FROM n");
        exec(upTo(kInQuarter) + "INSERT INTO expenditures (Committee_id, Name_ID, type_code, trans_date, Amount, "
                                "original_amount, receipt_link, purpose_type_codes, Purpose, date_last_modified) "
                                "SELECT 1, 3001 + i % 2500, "
                                "CASE WHEN i % 50 = 0 THEN 'IEXP' WHEN i % 7 = 0 THEN 'RFND' ELSE 'OPER' END, "
                                "date('2025-04-01', '+' || (i % 91) || ' days'), (10 + i % 900) * 10000, "
                                "(20 + i % 900) * 10000, CASE WHEN i % 7 = 0 THEN i END, 'A', 'PURPOSE', '2025-07-01' FROM n");
        // The rest of the books: both committees from 2021 on, outside the quarter.
        const std::string outside = "date('2021-01-01', '+' || (i % 1550) || ' days')";
        exec(upTo(kOtherReceipts) + "INSERT INTO receipts (Committee_id, Name_ID, type_code, trans_date, Amount, payment_form) "
                                    "SELECT 1 + i % 2, 1 + i % " + std::to_string(kNames) + ", 'GEN', " + outside +
             ", (5 + (i * 13) % 350) * 10000, 'CHK' FROM n");
        exec(upTo(kOtherExpenditures) + "INSERT INTO expenditures (Committee_id, Name_ID, type_code, trans_date, Amount) "
                                        "SELECT 1 + i % 2, 1 + i % " + std::to_string(kNames) + ", 'OPER', " + outside +
             ", (10 + i % 400) * 10000 FROM n");
        exec("UPDATE receipts SET Group_id = unique_id");
        // The quarter before, its summary kept; the quarter chained to it.
        exec("INSERT INTO comm_report_new (unique_id, Group_id, Committee_id, report_year, type_code, Sub_type_code, "
             "Sub_type_desc, start_date, end_date, form_version_Code, has_updated_info, previous_group_id) VALUES "
             "(1, 1, 1, 2025, 'DIS', 'QTR1', 'FIRST QUARTER', '2025-01-01', '2025-03-31', '2007', 0, 0), "
             "(2, 2, 1, 2025, 'DIS', 'QTR2', 'SECOND QUARTER', '2025-04-01', '2025-06-30', '2007', 1, 1)");
        exec("INSERT INTO report_summary (original_id, Report_id, type_code, cycle_start_year, begin_balance, "
             "rec_individual, End_balance) VALUES (0, 1, 'RP', '2023', 50000000, 10000000, 60000000), "
             "(1, 1, 'EC', '2023', 20000000, 40000000, 60000000)");
        open();
        chooseCommittee(1);
        ReportEngines::Install();
    }
};

void BM_RebuildOfAQuarterOf5000ReceiptsAnd5000Expenditures(benchmark::State& state)
{
    static Books books;
    for (auto _ : state) {
        long formVersion = 0;
        if (!modMisc::CheckForReportUpdate(1, 2, formVersion, true, false))
            state.SkipWithError("the rebuild failed");
    }
    tw::db::RecordsetPtr rs;
    if (modGlobal::GetData(QStringLiteral("SELECT (SELECT count(*) FROM report_receipt WHERE Report_id = 2), "
                                          "(SELECT count(*) FROM report_expenditure WHERE Report_id = 2), "
                                          "(SELECT count(*) FROM report_name WHERE Report_id = 2), "
                                          "(SELECT begin_balance FROM report_summary WHERE Report_id = 2 AND type_code = 'EC')"),
                           rs)
        && !rs->eof()) {
        state.counters["receipts"] = double(rs->field(0).toLong());
        state.counters["expenditures"] = double(rs->field(1).toLong());
        state.counters["names"] = double(rs->field(2).toLong());
        if (rs->field(3).toCurrency() != tw::Currency::fromDollars(2000))
            state.SkipWithError("the summary is not chained from the quarter before");
    }
    ReportTablesBuilder::SetFactory({});
    modGlobal::gReportTables.reset();
}
BENCHMARK(BM_RebuildOfAQuarterOf5000ReceiptsAnd5000Expenditures)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(3);

// The print tables of the same quarter alone, as the rebuild builds them first.
void BM_PrintTablesOfTheQuarter(benchmark::State& state)
{
    static Books books;
    for (auto _ : state) {
        clsReportTables tables;
        tables.setCommitteeID(1);
        tables.setReportDate(QStringLiteral("07/15/2025"));
        tables.setReportID(2);
        bool ok = false;
        tables.CreateReportTable(false, ok);
        if (!ok)
            state.SkipWithError("the print tables were not built");
    }
}
BENCHMARK(BM_PrintTablesOfTheQuarter)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

// A connection of the program's kind that counts how many are made and what they run.
struct CountingConnection : tw::db::SqliteConnection {
    static inline long made = 0;
    static inline long statements = 0;
    CountingConnection() { ++made; }
    using SqliteConnection::ExecuteSql;
    QString ExecuteSql(const QString& sql, const std::vector<tw::Value>& params, tw::db::RecordsetPtr& rs, bool readOnly,
                       bool scrollable) override
    {
        ++statements;
        return SqliteConnection::ExecuteSql(sql, params, rs, readOnly, scrollable);
    }
};

// The receipts section of the same quarter alone (after the clear a build starts with): every
// receipt with its sums to date, the earlier receipts of those who passed the limit, the loans,
// the form lines and the pages. Budget: 1 s.
void BM_ReceiptsSectionOfTheQuarter(benchmark::State& state)
{
    static Books books;
    std::vector<ReportTables::Section> order;
    for (const ReportTables::Section& s : ReportTables::RunOrder())
        if (s.procedure == u"CRT_Receipts")
            order.push_back(s);
    tw::db::RegisterConnectionKind(tw::db::kLocalFile, [] { return std::make_shared<CountingConnection>(); });
    long made = 0;
    long statements = 0;
    for (auto _ : state) {
        CountingConnection::made = CountingConnection::statements = 0;
        clsReportTables tables(order);
        tables.setCommitteeID(1);
        tables.setReportDate(QStringLiteral("07/15/2025"));
        tables.setReportID(2);
        bool ok = false;
        tables.CreateReportTable(false, ok);
        made = CountingConnection::made;
        statements = CountingConnection::statements;
        if (!ok)
            state.SkipWithError("the receipts were not built");
    }
    tw::db::RegisterSqliteBackend();
    state.counters["connections"] = double(made);
    state.counters["statements"] = double(statements);
    tw::db::RecordsetPtr rs;
    if (modGlobal::GetData(QStringLiteral("SELECT count(*), sum(is_aggregate), sum(is_prior), sum(delete_flag) "
                                          "FROM \"2002_Report_Receipt\" WHERE report_id = 2"),
                           rs)
        && !rs->eof()) {
        state.counters["rows"] = double(rs->field(0).toLong());
        state.counters["aggregated"] = double(rs->field(1).toLong());
        state.counters["prior"] = double(rs->field(2).toLong());
        state.counters["merged"] = double(rs->field(3).toLong());
    }
}
BENCHMARK(BM_ReceiptsSectionOfTheQuarter)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

}

int main(int argc, char** argv) { return RunServiceBenchmarks(argc, argv); }
