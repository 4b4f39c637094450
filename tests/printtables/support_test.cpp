// The administrative-support schedule: what the parent entity gave in the period, totalled by
// support type on every row, one row per description of the other support and the category row.
#include "PrintTableBooks.h"
#include "RefusingConnection.h"
#include "ReportTablesSections.h"
#include "SqliteConnection.h"

using tw::Value;

namespace {

// Runs the CRT_Support section alone against a set of test books and reads back the rows it leaves
// in 2002_Report_Support. A test enters receipts through support(), builds with buildSupport() and
// compares supportRows() with pipe-separated text in order_number order. The tests cover the
// totals by type, the rows for other support, the reports that get no schedule, and a build broken
// off by a refused insert. The receipts refer to the parent name that SetUp creates, so it has to
// exist before the first of them.
class Support : public twtest::PrintTableBooks {
protected:
    void TearDown() override
    {
        // The predicate can hold references to locals of a test body, as the counting one in the
        // last test does, and that body has returned by now. It is emptied before the base
        // teardown runs, and the plain SQLite backend is registered again so that the next test
        // does not inherit the refusing one.
        twtest::RefusingConnection::refuses() = {};
        tw::db::RegisterSqliteBackend();
        PrintTableBooks::TearDown();
    }
    long support(const char* type, const char* amount, const char* date = "2024-02-01", const Value& description = {})
    {
        // A blank amount is stored as null, not as zero. The default date lies in the first
        // quarter of 2024, the period of report2007, so a receipt counts there unless the test
        // dates it otherwise.
        return addBookRow("receipts", b.committee,
                          {{"type_code", "ADSP"}, {"support_type_code", type},
                           {"Amount", *amount ? Value(dollars(amount)) : Value()}, {"trans_date", date},
                           {"Description", description}, {"Name_ID", parent}});
    }
    // The support section alone, the committee's parent entity named as the rebuild names it.
    bool buildSupport(long reportID, const QString& parentName = "QUARVEL UNION")
    {
        std::vector<ReportTables::Section> order;
        for (auto& section : ReportTables::RunOrder())
            if (section.procedure == u"CRT_Support")
                order.push_back(section);
        clsReportTables tables(order);
        ReportHeader h = header(reportID);
        // Set after header() has filled in the rest, so that the caller's name is the one the
        // section sees.
        h.parentEntityName = parentName;
        return tables.CreateReportTable(h);
    }
    QStringList supportRows(long reportID, const char* columns)
    {
        return rows("2002_Report_Support", reportID, columns, "order_number");
    }
    // The nine columns by type, then the page and schedule totals. Amounts read back this way are
    // in ten-thousandths of a dollar: 125.5 comes out as 1255000.
    static constexpr const char* kTotals =
        "records_amount + 0, billing_amount + 0, computer_amount + 0, mailing_amount + 0, supplies_amount + 0, "
        "fundraising_amount + 0, membership_amount + 0, space_amount + 0, labor_amount + 0, amount_page + 0, "
        "amount_max + 0";
    long parent = 0;
    void SetUp() override
    {
        // addName writes to the books, which the base SetUp prepares, so the base goes first.
        PrintTableBooks::SetUp();
        parent = addName("QUARVEL UNION");
    }
};

TEST_F(Support, TotalsByTypeOnOneCategoryRow)
{
    support("REC", "100");
    support("REC", "25.5", "2024-01-01");
    support("PEL", "250", "2024-03-31 18:00:00");
    support("PEL", "999", "2024-04-01");    // after the period
    support("PEL", "999", "2023-12-31");    // before it
    support("REC", "");                     // no amount: nothing
    ASSERT_TRUE(buildSupport(b.report2007));
    // REC is 100 + 25.5 = 125.5 in the first column and PEL 250 in the ninth, together 375.5. The
    // receipt of 18:00 on 31 March is in, so the period includes the whole of its last day.
    EXPECT_EQ(supportRows(b.report2007, kTotals), QStringList{"1255000|0|0|0|0|0|0|0|2500000|3755000|3755000"});
    EXPECT_EQ(supportRows(b.report2007, "order_number, type_code, type_Desc, amount + 0, description, page_current, page_max"),
              QStringList{"0|NULL||0|NULL|1|1"});
    EXPECT_EQ(row("2002_Report_Support", b.report2007,
                  "original_id, original_name_id, is_amendment, committee_name, tav_id, parent_entity_name, "
                  "date_entered IS NOT NULL, date_logged IS NOT NULL"),
              QString("%1|%1|False|FRIENDS OF QUARVEL|ABC-123456-C-001|QUARVEL UNION|1|1").arg(b.committee));
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(Support, EachTypeHasItsColumnAndOtherSupportItsRows)
{
    const char* const types[] = {"REC", "BLL", "CSR", "MAL", "SUP", "FRA", "MEM", "SPC", "PEL"};
    int dollarsOf = 1;
    for (const char* t : types)
        support(t, qPrintable(QString::number(dollarsOf++)));
    support("OTH", "10", "2024-02-01", "WEBSITE");
    support("OTH", "5", "2024-02-02", "WEBSITE");
    support("OTH", "7", "2024-02-03", "BOB'S PHONES");
    support("XYZ", "1000");   // a type the schedule has no column for: the grand total only
    ASSERT_TRUE(buildSupport(b.report2007));
    // The nine types make 1 + 2 + ... + 9 = 45, the OTH receipts 22 and XYZ 1000, which gives 1067
    // for the page and the schedule. The different amounts per type would show two columns
    // swapped.
    const QString totals = "10000|20000|30000|40000|50000|60000|70000|80000|90000|10670000|10670000";
    // The same totals stand on the category row and on both description rows. The WEBSITE receipts
    // of 10 and 5 share one row of 15.
    EXPECT_EQ(supportRows(b.report2007, kTotals), QStringList(3, totals));
    // In description order, after the category row.
    EXPECT_EQ(supportRows(b.report2007, "order_number, type_code, description, amount + 0"),
              (QStringList{"0|NULL|NULL|0", "1|OTH|BOB'S PHONES|70000", "2|OTH|WEBSITE|150000"}));
}

TEST_F(Support, ReportsWithoutASupportSchedule)
{
    // One receipt falls in the quarter of report2007 and one in that of report1998, so those cases
    // come out empty because of the report, the committee or the parent name, and not for want of
    // receipts.
    support("REC", "100");
    support("REC", "100", "2024-08-01");
    struct Case {
        const char* why;
        long report;
        const char* subType;
        const char* committeeType;
        const char* parentName;
    } cases[] = {
        {"no parent entity", b.report2007, "QTR1", "PAC", ""},
        {"IXE", b.report2007, "QTR1", "IXE", "QUARVEL UNION"},
        {"527", b.report2007, "QTR1", "527", "QUARVEL UNION"},
        {"the 1998 forms", b.report1998, "QTR3", "PAC", "QUARVEL UNION"},
        {"CIX", b.report2007, "CIX", "PAC", "QUARVEL UNION"},
        {"JQY", b.report2007, "JQY", "PAC", "QUARVEL UNION"},
        {"VEQ", b.report2007, "VEQ", "PAC", "QUARVEL UNION"},
        {"MVEQ", b.report2007, "MVEQ", "PAC", "QUARVEL UNION"},
        {"no support in the period", b.report2003, "QTR2", "PAC", "QUARVEL UNION"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        exec("UPDATE comm_report_new SET Sub_type_code = ? WHERE unique_id = ?", {c.subType, c.report});
        exec("UPDATE comm_info SET comm_type_code = ? WHERE unique_id = ?", {c.committeeType, b.committee});
        // Chosen again after the UPDATE, so that the build works from the new committee type and
        // not from facts read before it.
        chooseCommittee(b.committee);
        EXPECT_TRUE(buildSupport(c.report, c.parentName));
        EXPECT_EQ(count("2002_Report_Support", c.report), 0);
        exec("UPDATE comm_report_new SET Sub_type_code = 'QTR1' WHERE unique_id = ?", {b.report2007});
    }
}

// The rows the failed build wrote before the refused one go with it, and those of the build
// before it are kept.
TEST_F(Support, AnInsertThatFailsEndsTheSectionAndLeavesTheRowsAsTheyWere)
{
    support("OTH", "10", "2024-02-01", "A");
    support("OTH", "20", "2024-02-01", "B");
    ASSERT_TRUE(buildSupport(b.report2007));
    const QStringList before = supportRows(b.report2007, "order_number, description");
    // Without these rows in place, the comparison after the failed build could pass on an empty
    // table.
    ASSERT_TRUE(before.contains("1|A") && before.contains("2|B")) << before.join(u'/').toStdString();
    // Counts only inserts into the schedule, because && stops at the first false operand. The
    // first insert goes through and the second is refused, so the failed build has a written row
    // to undo.
    int inserts = 0;
    refuse([&](const QString& sql, const std::vector<Value>&) {
        return sql.startsWith("INSERT INTO \"2002_Report_Support\"") && ++inserts == 2;
    });
    EXPECT_FALSE(buildSupport(b.report2007));
    EXPECT_EQ(supportRows(b.report2007, "order_number, description"), before);
    // A depth of 0 shows that the failed section left no transaction open, which would otherwise
    // take in later writes.
    EXPECT_EQ(modGlobal::gDBConnection1->TransactionDepth(), 0);
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("Source: Tarnwick [CRT_Support]\r\nDescription: refused for the test"))
        << boxes->shown[0].text.toStdString();
}

}
