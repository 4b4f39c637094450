// The print tables of the built template: every column the print-table builder writes and every
// column the forms read is there, with the key, the money and Yes/No types and the report_id index
// the builder and the forms rely on.
#include "BuildPaths.h"
#include <sqlite3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string lower(std::string s)
{
    // The character goes in as unsigned char because std::tolower is undefined for negative
    // values, which a plain char may hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Splits on any run of white space, so a trailing blank or a double one yields no empty name.
// Order and repeats are kept. The column lists in this file rely on this, as they are glued
// together from pieces that end in a blank.
std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// The columns `base` followed by the slot digits from..to ("Amount" 2..5: Amount2 .. Amount5).
std::string slotRange(const std::string& bases, int from, int to)
{
    // Goes slot by slot: "Amount Balance" with 2..5 gives Amount2 Balance2 Amount3 Balance3 and so
    // on to Balance5. The blank after every name lets the result be joined to further text, and a
    // from above to gives no names.
    std::string out;
    for (int n = from; n <= to; ++n)
        for (const std::string& b : words(bases))
            out += b + std::to_string(n) + " ";
    return out;
}

// Shared by the four 2002 tables that carry this whole set. Each of those entries must also name
// amount_page and amount_max as money and delete_flag as Yes/No, since this string only asks for
// presence. Tables with part of the set, such as the transfers, spell their columns out.
const std::string kPaging = "form_number page_current order_number amount_page page_max amount_max delete_flag amendment_code ";
// Adds is_us, country and postal to the address columns of the 1998 tables. An entry that uses it
// has to list is_us among its Yes/No columns as well, or the type and default of that flag go
// unchecked.
const std::string kAddress2002 = "name is_us street1 street2 country postal city state zip phone phone_ext ";
// Used for both the 1998 and the 2002 summary table, so a column added here is demanded of both.
const std::string kSummary =
    "unique_id Original_id report_id is_amendment comm_name report_type_desc tav_id cycle_start_year type_code "
    "begin_balance rec_aggregate rec_individual rec_individual_total rec_party_cont rec_Committee_cont rec_cont_total "
    "rec_loan_proceeds rec_refunds rec_interest rec_nfp_cont rec_outside_source rec_gns_cont rec_exempt_sale "
    "rec_legal_expense_other rec_total exp_operating exp_committee_cont exp_coordinated exp_aggregated_non_media "
    "exp_loan_repayments exp_refunds exp_inkind exp_interest_paid exp_total end_balance add_nonmonetary_gifts "
    "add_outstanding_loans add_debts_by_comm add_debts_to_comm add_account_transfers add_admin_support "
    "add_forgiven_loans add_48hr_notice_sum add_contributions_to_refund rec_count_total date_entered date_logged ";
// The unbroken run of kSummary from begin_balance to add_contributions_to_refund. rec_count_total,
// which follows that run in kSummary, is left out and so is not required to be money. A new amount
// column has to be added to both strings, or only its presence is tested.
const std::string kSummaryMoney =
    "begin_balance rec_aggregate rec_individual rec_individual_total rec_party_cont rec_Committee_cont rec_cont_total "
    "rec_loan_proceeds rec_refunds rec_interest rec_nfp_cont rec_outside_source rec_gns_cont rec_exempt_sale "
    "rec_legal_expense_other rec_total exp_operating exp_committee_cont exp_coordinated exp_aggregated_non_media "
    "exp_loan_repayments exp_refunds exp_inkind exp_interest_paid exp_total end_balance add_nonmonetary_gifts "
    "add_outstanding_loans add_debts_by_comm add_debts_to_comm add_account_transfers add_admin_support "
    "add_forgiven_loans add_48hr_notice_sum add_contributions_to_refund ";

// What each print table must hold: the columns the builder's sections write and the forms read,
// those of them that are money, and those that are Yes/No.
struct PrintTable {
    const char* table;
    // A name that stands here and in neither list below, such as Form_1210, is checked for
    // presence only. Upper and lower case may be mixed freely, because names are folded before the
    // lookup.
    std::string columns;
    // Looked up in the database directly, not in columns, and each name must have the declared
    // type CURRENCY.
    std::string money;
    // Each name must be declared BOOLEAN with a default of 0. A flag with another default cannot
    // go here, which is why cust_is_us appears only among the columns of the 2002 cover.
    std::string yesNo;
};

std::vector<PrintTable> printTables()
{
    const std::string person98 = "name street1 street2 city state zip phone phone_ext ";
    // Built by a lambda that is called on the spot, so the string can stay const. Three officers
    // times eight parts gives 24 names, from treasurer_name to custodian_phone_ext.
    const std::string officers98 = [] {
        std::string s;
        for (const char* who : {"treasurer", "assistant", "custodian"})
            for (const char* part : {"name", "street1", "street2", "city", "state", "zip", "phone", "phone_ext"})
                s += std::string(who) + "_" + part + " ";
        return s;
    }();
    // The columns common to the 1998 and 2002 covers; each entry appends its own after it.
    const std::string coverHead =
        "unique_id Original_id report_id original_name_id report_name tav_id comm_type_code comm_type_desc comm_level_code "
        "comm_level_desc comm_level_name_code comm_level_name_desc comm_name comm_street1 comm_street2 comm_city "
        "comm_state comm_zip comm_phone comm_phone_ext name_id start_date end_date filed_date report_year "
        "report_type_code report_type_desc is_amendment date_entered date_logged ";
    // Nine base names for the second and third receipt on a row. The first receipt uses the names
    // without a digit, so slots start at 2, and 2..3 adds 18 columns, from Original_id2 to
    // Description3.
    const std::string receiptSlot = "Original_id Is_Prior Amount Account_Code Payment_Form_code Payment_Form_desc "
                                    "Payment_Number Trans_Date Description ";
    // Eleven base names, used for slots 2 to 5, which adds 44 columns. Amount and Balance are
    // money in every slot, so the entry repeats them through slotRange in its money list.
    const std::string expenditureSlot = "Original_id Amount Account_Code Payment_Form_code Payment_Form_desc "
                                        "Payment_Number Trans_Date Description Purpose Purpose_Type Balance ";
    const std::string itemSlot = "Original_id original_name_id name name_sort declare_code office_sought_code office_name "
                                 "county_district_name amount ";
    // Street1_ and Street2_ end in an underscore because their names already end in a digit: slot
    // 2 gives Street1_2, not Street12.
    const std::string debtItemSlot = "Original_id Trans_Date Amount purpose_type Description Comment Original_Name_ID Name "
                                     "Name_Sort Is_US Street1_ Street2_ City State Zip County_Code County_Desc Country "
                                     "Postal Phone Phone_Ext Name_Type_Code Name_Type_Desc ";
    std::string debtItemSlots;
    // Yields the same text as slotRange(debtItemSlot, 2, 5): 23 names in four slots, 92 columns in
    // all.
    for (int k = 2; k <= 5; ++k)
        for (const std::string& b : words(debtItemSlot))
            debtItemSlots += b + std::to_string(k) + " ";
    // Leaves out unique_id, which the entries put in front of it themselves.
    const std::string book = "Original_id report_id original_name_id date_entered date_logged name_sort ";

    // The values follow the field order of PrintTable: table, columns, money, yesNo. Swapping the
    // last two would still compile, as both are strings, and would test the wrong types. Where
    // pieces are joined with +, the left one must end in a blank, or two names fuse into one that
    // no table has.
    return {
        {"1998_Report_Cover",
         coverHead + officers98 +
             "Contribution_count Expenditure_count Debt_count Summary_count Loan_proceed_count Loan_repayment_count "
             "Account_count Loan_endorser_count",
         "", ""},
        {"1998_Report_Account",
         "unique_id Original_id report_id original_name_id " + person98 +
             "account_code account_number account_type account_type_code",
         "", ""},
        {"1998_Report_Summary", kSummary, kSummaryMoney, "is_amendment"},
        {"1998_Report_Contributions",
         "unique_id " + book + "type_code type_desc account_code payment_form_desc payment_form_code payment_number "
             "amount trans_date description purpose comment expenditure_link receipt_link gns_link debt_link " +
             person98 + "name_Type_code name_type_desc occupation employer sum_to_date Balance is_aggregate tav_id "
             "end_date rate",
         "amount sum_to_date Balance", "is_aggregate"},
        {"1998_Report_Expenditures",
         "unique_id " + book + "type_code type_desc account_code payment_form_desc payment_form_code payment_number "
             "amount trans_date description purpose comment expenditure_link receipt_link debt_link " +
             person98 + "name_Type_code name_type_desc Balance sum_to_date is_aggregate tav_id original_date",
         "amount Balance sum_to_date", "is_aggregate"},
        {"1998_Report_Loan_Endorsers",
         "unique_id " + book + "report_receipt_id original_receipt_id is_amount share amount comment " + person98 +
             "name_Type_code name_type_desc occupation employer",
         "amount", "is_amount"},
        {"1998_Report_Debts",
         "unique_id " + book + "type_code type_desc description comment " + person98 +
             "name_Type_code name_type_desc begin_balance amount_incurred amount_paid end_balance",
         "begin_balance amount_incurred amount_paid end_balance", ""},

        {"2002_Report_Cover",
         coverHead +
             "comm_is_us comm_country comm_postal page_current page_max fundraiser_count report_level_code "
             "comm_profession comm_employers_name comm_entity_type comm_federal_id treasurer_name assistant_name "
             "cust_name cust_street1 cust_street2 cust_city cust_state cust_zip cust_phone cust_phone_ext cust_is_us "
             "cust_country cust_postal cust_employers_name cust_profession candidate_name fin_name1 purpose1 "
             "account_code1 begin_balance1 end_balance1 fin_name2 purpose2 account_code2 begin_balance2 end_balance2 "
             "judicial_seat qualifying_count qualifying_total fund_type_code fund_type_desc "
             "Form_1010 Form_1100 Form_1205 Form_1210 Form_1215 Form_1220 Form_1230 Form_1240 Form_1250 Form_1260 "
             "Form_1265 Form_1270 Form_1310 Form_1315 Form_1320 Form_1330 Form_1410 Form_1420 Form_1430 Form_1440 "
             "Form_1510 Form_1610 Form_1620 Form_1710 Form_1720 Form_2210A Form_2210B Form_2210C Form_2310 "
             "Form_2320 Form_2330 Form_2340 Form_2510 Form_4200",
         "begin_balance1 end_balance1 begin_balance2 end_balance2", "comm_is_us"},
        {"2002_Report_Cover_Extra",
         "unique_id Original_id report_id original_name_id fin_name1 purpose1 account_code1 begin_balance1 end_balance1 "
         "fin_name2 purpose2 account_code2 begin_balance2 end_balance2 order_number",
         "begin_balance1 end_balance1 begin_balance2 end_balance2", ""},
        {"2002_Report_Name",
         "unique_id original_id report_id is_org org_name title first_name middle_name last_name suffix_code "
         "name_type_code is_specific_field occupation employer specific_field_code date_entered date_logged m_is_us "
         "m_address1 m_address2 m_address3 m_city m_state m_zip m_zip_plus_4 m_country h_area_code h_phone_number "
         "h_extension",
         "", "is_org is_specific_field m_is_us"},
        {"2002_Report_Summary", kSummary, kSummaryMoney, "is_amendment"},
        {"2002_Report_Receipt",
         "unique_id " + book + kPaging + kAddress2002 +
             "type_code type_desc support_type_code support_type_desc account_code payment_form_desc "
             "payment_form_code payment_number amount trans_date end_date original_date original_amount description "
             "purpose comment rate lender_id lender_name loan_number balance expenditure_link receipt_link gns_link "
             "debt_link name_Type_code name_type_desc county_code county_desc dob profession employers_name "
             "voter_reg_number federal_id comm_type_code comm_type_Desc comm_level_code comm_level_desc "
             "comm_level_name_code comm_level_name_desc reimbursee_id is_credit_payment source_type_code is_prior "
             "sum_to_date sum_to_date_report outstanding_loan_flag is_aggregate " +
             slotRange(receiptSlot, 2, 3),
         "amount original_amount balance sum_to_date sum_to_date_report Amount2 Amount3 amount_page amount_max",
         "is_us is_prior outstanding_loan_flag Is_Prior2 Is_Prior3 is_aggregate delete_flag"},
        {"2002_Report_Receipt_Individual",
         "unique_id Original_id report_id report_receipt_id original_receipt_id original_name_id is_amount share amount "
         "comment date_entered date_logged " + kAddress2002 +
             "profession employers_name sum_to_date name2 is_us2 street1_2 street2_2 country2 postal2 city2 state2 "
             "zip2 phone2 phone_ext2 profession2 employers_name2 amount2 sum_to_date2",
         "amount sum_to_date amount2 sum_to_date2", "is_amount is_us is_us2"},
        {"2002_Report_Expenditure",
         "unique_id " + book + kPaging + kAddress2002 +
             "type_code type_desc gift_type_code gift_type_desc account_code payment_form_desc payment_form_code "
             "payment_number amount trans_date original_date original_amount description purpose purpose_type "
             "comment expenditure_link receipt_link debt_link name_Type_code name_type_desc county_code county_desc "
             "profession employers_name comm_type_code comm_type_Desc comm_level_code comm_level_desc "
             "comm_level_name_code comm_level_name_desc federal_id coord_party_name Office_jurisdiction_desc "
             "communication_date Balance sum_to_date sum_to_date_report is_aggregate " +
             slotRange(expenditureSlot, 2, 5),
         "amount original_amount Balance sum_to_date sum_to_date_report amount_page amount_max " +
             slotRange("Amount Balance", 2, 5),
         "is_us is_aggregate delete_flag"},
        {"2002_Report_Expenditure_Item",
         "unique_id Original_id report_id report_expenditure_id original_expenditure_id original_name_id amount "
         "declare_code office_sought_code office_name county_district_name date_entered date_logged name name_sort "
         "page_current order_number delete_flag " + slotRange(itemSlot, 2, 3),
         "amount amount2 amount3", "delete_flag"},
        {"2002_Report_Debt",
         "unique_id " + book + kPaging + kAddress2002 +
             "type_code type_desc description comment name_Type_code name_type_desc county_code county_desc "
             "begin_balance amount_incurred amount_paid end_balance",
         "begin_balance amount_incurred amount_paid end_balance amount_page amount_max", "is_us delete_flag"},
        {"2002_Report_Debt_Item",
         "unique_id Original_id report_id report_debt_id original_debt_id original_name_id amount trans_date "
         "purpose_type description comment date_entered date_logged name_Type_code name_type_desc county_code "
         "county_desc name_sort delete_flag page_current page_max " + kAddress2002 + debtItemSlots,
         "amount " + slotRange("Amount", 2, 5), "is_us delete_flag " + slotRange("Is_US", 2, 5)},
        {"2002_Report_Transfer",
         "unique_id Original_id report_id account_from_code account_to_code payment_form_desc payment_form_code "
         "payment_number amount trans_date purpose comment date_entered date_logged page_current order_number "
         "amount_page page_max amount_max amendment_code",
         "amount amount_page amount_max", ""},
        {"2002_Report_GnS",
         "unique_id " + book + kAddress2002 +
             "amount attendance start_date end_date description comment name_Type_code name_type_desc county_code "
             "county_desc page_current order_number amount_page page_max amount_max amendment_code",
         "amount amount_page amount_max", "is_us"},
        {"2002_Report_GnS_Item",
         "unique_id report_id report_gns_id original_gns_id trans_date account_code original_item_id description "
         "amount_per count_all amount_total payment_check payment_cash payment_other",
         "amount_per amount_total", ""},
        {"2002_Report_Support",
         "unique_id original_id report_id original_name_id is_amendment committee_name tav_id parent_entity_name "
         "type_code type_Desc amount description records_amount billing_amount computer_amount mailing_amount "
         "supplies_amount fundraising_amount membership_amount space_amount labor_amount date_entered date_logged "
         "order_number page_current page_max amount_page amount_max",
         "amount records_amount billing_amount computer_amount mailing_amount supplies_amount fundraising_amount "
         "membership_amount space_amount labor_amount amount_page amount_max",
         "is_amendment"},
        {"2002_Ind_Exp_Report",
         "unique_id " + book + kPaging + kAddress2002 +
             "type_code type_desc account_code payment_form_desc payment_form_code payment_number amount trans_date "
             "description purpose candidate_full_name office_sought declare_code comment name_Type_code "
             "name_type_desc county_code county_desc profession employers_name comm_type_code comm_type_Desc "
             "comm_level_code comm_level_desc comm_level_name_code comm_level_name_desc federal_id",
         "amount amount_page amount_max", "is_us delete_flag"},
        {"2002_Report_Exempt_Sale",
         "unique_id Original_id report_id plan_desc submit_date account_code items_sold total_amount_raised sum_to_date "
         "conducted_accordingly conducted_accordingly_comments exceeding_purchases exceeding_purchases_comments "
         "comment date_entered date_logged page_current order_number amount_page page_max amount_max",
         "total_amount_raised sum_to_date amount_page amount_max", "conducted_accordingly exceeding_purchases"},
    };
}

// Holds one connection for the whole suite. That is enough because the tests only read the schema,
// so none can affect another.
class PrintTables : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // With the read-only flag a missing file is an error. The default open mode would create
        // an empty database instead, and the failure would show up later as missing tables.
        ASSERT_EQ(sqlite3_open_v2(twtest::buildPathBytes("TW_TEMPLATE_DB").constData(), &db_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    }
    static void TearDownTestSuite()
    {
        // sqlite3_close refuses while a statement is still open, so columns() and indexedFirst()
        // finalize theirs before returning.
        sqlite3_close(db_);
        db_ = nullptr;
    }
    struct Column {
        std::string type;
        // Stays unset when the column declares no default, which keeps that case apart from a
        // default written as text.
        std::optional<std::string> dflt;
        bool pk = false;
    };
    static std::map<std::string, Column> columns(const std::string& table)
    {
        std::map<std::string, Column> out;
        sqlite3_stmt* st = nullptr;
        const std::string sql = "SELECT name, type, dflt_value, pk FROM pragma_table_info('" + table + "')";
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void.
        // After a failed prepare the statement is null, the step reports misuse, and the loop ends
        // without a row.
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr), SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW) {
            Column c;
            c.type = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            // The null test has to come first: sqlite3_column_text gives a null pointer for NULL,
            // and a std::string cannot be built from that.
            if (sqlite3_column_type(st, 2) != SQLITE_NULL)
                c.dflt = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            c.pk = sqlite3_column_int(st, 3) != 0;
            out[lower(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))] = c;
        }
        sqlite3_finalize(st);
        return out;
    }
    // Collects the leading column of each index on the table. An index on (name, report_id)
    // contributes name only, since SQLite cannot use it to seek on report_id alone.
    static std::set<std::string> indexedFirst(const std::string& table)
    {
        std::set<std::string> out;
        sqlite3_stmt* st = nullptr;
        // seqno 0 is the first column of an index. Its name is NULL when the index starts with an
        // expression, and such rows are skipped below. Names are folded in SQL here, so callers
        // compare with lower-case text.
        const std::string sql = "SELECT (SELECT lower(name) FROM pragma_index_info(l.name) WHERE seqno = 0) "
                                "FROM pragma_index_list('" + table + "') l";
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr), SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW)
            if (sqlite3_column_type(st, 0) != SQLITE_NULL)
                out.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out;
    }
    static inline sqlite3* db_ = nullptr;
};

TEST_F(PrintTables, HoldEveryColumnTheBuilderWritesAndTheFormsRead)
{
    const auto tables = printTables();
    // All three tests walk this list, so an entry dropped by mistake would go unnoticed without
    // the count: 7 tables for 1998 and 16 for 2002.
    EXPECT_EQ(tables.size(), 23u);
    for (const PrintTable& t : tables) {
        SCOPED_TRACE(t.table);
        const auto have = columns(t.table);
        // Ends the test at the first missing table, rather than reporting every one of its
        // columns.
        ASSERT_FALSE(have.empty()) << "no such table";
        // The check runs one way: columns the database has beyond the list are accepted, apart
        // from the one ruled out below.
        for (const std::string& c : words(t.columns))
            EXPECT_TRUE(have.count(lower(c))) << t.table << "." << c << " missing";
        // Cover_Count, which the 1998 main form selects, is a constant of its query.
        EXPECT_FALSE(have.count("cover_count"));
    }
}

TEST_F(PrintTables, KeyTheirRowsInInsertOrderAndIndexTheReport)
{
    for (const PrintTable& t : printTables()) {
        SCOPED_TRACE(t.table);
        const auto have = columns(t.table);
        // Guards the at() calls that follow, which throw when the name is absent.
        ASSERT_TRUE(have.count("unique_id"));
        EXPECT_TRUE(have.at("unique_id").pk);
        // In SQLite only a key declared exactly INTEGER becomes the rowid itself; with INT, say,
        // it would be an ordinary column with its own index.
        EXPECT_EQ(have.at("unique_id").type, "INTEGER");
        int pk = 0, autoinc = 0;
        ASSERT_EQ(sqlite3_table_column_metadata(db_, "main", t.table, "unique_id", nullptr, nullptr, nullptr, &pk, &autoinc),
                  SQLITE_OK);
        // Without AUTOINCREMENT SQLite takes the largest existing rowid plus one, so deleting the
        // newest row would let its key be given out again.
        EXPECT_TRUE(autoinc) << "keys follow each insert's order and are never reused";
        EXPECT_TRUE(indexedFirst(t.table).count("report_id")) << "report_id has no index";
    }
}

TEST_F(PrintTables, KeepMoneyExactAndYesNoFalseUnlessSet)
{
    for (const PrintTable& t : printTables()) {
        SCOPED_TRACE(t.table);
        const auto have = columns(t.table);
        for (const std::string& c : words(t.money)) {
            ASSERT_TRUE(have.count(lower(c))) << c;
            // SQLite has no CURRENCY storage type but keeps the declared word, and that word is
            // compared here, case included.
            EXPECT_EQ(have.at(lower(c)).type, "CURRENCY") << t.table << "." << c;
        }
        for (const std::string& c : words(t.yesNo)) {
            ASSERT_TRUE(have.count(lower(c))) << c;
            EXPECT_EQ(have.at(lower(c)).type, "BOOLEAN") << t.table << "." << c;
            EXPECT_EQ(have.at(lower(c)).dflt.value_or("<none>"), "0") << t.table << "." << c;
        }
    }
    // The custodian's flag reads true until the 2007 cover writes it.
    const auto cover = columns("2002_Report_Cover");
    // Tested apart from the loop above, which insists on a default of 0.
    EXPECT_EQ(cover.at("cust_is_us").type, "BOOLEAN");
    EXPECT_EQ(cover.at("cust_is_us").dflt.value_or("<none>"), "1");
}

}
