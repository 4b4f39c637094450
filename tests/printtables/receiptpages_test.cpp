// The receipt schedules laid out on their pages: how many entries each line's page holds, one
// contributor's receipts of one election period gathered into one entry, the page and line
// totals with what an outstanding loan and a prior receipt count, and the qualifying reports'
// pages of seven.
#include "ReceiptBooks.h"
#include "RefusingConnection.h"
#include "ReportTablesReceipts.h"

using tw::Value;

namespace {

// The page tests build a report and read back one form line at a time through line(), which
// returns the chosen columns as text in print order. Because the page and line totals are stored
// on the rows themselves, a list of rows shows where pages break, what each page sums to and which
// rows were merged into another.
class ReceiptPages : public twtest::ReceiptBooks {
protected:
    // The report's rows of a line in print order: the chosen columns of each.
    QStringList line(long reportID, const char* form, const QString& columns)
    {
        QStringList out;
        // Rows without an order number, such as receipts merged into another's entry, sort last
        // through the 1e9 default, and unique_id settles ties. The comparison with form_number
        // finds rows whose line is an empty string, but would never match NULL.
        for (auto rs = query(QString("SELECT %1 FROM \"2002_Report_Receipt\" WHERE report_id = ? AND form_number = ? "
                                     "ORDER BY ifnull(order_number, 1e9), unique_id")
                                 .arg(columns),
                             {reportID, form});
             !rs->eof(); rs->moveNext())
            out << cells(*rs);
        return out;
    }
    static QStringList repeated(const QString& row, int n) { return QStringList(QList<QString>(n, row)); }
    long bank = 0;
    void SetUp() override
    {
        ReceiptBooks::SetUp();
        bank = addName("FIRST BANK", true, {{"name_type_code", "FIN"}});
    }
};

TEST_F(ReceiptPages, TwentyThreeAggregatedContributionsFillAPage)
{
    // The last names run from SMALLA to SMALLX, so there are 24 different contributors and nothing
    // can be merged. Twenty-three entries of 10 make 230 on page 1, the last one leaves 10 on page
    // 2, and every row carries the line total of 240.
    for (int i = 0; i < 24; ++i)
        receipt("GEN", "10.00", "2024-02-01", individual("GIVER", QByteArray("SMALL").append(char('A' + i)).constData()));
    // Purchases listed through their event have no line: never merged, all on page 2, no totals.
    const long buyer = individual("BUYER", "OFEVENTS");
    receipt("GNS", "10.00", "2024-02-01", buyer);
    receipt("GNS", "10.00", "2024-02-02", buyer);
    ASSERT_TRUE(build(b.report2007));
    EXPECT_EQ(line(b.report2007, "1205", "page_current, amount_page, page_max, amount_max, delete_flag"),
              repeated("1|230|2|240|False", 23) + QStringList{"2|10|2|240|False"});
    // These rows take order numbers 1 and 2, so the numbering starts with the rows that have no
    // line. Both belong to one buyer, yet neither is marked deleted.
    EXPECT_EQ(line(b.report2007, "", "page_current, order_number, amount_page, amount_max, delete_flag"),
              (QStringList{"2|1|NULL|NULL|False", "2|2|NULL|NULL|False"}));
}

TEST_F(ReceiptPages, OneContributorsReceiptsOfOneElectionPeriodMakeEntriesOfThree)
{
    primary("2024-02-15");
    const long ann = individual("ANN", "AAA");
    const long bob = individual("BOB", "BBB");
    const long a1 = receipt("GEN", "60.00", "2024-01-05", ann);
    // This receipt differs from its neighbours in payment number and description, so the check of
    // the second set of columns can tell that the values came from here and not from the leading
    // receipt.
    const long a2 = receipt("GEN", "60.00", "2024-01-10", ann, {{"payment_number", "2002"}, {"Description", "SECOND"}});
    const long a3 = receipt("GEN", "60.00", "2024-01-20", ann);
    const long a4 = receipt("GEN", "60.00", "2024-01-25", ann);
    const long b1 = receipt("GEN", "60.00", "2024-01-10", bob);
    // Bob's two receipts lie on either side of the 2/15 primary, in different election periods,
    // and so stay two entries, although together they would fit into one.
    const long b2 = receipt("GEN", "60.00", "2024-02-20", bob);
    ASSERT_TRUE(build(b.report2007));
    const QString columns = "original_id, page_current, amount_page, page_max, amount_max, delete_flag, Original_id2, "
                            "Original_id3";
    // Ann's first three receipts share an entry and the fourth starts a new one. With Bob's first
    // that makes three entries on page 1: 180 + 60 + 60 = 300, and Bob's second leaves 60 for page
    // 2. The merged rows a2 and a3 stay in the table with delete_flag set; they have no page or
    // page total, but still carry the line's totals.
    EXPECT_EQ(line(b.report2007, "1210", columns),
              (QStringList{QString("%1|1|300|2|360|False|%2|%3").arg(a1).arg(a2).arg(a3),
                           QString("%1|1|300|2|360|False|NULL|NULL").arg(a4),
                           QString("%1|1|300|2|360|False|NULL|NULL").arg(b1),
                           QString("%1|2|60|2|360|False|NULL|NULL").arg(b2),
                           QString("%1|NULL|NULL|2|360|True|NULL|NULL").arg(a2),
                           QString("%1|NULL|NULL|2|360|True|NULL|NULL").arg(a3)}));
    EXPECT_EQ(ownRow(b.report2007, a1, "Is_Prior2, Amount2, Account_Code2, Payment_Form_code2, Payment_Form_desc2, "
                                       "Payment_Number2, Trans_Date2, Description2"),
              "False|60|CHK1|CHK|CHECK|2002|1/10/2024|SECOND");
}

// The further lines of the entries are written into the rows that hold them: when they cannot be,
// the pass fails and no receipt is left marked as printed within an entry that does not hold it.
TEST_F(ReceiptPages, FurtherLinesThatCannotBeWrittenLeaveNoReceiptPrintedWithinAnother)
{
    const long ann = individual("ANN", "AAA");
    for (const char* day : {"2024-01-05", "2024-01-10", "2024-01-20"})
        receipt("GEN", "60.00", day, ann);
    // Only statements that write are refused, and only those naming both the receipt table and
    // Original_id2. Reads and the other writes go through, so the build gets as far as the pass
    // that gathers the entries.
    refuse([](const QString& sql, const std::vector<Value>&) {
        return !sql.startsWith("SELECT") && sql.contains("\"2002_Report_Receipt\"") && sql.contains("Original_id2");
    });
    EXPECT_FALSE(build(b.report2007));
    EXPECT_EQ(scalar("SELECT count(*) FROM \"2002_Report_Receipt\" WHERE report_id = ? AND (delete_flag OR Original_id2 IS NOT NULL)",
                     {b.report2007})
                  .toLong(),
              0);
}

// A write the books refuse, of the receipt rows or of their entries' further lines, ends the build
// in one box that names the procedure whose write failed, and leaves none of the rows.
TEST_F(ReceiptPages, ARefusedWriteOfTheRowsOrOfTheirFurtherLinesNamesItsProcedure)
{
    const long ann = individual("ANN", "AAA");
    for (const char* day : {"2024-01-05", "2024-01-10", "2024-01-20"})
        receipt("GEN", "60.00", day, ann);
    struct Case {
        const char* what;
        std::vector<const char*> triggers;
        const char* procedure;
    };
    // The first trigger stops any insert into the receipt table. The second pair lets plain rows
    // in and stops only a row that gets a further line, whether by insert or by update, so the
    // case holds however that pass does its writing. RAISE(ABORT) undoes the statement and passes
    // its text on as the error, which the box must show.
    const Case cases[] = {
        {"the rows",
         {"CREATE TRIGGER refused_rows BEFORE INSERT ON \"2002_Report_Receipt\" "
          "BEGIN SELECT RAISE(ABORT, 'refused for the test'); END"},
         "InsertReceiptRows"},
        {"the further lines, however they are written",
         {"CREATE TRIGGER refused_rows BEFORE INSERT ON \"2002_Report_Receipt\" WHEN NEW.Original_id2 IS NOT NULL "
          "BEGIN SELECT RAISE(ABORT, 'refused for the test'); END",
          "CREATE TRIGGER refused_lines BEFORE UPDATE OF Original_id2 ON \"2002_Report_Receipt\" "
          "WHEN NEW.Original_id2 IS NOT NULL BEGIN SELECT RAISE(ABORT, 'refused for the test'); END"},
         "InsertExtraReceipt"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        boxes->clear();
        for (const char* t : k.triggers)
            exec(t);
        EXPECT_FALSE(build(b.report2007));
        // Both cases use the name refused_rows, so it must be gone before the next one creates it.
        // IF EXISTS is needed because the first case never creates refused_lines.
        exec("DROP TRIGGER IF EXISTS refused_rows");
        exec("DROP TRIGGER IF EXISTS refused_lines");
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("clsReportTables Error\r\n")) << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains(QString("Source: Tarnwick [%1]").arg(k.procedure)))
            << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains("refused for the test")) << "the database's own reason";
        EXPECT_EQ(count("2002_Report_Receipt", b.report2007), 0);
    }
    // The same books written: the entry holds its further lines.
    boxes->clear();
    ASSERT_TRUE(build(b.report2007)) << twtest::describeBoxes(*boxes).toStdString();
    // Three receipts of one contributor make one entry, so exactly one row has both further ids
    // filled.
    EXPECT_EQ(scalar("SELECT count(*) FROM \"2002_Report_Receipt\" WHERE report_id = ? AND Original_id2 IS NOT NULL "
                     "AND Original_id3 IS NOT NULL",
                     {b.report2007})
                  .toLong(),
              1);
}

TEST_F(ReceiptPages, LoansHaveAPageEachAndTheOrderRunsOnAcrossLines)
{
    const long l1 = receipt("LOAN", "100.00", "2024-02-01", bank);
    const long l2 = receipt("LOAN", "200.00", "2024-02-02", bank);
    const long l3 = receipt("LOAN", "300.00", "2024-02-03", bank);
    ASSERT_TRUE(build(b.report2007));
    // With one loan to a page, each page total is that loan's own amount, while the line total of
    // 600 and the page count of 3 repeat on every row.
    EXPECT_EQ(line(b.report2007, "1410", "original_id, page_current, order_number, amount_page, page_max, amount_max"),
              (QStringList{QString("%1|1|1|100|3|600").arg(l1), QString("%1|2|2|200|3|600").arg(l2),
                           QString("%1|3|3|300|3|600").arg(l3)}));
    // The same three loans are owed in full and share a single page here. Their order numbers go
    // on from 1410's last, 4 to 6, instead of starting again at 1.
    EXPECT_EQ(line(b.report2007, "1430", "page_current, order_number, amount_page, page_max, amount_max"),
              (QStringList{"1|4|600|1|600", "1|5|600|1|600", "1|6|600|1|600"}));
}

TEST_F(ReceiptPages, ForgivenLoansHaveThreeAPageFrom2007AndOneBefore)
{
    // Each forgiveness has its own loan, with the bank as the common contributor. All four rows
    // come out with a page of their own in the results, so receipts of one contributor and one
    // election period are not gathered on this line.
    auto forgiveFour = [&](const char* loanDate, const char* first) {
        for (int i = 0; i < 4; ++i) {
            const long l = receipt("LOAN", "1000.00", loanDate, bank);
            receipt("FRLN", "100.00", first, bank, {{"receipt_link", l}, {"payment_number", QString::number(i)}});
        }
    };
    forgiveFour("2023-01-10", "2024-02-01");
    ASSERT_TRUE(build(b.report2007));
    EXPECT_EQ(line(b.report2007, "1440", "page_current, amount_page, page_max, amount_max"),
              (QStringList{"1|300|2|400", "1|300|2|400", "1|300|2|400", "2|100|2|400"}));

    // The committee must exist before 2006 for a report of that year to find its periods, so its
    // organisation date is moved back and the committee chosen again before the build.
    exec("UPDATE comm_info SET org_date = '2000-01-01' WHERE unique_id = ?", {b.committee});
    chooseCommittee(b.committee);
    const long r2006 = reportOver("2006-10-01", "2006-12-31", "2003");
    forgiveFour("2006-01-10", "2006-11-01");
    ASSERT_TRUE(build(r2006));
    EXPECT_EQ(line(r2006, "1440", "page_current, amount_page, page_max"),
              (QStringList{"1|100|4", "2|100|4", "3|100|4", "4|100|4"}));
}

TEST_F(ReceiptPages, AQualifyingReportHasSevenEntriesAPageOnEveryLineAndMergesNothing)
{
    const long r = reportOver("2024-01-01", "2024-03-31", "2007", {{"Sub_type_code", "JQY"}, {"Sub_type_desc", "JUDICIAL"}});
    const long ann = individual("ANN", "AAA");
    // The day is padded to two digits, giving 2024-01-01 to 2024-01-08. Eight receipts of one
    // contributor are one more than a page holds: 7 x 60 = 420 on page 1 and 60 on page 2. An
    // ordinary report would have gathered them by threes.
    for (int day = 1; day <= 8; ++day)
        receipt("GEN", "60.00", QString("2024-01-%1").arg(day, 2, 10, QChar('0')).toLatin1().constData(), ann);
    receipt("LOAN", "500.00", "2024-02-01", bank);
    ASSERT_TRUE(build(r));
    EXPECT_EQ(line(r, "1210", "page_current, amount_page, page_max, delete_flag, Original_id2"),
              repeated("1|420|2|False|NULL", 7) + QStringList{"2|60|2|False|NULL"});
    // A line of one entry a page gets seven here: its first entry is on page 1.
    EXPECT_EQ(line(r, "1410", "page_current, amount_page, page_max"), QStringList{"1|500|1"});
}

TEST_F(ReceiptPages, AnOwedLoanCountsWhatIsOwedAndAPriorReceiptNothing)
{
    const long l = receipt("LOAN", "1000.00", "2023-06-01", bank);
    // The repayment falls before the period, so 1000 - 300 = 700 is owed at its end. The page and
    // line totals use that balance, though the row's amount still shows 1000.
    expenditure("LNRP", "300.00", "2023-12-01", bank, {{"receipt_link", l}});
    const long pam = individual("PAM", "PASSES");
    // The earlier 40 and the 30 of the period pass the limit together, which brings the earlier
    // receipt into the report as a prior one. Being older, it leads the entry and the period's
    // receipt becomes its second line, but the totals count only the 30.
    const long earlier = receipt("GEN", "40.00", "2023-11-01", pam);
    const long now = receipt("GEN", "30.00", "2024-02-01", pam);
    ASSERT_TRUE(build(b.report2007));
    EXPECT_EQ(line(b.report2007, "1430", "amount, balance, amount_page, amount_max"), QStringList{"1000|700|700|700"});
    EXPECT_EQ(line(b.report2007, "1210", "original_id, is_prior, amount_page, amount_max, delete_flag, Original_id2, Is_Prior2"),
              (QStringList{QString("%1|True|30|30|False|%2|False").arg(earlier).arg(now),
                           QString("%1|False|NULL|30|True|NULL|False").arg(now)}));
}

}
