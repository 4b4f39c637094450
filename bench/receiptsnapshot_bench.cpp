// The receipts of one report as a rebuild copies them: a quarter of 5,000 receipts from 2,000
// contributors (purchases at 20 events among them, loans with endorsers, refunds, contributors
// whose earlier receipts are carried in), in books of 100,000 receipts and 20,000 expenditures
// of two committees. Budget: 5 s for the rebuild of the report's snapshot.
#include "ReportHeader.h"
#include "BenchFolder.h"
#include "MessageService.h"
#include "clsDoc.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kReceipts = 100000;
constexpr int kInQuarter = 5000;
constexpr int kContributors = 2000;

struct Books : BenchFolder {
    long reportID = 0;

    Books()
    {
        committeesAndNames(12000);
        // The quarter: 5,000 receipts of committee 1 from 2,000 contributors, 5 % purchases at
        // 20 events, 1 % loans. The contributors gave before too (below).
        exec(upTo(kInQuarter) + "INSERT INTO receipts (Committee_id, Name_ID, type_code, trans_date, Amount, "
                                "payment_form, Account_Code, gns_link, date_last_modified) "
                                "SELECT 1, 1 + i % " + std::to_string(kContributors) + ", "
                                "CASE WHEN i % 20 = 0 THEN 'GNS' WHEN i % 100 = 1 THEN 'LOAN' ELSE 'GEN' END, "
                                "date('2025-04-01', '+' || (i % 91) || ' days'), (500 + (i * 37) % 5500) * 100, "
                                "CASE i % 3 WHEN 0 THEN 'CHK' WHEN 1 THEN 'CSH' ELSE 'CCD' END, 'CHK1', "
                                "CASE WHEN i % 20 = 0 THEN 1 + i % 20 END, '2025-07-01' FROM n");
        // The rest of the books: committee 1 from 2021 on, and committee 2.
        exec(upTo(kReceipts - kInQuarter)
             + "INSERT INTO receipts (Committee_id, Name_ID, type_code, trans_date, Amount, payment_form) "
               "SELECT 1 + i % 2, 1 + i % 12000, CASE WHEN i % 50 = 0 THEN 'LOAN' ELSE 'GEN' END, "
               "CASE WHEN date('2021-01-01', '+' || (i % 1999) || ' days') BETWEEN '2025-04-01' AND '2025-06-30' "
               "THEN date('2021-01-01', '+' || (i % 1000) || ' days') "
               "ELSE date('2021-01-01', '+' || (i % 1999) || ' days') END, (500 + (i * 13) % 3500) * 100, "
               "CASE WHEN i % 7 = 0 THEN 'KND' ELSE 'CHK' END FROM n");
        exec("UPDATE receipts SET Group_id = unique_id");
        // 20 events of three items each; every purchase carries one or two of them.
        exec(upTo(20) + "INSERT INTO gns (unique_id, Group_id, Committee_id, Name_ID, Description, start_date) "
                        "SELECT i, i, 1, i * 10, 'EVENT ' || i, '2025-04-01' FROM n");
        exec(upTo(60) + "INSERT INTO gns_items (unique_id, Committee_id, gns_id, Description, Amount) "
                        "SELECT i, 1, 1 + (i - 1) / 3, 'ITEM ' || i, (5 + i % 4 * 5) * 10000 FROM n");
        exec("INSERT INTO receipts_gns_items (Committee_id, receipt_id, gns_item_id, Count) "
             "SELECT 1, unique_id, (gns_link - 1) * 3 + 1 + unique_id % 3, 1 + unique_id % 4 FROM receipts "
             "WHERE type_code = 'GNS'");
        // Two endorsers on every loan of the quarter.
        exec("INSERT INTO receipts_endorsers (Committee_id, receipt_id, Name_ID, Share) "
             "SELECT 1, unique_id, 1 + (unique_id + k) % 12000, 50 FROM receipts, (SELECT 1 AS k UNION ALL SELECT 2) "
             "WHERE Committee_id = 1 AND type_code = 'LOAN' AND trans_date >= '2025-04-01' AND trans_date < '2025-07-01'");
        // 20,000 expenditures, every fourth a refund of one of the committee's receipts or a
        // repayment of one of its loans.
        exec(upTo(20000) + "INSERT INTO expenditures (Committee_id, Name_ID, type_code, trans_date, Amount, "
                           "original_amount, receipt_link) "
                           "SELECT 1 + i % 2, 1 + i % 12000, CASE WHEN i % 4 = 0 THEN 'RFND' ELSE 'OPER' END, "
                           "date('2021-01-01', '+' || (i % 2000) || ' days'), 2500 * 100, 5000 * 100, "
                           "CASE WHEN i % 4 = 0 THEN 1 + (i * 7) % " + std::to_string(kReceipts) + " END FROM n");
        exec("INSERT INTO comm_report_new (unique_id, Group_id, Committee_id, report_year, type_code, Sub_type_code, "
             "start_date, end_date, form_version_Code) VALUES (1, 1, 1, 2025, 'DIS', 'QTR2', '2025-04-01', "
             "'2025-06-30', '2007')");
        reportID = 1;
        open();
        chooseCommittee(1);
    }
};

Books& books()
{
    static Books b;
    return b;
}

void BM_ReceiptsOfAQuarter(benchmark::State& state)
{
    Books& b = books();
    for (auto _ : state) {
        clsDoc doc;
        if (!doc.CreateReport(*ReportHeader::Read(1, b.reportID))) {
            state.SkipWithError("the rebuild failed");
            return;
        }
    }
    tw::db::RecordsetPtr rs;
    if (modGlobal::GetData(QStringLiteral("SELECT (SELECT count(*) FROM report_receipt WHERE Report_id = 1), "
                                          "(SELECT count(*) FROM report_receipt WHERE Report_id = 1 AND is_prior = 1), "
                                          "(SELECT count(*) FROM report_receipt WHERE Report_id = 1 AND is_aggregate = 1), "
                                          "(SELECT count(*) FROM report_gns_item WHERE Report_id = 1), "
                                          "(SELECT count(*) FROM report_receipt_endorser WHERE Report_id = 1)"),
                           rs)
        && !rs->eof()) {
        state.counters["rows"] = double(rs->field(0).toLong());
        state.counters["carried_in"] = double(rs->field(1).toLong());
        state.counters["aggregated"] = double(rs->field(2).toLong());
        state.counters["items"] = double(rs->field(3).toLong());
        state.counters["endorsers"] = double(rs->field(4).toLong());
    }
}
BENCHMARK(BM_ReceiptsOfAQuarter)->Unit(benchmark::kMillisecond)->Iterations(3);

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    tw::ui::setMessageService(std::make_unique<tw::ui::ScriptedMessageService>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    modGlobal::ReleaseGlobals();
    return 0;
}
