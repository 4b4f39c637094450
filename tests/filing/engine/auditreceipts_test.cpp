// The receipt rules: the contributor's name, the qualifying-contribution limits of the judicial and
// municipal reports, the address, the organisation's registration or the individual's work, the
// receipt's type, form of payment, date and amount, and each type's own facts.
#include "AuditFixture.h"

namespace {

using Value = tw::Value;

class AuditReceipts : public twtest::AuditFixture {};

// The five texts end in a blank that belongs to the message. The comparison is exact, so trimming
// it here would fail the rows that use them.
const QString kOver500 = "Contribution does not appear to be from a family member allowed to give over $500. ";
const QString kFamilyOver1000 = "Contributions from specified family members are not allowed to give over $1,000. ";
// Tested against sum_to_date, apart from the single amount: a receipt of $20 with a sum of
// $1,000.01 gets this finding and not the one for $500.
const QString kSumOver1000 = "Contribution does not appear to be from a family member allowed to cumulatively give over $1,000. ";
// The limit on "MVEQ" reports, again strictly over: 20.00 passes. A receipt of 600 gets this and
// the cumulative finding but not the $500 one, so the two sets of limits do not mix.
const QString kOver20 = "Contribution not allowed to give over $20. ";
const QString kSumOver20 = "Contribution not allowed to cumulatively give over $20. ";

// Takes the receipt rules through a table in which a row changes a few columns of an otherwise
// complete contributor and receipt. As the whole list is compared, a finding from an unrelated
// rule fails the row as surely as an absent one.
TEST_F(AuditReceipts, EachRuleOnItsOwnRow)
{
    struct Case {
        const char* what;
        // Selects which rules apply. "VEQ" brings the family limits and asks for a county, "MVEQ"
        // brings the $20 limits and asks for a birth date or voter number but no county, and
        // "QTR1" asks for neither.
        const char* reportType;
        // The complete contributor counts as no family member, so rows that need the higher limits
        // set family_relation_code. An organisation is free of these limits: 5000 on "VEQ" passes,
        // with no birth date or voter number asked for.
        Cols name;       // the contributor, over a complete individual in the US
        // sum_to_date is a stored column and is not worked out from Amount, so limit rows set it
        // themselves. At 500.01 for both, the single limit is passed but the cumulative $1,000 is
        // not, which gives one finding.
        Cols receipt;    // over a complete general contribution of $100 by check
        // In the order the audit writes them: name, address and work before the receipt's own
        // facts. The messages for a null amount show that no limit is tested when there is nothing
        // to compare.
        QStringList expected;
    };
    const Value null;
    // Nulls choose a side: a null is_profession asks for the profession, and a null
    // is_specific_field asks for the employer's name. A specific_field_code stands in for an
    // absent employer. In a US address a filled m_address3 makes up for an empty street but not
    // for the zip code. An aggregated receipt skips the contributor and the limits. A loan is
    // asked for its number and security once a lender is named. The legal fund limit leaves out
    // individuals and a null source.
    const Case cases[] = {
        {"complete", "QTR1", {}, {}, {}},
        // Qualifying-contribution reports: the family limits, strictly over.
        {"500.00 no family", "VEQ", {}, {{"Amount", money("500")}, {"sum_to_date", money("500")}}, {}},
        {"500.01 no family", "VEQ", {}, {{"Amount", money("500.01")}, {"sum_to_date", money("500.01")}}, {kOver500}},
        {"1000.00 family", "JQY", {{"family_relation_code", "SP"}}, {{"Amount", money("1000")}, {"sum_to_date", money("1000")}}, {}},
        {"1000.01 family", "VEQ", {{"family_relation_code", "SP"}}, {{"Amount", money("1000.01")}, {"sum_to_date", money("1000.01")}},
         {kFamilyOver1000}},
        {"sum 1000.01 no family", "VEQ", {}, {{"Amount", money("20")}, {"sum_to_date", money("1000.01")}}, {kSumOver1000}},
        {"sum 2000.01 family", "VEQ", {{"family_relation_code", "SP"}}, {{"sum_to_date", money("2000.01")}},
         {"Contributions from specified family members are not allowed to cumulatively give over $2,000. "}},
        {"null amount", "VEQ", {}, {{"Amount", null}, {"sum_to_date", null}}, {"Amount of the receipt is missing"}},
        {"MVEQ 20.00", "MVEQ", {}, {{"Amount", money("20")}, {"sum_to_date", money("20")}}, {}},
        {"MVEQ 600", "MVEQ", {}, {{"Amount", money("600")}, {"sum_to_date", money("600")}}, {kOver20, kSumOver20}},
        {"no birth date or voter number", "MVEQ", {{"dob", ""}, {"voter_reg_number", null}}, {{"Amount", money("5")}, {"sum_to_date", money("5")}},
         {"Date Of Birth and Voter Registration Number of the individual contributor are missing (at least one of the two is required)"}},
        {"no county, VEQ", "VEQ", {{"m_county_code", null}}, {}, {"Part of the Mailing Address is missing - County"}},
        {"no county, MVEQ", "MVEQ", {{"m_county_code", null}}, {{"Amount", money("5")}, {"sum_to_date", money("5")}}, {}},
        {"no county, quarterly", "QTR1", {{"m_county_code", null}}, {}, {}},
        {"organisation on VEQ", "VEQ", {{"name_type_code", "ORG"}, {"is_org", true}, {"org_name", "ACME"}, {"dob", null},
                                        {"voter_reg_number", null}},
         {{"Amount", money("5000")}, {"sum_to_date", money("5000")}}, {}},
        // Names and addresses.
        {"nothing of the name", "QTR1", {{"name_type_code", null}, {"First_name", ""}, {"Last_name", null}}, {},
         {"Name type of the contributor is missing", "Last Name of the individual contributor is missing",
          "First Name of the individual contributor is missing"}},
        {"organisation without name", "QTR1", {{"name_type_code", "ORG"}, {"is_org", true}, {"First_name", null}, {"Last_name", null}}, {},
         {"Name of the contributor is missing"}},
        {"blanks are a value", "QTR1", {{"First_name", " "}, {"m_city", "  "}}, {}, {}},
        {"US address without state and zip", "QTR1", {{"m_address1", null}, {"m_address3", "X"}, {"m_state", ""}, {"m_zip", null}}, {},
         {"Part of the Mailing Address is missing - State", "Part of the Mailing Address is missing - Zip Code"}},
        {"m_is_us null", "QTR1", {{"m_is_us", null}, {"m_state", null}, {"m_zip", null}, {"m_country", null}}, {},
         {"Part of the Mailing Address is missing - Country", "Part of the Mailing Address is missing - Outside US Postal Code"}},
        {"abroad with its postal code", "QTR1", {{"m_is_us", false}, {"m_address3", "K1A 0B1"}, {"m_country", "CANADA"}}, {}, {}},
        {"no street or city", "QTR1", {{"m_address1", ""}, {"m_city", null}}, {},
         {"Part of the Mailing Address is missing - Street", "Part of the Mailing Address is missing - City"}},
        // Organisations by name type.
        {"committee level C without county", "QTR1", {{"name_type_code", "PAC"}, {"is_org", true}, {"org_name", "ALDER PAC"},
                                                      {"Tav_ID", "X"}, {"comm_level_code", "C"}}, {},
         {"Name of the county the Committee is registered in is missing from the Name/Address information"}},
        {"committee level S", "QTR1", {{"name_type_code", "PTY"}, {"is_org", true}, {"org_name", "ALDER PARTY"}, {"Tav_ID", "X"},
                                       {"comm_level_code", "S"}}, {}, {}},
        {"committee without level or ID", "QTR1", {{"name_type_code", "CNC"}, {"is_org", true}, {"org_name", "C"}, {"Tav_ID", null},
                                                   {"comm_level_code", ""}, {"reg_county_code", null}}, {},
         {"The Tav ID Number of the Committee is missing from the Name/Address information",
          "Government Level at which the Committee is registered is missing from the Name/Address information"}},
        {"committee level M", "QTR1", {{"name_type_code", "REF"}, {"is_org", true}, {"org_name", "R"}, {"Tav_ID", "X"},
                                       {"comm_level_code", "M"}}, {},
         {"Name of the municipality the Committee is registered in is missing from the Name/Address information"}},
        {"committee level in lower case", "QTR1", {{"name_type_code", "JNT"}, {"is_org", true}, {"org_name", "J"}, {"Tav_ID", "X"},
                                                   {"comm_level_code", "c"}}, {}, {}},
        {"not-for-profit", "QTR1", {{"name_type_code", "NFP"}, {"is_org", true}, {"org_name", "N"}, {"federal_id", ""}}, {},
         {"Federal ID of the not-for-profit organization is missing"}},
        {"name type in lower case", "QTR1", {{"name_type_code", "pac"}, {"is_org", true}, {"org_name", "P"}, {"Tav_ID", null}}, {}, {}},
        // An individual's work.
        {"occupation, profession null", "QTR1", {{"occupation", ""}, {"is_profession", null}}, {},
         {"Individual Contributor's Profession is missing"}},
        {"occupation, job", "QTR1", {{"occupation", null}, {"is_profession", false}}, {}, {"Individual Contributor's Job Title is missing"}},
        {"employer, field null", "QTR1", {{"employer", ""}, {"is_specific_field", null}}, {},
         {"Individual Contributor's Employer's Name is missing"}},
        {"employer, specific field", "QTR1", {{"employer", null}, {"is_specific_field", true}}, {},
         {"Individual Contributor's Specific Field is missing"}},
        {"employer, a field chosen", "QTR1", {{"employer", null}, {"specific_field_code", "RET"}}, {}, {}},
        // Aggregated: the receipt alone.
        {"aggregated without a name", "VEQ", {{"name_type_code", null}, {"First_name", null}, {"Last_name", null}, {"m_address1", null},
                                              {"m_city", null}, {"occupation", null}},
         {{"is_aggregate", true}, {"Amount", money("600")}, {"sum_to_date", money("600")}, {"trans_date", null}},
         {"Date the receipt was received is missing"}},
        // The receipt's type and form of payment.
        {"no type", "QTR1", {}, {{"type_code", ""}, {"payment_form_code", null}},
         {"Receipt type is missing", "Form of payment is missing"}},
        {"DON", "QTR1", {}, {{"type_code", "DON"}}, {"Receipt type is invalid"}},
        {"gen in lower case", "QTR1", {}, {{"type_code", "gen"}}, {"Receipt type is invalid"}},
        {"no form of payment", "QTR1", {}, {{"payment_form_code", ""}, {"Account_Code", null}}, {"Form of payment is missing"}},
        {"in kind without description", "QTR1", {}, {{"payment_form_code", "KND"}, {"Account_Code", null}},
         {"Description of the In-Kind receipt is missing"}},
        {"in kind with description", "QTR1", {}, {{"payment_form_code", "KND"}, {"Account_Code", null}, {"Description", "CHAIRS"}}, {}},
        {"in-kind support", "QTR1", {}, {{"type_code", "ADSP"}, {"support_type_code", "RNT"}, {"payment_form_code", "KND"},
                                         {"Account_Code", null}}, {}},
        {"no account", "QTR1", {}, {{"Account_Code", ""}}, {"Account code of the account the receipt was placed in is missing"}},
        {"no date or amount", "QTR1", {}, {{"trans_date", null}, {"Amount", null}},
         {"Date the receipt was received is missing", "Amount of the receipt is missing"}},
        {"zero amount", "QTR1", {}, {{"Amount", money("0")}}, {}},
        // Each type's own facts.
        {"support without type", "QTR1", {}, {{"type_code", "ADSP"}, {"Description", null}},
         {"Type of Administrative support is missing"}},
        {"other support", "QTR1", {}, {{"type_code", "ADSP"}, {"support_type_code", "OTH"}},
         {"Description of the Administrative Support Item is missing"}},
        {"loan without lender", "QTR1", {}, {{"type_code", "LOAN"}}, {"Interest rate of the loan is missing"}},
        {"loan from a lender", "QTR1", {}, {{"type_code", "LOAN"}, {"Rate", 4.5}, {"lender_name", "FIRST BANK"}},
         {"Loan number assigned to the loan is missing", "Security pledged on the loan is missing"}},
        {"outside source", "QTR1", {}, {{"type_code", "OUTS"}}, {"Explanation of the outside source of income is missing"}},
        {"loan forgiven", "QTR1", {}, {{"type_code", "FRLN"}, {"payment_form_code", null}},
         {"Date the loan was originally received is missing", "Amount the loan was originally for is missing"}},
        {"refund", "QTR1", {}, {{"type_code", "RFND"}},
         {"Date of the expenditure the refund relates to is missing", "Amount of the expenditure the refund relates to is missing",
          "Purpose of the refund is missing"}},
        {"to be refunded 1000.00", "QTR1", {}, {{"type_code", "CNRE"}, {"payment_form_code", null}, {"Amount", money("1000")}}, {}},
        {"to be refunded 1000.01", "QTR1", {}, {{"type_code", "CNRE"}, {"payment_form_code", null}, {"Amount", money("1000.01")}},
         {"Receipt amount > $1000 and is of type 'Contribution to be Refunded'"}},
        {"legal fund, organisation", "QTR1", {}, {{"type_code", "LEFO"}, {"sum_to_date", money("5000")}, {"source_type_code", "ORG"}},
         {"Receipt sum to date > $4000 and is of type 'Legal Expense Fund - Other Sources'"}},
        {"legal fund, individual", "QTR1", {}, {{"type_code", "LEFO"}, {"sum_to_date", money("5000")}, {"source_type_code", "IND"}}, {}},
        {"legal fund, no source", "QTR1", {}, {{"type_code", "LEFO"}, {"sum_to_date", money("5000")}, {"source_type_code", null}}, {}},
        {"legal fund, 4000.00", "QTR1", {}, {{"type_code", "LEFO"}, {"sum_to_date", money("4000")}, {"source_type_code", "ORG"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cover and summary go as well, because the report type changes from row to row and a
        // cover left behind would compete with the new one.
        for (const char* t : {"report_cover", "report_summary", "report_name", "report_receipt"})
            exec(QString("DELETE FROM %1").arg(t));
        // Gives the report its type, which the limits and the county rule depend on, so it has to
        // be in place before the audit.
        cover(c.reportType);
        receipt(name(c.name), c.receipt);
        // Stops the test if the audit cannot run. Findings do not make it false, so the list is
        // checked separately below.
        ASSERT_TRUE(audit());
        EXPECT_EQ(messages("Receipt"), c.expected);
    }
}

// Guards against facts carried over from one receipt to the next while the audit walks through
// them. The two receipts are in this order because the first has what could leak into the second:
// a committee's name type and an invalid receipt type.
TEST_F(AuditReceipts, EveryRowIsAuditedOnItsOwn)
{
    // A quarterly report keeps the contribution limits and the county rule out of the expected
    // list.
    cover("QTR1");
    // An organisation without a name type, after a committee: no committee rule; a receipt with an
    // invalid type, then a loan: its rules run.
    const long pac = name({{"name_type_code", "PAC"}, {"is_org", true}, {"org_name", "P"}, {"comm_level_code", ""}, {"Tav_ID", "X"}});
    // Its level is empty like the committee's. If the name type "PAC" were remembered from the row
    // before, the level finding would turn up here a second time.
    const long untyped = name({{"name_type_code", ""}, {"is_org", true}, {"org_name", "Q"}, {"comm_level_code", ""}});
    const long first = receipt(pac, {{"type_code", "DON"}});
    // A valid type after an invalid one. The interest rate finding proves that the loan's own
    // rules were not skipped along with those of the first receipt.
    const long second = receipt(untyped, {{"type_code", "LOAN"}});
    // A contributor who is not among the report's names (nor one of another report's): no finding.
    const long otherReport = newReport(committee);
    // This receipt is in the audited report, but its name belongs to the other one. Names are
    // matched within the report, so it finds none and even its empty type goes unreported. The
    // next receipt lies wholly in the other report.
    receipt(name({}, otherReport), {{"type_code", ""}});
    receipt(name({{"name_type_code", ""}}, otherReport), {{"type_code", ""}}, otherReport);
    ASSERT_TRUE(audit());
    // Two findings for the committee's receipt, then two for the loan: a receipt is finished,
    // contributor first, before the next one begins.
    EXPECT_EQ(messages("Receipt"), (QStringList{
                                       "Government Level at which the Committee is registered is missing from the Name/Address information",
                                       "Receipt type is invalid", "Name type of the contributor is missing",
                                       "Interest rate of the loan is missing"}));
    // Read in the order in which the findings were written, which lets the links be matched one by
    // one with the messages above.
    auto rs = query("SELECT report_link_id FROM audit_items ORDER BY unique_id");
    QList<long> links;
    for (; !rs->eof(); rs->moveNext())
        links << rs->field(0).toLong();
    // Findings about the contributor, such as the government level, are linked to the receipt and
    // not to the name row, so both findings of a pair carry the same id.
    EXPECT_EQ(links, (QList<long>{first, first, second, second}));
}

// A loan of the period from the candidate is copied twice, as the period's loan and as a loan still
// owed, both rows the one receipt of the books: each of its problems is one finding, linked to its
// first row. Another receipt with the same problems has its own.
TEST_F(AuditReceipts, AnEntryCopiedTwiceIsToldOfEachProblemOnce)
{
    const Value null;
    const struct {
        const char* what;
        const char* committeeType;
        // Both flags are set, so the wording asked for does not hang on how a null is read: false
        // gives job title and employer, true gives profession and specific field.
        Cols candidate;   // over a complete individual in the US
        // The findings of one receipt. The check below expects them twice, for the loan and for
        // the gift.
        QStringList expected;
    } cases[] = {
        {"a candidate committee's", "CAN", {{"occupation", null}, {"is_profession", false}, {"employer", null}, {"is_specific_field", false}},
         {"Individual Contributor's Job Title is missing", "Individual Contributor's Employer's Name is missing"}},
        {"a joint committee's", "JNT", {{"occupation", null}, {"is_profession", true}, {"employer", null}, {"is_specific_field", true}},
         {"Individual Contributor's Profession is missing", "Individual Contributor's Specific Field is missing"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec("UPDATE comm_info SET comm_type_code = ? WHERE unique_id = ?", {c.committeeType, committee});
        chooseCommittee(committee);
        // The audit's own tables are emptied too, unlike in the other loops. audit_items is read
        // directly further down, without picking out one audit, so items of the row before would
        // be counted.
        for (const char* t : {"report_cover", "report_summary", "report_name", "report_receipt", "audit_items", "audit_report"})
            exec(QString("DELETE FROM %1").arg(t));
        cover("QTR1");
        const long candidate = name(c.candidate);
        // A rate of 0.0 is a value and satisfies the interest rule. A null would add a finding to
        // the first copy.
        const long loan = receipt(candidate, {{"type_code", "LOAN"}, {"Rate", 0.0}, {"Amount", money("1000")}});
        // The copies are recognised by the row of the books they came from, so the second one
        // needs the very original_id that the first was given.
        const long book = scalar("SELECT original_id FROM report_receipt WHERE unique_id = ?", {loan}).toLong();
        // The second copy, with another type and a unique_id of its own. Comparing by unique_id or
        // by type would take it for a separate receipt and repeat both findings.
        receipt(candidate, {{"original_id", book}, {"type_code", "OTLN"}, {"Amount", money("1000")}, {"Balance", money("1000")}});
        // Same contributor but another row in the books. It keeps its findings, which shows that
        // repeats are dropped by receipt and not by contributor or message.
        const long gift = receipt(candidate);
        ASSERT_TRUE(audit());
        // Three receipt rows with two problems apiece would make six findings. The second copy is
        // left out, so four remain.
        EXPECT_EQ(messages("Receipt"), c.expected + c.expected);
        auto rs = query("SELECT report_link_id FROM audit_items ORDER BY unique_id");
        QList<long> links;
        for (; !rs->eof(); rs->moveNext())
            links << rs->field(0).toLong();
        // The first copy's id stands for the entry. A link to the "OTLN" row would mean that the
        // finding was written for the wrong copy.
        EXPECT_EQ(links, (QList<long>{loan, loan, gift, gift}));
    }
}

// An independent-expenditure entity or a 527 organisation is offered the donation alone and keeps
// no accounts: its donations are valid receipts, asked for no account. Any other committee's
// donation stays invalid, and the entity's other receipts keep every rule.
TEST_F(AuditReceipts, AnEntitysDonationIsValidAndAskedForNoAccount)
{
    const QString invalid = "Receipt type is invalid";
    const QString noAccount = "Account code of the account the receipt was placed in is missing";
    const Value null;
    // The exemption needs both an exact "DON" and an "IXE" or "527" committee. Lower-case "don"
    // gets the invalid type and the account finding, and an entity's ordinary contribution is
    // still asked for its account. The candidate committee's row keeps its account, which leaves
    // the invalid type alone.
    const struct {
        const char* what;
        const char* committeeType;
        Cols receipt;    // over a complete general contribution of $100 by check
        QStringList expected;
    } cases[] = {
        {"an entity's donation", "IXE", {{"type_code", "DON"}, {"Account_Code", null}}, {}},
        {"a 527's donation", "527", {{"type_code", "DON"}, {"Account_Code", null}}, {}},
        {"without a form of payment", "IXE", {{"type_code", "DON"}, {"payment_form_code", null}, {"Account_Code", null}},
         {"Form of payment is missing"}},
        {"in lower case", "IXE", {{"type_code", "don"}, {"Account_Code", null}}, {invalid, noAccount}},
        {"an entity's contribution", "IXE", {{"Account_Code", null}}, {noAccount}},
        {"a PAC's donation", "PAC", {{"type_code", "DON"}, {"Account_Code", null}}, {invalid, noAccount}},
        {"a candidate's donation", "CAN", {{"type_code", "DON"}}, {invalid}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec("UPDATE comm_info SET comm_type_code = ? WHERE unique_id = ?", {c.committeeType, committee});
        // Whether a donation is valid hangs on the committee's type, so the committee is chosen
        // again once the type has been changed.
        chooseCommittee(committee);
        for (const char* t : {"report_cover", "report_summary", "report_name", "report_receipt"})
            exec(QString("DELETE FROM %1").arg(t));
        // Again a quarterly report, so that no contribution limit adds to the lists.
        cover("QTR1");
        // The contributor is complete in all rows, so whatever is found comes from the receipt's
        // columns and the committee's type.
        receipt(name(), c.receipt);
        ASSERT_TRUE(audit());
        EXPECT_EQ(messages("Receipt"), c.expected);
    }
}

}
