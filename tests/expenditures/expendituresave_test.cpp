// Saving an expenditure: the columns it writes and clears, its keys and stamps, the reports it
// flags and the debt it pays; the threshold notices that follow; and the child windows of the
// window (name list, link picker, candidates) with the summary panel they feed.
#include "ExpenditureFixture.h"
#include "DateText.h"
#include "clsCommitteeInfo.h"
#include "frmNameList.h"

using namespace twtest;
using drive::click;

namespace {

// Adds two helpers to the fixture. The tests type into the window's own boxes, press its buttons
// and then read the stored row back by key, so a passing check speaks for the database and not
// only for what the window still shows.
class ExpenditureSave : public ExpenditureFixture {
protected:
    // The stored row's columns hold these texts; a null text: the column is NULL.
    using Columns = std::vector<std::pair<const char*, QString>>;
    // Goes by the column name and the text the database value turns into. The test for NULL is
    // QString::isNull, so a case must write QString() for a NULL column; an empty but non-null
    // string would be compared as text instead. The checks do not stop at the first failure, so
    // one run reports each column that differs.
    void expectStored(long id, const Columns& stored)
    {
        for (const auto& [column, text] : stored) {
            if (text.isNull())
                EXPECT_TRUE(expColumn(id, column).isNull()) << column << " " << expColumn(id, column).text().toStdString();
            else
                EXPECT_EQ(expColumn(id, column).text(), text) << column;
        }
    }
    // Add Close on what is typed; the window must close.
    void addClose(QDialog& d)
    {
        // The check after the click does not end the test when the window stays open. The caller
        // then reads newestKey all the same, which may be the key of an earlier row; the boxes
        // printed with the failure tell why the save was refused.
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    }
};

// ---------------------------------------------------------------- saving

TEST_F(ExpenditureSave, EmptyOptionalBoxesAreStoredAsNullAndANewRowIsItsOwnGroup)
{
    // A loan repayment of 2002 asks for no form of payment, account or purpose.
    committeeIs({{"org_date", "2001-01-01"}});
    // With an account in the books the window could choose it by itself, as it does for the only
    // account elsewhere in these tests, and account_link would not be NULL. The row is removed
    // before the window opens.
    exec("DELETE FROM comm_account");
    const long loan = storedReceipt({{"type_code", "LOAN"}, {"Amount", dollars("900")}, {"Name_ID", printer},
                                     {"trans_date", "2002-01-15"}});
    std::map<QString, QVariant> seen;
    // Sets up the answer of the link window: the loan as the link and the printer as its party.
    // The properties the window was opened with land in seen, which is declared outside the
    // callback so that it can be read after the window has closed.
    linkPicker(seen, loan, printer);
    openNewExpenditure("LNRP", [&](QDialog& d) {
        click(button(d, "cmdLink"));
        drive::type(box(d, "txtAmount"), "12.5");
        drive::type(box(d, "txtDate"), "12/31/2002");
        addClose(d);
    });
    const long id = newestKey("expenditures");
    ASSERT_GT(id, 0);
    // None of these was typed or chosen, so each must be NULL and not an empty text or a zero.
    // debt_link is among them because the link chosen is a receipt, which belongs in receipt_link
    // alone.
    for (const char* col : {"gift_type_code", "account_link", "Account_Code", "payment_form", "payment_number", "Description",
                            "purpose_type_codes", "Purpose", "Comment", "debt_link", "end_date"})
        EXPECT_TRUE(expColumn(id, col).isNull()) << col;
    EXPECT_EQ(expColumn(id, "Group_id").toLong(), id);
    EXPECT_EQ(expColumn(id, "receipt_link").toLong(), loan);
    EXPECT_EQ(expColumn(id, "original_amount").toCurrency(), dollars("900")) << "the loan's amount, read by the panel";
    EXPECT_EQ(expColumn(id, "original_date").toDate()->date(), QDate(2002, 1, 15));
    EXPECT_EQ(expColumn(id, "Amount").toCurrency(), dollars("12.50"));
    // The entry stamp is the day the tests take as today, 06/15/2026, and has nothing to do with
    // the 12/31/2002 typed as the expenditure's date.
    EXPECT_EQ(expColumn(id, "Date_entered").toDate()->date(), QDate(2026, 6, 15));
    EXPECT_EQ(expColumn(id, "Name_ID").toLong(), printer) << "the lender is the loan's";
}

// A box the form of payment hides is not stored: a check number left behind by cash, an in-kind
// description left behind by cash; and what is given in kind carries no account, though the only
// account is chosen for it, nor does an independent expenditure, whose type has none, paid in cash
// after it was a gift in kind.
TEST_F(ExpenditureSave, WhatTheFormOfPaymentHidesIsNotStored)
{
    // Stands in for the candidate window that cmdMisc opens in the last case. It answers at once
    // with a complete candidate, so the independent expenditure can be saved.
    fakeChild("frmItemInfo", {"ItemType", "CandidateName", "CandidateOffice", "DeclareCode", "Mode"},
              [](FakeChild& f) { emit f.FormCompleteCandInfo("JO PARK", "MAYOR", "SUP", "SUPPORT"); });
    // Shared by three cases. It chooses no form of payment, because the gift's layout supplies
    // "KND" itself; the cases that go on to cash do so only after the gift has set that form and
    // its description.
    auto gift = [&](QDialog& d) {
        findPayee(d, printer);
        drive::choose(list(d, "cboGiftType"), "CONTRIBUTION TO A CANDIDATE OR POLITICAL COMMITTEE");
        drive::type(box(d, "txtAmount"), "40");
        drive::type(box(d, "txtDate"), "03/10/2010");
        drive::type(box(d, "txtDescription"), "CHAIRS");
    };
    // The key is turned into text because expectStored compares texts, so "the account is stored"
    // is written as this number and "no account" as QString().
    const QString account = QString::number(checking);
    // One row of the table: type is the code the window opens with, fill does the typing up to but
    // not including the save, and stored lists just the columns the case is about.
    struct Case {
        const char* what;
        const char* type;
        std::function<void(QDialog&)> fill;
        Columns stored;
    };
    const Case cases[] = {
        {"a check number left behind by cash", "OPER",
         [&](QDialog& d) {
             // The fill leaves a check number in its box: the money order case below starts from
             // the same call and stores "2001". Cash hides that box, so here the same number must
             // end up as NULL while the account stays.
             fillOperating(d, "40", "03/10/2010");
             drive::choose(list(d, "cboFormOfPayment"), "CASH");
             tick(d, "K");
         },
         {{"payment_form", "CSH"}, {"payment_number", QString()}, {"account_link", account}}},
        {"a check number kept by a money order", "OPER",
         [&](QDialog& d) {
             fillOperating(d, "40", "03/10/2010");
             drive::choose(list(d, "cboFormOfPayment"), "MONEY ORDER");
             tick(d, "K");
         },
         {{"payment_form", "MRD"}, {"payment_number", "2001"}, {"account_link", account}}},
        {"a gift with the only account chosen for it", "NMG", gift,
         {{"payment_form", "KND"}, {"Description", "CHAIRS"}, {"account_link", QString()}, {"Account_Code", QString()}}},
        {"an in-kind description left behind by cash", "NMG",
         [&](QDialog& d) {
             gift(d);
             // The type changes but the form of payment stays in kind, so the description box is
             // still on screen. Choosing cash next is what hides it, and the text "CHAIRS" left
             // inside must not reach the row.
             chooseType(d, "OPERATING EXPENDITURE");
             ASSERT_FALSE(box(d, "txtDescription")->isHidden()) << "the payee keeps the gift in kind";
             drive::choose(list(d, "cboFormOfPayment"), "CASH");
             tick(d, "K");
         },
         {{"payment_form", "CSH"}, {"Description", QString()}, {"account_link", account}}},
        {"an independent expenditure left in kind for cash", "NMG",
         [&](QDialog& d) {
             gift(d);
             chooseType(d, "INDEPENDENT EXPENDITURE");
             ASSERT_FALSE(box(d, "txtDescription")->isHidden()) << "the payee keeps the gift in kind";
             drive::choose(list(d, "cboFormOfPayment"), "CASH");
             // Moves the focus off the form of payment before the account list is checked, as a
             // user would by going on to the next box.
             drive::leaveTo(box(d, "txtPurpose"));
             EXPECT_TRUE(list(d, "cboAccount")->isHidden()) << "its layout has no account";
             drive::type(box(d, "txtPurpose"), "MAILERS");
             click(button(d, "cmdMisc"));
         },
         {{"type_code", "IEXP"}, {"payment_form", "CSH"}, {"Description", QString()}, {"account_link", QString()},
          {"Account_Code", QString()}}},
    };
    // Rows of earlier cases stay in the table. Each case is still checked on its own row, since
    // newestKey is read right after that case's save.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openNewExpenditure(c.type, [&](QDialog& d) {
            c.fill(d);
            // Drops whatever the filling brought up, so that a failure in addClose prints only the
            // boxes of the save itself.
            boxes->clear();
            addClose(d);
        });
        const long id = newestKey("expenditures");
        expectStored(id, c.stored);
    }
}

// What the purpose layout hides at the save is not stored: a purpose typed under O after O gave way
// to A, codes ticked in a list that a later date or type hid. The window keeps them while it is
// open, so O ticked again brings the purpose back; a gift keeps the form of payment "KND" the
// layout gives it.
TEST_F(ExpenditureSave, WhatThePurposeLayoutHidesIsNotStored)
{
    struct Case {
        const char* what;
        std::function<void(QDialog&)> fill;
        Columns stored;
    };
    // A purpose typed under O, then O given up for A.
    auto typedUnderO = [&](QDialog& d) {
        // tick works as a toggle: O is set, the purpose typed, O cleared by the second tick, and A
        // set. What is left is the code "A" alone with "rent" still sitting in a hidden box.
        fillOperating(d, "40", "03/10/2010");
        tick(d, "O");
        drive::type(box(d, "txtPurpose"), "rent");
        tick(d, "O");
        tick(d, "A");
        EXPECT_TRUE(box(d, "txtPurpose")->isHidden());
    };
    const Case cases[] = {
        {"a purpose typed under O, then A instead", typedUnderO, {{"purpose_type_codes", "A"}, {"Purpose", QString()}}},
        {"O ticked again before the save",
         [&](QDialog& d) {
             typedUnderO(d);
             // A is still ticked from the shared steps, so the codes stored are both, "AO", and
             // the purpose returns without being typed again. It reads "RENT" because the box
             // holds it in capitals.
             tick(d, "O");
             EXPECT_FALSE(box(d, "txtPurpose")->isHidden());
             EXPECT_EQ(box(d, "txtPurpose")->text(), "RENT") << "what was typed is still there";
         },
         {{"purpose_type_codes", "AO"}, {"Purpose", "RENT"}}},
        {"codes ticked before a date of 2006",
         [&](QDialog& d) {
             fillOperating(d, "40", "03/10/2010");
             tick(d, "A");
             // The date decides which purpose layout applies: under 03/10/2010 there is a list of
             // codes, under 12/15/2006 only the text. A stays ticked in the list as it disappears,
             // which is why its column must be NULL after the save.
             drive::retype(box(d, "txtDate"), "12/15/2006");
             // The check that follows needs the new date taken over by the layout, so the focus
             // leaves the date box first.
             drive::leaveTo(box(d, "txtAmount"));
             EXPECT_TRUE(purposes(d)->isHidden());
             drive::type(box(d, "txtPurpose"), "rent");
         },
         {{"purpose_type_codes", QString()}, {"Purpose", "RENT"}}},
        {"codes ticked before the type became a gift",
         [&](QDialog& d) {
             fillOperating(d, "40", "03/10/2010");
             tick(d, "A");
             tick(d, "O");
             drive::type(box(d, "txtPurpose"), "rent");
             // The change to a gift hides both the codes and the purpose text at once. The gift
             // type and the description filled in next are what the gift's own layout takes, and
             // the form of payment is stored as "KND" though nobody chose it.
             chooseType(d, "NON-MONETARY GIFT");
             drive::choose(list(d, "cboGiftType"), "CONTRIBUTION TO A CANDIDATE OR POLITICAL COMMITTEE");
             drive::type(box(d, "txtDescription"), "CHAIRS");
         },
         {{"purpose_type_codes", QString()}, {"Purpose", QString()}, {"payment_form", "KND"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openNewExpenditure("OPER", [&](QDialog& d) {
            c.fill(d);
            boxes->clear();
            addClose(d);
        });
        const long id = newestKey("expenditures");
        // Compares only the columns the case names. The purpose column is then read again below to
        // decide whether the reopened window has to show its box; rows with a NULL purpose are
        // opened and closed without that check.
        expectStored(id, c.stored);
        // Reopened, nothing is hidden that the books hold.
        openExpenditure(id, 2, [&](QDialog& d) {
            if (!expColumn(id, "Purpose").isNull()) {
                EXPECT_FALSE(box(d, "txtPurpose")->isHidden());
            }
            click(button(d, "cmdCancel"));
        });
    }
}

// A refund's purpose is filed whatever its codes: its box stays shown whichever are ticked, is asked
// for before the save, and what is typed is stored and shown again.
TEST_F(ExpenditureSave, ARefundsPurposeIsAskedWhateverCodesAreTickedAndStored)
{
    const long donor = addPerson("ANN", "LEE", {{"m_address1", "9 ELM ST"}});
    // The receipt to be refunded. The link window hands back both its key and its contributor, so
    // the refund is tied to a real row with the same amount, $250.00.
    const long given = storedReceipt({{"Name_ID", donor}, {"Amount", dollars("250")}, {"trans_date", "2026-02-01"}});
    std::map<QString, QVariant> seen;
    linkPicker(seen, given, donor);
    openNewExpenditure("RFND", [&](QDialog& d) {
        EXPECT_FALSE(box(d, "txtPurpose")->isHidden()) << "nothing ticked yet";
        fillOperating(d, "250", "03/01/2026");
        drive::leaveTo(box(d, "txtAmount"));
        click(button(d, "cmdLink"));
        tick(d, "L");
        EXPECT_FALSE(box(d, "txtPurpose")->isHidden()) << "L needs no description";
        // Ticked twice, O is set and cleared again, which leaves L alone. In other types giving up
        // O hides the purpose box, so this is the path on which a refund's box could vanish by
        // mistake.
        tick(d, "O");
        tick(d, "O");
        EXPECT_EQ(ticked(d), QStringList{"L"});
        EXPECT_FALSE(box(d, "txtPurpose")->isHidden()) << "O given up again";
        EXPECT_FALSE(label(d, 10)->isHidden());
        boxes->clear();
        // First attempt, with the purpose still empty: the save must be refused with the window
        // open. The direct click is used here because addClose would count the open window as a
        // failure.
        click(button(d, "cmdAddClose"));
        ASSERT_TRUE(d.isVisible());
        EXPECT_TRUE(shownBoxes().contains("A valid purpose must be entered.")) << shownBoxes().toStdString();
        // Typed in small letters and expected in capitals below, both in the stored row and in the
        // reopened window.
        drive::type(box(d, "txtPurpose"), "over the limit");
        boxes->clear();
        addClose(d);
    });
    const long id = newestKey("expenditures");
    expectStored(id, {{"type_code", "RFND"}, {"purpose_type_codes", "L"}, {"Purpose", "OVER THE LIMIT"}});
    openExpenditure(id, 2, [&](QDialog& d) {
        EXPECT_EQ(ticked(d), QStringList{"L"});
        EXPECT_FALSE(box(d, "txtPurpose")->isHidden());
        EXPECT_EQ(box(d, "txtPurpose")->text(), "OVER THE LIMIT");
        click(button(d, "cmdCancel"));
    });
}

TEST_F(ExpenditureSave, AChangeOfTypeClearsTheLinksButKeepsThePartyAndAnEditKeepsTheStamps)
{
    const long loan = storedReceipt({{"type_code", "LOAN"}, {"Amount", dollars("900")}, {"Name_ID", printer}});
    // The codes are set to NULL explicitly, which is why the loop has to tick K for this row once
    // it has become an operating expenditure, and not for the coordinated one.
    const long repayment = storedExpenditure({{"type_code", "LNRP"}, {"receipt_link", loan}, {"original_amount", dollars("900")},
                                              {"original_date", "2010-03-10"}, {"purpose_type_codes", Value()}});
    const long coordinated = storedExpenditure({{"type_code", "CPE"}, {"coord_party_id", printer}, {"Purpose", "ADS"}});
    // Read before the edit, as the value to compare with afterwards. Reading it later would
    // compare the column with itself.
    const Value entered = expColumn(repayment, "Date_entered");
    for (long id : {repayment, coordinated}) {
        openExpenditure(id, 2, [&](QDialog& d) {
            chooseType(d, "OPERATING EXPENDITURE");
            if (id == repayment)
                tick(d, "K");
            addClose(d);
        });
    }
    // The three columns belong together: the link and the amount and date copied from the linked
    // loan. Leaving one behind would give an operating expenditure part of a loan it no longer
    // points to.
    for (const char* col : {"receipt_link", "original_date", "original_amount"})
        EXPECT_TRUE(expColumn(repayment, col).isNull()) << col;
    EXPECT_EQ(expColumn(coordinated, "coord_party_id").toLong(), printer);
    EXPECT_EQ(expColumn(repayment, "type_code"), Value("OPER"));
    // An edit must leave the day of entry, the effective day and the group as they were and move
    // only date_last_modified, here to 06/15/2026, the day of the tests.
    EXPECT_EQ(expColumn(repayment, "Date_entered"), entered);
    EXPECT_EQ(expColumn(repayment, "Date_effective"), entered);
    EXPECT_EQ(expColumn(repayment, "Group_id").toLong(), repayment);
    EXPECT_EQ(expColumn(repayment, "date_last_modified").toDate()->date(), QDate(2026, 6, 15));
}

// Refresh on a stored expenditure brings back what the books hold, not a mix with the edit: the
// type, its link, the coordinated party and the ticked purposes return, so a save after it
// changes nothing.
TEST_F(ExpenditureSave, RefreshUndoesAnEditOfTypePartyAndPurposes)
{
    const long loan = storedReceipt({{"type_code", "LOAN"}, {"Amount", dollars("900")}, {"Name_ID", printer}});
    const long interest = storedExpenditure({{"type_code", "INTR"}, {"receipt_link", loan}, {"purpose_type_codes", "A"}});
    const long party = addName("ALDER PARTY", true, {{"name_type_code", "PTY"}});
    const long other = addName("BIRCH PARTY", true, {{"name_type_code", "PTY"}});
    const long coordinated = storedExpenditure({{"type_code", "CPE"}, {"coord_party_id", party}});
    openExpenditure(interest, 2, [&](QDialog& d) {
        chooseType(d, "OPERATING EXPENDITURE");
        // The stored row has only A. Adding B and O gives the refresh two things to undo: the
        // extra codes themselves, and the purpose box that O brings onto the screen.
        tick(d, "B");
        tick(d, "O");
        EXPECT_TRUE(shown(d, "txtPurpose")) << "other needs its own description";
        click(button(d, "cmdRefresh"));
        EXPECT_FALSE(shown(d, "txtPurpose")) << "the stored purpose needs none";
        EXPECT_EQ(exp(d).ExpenditureType(), "INTR");
        EXPECT_EQ(list(d, "cboType")->currentText(), "INTEREST PAYMENT ON A LOAN");
        EXPECT_EQ(exp(d).LinkID(), loan);
        EXPECT_EQ(ticked(d), QStringList{"A"});
        // Saving right after the refresh proves more than the screen does: if any edited value had
        // survived inside the object, it would be written here and show up in the three column
        // checks below.
        addClose(d);
    });
    EXPECT_EQ(expColumn(interest, "type_code"), Value("INTR"));
    EXPECT_EQ(expColumn(interest, "receipt_link").toLong(), loan);
    EXPECT_EQ(expColumn(interest, "purpose_type_codes"), Value("A"));

    openExpenditure(coordinated, 2, [&](QDialog& d) {
        // The handler already set for the name list is taken away first, so that the one
        // registered next is the one that answers.
        dialogs->handlers.erase("frmNameList");
        dialogs->on("frmNameList", [&](QDialog& l) { emit static_cast<frmNameList&>(l).FormComplete(other, QString()); });
        click(button(d, "cmdMisc"));
        // Confirms that the edit really took hold. Without it the check after the refresh would
        // also pass if the party had never changed.
        EXPECT_EQ(exp(d).CoordPartyID(), other);
        click(button(d, "cmdRefresh"));
        EXPECT_EQ(exp(d).CoordPartyID(), party);
        addClose(d);
    });
    EXPECT_EQ(expColumn(coordinated, "coord_party_id").toLong(), party);
}

// A change of type keeps a loan for the interest on it, but a link of another kind goes: a debt
// payment made a refund is linked to the receipt it refunds and carries that receipt's amount
// (read anew by the panel, also where the receipt's key is the debt's).
TEST_F(ExpenditureSave, AChangeOfTypeKeepsALoanButDropsALinkOfAnotherKind)
{
    // Receipts and debts are numbered in tables of their own, so one number can stand for a row in
    // each. The amount tells which was read: $777.00 comes from this receipt, while $250.00 would
    // mean the old debt was still behind the link.
    const long refunded = storedReceipt({{"Name_ID", printer}, {"Amount", dollars("777")}, {"trans_date", "2010-02-01"}});
    const long loan = storedReceipt({{"type_code", "LOAN"}, {"Amount", dollars("900")}, {"Name_ID", printer},
                                     {"trans_date", "2010-01-15"}});
    const long debt = addRow("debts", {{"Name_ID", printer}, {"type_code", "BY"}, {"start_date", "2010-03-01"},
                                       {"begin_balance", dollars("250")}, {"amount_incurred", dollars("0")},
                                       {"amount_paid", dollars("0")}, {"End_balance", dollars("250")}});
    struct Case {
        const char* from;
        long link;
        const char* to;
        const char* purpose;
        bool drops;            // the link goes with the change
        long stored;           // the receipt_link stored
        const char* original;  // and its amount
    };
    // In the first case the loan serves both types, so the link and its $900.00 stay. In the
    // second a debt means nothing to a refund, so the link must go, and the refunded receipt has
    // to be picked before the save can succeed.
    const Case cases[] = {
        {"LNRP", loan, "INTEREST PAYMENT ON A LOAN", "K", false, loan, "900"},
        {"DEBT", debt, "REFUND", "L", true, refunded, "777"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // Starts each case with an empty table, so that the newest row can only be the one this
        // case saves.
        exec("DELETE FROM expenditures");
        std::map<QString, QVariant> seen;
        linkPicker(seen, c.link, printer);
        openNewExpenditure(c.from, [&](QDialog& d) {
            click(button(d, "cmdLink"));
            // A fatal check, since a link that was never set would make the later check for a
            // dropped link pass for the wrong reason.
            ASSERT_EQ(exp(d).LinkID(), c.link);
            chooseType(d, c.to);
            drive::type(box(d, "txtAmount"), "100");
            drive::type(box(d, "txtDate"), "06/01/2010");
            drive::choose(list(d, "cboFormOfPayment"), "CASH");
            tick(d, c.purpose);
            if (QLatin1String(c.to) == QLatin1String("REFUND"))
                drive::type(box(d, "txtPurpose"), "over the limit");   // a refund is asked for its purpose
            if (c.drops) {
                // A key below 1 stands for no link. The panel is checked as well, because it could
                // go on showing the creditor after the key itself was cleared.
                EXPECT_LT(exp(d).LinkID(), 1);
                EXPECT_FALSE(summary(d).contains("Debtor/Creditor:")) << summary(d).toStdString();
                boxes->clear();
                click(button(d, "cmdAddClose"));
                // The save must be refused for the missing link alone. Everything else is filled
                // in by now, so exactly one box is expected; a second would mean another value was
                // lost with the change of type.
                ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
                EXPECT_TRUE(boxes->shown[0].text.contains("This expenditure must be linked")) << shownBoxes().toStdString();
                // Sets a new answer for the link window, this time the receipt. It has to come
                // before the next click on cmdLink, which would otherwise bring the debt back.
                linkPicker(seen, c.stored, printer);
                click(button(d, "cmdLink"));
            }
            addClose(d);
        });
        const long id = newestKey("expenditures");
        EXPECT_EQ(expColumn(id, "receipt_link").toLong(), c.stored);
        // Checked for both cases. For the former debt payment it shows that the old key did not
        // stay in the debt's column once the receipt's column was filled.
        EXPECT_TRUE(expColumn(id, "debt_link").isNull());
        EXPECT_EQ(expColumn(id, "original_amount").toCurrency(), dollars(c.original));
    }
}

// Add Exist keeps the loan for the next repayment, and the next one carries the loan's amount and
// date too.
TEST_F(ExpenditureSave, TheRepaymentAfterAddExistKeepsTheLoansAmountAndDate)
{
    const long loan = storedReceipt({{"type_code", "LOAN"}, {"Amount", dollars("900")}, {"Name_ID", printer},
                                     {"trans_date", "2010-01-15"}});
    std::map<QString, QVariant> seen;
    linkPicker(seen, loan, printer);
    openNewExpenditure("LNRP", [&](QDialog& d) {
        // The only click on the link button. The second pass of the loop must find the loan still
        // there, since Add Exist keeps it for the next entry.
        click(button(d, "cmdLink"));
        for (const char* date : {"03/10/2010", "04/10/2010"}) {
            drive::type(box(d, "txtAmount"), "20");
            drive::type(box(d, "txtDate"), date);
            drive::choose(list(d, "cboFormOfPayment"), "CASH");
            boxes->clear();
            // The first date saves with Add Exist, which leaves the window open for the second
            // pass; the second date saves with Add Close, which ends it. QLatin1String makes this
            // a comparison of the texts and not of the two pointers.
            click(button(d, date == QLatin1String("03/10/2010") ? "cmdAddExist" : "cmdAddClose"));
            EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
        }
    });
    ASSERT_EQ(count("expenditures"), 2);
    // Counts the rows that carry link, amount and date together, so the answer is 2 only if the
    // second repayment has all three. With a lost amount or date it would be 1.
    EXPECT_EQ(scalar("SELECT count(*) FROM expenditures WHERE receipt_link = ? AND original_amount = ? "
                     "AND date(original_date) = '2010-01-15'",
                     {loan, dollars("900")})
                  .toLong(),
              2);
}

TEST_F(ExpenditureSave, MovingTheDateFlagsTheReportsOfBothDaysAndADebtPaymentRecomputesItsDebt)
{
    // Three reports that do not overlap. The expenditure moves from March to May, so June must
    // stay unflagged at first; that makes June usable further down to show the flag set by the
    // debt payment.
    const long march = report("2010-03-01", "2010-03-31");
    const long may = report("2010-05-01", "2010-05-31");
    const long june = report("2010-06-01", "2010-06-30");
    const long stored = storedExpenditure({{"Purpose", "SIGNS"}});
    openExpenditure(stored, 2, [&](QDialog& d) {
        // Only the date is changed. Flagging just the new day's report would leave March holding a
        // total that still includes the moved expenditure, so both reports have to be marked.
        drive::retype(box(d, "txtDate"), "05/20/2010");
        addClose(d);
    });
    EXPECT_TRUE(flagged(march));
    EXPECT_TRUE(flagged(may));
    EXPECT_FALSE(flagged(june));

    // Begins with nothing paid, so the figures after the payment follow from one save: $250.00 at
    // the start plus $0.00 incurred less $100.00 paid leaves $150.00.
    const long debt = addRow("debts", {{"Name_ID", printer}, {"type_code", "BY"}, {"start_date", "2010-03-01"},
                                       {"begin_balance", dollars("250")}, {"amount_incurred", dollars("0")},
                                       {"amount_paid", dollars("0")}, {"End_balance", dollars("250")}});
    std::map<QString, QVariant> seen;
    linkPicker(seen, debt, printer);
    openNewExpenditure("DEBT", [&](QDialog& d) {
        click(button(d, "cmdLink"));
        EXPECT_EQ(exp(d).NameID(), printer) << "the payee is the debt's creditor";
        drive::type(box(d, "txtAmount"), "100");
        drive::type(box(d, "txtDate"), "06/01/2010");
        drive::choose(list(d, "cboFormOfPayment"), "CASH");
        tick(d, "K");
        addClose(d);
    });
    // The link window was asked for debts, type 3, of the subtype "BY". The values were recorded
    // when it opened and are read here after the expenditure window is gone.
    EXPECT_EQ(seen["TransType"].toLongLong(), 3);
    EXPECT_EQ(seen["TransSubType"].toString(), "BY");
    EXPECT_EQ(scalar("SELECT amount_paid FROM debts WHERE unique_id = ?", {debt}).toCurrency(), dollars("100"));
    EXPECT_EQ(scalar("SELECT End_balance FROM debts WHERE unique_id = ?", {debt}).toCurrency(), dollars("150"));
    EXPECT_TRUE(flagged(june));
}

TEST_F(ExpenditureSave, AReportFlagThatCannotBeWrittenKeepsNothingAndTheWindowOpen)
{
    // The report covers 03/10/2010, the date typed below. Without a report over that day there
    // would be no flag to write, nothing would be refused and the save would go through.
    report("2010-03-01", "2010-03-31");
    refuseReportFlags();
    openNewExpenditure("OPER", [&](QDialog& d) {
        fillOperating(d, "40", "03/10/2010");
        tick(d, "K");
        click(button(d, "cmdAddClose"));
        EXPECT_TRUE(d.isVisible());
        // One box only: the failure is reported once. The window stays open with the typed amount,
        // so the user can try again or cancel.
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error saving expenditure information."));
        EXPECT_EQ(box(d, "txtAmount")->text(), "$40.00") << "what was typed stays";
        click(button(d, "cmdCancel"));
    });
    // The refused flag takes the expenditure with it. A row kept here would be one that the report
    // covering its day knows nothing about.
    EXPECT_EQ(count("expenditures"), 0);
}

// A debt payment whose debt cannot be written fails the whole save; one whose debt has ended (no row
// current today) is stored and leaves the debt as it was.
TEST_F(ExpenditureSave, ADebtThatCannotBeRecomputedFailsTheSaveButAnEndedDebtDoesNot)
{
    const long debt = addRow("debts", {{"Name_ID", printer}, {"type_code", "BY"}, {"start_date", "2010-03-01"},
                                       {"begin_balance", dollars("250")}, {"amount_incurred", dollars("0")},
                                       {"amount_paid", dollars("0")}, {"End_balance", dollars("250")}});
    const long june = report("2010-06-01", "2010-06-30");
    std::map<QString, QVariant> seen;
    linkPicker(seen, debt, printer);
    // Fills in a payment and presses Add Close without judging the outcome, because the two runs
    // expect opposite ones: the first must leave the window open, the second must close it.
    auto pay = [&](QDialog& d) {
        click(button(d, "cmdLink"));
        drive::type(box(d, "txtAmount"), "100");
        drive::type(box(d, "txtDate"), "06/01/2010");
        drive::choose(list(d, "cboFormOfPayment"), "CASH");
        tick(d, "K");
        boxes->clear();
        click(button(d, "cmdAddClose"));
    };

    // The trigger makes SQLite abort each update of a debts row with an error, while reading the
    // debt and inserting the expenditure still work. The failure therefore comes at the recompute,
    // not at an earlier step of the save.
    exec("CREATE TRIGGER no_debt BEFORE UPDATE ON debts BEGIN SELECT RAISE(ABORT, 'debts locked'); END");
    openNewExpenditure("DEBT", [&](QDialog& d) {
        pay(d);
        EXPECT_TRUE(d.isVisible()) << "the window stays open";
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error saving expenditure information.")) << shownBoxes().toStdString();
        EXPECT_EQ(box(d, "txtAmount")->text(), "$100.00") << "what was typed stays";
        click(button(d, "cmdCancel"));
    });
    EXPECT_EQ(count("expenditures"), 0) << "the payment went with the debt's recompute";
    // The payment's date lies in the June report, so a save that went through would have flagged
    // it. Row, flag and debt have to fail together.
    EXPECT_FALSE(flagged(june)) << "and so did its report flags";
    EXPECT_EQ(scalar("SELECT amount_paid FROM debts WHERE unique_id = ?", {debt}).toCurrency(), dollars("0"));

    // The trigger has to go before the next statement, which updates debts itself and would be
    // aborted too.
    exec("DROP TRIGGER no_debt");
    // Ends the debt well before the tests' today, 06/15/2026, so no current row is left to
    // recompute. That is no error: the payment is stored and the balance stays at $250.00, not
    // $150.00.
    exec("UPDATE debts SET date_expire = '2020-01-01'");
    openNewExpenditure("DEBT", [&](QDialog& d) {
        pay(d);
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    EXPECT_EQ(count("expenditures"), 1);
    EXPECT_EQ(scalar("SELECT End_balance FROM debts WHERE unique_id = ?", {debt}).toCurrency(), dollars("250"))
        << "an ended debt keeps its amounts";
}

// ---------------------------------------------------------------- notices

TEST_F(ExpenditureSave, TheThresholdNoticesFollowTheSaveAsTheCommitteesFactsSay)
{
    // A publicly financed candidate whose opponent was certified.
    committeeIs({{"is_public_finance", true}, {"no_participating_opponent", false}, {"election_cycle_length", 4},
                 {"last_election_year", 2022}});
    insert("comm_public_finance", {{"committee_id", committee}, {"office_code", "AUD"}, {"election_year", "2026"},
                                   {"opp_cert_date", "2026-03-01"}, {"date_effective", "2020-01-01"}});
    // The committee is chosen again after its rows are written, so that the start date read on the
    // next line from the committee object reflects them.
    chooseCommittee(committee);
    // Turns the committee's start date from the form it is shown in into the form the database
    // stores, for use as the dates of the submitted report.
    const QString from = tw::datetext::storage(*tw::datetext::parse(modGlobal::gCommitteeInfo->NPCStartDate()));
    // What the books held before the save of one more cent: the threshold itself (no notice) or
    // a cent over it with that cent (the notice).
    struct Case {
        // level is the committee's level code; submitted picks which threshold applies; over says
        // whether the saved cent passes it; notice is the expected outcome. Level C shows that
        // being over is not enough by itself.
        const char* what;
        const char* level;
        bool submitted;   // an "npc" report has gone to the agency
        bool over;
        bool notice;
    };
    const Case cases[] = {
        {"level S at 0.8 x the trigger", "S", false, false, false},
        {"level S a cent over", "S", false, true, true},
        {"after a submitted report, 1000", "S", true, false, false},
        {"after a submitted report, a cent over", "S", true, true, true},
        {"level C never", "C", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM expenditures");
        exec("DELETE FROM comm_report_new");
        committeeIs({{"comm_level_code", c.level}});
        // Read after the level code has been changed, since the trigger is taken from the
        // committee object for each case.
        const Currency trigger = modGlobal::gCommitteeInfo->TriggerAmount();
        // Only level S needs a trigger above zero here: at zero its threshold would be zero as
        // well, and the cases would no longer test the 0.8 rule.
        if (c.level[0] == 'S') {
            ASSERT_GT(trigger, Currency());
        }
        // After a submitted report the limit is a flat $1,000.00, otherwise eight tenths of the
        // trigger: a trigger of $1,000.00 would give $800.00. Multiplying before dividing keeps
        // the whole-number arithmetic from losing the fraction.
        const Currency threshold = c.submitted ? dollars("1000") : Currency::fromRaw(trigger.raw() * 8 / 10);
        // The window then saves one cent more. Starting a cent below brings the total to the
        // threshold exactly, which gives no notice; starting on it ends a cent above, which does.
        // At a limit of $1,000.00 that is 999.99 + 0.01 against 1,000.00 + 0.01.
        const Currency before = c.over ? threshold : threshold - dollars("0.01");
        // The submit date is what makes this report count as sent to the agency. It starts, ends
        // and is submitted on the committee's own start date, so the expenditures of June 2026 lie
        // after it.
        if (c.submitted)
            insert("comm_report_new", {{"Committee_id", committee}, {"Sub_type_code", "NPC"}, {"start_date", from},
                                       {"end_date", from}, {"submit_date", from}});
        addRow("expenditures", {{"type_code", "OPER"}, {"Amount", before}, {"trans_date", "2026-06-01"}});
        boxes->clear();
        openNewExpenditure("OPER", [&](QDialog& d) {
            fillOperating(d, "0.01", "06/10/2026");
            tick(d, "A");
            addClose(d);
        });
        if (!c.notice) {
            EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
        } else {
            // The box comes after a save that succeeded, since addClose has already required the
            // window to close. The notice informs and does not hold the save back.
            ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
            EXPECT_EQ(boxes->shown[0].title, "Tarnwick - Threshold Met");
            EXPECT_EQ(boxes->shown[0].text, "\r\n\r\nPlease file a KDF-2530 Non-Participating Candidate report.");
        }
    }
}

TEST_F(ExpenditureSave, TheIndependentExpenditureThresholdLooksAtUnsubmittedReportsAndTheDay)
{
    // waiting says whether a report without a submit date is in the books; with the date it
    // decides the limit, and total is the single amount measured against it.
    struct Case {
        const char* what;
        bool waiting;        // an unsubmitted "cix" report
        const char* date;
        const char* total;   // the expenditure saved (the only one)
        bool notice;
    };
    // With a report waiting the limit depends on the day: 3,000 up to 01/01/2007 as tested and
    // 5,000 the day after, so the same 3,000.01 gives a notice on one day and none on the next.
    // With none waiting the limit is 1,000. The last case shows that reaching a limit exactly is
    // not passing it.
    const Case cases[] = {
        {"01/01/2007 is measured against 3000", true, "01/01/2007", "3000.01", true},
        {"01/02/2007 against 5000", true, "01/02/2007", "3000.01", false},
        {"01/02/2007 a cent over 5000", true, "01/02/2007", "5000.01", true},
        {"none waiting, against 1000", false, "01/02/2007", "1000.01", true},
        {"none waiting, 1000 itself", false, "01/02/2007", "1000.00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM expenditures");
        exec("DELETE FROM comm_report_new");
        // The row carries no submit date, which is what makes it an unsubmitted report.
        if (c.waiting)
            insert("comm_report_new", {{"Committee_id", committee}, {"Sub_type_code", "CIX"}, {"start_date", "2006-01-01"},
                                       {"end_date", "2006-12-31"}});
        boxes->clear();
        fakeChild("frmItemInfo", {"ItemType", "CandidateName", "CandidateOffice", "DeclareCode", "Mode"}, [](FakeChild& f) {
            emit f.FormCompleteCandInfo("JO PARK", "MAYOR", "SUP", "SUPPORT");
        });
        openNewExpenditure("IEXP", [&](QDialog& d) {
            findPayee(d, printer);
            drive::type(box(d, "txtAmount"), c.total);
            drive::type(box(d, "txtDate"), c.date);
            drive::choose(list(d, "cboFormOfPayment"), "CASH");
            drive::type(box(d, "txtPurpose"), "MAILERS");
            click(button(d, "cmdMisc"));
            addClose(d);
        });
        EXPECT_EQ(expColumn(newestKey("expenditures"), "candidate_full_name"), Value("JO PARK"));
        if (c.notice) {
            ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
            EXPECT_EQ(boxes->shown[0].text, "\r\n\r\nPlease file a KDF-2520 Registered Committee Independent Expenditures report.");
        } else {
            EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
        }
    }

    // An independent-expenditure committee runs no such check.
    committeeIs({{"comm_type_code", "IXE"}});
    // Stands in for the candidate list. It writes a candidate of $100.00 under the expenditure's
    // key and then reports the total and the count; the total goes over in cents, 10000 here for
    // $100.00.
    FakeItemList::Register(*dialogs, [&](FakeItemList& l) {
        candidateItem(l.linkID, "100");
        emit l.FormComplete(10000, 1);
    });
    boxes->clear();
    // This kind of committee opens the window without a type code and has two dates of its own.
    // $9,000.00 is above each limit of the table above, so an empty list of boxes means the check
    // was not made at all.
    openNewExpenditure("", [&](QDialog& d) {
        findPayee(d, printer);
        drive::type(box(d, "txtAmount"), "9000");
        drive::type(box(d, "txtDisbursementDate"), "03/15/2008");
        drive::type(box(d, "txtCommunicationDate"), "03/01/2008");
        drive::choose(list(d, "cboFormOfPayment"), "CASH");
        drive::type(box(d, "txtPurpose"), "MAILERS");
        click(button(d, "cmdMisc"));
        addClose(d);
    });
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
    const long id = newestKey("expenditures");
    EXPECT_EQ(expColumn(id, "trans_date").toDate()->date(), QDate(2008, 3, 15)) << "the disbursement date is its date";
    EXPECT_EQ(expColumn(id, "Communication_date").toDate()->date(), QDate(2008, 3, 1));
    // The candidate was written while the window was still open, before the save. Closing must not
    // sweep it away as it would belong to a stored expenditure by then.
    EXPECT_EQ(scalar("SELECT count(*) FROM expenditure_items WHERE expenditure_id = ?", {id}).toLong(), 1)
        << "a stored expenditure keeps its candidates when the window closes";
}

// ---------------------------------------------------------------- children and panel

TEST_F(ExpenditureSave, TheCoordinatedPartyIsChosenApartFromThePayee)
{
    const long party = addName("QV PARTY", true, {{"name_type_code", "PTY"}});
    dialogs->handlers.erase("frmNameList");
    NameWindow seen;
    bool fixed = false;
    // Records how the name list was opened before answering, because emitting FormComplete hands
    // control back to the expenditure window at once.
    dialogs->on("frmNameList", [&](QDialog& d) {
        ++seen.opened;
        seen.mode = d.property("Mode").toInt();
        seen.nameType = d.property("NameType").toString();
        fixed = d.property("NameType_Fixed").toBool();
        emit static_cast<frmNameList&>(d).FormComplete(party, QString());
    });
    openNewExpenditure("CPE", [&](QDialog& d) {
        click(button(d, "cmdMisc"));
        EXPECT_EQ(seen.opened, 1);
        EXPECT_EQ(seen.mode, 1);
        EXPECT_EQ(seen.nameType, "PTY");
        // The type of name is preset and locked: the user may choose among parties only. The name
        // list opened for a payee goes through the same window, so these properties tell the two
        // uses apart.
        EXPECT_TRUE(fixed);
        EXPECT_EQ(exp(d).CoordPartyID(), party);
        // Nothing has been chosen as payee, and a key below 1 stands for none. A mix-up of the two
        // answers would put the party's key here.
        EXPECT_LT(exp(d).NameID(), 1) << "the payee stays as it was";
        EXPECT_TRUE(summary(d).startsWith("Coordinated Party:\n  QV PARTY")) << summary(d).toStdString();
        click(button(d, "cmdCancel"));
    });
}

TEST_F(ExpenditureSave, EachLinkedTypeOpensThePickerOnItsKindAndAViewOnlyOneToLook)
{
    struct Case {
        const char* type;
        qlonglong transType;
        const char* subType;
        bool fixed;
    };
    // Loans and refunded receipts are both looked up under type 1, debts under 3. Only the refund
    // leaves the subtype open, since it may concern receipts of more than one kind; for the others
    // the subtype is locked.
    const Case cases[] = {{"RFND", 1, "", false}, {"LNRP", 1, "LOAN", true}, {"INTR", 1, "LOAN", true}, {"DEBT", 3, "BY", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::map<QString, QVariant> seen;
        // Answers with no link and no party, so the window can be cancelled right after; only the
        // way the picker was opened matters here.
        linkPicker(seen, 0, 0);
        openNewExpenditure(c.type, [&](QDialog& d) {
            click(button(d, "cmdLink"));
            click(button(d, "cmdCancel"));
        });
        EXPECT_EQ(seen["Mode"].toInt(), 1);
        EXPECT_EQ(seen["TransType"].toLongLong(), c.transType);
        EXPECT_EQ(seen["TransSubType"].toString(), c.subType);
        // For the refund the property may not have been set at all. count is asked first because
        // indexing a std::map would insert the missing key; an absent entry and a false one both
        // count as not fixed.
        EXPECT_EQ(seen.count("TransSubType_Fixed") > 0 && seen["TransSubType_Fixed"].toBool(), c.fixed);
    }
    const long debt = addRow("debts", {{"Name_ID", printer}, {"type_code", "BY"}, {"start_date", "2010-03-01"}});
    const long payment = storedExpenditure({{"type_code", "DEBT"}, {"debt_link", debt}});
    std::map<QString, QVariant> seen;
    linkPicker(seen, 0, 0);
    // Mode 3 is the view-only one. The picker is still reachable, but it has to open in mode 3 as
    // well and on the debt already linked.
    openExpenditure(payment, 3, [&](QDialog& d) {
        EXPECT_TRUE(summary(d).startsWith("Debtor/Creditor:\n  ALDER PRINTING")) << summary(d).toStdString();
        click(button(d, "cmdLink"));
        click(button(d, "cmdCancel"));
    });
    EXPECT_EQ(seen["Mode"].toInt(), 3);
    EXPECT_EQ(seen["LinkID"].toLongLong(), debt);
}

TEST_F(ExpenditureSave, AGiftProposesItsPayeeByTheGiftType)
{
    NameWindow seen;
    // Answers without a name, so the payee stays empty and the next click proposes a type afresh.
    // seen keeps the latest opening, which is why it is read after each click.
    answerNameList(seen, 0);
    openNewExpenditure("NMG", [&](QDialog& d) {
        drive::choose(list(d, "cboGiftType"), "CONTRIBUTION TO A CANDIDATE OR POLITICAL COMMITTEE");
        click(button(d, "cmdNameFind"));
        EXPECT_EQ(seen.nameType, "CNC");
        // The same open window changes its proposal with the gift type: a committee type first,
        // then a party. The proposal must be worked out at the click and not when the window
        // opens.
        drive::choose(list(d, "cboGiftType"), "COORDINATED PARTY EXPENDITURE");
        click(button(d, "cmdNameFind"));
        EXPECT_EQ(seen.nameType, "PTY");
        click(button(d, "cmdCancel"));
    });
    openNewExpenditure("INTR", [&](QDialog& d) {
        click(button(d, "cmdNameFind"));
        EXPECT_EQ(seen.nameType, "FIN");
        click(button(d, "cmdCancel"));
    });
}

TEST_F(ExpenditureSave, ThePanelShowsTheCandidatesTheRefundedReceiptAndTheSumsToTheExpendituresDate)
{
    committeeIs({{"comm_type_code", "IXE"}});
    // Adds two candidates in one answer, $100.00 and $50.00, and reports them as 15000 cents and a
    // count of 2. The panel and the object must both arrive at $150.00.
    FakeItemList::Register(*dialogs, [&](FakeItemList& l) {
        candidateItem(l.linkID, "100");
        candidateItem(l.linkID, "50");
        emit l.FormComplete(15000, 2);
    });
    openNewExpenditure("", [&](QDialog& d) {
        // Before any candidate the block is shown with zeros. An amount of nothing is written
        // "$.00", without a digit before the point.
        EXPECT_TRUE(summary(d).startsWith("Candidates: 0\nTotal Amount: $.00")) << summary(d).toStdString();
        click(button(d, "cmdMisc"));
        EXPECT_EQ(exp(d).ItemCount(), 2);
        EXPECT_EQ(exp(d).ItemTotal(), dollars("150"));
        EXPECT_TRUE(summary(d).startsWith("Candidates: 2\nTotal Amount: $150.00")) << summary(d).toStdString();
        click(button(d, "cmdCancel"));
    });

    // For a committee of this type an independent expenditure has one candidate described by three
    // lines, instead of a counted list. They are empty until the candidate window has answered.
    committeeIs({{"comm_type_code", "CNC"}});
    openNewExpenditure("IEXP", [&](QDialog& d) {
        EXPECT_TRUE(summary(d).startsWith("Name: \nOffice: \nDeclaration: ")) << summary(d).toStdString();
        click(button(d, "cmdCancel"));
    });

    committeeIs({{"comm_type_code", "PTY"}});
    const long donor = addPerson("ANN", "LEE", {{"m_address1", "9 ELM ST"}});
    const long given = storedReceipt({{"Name_ID", donor}, {"Amount", dollars("250")}, {"trans_date", "2026-02-01"}});
    std::map<QString, QVariant> seen;
    linkPicker(seen, given, donor);
    openNewExpenditure("RFND", [&](QDialog& d) {
        click(button(d, "cmdLink"));
        const QString text = summary(d);
        EXPECT_TRUE(text.startsWith("Contributor:\n  ANN LEE\n  9 ELM ST")) << text.toStdString();
        EXPECT_TRUE(text.contains("Sum to Date (Election Cycle): $250.00")) << "a refund sums the payee's receipts";
        EXPECT_TRUE(text.contains("Sum to Date (To Expenditure Date): ")) << text.toStdString();
        EXPECT_TRUE(text.contains("Sum to Date (Current Election): ")) << text.toStdString();
        // The original amount and date come from the linked receipt and are held as display texts,
        // so the comparison is with "$250.00" and 02/01/2026 as shown on screen.
        EXPECT_EQ(exp(d).OriginalAmount(), "$250.00");
        EXPECT_EQ(exp(d).OriginalDate(), "02/01/2026");
        // The refund typed lowers the payee's receipts, as the books count it once it is saved.
        drive::type(box(d, "txtAmount"), "45");
        drive::type(box(d, "txtDate"), "3/1/2026");
        // Leaving the date box is what brings the typed values into the panel. The refund of
        // $45.00 then takes the cycle's sum from $250.00 to $205.00 although nothing is stored
        // yet.
        drive::leaveTo(box(d, "txtAmount"));
        EXPECT_TRUE(summary(d).contains("Sum to Date (Election Cycle): $205.00")) << summary(d).toStdString();
        click(button(d, "cmdCancel"));
    });
}

// An expenditure being typed counts as the printed schedules count it once it is stored, and only
// once: a refund paid comes off the contributor's receipts of a window only where the refunded
// receipt lies in that window too, and a loan repayment adds nothing. Saved and opened again, each
// shows the same figures. The cycle is 2026; the primary on 05/19/2026 opens the current election
// on 05/20/2026.
TEST_F(ExpenditureSave, WhatIsTypedIsSummedAsTheBooksWillSumItOnceStored)
{
    insert("comm_election", {{"Committee_id", committee}, {"election_type_code", "PR1"}, {"election_date", "2026-05-19"}});
    // Chosen again so that the committee is read with the election just added; that election
    // separates the current election's sum from the cycle's.
    chooseCommittee(committee);
    // Builds the last three lines of the panel. The checks use endsWith, so the name and address
    // above them may differ from case to case.
    const auto sums = [](const char* cycle, const char* toDate, const char* election) {
        return QString("Sum to Date (Election Cycle): %1\nSum to Date (To Expenditure Date): %2\n"
                       "Sum to Date (Current Election): %3")
            .arg(cycle, toDate, election);
    };
    struct Case {
        const char* what;
        const char* giftDay;   // of the contribution of $1,200.00 refunded by $75.00 on 06/10/2026
        QString expected;
    };
    // Each contributor gave 1,200 and 40. With the refunded gift inside a window, 1,200 + 40 - 75
    // gives 1,165. With the gift outside it, neither the gift nor its refund counts and 40 is
    // left; subtracting the refund regardless would give a negative sum of -35.
    const Case cases[] = {
        {"the refunded receipt in the current election", "2026-06-01", sums("$1,165.00", "$1,165.00", "$1,165.00")},
        {"in the election before", "2026-02-01", sums("$1,165.00", "$1,165.00", "$40.00")},
        {"in the cycle before", "2025-02-01", sums("$40.00", "$40.00", "$40.00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The day in the name gives each case a contributor of its own, so receipts of earlier
        // cases, which stay in the books, do not enter the sums.
        const long ann = addPerson("ANN", QString("LEE ") + c.giftDay);
        const long gift = storedReceipt({{"Name_ID", ann}, {"Amount", dollars("1200")}, {"trans_date", c.giftDay}});
        // A second receipt that lies in the cycle and in the current election in each case. It
        // keeps the sums above zero, so a refund taken off wrongly shows up in the figure.
        storedReceipt({{"Name_ID", ann}, {"Amount", dollars("40")}, {"trans_date", "2026-06-02"}});
        std::map<QString, QVariant> seen;
        linkPicker(seen, gift, ann);
        openNewExpenditure("RFND", [&](QDialog& d) {
            click(button(d, "cmdLink"));
            drive::type(box(d, "txtAmount"), "75");
            drive::type(box(d, "txtDate"), "6/10/2026");
            drive::choose(list(d, "cboFormOfPayment"), "CHECK");
            drive::choose(list(d, "cboAccount"), kChecking);
            drive::type(box(d, "txtPurpose"), "RETURNED");
            tick(d, "L");
            drive::leaveTo(box(d, "txtAmount"));
            EXPECT_TRUE(summary(d).endsWith(c.expected)) << summary(d).toStdString();
            addClose(d);
        });
        const long id = newestKey("expenditures");
        ASSERT_EQ(expColumn(id, "receipt_link").toLong(), gift);
        // Reopened for editing, the refund is both in the books and on screen. It must be taken
        // off once: twice would turn 1,165 into 1,090.
        openExpenditure(id, 2, [&](QDialog& d) {
            EXPECT_TRUE(summary(d).endsWith(c.expected)) << "stored: " << summary(d).toStdString();
            click(button(d, "cmdCancel"));
        });
    }

    // A loan repayment is none of the lender's expenditures, typed or stored.
    const long bank = addName("ALDER SAVINGS");
    const long loan = storedReceipt({{"Name_ID", bank}, {"type_code", "LOAN"}, {"Amount", dollars("5000")},
                                     {"trans_date", "2026-02-01"}});
    std::map<QString, QVariant> seen;
    linkPicker(seen, loan, bank);
    openNewExpenditure("LNRP", [&](QDialog& d) {
        click(button(d, "cmdLink"));
        drive::type(box(d, "txtAmount"), "100");
        drive::type(box(d, "txtDate"), "6/10/2026");
        drive::choose(list(d, "cboFormOfPayment"), "CHECK");
        drive::choose(list(d, "cboAccount"), kChecking);
        drive::leaveTo(box(d, "txtAmount"));
        EXPECT_TRUE(summary(d).endsWith(sums("$.00", "$.00", "$.00"))) << summary(d).toStdString();
        addClose(d);
    });
    openExpenditure(newestKey("expenditures"), 2, [&](QDialog& d) {
        EXPECT_TRUE(summary(d).endsWith(sums("$.00", "$.00", "$.00"))) << "stored: " << summary(d).toStdString();
        click(button(d, "cmdCancel"));
    });
}

// The candidates block counts the candidates the candidate list shows: none deleted, and none
// expired by today (06/15/2026) though not deleted.
TEST_F(ExpenditureSave, TheCandidatesBlockCountsWhatTheCandidateListShows)
{
    committeeIs({{"comm_type_code", "IXE"}});
    // The amount, $185.00, is the sum of the four candidates below, deleted and expired ones
    // included. A panel that used the expenditure's own amount, or left out the date checks, would
    // show 185 and not 110.
    const long spent = storedExpenditure({{"type_code", "IEXP"}, {"Amount", dollars("185")}, {"trans_date", "2026-03-10"}});
    addRow("expenditure_items", {{"expenditure_id", spent}, {"amount", dollars("100")}});
    // An expiry still ahead on 01/01/2027 does not exclude the candidate, so $100.00 + $10.00 make
    // the expected $110.00. The next row expired on 06/01/2026, two weeks before the tests' today,
    // and is left out.
    addRow("expenditure_items", {{"expenditure_id", spent}, {"amount", dollars("10")}, {"date_expire", "2027-01-01"}});
    addRow("expenditure_items", {{"expenditure_id", spent}, {"amount", dollars("50")}, {"date_expire", "2026-06-01"}});
    addRow("expenditure_items", {{"expenditure_id", spent}, {"amount", dollars("25")}, {"date_deleted", "2026-06-01"}});
    openExpenditure(spent, 2, [&](QDialog& d) {
        EXPECT_TRUE(summary(d).startsWith("Candidates: 2\nTotal Amount: $110.00")) << summary(d).toStdString();
        EXPECT_EQ(exp(d).ItemCount(), 2);
        EXPECT_EQ(exp(d).ItemTotal(), dollars("110"));
        click(button(d, "cmdCancel"));
    });
}

// A summary the books refuse to read says so in the window's box, never candidates or a refunded
// receipt that are not there; once the books read again, the next refresh reads it.
TEST_F(ExpenditureSave, ASummaryTheBooksRefuseSaysSoAndIsReadAgainAtTheNextRefresh)
{
    // Requires at least one box and each of them to be the summary's, with the routine's name and
    // the database's own error. It clears the list at the end, so a later check for no boxes
    // starts from nothing.
    auto onlySummaryBoxes = [&] {
        ASSERT_FALSE(boxes->shown.empty());
        for (const auto& b : boxes->shown) {
            EXPECT_TRUE(b.text.startsWith("Error retrieving summary data.\r\n")) << b.text.toStdString();
            EXPECT_TRUE(b.text.contains("[frmExpenditure.GetAndDisplaySummaryInfo]")) << b.text.toStdString();
            EXPECT_TRUE(b.text.contains("disk I/O error")) << b.text.toStdString();
        }
        boxes->clear();
    };
    committeeIs({{"comm_type_code", "IXE"}});
    // The fragment of SQL picks which reads fail, here the one that totals the candidates. Other
    // reads keep working, so the window itself can open.
    failReads("as total from expenditure_items");
    openNewExpenditure("", [&](QDialog& d) {
        onlySummaryBoxes();
        EXPECT_FALSE(summary(d).contains("Candidates: 0")) << summary(d).toStdString();
        click(button(d, "cmdCancel"));
    });
    // Ends the refusal before the next half of the test, so that only the read chosen there fails.
    twtest::RefusingConnection::failsReads() = {};

    committeeIs({{"comm_type_code", "PTY"}});
    const long donor = addPerson("ANN", "LEE", {{"m_address1", "9 ELM ST"}});
    const long given = storedReceipt({{"Name_ID", donor}, {"Amount", dollars("250")}, {"trans_date", "2026-02-01"}});
    std::map<QString, QVariant> seen;
    linkPicker(seen, given, donor);
    // Now the read that joins the linked transaction to its name fails. Picking the receipt still
    // works, but the panel has no contributor to show and must not pretend it has one.
    failReads("T LEFT JOIN name_info N ON T.name_id");
    openNewExpenditure("RFND", [&](QDialog& d) {
        click(button(d, "cmdLink"));
        onlySummaryBoxes();
        EXPECT_FALSE(summary(d).contains("ANN LEE")) << summary(d).toStdString();
        // Lifted while the window is open. Clicking the link button again makes the panel refresh,
        // and the contributor must appear without the window being opened anew.
        twtest::RefusingConnection::failsReads() = {};
        click(button(d, "cmdLink"));
        EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(summary(d).startsWith("Contributor:\n  ANN LEE\n  9 ELM ST")) << summary(d).toStdString();
        click(button(d, "cmdCancel"));
    });
}

}

namespace {

TEST_F(ExpenditureSave, AViewOnlyExpenditureOpensEveryChildWindowOnlyToLook)
{
    const long party = addName("QV PARTY", true, {{"name_type_code", "PTY"}});
    const long coordinated = storedExpenditure({{"type_code", "CPE"}, {"coord_party_id", party}});
    const long without = storedExpenditure({{"type_code", "CPE"}});
    struct Case {
        const char* what;
        long id;
        int mode;
        int find, change, partyList;   // the modes the name list, the name window and the party list open in
    };
    // A view-only window passes its mode 3 on to each child. In an edited one the name list opens
    // to choose, mode 1, and the name window to change, mode 2; the party list depends on whether
    // a party is stored, 2 with one and 1 without.
    const Case cases[] = {
        {"view only", coordinated, 3, 3, 3, 3},
        {"edited, with a party", coordinated, 2, 1, 2, 2},
        {"edited, without a party", without, 2, 1, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NameWindow list, window;
        // Answering without a name leaves the stored payee in place, so the name window opened
        // next must still be given the printer's key.
        answerNameList(list, 0);
        watchNameAddress(window);
        openExpenditure(c.id, c.mode, [&](QDialog& d) {
            click(button(d, "cmdNameFind"));
            EXPECT_EQ(list.mode, c.find);
            click(button(d, "cmdNameChange"));
            EXPECT_EQ(window.mode, c.change);
            EXPECT_EQ(window.nameID, printer);
            click(button(d, "cmdMisc"));
            // The payee and the party are chosen through the same name list, so its record is
            // overwritten by the second opening. The count of 2 proves that the mode checked next
            // belongs to the party and is not left over from the payee.
            EXPECT_EQ(list.opened, 2);
            EXPECT_EQ(list.mode, c.partyList);
            click(button(d, "cmdCancel"));
        });
    }
    committeeIs({{"comm_type_code", "CNC"}});
    const long independent = storedExpenditure({{"type_code", "IEXP"}, {"candidate_full_name", "JO PARK"}});
    std::map<QString, QVariant> seen;
    // Only records the properties and emits no answer, since a view-only expenditure is there to
    // be looked at.
    fakeChild("frmItemInfo", {"ItemType", "CandidateName", "CandidateOffice", "DeclareCode", "Mode"},
              [&seen](FakeChild& f) { seen = f.props; });
    openExpenditure(independent, 3, [&](QDialog& d) {
        click(button(d, "cmdMisc"));
        click(button(d, "cmdCancel"));
    });
    EXPECT_EQ(seen["Mode"].toInt(), 3);
    // The candidate window was opened for item type 10 and with the stored candidate's name, so
    // the user sees what the books hold.
    EXPECT_EQ(seen["ItemType"].toLongLong(), 10);
    EXPECT_EQ(seen["CandidateName"].toString(), "JO PARK");
}

}

namespace {

// The box shows cents, the books keep ten-thousandths: an amount saved as it was shown stays as it
// was stored; an amount typed anew is what was typed.
TEST_F(ExpenditureSave, AnAmountOfMoreThanTwoDecimalsSavedUnchangedKeepsItsDecimals)
{
    // Four decimals, so the stored value and the shown one differ: the box rounds 1234.5678 to
    // $1,234.57. Reading the box back at the save would store 1234.57 and change the amount
    // without an edit.
    const Currency exact = dollars("1234.5678");
    const long stored = storedExpenditure({{"Amount", exact}});
    openExpenditure(stored, 2, [&](QDialog& d) {
        EXPECT_EQ(box(d, "txtAmount")->text(), "$1,234.57");
        addClose(d);
    });
    EXPECT_EQ(expColumn(stored, "Amount").toCurrency(), exact);
    openExpenditure(stored, 2, [&](QDialog& d) {
        // The typed amount differs from the stored value and from the rounded text, so the result
        // 1234.56 can only come from the typing. A comparison too loose to notice a cent would
        // keep 1234.5678.
        drive::retype(box(d, "txtAmount"), "1234.56");
        addClose(d);
    });
    EXPECT_EQ(expColumn(stored, "Amount").toCurrency(), dollars("1234.56"));
}

}
