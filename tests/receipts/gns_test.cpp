// The goods-and-services event window as the goods-and-services list opens it: a new and a stored
// event, the amount of its buyers' receipts and the counts of its summary, ended and viewed events,
// the name book's windows, the items written under an event and what the item and buyer lists
// change when they close.
#include "GnSFixture.h"
#include "TransactionWindows.h"
#include "clsComment.h"
#include "frmNameAddress.h"
#include "frmNameList.h"

#include <QCoreApplication>
#include <QTreeView>

using namespace twtest;
using drive::click;

namespace {

// Works the goods and services event window from opening to closing and checks its fields, its
// summary and the rows it leaves. The fixture's event, item and buyer write rows, and openNew and
// openEvent then show the window and run a callback inside it. The lists and name windows it opens
// are replaced by handlers: itemList installs one for the item and buyer lists, and watch does so
// for the name book. What a handler emits before it returns is what the event window hears, and
// one that emits nothing acts as a window closed by its close box. One test uses the real item
// list instead.
class GnS : public GnSFixture {
protected:
    // Labels and buttons carry the mark as well as fields, hence the plain QWidget. A widget
    // without the property gives an invalid value, which reads as false.
    bool required(QDialog& d, const char* name) { return child<QWidget>(&d, name)->property("twRequired").toBool(); }
    // Every property the name windows were opened with.
    struct NameWindowSeen {
        // Tells a window that never opened from one that opened without the properties looked for.
        int opened = 0;
        QVariantMap props;
    };
    // An answer above zero is the key the window hands back as the name chosen; zero closes it
    // without a choice. The record is held by reference, so it must outlive each opening of that
    // window until another watch takes its place.
    void watch(const char* window, NameWindowSeen& seen, long answer)
    {
        // The earlier handler is dropped first, so a window watched again reports to the newest
        // record only.
        dialogs->handlers.erase(window);
        dialogs->on(window, [&seen, answer, window](QDialog& d) {
            ++seen.opened;
            // A property the window does not have is left out of props, and reading it there gives
            // zero, false or an empty text.
            for (const char* p : {"Mode", "NameType", "Name_ID", "OrgID", "OrgType", "ShowAdd"})
                if (d.property(p).isValid())
                    seen.props[p] = d.property(p);
            // The two windows are different classes that each have a FormComplete signal, so the
            // name decides the cast. It is wrapped in QLatin1String to compare the characters and
            // not the two pointers.
            if (answer > 0 && QLatin1String(window) == "frmNameList")
                emit static_cast<frmNameList&>(d).FormComplete(answer, QString());
            else if (answer > 0)
                emit static_cast<frmNameAddress&>(d).FormComplete(answer, QString());
        });
    }
};

// ---------------------------------------------------------------- opening

TEST_F(GnS, ANewEventStartsEmptyWhateverNameTheListPassed)
{
    // Taken before opening, so that a higher key in the window can only have been given to this
    // event.
    const long before = lastKey("gns");
    const Opened r = openNew(
        [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Goods and Services");
            EXPECT_GT(gns(d).GnSID(), before) << "a new event has its key from the start";
            // The list passed fair as the name, and the new event still holds none; -1 means no
            // name.
            EXPECT_EQ(gns(d).NameID(), -1);
            for (const char* b : {"txtStartDate", "txtEndDate", "txtAttendance", "txtAmount"})
                EXPECT_EQ(box(d, b)->text(), "") << b;
            EXPECT_EQ(description(d)->toPlainText(), "");
            EXPECT_EQ(label(d, "lblName")->text(), "");
            EXPECT_EQ(summary(d), "");
            EXPECT_EQ(button(d, "cmdNameChange")->text(), "Add Event ...");
            EXPECT_EQ(button(d, "cmdNameChange")->toolTip(), "Open the name address window for adding a new event.");
            EXPECT_EQ(button(d, "cmdNameFind")->text(), "Find Event ...");
            EXPECT_EQ(button(d, "cmdNameFind")->toolTip(), "Open the name address search screen to find an existing event.");
            EXPECT_FALSE(button(d, "cmdViewBuyers")->isEnabled());
            EXPECT_FALSE(button(d, "cmdItems")->isEnabled()) << "no item list to open";
            EXPECT_FALSE(box(d, "txtAmount")->isEnabled()) << "the amount is never typed";
            EXPECT_EQ(button(d, "cmdAddClose")->text(), "&Add Close");
            for (const char* b : {"cmdAddClose", "cmdAddExist", "cmdAddRefresh", "cmdRefresh", "cmdNote", "cmdCancel"})
                EXPECT_TRUE(shown(d, b)) << b;
            // The mark follows what a save needs: the end date, the amount and the buyers button
            // go without it, while both name buttons and the items button have it.
            for (const char* w : {"lblGnS_0", "lblGnS_1", "lblGnS_3", "lblGnS_5", "txtStartDate", "txtAttendance", "txtDescription",
                                  "cmdNameChange", "cmdNameFind", "cmdItems"})
                EXPECT_TRUE(required(d, w)) << w;
            for (const char* w : {"lblGnS_2", "lblGnS_4", "txtEndDate", "txtAmount", "cmdViewBuyers"})
                EXPECT_FALSE(required(d, w)) << w;
            click(button(d, "cmdCancel"));
        },
        fair);
    EXPECT_EQ(r.shown, 1);
    // Having a key is not the same as being stored: after Cancel there is no event row.
    EXPECT_EQ(count("gns"), 0);
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
}

TEST_F(GnS, AStoredEventShowsItsRowItsCountsAndTheAmountOfItsCurrentBuyers)
{
    // Of the items written under this event only 25 and 2.50 are current; the one redirected from
    // the other event below makes the third in its expected count.
    const long quiet = event({{"Comment", "PAID IN CASH"}});
    item(quiet, "25");
    item(quiet, "2.50");
    item(quiet, "9", {{"date_expire", "2026-06-15"}});       // ended today
    item(quiet, "9", {{"date_deleted", "2026-01-01"}});
    item(quiet, "9", {{"Date_effective", "2026-06-16"}});    // offered from tomorrow
    // This receipt has expired, so the event has no current buyer and the $150.00 of its own row
    // is shown, not $500.00.
    buyer(quiet, "500", {{"date_expire", "2026-06-15"}});    // no buyer is current
    const long busy = event();
    // Current receipts make up the amount: 80 + 20.25 = 100.25. The 1000 below starts tomorrow and
    // is left out of both the sum and the buyer count.
    buyer(busy, "80");
    buyer(busy, "20.25", {{"Committee_id", 999}});           // the event's, whoever wrote it
    buyer(busy, "1000", {{"Date_effective", "2026-06-16"}});
    // The column given last wins: the item is begun for the busy event but stored under the quiet
    // one, giving the counts 0 and 3.
    item(busy, "99", {{"gns_id", quiet}});
    // An empty Value is a null amount, which must show as a blank field and not as zero.
    const long unpriced = event({{"Amount", Value()}});
    itemList([](FakeItemList&) {});

    struct Case {
        const char* what;
        long id;
        const char* amount;
        long buyers, items;
    };
    const Case cases[] = {
        {"no current buyer: the stored amount", quiet, "$150.00", 0, 3},
        {"the sum of the current buyers' receipts", busy, "$100.25", 2, 0},
        {"no amount stored and no buyer", unpriced, "", 0, 0},
    };
    for (const Case& c : cases)
        openEvent(c.id, 2, [&](QDialog& d) {
            EXPECT_EQ(box(d, "txtAmount")->text(), c.amount) << c.what;
            EXPECT_EQ(summary(d), summaryOf(c.buyers, c.items)) << c.what;
            EXPECT_EQ(gns(d).BuyerCount(), c.buyers) << c.what;
            EXPECT_EQ(button(d, "cmdViewBuyers")->isEnabled(), c.buyers > 0) << c.what;
            // The buyer list is opened before the fields are compared, so the checks below also
            // show that closing it without a report changes none of them.
            if (c.buyers > 0)
                click(button(d, "cmdViewBuyers"));
            EXPECT_EQ(box(d, "txtStartDate")->text(), "03/10/2006");
            EXPECT_EQ(box(d, "txtEndDate")->text(), "03/12/2006");
            EXPECT_EQ(box(d, "txtAttendance")->text(), "120");
            EXPECT_EQ(description(d)->toPlainText(), "DINNER AND RAFFLE");
            EXPECT_EQ(label(d, "lblName")->text(), "SPRING FAIR\n1 FAIR WAY\n ALDER , QV 55501");
            EXPECT_EQ(gns(d).EventName(), "SPRING FAIR");
            EXPECT_EQ(gns(d).NameID(), fair);
            EXPECT_EQ(button(d, "cmdNameChange")->text(), "Edit Event ...");
            EXPECT_EQ(button(d, "cmdNameChange")->toolTip(), "Open the name address window for editing an existing event.");
            EXPECT_EQ(button(d, "cmdAddClose")->text(), "Save");
            EXPECT_FALSE(shown(d, "cmdAddExist"));
            EXPECT_FALSE(shown(d, "cmdAddRefresh"));
            EXPECT_TRUE(shown(d, "cmdRefresh"));
            // The note is kept in a shared object. The quiet event comes first, so the later ones
            // also show that its note was replaced and not left behind.
            EXPECT_EQ(modGlobal::Comment().Comment(), c.id == quiet ? "PAID IN CASH" : "");
            click(button(d, "cmdCancel"));
        });
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
}

TEST_F(GnS, AnEndedEventIsOnlyLookedAtAndAViewedOneOpensEverythingViewOnly)
{
    // The report spans the event's dates, March 10 to 12, so any mark made by mistake would show
    // on it.
    const long rep = report("2006-03-01", "2006-03-31");
    const long expired = event({{"date_expire", "2026-01-01"}});
    const long deleted = event({{"date_deleted", "2026-01-01"}});
    const long viewed = event();
    buyer(viewed, "80");
    std::vector<std::pair<long, bool>> lists;   // the kinds opened, and whether they could change anything
    std::vector<int> listModes;
    itemList([&](FakeItemList& l) {
        lists.emplace_back(l.itemType, l.isEditable);
        listModes.push_back(l.mode);
        emit l.FormComplete(0, 0);
    });
    struct Case {
        long id;
        int asked;
    };
    for (const Case& c : {Case{expired, 2}, Case{deleted, 2}, Case{viewed, 3}}) {
        // Both vectors are compared with each other below, so they are emptied together for each
        // case.
        lists.clear();
        listModes.clear();
        openEvent(c.id, c.asked, [&](QDialog& d) {
            // An expired or deleted event turns to mode 3 even though the list asked for mode 2.
            EXPECT_EQ(int(gns(d).Mode()), 3);
            for (const char* b : {"cmdAddClose", "cmdAddExist", "cmdAddRefresh", "cmdRefresh"})
                EXPECT_FALSE(shown(d, b)) << b;
            EXPECT_EQ(button(d, "cmdCancel")->text(), "&Cancel");
            // Its fields can be typed into, but nothing saves them.
            drive::retype(box(d, "txtAttendance"), "999");
            // Declared in the callback so that each case starts with empty records and cannot pass
            // on an earlier case's mode.
            NameWindowSeen find, edit;
            watch("frmNameList", find, 0);
            watch("frmNameAddress", edit, 0);
            click(button(d, "cmdNameFind"));
            click(button(d, "cmdNameChange"));
            EXPECT_EQ(find.props["Mode"].toInt(), 3);
            EXPECT_EQ(edit.props["Mode"].toInt(), 3);
            click(button(d, "cmdItems"));
            if (c.id == viewed)
                click(button(d, "cmdViewBuyers"));
            EXPECT_TRUE(d.isVisible());
            click(button(d, "cmdCancel"));
        });
        // The parentheses build one 3 for each list opened, so the comparison says that each of
        // them was in mode 3.
        EXPECT_EQ(listModes, std::vector<int>(lists.size(), 3));
        // The item list keeps its editable flag even over an event only looked at, so there it is
        // mode 3 that bars changes. The buyer list has the flag off as well.
        EXPECT_EQ(lists.front(), std::make_pair(6L, true));
        if (c.id == viewed) {
            EXPECT_EQ(lists.back(), std::make_pair(5L, false));
        }
        // The 999 typed above must not reach the row, which still holds 120.
        EXPECT_EQ(scalar("SELECT Attendance FROM gns WHERE unique_id = ?", {c.id}).toLong(), 120);
        EXPECT_FALSE(flagged(rep)) << "a list closed over an event only looked at flags nothing";
    }
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
}

TEST_F(GnS, AnEventThatCannotBeBegunShowsWhyAndCloses)
{
    // With its table renamed the window cannot get a row, which forces the failure path at
    // opening.
    exec("ALTER TABLE gns RENAME TO gns_gone");
    const Opened r = openNew([](QDialog&) { ADD_FAILURE() << "the window showed without a row"; });
    // The message comes in place of the window: it must close before it was ever shown.
    EXPECT_EQ(r.shown, 0);
    ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving goods and services information.\r\n"));
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmGnS.GetGnSData]"));
}

// ---------------------------------------------------------------- the name book

TEST_F(GnS, TheNameBookOpensOnEventsAndTheNameChosenIsTheEvents)
{
    // A second event name, so that a choice made in the name book can be told from fair. It is
    // entered without an address, so its label is the bare name.
    const long supper = addName("HARVEST SUPPER", true, {{"name_type_code", "EVT"}});
    openNew([&](QDialog& d) {
        NameWindowSeen add, find, edit;
        watch("frmNameAddress", add, 0);
        click(button(d, "cmdNameChange"));
        ASSERT_EQ(add.opened, 1);
        // No name is held yet, so the button adds one; once a name is held the same button opens
        // the window in mode 2 on that name's key.
        EXPECT_EQ(add.props["Mode"].toInt(), 1);
        EXPECT_EQ(add.props["NameType"].toString(), "EVT");
        EXPECT_EQ(add.props["ShowAdd"].toBool(), false);
        EXPECT_EQ(add.props["OrgID"].toLongLong(), committee);
        EXPECT_EQ(add.props["OrgType"].toString(), "PTY");

        watch("frmNameList", find, supper);
        click(button(d, "cmdNameFind"));
        ASSERT_EQ(find.opened, 1);
        // The add window before this closed without an answer, so there is still no name and the
        // search opens in mode 1.
        EXPECT_EQ(find.props["Mode"].toInt(), 1);
        EXPECT_EQ(find.props["NameType"].toString(), "EVT");
        EXPECT_EQ(gns(d).NameID(), supper);
        EXPECT_EQ(gns(d).EventName(), "HARVEST SUPPER");
        EXPECT_EQ(label(d, "lblName")->text(), "HARVEST SUPPER");
        EXPECT_EQ(button(d, "cmdNameChange")->text(), "Edit Event ...");

        // The window is sent supper and answers with fair. The event has to take the key that
        // comes back, not keep the one it sent.
        watch("frmNameAddress", edit, fair);   // saved as another name
        click(button(d, "cmdNameChange"));
        EXPECT_EQ(edit.props["Mode"].toInt(), 2);
        EXPECT_EQ(edit.props["Name_ID"].toLongLong(), supper);
        EXPECT_EQ(gns(d).NameID(), fair);
        EXPECT_EQ(gns(d).EventName(), "SPRING FAIR");

        NameWindowSeen again;
        // A fresh record is used because find still holds the mode 1 of the first search.
        watch("frmNameList", again, 0);
        click(button(d, "cmdNameFind"));
        EXPECT_EQ(again.props["Mode"].toInt(), 2) << "a name is chosen";
        EXPECT_EQ(gns(d).NameID(), fair) << "closed without a choice: nothing changes";
        click(button(d, "cmdCancel"));
    });
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
}

// ---------------------------------------------------------------- items and buyers

TEST_F(GnS, ItemsWrittenUnderANewEventAreCountedAndGoWhenItIsNotSaved)
{
    // A stored event with an item of its own, to show that the clean-up after Cancel touches only
    // the pending event's items.
    const long other = event();
    const long kept = item(other, "5");
    // Read by the handler through its reference, so the loop below decides in each round how the
    // list closes.
    bool closeBox = false;
    ListSeen seen;
    itemList([&](FakeItemList& l) {
        seen.take(l);
        item(l.linkID, "25");
        item(l.linkID, "2.50", {{"Description", "RAFFLE TICKET"}});
        // In the close box round nothing is reported, yet the summary must still show two items,
        // so the window has to count the rows itself.
        if (!closeBox)
            emit l.FormComplete(0, 2);   // its Close button; otherwise its close box
    });
    // The loop variable hides the fixture's box function, which is why the start date is reached
    // through GnSFixture::box below.
    for (bool box : {false, true}) {
        closeBox = box;
        openNew([&](QDialog& d) {
            findName(d, fair);
            drive::type(GnSFixture::box(d, "txtStartDate"), "6/1/2006");
            click(button(d, "cmdItems"));
            EXPECT_EQ(seen.mode, 2);
            EXPECT_EQ(seen.committeeID, committee);
            EXPECT_EQ(seen.linkID, gns(d).GnSID());
            EXPECT_FALSE(seen.isSelectable);
            EXPECT_TRUE(seen.isEditable);
            EXPECT_EQ(seen.itemType, 6);
            EXPECT_EQ(summary(d), summaryOf(0, 2)) << (box ? "after the close box" : "after Close");
            EXPECT_EQ(gns(d).ItemCount(), 2);
            EXPECT_EQ(button(d, "cmdNameChange")->text(), "Edit Event ...") << "the name chosen stays chosen";
            // The one kept item and the two just written under the pending key are all real rows
            // at this point.
            EXPECT_EQ(count("gns_items"), 3);
            click(button(d, "cmdCancel"));
        });
        // Cancel has taken the two away again. The next round relies on it: leftovers would make
        // its count 5 and not 3.
        EXPECT_EQ(count("gns_items"), 1) << (box ? "closed by its close box" : "closed by Close");
        EXPECT_EQ(scalar("SELECT unique_id FROM gns_items").toLong(), kept);
        EXPECT_EQ(count("gns"), 1);
    }
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
}

// Goods and services end with 2006, so an event has to prove its day before items can be put under
// it. The dates 1/1/2007 and 12/31/2006 stand on either side of that limit.
TEST_F(GnS, TheStartDateIsAskedAndHeldTo2006BeforeAnyItemIsTyped)
{
    int opened = 0;
    itemList([&](FakeItemList&) { ++opened; });
    // The text has the form shownBoxes gives, a title in brackets and then the message, so one
    // comparison checks the wording and that there was exactly one box.
    const QString closed = "[Goods and Services Start Date Validation] Goods and Services are no longer reported as of "
                           "01/01/2007.\r\nInstead report these transactions as Receipts.\n";
    openNew([&](QDialog& d) {
        findName(d, fair);
        // No date yet: asked for, and the focus taken to it.
        click(button(d, "cmdItems"));
        EXPECT_EQ(opened, 0);
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Goods and Services Item List Validation");
        EXPECT_EQ(boxes->shown[0].text, "A start date for the event must be entered before items may be added.");
        EXPECT_TRUE(box(d, "txtStartDate")->hasFocus());
        // A day of 2007, left for the button or taken at once by its access key: refused once,
        // before the list.
        for (bool byKey : {false, true}) {
            boxes->clear();
            drive::type(box(d, "txtStartDate"), "1/1/2007");
            if (byKey)
                drive::accessKey(&d, 'I');
            else
                click(button(d, "cmdItems"));
            // Waiting events are run before the checks, so a second box or a late opening of the
            // list would still be caught.
            QCoreApplication::processEvents();
            EXPECT_EQ(opened, 0);
            // The refused date is removed, which also leaves the field empty for the next round of
            // typing.
            EXPECT_EQ(box(d, "txtStartDate")->text(), "");
            EXPECT_EQ(shownBoxes(), closed) << (byKey ? "by the access key" : "by a click");
        }
        // The last day of 2006 opens the list.
        boxes->clear();
        drive::type(box(d, "txtStartDate"), "12/31/2006");
        click(button(d, "cmdItems"));
        EXPECT_EQ(opened, 1);
        EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
        click(button(d, "cmdCancel"));
    });
}

// A stored event lists its items whatever its start date says (they are in the books), one begun
// before the committee was organised or from 2007 on included; a new event is still held to the day
// it is given, before any item is typed for it.
TEST_F(GnS, AStoredEventListsItsItemsWhateverItsStartDate)
{
    // Set back to zero before each opening, so every part of the test counts only its own lists.
    int opened = 0;
    itemList([&](FakeItemList& l) {
        ++opened;
        // The count sent back is taken from the rows under the key the list was given, so the
        // summary checks that key as well.
        emit l.FormComplete(0, count("gns_items", "gns_id = ?", {l.linkID}));
    });
    // One start lies before the committee was organized, one after 2006 and one in the ordinary
    // range; for a stored event they must make no difference.
    for (const char* start : {"2003-06-01", "2007-02-01", "2006-03-10"}) {
        SCOPED_TRACE(start);
        const long stored = event({{"start_date", start}});
        item(stored, "40");
        boxes->clear();
        opened = 0;
        openEvent(stored, 2, [&](QDialog& d) {
            click(button(d, "cmdItems"));
            EXPECT_EQ(opened, 1);
            EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
            EXPECT_EQ(summary(d), summaryOf(0, 1));
            click(button(d, "cmdCancel"));
        });
    }
    // A new event begun before the committee was organised: that one box, and no list.
    opened = 0;
    boxes->clear();
    openNew([&](QDialog& d) {
        findName(d, fair);
        // A date refused for a new event, though the stored one from the same day opened its list
        // above.
        drive::type(box(d, "txtStartDate"), "6/1/2003");
        click(button(d, "cmdItems"));
        // As in the 2007 test, waiting events run first so that a second box could not slip past
        // the count.
        QCoreApplication::processEvents();
        EXPECT_EQ(opened, 0);
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Goods and Services Start Date Validation");
        EXPECT_TRUE(box(d, "txtStartDate")->hasFocus());
        click(button(d, "cmdCancel"));
    });
}

TEST_F(GnS, AfterAddExistTheNextEventListsNoItemsAndTheStoredOneKeepsItsOwn)
{
    // Holds the key of each opening in order, so the test can show that the second list was opened
    // for the new event and not for the stored one.
    std::vector<long> listedFor;
    itemList([&](FakeItemList& l) {
        listedFor.push_back(l.linkID);
        // Only the first opening writes items. The second reports whatever its key really has,
        // which must be none.
        if (listedFor.size() == 1) {
            item(l.linkID, "25");
            item(l.linkID, "2.50");
        }
        emit l.FormComplete(0, long(scalar("SELECT count(*) FROM gns_items WHERE gns_id = ?", {l.linkID}).toLong()));
    });
    long first = 0, second = 0;
    openNew([&](QDialog& d) {
        findName(d, fair);
        first = gns(d).GnSID();
        drive::type(box(d, "txtStartDate"), "6/1/2006");
        click(button(d, "cmdItems"));
        drive::type(box(d, "txtAttendance"), "85");
        drive::type(description(d), "DINNER");
        // The name, start date, attendance and description are the required fields, and with the
        // item list visited they are all there, so this stores the first event and begins the
        // next.
        click(button(d, "cmdAddExist"));
        second = gns(d).GnSID();
        EXPECT_NE(second, first) << "the next event has a key of its own";
        EXPECT_EQ(gns(d).NameID(), fair) << "the name stays";
        EXPECT_EQ(label(d, "lblName")->text(), "SPRING FAIR\n1 FAIR WAY\n ALDER , QV 55501");
        EXPECT_EQ(box(d, "txtStartDate")->text(), "");
        // After Add Exist the summary shows zero counts, unlike that of a window just opened for a
        // new event, which is blank.
        EXPECT_EQ(summary(d), summaryOf(0, 0));
        drive::type(box(d, "txtStartDate"), "6/2/2006");
        click(button(d, "cmdItems"));
        EXPECT_EQ(summary(d), summaryOf(0, 0)) << "the new event has no items";
        click(button(d, "cmdCancel"));
    });
    EXPECT_EQ(listedFor, (std::vector<long>{first, second}));
    EXPECT_EQ(count("gns"), 1);
    // The Cancel above deletes by the second event's key, so the two items of the first must still
    // be there.
    EXPECT_EQ(count("gns_items", "gns_id = ?", {first}), 2) << "the stored event keeps its items";
}

// Closing the item list must refresh only what the list can change: the amount, the counts and the
// report marks. Reloading the whole row would wipe out what was typed.
TEST_F(GnS, OnAStoredEventTheItemListLeavesWhatWasTypedAndRefreshesTheAmountCountsAndReports)
{
    // The stored start, March 10, falls in the first report and the stored end, March 12, in the
    // second; April has neither.
    const long start = report("2006-03-06", "2006-03-11"), end = report("2006-03-12", "2006-03-18"),
               other = report("2006-04-01", "2006-04-30");
    const long fairEvent = event();
    const long ann = buyer(fairEvent, "80");
    item(fairEvent, "40");
    itemList([&](FakeItemList& l) {
        // One more item; the buyer's receipt recomputed as a delete in the list would.
        item(l.linkID, "15");
        // Changing the receipt behind the window's back shows that the amount is read again:
        // $80.00 on opening and $95.00 after the list closes.
        exec("UPDATE receipts SET Amount = ? WHERE unique_id = ?", {dollars("95"), ann});
        emit l.FormComplete(0, count("gns_items", "gns_id = ?", {l.linkID}));
    });
    openEvent(fairEvent, 2, [&](QDialog& d) {
        EXPECT_EQ(box(d, "txtAmount")->text(), "$80.00");
        description(d)->clear();
        drive::type(description(d), "A NEW DESCRIPTION");
        drive::retype(box(d, "txtAttendance"), "140");
        // The typed end, March 20, lies in none of the three reports, so the mark on the second
        // one follows the stored date.
        drive::retype(box(d, "txtEndDate"), "3/20/2006");
        click(button(d, "cmdItems"));
        EXPECT_EQ(description(d)->toPlainText(), "A NEW DESCRIPTION") << "what was typed stays";
        EXPECT_EQ(box(d, "txtAttendance")->text(), "140");
        EXPECT_EQ(box(d, "txtEndDate")->text(), "03/20/2006");
        EXPECT_EQ(box(d, "txtAmount")->text(), "$95.00");
        // One buyer as before, and two items: the 40 stored at the start and the 15 added by the
        // list.
        EXPECT_EQ(summary(d), summaryOf(1, 2));
        // The reports of the stored dates, changed or not.
        EXPECT_TRUE(flagged(start));
        EXPECT_TRUE(flagged(end));
        EXPECT_FALSE(flagged(other));
        click(button(d, "cmdRefresh"));
        EXPECT_EQ(description(d)->toPlainText(), "DINNER AND RAFFLE") << "Refresh puts back what is stored";
        EXPECT_EQ(box(d, "txtAttendance")->text(), "120");
        click(button(d, "cmdCancel"));
    });
    // A new event never stored flags nothing; its buyers can only be none.
    exec("UPDATE comm_report_new SET has_updated_info = 0");
    openNew([&](QDialog& d) {
        drive::type(box(d, "txtStartDate"), "6/1/2006");
        click(button(d, "cmdItems"));
        // The same handler writes one item under the new key. The receipt it updates belongs to
        // the stored event, so the buyer count stays at zero.
        EXPECT_EQ(summary(d), summaryOf(0, 1));
        click(button(d, "cmdCancel"));
    });
    EXPECT_FALSE(flagged(start) || flagged(end) || flagged(other));
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
}

// An event opened with no current buyer shows its stored amount, but one that loses its last buyer
// while open must not fall back on that old figure.
TEST_F(GnS, AnEventWhoseBuyersAllGoWithTheirItemHasNoAmountLeft)
{
    const long fairEvent = event();
    const long ann = buyer(fairEvent, "80");
    itemList([&](FakeItemList& l) {
        exec("DELETE FROM receipts WHERE unique_id = ?", {ann});   // as deleting the item it bought does
        emit l.FormComplete(0, 0);
    });
    openEvent(fairEvent, 2, [&](QDialog& d) {
        click(button(d, "cmdItems"));
        // The field goes blank, not to $.00, and the save below turns that into a null.
        EXPECT_EQ(box(d, "txtAmount")->text(), "");
        EXPECT_EQ(summary(d), summaryOf(0, 0));
        EXPECT_FALSE(button(d, "cmdViewBuyers")->isEnabled());
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    EXPECT_TRUE(scalar("SELECT Amount FROM gns WHERE unique_id = ?", {fairEvent}).isNull());
}

TEST_F(GnS, AnItemDeletedInTheRealListLeavesTheEventWorthTheOtherItemsShares)
{
    // The real list is needed here because its delete does the work under test: it removes the
    // item's shares and recomputes or deletes the receipts.
    TransactionWindows::Register();
    // Two buyers' receipts over the dinner ($25) and the raffle ticket ($2.50); the dinner is deleted.
    struct Share {
        int dinners, raffles;
    };
    struct Case {
        const char* what;
        Share ann, tom;
        const char* before;      // the event's amount shown on opening
        const char* after;       // ... and shown and stored once the dinner is gone
        long buyersLeft;
        const char* annLeft;     // ann's receipt afterwards; null: deleted with the only item it bought
        const char* tomLeft;
    };
    // With dinners at 25 and raffles at 2.50, the first case has ann at 3 x 25 = 75 and tom at 2 x
    // 2.50 = 5, so 80 falls to 5. In the second ann has 75 + 5 and tom 25 + 10, so 115 falls to
    // the raffle shares, 5 + 10 = 15.
    const Case cases[] = {
        {"each buyer bought one item: the dinner's only buyer goes with it", {3, 0}, {0, 2}, "$80.00", "$5.00", 1, nullptr, "5"},
        {"both buyers share both items: each keeps its raffle share", {3, 2}, {1, 4}, "$115.00", "$15.00", 2, "5", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has an event of its own, so rows left by the first cannot enter the sums of
        // the second.
        const long fairEvent = event();
        const long dinner = item(fairEvent, "25");
        const long raffle = item(fairEvent, "2.50", {{"Description", "RAFFLE TICKET"}});
        const Currency dinnerPrice = dollars("25"), rafflePrice = dollars("2.50");
        auto receipt = [&](const Share& s) {
            // The amount in more takes the place of the "0", so the receipt equals the sum of the
            // share rows written below it.
            const long r = buyer(fairEvent, "0", {{"Amount", dinnerPrice * s.dinners + rafflePrice * s.raffles}});
            // A share of zero gets no row. That is what makes the dinner the only item ann bought
            // in the first case, and her receipt one to be deleted.
            for (auto [id, n, price] : {std::tuple{dinner, s.dinners, dinnerPrice}, std::tuple{raffle, s.raffles, rafflePrice}})
                if (n > 0)
                    addRow("receipts_gns_items", {{"receipt_id", r}, {"gns_item_id", id}, {"Count", n}, {"Amount", price * n}});
            return r;
        };
        const long ann = receipt(c.ann), tom = receipt(c.tom);
        openEvent(fairEvent, 2, [&](QDialog& d) {
            EXPECT_EQ(box(d, "txtAmount")->text(), c.before);
            EXPECT_EQ(summary(d), summaryOf(2, 2));
            drive::nested(*dialogs, "frmItemList",
                          [&](QDialog& items) {
                              drive::showActive(&items);
                              QTreeView* rows = child<QTreeView>(&items, "lvListItem");
                              ASSERT_EQ(drive::rowCount(rows), 2);
                              // The row is found by its text, so the test does not depend on the
                              // order in which the list shows the items.
                              drive::clickRow(rows, drive::rowOf(rows, 3, "DINNER TICKET"));
                              // The confirmation appears inside the click on Delete, so its answer
                              // has to be waiting beforehand.
                              boxes->expect(tw::ui::Answer::Yes);
                              drive::click(child<QPushButton>(&items, "cmdDelete"));
                              EXPECT_EQ(drive::rowCount(rows), 1);
                              drive::click(child<QPushButton>(&items, "cmdClose"));
                          },
                          [&] { click(button(d, "cmdItems")); });
            EXPECT_EQ(box(d, "txtAmount")->text(), c.after);
            EXPECT_EQ(summary(d), summaryOf(c.buyersLeft, 1));
            click(button(d, "cmdAddClose"));
            EXPECT_FALSE(d.isVisible());
        });
        // The expected text loses its dollar sign to become an amount. The temporary strings live
        // until the end of the full expression, so the pointer passed to dollars stays valid
        // during the call.
        EXPECT_EQ(scalar("SELECT Amount FROM gns WHERE unique_id = ?", {fairEvent}).toCurrency(),
                  dollars(QString::fromLatin1(c.after).remove(u'$').toLatin1().constData()));
        // A null expectation means the whole receipt must be gone; otherwise it must have been cut
        // down to the shares that remain.
        for (auto [id, left] : {std::pair{ann, c.annLeft}, std::pair{tom, c.tomLeft}}) {
            if (!left)
                EXPECT_EQ(count("receipts", "unique_id = ?", {id}), 0);
            else
                EXPECT_EQ(scalar("SELECT Amount FROM receipts WHERE unique_id = ?", {id}).toCurrency(), dollars(left));
        }
        EXPECT_EQ(count("receipts_gns_items", "gns_item_id = ?", {dinner}), 0);
    }
}

TEST_F(GnS, TheBuyerListIsOnlyLookedAtAndLeavesTheItemCountAlone)
{
    const long rep = report("2006-03-01", "2006-03-31");
    const long fairEvent = event();
    buyer(fairEvent, "80");
    buyer(fairEvent, "20");
    // Three items against two buyers, so a mix-up of the two counts cannot go unnoticed.
    for (int i = 0; i < 3; ++i)
        item(fairEvent, "10");
    ListSeen seen;
    itemList([&](FakeItemList& l) {
        seen.take(l);
        // The buyer list reports through the same signal as the item list. Taking this 2 for an
        // item count would change the summary from three items to two.
        emit l.FormComplete(0, 2);   // the two buyers listed
    });
    openEvent(fairEvent, 2, [&](QDialog& d) {
        EXPECT_EQ(summary(d), summaryOf(2, 3));
        click(button(d, "cmdViewBuyers"));
        EXPECT_EQ(seen.itemType, 5);
        // The list opens in mode 2, so it is the editable flag alone that keeps the buyers from
        // being changed.
        EXPECT_EQ(seen.mode, 2);
        EXPECT_EQ(seen.linkID, fairEvent);
        EXPECT_FALSE(seen.isSelectable);
        EXPECT_FALSE(seen.isEditable) << "buyers are not added, changed or deleted here";
        EXPECT_EQ(gns(d).ItemCount(), 3);
        EXPECT_EQ(summary(d), summaryOf(2, 3));
        click(button(d, "cmdCancel"));
    });
    EXPECT_FALSE(flagged(rep));
}

TEST_F(GnS, AReportThatCannotBeMarkedAfterTheItemListShowsWhyAndKeepsTheWindowOpen)
{
    // Without a report over the event's dates there would be nothing to mark and so nothing to
    // fail.
    report("2006-03-01", "2006-03-31");
    const long fairEvent = event();
    itemList([&](FakeItemList& l) { emit l.FormComplete(0, 0); });
    refuseReportFlags();
    openEvent(fairEvent, 2, [&](QDialog& d) {
        // Typed before the failure, to show that the error leaves the unsaved input alone.
        drive::retype(box(d, "txtAttendance"), "140");
        click(button(d, "cmdItems"));
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Unable to mark the reports affected by this change.\r\n"));
        // The message names the method that failed, here the one that opens the item list.
        EXPECT_TRUE(boxes->shown[0].text.contains("[frmGnS.OpenGnSItemList]"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(box(d, "txtAttendance")->text(), "140");
        click(button(d, "cmdCancel"));
    });
}

// Refresh returns to what is stored, and a new event has nothing stored, so every field and the
// name go back to empty.
TEST_F(GnS, RefreshClearsANewEventAndItsName)
{
    openNew([&](QDialog& d) {
        const long key = gns(d).GnSID();
        findName(d, fair);
        drive::type(box(d, "txtStartDate"), "6/1/2006");
        drive::type(box(d, "txtAttendance"), "85");
        drive::type(description(d), "DINNER");
        click(button(d, "cmdRefresh"));
        EXPECT_EQ(gns(d).NameID(), -1);
        EXPECT_EQ(gns(d).EventName(), "");
        EXPECT_EQ(label(d, "lblName")->text(), "");
        EXPECT_EQ(button(d, "cmdNameChange")->text(), "Add Event ...");
        for (const char* b : {"txtStartDate", "txtAttendance"})
            EXPECT_EQ(box(d, b)->text(), "") << b;
        EXPECT_EQ(description(d)->toPlainText(), "");
        // Keeping the key matters because items may already have been written under it.
        EXPECT_EQ(gns(d).GnSID(), key) << "the pending event and its key stay";
        click(button(d, "cmdCancel"));
    });
    EXPECT_EQ(count("gns"), 0);
}

}
