// The road a new treasurer takes to a goods-and-services event: the main window's menu opens the
// goods-and-services list, Add New opens the event window, the event's name is added to the name
// book from the name list, the event is typed in, two items are added through its item list and
// the detail window, and the event is stored; a buyer's receipt follows from the receipts list,
// linked to the event through the link picker, with three of one item bought through its item
// list; the goods-and-services list opened again shows the event worth that receipt, and the event
// lists its buyer.
#include "CurrentCommittee.h"
#include "EntryRoadFixture.h"
#include "EntrySteps.h"
#include "frmCommittee.h"
#include "modGlobal.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>

using drive::child;

namespace {

// Adds one helper to the entry fixture, for reading a list's row as text so that a check can look
// for a cell without fixing its column.
class GnSRoad : public twtest::EntryRoadFixture {
protected:
    // The cells of a list's row, left to right.
    static QStringList rowCells(QTreeView* list, int row)
    {
        QStringList cells;
        // The headers give the number of columns, so the first column is included and the helper
        // fits lists of different widths.
        for (int col = 0; col < drive::headers(list).size(); ++col)
            cells << drive::cell(list, row, col);
        return cells;
    }
};

// The database is read between the windows to pin what each one stored, and the IDs found there
// feed the later steps: the event's ID goes to the link picker, the dinner ticket's to the check
// of the bought items.
TEST_F(GnSRoad, AnEventFromTheMenuWithItsItemsAndTheBuyerWhoseReceiptItIsWorth)
{
    const long c = addCommittee({{"Comm_name", "ALDER COUNTY PARTY"}, {"comm_type_code", "PTY"}, {"comm_level_code", "S"},
                                 {"party_group_code", "EXE"}, {"tav_id", "PTY-000456-A-001"}, {"org_date", "2004-01-01"}});
    // The receipt window later offers this account as "CHK1 [CHECKING (1234)]", so it must exist
    // before that window opens.
    addAccount(c, "CHK1");
    const long ann = addPerson("ANN", "LEE", {{"name_type_code", "IND"}});
    auto main = std::make_unique<frmCommittee>();
    main->Load();
    drive::showActive(main.get());
    ASSERT_EQ(CurrentCommittee::ID(), c);
    // A QPointer turns null when its widget is destroyed, so it can't dangle after the list is
    // closed. The same variable is used again when the list is reopened at the end.
    QPointer<QWidget> list = openList(main.get(), "mnuInfoGoods", 6);
    ASSERT_TRUE(list);

    // Three windows are stacked here: the event, the name list over it, the name entry over that.
    // In each nested call the last lambda opens the window and the one before it works it.
    drive::nested(
        *dialogs, "frmGnS",
        [&](QDialog& d) {
            drive::showActive(&d);
            // Find Event: a new name of the event added from the name list, then chosen.
            drive::nested(
                *dialogs, "frmNameList",
                [&](QDialog& names) {
                    drive::showActive(&names);
                    drive::nested(*dialogs, "frmNameAddress",
                                  [](QDialog& n) {
                                      drive::showActive(&n);
                                      drive::type(child<QLineEdit>(&n, "txtOrgName"), "spring fair");
                                      drive::click(child<QPushButton>(&n, "cmdOk"));
                                      // OK closes the window once the name is accepted, so a
                                      // window still visible means the entry was refused.
                                      EXPECT_FALSE(n.isVisible()) << "the name was not stored";
                                  },
                                  [&] { drive::click(child<QPushButton>(&names, "cmdAdd")); });
                    drive::showActive(&names);
                    auto* found = child<QTreeView>(&names, "lvNameList");
                    // Ann is in the name book too, yet the list must hold a single row, the name
                    // just added. That makes row 0 the fair.
                    ASSERT_EQ(drive::rowCount(found), 1);
                    drive::clickRow(found, 0);
                    drive::click(child<QPushButton>(&names, "cmdOk"));
                },
                [&] { drive::click(child<QPushButton>(&d, "cmdNameFind")); });
            drive::showActive(&d);
            // The name was typed in lower case and comes back in capitals. The line break in the
            // expected text makes the name fill the whole first line.
            EXPECT_TRUE(child<QLabel>(&d, "lblName")->text().startsWith("SPRING FAIR\n"));
            EXPECT_EQ(child<QPushButton>(&d, "cmdNameChange")->text(), "Edit Event ...");
            drive::type(child<QLineEdit>(&d, "txtStartDate"), "06/01/2006");
            drive::type(child<QLineEdit>(&d, "txtAttendance"), "120");
            drive::type(child<QPlainTextEdit>(&d, "txtDescription"), "dinner and raffle");

            // Two items offered, added through the list by its access keys.
            drive::nested(
                *dialogs, "frmItemList",
                [&](QDialog& items) {
                    drive::showActive(&items);
                    QTreeView* rows = child<QTreeView>(&items, "lvListItem");
                    EXPECT_EQ(drive::rowCount(rows), 0);
                    // The price of 25 carries through the rest of the test: three tickets at
                    // $25.00 make the $75.00 that the receipt, the list and the event must show.
                    drive::nested(*dialogs, "frmItemInfo", [](QDialog& i) { twtest::typeEventItem(i, "dinner ticket", "25"); },
                                  [&] { drive::accessKey(&items, 'A'); });
                    // The list is made active again after the item window closes, since Qt matches
                    // shortcuts such as access keys against the active window.
                    drive::showActive(&items);
                    drive::nested(*dialogs, "frmItemInfo", [](QDialog& i) { twtest::typeEventItem(i, "raffle ticket", "2.50"); },
                                  [&] { drive::accessKey(&items, 'A'); });
                    drive::showActive(&items);
                    EXPECT_EQ(drive::rowCount(rows), 2);
                    drive::click(child<QPushButton>(&items, "cmdClose"));
                },
                [&] { drive::accessKey(&d, 'I'); });
            // The event window must have refreshed its summary once the item list closed: two
            // items, and no buyers because there is no receipt yet.
            EXPECT_EQ(child<QPlainTextEdit>(&d, "txtTotal")->toPlainText(), "Num Buyers: 0\nNum Items: 2\n");
            EXPECT_EQ(child<QPlainTextEdit>(&d, "txtDescription")->toPlainText(), "DINNER AND RAFFLE");
            // In this window the A key stores the event and closes it, while in the item list it
            // opened a new item. If the event is refused, the message boxes are printed as the
            // reason.
            drive::accessKey(&d, 'A');
            EXPECT_FALSE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
        },
        [&] { drive::click(child<QPushButton>(list, "cmdAdd")); });
    // Exactly one event is asserted first, so the queries below can do without a WHERE clause and
    // still read this one.
    ASSERT_EQ(scalar("SELECT count(*) FROM gns").toLong(), 1);
    const long event = long(scalar("SELECT unique_id FROM gns").toLong());
    EXPECT_EQ(scalar("SELECT event_name FROM gns").text(), "SPRING FAIR");
    EXPECT_EQ(scalar("SELECT count(*) FROM gns_items WHERE gns_id = ?", {event}).toLong(), 2);
    // Looked up by the stored text, which is in capitals although it was typed as "dinner ticket".
    const long dinner = long(scalar("SELECT unique_id FROM gns_items WHERE Description = 'DINNER TICKET'").toLong());

    drive::click(child<QPushButton>(list, "cmdClose"));

    // Ann's receipt of 06/01/2006 from the receipts list: linked to the event through the picker,
    // three dinner tickets bought through its item list, its amount what they cost.
    QPointer<QWidget> receipts = openList(main.get(), "mnuInfoReceipts", 1);
    ASSERT_TRUE(receipts);
    drive::nested(
        *dialogs, "frmReceipt",
        [&](QDialog& r) {
            drive::showActive(&r);
            drive::choose(child<QComboBox>(&r, "cboType"), "GOODS AND SERVICES EVENT RECEIPT");
            QPushButton* items = child<QPushButton>(&r, "cmdItems");
            // Choosing the event receipt type is not enough: the items button stays disabled until
            // the receipt is linked, because the link decides which items can be bought.
            EXPECT_FALSE(items->isEnabled()) << "items offered before the receipt was linked to an event";
            findInNameBook(r, ann, "ANN LEE");
            drive::type(child<QLineEdit>(&r, "txtDate"), "06/01/2006");
            drive::choose(child<QComboBox>(&r, "cboFormOfPayment"), "CHECK");
            drive::type(child<QLineEdit>(&r, "txtPaymentNumber"), "1001");
            drive::choose(child<QComboBox>(&r, "cboAccount"), "CHK1 [CHECKING (1234)]");

            // Passing the stored ID ties the picker's choice to the event created above. The
            // summary must then name that event.
            twtest::linkToEvent(*dialogs, r, event);
            EXPECT_TRUE(child<QPlainTextEdit>(&r, "txtTotal")->toPlainText().contains("SPRING FAIR"))
                << child<QPlainTextEdit>(&r, "txtTotal")->toPlainText().toStdString();
            // The item is chosen by its full caption with the price, and "3" is the count. The two
            // lambdas check the items offered and then the resulting lines.
            twtest::buyEventItem(
                *dialogs, r, "DINNER TICKET [$25.00 each]", "3",
                [](QComboBox* offered) {
                    // Both of the event's items are offered, the raffle ticket included, though
                    // just one is bought.
                    EXPECT_EQ(drive::items(offered).size(), 2) << drive::items(offered).join('|').toStdString();
                },
                [](QTreeView* lines) {
                    ASSERT_EQ(drive::rowCount(lines), 1);
                    const QStringList line = rowCells(lines, 0);
                    // QStringList::contains compares whole cells, so "3" needs a cell of its own
                    // and can't be met by a digit within another. The line's cost is 3 x $25.00 =
                    // $75.00.
                    EXPECT_TRUE(line.contains("DINNER TICKET") && line.contains("3") && line.contains("$75.00"))
                        << line.join('|').toStdString();
                });
            drive::showActive(&r);
            // No amount was typed in this window; the value comes from the items bought.
            EXPECT_EQ(child<QLineEdit>(&r, "txtAmount")->text(), "$75.00");
            drive::click(child<QPushButton>(&r, "cmdAddClose"));
            EXPECT_FALSE(r.isVisible()) << "the receipt was not stored: " << twtest::describeBoxes(*boxes).toStdString();
        },
        [&] { drive::click(child<QPushButton>(receipts, "cmdAdd")); });
    ASSERT_EQ(scalar("SELECT count(*) FROM receipts").toLong(), 1);
    const long receipt = long(scalar("SELECT unique_id FROM receipts").toLong());
    EXPECT_EQ(scalar("SELECT type_code FROM receipts").text(), "GNS");
    EXPECT_EQ(scalar("SELECT gns_link FROM receipts").toLong(), event);
    EXPECT_EQ(scalar("SELECT Name_ID FROM receipts").toLong(), ann);
    EXPECT_EQ(scalar("SELECT Amount FROM receipts").toCurrency(), tw::Currency::fromDollars(75));
    // The three tickets are stored as one row with a count of 3, not as three rows.
    EXPECT_EQ(scalar("SELECT count(*) FROM receipts_gns_items WHERE receipt_id = ? AND gns_item_id = ? AND Count = 3",
                     {receipt, dinner})
                  .toLong(),
              1);
    drive::click(child<QPushButton>(receipts, "cmdClose"));

    // The list opened again: the event is worth what its buyer paid.
    list = openList(main.get(), "mnuInfoGoods", 6);
    ASSERT_TRUE(list);
    // The tree is looked up again because this is a newly opened list, and Display is clicked
    // before its rows are counted.
    QTreeView* rows = child<QTreeView>(list, "lvTrans");
    drive::click(child<QPushButton>(list, "cmdDisplay"));
    ASSERT_EQ(drive::rowCount(rows), 1);
    const QStringList cells = rowCells(rows, 0);
    EXPECT_TRUE(cells.contains("$75.00")) << cells.join('|').toStdString();
    // The event's stored amount has followed the receipt, although the event window was not opened
    // in between.
    EXPECT_EQ(scalar("SELECT Amount FROM gns").toCurrency(), tw::Currency::fromDollars(75));

    // The event opened from the list: its amount, and its buyer listed.
    drive::clickRow(rows, 0);
    drive::nested(
        *dialogs, "frmGnS",
        [&](QDialog& d) {
            drive::showActive(&d);
            EXPECT_EQ(child<QLineEdit>(&d, "txtAmount")->text(), "$75.00");
            EXPECT_EQ(child<QPlainTextEdit>(&d, "txtTotal")->toPlainText(), "Num Buyers: 1\nNum Items: 2\n");
            drive::nested(*dialogs, "frmItemList",
                          [&](QDialog& buyers) {
                              drive::showActive(&buyers);
                              QTreeView* listed = child<QTreeView>(&buyers, "lvListItem");
                              ASSERT_EQ(drive::rowCount(listed), 1);
                              const QStringList buyer = rowCells(listed, 0);
                              // The name may be part of a longer cell, so the joined row is
                              // searched, while the amount must fill a cell by itself.
                              EXPECT_TRUE(buyer.join('|').contains("ANN LEE")) << buyer.join('|').toStdString();
                              EXPECT_TRUE(buyer.contains("$75.00")) << buyer.join('|').toStdString();
                              drive::click(child<QPushButton>(&buyers, "cmdClose"));
                          },
                          [&] { drive::accessKey(&d, 'V'); });
            // Looking at the buyers must leave both counts as they were.
            EXPECT_EQ(child<QPlainTextEdit>(&d, "txtTotal")->toPlainText(), "Num Buyers: 1\nNum Items: 2\n");
            drive::click(child<QPushButton>(&d, "cmdCancel"));
        },
        [&] { drive::click(child<QPushButton>(list, "cmdEdit")); });
    // Checked at the end, so a message box shown at any step of the road fails the test, even if
    // the step itself went through.
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    main->close();
}

}
