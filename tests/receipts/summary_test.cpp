// The receipt window's summary panel as the treasurer reads it: the contributor's three sums to
// date with the typed amount of a new receipt, the linked block of each type, and the original
// amount and date a refund takes from the expenditure it refunds; then a forgiven loan entered
// through the link picker as a new user would.
#include "ReceiptFixture.h"
#include "TransactionWindows.h"
#include "frmNameAddress.h"

#include <QPlainTextEdit>
#include <QTreeView>

using namespace twtest;
using drive::click;

namespace {

class Summary : public ReceiptFixture {
protected:
    void SetUp() override
    {
        ReceiptFixture::SetUp();
        TransactionWindows::Register();
        account("CHK");
    }
    static QString panel(QDialog& d) { return drive::lines(child<QPlainTextEdit>(&d, "txtTotal")->toPlainText()); }
    static QString sums(const char* cycle, const char* toDate, const char* third,
                        const char* thirdLabel = "Sum to Date (Current Election): ")
    {
        return QString("Sum to Date (Election Cycle): %1\nSum to Date (To Receipt Date): %2\n%3%4")
            .arg(cycle, toDate, thirdLabel, third);
    }
};

TEST_F(Summary, ANewContributionCountsItsTypedAmountAndTheSavedOneTheSame)
{
    const long ann = addName("ANN LEE FOR ALL", true, {{"m_city", "ALDER"}, {"m_state", "QV"}, {"m_zip", "55501"}});
    long id = 0;
    openNew("GEN", [&](QDialog& d) {
        findName(d, ann);
        EXPECT_EQ(panel(d), sums("$.00", "$.00", "$.00")) << "a name with nothing yet";
        fillGeneral(d, "100", "6/1/2026", kChecking);
        EXPECT_EQ(panel(d), sums("$100.00", "$100.00", "$100.00"));
        id = receipt(d).ReceiptID();
        click(button(d, "cmdAddClose"));
    });
    ASSERT_EQ(column(id, "Amount").toCurrency(), dollars("100"));
    openStored(id, 2, [&](QDialog& d) {
        EXPECT_EQ(panel(d), sums("$100.00", "$100.00", "$100.00")) << "the stored amount counts once";
        click(button(d, "cmdCancel"));
    });
}

TEST_F(Summary, EachTypeReadsItsOwnLines)
{
    const long fund = addName("ALDER LEGISLATIVE FUND");
    // A contribution from a legislative fund's own sources sums the current year.
    openNew("LEFO", [&](QDialog& d) {
        findName(d, fund);
        fillGeneral(d, "40", "6/1/2026", kChecking);
        EXPECT_EQ(panel(d), sums("$40.00", "$40.00", "$40.00", "Sum to Date (Current Year): "));
        click(button(d, "cmdCancel"));
    });

    // A loan shows its lending institution, loan number and endorsers above the sums.
    const long bank = addName("SMITH & SONS", true, {{"name_type_code", "FIN"}});
    const long lender = addName("TOM REED");
    openNew("LOAN", [&](QDialog& d) {
        findName(d, lender);
        fillGeneral(d, "5000", "6/1/2026", kChecking);
        drive::nested(*dialogs, "frmLendingInstitution",
                      [&](QDialog& l) {
                          NameWindow list;
                          answerNameList(list, bank);
                          click(button(l, "cmdLenderFind"));
                          drive::type(box(l, "txtLoanNumber"), "LN-42");
                          click(button(l, "cmdOk"));
                      },
                      [&] { click(button(d, "cmdMisc")); });
        EXPECT_EQ(panel(d), "Lending Institution: SMITH & SONS\nLoan Number: LN-42\nNum Of Endorsers: 0\n"
                                + sums("$5,000.00", "$5,000.00", "$5,000.00"));
        click(button(d, "cmdCancel"));
    });
}

TEST_F(Summary, ARefundSumsExpendituresAndKeepsWhatItRefundsAlsoWhenThePayeeIsNoLongerCurrent)
{
    struct Case {
        const char* what;
        Cols payee;
        const char* block;
    };
    const Case cases[] = {
        {"a current payee without a city", {{"m_address1", "1 MAIN ST"}}, "Payee:\n  ALDER PRINT SHOP\n  1 MAIN ST\n"},
        {"a payee deleted and expired before today", {{"date_deleted", "2026-01-01"}, {"date_expire", "2026-01-01"}}, "Payee:\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long shop = addName("ALDER PRINT SHOP", true, c.payee);
        const long spent = addRow("expenditures", {{"Name_ID", shop}, {"type_code", "GEN"}, {"Amount", dollars("250.5")},
                                                   {"trans_date", "2026-03-04"}});
        long id = 0;
        openNew("RFND", [&](QDialog& d) {
            linkThrough(d, spent);
            EXPECT_EQ(receipt(d).NameID(), shop) << "a refund comes from the payee";
            fillGeneral(d, "50", "6/1/2026", kChecking);
            drive::type(box(d, "txtPurpose"), "PRINTING RETURNED");
            // The payee's sums are of expenditures: the one refunded, less the refund typed, as
            // the books count it once it is saved.
            EXPECT_EQ(panel(d), c.block + QString("\n") + sums("$200.50", "$200.50", "$200.50"));
            id = receipt(d).ReceiptID();
            click(button(d, "cmdAddClose"));
        });
        EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
        EXPECT_EQ(column(id, "expenditure_link").toLong(), spent);
        EXPECT_EQ(column(id, "original_amount").toCurrency(), dollars("250.5"));
        EXPECT_EQ(column(id, "original_date").toDate()->date(), QDate(2026, 3, 4));
    }
}

// A refund being typed counts as the printed schedules count it once it is stored, and only once:
// its amount comes off a window only where the expenditure it refunds lies in that window too, and
// the amount paid before the program counts from the cycle's start. The same receipt saved and
// opened again shows the same figures. The cycle is 2026; the primary on 05/19/2026 opens the
// current election on 05/20/2026.
TEST_F(Summary, ARefundTypedIsSummedAsTheBooksWillSumItOnceStored)
{
    insert("comm_election", {{"Committee_id", committee}, {"election_type_code", "PR1"}, {"election_date", "2026-05-19"}});
    chooseCommittee(committee);
    struct Case {
        const char* what;
        const char* refundedDay;     // of the expenditure of $1,200.00 refunded by $75.00 on 06/10/2026
        const char* paidBefore;      // an amount paid before the program, recorded on 03/01/2026
        QString expected;
    };
    const Case cases[] = {
        {"the refunded expenditure in the current election", "2026-06-01", nullptr,
         sums("$1,165.00", "$1,165.00", "$1,165.00")},
        {"in the election before", "2026-02-01", nullptr, sums("$1,165.00", "$1,165.00", "$40.00")},
        {"in the cycle before", "2025-02-01", nullptr, sums("$40.00", "$40.00", "$40.00")},
        {"with an amount paid before the program", "2026-02-01", "500", sums("$1,665.00", "$1,665.00", "$540.00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long shop = addName(QString("PRINT SHOP ") + c.refundedDay);
        const long spent = addRow("expenditures", {{"Name_ID", shop}, {"type_code", "GEN"}, {"Amount", dollars("1200")},
                                                   {"trans_date", c.refundedDay}});
        addRow("expenditures", {{"Name_ID", shop}, {"type_code", "GEN"}, {"Amount", dollars("40")}, {"trans_date", "2026-06-02"}});
        if (c.paidBefore)
            insert("X_Comm_Name", {{"Committee_id", committee}, {"Name_ID", shop},
                                   {"pre_software_exp_amount", dollars(c.paidBefore)}, {"last_effective_date", "2026-03-01"}});
        long id = 0;
        openNew("RFND", [&](QDialog& d) {
            linkThrough(d, spent);
            fillGeneral(d, "75", "6/10/2026", kChecking);
            drive::type(box(d, "txtPurpose"), "PRINTING RETURNED");
            EXPECT_TRUE(panel(d).endsWith(c.expected)) << panel(d).toStdString();
            id = receipt(d).ReceiptID();
            click(button(d, "cmdAddClose"));
        });
        ASSERT_EQ(column(id, "expenditure_link").toLong(), spent) << shownBoxes().toStdString();
        openStored(id, 2, [&](QDialog& d) {
            EXPECT_TRUE(panel(d).endsWith(c.expected)) << "stored: " << panel(d).toStdString();
            click(button(d, "cmdCancel"));
        });
    }
}

TEST_F(Summary, AForgivenLoanIsLinkedThroughThePickerAndPaidByOneOfTheLoansNames)
{
    const long bank = addName("SMITH & SONS", true, {{"name_type_code", "FIN"}});
    const long lender =
        addName("TOM REED", true, {{"m_address1", "9 OAK RD"}, {"m_city", "ALDER"}, {"m_state", "QV"}, {"m_zip", "55501"}});
    const long endorser = addName("JANE DOE");
    // The loan, with its lender through "Lending Institution ..." and one endorser.
    const long loan = storedReceipt({{"Name_ID", lender}, {"type_code", "LOAN"}, {"Amount", dollars("5000")},
                                     {"trans_date", "2026-02-01"}, {"lender_id", bank}, {"loan_number", "LN-42"}});
    insert("receipts_endorsers", {{"Name_ID", endorser}, {"receipt_id", loan}, {"is_amount", true}, {"Amount", dollars("2500")}});

    long id = 0;
    openNew("FRLN", [&](QDialog& d) {
        EXPECT_EQ(button(d, "cmdLink")->text(), "Loan Proceed Link ...");
        linkThrough(d, loan);
        EXPECT_LT(receipt(d).NameID(), 1) << "a forgiven loan's payer is chosen among the loan's names";
        NameWindow seen;
        answerNameList(seen, endorser);
        click(button(d, "cmdNameFind"));
        EXPECT_EQ(seen.transType, "FRLN");
        EXPECT_EQ(seen.transUID, loan) << "Find Payer lists the loan's lender and endorsers";
        drive::type(box(d, "txtAmount"), "1000");
        drive::type(box(d, "txtDate"), "6/1/2026");
        drive::leaveTo(box(d, "txtAmount"));
        id = receipt(d).ReceiptID();
        click(button(d, "cmdAddClose"));
    });
    ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
    EXPECT_TRUE(boxes->shown[0].text.startsWith("New Forgiven Loan Message")) << "only the notice of a new forgiven loan";
    EXPECT_EQ(column(id, "receipt_link").toLong(), loan);
    EXPECT_EQ(column(id, "Name_ID").toLong(), endorser);
    EXPECT_EQ(column(id, "original_amount").toCurrency(), dollars("5000"));
    openStored(id, 2, [&](QDialog& d) {
        EXPECT_TRUE(panel(d).startsWith("Lender:\n  TOM REED\n  9 OAK RD\n  ALDER, QV 55501\nNumber of Payers: 1\n"))
            << panel(d).toStdString();
        click(button(d, "cmdCancel"));
    });
}

// The picker opened on the receipt's current link and confirmed at once: a refund takes the
// linked row's name as its contributor, a forgiven loan and a goods-and-services receipt keep
// theirs; the same link again reads nothing for the panel.
TEST_F(Summary, TheCurrentLinkConfirmedAtOnce)
{
    const long contributor = addName("ANN LEE FOR ALL");
    const long other = addName("ALDER PRINT SHOP");
    struct Case {
        const char* type;
        const char* linkColumn;
        long linked;
        long contributorAfter;
    };
    const long spent = addRow("expenditures", {{"Name_ID", other}, {"type_code", "GEN"}, {"Amount", dollars("80")},
                                               {"trans_date", "2026-03-04"}});
    const long loan = storedReceipt({{"Name_ID", other}, {"type_code", "LOAN"}, {"trans_date", "2026-02-01"}});
    const long event = addRow("gns", {{"Name_ID", other}, {"start_date", "2006-04-01"}, {"end_date", "2006-04-02"}});
    const Case cases[] = {
        {"RFND", "expenditure_link", spent, other},
        {"FRLN", "receipt_link", loan, contributor},
        {"GNS", "gns_link", event, contributor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const long id = storedReceipt({{"Name_ID", contributor}, {"type_code", c.type}, {c.linkColumn, c.linked}});
        openStored(id, 2, [&](QDialog& d) {
            const QString before = panel(d);
            EXPECT_TRUE(before.contains("ALDER PRINT SHOP")) << before.toStdString();
            // A change to the linked row's name shows only when the link changes.
            exec("UPDATE name_info SET org_name = 'RENAMED' WHERE unique_id = ?", {other});
            drive::nested(*dialogs, "frmTransLink",
                          [&](QDialog& l) {
                              drive::showActive(&l);
                              EXPECT_EQ(drive::rowCount(child<QTreeView>(&l, "lvTransList")), 1);
                              click(button(l, "cmdOk"));
                          },
                          [&] { click(button(d, "cmdLink")); });
            EXPECT_EQ(receipt(d).NameID(), c.contributorAfter);
            if (c.contributorAfter == contributor) {
                EXPECT_EQ(panel(d), before) << "the same link and name read nothing again";
            }
            click(button(d, "cmdCancel"));
        });
        exec("UPDATE name_info SET org_name = 'ALDER PRINT SHOP' WHERE unique_id = ?", {other});
    }
}

// Add Exist keeps the refund's link for the next refund, and the next one keeps the refunded
// expenditure's amount and date as well, though the panel reads the same link no more.
TEST_F(Summary, TheRefundAfterAddExistKeepsWhatItRefunds)
{
    const long shop = addName("ALDER PRINT SHOP");
    const long spent = addRow("expenditures", {{"Name_ID", shop}, {"type_code", "GEN"}, {"Amount", dollars("250.5")},
                                               {"trans_date", "2026-03-04"}});
    openNew("RFND", [&](QDialog& d) {
        linkThrough(d, spent);
        for (const char* amount : {"10", "20"}) {
            fillGeneral(d, amount, "6/1/2026", kChecking);
            drive::type(box(d, "txtPurpose"), "PRINTING RETURNED");
            boxes->clear();
            click(button(d, amount == QLatin1String("10") ? "cmdAddExist" : "cmdAddClose"));
            EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
        }
    });
    ASSERT_EQ(count("receipts"), 2);
    EXPECT_EQ(scalar("SELECT count(*) FROM receipts WHERE expenditure_link = ? AND original_amount = ? "
                     "AND date(original_date) = '2026-03-04'",
                     {spent, dollars("250.5")})
                  .toLong(),
              2);
}

// A link of another kind does not survive a change of type: a debt payment made a refund must be
// linked to the expenditure it refunds, and keeps no debt.
TEST_F(Summary, AChangeOfTypeDropsALinkOfAnotherKind)
{
    const long ann = addName("ANN LEE FOR ALL");
    const long debt = addRow("debts", {{"type_code", "TO"}, {"Name_ID", ann}, {"begin_balance", dollars("500")},
                                       {"amount_incurred", dollars("0")}, {"start_date", "2026-01-01"}});
    const long spent = addRow("expenditures", {{"Name_ID", ann}, {"type_code", "GEN"}, {"Amount", dollars("80")},
                                               {"trans_date", "2026-03-04"}});
    const long payment = storedReceipt({{"type_code", "DEBT"}, {"Name_ID", ann}, {"debt_link", debt}, {"trans_date", "2026-03-10"},
                                        {"payment_form", "CSH"}, {"Purpose", "RETURNED"}});
    openStored(payment, 2, [&](QDialog& d) {
        ASSERT_EQ(receipt(d).LinkID(), debt);
        drive::choose(list(d, "cboType"), "REFUND OF AN EXPENDITURE");
        EXPECT_LT(receipt(d).LinkID(), 1);
        EXPECT_FALSE(panel(d).contains("Debtor")) << panel(d).toStdString();
        drive::choose(list(d, "cboAccount"), kChecking);
        boxes->clear();
        click(button(d, "cmdAddClose"));
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains("This receipt must be linked in order to process it correctly."))
            << shownBoxes().toStdString();
        linkThrough(d, spent);
        boxes->clear();
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    EXPECT_EQ(column(payment, "expenditure_link").toLong(), spent);
    EXPECT_TRUE(column(payment, "debt_link").isNull());
    EXPECT_EQ(column(payment, "original_amount").toCurrency(), dollars("80"));
}

}
