// The debt window on a book of 100,000 expenditures and 2,000 debts: opening a stored debt with
// 5,000 incurred items and 5,000 payments, its totals, counts and remaining balance included.
// Budget: 150 ms.
#include "BenchFolder.h"
#include "EntryBench.h"
#include "ExpenditureWindows.h"
#include "WindowBench.h"
#include "clsComment.h"
#include "frmDebt.h"

#include <QLineEdit>

namespace {

constexpr long kDebt = 1000;

struct Books : BenchFolder {
    Books()
    {
        exec("INSERT INTO comm_info (unique_id, Comm_name, comm_type_code, comm_level_code, org_type_code, tav_id, "
             "date_effective, org_date) " + upTo(20) +
             "SELECT i, 'COMMITTEE ' || i, 'PTY', 'S', 'C', 'PTY-000001-A-001', '2000-01-01', '2000-01-01' FROM n");
        exec("INSERT INTO name_info (unique_id, Group_id, is_org, org_name, name_type_code, date_effective) " + upTo(5000) +
             "SELECT i, i, 1, 'VENDOR ' || i, 'ORG', '2000-01-01' FROM n");
        exec("INSERT INTO debts (unique_id, Group_id, Committee_id, Name_ID, type_code, start_date, Description, begin_balance, "
             "Date_effective) " + upTo(2000) +
             "SELECT i, i, 1 + i % 20, 1 + i % 5000, CASE i % 2 WHEN 0 THEN 'BY' ELSE 'TO' END, '2010-01-01', 'SIGNS', "
             "1000000, '2000-01-01' FROM n");
        // The debt's own items and payments, and as many again of other debts.
        exec("INSERT INTO debts_incurred_items (Committee_id, debt_id, Name_ID, trans_date, Amount, Date_effective) " + upTo(10000) +
             "SELECT 1, CASE WHEN i <= 5000 THEN 1000 ELSE 1 + i % 999 END, 1 + i % 5000, '2010-02-01', 250000, '2000-01-01' "
             "FROM n");
        exec("INSERT INTO expenditures (Committee_id, Name_ID, type_code, Amount, trans_date, debt_link, Date_effective) " +
             upTo(100000) +
             "SELECT 1 + i % 20, 1 + i % 5000, CASE WHEN i <= 10000 THEN 'DEBT' ELSE 'OPER' END, 10000, "
             "date('2010-01-01', '+' || (i % 5000) || ' days'), "
             "CASE WHEN i <= 5000 THEN 1000 WHEN i <= 10000 THEN 1 + i % 999 END, '2000-01-01' FROM n");
        // The stored totals match the books: closing the window writes nothing.
        exec("UPDATE debts SET amount_incurred = (SELECT sum(Amount) FROM debts_incurred_items WHERE debt_id = 1000), "
             "amount_paid = (SELECT sum(Amount) FROM expenditures WHERE debt_link = 1000) WHERE unique_id = 1000");
        exec("UPDATE debts SET Committee_id = 1, type_code = 'BY' WHERE unique_id = 1000");
        open();
        ExpenditureWindows::Register();
        modGlobal::gComment = std::make_shared<clsComment>();
        chooseCommittee(1);
    }
};

void BM_OpenDebtWithItsTotals(benchmark::State& state)
{
    static Books books;
    BenchOpenEntry<frmDebt>(state, "DebtID", kDebt);
    auto w = OpenEntry<frmDebt>("DebtID", kDebt);
    // 5,000 items of 25.00 and 5,000 payments of 1.00 on a begin balance of 100.00.
    if (w->findChild<QLineEdit*>(QStringLiteral("txtAmount_3"))->text() != QStringLiteral("$120,100.00") || w->Stale()
        || w->PaymentCount() != 5000 || w->IncurredItemCount() != 5000)
        state.SkipWithError("the debt's totals are wrong");
    w->Unload();
}
BENCHMARK(BM_OpenDebtWithItsTotals)->Unit(benchmark::kMillisecond)->Iterations(20);

}

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
