// The summary page: the two rows of a report from the summary calculation over the schedules'
// line totals, column by column, and the rows of the committees and report kinds that take only
// a few figures.
#include "PrintTableBooks.h"
#include "ReportTablesState.h"

using tw::Currency;
using tw::Value;

namespace {

// A schedule's line total as a section leaves it on its rows.
struct LineTotal {
    const char* table;
    const char* form;   // nullptr: the table has no form number
    const char* amount;
    const char* type = nullptr;
};

// Lines of every summary line, each dollar figure telling its line: receipt line n at n x 10,
// expenditure line n at 10 + n, other line n at 20 + n.
const LineTotal kLines[] = {
    {"2002_Report_Receipt", "1205", "10"},     {"2002_Report_Receipt", "1210", "20"},
    {"2002_Report_Receipt", "1220", "30"},     {"2002_Report_Receipt", "1230", "40"},
    {"2002_Report_Receipt", "1410", "50"},     {"2002_Report_Receipt", "1240", "60"},
    {"2002_Report_Receipt", "1250-I", "70"},   {"2002_Report_Receipt", "1250-C", "80"},
    {"2002_Report_Receipt", "1250-O", "90"},   {"2002_Report_Receipt", "1260", "100"},
    {"2002_Report_Receipt", "1270", "140"},    {"2002_Report_Exempt_Sale", nullptr, "150"},
    {"2002_Report_Expenditure", "1310-O", "11"}, {"2002_Report_Expenditure", "1310-C", "12"},
    {"2002_Report_Expenditure", "1310-P", "13"}, {"2002_Report_Expenditure", "1420", "14"},
    {"2002_Report_Expenditure", "1320", "15"},   {"2002_Report_Expenditure", "1510", "16"},
    {"2002_Report_Expenditure", "", "17"},       {"2002_Report_Expenditure", "1315", "19"},
    {"2002_Report_Expenditure", "1330", "21"},   {"2002_Report_Transfer", nullptr, "25"},
    {"2002_Report_Support", nullptr, "26"},      {"2002_Report_Receipt", "1440", "27"},
    {"2002_Report_Receipt", "1215", "29"},
};

const char* const kColumns =
    "begin_balance, rec_aggregate, rec_individual, rec_individual_total, rec_party_cont, rec_Committee_cont, "
    "rec_cont_total, rec_loan_proceeds, rec_refunds, rec_interest, rec_nfp_cont, rec_outside_source, rec_gns_cont, "
    "rec_exempt_sale, rec_legal_expense_other, rec_total, exp_operating, exp_committee_cont, exp_coordinated, "
    "exp_aggregated_non_media, exp_loan_repayments, exp_refunds, exp_inkind, exp_interest_paid, exp_total, end_balance, "
    "add_nonmonetary_gifts, add_outstanding_loans, add_debts_by_comm, add_debts_to_comm, add_account_transfers, "
    "add_admin_support, add_forgiven_loans, add_48hr_notice_sum, add_contributions_to_refund, rec_count_total";

const char* const kZeros = "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0";

class Summary : public twtest::PrintTableBooks {
protected:
    // A builder whose receipts section leaves `lines` (two rows each, as a form line has them)
    // where the schedules will.
    std::vector<ReportTables::Section> withLines(std::vector<LineTotal> lines)
    {
        auto order = ReportTables::RunOrder();
        // The expenditure, transfer and exempt-sale schedules would page the seeded lines again;
        // they stand aside so the summary reads exactly the totals seeded here.
        for (auto& section : order)
            if (section.procedure == "CRT_Expenditures" || section.procedure == "CRT_Transfers"
                || section.procedure == "CRT_Exempt_Sales")
                section.run = [](ReportTablesState&) { return true; };
        for (auto& section : order)
            if (section.procedure == "CRT_Receipts")
                section.run = [this, lines](ReportTablesState& s) {
                    for (const LineTotal& l : lines)
                        for (int n = 0; n < 2; ++n) {
                            Cols cols{{"report_id", s.mReportID}, {"amount_max", dollars(l.amount)}};
                            if (l.form)
                                cols.push_back({"form_number", l.form});
                            if (l.type)
                                cols.push_back({"type_code", l.type});
                            insert(l.table, cols);
                        }
                    return true;
                };
        return order;
    }
    std::vector<LineTotal> allLines() const { return {std::begin(kLines), std::end(kLines)}; }
    // Debts the committee owes (by) and is owed (to) at the period's end.
    void debts(const char* by, const char* to)
    {
        insert("debts", {{"Committee_id", b.committee}, {"type_code", "BY"}, {"begin_balance", dollars(by)},
                         {"start_date", "2023-06-01"}});
        insert("debts", {{"Committee_id", b.committee}, {"type_code", "TO"}, {"begin_balance", dollars(to)},
                         {"start_date", "2023-06-01"}});
    }
    QString summary(const char* table, long reportID, const char* type)
    {
        const auto rs = query(QString("SELECT %1 FROM \"%2\" WHERE report_id = ? AND type_code = ?").arg(kColumns, table),
                              {reportID, type});
        return rs->eof() ? QStringLiteral("none") : cells(*rs);
    }
    bool buildWith(std::vector<ReportTables::Section> order, long reportID)
    {
        clsReportTables tables(std::move(order));
        return build(tables, reportID);
    }
    void setCommittee(const QString& assignments)
    {
        exec(QString("UPDATE comm_info SET %1 WHERE unique_id = ?").arg(assignments), {b.committee});
        chooseCommittee(b.committee);
    }
    void spend(const char* type, const char* amount, const char* table = "expenditures")
    {
        insert(table, {{"Committee_id", b.committee}, {"type_code", type}, {"Amount", dollars(amount)},
                       {"trans_date", "2024-02-01"}});
    }
};

TEST_F(Summary, AStateReportTakesEveryLineFromItsSchedulesTotals)
{
    preSoftware(b.report2007, "1000", "2000");
    debts("300", "400");
    ASSERT_TRUE(buildWith(withLines(allLines()), b.report2007)) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(rows("2002_Report_Summary", b.report2007, "type_code"), (QStringList{"RP", "EC"}));
    // Totals: receipts 840 (lines 1 to 10, 14 and 15), expenditures 117 (lines 1 to 7 and 9). Column
    // 28 takes expenditure line 9; columns 37 and 38 the debts owed by and to the committee.
    const QString lines = "10|20|30|30|40|100|50|60|70|80|90|100|150|140|840|11|12|13|19|14|15|16|17|117";
    const QString other = "21|0|300|400|25|26|27|0|29|0";
    EXPECT_EQ(summary("2002_Report_Summary", b.report2007, "RP"), "1000|" + lines + "|1723|" + other);
    EXPECT_EQ(summary("2002_Report_Summary", b.report2007, "EC"), "2000|" + lines + "|2723|" + other);
    EXPECT_EQ(rows("2002_Report_Summary", b.report2007, "Original_id, is_amendment, comm_name, report_type_desc, tav_id, "
                                                        "cycle_start_year, date_entered, date_logged"),
              (QStringList{QString("%1|False|FRIENDS OF QUARVEL|2024 FIRST QUARTER|ABC-123456-C-001|2023|"
                                   "6/15/2026 10:30:00 AM|6/15/2026 10:30:00 AM").arg(b.committee),
                           QString("%1|False|FRIENDS OF QUARVEL|2024 FIRST QUARTER|ABC-123456-C-001|2023|"
                                   "6/15/2026 10:30:00 AM|6/15/2026 10:30:00 AM").arg(b.committee)}));
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(Summary, ALevelFCommitteeShowsOnlyItsContributionsAndSupport)
{
    setCommittee("comm_level_code = 'F'");
    preSoftware(b.report2007, "1000", "2000");
    ASSERT_TRUE(buildWith(withLines(allLines()), b.report2007));
    EXPECT_EQ(summary("2002_Report_Summary", b.report2007, "RP"),
              "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|12|0|0|0|0|0|0|0|0|0|0|0|0|0|26|0|0|0|0");
    EXPECT_EQ(summary("2002_Report_Summary", b.report2007, "EC"), kZeros);
}

TEST_F(Summary, ACommitteeOnItsOwnFormsShowsItsDonationsAndIndependentExpenditures)
{
    for (const char* type : {"IXE", "527"}) {
        SCOPED_TRACE(type);
        exec("DELETE FROM receipts");
        exec("DELETE FROM expenditures");
        exec("DELETE FROM comm_report_summary");
        setCommittee(QString("comm_type_code = '%1'").arg(type));
        preSoftware(b.report2007, "1000", "2000");
        spend("DON", "75", "receipts");
        spend("DON", "25", "receipts");
        spend("IEXP", "60");
        spend("OPER", "999");
        ASSERT_TRUE(buildWith(withLines(allLines()), b.report2007));
        EXPECT_EQ(summary("2002_Report_Summary", b.report2007, "RP"),
                  "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|100|0|0|0|0|0|0|0|0|60|0|0|0|0|0|0|0|0|0|0|0");
        EXPECT_EQ(summary("2002_Report_Summary", b.report2007, "EC").section('|', 0, 0), "2000") << "the cycle in full";
    }
}

TEST_F(Summary, WithoutAFigureToStartFromTheSpecialReportsKeepTheCoversFigures)
{
    // No previous report and no amounts from before the program: the calculation gives nothing.
    auto receipt = [&](const char* amount) {
        insert("receipts", {{"Committee_id", b.committee}, {"Name_ID", person("Q", amount)}, {"type_code", "GEN"},
                            {"Amount", dollars(amount)}, {"trans_date", "2024-02-01"}});
    };
    receipt("20");
    receipt("30");
    receipt("900");
    spend("IEXP", "60");
    struct Case {
        const char* subType;
        const char* rp;
    };
    const Case cases[] = {
        {"JQY", "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|2"},
        {"CIX", "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|60|0|0|0|0|0|0|0|0|0|0|0"},
        {"QTR1", kZeros},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subType);
        exec("UPDATE comm_report_new SET Sub_type_code = ? WHERE unique_id = ?", {c.subType, b.report2007});
        clsReportTables tables;
        ASSERT_TRUE(build(tables, b.report2007));
        EXPECT_EQ(summary("2002_Report_Summary", b.report2007, "RP"), c.rp);
        EXPECT_EQ(summary("2002_Report_Summary", b.report2007, "EC"), kZeros);
        // The period's total the cover kept for the forms of a qualifying report.
        EXPECT_EQ(tables.State().mDonationTotal, Currency()) << "a candidate committee keeps no donation total";
    }
}

TEST_F(Summary, The1998LayoutWritesItsOwnSummaryTable)
{
    preSoftware(b.report1998, "1000", "2000");
    ASSERT_TRUE(build(b.report1998));
    EXPECT_EQ(rows("1998_Report_Summary", b.report1998, "type_code, begin_balance, end_balance"),
              (QStringList{"RP|1000|1000", "EC|2000|2000"}));
    EXPECT_EQ(count("2002_Report_Summary", b.report1998), 0);
}

TEST_F(Summary, AnAmendmentAndANameWithAQuoteAreWrittenAsTheyAre)
{
    exec("UPDATE comm_info SET Comm_name = 'FRIENDS OF O''NEIL' WHERE unique_id = ?", {b.committee});
    exec("UPDATE comm_report_new SET amendment_sequence = 2 WHERE unique_id = ?", {b.report2007});
    ASSERT_TRUE(build(b.report2007));
    EXPECT_EQ(rows("2002_Report_Summary", b.report2007, "is_amendment, comm_name"),
              (QStringList{"True|FRIENDS OF O'NEIL", "True|FRIENDS OF O'NEIL"}));

    // The activity start of the summary rebuilt alone: "1/1/1900" is the year 1900.
    clsReportTables tables;
    bool ok = false;
    tables.UpdateReportSummary(b.report2007, false, "2024 FIRST QUARTER", 4, "01/01/2024", "1/1/1900", ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(rows("2002_Report_Summary", b.report2007, "cycle_start_year, is_amendment"), (QStringList{"1900|False", "1900|False"}));
}

TEST_F(Summary, ALineWithTwoTotalsFailsTheBuildWithTheSummarysBox)
{
    preSoftware(b.report2007, "1000", "2000");
    auto order = withLines({{"2002_Report_Receipt", "1205", "10"}});
    order.insert(order.begin() + 2, ReportTables::Section{"CRT_Extra", "extra", [this](ReportTablesState& s) {
                                                              insert("2002_Report_Receipt", {{"report_id", s.mReportID},
                                                                                             {"form_number", "1205"},
                                                                                             {"amount_max", dollars("11")}});
                                                              return true;
                                                          }});
    EXPECT_FALSE(buildWith(order, b.report2007));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("clsReportTables Error\r\n")) << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("[CRT_Summary]")) << boxes->shown[0].text.toStdString();
    EXPECT_EQ(count("2002_Report_Summary", b.report2007), 0);
}

}
