// The account transfer window as the transfers list opens it: its accounts, its checks, what a
// save stores and which reports it marks, the field rules, the pending key, and the modes.
#include "EntryFixture.h"

#include <QApplication>
#include <QLabel>

using namespace twtest;
using drive::click;

namespace {

// Drives the transfer window through its real controls and then reads the database back, so a test
// sees both what the user sees and what a save leaves behind. A test adds its accounts and, where
// it needs them, report periods and stored transfers, opens the window with a callback that works
// the controls, and checks the returned counts of showings, completions and cancels. The message
// boxes collect in a list shared by the whole test, which is why steps that expect a fresh message
// clear it first. Accounts must exist before the window opens, because the captions chosen in its
// lists come from them.
class Transfers : public EntryFixture {
protected:
    // The mode decides how the id is used: 1 adds and ignores it, 2 edits the stored transfer with
    // that key, 3 shows it without saving. The callback runs while the window is open, so it has
    // to close the window itself, by a save or by Cancel; the result is read afterwards.
    Opened openTransfer(int mode, long id, const std::function<void(QDialog&)>& drive)
    {
        return open("frmTransfer", {{"TransferID", qlonglong(id)}}, mode, drive);
    }
    // Writes the row directly, past the window's checks, and returns its key. The codes are CHK
    // and SAV whatever accounts the two links name, so a test that needs other codes adds its row
    // itself, as the one with the ended account does.
    long storedTransfer(long from, long to, const char* amount, const char* date)
    {
        return addRow("transfers", {{"Account_from_link", from}, {"Account_from_code", "CHK"}, {"account_to_link", to},
                                    {"account_to_code", "SAV"}, {"Amount", dollars(amount)}, {"trans_date", date}});
    }
    // The screen filled in as a person does.
    static void fill(QDialog& d, const QString& amount, const QString& date, const QString& from, const QString& to)
    {
        // Typed without clearing the boxes first, so this is meant for an empty screen; a box
        // already filled is changed with retype instead. An empty account caption leaves that list
        // as it stands.
        drive::type(box(d, "txtAmount"), amount);
        drive::type(box(d, "txtDate"), date);
        if (!from.isEmpty())
            drive::choose(list(d, "cboAccountFrom"), from);
        if (!to.isEmpty())
            drive::choose(list(d, "cboAccountTo"), to);
    }
    static const QString checking, savings;
};

// Captions are built from the account's code, type and number, and choosing one needs the exact
// text. This one matches the fixture's default account; the savings one matches only an account
// added as SAV with type SAVINGS and number 5678, which is why the tests repeat those columns.
const QString Transfers::checking = "CHK [CHECKING (1234)]";
const QString Transfers::savings = "SAV [SAVINGS (5678)]";

// One account per rule is added, and the expected list is gathered in the same loop, so a new case
// needs no second list to keep in step.
TEST_F(Transfers, BothListsOfferTheCurrentAccountsByCodeWithTheirOwners)
{
    struct Case {
        const char* code;
        Cols cols;
        const char* caption;   // nullptr: not offered today (06/15/2026)
    };
    // The dates sit on both sides of today, 06/15/2026: an account expiring on the 16th is offered
    // and one expiring on the 15th is not, so the expiry day itself no longer counts. A deletion
    // date hides the account even when it lies in the future, as 2030 does. An owner of blanks
    // adds no FROM part, and a null number leaves empty parentheses.
    const Case cases[] = {
        {"SAVINGS", {{"account_type", "SAVINGS"}, {"account_number", "99"}}, "SAVINGS [SAVINGS (99)]"},
        {"OPERATING", {{"owner_name", "JANE DOE"}}, "OPERATING [CHECKING (1234) FROM JANE DOE]"},
        {"BLANKOWNER", {{"owner_name", "   "}}, "BLANKOWNER [CHECKING (1234)]"},
        {"CHECKING", {{"account_number", Value()}}, "CHECKING [CHECKING ()]"},
        {"ENDSTOMORROW", {{"date_expire", "2026-06-16"}}, "ENDSTOMORROW [CHECKING (1234)]"},
        {"ENDEDTODAY", {{"date_expire", "2026-06-15"}}, nullptr},
        {"STARTSTOMORROW", {{"date_effective", "2026-06-16"}}, nullptr},
        {"DELETED", {{"date_deleted", "2030-01-01"}}, nullptr},
    };
    QStringList offered;
    for (const Case& c : cases) {
        account(c.code, c.cols);
        if (c.caption)
            offered << c.caption;
    }
    // A current account of another committee, left out of the expected list on purpose: its
    // appearance in either list would fail the comparison.
    addAccount(addCommittee({{"Comm_name", "ANOTHER"}}), "OTHERS");
    offered.sort();   // by code: every code here differs in its first letters
    const Opened r = openTransfer(1, 0, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Account Transfer Information");
        EXPECT_EQ(drive::items(list(d, "cboAccountFrom")), offered);
        EXPECT_EQ(drive::items(list(d, "cboAccountTo")), offered);
        EXPECT_EQ(list(d, "cboAccountFrom")->currentIndex(), -1) << "a new transfer starts with no account chosen";
        // The label's access key moves the focus to its buddy, so a wrong buddy would send
        // keyboard users to another field.
        EXPECT_EQ(child<QLabel>(&d, "lblTransfer_2")->buddy(), list(d, "cboAccountFrom"));
        click(button(d, "cmdCancel"));
    });
    EXPECT_EQ(r.shown, 1);
    EXPECT_EQ(r.cancels, 1);
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
}

TEST_F(Transfers, AScreenMissingItsFieldsIsRefusedWithEveryMessageAndNothingIsWritten)
{
    account("CHK");
    account("SAV", {{"account_type", "SAVINGS"}, {"account_number", "5678"}});
    // Taken before the window opens, because opening it for a new transfer already reserves a key.
    // Two refused saves follow, and the total rise of one shows that neither took another.
    const long keyBefore = lastKey("transfers");
    openTransfer(1, 0, [&](QDialog& d) {
        click(button(d, "cmdAddClose"));
        // A refused save gives two boxes in a fixed order: first the list of everything missing,
        // then the notice that the save was aborted. The first must name all four fields at once
        // rather than stop at the amount.
        ASSERT_EQ(boxes->shown.size(), 2u) << shownBoxes().toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Account Transfer Information Validation");
        EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Information);
        EXPECT_EQ(boxes->shown[0].text,
                  "The transfer screen is missing some required fields.\r\n"
                  "\r\nA valid amount must be entered."
                  "\r\nA valid date must be entered."
                  "\r\nA valid source account code must be selected."
                  "\r\nA valid destination account code must be selected.");
        EXPECT_EQ(boxes->shown[1].title, "Tarnwick");
        EXPECT_EQ(boxes->shown[1].text, "Validation failed. Save aborted.");
        EXPECT_TRUE(d.isVisible());

        boxes->clear();
        // With amount, date and both accounts now valid, the rule against equal accounts is the
        // one left to fail, so its message stands alone under the heading.
        fill(d, "10", "6/1/2026", checking, checking);
        click(button(d, "cmdAddClose"));
        ASSERT_EQ(boxes->shown.size(), 2u) << shownBoxes().toStdString();
        EXPECT_EQ(boxes->shown[0].text, "The transfer screen is missing some required fields.\r\n"
                                        "\r\nAn account transfer cannot transfer to the same account.");
        EXPECT_TRUE(d.isVisible());
        click(button(d, "cmdCancel"));
    });
    EXPECT_EQ(count("transfers"), 0);
    EXPECT_EQ(lastKey("transfers"), keyBefore + 1) << "one key reserved, and not used again";
}

TEST_F(Transfers, ANewTransferIsStoredWhole)
{
    const long chk = account("CHK");
    const long sav = account("SAV", {{"account_type", "SAVINGS"}, {"account_number", "5678"}});
    // The transfer is dated 5/4/2026, inside the April to June period and after the January to
    // March one, so exactly the first of these two must be marked by the save.
    const long holds = report("2026-04-01", "2026-06-30"), before = report("2026-01-01", "2026-03-31");
    const Opened r = openTransfer(1, 0, [&](QDialog& d) {
        fill(d, "-20", "5/4/2026", checking, savings);
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
    ASSERT_EQ(count("transfers"), 1);
    auto row = query("SELECT * FROM transfers");
    // The key is read from the row and not assumed; the completion signal and the group id are
    // then both compared with it, since a new transfer forms a group under its own key.
    const long key = long(row->field("unique_id").toLong());
    EXPECT_EQ(r.completes, 1);
    EXPECT_EQ(r.cancels, 0);
    EXPECT_EQ(r.completed.value(0).toLongLong(), key) << "FormComplete carries the transfer's key";
    EXPECT_EQ(row->field("Group_id").toLong(), key);
    EXPECT_EQ(row->field("Committee_id").toLong(), committee);
    EXPECT_EQ(row->field("Account_from_link").toLong(), chk);
    EXPECT_EQ(row->field("Account_from_code").text(), "CHK");
    EXPECT_EQ(row->field("account_to_link").toLong(), sav);
    EXPECT_EQ(row->field("account_to_code").text(), "SAV");
    EXPECT_EQ(row->field("Amount").toCurrency(), dollars("-20")) << "a negative amount passes";
    EXPECT_EQ(row->field("trans_date").text(), "5/4/2026");
    // A new row gets the same time in all three stamps. An edit, by contrast, leaves the entry
    // date alone, as the test of a stored transfer checks.
    for (const char* stamp : {"Date_entered", "Date_effective", "date_last_modified"})
        EXPECT_EQ(row->field(stamp).toDate(), defaultNow()) << stamp;
    EXPECT_TRUE(flagged(holds));
    EXPECT_FALSE(flagged(before));
}

TEST_F(Transfers, AStoredTransfersSaveMarksTheReportsOfItsOldAndNewDates)
{
    const long chk = account("CHK"), sav = account("SAV", {{"account_type", "SAVINGS"}, {"account_number", "5678"}});
    // Three adjoining quarters: the old date falls in the first, the new one in the second, and
    // the third must stay unmarked in both cases to show that a save does not mark reports at
    // large.
    const long march = report("2010-01-01", "2010-03-31"), april = report("2010-04-01", "2010-06-30"),
               later = report("2010-07-01", "2010-09-30");
    struct Case {
        const char* what;
        const char* newDate;   // "" leaves the date as it is
        bool marchFlagged;
    };
    // Moved goes from 03/10 to 04/20/2010 and must mark both quarters, since the amount leaves one
    // report and enters the other. Unchanged is stored on 04/20 already, so March stays unmarked.
    for (const Case& c : {Case{"moved", "04/20/2010", true}, Case{"unchanged", "", false}}) {
        SCOPED_TRACE(c.what);
        // Both cases share the same reports, so the marks left by the first would otherwise make
        // the second fail on March and pass on April for the wrong reason.
        exec("UPDATE comm_report_new SET has_updated_info = 0");
        const long t = storedTransfer(chk, sav, "1000", c.newDate[0] ? "2010-03-10" : "2010-04-20");
        const Opened r = openTransfer(2, t, [&](QDialog& d) {
            EXPECT_EQ(box(d, "txtAmount")->text(), "1000") << "shown as stored";
            EXPECT_EQ(list(d, "cboAccountFrom")->currentText(), checking);
            if (c.newDate[0])
                drive::retype(box(d, "txtDate"), c.newDate);
            click(button(d, "cmdAddClose"));
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(r.completes, 1);
        EXPECT_EQ(scalar("SELECT trans_date FROM transfers WHERE unique_id = ?", {t}).text(), "4/20/2010");
        // The helper sets no entry date, so this is the value the row had before the window
        // opened; a save that stamped it again would change it.
        EXPECT_EQ(scalar("SELECT Date_entered FROM transfers WHERE unique_id = ?", {t}).text(), "1/1/2020")
            << "entered once";
        EXPECT_EQ(flagged(march), c.marchFlagged);
        EXPECT_TRUE(flagged(april));
        EXPECT_FALSE(flagged(later));
    }
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
}

TEST_F(Transfers, ASaveWhoseReportFlagFailsKeepsNothingAndTheWindowOpen)
{
    const long chk = account("CHK"), sav = account("SAV", {{"account_type", "SAVINGS"}, {"account_number", "5678"}});
    const long rep = report("2010-01-01", "2010-12-31");
    const long t = storedTransfer(chk, sav, "1000", "2010-03-10");
    // From here on marking a report fails, while the transfer row itself could still be written.
    // That makes the test one of atomicity: the row and the mark must be kept together or not at
    // all.
    refuseReportFlags();
    struct Case {
        const char* what;
        int mode;
        long id;
    };
    // The new transfer covers an insert that must be undone, the stored one an update. The count
    // of one afterwards is the row added above, and its amount must still be 1000 after 2500 was
    // typed.
    for (const Case& c : {Case{"new", 1, 0}, Case{"stored", 2, t}}) {
        SCOPED_TRACE(c.what);
        boxes->clear();
        const Opened r = openTransfer(c.mode, c.id, [&](QDialog& d) {
            if (c.mode == 1)
                fill(d, "5", "6/1/2010", checking, savings);
            else
                drive::retype(box(d, "txtAmount"), "2500");
            click(button(d, "cmdAddClose"));
            EXPECT_TRUE(d.isVisible()) << "the window stays open";
            // The click on the save button leaves the amount box, which formats it, so 5 reads as
            // $5.00. The text must survive the failure so that the user can try again without
            // typing it anew.
            EXPECT_EQ(box(d, "txtAmount")->text(), c.mode == 1 ? "$5.00" : "$2,500.00") << "with what was typed";
            click(button(d, "cmdCancel"));
        });
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Unable to save transfer information.\r\n")) << shownBoxes().toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains("[frmTransfer.SaveTransferData]"));
        EXPECT_EQ(r.completes, 0);
        EXPECT_EQ(count("transfers"), 1);
        EXPECT_EQ(scalar("SELECT Amount FROM transfers WHERE unique_id = ?", {t}).toCurrency(), dollars("1000"));
        EXPECT_FALSE(flagged(rep));
    }
}

TEST_F(Transfers, TheAmountAndDateRules)
{
    account("CHK");
    openTransfer(1, 0, [&](QDialog& d) {
        QLineEdit* amount = box(d, "txtAmount");
        QLineEdit* date = box(d, "txtDate");
        struct Money {
            const char* typed;
            const char* left;
            const char* entered;
        };
        // Leaving the box formats the amount and entering it again brings back the plain number:
        // 1234.5 becomes $1,234.50 and then 1234.5. The sign follows the dollar sign, and zero has
        // no digit before the point.
        for (const Money& m : {Money{"1234.5", "$1,234.50", "1234.5"}, Money{"-20", "$-20.00", "-20"}, Money{"0", "$.00", "0"}}) {
            drive::retype(amount, m.typed);
            drive::leaveTo(date);
            EXPECT_EQ(amount->text(), m.left) << m.typed;
            amount->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(amount->text(), m.entered) << m.typed;
        }
        drive::retype(amount, "7");
        // Paste does not pass through single key presses, so it is tried apart from typing.
        // Neither the letters nor the quote may reach the box, which keeps its 7.
        drive::paste(amount, "abc\"");
        EXPECT_EQ(amount->text(), "7") << "pasted text gets the key rules";
        drive::type(amount, "\"");
        EXPECT_EQ(amount->text(), "7");

        // A date typed with dashes and single digits is accepted and rewritten with slashes and
        // leading zeros. Text that is no date, such as month 13, is cleared without a message, and
        // an empty date is then caught by the save's own check.
        drive::retype(date, "3-5-2010");
        drive::leaveTo(amount);
        EXPECT_EQ(date->text(), "03/05/2010");
        drive::retype(date, "13/45/2010");
        drive::leaveTo(amount);
        EXPECT_EQ(date->text(), "") << "no date leaves the box empty";
        click(button(d, "cmdCancel"));
    });
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
}

TEST_F(Transfers, ADateBeforeTheOrganisationIsRefusedWhereItIsTyped)
{
    account("CHK");
    openTransfer(1, 0, [&](QDialog& d) {
        QLineEdit* date = box(d, "txtDate");
        // The day before the committee's organization date of 03/01/2004, 2004 being a leap year,
        // so this is the nearest refused date. The organization day itself is tried further down
        // and accepted.
        drive::type(date, "02/29/2004");
        drive::leaveTo(box(d, "txtAmount"));
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Transfer Date Validation");
        EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Information);
        EXPECT_EQ(boxes->shown[0].text, "The transfer date must be set to a date after the committee was organized.\r\n"
                                        "Transfer date of '02/29/2004' is before the organization date of '03/01/2004'.");
        EXPECT_TRUE(date->hasFocus()) << "the focus stays in the date";
        EXPECT_EQ(date->text(), "02/29/2004");

        // A save chosen with the refused date in the box saves nothing; the date is refused again.
        boxes->clear();
        // The save is asked for first by its access key and then by a click. Either way a single
        // box is expected: a second one would mean that the save had run its own validation after
        // the date was refused.
        drive::accessKey(&d, 'A');
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Transfer Date Validation");
        boxes->clear();
        click(button(d, "cmdAddClose"));   // the click leaves the box: one refusal, no save
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Transfer Date Validation");
        EXPECT_TRUE(d.isVisible());

        boxes->clear();
        drive::retype(date, "03/01/2004");
        drive::leaveTo(box(d, "txtAmount"));
        EXPECT_TRUE(boxes->shown.empty()) << "the organisation date itself is accepted";
        // Cancel still closes with a refused date in the box.
        drive::retype(date, "01/01/2000");
        click(button(d, "cmdCancel"));
        EXPECT_FALSE(d.isVisible());
    });
    // Runs events still waiting after the window closed, so that a date message put off until then
    // would appear before the list of boxes is checked.
    QApplication::processEvents();
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
    EXPECT_EQ(count("transfers"), 0);
}

TEST_F(Transfers, EachOpeningTakesAKeyOfItsOwnAndAddRefreshStoresEachUnderIt)
{
    account("CHK");
    account("SAV", {{"account_type", "SAVINGS"}, {"account_number", "5678"}});
    // This row serves only for its key, as a lower bound and as the selected key handed to the
    // window; the account links are plain numbers because the test does not look at them.
    const long stored = storedTransfer(1, 2, "1", "2026-01-02");
    std::vector<long> keys;
    for (int i = 0; i < 2; ++i)
        openTransfer(1, stored, [&](QDialog& d) {
            // The window's own property holds the key reserved for the pending entry, so it can be
            // read before anything is saved. The first opening is cancelled, and the second must
            // still get a higher key: an abandoned key is left as a gap.
            keys.push_back(long(d.property("TransferID").toLongLong()));
            click(button(d, "cmdCancel"));
        });
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_GT(keys[0], stored) << "the list's selected key is not used when adding";
    EXPECT_GT(keys[1], keys[0]);
    EXPECT_EQ(count("transfers"), 1) << "closing at once writes nothing";

    std::vector<long> saved;
    const Opened r = openTransfer(1, 0, [&](QDialog& d) {
        for (const char* amount : {"100", "200"}) {
            // Read before the save, because saving and staying moves the property on to the next
            // entry's key. The list therefore holds the keys in the order of entry, which the
            // query's ordering by key must reproduce.
            saved.push_back(long(d.property("TransferID").toLongLong()));
            fill(d, amount, "6/1/2026", checking, savings);
            click(button(d, "cmdAddExist"));
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(box(d, "txtAmount")->text(), "") << "the screen is cleared for the next";
            EXPECT_EQ(list(d, "cboAccountTo")->currentIndex(), -1);
        }
        EXPECT_GT(d.property("TransferID").toLongLong(), saved.back()) << "the next entry has a key of its own";
        click(button(d, "cmdCancel"));
    });
    // Saving and staying does not count as a completion; the window reports once, when it closes,
    // and here that is a cancel although two transfers were stored.
    EXPECT_EQ(r.completes, 0);
    EXPECT_EQ(r.cancels, 1);
    // Leaves out the row added at the start, so just the two entered here are compared. Each must
    // also have its own key as its group id, not that of the entry before.
    auto rows = query("SELECT unique_id, Group_id, Amount FROM transfers WHERE unique_id > ? ORDER BY unique_id", {stored});
    std::vector<long> ids;
    for (; !rows->eof(); rows->moveNext()) {
        ids.push_back(long(rows->field("unique_id").toLong()));
        EXPECT_EQ(rows->field("Group_id").toLong(), ids.back());
    }
    EXPECT_EQ(ids, saved);
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
}

TEST_F(Transfers, ButtonsByModeAndAViewOnlyTransferWritesNothing)
{
    const long chk = account("CHK"), sav = account("SAV", {{"account_type", "SAVINGS"}, {"account_number", "5678"}});
    const long t = storedTransfer(chk, sav, "1000", "2026-03-10");
    const long deleted = storedTransfer(chk, sav, "50", "2026-03-11");
    exec("UPDATE transfers SET date_deleted = '2026-04-01' WHERE unique_id = ?", {deleted});
    struct Case {
        const char* what;
        int mode;
        long id;
        bool saves;
    };
    // The third case opens a deleted transfer in edit mode and expects the same buttons as view
    // mode: the deletion overrides the mode asked for.
    const Case cases[] = {{"edit", 2, t, true}, {"view", 3, t, false}, {"deleted", 2, deleted, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openTransfer(c.mode, c.id, [&](QDialog& d) {
            EXPECT_EQ(button(d, "cmdAddClose")->isHidden(), !c.saves);
            EXPECT_EQ(button(d, "cmdAddClose")->text(), c.saves ? "Save" : "&Add Close");
            EXPECT_TRUE(button(d, "cmdAddExist")->isHidden()) << "no add-and-stay on a stored transfer";
            EXPECT_EQ(button(d, "cmdRefresh")->isHidden(), !c.saves);
            EXPECT_EQ(button(d, "cmdCancel")->text(), "&Cancel");
            if (c.saves) {
                // Clear shows the stored transfer again.
                drive::retype(box(d, "txtAmount"), "5");
                drive::choose(list(d, "cboAccountTo"), checking);
                click(button(d, "cmdRefresh"));
                // The reloaded amount reads 1000 without formatting, as it does on opening, and
                // the destination returns from checking to savings, so both a box and a list are
                // restored from the row.
                EXPECT_EQ(box(d, "txtAmount")->text(), "1000");
                EXPECT_EQ(list(d, "cboAccountTo")->currentText(), savings);
            } else {
                // Typed in, Enter pressed: the fields take it, nothing is stored.
                drive::retype(box(d, "txtAmount"), "5");
                // Enter can press a dialog's default button even when no button has the focus, so
                // hiding the save button is not proof enough; the stored amounts are checked after
                // the loop.
                drive::pressEnter(&d);
                EXPECT_EQ(box(d, "txtAmount")->text(), "5");
            }
            click(button(d, "cmdCancel"));
        });
    }
    EXPECT_EQ(scalar("SELECT Amount FROM transfers WHERE unique_id = ?", {t}).toCurrency(), dollars("1000"));
    EXPECT_EQ(scalar("SELECT Amount FROM transfers WHERE unique_id = ?", {deleted}).toCurrency(), dollars("50"));
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
}

TEST_F(Transfers, AnAccountThatHasEndedStaysLinkedUntilAnotherIsChosen)
{
    const long chk = account("CHK");
    const long old = account("OLD", {{"date_expire", "2025-12-31"}});
    const long sav = account("SAV", {{"account_type", "SAVINGS"}, {"account_number", "5678"}});
    const long t = addRow("transfers", {{"Account_from_link", old}, {"Account_from_code", "OLD"}, {"account_to_link", sav},
                                        {"account_to_code", "SAV"}, {"Amount", dollars("10")}, {"trans_date", "2025-06-01"}});
    openTransfer(2, t, [&](QDialog& d) {
        // The source list is empty of choice here, which on a new transfer would be refused as a
        // missing source account. The save below must pass all the same, because the stored link
        // counts until the user picks another.
        EXPECT_EQ(list(d, "cboAccountFrom")->currentIndex(), -1) << "an ended account is not offered";
        EXPECT_EQ(list(d, "cboAccountTo")->currentText(), savings);
        drive::retype(box(d, "txtAmount"), "12");
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
    auto row = query("SELECT * FROM transfers WHERE unique_id = ?", {t});
    EXPECT_EQ(row->field("Account_from_link").toLong(), old) << "the stored link is kept";
    EXPECT_EQ(row->field("Account_from_code").text(), "OLD");
    EXPECT_EQ(row->field("Amount").toCurrency(), dollars("12"));

    // Another account chosen replaces it.
    openTransfer(2, t, [&](QDialog& d) {
        // With a current account chosen, the list's choice now wins over the stored link, so the
        // save writes the checking account's key in place of the ended one.
        drive::choose(list(d, "cboAccountFrom"), checking);
        click(button(d, "cmdAddClose"));
    });
    EXPECT_EQ(scalar("SELECT Account_from_link FROM transfers WHERE unique_id = ?", {t}).toLong(), chk);
}

TEST_F(Transfers, AWindowThatCannotBeginItsRowShowsWhyAndCloses)
{
    // Renaming the table makes the window's first read of its row fail. The callback then fails
    // the test if it runs at all, since the window must close before it is shown.
    exec("ALTER TABLE transfers RENAME TO transfers_gone");
    const Opened r = openTransfer(1, 0, [](QDialog& d) { ADD_FAILURE() << "the window showed without a row"; });
    EXPECT_EQ(r.shown, 0);
    // The caller still gets its cancel though nothing was shown, so a list waiting for the window
    // to finish is not left waiting.
    EXPECT_EQ(r.cancels, 1);
    ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving transfer data.\r\n"));
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmTransfer.GetTransferData]"));
}

}
