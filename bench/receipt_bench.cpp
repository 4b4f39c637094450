// The receipt window on a book of 100,000 receipts (20,000 of them the committee's, which has
// 2,000 reports and a start date for the non-participating-candidate reminder): opening a stored
// receipt, and opening it, moving its date and saving it with its report flags, the copies of the
// rows that refer to it and the threshold query. Budgets: 150 ms to open, 200 ms to save.
#include "BenchFolder.h"
#include "EntryBench.h"
#include "ReceiptsWindows.h"
#include "WindowBench.h"
#include "WindowRegistry.h"
#include "clsComment.h"
#include "clsCommitteeInfo.h"
#include "frmReceipt.h"


namespace {

struct Books : BenchFolder {
    Books()
    {
        // Committee 1 is publicly financed and its opponent certified: the reminder's query runs.
        exec("INSERT INTO comm_info (unique_id, Comm_name, comm_type_code, comm_level_code, org_type_code, tav_id, "
             "date_effective, org_date, election_cycle_length, last_election_year, is_public_finance) " + upTo(50) +
             "SELECT i, 'COMMITTEE ' || i, 'PTY', 'S', 'C', 'PTY-000001-A-001', '2000-01-01', '2000-01-01', 4, 2022, "
             "i = 1 FROM n");
        for (const char* year : {"2026", "2030", "2034"})
            exec(std::string("INSERT INTO comm_public_finance (committee_id, office_code, election_year, opp_cert_date, "
                             "date_effective) VALUES (1, 'AUD', '") + year + "', '" + year + "-03-01', '2000-01-01')");
        exec("INSERT INTO comm_account (committee_id, account_code, account_type, account_number, date_effective) " + upTo(200) +
             "SELECT 1 + i % 50, 'ACCOUNT' || i, 'CHECKING', '1234', '2000-01-01' FROM n");
        exec("INSERT INTO name_info (unique_id, Group_id, is_org, org_name, name_type_code, date_effective) " + upTo(20000) +
             "SELECT i, i, 1, 'CONTRIBUTOR ' || i, 'ORG', '2000-01-01' FROM n");
        exec("INSERT INTO comm_report_new (Committee_id, start_date, end_date, has_updated_info) " + upTo(2000) +
             "SELECT 1, date('1990-01-01', '+' || (i * 7) || ' days'), date('1990-01-07', '+' || (i * 7) || ' days'), 0 FROM n");
        exec("INSERT INTO receipts (Committee_id, Name_ID, type_code, Amount, trans_date, payment_form, account_link, "
             "Account_Code, Date_effective) " + upTo(100000) +
             "SELECT 1 + i % 5, 1 + i % 20000, 'GEN', 250000, date('1995-01-01', '+' || (i % 12000) || ' days'), 'CHK', 50, "
             "'ACCOUNT50', '2000-01-01' FROM n");
        exec("UPDATE receipts SET Group_id = unique_id");
        // A few rows refer to the receipt that is saved.
        exec("UPDATE receipts SET receipt_link = 5000, type_code = 'FRLN' WHERE unique_id IN (5010, 5020, 5030)");
        open();
        ReceiptsWindows::Register();
        modGlobal::gComment = std::make_shared<clsComment>();
        chooseCommittee(1);
    }
};

Books& books()
{
    static Books b;
    if (modGlobal::gCommitteeInfo->NPCStartDate().isEmpty())
        qFatal("the committee has no start date for the reminder");
    return b;
}

void BM_OpenReceipt(benchmark::State& state)
{
    books();
    BenchOpenEntry<frmReceipt>(state, "ReceiptID", 5000);
}
BENCHMARK(BM_OpenReceipt)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OpenAndSaveReceiptWithItsFlagsCopiesAndThreshold(benchmark::State& state)
{
    books();
    BenchSaveEntryMovingItsDate<frmReceipt>(state, "ReceiptID", 5000);
    if (modGlobal::Query(QStringLiteral("SELECT count(*) FROM receipts WHERE receipt_link = 5000 AND original_date IS NOT NULL"))
            ->field(0)
            .toLong() != 3)
        state.SkipWithError("the rows referring to the receipt were not kept in step");
}
BENCHMARK(BM_OpenAndSaveReceiptWithItsFlagsCopiesAndThreshold)->Unit(benchmark::kMillisecond)->Iterations(20);

}

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
