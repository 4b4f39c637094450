// The data validity checks and their "Data Validity Check" box.
#include "AppError.h"
#include "RefusingConnection.h"
#include "ServiceFixture.h"
#include "modGlobal.h"
#include "WindowRegistry.h"
#include "modMisc.h"

namespace {

using tw::ui::Icon;

// Together with kCreditCardFix this encloses the one sentence that varies, the record count, so a
// test builds the whole box text as head + sentence + fix.
const QString kCreditCardHead =
    "There are expenditures with forms of payment set as 'credit card', which is invalid. \r\n\r\n";
const QString kCreditCardFix =
    "\r\n\r\n\r\n(To Fix:  Go to Expenditures and click the 'Invalid' button to get the list.)";
// Holds no count, so the expected text is the same however many elections are affected.
const QString kOtherElections =
    "There are one or more \"OTHER ELECTION\" Elections that were entered for 2014 or later. \r\n"
    "\r\n"
    "These \"OTHER ELECTION\" Elections now require an Election Type.\r\n"
    "\r\n"
    "The affected elections will need to be deleted and re-entered.";
const QString kMunicipality =
    "The Municipality that was used to setup this Committee has been removed.  Please update the Committee "
    "information with a correct Municipality type.\r\n"
    "\r\n"
    "\r\n"
    "(To Fix:  Go to Org Setup, Committee Info and click 'Change'.)";

// Every test starts with two committees: the checks run for the first, and the second holds or
// lacks rows to show that one committee's data does not reach the other's result. Tests add only
// the rows they need through the helpers, call run() or a single check, and then look at code and
// at the recorded boxes.
class DataValidity : public twtest::ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        // Level 'S' keeps the municipality check silent, so a test sees that problem only after it
        // has called removeMunicipality().
        committee = insert("comm_info", {{"Comm_name", "CHECKED"}, {"comm_level_code", "S"}});
        otherCommittee = insert("comm_info", {{"Comm_name", "OTHER"}, {"comm_level_code", "S"}});
    }

    void addExpenditure(long committeeId, const QString& paymentForm, const tw::Value& deleted = {})
    {
        insert("expenditures", {{"committee_id", committeeId},
                                {"payment_form", paymentForm},
                                {"date_effective", "2020-01-01"},
                                {"date_deleted", deleted}});
    }

    // Always files the election under the first committee, which leaves the other one without any.
    void addElection(const QString& date, const QString& type)
    {
        insert("comm_election", {{"Committee_id", committee}, {"election_date", date}, {"election_type_code", type}});
    }

    // Deletes nothing from lk_municipality: it points the committee at a code that table does not
    // hold. Both columns matter, because the missing code is a problem only while the level is
    // 'M'.
    void removeMunicipality()
    {
        exec("UPDATE comm_info SET comm_level_code = 'M', comm_level_name_code = 'GONE' WHERE unique_id = ?",
             {committee});
    }

    // The defaults describe a name that is current, unexpired and not deleted, so each test
    // changes only the date it is about. No committee is stored, as the name book is checked as a
    // whole.
    void addName(const tw::Value& type, const tw::Value& effective = "2020-01-01", const tw::Value& expire = {},
                 const tw::Value& deleted = {})
    {
        insert("name_info", {{"name_type_code", type},
                             {"last_name", "NAME"},
                             {"Date_effective", effective},
                             {"date_expire", expire},
                             {"date_deleted", deleted}});
    }

    // When isOrg is true the invalid name list shows org; otherwise it shows first and last joined
    // by a space.
    void addReportName(long reportId, const QString& type, bool isOrg, const QString& org, const QString& first,
                       const QString& last)
    {
        insert("report_name", {{"Report_id", reportId},
                               {"name_type_code", type},
                               {"is_org", isOrg},
                               {"org_name", org},
                               {"First_name", first},
                               {"Last_name", last}});
    }

    // Runs the checks for the committee; returns the result, with code and box to inspect.
    bool run(bool quiet = false, const QString& reportId = {})
    {
        // An empty reportId has the name types checked in the name book, a filled one in that
        // report's own names. The code member receives the result and is not reset here, so a test
        // that runs twice and cares about an untouched code must set it back to "X" itself.
        return modMisc::RunDataValidityChecks(committee, quiet, code, reportId);
    }

    void expectOneBox(const QString& text)
    {
        // The size is asserted, not just expected, because the lines below index shown[0]. A
        // failed assertion leaves only this helper; the calling test goes on.
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Data Validity Check");
        EXPECT_EQ(boxes->shown[0].icon, Icon::Exclamation);
        EXPECT_EQ(boxes->shown[0].buttons, tw::ui::Buttons::Ok);
        EXPECT_EQ(boxes->shown[0].text.toStdString(), text.toStdString());
    }

    long committee = 0;
    long otherCommittee = 0;
    // "X" is none of the codes the checks set (E, OE, M, N), so finding it afterwards proves that
    // nothing was written.
    QString code = "X";
};

TEST_F(DataValidity, CreditCardExpendituresSingularAndPlural)
{
    struct Case {
        int count;
        QString sentence;
    };
    const Case cases[] = {{1, "This 1 record needs to be updated."}, {3, "These 3 records need to be updated."}};
    // This row and the next must stay out of the count: one has another form of payment, the other
    // belongs to the other committee.
    addExpenditure(committee, "CHK");
    addExpenditure(otherCommittee, "CCD");
    // Carries over between the cases: the first adds row 0, the second adds rows 1 and 2 to it,
    // which makes 3, with row 2 the deleted one.
    int added = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        for (; added < c.count; ++added)   // a deleted one counts too: every row of the committee does
            addExpenditure(committee, "CCD", added == 2 ? tw::Value("2021-01-01") : tw::Value());
        // The recorded boxes pile up over runs, and expectOneBox() accepts exactly one.
        boxes->clear();
        code = "X";
        EXPECT_TRUE(run());
        EXPECT_EQ(code, "E");
        expectOneBox(kCreditCardHead + c.sentence + kCreditCardFix);
    }
}

TEST_F(DataValidity, TheLastCheckThatFindsAProblemIsShown)
{
    addExpenditure(committee, "CCD");
    addElection("2016-01-01", "OTH");
    EXPECT_TRUE(run());
    EXPECT_EQ(code, "OE");
    expectOneBox(kOtherElections);

    // The expenditure and the election stay in place, so three problems exist for the next run,
    // and still a single box with the municipality's code is expected.
    boxes->clear();
    removeMunicipality();
    EXPECT_TRUE(run());
    EXPECT_EQ(code, "M");
    expectOneBox(kMunicipality);
}

// Quiet suppresses only the box; the return value and the code are the same as in a normal run.
TEST_F(DataValidity, QuietFindsWithoutABox)
{
    removeMunicipality();
    EXPECT_TRUE(run(true));
    EXPECT_EQ(code, "M");
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(DataValidity, NoProblemLeavesTheCodeAndShowsNothing)
{
    // Each of these rows just misses a check: a payment form other than CCD, an OTH election on
    // the last day before 2014, a later election of another type, and a name type that is
    // accepted.
    addExpenditure(committee, "CHK");
    addElection("2013-12-31", "OTH");
    addElection("2016-01-01", "GEN");
    addName("IND");
    EXPECT_FALSE(run());
    EXPECT_EQ(code, "X");
    EXPECT_TRUE(boxes->shown.empty());

    // The count checks report 0 when their count came back; the municipality check leaves it.
    long count = 99;
    EXPECT_FALSE(modMisc::CheckForInvalidExpenditures(committee, count));
    EXPECT_EQ(count, 0);
    count = 99;
    EXPECT_FALSE(modMisc::CheckForInvalidMunicipalities(committee, count));
    EXPECT_EQ(count, 99);
}

// The limit is the first day of 2014 itself: 12/31/2013 is left out, while 01/01/2014 and
// 03/01/2015 make the count of 2.
TEST_F(DataValidity, OtherElectionsFrom2014)
{
    long count = 0;
    addElection("2013-12-31", "OTH");
    EXPECT_FALSE(modMisc::CheckForInvalidOtherElections(committee, count));
    addElection("2014-01-01", "OTH");
    addElection("2015-03-01", "OTH");
    EXPECT_TRUE(modMisc::CheckForInvalidOtherElections(committee, count));
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(modMisc::CheckForInvalidOtherElections(otherCommittee, count));
}

TEST_F(DataValidity, RemovedMunicipality)
{
    long count = 0;
    // A state committee's missing municipality is no problem, nor a municipality that still exists.
    exec("UPDATE comm_info SET comm_level_name_code = 'GONE' WHERE unique_id = ?", {committee});
    EXPECT_FALSE(modMisc::CheckForInvalidMunicipalities(committee, count));
    // Desc is quoted because it is an SQL keyword and would not parse as a bare column name.
    exec("INSERT INTO lk_municipality (Code, \"Desc\") VALUES ('KEPT', 'KEPT TOWN')");
    exec("UPDATE comm_info SET comm_level_code = 'M', comm_level_name_code = 'KEPT' WHERE unique_id = ?", {committee});
    EXPECT_FALSE(modMisc::CheckForInvalidMunicipalities(committee, count));
    removeMunicipality();
    EXPECT_TRUE(modMisc::CheckForInvalidMunicipalities(committee, count));
    EXPECT_EQ(count, 1);
}

TEST_F(DataValidity, NameTypesOfTheWholeNameBook)
{
    // Now is 06/15/2026 10:30; current means effective before this time tomorrow. Names nobody's
    // committee uses count as well.
    addName("TRS");
    // Tomorrow's date counts from midnight, which is before tomorrow at 10:30, so this name is
    // current already. With the TRS name above it makes the count of 2; none of the rows that
    // follow adds to it.
    addName("CND", "2026-06-16");
    addName("TRS", "2026-06-17");                 // not yet current
    addName("TRS", "2020-01-01", "2026-06-15");   // expired today
    addName("TRS", "2020-01-01", {}, "2025-01-01");
    addName("IND");
    addName(tw::Value());
    long count = 0;
    EXPECT_TRUE(modMisc::CheckForInvalidNameTypes(committee, count, ""));
    EXPECT_EQ(count, 2);

    EXPECT_TRUE(run());
    EXPECT_EQ(code, "N");
    expectOneBox("The following names have an incorrect name type set, these will need to be fixed \r\n"
                 "before being able to export any reports containing these names. \r\n"
                 "\r\n"
                 "These 2 records need to be updated.");
}

TEST_F(DataValidity, NameTypesOfOneReport)
{
    // Were the name book consulted, this name would turn the two negative checks below into
    // positive ones. Report 43's TRS name guards in the same way against reading another report.
    addName("TRS");   // the name book is not asked when a report is
    addReportName(42, "IND", false, "", "ADA", "LOVELACE");
    addReportName(43, "TRS", false, "", "OTHER", "REPORT");
    long count = 0;
    EXPECT_FALSE(modMisc::CheckForInvalidNameTypes(committee, count, "42"));
    EXPECT_FALSE(run(false, "42"));

    addReportName(42, "TRS", false, "", "ANN", "ONE");
    addReportName(42, "CND", true, "ORG TWO", "", "");
    addReportName(42, "AST", false, "", "", "THREE");
    addReportName(42, "CST", false, "", "CAL", "FOUR");
    addReportName(42, "TRS", false, "", "DEE", "FIVE");
    // Exactly five names are listed in full, without dots. Each ends with a line break, and the
    // empty first name of THREE still leaves its separating space.
    EXPECT_EQ(modMisc::GetInvalidNameList("42"), "ANN ONE\r\nORG TWO\r\n THREE\r\nCAL FOUR\r\nDEE FIVE\r\n");
    addReportName(42, "TRS", false, "", "EVE", "SIX");
    addReportName(42, "TRS", false, "", "FAY", "SEVEN");
    // With seven invalid names the list stops after the fifth and the dots stand for the rest,
    // while the count still reports all 7.
    const QString fiveAndMore = "ANN ONE\r\nORG TWO\r\n THREE\r\nCAL FOUR\r\nDEE FIVE\r\n...";
    EXPECT_EQ(modMisc::GetInvalidNameList("42"), fiveAndMore);
    EXPECT_TRUE(modMisc::CheckForInvalidNameTypes(committee, count, "42"));
    EXPECT_EQ(count, 7);

    EXPECT_TRUE(run(false, "42"));
    // The same code as for the name book; only the text tells the two apart.
    EXPECT_EQ(code, "N");
    expectOneBox("There are invalid name types set for names on this report, \r\n"
                 "go to Detail Information -> Name List to correct these issues.\r\n"
                 "\r\n"
                 "Name(s) with invalid type:\r\n"
                 "\r\n"
                 + fiveAndMore);

    // A report ID that is no number names no report.
    EXPECT_FALSE(modMisc::CheckForInvalidNameTypes(committee, count, "42 or 1=1"));
    // The leading 42 is not picked out of the text, or report 42's names would be listed here.
    EXPECT_EQ(modMisc::GetInvalidNameList("42 or 1=1"), "");
    EXPECT_EQ(modMisc::GetInvalidNameList("44"), "");
}

// A check that cannot read the books is never "no problem found": it raises with the database's
// reason for its caller's box, shows none of its own and sets no code. Each check's query in
// turn: one the book cannot run as written, and one that fails as it is read, when it is first
// stepped or after its first row.
TEST_F(DataValidity, ACheckThatCannotReadTheBooksRaisesToTheCaller)
{
    // These rows give the run real problems to find. The invalid report name is also needed to
    // reach the query for the list of names, which has nothing to show without one.
    addExpenditure(committee, "CCD");
    removeMunicipality();
    addReportName(42, "TRS", false, "", "ANN", "ONE");
    struct Case {
        const char* check;
        // Matched without regard to case against each statement, and every statement containing it
        // fails, so it must not occur in another check's query.
        const char* query;   // a part of that check's statement alone
        const char* table;   // renamed away, when no earlier check reads it
        const char* reportId;
    };
    // The list of names has no table to rename: the count over report_name runs first and would
    // raise before the list is read.
    const Case cases[] = {
        {"credit-card expenditures", "FROM Expenditures TR", "Expenditures", ""},
        {"name types of the name book", "FROM Name_Info NI", "Name_Info", ""},
        {"name types of a report", "problem_count FROM report_name", "report_name", "42"},
        {"the names of a report with an invalid type", "SELECT IIF(", nullptr, "42"},
        {"other elections", "FROM Comm_Election TR", "Comm_Election", ""},
        {"removed municipality", "left outer join lk_municipality", "lk_municipality", ""},
    };
    // Resets code and boxes itself, so it can be called repeatedly within a case. The text in why
    // tells a missing table from a failed read, since both arrive with the same error number.
    auto expectRaised = [&](const QString& report, const char* why) {
        code = "X";
        boxes->clear();
        try {
            run(false, report);
            ADD_FAILURE() << "no error raised";
        } catch (...) {
            const tw::ErrorInfo e = tw::currentError();
            EXPECT_EQ(e.number, tw::err::DbGeneric);
            EXPECT_TRUE(e.description.contains(QLatin1String(why))) << e.description.toStdString();
        }
        // Holds even when an earlier check has already found its problem: the credit card row is
        // there in every case, yet no "E" is left behind.
        EXPECT_EQ(code, "X");
        EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check);
        const QString report = QString::fromLatin1(c.reportId);
        if (c.table) {
            // Renamed and not dropped, so the rows survive and the table is back before the read
            // faults and the next case.
            exec(QStringLiteral("ALTER TABLE %1 RENAME TO gone").arg(QLatin1String(c.table)));
            expectRaised(report, "no such table");
            exec(QStringLiteral("ALTER TABLE gone RENAME TO %1").arg(QLatin1String(c.table)));
        }
        for (const twtest::ReadFault fault : {twtest::ReadFault::AtFirstStep, twtest::ReadFault::AfterFirstRow}) {
            SCOPED_TRACE(int(fault));
            twtest::RefusingConnection::install({}, [&](const QString& sql, const std::vector<tw::Value>&) {
                return sql.contains(QLatin1String(c.query), Qt::CaseInsensitive) ? fault : twtest::ReadFault::None;
            });
            // Done after install(), so that the checks run on a connection set up with the fault
            // in place. Without a connection the next step would raise for another reason, hence
            // the assertion.
            ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
            expectRaised(report, "disk I/O error");
            // The installed function refers to c and fault, so it is cleared before this iteration
            // ends.
            twtest::RefusingConnection::failsReads() = {};
        }
    }
}

TEST_F(DataValidity, AMissingConnectionRaisesToTheCaller)
{
    // Leaves the global connection empty, which gives a different error number from a failed
    // query. The source must end with the name of the routine that needed the connection.
    modGlobal::gDBConnection1.reset();
    try {
        run();
        ADD_FAILURE() << "no error raised";
    } catch (...) {
        const tw::ErrorInfo e = tw::currentError();
        EXPECT_EQ(e.number, tw::err::ObjectNotSet);
        EXPECT_TRUE(e.source.endsWith(" [GetData]")) << e.source.toStdString();
    }
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(DataValidity, TheChecksOpenNoWindow)
{
    int created = 0;
    tw::windows().add("frmNameList", {[&](QWidget*) -> QObject* {
                                          ++created;
                                          return new QObject;
                                      },
                                      [](QObject&) { return 0; }});
    addName("TRS");
    EXPECT_TRUE(run());
    EXPECT_EQ(code, "N");
    EXPECT_EQ(created, 0);   // the checks only report; the caller opens the list
}

}
