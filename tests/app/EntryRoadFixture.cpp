/*
 * Prepares the committee and main window that the entry tests start from, and passes the shared
 * entry steps on with the fixture's own scripted dialogs filled in. SetUp registers the windows
 * before a test can open one.
 */
#include "EntryRoadFixture.h"

#include "EntrySteps.h"

namespace twtest {

void EntryRoadFixture::SetUp()
{
    TwFixture::SetUp();
    ProgramWindows::Register();
}

std::unique_ptr<frmCommittee> EntryRoadFixture::startWithParty(bool savings)
{
    const long c = addCommittee({{"Comm_name", "ALDER COUNTY PARTY"}, {"comm_type_code", "PTY"}, {"comm_level_code", "S"},
                                 {"party_group_code", "EXE"}, {"tav_id", "PTY-000456-A-001"}, {"election_cycle_length", 2},
                                 {"last_election_year", 2026}, {"org_date", "2020-01-01"}});
    addAccount(c, "CHK1");
    if (savings)
        addAccount(c, "SAV1", {{"account_type", "SAVINGS"}, {"account_number", "5678"}});
    // The committee and its accounts are stored before the window loads, because loading is what
    // must make the committee current; the check below proves that it did.
    auto main = std::make_unique<frmCommittee>();
    main->Load();
    drive::showActive(main.get());
    EXPECT_EQ(CurrentCommittee::ID(), c);
    return main;
}

QWidget* EntryRoadFixture::shownList(long kind) { return twtest::shownList(kind); }

QWidget* EntryRoadFixture::openList(QWidget* main, const char* command, long kind)
{
    return twtest::openList(main, command, kind);
}

void EntryRoadFixture::findInNameBook(QDialog& d, long who, const QString& shown)
{
    twtest::findInNameBook(*dialogs, d, who, shown);
}

}
