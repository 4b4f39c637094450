// What the receipt and transfer windows store of what the screen does not show or shows rounded:
// no account where the layout hides the list, a goods-and-services receipt worth its items alone,
// the stored reimbursee back on Refresh, and an amount of more than two decimals kept as stored.
#include "ReceiptFixture.h"
#include "TransactionWindows.h"

#include <QTreeView>

using namespace twtest;
using drive::click;

namespace {

// Seeds the database for these tests: one account and one person, whose row keys the members hold.
// Because there is a single account, the window picks it without being asked, so a test that
// expects an empty account column has to show that the window dropped a choice it already had.
class ReceiptHidden : public ReceiptFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the account and the person are written through what
        // it sets up. The windows are registered before the tests run because the last one opens
        // frmTransfer by its name.
        ReceiptFixture::SetUp();
        TransactionWindows::Register();
        checking = account("CHK");   // the committee's one account
        ann = addPerson("ANN", "LEE");
    }
    long checking = 0;
    long ann = 0;
};

TEST_F(ReceiptHidden, AnAccountIsStoredOnlyWhereTheScreenShowsTheList)
{
    // The forgiven-loan case below links to this loan. The loan carries an account of its own, so
    // an empty account on the forgiven receipt shows that the link does not bring the loan's
    // account along.
    const long loan = storedReceipt({{"type_code", "LOAN"}, {"Name_ID", ann}, {"Amount", dollars("900")},
                                     {"trans_date", "2010-01-05"}, {"payment_form", "CHK"}, {"account_link", checking},
                                     {"Account_Code", "CHK"}});
    const long joan = addPerson("JOAN", "TELLER");
    // One way of filling the window. The flag storesAccount is checked twice: against the
    // visibility of the account list once fill has run, and against the two account columns after
    // the save.
    struct Case {
        const char* what;
        const char* type;
        std::function<void(QDialog&)> fill;
        bool storesAccount;
    };
    const Case cases[] = {
        {"a contribution in kind", "GEN",
         [&](QDialog& d) {
             findName(d, ann);
             drive::choose(list(d, "cboFormOfPayment"), "In-Kind");
             drive::type(box(d, "txtDescription"), "CHAIRS");
         },
         false},
        {"a payee reimbursed", "CNRE",
         [&](QDialog& d) {
             findName(d, ann);
             NameWindow seen;
             // The answer is arranged before the click because the name list opens and is answered
             // while the click runs. The local seen has to stay alive until the click returns.
             answerNameList(seen, joan);
             click(button(d, "cmdReimburseeFind"));
             drive::type(box(d, "txtDescription"), "LUNCH");
         },
         false},
        {"a forgiven loan", "FRLN",
         [&](QDialog& d) {
             linkThrough(d, loan);
             findName(d, ann);
         },
         false},
        {"a contribution by check", "GEN",
         [&](QDialog& d) {
             findName(d, ann);
             drive::choose(list(d, "cboFormOfPayment"), "CHECK");
             drive::type(box(d, "txtPaymentNumber"), "1001");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes->clear();
        long id = 0;
        const Opened o = openNew(c.type, [&](QDialog& d) {
            // The book's one account is chosen for the user, shown or not.
            EXPECT_EQ(list(d, "cboAccount")->currentIndex(), 0);
            c.fill(d);
            // Checked only after fill, because the form of payment chosen there can change the
            // layout. isHidden() reads the widget's own state, so the result does not depend on
            // whether its parents are on the screen.
            EXPECT_EQ(!list(d, "cboAccount")->isHidden(), c.storesAccount);
            drive::type(box(d, "txtAmount"), "40");
            drive::type(box(d, "txtDate"), "3/10/2010");
            drive::leaveTo(box(d, "txtAmount"));
            // The key exists before the receipt is stored. It is read while the window is still
            // open, and the columns are looked up by it after the save.
            id = receipt(d).ReceiptID();
            click(button(d, "cmdAddClose"));
            EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
        });
        // Had the window not opened, the callback would not have run and id would still be 0, so
        // the case stops here before a column is read.
        ASSERT_EQ(o.shown, 1);
        if (c.storesAccount) {
            EXPECT_EQ(column(id, "account_link").toLong(), checking);
            EXPECT_EQ(column(id, "Account_Code").text(), "CHK");
        } else {
            EXPECT_TRUE(column(id, "account_link").isNull());
            EXPECT_TRUE(column(id, "Account_Code").isNull());
        }
    }

    // A stored in-kind receipt keeps its account until it is saved again.
    const long old = storedReceipt({{"Name_ID", ann}, {"payment_form", "KND"}, {"Description", "CHAIRS"},
                                    {"account_link", checking}, {"Account_Code", "CHK"}});
    EXPECT_EQ(column(old, "account_link").toLong(), checking);
    // The row was written straight to the table with an account on an in-kind payment. The user
    // changes nothing and saves, and that alone empties the link: the save goes by the layout, not
    // by what the row held.
    openStored(old, 2, [&](QDialog& d) {
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    EXPECT_TRUE(column(old, "account_link").isNull());
}

TEST_F(ReceiptHidden, AGoodsAndServicesReceiptIsWorthItsItemsWhateverWasTypedBefore)
{
    // The event is given $80.00 while it has no items. The first save of the receipt below leaves
    // that figure alone, although the items entered there come to $37.50.
    const long fair = addRow("gns", {{"Name_ID", addName("SPRING FAIR")}, {"start_date", "2006-04-18"},
                                     {"end_date", "2006-04-18"}, {"Amount", dollars("80")}});
    long id = 0;
    openNew("GEN", [&](QDialog& d) {
        findName(d, ann);
        drive::type(box(d, "txtAmount"), "500");
        drive::type(box(d, "txtDate"), "4/18/2006");
        drive::choose(list(d, "cboFormOfPayment"), "CHECK");
        drive::leaveTo(box(d, "txtDate"));
        EXPECT_EQ(box(d, "txtAmount")->text(), "$500.00");
        // The $500.00 typed for the contribution must not survive the change of type. The box is
        // emptied and disabled, because from here on the amount comes from the item rows.
        drive::choose(list(d, "cboType"), "GOODS AND SERVICES EVENT RECEIPT");
        EXPECT_FALSE(box(d, "txtAmount")->isEnabled());
        EXPECT_EQ(box(d, "txtAmount")->text(), "") << "the box shows what will be stored: no items, no amount";
        linkThrough(d, fair);
        EXPECT_EQ(box(d, "txtAmount")->text(), "");
        id = receipt(d).ReceiptID();
        // Nothing bought at the event: not stored with no amount.
        boxes->clear();
        click(button(d, "cmdAddClose"));
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains("At least one item bought at the event must be entered."))
            << shownBoxes().toStdString();
        // Three pies bought under the receipt, as its item list writes them.
        const long pies = addRow("gns_items", {{"gns_id", fair}, {"Amount", dollars("12.5")}});
        // Three at $12.50 make $37.50. The row is written under the key of a receipt that is not
        // stored yet, while its window stays open. The second click then succeeds, so the save
        // reads the items afresh and does not rely on what it found when it refused.
        addRow("receipts_gns_items", {{"receipt_id", id}, {"gns_item_id", pies}, {"Count", 3}, {"Amount", dollars("37.5")}});
        boxes->clear();
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(column(id, "type_code").text(), "GNS");
    EXPECT_EQ(column(id, "gns_link").toLong(), fair);
    EXPECT_EQ(column(id, "Amount").toCurrency(), dollars("37.5")) << "nothing of the $500.00 typed as a contribution";
    EXPECT_EQ(scalar("SELECT Amount FROM gns WHERE unique_id = ?", {fair}).toCurrency(), dollars("80"));

    // Its amount is its items' total, shown as soon as the event is there again.
    openStored(id, 2, [&](QDialog& d) {
        // The detour through a contribution frees the amount box for the $75. The item rows are
        // still stored under this receipt, so linking the event again finds 3 x $12.50 and shows
        // $37.50, and the $75 is dropped.
        drive::choose(list(d, "cboType"), "GENERAL CONTRIBUTION");
        drive::retype(box(d, "txtAmount"), "75");
        drive::choose(list(d, "cboType"), "GOODS AND SERVICES EVENT RECEIPT");
        EXPECT_EQ(box(d, "txtAmount")->text(), "") << "a type change lets go of the event";
        linkThrough(d, fair);
        EXPECT_EQ(box(d, "txtAmount")->text(), "$37.50");
        drive::choose(list(d, "cboAccount"), kChecking);
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    EXPECT_EQ(column(id, "Amount").toCurrency(), dollars("37.5"));
}

TEST_F(ReceiptHidden, RefreshShowsTheStoredReimburseeAgainAndSaveKeepsIt)
{
    const long a = addPerson("ALICE", "AMES"), b = addPerson("BOB", "BAKER");
    const long stored = storedReceipt({{"type_code", "CNRE"}, {"Name_ID", ann}, {"reimbursee_id", a}, {"payment_form", Value()},
                                       {"Description", "LUNCH"}, {"is_credit_payment", "N"}});
    openStored(stored, 2, [&](QDialog& d) {
        EXPECT_EQ(receipt(d).ReimburseeID(), a);
        NameWindow seen;
        answerNameList(seen, b);
        click(button(d, "cmdReimburseeFind"));
        ASSERT_EQ(seen.opened, 1) << "the name list did not open";
        EXPECT_EQ(receipt(d).ReimburseeID(), b);
        EXPECT_TRUE(label(d, "lblReimburseeName")->text().startsWith("BOB BAKER"));
        // Both the key and the label have to go back to ALICE. If Refresh restored the label
        // alone, the screen would look right and the save after it would store BOB.
        click(button(d, "cmdRefresh"));
        EXPECT_EQ(receipt(d).ReimburseeID(), a);
        EXPECT_TRUE(label(d, "lblReimburseeName")->text().startsWith("ALICE AMES"));
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    EXPECT_EQ(column(stored, "reimbursee_id").toLong(), a);
}

TEST_F(ReceiptHidden, AnAmountOfMoreThanTwoDecimalsSavedUnchangedKeepsItsDecimals)
{
    const Currency exact = dollars("1234.5678");
    const long stored = storedReceipt({{"Name_ID", ann}, {"Amount", exact}, {"payment_form", "CSH"},
                                       {"account_link", checking}, {"Account_Code", "CHK"}});
    openStored(stored, 2, [&](QDialog& d) {
        // The box shows 1234.5678 rounded to two decimals. A save that read the amount back from
        // this text would store 1234.57 and lose the rest, so an untouched box has to leave the
        // stored value as it is.
        EXPECT_EQ(box(d, "txtAmount")->text(), "$1,234.57");
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    EXPECT_EQ(column(stored, "Amount").toCurrency(), exact);
    // Typed anew, the amount is what was typed.
    openStored(stored, 2, [&](QDialog& d) {
        // 1234.56 differs from the 1234.57 on the screen, so it counts as a new entry and replaces
        // the four-decimal amount.
        drive::retype(box(d, "txtAmount"), "1234.56");
        click(button(d, "cmdAddClose"));
    });
    EXPECT_EQ(column(stored, "Amount").toCurrency(), dollars("1234.56"));

    // A transfer opened and saved unchanged.
    const long savings = account("SAV", {{"account_type", "SAVINGS"}, {"account_number", "5678"}});
    const long transfer = addRow("transfers", {{"Account_from_link", checking}, {"Account_from_code", "CHK"},
                                               {"account_to_link", savings}, {"account_to_code", "SAV"},
                                               {"Amount", exact}, {"trans_date", "2010-03-10"}});
    // The transfer window has to keep the same rule as the receipt window: 1234.5678 goes in and
    // comes out whole when nothing is typed.
    open("frmTransfer", {{"TransferID", qlonglong(transfer)}}, 2, [&](QDialog& d) {
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    EXPECT_EQ(scalar("SELECT Amount FROM transfers WHERE unique_id = ?", {transfer}).toCurrency(), exact);
}

}
