// The road a new treasurer takes to a transfer and an exempt sales plan: the main window's menu
// opens the list, Add New opens the entry window, the entry is typed and stored, the list shows it;
// a transfer is edited and deleted again; a plan's item is added through its item list and the
// detail window, shown in the plan's totals, and deleted again from the stored plan.
#include "CurrentCommittee.h"
#include "ProgramWindows.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "frmCommittee.h"
#include "modGlobal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>

using drive::child;

namespace {

class EntryRoad : public twtest::TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        ProgramWindows::Register();
    }
    // A party committee of group EXE with one account (two with `savings`), chosen by the main
    // window as it opens.
    std::unique_ptr<frmCommittee> startWithParty(bool savings)
    {
        const long c = addCommittee({{"Comm_name", "ALDER COUNTY PARTY"}, {"comm_type_code", "PTY"}, {"comm_level_code", "S"},
                                     {"party_group_code", "EXE"}, {"tav_id", "PTY-000456-A-001"}, {"election_cycle_length", 2},
                                     {"last_election_year", 2026}, {"org_date", "2020-01-01"}});
        addAccount(c, "CHK1");
        if (savings)
            addAccount(c, "SAV1", {{"account_type", "SAVINGS"}, {"account_number", "5678"}});
        auto main = std::make_unique<frmCommittee>();
        main->Load();
        drive::showActive(main.get());
        EXPECT_EQ(CurrentCommittee::ID(), c);
        return main;
    }
    static QWidget* shownList(long kind)
    {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == "frmTransList" && t->isVisible() && t->property("TransType").toLongLong() == kind)
                return t;
        return nullptr;
    }
};

TEST_F(EntryRoad, ATransferAndAPlanFromTheMenuToTheList)
{
    auto main = startWithParty(true);

    // ---- a transfer ----
    drive::choose(child<QAction>(main.get(), "mnuInfoTransfers"));
    QPointer<QWidget> list = shownList(4);
    ASSERT_TRUE(list) << "the transfers list did not open";
    drive::showActive(list);
    QTreeView* rows = child<QTreeView>(list, "lvTrans");
    drive::nested(*dialogs, "frmTransfer",
                  [](QDialog& d) {
                      drive::showActive(&d);
                      drive::type(child<QLineEdit>(&d, "txtAmount"), "250");
                      drive::type(child<QLineEdit>(&d, "txtDate"), "3/10/2026");
                      drive::choose(child<QComboBox>(&d, "cboAccountFrom"), "CHK1 [CHECKING (1234)]");
                      drive::choose(child<QComboBox>(&d, "cboAccountTo"), "SAV1 [SAVINGS (5678)]");
                      drive::click(child<QPushButton>(&d, "cmdAddClose"));
                      EXPECT_FALSE(d.isVisible()) << "the transfer was not stored";
                  },
                  [&] { drive::click(child<QPushButton>(list, "cmdAdd")); });
    ASSERT_EQ(scalar("SELECT count(*) FROM transfers").toLong(), 1);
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
    drive::click(child<QPushButton>(list, "cmdDelete"));
    EXPECT_EQ(scalar("SELECT count(*) FROM transfers").toLong(), 0);
    EXPECT_EQ(drive::rowCount(rows), 0);
    drive::click(child<QPushButton>(list, "cmdClose"));

    // ---- an exempt sales plan ----
    drive::showActive(main.get());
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
    EXPECT_TRUE(planCells.contains("BAKE SALE")) << planCells.join('|').toStdString();
    EXPECT_TRUE(planCells.contains("Not Submitted")) << planCells.join('|').toStdString();
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    main->close();
}


TEST_F(EntryRoad, APlansItemAddedThroughItsListAndDeletedAgain)
{
    auto main = startWithParty(false);

    drive::choose(child<QAction>(main.get(), "mnuInfoSales"));
    QPointer<QWidget> plans = shownList(7);
    ASSERT_TRUE(plans) << "the plans list did not open";
    drive::showActive(plans);

    // The detail window of a new item, filled in and stored.
    auto newItem = [](QDialog& info) {
        drive::showActive(&info);
        EXPECT_EQ(info.windowTitle(), "Exempt Sales Item");
        drive::type(child<QLineEdit>(&info, "txtESItemDesc"), "pies");
        drive::type(child<QLineEdit>(&info, "txtESFairMarketValue"), "12");
        drive::type(child<QLineEdit>(&info, "txtESPartyPrice"), "10");
        drive::type(child<QLineEdit>(&info, "txtESQuantity"), "40");
        drive::type(child<QLineEdit>(&info, "txtESAnticipatedIncome"), "400");
        drive::click(child<QPushButton>(&info, "cmdOk"));
        EXPECT_FALSE(info.isVisible()) << "the item was not stored";
    };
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
                                        drive::nested(*dialogs, "frmItemInfo", newItem,
                                                      [&] { drive::accessKey(&items, 'A'); });
                                        drive::showActive(&items);
                                        ASSERT_EQ(drive::rowCount(rows), 1);
                                        EXPECT_EQ(drive::cell(rows, 0, 3), "PIES");
                                        EXPECT_EQ(drive::cell(rows, 0, 4), "40");
                                        EXPECT_EQ(child<QStatusBar>(&items, "sbListItem")->currentMessage(),
                                                  "1 Item Listed.");
                                        drive::click(child<QPushButton>(&items, "cmdClose"));
                                    },
                                    [&] { drive::accessKey(&plan, 'I'); });
                      EXPECT_EQ(child<QPlainTextEdit>(&plan, "txtTotal")->toPlainText(),
                                "Total Items: 1\nTotal Fair Market Value: $12.00\nTotal Party Price: $10.00\n"
                                "Total Quantity: 40\nTotal Anticipated Income: $400.00");
                      drive::click(child<QPushButton>(&plan, "cmdAddClose"));
                      EXPECT_FALSE(plan.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
                  },
                  [&] { drive::click(child<QPushButton>(plans, "cmdAdd")); });
    ASSERT_EQ(scalar("SELECT count(*) FROM exempt_sales").toLong(), 1);
    const long planID = long(scalar("SELECT unique_id FROM exempt_sales").toLong());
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
                                        EXPECT_EQ(child<QStatusBar>(&items, "sbListItem")->currentMessage(),
                                                  "No Items Listed.");
                                        drive::click(child<QPushButton>(&items, "cmdClose"));
                                    },
                                    [&] { drive::click(child<QPushButton>(&plan, "cmdItems")); });
                      EXPECT_TRUE(child<QPlainTextEdit>(&plan, "txtTotal")->toPlainText().startsWith("Total Items: 0\n"));
                      QPushButton* save = child<QPushButton>(&plan, "cmdAddClose");
                      EXPECT_EQ(save->text(), "Save");
                      drive::click(save);
                      EXPECT_FALSE(plan.isVisible());
                  },
                  [&] { drive::click(child<QPushButton>(plans, "cmdEdit")); });
    EXPECT_EQ(scalar("SELECT count(*) FROM exempt_sales_items").toLong(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM exempt_sales").toLong(), 1);
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    main->close();
}

}
