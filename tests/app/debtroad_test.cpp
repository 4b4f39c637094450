// The road a new treasurer takes to a debt: the main window's menu opens the debts list, Add New
// opens the debt window, the creditor is found in the name book, the old debt and an incurred item
// are entered, the debt is stored and listed with its remaining balance; a payment linked to it
// later shows when the debt is opened again, and closing it then writes nothing.
#include "DateText.h"
#include "EntryRoadFixture.h"
#include "EntrySteps.h"
#include "frmCommittee.h"
#include "modDBCalulate.h"
#include "modGlobal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>

using drive::child;

namespace {

class DebtRoad : public twtest::EntryRoadFixture {
protected:
    static QString amount(QDialog& d, int i) { return child<QLineEdit>(&d, QString("txtAmount_%1").arg(i))->text(); }
};

TEST_F(DebtRoad, ADebtFromTheMenuToTheListAndItsPaymentAfterwards)
{
    auto main = startWithParty(false);
    const long c = CurrentCommittee::ID();
    const long printer = addName("ALDER PRINTING", true, {{"name_type_code", "ORG"}});
    drive::choose(child<QAction>(main.get(), "mnuInfoDebts"));
    QPointer<QWidget> list = shownList(3);
    ASSERT_TRUE(list) << "the debts list did not open";
    drive::showActive(list);
    QTreeView* rows = child<QTreeView>(list, "lvTrans");
    drive::choose(child<QComboBox>(list, "cboType"), "DEBT OWED BY THE COMMITTEE");

    drive::nested(*dialogs, "frmDebt",
                  [&](QDialog& d) {
                      drive::showActive(&d);
                      EXPECT_EQ(child<QComboBox>(&d, "cboType")->currentText(), "DEBT OWED BY THE COMMITTEE");
                      EXPECT_EQ(child<QPushButton>(&d, "cmdNameFind")->text(), "Find Creditor ...");
                      // The creditor, found in the whole name book and picked with a click.
                      findInNameBook(d, printer, "ALDER PRINTING");
                      drive::type(child<QLineEdit>(&d, "txtStartDate"), "6/1/2026");
                      drive::type(child<QPlainTextEdit>(&d, "txtDescription"), "yard signs");
                      twtest::typeOldDebt(*dialogs, d, "500");
                      EXPECT_EQ(amount(d, 0), "$500.00");
                      // The incurred item list: "Add" opens the item window, where the item is
                      // typed and stored; then the list's Close button.
                      twtest::addIncurredItem(*dialogs, *boxes, d, "6/15/2026", "200");
                      EXPECT_EQ(amount(d, 2), "$200.00");
                      EXPECT_EQ(amount(d, 3), "$700.00");
                      EXPECT_EQ(child<QPlainTextEdit>(&d, "txtTotal")->toPlainText(), "Num Paid Items: 0\nNum Incurred Items: 1\n");
                      drive::click(child<QPushButton>(&d, "cmdAddClose"));
                      EXPECT_FALSE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
                  },
                  [&] { drive::click(child<QPushButton>(list, "cmdAdd")); });
    ASSERT_EQ(scalar("SELECT count(*) FROM debts").toLong(), 1);
    const long debt = long(scalar("SELECT unique_id FROM debts").toLong());
    EXPECT_EQ(scalar("SELECT Description FROM debts").text(), "YARD SIGNS");
    EXPECT_EQ(scalar("SELECT Name_ID FROM debts_incurred_items WHERE debt_id = ?", {debt}).toLong(), printer);

    drive::click(child<QPushButton>(list, "cmdDisplay"));
    ASSERT_EQ(drive::rowCount(rows), 1);
    QStringList shown;
    for (int col = 0; col < drive::headers(rows).size(); ++col)
        shown << drive::cell(rows, 0, col);
    EXPECT_TRUE(shown.contains("$700.00")) << shown.join('|').toStdString();

    // A "DEBT" expenditure of 100.00 pays it; its save keeps the debt's stored totals in step.
    insert("expenditures", {{"Committee_id", c}, {"Name_ID", printer}, {"type_code", "DEBT"}, {"Amount", tw::Currency::fromDollars(100)},
                            {"trans_date", "2026-06-15"}, {"debt_link", debt}, {"Date_effective", "2026-06-15"}});
    ASSERT_TRUE(modDBCalulate::UpdateLinkedDebtAmounts(c, debt, "EXP", "06/15/2026"));
    const QString stamped = scalar("SELECT date_last_modified FROM debts").text();
    setToday(tw::datetext::make(QDate(2026, 6, 16), QTime(9, 0)));

    drive::click(child<QPushButton>(list, "cmdDisplay"));
    drive::clickRow(rows, 0);
    drive::nested(*dialogs, "frmDebt",
                  [&](QDialog& d) {
                      drive::showActive(&d);
                      EXPECT_EQ(amount(d, 1), "$100.00");
                      EXPECT_EQ(amount(d, 3), "$600.00");
                      EXPECT_TRUE(child<QPushButton>(&d, "cmdPaidItems")->isEnabled());
                      drive::click(child<QPushButton>(&d, "cmdCancel"));
                  },
                  [&] { drive::click(child<QPushButton>(list, "cmdEdit")); });
    EXPECT_EQ(scalar("SELECT date_last_modified FROM debts").text(), stamped);
    EXPECT_EQ(scalar("SELECT End_balance FROM debts").toCurrency(), tw::Currency::fromDollars(600));
    main->close();
}

}
