// The road a new treasurer takes to a goods-and-services event: the main window's menu opens the
// goods-and-services list, Add New opens the event window, the event's name is added to the name
// book from the name list, the event is typed in, two items are added through its item list and
// the detail window, and the event is stored; a buyer's receipt of three of one item follows; the
// list opened again shows the event worth that receipt, and the event lists its buyer.
#include "CurrentCommittee.h"
#include "ProgramWindows.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "frmCommittee.h"
#include "modGlobal.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>

using drive::child;

namespace {

class GnSRoad : public twtest::TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        ProgramWindows::Register();
    }
    static QWidget* shownList()
    {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == "frmTransList" && t->isVisible() && t->property("TransType").toLongLong() == 6)
                return t;
        return nullptr;
    }
    // The detail window of a new item of the event, typed in and stored.
    static void newItem(QDialog& info, const QString& desc, const QString& price)
    {
        drive::showActive(&info);
        drive::type(child<QPlainTextEdit>(&info, "txtDescription_1"), desc);
        drive::type(child<QLineEdit>(&info, "txtAmount_1"), price);
        drive::click(child<QPushButton>(&info, "cmdOk"));
        EXPECT_FALSE(info.isVisible()) << "the item was not stored";
    }
};

TEST_F(GnSRoad, AnEventFromTheMenuWithItsItemsAndTheBuyerWhoseReceiptItIsWorth)
{
    const long c = addCommittee({{"Comm_name", "ALDER COUNTY PARTY"}, {"comm_type_code", "PTY"}, {"comm_level_code", "S"},
                                 {"party_group_code", "EXE"}, {"tav_id", "PTY-000456-A-001"}, {"org_date", "2004-01-01"}});
    const long ann = addPerson("ANN", "LEE", {{"name_type_code", "IND"}});
    auto main = std::make_unique<frmCommittee>();
    main->Load();
    drive::showActive(main.get());
    ASSERT_EQ(CurrentCommittee::ID(), c);
    drive::choose(child<QAction>(main.get(), "mnuInfoGoods"));
    QPointer<QWidget> list = shownList();
    ASSERT_TRUE(list) << "the goods-and-services list did not open";
    drive::showActive(list);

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
                                      EXPECT_FALSE(n.isVisible()) << "the name was not stored";
                                  },
                                  [&] { drive::click(child<QPushButton>(&names, "cmdAdd")); });
                    drive::showActive(&names);
                    auto* found = child<QTreeWidget>(&names, "lvNameList");
                    ASSERT_EQ(found->topLevelItemCount(), 1);
                    drive::clickRow(found, 0);
                    drive::click(child<QPushButton>(&names, "cmdOk"));
                },
                [&] { drive::click(child<QPushButton>(&d, "cmdNameFind")); });
            drive::showActive(&d);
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
                    drive::nested(*dialogs, "frmItemInfo", [](QDialog& i) { newItem(i, "dinner ticket", "25"); },
                                  [&] { drive::accessKey(&items, 'A'); });
                    drive::showActive(&items);
                    drive::nested(*dialogs, "frmItemInfo", [](QDialog& i) { newItem(i, "raffle ticket", "2.50"); },
                                  [&] { drive::accessKey(&items, 'A'); });
                    drive::showActive(&items);
                    EXPECT_EQ(drive::rowCount(rows), 2);
                    drive::click(child<QPushButton>(&items, "cmdClose"));
                },
                [&] { drive::accessKey(&d, 'I'); });
            EXPECT_EQ(child<QPlainTextEdit>(&d, "txtTotal")->toPlainText(), "Num Buyers: 0\nNum Items: 2\n");
            EXPECT_EQ(child<QPlainTextEdit>(&d, "txtDescription")->toPlainText(), "DINNER AND RAFFLE");
            drive::accessKey(&d, 'A');
            EXPECT_FALSE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
        },
        [&] { drive::click(child<QPushButton>(list, "cmdAdd")); });
    ASSERT_EQ(scalar("SELECT count(*) FROM gns").toLong(), 1);
    const long event = long(scalar("SELECT unique_id FROM gns").toLong());
    EXPECT_EQ(scalar("SELECT event_name FROM gns").text(), "SPRING FAIR");
    EXPECT_EQ(scalar("SELECT count(*) FROM gns_items WHERE gns_id = ?", {event}).toLong(), 2);
    const long dinner = long(scalar("SELECT unique_id FROM gns_items WHERE Description = 'DINNER TICKET'").toLong());

    // Ann's receipt of 06/01/2006 for three dinner tickets, linked to the event.
    const long receipt = insert("receipts", {{"Committee_id", c}, {"Name_ID", ann}, {"type_code", "GNS"}, {"gns_link", event},
                                             {"Amount", tw::Currency::fromDollars(75)}, {"trans_date", "2006-06-01"},
                                             {"Date_entered", "2026-06-15"}, {"Date_effective", "2026-06-15"}});
    insert("receipts_gns_items", {{"Committee_id", c}, {"receipt_id", receipt}, {"gns_item_id", dinner}, {"Count", 3},
                                  {"Amount", tw::Currency::fromDollars(75)}, {"Date_effective", "2026-06-15"}});

    // The list opened again: the event is worth what its buyer paid.
    drive::click(child<QPushButton>(list, "cmdClose"));
    drive::showActive(main.get());
    drive::choose(child<QAction>(main.get(), "mnuInfoGoods"));
    list = shownList();
    ASSERT_TRUE(list);
    drive::showActive(list);
    QTreeView* rows = child<QTreeView>(list, "lvTrans");
    drive::click(child<QPushButton>(list, "cmdDisplay"));
    ASSERT_EQ(drive::rowCount(rows), 1);
    QStringList cells;
    for (int col = 0; col < drive::headers(rows).size(); ++col)
        cells << drive::cell(rows, 0, col);
    EXPECT_TRUE(cells.contains("$75.00")) << cells.join('|').toStdString();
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
                              QStringList buyer;
                              for (int col = 0; col < drive::headers(listed).size(); ++col)
                                  buyer << drive::cell(listed, 0, col);
                              EXPECT_TRUE(buyer.join('|').contains("ANN LEE")) << buyer.join('|').toStdString();
                              EXPECT_TRUE(buyer.contains("$75.00")) << buyer.join('|').toStdString();
                              drive::click(child<QPushButton>(&buyers, "cmdClose"));
                          },
                          [&] { drive::accessKey(&d, 'V'); });
            EXPECT_EQ(child<QPlainTextEdit>(&d, "txtTotal")->toPlainText(), "Num Buyers: 1\nNum Items: 2\n");
            drive::click(child<QPushButton>(&d, "cmdCancel"));
        },
        [&] { drive::click(child<QPushButton>(list, "cmdEdit")); });
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    main->close();
}

}
