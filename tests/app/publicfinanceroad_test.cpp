// The road a treasurer takes to a public-finance declaration: the committee opened for a change
// from the main window, its Public Finance tab, Add, an office with seats, its seat, year and intent
// date, OK, and the row in the list; the row opened again and its year changed; the committee
// looked at view only, where the declaration opens with nothing to change.
#include "CurrentCommittee.h"
#include "ProgramWindows.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "frmCommittee.h"
#include "modGlobal.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using drive::child;

namespace {

class PublicFinanceRoad : public twtest::TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        ProgramWindows::Register();
    }
    // Added to the checks that a window has closed: if it stays open, the failure shows which
    // message boxes had come up.
    QString boxTexts() const { return twtest::describeBoxes(*boxes); }
};

TEST_F(PublicFinanceRoad, ADeclarationAddedChangedAndLookedAt)
{
    const long c = addCommittee({{"Comm_name", "FRIENDS OF ANN LEE"}, {"comm_type_code", "CNC"}, {"comm_level_code", "S"},
                                 {"Name_ID", addName("FRIENDS OF ANN LEE")}, {"tav_id", "CNC-000123-A-001"},
                                 {"election_cycle_length", 2}, {"last_election_year", 2026}, {"org_date", "2020-01-01"},
                                 {"is_public_finance", true}});
    auto main = std::make_unique<frmCommittee>();
    main->Load();
    drive::showActive(main.get());
    ASSERT_EQ(CurrentCommittee::ID(), c);

    // Info... asks for the date the change takes effect, then opens the committee for the change.
    drive::nested(*dialogs, "frmMiscEntry", [](QDialog& d) { drive::pressEnter(&d); }, [&] {
        // One click on cmdCommitteeSetup leads through both windows, so the step that opens
        // frmMiscEntry is itself the nested call that handles frmCommitteeInfo. Enter in the first
        // window takes the date as it is offered.
        drive::nested(*dialogs, "frmCommitteeInfo", [&](QDialog& w) {
            drive::showActive(&w);
            auto* tabs = child<QTabWidget>(&w, "SSTabComm");
            // The tab is reached by its index, here and again in the view-only part, so this check
            // guards the number 10 against a change in the tab order.
            ASSERT_EQ(tabs->tabText(10), "Public Finance");
            ASSERT_TRUE(tabs->isTabVisible(10));
            drive::clickTab(tabs, 10);
            auto* list = child<QTreeWidget>(&w, "lvwFinance");

            drive::nested(*dialogs, "frmItemInfo", [&](QDialog& d) {
                drive::showActive(&d);
                EXPECT_EQ(d.windowTitle(), "Public Finance Information");
                EXPECT_TRUE(child<QLineEdit>(&d, "txtSeat")->isVisible());
                // This office is chosen only to see the seat box go away. The office with seats
                // has to follow before the seat is typed, since the box is needed again for that.
                drive::choose(child<QComboBox>(&d, "cboOffice"), "MAYOR");
                EXPECT_FALSE(child<QLineEdit>(&d, "txtSeat")->isVisible()) << "a mayor has no seat";
                drive::choose(child<QComboBox>(&d, "cboOffice"), "CITY COUNCIL");
                // The entries are typed in a loose form on purpose of the checks below: "ward 3"
                // must be listed as "WARD 3", and "12-1-2025" as "12/01/2025".
                drive::type(child<QLineEdit>(&d, "txtSeat"), "ward 3");
                drive::type(child<QLineEdit>(&d, "txtElectionYear"), "2026");
                drive::type(child<QLineEdit>(&d, "txtIntentDate"), "12-1-2025");
                drive::click(child<QPushButton>(&d, "cmdOk"));
                EXPECT_FALSE(d.isVisible()) << boxTexts().toStdString();
            }, [&] { drive::click(child<QPushButton>(&w, "cmdFinanceAdd")); });
            // Asserted before the cells are read, because topLevelItem(0) is null on an empty
            // list.
            ASSERT_EQ(list->topLevelItemCount(), 1);
            EXPECT_EQ(list->topLevelItem(0)->text(1), "2026");
            EXPECT_EQ(list->topLevelItem(0)->text(2), "CITY COUNCIL");
            EXPECT_EQ(list->topLevelItem(0)->text(3), "WARD 3");
            EXPECT_EQ(list->topLevelItem(0)->text(4), "12/01/2025");

            // Opened again, the year changes.
            drive::clickRow(list, 0);
            drive::nested(*dialogs, "frmItemInfo", [&](QDialog& d) {
                drive::showActive(&d);
                EXPECT_EQ(child<QComboBox>(&d, "cboOffice")->currentText(), "CITY COUNCIL");
                EXPECT_EQ(child<QLineEdit>(&d, "txtSeat")->text(), "WARD 3");
                // The box already holds 2026 from the stored row, so the year is retyped rather
                // than added to what is there.
                drive::retype(child<QLineEdit>(&d, "txtElectionYear"), "2028");
                // Enter stands in for OK here and must store the change and close the window.
                drive::pressEnter(&d);
                EXPECT_FALSE(d.isVisible()) << boxTexts().toStdString();
            }, [&] { drive::click(child<QPushButton>(&w, "cmdFinanceEdit")); });
            EXPECT_EQ(list->topLevelItem(0)->text(1), "2028");
            // The committee window is left by Cancel, yet the declaration must be in the table
            // below: its own OK stores it, without waiting for the committee to be saved.
            drive::click(child<QPushButton>(&w, "cmdCancel"));
        }, [&] { drive::click(child<QPushButton>(main.get(), "cmdCommitteeSetup")); });
    });
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    // Still one row after the second visit, so the edit changed the declaration and did not add
    // another.
    ASSERT_EQ(scalar("SELECT count(*) FROM comm_public_finance").toLong(), 1);
    // Taken after the edit and before the view-only visit, as the mark that the last check
    // compares with.
    const tw::Value modified = scalar("SELECT date_last_modified FROM comm_public_finance");
    EXPECT_EQ(scalar("SELECT election_year FROM comm_public_finance").text(), "2028");
    EXPECT_EQ(scalar("SELECT committee_id FROM comm_public_finance").toLong(), c);

    // Browse: the declaration opens with nothing to change and nothing to store.
    drive::nested(*dialogs, "frmCommitteeInfo", [&](QDialog& w) {
        drive::showActive(&w);
        drive::clickTab(child<QTabWidget>(&w, "SSTabComm"), 10);
        auto* list = child<QTreeWidget>(&w, "lvwFinance");
        drive::clickRow(list, 0);
        drive::nested(*dialogs, "frmItemInfo", [&](QDialog& d) {
            drive::showActive(&d);
            // isHidden() is true only for a widget that was itself hidden, so this cannot pass
            // merely because a parent window is not showing.
            EXPECT_TRUE(child<QPushButton>(&d, "cmdOk")->isHidden());
            EXPECT_EQ(child<QPushButton>(&d, "cmdCancel")->text(), "&Close");
            // The list includes the two certification dates, which the test never filled in: empty
            // boxes must be locked too.
            for (const char* b : {"txtSeat", "txtElectionYear", "txtIntentDate", "txtCertifiedDate", "txtOppCertDate"})
                EXPECT_FALSE(child<QLineEdit>(&d, b)->isEnabled()) << b;
            EXPECT_FALSE(child<QComboBox>(&d, "cboOffice")->isEnabled());
            EXPECT_EQ(child<QLineEdit>(&d, "txtElectionYear")->text(), "2028");
            // The same key stored and closed the window during the edit. Here it must do neither,
            // so the window is still open and has to be left by its Close button.
            drive::pressEnter(&d);
            EXPECT_TRUE(d.isVisible());
            drive::click(child<QPushButton>(&d, "cmdCancel"));
        }, [&] { drive::click(child<QPushButton>(&w, "cmdFinanceEdit")); });
        drive::click(child<QPushButton>(&w, "cmdCancel"));
    }, [&] { drive::choose(child<QAction>(main.get(), "mnuOrgCommBrowse")); });
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    // An unchanged modification stamp shows that opening the row, pressing Enter and closing left
    // it unwritten.
    EXPECT_EQ(scalar("SELECT date_last_modified FROM comm_public_finance"), modified) << "view only wrote nothing";
}

}
