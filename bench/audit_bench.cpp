// The audit of one report's snapshot of 10,000 transactions: 6,000 receipts, 3,000 expenditures
// (every twentieth a refund looked up against its contribution), 500 debts and 500 transfers, with
// 5,000 names; one row in ten breaks a rule. The snapshot of another report of the same size lies
// beside it. Budget: 1 s for the audit, its findings stored.
#include "ReportHeader.h"
#include "BenchFolder.h"
#include "ServiceBench.h"
#include "clsAudit.h"

namespace {

struct Snapshot : BenchFolder {
    Snapshot()
    {
        committeesAndNames(10);
        exec("INSERT INTO comm_report_new (unique_id, Group_id, Committee_id, report_year, type_code, Sub_type_code, "
             "start_date, end_date, form_version_Code) VALUES (1, 1, 1, 2025, 'DIS', 'QTR2', '2025-04-01', '2025-06-30', "
             "'2007'), (2, 2, 1, 2025, 'DIS', 'QTR1', '2025-01-01', '2025-03-31', '2007')");
        for (int report : {1, 2}) {
            const std::string r = std::to_string(report);
            // Names 1..5000 of the report: individuals in the US, every tenth without a city.
            exec(upTo(5000) + "INSERT INTO report_name (original_id, Report_id, name_type_code, is_org, First_name, "
                              "Last_name, occupation, is_profession, employer, m_is_us, m_address1, m_city, m_state, m_zip) "
                              "SELECT i, " + r + ", 'IND', 0, 'FIRST' || i, 'LAST' || i, 'TEACHER', 1, 'SCHOOL', 1, "
                              "i || ' MAIN ST', CASE WHEN i % 10 = 0 THEN NULL ELSE 'ALDER' END, 'KS', '66001' FROM n");
            exec("INSERT INTO report_name (original_id, Report_id, name_type_code, is_org, org_name, m_is_us, m_address1, "
                 "m_city, m_state, m_zip) VALUES (9001, " + r + ", 'CAN', 1, 'FRIENDS OF QUARVEL', 1, '9 ELM ST', 'ALDER', "
                 "'KS', '66002')");
            exec("INSERT INTO report_cover (original_id, Report_id, Original_Name_id, report_year, report_type_code) "
                 "VALUES (1, " + r + ", 9001, 2025, 'QTR2')");
            exec("INSERT INTO report_summary (original_id, Report_id, type_code) VALUES (0, " + r + ", 'RP')");
            // Receipts by names 1..5000 (those without a city break a rule); every 500th a
            // contribution to be refunded.
            exec(upTo(6000) + "INSERT INTO report_receipt (original_id, Report_id, Original_Name_id, type_code, "
                              "payment_form_code, Account_Code, trans_date, Amount, sum_to_date) "
                              "SELECT 100000 * " + r + " + i, " + r + ", 1 + (i - 1) % 5000, "
                              "CASE WHEN i % 500 = 0 THEN 'CNRE' ELSE 'GEN' END, 'CHK', 'CHK1', "
                              "date('2025-04-01', '+' || (i % 91) || ' days'), (10 + i % 90) * 10000, "
                              "(10 + i % 90) * 10000 FROM n");
            // Expenditures: operating ones with a purpose type, every tenth without its purpose
            // type; every twentieth a refund of one of the contributions above.
            exec(upTo(3000) + "INSERT INTO report_expenditure (original_id, Report_id, Original_Name_id, type_code, "
                              "payment_form_code, Account_Code, trans_date, Amount, purpose_type, Purpose, receipt_link, "
                              "original_date, original_amount) "
                              "SELECT 200000 * " + r + " + i, " + r + ", 1 + (i * 7) % 5000, "
                              "CASE WHEN i % 20 = 0 THEN 'RFND' ELSE 'OPER' END, 'CHK', 'CHK1', "
                              "date('2025-04-01', '+' || (i % 91) || ' days'), 250000, "
                              "CASE WHEN i % 10 = 5 THEN NULL ELSE 'A' END, ' ADS', "
                              "CASE WHEN i % 20 = 0 THEN 100000 + 500 * (1 + i % 12) END, '2025-04-01', 250000 FROM n");
            exec(upTo(500) + "INSERT INTO report_debt (original_id, Report_id, Original_Name_id, type_code, Description, "
                             "begin_balance, End_balance, amount_incurred, amount_paid) "
                             "SELECT 300000 * " + r + " + i, " + r + ", 1 + (i * 3) % 5000, 'TO', "
                             "CASE WHEN i % 10 = 3 THEN NULL ELSE 'PRINTING' END, 0, 50000, 50000, 0 FROM n");
            exec(upTo(500) + "INSERT INTO report_transfer (original_id, Report_id, Account_from_code, account_to_code, "
                             "Amount, trans_date) SELECT 400000 * " + r + " + i, " + r + ", 'CHK1', "
                             "CASE WHEN i % 10 = 7 THEN NULL ELSE 'SAV1' END, 10000, '2025-05-01' FROM n");
        }
        open();
        chooseCommittee(1);
    }
};

Snapshot& snapshot()
{
    static Snapshot s;
    return s;
}

void BM_AuditOfAReport(benchmark::State& state)
{
    snapshot();
    for (auto _ : state) {
        clsAudit audit;
        ReportHeader report;
        report.committeeID = 1;
        report.reportID = 1;
        if (!audit.AuditReport(report)) {
            state.SkipWithError("the audit did not run");
            return;
        }
    }
    tw::db::RecordsetPtr rs;
    if (modGlobal::GetData(QStringLiteral("SELECT count(*) FROM audit_items i JOIN audit_report h ON h.unique_id = i.audit_id "
                                          "WHERE h.Report_id = 1"),
                           rs)
        && !rs->eof())
        state.counters["findings"] = double(rs->field(0).toLong());
}
BENCHMARK(BM_AuditOfAReport)->Unit(benchmark::kMillisecond)->Iterations(5);

}

int main(int argc, char** argv) { return RunServiceBenchmarks(argc, argv); }
