// The two schedules numbered a fixed number of rows to a page: the transfers between the
// committee's accounts (23 a page, by date then amount) and the exempt sales plans reported with
// a 2007 report (three a page), with the plans' total raised in the cycle so far.
#include "PrintTableBooks.h"
#include "RefusingConnection.h"
#include "ReportTablesSections.h"
#include "SqliteConnection.h"

using tw::Currency;
using tw::Value;

namespace {

// Builds the CRT_Transfers or the CRT_Exempt_Sales section by itself and checks the rows it writes
// for paging, order, totals and failure. Tests enter data through transfer(), plan() and
// reported(), run one section with buildOnly() and read the report table back as pipe-separated
// text. A plan and what a report says of it are separate rows, which lets one plan be reported
// several times and its sum to date be followed across reports. Amounts read back with "+ 0" are
// in ten-thousandths of a dollar.
class PagedSchedules : public twtest::PrintTableBooks {
protected:
    void TearDown() override
    {
        // The predicate and the registered backend are shared state that outlives the fixture.
        // Both are put back here, even when an assertion ended the test early, so that no later
        // test runs against refused statements.
        twtest::RefusingConnection::refuses() = {};
        tw::db::RegisterSqliteBackend();
        PrintTableBooks::TearDown();
    }
    long transfer(const Value& amount, const char* date, const char* from = "CHK1", const char* to = "SAV1")
    {
        return addBookRow("transfers", b.committee, {{"Account_from_code", from}, {"account_to_code", to},
                                                     {"Amount", amount}, {"trans_date", date}, {"payment_form", "CHK"},
                                                     {"Purpose", "MOVE"}});
    }
    // A plan of the committee, reported with `reportID` as raising `raised` ("" for null).
    long plan(long reportID, const char* desc, const char* submitted, const char* raised, long committee = 0)
    {
        // A committee of 0 stands for the committee of the books.
        const long c = committee ? committee : b.committee;
        const long p = addBookRow("exempt_sales", c, {{"Plan_desc", desc}, {"submit_date", submitted},
                                                      {"Account_Code", "CHK1"}, {"Comment", "NOTE"}});
        // The amount raised belongs to the report's row and not to the plan's, so the plan is
        // reported once here. The ID returned lets a test report the same plan again with other
        // reports.
        reported(reportID, p, raised, c);
        return p;
    }
    void reported(long reportID, long planID, const char* raised, long committee = 0)
    {
        // The fixed 10 items and the two flags come back as 10, True and False in the test of the
        // copied plan row.
        insert("comm_report_exempt_sale", {{"Report_id", reportID}, {"Committee_id", committee ? committee : b.committee},
                                           {"exempt_sale_id", planID}, {"Total_items", 10},
                                           {"Total_raised", *raised ? Value(dollars(raised)) : Value()},
                                           {"Conducted_accordingly", true}, {"Exceeding_purchases", false}});
    }
    // A build that runs the one section, as the program's run order reaches it.
    bool buildOnly(const char* procedure, long reportID)
    {
        // The section is picked out of the program's own run order, so the test runs it as the
        // program has it set up and not a copy made for the test.
        std::vector<ReportTables::Section> order;
        for (auto& section : ReportTables::RunOrder())
            if (section.procedure == QLatin1String(procedure))
                order.push_back(section);
        clsReportTables tables(order);
        return build(tables, reportID);
    }
    // Reports of a kind, or of a committee, without the schedule: for each case the section
    // succeeds and writes no row.
    struct Without {
        const char* why;
        long report;
        const char* subType;
        const char* committeeType;
    };
    // Changes the subtype of the case's report and the type of the committee in the books, then
    // builds. The caller has to enter data in the periods of the reports it names first, or the
    // absence of rows would prove nothing about their kind.
    void expectNoRows(const char* procedure, const char* table, const std::vector<Without>& cases)
    {
        for (const Without& c : cases) {
            SCOPED_TRACE(c.why);
            exec("UPDATE comm_report_new SET Sub_type_code = ? WHERE unique_id = ?", {c.subType, c.report});
            exec("UPDATE comm_info SET comm_type_code = ? WHERE unique_id = ?", {c.committeeType, b.committee});
            // Chosen again after the UPDATE, so that the build does not work from the committee
            // type read before it.
            chooseCommittee(b.committee);
            EXPECT_TRUE(buildOnly(procedure, c.report));
            EXPECT_EQ(count(table, c.report), 0);
            // Puts back only the 2007 report, whose subtype the cases really vary.
            exec("UPDATE comm_report_new SET Sub_type_code = 'QTR1' WHERE unique_id = ?", {b.report2007});
        }
        // Callers go on to build another report after the loop. The exempt sales cases end with a
        // 527 committee, and left that way the next build would write nothing for the wrong
        // reason.
        exec("UPDATE comm_info SET comm_type_code = 'CAN' WHERE unique_id = ?", {b.committee});
        chooseCommittee(b.committee);
    }
    QStringList transferRows(long reportID)
    {
        return rows("2002_Report_Transfer", reportID,
                    "order_number, page_current, page_max, amount + 0, amount_page + 0, amount_max + 0", "order_number");
    }
};

TEST_F(PagedSchedules, TransfersAre23APageWithPageAndScheduleTotals)
{
    struct Case {
        int transfers;
        long pages;
    };
    // 23 fills one page exactly, 30 runs over onto a second, and 46 fills two without opening a
    // third.
    for (const Case c : {Case{23, 1}, Case{30, 2}, Case{46, 2}}) {
        SCOPED_TRACE(c.transfers);
        // The passes share the same books, so the transfers of the last one have to go. The row
        // count checked below also shows that a rebuild replaces the report's earlier rows: the
        // second pass expects 30, not 53.
        exec("DELETE FROM transfers");
        // $1, $2, ... on the days of the quarter; all 30 share the total 465.
        Currency total;
        for (int i = 1; i <= c.transfers; ++i) {
            // The day wraps after 28, so transfer 29 falls on 1 January again and 30 on the 2nd.
            // Printed order therefore differs from the order of entry.
            transfer(Currency::fromDollars(i), qPrintable(QString("2024-01-%1").arg(1 + (i - 1) % 28, 2, 10, QChar('0'))));
            total += Currency::fromDollars(i);
        }
        ASSERT_TRUE(buildOnly("CRT_Transfers", b.report2007));
        const QStringList r = transferRows(b.report2007);
        ASSERT_EQ(r.size(), c.transfers);
        // Page totals are added up from the printed rows, because the wrapped dates decide who
        // shares a page. With 30 transfers, page 1 holds 1, 29, 2, 30 and 3 to 21, which is 290,
        // and page 2 holds 22 to 28, which is 175; together 465.
        std::map<long, Currency> pageTotals;
        for (auto q = query("SELECT page_current, amount FROM \"2002_Report_Transfer\" WHERE report_id = ?", {b.report2007});
             !q->eof(); q->moveNext())
            pageTotals[long(q->field(0).toLong())] += q->field(1).toCurrency();
        for (const QString& line : r) {
            const QStringList f = line.split('|');
            const long order = f[0].toLong();
            // Integer division: row 23 gives 22 / 23 + 1 = 1 and row 24 gives 23 / 23 + 1 = 2.
            EXPECT_EQ(f[1].toLong(), (order - 1) / 23 + 1) << line.toStdString();
            EXPECT_EQ(f[2].toLong(), c.pages) << line.toStdString();
            // The text holds the scaled integer, so it is compared with raw() and not with a
            // dollar value.
            EXPECT_EQ(f[4].toLongLong(), pageTotals[f[1].toLong()].raw()) << line.toStdString();
            EXPECT_EQ(f[5].toLongLong(), total.raw()) << line.toStdString();
        }
    }
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(PagedSchedules, TransfersOfThePeriodInDateThenAmountOrder)
{
    // Entered before the 20 of the same day but printed after it, so the order cannot come from
    // entry.
    transfer(dollars("50"), "2024-02-01");
    transfer(dollars("20"), "2024-02-01");
    transfer(dollars("5"), "2024-01-01");                 // the first day
    transfer(dollars("7"), "2024-03-31 16:30:00");        // late on the last day
    transfer(Value(), "2024-03-01");                      // no amount: printed, adds nothing
    transfer(dollars("1000"), "2023-12-31");              // a day before
    transfer(dollars("1000"), "2024-04-01");              // a day after
    const long elsewhere = addCommittee({{"Comm_name", "ELSEWHERE PAC"}});
    addBookRow("transfers", elsewhere, {{"Amount", dollars("999")}, {"trans_date", "2024-02-01"}});
    ASSERT_TRUE(buildOnly("CRT_Transfers", b.report2007));
    // The total is 5 + 20 + 50 + 7 = 82 on each of the five rows, the one without an amount
    // included. The amounts of 1000 and 999 would stand out if a neighbouring day or the other
    // committee's transfer slipped in.
    EXPECT_EQ(rows("2002_Report_Transfer", b.report2007,
                   "order_number, date(trans_date), amount + 0, account_from_code, account_to_code, payment_form_code, "
                   "payment_form_desc, purpose, page_current, page_max, amount_page + 0, amount_max + 0",
                   "order_number"),
              (QStringList{"1|2024-01-01|50000|CHK1|SAV1|CHK|CHECK|MOVE|1|1|820000|820000",
                           "2|2024-02-01|200000|CHK1|SAV1|CHK|CHECK|MOVE|1|1|820000|820000",
                           "3|2024-02-01|500000|CHK1|SAV1|CHK|CHECK|MOVE|1|1|820000|820000",
                           "4|2024-03-01|NULL|CHK1|SAV1|CHK|CHECK|MOVE|1|1|820000|820000",
                           "5|2024-03-31|70000|CHK1|SAV1|CHK|CHECK|MOVE|1|1|820000|820000"}));
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(PagedSchedules, ReportsWithoutATransferSchedule)
{
    transfer(dollars("50"), "2024-02-01");
    transfer(dollars("50"), "2024-08-01");   // in the 1998 report's quarter
    expectNoRows("CRT_Transfers", "2002_Report_Transfer",
                 {{"an independent-expenditure report", b.report2007, "CIX", "CAN"},
                  {"a qualifying report", b.report2007, "JQY", "CAN"},
                  {"an entity committee", b.report2007, "QTR1", "IXE"},
                  {"a 527 committee", b.report2007, "QTR1", "527"},
                  {"the 1998 forms", b.report1998, "QTR3", "CAN"}});
    // A period without transfers: nothing, and success.
    EXPECT_TRUE(buildOnly("CRT_Transfers", b.report2003));
    // The two transfers are dated in February and August, and neither falls in this report's
    // quarter.
    EXPECT_EQ(count("2002_Report_Transfer", b.report2003), 0);
}

TEST_F(PagedSchedules, ATransferStatementThatFailsEndsTheSection)
{
    transfer(dollars("50"), "2024-02-01");
    // Each in one box, that of the procedure the statement ran in, with the database's reason.
    const std::pair<const char*, const char*> refusals[] = {
        {"SELECT r.unique_id AS transfer_id", "InsertTransfers"},
        {"INSERT INTO \"2002_Report_Transfer\"", "InsertTransfers"},
    };
    // Each text is the opening of a statement as the section issues it. If that SQL is reworded,
    // nothing is refused, the build succeeds and the check for failure below reports it.
    for (const auto& [refused, procedure] : refusals) {
        SCOPED_TRACE(refused);
        // Boxes pile up over the passes, and exactly one is expected from each.
        boxes->clear();
        refuse([refused](const QString& sql, const std::vector<Value>&) { return sql.startsWith(QLatin1String(refused)); });
        EXPECT_FALSE(buildOnly("CRT_Transfers", b.report2007));
        // Lifted before the assertions, which can leave the test at once, and before the next pass
        // sets its own refusal.
        refuseNothing();
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].text, QString("clsReportTables Error\r\nNumber: -2147467259\r\nSource: Tarnwick [%1]\r\n"
                                                "Description: refused for the test")
                                            .arg(procedure));
    }
}

TEST_F(PagedSchedules, ExemptSalesAreThreeAPage)
{
    struct Case {
        std::vector<const char*> raised;
        const char* expected;   // order|page|page_max|amount_page|amount_max per row, "/" between rows
    } cases[] = {
        {{"100", "200", "300", "400"},
         "1|1|2|9000000|10000000/2|1|2|9000000|10000000/3|1|2|9000000|10000000/4|2|2|1000000|10000000"},
        {{"100", "200", "300"}, "1|1|1|6000000|6000000/2|1|1|6000000|6000000/3|1|1|6000000|6000000"},
        {{"100", ""}, "1|1|1|1000000|1000000/2|1|1|1000000|1000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Both tables are emptied: the plans themselves and the rows that tie them to a report.
        // Otherwise the plans of one case would be counted in the next.
        exec("DELETE FROM exempt_sales");
        exec("DELETE FROM comm_report_exempt_sale");
        int n = 0;
        for (const char* raised : c.raised) {
            ++n;
            // The dates run backwards, with PLAN 1 on 9 February and PLAN 4 on the 6th. With four
            // plans the first page thus holds 400 + 300 + 200 = 900 and the second the 100 of PLAN
            // 1; in order of entry the first page would come to 600.
            plan(b.report2007, qPrintable(QString("PLAN %1").arg(n)), qPrintable(QString("2024-02-%1").arg(10 - n, 2, 10, QChar('0'))),
                 raised);
        }
        ASSERT_TRUE(buildOnly("CRT_Exempt_Sales", b.report2007));
        // Printed by submit date: the last plan entered was submitted first.
        EXPECT_EQ(rows("2002_Report_Exempt_Sale", b.report2007,
                       "order_number, page_current, page_max, amount_page + 0, amount_max + 0", "order_number")
                      .join('/'),
                  c.expected);
        // The last plan entered has the number of plans as its own number, so PLAN 4 heads the
        // first case.
        EXPECT_EQ(rows("2002_Report_Exempt_Sale", b.report2007, "plan_desc", "order_number").first(),
                  QString("PLAN %1").arg(c.raised.size()));
    }
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(PagedSchedules, APlanRowCopiesThePlanAndWhatTheReportSaysOfIt)
{
    const long p = plan(b.report2007, "CALENDAR SALE", "2024-01-05", "250.5");
    ASSERT_TRUE(buildOnly("CRT_Exempt_Sales", b.report2007));
    // Original_id is the ID of the plan, not of the report. With a single report in the books, the
    // sum to date equals what that report raised, 250.5.
    EXPECT_EQ(row("2002_Report_Exempt_Sale", b.report2007,
                  "Original_id, plan_desc, date(submit_date), account_code, items_sold, total_amount_raised + 0, "
                  "sum_to_date + 0, conducted_accordingly, exceeding_purchases, comment"),
              QString("%1|CALENDAR SALE|2024-01-05|CHK1|10|2505000|2505000|True|False|NOTE").arg(p));
}

TEST_F(PagedSchedules, TheSumToDateCountsTheCommitteesLatestReportOfEachPeriodInTheCycle)
{
    // The cycle of the 2007 report runs 01/01/2023 to 12/31/2026.
    const long plan1 = plan(b.report2007, "PLAN", "2024-01-05", "100");
    const long earlier = reportOver("2023-10-01", "2023-12-31");
    reported(earlier, plan1, "10");
    // A report and its amendment for one period: only the amendment, entered last, counts.
    const long spring = reportOver("2023-04-01", "2023-06-30");
    reported(spring, plan1, "1000");
    const long amended = reportOver("2023-04-01", "2023-06-30", "2007", {{"amendment_sequence", 1}});
    reported(amended, plan1, "20");
    // Another committee's report of the same quarter, entered after ours, takes nothing away.
    const long other = addCommittee({{"Comm_name", "ELSEWHERE PAC"}, {"comm_type_code", "PAC"}});
    const long theirs = addFlaggedReport(other, {{"start_date", "2023-10-01"}, {"end_date", "2023-12-31"}});
    insert("comm_report_exempt_sale", {{"Report_id", theirs}, {"Committee_id", other}, {"exempt_sale_id", plan1},
                                       {"Total_raised", dollars("5000")}});
    // Outside the cycle, and after the report's end: not counted.
    reported(reportOver("2022-10-01", "2022-12-31"), plan1, "3000");
    reported(reportOver("2024-04-01", "2024-06-30"), plan1, "4000");
    ASSERT_TRUE(buildOnly("CRT_Exempt_Sales", b.report2007));
    // 100 from this report, 10 from the quarter before and 20 from the amendment make 130. The
    // amounts left out are 1000, 3000, 4000 and 5000, so the figure itself tells which one was
    // wrongly added.
    EXPECT_EQ(rows("2002_Report_Exempt_Sale", b.report2007, "sum_to_date + 0"), QStringList{"1300000"});
}

TEST_F(PagedSchedules, OfAReportAndItsAmendmentsTheLatestAmendmentCountsWhateverElseSharesTheirDates)
{
    // The first quarter raised 70.00; the second quarter's report said 100.00, its amendment 444.00.
    const long plan1 = plan(b.report2007, "PLAN", "2024-01-05", "70");
    const Cols second{{"Sub_type_code", "QTR2"}, {"Sub_type_desc", "SECOND QUARTER"}};
    reported(reportOver("2024-04-01", "2024-06-30", "2007", second), plan1, "100");
    Cols amendmentCols = second;
    amendmentCols.push_back({"amendment_sequence", 1});
    const long amendment = reportOver("2024-04-01", "2024-06-30", "2007", amendmentCols);
    reported(amendment, plan1, "444");
    ASSERT_TRUE(buildOnly("CRT_Exempt_Sales", amendment));
    // 70 + 444 = 514. Adding the original report as well would give 614, and taking it in place of
    // its amendment 170.
    EXPECT_EQ(rows("2002_Report_Exempt_Sale", amendment, "sum_to_date + 0"), QStringList{"5140000"});

    // Reports of other kinds over the same dates, created after it, are reports of their own.
    const long later = reportOver("2024-04-01", "2024-06-30", "2007",
                                  {{"type_code", "INF"}, {"Sub_type_code", "CIX"},
                                   {"Sub_type_desc", "INDEPENDENT EXPENDITURE REPORT"}});
    // Neither this report nor the one above says anything of the plan. If either were taken as the
    // latest for these dates, the 444 would drop out and leave 70.
    reportOver("2024-04-01", "2024-06-30", "2007", {{"Sub_type_code", "SPEC"}, {"Sub_type_desc", "INTERIM"}});
    // The case depends on the other report having been entered after the amendment; with a lower
    // ID it would not test what it is meant to.
    ASSERT_GT(later, amendment);
    ASSERT_TRUE(buildOnly("CRT_Exempt_Sales", amendment));
    EXPECT_EQ(rows("2002_Report_Exempt_Sale", amendment, "sum_to_date + 0"), QStringList{"5140000"});
}

TEST_F(PagedSchedules, TheSumToDateStopsAtTheEarlierOfThePeriodEndAndTheCycleEnd)
{
    const long plan1 = plan(b.report2007, "PLAN", "2024-01-05", "100");
    // A report reaching past the cycle's end (12/31/2026): the reports after the cycle do not count.
    const long across = reportOver("2026-10-01", "2027-03-31");
    reported(across, plan1, "7");
    reported(reportOver("2026-07-01", "2026-09-30"), plan1, "30");
    reported(reportOver("2027-01-01", "2027-03-31"), plan1, "500");
    // The plan still gets its row on this report, although the 7 raised in it stays out of its own
    // sum to date.
    ASSERT_TRUE(buildOnly("CRT_Exempt_Sales", across));
    // The report itself ends after the cycle: only the cycle's reports, 100 and 30, count.
    EXPECT_EQ(rows("2002_Report_Exempt_Sale", across, "sum_to_date + 0"), QStringList{"1300000"});
    // The period end first: the 2007 report counts itself and nothing later.
    ASSERT_TRUE(buildOnly("CRT_Exempt_Sales", b.report2007));
    // Here the period ends on 31 March 2024, long before the cycle does, so the 30 reported for
    // 2026 is left out and 100 remains.
    EXPECT_EQ(rows("2002_Report_Exempt_Sale", b.report2007, "sum_to_date + 0"), QStringList{"1000000"});
}

TEST_F(PagedSchedules, ReportsWithoutAnExemptSalesSchedule)
{
    // Each of the three reports has a plan of its own, so the cases below write nothing because of
    // the form, subtype or committee type.
    plan(b.report2003, "PLAN", "2024-04-05", "100");
    plan(b.report1998, "PLAN", "2024-07-05", "100");
    plan(b.report2007, "PLAN", "2024-01-05", "100");
    expectNoRows("CRT_Exempt_Sales", "2002_Report_Exempt_Sale",
                 {{"the 2003 forms", b.report2003, "QTR2", "CAN"}, {"the 1998 forms", b.report1998, "QTR3", "CAN"},
                  {"CIX", b.report2007, "CIX", "CAN"},             {"JQY", b.report2007, "JQY", "CAN"},
                  {"VEQ", b.report2007, "VEQ", "CAN"},             {"MVEQ", b.report2007, "MVEQ", "CAN"},
                  {"IXE", b.report2007, "QTR1", "IXE"},            {"527", b.report2007, "QTR1", "527"}});
    // No plan reported with the report: nothing, and success.
    exec("DELETE FROM comm_report_exempt_sale");
    // The plans are still in exempt_sales; only the rows tying them to reports are gone. A plan
    // that no report mentions is not enough to make a schedule.
    EXPECT_TRUE(buildOnly("CRT_Exempt_Sales", b.report2007));
    EXPECT_EQ(count("2002_Report_Exempt_Sale", b.report2007), 0);
}

TEST_F(PagedSchedules, AnExemptSaleStatementThatFailsEndsTheSection)
{
    plan(b.report2007, "PLAN", "2024-01-05", "100");
    // The sum to date, the reading of the plans and the writing of their rows are refused in turn,
    // and each failure is shown under the same procedure.
    const std::pair<const char*, const char*> refusals[] = {
        {"SELECT sum(cre.Total_raised)", "InsertExemptSales"},
        {"SELECT rc.rowid AS sale_row", "InsertExemptSales"},
        {"INSERT INTO \"2002_Report_Exempt_Sale\"", "InsertExemptSales"},
    };
    for (const auto& [refused, procedure] : refusals) {
        SCOPED_TRACE(refused);
        boxes->clear();
        // Installed before SetUpDatabase, so that the connection set up next is one that refuses.
        twtest::RefusingConnection::install(
            [refused](const QString& sql, const std::vector<Value>&) { return sql.startsWith(QLatin1String(refused)); });
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        EXPECT_FALSE(buildOnly("CRT_Exempt_Sales", b.report2007));
        // Undone in the same order: the predicate is emptied, the plain backend registered, and
        // the connection set up again. The build has finished by then, and the next pass starts
        // from an ordinary connection.
        twtest::RefusingConnection::refuses() = {};
        tw::db::RegisterSqliteBackend();
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains(QString("Source: Tarnwick [%1]").arg(procedure)))
            << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains("refused for the test")) << boxes->shown[0].text.toStdString();
    }
}

// The sum to date that cannot be worked out names its own cause in its box, not the error an earlier,
// unrelated statement left behind.
TEST_F(PagedSchedules, ASumToDateThatCannotBeWorkedOutNamesItsOwnCause)
{
    plan(b.report2007, "PLAN", "2024-01-05", "100");
    tw::db::RecordsetPtr rs;
    // Fails on purpose to leave an error message behind. The assertion after it makes sure there
    // is one, since the check at the end that the table name is absent would otherwise prove
    // nothing.
    ASSERT_FALSE(modGlobal::GetData("SELECT * FROM no_table_of_the_books", rs));
    ASSERT_FALSE(modGlobal::LastDataError().isEmpty());
    // The committee's facts not loaded (its ID set again after another): its election cycle cannot be told.
    modGlobal::CommitteeInfo().setID(0);
    // Only the ID is set back. chooseCommittee is not called, so the build meets a committee with
    // the right ID and no facts.
    modGlobal::CommitteeInfo().setID(b.committee);
    EXPECT_FALSE(buildOnly("CRT_Exempt_Sales", b.report2007));
    // The boxes were not cleared after the failed query, so a count of one also shows that GetData
    // put up none itself.
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    const QString text = boxes->shown[0].text;
    EXPECT_TRUE(text.contains("Source: Tarnwick [InsertExemptSales]")) << text.toStdString();
    EXPECT_TRUE(text.contains("The exempt sales' sum to date could not be worked out. The election cycle of the period "
                              "that begins "))
        << text.toStdString();
    EXPECT_FALSE(text.contains("no_table_of_the_books")) << text.toStdString();
    // A sum that cannot be worked out ends the section before any row is kept, so no plan is
    // printed with a blank or wrong total.
    EXPECT_EQ(count("2002_Report_Exempt_Sale", b.report2007), 0);
}

}
