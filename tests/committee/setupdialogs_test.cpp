// The officer, candidate, account and connected-organisation dialogs: their checks, what they
// store, the treasurer overlap, the account code rules and the name panel.
#include "CommitteeFixture.h"
#include "CurrentCommittee.h"
#include "frmAccount.h"
#include "frmCandidate.h"
#include "frmConnectedOrg.h"
#include "frmNameAddress.h"
#include "frmOfficer.h"
#include "modGlobal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace twtest;
using drive::child;
using drive::choose;
using drive::click;

namespace {

// Drives the setup dialogs through their own widgets and checks the signals they send, the message
// boxes they raise and the rows they leave in the books. A test stores its committee and rows,
// sets the dialog's properties, tells the name finder what to answer and then calls run, which
// stays in ShowModal while a handler types and clicks. The finder's answer has to be set before
// run, because the Find button is pressed inside that call. The fixture's lists of boxes and
// handlers outlive a single showing, so loops clear the boxes before each case.
class SetupDialogs : public CommitteeFixture {
protected:
    // What one showing of a dialog produced. The id stays 0 unless FormComplete came, so tests
    // look at completes before they use it. openAfterOk is set only in a Result that the handler
    // itself hands to pressOk; run leaves it false in the one it returns.
    struct Result {
        int completes = 0;
        int cancels = 0;
        long id = 0;
        bool openAfterOk = false;
    };
    // Shows the dialog modal; `drive` types and clicks while it is open.
    template <class D>
    Result run(D& f, std::function<void(QDialog&)> drive)
    {
        // The connections below write into this local, and they are made before ShowModal because
        // the signals come while it runs. A dialog object is therefore run once; the tests build a
        // new one for each showing.
        Result r;
        QObject::connect(&f, &D::FormComplete, [&r](long id) {
            ++r.completes;
            r.id = id;
        });
        QObject::connect(&f, &DataWindow::FormCancel, [&r] { ++r.cancels; });
        bool appeared = false;
        // Handlers are kept under the dialog's object name, so one left for the same form by an
        // earlier step is taken out before the new one goes in.
        dialogs->handlers.erase(f.objectName());
        dialogs->on(f.objectName(), [drive, &appeared](QDialog& d) {
            appeared = true;
            drive(d);
        });
        f.ShowModal();
        // What the handler checks counts only when the dialog was there to check.
        EXPECT_TRUE(appeared) << f.objectName().toStdString() << " never appeared";
        // The handler holds a reference to the local flag above, so it has to be gone before this
        // function returns. Left in place, the next dialog of this name would write to a variable
        // that no longer exists.
        dialogs->handlers.erase(f.objectName());
        return r;
    }
    // A new row of dialog f for the committee, the name panel's Find answered with nameID.
    template <class D>
    Result runNew(D& f, long committee, long nameID, std::function<void(QDialog&)> drive)
    {
        // The boxes are emptied first, so whatever a test reads after the call was raised by this
        // showing. The finder is prepared before run because the handler presses Find while the
        // dialog is modal. Properties that only some dialogs have, such as the joint flag, are set
        // by the caller beforehand.
        boxes->clear();
        f.setOrgID(committee);
        f.setMode(WindowMode::Add);
        answerFinder(nameID);
        return run(f, std::move(drive));
    }
    // The name finder answers with nameID when the panel's Find button is pressed.
    void answerFinder(long nameID)
    {
        // The replacement lets a loop give each case its own answer. The id is captured by value
        // because the handler runs later, inside run, when this call has long returned. The cast
        // relies on this name being used for frmNameList alone, and the second signal argument is
        // left empty.
        dialogs->handlers.erase("frmNameList");
        dialogs->on("frmNameList", [nameID](QDialog& d) { emit static_cast<frmNameList&>(d).FormComplete(nameID, QString()); });
    }
    // Static, like typeAccount, so that handlers without a capture can call it. Pass a Result when
    // the test must know whether the OK was refused: an accepted save closes the dialog, so one
    // still visible after the click was refused.
    static void pressOk(QDialog& d, Result* r = nullptr)
    {
        click(child<QPushButton>(&d, "cmdOk"));
        if (r)
            r->openAfterOk = d.isVisible();
    }
    QString lastBox() const { return boxes->shown.empty() ? QString() : boxes->shown.back().text; }
    // The bank found with the Find button, then the account's code, type, number and purpose (an
    // empty text is not typed).
    static void typeAccount(QDialog& d, const QString& code, const QString& type, const QString& number,
                            const QString& purpose)
    {
        // The bank comes from the finder, so answerFinder must have been called before the dialog
        // is shown.
        click(child<QPushButton>(&d, "cmdAccountFind"));
        drive::type(child<QLineEdit>(&d, "txtCode"), code);
        choose(child<QComboBox>(&d, "cboType"), type);
        // The keyboard test passes an empty number to have its first OK refused, and types the
        // number afterwards to complete the form.
        if (!number.isEmpty())
            drive::type(child<QLineEdit>(&d, "txtNumber"), number);
        drive::type(child<QPlainTextEdit>(&d, "txtPurpose"), purpose);
    }
};

// ---------------------------------------------------------------- officers

TEST_F(SetupDialogs, TreasurerTermsMayTouchButNotOverlap)
{
    // The stored term runs from 01/01/2007 to 06/30/2008. A new term beginning on 06/30/2008
    // shares only that last day and is accepted; one beginning on 06/29/2008 covers two of its
    // days and is refused.
    const long c = addCommittee({{"comm_type_code", "CNC"}});
    addOfficerRow(c, "TRS", addPerson("OLD", "TREASURER"), {{"begin_date", "2007-01-01"}, {"end_date", "2008-06-30"}});
    const long person = addPerson("NEW", "TREASURER");

    struct Case {
        const char* begin;
        bool accepted;
    };
    for (const Case& c2 : {Case{"06/30/2008", true}, Case{"06/29/2008", false}}) {
        boxes->clear();
        frmOfficer f;
        f.setOrgID(c);
        f.setEffectiveChangeDate("07/01/2008");
        f.setMode(WindowMode::Add);
        f.setCommitteeType("CNC");
        answerFinder(person);
        // A second Result is needed because pressOk runs inside the handler, before run has
        // returned the one that goes into r.
        Result seen;
        Result r = run(f, [&](QDialog& d) {
            click(child<QPushButton>(&d, "cmdOfficerFind"));
            choose(child<QComboBox>(&d, "cboType"), "TREASURER");
            drive::type(child<QLineEdit>(&d, "txtBeginDate"), c2.begin);
            pressOk(d, &seen);
            // An accepted OK has already closed the dialog. Only the refused case needs Cancel,
            // which is also why exactly one FormCancel is expected there.
            if (d.isVisible())
                click(child<QPushButton>(&d, "cmdCancel"));
        });
        EXPECT_EQ(r.completes == 1, c2.accepted) << c2.begin;
        if (c2.accepted) {
            EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
            // A date read back from the books has no leading zeros, while the edit boxes and the
            // messages show two digits for month and day. Expected values have to follow the place
            // they are read from.
            EXPECT_EQ(scalar("SELECT begin_date FROM comm_officer WHERE unique_id = ?", {r.id}).text(), "6/30/2008");
            // Removing the accepted row lets the next case meet only the stored treasurer, and it
            // keeps the final count at one.
            exec("DELETE FROM comm_officer WHERE unique_id = ?", {r.id});
        } else {
            // ASSERT rather than EXPECT, because the lines below index both boxes: the first lists
            // what is wrong, the second reports that the save was given up.
            ASSERT_EQ(boxes->shown.size(), 2u) << describeBoxes(*boxes).toStdString();
            EXPECT_EQ(boxes->shown[0].title, "Officer Information Validation");
            // The conflict text follows straight on the heading's line end, without the blank line
            // that comes before the lines for empty fields.
            EXPECT_EQ(boxes->shown[0].text,
                      "The officer screen is missing some required fields.\r\n"
                      "A conflict exists trying to add a treasurer that already \r\n"
                      "exists on this committee for the timeframe for which you are trying to add one.\r\n"
                      "There is 1 different treasurer already established with the following dates:\r\n"
                      "Begin Date: 01/01/2007;  End Date: 06/30/2008\r\n");
            EXPECT_EQ(boxes->shown[1].text, "Validation failed. Save aborted.");
            EXPECT_TRUE(seen.openAfterOk);
            EXPECT_EQ(r.cancels, 1);
        }
    }
    // Only the treasurer stored at the start is left: the accepted row was deleted and the refused
    // one was never written.
    EXPECT_EQ(scalar("SELECT count(*) FROM comm_officer").toLong(), 1);
}

// Two custodian terms are stored, one from 01/01/2010 to 12/31/2011 and one from 01/01/2012 with
// no end. Each case types a begin and an end, either of which may be empty, and the number in the
// message tells how many stored terms it ran into.
TEST_F(SetupDialogs, OverlapConditionsByTheDatesGiven)
{
    const long c = addCommittee({{"comm_type_code", "CNC"}});
    addOfficerRow(c, "CST", addPerson("A", "ONE"), {{"begin_date", "2010-01-01"}, {"end_date", "2011-12-31"}});
    addOfficerRow(c, "CST", addPerson("B", "TWO"), {{"begin_date", "2012-01-01"}});
    addOfficerRow(c, "TRS", addPerson("C", "THREE"), {{"begin_date", "2001-01-01"}});   // another kind never conflicts
    struct Case {
        const char* begin;
        const char* end;
        int conflicts;
    };
    // An empty date leaves that side of the term open. With no begin and an end of 06/01/2010, the
    // term reaches into the first custodian's but stops before 2012, so it conflicts once. From
    // 01/01/2011 with no end it meets the rest of the first term and all of the second, so twice.
    // A shared boundary day does not count, as 12/31/2011 to 01/01/2012 shows.
    const Case cases[] = {
        {"", "", 2},                      // no dates: every custodian conflicts
        {"", "12/31/2009", 0},            // ends before the first began
        {"", "06/01/2010", 1},
        {"01/01/2011", "", 2},
        {"12/31/2011", "01/01/2012", 0},  // touches both
        {"06/01/2011", "06/01/2012", 2},
    };
    for (const Case& k : cases) {
        boxes->clear();
        frmOfficer f;
        f.setOrgID(c);
        f.setMode(WindowMode::Add);
        f.setCommitteeType("IXE");   // no begin date asked
        answerFinder(addPerson("NEW", "CUSTODIAN"));
        Result r = run(f, [&](QDialog& d) {
            click(child<QPushButton>(&d, "cmdOfficerFind"));
            choose(child<QComboBox>(&d, "cboType"), "CUSTODIAN OF BOOKS");
            EXPECT_FALSE(child<QLineEdit>(&d, "txtPosition")->isHidden()) << "a custodian has a position";
            drive::type(child<QLineEdit>(&d, "txtBeginDate"), k.begin);
            drive::type(child<QLineEdit>(&d, "txtEndDate"), k.end);
            pressOk(d);
        });
        const QString text = boxes->shown.empty() ? QString() : boxes->shown[0].text;
        if (k.conflicts == 0) {
            EXPECT_EQ(r.completes, 1) << k.begin << "-" << k.end << ": " << text.toStdString();
            // The stored row is a custodian too, so it would be one more term for the following
            // cases to run into. Deleting it keeps their counts at the two stored at the start.
            exec("DELETE FROM comm_officer WHERE unique_id = ?", {r.id});
        } else if (k.conflicts == 1) {
            EXPECT_TRUE(text.contains("There is 1 different custodian already established")) << text.toStdString();
        } else {
            EXPECT_TRUE(text.contains("There are 2 different custodians already established")) << text.toStdString();
            // A term without an end is listed with nothing after its "End Date:" label, and every
            // term's line, the last included, closes with CR LF.
            EXPECT_TRUE(text.endsWith("Begin Date: 01/01/2010;  End Date: 12/31/2011\r\nBegin Date: 01/01/2012;  End Date: \r\n"))
                << text.toStdString();
        }
    }
}

TEST_F(SetupDialogs, OfficerIsStoredUnderTheChangeDate)
{
    const long c = addCommittee({{"comm_type_code", "IXE"}});
    // The change date used below is 1/15/2008. This report began before it and the next one begins
    // after it. This one had also ended by then and is still expected to be flagged, so it is the
    // start date that decides.
    const long report = insert("comm_report_new", {{"Committee_id", c}, {"start_date", "2007-07-01"}, {"end_date", "2007-12-31"}});
    const long later = insert("comm_report_new", {{"Committee_id", c}, {"start_date", "2008-07-01"}, {"end_date", "2008-12-31"}});
    // The committee's id is kept and only its second value is changed. It has to be set before the
    // save, because the new row must carry it in tav_id.
    CurrentCommittee::Set(CurrentCommittee::ID(), "ABC-123456-X-789");
    const long person = addPerson("ROY", "POE");
    frmOfficer f;
    f.setOrgID(c);
    f.setEffectiveChangeDate("1/15/2008");
    f.setMode(WindowMode::Add);
    f.setCommitteeType("IXE");   // an entity's officer needs no begin date
    answerFinder(person);
    const Result r = run(f, [](QDialog& d) {
        click(child<QPushButton>(&d, "cmdOfficerFind"));
        EXPECT_EQ(child<QLabel>(&d, "lblOfficerName")->text(), "ROY POE");
        // With a name in the panel the button offers to edit it; while the panel is empty it reads
        // "Add Officer ...", as the next test checks.
        EXPECT_EQ(child<QPushButton>(&d, "cmdOfficerEdit")->text(), "Edit Officer ...");
        choose(child<QComboBox>(&d, "cboType"), "ASSISTANT TREASURER");
        pressOk(d);
    });
    ASSERT_EQ(r.completes, 1) << describeBoxes(*boxes).toStdString();
    auto rs = query("SELECT * FROM comm_officer WHERE unique_id = ?", {r.id});
    // A new row starts its own group, so its Group_id is the id it has just been given.
    EXPECT_EQ(rs->field("Group_id").toLong(), r.id);
    EXPECT_EQ(rs->field("committee_id").toLong(), c);
    EXPECT_EQ(rs->field("name_code").text(), "AST");
    EXPECT_EQ(rs->field("name_id").toLong(), person);
    EXPECT_EQ(rs->field("tav_id").text(), "ABC-123456-X-789");
    // The entered, modified and begin dates come from the change date. date_effective is the
    // moment of saving instead, which is the fixed time the tests run at.
    EXPECT_EQ(rs->field("date_entered").text(), "1/15/2008");
    EXPECT_EQ(rs->field("date_last_modified").text(), "1/15/2008");
    EXPECT_EQ(rs->field("begin_date").text(), "1/15/2008") << "an empty begin date is the change date";
    EXPECT_EQ(rs->field("date_effective").text(), "6/15/2026 10:30:00 AM");
    // Boxes left empty, and columns this dialog has no box for, must be stored as null and not as
    // empty text.
    for (const char* col : {"end_date", "position", "office_code", "acronym", "fecnumber", "relationship", "cand_id"})
        EXPECT_TRUE(rs->field(col).isNull()) << col;
    EXPECT_TRUE(flagged(report));
    EXPECT_FALSE(flagged(later));
}

TEST_F(SetupDialogs, OfficerChecksListTheirLinesAndCancelStoresNothing)
{
    const long c = addCommittee({{"comm_type_code", "CNC"}});
    frmOfficer f;
    f.setOrgID(c);
    f.setMode(WindowMode::Add);
    f.setHideTreasurer(true);
    f.setCommitteeType("CNC");
    const Result r = run(f, [](QDialog& d) {
        EXPECT_FALSE(drive::items(child<QComboBox>(&d, "cboType")).contains("TREASURER"));
        EXPECT_TRUE(drive::items(child<QComboBox>(&d, "cboType")).contains("CUSTODIAN OF BOOKS"));
        EXPECT_EQ(child<QPushButton>(&d, "cmdOfficerEdit")->text(), "Add Officer ...");
        pressOk(d);
        click(child<QPushButton>(&d, "cmdCancel"));
    });
    ASSERT_EQ(boxes->shown.size(), 2u);
    // All failed checks are gathered into one box, in this order, so the user sees them together.
    // The begin date line is there because the type is CNC; with IXE, as in the test before, an
    // officer is stored without one.
    EXPECT_EQ(boxes->shown[0].text, "The officer screen is missing some required fields.\r\n"
                                    "\r\nA valid officer must be entered or selected."
                                    "\r\nA valid officer type must be selected."
                                    "\r\nA valid begin date the officer started with the committee must be entered.");
    EXPECT_EQ(r.cancels, 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM comm_officer").toLong(), 0);
}

// ---------------------------------------------------------------- accounts

TEST_F(SetupDialogs, UntouchedNewAccountListsItsFiveLines)
{
    const long c = addCommittee({{"comm_type_code", "CNC"}});
    frmAccount f;
    f.setOrgID(c);
    f.setMode(WindowMode::Add);
    // The Find button is not pressed here, so no finder answer is prepared. The returned Result is
    // not needed either, as the boxes and the row count show the outcome.
    run(f, [](QDialog& d) {
        pressOk(d);
        click(child<QPushButton>(&d, "cmdCancel"));
    });
    ASSERT_EQ(boxes->shown.size(), 2u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Account Information Validation");
    // The heading ends with a line break and each line begins with one, which puts a blank line
    // under the heading. The order of the lines is part of what is checked.
    EXPECT_EQ(boxes->shown[0].text, "The account screen is missing some required fields.\r\n"
                                    "\r\nA valid account must be entered or selected."
                                    "\r\nA valid account code must be entered."
                                    "\r\nA valid account type must be selected."
                                    "\r\nA valid account number must be entered."
                                    "\r\nA valid purpose must be entered.");
    EXPECT_EQ(boxes->shown[1].text, "Validation failed. Save aborted.");
    EXPECT_EQ(scalar("SELECT count(*) FROM comm_account").toLong(), 0);
}

TEST_F(SetupDialogs, AccountCodeAlreadyCurrentInTheCommitteeIsRefused)
{
    // A code may be used once among a committee's accounts that have not expired. The rows below
    // give one plain current account, one expired, one entered under a back-dated change and one
    // belonging to another committee.
    const long c = addCommittee({{"comm_type_code", "CNC"}});
    const long other = addCommittee({{"comm_type_code", "CNC"}});
    addAccount(c, "CHK1");
    addAccount(c, "OLD1", {{"date_expire", "2025-01-01"}});
    // Added earlier today under a change that counts from 03/15/2024.
    addAccount(c, "NEW1", {{"date_entered", "2024-03-15"}, {"date_effective", "2026-06-15 09:45:00"}});
    addAccount(other, "CHK2");
    const long bank = addName("FIRST BANK", true, {{"name_type_code", "FIN"}});
    struct Case {
        const char* code;
        const char* changeDate;
        bool refused;
    };
    // The NEW1 row took effect at 09:45 on 06/15/2026, long after the change date of 03/15/2024 in
    // its first case. A check that looked only at rows effective by the change date would miss it
    // and let the code in twice. The chk1 case shows that upper and lower case count as the same
    // code.
    const Case cases[] = {
        {"CHK1", "", true},   // no change date: as of today, the day the row is dated
        {"chk1", "06/15/2026", true},
        {"NEW1", "03/15/2024", true},   // a back-dated change still sees the accounts stored since
        {"NEW1", "", true},
        {"OLD1", "", false},  // only on an expired account
        {"CHK2", "", false},  // only in another committee
    };
    for (const Case& k : cases) {
        boxes->clear();
        frmAccount f;
        f.setOrgID(c);
        f.setEffectiveChangeDate(k.changeDate);
        f.setMode(WindowMode::Add);
        answerFinder(bank);
        const Result r = run(f, [&](QDialog& d) {
            typeAccount(d, k.code, "CHECKING", "555", "campaign");
            pressOk(d);
            if (d.isVisible())
                click(child<QPushButton>(&d, "cmdCancel"));
        });
        if (k.refused) {
            EXPECT_EQ(r.completes, 0) << k.code;
            ASSERT_FALSE(boxes->shown.empty()) << k.code;
            // The message names the code in capitals whatever was typed, so the expected text
            // raises the case's code before putting it in.
            EXPECT_EQ(boxes->shown[0].text, QString("The account screen is missing some required fields.\r\n\r\n"
                                                    "An account code with the value of '%1' already exists for this committee.")
                                                .arg(QString(k.code).toUpper()))
                << k.code;
        } else {
            EXPECT_EQ(r.completes, 1) << k.code << describeBoxes(*boxes).toStdString();
            // The accepted account is taken out again, so each case starts from the same rows.
            exec("DELETE FROM comm_account WHERE unique_id = ?", {r.id});
        }
    }
}

TEST_F(SetupDialogs, ChangedAccountCodeReachesThisCommitteesTransactions)
{
    const long c = addCommittee({{"comm_type_code", "CNC"}});
    const long other = addCommittee({{"comm_type_code", "CNC"}});
    const long acct = addAccount(c, "CHK1");
    // Builds a transaction row from the committee and the columns that differ from table to table,
    // and returns its id. The columns are passed in because a transfer names its accounts in two
    // pairs, where receipts and expenditures have one.
    auto tx = [&](const char* table, long committee, Cols more) {
        Cols cols{{"Committee_id", committee}};
        for (auto& m : more)
            cols.push_back(m);
        return insert(table, cols);
    };
    const long r1 = tx("receipts", c, {{"account_link", acct}, {"Account_Code", "CHK1"}});
    const long r2 = tx("receipts", c, {{"account_link", acct}, {"Account_Code", "CHK1"}});
    const long e1 = tx("expenditures", c, {{"account_link", acct}, {"Account_Code", "CHK1"}});
    // The transfer has the same account on both sides, so a single row shows whether both of its
    // code columns are updated.
    const long t1 = tx("transfers", c, {{"Account_from_link", acct}, {"Account_from_code", "CHK1"}, {"account_to_link", acct},
                                       {"account_to_code", "CHK1"}});
    // This row points to the same account but belongs to the other committee. It has to keep CHK1,
    // which shows that the update is limited by committee as well as by account link.
    const long foreign = tx("receipts", other, {{"account_link", acct}, {"Account_Code", "CHK1"}});

    frmAccount f;
    f.setOrgID(c);
    f.setEffectiveChangeDate("06/15/2026");
    f.setMode(WindowMode::Edit);
    f.setAccountID(acct);
    const Result r = run(f, [](QDialog& d) {
        EXPECT_EQ(child<QLineEdit>(&d, "txtCode")->text(), "CHK1");
        EXPECT_EQ(child<QComboBox>(&d, "cboType")->currentText(), "CHECKING");
        drive::retype(child<QLineEdit>(&d, "txtCode"), "ops1");
        // The account was stored without giving a purpose, and the screen refuses an empty one, so
        // it is typed here to let the code change through.
        drive::type(child<QPlainTextEdit>(&d, "txtPurpose"), "OPERATIONS");
        pressOk(d);
    });
    ASSERT_EQ(r.completes, 1) << describeBoxes(*boxes).toStdString();
    // Editing changes the row in place, so the id reported is the one that was opened.
    EXPECT_EQ(r.id, acct);
    // Table and column names cannot be bound as SQL parameters, so they are put into the text;
    // only the id is bound.
    auto code = [&](const char* table, const char* col, long id) {
        return scalar(QString("SELECT %1 FROM %2 WHERE unique_id = ?").arg(col, table), {id}).text();
    };
    EXPECT_EQ(code("comm_account", "account_code", acct), "OPS1");
    EXPECT_EQ(code("receipts", "Account_Code", r1), "OPS1");
    EXPECT_EQ(code("receipts", "Account_Code", r2), "OPS1");
    EXPECT_EQ(code("expenditures", "Account_Code", e1), "OPS1");
    EXPECT_EQ(code("transfers", "Account_from_code", t1), "OPS1");
    EXPECT_EQ(code("transfers", "account_to_code", t1), "OPS1");
    EXPECT_EQ(code("receipts", "Account_Code", foreign), "CHK1");
    // Exactly one box is expected. A changed code brings the notice about the new form, and a save
    // that passes its checks adds no box of its own.
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Message");
    EXPECT_EQ(drive::lines(boxes->shown[0].text),
              "Account Code Change Message :\nA new KDF-3500 form (Certification of Financial Account Number Information) "
              "will be required by the Tallowmere office when filing reports using the new account codes in order to "
              "validate the correct accounts.");
}

TEST_F(SetupDialogs, AccountSavedWithoutItsCodeCopiesIsNotSavedAtAll)
{
    const long c = addCommittee({{"comm_type_code", "CNC"}});
    const long acct = addAccount(c, "CHK1");
    const long r1 = insert("receipts", {{"Committee_id", c}, {"account_link", acct}, {"Account_Code", "CHK1"}});
    // A changed code is also copied into the transfers table. With that table gone the copying
    // fails, though the account row and the receipt could still be written.
    exec("DROP TABLE transfers");
    frmAccount f;
    f.setOrgID(c);
    f.setEffectiveChangeDate("06/15/2026");
    f.setMode(WindowMode::Edit);
    f.setAccountID(acct);
    Result seen;
    const Result r = run(f, [&](QDialog& d) {
        drive::retype(child<QLineEdit>(&d, "txtCode"), "OPS1");
        drive::type(child<QPlainTextEdit>(&d, "txtPurpose"), "OPERATIONS");
        pressOk(d, &seen);
        click(child<QPushButton>(&d, "cmdCancel"));
    });
    // A save that fails leaves the dialog open with what was typed, so the handler has to close it
    // with Cancel.
    EXPECT_TRUE(seen.openAfterOk);
    EXPECT_EQ(r.completes, 0);
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Unable to save account information.")) << boxes->shown[0].text.toStdString();
    // Account and copies are stored together or not at all. Had one of these two rows taken OPS1
    // alone, the account and its transactions would show different codes.
    EXPECT_EQ(scalar("SELECT account_code FROM comm_account WHERE unique_id = ?", {acct}).text(), "CHK1");
    EXPECT_EQ(scalar("SELECT Account_Code FROM receipts WHERE unique_id = ?", {r1}).text(), "CHK1");
}

TEST_F(SetupDialogs, AccountKeepsATypeWhoseLookupRowExpired)
{
    const long c = addCommittee({{"comm_type_code", "CNC"}});
    // The lookup row expired in 2020, so the type list no longer offers PASSBOOK. The column name
    // Desc is quoted because DESC is a keyword in SQL.
    exec("INSERT INTO lk_account_type (Code, \"Desc\", Sequence, effective_date, expire_date) "
         "VALUES ('PAS', 'PASSBOOK', 9, '1990-01-01', '2020-01-01')");
    // The type is given both as text and as code, because both must survive the save. The purpose
    // is filled in so that the edit below needs to touch nothing but the number.
    const long acct = addAccount(c, "PB1", {{"account_type", "PASSBOOK"}, {"account_type_code", "PAS"}, {"purpose", "SAVINGS"}});
    frmAccount f;
    f.setOrgID(c);
    f.setMode(WindowMode::Edit);
    f.setAccountID(acct);
    const Result r = run(f, [](QDialog& d) {
        // Nothing can be selected for a type the list does not hold. A new account would be
        // refused for that, but an edited one must be accepted and keep its stored type instead of
        // having it blanked.
        EXPECT_EQ(child<QComboBox>(&d, "cboType")->currentIndex(), -1);
        drive::retype(child<QLineEdit>(&d, "txtNumber"), "777");
        pressOk(d);
    });
    ASSERT_EQ(r.completes, 1) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(scalar("SELECT account_type FROM comm_account WHERE unique_id = ?", {acct}).text(), "PASSBOOK");
    EXPECT_EQ(scalar("SELECT account_type_code FROM comm_account WHERE unique_id = ?", {acct}).text(), "PAS");
    EXPECT_EQ(scalar("SELECT account_number FROM comm_account WHERE unique_id = ?", {acct}).text(), "777");
    EXPECT_TRUE(boxes->shown.empty()) << "an unchanged code asks for no new form";
}

TEST_F(SetupDialogs, NewAccountIsStoredWithItsBankAndDates)
{
    const long c = addCommittee({{"comm_type_code", "CNC"}});
    const long bank = addName("FIRST BANK", true, {{"name_type_code", "FIN"}, {"m_address1", "1 MAIN ST"}, {"m_city", "ALDER"},
                                                   {"m_state", "TW"}, {"m_zip", "12345"}, {"m_zip_plus_4", "6789"}});
    frmAccount f;
    f.setOrgID(c);
    f.setMode(WindowMode::Add);
    answerFinder(bank);
    const Result r = run(f, [](QDialog& d) {
        click(child<QPushButton>(&d, "cmdAccountFind"));
        // The panel shows the name, the street and then a line joined from city, state and both
        // zip parts. The space before the city and the one before the comma belong to the expected
        // text.
        EXPECT_EQ(child<QLabel>(&d, "lblAccountName")->text(), "FIRST BANK\n1 MAIN ST\n ALDER , TW 12345-6789");
        // Typed with blanks around it and in small letters, the code must be stored as CHK1:
        // trimmed and in capitals.
        drive::type(child<QLineEdit>(&d, "txtCode"), " chk1 ");
        choose(child<QComboBox>(&d, "cboType"), "SAVINGS");
        drive::type(child<QLineEdit>(&d, "txtNumber"), "12-34");
        drive::type(child<QPlainTextEdit>(&d, "txtPurpose"), "general fund");
        // The short date is completed to 02/01/2026 when the box is left, and it reads back from
        // the books as 2/1/2026.
        drive::type(child<QLineEdit>(&d, "txtOpenDate"), "2-1-26");
        pressOk(d);
    });
    ASSERT_EQ(r.completes, 1) << describeBoxes(*boxes).toStdString();
    auto rs = query("SELECT * FROM comm_account WHERE unique_id = ?", {r.id});
    EXPECT_EQ(rs->field("Group_id").toLong(), r.id);
    EXPECT_EQ(rs->field("account_code").text(), "CHK1");
    EXPECT_EQ(rs->field("owner_name").text(), "FIRST BANK");
    EXPECT_EQ(rs->field("account_type").text(), "SAVINGS");
    EXPECT_EQ(rs->field("account_type_code").text(), "SAV");
    EXPECT_EQ(rs->field("purpose").text(), "GENERAL FUND");
    EXPECT_EQ(rs->field("open_date").text(), "2/1/2026");
    EXPECT_TRUE(rs->field("close_date").isNull());
    EXPECT_EQ(rs->field("date_entered").text(), "6/15/2026") << "today without a change date";
    EXPECT_EQ(rs->field("date_effective").text(), "6/15/2026 10:30:00 AM");
    // A first code is a changed code: the notice follows.
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Account Code Change Message :"));
}

TEST_F(SetupDialogs, OkByTheKeyboardLeavesTheLastBoxFirst)
{
    // The date typed last still has the focus when Alt+O (or Enter, where Enter reaches OK) presses
    // OK: it is left first, so a refused OK shows it as leaving makes it, and the next OK stores it.
    const long c = addCommittee({{"comm_type_code", "JNT"}});
    const long person = addPerson("ROY", "POE");
    const long bank = addName("FIRST BANK", true, {{"name_type_code", "FIN"}});
    // Both ways press OK without a mouse click, so the box being typed in still has the focus when
    // the key arrives.
    auto keys = [](QDialog& d, bool enter) {
        if (enter)
            drive::pressEnter(&d);
        else
            drive::accessKey(&d, 'O');
    };
    // The caller leaves one required field empty, so the first key press is refused and the dialog
    // stays open for its date box to be read. completeIt then fills that field and the same key
    // stores the row. The dates are typed as 2-1-26, 020126 and 2/1/26, and all of them must turn
    // into the one text expected here.
    auto refusedThenStored = [&](QDialog& d, bool enter, const char* dateBox, const std::function<void()>& completeIt) {
        keys(d, enter);
        EXPECT_TRUE(d.isVisible()) << "a missing field refuses the OK";
        EXPECT_EQ(child<QLineEdit>(&d, dateBox)->text(), "02/01/2026");
        completeIt();
        keys(d, enter);
    };
    // The officer dialog is tried with both keys; the candidate and account dialogs below are
    // tried with Alt+O only.
    for (bool enter : {false, true}) {
        SCOPED_TRACE(enter ? "Enter" : "Alt+O");
        frmOfficer f;
        const Result r = runNew(f, c, person, [&](QDialog& d) {
            click(child<QPushButton>(&d, "cmdOfficerFind"));
            drive::type(child<QLineEdit>(&d, "txtBeginDate"), "2-1-26");
            refusedThenStored(d, enter, "txtBeginDate", [&] { choose(child<QComboBox>(&d, "cboType"), "ASSISTANT TREASURER"); });
        });
        ASSERT_EQ(r.completes, 1) << describeBoxes(*boxes).toStdString();
        EXPECT_EQ(scalar("SELECT begin_date FROM comm_officer WHERE unique_id = ?", {r.id}).text(), "2/1/2026");
    }
    {
        frmCandidate f;
        // A joint committee's candidate needs a share. That makes the share the field to leave
        // empty for the refused OK, and the start date box can be typed into as well.
        f.setIsJoint(true);
        const Result r = runNew(f, c, person, [&](QDialog& d) {
            click(child<QPushButton>(&d, "cmdCandidateFind"));
            drive::type(child<QLineEdit>(&d, "txtCandID"), "C12345");
            drive::type(child<QLineEdit>(&d, "txtOffice"), "mayor");
            choose(child<QComboBox>(&d, "cboParty"), "DEMOCRATIC");
            drive::type(child<QLineEdit>(&d, "txtStartDate"), "020126");
            refusedThenStored(d, false, "txtStartDate", [&] { drive::type(child<QLineEdit>(&d, "txtCandShare"), "50"); });
        });
        ASSERT_EQ(r.completes, 1) << describeBoxes(*boxes).toStdString();
        // Candidates are kept in the officers' table, so the start date typed in the candidate
        // dialog is found in begin_date there.
        EXPECT_EQ(scalar("SELECT begin_date FROM comm_officer WHERE unique_id = ?", {r.id}).text(), "2/1/2026");
    }
    {
        frmAccount f;
        const Result r = runNew(f, c, bank, [&](QDialog& d) {
            // The empty number is skipped by typeAccount, which leaves the number as the one field
            // to fill in after the refusal.
            typeAccount(d, "chk", "SAVINGS", "", "fund");
            drive::type(child<QLineEdit>(&d, "txtCloseDate"), "2/1/26");
            refusedThenStored(d, false, "txtCloseDate", [&] { drive::type(child<QLineEdit>(&d, "txtNumber"), "1"); });
        });
        ASSERT_EQ(r.completes, 1) << describeBoxes(*boxes).toStdString();
        EXPECT_EQ(scalar("SELECT close_date FROM comm_account WHERE unique_id = ?", {r.id}).text(), "2/1/2026");
    }
}

TEST_F(SetupDialogs, AnAccountKeepsTheNameOfABankNoLongerCurrent)
{
    const long c = addCommittee({{"comm_type_code", "CNC"}});
    // The bank's entry expired in 2025, before the change date of 06/15/2026, so the panel finds
    // no current name for the account. The account row carries its own copy of the owner's name.
    const long bank = addName("OLD BANK", true, {{"name_type_code", "FIN"}, {"date_expire", "2025-01-01"}});
    const long acct = addAccount(c, "CHK1", {{"name_id", bank}, {"owner_name", "OLD BANK"}, {"purpose", "GENERAL\r\nFUND"}});
    frmAccount f;
    f.setOrgID(c);
    f.setMode(WindowMode::Edit);
    f.setAccountID(acct);
    f.setEffectiveChangeDate("06/15/2026");
    const Result r = run(f, [](QDialog& d) {
        EXPECT_EQ(child<QLabel>(&d, "lblAccountName")->text(), "") << "an entry no longer current is not shown";
        drive::retype(child<QLineEdit>(&d, "txtNumber"), "9999");
        pressOk(d);
    });
    ASSERT_EQ(r.completes, 1) << describeBoxes(*boxes).toStdString();
    auto rs = query("SELECT * FROM comm_account WHERE unique_id = ?", {acct});
    EXPECT_EQ(rs->text("account_number"), "9999");
    // The panel had nothing to show, but saving another field must not carry that emptiness into
    // the account: the link to the bank and the copied name stay. The purpose is at risk in a
    // similar way, since a QPlainTextEdit gives back plain newlines where the books hold CR LF.
    EXPECT_EQ(rs->field("name_id").toLong(), bank);
    EXPECT_EQ(rs->text("owner_name"), "OLD BANK");
    EXPECT_EQ(rs->text("purpose"), "GENERAL\r\nFUND") << "an unchanged purpose keeps its line ends";
}

TEST_F(SetupDialogs, DeletedAccountOpensViewOnly)
{
    const long c = addCommittee({{"comm_type_code", "CNC"}});
    // The dialog is opened for editing, and the deletion date on the row alone turns it into a
    // view. What could change the account is hidden or disabled, and the remaining buttons are
    // relabelled to match.
    const long acct = addAccount(c, "CHK1", {{"date_deleted", "2025-01-01"}});
    frmAccount f;
    f.setOrgID(c);
    f.setMode(WindowMode::Edit);
    f.setAccountID(acct);
    run(f, [](QDialog& d) {
        EXPECT_TRUE(child<QPushButton>(&d, "cmdOk")->isHidden());
        EXPECT_TRUE(child<QPushButton>(&d, "cmdAccountFind")->isHidden());
        EXPECT_EQ(child<QPushButton>(&d, "cmdAccountEdit")->text(), "&View Account");
        EXPECT_EQ(child<QPushButton>(&d, "cmdCancel")->text(), "&Close");
        EXPECT_FALSE(child<QLineEdit>(&d, "txtCode")->isEnabled());
        EXPECT_FALSE(child<QPlainTextEdit>(&d, "txtPurpose")->isEnabled());
    });
}

// ---------------------------------------------------------------- candidates

TEST_F(SetupDialogs, CandidateChecksAndShareWithThreeDecimals)
{
    const long c = addCommittee({{"comm_type_code", "JNT"}});
    const long person = addPerson("ANN", "LEE");
    struct Case {
        const char* id;
        const char* share;
        QString line;
    };
    // Each refused case has a single fault, so the message holds one line: C1234 has five
    // characters where six are needed, and then the share is left empty. An empty expected line
    // marks the case that must be stored.
    const Case cases[] = {
        {"C1234", "50", "A valid 6-character candidate id must be entered."},
        {"C12345", "", "A valid share amount must be entered."},
        {"C12345", "12.3456", ""},
    };
    for (const Case& k : cases) {
        boxes->clear();
        frmCandidate f;
        f.setOrgID(c);
        f.setMode(WindowMode::Add);
        f.setIsJoint(true);
        answerFinder(person);
        const Result r = run(f, [&](QDialog& d) {
            click(child<QPushButton>(&d, "cmdCandidateFind"));
            drive::type(child<QLineEdit>(&d, "txtCandID"), k.id);
            drive::type(child<QLineEdit>(&d, "txtOffice"), "state senate");
            choose(child<QComboBox>(&d, "cboParty"), "DEMOCRATIC");
            drive::type(child<QLineEdit>(&d, "txtCandShare"), k.share);
            pressOk(d);
            if (d.isVisible())
                click(child<QPushButton>(&d, "cmdCancel"));
        });
        if (k.line.isEmpty()) {
            ASSERT_EQ(r.completes, 1) << describeBoxes(*boxes).toStdString();
            auto rs = query("SELECT * FROM comm_officer WHERE unique_id = ?", {r.id});
            // The share is rounded to three decimals, not cut off: 12.3456 becomes 12.346, where
            // cutting would give 12.345.
            EXPECT_DOUBLE_EQ(rs->field("share").toDouble(), 12.346);
            // Officers, candidates and connected organisations share this table, and name_code
            // tells them apart; CND marks a candidate.
            EXPECT_EQ(rs->field("name_code").text(), "CND");
            EXPECT_EQ(rs->field("cand_id").text(), "C12345");
            EXPECT_EQ(rs->field("party_code").text(), "DEM");
            EXPECT_EQ(rs->field("party_desc").text(), "DEMOCRATIC");
            EXPECT_EQ(rs->field("office_desc").text(), "STATE SENATE");
            EXPECT_EQ(rs->field("Group_id").toLong(), r.id);
            // Without a change date the candidate's entry and modification dates include the time
            // of day. An account saved the same way stores the day alone as its entry date.
            EXPECT_EQ(rs->field("date_entered").text(), "6/15/2026 10:30:00 AM");
            EXPECT_EQ(rs->field("date_last_modified").text(), "6/15/2026 10:30:00 AM");
        } else {
            EXPECT_EQ(r.completes, 0);
            ASSERT_FALSE(boxes->shown.empty());
            EXPECT_EQ(boxes->shown[0].text, "The candidate screen is missing some required fields.\r\n\r\n" + k.line) << k.id;
        }
    }
}

TEST_F(SetupDialogs, EmptyCandidateOfAnOrdinaryCommitteeListsFourLines)
{
    const long c = addCommittee({{"comm_type_code", "CNC"}});
    frmCandidate f;
    f.setOrgID(c);
    f.setMode(WindowMode::Add);
    run(f, [](QDialog& d) {
        // Share and start date are for joint committees. Here both are hidden, and neither adds a
        // line to the message below, even though the share is empty.
        EXPECT_TRUE(child<QLineEdit>(&d, "txtCandShare")->isHidden());
        EXPECT_TRUE(child<QLineEdit>(&d, "txtStartDate")->isHidden());
        drive::type(child<QLineEdit>(&d, "txtCandShare"), "ab");
        EXPECT_EQ(child<QLineEdit>(&d, "txtCandShare")->text(), "") << "the share takes numbers only";
        pressOk(d);
    });
    ASSERT_EQ(boxes->shown.size(), 2u);
    EXPECT_EQ(boxes->shown[0].text, "The candidate screen is missing some required fields.\r\n"
                                    "\r\nA valid candidate must be entered or selected."
                                    "\r\nA valid 6-character candidate id must be entered."
                                    "\r\nA valid office must be entered."
                                    "\r\nA valid political party must be selected.");
}

TEST_F(SetupDialogs, ExpiredCandidateOpensViewOnly)
{
    const long c = addCommittee({{"comm_type_code", "CNC"}});
    // The expiry date on the candidate's row has the same effect as a deletion date on an account:
    // the values are still shown, but they cannot be changed or saved.
    const long row = addOfficerRow(c, "CND", addPerson("ANN", "LEE"), {{"date_expire", "2025-01-01"}, {"cand_id", "C12345"}});
    frmCandidate f;
    f.setOrgID(c);
    f.setMode(WindowMode::Edit);
    f.setOfficerID(row);
    run(f, [](QDialog& d) {
        EXPECT_EQ(child<QLineEdit>(&d, "txtCandID")->text(), "C12345");
        EXPECT_FALSE(child<QLineEdit>(&d, "txtCandID")->isEnabled());
        EXPECT_TRUE(child<QPushButton>(&d, "cmdOk")->isHidden());
        EXPECT_EQ(child<QPushButton>(&d, "cmdCandidateEdit")->text(), "&View Candidate");
    });
}

// ---------------------------------------------------------------- connected organisations

TEST_F(SetupDialogs, ParentEntityWithoutRelationshipIsStoredAsParentEntity)
{
    const long c = addCommittee({{"comm_type_code", "PAC"}, {"pac_type_code", "PE"}});
    const long report = insert("comm_report_new", {{"Committee_id", c}, {"start_date", "2026-01-01"}, {"end_date", "2026-06-30"}});
    const long union_ = addName("BUILDERS UNION", true, {{"name_type_code", "ORG"}});
    struct Case {
        bool parent;
        const char* relationship;
        const char* changeDate;
        tw::Value stored;
    };
    // The order matters, because both cases look at the same report. The one without a change date
    // has to come first, while the report is still unflagged; after the other case the flag stays
    // set.
    const Case cases[] = {
        {true, "", "", "PARENT ENTITY"},
        {false, "sponsor", "06/15/2026", "SPONSOR"},
    };
    for (const Case& k : cases) {
        frmConnectedOrg f;
        f.setOrgID(c);
        f.setEffectiveChangeDate(k.changeDate);
        f.setMode(WindowMode::Add);
        if (k.parent)
            f.setIsParentEntity(true);
        answerFinder(union_);
        const Result r = run(f, [&](QDialog& d) {
            click(child<QPushButton>(&d, "cmdOrgFind"));
            // The flag set on the dialog has to arrive as a ticked box. A ticked box hides the
            // relationship, so the handler types one only for the organisation that is not the
            // parent.
            EXPECT_EQ(child<QCheckBox>(&d, "chkParent")->isChecked(), k.parent);
            EXPECT_EQ(child<QPlainTextEdit>(&d, "txtRelationship")->isHidden(), k.parent);
            if (!k.parent)
                drive::type(child<QPlainTextEdit>(&d, "txtRelationship"), k.relationship);
            pressOk(d);
        });
        ASSERT_EQ(r.completes, 1) << describeBoxes(*boxes).toStdString();
        auto rs = query("SELECT * FROM comm_officer WHERE unique_id = ?", {r.id});
        EXPECT_EQ(rs->field("relationship").value(), k.stored);
        EXPECT_EQ(rs->field("is_parent_entity").toBool(), k.parent);
        EXPECT_EQ(rs->field("name_code").text(), "ORG");
        EXPECT_EQ(rs->field("Group_id").toLong(), r.id);
        // Without a change date nothing is flagged; with one, reports that began by then are.
        EXPECT_EQ(flagged(report),
                  QString(k.changeDate) != "") << k.changeDate;
    }
}

TEST_F(SetupDialogs, OrganisationThatIsNotTheParentNeedsARelationship)
{
    const long c = addCommittee({{"comm_type_code", "PAC"}});
    frmConnectedOrg f;
    f.setOrgID(c);
    f.setMode(WindowMode::Add);
    answerFinder(addName("BUILDERS UNION"));
    // OK is pressed twice in one showing. The first press is refused for lack of a relationship,
    // and the second succeeds once the organisation is marked as the parent.
    run(f, [](QDialog& d) {
        click(child<QPushButton>(&d, "cmdOrgFind"));
        pressOk(d);
        // Ticking the flag hides the box and the need for it.
        child<QCheckBox>(&d, "chkParent")->click();
        EXPECT_TRUE(child<QPlainTextEdit>(&d, "txtRelationship")->isHidden());
        pressOk(d);
    });
    // Only the boxes of the refused first OK are of interest, so any that might follow do not
    // matter. The count of one further down shows that the second OK did store its row.
    ASSERT_GE(boxes->shown.size(), 2u);
    EXPECT_EQ(boxes->shown[0].title, "Organization Information Validation");
    EXPECT_EQ(boxes->shown[0].text, "The associated organization screen is missing some required fields.\r\n"
                                    "\r\nA valid relationship description must be entered.");
    EXPECT_EQ(scalar("SELECT count(*) FROM comm_officer").toLong(), 1);
}

TEST_F(SetupDialogs, ARelationshipTakesNoMoreThanItsColumnHoldsEachLineBreakTwoCharacters)
{
    // The books keep each line break as CR LF: the column's 50 characters hold two for each break.
    const long c = addCommittee({{"comm_type_code", "PAC"}});
    const long union_ = addName("BUILDERS UNION", true, {{"name_type_code", "ORG"}});
    // The expected texts below are worked out from a column of 50 characters. If the column's size
    // changes, the test stops here instead of failing on strings that look unrelated.
    ASSERT_EQ(scalar("SELECT count(*) FROM pragma_table_info('comm_officer') WHERE name = 'relationship' "
                     "AND type = 'TEXT(50)'").toLong(), 1);
    const QString xs(40, u'X');
    struct Case {
        const char* what;
        std::function<void(QPlainTextEdit*)> enter;
        QString stored;
    };
    // The three words take 3, 3 and 5 characters and their line breaks two each, 17 in all, so 33
    // of the 40 X fit. In the third case 49 letters leave one place: the break needs two and is
    // dropped, and the B after it takes the last place.
    const Case cases[] = {
        {"typed", [&](QPlainTextEdit* box) { drive::type(box, "one\ntwo\nthree\n" + xs); },
         "ONE\r\nTWO\r\nTHREE\r\n" + QString(33, u'X')},
        {"pasted", [&](QPlainTextEdit* box) { drive::paste(box, "one\ntwo\nthree\n" + xs); },
         "ONE\r\nTWO\r\nTHREE\r\n" + QString(33, u'X')},
        // One character left: a line break does not fit there, a letter does.
        {"a break with one character left", [&](QPlainTextEdit* box) { drive::type(box, QString(49, u'A') + "\nB"); },
         QString(49, u'A') + "B"},
        // A full box keeps what it holds when more is typed at its start.
        {"typed into a full box", [&](QPlainTextEdit* box) {
             // The box is filled to its limit first and the cursor then goes to the start. The two
             // letters must be turned away there, not push the last ones out.
             drive::type(box, QString(50, u'A'));
             box->moveCursor(QTextCursor::Start);
             drive::type(box, "bc");
         },
         QString(50, u'A')},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        frmConnectedOrg f;
        const Result r = runNew(f, c, union_, [&](QDialog& d) {
            click(child<QPushButton>(&d, "cmdOrgFind"));
            k.enter(child<QPlainTextEdit>(&d, "txtRelationship"));
            pressOk(d);
        });
        ASSERT_EQ(r.completes, 1) << describeBoxes(*boxes).toStdString();
        EXPECT_EQ(scalar("SELECT relationship FROM comm_officer WHERE unique_id = ?", {r.id}).text(), k.stored);
    }
}

// ---------------------------------------------------------------- the name panel

TEST_F(SetupDialogs, NamePanelModesFollowTheDialog)
{
    const long c = addCommittee({{"comm_type_code", "CNC"}});
    const long named = addPerson("ANN", "LEE");
    struct Case {
        long mode;
        long nameID;
        long finderMode;
        long editorMode;
    };
    // The finder is expected to get 1 every time. The editor gets 2 only where a name is set; the
    // last case opens the dialog itself with 2 but has no name, and the editor still gets 1. So
    // the editor's mode depends on the name, not on the dialog's mode.
    const Case cases[] = {{1, 0, 1, 1}, {1, named, 1, 2}, {2, 0, 1, 1}};
    for (const Case& k : cases) {
        // None of the cases expects -1, so a button that opens nothing fails the comparison
        // instead of passing by chance.
        long finderMode = -1, editorMode = -1, editorOrg = -1;
        QString editorType;
        dialogs->handlers.erase("frmNameList");
        dialogs->handlers.erase("frmNameAddress");
        // This handler notes the mode and picks no name. The Edit button pressed next therefore
        // still works with the name the case began with.
        dialogs->on("frmNameList", [&](QDialog& d) { finderMode = long(static_cast<DataWindow&>(d).Mode()); });
        dialogs->on("frmNameAddress", [&](QDialog& d) {
            editorMode = long(static_cast<DataWindow&>(d).Mode());
            editorOrg = static_cast<frmNameAddress&>(d).OrgID();
            editorType = static_cast<frmNameAddress&>(d).NameType();
        });
        frmCandidate f;
        f.setOrgID(c);
        f.setMode(WindowMode(k.mode));
        f.setNameID(k.nameID);
        run(f, [](QDialog& d) {
            click(child<QPushButton>(&d, "cmdCandidateFind"));
            click(child<QPushButton>(&d, "cmdCandidateEdit"));
        });
        EXPECT_EQ(finderMode, k.finderMode) << k.mode << "/" << k.nameID;
        EXPECT_EQ(editorMode, k.editorMode) << k.mode << "/" << k.nameID;
        EXPECT_EQ(editorOrg, c) << "names belong to the dialog's committee";
        // The type is checked only when a new name is to be entered, since the candidate dialog
        // has to tell the editor to start a person.
        if (k.nameID == 0) {
            EXPECT_EQ(editorType, "IND");
        }
    }
}

// ---------------------------------------------------------------- checks that cannot run

// A name panel whose read the books refuse says so: the dialog's name box, never a name that is not
// there; and a committee type that cannot be read stops the Find button with its box, never a
// name list opened for no type.
TEST_F(SetupDialogs, ANamePanelThatCannotReadTheBooksSaysSo)
{
    const long c = addCommittee({{"comm_type_code", "CNC"}});
    const long row = addOfficerRow(c, "CND", addPerson("ANN", "LEE"));
    // Opens the stored candidate, lets the caller look at it and then cancels. An ASSERT that
    // fails in the caller's lambda leaves only that lambda, so the Cancel below is still pressed.
    auto openCandidate = [&](const std::function<void(QDialog&)>& drive) {
        frmCandidate f;
        f.setOrgID(c);
        f.setMode(WindowMode::Edit);
        f.setOfficerID(row);
        run(f, [&](QDialog& d) {
            drive(d);
            click(child<QPushButton>(&d, "cmdCancel"));
        });
    };
    // The text picks the statement that is to fail, here the one reading the name and address for
    // the panel. The dialog reads them as it opens, so the box is already there when the handler
    // starts.
    failReads("nick_name, m_address1");
    openCandidate([&](QDialog& d) {
        ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving candidate name information.\r\n"));
        EXPECT_TRUE(boxes->shown[0].text.contains("[frmCandidate.GetAndDisplayCandidateNameInfo]"));
        EXPECT_TRUE(boxes->shown[0].text.contains("disk I/O error"));
        EXPECT_FALSE(child<QLabel>(&d, "lblCandName")->text().contains("LEE"));
    });

    // Now the read of the committee type is the one to fail. The name has to be readable again, as
    // the check for ANN LEE requires, so that the only box comes from pressing Find.
    boxes->clear();
    failReads("select comm_type_code from comm_info");
    // The list of opened dialogs is emptied so that the search at the end covers this showing
    // alone.
    dialogs->opened.clear();
    openCandidate([&](QDialog& d) {
        EXPECT_TRUE(child<QLabel>(&d, "lblCandName")->text().startsWith("ANN LEE"));
        click(child<QPushButton>(&d, "cmdCandidateFind"));
        ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("An unexpected error occurred.\r\n"));
        EXPECT_TRUE(boxes->shown[0].text.contains("[frmCandidate.cmdCandidateFind_Click]"));
        EXPECT_TRUE(boxes->shown[0].text.contains("disk I/O error"));
    });
    EXPECT_TRUE(std::find(dialogs->opened.begin(), dialogs->opened.end(), "frmNameList") == dialogs->opened.end())
        << "no name list for a committee type that could not be read";
}

TEST_F(SetupDialogs, ChecksThatCannotRunRefuseTheSave)
{
    const long c = addCommittee({{"comm_type_code", "CNC"}});
    const long bank = addName("FIRST BANK", true, {{"name_type_code", "FIN"}});
    {
        frmAccount f;
        f.setOrgID(c);
        f.setMode(WindowMode::Add);
        answerFinder(bank);
        const Result r = run(f, [&](QDialog& d) {
            typeAccount(d, "CHK1", "CHECKING", "1", "ALL");
            // The column is renamed only after the dialog has opened and been filled in, so the
            // duplicate check during OK is what fails. It gets its name back at once, because the
            // count below and the rest of the test need the table as it was.
            exec("ALTER TABLE comm_account RENAME COLUMN account_code TO code_elsewhere");
            pressOk(d);
            exec("ALTER TABLE comm_account RENAME COLUMN code_elsewhere TO account_code");
            click(child<QPushButton>(&d, "cmdCancel"));
        });
        EXPECT_EQ(r.completes, 0);
        ASSERT_GE(boxes->shown.size(), 2u) << describeBoxes(*boxes).toStdString();
        // A check that could not be made must not pass for one that found no duplicate. Its own
        // error comes first, and the save is still refused with the usual last box.
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error checking for duplicate account code.")) << describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown.back().text, "Validation failed. Save aborted.");
        EXPECT_EQ(scalar("SELECT count(*) FROM comm_account").toLong(), 0);
    }
    boxes->clear();
    {
        frmOfficer f;
        f.setOrgID(c);
        f.setMode(WindowMode::Add);
        f.setCommitteeType("CNC");
        answerFinder(addPerson("TOM", "TELL"));
        const Result r = run(f, [&](QDialog& d) {
            click(child<QPushButton>(&d, "cmdOfficerFind"));
            choose(child<QComboBox>(&d, "cboType"), "TREASURER");
            drive::type(child<QLineEdit>(&d, "txtBeginDate"), "01/01/2026");
            // The overlap check reads the end dates of stored officers, so renaming this column
            // breaks it in the same way. The other required fields are filled in, which leaves the
            // failed check as the only reason to refuse.
            exec("ALTER TABLE comm_officer RENAME COLUMN end_date TO ended");
            pressOk(d);
            exec("ALTER TABLE comm_officer RENAME COLUMN ended TO end_date");
            click(child<QPushButton>(&d, "cmdCancel"));
        });
        EXPECT_EQ(r.completes, 0);
        ASSERT_EQ(boxes->shown.size(), 3u) << describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error checking extra officer information."));
        // The failure also takes its place in the list of faults as "Error occurred.", which makes
        // three boxes: the error itself, the list and the notice that the save was given up.
        EXPECT_EQ(boxes->shown[1].text, "The officer screen is missing some required fields.\r\nError occurred.");
        EXPECT_EQ(scalar("SELECT count(*) FROM comm_officer").toLong(), 0);
    }
}

TEST_F(SetupDialogs, RowThatCannotBeReadIsNeitherShownNorStored)
{
    const long c = addCommittee({{"comm_type_code", "CNC"}});
    frmCandidate f;
    f.setOrgID(c);
    f.setMode(WindowMode::Edit);
    // No officer or candidate row has been stored in this test, so this id finds nothing.
    f.setOfficerID(4711);
    int cancels = 0;
    // The signal is connected here and not through run, because run counts it as a failure when
    // the dialog does not appear, and that is exactly what is expected in this test.
    QObject::connect(&f, &DataWindow::FormCancel, [&cancels] { ++cancels; });
    f.ShowModal();
    EXPECT_TRUE(std::find(dialogs->opened.begin(), dialogs->opened.end(), "frmCandidate") == dialogs->opened.end())
        << "a row that cannot be read is not shown";
    // The cancel signal still has to come once although nothing was shown, so that whoever opened
    // the dialog learns that it is over.
    EXPECT_EQ(cancels, 1);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving candidate data."));
    EXPECT_EQ(scalar("SELECT count(*) FROM comm_officer").toLong(), 0);
}

}
