// The debt window: opening a new or stored debt, the totals of today and the remaining balance, the
// summary, the name buttons by type, the Old Debt dialog, the incurred item and payment lists and
// the name book, by mode.
#include "DebtFixture.h"

#include <QLabel>

using namespace twtest;
using drive::click;

namespace {

// Short readers for the window's marks, captions and message boxes, shared by the tests below.
class Debts : public DebtFixture {
protected:
    // A control without the property gives an invalid QVariant, which reads as false.
    static bool required(QWidget* w) { return w->property("twRequired").toBool(); }
    static QWidget* control(QDialog& d, const char* name) { return child<QWidget>(&d, QString::fromLatin1(name)); }
    static QString caption(QDialog& d, const char* name) { return button(d, name)->text(); }
    // back() on an empty list is undefined, so a test where no box appeared gets an empty string
    // and fails on its comparison.
    QString lastBox() const { return boxes->shown.empty() ? QString() : boxes->shown.back().text; }
};

// ---------------------------------------------------------------- opening

TEST_F(Debts, ANewDebtStartsEmptyAndItsButtonsNameTheCreditorOrDebtor)
{
    // The list must be registered or the incurred items button would be off, and the clicks below
    // could not bring up the refusals.
    itemListThere();
    // An empty type has to give the same window as "BY".
    for (const char* passed : {"BY", ""}) {
        SCOPED_TRACE(passed);
        // The single-box check below would count the boxes of the first pass in the second one.
        boxes->clear();
        const Opened r = openNewDebt(passed, [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Debt Information");
            EXPECT_EQ(list(d, "cboType")->currentText(), "DEBT OWED BY THE COMMITTEE");
            EXPECT_EQ(debt(d).DebtType(), "BY");
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(amount(d, i), "") << i;
                EXPECT_FALSE(box(d, QString("txtAmount_%1").arg(i).toLatin1().constData())->isEnabled());
            }
            EXPECT_EQ(box(d, "txtStartDate")->text(), "");
            EXPECT_EQ(description(d)->toPlainText(), "");
            EXPECT_EQ(summary(d), "");
            EXPECT_EQ(child<QLabel>(&d, "lblName")->text(), "");
            EXPECT_EQ(caption(d, "cmdNameChange"), "Add Creditor ...");
            EXPECT_EQ(button(d, "cmdNameChange")->toolTip(), "Open the name address window for adding a new Creditor.");
            EXPECT_EQ(caption(d, "cmdNameFind"), "Find Creditor ...");
            EXPECT_EQ(button(d, "cmdNameFind")->toolTip(), "Open the name address search screen to find an existing Creditor.");
            // The new debt has its key while the window is still open, before anything is saved,
            // so items can be linked to it.
            EXPECT_GE(debt(d).DebtID(), 1);
            for (const char* b : {"cmdAddClose", "cmdAddExist", "cmdAddRefresh", "cmdRefresh", "cmdNote", "cmdCancel"})
                EXPECT_FALSE(button(d, b)->isHidden()) << b;
            EXPECT_EQ(caption(d, "cmdAddClose"), "&Add Close");
            // What every debt must carry is marked; the amounts are never typed.
            for (const char* w : {"lblDebt_0", "cboType", "lblDebt_7", "txtStartDate", "lblDebt_2", "txtDescription",
                                  "cmdNameChange", "cmdNameFind"})
                EXPECT_TRUE(required(control(d, w))) << w;
            EXPECT_FALSE(required(control(d, "txtAmount_0")));
            // The description is as long as its column.
            drive::paste(description(d), QString(300, u'A'));
            // 300 characters are pasted and 255 are kept.
            EXPECT_EQ(description(d)->toPlainText().size(), 255);

            // No name has been chosen yet, so the click must end in a message and not in the list.
            click(button(d, "cmdIncurredItems"));
            ASSERT_EQ(boxes->shown.size(), 1u);
            EXPECT_EQ(boxes->shown[0].title, "Tarnwick");
            EXPECT_EQ(boxes->shown[0].buttons, tw::ui::Buttons::Ok);
            EXPECT_EQ(lastBox(), "A Creditor must be selected before incurred items can be added.");

            // The nouns follow the type; nothing else changes.
            drive::choose(list(d, "cboType"), "DEBT OWED TO THE COMMITTEE");
            EXPECT_EQ(debt(d).DebtType(), "TO");
            EXPECT_EQ(caption(d, "cmdNameChange"), "Add Debtor ...");
            EXPECT_EQ(button(d, "cmdNameChange")->toolTip(), "Open the name address window for adding a new Debtor.");
            EXPECT_EQ(caption(d, "cmdNameFind"), "Find Debtor ...");
            EXPECT_EQ(button(d, "cmdNameFind")->toolTip(), "Open the name address search screen to find an existing Debtor.");
            click(button(d, "cmdIncurredItems"));
            EXPECT_EQ(lastBox(), "A Debtor must be selected before incurred items can be added.");

            // A debt that has no type yet cannot show its payments.
            d.setProperty("DebtType", QString());
            // The type is cleared through the property because the combo box is set to a type at
            // this point.
            click(button(d, "cmdPaidItems"));
            EXPECT_EQ(lastBox(), "A type must be selected first.");
            click(button(d, "cmdCancel"));
        });
        EXPECT_EQ(r.shown, 1);
        EXPECT_FALSE(opened("frmItemList"));
    }
    // Both passes were cancelled, so neither may leave a row behind, although each debt had a key.
    EXPECT_EQ(count("debts"), 0);
}

TEST_F(Debts, AStoredDebtShowsTodaysTotalsOfItsCurrentItemsAndPayments)
{
    // The dates of the rows below are set around 06/15/2026, the day the window takes as today.
    // Each row tests one reason to be counted, added, both or neither.
    const long d1 = storedDebt({{"begin_balance", dollars("500")}});
    incurred(d1, "100");
    incurred(d1, "50", {{"date_deleted", "2026-06-01"}});          // counted, not added
    incurred(d1, "40", {{"Committee_id", committee + 1}});        // counted, another committee's amount
    incurred(d1, "25", {{"Date_effective", "2026-06-16"}});       // only from tomorrow: neither
    incurred(d1, "30", {{"date_expire", "2026-06-14"}});          // expired: neither
    payment(d1, "60");
    payment(d1, "70", "expenditures", {{"Date_effective", "2026-06-16"}});
    payment(d1, "80", "receipts");                                // a debt owed by the committee is paid by expenditures
    incurred(storedDebt(), "999");                                // another debt's
    itemListThere();
    openDebt(d1, 2, [&](QDialog& d) {
        EXPECT_EQ(amount(d, 0), "$500.00");
        EXPECT_EQ(amount(d, 1), "$60.00");
        EXPECT_EQ(amount(d, 2), "$100.00");
        // Begin balance plus incurred less paid: 500 + 100 - 60 = 540.
        EXPECT_EQ(amount(d, 3), "$540.00");
        // The plain item, the deleted one and the other committee's make 3, while the amount comes
        // from the plain one alone.
        EXPECT_EQ(debt(d).IncurredItemCount(), 3);
        // The $70 payment is not effective yet and the $80 one is a receipt, which leaves the $60
        // one.
        EXPECT_EQ(debt(d).PaymentCount(), 1);
        EXPECT_EQ(summary(d), "Num Paid Items: 1\nNum Incurred Items: 3\n");
        EXPECT_TRUE(debt(d).Stale());   // the row holds none of it
        EXPECT_EQ(box(d, "txtStartDate")->text(), "03/10/2010");
        EXPECT_EQ(description(d)->toPlainText(), "CAMPAIGN SIGNS");
        // The address goes on after the street line, so just the start is compared.
        EXPECT_TRUE(child<QLabel>(&d, "lblName")->text().startsWith("ALDER PRINTING\n4 MILL RD"));
        EXPECT_EQ(caption(d, "cmdNameChange"), "Edit Creditor ...");
        EXPECT_EQ(caption(d, "cmdAddClose"), "Save");
        EXPECT_TRUE(button(d, "cmdAddExist")->isHidden());
        EXPECT_TRUE(button(d, "cmdAddRefresh")->isHidden());
        EXPECT_FALSE(button(d, "cmdRefresh")->isHidden());
        EXPECT_TRUE(button(d, "cmdPaidItems")->isEnabled());
        EXPECT_TRUE(required(control(d, "txtDescription")));
        click(button(d, "cmdCancel"));
    });

    // A debt owed to the committee is paid by receipts, of any committee and type.
    const long owed = storedDebt({{"type_code", "TO"}, {"Name_ID", voter}});
    // Another committee's receipt is added here, unlike another committee's incurred item above.
    // The expenditure is left out because this debt is of type "TO".
    payment(owed, "20", "receipts", {{"type_code", "GEN"}});
    payment(owed, "5", "receipts", {{"Committee_id", committee + 1}});
    payment(owed, "7", "expenditures");
    openDebt(owed, 2, [&](QDialog& d) {
        EXPECT_EQ(amount(d, 1), "$25.00");
        // 0 + 0 - (20 + 5) = -25; overpaying gives a negative balance, with the minus sign after
        // the dollar sign.
        EXPECT_EQ(amount(d, 3), "$-25.00");
        EXPECT_EQ(summary(d), "Num Paid Items: 2\nNum Incurred Items: 0\n");
        EXPECT_EQ(caption(d, "cmdNameFind"), "Find Debtor ...");
        click(button(d, "cmdCancel"));
    });
}

// Large and negative amounts must come through display, parsing and saving without losing a cent.
TEST_F(Debts, ADebtWithNothingPaidOrIncurredKeepsItsBeginBalanceToTheCent)
{
    itemListThere();
    // The last ones are wider than the 20 characters a money box takes when typed into.
    for (const char* begin : {"123456.78", "1234567.89", "987654321.99", "1234567890123.45", "-98765432109876.54"}) {
        SCOPED_TRACE(begin);
        // End_balance is stored equal to the begin balance, which is what the window works out
        // with no items, so the debt must not be stale.
        const long id = storedDebt({{"begin_balance", dollars(begin)}, {"End_balance", dollars(begin)}});
        openDebt(id, 2, [&](QDialog& d) {
            EXPECT_EQ(amount(d, 1), "$.00");
            EXPECT_EQ(amount(d, 2), "$.00");
            EXPECT_EQ(amount(d, 3), amount(d, 0));
            // The text is parsed back and compared as money, so a shortened or rounded display
            // fails. For example, 1234567890123.45 takes 21 characters once it has its dollar sign
            // and commas.
            EXPECT_EQ(*tw::Currency::parse(amount(d, 0)), dollars(begin)) << amount(d, 0).toStdString();
            EXPECT_EQ(*tw::Currency::parse(amount(d, 3)), dollars(begin)) << amount(d, 3).toStdString();
            EXPECT_FALSE(debt(d).Stale());
            // No payments: nothing to list.
            EXPECT_FALSE(button(d, "cmdPaidItems")->isEnabled());
            EXPECT_TRUE(button(d, "cmdIncurredItems")->isEnabled());
            // Saved, the books keep what the boxes show.
            click(button(d, "cmdAddClose"));
            // A window still visible means the save was refused; the boxes shown then give the
            // reason.
            EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
        });
        // Reading the row after the window has closed proves the save itself, not just the
        // display.
        EXPECT_EQ(debtColumn(id, "begin_balance").toCurrency(), dollars(begin));
        EXPECT_EQ(debtColumn(id, "End_balance").toCurrency(), dollars(begin));
    }
}

// This test registers no item list, and that absence is what turns the buttons off.
TEST_F(Debts, WithoutTheItemListBothListButtonsStayOff)
{
    const long id = storedDebt();
    // A payment is stored because the paid items button is also off for a debt without one, which
    // would hide the cause being tested.
    payment(id, "10");
    openDebt(id, 2, [&](QDialog& d) {
        EXPECT_FALSE(button(d, "cmdIncurredItems")->isEnabled());
        EXPECT_FALSE(button(d, "cmdPaidItems")->isEnabled());
        click(button(d, "cmdCancel"));
    });
    openNewDebt("BY", [&](QDialog& d) {
        EXPECT_FALSE(button(d, "cmdIncurredItems")->isEnabled());
        EXPECT_FALSE(button(d, "cmdPaidItems")->isEnabled());
        click(button(d, "cmdCancel"));
    });
}

TEST_F(Debts, ADebtThatCannotBeBegunShowsWhyAndCloses)
{
    // Once the table is renamed, statements that name debts fail, so the new debt cannot get its
    // row.
    exec("ALTER TABLE debts RENAME TO debts_gone");
    // The callback runs only if the window is shown, so reaching it is the failure.
    const Opened r = openNewDebt("BY", [](QDialog&) { ADD_FAILURE() << "the window showed without a row"; });
    EXPECT_EQ(r.shown, 0);
    ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
    // The message opens with a fixed line and goes on with details that vary, so the test checks
    // the start and the method name and not the whole text.
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving debt information.\r\n"));
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmDebt.GetDebtData]"));
}

// ---------------------------------------------------------------- balances and lists

TEST_F(Debts, TheOldDebtAndTheIncurredItemsMakeTheRemainingBalance)
{
    // The fields are copied one by one because a QObject cannot be copied, and the list itself
    // must not be used after it has closed.
    FakeItemList seen;
    itemList([&](FakeItemList& l) {
        seen.mode = l.mode;
        seen.linkID = l.linkID;
        seen.otherID = l.otherID;
        seen.itemType = l.itemType;
        seen.isSelectable = l.isSelectable;
        seen.isEditable = l.isEditable;
        seen.committeeID = l.committeeID;
        // The items are written while the list is open, under the key and name it was given, so
        // the window finds them when the list completes.
        for (const char* a : {"100", "50"})
            incurred(l.linkID, a, {{"Name_ID", l.otherID}, {"trans_date", "2026-06-15"}});
        emit l.FormComplete(0, 2);
    });
    openNewDebt("BY", [&](QDialog& d) {
        // The creditor comes first, since the incurred items button refuses to open the list
        // without one.
        findName(d, printer);
        oldDebt(d, "1500");
        EXPECT_EQ(oldDebtDialog.caption, "Old Debt Amount");
        EXPECT_EQ(oldDebtDialog.description,
                  "Provide the amount of debt the committee has acquired from the source before the committee began "
                  "keeping track of their reports through this software.");
        EXPECT_EQ(oldDebtDialog.label, "Amount");
        EXPECT_EQ(oldDebtDialog.type, 6);
        EXPECT_EQ(oldDebtDialog.value, "");
        EXPECT_EQ(oldDebtDialog.mode, 1);
        EXPECT_EQ(amount(d, 0), "$1,500.00");
        // Nothing is incurred or paid yet, so the balance equals the old debt.
        EXPECT_EQ(amount(d, 3), "$1,500.00");
        // Cancelled, the dialog changes nothing; it opens on the amount shown.
        oldDebt(d, "99", true);
        // The dialog got the amount as formatted text, not as the "1500" that was typed.
        EXPECT_EQ(oldDebtDialog.value, "$1,500.00");
        EXPECT_EQ(amount(d, 0), "$1,500.00");

        // The access key is used in place of a click, which also checks that the caption's letter
        // works.
        drive::accessKey(&d, u'I');   // "&Incurred Items"
        EXPECT_EQ(listsOpened, 1);
        EXPECT_EQ(seen.itemType, 2);
        // The debt is not saved yet, but its items are already linked to the key it will keep.
        EXPECT_EQ(seen.linkID, debt(d).DebtID());
        EXPECT_EQ(seen.otherID, printer);   // proposed for a new item
        EXPECT_EQ(seen.committeeID, committee);
        EXPECT_FALSE(seen.isSelectable);
        EXPECT_TRUE(seen.isEditable);
        EXPECT_EQ(seen.mode, 2);
        EXPECT_EQ(amount(d, 2), "$150.00");
        // 1,500 + (100 + 50) - 0 = 1,650.
        EXPECT_EQ(amount(d, 3), "$1,650.00");
        EXPECT_EQ(summary(d), "Num Paid Items: 0\nNum Incurred Items: 2\n");

        // An empty amount is no old debt at all.
        oldDebt(d, "");
        EXPECT_EQ(amount(d, 0), "");
        // The empty begin balance counts as zero: 0 + 150 - 0 = 150.
        EXPECT_EQ(amount(d, 3), "$150.00");
        click(button(d, "cmdCancel"));
    });
}

TEST_F(Debts, AListClosedByItsCloseBoxChangesNoTotal)
{
    // The stored totals agree with the one $10 item, so the debt opens without being stale and a
    // later change can be noticed.
    const long id = storedDebt({{"amount_incurred", dollars("10")}, {"End_balance", dollars("10")}});
    incurred(id, "10");
    itemList([&](FakeItemList& l) { incurred(l.linkID, "90"); });   // closed by the close box
    openDebt(id, 2, [&](QDialog& d) {
        click(button(d, "cmdIncurredItems"));
        // The $90 item is in the books by now, but FormComplete was never emitted, so the window
        // keeps its earlier figures.
        EXPECT_EQ(amount(d, 2), "$10.00");
        EXPECT_EQ(debt(d).IncurredItemCount(), 1);
        EXPECT_FALSE(debt(d).Stale());
        // Refresh reads today's totals again.
        click(button(d, "cmdRefresh"));
        // Both items are read now, 10 + 90 = 100, while the row still holds 10. That difference
        // makes the debt stale.
        EXPECT_EQ(amount(d, 2), "$100.00");
        EXPECT_EQ(amount(d, 3), "$100.00");
        EXPECT_TRUE(debt(d).Stale());
        click(button(d, "cmdCancel"));
    });
}

TEST_F(Debts, ThePaymentListsOnlyShowTheReceiptsOrExpendituresThatPayTheDebt)
{
    struct Case {
        const char* type;
        const char* table;
        // The item type the list must be opened with: 3 for receipts and 1 for expenditures, where
        // the incurred items use 2.
        long kind;
    };
    for (const Case& c : {Case{"TO", "receipts", 3}, Case{"BY", "expenditures", 1}}) {
        SCOPED_TRACE(c.type);
        const long id = storedDebt({{"type_code", c.type}});
        // One incurred item against two payments keeps the two counts apart, so mixing them up
        // shows.
        incurred(id, "75");
        payment(id, "20", c.table);
        payment(id, "30", c.table);
        FakeItemList seen;
        itemList([&](FakeItemList& l) {
            seen.itemType = l.itemType;
            seen.linkID = l.linkID;
            seen.isEditable = l.isEditable;
            seen.isSelectable = l.isSelectable;
            seen.mode = l.mode;
            // Reports 2 rows, which would turn the incurred count from 1 into 2 if the window took
            // it for that list.
            emit l.FormComplete(0, 2);
        });
        openDebt(id, 2, [&](QDialog& d) {
            ASSERT_TRUE(button(d, "cmdPaidItems")->isEnabled());
            EXPECT_EQ(button(d, "cmdPaidItems")->toolTip(), "Open the linking window.");
            // The row's zero totals already differ from the items stored above, so the test
            // compares before and after and does not expect a fixed value.
            const bool staleBefore = debt(d).Stale();
            click(button(d, "cmdPaidItems"));
            EXPECT_EQ(seen.itemType, c.kind);
            EXPECT_EQ(seen.linkID, id);
            EXPECT_FALSE(seen.isEditable);
            EXPECT_FALSE(seen.isSelectable);
            EXPECT_EQ(seen.mode, 2);
            // Its row count is not taken for the incurred items.
            EXPECT_EQ(debt(d).IncurredItemCount(), 1);
            EXPECT_EQ(debt(d).Stale(), staleBefore);
            EXPECT_EQ(summary(d), "Num Paid Items: 2\nNum Incurred Items: 1\n");
            // 20 + 30 = 50, the same for both kinds of debt.
            EXPECT_EQ(amount(d, 1), "$50.00");
            click(button(d, "cmdCancel"));
        });
    }
}

// ---------------------------------------------------------------- the name book

TEST_F(Debts, TheNameBookIsAskedForAnOrganisationOrAPersonByType)
{
    itemListThere();
    openNewDebt("BY", [&](QDialog& d) {
        NameWindow list1, address;
        // The name list answers 0, meaning no name was chosen, so the change button that follows
        // still opens in add mode.
        answerNameList(list1, 0);
        watchNameAddress(address);
        click(button(d, "cmdNameFind"));
        click(button(d, "cmdNameChange"));
        EXPECT_EQ(list1.nameType, "ORG");
        EXPECT_EQ(list1.mode, 1);
        EXPECT_EQ(address.nameType, "ORG");
        EXPECT_EQ(address.mode, 1);

        // The type must be changed before the next search, because the kind of name asked for
        // follows it: "ORG" for a creditor, "IND" for a debtor.
        drive::choose(list(d, "cboType"), "DEBT OWED TO THE COMMITTEE");
        NameWindow list2;
        answerNameList(list2, voter);
        click(button(d, "cmdNameFind"));
        EXPECT_EQ(list2.nameType, "IND");
        EXPECT_EQ(debt(d).NameID(), voter);
        EXPECT_EQ(child<QLabel>(&d, "lblName")->text(), "ANN LEE");
        EXPECT_EQ(caption(d, "cmdNameChange"), "Edit Debtor ...");
        // The name alone does not make the debt's totals stale.
        EXPECT_FALSE(debt(d).Stale());

        // A debtor is chosen now, so the same button edits that name: mode 2 with its key, where
        // it was mode 1 before.
        NameWindow edit;
        watchNameAddress(edit);
        click(button(d, "cmdNameChange"));
        EXPECT_EQ(edit.mode, 2);
        EXPECT_EQ(edit.nameID, voter);
        click(button(d, "cmdCancel"));
    });
}

// Two ways lead to view only, an ended debt and an asked mode of 3, and both must pass mode 3 on
// to the child windows.
TEST_F(Debts, AViewOnlyDebtOpensEveryChildWindowViewOnly)
{
    const long ended = storedDebt({{"date_expire", "2026-01-01"}});
    // Each debt gets a payment, since without one the paid items button is off and its list could
    // not be opened.
    payment(ended, "10");
    const long stored = storedDebt();
    payment(stored, "10");
    std::vector<int> listModes;
    // The handler notes the mode and emits nothing, so the list closes without a result.
    itemList([&](FakeItemList& l) { listModes.push_back(l.mode); });
    // Ended, although the list asked for Mode 2; or asked for view only.
    for (const auto& [id, mode] : {std::pair{ended, 2}, std::pair{stored, 3}}) {
        SCOPED_TRACE(id);
        // The vector is shared by both passes; without clearing it the second would hold four
        // modes.
        listModes.clear();
        openDebt(id, mode, [&](QDialog& d) {
            EXPECT_EQ(debt(d).Mode(), WindowMode::ViewOnly);
            for (const char* b : {"cmdAddClose", "cmdAddExist", "cmdAddRefresh", "cmdRefresh"})
                EXPECT_TRUE(button(d, b)->isHidden()) << b;
            EXPECT_EQ(caption(d, "cmdCancel"), "&Cancel");
            EXPECT_FALSE(required(control(d, "txtDescription")));
            // The fields stay typeable; nothing can save them.
            EXPECT_TRUE(box(d, "txtStartDate")->isEnabled());

            // Just the mode is noted; unlike oldDebt, this types nothing and clicks no button in
            // the dialog.
            drive::nested(*dialogs, "frmMiscEntry",
                          [&](QDialog& entry) { oldDebtDialog.mode = entry.property("Mode").toInt(); },
                          [&] { click(button(d, "cmdOldDebt")); });
            EXPECT_EQ(oldDebtDialog.mode, 3);
            click(button(d, "cmdIncurredItems"));
            click(button(d, "cmdPaidItems"));
            // One entry for the incurred items and one for the payments, in the order of the
            // clicks.
            EXPECT_EQ(listModes, (std::vector<int>{3, 3}));
            NameWindow names, address;
            answerNameList(names, 0);
            watchNameAddress(address);
            click(button(d, "cmdNameFind"));
            click(button(d, "cmdNameChange"));
            EXPECT_EQ(names.mode, 3);
            EXPECT_EQ(address.mode, 3);
            click(button(d, "cmdCancel"));
        });
    }
}

// Type, begin balance and start date are changed without saving, and Refresh must drop the three
// changes together.
TEST_F(Debts, RefreshShowsTheStoredDebtAgain)
{
    const long id = storedDebt({{"begin_balance", dollars("250")}});
    openDebt(id, 2, [&](QDialog& d) {
        drive::choose(list(d, "cboType"), "DEBT OWED TO THE COMMITTEE");
        oldDebt(d, "900");
        drive::retype(box(d, "txtStartDate"), "4/1/2011");
        // Focus leaves the date box, as it does when a person has finished typing, so the change
        // is complete before Refresh.
        drive::leaveTo(description(d));
        // Shows that the unsaved $900 had reached the balance; otherwise the $250 below would
        // prove nothing.
        EXPECT_EQ(amount(d, 3), "$900.00");
        click(button(d, "cmdRefresh"));
        EXPECT_EQ(list(d, "cboType")->currentText(), "DEBT OWED BY THE COMMITTEE");
        EXPECT_EQ(debt(d).DebtType(), "BY");
        // The button captions must follow the type back as well, not just the combo box.
        EXPECT_EQ(caption(d, "cmdNameFind"), "Find Creditor ...");
        EXPECT_EQ(amount(d, 0), "$250.00");
        EXPECT_EQ(amount(d, 3), "$250.00");
        EXPECT_EQ(box(d, "txtStartDate")->text(), "03/10/2010");
        click(button(d, "cmdCancel"));
    });
    // Choosing the other type in the window never reached the row.
    EXPECT_EQ(debtColumn(id, "type_code").text(), "BY");
}

}
