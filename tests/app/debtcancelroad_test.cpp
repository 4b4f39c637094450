// The road of a treasurer to a debt that began before the committee's organisation date (books
// kept before the date was set): the debt opened from the debts list, an incurred item of 200.00
// dated in the first quarter added through its item list, the window left with Cancel. The debt
// keeps what its window showed, and the second quarter, viewed and printed from the Reports
// window, lists what it still owes on the debt schedule, as the filing data file does. Then a
// debt whose fields are retyped and left without a save: the close stores nothing typed, only the
// totals the book gives. And a debt whose creditor is changed before an item takes the debt's
// name: the item follows the creditor the debt is kept with, on paper and in the file.
#include "CurrentCommittee.h"
#include "DateText.h"
#include "EntryRoadFixture.h"
#include "EntrySteps.h"
#include "PaperAndFile.h"
#include "PdfText.h"
#include "PrintRows.h"
#include "ReportEngines.h"
#include "ReportSteps.h"
#include "frmCommittee.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>

#include <map>

using drive::child;
using tw::Currency;

namespace {

class DebtCancelRoad : public twtest::EntryRoadFixture {
protected:
    void SetUp() override
    {
        EntryRoadFixture::SetUp();
        ReportEngines::Install();
        ASSERT_TRUE(twtest::linkReports(folder()));
    }
    static QString amount(QDialog& d, int i) { return child<QLineEdit>(&d, QString("txtAmount_%1").arg(i))->text(); }
};

TEST_F(DebtCancelRoad, ADebtBegunBeforeTheOrganisationKeepsTheItemItsWindowShowed)
{
    auto main = startWithParty(false);   // organised 01/01/2020
    const long c = CurrentCommittee::ID();
    // A committee has its own entry in the name book, which the filing data file names.
    exec("UPDATE comm_info SET Name_ID = ? WHERE unique_id = ?", {addName("ALDER COUNTY PARTY", true, {{"name_type_code", "PTY"}}), c});
    const long printer = addName("ALDER PRINTING", true,
                                 {{"name_type_code", "ORG"}, {"m_is_us", true}, {"m_address1", "5 MILL RD"},
                                  {"m_city", "ALDER"}, {"m_state", "QV"}, {"m_zip", "66003"}});
    const long debt = addBookRow("debts", c, {{"Name_ID", printer}, {"type_code", "BY"}, {"start_date", "2019-12-01"},
                                              {"Description", "YARD SIGNS"}, {"begin_balance", Currency()},
                                              {"amount_incurred", Currency()}, {"amount_paid", Currency()},
                                              {"End_balance", Currency()}});
    const long quarter = addFlaggedReport(c, {{"report_year", 2026}, {"Sub_type_code", "QTR2"},
                                              {"Sub_type_desc", "SECOND QUARTER"}, {"schedule_code", "S"},
                                              {"start_date", "2026-04-01"}, {"end_date", "2026-06-30"}});

    QPointer<QWidget> list = openList(main.get(), "mnuInfoDebts", 3);
    ASSERT_TRUE(list);
    drive::choose(child<QComboBox>(list, "cboType"), "DEBT OWED BY THE COMMITTEE");
    twtest::editTheOnlyRow(*dialogs, list, "frmDebt", [&](QDialog& d) {
        EXPECT_EQ(child<QLineEdit>(&d, "txtStartDate")->text(), "12/01/2019");
        twtest::addIncurredItem(*dialogs, *boxes, d, "3/2/2026", "200");
        EXPECT_EQ(amount(d, 2), "$200.00");
        EXPECT_EQ(amount(d, 3), "$200.00");
        boxes->clear();
        drive::click(child<QPushButton>(&d, "cmdCancel"));
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(scalar("SELECT amount_incurred FROM debts WHERE unique_id = ?", {debt}).toCurrency(), Currency::fromDollars(200));
    EXPECT_EQ(scalar("SELECT End_balance FROM debts WHERE unique_id = ?", {debt}).toCurrency(), Currency::fromDollars(200));
    EXPECT_EQ(scalar("SELECT start_date FROM debts WHERE unique_id = ?", {debt}).toDate(), tw::datetext::make(2019, 12, 1));

    // The quarter viewed and printed from the Reports window, then filed.
    const QString pdf = folder() + "/SECOND QUARTER.pdf";
    tw::ui::PrinterChoice target;
    target.outputFile = pdf;
    printerChooser->answer = target;
    twtest::inReportsWindow(*dialogs, *main, [&](QDialog& w, QTreeView*) { twtest::viewEveryPageAndPrint(*dialogs, w, quarter); });
    const QString debts = twtest::formPages(twtest::pdfPageTexts(pdf), "KDF-1610").join(u'\f');
    EXPECT_TRUE(debts.contains("ALDER PRINTING")) << debts.toStdString();
    EXPECT_TRUE(debts.contains("200.00")) << debts.toStdString();
    const twtest::FiledFile file = twtest::fileReport(c, quarter, folder(), "SECOND QUARTER.twd");
    ASSERT_EQ(file.records("DBT").size(), 1u);
    const QStringList filed = file.records("DBT").front();
    EXPECT_EQ(filed.value(4), QString::number(printer));
    EXPECT_EQ(*Currency::parse(filed.value(7)), Currency::fromDollars(200)) << "carried into the quarter";
    EXPECT_EQ(*Currency::parse(filed.value(10)), Currency::fromDollars(200)) << "ending balance";
    main->close();
}

// A stored debt of the second quarter whose fields are all retyped (start date 07/15/2026, Old
// Debt 500, a new description, another creditor) and left without a save keeps every one of them
// as it was: it stays in the second quarter and the third is not marked. The close brings up to
// date only what the book says the debt now owes: items added in its list (whose write has already
// stored them, so the close writes nothing more and marks nothing), or a payment the row does not
// hold yet (the totals written, the second quarter, built with the debt in it, marked).
TEST_F(DebtCancelRoad, ACloseWithoutASaveKeepsNothingTypedAndTakesTheTotalsFromTheBook)
{
    struct Case {
        const char* what;
        bool items;        // an item of 210.00 added through the list while the window is open
        bool paidBefore;   // a payment of 40.00 in the book that the row does not hold
        bool closeBox;     // the window's close box in place of Cancel
        const char* incurred;
        const char* paid;
        const char* owed;
        bool written;      // the close wrote the row and marked the second quarter
    };
    const Case cases[] = {
        {"items added in the list, Cancel", true, false, false, "210", "0", "310", false},
        {"items added in the list, the close box", true, false, true, "210", "0", "310", false},
        {"a payment the row does not hold, Cancel", false, true, false, "0", "40", "60", true},
        {"both, the close box", true, true, true, "210", "40", "270", true},
    };
    auto main = startWithParty(false);   // organised 01/01/2020
    const long c = CurrentCommittee::ID();
    const long printer = addName("ALDER PRINTING", true, {{"name_type_code", "ORG"}});
    const long other = addName("BIRCH SIGN CO", true, {{"name_type_code", "ORG"}});
    const long q2 = addFlaggedReport(c, {{"report_year", 2026}, {"Sub_type_code", "QTR2"}, {"Sub_type_desc", "SECOND QUARTER"},
                                         {"schedule_code", "S"}, {"start_date", "2026-04-01"}, {"end_date", "2026-06-30"}});
    const long q3 = addFlaggedReport(c, {{"report_year", 2026}, {"Sub_type_code", "QTR3"}, {"Sub_type_desc", "THIRD QUARTER"},
                                         {"schedule_code", "S"}, {"start_date", "2026-07-01"}, {"end_date", "2026-09-30"}});
    const auto marked = [&](long report) {
        return scalar("SELECT has_updated_info FROM comm_report_new WHERE unique_id = ?", {report}).toBool();
    };
    const auto column = [&](long debt, const char* name) {
        return scalar(QString("SELECT %1 FROM debts WHERE unique_id = ?").arg(name), {debt});
    };
    QPointer<QWidget> list = openList(main.get(), "mnuInfoDebts", 3);
    ASSERT_TRUE(list);
    drive::choose(child<QComboBox>(list, "cboType"), "DEBT OWED BY THE COMMITTEE");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        exec("UPDATE debts SET date_expire = '2026-01-01' WHERE date_expire IS NULL");   // one debt listed at a time
        const long debt = addBookRow("debts", c, {{"Name_ID", printer}, {"type_code", "BY"}, {"start_date", "2026-04-15"},
                                                  {"Description", "YARD SIGNS"}, {"begin_balance", Currency::fromDollars(100)},
                                                  {"amount_incurred", Currency()}, {"amount_paid", Currency()},
                                                  {"End_balance", Currency::fromDollars(100)},
                                                  {"date_last_modified", "2026-05-01"}});
        insert("report_debt", {{"Report_id", q2}, {"original_id", debt}});
        if (k.paidBefore)
            addBookRow("expenditures", c, {{"Name_ID", printer}, {"type_code", "DEBT"}, {"debt_link", debt},
                                           {"Amount", Currency::fromDollars(40)}, {"trans_date", "2026-05-25"}});
        drive::click(child<QPushButton>(list, "cmdDisplay"));
        QTreeView* rows = child<QTreeView>(list, "lvTrans");
        ASSERT_EQ(drive::rowCount(rows), 1);
        drive::clickRow(rows, 0);
        QString afterItems;
        drive::nested(*dialogs, "frmDebt",
                      [&](QDialog& d) {
                          drive::showActive(&d);
                          if (k.items) {
                              twtest::addIncurredItem(*dialogs, *boxes, d, "5/20/2026", "210");
                              EXPECT_EQ(amount(d, 2), "$210.00");
                              // The item's write stored the debt's new total and marked its quarter.
                              afterItems = column(debt, "date_last_modified").text();
                          }
                          // Time passes before the close: a close that wrote the row stamps another time.
                          setToday(tw::clock().now().addSecs(60));
                          exec("UPDATE comm_report_new SET has_updated_info = 0");
                          QLineEdit* start = child<QLineEdit>(&d, "txtStartDate");
                          drive::retype(start, "7/15/2026");
                          twtest::typeOldDebt(*dialogs, d, "500");
                          auto* description = child<QPlainTextEdit>(&d, "txtDescription");
                          description->setFocus(Qt::MouseFocusReason);
                          drive::key(description, Qt::Key_A, QString(), Qt::ControlModifier);
                          drive::type(description, "BANNERS");
                          findInNameBook(d, other, "BIRCH SIGN CO");
                          EXPECT_EQ(description->toPlainText(), "BANNERS");
                          EXPECT_EQ(start->text(), "07/15/2026");
                          EXPECT_EQ(amount(d, 0), "$500.00");
                          boxes->clear();
                          if (k.closeBox)
                              d.close();
                          else
                              drive::click(child<QPushButton>(&d, "cmdCancel"));
                          EXPECT_FALSE(d.isVisible());
                      },
                      [&] { drive::click(child<QPushButton>(list, "cmdEdit")); });
        EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
        // Nothing typed is stored.
        EXPECT_EQ(column(debt, "start_date").toDate(), tw::datetext::make(2026, 4, 15));
        EXPECT_EQ(column(debt, "begin_balance").toCurrency(), Currency::fromDollars(100));
        EXPECT_EQ(column(debt, "Description").text(), "YARD SIGNS");
        EXPECT_EQ(column(debt, "Name_ID").toLong(), printer);
        // The totals are the book's, the balance from the stored begin balance.
        EXPECT_EQ(column(debt, "amount_incurred").toCurrency(), *Currency::parse(QString::fromLatin1(k.incurred)));
        EXPECT_EQ(column(debt, "amount_paid").toCurrency(), *Currency::parse(QString::fromLatin1(k.paid)));
        EXPECT_EQ(column(debt, "End_balance").toCurrency(), *Currency::parse(QString::fromLatin1(k.owed)));
        if (k.written) {
            EXPECT_EQ(column(debt, "date_last_modified").toDate(), tw::clock().now());
        } else {
            ASSERT_FALSE(afterItems.isEmpty());
            EXPECT_EQ(column(debt, "date_last_modified").text(), afterItems) << "the close wrote the row again";
        }
        EXPECT_EQ(marked(q2), k.written);
        EXPECT_FALSE(marked(q3)) << "the debt moved into the third quarter";
    }
    main->close();
}

// A stored debt of HARWELL PRINTING whose window finds another creditor, MAILHOUSE, before an
// item is added with no place of purchase ("Do you want to use the same information listed for
// the debt itself?" Yes): the item follows the debt. Left with Cancel, the debt keeps HARWELL
// PRINTING and so does the item; saved, the item carries the creditor saved, also when a third
// one was found after the item was written. KDF-1610 and the file's debt item name no one else.
TEST_F(DebtCancelRoad, AnItemOnTheDebtsNameCarriesTheCreditorTheDebtIsKeptWith)
{
    auto main = startWithParty(false);
    const long c = CurrentCommittee::ID();
    exec("UPDATE comm_info SET Name_ID = ? WHERE unique_id = ?", {addName("ALDER COUNTY PARTY", true, {{"name_type_code", "PTY"}}), c});
    const auto org = [&](const char* name) { return addName(name, true, {{"name_type_code", "ORG"}}); };
    const long harwell = org("HARWELL PRINTING"), mailhouse = org("MAILHOUSE"), printco = org("PRINTCO");
    const std::map<long, QString> names{{harwell, "HARWELL PRINTING"}, {mailhouse, "MAILHOUSE"}, {printco, "PRINTCO"}};
    const long quarter = addFlaggedReport(c, {{"report_year", 2026}, {"Sub_type_code", "QTR2"}, {"Sub_type_desc", "SECOND QUARTER"},
                                              {"schedule_code", "S"}, {"start_date", "2026-04-01"}, {"end_date", "2026-06-30"}});
    struct Case {
        const char* what;
        long afterItem;   // a creditor found after the item was written; 0 none
        bool save;
        long kept;        // the creditor of the debt and of its item afterwards
    };
    const Case cases[] = {
        {"Cancel", 0, false, harwell},
        {"Save", 0, true, mailhouse},
        {"another creditor found after the item, Save", printco, true, printco},
    };
    QPointer<QWidget> list = openList(main.get(), "mnuInfoDebts", 3);
    ASSERT_TRUE(list);
    drive::choose(child<QComboBox>(list, "cboType"), "DEBT OWED BY THE COMMITTEE");
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        exec("DELETE FROM debts_incurred_items");
        exec("DELETE FROM debts");
        const long debt = addBookRow("debts", c, {{"Name_ID", harwell}, {"type_code", "BY"}, {"start_date", "2026-04-15"},
                                                  {"Description", "MAILERS"}, {"begin_balance", Currency()},
                                                  {"amount_incurred", Currency()}, {"amount_paid", Currency()},
                                                  {"End_balance", Currency()}});
        twtest::editTheOnlyRow(*dialogs, list, "frmDebt", [&](QDialog& d) {
            findInNameBook(d, mailhouse, "MAILHOUSE");
            twtest::addIncurredItem(*dialogs, *boxes, d, "5/20/2026", "300");
            EXPECT_EQ(scalar("SELECT Name_ID FROM debts_incurred_items").toLong(), mailhouse)
                << "the item took the name the window shows";
            if (k.afterItem > 0)
                findInNameBook(d, k.afterItem, names.at(k.afterItem));
            boxes->clear();
            drive::click(child<QPushButton>(&d, k.save ? "cmdAddClose" : "cmdCancel"));
            EXPECT_FALSE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
        });
        EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(scalar("SELECT Name_ID FROM debts WHERE unique_id = ?", {debt}).toLong(), k.kept);
        EXPECT_EQ(scalar("SELECT Name_ID FROM debts_incurred_items WHERE debt_id = ?", {debt}).toLong(), k.kept);
        EXPECT_EQ(scalar("SELECT amount_incurred FROM debts WHERE unique_id = ?", {debt}).toCurrency(), Currency::fromDollars(300));

        const QString pdf = folder() + QString("/QUARTER %1.pdf").arg(++n);
        tw::ui::PrinterChoice target;
        target.outputFile = pdf;
        printerChooser->answer = target;
        twtest::inReportsWindow(*dialogs, *main, [&](QDialog& w, QTreeView*) { twtest::viewEveryPageAndPrint(*dialogs, w, quarter); });
        const QString debts = twtest::formPages(twtest::pdfPageTexts(pdf), "KDF-1610").join(u'\f');
        for (const auto& [who, name] : names)
            EXPECT_EQ(debts.contains(name), who == k.kept) << name.toStdString() << "\n" << debts.toStdString();
        const twtest::FiledFile file = twtest::fileReport(c, quarter, folder(), QString("QUARTER %1.twd").arg(n));
        ASSERT_EQ(file.records("DBI").size(), 1u);
        EXPECT_EQ(file.records("DBI").front().value(4), names.at(k.kept));
        EXPECT_EQ(file.records("DBI").front().value(5), QString::number(k.kept));
        ASSERT_EQ(file.records("DBT").size(), 1u);
        EXPECT_EQ(file.records("DBT").front().value(4), QString::number(k.kept));
    }
    main->close();
}

}
