// The committee information window: layout by mode, level and type, the OK rule, validation,
// saving a new committee and a change, and the clean-up of an abandoned new committee.
#include "CommitteeFixture.h"
#include "CurrentCommittee.h"
#include "DateText.h"
#include "frmNameAddress.h"
#include "frmTavID.h"
#include "modGlobal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace twtest;
using drive::choose;
using drive::click;

namespace {

// The tests put rows into the data file through the fixture, open frmCommitteeInfo on them, work
// its widgets by object name and then compare widgets, recorded message boxes and stored rows. The
// first argument of openWindow is the mode: 1 sets up a new committee, 2 changes the row whose key
// and change date follow. Order carries meaning: rows added before openWindow are what the window
// finds, rows added after it stand for what child dialogs store meanwhile. Message boxes gather in
// boxes->shown, so a test that reopens the window after expected boxes has to clear it first.
class CommitteeWindow : public CommitteeFixture {
protected:
    // Hidden tabs stay in the QTabWidget, so count() still covers them and isTabVisible has to
    // filter. For the same reason a tab keeps its index whatever the type, and the tests can use
    // fixed numbers such as 5 for PAC.
    QStringList visibleTabs(const std::unique_ptr<frmCommitteeInfo>& w)
    {
        QStringList out;
        auto* tabs = ctl<QTabWidget>(w, "SSTabComm");
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i))
                out << tabs->tabText(i);
        return out;
    }
    // QWidget::isEnabled is also false while a parent widget is disabled, so a false result can
    // come from the OK rule or from a container that is switched off.
    bool okEnabled(const std::unique_ptr<frmCommitteeInfo>& w) { return ctl<QPushButton>(w, "cmdOk")->isEnabled(); }
    // With nothing selected currentText() is an empty string, which is how a committee whose type
    // stays unknown is recognised.
    QString typeShown(const std::unique_ptr<frmCommitteeInfo>& w) { return ctl<QComboBox>(w, "cboCommType")->currentText(); }
    // A table name cannot be bound as a parameter, so it is pasted into the SQL; pass literals
    // here. The count covers the whole table, so comparing it with 0 relies on the test having
    // added no rows of its own.
    long rowCount(const char* table) { return long(scalar(QString("SELECT count(*) FROM %1").arg(table)).toLong()); }
};

TEST_F(CommitteeWindow, NewCommitteeOpensEmptyOnElevenTabs)
{
    auto w = openWindow(1);
    EXPECT_EQ(w->windowTitle(), "Committee Information");
    auto* tabs = ctl<QTabWidget>(w, "SSTabComm");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    // The order of this list fixes the indexes used with toTab and isTabVisible in the other
    // tests: 1 Name, 4 Candidate, 5 PAC, 6 Party, 10 Public Finance. A tab inserted in the middle
    // shifts all that follow it.
    EXPECT_EQ(captions, QStringList({"Type", "Name", "Officers", "Accounts", "Candidate", "PAC", "Party", "Joint Candidate",
                                     "Referendum", "Fund", "Public Finance"}));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_FALSE(okEnabled(w));
    // isHidden() tells whether the widget itself was switched off. isVisible() would also be false
    // for a widget that merely sits on a tab behind the front one, so it could not tell the two
    // apart.
    EXPECT_TRUE(ctl<QLabel>(w, "lblChangeDate")->isHidden());
    EXPECT_TRUE(ctl<QLineEdit>(w, "txtChangeDate")->isHidden());
    EXPECT_EQ(drive::items(ctl<QComboBox>(w, "cboCycleLength")), QStringList({"1 Year", "2 Years", "4 Years", "6 Years", "8 Years"}));
    EXPECT_EQ(drive::items(ctl<QComboBox>(w, "cboCommLevel")), QStringList({"N/A", "STATE", "FEDERAL", "COUNTY", "MUNICIPAL"}));
    // Index -1 means no type is preselected: the user has to choose one.
    EXPECT_EQ(ctl<QComboBox>(w, "cboCommType")->currentIndex(), -1);
    EXPECT_TRUE(ctl<QComboBox>(w, "cboFundType")->isHidden());
    // The key is reserved for the children; the row itself waits for OK.
    EXPECT_GT(w->OrgID(), 0);
    EXPECT_EQ(rowCount("comm_info"), 0);
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
}

TEST_F(CommitteeWindow, FederalLevelMakesEveryCommitteeAPAC)
{
    auto w = openWindow(1);
    choose(ctl<QComboBox>(w, "cboCommLevel"), "STATE");
    choose(ctl<QComboBox>(w, "cboCommType"), "CANDIDATE COMMITTEE");
    // The cycle field is shown at this point, so finding it hidden below is an effect of the
    // federal level and not simply how the window opened.
    EXPECT_FALSE(ctl<QComboBox>(w, "cboCycleLength")->isHidden());

    choose(ctl<QComboBox>(w, "cboCommLevel"), "FEDERAL");
    EXPECT_EQ(typeShown(w), "POLITICAL ACTION COMMITTEE");
    // The two labels go with the cycle length and the last election year. They are looked up as
    // plain QWidget because the list mixes labels, a combo box and a line edit.
    for (const char* name : {"lblType_3", "cboCycleLength", "lblType_4", "txtLastElectionYear"})
        EXPECT_TRUE(drive::child<QWidget>(w.get(), name)->isHidden()) << name;
    EXPECT_TRUE(ctl<QTabWidget>(w, "SSTabComm")->isTabVisible(5));

    // Another type chosen at that level goes back to PAC at once.
    choose(ctl<QComboBox>(w, "cboCommType"), "CANDIDATE COMMITTEE");
    EXPECT_EQ(typeShown(w), "POLITICAL ACTION COMMITTEE");
    // The tabs have to follow the type the window settled on: a brief choice of candidate
    // committee must not leave the Candidate tab showing.
    EXPECT_FALSE(ctl<QTabWidget>(w, "SSTabComm")->isTabVisible(4));
}

TEST_F(CommitteeWindow, AtTheFederalLevelAnotherTypeBringsBackThePacsCycleAndSavesIt)
{
    // The stored year is 2024 while the test runs in 2026. Reading 2026 afterwards, on the screen
    // and in the table, shows that returning to PAC worked the cycle out again instead of leaving
    // it empty or keeping the old figure.
    const long c = addCommittee({{"comm_type_code", "PAC"}, {"comm_level_code", "F"}, {"Name_ID", addName("PARK PAC")},
                                 {"election_cycle_length", 2}, {"last_election_year", 2024}, {"pac_type_code", "NC"},
                                 {"pac_type_desc", "SEPARATE FUND"}, {"pac_category_code", "BUS"}, {"member_definition", "ALL"}});
    addAccount(c, "CHK");
    auto w = openWindow(2, c, "06/15/2026");
    choose(ctl<QComboBox>(w, "cboCommType"), "CANDIDATE COMMITTEE");
    EXPECT_EQ(typeShown(w), "POLITICAL ACTION COMMITTEE");
    // These two fields are hidden at the federal level, yet their contents are still written by
    // OK, so their values matter even when nobody sees them.
    EXPECT_EQ(ctl<QComboBox>(w, "cboCycleLength")->currentText(), "2 Years");
    EXPECT_EQ(ctl<QLineEdit>(w, "txtLastElectionYear")->text(), "2026");
    // ASSERT stops the test here: a disabled OK would ignore the click, and the checks below would
    // then report the untouched row instead of the real cause.
    ASSERT_TRUE(okEnabled(w));
    click(ctl<QPushButton>(w, "cmdOk"));
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    // No WHERE is needed, as the test added a single committee and a change is written into its
    // row.
    auto rs = query("SELECT * FROM comm_info");
    EXPECT_EQ(rs->text("comm_type_code"), "PAC");
    EXPECT_EQ(rs->field("election_cycle_length").toLong(), 2);
    EXPECT_EQ(rs->field("last_election_year").toLong(), 2026);
}

TEST_F(CommitteeWindow, NoLevelKeepsNoCountyOrMunicipality)
{
    // An entity is used because its OK asks for no level, so the button stays on after N/A is
    // chosen and the save can be reached.
    const long c = addCommittee({{"comm_type_code", "IXE"}, {"comm_level_code", "C"}, {"comm_level_name_code", "003"},
                                 {"comm_level_name_desc", "BIRCH"}, {"Name_ID", addName("WATCHDOG")}});
    auto w = openWindow(2, c, "06/15/2026");
    EXPECT_EQ(ctl<QComboBox>(w, "cboCommLevelName")->currentText(), "BIRCH");
    choose(ctl<QComboBox>(w, "cboCommLevel"), "N/A");
    ASSERT_TRUE(okEnabled(w));
    click(ctl<QPushButton>(w, "cmdOk"));
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    auto rs = query("SELECT * FROM comm_info");
    // The test asks for real nulls, not empty text. The code 003 and its name BIRCH were stored
    // with the county level and must go with it, or the row would name a county without having a
    // level.
    EXPECT_TRUE(rs->field("comm_level_code").isNull());
    EXPECT_TRUE(rs->field("comm_level_name_code").isNull());
    EXPECT_TRUE(rs->field("comm_level_name_desc").isNull());
}

// At state level the year is worked out and locked: 2026 is even and stays, 2027 goes back to
// 2026. At county level the year remains the user's, so the typed 1999 survives. The length is 2
// Years and locked at both levels, because the type is PAC.
TEST_F(CommitteeWindow, CycleDefaultsByLevel)
{
    struct Case {
        QDate today;
        const char* level;
        const char* typedYear;
        const char* year;
        bool yearEnabled;
    };
    const Case cases[] = {
        {{2026, 6, 15}, "STATE", "", "2026", false},
        {{2027, 3, 1}, "STATE", "", "2026", false},   // the latest even year
        {{2026, 6, 15}, "COUNTY", "1999", "1999", true},
    };
    for (const Case& c : cases) {
        // The day is set before the window exists, so the defaults are worked out from the day of
        // the case wherever the window reads it.
        setToday(tw::datetext::make(c.today));
        auto w = openWindow(1);
        choose(ctl<QComboBox>(w, "cboCommLevel"), c.level);
        // The year is typed before the type is chosen. The county case would otherwise not show
        // that choosing PAC leaves a year already entered alone.
        drive::type(ctl<QLineEdit>(w, "txtLastElectionYear"), c.typedYear);
        choose(ctl<QComboBox>(w, "cboCommType"), "POLITICAL ACTION COMMITTEE");
        auto* cycle = ctl<QComboBox>(w, "cboCycleLength");
        auto* year = ctl<QLineEdit>(w, "txtLastElectionYear");
        EXPECT_EQ(cycle->currentText(), "2 Years") << c.level;
        EXPECT_FALSE(cycle->isEnabled()) << c.level;
        EXPECT_EQ(year->text(), c.year) << c.level << " " << c.today.toString().toStdString();
        EXPECT_EQ(year->isEnabled(), c.yearEnabled) << c.level;
    }
}

TEST_F(CommitteeWindow, CountyOrMunicipalityListByLevel)
{
    auto w = openWindow(1);
    // One combo box and one label serve both lists: the level decides what fills the box and
    // whether the label reads County or Municipality.
    auto* names = ctl<QComboBox>(w, "cboCommLevelName");
    choose(ctl<QComboBox>(w, "cboCommLevel"), "MUNICIPAL");
    EXPECT_EQ(ctl<QLabel>(w, "lblType_1")->text(), "Municipality");
    EXPECT_FALSE(names->isHidden());
    EXPECT_FALSE(ctl<QLabel>(w, "lblMuniNote")->isHidden());
    // A name found twice carries its county.
    EXPECT_TRUE(drive::items(names).contains("FAIRVIEW (ALDER)")) << drive::items(names).join("|").toStdString();
    EXPECT_TRUE(drive::items(names).contains("FAIRVIEW (ELM)"));
    EXPECT_TRUE(drive::items(names).contains("ASHFORD"));

    choose(ctl<QComboBox>(w, "cboCommLevel"), "COUNTY");
    EXPECT_EQ(ctl<QLabel>(w, "lblType_1")->text(), "County");
    EXPECT_TRUE(ctl<QLabel>(w, "lblMuniNote")->isHidden());
    // Comparing the whole list, not just looking for a few names, also proves that the
    // municipalities loaded a moment ago were removed before the counties went in.
    EXPECT_EQ(drive::items(names), QStringList({"ALDER", "BIRCH", "CEDAR", "DOGWOOD", "ELM"}));

    // A state committee belongs to no county or municipality, so both the box and its label
    // disappear.
    choose(ctl<QComboBox>(w, "cboCommLevel"), "STATE");
    EXPECT_TRUE(names->isHidden());
    EXPECT_TRUE(ctl<QLabel>(w, "lblType_1")->isHidden());
}

TEST_F(CommitteeWindow, TabsShownForEachType)
{
    struct Case {
        const char* type;
        const char* level;
        QStringList tabs;
        const char* caption;
    };
    // These three tabs are common to all the types below. Accounts is left out because the two
    // entity types do not have it.
    const QStringList base{"Type", "Name", "Officers"};
    const Case cases[] = {
        {"CANDIDATE COMMITTEE", "STATE", base + QStringList{"Accounts", "Candidate"}, "Committee Information"},
        {"POLITICAL ACTION COMMITTEE", "STATE", base + QStringList{"Accounts", "PAC"}, "Committee Information"},
        {"PARTY COMMITTEE", "STATE", base + QStringList{"Accounts", "Party"}, "Committee Information"},
        {"JOINT CANDIDATE COMMITTEE", "STATE", base + QStringList{"Accounts", "Joint Candidate"}, "Committee Information"},
        {"REFERENDUM COMMITTEE", "STATE", base + QStringList{"Accounts", "Referendum"}, "Committee Information"},
        {"INDEPENDENT EXPENDITURE ENTITY", "N/A", base, "Entity Information"},
        {"527 POLITICAL ORGANIZATION ENTITY", "N/A", base, "Entity Information"},
    };
    for (const Case& c : cases) {
        // A fresh window for each case keeps tabs shown for one type from being carried into the
        // next.
        auto w = openWindow(1);
        // The level comes before the type because it can overrule it: at the federal level the
        // choice of type falls back to PAC.
        choose(ctl<QComboBox>(w, "cboCommLevel"), c.level);
        choose(ctl<QComboBox>(w, "cboCommType"), c.type);
        EXPECT_EQ(visibleTabs(w), c.tabs) << c.type;
        EXPECT_EQ(w->windowTitle(), c.caption) << c.type;
    }
    // The public-finance tab follows its check box on a candidate committee.
    auto w = openWindow(1);
    choose(ctl<QComboBox>(w, "cboCommLevel"), "STATE");
    choose(ctl<QComboBox>(w, "cboCommType"), "CANDIDATE COMMITTEE");
    // The check box has to be on the front tab before it is clicked. Controls on a tab behind are
    // disabled, and click() on a disabled button does nothing.
    toTab(w, 4);
    auto* pf = ctl<QCheckBox>(w, "chkPublicFinance");
    auto* opp = ctl<QCheckBox>(w, "chkNoParticipatingOpp");
    pf->click();
    EXPECT_TRUE(ctl<QTabWidget>(w, "SSTabComm")->isTabVisible(10));
    EXPECT_TRUE(opp->isEnabled());
    // click() toggles, so this second one clears the box again and must undo both effects: the tab
    // goes and the opponent box is locked.
    pf->click();
    EXPECT_FALSE(ctl<QTabWidget>(w, "SSTabComm")->isTabVisible(10));
    EXPECT_FALSE(opp->isEnabled());
}

TEST_F(CommitteeWindow, EntityCaptionsAndItsOkNeedsNoLevelOrAccount)
{
    const long name = addName("WATCHDOG FUND");
    auto w = openWindow(1);
    choose(ctl<QComboBox>(w, "cboCommType"), "INDEPENDENT EXPENDITURE ENTITY");
    EXPECT_EQ(ctl<QLabel>(w, "lblType_2")->text(), "Entity Type");
    EXPECT_EQ(ctl<QLabel>(w, "lblType_0")->text(), "Entity Level");
    // With the type chosen the name is the one thing still asked for, so OK must change exactly
    // when the name is picked.
    EXPECT_FALSE(okEnabled(w));
    pickCommitteeName(w, name);
    EXPECT_TRUE(okEnabled(w)) << "no level and no account are asked of an entity";
}

// Each case is one committee row of the data file; the OK button must say whether it is complete.
TEST_F(CommitteeWindow, OkFollowsEveryConditionOfTheRule)
{
    // The flags follow the row in the order account, candidate, named, ok. A case that gives the
    // row alone, such as "REF complete", therefore means: with an account, without a candidate,
    // with a name, and OK on.
    struct Case {
        const char* label;
        Cols row;
        bool account = true;
        bool candidate = false;
        bool named = true;
        bool ok = true;
    };
    // The row is only part of a complete candidate committee. The account and the candidate are
    // rows of other tables, which is why they are separate flags.
    const Cols cnc{{"comm_type_code", "CNC"}, {"comm_level_code", "S"}, {"election_cycle_length", 4}, {"last_election_year", 2024}};
    // Works on a copy and leaves the base row as it was. A column already present is overwritten
    // and a new one appended, so no column is named twice: changing cnc to level C with county 003
    // replaces comm_level_code, adds comm_level_name_code and gives five columns.
    auto with = [](Cols base, Cols changes) {
        for (auto& [k, v] : changes) {
            bool replaced = false;
            for (auto& [bk, bv] : base)
                if (bk == k) {
                    bv = v;
                    replaced = true;
                }
            if (!replaced)
                base.push_back({k, v});
        }
        return base;
    };
    const Cols ref{{"comm_type_code", "REF"}, {"comm_level_code", "S"}, {"ref_name", "BOND ISSUE"}, {"ref_date", "2026-11-03"}};
    // The PAC row names no cycle and is still expected to be complete. A missing cycle is tested
    // on the candidate committee instead.
    const Cols pac{{"comm_type_code", "PAC"},       {"comm_level_code", "S"},         {"member_definition", "MEMBERS"},
                   {"pac_type_desc", "TRADE"},      {"pac_category_code", "BUS"}, {"pac_type_code", "NC"}};
    const Cols jnt{{"comm_type_code", "JNT"}, {"comm_level_code", "S"}, {"event_name", "GALA"}, {"event_location", "HALL"}};
    // DEM needs nothing further. The cases that replace it with OTH ask for party_other_desc as
    // well, so the same row is complete or not depending on the party.
    const Cols pty{{"comm_type_code", "PTY"}, {"comm_level_code", "S"}, {"party_code", "DEM"}, {"party_level_code", "STA"},
                   {"party_group_code", "EXE"}};
    const Cols ixe{{"comm_type_code", "IXE"}};
    // A default tw::Value is the missing value: with() puts it in place of a column's content to
    // make one condition of the rule fail.
    const tw::Value none;
    const std::vector<Case> cases{
        {"CNC complete", cnc, true, true, true, true},
        {"CNC without type", with(cnc, {{"comm_type_code", none}}), true, true, true, false},
        {"CNC without level", with(cnc, {{"comm_level_code", none}}), true, true, true, false},
        {"CNC county level without county", with(cnc, {{"comm_level_code", "C"}}), true, true, true, false},
        {"CNC county level with county", with(cnc, {{"comm_level_code", "C"}, {"comm_level_name_code", "003"}}), true, true, true, true},
        {"CNC without name", cnc, true, true, false, false},
        {"CNC without account", cnc, false, true, true, false},
        {"CNC without cycle", with(cnc, {{"election_cycle_length", none}}), true, true, true, false},
        {"CNC without last election year", with(cnc, {{"last_election_year", none}}), true, true, true, false},
        {"CNC without candidate", cnc, true, false, true, false},
        {"REF complete", ref},
        {"REF without name of referendum", with(ref, {{"ref_name", none}}), true, false, true, false},
        {"REF without date of vote", with(ref, {{"ref_date", none}}), true, false, true, false},
        {"PAC complete", pac},
        {"PAC without member definition", with(pac, {{"member_definition", none}}), true, false, true, false},
        {"PAC without definition of type", with(pac, {{"pac_type_desc", none}}), true, false, true, false},
        {"PAC without category", with(pac, {{"pac_category_code", none}}), true, false, true, false},
        {"PAC without PAC type", with(pac, {{"pac_type_code", none}}), true, false, true, false},
        {"PAC without account", pac, false, false, true, false},
        {"JNT complete", jnt},
        {"JNT without event name", with(jnt, {{"event_name", none}}), true, false, true, false},
        {"JNT without event location", with(jnt, {{"event_location", none}}), true, false, true, false},
        {"PTY complete", pty},
        {"PTY without party", with(pty, {{"party_code", none}}), true, false, true, false},
        {"PTY without party level", with(pty, {{"party_level_code", none}}), true, false, true, false},
        {"PTY without party group", with(pty, {{"party_group_code", none}}), true, false, true, false},
        {"PTY party needing a name, none given", with(pty, {{"party_code", "OTH"}}), true, false, true, false},
        {"PTY party needing a name, given", with(pty, {{"party_code", "OTH"}, {"party_other_desc", "VOTERS FIRST"}})},
        {"IXE without level or account", ixe, false, false, true, true},
        {"IXE without name", ixe, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Copied because the case is const and the key of the name is known only once the name has
        // been added to the book.
        Cols row = c.row;
        if (c.named)
            row.push_back({"Name_ID", addName("THE COMMITTEE")});
        const long id = addCommittee(row);
        if (c.account)
            addAccount(id, "CHK1");
        if (c.candidate)
            addOfficerRow(id, "CND", addPerson("ANN", "LEE"));
        // The window opens last, when the account and the candidate are already stored, so the
        // state of OK comes from reading the data and not from anything typed.
        auto w = openWindow(2, id, "06/15/2026");
        EXPECT_EQ(okEnabled(w), c.ok) << c.label;
        EXPECT_TRUE(boxes->shown.empty()) << c.label << ": " << boxTexts().toStdString();
    }
}

TEST_F(CommitteeWindow, OkFollowsTheTextAsItIsTyped)
{
    const long id = addCommittee({{"comm_type_code", "PAC"}, {"comm_level_code", "S"}, {"member_definition", "AB"},
                                  {"pac_type_desc", "TRADE"}, {"pac_category_code", "BUS"}, {"pac_type_code", "NC"},
                                  {"Name_ID", addName("BUILDERS PAC")}});
    addAccount(id, "CHK1");
    auto w = openWindow(2, id, "06/15/2026");
    ASSERT_TRUE(okEnabled(w));
    // The field lies on the PAC tab and takes no input while that tab is behind another.
    toTab(w, 5);
    auto* member = ctl<QLineEdit>(w, "txtMemberDef");
    member->setFocus();
    // end(false) puts the cursor behind the last letter without selecting, so each backspace
    // removes one character: AB becomes A, then empty. With a selection the first one could clear
    // the whole field and skip the state in between.
    member->end(false);
    drive::backspaces(member, 1);
    EXPECT_TRUE(okEnabled(w));
    drive::backspaces(member, 1);
    EXPECT_EQ(member->text(), "");
    EXPECT_FALSE(okEnabled(w)) << "OK must not stay on for a PAC whose member definition was just emptied";
    drive::type(member, "x");
    // The field turns what is typed into capitals, and the single letter is enough to bring OK
    // back.
    EXPECT_EQ(member->text(), "X");
    EXPECT_TRUE(okEnabled(w));
}

TEST_F(CommitteeWindow, MissingTypeLevelAndNameAreOneBoxAndNothingIsWritten)
{
    auto w = openWindow(1);
    auto* ok = ctl<QPushButton>(w, "cmdOk");
    // The rule keeps OK off; the save checks again should it be pressed anyway.
    ok->setEnabled(true);
    ok->click();
    // The save shows two boxes in turn: the first lists what is missing, the second says that
    // nothing was saved.
    ASSERT_EQ(boxes->shown.size(), 2u) << boxTexts().toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Committee Information Validation");
    EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Information);
    // The text is compared whole. Each missing item adds its own line after a blank one, in the
    // order type, level, name, so three faults make one list instead of three boxes.
    EXPECT_EQ(boxes->shown[0].text, "The committee information screen is missing some required fields.\r\n"
                                    "\r\nA valid committee type must be selected."
                                    "\r\nA valid organization level must be selected."
                                    "\r\nA valid committee name must be entered or selected.");
    EXPECT_EQ(boxes->shown[1].text, "Validation failed. Save aborted.");
    // The window has to stay open after a failed validation, or what the user entered would be
    // lost.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(rowCount("comm_info"), 0);
}

TEST_F(CommitteeWindow, ValidationNamesCountyOrMunicipalityAndTheParentEntity)
{
    // Each case leaves one thing missing, and line is the message expected for it.
    struct Case {
        const char* level;
        const char* pacType;
        const char* line;
    };
    const Case cases[] = {
        {"COUNTY", "NON-CONNECTED", "A valid county must be selected."},
        {"MUNICIPAL", "NON-CONNECTED", "A valid municiaplity must be selected."},
        {"FEDERAL", "PARENT ENTITY", "An organization needs to be added on the PAC tab for Parent Entity type PACs."},
    };
    for (const Case& c : cases) {
        // The case before has left its boxes in the list, and the checks below read the first
        // entry.
        boxes->clear();
        auto w = openWindow(1);
        choose(ctl<QComboBox>(w, "cboCommLevel"), c.level);
        choose(ctl<QComboBox>(w, "cboCommType"), "POLITICAL ACTION COMMITTEE");
        // The year is hidden at the federal level, so it is typed only where the field is shown.
        // Left out at the other levels, it could add a line of its own to the message.
        if (auto* year = ctl<QLineEdit>(w, "txtLastElectionYear"); !year->isHidden())
            drive::type(year, "2024");
        toTab(w, 5);
        choose(ctl<QComboBox>(w, "cboPACType"), c.pacType);
        pickCommitteeName(w, addName("A PAC"));
        auto* ok = ctl<QPushButton>(w, "cmdOk");
        // The missing county, municipality or organization keeps OK off. It is switched on by hand
        // to reach the check made by the save itself.
        ok->setEnabled(true);
        ok->click();
        ASSERT_FALSE(boxes->shown.empty()) << c.level;
        // The whole text is compared, so the test also fails if the save lists anything besides
        // the expected line.
        EXPECT_EQ(boxes->shown[0].text, QString("The committee information screen is missing some required fields.\r\n\r\n") + c.line)
            << c.level;
    }
}

TEST_F(CommitteeWindow, NewCommitteeIsStoredUnderItsKeyAndBecomesCurrent)
{
    // Another committee, key 99 with its own agency ID, is made current first. Only then do the
    // checks on the new key and the new ID at the end show a change made by the save.
    CurrentCommittee::Set(99, CurrentCommittee::TavID());
    CurrentCommittee::Set(CurrentCommittee::ID(), "OTH-999999-X-999");
    const long name = addName("WATCHDOG FUND");
    auto w = openWindow(1);
    // The key exists from the moment the window opens, which is what lets the officer, account and
    // election below be stored before the committee itself.
    const long key = w->OrgID();
    int completions = 0;
    QObject::connect(w.get(), &frmCommitteeInfo::FormComplete, [&] { ++completions; });
    // An officer stored meanwhile carries the agency ID of the committee that was current then.
    const long officer = addOfficerRow(key, "CEN", addPerson("ROY", "POE"), {{"tav_id", CurrentCommittee::TavID()}});
    const long account = addAccount(key, "CHK", {{"tav_id", CurrentCommittee::TavID()}});
    const long election = insert("comm_election", {{"Committee_id", key}, {"tav_id", CurrentCommittee::TavID()}});

    choose(ctl<QComboBox>(w, "cboCommLevel"), "N/A");
    choose(ctl<QComboBox>(w, "cboCommType"), "INDEPENDENT EXPENDITURE ENTITY");
    pickCommitteeName(w, name);
    // The answer has to be registered before the click on cmdID, because it is played while the ID
    // dialog is open.
    onDialog("frmTavID", [](QDialog& d) {
        drive::type(drive::child<QLineEdit>(&d, "txtID_0"), "abc");
        drive::type(drive::child<QLineEdit>(&d, "txtID_1"), "123456");
        drive::type(drive::child<QLineEdit>(&d, "txtID_2"), "x");
        drive::type(drive::child<QLineEdit>(&d, "txtID_3"), "789");
        drive::click(drive::child<QPushButton>(&d, "cmdOk"));
    });
    click(ctl<QPushButton>(w, "cmdID"));
    // The four parts are joined with hyphens, and the abc typed in small letters comes back as
    // ABC.
    EXPECT_EQ(ctl<QLabel>(w, "lblIDNumber")->text(), "ABC-123456-X-789");
    toTab(w, 0);
    click(ctl<QPushButton>(w, "cmdOk"));
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(completions, 1);

    auto rs = query("SELECT * FROM comm_info");
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->field("unique_id").toLong(), key);
    // The first row of a committee is its own group, so Group_id equals unique_id.
    EXPECT_EQ(rs->field("Group_id").toLong(), key);
    // The three stamps are written together, date and time alike. A later change touches only
    // date_last_modified of these.
    for (const char* col : {"Date_entered", "Date_effective", "date_last_modified"})
        EXPECT_EQ(rs->field(col).text(), "6/15/2026 10:30:00 AM") << col;
    EXPECT_EQ(rs->field("comm_type_code").text(), "IXE");
    EXPECT_EQ(rs->field("comm_type_Desc").text(), "INDEPENDENT EXPENDITURE ENTITY");
    // N/A is a choice on the screen but is stored as no level at all.
    EXPECT_TRUE(rs->field("comm_level_code").isNull());
    EXPECT_EQ(rs->field("Comm_name").text(), "WATCHDOG FUND");
    EXPECT_EQ(rs->field("Name_ID").toLong(), name);
    EXPECT_EQ(rs->field("tav_id").text(), "ABC-123456-X-789");
    EXPECT_EQ(rs->field("org_type_code").text(), "C");
    EXPECT_EQ(CurrentCommittee::ID(), key);
    // The three child rows were stored with OTH-999999-X-999. The save has to rewrite their ID
    // along with the committee's, or they would go on pointing at the committee that was current
    // before.
    EXPECT_EQ(scalar("SELECT tav_id FROM comm_officer WHERE unique_id = ?", {officer}).text(), "ABC-123456-X-789");
    EXPECT_EQ(scalar("SELECT tav_id FROM comm_account WHERE unique_id = ?", {account}).text(), "ABC-123456-X-789");
    EXPECT_EQ(scalar("SELECT tav_id FROM comm_election WHERE unique_id = ?", {election}).text(), "ABC-123456-X-789");
}

TEST_F(CommitteeWindow, ChangeIsStoredInPlaceFromTheChangeDate)
{
    const long id = addCommittee({{"comm_type_code", "IXE"}, {"Name_ID", addName("WATCHDOG FUND")},
                                  {"org_date", "2024-01-10"}, {"acronym", "WF"}});
    auto report = [&](const char* start, const char* end) { return addPeriodReport(id, start, end); };
    // With the organisation date 2024-01-10, the reports starting 2023-07-01 and 2024-01-01 fall
    // on or before it and are flagged, while the one starting 2024-07-01 is not.
    const long before = report("2023-07-01", "2023-12-31");
    const long holding = report("2024-01-01", "2024-06-30");
    const long after = report("2024-07-01", "2024-12-31");
    auto w = openWindow(2, id, "3/15/2024");
    EXPECT_FALSE(ctl<QLabel>(w, "lblChangeDate")->isHidden());
    // The date handed over as 3/15/2024 is shown padded and cannot be edited: it was settled
    // before the window opened.
    EXPECT_EQ(ctl<QLineEdit>(w, "txtChangeDate")->text(), "03/15/2024");
    EXPECT_FALSE(ctl<QLineEdit>(w, "txtChangeDate")->isEnabled());
    toTab(w, 1);
    drive::retype(ctl<QLineEdit>(w, "txtAcronym"), "wfund");
    ASSERT_TRUE(okEnabled(w));
    click(ctl<QPushButton>(w, "cmdOk"));
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();

    auto rs = query("SELECT * FROM comm_info");
    // Still one row: a change overwrites the committee and adds no second version.
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->field("acronym").text(), "WFUND");
    // The change date goes in without a time, whereas the two stamps checked next must keep the
    // values the row was created with.
    EXPECT_EQ(scalar("SELECT date_last_modified FROM comm_info").text(), "3/15/2024");
    EXPECT_EQ(rs->field("Date_entered").text(), "1/1/2020 9:00:00 AM");
    EXPECT_EQ(rs->field("Date_effective").text(), "1/1/2020 9:00:00 AM");
    EXPECT_EQ(rs->field("Group_id").toLong(), id);
    // Reports that start on or before the organisation date are the ones flagged.
    EXPECT_TRUE(flagged(before));
    EXPECT_TRUE(flagged(holding));
    EXPECT_FALSE(flagged(after));
}

TEST_F(CommitteeWindow, AChangeKeepsTheNameAndPartyStoredWithEntriesNoLongerCurrent)
{
    // This party expired in 2020, so the lists of a window opened in 2026 no longer offer it and
    // its description cannot be read back from the combo box.
    insert("lk_party", {{"Code", "WHG"}, {"Desc", "WHIG"}, {"Sequence", 9}, {"effective_date", "1990-01-01"},
                        {"expire_date", "2020-01-01"}});
    const long name = addName("FRIENDS OF ANN", true, {{"date_expire", "2025-01-01"}});
    // The row carries its own copies of the name and the party description. The save must leave
    // them alone when their source entries have expired, instead of writing the empty text the
    // screen has for them.
    const long c = addCommittee({{"comm_type_code", "CNC"}, {"comm_level_code", "S"}, {"Name_ID", name},
                                 {"Comm_name", "FRIENDS OF ANN"}, {"party_code", "WHG"}, {"party_desc", "WHIG"},
                                 {"election_cycle_length", 4}, {"last_election_year", 2024}});
    addAccount(c, "CHK");
    addOfficerRow(c, "CND", addPerson("ANN", "LEE"), {{"party_code", "WHG"}});
    auto w = openWindow(2, c, "06/15/2026");
    toTab(w, 1);
    // An unrelated field is changed, so any difference in the name or the party could only come
    // from the save itself.
    drive::retype(ctl<QLineEdit>(w, "txtAcronym"), "foa");
    // OK is on although no name is displayed: the stored key of the name counts, not the text of
    // the label.
    ASSERT_TRUE(okEnabled(w));
    click(ctl<QPushButton>(w, "cmdOk"));
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    auto rs = query("SELECT * FROM comm_info");
    EXPECT_EQ(rs->text("acronym"), "FOA");
    EXPECT_EQ(rs->text("Comm_name"), "FRIENDS OF ANN") << "the expired entry is not shown, its name is kept";
    EXPECT_EQ(rs->field("Name_ID").toLong(), name);
    EXPECT_EQ(rs->text("party_code"), "WHG");
    EXPECT_EQ(rs->text("party_desc"), "WHIG") << "the expired party keeps its description";
}

TEST_F(CommitteeWindow, APartyIsStoredWithItsOwnDescription)
{
    // The committee's party is not its candidate's, and a change of it was cancelled before.
    const long c = addCommittee({{"comm_type_code", "CNC"}, {"comm_level_code", "S"}, {"Name_ID", addName("FRIENDS OF ANN")},
                                 {"party_code", "DEM"}, {"party_desc", "DEMOCRATIC"}, {"election_cycle_length", 4},
                                 {"last_election_year", 2024}});
    addAccount(c, "CHK");
    addOfficerRow(c, "CND", addPerson("ANN", "LEE"), {{"party_code", "REP"}, {"party_desc", "REPUBLICAN"}});
    {
        auto w = openWindow(2, c, "06/15/2026");
        toTab(w, 4);
        choose(ctl<QComboBox>(w, "cboParty"), "GREEN");
        click(ctl<QPushButton>(w, "cmdCancel"));
    }
    auto w = openWindow(2, c, "06/15/2026");
    ASSERT_TRUE(okEnabled(w));
    click(ctl<QPushButton>(w, "cmdOk"));
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    // The description is compared with the one listed for whichever code was stored, so the test
    // does not settle which party wins, only that code and text match. Desc is quoted because it
    // is an SQL keyword.
    auto rs = query("SELECT comm_info.party_code, comm_info.party_desc, lk_party.\"Desc\" AS listed "
                    "FROM comm_info LEFT JOIN lk_party ON lk_party.Code = comm_info.party_code");
    // Without this check a row with no party could pass, since a missing description and a missing
    // list entry would compare as equal.
    EXPECT_FALSE(rs->field("party_code").isNull());
    EXPECT_EQ(rs->text("party_desc"), rs->text("listed")) << rs->text("party_code").toStdString();
}

TEST_F(CommitteeWindow, ReportFlagThatFailsIsShownAndTheChangeStays)
{
    const long id = addCommittee({{"comm_type_code", "IXE"}, {"Name_ID", addName("WATCHDOG FUND")}, {"org_date", "2024-01-10"}});
    auto w = openWindow(2, id, "03/15/2024");
    // The table goes once the window is open and before OK, so the committee can still be read and
    // stored and only the marking of the reports fails.
    exec("DROP TABLE comm_report_new");
    toTab(w, 1);
    drive::retype(ctl<QLineEdit>(w, "txtAcronym"), "WF");
    click(ctl<QPushButton>(w, "cmdOk"));
    ASSERT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Unable to mark the reports affected by this change.")) << boxTexts().toStdString();
    // The new acronym is stored and the window closes: failing to mark the reports is told to the
    // user but does not undo the change.
    EXPECT_EQ(scalar("SELECT acronym FROM comm_info").text(), "WF");
    EXPECT_FALSE(w->isVisible());
}

TEST_F(CommitteeWindow, CancelledNewCommitteeLeavesNoRowBehind)
{
    // A second committee with an officer of its own shows that the clean-up goes by the pending
    // key and does not empty whole tables.
    const long other = addCommittee({{"comm_type_code", "IXE"}});
    const long otherOfficer = addOfficerRow(other, "TRS", addPerson("KEEP", "ME"));
    auto w = openWindow(1);
    const long key = w->OrgID();
    int completions = 0;
    QObject::connect(w.get(), &frmCommitteeInfo::FormComplete, [&] { ++completions; });
    // What the child dialogs stored under the pending key, listed or not.
    addOfficerRow(key, "TRS", addPerson("TOM", "TELL"));
    addOfficerRow(key, "CND", addPerson("CAL", "DATE"));
    addOfficerRow(key, "ORG", addName("UNION HALL"));
    addOfficerRow(key, "TRS", 0);   // its name is missing from the book
    addAccount(key, "CHK1");
    insert("comm_public_finance", {{"committee_id", key}, {"election_year", "2026"}});
    insert("comm_election", {{"Committee_id", key}});
    insert("x_comm_name", {{"Committee_id", key}, {"Name_ID", 1}});
    // A child dialog completed: the main window must be told even though the committee is dropped.
    onDialog("frmTavID", [](QDialog& d) {
        // The first element spells out std::pair and so fixes the type of the list; the others are
        // plain braces converted to it.
        for (auto [box, text] : {std::pair{"txtID_0", "ABC"}, {"txtID_1", "123456"}, {"txtID_2", "X"}, {"txtID_3", "789"}})
            drive::type(drive::child<QLineEdit>(&d, box), text);
        drive::click(drive::child<QPushButton>(&d, "cmdOk"));
    });
    toTab(w, 1);
    click(ctl<QPushButton>(w, "cmdID"));
    click(ctl<QPushButton>(w, "cmdCancel"));

    EXPECT_EQ(completions, 1);
    // SQL column names ignore case, so the one query also fits the tables that were filled through
    // Committee_id.
    for (const char* table : {"comm_officer", "comm_account", "comm_public_finance", "comm_election", "x_comm_name"})
        EXPECT_EQ(scalar(QString("SELECT count(*) FROM %1 WHERE committee_id = ?").arg(table), {key}).toLong(), 0) << table;
    EXPECT_EQ(scalar("SELECT count(*) FROM comm_info WHERE unique_id = ?", {key}).toLong(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM comm_officer WHERE unique_id = ?", {otherOfficer}).toLong(), 1);
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
}

TEST_F(CommitteeWindow, CancelledChangeStoresNothingAndTellsNobody)
{
    const long id = addCommittee({{"comm_type_code", "IXE"}, {"Name_ID", addName("WATCHDOG FUND")}, {"acronym", "WF"}});
    auto w = openWindow(2, id, "03/15/2024");
    int completions = 0;
    QObject::connect(w.get(), &frmCommitteeInfo::FormComplete, [&] { ++completions; });
    toTab(w, 1);
    drive::retype(ctl<QLineEdit>(w, "txtAcronym"), "OTHER");
    click(ctl<QPushButton>(w, "cmdCancel"));
    // No child dialog was completed here, so there is nothing to announce. After a completed ID
    // dialog a cancelled new committee does give one signal.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(scalar("SELECT acronym FROM comm_info").text(), "WF");
    EXPECT_EQ(scalar("SELECT count(*) FROM comm_info").toLong(), 1);
}

// The child dialogs store their rows at once. A row of a kind only some types have, written while
// the window is open, stays only where the committee is kept with a type that has it: the type
// stored, at Cancel, or the type saved, at Ok. Rows from before the window opened stay whatever.
TEST_F(CommitteeWindow, ChildRowsWrittenForATypeNotKeptGoAtTheClose)
{
    // The three kinds of row that belong to certain types only. Candidates and organisations are
    // both officer rows, told apart by their code; public finance has its own table.
    enum class Kind { Candidate, Organisation, PublicFinance };
    struct Case {
        const char* what;
        const char* stored;   // the committee's type as it is stored
        Kind kind;
        const char* saveAs;   // the type chosen and Ok; nullptr: Cancel
        bool kept;
    };
    const Case cases[] = {
        {"a candidate of a party committee, Cancel", "PTY", Kind::Candidate, nullptr, false},
        {"a candidate of a candidate committee, Cancel", "CNC", Kind::Candidate, nullptr, true},
        {"a candidate of a joint committee, Cancel", "JNT", Kind::Candidate, nullptr, true},
        {"a candidate of an entity, Ok", "IXE", Kind::Candidate, "INDEPENDENT EXPENDITURE ENTITY", false},
        {"an organisation of a party committee, Cancel", "PTY", Kind::Organisation, nullptr, false},
        {"an organisation of a PAC, Cancel", "PAC", Kind::Organisation, nullptr, true},
        {"a declaration of a party committee, Cancel", "PTY", Kind::PublicFinance, nullptr, false},
        {"a declaration of a publicly financed candidate committee, Cancel", "CNC", Kind::PublicFinance, nullptr, true},
        {"a declaration of a candidate committee saved as an entity", "CNC", Kind::PublicFinance, "INDEPENDENT EXPENDITURE ENTITY", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // All cases share the public finance flag, so whether a declaration survives depends on
        // the type kept and not on the check box.
        const long id = addCommittee({{"comm_type_code", k.stored}, {"comm_level_code", "S"}, {"Name_ID", addName("FRIENDS")},
                                      {"is_public_finance", true}});
        addAccount(id, "CHK1");
        // Rows of every kind from before: they stay whatever the window does.
        const long earlier[] = {addOfficerRow(id, "CND", addPerson("OLD", "CAND")), addOfficerRow(id, "ORG", addName("OLD HALL"))};
        auto w = openWindow(2, id, "06/15/2026");
        // The lambda is called on the spot, after the window has opened, and stores the one row
        // the case is about. It gives back the table and the key, so a single query further down
        // can check any of the kinds.
        const auto written = [&]() -> std::pair<const char*, long> {
            switch (k.kind) {
            case Kind::Candidate: return {"comm_officer", addOfficerRow(id, "CND", addPerson("CAL", "DATE"))};
            case Kind::Organisation: return {"comm_officer", addOfficerRow(id, "ORG", addName("UNION HALL"))};
            case Kind::PublicFinance:
                return {"comm_public_finance", insert("comm_public_finance", {{"committee_id", id}, {"election_year", "2026"}})};
            }
            // Never reached with the three kinds above; it gives the lambda a return value after
            // the switch.
            return {"", 0};
        }();
        if (k.saveAs) {
            choose(ctl<QComboBox>(w, "cboCommType"), k.saveAs);
            click(ctl<QPushButton>(w, "cmdOk"));
        } else {
            click(ctl<QPushButton>(w, "cmdCancel"));
        }
        EXPECT_FALSE(w->isVisible()) << boxTexts().toStdString();
        EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
        // The row is looked up by its own key, so the earlier rows of the same kind cannot hide
        // its removal or be taken for it.
        EXPECT_EQ(scalar(QString("SELECT count(*) FROM %1 WHERE unique_id = ?").arg(written.first), {written.second}).toLong(),
                  k.kept ? 1 : 0);
        for (long row : earlier)
            EXPECT_EQ(scalar("SELECT count(*) FROM comm_officer WHERE unique_id = ?", {row}).toLong(), 1);
        // The account is of no special kind and stays, even where the committee is saved as an
        // entity, which has no Accounts tab.
        EXPECT_EQ(scalar("SELECT count(*) FROM comm_account WHERE committee_id = ? AND account_code = 'CHK1'", {id}).toLong(), 1);
        boxes->clear();
    }
}

TEST_F(CommitteeWindow, ExpiredOrDeletedRowOpensViewOnly)
{
    // Either date alone is enough to lock the window; both lie before the day on which it is
    // opened.
    for (const char* col : {"date_expire", "date_deleted"}) {
        const long id = addCommittee({{"comm_type_code", "IXE"}, {"Name_ID", addName("OLD FUND")}, {col, "2025-01-01"}});
        auto w = openWindow(2, id, "06/15/2026");
        // The window was asked for mode 2 and reports 3: it turns itself into a view once it has
        // read the row.
        EXPECT_EQ(long(w->Mode()), 3) << col;
        EXPECT_TRUE(ctl<QPushButton>(w, "cmdOk")->isHidden()) << col;
        // The ampersand marks the shortcut letter and is part of what text() returns.
        EXPECT_EQ(ctl<QPushButton>(w, "cmdCancel")->text(), "&Close") << col;
        EXPECT_TRUE(ctl<QLabel>(w, "lblChangeDate")->isHidden()) << col;
        EXPECT_FALSE(ctl<QComboBox>(w, "cboCommLevel")->isEnabled()) << col;
        EXPECT_EQ(ctl<QPushButton>(w, "cmdCommNameEdit")->text(), "&View Committee") << col;
        EXPECT_TRUE(ctl<QPushButton>(w, "cmdCommNameFind")->isHidden()) << col;
        EXPECT_TRUE(ctl<QPushButton>(w, "cmdID")->isHidden()) << col;
    }
}

// The type * stands for not yet known, and the window then looks for hints. A current candidate
// makes it a candidate committee. The two numbered former IDs differ only in the first digit, 8
// giving a party and 7 a PAC. With no candidate and a null ID the type stays open.
TEST_F(CommitteeWindow, TypeNotYetKnownIsGuessed)
{
    struct Case {
        const char* label;
        tw::Value oldID;
        bool candidate;
        const char* type;
    };
    const Case cases[] = {
        {"a current candidate", tw::Value(), true, "CANDIDATE COMMITTEE"},
        {"former ID of a party", "8123456", false, "PARTY COMMITTEE"},
        {"former ID of a PAC", "7123456", false, "POLITICAL ACTION COMMITTEE"},
        {"an empty former ID", "", false, "POLITICAL ACTION COMMITTEE"},
        {"no former ID", tw::Value(), false, ""},
    };
    for (const Case& c : cases) {
        const long id = addCommittee({{"comm_type_code", "*"}, {"comm_level_code", "S"}, {"old_stavid", c.oldID}});
        if (c.candidate)
            addOfficerRow(id, "CND", addPerson("ANN", "LEE"));
        auto w = openWindow(2, id, "06/15/2026");
        EXPECT_EQ(typeShown(w), c.type) << c.label;
    }
}

TEST_F(CommitteeWindow, StoredValuesAreShownOnTheirTabs)
{
    // Only the code M006 is given for the municipality. The screen has to find its name in the
    // list and, as FAIRVIEW exists twice, add the county ELM to it.
    const long id = addCommittee({{"comm_type_code", "REF"}, {"comm_level_code", "M"}, {"comm_level_name_code", "M006"},
                                  {"Name_ID", addName("YES ON 5")}, {"acronym", "Y5"}, {"org_date", "2025-02-03"},
                                  {"ref_name", "PARK LEVY"}, {"ref_date", "2026-11-03"}, {"support_ref", tw::Value()},
                                  {"old_stavid", ""}, {"tav_id", "ABC-123456-X-789"}});
    auto w = openWindow(2, id, "06/15/2026");
    EXPECT_EQ(ctl<QComboBox>(w, "cboCommLevel")->currentText(), "MUNICIPAL");
    EXPECT_EQ(ctl<QComboBox>(w, "cboCommLevelName")->currentText(), "FAIRVIEW (ELM)");
    EXPECT_EQ(typeShown(w), "REFERENDUM COMMITTEE");
    // Dates are stored as year-month-day and shown as month/day/year with leading zeros.
    EXPECT_EQ(ctl<QLineEdit>(w, "txtOrgDate")->text(), "02/03/2025");
    EXPECT_EQ(ctl<QLineEdit>(w, "txtAcronym")->text(), "Y5");
    EXPECT_EQ(ctl<QLabel>(w, "lblIDNumber")->text(), "ABC-123456-X-789");
    EXPECT_TRUE(ctl<QLabel>(w, "lblOldID")->isHidden());
    EXPECT_TRUE(ctl<QLabel>(w, "lblInfo_2")->isHidden());
    EXPECT_EQ(ctl<QLineEdit>(w, "txtRefName")->text(), "PARK LEVY");
    EXPECT_EQ(ctl<QLineEdit>(w, "txtRefDate")->text(), "11/03/2026");
    EXPECT_TRUE(drive::child<QAbstractButton>(w.get(), "optDeclaration_0")->isChecked()) << "an empty declaration reads Support";
    EXPECT_TRUE(ctl<QComboBox>(w, "cboCycleLength")->isHidden());

    const long ixe = addCommittee({{"comm_type_code", "IXE"}, {"Name_ID", addName("WATCHDOG")}});
    auto e = openWindow(2, ixe, "06/15/2026");
    // A level that is null in the row is shown as N/A, the counterpart of saving N/A as null.
    EXPECT_EQ(ctl<QComboBox>(e, "cboCommLevel")->currentText(), "N/A");
}

TEST_F(CommitteeWindow, CommitteeNameComesFromTheNameBook)
{
    // The shown text is built from the name, the address line and the city line, each on its own
    // line, and a part that is missing leaves no empty line behind.
    struct Case {
        const char* label;
        const char* type;
        long name;
        QString shown;
    };
    // The same person serves two cases: an entity shows the personal name, while a PAC shows the
    // address alone because the entry has no organisation name.
    const long person = addPerson("JANE", "DOE", {{"m_address1", "1 MAIN ST"}, {"m_city", "ALDER"}, {"m_state", "TW"}, {"m_zip", "12345"}});
    const long andCo = addName("SMITH & SONS PAC");
    const long addressOnly = addName("", true, {{"m_address1", "PO BOX 9"}, {"m_city", "ELM"}, {"m_state", "TW"}, {"m_zip", "54321"}});
    // Deleted, not removed: the entry is still in the book and the committee still points to it,
    // but nothing of it may be displayed.
    const long gone = addName("CLOSED PAC", true, {{"date_deleted", "2025-01-01"}});
    const std::vector<Case> cases{
        {"an entity run by a person", "IXE", person, "JANE DOE\n1 MAIN ST\n ALDER , TW 12345"},
        {"a PAC entered as a person has no organisation name", "PAC", person, "1 MAIN ST\n ALDER , TW 12345"},
        {"an ampersand shows as itself", "PAC", andCo, "SMITH & SONS PAC"},
        {"an address alone", "PAC", addressOnly, "PO BOX 9\n ELM , TW 54321"},
        {"a deleted entry shows nothing", "PAC", gone, ""},
    };
    for (const Case& c : cases) {
        const long id = addCommittee({{"comm_type_code", c.type}, {"comm_level_code", "S"}, {"Name_ID", c.name}});
        auto w = openWindow(2, id, "06/15/2026");
        EXPECT_EQ(ctl<QLabel>(w, "lblCommName")->text(), c.shown) << c.label;
        // The button goes by whether the committee has a name key, not by whether the label shows
        // text. It therefore offers to edit even for the deleted entry.
        EXPECT_EQ(ctl<QPushButton>(w, "cmdCommNameEdit")->text(), "Edit Committee ...") << c.label;
    }
}

TEST_F(CommitteeWindow, CommitteeWithoutNameOpensAndAsksForOne)
{
    const long id = addCommittee({{"comm_type_code", "IXE"}, {"Name_ID", tw::Value()}});
    auto w = openWindow(2, id, "06/15/2026");
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    EXPECT_FALSE(okEnabled(w));
    EXPECT_EQ(ctl<QPushButton>(w, "cmdCommNameEdit")->text(), "Add Committee ...");
    const long name = addName("WATCHDOG");
    // The agency ID passed along with the name is taken over by the committee, as the check on
    // lblIDNumber shows.
    pickCommitteeName(w, name, "NEW-000001-A-001");
    EXPECT_TRUE(okEnabled(w));
    EXPECT_EQ(ctl<QLabel>(w, "lblCommName")->text(), "WATCHDOG");
    EXPECT_EQ(ctl<QLabel>(w, "lblIDNumber")->text(), "NEW-000001-A-001");
}

TEST_F(CommitteeWindow, ANameWithoutAnAgencyIDLeavesTheCommitteesOwn)
{
    const long id = addCommittee({{"comm_type_code", "IXE"}, {"Name_ID", addName("WATCHDOG")}, {"tav_id", "STA-000001-E-001"}});
    auto w = openWindow(2, id, "06/15/2026");
    // Here the chosen name brings no agency ID, so the label must keep the one the committee has;
    // an empty one written over it would be stored by OK.
    pickCommitteeName(w, addName("WATCHDOG FUND"), "");
    EXPECT_EQ(ctl<QLabel>(w, "lblCommName")->text(), "WATCHDOG FUND");
    EXPECT_EQ(ctl<QLabel>(w, "lblIDNumber")->text(), "STA-000001-E-001");
    click(ctl<QPushButton>(w, "cmdOk"));
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    EXPECT_EQ(scalar("SELECT tav_id FROM comm_info").text(), "STA-000001-E-001");
    // The name is replaced while the ID stays: the two are taken over independently of each other.
    EXPECT_EQ(scalar("SELECT Comm_name FROM comm_info").text(), "WATCHDOG FUND");
}

TEST_F(CommitteeWindow, NameBookWorksForTheCommitteeBeingSetUp)
{
    // A different committee is made current, so the keys compared below can match only if the
    // dialogs are given the key of the open window.
    CurrentCommittee::Set(addCommittee({{"comm_type_code", "PAC"}}), CurrentCommittee::TavID());
    // -1 is no key of a committee. Should a dialog never open, its variable keeps this value and
    // the comparison fails.
    long listOrg = -1, editorOrg = -1;
    QString editorType;
    // The dialog arrives as a plain QDialog. The cast relies on the object name given to onDialog
    // belonging to exactly this class, so name and cast must be changed together.
    onDialog("frmNameList", [&](QDialog& d) { listOrg = static_cast<frmNameList&>(d).OrgID(); });
    onDialog("frmNameAddress", [&](QDialog& d) {
        editorOrg = static_cast<frmNameAddress&>(d).OrgID();
        editorType = static_cast<frmNameAddress&>(d).NameType();
    });
    auto w = openWindow(1);
    choose(ctl<QComboBox>(w, "cboCommLevel"), "STATE");
    choose(ctl<QComboBox>(w, "cboCommType"), "REFERENDUM COMMITTEE");
    toTab(w, 1);
    click(ctl<QPushButton>(w, "cmdCommNameFind"));
    click(ctl<QPushButton>(w, "cmdCommNameEdit"));
    EXPECT_EQ(listOrg, w->OrgID());
    EXPECT_EQ(editorOrg, w->OrgID());
    // The editor is handed the code of the type chosen on the screen, although the committee
    // itself has not been stored yet.
    EXPECT_EQ(editorType, "REF");
}

TEST_F(CommitteeWindow, SaveClearsWhatTheNewTypeDoesNotUse)
{
    // The row is a complete PAC that also carries a county and the public finance flag, to
    // separate what the save as an entity clears from what it leaves alone.
    const long id = addCommittee({{"comm_type_code", "PAC"}, {"comm_level_code", "S"}, {"Name_ID", addName("BUILDERS")},
                                  {"member_definition", "MEMBERS"}, {"pac_type_desc", "TRADE"}, {"pac_category_code", "BUS"},
                                  {"pac_type_code", "NC"}, {"is_public_finance", true}, {"comm_level_name_code", "001"},
                                  {"comm_level_name_desc", "ALDER"}});
    addAccount(id, "CHK1");
    auto w = openWindow(2, id, "06/15/2026");
    choose(ctl<QComboBox>(w, "cboCommType"), "INDEPENDENT EXPENDITURE ENTITY");
    click(ctl<QPushButton>(w, "cmdOk"));
    ASSERT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    auto rs = query("SELECT * FROM comm_info");
    // The four PAC columns go with the type. The county goes because the level is state, which has
    // none.
    for (const char* col : {"pac_type_code", "pac_type_desc", "pac_category_code", "member_definition", "comm_level_name_code",
                            "comm_level_name_desc"})
        EXPECT_TRUE(rs->field(col).isNull()) << col;
    EXPECT_TRUE(rs->field("is_public_finance").toBool()) << "a column the type does not write keeps its value";
    EXPECT_EQ(rs->field("comm_level_code").text(), "S");
    EXPECT_EQ(rs->field("comm_level_desc").text(), "STATE");
    // The stored row gave no cycle. The 2 is the length the window sets for a PAC, and it is still
    // written after the switch to an entity.
    EXPECT_EQ(rs->field("election_cycle_length").toLong(), 2);
}

TEST_F(CommitteeWindow, LookupRowsCountOnlyOnTheirDays)
{
    // Today is 06/15/2026.
    exec("INSERT INTO lk_party (Code, \"Desc\", Sequence, effective_date, expire_date) VALUES "
         "('T1', 'FROM TODAY', 10, '2026-06-15', NULL), ('T2', 'FROM TOMORROW', 11, '2026-06-16', NULL), "
         "('T3', 'ENDS TODAY', 12, '1990-01-01', '2026-06-15'), ('T4', 'ENDS TOMORROW', 13, '1990-01-01', '2026-06-16'), "
         "('t5', NULL, 14, '1990-01-01', NULL)");
    // A second ASHFORD that expired in 2001. It is never offered itself, but the valid ASHFORD now
    // has to name its county.
    exec("INSERT INTO lk_municipality (Code, \"Desc\", Sequence, effective_date, expire_date, county_code) VALUES "
         "('M900', 'ASHFORD', 9, '1990-01-01', '2001-01-01', '009')");
    auto w = openWindow(1);
    const QStringList parties = drive::items(ctl<QComboBox>(w, "cboPartyName"));
    EXPECT_TRUE(parties.contains("FROM TODAY"));
    EXPECT_FALSE(parties.contains("FROM TOMORROW"));
    EXPECT_FALSE(parties.contains("ENDS TODAY"));
    EXPECT_TRUE(parties.contains("ENDS TOMORROW"));
    EXPECT_TRUE(parties.contains("(UNKNOWN DESCRIPTION) REF CODE: T5")) << parties.join("|").toStdString();
    // The party tab and the candidate tab must offer the same parties, so one check of the days
    // covers both.
    EXPECT_EQ(parties, drive::items(ctl<QComboBox>(w, "cboParty")));
    choose(ctl<QComboBox>(w, "cboCommLevel"), "MUNICIPAL");
    // An expired row still makes a name ambiguous.
    EXPECT_TRUE(drive::items(ctl<QComboBox>(w, "cboCommLevelName")).contains("ASHFORD (ALDER)"));
}

TEST_F(CommitteeWindow, PartyNeedingANameAsksForIt)
{
    const long id = addCommittee({{"comm_type_code", "PTY"}, {"comm_level_code", "S"}, {"Name_ID", addName("THE PARTY")},
                                  {"election_cycle_length", 2}, {"last_election_year", 2026}, {"party_code", "DEM"}, {"party_level_code", "STA"}, {"party_group_code", "EXE"}});
    addAccount(id, "CHK1");
    auto w = openWindow(2, id, "06/15/2026");
    toTab(w, 6);
    EXPECT_TRUE(ctl<QLabel>(w, "lblNotParty")->isHidden());
    EXPECT_TRUE(ctl<QLineEdit>(w, "txtOtherDesc")->isHidden());
    EXPECT_TRUE(okEnabled(w));
    // OTHER brings up the note and the name field and turns OK off in the same step, since the
    // name it now needs is still empty.
    choose(ctl<QComboBox>(w, "cboPartyName"), "OTHER");
    EXPECT_FALSE(ctl<QLabel>(w, "lblNotParty")->isHidden());
    EXPECT_FALSE(ctl<QLineEdit>(w, "txtOtherDesc")->isHidden());
    EXPECT_FALSE(ctl<QLabel>(w, "lblOtherDesc")->isHidden());
    EXPECT_FALSE(okEnabled(w));
    drive::type(ctl<QLineEdit>(w, "txtOtherDesc"), "voters first");
    EXPECT_TRUE(okEnabled(w));
    click(ctl<QPushButton>(w, "cmdOk"));
    EXPECT_EQ(scalar("SELECT party_other_desc FROM comm_info").text(), "VOTERS FIRST");
    // The typed name goes into its own column; party_desc keeps the description from the list.
    EXPECT_EQ(scalar("SELECT party_desc FROM comm_info").text(), "OTHER");
}

TEST_F(CommitteeWindow, RequiredFieldsAreMarkedByType)
{
    // A property that was never set reads as an invalid QVariant, whose toBool() is false, so
    // widgets nobody marked simply count as not required.
    auto marked = [](QWidget* w) { return w->property("twRequired").toBool(); };
    auto w = openWindow(1);
    EXPECT_TRUE(marked(ctl<QComboBox>(w, "cboCommType")));
    EXPECT_TRUE(marked(ctl<QLabel>(w, "lblInfo_0")));
    // An account is asked for even before a type is chosen. The mark goes once an entity type is
    // picked, as the last check shows.
    EXPECT_TRUE(marked(ctl<QPushButton>(w, "cmdAccountAdd")));
    EXPECT_FALSE(marked(ctl<QComboBox>(w, "cboCycleLength")));
    choose(ctl<QComboBox>(w, "cboCommLevel"), "STATE");
    choose(ctl<QComboBox>(w, "cboCommType"), "CANDIDATE COMMITTEE");
    EXPECT_TRUE(marked(ctl<QComboBox>(w, "cboCycleLength")));
    EXPECT_TRUE(marked(ctl<QLabel>(w, "lblType_4")));
    choose(ctl<QComboBox>(w, "cboCommType"), "POLITICAL ACTION COMMITTEE");
    // For a PAC the window fills in the cycle and locks it, so there is nothing for the user to
    // supply. The same field is marked for a candidate committee.
    EXPECT_FALSE(marked(ctl<QComboBox>(w, "cboCycleLength")));
    toTab(w, 5);
    EXPECT_FALSE(marked(ctl<QPushButton>(w, "cmdOrgAdd")));
    choose(ctl<QComboBox>(w, "cboPACType"), "PARENT ENTITY");
    // An organization is required only of the PAC type PARENT ENTITY, matching the message the
    // save gives when it is missing.
    EXPECT_TRUE(marked(ctl<QPushButton>(w, "cmdOrgAdd")));
    choose(ctl<QComboBox>(w, "cboCommType"), "527 POLITICAL ORGANIZATION ENTITY");
    EXPECT_FALSE(marked(ctl<QPushButton>(w, "cmdAccountAdd")));
}

// This is why the other tests call toTab before typing or clicking: the group of each tab is
// enabled only while that tab is in front.
TEST_F(CommitteeWindow, OnlyTheTabInFrontIsLive)
{
    auto w = openWindow(1);
    EXPECT_TRUE(drive::child<QWidget>(w.get(), "grpType")->isEnabled());
    EXPECT_FALSE(drive::child<QWidget>(w.get(), "grpInfo")->isEnabled());
    toTab(w, 1);
    EXPECT_FALSE(drive::child<QWidget>(w.get(), "grpType")->isEnabled());
    EXPECT_TRUE(drive::child<QWidget>(w.get(), "grpInfo")->isEnabled());
}

TEST_F(CommitteeWindow, LookupRowWithoutCodeIsTakenAsEmpty)
{
    // A null code must not break off the filling of the lists. If it did, the party list would end
    // here and the lists loaded after it would stay empty, which is what the last two checks look
    // for.
    exec("INSERT INTO lk_party (Code, \"Desc\", Sequence, effective_date) VALUES (NULL, 'NO CODE', 20, '1990-01-01')");
    exec("INSERT INTO lk_comm_type (Code, \"Desc\", Sequence, effective_date) VALUES (NULL, 'NO CODE TYPE', 20, '1990-01-01')");
    auto w = openWindow(1);
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    EXPECT_TRUE(drive::items(ctl<QComboBox>(w, "cboPartyName")).contains("NO CODE"));
    // Every list was filled, the ones after the party list included.
    EXPECT_EQ(drive::items(ctl<QComboBox>(w, "cboPartyGroup")), QStringList({"EXECUTIVE COMMITTEE", "AUXILIARY"}));
    EXPECT_EQ(drive::items(ctl<QComboBox>(w, "cboCommLevel")).size(), 5);
}

TEST_F(CommitteeWindow, CommitteeThatCannotBeReadOpensEmptyAndStoresNothing)
{
    // No committee has this key, so reading it fails and the window opens with nothing to show.
    auto w = openWindow(2, 4711, "06/15/2026");
    ASSERT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving committee data.\r\n"));
    // The box names the routine that failed, which tells a failed read from a failed display.
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmCommitteeInfo.GetCommitteeData]"));
    // Disabling the tab widget disables all that lies on it, so no field can be filled in for a
    // committee that was never read.
    EXPECT_FALSE(ctl<QTabWidget>(w, "SSTabComm")->isEnabled());
    EXPECT_FALSE(okEnabled(w));
    click(ctl<QPushButton>(w, "cmdCancel"));
    EXPECT_EQ(rowCount("comm_info"), 0);
}

TEST_F(CommitteeWindow, CommitteeThatCannotBeShownWholeStoresNothing)
{
    const long id = addCommittee({{"comm_type_code", "IXE"}, {"Name_ID", addName("WATCHDOG")}, {"acronym", "WD"}});
    // A data file whose committee table lacks a column the screen shows.
    exec("ALTER TABLE comm_info DROP COLUMN old_stavid");
    auto w = openWindow(2, id, "06/15/2026");
    ASSERT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmCommitteeInfo.DisplayCommitteeData]")) << boxTexts().toStdString();
    EXPECT_FALSE(ctl<QTabWidget>(w, "SSTabComm")->isEnabled());
    // What the screen holds is not the committee: nothing may enable OK and write it back.
    ctl<QLineEdit>(w, "txtAcronym")->setText("X");
    EXPECT_FALSE(okEnabled(w));
    click(ctl<QPushButton>(w, "cmdCancel"));
    EXPECT_EQ(scalar("SELECT acronym FROM comm_info WHERE unique_id = ?", {id}).text(), "WD");
}

TEST_F(CommitteeWindow, NewCommitteeSaveThatFailsHalfwayStoresNothing)
{
    // Key 12 is made current so that the failed save can be seen to leave the current committee
    // alone.
    CurrentCommittee::Set(12, CurrentCommittee::TavID());
    auto w = openWindow(1);
    choose(ctl<QComboBox>(w, "cboCommLevel"), "N/A");
    choose(ctl<QComboBox>(w, "cboCommType"), "INDEPENDENT EXPENDITURE ENTITY");
    pickCommitteeName(w, addName("WATCHDOG"));
    // An officer with an old agency ID gives the save a child row to rewrite.
    addOfficerRow(w->OrgID(), "CEN", addPerson("ROY", "POE"), {{"tav_id", "OLD"}});
    // The children cannot be given the new agency ID: the committee is not stored either.
    exec("DROP TABLE comm_election");
    click(ctl<QPushButton>(w, "cmdOk"));
    ASSERT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Unable to update account and officer id information.")) << boxTexts().toStdString();
    // The window stays open with its entries, which is what allows the second attempt below.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(rowCount("comm_info"), 0);
    EXPECT_EQ(CurrentCommittee::ID(), 12);
    // Put right, the same OK stores it under the same key.
    exec("CREATE TABLE comm_election (unique_id INTEGER PRIMARY KEY AUTOINCREMENT, Committee_id INTEGER, tav_id TEXT(16))");
    boxes->clear();
    click(ctl<QPushButton>(w, "cmdOk"));
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    // Stored once and under the key the window has held since it opened: the failed attempt
    // neither used up the key nor left a row behind.
    EXPECT_EQ(scalar("SELECT count(*) FROM comm_info WHERE unique_id = Group_id AND unique_id = ?", {w->OrgID()}).toLong(), 1);
    EXPECT_EQ(CurrentCommittee::ID(), w->OrgID());
}

}
