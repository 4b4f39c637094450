// Saving a receipt from the receipt window: what the checks ask for, the field rules, what a save
// stores for each type, which reports it marks and which linked amounts it keeps in step, the
// notices that follow it, and a save that fails.
#include "ReceiptFixture.h"

#include "DateText.h"
#include "clsCommitteeInfo.h"

#include <QApplication>

using namespace twtest;
using drive::click;

namespace {

// Adds two accounts and a person to the base fixture. With two accounts to pick from the window
// does not settle on one by itself, so a test that wants a receipt stored with an account selects
// kChecking. A test that leaves the list alone can expect to be asked for it.
class ReceiptSave : public ReceiptFixture {
protected:
    void SetUp() override
    {
        ReceiptFixture::SetUp();
        checking = account("CHK");
        account("SAV", {{"account_type", "SAVINGS"}, {"account_number", "5678"}});
        ann = addPerson("ANN", "LEE");
    }
    // The box the last save showed, or "" when none.
    QString lastText() const { return boxes->shown.empty() ? QString() : boxes->shown.back().text; }
    // Builds the whole text of the checks' box: the heading, an empty line, then one message to a
    // line. Comparing against the whole text also fixes the order of the messages and rules out an
    // extra one.
    static QString validation(const QStringList& messages)
    {
        return "The receipt screen is missing some required fields.\r\n\r\n" + messages.join("\r\n");
    }
    long checking = 0;
    long ann = 0;
};

// ---------------------------------------------------------------- checks

TEST_F(ReceiptSave, TheChecksAskForWhatTheScreenShowsInOrder)
{
    committeeIs({{"org_date", "2000-01-01"}});   // so that receipts of 2002 can be entered
    // One filling of the window and the messages the save must answer with. The messages are
    // compared as one text, so a case leaves empty just what it wants to be asked for and fills in
    // the rest.
    struct Case {
        const char* what;
        const char* type;                           // the list's type filter
        std::function<void(QDialog&)> fill;
        QStringList messages;                       // empty: the receipt is stored
    };
    // The cases hold this helper by reference, so it has to be declared before them and live until
    // the loop is done. It does, as both are locals of the test.
    auto named = [this](QDialog& d) { findName(d, ann); };
    const std::vector<Case> cases = {
        {"before 2003 no form of payment or account is needed", "GEN",
         [&](QDialog& d) {
             named(d);
             drive::type(box(d, "txtAmount"), "10");
             drive::type(box(d, "txtDate"), "12/31/2002");
         },
         {}},
        {"from 2003 both are", "GEN",
         [&](QDialog& d) {
             // The same entries as the case before, dated one day later. 12/31/2002 and 01/01/2003
             // sit on the two sides of the rule, so a shift of a single day in it would fail one
             // of the two.
             named(d);
             drive::type(box(d, "txtAmount"), "10");
             drive::type(box(d, "txtDate"), "01/01/2003");
         },
         {"A valid form of payment must be selected.", "A valid account must be selected."}},
        {"three problems, in the order of the checks", "OUTS",
         [&](QDialog& d) {
             // Contributor, amount and purpose are left empty while the date, form of payment and
             // account are given, so three messages are due and their order can be seen.
             drive::type(box(d, "txtDate"), "03/10/2010");
             drive::choose(list(d, "cboFormOfPayment"), "CASH");
             drive::choose(list(d, "cboAccount"), kChecking);
         },
         {"A valid contributor must be entered or selected.", "A valid amount must be entered.",
          "A valid purpose must be entered."}},
        {"a reimbursement names its payee and its reimbursee, not a contributor", "CNRE",
         [&](QDialog& d) {
             // No form of payment and no account are given although the date is after 2003, and
             // neither is asked for: a reimbursement has neither on its screen.
             drive::type(box(d, "txtAmount"), "10");
             drive::type(box(d, "txtDate"), "03/10/2010");
             drive::type(box(d, "txtDescription"), "LUNCH");
         },
         {"A valid payee must be entered or selected.", "A valid reimbursee must be entered or selected."}},
        {"in kind asks for its description", "GEN",
         [&](QDialog& d) {
             // The account is left unchosen on purpose. In-kind hides the list, and the save must
             // not ask for a field that is not shown.
             named(d);
             drive::type(box(d, "txtAmount"), "10");
             drive::type(box(d, "txtDate"), "03/10/2010");
             drive::choose(list(d, "cboFormOfPayment"), "In-Kind");
         },
         {"A valid description must be entered."}},
        {"a loan's security pledged may stay empty", "LOAN",
         [&](QDialog& d) {
             named(d);
             drive::type(box(d, "txtAmount"), "10");
             drive::type(box(d, "txtDate"), "03/10/2010");
             drive::choose(list(d, "cboFormOfPayment"), "CHECK");
             drive::choose(list(d, "cboAccount"), kChecking);
         },
         {}},
        {"a goods-and-services receipt must be linked to its event; its amount is its items'", "GNS",
         [&](QDialog& d) {
             // The date lies before 2007, when this type stops being accepted, so that the missing
             // link is the one thing wrong. No amount is typed and none is asked for.
             named(d);
             drive::type(box(d, "txtDate"), "03/10/2006");
             drive::choose(list(d, "cboFormOfPayment"), "CASH");
             drive::choose(list(d, "cboAccount"), kChecking);
         },
         {"This receipt must be linked in order to process it correctly."}},
    };
    for (const Case& c : cases) {
        boxes->clear();
        // Counted anew for each case, since the cases that succeed add a row to the table.
        const long before = count("receipts");
        // Starts as true so that a window that never opened cannot pass for a saved receipt: the
        // cases that expect a save need this to become false.
        bool open = true;
        openNew(c.type, [&](QDialog& d) {
            c.fill(d);
            drive::leaveTo(box(d, "txtAmount"));
            // Filling the fields may show boxes of its own. They are dropped here so that the
            // first box seen below is the one the save puts up.
            boxes->clear();
            click(button(d, "cmdAddClose"));
            open = d.isVisible();
            if (open)
                click(button(d, "cmdCancel"));
        });
        if (c.messages.isEmpty()) {
            EXPECT_FALSE(open) << c.what << ": " << shownBoxes().toStdString();
            EXPECT_EQ(count("receipts"), before + 1) << c.what;
            continue;
        }
        // A refused save has to leave three traces: the window stays open, the box holds the
        // expected messages, and the table has gained no row.
        EXPECT_TRUE(open) << c.what;
        ASSERT_FALSE(boxes->shown.empty()) << c.what;
        EXPECT_EQ(boxes->shown[0].title, "Receipt Information Validation") << c.what;
        EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Information) << c.what;
        EXPECT_EQ(boxes->shown[0].text, validation(c.messages)) << c.what;
        EXPECT_EQ(count("receipts"), before) << c.what;
    }
}

TEST_F(ReceiptSave, AReceiptWhoseAccountHasEndedKeepsItBefore2003AndMustChooseAnotherAfter)
{
    committeeIs({{"org_date", "2000-01-01"}});
    // The account ended in 2005, after the days of both receipts. The list goes by today's
    // accounts and not by the receipt's day, so this one is missing from it even for receipts made
    // while it was open.
    const long ended = account("OLD", {{"date_expire", "2005-01-01"}});
    const long early = storedReceipt({{"Name_ID", ann}, {"trans_date", "2002-06-01"}, {"account_link", ended},
                                      {"Account_Code", "OLD"}, {"payment_form", "CSH"}});
    const long later = storedReceipt({{"Name_ID", ann}, {"trans_date", "2004-06-01"}, {"account_link", ended},
                                      {"Account_Code", "OLD"}, {"payment_form", "CSH"}});
    openStored(early, 2, [&](QDialog& d) {
        EXPECT_EQ(list(d, "cboAccount")->currentIndex(), -1) << "only today's accounts are offered";
        // Nothing is selected in the account list, yet the save must not take that for an empty
        // account. Before 2003 no account is asked for, so the stored link and code have to be
        // left as they are.
        drive::retype(box(d, "txtAmount"), "101");
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    EXPECT_EQ(column(early, "account_link").toLong(), ended);
    EXPECT_EQ(column(early, "Account_Code").text(), "OLD");
    openStored(later, 2, [&](QDialog& d) {
        // The receipt of 2004 does need an account, and the empty selection does not pass on the
        // strength of the stored link. The first click is refused; the second stores the account
        // chosen in between, with its code.
        click(button(d, "cmdAddClose"));
        EXPECT_EQ(lastText(), validation({"A valid account must be selected."}));
        drive::choose(list(d, "cboAccount"), kChecking);
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    EXPECT_EQ(column(later, "account_link").toLong(), checking);
    EXPECT_EQ(column(later, "Account_Code").text(), "CHK");
}

TEST_F(ReceiptSave, AdministrativeSupportWithoutItsItemIsRefusedAsAType)
{
    parentEntityPAC();
    openNew("ADSP", [&](QDialog& d) {
        // Amount, date and description are filled in so that the type is the only thing the checks
        // can complain of. The expected text holds that single message and is compared whole.
        drive::type(box(d, "txtAmount"), "10");
        drive::type(box(d, "txtDate"), "03/10/2010");
        drive::type(box(d, "txtDescription"), "OFFICE");
        drive::leaveTo(box(d, "txtAmount"));
        click(button(d, "cmdAddClose"));
        EXPECT_EQ(lastText(), validation({"A valid receipt type must be selected."}));
        click(button(d, "cmdCancel"));
    });
}

// A donation has no account, whatever form of payment it passed through: one of an
// independent-expenditure committee, which keeps no account, paid in kind and then in cash is
// stored with no account asked for; a general contribution gets its account back.
TEST_F(ReceiptSave, AFormOfPaymentLeftInKindShowsTheAccountOnlyWhereTheTypeHasOne)
{
    committeeIs({{"comm_type_code", "IXE"}});
    // With no account left in the book, a save that asked for one could not be satisfied. The
    // window closing below therefore shows that the donation was not held to it.
    exec("DELETE FROM comm_account");
    long id = 0;
    openNew("", [&](QDialog& d) {
        // The window is opened with no type given, and it must start on a donation by itself for
        // this committee. The rest of the test means nothing otherwise, so it stops here if that
        // fails.
        ASSERT_EQ(receipt(d).ReceiptType(), "DON");
        findName(d, ann);
        drive::type(box(d, "txtAmount"), "25");
        drive::type(box(d, "txtDate"), "03/10/2010");
        drive::choose(list(d, "cboFormOfPayment"), "In-Kind");
        drive::type(box(d, "txtDescription"), "CHAIRS");
        // Leaving in-kind hides the description again with CHAIRS still typed in it. What is
        // hidden is not stored, so the Description column must come out empty.
        drive::choose(list(d, "cboFormOfPayment"), "CASH");
        drive::leaveTo(box(d, "txtAmount"));
        EXPECT_FALSE(shown(d, "cboAccount"));
        EXPECT_FALSE(shown(d, "txtDescription"));
        id = receipt(d).ReceiptID();
        boxes->clear();
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
        // If the save was refused the window is still open. It is cancelled so that the failure is
        // reported and the test can go on to its second half.
        if (d.isVisible())
            click(button(d, "cmdCancel"));
    });
    EXPECT_EQ(column(id, "payment_form").text(), "CSH");
    EXPECT_TRUE(column(id, "account_link").isNull());
    EXPECT_TRUE(column(id, "Description").isNull());

    // The same steps for another kind of committee and a contribution. The book still has no
    // account, which does not matter here: only the visibility of the list is looked at, and the
    // window is cancelled.
    committeeIs({{"comm_type_code", "PTY"}});
    openNew("GEN", [&](QDialog& d) {
        drive::choose(list(d, "cboFormOfPayment"), "In-Kind");
        EXPECT_FALSE(shown(d, "cboAccount"));
        drive::choose(list(d, "cboFormOfPayment"), "CASH");
        EXPECT_TRUE(shown(d, "cboAccount")) << "a general contribution has its account";
        click(button(d, "cmdCancel"));
    });
}

// ---------------------------------------------------------------- field rules

// A day whose election cycle ends after 12/31/9999 (with four-year cycles ending 2024, 12/31/9999
// lies in the cycle 01/01/9997 to 12/31/10000) is no day the books can carry: the date box refuses
// it with one box, as the save refuses an impossible date, and no sum of its cycle is read. The
// last cycle that ends by 12/31/9999 takes its days.
TEST_F(ReceiptSave, ADayWhoseCycleEndsAfter9999IsRefusedWithOneBox)
{
    // Four-year steps from 2024 reach 9996 after 1993 cycles (2024 + 7972), and the next one ends
    // in 10000. So 12/31/9996 is the last day that can be entered, and 12/31/9999 falls in the
    // cycle that runs over.
    committeeIs({{"election_cycle_length", 4}, {"last_election_year", 2024}});
    openNew("GEN", [&](QDialog& d) {
        findName(d, ann);
        boxes->clear();
        QLineEdit* date = box(d, "txtDate");
        fillGeneral(d, "100", "12/31/9999", kChecking);
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Receipt Information Validation");
        EXPECT_EQ(boxes->shown[0].text, "A valid date must be entered.");
        // The refused date stays in the box and the focus goes back to it, so the user can correct
        // what was typed.
        EXPECT_TRUE(date->hasFocus());
        EXPECT_EQ(date->text(), "12/31/9999");

        // Saved at once: refused again, with its one box, and nothing stored.
        boxes->clear();
        click(button(d, "cmdAddClose"));
        // Exactly one box, even though both the date rule and the checks of the save have reason
        // to object to the same date.
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_EQ(boxes->shown[0].text, "A valid date must be entered.");
        EXPECT_TRUE(d.isVisible());

        // A day of the cycle that ends 12/31/9996 stands.
        boxes->clear();
        drive::retype(date, "12/31/9996");
        drive::leaveTo(box(d, "txtAmount"));
        EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    EXPECT_EQ(count("receipts"), 1);
    EXPECT_EQ(count("receipts", "trans_date = '9996-12-31'"), 1);

    // With cycles ending in 2023, 12/31/9999 ends its cycle: it stands.
    committeeIs({{"election_cycle_length", 4}, {"last_election_year", 2023}});
    boxes->clear();
    // Counting from 2023, 1994 cycles of four years end in 9999 itself (2023 + 7976), so the same
    // date that was refused above lies within a cycle the books can carry.
    openNew("GEN", [&](QDialog& d) {
        findName(d, ann);
        fillGeneral(d, "100", "12/31/9999", kChecking);
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
    EXPECT_EQ(count("receipts", "trans_date = '9999-12-31'"), 1);
}

TEST_F(ReceiptSave, TheDateIsRefusedBeforeTheOrganisationAndForGoodsAndServicesFrom2007)
{
    openNew("GEN", [&](QDialog& d) {
        QLineEdit* date = box(d, "txtDate");
        // The day before the organisation date of 03/01/2004. As 2004 is a leap year it is a real
        // day, so the box is about the organisation date and not about a date that cannot be read.
        drive::type(date, "2/29/2004");
        drive::leaveTo(box(d, "txtAmount"));
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Receipt Date Validation");
        EXPECT_EQ(boxes->shown[0].text, "The receipt date must be set to a date after the committee was organized.\r\n"
                                        "Receipt date of '02/29/2004' is before the organization date of '03/01/2004'.");
        EXPECT_TRUE(date->hasFocus());
        EXPECT_EQ(date->text(), "02/29/2004");
        boxes->clear();
        // The organisation day itself is accepted, which puts the limit between 02/29 and 03/01.
        drive::retype(date, "03/01/2004");
        drive::leaveTo(box(d, "txtAmount"));
        EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();

        // A loan's end date is not held to the organisation.
        drive::choose(list(d, "cboType"), "LOAN PROCEEDS");
        drive::type(box(d, "txtEndDate"), "1/1/2000");
        drive::leaveTo(box(d, "txtAmount"));
        EXPECT_EQ(box(d, "txtEndDate")->text(), "01/01/2000");
        EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
        // A rate is shown with at least two decimals and a percent sign, so 12.5 becomes 12.50%.
        // The loan test below shows that a third decimal is kept when there is one.
        drive::type(box(d, "txtRate"), "12.5");
        drive::leaveTo(box(d, "txtAmount"));
        EXPECT_EQ(box(d, "txtRate")->text(), "12.50%");
        click(button(d, "cmdCancel"));
    });
    openNew("GNS", [&](QDialog& d) {
        QLineEdit* date = box(d, "txtDate");
        drive::type(date, "12/31/2006");
        // The focus leaves to the type list and not to the amount box, because the amount box is
        // disabled for this type and could not take it.
        drive::leaveTo(list(d, "cboType"));
        EXPECT_EQ(date->text(), "12/31/2006");
        EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
        drive::retype(date, "1/1/2007");
        drive::leaveTo(list(d, "cboType"));
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Receipt Date Validation");
        EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::None);
        EXPECT_EQ(boxes->shown[0].text, "Goods and Services are no longer reported as of 01/01/2007.\r\n"
                                        "Instead report these transactions as General Contributions.");
        // Unlike a date before the organisation, which stays in the box to be corrected, a date
        // refused by this rule is wiped.
        EXPECT_EQ(date->text(), "");
        // Typed and saved at once by the access key: refused all the same, then the checks.
        boxes->clear();
        drive::retype(date, "6/1/2010");
        // The access key saves while the focus is still in the date box. The date rule speaks
        // first and wipes the date, and then the checks find it missing, which makes two boxes in
        // that order.
        drive::accessKey(&d, 'A');
        ASSERT_EQ(boxes->shown.size(), 2u) << shownBoxes().toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Goods and Services are no longer reported"));
        EXPECT_TRUE(boxes->shown[1].text.contains("A valid date must be entered."));
        click(button(d, "cmdCancel"));
    });
    EXPECT_EQ(count("receipts"), 0);
}

// ---------------------------------------------------------------- saving

TEST_F(ReceiptSave, ANewLoanIsStoredWithItsOwnColumnsAndItsNotice)
{
    long key = 0;
    openNew("LOAN", [&](QDialog& d) {
        // Read before the save, because the window is closed afterwards and the row is looked up
        // by this key.
        key = receipt(d).ReceiptID();
        findName(d, ann);
        fillGeneral(d, "5000", "3/10/2010", kChecking);
        drive::type(box(d, "txtEndDate"), "3/10/2012");
        // The percent sign is accepted as typed, and the rate is kept to three decimals: 5.1234%
        // is stored as 5.123. The spaces around the purpose below are cut off in the same save.
        drive::type(box(d, "txtRate"), "5.1234%");
        drive::type(box(d, "txtPurpose"), "  A TRUCK  ");
        drive::leaveTo(box(d, "txtAmount"));
        boxes->clear();
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Message");
    EXPECT_EQ(boxes->shown[0].text, "New Loan Proceed Message :\r\nA KDF-6100 form (Loan Proceeds Statement) will be required "
                                    "by the Tallowmere office when filing the report showing this loan.");
    auto row = query("SELECT * FROM receipts WHERE unique_id = ?", {key});
    ASSERT_FALSE(row->eof());
    // A new receipt is its own group: the group column takes the receipt's own key.
    EXPECT_EQ(row->value("Group_id").toLong(), key);
    EXPECT_EQ(row->value("Committee_id").toLong(), committee);
    EXPECT_EQ(row->value("Name_ID").toLong(), ann);
    EXPECT_EQ(row->text("type_code"), "LOAN");
    EXPECT_EQ(row->value("Amount").toCurrency(), dollars("5000"));
    EXPECT_EQ(row->value("account_link").toLong(), checking);
    EXPECT_EQ(row->text("Account_Code"), "CHK");
    EXPECT_EQ(row->text("payment_form"), "CHK");
    EXPECT_EQ(row->text("payment_number"), "1001");
    EXPECT_DOUBLE_EQ(row->value("Rate").toDouble(), 5.123);
    EXPECT_EQ(row->text("Purpose"), "A TRUCK");
    EXPECT_EQ(tw::datetext::mdy(*row->value("end_date").toDate()), "03/10/2012");
    EXPECT_EQ(tw::datetext::mdy(*row->value("trans_date").toDate()), "03/10/2010");
    // Columns that a loan left without entries has no value for must be NULL, not empty text or
    // zero.
    for (const char* c : {"lender_id", "lender_name", "loan_number", "Description", "Comment", "gns_link"})
        EXPECT_TRUE(row->value(c).isNull()) << c;
    EXPECT_EQ(row->value("Date_entered").toDate(), defaultNow());
    EXPECT_EQ(row->value("Date_effective").toDate(), defaultNow());

    // Saved again later: no notice.
    boxes->clear();
    // The notice belongs to the first time a loan is stored. Changing the amount of a loan already
    // in the table must not bring it up again.
    openStored(key, 2, [&](QDialog& d) {
        EXPECT_EQ(box(d, "txtRate")->text(), "5.123%");
        drive::retype(box(d, "txtAmount"), "5500");
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
    EXPECT_EQ(column(key, "Amount").toCurrency(), dollars("5500"));
}

TEST_F(ReceiptSave, ATypeChangeClearsWhatTheOldTypeKeptAndRecomputesTheEventAndDebtItLeft)
{
    // The numbers of the event: the other receipt buys 3 x $10 = $30 and the receipt under test 5
    // x $10 = $50, together the event's $80. Two receipts are needed to see what remains when one
    // of them leaves.
    const long fair = addRow("gns", {{"Name_ID", addName("SPRING FAIR")}, {"start_date", "2006-04-18"}, {"Amount", dollars("80")}});
    const long dinner = addRow("gns_items", {{"gns_id", fair}, {"Amount", dollars("10")}});
    const long other = storedReceipt({{"type_code", "GNS"}, {"gns_link", fair}, {"Amount", dollars("30")}});
    addRow("receipts_gns_items", {{"receipt_id", other}, {"gns_item_id", dinner}, {"Count", 3}, {"Amount", dollars("30")}});
    // The row is filled on purpose with columns that belong to various types. Their values only
    // have to be something other than NULL, so that finding them NULL after the change of type
    // proves they were cleared.
    const long gns = storedReceipt({{"type_code", "GNS"}, {"Name_ID", ann}, {"gns_link", fair}, {"Amount", dollars("50")},
                                    {"trans_date", "2006-04-18"}, {"end_date", "2007-01-01"}, {"original_date", "2006-01-01"},
                                    {"original_amount", dollars("1")}, {"expenditure_link", 7}, {"receipt_link", 8},
                                    {"Rate", 1.5}, {"lender_id", 9}, {"lender_name", "BANK"}, {"loan_number", "L1"},
                                    {"debt_link", 10}, {"support_type_code", "OTH"}, {"reimbursee_id", 11},
                                    {"is_credit_payment", "Y"}, {"source_type_code", "IND"}});
    addRow("receipts_gns_items", {{"receipt_id", gns}, {"gns_item_id", dinner}, {"Count", 5}, {"Amount", dollars("50")}});
    // The event's amount is set wrong first. The $80 expected after the save can then only come
    // from adding up the items again, $30 + $50.
    exec("UPDATE gns SET Amount = 0 WHERE unique_id = ?", {fair});
    // Saved as it is, a stored goods-and-services receipt brings its event's amount up to date.
    openStored(gns, 2, [&](QDialog& d) {
        drive::choose(list(d, "cboFormOfPayment"), "CASH");
        drive::choose(list(d, "cboAccount"), kChecking);
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    EXPECT_EQ(scalar("SELECT Amount FROM gns WHERE unique_id = ?", {fair}).toCurrency(), dollars("80"));
    openStored(gns, 2, [&](QDialog& d) {
        EXPECT_FALSE(box(d, "txtAmount")->isEnabled());
        drive::choose(list(d, "cboType"), "GENERAL CONTRIBUTION");
        EXPECT_TRUE(box(d, "txtAmount")->isEnabled());
        // Once the type is a contribution, the typed amount counts and the $50 of items no longer
        // does.
        drive::retype(box(d, "txtAmount"), "75");
        drive::choose(list(d, "cboFormOfPayment"), "CASH");
        drive::choose(list(d, "cboAccount"), kChecking);
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    EXPECT_EQ(column(gns, "type_code").text(), "GEN");
    EXPECT_EQ(column(gns, "Amount").toCurrency(), dollars("75")) << "the amount typed, not its old items'";
    for (const char* c : {"end_date", "original_date", "original_amount", "expenditure_link", "receipt_link", "Rate", "lender_id",
                          "lender_name", "loan_number", "debt_link", "gns_link", "support_type_code", "reimbursee_id",
                          "is_credit_payment", "source_type_code"})
        EXPECT_TRUE(column(gns, c).isNull()) << c;
    EXPECT_EQ(scalar("SELECT count(*) FROM receipts_gns_items WHERE receipt_id = ?", {gns}).toLong(), 0)
        << "what it bought at the event is no longer bought with it";
    // With the item rows of this receipt gone, $30 is left of the $80. The event has to be
    // remembered from the stored row, because the receipt as saved no longer links to it.
    EXPECT_EQ(scalar("SELECT Amount FROM gns WHERE unique_id = ?", {fair}).toCurrency(), dollars("30"))
        << "the event is worth what its other receipt bought";

    // A debt payment: its debt follows it, and so does the debt it leaves.
    const long debt = addRow("debts", {{"type_code", "TO"}, {"Name_ID", ann}, {"begin_balance", dollars("500")},
                                       {"amount_incurred", dollars("0")}, {"start_date", "2010-01-01"}});
    const long payment = storedReceipt({{"type_code", "DEBT"}, {"Name_ID", ann}, {"debt_link", debt}, {"trans_date", "2010-03-10"},
                                        {"payment_form", "CSH"}, {"account_link", checking}});
    openStored(payment, 2, [&](QDialog& d) {
        drive::choose(list(d, "cboAccount"), kChecking);
        // The payment is stored at $100 and changed to $120. The debt must show $120 paid, not
        // $220, so the paid amount is added up anew and not increased by each save. The balance is
        // 500 + 0 - 120 = 380.
        drive::retype(box(d, "txtAmount"), "120");
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    EXPECT_EQ(scalar("SELECT amount_paid FROM debts WHERE unique_id = ?", {debt}).toCurrency(), dollars("120"));
    EXPECT_EQ(scalar("SELECT End_balance FROM debts WHERE unique_id = ?", {debt}).toCurrency(), dollars("380"));
    openStored(payment, 2, [&](QDialog& d) {
        // As a contribution the receipt no longer pays the debt, so the debt it used to link to
        // goes back to nothing paid and its full $500.
        drive::choose(list(d, "cboType"), "GENERAL CONTRIBUTION");
        drive::choose(list(d, "cboAccount"), kChecking);
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    EXPECT_TRUE(column(payment, "debt_link").isNull());
    EXPECT_EQ(scalar("SELECT amount_paid FROM debts WHERE unique_id = ?", {debt}).toCurrency(), Currency());
    EXPECT_EQ(scalar("SELECT End_balance FROM debts WHERE unique_id = ?", {debt}).toCurrency(), dollars("500"));
}

TEST_F(ReceiptSave, AReimbursementStoresNoFormOfPaymentAndKeepsItsReimburseeForTheNext)
{
    const long joan = addPerson("JOAN", "TELLER");
    std::vector<long> keys;
    openNew("CNRE", [&](QDialog& d) {
        findName(d, ann);
        NameWindow seen;
        answerNameList(seen, joan);
        click(button(d, "cmdReimburseeFind"));
        // The check box is ticked the way a user does it from the keyboard, with the focus and the
        // space bar, so that whatever the window does on a click takes place.
        check(d, "chkIsCredit")->setFocus(Qt::TabFocusReason);
        drive::key(check(d, "chkIsCredit"), Qt::Key_Space, " ");
        drive::type(box(d, "txtAmount"), "42");
        drive::type(box(d, "txtDate"), "3/10/2010");
        drive::type(box(d, "txtDescription"), "LUNCH");
        drive::leaveTo(box(d, "txtAmount"));
        // Each key is taken before its save, because the save that keeps the window open moves it
        // on to a new receipt with a different key.
        keys.push_back(receipt(d).ReceiptID());
        click(button(d, "cmdAddRefresh"));
        EXPECT_TRUE(d.isVisible()) << shownBoxes().toStdString();
        // A key below 1 means that no one is chosen. The payee and the amount are dropped for the
        // next receipt, while the reimbursee and the credit mark stay for it.
        EXPECT_LT(receipt(d).NameID(), 1) << "Add Refresh does not keep the payee";
        EXPECT_EQ(receipt(d).ReimburseeID(), joan);
        EXPECT_TRUE(check(d, "chkIsCredit")->isChecked());
        EXPECT_EQ(box(d, "txtAmount")->text(), "");
        findName(d, ann);
        drive::type(box(d, "txtAmount"), "43");
        drive::type(box(d, "txtDate"), "3/11/2010");
        drive::type(box(d, "txtDescription"), "DINNER");
        drive::leaveTo(box(d, "txtAmount"));
        keys.push_back(receipt(d).ReceiptID());
        click(button(d, "cmdAddExist"));
        EXPECT_EQ(receipt(d).NameID(), ann) << "Add Exist keeps the payee";
        EXPECT_TRUE(label(d, "lblName")->text().startsWith("ANN LEE"));
        // The window now stands on a third receipt, which is cancelled. That is why the table
        // holds two receipts and not three.
        click(button(d, "cmdCancel"));
    });
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_NE(keys[0], keys[1]);
    EXPECT_EQ(count("receipts"), 2);
    for (long key : keys) {
        EXPECT_TRUE(column(key, "payment_form").isNull());
        EXPECT_EQ(column(key, "reimbursee_id").toLong(), joan);
        EXPECT_EQ(column(key, "is_credit_payment").text(), "Y");
        EXPECT_TRUE(column(key, "account_link").isNull());
    }
}

TEST_F(ReceiptSave, ASaveMarksTheReportsOfTheOldAndNewDayAndKeepsWhatReferToItInStep)
{
    // Three periods, of which the receipt will touch two: its first day lies in March and its
    // second in April. May is there to show that reports beyond those days are left alone.
    const long march = report("2010-03-01", "2010-03-31");
    const long april = report("2010-04-01", "2010-04-30");
    const long may = report("2010-05-01", "2010-05-31");
    long key = 0;
    long forgiven = 0;
    openNew("GEN", [&](QDialog& d) {
        key = receipt(d).ReceiptID();
        // A row that refers to the new receipt before it is first stored keeps its copies as they are.
        forgiven = addRow("receipts", {{"type_code", "FRLN"}, {"receipt_link", key}});
        findName(d, ann);
        fillGeneral(d, "100", "3/10/2010", kChecking);
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    EXPECT_TRUE(flagged(march));
    EXPECT_FALSE(flagged(april));
    EXPECT_TRUE(column(forgiven, "original_amount").isNull()) << "the first save copies nothing";

    // The marks of the first save are wiped so that the ones seen next come from the save under
    // test. The same is done before the third save.
    exec("UPDATE comm_report_new SET has_updated_info = 0");
    openStored(key, 2, [&](QDialog& d) {
        // Moving the receipt from March to April changes what both reports contain, so the save
        // has to mark the period of the stored day as well as that of the new one.
        drive::retype(box(d, "txtDate"), "4/20/2010");
        drive::retype(box(d, "txtAmount"), "150");
        click(button(d, "cmdAddClose"));
    });
    EXPECT_TRUE(flagged(march));
    EXPECT_TRUE(flagged(april));
    EXPECT_FALSE(flagged(may));
    // From the second save on, the row that refers to this receipt gets its amount and its day.
    // The forgiven loan was created with neither.
    EXPECT_EQ(column(forgiven, "original_amount").toCurrency(), dollars("150"));
    EXPECT_EQ(tw::datetext::mdy(*column(forgiven, "original_date").toDate()), "04/20/2010");

    exec("UPDATE comm_report_new SET has_updated_info = 0");
    openStored(key, 2, [&](QDialog& d) { click(button(d, "cmdAddClose")); });
    EXPECT_FALSE(flagged(march));
    EXPECT_TRUE(flagged(april)) << "saved unchanged: its own day's reports only";
}

TEST_F(ReceiptSave, AFailedSaveStoresNothingAndKeepsTheScreen)
{
    // The report gives the save a row to mark, and with marking refused the save fails. The
    // receipt's own changes must not remain either: the stored $100 has to survive the $999 that
    // was typed.
    report("2010-03-01", "2010-03-31");
    refuseReportFlags();
    const long stored = storedReceipt({{"Name_ID", ann}, {"payment_form", "CSH"}, {"account_link", checking}});
    openStored(stored, 2, [&](QDialog& d) {
        drive::retype(box(d, "txtAmount"), "999");
        click(button(d, "cmdAddClose"));
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error saving receipt information.")) << lastText().toStdString();
        EXPECT_EQ(box(d, "txtAmount")->text(), "$999.00");
        click(button(d, "cmdCancel"));
    });
    EXPECT_EQ(column(stored, "Amount").toCurrency(), dollars("100"));

    // A new loan: the notice comes only with a save that is stored.
    boxes->clear();
    long key = 0;
    openNew("LOAN", [&](QDialog& d) {
        key = receipt(d).ReceiptID();
        findName(d, ann);
        fillGeneral(d, "100", "3/10/2010", kChecking);
        click(button(d, "cmdAddClose"));
        EXPECT_TRUE(d.isVisible());
        // One box, the error. The loan's notice would have been a second one, so it must wait
        // until the save has gone through.
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error saving receipt information."));
        EXPECT_EQ(count("receipts"), 1);
        // The obstacle is removed while the window is still open. The second click has to work
        // with what is on the screen and the key read at the start, and leave one row and one
        // notice, with no trace of the failed try.
        exec("DROP TRIGGER no_flags");
        boxes->clear();
        click(button(d, "cmdAddClose"));   // tried again: stored once, under its own key
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    EXPECT_EQ(count("receipts"), 2);
    EXPECT_EQ(column(key, "Amount").toCurrency(), dollars("100"));
    ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Message");
}

// A debt payment whose debt cannot be written is not stored; the window keeps what was typed.
TEST_F(ReceiptSave, ADebtPaymentWhoseDebtCannotBeRecomputedIsNotStored)
{
    const long debt = addRow("debts", {{"type_code", "TO"}, {"Name_ID", ann}, {"begin_balance", dollars("500")},
                                       {"amount_incurred", dollars("0")}, {"start_date", "2010-01-01"}});
    const long payment = storedReceipt({{"type_code", "DEBT"}, {"Name_ID", ann}, {"debt_link", debt}, {"trans_date", "2010-03-10"},
                                        {"payment_form", "CSH"}, {"account_link", checking}});
    // The trigger makes an update of the debts table fail, whichever row it touches. The payment
    // and its debt have to be stored together, so the failure must also keep the $120 out of the
    // receipt.
    exec("CREATE TRIGGER no_debt BEFORE UPDATE ON debts BEGIN SELECT RAISE(ABORT, 'debts locked'); END");
    openStored(payment, 2, [&](QDialog& d) {
        drive::choose(list(d, "cboAccount"), kChecking);
        drive::retype(box(d, "txtAmount"), "120");
        boxes->clear();
        click(button(d, "cmdAddClose"));
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error saving receipt information.")) << lastText().toStdString();
        EXPECT_EQ(box(d, "txtAmount")->text(), "$120.00");
        click(button(d, "cmdCancel"));
    });
    EXPECT_EQ(column(payment, "Amount").toCurrency(), dollars("100")) << "the stored payment is as it was";
}

TEST_F(ReceiptSave, TheThresholdNoticeFollowsASaveThatPassesIt)
{
    // A publicly financed candidate whose opponent was certified: the reminder's start date and
    // trigger amount come from the committee's facts.
    committeeIs({{"is_public_finance", true}, {"no_participating_opponent", false}, {"election_cycle_length", 4},
                 {"last_election_year", 2022}});
    insert("comm_public_finance", {{"committee_id", committee}, {"office_code", "AUD"}, {"election_year", "2026"},
                                   {"opp_cert_date", "2026-03-01"}, {"date_effective", "2020-01-01"}});
    // The committee is chosen again after its facts are written, so that the global committee
    // information used below, and by the window, has them.
    chooseCommittee(committee);
    const QString start = modGlobal::gCommitteeInfo->NPCStartDate();
    const Currency trigger = modGlobal::gCommitteeInfo->TriggerAmount();
    // Without a start date or a trigger amount there would be no threshold to pass, so the test
    // stops here and does not fail later on a missing box.
    ASSERT_FALSE(start.isEmpty());
    ASSERT_GT(trigger, Currency());
    // Just below 0.8 x the trigger before this receipt; a cent of it passes it.
    const Currency below = Currency::fromRaw(trigger.raw() * 8 / 10);
    // This receipt is dated on the first day that counts, which has to be included in the sum. Its
    // amount is worked out in whole raw units, where the division drops the remainder, so it
    // cannot come out above 0.8 x the trigger.
    storedReceipt({{"Amount", below}, {"trans_date", tw::datetext::storage(*tw::datetext::parse(start))}});
    openNew("GEN", [&](QDialog& d) {
        findName(d, ann);
        fillGeneral(d, "0.01", "6/1/2026", kChecking);
        boxes->clear();
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick - Threshold Met");
    EXPECT_EQ(boxes->shown[0].text, "\r\n\r\nPlease file a KDF-2530 Non-Participating Candidate report.");

    // A check that cannot run (amounts whose sum the books cannot hold) only skips its notice.
    storedReceipt({{"Amount", dollars("900000000000000")}, {"trans_date", "2026-05-01"}});
    // Each of the two amounts can be stored, but adding them for the check overflows. The receipt
    // entered next must be stored all the same, with no error box in place of the notice.
    storedReceipt({{"Amount", dollars("900000000000000")}, {"trans_date", "2026-05-02"}});
    boxes->clear();
    openNew("GEN", [&](QDialog& d) {
        findName(d, ann);
        fillGeneral(d, "1", "6/1/2026", kChecking);
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
    // Five rows: the one below the threshold, the cent that passed it, the two huge ones and the
    // last dollar.
    EXPECT_EQ(count("receipts"), 5);
}

// Refresh brings back the stored receipt whole: a type chosen since it opened goes with the rest.
TEST_F(ReceiptSave, RefreshUndoesAChangeOfType)
{
    const long stored = storedReceipt({{"Name_ID", ann}, {"payment_form", "CSH"}, {"account_link", checking},
                                       {"Account_Code", "CHK"}});
    openStored(stored, 2, [&](QDialog& d) {
        drive::choose(list(d, "cboType"), "LOAN PROCEEDS");
        // Makes sure that the type really changed, so that Refresh has something to undo.
        ASSERT_EQ(receipt(d).ReceiptType(), "LOAN");
        click(button(d, "cmdRefresh"));
        EXPECT_EQ(receipt(d).ReceiptType(), "GEN");
        EXPECT_EQ(list(d, "cboType")->currentText(), "GENERAL CONTRIBUTION");
        // Saving after Refresh tells more than the list's text: a type still held as LOAN inside
        // the window would be written to the row here.
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    EXPECT_EQ(column(stored, "type_code").text(), "GEN");
}

}
