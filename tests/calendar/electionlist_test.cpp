// The election list: its rows and columns, choosing a row, sorting, adding through the election
// window, viewing, deleting without a question, the ways it closes and its smallest size.
#include "ElectionFixture.h"
#include "frmElectionInfo.h"
#include "frmElectionList.h"

#include <QHeaderView>
#include <QStatusBar>
#include <QTreeWidget>

using tw::Value;
using namespace twtest;

namespace {

// Each test puts its rows in the database first and then calls open(), because the window reads
// them during Load. Rows added afterwards show only after another open() or a reload by the window
// itself. The helpers look widgets up by object name in the current window, so they must not be
// called before open().
class ElectionList : public ElectionFixture {
protected:
    // Builds a fresh window on each call. The new one is constructed before the assignment to w
    // destroys the old one, so a reference or widget pointer kept from an earlier call dangles
    // afterwards. Mode, committee and the two flags are set before Load, and the window is shown
    // last so that clicks and keys reach it.
    frmElectionList& open(WindowMode mode = WindowMode::Edit, bool editable = true, bool selectable = false)
    {
        w = std::make_unique<frmElectionList>();
        w->setMode(mode);
        w->setCommitteeID(committeeID);
        w->setCommitteeType("CNC");
        w->setIsEditable(editable);
        w->setIsSelectable(selectable);
        w->Load();
        drive::showActive(w.get());
        return *w;
    }
    QTreeWidget* list() const { return in<QTreeWidget>(*w, "lvElection"); }
    QPushButton* button(const char* name) const { return in<QPushButton>(*w, name); }
    QString status() const { return in<QStatusBar>(*w, "sbElection")->currentMessage(); }
    QStringList column(int c) const { return drive::cells(list(), c); }
    // Gives the names without their "cmd" prefix, in the fixed order of the loop, so expected
    // lists must keep that order. A button counts only if it is both not hidden and enabled.
    // "Edit" stands for cmdEdit, the button that views a row.
    QStringList enabledButtons() const
    {
        QStringList out;
        for (const char* name : {"cmdAdd", "cmdEdit", "cmdDelete", "cmdOk", "cmdClose"})
            if (QPushButton* b = button(name); !b->isHidden() && b->isEnabled())
                out << QString::fromLatin1(name).mid(3);
        return out;
    }
    // Gives the row's position as currently displayed, or -1 when nothing is selected. It is not
    // the number in the "#" column, which moves with its row when the list is sorted.
    int selectedRow() const
    {
        const auto rows = list()->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    // Finds the row by the id in hidden column 0, so a test need not know where the election
    // stands in the list.
    void clickElection(long id) { drive::clickRow(list(), drive::rowOf(list(), 0, QString::number(id))); }

    // Null until the first open(); afterwards it owns the window, which therefore still exists
    // after it closes and can be asked whether it is visible.
    std::unique_ptr<frmElectionList> w;
};

TEST_F(ElectionList, ACommitteeWithoutElections)
{
    open();
    EXPECT_EQ(w->windowTitle(), "Election List");
    EXPECT_EQ(in<QLabel>(*w, "lblInfo")->text(),
              "Use this form for entering all state, county or municipal \nelections in which the committee is participating.");
    EXPECT_EQ(drive::headers(list()), (QStringList{"UID", "#", "Level", "Type", "Election Date"}));
    EXPECT_TRUE(list()->isColumnHidden(0));
    EXPECT_EQ(drive::rowCount(list()), 0);
    EXPECT_EQ(status(), "0 Elections Listed.");
    EXPECT_EQ(enabledButtons(), (QStringList{"Add", "Close"}));
    EXPECT_TRUE(button("cmdOk")->isHidden());
    EXPECT_EQ(button("cmdClose")->text(), "&Close");
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
}

TEST_F(ElectionList, TheRowsOfTheCommitteeWithTheirLevelTypeAndDate)
{
    const long state = election();
    // The level column shows the code in brackets and then a place name if there is one: this row
    // gives "[M] BRIDGEPORT", while the others end in a bare space after the bracket.
    const long municipal = election({{"org_level_code", "M"}, {"org_county_code", "003"}, {"org_municipality_code", "M002"},
                                     {"election_type_code", "PR2"}, {"election_date", "2025-09-09"}});
    // A type without a description to show leaves just the year and a space, "2013 ". The next row
    // has no date either, so both its type and date cells are empty.
    const long other = election({{"election_type_code", "OTH"}, {"election_date", "2013-05-14"}});
    const long undated = election({{"org_level_code", "C"}, {"election_type_code", "XYZ"}, {"election_date", Value()}});
    // The row condition as the list has always read it: a deleted row stays while it has not expired.
    const long expiredOnly = election({{"date_expire", "2025-01-01"}});
    const long deletedNotExpired = election({{"date_deleted", "2026-01-01"}, {"date_expire", "2026-12-31"}});
    // This row and the next three must stay out of the list: deleted with no expiry given, deleted
    // and expired on 2026-06-15, effective only from 2026-06-16, and belonging to another
    // committee. The two dates mark the edges of the condition: expiry on the 15th already
    // excludes a deleted row, and a start on the 16th is still too late.
    election({{"date_deleted", "2026-01-01"}});
    election({{"date_deleted", "2026-01-01"}, {"date_expire", "2026-06-15"}});
    election({{"Date_effective", "2026-06-16"}});
    const long otherCommittee = addCommittee({{"Comm_name", "SOMEONE ELSE"}, {"comm_type_code", "CNC"}});
    insert("comm_election", {{"Committee_id", otherCommittee}, {"org_level_code", "S"}, {"Date_effective", "2023-02-01"}});

    open();
    // The rows come in the order they were added, not by date: the 2013 election stands third,
    // after the one of 2025.
    EXPECT_EQ(column(0), (QStringList{QString::number(state), QString::number(municipal), QString::number(other),
                                      QString::number(undated), QString::number(expiredOnly), QString::number(deletedNotExpired)}));
    EXPECT_EQ(column(1), (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(column(2), (QStringList{"[S] ", "[M] BRIDGEPORT", "[S] ", "[C] ", "[S] ", "[S] "}));
    EXPECT_EQ(column(3), (QStringList{"2024 GENERAL", "2025 SECOND PRIMARY", "2013 ", "", "2024 GENERAL", "2024 GENERAL"}));
    EXPECT_EQ(column(4), (QStringList{"11/05/2024", "09/09/2025", "05/14/2013", "", "11/05/2024", "11/05/2024"}));
    EXPECT_EQ(status(), "6 Elections Listed.");
    EXPECT_EQ(selectedRow(), -1);

    // Leaves a single row, to check that the status text switches to the singular "Election".
    exec("delete from comm_election where unique_id <> ?", {state});
    open();
    EXPECT_EQ(status(), "1 Election Listed.");
}

TEST_F(ElectionList, ChoosingARowByClickOrArrowKeysAndLeavingIt)
{
    const long first = election();
    const long second = election({{"election_type_code", "PR1"}, {"election_date", "2024-03-05"}});
    open();
    // With no row chosen yet, the first Down lands on row 0 rather than skipping to row 1. The
    // keys must also enable the row buttons, just as a click does.
    drive::arrowKey(list(), Qt::Key_Down);
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_EQ(enabledButtons(), (QStringList{"Add", "Edit", "Delete", "Close"}));
    drive::arrowKey(list(), Qt::Key_Down);
    EXPECT_EQ(selectedRow(), 1);
    drive::clickEmpty(list());
    EXPECT_EQ(selectedRow(), -1);
    EXPECT_EQ(enabledButtons(), (QStringList{"Add", "Close"}));
    clickElection(first);
    EXPECT_EQ(enabledButtons(), (QStringList{"Add", "Edit", "Delete", "Close"}));

    // A double click views the row.
    drive::nested(*dialogs, "frmElectionInfo", [&](QDialog& d) {
        auto& info = static_cast<frmElectionInfo&>(d);
        // The first election was selected by the click before, so getting the second id shows that
        // the double click opens the row under it and not the earlier selection.
        EXPECT_EQ(info.ElectionID(), second);
        EXPECT_EQ(info.Mode(), WindowMode::ViewOnly);
    }, [&] { drive::doubleClickRow(list(), drive::rowOf(list(), 0, QString::number(second))); });
}

TEST_F(ElectionList, SortingByNumberAndByDateEachClickReversing)
{
    // Eleven rows are needed to tell sorting by number from sorting by text, where "10" and "11"
    // would come before "2". The dates are mixed for the same reason: as displayed text 03/03/2020
    // would come first, but by date it is 11/08/2016.
    const char* dates[] = {"2024-11-05", "2020-03-03", "2026-03-03", "2019-11-05", "2022-11-08", "2018-11-06",
                           "2025-09-09", "2021-06-01", "2023-11-07", "2017-11-07", "2016-11-08"};
    for (const char* d : dates)
        election({{"election_date", d}});
    open();
    drive::clickHeader(list(), 1);
    EXPECT_EQ(column(1), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    drive::clickHeader(list(), 1);
    EXPECT_EQ(column(1), (QStringList{"11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
    // The number column was left descending, yet the first click on another column starts
    // ascending.
    drive::clickHeader(list(), 4);
    EXPECT_EQ(column(4).first(), "11/08/2016");
    EXPECT_EQ(column(4).last(), "03/03/2026");
    // Oldest first gives 2016, 2017 and then 2018, so index 2 holds 11/06/2018.
    EXPECT_EQ(column(4)[2], "11/06/2018");
    drive::clickHeader(list(), 4);
    EXPECT_EQ(column(4).first(), "03/03/2026");
    EXPECT_EQ(column(4).last(), "11/08/2016");
}

TEST_F(ElectionList, AddingReloadsWithTheNewRowChosenAndCancelLeavesTheList)
{
    const long before = election();
    open();
    // The first function works inside the window while it is open; the second is the click that
    // opens it. The checks on the list therefore come after the call, when the window has closed
    // again.
    drive::nested(*dialogs, "frmElectionInfo", [&](QDialog& d) {
        auto& info = static_cast<frmElectionInfo&>(d);
        EXPECT_EQ(info.Mode(), WindowMode::Add);
        EXPECT_EQ(info.CommitteeID(), committeeID);
        EXPECT_EQ(info.CommitteeType(), "CNC");
        drive::choose(in<QComboBox>(d, "cboType"), "STATE");
        drive::choose(in<QComboBox>(d, "cboElection"), "2026 PRIMARY (03/03/2026)");
        // Cancelling after both choices are made shows that a complete entry is still discarded.
        drive::click(in<QPushButton>(d, "cmdCancel"));
    }, [&] { drive::click(button("cmdAdd")); });
    EXPECT_EQ(column(0), QStringList{QString::number(before)});
    EXPECT_EQ(status(), "1 Election Listed.");

    // Starts at 0 so that the ASSERT_GT below fails if the function in the window never ran. The
    // id is read after the click on OK, since the new election gets it by being saved.
    long added = 0;
    drive::nested(*dialogs, "frmElectionInfo", [&](QDialog& d) {
        drive::choose(in<QComboBox>(d, "cboType"), "STATE");
        drive::choose(in<QComboBox>(d, "cboElection"), "2026 PRIMARY (03/03/2026)");
        drive::click(in<QPushButton>(d, "cmdOk"));
        added = static_cast<frmElectionInfo&>(d).ElectionID();
    }, [&] { drive::click(button("cmdAdd")); });
    ASSERT_GT(added, before);
    EXPECT_EQ(column(0), (QStringList{QString::number(before), QString::number(added)}));
    EXPECT_EQ(column(3)[1], "2026 PRIMARY");
    EXPECT_EQ(status(), "2 Elections Listed.");
    EXPECT_EQ(selectedRow(), 1);
    // The buttons wait for a click on it, as after any reload.
    EXPECT_EQ(enabledButtons(), (QStringList{"Add", "Close"}));
    clickElection(added);
    EXPECT_EQ(enabledButtons(), (QStringList{"Add", "Edit", "Delete", "Close"}));
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
}

TEST_F(ElectionList, DeleteAsksNothingAndLeavesNoRowChosen)
{
    const long kept = election();
    const long gone = election({{"election_type_code", "PR1"}, {"election_date", "2024-03-05"}});
    open();
    clickElection(gone);
    // D is the access key of the delete button, so this covers the keyboard path; the click is
    // used further down.
    drive::accessKey(w.get(), 'D');
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(column(0), QStringList{QString::number(kept)});
    EXPECT_EQ(elections(), 1);
    EXPECT_EQ(status(), "1 Election Listed.");
    EXPECT_EQ(selectedRow(), -1);
    // View and Delete stay as they were: View asks for a row, Delete does nothing.
    EXPECT_EQ(enabledButtons(), (QStringList{"Add", "Edit", "Delete", "Close"}));
    // V reaches cmdEdit, which is still enabled though no row is left chosen. It must answer with
    // a message and open no window.
    drive::accessKey(w.get(), 'V');
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].text, "An item must be selected first.");
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick");
    EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::None);
    EXPECT_EQ(dialogs->opened.size(), 0u);
    drive::click(button("cmdDelete"));
    EXPECT_EQ(elections(), 1);
    // The one box is still the answer to View, so Delete without a row neither deleted nor said
    // anything.
    EXPECT_EQ(boxes->shown.size(), 1u);
}

TEST_F(ElectionList, AFailedDeleteTellsAndKeepsTheList)
{
    const long id = election();
    // The trigger makes SQLite abort any delete on the table with the text "locked", which must
    // then turn up in the box. It is created after the row is added and before the window tries to
    // delete it.
    exec("create trigger keep_election before delete on comm_election begin select raise(abort, 'locked'); end");
    open();
    clickElection(id);
    drive::click(button("cmdDelete"));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error attempting to delete election.\r\n"));
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmElectionList.DeleteElection]"));
    EXPECT_TRUE(boxes->shown[0].text.contains("locked"));
    // After the failure the row is still listed and still selected, so the user can try again at
    // once.
    EXPECT_EQ(column(0), QStringList{QString::number(id)});
    EXPECT_EQ(selectedRow(), 0);
}

// A list the books refuse to read says so in its box, never a committee without elections (to
// which the treasurer would add them again).
TEST_F(ElectionList, AListTheBooksRefuseSaysSo)
{
    // Two elections are needed so that a read can fail after the first row with another still to
    // come. Even then the list must show no rows at all, since a partial list would look complete.
    election();
    election({{"election_type_code", "PR1"}, {"election_date", "2024-03-05"}});
    for (const ReadFault fault : {ReadFault::AtFirstStep, ReadFault::AfterFirstRow}) {
        SCOPED_TRACE(int(fault));
        // The fault has to be in place before open(), because the list is read during Load. The
        // boxes are cleared too, so that each round counts only its own.
        failReads("start_date from comm_election", fault);
        boxes->clear();
        open();
        // The count is only expected, and the loop below visits whatever boxes there are, so a
        // wrong count neither indexes an empty list nor skips the reset at the end of the round.
        EXPECT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
        for (const auto& b : boxes->shown) {
            EXPECT_EQ(b.title, "Tarnwick Error Notification");
            EXPECT_TRUE(b.text.startsWith("Error retrieving election list.\r\n")) << b.text.toStdString();
            EXPECT_TRUE(b.text.contains("[frmElectionList.PopulateElectionList]"));
            EXPECT_TRUE(b.text.contains("disk I/O error"));
        }
        EXPECT_EQ(drive::rowCount(list()), 0);
        EXPECT_FALSE(status().contains("Listed")) << status().toStdString();
        // The fault is kept by the connection class and not by the window, so it would go on
        // failing reads after this test if it were not cleared.
        RefusingConnection::failsReads() = {};
    }
}

// Descriptions the books refuse to read say so in the lookup box; the elections are still listed,
// by their codes.
TEST_F(ElectionList, DescriptionsTheBooksRefuseSaySo)
{
    election();
    for (const ReadFault fault : {ReadFault::AtFirstStep, ReadFault::AfterFirstRow}) {
        SCOPED_TRACE(int(fault));
        failReads("from lk_election_type where", fault);
        boxes->clear();
        open();
        ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving lookup data.\r\n")) << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains("disk I/O error"));
        // Unlike a refused election list, a refused lookup costs only the descriptions: the row
        // itself must still be there.
        EXPECT_EQ(drive::rowCount(list()), 1);
        RefusingConnection::failsReads() = {};
    }
}

TEST_F(ElectionList, ViewingAnElectionChangesNothing)
{
    // Expired or not, a row is looked at view only, and Close leaves the list as it was.
    for (const Cols& row : {Cols{}, Cols{{"date_expire", "2025-01-01"}}}) {
        // Each round adds an election, so in the second one the list holds two rows and the
        // position has to be looked up by id.
        const long id = election(row);
        open();
        clickElection(id);
        drive::nested(*dialogs, "frmElectionInfo", [&](QDialog& d) {
            EXPECT_EQ(static_cast<frmElectionInfo&>(d).Mode(), WindowMode::ViewOnly);
            EXPECT_EQ(enabledInputs(d), QStringList{});
            EXPECT_TRUE(in<QPushButton>(d, "cmdOk")->isHidden());
            drive::accessKey(&d, 'C');
        }, [&] { drive::click(button("cmdEdit")); });
        EXPECT_EQ(drive::rowOf(list(), 0, QString::number(id)), selectedRow());
        // A modification date that is still null shows that opening and closing the window wrote
        // nothing to the row.
        EXPECT_TRUE(scalar("select date_last_modified from comm_election where unique_id = ?", {id}).isNull());
    }
    // A list that is itself view only opens every election view only, a new one too.
    open(WindowMode::ViewOnly);
    drive::nested(*dialogs, "frmElectionInfo", [&](QDialog& d) {
        EXPECT_EQ(static_cast<frmElectionInfo&>(d).Mode(), WindowMode::ViewOnly);
        EXPECT_TRUE(in<QPushButton>(d, "cmdOk")->isHidden());
    }, [&] { drive::click(button("cmdAdd")); });
    clickElection(long(scalar("select min(unique_id) from comm_election").toLong()));
    EXPECT_EQ(enabledButtons(), (QStringList{"Add", "Close"}));   // View and Delete are not offered
}

TEST_F(ElectionList, HowItClosesAndWhatItReports)
{
    const long id = election();
    election({{"election_date", "2026-11-03"}});
    struct Case {
        const char* what;
        bool editable, selectable;
        const char* button;
        bool complete;
        // The id expected as the first value of FormComplete. It is 0 when the window is closed
        // without choosing, even though a row is selected at that moment.
        long electionID;
    };
    const Case cases[] = {
        {"editable list, Close", true, false, "cmdClose", true, 0},
        {"selectable list, OK", true, true, "cmdOk", true, id},
        {"selectable list, Cancel", true, true, "cmdClose", false, 0},
        // Without Add, View and Delete a click does not set the buttons: OK is never offered.
        {"a list only to choose from, Cancel", false, true, "cmdClose", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmElectionList& win = open(WindowMode::Edit, c.editable, c.selectable);
        EXPECT_EQ(button("cmdClose")->text(), c.selectable ? "&Cancel" : "&Close");
        EXPECT_EQ(button("cmdOk")->isHidden(), !c.selectable);
        for (const char* b : {"cmdAdd", "cmdEdit", "cmdDelete"})
            EXPECT_EQ(button(b)->isHidden(), !c.editable) << b;
        clickElection(id);
        // Checked even where OK is hidden: in the first case the click enables it though it cannot
        // be seen, while in the last it is visible but stays disabled.
        EXPECT_EQ(button("cmdOk")->isEnabled(), c.editable);
        // The spies are made after open(), as they watch this one window, and before the click
        // that sends the signal. Exactly one of the two signals must arrive in each case.
        drive::SignalSpy done(win, "FormComplete");
        drive::SignalSpy cancelled(win, "FormCancel");
        drive::click(button(c.button));
        EXPECT_FALSE(win.isVisible());
        EXPECT_EQ(done.count(), c.complete ? 1 : 0);
        EXPECT_EQ(cancelled.count(), c.complete ? 0 : 1);
        if (done.count()) {
            EXPECT_EQ(done.last().value(0).toLongLong(), c.electionID);
            // The second value is 2 in each completed case, matching the two elections in the
            // list.
            EXPECT_EQ(done.last().value(1).toLongLong(), 2);
        }
    }
}

TEST_F(ElectionList, TheSizeItOpensAtIsTheSmallestAndTheListTakesWhatTheButtonsLeave)
{
    election();
    open();
    EXPECT_EQ(w->minimumSize(), w->size());
    const QSize opened = w->size();
    const int withButtons = list()->height();
    w->resize(opened.width() + 200, opened.height() + 150);
    // Lets the pending resize and layout events run, as the list's height is measured next. All
    // 150 added pixels must go to the list and none to the rows around it.
    QCoreApplication::processEvents();
    EXPECT_EQ(list()->height(), withButtons + 150);

    // Without its buttons the list is 600 twips (40 pixels) taller.
    open(WindowMode::Edit, false);
    // Hiding the buttons does not shrink the window; the list grows into their space instead.
    EXPECT_EQ(w->size(), opened);
    EXPECT_EQ(list()->height(), withButtons + 40);
}

}
