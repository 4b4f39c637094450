// The snapshot of one report: its cover, officers, accounts and the names they carry, rebuilt as a
// whole, and the delete of a report's snapshot rows.
#include "AppError.h"
#include "RebuildFixture.h"

#include <set>

using tw::Currency;
using tw::Value;

namespace {

// The delete test puts one row in each of these sixteen tables per report, so its expected total
// of 16 is the length of this list and changes with it. report_exempt_sale_item is left out on
// purpose: its rows must outlive the delete, and the test counts them on their own.
const char* const kAllTables[] = {"report_debt_item", "report_debt", "report_gns", "report_gns_item",
                                  "report_support", "report_transfer", "report_summary", "report_receipt_endorser",
                                  "report_receipt", "report_expenditure", "report_expenditure_item", "report_account",
                                  "report_officer", "report_name", "report_cover", "report_exempt_sale"};

class ReportSnapshot : public twtest::RebuildFixture {
protected:
    // Reads one column of the report's cover as text. A null comes back as the word NULL, so a
    // test can tell it from an empty string: a null report type reads "NULL", an empty one "".
    QString cover(long reportID, const char* column)
    {
        // A placeholder cannot stand for a column name, so the column is written into the
        // statement and must come from the test's own literals; the report ID is bound.
        const Value v = scalar(QStringLiteral("SELECT %1 FROM report_cover WHERE Report_id = ?").arg(column), {reportID});
        return v.isNull() ? QStringLiteral("NULL") : v.text();
    }
};

// Names are kept apart by their ID and not by their text. One person serves as treasurer and as
// the name on an account, yet has one row in report_name, while a second JOHN SMITH JR has a row
// of his own.
TEST_F(ReportSnapshot, NamesAreCopiedOncePerReportAndShownAsTheReportShowsThem)
{
    const long c = committee();
    // Gives the treasurer a tie to another committee, so that the family relation copied must be
    // the one for the report's committee.
    const long elsewhere = committee({{"Comm_name", "ELSEWHERE"}});
    loadCommittee(c);
    // Nearly every copied field is filled. The two null flags part ways in the copy: m_is_us
    // becomes the integer 0, p_is_us stays null.
    const long john = addPerson("JOHN", "SMITH",
                                {{"Middle_name", "Q"}, {"Nick_name", "JACK"}, {"suffix_code", "JR"}, {"Title", "DR"},
                                 {"comm_level_code", "C"}, {"reg_county_code", "001"}, {"reg_municipality_code", "M001"},
                                 {"m_is_us", Value()}, {"p_is_us", Value()}, {"m_city", "ALDER"}, {"Office", "MAYOR"},
                                 {"Jurisdiction", "WARD 2"}, {"date_last_modified", "2023-05-06 07:08:09"},
                                 {"previous_total", Currency::fromCents(12345)}});
    // Shares first name, last name and suffix with the treasurer but has level code M, for which
    // the copy's level_desc is ASHFORD. The treasurer's C gives ALDER, and the S of the next
    // person gives null although she has a county code.
    const long plainJohn = addPerson("JOHN", "SMITH", {{"suffix_code", "JR"}, {"comm_level_code", "M"},
                                                       {"reg_county_code", "001"}, {"reg_municipality_code", "M001"}});
    const long nobody = addPerson("ANNA", "BELL", {{"comm_level_code", "S"}, {"reg_county_code", "001"}});
    // The other committee's relation goes in first, so taking the first row found for the person
    // would give CH where SP is expected.
    insert("x_comm_name", {{"Committee_id", elsewhere}, {"Name_ID", john}, {"family_relation_code", "CH"}});
    insert("x_comm_name", {{"Committee_id", c}, {"Name_ID", john}, {"family_relation_code", "SP"}});
    addOfficerRow(c, "TRS", john);
    addOfficerRow(c, "CND", plainJohn);
    addOfficerRow(c, "CST", nobody);
    const long bankAccount = addAccount(c, "CHK1");
    addAccount(c, "SAV1", {{"name_id", john}});   // the treasurer's own account: his name once more
    const long r = report(c);

    // The second run starts from a report that already has a snapshot. The same counts and lists
    // must hold, so a rebuild replaces the rows and does not add to them.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(snapshot(c, r));
        EXPECT_EQ(count("report_cover", r), 1);
        EXPECT_EQ(rows("report_officer", r, "name_code, Name"),
                  (QStringList{"TRS|JOHN Q \"JACK\" SMITH JR", "CND|JOHN SMITH JR", "CST|ANNA BELL"}));
        EXPECT_EQ(rows("report_account", r, "Account_Code, Name"), (QStringList{"CHK1|FIRST BANK", "SAV1|JOHN Q \"JACK\" SMITH JR"}));
        EXPECT_EQ(cover(r, "report_name"), "FRIENDS OF QUARVEL");
        // The committee, the three people and the bank: one row each.
        EXPECT_EQ(rows("report_name", r, "ifnull(org_name, ''), First_name, level_desc, family_relation_code", "original_id"),
                  (QStringList{"FRIENDS OF QUARVEL|NULL|NULL|NULL", "|JOHN|ALDER|SP", "|JOHN|ASHFORD|NULL",
                               "|ANNA|NULL|NULL", "FIRST BANK|NULL|NULL|NULL"}));
    }
    // addAccount gives the account's ID, so the bank's name ID is read from the account row. It is
    // the highest of the name IDs here and therefore last in the sorted list.
    const QString bank = scalar("SELECT name_id FROM comm_account WHERE unique_id = ?", {bankAccount}).text();
    EXPECT_EQ(rows("report_name", r, "original_id", "original_id").last(), bank);

    // The copy of a person as the name book holds it on the day of the rebuild.
    EXPECT_EQ(rows("report_name", r,
                   "is_org, Title, Middle_name, Nick_name, suffix_code, office_desc, district_desc, m_city, "
                   "typeof(m_is_us) || m_is_us, typeof(p_is_us), Date_entered, date_logged, previous_total",
                   "original_id")[1],
              "False|DR|Q|JACK|JR|MAYOR|WARD 2|ALDER|integer0|null|5/6/2023 7:08:09 AM|6/15/2026|123.45");
    // The date is the day of the rebuild, the same one the cover shows as its filing date when
    // none is given.
    EXPECT_EQ(scalar("SELECT date_logged FROM report_name WHERE Report_id = ? AND original_id = ?", {r, john}).text(),
              "6/15/2026");

    // One snapshot object rebuilding twice, a name changed in the book between: the second
    // rebuild copies and shows the name as it is now.
    clsDoc doc;
    // Both rebuilds use the same clsDoc and the same header, so a name remembered from the first
    // would still read JACK in the second.
    const ReportHeader quarter = header(c, r);
    ASSERT_TRUE(doc.CreateReport(quarter));
    exec("UPDATE name_info SET Nick_name = 'JAKE' WHERE unique_id = ?", {john});
    ASSERT_TRUE(doc.CreateReport(quarter));
    EXPECT_EQ(rows("report_officer", r, "name_code, Name").first(), "TRS|JOHN Q \"JAKE\" SMITH JR");
    EXPECT_EQ(rows("report_account", r, "Account_Code, Name").last(), "SAV1|JOHN Q \"JAKE\" SMITH JR");
    // group_concat joins the nicknames of all matching rows, so the plain JAKE also proves there
    // is one row; a leftover copy would give both nicknames with a comma between.
    EXPECT_EQ(scalar("SELECT group_concat(Nick_name) FROM report_name WHERE Report_id = ? AND original_id = ?", {r, john}).text(),
              "JAKE");
}

// Three rebuilds of one report: no submit date, a valid one, then text that is no date. The last
// must return to today's date and not keep 04/10/2024 from the cover before it.
TEST_F(ReportSnapshot, FilingDateIsTheSubmitDateOrToday)
{
    const long c = committee();
    const long r = report(c);
    Period p;
    ASSERT_TRUE(snapshot(c, r, p));
    EXPECT_EQ(cover(r, "filed_date"), "06/15/2026");
    p.filed = "04/10/2024";
    ASSERT_TRUE(snapshot(c, r, p));
    EXPECT_EQ(cover(r, "filed_date"), "04/10/2024");
    p.filed = "not a date";
    ASSERT_TRUE(snapshot(c, r, p));
    EXPECT_EQ(cover(r, "filed_date"), "06/15/2026");
}

// The period ends on 2024-03-31, and the rows lie on either side of that day. A term ending on the
// 31st still counts and one ending on the 30th does not; a term beginning on April 1 is too late.
// Deletion is stricter: a row deleted during the 31st is out, one deleted on April 1 is still in.
TEST_F(ReportSnapshot, OfficersInOfficeAtTheEndOfThePeriod)
{
    const long c = committee();
    const long candidate = addOfficerRow(c, "CND", addPerson("CARL", "DAY"),
                                         {{"begin_date", "2020-01-01"}, {"office_code", "AUD"}, {"office_desc", "STATE AUDITOR"},
                                          {"party_code", "IND"}, {"share", 12.5}, {"is_parent_entity", true},
                                          {"date_last_modified", "2023-02-03"}});
    addOfficerRow(c, "TRS", addPerson("OLD", "TREASURER"), {{"begin_date", "2019-01-01"}, {"end_date", "2024-03-30"}});
    // This row and the two after it have no dates that would exclude them. They stay off the list
    // with the code ORG, an empty code and a null code.
    addOfficerRow(c, "ORG", addName("QUARVEL MILLS"));
    addOfficerRow(c, "", addPerson("NO", "CODE"));
    addOfficerRow(c, "", addPerson("NULL", "CODE"), {{"name_code", Value()}});
    // Has no name at all and is listed all the same, with 0 as its name ID and an empty name.
    const long endsOnTheDay = addOfficerRow(c, "CST", 0, {{"begin_date", "2022-01-01"}, {"end_date", "2024-03-31"}, {"name_id", Value()}});
    addOfficerRow(c, "AST", addPerson("GONE", "TODAY"), {{"date_deleted", "2024-03-31 14:00:00"}});
    const long deletedLater = addOfficerRow(c, "CEN", addPerson("STILL", "HERE"),
                                            {{"begin_date", "2021-01-01"}, {"date_deleted", "2024-04-01"}});
    addOfficerRow(c, "AST", addPerson("NOT", "YET"), {{"begin_date", "2024-04-01"}});
    const long r = report(c);

    // No treasurer at the end of the period: the candidate once more in the treasurer's place,
    // latest term first.
    ASSERT_TRUE(snapshot(c, r));
    const QString cand = QString::number(candidate);
    const QStringList officers = rows("report_officer", r, "original_id, name_code");
    ASSERT_EQ(officers.size(), 4) << officers.join(", ").toStdString();
    EXPECT_EQ(officers.mid(0, 2), (QStringList{QString::number(endsOnTheDay) + "|CST", QString::number(deletedLater) + "|CEN"}));
    // The candidate's two rows come from one officer row and share its begin date, so their order
    // is not fixed and they are compared as a set. The two before them have later begin dates,
    // 2022 and 2021, and are compared in order.
    EXPECT_EQ((std::set<QString>{officers[2], officers[3]}), (std::set<QString>{cand + "|CND", cand + "|TRS"}));
    // Index 2 is one of the candidate's two rows; whichever it is, these columns are the same in
    // both.
    EXPECT_EQ(rows("report_officer", r, "Name, office_code, office_desc, party_code, Share, is_parent_entity, Comment, Date_entered",
                   "unique_id")[2],
              "CARL DAY|AUD|STATE AUDITOR|IND|12.5|True||2/3/2023");
    EXPECT_EQ(rows("report_officer", r, "Original_Name_id, Name", "unique_id")[0], "0|");

    // With a treasurer in office the candidate stands only as himself.
    const long treasurer = addOfficerRow(c, "TRS", addPerson("NEW", "TREASURER"), {{"begin_date", "2024-03-01"}});
    ASSERT_TRUE(snapshot(c, r));
    std::set<QString> got;
    for (const QString& row : rows("report_officer", r, "original_id, name_code"))
        got.insert(row);
    EXPECT_EQ(got, (std::set<QString>{QString::number(endsOnTheDay) + "|CST", QString::number(deletedLater) + "|CEN",
                                      cand + "|CND", QString::number(treasurer) + "|TRS"}));

    // An independent-expenditure report lists no officers.
    Period cix;
    cix.code = "CIX";
    ASSERT_TRUE(snapshot(c, r, cix));
    EXPECT_EQ(count("report_officer", r), 0);
    EXPECT_EQ(count("report_cover", r), 1);
}

// One committee is reported under each kind of report, to show how type, group, candidate, seat
// and amendment flag on the cover follow from the report. A last report with the fixture's own
// values then checks the other cover columns together.
TEST_F(ReportSnapshot, CoverOfEachKindOfReport)
{
    const long c = committee({{"comm_type_code", "CAN"}, {"comm_type_Desc", "CANDIDATE"}, {"comm_level_code", "S"},
                              {"comm_level_desc", "STATE"}, {"date_last_modified", "2021-07-08 09:10:11"}});
    addOfficerRow(c, "CND", addPerson("MARY", "O'BRIEN", {{"suffix_code", "III"}}), {{"date_effective", "2020-01-01 09:00:00"}});
    // The only public-finance row is for 2024, which is why the JQY case of 2023 gets neither
    // candidate nor seat.
    insert("comm_public_finance", {{"committee_id", c}, {"election_year", "2024"}, {"Seat_name", "SEAT 4"}, {"office_code", "SSC"}});

    // The first three fields go into the report, the rest are what its cover must show. subType
    // and amendment are of type Value so that a case can leave them null.
    struct Case {
        Value subType;
        int year;
        Value amendment;
        QString typeCode;
        QString group;
        QString candidate;
        QString seat;
        QString isAmendment;
    };
    // SPEC is the one code that is changed, to SPC. The seat is the seat's name for JQY and the
    // office's description for VEQ and MVEQ. Only a sequence above zero makes an amendment: 1 and
    // 3 give 1, while 0, -1 and null give 0.
    const std::vector<Case> cases{
        {"SPEC", 2024, 0, "SPC", "DIS", "MARY O'BRIEN III", "", "0"},
        {"CIX", 2024, Value(), "CIX", "IEX", "MARY O'BRIEN III", "", "0"},
        {"48H", 2024, 1, "48H", "48H", "MARY O'BRIEN III", "", "1"},
        {"JQY", 2024, 3, "JQY", "JQY", "MARY O'BRIEN III", "SEAT 4", "1"},
        {"VEQ", 2024, -1, "VEQ", "VEQ", "MARY O'BRIEN III", "SUPREME COURT JUSTICE", "0"},
        {"MVEQ", 2024, 0, "MVEQ", "MVEQ", "MARY O'BRIEN III", "SUPREME COURT JUSTICE", "0"},
        {"JQY", 2023, 0, "JQY", "JQY", "", "", "0"},   // no public-finance row for the year
        {"QTR1", 2024, 0, "QTR1", "DIS", "MARY O'BRIEN III", "", "0"},
        {"", 2024, 0, "", "DIS", "MARY O'BRIEN III", "", "0"},
        {Value(), 2024, 0, "NULL", "DIS", "MARY O'BRIEN III", "", "0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.subType.text().toStdString() + " " + std::to_string(k.year));
        // Code and year are set in the report row here and again in the Period below, so the two
        // agree; the amendment sequence is set in the row alone.
        const long r = report(c, {{"Sub_type_code", k.subType}, {"report_year", k.year}, {"amendment_sequence", k.amendment},
                                  {"sub_type_extra_name", "SPRING"}});
        Period p;
        p.code = k.subType.text();
        p.year = k.year;
        ASSERT_TRUE(snapshot(c, r, p));
        EXPECT_EQ(cover(r, "report_type_code"), k.typeCode);
        EXPECT_EQ(cover(r, "report_Group_code"), k.group);
        EXPECT_EQ(cover(r, "candidate_name"), k.candidate);
        EXPECT_EQ(cover(r, "judicial_seat"), k.seat);
        EXPECT_EQ(cover(r, "is_amendment"), k.isAmendment);
    }
    const long r = report(c);
    ASSERT_TRUE(snapshot(c, r));
    // The committee ID is compared inside the query and shows as 1, which keeps the expected text
    // free of an ID that depends on earlier inserts.
    EXPECT_EQ(rows("report_cover", r,
                   "original_id = " + QString::number(c) + ", Comm_name, Tav_ID, comm_type_code, comm_type_Desc, "
                   "comm_level_desc, start_date, end_date, report_year, Date_entered, date_logged, signer_name, "
                   "Qualifying_Count, Fundraiser_count, Report_type_desc, report_level_code, Used_segregated_account, "
                   "amend_id, report_name"),
              (QStringList{"1|FRIENDS OF QUARVEL|ABC-123456-C-001|CAN|CANDIDATE|STATE|1/1/2024|3/31/2024|2024|"
                           "7/8/2021 9:10:11 AM|6/15/2026 10:30:00 AM|NULL|0|2|FIRST QUARTER|S|0|0|FRIENDS OF QUARVEL"}));
}

// The rebuild succeeds when the committee's row is absent: officers and accounts are found by the
// committee ID alone, and just the cover is left out.
TEST_F(ReportSnapshot, WithoutTheCommitteeRowOnlyTheCoverIsMissing)
{
    const long current = committee();
    const long orphan = current + 100;   // officers and accounts of a committee without its row
    addOfficerRow(orphan, "TRS", addPerson("ANNA", "BELL"));
    addAccount(orphan, "CHK1");
    const long r = report(orphan);
    ASSERT_TRUE(snapshot(orphan, r));
    EXPECT_EQ(count("report_cover", r), 0);
    EXPECT_EQ(count("report_officer", r), 1);
    EXPECT_EQ(count("report_account", r), 1);
}

// The period begins on 2024-01-01. An account closed or deleted on that day is still listed, one
// closed, deleted or expired the day before is not, and neither is one opened after the period's
// end.
TEST_F(ReportSnapshot, AccountsOpenDuringThePeriodWithTheReportsBalances)
{
    const long c = committee();
    const long other = committee({{"Comm_name", "OTHERS"}});
    loadCommittee(c);
    const long open = addAccount(c, "OPEN", {{"purpose", "CAMPAIGN"}, {"comment", "MAIN"}, {"date_last_modified", "2023-09-10"}});
    addAccount(c, "LATE", {{"open_date", "2024-04-01"}});
    const long closedFirstDay = addAccount(c, "CLOSED0101", {{"close_date", "2024-01-01"}});
    addAccount(c, "CLOSED1231", {{"close_date", "2023-12-31"}});
    const long deletedFirstDay = addAccount(c, "DELETED0101", {{"date_deleted", "2024-01-01 16:00:00"}});
    addAccount(c, "DELETED1231", {{"date_deleted", "2023-12-31"}});
    addAccount(c, "EXPIRED", {{"date_expire", "2023-12-31"}});
    // An account without a name is listed with a null name ID, where an officer without one gets
    // 0.
    const long noName = addAccount(c, "NONAME", {{"name_id", Value()}});
    addAccount(other, "THEIRS");
    const long r = report(c);
    const long elseReport = report(c);
    insert("comm_report_account", {{"report_id", r}, {"committee_id", c}, {"account_id", open},
                                   {"begin_balance", Currency::fromCents(10000)}, {"end_balance", Currency::fromCents(25050)}});
    // Balances must match both report and committee. This row belongs to another report and the
    // next to another committee, so both accounts are listed with null balances.
    insert("comm_report_account", {{"report_id", elseReport}, {"committee_id", c}, {"account_id", closedFirstDay},
                                   {"begin_balance", Currency::fromDollars(1)}});
    insert("comm_report_account", {{"report_id", r}, {"committee_id", other}, {"account_id", deletedFirstDay},
                                   {"begin_balance", Currency::fromDollars(2)}});

    ASSERT_TRUE(snapshot(c, r));
    EXPECT_EQ(rows("report_account", r, "original_id, Account_Code, begin_balance, End_balance, Original_Name_id IS NULL, Name"),
              (QStringList{QString::number(open) + "|OPEN|100|250.5|0|FIRST BANK",
                           QString::number(closedFirstDay) + "|CLOSED0101|NULL|NULL|0|FIRST BANK",
                           QString::number(deletedFirstDay) + "|DELETED0101|NULL|NULL|0|FIRST BANK",
                           QString::number(noName) + "|NONAME|NULL|NULL|1|"}));
    EXPECT_EQ(rows("report_account", r, "account_number, account_type, account_type_code, open_date, close_date, Purpose, "
                                        "Comment, Date_entered")
                  .first(),
              "1234|CHECKING|CHK|1/1/2020|NULL|CAMPAIGN|MAIN|9/10/2023");

    // Reports and committees that list no accounts; the committee type is the current committee's.
    struct Case {
        const char* code;
        const char* currentType;
    };
    // The first four cases are ruled out by the report's code under an ordinary committee type,
    // the last two by the committee type under an ordinary quarterly code.
    for (const Case& k : std::vector<Case>{{"CIX", "CAN"}, {"JQY", "CAN"}, {"VEQ", "CAN"}, {"MVEQ", "CAN"},
                                           {"QTR1", "IXE"}, {"QTR1", "527"}}) {
        SCOPED_TRACE(std::string(k.code) + " " + k.currentType);
        // Only the loaded committee changes; the snapshot is still that of the first committee,
        // which has accounts to list. A count of zero therefore also shows that the rows of the
        // rebuild before were removed.
        const long current = committee({{"comm_type_code", k.currentType}});
        loadCommittee(current);
        Period p;
        p.code = k.code;
        ASSERT_TRUE(snapshot(c, r, p));
        EXPECT_EQ(count("report_account", r), 0);
    }
}

// Two reports of one committee have the same rows, so the test can see that a delete takes all of
// one report's rows or none, and does not touch the other's.
TEST_F(ReportSnapshot, DeletingAReportsSnapshotIsAllOrNothing)
{
    const long c = committee();
    const long mine = report(c);
    const long kept = report(c);
    for (const char* t : kAllTables)
        for (long id : {mine, kept})
            insert(t, {{"Report_id", id}});
    insert("report_exempt_sale_item", {{"Report_id", mine}});
    auto rowsOf = [&](long id) {
        long n = 0;
        for (const char* t : kAllTables)
            n += count(t, id);
        return n;
    };

    // A delete that fails undoes the ones before it, and says so.
    exec("CREATE TRIGGER keep_cover BEFORE DELETE ON report_cover BEGIN SELECT RAISE(ABORT, 'cover kept'); END");
    clsDoc doc;
    try {
        doc.DeleteOldReportInformation(mine);
        ADD_FAILURE() << "no error raised";
    } catch (...) {
        const tw::ErrorInfo e = tw::currentError();
        EXPECT_TRUE(e.source.endsWith("(clsDoc.DeleteOldReportInformation)")) << e.source.toStdString();
        EXPECT_TRUE(e.description.contains("cover kept")) << e.description.toStdString();
    }
    EXPECT_EQ(rowsOf(mine), 16);
    // The rebuild keeps the old snapshot too.
    EXPECT_FALSE(snapshot(c, mine));
    EXPECT_EQ(rowsOf(mine), 16);
    exec("DROP TRIGGER keep_cover");

    doc.DeleteOldReportInformation(mine);
    EXPECT_EQ(rowsOf(mine), 0);
    EXPECT_EQ(rowsOf(kept), 16);
    EXPECT_EQ(count("report_exempt_sale_item", mine), 1);   // the report editor's rows stay
    // A report without snapshot rows is no error, so the delete can be repeated.
    doc.DeleteOldReportInformation(mine);                         // nothing left to delete
    EXPECT_EQ(rowsOf(kept), 16);
}

}
