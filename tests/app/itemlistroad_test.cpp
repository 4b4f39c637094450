// The road a new treasurer takes to the items of an exempt sales plan: from the main window's menu
// to the plans list, a new plan, its item list and a new item in the detail window; the plan's
// totals; then the stored plan opened again and its item deleted.
#include "CurrentCommittee.h"
#include "ProgramWindows.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "frmCommittee.h"
#include "modGlobal.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>

using drive::child;

namespace {

// Walks windows nested in one another: the main window opens the plans list, the list opens a
// plan, the plan opens its item list, and that list opens an item's detail window. Each window
// below the plans list is worked in a lambda handed to drive::nested along with the command that
// opens it, so an inner window is finished before the outer one checks its totals and closes. The
// database is read between the two halves, and the second half depends on the row the first one
// stored. The fixture registers the windows and can find the open plans list among the
// application's top-level widgets.
class ItemListRoad : public twtest::TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        ProgramWindows::Register();
    }
    // Name, visibility and TransType must all match, so a hidden list or one of another kind is
    // passed over. The result is null when no list matches, and the caller has to check for that.
    static QWidget* shownList(long kind)
    {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == "frmTransList" && t->isVisible() && t->property("TransType").toLongLong() == kind)
                return t;
        return nullptr;
    }
};

TEST_F(ItemListRoad, APlansItemAddedThroughItsListAndDeletedAgain)
{
    // The committee has to be stored before the main window loads, because the test relies on it
    // being the current one from then on; the assertion after the load checks this.
    const long c = addCommittee({{"Comm_name", "ALDER COUNTY PARTY"}, {"comm_type_code", "PTY"}, {"comm_level_code", "S"},
                                 {"party_group_code", "EXE"}, {"tav_id", "PTY-000456-A-001"}, {"election_cycle_length", 2},
                                 {"last_election_year", 2026}, {"org_date", "2020-01-01"}});
    addAccount(c, "CHK1");
    auto main = std::make_unique<frmCommittee>();
    main->Load();
    drive::showActive(main.get());
    ASSERT_EQ(CurrentCommittee::ID(), c);

    drive::choose(child<QAction>(main.get(), "mnuInfoSales"));
    // A QPointer turns null if the list is destroyed, so the later uses do not rest on a stale
    // address.
    QPointer<QWidget> plans = shownList(7);
    ASSERT_TRUE(plans) << "the plans list did not open";
    drive::showActive(plans);

    // The detail window of a new item, filled in and stored.
    auto newItem = [](QDialog& info) {
        drive::showActive(&info);
        EXPECT_EQ(info.windowTitle(), "Exempt Sales Item");
        // Typed in lower case, while the list and the stored row are both expected to hold PIES.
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
                      // The item list is opened before cmdAddClose has been clicked on the plan.
                      // The query on exempt_sale_id further down checks that the item still hangs
                      // on the key of the plan that was stored.
                      drive::nested(*dialogs, "frmItemList",
                                    [&](QDialog& items) {
                                        drive::showActive(&items);
                                        QTreeView* rows = child<QTreeView>(&items, "lvListItem");
                                        EXPECT_EQ(drive::rowCount(rows), 0);
                                        drive::nested(*dialogs, "frmItemInfo", newItem,
                                                      [&] { drive::accessKey(&items, 'A'); });
                                        drive::showActive(&items);
                                        // Cells of row 0 are read next, so the row must be there
                                        // first. ASSERT_EQ leaves this lambda only, not the whole
                                        // test.
                                        ASSERT_EQ(drive::rowCount(rows), 1);
                                        EXPECT_EQ(drive::cell(rows, 0, 3), "PIES");
                                        EXPECT_EQ(drive::cell(rows, 0, 4), "40");
                                        EXPECT_EQ(child<QStatusBar>(&items, "sbListItem")->currentMessage(),
                                                  "1 Item Listed.");
                                        drive::click(child<QPushButton>(&items, "cmdClose"));
                                    },
                                    [&] { drive::accessKey(&plan, 'I'); });
                      // The two prices are totalled per item and not multiplied by the quantity:
                      // 40 pies at a fair value of 12.00 show $12.00, not $480.00.
                      EXPECT_EQ(child<QPlainTextEdit>(&plan, "txtTotal")->toPlainText(),
                                "Total Items: 1\nTotal Fair Market Value: $12.00\nTotal Party Price: $10.00\n"
                                "Total Quantity: 40\nTotal Anticipated Income: $400.00");
                      drive::click(child<QPushButton>(&plan, "cmdAddClose"));
                      EXPECT_FALSE(plan.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
                  },
                  [&] { drive::click(child<QPushButton>(plans, "cmdAdd")); });
    // The next query picks the plan's key without a WHERE clause, so it names the right plan only
    // while the table holds exactly one.
    ASSERT_EQ(scalar("SELECT count(*) FROM exempt_sales").toLong(), 1);
    const long planID = long(scalar("SELECT unique_id FROM exempt_sales").toLong());
    EXPECT_EQ(scalar("SELECT count(*) FROM exempt_sales_items WHERE exempt_sale_id = ? AND item_desc = 'PIES'", {planID})
                  .toLong(),
              1);

    // The stored plan opened again: its item deleted from its list, the plan saved.
    QTreeView* planRows = child<QTreeView>(plans, "lvTrans");
    drive::click(child<QPushButton>(plans, "cmdDisplay"));
    ASSERT_EQ(drive::rowCount(planRows), 1);
    // cmdEdit, clicked at the end of the nested call below, works on the chosen row, so the row is
    // clicked first.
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
                                        // No answer is queued for a question here; the check for
                                        // an empty box list at the end would fail if the deletion
                                        // raised one.
                                        drive::click(child<QPushButton>(&items, "cmdDelete"));
                                        EXPECT_EQ(drive::rowCount(rows), 0);
                                        EXPECT_EQ(child<QStatusBar>(&items, "sbListItem")->currentMessage(),
                                                  "No Items Listed.");
                                        drive::click(child<QPushButton>(&items, "cmdClose"));
                                    },
                                    [&] { drive::click(child<QPushButton>(&plan, "cmdItems")); });
                      // The plan's totals must follow the deletion as soon as the list closes,
                      // before the plan itself is saved.
                      EXPECT_TRUE(child<QPlainTextEdit>(&plan, "txtTotal")->toPlainText().startsWith("Total Items: 0\n"));
                      QPushButton* save = child<QPushButton>(&plan, "cmdAddClose");
                      // The same button stored the new plan earlier; for a plan opened from the
                      // list its caption reads Save.
                      EXPECT_EQ(save->text(), "Save");
                      drive::click(save);
                      EXPECT_FALSE(plan.isVisible());
                  },
                  [&] { drive::click(child<QPushButton>(plans, "cmdEdit")); });
    // Both counts run over the whole table: the one item is gone and its plan stays.
    EXPECT_EQ(scalar("SELECT count(*) FROM exempt_sales_items").toLong(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM exempt_sales").toLong(), 1);
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    main->close();
}

}
