// The report information window's dates, required fields, save and close: the dates the calendar
// suggests and the warnings when a report's own differ, the validation box, what OK stores (the
// header, its form version and flags, the pre-software summary row, all or nothing), and what
// closing an unsaved report removes.
#include "ReportInfoFixture.h"

using tw::Currency;
using tw::Value;
using tw::ui::Answer;
using namespace twtest;

namespace {

// Adds to the fixture what several tests here need: a public-finance committee, the three date
// boxes read together and a header row read back. A test opens the window, works it through drive,
// presses OK or Close, then checks three things: the boxes shown, the rows stored and the number
// of signals the spy counted. A test that opens more than one window lets the last one go with
// window.reset() first.
class ReportInfoSave : public ReportInfoFixture {
protected:
    // A public-finance committee with an intent and an opposition certification this cycle.
    long publicFinanceCommittee()
    {
        const long id = committee("PAC", "S", {{"is_public_finance", 1}});
        // The election year is that of the fixture's clock, which stands at 6/15/2026. The intent
        // date is also the start date of the qualifying report stored in the date test below, so
        // that report's start raises no warning.
        insert("comm_public_finance",
               {{"committee_id", id}, {"election_year", "2026"}, {"intent_date", "2026-01-10"}, {"opp_cert_date", "2026-03-02"}});
        // The new committee becomes the current one. A test that also works with another committee
        // must therefore call makeCurrent again before it opens a window for that one, as the case
        // loops below do.
        makeCurrent(id);
        return id;
    }
    QStringList dates() const
    {
        // The order is start, end, due, and the texts are as displayed: mm/dd/yyyy, or "" for an
        // empty box. Expected lists must keep that order.
        return {box("txtStartDate")->text(), box("txtEndDate")->text(), box("txtDueDate")->text()};
    }
    // Reads the row afresh at each call, so a test that saves twice has to call it again to see
    // the second save.
    tw::db::RecordsetPtr header(long id) { return query("select * from comm_report_new where unique_id = ?", {id}); }
};

// ---- dates ----

TEST_F(ReportInfoSave, ANewReportTakesTheCalendarsDates)
{
    const long id = committee();
    open(id, WindowMode::Add);
    // This typed date is the marker for the steps that follow: it has to survive as long as no
    // period can be computed, and to be replaced as soon as one can.
    drive::type(box("txtStartDate"), "5/5/24");
    drive::leaveTo(box("txtEndDate"));
    EXPECT_EQ(box("txtStartDate")->text(), "05/05/2024") << "a date box shows mm/dd/yyyy when left";
    drive::choose(combo("cboReportType"), "First Quarter Plus");
    EXPECT_EQ(dates(), (QStringList{"05/05/2024", "", ""})) << "no year, no dates";
    // 1899 is the last year below the bound. The typed start must still stand afterwards, so a
    // year that cannot be used leaves the boxes alone, while a kind without calendar dates,
    // further down, empties them.
    drive::retype(box("txtYear"), "1899");
    drive::leaveTo(box("txtEndDate"));
    EXPECT_EQ(dates(), (QStringList{"05/05/2024", "", ""})) << "a year before 1900 computes nothing";
    drive::retype(box("txtYear"), "2024");
    drive::leaveTo(box("txtEndDate"));
    EXPECT_EQ(dates(), (QStringList{"01/01/2024", "02/17/2024", "02/27/2024"})) << "the typed start date gives way";
    // A kind the calendar has no dates for empties the boxes.
    drive::choose(combo("cboReportType"), "SPECIAL REPORT");
    EXPECT_EQ(dates(), (QStringList{"", "", ""}));
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
}

// Opens stored reports whose dates agree or disagree with the calendar. In each case the stored
// dates must stay in the boxes, and a warning may come only for a date that is compared for that
// kind of report.
TEST_F(ReportInfoSave, AReportsOwnDatesStayAndADifferenceIsPointedOut)
{
    const long plain = committee();
    // Only the start is overridden. The fixture's report is otherwise a First Quarter Plus of
    // 2024, 01/01 to 02/17 and due 02/27, so exactly one date is off.
    const long quarter = report(plain, {{"start_date", "2024-01-05"}});
    // Start and end are each one day off: the calendar gives 02/18/2024, the day after the first
    // quarter ends, and 06/30/2024. The due date of 07/10/2024 agrees, so two warnings are
    // expected and not three.
    const long twoDates = report(plain, {{"Sub_type_code", "QTR2"}, {"Sub_type_desc", "Second Quarter"}, {"start_date", "2024-02-19"},
                                         {"end_date", "2024-06-29"}, {"due_date", "2024-07-10"}});
    // The independent expenditure report below ends on this trans_date, 03/05, and is due the day
    // after. Its start of 03/01 matches neither this date nor date_effective, so the empty warning
    // list shows that the start is not compared.
    insert("expenditures", {{"committee_id", plain}, {"type_code", "IEXP"}, {"trans_date", "2024-03-05"},
                            {"Amount", Currency::fromDollars(4000)}, {"date_effective", "2024-01-01"}});
    const long cix = report(plain, {{"type_code", "INF"}, {"Sub_type_code", "CIX"}, {"Sub_type_desc", "INDEPENDENT EXPENDITURE REPORT"},
                                    {"start_date", "2024-03-01"}, {"end_date", "2024-03-05"}, {"due_date", "2024-03-06"}});
    const long pf = publicFinanceCommittee();
    const long npc = report(pf, {{"type_code", "INF"}, {"Sub_type_code", "NPC"}, {"Sub_type_desc", "NON-PARTICIPATING CANDIDATE REPORT"},
                                 {"report_year", 2026}, {"start_date", "2026-02-01"}, {"end_date", "2026-06-15"}, {"due_date", "2026-06-16"}});
    // The due date is stored as null. The case expects an empty box that is not marked as
    // required, and no warning about it.
    const long jqy = report(pf, {{"type_code", "INF"}, {"Sub_type_code", "JQY"}, {"Sub_type_desc", "JUDICIAL QUALIFYING REPORT"},
                                 {"report_year", 2026}, {"start_date", "2026-01-10"}, {"end_date", "2026-03-01"}, {"due_date", Value()}});
    struct Case {
        const char* what;
        long committee;
        long report;
        const char* kind;
        QStringList warnings;
        QStringList shown;
        bool dueRequired;
    };
    const QString start = "Tarnwick Message: Report Information Date Calculation Message :\nThere is a discrepancy in the start date.\n"
                          "The calculated value of '01/01/2024' is different from the \ndate entered of '01/05/2024'.";
    const std::vector<Case> cases{
        {"a first quarter that starts late", plain, quarter, "DIS", {start}, {"01/05/2024", "02/17/2024", "02/27/2024"}, true},
        {"start and end differ: two boxes, start first", plain, twoDates, "DIS",
         {"Tarnwick Message: Report Information Date Calculation Message :\nThere is a discrepancy in the start date.\n"
          "The calculated value of '02/18/2024' is different from the \ndate entered of '02/19/2024'.",
          "Tarnwick Message: Report Information Date Calculation Message :\nThere is a discrepancy in the end date.\n"
          "The calculated value of '06/30/2024' is different from the \ndate entered of '06/29/2024'."},
         {"02/19/2024", "06/29/2024", "07/10/2024"}, true},
        {"an independent expenditure report's start is its own", plain, cix, "INF", {}, {"03/01/2024", "03/05/2024", "03/06/2024"}, true},
        {"a non-participating candidate report's start is its own", pf, npc, "INF", {}, {"02/01/2026", "06/15/2026", "06/16/2026"}, true},
        {"a qualifying report has no due date and keeps its end", pf, jqy, "INF", {}, {"01/10/2026", "03/01/2026", ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The warnings come up while the window opens, so the list has to be emptied before open
        // and read straight after it.
        boxes->clear();
        makeCurrent(c.committee);
        open(c.committee, WindowMode::Edit, c.kind, c.report);
        EXPECT_EQ(boxTexts(), c.warnings);
        EXPECT_EQ(dates(), c.shown);
        EXPECT_EQ(marked(box("txtDueDate")), c.dueRequired);
        window.reset();
    }
}

// The warning must not come back each time the dates are computed again, but a date that was
// changed has to be checked anew. Both ways to a stored start date are tried: editing the report,
// and amending a submitted one, which takes over its start date.
TEST_F(ReportInfoSave, ADifferenceIsPointedOutOncePerWindowUntilTheDateIsChanged)
{
    const long id = committee();
    const long quarter = report(id, {{"start_date", "2024-01-05"}});
    const long submitted = report(id, {{"start_date", "2024-01-05"}, {"submit_date", "2024-04-10"}});
    const QString late = "Tarnwick Message: Report Information Date Calculation Message :\nThere is a discrepancy in the start date.\n"
                         "The calculated value of '01/01/2024' is different from the \ndate entered of '%1'.";
    struct Case {
        const char* what;
        long report;
        bool amendment;
    };
    const Case cases[] = {{"an edited report", quarter, false}, {"an amendment", submitted, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes->clear();
        // For an amendment the window opens in Add mode with the key of the report to amend and
        // the last argument true. For an edit the same key names the report itself.
        open(id, c.amendment ? WindowMode::Add : WindowMode::Edit, "DIS", c.report, c.amendment);
        ASSERT_EQ(boxTexts(), QStringList{late.arg("01/05/2024")});
        // In and out of the year box, and the same type chosen again: nothing new to say.
        for (int i = 0; i < 3; ++i) {
            // Leaving the year box is what has the dates computed. Three rounds would give three
            // more boxes if the window did not remember what it had already pointed out.
            box("txtYear")->setFocus(Qt::TabFocusReason);
            drive::leaveTo(box("txtFundraiserCount"));
        }
        // Typing the same year over itself and choosing the same type again are no changes either,
        // so the list must still hold the one warning from opening.
        drive::retype(box("txtYear"), "2024");
        drive::leaveTo(box("txtStartDate"));
        drive::choose(combo("cboReportType"), "First Quarter Plus");
        EXPECT_EQ(boxTexts(), QStringList{late.arg("01/05/2024")});
        // A date the treasurer changes is looked at again, once.
        drive::retype(box("txtStartDate"), "01/06/2024");
        // The year box is left twice after the start date was changed. Two boxes in all are
        // expected, the one from opening and one for 01/06/2024, so the second pass must stay
        // silent.
        drive::leaveTo(box("txtYear"));
        drive::leaveTo(box("txtFundraiserCount"));
        drive::leaveTo(box("txtYear"));
        drive::leaveTo(box("txtFundraiserCount"));
        EXPECT_EQ(boxTexts(), (QStringList{late.arg("01/05/2024"), late.arg("01/06/2024")}));
        // The changed start stays although the calendar says 01/01/2024. In a new report a typed
        // start gives way to the calendar; here the report brought its own dates.
        EXPECT_EQ(dates(), (QStringList{"01/06/2024", "02/17/2024", "02/27/2024"}));
        window.reset();
    }
}

TEST_F(ReportInfoSave, TheNumberOfFundraisersIsAskedFrom2007OutsideTheFederalSchedule)
{
    const long id = committee();
    struct Case {
        const char* schedule;
        const char* year;
        bool required;
    };
    // 2006 and 2007 on the state schedule are the two sides of the limit. The federal case uses
    // 2007 as well, so there only the schedule can make the difference.
    const Case cases[] = {{"STATE", "2006", false}, {"STATE", "2007", true}, {"FEDERAL", "2007", false}, {"COUNTY", "2024", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.schedule) + " " + c.year);
        open(id, WindowMode::Add);
        // The schedule is chosen before the year, so both are known when the year box is left and
        // the mark is decided.
        drive::choose(combo("cboFilingSchedule"), c.schedule);
        drive::retype(box("txtYear"), c.year);
        drive::leaveTo(box("txtStartDate"));
        EXPECT_EQ(marked(box("txtFundraiserCount")), c.required);
        EXPECT_EQ(marked(control<QLabel>("lblFundraiserCount")), c.required);
        window.reset();
    }
}

// ---- required fields ----

TEST_F(ReportInfoSave, MissingFieldsAreListedAndNothingIsStored)
{
    const long id = committee();
    const long pf = publicFinanceCommittee();
    const QString heading = "Report Information Validation: The General Report information tab is missing some required fields.\n";
    // Each case opens a new report, fills it and presses OK. An empty box text means that the save
    // must succeed, so accepted edge cases run through the same loop as refused ones.
    struct Case {
        const char* what;
        long committee;
        const char* kind;
        std::function<void()> fill;
        QString box;   // "" when the report saves
    };
    // The order matters: the first case expects no message about the previous report, which holds
    // only while the committee has no stored report, and the case with a period of one day stores
    // one. No number of fundraisers is listed there either, as without a year it is not asked for.
    // The year message follows the heading directly; in the other refused cases a blank line comes
    // first.
    const std::vector<Case> cases{
        {"nothing filled in", id, "DIS", [] {},
         heading + "A valid Report year must be entered.\nA valid 4-digit year must be entered.\n"
                   "A valid Report start date be entered.\nA valid Report end date be entered.\n"
                   "A valid Report due date be entered.\n"
                   "A valid report must be selected.\nA valid special report name must be entered."},
        {"a year of three digits", id, "DIS",
         [&] {
             // The form is filled completely first, so the year is the only thing wrong. 202 lies
             // below 1900, so nothing is computed and the dates of 2024 stay; otherwise missing
             // dates might be listed too.
             fillFirstQuarter();
             drive::retype(box("txtYear"), "202");
             drive::leaveTo(box("txtStartDate"));
         },
         heading + "\nA valid 4-digit year must be entered."},
        {"no number of fundraisers", id, "DIS",
         [&] {
             fillFirstQuarter();
             drive::retype(box("txtFundraiserCount"), "");
         },
         heading + "\nA valid number of fundraising events must be entered."},
        {"the county schedule without a county", id, "DIS",
         [&] {
             drive::choose(combo("cboFilingSchedule"), "COUNTY");
             fillFirstQuarter();
         },
         heading + "\nA valid county must be selected."},
        {"an end date before the start date", id, "DIS",
         [&] {
             // The period starts on 01/01/2024, so this end is a single day too early, the
             // smallest reversal there is.
             fillFirstQuarter();
             drive::retype(box("txtEndDate"), "12/31/2023");
             drive::leaveTo(box("txtDueDate"));
         },
         heading + "\nThe Report end date cannot be before the Report start date."},
        {"a period of one day", id, "DIS",
         [&] {
             // Start and end are now both 01/01/2024. Only an end before the start is refused, so
             // an equal one has to save.
             fillFirstQuarter();
             drive::retype(box("txtEndDate"), "1/1/2024");
             drive::leaveTo(box("txtDueDate"));
         },
         ""},
        {"a qualifying report without a due date", pf, "INF",
         [&] {
             // Only the type and the year are given. The calendar has to fill start and end, and
             // neither a due date nor a number of fundraisers may be asked for.
             drive::choose(combo("cboReportType"), "JUDICIAL QUALIFYING REPORT");
             drive::retype(box("txtYear"), "2026");
             drive::leaveTo(box("txtStartDate"));
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeCurrent(c.committee);
        open(c.committee, WindowMode::Add, c.kind);
        c.fill();
        // Filling the form may raise boxes of its own. Only those that OK raises count here, so
        // the list is emptied after the fill.
        boxes->clear();
        // Cases that succeed leave their report stored, so each case compares with the count
        // before its own OK and not with a fixed number.
        const long before = count("comm_report_new");
        // The third answer is there for a question whether to close, should one come. The exact
        // list of two boxes below shows that it is not asked after a failed validation.
        boxes->answers = {Answer::Ok, Answer::Ok, Answer::No};
        ok();
        // The period's boxes are marked as the other required fields are.
        for (const char* marks : {"txtStartDate", "txtEndDate"})
            EXPECT_TRUE(marked(box(marks))) << marks;
        if (c.box.isEmpty()) {
            EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
            EXPECT_EQ(count("comm_report_new"), before + 1);
            EXPECT_EQ(spy->count(), 1);
        } else {
            // No question whether to close: nothing failed, the fields are the treasurer's to fill in.
            EXPECT_EQ(boxTexts(), (QStringList{c.box, "Tarnwick: Validation failed. Save aborted."}));
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(count("comm_report_new"), before);
            EXPECT_EQ(spy->count(), 0);
        }
        window.reset();
    }
}

// A save refused for missing fields leaves the window open with every field the box named marked
// (also one whose mark an earlier choice had taken away), and what was entered under the new
// report's key stays for the save that follows.
TEST_F(ReportInfoSave, MissingFieldsKeepTheWindowOpenWithTheFieldsMarked)
{
    const long id = committee();
    open(id, WindowMode::Add);
    const long key = reservedKey();
    // A balance entered before the report itself is stored: the row hangs on the reserved key
    // alone, as no header exists yet. Removing it on a refused save would lose what the treasurer
    // typed.
    insert("comm_report_account", {{"report_id", key}, {"committee_id", id}, {"account_id", 1}, {"begin_balance", Currency::fromDollars(5)}});
    // The year left on the federal schedule, which asks for no number of fundraisers; then the state schedule.
    drive::choose(combo("cboFilingSchedule"), "FEDERAL");
    drive::choose(combo("cboPreviousReport"), "[No Previous Report]");
    drive::retype(box("txtYear"), "2024");
    drive::leaveTo(box("txtFundraiserCount"));
    // The starting point of the test: the federal schedule has taken the mark away. The refused
    // save below has to end with the mark on the box and on its label.
    EXPECT_FALSE(marked(box("txtFundraiserCount")));
    drive::choose(combo("cboFilingSchedule"), "STATE");
    drive::choose(combo("cboReportType"), "First Quarter Plus");
    drive::leaveTo(box("txtStartDate"));
    // Alt+O, every box answered with its default as Return answers it.
    drive::accessKey(window.get(), 'O');
    EXPECT_EQ(boxTexts(), (QStringList{"Report Information Validation: The General Report information tab is missing some "
                                       "required fields.\n\nA valid number of fundraising events must be entered.",
                                       "Tarnwick: Validation failed. Save aborted."}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(marked(box("txtFundraiserCount")));
    EXPECT_TRUE(marked(control<QLabel>("lblFundraiserCount")));
    EXPECT_EQ(box("txtYear")->text(), "2024");
    EXPECT_EQ(count("comm_report_new"), 0);
    EXPECT_EQ(count("comm_report_account", "report_id = ?", {key}), 1) << "the balance typed stays";

    // Only the field the box named is filled in. That the second OK then succeeds shows that
    // everything else entered before the refusal was kept.
    drive::type(box("txtFundraiserCount"), "2");
    boxes->clear();
    drive::accessKey(window.get(), 'O');
    ASSERT_EQ(spy->count(), 1) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(window->ReportID(), key);
    EXPECT_EQ(count("comm_report_account", "report_id = ?", {key}), 1) << "the saved report keeps its balance";
}

// ---- what OK stores ----

TEST_F(ReportInfoSave, TheFormVersionFollowsTheYearAndTheKind)
{
    const long id = committee();
    const long pf = publicFinanceCommittee();
    struct Case {
        const char* what;
        long committee;
        const char* kind;
        const char* type;
        const char* year;
        const char* version;
    };
    // The same type in 2006 and 2008 gives different versions, so the year decides for disclosure
    // reports. The non-participating candidate report stays on the 2003 forms even in 2008, so
    // there the kind overrules the year.
    const Case cases[] = {
        {"2008", id, "DIS", "First Quarter Plus", "2008", "2007"},
        {"2006", id, "DIS", "First Quarter Plus", "2006", "2003"},
        {"a non-participating candidate report of 2008", pf, "INF", "NON-PARTICIPATING CANDIDATE REPORT", "2008", "2003"},
        {"an informational report of 2006", pf, "INF", "JUDICIAL QUALIFYING REPORT", "2006", "2003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeCurrent(c.committee);
        open(c.committee, WindowMode::Add, c.kind);
        drive::choose(combo("cboReportType"), c.type);
        // From the second case on the books hold the report saved before it, and a new report then
        // opens with no previous one chosen. OK would ask for the choice, so it is made here; the
        // informational kinds need none.
        if (QString(c.kind) == "DIS")
            drive::choose(combo("cboPreviousReport"), "[No Previous Report]");
        drive::retype(box("txtYear"), c.year);
        drive::leaveTo(box("txtStartDate"));
        // The same day goes into all three boxes, so every kind has a complete period whatever the
        // calendar gave it. A period of one day is valid.
        for (const char* name : {"txtStartDate", "txtEndDate", "txtDueDate"})
            drive::retype(box(name), QString("03/03/%1").arg(c.year));
        drive::retype(box("txtFundraiserCount"), "1");
        ok();
        // One signal is expected in each round, not a growing number, so the count starts again
        // with every window opened.
        ASSERT_EQ(spy->count(), 1) << describeBoxes(*boxes).toStdString();
        // ReportID is still asked of the window after OK, so the row has to be read before
        // window.reset().
        auto r = header(window->ReportID());
        EXPECT_EQ(r->text("form_version_Code"), c.version);
        EXPECT_EQ(r->text("form_version_desc"), QString(c.version) + " Forms");
        EXPECT_EQ(r->text("report_year"), c.year);
        window.reset();
    }
}

TEST_F(ReportInfoSave, AnInformationalReportFollowsNoReportAndShowsEverything)
{
    const long id = committee();
    // An earlier disclosure report is in the books. A new disclosure report would now have to name
    // its previous one; that OK succeeds without a choice shows that an informational report is
    // not asked.
    report(id);
    open(id, WindowMode::Add, "INF");
    drive::choose(combo("cboReportType"), "INDEPENDENT EXPENDITURE REPORT");
    drive::retype(box("txtYear"), "2024");
    drive::leaveTo(box("txtStartDate"));
    for (const char* name : {"txtStartDate", "txtEndDate", "txtDueDate"})
        drive::retype(box(name), "03/03/2024");
    ok();
    ASSERT_EQ(spy->count(), 1) << describeBoxes(*boxes).toStdString();
    auto r = header(window->ReportID());
    EXPECT_EQ(r->text("type_code"), "INF");
    EXPECT_EQ(r->text("type_desc"), "Informational Report");
    EXPECT_EQ(r->text("Sub_type_code"), "CIX");
    EXPECT_EQ(r->text("schedule_code"), "S") << "the default schedule, though not shown";
    EXPECT_EQ(r->field("Previous_Group_ID").toLong(), 0);
    // Together with the line above this makes sure that a 0 is really stored, and not just read
    // out of an empty column.
    EXPECT_FALSE(r->field("Previous_Group_ID").isNull());
    // Neither check box was touched, yet both flags have to be set. For a disclosure report they
    // follow the check boxes, as the next test shows.
    EXPECT_TRUE(r->field("show_all_receipts").toBool());
    EXPECT_TRUE(r->field("show_all_expenditures").toBool());
    EXPECT_TRUE(r->field("has_updated_info").toBool());
    // The report follows none, just as a first disclosure report does, but the summary row belongs
    // to disclosure reports alone.
    EXPECT_EQ(count("comm_report_summary"), 0);
}

TEST_F(ReportInfoSave, AFirstDisclosureReportStoresOneSummaryRow)
{
    const long id = committee();
    open(id, WindowMode::Add);
    // The key is noted before anything is stored, so the checks after OK can tell that the row was
    // stored under it and not under a fresh one.
    const long key = reservedKey();
    fillFirstQuarter();
    // Only the receipts box is clicked. Receipts true and expenditures false further down show
    // that each flag comes from its own box.
    drive::click(control<QCheckBox>("chkShowAllRec"));
    ok();
    ASSERT_EQ(spy->count(), 1) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(spy->last().value(0).toLongLong(), key) << "the report keeps the key it was given when begun";
    EXPECT_EQ(window->ReportID(), key);
    auto r = header(key);
    ASSERT_FALSE(r->eof());
    // An original report is its own group: Group_id equals its unique_id.
    EXPECT_EQ(r->field("Group_id").toLong(), key);
    EXPECT_EQ(r->text("Committee_id"), QString::number(id));
    EXPECT_EQ(r->text("type_code"), "DIS");
    EXPECT_EQ(r->text("type_desc"), "Disclosure Report");
    EXPECT_EQ(r->text("Sub_type_code"), "QTR1");
    EXPECT_EQ(r->text("Sub_type_desc"), "First Quarter Plus");
    EXPECT_EQ(r->text("schedule_code"), "S");
    EXPECT_EQ(r->text("schedule_desc"), "STATE");
    // Dates read back from the row carry no leading zeros, so 01/01/2024 in the box is 1/1/2024
    // here.
    EXPECT_EQ(r->text("start_date"), "1/1/2024");
    EXPECT_EQ(r->text("end_date"), "2/17/2024");
    EXPECT_EQ(r->text("due_date"), "2/27/2024");
    EXPECT_EQ(r->field("amendment_sequence").toLong(), 0);
    EXPECT_EQ(r->field("Fundraiser_count").toLong(), 3);
    EXPECT_EQ(r->field("Previous_Group_ID").toLong(), 0);
    EXPECT_TRUE(r->field("show_all_receipts").toBool());
    EXPECT_FALSE(r->field("show_all_expenditures").toBool());
    EXPECT_TRUE(r->field("has_updated_info").toBool());
    EXPECT_FALSE(r->field("is_old_report").toBool());
    EXPECT_EQ(r->text("Enter_date"), "6/15/2026 10:30:00 AM");
    EXPECT_EQ(r->text("Update_date"), "6/15/2026 10:30:00 AM");
    ASSERT_EQ(count("comm_report_summary"), 1);
    // The row's own key is kept so that the second save can be seen to update this very row. The
    // count alone would also be 1 if the row were deleted and written again.
    const long summary = long(scalar("select unique_id from comm_report_summary where Report_id = ?", {key}).toLong());
    ASSERT_GT(summary, 0);
    EXPECT_EQ(scalar("select Committee_id from comm_report_summary").toLong(), id);
    window.reset();

    // Saved again, the report updates its row.
    fixedClock->set(defaultNow().addDays(1));
    // The first save set the flag. It is cleared here so that finding it set at the end can only
    // come from the second save.
    exec("update comm_report_new set has_updated_info = 0");
    open(id, WindowMode::Edit, "DIS", key);
    EXPECT_EQ(chosen("cboPreviousReport"), "[No Previous Report]");
    EXPECT_EQ(box("txtFundraiserCount")->text(), "3");
    drive::retype(box("txtDueDate"), "03/01/2024");
    ok();
    ASSERT_EQ(spy->count(), 1) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(count("comm_report_summary"), 1);
    EXPECT_EQ(scalar("select unique_id from comm_report_summary").toLong(), summary);
    EXPECT_EQ(scalar("select Update_date from comm_report_summary").text(), "6/16/2026 10:30:00 AM");
    // Read again, as the recordset held so far was fetched before the second save.
    r = header(key);
    EXPECT_EQ(r->text("due_date"), "3/1/2024");
    EXPECT_TRUE(r->field("has_updated_info").toBool());
    EXPECT_EQ(r->text("Enter_date"), "6/15/2026 10:30:00 AM") << "entered once";
}

// Checks both directions: a new report that follows another writes no summary row, and a stored
// report that is changed to follow none gets one.
TEST_F(ReportInfoSave, OnlyAReportWithoutAPreviousOneHasSummaryAmounts)
{
    const long id = committee();
    const long first = report(id);
    // An existing report that was saved without a summary row gets one when it becomes a first report.
    const long second = report(id, {{"Sub_type_code", "QTR2"}, {"Sub_type_desc", "Second Quarter"}, {"start_date", "2024-02-18"},
                                    {"end_date", "2024-06-30"}, {"due_date", "2024-07-10"}, {"Previous_Group_ID", first}});
    open(id, WindowMode::Add);
    fillFirstQuarter();
    // Chosen after the fill, so this choice is the one that stands. The entry is looked up by part
    // of its text; if none matched, value(0) would give an empty string.
    drive::choose(combo("cboPreviousReport"), drive::items(combo("cboPreviousReport")).filter("Second Quarter").value(0));
    ok();
    ASSERT_EQ(spy->count(), 1) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(header(window->ReportID())->field("Previous_Group_ID").toLong(), second) << "the chosen report's unique_id";
    // The count is over the whole table, so it also shows that report() stores headers without
    // summary rows. The edit below therefore starts from a report that has none.
    EXPECT_EQ(count("comm_report_summary"), 0) << "a report that follows another writes none";
    window.reset();

    open(id, WindowMode::Edit, "DIS", second);
    EXPECT_EQ(chosen("cboPreviousReport"), drive::items(combo("cboPreviousReport")).filter("First Quarter").value(0));
    // This change from a previous report to none has to do two things on OK: set the link to 0 and
    // insert the missing summary row.
    drive::choose(combo("cboPreviousReport"), "[No Previous Report]");
    ok();
    ASSERT_EQ(spy->count(), 1) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(count("comm_report_summary", "Report_id = ?", {second}), 1);
    EXPECT_EQ(header(second)->field("Previous_Group_ID").toLong(), 0);
}

TEST_F(ReportInfoSave, APreviousReportWhoseAmendmentsShareItsGroup)
{
    // Books of older versions kept one Group_id for a report and its amendments.
    const long id = committee();
    const long first = report(id, {{"submit_date", "2024-03-01"}});
    const long amendment = report(id, {{"amendment_sequence", 1}, {"end_date", "2024-02-20"}, {"submit_date", "2024-03-10"}});
    // Puts the amendment into the group of the original. From here on Group_id no longer tells the
    // two apart, only unique_id and amendment_sequence do.
    exec("update comm_report_new set Group_id = ? where unique_id = ?", {first, amendment});
    // The leading space is part of the list entry. The end date of 02/20 is the amendment's, where
    // the original ends on 02/17.
    const QString previous = " 2024 First Quarter Plus Amend # 1 [01/01/2024 - 02/20/2024]";
    open(id, WindowMode::Add);
    drive::choose(combo("cboReportType"), "Second Quarter");
    drive::choose(combo("cboPreviousReport"), previous);
    drive::retype(box("txtYear"), "2024");
    drive::leaveTo(box("txtFundraiserCount"));
    // 02/21 is the day after the amendment ends. Had the calendar taken the original's end of
    // 02/17, the start would be 02/18.
    EXPECT_EQ(box("txtStartDate")->text(), "02/21/2024") << "the calendar follows the group to its latest version";
    drive::type(box("txtFundraiserCount"), "1");
    ok();
    ASSERT_EQ(spy->count(), 1) << describeBoxes(*boxes).toStdString();
    const long saved = window->ReportID();
    EXPECT_EQ(header(saved)->field("Previous_Group_ID").toLong(), amendment) << "the version it follows";
    window.reset();
    open(id, WindowMode::Edit, "DIS", saved);
    EXPECT_EQ(chosen("cboPreviousReport"), previous);
    // The report was stored with the start of 02/21, so no warning on reopening means that the
    // calendar again finds the amendment's end through the stored link.
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
}

// A report's link names the version of its previous report that was latest when it was chosen;
// the list offers each report in its latest version. A link chosen before the previous report was
// amended shows that report chosen in its amendment, and OK saves it without asking for one.
TEST_F(ReportInfoSave, ALinkChosenBeforeThePreviousReportWasAmendedStillShowsIt)
{
    const long id = committee();
    const long first = report(id, {{"submit_date", "2024-03-01"}});
    const long second = report(id, {{"Sub_type_code", "QTR2"}, {"Sub_type_desc", "Second Quarter"}, {"start_date", "2024-02-18"},
                                    {"end_date", "2024-06-30"}, {"due_date", "2024-07-10"}, {"Previous_Group_ID", first}});
    // Stored after the second quarter was linked, so that link still names the original. The end
    // date is unchanged, which is why the second quarter's start of 02/18 still agrees and no
    // warning is expected.
    const long amendment = report(id, {{"amendment_sequence", 1}, {"submit_date", "2024-04-02"}});
    const QString shown = " 2024 First Quarter Plus Amend # 1 [01/01/2024 - 02/17/2024]";
    open(id, WindowMode::Edit, "DIS", second);
    EXPECT_EQ(chosen("cboPreviousReport"), shown);
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
    drive::accessKey(window.get(), 'O');
    ASSERT_EQ(spy->count(), 1) << describeBoxes(*boxes).toStdString();
    // The link has moved from the original to the amendment, although nothing was chosen by hand:
    // OK stores what the list shows.
    EXPECT_EQ(header(second)->field("Previous_Group_ID").toLong(), amendment) << "the version the list showed";
    window.reset();

    // Reopened, the report shows the same choice; a link to a report no longer in the books shows
    // none, and OK asks for one.
    open(id, WindowMode::Edit, "DIS", second);
    EXPECT_EQ(chosen("cboPreviousReport"), shown);
    window.reset();
    // No report has this key. The link can then be matched to no entry, and the window must ask
    // for a choice rather than quietly keep the link or take it as no previous report.
    exec("update comm_report_new set Previous_Group_ID = 99999 where unique_id = ?", {second});
    open(id, WindowMode::Edit, "DIS", second);
    EXPECT_EQ(chosen("cboPreviousReport"), "");
    boxes->clear();
    ok();
    EXPECT_EQ(boxTexts().value(0), "Report Information Validation: The General Report information tab is missing some required "
                                   "fields.\n\nA valid previous report must be selected (or 'No Previous Report' selected).");
    EXPECT_EQ(spy->count(), 0);
}

// A committee's first report follows none: the list offers only "[No Previous Report]", which is
// chosen, and OK saves the report with its summary row. With an earlier report the treasurer chooses.
TEST_F(ReportInfoSave, ANewReportWithoutEarlierOnesFollowsNone)
{
    const long id = committee();
    open(id, WindowMode::Add);
    EXPECT_EQ(chosen("cboPreviousReport"), "[No Previous Report]");
    drive::choose(combo("cboReportType"), "First Quarter Plus");
    drive::retype(box("txtYear"), "2024");
    drive::leaveTo(box("txtFundraiserCount"));
    drive::type(box("txtFundraiserCount"), "1");
    drive::accessKey(window.get(), 'O');
    ASSERT_EQ(spy->count(), 1) << describeBoxes(*boxes).toStdString();
    const long saved = window->ReportID();
    EXPECT_EQ(header(saved)->field("Previous_Group_ID").toLong(), 0);
    EXPECT_EQ(count("comm_report_summary", "Report_id = ?", {saved}), 1);
    window.reset();

    open(id, WindowMode::Add);
    EXPECT_EQ(chosen("cboPreviousReport"), "") << "an earlier report is there to follow";
    // The two entries are "[No Previous Report]" and the report just saved. Nothing is preselected
    // now, so the choice cannot be passed over.
    EXPECT_EQ(combo("cboPreviousReport")->count(), 2);
}

// An amendment changes where the reports that follow the amended one begin: saving it marks them,
// and the reports that follow those, for a rebuild; a submitted one among them stays as filed, as
// nothing could clear its mark.
TEST_F(ReportInfoSave, SavingAnAmendmentMarksTheReportsThatFollowFromIt)
{
    const long id = committee();
    const long first = report(id, {{"submit_date", "2024-03-01"}, {"has_updated_info", false}});
    summaryRow(id, first);
    const long second = report(id, {{"Sub_type_code", "QTR2"}, {"Sub_type_desc", "Second Quarter"}, {"start_date", "2024-02-18"},
                                    {"end_date", "2024-06-30"}, {"Previous_Group_ID", first}, {"submit_date", "2024-07-05"},
                                    {"has_updated_info", false}});
    const long third = report(id, {{"Sub_type_code", "QTR3"}, {"Sub_type_desc", "Third Quarter"}, {"start_date", "2024-07-01"},
                                   {"end_date", "2024-09-30"}, {"Previous_Group_ID", second}, {"has_updated_info", false}});
    const long unrelated = report(id, {{"report_year", 2023}, {"Sub_type_code", "QTR4"}, {"start_date", "2023-10-01"},
                                       {"end_date", "2023-12-31"}, {"has_updated_info", false}});
    // Inside this test the name hides the fixture's marked, which looks at a control. Here it
    // reads the has_updated_info flag of a stored report.
    auto marked = [&](long r) { return header(r)->field("has_updated_info").toBool(); };

    // An edit of a report that is no amendment marks nothing else.
    open(id, WindowMode::Edit, "DIS", third);
    ok();
    ASSERT_EQ(spy->count(), 1) << describeBoxes(*boxes).toStdString();
    // The edited report itself is left out of the loop, as saving sets its own flag.
    for (long r : {first, second, unrelated})
        EXPECT_FALSE(marked(r)) << r;
    // Clears every flag once more, so that those found set at the end can only come from saving
    // the amendment.
    exec("update comm_report_new set has_updated_info = 0");
    window.reset();

    open(id, WindowMode::Add, "DIS", first, true);
    // The number of fundraisers is required for 2024. It is typed only if the amendment did not
    // bring one along, so that OK is not refused for a reason this test is not about.
    if (box("txtFundraiserCount")->text().isEmpty())
        drive::type(box("txtFundraiserCount"), "1");
    ok();
    ASSERT_EQ(spy->count(), 1) << describeBoxes(*boxes).toStdString();
    const long amendment = window->ReportID();
    ASSERT_NE(amendment, first);
    EXPECT_TRUE(marked(amendment));
    EXPECT_FALSE(marked(second)) << "it follows the amended report, but was submitted";
    // The chain runs from first over second to third. The submitted second is left unmarked but
    // must not end the walk, or third would keep figures that begin in the wrong place.
    EXPECT_TRUE(marked(third)) << "it follows the one that follows";
    EXPECT_FALSE(marked(first)) << "the original stays as it was filed";
    EXPECT_FALSE(marked(unrelated));
}

// ---- all or nothing, and closing ----

TEST_F(ReportInfoSave, AFailedSummaryRowStoresNeitherAndARetryStoresBothOnce)
{
    const long id = committee();
    open(id, WindowMode::Add);
    const long key = reservedKey();
    insert("comm_report_account", {{"report_id", key}, {"committee_id", id}, {"account_id", 1}, {"begin_balance", Currency::fromDollars(5)}});
    fillFirstQuarter();
    // The trigger makes the database refuse the summary row while the header alone would be
    // accepted. Both counts must be 0 afterwards, so a header already written has to be taken
    // back.
    exec("create trigger refuse_summary before insert on comm_report_summary begin select raise(abort, 'refused'); end");
    // Answering No keeps the window open, which the retry below needs.
    boxes->answers = {Answer::No};
    ok();
    EXPECT_EQ(boxTexts(), QStringList{"Tarnwick: An error occurred while saving.\nDo you wish to close the window anyway?"});
    EXPECT_EQ(count("comm_report_new"), 0);
    EXPECT_EQ(count("comm_report_summary"), 0);
    // The mode must still be Add. No header row exists, so a retry in Edit mode would have nothing
    // to update.
    EXPECT_EQ(window->Mode(), WindowMode::Add);
    EXPECT_EQ(spy->count(), 0);

    exec("drop trigger refuse_summary");
    boxes->clear();
    ok();
    ASSERT_EQ(spy->count(), 1) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(window->ReportID(), key) << "the retry stores the row under the key it was begun with";
    EXPECT_EQ(count("comm_report_new"), 1);
    EXPECT_EQ(count("comm_report_summary", "Report_id = ?", {key}), 1);
    // The balance was entered under the reserved key before the failure. It must survive both the
    // undone save and the retry.
    EXPECT_EQ(count("comm_report_account", "report_id = ?", {key}), 1) << "a saved report keeps its balances";
    EXPECT_EQ(header(key)->text("Enter_date"), "6/15/2026 10:30:00 AM");
}

TEST_F(ReportInfoSave, AHeaderTheFileRefusesIsReportedAndKeptToRetry)
{
    const long id = committee();
    open(id, WindowMode::Add);
    const long key = reservedKey();
    fillFirstQuarter();
    exec("create trigger refuse_header before insert on comm_report_new begin select raise(abort, 'refused'); end");
    // Two boxes are answered here: Ok for the one that reports the error, then No to the question
    // whether to close. A refused summary row, in the test above, brings the question alone.
    boxes->answers = {Answer::Ok, Answer::No};
    ok();
    ASSERT_EQ(boxes->shown.size(), 2u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Unable to save Report information."));
    // The text must carry the reason the database gave, which is the word raised by the trigger,
    // along with the place in the code.
    EXPECT_TRUE(boxes->shown[0].text.contains("refused"));
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmReportInfo.SaveReportData]"));
    exec("drop trigger refuse_header");
    ok();
    ASSERT_EQ(spy->count(), 1);
    EXPECT_EQ(window->ReportID(), key);
    EXPECT_EQ(count("comm_report_new"), 1);
}

TEST_F(ReportInfoSave, AfterARefusedSaveReturnKeepsTheWindowAndWhatWasTyped)
{
    const long id = committee();
    struct Case {
        const char* what;
        std::function<void()> refuse;
        int boxesBefore;   // the boxes that say why, before the question
    };
    const std::vector<Case> cases{
        {"a header the file refuses",
         [&] { exec("create trigger refuse_header before insert on comm_report_new begin select raise(abort, 'refused'); end"); }, 1},
        {"a summary row the file refuses",
         [&] { exec("create trigger refuse_summary before insert on comm_report_summary begin select raise(abort, 'refused'); end"); },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(id, WindowMode::Add);
        fillFirstQuarter();
        // The trigger is created only after the window is open and filled, so nothing but the save
        // itself can run into it.
        c.refuse();
        boxes->clear();
        // Alt+O is Ok; every box takes its default answer, as Return gives it.
        drive::accessKey(window.get(), 'O');
        ASSERT_EQ(boxes->shown.size(), size_t(c.boxesBefore + 1)) << describeBoxes(*boxes).toStdString();
        const auto& question = boxes->shown.back();
        EXPECT_EQ(drive::lines(question.text), "An error occurred while saving.\nDo you wish to close the window anyway?");
        EXPECT_EQ(question.buttons, tw::ui::Buttons::YesNo);
        // No answers are queued, so this is the default of the question. With No as the default,
        // pressing Return through the boxes cannot throw away what was typed.
        EXPECT_EQ(question.answer, Answer::No);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(box("txtYear")->text(), "2024");
        EXPECT_EQ(count("comm_report_new"), 0);
        EXPECT_EQ(spy->count(), 0);
        // Each case creates only one of the two triggers, hence "if exists". Both must be gone
        // before the next case, which would otherwise fail for the wrong reason.
        exec("drop trigger if exists refuse_header");
        exec("drop trigger if exists refuse_summary");
        window.reset();
    }
    // Yes closes the window unsaved.
    open(id, WindowMode::Add);
    fillFirstQuarter();
    exec("create trigger refuse_header before insert on comm_report_new begin select raise(abort, 'refused'); end");
    boxes->answers = {Answer::Ok, Answer::Yes};
    ok();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(spy->count(), 0);
}

// A quarter between two others given a period it cannot have (reversed, or no start), Ok refused
// with its two boxes, then Close with the focus still in a date or year box, and the window gone as
// its owner lets it go: the window closes, stores nothing, and the program goes on (the editor
// opens on the quarter again).
TEST_F(ReportInfoSave, CloseAfterARefusedSaveClosesTheWindowWhereverTheFocusWas)
{
    const long id = committee();
    report(id, {{"Sub_type_code", "QTR4"}, {"Sub_type_desc", "Fourth Quarter"}, {"report_year", 2023},
                {"start_date", "2023-10-01"}, {"end_date", "2023-12-31"}, {"due_date", "2024-01-10"}});
    const long quarter = report(id);
    report(id, {{"Sub_type_code", "QTR2"}, {"Sub_type_desc", "Second Quarter"}, {"start_date", "2024-02-18"},
                {"end_date", "2024-06-30"}, {"due_date", "2024-07-10"}});
    // A snapshot of every header row in key order. Comparing whole rows later catches any change,
    // also one to the neighbouring quarters.
    const QStringList stored = rowTexts("select * from comm_report_new order by unique_id");
    const QString heading = "Report Information Validation: The General Report information tab is missing some required fields.\n";
    // An end of nullptr leaves the stored date alone, while "" as the start empties the box. The
    // two must not be mixed up when a case is added.
    struct Case {
        const char* what;
        const char* start;   // typed over the stored one; "" empties it
        const char* end;     // nullptr leaves it
        const char* focus;   // the box the treasurer is in when Close is pressed
        QString missing;
    };
    const Case cases[] = {
        {"a reversed period, the year box", "02/17/2024", "01/01/2024", "txtYear",
         "\nThe Report end date cannot be before the Report start date."},
        {"a reversed period, the end date", "02/17/2024", "01/01/2024", "txtEndDate",
         "\nThe Report end date cannot be before the Report start date."},
        {"no start date, the start date", "", nullptr, "txtStartDate", "\nA valid Report start date be entered."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(id, WindowMode::Edit, "DIS", quarter);
        drive::retype(box("txtStartDate"), c.start);
        if (c.end)
            drive::retype(box("txtEndDate"), c.end);
        // Typing the impossible period may bring up date warnings. They are dropped so that the
        // two boxes of the refused OK are the only ones counted.
        boxes->clear();
        ok();
        EXPECT_EQ(boxTexts(), (QStringList{heading + c.missing, "Tarnwick: Validation failed. Save aborted."}));
        ASSERT_TRUE(window->isVisible());
        // Puts the focus into a box whose content is checked when it is left. Close is then
        // pressed from there, which is where a late check could get in the way of closing.
        drive::focusBeforeActivation(box(c.focus));
        drive::click(button("cmdClose"));
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(spy->count(), 0);
        window.reset();
        // Counted after the window is gone, so a box raised by closing or while the window is
        // destroyed would show up as a third one.
        EXPECT_EQ(boxes->shown.size(), 2u) << describeBoxes(*boxes).toStdString();
        EXPECT_EQ(rowTexts("select * from comm_report_new order by unique_id"), stored) << "nothing is stored";
    }
    open(id, WindowMode::Edit, "DIS", quarter);
    EXPECT_EQ(box("txtStartDate")->text(), "01/01/2024");
}

// Zero is a number of fundraisers and not a missing one: the amendment takes it over, shows it as
// "0", and OK accepts it without anything being typed.
TEST_F(ReportInfoSave, AnAmendmentOfAReportWithoutFundraisersSavesWithOkAlone)
{
    const long id = committee();
    const long filed = report(id, {{"submit_date", "2024-04-10"}, {"Fundraiser_count", 0}});
    open(id, WindowMode::Add, "DIS", filed, true);
    EXPECT_EQ(box("txtFundraiserCount")->text(), "0");
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
    drive::accessKey(window.get(), 'O');
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
    ASSERT_EQ(spy->count(), 1);
    EXPECT_FALSE(window->isVisible());
    const long saved = window->ReportID();
    ASSERT_NE(saved, filed);
    // Compares the stored value itself, so that the 0 has to be in the row.
    EXPECT_EQ(header(saved)->field("Fundraiser_count").value(), Value(0));
    EXPECT_EQ(header(saved)->field("amendment_sequence").toLong(), 1);
}

TEST_F(ReportInfoSave, AReportSubmittedSinceTheEditorOpenedItIsNotSavedOver)
{
    const long id = committee();
    const long quarter = report(id, {{"has_updated_info", false}, {"Update_date", "2024-04-02 09:00:00"}});
    open(id, WindowMode::Edit, "DIS", quarter);
    drive::retype(box("txtFundraiserCount"), "5");
    drive::leaveTo(box("txtStartDate"));
    // The report is filed meanwhile.
    exec("UPDATE comm_report_new SET submit_date = '2024-04-10', filing_method_code = 'SAVE' WHERE unique_id = ?", {quarter});
    // Taken after the filing and before OK. The row must match it completely, so neither the typed
    // count of 5 nor a new Update_date or has_updated_info may get through.
    const QStringList filed = rowTexts("select * from comm_report_new where unique_id = ?", {quarter});
    boxes->clear();
    ok();
    EXPECT_EQ(boxTexts(),
              (QStringList{"Tarnwick Message: Report Information Save Message :\nThis report has been submitted since it was opened "
                           "here. A submitted report cannot be changed, only amended, so nothing was saved.",
                           "Tarnwick: An error occurred while saving.\nDo you wish to close the window anyway?"}));
    EXPECT_EQ(rowTexts("select * from comm_report_new where unique_id = ?", {quarter}), filed);
    EXPECT_EQ(count("comm_report_summary", "report_id = ?", {quarter}), 0);
    EXPECT_EQ(spy->count(), 0);
    EXPECT_TRUE(window->isVisible());
    // No answer is queued, so the question takes its default No: the window stays and still shows
    // what was typed.
    EXPECT_EQ(box("txtFundraiserCount")->text(), "5");
}

// Closes three kinds of windows without saving. Under a reserved key the balances and exempt sales
// must go, while rows of a report that is already stored must not be touched, even when that
// report is the one being edited or amended.
TEST_F(ReportInfoSave, ClosingUnsavedRemovesWhatWasWrittenUnderTheNewKey)
{
    const long id = committee();
    const long stored = report(id, {{"submit_date", "2024-04-10"}});
    auto children = [&](long key) {
        insert("comm_report_account", {{"report_id", key}, {"committee_id", id}, {"account_id", 1}});
        insert("comm_report_exempt_sale", {{"Report_id", key}, {"Committee_id", id}, {"exempt_sale_id", 1}});
        insert("report_exempt_sale_item", {{"Report_id", key}, {"committee_id", id}, {"original_id", 1}});
    };
    // The counts come in the order account, exempt sale, sale item, the same order in which
    // children inserts one row each.
    auto childRows = [&](long key) {
        return QList<long>{count("comm_report_account", "report_id = ?", {key}), count("comm_report_exempt_sale", "Report_id = ?", {key}),
                           count("report_exempt_sale_item", "Report_id = ?", {key})};
    };
    children(stored);
    struct Case {
        const char* what;
        WindowMode mode;
        bool amendment;
        bool newKey;
    };
    const Case cases[] = {{"a new report", WindowMode::Add, false, true},
                          {"an amendment", WindowMode::Add, true, true},
                          {"an edited report", WindowMode::Edit, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new report has no key to open, so 0 is passed. The amendment and the edit both get the
        // stored report's key, one as the report to amend and the other as the report to change.
        open(id, c.mode, "DIS", c.mode == WindowMode::Add && !c.amendment ? 0 : stored, c.amendment);
        const long key = c.newKey ? reservedKey() : stored;
        if (c.newKey)
            children(key);
        drive::click(button("cmdClose"));
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(spy->count(), 0);
        if (c.newKey) {
            // The copied sale items stay: an amendment's also those it took over from the report it amends.
            EXPECT_EQ(childRows(key), (QList<long>{0, 0, c.amendment ? 2 : 1})) << "the copied sale items stay";
        }
        // Checked in every round. For an amendment it shows that its sale items were copied and
        // not moved; for an edit, that closing removes nothing.
        EXPECT_EQ(childRows(stored), (QList<long>{1, 1, 1})) << "the stored report's rows are its own";
        window.reset();
    }
    // Only the header stored at the start is left, so none of the three windows wrote one.
    EXPECT_EQ(count("comm_report_new"), 1);
}

}
