// The goods-and-services schedule: the events with goods-and-services receipts in the period,
// their item lines (leaving out the receipts the receipt schedule itemises) with the payment
// counts, and the pages: ten lines a page, the continuation pages headed by copies of the event.
#include "PrintTableBooks.h"
#include "ReportTablesSections.h"
#include "ReportTablesState.h"

using tw::Currency;
using tw::Value;

namespace {

class GoodsAndServices : public twtest::PrintTableBooks {
protected:
    long event(const char* name, const char* description, Cols more = {})
    {
        Cols cols{{"Committee_id", b.committee}, {"Name_ID", addName(QString::fromLatin1(name))},
                  {"start_date", "2024-01-01"}, {"end_date", "2024-12-31"}, {"Description", description},
                  {"Attendance", 40}};
        merge(cols, std::move(more));
        return insert("gns", cols);
    }
    long good(long eventID, const char* description, const char* price)
    {
        return insert("gns_items", {{"Committee_id", b.committee}, {"gns_id", eventID}, {"Description", description},
                                    {"Amount", dollars(price)}});
    }
    // A buyer's receipt at the event, and what it bought.
    long receipt(long eventID, const char* date, const char* amount, const Value& form = "CHK", const char* account = "CHK1",
                 const char* type = "GNS")
    {
        return insert("receipts", {{"Committee_id", b.committee}, {"type_code", type}, {"gns_link", eventID},
                                   {"trans_date", date}, {"Account_Code", account}, {"payment_form", form},
                                   {"Amount", dollars(amount)}, {"Name_ID", b.treasurer}});
    }
    void sold(long receiptID, long goodID, int count, const char* amount)
    {
        insert("receipts_gns_items", {{"Committee_id", b.committee}, {"receipt_id", receiptID}, {"gns_item_id", goodID},
                                      {"Count", count}, {"Amount", dollars(amount)}});
    }
    // A receipt of one item line: `count` of `goodID` for `amount`.
    long line(long eventID, const char* date, long goodID, int count, const char* amount, const Value& form = "CHK")
    {
        const long r = receipt(eventID, date, amount, form);
        sold(r, goodID, count, amount);
        return r;
    }

    // Builds the report with the goods-and-services section alone, after a receipt schedule
    // that itemises the receipts `itemised` (and lists `aggregated` without itemising them).
    bool buildGnS(long reportID, std::vector<long> itemised = {}, std::vector<long> aggregated = {})
    {
        std::vector<ReportTables::Section> order;
        order.push_back({"CRT_Receipts", "receipts", [this, itemised, aggregated](ReportTablesState& s) {
                             for (long id : itemised)
                                 insert("2002_Report_Receipt", {{"report_id", s.h.reportID}, {"original_id", id}, {"is_aggregate", false}});
                             for (long id : aggregated)
                                 insert("2002_Report_Receipt", {{"report_id", s.h.reportID}, {"original_id", id}, {"is_aggregate", true}});
                             return true;
                         }});
        for (auto& section : ReportTables::RunOrder())
            if (section.procedure == u"CRT_GnS")
                order.push_back(section);
        clsReportTables tables(order);
        return build(tables, reportID);
    }
    // The event rows in print order: description, amount, page, page total, page count, total.
    QStringList events(long reportID)
    {
        return rows("2002_Report_GnS", reportID, "description, amount, page_current, amount_page, page_max, amount_max",
                    "order_number");
    }
    // The number of item lines under each event row, in print order.
    QStringList linesPerRow(long reportID)
    {
        QStringList out;
        for (auto rs = query("SELECT g.page_current, count(i.unique_id) FROM \"2002_Report_GnS\" g "
                             "LEFT JOIN \"2002_Report_GnS_Item\" i ON i.report_gns_id = g.unique_id "
                             "WHERE g.report_id = ? GROUP BY g.unique_id ORDER BY g.order_number",
                             {reportID});
             rs && !rs->eof(); rs->moveNext())
            out << cells(*rs);
        return out;
    }
};

TEST_F(GoodsAndServices, NoEventOfThePeriodWritesNothing)
{
    const long fair = event("COUNTY FAIR", "FAIR");
    line(fair, "2024-04-02", good(fair, "PIE", "5"), 1, "5");   // after the 2007 report's period
    event("PICNIC", "NO SALES");
    event("DINNER", "OTHER TYPE");
    receipt(fair, "2024-02-01", "10", "CHK", "CHK1", "GEN");
    EXPECT_TRUE(buildGnS(b.report2007));
    EXPECT_EQ(count("2002_Report_GnS", b.report2007), 0);
    EXPECT_EQ(count("2002_Report_GnS_Item", b.report2007), 0);
}

TEST_F(GoodsAndServices, AnEventWhoseReceiptsAreAllItemisedKeepsItsRow)
{
    const long dinner = event("GALA DINNER", "GALA");
    const long plate = good(dinner, "PLATE", "60");
    const long r1 = line(dinner, "2024-02-01", plate, 1, "60");
    const long r2 = line(dinner, "2024-02-02", plate, 2, "120");
    ASSERT_TRUE(buildGnS(b.report2007, {r1, r2}));
    EXPECT_EQ(events(b.report2007), QStringList({"GALA|180|1|0|1|0"}));
    EXPECT_EQ(count("2002_Report_GnS_Item", b.report2007), 0);
}

TEST_F(GoodsAndServices, ItemLinesByDayAccountAndItemWithTheirPaymentCounts)
{
    const long fair = event("COUNTY FAIR", "FAIR", {{"start_date", "2023-12-30"}, {"end_date", Value()}});
    const long pie = good(fair, "PIE", "5");
    const long jam = good(fair, "JAM", "3.5");
    // One day, one account, one item: one line, whatever the receipts' payment forms.
    line(fair, "2024-02-10", pie, 2, "10", "CHK");
    line(fair, "2024-02-10", pie, 3, "15", "CSH");
    line(fair, "2024-02-10", pie, 1, "5", Value());
    line(fair, "2024-02-10", pie, 4, "20", "CRD");
    // The same day on another account, another item, a receipt without items, a receipt the
    // receipt schedule itemises and one it aggregates.
    const long r = receipt(fair, "2024-02-10", "7", "CHK", "SAV1");
    sold(r, jam, 2, "7");
    receipt(fair, "2024-02-11", "25", "CSH");
    const long itemised = line(fair, "2024-02-12", pie, 10, "50");
    const long aggregated = line(fair, "2024-02-13", jam, 1, "3.5", "CSH");
    // The type code in any case.
    const long lowerCase = line(fair, "2024-02-13", jam, 1, "3.5", "CSH");
    exec("UPDATE receipts SET type_code = 'gns' WHERE unique_id = ?", {lowerCase});

    ASSERT_TRUE(buildGnS(b.report2007, {itemised}, {aggregated}));
    EXPECT_EQ(rows("2002_Report_GnS_Item", b.report2007,
                   "date(trans_date), account_code, description, amount_per, count_all, amount_total, payment_check, "
                   "payment_cash, payment_other",
                   "trans_date, account_code, description"),
              QStringList({"2024-02-10|CHK1|PIE|5|10|50|2|3|5", "2024-02-10|SAV1|JAM|3.5|2|7|2|0|0",
                           "2024-02-11|CHK1|NULL|NULL|NULL|NULL|0|0|0", "2024-02-13|CHK1|JAM|3.5|2|7|0|2|0"}));
    EXPECT_EQ(events(b.report2007), QStringList({"FAIR|139|1|64|1|64"}));
}

TEST_F(GoodsAndServices, LongEventsRunOntoContinuationPages)
{
    // 23 lines of ALPHA (line k for k dollars), exactly 10 of BRAVO.
    const long alpha = event("ALPHA CLUB", "ALPHA");
    const long bravo = event("BRAVO CLUB", "BRAVO");
    for (int k = 1; k <= 23; ++k) {
        const QByteArray amount = QByteArray::number(k);
        line(alpha, "2024-02-01", good(alpha, qPrintable(QString("GOOD %1").arg(k, 2, 10, QChar('0'))), amount), 1, amount);
    }
    for (int k = 1; k <= 10; ++k)
        line(bravo, qPrintable(QString("2024-03-%1").arg(k, 2, 10, QChar('0'))), good(bravo, "MUG", "2"), 1, "2");

    ASSERT_TRUE(buildGnS(b.report2007));
    EXPECT_EQ(events(b.report2007), QStringList({"ALPHA|276|1|55|4|296", "ALPHA|276|2|155|4|296", "ALPHA|276|3|66|4|296",
                                                 "BRAVO|20|4|20|4|296"}));
    EXPECT_EQ(linesPerRow(b.report2007), QStringList({"1|10", "2|10", "3|3", "4|10"}));
    // Lines 11 to 20 under the first copy, in their order.
    EXPECT_EQ(rows("2002_Report_GnS_Item", b.report2007, "description", "report_gns_id, description").filter("GOOD").mid(10, 10),
              QStringList({"GOOD 11", "GOOD 12", "GOOD 13", "GOOD 14", "GOOD 15", "GOOD 16", "GOOD 17", "GOOD 18",
                           "GOOD 19", "GOOD 20"}));
    EXPECT_EQ(rows("2002_Report_GnS", b.report2007, "order_number", "order_number"), QStringList({"11", "21", "24", "34"}));
}

TEST_F(GoodsAndServices, TwoEventsOfOneNameEachOnTheirOwnPages)
{
    const long name = addName("TOWN SOCIETY");
    const long first = event("UNUSED", "FIRST", {{"Name_ID", name}});
    const long second = event("UNUSED", "SECOND", {{"Name_ID", name}});
    const long cake = good(first, "CAKE", "4");
    const long tea = good(second, "TEA", "1");
    line(first, "2024-01-05", cake, 1, "4");
    line(second, "2024-01-10", tea, 2, "2");
    line(first, "2024-01-20", cake, 2, "8");
    line(second, "2024-01-25", tea, 3, "3");
    ASSERT_TRUE(buildGnS(b.report2007));
    EXPECT_EQ(events(b.report2007), QStringList({"FIRST|12|1|12|2|17", "SECOND|5|2|5|2|17"}));
    EXPECT_EQ(linesPerRow(b.report2007), QStringList({"1|2", "2|2"}));
}

TEST_F(GoodsAndServices, The1998LayoutHasNoSchedule)
{
    const long fair = event("COUNTY FAIR", "FAIR", {{"start_date", "2024-01-01"}, {"end_date", "2024-12-31"}});
    const long pie = good(fair, "PIE", "5");
    line(fair, "2024-02-10", pie, 1, "5");
    line(fair, "2024-08-10", pie, 1, "5");
    ASSERT_TRUE(buildGnS(b.report1998));
    EXPECT_EQ(count("2002_Report_GnS", b.report1998), 0);
    // The report kinds and committees without the schedule: with the debt schedules (debts_test.cpp).
}

}
