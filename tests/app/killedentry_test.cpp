// A program killed while a new debt's incurred item is stored and the debt is not: the item stays
// in the books under a key no debt will ever have, until the next start removes it; the items of
// the debt stored before it stay. The killed program is a real other process driving the windows
// as a treasurer does (this test's own executable, running the session below).
#include "EntrySteps.h"
#include "OtherProgram.h"
#include "ProgramFixture.h"
#include "ProgramPaths.h"
#include "WindowDriver.h"
#include "clsComment.h"
#include "modGlobal.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <cstdio>
#include <unistd.h>

using drive::child;

namespace {

const char* const kBooksVariable = "TW_KILLED_ENTRY_BOOKS";

// The treasurer's session in the program that is killed, on the books of the folder the test
// names: a debt stored with its item, then a new debt's item stored, and the program killed while
// the item list still shows it. It says the new debt's key, and waits to be killed.
class TreasurersSession : public twtest::TwFixture {};

TEST_F(TreasurersSession, DISABLED_StoresADebtThenANewDebtsItemAndIsKilled)
{
    const QString books = qEnvironmentVariable(kBooksVariable);
    ASSERT_FALSE(books.isEmpty()) << "run by KilledEntry only";
    modGlobal::ReleaseGlobals();
    tw::ProgramPaths::overrideFolder(books);
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false));
    ProgramWindows::Register();
    modGlobal::gComment = std::make_shared<clsComment>();
    const long c = addCommittee({{"Comm_name", "ALDER COUNTY PARTY"}, {"comm_type_code", "PTY"}, {"comm_level_code", "S"},
                                 {"party_group_code", "EXE"}, {"tav_id", "PTY-000456-A-001"}, {"org_date", "2020-01-01"}});
    chooseCommittee(c);
    const long printer = addName("ALDER PRINTING", true, {{"name_type_code", "ORG"}});
    auto debt = [&](const char* amount, const std::function<void(QDialog& d, QDialog& items)>& listed) {
        drive::nested(
            *dialogs, "frmDebt",
            [&](QDialog& d) {
                drive::showActive(&d);
                twtest::findInNameBook(*dialogs, d, printer, "ALDER PRINTING");
                drive::type(child<QLineEdit>(&d, "txtStartDate"), "6/1/2026");
                drive::type(child<QPlainTextEdit>(&d, "txtDescription"), "yard signs");
                twtest::addIncurredItem(*dialogs, *boxes, d, "6/15/2026", amount,
                                        [&](QDialog& items) { listed(d, items); });
                drive::click(child<QPushButton>(&d, "cmdAddClose"));
            },
            [&] { tw::windows().open("frmDebt", {{"DebtType", "BY"}, {"Mode", 1}, {"CommitteeID", qlonglong(c)}}, nullptr); });
    };
    debt("200", [](QDialog&, QDialog&) {});
    ASSERT_EQ(scalar("SELECT count(*) FROM debts").toLong(), 1);
    debt("800", [&](QDialog& d, QDialog&) {
        const long pending = long(d.property("DebtID").toLongLong());
        std::printf("pending %ld with %ld items\n", pending,
                    long(scalar("SELECT count(*) FROM debts_incurred_items WHERE debt_id = ?", {pending}).toLong()));
        std::fflush(stdout);
        char buf[64];
        while (::read(0, buf, sizeof buf) > 0) {
        }
    });
    FAIL() << "the session was to be killed while the item list was open";
}

class KilledEntry : public twtest::ProgramFixture {
protected:
    KilledEntry() { withDataFile = true; openConnections = false; }
};

TEST_F(KilledEntry, TheNextStartRemovesTheItemOfADebtNeverStoredAndKeepsTheStoredDebts)
{
    twtest::OtherProgram killed;
    killed.environment().insert(kBooksVariable, folder());
    // What its fixture leaves behind goes with this test's folder.
    ASSERT_TRUE(QDir().mkpath(folder() + "/tmp"));
    killed.environment().insert("TMPDIR", folder() + "/tmp");
    ASSERT_TRUE(killed.start(QCoreApplication::applicationFilePath(),
                             {"--gtest_filter=TreasurersSession.DISABLED_*", "--gtest_also_run_disabled_tests"}));
    const QRegularExpression said("^pending (\\d+) with (\\d+) items$");
    long pending = 0;
    for (int tries = 0; tries < 600 && pending == 0 && killed.running(); ++tries) {
        killed.process().waitForReadyRead(100);
        for (const QString& line : killed.lines())
            if (const auto m = said.match(line); m.hasMatch() && m.captured(2) == "1")
                pending = m.captured(1).toLong();
    }
    ASSERT_GT(pending, 0) << killed.lines().join('\n').toStdString();
    killed.process().kill();
    ASSERT_TRUE(killed.waitForEnd(10000));

    ASSERT_TRUE(modGlobal::Main()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM debts_incurred_items WHERE debt_id = ?", {pending}).toLong(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM debts WHERE unique_id = ?", {pending}).toLong(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM debts_incurred_items i WHERE NOT EXISTS "
                     "(SELECT 1 FROM debts d WHERE d.unique_id = i.debt_id)")
                  .toLong(),
              0);
    // The debt stored before keeps its item.
    EXPECT_EQ(scalar("SELECT count(*) FROM debts").toLong(), 1);
    EXPECT_EQ(scalar("SELECT i.Amount FROM debts_incurred_items i JOIN debts d ON d.unique_id = i.debt_id").toCurrency(),
              tw::Currency::fromDollars(200));
    TarnwickApp::endRun(true);
}

}
