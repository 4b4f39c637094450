// Checks the built empty template database: the structure other code relies on, and the rows
// the template must ship for the windows' rules to work.
#include "BuildPaths.h"
#include "BookMark.h"

#include <sqlite3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Takes its argument by value, so the caller's string stays as it was. SQLite matches table and
// column names without regard to case but std::string does not, so names are folded here before
// being compared or used as set and map keys.
std::string lower(std::string s)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

struct Column {
    std::string name;
    std::string type;  // declared type as written, e.g. "TEXT(16)"
    bool notNull = false;
    // The text of the DEFAULT expression, not its value: DEFAULT 0 arrives as "0", and a string
    // default would keep its quotes. It is empty when the column has no DEFAULT clause.
    std::optional<std::string> dflt;
    // Zero for a column outside the primary key, otherwise its position within the key counted
    // from 1. It can therefore be tested as a boolean or compared with 1 for the first key column.
    int pk = 0;
};

class Template : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, not before each one, so the file is opened a
    // single time.
    static void SetUpTestSuite()
    {
        // SQLITE_OPEN_READONLY without the CREATE flag makes a missing file an error. Otherwise
        // SQLite would create a new empty database, and the failures would show up later as
        // missing tables.
        ASSERT_EQ(sqlite3_open_v2(twtest::buildPathBytes("TW_TEMPLATE_DB").constData(), &db_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK)
            << "cannot open " << twtest::buildPath("TW_TEMPLATE_DB").toStdString();
    }
    static void TearDownTestSuite()
    {
        // sqlite3_close accepts a null pointer, and it refuses with SQLITE_BUSY while a prepared
        // statement is still open. Any test that prepares its own statement must therefore
        // finalize it.
        sqlite3_close(db_);
        db_ = nullptr;
    }

    // Rows of a query as text (NULL as std::nullopt).
    static std::vector<std::vector<std::optional<std::string>>> rows(const std::string& sql)
    {
        std::vector<std::vector<std::optional<std::string>>> out;
        sqlite3_stmt* st = nullptr;
        // A query that does not compile is recorded as a non-fatal failure and gives an empty
        // result. The calling test goes on, so callers must cope with no rows. On this path SQLite
        // leaves st null, so there is nothing to finalize.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_) << "\n  in: " << sql;
            return out;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::optional<std::string>> r;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // The type is asked before the text is fetched, because sqlite3_column_text
                // returns a null pointer for NULL and building a std::string from that is
                // undefined. The text belongs to the statement and is gone after the next step, so
                // emplace_back copies it into a string.
                if (sqlite3_column_type(st, i) == SQLITE_NULL)
                    r.emplace_back(std::nullopt);
                else
                    r.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            }
            out.push_back(std::move(r));
        }
        sqlite3_finalize(st);
        return out;
    }

    // First column of the first row as text. No rows, a failed query and a NULL all become
    // "<null>", which differs from every count or code the tests expect, so such a result cannot
    // pass for a "0".
    static std::string scalar(const std::string& sql)
    {
        auto r = rows(sql);
        // The order of the tests matters: each one makes the next index or dereference valid.
        return r.empty() || r[0].empty() || !r[0][0] ? "<null>" : *r[0][0];
    }

    // Names come back in the case they were declared with, so callers fold them before looking
    // them up in lower-case sets. The filter drops SQLite's own tables, such as sqlite_sequence,
    // which exists as soon as any table uses AUTOINCREMENT.
    static std::vector<std::string> tables()
    {
        std::vector<std::string> out;
        for (auto& r : rows("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"))
            out.push_back(*r[0]);
        return out;
    }

    // rfind with start position 0 can match only at the beginning, so this is a prefix test.
    // Folding the name first lets LK_Source_Explanation_Type count as a lookup table too.
    static bool isLookup(const std::string& t) { return lower(t).rfind("lk_", 0) == 0; }

    static std::vector<Column> columns(const std::string& table)
    {
        std::vector<Column> out;
        // The name is passed as a string literal rather than as an identifier, so tables beginning
        // with a digit, such as 2002_Report_Cover, need no identifier quoting. "notnull" is quoted
        // because NOTNULL is an SQLite operator keyword.
        for (auto& r : rows("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('" + table + "')")) {
            Column c;
            c.name = *r[0];
            c.type = r[1].value_or("");
            c.notNull = r[2] == std::optional<std::string>("1");
            c.dflt = r[3];
            c.pk = std::stoi(r[4].value_or("0"));
            out.push_back(c);
        }
        return out;
    }

    // Looks a column up without regard to case. The result is empty both when the column is absent
    // and when the whole table is. The table's columns are read again on each call.
    static std::optional<Column> column(const std::string& table, const std::string& name)
    {
        // The vector is a temporary that lives for the whole loop. Returning c copies the Column
        // into the optional, so the result does not refer to the vector once it is gone.
        for (auto& c : columns(table))
            if (lower(c.name) == lower(name))
                return c;
        return std::nullopt;
    }

    // Inline, so the class needs no separate definition elsewhere. It is null until SetUpTestSuite
    // has run and again after TearDownTestSuite.
    static inline sqlite3* db_ = nullptr;
};

TEST_F(Template, IsAnIntactDatabase)
{
    EXPECT_EQ(scalar("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(scalar("SELECT count(*) FROM pragma_foreign_key_check"), "0");
}

// The mark the upgrade and start-up look for; every book copied from the template carries it.
TEST_F(Template, CarriesTheProgramsMark)
{
    // Both sides are compared as decimal text, because scalar() returns text whatever the type of
    // the stored value.
    EXPECT_EQ(scalar("PRAGMA application_id"), std::to_string(tw::db::kBookApplicationId));
}

// Columns whose declared type the windows and the money/date layer read: widths become box
// lengths, CURRENCY / DATETIME / BOOLEAN pick the conversion.
TEST_F(Template, ColumnsOtherCodeReliesOnHaveTheirTypes)
{
    struct Case { const char* table; const char* column; const char* type; };
    // Types are compared exactly as declared, including case and width: "text(16)" or "TEXT (16)"
    // would fail against "TEXT(16)". Table and column names are matched without regard to case.
    const Case cases[] = {
        {"name_info", "h_area_code", "TEXT(3)"},      {"name_info", "w_phone_number", "TEXT(7)"},
        {"name_info", "c_extension", "TEXT(6)"},      {"name_info", "m_zip", "TEXT(5)"},
        {"name_info", "p_zip_plus_4", "TEXT(4)"},     {"name_info", "Tav_ID", "TEXT(16)"},
        {"name_info", "is_org", "BOOLEAN"},           {"name_info", "date_last_modified", "DATETIME"},
        {"name_info", "Comment", "TEXT"},             {"x_comm_name", "pre_software_rec_amount", "CURRENCY"},
        {"x_comm_name", "last_effective_date", "DATETIME"},
        {"comm_info", "tav_id", "TEXT(16)"},          {"comm_officer", "share", "DOUBLE"},
        {"comm_public_finance", "election_year", "TEXT(4)"},
        {"receipts", "Amount", "CURRENCY"},           {"receipts", "trans_date", "DATETIME"},
        {"receipts", "Rate", "DOUBLE"},               {"receipts", "is_credit_payment", "TEXT(1)"},
        {"expenditures", "coord_party_id", "INTEGER"},
        {"report_expenditure", "coord_party_id", "TEXT(16)"},  // the party's agency ID, not a name ID
        {"transfers", "payment_form", "TEXT(10)"},    {"debts_incurred_items", "Comment", "TEXT"},
        {"comm_report_new", "report_year", "INTEGER"}, {"comm_report_new", "sub_type_extra_name", "TEXT(250)"},
        {"comm_report_account", "end_balance", "CURRENCY"},
        {"report_cover", "filed_date", "TEXT(10)"},   {"report_summary", "rec_count_total", "INTEGER"},
        {"audit_items", "error_description", "TEXT(255)"},
        {"2002_Report_Cover", "qualifying_total", "TEXT(20)"}, {"2002_Report_Cover", "Form_2210A", "INTEGER"},
        {"system", "db_version", "INTEGER"},          {"system_conversion", "converted_reports", "BOOLEAN"},
    };
    for (const auto& c : cases) {
        auto col = column(c.table, c.column);
        // Fatal on purpose, since the next line dereferences col. The cases after the first
        // missing column are not checked in that run.
        ASSERT_TRUE(col) << c.table << "." << c.column << " missing";
        EXPECT_EQ(col->type, c.type) << c.table << "." << c.column;
    }
}

// The name/address window reads and writes every one of these (and sizes its boxes by them).
TEST_F(Template, NameBookTablesAreComplete)
{
    // Only presence is checked against this list, and without regard to case. An extra column does
    // not fail the test, but a renamed or dropped one does.
    const std::map<std::string, std::vector<std::string>> required = {
        {"name_info",
         {"unique_id", "Group_id", "Date_entered", "Date_effective", "date_expire", "date_deleted",
          "date_last_modified", "name_type_code", "is_org", "is_lobbyist", "is_candidate", "org_name", "Title",
          "First_name", "Middle_name", "Last_name", "Nick_name", "suffix_code", "suffix_desc", "gender_code", "dob",
          "voter_reg_number", "is_profession", "occupation", "is_specific_field", "specific_field_code", "employer",
          "m_is_us", "m_address1", "m_address2", "m_address3", "m_city", "m_state", "m_zip", "m_zip_plus_4",
          "m_county_code", "m_county_desc", "m_country", "m_attn", "P_Same_mail_address", "p_is_us", "p_address1",
          "p_address2", "p_address3", "p_city", "p_state", "p_zip", "p_zip_plus_4", "p_county_code",
          "p_county_desc", "p_country", "email1", "email2", "email3", "email4", "h_area_code", "h_phone_number",
          "h_extension", "w_area_code", "w_phone_number", "w_extension", "c_area_code", "c_phone_number",
          "c_extension", "phone_reported", "O_Area_code", "O_Phone_number", "O_Extension", "O_Desc", "Tav_ID",
          "Old_Tav_ID", "federal_id", "comm_level_code", "reg_county_code", "reg_municipality_code", "Office",
          "Jurisdiction", "Comment", "candidate_id", "previous_total", "report_sum", "old_table", "Old_unique_id",
          "convert_check"}},
        {"x_comm_name",
         {"unique_id", "Committee_id", "Name_ID", "candidate_id", "family_relation_code", "last_effective_date",
          "pre_software_rec_amount", "pre_software_exp_amount", "date_last_modified", "Date_entered",
          "Date_effective"}},
    };
    // EXPECT rather than ASSERT, so one run names all the missing columns.
    for (const auto& [table, cols] : required)
        for (const auto& c : cols)
            EXPECT_TRUE(column(table, c)) << table << "." << c << " missing";

    // Text boxes take the column's width as their maximum length: it must be declared.
    for (const auto& c : columns("name_info")) {
        // The prefix matches both "TEXT" and "TEXT(16)", and only the bare form fails. Comment is
        // left out because it is free text, declared as plain TEXT on purpose.
        if (c.type.rfind("TEXT", 0) == 0 && lower(c.name) != "comment") {
            EXPECT_NE(c.type, "TEXT") << "name_info." << c.name << " has no width";
        }
    }

    // The snapshot copies a name row column by column: the copy must hold what the book holds.
    for (const auto& c : columns("report_name")) {
        // Compares only the columns both tables have by name; one that exists only in report_name
        // is passed over. Widening a name_info column from TEXT(30) to TEXT(40) therefore fails
        // here until report_name is widened as well.
        if (auto src = column("name_info", c.name)) {
            EXPECT_EQ(c.type, src->type) << "report_name." << c.name;
        }
    }
}

// The audit and the export read a snapshot row's unique_id and original_id by position.
TEST_F(Template, SnapshotTablesStartWithUniqueIdThenOriginalId)
{
    const char* snapshot[] = {"report_cover", "report_officer", "report_account", "report_summary",
                              "report_receipt", "report_receipt_endorser", "report_gns", "report_gns_item",
                              "report_expenditure", "report_expenditure_item", "report_debt", "report_debt_item",
                              "report_transfer", "report_support", "report_exempt_sale", "report_name"};
    // Adding a column to one of these tables is harmless as long as it comes after the first two.
    for (const char* t : snapshot) {
        auto cols = columns(t);
        // Guards the indexing of cols[0] and cols[1] below. It also catches a missing table, for
        // which columns() returns nothing.
        ASSERT_GE(cols.size(), 2u) << t;
        EXPECT_EQ(lower(cols[0].name), "unique_id") << t;
        // The value 1 means the first column of the primary key, so unique_id has to be a key and
        // not merely carry the name.
        EXPECT_EQ(cols[0].pk, 1) << t;
        EXPECT_EQ(lower(cols[1].name), "original_id") << t;
    }
}

// Tables read through UNIONs that pair them with a hand-written select list, column by column.
TEST_F(Template, PositionallyReadTablesMatchTheirUnions)
{
    // The filing export's officer records: a committee row made from the cover, then the officers.
    const std::string exportOfficers =
        "select -1 * unique_id as unique_id, original_id, report_id, original_name_id, 'COM' as name_code, "
        "report_name as name, start_date as begin_date, end_date, '' as office_code, '' as office_desc, "
        "'' as district, '' as party_code, '' as party_desc, 0 as share, '' as acronym, '' as fecnumber, "
        "false as is_parent_entity, '' as relationship, '' as [position], '' as cand_id, '' as comment, "
        "date_entered, date_logged, '' as jurisdiction_code, '' as jurisdiction_desc, amend_id "
        "from report_cover where report_id = 1 union all SELECT * FROM report_officer WHERE report_id = 1 ";
    sqlite3_stmt* st = nullptr;
    // Preparing is enough and no row is read. SQLite expands the * and rejects a UNION ALL whose
    // sides differ in column count: the hand-written side has 26 columns, so report_officer must
    // have exactly 26. A column missing from report_cover fails here as well. The names and order
    // within report_officer are not compared. If the prepare fails, st stays null and the early
    // return leaves nothing open.
    ASSERT_EQ(sqlite3_prepare_v2(db_, exportOfficers.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    // Must come before the suite closes the connection, since an open statement would make
    // sqlite3_close fail.
    sqlite3_finalize(st);

    // The snapshot copies whole officer rows, so the order is part of the format.
    const std::vector<std::string> officer = {
        "unique_id", "group_id", "sequence", "committee_id", "tav_id", "name_code", "name_id", "office_code",
        "office_desc", "district_desc", "party_code", "party_desc", "share", "acronym", "fecnumber",
        "is_parent_entity", "relationship", "position", "cand_id", "begin_date", "end_date", "old_unique_id",
        "old_stavid", "convert_check", "convert_date", "date_deleted", "date_entered", "date_last_modified",
        "date_id_changed", "date_effective", "date_expire"};
    std::vector<std::string> actual;
    for (auto& c : columns("comm_officer"))
        actual.push_back(lower(c.name));
    // Comparing whole vectors fails on an extra, a missing or a swapped column alike. To add a
    // column to comm_officer, extend the list of 31 names above at the same position, and check
    // the code that copies the rows by position.
    EXPECT_EQ(actual, officer);
}

TEST_F(Template, DeclaredTypesFollowTheStorageRules)
{
    // The spelling is exact, so "integer" or "VARCHAR(10)" is rejected even though SQLite itself
    // would accept either.
    const std::set<std::string> plain = {"INTEGER", "DOUBLE", "DATETIME", "CURRENCY", "BOOLEAN", "TEXT"};
    for (const auto& t : tables()) {
        for (const auto& c : columns(t)) {
            const std::string where = t + "." + c.name;
            // Accepts TEXT(n) with n above zero. "TEXT()" has 6 characters, so a longer string has
            // something between the brackets. For "TEXT(16)", substr(5) gives "16)", and std::stoi
            // reads 16 and stops at the bracket; "TEXT(0)" is refused. The prefix test has to stay
            // before std::stoi, which throws on text that does not start with a number.
            bool sized = c.type.size() > 6 && c.type.rfind("TEXT(", 0) == 0 && c.type.back() == ')'
                         && std::stoi(c.type.substr(5)) > 0;
            EXPECT_TRUE(plain.count(c.type) || sized) << where << " declared '" << c.type << "'";
            // Only keys may refuse a null: the program tests several columns for null.
            if (c.notNull) {
                // Any non-zero pk counts, so each column of a composite key may be NOT NULL.
                EXPECT_TRUE(c.pk || (t == "tw_template_tables" && c.name == "policy")) << where << " is NOT NULL";
            }
            // Jet compares text without regard to case; so must every text column of the data.
            if (c.type.rfind("TEXT", 0) == 0 && t != "tw_template_tables") {
                const char* coll = nullptr;
                ASSERT_EQ(sqlite3_table_column_metadata(db_, "main", t.c_str(), c.name.c_str(), nullptr, &coll,
                                                        nullptr, nullptr, nullptr),
                          SQLITE_OK);
                EXPECT_STREQ(coll, "NOCASE") << where;
            }
            // Yes/No reads false until set; rules like "delete_flag = false" drop null rows.
            if (c.type == "BOOLEAN") {
                const std::string expected = lower(c.name) == "cust_is_us" ? "1" : "0";  // empty means true
                EXPECT_EQ(c.dflt.value_or("<none>"), expected) << where;
            }
        }
        // No table may declare a foreign key, so SQLite enforces none of the links between tables.
        // Keeping them consistent is left to the program.
        EXPECT_EQ(scalar("SELECT count(*) FROM pragma_foreign_key_list('" + t + "')"), "0") << t;
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM sqlite_schema WHERE sql LIKE '%CHECK%('"), "0");

    // The export needs every summary amount non-null: unwritten lines must read 0.
    for (const auto& c : columns("report_summary")) {
        // rec_count_total is named separately because it is an INTEGER and the CURRENCY test would
        // miss it.
        if (c.type == "CURRENCY" || lower(c.name) == "rec_count_total") {
            EXPECT_EQ(c.dflt.value_or("<none>"), "0") << "report_summary." << c.name;
        }
    }
}

TEST_F(Template, BookAndReportTablesHaveAutoNumberKeys)
{
    // Tables without a key column of their own: the program addresses their rows by other columns.
    const std::set<std::string> keyless = {"app_setting", "comm_report_account", "comm_report_exempt_sale", "comm_report_sum",
                                           "default_elections", "default_holiday", "system", "system_conversion",
                                           "tw_template_tables"};
    for (const auto& t : tables()) {
        // The names in keyless are lower case, so the table name is folded before the lookup. A
        // new table that is neither a lookup nor in that set must start with an auto-number
        // unique_id.
        if (isLookup(t) || keyless.count(lower(t)))
            continue;
        auto cols = columns(t);
        // Keeps cols[0] valid in the lines below.
        ASSERT_FALSE(cols.empty()) << t;
        EXPECT_EQ(lower(cols[0].name), "unique_id") << t;
        int autoinc = 0, pk = 0;
        sqlite3_table_column_metadata(db_, "main", t.c_str(), cols[0].name.c_str(), nullptr, nullptr, nullptr, &pk,
                                      &autoinc);
        EXPECT_TRUE(pk && autoinc) << t << ": a key must never be reused";
    }
}

// The upgrade widens exactly these from 15 to 16 characters in old files; the template is the target.
TEST_F(Template, PrintTablePhoneColumnsHoldSixteenCharacters)
{
    const std::pair<const char*, const char*> phones[] = {
        {"2002_48_Hour_Notice", "Phone"},        {"2002_Ind_Exp_Report", "Phone"},
        {"2002_Report_Cover", "Comm_phone"},     {"2002_Report_Cover", "Cust_phone"},
        {"2002_Report_Debt", "Phone"},           {"2002_Report_Debt_Item", "Phone"},
        {"2002_Report_Debt_Item", "Phone2"},     {"2002_Report_Debt_Item", "Phone3"},
        {"2002_Report_Debt_Item", "Phone4"},     {"2002_Report_Debt_Item", "Phone5"},
        {"2002_Report_Expenditure", "Phone"},    {"2002_Report_GnS", "Phone"},
        {"2002_Report_Receipt", "Phone"},        {"2002_Report_Receipt_Individual", "Phone"},
        {"2002_Report_Receipt_Individual", "Phone2"}, {"2002_SoO_Cover", "Comm_phone"},
        {"2002_SoO_Cover", "Treasurer_phone"},   {"2002_SoO_Cover", "Custodian_phone"},
        {"2002_SoO_Cover", "Assistant_phone"},   {"2002_SoO_Cover", "Connected_org_phone"},
        {"2002_SoO_Cover_Extra", "Assistant_phone"},
    };
    for (const auto& [t, c] : phones) {
        auto col = column(t, c);
        // Stops before col is dereferenced when the column is missing.
        ASSERT_TRUE(col) << t << "." << c << " missing";
        EXPECT_EQ(col->type, "TEXT(16)") << t << "." << c;
        // the upgrade probes each column with "where Unique_id is null"
        EXPECT_TRUE(column(t, "Unique_id")) << t;
    }
    // Every other whole phone of a print table (CommitteePhone, treasurer_phone, Phone3 ...) is
    // filled by the same expressions and must be as wide.
    for (const auto& t : tables()) {
        // Print tables are recognised by a name that starts with a digit, as in 2002_Report_Debt.
        if (!std::isdigit(static_cast<unsigned char>(t[0])))
            continue;
        for (const auto& c : columns(t)) {
            std::string n = lower(c.name);
            // Strips a trailing number so that repeated columns match as well: "Phone3" becomes
            // "phone", while "treasurer_phone" is left alone. A name made up of digits alone ends
            // up empty, which the loop condition allows for.
            while (!n.empty() && std::isdigit(static_cast<unsigned char>(n.back())))
                n.pop_back();
            // An "ends with phone" test. The length check has to come first, because size() is
            // unsigned and size() - 5 would wrap round for a shorter name. A name with other text
            // after "phone" is not covered.
            if (n.size() >= 5 && n.compare(n.size() - 5, 5, "phone") == 0) {
                EXPECT_EQ(c.type, "TEXT(16)") << t << "." << c.name;
            }
        }
    }
}

TEST_F(Template, LookupTablesCarryTheCommonColumnsAndDatedRows)
{
    // Counted so that the loop cannot pass by finding no lookup tables at all.
    int lookups = 0;
    for (const auto& t : tables()) {
        if (!isLookup(t))
            continue;
        ++lookups;
        for (const char* c : {"Code", "Desc", "Sequence", "effective_date", "expire_date"})
            EXPECT_TRUE(column(t, c)) << t << "." << c << " missing";
        // Table names and "Desc" are put in double quotes because DESC is an SQL keyword. In the
        // query that follows, dates are compared as text, which sorts correctly for year-month-day
        // values; a row effective '2001-05-01' would be counted as a violation because it sorts
        // after '2000-01-01'.
        EXPECT_NE(scalar("SELECT count(*) FROM \"" + t + "\""), "0") << t << " ships no rows";
        // A null effective_date drops the row from every dated list; a null Desc shows a placeholder.
        EXPECT_EQ(scalar("SELECT count(*) FROM \"" + t + "\" WHERE effective_date IS NULL OR \"Desc\" IS NULL "
                         "OR Sequence IS NULL OR Code IS NULL OR effective_date > '2000-01-01'"),
                  "0")
            << t;
    }
    // Adding or removing an lk_ table means changing this number too.
    EXPECT_EQ(lookups, 33);
}

TEST_F(Template, OnlyTemplateOwnedTablesAreRefreshedByTheUpgrade)
{
    // Policy by lower-case table name. A null policy is stored as an empty string, which matches
    // neither "replace" nor "add_missing".
    std::map<std::string, std::string> listed;
    for (auto& r : rows("SELECT name, policy FROM tw_template_tables"))
        listed[lower(*r[0])] = r[1].value_or("");

    // Together with the lookup tables, these are replaced wholesale by the upgrade, so anything
    // entered in them by a user would be lost.
    const std::set<std::string> agencyData = {"app_setting", "default_elections", "default_holiday"};
    // These may gain rows from the template, but the rows already in the book are kept.
    const std::set<std::string> versionRows = {"system", "system_conversion"};
    std::set<std::string> existing;
    for (const auto& t : tables())
        existing.insert(lower(t));

    // Each table falls into exactly one of three groups: replaced, topped up, or not listed at
    // all. A new table lands in the last group unless it is an lk_ table or is added to one of the
    // sets above. listed[t] inserts an empty policy when the table is absent, which then fails the
    // comparison; the last branch uses count() and so inserts nothing.
    for (const auto& t : existing) {
        if (isLookup(t) || agencyData.count(t))
            EXPECT_EQ(listed[t], "replace") << t;
        else if (versionRows.count(t))
            EXPECT_EQ(listed[t], "add_missing") << t;
        else
            EXPECT_EQ(listed.count(t), 0u) << t << " is user data: a 'replace' would wipe it";
    }
    // The opposite direction: an entry left behind after a table is renamed or dropped is caught
    // here. Entries inserted by the loop above do no harm, as their names came from existing.
    for (const auto& [t, policy] : listed)
        EXPECT_TRUE(existing.count(t)) << "tw_template_tables lists " << t << ", which does not exist";
}

TEST_F(Template, CurrentVersionHasAConversionRow)
{
    // The main window's version read: latest last_modified_date, then latest update_date.
    const std::string version = scalar(
        "SELECT db_version FROM system ORDER BY last_modified_date DESC, update_date DESC LIMIT 1");
    // Has to be fatal, because std::stoi on "<null>" would throw instead of reporting a clear
    // failure.
    ASSERT_NE(version, "<null>");
    EXPECT_GT(std::stoi(version), 0);
    // The LEFT JOIN keeps every system row, and c.db_version is null where no conversion row
    // matches. Older versions are therefore checked too, not just the current one read above.
    EXPECT_EQ(scalar("SELECT count(*) FROM system s LEFT JOIN system_conversion c USING (db_version) "
                     "WHERE c.db_version IS NULL"),
              "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM system_conversion WHERE converted_reports IS NULL"), "0");
}

TEST_F(Template, ListsAndLinksAreIndexed)
{
    // Leading columns of every index, per table.
    std::map<std::string, std::set<std::string>> leading;
    // Lists each index of each table with the column at position 0. Later columns are left out
    // because an index is searched from its left end: one on (committee_id, name_id) helps a
    // search by committee but not one by name alone. An index that starts with an expression has a
    // null name here, which the check below skips.
    for (auto& r : rows("SELECT m.name, (SELECT name FROM pragma_index_info(l.name) WHERE seqno = 0) "
                        "FROM sqlite_schema m, pragma_index_list(m.name) l WHERE m.type = 'table'"))
        if (r[1])
            leading[lower(*r[0])].insert(lower(*r[1]));

    // Column names that need an index wherever they occur outside the lookup tables, apart from
    // the exceptions in the loop. Giving a new table one of these columns means giving it an index
    // as well.
    const std::set<std::string> filtered = {"committee_id", "name_id", "report_id", "group_id",
                                            "original_name_id", "lender_id", "reimbursee_id", "receipt_id",
                                            "debt_id", "gns_id", "gns_link", "expenditure_id", "trans_date",
                                            "date_effective", "report_receipt_id", "report_debt_id",
                                            "report_expenditure_id", "report_gns_id", "audit_id"};
    for (const auto& t : tables()) {
        if (isLookup(t))
            continue;
        // Report snapshots and print tables. The prefix has to be at the start, so
        // comm_report_account does not count as one. The flag only lifts the rule for trans_date:
        // their other listed columns, such as report_id, still need an index.
        const bool reportRows = std::isdigit(static_cast<unsigned char>(t[0])) || lower(t).rfind("report_", 0) == 0;
        for (const auto& c : columns(t)) {
            const std::string n = lower(c.name);
            if (!filtered.count(n) || (reportRows && n == "trans_date"))
                continue;
            // Only committee_id is excused, as the pair index is checked separately. name_id comes
            // second in that index, so it still needs one that it leads.
            if (t == "x_comm_name" && n == "committee_id")
                continue;  // leads the (committee_id, name_id) index below
            if (t == "audit_items" && n == "group_id")
                continue;  // never written nor looked up: an index would only slow each audit's rewrite
            // The exemption covers these four tables and these link columns only. Elsewhere, for
            // example in a debt table, a lender_id column must still be indexed.
            if ((lower(t) == "2002_report_receipt" || lower(t) == "2002_report_expenditure" || lower(t) == "report_receipt"
                 || lower(t) == "report_expenditure")
                && (n == "lender_id" || n == "reimbursee_id" || n == "gns_link" || n == "report_debt_id"))
                continue;  // a report's copies are read by their report; an index on a link no read asks for
                           // would be rewritten by every rebuild
            EXPECT_TRUE(leading[lower(t)].count(n)) << t << "." << c.name << " has no index";
        }
    }
    // The name window's "this committee's row for this name", one per pair by program rule only.
    EXPECT_EQ(scalar("SELECT count(*) FROM pragma_index_list('x_comm_name') l WHERE l.\"unique\" = 0 AND "
                     "(SELECT group_concat(lower(name), ',') FROM pragma_index_info(l.name)) = 'committee_id,name_id'"),
              "1");
}

// What the windows' rules need of the shipped rows. Each query counts what must hold.
TEST_F(Template, LookupRowsSatisfyTheProgramsRules)
{
    // Builds a query that counts the rows of a table in force on a given day.
    const auto current = [](const std::string& table, const std::string& day) {
        // The start is compared with the following day so that a time part does not exclude a row.
        // For 2024-12-31 the limit is 2025-01-01, so a row effective '2024-12-31 00:00:00' is
        // counted, whereas a plain <= '2024-12-31' would drop it because the longer text sorts
        // later. A row whose expire_date is exactly '2024-12-31' no longer counts.
        return "SELECT count(*) FROM " + table + " WHERE effective_date < date('" + day +
               "', '+1 day') AND (expire_date IS NULL OR expire_date > '" + day + "')";
    };
    // The rule text is the failure message. sql is a std::string because some queries are
    // assembled by current(). expected is text, as scalar() returns text even for counts.
    struct Case { const char* rule; std::string sql; const char* expected; };
    // The queries come in three main shapes: an exact count of required rows, a count of
    // violations that must be "0", and a "count(*) > 0" test that yields "1". count(*) over a list
    // of codes also fails when a code appears twice, while count(DISTINCT Code) allows repeats, as
    // in lk_report_type, where a code may occur under several schedules. Equality on Code ignores
    // case because text columns are NOCASE, but GLOB respects case, which is why the lk_form rule
    // uses it.
    const Case cases[] = {
        {"receipt window counts 7 entries as 'In-Kind present': six forms, none KND",
         current("lk_payment_form", "1995-06-30"), "6"},
        {"... on every receipt date", current("lk_payment_form", "2024-12-31"), "6"},
        {"no KND payment form", "SELECT count(*) FROM lk_payment_form WHERE Code = 'KND'", "0"},
        {"payment forms the rules name",
         "SELECT count(*) FROM lk_payment_form WHERE Code IN ('CHK','MRD','CCD','CSH','OTH')", "5"},
        {"receipt types the program saves",
         "SELECT count(DISTINCT Code) FROM lk_receipt_type WHERE Code IN "
         "('GEN','GNS','LOAN','FRLN','OUTS','CNRE','RFND','DEBT','ADSP','LEFO','DON','INT')", "12"},
        {"OTLN is written by the snapshot only", "SELECT count(*) FROM lk_receipt_type WHERE Code = 'OTLN'", "0"},
        {"ADSP is seen only by a parent-entity PAC",
         "SELECT count(*) FROM lk_receipt_type WHERE Code = 'ADSP' AND for_pac_only = 1", "1"},
        {"LEFO only by a legal expense fund",
         "SELECT count(*) FROM lk_receipt_type WHERE Code = 'LEFO' AND for_lef_only = 1", "1"},
        {"the nine expenditure types the audit accepts",
         "SELECT count(DISTINCT Code) FROM lk_expenditure_type WHERE Code IN "
         "('OPER','RFND','LNRP','INTR','DEBT','CPE','CCPC','NMG','IEXP')", "9"},
        {"a non-monetary gift has gift types to choose",
         "SELECT count(*) FROM lk_expenditure_type WHERE is_gift_type = 1 AND Code IN ('CPE','CCPC')", "2"},
        {"the federal default type is offered at level F",
         "SELECT count(*) FROM lk_expenditure_type WHERE Code = 'CCPC' AND for_Fed_only = 1", "1"},
        {"purpose types A-Q", "SELECT count(DISTINCT Code) FROM lk_purpose_type", "17"},
        {"general purpose group holds 13 with O",
         "SELECT count(*) FROM lk_purpose_type WHERE Code IN ('A','B','C','D','E','F','G','H','I','J','K','Q','O')",
         "13"},
        {"refund purpose group holds 5 with O",
         "SELECT count(*) FROM lk_purpose_type WHERE Code IN ('L','M','N','P','O')", "5"},
        {"the expenditure audit needs a purpose that needs a description",
         "SELECT count(*) > 0 FROM lk_purpose_type WHERE Needs_Desc = 1", "1"},
        {"debt types", "SELECT group_concat(Code, ',') FROM (SELECT Code FROM lk_debt_type ORDER BY Code)", "BY,TO"},
        {"individuals are the IND group",
         "SELECT count(*) FROM lk_name_type WHERE Code = 'IND' AND Group_code = 'IND' AND is_name_designation = 1",
         "1"},
        {"IXE/527 set-up offers IND, ORG and NFP",
         "SELECT count(*) FROM lk_name_type WHERE Code IN ('IND','ORG','NFP') AND is_name_designation = 1", "3"},
        {"every type a caller proposes is a valid designation",
         "SELECT count(*) FROM lk_name_type WHERE Code IN ('IND','ORG','FIN','PTY','CNC','EVT','NFP','PAC','JNT',"
         "'REF','IXP','LEF') AND is_name_designation = 1", "12"},
        {"organisation types are not in the IND group",
         "SELECT count(*) FROM lk_name_type WHERE is_name_designation = 1 AND Code <> 'IND' AND "
         "(Group_code IS NULL OR Group_code = 'IND')", "0"},
        {"committee types double as committee name types",
         "SELECT count(*) FROM lk_comm_type c LEFT JOIN lk_name_type n ON n.Code = c.Code "
         "AND n.is_name_designation = 1 AND n.Group_code <> 'IND' WHERE n.Code IS NULL", "0"},
        {"committee types the rules name",
         "SELECT count(*) FROM lk_comm_type WHERE Code IN ('CNC','JNT','PAC','PTY','REF','IXE','527','IXP','LEF')",
         "9"},
        {"name list filter row '*', not a designation",
         "SELECT count(*) FROM lk_name_type WHERE Code = '*' AND is_name_designation = 0", "1"},
        {"officer roles are officers",
         "SELECT count(*) FROM lk_name_type WHERE Code IN ('TRS','CST','AST','CEN') AND is_officer = 1", "4"},
        {"candidates and organisations are not in the officer list",
         "SELECT count(*) FROM lk_name_type WHERE Code IN ('CND','ORG') AND is_officer = 1", "0"},
        {"officer roles are not offered as name types",
         "SELECT count(*) FROM lk_name_type WHERE is_officer = 1 AND is_name_designation = 1", "0"},
        {"counties: true counties and listed non-counties",
         "SELECT count(DISTINCT is_true_county) FROM lk_county", "2"},
        {"a municipality under each municipal schedule type",
         "SELECT count(DISTINCT schedule_type_code) FROM lk_municipality "
         "WHERE schedule_type_code IN ('M_1','M_2','M_3','M_4')", "4"},
        {"every municipality lies in a true county",
         "SELECT count(*) FROM lk_municipality m LEFT JOIN lk_county c ON c.Code = m.county_code "
         "AND c.is_true_county = 1 WHERE c.Code IS NULL", "0"},
        {"a shared municipality name, shown with its county",
         "SELECT count(*) > 0 FROM (SELECT \"Desc\" FROM lk_municipality GROUP BY \"Desc\" HAVING count(*) > 1)", "1"},
        {"offices carry the public-financing figures",
         "SELECT count(*) FROM lk_office WHERE primary_trigger_multiplier IS NULL OR general_trigger_multiplier "
         "IS NULL OR qualifying_contribution_count IS NULL OR receipt_min_multiplier IS NULL "
         "OR receipt_max_multiplier IS NULL OR filing_fee IS NULL", "0"},
        {"state offices have a filing fee", "SELECT count(*) > 0 FROM lk_office WHERE filing_fee > 0", "1"},
        {"offices listed in the committee window have no expire_date",
         "SELECT count(*) FROM lk_office WHERE expire_date IS NOT NULL", "0"},
        {"committee levels S F C M", "SELECT count(*) FROM lk_comm_level WHERE Code IN ('S','F','C','M')", "4"},
        {"government levels S F C M are committee levels",
         "SELECT count(*) FROM lk_govt_level WHERE Code IN ('S','F','C','M') AND is_org_level = 1", "4"},
        {"elections can be set up at some level",
         "SELECT count(*) > 0 FROM lk_govt_level WHERE allow_election_setup = 1", "1"},
        {"election types of the reporting calendar",
         "SELECT count(*) FROM lk_election_type WHERE Code IN ('PR1','PR2','GEN','RUN')", "4"},
        {"no OTH election type: the window adds its own", "SELECT count(*) FROM lk_election_type WHERE Code = 'OTH'",
         "0"},
        {"default filing schedules", "SELECT count(*) FROM lk_filing_schedule WHERE Code IN ('S','F','C','M','R','E')",
         "6"},
        {"a schedule_code begins with its schedule letter",
         "SELECT count(*) FROM lk_filing_schedule WHERE substr(schedule_code, 1, 1) <> Code", "0"},
        {"municipal schedule code is M", "SELECT schedule_code FROM lk_filing_schedule WHERE Code = 'M'", "M"},
        {"every schedule offers report types",
         "SELECT count(*) FROM (SELECT schedule_code AS s FROM lk_filing_schedule WHERE Code <> 'M' "
         "UNION SELECT DISTINCT schedule_type_code FROM lk_municipality) x "
         "WHERE NOT EXISTS (SELECT 1 FROM lk_report_type r WHERE r.schedule_type_code = x.s)", "0"},
        {"county covers look their report types up as state ones",
         "SELECT count(*) FROM lk_report_type c WHERE c.schedule_type_code = 'CTY' AND NOT EXISTS "
         "(SELECT 1 FROM lk_report_type s WHERE s.schedule_type_code = 'STA' AND s.Code = c.Code)", "0"},
        {"the cover's schedule types have report types",
         "SELECT count(DISTINCT schedule_type_code) FROM lk_report_type WHERE schedule_type_code IN "
         "('STA','FED','REF','ENT')", "4"},
        {"report kinds the calendar and the report window name",
         "SELECT count(DISTINCT Code) FROM lk_report_type WHERE Code IN ('ORG','QTR1','QTR2','QTR3','QTR4','MYSA',"
         "'MDYR','YESA','YRND','ANN','PRER','FIN','SFIN','35D','PREP','PREE','PREO','JQY','VEQ','MVEQ','CIX','NPC',"
         "'SPC')", "23"},
        {"informational kinds",
         "SELECT count(*) FROM lk_report_type WHERE Code IN ('JQY','VEQ','MVEQ','CIX','NPC') AND group_code <> 'INF'",
         "0"},
        {"everything else is a disclosure kind",
         "SELECT count(*) FROM lk_report_type WHERE Code NOT IN ('JQY','VEQ','MVEQ','CIX','NPC') "
         "AND group_code <> 'DIS'", "0"},
        {"a code reads the same on every schedule",
         "SELECT count(*) FROM (SELECT Code FROM lk_report_type GROUP BY Code "
         "HAVING count(DISTINCT \"Desc\" || '|' || group_code || '|' || is_one_time_only || '|' || require_entry "
         "|| '|' || KD_code) > 1)", "0"},
        {"an entity cover finds its report type back from KD_code",
         "SELECT count(*) FROM (SELECT 1 FROM lk_report_type GROUP BY schedule_type_code, KD_code "
         "HAVING count(*) > 1)", "0"},
        {"the special report asks for its name and prints it under cover code 'sc'",
         "SELECT count(*) FROM lk_report_type WHERE Code = 'SPC' AND require_entry = 1 AND KD_code = 'sc' "
         "AND schedule_type_code = 'ENT'", "1"},
        {"the 50 blank forms", "SELECT count(DISTINCT code) FROM lk_form WHERE code IN ('1000','1010','1100','1205',"
         "'1210','1220','1230','1240','1250','1260','1310','1320','1330','1410','1420','1430','1440','1510','1610',"
         "'1620','1710','1720','2100A','2100B','2100C','2100D','2100E','2110','2120','2130','2210','2220','2500',"
         "'2510','3100','3200','3300','3400','3500','3600','3700','3800','4000','4010','4100','4110','4200','6100',"
         "'6200','6300')", "50"},
        {"form codes compare as exact text", "SELECT count(*) FROM lk_form WHERE code GLOB '*[a-z]*'", "0"},
        {"submission can save to a file",
         "SELECT count(*) FROM lk_filing_method WHERE Code = 'SAVE' AND save_to_file = 1 AND direct_transfer = 0", "1"},
        {"administrative support categories and OTH",
         "SELECT count(*) FROM lk_admin_support_items WHERE Code IN ('REC','BLL','CSR','MAL','SUP','FRA','MEM','SPC',"
         "'PEL','OTH')", "10"},
        {"OTH support items need a description",
         "SELECT needs_desc FROM lk_admin_support_items WHERE Code = 'OTH'", "1"},
        {"office-sought captions", "SELECT count(*) FROM lk_office_sought WHERE code IN ('HS','SN','CM','OT')", "4"},
        {"parent entity PAC type", "SELECT count(*) FROM lk_pac_type WHERE Code = 'PE'", "1"},
        {"exempt-sales party group", "SELECT count(*) FROM lk_party_group WHERE Code = 'EXE'", "1"},
        {"individual source explanation", "SELECT count(*) FROM LK_Source_Explanation_Type WHERE Code = 'IND'", "1"},
        {"the home state", "SELECT count(*) FROM lk_state WHERE Code = 'QV'", "1"},
        {"free-text suffix", "SELECT count(*) FROM lk_suffix WHERE Code = '*'", "1"},
        {"the election calendar's municipalities exist",
         "SELECT count(*) FROM default_elections d LEFT JOIN lk_municipality m ON m.Code = d.org_sub_level_code "
         "WHERE d.org_level_code = 'M' AND m.Code IS NULL", "0"},
        {"the election calendar uses known types and levels",
         "SELECT count(*) FROM default_elections d WHERE effective_date IS NULL "
         "OR NOT EXISTS (SELECT 1 FROM lk_election_type t WHERE t.Code = d.election_type_code) "
         "OR NOT EXISTS (SELECT 1 FROM lk_govt_level g WHERE g.Code = d.org_level_code AND g.allow_election_setup = 1)",
         "0"},
        {"holidays are plain dates", "SELECT count(*) FROM Default_Holiday WHERE off_date <> date(off_date)", "0"},
        {"the agency's mailbox for filed data files",
         "SELECT setting_value FROM app_setting WHERE setting_key = 'FILING_MAILBOX'", "filings@tallowmere.example"},
    };
    // Non-fatal, so one run lists all the broken rules. A query naming a missing table or column
    // reports its SQL error and then also fails its rule, since scalar() returns "<null>".
    for (const auto& c : cases)
        EXPECT_EQ(scalar(c.sql), c.expected) << c.rule;
}

}  // namespace
