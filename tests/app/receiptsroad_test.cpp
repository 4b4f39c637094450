// The road to a report's receipt schedules: a 2007 report whose quarter holds ten small and two
// large contributions of individuals, a loan with one endorser and part of an earlier loan
// forgiven; "&Update Selected Report" pressed in the Reports window; in the data file the small
// ones aggregated on 1205, the large ones itemised on 1210 with their sums to date, the loan on
// 1410 with its endorser and, with what is still owed, on 1430 beside the earlier loan.
#include "EnginesFixture.h"
#include "UpdateReportSteps.h"

namespace {

class ReceiptsRoad : public twtest::EnginesFixture {
protected:
    long receipt(long committee, const char* type, long cents, const char* date, long name, Cols more = {})
    {
        Cols cols{{"Committee_id", committee}, {"Name_ID", name},   {"type_code", type},
                  {"Amount", tw::Currency::fromCents(cents)},       {"trans_date", date},
                  {"payment_form", "CHK"},     {"Account_Code", "CHK1"}, {"date_last_modified", "2024-04-01"}};
        for (auto& c : more)
            cols.push_back(std::move(c));
        const long id = insert("receipts", cols);
        exec("UPDATE receipts SET Group_id = unique_id WHERE unique_id = ?", {id});
        return id;
    }
    QStringList rowsOf(const QString& sql, long report) { return rowTexts(sql, {report}); }
};

TEST_F(ReceiptsRoad, UpdateAReportAndFindItsReceiptsOnTheirLines)
{
    const long committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"comm_type_code", "CAN"},
                                         {"comm_level_code", "S"}, {"tav_id", "ABC-123456-C-001"}, {"org_date", "2020-01-01"},
                                         {"Name_ID", addName("FRIENDS OF QUARVEL")},
                                         {"election_cycle_length", 4}, {"last_election_year", 2026}});
    addOfficerRow(committee, "TRS", addPerson("TERRY", "TELLER", {{"m_state", "QV"}}), {{"begin_date", "2020-01-01"}});
    addAccount(committee, "CHK1", {{"owner_name", "FIRST BANK"}});
    const Cols inQuarvel{{"name_type_code", "IND"}, {"m_state", "QV"}, {"m_city", "QUARVEL"}, {"m_zip", "12345"},
                         {"occupation", "TEACHER"}, {"employer", "SCHOOL"}};
    // The books the treasurer entered: the quarter's contributions, the loan and its endorser, a
    // forgiveness of part of last year's loan.
    for (int i = 0; i < 10; ++i)
        receipt(committee, "GEN", 2000, "2024-02-01", addPerson("SMALL", QString("GIVER%1").arg(QChar('A' + i)), inQuarvel));
    const long ada = addPerson("ADA", "LARGE", inQuarvel);
    const long ben = addPerson("BEN", "LARGER", inQuarvel);
    receipt(committee, "GEN", 5000, "2023-12-01", ada);
    const long adaGives = receipt(committee, "GEN", 30000, "2024-02-10", ada);
    const long benGives = receipt(committee, "GEN", 50000, "2024-03-05", ben);
    const long bank = addName("FIRST BANK", true, {{"name_type_code", "FIN"}});
    const long earlier = receipt(committee, "LOAN", 200000, "2023-06-01", bank);
    const long loan = receipt(committee, "LOAN", 100000, "2024-02-15", bank);
    insert("receipts_endorsers", {{"Committee_id", committee}, {"receipt_id", loan}, {"Name_ID", ben}, {"is_amount", false},
                                  {"Share", 100.0}});
    const long forgiven = receipt(committee, "FRLN", 50000, "2024-03-01", bank, {{"receipt_link", earlier}});
    const long report = insert("comm_report_new", {{"Committee_id", committee}, {"report_year", 2024}, {"type_code", "DIS"},
                                                   {"Sub_type_code", "QTR1"}, {"Sub_type_desc", "FIRST QUARTER PLUS"},
                                                   {"schedule_code", "S"}, {"start_date", "2024-01-01"},
                                                   {"end_date", "2024-03-31"}, {"form_version_Code", "2007"},
                                                   {"has_updated_info", true}, {"Enter_date", "2024-04-02"}});
    exec("UPDATE comm_report_new SET Group_id = unique_id WHERE unique_id = ?", {report});
    insert("comm_report_summary", {{"Committee_id", committee}, {"Report_id", report},
                                   {"Previous_balance", tw::Currency::fromDollars(1000)},
                                   {"Begin_balance", tw::Currency::fromDollars(1000)}});

    twtest::updateTheOnlyReport(*dialogs, *boxes, committee);

    // As the sqlite3 tool shows them: money in ten-thousandths of a dollar, Yes/No as 1 and 0.
    EXPECT_EQ(rowsOf("SELECT form_number, count(*), sum(is_aggregate), sum(amount), min(sum_to_date), max(page_current), "
                     "amount_max + 0 FROM \"2002_Report_Receipt\" WHERE report_id = ? AND form_number = '1205'",
                     report),
              QStringList{"1205|10|10|2000000|200000|1|2000000"});
    EXPECT_EQ(rowsOf("SELECT original_id, name, amount + 0, sum_to_date + 0, sum_to_date_report + 0, is_aggregate + 0, "
                     "amount_max + 0 "
                     "FROM \"2002_Report_Receipt\" WHERE report_id = ? AND form_number = '1210' AND is_prior = 0 "
                     "ORDER BY name_sort",
                     report),
              (QStringList{QString("%1|ADA LARGE|3000000|3500000|3000000|0|8000000").arg(adaGives),
                           QString("%1|BEN LARGER|5000000|5000000|5000000|0|8000000").arg(benGives)}));
    EXPECT_EQ(rowsOf("SELECT R.form_number, R.original_id, RI.name, RI.amount + 0 FROM \"2002_Report_Receipt\" R "
                     "JOIN \"2002_Report_Receipt_Individual\" RI ON RI.report_receipt_id = R.unique_id "
                     "WHERE R.report_id = ?",
                     report),
              QStringList{QString("1410|%1|BEN LARGER|10000000").arg(loan)});
    EXPECT_EQ(rowsOf("SELECT original_id, amount + 0, balance + 0, amount_max + 0 FROM \"2002_Report_Receipt\" "
                     "WHERE report_id = ? AND form_number = '1430' ORDER BY trans_date",
                     report),
              (QStringList{QString("%1|20000000|15000000|25000000").arg(earlier),
                           QString("%1|10000000|10000000|25000000").arg(loan)}));
    EXPECT_EQ(rowsOf("SELECT original_id, amount + 0, Balance + 0 FROM \"2002_Report_Receipt\" WHERE report_id = ? "
                     "AND form_number = '1440'",
                     report),
              QStringList{QString("%1|5000000|15000000").arg(forgiven)});
    // The summary page takes the lines' totals.
    EXPECT_EQ(rowsOf("SELECT rec_aggregate + 0, rec_individual + 0, rec_loan_proceeds + 0 FROM \"2002_Report_Summary\" "
                     "WHERE report_id = ? AND type_code = 'RP'",
                     report),
              QStringList{"2000000|8000000|10000000"});
}

}
