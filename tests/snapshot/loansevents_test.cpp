// The loans still owed at a rebuilt report's end, the endorsers of its loans, and its
// goods-and-services events with the items their aggregated buyers bought.
#include "SnapshotBooks.h"
#include "modDBCalulate.h"

#include <functional>

using tw::Currency;
using tw::Value;

namespace {

using twtest::Period;

// Fills a committee's books with loans or events, has rebuilt() make a report over a period, and
// compares the report's own tables with expected rows. Rows come back as text with the columns
// joined by bars, so an expected string gives the stored values in the order of the column list,
// with NULL for an empty one. LoanSnapshot covers loans and endorsers, EventSnapshot covers
// events, their items and the receipts that link to them. Where a test changes the committee's
// type, it stores the type and loads the committee again before the rebuild.
class LoanSnapshot : public twtest::SnapshotBooks {
protected:
    // The report's "OTLN" rows: amount, balance, sum to date and original amount.
    QStringList outstanding(long reportID)
    {
        QStringList out;
        // Keeps the rows of one type and cuts off the type and its bar: OTLN|500|500|500|1000
        // becomes 500|500|500|1000.
        for (const QString& row : rows("report_receipt", reportID, "type_code, Amount, Balance, sum_to_date, original_amount"))
            if (row.startsWith("OTLN|"))
                out << row.mid(5);
        return out;
    }
    void committeeType(const char* type)
    {
        exec("UPDATE comm_info SET comm_type_code = ? WHERE unique_id = ?", {type, c});
        loadCommittee(c);
    }
};

TEST_F(LoanSnapshot, ALoanStillOwedAtTheEndIsReportedWithItsBalance)
{
    struct Case {
        const char* what;
        std::function<void(long loan)> more;
        QStringList expected;
        Period period = Period();
        const char* committeeType = "CAN";
    };
    // 1000 lent - 200 forgiven - 300 repaid = 500 still owed, shown as amount, balance and sum to
    // date; the last figure is the loan's original 1000.
    const QString half = "500|500|500|1000";
    // Repayments count through 2024-03-31 whatever their time of day, so one at 15:00 on that day
    // brings the balance to zero and the row goes away, while one on 2024-04-01 changes nothing.
    // It is a zero balance that drops the row: 500 - 1000 = -500 is still listed. The last four
    // cases owe 500 in the books like the first, and get no row because of the report's code or
    // the committee's type.
    const Case cases[] = {
        {"200.00 forgiven, 300.00 repaid", {}, {half}},
        {"the rest repaid by the end",
         [this](long loan) { expenditure("LNRP", "500", "2024-03-31 15:00:00", {{"receipt_link", loan}}); },
         {}},
        {"the rest repaid after the end",
         [this](long loan) { expenditure("LNRP", "500", "2024-04-01", {{"receipt_link", loan}}); },
         {half}},
        {"a repayment that came back",
         [this](long loan) {
             // The repayment and its refund cancel out: 500 - 100 + 100 = 500. The refund is tied
             // to the repayment through expenditure_link, not to the loan.
             const long back = expenditure("LNRP", "100", "2024-03-15", {{"receipt_link", loan}});
             receipt("RFND", "100", "2024-03-20", {{"expenditure_link", back}});
         },
         {half}},
        {"a repayment that came back after the end",
         [this](long loan) {
             const long back = expenditure("LNRP", "100", "2024-03-15", {{"receipt_link", loan}});
             // Dated after the end, so it doesn't give the 100 back yet: 500 - 100 = 400.
             receipt("RFND", "100", "2024-04-02", {{"expenditure_link", back}});
         },
         {"400|400|400|1000"}},
        {"a refund paid on the loan",
         [this](long loan) { expenditure("RFND", "100", "2024-03-10", {{"receipt_link", loan}}); },
         {"400|400|400|1000"}},
        {"over-repaid",
         [this](long loan) { expenditure("LNRP", "1000", "2024-03-10", {{"receipt_link", loan}}); },
         {"-500|-500|-500|1000"}},
        {"another committee's repayment",
         [this](long loan) {
             expenditure("LNRP", "100", "2024-03-10", {{"receipt_link", loan}, {"Committee_id", c + 1}});
         },
         {half}},
        {"deleted on the end date",
         [this](long loan) {
             exec("UPDATE receipts SET date_deleted = '2024-03-31 14:00:00' WHERE unique_id = ?", {loan});
         },
         {half}},
        // Older books' mark of a deletion, as the printed schedule reads it: still owed.
        {"deleted the day before the end",
         [this](long loan) { exec("UPDATE receipts SET date_deleted = '2024-03-30' WHERE unique_id = ?", {loan}); },
         {half}},
        {"received after the end",
         [this](long loan) { exec("UPDATE receipts SET trans_date = '2024-04-01' WHERE unique_id = ?", {loan}); },
         {}},
        {"a public-finance report", {}, {}, Period{"01/01/2024", "03/31/2024", "VEQ"}},
        {"an independent-expenditure report", {}, {}, Period{"01/01/2024", "03/31/2024", "CIX"}},
        {"a 527 organisation", {}, {}, Period(), "527"},
        {"an independent-expenditure entity", {}, {}, Period(), "IXE"},
    };
    const long bank = addName("FIRST BANK");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        clearBooks();
        // Set for the ordinary cases too, so that none depends on the type an earlier case left
        // behind.
        committeeType(k.committeeType);
        const long loan = receipt("LOAN", "1000", "2023-11-01", {{"Name_ID", bank}});
        receipt("FRLN", "200", "2024-01-15", {{"receipt_link", loan}});
        expenditure("LNRP", "300", "2024-02-15", {{"receipt_link", loan}});
        if (k.more)
            k.more(loan);
        EXPECT_EQ(outstanding(rebuilt(k.period)), k.expected);
    }
}

TEST_F(LoanSnapshot, AnOutstandingLoanRowCopiesTheLoanAndItsLender)
{
    // The level C goes with the county code: the expected row has C, 003 and BIRCH, and the
    // municipality code M001 does not appear.
    const long bank = addName("FIRST BANK", true, {{"name_type_code", "PAC"}, {"comm_level_code", "C"},
                                                   {"reg_county_code", "003"}, {"reg_municipality_code", "M001"}});
    // The links and IDs run from 21 to 26, so a value copied into the wrong column shows. Some are
    // replaced on the way: receipt_link 22 becomes the loan's own ID, and the original date and
    // amount become the loan's own, 11/1/2023 and 1000. gns_link 24 becomes 0, and reimbursee 26,
    // the credit mark and the source type come out as NULL.
    const long loan = receipt("LOAN", "1000", "2023-11-01",
                              {{"Name_ID", bank}, {"support_type_code", "S1"}, {"Account_Code", "CHK1"},
                               {"payment_form", "CHK"}, {"payment_number", "77"}, {"end_date", "2025-11-01"},
                               {"original_date", "2020-01-01"}, {"original_amount", dollars("5")},
                               {"Description", "BRIDGE"}, {"Purpose", "CAMPAIGN"}, {"expenditure_link", 21},
                               {"receipt_link", 22}, {"Rate", 4.25}, {"lender_id", 23}, {"lender_name", "FIRST BANK"},
                               {"loan_number", "L-9"}, {"gns_link", 24}, {"debt_link", 25}, {"reimbursee_id", 26},
                               {"is_credit_payment", "Y"}, {"source_type_code", "SRC"}, {"Comment", "SIGNED"},
                               {"date_last_modified", "2023-11-02 09:15:00"}});
    // A loan without a lender's name; without a receipt link it comes first.
    receipt("LOAN", "50", "2023-12-01");
    const long r = rebuilt(Period());
    // loan + 1 is the key of the second loan and holds as long as the two are inserted one after
    // the other. Nothing was paid on either, so amount, sum to date and balance are equal. A
    // missing lender gives name ID 0 and an empty name, not NULL, and Date_entered follows the
    // loan's date_last_modified.
    EXPECT_EQ(rows("report_receipt", r,
                   "original_id, Original_Name_id, Name, is_aggregate, type_code, support_type_code, is_prior, "
                   "Account_Code, payment_form_code, payment_number, Amount, trans_date, end_date, original_date, "
                   "original_amount, Description, Purpose, sum_to_date, comm_type_code, comm_level_code, "
                   "comm_level_name_code, comm_level_name_desc, expenditure_link, receipt_link, Rate, lender_id, "
                   "lender_name, loan_number, Balance, gns_link, debt_link, reimbursee_id, is_credit_payment, "
                   "source_type_code, Comment, Date_entered, date_logged"),
              (QStringList{QString("%1|0||False|OTLN|NULL|False|NULL|NULL|NULL|50|12/1/2023|NULL|12/1/2023|50|NULL|"
                                   "NULL|50|NULL|NULL|NULL|NULL|NULL|%1|0|NULL|NULL|NULL|50|0|NULL|NULL|NULL|NULL|"
                                   "NULL|NULL|6/15/2026 10:30:00 AM")
                               .arg(loan + 1),
                           QString("%1|%2|FIRST BANK|False|OTLN|S1|False|CHK1|CHK|77|1000|11/1/2023|11/1/2025|"
                                   "11/1/2023|1000|BRIDGE|CAMPAIGN|1000|PAC|C|003|BIRCH|21|%1|4.25|23|FIRST BANK|L-9|"
                                   "1000|0|25|NULL|NULL|NULL|SIGNED|11/2/2023 9:15:00 AM|6/15/2026 10:30:00 AM")
                               .arg(loan)
                               .arg(bank)}));
}

TEST_F(LoanSnapshot, TheEndorsersOfALoanOfThePeriodGoUnderThatLoansOwnRow)
{
    const long lender = individual("LENA");
    const long guarantor = individual("GUS");
    const long loan = receipt("LOAN", "500", "2024-02-15", {{"Name_ID", lender}});
    const long another = receipt("LOAN", "300", "2024-02-10", {{"Name_ID", lender}});
    auto endorse = [&](long receiptID, Cols more) {
        Cols cols{{"Committee_id", c}, {"receipt_id", receiptID}, {"date_last_modified", "2024-02-16 08:00:00"}};
        merge(cols, std::move(more));
        return insert("receipts_endorsers", cols);
    };
    // Signs for an amount, so Amount holds 250 and Share stays NULL; the others that give a figure
    // give a Share. Marked deleted on the first day of the period and still listed, as is the next
    // one, marked the day before it.
    const long signed1 = endorse(loan, {{"Name_ID", guarantor}, {"is_amount", true}, {"Amount", dollars("250")},
                                        {"Comment", "HALF"}, {"date_deleted", "2024-01-01"}});
    const long earlierEndorser = individual("OLD");
    const long markedDeleted = endorse(loan, {{"Name_ID", earlierEndorser}, {"date_deleted", "2023-12-31"}});
    // Without a name the row is kept, with a NULL name ID and an empty name.
    const long unnamed = endorse(loan, {{"Share", 50.0}});
    // GUS signs twice but is counted once among the report's names below, which makes three with
    // the lender and OLD.
    const long otherEndorser = endorse(another, {{"Name_ID", guarantor}, {"Share", 100.0}});

    const long r = rebuilt(Period());
    // The type is part of the search because the report can hold a second row for the same loan,
    // the OTLN one, and the endorsers belong under LOAN.
    const QString loanRow = scalar("SELECT unique_id FROM report_receipt WHERE Report_id = ? AND original_id = ? "
                                   "AND type_code = 'LOAN'",
                                   {r, loan})
                                .text();
    const QString anotherRow = scalar("SELECT unique_id FROM report_receipt WHERE Report_id = ? AND original_id = ? "
                                      "AND type_code = 'LOAN'",
                                      {r, another})
                                   .text();
    // Each row carries two references to its loan: report_receipt_id is the key of the loan's row
    // in this report, original_receipt_id the loan's key in the books.
    EXPECT_EQ(rows("report_receipt_endorser", r,
                   "original_id, Original_Name_id, Name, report_receipt_id, original_receipt_id, is_amount, Share, "
                   "Amount, Comment, Date_entered, date_logged",
                   "original_id"),
              (QStringList{QString("%1|%2|GUS DOE|%3|%4|True|NULL|250|HALF|2/16/2024 8:00:00 AM|6/15/2026 10:30:00 AM")
                               .arg(signed1)
                               .arg(guarantor)
                               .arg(loanRow)
                               .arg(loan),
                           QString("%1|%2|OLD DOE|%3|%4|False|NULL|NULL|NULL|2/16/2024 8:00:00 AM|6/15/2026 10:30:00 AM")
                               .arg(markedDeleted)
                               .arg(earlierEndorser)
                               .arg(loanRow)
                               .arg(loan),
                           QString("%1|NULL||%2|%3|False|50|NULL|NULL|2/16/2024 8:00:00 AM|6/15/2026 10:30:00 AM")
                               .arg(unnamed)
                               .arg(loanRow)
                               .arg(loan),
                           QString("%1|%2|GUS DOE|%3|%4|False|100|NULL|NULL|2/16/2024 8:00:00 AM|6/15/2026 10:30:00 AM")
                               .arg(otherEndorser)
                               .arg(guarantor)
                               .arg(anotherRow)
                               .arg(another)}));
    // The lender and both guarantors: an endorser that older books mark deleted is listed, as the
    // printed schedule lists it.
    EXPECT_EQ(scalar("SELECT count(*) FROM report_name WHERE Report_id = ? AND First_name IN ('GUS', 'LENA', 'OLD')", {r})
                  .toLong(),
              3);

    for (const char* type : {"527", "IXE"}) {
        SCOPED_TRACE(type);
        committeeType(type);
        EXPECT_EQ(count("report_receipt_endorser", rebuilt(Period())), 0);
    }
    // Back to the type that does get endorsers, so the zero below is due to the report's code
    // alone.
    committeeType("CAN");
    EXPECT_EQ(count("report_receipt_endorser", rebuilt(Period{"01/01/2024", "03/31/2024", "VEQ"})), 0);
}

class EventSnapshot : public twtest::SnapshotBooks {
protected:
    long event(const char* description, Cols more = {})
    {
        Cols cols{{"Committee_id", c}, {"Description", description}};
        merge(cols, std::move(more));
        return insert("gns", cols);
    }
    long item(long event, const char* description, const char* price)
    {
        return insert("gns_items", {{"Committee_id", c}, {"gns_id", event}, {"Description", description},
                                    {"Amount", dollars(price)}});
    }
    // A purchase at the event: its receipt, carrying the items bought.
    long purchase(long event, long buyer, const char* date, Value account, Value form,
                  std::vector<std::pair<long, int>> bought)
    {
        // Worked out from the stored prices, so the receipt agrees with its items: three plates at
        // 10 make 30. With nothing bought the total is zero.
        Currency total;
        for (const auto& [it, n] : bought)
            total += modDBCalulate::MoneyOf(scalar("SELECT Amount FROM gns_items WHERE unique_id = ?", {it})) * n;
        const long r = insert("receipts", {{"Committee_id", c}, {"type_code", "GNS"}, {"Name_ID", buyer},
                                           {"gns_link", event}, {"trans_date", date}, {"Amount", total},
                                           {"Account_Code", account}, {"payment_form", form}});
        // The link row is given a count and no amount, so the 50 expected below for five plates
        // comes from the count and the item's price of 10.
        for (const auto& [it, n] : bought)
            insert("receipts_gns_items", {{"Committee_id", c}, {"receipt_id", r}, {"gns_item_id", it}, {"Count", n}});
        return r;
    }
    long gnsLinkOf(long reportID, long receipt)
    {
        return long(scalar("SELECT gns_link FROM report_receipt WHERE Report_id = ? AND original_id = ?", {reportID, receipt})
                        .toLong());
    }
};

TEST_F(EventSnapshot, AnEventIsCopiedOnceWithThePeriodsPurchasesAndTheItemsItsAggregatedBuyersBought)
{
    const long club = addName("QUARVEL CLUB", true, {{"name_type_code", "PAC"}});
    const long picnic = event("PICNIC");   // an earlier event, so its key sorts first
    const long dinner = event("SPRING DINNER",
                              {{"Name_ID", club}, {"Attendance", 40}, {"start_date", "2024-02-01"},
                               {"end_date", "2024-02-03"}, {"Comment", "AT THE HALL"},
                               {"date_last_modified", "2024-01-20 08:00:00"}});
    const long plate = item(dinner, "PLATE", "10");
    const long raffle = item(dinner, "RAFFLE", "25");
    const long lemonade = item(picnic, "LEMONADE", "2");
    // Gets a purchase without items further down, so no item and no receipt row refers to it in
    // the aggregated report.
    const long unsold = event("QUIZ NIGHT");

    auto person = [&](const char* first) { return individual(first); };
    // Anna and Ben share item, account and day, so they make one item row: 3 + 2 = 5 plates, 3
    // paid by check and 2 in cash, 50 in all.
    purchase(dinner, person("ANNA"), "2024-02-01", "CHK1", "CHK", {{plate, 3}});
    purchase(dinner, person("BEN"), "2024-02-01", "CHK1", "CSH", {{plate, 2}});
    // The blanks around CHK don't matter: it counts as a check. The other day gives it a row of
    // its own.
    purchase(dinner, person("CARL"), "2024-02-02", "CHK1", " CHK ", {{plate, 1}});
    // CCD is neither check nor cash, so both of these are counted under payment_other.
    purchase(dinner, person("DORA"), "2024-02-01", "SAV1", "CCD", {{raffle, 2}});
    purchase(dinner, person("EVA"), "2024-02-01", "SAV1", "CHK", {{plate, 1}});
    // No form counts as other, and Gina's cash joins it because both have no account: 1 + 2 = 3
    // raffles, 75 in all.
    purchase(dinner, person("FRED"), "2024-02-03", Value(), Value(), {{raffle, 1}});
    purchase(dinner, person("GINA"), "2024-02-03", Value(), "CSH", {{raffle, 2}});
    // The club's purchase has a receipt row, so its four plates stay out of the item rows.
    const long byClub = purchase(dinner, club, "2024-02-01", "CHK1", "CHK", {{plate, 4}});
    // Over the election's limit of 50.00, so itemised whatever the cycle's totals (100.00 and
    // 100.01): their plates are not among the event's items, which list the purchases reported in
    // aggregate, as the printed schedule does.
    const long atLimit = person("KIM");
    receipt("GEN", "70", "2023-06-01", {{"Name_ID", atLimit}});
    const long byAtLimit = purchase(dinner, atLimit, "2024-02-02", "CHK1", "CHK", {{plate, 3}});
    const long heavy = person("HANK");
    receipt("GEN", "70.01", "2023-06-01", {{"Name_ID", heavy}});
    const long byHeavy = purchase(dinner, heavy, "2024-02-01", "CHK1", "CHK", {{plate, 3}});
    purchase(dinner, person("IDA"), "2024-04-05", "CHK1", "CHK", {{plate, 1}});   // after the period
    // A plain receipt that names the dinner. It gets the link to the event's row, but its 15 isn't
    // part of the event's amount.
    const long naming = receipt("GEN", "15", "2024-02-05", {{"Name_ID", club}, {"gns_link", dinner}});
    // An itemised buyer again, so the picnic has its 5 x 2 = 10 as amount but no lemonade among
    // the item rows.
    const long atPicnic = purchase(picnic, club, "2024-03-01", "CHK1", "CHK", {{lemonade, 5}});
    purchase(unsold, person("JO"), "2024-03-02", "CHK1", "CHK", {});
    // An event whose one purchase is reported in aggregate: shown by its row and its item alone.
    const long auction = event("AUCTION");
    const long lot = item(auction, "LOT", "40");
    const long bidder = person("LIZ");
    const long bid = purchase(auction, bidder, "2024-03-03", "CHK1", "CHK", {{lot, 1}});

    const long elsewhere = report(c);
    const long kept = insert("report_gns", {{"Report_id", elsewhere}, {"original_id", dinner}});
    // The dinner's amount is the sum of its purchases in the period, itemised or not: 30 + 20 + 10
    // + 50 + 10 + 25 + 50 + 40 + 30 + 30 = 295. Ida's plate comes too late to count.
    const long r = rebuilt(Period());

    // One row per event, the dinner's though a receipt names it before the picnic's purchases come
    // between it and its own; the quiz night's, which nothing in the report shows, gone; the
    // auction's kept for its item.
    EXPECT_EQ(rows("report_gns", r,
                   "original_id, Original_Name_id, Name, Amount, Attendance, start_date, end_date, Description, "
                   "Comment, Date_entered, date_logged"),
              (QStringList{QString("%1|%2|QUARVEL CLUB|295|40|2/1/2024|2/3/2024|SPRING DINNER|AT THE HALL|"
                                   "1/20/2024 8:00:00 AM|6/15/2026 10:30:00 AM")
                               .arg(dinner)
                               .arg(club),
                           QString("%1|NULL||10|NULL|NULL|NULL|PICNIC|NULL|NULL|6/15/2026 10:30:00 AM").arg(picnic),
                           QString("%1|NULL||40|NULL|NULL|NULL|AUCTION|NULL|NULL|6/15/2026 10:30:00 AM").arg(auction)}));
    // Receipts and items point to the event's row in this report, by the key read here, and not to
    // the event's key in the books.
    const long dinnerRow = long(scalar("SELECT unique_id FROM report_gns WHERE Report_id = ? AND original_id = ?", {r, dinner}).toLong());
    const long picnicRow = long(scalar("SELECT unique_id FROM report_gns WHERE Report_id = ? AND original_id = ?", {r, picnic}).toLong());
    // The aggregated purchases are shown through the event alone.
    EXPECT_EQ(rows("report_receipt", r, "original_id, gns_link", "original_id"),
              (QStringList{QString("%1|%2").arg(byClub).arg(dinnerRow), QString("%1|%2").arg(byAtLimit).arg(dinnerRow),
                           QString("%1|%2").arg(byHeavy).arg(dinnerRow),
                           QString("%1|%2").arg(naming).arg(dinnerRow), QString("%1|%2").arg(atPicnic).arg(picnicRow)}));
    // The totals come to 50 + 10 + 10 + 75 + 50 = 195 for the dinner; the other 100 of its 295 is
    // the club's 40, Kim's 30 and Hank's 30, shown as receipts. Within an item the rows go by
    // account, an empty one first, then by day.
    EXPECT_EQ(rows("report_gns_item", r,
                   "original_id, Report_GnS_ID, Original_GnS_ID, Count, payment_check, payment_cash, payment_other, "
                   "Account_Code, Description, trans_date, amount_per, amount_total, Comment, Date_entered, date_logged"),
              (QStringList{QString("%1|%2|%3|5|3|2|0|CHK1|PLATE|2/1/2024|10|50|NULL|6/15/2026 10:30:00 AM|6/15/2026 10:30:00 AM"),
                           QString("%1|%2|%3|1|1|0|0|CHK1|PLATE|2/2/2024|10|10|NULL|6/15/2026 10:30:00 AM|6/15/2026 10:30:00 AM"),
                           QString("%1|%2|%3|1|1|0|0|SAV1|PLATE|2/1/2024|10|10|NULL|6/15/2026 10:30:00 AM|6/15/2026 10:30:00 AM"),
                           QString("%4|%2|%3|3|0|2|1|NULL|RAFFLE|2/3/2024|25|75|NULL|6/15/2026 10:30:00 AM|6/15/2026 10:30:00 AM"),
                           QString("%4|%2|%3|2|0|0|2|SAV1|RAFFLE|2/1/2024|25|50|NULL|6/15/2026 10:30:00 AM|6/15/2026 10:30:00 AM"),
                           QString("%5|%6|%7|1|1|0|0|CHK1|LOT|3/3/2024|40|40|NULL|6/15/2026 10:30:00 AM|6/15/2026 10:30:00 AM")})
                  .replaceInStrings("%1", QString::number(plate))
                  .replaceInStrings("%2", QString::number(dinnerRow))
                  .replaceInStrings("%3", QString::number(dinner))
                  .replaceInStrings("%4", QString::number(raffle))
                  .replaceInStrings("%5", QString::number(lot))
                  .replaceInStrings("%6", scalar("SELECT unique_id FROM report_gns WHERE Report_id = ? AND original_id = ?",
                                                 {r, auction}).text())
                  .replaceInStrings("%7", QString::number(auction)));
    // The dinner's row in a different report has to come through the rebuild as it was.
    EXPECT_EQ(rows("report_gns", elsewhere, "unique_id"), QStringList{QString::number(kept)});
    EXPECT_EQ(periodRow(r, bid, "unique_id"), "none");
    // Its buyer is one of the report's names all the same.
    EXPECT_EQ(scalar("SELECT count(*) FROM report_name WHERE Report_id = ? AND original_id = ?", {r, bidder}).toLong(), 1);

    // Not aggregating: every purchase has its row, every event is kept, no items are listed.
    Period allOfThem;
    allOfThem.aggregate = false;
    const long full = rebuilt(allOfThem);
    // Picnic, dinner, quiz night and auction: the quiz night stays now, as its purchase has a row.
    EXPECT_EQ(count("report_gns", full), 4);
    EXPECT_EQ(count("report_gns_item", full), 0);
    // Ten for the dinner, and one each for the picnic, the quiz night and the auction. Ida's falls
    // after the period, and the 15 is not a GNS receipt.
    EXPECT_EQ(scalar("SELECT count(*) FROM report_receipt WHERE Report_id = ? AND type_code = 'GNS'", {full}).toLong(), 13);
}

TEST_F(EventSnapshot, ReportsAndCommitteesWithoutEventsLinkTheirReceiptsToNone)
{
    const long dinner = event("SPRING DINNER");
    const long plate = item(dinner, "PLATE", "10");
    const long club = addName("QUARVEL CLUB", true, {{"name_type_code", "PAC"}});
    purchase(dinner, individual("ANNA"), "2024-02-01", "CHK1", "CHK", {{plate, 3}});
    purchase(dinner, club, "2024-02-01", "CHK1", "CHK", {{plate, 1}});
    struct Case {
        const char* code;
        const char* committeeType;
        const char* receiptRows;   // the gns_link of each receipt row
    };
    // CIX has no receipt rows at all, while the others keep both purchases. For JQY, VEQ and MVEQ
    // the report's code takes the events away, and for QTR1 the committee's type does.
    for (const Case& k : {Case{"CIX", "CAN", ""}, Case{"JQY", "CAN", "0,0"}, Case{"VEQ", "CAN", "0,0"},
                          Case{"MVEQ", "CAN", "0,0"}, Case{"QTR1", "IXE", "0,0"}, Case{"QTR1", "527", "0,0"}}) {
        SCOPED_TRACE(std::string(k.code) + " " + k.committeeType);
        exec("UPDATE comm_info SET comm_type_code = ? WHERE unique_id = ?", {k.committeeType, c});
        loadCommittee(c);
        // Every purchase gets its row.
        const long r = rebuilt(Period{"01/01/2024", "03/31/2024", k.code, false});
        EXPECT_EQ(count("report_gns", r), 0);
        EXPECT_EQ(count("report_gns_item", r), 0);
        // A receipt without an event's row has the link 0, not NULL and not the event's own key.
        // No rows join to an empty text, which is the CIX case.
        EXPECT_EQ(rows("report_receipt", r, "gns_link").join(u','), QString(k.receiptRows));
    }
}

}
