// The report account balance window: what it shows of an account for a new or a stored report,
// its required balances, the validation that closes it unsaved, the one row per report and
// account it stores, view only, and a write the books refuse.
#include "FieldFilter.h"
#include "RefusingConnection.h"
#include "ReportInfoFixture.h"
#include "frmReportAccountInfo.h"

using tw::Currency;
using tw::Value;
using tw::ui::Answer;
using namespace twtest;

namespace {

// Holds one account window at a time with a spy on each of its two closing signals. The tests fill
// the books through the base fixture, open the window, drive its boxes and buttons, and then read
// the table back.
class ReportAccount : public ReportInfoFixture {
protected:
    // The mode and ids go in before Load, which reads the account by them. The spies are attached
    // only after Load, so a signal sent while loading is not counted here; a test that expects one
    // has to build its own window. The returned reference lasts until the next call or a reset of
    // account_.
    frmReportAccountInfo& openAccount(long accountID, long reportID, bool isNew, WindowMode mode = WindowMode::Edit)
    {
        account_ = std::make_unique<frmReportAccountInfo>();
        account_->setMode(mode);
        account_->setAccountID(accountID);
        account_->setReportID(reportID);
        account_->setIsNewReport(isNew);
        account_->Load();
        drive::showActive(account_.get());
        complete = std::make_unique<drive::SignalSpy>(*account_, "FormComplete");
        cancel = std::make_unique<drive::SignalSpy>(*account_, "FormCancel");
        return *account_;
    }
    QLineEdit* field(const char* name) const { return drive::child<QLineEdit>(account_.get(), name); }
    QPushButton* press(const char* name) const { return drive::child<QPushButton>(account_.get(), name); }
    // Gives one "begin / end" text for each stored row, so comparing it with a one-element list
    // also proves that there is no second row. A Null end balance reads "null", which keeps it
    // apart from a stored zero.
    QStringList balances(long reportID, long accountID)
    {
        QStringList out;
        auto rs = query("select begin_balance, end_balance from comm_report_account where report_id = ? and account_id = ?",
                        {reportID, accountID});
        for (; !rs->eof(); rs->moveNext())
            out << rs->text("begin_balance") + " / " + (rs->field("end_balance").isNull() ? "null" : rs->text("end_balance"));
        return out;
    }

    // Members are destroyed in reverse order, so the spies, declared after the window, go before
    // the window they watch.
    std::unique_ptr<frmReportAccountInfo> account_;
    std::unique_ptr<drive::SignalSpy> complete, cancel;
};

TEST_F(ReportAccount, AnEmptyBeginBalanceIsRefusedAndTheWindowClosesUnsaved)
{
    const long id = committee();
    const long acct = account(id, "CHK1");
    // No report is stored under 900 in this test: a new report's account window opens on an id
    // alone.
    auto& w = openAccount(acct, 900, true);
    EXPECT_EQ(w.windowTitle(), "Report Account Summary");
    EXPECT_EQ(field("txtAccountName")->text(), "FIRST BANK");
    EXPECT_EQ(field("txtAccountCode")->text(), "CHK1");
    EXPECT_TRUE(field("txtAccountName")->isReadOnly());
    // The begin balance is marked as required on both its box and its label, while the end balance
    // carries no mark for this committee.
    EXPECT_TRUE(marked(field("txtBeginBalance")));
    EXPECT_TRUE(marked(drive::child<QLabel>(&w, "lblAccount_2")));
    EXPECT_FALSE(marked(field("txtEndBalance")));
    // An end balance is typed so that the missing begin balance is the only thing left to refuse.
    drive::type(field("txtEndBalance"), "50");
    drive::click(press("cmdOk"));
    EXPECT_EQ(boxTexts(), (QStringList{"Report Account Information Validation: The account screen is missing some required "
                                       "fields.\n\nA valid begin balance amount must be entered.",
                                       "Tarnwick: Validation failed. Save aborted."}));
    EXPECT_FALSE(w.isVisible()) << "the window closes after a refused validation";
    // A refused validation ends as a cancel, not as a completion: the caller gets FormCancel once
    // and FormComplete not at all.
    EXPECT_EQ(complete->count(), 0);
    EXPECT_EQ(cancel->count(), 1);
    EXPECT_EQ(count("comm_report_account"), 0);
}

TEST_F(ReportAccount, TheEndBalanceIsRequiredOfALevelFCommitteeOnly)
{
    // The same steps run for both levels with only a begin balance typed. Level F is refused for
    // want of an end balance; level S saves.
    for (const char* level : {"F", "S"}) {
        SCOPED_TRACE(level);
        const long id = committee("PAC", level);
        const long acct = account(id, "CHK1");
        openAccount(acct, 900, true);
        EXPECT_EQ(marked(field("txtEndBalance")), QString(level) == "F");
        drive::type(field("txtBeginBalance"), "100");
        // The box record is shared by both rounds. Without this, the two boxes of the F round
        // would still be there when the S round expects none.
        boxes->clear();
        drive::click(press("cmdOk"));
        if (QString(level) == "F") {
            ASSERT_EQ(boxes->shown.size(), 2u) << describeBoxes(*boxes).toStdString();
            EXPECT_EQ(drive::lines(boxes->shown[0].text), "The account screen is missing some required fields.\n\n"
                                                          "A valid end balance amount must be entered.");
            EXPECT_TRUE(balances(900, acct).isEmpty());
        } else {
            EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
            EXPECT_EQ(balances(900, acct), QStringList{"100 / null"}) << "an empty end balance is stored as Null";
            EXPECT_EQ(complete->count(), 1);
            // The window is opened as for a new report again, yet it finds the row just saved: the
            // new-report setting does not keep stored balances from being shown.
            openAccount(acct, 900, true);
            EXPECT_EQ(field("txtEndBalance")->text(), "") << "and shown empty";
            EXPECT_EQ(field("txtBeginBalance")->text(), "$100.00");
        }
        account_.reset();
    }
}

TEST_F(ReportAccount, ASecondSaveUpdatesTheOneRowOfTheReportAndAccount)
{
    const long id = committee();
    const long acct = account(id, "CHK1");
    const long other = account(id, "SAV1");
    const long r = report(id);
    // The report is a stored one this time, but has no balance row yet, so the box starts empty
    // and the first OK has to insert.
    openAccount(acct, r, false);
    EXPECT_EQ(field("txtBeginBalance")->text(), "");
    drive::type(field("txtBeginBalance"), "1000");
    drive::type(field("txtEndBalance"), "-250.5");
    drive::pressEnter(account_.get());   // OK is the default button
    EXPECT_EQ(complete->count(), 1);
    EXPECT_EQ(balances(r, acct), QStringList{"1000 / -250.5"});

    openAccount(acct, r, false);
    EXPECT_EQ(field("txtBeginBalance")->text(), "$1,000.00");
    EXPECT_EQ(field("txtEndBalance")->text(), "$-250.50") << "a minus sign, never parentheses";
    // The second save meets the row left by the first. An insert here would make balances() return
    // two entries instead of "1200 / 1300".
    drive::retype(field("txtBeginBalance"), "1200");
    drive::retype(field("txtEndBalance"), "1300");
    drive::click(press("cmdOk"));
    EXPECT_EQ(balances(r, acct), QStringList{"1200 / 1300"}) << "one row, updated";

    // Esc cancels: nothing stored.
    openAccount(other, r, false);
    drive::type(field("txtBeginBalance"), "5");
    drive::pressEscape(account_.get());
    EXPECT_FALSE(account_->isVisible());
    // The count is 1 because openAccount makes new spies for each window; the two earlier saves do
    // not show in it.
    EXPECT_EQ(cancel->count(), 1);
    EXPECT_TRUE(balances(r, other).isEmpty());
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
}

TEST_F(ReportAccount, ASavedBalanceMarksItsReportForARebuild)
{
    const long id = committee();
    const long acct = account(id, "CHK1");
    // Both reports start unmarked, so a mark found later can only come from a save in this test.
    // The second report is there to show that the mark goes to the saved report alone.
    const long r = report(id, {{"has_updated_info", false}});
    const long other = report(id, {{"has_updated_info", false}});
    // Cancelled: nothing stored, nothing marked.
    openAccount(acct, r, false);
    drive::type(field("txtBeginBalance"), "1000");
    drive::click(press("cmdCancel"));
    EXPECT_FALSE(flagged(r));

    // A mark the books refuse stores no balance either.
    exec("create trigger refuse_mark before update on comm_report_new begin select raise(abort, 'refused'); end");
    // The trigger refuses any update of the report's row, which is where the mark is kept.
    // Whichever of the two is written first, balance and mark must stand or fall together, or a
    // report would hold a new balance with nothing asking for its rebuild.
    openAccount(acct, r, false);
    drive::type(field("txtBeginBalance"), "1000");
    drive::click(press("cmdOk"));
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Unable to save account information."));
    EXPECT_TRUE(balances(r, acct).isEmpty());
    EXPECT_FALSE(flagged(r));
    exec("drop trigger refuse_mark");

    // With the trigger gone the same steps go through, which shows that the refusal above came
    // from the mark and not from the balance typed.
    openAccount(acct, r, false);
    drive::type(field("txtBeginBalance"), "1000");
    drive::type(field("txtEndBalance"), "1616.23");
    drive::click(press("cmdOk"));
    EXPECT_EQ(complete->count(), 1);
    EXPECT_EQ(balances(r, acct), QStringList{"1000 / 1616.23"});
    EXPECT_TRUE(flagged(r));
    EXPECT_FALSE(flagged(other));
}

TEST_F(ReportAccount, AStoredReportFindsOnlyTheAccountsOpenInItsPeriod)
{
    // The fixture's report runs from 01/01/2024 to 02/17/2024.
    const long id = committee();
    const long r = report(id);
    // The dates are handed to account() as extra columns, and found tells whether the window
    // should show that account for the report's period.
    struct Case {
        const char* what;
        Cols dates;
        bool found;
    };
    // Both ends of the period count as inside. An account opened on 2024-02-17, the last day, is
    // found and one opened a day later is not; one closed on 2024-01-01, the first day, is found
    // and one closed a day earlier is not.
    const Case cases[] = {
        {"no dates", {{"open_date", Value()}}, true},
        {"opened on the last day", {{"open_date", "2024-02-17"}}, true},
        {"opened after the end", {{"open_date", "2024-02-18"}}, false},
        {"closed on the first day", {{"close_date", "2024-01-01"}}, true},
        {"closed before the start", {{"close_date", "2023-12-31"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long acct = account(id, "CHK1", c.dates);
        // A balance of 7 is stored in every case, also for accounts out of the period. An empty
        // box below therefore means that the account was left out, not that it had no balance.
        insert("comm_report_account", {{"report_id", r}, {"committee_id", id}, {"account_id", acct},
                                       {"begin_balance", Currency::fromDollars(7)}});
        openAccount(acct, r, false);
        EXPECT_EQ(field("txtAccountCode")->text(), c.found ? "CHK1" : "");
        EXPECT_EQ(field("txtBeginBalance")->text(), c.found ? "$7.00" : "");
        account_.reset();
    }
}

TEST_F(ReportAccount, ViewOnlyShowsTheBalancesAndWritesNothing)
{
    const long id = committee();
    const long acct = account(id, "CHK1");
    const long r = report(id, {{"submit_date", "2024-04-10"}});
    insert("comm_report_account", {{"report_id", r}, {"committee_id", id}, {"account_id", acct},
                                   {"begin_balance", Currency::fromDollars(10)}, {"end_balance", Currency::fromDollars(20)}});
    openAccount(acct, r, false, WindowMode::ViewOnly);
    EXPECT_EQ(field("txtBeginBalance")->text(), "$10.00");
    EXPECT_EQ(field("txtEndBalance")->text(), "$20.00");
    EXPECT_FALSE(field("txtBeginBalance")->isEnabled());
    EXPECT_FALSE(field("txtEndBalance")->isEnabled());
    // OK is hidden, not just disabled, and Enter then has no default button to act on. Cancel
    // remains the way out and leaves the stored row as it was.
    EXPECT_TRUE(press("cmdOk")->isHidden());
    drive::pressEnter(account_.get());
    EXPECT_TRUE(account_->isVisible()) << "Enter has no OK to press";
    drive::click(press("cmdCancel"));
    EXPECT_EQ(cancel->count(), 1);
    EXPECT_EQ(balances(r, acct), QStringList{"10 / 20"});
}

TEST_F(ReportAccount, TheBoxesTakeTheMoneyColumnsPrecisionAndThirteenCharactersWhileTyped)
{
    const long id = committee();
    openAccount(account(id, "CHK1"), 900, true);
    FieldFilter* begin = FieldFilter::of(field("txtBeginBalance"));
    // This box has not been entered yet, so it still has the cap of 19. The other box is typed
    // into first and its cap drops to 13 while it is being edited.
    EXPECT_EQ(FieldFilter::of(field("txtEndBalance"))->lengthCap(), 19) << "the precision of a money column";
    // Seventeen digits are typed and the first thirteen stay; the last four are dropped as they
    // come.
    drive::type(field("txtBeginBalance"), "12345678901234567");
    EXPECT_EQ(begin->lengthCap(), 13);
    EXPECT_EQ(field("txtBeginBalance")->text(), "1234567890123");
    drive::leaveTo(field("txtEndBalance"));
    EXPECT_EQ(begin->lengthCap(), 20);
    // Leaving the box raises its cap to 20 and formats the amount. The formatted text is 21
    // characters long and is still shown whole, so the cap does not cut what the window itself
    // puts there.
    EXPECT_EQ(field("txtBeginBalance")->text(), "$1,234,567,890,123.00");
    drive::type(field("txtEndBalance"), "-");
    drive::leaveTo(field("txtBeginBalance"));
    EXPECT_EQ(field("txtEndBalance")->text(), "") << "no number, no amount";
}

TEST_F(ReportAccount, AWriteTheBooksRefuseIsReportedAndStoresNothing)
{
    const long id = committee();
    const long acct = account(id, "CHK1");
    // The trigger refuses the insert of the balance row itself. The box must carry three things:
    // the window's own sentence, the database's reason and the name of the procedure that failed.
    exec("create trigger refuse_balance before insert on comm_report_account begin select raise(abort, 'refused'); end");
    openAccount(acct, 900, true);
    drive::type(field("txtBeginBalance"), "10");
    boxes->answers = {Answer::Ok};
    drive::click(press("cmdOk"));
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Unable to save account information."));
    EXPECT_TRUE(boxes->shown[0].text.contains("refused"));
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmReportAccountInfo.SaveAccountData]"));
    EXPECT_EQ(complete->count(), 0);
    EXPECT_EQ(cancel->count(), 1);
    EXPECT_EQ(count("comm_report_account"), 0);
}

// The committee's level or the stored balances failing as they are read, either way a read fails:
// the window says so in its box and closes before it shows an empty box that could be typed over
// the stored figures; nothing is written.
TEST_F(ReportAccount, BalancesThatCannotBeReadAreNeverShownAsNone)
{
    const long id = committee();
    const long acct = account(id, "CHK1");
    const long r = report(id, {{"has_updated_info", false}});
    insert("comm_report_account", {{"report_id", r}, {"committee_id", id}, {"account_id", acct},
                                   {"begin_balance", Currency::fromDollars(10)}, {"end_balance", Currency::fromDollars(20)}});
    // The hook below captures both variables by reference, so it is installed once and switched
    // from the loop. While failing is null it lets every read through.
    const char* failing = nullptr;
    ReadFault how = ReadFault::None;
    RefusingConnection::install({}, [&](const QString& sql, const std::vector<Value>&) {
        return failing && sql.contains(QLatin1String(failing)) ? how : ReadFault::None;
    });
    // The connections are set up again after the hook is installed, so that the window's reads
    // pass through it.
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false));
    // Each read is picked out by a piece of its SQL: first the committee's level, then the stored
    // balances. Each one fails in two ways, at once or after a first row has come, which makes
    // four rounds.
    for (const char* read : {"comm_level_code from comm_info", "begin_balance"}) {
        for (const ReadFault way : {ReadFault::AtFirstStep, ReadFault::AfterFirstRow}) {
            SCOPED_TRACE(std::string(read) + (way == ReadFault::AtFirstStep ? ", refused" : ", failing after a row"));
            boxes->clear();
            failing = read;
            how = way;
            // The window is built here and not by openAccount because it cancels itself inside
            // Load: the spy has to be listening before that call.
            frmReportAccountInfo w;
            w.setAccountID(acct);
            w.setReportID(r);
            w.setIsNewReport(false);
            drive::SignalSpy cancelled(w, "FormCancel");
            EXPECT_FALSE(w.Load()) << "the window closes itself while it loads";
            // Switched off before the table is checked, because the query in balances() also
            // contains "begin_balance" and would match the hook.
            failing = nullptr;
            EXPECT_FALSE(w.isVisible());
            ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
            EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving account data.")) << boxes->shown[0].text.toStdString();
            EXPECT_TRUE(boxes->shown[0].text.contains("disk I/O error")) << boxes->shown[0].text.toStdString();
            EXPECT_EQ(cancelled.count(), 1);
            EXPECT_EQ(balances(r, acct), QStringList{"10 / 20"});
            EXPECT_FALSE(flagged(r));
        }
    }
    // Read whole, the stored balances are shown.
    boxes->clear();
    openAccount(acct, r, false);
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(field("txtBeginBalance")->text(), "$10.00");
    EXPECT_EQ(field("txtEndBalance")->text(), "$20.00");
}

}
