// Page numbers and line amounts of the 2002 schedules: what each paging call writes, on which
// table and rows, and what it refuses.
#include "PrintTableBooks.h"
#include "ReportTablesPaging.h"

using tw::Currency;
using tw::Value;
using namespace ReportTables;

namespace {

// Runs the two paging calls against real tables and reads the columns back with SQL.
// UpdateAmountsByType writes either one page's amount or a line's page count and total, as its
// last argument chooses; UpdatePageByType writes one row's page and position, or only its deleted
// mark. The tests insert bare rows through the fixture, make a call with a row-kind code, then
// check both the rows that should change and neighbours that should not. The state and the second
// report's id are set afresh before each test.
class Paging : public twtest::PrintTableBooks {
protected:
    // The base fixture goes first, because the state and both report ids are taken from its books.
    void SetUp() override
    {
        PrintTableBooks::SetUp();
        s = state(b.report2007);
        other = b.report2003;
    }
    // The form number is named for a null form only on tables whose name contains Receipt,
    // Expenditure or Debt, where it is stored as an explicit NULL. Elsewhere a null form leaves
    // the column out of the insert.
    long row(const char* table, long reportID, const Value& form, long page)
    {
        Cols cols{{"report_id", reportID}, {"page_current", page}};
        if (!form.isNull() || QString(table).contains("Receipt") || QString(table).contains("Expenditure")
            || QString(table).contains("Debt"))
            cols.push_back({"form_number", form});
        return insert(table, cols);
    }
    // Gives page amount, page count and total as one text. NULL is spelled out so that a column
    // never written differs from one holding zero: "125.5|NULL|NULL" means only the page amount
    // was set.
    QString amounts(const char* table, long id)
    {
        const auto rs = query(QString("SELECT amount_page, page_max, amount_max FROM \"%1\" WHERE unique_id = ?").arg(table), {id});
        QStringList cells;
        for (int i = 0; i < 3; ++i)
            cells << (rs->field(i).isNull() ? QStringLiteral("NULL") : rs->field(i).text());
        return cells.join(u'|');
    }

    ReportTablesState s;
    long other = 0;
};

TEST_F(Paging, APageTotalReachesTheRowsOfThatPageAndForm)
{
    const long match = row("2002_Report_Receipt", s.h.reportID, "1205", 3);
    // Each of these three rows differs from the matching one in a single key: page, form or
    // report. An update that dropped one of those conditions would change the row that tests it.
    const long otherPage = row("2002_Report_Receipt", s.h.reportID, "1205", 2);
    const long otherForm = row("2002_Report_Receipt", s.h.reportID, "1210", 3);
    const long otherReport = row("2002_Report_Receipt", other, "1205", 3);
    // With false as the last argument, 3 selects the page and only its amount is written.
    EXPECT_TRUE(UpdateAmountsByType(s, kReceiptRows, "1205", 3, *Currency::parse(u"125.5"), false));
    EXPECT_EQ(amounts("2002_Report_Receipt", match), "125.5|NULL|NULL");
    for (long id : {otherPage, otherForm, otherReport})
        EXPECT_EQ(amounts("2002_Report_Receipt", id), "NULL|NULL|NULL") << id;
}

TEST_F(Paging, ATotalReachesEveryRowOfItsLineOnTablesByFormOrWhole)
{
    // Tables not kept by form: every row of the report, whatever form number is passed.
    const long t1 = row("2002_Report_Transfer", s.h.reportID, Value(), 1);
    const long t2 = row("2002_Report_Transfer", s.h.reportID, Value(), 2);
    const long tOther = row("2002_Report_Transfer", other, Value(), 1);
    // With true, 2 is the page count to store and selects nothing, so the rows on pages 1 and 2
    // both read 2 and 900.
    EXPECT_TRUE(UpdateAmountsByType(s, kTransferRows, "anything", 2, Currency::fromDollars(900), true));
    EXPECT_EQ(amounts("2002_Report_Transfer", t1), "NULL|2|900");
    EXPECT_EQ(amounts("2002_Report_Transfer", t2), "NULL|2|900");
    EXPECT_EQ(amounts("2002_Report_Transfer", tOther), "NULL|NULL|NULL");

    // Tables kept by form: the form's rows, those marked deleted (printed in an earlier entry)
    // included, so the line has one total; a form number holding a quote matches exactly.
    const long kept = row("2002_Report_Expenditure", s.h.reportID, "13'10", 1);
    const long merged = row("2002_Report_Expenditure", s.h.reportID, "13'10", 1);
    exec("UPDATE \"2002_Report_Expenditure\" SET delete_flag = 1 WHERE unique_id = ?", {merged});
    // The same digits without the quote, to show that the quote takes part in the comparison.
    const long near = row("2002_Report_Expenditure", s.h.reportID, "1310", 1);
    const long empty = row("2002_Report_Expenditure", s.h.reportID, "", 2);
    const long none = row("2002_Report_Expenditure", s.h.reportID, Value(), 2);
    EXPECT_TRUE(UpdateAmountsByType(s, kExpenditureRows, "13'10", 1, Currency::fromCents(1234), true));
    EXPECT_EQ(amounts("2002_Report_Expenditure", kept), "NULL|1|12.34");
    EXPECT_EQ(amounts("2002_Report_Expenditure", merged), "NULL|1|12.34");
    EXPECT_EQ(amounts("2002_Report_Expenditure", near), "NULL|NULL|NULL");
    // The empty form number is a line of its own; a row with none belongs to no line.
    EXPECT_TRUE(UpdateAmountsByType(s, kExpenditureRows, "", 2, Currency::fromDollars(7), true));
    EXPECT_EQ(amounts("2002_Report_Expenditure", empty), "NULL|2|7");
    // In SQL, NULL is not equal to the empty text, so this row stays out of that line.
    EXPECT_EQ(amounts("2002_Report_Expenditure", none), "NULL|NULL|NULL");
}

TEST_F(Paging, CodesWithoutATableWriteNothing)
{
    const long receipt = row("2002_Report_Receipt", s.h.reportID, "1205", 1);
    for (long code : {0L, 1L, 5L, 11L, -2L}) {
        EXPECT_FALSE(UpdateAmountsByType(s, code, "1205", 1, Currency::fromDollars(1), true)) << code;
        EXPECT_FALSE(UpdatePageByType(s, code, receipt, 1, 1, false)) << code;
    }
    // Expenditure items take a page and position, as the next test shows, but no amounts.
    EXPECT_FALSE(UpdateAmountsByType(s, kExpenditureItemRows, "", 1, Currency::fromDollars(1), true));
    EXPECT_EQ(amounts("2002_Report_Receipt", receipt), "NULL|NULL|NULL");
    // A refused code is reported by the return value alone; a failing statement also shows a box.
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(Paging, EachRowGetsItsPageAndPositionOrItsDeletedMark)
{
    struct Case {
        long code;
        const char* table;
    };
    const Case cases[] = {{kReceiptRows, "2002_Report_Receipt"},     {kExpenditureRows, "2002_Report_Expenditure"},
                          {kDebtRows, "2002_Report_Debt"},           {kTransferRows, "2002_Report_Transfer"},
                          {kGnSRows, "2002_Report_GnS"},             {kIndExpRows, "2002_Ind_Exp_Report"},
                          {kExemptSaleRows, "2002_Report_Exempt_Sale"},
                          {kExpenditureItemRows, "2002_Report_Expenditure_Item"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const long id = insert(c.table, {{"report_id", s.h.reportID}});
        // A second row of the same report, which must stay unpaged: the call goes by row id.
        const long next = insert(c.table, {{"report_id", s.h.reportID}});
        EXPECT_TRUE(UpdatePageByType(s, c.code, id, 4, 17, false));
        // Joining with NULL gives NULL in SQL, so "4/17" proves that both columns were written.
        EXPECT_EQ(scalar(QString("SELECT page_current || '/' || order_number FROM \"%1\" WHERE unique_id = ?").arg(c.table), {id})
                      .text(),
                  "4/17");
        EXPECT_TRUE(scalar(QString("SELECT page_current FROM \"%1\" WHERE unique_id = ?").arg(c.table), {next}).isNull());
    }
    // Marked deleted: the flag and nothing else; for the debts the mark is on the item row.
    const long receipt = insert("2002_Report_Receipt", {{"report_id", s.h.reportID}, {"page_current", 2}});
    // The page and position passed here, 9 and 9, are ignored: the row stays on page 2.
    EXPECT_TRUE(UpdatePageByType(s, kReceiptRows, receipt, 9, 9, true));
    EXPECT_EQ(scalar("SELECT delete_flag || '/' || page_current FROM \"2002_Report_Receipt\" WHERE unique_id = ?", {receipt}).text(),
              "1/2");
    // With one key in both tables, a mark put on the wrong table would find a row there and show
    // up.
    const long item = 9001;   // the same key in both tables
    insert("2002_Report_Debt_Item", {{"unique_id", item}, {"report_id", s.h.reportID}});
    insert("2002_Report_Debt", {{"unique_id", item}, {"report_id", s.h.reportID}});
    EXPECT_TRUE(UpdatePageByType(s, kDebtRows, item, 1, 1, true));
    EXPECT_TRUE(scalar("SELECT delete_flag FROM \"2002_Report_Debt_Item\" WHERE unique_id = ?", {item}).toBool());
    EXPECT_FALSE(scalar("SELECT delete_flag FROM \"2002_Report_Debt\" WHERE unique_id = ?", {item}).toBool());
}

TEST_F(Paging, AStatementThatFailsGivesFalseWithItsBox)
{
    // A report row of a table whose paging columns are gone stands for a statement that fails.
    exec("ALTER TABLE \"2002_Report_GnS\" DROP COLUMN amount_page");
    EXPECT_FALSE(UpdateAmountsByType(s, kGnSRows, "", 1, Currency::fromDollars(1), false));
    // The check must stop the test here, since the lines below read the first box.
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("Source: Tarnwick [UpdateAmountsByType]")) << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("amount_page")) << "the database's own reason";
}

}
