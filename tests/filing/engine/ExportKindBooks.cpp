/*
 * Writes one snapshot row of each kind into the report's tables, from default columns that merge()
 * overlays with those of the case. The rows are tied by fixed ids, such as an endorser's
 * report_receipt_id 101 for the loan 101, so a case that changes a parent's unique_id must change
 * its children's link too. allKinds() builds on the small report and adds the rest with amounts
 * that agree with one another, and expectExportFails() runs the export over whatever rows the test
 * has written.
 */
#include "ExportKindBooks.h"

namespace twtest {

using tw::Value;

// The parsed result is dereferenced without a check, so the text must be a valid amount: "3162.5"
// gives 3,162.50.
tw::Currency ExportKindBooks::dollars(const char* text) { return *tw::Currency::parse(QString::fromLatin1(text)); }

// Names no amount column, so an amount the case leaves out is whatever the table itself gives. A
// second column of the same report needs its own unique_id and type_code.
long ExportKindBooks::summaryColumn(Cols more)
{
    Cols c{{"unique_id", 71}, {"Report_id", kReport}, {"type_code", "RP"}, {"cycle_start_year", "2006"}};
    merge(c, std::move(more));
    return insert("report_summary", c);
}

// Name 3 is the committee of the small report. The amount of 600 is what the two items in
// allKinds() bring in, 300 each.
long ExportKindBooks::event(Cols more)
{
    Cols c{{"unique_id", 81}, {"Report_id", kReport}, {"Name", "FRIENDS OF SAM"}, {"Original_Name_id", 3},
           {"Description", "SPRING DINNER"}, {"Amount", dollars("600")}, {"Attendance", 40},
           {"start_date", "2007-05-05"}, {"end_date", "2007-05-05"}};
    merge(c, std::move(more));
    return insert("report_gns", c);
}

// The counts and amounts agree: 5 paid by check and 7 in cash make 12 tickets, and 12 x 25 = 300.
// A case that changes one of them should change the others as well.
long ExportKindBooks::eventItem(Cols more)
{
    Cols c{{"unique_id", 82}, {"Report_id", kReport}, {"Report_GnS_ID", 81}, {"Account_Code", "A1"},
           {"Description", "DINNER TICKET"}, {"amount_per", dollars("25")}, {"amount_total", dollars("300")},
           {"Count", 12}, {"payment_check", 5}, {"payment_cash", 7}, {"trans_date", "2007-05-05"}};
    merge(c, std::move(more));
    return insert("report_gns_item", c);
}

long ExportKindBooks::receipt(Cols more)
{
    Cols c{{"unique_id", 103}, {"Report_id", kReport}, {"Name", "ANN O'NEIL"}, {"Original_Name_id", 4},
           {"type_code", "GEN"}, {"Account_Code", "A1"}, {"payment_form_code", "CHK"}, {"payment_number", "1002"},
           {"Amount", dollars("50")}, {"trans_date", "2007-05-03"}, {"sum_to_date", dollars("50")}};
    merge(c, std::move(more));
    return insert("report_receipt", c);
}

// A loan is a row of report_receipt like any other receipt, told apart by its type_code, so its
// unique_id shares one range with the receipts: 101 here, 102 and 103 for the others. Balance
// equals Amount, a loan of which nothing is repaid.
long ExportKindBooks::loan(Cols more)
{
    Cols c{{"unique_id", 101}, {"Report_id", kReport}, {"Name", "ANN O'NEIL"}, {"Original_Name_id", 4},
           {"type_code", "LOAN"}, {"Account_Code", "A1"}, {"payment_form_code", "CHK"}, {"payment_number", "1001"},
           {"Amount", dollars("2500")}, {"trans_date", "2007-05-02"}, {"end_date", "2008-05-02"}, {"Purpose", "CAR"},
           {"sum_to_date", dollars("2500")}, {"Balance", dollars("2500")}, {"Rate", 5.25}, {"gns_link", 0}};
    merge(c, std::move(more));
    return insert("report_receipt", c);
}

// With is_amount false the endorser is given by Share, 50.0, while Amount holds the loan's full
// 2,500. The second endorser in allKinds() is the other form: is_amount true, an Amount of 1,000
// and a null Share.
long ExportKindBooks::endorser(Cols more)
{
    Cols c{{"unique_id", 201}, {"Report_id", kReport}, {"report_receipt_id", 101}, {"Name", "BOB ROE"},
           {"Original_Name_id", 5}, {"is_amount", false}, {"Share", 50.0}, {"Amount", dollars("2500")}};
    merge(c, std::move(more));
    return insert("report_receipt_endorser", c);
}

long ExportKindBooks::expenditure(Cols more)
{
    Cols c{{"unique_id", 501}, {"Report_id", kReport}, {"Name", "PRINT SHOP"}, {"Original_Name_id", 6},
           {"type_code", "OPER"}, {"Account_Code", "A1"}, {"payment_form_code", "CHK"}, {"payment_number", "2001"},
           {"Amount", dollars("90")}, {"trans_date", "2007-05-12"}, {"Purpose", "PRINTING"}, {"purpose_type", "K"},
           {"sum_to_date", dollars("90")}, {"original_amount", dollars("0")}, {"Balance", dollars("0")}};
    merge(c, std::move(more));
    return insert("report_expenditure", c);
}

// Takes 45, half of expenditure 501, so the two candidates in allKinds() add up to its 90.
long ExportKindBooks::expenditureItem(Cols more)
{
    Cols c{{"unique_id", 601}, {"Report_id", kReport}, {"report_expenditure_id", 501}, {"Name", "SAM HILL"},
           {"Original_Name_id", 7}, {"Amount", dollars("45")}, {"declare_code", "S"}, {"office_sought_code", "GOV"},
           {"office_name", "GOVERNOR"}, {"county_district_name", "STATEWIDE"}};
    merge(c, std::move(more));
    return insert("report_expenditure_item", c);
}

// The balances follow from the movements: 0 at the start + 400 incurred - 100 paid = 300 at the
// end.
long ExportKindBooks::debt(Cols more)
{
    Cols c{{"unique_id", 301}, {"Report_id", kReport}, {"Name", "PRINT SHOP"}, {"Original_Name_id", 6},
           {"type_code", "BY"}, {"Description", "FLYERS"}, {"begin_balance", dollars("0")},
           {"End_balance", dollars("300")}, {"amount_paid", dollars("100")}, {"amount_incurred", dollars("400")}};
    merge(c, std::move(more));
    return insert("report_debt", c);
}

// Its 400 is the whole amount incurred on debt 301.
long ExportKindBooks::debtItem(Cols more)
{
    Cols c{{"unique_id", 302}, {"Report_id", kReport}, {"Report_debt_id", 301}, {"Name", "PRINT SHOP"},
           {"Description", "FLYERS"}, {"Amount", dollars("400")}, {"trans_date", "2007-05-10"}, {"purpose_type", "K"}};
    merge(c, std::move(more));
    return insert("report_debt_item", c);
}

long ExportKindBooks::transfer(Cols more)
{
    Cols c{{"unique_id", 701}, {"Report_id", kReport}, {"Account_from_code", "A1"}, {"account_to_code", "B2"},
           {"Amount", dollars("200")}, {"trans_date", "2007-06-01"}};
    merge(c, std::move(more));
    return insert("report_transfer", c);
}

// The parent entity is given by its name in the row itself, with no Original_Name_id to a row of
// report_name.
long ExportKindBooks::support(Cols more)
{
    Cols c{{"unique_id", 711}, {"Report_id", kReport}, {"parent_entity_Name", "QUARVEL UNION"}, {"type_code", "OFF"},
           {"Description", "OFFICE SPACE"}, {"Amount", dollars("150")}};
    merge(c, std::move(more));
    return insert("report_support", c);
}

// Here sum_to_date is a plain number, 1250.5, unlike the Currency that receipts and expenditures
// hold in their column of that name.
long ExportKindBooks::exemptSale(Cols more)
{
    Cols c{{"unique_id", 451}, {"Report_id", kReport}, {"Plan_desc", "SHIRTS"}, {"submit_date", "2007-03-01"},
           {"Account_Code", "A1"}, {"Items_sold", 40}, {"total_amount_raised", dollars("600")},
           {"sum_to_date", 1250.5}, {"Conducted_accordingly", true}, {"Exceeding_purchases", false}};
    merge(c, std::move(more));
    return insert("report_exempt_sale", c);
}

// The anticipated income is 100 x the party price of 15 = 1,500. No quantity_sold or actual_income
// is given, which makes this the unsold item.
long ExportKindBooks::exemptSaleItem(Cols more)
{
    Cols c{{"unique_id", 401}, {"Report_id", kReport}, {"report_exempt_sale_id", 451}, {"item_desc", "T-SHIRT"},
           {"fair_market_value", dollars("20")}, {"party_price", dollars("15")}, {"Quantity", 100},
           {"anticipated_income", dollars("1500")}};
    merge(c, std::move(more));
    return insert("report_exempt_sale_item", c);
}

void ExportKindBooks::allKinds()
{
    smallReport();
    // Names 5 and 6 are those that the first endorser, the expenditures and the debt point to by
    // Original_Name_id.
    person({{"original_id", 5}, {"First_name", "BOB"}, {"Last_name", "ROE"}, {"gender_code", "M"},
            {"email1", "bob@example.org"}});
    committeeName({{"original_id", 6}, {"org_name", "PRINT SHOP"}, {"name_type_code", "ORG"}, {"Tav_ID", Value()}});

    // The totals add up: 50 + 2,500 + 600 + 12.50 = 3,162.50 received, and 1,250 + 3,162.50 - 110
    // = 4,302.50 at the end. The 110 is the two expenditures below, 90 + 20.
    summaryColumn({{"begin_balance", dollars("1250")}, {"rec_individual", dollars("50")},
                   {"rec_loan_proceeds", dollars("2500")}, {"rec_gns_cont", dollars("600")},
                   {"rec_total", dollars("3162.5")}, {"Rec_exempt_sale", dollars("12.5")},
                   {"exp_operating", dollars("110")}, {"exp_total", dollars("110")}, {"End_balance", dollars("4302.5")},
                   {"Add_outstanding_loans", dollars("2500")}, {"Add_debts_by_comm", dollars("300")},
                   {"Add_account_transfers", dollars("200")}, {"add_admin_support", dollars("150")}});
    // The second column balances on its own: 0 + 5,000 - 1,947.50 = 3,052.50. Its Rec_exempt_sale
    // is written as null, where the first column has an amount.
    summaryColumn({{"unique_id", 72}, {"type_code", "EC"}, {"begin_balance", dollars("0")},
                   {"rec_total", dollars("5000")}, {"exp_total", dollars("1947.5")}, {"End_balance", dollars("3052.5")},
                   {"Rec_exempt_sale", Value()}});

    event();
    eventItem();
    // 60 x 5 = 300, all in cash, which with the dinner tickets makes the event's 600.
    eventItem({{"unique_id", 83}, {"Description", "RAFFLE TICKET"}, {"amount_per", dollars("5")},
               {"amount_total", dollars("300")}, {"Count", 60}, {"payment_check", 0}, {"payment_cash", 60}});

    loan();
    receipt({{"unique_id", 102}, {"is_aggregate", true}, {"Name", "SMALL GIVERS"}, {"Amount", dollars("12.5")},
             {"sum_to_date", dollars("12.5")}});
    // Keeps the default id 103 and is tied to event 81 by gns_link. The null expenditure_link
    // stands beside a filled receipt_link, so both forms of a link occur in one row.
    receipt({{"gns_link", 81}, {"type_code", "GNS"}, {"Amount", dollars("600")}, {"expenditure_link", Value()},
             {"receipt_link", 812}, {"is_credit_payment", "Y"}, {"Comment", "AT THE DOOR"}});
    endorser();
    endorser({{"unique_id", 202}, {"Name", "CAROL DAY"}, {"Original_Name_id", 8}, {"is_amount", true},
              {"Amount", dollars("1000")}, {"Share", Value()}, {"sum_to_date", dollars("1000")}});

    expenditure();
    // Here expenditure_link is 0, where the receipt above has null.
    expenditure({{"unique_id", 502}, {"is_aggregate", true}, {"Name", "VARIOUS"}, {"Amount", dollars("20")},
                 {"payment_number", Value()}, {"expenditure_link", 0}});
    expenditureItem();
    expenditureItem({{"unique_id", 602}, {"Name", "JO PARK"}, {"Original_Name_id", 9}, {"declare_code", "O"},
                     {"office_sought_code", "LTG"}, {"office_name", "LIEUTENANT GOVERNOR"}});

    debt();
    debtItem();
    transfer();
    support();
    exemptSale();
    exemptSaleItem();
    // The sold item: 50 x 10 = 500 anticipated, 40 x 10 = 400 actual.
    exemptSaleItem({{"unique_id", 402}, {"item_desc", "CAP"}, {"fair_market_value", dollars("8")},
                    {"party_price", dollars("10")}, {"Quantity", 50}, {"quantity_sold", 40},
                    {"anticipated_income", dollars("500")}, {"actual_income", dollars("400")}});
}

// Call record() first, for without the library installed `ended` stays empty and the size check
// fails.
void ExportKindBooks::expectExportFails(long number, const char* routine)
{
    // Clears what an earlier export in the same test left, so the checks below see this run alone.
    // The kept records are not cleared.
    library->finished = false;
    library->ended.clear();
    auto e = exporter();
    EXPECT_FALSE(e->CreateExport(reportHeader()));
    EXPECT_EQ(e->LastError().number, number);
    EXPECT_TRUE(e->LastError().source.endsWith(QString("(clsReportExport.%1)").arg(routine)))
        << e->LastError().source.toStdString();
    EXPECT_FALSE(QFile::exists(file()));
    EXPECT_FALSE(library->finished);
    // Stops here when the count is wrong, as back() on an empty vector is undefined. ASSERT leaves
    // only this helper, and the calling test runs on.
    ASSERT_EQ(library->ended.size(), 1u);
    EXPECT_FALSE(library->ended.back().first);
    // The library must hear the same error number that the exporter keeps in LastError().
    EXPECT_EQ(library->ended.back().second.number, number);
    EXPECT_TRUE(boxes->shown.empty());
}

}
