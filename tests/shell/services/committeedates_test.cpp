// The current committee's election-cycle, election-period and reporting-period dates.
#include "AppError.h"
#include "RefusingConnection.h"
#include "ServiceFixture.h"
#include "clsCommitteeInfo.h"
#include "modGlobal.h"

#include <functional>

namespace {

// The comm_info columns that vary between cases. The left-out arguments give a candidate committee
// with a four-year cycle ending in 2012 and no dates, so load({}) already stores a usable
// committee.
struct Facts {
    // In the initializers the name inside the parentheses is the parameter, which hides the
    // member, so type(std::move(type)) moves the argument into the field. Having a constructor
    // lets a case name just the leading values, as in {"PAC", 0, 0}.
    Facts(QString type = "CNC", int term = 4, int lastElection = 2012, QString orgDate = {}, QString refDate = {})
        : type(std::move(type)), term(term), lastElection(lastElection), orgDate(std::move(orgDate)),
          refDate(std::move(refDate))
    {
    }
    QString type;
    int term;
    int lastElection;
    QString orgDate;   // storage form, "" for none
    QString refDate;
    // Not a constructor argument: it stays "S" unless a test assigns it after construction.
    QString level = "S";
};

// One comm_election row. addCommittee writes commType to comm_type_code, and its default matches
// the default committee type, so a second primary counts for a candidate unless the case says
// otherwise.
struct Election {
    QString date;   // storage form
    QString type;
    QString commType = "CNC";
};

using Rule = std::function<QString(const clsCommitteeInfo&)>;

// These helpers turn a method call into a value a case table can hold. The date is captured by
// copy because the returned function runs long after the helper's argument is gone.
Rule cycleStart(QString d) { return [d](const clsCommitteeInfo& c) { return c.GetCycleStartDate(d); }; }
Rule cycleEnd(QString d) { return [d](const clsCommitteeInfo& c) { return c.GetCycleEndDate(d); }; }
// The optional second date decides which of the period rules applies, while d stays the date asked
// about. Left empty, d decides by itself: 06/01/2010 is answered from the elections, but with rule
// date 12/31/2006 it is answered from the cycle.
Rule electionStart(QString d, QString rule = {})
{
    return [d, rule](const clsCommitteeInfo& c) { return c.GetElectionStartDate(d, rule); };
}
Rule electionEnd(QString d) { return [d](const clsCommitteeInfo& c) { return c.GetElectionEndDate(d); }; }
Rule periodStart(QString d) { return [d](const clsCommitteeInfo& c) { return c.GetReportingPeriodStartDate(d); }; }

class CommitteeDates : public twtest::ServiceFixture {
protected:
    // Stores the committee first, because its new id is the Committee_id that ties the election
    // rows to it.
    long addCommittee(const Facts& f, const std::vector<Election>& elections = {})
    {
        // A missing date goes in as an empty Value and not as an empty text, so the column holds
        // no date at all.
        auto orNull = [](const QString& s) { return s.isEmpty() ? tw::Value() : tw::Value(s); };
        const long id = insert("comm_info", {{"Comm_name", "TEST COMMITTEE"},
                                             {"comm_type_code", f.type},
                                             {"comm_level_code", f.level},
                                             {"election_cycle_length", f.term},
                                             {"last_election_year", f.lastElection},
                                             {"org_date", orNull(f.orgDate)},
                                             {"ref_date", orNull(f.refDate)}});
        for (const Election& e : elections)
            insert("comm_election", {{"Committee_id", id},
                                     {"election_date", e.date},
                                     {"election_type_code", e.type},
                                     {"comm_type_code", e.commType}});
        return id;
    }

    // Stores a new committee and loads it into a new object, so a case sees no rows or facts of
    // the case before it. The id has to be set before GetCommitteeInfo, which loads the committee
    // of that id.
    clsCommitteeInfo load(const Facts& f, const std::vector<Election>& elections = {})
    {
        clsCommitteeInfo c;
        c.setID(addCommittee(f, elections));
        EXPECT_TRUE(c.GetCommitteeInfo());
        return c;
    }

    // The error a rule raised, or number 0 when it raised none.
    static tw::ErrorInfo raised(const std::function<void()>& f)
    {
        // currentError is asked inside the handler, while the exception is still being handled.
        // Returning the result by value lets the caller check it after the handler has ended.
        try {
            f();
        } catch (...) {
            return tw::currentError();
        }
        return {};
    }
};

// One table for the date rules. The answers are compared as text, so the padding matters too: the
// cycle start is "1/1/2009", but the reporting period start is "04/22/2012" and the open start of
// an election period is "01/01/1900".
TEST_F(CommitteeDates, RulesByCase)
{
    const Facts cycle2012{};   // candidate committee, 4-year cycle ending 2012, no organisation date
    Facts organized2009 = cycle2012;
    organized2009.orgDate = "2009-06-01";
    Facts organized2010 = cycle2012;
    organized2010.orgDate = "2010-06-01";
    // Organised on 08/01/2015, after the 07/04/2015 the cases ask about. The expected start is
    // still 1/1/2015, so a legal fund's calendar year is not moved by its organisation date as a
    // candidate's cycle is.
    const Facts legalFund{"LEF", 4, 2012, "2015-08-01"};
    // A referendum committee's cycle reaches a hundred years to each side of the referendum:
    // 11/04/2008 gives 11/04/1908 to 11/04/2108, whatever the cycle length and election year say.
    const Facts referendum{"REF", 4, 2012, "2008-01-01", "2008-11-04"};
    // Neither 1900 nor 2100 is a leap year, so a hundred years from 02/29/2000 must fall back to
    // 02/28 at both ends.
    const Facts leapReferendum{"REF", 4, 2012, "1990-01-01", "2000-02-29"};
    // A cycle length of 0 cannot divide the years into cycles, so the calendar year of the date
    // asked about takes its place.
    const Facts noCycle{"PAC", 0, 0};
    // Four years ending in 2018 run from 1/1/2015 to 12/31/2018. Those are the bounds an election
    // period falls back to when no primary lies nearer.
    const Facts cycle2018{"CNC", 4, 2018};
    Facts cycle2018Organized = cycle2018;
    // Later than 3/16/2016, the day after the March primary, so the start of the cycle wins over
    // the primary.
    cycle2018Organized.orgDate = "2016-04-01";
    // A two-year cycle ends on 12/31/2016, before the primary of 5/8/2018, so the end of the cycle
    // wins.
    const Facts cycle2016Short{"CNC", 2, 2016};
    const Facts cycle2006{"CNC", 4, 2006};
    Facts cycle2006Organized2003 = cycle2006;
    cycle2006Organized2003.orgDate = "2003-06-01";
    Facts cycle2006Organized2005 = cycle2006;
    // Organised after the 03/15/2005 asked about. The old rule then starts the period on 6/1/2005
    // but gives no end, and the reporting period has no start.
    cycle2006Organized2005.orgDate = "2005-06-01";
    Facts cycle2012Organized = cycle2012;
    cycle2012Organized.orgDate = "2009-01-01";
    Facts cycle2014{"CNC", 4, 2014};

    // The OTH election of 05/20/2016 lies closer to 06/01/2016 than the March primary does. The
    // expected start of 3/16/2016 shows that from 2014 on it does not bound a period.
    const std::vector<Election> primaries2016{{"2016-03-15", "PR1"}, {"2018-05-08", "PR1"}, {"2016-05-20", "OTH"}};
    // The PR2 row carries the committee's own type, so it moves the start from 3/16/2016 to
    // 5/2/2016, the day after it. The next list differs just in the type on that row, which is
    // enough to leave the start at 3/16/2016.
    const std::vector<Election> candidateSecondPrimary{{"2016-03-15", "PR1"}, {"2016-05-01", "PR2", "CNC"}};
    const std::vector<Election> otherSecondPrimary{{"2016-03-15", "PR1"}, {"2016-05-01", "PR2", "PAC"}};
    // Neither row is a primary, yet both bound the period around 06/01/2010. Here the period
    // starts on the election day itself, 11/2/2009, and not on the day after as it does from 2014
    // on.
    const std::vector<Election> elections2009to2012{{"2009-11-02", "OTH"}, {"2012-11-06", "GEN"}};

    struct Case {
        const char* what;
        Facts facts;
        std::vector<Election> elections;
        Rule rule;
        // An empty text means the rule has no answer for the input, which is different from
        // raising an error.
        QString expected;
    };
    // Worked example for the cycle: length 4 and last election 2012 give 2009 to 2012, and
    // 01/01/2013 falls into the next one, ending 12/31/2016. For the reporting period, the 2012
    // primary is Tuesday 05/08, the day after the first Monday in May; sixteen days earlier is
    // 04/22. A date before that, such as 03/01/2012, gets the start of its year, and 01/01/2012
    // itself gets nothing.
    const Case cases[] = {
        // election cycle
        {"cycle start", cycle2012, {}, cycleStart("03/15/2010"), "1/1/2009"},
        {"cycle end", cycle2012, {}, cycleEnd("03/15/2010"), "12/31/2012"},
        {"cycle start after organising", organized2009, {}, cycleStart("03/15/2010"), "6/1/2009"},
        {"organised after the date", organized2010, {}, cycleStart("03/15/2010"), "6/1/2010"},
        {"cycle end ignores organising", organized2010, {}, cycleEnd("03/15/2010"), "12/31/2012"},
        {"cycle start in an election year", cycle2012, {}, cycleStart("11/06/2012"), "1/1/2009"},
        {"next cycle", cycle2012, {}, cycleEnd("01/01/2013"), "12/31/2016"},
        {"legal fund start", legalFund, {}, cycleStart("07/04/2015"), "1/1/2015"},
        {"legal fund end", legalFund, {}, cycleEnd("07/04/2015"), "12/31/2015"},
        {"referendum start", referendum, {}, cycleStart("06/01/2008"), "11/04/1908"},
        {"referendum end", referendum, {}, cycleEnd("06/01/2008"), "11/04/2108"},
        {"referendum on a leap day, start", leapReferendum, {}, cycleStart("06/01/2000"), "02/28/1900"},
        {"referendum on a leap day, end", leapReferendum, {}, cycleEnd("06/01/2000"), "02/28/2100"},
        {"no cycle length: calendar year start", noCycle, {}, cycleStart("03/15/2010"), "1/1/2010"},
        {"no cycle length: calendar year end", noCycle, {}, cycleEnd("03/15/2010"), "12/31/2010"},
        {"no date", cycle2012, {}, cycleStart(""), ""},
        {"not a date", cycle2012, {}, cycleEnd("13/45/2010"), ""},

        // election period from 2014: between primaries, within the cycle
        {"day after the last primary", cycle2018, primaries2016, electionStart("06/01/2016"), "3/16/2016"},
        {"next primary", cycle2018, primaries2016, electionEnd("06/01/2016"), "5/8/2018"},
        {"primary on the date ends the period", cycle2018, primaries2016, electionEnd("05/08/2018"), "5/8/2018"},
        {"cycle start when later", cycle2018Organized, primaries2016, electionStart("06/01/2016"), "4/1/2016"},
        {"cycle end when earlier", cycle2016Short, primaries2016, electionEnd("06/01/2016"), "12/31/2016"},
        {"no primary before: cycle start", cycle2018, {}, electionStart("06/01/2016"), "1/1/2015"},
        {"no primary after: cycle end", cycle2018, {}, electionEnd("06/01/2016"), "12/31/2018"},
        {"a candidate's second primary counts", cycle2018, candidateSecondPrimary, electionStart("06/01/2016"),
         "5/2/2016"},
        {"another committee type's second primary does not", cycle2018, otherSecondPrimary,
         electionStart("06/01/2016"), "3/16/2016"},

        // election period 2007 to 2013: between elections of any type
        {"no election before", cycle2012, {}, electionStart("06/01/2010"), "01/01/1900"},
        {"no election after", cycle2012, {}, electionEnd("06/01/2010"), "01/01/3000"},
        {"last election itself", cycle2012, elections2009to2012, electionStart("06/01/2010"), "11/2/2009"},
        {"next election", cycle2012, elections2009to2012, electionEnd("06/01/2010"), "11/6/2012"},
        {"an election on the date is not before it", cycle2012, elections2009to2012,
         electionStart("11/02/2009"), "01/01/1900"},

        // election period before 2007: from the cycle
        {"old start", cycle2006, {}, electionStart("03/15/2005"), "1/1/2003"},
        {"old end", cycle2006, {}, electionEnd("03/15/2005"), "12/31/2006"},
        {"old start after organising", cycle2006Organized2003, {}, electionStart("03/15/2005"), "6/1/2003"},
        {"old start, organised after the date", cycle2006Organized2005, {}, electionStart("03/15/2005"),
         "6/1/2005"},
        {"old end, organised after the date: no period", cycle2006Organized2005, {}, electionEnd("03/15/2005"), ""},
        {"old end after organising", cycle2006Organized2003, {}, electionEnd("03/15/2005"), "12/31/2006"},
        {"old start without cycle length", noCycle, {}, electionStart("03/15/2005"), "1/1/2005"},
        {"rule date picks the old rule", cycle2012, elections2009to2012, electionStart("06/01/2010", "12/31/2006"),
         "1/1/2009"},
        {"rule date picks the new rule", cycle2006, {{"2006-11-07", "GEN"}}, electionStart("06/01/2006", "01/01/2007"),
         "01/01/1900"},

        // reporting period of a non-participating candidate
        {"sixteen days before the primary", cycle2012Organized, {}, periodStart("05/01/2012"), "04/22/2012"},
        {"year start", cycle2012Organized, {}, periodStart("03/01/2012"), "01/01/2012"},
        {"year start is not before the date", cycle2012Organized, {}, periodStart("01/01/2012"), ""},
        {"primary of 2014", cycle2014, {}, periodStart("05/01/2014"), "04/20/2014"},
        {"organised after the date", cycle2006Organized2005, {}, periodStart("03/15/2005"), ""},
        {"no date", cycle2012, {}, periodStart(""), ""},
        {"not a date", cycle2012, {}, periodStart("no date"), ""},
    };
    for (const Case& c : cases) {
        // Adds the name of the case to a failure message, since the checks below are the same
        // source line for the whole table.
        SCOPED_TRACE(c.what);
        const clsCommitteeInfo info = load(c.facts, c.elections);
        // Converted to std::string so that a mismatch prints as readable text.
        EXPECT_EQ(c.rule(info).toStdString(), c.expected.toStdString());
    }
}

// The next election year is the first one at or after the year asked that lies a whole number of
// cycles from the last election: with 2012 and length 4, 2009 gives 2012, 2003 gives 2004 and 2013
// gives 2016. An election year is its own next one.
TEST_F(CommitteeDates, NextElectionYear)
{
    const clsCommitteeInfo c = load({});
    const std::pair<int, int> cases[] = {{2009, 2012}, {2008, 2008}, {2003, 2004}, {2013, 2016}, {2012, 2012}};
    for (const auto& [year, next] : cases)
        EXPECT_EQ(c.GetNextElectionYear(year), next) << year;
    EXPECT_EQ(c.GetLastElectionYear(2013), 2012);

    // The length is 0 although a last election year is stored. Both methods answer 0 and do not
    // divide by the length.
    const clsCommitteeInfo none = load({"PAC", 0, 2012});
    EXPECT_EQ(none.GetNextElectionYear(2013), 0);
    EXPECT_EQ(none.GetLastElectionYear(2013), 0);

    // Years are 16-bit: the year after the last one is an overflow.
    const clsCommitteeInfo edge = load({"CNC", 4, 32764});
    // 32764 is itself an election year, so nothing is added and the result still fits.
    EXPECT_EQ(edge.GetNextElectionYear(32764), 32764);
    // The next election after 32764 would be 32764 + 4 = 32768, one more than a 16-bit year can
    // hold. It has to raise and not wrap to a negative year.
    EXPECT_EQ(raised([&] { edge.GetNextElectionYear(32765); }).number, tw::err::Overflow);
}

// An error's source text grows by one bracketed name for each rule it passes through, innermost
// first. The tests compare its end, which shows the path the call took.
TEST_F(CommitteeDates, UnusableInputsRaiseWithTheRuleName)
{
    // A referendum committee whose ref_date is empty, so there is no date to count the hundred
    // years from.
    const clsCommitteeInfo noReferendumDate = load({"REF", 4, 2012, "2008-01-01"});
    const clsCommitteeInfo noCycle = load({"PAC", 0, 0});
    // The default committee is fully usable; the empty date passed to it is what raises.
    // GetCycleStartDate answers the same empty date with an empty text, so the two methods cannot
    // be swapped freely.
    const clsCommitteeInfo plain = load({});
    struct Case {
        const char* what;
        std::function<void()> call;
        QString sourceEnd;
    };
    // In the third case 06/01/2008 lies in the years bounded by elections, yet the source names
    // GetCycleStartDate first: a referendum committee's election start is taken from its cycle.
    // The lambdas capture by reference, so the three committees must outlive this table.
    const Case cases[] = {
        {"referendum start", [&] { noReferendumDate.GetCycleStartDate("06/01/2008"); },
         " [clsCommitteeInfo.GetCycleStartDate]"},
        {"referendum end", [&] { noReferendumDate.GetCycleEndDate("06/01/2008"); },
         " [clsCommitteeInfo.GetCycleEndDate]"},
        {"election start of the referendum", [&] { noReferendumDate.GetElectionStartDate("06/01/2008"); },
         " [clsCommitteeInfo.GetCycleStartDate] [clsCommitteeInfo.GetElectionStartDate]"},
        {"no date for the election start", [&] { plain.GetElectionStartDate("", ""); },
         " [clsCommitteeInfo.GetElectionStartDate]"},
        {"no date for the election end", [&] { plain.GetElectionEndDate(""); },
         " [clsCommitteeInfo.GetElectionEndDate]"},
        {"no election year", [&] { noCycle.GetReportingPeriodStartDate("05/01/2012"); },
         " [clsCommitteeInfo.GetReportingPeriodStartDate]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const tw::ErrorInfo e = raised(c.call);
        // raised gives number 0 when nothing was thrown, so a rule that quietly returns also fails
        // here.
        EXPECT_EQ(e.number, tw::err::TypeMismatch);
        EXPECT_TRUE(e.source.endsWith(c.sourceEnd)) << e.source.toStdString();
    }
}

// The cycle and election dates depend on the committee being loaded, and a changed id ends that
// state until GetCommitteeInfo runs again.
TEST_F(CommitteeDates, NothingLoadedGivesEmptyAnswers)
{
    clsCommitteeInfo c = load({});
    // Asserted first, so that the empty answers further down can be put down to the changed id and
    // not to a committee that had no dates to begin with.
    ASSERT_EQ(c.GetCycleStartDate("03/15/2010"), "1/1/2009");

    c.setID(c.ID());   // the same committee: still loaded
    EXPECT_EQ(c.GetCycleStartDate("03/15/2010"), "1/1/2009");

    // No row needs to exist for this id: setting a different one is enough to make the dates
    // empty. The term and election year of the previous committee stay in the object, which is why
    // the reporting period below is still answered from them.
    c.setID(c.ID() + 1);   // another committee, not loaded yet
    EXPECT_EQ(c.GetCycleStartDate("03/15/2010"), "");
    EXPECT_EQ(c.GetCycleEndDate("03/15/2010"), "");
    EXPECT_EQ(c.GetElectionStartDate("03/15/2005"), "");
    EXPECT_EQ(c.GetElectionEndDate("03/15/2005"), "");
    // The reporting period does not ask whether anything is loaded.
    EXPECT_EQ(c.GetReportingPeriodStartDate("05/01/2012"), "04/22/2012");

    c.Clear();
    // Clear also resets the id, so another setID is needed before the next load.
    EXPECT_EQ(c.ID(), 0);
    EXPECT_EQ(c.GetCycleEndDate("03/15/2010"), "");
}

// A lookup that cannot be started, here because its table is missing, counts as finding no
// election. The next test covers the other kind of failure, which has to raise.
TEST_F(CommitteeDates, ElectionLookupsThatCannotRunGiveTheirDefaults)
{
    const clsCommitteeInfo c = load({"CNC", 4, 2018}, {{"2016-03-15", "PR1"}, {"2009-11-02", "GEN"}});
    // Renamed after the load, so just the later lookups are affected. With the table in place the
    // first answer would be 3/16/2016, from the stored primary.
    exec("ALTER TABLE comm_election RENAME TO comm_election_gone");
    // Without primaries the period is the whole cycle, 2015 to 2018. The 2010 dates below have no
    // cycle to fall back to and get the open bounds 1900 and 3000.
    EXPECT_EQ(c.GetElectionStartDate("06/01/2016"), "1/1/2015");
    EXPECT_EQ(c.GetElectionEndDate("06/01/2016"), "12/31/2018");
    EXPECT_EQ(c.GetElectionStartDate("06/01/2010"), "01/01/1900");
    EXPECT_EQ(c.GetElectionEndDate("06/01/2010"), "01/01/3000");
    EXPECT_FALSE(c.HasExtraMunicipalElection("M_2", 2011));
}

// A book that fails while its elections are read (an I/O error, a damaged page) is no committee
// without elections: the lookup raises, naming the rule, whether the read is refused at once or
// fails after its row.
TEST_F(CommitteeDates, ElectionLookupsThatFailWhileTheBookIsReadRaise)
{
    const clsCommitteeInfo c = load({"CNC", 4, 2018}, {{"2016-03-15", "PR1"}, {"2009-11-02", "GEN"}});
    // Shows that the lookup finds the primary while reads work, so the errors below come from the
    // injected fault.
    ASSERT_EQ(c.GetElectionStartDate("06/01/2016"), "3/16/2016");
    for (const twtest::ReadFault fault : {twtest::ReadFault::AtFirstStep, twtest::ReadFault::AfterFirstRow}) {
        SCOPED_TRACE(int(fault));
        // The hook is handed the text of a statement and chooses the fault for it. It captures
        // fault by copy because it is stored outside this loop. The match is case-sensitive, so it
        // depends on how the rule spells its SQL.
        twtest::RefusingConnection::install({}, [fault](const QString& sql, const std::vector<tw::Value>&) {
            return sql.contains("from comm_election") ? fault : twtest::ReadFault::None;
        });
        // The database is set up again after the hook is installed, so that the lookups run over
        // the connection that can fail. The committee was loaded earlier and keeps its facts in
        // memory.
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        // The two dates reach two different lookups: 2016 asks for primaries, 2010 for elections
        // of whatever type.
        const struct {
            Rule rule;
            const char* sourceEnd;
        } cases[] = {
            {electionStart("06/01/2016"), " [clsCommitteeInfo.GetElectionStartDate]"},
            {electionEnd("06/01/2016"), " [clsCommitteeInfo.GetElectionEndDate]"},
            {electionStart("06/01/2010"), " [clsCommitteeInfo.GetElectionStartDate]"},
            {electionEnd("06/01/2010"), " [clsCommitteeInfo.GetElectionEndDate]"},
        };
        for (const auto& rule : cases) {
            const tw::ErrorInfo e = raised([&] { rule.rule(c); });
            EXPECT_EQ(e.number, tw::err::DbGeneric) << e.description.toStdString();
            EXPECT_TRUE(e.source.endsWith(rule.sourceEnd)) << e.source.toStdString();
            EXPECT_TRUE(e.description.contains("I/O error")) << e.description.toStdString();
        }
        // The look-up of a second municipal primary likewise.
        twtest::RefusingConnection::failsReads() = [fault](const QString& sql, const std::vector<tw::Value>&) {
            // This query reaches comm_election through a join, so the earlier pattern would not
            // match it. Assigning the hook replaces the one above without setting up the database
            // again.
            return sql.contains("left outer join comm_election ce") ? fault : twtest::ReadFault::None;
        };
        // The same method answers false when the table is missing, as the test before shows; a
        // failing read must not be mistaken for that answer.
        const tw::ErrorInfo e = raised([&] { c.HasExtraMunicipalElection("M_2", 2011); });
        EXPECT_EQ(e.number, tw::err::DbGeneric) << e.description.toStdString();
        EXPECT_TRUE(e.source.endsWith(" [clsCommitteeInfo.HasExtraMunicipalElection]")) << e.source.toStdString();
        EXPECT_TRUE(e.description.contains("I/O error")) << e.description.toStdString();
    }
}

// An extra election is found when the committee's municipality has the schedule asked for and an
// election of its own in that year. On schedule M_2 this takes a second primary (PR2), while on
// M_3 a first primary (PR1) is enough.
TEST_F(CommitteeDates, ExtraMunicipalElection)
{
    exec("INSERT INTO lk_municipality (Code, \"Desc\", schedule_type_code) VALUES "
         "('TM2', 'TWO PRIMARIES', 'M_2'), ('TM3', 'THREE', 'M_3')");
    // Differs from addCommittee in what ties an election to the committee: the municipality code
    // on both rows instead of the committee type. The last election year is fixed at 2011, so the
    // year argument alone decides which year is searched.
    auto municipal = [&](const QString& municipality, const std::vector<Election>& elections) {
        const long id = insert("comm_info", {{"comm_type_code", "CNC"},
                                             {"comm_level_code", "M"},
                                             {"comm_level_name_code", municipality},
                                             {"election_cycle_length", 4},
                                             {"last_election_year", 2011}});
        for (const Election& e : elections)
            insert("comm_election", {{"Committee_id", id},
                                     {"election_date", e.date},
                                     {"election_type_code", e.type},
                                     {"org_municipality_code", e.commType}});
        clsCommitteeInfo c;
        c.setID(id);
        EXPECT_TRUE(c.GetCommitteeInfo());
        return c;
    };
    // Election.commType carries the election's municipality here.
    struct Case {
        const char* what;
        QString municipality;
        std::vector<Election> elections;
        QString schedule;
        int year;
        bool expected;
    };
    // The last case holds a quote followed by a condition that would be true as SQL. It must be
    // compared as one plain schedule code, which matches no municipality, so the answer is false
    // although the same rows give true for M_2.
    const Case cases[] = {
        {"second primary on a two-primary schedule", "TM2", {{"2011-09-13", "PR2", "TM2"}}, "M_2", 2011, true},
        {"first primary only", "TM2", {{"2011-05-10", "PR1", "TM2"}}, "M_2", 2011, false},
        {"another year", "TM2", {{"2011-09-13", "PR2", "TM2"}}, "M_2", 2012, false},
        {"another schedule asked", "TM2", {{"2011-09-13", "PR2", "TM2"}}, "M_3", 2011, false},
        {"another municipality's election", "TM2", {{"2011-09-13", "PR2", "TM3"}}, "M_2", 2011, false},
        {"first primary on a three schedule", "TM3", {{"2011-05-10", "PR1", "TM3"}}, "M_3", 2011, true},
        {"a quote in the schedule code", "TM2", {{"2011-09-13", "PR2", "TM2"}}, "M_2' or '1'='1", 2011, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(municipal(c.municipality, c.elections).HasExtraMunicipalElection(c.schedule, c.year), c.expected);
    }
}

// GetCycleDate and GetElectionDate return the start for true and the end for false. They do not
// follow the special cases of the separate start and end methods throughout, so the differences
// are fixed here.
TEST_F(CommitteeDates, OperationsNobodyCalls)
{
    const clsCommitteeInfo legalFund = load({"LEF", 4, 2012});
    // GetCycleStartDate would give a legal fund 1/1/2010 for this date; this method uses the
    // four-year cycle from 2009 to 2012.
    EXPECT_EQ(legalFund.GetCycleDate("07/04/2010", true), "1/1/2009");   // no calendar-year case
    EXPECT_EQ(legalFund.GetCycleDate("07/04/2010", false), "12/31/2012");
    const clsCommitteeInfo referendum = load({"REF", 4, 2012, "2008-01-01", "2008-11-04"});
    EXPECT_EQ(referendum.GetCycleDate("06/01/2008", true), "11/04/1908");
    EXPECT_EQ(referendum.GetCycleDate("06/01/2008", false), "11/04/2108");
    const clsCommitteeInfo plain = load({});
    EXPECT_EQ(plain.GetElectionDate("06/01/2016", true), "1/1/2013");   // the old rule whatever the date
    EXPECT_EQ(plain.GetElectionDate("06/01/2016", false), "12/31/2016");
    // Gives an empty text even for a loaded committee and a valid date.
    EXPECT_EQ(plain.GetReportingPeriodEndDate("06/01/2016"), "");
}

}
