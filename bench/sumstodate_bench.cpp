// Sums to date as a rebuild asks for them: 10,000 calls of GetSumToDateValues, one per
// contributor or payee, over books of 100,000 receipts and 50,000 expenditures (two committees,
// refunds among them, an amount from before the program for every name). Budget: 3 s for the
// 10,000 calls inside one SumToDateConnection scope. The same calls outside a scope are shown for
// comparison. The receipt window's three sums for a contributor of 5,000 receipts among them:
// budget 100 ms.
#include "BenchFolder.h"
#include "ServiceBench.h"
#include "modDBCalulate.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kNames = 10000;
constexpr int kReceipts = 100000;
constexpr int kExpenditures = 50000;
constexpr int kFrequent = 3;   // the contributor of every twentieth receipt, all of committee 1

struct Books : BenchFolder {
    Books()
    {
        sqlite3_stmt* receipt = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO receipts (Committee_id, Name_ID, type_code, trans_date, Amount) "
                               "VALUES (?, ?, ?, ?, ?)", -1, &receipt, nullptr);
        for (int r = 0; r < kReceipts; ++r) {
            char date[16];
            std::snprintf(date, sizeof date, "20%02d-%02d-%02d", 20 + r % 7, r % 12 + 1, r % 28 + 1);
            sqlite3_bind_int(receipt, 1, 1 + r % 2);
            sqlite3_bind_int(receipt, 2, r % 20 == 0 ? kFrequent : 1 + r % kNames);
            sqlite3_bind_text(receipt, 3, r % 50 == 0 ? "LOAN" : "GEN", -1, SQLITE_STATIC);
            sqlite3_bind_text(receipt, 4, date, -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(receipt, 5, int64_t(2500 + r % 40000) * 100);
            sqlite3_step(receipt);
            sqlite3_reset(receipt);
        }
        sqlite3_finalize(receipt);

        // Every fifth expenditure refunds (or repays) a receipt of the same name.
        sqlite3_stmt* expenditure = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO expenditures (Committee_id, Name_ID, type_code, trans_date, Amount, "
                               "receipt_link) VALUES (?, ?, ?, ?, ?, ?)", -1, &expenditure, nullptr);
        for (int e = 0; e < kExpenditures; ++e) {
            char date[16];
            std::snprintf(date, sizeof date, "20%02d-%02d-%02d", 20 + e % 7, (e + 3) % 12 + 1, e % 28 + 1);
            const bool refund = e % 5 == 0;
            const int receiptId = 1 + (e * 2) % kReceipts;   // receipt n belongs to committee 2 - n % 2
            sqlite3_bind_int(expenditure, 1, refund ? 2 - receiptId % 2 : 1 + e % 2);
            sqlite3_bind_int(expenditure, 2, refund ? 1 + (receiptId - 1) % kNames : 1 + e % kNames);
            sqlite3_bind_text(expenditure, 3, refund ? "RFND" : "OPER", -1, SQLITE_STATIC);
            sqlite3_bind_text(expenditure, 4, date, -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(expenditure, 5, int64_t(1000 + e % 30000) * 100);
            if (refund)
                sqlite3_bind_int(expenditure, 6, receiptId);
            else
                sqlite3_bind_null(expenditure, 6);
            sqlite3_step(expenditure);
            sqlite3_reset(expenditure);
        }
        sqlite3_finalize(expenditure);

        sqlite3_stmt* name = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO x_comm_name (Committee_id, Name_ID, last_effective_date, "
                               "pre_software_rec_amount, pre_software_exp_amount) VALUES (?, ?, '2024-06-01', ?, ?)",
                           -1, &name, nullptr);
        for (int c = 1; c <= 2; ++c)
            for (int n = 1; n <= kNames; ++n) {
                sqlite3_bind_int(name, 1, c);
                sqlite3_bind_int(name, 2, n);
                sqlite3_bind_int64(name, 3, int64_t(n % 300) * 10000);
                sqlite3_bind_int64(name, 4, int64_t(n % 70) * 10000);
                sqlite3_step(name);
                sqlite3_reset(name);
            }
        sqlite3_finalize(name);
        open();
    }
};

Books& books()
{
    static Books b;
    return b;
}

// One rebuild's worth of calls: every name once, receipts for even names and expenditures for odd.
void sumEveryName(benchmark::State& state, int calls)
{
    for (int n = 1; n <= calls; ++n) {
        tw::Currency period;
        tw::Currency toDate;
        const QString e = modDBCalulate::GetSumToDateValues(n % 2 == 0, 1, 1 + (n - 1) % kNames,
                                                            QStringLiteral("01/01/2024"), QStringLiteral("04/01/2025"),
                                                            QStringLiteral("06/30/2025"), period, toDate, n % 3 == 0);
        if (!e.isEmpty()) {
            state.SkipWithError(e.toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(toDate);
    }
}

void BM_TenThousandSumsThroughOneConnection(benchmark::State& state)
{
    books();
    for (auto _ : state) {
        const modDBCalulate::SumToDateConnection rebuild;
        sumEveryName(state, kNames);
    }
}
BENCHMARK(BM_TenThousandSumsThroughOneConnection)->Unit(benchmark::kMillisecond)->Iterations(3);

// The summary panel's refresh: the cycle, the cycle to the receipt's date and the election.
void BM_ThreeSumsOfAContributorOf5000Receipts(benchmark::State& state)
{
    books();
    tw::Currency cycle;
    for (auto _ : state) {
        const modDBCalulate::SumToDateConnection panel;
        const QString windows[][2] = {{"01/01/2025", "12/31/2026"}, {"01/01/2025", "06/01/2026"}, {"05/20/2026", "11/03/2026"}};
        for (const auto& w : windows) {
            tw::Currency period, toDate;
            const QString e = modDBCalulate::GetSumToDateValues(true, 1, kFrequent, w[0], w[0], w[1], period, toDate, false);
            if (!e.isEmpty()) {
                state.SkipWithError(e.toStdString().c_str());
                return;
            }
            if (&w == &windows[0])
                cycle = toDate;
        }
    }
    if (cycle <= tw::Currency())
        state.SkipWithError("the contributor's receipts were not summed");
}
BENCHMARK(BM_ThreeSumsOfAContributorOf5000Receipts)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ThousandSumsWithAConnectionEach(benchmark::State& state)
{
    books();
    for (auto _ : state)
        sumEveryName(state, 1000);
}
BENCHMARK(BM_ThousandSumsWithAConnectionEach)->Unit(benchmark::kMillisecond)->Iterations(3);

}

int main(int argc, char** argv) { return RunServiceBenchmarks(argc, argv); }
