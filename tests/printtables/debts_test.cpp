// The debt schedules: the balances of each debt for the period on the 1998 and the 2003/2007
// layouts, which debts a report shows, the item rows, the fold of one creditor's items into
// printed rows of five, and the pages and totals of both schedules.
#include "PrintTableBooks.h"
#include "ReportTablesSections.h"
#include "ReportTablesState.h"
#include "modGlobal.h"

using tw::Currency;
using tw::Value;

namespace {

class Debts : public twtest::PrintTableBooks {
protected:
    // A debt of the committee: "BY" owed by it, "TO" owed to it.
    long debt(const char* type, long creditor, const Value& begin, const char* description, Cols more = {})
    {
        Cols cols{{"Committee_id", b.committee}, {"type_code", type}, {"Name_ID", creditor}, {"begin_balance", begin},
                  {"Description", description}, {"start_date", "2023-01-15"}, {"End_balance", Currency::fromDollars(100)}};
        merge(cols, std::move(more));
        return insert("debts", cols);
    }
    long item(long debtID, const char* date, const Value& amount, long payee, const char* description = "PRINTING")
    {
        return insert("debts_incurred_items", {{"Committee_id", b.committee}, {"debt_id", debtID}, {"Name_ID", payee},
                                               {"trans_date", date}, {"Amount", amount}, {"purpose_type_codes", "P"},
                                               {"Description", description}, {"Comment", "NOTE"}});
    }
    // A payment on the debt: made by the committee (an expenditure) or received (a receipt).
    void paid(bool byCommittee, long debtID, const char* date, const char* amount)
    {
        insert(byCommittee ? "expenditures" : "receipts",
               {{"Committee_id", b.committee}, {"type_code", "DEBT"}, {"debt_link", debtID}, {"Amount", dollars(amount)},
                {"trans_date", date}});
    }
    long org(const char* name, Cols more = {}) { return addName(QString::fromLatin1(name), true, std::move(more)); }

    // Builds the report with the debt section alone, as the program's run order reaches it.
    bool buildDebts(long reportID)
    {
        std::vector<ReportTables::Section> order;
        for (auto& section : ReportTables::RunOrder())
            if (section.procedure == u"CRT_Debts")
                order.push_back(section);
        clsReportTables tables(order);
        return build(tables, reportID);
    }
    QStringList debtRows(long reportID, const char* columns, bool layout1998 = false)
    {
        return rows(layout1998 ? "1998_Report_Debts" : "2002_Report_Debt", reportID, columns);
    }
    QStringList itemRows(long reportID, const char* columns)
    {
        return rows("2002_Report_Debt_Item", reportID, columns);
    }
    // The rows of any query, each row's values joined by "|".
    QStringList select(const QString& sql, const std::vector<Value>& params)
    {
        QStringList out;
        for (auto rs = query(sql, params); rs && !rs->eof(); rs->moveNext())
            out << cells(*rs);
        return out;
    }
    // The item rows still printed: date, page and page count.
    QStringList printedItems(long reportID)
    {
        return select("SELECT date(trans_date), page_current, page_max FROM \"2002_Report_Debt_Item\" "
                      "WHERE report_id = ? AND delete_flag = 0 ORDER BY unique_id",
                      {reportID});
    }
};

TEST_F(Debts, TheBalancesOfTheExampleOnEachLayout)
{
    struct Case {
        long report;
        const char* before;
        const char* within;
        bool layout1998;
        const char* expected;   // begin, incurred, paid, end
    } cases[] = {
        {b.report1998, "2024-05-10", "2024-08-10", true, "500|300|150|650"},
        {b.report2003, "2024-02-10", "2024-05-10", false, "550|100|0|650"},
        {b.report2007, "2023-11-10", "2024-02-10", false, "550|100|0|650"},
    };
    const long printer = org("ACME PRINTING");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        exec("DELETE FROM debts");
        exec("DELETE FROM debts_incurred_items");
        exec("DELETE FROM expenditures");
        const long d = debt("BY", printer, dollars("500"), "EXAMPLE", {{"End_balance", dollars("650")}});
        item(d, c.before, dollars("200"), printer);
        item(d, c.within, dollars("100"), printer);
        paid(true, d, c.before, "150");
        // A debt whose stored balance and amounts are missing counts them as 0.
        const long blank = debt("BY", printer, Value(), "NULLS");
        item(blank, c.within, Value(), printer);
        item(blank, c.within, dollars("25.0001"), printer);
        ASSERT_TRUE(buildDebts(c.report));
        EXPECT_EQ(debtRows(c.report, "description, begin_balance, amount_incurred, amount_paid, end_balance", c.layout1998),
                  QStringList({QString("EXAMPLE|") + c.expected, "NULLS|0|25.0001|0|25.0001"}));
    }
}

TEST_F(Debts, WhichDebtsAReportShows)
{
    const long creditor = org("LENDER CO");
    // 2007 report: 01/01/2024 to 03/31/2024; 1998 report: 07/01/2024 to 09/30/2024.
    const Cols settled{{"End_balance", Currency()}};
    const long old = debt("BY", creditor, dollars("100"), "SETTLED BEFORE", settled);
    item(old, "2023-11-01", dollars("10"), creditor);
    paid(true, old, "2023-12-31", "110");
    const long onStart = debt("BY", creditor, dollars("100"), "PAID ON THE FIRST DAY", settled);
    paid(true, onStart, "2024-01-01", "100");
    const long dayAfter = debt("BY", creditor, dollars("100"), "PAID THE DAY AFTER", settled);
    paid(true, dayAfter, "2024-01-02", "100");
    // Activity after the period brings the debt in, and the period's empty row goes again.
    const long later = debt("BY", creditor, Currency(), "ACTIVE LATER", settled);
    item(later, "2024-05-01", dollars("50"), creditor);
    paid(true, later, "2024-05-02", "50");
    // One paid off before the period and owed again after it: nothing of it is the period's.
    const long again = debt("BY", creditor, dollars("100"), "PAID BEFORE, OWED AFTER", settled);
    paid(true, again, "2023-12-31", "100");
    item(again, "2024-05-01", dollars("10"), creditor);
    paid(true, again, "2024-05-02", "10");
    debt("BY", creditor, dollars("75"), "DELETED", {{"date_deleted", "2023-12-31"}});
    debt("BY", creditor, dollars("75"), "NOT YET BEGUN", {{"start_date", "2024-10-15"}});
    const long owed = debt("TO", creditor, dollars("300"), "PAID ON THE LAST DAY", {{"End_balance", dollars("100")}});
    paid(false, owed, "2024-03-31", "100");
    paid(false, owed, "2024-09-30", "100");
    debt("BY", 999999, dollars("40"), "NOBODY");

    ASSERT_TRUE(buildDebts(b.report2007));
    EXPECT_EQ(rows("2002_Report_Debt", b.report2007, "description, begin_balance, amount_paid, end_balance", "original_id"),
              QStringList({"PAID ON THE FIRST DAY|100|100|0", "PAID THE DAY AFTER|100|100|0",
                           "PAID ON THE LAST DAY|300|100|200", "NOBODY|40|0|40"}));
    EXPECT_EQ(select("SELECT ifnull(name, ''), street1, city FROM \"2002_Report_Debt\" WHERE description = 'NOBODY'", {}),
              QStringList({"|NULL|NULL"}));

    // The 1998 layout shows the same debts by the same rule, each with its whole history to the
    // period's end: over the same quarter, and over its own third quarter, where only the debts
    // still owed are left.
    ASSERT_TRUE(buildDebts(b.report1998));
    EXPECT_EQ(rows("1998_Report_Debts", b.report1998, "description, amount_paid, end_balance", "original_id"),
              QStringList({"PAID ON THE LAST DAY|200|100", "NOBODY|0|40"}));
    exec("UPDATE comm_report_new SET start_date = '2024-01-01', end_date = '2024-03-31' WHERE unique_id = ?",
         {b.report1998});
    ASSERT_TRUE(buildDebts(b.report1998));
    EXPECT_EQ(rows("1998_Report_Debts", b.report1998, "description, begin_balance, amount_paid, end_balance", "original_id"),
              QStringList({"PAID ON THE FIRST DAY|100|100|0", "PAID THE DAY AFTER|100|100|0", "PAID ON THE LAST DAY|300|100|200",
                           "NOBODY|40|0|40"}));
}

TEST_F(Debts, ItemRowsOfThePeriod)
{
    const long creditor = org("SUPPLIER");
    const long two = debt("BY", creditor, dollars("10"), "TWO ITEMS");
    const long before = item(two, "2023-12-01", dollars("5"), creditor);
    const long first = item(two, "2024-01-05", dollars("6"), creditor, "O'BRIEN'S BILL");
    const long second = item(two, "2024-02-05", dollars("7"), creditor);
    const long none = debt("TO", org("DEBTOR"), dollars("10"), "NO ITEMS");
    const long gone = item(debt("BY", creditor, dollars("10"), "GONE", {{"date_deleted", "2023-06-01"}}), "2024-01-10",
                           dollars("8"), creditor);

    ASSERT_TRUE(buildDebts(b.report2007));
    const QString twoRow = scalar("SELECT unique_id FROM \"2002_Report_Debt\" WHERE original_id = ?", {two}).text();
    const QString noneRow = scalar("SELECT unique_id FROM \"2002_Report_Debt\" WHERE original_id = ?", {none}).text();
    EXPECT_EQ(itemRows(b.report2007, "report_debt_id, original_id, original_debt_id, amount, description"),
              QStringList({QString("%1|%2|%3|6|O'BRIEN'S BILL").arg(twoRow).arg(first).arg(two),
                           QString("%1|%2|%3|7|PRINTING").arg(twoRow).arg(second).arg(two),
                           QString("%1|NULL|NULL|NULL|NULL").arg(noneRow)}));
    EXPECT_EQ(scalar("SELECT count(*) FROM \"2002_Report_Debt_Item\" WHERE original_id IN (?, ?)", {before, gone}).toLong(), 0);

    // The 1998 layout has debt rows and no items.
    ASSERT_TRUE(buildDebts(b.report1998));
    EXPECT_EQ(rows("1998_Report_Debts", b.report1998, "description", "original_id"), QStringList({"TWO ITEMS", "NO ITEMS"}))
        << "a debt deleted before the period is on no layout";
    EXPECT_EQ(count("2002_Report_Debt", b.report1998), 0);
    EXPECT_EQ(count("2002_Report_Debt_Item", b.report1998), 0);
}

TEST_F(Debts, SevenItemsOfOneCreditorFoldIntoTwoPrintedRows)
{
    const long printer = org("ACME PRINTING", {{"m_address3", "POSTAL 1"}, {"m_is_us", true}});
    const long d = debt("BY", printer, Currency(), "PRESS WORK", {{"End_balance", dollars("700")}});
    std::vector<long> items;
    for (int day = 1; day <= 7; ++day)
        items.push_back(item(d, qPrintable(QString("2024-01-%1").arg(day, 2, 10, QChar('0'))), dollars("100"), printer));
    ASSERT_TRUE(buildDebts(b.report2007));

    EXPECT_EQ(itemRows(b.report2007, "original_id, delete_flag, original_id2, original_id3, original_id4, original_id5"),
              QStringList({QString("%1|False|%2|%3|%4|%5").arg(items[0]).arg(items[1]).arg(items[2]).arg(items[3]).arg(items[4]),
                           QString("%1|True|NULL|NULL|NULL|NULL").arg(items[1]), QString("%1|True|NULL|NULL|NULL|NULL").arg(items[2]),
                           QString("%1|True|NULL|NULL|NULL|NULL").arg(items[3]), QString("%1|True|NULL|NULL|NULL|NULL").arg(items[4]),
                           QString("%1|False|%2|NULL|NULL|NULL").arg(items[5]).arg(items[6]),
                           QString("%1|True|NULL|NULL|NULL|NULL").arg(items[6])}));
    // A folded item carries its payee, the postal text as it is.
    EXPECT_EQ(row("2002_Report_Debt_Item", b.report2007,
                  "name2, is_us2, postal2, amount2, date(trans_date2), purpose_type2, description2, comment2")
                  .section('/', 0, 0),
              "ACME PRINTING|True|POSTAL 1|100|2024-01-02|P|PRINTING|NOTE");
    // The debt row is on the second printed row's page and place; its balance counts once.
    EXPECT_EQ(debtRows(b.report2007, "form_number, page_current, order_number, page_max, amount_max"),
              QStringList({"1610|2|6|2|700"}));
}

// A folded item goes into the next free slot of the item row that began its debt's printed row:
// a debt owed to the committee takes the item's facts without its payee, one the committee owes
// the payee's too; an item whose payee record is gone folds like any other (no amount stays null,
// its printed name is empty, as on its own row).
TEST_F(Debts, AFoldIntoTheSlotsOfTheRowThatBeganIt)
{
    const long payee = org("PAYEE", {{"m_address3", "POSTAL 9"}, {"m_is_us", true}});
    const long to = debt("TO", org("DEBTOR"), Currency(), "OWED TO");
    const long first = item(to, "2024-02-02", dollars("1"), payee);
    const long due = item(to, "2024-02-03", dollars("12.5"), payee, "IT'S DUE");
    // No name record has these keys: the two sort first, by key, and the payee's item after them.
    const long gone = 999000;
    const long by = debt("BY", org("CREDITOR"), Currency(), "OWED BY");
    const long anchor = item(by, "2024-02-01", dollars("1"), gone);
    const long missing = item(by, "2024-02-04", Value(), gone + 1);
    const long named = item(by, "2024-02-05", dollars("3"), payee);
    ASSERT_TRUE(buildDebts(b.report2007));

    const auto of = [&](long itemID, const char* columns) {
        return select(QString("SELECT %1 FROM \"2002_Report_Debt_Item\" WHERE original_id = ?").arg(columns), {itemID});
    };
    EXPECT_EQ(of(first, "original_id2, amount2, date(trans_date2), description2, original_name_id2, name2, postal2, is_us2"),
              QStringList{QString("%1|12.5|2024-02-03|IT'S DUE|NULL|NULL|NULL|False").arg(due)});
    EXPECT_EQ(of(anchor, "original_id2, amount2, name2, is_us2, original_id3, name3, is_us3, postal3"),
              QStringList{QString("%1|NULL||False|%2|PAYEE|True|POSTAL 9").arg(missing).arg(named)});
    // The slots left free hold nothing, the payee's columns included.
    EXPECT_EQ(of(anchor, "original_id4, name4, name_sort4, zip4, phone4, is_us4, original_id5, name5"),
              QStringList{"NULL|NULL|NULL|NULL|NULL|False|NULL|NULL"});
    for (long folded : {due, missing, named})
        EXPECT_EQ(of(folded, "delete_flag, original_id2"), QStringList{"True|NULL"}) << folded;
}

TEST_F(Debts, AFullRowMakesTheNextItemStartItsOwn)
{
    // Twelve items of one creditor: rows of five, five and two.
    const long printer = org("ACME PRINTING");
    const long d = debt("BY", printer, Currency(), "LONG JOB");
    for (int day = 1; day <= 12; ++day)
        item(d, qPrintable(QString("2024-02-%1").arg(day, 2, 10, QChar('0'))), dollars("1"), printer);
    ASSERT_TRUE(buildDebts(b.report2007));
    EXPECT_EQ(scalar("SELECT count(*) FROM \"2002_Report_Debt_Item\" WHERE report_id = ? AND delete_flag = 0",
                     {b.report2007}).toLong(),
              3);
    EXPECT_EQ(itemRows(b.report2007, "trans_date").size(), 12);
    EXPECT_EQ(printedItems(b.report2007), QStringList({"2024-02-01|1|3", "2024-02-06|2|3", "2024-02-11|3|3"}));
}

TEST_F(Debts, PagesAndTotalsOfBothSchedules)
{
    // Three creditors on each schedule, one item each in the period.
    const char* names[] = {"ALPHA", "BRAVO", "CHARLIE"};
    for (int n = 0; n < 3; ++n) {
        const long creditor = org(names[n]);
        const long by = debt("BY", creditor, dollars(qPrintable(QString::number(10 * (n + 1)))), names[n]);
        item(by, "2024-02-01", dollars("1"), creditor);
        const long to = debt("TO", creditor, dollars(qPrintable(QString::number(100 * (n + 1)))), names[n]);
        item(to, "2024-02-01", dollars("2"), creditor);
    }
    ASSERT_TRUE(buildDebts(b.report2007));
    EXPECT_EQ(rows("2002_Report_Debt", b.report2007, "form_number, description, page_current, amount_page, page_max, amount_max",
                   "form_number, order_number"),
              QStringList({"1610|ALPHA|1|11|3|63", "1610|BRAVO|2|21|3|63", "1610|CHARLIE|3|31|3|63",
                           "1620|ALPHA|1|304|2|606", "1620|BRAVO|1|304|2|606", "1620|CHARLIE|2|302|2|606"}));
    // The 2007 item pages: one a page on 1610; two a page on 1620, the third on page 2.
    EXPECT_EQ(select("SELECT d.form_number, d.description, i.page_current, i.page_max FROM \"2002_Report_Debt\" d "
                     "JOIN \"2002_Report_Debt_Item\" i ON i.report_debt_id = d.unique_id WHERE d.report_id = ? "
                     "ORDER BY d.form_number, d.order_number",
                     {b.report2007}),
              QStringList({"1610|ALPHA|1|3", "1610|BRAVO|2|3", "1610|CHARLIE|3|3", "1620|ALPHA|1|2", "1620|BRAVO|1|2",
                           "1620|CHARLIE|2|2"}));
}

TEST_F(Debts, EachPagesAmountIsTheBalancesOfTheDebtRowsPrintedOnIt)
{
    // ALPHA's debt prints on page 1; BRAVO's seven items fold into two printed rows (five and two)
    // on pages 2 and 3, and the debt row, with its balance, ends on page 3. The same on the
    // schedule of debts owed to the committee, two rows a page.
    for (const char* type : {"BY", "TO"}) {
        const long alpha = org(qPrintable(QString("ALPHA %1").arg(type)));
        item(debt(type, alpha, dollars("40"), "ALPHA"), "2024-01-05", dollars("10"), alpha);
        const long bravo = org(qPrintable(QString("BRAVO %1").arg(type)));
        const long d = debt(type, bravo, dollars("10"), "BRAVO");
        for (int day = 1; day <= 7; ++day)
            item(d, qPrintable(QString("2024-02-%1").arg(day, 2, 10, QChar('0'))), dollars("30"), bravo);
    }
    ASSERT_TRUE(buildDebts(b.report2007));
    EXPECT_EQ(rows("2002_Report_Debt", b.report2007, "form_number, description, page_current, end_balance, amount_page, amount_max",
                   "form_number, order_number"),
              QStringList({"1610|ALPHA|1|50|50|270", "1610|BRAVO|3|220|220|270", "1620|ALPHA|1|50|50|270",
                           "1620|BRAVO|2|220|220|270"}));
    // Whatever the layout: each debt row's page amount is what the debt rows of its page owe.
    EXPECT_EQ(select("SELECT count(*) FROM \"2002_Report_Debt\" d WHERE d.report_id = ? AND d.amount_page <> "
                     "(SELECT sum(o.end_balance) FROM \"2002_Report_Debt\" o WHERE o.report_id = d.report_id "
                     "AND o.form_number = d.form_number AND o.page_current = d.page_current)",
                     {b.report2007}),
              QStringList{"0"});
}

TEST_F(Debts, ADebtWhoseRowsComeBackAddsItsBalanceOnce)
{
    // The rows go by the items' payees: X (AAA), Y (BBB), X (CCC).
    const long x = debt("BY", org("CREDITOR X"), dollars("100"), "X");
    const long y = debt("BY", org("CREDITOR Y"), dollars("40"), "Y");
    item(x, "2024-02-01", dollars("1"), org("AAA"));
    item(y, "2024-02-01", dollars("1"), org("BBB"));
    item(x, "2024-02-02", dollars("1"), org("CCC"));
    ASSERT_TRUE(buildDebts(b.report2007));
    EXPECT_EQ(debtRows(b.report2007, "description, end_balance, page_current, page_max, amount_max"),
              QStringList({"X|102|3|3|143", "Y|41|2|3|143"}));
}

// A law office's two debts: LEGAL ADVICE with items of 200.00 and 150.00, FILING REVIEW with one
// of 90.00 between them in date. Each debt prints its own row with its own items (the review's is
// not folded under the advice), and both balances count in the page amounts and the schedule's
// total, on both schedules.
TEST_F(Debts, TwoDebtsOfOneCreditorEachPrintTheirOwnItemsAndBalance)
{
    for (const char* type : {"BY", "TO"}) {
        const long law = org(qPrintable(QString("HALE LAW OFFICE %1").arg(type)));
        const long advice = debt(type, law, Currency(), "LEGAL ADVICE");
        const long review = debt(type, law, Currency(), "FILING REVIEW");
        item(advice, "2024-01-10", dollars("200"), law, "ADVICE");
        item(review, "2024-02-05", dollars("90"), law, "REVIEW");
        item(advice, "2024-02-20", dollars("150"), law, "MORE ADVICE");
    }
    ASSERT_TRUE(buildDebts(b.report2007));
    EXPECT_EQ(rows("2002_Report_Debt", b.report2007, "form_number, description, end_balance, page_current, amount_page, amount_max",
                   "form_number, order_number"),
              QStringList({"1610|LEGAL ADVICE|350|1|350|440", "1610|FILING REVIEW|90|2|90|440",
                           "1620|LEGAL ADVICE|350|1|440|440", "1620|FILING REVIEW|90|1|440|440"}));
    // The items still printed, each under its own debt: the advice's second in its first's slot.
    EXPECT_EQ(select("SELECT d.form_number, d.description, i.description, ifnull(i.description2, '') "
                     "FROM \"2002_Report_Debt_Item\" i JOIN \"2002_Report_Debt\" d ON d.unique_id = i.report_debt_id "
                     "WHERE i.report_id = ? AND i.delete_flag = 0 ORDER BY d.form_number, d.order_number",
                     {b.report2007}),
              QStringList({"1610|LEGAL ADVICE|ADVICE|MORE ADVICE", "1610|FILING REVIEW|REVIEW|",
                           "1620|LEGAL ADVICE|ADVICE|MORE ADVICE", "1620|FILING REVIEW|REVIEW|"}));
}

TEST_F(Debts, ItemRowsOfEqualPlaceAndDateShareAPage)
{
    // Six items on one day: the fold leaves two item rows of the debt, both on its first page.
    const long printer = org("ACME PRINTING");
    const long d = debt("BY", printer, Currency(), "SAME DAY");
    for (int n = 0; n < 6; ++n)
        item(d, "2024-03-01", dollars("1"), printer);
    ASSERT_TRUE(buildDebts(b.report2007));
    EXPECT_EQ(printedItems(b.report2007), QStringList({"2024-03-01|1|2", "2024-03-01|1|2"}));
}

// Neither the debt nor the goods-and-services schedules for the independent-expenditure and
// qualifying reports, nor for committees that file on their own forms.
TEST_F(Debts, ReportsWithoutTheDebtAndGoodsAndServicesSchedules)
{
    const long creditor = org("SUPPLIER");
    item(debt("BY", creditor, dollars("10"), "OWED"), "2024-02-01", dollars("5"), creditor);
    const long fair = insert("gns", {{"Committee_id", b.committee}, {"Name_ID", creditor}, {"start_date", "2024-01-01"}});
    insert("receipts", {{"Committee_id", b.committee}, {"type_code", "GNS"}, {"gns_link", fair}, {"trans_date", "2024-02-10"},
                        {"Amount", dollars("5")}});
    ReportTablesState s;
    ASSERT_TRUE(modGlobal::SetUpDatabase(s.mConnection, true));
    s.h.reportID = b.report2007;
    s.h.committeeID = b.committee;
    s.h.formVersion = FormVersionCode::Forms2007;
    s.h.startDate = "01/01/2024";
    s.h.endDate = "03/31/2024";
    for (const char* subType : {"CIX", "JQY", "VEQ", "MVEQ"}) {
        s.h.reportCode = subType;
        EXPECT_TRUE(ReportTables::CRT_Debts(s)) << subType;
        EXPECT_TRUE(ReportTables::CRT_GnS(s)) << subType;
    }
    s.h.reportCode = "QTR1";
    for (const char* type : {"IXE", "527"}) {
        exec("UPDATE comm_info SET comm_type_code = ? WHERE unique_id = ?", {type, b.committee});
        chooseCommittee(b.committee);
        EXPECT_TRUE(ReportTables::CRT_Debts(s)) << type;
        EXPECT_TRUE(ReportTables::CRT_GnS(s)) << type;
    }
    for (const char* table : {"2002_Report_Debt", "2002_Report_Debt_Item", "2002_Report_GnS", "2002_Report_GnS_Item"})
        EXPECT_EQ(count(table, b.report2007), 0) << table;
}

}
