// The expenditure schedules' entries and pages: a payee's transactions folded into the slots of
// one entry, the candidate items of an independent expenditure, page breaks by line, page and
// line totals; and the extra slots themselves.
#include "ExpenditureBooks.h"
#include "RefusingConnection.h"
#include "ReportTablesExpenditures.h"

using tw::Value;

namespace {

class ExpenditurePages : public twtest::ExpenditureBooks {
protected:
    // The report's expenditure rows: unique_id order, the chosen columns.
    QStringList printed(long reportID, const char* columns)
    {
        return rows("2002_Report_Expenditure", reportID, QString::fromLatin1(columns));
    }
    // The chosen columns of the item row of a candidate item (its Original_id).
    QString itemRow(long itemID, const char* columns)
    {
        auto rs = query(QStringLiteral("SELECT %1 FROM \"2002_Report_Expenditure_Item\" WHERE Original_id = ?")
                            .arg(QLatin1String(columns)),
                        {itemID});
        return rs && !rs->eof() ? cells(*rs) : QStringLiteral("none");
    }
};

TEST_F(ExpenditurePages, APayeesTransactionsShareAnEntryOfTheLinesSize)
{
    const long shop = vendor("CORNER SHOP");
    const long first = expenditure("OPER", "100", "2024-01-05", shop);
    const long second = expenditure("OPER", "200", "2024-01-06", shop);
    const long third = expenditure("OPER", "300", "2024-01-07", shop);
    const long other1 = expenditure("OPER", "400", "2024-01-08", vendor("DELI"));
    const long other2 = expenditure("OPER", "500", "2024-01-09", vendor("EXPRESS"));
    ASSERT_TRUE(build(b.report2007));
    // 1310-O: two lines an entry, three entries a page.
    EXPECT_EQ(expRow(b.report2007, first, "delete_flag + 0, page_current, original_id2, amount2, original_id3"),
              QStringLiteral("0|1|%1|200|NULL").arg(second));
    EXPECT_EQ(expRow(b.report2007, second, "delete_flag + 0, page_current"), "1|NULL");
    EXPECT_EQ(expRow(b.report2007, third, "delete_flag + 0, page_current, original_id2"), "0|1|NULL");
    EXPECT_EQ(expRow(b.report2007, other1, "page_current"), "1");
    EXPECT_EQ(expRow(b.report2007, other2, "page_current"), "2");
    EXPECT_EQ(printed(b.report2007, "amount_page, page_max, amount_max"),
              (QStringList{"1000|2|1500", "NULL|2|1500", "1000|2|1500", "1000|2|1500", "500|2|1500"}));
}

// The further lines are written with the rows that hold them: when they cannot be, the pass fails
// and no expenditure is left marked as printed within an entry that does not hold it.
TEST_F(ExpenditurePages, FurtherLinesThatCannotBeWrittenLeaveNoExpenditurePrintedWithinAnother)
{
    const long shop = vendor("CORNER SHOP");
    expenditure("OPER", "100", "2024-01-05", shop);
    expenditure("OPER", "200", "2024-01-06", shop);
    refuse([](const QString& sql, const std::vector<Value>&) {
        return sql.startsWith("INSERT INTO \"2002_Report_Expenditure\"") && sql.contains("Original_id2");
    });
    EXPECT_FALSE(build(b.report2007));
    EXPECT_EQ(scalar("SELECT count(*) FROM \"2002_Report_Expenditure\" WHERE report_id = ? AND (delete_flag OR original_id2 IS NOT NULL)",
                     {b.report2007})
                  .toLong(),
              0);
}

// The section orders the rows itself, as the database orders their stored values: the rows are
// written (and numbered) by payee name without regard to case, payee and date, and laid out by
// line, payee name, payee, loan, date and amount, ties by the order they were written. Names that
// differ only in case, that fold past the punctuation between "Z" and "a", that are the start of
// another or hold letters the database does not fold; payees without a name record; dates with
// a time of day; equal keys.
TEST_F(ExpenditurePages, RowsAreWrittenAndPlacedInTheOrderTheDatabaseGivesTheirValues)
{
    const Value null;
    std::vector<long> payees;
    for (const char* name : {"apple", "APPLE", "Apple", "AZ", "A_", "AB", "ABC", "Ab", "\xc3\x84PFEL", "\xc3\xa1pple",
                             "b^", "B_", "ZED"})
        payees.push_back(vendor(name));
    const long bank = vendor("FIRST BANK", {{"name_type_code", "FIN"}});
    const long loan1 = receipt("LOAN", "1000", "2023-01-01", bank), loan2 = receipt("LOAN", "1000", "2023-01-02", bank);
    int n = 0;
    for (const long payee : payees)
        for (const char* date : {"2024-01-05", "2024-01-05 10:00:00", "2024-01-04", "2024-01-05"}) {
            // Every fifth a refund; the amount by the count before it.
            const int k = n++;
            expenditure((k + 1) % 5 == 0 ? "RFND" : "OPER", k % 3 ? "75" : "60", date, payee);
        }
    for (const auto& [link, date] : std::vector<std::pair<Value, const char*>>{
             {Value(loan2), "2024-02-01"}, {null, "2024-02-01"}, {Value(loan1), "2024-02-01"}, {Value(loan1), "2024-01-31"}})
        expenditure("LNRP", "10", date, bank, {{"receipt_link", link}});
    expenditure("OPER", "20", "2024-02-02", 999999);                  // a payee the name book lacks
    expenditure("OPER", "20", "2024-02-02", 0, {{"Name_ID", null}});   // and none
    ASSERT_TRUE(build(b.report2007)) << twtest::describeBoxes(*boxes).toStdString();

    const QString nameSort = "ltrim(rtrim(rtrim(rtrim(rtrim(ifnull(ni.org_name, '') || ifnull(ni.last_name, '')) || "
                             "ifnull(ni.suffix_code, '')) || ',' || ifnull(ni.first_name, '')) || ifnull(ni.middle_name, '')))";
    const QStringList written =
        rowTexts(QString("SELECT r.unique_id FROM expenditures r LEFT JOIN name_info ni ON r.name_id = ni.unique_id "
                         "WHERE r.committee_id = ? ORDER BY %1 COLLATE NOCASE, r.name_id, r.trans_date, r.unique_id")
                     .arg(nameSort),
                 {b.committee});
    ASSERT_EQ(written.size(), 58);
    EXPECT_EQ(rows("2002_Report_Expenditure", b.report2007, "original_id"), written);

    // The rows an entry takes hold no place; the others' places rise along the database's order.
    const QString placed = "delete_flag = 0 AND report_id = ?";
    const QStringList laidOut = rowTexts(
        QString("SELECT original_id FROM \"2002_Report_Expenditure\" WHERE %1 ORDER BY ifnull(form_number, ''), "
                "name_sort, original_name_id, receipt_link, trans_date, amount, unique_id")
            .arg(placed),
        {b.report2007});
    EXPECT_GT(laidOut.size(), 20);
    EXPECT_LT(laidOut.size(), 58);
    EXPECT_EQ(rowTexts(QString("SELECT original_id FROM \"2002_Report_Expenditure\" WHERE %1 ORDER BY order_number").arg(placed),
                       {b.report2007}),
              laidOut);
    // Each row an entry takes is the next of its payee after the row that holds it.
    EXPECT_EQ(scalar("SELECT count(*) FROM \"2002_Report_Expenditure\" m WHERE m.report_id = ? AND m.delete_flag <> 0 "
                     "AND NOT EXISTS (SELECT 1 FROM \"2002_Report_Expenditure\" h WHERE h.report_id = m.report_id "
                     "AND h.original_name_id = m.original_name_id AND m.original_id IN (h.original_id2, h.original_id3, "
                     "h.original_id4, h.original_id5))",
                     {b.report2007})
                  .toLong(),
              0);
}

// A further line holds the values its own row holds, stored alike: texts with quotes, backslashes,
// control characters and letters beyond the basic plane, a date with a time of day, a large
// amount, a loan balance; and "" for a text the row leaves null.
TEST_F(ExpenditurePages, AFurtherLineHoldsWhatItsOwnRowHolds)
{
    const long bank = vendor("FIRST BANK", {{"name_type_code", "FIN"}});
    const long loan = receipt("LOAN", "900000000", "2023-01-01", bank);
    const long first = expenditure("LNRP", "10", "2024-01-05", bank, {{"receipt_link", loan}});
    const long second = expenditure(
        "LNRP", "123456789.1234", "2024-01-06 13:45:10", bank,
        {{"receipt_link", loan}, {"Description", QString::fromUtf8("O'BRIEN \"Q\" \\ \t\nCAF\xc3\x89 \xf0\x9d\x84\x9e")},
         {"Purpose", Value()}, {"payment_number", "0042"}, {"purpose_type_codes", "M"}});
    ASSERT_TRUE(build(b.report2007)) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(expRow(b.report2007, first, "delete_flag + 0, original_id2"), QString("0|%1").arg(second));
    const QStringList slot{"Original_id2", "Amount2", "Account_Code2", "Payment_Form_code2", "Payment_Form_desc2",
                           "Payment_Number2", "Trans_Date2", "Description2", "Purpose2", "Purpose_Type2", "Balance2"};
    const QStringList own{"m.original_id", "m.amount", "m.account_code", "m.payment_form_code", "m.payment_form_desc",
                          "m.payment_number", "m.trans_date", "m.description", "ifnull(m.purpose, '')", "m.purpose_type",
                          "m.Balance"};
    QStringList held, its;
    for (const QString& c : slot)
        held << QString("quote(h.%1)").arg(c);
    for (const QString& c : own)
        its << QString("quote(%1)").arg(c);
    const QString pair = "FROM \"2002_Report_Expenditure\" h, \"2002_Report_Expenditure\" m WHERE h.original_id = ? "
                         "AND m.original_id = ?";
    EXPECT_EQ(rowTexts(QString("SELECT %1 %2").arg(held.join(" || '|' || "), pair), {first, second}),
              rowTexts(QString("SELECT %1 %2").arg(its.join(" || '|' || "), pair), {first, second}));
    EXPECT_EQ(scalar(QString("SELECT typeof(h.Amount2) || typeof(h.Balance2) || h.Purpose2 || h.Balance2 %1").arg(pair),
                     {first, second})
                  .text(),
              "integerinteger" + QString::number((dollars("900000000") - dollars("10") - dollars("123456789.1234")).raw()));
}

// The section reads its rows once and writes each of them once: a quarter of hundreds of rows
// (of hundreds of payees, on the same days) asks for as many statements as one of a few.
TEST_F(ExpenditurePages, HundredsOfRowsTakeNoMoreStatementsThanAFew)
{
    // The statements run while the build is in the expenditures section.
    const auto statements = [&] {
        long n = 0;
        refuse([&](const QString&, const std::vector<Value>&) {
            if (!progressLog->steps.empty() && progressLog->steps.back().section == "Print tables: expenditures")
                ++n;
            return false;
        });
        const bool built = build(b.report2007);
        refuseNothing();
        EXPECT_TRUE(built) << twtest::describeBoxes(*boxes).toStdString();
        return n;
    };
    const long bank = vendor("FIRST BANK", {{"name_type_code", "FIN"}});
    const long loan = receipt("LOAN", "100000", "2023-01-01", bank);
    const auto quarter = [&](int payees) {
        for (int p = 0; p < payees; ++p) {
            const long payee = vendor(QString("SHOP %1").arg(p, 4, 10, QChar('0')).toLatin1().constData());
            for (const char* date : {"2024-01-05", "2024-02-05", "2024-03-05"})
                expenditure(p % 4 ? "OPER" : "CCPC", p % 2 ? "30" : "300", date, payee);
            expenditure("LNRP", "10", "2024-02-05", bank, {{"receipt_link", loan}});
            inKind("GEN", "25", "2024-03-05", person("GIVER", QString("NO %1").arg(p).toLatin1().constData()));
        }
    };
    quarter(3);
    const long few = statements();
    quarter(250);
    const long many = statements();
    EXPECT_EQ(count("2002_Report_Expenditure", b.report2007), 253 * 5);
    EXPECT_EQ(many, few);
}

TEST_F(ExpenditurePages, AnotherLoanOrElectionPeriodOpensANewEntry)
{
    primary("2024-02-15");
    chooseCommittee(b.committee);
    const long bank = vendor("FIRST BANK", {{"name_type_code", "FIN"}});
    const long loan1 = receipt("LOAN", "1000", "2023-01-01", bank);
    const long loan2 = receipt("LOAN", "1000", "2023-01-02", bank);
    const long a = expenditure("LNRP", "10", "2024-01-05", bank, {{"receipt_link", loan1}});
    const long b2 = expenditure("LNRP", "10", "2024-01-06", bank, {{"receipt_link", loan2}});
    const long shop = vendor("CORNER SHOP");
    const long beforePrimary = expenditure("OPER", "10", "2024-02-10", shop);
    const long afterPrimary = expenditure("OPER", "10", "2024-02-20", shop);
    ASSERT_TRUE(build(b.report2007));
    EXPECT_EQ(expRow(b.report2007, a, "delete_flag + 0, original_id2"), "0|NULL");
    EXPECT_EQ(expRow(b.report2007, b2, "delete_flag + 0"), "0");
    EXPECT_EQ(expRow(b.report2007, beforePrimary, "delete_flag + 0, original_id2"), "0|NULL");
    EXPECT_EQ(expRow(b.report2007, afterPrimary, "delete_flag + 0"), "0");
}

TEST_F(ExpenditurePages, AggregatedRowsTakeTwentyAPageAndLevelFDebtsFiveAnEntry)
{
    const long shop = vendor("CORNER SHOP");
    for (int i = 0; i < 21; ++i)
        expenditure("OPER", "1", "2024-01-05", shop);
    ASSERT_TRUE(build(b.report2007));
    EXPECT_EQ(scalar("SELECT count(*) FROM \"2002_Report_Expenditure\" WHERE report_id = ? AND form_number = '1315' "
                     "AND page_current = 1 AND delete_flag = 0",
                     {b.report2007})
                  .toLong(),
              20);
    EXPECT_EQ(rows("2002_Report_Expenditure", b.report2007, "DISTINCT page_max, amount_max", "page_max"),
              QStringList{"2|21"});

    exec("DELETE FROM expenditures");
    committeeIs("CAN", "F");
    const long committee = vendor("FRIENDS OF ANOTHER", {{"name_type_code", "CNC"}});
    std::vector<long> ids;
    for (int i = 0; i < 11; ++i)
        ids.push_back(expenditure("CCPC", "10", "2024-01-05", committee));
    ASSERT_TRUE(build(b.report2007));
    // Five transactions an entry, two entries a page.
    EXPECT_EQ(expRow(b.report2007, ids[0], "form_number, page_current, original_id5 IS NOT NULL, delete_flag + 0"),
              "4200|1|1|0");
    EXPECT_EQ(expRow(b.report2007, ids[5], "page_current, original_id5 IS NOT NULL"), "1|1");
    EXPECT_EQ(expRow(b.report2007, ids[10], "page_current, original_id2, amount_page, page_max, amount_max"),
              "2|NULL|10|2|110");
}

TEST_F(ExpenditurePages, AnIndependentExpenditureCommitteesEntryIsOneExpenditureWithItsCandidates)
{
    committeeIs("IXE", "S");
    const long one = expenditure("IEXP", "100", "2024-01-05", vendor("ADS INC"));
    const long two = expenditure("IEXP", "60", "2024-01-06", vendor("BILLBOARDS"));
    const long four = expenditure("IEXP", "400", "2024-01-07", vendor("CABLE CO"));
    const long alice = person("ALICE", "ALDER"), bob = person("BOB", "BIRCH"), cy = person("CY", "CEDAR"),
               dee = person("DEE", "DOGWOOD");
    const long i1 = item(one, alice, "50"), i2 = item(one, bob, "50");
    item(two, cy, "30");
    item(two, dee, "30");
    const long f1 = item(four, alice, "100"), f2 = item(four, bob, "100"), f3 = item(four, cy, "100"),
               f4 = item(four, dee, "100");
    // A receipt's ID that no expenditure has, under an item of its own.
    const long gift = receipt("GEN", "25", "2024-01-08", alice, {{"payment_form", "KND"}, {"unique_id", 5000}});
    insert("expenditure_items", {{"Committee_id", b.committee}, {"expenditure_id", gift}, {"Name_ID", bob}});
    ASSERT_TRUE(build(b.report2007));

    // Every row on 2210C, in-kind rows too; each expenditure's amount counted once.
    EXPECT_EQ(printed(b.report2007, "form_number, delete_flag + 0, amount_max"),
              (QStringList{"2210C|0|585", "2210C|0|585", "2210C|0|585", "2210C|0|585"}));
    // Each of the first two expenditures is one entry of its two items; the in-kind row between
    // them fills page 1 (two entries a page, the gift's payee sorting second).
    EXPECT_EQ(itemRow(i1, "original_id2, name2, amount2, original_id3, delete_flag + 0"),
              QStringLiteral("%1|BOB BIRCH|50|NULL|0").arg(i2));
    EXPECT_EQ(itemRow(i2, "delete_flag + 0"), "1");
    EXPECT_EQ(expRow(b.report2007, one, "page_current, amount_page"), "1|125");
    EXPECT_EQ(expRow(b.report2007, gift, "page_current, amount_page"), "1|125");
    EXPECT_EQ(expRow(b.report2007, two, "page_current, amount_page"), "2|60");
    // Four items: 2 and 3 folded into item 1's row, item 4 a new entry of the same expenditure.
    // Its two entries do not fit in the one place left on page 2: it begins page 3, which holds
    // its amount.
    EXPECT_EQ(itemRow(f1, "original_id2, original_id3, delete_flag + 0"), QStringLiteral("%1|%2|0").arg(f2).arg(f3));
    EXPECT_EQ(itemRow(f2, "delete_flag + 0") + itemRow(f3, "delete_flag + 0") + itemRow(f4, "delete_flag + 0"), "110");
    EXPECT_EQ(expRow(b.report2007, four, "page_current, amount_page, page_max"), "3|400|3");
    // The in-kind row has only an empty item row, never the item whose expenditure ID is its
    // receipt's.
    EXPECT_EQ(scalar("SELECT group_concat(ifnull(i.Original_id, 'empty')) FROM \"2002_Report_Expenditure_Item\" i "
                     "JOIN \"2002_Report_Expenditure\" e ON i.report_expenditure_id = e.unique_id WHERE e.type_code = 'KND'")
                  .text(),
              "empty");
    EXPECT_EQ(count("2002_Report_Expenditure_Item", b.report2007), 9);
}

// An entry's further lines go into its first row's slots in order, each holding what its own row
// holds (a null amount as null, a null text as ""), until the slots are full: the next line opens
// an entry of its own. A candidate item's further items alike, its null name and amount included.
TEST_F(ExpenditurePages, TheExtraSlotsFillInOrderUntilTheEntryIsFull)
{
    committeeIs("CAN", "F");
    const long committee = vendor("FRIENDS OF ANOTHER", {{"name_type_code", "CNC"}});
    std::vector<long> ids;
    for (int i = 0; i < 6; ++i)
        ids.push_back(expenditure("CCPC", "7.5", QString("2024-01-0%1").arg(i + 1).toLatin1().constData(), committee,
                                  {{"Description", i == 1 ? Value("O'BRIEN'S") : Value()},
                                   {"payment_number", i == 1 ? Value() : Value("0042")},
                                   {"Amount", i == 2 ? Value() : Value(dollars("7.5"))}}));
    ASSERT_TRUE(build(b.report2007)) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(expRow(b.report2007, ids[0],
                     "form_number, original_id2, amount2, quote(payment_number2), date(trans_date2), description2, "
                     "balance2, original_id3, amount3, original_id4, original_id5, payment_number5"),
              QStringLiteral("4200|%1|7.5|''|2024-01-02|O'BRIEN'S|NULL|%2|NULL|%3|%4|0042")
                  .arg(ids[1])
                  .arg(ids[2])
                  .arg(ids[3])
                  .arg(ids[4]));
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(expRow(b.report2007, ids[i], "delete_flag + 0"), "1") << i;
    EXPECT_EQ(expRow(b.report2007, ids[5], "delete_flag + 0, page_current, original_id2"), "0|1|NULL");

    exec("DELETE FROM expenditures");
    committeeIs("IXE", "S");
    const long one = expenditure("IEXP", "100", "2024-01-05", committee);
    const long anne = person("ANNE", "ASH"), ben = person("BEN", "BIRCH");
    const long first = item(one, anne, "40");
    const long bare = insert("expenditure_items", {{"Committee_id", b.committee}, {"expenditure_id", one}, {"Name_ID", ben},
                                                   {"office_name", "O'NEILL"}});
    const long third = item(one, ben, "30");
    const long fourth = item(one, person("CY", "CEDAR"), "30");
    ASSERT_TRUE(build(b.report2007)) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(itemRow(first, "original_id2, original_name_id2, name2, name_sort2, amount2, office_name2, quote(declare_code2), "
                             "quote(office_sought_code2), original_id3, name3, amount3, delete_flag + 0"),
              QStringLiteral("%1|%2|BEN BIRCH|BIRCH,BEN|NULL|O'NEILL|''|''|%3|BEN BIRCH|30|0").arg(bare).arg(ben).arg(third));
    EXPECT_EQ(itemRow(bare, "delete_flag + 0") + itemRow(third, "delete_flag + 0"), "11");
    EXPECT_EQ(itemRow(fourth, "delete_flag + 0, original_id2"), "0|NULL");
}

}
