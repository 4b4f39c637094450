// The receipt schedule as a rebuild builds it: which receipts are aggregated at the limits of the
// old and the new rules, the earlier receipts of contributors who passed the limit, the form line
// of every kind of row, the qualifying reports' net amounts, the sums of a legal expense fund's
// receipts, the level names, the three layouts, and what a receipt without a contributor or a
// sum that cannot be read does to the build.
#include "EarlierReceipts.h"
#include "ReceiptBooks.h"
#include "ReceiptsInAggregateCases.h"
#include "ReportRefresh.h"
#include "ReportTablesBuilder.h"
#include "ReportTablesReceipts.h"
#include "clsReportTables.h"

using tw::Currency;
using tw::Value;

namespace {

// The schedule tests enter receipts, build a report over a chosen period, and read the rows back
// by the receipt's id. Tests that need years before 2007 first move the committee's organisation
// date back with organisedIn2000(), and prior() counts the earlier receipts that the build carried
// in.
class ReceiptSchedule : public twtest::ReceiptBooks {
protected:
    // The committee organised long before the old rules' years, so that 2006 has its cycle.
    void organisedIn2000()
    {
        // The committee is chosen again after the direct update, as the other tests do whenever
        // they change comm_info, so that the build works with the new date.
        exec("UPDATE comm_info SET org_date = '2000-01-01' WHERE unique_id = ?", {b.committee});
        chooseCommittee(b.committee);
    }
    long prior(long reportID) { return long(scalar("SELECT count(*) FROM \"2002_Report_Receipt\" WHERE report_id = ? "
                                                  "AND is_prior = 1", {reportID}).toLong()); }
};

// The one table of the receipts a report lists in aggregate (ReceiptsInAggregateCases.h), each case
// built: the receipt's row is aggregated as the table says, on the line of aggregated
// contributions when it is a contribution, with the sum to date of its own day (the cycle's total
// before 2007, the election period's from then on).
TEST_F(ReceiptSchedule, SmallContributionsOfIndividualsAreAggregatedUpToTheLimitsOfTheirDay)
{
    organisedIn2000();
    for (const twtest::ReceiptInAggregateCase& k : twtest::ReceiptsInAggregateCases()) {
        SCOPED_TRACE(k.what);
        // The 2002 tables take no receipt without a type: the rule's own test holds that case.
        if (!k.type)
            continue;
        // The cases share one database and committee, so receipts and elections of the case before
        // are removed; otherwise an old election day would still divide the periods. The
        // contributor is new each time and brings no earlier sums along.
        exec("DELETE FROM receipts");
        exec("DELETE FROM comm_election");
        if (k.electionDay)
            insert("comm_election", {{"Committee_id", b.committee}, {"election_type_code", "GEN"},
                                     {"election_date", k.electionDay}});
        chooseCommittee(b.committee);
        // An absent state or name type in the case is stored as NULL, not as an empty string, so
        // the rule is tried on truly missing values.
        const long who = individual("GIVER", "ANY", {{"m_state", k.state ? Value(k.state) : Value()},
                                                     {"name_type_code", k.nameType ? Value(k.nameType) : Value()}});
        if (k.earlierAmount)
            receipt("GEN", k.earlierAmount, k.earlierDate, who);
        // The amount argument needs some text, so "0" is passed when the case has none, and the
        // Amount field given after it holds the real value, NULL included. That keeps a receipt
        // without an amount apart from one of zero.
        const long id = receipt(k.type, k.amount ? k.amount : "0", k.date, who,
                                {{"Amount", k.amount ? Value(dollars(k.amount)) : Value()}});
        const long r = reportOver(k.start, k.end, "2007", {{"show_all_receipts", k.showAll}, {"Sub_type_code", k.kind}});
        ASSERT_TRUE(build(r)) << twtest::describeBoxes(*boxes).toStdString();
        const bool gen = QLatin1String(k.type) == QLatin1String("GEN");
        // The second column asks whether the row is on 1205. An aggregated receipt of another type
        // must answer 0 there: it counts as aggregated without standing on the line of aggregated
        // contributions.
        EXPECT_EQ(ownRow(r, id, "is_aggregate, ifnull(form_number, '') = '1205'"),
                  QString("%1|%2").arg(k.listed ? "True" : "False", k.listed && gen ? "1" : "0"));
        // The case gives all three sums, and EarlierReceipts::SumToDate picks the one that applies
        // on the receipt's day. The row is therefore held to the same rule that other callers use,
        // not to a second copy of it in the test.
        const EarlierReceipts::Sums sums{dollars(k.cycle), dollars(k.election), dollars(k.period)};
        EXPECT_EQ(ownRow(r, id, "sum_to_date"), EarlierReceipts::SumToDate(QDate::fromString(k.date, Qt::ISODate), sums).toString());
    }
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

// A report that shows every receipt lists none in aggregate, but gives every row its sums and
// still lists the earlier receipts of a contributor who passed the limit.
TEST_F(ReceiptSchedule, ShownAllEveryRowKeepsItsSumsAndTheEarlierReceipts)
{
    organisedIn2000();
    // The period runs across the turn of the year into 2007, while the receipts compared are dated
    // 12/31/2006 and so fall under the old rules. Exactly 100.00 in the cycle is still aggregated;
    // one cent more, 100.01, is not.
    const long r = reportOver("2006-12-01", "2007-09-30");
    const long within = receipt("GEN", "100.00", "2006-12-31", individual("GIVER", "WITHIN"));
    const long passes = individual("GIVER", "PASSES");
    receipt("GEN", "0.01", "2006-06-01", passes);
    const long over = receipt("GEN", "100.00", "2006-12-31", passes);
    ASSERT_TRUE(build(r));
    EXPECT_EQ(ownRow(r, within, "is_aggregate, sum_to_date"), "True|100");
    EXPECT_EQ(ownRow(r, over, "is_aggregate, sum_to_date"), "False|100.01");
    EXPECT_EQ(prior(r), 1) << "the 0.01 of 06/01/2006 took its contributor over the cycle limit";

    // Only the flag changes between the two builds. The receipt within the limit turns from
    // aggregated to itemised, while its sum stays 100 and the one prior receipt is neither lost
    // nor added again.
    exec("UPDATE comm_report_new SET show_all_receipts = 1 WHERE unique_id = ?", {r});
    ASSERT_TRUE(build(r));
    EXPECT_EQ(ownRow(r, within, "is_aggregate, sum_to_date"), "False|100");
    EXPECT_EQ(ownRow(r, over, "is_aggregate, sum_to_date"), "False|100.01");
    EXPECT_EQ(prior(r), 1);
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(ReceiptSchedule, AContributorWhoPassedTheLimitInThePeriodShowsTheEarlierReceiptsOnce)
{
    organisedIn2000();
    const long r = reportOver("2006-10-01", "2006-12-31");
    const long passes = individual("PAT", "PASSES");
    // The 80 alone is within the limit of 100, and the 40 of the period takes the cycle to 120.
    // That crossing inside the period is what brings the earlier receipt into the report.
    const long before = receipt("GEN", "80.00", "2006-03-01", passes);
    const long in = receipt("GEN", "40.00", "2006-11-01", passes);
    const long twice = individual("QUINN", "TWICE");
    const long twiceBefore = receipt("GEN", "80.00", "2006-03-01", twice);
    receipt("GEN", "20.00", "2006-11-01", twice);
    // The first 20 only reaches 80 + 20 = 100, which is still within the limit; the second passes
    // it with 120. With two receipts of the period there are two chances to add the earlier one,
    // and it must appear once.
    receipt("GEN", "20.00", "2006-11-15", twice);
    const long over = individual("XAVIER", "OVER");
    // This contributor was over the limit with 150 before the period began. Nothing is crossed in
    // the period, so the earlier receipt is not listed.
    const long overBefore = receipt("GEN", "150.00", "2006-03-01", over);
    receipt("GEN", "40.00", "2006-11-01", over);
    const long kind = individual("KIM", "KIND");
    // A gift in kind counts towards the limit but is not listed itself: 60 + 30 + 40 = 130, and
    // only the 30 by check comes in as a prior receipt.
    const long inKind = receipt("GEN", "60.00", "2006-02-01", kind, {{"payment_form", "KND"}});
    const long byCheck = receipt("GEN", "30.00", "2006-03-01", kind);
    receipt("GEN", "40.00", "2006-11-01", kind);
    // A loan counts in the sums but is no contribution to list (its row on the outstanding loans
    // keeps nothing else out); a gift without a form of payment was not given in kind.
    const long lends = individual("LEE", "LENDS");
    const long loan = receipt("LOAN", "30.00", "2006-02-01", lends);
    const long noForm = receipt("GEN", "20.00", "2006-03-01", lends, {{"payment_form", Value()}});
    const long lent = receipt("GEN", "60.00", "2006-11-01", lends);

    // One object builds the report twice, so anything it keeps from the first run would show up in
    // the second as doubled sums or extra prior rows.
    clsReportTables tables;
    ASSERT_TRUE(build(tables, r));
    EXPECT_EQ(ownRow(r, in, "sum_to_date, sum_to_date_report, is_prior"), "120|40|False");
    // The prior row carries the same two sums as the period's receipt, 120 for the cycle and 40
    // for the period, and not the sum as it stood on its own day.
    EXPECT_EQ(receiptRow(r, before, "is_prior, sum_to_date, sum_to_date_report, trans_date"), "True|120|40|3/1/2006");
    EXPECT_EQ(receiptRow(r, twiceBefore, "is_prior, sum_to_date"), "True|120") << "added once for two receipts";
    EXPECT_EQ(receiptRow(r, overBefore, "is_prior"), "none");
    EXPECT_EQ(receiptRow(r, inKind, "is_prior"), "none") << "paid in kind";
    EXPECT_EQ(receiptRow(r, byCheck, "is_prior, sum_to_date"), "True|130");
    // The loan is part of the sum, 30 + 20 + 60 = 110. Without it the contributor would have 80
    // and would not have passed the limit at all.
    EXPECT_EQ(ownRow(r, lent, "sum_to_date, sum_to_date_report"), "110|60");
    EXPECT_EQ(receiptRow(r, noForm, "is_prior, sum_to_date"), "True|110");
    // The extra condition is needed because the loan can have a row of its own as an outstanding
    // loan; only a prior row would be wrong here.
    EXPECT_EQ(receiptRow(r, loan, "is_prior", "AND is_prior = 1"), "none") << "the loan is no earlier contribution";
    // The four are the earlier 80 of PASSES, the earlier 80 of TWICE, the 30 by check, and the 20
    // without a form of payment.
    EXPECT_EQ(prior(r), 4);

    // Built again: each contributor's earlier receipts are carried in once, not once more.
    ASSERT_TRUE(build(tables, r));
    EXPECT_EQ(prior(r), 4);
    EXPECT_EQ(receiptRow(r, before, "is_prior, sum_to_date, sum_to_date_report"), "True|120|40");
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(ReceiptSchedule, TheFormRulesAreOneTableForTheStatementAndTheProgram)
{
    // Every combination the rules tell apart, in the database and in the program alike.
    exec("CREATE TABLE form_cases (type_code TEXT, is_aggregate INTEGER, name_Type_code TEXT, outstanding_loan_flag INTEGER)");
    const Value types[] = {"GEN", "GNS", "DEBT", "LOAN", "FRLN", "CNRE", "RFND", "INT", "OUTS", "LEFO", "ADSP", "DON", Value()};
    const Value nameTypes[] = {"IND", "NFP", "PTY", "EVT", "IXP", "LEF", "FIN", "ORG", "PAC", "CNC", "JNT", "REF", "CAN", Value()};
    const Value flags[] = {Value(0), Value(1), Value()};
    for (const Value& t : types)
        for (int aggregate = 0; aggregate < 2; ++aggregate)
            for (const Value& n : nameTypes)
                for (const Value& f : flags)
                    insert("form_cases", {{"type_code", t}, {"is_aggregate", aggregate}, {"name_Type_code", n},
                                          {"outstanding_loan_flag", f}});
    long compared = 0;
    // The rule is inserted as a column expression, qualified by the table's name. Each row is then
    // computed twice, by the database and by ReceiptFormNumber from the same four values, so a
    // change made to only one of them shows up here.
    for (auto rs = query(QString("SELECT type_code, is_aggregate, name_Type_code, outstanding_loan_flag, %1 FROM form_cases")
                             .arg(ReportTables::ReceiptFormNumberSql("form_cases")));
         !rs->eof(); rs->moveNext(), ++compared) {
        const QString expected = ReportTables::ReceiptFormNumber(rs->field(0).value(), rs->field(1).toBool(),
                                                                 rs->field(2).value(), rs->field(3).value());
        EXPECT_EQ(rs->field(4).text(), expected) << cells(*rs).toStdString();
    }
    // 13 types, 2 aggregate states, 14 name types and 3 flags make 1092 rows. Without this count
    // the loop would also pass if the query returned no rows.
    EXPECT_EQ(compared, 13 * 2 * 14 * 3);

    struct Case {
        Value type;
        bool aggregated;
        Value nameType;
        Value loanFlag;
        const char* form;
    };
    // Agreement between the two versions does not prove either right, so these cases fix the
    // expected lines. Some are easy to miss: an aggregated GNS has no line although an aggregated
    // GEN has 1205, an aggregated DEBT stays on 1210, a missing name type is treated like IND, and
    // a LOAN with a NULL flag goes to 1430 as if it were outstanding.
    const Case cases[] = {
        {"GEN", true, "IND", 0, "1205"},  {"GEN", false, "IND", 0, "1210"},  {"GNS", true, "IND", 0, ""},
        {"GNS", false, "IND", 0, "1210"}, {"DEBT", true, "IND", 0, "1210"},  {"GEN", false, "NFP", 0, "1250-C"},
        {"GEN", false, "PTY", 0, "1220"}, {"GNS", false, "FIN", 0, "1250-O"}, {"GEN", false, "JNT", 0, "1230"},
        {"GEN", false, Value(), 0, "1210"}, {"CNRE", false, "IND", 0, "1215"}, {"RFND", false, "IND", 0, "1240"},
        {"INT", false, "FIN", 0, "1250-I"}, {"OUTS", false, "ORG", 0, "1250-O"}, {"LEFO", false, "IND", 0, "1270"},
        {"FRLN", false, "FIN", 0, "1440"}, {"DEBT", false, "PAC", 0, "1230"},  {"DEBT", false, "CAN", 0, "1210"},
        {"LOAN", false, "FIN", 0, "1410"}, {"LOAN", false, "FIN", 1, "1430"}, {"LOAN", false, "FIN", Value(), "1430"},
        {"ADSP", false, "IND", 0, ""},     {Value(), false, "IND", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportTables::ReceiptFormNumber(c.type, c.aggregated, c.nameType, c.loanFlag), c.form)
            << c.type.text().toStdString() << " " << c.nameType.text().toStdString();
}

TEST_F(ReceiptSchedule, EveryRowGetsItsFormLineAndEntityCommitteesOneForAll)
{
    const long small = individual("SMALL", "GIVER");
    const long large = individual("LARGE", "GIVER");
    const long bank = addName("FIRST BANK", true, {{"name_type_code", "FIN"}});
    const long aggregatedGen = receipt("GEN", "20.00", "2024-02-01", small);
    const long aggregatedGns = receipt("GNS", "10.00", "2024-02-02", small);
    const long smallDebt = receipt("DEBT", "5.00", "2024-02-03", small);
    const long itemised = receipt("GEN", "500.00", "2024-02-04", large);
    const long loan = receipt("LOAN", "1000.00", "2024-02-05", bank);
    ASSERT_TRUE(build(b.report2007));
    EXPECT_EQ(ownRow(b.report2007, aggregatedGen, "is_aggregate, form_number"), "True|1205");
    EXPECT_EQ(ownRow(b.report2007, aggregatedGns, "is_aggregate, form_number"), "True|");
    // A debt paid to the committee is printed by its payer's name, never in aggregate.
    EXPECT_EQ(ownRow(b.report2007, smallDebt, "is_aggregate, form_number"), "False|1210");
    EXPECT_EQ(ownRow(b.report2007, itemised, "is_aggregate, form_number"), "False|1210");
    // receiptRow joins the rows of one receipt with a slash: the loan appears as a receipt of the
    // period and again as an outstanding loan. That second row is why five receipts give six rows.
    EXPECT_EQ(receiptRow(b.report2007, loan, "outstanding_loan_flag, form_number"), "False|1410/True|1430");
    EXPECT_EQ(count("2002_Report_Receipt", b.report2007), 6);

    for (const auto& [type, form] : {std::pair{"527", "2330"}, std::pair{"IXE", "2210B"}}) {
        exec("UPDATE comm_info SET comm_type_code = ? WHERE unique_id = ?", {type, b.committee});
        chooseCommittee(b.committee);
        ASSERT_TRUE(build(b.report2007)) << type;
        // DISTINCT gives a single value only if no row has another line, so this holds loans,
        // debts and small gifts alike to the committee type's one form.
        EXPECT_EQ(rows("2002_Report_Receipt", b.report2007, "DISTINCT form_number", "form_number"), QStringList{form}) << type;
        EXPECT_EQ(count("2002_Report_Receipt", b.report2007), 5) << "no outstanding loans for " << type;
    }
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(ReceiptSchedule, QualifyingReportsCountWhatIsLeftAfterTheRefunds)
{
    const long r = reportOver("2024-01-01", "2024-03-31", "2007", {{"Sub_type_code", "JQY"}, {"Sub_type_desc", "JUDICIAL"}});
    const long a = individual("ANN", "PARTLY");
    const long c = individual("CAL", "WHOLLY");
    const long d = individual("DEE", "KEPT");
    const long partly = receipt("GEN", "100.00", "2024-02-01", a);
    const long wholly = receipt("GEN", "50.00", "2024-02-02", c);
    const long kept = receipt("GEN", "60.00", "2024-02-03", d);
    // The refund is linked to the receipt it returns. 100 - 30 leaves 70 to report, 50 - 50 leaves
    // nothing and the receipt loses its row, and the gift without a refund keeps its 60.
    expenditure("RFND", "30.00", "2024-03-01", a, {{"receipt_link", partly}, {"original_amount", dollars("100")}});
    expenditure("RFND", "50.00", "2024-03-02", c, {{"receipt_link", wholly}, {"original_amount", dollars("50")}});
    ASSERT_TRUE(build(r));
    EXPECT_EQ(ownRow(r, partly, "amount"), "70");
    EXPECT_EQ(ownRow(r, wholly, "amount"), "none");
    EXPECT_EQ(ownRow(r, kept, "amount"), "60");
    EXPECT_EQ(rows("2002_Report_Receipt", r, "DISTINCT form_number", "form_number"), QStringList{"1210"});
}

TEST_F(ReceiptSchedule, ALegalExpenseFundsReceiptSumsItsYearUpToItsDay)
{
    organisedIn2000();
    const long r = reportOver("2008-04-01", "2008-06-30");
    const long who = individual("LEE", "FUNDER");
    receipt("GEN", "10.00", "2007-12-20", who);
    receipt("GEN", "20.00", "2008-03-01", who);
    // The sum takes the calendar year up to this day: 20 of March 2008 and the 30 itself make 50.
    // The 10 of December 2007 belongs to another year, and the 40 of 6/20 comes five days later,
    // although it lies in the same period.
    const long fund = receipt("LEFO", "30.00", "2008-06-15", who);
    receipt("GEN", "40.00", "2008-06-20", who);
    ASSERT_TRUE(build(r));
    EXPECT_EQ(ownRow(r, fund, "sum_to_date, form_number"), "50|1270");
}

TEST_F(ReceiptSchedule, CommitteesOfACountyOrMunicipalityPrintItsNameValidOnTheEndDay)
{
    // This name expired before the report's period, while the next has no expiry date and so stays
    // valid. For the expired one the code is still printed and only its description is left empty;
    // the receipt itself is not dropped.
    insert("lk_municipality", {{"Code", "ZZ1"}, {"Desc", "OLD TOWN"}, {"effective_date", "2000-01-01"},
                               {"expire_date", "2023-12-31"}});
    insert("lk_municipality", {{"Code", "ZZ2"}, {"Desc", "NEW TOWN"}, {"effective_date", "2000-01-01"}});
    insert("lk_county", {{"Code", "ZC1"}, {"Desc", "TEST COUNTY"}, {"effective_date", "2000-01-01"}});
    // The committee's level decides where its code comes from: M takes the municipality code and C
    // the county code, and both end up in the same pair of columns.
    const long gone = addName("OLD TOWN COMMITTEE", true, {{"name_type_code", "PAC"}, {"comm_level_code", "M"},
                                                          {"reg_municipality_code", "ZZ1"}});
    const long town = addName("NEW TOWN COMMITTEE", true, {{"name_type_code", "PAC"}, {"comm_level_code", "M"},
                                                          {"reg_municipality_code", "ZZ2"}});
    const long county = addName("COUNTY COMMITTEE", true, {{"name_type_code", "PAC"}, {"comm_level_code", "C"},
                                                          {"reg_county_code", "ZC1"}});
    const long fromGone = receipt("GEN", "100.00", "2024-02-01", gone);
    const long fromTown = receipt("GEN", "100.00", "2024-02-01", town);
    const long fromCounty = receipt("GEN", "100.00", "2024-02-01", county);
    ASSERT_TRUE(build(b.report2007));
    EXPECT_EQ(ownRow(b.report2007, fromGone, "comm_level_name_code, comm_level_name_desc, form_number"), "ZZ1||1230");
    EXPECT_EQ(ownRow(b.report2007, fromTown, "comm_level_name_code, comm_level_name_desc"), "ZZ2|NEW TOWN");
    EXPECT_EQ(ownRow(b.report2007, fromCounty, "comm_level_name_code, comm_level_name_desc"), "ZC1|TEST COUNTY");
}

TEST_F(ReceiptSchedule, The1998LayoutCopiesEveryReceiptOfThePeriod)
{
    const long who = individual("OLD", "FORMS");
    const long bank = addName("FIRST BANK", true, {{"name_type_code", "FIN"}});
    // Taken before the period, this loan has no row of its own in the layout, but it counts in the
    // bank's sum of 1000 + 500 = 1500 and is the base of the forgiven loan's balance, 1000 - 200 =
    // 800. The forgiveness itself is not added to the sum.
    const long loan = receipt("LOAN", "1000.00", "2024-05-01", bank);
    const long given = receipt("GEN", "20.00", "2024-07-10", who);
    // This layout keeps a receipt that is linked to another one, and the contributor's sum is 20 +
    // 5 = 25 on both rows.
    const long linked = receipt("GEN", "5.00", "2024-07-11", who, {{"receipt_link", given}});
    const long forgiven = receipt("FRLN", "200.00", "2024-08-01", bank, {{"receipt_link", loan}});
    const long periodLoan = receipt("LOAN", "500.00", "2024-08-02", bank);
    endorser(periodLoan, who, {{"is_amount", false}, {"Share", 50.0}});
    // A qualifying report of the old forms builds too: they have no net amounts.
    for (const char* subType : {"QTR3", "JQY"}) {
        exec("UPDATE comm_report_new SET Sub_type_code = ? WHERE unique_id = ?", {subType, b.report1998});
        ASSERT_TRUE(build(b.report1998)) << subType;
        // In name order: the bank's sums over the cycle, then the contributor's.
        EXPECT_EQ(rows("1998_Report_Contributions", b.report1998, "original_id, type_code, amount, sum_to_date, Balance"),
                  (QStringList{QString("%1|FRLN|200|1500|800").arg(forgiven), QString("%1|LOAN|500|1500|NULL").arg(periodLoan),
                               QString("%1|GEN|20|25|NULL").arg(given), QString("%1|GEN|5|25|NULL").arg(linked)}))
            << subType;
        // Half of the 500 lent is 250. The endorsers have a separate table in this layout, and the
        // 2002 receipt table stays empty for the report.
        EXPECT_EQ(rows("1998_Report_Loan_Endorsers", b.report1998, "original_receipt_id, name, amount"),
                  QStringList{QString("%1|OLD FORMS|250").arg(periodLoan)});
        EXPECT_EQ(count("2002_Report_Receipt", b.report1998), 0);
    }
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(ReceiptSchedule, The2002LayoutsLeaveOutLinkedReceiptsAndGiveDetailRowsTheirOwnWindow)
{
    primary("2024-02-15");
    const long early = individual("EARLY", "LENDER");
    const long endorsing = individual("ED", "ENDORSER");
    const long given = receipt("GEN", "100.00", "2024-01-03", early);
    // The link works in opposite ways for the two kinds: an ordinary receipt is left out because
    // it has one, and the forgiven loan after it because it has none.
    const long linked = receipt("GEN", "5.00", "2024-01-04", early, {{"receipt_link", given}});
    const long unlinked = receipt("FRLN", "50.00", "2024-01-05", early);
    // The endorser's two gifts lie on either side of the 2/15 primary. The row under the loan of
    // 1/10 therefore shows 10 and the one under the loan of 3/10 shows 25; a single window for the
    // whole report would give 35 on both.
    receipt("GEN", "10.00", "2024-01-05", endorsing);
    receipt("GEN", "25.00", "2024-03-01", endorsing);
    const long loanBefore = receipt("LOAN", "400.00", "2024-01-10", early);
    const long loanAfter = receipt("LOAN", "600.00", "2024-03-10", early);
    const long bare = receipt("LOAN", "100.00", "2024-03-11", early);
    endorser(loanBefore, endorsing, {{"is_amount", true}, {"Amount", dollars("100")}});
    endorser(loanAfter, endorsing, {{"is_amount", true}, {"Amount", dollars("100")}});
    for (long r : {b.report2007, b.report2003}) {
        // Giving both reports the same quarter lets one list of expected rows check both layouts
        // against the same books.
        exec("UPDATE comm_report_new SET start_date = '2024-01-01', end_date = '2024-03-31' WHERE unique_id = ?", {r});
        ASSERT_TRUE(build(r));
        EXPECT_EQ(receiptRow(r, linked, "original_id"), "none");
        EXPECT_EQ(receiptRow(r, unlinked, "original_id"), "none");
        // Each endorser row sums the endorser's receipts of its own loan's election period; the
        // loan without endorsers (first) has a row without a name or sums.
        EXPECT_EQ(rows("2002_Report_Receipt_Individual", r, "original_receipt_id, original_name_id, sum_to_date"),
                  (QStringList{"NULL|NULL|NULL", QString("%1|%2|10").arg(loanBefore).arg(endorsing),
                               QString("%1|%2|25").arg(loanAfter).arg(endorsing)}))
            << r;
        // The nameless row comes first in the list, and its link shows that it belongs to the loan
        // without endorsers.
        EXPECT_EQ(rows("2002_Report_Receipt_Individual", r, "report_receipt_id").value(0), ownRow(r, bare, "unique_id"));
    }
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

// A receipt without a contributor, or whose contributor's row the book no longer holds, ends the
// rebuild in one box that names it, with nothing of the rebuild kept.
TEST_F(ReceiptSchedule, AReceiptWithoutAContributorEndsTheRebuildNamingIt)
{
    // The rebuild below goes through CheckForReportUpdate and not through build(), so the builder
    // needs a factory that supplies the real report tables.
    ReportTablesBuilder::SetFactory([] { return std::make_unique<clsReportTables>(); });
    receipt("GEN", "20.00", "2024-02-01", individual("FINE", "GIVER"));
    // The first round enters a receipt with a NULL contributor. The second gives it the id of a
    // name that has been deleted, so the id is there but leads to no row. Both must end in the
    // same message.
    for (const bool nameRowGone : {false, true}) {
        SCOPED_TRACE(nameRowGone ? "its name row gone" : "no contributor");
        Value contributor;
        if (nameRowGone) {
            const long gone = individual("GONE", "GIVER");
            exec("DELETE FROM name_info WHERE unique_id = ?", {gone});
            contributor = Value(gone);
        }
        const long nobody = receipt("GEN", "20.00", "2024-02-01", contributor);
        // Boxes of the earlier round are cleared, so the count of one below speaks for this
        // rebuild alone.
        boxes->clear();
        long formVersion = 0;
        EXPECT_FALSE(modMisc::CheckForReportUpdate(header(b.report2007), formVersion, true, false));
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        const QString text = boxes->shown[0].text;
        EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
        EXPECT_TRUE(text.startsWith("clsReportTables Error\r\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("[CRT_Receipts]")) << text.toStdString();
        EXPECT_TRUE(text.contains(QString("Receipt %1 of 02/01/2024 for $20.00 has no contributor").arg(nobody)))
            << text.toStdString();
        // The print tables as they were before the rebuild: none of its rows, the cover's neither.
        EXPECT_EQ(count("2002_Report_Cover", b.report2007), 0);
        EXPECT_EQ(count("2002_Report_Expenditure", b.report2007), 0);
        EXPECT_EQ(count("2002_Report_Summary", b.report2007), 0);
        // The failed rebuild must close its transaction as well as undo its rows; a depth above
        // zero would leave later writes inside a transaction that was never ended.
        EXPECT_EQ(modGlobal::gDBConnection1->TransactionDepth(), 0);
        // The flag has to survive the failure, or the next check would take the report as up to
        // date and leave its tables empty.
        EXPECT_TRUE(scalar("SELECT has_updated_info FROM comm_report_new WHERE unique_id = ?", {b.report2007}).toBool())
            << "the report stays to be updated";
        // The faulty receipt is removed so that the second round has only its own to report.
        exec("DELETE FROM receipts WHERE unique_id = ?", {nobody});
    }
}

TEST_F(ReceiptSchedule, AReceiptOutsideEveryElectionPeriodEndsTheBuildNamingIt)
{
    // Dated before the committee was organised, under the old rules: no election period holds it.
    exec("UPDATE comm_info SET org_date = '2006-11-01' WHERE unique_id = ?", {b.committee});
    chooseCommittee(b.committee);
    const long r = reportOver("2006-10-01", "2006-12-31");
    // The receipt falls inside the report's period but before the organisation date of 11/1/2006.
    // The contributor is complete, so the missing election period is the only reason for the build
    // to stop.
    const long early = receipt("GEN", "20.00", "2006-10-15", individual("EARLY", "GIVER"));
    EXPECT_FALSE(build(r));
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    const QString text = boxes->shown[0].text;
    EXPECT_TRUE(text.contains("[CRT_Receipts]")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString("Receipt %1 of 10/15/2006 for $20.00 lies in no election period").arg(early)))
        << text.toStdString();
    EXPECT_EQ(count("2002_Report_Expenditure", r), 0);
}

TEST_F(ReceiptSchedule, AContributorWhoseSumsFailEndsTheBuildInTheSumsBox)
{
    const long failing = individual("AAA", "FAILING");
    const long fine = individual("BBB", "FINE");
    receipt("GEN", "20.00", "2024-02-01", failing);
    receipt("GEN", "15.00", "2023-05-01", fine);
    receipt("GEN", "30.00", "2024-02-03", fine);
    // No set of sums can be run by the book, and the sums of the one contributor asked alone cannot
    // be read: a receipt without its sums to date would print itemised or in aggregate by chance.
    twtest::RefusingConnection::refusesAsStatement() = [](const QString& sql, const std::vector<Value>&) {
        // The statement over a JSON list of contributors is refused for everybody, which leaves
        // the query that asks for one contributor at a time. Only then can the second refusal
        // single out one name.
        return sql.contains("json_each(?2)") && sql.contains("GROUP BY B.Name_ID");
    };
    // The contributor's id is the second bound value, ?2, hence p[1]; the size is checked first
    // because this function also sees statements with fewer values.
    refuse([failing](const QString& sql, const std::vector<Value>& p) {
        return sql.contains("Name_ID = ?2") && sql.contains("UNION ALL") && p.size() > 1 && p[1].toLong() == failing;
    });
    EXPECT_FALSE(build(b.report2007));
    // This hook is reached through the class and not through one connection, so it is cleared by
    // hand before the assertions; an ASSERT that ended the test early would otherwise leave it set
    // for later tests.
    twtest::RefusingConnection::refusesAsStatement() = {};
    refuseNothing();
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("[GetSumToDateValues]")) << boxes->shown[0].text.toStdString();
    EXPECT_EQ(count("2002_Report_Receipt", b.report2007), 0) << "the failed build's rows go with it";
    EXPECT_EQ(scalar("SELECT count(*) FROM \"2002_Report_Receipt\" WHERE report_id = ? AND sum_to_date IS NOT NULL",
                     {b.report2007})
                  .toLong(),
              0)
        << "no receipt's sums are written";
    EXPECT_EQ(count("2002_Report_Expenditure", b.report2007), 0) << "the build ends there";

    // With the sums readable again the same books build.
    boxes->clear();
    // Both contributors build now, which shows that the failure came from the refused queries and
    // not from the receipts, and that it left nothing behind to hinder a new build.
    EXPECT_TRUE(build(b.report2007)) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(ReceiptSchedule, AReportOfIndependentExpendituresHasNoReceipts)
{
    // The receipt below is dated within this period, so the empty tables follow from the report's
    // sub type. The build still succeeds: having no receipts is not an error here.
    const long r = reportOver("2024-01-01", "2024-03-31", "2007", {{"Sub_type_code", "CIX"}});
    receipt("GEN", "20.00", "2024-02-01", individual("ANY", "GIVER"));
    ASSERT_TRUE(build(r));
    EXPECT_EQ(count("2002_Report_Receipt", r), 0);
    EXPECT_EQ(count("2002_Report_Receipt_Individual", r), 0);
}

}
