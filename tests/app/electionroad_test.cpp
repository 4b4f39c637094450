// The road a new user takes to the committee's elections: choose a committee, Reporting > Election
// Setup, add an election from the calendar, look at it, delete it, close.
#include "AppError.h"
#include "CurrentCommittee.h"
#include "ProgramWindows.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "frmCommittee.h"
#include "frmElectionInfo.h"
#include "frmElectionList.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>

namespace {

// Puts one CNC committee in the database before a test builds its main window. Neither test picks
// a committee by hand: loading frmCommittee has to make this one current, which the first test
// asserts through CurrentCommittee.
class ElectionRoad : public twtest::TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        ProgramWindows::Register();
        committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"comm_type_code", "CNC"}, {"comm_level_code", "S"},
                                  {"tav_id", "CNC-123456-A-001"}});
    }
    long committee = 0;
};

TEST_F(ElectionRoad, AddViewAndDeleteAnElection)
{
    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    ASSERT_EQ(CurrentCommittee::ID(), committee);
    QAction* setup = main.findChild<QAction*>("mnuElectionSetup");
    ASSERT_TRUE(main.findChild<QMenu*>("mnuReport")->menuAction()->isEnabled());
    ASSERT_EQ(setup->text(), "&Election Setup");

    // Declared outside both window bodies because the inner one sets it and the outer one compares
    // it with the list. It starts at 0, so the check for a positive key fails if the election was
    // never stored.
    long added = 0;
    // The last argument opens the window and the third one works it, so this body runs after the
    // menu item is chosen and before the checks that follow the call.
    drive::nested(*dialogs, "frmElectionList", [&](QDialog& d) {
        auto& list = static_cast<frmElectionList&>(d);
        EXPECT_EQ(list.Mode(), WindowMode::Edit);
        EXPECT_EQ(list.CommitteeID(), committee);
        EXPECT_EQ(list.CommitteeType(), "CNC");
        EXPECT_FALSE(list.IsSelectable());
        EXPECT_TRUE(list.IsEditable());
        auto* lv = d.findChild<QTreeWidget*>("lvElection");
        auto* status = d.findChild<QStatusBar*>("sbElection");
        EXPECT_EQ(status->currentMessage(), "0 Elections Listed.");

        drive::nested(*dialogs, "frmElectionInfo", [&](QDialog& info) {
            drive::choose(info.findChild<QComboBox*>("cboYear"), "2026");
            drive::choose(info.findChild<QComboBox*>("cboType"), "STATE");
            drive::choose(info.findChild<QComboBox*>("cboElection"), "2026 GENERAL (11/03/2026)");
            drive::accessKey(&info, 'O');
            added = static_cast<frmElectionInfo&>(info).ElectionID();
        }, [&] { drive::accessKey(&d, 'A'); });
        // An ASSERT inside a lambda leaves that lambda and not the test, so the checks after the
        // outer call still run.
        ASSERT_GT(added, 0);
        EXPECT_EQ(status->currentMessage(), "1 Election Listed.");
        // The whole of column 0 is compared with a one-element list, which proves both the key and
        // that there is no second row.
        ASSERT_EQ(drive::cells(lv, 0), QStringList{QString::number(added)});
        EXPECT_EQ(drive::cells(lv, 3), QStringList{"2026 GENERAL"});
        EXPECT_EQ(lv->selectionModel()->selectedRows().size(), 1);

        drive::clickRow(lv, 0);
        drive::nested(*dialogs, "frmElectionInfo", [&](QDialog& info) {
            EXPECT_EQ(info.findChild<QComboBox*>("cboElection")->currentText(), "2026 GENERAL (11/03/2026)");
            for (QWidget* box : info.findChildren<QWidget*>()) {
                if (qobject_cast<QComboBox*>(box) || qobject_cast<QLineEdit*>(box)) {
                    EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
                }
            }
            EXPECT_TRUE(info.findChild<QPushButton*>("cmdOk")->isHidden());
            drive::click(info.findChild<QPushButton*>("cmdCancel"));
        }, [&] { drive::accessKey(&d, 'V'); });

        // No row is clicked again before Delete, so the selection made for View must outlast the
        // view window.
        drive::accessKey(&d, 'D');
        EXPECT_EQ(drive::rowCount(lv), 0);
        EXPECT_EQ(status->currentMessage(), "0 Elections Listed.");
        drive::accessKey(&d, 'C');
    }, [&] { drive::choose(setup); });

    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(scalar("select count(*) from comm_election").toLong(), 0);
    EXPECT_EQ(CurrentCommittee::ID(), committee);
}

TEST_F(ElectionRoad, AListThatCannotOpenIsTold)
{
    // Has to take the place of the window registered in SetUp under the same name, and so comes
    // before the menu item is chosen. The factory raises an error instead of building a window.
    tw::windows().add("frmElectionList", {[](QWidget*) -> QObject* {
                                               tw::raiseError(7, "frmElectionList", "Out of memory");
                                               return nullptr;
                                           },
                                           {}});
    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    // Emptied here so that the single box expected below comes from the menu choice and not from
    // loading the window.
    boxes->clear();
    drive::choose(main.findChild<QAction*>("mnuElectionSetup"));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Cannot open election setup window for existing committee.\r\n"));
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmCommittee.OpenElectionSetupWindow]"));
}

}
