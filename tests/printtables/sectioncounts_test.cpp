// The cover's counts of the entries of each schedule, the last step of a build, on print rows
// planted as the sections leave them: the form columns of the 2003/2007 cover and the eight
// counts of the 1998 cover.
#include "PrintTableBooks.h"
#include "RefusingConnection.h"
#include "ReportTablesSections.h"
#include "SqliteConnection.h"

using tw::Value;

namespace {

// Plants print rows for one report, runs the counting step over them and checks the numbers it
// leaves on that report's cover row. A test gives buildCounts a callback, which runs as a section
// of its own between the cover section and the counts, so both real sections run without the
// schedules that would add rows of their own. The callback writes its rows through planted, and
// cover reads a single count back. The last test also has chosen statements refused through state
// shared by the whole process, which is why TearDown resets it.
class SectionCounts : public twtest::PrintTableBooks {
protected:
    // A test that ends between refuse() and refuseNothing() would leave its predicate to the next
    // one, since refuses() is static. Both resets come before the base class's teardown, so that
    // runs with nothing refused.
    void TearDown() override
    {
        twtest::RefusingConnection::refuses() = {};
        tw::db::RegisterSqliteBackend();
        PrintTableBooks::TearDown();
    }
    // The cover alone, then the counts over what the test planted.
    bool buildCounts(long reportID, const std::function<void()>& plant)
    {
        // The sections are picked out of RunOrder() by procedure name, so the test runs the same
        // cover and counting code as a full build.
        std::vector<ReportTables::Section> order;
        for (auto& section : ReportTables::RunOrder())
            if (section.procedure == u"CRT_Cover")
                order.push_back(section);
        // The planting section returns true whatever its inserts did, so a false from buildCounts
        // comes from elsewhere in the build. Capturing plant by reference is enough because the
        // build ends before this method returns.
        order.push_back({"plant", "plant", [&](ReportTablesState&) { plant(); return true; }});
        for (auto& section : ReportTables::RunOrder())
            if (section.procedure == u"UpdateSectionAmounts")
                order.push_back(section);
        clsReportTables tables(order);
        return build(tables, reportID);
    }
    // Inserts n identical rows for the report; with n = 0 it inserts none. cols is taken by value,
    // so adding report_id leaves the caller's list alone.
    void planted(const char* table, long reportID, int n, Cols cols = {})
    {
        cols.push_back({"report_id", reportID});
        for (int i = 0; i < n; ++i)
            insert(table, cols);
    }
    Value cover(const char* column, long reportID = 0)
    {
        // A column name cannot be a bound parameter, so it is put into the text, while the report
        // id is bound. A reportID of 0 stands for the 2007 report.
        return scalar(QString("SELECT %1 FROM \"2002_Report_Cover\" WHERE report_id = ?").arg(column),
                      {reportID ? reportID : b.report2007});
    }
};

TEST_F(SectionCounts, TheFormColumnsOfThe2002Cover)
{
    const long r = b.report2007;
    ASSERT_TRUE(buildCounts(r, [&] {
        planted("2002_Report_Receipt", r, 2, {{"form_number", "1205"}, {"delete_flag", false}});
        planted("2002_Report_Receipt", r, 4, {{"form_number", "1210"}, {"delete_flag", true}});   // merged away
        planted("2002_Report_Receipt", r, 1, {{"form_number", "1210"}, {"delete_flag", false}});
        // Form_1250 totals its variants: 3 plain rows and 2 of 1250-C make 5, and the 1250-I row
        // is left out by its delete_flag.
        planted("2002_Report_Receipt", r, 3, {{"form_number", "1250"}, {"delete_flag", false}});
        planted("2002_Report_Receipt", r, 2, {{"form_number", "1250-C"}, {"delete_flag", false}});
        planted("2002_Report_Receipt", r, 1, {{"form_number", "1250-I"}, {"delete_flag", true}});
        // These five rows do not reach Form_1260, which is expected to be 2, the number of goods
        // rows planted in 2002_Report_GnS below.
        planted("2002_Report_Receipt", r, 5, {{"form_number", "1260"}, {"delete_flag", false}});
        planted("2002_Report_Receipt", r, 5, {{"form_number", "1600"}, {"delete_flag", false}});
        planted("2002_Report_Receipt", r, 2, {{"form_number", ""}, {"delete_flag", false}});
        planted("2002_Report_Receipt", r, 1, {{"form_number", "9999"}, {"delete_flag", false}});   // no such column
        // Pasted after "Form_" in an UPDATE, this text would set Form_1205 to 77. The expected 2
        // shows that it is skipped like any other number without a column.
        planted("2002_Report_Receipt", r, 1, {{"form_number", "1205 = 77, Form_1210"}, {"delete_flag", false}});
        planted("2002_Report_Expenditure", r, 2, {{"form_number", "1310-O"}, {"delete_flag", false}});
        planted("2002_Report_Expenditure", r, 1, {{"form_number", "1310-C"}, {"delete_flag", false}});
        // Form_1510 counts the KND expenditures: these three give the expected 3, and the KND row
        // with a blank form number further down adds nothing.
        planted("2002_Report_Expenditure", r, 3, {{"form_number", "1320"}, {"delete_flag", false},
                                                  {"payment_form_code", "KND"}});
        planted("2002_Report_Expenditure", r, 1, {{"form_number", "4200"}, {"delete_flag", false}});
        planted("2002_Report_Expenditure", r, 1, {{"form_number", "1600"}, {"delete_flag", false}});
        planted("2002_Report_Expenditure", r, 1, {{"form_number", ""}, {"delete_flag", false},
                                                  {"payment_form_code", "KND"}});
        planted("2002_Report_Debt", r, 2, {{"form_number", "1610"}, {"delete_flag", false}});
        planted("2002_Report_Debt", r, 1, {{"form_number", "1620"}, {"delete_flag", true}});
        planted("2002_Report_Support", r, 3);
        planted("2002_Report_Transfer", r, 4);
        planted("2002_Report_GnS", r, 2);
        planted("2002_Report_Exempt_Sale", r, 1);
    }));
    const std::pair<const char*, long> expected[] = {
        {"Form_1010", 1},   // the cover's third account
        {"Form_1100", 0},   // no summary built here
        {"Form_1205", 2},   {"Form_1210", 1}, {"Form_1250", 5}, {"Form_1260", 2}, {"Form_1265", 1},
        {"Form_1310", 3},   {"Form_1320", 3}, {"Form_1510", 3}, {"Form_4200", 1}, {"Form_1610", 2},
        {"Form_1620", 0},   {"Form_1710", 3}, {"Form_1720", 4}, {"Form_2320", 0}, {"Form_1240", 0},
    };
    for (const auto& [column, n] : expected)
        EXPECT_EQ(cover(column).toLong(), n) << column;
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(SectionCounts, NamesArePrintedFourToAPage)
{
    // The pages are the names divided by four, rounded up: 4 names fill one page, 5 need a second
    // and 9 a third.
    for (const auto& [names, pages] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{4, 1}, std::pair{5, 2}, std::pair{9, 3}}) {
        SCOPED_TRACE(names);
        // The init capture is needed because a lambda cannot capture a structured binding before
        // C++20.
        ASSERT_TRUE(buildCounts(b.report2007, [&, names = names] {
            // Clears the names first, so that each pass counts its own rows and none from the pass
            // before.
            exec("DELETE FROM \"2002_Report_Name\" WHERE report_id = ?", {b.report2007});
            planted("2002_Report_Name", b.report2007, names);
        }));
        EXPECT_EQ(cover("Form_2320").toLong(), pages);
    }
}

TEST_F(SectionCounts, TheCoverColumnsAreTheFormsTheCountsMayWrite)
{
    // Every Form_ column of the cover takes its count; a form number with no column is skipped.
    QStringList columns;
    // An underscore is a wildcard in LIKE, so it is escaped to match only a literal "Form_", the
    // five characters that mid(5) then drops.
    for (auto rs = query("SELECT name FROM pragma_table_info('2002_Report_Cover') WHERE name LIKE 'Form\\_%' ESCAPE '\\' "
                         "ORDER BY cid");
         !rs->eof(); rs->moveNext())
        columns << rs->text("name").mid(5);
    // A form column added to the cover stops the test here, until it is settled whether its count
    // goes by form number or is fixed.
    ASSERT_EQ(columns.size(), 34);
    ASSERT_TRUE(buildCounts(b.report2007, [&] {
        // One debt row per form makes the count by form number 1 everywhere. The fixed forms still
        // end at 0, because their own tables hold no rows for the report.
        for (const QString& form : columns)
            planted("2002_Report_Debt", b.report2007, 1, {{"form_number", form}, {"delete_flag", false}});
    }));
    // The fixed counts of the other tables come after the count by form number and replace it
    // (1010 counts the cover's one extra account page).
    const QStringList fixed{"1100", "1260", "1265", "1510", "1710", "1720", "2320"};
    for (const QString& form : columns)
        EXPECT_EQ(cover(qPrintable("Form_" + form)).toLong(), fixed.contains(form) ? 0 : 1) << form.toStdString();
}

TEST_F(SectionCounts, TheCountsOfThe1998Cover)
{
    const long r = b.report1998;
    // Loans are counted apart from the rest: five contribution rows split into 3 and 2, five
    // expenditure rows into 4 and 1. No debts are planted, hence the 0, and the 3 accounts come
    // from the books, not from these rows.
    ASSERT_TRUE(buildCounts(r, [&] {
        planted("1998_Report_Contributions", r, 2, {{"type_code", "LOAN"}});
        planted("1998_Report_Contributions", r, 3, {{"type_code", "GEN"}});
        planted("1998_Report_Expenditures", r, 1, {{"type_code", "LNRP"}});
        planted("1998_Report_Expenditures", r, 4, {{"type_code", "OPER"}});
        planted("1998_Report_Summary", r, 2);
        planted("1998_Report_Loan_Endorsers", r, 1);
    }));
    EXPECT_EQ(rowTexts("SELECT Contribution_count, Expenditure_count, Debt_count, Summary_count, Loan_proceed_count, "
                       "Loan_repayment_count, Account_count, Loan_endorser_count FROM \"1998_Report_Cover\" "
                       "WHERE report_id = ?",
                       {r}),
              QStringList{"3|4|0|2|2|1|3|1"});
}

// The forms print a schedule by its count: a count that cannot be taken or written, a form's
// own or a total of its variants, fails the build with the box of the counts.
TEST_F(SectionCounts, ACountThatCannotBeTakenOrWrittenFailsTheBuild)
{
    // The rows carry a variant's number, so the total written to Form_1250 has something to count.
    // They go to the 2007 report even when the 1998 one is built.
    auto plant = [&] { planted("2002_Report_Receipt", b.report2007, 2, {{"form_number", "1250-I"}, {"delete_flag", false}}); };
    // Each text is matched against the start of a statement, spacing included. If a statement is
    // reworded, nothing is refused, the build succeeds and the test fails until the text here
    // follows.
    const char* const refusals[] = {
        "SELECT form_number, count(*)",
        "SELECT 1 AS item_index",
        "UPDATE \"2002_Report_Cover\" SET Form_1250",
        "UPDATE \"2002_Report_Cover\" SET Form_1010",
        "UPDATE \"1998_Report_Cover\" SET Loan_proceed_count",
    };
    for (const char* refusal : refusals) {
        SCOPED_TRACE(refusal);
        boxes->clear();
        exec("DELETE FROM \"2002_Report_Receipt\"");
        const QString refused = refusal;
        refuse(
            [refused](const QString& sql, const std::vector<Value>&) { return sql.startsWith(refused); });
        // The report must be of the layout whose counts run the refused statement; the item_index
        // query belongs with the 1998 cover.
        const long r = refused.contains("item_index") || refused.contains("1998") ? b.report1998 : b.report2007;
        EXPECT_FALSE(buildCounts(r, plant));
        // Lifted before the checks, since a failing ASSERT leaves the test at once and the next
        // pass begins with a DELETE.
        refuseNothing();
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains("Source: Tarnwick [UpdateSectionAmounts]")) << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains("refused for the test")) << boxes->shown[0].text.toStdString();
    }
}

}
