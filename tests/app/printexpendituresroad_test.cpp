// The road to a report's expenditure schedules: a committee's first 2007 report of a quarter
// holding three small operating expenditures, two large ones to one vendor, an in-kind
// contribution and a loan repayment; "&Update Selected Report" in the Reports window; each row on
// its line in the data file.
#include "CurrentCommittee.h"
#include "EnginesFixture.h"
#include "WindowDriver.h"
#include "frmCommittee.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QTreeView>

namespace {

// Seeds one committee's books with expenditures, an in-kind receipt and a loan, has the program
// rebuild the report through its own windows, then reads the resulting print rows straight from
// the database. The order matters: the committee, names and account come first because later rows
// hold their ids, and all the books are written before the main window loads. The ids returned by
// the inserts are kept so that the print rows can be traced back to the expenditures they came
// from.
class PrintExpendituresRoad : public twtest::EnginesFixture {};

TEST_F(PrintExpendituresRoad, UpdateAReportAndFindEachExpenditureOnItsLine)
{
    const long committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"comm_type_code", "CAN"},
                                         {"comm_level_code", "S"}, {"tav_id", "ABC-123456-C-001"}, {"org_date", "2020-01-01"},
                                         {"Name_ID", addName("FRIENDS OF QUARVEL")},
                                         {"election_cycle_length", 4}, {"last_election_year", 2026}});
    addOfficerRow(committee, "TRS", addPerson("TERRY", "TELLER", {{"m_state", "QV"}}), {{"begin_date", "2020-01-01"}});
    addAccount(committee, "CHK1", {{"owner_name", "FIRST BANK"}});
    const long report = insert("comm_report_new", {{"Committee_id", committee}, {"report_year", 2024}, {"type_code", "DIS"},
                                                   {"Sub_type_code", "QTR1"}, {"Sub_type_desc", "FIRST QUARTER"},
                                                   {"schedule_code", "S"}, {"amendment_sequence", 0},
                                                   {"start_date", "2024-01-01"}, {"end_date", "2024-03-31"},
                                                   {"form_version_Code", "2007"}, {"has_updated_info", true}});
    // The report heads its own group, and its id exists only after the insert, so this takes a
    // second statement. With no WHERE it touches every report, which is harmless while there is
    // just one.
    exec("UPDATE comm_report_new SET Group_id = unique_id");
    insert("comm_report_summary", {{"Committee_id", committee}, {"Report_id", report},
                                   {"Previous_balance", *tw::Currency::parse(u"1000")},
                                   {"Begin_balance", *tw::Currency::parse(u"1000")}});
    const auto money = [](const char* text) { return *tw::Currency::parse(QString::fromLatin1(text)); };
    // Fills in the columns the expenditures share and returns the new row's id; a caller passes
    // only what differs, plus extra columns such as the repayment's receipt_link.
    const auto spend = [&](const char* type, const char* amount, const char* date, long payee, Cols more = {}) {
        Cols cols{{"Committee_id", committee}, {"Name_ID", payee}, {"type_code", type}, {"Amount", money(amount)},
                  {"trans_date", date}, {"payment_form", "CHK"}, {"Account_Code", "CHK1"}, {"purpose_type_codes", "M"}};
        merge(cols, std::move(more));
        return insert("expenditures", cols);
    };
    const long shop = addName("CORNER SHOP", true, {{"name_type_code", "ORG"}});
    for (const char* amount : {"12.50", "20", "49.99"})
        spend("OPER", amount, "2024-01-15", shop);
    const long printer = addName("PRINT WORKS", true, {{"name_type_code", "ORG"}});
    const long print1 = spend("OPER", "750", "2024-02-01", printer);
    const long print2 = spend("OPER", "800", "2024-02-20", printer);
    const long giver = addPerson("GRACE", "GIVER", {{"name_type_code", "IND"}});
    // The in-kind contribution is entered only as a receipt with payment form KND, yet it is
    // expected below among the expenditure lines, on form 1510, and in the total.
    insert("receipts", {{"Committee_id", committee}, {"Name_ID", giver}, {"type_code", "GEN"}, {"Amount", money("300")},
                        {"trans_date", "2024-03-01"}, {"payment_form", "KND"}, {"Account_Code", "CHK1"}});
    const long bank = addName("FIRST BANK", true, {{"name_type_code", "FIN"}});
    // The loan is dated before the report's start, so only its repayment falls inside the quarter.
    const long loan = insert("receipts", {{"Committee_id", committee}, {"Name_ID", bank}, {"type_code", "LOAN"},
                                          {"Amount", money("5000")}, {"trans_date", "2023-06-01"},
                                          {"payment_form", "CHK"}, {"Account_Code", "CHK1"}});
    // receipt_link ties the repayment to its loan, which gives the line its balance: 5000 - 1000 =
    // 4000, stored as 40000000.
    spend("LNRP", "1000", "2024-03-15", bank, {{"receipt_link", loan}});

    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    ASSERT_EQ(CurrentCommittee::ID(), committee);
    // The last lambda opens the Reports window from the menu; this one works inside it and must
    // close it at the end.
    drive::nested(*dialogs, "frmReportList", [&](QDialog& list) {
        QTreeView* lv = list.findChild<QTreeView*>("lvReport");
        ASSERT_EQ(drive::rowCount(lv), 1);
        drive::clickRow(lv, 0);
        QCoreApplication::processEvents();
        QPushButton* update = list.findChild<QPushButton*>("cmdUpdate");
        ASSERT_EQ(update->text(), "&Update Selected Report");
        drive::click(update);
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Information updated for 2024 ")) << boxes->shown[0].text.toStdString();
        drive::click(list.findChild<QPushButton*>("cmdClose"));
    }, [&] { drive::choose(main.findChild<QAction*>("mnuReportView")); });

    // As the sqlite3 tool shows them: money in ten-thousandths of a dollar.
    QStringList printed;
    // Adding 0 makes SQLite return plain numbers. The ifnull columns show NULL as an empty cell,
    // while page_current is left bare so that a row without a page reads "NULL".
    for (auto rs = query("SELECT form_number, name, amount + 0, delete_flag + 0, ifnull(original_id2, ''), "
                         "ifnull(Amount2 + 0, ''), ifnull(Balance + 0, ''), page_current "
                         "FROM \"2002_Report_Expenditure\" WHERE report_id = ? ORDER BY form_number, unique_id",
                         {report});
         !rs->eof(); rs->moveNext()) {
        QStringList cells;
        for (int i = 0; i < rs->fieldCount(); ++i)
            cells << (rs->field(i).isNull() ? QStringLiteral("NULL") : rs->field(i).text());
        printed << cells.join(u'|');
    }
    // The two PRINT WORKS payments share one printed line: the 750 row carries 800 in Amount2 and
    // the second expenditure's id in original_id2. The 800 row stays in the table with its delete
    // flag set and no page. The three small payments to CORNER SHOP each keep a line of their own.
    EXPECT_EQ(printed, (QStringList{
                           QStringLiteral("1310-O|PRINT WORKS|7500000|0|%1|8000000||1").arg(print2),
                           "1310-O|PRINT WORKS|8000000|1||||NULL",
                           "1315|CORNER SHOP|125000|0||||1",
                           "1315|CORNER SHOP|200000|0||||1",
                           "1315|CORNER SHOP|499900|0||||1",
                           "1420|FIRST BANK|10000000|0|||40000000|1",
                           "1510|GRACE GIVER|3000000|0||||1",
                       }));
    // Leaving out the flagged row leaves a single 1310-O line, whose own id must be that of the
    // first payment.
    EXPECT_EQ(scalar("SELECT original_id FROM \"2002_Report_Expenditure\" WHERE report_id = ? AND delete_flag = 0 "
                     "AND form_number = '1310-O'",
                     {report})
                  .toLong(),
              print1);
    // The 800 counts once, although it appears both in the shared line and in the flagged row: the
    // sum is 29324900, or 2932.49 dollars.
    EXPECT_EQ(scalar("SELECT exp_total + 0 FROM \"2002_Report_Summary\" WHERE report_id = ? AND type_code = 'RP'", {report})
                  .toLong(),
              7500000 + 8000000 + 125000 + 200000 + 499900 + 10000000 + 3000000);
}

}
