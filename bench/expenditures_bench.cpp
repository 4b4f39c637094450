// The snapshot of a quarter that holds 5,000 of a committee's 50,000 expenditures (a second
// committee of the same size in the file, 50,000 receipts of the first, 20,000 names with an
// amount from before the program): each expenditure with its payee's name and sums to date, the
// loan balance of each repayment, the coordinating party of each party expenditure and the
// candidates of each independent expenditure. Budget: 5 s.
#include "ReportHeader.h"
#include "BenchFolder.h"
#include "ServiceBench.h"
#include "clsDoc.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kNames = 20000;
constexpr int kExpenditures = 50000;   // per committee
// Has to stay a tenth of kExpenditures, because the fill puts every tenth expenditure of committee
// 1 in the quarter and the benchmark compares the snapshot's row count with this number.
constexpr int kInQuarter = 5000;
constexpr int kReceipts = 50000;

struct Books : BenchFolder {
    Books()
    {
        for (int c = 1; c <= 2; ++c)
            exec("INSERT INTO comm_info (unique_id, Group_id, Comm_name, comm_type_code, comm_level_code, "
                 "election_cycle_length, last_election_year, Date_effective) VALUES (" +
                 std::to_string(c) + ", " + std::to_string(c) +
                 ", 'COMMITTEE', 'CAN', 'S', 2, 2024, '2015-01-01')");
        for (const char* primary : {"2020-05-19", "2022-05-17", "2024-02-20"})
            exec(std::string("INSERT INTO comm_election (committee_id, election_date, election_type_code) VALUES (1, '") +
                 primary + "', 'PR1')");
        // Ids divisible by 10 become organisations of type PTY. The coordinating parties chosen
        // further down are multiples of 10 for that reason.
        exec(upTo(kNames) + "INSERT INTO name_info (unique_id, Group_id, is_org, First_name, Last_name, org_name, "
                            "name_type_code, Tav_ID, comm_level_code, reg_county_code, reg_municipality_code) "
                            "SELECT i, i, i % 10 = 0, 'FIRST' || i, 'LAST' || i, 'ORG ' || i, "
                            "CASE WHEN i % 10 = 0 THEN 'PTY' ELSE 'IND' END, 'PTY-' || i, "
                            "CASE WHEN i % 20 = 0 THEN 'C' ELSE 'M' END, '001', 'M001' FROM n");
        // Amounts are stored in ten-thousandths, so i % 70 gives 0.00 to 69.00 spent before the
        // program; every seventieth name has zero.
        exec(upTo(kNames) + "INSERT INTO x_comm_name (Committee_id, Name_ID, last_effective_date, pre_software_exp_amount, "
                            "pre_software_rec_amount) SELECT 1, i, '2023-06-01', (i % 70) * 10000, (i % 30) * 10000 FROM n");
        // Receipts of the first committee, every hundredth a loan that repayments refer to.
        exec(upTo(kReceipts) + "INSERT INTO receipts (unique_id, Committee_id, Name_ID, type_code, trans_date, Amount) "
                               "SELECT i, 1, 1 + i % " + std::to_string(kNames) +
             ", CASE WHEN i % 100 = 0 THEN 'LOAN' ELSE 'GEN' END, "
             "date('2019-01-01', '+' || (i % 2000) || ' days'), (25 + i % 400) * 10000 FROM n");
        // One statement is prepared once and bound again for each of the 100,000 rows, which
        // spares parsing the SQL every time.
        sqlite3_stmt* expenditure = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO expenditures (Committee_id, Name_ID, type_code, trans_date, Amount, "
                               "purpose_type_codes, Purpose, Description, receipt_link, coord_party_id, date_last_modified) "
                               "VALUES (?, ?, ?, ?, ?, ?, 'PURPOSE', 'DESCRIPTION', ?, ?, '2024-04-01')",
                           -1, &expenditure, nullptr);
        for (int c = 1; c <= 2; ++c)
            for (int e = 0; e < kExpenditures; ++e) {
                // The first committee's quarter holds every tenth of its expenditures.
                char date[16];
                // True for e = 0, 10, 20 and so on of committee 1 alone: 5,000 rows. Committee 2
                // has none in the quarter.
                const bool inQuarter = c == 1 && e % 10 == 0;
                // Days stop at 28, so each month accepts them. In the quarter e = 40 becomes
                // 2024-02-02. The other branch takes its year from 19 + e % 5, 2019 to 2023, so
                // its rows stay out of the quarter: e = 7 becomes 2021-08-08.
                if (inQuarter)
                    std::snprintf(date, sizeof date, "2024-%02d-%02d", 1 + (e / 10) % 3, 1 + (e / 30) % 28);
                else
                    std::snprintf(date, sizeof date, "20%02d-%02d-%02d", 19 + e % 5, 1 + e % 12, 1 + e % 28);
                // The first match wins, so the order of the tests matters: e = 200 divides by 50,
                // 40 and 25 and is still an LNRP, while e = 25 is an IEXP.
                const char* type = e % 50 == 0 ? "LNRP" : e % 40 == 0 ? "CPE" : e % 25 == 0 ? "IEXP" : e % 7 == 0 ? "RFND" : "OPER";
                sqlite3_bind_int(expenditure, 1, c);
                // 2,500 payees in the quarter, paid twice each.
                sqlite3_bind_int(expenditure, 2, inQuarter ? 1 + (e / 10) % 2500 : 1 + e % kNames);
                // The type is a string literal that outlives the statement, so SQLite may keep the
                // pointer without copying.
                sqlite3_bind_text(expenditure, 3, type, -1, SQLITE_STATIC);
                // The date sits in a buffer local to this pass of the loop, while a binding
                // survives sqlite3_reset; SQLite therefore has to take its own copy.
                sqlite3_bind_text(expenditure, 4, date, -1, SQLITE_TRANSIENT);
                sqlite3_bind_int64(expenditure, 5, int64_t(10 + e % 900) * 10000);
                sqlite3_bind_text(expenditure, 6, e % 3 == 0 ? "A" : "", -1, SQLITE_STATIC);
                // The link is a multiple of 100 between 100 and 40,000, which is always one of the
                // LOAN receipts inserted above: e = 50 refers to receipt 5100. Other types bind
                // null explicitly, because a binding left from an earlier row would otherwise
                // carry over.
                if (std::string(type) == "LNRP")
                    sqlite3_bind_int(expenditure, 7, 100 * (1 + e % 400));
                else
                    sqlite3_bind_null(expenditure, 7);
                // The party is a multiple of 10 up to 10,000 and so falls on a name of type PTY: e
                // = 40 gives name 410.
                if (std::string(type) == "CPE")
                    sqlite3_bind_int(expenditure, 8, 10 * (1 + e % 1000));
                else
                    sqlite3_bind_null(expenditure, 8);
                sqlite3_step(expenditure);
                // The statement must be reset before new values can be bound for the next row.
                sqlite3_reset(expenditure);
            }
        sqlite3_finalize(expenditure);
        // Two candidates on each independent expenditure.
        exec("INSERT INTO expenditure_items (Committee_id, expenditure_id, Name_ID, Amount, declare_code) "
             "SELECT Committee_id, unique_id, 1 + unique_id % 500, Amount / 2, 'S' FROM expenditures WHERE type_code = 'IEXP' "
             "UNION ALL SELECT Committee_id, unique_id, 501 + unique_id % 500, Amount / 2, 'O' FROM expenditures "
             "WHERE type_code = 'IEXP'");
        // The start and end dates enclose exactly the three months used for the quarter's rows;
        // the benchmark reads this report by its id 1 and committee 1.
        exec("INSERT INTO comm_report_new (unique_id, Group_id, Committee_id, report_year, Sub_type_code, start_date, "
             "end_date, form_version_Code, has_updated_info) VALUES (1, 1, 1, 2024, 'QTR1', '2024-01-01', '2024-03-31', "
             "'2007', 1)");
        open();
        chooseCommittee(1);
    }
};

// The books are built once, before the timed loop. Every iteration snapshots the same report and
// counts its rows, and that count is part of the measured time.
void BM_SnapshotOfAQuarterOf5000Expenditures(benchmark::State& state)
{
    static Books books;
    long rows = 0;
    for (auto _ : state) {
        clsDoc doc;
        if (!doc.CreateReport(*ReportHeader::Read(1, 1)))
            state.SkipWithError("the snapshot failed");
        tw::db::RecordsetPtr rs;
        if (modGlobal::GetData(QStringLiteral("SELECT count(*) FROM report_expenditure WHERE Report_id = 1"), rs))
            rows = long(rs->field(0).toLong());
    }
    // Checked after the last iteration, so it also catches a repeated snapshot that adds to the
    // earlier one instead of replacing it: three passes would then leave 15,000 rows. A count that
    // never succeeds leaves 0 and fails as well.
    if (rows != kInQuarter)
        state.SkipWithError(("the snapshot holds " + std::to_string(rows) + " expenditures").c_str());
}
BENCHMARK(BM_SnapshotOfAQuarterOf5000Expenditures)->Unit(benchmark::kMillisecond)->Iterations(3);

}

int main(int argc, char** argv) { return RunServiceBenchmarks(argc, argv); }
