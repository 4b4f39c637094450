// The expenditure rules: the payee's name and address, the organisation's registration, the
// expenditure's type, form of payment, date and amount, each type's own facts, the refund against
// the contribution it pays back, and the purpose rules.
#include "AuditFixture.h"

namespace {

using Value = tw::Value;

// Adds one helper to the shared fixture: contribution() plants the receipt that a refund points
// at. A refund's receipt_link is matched against original_id, the row in the books, and not
// against the unique_id of a snapshot row.
class AuditExpenditures : public twtest::AuditFixture {
protected:
    // A contribution to be refunded in another report's snapshot, as its book row `book`.
    void contribution(long book, const char* date, const char* amount)
    {
        // A report of its own per call, so two calls with the same `book` leave two snapshots of
        // one receipt, and the later call is the newer one. The refund test below depends on this.
        const long other = newReport(committee);
        insert("report_receipt", {{"original_id", book}, {"Report_id", other}, {"Original_Name_id", 1}, {"type_code", "CNRE"},
                                  {"trans_date", date}, {"Amount", money(amount)}});
    }
};

// Runs the table one row at a time, with a single payee and a single expenditure in the report.
// The whole list of findings is compared, so a row proves both that its rule fires and that no
// other rule does.
TEST_F(AuditExpenditures, EachRuleOnItsOwnRow)
{
    struct Case {
        const char* what;
        // Columns named here replace those of the complete payee and the rest stay valid. A row
        // that blanks m_city therefore gets the city finding and nothing else.
        Cols payee;          // over a complete individual in the US
        // The defaults matter to the purpose rows: with a 2024 date and type "A", a null Purpose
        // is accepted. Rows that expect a purpose finding therefore change the date, the purpose
        // type or the expenditure type as well.
        Cols expenditure;    // over a complete operating expenditure of 2024 by check, purpose type "A"
        // Compared in order, so it also fixes the sequence of the rules: for CPE the purpose type
        // comes first, then the purpose, then the committee's name. An empty list means the audit
        // finds nothing.
        QStringList expected;
    };
    // A database null, as distinct from an empty string. The table mixes the two on purpose, for
    // instance First_name null beside Last_name "", because both count as missing.
    const Value null;
    // Some rows show a rule staying silent. With no form of payment the absent account is not
    // reported, nor is it for "KND". A null m_is_us is treated as an address abroad, so country
    // and foreign postal code are asked for. Blanks do not count as a purpose: "  " on a refund
    // and " " under type "O" are both reported. Codes are matched by case, so "oper" is invalid
    // and purpose type "o" needs no purpose.
    const Case cases[] = {
        {"complete", {}, {}, {}},
        // The payee.
        {"no name", {{"name_type_code", ""}, {"First_name", null}, {"Last_name", ""}}, {},
         {"Name type of the payee is missing", "Last Name of the individual payee is missing",
          "First Name of the individual payee is missing"}},
        {"organisation without name", {{"name_type_code", "ORG"}, {"is_org", true}}, {}, {"Name of the payee is missing"}},
        {"individual: no work or county rules", {{"occupation", null}, {"employer", null}, {"m_county_code", null}}, {}, {}},
        {"m_is_us null", {{"m_is_us", null}, {"m_zip", null}}, {},
         {"Part of the Mailing Address is missing - Country", "Part of the Mailing Address is missing - Outside US Postal Code"}},
        {"no city", {{"m_city", ""}}, {}, {"Part of the Mailing Address is missing - City"}},
        {"committee level C", {{"name_type_code", "PAC"}, {"is_org", true}, {"org_name", "P"}, {"Tav_ID", null}, {"comm_level_code", "C"}}, {},
         {"The Tav ID Number of the Committee is missing from the Name/Address information",
          "Name of the county the Committee is registered in is missing from the Name/Address information"}},
        {"committee without level", {{"name_type_code", "PTY"}, {"is_org", true}, {"org_name", "P"}, {"Tav_ID", "X"}}, {},
         {"Government Level at which the Committee is registered is missing from the Name/Address information"}},
        {"not-for-profit", {{"name_type_code", "NFP"}, {"is_org", true}, {"org_name", "N"}}, {},
         {"Federal ID of the not-for-profit organization is missing"}},
        // The expenditure.
        {"no type", {}, {{"type_code", null}, {"Purpose", null}}, {"Expenditure type is missing"}},
        {"invalid type", {}, {{"type_code", "GEN"}, {"Purpose", null}}, {"Expenditure type is invalid"}},
        {"type in lower case", {}, {{"type_code", "oper"}}, {"Expenditure type is invalid"}},
        {"no form of payment", {}, {{"payment_form_code", ""}, {"Account_Code", null}}, {"Form of payment is missing"}},
        {"gift without form of payment", {}, {{"type_code", "NMG"}, {"payment_form_code", null}, {"Account_Code", null},
                                              {"gift_type_code", "FOOD"}}, {}},
        {"in kind without description", {}, {{"payment_form_code", "KND"}, {"Account_Code", null}},
         {"Description of the In-Kind expenditure is missing"}},
        {"in kind with description", {}, {{"payment_form_code", "KND"}, {"Account_Code", null}, {"Description", "FOOD"}}, {}},
        {"no account", {}, {{"Account_Code", ""}}, {"Account code of the account the expenditure was placed in is missing"}},
        {"no date or amount", {}, {{"trans_date", null}, {"Amount", null}},
         {"Date the expenditure was received is missing", "Amount of the expenditure is missing"}},
        // Each type's own facts.
        {"gift", {}, {{"type_code", "NMG"}}, {"Type of Gift is missing"}},
        {"loan repayment", {}, {{"type_code", "LNRP"}},
         {"Date the loan was originally received is missing", "Amount the loan was originally for is missing",
          "Amount remaining the loan is missing"}},
        {"refund", {}, {{"type_code", "RFND"}, {"Purpose", "  "}},
         {"Date of the expenditure the refund relates to is missing", "Amount of the expenditure the refund relates to is missing",
          "Purpose of the refund is missing"}},
        {"independent expenditure", {}, {{"type_code", "IEXP"}, {"candidate_full_name", ""}},
         {"Candidate Full Name is missing", "Candidate Office is missing", "Declaration is missing"}},
        // Its window asks no account of an independent expenditure, so neither does the audit.
        {"independent expenditure without account", {},
         {{"type_code", "IEXP"}, {"Account_Code", null}, {"candidate_full_name", "JO RIVERA"}, {"office_sought", "MAYOR"},
          {"declare_code", "S"}},
         {}},
        {"debt and interest", {}, {{"type_code", "DEBT"}, {"Purpose", null}}, {}},
        // The purpose rules. Before 2007 a purpose alone; from 2007 the purpose type, and a purpose
        // for the types that need one (only "O" here).
        {"2006 without purpose", {}, {{"trans_date", "2006-12-31"}, {"purpose_type", "O"}, {"Purpose", null}},
         {"Purpose of the expenditure is missing"}},
        {"2007 without purpose or type", {}, {{"trans_date", "2007-01-01"}, {"purpose_type", null}, {"Purpose", null}},
         {"Purpose type of the expenditure is missing", "Purpose of the expenditure is missing"}},
        {"2007 type O", {}, {{"trans_date", "2007-01-01"}, {"purpose_type", "O"}, {"Purpose", ""}}, {"Purpose of the expenditure is missing"}},
        {"2007 type O, a blank", {}, {{"trans_date", "2007-01-01"}, {"purpose_type", "O"}, {"Purpose", " "}},
         {"Purpose of the expenditure is missing"}},
        {"2007 type o", {}, {{"trans_date", "2007-01-01"}, {"purpose_type", "o"}, {"Purpose", null}}, {}},
        {"2007 type A", {}, {{"trans_date", "2007-01-01"}, {"purpose_type", "A"}, {"Purpose", null}}, {}},
        // Ticked types are stored run together: one of them needing a purpose is enough.
        {"2007 types AO", {}, {{"trans_date", "2007-01-01"}, {"purpose_type", "AO"}, {"Purpose", null}},
         {"Purpose of the expenditure is missing"}},
        {"2007 types OAK", {}, {{"trans_date", "2007-01-01"}, {"purpose_type", "OAK"}, {"Purpose", ""}},
         {"Purpose of the expenditure is missing"}},
        {"2007 types AO with a purpose", {}, {{"trans_date", "2007-01-01"}, {"purpose_type", "AO"}, {"Purpose", "RENT"}}, {}},
        {"2007 types AK", {}, {{"trans_date", "2007-01-01"}, {"purpose_type", "AK"}, {"Purpose", null}}, {}},
        {"coordinated without committee", {}, {{"type_code", "CPE"}, {"purpose_type", null}, {"Purpose", null}},
         {"Purpose type of the expenditure is missing", "Purpose of the expenditure is missing",
          "Name of the committee coordinated with is missing"}},
        {"committee contribution", {}, {{"type_code", "CCPC"}, {"Coord_Party_Name", null}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are emptied before each row. An expenditure left from the row before would
        // be audited again and its findings would join this row's list.
        exec("DELETE FROM report_name");
        exec("DELETE FROM report_expenditure");
        expenditure(name(c.payee), c.expenditure);
        // True means that the audit ran, not that it found nothing: rows with findings expect it
        // too. A failed run ends the test here, while a wrong list below lets the remaining rows
        // go on.
        ASSERT_TRUE(audit());
        // The audit's own tables are not cleared in this loop, so the comparison relies on
        // messages() returning the findings of the latest run alone.
        EXPECT_EQ(messages("Expenditure"), c.expected);
    }
}

// The date is in 2024, when another committee with no purpose type would be told that the type is
// missing. The federal committee is asked for the purpose itself instead, and the absent type goes
// unreported.
TEST_F(AuditExpenditures, AFederalCommitteeIsAskedForAPurposeWhateverTheDate)
{
    const long federal = addCommittee({{"Comm_name", "FEDERAL FRIENDS"}, {"comm_level_code", "F"}});
    // The rules depend on the level of the chosen committee, so the federal one has to be chosen
    // before the audit runs.
    chooseCommittee(federal);
    // A single blank instead of null, which shows that the federal rule trims the purpose as the
    // dated rules do.
    expenditure(name(), {{"trans_date", "2024-05-01"}, {"purpose_type", Value()}, {"Purpose", " "}});
    ASSERT_TRUE(audit());
    EXPECT_EQ(messages("Expenditure"), QStringList{"Purpose of the expenditure is missing"});
}

TEST_F(AuditExpenditures, WithoutPurposeTypesThatNeedAPurposeTheOtherRulesStillRun)
{
    // Clears the flag on every purpose type, so the set of letters that need a purpose becomes
    // empty. The audit has to cope with an empty set and not stop or skip what follows.
    exec("UPDATE lk_purpose_type SET Needs_Desc = 0");
    expenditure(name(), {{"purpose_type", Value()}, {"Purpose", Value()}, {"Account_Code", Value()}});
    ASSERT_TRUE(audit());
    // The null Purpose is not reported, although the row "2007 without purpose or type" gets that
    // finding while "O" still carries the flag. The account and purpose type findings show that
    // the rules on both sides of the lookup ran.
    EXPECT_EQ(messages("Expenditure"), (QStringList{"Account code of the account the expenditure was placed in is missing",
                                                    "Purpose type of the expenditure is missing"}));
}

// Covers the two checks that compare a refund with the contribution it repays: the days between
// their dates and the equality of their amounts. A missing date or amount gets its own finding and
// skips the comparison that needs it.
TEST_F(AuditExpenditures, ARefundAgainstTheContributionItPaysBack)
{
    // Strictly more than 52 days. From 2024-01-31, with 29 days in February, day 52 is 2024-03-23
    // and passes, while 2024-03-24 is day 53 and fails. A refund dated before the contribution is
    // not late.
    const QString late = "Refund date for contribution to be reimbursed is a period longer than 52 days.";
    const QString differs = "Refund amount for contribution to be reimbursed does not match original amount.";
    const struct {
        const char* what;
        Cols refund;
        QStringList expected;
    } cases[] = {
        {"52 days", {{"trans_date", "2024-03-23"}}, {}},
        {"53 days", {{"trans_date", "2024-03-24"}}, {late}},
        {"before the contribution", {{"trans_date", "2023-12-01"}}, {}},
        {"no date", {{"trans_date", Value()}}, {"Date the expenditure was received is missing"}},
        {"100.00 against 150.00", {{"Amount", money("100")}}, {differs}},
        {"no amount", {{"Amount", Value()}}, {"Amount of the expenditure is missing"}},
        {"a contribution in no snapshot", {{"receipt_link", 4242}, {"Amount", money("1")}, {"trans_date", "2025-01-01"}}, {}},
    };
    // Given on 01/31/2024 for 150.00; an older copy in an earlier report says otherwise.
    contribution(77, "2023-06-01", "99");
    // Has to come second, so that it is the newest snapshot of book row 77. If the older copy were
    // used, the "52 days" row would fail twice: 296 days from 2023-06-01, and 150.00 against
    // 99.00.
    contribution(77, "2024-01-31", "150");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // report_receipt is left alone here, because the two contributions were inserted once,
        // before the loop, and serve every row.
        exec("DELETE FROM report_name");
        exec("DELETE FROM report_expenditure");
        // Complete in its own facts, so that a finding can come from the comparison or from the
        // column a row changes. The date is left to the fixture's default, which must not pass
        // 2024-03-23, or the "100.00 against 150.00" row would gain the late finding.
        Cols refund{{"type_code", "RFND"}, {"receipt_link", 77}, {"Amount", money("150")}, {"original_date", "2024-01-31"},
                    {"original_amount", money("150")}, {"Purpose", "REFUND"}};
        // The row's values replace those above. The "100.00 against 150.00" row thus refunds
        // 100.00 while original_amount stays 150.00.
        merge(refund, c.refund);
        expenditure(name(), refund);
        ASSERT_TRUE(audit());
        EXPECT_EQ(messages("Expenditure"), c.expected);
    }
}

// A database failure in the lookup must not pass for a contribution that was not found, which is
// silently accepted in the test above.
TEST_F(AuditExpenditures, ARefundLookupThatCannotRunIsAnError)
{
    // The receipt_link is what makes the audit look for the contribution. No contribution is
    // inserted, since the query is made to fail before its result could matter.
    expenditure(name(), {{"type_code", "RFND"}, {"receipt_link", 77}, {"original_date", "2024-01-31"},
                         {"original_amount", money("150")}, {"Purpose", "REFUND"}});
    // The statement to fail is picked by a piece of its SQL, so rewording that query in the audit
    // means changing this text too. The expected trail names the expenditure step first, then the
    // audit that called it.
    expectAuditError([](const QString& sql, const std::vector<Value>&) { return sql.contains("FROM report_receipt WHERE original_id"); },
                     " [clsAudit.AuditReport_Expenditures] [clsAudit.AuditReport]");
    // An audit that breaks off leaves no audit_report row behind, so it cannot be taken for a
    // finished one.
    EXPECT_EQ(scalar("SELECT count(*) FROM audit_report").toLong(), 0);
}

// An entity's independent expenditure names its candidates as items (its own candidate columns stay
// empty): each fact is asked of the items, once per expenditure, and an expenditure without items
// lacks all three; a 527 organisation's candidate window offers no declaration, so none is asked of
// it. Any other committee's is asked of its own columns, whatever items it has.
TEST_F(AuditExpenditures, AnEntitysIndependentExpenditureIsAskedOfItsCandidates)
{
    const QString noName = "Candidate Full Name is missing";
    const QString noOffice = "Candidate Office is missing";
    const QString noDeclaration = "Declaration is missing";
    const Value null;
    using Item = Cols;
    // The item that passes every candidate rule. Rows below state just what differs from it.
    const Item complete{{"Name", "JO PARK"}, {"office_sought_code", "MAY"}, {"declare_code", "S"}};
    const struct {
        const char* what;
        const char* committeeType;
        // {{}} is one complete candidate and {} is none at all. Two candidates without an office
        // give one finding, and a name made of blanks counts as a name.
        std::vector<Item> items;    // over a complete candidate
        QStringList expected;
    } cases[] = {
        {"one complete candidate", "IXE", {{}}, {}},
        {"a ballot measure", "527", {{{"Name", "PROPOSITION 5"}, {"office_sought_code", "BAL"}}}, {}},
        {"no candidate", "IXE", {}, {noName, noOffice, noDeclaration}},
        {"a candidate without a name", "IXE", {{}, {{"Name", ""}}}, {noName}},
        {"two without an office", "527", {{{"office_sought_code", null}}, {{"office_sought_code", ""}}}, {noOffice}},
        {"one without a declaration, one without a name", "IXE", {{{"declare_code", null}}, {{"Name", null}}},
         {noName, noDeclaration}},
        {"a name of blanks", "IXE", {{{"Name", " "}}}, {}},
        {"a 527's candidate, no declaration", "527", {{{"declare_code", null}}, {{"declare_code", ""}}}, {}},
        {"a 527's, no candidate", "527", {}, {noName, noOffice}},
        {"an entity's candidate, no declaration", "IXE", {{{"declare_code", ""}}}, {noDeclaration}},
        {"another committee's, with complete items", "PAC", {{}}, {noName, noOffice, noDeclaration}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The type decides whether items or the expenditure's own columns are read, and whether a
        // declaration is asked for. The committee is chosen again after the update, so that the
        // audit works with the new type.
        exec("UPDATE comm_info SET comm_type_code = ? WHERE unique_id = ?", {c.committeeType, committee});
        chooseCommittee(committee);
        for (const char* t : {"report_name", "report_expenditure", "report_expenditure_item"})
            exec(QString("DELETE FROM %1").arg(t));
        const long payee = name();
        // The candidate columns are empty on purpose. An "IXE" or "527" row can pass through its
        // items alone, while the "PAC" row gets all three findings in spite of a complete item.
        const long spent = expenditure(payee, {{"type_code", "IEXP"}, {"Account_Code", null}, {"candidate_full_name", ""},
                                               {"office_sought", ""}, {"declare_code", ""}});
        // Another expenditure's incomplete candidate counts for that one only.
        const long other = expenditure(payee, {{"type_code", "OPER"}});
        // If items were gathered by report and not by expenditure, this empty name would add a
        // finding to the "one complete candidate" row.
        insert("report_expenditure_item", {{"report_expenditure_id", other}, {"Report_id", report}, {"Name", ""}});
        for (const Item& more : c.items) {
            Item item{{"report_expenditure_id", spent}, {"Report_id", report}};
            // The complete values go in before the merge, so that the row's own values win over
            // them.
            item.insert(item.end(), complete.begin(), complete.end());
            merge(item, more);
            insert("report_expenditure_item", item);
        }
        ASSERT_TRUE(audit());
        EXPECT_EQ(messages("Expenditure"), c.expected);
    }
}

}
