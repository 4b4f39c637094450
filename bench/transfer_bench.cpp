// The account transfer window on a book of 100,000 transactions whose committee has 2,000 reports:
// opening a stored transfer, and opening it, moving its date and saving it with its report flags.
// Budget: 100 ms each.
#include "BenchFolder.h"
#include "CurrentCommittee.h"
#include "EntryBench.h"
#include "ReceiptsWindows.h"
#include "WindowBench.h"
#include "WindowRegistry.h"
#include "clsComment.h"
#include "clsCommitteeInfo.h"
#include "frmTransfer.h"

#include <string>

namespace {

struct Books : BenchFolder {
    Books()
    {
        // The WITH text from upTo supplies n and its column i to each of these inserts, so one
        // statement fills a whole table.
        exec("INSERT INTO comm_info (unique_id, Comm_name, comm_type_code, comm_level_code, org_type_code, tav_id, "
             "date_effective, org_date, election_cycle_length, last_election_year) " + upTo(50) +
             "SELECT i, 'COMMITTEE ' || i, 'PTY', 'S', 'C', 'PTY-000001-A-001', '2000-01-01', '2000-01-01', 2, 2026 FROM n");
        // 1 + i % 50 deals the accounts out in turn. ACCOUNT50 and ACCOUNT100, which the transfers
        // below name, both land on committee 1, since 50 and 100 leave no remainder.
        exec("INSERT INTO comm_account (committee_id, account_code, account_type, account_number, date_effective) " + upTo(200) +
             "SELECT 1 + i % 50, 'ACCOUNT' || i, 'CHECKING', '1234', '2000-01-01' FROM n");
        // Committee 1: 2,000 reports of a week each from 1990 on.
        exec("INSERT INTO comm_report_new (Committee_id, start_date, end_date, has_updated_info) " + upTo(2000) +
             "SELECT 1, date('1990-01-01', '+' || (i * 7) || ' days'), date('1990-01-07', '+' || (i * 7) || ' days'), 0 FROM n");
        // 100,000 transactions: receipts, expenditures and 10,000 transfers, a fifth of them committee 1's.
        exec("INSERT INTO receipts (Committee_id, type_code, Amount, trans_date, Date_effective) " + upTo(50000) +
             "SELECT 1 + i % 50, 'GEN', 250000, date('1995-01-01', '+' || (i % 8000) || ' days'), '2000-01-01' FROM n");
        // Transaction dates run over 8,000 days from 1995, into 2016. The weekly reports start in
        // 1990 and reach 2028, so a date in that span falls inside one of them.
        exec("INSERT INTO expenditures (Committee_id, type_code, Amount, trans_date, payment_form, Date_effective) " +
             upTo(40000) + "SELECT 1 + i % 50, 'OPER', 99900, date('1995-01-01', '+' || (i % 8000) || ' days'), 'CHK', "
             "'2000-01-01' FROM n");
        // Row 5000 gets committee 1 (5000 % 5 is 0) and a date 5,000 days after 1995-01-01, which
        // is 2008-09-09. Both benchmarks open TransferID 5000, so a change to the row count or the
        // modulus must keep it a transfer of committee 1.
        exec("INSERT INTO transfers (Committee_id, Account_from_link, Account_from_code, account_to_link, account_to_code, "
             "Amount, trans_date, Date_effective) " + upTo(10000) +
             "SELECT 1 + i % 5, 50, 'ACCOUNT50', 100, 'ACCOUNT100', 10000000, date('1995-01-01', '+' || (i % 8000) || ' days'), "
             "'2000-01-01' FROM n");
        exec("UPDATE transfers SET Group_id = unique_id");
        open();
        ReceiptsWindows::Register();
        modGlobal::gComment = std::make_shared<clsComment>();
        chooseCommittee(1);
    }
};

// Built on the first call and then shared, so both benchmarks work on one book and what the saving
// one writes stays in it.
Books& books()
{
    static Books b;
    return b;
}

void BM_OpenTransfer(benchmark::State& state)
{
    // Called ahead of the helper so that filling the tables stays out of the measured loop.
    books();
    BenchOpenEntry<frmTransfer>(state, "TransferID", 5000);
}
BENCHMARK(BM_OpenTransfer)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OpenAndSaveTransferWithItsReportFlags(benchmark::State& state)
{
    books();
    // Takes the same stored transfer as the opening benchmark, so the difference between the two
    // times is the cost of moving the date and saving.
    BenchSaveEntryMovingItsDate<frmTransfer>(state, "TransferID", 5000);
}
BENCHMARK(BM_OpenAndSaveTransferWithItsReportFlags)->Unit(benchmark::kMillisecond)->Iterations(20);

}

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
