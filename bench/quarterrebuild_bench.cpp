// The whole rebuild of a quarter's report as the Reports window asks for it (every print-table
// section, the snapshot with its summary, the audit, the stamp), beside two floors, in books of
// 100,000 transactions of two committees whose quarter holds 1,000, 10,000 or 50,000 of them
// (half receipts from a fifth as many contributors, half expenditures to a quarter as many payees),
// the summary chained from the quarter before.
//
// The books are complete as a treasurer keeps them (names with their addresses, occupations and
// agency IDs, expenditures with their form of payment and account, refunds with the date they
// relate to, loans with their rate, independent expenditures with their candidate), so that the
// audit finds little; "complete:0" is the incomplete book of the earlier measurements, whose
// names have no street or city and whose expenditures no form of payment: its audit finds
// several findings a transaction, and stores them.
//
// The set-based floor ("floor") is what one set-based pass over the same rows costs: on a copy of
// the same book, one transaction of INSERT ... SELECT that writes the quarter's receipts and
// expenditures with their sums to date (a window function over each name's rows since the cycle
// began), the names they use and the totals by type, into narrow rows. The stored floor ("stored
// floor", StoredRowsFloor.h) is what storing the rebuild's own rows costs: on another copy, in
// one transaction, the set-based pass's reads, then every row the first rebuild stored with every
// column and key, one INSERT ... SELECT a table, and its stamp by one UPDATE; it is checked once,
// after its first pass, to equal the rebuild's book row for row. Both floors run on connections of
// the program's own kind, with its pragmas.
//
// Each iteration runs the set-based floor, the rebuild and the stored floor, each timed by its own
// clock around the work alone, the book already open; the counters are medians over the
// iterations (five), and "x floor" and "x stored floor" the ratios of the medians. Pin it to one
// core (taskset -c 2) for figures worth comparing.
//
// TW_BENCH_STATEMENTS=1 lists the last rebuild's costliest statements on the standard error.
//
// "stmts/row <section>" is the number of statements the section ran (every connection's, reads
// and writes) for each row it left in its tables, "ms <section>" its median time; "peak MB" the
// resident memory the first rebuild took beyond what the process held before it; "rows stored"
// and "MB stored" what the first rebuild added to the book (rows, and pages with their indexes),
// "findings" the audit's.
#include "BenchFolder.h"
#include "DbConnection.h"
#include "ProgressService.h"
#include "ReportEngines.h"
#include "ReportHeader.h"
#include "ReportRefresh.h"
#include "ReportTablesBuilder.h"
#include "ServiceBench.h"
#include "SqliteConnection.h"
#include "StoredRowsFloor.h"
#include "Transaction.h"

#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <time.h>
#include <vector>

namespace {

constexpr int kBook = 100000;
constexpr int kNames = 30000;

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Statements run through every connection of the program's kind.
long& statements()
{
    static long n = 0;
    return n;
}

// With TW_BENCH_STATEMENTS set, the time of each statement text (its first 150 characters) is
// added up, and the costliest are listed at the end: where a rebuild spends its time.
struct StatementTime {
    double seconds = 0;
    long runs = 0;
};
std::map<QString, StatementTime>& statementTimes()
{
    static std::map<QString, StatementTime> t;
    return t;
}
const bool kTimeStatements = qEnvironmentVariableIsSet("TW_BENCH_STATEMENTS");
// The step the rebuild last reported, which each statement's time is listed under.
QString& currentStep()
{
    static QString step;
    return step;
}

struct CountingConnection : tw::db::SqliteConnection {
    template <class F>
    QString counted(const QString& sql, F&& run)
    {
        ++statements();
        if (!kTimeStatements)
            return run();
        const double start = now();
        QString error = run();
        StatementTime& t = statementTimes()[QStringLiteral("[%1] ").arg(currentStep()) + sql.simplified().left(150)];
        t.seconds += now() - start;
        ++t.runs;
        return error;
    }
    using SqliteConnection::ExecuteSql;
    QString ExecuteSql(const QString& sql, tw::db::RecordsetPtr& rs, bool readOnly, bool scrollable) override
    {
        return counted(sql, [&] { return SqliteConnection::ExecuteSql(sql, rs, readOnly, scrollable); });
    }
    QString ExecuteSql(const QString& sql, const std::vector<tw::Value>& params, tw::db::RecordsetPtr& rs, bool readOnly,
                       bool scrollable) override
    {
        return counted(sql, [&] { return SqliteConnection::ExecuteSql(sql, params, rs, readOnly, scrollable); });
    }
    QString ReadRows(const QString& sql, const std::vector<tw::Value>& params, const RowReader& row) override
    {
        return counted(sql, [&] { return SqliteConnection::ReadRows(sql, params, row); });
    }
};

void listCostliestStatements(int iterations)
{
    std::vector<std::pair<QString, StatementTime>> all(statementTimes().begin(), statementTimes().end());
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.second.seconds > b.second.seconds; });
    for (size_t i = 0; i < all.size() && i < 40; ++i)
        fprintf(stderr, "%9.1f ms %7ld runs  %s\n", all[i].second.seconds * 1000 / iterations, all[i].second.runs / iterations,
                qPrintable(all[i].first));
    // Each step's statements together: what is left of the step's time is the program's own work.
    std::map<QString, double> bySteps;
    for (const auto& [sql, t] : all)
        bySteps[sql.section(u']', 0, 0).mid(1)] += t.seconds;
    for (const auto& [step, seconds] : bySteps)
        fprintf(stderr, "%9.1f ms in the statements of %s\n", seconds * 1000 / iterations, qPrintable(step));
    statementTimes().clear();
}

// The statements of each step the rebuild reports, by the progress caption it reports first.
struct StepCounts : tw::ui::ProgressService {
    std::map<QString, long>* counts = nullptr;
    std::map<QString, double>* seconds = nullptr;
    QString current;
    long at = 0;
    double since = 0;
    void begin(const QString&) override {}
    void end() override { close(); }
    void step(const QString& section, long, long) override
    {
        if (section == current)
            return;
        close();
        current = section;
        currentStep() = section;
    }
    void close()
    {
        if (counts && !current.isEmpty()) {
            (*counts)[current] += statements() - at;
            (*seconds)[current] += now() - since;
        }
        current.clear();
        at = statements();
        since = now();
    }
};

// The resident memory's high-water mark, in MB, and its reset (Linux).
double peakMB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}
double residentMB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}
void resetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The quarter's rows as the set-based pass reads them: the receipts and the expenditures with
// their sums to date, the names they use and the totals by type. Only the columns kept go through
// the window's sort: every column of the cycle's rows there would double what the reads cost.
const char* const kReceiptRows =
    "SELECT 999, unique_id, Name_ID, type_code, Account_Code, payment_form, Amount, trans_date, to_date FROM "
    "(SELECT r.unique_id, r.Name_ID, r.type_code, r.Account_Code, r.payment_form, r.Amount, r.trans_date, "
    " sum(r.Amount) OVER (PARTITION BY r.Name_ID ORDER BY r.trans_date, r.unique_id) AS to_date "
    " FROM receipts r WHERE r.Committee_id = 1 AND r.trans_date >= '2023-01-01' AND r.trans_date < '2025-07-01') "
    "WHERE trans_date >= '2025-04-01'";
const char* const kExpenditureRows =
    "SELECT 999, unique_id, Name_ID, type_code, Amount, trans_date, original_amount, receipt_link, "
    "purpose_type_codes, Purpose, to_date FROM "
    "(SELECT e.unique_id, e.Name_ID, e.type_code, e.Amount, e.trans_date, e.original_amount, e.receipt_link, "
    " e.purpose_type_codes, e.Purpose, sum(e.Amount) OVER (PARTITION BY e.Name_ID ORDER BY e.trans_date, e.unique_id) AS to_date "
    " FROM expenditures e WHERE e.Committee_id = 1 AND e.trans_date >= '2023-01-01' AND e.trans_date < '2025-07-01') "
    "WHERE trans_date >= '2025-04-01'";
const char* const kNameColumns = "n.unique_id, n.is_org, n.org_name, n.first_name, n.last_name, n.name_type_code";
const char* const kQuarter = "Committee_id = 1 AND trans_date >= '2025-04-01' AND trans_date < '2025-07-01'";
// The set-based pass takes the names and totals from the rows it has just written; the stored
// floor, which writes no such rows, from the same rows of the books.
const std::vector<QString>& storedFloorReads()
{
    static const std::vector<QString> reads = {
        QString::fromLatin1(kReceiptRows),
        QString::fromLatin1(kExpenditureRows),
        QStringLiteral("SELECT %1 FROM name_info n WHERE n.unique_id IN (SELECT Name_ID FROM receipts WHERE %2 "
                       "UNION SELECT Name_ID FROM expenditures WHERE %2)")
            .arg(QLatin1String(kNameColumns), QLatin1String(kQuarter)),
        QStringLiteral("SELECT 'R', type_code, sum(Amount) FROM receipts WHERE %1 GROUP BY type_code "
                       "UNION ALL SELECT 'E', type_code, sum(Amount) FROM expenditures WHERE %1 GROUP BY type_code")
            .arg(QLatin1String(kQuarter)),
    };
    return reads;
}

struct Books : BenchFolder {
    QString floorFile, storedFile;
    tw::db::DbConnectionPtr floor;
    std::unique_ptr<StoredRowsFloor> stored;

    Books(int inQuarter, bool complete)
    {
        const int receipts = inQuarter / 2;
        const int expenditures = inQuarter - receipts;
        const int contributors = std::max(1, inQuarter / 5);
        const int payees = std::max(1, inQuarter / 4);
        const std::string payeeBase = std::to_string(kNames - payees);
        committeesAndNames(kNames);
        exec(upTo(kNames) + "INSERT INTO x_comm_name (Committee_id, Name_ID, last_effective_date, pre_software_exp_amount, "
                            "pre_software_rec_amount) SELECT 1, i, '2023-06-01', (i % 70) * 10000, (i % 30) * 10000 FROM n");
        // The quarter: receipts of $5 to $554 (1 % loans) and expenditures of $10 to $909 (every
        // seventh a refund, every fiftieth an independent one), over its 91 days.
        exec(upTo(receipts) + "INSERT INTO receipts (Committee_id, Name_ID, type_code, trans_date, Amount, "
                              "payment_form, Account_Code, date_last_modified) "
                              "SELECT 1, 1 + i % " + std::to_string(contributors) + ", "
                              "CASE WHEN i % 100 = 1 THEN 'LOAN' ELSE 'GEN' END, "
                              "date('2025-04-01', '+' || (i % 91) || ' days'), (5 + (i * 37) % 550) * 10000, "
                              "CASE i % 3 WHEN 0 THEN 'CHK' WHEN 1 THEN 'CSH' ELSE 'CCD' END, 'CHK1', '2025-07-01' FROM n");
        exec(upTo(expenditures) + "INSERT INTO expenditures (Committee_id, Name_ID, type_code, trans_date, Amount, "
                                  "original_amount, receipt_link, purpose_type_codes, Purpose, date_last_modified) "
                                  "SELECT 1, " + payeeBase + " + 1 + i % " + std::to_string(payees) + ", "
                                  "CASE WHEN i % 50 = 0 THEN 'IEXP' WHEN i % 7 = 0 THEN 'RFND' ELSE 'OPER' END, "
                                  "date('2025-04-01', '+' || (i % 91) || ' days'), (10 + i % 900) * 10000, "
                                  "(20 + i % 900) * 10000, CASE WHEN i % 7 = 0 THEN i END, 'A', 'PURPOSE', '2025-07-01' "
                                  "FROM n");
        // The rest of the book: both committees from 2021 to the quarter's eve.
        const int outside = kBook - inQuarter;
        const std::string when = "date('2021-01-01', '+' || (i % 1550) || ' days')";
        exec(upTo(outside / 2) + "INSERT INTO receipts (Committee_id, Name_ID, type_code, trans_date, Amount, payment_form) "
                                 "SELECT 1 + i % 2, 1 + i % " + std::to_string(kNames) + ", 'GEN', " + when +
             ", (5 + (i * 13) % 350) * 10000, 'CHK' FROM n");
        exec(upTo(outside - outside / 2) + "INSERT INTO expenditures (Committee_id, Name_ID, type_code, trans_date, Amount) "
                                           "SELECT 1 + i % 2, 1 + i % " + std::to_string(kNames) + ", 'OPER', " + when +
             ", (10 + i % 400) * 10000 FROM n");
        if (complete)
            completeTheBooks();
        exec("UPDATE receipts SET Group_id = unique_id");
        exec("INSERT INTO comm_report_new (unique_id, Group_id, Committee_id, report_year, type_code, Sub_type_code, "
             "Sub_type_desc, start_date, end_date, form_version_Code, has_updated_info, previous_group_id) VALUES "
             "(1, 1, 1, 2025, 'DIS', 'QTR1', 'FIRST QUARTER', '2025-01-01', '2025-03-31', '2007', 0, 0), "
             "(2, 2, 1, 2025, 'DIS', 'QTR2', 'SECOND QUARTER', '2025-04-01', '2025-06-30', '2007', 1, 1)");
        exec("INSERT INTO report_summary (original_id, Report_id, type_code, cycle_start_year, begin_balance, "
             "rec_individual, End_balance) VALUES (0, 1, 'RP', '2023', 50000000, 10000000, 60000000), "
             "(1, 1, 'EC', '2023', 20000000, 40000000, 60000000)");
        // The floors' copies of the book, taken once it is whole and closed.
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
        floorFile = dataFile + ".floor";
        storedFile = dataFile + ".stored";
        for (const QString& copy : {floorFile, storedFile}) {
            QFile::remove(copy);
            QFile::copy(dataFile, copy);
        }
        open();
        floor = tw::db::CreateConnection(tw::db::kLocalFile);
        bool opened = false;
        floor->Connect(floorFile, QString(), QString(), QString(), false, 0, QString(), QString(), opened);
        stored = std::make_unique<StoredRowsFloor>(storedFile);
        // Every connection of the program's kind counts its statements, the two global ones too.
        tw::db::RegisterConnectionKind(tw::db::kLocalFile, [] { return std::make_shared<CountingConnection>(); });
        modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true);
        modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false);
        chooseCommittee(1);
        ReportEngines::Install();
    }

    // What a treasurer enters besides the amounts: every name's mailing address (and an
    // individual's occupation and employer, a committee's agency ID), every transaction's form of
    // payment and account, a refund's original date, a loan's rate, an independent expenditure's
    // candidate.
    void completeTheBooks()
    {
        exec("UPDATE name_info SET m_is_us = 1, m_address1 = unique_id || ' OAK ST', m_city = 'QUARVEL', m_zip = '12345', "
             "occupation = CASE WHEN is_org THEN NULL ELSE 'TEACHER' END, "
             "employer = CASE WHEN is_org THEN NULL ELSE 'QUARVEL SCHOOLS' END, "
             "Tav_ID = CASE WHEN is_org THEN 'C' || unique_id END");
        exec("UPDATE receipts SET Account_Code = 'CHK1', Rate = CASE WHEN type_code = 'LOAN' THEN 5.5 END");
        exec("UPDATE expenditures SET payment_form = 'CHK', Account_Code = 'CHK1', "
             "original_date = CASE WHEN type_code = 'RFND' THEN date(trans_date, '-30 days') END, "
             "candidate_full_name = CASE WHEN type_code = 'IEXP' THEN 'PAT CANDIDATE' END, "
             "office_sought = CASE WHEN type_code = 'IEXP' THEN 'MAYOR' END, "
             "declare_code = CASE WHEN type_code = 'IEXP' THEN 'SUP' END");
    }

    // The set-based pass: its seconds, or a negative number when a statement failed.
    double runFloor()
    {
        // The last pass's rows go first, outside the clock: the floor is the writing alone.
        const char* earlier[] = {
            "DELETE FROM report_receipt WHERE Report_id = 999",
            "DELETE FROM report_expenditure WHERE Report_id = 999",
            "DELETE FROM report_name WHERE Report_id = 999",
            "DELETE FROM floor_totals",
        };
        const QString passes[] = {
            QStringLiteral("INSERT INTO report_receipt (Report_id, original_id, Original_Name_id, type_code, Account_Code, "
                           "payment_form_code, Amount, trans_date, sum_to_date) ")
                + QLatin1String(kReceiptRows),
            QStringLiteral("INSERT INTO report_expenditure (Report_id, original_id, Original_Name_id, type_code, Amount, "
                           "trans_date, original_amount, receipt_link, purpose_type, Purpose, sum_to_date) ")
                + QLatin1String(kExpenditureRows),
            QStringLiteral("INSERT INTO report_name (Report_id, original_id, is_org, org_name, First_name, Last_name, "
                           "name_type_code) SELECT 999, %1 FROM name_info n "
                           "WHERE n.unique_id IN (SELECT Original_Name_id FROM report_receipt WHERE Report_id = 999 "
                           "UNION SELECT Original_Name_id FROM report_expenditure WHERE Report_id = 999)")
                .arg(QLatin1String(kNameColumns)),
            QStringLiteral("INSERT INTO floor_totals (kind, type_code, total) "
                           "SELECT 'R', type_code, sum(Amount) FROM report_receipt WHERE Report_id = 999 GROUP BY type_code "
                           "UNION ALL SELECT 'E', type_code, sum(Amount) FROM report_expenditure WHERE Report_id = 999 "
                           "GROUP BY type_code"),
        };
        tw::db::RecordsetPtr rs;
        if (!floor->ExecuteSql(QStringLiteral("CREATE TABLE IF NOT EXISTS floor_totals (kind TEXT, type_code TEXT, "
                                              "total CURRENCY)"),
                               rs, false, false)
                 .isEmpty())
            return -1;
        for (const char* sql : earlier)
            if (!floor->ExecuteSql(QString::fromLatin1(sql), rs, false, false).isEmpty())
                return -1;
        const double start = now();
        try {
            tw::db::Transaction tx(floor);
            for (const QString& sql : passes)
                if (!floor->ExecuteSql(sql, rs, false, false).isEmpty())
                    return -1;
            tx.commit();
        } catch (...) {
            return -1;
        }
        return now() - start;
    }

    ~Books()
    {
        floor.reset();
        stored.reset();
        QFile::remove(floorFile);
        QFile::remove(storedFile);
    }
};

// The rows a step leaves in its tables, by the caption it reports.
const std::map<QString, std::vector<const char*>>& stepTables()
{
    static const std::map<QString, std::vector<const char*>> t = {
        {QStringLiteral("Print tables: cover page"), {"2002_Report_Cover", "2002_Report_Name", "2002_Report_Cover_Extra"}},
        {QStringLiteral("Print tables: receipts"), {"2002_Report_Receipt", "2002_Report_Receipt_Individual"}},
        {QStringLiteral("Print tables: expenditures"), {"2002_Report_Expenditure", "2002_Report_Expenditure_Item"}},
        {QStringLiteral("Print tables: debts"), {"2002_Report_Debt", "2002_Report_Debt_Item"}},
        {QStringLiteral("Print tables: independent expenditures"), {"2002_Ind_Exp_Report"}},
        {QStringLiteral("Print tables: summary page"), {"2002_Report_Summary"}},
        {QStringLiteral("Receipts"), {"report_receipt", "report_receipt_endorser"}},
        {QStringLiteral("Expenditures"), {"report_expenditure", "report_expenditure_item"}},
        {QStringLiteral("Summary"), {"report_summary"}},
        {QStringLiteral("Audit"), {"audit_items"}},
    };
    return t;
}

long rowsOf(const char* table)
{
    tw::db::RecordsetPtr rs;
    const QString t = QString::fromLatin1(table);
    const QString sql = t == u"audit_items"
                            ? QStringLiteral("SELECT count(*) FROM audit_items WHERE audit_id IN "
                                             "(SELECT unique_id FROM audit_report WHERE Report_id = 2)")
                            : QStringLiteral("SELECT count(*) FROM \"%1\" WHERE report_id = 2").arg(t);
    return modGlobal::GetData(sql, rs) && !rs->eof() ? long(rs->field(0).toLong()) : 0;
}

void BM_QuarterRebuildBesideItsFloor(benchmark::State& state)
{
    const int inQuarter = int(state.range(0));
    Books books(inQuarter, state.range(1) != 0);
    std::map<QString, long> counts;
    std::map<QString, double> seconds;
    std::map<QString, std::vector<double>> stepSeconds;
    auto progress = std::make_unique<StepCounts>();
    StepCounts* steps = progress.get();
    steps->counts = &counts;
    steps->seconds = &seconds;
    tw::ui::setProgressService(std::move(progress));

    std::vector<double> rebuilds, floors, storedFloors, peaks;
    long total = 0;
    for (auto _ : state) {
        const double f = books.runFloor();
        if (f < 0) {
            state.SkipWithError("the floor's pass failed");
            break;
        }
        floors.push_back(f);
        counts.clear();
        seconds.clear();
        statementTimes().clear();
        const long before = statements();
        const double resident = residentMB();
        resetPeak();
        long formVersion = 0;
        const double start = now();
        const bool ok = modMisc::CheckForReportUpdate(*ReportHeader::Read(1, 2), formVersion, true, false);
        const double took = now() - start;
        steps->close();
        peaks.push_back(peakMB() - resident);
        total = statements() - before;
        for (const auto& [step, t] : seconds)
            stepSeconds[step].push_back(t);
        if (!ok) {
            state.SkipWithError("the rebuild failed");
            break;
        }
        rebuilds.push_back(took);
        state.SetIterationTime(took);
        // What the first rebuild stored is what the stored floor stores, every pass.
        if (storedFloors.empty()) {
            const QString error = books.stored->stage(books.dataFile);
            if (!error.isEmpty()) {
                state.SkipWithError(qPrintable("the stored floor could not stage the rebuild's rows: " + error));
                break;
            }
        }
        const double sf = books.stored->run(storedFloorReads());
        if (sf < 0) {
            state.SkipWithError(qPrintable("the stored floor's pass failed: " + books.stored->error()));
            break;
        }
        if (storedFloors.empty()) {
            const QString differ = books.stored->compare(books.dataFile);
            if (!differ.isEmpty()) {
                state.SkipWithError(qPrintable(differ));
                break;
            }
        }
        storedFloors.push_back(sf);
    }
    tw::ui::setProgressService(nullptr);
    if (kTimeStatements)
        listCostliestStatements(1);
    const double r = median(rebuilds), fl = median(floors), sfl = median(storedFloors);
    state.counters["rebuild ms"] = r * 1000;
    state.counters["floor ms"] = fl * 1000;
    state.counters["x floor"] = fl > 0 ? r / fl : 0;
    state.counters["stored floor ms"] = sfl * 1000;
    state.counters["x stored floor"] = sfl > 0 ? r / sfl : 0;
    state.counters["rows stored"] = double(books.stored->rows());
    state.counters["MB stored"] = books.stored->storedMB();
    state.counters["findings"] = double(rowsOf("audit_items"));
    state.counters["us/transaction"] = r * 1e6 / inQuarter;
    // The first rebuild's: later ones reuse what the allocator kept of it.
    state.counters["peak MB"] = peaks.empty() ? 0 : *std::max_element(peaks.begin(), peaks.end());
    state.counters["statements"] = double(total);
    for (const auto& [step, tables] : stepTables()) {
        long rows = 0;
        for (const char* t : tables)
            rows += rowsOf(t);
        const auto c = counts.find(step);
        if (c != counts.end() && rows > 0)
            state.counters[("stmts/row " + step.toStdString())] = double(c->second) / double(rows);
    }
    for (const auto& [step, t] : stepSeconds)
        state.counters[("ms " + step.toStdString())] = median(t) * 1000;
    long printTables = 0;
    for (const auto& [step, n] : counts)
        if (step.startsWith(QLatin1String("Print tables")))
            printTables += n;
    state.counters["statements print tables"] = double(printTables);
    modGlobal::ReleaseGlobals();
    ReportTablesBuilder::SetFactory({});
}
// At each size the complete book, then the book without addresses and forms of payment.
BENCHMARK(BM_QuarterRebuildBesideItsFloor)
    ->ArgNames({"transactions", "complete"})
    ->ArgsProduct({{1000, 10000, 50000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}

int main(int argc, char** argv) { return RunServiceBenchmarks(argc, argv); }
