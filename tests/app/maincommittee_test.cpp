// The main window: the committee chooser, the report list, the menu rules and the commands.
#include "ShellWindows.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "ProgramWindows.h"
#include "CurrentCommittee.h"
#include "RefusingConnection.h"
#include "clsCommitteeInfo.h"
#include "frmCommitteeInfo.h"
#include "frmCommittee.h"
#include "frmNameList.h"
#include "modGlobal.h"
#include "modLvwAPI.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTreeView>

using tw::Value;
using tw::ui::Answer;

namespace {

// A stand-in for the name list: what the main window sets on it by name, and nothing else.
class FakeNameList : public QDialog {
    Q_OBJECT
    Q_PROPERTY(WindowMode Mode MEMBER mode)
    Q_PROPERTY(bool LoadFromMain MEMBER loadFromMain)
    Q_PROPERTY(QString NameType MEMBER nameType)
    Q_PROPERTY(long OrgID MEMBER orgId)
    Q_PROPERTY(QString OrgType MEMBER orgType)
public:
    // The object name is fixed here and does not follow the name the class is registered under:
    // the transaction list test registers this same class as frmTransList, and it still calls
    // itself frmNameList.
    explicit FakeNameList(QWidget* owner) : QDialog(owner) { setObjectName("frmNameList"); }
    // The MEMBER properties read and write these fields directly, with no setter in between, so a
    // test sees exactly what the main window set. A setting the main window skips keeps the start
    // value given here.
    WindowMode mode{};
    bool loadFromMain = false;
    // Starts as a text the main window is not expected to send. The expected value is the empty
    // string, so an empty start value could not tell "set to every type" from "not set at all".
    QString nameType = "unset";
    long orgId = 0;
    QString orgType;
};

// Tests here first put rows in the books, then call open(), because Load() reads the committee
// list and, when there is just one committee, chooses it and runs its checks at once. Message
// boxes collect in boxes and modal windows in dialogs. Both belong to the fixture, so answers and
// dialog handlers have to be in place before the command that needs them.
class MainWindow : public twtest::TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        ProgramWindows::Register();
    }
    // Stores one open committee and returns its unique_id. An empty name is stored as null, not as
    // empty text. The organisation type is C; the fund test changes it to F afterwards. Tests with
    // two committees pass a different agency ID for the second, so that the ID shown tells which
    // one is current.
    long committee(const QString& name, const QString& type = "PAC", const QString& level = "S",
                   const QString& tav = "ABC-123456-P-001")
    {
        return insert("comm_info", {{"Comm_name", name.isEmpty() ? Value() : Value(name)},
                                    {"comm_type_code", type},
                                    {"comm_level_code", level},
                                    {"org_type_code", "C"},
                                    {"tav_id", tav},
                                    {"date_effective", "2020-01-01"},
                                    {"org_date", "2020-01-01"},
                                    {"election_cycle_length", 2},
                                    {"last_election_year", 2024}});
    }
    // A credit-card expenditure: the validity checks report it.
    void badExpenditure(long id)
    {
        // Has to be stored before the committee is chosen: the checks run at the choice, and a
        // later activation of the window does not run them again.
        insert("expenditures", {{"committee_id", id}, {"payment_form", "CCD"}, {"date_effective", "2024-01-01"}});
    }
    // Counts over the boxes shown since the last boxes->clear(), so it is a running total. A
    // second run of the checks would turn an expected 1 into 2.
    int checkBoxes() const
    {
        int n = 0;
        for (const auto& b : boxes->shown)
            n += b.title == "Data Validity Check";
        return n;
    }
    // Loads the window without showing it, which is enough for tests that read texts or trigger
    // actions. Tests that depend on real activation, clicks or header sorting call
    // drive::showActive afterwards. The caller owns the window, and it goes at the end of the test
    // unless it is reset sooner.
    std::unique_ptr<frmCommittee> open()
    {
        auto w = std::make_unique<frmCommittee>();
        w->Load();
        return w;
    }
    // These four find a control by its object name and type. findChild gives null when either does
    // not match, and the tests use the result unchecked, so a control renamed in the window has to
    // be renamed here too.
    static QComboBox* chooser(frmCommittee& w) { return w.findChild<QComboBox*>("cboCommittee"); }
    static QAction* action(frmCommittee& w, const char* name) { return w.findChild<QAction*>(name); }
    static QMenu* menu(frmCommittee& w, const char* name) { return w.findChild<QMenu*>(name); }
    static QTreeView* reports(frmCommittee& w) { return w.findChild<QTreeView*>("lvReports"); }
    // Reads one column from top to bottom in the order shown, so the same helper checks both
    // content and sorting. A list without rows gives an empty QStringList, which the tests compare
    // with directly.
    static QStringList column(QTreeView* lv, int c)
    {
        QStringList out;
        for (int i = 0; i < modLvwAPI::RowCount(lv); ++i)
            out << modLvwAPI::CellText(lv, i, c);
        return out;
    }
};

TEST_F(MainWindow, AnEmptyDataFileHasNoCommittee)
{
    auto w = open();
    EXPECT_EQ(chooser(*w)->count(), 0);
    EXPECT_EQ(chooser(*w)->currentIndex(), -1);
    // -1 stands for no current committee, both here and as the chooser's index. The ID held by the
    // committee facts differs: it is 0 when there are none.
    EXPECT_EQ(CurrentCommittee::ID(), -1);
    EXPECT_FALSE(menu(*w, "mnuInfo")->menuAction()->isEnabled());
    EXPECT_FALSE(menu(*w, "mnuReport")->menuAction()->isEnabled());
    EXPECT_FALSE(action(*w, "mnuOrgCommChange")->isEnabled());
    // The one committee command checked here that has to stay on, since a first committee could
    // not be entered otherwise.
    EXPECT_TRUE(action(*w, "mnuOrgCommNew")->isEnabled());
    EXPECT_EQ(w->statusBar()->currentMessage(), "No Committee Selected.");
    EXPECT_EQ(w->findChild<QLabel*>("lblCommittee_0")->text(), "Org Name");
    EXPECT_EQ(action(*w, "mnuOrgCommClose")->text(), "&Delete");
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(MainWindow, OneCommitteeIsChosenAtLoadAndCheckedOnce)
{
    const long id = committee("FRIENDS OF QUARVEL");
    badExpenditure(id);
    auto w = open();
    // Nobody chose anything: with a single committee in the books, Load() picks it and runs its
    // checks, which is why one check box is already there.
    EXPECT_EQ(chooser(*w)->currentIndex(), 0);
    EXPECT_EQ(CurrentCommittee::ID(), id);
    EXPECT_EQ(CurrentCommittee::TavID(), "ABC-123456-P-001");
    EXPECT_EQ(w->findChild<QLineEdit*>("txtIDNumber")->text(), "ABC-123456-P-001");
    EXPECT_EQ(checkBoxes(), 1);
    EXPECT_TRUE(w->statusBar()->currentMessage().isEmpty());   // cleared once a committee is chosen
    EXPECT_TRUE(menu(*w, "mnuInfo")->menuAction()->isEnabled());
    // Stands for coming back to the window. The count staying at 1 shows that activation reads
    // again without repeating the checks.
    w->onActivated();
    EXPECT_EQ(checkBoxes(), 1);
}

TEST_F(MainWindow, WithTwoCommitteesTheUsersChoiceRunsTheChecksOnce)
{
    committee("ALPHA");
    const long b = committee("BETA", "PAC", "S", "ABC-000002-P-001");
    badExpenditure(b);
    auto w = open();
    // With two committees Load() must not guess, so nothing is chosen and no check has run yet,
    // even though BETA has a row the checks would report.
    EXPECT_EQ(chooser(*w)->currentIndex(), -1);
    EXPECT_EQ(CurrentCommittee::ID(), -1);
    // Setting the index from code is handled like the treasurer's own choice. Index 1 is BETA, the
    // committee with the bad expenditure, so exactly one check box follows.
    chooser(*w)->setCurrentIndex(1);
    EXPECT_EQ(CurrentCommittee::ID(), b);
    EXPECT_EQ(checkBoxes(), 1);
    w->onActivated();
    w->onActivated();
    EXPECT_EQ(checkBoxes(), 1);
}

TEST_F(MainWindow, ChooserTextsOldIdAndEntityCaption)
{
    // No name, no level and the type IXE: the chooser has to build a text from the agency ID, and
    // the type switches the window to its entity captions and menus.
    const long unnamed = committee("", "IXE", "", "QQQ-000001-E-001");
    exec("UPDATE comm_info SET old_stavid = 'OLD-1' WHERE unique_id = ?", {Value(unnamed)});
    committee("ZETA", "PAC");
    auto w = open();
    QComboBox* c = chooser(*w);
    ASSERT_EQ(c->count(), 2);
    const int i = c->findText("(unknown committee name) id: QQQ-000001-E-001");
    ASSERT_GE(i, 0);
    c->setCurrentIndex(i);
    EXPECT_EQ(w->findChild<QLabel*>("lblCommittee_0")->text(), "Entity Name");
    // isHidden() is used because the main window is not shown in this test. isVisible() would be
    // false for any child of an unshown window and would prove nothing.
    EXPECT_FALSE(w->findChild<QLineEdit*>("txtOldID")->isHidden());
    for (const char* hidden : {"mnuInfoDebts", "mnuInfoGoods", "mnuInfoTransfers", "mnuInfoSales", "mnuElectionSetup",
                               "mnuInfoSeparator2", "mnuInfoSeparator3", "mnuInfoSeparator4", "mnuReportSeparator2"})
        EXPECT_FALSE(action(*w, hidden)->isVisible()) << hidden;
    // Going back to an ordinary committee checks the other direction: the caption, the old ID box
    // and the hidden commands have to be set anew at each choice, not only changed when an entity
    // is chosen.
    c->setCurrentIndex(c->findText("ZETA"));
    EXPECT_EQ(w->findChild<QLabel*>("lblCommittee_0")->text(), "Org Name");
    EXPECT_TRUE(w->findChild<QLineEdit*>("txtOldID")->isHidden());
    EXPECT_TRUE(action(*w, "mnuInfoDebts")->isVisible());
}

TEST_F(MainWindow, MenuRulesByLevelAccountsAndParty)
{
    // One row per rule. accounts and transfers are numbers of rows to store, the flags after
    // parentPac are the expected results. The goods rule has no flag of its own, as it is expected
    // to equal debts, and expenditures are expected on in each case.
    struct Case {
        const char* name;
        const char* type;
        const char* level;
        const char* partyGroup;
        int accounts;
        int transfers;
        bool parentPac;
        bool receipts, debts, transfersOn, viewOnly, sales;
    };
    // Transfers go by the accounts first: 2 accounts give them in full, 1 account with 2 transfers
    // gives view only, 1 account with none turns them off. The federal rows have 2 accounts and
    // still get no transfers, so the level overrides the count. Exempt sales need both the type
    // PTY and the group EXE, which the last three rows show by changing one at a time.
    const Case cases[] = {
        {"federal pac with parent", "PAC", "F", "", 2, 0, true, true, false, false, false, false},
        {"federal pac without parent", "PAC", "F", "", 2, 0, false, false, false, false, false, false},
        {"two accounts", "PAC", "S", "", 2, 0, false, true, true, true, false, false},
        {"one account, transfers", "PAC", "S", "", 1, 2, false, true, true, true, true, false},
        {"one account, none", "PAC", "S", "", 1, 0, false, true, true, false, false, false},
        {"exempt party", "PTY", "S", "EXE", 0, 0, false, true, true, false, false, true},
        {"other party", "PTY", "S", "OTH", 0, 0, false, true, true, false, false, false},
        {"exe group, not a party", "PAC", "S", "EXE", 0, 0, false, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        // The committees of earlier cases stay in the books. Accounts and transfers are stored
        // under the new id, so the counts of one case do not run into the next.
        const long id = committee(c.name, c.type, c.level);
        exec("UPDATE comm_info SET party_group_code = ? WHERE unique_id = ?", {Value(c.partyGroup), Value(id)});
        for (int i = 0; i < c.accounts; ++i)
            insert("comm_account", {{"committee_id", id}, {"date_effective", "2020-01-01"}});
        for (int i = 0; i < c.transfers; ++i)
            insert("transfers", {{"Committee_id", id}, {"date_effective", "2020-01-01"}});
        // A parent takes two things here: the PE code on the committee and an officer row marked
        // as parent entity that points to an organisation in name_info. For a federal committee
        // this is what turns receipts on, as the first two cases differ in nothing else.
        if (c.parentPac) {
            exec("UPDATE comm_info SET pac_type_code = 'PE' WHERE unique_id = ?", {Value(id)});
            const long org = insert("name_info", {{"org_name", "PARENT CO"}, {"name_type_code", "ORG"}});
            insert("comm_officer", {{"committee_id", id}, {"name_id", org}, {"name_code", "ORG"},
                                    {"is_parent_entity", 1}, {"date_effective", "2020-01-01"}});
        }
        clsCommitteeInfo ci;
        ci.setID(id);
        // The facts have to be read before RulesFor is asked. The rules work on the facts object
        // alone, so no window is needed for this test.
        ASSERT_TRUE(ci.GetCommitteeInfo()) << c.name;
        const auto r = frmCommittee::RulesFor(&ci);
        EXPECT_EQ(r.receipts, c.receipts) << c.name;
        EXPECT_EQ(r.debts, c.debts) << c.name;
        EXPECT_EQ(r.goods, c.debts) << c.name;
        EXPECT_TRUE(r.expenditures) << c.name;
        EXPECT_EQ(r.transfers, c.transfersOn) << c.name;
        EXPECT_EQ(r.transfersViewOnly, c.viewOnly) << c.name;
        EXPECT_EQ(r.exemptSales, c.sales) << c.name;
    }
    // A null pointer is valid input and means that no committee is chosen.
    EXPECT_FALSE(frmCommittee::RulesFor(nullptr).committeeChosen);
}

// Choosing a committee counts only what the menus go by: its accounts, and its transfers when it has
// one account or none; its receipts, expenditures, debts, goods and officers are not counted.
// What the committee window or a transfer list saved shows in the menus once the main window is
// back: after the committee window closes, or when the main window is activated again.
TEST_F(MainWindow, TheTransfersCommandFollowsTheCountsSavedSinceTheLastChoice)
{
    const long a = committee("ALPHA");
    const long b = committee("BETA", "PAC", "S", "ABC-000002-P-001");
    // Returns the new account's id, which is needed further down to close ALPHA's second account
    // again.
    auto account = [&](long id) { return insert("comm_account", {{"committee_id", id}, {"date_effective", "2020-01-01"}}); };
    account(a);
    account(b);
    account(b);
    // Rows for a table that must not turn up in counted: choosing a committee is expected to leave
    // its receipts uncounted.
    for (int i = 0; i < 3; ++i)
        insert("receipts", {{"Committee_id", a}, {"date_effective", "2020-01-01"}});
    QStringList counted;
    // Used only to listen: it answers ReadFault::None to each statement, so nothing is refused.
    // The match is case sensitive, capital F in From included. Split at blanks, "select count(*)
    // From comm_account ..." has the table as part 3, counting from 0.
    twtest::RefusingConnection::install({}, [&](const QString& sql, const std::vector<Value>&) {
        if (sql.startsWith(QLatin1String("select count(*) From ")))   // a count of the committee's rows
            counted << sql.section(QLatin1Char(' '), 3, 3);                // the table counted
        return twtest::ReadFault::None;
    });
    // Follows the install, and comes before the window is opened, so that the window's reads pass
    // through the listener. The other tests that install one keep the same order.
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
    auto w = open();
    drive::showActive(w.get());
    QComboBox* c = chooser(*w);
    QAction* transfers = action(*w, "mnuInfoTransfers");
    // Drops what the load itself may have counted, so that the list holds the statements of this
    // one choice.
    counted.clear();
    drive::choose(c, "ALPHA");
    // ALPHA has 1 account, so its transfers have to be counted as well to decide between view only
    // and off. BETA below has 2, which settles the matter, and a count of its transfers would be
    // wasted.
    EXPECT_EQ(counted, QStringList({"comm_account", "transfers"}));
    EXPECT_FALSE(transfers->isEnabled()) << "one account, no transfers";
    counted.clear();
    drive::choose(c, "BETA");
    EXPECT_EQ(counted, QStringList({"comm_account"}));
    EXPECT_TRUE(transfers->isEnabled()) << "two accounts";

    // The committee window adds ALPHA's second account.
    drive::choose(c, "ALPHA");
    ASSERT_FALSE(transfers->isEnabled());
    long second = 0;
    // Plays the user inside the modal window: stores a second account for ALPHA, then closes. It
    // has to be set before the command is triggered, as the checks after trigger() rely on the
    // window having come and gone.
    dialogs->on("frmCommitteeInfo", [&](QDialog& d) {
        second = account(a);
        d.close();
    });
    action(*w, "mnuOrgCommBrowse")->trigger();
    ASSERT_EQ(dialogs->opened, std::vector<QString>({"frmCommitteeInfo"}));
    EXPECT_TRUE(transfers->isEnabled()) << "two accounts now";
    // A transfer saved in the transfer list, then the second account closed: view only.
    insert("transfers", {{"Committee_id", a}, {"date_effective", "2020-01-01"}});
    // Closing is a date in date_deleted; the row stays. ALPHA is back to 1 open account but now
    // has 1 transfer, so the command stays on for viewing only.
    exec("UPDATE comm_account SET date_deleted = '2026-06-15' WHERE unique_id = ?", {Value(second)});
    // Activation has to count again here, because the rows were changed behind the window's back
    // with no new choice of committee.
    w->onActivated();
    EXPECT_TRUE(transfers->isEnabled()) << "its transfers are shown";
    drive::choose(transfers);
    QWidget* list = nullptr;
    // The transfers list is looked for among the open top-level windows, not in dialogs->opened,
    // because it stays open beside the main window while the test goes on.
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == "frmTransList" && t->isVisible())
            list = t;
    ASSERT_TRUE(list) << "the transfers list did not open";
    EXPECT_EQ(list->property("Mode").toInt(), 3) << "view only";
    list->close();
    // The transfer deleted as well: nothing to show.
    exec("UPDATE transfers SET date_deleted = '2026-06-15'");
    w->onActivated();
    EXPECT_FALSE(transfers->isEnabled());
    // The listener writes to counted, a local of this test, and the hook outlives the test. Left
    // in place, it would be called with a reference to a variable that is gone.
    twtest::RefusingConnection::failsReads() = {};
}

TEST_F(MainWindow, DeleteAsksThenClosesTheCommittee)
{
    const long a = committee("ALPHA");
    committee("BETA", "PAC", "S", "ABC-000002-P-001");
    auto w = open();
    chooser(*w)->setCurrentIndex(0);
    boxes->clear();
    // The answer is queued before the command, since the question is asked and answered while
    // trigger() runs.
    boxes->expect(Answer::No);
    action(*w, "mnuOrgCommClose")->trigger();
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].title, "Committee Delete Verify");
    EXPECT_EQ(boxes->shown[0].text,
              "You have selected to delete the following committee:\r\n\r\n\tALPHA\r\n\r\nDo you wish to do so?");
    // After No the committee must be untouched in the books as well as in the chooser, so both are
    // checked.
    EXPECT_TRUE(scalar("SELECT date_deleted FROM comm_info WHERE unique_id = ?", {Value(a)}).isNull());
    EXPECT_EQ(chooser(*w)->count(), 2);

    boxes->expect(Answer::Yes);
    action(*w, "mnuOrgCommClose")->trigger();
    // Appending the empty text makes SQLite return the date as text, so the stored form itself is
    // compared. Deleting only fills date_deleted: the row is still found by its id, while the
    // chooser leaves it out. The test passes no date, so the expected day depends on the program's
    // today being fixed at 2026-06-15.
    EXPECT_EQ(scalar("SELECT date_deleted || '' FROM comm_info WHERE unique_id = ?", {Value(a)}).text(), "2026-06-15");
    ASSERT_EQ(chooser(*w)->count(), 1);
    EXPECT_EQ(chooser(*w)->currentText(), "BETA");   // the one left is chosen
}

TEST_F(MainWindow, ADeleteTheBooksRefuseIsSaidAndChangesNothing)
{
    const long a = committee("ALPHA");
    committee("BETA", "PAC", "S", "ABC-000002-P-001");
    auto w = open();
    chooser(*w)->setCurrentIndex(chooser(*w)->findText("ALPHA"));
    // The trigger refuses only updates that set date_deleted on comm_info, so reading and choosing
    // work as usual. RAISE(ABORT) undoes the statement and hands its text to the caller, which is
    // how "disk full" gets into the box.
    exec("CREATE TRIGGER refuse_close BEFORE UPDATE OF date_deleted ON comm_info BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    boxes->clear();
    boxes->expect(Answer::Yes);
    action(*w, "mnuOrgCommClose")->trigger();
    // Two boxes: the question, answered Yes, and then the error. The checks below look at index 1
    // for that reason.
    ASSERT_EQ(boxes->shown.size(), 2u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[1].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[1].text.startsWith("Unable to delete committee 'ALPHA'.")) << boxes->shown[1].text.toStdString();
    EXPECT_TRUE(boxes->shown[1].text.contains("[frmCommittee.CloseCommittee]"));
    EXPECT_TRUE(boxes->shown[1].text.contains("disk full"));
    EXPECT_TRUE(scalar("SELECT date_deleted FROM comm_info WHERE unique_id = ?", {Value(a)}).isNull());
    EXPECT_EQ(chooser(*w)->count(), 2);
    EXPECT_EQ(chooser(*w)->currentText(), "ALPHA") << "the committee is still there and still chosen";
}

TEST_F(MainWindow, ChangeWithoutAnEffectiveDateOpensNothing)
{
    committee("ALPHA");
    auto w = open();
    boxes->clear();
    action(*w, "mnuOrgCommChange")->trigger();   // the date dialog is closed by its close box
    // Just one window was opened, the one asking for the date. Without a date the command has to
    // stop before frmCommitteeInfo.
    ASSERT_EQ(dialogs->opened.size(), 1u);
    EXPECT_EQ(dialogs->opened[0], "frmMiscEntry");
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].text, "Cannot open committee for editing without an effective change date.");
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick");
    EXPECT_TRUE(w->EffectiveChangeDate().isEmpty());

    // The second try accepts the date the dialog offers without typing anything, so 06/15/2026
    // below is the dialog's own default. Both handlers are needed, since the committee window
    // opens straight after the date is accepted.
    dialogs->on("frmMiscEntry", [](QDialog& d) { d.findChild<QPushButton*>("cmdOk")->click(); });
    dialogs->on("frmCommitteeInfo", [](QDialog& d) { d.close(); });
    action(*w, "mnuOrgCommChange")->trigger();
    EXPECT_EQ(w->EffectiveChangeDate(), "06/15/2026");
    EXPECT_EQ(dialogs->opened.back(), "frmCommitteeInfo");
}

TEST_F(MainWindow, ReportListOrderNamesAndDateSort)
{
    const long id = committee("ALPHA");
    // The year is a Value so that it can be null. The SPECIAL report uses this, and its name in
    // the list then has no year in front.
    auto report = [&](Value year, const char* desc, int amend, const char* start) {
        insert("comm_report_new", {{"Committee_id", id}, {"report_year", year}, {"Sub_type_desc", desc},
                                   {"amendment_sequence", amend}, {"start_date", start}});
    };
    report(2012, "Q1", 0, "2012-01-01");
    report(2012, "Q1", 1, "2012-01-01");
    report(2013, "Q1", 0, "2013-01-01");
    report(2012, "Q2", 0, "2012-04-01");
    report(Value(), "SPECIAL", 0, "2011-12-31");
    auto w = open();
    drive::showActive(w.get());
    QTreeView* lv = reports(*w);
    // Positions of the name, start date and number columns in the report list. Column 0 exists in
    // the model but is hidden from the user.
    const int name = 4, sdt = 6, num = 2;
    // The list opens with the latest start first. Two reports start on 2012-01-01, and there the
    // amendment stands above the report it amends.
    EXPECT_EQ(column(lv, name), QStringList({"2013 Q1", "2012 Q2", "2012 Q1 Amend #1", "2012 Q1", "SPECIAL"}));
    EXPECT_EQ(column(lv, num), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(column(lv, sdt).first(), "01/01/2013");
    EXPECT_TRUE(lv->isColumnHidden(0));
    EXPECT_EQ(lv->model()->headerData(sdt, Qt::Horizontal).toString(), "Start Date");
    drive::clickHeader(lv, sdt);
    // The first click sorts from the earliest date. The order shows that dates are compared and
    // not their texts: as text, 12/31/2011 would come last and 01/01/2013 before 04/01/2012.
    EXPECT_EQ(column(lv, sdt), QStringList({"12/31/2011", "01/01/2012", "01/01/2012", "04/01/2012", "01/01/2013"}));
    // SPECIAL was row 5 before sorting and still carries its 5 at the top. The numbers belong to
    // the reports, not to the positions.
    EXPECT_EQ(column(lv, num).first(), "5");   // numbers stay with their rows
    drive::clickHeader(lv, sdt);
    EXPECT_EQ(column(lv, sdt).first(), "01/01/2013");
    EXPECT_EQ(lv->selectionModel()->selectedRows().size(), 0);
}

// A list of the main window that the books refuse says so in its own box, never a book without
// committees or a committee without reports.
TEST_F(MainWindow, AListTheBooksRefuseSaysSoInItsOwnBox)
{
    const long id = committee("ALPHA");
    insert("comm_report_new", {{"Committee_id", id}, {"report_year", 2024}, {"Sub_type_desc", "Q1"}, {"start_date", "2024-01-01"}});
    struct Case {
        const char* sql;   // a part of the refused read's SQL
        const char* message;
        const char* procedure;
        int committees;
    };
    // The last figure is the number of committees still in the chooser. With the committee list
    // refused there are 0, hence none to choose and no report list to read, so one box is enough.
    // With only the report list refused, ALPHA is still there and chosen.
    const Case cases[] = {
        {"from comm_info CI Where CI.date_deleted Is Null", "Error retrieving committee list.", "frmCommittee.GetandPopulateCommitteeList", 0},
        {"is_old_report from comm_report_new", "Error retrieving report list.", "frmCommittee.GetandPopulateReportList", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sql);
        // Set before the window is opened, because both lists are read during Load().
        failReads(k.sql);
        boxes->clear();
        auto w = open();
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        for (const auto& b : boxes->shown) {
            EXPECT_EQ(b.title, "Tarnwick Error Notification");
            EXPECT_TRUE(b.text.startsWith(QString(k.message) + "\r\n")) << twtest::describeBoxes(*boxes).toStdString();
            EXPECT_TRUE(b.text.contains(QString("[%1]").arg(k.procedure)));
            EXPECT_TRUE(b.text.contains("disk I/O error"));
        }
        EXPECT_EQ(chooser(*w)->count(), k.committees);
        EXPECT_EQ(modLvwAPI::RowCount(reports(*w)), 0);
        twtest::RefusingConnection::failsReads() = {};
    }
}

// A committee chosen, at load, by the treasurer or again after its window saved it, has its report
// list read once: a book of many reports is not listed twice over.
TEST_F(MainWindow, AChosenCommitteesReportListIsReadOnce)
{
    const long a = committee("ALPHA");
    insert("comm_report_new", {{"Committee_id", a}, {"report_year", 2024}, {"Sub_type_desc", "Q1"}, {"start_date", "2024-01-01"}});
    int reads = 0;
    twtest::RefusingConnection::install({}, [&](const QString& sql, const std::vector<Value>&) {
        // Adds 1 for each statement that reads the report list and 0 for others. The reads
        // themselves go through.
        reads += sql.contains(QLatin1String("is_old_report from comm_report_new"));
        return twtest::ReadFault::None;
    });
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
    auto w = open();
    EXPECT_EQ(reads, 1) << "the one committee chosen at load";
    EXPECT_EQ(column(reports(*w), 4), QStringList({"2024 Q1"}));
    // Showing the window activates it for the first time. That activation must not repeat the read
    // Load() has just done, so the count stays at 1.
    drive::showActive(w.get());
    EXPECT_EQ(reads, 1) << "shown after its load, the window has read what it shows";
    // Another window takes the activation, so that returning to the main window is a real change
    // of window and not its first showing.
    QWidget other;
    drive::showActive(&other);
    drive::showActive(w.get());
    EXPECT_EQ(reads, 2) << "back from another window it reads again";
    // Closes the first window before the counting starts afresh, so that the reads counted below
    // come from the new window alone.
    w.reset();

    const long b = committee("BETA", "PAC", "S", "ABC-000002-P-001");
    reads = 0;
    w = open();
    drive::showActive(w.get());
    EXPECT_EQ(reads, 0) << "none chosen";
    drive::choose(chooser(*w), "BETA");
    EXPECT_EQ(reads, 1) << "the treasurer's choice";
    EXPECT_EQ(CurrentCommittee::ID(), b);
    reads = 0;
    // Fills the chooser again and chooses the committee with this id. Both steps could lead to a
    // read of the report list, and together they may cause only one.
    w->RefreshCommitteeList(a);
    EXPECT_EQ(reads, 1) << "the committee chosen again after a save";
    EXPECT_EQ(CurrentCommittee::ID(), a);
    EXPECT_EQ(column(reports(*w), 4), QStringList({"2024 Q1"}));
    twtest::RefusingConnection::failsReads() = {};
}

TEST_F(MainWindow, ACommandWithoutACurrentCommitteeShowsErrorNinetyOne)
{
    auto w = open();
    // Removes the committee facts from under the open window. The command must report this in a
    // box and return without opening the name list.
    modGlobal::gCommitteeInfo.reset();
    boxes->clear();
    w->OpenNameListWindow(WindowMode::Add, false);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[0].text.contains("Number: 91")) << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(dialogs->opened.empty());
}

TEST_F(MainWindow, HelpAboutAndNameList)
{
    committee("ALPHA");
    auto w = open();
    action(*w, "mnuHelpFile")->trigger();
    ASSERT_EQ(helpCalls->calls.size(), 1u);
    EXPECT_FALSE(helpCalls->calls[0].byContext);
    action(*w, "mnuHelpAbout")->trigger();
    action(*w, "mnuInfoNameList")->trigger();
    EXPECT_EQ(dialogs->opened, std::vector<QString>({"frmAbout", "frmNameList"}));
    EXPECT_EQ(action(*w, "mnuFileExit")->shortcut(), QKeySequence("Ctrl+X"));
    EXPECT_EQ(action(*w, "mnuHelpFile")->shortcut(), QKeySequence("F1"));
    EXPECT_FALSE(action(*w, "mnuFileSaveAs")->isVisible());
}

TEST_F(MainWindow, TheStatusBarKeepsItsTextWhenTheMenusAreUsed)
{
    auto w = open();
    QStatusTipEvent hover(QString{});   // a menu item under the mouse, and the menu closing
    // A QMainWindow answers a status tip event by showing its text in the status bar, so an empty
    // tip would wipe the message unless the window handles the event itself. sendEvent delivers at
    // once, so the text can be checked on the next line.
    QApplication::sendEvent(w.get(), &hover);
    EXPECT_EQ(w->statusBar()->currentMessage(), "No Committee Selected.");
}

TEST_F(MainWindow, TheInfoButtonWithoutACommitteeOpensANewOne)
{
    auto w = open();
    long mode = 0;
    dialogs->on("frmCommitteeInfo", [&](QDialog& d) {
        // The cast is unchecked and relies on the real window being registered under this name, as
        // SetUp() sees to. mode starts at 0 and 1 is expected, so a handler that did not run would
        // show up as well.
        mode = long(static_cast<frmCommitteeInfo&>(d).Mode());
        d.close();
    });
    w->findChild<QPushButton*>("cmdCommitteeSetup")->click();
    EXPECT_EQ(dialogs->opened, std::vector<QString>({"frmCommitteeInfo"})) << "no effective date is asked";
    EXPECT_EQ(mode, 1);
}

TEST_F(MainWindow, AFundKeepsItsCommandsOffButTheInfoButtonStillAsksForTheDate)
{
    const long id = committee("FUND ONE");
    exec("UPDATE comm_info SET org_type_code = 'F' WHERE unique_id = ?", {Value(id)});
    auto w = open();
    ASSERT_EQ(CurrentCommittee::ID(), id);
    // The menu commands are off for a fund, yet the Info button further down still leads to the
    // same committee. The two ways in follow different rules, and the test covers both so that a
    // change to one does not silently change the other.
    for (const char* off : {"mnuOrgCommChange", "mnuOrgCommBrowse", "mnuOrgCommClose"})
        EXPECT_FALSE(action(*w, off)->isEnabled()) << off;
    EXPECT_TRUE(action(*w, "mnuOrgCommNew")->isEnabled());
    EXPECT_TRUE(menu(*w, "mnuInfo")->menuAction()->isEnabled());
    EXPECT_FALSE(menu(*w, "mnuOrgFund")->menuAction()->isVisible());

    long mode = 0, orgId = 0;
    QString effective;
    // The button first asks for the date and then opens the committee window, so both need a
    // handler. The settings are copied out while the window is open.
    dialogs->on("frmMiscEntry", [](QDialog& d) { d.findChild<QPushButton*>("cmdOk")->click(); });
    dialogs->on("frmCommitteeInfo", [&](QDialog& d) {
        auto& info = static_cast<frmCommitteeInfo&>(d);
        mode = long(info.Mode());
        orgId = info.OrgID();
        effective = info.EffectiveChangeDate();
        d.close();
    });
    w->findChild<QPushButton*>("cmdCommitteeSetup")->click();
    EXPECT_EQ(dialogs->opened, std::vector<QString>({"frmMiscEntry", "frmCommitteeInfo"}));
    // Mode 2 goes with the existing committee's id and a date. With no committee chosen the same
    // button opens the window in mode 1 and asks for no date.
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(orgId, id);
    EXPECT_EQ(effective, "06/15/2026");
}

TEST_F(MainWindow, InvalidNameTypesOpenTheNameListRightAfterTheCheckBox)
{
    const long id = committee("ALPHA");
    insert("name_info", {{"name_type_code", "TRS"}, {"last_name", "MISFILED"}, {"Date_effective", "2020-01-01"}});
    // Starts at -1 to tell "the name list did not open" from 0, "it opened before the check box".
    int boxesBefore = -1;
    long listOrg = 0;
    QString listTypes;
    dialogs->on("frmNameList", [&](QDialog& d) {
        // Counted while the name list is opening, which fixes the order of the two: the box must
        // already have been shown at this moment.
        boxesBefore = checkBoxes();
        auto& list = static_cast<frmNameList&>(d);
        listOrg = list.OrgID();
        listTypes = list.NameType();
        d.close();
    });
    // The only committee is chosen during Load(), so its checks and the name list come from this
    // call. The handler above had to be set first.
    auto w = open();
    EXPECT_EQ(dialogs->opened, std::vector<QString>({"frmNameList"}));
    EXPECT_EQ(boxesBefore, 1) << "the check box came first";
    EXPECT_EQ(listOrg, id);
    EXPECT_EQ(listTypes, "*") << "every name type, so the wrong ones can be found";
    w->onActivated();
    EXPECT_EQ(dialogs->opened.size(), 1u) << "an activation runs no checks";
}

TEST_F(MainWindow, ACommitteeThatCannotBeReadLeavesNothingOfThePreviousOne)
{
    const long a = committee("ALPHA", "IXE");
    const long b = committee("BETA", "PAC", "S", "ABC-000002-P-001");
    // No read is refused in this test: the stored year 40000 alone is what BETA's facts are
    // expected to fail on. ALPHA keeps a usable year and the entity type, so leftovers of its
    // menus would be noticed.
    exec("UPDATE comm_info SET last_election_year = 40000 WHERE unique_id = ?", {Value(b)});
    insert("comm_report_new", {{"Committee_id", a}, {"report_year", 2024}, {"Sub_type_desc", "Q1"},
                               {"start_date", "2024-01-01"}});
    // BETA has a report of its own, so the empty list expected below cannot be explained by there
    // being nothing to list.
    insert("comm_report_new", {{"Committee_id", b}, {"report_year", 2025}, {"Sub_type_desc", "Q2"},
                               {"start_date", "2025-04-01"}});
    auto w = open();
    QComboBox* c = chooser(*w);
    c->setCurrentIndex(c->findText("ALPHA"));
    ASSERT_EQ(column(reports(*w), 4), QStringList({"2024 Q1"}));
    boxes->clear();
    c->setCurrentIndex(c->findText("BETA"));
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_EQ(CurrentCommittee::ID(), -1) << "no committee is current until one is read";
    EXPECT_NE(CurrentCommittee::TavID(), "ABC-123456-P-001") << "not the agency ID of the committee before";
    EXPECT_NE(w->findChild<QLineEdit*>("txtIDNumber")->text(), "ABC-123456-P-001");
    EXPECT_EQ(column(reports(*w), 4), QStringList()) << "nor the list of the committee before";
    EXPECT_EQ(w->findChild<QLabel*>("lblCommittee_0")->text(), "Org Name");
    EXPECT_TRUE(action(*w, "mnuInfoDebts")->isVisible()) << "the entity menus went with the entity";
}

// A committee whose facts, or whose data validity check, cannot be read as it is chosen (refused
// when first stepped, or failing after the first row) says so in one box: no committee facts
// taken for none, no check taken for passed, and no name list opened on what a check found
// before another failed.
TEST_F(MainWindow, FactsOrAChecksReadThatFailsIsSaidOnce)
{
    committee("ALPHA");
    const long b = committee("BETA", "PAC", "S", "ABC-000002-P-001");
    insert("comm_report_new", {{"Committee_id", b}, {"report_year", 2025}, {"Sub_type_desc", "Q2"},
                               {"start_date", "2025-04-01"}});
    // A name of the wrong type: the name-type check finds it before the municipality check runs.
    insert("name_info", {{"name_type_code", "TRS"}, {"last_name", "MISFILED"}, {"Date_effective", "2020-01-01"}});
    // factsRead separates two outcomes. When the row or the account count fails, there is no
    // current committee and no report list. When only a check fails, the facts are already there,
    // so BETA stays current and its report is listed.
    struct Case {
        const char* read;
        const char* query;   // a part of that read's statement alone
        bool factsRead;      // the committee is current
    };
    const Case cases[] = {
        {"the committee's row", "select * from comm_info where unique_id = ?", false},
        {"the count of its accounts", "From comm_account where committee_id = ?", false},
        {"the municipality check", "left outer join lk_municipality m", true},
    };
    auto w = open();
    QComboBox* c = chooser(*w);
    // Choosing ALPHA finds the misfiled name and opens the name list in each round, so this
    // handler closes it again.
    dialogs->on("frmNameList", [](QDialog& d) { d.close(); });
    for (const Case& k : cases) {
        for (const twtest::ReadFault fault : {twtest::ReadFault::AtFirstStep, twtest::ReadFault::AfterFirstRow}) {
            SCOPED_TRACE(QString("%1, %2").arg(k.read).arg(int(fault)).toStdString());
            // Starts each round from a committee that can be read, so that BETA is a real change
            // of choice. No fault is installed at this point.
            c->setCurrentIndex(c->findText("ALPHA"));
            twtest::RefusingConnection::install({}, [&](const QString& sql, const std::vector<Value>& params) {
                // Refuses the statement only when its first parameter is BETA's id. The list of
                // parameters is tested for being empty before its first entry is used, as some
                // statements have none.
                return sql.contains(QLatin1String(k.query)) && !params.empty() && params[0].toLong() == b
                           ? fault
                           : twtest::ReadFault::None;
            });
            ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
            boxes->clear();
            // Taken after ALPHA's own name list was counted. If the number is the same after
            // choosing BETA, no list was opened on the result of the name-type check while a later
            // check failed.
            const size_t opened = dialogs->opened.size();   // ALPHA's name list among them
            c->setCurrentIndex(c->findText("BETA"));
            ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
            EXPECT_TRUE(boxes->shown[0].text.startsWith("Error selecting the committee.\r\n"));
            EXPECT_TRUE(boxes->shown[0].text.contains("disk I/O error")) << boxes->shown[0].text.toStdString();
            EXPECT_EQ(dialogs->opened.size(), opened) << dialogs->opened.back().toStdString();
            EXPECT_EQ(CurrentCommittee::ID(), k.factsRead ? b : -1);
            EXPECT_EQ(column(reports(*w), 4), k.factsRead ? QStringList({"2025 Q2"}) : QStringList());
            // The hook refers to the case and the fault of this round, which end with the loop
            // body, so it has to be emptied here.
            twtest::RefusingConnection::failsReads() = {};
        }
    }
}

// A committee whose facts cannot be read is not chosen after its one box: no committee is current,
// the chooser shows none, the committee's menus are off and the Info button offers a new committee,
// so no window opens on facts that were never read; an activation brings no second box, and once
// the books can be read the committee is chosen as any other.
TEST_F(MainWindow, ACommitteeWhoseFactsCannotBeReadIsNotChosen)
{
    committee("ALPHA");
    const long b = committee("BETA", "PAC", "S", "ABC-000002-P-001");
    auto w = open();
    drive::showActive(w.get());
    QComboBox* c = chooser(*w);
    drive::choose(c, "ALPHA");
    ASSERT_GT(CurrentCommittee::ID(), 0);
    twtest::RefusingConnection::install({}, [&](const QString& sql, const std::vector<Value>& params) {
        return sql.contains(QLatin1String("from comm_info where unique_id = ?")) && !params.empty()
                       && params[0].toLong() == b
                   ? twtest::ReadFault::AtFirstStep
                   : twtest::ReadFault::None;
    });
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
    // Made after ALPHA was chosen, so only the changes from here on are counted.
    drive::SignalSpy changed(CurrentCommittee::instance(), "Changed");
    boxes->clear();
    drive::choose(c, "BETA");
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error selecting the committee.\r\n"));
    EXPECT_EQ(CurrentCommittee::ID(), -1);
    // At least one change is asked for, not exactly one. What matters to the listening windows is
    // the last value they hear, and that has to be -1.
    ASSERT_GE(changed.count(), 1);
    EXPECT_EQ(changed.last().value(0).toLongLong(), -1) << "the windows that stay open hear of no committee";
    // The chooser must not go on showing BETA. It also has to be at -1 for the later choice of
    // BETA to count as a new one.
    EXPECT_EQ(c->currentIndex(), -1);
    // Two ways of saying none side by side: the facts object reports 0, while
    // CurrentCommittee::ID() reports -1.
    EXPECT_EQ(modGlobal::CommitteeInfo().ID(), 0);
    EXPECT_EQ(w->findChild<QStatusBar*>("sbCommittee")->currentMessage(), "No Committee Selected.");
    for (const char* off : {"mnuOrgCommChange", "mnuOrgCommBrowse", "mnuOrgCommClose", "mnuElectionSetup"})
        EXPECT_FALSE(action(*w, off)->isEnabled()) << off;
    EXPECT_FALSE(menu(*w, "mnuInfo")->menuAction()->isEnabled());
    EXPECT_FALSE(menu(*w, "mnuReport")->menuAction()->isEnabled());
    int mode = 0;
    dialogs->on("frmCommitteeInfo", [&](QDialog& d) { mode = d.property("Mode").toInt(); });
    drive::click(w->findChild<QPushButton*>("cmdCommitteeSetup"));
    EXPECT_EQ(mode, 1) << "Info... offers a new committee, not the one that could not be read";
    boxes->clear();
    w->onActivated();
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();

    twtest::RefusingConnection::failsReads() = {};
    // The same choice again, with only the refusal lifted. It shows that the failed try left
    // nothing behind that would block the committee.
    drive::choose(c, "BETA");
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(CurrentCommittee::ID(), b);
    EXPECT_EQ(CurrentCommittee::TavID(), "ABC-000002-P-001");
    EXPECT_TRUE(menu(*w, "mnuInfo")->menuAction()->isEnabled());
}

TEST_F(MainWindow, WindowsThatStayOpenHearOfEachNewCommitteeOnceItsFactsAreRead)
{
    const long a = committee("ALPHA");
    const long b = committee("BETA", "PAC", "S", "ABC-000002-P-001");
    drive::SignalSpy changed(CurrentCommittee::instance(), "Changed");
    std::vector<QString> namesHeard;
    QObject listener;
    // The lambda runs while the signal is being sent, so it notes what the facts hold at that very
    // moment. Were the signal sent before the facts are read, the name would be the previous
    // committee's or empty. The listener object ends the connection when it goes, and it goes
    // before namesHeard, which is declared earlier.
    QObject::connect(&CurrentCommittee::instance(), &CurrentCommittee::Changed, &listener, [&](long) {
        namesHeard.push_back(modGlobal::CommitteeInfo().CommitteeName());
    });
    auto w = open();
    // Loading with two committees chooses neither, yet listeners are told once, with -1.
    ASSERT_EQ(changed.count(), 1) << "no committee chosen yet";
    EXPECT_EQ(changed.last().value(0).toLongLong(), -1);
    drive::showActive(w.get());
    drive::choose(chooser(*w), "BETA");
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.last().value(0).toLongLong(), b);
    EXPECT_EQ(namesHeard.back(), "BETA") << "the facts are there when the change is heard";
    // Activation reads the same committee again. Listeners must not take this for a change, so the
    // count stays at 2.
    w->onActivated();
    EXPECT_EQ(changed.count(), 2) << "the same committee again is no change";
    drive::choose(chooser(*w), "ALPHA");
    ASSERT_EQ(changed.count(), 3);
    EXPECT_EQ(changed.last().value(0).toLongLong(), a);
}

// A transaction list that cannot be opened says so in the commands' box, keeps nothing half made,
// and a later try opens the list once it can be.
TEST_F(MainWindow, ATransactionListThatCannotOpenSaysSo)
{
    committee("ALPHA");
    struct Case {
        const char* what;
        std::function<void()> breakIt;
    };
    const Case cases[] = {
        {"no such window in this build", [] { tw::windows().remove("frmTransList"); }},
        {"a window that takes none of the list's settings", [] { ShellWindows::Add<FakeNameList>("frmTransList"); }},
    };
    // One main window serves both failing cases and the good try at the end, so anything half made
    // by a failed try would still be around to spoil the next.
    auto w = open();
    drive::showActive(w.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.breakIt();
        boxes->clear();
        drive::choose(action(*w, "mnuInfoReceipts"));
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Cannot open transaction list window.\r\n"))
            << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains("frmCommittee.OpenTransListWindow")) << boxes->shown[0].text.toStdString();
    }
    // Puts the real windows back under their names. The main window is not reopened, so it has to
    // look the list up again at each command.
    ProgramWindows::Register();
    boxes->clear();
    drive::choose(action(*w, "mnuInfoReceipts"));
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    bool listShown = false;
    for (QWidget* t : QApplication::topLevelWidgets())
        listShown |= t->objectName() == "frmTransList" && t->isVisible();
    EXPECT_TRUE(listShown) << "the receipts list opens once it can";
}

TEST_F(MainWindow, TheNameListCommandOpensWhateverIsRegisteredUnderItsName)
{
    const long id = committee("ALPHA", "CNC");
    // Done after SetUp(), so it replaces the real name list that was registered there.
    ShellWindows::Add<FakeNameList>("frmNameList");
    FakeNameList* seen = nullptr;
    WindowMode mode{};
    bool fromMain = false;
    QString type, orgType;
    long org = 0;
    dialogs->on("frmNameList", [&](QDialog& d) {
        // qobject_cast gives null if the real list opened. ASSERT_NE leaves only this handler when
        // it fails, and the test body therefore checks seen once more.
        seen = qobject_cast<FakeNameList*>(&d);
        ASSERT_NE(seen, nullptr) << "the registered stand-in opened, not the real list";
        // Copied while the dialog is open, so nothing below depends on how long it lives. After
        // the command, seen is only compared with null.
        mode = seen->mode;
        fromMain = seen->loadFromMain;
        type = seen->nameType;
        org = seen->orgId;
        orgType = seen->orgType;
    });
    auto w = open();
    action(*w, "mnuInfoNameList")->trigger();
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(mode, WindowMode::Add);
    EXPECT_TRUE(fromMain) << "the book's maintenance list";
    // The menu command sends an empty type, while the list opened by the failed name-type check
    // gets "*". The start value "unset" shows that the empty text was really sent.
    EXPECT_EQ(type, "") << "every type";
    EXPECT_EQ(org, id);
    EXPECT_EQ(orgType, "CNC");
}

}

#include "maincommittee_test.moc"
