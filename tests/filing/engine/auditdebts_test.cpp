// The debt and transfer rules: the creditor's or debtor's name and address, the debt's type,
// description and amounts; the transfer's two accounts, amount and date.
#include "AuditFixture.h"

namespace {

using Value = tw::Value;

// Adds nothing to the audit fixture and only gives these tests a suite name of their own.
class AuditDebts : public twtest::AuditFixture {};

// Each case starts from a complete name and debt and spoils a few columns, so the expected list
// holds just what those columns cause.
TEST_F(AuditDebts, EachRuleOnItsOwnRow)
{
    struct Case {
        const char* what;
        Cols name;   // over a complete individual in the US
        Cols debt;   // over a complete debt owed by the committee
        QStringList expected;
    };
    // Null and the empty string are mixed on purpose across the cases, since both count as
    // missing: a null m_address1 and an empty m_city each give their finding.
    const Value null;
    // A null flag is not a plain false everywhere. With is_org null the name is still asked for as
    // an individual's, but with m_is_us null the country and the outside-US postal code are asked
    // for. A zero balance is a value and gives no finding, while a null one does.
    const Case cases[] = {
        {"complete", {}, {}, {}},
        {"no first name or zip", {{"First_name", ""}, {"m_zip", null}}, {},
         {"E|First Name of the individual is missing", "E|Part of the Mailing Address is missing - Zip Code"}},
        {"is_org and m_is_us null", {{"is_org", null}, {"m_is_us", null}, {"First_name", null}, {"Last_name", ""}}, {},
         {"E|Last Name of the individual is missing", "E|First Name of the individual is missing",
          "E|Part of the Mailing Address is missing - Country", "E|Part of the Mailing Address is missing - Outside US Postal Code"}},
        {"organisation", {{"name_type_code", null}, {"is_org", true}, {"org_name", ""}, {"First_name", null}}, {},
         {"E|Name type of the creditor/debtor is missing", "E|Name of the organization is missing"}},
        {"no street, city or state", {{"m_address1", null}, {"m_city", ""}, {"m_state", null}}, {},
         {"E|Part of the Mailing Address is missing - Street", "E|Part of the Mailing Address is missing - City",
          "E|Part of the Mailing Address is missing - State"}},
        // The debt row's own name type is not the name's.
        {"the debt's own name type", {}, {{"name_type_code", null}}, {}},
        {"type in lower case", {}, {{"type_code", "to"}}, {"E|Expenditure type is invalid"}},
        {"no type", {}, {{"type_code", ""}}, {"E|Expenditure type is missing"}},
        {"owed to the committee", {}, {{"type_code", "BY"}}, {}},
        {"no description", {}, {{"Description", null}}, {"W|Description of the debt is missing"}},
        {"balances zero", {}, {{"begin_balance", money("0")}, {"End_balance", money("0")}}, {}},
        {"no amounts", {}, {{"begin_balance", null}, {"End_balance", null}, {"amount_incurred", null}, {"amount_paid", null}},
         {"E|Beginning Balance of the debt is missing", "E|End Balance of the debt is missing",
          "E|Total amount incurred on the debt in this reporting period is missing",
          "E|Total amount paid on the debt in this reporting period is missing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows of the case before would be audited again and add their findings to this one.
        exec("DELETE FROM report_name");
        exec("DELETE FROM report_debt");
        debt(name(c.name), c.debt);
        ASSERT_TRUE(audit());
        QStringList got;
        // Drops the leading "Debt" that all of these share: "Debt|E|Expenditure type is missing"
        // becomes "E|Expenditure type is missing". The comparison below also holds the findings to
        // their order.
        for (const QString& f : findings("Debt"))
            got << f.section(u'|', 1);
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(AuditDebts, ADebtWhoseNameIsNotAmongTheReportsIsNotAudited)
{
    // The name belongs to another report of the same committee. Both null types would give
    // findings if the debt were audited, so an empty list shows that it was passed over.
    const long other = newReport(committee);
    debt(name({{"name_type_code", Value()}}, other), {{"type_code", Value()}});
    ASSERT_TRUE(audit());
    EXPECT_EQ(findings(), QStringList{});
}

TEST_F(AuditDebts, Transfers)
{
    // An amount of zero counts as given, and only a null one is missing.
    const struct {
        const char* what;
        Cols transfer;
        QStringList expected;
    } cases[] = {
        {"zero with a date", {{"Amount", money("0")}}, {}},
        {"no accounts", {{"Account_from_code", Value()}, {"account_to_code", ""}},
         {"Transfer|E|Account code for the account that money is transferred from is missing",
          "Transfer|E|Account code for the account that money is transferred to is missing"}},
        {"no amount or date", {{"Amount", Value()}, {"trans_date", Value()}},
         {"Transfer|E|Amount of the transfer is missing", "Transfer|E|Date the transfer occurred is missing"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM report_transfer");
        transfer(c.transfer);
        ASSERT_TRUE(audit());
        // Compares the findings of every section, so a transfer must not stir up any other rule
        // either.
        EXPECT_EQ(findings(), c.expected);
    }
}

}
