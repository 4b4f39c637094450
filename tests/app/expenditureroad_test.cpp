// The roads a new treasurer takes through the expenditure window, from the main window's menu and
// the expenditures list: two operating expenditures for one payee (Add Exist, then Add Close), a
// refund linked to the receipt it refunds, an independent expenditure's candidate; a loan whose
// amount is changed in the receipts list and then read by its repayment; and a debt payment that
// the debt shows as paid when it is opened again.
#include "EntryRoadFixture.h"
#include "EntrySteps.h"
#include "frmCommittee.h"
#include "frmExpenditure.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>

using drive::child;
using tw::Currency;

namespace {

// Walks the expenditure, receipt and debt windows as a user would, by menu, click, access key and
// typed text, then checks what the windows show and what the tables hold. Each test starts the
// main window, inserts the rows it needs straight into the database, opens a list and opens entry
// windows from it. The dialogs and boxes of the base fixture are shared by all steps: the first
// runs the steps inside a window that is up, the second supplies the message text when a window
// fails to close. Order matters, since a list has to be open, and its type chosen, before an entry
// is added from it.
class ExpenditureRoad : public twtest::EntryRoadFixture {
protected:
    static QLineEdit* box(QDialog& d, const char* name) { return child<QLineEdit>(&d, name); }
    static QComboBox* combo(QDialog& d, const char* name) { return child<QComboBox>(&d, name); }
    static QPushButton* button(QWidget* w, const char* name) { return child<QPushButton>(w, name); }
    static void tick(QDialog& d, const QString& code) { twtest::tickPurpose(d, code); }
    // The list of that kind from the main window's menu.
    QWidget* openList(frmCommittee& main, const char* menu, long kind)
    {
        // The menu name and the kind have to mean the same list: the menu opens it, and the kind
        // is what it is then looked up by.
        drive::choose(child<QAction>(&main, menu));
        QWidget* list = shownList(kind);
        // A fatal ASSERT cannot be used in a function that returns a value, so a missing list is
        // reported here and returned as null; callers check the result before using it.
        EXPECT_TRUE(list) << menu;
        if (list)
            drive::showActive(list);
        return list;
    }
    void pickTheOnlyLink(QDialog& d) { twtest::pickTheOnlyLink(*dialogs, d); }
    // Adds an expenditure from the list, `fill` typing it in.
    void addFromList(QWidget* list, const std::function<void(QDialog&)>& fill)
    {
        // The steps for the window are handed over ahead of the click that opens it, so they are
        // ready when it comes up. Nothing here closes the window: `fill` has to end with a button
        // that does, as each caller does with Add Close.
        drive::nested(*dialogs, "frmExpenditure",
                      [&](QDialog& d) {
                          drive::showActive(&d);
                          fill(d);
                      },
                      [&] { drive::click(button(list, "cmdAdd")); });
    }
};

TEST_F(ExpenditureRoad, TwoOperatingExpendituresARefundAndACandidatesExpenditure)
{
    auto main = startWithParty(false);
    const long c = CurrentCommittee::ID();
    // Written straight to the table once the main window has been started, so it counts for
    // whatever reads the committee's type from here on.
    exec("UPDATE comm_info SET comm_type_code = 'CNC' WHERE unique_id = ?", {c});
    const long printer = addPerson("JOHN", "ALDER", {{"name_type_code", "IND"}});
    const long donor = addPerson("ANN", "LEE", {{"name_type_code", "IND"}});
    // The one receipt this test inserts, which is what lets pickTheOnlyLink find a single
    // candidate for the refund. Its 250.00 comes back below as the refund's original amount.
    insert("receipts", {{"Committee_id", c}, {"Name_ID", donor}, {"type_code", "GEN"}, {"Amount", Currency::fromDollars(250)},
                        {"trans_date", "2026-02-01"}, {"Date_effective", "2026-02-01"}});
    // A QPointer turns null if the window is destroyed, which matters because the list is used
    // across several entry windows.
    QPointer<QWidget> list = openList(*main, "mnuInfoExpenditures", 2);
    ASSERT_TRUE(list);
    // The type chosen in the list carries over to the window that Add opens; the first check
    // inside that window confirms it.
    drive::choose(child<QComboBox>(list, "cboType"), "OPERATING EXPENDITURE");

    addFromList(list, [&](QDialog& d) {
        EXPECT_EQ(combo(d, "cboType")->currentText(), "OPERATING EXPENDITURE");
        findInNameBook(d, printer, "JOHN ALDER");
        drive::type(box(d, "txtAmount"), "120.5");
        drive::type(box(d, "txtDate"), "3/2/2026");
        drive::choose(combo(d, "cboFormOfPayment"), "CHECK");
        drive::type(box(d, "txtPaymentNumber"), "1001");
        // The account is chosen by whatever text the first item has, so the test does not depend
        // on how accounts are labelled.
        drive::choose(combo(d, "cboAccount"), combo(d, "cboAccount")->itemText(0));
        tick(d, "A");
        tick(d, "K");
        // Add Exist stores the entry and leaves the window open for another to the same payee. The
        // name is therefore not looked up again, while amount, date, form of payment, account and
        // purpose are all entered afresh.
        drive::accessKey(&d, 'E');   // Add &Exist
        // A failure here leaves the lambda and not the test, so the checks after addFromList still
        // run.
        ASSERT_TRUE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(box(d, "txtAmount")->text().isEmpty());
        EXPECT_TRUE(child<QLabel>(&d, "lblName")->text().startsWith("JOHN ALDER")) << "the payee stays";
        drive::type(box(d, "txtAmount"), "30");
        drive::type(box(d, "txtDate"), "3/9/2026");
        drive::choose(combo(d, "cboFormOfPayment"), "CASH");
        drive::choose(combo(d, "cboAccount"), combo(d, "cboAccount")->itemText(0));
        tick(d, "G");
        drive::accessKey(&d, 'A');   // &Add Close
        // A window that refuses an entry stays visible, and the boxes it showed are printed to
        // tell why.
        EXPECT_FALSE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
    });
    // Codes within one row run together and the comma separates rows: A and K of the first payment
    // give "AK", the second gives "G". A result such as "AK,AKG" would mean the ticks had survived
    // Add Exist.
    EXPECT_EQ(scalar("SELECT group_concat(purpose_type_codes, ',') FROM expenditures").text(), "AK,G");
    // The rows are counted after Display is pressed, with the type still on operating
    // expenditures: the 120.50 and the 30.00.
    drive::click(button(list, "cmdDisplay"));
    EXPECT_EQ(drive::rowCount(child<QTreeView>(list, "lvTrans")), 2);

    // A refund of the donor's receipt: the picker's choice brings the donor as payee.
    drive::choose(child<QComboBox>(list, "cboType"), "REFUND");
    addFromList(list, [&](QDialog& d) {
        // Done before anything is typed, because the picked receipt supplies the payee and no name
        // book search follows.
        pickTheOnlyLink(d);
        EXPECT_TRUE(child<QLabel>(&d, "lblName")->text().startsWith("ANN LEE"));
        EXPECT_TRUE(child<QPlainTextEdit>(&d, "txtTotal")->toPlainText().startsWith("Contributor:\n  ANN LEE"));
        drive::type(box(d, "txtAmount"), "50");
        drive::type(box(d, "txtDate"), "3/10/2026");
        drive::choose(combo(d, "cboFormOfPayment"), "CHECK");
        drive::choose(combo(d, "cboAccount"), combo(d, "cboAccount")->itemText(0));
        tick(d, "L");
        drive::type(box(d, "txtPurpose"), "over the limit");   // a refund always says why
        drive::click(button(&d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
    });
    // The refund row keeps the amount of the receipt it refunds, 250.00, beside its own 50.00.
    EXPECT_EQ(scalar("SELECT original_amount FROM expenditures WHERE type_code = 'RFND'").toCurrency(), Currency::fromDollars(250));

    // The candidate of an independent expenditure, through "Candidate Info ...".
    drive::choose(child<QComboBox>(list, "cboType"), "INDEPENDENT EXPENDITURE");
    addFromList(list, [&](QDialog& d) {
        findInNameBook(d, printer, "JOHN ALDER");
        drive::type(box(d, "txtAmount"), "75");
        drive::type(box(d, "txtDate"), "3/11/2026");
        drive::choose(combo(d, "cboFormOfPayment"), "CASH");
        drive::type(box(d, "txtPurpose"), "mailers");
        // A second window nested in the first. It has to be closed with OK before the expenditure
        // window's summary can be read for the candidate.
        drive::nested(*dialogs, "frmItemInfo",
                      [&](QDialog& item) {
                          drive::showActive(&item);
                          // Typed in lower case, while the summary and the stored row are both
                          // expected in capitals.
                          drive::type(child<QLineEdit>(&item, "txtCandName"), "jo park");
                          drive::type(child<QLineEdit>(&item, "txtCandOffice"), "mayor");
                          drive::choose(child<QComboBox>(&item, "cboDeclaration"), "SUPPORT");
                          drive::click(button(&item, "cmdOk"));
                      },
                      [&] { drive::click(button(&d, "cmdMisc")); });
        EXPECT_TRUE(child<QPlainTextEdit>(&d, "txtTotal")->toPlainText().startsWith("Name: JO PARK\nOffice: MAYOR\nDeclaration: SUPPORT"))
            << child<QPlainTextEdit>(&d, "txtTotal")->toPlainText().toStdString();
        drive::click(button(&d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
    });
    // In SQL, joining with a null gives null, so one missing field is enough to fail the
    // comparison. The declaration chosen as SUPPORT is stored as the code SUP.
    EXPECT_EQ(scalar("SELECT candidate_full_name || '|' || office_sought || '|' || declare_code FROM expenditures "
                     "WHERE type_code = 'IEXP'").text(),
              "JO PARK|MAYOR|SUP");
    main->close();
}

}

namespace {

TEST_F(ExpenditureRoad, ALoansNewAmountReachesItsRepaymentAndADebtPaymentIsPaidOnTheDebt)
{
    auto main = startWithParty(false);
    const long c = CurrentCommittee::ID();
    const long bank = addName("ALDER SAVINGS BANK", true, {{"name_type_code", "FIN"}});
    // Relies on the committee already having an account when startWithParty returns; the loan and
    // its repayment are both linked to it.
    const long account = long(scalar("SELECT unique_id FROM comm_account WHERE committee_id = ?", {c}).toLong());
    // Just the amount is retyped later, so the row already carries the other details the receipt
    // window needs to save it.
    const long loan = insert("receipts", {{"Committee_id", c}, {"Name_ID", bank}, {"type_code", "LOAN"},
                                          {"Amount", Currency::fromDollars(1000)}, {"trans_date", "2026-01-10"},
                                          {"end_date", "2026-12-31"}, {"payment_form", "CHK"}, {"account_link", account},
                                          {"Account_Code", "CHK1"}, {"Date_effective", "2026-01-10"}});
    // Stored before the loan is changed, with its own copy of the old amount, 1,000.00. That copy
    // is what makes the later check telling: the window must show 1,200.00 although this row was
    // written with 1,000.00.
    insert("expenditures", {{"Committee_id", c}, {"Name_ID", bank}, {"type_code", "LNRP"}, {"Amount", Currency::fromDollars(100)},
                            {"trans_date", "2026-03-10"}, {"receipt_link", loan}, {"original_amount", Currency::fromDollars(1000)},
                            {"original_date", "2026-01-10"}, {"payment_form", "CHK"}, {"account_link", account},
                            {"Date_effective", "2026-03-10"}});

    // The loan's amount changed in the receipts list.
    QPointer<QWidget> receipts = openList(*main, "mnuInfoReceipts", 1);
    ASSERT_TRUE(receipts);
    drive::click(button(receipts, "cmdDisplay"));
    auto* receiptRows = child<QTreeView>(receipts, "lvTrans");
    // With exactly one row, row 0 is certain to be the loan when it is clicked for Edit.
    ASSERT_EQ(drive::rowCount(receiptRows), 1);
    drive::clickRow(receiptRows, 0);
    drive::nested(*dialogs, "frmReceipt",
                  [&](QDialog& d) {
                      drive::showActive(&d);
                      // The box already holds the loan's amount, so the text is replaced and not
                      // added to.
                      drive::retype(box(d, "txtAmount"), "1200");
                      drive::click(button(&d, "cmdAddClose"));
                      EXPECT_FALSE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
                  },
                  [&] { drive::click(button(receipts, "cmdEdit")); });
    EXPECT_EQ(scalar("SELECT Amount FROM receipts").toCurrency(), Currency::fromDollars(1200));

    // Its repayment, opened from the expenditures list, reads the new amount.
    QPointer<QWidget> list = openList(*main, "mnuInfoExpenditures", 2);
    ASSERT_TRUE(list);
    drive::click(button(list, "cmdDisplay"));
    auto* rows = child<QTreeView>(list, "lvTrans");
    ASSERT_EQ(drive::rowCount(rows), 1);
    drive::clickRow(rows, 0);
    drive::nested(*dialogs, "frmExpenditure",
                  [&](QDialog& d) {
                      drive::showActive(&d);
                      EXPECT_EQ(child<QPushButton>(&d, "cmdNameFind")->text(), "Find Lender ...");
                      EXPECT_EQ(d.property("ExpenditureType").toString(), "LNRP");
                      // The cast is unchecked and rests on the window having been awaited by the
                      // name frmExpenditure. A result of $1,000.00 would mean the repayment's
                      // stored copy was shown and not the loan's present amount.
                      EXPECT_EQ(static_cast<frmExpenditure&>(d).OriginalAmount(), "$1,200.00");
                      EXPECT_TRUE(child<QPlainTextEdit>(&d, "txtTotal")->toPlainText().startsWith("Lender:\n  ALDER SAVINGS BANK"));
                      drive::click(button(&d, "cmdCancel"));
                  },
                  [&] { drive::click(button(list, "cmdEdit")); });

    // A debt payment of 100.00 typed into the expenditure window and linked to the debt.
    const long printer = addName("ALDER PRINTING", true, {{"name_type_code", "ORG"}});
    // Starts with nothing incurred or paid, so the beginning and end balances agree at 500.00. It
    // is the one debt the test inserts, as pickTheOnlyLink requires.
    insert("debts", {{"Committee_id", c}, {"Name_ID", printer}, {"type_code", "BY"}, {"start_date", "2026-02-01"},
                     {"Description", "SIGNS"}, {"begin_balance", Currency::fromDollars(500)}, {"amount_incurred", Currency()},
                     {"amount_paid", Currency()}, {"End_balance", Currency::fromDollars(500)}, {"Date_effective", "2026-02-01"}});
    drive::showActive(list);
    drive::choose(child<QComboBox>(list, "cboType"), "DEBT PAYMENT");
    addFromList(list, [&](QDialog& d) {
        pickTheOnlyLink(d);
        EXPECT_TRUE(child<QLabel>(&d, "lblName")->text().startsWith("ALDER PRINTING")) << "the payee is the creditor";
        drive::type(box(d, "txtAmount"), "100");
        drive::type(box(d, "txtDate"), "6/1/2026");
        drive::choose(combo(d, "cboFormOfPayment"), "CHECK");
        drive::choose(combo(d, "cboAccount"), combo(d, "cboAccount")->itemText(0));
        tick(d, "K");
        drive::click(button(&d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
    });

    QPointer<QWidget> debts = openList(*main, "mnuInfoDebts", 3);
    ASSERT_TRUE(debts);
    // Displayed after the payment has been stored, so the debt is opened in its new state.
    drive::click(button(debts, "cmdDisplay"));
    auto* debtRows = child<QTreeView>(debts, "lvTrans");
    ASSERT_EQ(drive::rowCount(debtRows), 1);
    drive::clickRow(debtRows, 0);
    drive::nested(*dialogs, "frmDebt",
                  [&](QDialog& d) {
                      drive::showActive(&d);
                      EXPECT_EQ(box(d, "txtAmount_1")->text(), "$100.00") << "Amount Paid";
                      // The balance left: 500.00 at the beginning, plus 0.00 incurred, less 100.00
                      // paid, gives 400.00.
                      EXPECT_EQ(box(d, "txtAmount_3")->text(), "$400.00");
                      drive::click(button(&d, "cmdCancel"));
                  },
                  [&] { drive::click(button(debts, "cmdEdit")); });
    // Read from the table as well as the window, which shows that the 100.00 is stored with the
    // debt and not merely worked out for display.
    EXPECT_EQ(scalar("SELECT amount_paid FROM debts").toCurrency(), Currency::fromDollars(100));
    main->close();
}

}
