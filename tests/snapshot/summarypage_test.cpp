// A report's summary page: each column as the calculation gives it (chained from the previous
// report, from the pre-software amounts or from older data), and the two rows the snapshot keeps
// with the figures of the special reports.
#include "AppError.h"
#include "CalculateSummary.h"
#include "RefusingConnection.h"
#include "ReportRefresh.h"
#include "SnapshotBooks.h"

using tw::Currency;
using tw::Value;
using Group = clsReportSummary::Group;

namespace {

// The summary page's lines that the print tables total, written out once more for the tests:
// where each comes from and which earlier amount the election cycle adds to it.
struct PrintedLine {
    int number;
    const char* table;
    const char* form;   // nullptr: the table has no form lines
    const char* type;   // expenditures: the type beside form 4200
    Group group;
    long line;
    const char* prior;   // the earlier amount's column in a previous report's summary
    const char* preSoftware = nullptr;   // in the report's own pre-software amounts, when it differs
    const char* preSoftwareColumn() const { return preSoftware ? preSoftware : prior; }
};
const PrintedLine kPrinted[] = {
    {1, "2002_Report_Receipt", "1210", nullptr, Group::Receipt, 2, "Rec_individual"},
    {2, "2002_Report_Receipt", "1205", nullptr, Group::Receipt, 1, "Rec_aggregate"},
    {3, "2002_Report_Receipt", "1220", nullptr, Group::Receipt, 3, "Rec_party_cont"},
    {4, "2002_Report_Receipt", "1230", nullptr, Group::Receipt, 4, "Rec_committee_cont"},
    {5, "2002_Report_Receipt", "1250-C", nullptr, Group::Receipt, 8, "Rec_nfp_cont"},
    {6, "2002_Report_Receipt", "1410", nullptr, Group::Receipt, 5, "Rec_loan_proceeds"},
    {7, "2002_Report_Receipt", "1240", nullptr, Group::Receipt, 6, "Rec_refunds"},
    {8, "2002_Report_Receipt", "1250-O", nullptr, Group::Receipt, 9, "Rec_outside_source"},
    {9, "2002_Report_Receipt", "1250-I", nullptr, Group::Receipt, 7, "Rec_interest"},
    {10, "2002_Report_Support", nullptr, nullptr, Group::Other, 6, "Add_admin_support"},
    {11, "2002_Report_Receipt", "1440", nullptr, Group::Other, 7, "Add_forgiven_loans"},
    {12, "2002_Report_Receipt", "1260", nullptr, Group::Receipt, 10, "Rec_gns_cont"},
    {13, "2002_Report_Exempt_Sale", nullptr, nullptr, Group::Receipt, 15, "Rec_exempt_sale"},
    {14, "2002_Report_Receipt", "1270", nullptr, Group::Receipt, 14, "Rec_legal_expense_other"},
    {15, "2002_Report_Expenditure", "4200", "CCPC", Group::Expenditure, 2, "Exp_committee_cont"},
    {16, "2002_Report_Expenditure", "1310-P", nullptr, Group::Expenditure, 3, "Exp_coordinated"},
    {17, "2002_Report_Expenditure", "", nullptr, Group::Expenditure, 7, "Exp_interest_paid", "Exp_interest"},
    {18, "2002_Report_Expenditure", "1420", nullptr, Group::Expenditure, 4, "Exp_loan_repayments"},
    {19, "2002_Report_Expenditure", "1320", nullptr, Group::Expenditure, 5, "Exp_refunds"},
    {20, "2002_Report_Expenditure", "4200", "NMG", Group::Other, 1, "Add_nonmonetary_gifts"},
    {21, "2002_Report_Expenditure", "1310-O", nullptr, Group::Expenditure, 1, "Exp_operating"},
    {22, "2002_Report_Expenditure", "1315", nullptr, Group::Expenditure, 9, "Exp_aggregated_non_media"},
    {23, "2002_Report_Expenditure", "1510", nullptr, Group::Expenditure, 6, "Exp_inkind"},
    {24, "2002_Report_Transfer", nullptr, nullptr, Group::Other, 5, "Add_account_transfers"},
    {25, "2002_Report_Receipt", "1215", nullptr, Group::Other, 9, "Add_contributions_to_refund"},
};

class SummaryPage : public twtest::SnapshotBooks {
protected:
    // Line n of the report's print tables holds n times `each`, on two rows as a form line does.
    void printLines(long reportID, Currency each)
    {
        for (const PrintedLine& l : kPrinted)
            for (int row = 0; row < 2; ++row) {
                Cols cols{{"report_id", reportID}, {"amount_max", each * l.number}};
                if (l.form)
                    cols.push_back({"form_number", l.form});
                if (l.type)
                    cols.push_back({"type_code", l.type});
                insert(l.table, cols);
            }
        // The first form line of the committee contributions, and a form 4200 row of no line.
        insert("2002_Report_Expenditure", {{"report_id", reportID}, {"form_number", "1310-C"}, {"amount_max", each * 15}});
        insert("2002_Report_Expenditure", {{"report_id", reportID}, {"form_number", "4200"}, {"type_code", "OPER"},
                                           {"amount_max", dollars("999")}});
    }
    // The report's pre-software amounts: every earlier line n at 100 times n dollars.
    void preSoftware(long reportID, Cols more = {})
    {
        Cols cols{{"Committee_id", c}, {"Report_id", reportID}, {"Previous_balance", dollars("800")},
                  {"Begin_balance", dollars("1000")}, {"Add_48hr_notice_sum", dollars("48")}};
        for (const PrintedLine& l : kPrinted)
            cols.push_back({l.preSoftwareColumn(), Currency::fromDollars(100 * l.number)});
        merge(cols, std::move(more));
        insert("comm_report_summary", cols);
    }
    // An earlier report's snapshot summary row: every earlier line n at 100 times n dollars.
    void summaryRow(long reportID, const char* type, const char* cycleYear, Value begin, Value end)
    {
        Cols cols{{"Report_id", reportID}, {"type_code", type}, {"cycle_start_year", cycleYear},
                  {"begin_balance", begin}, {"End_balance", end}, {"add_48hr_notice_sum", dollars("48")}};
        for (const PrintedLine& l : kPrinted)
            cols.push_back({l.prior, Currency::fromDollars(100 * l.number)});
        insert("report_summary", cols);
    }
    long quarter(const char* start, const char* end, Cols more = {})
    {
        Cols cols{{"start_date", start}, {"end_date", end}, {"report_year", QString(start).left(4).toInt()}};
        merge(cols, std::move(more));
        return report(c, cols);
    }
    std::unique_ptr<clsReportSummary> column(long reportID, bool period, bool aggregate = true)
    {
        std::unique_ptr<clsReportSummary> s;
        EXPECT_TRUE(modDBCalulate::CalculateSummary_NEW(twtest::storedHeader(c, reportID), s, period, aggregate));
        return s;
    }
    // Each printed line of the column against `want(line)`.
    template <class Want>
    void expectLines(const clsReportSummary& s, Want want)
    {
        for (const PrintedLine& l : kPrinted)
            EXPECT_EQ(s.Amount(l.group, l.line), want(l)) << "line " << l.number;
    }
    // The books' loans and debts at the end of the quarter: 1,000.00 lent, 300.00 owed by the
    // committee and 200.00 owed to it.
    void loansAndDebts()
    {
        receipt("LOAN", "1000", "2023-11-01");
        insert("debts", {{"Committee_id", c}, {"type_code", "BY"}, {"begin_balance", dollars("300")}, {"start_date", "2023-02-01"}});
        insert("debts", {{"Committee_id", c}, {"type_code", "TO"}, {"begin_balance", dollars("200")}, {"start_date", "2023-02-01"}});
    }
    void expectLoansAndDebts(const clsReportSummary& s)
    {
        EXPECT_EQ(s.OtherAmount(2), dollars("1000"));
        EXPECT_EQ(s.OtherAmount(4), dollars("300"));
        EXPECT_EQ(s.OtherAmount(3), dollars("200"));
    }
    // A report_summary amount of the report's row of the type.
    Value cell(long reportID, const char* type, const char* column)
    {
        return scalar(QString("SELECT %1 FROM report_summary WHERE Report_id = ? AND type_code = ?").arg(column),
                      {reportID, type});
    }
    Currency money(long reportID, const char* type, const char* column) { return cell(reportID, type, column).toCurrency(); }
    // The snapshot as the refresh runs it for a report of the quarter.
    bool snapshotOf(long reportID, const char* code, const char* desc, const char* special = "")
    {
        Period quarter;
        quarter.code = code;
        ReportHeader h = header(c, reportID, quarter);
        h.reportDesc = desc;
        h.specialName = special;
        clsDoc doc;
        return doc.CreateReport(h);
    }
    // The refresh as the Reports window asks for it (the print tables by the recording builder).
    bool refresh(long reportID)
    {
        long version = 0;
        return RebuildFixture::refresh(c, reportID, version);
    }
};

Currency period(const PrintedLine& l) { return Currency::fromDollars(l.number); }
Currency periodAndPrior(const PrintedLine& l) { return Currency::fromDollars(101 * l.number); }

TEST_F(SummaryPage, WithoutAPreviousReportTheColumnsStartFromThePreSoftwareAmounts)
{
    loansAndDebts();
    // The cycle began on 01/01/2023, before the quarter.
    const long r = quarter("2024-01-01", "2024-03-31");
    printLines(r, dollars("1"));
    printLines(quarter("2024-04-01", "2024-06-30"), dollars("7"));   // another report's totals
    preSoftware(r);

    const auto rp = column(r, true);
    ASSERT_TRUE(rp);
    EXPECT_EQ(rp->BalanceAmount(1), dollars("800"));
    expectLines(*rp, period);
    EXPECT_EQ(rp->OtherAmount(8), Currency());
    expectLoansAndDebts(*rp);

    const auto ec = column(r, false);
    ASSERT_TRUE(ec);
    EXPECT_EQ(ec->BalanceAmount(1), dollars("1000"));
    expectLines(*ec, periodAndPrior);   // every line, interest paid, gifts and transfers too
    EXPECT_EQ(ec->OtherAmount(8), dollars("48"));
    expectLoansAndDebts(*ec);

    // A quarter that starts its cycle: nothing carries on, and the cycle opens where the period
    // does.
    const long first = quarter("2023-01-01", "2023-03-31");
    printLines(first, dollars("1"));
    preSoftware(first);
    const auto starting = column(first, false);
    ASSERT_TRUE(starting);
    EXPECT_EQ(starting->BalanceAmount(1), dollars("800"));
    expectLines(*starting, period);
    EXPECT_EQ(starting->OtherAmount(8), Currency());
    EXPECT_EQ(starting->BalanceAmount(2), column(first, true)->BalanceAmount(2));
}

TEST_F(SummaryPage, APreviousReportGivesTheBalancesAndTheCycleUpToIt)
{
    loansAndDebts();
    const long earlier = quarter("2023-10-01", "2023-12-31");
    summaryRow(earlier, "RP", "2023", dollars("900"), dollars("1500"));
    summaryRow(earlier, "EC", "2023", dollars("700"), dollars("1500"));
    const long r = quarter("2024-01-01", "2024-03-31", {{"previous_group_id", earlier}});
    printLines(r, dollars("1"));

    // The same cycle: the cycle's column goes on from the previous report's.
    const auto rp = column(r, true);
    EXPECT_EQ(rp->BalanceAmount(1), dollars("1500"));
    expectLines(*rp, period);
    const auto ec = column(r, false);
    EXPECT_EQ(ec->BalanceAmount(1), dollars("700"));
    expectLines(*ec, periodAndPrior);
    EXPECT_EQ(ec->OtherAmount(8), dollars("48"));
    expectLoansAndDebts(*rp);
    expectLoansAndDebts(*ec);

    // A previous report of the cycle before: this cycle starts from that report's period
    // ending balance (its cycle column's may have been left apart by an earlier rule).
    exec("UPDATE report_summary SET cycle_start_year = '2019' WHERE Report_id = ?", {earlier});
    exec("UPDATE report_summary SET End_balance = ? WHERE Report_id = ? AND type_code = 'EC'", {dollars("1512.34"), earlier});
    const auto fresh = column(r, false);
    EXPECT_EQ(fresh->BalanceAmount(1), dollars("1500"));
    expectLines(*fresh, period);
    EXPECT_EQ(fresh->OtherAmount(8), Currency());
    EXPECT_EQ(fresh->BalanceAmount(2), rp->BalanceAmount(2));

    // A committee without a cycle counts from 1900: a previous "0000" is a cycle before it, any
    // year after 1900 the same cycle.
    exec("UPDATE comm_info SET election_cycle_length = NULL WHERE unique_id = ?", {c});
    loadCommittee(c);
    exec("UPDATE report_summary SET cycle_start_year = '0000' WHERE Report_id = ?", {earlier});
    EXPECT_EQ(column(r, false)->BalanceAmount(1), dollars("1500"));
    exec("UPDATE report_summary SET cycle_start_year = '2024' WHERE Report_id = ?", {earlier});
    EXPECT_EQ(column(r, false)->BalanceAmount(1), dollars("700"));
}

// Three quarters rebuilt one after the other, the last in a new cycle: the interest paid, the
// non-monetary gifts and the transfers of the quarters before are in the cycle's column with every
// other line, so the cycle's column ends where the period's does; the new cycle opens both columns
// at the same balance.
TEST_F(SummaryPage, TheCycleColumnHoldsTheWholeCycleAndEndsWhereThePeriodDoes)
{
    // One form line of a print table at `amount`, on two rows as a line is.
    auto line = [&](long reportID, const char* table, const char* form, const char* type, const char* amount) {
        for (int row = 0; row < 2; ++row) {
            Cols cols{{"report_id", reportID}, {"amount_max", dollars(amount)}};
            if (form)
                cols.push_back({"form_number", form});
            if (type)
                cols.push_back({"type_code", type});
            insert(table, cols);
        }
    };
    // The first quarter in the program: the cycle began at 900.00, received 300.00 and paid
    // 200.00 of interest before it, so the period begins at 1,000.00.
    const long q3 = quarter("2026-07-01", "2026-09-30", {{"Sub_type_code", "QTR3"}});
    insert("comm_report_summary", {{"Committee_id", c}, {"Report_id", q3}, {"Previous_balance", dollars("1000")},
                                   {"Begin_balance", dollars("900")}, {"Rec_individual", dollars("300")},
                                   {"Exp_interest", dollars("200")}, {"Add_nonmonetary_gifts", dollars("5")},
                                   {"Add_account_transfers", dollars("7")}});
    line(q3, "2002_Report_Receipt", "1210", nullptr, "100");
    line(q3, "2002_Report_Expenditure", "", nullptr, "12.34");   // interest paid
    line(q3, "2002_Report_Expenditure", "4200", "NMG", "20");
    line(q3, "2002_Report_Transfer", nullptr, nullptr, "30");
    const long q4 = quarter("2026-10-01", "2026-12-31", {{"Sub_type_code", "QTR4"}, {"previous_group_id", q3}});
    line(q4, "2002_Report_Receipt", "1210", nullptr, "50");
    line(q4, "2002_Report_Expenditure", "1310-O", nullptr, "60");
    const long q1 = quarter("2027-01-01", "2027-03-31", {{"Sub_type_code", "QTR1"}, {"previous_group_id", q4}});
    line(q1, "2002_Report_Receipt", "1210", nullptr, "40");
    line(q1, "2002_Report_Expenditure", "", nullptr, "1");
    for (long r : {q3, q4, q1})
        ASSERT_TRUE(refresh(r)) << twtest::describeBoxes(*boxes).toStdString();

    struct Want {
        long report;
        const char* type;
        const char* row;   // begin, interest, total expenditures, gifts, transfers, end
    };
    const Want want[] = {
        {q3, "RP", "1000|12.34|12.34|20|30|1087.66"},
        {q3, "EC", "900|212.34|212.34|25|37|1087.66"},
        {q4, "RP", "1087.66|0|60|0|0|1077.66"},
        {q4, "EC", "900|212.34|272.34|25|37|1077.66"},   // the interest of the quarter before kept
        {q1, "RP", "1077.66|1|1|0|0|1116.66"},
        {q1, "EC", "1077.66|1|1|0|0|1116.66"},           // a new cycle: the period's alone
    };
    for (const Want& w : want)
        EXPECT_EQ(rows("report_summary", w.report, "begin_balance, Exp_interest_paid, exp_total, Add_nonmonetary_gifts, "
                                                   "Add_account_transfers, End_balance",
                       QString("type_code = '%1' DESC").arg(w.type))
                      .value(0),
                  w.row)
            << "report " << w.report << " " << w.type;
    // The print tables' summary, which the page prints, is the same calculation.
    for (long r : {q3, q4, q1}) {
        std::unique_ptr<clsReportSummary> rp = column(r, true), ec = column(r, false);
        EXPECT_EQ(ec->BalanceAmount(2), rp->BalanceAmount(2)) << "report " << r;
        EXPECT_EQ(ec->BalanceAmount(2), money(r, "EC", "End_balance")) << "report " << r;
    }
}

// The same on the 1998 forms, whose lines are the sums of their rows: the second quarter's cycle
// column keeps the first quarter's interest paid and ends where its period does.
TEST_F(SummaryPage, OnThe1998FormsTooTheCycleColumnEndsWhereThePeriodDoes)
{
    const long q1 = quarter("2002-01-01", "2002-03-31", {{"Sub_type_code", "QTR1"}, {"form_version_Code", "1998"}});
    insert("comm_report_summary", {{"Committee_id", c}, {"Report_id", q1}, {"Previous_balance", dollars("500")},
                                   {"Begin_balance", dollars("500")}});
    insert("1998_Report_Contributions", {{"report_id", q1}, {"form_number", "1210"}, {"amount", dollars("100")}});
    insert("1998_Report_Expenditures", {{"report_id", q1}, {"form_number", ""}, {"amount", dollars("12.34")}});
    const long q2 = quarter("2002-04-01", "2002-06-30",
                            {{"Sub_type_code", "QTR2"}, {"form_version_Code", "1998"}, {"previous_group_id", q1}});
    insert("1998_Report_Contributions", {{"report_id", q2}, {"form_number", "1210"}, {"amount", dollars("50")}});
    for (long r : {q1, q2})
        ASSERT_TRUE(refresh(r)) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(rows("report_summary", q2, "type_code, begin_balance, Exp_interest_paid, exp_total, End_balance"),
              (QStringList{"RP|587.66|0|0|637.66", "EC|500|12.34|12.34|637.66"}));
}

// Each amendment is a report of its own; the report that follows chains from the previous report
// as it was last filed: its latest amendment that has been rebuilt.
TEST_F(SummaryPage, AReportChainsFromTheLatestRebuiltAmendmentOfItsPreviousReport)
{
    const long q1 = quarter("2024-01-01", "2024-03-31", {{"Sub_type_code", "QTR1"}});
    preSoftware(q1);
    printLines(q1, dollars("1"));
    ASSERT_TRUE(refresh(q1)) << twtest::describeBoxes(*boxes).toStdString();
    const long q2 = quarter("2024-04-01", "2024-06-30", {{"Sub_type_code", "QTR2"}, {"previous_group_id", q1}});
    printLines(q2, dollars("1"));
    ASSERT_TRUE(refresh(q2));
    const Currency filedEnd = money(q1, "RP", "End_balance");
    EXPECT_EQ(money(q2, "RP", "begin_balance"), filedEnd);
    const Currency filedCycle = money(q2, "EC", "rec_individual");
    EXPECT_EQ(filedCycle, money(q1, "EC", "rec_individual") + dollars("1"));

    // The first quarter amended with 100.00 more individual contributions.
    const long q1a = quarter("2024-01-01", "2024-03-31", {{"Sub_type_code", "QTR1"}, {"amendment_sequence", 1}});
    preSoftware(q1a);
    printLines(q1a, dollars("1"));
    exec("UPDATE \"2002_Report_Receipt\" SET amount_max = amount_max + ? WHERE report_id = ? AND form_number = '1210'",
         {dollars("100"), q1a});
    // Not rebuilt yet: it has no summary, and the second quarter still follows the original.
    ASSERT_TRUE(refresh(q2));
    EXPECT_EQ(money(q2, "RP", "begin_balance"), filedEnd);

    // Rebuilt, then the report that follows it.
    ASSERT_TRUE(refresh(q1a));
    ASSERT_TRUE(refresh(q2));
    EXPECT_EQ(money(q1a, "RP", "End_balance"), filedEnd + dollars("100"));
    EXPECT_EQ(money(q2, "RP", "begin_balance"), money(q1a, "RP", "End_balance"));
    EXPECT_EQ(money(q2, "EC", "begin_balance"), money(q1a, "EC", "begin_balance"));
    EXPECT_EQ(money(q2, "EC", "rec_individual"), filedCycle + dollars("100"));
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();

    // A later amendment not rebuilt yet is passed over for the one that was.
    quarter("2024-01-01", "2024-03-31", {{"Sub_type_code", "QTR1"}, {"amendment_sequence", 2}});
    ASSERT_TRUE(refresh(q2));
    EXPECT_EQ(money(q2, "RP", "begin_balance"), money(q1a, "RP", "End_balance"));
}

TEST_F(SummaryPage, NonParticipatingAndOlderDataReports)
{
    // A non-participating candidate's report starts at 0 and carries nothing on.
    const long npc = quarter("2024-01-01", "2024-03-31", {{"Sub_type_code", "NPC"}});
    printLines(npc, dollars("1"));
    for (bool periodColumn : {true, false}) {
        const auto s = column(npc, periodColumn);
        EXPECT_EQ(s->BalanceAmount(1), Currency());
        expectLines(*s, period);
    }

    // Submitted from older data: copied from the stored figures, the totals worked out anew.
    const long old = quarter("2003-01-01", "2003-03-31", {{"old_report_id", 4711}, {"submit_date", "2003-04-10"}});
    printLines(old, dollars("1"));
    insert("comm_report_sum", {{"report_id", 4711}, {"type_code", "RP"}, {"begin_balance", dollars("50")},
                               {"rec_aggregate", dollars("20")}, {"rec_individual", dollars("30")},
                               {"rec_party_cont", dollars("3")}, {"exp_operating", dollars("40")},
                               {"add_48hr_notice_sum", dollars("8")}, {"rec_total", dollars("9999")},
                               {"End_balance", dollars("9999")}});
    const auto aggregated = column(old, true, true);
    EXPECT_EQ(aggregated->ReceiptAmount(1), dollars("20"));
    EXPECT_EQ(aggregated->ReceiptAmount(2), dollars("30"));
    EXPECT_EQ(aggregated->ReceiptAmount(3), dollars("3"));
    EXPECT_EQ(aggregated->ReceiptAmount(11), dollars("53"));
    EXPECT_EQ(aggregated->BalanceAmount(2), dollars("63"));
    EXPECT_EQ(aggregated->OtherAmount(8), dollars("8"));
    const auto itemised = column(old, true, false);
    EXPECT_EQ(itemised->ReceiptAmount(1), Currency());
    EXPECT_EQ(itemised->ReceiptAmount(2), dollars("50"));
    std::unique_ptr<clsReportSummary> none;
    EXPECT_FALSE(modDBCalulate::CalculateSummary_NEW(twtest::storedHeader(c, old), none, false, true));   // no stored "EC" row

    // Not submitted: calculated as any other report.
    exec("UPDATE comm_report_new SET submit_date = NULL WHERE unique_id = ?", {old});
    preSoftware(old);
    expectLines(*column(old, true), period);
}

TEST_F(SummaryPage, WhatMakesAColumnFailOrStopTheCalculation)
{
    const long r = quarter("2024-01-01", "2024-03-31");
    auto held = std::make_unique<clsReportSummary>();
    const clsReportSummary* before = held.get();
    EXPECT_FALSE(modDBCalulate::CalculateSummary_NEW(twtest::storedHeader(0, r), held, true, true));
    EXPECT_FALSE(modDBCalulate::CalculateSummary_NEW(twtest::storedHeader(c, 0), held, true, true));
    EXPECT_FALSE(ReportHeader::Read(c + 1, r)) << "not the committee's: there is no header to calculate from";
    EXPECT_EQ(held.get(), before);

    // Nothing to start from: no pre-software amounts, or a previous report without its summary.
    EXPECT_FALSE(modDBCalulate::CalculateSummary_NEW(twtest::storedHeader(c, r), held, false, true));
    EXPECT_NE(held.get(), before);
    const long earlier = quarter("2023-10-01", "2023-12-31");
    const long next = quarter("2024-04-01", "2024-06-30", {{"previous_group_id", earlier}});
    EXPECT_FALSE(modDBCalulate::CalculateSummary_NEW(twtest::storedHeader(c, next), held, true, true));

    // A previous row without its balance (written before amounts defaulted to 0) is none either.
    summaryRow(earlier, "RP", "2023", dollars("100"), dollars("150"));
    summaryRow(earlier, "EC", "2023", Value(), dollars("150"));
    EXPECT_TRUE(modDBCalulate::CalculateSummary_NEW(twtest::storedHeader(c, next), held, true, true));
    EXPECT_FALSE(modDBCalulate::CalculateSummary_NEW(twtest::storedHeader(c, next), held, false, true));
    EXPECT_TRUE(boxes->shown.empty());

    // No row of any report in a print table: its lines still take the earlier amounts.
    preSoftware(r, {{"Add_admin_support", dollars("75")}});
    EXPECT_EQ(scalar("SELECT count(*) FROM \"2002_Report_Support\"").toLong(), 0);
    const auto ec = column(r, false);
    EXPECT_EQ(ec->OtherAmount(6), dollars("75"));
    // A line without a total shows the earlier amount alone.
    EXPECT_EQ(ec->ReceiptAmount(2), dollars("100"));

    // Two totals on one form line: a fault of the print tables, raised and not picked from.
    insert("2002_Report_Receipt", {{"report_id", r}, {"form_number", "1210"}, {"amount_max", dollars("10")}});
    insert("2002_Report_Receipt", {{"report_id", r}, {"form_number", "1210"}, {"amount_max", dollars("11")}});
    try {
        modDBCalulate::CalculateSummary_NEW(twtest::storedHeader(c, r), held, true, true);
        ADD_FAILURE() << "two totals of one line were taken";
    } catch (const tw::AppError& e) {
        EXPECT_TRUE(e.info().source.endsWith("(modDBCalculate.CalculateSummary_NEW)")) << e.info().source.toStdString();
        EXPECT_TRUE(e.info().description.contains("GEN REC-IND")) << e.info().description.toStdString();
    }
}

// ---- the two rows of the snapshot ----

TEST_F(SummaryPage, TheSnapshotKeepsBothColumnsWithTheirTotals)
{
    loansAndDebts();
    const long r = quarter("2024-01-01", "2024-03-31");
    printLines(r, dollars("1"));
    preSoftware(r);
    ASSERT_TRUE(snapshotOf(r, "QTR1", "FIRST QUARTER"));

    EXPECT_EQ(rows("report_summary", r,
                   "original_id, type_code, Comm_name, Report_type_desc, Tav_ID, cycle_start_year, Date_entered, date_logged"),
              (QStringList{"0|RP|FRIENDS OF QUARVEL|FIRST QUARTER|ABC-123456-C-001|2023|6/15/2026|6/15/2026 10:30:00 AM",
                           "1|EC|FRIENDS OF QUARVEL|FIRST QUARTER|ABC-123456-C-001|2023|6/15/2026|6/15/2026 10:30:00 AM"}));
    for (const char* type : {"RP", "EC"}) {
        SCOPED_TRACE(type);
        const Currency ind = money(r, type, "rec_aggregate") + money(r, type, "rec_individual");
        EXPECT_EQ(money(r, type, "rec_individual_total"), ind);
        EXPECT_EQ(money(r, type, "rec_cont_total"),
                  ind + money(r, type, "rec_party_cont") + money(r, type, "rec_committee_cont"));
        EXPECT_EQ(money(r, type, "End_balance"),
                  money(r, type, "begin_balance") + money(r, type, "rec_total") - money(r, type, "exp_total"));
        EXPECT_EQ(money(r, type, "Add_outstanding_loans"), dollars("1000"));
        EXPECT_EQ(money(r, type, "Add_debts_by_comm"), dollars("300"));
        EXPECT_EQ(money(r, type, "Add_debts_to_comm"), dollars("200"));
    }
    // Receipt lines 1 to 10, 14 and 15 of the period: 1+2+...+9, 12, 13, 14 dollars.
    EXPECT_EQ(money(r, "RP", "rec_total"), dollars("84"));
    EXPECT_EQ(money(r, "RP", "Exp_interest_paid"), dollars("17"));
    EXPECT_EQ(money(r, "EC", "Exp_interest_paid"), dollars("1717"));
    EXPECT_EQ(money(r, "EC", "rec_individual"), dollars("101"));
    EXPECT_EQ(money(r, "RP", "add_48hr_notice_sum"), Currency());
    EXPECT_EQ(money(r, "EC", "add_48hr_notice_sum"), dollars("48"));

    // A special report is shown by its own name.
    const long special = quarter("2024-01-01", "2024-03-31", {{"Sub_type_code", "SPC"}, {"sub_type_extra_name", "RECALL"}});
    ASSERT_TRUE(snapshotOf(special, "SPC", "SPECIAL", "RECALL"));
    EXPECT_EQ(rows("report_summary", special, "Report_type_desc"), (QStringList{"RECALL", "RECALL"}));
}

TEST_F(SummaryPage, HeaderOnlyRowsOfNonParticipatingAndLevelFCommittees)
{
    const long npc = quarter("2024-01-01", "2024-03-31", {{"Sub_type_code", "NPC"}});
    printLines(npc, dollars("1"));
    ASSERT_TRUE(rebuild(npc, twtest::Period{"01/01/2024", "03/31/2024", "NPC"}));
    EXPECT_EQ(money(npc, "RP", "rec_total"), dollars("84"));
    EXPECT_EQ(rows("report_summary", npc, "type_code, begin_balance, rec_total, exp_total, End_balance, rec_count_total"),
              (QStringList{"RP|0|84|151|-67|0", "EC|0|0|0|0|0"}));

    exec("UPDATE comm_info SET comm_level_code = 'F' WHERE unique_id = ?", {c});
    loadCommittee(c);
    const long r = quarter("2024-01-01", "2024-03-31");
    printLines(r, dollars("1"));
    preSoftware(r);
    ASSERT_TRUE(rebuild(r, twtest::Period{}));
    EXPECT_EQ(rows("report_summary", r,
                   "type_code, exp_committee_cont, add_admin_support, begin_balance, rec_individual, rec_total, "
                   "exp_total, End_balance, Add_outstanding_loans"),
              (QStringList{"RP|15|10|0|0|0|0|0|0", "EC|0|0|0|0|0|0|0|0"}));
}

TEST_F(SummaryPage, PublicFinanceReportsCountTheirQualifyingContributors)
{
    struct Gift {
        const char* amount;
        const char* refunded;   // refunded in the period
        const char* refundedLater;
        bool contributor;
    };
    // Contributors at the bounds, a receipt refunded down into them, one refunded after the
    // period, one with two gifts, gifts without a contributor, one refunded by more than it was.
    const std::vector<std::vector<Gift>> contributors = {
        {{"10.00", nullptr, nullptr, true}},         // counts
        {{"500.00", nullptr, nullptr, true}},        // counts
        {{"9.99", nullptr, nullptr, true}},
        {{"500.01", nullptr, nullptr, true}},
        {{"600.00", "150.00", nullptr, true}},       // counts at 450.00
        {{"600.00", nullptr, "150.00", true}},
        {{"20.00", nullptr, nullptr, true}, {"30.00", nullptr, nullptr, true}},   // counts once
        {{"25.00", nullptr, nullptr, false}, {"40.00", nullptr, nullptr, false}},
        {{"300.00", "350.00", nullptr, true}},       // adds 0
    };
    for (const auto& gifts : contributors) {
        const long name = individual("GIVER");
        for (const Gift& g : gifts) {
            const long id = receipt("GEN", g.amount, "2024-02-01", {{"Name_ID", g.contributor ? Value(name) : Value()}});
            if (g.refunded)
                expenditure("RFND", g.refunded, "2024-03-01", {{"receipt_link", id}, {"original_amount", dollars(g.amount)}});
            if (g.refundedLater)
                expenditure("RFND", g.refundedLater, "2024-04-02", {{"receipt_link", id}, {"original_amount", dollars(g.amount)}});
        }
    }
    exec("UPDATE receipts SET Name_ID = 0 WHERE Amount = ?", {dollars("40.00")});
    const char* const kNet = "2185.00";   // 10 + 500 + 9.99 + 500.01 + 450 + 600 + 50 + 65 + 0

    // Each kind by its own bounds: "JQY" 10.00 to 500.00 (10.00, 500.00, 450.00 and the gifts of 20.00
    // and 30.00), "VEQ" 10.00 to 200.00 (10.00 and those gifts), "MVEQ" 5.00 to 20.00 (10.00, 9.99, 20.00).
    for (const auto& [code, counted] : {std::pair{"JQY", "4"}, {"VEQ", "2"}, {"MVEQ", "3"}}) {
        SCOPED_TRACE(code);
        const long r = quarter("2024-01-01", "2024-03-31", {{"Sub_type_code", code}});
        ASSERT_TRUE(rebuild(r, twtest::Period{"01/01/2024", "03/31/2024", code}));
        EXPECT_EQ(rows("report_summary", r, "type_code, rec_count_total, begin_balance, exp_total"),
                  (QStringList{QStringLiteral("RP|%1|0|0").arg(QLatin1String(counted)), "EC|0|0|0"}));
        EXPECT_EQ(money(r, "RP", "rec_total"), dollars(kNet));
        EXPECT_EQ(money(r, "EC", "rec_total"), Currency());
    }

    // A qualifying report prints no summary page: when its period's column could be calculated,
    // the period still files what its cover prints, the count and the net receipts; the cycle's
    // column is calculated.
    const long r = quarter("2024-01-01", "2024-03-31", {{"Sub_type_code", "JQY"}});
    printLines(r, dollars("1"));
    preSoftware(r);
    ASSERT_TRUE(rebuild(r, twtest::Period{"01/01/2024", "03/31/2024", "JQY"}));
    EXPECT_EQ(rows("report_summary", r, "type_code, rec_count_total, begin_balance, rec_total"),
              (QStringList{"RP|4|0|2185", "EC|0|1000|8484"}));
}

TEST_F(SummaryPage, IndependentExpenditureReportsAndCommitteesOnTheirOwnForms)
{
    expenditure("IEXP", "120.00", "2024-01-01");
    expenditure("IEXP", "30.50", "2024-03-31 16:00:00");
    expenditure("IEXP", "99.00", "2024-04-01");
    expenditure("OPER", "45.00", "2024-02-01");
    const long cix = quarter("2024-01-01", "2024-03-31", {{"Sub_type_code", "CIX"}});
    ASSERT_TRUE(rebuild(cix, twtest::Period{"01/01/2024", "03/31/2024", "CIX"}));
    EXPECT_EQ(rows("report_summary", cix, "type_code, exp_total, rec_total"), (QStringList{"RP|150.5|0", "EC|0|0"}));
    const long quiet = quarter("2024-07-01", "2024-09-30", {{"Sub_type_code", "CIX"}});
    ASSERT_TRUE(rebuild(quiet, twtest::Period{"07/01/2024", "09/30/2024", "CIX"}));
    EXPECT_EQ(rows("report_summary", quiet, "type_code, exp_total"), (QStringList{"RP|0", "EC|0"}));

    // A committee that reports on its own forms takes the print tables' totals for its period.
    exec("UPDATE comm_info SET comm_type_code = 'IXE' WHERE unique_id = ?", {c});
    loadCommittee(c);
    const long r = quarter("2024-01-01", "2024-03-31");
    preSoftware(r);
    insert("2002_Report_Summary", {{"report_id", r}, {"type_code", "EC"}, {"rec_total", dollars("1")}});
    insert("2002_Report_Summary", {{"report_id", r}, {"type_code", "RP"}, {"rec_total", dollars("1234.56")},
                                   {"exp_total", dollars("789.01")}});
    ASSERT_TRUE(refresh(r)) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(rows("report_summary", r, "type_code, begin_balance, rec_total, exp_total"),
              (QStringList{"RP|0|1234.56|789.01", "EC|1000|8400|15100"}));   // no print lines: the earlier amounts

    // Without the print tables' summary the rebuild stops with the error box and keeps no row.
    exec("DELETE FROM \"2002_Report_Summary\"");
    exec("UPDATE comm_report_new SET has_updated_info = 1");
    boxes->clear();
    EXPECT_FALSE(refresh(r));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error attempting to update Report.")) << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("(clsDoc.CreateReport_Summary)")) << boxes->shown[0].text.toStdString();
    EXPECT_EQ(count("report_summary", r), 2);   // the snapshot before it stays whole
    EXPECT_TRUE(flagged(r));
}

TEST_F(SummaryPage, AFaultOfThePrintTablesKeepsTheSnapshotAndAMissingBalanceGivesAHeaderRow)
{
    const long r = quarter("2024-01-01", "2024-03-31");
    printLines(r, dollars("1"));
    preSoftware(r);
    ASSERT_TRUE(refresh(r));
    const QStringList before = rows("report_summary", r, "unique_id, type_code, begin_balance, rec_total");

    insert("2002_Report_Receipt", {{"report_id", r}, {"form_number", "1205"}, {"amount_max", dollars("7")}});
    boxes->clear();
    EXPECT_FALSE(refresh(r));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_TRUE(boxes->shown[0].text.contains("(modDBCalculate.CalculateSummary_NEW) (clsDoc.CreateReport_Summary)"))
        << boxes->shown[0].text.toStdString();
    EXPECT_EQ(rows("report_summary", r, "unique_id, type_code, begin_balance, rec_total"), before);
    EXPECT_TRUE(flagged(r)) << "a report whose rebuild failed is left to be rebuilt";

    // Once the print tables hold one total again the report is rebuilt; the next report chains
    // from it after its cycle row lost its beginning balance.
    exec("DELETE FROM \"2002_Report_Receipt\" WHERE report_id = ? AND form_number = '1205' AND amount_max = ?",
         {r, dollars("7")});
    ASSERT_TRUE(refresh(r)) << twtest::describeBoxes(*boxes).toStdString();
    exec("UPDATE report_summary SET begin_balance = NULL WHERE Report_id = ? AND type_code = 'EC'", {r});
    const long next = quarter("2024-04-01", "2024-06-30", {{"previous_group_id", r}});
    boxes->clear();
    ASSERT_TRUE(refresh(next)) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown.empty());
    EXPECT_EQ(rows("report_summary", next, "type_code, begin_balance, rec_total"),
              (QStringList{"RP|733|0", "EC|0|0"}));   // 800 + 84 - 151
}

TEST_F(SummaryPage, AColumnThatCannotBeReadFailsTheRebuildInsteadOfShowingAnEmptyPage)
{
    const long earlier = quarter("2023-10-01", "2023-12-31");
    summaryRow(earlier, "RP", "2023", dollars("900"), dollars("1500"));
    summaryRow(earlier, "EC", "2023", dollars("700"), dollars("1500"));
    const long first = quarter("2024-01-01", "2024-03-31");
    preSoftware(first);
    const long chained = quarter("2024-01-01", "2024-03-31", {{"previous_group_id", earlier}});
    for (long r : {first, chained})
        printLines(r, dollars("1"));
    ASSERT_TRUE(rebuild(first, twtest::Period{}));
    ASSERT_TRUE(rebuild(chained, twtest::Period{}));
    const QString kept = "unique_id, type_code, begin_balance, rec_total, exp_total";
    const QStringList firstBefore = rows("report_summary", first, kept);
    const QStringList chainedBefore = rows("report_summary", chained, kept);
    ASSERT_EQ(firstBefore.size(), 2);

    // Each read of the calculation refused as a locked table or a full disk would: the print
    // tables' lines, the pre-software amounts, the previous report's summary.
    struct Refused {
        const char* statement;
        long report;
    };
    const Refused kRefused[] = {
        {"GEN REC-IND", first},
        {"FROM comm_report_summary", first},
        {"JOIN report_summary s ON", chained},
    };
    for (const Refused& refused : kRefused) {
        SCOPED_TRACE(refused.statement);
        const QString statement = refused.statement;
        twtest::RefusingConnection::install(
            [statement](const QString& sql, const std::vector<Value>&) { return sql.contains(statement); });
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        EXPECT_FALSE(rebuild(refused.report, twtest::Period{}));
        twtest::RefusingConnection::refuses() = {};
        EXPECT_EQ(rows("report_summary", first, kept), firstBefore);
        EXPECT_EQ(rows("report_summary", chained, kept), chainedBefore);
    }
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

}
