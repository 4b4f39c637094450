// The road of a treasurer to a debt that began before the committee's organisation date (books
// kept before the date was set): the debt opened from the debts list, an incurred item of 200.00
// dated in the first quarter added through its item list, the window left with Cancel. The debt
// keeps what its window showed, and the second quarter, viewed and printed from the Reports
// window, lists what it still owes on the debt schedule, as the filing data file does.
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
#include <QPointer>
#include <QPushButton>
#include <QTreeView>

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
    drive::click(child<QPushButton>(list, "cmdDisplay"));
    QTreeView* rows = child<QTreeView>(list, "lvTrans");
    ASSERT_EQ(drive::rowCount(rows), 1);
    drive::clickRow(rows, 0);
    drive::nested(*dialogs, "frmDebt",
                  [&](QDialog& d) {
                      drive::showActive(&d);
                      EXPECT_EQ(child<QLineEdit>(&d, "txtStartDate")->text(), "12/01/2019");
                      twtest::addIncurredItem(*dialogs, *boxes, d, "3/2/2026", "200");
                      EXPECT_EQ(amount(d, 2), "$200.00");
                      EXPECT_EQ(amount(d, 3), "$200.00");
                      boxes->clear();
                      drive::click(child<QPushButton>(&d, "cmdCancel"));
                      EXPECT_FALSE(d.isVisible());
                  },
                  [&] { drive::click(child<QPushButton>(list, "cmdEdit")); });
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

}
