// The road a treasurer takes to the debt and goods-and-services schedules of a 2007 report: a
// printer owed for seven jobs of the quarter, a debt owed to the committee paid on the quarter's
// last day, and a fund-raising event that sold twelve kinds of goods; "&Update Selected Report"
// in the Reports window; the schedules as the data file holds them.
#include "CurrentCommittee.h"
#include "EnginesFixture.h"
#include "WindowDriver.h"
#include "frmCommittee.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QTreeView>

using tw::Currency;

namespace {

// Fixture that adds a helper for seeding organizations and one that turns query results into text,
// so a whole schedule can be compared with a list of strings in one check.
class PrintDebtsRoad : public twtest::EnginesFixture {
protected:
    long org(const char* name)
    {
        return addName(QString::fromLatin1(name), true,
                       {{"name_type_code", "BUS"}, {"m_is_us", true}, {"m_address1", "5 MILL RD"}, {"m_city", "ALDER"},
                        {"m_state", "QV"}, {"m_zip", "66003"}});
    }
    // Runs a query whose one placeholder is the report id and returns a string per row, cells
    // joined by a bar. NULL is spelled out so that it differs from empty text, and a query without
    // a result gives an empty list. In SQLite a column written as "x + 0" loses its declared type,
    // so a currency reads as its stored integer: $700 as 7000000.
    QStringList rowsOf(const QString& sql, long report)
    {
        QStringList out;
        for (auto rs = query(sql, {report}); rs && !rs->eof(); rs->moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->fieldCount(); ++i)
                cells << (rs->field(i).isNull() ? QStringLiteral("NULL") : rs->field(i).text());
            out << cells.join(u'|');
        }
        return out;
    }
};

// Seeds the books, runs the update through the Reports window, then reads the print tables
// directly. Nothing is viewed or printed here. The amounts are chosen so that each expected total
// can be worked out by hand from the rows below.
TEST_F(PrintDebtsRoad, UpdateAReportAndFindItsDebtsAndItsEvent)
{
    const long own = org("FRIENDS OF QUARVEL");
    const long c = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"comm_type_code", "CAN"}, {"comm_level_code", "S"},
                                 {"tav_id", "ABC-123456-C-001"}, {"Name_ID", own}, {"org_date", "2020-01-01"},
                                 {"election_cycle_length", 4}, {"last_election_year", 2026}});
    addOfficerRow(c, "TRS", addPerson("TERRY", "TELLER", {{"m_state", "QV"}}), {{"begin_date", "2020-01-01"}});
    addAccount(c, "CHK1", {{"owner_name", "FIRST BANK"}});
    // The report covers January to March 2024, and the dates below are set against that range.
    // has_updated_info marks it as changed, so that it is due for an update.
    const long report = insert("comm_report_new", {{"Committee_id", c}, {"report_year", 2024}, {"type_code", "DIS"},
                                                   {"Sub_type_code", "QTR1"}, {"Sub_type_desc", "FIRST QUARTER"},
                                                   {"schedule_code", "S"}, {"amendment_sequence", 0},
                                                   {"start_date", "2024-01-01"}, {"end_date", "2024-03-31"},
                                                   {"form_version_Code", "2007"}, {"has_updated_info", true}});
    // The group id is the report's own key, which is known after the insert, so it takes a second
    // statement.
    exec("UPDATE comm_report_new SET Group_id = unique_id WHERE unique_id = ?", {report});

    // The printer's seven jobs, and a loan of a table owed back to the committee, paid on 03/31.
    const long printer = org("ACME PRINTING");
    // The closing balance must agree with the jobs below: 0 + 7 x 100 = 700.
    const long owedBy = insert("debts", {{"Committee_id", c}, {"type_code", "BY"}, {"Name_ID", printer},
                                         {"start_date", "2024-01-02"}, {"begin_balance", Currency()},
                                         {"End_balance", Currency::fromDollars(700)}, {"Description", "PRINTING"}});
    // Seven jobs overflow one printed row of five. Job 1 carries jobs 2 to 5 in its numbered
    // description columns, and job 6 starts the next row with job 7 beside it. Jobs 2 to 5 and 7
    // keep rows of their own with delete_flag 1. The day is padded to two digits, as in
    // 2024-02-03, to keep the dates in ISO form.
    for (int day = 1; day <= 7; ++day)
        insert("debts_incurred_items", {{"Committee_id", c}, {"debt_id", owedBy}, {"Name_ID", printer},
                                        {"trans_date", QString("2024-02-%1").arg(day, 2, 10, QChar('0'))},
                                        {"Amount", Currency::fromDollars(100)}, {"purpose_type_codes", "P"},
                                        {"Description", QString("JOB %1").arg(day)}});
    const long neighbour = org("NEIGHBOUR CLUB");
    // This debt began before the quarter, so its 80 is an opening balance with nothing incurred in
    // the period, and the payment below brings it to 0.
    const long owedTo = insert("debts", {{"Committee_id", c}, {"type_code", "TO"}, {"Name_ID", neighbour},
                                         {"start_date", "2023-10-01"}, {"begin_balance", Currency::fromDollars(80)},
                                         {"End_balance", Currency()}, {"Description", "TABLES LENT"}});
    // The payment is a receipt tied to the debt by debt_link. Its date is the report's end date,
    // so the expected amount paid of 800000 also proves that the last day counts.
    insert("receipts", {{"Committee_id", c}, {"type_code", "DEBT"}, {"debt_link", owedTo}, {"Name_ID", neighbour},
                        {"Amount", Currency::fromDollars(80)}, {"payment_form", "CHK"}, {"Account_Code", "CHK1"},
                        {"trans_date", "2024-03-31"}});

    // The spring fair: twelve goods, each sold to a visitor for $2 a piece.
    const long fair = insert("gns", {{"Committee_id", c}, {"Name_ID", own}, {"start_date", "2024-03-01"},
                                     {"end_date", "2024-03-02"}, {"Description", "SPRING FAIR"}, {"Attendance", 80}});
    // Visitor n buys n pieces of good n, so the receipt is 2 x n dollars: n = 3 gives $6. Goods 1
    // to 10 fill the first page with 2 x 55 = $110, and goods 11 and 12 leave 2 x 23 = $46 for the
    // second, the 1100000 and 460000 expected at the end.
    for (int n = 1; n <= 12; ++n) {
        // The number is padded so that text order matches number order; unpadded, GOOD 10 would
        // sort before GOOD 2.
        const long good = insert("gns_items", {{"Committee_id", c}, {"gns_id", fair},
                                               {"Description", QString("GOOD %1").arg(n, 2, 10, QChar('0'))},
                                               {"Amount", Currency::fromDollars(2)}});
        const long visitor = addPerson("VISITOR", QString("NUMBER%1").arg(n), {{"m_state", "QV"}});
        // Odd numbers pay in cash and even ones by check, so the event holds both payment forms.
        const long r = insert("receipts", {{"Committee_id", c}, {"type_code", "GNS"}, {"gns_link", fair}, {"Name_ID", visitor},
                                           {"Amount", Currency::fromDollars(2 * n)}, {"payment_form", n % 2 ? "CSH" : "CHK"},
                                           {"Account_Code", "CHK1"}, {"trans_date", "2024-03-01"}});
        // This row ties the receipt to the good and carries the count. Each receipt sells a single
        // good, so the amount here equals the whole receipt.
        insert("receipts_gns_items", {{"Committee_id", c}, {"receipt_id", r}, {"gns_item_id", good}, {"Count", n},
                                      {"Amount", Currency::fromDollars(2 * n)}});
    }

    // The main window is loaded after the seeding, so that it can find the committee; the ASSERT
    // below confirms it is the current one before any report is touched.
    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    ASSERT_EQ(CurrentCommittee::ID(), c);
    drive::nested(*dialogs, "frmReportList", [&](QDialog& list) {
        QTreeView* lv = list.findChild<QTreeView*>("lvReport");
        ASSERT_EQ(drive::rowCount(lv), 1);
        drive::clickRow(lv, 0);
        // Lets events queued by the click run, so that the selection has taken effect before the
        // button is read and pressed.
        QCoreApplication::processEvents();
        QPushButton* update = list.findChild<QPushButton*>("cmdUpdate");
        ASSERT_EQ(update->text(), "&Update Selected Report");
        // Boxes from before the update are dropped, so the list printed if a check fails starts
        // with the update itself.
        boxes->clear();
        drive::click(update);
        drive::click(list.findChild<QPushButton*>("cmdClose"));
    }, [&] { drive::choose(main.findChild<QAction*>("mnuReportView")); });

    // The printer's jobs five to a printed row; the debt owed to the committee with its payment.
    EXPECT_EQ(rowsOf("SELECT d.description, d.form_number, i.description, i.delete_flag + 0, i.description2, "
                     "i.description5 FROM \"2002_Report_Debt\" d JOIN \"2002_Report_Debt_Item\" i "
                     "ON i.report_debt_id = d.unique_id WHERE d.report_id = ? ORDER BY i.unique_id",
                     report),
              (QStringList{"PRINTING|1610|JOB 1|0|JOB 2|JOB 5", "PRINTING|1610|JOB 2|1|NULL|NULL",
                           "PRINTING|1610|JOB 3|1|NULL|NULL", "PRINTING|1610|JOB 4|1|NULL|NULL",
                           "PRINTING|1610|JOB 5|1|NULL|NULL", "PRINTING|1610|JOB 6|0|JOB 7|NULL",
                           "PRINTING|1610|JOB 7|1|NULL|NULL", "TABLES LENT|1620|NULL|0|NULL|NULL"}))
        << twtest::describeBoxes(*boxes).toStdString();
    // As the sqlite3 tool shows them: ten-thousandths of a dollar.
    EXPECT_EQ(rowsOf("SELECT description, begin_balance + 0, amount_incurred + 0, amount_paid + 0, end_balance + 0 "
                     "FROM \"2002_Report_Debt\" WHERE report_id = ? ORDER BY form_number",
                     report),
              (QStringList{"PRINTING|0|7000000|0|7000000", "TABLES LENT|800000|0|800000|0"}));
    // The fair on two pages: ten lines under the event, two under its copy.
    EXPECT_EQ(rowsOf("SELECT g.description, g.page_current, g.page_max, g.amount_page + 0, count(i.unique_id) "
                     "FROM \"2002_Report_GnS\" g LEFT JOIN \"2002_Report_GnS_Item\" i ON i.report_gns_id = g.unique_id "
                     "WHERE g.report_id = ? GROUP BY g.unique_id ORDER BY g.order_number",
                     report),
              (QStringList{"SPRING FAIR|1|2|1100000|10", "SPRING FAIR|2|2|460000|2"}));
    main.close();
}

}
