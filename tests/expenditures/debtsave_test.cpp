// Saving a debt: the checks and the start date's refusal, what a save stores and flags, the buttons
// that save, the threshold notice, the discard of a new debt's items, and the close of a stored
// debt whose totals changed since it was last saved, which takes them from the book.
#include "DebtFixture.h"
#include "DateText.h"
#include "SessionEnd.h"
#include "clsCommitteeInfo.h"
#include "modControlFuns.h"
#include "modDBCalulate.h"

#include <QApplication>

using namespace twtest;
using drive::click;

namespace {

// Drives the debt window through its own boxes and buttons, then reads the tables back to see what
// was written. A test seeds rows with storedDebt, incurred, payment or report, then hands
// openNewDebt or openDebt a callback that types and clicks; the columns are mostly compared once
// that call has returned. Message boxes gather in boxes->shown, so a test clears the list just
// before the click whose box it wants to count. The session's end cause is shared beyond the
// fixture and is put back after a test.
class DebtSave : public DebtFixture {
protected:
    void TearDown() override
    {
        // The cause is set through a static call, so it would outlive this fixture. Resetting it
        // here keeps a test cut short between its two Set calls from leaving a logout in force for
        // the next one.
        SessionEnd::Set(SessionEnd::Cause::None);
        DebtFixture::TearDown();
    }
    // What a person types for a new debt owed to the printer: the creditor, the start date and
    // the nature of the debt.
    void fillNew(QDialog& d, const QString& start = "3/10/2006", const QString& what = "YARD SIGNS")
    {
        // The name comes from the search rather than from typing, so the debt holds the key of the
        // printer's row, which the stored Name_ID is later compared with.
        findName(d, printer);
        drive::type(box(d, "txtStartDate"), start);
        drive::type(description(d), what);
        // Focus goes back to the start date, so the description has been left, as a person would
        // leave it, before the caller clicks anything.
        drive::leaveTo(box(d, "txtStartDate"));
    }
    // The last-modified column as text. Tests take it before and after a close and read equal text
    // as "the row was not written".
    QString stamp(long id) { return debtColumn(id, "date_last_modified").text(); }
};

// ---------------------------------------------------------------- checks

TEST_F(DebtSave, OnlyTheLastMissingFieldIsNamed)
{
    // One way of filling the window: name says whether a creditor is picked, start and description
    // are typed as they stand, and message is the second line of the box, below the heading the
    // cases share.
    struct Case {
        const char* what;
        bool name;
        const char* start;
        const char* description;
        const char* message;
    };
    // The checks run name, start date, description, and a later failure replaces the message of an
    // earlier one. With name and date both missing the box speaks of the date; with nothing filled
    // it speaks of the description. A new check placed between them changes which message wins.
    const Case cases[] = {
        {"nothing filled", false, "", "", "A valid description of the nature of the debt must be entered."},
        {"only the name missing", false, "3/10/2006", "SIGNS", "A valid name must be entered or selected."},
        {"only the start date missing", true, "", "SIGNS", "A valid date that the debt began must be entered."},
        {"name and start date missing", false, "", "SIGNS", "A valid date that the debt began must be entered."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes->clear();
        openNewDebt("BY", [&](QDialog& d) {
            if (c.name)
                findName(d, printer);
            drive::type(box(d, "txtStartDate"), c.start);
            drive::type(description(d), c.description);
            // Drops whatever the opening or the typing may have raised, so the count of one below
            // belongs to the save alone.
            boxes->clear();
            click(button(d, "cmdAddClose"));
            EXPECT_TRUE(d.isVisible());
            // ASSERT_EQ returns from the callback only, not from the test. It stands before the
            // two reads of shown[0], which need at least one box.
            ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
            EXPECT_EQ(boxes->shown[0].title, "Debt Information Validation");
            EXPECT_EQ(boxes->shown[0].text, QString("The debt screen is missing some required fields.\r\n") + c.message);
            // The refused save left the window open, so the callback has to close it before the
            // next case can open its own.
            click(button(d, "cmdCancel"));
        });
    }
    // Counted once after the four cases: neither a refused save nor the cancel that followed left
    // a debt behind.
    EXPECT_EQ(count("debts"), 0);
}

// The committee's organisation date is 03/01/2004. The day before, 29 February of a leap year, is
// refused and the day itself is accepted, so the comparison is a strict "before".
TEST_F(DebtSave, AStartDateBeforeTheOrganisationIsRefusedAndTheDayItselfTaken)
{
    openNewDebt("BY", [&](QDialog& d) {
        QLineEdit* start = box(d, "txtStartDate");
        drive::type(start, "2/29/2004");
        drive::leaveTo(description(d));
        // Pending events are run before the checks, so that anything the window posts when the
        // date box loses focus has taken effect by the time the box and the focus are looked at.
        QApplication::processEvents();
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Debt Start Date Validation");
        EXPECT_EQ(boxes->shown[0].text, "The debt start date must be set to a date after the committee was organized.\r\n"
                                        "Debt start date of '02/29/2004' is before the organization date of '03/01/2004'.");
        // The focus is back in the refused box, and the text is kept for correction but rewritten
        // with padding: 2/29/2004 reads 02/29/2004.
        EXPECT_EQ(QApplication::focusWidget(), start);
        EXPECT_EQ(start->text(), "02/29/2004");

        // Without this the first refusal would still be in the list and the check for no box on
        // the second date would fail.
        boxes->clear();
        drive::retype(start, "3/1/2004");
        drive::leaveTo(description(d));
        QApplication::processEvents();
        EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
        EXPECT_EQ(start->text(), "03/01/2004");
        click(button(d, "cmdCancel"));
    });
}

// ---------------------------------------------------------------- what a save stores

TEST_F(DebtSave, ANewDebtIsStoredWithTheAmountsAsShownAndItsReportFlagged)
{
    // The debt will begin on 10 March 2006, inside the first report's period. The April report is
    // there to show that the flag goes by date and does not fall on every report.
    const long march = report("2006-03-01", "2006-03-31");
    const long april = report("2006-04-01", "2006-04-30");
    itemListAdding({"200"});
    openNewDebt("BY", [&](QDialog& d) {
        // The two blanks on either side are typed on purpose; the stored description is expected
        // without them.
        fillNew(d, "3/10/2006", "  YARD SIGNS  ");
        // Half a cent is typed to force rounding: 500.255 becomes 500.26, and with the item of 200
        // and no payments the remaining balance is 500.26 + 200 - 0 = 700.26. Adding the typed
        // figure unrounded would give 700.255.
        oldDebt(d, "500.255");
        click(button(d, "cmdIncurredItems"));
        EXPECT_EQ(amount(d, 3), "$700.26");
        click(button(d, "cmdAddClose"));
        // The window closing itself is the sign that the save went through. The boxes' text is
        // streamed so that a failure tells why it stayed open.
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    ASSERT_EQ(count("debts"), 1);
    const long id = newestKey("debts");
    auto row = query("SELECT * FROM debts WHERE unique_id = ?", {id});
    // A new debt carries its own key as its group, so the save must know the key when it writes
    // the row.
    EXPECT_EQ(row->field("Group_id").toLong(), id);
    EXPECT_EQ(row->field("Committee_id").toLong(), committee);
    EXPECT_EQ(row->field("Name_ID").toLong(), printer);
    EXPECT_EQ(row->field("type_code").text(), "BY");
    EXPECT_EQ(row->field("start_date").toDate(), tw::datetext::make(2006, 3, 10));
    EXPECT_EQ(row->field("Description").text(), "YARD SIGNS");
    // The boxes' money: the begin balance as shown, to the cent.
    EXPECT_EQ(row->field("begin_balance").toCurrency(), dollars("500.26"));
    EXPECT_EQ(row->field("amount_incurred").toCurrency(), dollars("200"));
    EXPECT_EQ(row->field("amount_paid").toCurrency(), dollars("0"));
    EXPECT_EQ(row->field("End_balance").toCurrency(), dollars("700.26"));
    EXPECT_TRUE(row->field("Comment").isNull());
    // The three dates are compared for equality, which works only while tw::clock() gives the save
    // and the test the same instant. The system clock would make this fail at random.
    const QDateTime now = tw::clock().now();
    for (const char* col : {"date_last_modified", "Date_entered", "Date_effective"})
        EXPECT_EQ(row->field(col).toDate(), now) << col;
    // The item was written while the debt had no row yet, under the key the window had already
    // taken. Finding it under the saved id shows that the save kept that key.
    EXPECT_EQ(scalar("SELECT count(*) FROM debts_incurred_items WHERE debt_id = ?", {id}).toLong(), 1);
    EXPECT_TRUE(flagged(march));
    EXPECT_FALSE(flagged(april));
}

TEST_F(DebtSave, TheAmountsStoredAreThoseOfItsItemsAndPaymentsAtTheSave)
{
    // An item list closed by its close box tells the window nothing: the item is stored all the same.
    itemListAdding({"800"}, true);
    // The item of 800 is in the table, but the incurred box stays empty because no FormComplete
    // arrived. The save must therefore total the table and not the boxes: 100 + 800 - 0 = 900.
    openNewDebt("BY", [&](QDialog& d) {
        fillNew(d);
        oldDebt(d, "100");
        click(button(d, "cmdIncurredItems"));
        EXPECT_EQ(amount(d, 2), "");
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    const long id = newestKey("debts");
    EXPECT_EQ(debtColumn(id, "amount_incurred").toCurrency(), dollars("800"));
    EXPECT_EQ(debtColumn(id, "End_balance").toCurrency(), dollars("900"));

    // A payment and an item stored while the stored debt was open are saved with it, and shown.
    const long open = storedDebt({{"amount_incurred", dollars("10")}, {"End_balance", dollars("10")}});
    // Gives the stored total of 10 an item to match, so the debt opens in agreement with its items
    // and the later difference comes only from the rows added while it is open.
    incurred(open, "10");
    openDebt(open, 2, [&](QDialog& d) {
        EXPECT_EQ(amount(d, 3), "$10.00");
        // Both rows are written behind the window's back, after it has shown $10.00. The save has
        // to total them again: incurred 10 + 40 = 50, paid 25, remaining 0 + 50 - 25 = 25.
        payment(open, "25");
        incurred(open, "40");
        drive::retype(box(d, "txtStartDate"), "3/11/2010");
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
        // The window is hidden but the dialog still exists inside the callback, so its boxes can
        // be read to see that the save put the new totals there too.
        EXPECT_EQ(amount(d, 1), "$25.00");
        EXPECT_EQ(amount(d, 2), "$50.00");
        EXPECT_EQ(amount(d, 3), "$25.00");
    });
    EXPECT_EQ(debtColumn(open, "amount_paid").toCurrency(), dollars("25"));
    EXPECT_EQ(debtColumn(open, "amount_incurred").toCurrency(), dollars("50"));
    EXPECT_EQ(debtColumn(open, "End_balance").toCurrency(), dollars("25"));
}

TEST_F(DebtSave, ASeveralLineDescriptionKeepsTheLineEndsOfTheBooks)
{
    // Unchanged, byte for byte; typed anew, with CR LF line ends.
    const long id = storedDebt({{"Description", "PRINTED SIGNS\r\nAND BANNERS"}});
    // The edit box gives back its text with bare line feeds, so a save that simply copied it would
    // turn the stored CR LF into LF without anyone having typed. Nothing is edited here to catch
    // exactly that.
    openDebt(id, 2, [&](QDialog& d) {
        EXPECT_EQ(description(d)->toPlainText(), "PRINTED SIGNS\nAND BANNERS");
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    EXPECT_EQ(debtColumn(id, "Description").text(), "PRINTED SIGNS\r\nAND BANNERS");
    openDebt(id, 2, [&](QDialog& d) {
        // Everything is selected so that the typing replaces the old text. The lower-case letters
        // come back in capitals, and the single line feed is stored as CR LF.
        description(d)->selectAll();
        drive::type(description(d), "yard signs\nand stakes");
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    EXPECT_EQ(debtColumn(id, "Description").text(), "YARD SIGNS\r\nAND STAKES");
}

TEST_F(DebtSave, MovingTheStartDateFlagsBothReportsAndSaveClosesKeepingTheFirstSavesDates)
{
    // The debt moves from 10 March to 12 April. The report it leaves and the report it enters are
    // both out of date after that; June holds neither date and must stay unmarked.
    const long march = report("2006-03-01", "2006-03-31");
    const long april = report("2006-04-01", "2006-04-30");
    const long june = report("2006-06-01", "2006-06-30");
    // The two 2019 dates differ from the clock's time on purpose, so a save that rewrote them as
    // if the debt were new would show up. Only date_last_modified may move to now.
    const long id = storedDebt({{"start_date", "2006-03-10"}, {"Date_entered", "2019-05-05 09:00:00"},
                                {"Date_effective", "2019-05-05 09:00:00"}});
    openDebt(id, 2, [&](QDialog& d) {
        drive::retype(box(d, "txtStartDate"), "04/12/2006");
        click(button(d, "cmdAddClose"));   // "Save"
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    EXPECT_TRUE(flagged(march));
    EXPECT_TRUE(flagged(april));
    EXPECT_FALSE(flagged(june));
    EXPECT_EQ(debtColumn(id, "start_date").toDate(), tw::datetext::make(2006, 4, 12));
    EXPECT_EQ(debtColumn(id, "Date_entered").toDate(), tw::datetext::make(QDate(2019, 5, 5), QTime(9, 0)));
    EXPECT_EQ(debtColumn(id, "Date_effective").toDate(), tw::datetext::make(QDate(2019, 5, 5), QTime(9, 0)));
    EXPECT_EQ(debtColumn(id, "date_last_modified").toDate(), tw::clock().now());

    // The marks are wiped so that the next save is judged alone. It changes nothing, yet still
    // marks the report of the debt's date, now April; March is no longer touched because the
    // stored date has moved.
    exec("UPDATE comm_report_new SET has_updated_info = 0");
    openDebt(id, 2, [&](QDialog& d) { click(button(d, "cmdAddClose")); });
    EXPECT_FALSE(flagged(march));
    EXPECT_TRUE(flagged(april));
}

TEST_F(DebtSave, AFailedSaveStoresNothingAndKeepsTheScreen)
{
    // The save needs a report covering the debt's start date, or it would have nothing to mark and
    // the refusal set up next would never come into play.
    report("2006-03-01", "2006-03-31");
    refuseReportFlags();
    const long id = storedDebt({{"start_date", "2006-03-10"}});
    openDebt(id, 2, [&](QDialog& d) {
        drive::type(description(d), "BANNERS");
        boxes->clear();
        click(button(d, "cmdAddClose"));
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        // The box is checked by its opening and by the procedure it names, leaving the database's
        // own wording in between free to differ.
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error saving debt information.\r\n"));
        EXPECT_TRUE(boxes->shown[0].text.contains("[frmDebt.SaveDebtData]"));
        EXPECT_EQ(description(d)->toPlainText(), "BANNERS");
        click(button(d, "cmdCancel"));
    });
    // Writing the debt and marking its report stand or fall together: the mark was refused, so the
    // description typed is not in the row either.
    EXPECT_EQ(debtColumn(id, "Description").text(), "CAMPAIGN SIGNS");

    // A new debt that failed keeps none of it, and its items go when it is closed.
    itemListAdding({"40"});
    // The start date of fillNew, 3/10/2006, falls in the same March report, so this save is
    // refused in the same way. The item of 40 is already in its table by then and only the cancel
    // can take it out.
    openNewDebt("BY", [&](QDialog& d) {
        fillNew(d);
        click(button(d, "cmdIncurredItems"));
        click(button(d, "cmdAddClose"));
        EXPECT_TRUE(d.isVisible());
        click(button(d, "cmdCancel"));
    });
    // The one debt left is the stored one from the first half of the test.
    EXPECT_EQ(count("debts"), 1);
    EXPECT_EQ(count("debts_incurred_items"), 0);
}

TEST_F(DebtSave, ARemainingBalanceBeyondTheBooksIsNotStoredAsNothingOwed)
{
    // Money here counts in ten-thousandths, and a signed 64-bit count of those ends at
    // 922337203685477.5807. The begin balance of 922337203685000 still fits, but with the item of
    // 1000 the sum does not. The start date is left null so that a half-done save would show as a
    // date in the row.
    const long vast = storedDebt({{"begin_balance", dollars("922337203685000")}, {"End_balance", dollars("922337203685000")},
                                  {"start_date", Value()}});
    incurred(vast, "1000");
    openDebt(vast, 2, [&](QDialog& d) {
        // Opening already reports the sum that cannot be made, and the remaining balance is left
        // blank instead of showing a zero that would read as a debt paid off.
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error calculating the remaining balance."));
        EXPECT_EQ(amount(d, 3), "");
        drive::type(box(d, "txtStartDate"), "3/10/2006");
        boxes->clear();
        click(button(d, "cmdAddClose"));
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error saving debt information.\r\n"));
        click(button(d, "cmdCancel"));
    });
    // The old balance stands, the incurred total has not taken the 1000, and the date typed was
    // not stored: the save gave up as a whole and not column by column.
    EXPECT_EQ(debtColumn(vast, "End_balance").toCurrency(), dollars("922337203685000"));
    EXPECT_EQ(debtColumn(vast, "amount_incurred").toCurrency(), dollars("0"));
    EXPECT_TRUE(debtColumn(vast, "start_date").isNull());
}

// ---------------------------------------------------------------- the buttons that save

TEST_F(DebtSave, AddExistKeepsTheCreditorAndStartsAnEmptyDebtUnderANewKey)
{
    std::vector<long> listed;
    std::vector<long> rowsUnderIt;
    itemList([&](FakeItemList& l) {
        listed.push_back(l.linkID);
        rowsUnderIt.push_back(long(scalar("SELECT count(*) FROM debts_incurred_items WHERE debt_id = ?", {l.linkID}).toLong()));
        // The first opening belongs to the first debt and adds 100 and 50; the second belongs to
        // the debt started by cmdAddExist and adds 5. The second argument of FormComplete matches
        // the number of rows just added.
        if (listed.size() == 1) {
            incurred(l.linkID, "100");
            incurred(l.linkID, "50");
            emit l.FormComplete(0, 2);
        } else {
            incurred(l.linkID, "5");
            emit l.FormComplete(0, 1);
        }
    });
    openNewDebt("TO", [&](QDialog& d) {
        findName(d, voter);
        drive::type(box(d, "txtStartDate"), "5/1/2010");
        drive::type(description(d), "LOAN OF A VAN");
        click(button(d, "cmdIncurredItems"));
        // Taken before the click, because the same window then moves on to another debt and its
        // DebtID changes.
        const long first = debt(d).DebtID();
        click(button(d, "cmdAddExist"));
        ASSERT_TRUE(d.isVisible()) << shownBoxes().toStdString();
        // A larger key shows that the window took a new one. Reusing the first would hang the next
        // debt's items under the debt just saved.
        EXPECT_GT(debt(d).DebtID(), first);
        EXPECT_EQ(debt(d).NameID(), voter);
        EXPECT_EQ(child<QLabel>(&d, "lblName")->text(), "ANN LEE");
        EXPECT_EQ(button(d, "cmdNameChange")->text(), "Edit Debtor ...");
        EXPECT_EQ(list(d, "cboType")->currentText(), "DEBT OWED TO THE COMMITTEE");
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(amount(d, i), "") << i;
        EXPECT_EQ(box(d, "txtStartDate")->text(), "");
        EXPECT_EQ(description(d)->toPlainText(), "");
        // With a name still chosen the summary counts zero items of both kinds. After
        // cmdAddRefresh, which drops the name as well, it is empty.
        EXPECT_EQ(summary(d), "Num Paid Items: 0\nNum Incurred Items: 0\n");

        click(button(d, "cmdIncurredItems"));
        ASSERT_EQ(listed.size(), 2u);
        EXPECT_EQ(listed[1], debt(d).DebtID());
        EXPECT_EQ(rowsUnderIt[1], 0);   // the new debt's list starts empty

        // Add Refresh clears the name too; the type stays.
        drive::type(box(d, "txtStartDate"), "5/2/2010");
        drive::type(description(d), "TRUCK RENTAL");
        click(button(d, "cmdAddRefresh"));
        ASSERT_TRUE(d.isVisible()) << shownBoxes().toStdString();
        EXPECT_EQ(debt(d).NameID(), -1);
        EXPECT_EQ(child<QLabel>(&d, "lblName")->text(), "");
        EXPECT_EQ(summary(d), "");
        EXPECT_EQ(button(d, "cmdNameChange")->text(), "Add Debtor ...");
        EXPECT_EQ(list(d, "cboType")->currentText(), "DEBT OWED TO THE COMMITTEE");
        // The third debt is dropped here, so the count of two below shows that starting a debt
        // does not store it.
        click(button(d, "cmdCancel"));
    });
    // Two debts stored, each with its items; the third, never saved, is gone.
    ASSERT_EQ(count("debts"), 2);
    EXPECT_EQ(scalar("SELECT count(*) FROM debts_incurred_items WHERE debt_id = ?", {listed[0]}).toLong(), 2);
    EXPECT_EQ(scalar("SELECT count(*) FROM debts_incurred_items WHERE debt_id = ?", {listed[1]}).toLong(), 1);
    EXPECT_EQ(debtColumn(listed[0], "amount_incurred").toCurrency(), dollars("150"));
    EXPECT_EQ(debtColumn(listed[1], "amount_incurred").toCurrency(), dollars("5"));
    // The voter was searched for only once, for the first debt. The second row has the key because
    // cmdAddExist carried it over.
    EXPECT_EQ(debtColumn(listed[1], "Name_ID").toLong(), voter);
}

TEST_F(DebtSave, ANewDebtClosedUnsavedLeavesNoItemsHowEverItsListWasClosed)
{
    // A stored debt with an item of its own. The discard must go by the new debt's key, and a
    // delete that reached further would take this item too.
    const long kept = storedDebt();
    incurred(kept, "10");
    // The two ways to close the list differ in whether FormComplete reaches the window. The
    // discard may not depend on that signal, since the items are in the table either way.
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "the close box" : "Close");
        itemListAdding({"100", "50"}, closeBox);
        long key = 0;
        openNewDebt("BY", [&](QDialog& d) {
            findName(d, printer);
            click(button(d, "cmdIncurredItems"));
            // Copied out of the window, which is gone by the time the items under this key are
            // counted again.
            key = debt(d).DebtID();
            EXPECT_EQ(scalar("SELECT count(*) FROM debts_incurred_items WHERE debt_id = ?", {key}).toLong(), 2);
            click(button(d, "cmdCancel"));
        });
        EXPECT_EQ(scalar("SELECT count(*) FROM debts_incurred_items WHERE debt_id = ?", {key}).toLong(), 0);
        EXPECT_EQ(count("debts"), 1);
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM debts_incurred_items WHERE debt_id = ?", {kept}).toLong(), 1);
}

// ---------------------------------------------------------------- the threshold notice

TEST_F(DebtSave, TheThresholdNoticeFollowsTheSaveOfADebtWhateverTheCommitteesLevel)
{
    // A publicly financed candidate whose opponent was certified: the reminder's start date and
    // trigger amount come from the committee's facts.
    committeeIs({{"is_public_finance", true}, {"no_participating_opponent", false}, {"election_cycle_length", 4},
                 {"last_election_year", 2022}});
    insert("comm_public_finance", {{"committee_id", committee}, {"office_code", "AUD"}, {"election_year", "2026"},
                                   {"opp_cert_date", "2026-03-01"}, {"date_effective", "2020-01-01"}});
    // The committee is chosen after its facts have been written, so that the start date and
    // trigger amount read next come from those facts.
    chooseCommittee(committee);
    const QString start = modGlobal::gCommitteeInfo->NPCStartDate();
    const Currency trigger = modGlobal::gCommitteeInfo->TriggerAmount();
    // An empty start date could not be parsed, and its result is dereferenced two lines further
    // on; a zero trigger would leave no threshold to pass. Both are ruled out first.
    ASSERT_FALSE(start.isEmpty());
    ASSERT_GT(trigger, Currency());
    const QString from = tw::datetext::storage(*tw::datetext::parse(start));
    // Dated on the reminder's start date itself, so the first day is shown to count. The amount is
    // zero for now and set anew for each part of the test.
    const long spent = addRow("expenditures", {{"type_code", "OPER"}, {"Amount", Currency()}, {"trans_date", from}});
    // Spending a cent over 0.8 x the level's trigger (below 1.0 x, where a level "M" expenditure
    // would remind; a level "C" one never does): the debt window reminds at every level.
    for (const char* level : {"M", "C"}) {
        SCOPED_TRACE(level);
        committeeIs({{"comm_level_code", level}});
        // Read again after the level changes, since the trigger depends on it. Only for "M" is it
        // required to be above zero.
        const Currency levelTrigger = modGlobal::gCommitteeInfo->TriggerAmount();
        if (level[0] == 'M') {
            ASSERT_GT(levelTrigger, Currency());
        }
        // Raw money is in ten-thousandths, so 100 is one cent. With a trigger of 1,000.00, raw
        // 10000000, eight tenths are 8000000, and 100 more makes 800.01. The multiplication comes
        // before the division so that nothing is cut off early.
        exec("UPDATE expenditures SET Amount = ? WHERE unique_id = ?", {Currency::fromRaw(levelTrigger.raw() * 8 / 10 + 100), spent});
        openNewDebt("BY", [&](QDialog& d) {
            fillNew(d, "3/10/2026", "SIGNS");
            boxes->clear();
            click(button(d, "cmdAddClose"));
            EXPECT_FALSE(d.isVisible());
        });
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Tarnwick - Threshold Met");
        EXPECT_EQ(boxes->shown[0].text, "\r\n\r\nPlease file a KDF-2530 Non-Participating Candidate report.");
        // The next level starts without debts, so its notice cannot owe anything to the one just
        // saved.
        exec("DELETE FROM debts");
    }

    // A cent below the threshold by spending alone; two debts owed by the committee both count: the
    // first brings the total to the threshold itself, the second passes it.
    committeeIs({{"comm_level_code", "S"}});
    // Back at level "S" the trigger must be the one read at the start, because the amounts below
    // are worked out from it.
    ASSERT_EQ(modGlobal::gCommitteeInfo->TriggerAmount(), trigger);
    exec("UPDATE expenditures SET Amount = ? WHERE unique_id = ?", {Currency::fromRaw(trigger.raw() * 8 / 10 - 100), spent});
    // Saves one debt of the given begin balance. The second clear, just before the click, leaves
    // only what the save itself raises, and the callers read that after the window has closed.
    auto saveOwed = [&](const char* begin) {
        boxes->clear();
        openNewDebt("BY", [&](QDialog& d) {
            fillNew(d, "3/10/2026", "SIGNS");
            oldDebt(d, begin);
            boxes->clear();
            click(button(d, "cmdAddClose"));
            EXPECT_FALSE(d.isVisible());
        });
    };
    // With a trigger of 1,000.00 the spending is 799.99. The first cent owed makes exactly 800.00
    // and gives no notice; the second makes 800.01 and does. The comparison is "more than", not
    // "at least".
    saveOwed("0.01");
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
    saveOwed("0.01");
    ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick - Threshold Met");
}

// ---------------------------------------------------------------- the totals taken on close

TEST_F(DebtSave, AStoredDebtWhoseTotalsChangedIsSavedWhenItsWindowCloses)
{
    // One close: mode is passed to openDebt, debt holds columns laid over the common ones, ending
    // puts the session into a desktop logout, and saved tells whether Cancel should write the row.
    struct Case {
        const char* what;
        int mode = 2;
        Cols debt;
        bool ending = false;
        bool saved;   // the row was written on Cancel
    };
    // The common row stores 100 paid and 475 remaining, while the payments come to 150, so the
    // balance should be 500 + 75 - 150 = 425. Only an editable, unexpired debt in a running
    // session is brought up to date. The last case already stores 150 and 425 and has nothing to
    // write.
    const Case cases[] = {
        {"payments changed", 2, {}, false, true},
        {"payments changed, in view only", 3, {}, false, false},
        {"payments changed, the debt expired", 2, {{"date_expire", "2026-01-01"}}, false, false},
        {"payments changed while the desktop logs out", 2, {}, true, false},
        {"stored totals that match", 2, {{"amount_paid", dollars("150")}, {"End_balance", dollars("425")}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cols cols{{"begin_balance", dollars("500")}, {"amount_incurred", dollars("75")}, {"amount_paid", dollars("100")},
                  {"End_balance", dollars("475")}};
        merge(cols, c.debt);
        const long id = storedDebt(cols);
        incurred(id, "75");
        payment(id, "100");
        payment(id, "50", "expenditures", {{"trans_date", "2010-05-01"}});
        SessionEnd::Set(c.ending ? SessionEnd::Cause::DesktopLogout : SessionEnd::Cause::None);
        // Taken after the item and payments are in, so a change found later can only come from the
        // window.
        const QString before = stamp(id);
        const Currency paidBefore = debtColumn(id, "amount_paid").toCurrency();
        openDebt(id, c.mode, [&](QDialog& d) {
            // The window shows the totals of the book in all five cases, including those that may
            // not write them.
            EXPECT_EQ(amount(d, 1), "$150.00");
            EXPECT_EQ(amount(d, 3), "$425.00");
            click(button(d, "cmdCancel"));
        });
        SessionEnd::Set(SessionEnd::Cause::None);
        if (c.saved) {
            EXPECT_EQ(debtColumn(id, "amount_paid").toCurrency(), dollars("150"));
            EXPECT_EQ(debtColumn(id, "End_balance").toCurrency(), dollars("425"));
            EXPECT_EQ(debtColumn(id, "date_last_modified").toDate(), tw::clock().now());
        } else {
            EXPECT_EQ(stamp(id), before);
            EXPECT_EQ(debtColumn(id, "amount_paid").toCurrency(), paidBefore);
        }
        // The write on close is silent: no question and no notice, whether or not the row was
        // saved.
        EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
    }
}

// The close recomputes a debt as a payment's write does: the same figures (its begin balance taken
// to the cent, as every recompute takes it) and the same reports marked (those whose snapshot holds
// the debt, whatever day the debt begins on now).
TEST_F(DebtSave, ACloseRecomputesTheDebtAsAPaymentsWriteDoes)
{
    struct Case {
        const char* what;
        const char* begins;
        const char* startDate;
        const char* owed;   // the remaining balance stored
    };
    // In the first case 100.0050 is taken as 100.01, and less the payment of 40 that leaves 60.01;
    // without the rounding it would be 60.005. In the second, 100 - 40 = 60, and what matters is
    // the start date, which now falls in May.
    const Case cases[] = {
        {"a begin balance between two cents", "100.0050", "2010-03-10", "60.01"},
        {"a start date moved since the report was built", "100", "2010-05-20", "60.00"},
    };
    // March was built with the debt in it; May holds only the day the debt begins on now.
    const long march = report("2010-03-01", "2010-03-31");
    const long may = report("2010-05-01", "2010-05-31");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The columns the close may change, kept apart so they can be written back for the second
        // run. The stamp of 2020 is old enough for a new one to be told from it. The start date is
        // left out, since closing does not alter it.
        const Cols held{{"begin_balance", dollars(c.begins)}, {"amount_paid", dollars("0")},
                        {"End_balance", dollars(c.begins)}, {"date_last_modified", "2020-01-01 08:00:00"}};
        Cols cols = held;
        merge(cols, {{"start_date", c.startDate}});
        const long id = storedDebt(cols);
        // Puts the debt into March's snapshot, the link by which that report is found even when
        // the debt's own date lies outside its period.
        insert("report_debt", {{"Report_id", march}, {"original_id", id}});
        payment(id, "40");
        // Wiped after the seeding, so the marks seen later come from the close.
        exec("UPDATE comm_report_new SET has_updated_info = 0");
        openDebt(id, 2, [&](QDialog& d) {
            EXPECT_TRUE(debt(d).Stale());
            click(button(d, "cmdCancel"));
        });
        EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
        // Collects five columns of the debt and both reports' marks as text, read afresh at each
        // call, so two routes can be compared as one list.
        const auto figures = [&] {
            QStringList f;
            for (const char* col : {"begin_balance", "amount_incurred", "amount_paid", "End_balance", "start_date"})
                f << debtColumn(id, col).text();
            f << QString::number(flagged(march)) << QString::number(flagged(may));
            return f;
        };
        const QStringList closed = figures();
        EXPECT_EQ(debtColumn(id, "End_balance").toCurrency(), dollars(c.owed));
        EXPECT_EQ(debtColumn(id, "amount_paid").toCurrency(), dollars("40"));
        EXPECT_EQ(debtColumn(id, "date_last_modified").toDate(), tw::clock().now());
        EXPECT_TRUE(flagged(march)) << "the report holding the debt";
        EXPECT_FALSE(flagged(may));

        // The same debt as it was, brought up to date by the write of its payment.
        for (const auto& [col, value] : held)
            exec(QString("UPDATE debts SET %1 = ? WHERE unique_id = ?").arg(col), {value, id});
        exec("UPDATE comm_report_new SET has_updated_info = 0");
        // The second route: the recompute that a payment's write makes, called directly on the
        // restored row. The list must equal the one taken after the close, so a change to either
        // route alone breaks this test.
        ASSERT_TRUE(modDBCalulate::UpdateLinkedDebtAmounts(committee, id, "EXP", modControlFuns::Today()));
        EXPECT_EQ(figures(), closed);
    }
}

TEST_F(DebtSave, ItemsChangedInTheListMakeTheDebtSaveItselfOnClose)
{
    const long id = storedDebt({{"amount_incurred", dollars("10")}, {"End_balance", dollars("10")}});
    // Matches the stored total of 10, which is why the debt is not stale when it opens. The list
    // then adds 30 and the total becomes 40.
    incurred(id, "10");
    itemListAdding({"30"});
    openDebt(id, 2, [&](QDialog& d) {
        EXPECT_FALSE(debt(d).Stale());
        click(button(d, "cmdIncurredItems"));
        EXPECT_TRUE(debt(d).Stale());
        EXPECT_EQ(amount(d, 2), "$40.00");
        click(button(d, "cmdCancel"));
    });
    EXPECT_EQ(debtColumn(id, "amount_incurred").toCurrency(), dollars("40"));
    EXPECT_EQ(debtColumn(id, "End_balance").toCurrency(), dollars("40"));
}

TEST_F(DebtSave, AListOnlyLookedAtLeavesADebtWithADeletedItemUnwritten)
{
    // The debt counts its deleted items; the list shows only the others. Looking at them changes
    // no amount, so closing the window writes nothing and marks no report.
    const long march = report("2010-03-01", "2010-03-31");
    const long id = storedDebt({{"amount_incurred", dollars("75")}, {"End_balance", dollars("75")}});
    incurred(id, "75");
    // Deleted, so its 20 is left out of the amount, though the summary's count of two includes it.
    incurred(id, "20", {{"date_deleted", "2020-06-01"}});
    // Writes nothing and reports one row while the summary counts two. Treating that difference in
    // counts as a change would make the debt stale for no reason.
    itemList([](FakeItemList& l) { emit l.FormComplete(0, 1); });   // the one row it lists
    const QString before = stamp(id);
    openDebt(id, 2, [&](QDialog& d) {
        EXPECT_EQ(summary(d), "Num Paid Items: 0\nNum Incurred Items: 2\n");
        click(button(d, "cmdIncurredItems"));
        // Confirms that the click did open the list; otherwise the unchanged amounts below would
        // prove nothing.
        EXPECT_EQ(listsOpened, 1);
        EXPECT_EQ(amount(d, 2), "$75.00");
        EXPECT_EQ(amount(d, 3), "$75.00");
        EXPECT_FALSE(debt(d).Stale());
        click(button(d, "cmdCancel"));
    });
    EXPECT_EQ(stamp(id), before);
    EXPECT_FALSE(flagged(march));
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
}

TEST_F(DebtSave, ACloseTakesTheTotalsOfADebtMissingAFieldWithoutItsChecks)
{
    // Nothing typed is stored on close, so nothing typed is checked: a stored debt without a
    // description takes its new paid total and balance, with no box.
    const long id = storedDebt({{"Description", Value()}});
    payment(id, "20");
    const Opened r = openDebt(id, 2, [&](QDialog& d) { click(button(d, "cmdCancel")); });
    // The window reports a cancel, although the close has written the totals.
    EXPECT_EQ(r.cancels, 1);
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
    EXPECT_EQ(debtColumn(id, "amount_paid").toCurrency(), dollars("20"));
    // Nothing was owed before the payment, so 0 + 0 - 20 gives a negative balance, which is stored
    // as it is and not raised to zero.
    EXPECT_EQ(debtColumn(id, "End_balance").toCurrency(), dollars("-20"));
    EXPECT_TRUE(debtColumn(id, "Description").isNull());

    // A start date typed, refused or not, is not stored by closing: the debt keeps its own.
    for (const char* typed : {"1/1/2000", "4/1/2010"}) {
        SCOPED_TRACE(typed);
        // A debt of its own for each date. The first date lies before the organisation day of 2004
        // and the second would be acceptable; either way the row keeps 10 March 2010 and takes the
        // paid total.
        const long other = storedDebt();
        payment(other, "20");
        boxes->clear();
        openDebt(other, 2, [&](QDialog& d) {
            drive::retype(box(d, "txtStartDate"), typed);
            click(button(d, "cmdCancel"));
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(debtColumn(other, "start_date").toDate(), tw::datetext::make(2010, 3, 10));
        EXPECT_EQ(debtColumn(other, "amount_paid").toCurrency(), dollars("20"));
    }
}

}
