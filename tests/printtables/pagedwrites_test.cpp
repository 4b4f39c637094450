// The schedules paged before they are written (debts and their items, goods and services,
// transfers, exempt sales): a build writes the page values of its own report's rows and no
// other's, and a write that fails ends the section in one box, with nothing of it left.
#include "PrintTableBooks.h"
#include "ReportTablesSections.h"

using tw::Currency;
using tw::Value;

namespace {

class PagedWrites : public twtest::PrintTableBooks {
protected:
    // One row of each paged schedule in the 2007 report's quarter, and for the debts one item.
    void books()
    {
        const long creditor = addName("SUPPLIER", true);
        const long debt = insert("debts", {{"Committee_id", b.committee}, {"type_code", "BY"}, {"Name_ID", creditor},
                                           {"begin_balance", dollars("10")}, {"Description", "OWED"},
                                           {"start_date", "2023-01-15"}});
        insert("debts_incurred_items", {{"Committee_id", b.committee}, {"debt_id", debt}, {"Name_ID", creditor},
                                        {"trans_date", "2024-02-01"}, {"Amount", dollars("5")}});
        const long fair = insert("gns", {{"Committee_id", b.committee}, {"Name_ID", creditor}, {"start_date", "2024-01-01"},
                                         {"Description", "FAIR"}});
        const long pie = insert("gns_items", {{"Committee_id", b.committee}, {"gns_id", fair}, {"Description", "PIE"},
                                              {"Amount", dollars("5")}});
        const long bought = insert("receipts", {{"Committee_id", b.committee}, {"type_code", "GNS"}, {"gns_link", fair},
                                                {"trans_date", "2024-02-10"}, {"Amount", dollars("5")},
                                                {"payment_form", "CSH"}, {"Name_ID", b.treasurer}});
        insert("receipts_gns_items", {{"Committee_id", b.committee}, {"receipt_id", bought}, {"gns_item_id", pie},
                                      {"Count", 1}, {"Amount", dollars("5")}});
        addBookRow("transfers", b.committee, {{"Account_from_code", "CHK1"}, {"account_to_code", "SAV1"},
                                              {"Amount", dollars("50")}, {"trans_date", "2024-02-01"}});
        const long plan = addBookRow("exempt_sales", b.committee, {{"Plan_desc", "PLAN"}, {"submit_date", "2024-01-05"}});
        insert("comm_report_exempt_sale", {{"Report_id", b.report2007}, {"Committee_id", b.committee},
                                           {"exempt_sale_id", plan}, {"Total_raised", dollars("100")}});
    }
    bool buildOnly(const std::vector<const char*>& procedures, long reportID)
    {
        std::vector<ReportTables::Section> order;
        for (auto& section : ReportTables::RunOrder())
            for (const char* p : procedures)
                if (section.procedure == QLatin1String(p))
                    order.push_back(section);
        clsReportTables tables(order);
        return build(tables, reportID);
    }
    // Each paged table's rows of a report: their page values.
    QStringList pages(const char* table, long reportID)
    {
        return rows(table, reportID, "page_current, order_number, amount_page + 0, page_max, amount_max + 0");
    }
};

struct Schedule {
    const char* section;
    const char* table;
    const char* procedure;   // the procedure whose box a failed write shows
    const char* paged;       // its rows' page values after a build: page, order, page amount, pages, total
};
const Schedule kSchedules[] = {
    {"CRT_Debts", "2002_Report_Debt", "InsertDebts", "1|1|150000|1|150000"},
    {"CRT_GnS", "2002_Report_GnS", "InsertGnS", "1|2|50000|1|50000"},
    {"CRT_Transfers", "2002_Report_Transfer", "InsertTransfers", "1|1|500000|1|500000"},
    {"CRT_Exempt_Sales", "2002_Report_Exempt_Sale", "InsertExemptSales", "1|1|1000000|1|1000000"},
};

TEST_F(PagedWrites, ABuildPagesItsOwnReportsRowsAndNoOthers)
{
    books();
    // Rows of another report in each table, with page values of their own.
    const long other = reportOver("2024-01-01", "2024-03-31");
    for (const Schedule& s : kSchedules)
        insert(s.table, {{"report_id", other}, {"page_current", 7}, {"order_number", 7}, {"amount_page", dollars("7")},
                         {"page_max", 7}, {"amount_max", dollars("7")}});
    ASSERT_TRUE(buildOnly({"CRT_Debts", "CRT_GnS", "CRT_Transfers", "CRT_Exempt_Sales"}, b.report2007))
        << twtest::describeBoxes(*boxes).toStdString();
    for (const Schedule& s : kSchedules) {
        SCOPED_TRACE(s.table);
        EXPECT_EQ(pages(s.table, b.report2007), QStringList{s.paged});
        EXPECT_EQ(pages(s.table, other), QStringList{"7|7|70000|7|70000"});
    }
    // The debt's item row: its page among the items of its form, and not folded.
    EXPECT_EQ(rows("2002_Report_Debt_Item", b.report2007, "page_current, page_max, delete_flag"), QStringList{"1|1|False"});
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(PagedWrites, AWriteThatFailsEndsTheSectionInItsBoxWithNothingOfItLeft)
{
    books();
    for (const Schedule& s : kSchedules) {
        SCOPED_TRACE(s.table);
        boxes->clear();
        // A table whose page amount column is gone stands for a write that fails.
        exec(QString("ALTER TABLE \"%1\" RENAME COLUMN amount_page TO amount_page_gone").arg(s.table));
        EXPECT_FALSE(buildOnly({s.section}, b.report2007));
        exec(QString("ALTER TABLE \"%1\" RENAME COLUMN amount_page_gone TO amount_page").arg(s.table));
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains(QString("Source: Tarnwick [%1]").arg(s.procedure)))
            << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains("amount_page")) << "the database's own reason";
        EXPECT_EQ(count(s.table, b.report2007), 0);
    }
    // The debts' items and the events' lines, written after their rows: the rows go with them.
    for (const auto& [section, table, rowsTable, procedure] :
         {std::tuple{"CRT_Debts", "2002_Report_Debt_Item", "2002_Report_Debt", "InsertDebtItems"},
          std::tuple{"CRT_GnS", "2002_Report_GnS_Item", "2002_Report_GnS", "InsertGnSItems"}}) {
        SCOPED_TRACE(table);
        boxes->clear();
        exec(QString("CREATE TRIGGER refused BEFORE INSERT ON \"%1\" BEGIN SELECT RAISE(ABORT, 'refused for the test'); END")
                 .arg(table));
        EXPECT_FALSE(buildOnly({section}, b.report2007));
        exec("DROP TRIGGER refused");
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains(QString("Source: Tarnwick [%1]").arg(procedure)))
            << boxes->shown[0].text.toStdString();
        EXPECT_EQ(count(table, b.report2007), 0);
        EXPECT_EQ(count(rowsTable, b.report2007), 0);
    }
}

}
