// The Reports window: the list and its columns, the selection, the button rules, sorting, the
// reselection after a reload, the status bar, the smallest size and how it closes.
#include "RefusingConnection.h"
#include "ReportListFixture.h"
#include "modGlobal.h"

#include <QHeaderView>

using tw::Value;
using namespace twtest;

namespace {

// Adds nothing to the fixture; it only gives these tests their suite name. The helpers used below
// (committee, report, open, clickReport, enabledButtons) and the window, dialogs and boxes members
// are all inherited.
class ReportList : public ReportListFixture {};

// Table test: each case fills a committee of its own, opens the list, clicks at most one report
// and compares the names of the enabled buttons. The comparison is of whole QStrings lists, so
// both a missing or extra button and a different order fail it.
TEST_F(ReportList, ButtonRulesByTheSelectedReport)
{
    // Has to come before open: with no services installed, even an unsubmitted report offers only
    // Delete and Close, as the next test shows.
    installAll();
    struct Case {
        const char* what;
        std::vector<Cols> reports;   // in insertion order
        // An insertion index, not a row. The list shows the latest first, so in the three-report
        // cases index 2 is the top row; ids translates the index into the report to click.
        int click;                   // index into reports; -1 clicks nothing
        WindowMode mode;
        QStringList enabled;
    };
    const QStringList create{"CreateDisclosure", "CreateInformational"};
    // An empty {} is a report with the fixture's default columns, which is unsubmitted. Of three
    // filings with amendments 1 and 2, only index 2, the highest, offers Amend. The two cases
    // around the turn of 2003 share report_year 2002 and differ in the submit date alone:
    // 2002-12-31 loses Audit and 2003-01-01 keeps it, so the date decides and not the year.
    const std::vector<Case> cases{
        {"nothing selected", {{}}, -1, WindowMode::Edit, create + QStringList{"Close"}},
        {"unsubmitted", {{}}, 0, WindowMode::Edit, create + QStringList{"Edit", "Update", "Delete", "View", "Audit", "Export", "Close"}},
        {"unsubmitted, view only", {{}}, 0, WindowMode::ViewOnly, create + QStringList{"Edit", "Update", "View", "Close"}},
        {"submitted, the latest of three",
         {submitted("2024-04-10"), submitted("2024-05-01", {{"amendment_sequence", 1}}), submitted("2024-06-01", {{"amendment_sequence", 2}})},
         2, WindowMode::Edit, create + QStringList{"Amend", "View", "Audit", "Export", "Close"}},
        {"submitted, an earlier amendment",
         {submitted("2024-04-10"), submitted("2024-05-01", {{"amendment_sequence", 1}}), submitted("2024-06-01", {{"amendment_sequence", 2}})},
         1, WindowMode::Edit, create + QStringList{"View", "Audit", "Export", "Close"}},
        {"submitted, the first filing of an amended report",
         {submitted("2024-04-10"), submitted("2024-05-01", {{"amendment_sequence", 1}}), submitted("2024-06-01", {{"amendment_sequence", 2}})},
         0, WindowMode::Edit, create + QStringList{"View", "Audit", "Export", "Close"}},
        {"submitted, view only", {submitted("2024-04-10")}, 0, WindowMode::ViewOnly, create + QStringList{"View", "Close"}},
        {"submitted VEQ", {submitted("2024-04-10", {{"Sub_type_code", "VEQ"}})}, 0, WindowMode::Edit,
         create + QStringList{"View", "Audit", "Export", "Close"}},
        {"submitted mveq, any case", {submitted("2024-04-10", {{"Sub_type_code", "mveq"}})}, 0, WindowMode::Edit,
         create + QStringList{"View", "Audit", "Export", "Close"}},
        {"submitted on 12/31/2002: an old report", {submitted("2002-12-31", {{"report_year", 2002}})}, 0, WindowMode::Edit,
         create + QStringList{"Amend", "View", "Export", "Close"}},
        {"submitted on 01/01/2003", {submitted("2003-01-01", {{"report_year", 2002}})}, 0, WindowMode::Edit,
         create + QStringList{"Amend", "View", "Audit", "Export", "Close"}},
        {"submitted, no amendment sequence", {submitted("2024-04-10", {{"amendment_sequence", Value()}})}, 0, WindowMode::Edit,
         create + QStringList{"Amend", "View", "Audit", "Export", "Close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new committee for each case keeps the reports of earlier cases out of this list, since
        // the list shows one committee's reports only.
        const long id = committee();
        std::vector<long> ids;
        for (const Cols& r : c.reports)
            ids.push_back(report(id, r));
        open(id, c.mode);
        // Without this guard, -1 converted to size_t would index far past the end of ids.
        if (c.click >= 0)
            clickReport(ids[size_t(c.click)]);
        EXPECT_EQ(enabledButtons(), c.enabled);
        window.reset();
    }
}

// installAll is left out on purpose. Delete is the one report command that needs no service, so it
// comes on for the unsubmitted report and nothing but Close does for the filed one.
TEST_F(ReportList, WithoutTheirServicesTheCommandsStayOff)
{
    const long id = committee();
    const long unsubmitted = report(id);
    // Given another sub type and start date so that it stands as a report of its own and not as a
    // filing of the first one.
    const long filed = report(id, submitted("2024-07-10", {{"Sub_type_code", "QTR2"}, {"start_date", "2024-04-01"}}));
    open(id);
    EXPECT_EQ(enabledButtons(), QStringList{"Close"});
    clickReport(unsubmitted);
    EXPECT_EQ(enabledButtons(), (QStringList{"Delete", "Close"}));
    clickReport(filed);
    EXPECT_EQ(enabledButtons(), QStringList{"Close"});

    // The rebuild alone brings Update; the preview needs the facade and its window as well.
    ReportRebuild::SetFactory([] { return std::make_unique<FakeRebuild>(); });
    ReportFacade::SetFactory([] { return std::make_unique<FakeFacade>(); });
    // The window was opened before the factories were set, so this click shows that the rules look
    // for the services at each selection. View stays off although the facade is now there, because
    // its window is not.
    clickReport(unsubmitted);
    EXPECT_EQ(enabledButtons(), (QStringList{"Update", "Delete", "Close"}));
}

// Three filings of one report are entered oldest first and must be listed the other way round.
// Each filing differs in one or two columns, so a value in the wrong row or column shows up.
TEST_F(ReportList, AReportAndItsAmendmentsLatestFirst)
{
    installAll();
    const long id = committee();
    const long other = committee("ANOTHER COMMITTEE");
    // A report of another committee; if the query let it in, there would be a fourth row and the
    // status bar would not say 3.
    report(other, {{"Sub_type_desc", "NOT OURS"}});
    const long first = report(id, submitted("2024-04-10", {{"show_all_receipts", 1}}));
    const long second = report(id, submitted("2024-05-01", {{"amendment_sequence", 1}, {"has_updated_info", 1}}));
    const long third = report(id, {{"amendment_sequence", 2}, {"form_version_Code", "2003"}, {"show_all_expenditures", 1}});
    open(id);
    EXPECT_EQ(drive::cells(list(), 0), (QStringList{QString::number(third), QString::number(second), QString::number(first)}));
    EXPECT_EQ(drive::cells(list(), 4),
              (QStringList{"2024 FIRST QUARTER Amend #2", "2024 FIRST QUARTER Amend #1", "2024 FIRST QUARTER"}));
    // Column 1 numbers the rows from the top, so the latest amendment is 1 whatever its amendment
    // sequence is.
    EXPECT_EQ(drive::cells(list(), 1), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(drive::cells(list(), 2), (QStringList{"N", "Y", "N"}));
    EXPECT_EQ(drive::cells(list(), 5), (QStringList{"Y", "Y", "N"}));
    EXPECT_EQ(drive::cells(list(), 7), (QStringList{"01/01/2024", "01/01/2024", "01/01/2024"}));
    EXPECT_EQ(drive::cells(list(), 10), (QStringList{"", "05/01/2024", "04/10/2024"}));
    EXPECT_EQ(drive::cells(list(), 11), (QStringList{"", "ELECTRONIC", "ELECTRONIC"}));
    EXPECT_EQ(drive::cells(list(), 12), (QStringList{"2003", "2007", "2007"}));
    EXPECT_EQ(drive::cells(list(), 17), (QStringList{"N", "N", "Y"}));
    EXPECT_EQ(drive::cells(list(), 18), (QStringList{"Y", "N", "N"}));
    EXPECT_EQ(drive::cells(list(), 19), (QStringList{"DIS", "DIS", "DIS"}));
    // Column 20 is the filing's own sequence, and column 21 the highest of the group, repeated on
    // each row: the original filing carries 0 and 2.
    EXPECT_EQ(drive::cells(list(), 20), (QStringList{"2", "1", "0"}));
    EXPECT_EQ(drive::cells(list(), 21), (QStringList{"2", "2", "2"}));
    EXPECT_EQ(status(), "3 Reports Listed.");
    EXPECT_EQ(selectedRow(), -1);

    // Hidden columns carry their values; the shown ones are those of the design.
    const QStringList hidden{"UID", "Year", "Amend", "Audit Date", "Sub Type Code", "Submit Method Code",
                             "Original Submit Date", "Amendment Seq", "Max Amendment Seq"};
    const QStringList headers = drive::headers(list());
    // An ASSERT, because the loop below takes its range from the headers; a changed column count
    // should stop here with a plain message.
    ASSERT_EQ(headers.size(), 22);
    // Checks both ways: a listed column that is shown fails, and so does an unlisted one that is
    // hidden.
    for (int c = 0; c < headers.size(); ++c)
        EXPECT_EQ(list()->isColumnHidden(c), hidden.contains(headers[c])) << headers[c].toStdString();
    EXPECT_EQ(button("cmdView")->text(), "&View Report\n[not for submitting]");
    EXPECT_EQ(window->windowTitle(), "Reports");
}

// The three rows reach form version 1998 by different routes: a null version, the old report flag,
// and the stored value itself.
TEST_F(ReportList, FormVersionsAndTheOrderOfYearsPeriodsAndNames)
{
    const long id = committee();
    report(id, {{"report_year", 2023}, {"Sub_type_desc", "ANNUAL"}, {"start_date", "2023-01-01"}, {"form_version_Code", Value()}});
    report(id, {{"Sub_type_desc", "second quarter"}, {"start_date", "2024-04-01"}, {"is_old_report", 1}});
    report(id, {{"Sub_type_desc", "Pre-primary"}, {"start_date", "2024-04-01"}, {"form_version_Code", "1998"}});
    open(id);
    // Year 2024 comes before 2023. The two 2024 reports start on the same day, so the name
    // decides, and Pre-primary comes first although it was entered last.
    EXPECT_EQ(drive::cells(list(), 4), (QStringList{"2024 Pre-primary", "2024 second quarter", "2023 ANNUAL"}));
    EXPECT_EQ(drive::cells(list(), 12), (QStringList{"1998", "1998", "1998"}));
}

TEST_F(ReportList, ANoneListedCommitteeAndOneReport)
{
    installAll();
    const long id = committee();
    open(id);
    EXPECT_EQ(drive::rowCount(list()), 0);
    // An empty list that was read without error leaves the status bar blank; a failed read says
    // "No Items Listed." instead, as the last two tests check.
    EXPECT_EQ(status(), "");
    EXPECT_EQ(enabledButtons(), (QStringList{"CreateDisclosure", "CreateInformational", "Close"}));
    // The list is read when the window opens, so the window is dropped and opened again to pick up
    // the new report.
    window.reset();
    report(id);
    open(id);
    EXPECT_EQ(status(), "1 Report Listed.");
}

// The newer report is unsubmitted and on row 0, the older one is submitted and on row 1. Delete
// and Amend therefore tell which of the two the buttons currently follow, whether the mouse or the
// keyboard moved the selection.
TEST_F(ReportList, ClicksAndArrowKeysReadTheSelection)
{
    installAll();
    const long id = committee();
    const long older = report(id, submitted("2024-04-10"));
    const long newer = report(id, {{"Sub_type_code", "QTR2"}, {"Sub_type_desc", "SECOND QUARTER"}, {"start_date", "2024-04-01"}});
    open(id);
    // From nothing selected, Down chooses the first report.
    drive::arrowKey(list(), Qt::Key_Down);
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_TRUE(button("cmdDelete")->isEnabled());
    clickReport(newer);
    EXPECT_TRUE(button("cmdDelete")->isEnabled());
    drive::arrowKey(list(), Qt::Key_Down);
    EXPECT_EQ(selectedRow(), rowOf(older));
    EXPECT_TRUE(button("cmdAmend")->isEnabled());
    EXPECT_FALSE(button("cmdDelete")->isEnabled());
    drive::arrowKey(list(), Qt::Key_Up);
    EXPECT_TRUE(button("cmdDelete")->isEnabled());

    // A click on the empty part of the list leaves nothing selected, and nothing to act on.
    window->resize(800, 600);
    // Lets the new size take effect before the click, so that there is empty space below the two
    // rows to hit.
    QCoreApplication::processEvents();
    drive::clickEmpty(list());
    QCoreApplication::processEvents();
    EXPECT_EQ(selectedRow(), -1);
    EXPECT_EQ(enabledButtons(), (QStringList{"CreateDisclosure", "CreateInformational", "Close"}));
}

TEST_F(ReportList, ANotEditableListLeavesTheButtonsAsTheyAre)
{
    installAll();
    const long id = committee();
    const long r = report(id);
    // The third argument, false, makes the list not editable. The row is still selected, but the
    // buttons stay as they were with nothing selected, though the report is unsubmitted and every
    // service is installed.
    open(id, WindowMode::Edit, false);
    clickReport(r);
    EXPECT_EQ(selectedRow(), rowOf(r));
    EXPECT_EQ(enabledButtons(), (QStringList{"CreateDisclosure", "CreateInformational", "Close"}));
}

// Each header is clicked twice, and the second click must give the exact reverse of the first. The
// list opens in its own order, so the expected orders can only come from the clicks.
TEST_F(ReportList, ColumnsSortByTheirKindAndASecondClickReverses)
{
    const long id = committee();
    // Eleven reports, entered in no order of their periods.
    const int months[] = {5, 1, 11, 3, 9, 7, 2, 10, 4, 8, 6};
    for (int m : months)
        report(id, {{"Sub_type_code", QString("M%1").arg(m)}, {"Sub_type_desc", QString("MONTH %1").arg(m)},
                    {"start_date", QString("2024-%1-01").arg(m, 2, 10, QChar('0'))}});
    open(id);
    // Reads the cells afresh on each call, so it gives the order after the latest click.
    const auto column = [&](int c) { return drive::cells(list(), c); };

    drive::clickHeader(list(), 1);   // "#"
    EXPECT_EQ(column(1), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    drive::clickHeader(list(), 1);
    EXPECT_EQ(column(1), (QStringList{"11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));

    drive::clickHeader(list(), 7);   // "Start Date": by date, across the years' text order
    QStringList ascending;
    for (int m = 1; m <= 11; ++m)
        ascending << QString("%1/01/2024").arg(m, 2, 10, QChar('0'));
    EXPECT_EQ(column(7), ascending);
    drive::clickHeader(list(), 7);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(column(7), descending);

    drive::clickHeader(list(), 4);   // "Report Name": as text, so MONTH 10 before MONTH 2
    QStringList names = column(4);
    // The direction of the first click on this column is left open: the first name shown tells it,
    // since "2024 MONTH 1" is the smallest as text, and the expected order is turned to match.
    const bool up = names.first() == "2024 MONTH 1";
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    if (!up)
        std::reverse(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    // As text the two names are neighbours in either direction; by month number they would be nine
    // rows apart.
    EXPECT_EQ(std::abs(names.indexOf("2024 MONTH 10") - names.indexOf("2024 MONTH 1")), 1);
    drive::clickHeader(list(), 4);
    QStringList reversed = names;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(column(4), reversed);
}

TEST_F(ReportList, TheSavedReportIsSelectedAtTheTopAfterTheReload)
{
    installAll();
    const long id = committee();
    std::vector<long> ids;
    // Builds the years 2001 to 2024, one report each. For m = 13 the start date is 2013-02-01, as
    // 13 % 12 + 1 is 2; the remainder keeps the month between 1 and 12.
    for (int m = 1; m <= 24; ++m)
        ids.push_back(report(id, {{"Sub_type_code", QString("M%1").arg(m)}, {"Sub_type_desc", QString("MONTH %1").arg(m)},
                                  {"start_date", QString("%1-%2-01").arg(2000 + m).arg(m % 12 + 1, 2, 10, QChar('0'))},
                                  {"report_year", 2000 + m}}));
    // Index 12 is the report for 2013, so eleven newer ones stand above it and it is on row 11.
    const long saved = ids[12];   // far down the list, newest first
    // Submitted straight in the database, so that this report wants other buttons than ids[20],
    // which is unsubmitted.
    exec("update comm_report_new set submit_date = '2004-05-01', filing_method_desc = 'PAPER' where unique_id = ?", {saved});
    open(id);
    // Low enough that the rows do not all fit, so the saved report can reach the top only by
    // scrolling.
    window->resize(700, 420);
    QCoreApplication::processEvents();
    clickReport(ids[20]);   // another report is selected before
    // Plays the user in the edit window: reports the saved id through FormComplete, then closes.
    // It must be in place before cmdEdit is clicked, since that click opens the window.
    dialogs->on("frmReportInfo", [saved](QDialog& d) {
        QMetaObject::invokeMethod(&d, "FormComplete", Q_ARG(long, saved));
        d.close();
    });
    drive::click(button("cmdEdit"));
    EXPECT_EQ(selectedRow(), rowOf(saved));
    // The point lies just inside the top left corner of the list's viewport, so indexAt gives the
    // first row in view, not row 0 of the model.
    EXPECT_EQ(list()->indexAt(QPoint(2, 2)).row(), rowOf(saved)) << "the saved report is not the first row shown";
    // The buttons follow the saved (submitted) report, not the one selected before.
    EXPECT_TRUE(button("cmdAmend")->isEnabled());
    EXPECT_FALSE(button("cmdEdit")->isEnabled());
    EXPECT_EQ(status(), "24 Reports Listed.");

    // A report gone by then leaves nothing selected.
    const long gone = ids[10];
    dialogs->handlers.erase("frmReportInfo");
    // The open list still shows this row; it is missing only after the reload, when the id that
    // comes back matches nothing.
    exec("delete from comm_report_new where unique_id = ?", {gone});
    dialogs->on("frmReportInfo", [gone](QDialog& d) {
        QMetaObject::invokeMethod(&d, "FormComplete", Q_ARG(long, gone));
        d.close();
    });
    // Needed before the second Edit: the selected report is the submitted one, for which cmdEdit
    // is disabled.
    clickReport(ids[20]);
    drive::click(button("cmdEdit"));
    EXPECT_EQ(selectedRow(), -1);
    EXPECT_EQ(enabledButtons(), (QStringList{"CreateDisclosure", "CreateInformational", "Close"}));
}

TEST_F(ReportList, TheWindowIsNeverSmallerThanItsDesign)
{
    const long id = committee();
    open(id);
    EXPECT_EQ(window->minimumSize(), QSize(649, 403));
    // Asks for less than the minimum; the window must stop at 649 by 403.
    window->resize(300, 200);
    QCoreApplication::processEvents();
    EXPECT_GE(window->width(), 649);
    EXPECT_GE(window->height(), 403);
    // At its smallest every button is there, captions wrapped onto their faces.
    window->resize(649, 403);
    QCoreApplication::processEvents();
    for (const char* b : {"cmdDelete", "cmdExport", "cmdClose"}) {
        QPushButton* p = button(b);
        // Maps the point just past the button's right edge into window coordinates, so a value
        // equal to the window width still fits.
        EXPECT_LE(p->mapTo(window.get(), QPoint(p->width(), 0)).x(), window->width()) << b;
    }
}

// The Close button completes the window only when the list is not there to choose from. With a
// selectable list it cancels, as nothing was chosen, and closing the window itself cancels too.
TEST_F(ReportList, CloseCompletesTheBoxOrCancels)
{
    EXPECT_EQ(frmReportList().Mode(), WindowMode::ViewOnly) << "a new list is view only until its caller says";
    const long id = committee();
    struct Case {
        bool selectable;
        bool byClose;
        const char* raised;
    };
    for (const Case c : {Case{false, true, "FormComplete"}, Case{false, false, "FormCancel"}, Case{true, true, "FormCancel"}}) {
        SCOPED_TRACE(::testing::Message() << c.selectable << c.byClose);
        frmReportList& w = open(id, WindowMode::Edit, true, c.selectable);
        // The spies are attached before the window closes, and both signals are counted, so each
        // case must raise the expected one once and the other not at all.
        drive::SignalSpy complete(w, "FormComplete"), cancel(w, "FormCancel");
        if (c.byClose)
            drive::click(button("cmdClose"));
        else
            w.close();
        EXPECT_EQ(complete.count(), QString(c.raised) == "FormComplete" ? 1 : 0);
        EXPECT_EQ(cancel.count(), QString(c.raised) == "FormCancel" ? 1 : 0);
        window.reset();
    }
}

TEST_F(ReportList, AFailingListQueryShowsTheErrorBoxAndAnEmptyList)
{
    const long id = committee();
    report(id);
    // Drops the connection after the report is stored, so the empty list below comes from the
    // failed query and not from a lack of reports.
    modGlobal::gDBConnection1.reset();
    open(id);
    EXPECT_EQ(drive::rowCount(list()), 0);
    // An ASSERT, because the lines below read shown[0], which does not exist if no box came up.
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmReportList.GetAndPopulateReportList]"));
    EXPECT_EQ(status(), "No Items Listed.");
}

// A list that fails as the books are read (refused when first stepped, or after its first row) is
// no committee without reports: the same box, and no command offered on a report it cannot show.
TEST_F(ReportList, AListThatFailsAsItIsReadShowsTheErrorBox)
{
    installAll();
    const long id = committee();
    report(id);
    // The second report gives the AfterFirstRow case something left to read when it fails. That
    // one row was already read must not show: the list still has to end with 0 rows.
    report(id, {{"Sub_type_code", "QTR2"}, {"start_date", "2024-04-01"}});
    for (const ReadFault fault : {ReadFault::AtFirstStep, ReadFault::AfterFirstRow}) {
        SCOPED_TRACE(int(fault));
        // Only the list query, known by its "as max_amendment" column, gets the fault; other
        // statements run as usual, so the window itself can open.
        RefusingConnection::install({}, [fault](const QString& sql, const std::vector<Value>&) {
            return sql.contains("as max_amendment") ? fault : ReadFault::None;
        });
        // The connection is set up anew after the install, so that the window reads through the
        // one that carries the fault.
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        // Removes the box of the pass before; otherwise the second pass would count two.
        boxes->clear();
        open(id);
        EXPECT_EQ(drive::rowCount(list()), 0);
        ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving the report list.\r\n"));
        EXPECT_TRUE(boxes->shown[0].text.contains("disk I/O error")) << boxes->shown[0].text.toStdString();
        EXPECT_EQ(status(), "No Items Listed.");
        EXPECT_EQ(enabledButtons(), (QStringList{"CreateDisclosure", "CreateInformational", "Close"}));
        // Takes the fault away at the end of each pass, so that it does not reach reads made
        // later.
        RefusingConnection::failsReads() = {};
        window.reset();
    }
}

}
