// The election information window: the boxes each level shows, the calendar's elections and the
// Other Election, the comments the calendar fills in, validation, the save, view only and failures.
#include "ElectionFixture.h"
#include "frmElectionInfo.h"

#include <QApplication>

using tw::Value;
using namespace twtest;

namespace {

// Drives the election window as a person would and compares what it shows, the message boxes it
// raises and the row it writes. open makes, loads and shows a window, pick and choose work its
// drop-downs, and savedRow reads the result back from the books. The one window is held in w and
// replaced by the next open, so widgets and references taken before that must not be used after
// it. The expected lists rest on the sample calendar and on the test day 06/15/2026.
class ElectionInfo : public ElectionFixture {
protected:
    // The mode, committee, type and election id are set before Load, so that it has them when it
    // fills the window. A second call in a test destroys the earlier window once the new one is
    // built, and the returned reference holds only until then. With id 0 no stored election is
    // named.
    frmElectionInfo& open(WindowMode mode = WindowMode::Add, long id = 0, const QString& type = "CNC")
    {
        w = std::make_unique<frmElectionInfo>();
        w->setMode(mode);
        w->setCommitteeID(committeeID);
        w->setCommitteeType(type);
        w->setElectionID(id);
        w->Load();
        drive::showActive(w.get());
        return *w;
    }
    // Looks the widget up in the current window at each call, so it stays right after another
    // open.
    QComboBox* combo(const char* name) const { return in<QComboBox>(*w, name); }
    QLineEdit* box(const char* name) const { return in<QLineEdit>(*w, name); }
    QPushButton* button(const char* name) const { return in<QPushButton>(*w, name); }
    void choose(const char* name, const QString& text) { drive::choose(combo(name), text); }
    // The year, level and election chosen as a person does.
    void pick(const QString& year, const QString& level, const QString& election = {})
    {
        // The order matters: the list of elections is built from the year and the level, and a
        // later change of either builds it anew and can drop the choice. For a county or municipal
        // election the place has to be chosen before an election can be, so pick is then called
        // without one.
        choose("cboYear", year);
        choose("cboType", level);
        if (!election.isEmpty())
            choose("cboElection", election);
    }
    // The one saved row, or fails.
    tw::db::RecordsetPtr savedRow()
    {
        // EXPECT and not ASSERT, since an ASSERT can only be used in a function that returns void.
        // With a wrong count the test is marked failed and still goes on.
        EXPECT_EQ(elections(), 1);
        // Appending an empty string makes the database hand the dates over as text, so the tests
        // compare exactly what is stored, with the time of day where there is one.
        return query("select *, election_date || '' as day, Date_entered || '' as entered, Date_effective || '' as effective "
                     "from comm_election");
    }

    // Empty until the first open, and owner of the window from then on.
    std::unique_ptr<frmElectionInfo> w;
};

TEST_F(ElectionInfo, ANewElectionOpensWithTheYearAndFourBoxes)
{
    open();
    EXPECT_EQ(w->windowTitle(), "Outside Election Information");
    // No Election label yet: it joins the others once a level is chosen, and for counties and
    // municipalities once the place is chosen too.
    EXPECT_EQ(shownLabels(*w), (QStringList{"Election Year", "Type", "Participation Start Date", "Comments"}));
    EXPECT_EQ(combo("cboYear")->currentText(), "2026");
    const QStringList years = drive::items(combo("cboYear"));
    EXPECT_EQ(years.first(), "1990");
    EXPECT_EQ(years.last(), "2028");
    // Both ends count: 2028 - 1990 + 1 = 39. The last year offered lies two years after the test
    // day's.
    EXPECT_EQ(years.size(), 39);
    // Only the levels set up for elections, in their order, with their election wording.
    EXPECT_EQ(drive::items(combo("cboType")), (QStringList{"STATE", "COUNTY", "MUNICIPAL"}));
    // No level is chosen beforehand, so a person has to choose one before any election is listed.
    EXPECT_EQ(combo("cboType")->currentIndex(), -1);
    // The list starts with an empty entry.
    EXPECT_EQ(drive::items(combo("cboOtherElectionType")),
              (QStringList{"", "PRIMARY", "SECOND PRIMARY", "GENERAL", "RUNOFF", "SPECIAL"}));
    EXPECT_EQ(box("txtComments")->maxLength(), 100);
    // The ampersand marks the access key, which later tests press as O and C.
    EXPECT_EQ(button("cmdOk")->text(), "&Ok");
    EXPECT_EQ(button("cmdCancel")->text(), "&Cancel");
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
}

TEST_F(ElectionInfo, AStateLevelListsTheYearsElectionsWithTheOtherElectionFirst)
{
    open();
    // The year stays at the 2026 the window opened with, so the first list holds the elections of
    // 2026.
    choose("cboType", "STATE");
    EXPECT_EQ(shownLabels(*w), (QStringList{"Election Year", "Type", "Election", "Participation Start Date", "Comments"}));
    EXPECT_EQ(drive::items(combo("cboElection")),
              (QStringList{"OTHER ELECTION", "2026 PRIMARY (03/03/2026)", "2026 GENERAL (11/03/2026)"}));
    // A filled list still has nothing chosen, not even the Other Election at its head; the refusal
    // further down depends on that.
    EXPECT_EQ(combo("cboElection")->currentIndex(), -1);
    choose("cboYear", "2024");
    EXPECT_EQ(drive::items(combo("cboElection")),
              (QStringList{"OTHER ELECTION", "2024 PRIMARY (03/05/2024)", "2024 GENERAL (11/05/2024)"}));

    // OK with none chosen: the box, then the refusal; nothing is written and the window stays.
    drive::accessKey(w.get(), 'O');
    // ASSERT ends the test here on a wrong count, so that the boxes read by index below do exist.
    ASSERT_EQ(boxes->shown.size(), 2u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Election Information Validation");
    EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Information);
    EXPECT_EQ(boxes->shown[0].text,
              "The election information screen is missing some required fields.\r\n\r\nA valid election must be selected.");
    EXPECT_EQ(boxes->shown[1].text, "Validation failed. Save aborted.");
    EXPECT_EQ(boxes->shown[1].title, "Tarnwick");
    EXPECT_EQ(boxes->shown[1].icon, tw::ui::Icon::None);
    EXPECT_EQ(elections(), 0);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ElectionInfo, TheCalendarOffersTheCommitteeTypesElectionsOnly)
{
    // The sample calendar's elections are for CNC committees, so another type gets the Other
    // Election alone.
    open(WindowMode::Add, 0, "PAC");
    choose("cboType", "STATE");
    EXPECT_EQ(drive::items(combo("cboElection")), QStringList{"OTHER ELECTION"});
    // An empty calendar offers nothing, not even the Other Election.
    exec("delete from default_elections");
    // Opened as CNC again, so that the short list can only come from the emptied calendar and not
    // from the committee type.
    open();
    choose("cboType", "STATE");
    EXPECT_TRUE(shownLabels(*w).contains("Election"));
    EXPECT_EQ(combo("cboElection")->count(), 0);
}

TEST_F(ElectionInfo, AMunicipalElectionNeedsTheMunicipalityFirst)
{
    open();
    pick("2025", "MUNICIPAL");
    EXPECT_EQ(shownLabels(*w), (QStringList{"Election Year", "Type", "County", "Municipality", "Participation Start Date", "Comments"}));
    // The counties of the municipalities the calendar names; ELM has none there.
    EXPECT_EQ(drive::items(combo("cboCounty")), (QStringList{"ALDER", "BIRCH", "CEDAR", "DOGWOOD"}));
    // The municipalities depend on the county, so their list stays empty until one is chosen.
    EXPECT_EQ(combo("cboMunicipality")->count(), 0);
    choose("cboCounty", "BIRCH");
    EXPECT_EQ(drive::items(combo("cboMunicipality")), QStringList{"BRIDGEPORT"});
    EXPECT_FALSE(shownLabels(*w).contains("Election"));
    choose("cboMunicipality", "BRIDGEPORT");
    EXPECT_TRUE(shownLabels(*w).contains("Election"));
    EXPECT_EQ(drive::items(combo("cboElection")),
              (QStringList{"OTHER ELECTION", "2025 SECOND PRIMARY (09/09/2025)", "2025 GENERAL (11/04/2025)"}));

    // Another county: the municipality goes and the elections are hidden again.
    choose("cboCounty", "ALDER");
    EXPECT_EQ(drive::items(combo("cboMunicipality")), QStringList{"ASHFORD"});
    // Even with a single municipality in the list none is chosen for the person, and so the
    // elections stay hidden.
    EXPECT_EQ(combo("cboMunicipality")->currentIndex(), -1);
    EXPECT_FALSE(shownLabels(*w).contains("Election"));
    drive::click(button("cmdOk"));
    ASSERT_FALSE(boxes->shown.empty());
    EXPECT_TRUE(boxes->shown[0].text.contains("\r\nA valid municipality must be selected.")) << boxes->shown[0].text.toStdString();

    // A year change keeps what is chosen, and shows it.
    boxes->clear();
    choose("cboMunicipality", "ASHFORD");
    choose("cboElection", "2025 GENERAL (11/04/2025)");
    // The 2026 list does not hold the 2025 election chosen just before. County and municipality
    // outlast the change, while the election is chosen again after the return to 2025.
    choose("cboYear", "2026");
    EXPECT_EQ(combo("cboCounty")->currentText(), "ALDER");
    EXPECT_EQ(combo("cboMunicipality")->currentText(), "ASHFORD");
    choose("cboYear", "2025");
    choose("cboElection", "2025 GENERAL (11/04/2025)");
    drive::click(button("cmdOk"));
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
    auto rs = savedRow();
    // The row keeps codes and not captions: M for the municipal level, 001 for ALDER and M001 for
    // ASHFORD.
    EXPECT_EQ(rs->field("org_level_code").text(), "M");
    EXPECT_EQ(rs->field("org_county_code").text(), "001");
    EXPECT_EQ(rs->field("org_municipality_code").text(), "M001");
    EXPECT_EQ(rs->field("election_type_code").text(), "GEN");
    EXPECT_EQ(rs->field("day").text(), "2025-11-04");
}

TEST_F(ElectionInfo, ACountyElectionChoosesAmongTheCountiesAndShowsAgainAsSaved)
{
    open();
    pick("2024", "COUNTY");
    // ELM is offered here, though the municipal level leaves it out: a county election may be held
    // in any of the counties, with or without a municipality in the calendar.
    EXPECT_EQ(drive::items(combo("cboCounty")), (QStringList{"ALDER", "BIRCH", "CEDAR", "DOGWOOD", "ELM"}));
    EXPECT_FALSE(shownLabels(*w).contains("Municipality"));
    EXPECT_FALSE(shownLabels(*w).contains("Election"));
    choose("cboCounty", "CEDAR");
    EXPECT_EQ(drive::items(combo("cboElection")),
              (QStringList{"OTHER ELECTION", "2024 PRIMARY (03/05/2024)", "2024 GENERAL (11/05/2024)"}));
    choose("cboElection", "2024 PRIMARY (03/05/2024)");
    drive::click(button("cmdOk"));
    // The id is taken while the window that saved the row still exists, as the open below replaces
    // it.
    const long id = w->ElectionID();
    auto rs = savedRow();
    EXPECT_EQ(rs->field("org_county_code").text(), "005");
    // A county election leaves the municipality null.
    EXPECT_TRUE(rs->field("org_municipality_code").isNull());
    EXPECT_EQ(rs->field("election_name").text(), "2024 COUNTY PRIMARY ELECTION");

    // Shown again from the row alone: the stored code 005 has to lead back to CEDAR, and the
    // stored date and type to the calendar's entry, so that it does not turn into an Other
    // Election.
    open(WindowMode::ViewOnly, id);
    EXPECT_EQ(combo("cboType")->currentText(), "COUNTY");
    EXPECT_EQ(combo("cboCounty")->currentText(), "CEDAR");
    EXPECT_EQ(combo("cboElection")->currentText(), "2024 PRIMARY (03/05/2024)");
    EXPECT_FALSE(shownLabels(*w).contains("Other Election Date"));
}

TEST_F(ElectionInfo, AnOtherElectionSavesItsTypedDateAndFrom2014ItsType)
{
    struct Case {
        const char* year;
        const char* type;            // chosen in "Election Type"; nullptr: the box is not shown
        const char* savedType;
    };
    // One year on each side of the change: 2013 has no type box and saves OTH, while 2014 demands
    // a type and saves GEN for GENERAL.
    for (const Case& c : {Case{"2013", nullptr, "OTH"}, Case{"2014", "GENERAL", "GEN"}}) {
        SCOPED_TRACE(c.year);
        // savedRow expects exactly one row, so the row of the case before has to go.
        exec("delete from comm_election");
        frmElectionInfo& win = open();
        drive::SignalSpy done(win, "FormComplete");
        pick(c.year, "STATE", "OTHER ELECTION");
        EXPECT_TRUE(shownLabels(win).contains("Other Election Date"));
        EXPECT_EQ(shownLabels(win).contains("Election Type"), c.type != nullptr);
        // Typed with dashes and a one-digit month. Once the focus has moved on, the box shows
        // 5-14-2013 as 05/14/2013.
        drive::type(box("txtOtherElectionDate"), QString("5-14-") + c.year);
        drive::type(box("txtStartDate"), QString("01/02/") + c.year);
        drive::leave(box("txtStartDate"));
        EXPECT_EQ(box("txtOtherElectionDate")->text(), QString("05/14/") + c.year);
        if (c.type) {
            // The type is required once its box shows.
            drive::click(button("cmdOk"));
            ASSERT_EQ(boxes->shown.size(), 2u);
            EXPECT_EQ(drive::lines(boxes->shown[0].text),
                      "The election information screen is missing some required fields.\n\nA valid election type must be selected.");
            // Cleared so that the check after the next OK sees only what that OK raises.
            boxes->clear();
            choose("cboOtherElectionType", c.type);
        }
        drive::click(button("cmdOk"));
        EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
        auto rs = savedRow();
        const long id = long(rs->field("unique_id").toLong());
        EXPECT_EQ(rs->field("election_type_code").text(), c.savedType);
        EXPECT_EQ(rs->field("day").text(), QString(c.year) + "-05-14");
        EXPECT_EQ(rs->field("start_date").toDate()->date(), QDate(QString(c.year).toInt(), 1, 2));
        // A new election is the head of its own group: Group_id is the row's own key.
        EXPECT_EQ(rs->field("Group_id").toLong(), id);
        EXPECT_EQ(rs->field("is_default").toLong(), 0);
        EXPECT_EQ(rs->field("Committee_id").toLong(), committeeID);
        EXPECT_EQ(rs->field("comm_type_code").text(), "CNC");
        EXPECT_EQ(rs->field("org_level_code").text(), "S");
        EXPECT_TRUE(rs->field("org_county_code").isNull());
        EXPECT_TRUE(rs->field("tav_id").isNull());
        EXPECT_EQ(rs->field("election_name").text(), "Other Election");
        // The test clock stands at 10:30 on 06/15/2026, and a new row gets that moment both as
        // entered and as effective.
        EXPECT_EQ(rs->field("entered").text(), "2026-06-15 10:30:00");
        EXPECT_EQ(rs->field("effective").text(), "2026-06-15 10:30:00");
        // Exactly one signal, even in the 2014 case, where OK is pressed twice: the refused press
        // must not report completion. Its first argument is the key of the new row.
        ASSERT_EQ(done.count(), 1);
        EXPECT_EQ(done.last().value(0).toLongLong(), id);
        EXPECT_FALSE(win.isVisible());
    }
}

TEST_F(ElectionInfo, TheCalendarsNameFillsTheCommentsUntilTheTreasurerWritesThem)
{
    open();
    choose("cboType", "STATE");
    choose("cboElection", "2026 PRIMARY (03/03/2026)");
    EXPECT_EQ(box("txtComments")->text(), "2026 PRIMARY ELECTION");
    choose("cboElection", "2026 GENERAL (11/03/2026)");
    EXPECT_EQ(box("txtComments")->text(), "2026 GENERAL ELECTION");
    // The leading blanks and small letters are there on purpose: leaving the box trims the text
    // and puts it in capitals.
    drive::retype(box("txtComments"), "  our own note");
    drive::leave(box("txtComments"));
    EXPECT_EQ(box("txtComments")->text(), "OUR OWN NOTE");
    // Another choice from the calendar would bring its own name, as it did above, but a text
    // written by hand is kept.
    choose("cboElection", "2026 PRIMARY (03/03/2026)");
    EXPECT_EQ(box("txtComments")->text(), "OUR OWN NOTE");
}

TEST_F(ElectionInfo, ANewListKeepsTheChosenElectionAsAnOtherElection)
{
    open();
    choose("cboType", "STATE");
    choose("cboElection", "2026 PRIMARY (03/03/2026)");
    // The 2024 list has no primary on 03/03/2026, so the choice falls to none, while its date
    // moves to the Other Election's box and its type is remembered.
    choose("cboYear", "2024");
    EXPECT_EQ(combo("cboElection")->currentIndex(), -1);
    EXPECT_FALSE(shownLabels(*w).contains("Election Type"));
    EXPECT_EQ(box("txtOtherElectionDate")->text(), "03/03/2026");
    // OK saves that date and type without a new choice.
    drive::click(button("cmdOk"));
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
    auto rs = savedRow();
    // The date saved is the one carried over from 2026, although the year box says 2024.
    EXPECT_EQ(rs->field("day").text(), "2026-03-03");
    EXPECT_EQ(rs->field("election_type_code").text(), "PR1");

    // Choosing the Other Election then takes the date its box shows.
    exec("delete from comm_election");
    open();
    choose("cboType", "STATE");
    choose("cboElection", "2026 GENERAL (11/03/2026)");
    // Going to COUNTY and back builds the list anew twice. The general election is again in the
    // last list, but it is no longer chosen.
    choose("cboType", "COUNTY");
    choose("cboType", "STATE");
    choose("cboElection", "OTHER ELECTION");
    EXPECT_EQ(box("txtOtherElectionDate")->text(), "11/03/2026");
    EXPECT_TRUE(shownLabels(*w).contains("Other Election Date"));
    // The Other Election shows its type box for 2026 and needs an entry there; the type chosen now
    // is saved, SPE, and not the GEN of the election chosen first.
    choose("cboOtherElectionType", "SPECIAL");
    drive::click(button("cmdOk"));
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
    rs = savedRow();
    EXPECT_EQ(rs->field("day").text(), "2026-11-03");
    EXPECT_EQ(rs->field("election_type_code").text(), "SPE");
}

TEST_F(ElectionInfo, AStoredElectionShowsAsEntered)
{
    struct Case {
        const char* what;
        Cols row;
        WindowMode mode;
        bool viewOnly;
        const char* year;
        const char* election;
        const char* otherType;   // what "Election Type" shows; nullptr: it is hidden
        const char* otherDate;   // what "Other Election Date" shows; nullptr: it is hidden
    };
    const Cols other2013{{"election_type_code", "OTH"}, {"election_date", "2013-05-14"}, {"election_name", "Other Election"}};
    const Cols other2016{{"election_type_code", "SPE"}, {"election_date", "2016-05-10"}, {"election_name", "SENATE SEAT"}};
    // Each row is laid over the fixture's default election, the state general election of
    // 11/05/2024. An expiry or deletion dated before the test day makes the window view only even
    // when it is asked to edit. The 1985 election lies before the first year offered, 1990, so its
    // year box stays blank, and like the one of 2013 it shows no type.
    const std::vector<Case> cases{
        {"asked to edit", {{"start_date", "2024-09-01"}}, WindowMode::Edit, false, "2024", "2024 GENERAL (11/05/2024)", nullptr, nullptr},
        {"expired", {{"date_expire", "2025-01-01"}}, WindowMode::Edit, true, "2024", "2024 GENERAL (11/05/2024)", nullptr, nullptr},
        {"deleted", {{"date_deleted", "2025-01-01"}}, WindowMode::Edit, true, "2024", "2024 GENERAL (11/05/2024)", nullptr, nullptr},
        // Not in the calendar of its year: an Other Election with its own date and type.
        {"before the years offered", {{"election_date", "1985-11-05"}}, WindowMode::ViewOnly, true, "", "OTHER ELECTION", nullptr,
         "11/05/1985"},
        {"an Other Election of 2013", other2013, WindowMode::ViewOnly, true, "2013", "OTHER ELECTION", nullptr, "05/14/2013"},
        {"an Other Election of 2016", other2016, WindowMode::ViewOnly, true, "2016", "OTHER ELECTION", "SPECIAL", "05/10/2016"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case adds a row and opens it by its own key, so the rows of earlier cases can stay.
        const long id = election(c.row);
        open(c.mode, id);
        EXPECT_EQ(combo("cboYear")->currentText(), c.year);
        EXPECT_EQ(combo("cboType")->currentText(), "STATE");
        EXPECT_EQ(combo("cboElection")->currentText(), c.election);
        EXPECT_EQ(shownLabels(*w).contains("Election Type"), c.otherType != nullptr);
        EXPECT_EQ(shownLabels(*w).contains("Other Election Date"), c.otherDate != nullptr);
        if (c.otherType) {
            EXPECT_EQ(combo("cboOtherElectionType")->currentText(), c.otherType);
        }
        if (c.otherDate) {
            EXPECT_EQ(box("txtOtherElectionDate")->text(), c.otherDate);
        }
        // The comments box shows the stored election_name, so a name such as SENATE SEAT appears
        // there.
        EXPECT_EQ(box("txtComments")->text(), scalar("select election_name from comm_election where unique_id = ?", {id}).text());
        EXPECT_EQ(w->IsViewOnly(), c.viewOnly);
        EXPECT_EQ(button("cmdOk")->isHidden(), c.viewOnly);
        EXPECT_EQ(button("cmdCancel")->text(), c.viewOnly ? "&Close" : "&Cancel");
        // View only means that none of the inputs is enabled; in edit mode at least one has to be.
        EXPECT_EQ(enabledInputs(*w).isEmpty(), c.viewOnly);
    }
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();

    // Edit changes the shown row in place.
    const long id = election({{"start_date", "2024-09-01"}});
    open(WindowMode::Edit, id);
    EXPECT_EQ(box("txtStartDate")->text(), "09/01/2024");
    // Eight digits without separators are read as month, day and year: 10012024 is stored as
    // 2024-10-01.
    drive::retype(box("txtStartDate"), "10012024");
    drive::click(button("cmdOk"));
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(scalar("select start_date || '' from comm_election where unique_id = ?", {id}).text(), "2024-10-01");
    // The day of entry is still the fixture's 02/01/2023, which shows that the row was updated and
    // not written anew.
    EXPECT_EQ(scalar("select Date_entered || '' from comm_election where unique_id = ?", {id}).text(), "2023-02-01");
}

TEST_F(ElectionInfo, CancelStoresNothing)
{
    frmElectionInfo& win = open();
    // Both signals are watched from before the first choice, so a completion sent at any point up
    // to the cancel would be counted.
    drive::SignalSpy cancelled(win, "FormCancel");
    drive::SignalSpy done(win, "FormComplete");
    pick("2026", "STATE", "2026 GENERAL (11/03/2026)");
    drive::accessKey(&win, 'C');
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(done.count(), 0);
    EXPECT_EQ(elections(), 0);
}

TEST_F(ElectionInfo, AFailedSaveTellsKeepsTheWindowAndStoresOnceOnRetry)
{
    // The trigger lets the window pass its own validation and makes the database refuse the
    // insert, so the failure comes in the middle of the save.
    exec("create trigger refuse_election before insert on comm_election begin select raise(abort, 'disk full'); end");
    frmElectionInfo& win = open();
    pick("2026", "STATE", "2026 GENERAL (11/03/2026)");
    drive::click(button("cmdOk"));
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    // The message is built in parts: what could not be done, the procedure that failed and the
    // database's own words.
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Unable to save election information.\r\n")) << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmElectionInfo.SaveElectionData]"));
    EXPECT_TRUE(boxes->shown[0].text.contains("disk full"));
    EXPECT_TRUE(win.isVisible());
    EXPECT_EQ(elections(), 0);

    boxes->clear();
    exec("drop trigger refuse_election");
    // The same window is used again with its choices untouched. savedRow then wants exactly one
    // row, so the failed try must have left nothing behind and the retry must not write twice.
    drive::click(button("cmdOk"));
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
    auto rs = savedRow();
    EXPECT_EQ(rs->field("Group_id").toLong(), rs->field("unique_id").toLong());
    EXPECT_EQ(rs->field("unique_id").toLong(), win.ElectionID());
}

TEST_F(ElectionInfo, AnElectionThatCannotBeReadIsShownEmptyAndCannotBeSaved)
{
    // The table starts empty and this test adds no row, so no election has the key 999.
    open(WindowMode::Edit, 999);
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving election data.\r\n"));
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmElectionInfo.GetElectionData]"));
    EXPECT_TRUE(w->isVisible());
    // The window was opened to edit, but with nothing read it turns view only: OK is hidden and no
    // box takes input, so an empty form cannot be saved over an election.
    EXPECT_TRUE(button("cmdOk")->isHidden());
    EXPECT_TRUE(enabledInputs(*w).isEmpty());
}


// A list the books refuse to read says so in its box, never as a list without entries (no level to
// choose, no county, a year without elections); what could not be read cannot be chosen, so OK
// stores nothing.
TEST_F(ElectionInfo, AListTheBooksRefuseSaysSoAndNothingIsStored)
{
    struct Case {
        const char* sql;   // a part of the refused read's SQL
        const char* level;   // chosen as a person does once the window is open ("" for none)
        const char* message;
        const char* procedure;
        const char* list;   // left without entries
    };
    // The level list is read while the window opens, so its case needs no level. The county list
    // is read once MUNICIPAL is chosen and the elections once STATE is chosen.
    const Case cases[] = {
        {"select 2, Code, \"Desc\", Sequence from lk_election_type", "", "Error retrieving lookup data.",
         "GetandPopulateLookupData", "cboType"},
        {"from lk_county c", "MUNICIPAL", "Error retrieving lookup data.", "GetandPopulateCountyAndMunicipalityDataByYear",
         "cboCounty"},
        {"from default_elections de", "STATE", "Error retrieving election data.", "GetandPopulateElectionData",
         "cboElection"},
    };
    for (const Case& k : cases) {
        // The read fails either before it gives a row or after its first one; the second shows
        // that a list broken off halfway is not offered as if it were complete.
        for (const ReadFault fault : {ReadFault::AtFirstStep, ReadFault::AfterFirstRow}) {
            SCOPED_TRACE(QString("%1, %2").arg(k.procedure).arg(int(fault)).toStdString());
            // The fault is set before the window opens, because the first case's read already
            // happens during Load.
            failReads(k.sql, fault);
            boxes->clear();
            open();
            if (*k.level)
                choose("cboType", k.level);
            // One refused read gives one message, not a second one from the steps that follow it.
            ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
            EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
            EXPECT_TRUE(boxes->shown[0].text.startsWith(QString(k.message) + "\r\n")) << boxes->shown[0].text.toStdString();
            EXPECT_TRUE(boxes->shown[0].text.contains(QString("[frmElectionInfo.%1]").arg(k.procedure)));
            EXPECT_TRUE(boxes->shown[0].text.contains("disk I/O error"));
            // With the fault after the first row, one entry had already been read, and it must not
            // stay in the list.
            EXPECT_EQ(combo(k.list)->count(), 0);
            boxes->clear();
            // The key is pressed with the list still empty: validation has to refuse, and the
            // count of elections stays 0.
            drive::accessKey(w.get(), 'O');
            EXPECT_TRUE(describeBoxes(*boxes).contains("Validation failed. Save aborted.")) << describeBoxes(*boxes).toStdString();
            EXPECT_EQ(elections(), 0);
            EXPECT_TRUE(w->isVisible());
            // The window goes first and the fault is lifted after it, so that the next pass starts
            // with a new window and only its own fault.
            w.reset();
            RefusingConnection::failsReads() = {};
        }
    }
}

}
