// Saving a goods-and-services event: the field rules (the dates against the organisation and the
// end of goods-and-services reporting, attendance digits), the validation box, what a save stores
// for a new and a stored event, the reports it marks, the saves that fail and write nothing, and
// the next event after Add Exist and Add Refresh.
#include "DateText.h"
#include "GnSFixture.h"

using namespace twtest;
using drive::click;

namespace {

// Messages pile up in boxes->shown while a window is open, so a test clears it before it counts or
// indexes a later step's messages. The IDs and rows come from the fixture's helpers, and a test
// reads the tables again after the window has closed.
class GnSSave : public GnSFixture {
protected:
    // The spring fair found, and the fields a save asks for typed in.
    void fillRequired(QDialog& d, const QString& start, const QString& attendance, const QString& desc)
    {
        // The fields are typed into as they stand, so the caller needs them empty. The last step
        // takes the focus off the description, so every field filled here has been left before a
        // button is clicked.
        findName(d, fair);
        drive::type(box(d, "txtStartDate"), start);
        drive::type(box(d, "txtAttendance"), attendance);
        drive::type(description(d), desc);
        drive::leaveTo(box(d, "txtEndDate"));
    }
    // How many times each report was marked.
    void countMarks()
    {
        // flagged() tells only that a report is marked, not how often. The trigger adds a row for
        // every update that sets has_updated_info, even to the value it already had, so a report
        // marked twice shows as 2. Call this after the reports and events are set up and before
        // the save.
        exec("CREATE TABLE marks (report_id INTEGER)");
        exec("CREATE TRIGGER count_marks AFTER UPDATE OF has_updated_info ON comm_report_new "
             "BEGIN INSERT INTO marks VALUES (NEW.unique_id); END");
    }
    // Needs countMarks() first, since the table does not exist before it. A report that was never
    // marked gives 0.
    long marks(long reportID) { return count("marks", "report_id = ?", {reportID}); }
};

// ---------------------------------------------------------------- checks and field rules

TEST_F(GnSSave, SavingWithEveryFieldEmptyNamesTheFourProblemsInOrder)
{
    openNew([&](QDialog& d) {
        click(button(d, "cmdAddClose"));
        // The size is asserted because shown[0] is read next. Inside the lambda a failed ASSERT
        // leaves only the lambda, and the test goes on after openNew.
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Goods and Services Information Validation");
        EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Information);
        EXPECT_EQ(boxes->shown[0].text, "The goods and services screen is missing some required fields.\r\n\r\n"
                                        "A valid event name must be entered or selected.\r\n"
                                        "A valid start date for the event must be entered.\r\n"
                                        "A valid attendance for the event must be entered.\r\n"
                                        "A valid description of the event must be entered.");
        EXPECT_TRUE(d.isVisible());
        // The end date and the amount are not asked for.
        boxes->clear();
        // Everything is filled and the description alone emptied again, so exactly one reason may
        // remain.
        fillRequired(d, "6/1/2006", "85", "DINNER");
        description(d)->clear();
        click(button(d, "cmdAddExist"));
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        // The match starts at the heading's last word and runs to the end of the text, so no other
        // reason can stand before or after the description's.
        EXPECT_TRUE(boxes->shown[0].text.endsWith("fields.\r\n\r\nA valid description of the event must be entered."));
        click(button(d, "cmdCancel"));
    });
    // Neither refused click, Add Close or Add Exist, may have left a row.
    EXPECT_EQ(count("gns"), 0);
}

TEST_F(GnSSave, TheDatesAreHeldToTheOrganisationAndTheStartToTheEndOfGoodsAndServices)
{
    openNew([&](QDialog& d) {
        QLineEdit* start = box(d, "txtStartDate");
        QLineEdit* end = box(d, "txtEndDate");
        // left has two uses: it is the text expected in the box and, for a refused date, it tells
        // whether the focus must have stayed.
        struct Case {
            QLineEdit* field;
            const char* typed;
            const char* title;   // nullptr: accepted
            const char* text;
            const char* left;    // what the box holds afterwards
        };
        // The rows share one window and run in order. The start date is tried on both sides of
        // each bound: 02/29/2004 is refused and 03/01/2004, the organisation day itself, accepted;
        // 12/31/2006 is accepted and 01/01/2007 refused. A refused date that keeps the focus is
        // followed by a row for the same field, which replaces it before the focus has to move on.
        const Case cases[] = {
            {start, "2/29/2004", "Goods and Services Start Date Validation",
             "The start date must be set to a date after the committee was organized.\r\n"
             "Start date of '02/29/2004' is before the organization date of '03/01/2004'.",
             "02/29/2004"},
            {start, "3/1/2004", nullptr, nullptr, "03/01/2004"},
            {start, "12/31/2006", nullptr, nullptr, "12/31/2006"},
            {start, "1/1/2007", "Goods and Services Start Date Validation",
             "Goods and Services are no longer reported as of 01/01/2007.\r\nInstead report these transactions as Receipts.", ""},
            {end, "2/29/2004", "Goods and Services End Date Validation",
             "The end date must be set to a date after the committee was organized.\r\n"
             "End date of '02/29/2004' is before the organization date of '03/01/2004'.",
             "02/29/2004"},
            {end, "6/1/2010", nullptr, nullptr, "06/01/2010"},   // neither held to 2007 nor to the start
            {end, "13/45/2006", nullptr, nullptr, ""},             // no date
        };
        for (const Case& c : cases) {
            boxes->clear();
            drive::retype(c.field, c.typed);
            // Leaving the field brings on the date check, so the messages and the text are looked
            // at only after this step.
            drive::leaveTo(box(d, "txtAttendance"));
            if (!c.title) {
                EXPECT_TRUE(boxes->shown.empty()) << c.typed << shownBoxes().toStdString();
            } else {
                ASSERT_EQ(boxes->shown.size(), 1u) << c.typed << shownBoxes().toStdString();
                EXPECT_EQ(boxes->shown[0].title, c.title);
                EXPECT_EQ(boxes->shown[0].text, c.text);
                // Refused for the organisation: the focus stays; for 2007: emptied, the focus may go.
                EXPECT_EQ(c.field->hasFocus(), QString(c.left) != "") << c.typed;
            }
            EXPECT_EQ(c.field->text(), c.left) << c.typed;
        }
        // A start date from 2007 saved at once by the access key: refused all the same, then the checks.
        boxes->clear();
        drive::retype(end, "");
        drive::retype(start, "6/1/2008");
        // The access key saves while the focus is still in the start date, so the date has not
        // been checked by leaving it. The refusal comes first and empties the box, and the
        // required-field check then finds no start date, which makes two messages. Name,
        // attendance and description are empty too, hence contains and not a full match.
        drive::accessKey(&d, 'A');
        ASSERT_EQ(boxes->shown.size(), 2u) << shownBoxes().toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Goods and Services are no longer reported"));
        EXPECT_TRUE(boxes->shown[1].text.contains("A valid start date for the event must be entered."));
        EXPECT_EQ(start->text(), "");
        click(button(d, "cmdCancel"));
    });
    EXPECT_EQ(count("gns"), 0);
}

TEST_F(GnSSave, AttendanceTakesDigitsOnly)
{
    openNew([&](QDialog& d) {
        // The letter, the hyphen, the point and the space are dropped one by one while the digits
        // around them stay, so the number is not cut off at the first wrong character.
        drive::type(box(d, "txtAttendance"), "1a2-3.4 5");
        EXPECT_EQ(box(d, "txtAttendance")->text(), "12345");
        click(button(d, "cmdCancel"));
    });
}

// ---------------------------------------------------------------- what a save stores

TEST_F(GnSSave, ANewEventIsStoredWithNullsForWhatWasLeftEmpty)
{
    // The event's day is the first day of the June report, and the May report ends the day before,
    // so the marks also show that a report's first day belongs to it.
    const long june = report("2006-06-01", "2006-06-30"), may = report("2006-05-01", "2006-05-31");
    long key = 0;
    openNew([&](QDialog& d) {
        // The window has its ID before anything is saved. It is read here because the stored row
        // must carry this same number.
        key = gns(d).GnSID();
        fillRequired(d, "6/1/2006", "85", "  \"dinner\" and dance  ");
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
    auto row = query("SELECT * FROM gns");
    ASSERT_FALSE(row->eof());
    EXPECT_EQ(row->value("unique_id").toLong(), key);
    // A new event is its own group: Group_id repeats unique_id.
    EXPECT_EQ(row->value("Group_id").toLong(), key);
    EXPECT_EQ(row->value("Committee_id").toLong(), committee);
    EXPECT_EQ(row->value("Name_ID").toLong(), fair);
    EXPECT_EQ(row->text("event_name"), "SPRING FAIR") << "the name line shown, without its address";
    EXPECT_EQ(row->value("start_date").toDate(), tw::datetext::make(QDate(2006, 6, 1)));
    EXPECT_EQ(row->value("Attendance").toLong(), 85);
    EXPECT_EQ(row->text("Description"), "DINNER AND DANCE") << "upper case, no double quote, trimmed";
    // An empty field must be stored as NULL, not as an empty text or a zero.
    for (const char* empty : {"end_date", "Comment", "Amount"})
        EXPECT_TRUE(row->value(empty).isNull()) << empty;
    // A first save sets all three stamps to the same day; a later save moves only the last of
    // them.
    for (const char* stamp : {"Date_entered", "Date_effective", "date_last_modified"})
        EXPECT_EQ(row->value(stamp).toDate(), defaultNow()) << stamp;
    EXPECT_TRUE(flagged(june));
    EXPECT_FALSE(flagged(may));
}

TEST_F(GnSSave, AStoredEventIsSavedInPlaceWithTheAmountItShows)
{
    // The two receipts add up to 80 + 20 = 100, which differs from the 150 stored with the event,
    // so the amount saved tells which of the two was used.
    const long busy = event({{"Comment", "PAID IN CASH"}});
    buyer(busy, "80");
    buyer(busy, "20");
    const long quiet = event();
    // A null Value stores no amount at all, which must come back as NULL and not as 0.
    const long unpriced = event({{"Amount", Value()}});
    struct Case {
        const char* what;
        long id;
        Value amount;
    };
    const Case cases[] = {
        {"with buyers: the sum of their receipts", busy, Value(dollars("100"))},
        {"without: the amount stored", quiet, Value(dollars("150"))},
        {"without and none stored: none", unpriced, Value()},
    };
    for (const Case& c : cases) {
        openEvent(c.id, 2, [&](QDialog& d) {
            // Only the attendance is changed, so any difference in the amount comes from the save
            // itself.
            drive::retype(box(d, "txtAttendance"), "140");
            click(button(d, "cmdAddClose"));
            EXPECT_FALSE(d.isVisible()) << c.what << shownBoxes().toStdString();
        });
        auto row = query("SELECT * FROM gns WHERE unique_id = ?", {c.id});
        EXPECT_EQ(row->value("Amount"), c.amount) << c.what;
        EXPECT_EQ(row->value("Attendance").toLong(), 140);
        // The comment is not touched in the window, so the save must write back what was loaded:
        // the text for the one event that has it, nothing for the others.
        EXPECT_EQ(row->text("Comment"), c.id == busy ? "PAID IN CASH" : "");
        EXPECT_EQ(row->value("Date_entered").toDate(), tw::datetext::make(QDate(2020, 1, 1))) << "kept";
        EXPECT_EQ(row->value("Date_effective").toDate(), tw::datetext::make(QDate(2020, 1, 1))) << "kept";
        EXPECT_EQ(row->value("date_last_modified").toDate(), defaultNow());
    }
    // Three events went in and three remain, so each save updated its row and added none.
    EXPECT_EQ(count("gns"), 3);
}

TEST_F(GnSSave, TheNameChosenIsTheEventNameStored)
{
    // The stored event name matches neither name in the book, so a save that left the column alone
    // would show up as OLD NAME.
    const long fairEvent = event({{"event_name", "OLD NAME"}});
    const long supper = addName("HARVEST SUPPER", true, {{"name_type_code", "EVT"}});
    openEvent(fairEvent, 2, [&](QDialog& d) {
        findName(d, supper);
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    // The name's ID and its text are separate columns, and both must follow the newly chosen name.
    EXPECT_EQ(scalar("SELECT event_name FROM gns WHERE unique_id = ?", {fairEvent}).text(), "HARVEST SUPPER");
    EXPECT_EQ(scalar("SELECT Name_ID FROM gns WHERE unique_id = ?", {fairEvent}).toLong(), supper);
}

TEST_F(GnSSave, MovingTheStartDateMarksTheReportsOfBothDaysAndTheUnchangedEndDateOnce)
{
    // The weeks do not overlap, so each mark can be traced to one date: the old start, the
    // unchanged end or the new start, 04/12/2006, which lies in the week from 04/10 to 04/16. No
    // date of the event falls in the fourth week.
    const long oldWeek = report("2006-03-06", "2006-03-11"), endWeek = report("2006-03-12", "2006-03-18"),
               newWeek = report("2006-04-10", "2006-04-16"), other = report("2006-05-01", "2006-05-07");
    const long fairEvent = event();
    countMarks();
    openEvent(fairEvent, 2, [&](QDialog& d) {
        drive::retype(box(d, "txtStartDate"), "4/12/2006");
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    EXPECT_EQ(marks(oldWeek), 1);
    EXPECT_EQ(marks(newWeek), 1);
    // The end date is the same before and after the change, yet its report may be marked only
    // once, not once for the old dates and again for the new.
    EXPECT_EQ(marks(endWeek), 1);
    EXPECT_EQ(marks(other), 0);
    EXPECT_EQ(scalar("SELECT start_date FROM gns WHERE unique_id = ?", {fairEvent}).toDate(),
              tw::datetext::make(QDate(2006, 4, 12)));
}

// ---------------------------------------------------------------- saves that fail

TEST_F(GnSSave, AnAttendanceBeyondAWholeNumberOfTheBooksFailsTheSaveAndWritesNothing)
{
    const long june = report("2006-06-01", "2006-06-30");
    openNew([&](QDialog& d) {
        // 2147483648 is one more than a signed 32-bit number can hold. It is all digits, so the
        // field and the required-field check let it through, and only the save itself fails.
        fillRequired(d, "6/1/2006", "2147483648", "DINNER");
        click(button(d, "cmdAddClose"));
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error saving goods and services information.\r\n"));
        EXPECT_TRUE(boxes->shown[0].text.contains("[frmGnS.SaveGnSData]"));
        EXPECT_TRUE(d.isVisible());
        // Checked while the window is still open: the failed save must leave neither the event nor
        // a marked report behind.
        EXPECT_EQ(count("gns"), 0);
        EXPECT_FALSE(flagged(june));
        // Corrected, it is stored once.
        boxes->clear();
        // The same window is used again with 2147483647, the largest value that fits, which shows
        // that a failed save can be corrected and repeated.
        drive::retype(box(d, "txtAttendance"), "2147483647");
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    EXPECT_EQ(count("gns"), 1);
    EXPECT_EQ(scalar("SELECT Attendance FROM gns").toLong(), 2147483647);
    EXPECT_TRUE(flagged(june));
}

TEST_F(GnSSave, AReportThatCannotBeMarkedFailsTheSaveAndKeepsWhatWasTyped)
{
    // This report covers the stored event's dates and also 3/10/2006, the start of the new event
    // below, so both saves have a report to mark.
    report("2006-03-01", "2006-03-31");
    const long fairEvent = event();
    // Set only after the event is stored. From here on marking a report fails, and the save that
    // needs the mark must fail with it.
    refuseReportFlags();
    openEvent(fairEvent, 2, [&](QDialog& d) {
        drive::retype(box(d, "txtAttendance"), "140");
        click(button(d, "cmdAddClose"));
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error saving goods and services information.\r\n"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(box(d, "txtAttendance")->text(), "140");
        click(button(d, "cmdCancel"));
    });
    // The window still showed 140, but the row keeps its 120: the event's update does not outlast
    // the failed mark.
    EXPECT_EQ(scalar("SELECT Attendance FROM gns WHERE unique_id = ?", {fairEvent}).toLong(), 120);
    // The same for an insert: the new row must not remain when its report cannot be marked.
    openNew([&](QDialog& d) {
        fillRequired(d, "3/10/2006", "85", "DINNER");
        boxes->clear();
        click(button(d, "cmdAddClose"));
        EXPECT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_TRUE(d.isVisible());
        click(button(d, "cmdCancel"));
    });
    EXPECT_EQ(count("gns"), 1);
}

// ---------------------------------------------------------------- the next event

TEST_F(GnSSave, AddExistKeepsTheEventsNameAndAddRefreshClearsIt)
{
    // Stands in for the items window: it stores one item under the event's ID and answers 0 and 1,
    // the values the summary is expected to show below.
    itemList([&](FakeItemList& l) {
        item(l.linkID, "25");
        emit l.FormComplete(0, 1);
    });
    // Each ID is read before its event is saved or cancelled, because the window moves on to a new
    // ID after a save that keeps it open.
    std::vector<long> keys;
    openNew([&](QDialog& d) {
        fillRequired(d, "6/1/2006", "85", "DINNER");
        keys.push_back(gns(d).GnSID());
        click(button(d, "cmdAddExist"));
        EXPECT_EQ(gns(d).NameID(), fair);
        EXPECT_EQ(button(d, "cmdNameChange")->text(), "Edit Event ...");
        // Date, attendance and description are typed again, but no name is chosen: the second
        // event is stored with the name kept from the first.
        drive::type(box(d, "txtStartDate"), "6/2/2006");
        drive::type(box(d, "txtAttendance"), "40");
        drive::type(description(d), "DANCE");
        keys.push_back(gns(d).GnSID());
        click(button(d, "cmdAddRefresh"));
        // -1 means that no name is chosen, and the button goes back to offering to add one.
        EXPECT_EQ(gns(d).NameID(), -1);
        EXPECT_EQ(label(d, "lblName")->text(), "");
        EXPECT_EQ(summary(d), "");
        EXPECT_EQ(button(d, "cmdNameChange")->text(), "Add Event ...");
        // Items of the third, which is never stored, go with it.
        keys.push_back(gns(d).GnSID());
        // The third event gets an item while it has no row of its own in gns. Cancelling must
        // therefore remove the item too, or it would be left without an event.
        drive::type(box(d, "txtStartDate"), "6/3/2006");
        click(button(d, "cmdItems"));
        EXPECT_EQ(summary(d), summaryOf(0, 1));
        click(button(d, "cmdCancel"));
    });
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_LT(keys[0], keys[1]);
    EXPECT_LT(keys[1], keys[2]);
    auto rows = query("SELECT unique_id, Group_id, Name_ID, event_name, Description FROM gns ORDER BY unique_id");
    // The rows are ordered by ID and the keys rise, so row i belongs to keys[i]. After two rows
    // the query must be at its end, since the third event was cancelled.
    for (int i = 0; i < 2; ++i, rows->moveNext()) {
        ASSERT_FALSE(rows->eof());
        EXPECT_EQ(rows->value("unique_id").toLong(), keys[i]);
        EXPECT_EQ(rows->value("Group_id").toLong(), keys[i]);
        EXPECT_EQ(rows->value("Name_ID").toLong(), fair);
        EXPECT_EQ(rows->text("event_name"), "SPRING FAIR");
    }
    EXPECT_TRUE(rows->eof());
    EXPECT_EQ(count("gns_items"), 0);
}

}
