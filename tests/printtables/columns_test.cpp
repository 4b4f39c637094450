// The printed name, sort key, zip, phones and employer of a name record, as every print-table
// statement computes them: one table of name records and what each fragment makes of them.
#include "PrintColumns.h"
#include "PrintTableBooks.h"

using tw::Value;

namespace {

// Each case inserts one name_info row through name(), and printed() selects all nine fragments
// over that row in one statement. The answer is a single text with the cells parted by '|', so a
// case checks how the fragments agree or differ on the same record. Records of earlier cases stay
// in the table, but the select picks its row by unique_id, so they do not disturb later ones.
class Columns : public twtest::PrintTableBooks {
protected:
    // Each fragment over the record (an ID that has no record: an outer join that found none),
    // "NULL" for a null. A record left with the defaults has m_is_us false, a foreign address.
    QString printed(long nameID)
    {
        // The two aliases are written into the fragments, so they must be the ones the joins below
        // give name_info and lk_specific_field.
        const PrintColumns::NameExpressions e = PrintColumns::ForName("n", "spf");
        // The one-row subselect drives the joins, so a row comes back even for an ID that matches
        // nothing, and the -1 check depends on that. All nine texts go into a single arg call,
        // which fills the places in one pass: a percent sign with a digit inside a fragment is not
        // taken for a place.
        const auto rs = query(QString("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9 FROM (SELECT 1) one "
                                      "LEFT JOIN name_info n ON n.unique_id = ? "
                                      "LEFT JOIN lk_specific_field spf ON n.specific_field_code = spf.code")
                                  .arg(e.fullName, e.nameSort, e.fullZip, e.fullZipNullTest, e.workPhone,
                                       e.workPhoneNullTest, e.reportedPhone, e.reportedExtension, e.employer),
                              {nameID});
        return cells(*rs);
    }
    long name(Cols cols)
    {
        // Defaults for what a case leaves out. A case's own column has to win over them: the
        // organisation passes is_org true against the false here.
        Cols all{{"Date_effective", "2000-01-01"}, {"is_org", false}};
        merge(all, std::move(cols));
        return insert("name_info", all);
    }
};

TEST_F(Columns, EachFragmentPrintsTheRecordAsTheFormsShowIt)
{
    struct Case {
        const char* what;
        Cols record;
        const char* expected;   // fullName|nameSort|fullZip|fullZipNullTest|workPhone|workPhoneNullTest|reported|ext|employer
    };
    // Neighbouring cases differ in one fact. An empty plus four gives 12345 in fullZip but 12345-
    // in fullZipNullTest, which leaves a part out only when it is null; an empty area code
    // likewise gives "() ". Phone 55512129 prints as 555-1212, its eighth digit dropped. A foreign
    // reported phone is 44, 2071234 and 99 joined to 44207123499, with an empty extension, while a
    // US record without an extension gives NULL. The sort key keeps first_name even for an
    // organisation.
    const Case cases[] = {
        {"a person with every part", {{"first_name", "ANNA"}, {"middle_name", "Q"}, {"last_name", "BELL"},
                                      {"suffix_code", "JR"}},
         "ANNA Q BELL JR|BELLJR,ANNAQ|||||NULL||NULL"},
        {"missing parts leave no blanks", {{"first_name", "ANNA"}, {"last_name", "BELL"}},
         "ANNA BELL|BELL,ANNA|||||NULL||NULL"},
        {"an organisation", {{"is_org", true}, {"org_name", "ACME O'NEIL INC"}, {"first_name", "IGNORED"}},
         "ACME O'NEIL INC|ACME O'NEIL INC,IGNORED|||||NULL||NULL"},
        {"zip and plus four", {{"last_name", "Z"}, {"m_zip", "12345"}, {"m_zip_plus_4", "6789"}},
         "Z|Z,|12345-6789|12345-6789|||NULL||NULL"},
        {"an empty plus four", {{"last_name", "Z"}, {"m_zip", "12345"}, {"m_zip_plus_4", ""}},
         "Z|Z,|12345|12345-|||NULL||NULL"},
        {"no plus four", {{"last_name", "Z"}, {"m_zip", "12345"}}, "Z|Z,|12345|12345|||NULL||NULL"},
        {"a US work phone", {{"last_name", "P"}, {"m_is_us", true}, {"phone_reported", "W"}, {"w_area_code", "555"},
                             {"w_phone_number", "55512129"}, {"w_extension", "12"}},
         "P|P,|||(555) 555-1212|(555) 555-1212|(555) 555-1212|12|NULL"},
        {"no area code", {{"last_name", "P"}, {"m_is_us", true}, {"phone_reported", "W"}, {"w_phone_number", "5551212"}},
         "P|P,|||555-1212|555-1212|555-1212|NULL|NULL"},
        {"an area code and no number", {{"last_name", "P"}, {"w_area_code", "555"}},
         "P|P,|||(555) |(555) |NULL||NULL"},
        {"an empty area code", {{"last_name", "P"}, {"w_area_code", ""}, {"w_phone_number", "5551212"}},
         "P|P,|||555-1212|() 555-1212|NULL||NULL"},
        {"the home phone reported", {{"last_name", "P"}, {"m_is_us", true}, {"phone_reported", "H"},
                                     {"h_area_code", "555"}, {"h_phone_number", "5550101"}, {"h_extension", "7"}},
         "P|P,|||||(555) 555-0101|7|NULL"},
        {"the cell phone reported", {{"last_name", "P"}, {"m_is_us", true}, {"phone_reported", "C"},
                                     {"c_phone_number", "5550202"}},
         "P|P,|||||555-0202|NULL|NULL"},
        {"no phone reported", {{"last_name", "P"}, {"m_is_us", true}, {"phone_reported", "N"}, {"w_area_code", "555"}},
         "P|P,|||(555) |(555) |||NULL"},
        {"a foreign address runs the phone together", {{"last_name", "P"}, {"m_is_us", false}, {"phone_reported", "W"},
                                                       {"w_area_code", "44"}, {"w_phone_number", "2071234"},
                                                       {"w_extension", "99"}},
         "P|P,|||(44) 207-1234|(44) 207-1234|44207123499||NULL"},
        {"an unknown mark", {{"last_name", "P"}, {"m_is_us", true}, {"phone_reported", "X"}},
         "P|P,|||||NULL|NULL|NULL"},
        {"a specific field", {{"last_name", "E"}, {"is_specific_field", true}, {"specific_field_code", "RET"},
                              {"employer", "ACME"}},
         "E|E,|||||NULL||RETIRED"},
        {"an employer", {{"last_name", "E"}, {"is_specific_field", false}, {"specific_field_code", "RET"},
                         {"employer", "ACME"}},
         "E|E,|||||NULL||ACME"},
    };
    // EXPECT lets the remaining cases run after a mismatch, and c.what tells which one differed.
    for (const Case& c : cases)
        EXPECT_EQ(printed(name(c.record)), c.expected) << c.what;
    // No record at all: the texts built with a literal are empty, the others null.
    EXPECT_EQ(printed(-1), "|,|||||NULL|NULL|NULL");
}

}
