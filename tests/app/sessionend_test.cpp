// The end of the program from outside: SIGTERM closes every window as the end of a run does, and a
// debt window closed that way leaves its stale debt as it was instead of saving it.
#include "ProgramWindows.h"
#include "SessionEnd.h"
#include "SessionEndWatch.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "clsComment.h"
#include "EntrySteps.h"
#include "frmCommittee.h"
#include "modGlobal.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QAction>
#include <QPushButton>
#include <csignal>

namespace {

class SessionEndTest : public twtest::TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        ProgramWindows::Register();
        modGlobal::gComment = std::make_shared<clsComment>();
    }
    void TearDown() override
    {
        std::signal(SIGTERM, SIG_DFL);
        SessionEnd::Set(SessionEnd::Cause::None);
        TwFixture::TearDown();
    }
    // SIGTERM while the window is shown; true once it has closed (five seconds at most).
    static bool endedUnder(QDialog& d)
    {
        std::raise(SIGTERM);
        QElapsedTimer t;
        t.start();
        while (d.isVisible() && t.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        return !d.isVisible();
    }
};

TEST_F(SessionEndTest, SigtermClosesTheWindowsAndNoDebtIsSavedOnTheWay)
{
    const long c = addCommittee({{"Comm_name", "ALDER COUNTY PARTY"}, {"comm_type_code", "PTY"}, {"comm_level_code", "S"},
                                 {"party_group_code", "EXE"}, {"tav_id", "PTY-000456-A-001"}, {"org_date", "2020-01-01"}});
    chooseCommittee(c);
    const long printer = addName("ALDER PRINTING");
    const long debt = insert("debts", {{"Committee_id", c}, {"Name_ID", printer}, {"type_code", "BY"}, {"start_date", "2026-01-10"},
                                       {"Description", "SIGNS"}, {"amount_paid", tw::Currency()}, {"Date_effective", "2020-01-01"},
                                       {"date_last_modified", "2020-01-01 08:00:00"}});
    // Paid since it was last saved: stale.
    insert("expenditures", {{"Committee_id", c}, {"type_code", "DEBT"}, {"Amount", tw::Currency::fromDollars(40)},
                            {"debt_link", debt}, {"trans_date", "2026-02-01"}, {"Date_effective", "2020-01-01"}});
    const QString stamped = scalar("SELECT date_last_modified FROM debts").text();
    SessionEndWatch::Install(*qApp);
    bool closed = false;
    dialogs->on("frmDebt", [&](QDialog& d) {
        drive::showActive(&d);
        ASSERT_EQ(drive::child<QLineEdit>(&d, "txtAmount_1")->text(), "$40.00");
        closed = endedUnder(d);
    });
    tw::windows().open("frmDebt", {{"DebtID", qlonglong(debt)}, {"Mode", 2}, {"CommitteeID", qlonglong(c)}}, nullptr);
    EXPECT_TRUE(closed) << "SIGTERM did not close the window";
    EXPECT_EQ(SessionEnd::Current(), SessionEnd::Cause::SystemEnd);
    EXPECT_EQ(scalar("SELECT date_last_modified FROM debts").text(), stamped);
    EXPECT_EQ(scalar("SELECT amount_paid FROM debts").toCurrency(), tw::Currency());
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

// The run ended under an entry window opened from its list: every window closes, the list is not
// read again after the main window has let the books go, and nothing is written.
TEST_F(SessionEndTest, SigtermUnderAnEntryWindowOverItsListEndsTheRunWithoutABox)
{
    const long c = addCommittee({{"Comm_name", "ALDER COUNTY PARTY"}, {"comm_type_code", "PTY"}, {"comm_level_code", "S"},
                                 {"party_group_code", "EXE"}, {"tav_id", "PTY-000456-A-001"}, {"org_date", "2020-01-01"}});
    addAccount(c, "CHK1");
    auto main = std::make_unique<frmCommittee>();
    main->Load();
    drive::showActive(main.get());
    drive::choose(drive::child<QAction>(main.get(), "mnuInfoExpenditures"));
    QWidget* list = twtest::shownList(2);
    ASSERT_TRUE(list);
    drive::showActive(list);
    SessionEndWatch::Install(*qApp);
    bool closed = false;
    dialogs->on("frmExpenditure", [&](QDialog& d) {
        drive::showActive(&d);
        drive::type(drive::child<QLineEdit>(&d, "txtAmount"), "25");
        closed = endedUnder(d);
    });
    drive::click(drive::child<QPushButton>(list, "cmdAdd"));
    EXPECT_TRUE(closed) << "SIGTERM did not close the window";
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    main.reset();
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
    EXPECT_EQ(scalar("SELECT count(*) FROM expenditures").toLong(), 0);
}

}
