// The report information window of a committee with 1,000 reports and amendments: opening one to
// edit (the header and its summary row, the five choice lists with 250 earlier reports to follow,
// the display with its selection handlers and the suggested dates) and showing it. Budget: 200 ms.
// And a new report of a committee with 200 bank accounts and 100 exempt-sale plans: leaving a date
// box refills both tab lists. Budget: 50 ms.
#include "BenchFolder.h"
#include "FieldFilter.h"
#include "WindowBench.h"
#include "clsCommitteeInfo.h"
#include "frmReportInfo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <string>

namespace {

// Committee 1 with 10 x 25 x 4 = 1,000 reports and a summary row for each. The summaries are
// selected from the reports, so they must be inserted after them.
struct Books : BenchFolder {
    Books()
    {
        exec("INSERT INTO comm_info (unique_id, Group_id, org_type_code, comm_type_code, comm_level_code, Comm_name, org_date,"
             " election_cycle_length, last_election_year, Date_effective) VALUES (1, 1, 'C', 'PAC', 'S', 'FRIENDS OF ANN LEE',"
             " '2010-01-01', 2, 2026, '2010-01-01')");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO comm_report_new (Committee_id, report_year, type_code, Sub_type_code, Sub_type_desc,"
                           " amendment_sequence, start_date, end_date, due_date, schedule_code, schedule_desc, submit_date,"
                           " form_version_Code, Previous_Group_ID) VALUES (1, ?, 'DIS', ?, ?, ?, ?, ?, ?, 'S', 'STATE', ?, '2007', 0)",
                           -1, &st, nullptr);
        // 10 years of 25 kinds of report, each filed and amended three times.
        for (int y = 0; y < 10; ++y)
            for (int k = 0; k < 25; ++k)
                for (int a = 0; a < 4; ++a) {
                    const int year = 2015 + y;
                    // Kind 0 carries the code QTR1, which the benchmark searches for; the others
                    // are K1 to K24.
                    const std::string sub = k == 0 ? "QTR1" : "K" + std::to_string(k);
                    const std::string desc = "REPORT KIND " + std::to_string(k);
                    const int month = k % 12 + 1;
                    char start[16], end[16], due[16];
                    std::snprintf(start, sizeof start, "%04d-%02d-01", year, month);
                    std::snprintf(end, sizeof end, "%04d-%02d-28", year, month);
                    // The due date falls in the month after the period, and December rolls into
                    // the next year: a period of 2015-12 is due on 2016-01-28.
                    std::snprintf(due, sizeof due, "%04d-%02d-28", year + (month == 12), month % 12 + 1);
                    sqlite3_bind_int(st, 1, year);
                    sqlite3_bind_text(st, 2, sub.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(st, 3, desc.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_int(st, 4, a);
                    sqlite3_bind_text(st, 5, start, -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(st, 6, end, -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(st, 7, due, -1, SQLITE_TRANSIENT);
                    // The due date is bound a second time as submit_date, so every report counts
                    // as filed on the day it was due.
                    sqlite3_bind_text(st, 8, due, -1, SQLITE_TRANSIENT);
                    sqlite3_step(st);
                    sqlite3_reset(st);
                }
        sqlite3_finalize(st);
        // The ids exist only once the rows are in, so the groups are filled afterwards. Each row
        // becomes a group of its own, amendments included.
        exec("UPDATE comm_report_new SET Group_id = unique_id");
        exec("INSERT INTO comm_report_summary (Committee_id, Report_id, Begin_balance) SELECT 1, unique_id, 1000000"
             " FROM comm_report_new");
        open();
        modGlobal::gCommitteeInfo = std::make_shared<clsCommitteeInfo>();
        modGlobal::gCommitteeInfo->setID(1);
        modGlobal::gCommitteeInfo->GetCommitteeInfo();
    }
};

// Each round builds, loads, shows and destroys a window of its own, all inside the timed part. The
// mode, committee, form type and report are set before Load().
void BM_ReportInfoOf1000(benchmark::State& state)
{
    static Books books;
    // The latest first quarter, so the display runs the calendar for it.
    const long latest = long(modGlobal::Query("SELECT max(unique_id) FROM comm_report_new WHERE Sub_type_code = 'QTR1'")
                                 ->field(0)
                                 .toLong());
    for (auto _ : state) {
        frmReportInfo w;
        w.setMode(WindowMode::Edit);
        w.setCommitteeID(1);
        w.setFormType("DIS");
        // With ids counted from 1, each year takes 100 rows and its QTR1 reports come first, so
        // this is 900 + 4 = 904, the last amendment for 2024.
        w.setReportID(latest);
        w.Load();
        w.show();
        // Events posted by show() are handled here, so that work is part of the measured time.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w.findChild<QComboBox*>("cboPreviousReport")->count());
    }
}
BENCHMARK(BM_ReportInfoOf1000)->Unit(benchmark::kMillisecond)->Iterations(10);

// Ten committees, 2 to 11, get 200 accounts and 100 plans each, but only committee 2 has a
// comm_info row. Building these books replaces the global committee that Books set, and neither
// constructor runs twice, so the benchmark on Books has to run before the one on these.
struct AccountBooks : BenchFolder {
    AccountBooks()
    {
        exec("INSERT INTO comm_info (unique_id, Group_id, org_type_code, comm_type_code, comm_level_code, Comm_name, org_date,"
             " election_cycle_length, last_election_year, Date_effective) VALUES (2, 2, 'C', 'PAC', 'S', 'FRIENDS OF ANN LEE',"
             " '2010-01-01', 2, 2026, '2010-01-01')");
        // Other committees' accounts and plans too, so the lists must pick the committee's own.
        for (int c = 2; c <= 11; ++c)
            for (int i = 0; i < 200; ++i) {
                // One number serves as the bank's id and as part of the account code and plan
                // name. It is unique because i stays below 1,000: c = 3 and i = 7 give 3007.
                const std::string n = std::to_string(c * 1000 + i);
                exec("INSERT INTO name_info (unique_id, Group_id, is_org, org_name, name_type_code) VALUES (" + n + ", " + n
                     + ", 1, 'BANK " + n + "', 'FIN')");
                // Some opened later or closed earlier than the period.
                const std::string open = i % 10 == 0 ? "'2025-01-01'" : "'2015-01-01'";
                // Against the period 2024 used below, 20 of each committee's accounts open too
                // late and 20 close too early, which leaves 160 that overlap it.
                const std::string close = i % 10 == 1 ? "'2020-01-01'" : "NULL";
                exec("INSERT INTO comm_account (committee_id, name_id, account_code, open_date, close_date) VALUES ("
                     + std::to_string(c) + ", " + n + ", 'A" + n + "', " + open + ", " + close + ")");
                // The month runs from 1 to 9, so the fixed zero before it always gives two digits,
                // and every plan starts and ends within 2024.
                if (i < 100)
                    exec("INSERT INTO exempt_sales (Committee_id, Plan_desc, approved, start_date, end_date) VALUES ("
                         + std::to_string(c) + ", 'PLAN " + n + "', 1, '2024-0" + std::to_string(i % 9 + 1) + "-01', '2024-12-31')");
            }
        // The string named open above hides this member function only inside the loop; here the
        // name means the function again.
        open();
        modGlobal::gCommitteeInfo = std::make_shared<clsCommitteeInfo>();
        modGlobal::gCommitteeInfo->setID(2);
        modGlobal::gCommitteeInfo->GetCommitteeInfo();
    }
};

// The window is built and both dates are filled in before the loop, so only the reaction to
// leaving the start date is timed.
void BM_DateLeftWith200Accounts(benchmark::State& state)
{
    static AccountBooks books;
    frmReportInfo w;
    w.setMode(WindowMode::Add);
    w.setCommitteeID(2);
    w.setFormType("DIS");
    w.Load();
    w.show();
    auto* start = w.findChild<QLineEdit*>("txtStartDate");
    start->setText("01/01/2024");
    w.findChild<QLineEdit*>("txtEndDate")->setText("12/31/2024");
    for (auto _ : state) {
        // Slots connected directly run before emit returns, so the count on the next line is taken
        // after their work.
        emit FieldFilter::of(start)->left();
        benchmark::DoNotOptimize(w.findChild<QTreeWidget*>("lvwAccount")->topLevelItemCount());
    }
    // The row counts are printed beside the time, so a quick run that left the lists empty would
    // show.
    state.counters["accounts"] = w.findChild<QTreeWidget*>("lvwAccount")->topLevelItemCount();
    state.counters["plans"] = w.findChild<QTreeWidget*>("lvwExemptSale")->topLevelItemCount();
}
BENCHMARK(BM_DateLeftWith200Accounts)->Unit(benchmark::kMillisecond)->Iterations(20);

}

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
