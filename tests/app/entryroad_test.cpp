// The road a new treasurer takes to a transfer and an exempt sales plan: the main window's menu
// opens the list, Add New opens the entry window, the entry is typed and stored, the list shows it;
// a transfer is edited and deleted again.
#include "CurrentCommittee.h"
#include "ProgramWindows.h"
#include "TransferSteps.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "frmCommittee.h"
#include "modGlobal.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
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
    const long c = addCommittee({{"Comm_name", "ALDER COUNTY PARTY"}, {"comm_type_code", "PTY"}, {"comm_level_code", "S"},
                                 {"party_group_code", "EXE"}, {"tav_id", "PTY-000456-A-001"}, {"election_cycle_length", 2},
                                 {"last_election_year", 2026}, {"org_date", "2020-01-01"}});
    addAccount(c, "CHK1");
    addAccount(c, "SAV1", {{"account_type", "SAVINGS"}, {"account_number", "5678"}});
    auto main = std::make_unique<frmCommittee>();
    main->Load();
    drive::showActive(main.get());
    ASSERT_EQ(CurrentCommittee::ID(), c);

    // ---- a transfer ----
    drive::choose(child<QAction>(main.get(), "mnuInfoTransfers"));
    QPointer<QWidget> list = shownList(4);
    ASSERT_TRUE(list) << "the transfers list did not open";
    drive::showActive(list);
    QTreeView* rows = child<QTreeView>(list, "lvTrans");
    drive::nested(
        *dialogs, "frmTransfer",
        [](QDialog& d) { twtest::typeTransfer(d, "250", "3/10/2026", "CHK1 [CHECKING (1234)]", "SAV1 [SAVINGS (5678)]"); },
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

}
