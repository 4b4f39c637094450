// The report information window as it opens: the layout of each kind of report, a new report's
// defaults, an amendment, the failures of loading, the five choice lists, and the rules by which
// the schedule, the report type and the previous report change what else is shown.
#include "ReportInfoFixture.h"

#include <QGridLayout>

using tw::Value;
using tw::ui::Answer;
using namespace twtest;

namespace {

// Checks the window from outside: a test inserts a committee and its earlier reports, opens the
// window over them, then reads controls by name, the message boxes gathered in boxes and the rows
// left in the book. The rows, and a fault meant for the lists, have to be in place before open(),
// because the choice lists are read while the window opens. Tests that open several windows drop
// the last one with window.reset() before the next open(). Boxes and refused reads outlive a
// window, so the tests that count boxes or refuse reads clear them themselves.
class ReportInfo : public ReportInfoFixture {};

// The list is taken by value, so the caller's copy stays whole and can serve as the expectation
// for several cases. Matching is on the complete text, the order of what remains is kept, and a
// text that is not in the list changes nothing.
QStringList without(QStringList items, const QStringList& these)
{
    for (const QString& t : these)
        items.removeAll(t);
    return items;
}

// ---- layout ----

TEST_F(ReportInfo, InformationalReportsAndEntityCommitteesGetTheCompactLayout)
{
    struct Case {
        const char* type;
        const char* kind;
        bool full;
    };
    // The kind and the committee type are varied separately: INF alone makes a PAC compact, and
    // types IXE and 527 are compact even for DIS. Only the first row expects the full layout, so a
    // rule that looked at just one of the two would fail here.
    const Case cases[] = {{"PAC", "DIS", true}, {"PAC", "INF", false}, {"IXE", "DIS", false}, {"527", "DIS", false},
                          {"527", "INF", false}};
    // County and municipality are left out of this list because they are hidden in both layouts
    // here and so could not tell the two apart.
    const char* fullOnly[] = {"SSTabAcctSales", "cboFilingSchedule", "lblReport_6", "cboPreviousReport", "lblReport_9",
                              "cmdSummarySetup", "chkShowAllExp", "chkShowAllRec", "fraFundraiserActivity", "txtComment"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.kind);
        const long id = committee(c.type);
        open(id, WindowMode::Add, c.kind);
        for (const char* name : fullOnly)
            EXPECT_EQ(shown(name), c.full) << name;
        // A new disclosure report shows the county, municipality and special name until a schedule
        // or a report type decides; the state schedule chosen by default hides the first two.
        EXPECT_FALSE(shown("cboCounty"));
        EXPECT_FALSE(shown("cboMunicipality"));
        EXPECT_EQ(shown("txtSpecialReportName"), c.full);
        EXPECT_TRUE(shown("cboReportType"));
        EXPECT_TRUE(shown("txtYear"));
        auto* grid = static_cast<QGridLayout*>(control<QGroupBox>("grpReport")->layout());
        // The row starts at -1, and getItemPosition leaves it alone when indexOf does not find the
        // combo, so a combo missing from the grid is not mistaken for one in row 0. The cast above
        // is unchecked and relies on grpReport having a QGridLayout.
        int row = -1, col = 0, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(combo("cboReportType")), &row, &col, &rs, &cs);
        EXPECT_EQ(row == 0, !c.full) << "\"Report Type\" is at the top of the compact layout";
        window.reset();
    }
}

TEST_F(ReportInfo, ANewReportStartsWithTheCommitteesSchedule)
{
    struct Case {
        const char* what;
        const char* type;
        const char* level;
        const char* levelSub;
        const char* schedule;
        const char* county;
        const char* municipality;
    };
    // The municipal committee gives only the code M002, yet both BIRCH and BRIDGEPORT are
    // expected: the county follows from the municipality. The county committee gives 005 and gets
    // CEDAR with no municipality.
    const Case cases[] = {
        {"a state PAC", "PAC", "S", "", "STATE", "", ""},
        {"a county committee", "PAC", "C", "005", "COUNTY", "CEDAR", ""},
        {"a municipal committee", "PAC", "M", "M002", "MUNICIPAL", "BIRCH", "BRIDGEPORT"},
        {"a referendum committee", "REF", "S", "", "REFERENDUM", "", ""},
        {"an independent expenditure committee", "IXE", "S", "", "ENTITY", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long id = committee(c.type, c.level, {{"comm_level_name_code", c.levelSub}});
        open(id, WindowMode::Add);
        EXPECT_EQ(chosen("cboFilingSchedule"), c.schedule);
        EXPECT_EQ(chosen("cboCounty"), c.county);
        EXPECT_EQ(chosen("cboMunicipality"), c.municipality);
        // The expected text is wrapped in a QString so that contents are compared; two plain char
        // pointers would be compared by address. It comes out true for the municipal committee
        // alone.
        EXPECT_EQ(shown("cboMunicipality"), QString(c.municipality) != "");
        EXPECT_TRUE(control<QRadioButton>("optAmendment_1")->isChecked()) << "\"No\" under \"Is Amendment\"";
        EXPECT_EQ(box("txtAmendmentSequence")->text(), "0");
        EXPECT_EQ(chosen("cboPreviousReport"), "[No Previous Report]") << "a committee's first report follows none";
        EXPECT_TRUE(box("txtYear")->text().isEmpty());
        EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
        window.reset();
    }
}

TEST_F(ReportInfo, AnAmendmentStartsFromTheReportItAmends)
{
    const long id = committee();
    const long first = report(id, {{"submit_date", "2024-04-10"}});
    // The values are picked so that what is carried over can be told from what starts afresh. The
    // start date, enter date and fundraiser count must reach the amendment, while the submit date
    // and show_all_expenditures are set here precisely because they must not.
    const long amended = report(id, {{"amendment_sequence", 2}, {"submit_date", "2024-06-01"}, {"Previous_Group_ID", 0},
                                     {"start_date", "2024-01-02"}, {"Enter_date", "2024-05-20 08:15:00"},
                                     {"show_all_expenditures", 1}, {"Fundraiser_count", 4}});
    summaryRow(id, amended, {{"Previous_balance", tw::Currency::fromDollars(70)}, {"Begin_balance", tw::Currency::fromDollars(100)},
                             {"Rec_aggregate", tw::Currency::fromDollars(25)}, {"Exp_operating", tw::Currency::fromDollars(5)}});
    open(id, WindowMode::Add, "DIS", amended, true);
    // One more than the sequence of the amended report: 2 gives 3.
    EXPECT_EQ(box("txtAmendmentSequence")->text(), "3");
    EXPECT_TRUE(control<QRadioButton>("optAmendment_0")->isChecked()) << "\"Yes\" under \"Is Amendment\"";
    EXPECT_EQ(box("txtStartDate")->text(), "01/02/2024");
    EXPECT_EQ(box("txtEndDate")->text(), "02/17/2024");
    EXPECT_EQ(box("txtDueDate")->text(), "02/27/2024");
    EXPECT_EQ(box("txtSubmitDate")->text(), "");
    EXPECT_EQ(box("txtYear")->text(), "2024");
    EXPECT_EQ(box("txtFundraiserCount")->text(), "4") << "the count of the report it amends";
    EXPECT_EQ(chosen("cboReportType"), "First Quarter Plus");
    EXPECT_EQ(chosen("cboPreviousReport"), "[No Previous Report]");
    EXPECT_FALSE(drive::items(combo("cboPreviousReport")).join("|").contains("Amend # 2"))
        << "the report being amended is not its own previous report";
    // The start date differs from the calendar's; the amendment keeps it and says so.
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    // The size is asserted and not merely expected just above, because with no box the index 0
    // here would be out of range.
    EXPECT_TRUE(boxes->shown[0].text.contains("There is a discrepancy in the start date."));

    drive::retype(box("txtFundraiserCount"), "2");
    ok();
    // After saving, ReportID() is the id of the newly stored row. The assertion that it differs
    // from the amended id guards the rest of the test, which would otherwise read the old report
    // and judge its values as the amendment's.
    const long saved = window->ReportID();
    ASSERT_NE(saved, amended);
    ASSERT_EQ(spy->count(), 1);
    EXPECT_EQ(spy->last().value(0).toLongLong(), saved);
    auto r = query("select * from comm_report_new where unique_id = ?", {saved});
    EXPECT_EQ(r->field("amendment_sequence").toLong(), 3);
    EXPECT_EQ(r->field("Group_id").toLong(), saved) << "every version is its own group";
    // Stored dates read through text() have no leading zeros, while the window's boxes pad them:
    // the same start date is 01/02/2024 in the box and 1/2/2024 below.
    EXPECT_EQ(r->text("Enter_date"), "5/20/2024 8:15:00 AM") << "the enter date of the report it amends";
    EXPECT_TRUE(r->field("submit_date").isNull());
    EXPECT_FALSE(r->field("show_all_expenditures").toBool());
    EXPECT_EQ(r->text("start_date"), "1/2/2024");
    // The amended report's summary amounts, under a row of the amendment's own.
    auto s = query("select * from comm_report_summary where report_id = ?", {saved});
    ASSERT_FALSE(s->eof());
    EXPECT_EQ(s->field("Previous_balance").toCurrency(), tw::Currency::fromDollars(70));
    EXPECT_EQ(s->field("Begin_balance").toCurrency(), tw::Currency::fromDollars(100));
    EXPECT_EQ(s->field("Rec_aggregate").toCurrency(), tw::Currency::fromDollars(25));
    EXPECT_EQ(s->field("Rec_total").toCurrency(), tw::Currency::fromDollars(25));
    // The totals are worked out from the copied amounts: 100 begin balance plus 25 receipts less 5
    // operating expense is 120. The previous balance of 70 is carried along but takes no part in
    // the sum.
    EXPECT_EQ(s->field("End_balance").toCurrency(), tw::Currency::fromDollars(120));
    EXPECT_EQ(count("comm_report_summary", "report_id = ?", {amended}), 1) << "the amended report's row is left alone";
    (void)first;
}

TEST_F(ReportInfo, WhatCannotBeLoadedIsSaidInOneBox)
{
    const long id = committee();
    // An empty Value stores null as the sequence. The loop below does not use this report; it
    // waits for the last check of the test. The id 999 used in the cases must stay one that no
    // report has.
    const long noSequence = report(id, {{"amendment_sequence", Value()}, {"submit_date", "2024-04-10"}});
    struct Case {
        const char* what;
        long committeeID;
        WindowMode mode;
        long reportID;
        bool amendment;
        QString box;
    };
    const Case cases[] = {
        {"an amendment of no report", id, WindowMode::Add, 0, true,
         "Tarnwick Message: Report Information Message :\nNo report id has been specified."},
        {"a report to edit that is not there", id, WindowMode::Edit, 999, false,
         "Tarnwick Message: Report Information Message :\nFailed to retrieve the report data for id = '999'."},
        {"an amendment of a report that is not there", id, WindowMode::Add, 999, true,
         "Tarnwick Message: Report Information Message :\nFailed to set up the old report."},
        {"no committee", 0, WindowMode::Add, 0, false, "Tarnwick Message: Report Information Message :\nCannot populate report data."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes->clear();
        open(c.committeeID, c.mode, "DIS", c.reportID, c.amendment);
        // The whole list is compared with a list of one, so a second box following the first would
        // fail as surely as a wrong text. That is why the boxes are cleared at the start of the
        // loop.
        EXPECT_EQ(boxTexts(), QStringList{c.box});
        window.reset();
    }
    // Without a committee nothing can be set up: the window only shows.
    open(0, WindowMode::Add);
    // The window was asked for Add and turns itself to ViewOnly, so code that opens it cannot
    // assume that the mode it passed is still the mode in force.
    EXPECT_EQ(window->Mode(), WindowMode::ViewOnly);
    EXPECT_EQ(control<QPlainTextEdit>("txtComment")->toPlainText(), "Message: Unable to setup report data.");
    EXPECT_TRUE(button("cmdOk")->isHidden());
    EXPECT_FALSE(box("txtYear")->isEnabled());
    window.reset();
    // A report whose sequence is no number cannot be amended.
    boxes->clear();
    // This failure takes another path than the cases above: the title is the error notification,
    // not the plain message, and the text names the procedure that failed.
    open(id, WindowMode::Add, "DIS", noSequence, true);
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving Report data."));
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmReportInfo.GetReportData]"));
}

// ---- choice lists ----

TEST_F(ReportInfo, LookupListsOfferWhatIsCurrentToday)
{
    const long id = committee();
    // Today is 06/15/2026.
    insert("lk_county", {{"Code", "011"}, {"Desc", "FIR"}, {"Sequence", 6}, {"effective_date", "2026-06-15"}, {"is_true_county", 1}});
    // GUM expires today and is not offered, while FIR, which takes effect today, is. The effective
    // date is thus the first day a row counts and the expire date the first day it no longer does.
    insert("lk_county", {{"Code", "013"}, {"Desc", "GUM"}, {"Sequence", 7}, {"effective_date", "2020-01-01"},
                         {"expire_date", "2026-06-15"}, {"is_true_county", 1}});
    // HAZEL takes effect tomorrow, one day past the limit that FIR just meets.
    insert("lk_county", {{"Code", "015"}, {"Desc", "HAZEL"}, {"Sequence", 8}, {"effective_date", "2026-06-16"}, {"is_true_county", 1}});
    // A name that an expired row shares gets its county too.
    insert("lk_municipality", {{"Code", "M007"}, {"Desc", "ASHFORD"}, {"Sequence", 7}, {"effective_date", "1990-01-01"},
                               {"expire_date", "2000-01-01"}, {"county_code", "003"}, {"schedule_type_code", "M_1"}});
    open(id, WindowMode::Add);
    EXPECT_EQ(drive::items(combo("cboCounty")), (QStringList{"ALDER", "BIRCH", "CEDAR", "DOGWOOD", "ELM", "FIR"}));
    EXPECT_EQ(drive::items(combo("cboFilingSchedule")),
              (QStringList{"STATE", "FEDERAL", "COUNTY", "MUNICIPAL", "REFERENDUM", "ENTITY"}));
    // FAIRVIEW is current in two counties and so appears twice, told apart by county. ASHFORD
    // appears once, since its expired namesake is not offered, but that namesake still makes the
    // name ambiguous. Without it the entry is plain ASHFORD, as the schedule test further down
    // chooses it.
    EXPECT_EQ(drive::items(combo("cboMunicipality")),
              (QStringList{"ASHFORD (ALDER)", "BRIDGEPORT", "CLEARWATER", "DUNMORE", "FAIRVIEW (ALDER)", "FAIRVIEW (ELM)"}));
    EXPECT_EQ(drive::items(combo("cboPreviousReport")), QStringList{"[No Previous Report]"});
}

TEST_F(ReportInfo, ThePreviousReportListOffersTheLatestVersionOfEveryOtherDisclosureReport)
{
    const long id = committee();
    const long other = addCommittee({{"Comm_name", "ANOTHER"}, {"comm_type_code", "PAC"}, {"comm_level_code", "S"}});
    // This report and the next are two versions of one: same type and period, with a higher
    // sequence on the second. Only the entry with "Amend # 1" may remain of the pair.
    report(id, {{"submit_date", "2024-04-10"}});
    report(id, {{"amendment_sequence", 1}, {"submit_date", "2024-05-01"}});
    const long second = report(id, {{"Sub_type_code", "QTR2"}, {"Sub_type_desc", "Second Quarter"}, {"start_date", "2024-04-01"},
                                    {"end_date", "2024-06-30"}});
    report(id, {{"Sub_type_code", "SPC"}, {"Sub_type_desc", "SPECIAL REPORT"}, {"sub_type_extra_name", "SPRING DRIVE"},
                {"start_date", "2024-02-01"}, {"end_date", "2024-02-28"}, {"schedule_code", "C"}, {"county_desc", "BIRCH"}});
    // An informational report and, after it, another committee's report: neither may appear in the
    // expected list, though both have dates that would fit.
    report(id, {{"type_code", "inf"}, {"Sub_type_code", "CIX"}, {"Sub_type_desc", "INDEPENDENT EXPENDITURE REPORT"},
                {"start_date", "2024-05-01"}});
    report(other, {{"start_date", "2024-07-01"}});

    open(id, WindowMode::Add);
    // The order matters, as the lists are compared entry by entry: the latest period comes first,
    // after the fixed first entry. The report entries begin with a space, which has to be given
    // when one is chosen by its text. Entry 1 is the report named second, which the edit below
    // takes out.
    const QStringList all{"[No Previous Report]", " 2024 Second Quarter [04/01/2024 - 06/30/2024]",
                          " 2024 SPECIAL REPORT - SPRING DRIVE [02/01/2024 - 02/28/2024] - BIRCH",
                          " 2024 First Quarter Plus Amend # 1 [01/01/2024 - 02/17/2024]"};
    EXPECT_EQ(drive::items(combo("cboPreviousReport")), all);
    window.reset();
    open(id, WindowMode::Edit, "DIS", second);
    EXPECT_EQ(drive::items(combo("cboPreviousReport")), without(all, {all[1]})) << "never the report itself";
}

// A choice list the books refuse to read says so in its box, never as a list without entries: the
// earlier reports above all, which would make the new report the committee's first and store it
// following none. A report whose lists could not all be read is only looked at: nothing is chosen
// from the list that failed, and nothing is stored.
TEST_F(ReportInfo, AChoiceListTheBooksRefuseSaysSoAndTheReportIsOnlyLookedAt)
{
    const long id = committee();
    report(id, {{"submit_date", "2024-04-10"}});
    struct Case {
        const char* sql;   // a part of the refused read's SQL
        const char* procedure;
        const char* list;
        size_t reads;   // the report types are read again for the schedule a new report takes
    };
    // Each fragment has to occur in the one read it is meant to refuse. A fragment that also
    // matched another list's read would bring more boxes than the count expects and name the wrong
    // procedure.
    const Case cases[] = {
        {"from lk_filing_schedule where", "PopulateComboFilingSchedule", "cboFilingSchedule", 1},
        {"from lk_county where", "PopulateComboCounty", "cboCounty", 1},
        {"from lk_municipality m where", "PopulateComboMunicipality", "cboMunicipality", 1},
        {"group_code from lk_report_type where", "PopulateComboReportType", "cboReportType", 2},
        {"r.municipality_desc from comm_report_new r", "PopulateComboPreviousReport", "cboPreviousReport", 1},
    };
    // Counted before the loop, so that a report stored by one of the cases shows up as a
    // difference in that case and in those after it.
    const long stored = count("comm_report_new");
    for (const Case& k : cases) {
        // A read can fail before it gives anything or after its first row. The second is the
        // harder case: the list already has an entry to offer, and still nothing may be chosen
        // from it.
        for (const ReadFault fault : {ReadFault::AtFirstStep, ReadFault::AfterFirstRow}) {
            SCOPED_TRACE(QString("%1, %2").arg(k.procedure).arg(int(fault)).toStdString());
            // Set before open(), because the lists are read while the window opens; set later, the
            // fault would miss them.
            failReads(k.sql, fault);
            boxes->clear();
            open(id, WindowMode::Add);
            ASSERT_EQ(boxes->shown.size(), k.reads) << describeBoxes(*boxes).toStdString();
            for (const auto& b : boxes->shown) {
                EXPECT_EQ(b.title, "Tarnwick Error Notification");
                EXPECT_TRUE(b.text.startsWith("Error retrieving lookup data.\r\n")) << b.text.toStdString();
                EXPECT_TRUE(b.text.contains(QString("[frmReportInfo.%1]").arg(k.procedure)));
                EXPECT_TRUE(b.text.contains("disk I/O error"));
            }
            EXPECT_EQ(chosen(k.list), "") << "nothing chosen from a list that was not read";
            EXPECT_EQ(window->Mode(), WindowMode::ViewOnly);
            EXPECT_TRUE(button("cmdOk")->isHidden());
            EXPECT_FALSE(box("txtYear")->isEnabled());
            drive::click(button("cmdClose"));
            EXPECT_EQ(spy->count(), 0);
            EXPECT_EQ(count("comm_report_new"), stored);
            window.reset();
            // The refused reads are held by the class and not by the window, so window.reset()
            // does not end them. Left in place, they would spoil the next case and the unhindered
            // opening after the loop.
            RefusingConnection::failsReads() = {};
        }
    }
    // Read, the same book offers the earlier report and chooses none for the treasurer.
    boxes->clear();
    open(id, WindowMode::Add);
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
    // The two entries are "[No Previous Report]" and the one earlier report. For a committee
    // without earlier reports the first entry is chosen at opening; here the choice stays empty
    // until the treasurer makes it.
    EXPECT_EQ(combo("cboPreviousReport")->count(), 2);
    EXPECT_EQ(chosen("cboPreviousReport"), "");
    EXPECT_EQ(window->Mode(), WindowMode::Add);
}

// The calendar's dates of a report whose earlier reports cannot be read are no dates of a first
// report: the calculation says it failed and the boxes keep what they had.
TEST_F(ReportInfo, DatesWhoseEarlierReportsCannotBeReadAreNotCalculated)
{
    const long id = committee();
    report(id, {{"report_year", 2023}, {"start_date", "2023-10-01"}, {"end_date", "2023-12-31"}, {"Sub_type_code", "QTR4"},
                {"Sub_type_desc", "Fourth Quarter"}});
    struct Case {
        const char* sql;        // a part of the calendar's refused read
        const char* previous;   // the earlier report chosen
    };
    // Which read the calculation uses depends on the previous report chosen. With none it looks
    // for the latest end date among the stored reports, and with one it takes the end date
    // belonging to that report, so each read needs its own refusal.
    const Case cases[] = {
        {"max(end_date) as the_date from comm_report_new", "[No Previous Report]"},
        {"select v.end_date as the_date from comm_report_new p", " 2023 Fourth Quarter [10/01/2023 - 12/31/2023]"},
    };
    for (const Case& k : cases) {
        for (const ReadFault fault : {ReadFault::AtFirstStep, ReadFault::AfterFirstRow}) {
            SCOPED_TRACE(QString("%1, %2").arg(k.previous).arg(int(fault)).toStdString());
            // Here the window opens before the fault is set, the reverse of the test above. The
            // lists must load whole, which the count of 2 confirms, so that only the calculation
            // meets the refused read.
            open(id, WindowMode::Add);
            ASSERT_EQ(combo("cboPreviousReport")->count(), 2);
            failReads(k.sql, fault);
            boxes->clear();
            drive::choose(combo("cboPreviousReport"), k.previous);
            drive::choose(combo("cboReportType"), "First Quarter Plus");
            drive::retype(box("txtYear"), "2024");
            // Leaving the year box is the last step, with the previous report, type and year
            // already given. Just one box is expected for the whole sequence, so the choices made
            // before it must not bring up a failure of their own.
            drive::leaveTo(box("txtFundraiserCount"));
            ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
            EXPECT_EQ(boxes->shown[0].title, "Tarnwick Message");
            EXPECT_EQ(boxes->shown[0].text, "frmReportInfo.SetReportDates Message :\r\nError calculating report dated.");
            EXPECT_EQ(box("txtStartDate")->text(), "");
            EXPECT_EQ(box("txtEndDate")->text(), "");
            EXPECT_EQ(box("txtDueDate")->text(), "");
            window.reset();
            RefusingConnection::failsReads() = {};
        }
    }
}

TEST_F(ReportInfo, ReportTypesOfferedByCommitteeScheduleAndKind)
{
    // The order is part of the expectation, because the lists are compared entry by entry;
    // without() keeps it for the municipal case.
    const QStringList stateTypes{"ORGANIZATIONAL REPORT", "First Quarter Plus", "Second Quarter", "Third Quarter Plus",
                                 "Fourth Quarter", "Mid Year Semi Annual", "Mid Year Report", "Year End Semi Annual",
                                 "Year End Report", "Interim", "SPECIAL REPORT"};
    struct Case {
        const char* what;
        const char* type;
        const char* level;
        Cols more;
        const char* kind;
        QStringList expected;
    };
    const std::vector<Case> cases{
        {"a state PAC, state schedule", "PAC", "S", {}, "DIS", stateTypes},
        {"a municipal PAC on the state schedule never gets the second and fourth quarters", "PAC", "M", {}, "DIS",
         without(stateTypes, {"Second Quarter", "Fourth Quarter"})},
        {"a legal expense fund gets the four quarters and the one-time types", "LEF", "S", {}, "DIS",
         {"ORGANIZATIONAL REPORT", "First Quarter Plus", "Second Quarter", "Third Quarter Plus", "Fourth Quarter", "Interim"}},
        {"an informational report outside public financing offers at most the independent expenditure report", "PAC", "S",
         {}, "INF", {"INDEPENDENT EXPENDITURE REPORT"}},
        {"an informational report in public financing with an intent date", "PAC", "S", {{"is_public_finance", 1}}, "INF",
         {"JUDICIAL QUALIFYING REPORT", "VOTER-OWNED ELECTION QUALIFYING REPORT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long id = committee(c.type, c.level, c.more);
        // The intent date is given to the committee of every case, not only the one in public
        // financing. The last two cases therefore differ by is_public_finance alone: with the same
        // intent date, the committee without it is offered just the independent expenditure
        // report.
        insert("comm_public_finance", {{"committee_id", id}, {"election_year", "2026"}, {"intent_date", "2026-01-10"}});
        makeCurrent(id);
        // An existing report on the state schedule, so the list is the state schedule's.
        const long r = report(id, {{"type_code", c.kind}});
        open(id, WindowMode::Edit, c.kind, r);
        EXPECT_EQ(drive::items(combo("cboReportType")), c.expected);
        window.reset();
    }
}

TEST_F(ReportInfo, AOneTimeTypeAlreadyUsedIsOfferedOnlyToItsOwnReport)
{
    const long id = committee();
    const long org = report(id, {{"Sub_type_code", "ORG"}, {"Sub_type_desc", "ORGANIZATIONAL REPORT"}, {"submit_date", "2024-02-01"}});
    const QString type = "ORGANIZATIONAL REPORT";
    open(id, WindowMode::Add);
    EXPECT_FALSE(drive::items(combo("cboReportType")).contains(type)) << "a new report";
    window.reset();
    open(id, WindowMode::Edit, "DIS", org);
    EXPECT_TRUE(drive::items(combo("cboReportType")).contains(type)) << "the report itself";
    EXPECT_EQ(chosen("cboReportType"), type);
    window.reset();
    // The mode is Add, as in the first opening where the type was withheld. What makes the
    // difference is the id of the amended report together with the amendment flag, so the mode
    // alone cannot decide whether a used type is offered.
    open(id, WindowMode::Add, "DIS", org, true);
    EXPECT_TRUE(drive::items(combo("cboReportType")).contains(type)) << "its amendment";
    EXPECT_EQ(chosen("cboReportType"), type);
}

// ---- what a choice changes ----

TEST_F(ReportInfo, TheScheduleDecidesWhetherCountyAndMunicipalityAreAsked)
{
    // The whole test runs in one window, and each step starts from what the last one left. The
    // steps cannot be reordered or split without choosing the county and municipality again.
    const long id = committee();
    open(id, WindowMode::Add);
    drive::choose(combo("cboFilingSchedule"), "COUNTY");
    EXPECT_TRUE(shown("cboCounty"));
    EXPECT_FALSE(shown("cboMunicipality"));
    drive::choose(combo("cboCounty"), "BIRCH");
    drive::choose(combo("cboFilingSchedule"), "MUNICIPAL");
    EXPECT_FALSE(shown("cboCounty"));
    EXPECT_TRUE(shown("cboMunicipality"));
    EXPECT_EQ(chosen("cboCounty"), "BIRCH") << "the municipal schedule keeps the county";
    drive::choose(combo("cboMunicipality"), "DUNMORE");
    // Only the municipality's own report types: pre-runoff is offered under M_4 alone.
    EXPECT_TRUE(drive::items(combo("cboReportType")).contains("Pre-runoff"));
    // Choosing the schedule already in force must not count as a change: clearing the municipality
    // here would also lose the report types that depend on it.
    drive::choose(combo("cboFilingSchedule"), "MUNICIPAL");
    EXPECT_EQ(chosen("cboMunicipality"), "DUNMORE") << "the same schedule again changes nothing";
    EXPECT_TRUE(drive::items(combo("cboReportType")).contains("Pre-runoff"));
    drive::choose(combo("cboFilingSchedule"), "COUNTY");
    EXPECT_EQ(chosen("cboMunicipality"), "") << "the county schedule empties the municipality";
    EXPECT_EQ(chosen("cboCounty"), "BIRCH");
    drive::choose(combo("cboFilingSchedule"), "MUNICIPAL");
    // Coming back to the municipal schedule does not restore DUNMORE; the county schedule emptied
    // the choice for good and did not merely hide it.
    EXPECT_EQ(chosen("cboMunicipality"), "");
    // A municipality is chosen again so that the federal schedule has something to empty. Unlike
    // the county and municipal schedules, it clears the county as well.
    drive::choose(combo("cboMunicipality"), "ASHFORD");
    drive::choose(combo("cboFilingSchedule"), "FEDERAL");
    EXPECT_EQ(chosen("cboCounty"), "");
    EXPECT_EQ(chosen("cboMunicipality"), "");
    EXPECT_FALSE(shown("cboCounty"));
    EXPECT_FALSE(shown("cboMunicipality"));
    EXPECT_TRUE(drive::items(combo("cboReportType")).contains("10-Day")) << "the federal schedule's types";
}

TEST_F(ReportInfo, AReportTypeWithAnEntryAsksForTheSpecialName)
{
    const long id = committee();
    open(id, WindowMode::Add);
    drive::choose(combo("cboReportType"), "SPECIAL REPORT");
    EXPECT_TRUE(shown("txtSpecialReportName"));
    EXPECT_TRUE(shown("lblReport_5"));
    // Typed in lower case on purpose, so that the check at the end shows both that the text was
    // kept and that the box turned it to upper case.
    drive::type(box("txtSpecialReportName"), "spring drive");
    drive::choose(combo("cboReportType"), "First Quarter Plus");
    EXPECT_FALSE(shown("txtSpecialReportName"));
    EXPECT_EQ(box("txtSpecialReportName")->text(), "SPRING DRIVE") << "hidden, the name is kept (and typed in upper case)";
}

TEST_F(ReportInfo, OnlyAFirstReportOffersItsSummaryAmounts)
{
    const long id = committee();
    // The earlier report keeps the window from choosing "[No Previous Report]" by itself, which it
    // does for a committee's first report. The test can then see the button before and after that
    // choice.
    report(id);
    open(id, WindowMode::Add);
    EXPECT_FALSE(button("cmdSummarySetup")->isEnabled()) << "until the summary windows exist";
    drive::choose(combo("cboPreviousReport"), "[No Previous Report]");
    EXPECT_FALSE(button("cmdSummarySetup")->isEnabled());
    window.reset();

    for (const char* name : {"frmSummary07", "frmSummaryOld"})
        tw::windows().add(name, {[](QWidget* o) -> QObject* { return new QDialog(o); }, {}});
    open(id, WindowMode::Add);
    EXPECT_FALSE(button("cmdSummarySetup")->isEnabled()) << "nothing chosen yet";
    EXPECT_EQ(button("cmdSummarySetup")->text(), "Edit &Summary Values");
    drive::choose(combo("cboPreviousReport"), "[No Previous Report]");
    EXPECT_TRUE(button("cmdSummarySetup")->isEnabled());
    // Entry 0 is "[No Previous Report]", so entry 1 is the earlier report. value() gives an empty
    // text when there is no such entry, where an index would go out of range.
    drive::choose(combo("cboPreviousReport"), drive::items(combo("cboPreviousReport")).value(1));
    EXPECT_FALSE(button("cmdSummarySetup")->isEnabled()) << "an earlier report opens this one";
    EXPECT_TRUE(button("cmdAccount")->isEnabled());
    EXPECT_FALSE(button("cmdExemptSale")->isEnabled()) << "until the item list exists";
}

TEST_F(ReportInfo, ViewOnlyShowsAndChangesNothing)
{
    const long id = committee();
    const long r = report(id, {{"submit_date", "2024-04-10"}});
    open(id, WindowMode::ViewOnly, "DIS", r);
    EXPECT_EQ(button("cmdSummarySetup")->text(), "View &Summary Values");
    EXPECT_TRUE(button("cmdOk")->isHidden());
    EXPECT_TRUE(button("cmdReset")->isHidden());
    for (const char* name : {"txtYear", "cboFilingSchedule", "cboReportType", "cboPreviousReport", "txtStartDate",
                             "txtEndDate", "txtDueDate", "chkShowAllExp", "chkShowAllRec", "txtFundraiserCount"})
        EXPECT_FALSE(control(name)->isEnabled()) << name;
    // This control stays enabled while the fields are locked: in Qt, disabling a widget also
    // disables the widgets inside it.
    EXPECT_TRUE(control("SSTabAcctSales")->isEnabled());
    EXPECT_EQ(box("txtYear")->text(), "2024");
    EXPECT_EQ(chosen("cboReportType"), "First Quarter Plus");
    drive::click(button("cmdClose"));
    EXPECT_EQ(spy->count(), 0);
    // An empty Value stands for null: the update date was never written, so opening and closing
    // the window left the row without an update.
    EXPECT_EQ(scalar("select Update_date from comm_report_new where unique_id = ?", {r}), Value());
}

}
