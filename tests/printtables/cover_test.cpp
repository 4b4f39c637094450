// The cover page of each layout: the committee's row with its printed address and phone, the
// agency's report type code, the people on it, the accounts with the report's balances and the
// page of further accounts, the public-finance facts and the qualifying contributions.
#include "PrintTableBooks.h"

using tw::Currency;
using tw::Value;

namespace {

// The tests change the books by plain SQL, build a report's print tables and read the cover row
// back as one text of cells parted by '|'. A change shows only after the next build, so each step
// is change, build, then compare. The 2003 and 2007 reports share the 2002 tables and the 1998
// report has its own, so many cases build two or three reports from the same books to show where
// the layouts part. The helpers here write names, the committee and its officers.
class Cover : public twtest::PrintTableBooks {
protected:
    // The columns go straight into the select, so they must exist in the table chosen for the
    // report: the custodian is cust_name on one and custodian_name on the other.
    QString cover(long reportID, const QString& columns)
    {
        const bool old = reportID == b.report1998;
        return row(old ? "1998_Report_Cover" : "2002_Report_Cover", reportID, columns);
    }
    // The assignments become part of the SQL text, so a caller doubles quotes itself, as in
    // 'O''NEIL'.
    void setName(long nameID, const QString& assignments) { exec(QString("UPDATE name_info SET %1 WHERE unique_id = ?").arg(assignments), {nameID}); }
    void setCommittee(const QString& assignments)
    {
        exec(QString("UPDATE comm_info SET %1 WHERE unique_id = ?").arg(assignments), {b.committee});
        // Chosen after the update, so that the choice is made on the changed row.
        chooseCommittee(b.committee);
    }
    // Empties the table for every office and committee, so a test that calls it must add each
    // officer it expects to see.
    void clearOfficers() { exec("DELETE FROM comm_officer"); }
    // Dates left out are stored as null: no end date means still in office, and no deletion date
    // means the row is in force.
    long officer(const char* code, long name, const Value& begin, const Value& end = {}, const Value& deleted = {})
    {
        return addOfficerRow(b.committee, code, name, {{"begin_date", begin}, {"end_date", end}, {"date_deleted", deleted}});
    }
};

TEST_F(Cover, EachLayoutWritesOneCoverRowOfTheCommitteeAndReport)
{
    ASSERT_TRUE(build(b.report2007));
    ASSERT_TRUE(build(b.report2003));
    ASSERT_TRUE(build(b.report1998));
    // Both cover tables are asked for these same columns, so renaming one in a single layout
    // breaks this select.
    const QString common = "Original_id, original_name_id, report_name, tav_id, comm_type_code, comm_type_desc, "
                           "comm_level_code, comm_level_desc, comm_name, comm_street1, comm_street2, comm_city, "
                           "comm_state, name_id, start_date, end_date, filed_date, report_year, report_type_desc, "
                           "is_amendment, date_entered, date_logged";
    const QString who = QString("%1|%2").arg(b.committee).arg(b.committeeName);
    // Runs from tav_id to name_id in the order of the list above. The committee's name ID is
    // therefore expected twice, here and as original_name_id in the text before it.
    const QString place = QString("ABC-123456-C-001|CAN|CANDIDATE|S|STATE|FRIENDS OF QUARVEL|12 MAIN ST|SUITE 4|QUARVEL|QV|%1")
                              .arg(b.committeeName);
    EXPECT_EQ(cover(b.report2007, common),
              QString("%1|2024 FIRST QUARTER|%2|1/1/2024|3/31/2024|6/15/2026|2024|2024 FIRST QUARTER|0|"
                      "1/1/2020 9:00:00 AM|4/2/2024").arg(who, place));
    EXPECT_EQ(cover(b.report2003, common),
              QString("%1|2024 SECOND QUARTER|%2|4/1/2024|6/30/2024|6/15/2026|2024|2024 SECOND QUARTER|0|"
                      "1/1/2020 9:00:00 AM|4/2/2024").arg(who, place));
    EXPECT_EQ(cover(b.report1998, common),
              QString("%1|2024 THIRD QUARTER PLUS|%2|7/1/2024|9/30/2024|6/15/2026|2024|2024 THIRD QUARTER PLUS|0|"
                      "1/1/2020 9:00:00 AM|4/2/2024").arg(who, place));
    EXPECT_EQ(cover(b.report2007, "comm_is_us, comm_country, comm_postal, page_current, page_max, fundraiser_count, "
                                  "report_level_code, comm_profession, comm_employers_name, comm_entity_type, "
                                  "comm_federal_id, fund_type_code"),
              "True|NULL|NULL|0|0|2|S|CAMPAIGN|SELF|CAN|12-3456789|NULL");
    EXPECT_EQ(cover(b.report1998, "report_type_code"), "QTR3") << "the 1998 cover shows the sub-type";
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(Cover, TheCommitteesAddressAndPhonePrintAsTheFormsShowThem)
{
    struct Case {
        const char* what;
        const char* name;   // assignments to the committee's name record
        const char* on2002; // comm_zip|comm_phone|comm_phone_ext of the 2003 and 2007 covers
        const char* on1998;
    };
    // The later covers print the phone the record reports, the 1998 cover the work phone whatever
    // is reported. For the foreign address the first is 555, 5551212 and 12 run together to
    // 555555121212 with an empty extension, while 1998 keeps (555) 555-1212 and 12. With 'N'
    // reported the first is empty and the second unchanged.
    const Case cases[] = {
        {"zip and plus four, work phone", "m_zip = '12345'", "12345-6789|(555) 555-1212|12", "12345-6789|(555) 555-1212|12"},
        {"no plus four", "m_zip_plus_4 = NULL", "12345|(555) 555-1212|12", "12345|(555) 555-1212|12"},
        {"no area code", "w_area_code = NULL", "12345-6789|555-1212|12", "12345-6789|555-1212|12"},
        {"a foreign address", "m_is_us = 0, m_country = 'CANADA'", "12345-6789|555555121212|",
         "12345-6789|(555) 555-1212|12"},
        {"no phone reported", "phone_reported = 'N'", "12345-6789||", "12345-6789|(555) 555-1212|12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts back the columns that earlier cases changed and that the compared texts depend on.
        // A new case that alters another such column has to add it here. m_country keeps its last
        // value, which none of the three columns read below shows.
        exec("UPDATE name_info SET m_is_us = 1, m_zip_plus_4 = '6789', w_area_code = '555', phone_reported = 'W' "
             "WHERE unique_id = ?", {b.committeeName});
        setName(b.committeeName, c.name);
        for (long r : {b.report2007, b.report2003, b.report1998}) {
            ASSERT_TRUE(build(r));
            EXPECT_EQ(cover(r, "comm_zip, comm_phone, comm_phone_ext"), r == b.report1998 ? c.on1998 : c.on2002) << r;
        }
    }
}

TEST_F(Cover, TheAgencysReportTypeCodeComesByTheScheduleLevel)
{
    struct Case {
        const char* level;
        const char* subType;
        Value municipality;
        const char* code;
    };
    // DIS is expected wherever the level has no code for the sub-type, and for an unknown or empty
    // level. For level M the municipality decides: PREP gives pp under M002 but DIS under M001.
    const Case cases[] = {
        {"S", "QTR1", {}, "q1"},          {"C", "QTR1", {}, "q1"},     // county reports take the state's code
        {"F", "QTR1", {}, "q1"},          {"R", "QTR1", {}, "DIS"},    // no referendum report of that kind
        {"R", "ANN", {}, "an"},           {"E", "MYSA", {}, "ms"},
        {"M", "PREP", "M002", "pp"},      {"M", "PREP", "M001", "DIS"},   // by the municipality's schedule type
        {"X", "QTR1", {}, "DIS"},         {"", "QTR1", {}, "DIS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " " + c.subType);
        // All three columns are written for every case, so a null municipality also clears the one
        // left by the case before.
        exec("UPDATE comm_report_new SET schedule_code = ?, Sub_type_code = ?, municipality_code = ? WHERE unique_id = ?",
             {Value(c.level), Value(c.subType), c.municipality, b.report2007});
        ASSERT_TRUE(build(b.report2007));
        EXPECT_EQ(cover(b.report2007, "report_type_code"), c.code);
    }
}

// Of the officers whose term is open on the last day of the period, the one with the latest begin
// date is expected. On 2024-03-31 that leaves the terms begun in 2019 and 2021, so the 2021 one
// prints; the 2023 term is the newest but ended on 2024-02-15.
TEST_F(Cover, TheTreasurerIsTheOneInOfficeAtThePeriodsEnd)
{
    clearOfficers();
    const long earlier = person("ERIN", "EARLY");
    const long left = person("LEE", "LEFT");
    officer("TRS", earlier, "2019-01-01");
    officer("TRS", b.treasurer, "2021-06-01");
    officer("TRS", left, "2023-01-01", "2024-02-15");   // left during the period
    ASSERT_TRUE(build(b.report2007));
    ASSERT_TRUE(build(b.report1998));
    EXPECT_EQ(cover(b.report2007, "treasurer_name"), "TERRY TELLER");
    EXPECT_EQ(cover(b.report1998, "treasurer_name, treasurer_street1, treasurer_street2, treasurer_city, treasurer_state, "
                                  "treasurer_zip, treasurer_phone, treasurer_phone_ext"),
              "TERRY TELLER|1 ELM ST||QUARVEL|QV|12345|(555) 555-0000|");

    // Deleted after the period's end the row still counts; on its last day it does not.
    exec("UPDATE comm_officer SET date_deleted = '2024-04-01' WHERE name_id = ?", {b.treasurer});
    ASSERT_TRUE(build(b.report2007));
    EXPECT_EQ(cover(b.report2007, "treasurer_name"), "TERRY TELLER");
    // The time of day matters here: 17:00 on 2024-03-31 is later than midnight of that date, so
    // the row drops out only if the deletion is compared by its day. The 2019 officer is then the
    // latest left.
    exec("UPDATE comm_officer SET date_deleted = '2024-03-31 17:00:00' WHERE name_id = ?", {b.treasurer});
    ASSERT_TRUE(build(b.report2007));
    EXPECT_EQ(cover(b.report2007, "treasurer_name"), "ERIN EARLY");
}

TEST_F(Cover, ACandidateCommitteeWithoutATreasurerShowsItsCandidateOnTheLaterCovers)
{
    // Only the treasurer's rows go; the candidate must remain an officer to be shown in that
    // place.
    exec("DELETE FROM comm_officer WHERE name_code = 'TRS'");
    setCommittee("comm_type_code = 'CNC'");
    // All three reports are built before any is compared, under the same committee type.
    for (long r : {b.report2007, b.report2003, b.report1998})
        ASSERT_TRUE(build(r));
    EXPECT_EQ(cover(b.report2007, "treasurer_name, candidate_name"), "CANDACE RUNNER|CANDACE RUNNER");
    EXPECT_EQ(cover(b.report2003, "treasurer_name"), "CANDACE RUNNER");
    EXPECT_EQ(cover(b.report1998, "treasurer_name"), "NULL");
    // Another committee type without a treasurer shows none.
    setCommittee("comm_type_code = 'CAN'");
    ASSERT_TRUE(build(b.report2007));
    EXPECT_EQ(cover(b.report2007, "treasurer_name, candidate_name"), "NULL|CANDACE RUNNER");
}

// The first build shows that the assistant prints with the address the books start with, so the
// NULL after the move to NY comes from the state alone.
TEST_F(Cover, TheAssistantPrintsOnlyWithAMailingAddressInTheState)
{
    ASSERT_TRUE(build(b.report2007));
    EXPECT_EQ(cover(b.report2007, "assistant_name"), "ALEX AIDE");
    setName(b.assistant, "m_state = 'NY'");
    ASSERT_TRUE(build(b.report2007));
    ASSERT_TRUE(build(b.report1998));
    EXPECT_EQ(cover(b.report2007, "assistant_name"), "NULL");
    EXPECT_EQ(cover(b.report1998, "assistant_name"), "NULL");
}

TEST_F(Cover, TheCustodianPrintsOnEvery1998CoverAndOn2007CoversOfEntities)
{
    struct Case {
        const char* type;
        const char* on2007;
        const char* on2003;
    };
    // The order counts: the address check after the loop reads the 2007 cover of the last case, so
    // that case must be a type whose 2007 cover prints the custodian.
    const Case cases[] = {{"CAN", "NULL", "NULL"}, {"PAC", "NULL", "NULL"}, {"527", "CARMEN KEEPER", "NULL"},
                          {"IXE", "CARMEN KEEPER", "NULL"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        setCommittee(QString("comm_type_code = '%1'").arg(c.type));
        for (long r : {b.report2007, b.report2003, b.report1998})
            ASSERT_TRUE(build(r));
        EXPECT_EQ(cover(b.report2007, "cust_name"), c.on2007);
        EXPECT_EQ(cover(b.report2003, "cust_name"), c.on2003);
        EXPECT_EQ(cover(b.report1998, "custodian_name, custodian_phone"), "CARMEN KEEPER|(555) 555-0101");
    }
    // Still the cover built for IXE. The custodian's empty fields come out as empty texts, not as
    // NULL.
    EXPECT_EQ(cover(b.report2007, "cust_street1, cust_city, cust_state, cust_zip, cust_phone, cust_phone_ext, cust_is_us, "
                                  "cust_country, cust_postal, cust_employers_name, cust_profession"),
              "1 ELM ST|QUARVEL|QV|12345|(555) 555-0101||True||||");
}

TEST_F(Cover, AnEntitysOfficersListedAsCENAreItsNames)
{
    setCommittee("comm_type_code = 'IXE'");
    // The four terms test the edges against a period ending 2024-03-31: a plain open term, one
    // without a begin date, one that begins on the last day, and one that ended the day before the
    // period began. The first three are listed.
    const long first = person("FERN", "O'HARA", {{"phone_reported", "H"}, {"h_area_code", "555"}, {"h_phone_number", "5553030"}});
    const long second = person("GIL", "GRANT");
    const long third = addName("O'BRIEN & SONS", true, {{"m_is_us", false}, {"phone_reported", "W"}, {"w_area_code", "44"},
                                                        {"w_phone_number", "2071234"}});
    const long gone = person("HAL", "HISTORY");
    officer("CEN", first, "2020-01-01");
    officer("CEN", second, Value());
    officer("CEN", third, "2024-03-31");
    officer("CEN", gone, "2020-01-01", "2023-12-31");
    ASSERT_TRUE(build(b.report2007));
    // The h_ columns hold whichever phone the record reports: the organisation reports its work
    // phone, and 44 and 2071234 arrive here as separate, unformatted parts.
    EXPECT_EQ(rows("2002_Report_Name", b.report2007, "original_id, is_org, org_name, first_name, last_name, h_area_code, "
                                                     "h_phone_number, h_extension, m_is_us"),
              (QStringList{QString("%1|False||FERN|O'HARA|555|5553030|NULL|True").arg(first),
                           QString("%1|False||GIL|GRANT|555|5550000|NULL|True").arg(second),
                           QString("%1|True|O'BRIEN & SONS|NULL|NULL|44|2071234|NULL|False").arg(third)}));
    // Other committee types list nobody.
    setCommittee("comm_type_code = 'PAC'");
    // This build also has to clear the three rows the previous one wrote for the same report.
    ASSERT_TRUE(build(b.report2007));
    EXPECT_EQ(count("2002_Report_Name", b.report2007), 0);
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(Cover, NamesHoldingQuotesAreStoredUnchanged)
{
    // The doubled quotes are SQL's way to write one, so the books hold O'NEIL and 1 KING'S RD. The
    // covers must show the same single quotes, neither doubled nor cut off.
    setName(b.treasurer, "last_name = 'O''NEIL', m_address1 = '1 KING''S RD'");
    exec("UPDATE comm_account SET owner_name = 'ST. MARY''S BANK', purpose = 'O''S', account_code = 'A''1' WHERE unique_id = ?",
         {b.checking});
    // Written without choosing the committee again, and the cover is still expected to carry the
    // new name.
    exec("UPDATE comm_info SET Comm_name = 'FRIENDS OF O''NEIL' WHERE unique_id = ?", {b.committee});
    ASSERT_TRUE(build(b.report2007));
    ASSERT_TRUE(build(b.report1998));
    EXPECT_EQ(cover(b.report2007, "treasurer_name, fin_name1, purpose1, account_code1, comm_name"),
              "TERRY O'NEIL|ST. MARY'S BANK|O'S|A'1|FRIENDS OF O'NEIL");
    EXPECT_EQ(cover(b.report1998, "treasurer_name, treasurer_street1"), "TERRY O'NEIL|1 KING'S RD");
}

TEST_F(Cover, TheFirstTwoAccountsGoOnTheCoverAndTheRestTwoToARow)
{
    // Five accounts open at some time in the second quarter, and two that are not.
    exec("DELETE FROM comm_account");
    // Adds an account along with a name record for its bank; the columns in more are merged over
    // the common ones, so a call states only its dates.
    auto account = [&](const char* code, const char* owner, Cols more = {}) {
        Cols cols{{"owner_name", owner}, {"purpose", QString("FOR %1").arg(code)}, {"name_id", addName(owner)}};
        merge(cols, std::move(more));
        return addAccount(b.committee, code, cols);
    };
    // The bank names run backwards, ZED to VALE, while the codes run forwards. The cover's order,
    // A1 first, can thus be told from the 1998 page's order by name.
    const long a = account("A1", "ZED BANK");
    const long bb = account("B2", "YORK BANK", {{"close_date", "2024-04-01"}});   // closed on the first day
    // Opened on the last day of the quarter, which still counts; so does the next account, which
    // has no open date.
    const long c = account("C3", "XENIA BANK", {{"open_date", "2024-06-30"}});
    const long d = account("D4", "WEST BANK", {{"open_date", Value()}});
    const long e = account("E5", "VALE BANK");
    // One day outside on either side: this one closed the day before the quarter began, and the
    // next opens the day after it ends.
    account("F6", "GONE BANK", {{"close_date", "2024-03-31"}});
    account("G7", "LATE BANK", {{"open_date", "2024-07-01"}});
    balance(b.report2003, a, "100", "110");
    // An empty closing balance must print as NULL, not as 0. XENIA BANK gets no balance row at
    // all, and both its balances are expected as NULL.
    balance(b.report2003, bb, "5", "");
    balance(b.report2003, d, "40", "45");
    balance(b.report2003, e, "50", "55");
    ASSERT_TRUE(build(b.report2003));
    EXPECT_EQ(cover(b.report2003, "fin_name1, purpose1, account_code1, begin_balance1, end_balance1, "
                                  "fin_name2, purpose2, account_code2, begin_balance2, end_balance2"),
              "ZED BANK|FOR A1|A1|100|110|YORK BANK|FOR B2|B2|5|NULL");
    // Five accounts less the two on the cover leave three, so two rows: XENIA with WEST, then VALE
    // with its second half null. original_id is the ID of the first account in the row, and
    // order_number counts the rows from 1.
    EXPECT_EQ(rows("2002_Report_Cover_Extra", b.report2003,
                   "original_id, fin_name1, account_code1, begin_balance1, end_balance1, "
                   "fin_name2, account_code2, begin_balance2, end_balance2, order_number"),
              (QStringList{QString("%1|XENIA BANK|C3|NULL|NULL|WEST BANK|D4|40|45|1").arg(c),
                           QString("%1|VALE BANK|E5|50|55|NULL|NULL|NULL|NULL|2").arg(e)}));

    // The 1998 account page lists all five, in the bank's name order.
    exec("UPDATE comm_report_new SET start_date = '2024-04-01', end_date = '2024-06-30' WHERE unique_id = ?", {b.report1998});
    ASSERT_TRUE(build(b.report1998));
    EXPECT_EQ(rows("1998_Report_Account", b.report1998, "name, account_code, account_type, account_number"),
              (QStringList{"VALE BANK|E5|CHECKING|1234", "WEST BANK|D4|CHECKING|1234", "XENIA BANK|C3|CHECKING|1234",
                           "YORK BANK|B2|CHECKING|1234", "ZED BANK|A1|CHECKING|1234"}));
    EXPECT_EQ(count("2002_Report_Cover_Extra", b.report1998), 0);

    // One account: the second set of columns stays empty, and there is no page of further accounts.
    exec("DELETE FROM comm_account WHERE unique_id <> ?", {a});
    ASSERT_TRUE(build(b.report2003));
    EXPECT_EQ(cover(b.report2003, "fin_name1, fin_name2, begin_balance2"), "ZED BANK|NULL|NULL");
    EXPECT_EQ(count("2002_Report_Cover_Extra", b.report2003), 0);
}

TEST_F(Cover, QualifyingReportsOmitThePageOfFurtherAccounts)
{
    // For each of these sub-types the later layout drops only the extra page, while the 1998
    // layout is left without account rows, its table being the whole account page.
    for (const char* subType : {"CIX", "JQY", "VEQ", "MVEQ"}) {
        exec("UPDATE comm_report_new SET Sub_type_code = ? WHERE unique_id IN (?, ?)", {subType, b.report2007, b.report1998});
        ASSERT_TRUE(build(b.report2007));
        ASSERT_TRUE(build(b.report1998));
        EXPECT_EQ(count("2002_Report_Cover_Extra", b.report2007), 0) << subType;
        EXPECT_EQ(count("1998_Report_Account", b.report1998), 0) << subType;
        EXPECT_EQ(cover(b.report2007, "fin_name1"), "FIRST BANK") << "the cover still shows its two";
    }
}

TEST_F(Cover, QualifyingContributorsAreCountedByTheNetAmountOfAReceipt)
{
    exec("UPDATE comm_report_new SET Sub_type_code = 'VEQ' WHERE unique_id = ?", {b.report2007});
    // The default date lies inside the first quarter, so only receipts that test the period's
    // edges give their own.
    auto receipt = [&](long name, const char* amount, const char* date = "2024-02-01") {
        return insert("receipts", {{"Committee_id", b.committee}, {"Name_ID", name}, {"type_code", "GEN"},
                                   {"Amount", dollars(amount)}, {"trans_date", date}});
    };
    // A refund is an expenditure tied to its receipt by receipt_link. It lowers the receipt's net
    // amount only if dated within the period: 300 less 150 is 150 for HALF, but LATE's refund of 1
    // April leaves 300.
    auto refund = [&](long receiptID, const char* amount, const char* original, const char* date) {
        insert("expenditures", {{"Committee_id", b.committee}, {"type_code", "RFND"}, {"receipt_link", receiptID},
                                {"Amount", dollars(amount)}, {"original_amount", dollars(original)}, {"trans_date", date}});
    };
    // The names tell the cases apart: a net 200.00 still qualifies and 201.00 does not. TWICE
    // gives 50 and 60 and is one contributor with two receipts.
    const long ten = person("TEN", "DOLLARS"), twoHundred = person("TWO", "HUNDRED"), over = person("OVER", "LIMIT");
    const long refunded = person("HALF", "BACK"), late = person("LATE", "REFUND"), twice = person("TWICE", "GIVER");
    receipt(ten, "10.00");
    receipt(twoHundred, "200.00");
    receipt(over, "201.00");
    refund(receipt(refunded, "300.00"), "150.00", "300.00", "2024-03-01");
    refund(receipt(late, "300.00"), "150.00", "300.00", "2024-04-01");   // after the period: no help
    receipt(twice, "50.00");
    receipt(twice, "60.00", "2024-03-31");
    receipt(ten, "5.00", "2023-12-31");   // before the period
    // The builder is kept in a variable so that its State() can be read after the build.
    clsReportTables tables;
    ASSERT_TRUE(build(tables, b.report2007));
    // TEN, TWO, HALF and TWICE qualify; the total is every receipt's net amount (10 + 200 + 201 +
    // 150 + 300 + 50 + 60).
    EXPECT_EQ(cover(b.report2007, "qualifying_count, qualifying_total"), "4|971");
    EXPECT_EQ(tables.State().mQualifyingCount, 4) << "the contributors, not the receipts";

    // An ordinary report counts only contributors whose net receipt is exactly 0.
    refund(receipt(person("ALL", "BACK"), "25.00"), "25.00", "25.00", "2024-02-15");
    exec("UPDATE comm_report_new SET Sub_type_code = 'QTR1' WHERE unique_id = ?", {b.report2007});
    ASSERT_TRUE(build(b.report2007));
    EXPECT_EQ(cover(b.report2007, "qualifying_count, qualifying_total"), "1|971");
}

TEST_F(Cover, AQualifyingReportShowsTheSeatOfTheDeclarationInForce)
{
    auto declaration = [&](const char* year, const Value& expires, const char* seat, const char* office) {
        insert("comm_public_finance", {{"committee_id", b.committee}, {"election_year", year}, {"date_expire", expires},
                                       {"Seat_name", seat}, {"office_code", office}});
    };
    // Expires on the period's last day, which already counts as expired; the one added later
    // expires a day after and is in force. The 2022 declaration has no expiry but belongs to
    // another election year than the report's 2024.
    declaration("2024", "2024-03-31", "EXPIRED SEAT", "GOV");
    declaration("2022", Value(), "OLD SEAT", "GOV");
    // The office is read from the lookup table, not written out, so the test holds for whatever
    // office comes first there.
    const QString office = scalar("SELECT code FROM lk_office ORDER BY Sequence LIMIT 1").text();
    const QString officeName = scalar("SELECT \"desc\" FROM lk_office ORDER BY Sequence LIMIT 1").text();
    exec("UPDATE comm_report_new SET Sub_type_code = 'JQY' WHERE unique_id = ?", {b.report2007});
    ASSERT_TRUE(build(b.report2007));
    EXPECT_EQ(cover(b.report2007, "judicial_seat"), "NULL") << "expired by the period's end";
    declaration("2024", "2024-04-01", "SEAT O'NINE", office.toUtf8().constData());
    ASSERT_TRUE(build(b.report2007));
    EXPECT_EQ(cover(b.report2007, "judicial_seat"), "SEAT O'NINE");
    // The declaration stays the same from here on and only the sub-type changes: JQY printed the
    // seat's name, VEQ prints the description of the office, and an ordinary quarter prints
    // neither.
    exec("UPDATE comm_report_new SET Sub_type_code = 'VEQ' WHERE unique_id = ?", {b.report2007});
    ASSERT_TRUE(build(b.report2007));
    EXPECT_EQ(cover(b.report2007, "judicial_seat"), officeName);
    exec("UPDATE comm_report_new SET Sub_type_code = 'QTR1' WHERE unique_id = ?", {b.report2007});
    ASSERT_TRUE(build(b.report2007));
    EXPECT_EQ(cover(b.report2007, "judicial_seat"), "NULL");
}

TEST_F(Cover, AReportWithoutItsRowsOfNamesAndBooksStillBuilds)
{
    // A committee whose name record is gone, without officers or accounts.
    exec("DELETE FROM name_info WHERE unique_id = ?", {b.committeeName});
    exec("DELETE FROM comm_officer");
    exec("DELETE FROM comm_account");
    ASSERT_TRUE(build(b.report2007));
    ASSERT_TRUE(build(b.report1998));
    // The name still prints because it comes from the committee's row. The phone is NULL here but
    // empty on the 1998 cover, as the reported phone and the work phone differ when there is no
    // record.
    EXPECT_EQ(cover(b.report2007, "comm_name, comm_zip, comm_phone, comm_is_us, name_id, treasurer_name, fin_name1"),
              "FRIENDS OF QUARVEL||NULL|False|NULL|NULL|NULL");
    EXPECT_EQ(cover(b.report1998, "comm_name, comm_zip, comm_phone, name_id"), "FRIENDS OF QUARVEL|||NULL");
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

}
