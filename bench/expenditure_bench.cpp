// The expenditure window on a book of 100,000 expenditures (20,000 of them the committee's, which
// has 2,000 reports, "cix" reports and a start date for the non-participating-candidate reminder):
// opening a stored independent expenditure, and opening it, moving its date and saving it with its
// report flags, the copies of the rows that refer to it and both threshold queries. Budgets: 150 ms
// to open, 200 ms to save.
#include "BenchFolder.h"
#include "EntryBench.h"
#include "ExpenditureWindows.h"
#include "WindowBench.h"
#include "clsComment.h"
#include "clsCommitteeInfo.h"
#include "frmExpenditure.h"

namespace {

constexpr long kExpenditure = 5000;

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
             "SELECT i, i, 1, 'VENDOR ' || i, 'ORG', '2000-01-01' FROM n");
        exec("INSERT INTO comm_report_new (Committee_id, start_date, end_date, has_updated_info, Sub_type_code, submit_date) " +
             upTo(2000) +
             "SELECT 1, date('1990-01-01', '+' || (i * 7) || ' days'), date('1990-01-07', '+' || (i * 7) || ' days'), 0, "
             "CASE WHEN i % 100 = 0 THEN 'CIX' END, CASE WHEN i % 200 = 0 THEN '2020-01-01' END FROM n");
        // Every tenth expenditure is independent; the debts' payments count toward the reminder.
        exec("INSERT INTO debts (Committee_id, Name_ID, type_code, start_date, begin_balance, Date_effective) " + upTo(200) +
             "SELECT 1, 1 + i, 'BY', '2005-01-01', 10000, '2000-01-01' FROM n");
        exec("INSERT INTO expenditures (Committee_id, Name_ID, type_code, Amount, trans_date, payment_form, payment_number, "
             "account_link, Account_Code, Purpose, candidate_full_name, office_sought, declare_code, debt_link, Date_effective) " +
             upTo(100000) +
             "SELECT 1 + i % 5, 1 + i % 20000, CASE WHEN i % 10 = 0 THEN 'IEXP' WHEN i % 50 = 1 THEN 'DEBT' ELSE 'OPER' END, "
             "250000, date('1995-01-01', '+' || (i % 12000) || ' days'), 'CHK', '1001', 50, 'ACCOUNT50', 'RADIO', 'JO PARK', "
             "'MAYOR', 'SUP', CASE WHEN i % 50 = 1 THEN 1 + i % 200 END, '2000-01-01' FROM n");
        exec("UPDATE expenditures SET Group_id = unique_id");
        exec("UPDATE expenditures SET Committee_id = 1, type_code = 'IEXP' WHERE unique_id = 5000");
        // A few receipts refer to the expenditure that is saved (refunds of it).
        exec("INSERT INTO receipts (Committee_id, Name_ID, type_code, Amount, trans_date, expenditure_link, Date_effective) " +
             upTo(3) + "SELECT 1, 1, 'RFND', 10000, '2010-05-01', 5000, '2000-01-01' FROM n");
        open();
        ExpenditureWindows::Register();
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

void BM_OpenExpenditure(benchmark::State& state)
{
    books();
    BenchOpenEntry<frmExpenditure>(state, "ExpenditureID", kExpenditure);
    auto w = OpenEntry<frmExpenditure>("ExpenditureID", kExpenditure);
    if (w->ExpenditureType() != QStringLiteral("IEXP") || w->CandidateName() != QStringLiteral("JO PARK"))
        state.SkipWithError("the expenditure was not shown");
    w->Unload();
}
BENCHMARK(BM_OpenExpenditure)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OpenAndSaveExpenditureWithItsFlagsCopiesAndThresholds(benchmark::State& state)
{
    books();
    BenchSaveEntryMovingItsDate<frmExpenditure>(state, "ExpenditureID", kExpenditure);
    if (modGlobal::Query(QStringLiteral("SELECT count(*) FROM receipts WHERE expenditure_link = 5000 AND original_date IS NOT NULL"))
            ->field(0)
            .toLong() != 3)
        state.SkipWithError("the rows referring to the expenditure were not kept in step");
}
BENCHMARK(BM_OpenAndSaveExpenditureWithItsFlagsCopiesAndThresholds)->Unit(benchmark::kMillisecond)->Iterations(20);

}

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
