/*
 * Fills a book for tests of the report print tables: one committee with its officers and accounts,
 * and three reports on different form versions, their ids kept in `b`. A test adds what it needs
 * with the helpers, has clsReportTables work on a report through build, and compares the rows as
 * text through rows or row. The helpers read b.committee, so they work only once SetUp has stored
 * it. refuse and refuseNothing set up the shared connection again, in the middle of a test if need
 * be.
 */
#include "PrintTableBooks.h"

#include "modGlobal.h"

namespace twtest {

void PrintTableBooks::SetUp()
{
    ServiceFixture::SetUp();
    // An ASSERT that fails in the base's SetUp ends only that function, so the failure has to be
    // asked for here before anything is written.
    if (::testing::Test::HasFatalFailure())
        return;
    // The name comes before the committee, whose Name_ID points at it.
    b.committeeName = addName("FRIENDS OF QUARVEL", true,
                              {{"name_type_code", "CAN"}, {"m_is_us", true}, {"m_address1", "12 MAIN ST"},
                               {"m_address2", "SUITE 4"}, {"m_city", "QUARVEL"}, {"m_state", "QV"},
                               {"m_zip", "12345"}, {"m_zip_plus_4", "6789"}, {"w_area_code", "555"},
                               {"w_phone_number", "5551212"}, {"w_extension", "12"}, {"phone_reported", "W"},
                               {"occupation", "CAMPAIGN"}, {"employer", "SELF"}, {"federal_id", "12-3456789"}});
    b.committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"comm_type_code", "CAN"},
                                {"comm_type_desc", "CANDIDATE"}, {"comm_level_code", "S"},
                                {"comm_level_desc", "STATE"}, {"tav_id", "ABC-123456-C-001"},
                                {"Name_ID", b.committeeName}, {"election_cycle_length", 4},
                                {"last_election_year", 2026}, {"org_date", "2020-03-01"}});
    // Four different people, so a printed row that names the wrong officer shows up in a
    // comparison.
    b.treasurer = person("TERRY", "TELLER");
    b.assistant = person("ALEX", "AIDE");
    // Passes phone_reported "H" against person's default "W", which relies on merge letting the
    // caller's value win.
    b.custodian = person("CARMEN", "KEEPER", {{"m_is_us", true}, {"phone_reported", "H"}, {"h_area_code", "555"},
                                               {"h_phone_number", "5550101"}});
    b.candidate = person("CANDACE", "RUNNER");
    addOfficerRow(b.committee, "TRS", b.treasurer, {{"begin_date", "2020-03-01"}});
    addOfficerRow(b.committee, "AST", b.assistant, {{"begin_date", "2020-03-01"}});
    addOfficerRow(b.committee, "CST", b.custodian, {{"begin_date", "2020-03-01"}});
    addOfficerRow(b.committee, "CND", b.candidate, {{"begin_date", "2020-03-01"}});
    b.checking = addAccount(b.committee, "CHK1", {{"owner_name", "FIRST BANK"}, {"purpose", "CAMPAIGN"}});
    b.savings = addAccount(b.committee, "SAV1", {{"owner_name", "SECOND BANK"}, {"purpose", "SAVINGS"}});
    b.reserve = addAccount(b.committee, "RES1", {{"owner_name", "THIRD BANK"}, {"purpose", "RESERVE"}});
    // Names no period or form version, so this report has those addFlaggedReport gives; the two
    // after it name their own.
    b.report2007 = report({});
    b.report2003 = report({{"Sub_type_code", "QTR2"}, {"Sub_type_desc", "SECOND QUARTER"}, {"start_date", "2024-04-01"},
                           {"end_date", "2024-06-30"}, {"form_version_Code", "2003"}});
    b.report1998 = report({{"Sub_type_code", "QTR3"}, {"Sub_type_desc", "THIRD QUARTER PLUS"}, {"start_date", "2024-07-01"},
                           {"end_date", "2024-09-30"}, {"form_version_Code", "1998"}});
    // Only the 2007 report gets balances here: together 1,520 at the start and 1,775 at the end. A
    // test on another report adds its own with balance().
    balance(b.report2007, b.checking, "1000", "1250");
    balance(b.report2007, b.savings, "500", "500");
    balance(b.report2007, b.reserve, "20", "25");
    chooseCommittee(b.committee);
}

long PrintTableBooks::person(const char* first, const char* last, Cols more)
{
    Cols cols{{"name_type_code", "IND"}, {"m_is_us", true}, {"m_address1", "1 ELM ST"}, {"m_city", "QUARVEL"},
              {"m_state", "QV"}, {"m_zip", "12345"}, {"w_area_code", "555"}, {"w_phone_number", "5550000"},
              {"phone_reported", "W"}};
    merge(cols, std::move(more));
    return addPerson(QString::fromLatin1(first), QString::fromLatin1(last), cols);
}

long PrintTableBooks::report(Cols more)
{
    // Belongs to b.committee, which must be stored before the first report is made.
    Cols cols{{"schedule_code", "S"}, {"Fundraiser_count", 2}, {"Enter_date", "2024-04-02"}};
    merge(cols, std::move(more));
    return addFlaggedReport(b.committee, std::move(cols));
}

void PrintTableBooks::primary(const char* date)
{
    // The row names the committee and no report, so it is not tied to the report a test happens to
    // build. Add it before the build.
    insert("comm_election", {{"Committee_id", b.committee}, {"election_type_code", "PR1"}, {"election_date", date}});
}

long PrintTableBooks::reportOver(const char* start, const char* end, const char* version, Cols more)
{
    // The report year is read from the first four characters of `start`: "2024-04-01" gives 2024.
    // A start written another way gives a wrong year or 0, and a period across New Year takes the
    // year it begins in.
    Cols cols{{"start_date", start}, {"end_date", end}, {"form_version_Code", version},
              {"report_year", QString::fromLatin1(start).left(4).toInt()}};
    merge(cols, std::move(more));
    return report(std::move(cols));
}

void PrintTableBooks::balance(long reportID, long account, const char* begin, const char* end)
{
    // An empty text stores an empty value and not an amount of 0; pass "0" for that. Neither
    // pointer may be null, since the first character is read.
    insert("comm_report_account", {{"report_id", reportID}, {"committee_id", b.committee}, {"account_id", account},
                                   {"begin_balance", *begin ? tw::Value(dollars(begin)) : tw::Value()},
                                   {"end_balance", *end ? tw::Value(dollars(end)) : tw::Value()}});
}

void PrintTableBooks::preSoftware(long reportID, const char* previousBalance, const char* cycleBalance)
{
    // The cycle's balance goes into Begin_balance. Unlike balance(), this has no case for an empty
    // text, so give both amounts.
    insert("comm_report_summary", {{"Committee_id", b.committee}, {"Report_id", reportID},
                                   {"Previous_balance", dollars(previousBalance)},
                                   {"Begin_balance", dollars(cycleBalance)}});
}

bool PrintTableBooks::build(long reportID, bool clearOnly)
{
    // A new object for each call, so nothing it holds carries over from an earlier build. A test
    // that builds twice with one object, or looks into it afterwards, passes its own to the other
    // build.
    clsReportTables tables;
    return build(tables, reportID, clearOnly);
}

ReportHeader PrintTableBooks::header(long reportID, long committee) const
{
    // Committee 0 stands for the book's own committee.
    ReportHeader h = storedHeader(committee == 0 ? b.committee : committee, reportID);
    // A fixed date, so that what is built from the header does not change with the day the test
    // runs.
    h.reportDate = QStringLiteral("06/15/2026");
    return h;
}

bool PrintTableBooks::build(clsReportTables& tables, long reportID, bool clearOnly)
{
    // Clearing needs only the two ids; the header is read just for a full build.
    return clearOnly ? tables.ClearReportTables(b.committee, reportID) : tables.CreateReportTable(header(reportID));
}

ReportTablesState PrintTableBooks::state(long reportID) const
{
    ReportTablesState s;
    s.h = header(reportID);
    // Takes the shared connection as it is at this call, so get the state after refuse() or
    // refuseNothing(), not before.
    s.mConnection = modGlobal::gDBConnection1;
    return s;
}

void PrintTableBooks::refuse(RefusingConnection::Pick pick)
{
    // The pick has to be installed before the connection is set up again. The ASSERT ends only
    // this function, so a test goes on after a failure unless it checks for one.
    RefusingConnection::install(std::move(pick));
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
}

void PrintTableBooks::refuseNothing()
{
    // The pick is held by the class and not by the fixture, so it can outlast the test that set
    // it. It is emptied and the SQLite backend registered before the connection is set up again.
    RefusingConnection::refuses() = {};
    tw::db::RegisterSqliteBackend();
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
}

QStringList PrintTableBooks::rows(const QString& table, long reportID, const QString& columns, const QString& order)
{
    // The table name stands in quotes because names such as 2002_Report_Cover begin with a digit.
    // Columns and order go in as SQL text, so expressions work there; only the report's id is
    // bound.
    return rowTexts(QStringLiteral("SELECT %1 FROM \"%2\" WHERE report_id = ? ORDER BY %3").arg(columns, table, order),
                    {reportID});
}

QString PrintTableBooks::cells(tw::db::Recordset& rs)
{
    QStringList out;
    for (int i = 0; i < rs.fieldCount(); ++i)
        out << (rs.field(i).isNull() ? QStringLiteral("NULL") : rs.field(i).text());
    // NULL and an empty text stay apart: the values 5, null and "" come out as "5|NULL|".
    return out.join(u'|');
}

QString PrintTableBooks::row(const QString& table, long reportID, const QString& columns)
{
    const QStringList r = rows(table, reportID, columns);
    // Joins all rows found, so one comparison checks both content and number: rows A and B give
    // "A/B", and a second row where one is expected fails.
    return r.isEmpty() ? QStringLiteral("none") : r.join(u'/');
}

long PrintTableBooks::count(const QString& table, long reportID)
{
    // The base's count needs its class name, as this one hides it. It takes the table as SQL text,
    // so the quotes are added here.
    return ServiceFixture::count(QStringLiteral("\"%1\"").arg(table), QStringLiteral("report_id = ?"), {reportID});
}

}
