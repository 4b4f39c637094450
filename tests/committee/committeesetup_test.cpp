// A treasurer sets up a candidate committee from nothing, as a new user would: its name, its
// treasurer, one account and its candidate, each found in the name book; then opens it again
// for viewing and finds every value and nothing to change.
#include "CommitteeFixture.h"
#include "CurrentCommittee.h"
#include "modGlobal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QTreeWidget>

using namespace twtest;
using drive::child;
using drive::choose;
using drive::click;

namespace {

// Drives the committee window and the dialogs it opens the way a user would, then checks both what
// the screens show and what the tables hold. A dialog's handler is registered with onDialog before
// the click that opens the dialog, so the steps read inside out: findInBook comes first, then the
// click on the Find button. The tests share the fixture's database and its list of message boxes,
// boxes->shown, which has to be cleared before a step that counts boxes.
class CommitteeSetup : public CommitteeFixture {
protected:
    // The name list as the user works it: search text, the whole book, Display, the row, OK.
    void findInBook(const QString& search)
    {
        // The search text is captured by value because the handler runs on a later click, after
        // this function has returned and the caller's temporary string is gone.
        onDialog("frmNameList", [search](QDialog& d) {
            drive::type(child<QLineEdit>(&d, "txtName"), search);
            auto* all = child<QCheckBox>(&d, "chkIncludeAll");
            // A click toggles the box, so it is clicked only when unchecked; otherwise a box that
            // starts out checked would be turned off and the search narrowed.
            if (!all->isChecked())
                click(all);
            click(child<QPushButton>(&d, "cmdDisplay"));
            auto* lv = child<QTreeView>(&d, "lvNameList");
            // A failed ASSERT leaves only this handler, so OK is then not clicked and the caller
            // carries on without a chosen name.
            ASSERT_GE(drive::rowCount(lv), 1) << "nothing found for " << search.toStdString();
            // The first row is taken whatever name it holds, so the search text and the seeded
            // names must put the wanted name on top. The callers' checks on labels and lists would
            // show a wrong pick.
            drive::clickRow(lv, 0);
            click(child<QPushButton>(&d, "cmdOk"));
        });
    }

    // Every control that could change a value, that is enabled and not read-only.
    static QStringList editableControls(QWidget* window, const QStringList& allowed)
    {
        QStringList out;
        // isHidden looks at the control's own state, not its ancestors', so a control on a tab
        // page that is not in front can still count as usable. A control inside a disabled group
        // does not count, because disabling is passed down to children.
        auto usable = [](QWidget* w) { return !w->isHidden() && w->isEnabledTo(w->window()) && w->isEnabled(); };
        // An editable combo box contains a line edit of its own. It is passed over here because
        // the combo box is reported by its own loop below.
        for (QLineEdit* e : window->findChildren<QLineEdit*>())
            if (!qobject_cast<QComboBox*>(e->parentWidget()) && usable(e) && !e->isReadOnly())
                out << e->objectName();
        for (QPlainTextEdit* e : window->findChildren<QPlainTextEdit*>())
            if (usable(e) && !e->isReadOnly())
                out << e->objectName();
        for (QComboBox* c : window->findChildren<QComboBox*>())
            if (usable(c))
                out << c->objectName();
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            // The allowed list excuses buttons only; an editable text field or combo box is
            // reported even if its name is in the list.
            if (!usable(b) || allowed.contains(b->objectName()))
                continue;
            // A push button captioned "&View Officer" is passed over since it only opens something
            // to look at, while one captioned "&Close" is reported unless allowed. Check boxes and
            // radio buttons are reported whatever their caption.
            if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b) || !b->text().startsWith("&View"))
                out << b->objectName() + " (" + b->text() + ")";
        }
        return out;
    }
};

TEST_F(CommitteeSetup, CandidateCommitteeFromNothingThenViewedOnly)
{
    // An empty organisation name makes the entry a person, so named("", "TOM", "TELLER", "IND")
    // passes false for the organisation flag. All entries share one address, which the name labels
    // are compared with later.
    auto named = [&](const QString& org, const QString& first, const QString& last, const char* type) {
        return addName(org, !org.isEmpty(), {{"first_name", first}, {"last_name", last}, {"name_type_code", type},
                                             {"m_address1", "12 ELM ST"}, {"m_city", "ALDER"}, {"m_state", "TW"}, {"m_zip", "12345"}});
    };
    named("FRIENDS OF ANN LEE", "", "", "CNC");
    named("", "TOM", "TELLER", "IND");
    named("", "ANN", "LEE", "IND");
    named("FIRST BANK OF ALDER", "", "", "FIN");

    // Declared outside the block because the id is needed after the entry window has gone; the
    // block ends that window's life before the viewing window opens.
    long committee = 0;
    {
        auto w = openWindow(1);
        committee = w->OrgID();
        // The check used on the viewed committee below does see what a user can change.
        EXPECT_TRUE(editableControls(w.get(), {}).contains("cboCommLevel"));
        // Type tab
        choose(ctl<QComboBox>(w, "cboCommLevel"), "STATE");
        choose(ctl<QComboBox>(w, "cboCommType"), "CANDIDATE COMMITTEE");
        choose(ctl<QComboBox>(w, "cboCycleLength"), "4 Years");
        drive::type(ctl<QLineEdit>(w, "txtOrgDate"), "1-15-2026");
        // The date is compared only after the field is left: "1-15-2026" as typed must then read
        // "01/15/2026".
        drive::leave(ctl<QLineEdit>(w, "txtOrgDate"));
        EXPECT_EQ(ctl<QLineEdit>(w, "txtOrgDate")->text(), "01/15/2026");
        drive::type(ctl<QLineEdit>(w, "txtLastElectionYear"), "2024");
        // Name tab
        toTab(w, 1);
        findInBook("FRIENDS");
        click(ctl<QPushButton>(w, "cmdCommNameFind"));
        EXPECT_EQ(ctl<QLabel>(w, "lblCommName")->text(), "FRIENDS OF ANN LEE\n12 ELM ST\n ALDER , TW 12345");
        drive::type(ctl<QLineEdit>(w, "txtAcronym"), "foal");
        // Officers tab: the treasurer
        toTab(w, 2);
        // Two dialogs are nested here: the officer handler registers the name list handler itself,
        // just before its Find button opens that list.
        onDialog("frmOfficer", [this](QDialog& d) {
            findInBook("TELLER");
            click(child<QPushButton>(&d, "cmdOfficerFind"));
            choose(child<QComboBox>(&d, "cboType"), "TREASURER");
            drive::type(child<QLineEdit>(&d, "txtBeginDate"), "01/15/2026");
            click(child<QPushButton>(&d, "cmdOk"));
        });
        click(ctl<QPushButton>(w, "cmdOfficerAdd"));
        // The expected list has one entry, so this checks the number of officers as well as the
        // name in that column.
        EXPECT_EQ(drive::cells(ctl<QTreeWidget>(w, "lvwOfficer"), 5), QStringList({"TOM TELLER"}));
        EXPECT_FALSE(ctl<QPushButton>(w, "cmdOk")->isEnabled()) << "no account and no candidate yet";
        // Accounts tab: one account
        toTab(w, 3);
        onDialog("frmAccount", [this](QDialog& d) {
            findInBook("FIRST BANK");
            click(child<QPushButton>(&d, "cmdAccountFind"));
            drive::type(child<QLineEdit>(&d, "txtCode"), "chk1");
            choose(child<QComboBox>(&d, "cboType"), "CHECKING");
            drive::type(child<QLineEdit>(&d, "txtNumber"), "000123456");
            drive::type(child<QPlainTextEdit>(&d, "txtPurpose"), "campaign funds");
            drive::type(child<QLineEdit>(&d, "txtOpenDate"), "01/20/2026");
            click(child<QPushButton>(&d, "cmdOk"));
        });
        click(ctl<QPushButton>(w, "cmdAccountAdd"));
        EXPECT_EQ(drive::cells(ctl<QTreeWidget>(w, "lvwAccount"), 4), QStringList({"CHK1"}));
        // A first account code asks for the account form.
        ASSERT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Tarnwick Message");
        // Emptied so that the check after OK sees only boxes raised from here on.
        boxes->clear();
        // Candidate tab: the candidate
        toTab(w, 4);
        onDialog("frmCandidate", [this](QDialog& d) {
            findInBook("LEE");
            click(child<QPushButton>(&d, "cmdCandidateFind"));
            drive::type(child<QLineEdit>(&d, "txtCandID"), "c00123");
            drive::type(child<QLineEdit>(&d, "txtOffice"), "state senate");
            drive::type(child<QLineEdit>(&d, "txtJurisdiction"), "district 4");
            choose(child<QComboBox>(&d, "cboParty"), "DEMOCRATIC");
            click(child<QPushButton>(&d, "cmdOk"));
        });
        click(ctl<QPushButton>(w, "cmdCandNameEdit"));
        ctl<QCheckBox>(w, "chkPrimaryCand")->click();
        // This is the counterpart of the disabled check on the Officers tab: with treasurer,
        // account and candidate all entered, OK has become available. It is an ASSERT because the
        // rest of the test depends on the save.
        ASSERT_TRUE(ctl<QPushButton>(w, "cmdOk")->isEnabled()) << boxTexts().toStdString();
        click(ctl<QPushButton>(w, "cmdOk"));
        EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_EQ(CurrentCommittee::ID(), committee);
    // Read before the committee is opened for viewing, because the last check compares this row's
    // modification date with a fresh read.
    auto row = query("SELECT * FROM comm_info WHERE unique_id = ?", {committee});
    ASSERT_EQ(row->recordCount(), 1);
    // The table holds codes where the screen shows descriptions: "CANDIDATE COMMITTEE" is stored
    // as CNC and "DEMOCRATIC" as DEM. Typed text is stored in capitals.
    EXPECT_EQ(row->field("comm_type_code").text(), "CNC");
    EXPECT_EQ(row->field("office_desc").text(), "STATE SENATE");
    EXPECT_EQ(row->field("party_code").text(), "DEM");

    // Opened again for viewing.
    auto v = openWindow(3, committee);
    EXPECT_EQ(ctl<QComboBox>(v, "cboCommLevel")->currentText(), "STATE");
    EXPECT_EQ(ctl<QComboBox>(v, "cboCommType")->currentText(), "CANDIDATE COMMITTEE");
    EXPECT_EQ(ctl<QComboBox>(v, "cboCycleLength")->currentText(), "4 Years");
    EXPECT_EQ(ctl<QLineEdit>(v, "txtLastElectionYear")->text(), "2024");
    EXPECT_EQ(ctl<QLineEdit>(v, "txtOrgDate")->text(), "01/15/2026");
    EXPECT_EQ(ctl<QLabel>(v, "lblCommName")->text(), "FRIENDS OF ANN LEE\n12 ELM ST\n ALDER , TW 12345");
    // Typed as "foal"; the candidate id, office and jurisdiction below were typed in lower case
    // too and also come back in capitals.
    EXPECT_EQ(ctl<QLineEdit>(v, "txtAcronym")->text(), "FOAL");
    EXPECT_EQ(drive::cells(ctl<QTreeWidget>(v, "lvwOfficer"), 5), QStringList({"TOM TELLER"}));
    EXPECT_EQ(drive::cells(ctl<QTreeWidget>(v, "lvwOfficer"), 6), QStringList({"01/15/2026"}));
    EXPECT_EQ(drive::cells(ctl<QTreeWidget>(v, "lvwAccount"), 5), QStringList({"FIRST BANK OF ALDER"}));
    EXPECT_EQ(drive::cells(ctl<QTreeWidget>(v, "lvwAccount"), 8), QStringList({"01/20/2026"}));
    EXPECT_EQ(ctl<QLabel>(v, "lblCandName")->text(), "ANN LEE\n12 ELM ST\n ALDER , TW 12345");
    EXPECT_EQ(ctl<QLineEdit>(v, "txtCandID")->text(), "C00123");
    EXPECT_EQ(ctl<QLineEdit>(v, "txtOffice")->text(), "STATE SENATE");
    EXPECT_EQ(ctl<QLineEdit>(v, "txtJurisdiction")->text(), "DISTRICT 4");
    EXPECT_EQ(ctl<QComboBox>(v, "cboParty")->currentText(), "DEMOCRATIC");
    EXPECT_TRUE(ctl<QCheckBox>(v, "chkPrimaryCand")->isChecked());
    EXPECT_TRUE(ctl<QPushButton>(v, "cmdOk")->isHidden());
    EXPECT_EQ(ctl<QPushButton>(v, "cmdCancel")->text(), "&Close");

    // Tab by tab, as the user looks at them: only viewing and closing is possible.
    const QStringList allowed{"cmdCancel", "chkActiveShowOfficer", "chkActiveShowAccount", "chkActiveShowCandidate"};
    auto* tabs = ctl<QTabWidget>(v, "SSTabComm");
    for (int t = 0; t < tabs->count(); ++t) {
        // A user cannot reach a hidden tab, so it is not visited.
        if (!tabs->isTabVisible(t))
            continue;
        toTab(v, t);
        EXPECT_EQ(editableControls(v.get(), allowed), QStringList()) << "tab " << tabs->tabText(t).toStdString();
    }

    // The officer opened from the list is view-only too.
    toTab(v, 2);
    // The row is selected first because the button below shows the selected officer when the
    // committee is only being viewed.
    drive::clickRow(ctl<QTreeWidget>(v, "lvwOfficer"), 0);
    QStringList officerEditable;
    QString officerShown;
    // The handler only records what it sees and the checks follow once the dialog has closed, so
    // the two variables must outlive the click.
    onDialog("frmOfficer", [&](QDialog& d) {
        officerShown = child<QComboBox>(&d, "cboType")->currentText() + " " + child<QLineEdit>(&d, "txtBeginDate")->text();
        officerEditable = editableControls(&d, {"cmdCancel"});
        click(child<QPushButton>(&d, "cmdCancel"));
    });
    click(ctl<QPushButton>(v, "cmdOfficerAdd"));   // captioned "&View Officer"
    // This also proves the dialog opened: had the handler not run, officerShown would be empty and
    // fail here, while the empty officerEditable would pass unnoticed.
    EXPECT_EQ(officerShown, "TREASURER 01/15/2026");
    EXPECT_EQ(officerEditable, QStringList());
    click(ctl<QPushButton>(v, "cmdCancel"));
    EXPECT_EQ(scalar("SELECT date_last_modified FROM comm_info WHERE unique_id = ?", {committee}).text(),
              row->field("date_last_modified").text()) << "viewing writes nothing";
}

}

namespace {

// Adds an account twice in a new committee's window. The first is deleted without a message; the
// second has a receipt linked to it, so the same click must give one refusal and leave both rows
// as they were.
TEST_F(CommitteeSetup, AnAccountMayBeDeletedOnTheDayItWasAddedUnlessTransactionsUseIt)
{
    addName("FIRST BANK OF ALDER", true, {{"name_type_code", "FIN"}});
    auto w = openWindow(1);
    toTab(w, 3);
    auto* lv = ctl<QTreeWidget>(w, "lvwAccount");
    // Adds an account through the dialog and clears the notice it raises, so that the box counts
    // afterwards concern the deletion alone.
    auto addAccountTyped = [&](const QString& code) {
        onDialog("frmAccount", [this, code](QDialog& d) {
            findInBook("FIRST BANK");
            click(child<QPushButton>(&d, "cmdAccountFind"));
            drive::type(child<QLineEdit>(&d, "txtCode"), code);
            choose(child<QComboBox>(&d, "cboType"), "CHECKING");
            drive::type(child<QLineEdit>(&d, "txtNumber"), "000123456");
            drive::type(child<QPlainTextEdit>(&d, "txtPurpose"), "campaign funds");
            click(child<QPushButton>(&d, "cmdOk"));
        });
        click(ctl<QPushButton>(w, "cmdAccountAdd"));
        boxes->clear();   // the account code notice
    };
    // Added today and used by nothing: deleted at once.
    addAccountTyped("chk1");
    ASSERT_EQ(drive::rowCount(lv), 1);
    drive::clickRow(lv, 0);
    click(ctl<QPushButton>(w, "cmdAccountDelete"));
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    EXPECT_EQ(drive::rowCount(lv), 0);
    // The row is looked for in the table as well as the list: accounts are written when their
    // dialog is accepted, without the committee window's OK.
    EXPECT_EQ(scalar("SELECT count(*) FROM comm_account").toLong(), 0);

    // Added today, but a receipt is written against it: it stays, and so does the receipt.
    addAccountTyped("chk2");
    ASSERT_EQ(drive::rowCount(lv), 1);
    // No WHERE is needed, since chk1 has just been deleted and chk2 is the only account left.
    const long account = long(scalar("SELECT unique_id FROM comm_account").toLong());
    const long receipt = insert("receipts", {{"committee_id", w->OrgID()}, {"account_link", account},
                                             {"Account_code", "CHK2"}, {"date_effective", "2026-06-15"}});
    drive::clickRow(lv, 0);
    ASSERT_TRUE(ctl<QPushButton>(w, "cmdAccountDelete")->isEnabled()) << "entered on the day it is deleted";
    click(ctl<QPushButton>(w, "cmdAccountDelete"));
    ASSERT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
    EXPECT_EQ(boxes->shown[0].text, "Cannot delete account.  There are transactions associated with it.");
    EXPECT_EQ(drive::rowCount(lv), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM comm_account WHERE unique_id = ?", {account}).toLong(), 1);
    // The receipt must still point to the account, so a refusal that had already unlinked it would
    // fail here.
    EXPECT_EQ(scalar("SELECT account_link FROM receipts WHERE unique_id = ?", {receipt}).toLong(), account);
}

// Repeats the refusal for each other column that can refer to an account, one per round, with a
// fresh account and window each time.
TEST_F(CommitteeSetup, AnAccountThatExpendituresTransfersOrSalesUseIsNotDeletedEither)
{
    const long c = addCommittee({{"comm_type_code", "IXE"}, {"Name_ID", addName("WATCHDOG")}});
    struct Use {
        const char* table;
        const char* column;
    };
    // Transfers appears twice because an account can be at either end of one, and each column has
    // to block the deletion by itself.
    for (const Use& u : {Use{"expenditures", "account_link"}, Use{"transfers", "Account_from_link"},
                         Use{"transfers", "account_to_link"}, Use{"exempt_sales", "account_link"}}) {
        SCOPED_TRACE(std::string(u.table) + "." + u.column);
        // Leaves the new account as the only one, which the count of 1 at the end of the round
        // relies on.
        exec("DELETE FROM comm_account");
        // The entry date equals the date the window is opened with below, so the account's age is
        // no obstacle and the refusal comes from the linked row.
        const long account = addAccount(c, "CHK", {{"date_entered", "2026-06-15"}});
        insert(u.table, {{"committee_id", c}, {u.column, account}});
        // The previous round left its refusal in the list, which would make the count below 2.
        boxes->clear();
        auto w = openWindow(2, c, "06/15/2026");
        toTab(w, 3);
        drive::clickRow(ctl<QTreeWidget>(w, "lvwAccount"), 0);
        click(ctl<QPushButton>(w, "cmdAccountDelete"));
        ASSERT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
        EXPECT_EQ(boxes->shown[0].text, "Cannot delete account.  There are transactions associated with it.");
        EXPECT_EQ(scalar("SELECT count(*) FROM comm_account").toLong(), 1);
        // Removes the linked row so that the next round tests its own column only. The table name
        // is put into the text because SQL placeholders can stand for values but not for table
        // names.
        exec(QString("DELETE FROM %1").arg(u.table));
    }
}

}
