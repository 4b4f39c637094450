// Suggested start, end and due dates of every report kind.
#include "AppError.h"
#include "DateText.h"
#include "TwFixture.h"
#include "clsCommitteeInfo.h"
#include "modGlobal.h"
#include "modReportDate.h"

#include <memory>

namespace {

// The outcome of one GetReportDate call: its return value next to the three texts it fills in, so
// that a check can compare and print them together.
struct Result {
    bool ok = false;
    QString start, end, due;
};

// Lets an assertion stream a whole Result into its failure message. It stands in the namespace of
// Result, where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& os, const Result& r)
{
    return os << (r.ok ? "true " : "false ") << r.start.toStdString() << " - " << r.end.toStdString() << " due "
              << r.due.toStdString();
}

class ReportDates : public twtest::TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        // With the list empty, due dates move over weekends and the holidays the calendar code
        // knows by itself, such as 01/01 and 07/04. A listed day would shift the expected dates
        // below.
        exec("delete from Default_Holiday");
        committee = addCommittee("CNC");
    }

    // Adds a committee and makes it the current one, but leaves the member committee alone: a test
    // that wants the row helpers to work on the new committee must assign the returned id. The
    // defaults, 2022 with a term of 2, put the next election in 2024.
    long addCommittee(const QString& type, int lastElection = 2022, int term = 2)
    {
        const long id = insert("comm_info", {{"Comm_name", "FRIENDS OF TESTING"},
                                             {"comm_type_code", type},
                                             {"comm_level_code", "S"},
                                             {"last_election_year", lastElection},
                                             {"election_cycle_length", term},
                                             {"date_effective", "2000-01-01"}});
        useCommittee(id);
        return id;
    }

    void useCommittee(long id)
    {
        // A new object gets its id before it loads, so nothing of the formerly current committee
        // is left in it. A test that changes the comm_info row afterwards has to call this again.
        // ASSERT_TRUE needs a function that returns void, so the check sits here and not in
        // addCommittee.
        modGlobal::gCommitteeInfo = std::make_shared<clsCommitteeInfo>();
        modGlobal::gCommitteeInfo->setID(id);
        ASSERT_TRUE(modGlobal::gCommitteeInfo->GetCommitteeInfo());
    }

    // A report row of the current committee; its Group_id is its own key unless given.
    long addReport(const QString& kind, int year, const QString& endIso, const QString& submitIso = {},
                   const QString& schedule = "S", int amendment = 0, long group = 0)
    {
        // An empty submitIso is stored as an empty value, which marks the report as not submitted;
        // the CIX rule tells such rows from submitted ones.
        const long id = insert("comm_report_new", {{"Committee_id", committee},
                                                   {"Sub_type_code", kind},
                                                   {"schedule_code", schedule},
                                                   {"report_year", year},
                                                   {"end_date", endIso},
                                                   {"amendment_sequence", amendment},
                                                   {"submit_date", submitIso.isEmpty() ? tw::Value() : tw::Value(submitIso)}});
        // The row's own key is known only after the insert, so the group is filled in by a second
        // statement. Passing the id of a first version as group makes the new row an amendment
        // within that version's group.
        exec("update comm_report_new set Group_id = ? where unique_id = ?", {group ? group : id, id});
        return id;
    }

    // Amounts are whole dollars and may be negative, as for a refund. A committeeId of 0 means the
    // fixture's committee.
    void addExpenditure(const QString& isoDay, int dollars, const QString& type = "IEXP", long committeeId = 0)
    {
        insert("expenditures", {{"Committee_id", committeeId ? committeeId : committee},
                                {"type_code", type},
                                {"trans_date", isoDay},
                                {"Amount", tw::Currency::fromDollars(dollars)}});
    }

    Result dates(const QString& kind, int year, const QString& schedule = "S", long previous = 0,
                 const QString& org = {}, const QString& ref = {}, bool extra = false)
    {
        Result r;
        // The texts start out filled, so an expected empty date proves that GetReportDate cleared
        // it and did not merely leave it untouched.
        r.start = r.end = r.due = "stale";
        r.ok = modReportDate::GetReportDate(committee, org, schedule, year, kind, previous, r.start, r.end, r.due,
                                            extra, ref);
        return r;
    }

    // The id that dates() passes on and that the row helpers write. It is separate from
    // modGlobal::gCommitteeInfo, and the two have to be moved together.
    long committee = 0;
};

// Uses EXPECT throughout, so one wrong date does not hide the others, and each date failure prints
// the full Result. An expected "" matches an empty or a null QString alike.
void expectDates(const Result& r, const char* start, const char* end, const char* due, const std::string& label)
{
    EXPECT_TRUE(r.ok) << label;
    EXPECT_EQ(r.start, QString(start)) << label << ": " << r;
    EXPECT_EQ(r.end, QString(end)) << label << ": " << r;
    EXPECT_EQ(r.due, QString(due)) << label << ": " << r;
}

// Kinds of a committee with no earlier reports: the calendar rules alone.
TEST_F(ReportDates, EveryKindByItsCalendarRule)
{
    const long lef = addCommittee("LEF");
    const long cnc = addCommittee("CNC");
    struct Case {
        // Names the row in failure messages, since the assertions run from one shared loop.
        const char* label;
        const char* kind;
        int year;
        // For municipal rows the code, M_2, M_3 or M_4, decides which election a report counts
        // from: 35D ends on 08/01/2023 for M_2 but on 08/29/2023 for M_4.
        const char* schedule;
        // Handed on as GetReportDate's extra flag. It moves the M_3 35D end from 09/26/2023 to
        // 08/29/2023 and gives PREP for M_3 dates it otherwise lacks.
        bool extra;
        const char* org;
        const char* ref;
        // Selects the LEF committee, whose first and third quarters end with the calendar quarter
        // and whose quarterly due dates lie ten business days after the end, against seven for
        // most CNC rows.
        bool lef;
        const char* start;
        const char* end;
        const char* due;
    };
    // Two counts explain many rows. QTR1 2019 ends on Saturday 04/20, and its seventh business day
    // is 04/30. QTR1 2020 ends on Saturday 02/15 and is due on 02/25, which counts Monday 02/17,
    // Presidents' Day, as a business day. The 35D state report ends 42 days before 11/07/2023, on
    // 09/26, and is due seven days later. The semi-annual reports are due on the last Friday of
    // July or January.
    const Case cases[] = {
        // Quarterlies: the primary moved from May to March in 2020.
        {"QTR1 2019", "QTR1", 2019, "S", false, "", "", false, "01/01/2019", "04/20/2019", "04/30/2019"},
        {"QTR1 2020", "QTR1", 2020, "S", false, "", "", false, "01/01/2020", "02/15/2020", "02/25/2020"},
        {"QTR1 2016 fixed", "QTR1", 2016, "S", false, "", "", false, "01/01/2016", "02/29/2016", "03/07/2016"},
        {"QTR1 2022 fixed", "QTR1", 2022, "S", false, "", "", false, "01/01/2022", "04/30/2022", "05/10/2022"},
        {"QTR1 2016 LEF", "QTR1", 2016, "S", false, "", "", true, "01/01/2016", "03/31/2016", "04/14/2016"},
        {"QTR1 2022 LEF", "QTR1", 2022, "S", false, "", "", true, "01/01/2022", "03/31/2022", "04/14/2022"},
        {"QTR2 2022 fixed start", "QTR2", 2022, "S", false, "", "", false, "05/01/2022", "06/30/2022", "07/12/2022"},
        {"QTR2 2016 fixed start", "QTR2", 2016, "S", false, "", "", false, "03/01/2016", "06/30/2016", "07/12/2016"},
        {"QTR2 2023", "QTR2", 2023, "S", false, "", "", false, "02/19/2023", "06/30/2023", "07/12/2023"},
        {"QTR2 2019 May primary", "QTR2", 2019, "S", false, "", "", false, "04/21/2019", "06/30/2019", "07/10/2019"},
        {"QTR3 2023", "QTR3", 2023, "S", false, "", "", false, "07/01/2023", "10/21/2023", "10/31/2023"},
        {"QTR4 2023", "QTR4", 2023, "S", false, "", "", false, "10/22/2023", "12/31/2023", "01/10/2024"},
        {"QTR3 2023 LEF", "QTR3", 2023, "S", false, "", "", true, "07/01/2023", "09/30/2023", "10/13/2023"},
        {"QTR4 2023 LEF", "qtr4", 2023, "S", false, "", "", true, "10/01/2023", "12/31/2023", "01/16/2024"},
        // Semi-annual and annual.
        {"MYSA 2024", "MYSA", 2024, "S", false, "", "", false, "01/01/2024", "06/30/2024", "07/26/2024"},
        {"MDYR 2024", "MDYR", 2024, "S", false, "", "", false, "01/01/2024", "06/30/2024", "07/26/2024"},
        {"YESA 2024", "YESA", 2024, "S", false, "", "", false, "07/01/2024", "12/31/2024", "01/31/2025"},
        {"YRND 2023", "YRND", 2023, "S", false, "", "", false, "07/01/2023", "12/31/2023", "01/26/2024"},
        {"ANN 2023 rolled off a Sunday", "ANN", 2023, "S", false, "", "", false, "01/01/2023", "12/31/2023",
         "01/08/2024"},
        {"MYSA LEF stays", "MYSA", 2024, "S", false, "", "", true, "01/01/2024", "06/30/2024", "07/26/2024"},
        // Referendum reports.
        {"FIN", "FIN", 2023, "R", false, "", "11/07/2023", false, "", "11/10/2023", "11/17/2023"},
        {"FIN without referendum", "FIN", 2023, "R", false, "", "", false, "", "", ""},
        {"PRER end rolled, due not", "PRER", 2023, "R", false, "", "11/07/2023", false, "01/01/2023", "10/23/2023",
         "10/30/2023"},
        {"PRER without referendum", "PRER", 2023, "R", false, "", "", false, "01/01/2023", "", ""},
        {"SFIN", "SFIN", 2023, "R", false, "", "11/07/2023", false, "11/11/2023", "12/31/2023", "01/08/2024"},
        {"SFIN without referendum", "SFIN", 2023, "R", false, "", "", false, "", "12/31/2023", "01/08/2024"},
        // Municipal election reports.
        {"35D state", "35D", 2023, "S", false, "", "", false, "01/01/2023", "09/26/2023", "10/03/2023"},
        {"35D county", "35D", 2023, "C", false, "", "", false, "01/01/2023", "09/26/2023", "10/03/2023"},
        {"35D M_2 September primary", "35D", 2023, "M_2", false, "", "", false, "01/01/2023", "08/01/2023",
         "08/08/2023"},
        {"35D M_3 extra election", "35D", 2023, "M_3", true, "", "", false, "01/01/2023", "08/29/2023", "09/05/2023"},
        {"35D M_3", "35D", 2023, "M_3", false, "", "", false, "01/01/2023", "09/26/2023", "10/03/2023"},
        {"35D M_4", "35D", 2023, "M_4", false, "", "", false, "01/01/2023", "08/29/2023", "09/05/2023"},
        {"PREE M_4", "PREE", 2023, "M_4", false, "", "", false, "01/01/2023", "09/25/2023", "10/02/2023"},
        {"PREE M_2 extra election", "PREE", 2023, "M_2", true, "", "", false, "01/01/2023", "09/25/2023",
         "10/02/2023"},
        {"PREE M_2", "PREE", 2023, "M_2", false, "", "", false, "01/01/2023", "10/23/2023", "10/30/2023"},
        {"PREP M_2 due over Labor Day", "PREP", 2023, "M_2", false, "", "", false, "01/01/2023", "08/29/2023",
         "09/05/2023"},
        {"PREP M_3 extra election", "PREP", 2023, "M_3", true, "", "", false, "01/01/2023", "09/25/2023",
         "10/02/2023"},
        {"PREP M_3", "PREP", 2023, "M_3", false, "", "", false, "", "", ""},
        {"PREP state", "PREP", 2023, "S", false, "", "", false, "", "", ""},
        {"PREO M_4", "PREO", 2023, "M_4", false, "", "", false, "01/01/2023", "10/23/2023", "10/30/2023"},
        {"PREO M_2", "PREO", 2023, "M_2", false, "", "", false, "", "", ""},
        {"PREO state", "PREO", 2023, "S", false, "", "", false, "", "", ""},
        // Organisational report (today is 01/03/2024).
        {"ORG", "ORG", 2023, "S", false, "12/28/2023", "", false, "12/28/2023", "01/03/2024", "01/08/2024"},
        {"ORG ten days ago", "ORG", 2023, "S", false, "12/20/2023", "", false, "12/20/2023", "12/30/2023",
         "01/02/2024"},
        {"ORG ahead of today", "ORG", 2024, "S", false, "02/01/2024", "", false, "02/01/2024", "02/01/2024",
         "02/12/2024"},
        {"ORG without a date", "ORG", 2024, "S", false, "", "", false, "", "", ""},
        {"ORG with no date", "ORG", 2024, "S", false, "soon", "", false, "", "", ""},
        // Kinds without a rule.
        {"unknown kind", "XYZ", 2023, "S", false, "", "", false, "", "", ""},
        {"special report", "SPC", 2023, "S", false, "", "", false, "", "", ""},
    };
    // The ORG rows depend on this day. Their end is the organisation date plus ten days, cut back
    // to today but not to before the start; the due date is the same tenth day, rolled to a
    // business day. From 12/28/2023 the tenth day is Sunday 01/07/2024, so the end is 01/03 and
    // the due date 01/08. From 12/20/2023 it is Saturday 12/30, and the due date passes New Year's
    // Day to 01/02.
    setToday(tw::datetext::make(QDate(2024, 1, 3), QTime(14, 0)));
    for (const Case& c : cases) {
        // The id argument and the current committee object are switched together, because the
        // quarterly rules also ask the object.
        committee = c.lef ? lef : cnc;
        useCommittee(committee);
        const Result r = dates(c.kind, c.year, c.schedule, 0, c.org, c.ref, c.extra);
        expectDates(r, c.start, c.end, c.due, c.label);
    }
}

TEST_F(ReportDates, ListedHolidaysMoveRolledAndBusinessDays)
{
    // 04/22/2019 is the Monday after the Saturday on which the quarter ends. Once listed it no
    // longer counts, so the seventh business day moves from 04/30 to 05/01.
    insert("Default_Holiday", {{"off_date", "2019-04-22"}});
    expectDates(dates("QTR1", 2019), "01/01/2019", "04/20/2019", "05/01/2019", "QTR1 2019 over a listed Monday");
    // The end falls on Saturday 10/21 and would roll to Monday 10/23; with that day listed it
    // rolls on to 10/24. The due date is counted from the rolled end, hence 10/31.
    insert("Default_Holiday", {{"off_date", "2023-10-23"}});
    expectDates(dates("PREO", 2023, "M_4"), "01/01/2023", "10/24/2023", "10/31/2023", "PREO rolled past a listed day");
}

// The start follows the earlier reports of the same schedule letter.
TEST_F(ReportDates, StartsFollowEarlierReports)
{
    // Its end, 12/31/2022, is what gives the 2023 reports below their start of 01/01/2023.
    addReport("QTR4", 2022, "2022-12-31");
    addReport("QTR4", 2021, "2021-12-31");
    addReport("MYSA", 2023, "2023-03-31", {}, "F");    // another schedule letter: not followed
    // "STA" finds the reports stored under "S", so the first letter alone is compared.
    expectDates(dates("QTR1", 2023, "STA"), "01/01/2023", "02/18/2023", "02/28/2023", "after last year's QTR4");
    // Rule A: the day after last year's end, since no report of this year ends just before the anchor.
    expectDates(dates("QTR2", 2023, "S"), "01/01/2023", "06/30/2023", "07/12/2023", "QTR2 after last year only");
    // Only the 2021 report lies before 2022, so the start is 01/01/2022 and not the fixed
    // 05/01/2022 that applies when there is no earlier report.
    expectDates(dates("QTR2", 2022, "S"), "01/01/2022", "06/30/2022", "07/12/2022",
                "QTR2 2022 after 2021: the previous end wins over the fixed start");

    addReport("QTR1", 2023, "2023-02-18");
    // 02/18/2023 is the day just before QTR2's calendar start, so this year's report now wins over
    // last year's.
    expectDates(dates("QTR2", 2023, "S"), "02/19/2023", "06/30/2023", "07/12/2023", "QTR2 after this year's QTR1");
    // The same QTR1 does not end just before QTR3's calendar start of 07/01, so the start goes
    // back to the day after last year's end and not to 02/19.
    expectDates(dates("QTR3", 2023, "S"), "01/01/2023", "10/21/2023", "10/31/2023", "QTR3 after last year");
    expectDates(dates("ANN", 2023, "S"), "01/01/2023", "12/31/2023", "01/08/2024", "ANN");
}

TEST_F(ReportDates, FixedSecondQuarterStartAfterItsFirstQuarter)
{
    addReport("QTR4", 2021, "2021-12-31");
    addReport("QTR1", 2022, "2022-04-30");
    // The stored first quarter ends on 04/30/2022, so following it and using the fixed start both
    // give 05/01/2022.
    expectDates(dates("QTR2", 2022, "S"), "05/01/2022", "06/30/2022", "07/12/2022", "QTR2 2022 after its QTR1");
    addReport("QTR2", 2022, "2022-06-30");
    // QTR2 ending on 06/30 does not give QTR3 a start of 07/01 here: the 2021 report still
    // decides, and the period opens on 01/01/2022.
    expectDates(dates("QTR3", 2022, "S"), "01/01/2022", "10/22/2022", "11/01/2022", "QTR3 2022 after last year");
}

TEST_F(ReportDates, RuleAMovesToTheDayAfterAnEarlierSameYearEnd)
{
    // No earlier-year report: the same-year end alone counts.
    addReport("QTR3", 2023, "2023-09-30");
    // The calendar start is 10/22/2023. An end of 09/30 lies before it, so the period opens
    // earlier, on 10/01, and leaves no gap.
    expectDates(dates("QTR4", 2023), "10/01/2023", "12/31/2023", "01/10/2024", "QTR4 after an early same-year end");
    addReport("SPEC", 2023, "2023-11-30");
    // The newest end is now 11/30, past the calendar start, so the start stays at 10/22.
    expectDates(dates("QTR4", 2023), "10/22/2023", "12/31/2023", "01/10/2024", "a same-year end after the anchor");
}

TEST_F(ReportDates, RuleBWithoutAnEarlierYear)
{
    addReport("QTR1", 2023, "2023-05-15");
    // With no report of an earlier year, an end of 05/15 gives 05/16, although that is well before
    // the usual 07/01. Compare the QTR3 case with a 2022 report above, where last year's end
    // decides.
    expectDates(dates("QTR3", 2023), "05/16/2023", "10/21/2023", "10/31/2023", "same-year end before July");
    addReport("QTR2", 2023, "2023-08-01");
    // An end of 08/01 would give a start inside the quarter, so the usual 07/01 is kept.
    expectDates(dates("QTR3", 2023), "07/01/2023", "10/21/2023", "10/31/2023", "same-year end after July");
}

TEST_F(ReportDates, PickedPreviousReportGivesTheStart)
{
    const long q2 = addReport("QTR2", 2023, "2023-06-30");
    addReport("QTR4", 2023, "2023-12-31");   // later same-schedule reports do not matter once one is picked
    expectDates(dates("QTR3", 2023, "S", q2), "07/01/2023", "10/21/2023", "10/31/2023", "QTR3 after the picked QTR2");
    // Even QTR4 starts right after the picked report, on 07/01 and not on its calendar start of
    // 10/22.
    expectDates(dates("QTR4", 2023, "S", q2), "07/01/2023", "12/31/2023", "01/10/2024", "QTR4 after the picked QTR2");

    // The group's newest amendment is the one that counts.
    const long first = addReport("QTR1", 2024, "2024-02-10", {}, "S", 0);
    // Amendment 1 has the latest end and amendment 2 the highest sequence. The expected start of
    // 02/13 shows that the sequence decides.
    addReport("QTR1", 2024, "2024-02-14", {}, "S", 1, first);
    addReport("QTR1", 2024, "2024-02-12", {}, "S", 2, first);
    expectDates(dates("QTR2", 2024, "S", first), "02/13/2024", "06/30/2024", "07/10/2024", "after the newest amendment");

    // Amendments of their own group: a link names a version, and the report's newest version counts,
    // whichever version the link was chosen on.
    const long mid = addReport("MYSA", 2025, "2025-06-30", "2025-07-20");
    // No group is passed, so this version and the next each form a group of their own, and the
    // versions can only be tied together by something other than Group_id.
    const long midAmended = addReport("MYSA", 2025, "2025-06-27", "2025-08-01", "S", 1);
    // Sequence 2 is not submitted and has the earliest end, yet it gives the start, 06/26, for
    // either link.
    addReport("MYSA", 2025, "2025-06-25", {}, "S", 2);
    for (long link : {mid, midAmended})
        expectDates(dates("YESA", 2025, "S", link), "06/26/2025", "12/31/2025", "01/30/2026",
                    "after the newest version of the linked report");

    // A picked report that no longer exists leaves the calendar rule.
    expectDates(dates("MYSA", 2024, "S", 99999), "01/01/2024", "06/30/2024", "07/26/2024", "missing previous");
}

TEST_F(ReportDates, LefQuartersStartAfterThePreviousEnd)
{
    // The new committee has to become the fixture's own, or the reports below would belong to the
    // CNC committee.
    committee = addCommittee("LEF");
    const long q2 = addReport("QTR2", 2023, "2023-06-30");
    expectDates(dates("QTR3", 2023, "S", q2), "07/01/2023", "09/30/2023", "10/13/2023", "LEF QTR3 after QTR2");
    const long q1 = addReport("QTR1", 2016, "2016-03-20");
    // From Thursday 06/30/2016, 07/01 is the first business day, 07/04 is skipped, 07/08 is the
    // fifth and 07/15 the tenth. The start follows the short quarter to 03/21 and not the fixed
    // 03/01.
    expectDates(dates("QTR2", 2016, "S", q1), "03/21/2016", "06/30/2016", "07/15/2016", "LEF QTR2 after a short QTR1");
}

TEST_F(ReportDates, PublicFinanceQualifyingReports)
{
    setToday(tw::datetext::make(2023, 8, 1));
    // Last election 2022 every two years: the 2023 report belongs to the 2024 election.
    insert("comm_public_finance", {{"committee_id", committee}, {"election_year", "2024"}, {"intent_date", "2023-05-10"}});
    // A row of a past election, with an intent date that must not be taken for the 2023 report.
    insert("comm_public_finance", {{"committee_id", committee}, {"election_year", "2022"}, {"intent_date", "2021-02-01"}});
    for (const char* kind : {"JQY", "VEQ", "MVEQ"})
        expectDates(dates(kind, 2023), "05/10/2023", "08/01/2023", "", kind);
    // Neither row serves 2026, so the start stays empty, while the end is still today and the call
    // still succeeds.
    expectDates(dates("JQY", 2026), "", "08/01/2023", "", "no public-finance row for 2026");
}

TEST_F(ReportDates, NonParticipatingCandidateReport)
{
    setToday(tw::datetext::make(2024, 4, 12));   // a Friday
    // SetUp has already loaded the committee, so the changed flag is seen only after the
    // useCommittee call below.
    exec("update comm_info set is_public_finance = 1 where unique_id = ?", {committee});
    insert("comm_public_finance", {{"committee_id", committee}, {"election_year", "2024"}, {"opp_cert_date", "2024-03-20"}});
    useCommittee(committee);
    const QString npcStart = modGlobal::CommitteeInfo().NPCStartDate();
    // Without this guard an empty start date on both sides would let the comparison below pass and
    // prove nothing.
    ASSERT_FALSE(npcStart.isEmpty());

    const Result first = dates("NPC", 2024);
    EXPECT_TRUE(first.ok);
    EXPECT_EQ(first.start, npcStart) << first;
    EXPECT_EQ(first.end, "04/12/2024") << first;
    EXPECT_EQ(first.due, "04/15/2024") << first;   // the day after today, rolled off the weekend

    // The submitted report ends on 04/01, so the next period opens on 04/02 in place of the
    // committee's own start date.
    addReport("NPC", 2024, "2024-04-01", "2024-04-02");
    expectDates(dates("NPC", 2024), "04/02/2024", "04/12/2024", "04/15/2024", "NPC after a submitted one");
}

TEST_F(ReportDates, NonParticipatingCandidateWithoutAStartDate)
{
    setToday(tw::datetext::make(2024, 4, 10));
    // The committee has no public-finance data, so only the start is missing; the end is today and
    // the due date the day after.
    expectDates(dates("NPC", 2024), "", "04/10/2024", "04/11/2024", "NPC without a start date");
}

TEST_F(ReportDates, IndependentExpenditureReportsFollowTheThreshold)
{
    // Noise that takes no part: other types, other years, other committees.
    const long other = insert("comm_info", {{"Comm_name", "OTHER"}, {"comm_type_code", "CNC"}});
    // Each noise amount is 5000, above the threshold on its own, so counting even one of them
    // would change the dates.
    addExpenditure("2024-02-01", 5000, "OPER");
    addExpenditure("2023-12-30", 5000);
    addExpenditure("2024-02-02", 5000, "IEXP", other);

    addExpenditure("2024-03-01", 1500);
    addExpenditure("2024-03-04", 1500);
    // The running total reaches 3000 on 03/04. The period opens on the first expenditure, closes
    // on the day that reaches the threshold and is due the day after.
    expectDates(dates("CIX", 2024), "03/01/2024", "03/04/2024", "03/05/2024", "the year's first CIX reaches 3000");

    addReport("CIX", 2024, "2024-03-04", "2024-03-05");
    addExpenditure("2024-03-10", 600);
    addExpenditure("2024-03-12", 400);
    // 600 + 400 reaches 1000 on 03/12. The start is the day after the submitted end, not the first
    // expenditure of 03/10.
    expectDates(dates("CIX", 2024), "03/05/2024", "03/12/2024", "03/13/2024", "after a submitted CIX, 1000 more");

    // The next period starts the day after the newest submitted report, not on it.
    addReport("CIX", 2024, "2024-03-12", "2024-03-13");
    // The start is already known, but without a total of 1000 there is neither an end nor a due
    // date.
    expectDates(dates("CIX", 2024), "03/13/2024", "", "", "second submitted CIX: threshold not reached yet");
    // If this 900 counted, the 999 below would bring the total to 1899 and the report would come
    // due too early.
    addExpenditure("2024-03-12", 900);   // on the last report's end day: already reported
    addExpenditure("2024-03-15", 999);
    expectDates(dates("CIX", 2024), "03/13/2024", "", "", "999 after the end is short of 1000");
    addExpenditure("2024-03-16", 1);
    // 999 + 1 meets the threshold, which is inclusive. The day after Saturday 03/16 is a Sunday,
    // so the due date rolls to Monday 03/18.
    expectDates(dates("CIX", 2024), "03/13/2024", "03/16/2024", "03/18/2024", "reaches exactly 1000, due rolled");

    // An unsubmitted CIX report counts towards the numbering but opens no period.
    addReport("CIX", 2024, "2024-03-16");
    expectDates(dates("CIX", 2024), "03/13/2024", "03/16/2024", "03/18/2024", "an unsubmitted CIX is no previous end");
}

TEST_F(ReportDates, IndependentExpendituresOfOneDayReachTogether)
{
    addExpenditure("2024-05-06", 2000);
    addExpenditure("2024-05-06", 1000);
    expectDates(dates("CIX", 2024), "05/06/2024", "05/06/2024", "05/07/2024", "same-day amounts count together");
    // The refund becomes the first day of the period. The total runs -500, 2500 on 05/06 and 3500
    // on 05/07, so the threshold is met a day later than before.
    addExpenditure("2024-05-02", -500);   // a refund lowers the total
    addExpenditure("2024-05-07", 1000);
    expectDates(dates("CIX", 2024), "05/02/2024", "05/07/2024", "05/08/2024", "a refund delays the threshold");
}

TEST_F(ReportDates, FirstIndependentExpenditureAfterLastYearsReportCounts)
{
    addReport("CIX", 2023, "2023-12-15", "2023-12-18");
    addExpenditure("2024-03-01", 600);
    addExpenditure("2024-03-05", 500);
    // Last year's submitted report lowers the threshold to 1000, which 600 + 500 passes on 03/05,
    // but the start is this year's first expenditure and not 12/16/2023.
    expectDates(dates("CIX", 2024), "03/01/2024", "03/05/2024", "03/06/2024", "the year's first day is in the period");
}

TEST_F(ReportDates, IndependentExpenditureReportWithoutExpenditures)
{
    expectDates(dates("CIX", 2024), "", "", "", "nothing spent");
    addReport("CIX", 2024, "2024-06-30", "2024-07-01");
    expectDates(dates("CIX", 2024), "07/01/2024", "", "", "nothing spent since the submitted report");
}

TEST_F(ReportDates, FailedLookupGivesFalseAndNoDates)
{
    exec("alter table comm_report_new rename to comm_report_gone");
    // Even XYZ, a kind without a rule, fails, so the earlier reports are read before the kind is
    // looked at.
    for (const char* kind : {"QTR1", "CIX", "NPC", "XYZ"}) {
        const Result r = dates(kind, 2024);
        EXPECT_FALSE(r.ok) << kind;
        EXPECT_EQ(r.start, "") << kind;
        EXPECT_EQ(r.end, "") << kind;
        EXPECT_EQ(r.due, "") << kind;
    }
    // The first table is put back so that the next failure can only come from the expenditures,
    // which CIX reads and QTR1 does not.
    exec("alter table comm_report_gone rename to comm_report_new");
    exec("alter table expenditures rename to expenditures_gone");
    EXPECT_FALSE(dates("CIX", 2024).ok);
    EXPECT_TRUE(dates("QTR1", 2024).ok);
}

TEST_F(ReportDates, ErrorsReachTheCallerWithTheRoutineName)
{
    // Runs prepare, makes the call with filled texts and returns the error it raised, after
    // checking that the three dates were cleared on the way out. A call that raises nothing
    // returns a default ErrorInfo for the caller to judge.
    auto raised = [&](const QString& kind, const std::function<void()>& prepare) {
        prepare();
        QString start = "stale", end = "stale", due = "stale";
        try {
            modReportDate::GetReportDate(committee, {}, "S", 2024, kind, 0, start, end, due, false, {});
        } catch (...) {
            EXPECT_EQ(start + end + due, "") << "dates left behind";
            return tw::currentError();
        }
        return tw::ErrorInfo{};
    };
    // No current committee: the public-finance kinds and the quarterlies ask it.
    tw::ErrorInfo e = raised("JQY", [] { modGlobal::gCommitteeInfo.reset(); });
    EXPECT_EQ(e.number, tw::err::ObjectNotSet);
    EXPECT_TRUE(e.source.endsWith(" (modReportDate.GetReportDate)")) << e.source.toStdString();
    // Nothing to prepare: the committee object is still gone from the call before.
    EXPECT_EQ(raised("QTR3", [] {}).number, tw::err::ObjectNotSet);
    // Kinds that need no committee object do without it.
    QString s, en, d;
    EXPECT_TRUE(modReportDate::GetReportDate(committee, {}, "S", 2024, "MYSA", 0, s, en, d, false, {}));

    // A stored end date that is no date, where a rule counts from it.
    useCommittee(committee);
    const long bad = addReport("QTR2", 2024, "2024-06-30");
    // The row goes in with a real date and is spoiled afterwards. QTR3 is then asked with it as
    // the picked report, so the rule has to work out the day after "SOMEDAY".
    exec("update comm_report_new set end_date = 'SOMEDAY' where unique_id = ?", {bad});
    QString start, end, due;
    try {
        modReportDate::GetReportDate(committee, {}, "S", 2024, "QTR3", bad, start, end, due, false, {});
        FAIL() << "no error raised";
    } catch (...) {
        e = tw::currentError();
        EXPECT_EQ(e.number, tw::err::TypeMismatch);
        EXPECT_TRUE(e.source.endsWith("(modReportDate.GetReportDate)")) << e.source.toStdString();
    }

    // A holiday look-up that cannot run: both names on the way up.
    modGlobal::gDBConnection1.reset();
    // Comes last, because the connection is not restored and the database helpers need it.
    e = raised("MYSA", [] {});
    EXPECT_EQ(e.number, tw::err::ObjectNotSet);
}

}
