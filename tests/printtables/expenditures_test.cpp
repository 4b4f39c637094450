// The expenditure schedules: which rows are reported in aggregate, the form line of each row (the
// rule table and the statement made from it), the sums to date, the hidden contributors of small
// in-kind gifts, the rows copied for each layout and the summary's expenditure lines.
#include "ExpenditureBooks.h"
#include "ReportTablesExpenditures.h"

#include "DateText.h"
#include "clsCommitteeInfo.h"
#include "modGlobal.h"

using tw::Currency;
using tw::Value;

namespace {

// The tests add no state or helpers of their own: the report IDs in b, the builders such as
// expenditure and inKind, and the readers such as expRow and rows are inherited from the base.
class Expenditures : public twtest::ExpenditureBooks {};

// The time is midnight, so a date given here is the first instant of that day; the cutoff cases
// below rest on that.
Value day(const char* iso) { return Value(QDateTime(QDate::fromString(QLatin1String(iso), Qt::ISODate), QTime(0, 0))); }

// Each case after the first changes one input of that first, aggregated case (OPER, purpose M,
// 50.00, 1/1/2008, not show all, level S), so a failure points at the input that was changed. Keep
// new cases to one change as well.
TEST_F(Expenditures, TheAggregationRuleAtItsEdges)
{
    struct Case {
        const char* name;
        Value type, purpose, amount, date;
        bool showAll;
        const char* level;
        bool aggregated;
    };
    const Value oper("OPER"), m("M");
    // These are the two inclusive limits of the rule. 50.00 is still aggregated and 50.01 is not;
    // 1/1/2008 is still aggregated and 12/31/2007 is not. At the lower end 0.01 is in, while 0.00
    // and negative amounts are out.
    const Value fifty(dollars("50")), date2008 = day("2008-01-01");
    // The cases with blanks hold an asymmetry in place: " CPE " is accepted with its blanks, but "
    // OPER" and "CCPC " are not. Purpose codes are compared with regard to case, so "A" prevents
    // aggregation and "a" does not, and an empty purpose is aggregated where a null one is not.
    const Case cases[] = {
        {"50.00 on 1/1/2008", oper, m, fifty, date2008, false, "S", true},
        {"50.01", oper, m, Value(dollars("50.01")), date2008, false, "S", false},
        {"0.00", oper, m, Value(Currency()), date2008, false, "S", false},
        {"a negative amount", oper, m, Value(dollars("-5")), date2008, false, "S", false},
        {"a cent", oper, m, Value(dollars("0.01")), date2008, false, "S", true},
        {"12/31/2007", oper, m, fifty, day("2007-12-31"), false, "S", false},
        {"purpose IA", oper, Value("IA"), fifty, date2008, false, "S", false},
        {"purpose A", oper, Value("A"), fifty, date2008, false, "S", false},
        {"purpose a (other case)", oper, Value("a"), fifty, date2008, false, "S", true},
        {"purpose empty", oper, Value(""), fifty, date2008, false, "S", true},
        {"purpose null", oper, Value(), fifty, date2008, false, "S", false},
        {"CPE with blanks", Value(" CPE "), m, fifty, date2008, false, "S", true},
        {"OPER with blanks", Value(" OPER"), m, fifty, date2008, false, "S", false},
        {"CCPC with blanks", Value("CCPC "), m, fifty, date2008, false, "S", false},
        {"CCPC", Value("CCPC"), m, fifty, date2008, false, "S", true},
        {"a refund", Value("RFND"), m, fifty, date2008, false, "S", false},
        {"a null type", Value(), m, fifty, date2008, false, "S", false},
        {"a null amount", oper, m, Value(), date2008, false, "S", false},
        {"a null date", oper, m, fifty, Value(), false, "S", false},
        {"show all", oper, m, fifty, date2008, true, "S", false},
        {"a federal committee", oper, m, fifty, date2008, false, "F", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportTables::IsAggregatedExpenditure(c.type, c.purpose, c.amount, c.date, c.showAll,
                                                        QString::fromLatin1(c.level)),
                  c.aggregated)
            << c.name;
}

// The form number is worked out in two places, by a function and by an SQL expression, and both
// are held to one table of expected values. A rule changed in one place alone fails here, provided
// that a case covers it.
TEST_F(Expenditures, TheFormRulesAndTheirStatementAgree)
{
    struct Case {
        // Both are Values rather than texts because null and empty lead to different forms: a DEBT
        // with an empty name type goes to 1310-O, one with a null name type gets no form number.
        Value type, nameType;
        bool aggregate;
        const char* level;
        const char* committee;
        const char* form;
    };
    // The aggregate flag matters for some types only: at state level OPER, CCPC, CPE and DEBT move
    // to 1315, while NMG stays on 1330 and KND on 1510. At federal level an aggregated OPER stays
    // on 1310-O. For 527 the form 2340 applies at state level, and the federal cases fall back to
    // 1320 and 1310-O. INTR has no form under CAN but 2210C under IXE.
    const Case cases[] = {
        {"OPER", "ORG", false, "S", "CAN", "1310-O"}, {"OPER", "ORG", true, "S", "CAN", "1315"},
        {"OPER", "ORG", true, "F", "CAN", "1310-O"},  {"IEXP", "ORG", false, "S", "CAN", "1310-O"},
        {"CCPC", "CNC", false, "S", "CAN", "1310-C"}, {"CCPC", "CNC", true, "S", "CAN", "1315"},
        {"CCPC", "CNC", false, "F", "CAN", "4200"},   {"NMG", "ORG", true, "S", "CAN", "1330"},
        {"NMG", "ORG", false, "F", "CAN", "4200"},    {"CPE", "PTY", false, "S", "CAN", "1310-P"},
        {"CPE", "PTY", true, "S", "CAN", "1315"},     {"KND", "IND", true, "S", "CAN", "1510"},
        {"RFND", "IND", false, "S", "CAN", "1320"},   {"LNRP", "FIN", false, "S", "CAN", "1420"},
        {"DEBT", "PAC", false, "S", "CAN", "1310-C"}, {"DEBT", "PAC", false, "F", "CAN", "4200"},
        {"DEBT", "ORG", false, "S", "CAN", "1310-O"}, {"DEBT", "", false, "S", "CAN", "1310-O"},
        {"DEBT", Value(), false, "S", "CAN", ""},      {"DEBT", "ORG", true, "S", "CAN", "1315"},
        {"INTR", "FIN", false, "S", "CAN", ""},       {Value(), "ORG", false, "S", "CAN", ""},
        {"RFND", "IND", false, "S", "527", "2340"},   {"KND", "IND", false, "S", "527", "2340"},
        {"RFND", "IND", false, "F", "527", "1320"},   {"OPER", "ORG", true, "F", "527", "1310-O"},
        {"OPER", "ORG", false, "S", "IXE", "2210C"},  {"INTR", "ORG", false, "S", "IXE", "2210C"},
    };
    for (const Case& c : cases) {
        // Nulls are spelled out so that a failing case with a null type or name type can be told
        // from one with an empty text.
        const QString what = QStringLiteral("%1/%2/%3/%4/%5")
                                 .arg(c.type.isNull() ? "NULL" : c.type.text(), c.nameType.isNull() ? "NULL" : c.nameType.text())
                                 .arg(int(c.aggregate))
                                 .arg(QLatin1String(c.level), QLatin1String(c.committee));
        EXPECT_EQ(ReportTables::ExpenditureFormNumber(c.type, c.nameType, c.aggregate, c.level, c.committee), c.form)
            << what.toStdString();
        // The expression reads its inputs as columns of the alias it is given, so a one-row
        // subquery named t can supply them from bound values, with no report rows needed. The
        // column names in the subquery have to be those the expression uses.
        const QString sql = ReportTables::ExpenditureFormNumberSql("t", c.level, c.committee);
        const Value stated = scalar(QStringLiteral("SELECT %1 FROM (SELECT ? AS type_code, ? AS name_Type_code, "
                                                   "? AS is_aggregate) t")
                                        .arg(sql),
                                    {c.type, c.nameType, Value(c.aggregate)});
        // A row that no rule matches, such as INTR under CAN, has to yield an empty text and not
        // SQL NULL. This is checked apart from the text so that a NULL is reported as such.
        EXPECT_FALSE(stated.isNull()) << what.toStdString();
        EXPECT_EQ(stated.text(), c.form) << what.toStdString();
    }
}

TEST_F(Expenditures, SmallOperatingExpendituresAreAggregatedUnlessTheReportShowsAllOrTheCommitteeIsFederal)
{
    const long shop = vendor("CORNER SHOP");
    const long small = expenditure("OPER", "50", "2024-01-10", shop);
    const long larger = expenditure("OPER", "50.01", "2024-01-11", shop);
    const long party = expenditure(" CPE ", "20", "2024-01-12", vendor("PARTY PRINTER"));
    ASSERT_TRUE(build(b.report2007));
    EXPECT_EQ(expRow(b.report2007, small, "is_aggregate + 0, form_number"), "1|1315");
    EXPECT_EQ(expRow(b.report2007, larger, "is_aggregate + 0, form_number"), "0|1310-O");
    // The aggregation sees the trimmed type; the form line the stored one, which no rule names.
    EXPECT_EQ(expRow(b.report2007, party, "is_aggregate + 0, form_number"), "1|");

    // The same report is built again with one setting changed. Exactly three rows are expected
    // afterwards, so a build has to replace the rows of the one before. They come in the order
    // written: the two of CORNER SHOP by date, then PARTY PRINTER.
    exec("UPDATE comm_report_new SET show_all_expenditures = 1 WHERE unique_id = ?", {b.report2007});
    ASSERT_TRUE(build(b.report2007));
    EXPECT_EQ(rows("2002_Report_Expenditure", b.report2007, "is_aggregate + 0, form_number"),
              (QStringList{"0|1310-O", "0|1310-O", "0|"}));

    // The show-all flag is cleared first, so that the federal level alone accounts for the 50.00
    // expenditure not being aggregated.
    exec("UPDATE comm_report_new SET show_all_expenditures = 0 WHERE unique_id = ?", {b.report2007});
    committeeIs("CAN", "F");
    ASSERT_TRUE(build(b.report2007));
    EXPECT_EQ(rows("2002_Report_Expenditure", b.report2007, "is_aggregate + 0, form_number"),
              (QStringList{"0|1310-O", "0|1310-O", "0|"}));
}

TEST_F(Expenditures, OnlyThe2007FormsReportSmallExpendituresInAggregate)
{
    // A 2025 quarter on each layout: the 2003 forms have no line for aggregated non-media
    // expenditures, so a small one is listed on its own line of KDF-1310 and counted there.
    struct Case {
        const char* version;
        const char* oper;
        const char* ccpc;
        const char* cpe;
        const char* lines;   // exp_operating|exp_committee_cont|exp_coordinated|exp_aggregated_non_media|exp_total
    };
    // Both layouts must reach the same total from 20, 30, 40 and 300. On 2007 the three small ones
    // make 90 in aggregate beside 300 operating; on 2003 they are spread as 20 + 300 = 320
    // operating, 30 committee contributions and 40 coordinated, with nothing in aggregate. Either
    // way the sum is 390.
    const Case cases[] = {
        {"2007", "1|1315", "1|1315", "1|1315", "300|0|0|90|390"},
        {"2003", "0|1310-O", "0|1310-C", "0|1310-P", "320|30|40|0|390"},
    };
    const long shop = vendor("CORNER SHOP");
    // The small expenditures are given a purpose code because a null one would keep them from
    // being aggregated, and the 2007 case would then no longer differ from the 2003 one.
    expenditure("OPER", "20", "2025-02-01", shop, {{"purpose_type_codes", "P"}});
    expenditure("CCPC", "30", "2025-02-02", vendor("ALLIED PAC", {{"name_type_code", "PAC"}}), {{"purpose_type_codes", "P"}});
    expenditure("CPE", "40", "2025-02-03", vendor("PARTY PRINTER"), {{"purpose_type_codes", "P"}});
    expenditure("OPER", "300", "2025-02-04", shop);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const long r = reportOver("2025-01-01", "2025-03-31", c.version);
        preSoftware(r, "1000", "1000");
        ASSERT_TRUE(build(r)) << twtest::describeBoxes(*boxes).toStdString();
        // Rows are read by date to match the order of the expected values; in the order written,
        // by payee name, ALLIED PAC would come before CORNER SHOP.
        EXPECT_EQ(rows("2002_Report_Expenditure", r, "is_aggregate + 0, form_number", "trans_date"),
                  (QStringList{c.oper, c.ccpc, c.cpe, "0|1310-O"}));
        EXPECT_EQ(row("2002_Report_Summary", r,
                      "exp_operating, exp_committee_cont, exp_coordinated, exp_aggregated_non_media, exp_total")
                      .section('/', 0, 0),
                  c.lines);
        // The ending balance is the 1000 set above less the 390 spent, so it must be 610 on both
        // layouts, wherever the small expenditures are listed.
        EXPECT_EQ(scalar("SELECT end_balance FROM \"2002_Report_Summary\" WHERE report_id = ? AND type_code = 'RP'", {r})
                      .toCurrency(),
                  dollars("610"));
    }
}

TEST_F(Expenditures, SumsToDateAreTheCyclesBefore2007AndTheElectionPeriodsFrom2007)
{
    exec("UPDATE comm_info SET org_date = '2000-01-01' WHERE unique_id = ?", {b.committee});
    primary("2006-12-15");
    primary("2008-05-15");
    chooseCommittee(b.committee);
    // The report spans the turn of the year, so a single build has to apply both ways of summing,
    // chosen by the date of each transaction.
    const long report = reportOver("2006-12-01", "2007-01-31", "2003");
    const long shop = vendor("CORNER SHOP");
    const long early = expenditure("OPER", "5", "2006-12-01", shop);
    const long lastOf2006 = expenditure("OPER", "10", "2006-12-31", shop);
    const long firstOf2007 = expenditure("OPER", "20", "2007-01-01", shop);
    expenditure("OPER", "40", "2007-02-10", shop);   // after the report: in no sum
    const QString cycleStart = modGlobal::gCommitteeInfo->GetCycleStartDate("12/01/2006");
    ASSERT_FALSE(cycleStart.isEmpty());
    // The expected sums need a cycle that has begun by 12/1/2006. If it began later, the first
    // expenditure of 5 would drop out of the 35, and the failure would look like one of the
    // summing itself.
    ASSERT_LE(*tw::datetext::parse(cycleStart), *tw::datetext::parse(QStringLiteral("12/01/2006")));
    ASSERT_TRUE(build(report));
    // The cycle's sum to the report's end: 5 + 10 + 20; the election period's from the primary
    // of 12/15/2006, its end (the next primary) stopped at the report's end: 10 + 20.
    EXPECT_EQ(expRow(report, early, "sum_to_date, sum_to_date_report"), "35|35");
    // This one falls after the primary of 12/15/2006 and still shows the cycle's 35, because its
    // own date is before 2007. The expenditure of the next day shows 30, without the 5 spent
    // before that primary.
    EXPECT_EQ(expRow(report, lastOf2006, "sum_to_date, sum_to_date_report"), "35|35");
    EXPECT_EQ(expRow(report, firstOf2007, "sum_to_date, sum_to_date_report"), "30|35");
}

TEST_F(Expenditures, AnInKindGiftFromAnAggregatedContributorHidesTheContributorOn2003FormsOnly)
{
    const long giver = person("GRACE", "GIVER", {{"occupation", "TEACHER"}, {"employer", "SCHOOL"}});
    const long gift2007 = inKind("GEN", "30", "2024-02-01", giver);
    const long gift2003 = inKind("GEN", "30", "2024-05-01", giver);
    const long gift1998 = inKind("GEN", "30", "2024-08-01", giver);
    const long support = inKind("ADSP", "15", "2024-08-02", giver);
    // Each build is handed the same three gifts with the same values, so differences in the
    // results come from the report and its settings. The gifts are dated to fall in different
    // reports: February for 2007, May for 2003 and August for 1998.
    const auto order = [&] {
        return withTwins({{gift2007, true, "75"}, {gift2003, true, "75"}, {gift1998, true, "75"}});
    };
    // The list takes in the details that could identify a contributor. When the contributor is
    // hidden, both name columns hold the general wording and the address, phone, profession and
    // employer are empty, while the type and the form number 1510 remain.
    const QString columns = "type_code, type_desc, name, name_sort, street1, city, zip, phone, profession, employers_name, "
                            "form_number";
    ASSERT_TRUE(buildWith(order(), b.report2003));
    EXPECT_EQ(expRow(b.report2003, gift2003, columns),
              "KND|In-Kind|Aggregated Individual Contribution|Aggregated Individual Contribution|||||||1510");
    // Over 50.00 the 2007 forms name the contributor.
    ASSERT_TRUE(buildWith(order(), b.report2007));
    EXPECT_EQ(expRow(b.report2007, gift2007, columns),
              "KND|In-Kind|GRACE GIVER|GIVER,GRACE|1 ELM ST|QUARVEL|12345|(555) 555-0000|TEACHER|SCHOOL|1510");
    // The 1998 schedule keeps the receipt's own type, GEN, and marks the gift in its description,
    // where the 2002 table turns the type into KND. The contributor's name and street are withheld
    // here too.
    ASSERT_TRUE(buildWith(order(), b.report1998));
    EXPECT_EQ(expRow(b.report1998, gift1998, "type_code, type_desc, name, street1", "1998_Report_Expenditures"),
              "GEN|KIND|Aggregated Individual Contribution|");
    // Administrative support in kind: on the 1998 schedule, not on the 2002 one.
    EXPECT_EQ(expRow(b.report1998, support, "type_code, type_desc", "1998_Report_Expenditures"), "ADSP|KIND");
    // A second support gift is needed, dated the day after gift2003, which this report does list.
    // The August one would be missing from this report because of its date and would prove nothing
    // about its type.
    const long support2003 = inKind("ADSP", "15", "2024-05-02", giver);
    ASSERT_TRUE(buildWith(order(), b.report2003));
    EXPECT_EQ(expRow(b.report2003, support2003, "type_code"), "none");

    // Showing all receipts lifts the hiding on the same 2003 report, with the same gifts as
    // before.
    exec("UPDATE comm_report_new SET show_all_receipts = 1 WHERE unique_id = ?", {b.report2003});
    ASSERT_TRUE(buildWith(order(), b.report2003));
    EXPECT_EQ(expRow(b.report2003, gift2003, "name, street1"), "GRACE GIVER|1 ELM ST");
}

TEST_F(Expenditures, RowsCarryThePayeesFactsAndTheLoanBalance)
{
    // The party's level and county differ from the printer's, whose own level is S. The
    // coordinated row is expected to show C, COUNTY, 003 and BIRCH, so these facts come from the
    // coordinating party, while the name, office and jurisdiction stay the payee's.
    const long party = vendor("QUARVEL PARTY", {{"name_type_code", "PTY"}, {"comm_level_code", "C"},
                                                {"reg_county_code", "003"}});
    // With phone_reported set to N the row's phone and extension are expected empty. Office and
    // jurisdiction are joined into one text, "MAYOR / QUARVEL".
    const long printer = vendor("PRINT WORKS", {{"comm_level_code", "S"}, {"phone_reported", "N"},
                                                {"Office", "MAYOR"}, {"Jurisdiction", "QUARVEL"}});
    const long bank = vendor("FIRST BANK", {{"name_type_code", "FIN"}});
    const long coordinated = expenditure("CPE", "300", "2024-01-05", printer, {{"coord_party_id", party}});
    const long loan = receipt("LOAN", "1000", "2023-06-01", bank);
    // The forgiven part counts against the loan through its receipt_link, as the repayment does:
    // 1000 - 100 - 250 leaves the balance of 650 expected below. The repayment of 50 without a
    // link reduces no loan and has a null balance, yet still goes on 1420.
    receipt("FRLN", "100", "2023-12-01", bank, {{"receipt_link", loan}});
    const long repaid = expenditure("LNRP", "250", "2024-02-01", bank, {{"receipt_link", loan}});
    const long unlinked = expenditure("LNRP", "50", "2024-02-02", bank);
    ASSERT_TRUE(build(b.report2007));
    EXPECT_EQ(expRow(b.report2007, coordinated,
                     "name, comm_level_code, comm_level_desc, comm_level_name_code, comm_level_name_desc, "
                     "coord_party_name, phone, phone_ext, Office_jurisdiction_desc, form_number"),
              "PRINT WORKS|C|COUNTY|003|BIRCH|QUARVEL PARTY|||MAYOR / QUARVEL|1310-P");
    EXPECT_EQ(expRow(b.report2007, repaid, "Balance, form_number"), "650|1420");
    EXPECT_EQ(expRow(b.report2007, unlinked, "Balance, form_number"), "NULL|1420");
    // Two rows of one payee go in by date.
    EXPECT_LT(scalar("SELECT unique_id FROM \"2002_Report_Expenditure\" WHERE original_id = ?", {repaid}).toLong(),
              scalar("SELECT unique_id FROM \"2002_Report_Expenditure\" WHERE original_id = ?", {unlinked}).toLong());
}

TEST_F(Expenditures, AFederalCommitteesReportLeavesOutOnlyPayeesKnownToBeFederal)
{
    committeeIs("CAN", "F");
    const long federal = expenditure("OPER", "100", "2024-05-01", vendor("US AGENCY", {{"comm_level_code", "F"}}));
    const long state = expenditure("OPER", "100", "2024-05-02", vendor("STATE SHOP", {{"comm_level_code", "S"}}));
    // This payee is given no level. It must be reported, since leaving out rests on a level known
    // to be F and not on the absence of another one.
    const long unknown = expenditure("OPER", "100", "2024-05-03", vendor("ANY SHOP"));
    const long federalGift = inKind("GEN", "30", "2024-05-04", person("FED", "GIVER", {{"comm_level_code", "F"}}));
    const long gift = inKind("GEN", "30", "2024-05-05", person("PLAIN", "GIVER"));
    ASSERT_TRUE(build(b.report2003));
    EXPECT_EQ(expRow(b.report2003, federal, "form_number"), "none");
    EXPECT_EQ(expRow(b.report2003, federalGift, "form_number"), "none");
    EXPECT_EQ(expRow(b.report2003, state, "form_number"), "1310-O");
    EXPECT_EQ(expRow(b.report2003, unknown, "form_number"), "1310-O");
    EXPECT_EQ(expRow(b.report2003, gift, "form_number"), "1510");

    // All the dates are moved into the period of the 1998 report so that the same rows can be
    // built on that layout. The count of 5, three expenditures and two in-kind gifts, shows that
    // federal payees are kept there.
    exec("UPDATE expenditures SET trans_date = '2024-08-01'");
    exec("UPDATE receipts SET trans_date = '2024-08-01'");
    ASSERT_TRUE(build(b.report1998));
    EXPECT_EQ(count("1998_Report_Expenditures", b.report1998), 5);
}

TEST_F(Expenditures, TheSummaryCountsEveryExpenditureLineOnce)
{
    const long shop = vendor("CORNER SHOP");
    // These three are small enough to be aggregated and make the 60.5 on 1315. The operating line
    // takes 400 + 400 + 99.99 = 899.99 across two payees, and the interest 12.34 + 1.66 = 14, for
    // a total of 974.49.
    for (const char* amount : {"10", "20.5", "30"})
        expenditure("OPER", amount, "2024-01-10", shop);
    expenditure("OPER", "400", "2024-01-11", shop);
    expenditure("OPER", "400", "2024-01-12", shop);
    expenditure("OPER", "99.99", "2024-01-13", vendor("OFFICE SUPPLY"));
    const long bank = vendor("FIRST BANK", {{"name_type_code", "FIN"}});
    const long interest = expenditure("INTR", "12.34", "2024-02-01", bank);
    expenditure("INTR", "1.66", "2024-02-02", bank);
    preSoftware(b.report2007, "0", "0");
    ASSERT_TRUE(build(b.report2007));
    // Interest has no form line under this committee, so its rows carry an empty form number. The
    // summary still has to count them, as interest paid and in the total.
    EXPECT_EQ(expRow(b.report2007, interest, "form_number"), "");
    // Rows of one form number must agree on their line total, the rows without a form included.
    // Since count(DISTINCT) passes over nulls, a null is read as -1, so that a row left without a
    // total beside others that have one makes the count 2.
    for (const char* form : {"1310-O", "1315", ""})
        EXPECT_EQ(scalar("SELECT count(DISTINCT ifnull(amount_max, -1)) FROM \"2002_Report_Expenditure\" "
                         "WHERE report_id = ? AND form_number = ?",
                         {b.report2007, form})
                      .toLong(),
                  1)
            << form;
    EXPECT_EQ(row("2002_Report_Summary", b.report2007,
                  "exp_operating, Exp_aggregated_non_media, exp_interest_paid, exp_total")
                  .section('/', 0, 0),
              "899.99|60.5|14|974.49");
}

}
