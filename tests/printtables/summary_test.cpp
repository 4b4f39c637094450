// The summary page: the two rows of a report from the summary calculation over the schedules'
// line totals, column by column (on the 1998 forms from the 1998 schedules), the rows of the
// committees and report kinds that take only a few figures, and a summary that cannot be
// calculated, which is never written as zeros.
#include "PrintTableBooks.h"
#include "RefusingConnection.h"
#include "ReportTablesState.h"
#include "SqliteConnection.h"
#include "modGlobal.h"

#include <functional>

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
                            Cols cols{{"report_id", s.h.reportID}, {"amount_max", dollars(l.amount)}};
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

// An entity's report on its own 2007 forms: the period's receipts and expenditures are the totals
// of the lists it prints (a gift listed beside the donations, an expenditure beside the independent
// ones), whatever the schedules of a state report would total. Where it prints no list of its own
// (on the 2003 forms, or an independent-expenditure report, which builds none) they stay the
// period's donations and independent expenditures.
TEST_F(Summary, ACommitteeOnItsOwnFormsShowsTheTotalsOfTheListsItPrints)
{
    struct Case {
        const char* type;
        const char* version;
        const char* subType;
        std::vector<LineTotal> lists;   // as the sections leave them, beside every state line
        const char* receipts;
        const char* expenditures;
    };
    const Case cases[] = {
        {"IXE", "2007", "QTR1", {{"2002_Report_Receipt", "2210B", "340"}, {"2002_Report_Expenditure", "2210C", "1059"}},
         "340", "1059"},
        {"527", "2007", "QTR1", {{"2002_Report_Receipt", "2330", "340"}, {"2002_Report_Expenditure", "2340", "1059"}},
         "340", "1059"},
        {"IXE", "2003", "QTR1", {{"2002_Report_Receipt", "2210B", "340"}, {"2002_Report_Expenditure", "2210C", "1059"}},
         "100", "60"},
        {"527", "2007", "CIX", {}, "100", "60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.version + " " + c.subType);
        exec("DELETE FROM receipts");
        exec("DELETE FROM expenditures");
        exec("DELETE FROM comm_report_summary");
        setCommittee(QString("comm_type_code = '%1'").arg(c.type));
        exec("UPDATE comm_report_new SET form_version_Code = ?, Sub_type_code = ? WHERE unique_id = ?",
             {c.version, c.subType, b.report2007});
        preSoftware(b.report2007, "1000", "2000");
        spend("DON", "75", "receipts");
        spend("DON", "25", "receipts");
        spend("GEN", "240", "receipts");
        spend("IEXP", "60");
        spend("OPER", "999");
        std::vector<LineTotal> lines = allLines();
        lines.insert(lines.end(), c.lists.begin(), c.lists.end());
        ASSERT_TRUE(buildWith(withLines(lines), b.report2007));
        EXPECT_EQ(summary("2002_Report_Summary", b.report2007, "RP"),
                  QString("0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|%1|0|0|0|0|0|0|0|0|%2|0|0|0|0|0|0|0|0|0|0|0")
                      .arg(c.receipts, c.expenditures));
        if (QLatin1String(c.subType) != QLatin1String("CIX"))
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
    // (A report of any other kind is summarised from its schedules all the same: see below.)
    const Case cases[] = {
        {"JQY", "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|2"},
        {"CIX", "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|60|0|0|0|0|0|0|0|0|0|0|0"},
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

// ---- a summary that cannot be calculated ----

TEST_F(Summary, APreviousReportThatWasNeverUpdatedIsNamedInOneBoxAndNoSummaryIsWritten)
{
    const long q2 = reportOver("2024-04-01", "2024-06-30", "2007",
                               {{"Sub_type_code", "QTR2"}, {"Sub_type_desc", "SECOND QUARTER"},
                                {"Previous_Group_ID", b.report2007}});
    const QString told = "Report Summary Message :\r\nThe summary of 2024 SECOND QUARTER needs %1, which has not been "
                         "updated. %2";
    auto expectTold = [&](const QString& text) {
        boxes->clear();
        EXPECT_FALSE(build(q2));
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].text, text);
        EXPECT_EQ(count("2002_Report_Summary", q2), 0) << "no summary of zeros";
    };
    expectTold(told.arg("2024 FIRST QUARTER", "Update 2024 FIRST QUARTER first."));

    // Submitted, it can only be amended.
    exec("UPDATE comm_report_new SET submit_date = '2024-04-10' WHERE unique_id = ?", {b.report2007});
    expectTold(told.arg("2024 FIRST QUARTER",
                        "2024 FIRST QUARTER has been submitted and cannot be updated: amend 2024 FIRST QUARTER, update "
                        "the amendment, and then update 2024 SECOND QUARTER."));

    // Its latest amendment is the version the summary would begin from.
    report({{"amendment_sequence", 1}});
    expectTold(told.arg("2024 FIRST QUARTER Amend #1", "Update 2024 FIRST QUARTER Amend #1 first."));
}

TEST_F(Summary, ASummaryWithoutABalanceToBeginFromFailsTheBuildWithTheErrorBox)
{
    const long q2 = reportOver("2024-04-01", "2024-06-30", "2007",
                               {{"Sub_type_code", "QTR2"}, {"Sub_type_desc", "SECOND QUARTER"},
                                {"Previous_Group_ID", b.report2007}});
    struct Case {
        const char* why;
        long report;
        std::function<void()> arrange;
        QString cause;
    };
    const Case cases[] = {
        {"amounts from before the program without the period's beginning balance", b.report2007,
         [&] {
             insert("comm_report_summary", {{"Committee_id", b.committee}, {"Report_id", b.report2007},
                                            {"Begin_balance", dollars("10")}});
         },
         "The summary of 2024 FIRST QUARTER cannot be calculated: its amounts from before the program was used have "
         "no balance."},
        {"a previous report whose summary has no balance", q2,
         [&] {
             for (const char* type : {"RP", "EC"})
                 insert("report_summary", {{"Report_id", b.report2007}, {"type_code", type}, {"cycle_start_year", "2023"},
                                           {"begin_balance", Value()}, {"End_balance", Value()}});
         },
         "The summary of 2024 SECOND QUARTER cannot be calculated: the summary of 2024 FIRST QUARTER has no balance."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        c.arrange();
        boxes->clear();
        EXPECT_FALSE(build(c.report));
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        const QString text = boxes->shown[0].text;
        EXPECT_TRUE(text.startsWith("clsReportTables Error\r\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("[CRT_Summary]")) << text.toStdString();
        EXPECT_TRUE(text.contains("Description: " + c.cause)) << text.toStdString();
        EXPECT_FALSE(text.contains("has not been updated")) << text.toStdString();
        EXPECT_EQ(count("2002_Report_Summary", c.report), 0);
    }
}

TEST_F(Summary, ASummaryWhoseLinesCannotBeReadFailsTheBuildWithTheErrorBox)
{
    preSoftware(b.report2007, "1000", "2000");
    twtest::RefusingConnection::install(
        [](const QString& sql, const std::vector<Value>&) { return sql.contains("GEN REC-IND"); });
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
    const bool built = build(b.report2007);
    twtest::RefusingConnection::refuses() = {};
    tw::db::RegisterSqliteBackend();
    EXPECT_FALSE(built);
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    const QString text = boxes->shown[0].text;
    EXPECT_TRUE(text.contains("[CRT_Summary]")) << text.toStdString();
    EXPECT_TRUE(text.contains("The summary of 2024 FIRST QUARTER cannot be calculated: refused for the test."))
        << text.toStdString();
    EXPECT_FALSE(text.contains("has not been updated")) << text.toStdString();
    EXPECT_EQ(count("2002_Report_Summary", b.report2007), 0);
}

TEST_F(Summary, AFirstReportWithoutAmountsFromBeforeTheProgramBeginsWithNothing)
{
    // As a report brought over from older data may be: every line still from its schedules.
    debts("300", "400");
    ASSERT_TRUE(buildWith(withLines(allLines()), b.report2007)) << twtest::describeBoxes(*boxes).toStdString();
    const QString lines = "10|20|30|30|40|100|50|60|70|80|90|100|150|140|840|11|12|13|19|14|15|16|17|117";
    const QString other = "21|0|300|400|25|26|27|0|29|0";
    EXPECT_EQ(summary("2002_Report_Summary", b.report2007, "RP"), "0|" + lines + "|723|" + other);
    EXPECT_EQ(summary("2002_Report_Summary", b.report2007, "EC"), "0|" + lines + "|723|" + other);
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(Summary, AnIndependentExpenditureReportsTotalIsItsIndependentExpendituresWhateverTheCalculationGives)
{
    // The report editor's amounts from before the program: the calculation succeeds, over
    // schedules the report does not have.
    exec("UPDATE comm_report_new SET type_code = 'INF', Sub_type_code = 'CIX', "
         "Sub_type_desc = 'INDEPENDENT EXPENDITURE REPORT' WHERE unique_id = ?",
         {b.report2007});
    preSoftware(b.report2007, "1000", "2000");
    for (const char* amount : {"100.05", "200.10", "300.15", "400.20", "499.75"})
        spend("IEXP", amount);
    ASSERT_TRUE(build(b.report2007)) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(summary("2002_Report_Summary", b.report2007, "RP"),
              "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1500.25|0|0|0|0|0|0|0|0|0|0|0");
}

TEST_F(Summary, AggregatedGoodsAndServicesPurchasesCountOnceOnTheirLine)
{
    // A quarter of 2006 (before the program's upgrade made such receipts general ones), on the
    // 2003 forms: 21 small purchases at the spring fair from three buyers, one large purchase and
    // one large contribution, each of the two listed with its contributor.
    exec("UPDATE comm_info SET org_date = '2000-01-01' WHERE unique_id = ?", {b.committee});
    chooseCommittee(b.committee);
    const long r = reportOver("2006-04-01", "2006-06-30", "2003", {{"Sub_type_code", "QTR2"}, {"Sub_type_desc", "SECOND QUARTER"}});
    preSoftware(r, "1000", "1000");
    const long fair = addBookRow("gns", b.committee, {{"Name_ID", b.committeeName}, {"start_date", "2006-05-06"},
                                                      {"end_date", "2006-05-06"}, {"Description", "SPRING FAIR"}});
    auto receipt = [&](const char* type, long name, const char* amount) {
        insert("receipts", {{"Committee_id", b.committee}, {"type_code", type}, {"Name_ID", name},
                            {"Amount", dollars(amount)}, {"trans_date", "2006-05-06"}, {"gns_link", fair}});
    };
    for (const char* buyer : {"ABLE", "BAKER", "CHARLIE"}) {
        const long n = person("PAT", buyer);
        for (int i = 0; i < 7; ++i)
            receipt("GNS", n, "5");
    }
    receipt("GNS", person("LARGE", "BUYER"), "150");
    receipt("GEN", person("LARGE", "GIVER"), "250");
    ASSERT_TRUE(build(r)) << twtest::describeBoxes(*boxes).toStdString();

    EXPECT_EQ(scalar("SELECT count(*) FROM \"2002_Report_Receipt\" WHERE report_id = ? AND form_number = '' "
                     "AND is_aggregate <> 0",
                     {r})
                  .toLong(),
              21)
        << "the small purchases are listed on no receipt line";
    // Goods and services 105.00 (the small purchases) and contributions 400.00 (the large purchase
    // and the gift): 505.00 of receipts, each once.
    const QString column = summary("2002_Report_Summary", r, "RP");
    const QStringList v = column.split('|');
    EXPECT_EQ(v[2], "400") << column.toStdString();    // rec_individual
    EXPECT_EQ(v[12], "105") << column.toStdString();   // rec_gns_cont
    EXPECT_EQ(v[15], "505") << column.toStdString();   // rec_total
    EXPECT_EQ(v[25], "1505") << column.toStdString();  // end_balance
}

TEST_F(Summary, A1998ReportTotalsItsLinesFromThe1998Schedules)
{
    preSoftware(b.report1998, "1000", "2000");
    auto receipt = [&](const char* type, long name, const char* amount, Cols more = {}) {
        Cols cols{{"Committee_id", b.committee}, {"type_code", type}, {"Name_ID", name}, {"Amount", dollars(amount)},
                  {"trans_date", "2024-08-01"}, {"payment_form", "CHK"}};
        merge(cols, std::move(more));
        return insert("receipts", cols);
    };
    auto org = [&](const char* name, const char* type) { return addName(name, true, {{"name_type_code", type}}); };
    receipt("GEN", person("SMALL", "GIVER"), "25");
    receipt("GEN", person("LARGE", "GIVER"), "250");
    receipt("GEN", org("QUARVEL PARTY", "PTY"), "300");
    receipt("GEN", org("ALLIED PAC", "PAC"), "400");
    receipt("GEN", org("GOOD CAUSES", "NFP"), "150");
    const long loan = receipt("LOAN", person("LOU", "LENDER"), "1000");
    receipt("INT", org("FIRST BANK", "FIN"), "3.50");
    receipt("RFND", org("VENDOR", "ORG"), "45");
    spend("OPER", "300");
    insert("expenditures", {{"Committee_id", b.committee}, {"type_code", "CCPC"}, {"Name_ID", org("OTHER PAC", "PAC")},
                            {"Amount", dollars("100")}, {"trans_date", "2024-08-02"}});
    spend("CPE", "60");
    spend("LNRP", "200");
    spend("RFND", "20");
    spend("INTR", "12.34");
    exec("UPDATE expenditures SET trans_date = '2024-08-02'");

    auto summaryOf = [&] {
        return row("1998_Report_Summary", b.report1998,
                   "rec_aggregate, rec_individual, rec_party_cont, rec_committee_cont, rec_nfp_cont, rec_loan_proceeds, "
                   "rec_interest, rec_refunds, rec_total, exp_operating, exp_committee_cont, exp_coordinated, "
                   "exp_loan_repayments, exp_refunds, exp_interest_paid, exp_total, begin_balance, end_balance, "
                   "add_admin_support, add_forgiven_loans")
            .section('/', 0, 0);
    };
    auto schedule = [&](const char* table) {
        return Currency::fromRaw(
            scalar(QString("SELECT sum(amount) FROM \"%1\" WHERE report_id = ?").arg(table), {b.report1998}).toLong());
    };
    ASSERT_TRUE(build(b.report1998)) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(summaryOf(), "25|250|300|400|150|1000|3.5|45|2173.5|300|100|60|200|20|12.34|692.34|1000|2481.16|0|0");
    // The totals are the schedules' (contributions with loans, expenditures with repayments).
    EXPECT_EQ(schedule("1998_Report_Contributions"), dollars("2173.50"));
    EXPECT_EQ(schedule("1998_Report_Expenditures"), dollars("692.34"));

    // The 1998 contributions schedule lists the parent entity's support and forgiven loans too;
    // the totals keep them apart, as the later forms do (support and forgiveness are not money
    // received), each on its own line.
    receipt("ADSP", org("QUARVEL UNION", "ORG"), "80", {{"support_type_code", "REC"}});
    receipt("FRLN", person("LOU", "LENDER"), "100", {{"receipt_link", loan}});
    clsReportTables tables;
    ReportHeader h = header(b.report1998);
    h.parentEntityName = "QUARVEL UNION";
    ASSERT_TRUE(tables.CreateReportTable(h)) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(summaryOf(), "25|250|300|400|150|1000|3.5|45|2173.5|300|100|60|200|20|12.34|692.34|1000|2481.16|80|100");
    EXPECT_EQ(schedule("1998_Report_Contributions"), dollars("2353.50"));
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
                                                              insert("2002_Report_Receipt", {{"report_id", s.h.reportID},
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
