// The road a new treasurer takes to a receipt, a transfer and an exempt sales plan: the main
// window's menu opens the list, Add New opens the entry window, the entry is typed and stored, the
// list shows it; a receipt and a transfer are edited, the transfer is deleted again; a plan's item
// is added through its item list and the detail window, shown in the plan's totals, and deleted
// again from the stored plan.
#include "CurrentCommittee.h"
#include "EntryRoadFixture.h"
#include "EntrySteps.h"
#include "FakeItemList.h"
#include "TransferSteps.h"
#include "frmCommittee.h"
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
#include <QStatusBar>
#include <QTreeView>
#include <QTreeWidget>

using drive::child;

namespace {

using EntryRoad = twtest::EntryRoadFixture;

// Visits the receipt window three times from one list that stays open: one receipt added, the same
// one edited, then a batch of three stored before Cancel. The table therefore goes from 1 row to
// 4, and the loan in the batch accounts for the one message box expected at the end.
TEST_F(EntryRoad, ReceiptsFromTheMenuToTheList)
{
    auto main = startWithParty(true);
    const long c = CurrentCommittee::ID();
    const long ann = addPerson("ANN", "LEE", {{"name_type_code", "IND"}});
    const long bank = addName("FIRST BANK OF ALDER", true, {{"name_type_code", "FIN"}});
    drive::choose(child<QAction>(main.get(), "mnuInfoReceipts"));
    // Lists are looked up by number: 1 for receipts here, 4 for transfers and 7 for plans in the
    // other tests. The QPointer turns null if the window is destroyed, and the assertion stops the
    // test before a child of a missing list is sought.
    QPointer<QWidget> list = shownList(1);
    ASSERT_TRUE(list) << "the receipts list did not open";
    drive::showActive(list);
    QTreeView* rows = child<QTreeView>(list, "lvTrans");

    // The contributor is found in the whole book and picked with a click.
    auto findAnn = [&](QDialog& d) { findInNameBook(d, ann, "ANN LEE"); };
    // One helper types the payment part of every receipt, so the entries differ here by amount and
    // date: 250, then 5000, 20 and 30.
    auto fill = [](QDialog& d, const QString& amount, const QString& date) { twtest::typeReceiptPayment(d, amount, date); };
    drive::nested(*dialogs, "frmReceipt",
                  [&](QDialog& d) {
                      drive::showActive(&d);
                      // A new receipt starts with this type, which is why the first entry goes
                      // straight to the contributor without choosing one.
                      EXPECT_EQ(child<QComboBox>(&d, "cboType")->currentText(), "GENERAL CONTRIBUTION");
                      findAnn(d);
                      fill(d, "250", "3/10/2026");
                      drive::click(child<QPushButton>(&d, "cmdAddClose"));
                      // Checked inside the body, where the dialog is still at hand. The window
                      // closes itself when the receipt is stored, so one that is still visible
                      // means the entry was refused.
                      EXPECT_FALSE(d.isVisible()) << "the receipt was not stored";
                  },
                  [&] { drive::click(child<QPushButton>(list, "cmdAdd")); });
    ASSERT_EQ(scalar("SELECT count(*) FROM receipts").toLong(), 1);
    // The table was checked first and the list is read only after Display, so a failure tells a
    // receipt that was not stored from one that was not listed.
    drive::click(child<QPushButton>(list, "cmdDisplay"));
    ASSERT_EQ(drive::rowCount(rows), 1);
    QStringList shown;
    // The cells of all columns are gathered and searched, so the check does not depend on where
    // the amount column stands.
    for (int col = 0; col < drive::headers(rows).size(); ++col)
        shown << drive::cell(rows, 0, col);
    EXPECT_TRUE(shown.contains("$250.00")) << shown.join('|').toStdString();

    // Edited: another amount, saved.
    drive::clickRow(rows, 0);
    drive::nested(*dialogs, "frmReceipt",
                  [](QDialog& d) {
                      drive::showActive(&d);
                      QPushButton* save = child<QPushButton>(&d, "cmdAddClose");
                      // The button that stores a new receipt is the same one that saves an edited
                      // one; its caption shows that the window opened for editing.
                      EXPECT_EQ(save->text(), "Save");
                      // The field already holds the stored 250, so the amount is replaced and not
                      // typed into an empty box.
                      drive::retype(child<QLineEdit>(&d, "txtAmount"), "275");
                      drive::click(save);
                      EXPECT_FALSE(d.isVisible());
                  },
                  [&] { drive::click(child<QPushButton>(list, "cmdEdit")); });
    EXPECT_EQ(scalar("SELECT Amount FROM receipts").toCurrency(), tw::Currency::fromDollars(275));

    // A loan with two endorsers, then two receipts more, and the window cancelled.
    // Its endorser list: two endorsers written under the loan's key, then its Close button.
    twtest::FakeItemList::Register(*dialogs, [&](twtest::FakeItemList& l) {
        // The rows are written straight to the table under l.linkID, the key the receipt window
        // hands over. The loan itself is not stored yet at this point, so its key must already be
        // fixed when the endorser list opens.
        for (const char* last : {"ONE", "TWO"})
            insert("receipts_endorsers", {{"Committee_id", c}, {"receipt_id", l.linkID}, {"Name_ID", addPerson("ENDORSER", last)},
                                          {"is_amount", true}, {"Date_effective", "2026-06-15"}});
        // Sent after the loop, so both endorser rows are in the table by the time a receiver hears
        // that the list is done.
        emit l.FormComplete(0, 2);
    });
    drive::nested(*dialogs, "frmReceipt",
                  [&](QDialog& d) {
                      drive::showActive(&d);
                      drive::choose(child<QComboBox>(&d, "cboType"), "LOAN PROCEEDS");
                      findInNameBook(d, bank, "FIRST BANK OF ALDER");
                      fill(d, "5000", "3/20/2026");
                      // The endorsers come before the loan is stored. Turning these two clicks
                      // round would no longer test that endorsers entered early end up under the
                      // loan's final key.
                      drive::click(child<QPushButton>(&d, "cmdItems"));
                      drive::click(child<QPushButton>(&d, "cmdAddRefresh"));
                      // Unlike cmdAddClose, cmdAddRefresh stores the entry and keeps the window
                      // open for the next one. The remaining steps need the window, so the body
                      // ends here if it has closed.
                      ASSERT_TRUE(d.isVisible());
                      // The type is put back after the loan but is not chosen again for the third
                      // receipt, whereas the contributor is found afresh each time.
                      drive::choose(child<QComboBox>(&d, "cboType"), "GENERAL CONTRIBUTION");
                      findAnn(d);
                      fill(d, "20", "3/21/2026");
                      drive::click(child<QPushButton>(&d, "cmdAddRefresh"));
                      findAnn(d);
                      fill(d, "30", "3/22/2026");
                      drive::click(child<QPushButton>(&d, "cmdAddRefresh"));
                      // Cancel drops at most what is on the screen; the three receipts already
                      // stored must remain.
                      drive::click(child<QPushButton>(&d, "cmdCancel"));
                  },
                  [&] { drive::click(child<QPushButton>(list, "cmdAdd")); });
    // The edited receipt plus the three of the batch: 1 + 3 = 4.
    EXPECT_EQ(scalar("SELECT count(*) FROM receipts").toLong(), 4);
    // The join finds the endorsers only if the loan was stored under the very key they were
    // written with.
    EXPECT_EQ(scalar("SELECT count(*) FROM receipts_endorsers e JOIN receipts r ON r.unique_id = e.receipt_id "
                     "WHERE r.type_code = 'LOAN'")
                  .toLong(),
              2);
    drive::click(child<QPushButton>(list, "cmdDisplay"));
    EXPECT_EQ(drive::rowCount(rows), 4);
    // The boxes are not emptied during the test, so this one must be the only message since the
    // receipts list was opened. The size is asserted before the first box is read.
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown[0].text.startsWith("New Loan Proceed Message :"));
    main->close();
}

// Takes a transfer through add, edit and delete, closes its list, and then adds a plan from the
// same main window. Message boxes are checked once at the end, so the check covers both halves.
TEST_F(EntryRoad, ATransferAndAPlanFromTheMenuToTheList)
{
    auto main = startWithParty(true);

    // ---- a transfer ----
    drive::choose(child<QAction>(main.get(), "mnuInfoTransfers"));
    QPointer<QWidget> list = shownList(4);
    ASSERT_TRUE(list) << "the transfers list did not open";
    drive::showActive(list);
    QTreeView* rows = child<QTreeView>(list, "lvTrans");
    // The body does nothing but call typeTransfer, so that helper must also store the entry; the
    // count below depends on it.
    drive::nested(
        *dialogs, "frmTransfer",
        [](QDialog& d) { twtest::typeTransfer(d, "250", "3/10/2026", "CHK1 [CHECKING (1234)]", "SAV1 [SAVINGS (5678)]"); },
        [&] { drive::click(child<QPushButton>(list, "cmdAdd")); });
    ASSERT_EQ(scalar("SELECT count(*) FROM transfers").toLong(), 1);
    // The key is kept so that the edit can be checked on this very row, and not on a second one
    // inserted by mistake.
    const long transfer = long(scalar("SELECT unique_id FROM transfers").toLong());
    drive::click(child<QPushButton>(list, "cmdDisplay"));
    ASSERT_EQ(drive::rowCount(rows), 1);
    QStringList shown;
    for (int col = 0; col < drive::headers(rows).size(); ++col)
        shown << drive::cell(rows, 0, col);
    EXPECT_TRUE(shown.contains("CHK1 [CHECKING (1234)]")) << shown.join('|').toStdString();
    EXPECT_TRUE(shown.contains("SAV1 [SAVINGS (5678)]")) << shown.join('|').toStdString();
    EXPECT_TRUE(shown.contains("$250.00")) << shown.join('|').toStdString();

    // Edited: a new date, saved.
    drive::clickRow(rows, 0);
    drive::nested(*dialogs, "frmTransfer",
                  [](QDialog& d) {
                      drive::showActive(&d);
                      QPushButton* save = child<QPushButton>(&d, "cmdAddClose");
                      EXPECT_EQ(save->text(), "Save");
                      drive::retype(child<QLineEdit>(&d, "txtDate"), "3/12/2026");
                      drive::click(save);
                      EXPECT_FALSE(d.isVisible());
                  },
                  [&] { drive::click(child<QPushButton>(list, "cmdEdit")); });
    EXPECT_EQ(scalar("SELECT trans_date FROM transfers WHERE unique_id = ?", {transfer}).text(), "3/12/2026");

    // Deleted from the list.
    drive::clickRow(rows, 0);
    // Display is not clicked after this, so the list has to drop the deleted row by itself.
    drive::click(child<QPushButton>(list, "cmdDelete"));
    EXPECT_EQ(scalar("SELECT count(*) FROM transfers").toLong(), 0);
    EXPECT_EQ(drive::rowCount(rows), 0);
    drive::click(child<QPushButton>(list, "cmdClose"));

    // ---- an exempt sales plan ----
    drive::showActive(main.get());
    // The main window is made active again first, because the transfers list held the focus until
    // it was closed.
    drive::choose(child<QAction>(main.get(), "mnuInfoSales"));
    QPointer<QWidget> plans = shownList(7);
    ASSERT_TRUE(plans) << "the plans list did not open";
    drive::showActive(plans);
    drive::nested(*dialogs, "frmExemptSale",
                  [](QDialog& d) {
                      drive::showActive(&d);
                      drive::type(child<QLineEdit>(&d, "txtDescription"), "bake sale");
                      drive::type(child<QLineEdit>(&d, "txtStartDate"), "5/1/2026");
                      drive::type(child<QLineEdit>(&d, "txtEndDate"), "5/31/2026");
                      drive::click(child<QPushButton>(&d, "cmdAddClose"));
                      EXPECT_FALSE(d.isVisible());
                  },
                  [&] { drive::click(child<QPushButton>(plans, "cmdAdd")); });
    QTreeView* planRows = child<QTreeView>(plans, "lvTrans");
    drive::click(child<QPushButton>(plans, "cmdDisplay"));
    ASSERT_EQ(drive::rowCount(planRows), 1);
    QStringList planCells;
    for (int col = 0; col < drive::headers(planRows).size(); ++col)
        planCells << drive::cell(planRows, 0, col);
    // Typed as "bake sale" and expected in capitals, as the description is upper-cased on its way
    // to the list.
    EXPECT_TRUE(planCells.contains("BAKE SALE")) << planCells.join('|').toStdString();
    // Nothing about submission was entered, so this is the state a new plan starts in.
    EXPECT_TRUE(planCells.contains("Not Submitted")) << planCells.join('|').toStdString();
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    main->close();
}


// Works with the program's own item list and detail windows, three deep: plan, item list, item.
// Each inner window is finished before the body around it goes on. The first visit adds the item
// before the plan is stored; the second deletes it from the stored plan.
TEST_F(EntryRoad, APlansItemAddedThroughItsListAndDeletedAgain)
{
    auto main = startWithParty(false);

    drive::choose(child<QAction>(main.get(), "mnuInfoSales"));
    QPointer<QWidget> plans = shownList(7);
    ASSERT_TRUE(plans) << "the plans list did not open";
    drive::showActive(plans);

    // The detail window of a new item, filled in and stored.
    auto newItem = [](QDialog& info) { twtest::typePlanItem(info, "pies", "12", "10", "40", "400"); };
    // A new plan: its items listed under the key it was given, its totals shown, the plan stored.
    drive::nested(*dialogs, "frmExemptSale",
                  [&](QDialog& plan) {
                      drive::showActive(&plan);
                      drive::type(child<QLineEdit>(&plan, "txtDescription"), "bake sale");
                      drive::type(child<QLineEdit>(&plan, "txtStartDate"), "5/1/2026");
                      drive::type(child<QLineEdit>(&plan, "txtEndDate"), "5/31/2026");
                      drive::nested(*dialogs, "frmItemList",
                                    [&](QDialog& items) {
                                        drive::showActive(&items);
                                        QTreeView* rows = child<QTreeView>(&items, "lvListItem");
                                        EXPECT_EQ(drive::rowCount(rows), 0);
                                        // The item window's body is newItem, and access key A on
                                        // the list opens it. The values typed there, 12, 10, 40
                                        // and 400, come back in the plan's totals below.
                                        drive::nested(*dialogs, "frmItemInfo", newItem,
                                                      [&] { drive::accessKey(&items, 'A'); });
                                        drive::showActive(&items);
                                        // No refresh is asked for, so the item list must pick up
                                        // the new row itself when the detail window closes.
                                        ASSERT_EQ(drive::rowCount(rows), 1);
                                        EXPECT_EQ(drive::cell(rows, 0, 3), "PIES");
                                        EXPECT_EQ(drive::cell(rows, 0, 4), "40");
                                        EXPECT_EQ(child<QStatusBar>(&items, "sbListItem")->currentMessage(),
                                                  "1 Item Listed.");
                                        drive::click(child<QPushButton>(&items, "cmdClose"));
                                    },
                                    [&] { drive::accessKey(&plan, 'I'); });
                      // Read after the item list has closed, when the plan has taken in its items.
                      // With one item the totals equal its own figures: value 12, price 10,
                      // quantity 40, and income 400, which is 10 times 40.
                      EXPECT_EQ(child<QPlainTextEdit>(&plan, "txtTotal")->toPlainText(),
                                "Total Items: 1\nTotal Fair Market Value: $12.00\nTotal Party Price: $10.00\n"
                                "Total Quantity: 40\nTotal Anticipated Income: $400.00");
                      drive::click(child<QPushButton>(&plan, "cmdAddClose"));
                      EXPECT_FALSE(plan.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
                  },
                  [&] { drive::click(child<QPushButton>(plans, "cmdAdd")); });
    ASSERT_EQ(scalar("SELECT count(*) FROM exempt_sales").toLong(), 1);
    const long planID = long(scalar("SELECT unique_id FROM exempt_sales").toLong());
    // The item was written before the plan existed in its table. Finding it under planID proves
    // the plan was stored with the key its items had been given.
    EXPECT_EQ(scalar("SELECT count(*) FROM exempt_sales_items WHERE exempt_sale_id = ? AND item_desc = 'PIES'", {planID})
                  .toLong(),
              1);

    // The stored plan opened again: its item deleted from its list, the plan saved.
    QTreeView* planRows = child<QTreeView>(plans, "lvTrans");
    drive::click(child<QPushButton>(plans, "cmdDisplay"));
    ASSERT_EQ(drive::rowCount(planRows), 1);
    drive::clickRow(planRows, 0);
    drive::nested(*dialogs, "frmExemptSale",
                  [&](QDialog& plan) {
                      drive::showActive(&plan);
                      drive::nested(*dialogs, "frmItemList",
                                    [&](QDialog& items) {
                                        drive::showActive(&items);
                                        QTreeView* rows = child<QTreeView>(&items, "lvListItem");
                                        ASSERT_EQ(drive::rowCount(rows), 1);
                                        drive::clickRow(rows, 0);
                                        drive::click(child<QPushButton>(&items, "cmdDelete"));
                                        EXPECT_EQ(drive::rowCount(rows), 0);
                                        // The empty list is worded "No Items Listed.", not with a
                                        // zero as in the election list's status bar.
                                        EXPECT_EQ(child<QStatusBar>(&items, "sbListItem")->currentMessage(),
                                                  "No Items Listed.");
                                        drive::click(child<QPushButton>(&items, "cmdClose"));
                                    },
                                    [&] { drive::click(child<QPushButton>(&plan, "cmdItems")); });
                      // The item count is the first line of the totals, and it must already be
                      // down to 0 before the plan is saved.
                      EXPECT_TRUE(child<QPlainTextEdit>(&plan, "txtTotal")->toPlainText().startsWith("Total Items: 0\n"));
                      QPushButton* save = child<QPushButton>(&plan, "cmdAddClose");
                      EXPECT_EQ(save->text(), "Save");
                      drive::click(save);
                      EXPECT_FALSE(plan.isVisible());
                  },
                  [&] { drive::click(child<QPushButton>(plans, "cmdEdit")); });
    // Neither count is narrowed to a key: the item must be gone from its table while the plan it
    // belonged to stays.
    EXPECT_EQ(scalar("SELECT count(*) FROM exempt_sales_items").toLong(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM exempt_sales").toLong(), 1);
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    main->close();
}

}

