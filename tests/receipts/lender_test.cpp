// The lending institution of a loan proceed: the window alone as the receipt window opens it
// (its checks, the name book's windows and their modes, the loan number's limit and trimming, the
// institutions it shows), and through the receipt window, whose loan keeps what it answered.
#include "ReceiptFixture.h"
#include "frmLendingInstitution.h"
#include "frmNameAddress.h"

using namespace twtest;
using drive::click;

namespace {

// lender() opens the window directly and returns its answer, which tests the window apart from any
// loan. The last test goes through the receipt window instead and checks the loan object and then
// the stored columns.
class Lender : public ReceiptFixture {
protected:
    // Both outcomes are counted, so a test can tell that the window answered once and in one way
    // only. After a cancel the other fields keep their empty values.
    struct Answer {
        int completes = 0, cancels = 0;
        long nameID = 0;
        QString loanNumber, lenderName;
    };
    // The callbacks write into a local Answer by reference, so this relies on open() returning
    // only after the window has been driven and closed.
    Answer lender(tw::WindowProperties props, const std::function<void(QDialog&)>& drive)
    {
        Answer a;
        // An earlier handler for this window is removed before the new one is set. The new one is
        // removed again at the end, because it refers to the drive function of this call.
        dialogs->handlers.erase("frmLendingInstitution");
        dialogs->on("frmLendingInstitution", [&](QDialog& d) {
            drive::showActive(&d);
            drive(d);
        });
        tw::windows().open("frmLendingInstitution", props, nullptr,
                           {{"FormComplete",
                             [&a](const QVariantList& v) {
                                 // The answer comes as a list: name ID, loan number, lender name.
                                 // value() gives an empty QVariant for a missing entry, so a short
                                 // list yields 0 or an empty text and no crash.
                                 ++a.completes;
                                 a.nameID = long(v.value(0).toLongLong());
                                 a.loanNumber = v.value(1).toString();
                                 a.lenderName = v.value(2).toString();
                             }},
                            {"FormCancel", [&a](const QVariantList&) { ++a.cancels; }}});
        dialogs->handlers.erase("frmLendingInstitution");
        return a;
    }
    // Mode 1 adds and 2 edits. A nameID of 0 means no institution yet, and a length of 0 means no
    // limit on the loan number.
    static tw::WindowProperties props(int mode, long nameID, const QString& number, int length)
    {
        return {{"Mode", mode}, {"NameID", qlonglong(nameID)}, {"LoanNumber", number}, {"LoanNumber_Length", length}};
    }
    // The name window opens, is looked at, and answers nameID (0: closed without a name).
    void answerNameAddress(NameWindow& seen, long answer)
    {
        // Calling this again replaces the handler, while seen goes on counting if the same one is
        // passed. seen is held by reference and must outlive the clicks that open the name window.
        dialogs->handlers.erase("frmNameAddress");
        dialogs->on("frmNameAddress", [&seen, answer](QDialog& d) {
            ++seen.opened;
            seen.mode = d.property("Mode").toInt();
            seen.nameType = d.property("NameType").toString();
            seen.nameID = long(d.property("Name_ID").toLongLong());
            if (answer > 0)
                emit static_cast<frmNameAddress&>(d).FormComplete(answer, QString());
        });
    }
    static QString shownName(QDialog& d) { return label(d, "lblLenderName")->text(); }
};

TEST_F(Lender, NeitherInstitutionNorLoanNumberIsRefusedWithBothReasons)
{
    const Answer a = lender(props(1, 0, "", 20), [&](QDialog& d) {
        // One click gives two messages: the reasons, then the note that the save was aborted.
        click(button(d, "cmdOk"));
        ASSERT_EQ(boxes->shown.size(), 2u) << shownBoxes().toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Lending Institution Information Validation");
        EXPECT_EQ(boxes->shown[0].text, "The lending institution screen is missing some required fields.\r\n\r\n"
                                        "A valid lending institution must be entered or selected.\r\n"
                                        "A valid loan number must be entered.");
        EXPECT_EQ(boxes->shown[1].text, "Validation failed. Save aborted.");
        EXPECT_EQ(boxes->shown[1].icon, tw::ui::Icon::None);
        EXPECT_TRUE(d.isVisible()) << "the window stays open";
        // Blanks are no loan number.
        drive::type(box(d, "txtLoanNumber"), "   ");
        // Enter acts as OK. The messages were not cleared, so the second try adds numbers 2 and 3
        // to the first two, and its reasons are at index 2.
        drive::pressEnter(&d);
        ASSERT_EQ(boxes->shown.size(), 4u);
        EXPECT_TRUE(boxes->shown[2].text.endsWith("A valid loan number must be entered.")) << boxes->shown[2].text.toStdString();
        drive::pressEscape(&d);
    });
    EXPECT_EQ(a.completes, 0);
    // Escape counts as a cancel, and neither refused try may have sent an answer.
    EXPECT_EQ(a.cancels, 1);
}

TEST_F(Lender, AnInstitutionIsAddedInTheNameBookAndTheLoanNumberComesBackTrimmed)
{
    // The name holds an ampersand, so the label and the answer also show that it comes through
    // unchanged.
    const long bank = addName("SMITH & SONS", true,
                              {{"name_type_code", "FIN"}, {"m_address1", "1 BANK ST"}, {"m_city", "ALDER"}, {"m_state", "QV"},
                               {"m_zip", "55501"}});
    NameWindow seen;
    Answer a = lender(props(2, 0, "", 20), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Lending Institution");
        EXPECT_EQ(button(d, "cmdLenderFind")->text(), "Find Institution ...");
        EXPECT_EQ(button(d, "cmdLenderEdit")->text(), "Add Institution ...");
        // The handler must be in place before the click, since the name window opens and answers
        // within it.
        answerNameAddress(seen, bank);
        click(button(d, "cmdLenderEdit"));
        EXPECT_EQ(seen.opened, 1);
        EXPECT_EQ(seen.mode, 1) << "no institution yet: the name window adds one";
        EXPECT_EQ(seen.nameType, "FIN");
        EXPECT_EQ(button(d, "cmdLenderEdit")->text(), "Edit Institution ...");
        // The address is part of the label only; the lender name answered further down is the name
        // alone.
        EXPECT_EQ(drive::lines(shownName(d)), "SMITH & SONS\n1 BANK ST\n ALDER , QV 55501") << "shown as it is stored";
        // Now it edits the one chosen.
        answerNameAddress(seen, 0);
        click(button(d, "cmdLenderEdit"));
        EXPECT_EQ(seen.mode, 2);
        EXPECT_EQ(seen.nameID, bank);
        drive::type(box(d, "txtLoanNumber"), "  LN-42  ");
        click(button(d, "cmdOk"));
    });
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
    EXPECT_EQ(a.completes, 1);
    EXPECT_EQ(a.nameID, bank);
    EXPECT_EQ(a.loanNumber, "LN-42");
    EXPECT_EQ(a.lenderName, "SMITH & SONS");

    // Find opens the list of the book's institutions in the window's mode once one is chosen.
    NameWindow list;
    a = lender(props(2, bank, "LN-42", 20), [&](QDialog& d) {
        EXPECT_EQ(box(d, "txtLoanNumber")->text(), "LN-42");
        // The list also closes without a choice here; what counts is the mode and name type it was
        // opened with.
        answerNameList(list, 0);
        click(button(d, "cmdLenderFind"));
        click(button(d, "cmdCancel"));
    });
    EXPECT_EQ(list.opened, 1);
    EXPECT_EQ(list.mode, 2);
    EXPECT_EQ(list.nameType, "FIN");
    EXPECT_EQ(a.cancels, 1);
    EXPECT_EQ(a.completes, 0);
}

TEST_F(Lender, TheLoanNumberKeepsToItsColumnAndTheInstitutionShownIsCurrent)
{
    const QString longer = QString(25, QChar('7'));
    lender(props(1, 0, "", 20), [&](QDialog& d) {
        // Of the 25 digits typed, the first 20 are kept.
        drive::type(box(d, "txtLoanNumber"), longer);
        EXPECT_EQ(box(d, "txtLoanNumber")->text(), longer.left(20));
        drive::pressEscape(&d);
    });
    // No limit given: more than the form's 100 characters.
    lender(props(1, 0, "", 0), [&](QDialog& d) {
        // 150 characters pasted at once must all arrive, so a length of 0 has to lift the form's
        // own limit and not leave it in force.
        drive::paste(box(d, "txtLoanNumber"), QString(150, QChar('8')));
        EXPECT_EQ(box(d, "txtLoanNumber")->text().size(), 150);
        drive::pressEscape(&d);
    });
    // A stored number longer than the limit is shown whole.
    lender(props(2, 0, longer, 20), [&](QDialog& d) {
        // The limit holds for typing, not for loading: all 25 characters stay, so opening the
        // window does not shorten a stored number.
        EXPECT_EQ(box(d, "txtLoanNumber")->text(), longer);
        drive::pressEscape(&d);
    });

    // An institution marked deleted is still one until it expires; one that has expired is not.
    const long deleted = addName("OLD BANK", true, {{"date_deleted", "2026-01-01"}});
    const long expired = addName("GONE BANK", true, {{"date_expire", "2026-01-01"}});
    lender(props(2, deleted, "", 20), [&](QDialog& d) {
        EXPECT_EQ(shownName(d), "OLD BANK");
        drive::pressEscape(&d);
    });
    const Answer a = lender(props(2, expired, "X1", 20), [&](QDialog& d) {
        EXPECT_EQ(shownName(d), "");
        // The button and the check on OK go by the name's ID, not by the name shown. An expired
        // institution therefore still offers Edit and passes OK, and its ID is answered with an
        // empty name.
        EXPECT_EQ(button(d, "cmdLenderEdit")->text(), "Edit Institution ...");
        click(button(d, "cmdOk"));
    });
    EXPECT_EQ(a.nameID, expired);
    EXPECT_EQ(a.lenderName, "") << "a name not shown gives no lender name";
}

TEST_F(Lender, TheLoanKeepsWhatTheWindowAnswered)
{
    account("CHK");
    const long lenderName = addName("FIRST BANK OF ALDER", true, {{"name_type_code", "FIN"}});
    const long bank = addName("SMITH & SONS", true, {{"name_type_code", "FIN"}});
    long id = 0;
    openNew("LOAN", [&](QDialog& d) {
        findName(d, lenderName);
        fillGeneral(d, "5000", "3/20/2026", kChecking);
        // Cancel keeps the loan's lender as it was: none.
        drive::nested(*dialogs, "frmLendingInstitution",
                      [&](QDialog& l) {
                          EXPECT_EQ(l.property("Mode").toInt(), 1);
                          EXPECT_EQ(l.property("NameID").toLongLong(), 0);
                          EXPECT_EQ(l.property("LoanNumber_Length").toInt(), 20);
                          click(button(l, "cmdCancel"));
                      },
                      [&] { click(button(d, "cmdMisc")); });
        EXPECT_EQ(receipt(d).LenderID(), 0);
        NameWindow seen;
        drive::nested(*dialogs, "frmLendingInstitution",
                      [&](QDialog& l) {
                          drive::showActive(&l);
                          // Three windows deep: the receipt opens the lender window, which opens
                          // the name window, which answers with the bank.
                          answerNameAddress(seen, bank);
                          click(button(l, "cmdLenderEdit"));
                          drive::type(box(l, "txtLoanNumber"), " LN-42 ");
                          click(button(l, "cmdOk"));
                      },
                      [&] { click(button(d, "cmdMisc")); });
        // The loan object already holds the answer here, before the receipt is saved; the columns
        // are checked after Add Close.
        EXPECT_EQ(receipt(d).LenderID(), bank);
        EXPECT_EQ(receipt(d).LoanNumber(), "LN-42");
        EXPECT_EQ(receipt(d).LenderName(), "SMITH & SONS");
        // Read while the window is open, because the ID is needed to find the row afterwards.
        id = receipt(d).ReceiptID();
        click(button(d, "cmdAddClose"));
    });
    EXPECT_EQ(column(id, "lender_id").toLong(), bank);
    EXPECT_EQ(column(id, "lender_name").text(), "SMITH & SONS");
    EXPECT_EQ(column(id, "loan_number").text(), "LN-42");

    // The institution's name has ended since: the window shows no name, and OK without a change
    // keeps the lender name the loan holds (the filed loan and the printed one carry it).
    exec("UPDATE name_info SET date_expire = '2026-01-01' WHERE unique_id = ?", {bank});
    openStored(id, 2, [&](QDialog& d) {
        drive::nested(*dialogs, "frmLendingInstitution",
                      [&](QDialog& l) {
                          drive::showActive(&l);
                          EXPECT_EQ(label(l, "lblLenderName")->text(), "");
                          click(button(l, "cmdOk"));
                      },
                      [&] { click(button(d, "cmdMisc")); });
        // With no name to show, the window answers an empty lender name, as in the test above. The
        // loan must not take that over, or saving would wipe the name it holds.
        EXPECT_EQ(receipt(d).LenderName(), "SMITH & SONS");
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
    });
    EXPECT_EQ(column(id, "lender_name").text(), "SMITH & SONS");
    EXPECT_EQ(column(id, "lender_id").toLong(), bank);
    // The name is made current again, since the loop below expects the lender window to show it.
    exec("UPDATE name_info SET date_expire = NULL WHERE unique_id = ?", {bank});

    // Stored: the window opens to edit the lender the loan holds; a view-only loan shows it only.
    for (int mode : {2, 3}) {
        openStored(id, mode, [&](QDialog& d) {
            drive::nested(*dialogs, "frmLendingInstitution",
                          [&](QDialog& l) {
                              EXPECT_EQ(l.property("Mode").toInt(), mode);
                              EXPECT_EQ(l.property("NameID").toLongLong(), bank);
                              EXPECT_EQ(box(l, "txtLoanNumber")->text(), "LN-42");
                              EXPECT_EQ(label(l, "lblLenderName")->text(), "SMITH & SONS");
                              click(button(l, "cmdCancel"));
                          },
                          [&] { click(button(d, "cmdMisc")); });
            click(button(d, "cmdCancel"));
        });
    }
}

}
