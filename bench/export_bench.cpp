// The filing data file of three reports: one that names 50,000 persons (every tenth an
// organisation) with its cover and an account; a quarter of 10,000 transactions (6,000 receipts
// with 500 endorsers, 3,000 expenditures with 1,000 candidates, 500 debts with 1,000 items, 500
// transfers) naming 5,000 persons; and a large one of 100,000 receipts and 30,000 expenditures
// naming 20,000. Each is read kind by kind, one record per row, and its file written.
// Budgets: 1 s, 1 s and 3 s. The large one again, a file of 150,000 lines, beside its floor
// measured in the same run, iteration by iteration: the sqlite3 shell writing every column of the
// same rows, kind by kind in the file's order, into a CSV file (`sqlite3 -csv`). Budget: twice the
// floor.
#include "ReportHeader.h"
#include "BenchFolder.h"
#include "ServiceBench.h"
#include "SqliteFloor.h"
#include "clsReportExport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

// Turns a number into text for splicing into the SQL; only integers pass through it, so nothing
// needs quoting.
std::string text(int n) { return std::to_string(n); }

struct Books : BenchFolder {
    Books()
    {
        cover(1, 57);
        names(1, 50000);
        exec("INSERT INTO report_account (unique_id, Report_id, Original_Name_id, Name, Account_Code, begin_balance, "
             "End_balance) VALUES (61, 1, 9, 'FIRST BANK', 'CHK1', 12500000, 98712500)");
        // The seven counts follow the order of the fields in Counts. Receipts, expenditures, debts
        // and transfers add up to 6,000 + 3,000 + 500 + 500 = 10,000 transactions.
        transactions(2, 58, {6000, 500, 3000, 1000, 500, 1000, 500}, 5000);
        // A zero count leaves out that kind's insert. With 20,000 names this report comes to
        // 150,000 rows, besides its cover and two summary rows.
        transactions(3, 59, {100000, 0, 30000, 0, 0, 0, 0}, 20000);
        open();
    }

    void cover(int report, int id)
    {
        exec("INSERT INTO report_cover (unique_id, Report_id, Original_Name_id, Tav_ID, Comm_name, comm_type_code, "
             "filed_date, report_year, start_date, end_date, report_type_code, report_level_code, signer_name, "
             "is_amendment, report_name) VALUES (" + text(id) + ", " + text(report) + ", 1, 'CNC-000123-A-001', "
             "'FRIENDS OF QUARVEL', 'CAN', '07/15/2025', 2025, '2025-04-01', '2025-06-30', 'Q2', 'S', 'PAT LEE', 0, "
             "'FRIENDS OF QUARVEL')");
    }
    // Adds names numbered 1 to count. Transactions refer to these numbers through
    // Original_Name_id, so a report's rows may only use numbers up to its own count.
    void names(int report, int count)
    {
        exec(upTo(count) + "INSERT INTO report_name (original_id, Report_id, is_org, org_name, First_name, Last_name, "
                           "name_type_code, is_profession, occupation, employer, m_is_us, m_address1, m_city, m_state, "
                           "m_zip, w_area_code, w_phone_number, email1, dob) "
                           "SELECT i, " + text(report) + ", i % 10 = 0, CASE WHEN i % 10 = 0 THEN 'CLUB ' || i END, "
                           "'FIRST' || i, 'LAST' || i, CASE WHEN i % 10 = 0 THEN 'PAC' ELSE 'IND' END, 1, 'TEACHER', "
                           "'SCHOOL', 1, i || ' MAIN ST', 'ALDER', 'QV', '55501', '555', '1234567', "
                           "'p' || i || '@example.org', '03/04/1970' FROM n");
    }
    // Filled by position from a braced list, so reordering the fields would silently change what
    // the callers ask for.
    struct Counts {
        int receipts, endorsers, expenditures, candidates, debts, debtItems, transfers;
    };
    // The report's rows of each kind, their identifiers offset by the report so reports never meet.
    void transactions(int report, int coverID, Counts c, int nameCount)
    {
        cover(report, coverID);
        // Must come before the next line, where a local string called names hides this method.
        names(report, nameCount);
        // Each report's identifiers start at a million times its number: row 1 of report 2 is
        // 2000001. This keeps reports apart as long as no kind has a million rows or more.
        const std::string r = text(report), base = text(report * 1000000), names = text(nameCount);
        exec("INSERT INTO report_summary (Report_id, type_code, cycle_start_year) VALUES (" + r + ", 'RP', '2024'), (" +
             r + ", 'EC', '2024')");
        // 1 + i % names stays within 1 to the name count, and the same expression builds both the
        // id and the LAST text, so a receipt's name agrees with its entry in report_name. Every
        // twelfth receipt is a LOAN.
        exec(upTo(c.receipts) + "INSERT INTO report_receipt (unique_id, Report_id, Original_Name_id, Name, type_code, "
             "Account_Code, payment_form_code, payment_number, Amount, trans_date, sum_to_date, Purpose, gns_link, "
             "is_aggregate, receipt_link, is_credit_payment) SELECT " + base + " + i, " + r + ", 1 + i % " + names +
             ", 'LAST' || (1 + i % " + names + "), CASE WHEN i % 12 = 0 THEN 'LOAN' ELSE 'GEN' END, 'CHK1', 'CHK', "
             "'' || i, 250000 + i, '2025-05-' || printf('%02d', 1 + i % 28), 500000 + i, 'CONTRIBUTION', 0, "
             "i % 50 = 0, CASE WHEN i % 7 = 0 THEN i END, 'N' FROM n");
        // Endorser i belongs to receipt 12 * i, which is always a LOAN. The 500 endorsers reach
        // receipt 6,000, exactly the last one, so more endorsers would need more receipts.
        if (c.endorsers)
            exec(upTo(c.endorsers) + "INSERT INTO report_receipt_endorser (unique_id, Report_id, report_receipt_id, "
                 "Name, Original_Name_id, is_amount, Share, Amount) SELECT " + base + " + i, " + r + ", " + base +
                 " + 12 * i, 'LAST' || i, i, i % 2, 50, 10000000 FROM n");
        exec(upTo(c.expenditures) + "INSERT INTO report_expenditure (unique_id, Report_id, Name, Original_Name_id, "
             "type_code, Account_Code, payment_form_code, payment_number, Amount, trans_date, Purpose, purpose_type, "
             "sum_to_date, original_amount, Balance, is_aggregate) SELECT " + base + " + i, " + r + ", 'LAST' || "
             "(1 + i % " + names + "), 1 + i % " + names + ", 'OPER', 'CHK1', 'CHK', '' || i, 900000 + i, "
             "'2025-06-' || printf('%02d', 1 + i % 28), 'PRINTING', 'K', 900000 + i, 0, 0, i % 40 = 0 FROM n");
        // Spreads the candidates over the first 500 expenditures: rows 1 and 501 both land on the
        // second. With 1,000 candidates each of them gets two, and the report needs at least 500
        // expenditures.
        if (c.candidates)
            exec(upTo(c.candidates) + "INSERT INTO report_expenditure_item (unique_id, Report_id, "
                 "report_expenditure_id, Name, Original_Name_id, Amount, declare_code, office_sought_code, office_name) "
                 "SELECT " + base + " + i, " + r + ", " + base + " + (1 + i % 500), 'CANDIDATE' || i, i, 450000, 'S', "
                 "'GOV', 'GOVERNOR' FROM n");
        // The amounts balance: 0 at the start plus 4,000,000 incurred less 1,000,000 paid leaves
        // 3,000,000.
        if (c.debts)
            exec(upTo(c.debts) + "INSERT INTO report_debt (unique_id, Report_id, Name, Original_Name_id, type_code, "
                 "Description, begin_balance, End_balance, amount_paid, amount_incurred) SELECT " + base + " + i, " + r +
                 ", 'LAST' || i, i, 'BY', 'FLYERS', 0, 3000000, 1000000, 4000000 FROM n");
        // The items are dealt out over the debts by remainder, so a report with items must have
        // debts too. With 1,000 items on 500 debts each debt gets two of 2,000,000, which matches
        // its incurred 4,000,000.
        if (c.debtItems)
            exec(upTo(c.debtItems) + "INSERT INTO report_debt_item (unique_id, Report_id, Report_debt_id, Name, "
                 "Description, Amount, trans_date, purpose_type) SELECT " + base + " + i, " + r + ", " + base +
                 " + (1 + i % " + text(c.debts) + "), 'LAST' || i, 'FLYERS', 2000000, '2025-05-10', 'K' FROM n");
        if (c.transfers)
            exec(upTo(c.transfers) + "INSERT INTO report_transfer (unique_id, Report_id, Account_from_code, "
                 "account_to_code, Amount, trans_date) SELECT " + base + " + i, " + r + ", 'CHK1', 'SAV1', 1000000, "
                 "'2025-06-01' FROM n");
    }
};

// Built on the first call and shared by every benchmark here, so the large fill happens once.
// Callers fetch it before their loop to keep it out of the timing.
Books& books()
{
    static Books b;
    return b;
}

// The export reads only the snapshot: the report's keys are all of its header it needs.
ReportHeader header(long committee, long report)
{
    ReportHeader h;
    h.committeeID = committee;
    h.reportID = report;
    return h;
}

// Exports one report again and again to the same path in a temporary folder, with a fresh exporter
// each time. The folder is removed on return, so the file's size has to be read before that.
void exportReport(benchmark::State& state, long report)
{
    books();
    QTemporaryDir out;
    for (auto _ : state) {
        clsReportExport e;
        e.setPath(out.path() + "/");
        e.setFileName("report.twd");
        if (!e.CreateExport(header(1, report))) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    state.counters["bytes"] = double(QFileInfo(out.path() + "/report.twd").size());
}

void BM_ExportFiftyThousandNames(benchmark::State& state) { exportReport(state, 1); }
void BM_ExportTenThousandTransactions(benchmark::State& state) { exportReport(state, 2); }
void BM_ExportHundredThirtyThousandTransactions(benchmark::State& state) { exportReport(state, 3); }

BENCHMARK(BM_ExportFiftyThousandNames)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExportTenThousandTransactions)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExportHundredThirtyThousandTransactions)->Unit(benchmark::kMillisecond)->Iterations(3);

// Counts newline characters, so a last line without one is not counted. A file that cannot be
// opened gives 0.
long linesOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return long(f.readAll().count('\n'));
}

// Each iteration runs the shell first and the export second, so both meet the same conditions on
// the machine. The benchmark's own timer covers the export only, while sums collects the figures
// of both for the comparison.
void BM_FilingFileOf150000LinesBesideSqliteCsv(benchmark::State& state)
{
    Books& b = books();
    QTemporaryDir out;
    const QString floorFile = out.path() + "/floor.csv";
    // Every snapshot table the export reads, in the order of the file's kinds.
    const char* const tables[] = {"report_cover", "report_name", "report_officer", "report_account", "report_summary",
                                  "report_gns", "report_gns_item", "report_receipt", "report_receipt_endorser",
                                  "report_expenditure", "report_debt", "report_debt_item", "report_transfer",
                                  "report_support", "report_exempt_sale", "report_exempt_sale_item",
                                  "report_expenditure_item"};
    // One SELECT per table, joined into a single script, so one run of the shell writes all the
    // kinds into one file.
    QString sql;
    for (const char* t : tables)
        sql += QStringLiteral("SELECT * FROM %1 WHERE report_id = 3 ORDER BY unique_id; ").arg(QLatin1String(t));
    SqliteFloor::Run(b.dataFile, sql, floorFile);   // the file in the page cache for both
    BesideTheFloor sums;
    for (auto _ : state) {
        // Keeps the shell's run out of the benchmark's time.
        state.PauseTiming();
        if (!sums.runFloor(b.dataFile, sql, floorFile)) {
            state.SkipWithError("sqlite3 -csv failed");
            break;
        }
        // Taken after the shell has finished and just before the export, so the difference below
        // holds only the CPU time this process spends on the export.
        const double cpuBefore = ProcessCpuSeconds();
        QElapsedTimer t;
        t.start();
        state.ResumeTiming();
        clsReportExport e;
        e.setPath(out.path() + "/");
        e.setFileName("report.twd");
        const bool written = e.CreateExport(header(1, 3));
        // The clock stops before the figures are added up and starts again before the loop goes
        // on, since the next pass begins by pausing a running timer.
        state.PauseTiming();
        // Nanoseconds become seconds here, the unit of the CPU figure beside it.
        sums.addStep(double(t.nsecsElapsed()) / 1e9, ProcessCpuSeconds() - cpuBefore);
        state.ResumeTiming();
        if (!written) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    // Read after the loop, from the file of the last iteration, so that counting does not enter
    // the timing.
    state.counters["lines"] = double(linesOf(out.path() + "/report.twd"));
    sums.report(state);
    state.counters["MB"] = double(QFileInfo(out.path() + "/report.twd").size()) / 1e6;
    state.counters["floor MB"] = double(QFileInfo(floorFile).size()) / 1e6;
}
BENCHMARK(BM_FilingFileOf150000LinesBesideSqliteCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

}

int main(int argc, char** argv) { return RunServiceBenchmarks(argc, argv); }
