// Loans on the receipt schedules: the endorsers under each loan with their shares, the forgiver
// under a forgiven loan, and the loans still owed at the period's end with their balances, for
// the reports and committees that list them.
#include "ReceiptBooks.h"
#include "ReportTablesReceipts.h"

using tw::Value;

namespace {

// The loan tests share one lender, a bank added once the base class has set up its books, so
// loans, forgiveness and repayments hang on the same contributor. A test enters receipts and
// expenditures, runs build() on a report, and compares the rows which that build wrote for the
// receipts and for the people under the loans.
class ReceiptLoans : public twtest::ReceiptBooks {
protected:
    void SetUp() override
    {
        ReceiptBooks::SetUp();
        bank = addName("FIRST BANK", true, {{"name_type_code", "FIN"}});
    }
    long bank = 0;
};

TEST_F(ReceiptLoans, EndorsersStandUnderTheirLoanByNameWithTheirShare)
{
    const long loan = receipt("LOAN", "1000.00", "2024-02-01", bank);
    const long bare = receipt("LOAN", "200.00", "2024-02-02", bank);
    const long zulu = individual("ZED", "ZULU");
    const long adams = individual("ABE", "ADAMS");
    // A share is a percentage of the loan, while an amount stands as entered: 25 percent of 1000
    // comes out as 250, and ADAMS keeps 300. ZULU is entered first, so the name order expected
    // below cannot come from the order of entry.
    endorser(loan, zulu, {{"is_amount", false}, {"Share", 25.0}});
    endorser(loan, adams, {{"is_amount", true}, {"Amount", dollars("300")}});
    ASSERT_TRUE(build(b.report2007));
    const QString loanRow = ownRow(b.report2007, loan, "unique_id");
    const QString bareRow = ownRow(b.report2007, bare, "unique_id");
    // A loan without endorsers still gets one row, tied to its receipt row by report_receipt_id
    // but with NULL original ids, an empty name and a NULL amount. Its is_amount is False, as for
    // an endorser of a share, so that column alone does not tell the two apart.
    EXPECT_EQ(rows("2002_Report_Receipt_Individual", b.report2007,
                   "report_receipt_id, original_receipt_id, original_name_id, name, is_amount, amount, zip, phone"),
              (QStringList{bareRow + "|NULL|NULL||False|NULL||NULL",
                           QString("%1|%2|%3|ABE ADAMS|True|300|12345|(555) 555-0000").arg(loanRow).arg(loan).arg(adams),
                           QString("%1|%2|%3|ZED ZULU|False|250|12345|(555) 555-0000").arg(loanRow).arg(loan).arg(zulu)}));
    // A report without loans writes none.
    EXPECT_TRUE(build(b.report2003));
    EXPECT_EQ(count("2002_Report_Receipt_Individual", b.report2003), 0);
}

// A qualifying report prints a loan as it was lent, for a repayment is no refund of it; an endorser
// of a share endorses that share of the loan as it was lent.
TEST_F(ReceiptLoans, AQualifyingReportsEndorserOfAShareEndorsesItOfTheLoanAsLent)
{
    const long r = reportOver("2024-01-01", "2024-03-31", "2007", {{"Sub_type_code", "JQY"}, {"Sub_type_desc", "JUDICIAL"}});
    const long loan = receipt("LOAN", "1000.00", "2024-02-01", bank);
    // The repayment leaves 600 owed, which separates the two possible bases: 25 percent of the
    // loan as lent is 250, of the remainder it would be 150. The loan row's own amount likewise
    // stays 1000.
    expenditure("LNRP", "400.00", "2024-03-01", bank, {{"receipt_link", loan}, {"original_amount", dollars("1000")}});
    endorser(loan, individual("ZED", "ZULU"), {{"is_amount", false}, {"Share", 25.0}});
    ASSERT_TRUE(build(r));
    EXPECT_EQ(ownRow(r, loan, "amount"), "1000");
    EXPECT_EQ(rows("2002_Report_Receipt_Individual", r, "original_receipt_id, amount"), QStringList{QString("%1|250").arg(loan)});
}

TEST_F(ReceiptLoans, AForgivenLoanHasItsForgiverOnThe2003FormsAndItsBalance)
{
    const long loan = receipt("LOAN", "1000.00", "2024-01-15", bank);
    const long later = receipt("LOAN", "700.00", "2024-07-15", bank);
    const long forgiven = receipt("FRLN", "200.00", "2024-05-01", bank, {{"receipt_link", loan}});
    // This loan is dated 7/15, after the period set below, while its forgiveness on 6/1 falls
    // inside it. The forgiveness is still listed and shows the loan's date, but the original
    // amount is NULL.
    const long early = receipt("FRLN", "100.00", "2024-06-01", bank, {{"receipt_link", later}});
    for (long r : {b.report2003, b.report2007}) {
        // Both reports get the same quarter, so one set of books and one expected row serve both
        // form versions. The first loan lies before this window and its forgiveness inside it,
        // which leaves a balance of 1000 - 200 = 800.
        exec("UPDATE comm_report_new SET start_date = '2024-04-01', end_date = '2024-06-30' WHERE unique_id = ?", {r});
        ASSERT_TRUE(build(r));
        EXPECT_EQ(ownRow(r, forgiven, "type_code, type_desc, original_date, original_amount, Balance, form_number"),
                  "FRLN|Forgiven Loan|1/15/2024|1000|800|1440");
        EXPECT_EQ(ownRow(r, early, "original_date, original_amount"), "7/15/2024|NULL") << "a loan dated after the period";
    }
    const QString forgivenRow = ownRow(b.report2003, forgiven, "unique_id");
    // The forgiver's row has two links: original_id is the forgiveness receipt and
    // original_receipt_id the loan it forgives. It is stored as an amount with share 0, and that
    // amount is the sum forgiven, 200 or 100, not the loan's 1000 or 700.
    EXPECT_EQ(rows("2002_Report_Receipt_Individual", b.report2003,
                   "report_receipt_id, original_id, original_receipt_id, original_name_id, is_amount, share, amount"),
              (QStringList{QString("%1|%2|%3|%4|True|0|200").arg(forgivenRow).arg(forgiven).arg(loan).arg(bank),
                           QString("%1|%2|%3|%4|True|0|100")
                               .arg(ownRow(b.report2003, early, "unique_id"))
                               .arg(early)
                               .arg(later)
                               .arg(bank)}));
    EXPECT_EQ(count("2002_Report_Receipt_Individual", b.report2007), 0) << "the 2007 forms print no forgivers";
}

TEST_F(ReceiptLoans, LoansOwedAtThePeriodsEndAreListedWithWhatIsLeftOfThem)
{
    auto loan = [&](const char* amount, const char* date) { return receipt("LOAN", amount, date, bank); };
    auto forgive = [&](long l, const char* amount) { receipt("FRLN", amount, "2023-09-01", bank, {{"receipt_link", l}}); };
    // The id of the repayment is handed back because a refund of it by the lender is entered as a
    // receipt linked to that expenditure.
    auto repay = [&](long l, const char* amount, const char* date) {
        return expenditure("LNRP", amount, date, bank, {{"receipt_link", l}});
    };
    const long owed = loan("1000.00", "2023-06-01");
    forgive(owed, "200.00");
    repay(owed, "300.00", "2024-02-01");
    const long repaidLater = loan("1000.00", "2023-06-02");
    forgive(repaidLater, "200.00");
    // Dated after the period's end, this repayment does not count yet: the balance is 1000 - 200 =
    // 800, not 500.
    repay(repaidLater, "300.00", "2024-04-15");
    const long cameBack = loan("1000.00", "2023-06-03");
    forgive(cameBack, "200.00");
    const long back = repay(cameBack, "300.00", "2024-02-01");
    // The bank returns the 300 repaid, so that part is owed again: 1000 - 200 - 300 + 300 = 800.
    // The refund is also a receipt of the period, with its own row on 1240.
    const long refund = receipt("RFND", "300.00", "2024-03-01", bank, {{"expenditure_link", back}});
    const long refunded = loan("600.00", "2023-06-04");
    // A refund paid out against the loan lowers the balance as a repayment does: 600 - 100 = 500.
    expenditure("RFND", "100.00", "2024-01-20", bank, {{"receipt_link", refunded}});
    const long paidOff = loan("500.00", "2023-06-05");
    forgive(paidOff, "200.00");
    // The repayment on 3/31 still counts, so 500 - 200 - 300 = 0, and a loan with nothing left
    // gets no row.
    repay(paidOff, "300.00", "2024-03-31");
    const long overpaid = loan("500.00", "2023-06-06");
    // Repaying more than was lent leaves 500 - 600 = -100. The loan stays listed, so the rule is a
    // balance other than zero, not one above zero.
    repay(overpaid, "600.00", "2024-03-01");
    // A loan received in the period has two rows: the receipt on 1410 without a balance, and the
    // owed loan on 1430 with all 1000 still due.
    const long ofThePeriod = loan("1000.00", "2024-02-10");
    const long afterTheEnd = loan("1000.00", "2024-04-10");

    ASSERT_TRUE(build(b.report2007));
    EXPECT_EQ(rows("2002_Report_Receipt", b.report2007,
                   "original_id, type_code, amount, balance, original_date, original_amount, is_prior, form_number"),
              (QStringList{QString("%1|LOAN|1000|NULL|NULL|NULL|False|1410").arg(ofThePeriod),
                           QString("%1|RFND|300|NULL|NULL|NULL|False|1240").arg(refund),
                           QString("%1|LOAN|1000|500|6/1/2023|1000|False|1430").arg(owed),
                           QString("%1|LOAN|1000|800|6/2/2023|1000|False|1430").arg(repaidLater),
                           QString("%1|LOAN|1000|800|6/3/2023|1000|False|1430").arg(cameBack),
                           QString("%1|LOAN|600|500|6/4/2023|600|False|1430").arg(refunded),
                           QString("%1|LOAN|500|-100|6/6/2023|500|False|1430").arg(overpaid),
                           QString("%1|LOAN|1000|1000|2/10/2024|1000|False|1430").arg(ofThePeriod)}));
    EXPECT_EQ(receiptRow(b.report2007, paidOff, "balance"), "none");
    EXPECT_EQ(receiptRow(b.report2007, afterTheEnd, "balance"), "none");
    // The owed loans' line totals what is owed, not what was lent.
    EXPECT_EQ(rows("2002_Report_Receipt", b.report2007, "DISTINCT form_number, amount_max", "form_number"),
              (QStringList{"1240|300", "1410|1000", "1430|3500"}));
}

TEST_F(ReceiptLoans, ReportsAndCommitteesWithoutOrdinarySchedulesListNoOwedLoans)
{
    receipt("LOAN", "1000.00", "2023-06-01", bank);
    struct Case {
        const char* what;
        const char* subType;
        const char* committeeType;
        long report;
    };
    // The first four cases vary only the report's sub type, the next two only the committee's
    // type. The last one finds the same loan listed, which shows that the zeros before it come
    // from those types and not from the books.
    const Case cases[] = {
        {"CIX", "CIX", "CAN", b.report2007}, {"JQY", "JQY", "CAN", b.report2007},   {"VEQ", "VEQ", "CAN", b.report2007},
        {"MVEQ", "MVEQ", "CAN", b.report2007}, {"IXE", "QTR1", "IXE", b.report2007}, {"527", "QTR1", "527", b.report2007},
        {"1998 forms", "QTR3", "CAN", b.report1998}, {"an ordinary report", "QTR1", "CAN", b.report2007},
    };
    for (const Case& c : cases) {
        // The cases share one committee and mostly one report, so both types are written anew each
        // time and nothing carries over from the case before.
        exec("UPDATE comm_report_new SET Sub_type_code = ? WHERE unique_id = ?", {c.subType, c.report});
        exec("UPDATE comm_info SET comm_type_code = ? WHERE unique_id = ?", {c.committeeType, b.committee});
        chooseCommittee(b.committee);
        ASSERT_TRUE(build(c.report)) << c.what;
        const long owed = long(scalar("SELECT count(*) FROM \"2002_Report_Receipt\" WHERE report_id = ? "
                                      "AND outstanding_loan_flag = 1",
                                      {c.report})
                                   .toLong());
        // The label is turned into a std::string because comparing two const char pointers would
        // compare addresses, not text.
        EXPECT_EQ(owed, std::string(c.what) == "an ordinary report" ? 1 : 0) << c.what;
    }
}

}
