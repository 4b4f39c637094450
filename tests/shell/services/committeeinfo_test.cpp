// The current committee: loading its row, parent entity, public finance and trigger amount, and
// the counts of its current detail rows.
#include "AppError.h"
#include "DateText.h"
#include "RefusingConnection.h"
#include "ServiceFixture.h"
#include "clsCommitteeInfo.h"
#include "modGlobal.h"

#include <functional>

namespace {

using Cols = std::vector<std::pair<QString, tw::Value>>;

class CommitteeInfo : public twtest::ServiceFixture {
protected:
    // Stores just the columns a test names, so that the others show how the load treats a value
    // nobody set.
    long addCommittee(Cols cols) { return insert("comm_info", cols); }

    // Loads into a new object, so nothing from an earlier committee can hide a field the load
    // fails to fill. A failed load is reported but does not stop the test.
    clsCommitteeInfo load(long id)
    {
        clsCommitteeInfo c;
        c.setID(id);
        EXPECT_TRUE(c.GetCommitteeInfo());
        return c;
    }

    // Every property, for comparing whole objects.
    static QStringList describe(const clsCommitteeInfo& c)
    {
        // Everything is turned into text so that two committees compare, and print, as one list.
        // Calling this also reads the counts, which the load leaves unread. A property added to
        // the class has to be added here too, or the test for leftovers will not notice it.
        return {QString::number(c.ID()), QString::number(c.TermLength()), QString::number(c.LastElectionYear()),
                QString::number(c.NameID()), QString::number(c.IsParentEntityPAC()),
                QString::number(c.ParentEntityID()), c.ParentEntityName(), c.LevelCode(), c.LevelSubCode(),
                c.CommitteeName(), c.SubLevelCode(), c.CommTypeCode(), c.OrgTypeCode(), c.TypeCode(),
                c.PACTypeCode(), c.PartyGroupTypeCode(), c.Tav_ID(), c.Old_Tav_ID(), c.OrganizeDate(),
                c.ReferendumDate(), c.LastModifiedDate(), QString::number(c.IsPublicFinance()),
                QString::number(c.NoParticipatingOpponent()), c.IntentDate(), c.OppCertDate(), c.NPCStartDate(),
                c.TriggerAmount().toString(), QString::number(c.Accounts_Count()),
                QString::number(c.Receipts_Count()), QString::number(c.Expenditures_Count()),
                QString::number(c.Transfers_Count()), QString::number(c.Debts_Count()),
                QString::number(c.GnS_Count()), QString::number(c.Officers_Count()),
                QString::number(c.Related_Orgs_Count())};
    }

    // The office row holds what the trigger amount is worked out from: the filing fee, the number
    // of qualifying contributions, and one multiplier for before and one for after the primary.
    void addOffice(const QString& code, const QString& filingFeeDollars, double primary, double general, long qualifying)
    {
        // The fee is given in dollars for reading and stored in Currency's raw form. The parse
        // result is used without a check, so the text has to be a valid amount.
        insert("lk_office", {{"code", code},
                             {"filing_fee", tw::Currency::parse(filingFeeDollars)->raw()},
                             {"primary_trigger_multiplier", primary},
                             {"general_trigger_multiplier", general},
                             {"qualifying_contribution_count", qualifying}});
    }
};

TEST_F(CommitteeInfo, LoadCopiesTheCommitteeRow)
{
    // Almost every column gets a value of its own, so a property read from the wrong column shows
    // up. The level is M and not F because a federal committee would not keep the stored cycle
    // length and election year.
    const long id = addCommittee({{"Comm_name", "FRIENDS OF ADA"},
                                  {"tav_id", "123-456789-C-001"},
                                  {"old_stavid", "OLD-1"},
                                  {"comm_type_code", "CNC"},
                                  {"org_type_code", "C"},
                                  {"pac_type_code", "XX"},
                                  {"party_group_code", "PG"},
                                  {"comm_level_code", "M"},
                                  {"comm_level_name_code", "M002"},
                                  {"election_cycle_length", 4},
                                  {"last_election_year", 2028},
                                  {"Name_ID", 77},
                                  {"org_date", "2009-06-01"},
                                  {"ref_date", "2010-11-02"},
                                  {"date_last_modified", "2026-06-01 14:05:00"},
                                  {"is_public_finance", 0},
                                  {"no_participating_opponent", 1}});
    const clsCommitteeInfo c = load(id);
    EXPECT_EQ(c.ID(), id);
    EXPECT_EQ(c.CommitteeName(), "FRIENDS OF ADA");
    EXPECT_EQ(c.Tav_ID(), "123-456789-C-001");
    EXPECT_EQ(c.Old_Tav_ID(), "OLD-1");
    EXPECT_EQ(c.CommTypeCode(), "CNC");
    // Two properties share one column here, and again below, where LevelSubCode and SubLevelCode
    // both come from comm_level_name_code. A change to one of a pair has to keep the other in
    // step.
    EXPECT_EQ(c.TypeCode(), "CNC");
    EXPECT_EQ(c.OrgTypeCode(), "C");
    EXPECT_EQ(c.PACTypeCode(), "XX");
    EXPECT_EQ(c.PartyGroupTypeCode(), "PG");
    EXPECT_EQ(c.LevelCode(), "M");
    EXPECT_EQ(c.LevelSubCode(), "M002");
    EXPECT_EQ(c.SubLevelCode(), "M002");
    EXPECT_EQ(c.TermLength(), 4);
    EXPECT_EQ(c.LastElectionYear(), 2028);
    EXPECT_EQ(c.NameID(), 77);
    // Dates leave the storage form on the way in: month first and without leading zeros. The time
    // of the last change becomes a 12-hour one, 14:05:00 reading as 2:05:00 PM.
    EXPECT_EQ(c.OrganizeDate(), "6/1/2009");
    EXPECT_EQ(c.ReferendumDate(), "11/2/2010");
    EXPECT_EQ(c.LastModifiedDate(), "6/1/2026 2:05:00 PM");
    EXPECT_FALSE(c.IsPublicFinance());
    EXPECT_TRUE(c.NoParticipatingOpponent());
    EXPECT_FALSE(c.IsParentEntityPAC());
}

TEST_F(CommitteeInfo, EmptyColumnsReadAsEmpty)
{
    // Just the name is set. Missing numbers read as 0, missing texts and dates as empty and a
    // missing flag as false, without an error from the conversion.
    const clsCommitteeInfo c = load(addCommittee({{"Comm_name", "BARE"}}));
    EXPECT_EQ(c.TermLength(), 0);
    EXPECT_EQ(c.LastElectionYear(), 0);
    EXPECT_EQ(c.NameID(), 0);
    EXPECT_EQ(c.CommTypeCode(), "");
    EXPECT_EQ(c.OrganizeDate(), "");
    EXPECT_EQ(c.ReferendumDate(), "");
    EXPECT_FALSE(c.IsPublicFinance());

    // A missing and an empty organisation type both become "C"; a stored "F" is kept. It is the
    // one column in this test whose empty value is replaced by a code.
    for (const tw::Value& stored : {tw::Value(), tw::Value(""), tw::Value("F")}) {
        const clsCommitteeInfo o = load(addCommittee({{"org_type_code", stored}}));
        EXPECT_EQ(o.OrgTypeCode(), stored.text().isEmpty() ? "C" : stored.text()) << stored.text().toStdString();
    }
}

TEST_F(CommitteeInfo, FederalCommitteesUseTheTwoYearCycle)
{
    // Both stored values are ones the load has to override: level F makes the length 2 and takes
    // the last election year from today's date.
    const long id = addCommittee({{"comm_level_code", "F"}, {"election_cycle_length", 4}, {"last_election_year", 2010}});
    const std::pair<int, int> cases[] = {{2023, 2022}, {2024, 2024}, {2025, 2024}};
    for (const auto& [today, lastElection] : cases) {
        // The date is set before the load, because the election year is worked out then. It is the
        // latest even year not after the current one: 2023 gives 2022, 2024 gives itself, 2025
        // gives 2024.
        setToday(tw::datetext::make(today, 3, 1));
        const clsCommitteeInfo c = load(id);
        EXPECT_EQ(c.TermLength(), 2) << today;
        EXPECT_EQ(c.LastElectionYear(), lastElection) << today;
    }
}

// A parent is found when four things hold together: type PAC, PAC type PE, an officer row with
// code ORG, and the parent mark on that same row. The cases after the first break these
// conditions.
TEST_F(CommitteeInfo, ParentEntity)
{
    const long parent = insert("name_info", {{"org_name", "PARENT UNION"}, {"name_type_code", "ORG"}});
    // A second organisation, so that picking the wrong officer row gives a wrong id and name and
    // not the right ones by chance.
    const long other = insert("name_info", {{"org_name", "OTHER ORG"}, {"name_type_code", "ORG"}});
    struct Officer {
        QString code;
        bool isParent;
        long nameId;
    };
    struct Case {
        const char* what;
        QString type;
        QString pacType;
        std::vector<Officer> officers;
        long expectedId;
        QString expectedName;
    };
    // In the first case the unmarked ORG row is stored before the marked one, so taking the first
    // organisation found would fail. In the second the mark sits on a treasurer code and the ORG
    // row has none, so neither row will do.
    const Case cases[] = {
        {"parent-entity PAC", "PAC", "PE", {{"ORG", false, other}, {"ORG", true, parent}}, parent, "PARENT UNION"},
        {"no officer marked as parent", "PAC", "PE", {{"ORG", false, parent}, {"TRS", true, other}}, 0, ""},
        {"not a parent-entity PAC", "PAC", "SS", {{"ORG", true, parent}}, 0, ""},
        {"not a PAC", "PTY", "PE", {{"ORG", true, parent}}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long id = addCommittee({{"comm_type_code", c.type}, {"pac_type_code", c.pacType}});
        for (const Officer& o : c.officers)
            insert("comm_officer",
                   {{"committee_id", id}, {"name_code", o.code}, {"is_parent_entity", o.isParent}, {"name_id", o.nameId}});
        const clsCommitteeInfo info = load(id);
        EXPECT_EQ(info.ParentEntityID(), c.expectedId);
        EXPECT_EQ(info.ParentEntityName(), c.expectedName);
        // The flag follows the parent that was found and not the type codes: a PAC of type PE
        // without a marked officer is not reported as one.
        EXPECT_EQ(info.IsParentEntityPAC(), c.expectedId > 0);
    }
}

// The trigger amount is a base times a multiplier. The committee's level picks the base, and the
// time of the load, before or after the primary, picks the multiplier.
TEST_F(CommitteeInfo, PublicFinanceAndTriggerAmount)
{
    // Election year 2026: the primary is Tuesday 05/05/2026 (first Monday 05/04).
    addOffice("TST", "1500", 40, 60, 350);
    struct Case {
        const char* what;
        Cols committee;
        // The public finance row is looked up by the committee's last election year, 2026 in these
        // cases. A row for 2022 is therefore not found, and its dates and amount stay empty.
        QString electionYear;
        QString certDate;
        QDateTime now;
        QString intent, cert, npcStart;
        double trigger;
    };
    // Three moments around the change of multiplier. The primary's midnight still belongs to the
    // time before it, 1500 x 40 = 60000; one second later the general multiplier applies, 1500 x
    // 60 = 90000.
    const QDateTime dayBefore = tw::datetext::make(QDate(2026, 5, 4), QTime(23, 59, 59));
    const QDateTime primaryMidnight = tw::datetext::make(2026, 5, 5);
    const QDateTime primaryDay = tw::datetext::make(QDate(2026, 5, 5), QTime(0, 0, 1));
    // Builds the committee columns, with the cycle and election year fixed so that the cases
    // differ in level, flags and organisation date. An empty organisation date is stored as no
    // value.
    auto committee = [](const QString& level, bool publicFinance, bool noOpponent, const QString& orgDate = {}) {
        return Cols{{"comm_level_code", level},       {"election_cycle_length", 4},
                    {"last_election_year", 2026},     {"is_public_finance", publicFinance},
                    {"no_participating_opponent", noOpponent},
                    {"org_date", orgDate.isEmpty() ? tw::Value() : tw::Value(orgDate)}};
    };
    // The start date follows from the certification date: sixteen days before the 05/05 primary is
    // 04/19, which applies to 04/25, while 03/01 lies before it and gets 01/01. Organising after
    // certification leaves no start date but does not affect the amount. A municipal committee
    // uses the contribution count, 350 x 40 = 14000, and a county one gets 0.
    const Case cases[] = {
        {"state, day before the primary", committee("S", true, false), "2026", "2026-04-25", dayBefore, "1/15/2026",
         "4/25/2026", "04/19/2026", 1500.0 * 40},
        {"state, the primary's midnight", committee("S", true, false), "2026", "2026-04-25", primaryMidnight,
         "1/15/2026", "4/25/2026", "04/19/2026", 1500.0 * 40},
        {"state, primary day", committee("S", true, false), "2026", "2026-04-25", primaryDay, "1/15/2026",
         "4/25/2026", "04/19/2026", 1500.0 * 60},
        {"certified before the period", committee("S", true, false), "2026", "2026-03-01", dayBefore, "1/15/2026",
         "3/1/2026", "01/01/2026", 1500.0 * 40},
        {"organised after certification", committee("S", true, false, "2026-05-01"), "2026", "2026-04-25", primaryDay,
         "1/15/2026", "4/25/2026", "", 1500.0 * 60},
        {"municipal", committee("M", true, false), "2026", "2026-04-25", dayBefore, "1/15/2026", "4/25/2026",
         "04/19/2026", 350.0 * 40},
        {"county", committee("C", true, false), "2026", "2026-04-25", dayBefore, "1/15/2026", "4/25/2026",
         "04/19/2026", 0},
        {"no certification date", committee("S", true, false), "2026", "", dayBefore, "1/15/2026", "", "", 0},
        {"no row for the election year", committee("S", true, false), "2022", "2022-04-25", dayBefore, "", "", "", 0},
        {"not public finance", committee("S", false, false), "2026", "2026-04-25", dayBefore, "", "", "", 0},
        {"no participating opponent", committee("S", true, true), "2026", "2026-04-25", dayBefore, "", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the load, which compares the current time with the primary to choose the
        // multiplier.
        setToday(c.now);
        const long id = addCommittee(c.committee);
        // Stored for each case, including the committees without public finance or without a
        // participating opponent, so their empty results come from the flags and not from a
        // missing row.
        insert("comm_public_finance", {{"committee_id", id},
                                       {"election_year", c.electionYear},
                                       {"office_code", "TST"},
                                       {"intent_date", "2026-01-15"},
                                       {"opp_cert_date", c.certDate.isEmpty() ? tw::Value() : tw::Value(c.certDate)}});
        const clsCommitteeInfo info = load(id);
        EXPECT_EQ(info.IntentDate(), c.intent);
        EXPECT_EQ(info.OppCertDate(), c.cert);
        EXPECT_EQ(info.NPCStartDate(), c.npcStart);
        // Compared as Currency values, so the expected product is converted the same way and not
        // checked as a floating-point number.
        EXPECT_EQ(info.TriggerAmount(), tw::Currency::fromDouble(c.trigger)) << info.TriggerAmount().toString().toStdString();
    }
}

TEST_F(CommitteeInfo, CountsCurrentRowsPerTable)
{
    // 06/15/2026 is today. A row counts from its effective day on while it has no deletion date,
    // or while its expiry is still ahead.
    const long id = addCommittee({{"Comm_name", "COUNTED"}});
    // Gets one row per table that would count if it were the first committee's, to show that the
    // counts keep committees apart.
    const long other = addCommittee({{"Comm_name", "OTHER"}});
    struct Row {
        long committee;
        tw::Value effective, expire, deleted;
    };
    // Four rows that count: one long in effect, one effective today, one deleted but not expiring
    // until 12/31/2026, and one whose expiry passed in 2021 but which was not deleted. An expiry
    // date alone does not end a row.
    const std::vector<Row> counted = {
        {id, "2020-01-01", {}, {}},
        {id, "2026-06-15", {}, {}},
        {id, "2020-01-01", "2026-12-31", "2026-06-01"},
        {id, "2020-01-01", "2021-01-01", {}},
    };
    // The near misses: effective tomorrow, no effective date, deleted and expired, and deleted
    // with its expiry today. The last of these shows that an expiry has to lie after today to keep
    // a deleted row.
    const std::vector<Row> notCounted = {
        {id, "2026-06-16", {}, {}},
        {id, {}, {}, {}},
        {id, "2020-01-01", "2025-12-31", "2025-06-01"},
        {id, "2020-01-01", "2026-06-15", "2026-06-01"},
        {other, "2020-01-01", {}, {}},
    };
    const char* tables[] = {"comm_account", "receipts", "expenditures", "transfers", "debts", "gns"};
    // Table t gets t additional rows, so the counts run from 4 for comm_account to 9 for gns. A
    // count that reads a neighbouring table then gives a wrong number.
    for (int t = 0; t < 6; ++t) {
        std::vector<Row> rows = counted;
        rows.insert(rows.end(), notCounted.begin(), notCounted.end());
        for (int extra = 0; extra < t; ++extra)   // a different count per table
            rows.push_back({id, "2020-01-01", {}, {}});
        for (const Row& r : rows)
            insert(tables[t], {{"committee_id", r.committee},
                               {"date_effective", r.effective},
                               {"date_expire", r.expire},
                               {"date_deleted", r.deleted}});
    }
    // The two officer counts divide the codes by exclusion and overlap. CEN and the unknown XXX
    // are in both, CND is in neither, ORG is a related organisation but no officer, and TRS, AST
    // and CST are officers alone.
    for (const char* code : {"TRS", "AST", "CST", "CND", "ORG", "CEN", "XXX"})
        insert("comm_officer", {{"committee_id", id}, {"name_code", code}, {"date_effective", "2020-01-01"}});
    // A row without a code is current but goes into neither count.
    insert("comm_officer", {{"committee_id", id}, {"name_code", tw::Value()}, {"date_effective", "2020-01-01"}});
    // Deleted and expired, so it must not raise the related organisations from 3 to 4.
    insert("comm_officer", {{"committee_id", id},
                            {"name_code", "ORG"},
                            {"date_effective", "2020-01-01"},
                            {"date_expire", "2025-01-01"},
                            {"date_deleted", "2025-01-01"}});

    const clsCommitteeInfo c = load(id);
    EXPECT_EQ(c.Accounts_Count(), 4);
    EXPECT_EQ(c.Receipts_Count(), 5);
    EXPECT_EQ(c.Expenditures_Count(), 6);
    EXPECT_EQ(c.Transfers_Count(), 7);
    EXPECT_EQ(c.Debts_Count(), 8);
    EXPECT_EQ(c.GnS_Count(), 9);
    EXPECT_EQ(c.Officers_Count(), 5);       // TRS AST CST CEN XXX
    EXPECT_EQ(c.Related_Orgs_Count(), 3);   // ORG CEN XXX

    // Its single account is the last row of the not-counted list. It has no officer rows, so the
    // seven current ones of the first committee must not show here.
    const clsCommitteeInfo o = load(other);
    EXPECT_EQ(o.Accounts_Count(), 1);
    EXPECT_EQ(o.Officers_Count(), 0);

    // A count whose query cannot run is 0; the load itself succeeds, and the other counts are read.
    exec("ALTER TABLE gns RENAME TO gns_gone");
    // A new load is needed because c may keep the count it has already read. The missing table
    // costs just its own count.
    const clsCommitteeInfo failed = load(id);
    EXPECT_EQ(failed.GnS_Count(), 0);
    EXPECT_EQ(failed.Accounts_Count(), 4);
    EXPECT_EQ(failed.Related_Orgs_Count(), 3);
}

// Loading reads no count: each is read the first time it is asked, on the day of the load, and kept
// until the committee is loaded again, which reads what was saved since.
TEST_F(CommitteeInfo, CountsAreReadWhenFirstAskedAndAgainAfterTheNextLoad)
{
    const long id = addCommittee({{"Comm_name", "COUNTED"}});
    insert("comm_account", {{"committee_id", id}, {"date_effective", "2020-01-01"}});
    // Effective on the very day of the load, so moving the clock back one day would make it
    // disappear if the count used the current date.
    insert("receipts", {{"committee_id", id}, {"date_effective", "2026-06-15"}});
    QStringList counts;
    // The hook serves as a recorder here: it notes the counting queries and lets the reads go
    // through, so the list shows when a count reaches the database.
    twtest::RefusingConnection::install({}, [&](const QString& sql, const std::vector<tw::Value>&) {
        // Splitting the statement at its blanks makes the fourth word, number 3 from zero, the
        // table name: the words before it are the select, count(*) and the from. A change to the
        // spacing of the count queries would change what is recorded.
        if (sql.contains(QLatin1String("count(*)")))
            counts << sql.section(QLatin1Char(' '), 3, 3);   // the table counted
        return twtest::ReadFault::None;
    });
    // Done after the hook is installed, so that the committee's queries pass through it.
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
    clsCommitteeInfo c;
    c.setID(id);
    EXPECT_EQ(c.Accounts_Count(), 0) << "nothing loaded";
    ASSERT_TRUE(c.GetCommitteeInfo());
    EXPECT_EQ(counts, QStringList()) << "the load counts nothing";
    // The clock goes back to the day before the receipt takes effect. A result of 1 on the next
    // line therefore needs the date remembered from the load.
    fixedClock->set(tw::datetext::make(QDate(2026, 6, 14), QTime(10, 30)));
    EXPECT_EQ(c.Receipts_Count(), 1) << "counted on the day of the load, not the day asked";
    EXPECT_EQ(c.Accounts_Count(), 1);
    EXPECT_EQ(c.Accounts_Count(), 1);
    // The receipts come first because they were asked for first, and the second call for the
    // accounts adds no entry, since it was answered from the kept value.
    EXPECT_EQ(counts, QStringList({"receipts", "comm_account"}));

    insert("comm_account", {{"committee_id", id}, {"date_effective", "2020-01-01"}});
    EXPECT_EQ(c.Accounts_Count(), 1) << "kept until the next load";
    // The clock returns to the receipt's effective day before the reload, because the new load
    // takes over the current date for its counts.
    fixedClock->set(tw::datetext::make(QDate(2026, 6, 15), QTime(10, 30)));
    ASSERT_TRUE(c.GetCommitteeInfo());
    EXPECT_EQ(c.Accounts_Count(), 2);
    c.Clear();
    EXPECT_EQ(c.Accounts_Count(), 0);
    // One more entry, from the reload. Neither the kept value nor the cleared object sent a query,
    // so asking for a count without a loaded committee costs no read.
    EXPECT_EQ(counts, QStringList({"receipts", "comm_account", "comm_account"}));

    // A count whose read fails raises with the database's reason, and is read again when asked again.
    c.setID(id);
    ASSERT_TRUE(c.GetCommitteeInfo());
    for (const twtest::ReadFault fault : {twtest::ReadFault::AtFirstStep, twtest::ReadFault::AfterFirstRow}) {
        // Replaces the recorder, so the counts list stops growing from here. The lambda refers to
        // the loop's fault variable and must not be left in place after the loop.
        twtest::RefusingConnection::failsReads() = [&](const QString& sql, const std::vector<tw::Value>&) {
            return sql.contains(QLatin1String("From comm_account")) ? fault : twtest::ReadFault::None;
        };
        // The committee is not loaded again between the two faults. The second round raises as
        // well, which shows that the first failure was not kept as a count of 0.
        try {
            (void)c.Accounts_Count();
            ADD_FAILURE() << "no error raised";
        } catch (...) {
            EXPECT_EQ(tw::currentError().number, tw::err::DbGeneric);
            EXPECT_TRUE(tw::currentError().description.contains("disk I/O error"))
                << tw::currentError().description.toStdString();
        }
    }
    // Removes the fault while keeping the connection. The same object then gives the true count
    // without another load.
    twtest::RefusingConnection::failsReads() = {};
    EXPECT_EQ(c.Accounts_Count(), 2);
}

// Loads a well-filled committee and then a nearly empty one into the same object. The result must
// equal a first load of the second, so the load has to reset the fields it finds nothing for.
TEST_F(CommitteeInfo, LoadingAnotherCommitteeLeavesNothingBehind)
{
    addOffice("TST", "1500", 40, 60, 350);
    const long parent = insert("name_info", {{"org_name", "PARENT UNION"}});
    // Chosen to fill as much as possible: a PAC with a parent, public finance, an account and
    // texts and dates of its own. The second committee has little more than a name and a type.
    const long a = addCommittee({{"Comm_name", "A"},
                                 {"tav_id", "A-1"},
                                 {"old_stavid", "A-0"},
                                 {"comm_type_code", "PAC"},
                                 {"pac_type_code", "PE"},
                                 {"org_type_code", "F"},
                                 {"comm_level_code", "S"},
                                 {"election_cycle_length", 4},
                                 {"last_election_year", 2026},
                                 {"Name_ID", 5},
                                 {"org_date", "2001-01-01"},
                                 {"is_public_finance", 1}});
    insert("comm_officer", {{"committee_id", a}, {"name_code", "ORG"}, {"is_parent_entity", 1}, {"name_id", parent},
                            {"date_effective", "2020-01-01"}});
    insert("comm_account", {{"committee_id", a}, {"date_effective", "2020-01-01"}});
    insert("comm_public_finance", {{"committee_id", a}, {"election_year", "2026"}, {"office_code", "TST"},
                                   {"intent_date", "2026-01-15"}, {"opp_cert_date", "2026-04-25"}});
    const long b = addCommittee({{"Comm_name", "B"}, {"comm_type_code", "CNC"}});

    clsCommitteeInfo reused = load(a);
    // Without these two checks the comparison below could pass because the first load had filled
    // nothing.
    ASSERT_GT(reused.TriggerAmount(), tw::Currency());
    ASSERT_EQ(reused.ParentEntityID(), parent);
    reused.setID(b);
    ASSERT_TRUE(reused.GetCommitteeInfo());
    // Compares with a new object loaded from the same row, so the expected values need no list of
    // their own here.
    EXPECT_EQ(describe(reused), describe(load(b)));
}

TEST_F(CommitteeInfo, FailedLoads)
{
    clsCommitteeInfo c = load(addCommittee({{"Comm_name", "LOADED"}, {"election_cycle_length", 4},
                                            {"last_election_year", 2012}}));
    // An id of 0 is refused before anything is touched, so the facts of the previous committee
    // stay readable. An id without a row, tried next, clears them and keeps the id.
    c.setID(0);
    EXPECT_FALSE(c.GetCommitteeInfo());
    EXPECT_EQ(c.CommitteeName(), "LOADED");   // nothing changed

    c.setID(999);
    EXPECT_FALSE(c.GetCommitteeInfo());
    EXPECT_EQ(c.ID(), 999);
    EXPECT_EQ(c.CommitteeName(), "");
    // The election year and cycle length of the earlier committee would give 12/31/2012; the empty
    // answer shows that the object no longer counts as loaded.
    EXPECT_EQ(c.GetCycleEndDate("03/15/2010"), "");

    // A parent-entity query that cannot run fails the load, and says why.
    const long pac = addCommittee({{"Comm_name", "PAC"}, {"comm_type_code", "PAC"}, {"pac_type_code", "PE"},
                                   {"election_cycle_length", 4}, {"last_election_year", 2012}});
    // The PAC of type PE makes the load ask for a parent, which needs this table. Unlike a missing
    // table behind a count, this one fails the load.
    exec("ALTER TABLE name_info RENAME TO name_info_gone");
    c.setID(pac);
    try {
        c.GetCommitteeInfo();
        ADD_FAILURE() << "no error raised";
    } catch (...) {
        EXPECT_TRUE(tw::currentError().description.contains("no such table")) << tw::currentError().description.toStdString();
    }
    // The committee's own row is copied before the parent is looked up, so the name is already
    // there when the error is raised. A filled name is therefore no sign of a finished load.
    EXPECT_EQ(c.CommitteeName(), "PAC");
    EXPECT_EQ(c.GetCycleEndDate("03/15/2010"), "");
}

// Each read of a load that fails as the books are read (refused when first stepped, or after its
// first row) raises with the database's reason, and the committee is not loaded: its facts taken
// for none would leave a committee current without its name, type, cycle or public finance.
TEST_F(CommitteeInfo, AReadThatFailsRaisesAndLoadsNothing)
{
    const long parent = addName("PARENT CORP");
    // The type, PAC type and public finance flag are all needed here: without them the load would
    // skip the parent or public finance query, and the fault for that query would not be met.
    const long pac = addCommittee({{"Comm_name", "PAC"}, {"comm_type_code", "PAC"}, {"pac_type_code", "PE"},
                                   {"election_cycle_length", 4}, {"last_election_year", 2026},
                                   {"is_public_finance", 1}});
    insert("comm_officer", {{"committee_id", pac}, {"name_code", "ORG"}, {"is_parent_entity", 1}, {"name_id", parent},
                            {"date_effective", "2020-01-01"}});
    insert("comm_public_finance", {{"committee_id", pac}, {"election_year", "2026"}, {"office_code", "TST"},
                                   {"intent_date", "2026-01-15"}, {"opp_cert_date", "2026-04-25"}});
    insert("comm_account", {{"committee_id", pac}, {"date_effective", "2020-01-01"}});
    // Pieces of SQL that pick out the reads of a load one at a time. They are matched with their
    // exact letter case and spacing, so rewording a query means changing its piece here as well.
    const char* const reads[] = {"select * from comm_info", "from comm_officer CO left outer join name_info",
                                 "from comm_public_finance cpf"};
    for (const char* read : reads) {
        for (const twtest::ReadFault fault : {twtest::ReadFault::AtFirstStep, twtest::ReadFault::AfterFirstRow}) {
            SCOPED_TRACE(QString("%1, %2").arg(read).arg(int(fault)).toStdString());
            // Captures the loop variables by reference, which is why the hook is emptied at the
            // end of each round, before they go out of scope.
            twtest::RefusingConnection::install({}, [&](const QString& sql, const std::vector<tw::Value>&) {
                return sql.contains(QLatin1String(read)) ? fault : twtest::ReadFault::None;
            });
            ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
            // A new object per round, so that an answer from an earlier load cannot pass for one
            // from the failed load.
            clsCommitteeInfo c;
            c.setID(pac);
            try {
                c.GetCommitteeInfo();
                ADD_FAILURE() << "no error raised";
            } catch (...) {
                EXPECT_EQ(tw::currentError().number, tw::err::DbGeneric);
                EXPECT_TRUE(tw::currentError().description.contains("disk I/O error"))
                    << tw::currentError().description.toStdString();
            }
            // Even when the failing read is the second or third, after the committee's own row has
            // arrived, the dates must stay empty.
            EXPECT_EQ(c.GetCycleEndDate("03/15/2026"), "") << "not loaded";
            twtest::RefusingConnection::failsReads() = {};
        }
    }
    // With the faults gone the same rows load completely, so the errors above came from the
    // failing reads and not from the data.
    clsCommitteeInfo loaded;
    loaded.setID(pac);
    ASSERT_TRUE(loaded.GetCommitteeInfo());
    EXPECT_EQ(loaded.ParentEntityID(), parent);
    EXPECT_EQ(loaded.Accounts_Count(), 1);
}

// The load reads into fixed-width numbers and must raise when a stored value does not fit, not cut
// it down to a wrong year or key.
TEST_F(CommitteeInfo, UnreadableColumnsRaiseToTheCaller)
{
    struct Case {
        const char* what;
        Cols cols;
        long number;
    };
    // The values lie outside the ranges: 40000 is above 32767, -32769 is one below -32768, and
    // 3000000000 is above 2147483647, the largest 32-bit key.
    const Case cases[] = {
        {"year beyond a 16-bit whole number", {{"last_election_year", 40000}}, tw::err::Overflow},
        {"cycle length below one", {{"election_cycle_length", -32769}}, tw::err::Overflow},
        {"name beyond a 32-bit key", {{"Name_ID", int64_t(3000000000)}}, tw::err::Overflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clsCommitteeInfo info;
        // The row itself is stored without complaint, so the error can come from the load alone.
        info.setID(addCommittee(c.cols));
        try {
            info.GetCommitteeInfo();
            ADD_FAILURE() << "no error raised";
        } catch (...) {
            EXPECT_EQ(tw::currentError().number, c.number);
        }
    }
}

TEST_F(CommitteeInfo, NoCurrentCommitteeIsErrorNinetyOneInTheCallersBox)
{
    // Empties the shared pointer, so that modGlobal::CommitteeInfo has no object to return and
    // raises error 91.
    modGlobal::gCommitteeInfo.reset();
    try {
        (void)modGlobal::CommitteeInfo().ID();
        ADD_FAILURE() << "no error raised";
    } catch (...) {
        // Called inside the handler because it reports the error being handled; the number is not
        // passed to it.
        modGlobal::ShowError("Unable to open the name list.", "frmCommittee.OpenNameListWindow");
    }
    // Asserted, because the next line reads the first box and must not run when none was shown.
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_TRUE(boxes->shown[0].text.contains("\r\nNumber: 91\r\n")) << boxes->shown[0].text.toStdString();

    // A committee object with nothing loaded is enough to avoid the error: its id is 0, which a
    // caller can test for.
    modGlobal::gCommitteeInfo = std::make_shared<clsCommitteeInfo>();
    EXPECT_EQ(modGlobal::CommitteeInfo().ID(), 0);
}

}
