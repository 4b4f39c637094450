// The report schedule generator, its report records and the election term object.
#include "AppError.h"
#include "DateText.h"
#include "TwFixture.h"
#include "clsElection.h"
#include "clsReport.h"
#include "clsReportSchedule.h"
#include "modGlobal.h"

namespace {

// One expected record: type, name, schedule, schedule letter, election year, start, end, due.
struct Expected {
    const char* type;
    const char* name;
    const char* schedule;
    const char* scheduleType;
    // Zero for the federal ten-day report, which belongs to no election. The report year is not
    // kept here, since expectReports takes one for the whole list.
    int electionYear;
    // Compared as text with the record's date; an empty string means the record must exist without
    // that date.
    const char* start;
    const char* end;
    const char* due;
};

// The state quarterlies of 2024 with a primary on 03/05 and a general election on 11/05; the
// schedule's calendar keeps 02/19/2024 as a holiday.
const std::vector<Expected> kStateQuarters2024 = {
    {"QTR1", "First Quarter Plus", "State", "S", 2024, "01/01/2024", "02/17/2024", "02/28/2024"},
    {"QTR2", "Second Quarter", "State", "S", 2024, "02/18/2024", "06/30/2024", "07/10/2024"},
    {"QTR3", "Third Quarter Plus", "State", "S", 2024, "07/01/2024", "10/19/2024", "10/29/2024"},
    {"QTR4", "Fourth Quarter", "State", "S", 2024, "10/20/2024", "12/31/2024", "01/10/2025"}};

class Schedule : public twtest::TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        // The generator's own holidays remain in force; clearing the list keeps stored days from
        // moving the due dates.
        exec("delete from Default_Holiday");
    }

    // An empty date text is stored as an empty value. The row counts as current from 2000-01-01,
    // which matters for the as-of date given to SetReports: before that day its organisation date
    // is not used.
    long addCommittee(const QString& orgDate = {}, const QString& refDate = {})
    {
        return insert("comm_info", {{"Comm_name", "FRIENDS OF SCHEDULES"},
                                    {"comm_type_code", "CNC"},
                                    {"date_effective", "2000-01-01"},
                                    {"org_date", orgDate.isEmpty() ? tw::Value() : tw::Value(orgDate)},
                                    {"ref_date", refDate.isEmpty() ? tw::Value() : tw::Value(refDate)}});
    }

    // An election is found by its level and, for municipal ones, by the municipality code. An
    // empty code is stored as an empty value.
    void addElection(long committee, const QString& level, const QString& type, const QString& isoDay,
                     const QString& municipality = {})
    {
        insert("comm_election", {{"Committee_id", committee},
                                 {"org_level_code", level},
                                 {"org_municipality_code", municipality.isEmpty() ? tw::Value() : tw::Value(municipality)},
                                 {"election_type_code", type},
                                 {"election_date", isoDay}});
    }

    // Compares the whole schedule in order. Report() counts from 1 while the expected list counts
    // from 0, hence the i + 1. The count is asserted first, so a schedule that is too short stops
    // here and is not read past its end.
    static void expectReports(clsReportSchedule& s, int reportYear, const std::vector<Expected>& expected,
                              const std::string& label)
    {
        ASSERT_EQ(s.Count(), long(expected.size())) << label;
        for (size_t i = 0; i < expected.size(); ++i) {
            const clsReport* r = s.Report(long(i + 1));
            ASSERT_NE(r, nullptr);
            const Expected& e = expected[i];
            // Names the case, the position and the type, so a failure points to one record among
            // several.
            const std::string at = label + " #" + std::to_string(i + 1) + " " + e.type;
            EXPECT_EQ(r->ReportType(), QString(e.type)) << at;
            EXPECT_EQ(r->ReportName(), QString(e.name)) << at;
            EXPECT_EQ(r->ScheduleCode(), QString(e.schedule)) << at;
            EXPECT_EQ(r->ScheduleTypeCode(), QString(e.scheduleType)) << at;
            EXPECT_EQ(r->ElectionYear(), e.electionYear) << at;
            EXPECT_EQ(r->ReportYear(), reportYear) << at;
            EXPECT_EQ(r->StartDate(), QString(e.start)) << at;
            EXPECT_EQ(r->EndDate(), QString(e.end)) << at;
            EXPECT_EQ(r->DueDate(), QString(e.due)) << at;
        }
    }
};

TEST_F(Schedule, OffYearGetsTheSemiAnnualPair)
{
    const long c = addCommittee();
    clsReportSchedule s;
    // A last election in 2022 and a term of 2 make 2024 the election year, so 2023 lies between
    // elections and gets two half-year reports in place of quarterlies. They are due on the last
    // Fridays of July 2023 and January 2024.
    ASSERT_TRUE(s.SetReports("06/15/2023", 2023, c, "CNC", "S", "S", "", "", 2, 2022));
    expectReports(s, 2023,
                  {{"MYSA", "Mid Year Semi Annual", "State", "S", 2024, "01/01/2023", "06/30/2023", "07/28/2023"},
                   {"YESA", "Year End Semi Annual", "State", "S", 2024, "07/01/2023", "12/31/2023", "01/26/2024"}},
                  "2023");

    // An organisation date of the report year starts the first report the day after it; one of
    // another year does not count.
    const long organised = addCommittee("2023-03-15");
    // The same object is filled again, and the new schedule replaces the one before.
    ASSERT_TRUE(s.SetReports("06/15/2023", 2023, organised, "CNC", "S", "S", "", "", 2, 2022));
    EXPECT_EQ(s.Report(1)->StartDate(), "03/16/2023");
    const long older = addCommittee("2019-03-15");
    // The organisation date of 2019 lies outside the report year, so the period opens on 01/01.
    ASSERT_TRUE(s.SetReports("06/15/2023", 2023, older, "CNC", "S", "S", "", "", 2, 2022));
    EXPECT_EQ(s.Report(1)->StartDate(), "01/01/2023");
    // A committee row not current on the as-of date gives no dates of its own.
    ASSERT_TRUE(s.SetReports("06/15/1999", 2023, organised, "CNC", "S", "S", "", "", 2, 2022));
    // The as-of date in 1999 precedes the row's effective date, so the 2023 organisation date is
    // not found and the start is 01/01 and not 03/16.
    EXPECT_EQ(s.Report(1)->StartDate(), "01/01/2023");
}

TEST_F(Schedule, ElectionYearGetsTheQuarterliesFromStoredElections)
{
    const long c = addCommittee();
    addElection(c, "S", "PR1", "2024-03-05");
    addElection(c, "S", "GEN", "2024-11-05");
    // Were this election followed, the third quarter would end 17 days before 10/01, on
    // 09/14/2024.
    addElection(c, "C", "GEN", "2024-10-01");   // another level: not followed
    clsReportSchedule s;
    // QTR1 ends 17 days before the primary of 03/05, on 02/17, and QTR3 17 days before the general
    // election of 11/05, on 10/19. Each next quarter opens the day after. From Saturday 02/17,
    // with 02/19 a holiday, the seventh business day is 02/28.
    ASSERT_TRUE(s.SetReports("01/15/2024", 2024, c, "CNC", "S", "S", "", "", 2, 2022));
    expectReports(s, 2024,
                  kStateQuarters2024,
                  "2024");
}

TEST_F(Schedule, CountyCommitteeFollowsTheStateSchedule)
{
    const long c = addCommittee();
    addElection(c, "C", "PR1", "2024-03-05");
    addElection(c, "C", "GEN", "2024-11-05");
    clsReportSchedule s;
    // The elections are looked up under "C", while the records still carry the State schedule and
    // the letter "S".
    ASSERT_TRUE(s.SetReports("01/15/2024", 2024, c, "CNC", "C", "C", "005", "", 4, 2020));
    expectReports(s, 2024,
                  kStateQuarters2024,
                  "county 2024");

    // Following other elections with none stored from the report year on: nothing is built.
    clsReportSchedule none;
    // The latest stored election is of 2024. The term length is not used to guess a later one, so
    // the call returns false and leaves the schedule empty.
    EXPECT_FALSE(none.SetReports("01/15/2026", 2026, c, "CNC", "C", "C", "005", "", 4, 2020));
    EXPECT_EQ(none.Count(), 0);
    // The next stored election sets the election year: 2025 reports of the 2026 cycle are semi-annual.
    addElection(c, "C", "GEN", "2026-11-03");
    // Counting by fours from 2020 would give 2028; the stored election of 2026 wins.
    ASSERT_TRUE(none.SetReports("01/15/2025", 2025, c, "CNC", "C", "C", "005", "", 4, 2020));
    ASSERT_EQ(none.Count(), 2);
    EXPECT_EQ(none.Report(1)->ElectionYear(), 2026);
}

TEST_F(Schedule, FederalCommitteesBeforeAndAfter2004)
{
    const long c = addCommittee("2003-05-10");
    clsReportSchedule s;
    // In 2003 a federal committee gets one ten-day report. It opens the day after the organisation
    // date of 05/10, ends 30 days after that date, on 06/09, and is due seven business days later,
    // on 06/18.
    ASSERT_TRUE(s.SetReports("06/01/2003", 2003, c, "CNC", "F", "F", "", "", 2, 2002));
    expectReports(s, 2003, {{"10D", "10-Day", "Federal", "F", 0, "05/11/2003", "06/09/2003", "06/18/2003"}}, "2003");

    clsReportSchedule later;
    const long c2 = addCommittee();
    // Stored under "S" although the committee is asked for as "F": from 2004 on the state
    // elections shape its schedule.
    addElection(c2, "S", "PR1", "2004-05-04");
    addElection(c2, "S", "GEN", "2004-11-02");
    ASSERT_TRUE(later.SetReports("06/01/2004", 2004, c2, "CNC", "F", "F", "", "", 2, 2002));
    ASSERT_EQ(later.Count(), 4);
    for (long i = 1; i <= 4; ++i) {
        EXPECT_EQ(later.Report(i)->ScheduleTypeCode(), "S");
        EXPECT_EQ(later.Report(i)->ScheduleCode(), "State");
    }
    // 17 days before the primary of 05/04/2004.
    EXPECT_EQ(later.Report(1)->EndDate(), "04/17/2004");
    // Found as "F" too from 2004 on.
    EXPECT_EQ(later.MatchReport("F", 2004, 2004, "QTR2"), 2);

    // A ten-day report without an organisation date in the year has no dates.
    clsReportSchedule undated;
    // The report is still listed and the call succeeds, since a missing date is no failure.
    ASSERT_TRUE(undated.SetReports("06/01/2003", 2003, c2, "CNC", "F", "F", "", "", 2, 2002));
    expectReports(undated, 2003, {{"10D", "10-Day", "Federal", "F", 0, "", "", ""}}, "undated 2003");
}

TEST_F(Schedule, Interim2002ReportBetweenTheSecondAndThirdQuarters)
{
    const long c = addCommittee();
    addElection(c, "S", "PR1", "2002-05-07");
    addElection(c, "S", "GEN", "2002-11-05");
    clsReportSchedule s;
    // The report year equals the last election year and still counts as an election year.
    // clsElection.NextElectionYear differs: for 2022 with a last election of 2022 it gives 2024.
    ASSERT_TRUE(s.SetReports("01/15/2002", 2002, c, "CNC", "S", "S", "", "", 2, 2002));
    // SPEC takes the first part of the third quarter, so QTR3 opens on 08/25 and not on 07/01.
    // From Saturday 08/24 the fifth business day is 08/30, Labor Day on 09/02 is skipped, and the
    // seventh is 09/04.
    expectReports(s, 2002,
                  {{"QTR1", "First Quarter Plus", "State", "S", 2002, "01/01/2002", "04/20/2002", "04/30/2002"},
                   {"QTR2", "Second Quarter", "State", "S", 2002, "04/21/2002", "06/30/2002", "07/10/2002"},
                   {"SPEC", "Interim", "State", "S", 2002, "07/01/2002", "08/24/2002", "09/04/2002"},
                   {"QTR3", "Third Quarter Plus", "State", "S", 2002, "08/25/2002", "10/19/2002", "10/29/2002"},
                   {"QTR4", "Fourth Quarter", "State", "S", 2002, "10/20/2002", "12/31/2002", "01/10/2003"}},
                  "2002");
}

TEST_F(Schedule, GeneratorCountsThePresidentsDayHoliday)
{
    const long c = addCommittee();
    addElection(c, "S", "PR1", "2020-03-03");
    clsReportSchedule s;
    ASSERT_TRUE(s.SetReports("01/15/2020", 2020, c, "CNC", "S", "S", "", "", 2, 2018));
    ASSERT_GE(s.Count(), 1);
    EXPECT_EQ(s.Report(1)->EndDate(), "02/15/2020");
    // From Saturday 02/15 the count skips Presidents' Day on 02/17, starts on 02/18 and reaches
    // seven on 02/26. GetReportDate counts that Monday and gives 02/25/2020 for the same quarter,
    // so the two calendars must not be merged without care.
    EXPECT_EQ(s.Report(1)->DueDate(), "02/26/2020");
    // No general election stored: the third quarter has no end or due date, and the fourth no start.
    EXPECT_EQ(s.Report(3)->EndDate(), "");
    EXPECT_EQ(s.Report(3)->DueDate(), "");
    // A start is the day after the previous record's end, so an empty end leaves the next start
    // empty as well. The year's last day does not depend on an election, so that end is still set.
    EXPECT_EQ(s.Report(4)->StartDate(), "");
    EXPECT_EQ(s.Report(4)->EndDate(), "12/31/2020");
}

TEST_F(Schedule, ReferendumCommittees)
{
    const long c = addCommittee({}, "2023-11-07");
    clsReportSchedule s;
    // Both the term and the last election are 0, which a referendum committee may have: its
    // election year comes from the referendum date.
    ASSERT_TRUE(s.SetReports("06/01/2023", 2023, c, "REF", "S", "S", "", "", 0, 0));
    // The pre-referendum report ends 17 days before 11/07, the final one three days after it.
    // Unlike in GetReportDate, weekends are not rolled over: the end stays on Saturday 10/21 and
    // the last due date on Sunday 01/07/2024.
    expectReports(s, 2023,
                  {{"PRER", "Pre-Referendum", "Referendum", "S", 2023, "01/01/2023", "10/21/2023", "10/28/2023"},
                   {"FIN", "Final", "Referendum", "S", 2023, "10/22/2023", "11/10/2023", "11/17/2023"},
                   {"SFIN", "Supplemental Final", "Referendum", "S", 2023, "11/11/2023", "12/31/2023", "01/07/2024"}},
                  "referendum year");

    clsReportSchedule annual;
    // The referendum was in 2023, so a later report year gets a single annual report, still filed
    // under election year 2023.
    ASSERT_TRUE(annual.SetReports("06/01/2025", 2025, c, "REF", "S", "S", "", "", 0, 0));
    expectReports(annual, 2025, {{"ANN", "Annual", "Referendum", "S", 2023, "01/01/2025", "12/31/2025", "01/07/2026"}},
                  "after the referendum");

    const long undated = addCommittee();
    clsReportSchedule open;
    // Without a referendum date the report year is taken as the referendum year. The three records
    // are made, but the dates counted from the referendum stay empty, and so do the starts that
    // follow them.
    ASSERT_TRUE(open.SetReports("06/01/2025", 2025, undated, "REF", "S", "S", "", "", 0, 0));
    expectReports(open, 2025,
                  {{"PRER", "Pre-Referendum", "Referendum", "S", 2025, "01/01/2025", "", ""},
                   {"FIN", "Final", "Referendum", "S", 2025, "", "", ""},
                   {"SFIN", "Supplemental Final", "Referendum", "S", 2025, "", "", "01/07/2026"}},
                  "no referendum date");
}

TEST_F(Schedule, MunicipalSchedules)
{
    const long dunmore = addCommittee();
    // If the primary were used, the 35D end would be 07/29, which is 42 days before 09/09, and not
    // 08/26.
    addElection(dunmore, "M", "PR1", "2025-09-09", "M004");   // no primary under M_4
    addElection(dunmore, "M", "GEN", "2025-10-07", "M004");
    addElection(dunmore, "M", "RUN", "2025-11-04", "M004");
    addElection(dunmore, "M", "GEN", "2025-06-03", "M002");   // another municipality
    clsReportSchedule s;
    // M004 is given twice: once as the committee's own municipality and once as the one whose
    // elections it follows.
    ASSERT_TRUE(s.SetReports("01/15/2025", 2025, dunmore, "CNC", "M", "M", "M004", "M004", 4, 2021));
    // 35D ends 42 days before the general election of 10/07, PREE 17 days before it, and PREO 17
    // days before the runoff of 11/04. The due dates follow seven days after each end, without
    // rolling: 09/27 is a Saturday.
    expectReports(s, 2025,
                  {{"35D", "Thirty-five Day", "Municipal", "M", 2025, "01/01/2025", "08/26/2025", "09/02/2025"},
                   {"PREE", "Pre-election", "Municipal", "M", 2025, "08/27/2025", "09/20/2025", "09/27/2025"},
                   {"PREO", "Pre-runoff", "Municipal", "M", 2025, "09/21/2025", "10/18/2025", "10/25/2025"},
                   {"YESA", "Year End Semi Annual", "Municipal", "M", 2025, "10/19/2025", "12/31/2025", "01/30/2026"}},
                  "M_4");

    const long bridgeport = addCommittee();
    addElection(bridgeport, "M", "PR1", "2025-06-10", "M002");
    addElection(bridgeport, "M", "PR2", "2025-09-09", "M002");
    addElection(bridgeport, "M", "GEN", "2025-11-04", "M002");
    addElection(bridgeport, "M", "RUN", "2025-12-02", "M002");   // no runoff under M_2
    // Both primaries count here. 35D and PREP are measured from the first one, of 06/10, and PREE
    // from the second: 17 days before 09/09 is 08/23. The general election of 11/04 sets none of
    // these ends.
    ASSERT_TRUE(s.SetReports("01/15/2025", 2025, bridgeport, "CNC", "M", "M", "M002", "M002", 4, 2021));
    expectReports(s, 2025,
                  {{"35D", "Thirty-five Day", "Municipal", "M", 2025, "01/01/2025", "04/29/2025", "05/06/2025"},
                   {"PREP", "Pre-primary", "Municipal", "M", 2025, "04/30/2025", "05/24/2025", "05/31/2025"},
                   {"PREE", "Pre-election", "Municipal", "M", 2025, "05/25/2025", "08/23/2025", "08/30/2025"},
                   {"YESA", "Year End Semi Annual", "Municipal", "M", 2025, "08/24/2025", "12/31/2025", "01/30/2026"}},
                  "M_2");

    // M_3 without a primary counts from the general election and has no pre-primary report.
    const long clearwater = addCommittee();
    addElection(clearwater, "M", "GEN", "2025-11-04", "M003");
    // With no primary stored, 35D falls back on the general election: 42 days before 11/04 is
    // 09/23.
    ASSERT_TRUE(s.SetReports("01/15/2025", 2025, clearwater, "CNC", "M", "M", "M003", "M003", 4, 2021));
    expectReports(s, 2025,
                  {{"35D", "Thirty-five Day", "Municipal", "M", 2025, "01/01/2025", "09/23/2025", "09/30/2025"},
                   {"PREE", "Pre-election", "Municipal", "M", 2025, "09/24/2025", "10/18/2025", "10/25/2025"},
                   {"YESA", "Year End Semi Annual", "Municipal", "M", 2025, "10/19/2025", "12/31/2025", "01/30/2026"}},
                  "M_3");

    // M_4 without a runoff: the pre-runoff report has no dates and the next start is empty.
    const long noRunoff = addCommittee();
    addElection(noRunoff, "M", "GEN", "2025-10-07", "M004");
    ASSERT_TRUE(s.SetReports("01/15/2025", 2025, noRunoff, "CNC", "M", "M", "M004", "M004", 4, 2021));
    // The pre-runoff record keeps its place although it has no dates, so the year-end report is
    // still the fourth.
    ASSERT_EQ(s.Count(), 4);
    EXPECT_EQ(s.Report(3)->EndDate(), "");
    EXPECT_EQ(s.Report(3)->DueDate(), "");
    EXPECT_EQ(s.Report(4)->StartDate(), "");
}

TEST_F(Schedule, RequiredArgumentsBuildNothing)
{
    const long c = addCommittee();
    // Each row spoils one requirement and leaves the other arguments usable, so a false result can
    // be put down to that requirement.
    struct Case {
        const char* label;
        // sub is the municipality that goes with level, orgSub the one that goes with orgLevel. A
        // level of "M" needs its own code; the other code does not stand in for it.
        QString type, level, orgLevel, sub, orgSub;
        int year;
        long committee;
        // The two are refused only when both are 0; the next test shows that either one alone is
        // enough.
        int term, last;
    };
    const Case cases[] = {
        {"no type", "", "S", "S", "", "", 2023, c, 2, 2022},
        {"no level", "CNC", "", "S", "", "", 2023, c, 2, 2022},
        {"no followed level", "CNC", "S", "", "", "", 2023, c, 2, 2022},
        {"no year", "CNC", "S", "S", "", "", 0, c, 2, 2022},
        {"no committee", "CNC", "S", "S", "", "", 2023, 0, 2, 2022},
        {"municipal without municipality", "CNC", "M", "M", "", "M002", 2023, c, 2, 2022},
        {"following a municipality without its code", "CNC", "S", "M", "", "", 2023, c, 2, 2022},
        {"no term at all", "CNC", "S", "S", "", "", 2023, c, 0, 0},
    };
    for (const Case& k : cases) {
        // A new object for each case, so the count of 0 cannot come from an earlier one.
        clsReportSchedule s;
        EXPECT_FALSE(s.SetReports("06/01/2023", k.year, k.committee, k.type, k.level, k.orgLevel, k.sub, k.orgSub,
                                  k.term, k.last))
            << k.label;
        EXPECT_EQ(s.Count(), 0) << k.label;
    }
}

TEST_F(Schedule, NoTermLengthTakesTheReportYearAsElectionYear)
{
    const long c = addCommittee();
    clsReportSchedule s;
    ASSERT_TRUE(s.SetReports("06/01/2023", 2023, c, "CNC", "S", "S", "", "", 0, 2022));
    ASSERT_EQ(s.Count(), 4);
    // As 2023 becomes its own election year, the schedule has quarterlies where a term of 2 from
    // 2022 gives the semi-annual pair.
    EXPECT_EQ(s.Report(1)->ReportType(), "QTR1");
    EXPECT_EQ(s.Report(1)->ElectionYear(), 2023);
    // A term without a last election counts the series from year 0.
    ASSERT_TRUE(s.SetReports("06/01/2023", 2023, c, "CNC", "S", "S", "", "", 4, 0));
    // Counting by fours from 0 reaches 2020 and then 2024, the first of the series not before
    // 2023.
    EXPECT_EQ(s.Report(1)->ElectionYear(), 2024);
}

TEST_F(Schedule, FailedQueriesAndBadDates)
{
    const long c = addCommittee();
    clsReportSchedule s;
    // A committee whose dates cannot be read is no committee without dates: the read raises.
    exec("alter table comm_info rename to comm_info_gone");
    try {
        s.SetReports("06/01/2023", 2023, c, "CNC", "S", "S", "", "", 2, 2022);
        FAIL() << "no error raised";
    } catch (...) {
        EXPECT_EQ(tw::currentError().number, tw::err::DbGeneric);
        EXPECT_TRUE(tw::currentError().description.contains("comm_info")) << tw::currentError().description.toStdString();
    }
    // The error comes before a record is built, so the schedule stays empty.
    EXPECT_EQ(s.Count(), 0);
    // The table is restored first, so that the next error can only come from the unreadable as-of
    // date.
    exec("alter table comm_info_gone rename to comm_info");
    try {
        s.SetReports("someday", 2023, c, "CNC", "S", "S", "", "", 2, 2022);
        FAIL() << "no error raised";
    } catch (...) {
        EXPECT_EQ(tw::currentError().number, tw::err::TypeMismatch);
    }
    // Without the connection the committee look-up raises to the caller.
    modGlobal::gDBConnection1.reset();
    clsReportSchedule t;
    try {
        t.SetReports("06/01/2023", 2023, c, "CNC", "S", "S", "", "", 2, 2022);
        FAIL() << "no error raised";
    } catch (...) {
        EXPECT_EQ(tw::currentError().number, tw::err::ObjectNotSet);
    }
}

// Each read of the schedule that the books refuse raises to the caller, never a schedule worked
// out without the committee's dates, its elections or its municipality's schedule type.
TEST_F(Schedule, AReadTheBooksRefuseRaises)
{
    const long county = addCommittee();
    addElection(county, "C", "GEN", "2024-11-05");
    const long state = addCommittee();
    addElection(state, "S", "PR1", "2024-03-05");
    addElection(state, "S", "GEN", "2024-11-05");
    const long town = addCommittee();
    addElection(town, "M", "GEN", "2025-10-07", "M004");
    struct Case {
        // Chosen so that it picks out one of the reads SetReports makes; it has to be kept in step
        // with the SQL of that read.
        const char* sql;   // a part of the refused read's SQL
        long committee;
        int year;
        const char* level;
        const char* sub;
        int lastElection;
    };
    // With a term of 4, each last election puts the next one in the row's report year: 2020 leads
    // to 2024 and 2021 to 2025. That makes four records, where an off year would make two.
    const Case cases[] = {
        {"select org_date, ref_date from comm_info", state, 2024, "S", "", 2020},
        {"order by election_date limit 1", county, 2024, "C", "005", 2020},
        {"select schedule_type_code from lk_municipality", town, 2025, "M", "M004", 2021},
        {"select election_type_code, election_date from comm_election", state, 2024, "S", "", 2020},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sql);
        const QString asOf = QString("01/15/%1").arg(k.year);
        // Only the municipal row follows a municipality; the county row has the code 005 as its
        // own and none for the followed level.
        const QString orgSub = QString(k.level) == "M" ? k.sub : "";
        clsReportSchedule s;
        // A run without the fault comes first. It proves that the arguments build a full schedule,
        // so the failure below is due to the refused read.
        ASSERT_TRUE(s.SetReports(asOf, k.year, k.committee, "CNC", k.level, k.level, k.sub, orgSub, 4, k.lastElection));
        ASSERT_EQ(s.Count(), 4) << "the refused read is one the schedule makes";
        failReads(k.sql);
        // A second object, since the first already holds four records and would hide a schedule
        // left empty.
        clsReportSchedule refused;
        try {
            refused.SetReports(asOf, k.year, k.committee, "CNC", k.level, k.level, k.sub, orgSub, 4, k.lastElection);
            // Does not leave the test, so the fault is still cleared below and the remaining rows
            // still run.
            ADD_FAILURE() << "no error raised";
        } catch (...) {
            EXPECT_EQ(tw::currentError().number, tw::err::DbGeneric);
            EXPECT_TRUE(tw::currentError().description.contains("disk I/O error"))
                << tw::currentError().description.toStdString();
        }
        EXPECT_EQ(refused.Count(), 0);
        // The fault is shared state that outlives this round; left in place, it would spoil the
        // next row's run without a fault.
        twtest::RefusingConnection::failsReads() = {};
    }
}

// The real connection, except that a holiday look-up raises.
class HolidayFailingConnection : public tw::db::DbConnection {
public:
    // Takes a share in the real connection and hands nearly every call on to it, so the rest of
    // the schedule's SQL runs on the fixture's own database.
    explicit HolidayFailingConnection(tw::db::DbConnectionPtr real) : real_(std::move(real)) {}
    bool InTransaction() const override { return real_->InTransaction(); }
    void SetConnectionKind(long kind) override { real_->SetConnectionKind(kind); }
    long ConnectionKind() const override { return real_->ConnectionKind(); }
    void FinishProcedure(tw::Value& out) override { real_->FinishProcedure(out); }
    QString PrepareProcedure(const QString& name) override { return real_->PrepareProcedure(name); }
    QString AddParameter(const QString& name, const tw::Value& value) override { return real_->AddParameter(name, value); }
    tw::Value GetParameter(const QString& name) override { return real_->GetParameter(name); }
    QString RunProcedure(long& out, bool returnRows, tw::db::RecordsetPtr& rs, long reserved) override
    {
        return real_->RunProcedure(out, returnRows, rs, reserved);
    }
    QString ExecuteSql(const QString& sql, tw::db::RecordsetPtr& rs, bool readOnly, bool scrollable) override
    {
        // Goes to this object's own overload and not straight to real_, so that a holiday query
        // without parameters meets the check below as well.
        return ExecuteSql(sql, {}, rs, readOnly, scrollable);
    }
    QString ExecuteSql(const QString& sql, const std::vector<tw::Value>& params, tw::db::RecordsetPtr& rs, bool readOnly,
                       bool scrollable) override
    {
        // Matches the table name anywhere in the SQL, with case taken into account; other
        // statements pass through unchanged.
        if (sql.contains("Default_Holiday"))
            tw::raiseError(3044, "DbConnection", "The holiday table cannot be read.");
        return real_->ExecuteSql(sql, params, rs, readOnly, scrollable);
    }
    void Connect(const QString& database, const QString& server, const QString& user, const QString& password,
                 bool trusted, long r1, const QString& r2, const QString& r3, bool& opened) override
    {
        real_->Connect(database, server, user, password, trusted, r1, r2, r3, opened);
    }
    void BeginTransaction() override { real_->BeginTransaction(); }
    void EndTransaction(bool commit) override { real_->EndTransaction(commit); }
    int TransactionDepth() const override { return real_->TransactionDepth(); }
    bool InnerPartRolledBack() const override { return real_->InnerPartRolledBack(); }
    QString FormatDateLiteral(const QString& value, const QString& format) override
    {
        return real_->FormatDateLiteral(value, format);
    }
    QString EscapeText(const QString& text) override { return real_->EscapeText(text); }
    long RowsAffected() const override { return real_->RowsAffected(); }
    bool IsOpen() const override { return real_->IsOpen(); }

private:
    // Keeps the wrapped connection alive once the global pointer has been set to the wrapper.
    tw::db::DbConnectionPtr real_;
};

TEST_F(Schedule, BuilderErrorsNameTheBuilderAndKeepWhatWasBuilt)
{
    const long c = addCommittee();
    // The argument copies the old pointer before the assignment replaces it, so the wrapper holds
    // the real connection and not itself.
    modGlobal::gDBConnection1 = std::make_shared<HolidayFailingConnection>(modGlobal::gDBConnection1);
    // No primary stored: the first quarter has no end to count business days from, so it is built
    // before the second quarter's due date asks for a holiday.
    addElection(c, "S", "GEN", "2024-11-05");
    clsReportSchedule s;
    try {
        s.SetReports("01/15/2024", 2024, c, "CNC", "S", "S", "", "", 2, 2022);
        FAIL() << "no error raised";
    } catch (...) {
        const tw::ErrorInfo e = tw::currentError();
        EXPECT_EQ(e.number, 3044);
        // The source starts with where the error was raised, and each routine on the way up adds
        // its name, so it reads from the innermost to the outermost.
        EXPECT_EQ(e.source, "DbConnection [GetData] [clsReportSchedule.IsHoliday] [clsReportSchedule.AddQuarterlyReports]");
    }
    // Records are stored as they are worked out, so a builder that fails half-way leaves those
    // before the failure. A caller that catches the error must not take a count above 0 for a
    // complete schedule.
    ASSERT_EQ(s.Count(), 1);
    EXPECT_EQ(s.Report(1)->ReportType(), "QTR1");

    // The semi-annual builder counts no business days.
    clsReportSchedule offYear;
    // Runs on the same failing connection. The pair is due on fixed last Fridays, so no holiday is
    // looked up and the call succeeds.
    EXPECT_TRUE(offYear.SetReports("01/15/2023", 2023, c, "CNC", "S", "S", "", "", 2, 2022));
    EXPECT_EQ(offYear.Count(), 2);
}

TEST_F(Schedule, MatchAndReportLookups)
{
    clsReportSchedule s;
    EXPECT_EQ(s.Count(), 0);
    // The result has three meanings: -1 for a schedule with no records, 0 for no match, and
    // otherwise the position, counted from 1, that Report() takes. The arguments are schedule
    // letter, election year, report year and type.
    EXPECT_EQ(s.MatchReport("S", 2024, 2023, "MYSA"), -1);
    EXPECT_EQ(s.Report(1), nullptr);

    const long c = addCommittee();
    ASSERT_TRUE(s.SetReports("06/15/2005", 2005, c, "CNC", "S", "S", "", "", 2, 2004));
    ASSERT_EQ(s.Count(), 2);
    EXPECT_EQ(s.MatchReport("S", 2006, 2005, "MYSA"), 1);
    // The records carry "S"; for a report year from 2004 on, "F" finds them too.
    EXPECT_EQ(s.MatchReport("F", 2006, 2005, "YESA"), 2);
    EXPECT_EQ(s.MatchReport("S", 2006, 2005, "QTR1"), 0);
    // The type and the report year fit, but the records belong to the 2006 election.
    EXPECT_EQ(s.MatchReport("S", 2004, 2005, "MYSA"), 0);
    EXPECT_EQ(s.MatchReport("M", 2006, 2005, "MYSA"), 0);
    // Positions run from 1 to Count(); 0 and Count() + 1 give a null pointer, so a caller has to
    // check before using the result.
    EXPECT_EQ(s.Report(0), nullptr);
    EXPECT_EQ(s.Report(s.Count() + 1), nullptr);
    EXPECT_EQ(s.Report(s.Count())->ReportType(), "YESA");

    // Before 2004 a federal letter is matched as it is.
    s.Report(1)->setScheduleTypeCode("F");
    s.Report(1)->setReportYear(2003);
    EXPECT_EQ(s.MatchReport("F", 2006, 2003, "MYSA"), 1);
}

TEST_F(Schedule, ReportRecord)
{
    clsReport r;
    r.AddReport(2024, 2024, "01/01/2024", "03/31/2024", "04/10/2024", "First Quarter Plus", "QTR1", "State", "S");
    EXPECT_TRUE(r.Exists(2024, 2024, "01/01/2024", "03/31/2024", "04/10/2024", "First Quarter Plus", "QTR1", "State", "S"));
    // Exists compares texts, not days: 1/1/2024 is the same day as 01/01/2024 and still does not
    // match. The "state" case below shows that letter case counts too.
    EXPECT_FALSE(r.Exists(2024, 2024, "1/1/2024", "03/31/2024", "04/10/2024", "First Quarter Plus", "QTR1", "State", "S"));
    EXPECT_FALSE(r.Exists(2026, 2024, "01/01/2024", "03/31/2024", "04/10/2024", "First Quarter Plus", "QTR1", "State", "S"));
    EXPECT_FALSE(r.Exists(2024, 2024, "01/01/2024", "03/31/2024", "04/10/2024", "First Quarter Plus", "QTR1", "state", "S"));

    struct Case {
        const char* date;
        // When true, a date inside the period is accepted only if the report also has a submit or
        // an audit date.
        bool mustBeFiled;
        bool expected;
    };
    // Both ends belong to the period: 01/01 and 03/31 are inside, 12/31 and 04/01 outside. Here
    // dates are compared as days, so 2/15/2024 is accepted; an empty or unreadable text gives
    // false and no error.
    const Case unfiled[] = {{"01/01/2024", false, true}, {"03/31/2024", false, true}, {"2/15/2024", false, true},
                            {"12/31/2023", false, false}, {"04/01/2024", false, false}, {"", false, false},
                            {"not a date", false, false}, {"02/15/2024", true, false}};
    for (const Case& c : unfiled)
        EXPECT_EQ(r.CheckDate(c.date, c.mustBeFiled), c.expected) << c.date << " " << c.mustBeFiled;
    r.setSubmitDate("4/9/2024");
    EXPECT_EQ(r.SubmitDate(), "04/09/2024");
    EXPECT_TRUE(r.CheckDate("02/15/2024", true));
    // The submit date is cleared first, so that the audit date alone has to count as filed.
    r.setSubmitDate("");
    r.setAuditDate("04/02/2024");
    EXPECT_TRUE(r.CheckDate("02/15/2024", true));

    // The date setters keep date texts as "mm/dd/yyyy" and nothing else.
    r.setStartDate("2024-01-02");
    r.setEndDate("3/30/2024");
    // A text that is no date is stored as empty and raises nothing, so a mistyped date looks the
    // same as a missing one.
    r.setDueDate("someday");
    EXPECT_EQ(r.StartDate(), "01/02/2024");
    EXPECT_EQ(r.EndDate(), "03/30/2024");
    EXPECT_EQ(r.DueDate(), "");
}

TEST_F(Schedule, ElectionTermNextElectionYear)
{
    struct Case {
        int last, cycle, year, next;
    };
    // The result lies strictly after the given year: for 2022 every two years, 2024 gives 2026 and
    // not 2024. Every four years the series runs 2022, 2026, 2030, 2034, so 2031 gives 2034. With
    // a cycle of 0 or less the year is ignored and the answer is the last election plus one, 2023.
    const Case cases[] = {{2022, 2, 2023, 2024}, {2022, 2, 2024, 2026}, {2022, 2, 2020, 2022}, {2022, 2, 2021, 2022},
                          {2022, 2, 2022, 2024}, {2022, 4, 2031, 2034}, {2022, 0, 2023, 2023}, {2022, 0, 1990, 2023},
                          {2022, 0, 2040, 2023}, {2022, -2, 2040, 2023}};
    for (const Case& k : cases) {
        const long id = insert("comm_info", {{"Comm_name", "TERM"}, {"last_election_year", k.last},
                                             {"election_cycle_length", k.cycle}});
        clsElection e;
        e.setCommitteeID(id);
        ASSERT_TRUE(e.GetTermData());
        EXPECT_EQ(e.LastElectionYear(), k.last);
        EXPECT_EQ(e.ElectionCycleLength(), k.cycle);
        EXPECT_EQ(e.NextElectionYear(k.year), k.next) << k.last << " every " << k.cycle << " after " << k.year;
        // 0 means the current election year, which is the one after the last.
        EXPECT_EQ(e.NextElectionYear(0), e.NextElectionYear(e.CurrentElectionYear()));
    }
    const long id = insert("comm_info", {{"Comm_name", "TERM"}, {"last_election_year", 2022}, {"election_cycle_length", 2}});
    insert("comm_election", {{"Committee_id", id}, {"election_type_code", "GEN"}, {"election_date", "2024-11-05"}});
    insert("comm_election", {{"Committee_id", id}, {"election_type_code", "PR1"}, {"election_date", "2024-03-05"}});
    clsElection e;
    e.setCommitteeID(id);
    ASSERT_TRUE(e.GetTermData());
    EXPECT_EQ(e.CurrentElectionYear(), 2024);
    // GetTermData reads the term alone; the elections stay unread until GetElectionData is called.
    EXPECT_EQ(e.Count(), 0);
    ASSERT_TRUE(e.GetElectionData());
    EXPECT_EQ(e.Count(), 2);
    EXPECT_TRUE(boxes->shown.empty());

    // A failed read shows the error box and says so.
    modGlobal::gDBConnection1.reset();
    // Unlike clsReportSchedule, which raises to its caller, this class reports the error in a box
    // and returns false.
    EXPECT_FALSE(e.GetTermData());
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving election term information.")) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("[clsElection.GetTermData]"));
}

// A term or an election list the books refuse to read fails in its box, never as a committee
// without a term or without elections.
TEST_F(Schedule, ElectionTermOrListTheBooksRefuseIsAFailureInItsBox)
{
    const long id = insert("comm_info", {{"Comm_name", "TERM"}, {"last_election_year", 2022}, {"election_cycle_length", 2}});
    insert("comm_election", {{"Committee_id", id}, {"election_type_code", "GEN"}, {"election_date", "2024-11-05"}});
    struct Case {
        const char* sql;   // a part of the refused read's SQL
        // A pointer to the loading method, so that one loop can run both loads through the same
        // checks.
        bool (clsElection::*load)();
        // The term load opens its box with a sentence of its own; the election list load has none,
        // so its text begins with the line break.
        const char* box;   // how the box begins
        const char* procedure;
    };
    const Case cases[] = {
        {"election_cycle_length from comm_info", &clsElection::GetTermData, "Error retrieving election term information.\r\n",
         "[clsElection.GetTermData]"},
        {"from comm_election where Committee_id", &clsElection::GetElectionData, "\r\n", "[clsElection.GetElectionData]"},
    };
    for (const Case& k : cases) {
        // The read may fail at once or after a row has come back; in the second case a partly read
        // list must not be kept either.
        for (const twtest::ReadFault fault : {twtest::ReadFault::AtFirstStep, twtest::ReadFault::AfterFirstRow}) {
            SCOPED_TRACE(QString("%1, %2").arg(k.sql).arg(int(fault)).toStdString());
            failReads(k.sql, fault);
            // Boxes of the round before are dropped, so the count of 1 below belongs to this load.
            boxes->clear();
            clsElection e;
            e.setCommitteeID(id);
            // The brackets around e.*k.load are needed, because a call binds more tightly than the
            // member pointer operator.
            EXPECT_FALSE((e.*k.load)());
            ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
            EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
            EXPECT_TRUE(boxes->shown[0].text.startsWith(k.box)) << boxes->shown[0].text.toStdString();
            EXPECT_TRUE(boxes->shown[0].text.contains(k.procedure));
            EXPECT_TRUE(boxes->shown[0].text.contains("disk I/O error"));
            // Both values are at their unloaded state, so nothing read before the fault is left in
            // the object.
            EXPECT_EQ(e.LastElectionYear(), 0);
            EXPECT_EQ(e.Count(), 0);
            // The fault is cleared here, before the next round sets its own.
            twtest::RefusingConnection::failsReads() = {};
        }
    }
}

TEST_F(Schedule, ElectionTermUnloaded)
{
    clsElection e;
    EXPECT_EQ(e.LastElectionYear(), 0);
    EXPECT_EQ(e.ElectionCycleLength(), 0);
    EXPECT_EQ(e.CurrentElectionYear(), 0);
    EXPECT_EQ(e.Count(), 0);
    // Nothing loaded: from this calendar year (2026 on the test clock), plus one without a cycle.
    EXPECT_EQ(e.NextElectionYear(2024), 2027);
    EXPECT_EQ(e.NextElectionYear(0), 2027);
    e.setCommitteeID(5);
    e.Add("a", "b");
    // Delete empties the list of elections but keeps the committee id set above.
    e.Delete();
    EXPECT_EQ(e.CommitteeID(), 5);
    EXPECT_EQ(e.Count(), 0);
}

}
