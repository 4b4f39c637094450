// The expenditures of a report's snapshot: which are copied for each kind of report, which are
// reported in aggregate, the purpose text, the payee's sum to date, a repayment's loan balance,
// the coordinating party and the level shown, and the candidates of each expenditure.
#include "RebuildFixture.h"

using tw::Value;

namespace {

// Every test starts from one committee, one payee and one report on fresh fixture state. The
// expenditures a test enters belong to that committee and payee unless the call names other
// columns, so a case spells out only what it is about.
class ExpenditureSnapshot : public twtest::RebuildFixture {
protected:
    // The base class must be set up first, because the calls below already write to the books it
    // prepares. The committee comes next, since both the row defaults and the report need its
    // number.
    void SetUp() override
    {
        RebuildFixture::SetUp();
        c = committee();
        payee = addPerson("PAT", "PAYNE");
        rowDefaults = {{"Committee_id", c}, {"Name_ID", payee}, {"date_last_modified", "2024-04-02 08:00:00"}};
        r = report(c);
    }
    // The one copied row's column.
    QString only(const char* column)
    {
        const QStringList all = rows("report_expenditure", r, column);
        // Any other number of rows comes back as text such as "0 rows" or "2 rows", so a
        // comparison fails with the count in its message instead of indexing an empty list.
        return all.size() == 1 ? all[0] : QStringLiteral("%1 rows").arg(all.size());
    }

    long c = 0;
    long r = 0;
    long payee = 0;
};

// As the printed schedule lists them: only the 2007 forms have a line for expenditures reported in
// aggregate, and an expenditure without purpose codes is listed by its payee.
TEST_F(ExpenditureSnapshot, SmallOperatingAndPartyExpendituresAreAggregatedFrom2008)
{
    struct Case {
        const char* label;
        const char* type;
        const char* amount;
        const char* date;
        // A Value and not plain text, because one case needs a null here: a null is not
        // aggregated, while the codes BX are.
        Value purposeCodes;
        const char* level;
        bool aggregating;
        const char* aggregated;
        // The default lets the rows leave the forms out; just the last two cases name older ones.
        const char* forms = "2007";
    };
    // The first four cases are aggregated. From "a cent over the limit" on, each takes the first
    // case and spoils one condition, so a failure names the condition that broke; the other type
    // also has a smaller amount, still within the limit. The amounts pin the range as above zero
    // up to and including 50.00: 50.00 is in, while 50.01, 0.00 and -5.00 are out.
    const Case cases[] = {
        {"the limit on the first day", "OPER", "50.00", "2008-01-01", "", "S", true, "True"},
        {"a time of day on the first day", "OPER", "50.00", "2008-01-01 16:45:00", "BX", "C", true, "True"},
        {"a party expenditure with blanks", " CPE ", "12.00", "2008-01-15", "", "S", true, "True"},
        {"a coordinated party expenditure", "CCPC", "1.00", "2008-01-15", "", "M", true, "True"},
        {"a cent over the limit", "OPER", "50.01", "2008-01-01", "", "S", true, "False"},
        {"nothing", "OPER", "0.00", "2008-01-01", "", "S", true, "False"},
        {"a credit", "OPER", "-5.00", "2008-01-01", "", "S", true, "False"},
        {"the day before", "OPER", "50.00", "2007-12-31", "", "S", true, "False"},
        {"purpose codes with A", "OPER", "50.00", "2008-01-01", "XAY", "S", true, "False"},
        {"purpose codes with I", "OPER", "50.00", "2008-01-01", "I", "S", true, "False"},
        {"no purpose codes", "OPER", "50.00", "2008-01-01", Value(), "S", true, "False"},
        {"a federal committee", "OPER", "50.00", "2008-01-01", "", "F", true, "False"},
        {"every expenditure shown", "OPER", "50.00", "2008-01-01", "", "S", false, "False"},
        {"another type", "RFND", "10.00", "2008-01-01", "", "S", true, "False"},
        {"on the 2003 forms", "OPER", "50.00", "2008-01-01", "", "S", true, "False", "2003"},
        {"on the 1998 forms", "OPER", "50.00", "2008-01-01", "", "S", true, "False", "1998"},
    };
    // The period spans the turn of the year, so the expenditure of 2007-12-31 is copied and its
    // flag can be read as False. Were it outside the period, only() would answer "0 rows".
    Period p;
    p.start = "12/01/2007";
    p.end = "01/31/2008";
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        // Each pass must leave exactly one expenditure in the books, as only() accepts a single
        // row.
        clearBooks();
        exec("UPDATE comm_info SET comm_level_code = ? WHERE unique_id = ?", {k.level, c});
        exec("UPDATE comm_report_new SET form_version_Code = ? WHERE unique_id = ?", {k.forms, r});
        // Loaded after the update above, so that the snapshot works with this case's level and not
        // the previous one's.
        loadCommittee(c);
        expenditure(k.type, k.amount, k.date, {{"purpose_type_codes", k.purposeCodes}});
        // The same Period serves all cases, so the flag is set on each pass, whichever way the
        // case before left it.
        p.aggregateExpenditures = k.aggregating;
        ASSERT_TRUE(snapshot(c, r, p));
        EXPECT_EQ(only("is_aggregate"), k.aggregated);
    }
}

// The description is joined to the purpose with one space when the type is OPER, RFND or null and
// the day is later than 2007-01-01. A null half counts as empty but the space stays, giving "RENT
// " or " OFFICE". In the other cases the purpose is copied as it stands, and a null stays null.
TEST_F(ExpenditureSnapshot, OperatingExpendituresAndRefundsAfterTheFirstDayOf2007ShowTheirDescription)
{
    struct Case {
        const char* label;
        Value type;
        const char* date;
        Value purpose;
        Value description;
        const char* shown;
    };
    // The case at 23:00 on the day itself shows that whole days are compared: a test against
    // midnight would take it for later and add the description.
    const Case cases[] = {
        {"the day after", "OPER", "2007-01-02", "RENT", "OFFICE", "RENT OFFICE"},
        {"the day itself", "OPER", "2007-01-01", "RENT", "OFFICE", "RENT"},
        {"late on the day itself", "OPER", "2007-01-01 23:00:00", "RENT", "OFFICE", "RENT"},
        {"a refund", "RFND", "2007-01-02", "RETURNED", "DOUBLE GIFT", "RETURNED DOUBLE GIFT"},
        {"a party expenditure", "CPE", "2007-01-02", "RENT", "OFFICE", "RENT"},
        {"no type", Value(), "2007-01-02", "RENT", "OFFICE", "RENT OFFICE"},
        {"no description", "OPER", "2007-01-02", "RENT", Value(), "RENT "},
        {"no purpose", "OPER", "2007-01-02", Value(), "OFFICE", " OFFICE"},
        {"no purpose before", "OPER", "2006-12-31", Value(), "OFFICE", "NULL"},
    };
    Period p;
    p.start = "12/01/2006";
    p.end = "01/31/2007";
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        clearBooks();
        // The type_code in the list replaces the OPER passed as the first argument, which is how a
        // case can have a null type.
        expenditure("OPER", "10.00", k.date, {{"type_code", k.type}, {"Purpose", k.purpose}, {"Description", k.description}});
        ASSERT_TRUE(snapshot(c, r, p));
        EXPECT_EQ(only("Purpose"), k.shown);
        // The Description column keeps its own value even where its text has also been joined to
        // the purpose.
        EXPECT_EQ(only("Description"), k.description.isNull() ? "NULL" : k.description.text());
    }
}

TEST_F(ExpenditureSnapshot, EachKindOfReportTakesItsExpendituresOfThePeriod)
{
    // The report runs from 2024-01-01 to 2024-03-31 with both days included. The time of 18:00 on
    // the last day must not push that expenditure out, and one a minute before the first day must
    // stay out.
    const long onStart = expenditure("OPER", "10.00", "2024-01-01");
    const long onEnd = expenditure("OPER", "11.00", "2024-03-31 18:00:00");
    expenditure("OPER", "12.00", "2023-12-31 23:59:00");
    expenditure("OPER", "13.00", "2024-04-01");
    // One that older books mark deleted is in the report, as the printed schedule lists it.
    const long deletedBefore = expenditure("OPER", "14.00", "2024-02-01", {{"date_deleted", "2023-12-31 17:00:00"}});
    const long deletedOnStart = expenditure("OPER", "15.00", "2024-02-01", {{"date_deleted", "2024-01-01 09:00:00"}});
    // Dated within the period but held by another committee, so it must not appear.
    expenditure("OPER", "16.00", "2024-02-01", {{"Committee_id", c + 1}});
    // Entered first and dated earlier, yet expected after the other refund, because refunds are
    // listed by their receipt link: 300 comes before 500.
    const long laterRefund = expenditure("RFND", "17.00", "2024-02-01", {{"receipt_link", 500}});
    const long earlierRefund = expenditure("RFND", "18.00", "2024-02-02", {{"receipt_link", 300}});
    const long independent = expenditure("IEXP", "19.00", "2024-02-03");
    insert("expenditure_items", {{"Committee_id", c}, {"expenditure_id", independent}, {"Name_ID", addPerson("CANDY", "DATE")},
                                 {"Amount", dollars("19.00")}});

    ASSERT_TRUE(snapshot(c, r));
    auto id = [](long n) { return QString::number(n); };
    // The expected order is by type code, then receipt link, then order of entry. The date plays
    // no part: the expenditure of March 31 stands before those of February 1, which were entered
    // after it.
    EXPECT_EQ(rows("report_expenditure", r, "original_id"),
              (QStringList{id(independent), id(onStart), id(onEnd), id(deletedBefore), id(deletedOnStart), id(earlierRefund),
                           id(laterRefund)}));
    EXPECT_EQ(count("report_expenditure_item", r), 1);

    // An independent-expenditure report: only those, and without their candidates.
    Period p;
    p.code = "CIX";
    // The same report is copied again from unchanged books. Finding exactly one row also shows
    // that a new snapshot replaces the rows of the one before it.
    ASSERT_TRUE(snapshot(c, r, p));
    EXPECT_EQ(rows("report_expenditure", r, "original_id"), QStringList{id(independent)});
    EXPECT_EQ(count("report_expenditure_item", r), 0);

    // The public-finance qualifying reports list no expenditures.
    for (const char* code : {"VEQ", "JQY", "MVEQ"}) {
        SCOPED_TRACE(code);
        p.code = code;
        ASSERT_TRUE(snapshot(c, r, p));
        // The CIX snapshot left one row behind, so a count of 0 proves that the old rows are
        // removed even when nothing new is copied.
        EXPECT_EQ(count("report_expenditure", r), 0);
        EXPECT_EQ(count("report_expenditure_item", r), 0);
    }
}

// Three separate sets of books, with clearBooks() between them: parties and levels, loan balances,
// then candidates. For a party expenditure (CPE) the level shown is the coordinating party's; for
// OPER it is the payee's own, even when a party is named.
TEST_F(ExpenditureSnapshot, PartiesLevelsLoansAndCandidates)
{
    // Both parties carry the same county and municipality codes and differ in level, so the result
    // shows which code the level selects: C gives county 003, BIRCH, and M gives municipality
    // M001, ASHFORD.
    const long countyParty = addName("ALDER COUNTY PARTY", true,
                                     {{"Tav_ID", "PTY-000001-C-001"}, {"comm_level_code", "C"}, {"reg_county_code", "003"},
                                      {"reg_municipality_code", "M001"}});
    const long townParty = addName("ASHFORD TOWN PARTY", true,
                                   {{"Tav_ID", "PTY-000002-M-001"}, {"comm_level_code", "M"}, {"reg_county_code", "003"},
                                    {"reg_municipality_code", "M001"}});
    // Level S together with a municipality code: its OPER row shows S with M001, ASHFORD.
    const long pac = addName("FRIENDS OF ALDER", true,
                             {{"name_type_code", "PAC"}, {"comm_level_code", "S"}, {"reg_municipality_code", "M001"}});
    const long person = addPerson("IVY", "IND", {{"name_type_code", "IND"}, {"comm_level_code", "C"}, {"reg_county_code", "001"}});
    const long toCountyParty = expenditure("CPE", "100.00", "2024-01-10", {{"Name_ID", pac}, {"coord_party_id", countyParty}});
    // No name has this number. The row must show an empty party and a null level, taking over
    // neither the payee's level S nor the county party found for the row before.
    const long toNoParty = expenditure("CPE", "101.00", "2024-01-11", {{"Name_ID", pac}, {"coord_party_id", 999999}});
    expenditure("CPE", "102.00", "2024-01-12", {{"Name_ID", person}, {"coord_party_id", townParty}});
    // A party number of 0 means no party, so name and number stay empty while the payee's level is
    // still shown.
    expenditure("OPER", "103.00", "2024-01-13", {{"Name_ID", pac}, {"coord_party_id", 0}});
    expenditure("OPER", "104.00", "2024-01-14", {{"Name_ID", person}, {"coord_party_id", countyParty}});
    ASSERT_LT(toCountyParty, toNoParty);   // the party nobody holds comes right after a found one

    ASSERT_TRUE(snapshot(c, r));
    // The last argument sorts by amount; the amounts 100 to 104 rise in order of entry, which
    // fixes the order of the expected rows.
    EXPECT_EQ(rows("report_expenditure", r,
                   "type_code, Name, coord_party_id, Coord_Party_Name, comm_type_code, "
                   "comm_level_code, comm_level_name_code, comm_level_name_desc",
                   "Amount"),
              (QStringList{"CPE|FRIENDS OF ALDER|PTY-000001-C-001|ALDER COUNTY PARTY|PAC|C|003|BIRCH",
                           "CPE|FRIENDS OF ALDER|||PAC|NULL|NULL|NULL",
                           "CPE|IVY IND|PTY-000002-M-001|ASHFORD TOWN PARTY|NULL|M|M001|ASHFORD",
                           "OPER|FRIENDS OF ALDER|||PAC|S|M001|ASHFORD",
                           "OPER|IVY IND|PTY-000001-C-001|ALDER COUNTY PARTY|NULL|C|001|ALDER"}));
    // The parties are named on the rows only; the payees are the report's names.
    EXPECT_EQ(scalar("SELECT count(*) FROM report_name WHERE Report_id = ? AND original_id IN (?, ?)", {r, pac, person}).toLong(), 2);
    EXPECT_EQ(scalar("SELECT count(*) FROM report_name WHERE Report_id = ? AND original_id IN (?, ?)",
                     {r, countyParty, townParty}).toLong(), 0);

    // A repayment shows what is still owed on its loan on its own day; nothing else shows a balance.
    clearBooks();
    // The loan predates the report's period and still counts. The repayment of February 1 shows
    // 1000 - 300 = 700, without the later one, and that of March 1 shows 700 - 200 = 500. A
    // repayment linked to no loan shows 0, as does the OPER row although it is linked to this
    // loan.
    const long loan = receipt("LOAN", "1000.00", "2023-06-01");
    expenditure("LNRP", "300.00", "2024-02-01", {{"receipt_link", loan}});
    expenditure("LNRP", "200.00", "2024-03-01", {{"receipt_link", loan}});
    expenditure("LNRP", "50.00", "2024-03-02");
    expenditure("OPER", "20.00", "2024-03-03", {{"receipt_link", loan}});
    ASSERT_TRUE(snapshot(c, r));
    EXPECT_EQ(rows("report_expenditure", r, "type_code, Amount, Balance", "trans_date"),
              (QStringList{"LNRP|300|700", "LNRP|200|500", "LNRP|50|0", "OPER|20|0"}));

    // Each candidate row points at its own expenditure's row; one that older books mark deleted is
    // listed too.
    clearBooks();
    // Two expenditures, so that a candidate attached to the wrong parent row would show up.
    const long first = expenditure("IEXP", "80.00", "2024-02-01");
    const long second = expenditure("IEXP", "90.00", "2024-02-02");
    const long candidate = addPerson("CANDY", "DATE");
    // Enters a candidate row for the given expenditure and returns its number. The extra columns
    // are merged over the two base ones, so a caller can also replace the committee.
    auto item = [&](long on, Cols more) {
        Cols cols{{"Committee_id", c}, {"expenditure_id", on}};
        merge(cols, std::move(more));
        return insert("expenditure_items", cols);
    };
    const long full = item(first, {{"Name_ID", candidate}, {"Amount", dollars("30.00")}, {"declare_code", "S"},
                                   {"office_sought_code", "GOV"}, {"office_name", "GOVERNOR"},
                                   {"county_district_name", "STATEWIDE"}});
    // A row without candidate or amount is still copied: the candidate's number stays null, the
    // name is empty and the amount reads 0.
    const long bare = item(first, {});
    const long deletedBefore = item(first, {{"Name_ID", candidate}, {"date_deleted", "2023-12-31"}});
    const long deletedOnStart = item(second, {{"Name_ID", candidate}, {"Amount", dollars("90.00")},
                                              {"date_deleted", "2024-01-01"}});
    // Hangs on this committee's expenditure but belongs to another committee, so it is left out:
    // the row's own committee decides.
    item(second, {{"Committee_id", c + 1}});
    ASSERT_TRUE(snapshot(c, r));
    // The copied rows get their numbers during the snapshot, so these can be looked up only after
    // it, by way of the original expenditure's number.
    const QString firstRow = scalar("SELECT unique_id FROM report_expenditure WHERE Report_id = ? AND original_id = ?",
                                    {r, first}).text();
    const QString secondRow = scalar("SELECT unique_id FROM report_expenditure WHERE Report_id = ? AND original_id = ?",
                                     {r, second}).text();
    EXPECT_EQ(rows("report_expenditure_item", r,
                   "original_id, report_expenditure_id, Original_expenditure_id, Original_Name_id, Name, "
                   "Amount, declare_code, office_sought_code, office_name, county_district_name"),
              (QStringList{QString("%1|%2|%3|%4|CANDY DATE|30|S|GOV|GOVERNOR|STATEWIDE").arg(full).arg(firstRow).arg(first).arg(candidate),
                           QString("%1|%2|%3|NULL||0||||").arg(bare).arg(firstRow).arg(first),
                           QString("%1|%2|%3|%4|CANDY DATE|0||||").arg(deletedBefore).arg(firstRow).arg(first).arg(candidate),
                           QString("%1|%2|%3|%4|CANDY DATE|90||||").arg(deletedOnStart).arg(secondRow).arg(second).arg(candidate)}));
}

TEST_F(ExpenditureSnapshot, EachPayeesSumToDateOverItsElection)
{
    // A two-year cycle from 01/01/2023 with a primary on 02/20/2024.
    exec("UPDATE comm_info SET election_cycle_length = 2, last_election_year = 2024 WHERE unique_id = ?", {c});
    // Makes the new cycle length and election year known before any sum is worked out.
    loadCommittee(c);
    insert("comm_election", {{"Committee_id", c}, {"election_type_code", "PR1"}, {"election_date", "2024-02-20"}});
    insert("x_comm_name", {{"Committee_id", c}, {"Name_ID", payee}, {"pre_software_exp_amount", dollars("7.00")},
                           {"last_effective_date", "2023-03-01"}});
    // Lies before the report's period, so it has no row of its own, but it falls in the cycle and
    // counts in the payee's sum.
    expenditure("OPER", "100.00", "2023-06-01");
    expenditure("OPER", "40.00", "2024-01-15");
    expenditure("OPER", "25.00", "2024-02-25");
    expenditure("OPER", "10.00", "2024-03-15");
    // For a refund or an in-kind gift what the payee gave is summed.
    const long giver = addPerson("GIL", "GIVER");
    receipt("GEN", "200.00", "2023-05-01", {{"Name_ID", giver}});
    expenditure("RFND", "50.00", "2024-01-20", {{"Name_ID", giver}});
    expenditure("KND", "5.00", "2024-02-10", {{"Name_ID", giver}});
    // A payee with no earlier amount on file and a single payment: the sum is that payment, 3.
    const long nobody = addPerson("NEW", "VENDOR");
    expenditure("OPER", "3.00", "2024-03-25", {{"Name_ID", nobody}});

    ASSERT_TRUE(snapshot(c, r));
    // Up to the primary: the cycle's payments with the earlier amount; after it, the new election's.
    EXPECT_EQ(rows("report_expenditure", r, "type_code, Amount, sum_to_date", "trans_date"),
              (QStringList{"OPER|40|147", "RFND|50|200", "KND|5|200", "OPER|25|42", "OPER|10|42", "OPER|3|3"}));

    // A report wholly before 2007 shows the cycle's total.
    clearBooks();
    insert("x_comm_name", {{"Committee_id", c}, {"Name_ID", payee}, {"pre_software_exp_amount", dollars("3.00")},
                           {"last_effective_date", "2006-01-01"}});
    expenditure("OPER", "30.00", "2005-03-01");
    expenditure("OPER", "20.00", "2006-08-01");
    expenditure("OPER", "15.00", "2006-12-31");
    Period before2007;
    before2007.start = "07/01/2006";
    before2007.end = "12/31/2006";
    ASSERT_TRUE(snapshot(c, r, before2007));
    // Both rows show 3 + 30 + 20 + 15 = 68: the payment of 2005 belongs to the cycle, and the
    // August row includes the December payment.
    EXPECT_EQ(rows("report_expenditure", r, "Amount, sum_to_date", "trans_date"), (QStringList{"20|68", "15|68"}));

    // A sum that cannot be worked out (the committee's cycle unknown) is never shown as 0 or as
    // another's: its box, and the snapshot before stays.
    auto unknown = std::make_shared<clsCommitteeInfo>();
    unknown->setID(c);
    // Replaces the loaded committee by one with nothing but its number set. A step added after
    // this point would need loadCommittee(c) first.
    modGlobal::gCommitteeInfo = unknown;
    EXPECT_FALSE(snapshot(c, r, before2007));
    // The same rows as before: a failed snapshot must not leave the report emptied or half copied.
    EXPECT_EQ(rows("report_expenditure", r, "Amount, sum_to_date", "trans_date"), (QStringList{"20|68", "15|68"}));
    // An ASSERT, because the next line reads the first box and must not run when there is none.
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("[GetSumToDateValues]")) << boxes->shown[0].text.toStdString();
}

}
