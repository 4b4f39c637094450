// The debts of a report's snapshot with their figures for the period and their incurred items,
// its account transfers, the administrative support received, and its exempt sales plans with the
// proceeds to date of the election cycle and the sale items linked to them.
#include "AppError.h"
#include "RebuildFixture.h"

using tw::Value;

namespace {

// Each test writes books for committee c, rebuilds the snapshot of its first-quarter 2024 report
// r, and compares the stored rows as text. Most entries sit on or beside the edges of that period,
// 01/01/2024 to 03/31/2024, because the edges decide what is listed.
class DebtsAndSales : public twtest::RebuildFixture {
protected:
    void SetUp() override
    {
        RebuildFixture::SetUp();
        // A two-year cycle, 01/01/2023 to 12/31/2024.
        c = committee({{"election_cycle_length", 2}, {"last_election_year", 2024}});
        creditor = addName("ACME PRINTING");
        // Needs c, so it follows committee(). Receipts written without a date_last_modified of
        // their own take this one, which report_support later shows as Date_entered, 4/2/2024
        // 8:00:00 AM.
        rowDefaults = {{"Committee_id", c}, {"date_last_modified", "2024-04-02 08:00:00"}};
        r = report(c);
    }
    // The end balance is the stored present one, and nothing here keeps it in step with the items
    // and payments a test adds. An empty Value stands for a debt with no balance stored. Entries
    // in more replace the defaults, as when a test empties start_date.
    long debt(const char* type, const char* begin, Value end, const char* start, Cols more = {})
    {
        Cols cols{{"Committee_id", c}, {"Name_ID", creditor}, {"type_code", type}, {"begin_balance", dollars(begin)},
                  {"End_balance", end}, {"start_date", start}, {"Description", "PRINTING"}, {"Comment", "NET 30"},
                  {"date_last_modified", "2023-05-06"}};
        merge(cols, std::move(more));
        return insert("debts", cols);
    }
    // The amount is a Value rather than text so that a test can store an item without one.
    long incurred(long debtID, Value amount, const char* date, Cols more = {})
    {
        Cols cols{{"Committee_id", c}, {"debt_id", debtID}, {"Amount", amount}, {"trans_date", date}};
        merge(cols, std::move(more));
        return insert("debts_incurred_items", cols);
    }
    // Both helpers write the kind DEBT linked to the debt; the debt's own type decides which of
    // them counts. Expenditures pay a BY debt and receipts pay a TO debt.
    long paidBy(long debtID, const char* amount, const char* date) { return expenditure("DEBT", amount, date, {{"debt_link", debtID}}); }
    long paidTo(long debtID, const char* amount, const char* date) { return receipt("DEBT", amount, date, {{"debt_link", debtID}}); }
    QStringList figures()
    {
        // Rows come back by the snapshot's own unique_id, that is in the order the rebuild wrote
        // them. The expected lists therefore put BY debts before TO debts, whatever order the test
        // created them in.
        return rows("report_debt", r, "original_id, type_code, begin_balance, amount_incurred, amount_paid, End_balance");
    }
    static QString line(long id, const char* rest) { return QString::number(id) + u'|' + QString::fromLatin1(rest); }

    long c = 0;
    long r = 0;
    long creditor = 0;
};

TEST_F(DebtsAndSales, EachDebtsFiguresForThePeriodFromTheBooks)
{
    // Owed by the committee: 1,000 + 200 - 300 before the period; 50 incurred and 100 paid in it.
    const long owed = debt("BY", "1000.00", dollars("850.00"), "2023-06-01");
    // Dated before the period, so it raises the opening balance and is not part of the amount
    // incurred.
    incurred(owed, dollars("200.00"), "2023-09-01");
    incurred(owed, dollars("50.00"), "2024-02-01");
    paidBy(owed, "300.00", "2023-10-01");
    paidBy(owed, "100.00", "2024-03-01");
    paidTo(owed, "75.00", "2024-02-10");                          // a receipt pays no debt the committee owes
    expenditure("OPER", "60.00", "2024-02-11", {{"debt_link", owed}});   // nor does another kind of payment
    // Owed to the committee: paid by receipts.
    const long lent = debt("TO", "500.00", dollars("350.00"), "2023-01-15");
    // Received before the period, so it lowers the opening balance from 500 to 450. The 100
    // received in January is the period's payment, and the expenditure after it is ignored because
    // the debt is of type TO.
    paidTo(lent, "50.00", "2023-12-01");
    paidTo(lent, "100.00", "2024-01-20");
    paidBy(lent, "30.00", "2024-01-21");
    // Neither kind: nothing counts as paid.
    const long odd = debt("XX", "40.00", dollars("45.00"), "2023-01-15");
    incurred(odd, dollars("5.00"), "2024-01-05");
    paidBy(odd, "10.00", "2024-01-06");
    paidTo(odd, "10.00", "2024-01-07");
    // Owed at the start, nothing since: listed as it stood.
    const long standing = debt("BY", "80.00", dollars("80.00"), "2022-01-01");
    // Another committee's payment of the same debt does not count.
    expenditure("DEBT", "999.00", "2024-02-01", {{"debt_link", owed}, {"Committee_id", c + 1}});

    ASSERT_TRUE(snapshot(c, r));
    // The closing figure is opening plus incurred less paid: 900 + 50 - 100 = 850 for owed, 450 +
    // 0 - 100 = 350 for lent. The odd debt ends at 40 + 5 = 45, with neither of its payments of 10
    // taken off.
    EXPECT_EQ(figures(), (QStringList{line(owed, "BY|900|50|100|850"), line(standing, "BY|80|0|0|80"),
                                      line(lent, "TO|450|0|100|350"), line(odd, "XX|40|5|0|45")}));
    // Date_entered is the debt's date_last_modified. The expected date_logged is a constant, so
    // this holds only while the time the rebuild records is a fixed one.
    EXPECT_EQ(rows("report_debt", r, "Original_Name_id, Name, Description, Comment, Date_entered, date_logged").first(),
              QString::number(creditor) + "|ACME PRINTING|PRINTING|NET 30|5/6/2023|6/15/2026 10:30:00 AM");
}

TEST_F(DebtsAndSales, WhichDebtsAReportLists)
{
    // Paid off now: listed only when something happened on it on or after the first day of the
    // period, as the printed schedule lists it.
    const long paidBeforeTheFirstDay = debt("BY", "100.00", dollars("0.00"), "2023-06-01");
    // The afternoon hour checks that the last day before the period stays outside it. With a zero
    // balance and nothing later, this debt is left out.
    paidBy(paidBeforeTheFirstDay, "100.00", "2023-12-31 15:00:00");
    const long paidOnTheFirstDay = debt("BY", "100.00", dollars("0.00"), "2023-06-01");
    // A time of day on the first day is inside the period, so the debt is listed: 100 opening, 100
    // paid, 0 left.
    paidBy(paidOnTheFirstDay, "100.00", "2024-01-01 15:00:00");
    const long paidTheDayAfter = debt("BY", "100.00", dollars("0.00"), "2023-06-01");
    paidBy(paidTheDayAfter, "100.00", "2024-01-02");
    const long repaidToUs = debt("TO", "20.00", dollars("0.00"), "2023-06-01");
    paidTo(repaidToUs, "20.00", "2024-02-02");
    // Settled now, and its one entry is a receipt, which does not count for a BY debt. It is
    // therefore missing from the expected list, although the receipt is dated inside the period.
    const long receiptOnABy = debt("BY", "20.00", dollars("0.00"), "2023-06-01");
    paidTo(receiptOnABy, "20.00", "2024-02-02");                 // the wrong kind of payment for the test
    const long incurredLater = debt("BY", "0.00", dollars("0.00"), "2023-06-01");
    // Opening and closing are both zero here. The debt is listed for its movement alone: 0 + 15 -
    // 15 = 0.
    incurred(incurredLater, dollars("15.00"), "2024-02-01");
    paidBy(incurredLater, "15.00", "2024-02-01");
    // No present balance stored (older books kept none): listed while its books owe, as the
    // summary's debts owed count it; here 100.00 less the 10.00 paid in the period.
    const long unbalanced = debt("BY", "100.00", Value(), "2023-06-01");
    // The closing figure expected is the computed 90, so a missing stored balance is not read as
    // zero.
    paidBy(unbalanced, "10.00", "2024-02-01");
    // Not yet begun, or deleted before the period; deleted on its first day counts.
    debt("BY", "100.00", dollars("100.00"), "2024-04-01");
    // Deleted on the evening before the first day, so it is out, while the next one, deleted on
    // the morning of the first day, is in. The comparison goes by day and not by hour.
    debt("BY", "100.00", dollars("100.00"), "2023-06-01", {{"date_deleted", "2023-12-31 20:00:00"}});
    const long deletedOnTheFirstDay = debt("BY", "100.00", dollars("100.00"), "2023-06-01",
                                           {{"date_deleted", "2024-01-01 08:00:00"}});
    // Begun at noon on the last day and still within the period. Its balance of 10 appears as the
    // opening figure, although the debt did not exist when the period started.
    const long beginsOnTheLastDay = debt("TO", "10.00", dollars("10.00"), "2024-03-31 12:00:00");
    // Without a day it began: owed all along.
    const long undated = debt("BY", "25.00", dollars("25.00"), "2023-06-01", {{"start_date", Value()}});
    // Selected, but with nothing to show: its name is the report's all the same.
    const long nothingYet = addName("LATER LENDER");
    const long later = debt("BY", "0.00", dollars("300.00"), "2023-06-01", {{"Name_ID", nothingYet}});
    // Incurred after the period, so the debt's figures up to 03/31/2024 are all zero despite a
    // stored balance of 300. No debt row is written for it, yet its name is copied, as the count
    // for nothingYet below checks.
    incurred(later, dollars("300.00"), "2024-05-01");
    // Without a name.
    const long nameless = debt("TO", "5.00", dollars("5.00"), "2023-06-01", {{"Name_ID", Value()}});
    // Another committee's.
    debt("BY", "100.00", dollars("100.00"), "2023-06-01", {{"Committee_id", c + 1}});

    ASSERT_TRUE(snapshot(c, r));
    // BY debts in the order they were made, then TO debts in theirs. The list is compared whole,
    // so a debt wrongly listed fails the test just as a missing one does.
    EXPECT_EQ(figures(), (QStringList{line(paidOnTheFirstDay, "BY|100|0|100|0"), line(paidTheDayAfter, "BY|100|0|100|0"),
                                      line(incurredLater, "BY|0|15|15|0"), line(unbalanced, "BY|100|0|10|90"),
                                      line(deletedOnTheFirstDay, "BY|100|0|0|100"),
                                      line(undated, "BY|25|0|0|25"), line(repaidToUs, "TO|20|0|20|0"),
                                      line(beginsOnTheLastDay, "TO|10|0|0|10"), line(nameless, "TO|5|0|0|5")}));
    // The nameless debt is the last TO debt made, hence the last row. Its name id stays Null,
    // while its name is stored as empty text.
    EXPECT_EQ(rows("report_debt", r, "Original_Name_id, Name").last(), "NULL|");
    EXPECT_EQ(scalar("SELECT count(*) FROM report_name WHERE Report_id = ? AND original_id = ?", {r, nothingYet}).toLong(), 1);
    // Almost every debt here shares this creditor, and the report still holds the name once.
    EXPECT_EQ(scalar("SELECT count(*) FROM report_name WHERE Report_id = ? AND original_id = ?", {r, creditor}).toLong(), 1);
    (void)paidBeforeTheFirstDay;
    (void)receiptOnABy;
}

TEST_F(DebtsAndSales, TheIncurredItemsOfTheDebtsListed)
{
    // The stored balance of 100 is deliberately not the total of the items. The snapshot shows 30
    // opening from the December item, 40 + 0 + 30 + 30 = 100 incurred and 130 closing, so the
    // closing figure comes from the items and not from End_balance.
    const long listed = debt("BY", "0.00", dollars("100.00"), "2023-06-01");
    const long supplier = addPerson("SAM", "SUPPLY");
    const long onStart = incurred(listed, dollars("40.00"), "2024-01-01",
                                  {{"Name_ID", supplier}, {"purpose_type_codes", "P"}, {"Description", "FLYERS"},
                                   {"Comment", "RUSH"}, {"date_last_modified", "2024-01-02"}});
    // Five in the afternoon on the last day is still in the period. The missing amount is stored
    // as 0 in the snapshot and adds nothing to the debt's figures.
    const long onEnd = incurred(listed, Value(), "2024-03-31 17:00:00");
    // One day before and one day after the period, so neither item is listed. The first still
    // counts in the opening balance of 30; the second counts nowhere.
    incurred(listed, dollars("30.00"), "2023-12-31");
    incurred(listed, dollars("30.00"), "2024-04-01");
    // Items that older books mark deleted are listed, as the printed schedule lists them.
    const long deletedBefore = incurred(listed, dollars("30.00"), "2024-02-01", {{"date_deleted", "2023-12-31"}});
    const long deletedOnStart = incurred(listed, dollars("30.00"), "2024-02-01", {{"date_deleted", "2024-01-01"}});
    // A debt with nothing in the period has no items listed.
    const long quiet = debt("BY", "0.00", dollars("0.00"), "2023-06-01");
    // The only item falls after the period, so every figure is zero and neither the debt nor its
    // item is stored.
    incurred(quiet, dollars("10.00"), "2024-05-01");

    ASSERT_TRUE(snapshot(c, r));
    // A single row is expected, because the quiet debt is not stored. Each item carries two links:
    // this new row's id as Report_debt_id and the id in the books as Original_debt_id.
    const QString debtRow = scalar("SELECT unique_id FROM report_debt WHERE Report_id = ?", {r}).text();
    EXPECT_EQ(rows("report_debt_item", r,
                   "original_id, Report_debt_id, Original_debt_id, Original_Name_id, Name, Amount, trans_date, purpose_type, "
                   "Description, Date_entered"),
              (QStringList{QString("%1|%2|%3|%4|SAM SUPPLY|40|1/1/2024|P|FLYERS|1/2/2024").arg(onStart).arg(debtRow).arg(listed).arg(supplier),
                           QString("%1|%2|%3|NULL||0|3/31/2024 5:00:00 PM|NULL|NULL|NULL").arg(onEnd).arg(debtRow).arg(listed),
                           QString("%1|%2|%3|NULL||30|2/1/2024|NULL|NULL|NULL").arg(deletedBefore).arg(debtRow).arg(listed),
                           QString("%1|%2|%3|NULL||30|2/1/2024|NULL|NULL|NULL").arg(deletedOnStart).arg(debtRow).arg(listed)}));
    // The figures count every item dated before or in the period, deleted or not.
    EXPECT_EQ(figures(), QStringList{line(listed, "BY|30|100|0|130")});
}

TEST_F(DebtsAndSales, TransfersAndSupportOfThePeriod)
{
    auto transfer = [&](Value amount, const char* date, Cols more = {}) {
        Cols cols{{"Committee_id", c}, {"Account_from_code", "CHK1"}, {"account_to_code", "SAV1"}, {"payment_form", "CHK"},
                  {"payment_number", "1001"}, {"Amount", amount}, {"trans_date", date}, {"Purpose", "RESERVE"},
                  {"Comment", "MONTHLY"}, {"date_last_modified", "2024-04-03"}};
        merge(cols, std::move(more));
        return insert("transfers", cols);
    };
    const long onStart = transfer(dollars("250.00"), "2024-01-01");
    // A transfer without an amount is kept and stored as 0, and the afternoon of the last day
    // still belongs to the period.
    const long onEnd = transfer(Value(), "2024-03-31 16:00:00");
    // The day before and the day after the period; neither may appear in the list below.
    transfer(dollars("1.00"), "2023-12-31");
    transfer(dollars("1.00"), "2024-04-01");
    // Transfers and support that older books mark deleted are in the report, as the printed
    // schedules list them.
    const long deletedBefore = transfer(dollars("1.00"), "2024-02-01", {{"date_deleted", "2023-12-31"}});
    const long deletedOnStart = transfer(dollars("2.00"), "2024-02-01", {{"date_deleted", "2024-01-01 10:00:00"}});
    transfer(dollars("1.00"), "2024-02-01", {{"Committee_id", c + 1}});

    const long parent = addName("QUARVEL MILLS INC", true, {{"Tav_ID", "ORG-1"}});
    // Support has no table of its own in the books. It is a receipt of kind ADSP, and its
    // support_type_code becomes the type_code of the snapshot.
    const long supportOnStart = receipt("ADSP", "75.00", "2024-01-01",
                                        {{"Name_ID", parent}, {"support_type_code", "RENT"}, {"Description", "OFFICE SPACE"},
                                         {"Comment", "JANUARY"}});
    // The Null in the extra columns replaces the 0.00 passed as the amount, and the snapshot
    // stores it as 0. Without a Name_ID the parent's name comes out as empty text.
    const long supportOnEnd = receipt("ADSP", "0.00", "2024-03-31 09:00:00", {{"support_type_code", "STAF"}, {"Amount", Value()}});
    // Same name but another kind of receipt, so it is not support. It does give the rebuild one
    // more chance to copy the parent's name, which must still be there only once.
    receipt("GEN", "10.00", "2024-02-01", {{"Name_ID", parent}});
    receipt("ADSP", "5.00", "2023-12-31", {{"Name_ID", parent}});
    const long supportDeletedBefore =
        receipt("ADSP", "5.00", "2024-02-01", {{"Name_ID", parent}, {"date_deleted", "2023-12-31"}});
    const long supportDeletedOnStart = receipt("ADSP", "6.00", "2024-02-01", {{"Name_ID", parent}, {"date_deleted", "2024-01-01"}});
    receipt("ADSP", "5.00", "2024-02-01", {{"Name_ID", parent}, {"Committee_id", c + 1}});

    ASSERT_TRUE(snapshot(c, r));
    EXPECT_EQ(rows("report_transfer", r,
                   "original_id, Account_from_code, account_to_code, payment_form_code, payment_number, Amount, "
                   "trans_date, Purpose, Comment, Date_entered, date_logged"),
              (QStringList{QString("%1|CHK1|SAV1|CHK|1001|250|1/1/2024|RESERVE|MONTHLY|4/3/2024|6/15/2026 10:30:00 AM").arg(onStart),
                           QString("%1|CHK1|SAV1|CHK|1001|0|3/31/2024 4:00:00 PM|RESERVE|MONTHLY|4/3/2024|6/15/2026 10:30:00 AM").arg(onEnd),
                           QString("%1|CHK1|SAV1|CHK|1001|1|2/1/2024|RESERVE|MONTHLY|4/3/2024|6/15/2026 10:30:00 AM").arg(deletedBefore),
                           QString("%1|CHK1|SAV1|CHK|1001|2|2/1/2024|RESERVE|MONTHLY|4/3/2024|6/15/2026 10:30:00 AM").arg(deletedOnStart)}));
    EXPECT_EQ(rows("report_support", r,
                   "original_id, Original_Name_id, parent_entity_Name, type_code, type_desc, Amount, Description, Comment, "
                   "Date_entered, date_logged"),
              (QStringList{QString("%1|%2|QUARVEL MILLS INC|RENT||75|OFFICE SPACE|JANUARY|4/2/2024 8:00:00 AM|6/15/2026 10:30:00 AM")
                               .arg(supportOnStart).arg(parent),
                           QString("%1|NULL||STAF||0|NULL|NULL|4/2/2024 8:00:00 AM|6/15/2026 10:30:00 AM").arg(supportOnEnd),
                           QString("%1|%2|QUARVEL MILLS INC|NULL||5|NULL|NULL|4/2/2024 8:00:00 AM|6/15/2026 10:30:00 AM")
                               .arg(supportDeletedBefore).arg(parent),
                           QString("%1|%2|QUARVEL MILLS INC|NULL||6|NULL|NULL|4/2/2024 8:00:00 AM|6/15/2026 10:30:00 AM")
                               .arg(supportDeletedOnStart).arg(parent)}));
    // The supporter's name comes with its receipts, once: the support step copies no name of its own.
    EXPECT_EQ(scalar("SELECT count(*) FROM report_name WHERE Report_id = ? AND original_id = ?", {r, parent}).toLong(), 1);
}

TEST_F(DebtsAndSales, ExemptSalesWithTheCyclesProceedsToDate)
{
    auto plan = [&](const char* description, const char* submitted) {
        return insert("exempt_sales", {{"Committee_id", c}, {"Plan_desc", description}, {"submit_date", submitted},
                                       {"Account_Code", "CHK1"}});
    };
    // Writes what one report states for one plan. Total_items and Total_raised appear in the
    // snapshot as Items_sold and total_amount_raised.
    auto results = [&](long reportID, long planID, Value raised, Cols more = {}) {
        Cols cols{{"Report_id", reportID}, {"Committee_id", c}, {"exempt_sale_id", planID}, {"Total_items", 12},
                  {"Total_raised", raised}};
        merge(cols, std::move(more));
        insert("comm_report_exempt_sale", cols);
    };
    // Sale items are already in the report's own table before the rebuild. The rebuild updates
    // them in place with their link and their income instead of copying them from the books.
    auto saleItem = [&](long reportID, long planID, Value quantitySold, Value price, Value link = {}) {
        return insert("report_exempt_sale_item", {{"committee_id", c}, {"Report_id", reportID}, {"original_exempt_sale_id", planID},
                                                  {"quantity_sold", quantitySold}, {"party_price", price},
                                                  {"report_exempt_sale_id", link}});
    };
    const long bakeSale = plan("BAKE SALE", "2023-11-01");
    const long raffle = plan("RAFFLE", "2023-09-01");
    // This report's results for both plans; the earlier report of the cycle and its amendment; a
    // report before the cycle, one after this report's end, and another committee's report.
    results(r, bakeSale, dollars("100.00"), {{"Conducted_accordingly", true}, {"Conducted_accordingly_comments", "YES"},
                                             {"Exceeding_purchases", false}, {"Exceeding_purchases_comments", "NONE"}});
    results(r, raffle, dollars("50.00"));
    const long fourth = report(c, {{"Sub_type_code", "QTR4"}, {"report_year", 2023}, {"start_date", "2023-10-01"},
                                   {"end_date", "2023-12-31"}});
    results(fourth, bakeSale, dollars("30.00"));
    // Same year, code and dates as the report above, with a higher amendment_sequence. Its 35
    // replaces the 30 in the total to date. report() gives each row a Group_id of its own, so the
    // amendment is not recognised by that column.
    const long amended = report(c, {{"Sub_type_code", "QTR4"}, {"report_year", 2023}, {"start_date", "2023-10-01"},
                                    {"end_date", "2023-12-31"}, {"amendment_sequence", 1}});
    results(amended, bakeSale, dollars("35.00"));
    // Ends the day before the cycle begins. Its report_year stays 2024 from the defaults of
    // report(), so it is the dates that keep its 1,000 out.
    results(report(c, {{"start_date", "2022-10-01"}, {"end_date", "2022-12-31"}}), bakeSale, dollars("1000.00"));
    // Begins after this report ends, so its 500 is left out of the first total. It is counted
    // further down, by a report that ends later.
    const long second = report(c, {{"start_date", "2024-04-01"}, {"end_date", "2024-06-30"}});
    results(second, bakeSale, dollars("500.00"));
    const long other = committee({{"Comm_name", "OTHERS"}});
    // committee() makes the committee it adds the current one, so c has to be loaded again before
    // its reports are rebuilt.
    loadCommittee(c);
    const long theirs = insert("comm_report_new", {{"Committee_id", other}, {"start_date", "2023-10-01"}, {"end_date", "2023-12-31"}});
    // Shares the plan id with c's bake sale, so only the committee and the report keep its 7 out.
    insert("comm_report_exempt_sale", {{"Report_id", theirs}, {"Committee_id", other}, {"exempt_sale_id", bakeSale},
                                       {"Total_raised", dollars("7.00")}});
    // The sale items: this report's, the earlier report's (already linked), the next report's.
    const long cookies = saleItem(r, bakeSale, 20, dollars("2.50"));
    const long pies = saleItem(r, bakeSale, 3, dollars("8.00"));
    const long tickets = saleItem(r, raffle, 40, dollars("1.25"));
    const long unpriced = saleItem(r, raffle, 4, Value());
    const long earlierCookies = saleItem(amended, bakeSale, 10, dollars("2.50"), 4242);
    const long nextTickets = saleItem(second, raffle, 6, dollars("1.25"));

    ASSERT_TRUE(snapshot(c, r));
    // The total to date is 100 + 50 + 35 = 185. It covers all plans together, so both rows show
    // the same figure. The raffle comes first because it was submitted earlier, although it was
    // added second. Its flags, which were not given, come out as False.
    EXPECT_EQ(rows("report_exempt_sale", r,
                   "original_id, Plan_desc, submit_date, Account_Code, Items_sold, total_amount_raised, typeof(sum_to_date), "
                   "sum_to_date, Conducted_accordingly, Conducted_accordingly_comments, Exceeding_purchases, "
                   "Exceeding_purchases_comments"),
              (QStringList{QString("%1|RAFFLE|9/1/2023|CHK1|12|50|real|185|False|NULL|False|NULL").arg(raffle),
                           QString("%1|BAKE SALE|11/1/2023|CHK1|12|100|real|185|True|YES|False|NONE").arg(bakeSale)}));
    const QString raffleRow = scalar("SELECT unique_id FROM report_exempt_sale WHERE Report_id = ? AND original_id = ?", {r, raffle}).text();
    const QString bakeRow = scalar("SELECT unique_id FROM report_exempt_sale WHERE Report_id = ? AND original_id = ?", {r, bakeSale}).text();
    // The columns are joined inside the SQL, so the income is read as the raw stored number, in
    // ten-thousandths of a dollar, and not as an amount.
    auto item = [&](long id) {
        return query("SELECT ifnull(report_exempt_sale_id, 'NULL') || '|' || ifnull(actual_income, 'NULL') "
                     "FROM report_exempt_sale_item WHERE unique_id = ?", {id})->field(0).text();
    };
    // Quantity times price: 20 x 2.50 = 50.00, stored as 500000. An item without a price keeps a
    // Null income but still gets its link.
    EXPECT_EQ(item(cookies), bakeRow + "|500000");
    EXPECT_EQ(item(pies), bakeRow + "|240000");
    EXPECT_EQ(item(tickets), raffleRow + "|500000");
    EXPECT_EQ(item(unpriced), raffleRow + "|NULL");
    EXPECT_EQ(item(earlierCookies), "4242|250000") << "another report's item keeps its link";
    // Income is filled in for items of other reports too, here 6 x 1.25 = 7.50, but the link is
    // set only for items of the report being rebuilt.
    EXPECT_EQ(item(nextTickets), "NULL|75000");

    // A report that ends after its cycle's last day counts the cycle's reports up to that day only.
    const long straddling = report(c, {{"start_date", "2024-12-01"}, {"end_date", "2025-01-31"}});
    results(straddling, raffle, dollars("40.00"));
    // The report's row and the period given to the rebuild are separate inputs, so the same dates
    // are set in both.
    Period p;
    p.start = "12/01/2024";
    p.end = "01/31/2025";
    ASSERT_TRUE(snapshot(c, straddling, p));
    // 100 + 50 + 35 + 500 = 685. The report's own 40 is not in it, because it ends after
    // 12/31/2024, the last day of the cycle.
    EXPECT_EQ(rows("report_exempt_sale", straddling, "sum_to_date"), QStringList{"685"});

    // Without results reported there is nothing to show, and the report's items are left alone.
    const long quiet = report(c, {{"start_date", "2024-07-01"}, {"end_date", "2024-09-30"}});
    const long untouched = saleItem(quiet, raffle, 2, dollars("1.25"), 77);
    // A marker no calculation here would give: 2 x 1.25 would be stored as 25000. If 1 is still
    // there afterwards, the sales step left the items alone.
    exec("UPDATE report_exempt_sale_item SET actual_income = 1 WHERE unique_id = ?", {untouched});
    p.start = "07/01/2024";
    p.end = "09/30/2024";
    ASSERT_TRUE(snapshot(c, quiet, p));
    EXPECT_EQ(count("report_exempt_sale", quiet), 0);
    EXPECT_EQ(item(untouched), "77|1");
}

TEST_F(DebtsAndSales, ReportsAndCommitteesWithoutDebtsTransfersSupportOrSales)
{
    const long owed = debt("BY", "100.00", dollars("100.00"), "2023-06-01");
    incurred(owed, dollars("10.00"), "2024-02-01");
    insert("transfers", {{"Committee_id", c}, {"Amount", dollars("5.00")}, {"trans_date", "2024-02-01"}});
    receipt("ADSP", "5.00", "2024-02-01");
    const long plan = insert("exempt_sales", {{"Committee_id", c}, {"Plan_desc", "BAKE SALE"}});
    insert("comm_report_exempt_sale", {{"Report_id", r}, {"Committee_id", c}, {"exempt_sale_id", plan}, {"Total_raised", dollars("9.00")}});
    const long sold = insert("report_exempt_sale_item", {{"committee_id", c}, {"Report_id", r}, {"original_exempt_sale_id", plan},
                                                         {"quantity_sold", 2}, {"party_price", dollars("3.00")}});
    const char* const tables[] = {"report_debt", "report_debt_item", "report_transfer", "report_support", "report_exempt_sale"};

    // Proves that the books fill each of the five tables with one row for an ordinary report, so
    // the zeros below come from the report code or the committee type and not from missing data.
    ASSERT_TRUE(snapshot(c, r));
    for (const char* t : tables)
        EXPECT_EQ(count(t, r), 1) << t;

    struct Case {
        const char* code;
        const char* type;
    };
    // The first four cases change only the report code and the last two only the committee type.
    // Either one alone is enough to leave all five tables empty.
    for (const Case& k : {Case{"CIX", "CAN"}, Case{"JQY", "CAN"}, Case{"VEQ", "CAN"}, Case{"MVEQ", "CAN"},
                          Case{"QTR1", "IXE"}, Case{"QTR1", "527"}}) {
        SCOPED_TRACE(std::string(k.code) + " " + k.type);
        exec("UPDATE comm_info SET comm_type_code = ? WHERE unique_id = ?", {k.type, c});
        // Builds a new current committee from the changed row; the one loaded before still holds
        // the earlier type.
        loadCommittee(c);
        // The first rebuild set the link and an income of 2 x 3.00 = 6.00 on this item. Both are
        // emptied so that the check at the end of the loop shows whether this rebuild wrote them
        // again.
        exec("UPDATE report_exempt_sale_item SET report_exempt_sale_id = NULL, actual_income = NULL");
        Period p;
        p.code = k.code;
        ASSERT_TRUE(snapshot(c, r, p));
        // The rows of the rebuild before the loop must be gone as well, so skipping a schedule
        // still has to clear what an earlier snapshot left in it.
        for (const char* t : tables)
            EXPECT_EQ(count(t, r), 0) << t;
        EXPECT_EQ(query("SELECT ifnull(report_exempt_sale_id, 0) + ifnull(actual_income, 0) FROM report_exempt_sale_item "
                        "WHERE unique_id = ?", {sold})->field(0).toLong(), 0);
    }
}

TEST_F(DebtsAndSales, AFailureEndsTheRebuildAndKeepsTheSnapshotBeforeIt)
{
    const long owed = debt("BY", "100.00", dollars("100.00"), "2023-06-01");
    incurred(owed, dollars("10.00"), "2024-02-01");
    // Has an item of its own, so that the rebuild gets as far as writing to
    // report_expenditure_item, where the second case refuses it.
    const long independent = expenditure("IEXP", "20.00", "2024-02-01");
    insert("expenditure_items", {{"Committee_id", c}, {"expenditure_id", independent}, {"Amount", dollars("20.00")}});
    struct Case {
        const char* table;
        const char* source;
    };
    // The expected source names the routine that failed first and then the one that called it.
    for (const Case& k : {Case{"report_debt_item", "(clsDoc.CreateReport_DebtItems) (clsDoc.CreateReport_Debts)"},
                          Case{"report_expenditure_item",
                               "(clsDoc.CreateReport_ExpenditureItems) (clsDoc.CreateReport_Expenditures)"}}) {
        SCOPED_TRACE(k.table);
        // The trigger makes SQLite abort every insert into the table. A table name cannot be a
        // bound parameter in this statement, so it is put into the text.
        exec(QString("CREATE TRIGGER refuse BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'items refused'); END").arg(k.table));
        try {
            snapshot(c, r);
            ADD_FAILURE() << "no error raised";
        } catch (...) {
            const tw::ErrorInfo e = tw::currentError();
            EXPECT_TRUE(e.source.endsWith(k.source)) << e.source.toStdString();
            EXPECT_TRUE(e.description.contains("items refused")) << e.description.toStdString();
        }
        // Both cases use the same trigger name, so it has to go before the next one can be
        // created.
        exec("DROP TRIGGER refuse");
        // No snapshot has been completed yet, so both tables have to be empty. A debt or
        // expenditure row written before its items were refused must have been undone.
        EXPECT_EQ(count("report_debt", r) + count("report_expenditure", r), 0) << "nothing of the rebuild is kept";
    }

    // A statement of a step refused: the rebuild fails and the snapshot before it stays as it was.
    insert("transfers", {{"Committee_id", c}, {"Amount", dollars("5.00")}, {"trans_date", "2024-02-01"}});
    ASSERT_TRUE(snapshot(c, r));
    // The unique_id is part of the comparison, so rows deleted and written again with the same
    // content would be noticed. Two rows are expected: the independent expenditure and the
    // transfer.
    const QStringList before = rows("report_expenditure", r, "unique_id, original_id, Amount") +
                               rows("report_transfer", r, "unique_id, original_id, Amount");
    ASSERT_EQ(before.size(), 2);
    // Changes the books after the good snapshot. A rebuild that got through would now store a
    // third row, so equality with the earlier rows shows that nothing new was kept.
    expenditure("OPER", "7.00", "2024-03-01");
    for (const char* table : {"report_expenditure", "report_transfer"}) {
        SCOPED_TRACE(table);
        exec(QString("CREATE TRIGGER refuse BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(table));
        // Refusing these tables makes the rebuild return false, whereas refusing the item tables
        // above raised an error. Callers have to handle both.
        EXPECT_FALSE(snapshot(c, r));
        exec("DROP TRIGGER refuse");
        EXPECT_EQ(rows("report_expenditure", r, "unique_id, original_id, Amount") +
                      rows("report_transfer", r, "unique_id, original_id, Amount"),
                  before);
    }
}

}
