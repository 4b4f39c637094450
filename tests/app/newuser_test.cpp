// The road a new treasurer takes: the first start, a committee set up with its name, treasurer and
// account, the program quit and started again, the acronym changed and saved, and the committee
// opened view only. Every window is driven as a person drives it, through the real windows.
#include "CurrentCommittee.h"
#include "ProgramWindows.h"
#include "SingleInstance.h"
#include "ProgramPaths.h"
#include "TarnwickApp.h"
#include "ProgramFixture.h"
#include "WindowDriver.h"
#include "frmCommittee.h"
#include "modGlobal.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

using drive::child;

// Fixture for driving whole runs of the program inside one test process: start() and quit()
// bracket a run, so a restart is quit() followed by start() on the same data file. nameWindow() is
// shared by the three names the test enters, those of the committee, the treasurer and the bank.
class NewUser : public twtest::ProgramFixture {
protected:

    // The program started: the main window shown and active.
    frmCommittee* start()
    {
        // These are EXPECTs because an ASSERT can only leave a function returning void. A failed
        // start is recorded here, and the caller stops on the returned pointer.
        EXPECT_TRUE(modGlobal::Main());
        frmCommittee* w = TarnwickApp::mainWindow();
        EXPECT_TRUE(w && w->isVisible());
        // The EXPECT above does not stop the function, so a null window still gets this far.
        if (w)
            drive::showActive(w);
        return w;
    }
    // File > Exit, and the program's end.
    void quit(frmCommittee* w)
    {
        // The test's process lives on after Exit, so the main window and the single-instance hold
        // are let go by hand. Take a fresh pointer from the next start() and do not use w again.
        drive::choose(child<QAction>(w, "mnuFileExit"));
        TarnwickApp::releaseMainWindow();
        tw::SingleInstance::release();
    }
    // A new name, typed in the name window that the caller's button opened.
    void nameWindow(const QString& caption, std::function<void(QDialog&)> typeName, const std::function<void()>& open)
    {
        // `open` is the click that brings the window up; the handler, which keeps its own copies
        // of the caption and the typing step, then fills the window in and presses OK.
        drive::nested(*dialogs, "frmNameAddress", [caption, typeName](QDialog& d) {
            drive::showActive(&d);
            typeName(d);
            drive::click(child<QPushButton>(&d, "cmdOk"));
            // A window that has closed counts as saved. The caption tells which of the three names
            // failed.
            EXPECT_FALSE(d.isVisible()) << caption.toStdString() << ": the name was not saved";
        }, open);
    }
    // A table name cannot be a bound parameter, so it is pasted into the SQL; pass literals only.
    long rows(const char* table) { return long(scalar(QString("SELECT count(*) FROM %1").arg(table)).toLong()); }
};

TEST_F(NewUser, SetsUpACommitteeQuitsStartsAgainChangesTheAcronymAndViewsIt)
{
    frmCommittee* main = start();
    ASSERT_TRUE(main);
    EXPECT_TRUE(QFile::exists(dataFile())) << "the first start makes the books from the template";
    // The empty list matters for the next step: the same button asks for a date first once a
    // committee is chosen.
    EXPECT_EQ(child<QComboBox>(main, "cboCommittee")->count(), 0);

    // Info... without a committee opens a new one.
    drive::nested(*dialogs, "frmCommitteeInfo", [&](QDialog& w) {
        drive::showActive(&w);
        auto* tabs = child<QTabWidget>(&w, "SSTabComm");
        drive::choose(child<QComboBox>(&w, "cboCommLevel"), "STATE");
        drive::choose(child<QComboBox>(&w, "cboCommType"), "INDEPENDENT EXPENDITURE COMMITTEE");

        // Tabs count from 0. Each page is brought forward before its controls are driven: 1 holds
        // the name and acronym, 2 the officers, 3 the accounts.
        drive::clickTab(tabs, 1);
        nameWindow("committee", [](QDialog& d) {
            drive::type(child<QLineEdit>(&d, "txtOrgName"), "friends of the river");
            drive::type(child<QLineEdit>(&d, "txtMailingStreet1"), "12 elm st");
            drive::type(child<QLineEdit>(&d, "txtMailingCity"), "alder");
        }, [&] { drive::click(child<QPushButton>(&w, "cmdCommNameEdit")); });
        // Typed in small letters, shown in capitals. startsWith leaves room for more text after
        // the name.
        EXPECT_TRUE(child<QLabel>(&w, "lblCommName")->text().startsWith("FRIENDS OF THE RIVER"));
        drive::type(child<QLineEdit>(&w, "txtAcronym"), "fr");

        drive::clickTab(tabs, 2);
        // Windows are now three deep: committee, officer, then the officer's name.
        drive::nested(*dialogs, "frmOfficer", [&](QDialog& o) {
            drive::showActive(&o);
            drive::choose(child<QComboBox>(&o, "cboType"), "TREASURER");
            nameWindow("treasurer", [](QDialog& d) {
                drive::type(child<QLineEdit>(&d, "txtFirstName"), "tom");
                drive::type(child<QLineEdit>(&d, "txtLastName"), "teller");
            }, [&] { drive::click(child<QPushButton>(&o, "cmdOfficerEdit")); });
            // Bare digits here, slashes for the account's opening date below, so both ways of
            // typing a date are driven.
            drive::type(child<QLineEdit>(&o, "txtBeginDate"), "1152026");
            drive::accessKey(&o, u'o');   // &Ok
        }, [&] { drive::click(child<QPushButton>(&w, "cmdOfficerAdd")); });
        // Comparing the whole column also shows that there is exactly one officer.
        EXPECT_EQ(drive::cells(child<QTreeWidget>(&w, "lvwOfficer"), 5), QStringList({"TOM TELLER"}));

        drive::clickTab(tabs, 3);
        drive::nested(*dialogs, "frmAccount", [&](QDialog& a) {
            drive::showActive(&a);
            nameWindow("bank", [](QDialog& d) {
                drive::type(child<QLineEdit>(&d, "txtOrgName"), "first bank of alder");
            }, [&] { drive::click(child<QPushButton>(&a, "cmdAccountEdit")); });
            drive::type(child<QLineEdit>(&a, "txtCode"), "chk1");
            drive::choose(child<QComboBox>(&a, "cboType"), "CHECKING");
            drive::type(child<QLineEdit>(&a, "txtNumber"), "000123456");
            drive::type(child<QPlainTextEdit>(&a, "txtPurpose"), "operating");
            drive::type(child<QLineEdit>(&a, "txtOpenDate"), "01/20/2026");
            drive::click(child<QPushButton>(&a, "cmdOk"));
        }, [&] { drive::click(child<QPushButton>(&w, "cmdAccountAdd")); });
        EXPECT_EQ(drive::cells(child<QTreeWidget>(&w, "lvwAccount"), 4), QStringList({"CHK1"}));
        // A new account code is a new code: the notice of the certification form it needs.
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Tarnwick Message");
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Account Code Change Message :"));
        // Cleared so that the check for no boxes after the window closes sees only new ones.
        boxes->clear();

        drive::click(child<QPushButton>(&w, "cmdOk"));
        EXPECT_FALSE(w.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
    }, [&] { drive::click(child<QPushButton>(main, "cmdCommitteeSetup")); });

    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    // One row exactly, or the query below, which has no WHERE, could pick another committee's id.
    ASSERT_EQ(rows("comm_info"), 1);
    const long committee = long(scalar("SELECT unique_id FROM comm_info").toLong());
    EXPECT_EQ(CurrentCommittee::ID(), committee);
    EXPECT_EQ(child<QComboBox>(main, "cboCommittee")->currentText(), "FRIENDS OF THE RIVER");
    EXPECT_EQ(rows("comm_officer"), 1);
    EXPECT_EQ(rows("comm_account"), 1);
    // Three names: the committee, its treasurer and its bank.
    EXPECT_EQ(rows("name_info"), 3);

    // Quit and start again: the committee is there and chosen.
    quit(main);
    main = start();
    ASSERT_TRUE(main);
    EXPECT_EQ(child<QComboBox>(main, "cboCommittee")->currentText(), "FRIENDS OF THE RIVER");
    // Nothing was chosen after the restart, so the program itself came back to this committee.
    EXPECT_EQ(CurrentCommittee::ID(), committee);

    // Info... with a committee asks for the date the change takes effect, then opens it for the change.
    drive::nested(*dialogs, "frmMiscEntry", [](QDialog& d) { drive::pressEnter(&d); }, [&] {
        // One click leads to both windows: the outer handler accepts the date window with Enter,
        // and this one takes the committee window that follows.
        drive::nested(*dialogs, "frmCommitteeInfo", [&](QDialog& w) {
            drive::showActive(&w);
            drive::clickTab(child<QTabWidget>(&w, "SSTabComm"), 1);
            auto* acronym = child<QLineEdit>(&w, "txtAcronym");
            EXPECT_EQ(acronym->text(), "FR");
            drive::retype(acronym, "fotr");
            drive::click(child<QPushButton>(&w, "cmdOk"));
            EXPECT_FALSE(w.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
        }, [&] { drive::click(child<QPushButton>(main, "cmdCommitteeSetup")); });
    });
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(scalar("SELECT acronym FROM comm_info").text(), "FOTR");
    // The change updated the row and did not add a second one.
    EXPECT_EQ(rows("comm_info"), 1);
    // Read after the acronym is saved and before Browse, so any later difference comes from
    // Browse.
    const tw::Value modified = scalar("SELECT date_last_modified FROM comm_info");

    // Browse: the committee as it is, and nothing can be changed or stored.
    drive::nested(*dialogs, "frmCommitteeInfo", [&](QDialog& w) {
        drive::showActive(&w);
        // isHidden() is true only for a widget hidden itself, not for one whose parent is merely
        // out of sight.
        EXPECT_TRUE(child<QPushButton>(&w, "cmdOk")->isHidden());
        EXPECT_EQ(child<QPushButton>(&w, "cmdCancel")->text(), "&Close");
        drive::clickTab(child<QTabWidget>(&w, "SSTabComm"), 1);
        EXPECT_EQ(child<QLineEdit>(&w, "txtAcronym")->text(), "FOTR");
        EXPECT_FALSE(child<QLineEdit>(&w, "txtAcronym")->isEnabled());
        EXPECT_TRUE(child<QLabel>(&w, "lblCommName")->text().startsWith("FRIENDS OF THE RIVER"));
        drive::clickTab(child<QTabWidget>(&w, "SSTabComm"), 2);
        EXPECT_EQ(drive::cells(child<QTreeWidget>(&w, "lvwOfficer"), 5), QStringList({"TOM TELLER"}));
        drive::clickTab(child<QTabWidget>(&w, "SSTabComm"), 3);
        // Column 5 holds the bank's name; the check during setup read the code in column 4.
        EXPECT_EQ(drive::cells(child<QTreeWidget>(&w, "lvwAccount"), 5), QStringList({"FIRST BANK OF ALDER"}));
        drive::click(child<QPushButton>(&w, "cmdCancel"));
    }, [&] { drive::choose(child<QAction>(main, "mnuOrgCommBrowse")); });
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(scalar("SELECT date_last_modified FROM comm_info"), modified) << "view only wrote nothing";
    EXPECT_EQ(rows("comm_officer"), 1);
    EXPECT_EQ(rows("comm_account"), 1);
    EXPECT_EQ(rows("name_info"), 3);
    quit(main);
}

}
