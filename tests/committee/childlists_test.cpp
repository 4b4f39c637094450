// The child lists of the committee window: officers, accounts, candidates, organisations and
// public finance, with their columns, sorting, button rules and what their dialogs bring back.
#include "CommitteeFixture.h"
#include "frmAccount.h"
#include "frmCandidate.h"
#include "frmConnectedOrg.h"
#include "frmOfficer.h"
#include "modGlobal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace twtest;
using drive::child;
using drive::choose;
using drive::click;

namespace {

// Stands in for the transaction browser's item window: the properties the committee window gives
// it, and its answer.
class FakeItemWindow : public QDialog {
    Q_OBJECT
    Q_PROPERTY(long ItemType MEMBER itemType)
    Q_PROPERTY(long ItemID MEMBER itemID)
    Q_PROPERTY(long CommitteeID MEMBER committeeID)
    Q_PROPERTY(QString CommLevel MEMBER commLevel)
    Q_PROPERTY(QString CommType MEMBER commType)
    Q_PROPERTY(int Mode MEMBER mode)
public:
    using QDialog::QDialog;
    // The properties above write straight into these members. itemID starts at -1 because a new
    // declaration must arrive with 0: starting at 0, the later check would pass even if the
    // committee window never set the property. The other numbers start at 0, a value no check
    // expects of them.
    long itemType = 0, itemID = -1, committeeID = 0;
    QString commLevel, commType;
    int mode = 0;
signals:
    // The tests emit this by hand, after storing a row, to play the part of a declaration that was
    // saved.
    void FormComplete(long itemID);
};

// Each test fills the tables first and opens the window afterwards, as the lists are read while
// the window opens. Rows stored later show up only when a child dialog or the item window brings
// something back. Child controls are looked up by their object names, so renaming a control in the
// form breaks these tests at run time and not when they are built.
class ChildLists : public CommitteeFixture {
protected:
    QTreeWidget* list(const std::unique_ptr<frmCommitteeInfo>& w, const char* name) { return ctl<QTreeWidget>(w, name); }
    QPushButton* button(const std::unique_ptr<frmCommitteeInfo>& w, const char* name) { return ctl<QPushButton>(w, name); }
    // Gives the hidden columns in rising order, so the result can be compared directly with a
    // written-out list: columns 0, 1, 2 and 8 hidden give {0, 1, 2, 8}.
    static std::vector<int> hiddenColumns(const QTreeWidget* lv)
    {
        std::vector<int> out;
        for (int c = 0; c < lv->columnCount(); ++c)
            if (lv->isColumnHidden(c))
                out.push_back(c);
        return out;
    }
    static void clickHeader(QTreeWidget* lv, int column) { drive::clickHeader(lv, column); }
    // Arranges the answer of the name finder before it opens: call this ahead of the click that
    // leads to its Find button. The key is captured by value because the handler runs long after
    // this function has returned. It answers by emitting FormComplete, as if a name had been
    // picked, with an empty second argument.
    void answerFinder(long nameID)
    {
        onDialog("frmNameList", [nameID](QDialog& d) { emit static_cast<frmNameList&>(d).FormComplete(nameID, QString()); });
    }
    // A referendum committee that is complete but for its accounts.
    long referendumCommittee()
    {
        // With the name, the referendum's name and its date in place, the accounts alone decide
        // whether OK is enabled. Tests can therefore read the state of cmdOk as the answer to
        // whether an account counts. Returns the new committee's key.
        return addCommittee({{"comm_type_code", "REF"}, {"comm_level_code", "S"}, {"Name_ID", addName("YES ON 5")},
                             {"ref_name", "PARK LEVY"}, {"ref_date", "2026-11-03"}});
    }
};

// ---------------------------------------------------------------- selection and buttons

TEST_F(ChildLists, EditAndDeleteFollowClicksOnRowsAndEmptySpaceAndTheArrowKeys)
{
    // Row 0 of each list may be deleted, row 1 may not.
    const long joint = addCommittee({{"comm_type_code", "JNT"}, {"Name_ID", addName("UNITY FUND")}});
    // The windows below are opened with the change date 06/15/2026, so the rows entered that day
    // may be deleted and those of 2020 may not. The row that may be deleted is added first each
    // time, which makes it row 0.
    addOfficerRow(joint, "AST", addPerson("NEW", "ONE"), {{"date_entered", "2026-06-15"}});
    addOfficerRow(joint, "AST", addPerson("OLD", "ONE"), {{"date_entered", "2020-01-01"}});
    addAccount(joint, "NEW", {{"date_entered", "2026-06-15"}});
    addAccount(joint, "OLD", {{"date_entered", "2020-01-01"}});
    addOfficerRow(joint, "CND", addPerson("ANN", "NEW"), {{"date_entered", "2026-06-15"}});
    addOfficerRow(joint, "CND", addPerson("BO", "OLD"), {{"date_entered", "2020-01-01"}});
    const long pac = addCommittee({{"comm_type_code", "PAC"}, {"pac_type_code", "PE"}, {"Name_ID", addName("PARK PAC")}});
    // Organisations follow another rule: no entry date is given here, and what keeps row 1 from
    // being deleted is that it is the parent entity of a PAC of type PE.
    addOfficerRow(pac, "ORG", addName("FRIENDS"), {{"relationship", "SPONSOR"}});
    addOfficerRow(pac, "ORG", addName("PARENT CO"), {{"is_parent_entity", 1}});
    struct Case {
        long committee;
        int tab;
        const char* list;
        const char* edit;
        const char* del;
    };
    const Case cases[] = {
        {joint, 2, "lvwOfficer", "cmdOfficerEdit", "cmdOfficerDelete"},
        {joint, 3, "lvwAccount", "cmdAccountEdit", "cmdAccountDelete"},
        {joint, 7, "lvwCandidate", "cmdCandidateEdit", "cmdCandidateDelete"},
        {pac, 5, "lvwOrg", "cmdOrgEdit", "cmdOrgDelete"},
    };
    // Each case opens a window of its own, so the button states left by one list cannot carry over
    // to the next. The trace names the list in any failure, as the checks are the same lines for
    // all four.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        auto w = openWindow(2, c.committee, "06/15/2026");
        drive::showActive(w.get());
        toTab(w, c.tab);
        auto* lv = list(w, c.list);
        auto* edit = button(w, c.edit);
        auto* del = button(w, c.del);
        // Stops here if a row is missing, since the clicks and keys below count on exactly the
        // rows 0 and 1.
        ASSERT_EQ(drive::rowCount(lv), 2);
        drive::clickRow(lv, 0);
        EXPECT_TRUE(edit->isEnabled());
        EXPECT_TRUE(del->isEnabled());
        drive::clickEmpty(lv);
        EXPECT_EQ(lv->selectedItems().size(), 0);
        EXPECT_FALSE(edit->isEnabled()) << "a click on empty space leaves no row to edit";
        EXPECT_FALSE(del->isEnabled());
        // The click on empty space took the selection away, so row 0 is chosen again to give the
        // arrow key a known start. Down must then reach row 1 and turn Delete off, and Up must
        // come back to row 0 and turn it on: the buttons have to follow the selection, however it
        // was moved.
        drive::clickRow(lv, 0);
        drive::arrowKey(lv, Qt::Key_Down);
        ASSERT_EQ(lv->selectedItems().size(), 1);
        EXPECT_EQ(lv->indexOfTopLevelItem(lv->selectedItems().front()), 1) << "Down moved the selection";
        EXPECT_TRUE(edit->isEnabled());
        EXPECT_FALSE(del->isEnabled()) << "the buttons follow the row Down reached";
        drive::arrowKey(lv, Qt::Key_Up);
        EXPECT_TRUE(del->isEnabled());
    }
}

// ---------------------------------------------------------------- officers

TEST_F(ChildLists, OfficerListColumnsKeysAndSorting)
{
    const long c = addCommittee({{"comm_type_code", "IXE"}, {"Name_ID", addName("WATCHDOG")}});
    // The dates are picked so that order by value and order by text differ. As text 01/01/2012
    // would come first, since its month and day are lowest; by value the first three are
    // 02/01/2009, 12/01/2009 and 01/15/2010.
    const char* begins[] = {"2010-01-15", "2009-12-01", "2009-02-01", "2011-05-05", "2012-01-01", "2013-01-01",
                            "2014-01-01", "2015-01-01", "2016-01-01", "2017-01-01", "2018-01-01"};
    // Eleven rows take the "#" column into two digits. Sorted as text, 10 and 11 would come
    // straight after 1, so fewer than ten rows would not tell a numeric sort from a text sort. The
    // first row is the treasurer, the rest are of type AST.
    for (int i = 0; i < 11; ++i)
        addOfficerRow(c, i == 0 ? "TRS" : "AST", addPerson("P" + QString::number(i), "OFFICER"), {{"begin_date", begins[i]}});
    // Candidates and organisations are stored in the same table as officers and differ by their
    // code. These two belong to the same committee, so the count of 11 below also shows that the
    // officer list leaves them out.
    addOfficerRow(c, "CND", addPerson("NOT", "LISTED"));
    addOfficerRow(c, "ORG", addName("NOT LISTED EITHER"));
    auto w = openWindow(2, c, "06/15/2026");
    toTab(w, 2);
    auto* lv = list(w, "lvwOfficer");
    EXPECT_EQ(drive::headers(lv), QStringList({"UID", "UNameID", "NameID", "#", "Type", "Name", "Date Started", "Date Ended",
                                             "IsTreas", "IsCust", "NameCode", "CanDelete"}));
    // The keys and flags in the hidden columns are still filled and can be read from the row, as
    // the check of column 8 shows for the treasurer.
    EXPECT_EQ(hiddenColumns(lv), std::vector<int>({0, 1, 2, 8, 9, 10, 11}));
    ASSERT_EQ(lv->topLevelItemCount(), 11);
    EXPECT_EQ(lv->topLevelItem(0)->text(4), "TREASURER");
    EXPECT_EQ(lv->topLevelItem(0)->text(5), "P0 OFFICER");
    EXPECT_EQ(lv->topLevelItem(0)->text(6), "01/15/2010");
    EXPECT_EQ(lv->topLevelItem(0)->text(8), "1");
    EXPECT_EQ(lv->selectedItems().size(), 0);

    clickHeader(lv, 3);   // "#" ascending: 10 comes after 9
    QStringList numbers = drive::cells(lv, 3);
    EXPECT_EQ(numbers, QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    // A second click on the same header turns the order round, so 11 comes first.
    clickHeader(lv, 3);
    EXPECT_EQ(drive::cells(lv, 3).first(), "11");
    // A click on another header starts again in ascending order, although the last sort was
    // descending.
    clickHeader(lv, 6);   // dates by their value, not their text
    EXPECT_EQ(drive::cells(lv, 6).mid(0, 3), QStringList({"02/01/2009", "12/01/2009", "01/15/2010"}));
}

// Deleting goes by the change date given to the window and not by today: with 01/15/2008, the row
// entered on 2008-01-15 can go and the one of 2007-03-01 cannot, though both are long past.
TEST_F(ChildLists, OfficerDeletedOnlyWhenEnteredOnTheChangeDate)
{
    const long c = addCommittee({{"comm_type_code", "IXE"}, {"Name_ID", addName("WATCHDOG")}});
    addOfficerRow(c, "AST", addPerson("NEW", "ONE"), {{"date_entered", "2008-01-15"}});
    addOfficerRow(c, "AST", addPerson("OLD", "ONE"), {{"date_entered", "2007-03-01"}});
    auto w = openWindow(2, c, "01/15/2008");
    toTab(w, 2);
    auto* lv = list(w, "lvwOfficer");
    auto* edit = button(w, "cmdOfficerEdit");
    auto* del = button(w, "cmdOfficerDelete");
    EXPECT_TRUE(edit->isEnabled()) << "before the first click the buttons are as designed";
    // The rows are found by the name in column 5, so the test does not depend on the order in
    // which the list shows them.
    const int added = drive::rowOf(lv, 5, "NEW ONE");
    const int older = drive::rowOf(lv, 5, "OLD ONE");
    drive::clickRow(lv, older);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(del->isEnabled());
    drive::clickEmpty(lv);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(del->isEnabled());
    drive::clickRow(lv, added);
    EXPECT_TRUE(del->isEnabled());
    click(del);
    EXPECT_TRUE(boxes->shown.empty()) << "deleting asks nothing";
    EXPECT_EQ(drive::cells(lv, 5), QStringList({"OLD ONE"}));
    EXPECT_EQ(lv->selectedItems().size(), 0);
    // Counts every row of the table, whatever its state, so the officer must really have been
    // removed and not just marked or hidden from the list.
    EXPECT_EQ(scalar("SELECT count(*) FROM comm_officer").toLong(), 1);
}

// A committee has one treasurer in office at a time, so the officer dialog leaves that type out
// when another officer is added. When the treasurer's own row is edited, the type has to be there,
// or the dialog could not show what the row already is.
TEST_F(ChildLists, TreasurerInOfficeIsNotOfferedAgainExceptToItself)
{
    const long c = addCommittee({{"comm_type_code", "IXE"}, {"Name_ID", addName("WATCHDOG")}});
    // Begun in 2020 and given no end date, this treasurer is in office on the change date
    // 06/15/2026.
    addOfficerRow(c, "TRS", addPerson("TOM", "TELL"), {{"begin_date", "2020-01-01"}});
    auto w = openWindow(2, c, "06/15/2026");
    toTab(w, 2);
    QStringList offered;
    // The handler runs while the click below is still being carried out, which is why it can fill
    // a local by reference and the checks can read it straight afterwards.
    onDialog("frmOfficer", [&](QDialog& d) { offered = drive::items(child<QComboBox>(&d, "cboType")); });
    click(button(w, "cmdOfficerAdd"));
    EXPECT_FALSE(offered.contains("TREASURER")) << offered.join("|").toStdString();
    EXPECT_TRUE(offered.contains("CUSTODIAN OF BOOKS"));
    // The treasurer's own row, opened for a change, keeps its type.
    drive::clickRow(list(w, "lvwOfficer"), 0);
    QString shownType;
    onDialog("frmOfficer", [&](QDialog& d) {
        offered = drive::items(child<QComboBox>(&d, "cboType"));
        shownType = child<QComboBox>(&d, "cboType")->currentText();
    });
    // The handler set just above fills offered a second time, so this check sees the list of the
    // Edit dialog and not the one left by Add.
    click(button(w, "cmdOfficerEdit"));
    EXPECT_TRUE(offered.contains("TREASURER"));
    EXPECT_EQ(shownType, "TREASURER");
}

// An officer or account whose name key leads nowhere must still take its place in the list, with
// an empty name at most, and must not cut off the rows behind it or raise a box.
TEST_F(ChildLists, RowWithoutItsNameRecordDoesNotStopTheList)
{
    const long c = addCommittee({{"comm_type_code", "IXE"}, {"Name_ID", addName("WATCHDOG")}});
    addOfficerRow(c, "AST", addPerson("FIRST", "ONE"));
    // No name record is made for 99999. The row stands between two good ones on purpose: a list
    // that stopped at it would lose THIRD ONE, and one that skipped it would have two rows.
    addOfficerRow(c, "AST", 99999);
    addOfficerRow(c, "AST", addPerson("THIRD", "ONE"));
    addAccount(c, "A1");
    addAccount(c, "A2", {{"name_id", 99999}});
    addAccount(c, "A3");
    auto w = openWindow(2, c, "06/15/2026");
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    EXPECT_EQ(drive::cells(list(w, "lvwOfficer"), 5), QStringList({"FIRST ONE", "", "THIRD ONE"}));
    // Column 4 is the account's own code, which does not come from the name record, so A2 is shown
    // in full.
    EXPECT_EQ(drive::cells(list(w, "lvwAccount"), 4), QStringList({"A1", "A2", "A3"}));
    // The row can still be opened: its name is asked for again.
    toTab(w, 2);
    drive::clickRow(list(w, "lvwOfficer"), 1);
    // Starts at a value no row holds, so a dialog that never opened cannot be taken for one that
    // received the right key.
    long given = -1;
    onDialog("frmOfficer", [&](QDialog& d) { given = static_cast<frmOfficer&>(d).NameID(); });
    click(button(w, "cmdOfficerEdit"));
    EXPECT_EQ(given, 99999) << "the row's own name key";
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
}

// Follows one officer the whole way: the Add button opens the officer dialog, its Find button
// opens the name finder, the finder's answer fills the name, and OK stores the row, which the list
// then shows.
TEST_F(ChildLists, OfficerAddedThroughItsDialogIsListed)
{
    const long c = addCommittee({{"comm_type_code", "IXE"}, {"Name_ID", addName("WATCHDOG")}});
    auto w = openWindow(2, c, "06/15/2026");
    int completions = 0;
    QObject::connect(w.get(), &frmCommitteeInfo::FormComplete, [&] { ++completions; });
    toTab(w, 2);
    const long person = addPerson("ROY", "POE");
    // Both handlers have to be in place before Add is clicked, because the finder opens from
    // inside the officer dialog while that click is still running.
    answerFinder(person);
    onDialog("frmOfficer", [](QDialog& d) {
        click(child<QPushButton>(&d, "cmdOfficerFind"));
        choose(child<QComboBox>(&d, "cboType"), "TREASURER");
        click(child<QPushButton>(&d, "cmdOk"));
    });
    click(button(w, "cmdOfficerAdd"));
    auto* lv = list(w, "lvwOfficer");
    ASSERT_EQ(lv->topLevelItemCount(), 1) << boxTexts().toStdString();
    EXPECT_EQ(lv->topLevelItem(0)->text(5), "ROY POE");
    // No start date is typed in the dialog, yet the row has one: it is the change date the window
    // was opened with.
    EXPECT_EQ(lv->topLevelItem(0)->text(6), "06/15/2026");
    EXPECT_EQ(lv->topLevelItem(0)->text(11), "1") << "added under this change date";
    // Cancel drops changes to the committee itself, but the officer is already stored. The caller
    // must hear of it through FormComplete, once, to know that its own view is out of date.
    click(button(w, "cmdCancel"));
    EXPECT_EQ(completions, 1) << "a child stored counts even when the committee is not saved";
}

// ---------------------------------------------------------------- accounts

TEST_F(ChildLists, AccountListColumns)
{
    const long c = referendumCommittee();
    // Only the code and the two dates are given, so the bank name and the account type checked
    // below are the values addAccount fills in by itself.
    addAccount(c, "CHK1", {{"open_date", "2021-03-04"}, {"close_date", "2022-05-06"}});
    auto w = openWindow(2, c, "06/15/2026");
    auto* lv = list(w, "lvwAccount");
    EXPECT_EQ(drive::headers(lv), QStringList({"ID", "UNameID", "NameID", "#", "Code", "Name", "Type", "Number", "Open Date",
                                             "Close Date", "TypeCode", "CanDelete"}));
    EXPECT_EQ(hiddenColumns(lv), std::vector<int>({0, 1, 2, 10, 11}));
    ASSERT_EQ(lv->topLevelItemCount(), 1);
    // The type appears twice: its description in the visible column 6 and its code in the hidden
    // column 10. The dates are stored year first and shown month first, so 2021-03-04 becomes
    // 03/04/2021.
    const QTreeWidgetItem* row = lv->topLevelItem(0);
    EXPECT_EQ(row->text(3), "1");
    EXPECT_EQ(row->text(5), "FIRST BANK");
    EXPECT_EQ(row->text(6), "CHECKING");
    EXPECT_EQ(row->text(8), "03/04/2021");
    EXPECT_EQ(row->text(9), "05/06/2022");
    EXPECT_EQ(row->text(10), "CHK");
}

// Whether an account counts for the OK rule, by its dates and the effective change date.
TEST_F(ChildLists, ActiveAccountsOnTheChangeDate)
{
    // A missing date is a null value, and an empty changeDate opens the window without one.
    // Without an open date the close date is held against the change date, and the day itself
    // still counts: closed 2026-06-15 passes, closed 2026-01-01 does not. With an open date before
    // the change date, a later close does not matter. Without a change date, an account that
    // closed before it opened does not count.
    struct Case {
        const char* label;
        tw::Value open, close;
        const char* changeDate;
        bool active;
    };
    const tw::Value none;
    const Case cases[] = {
        {"no dates, no change date", none, none, "", true},
        {"closed, no open date, no change date", none, "2026-01-01", "", false},
        {"closed before the change date", none, "2026-01-01", "06/15/2026", false},
        {"closed on the change date", none, "2026-06-15", "06/15/2026", true},
        {"opened before the change date, closed since", "2020-01-01", "2021-01-01", "06/15/2026", true},
        {"opened after the change date", "2026-07-01", none, "06/15/2026", false},
        {"opened, no change date, closed later", "2020-01-01", "2021-01-01", "", true},
        {"closed before it opened, no change date", "2020-01-01", "2019-01-01", "", false},
    };
    for (const Case& k : cases) {
        // A committee of its own for each case, so that this one account alone decides. The
        // committee is otherwise complete, which lets the state of OK stand for the expected
        // answer.
        const long c = referendumCommittee();
        addAccount(c, "CHK1", {{"open_date", k.open}, {"close_date", k.close}});
        auto w = openWindow(2, c, k.changeDate);
        EXPECT_EQ(button(w, "cmdOk")->isEnabled(), k.active) << k.label;
    }
}

// If the old date counted here, the account opened on 06/01/2026 would lie after the change date
// 01/01/2020 and would not count, and OK would stay disabled for good.
TEST_F(ChildLists, NewCommitteeIgnoresAnOldChangeDate)
{
    // The main window hands its last change date to a new committee too; it counts for changes only.
    auto w = openWindow(1, 0, "01/01/2020");
    EXPECT_TRUE(ctl<QLineEdit>(w, "txtChangeDate")->isHidden());
    choose(ctl<QComboBox>(w, "cboCommLevel"), "STATE");
    choose(ctl<QComboBox>(w, "cboCommType"), "REFERENDUM COMMITTEE");
    toTab(w, 8);
    drive::type(ctl<QLineEdit>(w, "txtRefName"), "park levy");
    drive::type(ctl<QLineEdit>(w, "txtRefDate"), "11/03/2026");
    pickCommitteeName(w, addName("YES ON 5"));
    EXPECT_FALSE(button(w, "cmdOk")->isEnabled()) << "no account yet";

    // The expected answer is an empty string, so the start value must be something else: an
    // untouched "unset" would show that the account dialog never opened.
    QString given = "unset";
    const long bank = addName("FIRST BANK", true, {{"name_type_code", "FIN"}});
    // The finder serves the account dialog this time, and answers with the bank just made.
    answerFinder(bank);
    onDialog("frmAccount", [&](QDialog& d) {
        given = static_cast<frmAccount&>(d).EffectiveChangeDate();
        click(child<QPushButton>(&d, "cmdAccountFind"));
        drive::type(child<QLineEdit>(&d, "txtCode"), "CHK1");
        choose(child<QComboBox>(&d, "cboType"), "CHECKING");
        drive::type(child<QLineEdit>(&d, "txtNumber"), "1");
        drive::type(child<QPlainTextEdit>(&d, "txtPurpose"), "ALL");
        drive::type(child<QLineEdit>(&d, "txtOpenDate"), "06/01/2026");
        click(child<QPushButton>(&d, "cmdOk"));
    });
    toTab(w, 3);
    click(button(w, "cmdAccountAdd"));
    // The child dialog gets no change date either. Passing the old one on would let it judge the
    // account by a date that has no meaning for a new committee.
    EXPECT_EQ(given, "");
    auto* lv = list(w, "lvwAccount");
    ASSERT_EQ(lv->topLevelItemCount(), 1) << boxTexts().toStdString();
    EXPECT_TRUE(button(w, "cmdOk")->isEnabled());
    // Just added, so it can be taken out again.
    drive::clickRow(lv, 0);
    EXPECT_TRUE(button(w, "cmdAccountDelete")->isEnabled());
    click(button(w, "cmdAccountDelete"));
    EXPECT_EQ(lv->topLevelItemCount(), 0);
    // With the account gone the committee is back where it was before Add, so OK has to be
    // disabled again: removing a child must renew the OK rule just as adding one does.
    EXPECT_FALSE(button(w, "cmdOk")->isEnabled());
}

// ---------------------------------------------------------------- candidates

TEST_F(ChildLists, JointCandidatesListTheirShares)
{
    const long c = addCommittee({{"comm_type_code", "JNT"}, {"comm_level_code", "S"}, {"Name_ID", addName("UNITY SLATE")},
                                 {"event_name", "GALA"}, {"event_location", "HALL"}});
    addAccount(c, "CHK1");
    // The entry date carries a time of day, yet the row can be deleted below under 06/15/2026. The
    // comparison must therefore go by the day alone.
    addOfficerRow(c, "CND", addPerson("ANN", "LEE", {{"title", "DR"}}), {{"share", 50.0}, {"cand_id", "C00001"},
                                                                          {"office_desc", "SENATE"}, {"date_entered", "2026-06-15 09:00:00"}});
    // The three rows cover the forms a share can take: 50 is shown with two decimals, 33.333 keeps
    // its third, and a null share leaves the cell empty instead of showing zero.
    addOfficerRow(c, "CND", addPerson("BOB", "RAY"), {{"share", 33.333}, {"date_entered", "2020-01-01"}});
    addOfficerRow(c, "CND", addPerson("CY", "DOE"), {{"share", tw::Value()}, {"date_entered", "2020-01-01"}});
    // Effective one day after the change date, so the list must leave this candidate out.
    addOfficerRow(c, "CND", addPerson("NOT", "YET"), {{"date_effective", "2026-06-16"}});
    // Here date_deleted belongs to the name record and not to the candidate row, and that is
    // enough to keep the candidate out of the list.
    addOfficerRow(c, "CND", addPerson("GONE", "NAME", {{"date_deleted", "2026-06-01"}}));
    addOfficerRow(c, "CND", addPerson("KEPT", "ROW"), {{"date_expire", "2025-01-01"}});   // expired, not deleted: still shown
    auto w = openWindow(2, c, "06/15/2026");
    auto* lv = list(w, "lvwCandidate");
    EXPECT_EQ(drive::headers(lv), QStringList({"UID", "UNameID", "NameID", "#", "Type", "Name", "CandID", "Share", "CanDelete"}));
    EXPECT_EQ(hiddenColumns(lv), std::vector<int>({0, 1, 2, 8}));
    EXPECT_EQ(drive::cells(lv, 5), QStringList({"DR ANN LEE", "BOB RAY", "CY DOE", "KEPT ROW"}));
    EXPECT_EQ(drive::cells(lv, 7), QStringList({"50.00%", "33.333%", "", ""}));
    // The shares listed come to 83.333 and two candidates have none, and still OK is enabled: the
    // button does not wait for the shares to add up to 100.
    EXPECT_TRUE(button(w, "cmdOk")->isEnabled());
    toTab(w, 7);
    // A candidate entered on the change date can be deleted; an older one cannot.
    drive::clickRow(lv, 1);
    EXPECT_FALSE(button(w, "cmdCandidateDelete")->isEnabled());
    // The row to be deleted is clicked last, since its removal moves the others up and would make
    // the row numbers used before it wrong.
    drive::clickRow(lv, 0);
    ASSERT_TRUE(button(w, "cmdCandidateDelete")->isEnabled());
    click(button(w, "cmdCandidateDelete"));
    EXPECT_EQ(drive::cells(lv, 5), QStringList({"BOB RAY", "CY DOE", "KEPT ROW"}));
}

// The candidate dialog as a treasurer fills it for a joint candidate found in the name book: its
// ID, office, party and share typed, then OK.
namespace {
// Returns the handler to pass to onDialog. The finder has to be answered beforehand with
// answerFinder, as the first step here clicks Find. The share is kept as a bare pointer, so it
// must outlive the dialog; the string literals the tests pass do. As the return type is deduced,
// the function has to stand before the tests that use it.
auto typedJointCandidate(const char* share)
{
    return [share](QDialog& d) {
        click(child<QPushButton>(&d, "cmdCandidateFind"));
        drive::type(child<QLineEdit>(&d, "txtCandID"), "C00001");
        drive::type(child<QLineEdit>(&d, "txtOffice"), "SENATE");
        choose(child<QComboBox>(&d, "cboParty"), "DEMOCRATIC");
        drive::type(child<QLineEdit>(&d, "txtCandShare"), share);
        click(child<QPushButton>(&d, "cmdOk"));
    };
}
}

// The new candidate is added third and must sort between the other two, so its place shows whether
// the column is sorted by number.
TEST_F(ChildLists, JointCandidateAddedThroughTheListShowsItsShareAndSortsByIt)
{
    const long c = addCommittee({{"comm_type_code", "JNT"}, {"comm_level_code", "S"}, {"Name_ID", addName("UNITY SLATE")},
                                 {"event_name", "GALA"}, {"event_location", "HALL"}});
    addOfficerRow(c, "CND", addPerson("BOB", "RAY"), {{"share", 5.0}});
    addOfficerRow(c, "CND", addPerson("CY", "DOE"), {{"share", 50.0}});
    auto w = openWindow(2, c, "06/15/2026");
    toTab(w, 7);
    answerFinder(addPerson("ANN", "LEE"));
    onDialog("frmCandidate", typedJointCandidate("12.3456"));
    click(button(w, "cmdCandidateAdd"));
    auto* lv = list(w, "lvwCandidate");
    // A new row is listed after those already there until a header is clicked. The typed 12.3456
    // comes back as 12.346%, rounded to three decimals, while the whole shares keep two.
    EXPECT_EQ(drive::cells(lv, 5), QStringList({"BOB RAY", "CY DOE", "ANN LEE"})) << boxTexts().toStdString();
    EXPECT_EQ(drive::cells(lv, 7), QStringList({"5.00%", "50.00%", "12.346%"}));
    // The share sorts by its value, not its text ("5.00%" before "12.346%").
    clickHeader(lv, 7);
    EXPECT_EQ(drive::cells(lv, 7), QStringList({"5.00%", "12.346%", "50.00%"}));
    clickHeader(lv, 7);
    EXPECT_EQ(drive::cells(lv, 7), QStringList({"50.00%", "12.346%", "5.00%"}));
}

// A joint candidate added under a change dated before today is entered under that change, as an
// officer is, so it can be deleted under it again: the list offers Delete and the row goes.
TEST_F(ChildLists, AJointCandidateAddedUnderAnEarlierChangeCanBeDeletedUnderIt)
{
    const long c = addCommittee({{"comm_type_code", "JNT"}, {"comm_level_code", "S"}, {"Name_ID", addName("UNITY SLATE")},
                                 {"event_name", "GALA"}, {"event_location", "HALL"}});
    addAccount(c, "CHK1");
    // Entered one day before the change date, this row is the counterpart: it must stay
    // undeletable while the new one beside it can go.
    addOfficerRow(c, "CND", addPerson("BOB", "RAY"), {{"share", 50.0}, {"date_entered", "2024-03-14"}});
    auto w = openWindow(2, c, "03/15/2024");
    drive::showActive(w.get());
    toTab(w, 7);
    answerFinder(addPerson("ANN", "LEE"));
    onDialog("frmCandidate", typedJointCandidate("50"));
    click(button(w, "cmdCandidateAdd"));
    auto* lv = list(w, "lvwCandidate");
    ASSERT_EQ(drive::cells(lv, 5), QStringList({"BOB RAY", "ANN LEE"})) << boxTexts().toStdString();
    // The ID typed in the dialog picks out the new row, as the other candidate was given none.
    // date() cuts off any time of day, so the check is on the day alone, and that day is the
    // change date and not the day the test is run.
    EXPECT_EQ(scalar("SELECT date(date_entered) FROM comm_officer WHERE name_code = 'CND' AND cand_id = 'C00001'").text(),
              "2024-03-15");
    drive::clickRow(lv, 0);
    EXPECT_FALSE(button(w, "cmdCandidateDelete")->isEnabled()) << "entered under another change";
    drive::clickRow(lv, 1);
    ASSERT_TRUE(button(w, "cmdCandidateDelete")->isEnabled());
    click(button(w, "cmdCandidateDelete"));
    EXPECT_EQ(drive::cells(lv, 5), QStringList({"BOB RAY"}));
    // The count in the table confirms that the row left the books as well as the list.
    EXPECT_EQ(scalar("SELECT count(*) FROM comm_officer WHERE name_code = 'CND'").toLong(), 1);
}

// A candidate committee holds its one candidate on a tab of fields and not in a list the user adds
// to. The same dialog serves both, told by IsJoint which of the two it is working for.
TEST_F(ChildLists, SingleCandidateIsAddedThroughTheCandidateTab)
{
    const long c = addCommittee({{"comm_type_code", "CNC"}, {"comm_level_code", "S"}, {"Name_ID", addName("FRIENDS OF ANN")},
                                 {"election_cycle_length", 4}, {"last_election_year", 2024}});
    addAccount(c, "CHK1");
    auto w = openWindow(2, c, "06/15/2026");
    EXPECT_FALSE(button(w, "cmdOk")->isEnabled()) << "a candidate committee needs its candidate";
    toTab(w, 4);
    auto* edit = button(w, "cmdCandNameEdit");
    EXPECT_EQ(edit->text(), "&Add Candidate");
    const long ann = addPerson("ANN", "LEE", {{"m_address1", "9 PINE RD"}, {"m_city", "CEDAR"}, {"m_state", "TW"}, {"m_zip", "12345"}});
    answerFinder(ann);
    // Starts as true because false is expected, so the value has to come from the dialog itself.
    bool joint = true;
    onDialog("frmCandidate", [&](QDialog& d) {
        joint = static_cast<frmCandidate&>(d).IsJoint();
        click(child<QPushButton>(&d, "cmdCandidateFind"));
        // ID, office and jurisdiction are typed in small letters to show that they reach the
        // committee window in capitals, as c00123 becomes C00123.
        drive::type(child<QLineEdit>(&d, "txtCandID"), "c00123");
        drive::type(child<QLineEdit>(&d, "txtOffice"), "state senate");
        drive::type(child<QLineEdit>(&d, "txtJurisdiction"), "district 4");
        choose(child<QComboBox>(&d, "cboParty"), "REPUBLICAN");
        click(child<QPushButton>(&d, "cmdOk"));
    });
    click(edit);
    EXPECT_FALSE(joint);
    // The label is compared character for character, including the line breaks, the space before
    // the city and the one before the comma. A change to how the address is put together has to be
    // made here too.
    EXPECT_EQ(ctl<QLabel>(w, "lblCandName")->text(), "ANN LEE\n9 PINE RD\n CEDAR , TW 12345");
    EXPECT_EQ(ctl<QLineEdit>(w, "txtCandID")->text(), "C00123");
    EXPECT_EQ(ctl<QLineEdit>(w, "txtOffice")->text(), "STATE SENATE");
    EXPECT_EQ(ctl<QLineEdit>(w, "txtJurisdiction")->text(), "DISTRICT 4");
    EXPECT_EQ(ctl<QComboBox>(w, "cboParty")->currentText(), "REPUBLICAN");
    // The button's caption tells which of the two it will do: it offers Add while there is no
    // candidate and Edit once there is one.
    EXPECT_EQ(edit->text(), "&Edit Candidate");
    EXPECT_TRUE(button(w, "cmdOk")->isEnabled());
    // The flag goes by the change date: reports that began by then.
    EXPECT_EQ(scalar("SELECT date_last_modified FROM comm_officer WHERE name_code = 'CND'").text(), "6/15/2026");
}

// ---------------------------------------------------------------- organisations

TEST_F(ChildLists, OrganisationListShowsNoOfficerOrCandidateRows)
{
    const long c = addCommittee({{"comm_type_code", "PAC"}, {"comm_level_code", "S"}, {"Name_ID", addName("BUILDERS PAC")},
                                 {"pac_type_code", "PE"}});
    for (const char* code : {"TRS", "CST", "CND", "AST"})
        addOfficerRow(c, code, addPerson(code, "PERSON"));
    addOfficerRow(c, "ORG", addName("UNION HALL"), {{"is_parent_entity", true}, {"relationship", "PARENT ENTITY"}});
    addOfficerRow(c, "ORG", addName("SISTER LOCAL"), {{"relationship", "AFFILIATE"}});
    // A code that is neither an officer, a candidate nor ORG. It is listed all the same, because
    // the list is made by leaving out the known officer and candidate codes and not by asking for
    // ORG.
    addOfficerRow(c, "XYZ", addName("OTHER KIND"));
    // Left out because its name record carries a deletion date, though the organisation row itself
    // has none.
    addOfficerRow(c, "ORG", addName("GONE FROM BOOK", true, {{"date_deleted", "2025-01-01"}}));
    auto w = openWindow(2, c, "06/15/2026");
    auto* lv = list(w, "lvwOrg");
    EXPECT_EQ(drive::headers(lv), QStringList({"UID", "UNameID", "NameID", "#", "Name", "Relationship", "IsParent", "CanDelete"}));
    EXPECT_EQ(hiddenColumns(lv), std::vector<int>({0, 1, 2, 6, 7}));
    EXPECT_EQ(drive::cells(lv, 4), QStringList({"UNION HALL", "SISTER LOCAL", "OTHER KIND"}));
    EXPECT_EQ(drive::cells(lv, 6), QStringList({"True", "False", "False"}));
    toTab(w, 5);
    drive::clickRow(lv, 0);
    EXPECT_FALSE(button(w, "cmdOrgDelete")->isEnabled()) << "the parent entity of a parent-entity PAC stays";
    drive::clickRow(lv, 1);
    EXPECT_TRUE(button(w, "cmdOrgDelete")->isEnabled());
    // Another PAC type: even the parent entity may go.
    choose(ctl<QComboBox>(w, "cboPACType"), "NON-CONNECTED");
    // The delete rule goes by the PAC type now chosen in the window, even before OK has stored it.
    // Row 0 is clicked again since row 1 was the one selected.
    drive::clickRow(lv, 0);
    EXPECT_TRUE(button(w, "cmdOrgDelete")->isEnabled());
    click(button(w, "cmdOrgDelete"));
    EXPECT_EQ(drive::cells(lv, 4), QStringList({"SISTER LOCAL", "OTHER KIND"}));
}

// OK has two stages here: it is enabled while the parent entity is still missing, and only the
// click runs the validation that asks for it. The test goes through the refusal, adds the
// organisation and ends with the window closed.
TEST_F(ChildLists, NewOrganisationOfAParentEntityPacIsPresetAsParent)
{
    const long c = addCommittee({{"comm_type_code", "PAC"}, {"comm_level_code", "F"}, {"Name_ID", addName("BUILDERS PAC")},
                                 {"pac_type_code", "PE"}, {"pac_category_code", "BUS"}, {"pac_type_desc", "TRADE"},
                                 {"member_definition", "MEMBERS"}});
    addAccount(c, "CHK1");
    auto w = openWindow(2, c, "06/15/2026");
    toTab(w, 5);
    EXPECT_TRUE(button(w, "cmdOk")->isEnabled());
    // Validation asks for the parent entity of a federal parent-entity PAC.
    click(button(w, "cmdOk"));
    ASSERT_FALSE(boxes->shown.empty());
    EXPECT_TRUE(boxes->shown[0].text.endsWith("An organization needs to be added on the PAC tab for Parent Entity type PACs."));
    // The box of the refused attempt is cleared, so that the empty check at the end speaks for the
    // second attempt alone.
    boxes->clear();
    answerFinder(addName("UNION HALL", true, {{"name_type_code", "ORG"}}));
    bool preset = false;
    onDialog("frmConnectedOrg", [&](QDialog& d) {
        preset = child<QCheckBox>(&d, "chkParent")->isChecked();
        click(child<QPushButton>(&d, "cmdOrgFind"));
        click(child<QPushButton>(&d, "cmdOk"));
    });
    click(button(w, "cmdOrgAdd"));
    EXPECT_TRUE(preset);
    // Nothing was typed for the relationship in the dialog; the text follows from the parent box
    // being ticked beforehand.
    EXPECT_EQ(drive::cells(list(w, "lvwOrg"), 5), QStringList({"PARENT ENTITY"}));
    click(button(w, "cmdOk"));
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    EXPECT_FALSE(w->isVisible());
}

// ---------------------------------------------------------------- public finance

TEST_F(ChildLists, OnlyACandidateCommitteeListsItsPublicFinance)
{
    for (const char* type : {"PAC", "JNT", "CNC"}) {
        SCOPED_TRACE(type);
        const long c = addCommittee({{"comm_type_code", type}, {"Name_ID", addName("FUND")}});
        // The same kind of row is stored for each type, so the committee's type alone decides
        // whether it is listed: one row for CNC, none for PAC and JNT.
        insert("comm_public_finance", {{"committee_id", c}, {"office_code", "AUD"}, {"election_year", "2026"}});
        auto w = openWindow(2, c, "06/15/2026");
        EXPECT_EQ(drive::rowCount(list(w, "lvwFinance")), QString(type) == "CNC" ? 1 : 0);
    }
}

// An office that has expired takes its declarations out of the list, while a code with no office
// record at all keeps its row with an empty office name.
TEST_F(ChildLists, PublicFinanceListHidesOfficesThatOnlyExpired)
{
    const long c = addCommittee({{"comm_type_code", "CNC"}, {"comm_level_code", "S"}, {"Name_ID", addName("FRIENDS")},
                                 {"is_public_finance", true}});
    // The column name desc has to be quoted because it is a keyword in SQL. The office expired in
    // 2000, long before the change date used below.
    exec("INSERT INTO lk_office (code, \"desc\", Sequence, effective_date, expire_date) VALUES "
         "('OLD', 'ABOLISHED OFFICE', 90, '1990-01-01', '2000-01-01')");
    insert("comm_public_finance", {{"committee_id", c}, {"office_code", "AUD"}, {"Seat_name", "SEAT 1"}, {"election_year", "2026"},
                                   {"intent_date", "2025-12-01"}, {"certified_date", "2026-02-15"}});
    insert("comm_public_finance", {{"committee_id", c}, {"office_code", "OLD"}, {"election_year", "1998"}});
    // No office has been added under the code NONE, and the year is null. Both cells must come out
    // empty, with the rows after it still read.
    insert("comm_public_finance", {{"committee_id", c}, {"office_code", "NONE"}, {"election_year", tw::Value()}});
    // This row carries a deletion date and is still listed, as the expected cells below show with
    // MAYOR and 2022.
    insert("comm_public_finance", {{"committee_id", c}, {"office_code", "MAY"}, {"election_year", "2022"},
                                   {"date_deleted", "2023-01-01"}});
    auto w = openWindow(2, c, "06/15/2026");
    auto* lv = list(w, "lvwFinance");
    EXPECT_EQ(drive::headers(lv), QStringList({"UID", "Election Year", "Office", "Seat", "Intent Date", "Certified Date"}));
    EXPECT_EQ(hiddenColumns(lv), std::vector<int>({0}));
    EXPECT_EQ(drive::cells(lv, 2), QStringList({"STATE AUDITOR", "", "MAYOR"}));
    EXPECT_EQ(drive::cells(lv, 1), QStringList({"2026", "", "2022"})) << "a row without a year does not stop the list";
    EXPECT_EQ(lv->topLevelItem(0)->text(4), "12/01/2025");
    EXPECT_EQ(lv->topLevelItem(0)->text(5), "02/15/2026");
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    toTab(w, 10);
    // Add and Edit are enabled whatever is chosen.
    EXPECT_TRUE(button(w, "cmdFinanceAdd")->isEnabled());
    EXPECT_TRUE(button(w, "cmdFinanceEdit")->isEnabled());
    // Every row can be deleted, at once and without a question; sorting does nothing.
    clickHeader(lv, 1);
    EXPECT_EQ(drive::cells(lv, 1), QStringList({"2026", "", "2022"}));
    // Row 2 is the declaration of 2022, and its removal leaves the other two in their places.
    drive::clickRow(lv, 2);
    click(button(w, "cmdFinanceDelete"));
    EXPECT_EQ(drive::cells(lv, 1), QStringList({"2026", ""}));
    EXPECT_TRUE(boxes->shown.empty());
}

// A read of the committee window that the books refuse, as it begins or after its first row, says
// so in its own box, never a committee without that name, those officers, accounts, candidates,
// organisations or public finance, the rest of the window read as usual; its lookups that cannot be
// read leave a window to be looked at only, with the lookup box.
TEST_F(ChildLists, AReadTheBooksRefuseSaysSoInItsOwnBox)
{
    // sql is a piece of text that picks out the one read to be refused, shown is the control that
    // must stay empty, and message and procedure are the two parts of the box that name the failed
    // step. Rewording a query in the window can make its piece match nothing, and the case then
    // fails for want of a box.
    struct Case {
        const char* type;
        const char* sql;          // a part of the refused read's SQL
        const char* shown;        // the list or label that would show what it reads
        const char* message;
        const char* procedure;
    };
    const Case cases[] = {
        {"CNC", "select is_org, org_name, first_name, last_name, m_address1", "lblCommName",
         "Unable to display committee name information.", "GetAndDisplayCommitteeNameInfo"},
        {"CNC", "from comm_account CA", "lvwAccount", "Unable to display account information.", "GetAndDisplayAccountInfo"},
        {"CNC", "CO.name_code = 'CND'", "lvwCandidate", "Unable to display candidate information.", "GetAndDisplayCandidateInfo"},
        {"CNC", "from lk_name_type where is_officer = 1", "lvwOfficer", "Unable to display officer information.",
         "GetAndDisplayOfficerInfo"},
        {"CNC", "CO.name_code in (", "lvwOfficer", "Unable to display officer information.", "GetAndDisplayOfficerInfo"},
        {"CNC", "from comm_public_finance cpf", "lvwFinance", "Unable to display public finance information.",
         "GetAndDisplayPublicFinanceInfo"},
        {"PAC", "is_officer = 1 or code = 'CND'", "lvwOrg", "Unable to display organization information.", "GetAndDisplayOrgInfo"},
        {"PAC", "CO.name_code not in (", "lvwOrg", "Unable to display organization information.", "GetAndDisplayOrgInfo"},
        {"CNC", "from lk_fund_type", "lblCommName", "Error retrieving lookup data.", "GetandPopulateLookupData"},
    };
    for (const ReadFault fault : {ReadFault::AtFirstStep, ReadFault::AfterFirstRow}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.sql) + (fault == ReadFault::AtFirstStep ? " at its first step" : " after its first row"));
            // Every kind of child gets two rows, so that a read broken off after its first row has
            // already delivered something. The list must still end up empty, with no part of the
            // answer shown as if it were the whole.
            const long c = addCommittee({{"comm_type_code", k.type}, {"Name_ID", addName("FRIENDS OF THE PARK")}});
            for (const char* code : {"TRS", "CST"})
                addOfficerRow(c, code, addPerson("TOM", code));
            for (const char* code : {"CND", "CND"})
                addOfficerRow(c, code, addPerson("ANN", code));
            for (const char* code : {"ORG", "ORG"})
                addOfficerRow(c, code, addName(QStringLiteral("LABOUR UNION ") + code), {{"relationship", "AFFILIATE"}});
            addAccount(c, "CHK1");
            addAccount(c, "CHK2");
            for (const char* year : {"2024", "2026"})
                insert("comm_public_finance", {{"committee_id", c}, {"office_code", "AUD"}, {"election_year", year}});
            // Set after the rows are stored and before the window opens, so that the refusal falls
            // on the window's own reads and not on the preparation.
            failReads(QString::fromLatin1(k.sql), fault);
            boxes->clear();
            auto w = openWindow(2, c, "06/15/2026");
            // Exactly one box: the refused read reports itself once, and the other reads go on
            // without adding any of their own.
            EXPECT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
            for (const auto& b : boxes->shown) {
                EXPECT_EQ(b.title, "Tarnwick Error Notification");
                EXPECT_TRUE(b.text.startsWith(QString::fromLatin1(k.message) + "\r\n")) << boxTexts().toStdString();
                EXPECT_TRUE(b.text.contains(QStringLiteral("[frmCommitteeInfo.") + k.procedure + u']'));
                EXPECT_TRUE(b.text.contains("disk I/O error")) << boxTexts().toStdString();
            }
            // Controls whose names start with lvw are lists and are checked by their row count;
            // the rest are labels, which must not show the committee's name.
            if (QString::fromLatin1(k.shown).startsWith(u"lvw"))
                EXPECT_EQ(list(w, k.shown)->topLevelItemCount(), 0);
            else
                EXPECT_FALSE(ctl<QLabel>(w, k.shown)->text().contains("FRIENDS OF THE PARK"));
            // This setting is shared by the whole class and outlasts the window, so it is cleared
            // before the next case stores its rows. The checks above are all of the EXPECT kind,
            // which go on after a failure; an ASSERT would leave the test with the refusal still
            // in force.
            RefusingConnection::failsReads() = {};
        }
    }
}

TEST_F(ChildLists, PublicFinanceDeclarationsOpenInTheItemWindow)
{
    const long c = addCommittee({{"comm_type_code", "CNC"}, {"comm_level_code", "M"}, {"Name_ID", addName("FRIENDS")},
                                 {"is_public_finance", true}});
    const long row = insert("comm_public_finance", {{"committee_id", c}, {"office_code", "MAY"}, {"election_year", "2026"}});
    // Without the item window a declaration cannot be opened: the box says so.
    auto w = openWindow(2, c, "06/15/2026");
    toTab(w, 10);
    click(button(w, "cmdFinanceAdd"));
    ASSERT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Cannot open window for new public finance."));
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmCommitteeInfo.OpenPublicFinanceWindow]"));
    boxes->clear();

    // The properties are copied at the moment the item window is run, so the checks do not depend
    // on that window still existing afterwards.
    struct Given {
        long itemType, itemID, committeeID;
        QString commLevel, commType;
        int mode;
    };
    std::vector<Given> given;
    // Registers two functions under the name: the first makes the window for its owner, the second
    // is run in place of showing it. Since the first makes nothing but a FakeItemWindow, the cast
    // in the second is sound.
    tw::windows().add("frmItemInfo", {[](QWidget* owner) -> QObject* {
                                          auto* d = new FakeItemWindow(owner);
                                          d->setObjectName("frmItemInfo");
                                          return d;
                                      },
                                      [&](QObject& o) {
                                          auto& d = static_cast<FakeItemWindow&>(o);
                                          given.push_back({d.itemType, d.itemID, d.committeeID, d.commLevel, d.commType, d.mode});
                                          // The declaration is saved: the list shows it.
                                          insert("comm_public_finance", {{"committee_id", c}, {"office_code", "AUD"},
                                                                         {"election_year", "2028"}});
                                          // Comes after the insert on purpose: the list read again
                                          // on this signal has to find the declaration of 2028
                                          // already in the books.
                                          emit d.FormComplete(77);
                                          return int(QDialog::Accepted);
                                      }});
    click(button(w, "cmdFinanceAdd"));
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0].itemType, 9);
    // A key of 0 with mode 1 asks for a new declaration; Edit below passes the row's own key with
    // mode 2.
    EXPECT_EQ(given[0].itemID, 0);
    EXPECT_EQ(given[0].committeeID, c);
    EXPECT_EQ(given[0].commLevel, "M");
    EXPECT_EQ(given[0].commType, "CNC");
    EXPECT_EQ(given[0].mode, 1);
    auto* lv = list(w, "lvwFinance");
    EXPECT_EQ(drive::cells(lv, 1), QStringList({"2026", "2028"}));

    // Edit with nothing chosen opens nothing; with a row chosen, that row.
    click(button(w, "cmdFinanceEdit"));
    // The count stays at one, so the click with no row chosen did not reach the item window at
    // all.
    EXPECT_EQ(given.size(), 1u);
    drive::clickRow(lv, 0);
    click(button(w, "cmdFinanceEdit"));
    ASSERT_EQ(given.size(), 2u);
    EXPECT_EQ(given[1].itemID, row);
    EXPECT_EQ(given[1].mode, 2);
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    click(button(w, "cmdCancel"));

    // A committee looked at view only opens its declarations view only, by View and by a double-click.
    w = openWindow(3, c);
    toTab(w, 10);
    // The old window was destroyed when w took the new one, so the earlier list pointer is no
    // longer valid and has to be fetched again.
    lv = list(w, "lvwFinance");
    EXPECT_EQ(button(w, "cmdFinanceEdit")->text(), "&View");
    drive::clickRow(lv, 0);
    click(button(w, "cmdFinanceEdit"));
    drive::doubleClickRow(lv, 0);
    // One Add, one Edit, one View and one double-click make four openings. The last two both carry
    // mode 3, so neither way in lets a declaration be changed from a committee that is only being
    // looked at.
    ASSERT_EQ(given.size(), 4u);
    EXPECT_EQ(given[2].mode, 3);
    EXPECT_EQ(given[3].mode, 3);
    EXPECT_EQ(given[3].itemID, row);
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
}

}

#include "childlists_test.moc"
