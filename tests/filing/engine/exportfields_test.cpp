// The fields of the cover, account and name records, case by case, as the exporter hands them to
// the library: the report class, the counts and flags, balances and dates, the split between
// organisations and individuals, the name types, the occupation and the telephone chosen.
#include "ExportFixture.h"

using tw::Value;

namespace {

// Exports one report into a recording library and checks single fields of its CVR, OFF, ACT and
// NAM records by their position. A test changes rows of the snapshot, then calls only() or
// names(), which empty the library's list, export again and hand back the records found under a
// tag. Expected values are the bytes of the field: texts stand in quotes, numbers do not.
// IsWritten tells a position the exporter left alone from one it set to an empty text, and many
// cases turn on that difference. Tests that loop over cases delete their rows after each one,
// since the rows of an earlier case would be exported again.
class ExportFields : public twtest::ExportFixture {
protected:
    void SetUp() override
    {
        twtest::ExportFixture::SetUp();
        record();
    }
    // The report exported again from what the snapshot holds now; the one record of that kind.
    const ExportRecord& only(const char* tag)
    {
        // Without this the records of an earlier export would still be found under the tag, and
        // the check for exactly one would fail on the second call in a test.
        library->records.clear();
        EXPECT_TRUE(exportReport()) << (library->ended.empty() ? std::string() : library->ended.back().second.description.toStdString());
        const auto found = library->of(tag);
        EXPECT_EQ(found.size(), 1u) << tag;
        // EXPECT_EQ does not end the function, so something must be returned when no record was
        // found. It is static because the caller gets a reference that has to outlive this call.
        static const ExportNameRecord none;
        return found.empty() ? none : *found.front();
    }
    // The name records of the report, in the order they were added.
    std::vector<const ExportRecord*> names()
    {
        library->records.clear();
        EXPECT_TRUE(exportReport());
        return library->of("NAM");
    }
    void clearNames() { exec("delete from report_name"); }
};

TEST_F(ExportFields, CoverFieldsByCase)
{
    struct Case {
        const char* what;
        Cols cover;
        int position;
        QByteArray expected;
    };
    // The codes are compared with their case: CIX gives INF, while cix falls to DIS like an empty
    // or Null type. A date loses its time part at midnight and keeps it otherwise. The filed date
    // passes through as the text it is, so 7/15/2007 gets no leading zero, and a quote inside a
    // text is doubled.
    const Case cases[] = {
        {"CIX is informational", {{"report_type_code", "CIX"}}, 13, "\"INF\""},
        {"MVEQ is informational", {{"report_type_code", "MVEQ"}}, 13, "\"INF\""},
        {"cix is no code of those", {{"report_type_code", "cix"}}, 13, "\"DIS\""},
        {"DIS", {{"report_type_code", "DIS"}}, 13, "\"DIS\""},
        {"no type", {{"report_type_code", ""}}, 13, "\"DIS\""},
        {"Null type", {{"report_type_code", Value()}}, 13, "\"DIS\""},
        {"segregated Null", {{"Used_segregated_account", Value()}}, 20, "0"},
        {"segregated false", {{"Used_segregated_account", false}}, 20, "0"},
        {"segregated true", {{"Used_segregated_account", true}}, 20, "1"},
        {"qualifying Null", {{"Qualifying_Count", Value()}}, 15, "0"},
        {"qualifying 12", {{"Qualifying_Count", 12}}, 15, "12"},
        {"fundraisers Null", {{"Fundraiser_count", Value()}}, 23, "0"},
        {"fundraisers 3", {{"Fundraiser_count", 3}}, 23, "3"},
        {"amendment", {{"is_amendment", 1}}, 16, "1"},
        {"start with its time", {{"start_date", "2007-04-01 14:05:09"}}, 8, "\"04/01/2007 14:05:09\""},
        {"end at midnight", {{"end_date", "2007-06-30"}}, 9, "\"06/30/2007\""},
        {"filed date as stored", {{"filed_date", "7/15/2007"}}, 6, "\"7/15/2007\""},
        {"fund type", {{"Fund_type_code", "GEN"}}, 5, "\"GEN\""},
        {"special name", {{"Report_type_special_name", "A \"SPECIAL\" ONE"}}, 11, "\"A \"\"SPECIAL\"\" ONE\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cover(c.cover);
        const ExportRecord& r = only("CVR");
        EXPECT_EQ(r.Field(c.position), c.expected);
        EXPECT_EQ(r.Field(1), "\"57\"");
        // These three positions stay unwritten whichever column the case changes.
        for (int p : {17, 18, 19})
            EXPECT_FALSE(r.IsWritten(p));
        // The first cover row is the one exported, so a row left here would hide the cover of each
        // later case.
        exec("delete from report_cover");
    }
    // Only the first cover row of a report counts.
    cover();
    cover({{"unique_id", 58}, {"Tav_ID", "OTHER"}});
    EXPECT_EQ(only("CVR").Field(2), "\"C12345\"");
}

TEST_F(ExportFields, TheCommitteeIsTheFirstOfficerUnderTheNegatedCover)
{
    cover();
    // One officer row, yet two OFF records are expected: the one before it is made from the cover,
    // whose identifier 57 appears negated as -57. D1 and the share of 50 show up in none of the
    // fifteen positions compared.
    insert("report_officer", {{"unique_id", 5}, {"Report_id", kReport}, {"Original_Name_id", 4}, {"name_code", "TRS"},
                              {"Name", "ANN O'NEIL"}, {"office_desc", "TREASURER"}, {"district_desc", "D1"},
                              {"party_desc", "BLUE"}, {"Position", "CHAIR"}, {"cand_id", "C7"},
                              {"jurisdiction_desc", "ALDER"}, {"Share", 50.0}});
    library->records.clear();
    ASSERT_TRUE(exportReport());
    const auto officers = library->of("OFF");
    ASSERT_EQ(officers.size(), 2u);
    QByteArrayList committee, treasurer;
    // Joined with bars, a position without bytes shows as nothing between two bars and an empty
    // text as a pair of quotes. So position 6 and positions 12 to 14 have no bytes in either
    // record, while 7 to 11 of the committee are empty texts.
    for (int p = 1; p <= 15; ++p) {
        committee << officers[0]->Field(p);
        treasurer << officers[1]->Field(p);
    }
    EXPECT_EQ(committee.join('|'), "\"-57\"|\"57\"|\"FRIENDS OF SAM\"|\"3\"|\"COM\"||\"\"|\"\"|\"\"|\"\"|\"\"||||0");
    EXPECT_EQ(treasurer.join('|'),
              "\"5\"|\"57\"|\"ANN O'NEIL\"|\"4\"|\"TRS\"||\"C7\"|\"ALDER\"|\"BLUE\"|\"CHAIR\"|\"TREASURER\"||||0");
}

TEST_F(ExportFields, AnAccountWithoutBalancesGetsZerosAndTheFixedFields)
{
    cover();
    account({{"begin_balance", Value()}, {"End_balance", Value()}, {"close_date", "2008-01-31"}});
    const ExportRecord& r = only("ACT");
    EXPECT_EQ(r.Field(6), "0.0000");
    EXPECT_EQ(r.Field(7), "0.0000");
    EXPECT_EQ(r.Field(10), "\"01/31/2008\"");
    EXPECT_EQ(r.Field(11), "\"\"");
    EXPECT_EQ(r.Field(12), "\"\"");
    EXPECT_EQ(r.Field(16), "0");
    EXPECT_FALSE(r.IsWritten(13));
    EXPECT_FALSE(r.IsWritten(14));
    // An amount stored in dollars by hand is read as dollars, to four decimals.
    exec("update report_account set begin_balance = 12.34567");
    // The fifth decimal, 7, rounds the fourth up: 12.34567 becomes 12.3457, where cutting it off
    // would give 12.3456.
    EXPECT_EQ(only("ACT").Field(6), "12.3457");
}

TEST_F(ExportFields, NameTypesMapToTheFileTypeAndTheCommitteeType)
{
    cover();
    struct Case {
        Value code;
        QByteArray type, committee;
    };
    // PAC, CNC and JNT become COM and keep their own code in field 41; SFT and BLD become FND and
    // leave 41 empty. A code outside the mapping goes out as it stands, which is why lower-case
    // pac is not turned into COM. Null becomes an empty text.
    const Case cases[] = {{"PAC", "\"COM\"", "\"PAC\""}, {"CNC", "\"COM\"", "\"CNC\""}, {"JNT", "\"COM\"", "\"JNT\""},
                          {"SFT", "\"FND\"", "\"\""},    {"BLD", "\"FND\"", "\"\""},    {"IND", "\"IND\"", "\"\""},
                          {"pac", "\"pac\"", "\"\""},    {Value(), "\"\"", "\"\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.text().toStdString());
        person({{"name_type_code", c.code}});
        const ExportRecord& r = only("NAM");
        EXPECT_EQ(r.Field(6), c.type);
        EXPECT_EQ(r.Field(41), c.committee);
        EXPECT_EQ(r.Field(42), "\"\"");
        EXPECT_EQ(r.Field(43), "\"\"");
        clearNames();
    }
}

TEST_F(ExportFields, OrganisationsAndIndividualsLeaveEachOthersFieldsUnwritten)
{
    cover();
    // Each row also carries columns that belong to the other kind, so a value written on the wrong
    // side shows up as a written position below.
    committeeName({{"Title", "MR"}, {"First_name", "X"}, {"dob", "01/01/1950"}, {"family_relation_code", "SP"},
                   {"is_best_efforts", true}, {"is_profession", true}, {"occupation", "Y"}});
    person({{"org_name", "NOT SHOWN"}, {"comm_level_code", "S"}, {"level_desc", "STATE"}, {"Tav_ID", "X"},
            {"federal_id", "F"}});
    const auto n = names();
    ASSERT_EQ(n.size(), 2u);
    std::vector<int> unwrittenOrg, unwrittenInd;
    for (int p = 1; p <= 47; ++p) {
        if (!n[0]->IsWritten(p))
            unwrittenOrg.push_back(p);
        if (!n[1]->IsWritten(p))
            unwrittenInd.push_back(p);
    }
    // The organisation leaves 3, 10, 15 to 27 and 44 to 47 unwritten, 19 positions of the 47.
    // Comparing the whole list also catches a field that stops being written, not just one too
    // many.
    std::vector<int> org{3, 10};
    for (int p = 15; p <= 27; ++p)
        org.push_back(p);
    org.insert(org.end(), {44, 45, 46, 47});
    EXPECT_EQ(unwrittenOrg, org);
    // The person: organisation fields, 10, 44 to 46, and 21 and 24 (a profession, no specific field).
    EXPECT_EQ(unwrittenInd, (std::vector<int>{7, 8, 9, 10, 11, 12, 21, 24, 44, 45, 46}));
    EXPECT_EQ(n[1]->Field(3), "0");
    EXPECT_EQ(n[1]->Field(26), "\"03/04/1970\"");
}

TEST_F(ExportFields, OccupationAndEmployerGoWhereTheirFlagsSay)
{
    cover();
    struct Case {
        const char* what;
        Value profession, specific;
        std::vector<std::pair<int, QByteArray>> written;
        std::vector<int> unwritten;
    };
    // The profession flag sends the occupation to 22 when true and to 21 when false; the
    // specific-field flag sends its code to 24 when true and the employer to 23 when false. A Null
    // flag chooses neither place, so both positions of its pair stay unwritten.
    const Case cases[] = {
        {"profession, employer", true, false, {{22, "\"TEACHER\""}, {23, "\"ALDER SCHOOLS\""}}, {21, 24}},
        {"occupation, specific field", false, true, {{21, "\"TEACHER\""}, {24, "\"EDU\""}}, {22, 23}},
        {"neither known", Value(), Value(), {}, {21, 22, 23, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        person({{"is_profession", c.profession}, {"is_specific_field", c.specific}, {"specific_field_code", "EDU"},
                {"is_best_efforts", true}});
        const ExportRecord& r = only("NAM");
        for (const auto& [p, v] : c.written)
            EXPECT_EQ(r.Field(p), v) << p;
        for (int p : c.unwritten)
            EXPECT_FALSE(r.IsWritten(p)) << p;
        EXPECT_EQ(r.Field(3), "1");
        clearNames();
    }
}

TEST_F(ExportFields, QualifyingReportsChooseTheFirstTelephoneOthersTheWorkOne)
{
    struct Case {
        const char* reportType;
        Cols phones;
        // The optional keeps two outcomes apart: three empty texts mean the fields were set with
        // nothing in them, nullopt means they were never set.
        std::optional<QByteArrayList> expected;   // positions 37 to 39; nullopt: unwritten
    };
    // The work number is blank here, so a qualifying report moves on to the home number and stops
    // there, although a c_ number is present too.
    const Cols home{{"w_area_code", ""}, {"w_phone_number", Value()}, {"h_area_code", "555"}, {"h_phone_number", "7654321"},
                    {"h_extension", "9"}, {"c_area_code", "444"}, {"c_phone_number", "1112222"}};
    // An extension alone does not make a telephone: the 12 is passed over, the c_ number is taken,
    // and the extension comes out empty instead of being borrowed from the work columns.
    const Cols extensionOnly{{"w_area_code", Value()}, {"w_phone_number", Value()}, {"w_extension", "12"},
                             {"c_area_code", "444"}, {"c_phone_number", "1112222"}};
    const Cols none{{"w_area_code", ""}, {"w_phone_number", ""}, {"w_extension", "1"}, {"h_extension", "2"}};
    // VEQ and JQY search for a number; Q2 takes the work columns even when they are blank, which
    // gives empty texts. Lower-case veq behaves like Q2, so this code too is compared with its
    // case.
    const Case cases[] = {
        {"VEQ", home, QByteArrayList{"\"555\"", "\"7654321\"", "\"9\""}},
        {"VEQ", extensionOnly, QByteArrayList{"\"444\"", "\"1112222\"", "\"\""}},
        {"JQY", none, std::nullopt},
        {"VEQ", {{"w_area_code", "555"}, {"w_phone_number", "1234567"}}, QByteArrayList{"\"555\"", "\"1234567\"", "\"\""}},
        {"Q2", home, QByteArrayList{"\"\"", "\"\"", "\"\""}},
        {"veq", home, QByteArrayList{"\"\"", "\"\"", "\"\""}},
        {"Q2", {{"w_area_code", "555"}, {"w_phone_number", "1"}, {"w_extension", "7"}},
         QByteArrayList{"\"555\"", "\"1\"", "\"7\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reportType);
        cover({{"report_type_code", c.reportType}});
        person(c.phones);
        const ExportRecord& r = only("NAM");
        if (c.expected) {
            EXPECT_EQ((QByteArrayList{r.Field(37), r.Field(38), r.Field(39)}), *c.expected);
        } else {
            for (int p : {37, 38, 39})
                EXPECT_FALSE(r.IsWritten(p)) << p;
        }
        clearNames();
        // The cover has to go as well as the name: the next case sets another report type, and the
        // first cover row decides it.
        exec("delete from report_cover");
    }
}

TEST_F(ExportFields, ANameOfUnknownKindAfterAnOrganisationIsWrittenAsAnIndividual)
{
    cover();
    committeeName();
    // Placed after an organisation so that anything carried over from the row before would show in
    // this record. Its own org_name must not appear.
    person({{"original_id", 5}, {"is_org", Value()}, {"org_name", "NOT SHOWN"}, {"m_is_us", Value()}});
    const auto n = names();
    ASSERT_EQ(n.size(), 2u);
    EXPECT_EQ(n[0]->Field(4), "-1");
    // Fields 4 and 5 are written for the person of known kind in the test of unwritten fields
    // above, but not here. Field 9 is one that individuals leave out.
    EXPECT_FALSE(n[1]->IsWritten(4));
    EXPECT_FALSE(n[1]->IsWritten(5));
    EXPECT_FALSE(n[1]->IsWritten(9));
    EXPECT_EQ(n[1]->Field(16), "\"ANN\"");
    EXPECT_EQ(n[1]->Field(18), "\"O'NEIL\"");
    EXPECT_EQ(n[1]->Field(3), "0");
}

}
