// The filing data file of a report that names 50,000 persons (every tenth an organisation), with
// its cover and an account: the snapshot read kind by kind, one record per row, and the file
// written. Budget: 1 s.
#include "BenchFolder.h"
#include "ServiceBench.h"
#include "clsReportExport.h"

#include <QFileInfo>
#include <cstdio>

namespace {

constexpr int kNames = 50000;

struct Books : BenchFolder {
    Books()
    {
        exec("INSERT INTO report_cover (unique_id, Report_id, Original_Name_id, Tav_ID, Comm_name, comm_type_code, "
             "filed_date, report_year, start_date, end_date, report_type_code, report_level_code, signer_name, "
             "is_amendment, report_name) VALUES (57, 1, 1, 'CNC-000123-A-001', 'FRIENDS OF QUARVEL', 'CAN', "
             "'07/15/2025', 2025, '2025-04-01', '2025-06-30', 'Q2', 'S', 'PAT LEE', 0, 'FRIENDS OF QUARVEL')");
        exec(upTo(kNames) + "INSERT INTO report_name (original_id, Report_id, is_org, org_name, First_name, Last_name, "
                            "name_type_code, is_profession, occupation, employer, m_is_us, m_address1, m_city, m_state, "
                            "m_zip, w_area_code, w_phone_number, email1, dob) "
                            "SELECT i, 1, i % 10 = 0, CASE WHEN i % 10 = 0 THEN 'CLUB ' || i END, 'FIRST' || i, "
                            "'LAST' || i, CASE WHEN i % 10 = 0 THEN 'PAC' ELSE 'IND' END, 1, 'TEACHER', 'SCHOOL', 1, "
                            "i || ' MAIN ST', 'ALDER', 'QV', '55501', '555', '1234567', 'p' || i || '@example.org', "
                            "'03/04/1970' FROM n");
        exec("INSERT INTO report_account (unique_id, Report_id, Original_Name_id, Name, Account_Code, begin_balance, "
             "End_balance) VALUES (61, 1, 9, 'FIRST BANK', 'CHK1', 12500000, 98712500)");
        open();
    }
};

void BM_ExportFiftyThousandNames(benchmark::State& state)
{
    static Books books;
    QTemporaryDir out;
    for (auto _ : state) {
        clsReportExport e;
        e.setCommitteeID(1);
        e.setReportID(1);
        e.setPath(out.path() + "/");
        e.setFileName("report.twd");
        if (!e.CreateExport()) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    state.counters["bytes"] = double(QFileInfo(out.path() + "/report.twd").size());
}
BENCHMARK(BM_ExportFiftyThousandNames)->Unit(benchmark::kMillisecond)->Iterations(5);

}

int main(int argc, char** argv) { return RunServiceBenchmarks(argc, argv); }
