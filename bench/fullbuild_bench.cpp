// The full rebuild of one report, print tables and snapshot together, as the Reports window asks
// for it: a quarter of 5,000 receipts from 2,000 contributors (every 25th a purchase at one of the
// quarter's 100 events, every 100th a loan), 2,000 expenditures, 200 debts with 600 items and
// 300 transfers, in books of 100,000 transactions of two committees; and the same with a quarter
// twice that size in books of the same size. Each print-table section's time is a counter.
// Budget: 3 s for the quarter, and at most 2.5 times that for the quarter twice its size.
#include "BenchFolder.h"
#include "ReportEngines.h"
#include "ReportHeader.h"
#include "ReportRefresh.h"
#include "ReportTablesBuilder.h"
#include "ReportTablesSections.h"
#include "ServiceBench.h"
#include "clsReportTables.h"

#include <QElapsedTimer>
#include <map>
#include <string>

namespace {

// Fills the books of two committees with generated transactions and times the rebuild of one
// quarterly report of committee 1, at two sizes. Books takes a scale that multiplies the quarter's
// rows and shrinks the rest of the books by as much, so the total stays the same. For the
// measurement, fullRebuild swaps in a builder whose sections each add their time to the shared map
// of sectionMs(), then turns that map into counters. The rebuild works on the books opened last,
// which ties the two benchmarks to the order they are registered in.
constexpr int kNames = 14000;
constexpr int kBookTransactions = 100000;

std::string n(int i) { return std::to_string(i); }

struct Books : BenchFolder {
    explicit Books(int scale)
    {
        // Names are handed out in separate id ranges: contributors from 1, payees 5001 to 7500,
        // debts from 8001, events from 9001. At scale 2 the contributors end at 4000 and the debts
        // at 8400, so nothing overlaps. At scale 3 the contributors would reach 6000 and mix with
        // the payees.
        const int receipts = 5000 * scale, contributors = 2000 * scale, expenditures = 2000 * scale;
        const int debts = 200 * scale, events = 100 * scale, transfers = 300 * scale;
        committeesAndNames(kNames);
        // The offset runs from 0 to 90 days, and April, May and June have 91 days together, so the
        // dates go from 2025-04-01 to 2025-06-30 and stay inside the report's period.
        const std::string inQuarter = "date('2025-04-01', '+' || (i % 91) || ' days')";
        // The quarter of committee 1.
        exec(upTo(receipts) + "INSERT INTO receipts (unique_id, Committee_id, Name_ID, type_code, gns_link, trans_date, "
                              "Amount, payment_form, Account_Code, date_last_modified) "
                              "SELECT i, 1, 1 + i % " + n(contributors) + ", "
                              "CASE WHEN i % 100 = 1 THEN 'LOAN' WHEN i % 25 = 0 THEN 'GNS' ELSE 'GEN' END, "
                              "CASE WHEN i % 25 = 0 THEN 1 + (i / 25) % " + n(events) + " END, " + inQuarter +
             ", (5 + (i * 37) % 550) * 10000, CASE i % 3 WHEN 0 THEN 'CHK' WHEN 1 THEN 'CSH' ELSE 'CCD' END, "
             "'CHK1', '2025-07-01' FROM n");
        exec(upTo(events) + "INSERT INTO gns (unique_id, Group_id, Committee_id, Name_ID, start_date, end_date, Description) "
                            "SELECT i, i, 1, 9000 + i, '2025-05-01', '2025-05-02', 'EVENT ' || i FROM n");
        // Three goods for each event: at scale 1, event 1 gets items 100, 200 and 300.
        exec(upTo(events * 3) + "INSERT INTO gns_items (unique_id, Committee_id, gns_id, Description, Amount) "
                                "SELECT i, 1, 1 + i % " + n(events) + ", 'GOOD ' || i, 50000 FROM n");
        // Has to come after the receipts and the goods, since it reads both. Each purchase takes
        // the lowest-numbered item of its event, item 100 for event 1 at scale 1, and carries the
        // whole receipt amount.
        exec("INSERT INTO receipts_gns_items (Committee_id, receipt_id, gns_item_id, Count, Amount) "
             "SELECT 1, r.unique_id, (SELECT min(g.unique_id) FROM gns_items g WHERE g.gns_id = r.gns_link), 2, r.Amount "
             "FROM receipts r WHERE r.type_code = 'GNS'");
        exec(upTo(expenditures) + "INSERT INTO expenditures (Committee_id, Name_ID, type_code, trans_date, Amount, "
                                  "original_amount, purpose_type_codes, Purpose, date_last_modified) "
                                  "SELECT 1, 5001 + i % 2500, CASE WHEN i % 7 = 0 THEN 'CPE' ELSE 'OPER' END, " + inQuarter +
             ", (10 + i % 900) * 10000, (20 + i % 900) * 10000, 'A', 'PURPOSE', '2025-07-01' FROM n");
        exec(upTo(debts) + "INSERT INTO debts (unique_id, Group_id, Committee_id, Name_ID, type_code, start_date, "
                           "Description, begin_balance, End_balance) "
                           "SELECT i, i, 1, 8000 + i, CASE WHEN i % 4 = 0 THEN 'TO' ELSE 'BY' END, '2025-01-01', "
                           "'DEBT ' || i, i * 10000, i * 30000 FROM n");
        // The debt and the name are computed from the same remainder, so an item bears the name of
        // the debt it belongs to: i = 5 goes to debt 6 and name 8006.
        exec(upTo(debts * 3) + "INSERT INTO debts_incurred_items (Committee_id, debt_id, Name_ID, trans_date, Amount, "
                               "purpose_type_codes, Description) "
                               "SELECT 1, 1 + i % " + n(debts) + ", 8000 + 1 + i % " + n(debts) + ", " + inQuarter +
             ", 25000 + i, 'P', 'ITEM ' || i FROM n");
        // Even rows move money from CHK1 to SAV1 and odd rows move it back, so no transfer has the
        // same account on both sides.
        exec(upTo(transfers) + "INSERT INTO transfers (Committee_id, Account_from_code, account_to_code, Amount, trans_date) "
                               "SELECT 1, CASE WHEN i % 2 = 0 THEN 'CHK1' ELSE 'SAV1' END, "
                               "CASE WHEN i % 2 = 0 THEN 'SAV1' ELSE 'CHK1' END, (100 + i) * 10000, " + inQuarter +
             " FROM n");
        // The rest of the books: both committees from 2021 on, outside the quarter.
        const int others = kBookTransactions - receipts - expenditures - debts - transfers;
        // The offset ends at 1549 days, which is 2025-03-30, just short of the quarter. A modulus
        // of 1552 or more would reach 2025-04-01 and add rows to the report.
        const std::string outside = "date('2021-01-01', '+' || (i % 1550) || ' days')";
        // At scale 1 the remainder is 100000 - 5000 - 2000 - 200 - 300 = 92500, so 46250 rows go
        // here. Events, goods and debt items are not counted in the total.
        exec(upTo(others / 2) + "INSERT INTO receipts (Committee_id, Name_ID, type_code, trans_date, Amount, payment_form) "
                                "SELECT 1 + i % 2, 1 + i % " + n(kNames) + ", 'GEN', " + outside +
             ", (5 + (i * 13) % 350) * 10000, 'CHK' FROM n");
        // Subtracting the first half, instead of halving again, keeps the total exact when the
        // remainder is odd.
        exec(upTo(others - others / 2) + "INSERT INTO expenditures (Committee_id, Name_ID, type_code, trans_date, Amount) "
                                         "SELECT 1 + i % 2, 1 + i % " + n(kNames) + ", 'OPER', " + outside +
             ", (10 + i % 400) * 10000 FROM n");
        // Done once both inserts into the table are over, because the ids of the later rows are
        // not given in the insert and are known only afterwards.
        exec("UPDATE receipts SET Group_id = unique_id");
        exec("UPDATE expenditures SET Group_id = unique_id");
        // The start and end dates here must cover the dates that inQuarter produces.
        exec("INSERT INTO comm_report_new (unique_id, Group_id, Committee_id, report_year, type_code, Sub_type_code, "
             "Sub_type_desc, start_date, end_date, form_version_Code, has_updated_info, previous_group_id) VALUES "
             "(1, 1, 1, 2025, 'DIS', 'QTR2', 'SECOND QUARTER', '2025-04-01', '2025-06-30', '2007', 1, 0)");
        exec("INSERT INTO comm_report_summary (Committee_id, Report_id, Previous_balance, Begin_balance) "
             "VALUES (1, 1, 10000000, 10000000)");
        open();
        chooseCommittee(1);
        ReportEngines::Install();
    }
};

// What each print-table section took, summed over the runs.
std::map<QString, double>& sectionMs()
{
    // One map for the process: the timed sections write to it from inside the builder, and
    // fullRebuild clears it at the start and reads it at the end.
    static std::map<QString, double> m;
    return m;
}

// The program's builder, each of its sections timed.
std::vector<ReportTables::Section> timedOrder()
{
    auto order = ReportTables::RunOrder();
    // The capture copies the old run function before the assignment replaces it, so the wrapper
    // calls the real section and not itself. The section's result is passed on unchanged, and its
    // time is added even if it reports failure.
    for (auto& section : order)
        section.run = [name = section.procedure, run = section.run](ReportTablesState& s) {
            QElapsedTimer t;
            t.start();
            const bool ok = run(s);
            sectionMs()[name] += double(t.nsecsElapsed()) / 1e6;
            return ok;
        };
    return order;
}

long rowsOf(const char* table)
{
    tw::db::RecordsetPtr rs;
    // The table name is quoted because it starts with a digit. A failed query gives 0, the same as
    // an empty table.
    if (modGlobal::GetData(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE report_id = 1").arg(QLatin1String(table)), rs)
        && !rs->eof())
        return long(rs->field(0).toLong());
    return 0;
}

double totalSectionMs()
{
    double sum = 0;
    for (const auto& [name, ms] : sectionMs())
        sum += ms;
    return sum;
}

// Rebuilds the report of the books made last.
void fullRebuild(benchmark::State& state)
{
    // The factory calls timedOrder() for each builder it makes, and that wraps a fresh copy of the
    // order, so timers do not pile up from run to run.
    ReportTablesBuilder::SetFactory([] { return std::make_unique<clsReportTables>(timedOrder()); });
    sectionMs().clear();
    double printTables = 0;
    long runs = 0;
    for (auto _ : state) {
        long formVersion = 0;
        const double before = totalSectionMs();
        if (!modMisc::CheckForReportUpdate(*ReportHeader::Read(1, 1), formVersion, true, false))
            state.SkipWithError("the rebuild failed");
        // The map keeps growing over the runs, so this run's share is the total after it less the
        // total before it.
        printTables += totalSectionMs() - before;
        ++runs;
    }
    // The sums become averages per run, comparable with the time that the library reports.
    for (const auto& [name, ms] : sectionMs())
        state.counters[name.toStdString() + "_ms"] = ms / double(runs);
    state.counters["print_tables_ms"] = printTables / double(runs);
    state.counters["receipt_rows"] = double(rowsOf("2002_Report_Receipt"));
    state.counters["expenditure_rows"] = double(rowsOf("2002_Report_Expenditure"));
    state.counters["debt_rows"] = double(rowsOf("2002_Report_Debt"));
    state.counters["event_rows"] = double(rowsOf("2002_Report_GnS"));
    state.counters["transfer_rows"] = double(rowsOf("2002_Report_Transfer"));
    // Takes the timed factory away again, so that builders made after this benchmark do not go
    // through it.
    ReportTablesBuilder::SetFactory({});
}

void BM_FullRebuildOfAQuarter(benchmark::State& state)
{
    static Books books(1);
    fullRebuild(state);
}
BENCHMARK(BM_FullRebuildOfAQuarter)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FullRebuildOfAQuarterTwiceTheSize(benchmark::State& state)
{
    // Built when this benchmark first runs, which is after the smaller one has finished, since the
    // library runs benchmarks in the order they are registered. Building both up front would leave
    // the first benchmark working on the larger books.
    static Books books(2);
    fullRebuild(state);
}
BENCHMARK(BM_FullRebuildOfAQuarterTwiceTheSize)->Unit(benchmark::kMillisecond)->Iterations(3);

}

int main(int argc, char** argv) { return RunServiceBenchmarks(argc, argv); }
