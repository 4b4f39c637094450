// The windows behind a modal one, driven as a screen reader drives them through the accessibility
// bus: the debt window takes no press while its item list is open and then stores the debt its
// items make; the expenditure list opens no second entry window over the first one's name window;
// File > Exit does nothing while an entry window is open over its list, then ends the program's
// windows once none is; and no drop-down behind an entry window, the committee chooser's included,
// stays open for a choice.
#include "AssistiveTool.h"
#include "CurrentCommittee.h"
#include "EntryRoadFixture.h"
#include "EntrySteps.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

using drive::child;

namespace {

class ModalWindows : public twtest::EntryRoadFixture {
protected:
    long timesOpened(const char* window) const
    {
        return long(std::count(dialogs->opened.begin(), dialogs->opened.end(), QString::fromLatin1(window)));
    }
};

TEST_F(ModalWindows, TheDebtWindowTakesNoPressWhileItsItemListIsOpenAndStoresWhatItsItemsIncurred)
{
    auto main = startWithParty(false);
    const long printer = addName("ALDER PRINTING", true, {{"name_type_code", "ORG"}});
    QWidget* list = twtest::openList(main.get(), "mnuInfoDebts", 3);
    ASSERT_TRUE(list);
    drive::choose(child<QComboBox>(list, "cboType"), "DEBT OWED BY THE COMMITTEE");
    twtest::addFromTheList(*dialogs, list, "frmDebt", [&](QDialog& d) {
        findInNameBook(d, printer, "ALDER PRINTING");
        drive::type(child<QLineEdit>(&d, "txtStartDate"), "6/1/2026");
        drive::type(child<QPlainTextEdit>(&d, "txtDescription"), "yard signs");
        twtest::addIncurredItem(*dialogs, *boxes, d, "6/15/2026", "800", [&](QDialog& items) {
            // Behind the list, the debt window and its list take no press.
            assist::ask(child<QPushButton>(&d, "cmdAddClose"));
            assist::ask(child<QPushButton>(&d, "cmdOldDebt"));
            assist::ask(child<QPushButton>(list, "cmdAdd"));
            assist::settle();
            EXPECT_TRUE(items.isVisible());
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(scalar("SELECT count(*) FROM debts").toLong(), 0);
            EXPECT_EQ(timesOpened("frmDebt"), 1);
            EXPECT_EQ(timesOpened("frmMiscEntry"), 0);
        });
        EXPECT_EQ(child<QLineEdit>(&d, "txtAmount_2")->text(), "$800.00");
        // Once the list has closed, the press reaches the debt window.
        assist::ask(child<QPushButton>(&d, "cmdAddClose"));
        assist::settle([&] { return !d.isVisible(); });
        EXPECT_FALSE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
    });
    ASSERT_EQ(scalar("SELECT count(*) FROM debts").toLong(), 1);
    const long debt = long(scalar("SELECT unique_id FROM debts").toLong());
    EXPECT_EQ(scalar("SELECT amount_incurred FROM debts").toCurrency(), tw::Currency::fromDollars(800));
    EXPECT_EQ(scalar("SELECT End_balance FROM debts").toCurrency(), tw::Currency::fromDollars(800));
    EXPECT_EQ(scalar("SELECT Amount FROM debts_incurred_items WHERE debt_id = ?", {debt}).toCurrency(),
              tw::Currency::fromDollars(800));
    main->close();
}

TEST_F(ModalWindows, NothingBehindAnEntryWindowActsTillItClosesAndThenExitEndsTheRun)
{
    auto main = startWithParty(false);
    QPointer<QWidget> list = twtest::openList(main.get(), "mnuInfoExpenditures", 2);
    ASSERT_TRUE(list);
    twtest::addFromTheList(*dialogs, list, "frmExpenditure", [&](QDialog& d) {
        drive::nested(
            *dialogs, "frmNameList",
            [&](QDialog& names) {
                drive::showActive(&names);
                assist::ask(child<QPushButton>(list, "cmdAdd"));
                assist::ask(child<QPushButton>(&d, "cmdAddClose"));
                assist::pressMenu(main.get(), {"File", "Exit"});
                assist::settle();
                EXPECT_EQ(timesOpened("frmExpenditure"), 1);
                EXPECT_TRUE(names.isVisible());
                EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
                drive::click(child<QPushButton>(&names, "cmdCancel"));
            },
            [&] { drive::click(child<QPushButton>(&d, "cmdNameFind")); });
        // The entry window is still modal over the list and the main window.
        assist::pressMenu(main.get(), {"File", "Exit"});
        assist::ask(child<QPushButton>(list, "cmdAdd"));
        assist::settle();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(list->isVisible());
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(timesOpened("frmExpenditure"), 1);
        drive::click(child<QPushButton>(&d, "cmdCancel"));
    });
    EXPECT_EQ(scalar("SELECT count(*) FROM expenditures").toLong(), 0);
    // With no window over them, Exit closes the main window and the list with it.
    assist::pressMenu(main.get(), {"File", "Exit"});
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(list && list->isVisible());
}


// Qt's combo box interface opens a list's drop-down in any window. Behind an entry window the
// committee chooser's drop-down closes again before a choice is made, so the program's committee
// stays the one the entry window was opened for (chosen, an independent-expenditure committee's
// rules would be asked of the party's expenditure); once the entry window has closed it opens.
TEST_F(ModalWindows, TheCommitteeChooserBehindAnEntryWindowOpensNoChoice)
{
    const long party = addCommittee({{"Comm_name", "ALDER COUNTY PARTY"}, {"comm_type_code", "PTY"},
                                     {"comm_level_code", "S"}, {"party_group_code", "EXE"}, {"tav_id", "PTY-000456-A-001"},
                                     {"election_cycle_length", 2}, {"last_election_year", 2026}, {"org_date", "2020-01-01"}});
    addAccount(party, "CHK1");
    addCommittee({{"Comm_name", "BIRCH PAC"}, {"comm_type_code", "IXE"}, {"comm_level_code", "S"},
                  {"tav_id", "PAC-000777-A-001"}, {"org_date", "2020-01-01"}});
    auto main = std::make_unique<frmCommittee>();
    main->Load();
    drive::showActive(main.get());
    auto* chooser = child<QComboBox>(main.get(), "cboCommittee");
    drive::choose(chooser, "ALDER COUNTY PARTY");
    ASSERT_EQ(CurrentCommittee::ID(), party);
    QPointer<QWidget> list = twtest::openList(main.get(), "mnuInfoExpenditures", 2);
    ASSERT_TRUE(list);
    twtest::addFromTheList(*dialogs, list, "frmExpenditure", [&](QDialog& d) {
        for (QComboBox* behind : {chooser, child<QComboBox>(list, "cboType")}) {
            SCOPED_TRACE(behind->objectName().toStdString());
            const QString before = behind->currentText();
            assist::ask(behind, QAccessibleActionInterface::showMenuAction());
            assist::settle();
            EXPECT_FALSE(behind->view()->isVisible()) << "the drop-down stays open";
            // What a screen reader's user would press in a drop-down that stayed.
            if (behind->view()->isVisible()) {
                drive::key(behind->view(), Qt::Key_Down);
                drive::key(behind->view(), Qt::Key_Return);
                assist::settle();
            }
            EXPECT_EQ(behind->currentText(), before);
        }
        EXPECT_EQ(CurrentCommittee::ID(), party);
        EXPECT_TRUE(d.isVisible());
        drive::click(child<QPushButton>(&d, "cmdCancel"));
    });
    // With no window over it, the chooser opens as before.
    assist::ask(chooser, QAccessibleActionInterface::showMenuAction());
    assist::settle([&] { return chooser->view()->isVisible(); });
    EXPECT_TRUE(chooser->view()->isVisible());
    chooser->hidePopup();
    main->close();
}

}
