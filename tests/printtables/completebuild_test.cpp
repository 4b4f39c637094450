// The complete build on a quarter of every kind of transaction, for each layout: the rows each
// schedule holds, a second build that gives the same tables, the summary reading the schedules'
// totals, and a build that stops at a failing section.
#include "PrintTableBooks.h"
#include "QuarterBooks.h"

#include <QRegularExpression>

using tw::Value;

namespace {

class CompleteBuild : public twtest::PrintTableBooks {
protected:
    void SetUp() override
    {
        PrintTableBooks::SetUp();
        if (HasFatalFailure())
            return;
        twtest::QuarterBooks quarter(b.committee);
        quarter.write(QDate(2024, 1, 1), b.report2007);
        quarter.write(QDate(2024, 4, 1), b.report2003);
        quarter.write(QDate(2024, 7, 1), b.report1998);
        for (long r : {b.report2007, b.report2003, b.report1998})
            preSoftware(r, "1000", "1000");
    }
    // A build by a fresh builder of the program's run order (or `order`), the parent entity named.
    bool buildAll(long reportID, std::vector<ReportTables::Section> order = ReportTables::RunOrder())
    {
        clsReportTables tables(std::move(order));
        ReportHeader h = header(reportID);
        h.parentEntityName = "QUARVEL UNION";
        return tables.CreateReportTable(h);
    }
    std::vector<const char*> tablesOf(long reportID) const
    {
        return clsReportTables::LayoutTables(reportID == b.report1998 ? 2 : 4);
    }
    // Every column of the report's rows in the table but the keys the database gives print rows
    // (their own, and the links of item rows to the row they print under).
    QStringList contents(const char* table, long reportID)
    {
        QStringList columns;
        for (auto rs = query(QString("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(table)); !rs->eof();
             rs->moveNext()) {
            const QString c = rs->text("name");
            if (c.compare("unique_id", Qt::CaseInsensitive) != 0 && !(c.startsWith("report_") && c.endsWith("_id")))
                columns << QString("\"%1\"").arg(c);
        }
        QStringList out = rows(table, reportID, columns.join(", "), "1");
        out.sort();
        return out;
    }
    long summaryAmount(long reportID, const char* column)
    {
        return long(scalar(QString("SELECT %1 + 0 FROM \"2002_Report_Summary\" WHERE report_id = ? AND type_code = 'RP'")
                               .arg(column),
                           {reportID})
                        .toLong());
    }
    // The line total a schedule gives the summary: its amount_max (of one form, when given).
    long lineTotal(const char* table, long reportID, const char* form = nullptr)
    {
        const Value v = scalar(QString("SELECT max(amount_max) + 0 FROM \"%1\" WHERE report_id = ?%2")
                                   .arg(table, form ? QString(" AND form_number = '%1'").arg(form) : QString()),
                               {reportID});
        return v.isNull() ? 0 : long(v.toLong());
    }
};

TEST_F(CompleteBuild, EachScheduleHoldsTheQuartersRowsOnEachLayout)
{
    struct Case {
        long report;
        std::vector<std::pair<const char*, long>> counts;
    } cases[] = {
        // The receipts: three small, three large (the in-kind gift one of them), the non-profit,
        // the interest, the loan and its outstanding balance, the two buyers, the four kinds of
        // support; the expenditures: printing, supplies, the repayment, the gift in kind.
        {b.report2007,
         {{"2002_Report_Cover", 1}, {"2002_Report_Cover_Extra", 1}, {"2002_Report_Receipt_Individual", 1},
          {"2002_Report_Receipt", 16}, {"2002_Report_Expenditure", 4}, {"2002_Report_Expenditure_Item", 0},
          {"2002_Report_Debt_Item", 2}, {"2002_Report_Debt", 1}, {"2002_Report_Transfer", 2},
          {"2002_Report_GnS_Item", 2}, {"2002_Report_GnS", 1}, {"2002_Report_Summary", 2},
          {"2002_Report_Support", 3}, {"2002_Ind_Exp_Report", 0}, {"2002_Report_Exempt_Sale", 1},
          {"2002_Report_Name", 0}}},
        // The first quarter's loan still outstanding, its debt still owed: one row more of each.
        {b.report2003,
         {{"2002_Report_Cover", 1}, {"2002_Report_Cover_Extra", 1}, {"2002_Report_Receipt_Individual", 1},
          {"2002_Report_Receipt", 17}, {"2002_Report_Expenditure", 4}, {"2002_Report_Expenditure_Item", 0},
          {"2002_Report_Debt_Item", 3}, {"2002_Report_Debt", 2}, {"2002_Report_Transfer", 2},
          {"2002_Report_GnS_Item", 2}, {"2002_Report_GnS", 1}, {"2002_Report_Summary", 2},
          {"2002_Report_Support", 3}, {"2002_Ind_Exp_Report", 0}, {"2002_Report_Exempt_Sale", 0},
          {"2002_Report_Name", 0}}},
        // The debts of all three quarters, whose whole history the 1998 forms show.
        {b.report1998,
         {{"1998_Report_Cover", 1}, {"1998_Report_Account", 3}, {"1998_Report_Summary", 2},
          {"1998_Report_Contributions", 15}, {"1998_Report_Expenditures", 4}, {"1998_Report_Loan_Endorsers", 1},
          {"1998_Report_Debts", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        ASSERT_TRUE(buildAll(c.report)) << twtest::describeBoxes(*boxes).toStdString();
        for (const auto& [table, n] : c.counts)
            EXPECT_EQ(count(table, c.report), n) << table;
    }
    // The cover of the 2007 report counts what each schedule holds.
    EXPECT_EQ(rowTexts("SELECT Form_1010, Form_1100, Form_1205, Form_1210, Form_1250, Form_1260, Form_1265, Form_1310, "
                       "Form_1315, Form_1410, Form_1420, Form_1430, Form_1510, Form_1610, Form_1710, Form_1720, Form_2320 "
                       "FROM \"2002_Report_Cover\" WHERE report_id = ?",
                       {b.report2007}),
              QStringList{"1|2|3|3|2|1|1|1|1|1|1|1|1|1|3|2|0"});
    // The 1998 cover counts the loan apart from the other contributions.
    EXPECT_EQ(rowTexts("SELECT Loan_proceed_count, Loan_repayment_count, Summary_count, Loan_endorser_count "
                       "FROM \"1998_Report_Cover\" WHERE report_id = ?",
                       {b.report1998}),
              QStringList{"1|1|2|1"});
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(CompleteBuild, ASecondBuildGivesTheSameTables)
{
    for (long report : {b.report2007, b.report2003, b.report1998}) {
        SCOPED_TRACE(report);
        ASSERT_TRUE(buildAll(report));
        std::vector<QStringList> first;
        for (const char* table : tablesOf(report))
            first.push_back(contents(table, report));
        ASSERT_TRUE(buildAll(report));
        size_t i = 0;
        for (const char* table : tablesOf(report))
            EXPECT_EQ(contents(table, report), first[i++]) << table;
    }
}

TEST_F(CompleteBuild, TheSummaryReadsEachSchedulesTotal)
{
    ASSERT_TRUE(buildAll(b.report2007));
    const long r = b.report2007;
    // Every line of a schedule holds one total on all its rows.
    for (const char* table : {"2002_Report_Receipt", "2002_Report_Expenditure", "2002_Report_Debt",
                              "2002_Report_Transfer", "2002_Report_Support", "2002_Report_Exempt_Sale",
                              "2002_Report_GnS", "2002_Ind_Exp_Report"}) {
        const bool byForm = QString(table).contains(QRegularExpression("Receipt$|Expenditure$|Debt$|Ind_Exp"));
        EXPECT_EQ(rowTexts(QString("SELECT %1 FROM \"%2\" WHERE report_id = ? GROUP BY %1 "
                                   "HAVING count(DISTINCT ifnull(amount_max, 'none')) > 1")
                               .arg(byForm ? "form_number" : "report_id", table),
                           {r}),
                  QStringList())
            << table;
    }
    EXPECT_EQ(summaryAmount(r, "add_account_transfers"), lineTotal("2002_Report_Transfer", r));
    EXPECT_EQ(summaryAmount(r, "add_account_transfers"), 6200000);
    EXPECT_EQ(summaryAmount(r, "add_admin_support"), lineTotal("2002_Report_Support", r));
    EXPECT_EQ(summaryAmount(r, "add_admin_support"), 4500000);
    EXPECT_EQ(summaryAmount(r, "rec_exempt_sale"), 3000000);
    const std::pair<const char*, const char*> receiptLines[] = {
        {"rec_aggregate", "1205"},  {"rec_individual", "1210"}, {"rec_party_cont", "1220"}, {"rec_loan_proceeds", "1410"},
        {"rec_refunds", "1240"},    {"rec_interest", "1250-I"}, {"rec_nfp_cont", "1250-C"}, {"rec_outside_source", "1250-O"},
        {"rec_legal_expense_other", "1270"}};
    // The goods-and-services line: the purchases listed in aggregate on the goods-and-services
    // schedule (on no receipt line), the two buyers' 12.00 and 30.00.
    const long purchases = scalar("SELECT sum(amount) FROM \"2002_Report_Receipt\" WHERE report_id = ? AND type_code = 'GNS' "
                                  "AND is_aggregate <> 0 AND form_number = ''",
                                  {r})
                               .toLong();
    EXPECT_EQ(purchases, 420000);
    EXPECT_EQ(summaryAmount(r, "rec_gns_cont"), purchases);
    long receipts = lineTotal("2002_Report_Exempt_Sale", r) + lineTotal("2002_Report_Receipt", r, "1230") + purchases;
    for (const auto& [column, form] : receiptLines) {
        EXPECT_EQ(summaryAmount(r, column), lineTotal("2002_Report_Receipt", r, form)) << column;
        receipts += lineTotal("2002_Report_Receipt", r, form);
    }
    EXPECT_EQ(summaryAmount(r, "rec_total"), receipts);
    EXPECT_EQ(summaryAmount(r, "rec_loan_proceeds"), 10000000);
    const std::pair<const char*, const char*> expenditureLines[] = {
        {"exp_operating", "1310-O"}, {"exp_loan_repayments", "1420"}, {"exp_inkind", "1510"},
        {"exp_aggregated_non_media", "1315"}};
    for (const auto& [column, form] : expenditureLines)
        EXPECT_EQ(summaryAmount(r, column), lineTotal("2002_Report_Expenditure", r, form)) << column;
    EXPECT_EQ(summaryAmount(r, "exp_loan_repayments"), 2000000);
}

// The build stops at the failing section, and the print tables are left as the build before it
// left them: what the failed build cleared and wrote is taken back.
TEST_F(CompleteBuild, AFailingSectionStopsTheBuildBeforeTheLaterTables)
{
    ASSERT_TRUE(buildAll(b.report2007));
    std::vector<QStringList> before;
    for (const char* table : tablesOf(b.report2007))
        before.push_back(contents(table, b.report2007));
    for (const auto& [failing, caption] : {std::pair{"CRT_Support", "Print tables: administrative support"},
                                           std::pair{"UpdateSectionAmounts", "Print tables: section counts"}}) {
        SCOPED_TRACE(failing);
        boxes->clear();
        progressLog->clear();
        auto order = ReportTables::RunOrder();
        for (auto& section : order)
            if (section.procedure == QLatin1String(failing))
                section.run = [](ReportTablesState&) { return false; };
        EXPECT_FALSE(buildAll(b.report2007, order));
        EXPECT_EQ(progressLog->sections().value(progressLog->sections().size() - 1), caption) << "no later section runs";
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(contents(tablesOf(b.report2007)[i], b.report2007), before[i]) << tablesOf(b.report2007)[i];
        EXPECT_EQ(modGlobal::gDBConnection1->TransactionDepth(), 0);
        const bool countsFailed = QString(failing) == "UpdateSectionAmounts";
        // One box, naming the schedule that could not be written.
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains(QString("[%1]").arg(failing))) << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains(countsFailed ? "The report's section counts could not be written."
                                                               : "The report's administrative support could not be written."))
            << boxes->shown[0].text.toStdString();
    }
}

}
