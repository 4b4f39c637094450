// The cover and account rules: the committee's name and address, the judicial seat and the
// qualifying contributions against the bounds of the office the committee runs for, and the bank
// accounts of the report.
#include "AuditFixture.h"

namespace {


using Value = tw::Value;

class AuditCover : public twtest::AuditFixture {
protected:
    // The committee's office, in force from 1990, and its public-finance row for `year`.
    void office(const Value& fee, double minimum, double maximum, const Value& count, const Value& year = "2024",
                Cols financeMore = {}, Cols officeMore = {})
    {
        Cols o{{"code", "TST"}, {"desc", "TEST OFFICE"}, {"effective_date", "1990-01-01"}, {"filing_fee", fee},
               {"receipt_min_multiplier", minimum}, {"receipt_max_multiplier", maximum},
               {"qualifying_contribution_count", count}};
        merge(o, std::move(officeMore));
        insert("lk_office", o);
        Cols f{{"committee_id", committee}, {"election_year", year}, {"office_code", "TST"}};
        merge(f, std::move(financeMore));
        insert("comm_public_finance", f);
    }
};

const QString kNeeded = "Summary|E|Minimum number of qualifying contributions does not seem to meet the needed ";
const QString kMinimum = "Summary|E|Total amount of qualifying contributions does not seem to meet the minimum amount of ";
const QString kMaximum = "Summary|E|Total amount of qualifying contributions seems to exceed the maximum amount of ";

TEST_F(AuditCover, QualifyingContributionsAgainstTheOfficesBounds)
{
    struct Case {
        const char* type;
        const char* total;
        long count;
        const char* fee;
        double minimum, maximum;
        long needed;
        QStringList expected;
    } cases[] = {
        // 5 x 300 = 1500 is not above 1500: only the count falls short.
        {"VEQ", "1500", 40, "300", 5, 10, 50, {kNeeded + "50"}},
        {"VEQ", "3100", 40, "300", 5, 10, 50, {kNeeded + "50", kMaximum + "$3,000.00"}},
        {"JQY", "1499.99", 50, "300", 5, 10, 50, {kMinimum + "$1,500.00"}},
        {"VEQ", "3000", 50, "300", 5, 10, 50, {}},
        // A municipal report counts its bounds in qualifying contributions taken as dollars.
        {"MVEQ", "400", 100, "300", 5, 20, 100, {kMinimum + "$500.00"}},
        {"MVEQ", "2500", 100, "300", 5, 20, 100, {kMaximum + "$2,000.00"}},
        {"MVEQ", "2000", 99, "0", 5, 20, 100, {kNeeded + "100"}},
        // Products in fixed point: 333.34 x 2.5.
        {"VEQ", "900", 60, "333.34", 2.5, 2.5, 50, {kMaximum + "$833.35"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.total);
        exec("DELETE FROM report_cover");
        exec("DELETE FROM report_summary");
        exec("DELETE FROM report_name");
        exec("DELETE FROM comm_public_finance");
        exec("DELETE FROM lk_office WHERE code = 'TST'");
        office(money(c.fee), c.minimum, c.maximum, c.needed);
        cover(c.type, {}, {}, {{"rec_total", money(c.total)}, {"rec_count_total", c.count}});
        ASSERT_TRUE(audit());
        EXPECT_EQ(findings(), c.expected);
    }
}

TEST_F(AuditCover, AJudicialReportWithoutAPublicFinanceRowForItsYearHasNoBounds)
{
    // No public-finance row at all: no office values, so a count needs nothing and the maximum is
    // nothing.
    cover("JQY", {{"judicial_seat", Value()}}, {}, {{"rec_total", money("0.01")}, {"rec_count_total", 0}});
    ASSERT_TRUE(audit());
    EXPECT_EQ(findings(), (QStringList{"Cover|E|Judicial Seat Sought cannot be blank", kMaximum + "$.00"}));

    // Rows for another year, one deleted, or an office no longer in force: the same, and the
    // report's type still reaches the receipt rules.
    const struct {
        Value year;
        Cols finance, office;
    } others[] = {
        {"2020", {}, {}},
        {"2024", {{"date_deleted", "2024-01-05"}}, {}},
        {"2024", {}, {{"expire_date", "2023-12-31"}}},
        {"2024", {}, {{"effective_date", "2025-01-01"}}},
    };
    for (const auto& o : others) {
        SCOPED_TRACE(o.year.text().toStdString());
        exec("DELETE FROM comm_public_finance");
        exec("DELETE FROM lk_office WHERE code = 'TST'");
        exec("DELETE FROM report_receipt");
        office(money("300"), 5, 10, 50, o.year, o.finance, o.office);
        receipt(name(), {{"Amount", money("500.01")}, {"sum_to_date", money("500.01")}});
        ASSERT_TRUE(audit());
        EXPECT_EQ(findings(), (QStringList{"Cover|E|Judicial Seat Sought cannot be blank", kMaximum + "$.00",
                                           "Receipt|E|Contribution does not appear to be from a family member allowed to give over $500. "}));
    }
    // An election year left empty counts for every year.
    exec("DELETE FROM comm_public_finance");
    exec("DELETE FROM lk_office WHERE code = 'TST'");
    office(money("300"), 5, 10, 50, Value());
    ASSERT_TRUE(audit());
    EXPECT_EQ(findings("Summary"), (QStringList{kNeeded + "50", kMinimum + "$1,500.00"}));
}

TEST_F(AuditCover, OtherReportsAreAskedForTheNameAndAddressOnly)
{
    // Nothing of the qualifying rules on a quarterly report, whatever its seat and summary.
    office(money("300"), 5, 10, 50);
    cover("QTR1", {{"judicial_seat", Value()}},
          {{"org_name", ""}, {"m_address1", Value()}, {"m_city", ""}, {"m_state", Value()}, {"m_zip", Value()}},
          {{"rec_total", money("99999")}, {"rec_count_total", 0}});
    ASSERT_TRUE(audit());
    EXPECT_EQ(findings(), (QStringList{"Cover|E|Committee Name cannot be blank",
                                       "Cover|E|Part of the Mailing Address is missing - Street",
                                       "Cover|E|Part of the Mailing Address is missing - City",
                                       "Cover|E|Part of the Mailing Address is missing - State",
                                       "Cover|E|Part of the Mailing Address is missing - Zip Code"}));
    // Only the second street line, and a committee outside the US, still has a street and is asked
    // for state and zip.
    exec("DELETE FROM report_name");
    exec("DELETE FROM report_cover");
    exec("DELETE FROM report_summary");
    cover("QTR1", {}, {{"m_address1", Value()}, {"m_address2", "SUITE 2"}, {"m_is_us", false}, {"m_zip", ""}});
    ASSERT_TRUE(audit());
    EXPECT_EQ(findings(), QStringList{"Cover|E|Part of the Mailing Address is missing - Zip Code"});
}

TEST_F(AuditCover, ACoverIsAuditedOnlyWithItsCommitteeNameAmongTheReportsNames)
{
    const long otherReport = newReport(committee);
    const long elsewhere = name({{"org_name", Value()}}, otherReport);
    insert("report_cover", {{"original_id", committee}, {"Report_id", report}, {"Original_Name_id", elsewhere},
                            {"report_year", 2024}, {"report_type_code", "VEQ"}});
    // Its type is not recorded either: the receipt rules of the qualifying reports do not run.
    receipt(name(), {{"Amount", money("600")}});
    ASSERT_TRUE(audit());
    EXPECT_EQ(findings(), QStringList{});
}

TEST_F(AuditCover, EachAccountIsAskedForItsCodeAndBank)
{
    cover("QTR1");
    const long bank = organisation("FIN", {{"org_name", "FIRST BANK"}});
    const long unnamed = organisation("FIN", {{"org_name", Value()}});
    const long noCode = insert("report_account", {{"original_id", 71}, {"Report_id", report}, {"Original_Name_id", bank},
                                                  {"Account_Code", ""}});
    const long noBank = insert("report_account", {{"original_id", 72}, {"Report_id", report}, {"Original_Name_id", unnamed},
                                                  {"Account_Code", "CHK1"}});
    insert("report_account", {{"original_id", 73}, {"Report_id", report}, {"Original_Name_id", bank}, {"Account_Code", "SAV1"}});
    // A bank that is not among the report's names: the account is not audited.
    insert("report_account", {{"original_id", 74}, {"Report_id", report}, {"Original_Name_id", 999}, {"Account_Code", ""}});
    ASSERT_TRUE(audit());
    EXPECT_EQ(findings(), (QStringList{"Account|E|Account code cannot be blank",
                                       "Account|E|Name of the Financial Institution is missing"}));
    auto rs = query("SELECT report_link_id, original_link_id FROM audit_items ORDER BY unique_id");
    EXPECT_EQ(rs->field(0).toLong(), noCode);
    EXPECT_EQ(rs->field(1).toLong(), 71);
    rs->moveNext();
    EXPECT_EQ(rs->field(0).toLong(), noBank);
    EXPECT_EQ(rs->field(1).toLong(), 72);
}

}
