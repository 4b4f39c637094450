// The road a new user takes to the Reports window: choose a committee, Reporting > Report
// Information, look at the reports, sort them, update one, delete an unsubmitted one, close; the
// main window no longer lists it. The road through the report information window: create a
// report, edit it, and once it is submitted, amend it. And a quarter's receipts in its report.
#include "CurrentCommittee.h"
#include "EnginesFixture.h"
#include "ReportSteps.h"
#include "ProgressWatch.h"
#include "RefusingConnection.h"
#include "WindowDriver.h"
#include "frmCommittee.h"
#include "frmReportList.h"
#include "modGlobal.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLocale>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>
#include <functional>

using tw::Value;

namespace {

// Drives the committee's windows as a user would and checks the lists, the message boxes and the
// rows left in the books. A test fills the books first and then loads the main window, which
// chooses the only committee there is. Modal windows go through drive::nested: its last argument
// opens the window, and the steps given before it run while that window is up, so nested calls
// read inside out. The fixture's boxes add up until they are cleared, so a count of boxes covers
// the presses since the last clear.
class ReportsRoad : public twtest::EnginesFixture {
protected:
    long report(long committee, const QString& sub, const QString& desc, const QString& start, const Value& submitted = {})
    {
        // The end date is three months after the start less one day: 2024-01-01 goes to 2024-04-01
        // and back to 2024-03-31. A filing method is written only together with a submit date, so
        // an unsubmitted report carries neither. The start must be an ISO date, or the end date
        // cannot be worked out from it.
        return addFlaggedReport(
            committee, {{"Sub_type_code", sub}, {"Sub_type_desc", desc}, {"start_date", start}, {"submit_date", submitted},
                        {"filing_method_desc", submitted.isNull() ? Value() : Value("PAPER")},
                        {"end_date", QDate::fromString(start, Qt::ISODate).addMonths(3).addDays(-1).toString(Qt::ISODate)}});
    }
    // A candidate committee of a four-year cycle with its first two quarters of 2024, the second
    // chained to the first.
    struct ChainedQuarters {
        // All three are unique_id values from the books, in the order in which chainedQuarters
        // returns them.
        long committee, first, second;
    };
    ChainedQuarters chainedQuarters()
    {
        // A cycle of four years whose last election year is 2026 starts in 2023, and the tests
        // that read cycle_start_year expect that year.
        const long committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"comm_type_code", "CAN"},
                                             {"comm_level_code", "S"}, {"tav_id", "ABC-123456-C-001"},
                                             {"election_cycle_length", 4}, {"last_election_year", 2026}});
        const long first = report(committee, "QTR1", "FIRST QUARTER", "2024-01-01");
        const long second = report(committee, "QTR2", "SECOND QUARTER", "2024-04-01");
        // This column is the chain between the two quarters. report() has no argument for it, so
        // it is written once both ids are known.
        exec("update comm_report_new set previous_group_id = ? where unique_id = ?", {first, second});
        return {committee, first, second};
    }
    // The committee's main window, its Reports window opened from the menu, the steps taken on
    // it, and the window closed.
    void inReportsWindow(long committee, const std::function<void(QDialog&, QTreeView*)>& steps)
    {
        // The window is a local of this helper and is gone when the helper returns. A test that
        // calls the helper twice therefore gets a new main window each time, loaded from the books
        // as they then stand.
        frmCommittee main;
        main.Load();
        drive::showActive(&main);
        // A failed ASSERT leaves only the function it stands in. If the wrong committee is chosen
        // the steps are not run, but the calling test still goes on to its own checks after this
        // call. ASSERT also needs a function that returns nothing, so the helper has to stay void.
        ASSERT_EQ(CurrentCommittee::ID(), committee);
        drive::nested(*dialogs, "frmReportList", [&](QDialog& w) {
            steps(w, w.findChild<QTreeView*>("lvReport"));
            // The close is pressed here and not by the steps, which must leave the window open. It
            // is also reached when an ASSERT inside the steps fails, because that ends only the
            // steps' own lambda, and so the modal window does not stay up waiting.
            drive::click(w.findChild<QPushButton*>("cmdClose"));
        }, [&] { drive::choose(main.findChild<QAction*>("mnuReportView")); });
    }
    // `count` general contributions of the giver and as many operating expenditures to the payee,
    // each of `amount`, spread over the first `days` days of 2024, written straight into the books.
    void manyTransactions(long committee, long giver, long payee, int count, int days, tw::Currency amount)
    {
    // The counter c runs from 1 to count inside SQLite, so one statement per table writes all the
    // rows. The date is 1 January plus n % days: with 90 days the offsets are 0 to 89 and the last
    // date is 30 March 2024, with 45 days it is 14 February. A count below 1 still writes one row,
    // since the counter starts with a row of its own. The table name goes in as text because a
    // name cannot be a bound parameter; QString's arg leaves the %d of printf alone.
    for (const char* table : {"receipts", "expenditures"})
        exec(QString("INSERT INTO %1 (Committee_id, Name_ID, type_code, Amount, trans_date) "
                     "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %2) "
                     "SELECT ?, ?, ?, ?, date('2024-01-01', printf('+%d days', n % %3)) FROM c")
                 .arg(table)
                 .arg(count)
                 .arg(days),
             {committee, QString(table) == "receipts" ? giver : payee, QString(table) == "receipts" ? "GEN" : "OPER",
              amount});
    }
    // The cells of the query's first row, joined by "|".
    QString firstRow(const QString& sql, const std::vector<Value>& params)
    {
        // The cells come in the program's own text form, so a Yes/No column reads "True" and an
        // amount of a thousand dollars "1000". A query without rows gives an empty string, which
        // fails the comparison instead of reading past the end. Further rows are ignored, so the
        // condition has to pick out one row.
        const auto rs = query(sql, params);
        QStringList cells;
        for (int i = 0; !rs->eof() && i < rs->fieldCount(); ++i)
            cells << rs->field(i).text();
        return cells.join(u'|');
    }
};

// The middle one of three reports is deleted, so that the neighbours on both sides are seen to
// stay, in the Reports window, in the main window behind it and in the books.
TEST_F(ReportsRoad, DeleteAReportFromTheReportsWindow)
{
    const long committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"comm_type_code", "PAC"},
                                         {"comm_level_code", "S"}, {"tav_id", "ABC-123456-P-001"}});
    // The first quarter has a submit date and the other two have none, so the report deleted below
    // is an unsubmitted one that stands beside a submitted one.
    report(committee, "QTR1", "FIRST QUARTER", "2024-01-01", "2024-04-10");
    const long second = report(committee, "QTR2", "SECOND QUARTER", "2024-04-01");
    report(committee, "QTR3", "THIRD QUARTER", "2024-07-01");

    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    ASSERT_EQ(CurrentCommittee::ID(), committee);   // the only committee is chosen
    QTreeView* mainList = main.findChild<QTreeView*>("lvReports");
    // Taken from the main window before the Reports window opens, and used again inside it: both
    // lists must show the same names in the same order, the newest period first.
    const QStringList mainNames = drive::cells(mainList, 4);
    ASSERT_EQ(mainNames, (QStringList{"2024 THIRD QUARTER", "2024 SECOND QUARTER", "2024 FIRST QUARTER"}));

    QAction* reportView = main.findChild<QAction*>("mnuReportView");
    ASSERT_TRUE(main.findChild<QMenu*>("mnuReport")->menuAction()->isEnabled());
    ASSERT_EQ(reportView->text(), "&Report Information");

    drive::nested(*dialogs, "frmReportList", [&](QDialog& d) {
        auto& w = static_cast<frmReportList&>(d);
        EXPECT_EQ(w.CommitteeID(), committee);
        EXPECT_EQ(w.Mode(), WindowMode::Edit);
        EXPECT_EQ(w.CommitteeType(), "PAC");
        QTreeView* list = w.findChild<QTreeView*>("lvReport");
        EXPECT_EQ(drive::cells(list, 4), mainNames);
        // Column 7 holds the start dates. The first click on its header sorts them upwards and the
        // second turns the order round, so the list is left with the latest first, and the names
        // checked after the delete are in that order.
        drive::clickHeader(list, 7);
        EXPECT_EQ(drive::cells(list, 7), (QStringList{"01/01/2024", "04/01/2024", "07/01/2024"}));
        drive::clickHeader(list, 7);
        EXPECT_EQ(drive::cells(list, 7), (QStringList{"07/01/2024", "04/01/2024", "01/01/2024"}));
        // The row is looked up by the report's id in column 0, not by its position, because
        // sorting moves the rows.
        drive::clickRow(list, drive::rowOf(list, 0, QString::number(second)));
        // Lets whatever the click on the row has queued run before the command is pressed, so that
        // the command finds the window settled on the new selection.
        QCoreApplication::processEvents();
        drive::click(w.findChild<QPushButton*>("cmdDelete"));
        EXPECT_EQ(drive::cells(list, 4), (QStringList{"2024 THIRD QUARTER", "2024 FIRST QUARTER"}));
        // No row may stay selected after the delete. Otherwise a second press would fall on a
        // report that the user never chose.
        EXPECT_TRUE(list->selectionModel()->selectedRows().isEmpty());
        EXPECT_EQ(w.findChild<QStatusBar*>("sbReport")->currentMessage(), "2 Reports Listed.");
        drive::click(w.findChild<QPushButton*>("cmdClose"));
    }, [&] { drive::choose(reportView); });

    // Deleting an unsubmitted report neither asks nor tells anything; the status bar's count is
    // the sign that it was done.
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(CurrentCommittee::ID(), committee);
    // The main window was open behind the Reports window all along and has not been loaded again,
    // so its list must have been brought up to date by the delete or by the closing of that
    // window.
    EXPECT_EQ(drive::cells(mainList, 4), (QStringList{"2024 THIRD QUARTER", "2024 FIRST QUARTER"}));
    EXPECT_EQ(scalar("select count(*) from comm_report_new where unique_id = ?", {second}).toLong(), 0);
}

// A report whose audit cannot be deleted (the books refuse the write) is not deleted either: the
// delete stops in its one box, the report is still listed, to be updated, and its audit is whole.
TEST_F(ReportsRoad, AReportWhoseAuditCannotBeDeletedStaysWithItsAudit)
{
    const long committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"comm_type_code", "PAC"},
                                         {"comm_level_code", "S"}, {"tav_id", "ABC-123456-P-001"}});
    const long first = report(committee, "QTR1", "FIRST QUARTER", "2024-01-01");
    // The mark for an update is taken off first, so that finding it set after the refused delete
    // shows that the delete itself has set it.
    exec("UPDATE comm_report_new SET has_updated_info = 0 WHERE unique_id = ?", {first});
    const long audit = insert("audit_report", {{"Committee_id", committee}, {"Report_id", first}, {"audit_date", "2024-04-02"}});
    // One finding under one audit header is enough to tell a whole audit from half of one: the
    // counts at the end ask for both rows.
    insert("audit_items", {{"audit_id", audit}, {"error_code", "E"}, {"section_name", "Receipt"},
                           {"error_description", "First Name of the individual contributor is missing"}});
    // The two deletes are refused in turn. With the header's delete refused, the findings may
    // already have been deleted when the refusal comes, and they must be back afterwards. Both
    // passes work on the same report, so the second also shows that the first left it fit to be
    // listed and chosen again.
    for (const char* refused : {"DELETE FROM audit_items", "DELETE FROM audit_report"}) {
        SCOPED_TRACE(refused);
        // The refusal goes by how the statement's text begins, capitals included. A delete worded
        // otherwise in the program would get through, and the test would then fail on the missing
        // box.
        twtest::RefusingConnection::install(
            [refused](const QString& sql, const std::vector<Value>&) { return sql.startsWith(QLatin1String(refused)); });
        // The books are opened again after the refusal is installed, on both connections, so that
        // the windows work through connections that can refuse.
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false));
        boxes->clear();
        inReportsWindow(committee, [&](QDialog& w, QTreeView* list) {
            drive::clickRow(list, drive::rowOf(list, 0, QString::number(first)));
            QCoreApplication::processEvents();
            drive::click(w.findChild<QPushButton*>("cmdDelete"));
            // Checked while the window is still up: the list must not drop the row before the
            // delete has really gone through.
            EXPECT_EQ(drive::cells(list, 4), QStringList{"2024 FIRST QUARTER"});
        });
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error attempting to delete Report.\r\n"));
        EXPECT_TRUE(boxes->shown[0].text.contains("refused for the test")) << boxes->shown[0].text.toStdString();
        // Lifted before the books are opened for the counts below, so that the checks run on
        // connections with nothing left to refuse.
        twtest::RefusingConnection::refuses() = {};
        // The main window that closed let the books go.
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false));
        EXPECT_EQ(count("comm_report_new", "unique_id = ?", {first}), 1);
        EXPECT_TRUE(flagged(first)) << "its snapshot is gone: it is to be updated";
        // The header and its finding are counted by their own ids, so an audit made afresh in
        // place of the old one would not pass for it, at least not for the finding, which must
        // still hang on the same header.
        EXPECT_EQ(count("audit_report", "Report_id = ?", {first}), 1);
        EXPECT_EQ(count("audit_items", "audit_id = ?", {audit}), 1);
    }
}

TEST_F(ReportsRoad, UpdateAReportThenDeleteAnother)
{
    // The committee's own name is entered without an address on purpose. It gives the audit
    // something to find, namely the four missing parts checked at the end.
    const long committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"comm_type_code", "CAN"},
                                         {"comm_level_code", "S"}, {"tav_id", "ABC-123456-C-001"},
                                         {"Name_ID", addName("FRIENDS OF QUARVEL")}});
    addOfficerRow(committee, "TRS", addPerson("ANNA", "BELL"));
    addAccount(committee, "CHK1");
    const long first = report(committee, "QTR1", "FIRST QUARTER", "2024-01-01");
    const long second = report(committee, "QTR2", "SECOND QUARTER", "2024-04-01");
    // Adds up the rows a report has in four of its snapshot tables. The sum is compared with 6
    // after an update and with 0 after a delete, so a table left behind, or one written twice,
    // shows in a single number.
    auto snapshotRows = [&](long id) {
        long n = 0;
        for (const char* t : {"report_cover", "report_officer", "report_account", "report_name"})
            n += scalar(QString("select count(*) from %1 where Report_id = ?").arg(t), {id}).toLong();
        return n;
    };

    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    ASSERT_EQ(CurrentCommittee::ID(), committee);
    drive::nested(*dialogs, "frmReportList", [&](QDialog& w) {
        QTreeView* list = w.findChild<QTreeView*>("lvReport");
        QPushButton* update = w.findChild<QPushButton*>("cmdUpdate");
        EXPECT_EQ(drive::cells(list, 2), (QStringList{"Y", "Y"}));

        // The newest report: updated without a question.
        drive::clickRow(list, drive::rowOf(list, 0, QString::number(second)));
        QCoreApplication::processEvents();
        ASSERT_TRUE(update->isEnabled());
        drive::click(update);
        // The second quarter has no report after it, so there is no question about later reports
        // and the result is the only box.
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].text, "Information updated for 2024 SECOND QUARTER report.");
        EXPECT_EQ(drive::cell(list, drive::rowOf(list, 0, QString::number(second)), 2), "N");
        // Updating one report must not take the mark off the other, which is still to be updated.
        EXPECT_EQ(drive::cell(list, drive::rowOf(list, 0, QString::number(first)), 2), "Y");
        // Audited today (the hidden "Audit Date" column); the other report not yet.
        EXPECT_EQ(drive::cell(list, drive::rowOf(list, 0, QString::number(second)), 13), "06/15/2026");
        EXPECT_EQ(drive::cell(list, drive::rowOf(list, 0, QString::number(first)), 13), "");

        // The older one: asked about the later reports, only this one.
        boxes->clear();
        // The answer is laid ready before the button is pressed, because the question comes up and
        // is answered while the click is still being carried out.
        boxes->expect(tw::ui::Answer::No);
        drive::clickRow(list, drive::rowOf(list, 0, QString::number(first)));
        QCoreApplication::processEvents();
        drive::click(update);
        // The question is box 0 and the result box 1. With the answer No the result names the
        // first quarter alone.
        ASSERT_EQ(boxes->shown.size(), 2u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[1].text, "Information updated for 2024 FIRST QUARTER report.");
        EXPECT_EQ(drive::cells(list, 2), (QStringList{"N", "N"}));
        EXPECT_EQ(snapshotRows(first), 6);
        // The second quarter keeps its six rows from before, so the update of the first neither
        // removed nor doubled them.
        EXPECT_EQ(snapshotRows(second), 6);

        // Both audited: the committee's own name has no address.
        EXPECT_EQ(scalar("select count(*) from audit_report where Report_id in (?, ?)", {first, second}).toLong(), 2);
        // Delete the newer one: its snapshot and its audit go with it.
        boxes->clear();
        // The boxes were cleared just before, so the check after the window has closed covers the
        // delete and finds that it showed none.
        drive::clickRow(list, drive::rowOf(list, 0, QString::number(second)));
        QCoreApplication::processEvents();
        drive::click(w.findChild<QPushButton*>("cmdDelete"));
        EXPECT_EQ(drive::cells(list, 0), QStringList{QString::number(first)});
        drive::click(w.findChild<QPushButton*>("cmdClose"));
    }, [&] { drive::choose(main.findChild<QAction*>("mnuReportView")); });

    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(snapshotRows(second), 0);
    EXPECT_EQ(snapshotRows(first), 6);
    // The two tables are not joined to each other but each is held to the same report. With one
    // cover row and one officer row this gives exactly one line.
    EXPECT_EQ(scalar("select Comm_name || ' ' || Name from report_cover, report_officer "
                     "where report_cover.Report_id = ? and report_officer.Report_id = ?", {first, first}).text(),
              "FRIENDS OF QUARVEL ANNA BELL");
    // Stamped and audited today.
    EXPECT_EQ(scalar("select update_date from comm_report_new where unique_id = ?", {first}).text(), "6/15/2026");
    // The books keep the date as 6/15/2026, without leading zeros, while the list shows the same
    // day as 06/15/2026.
    EXPECT_EQ(scalar("select last_audit_date from comm_report_new where unique_id = ?", {first}).text(), "6/15/2026");
    EXPECT_EQ(scalar("select count(*) from audit_report where Report_id = ?", {second}).toLong(), 0);
    // Looks for findings whose header is gone. The count takes in every audit in the books, so it
    // would also show findings left behind by the deleted report.
    EXPECT_EQ(scalar("select count(*) from audit_items where audit_id not in (select unique_id from audit_report)").toLong(), 0);
    // The whole audit of the first quarter is these four findings, one for each missing part of
    // the address. Anything added to the test's books that draws a finding of its own changes this
    // text.
    EXPECT_EQ(scalar("select group_concat(i.error_description, '|') from audit_items i "
                     "join audit_report h on h.unique_id = i.audit_id where h.Report_id = ?", {first}).text(),
              "Part of the Mailing Address is missing - Street|Part of the Mailing Address is missing - City|"
              "Part of the Mailing Address is missing - State|Part of the Mailing Address is missing - Zip Code");
}

TEST_F(ReportsRoad, CreateEditAndAmendAReport)
{
    // The level code S is what makes the report window offer the STATE schedule, and the
    // organisation date lies well before the periods used here.
    const long committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"comm_type_code", "PAC"},
                                         {"comm_level_code", "S"}, {"tav_id", "ABC-123456-P-001"}, {"org_date", "2020-01-01"},
                                         {"election_cycle_length", 2}, {"last_election_year", 2026}});
    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    ASSERT_EQ(CurrentCommittee::ID(), committee);
    QAction* reportView = main.findChild<QAction*>("mnuReportView");
    auto reportInfo = [](QDialog& d, const char* name) { return drive::child<QWidget>(&d, name); };
    auto text = [&](QDialog& d, const char* name) { return static_cast<QLineEdit*>(reportInfo(d, name))->text(); };
    auto combo = [&](QDialog& d, const char* name) { return static_cast<QComboBox*>(reportInfo(d, name)); };
    // Declared outside the window's steps because the id is read from the list while the window is
    // up, and needed again after it has closed, to mark the report submitted.
    long saved = 0;

    drive::nested(*dialogs, "frmReportList", [&](QDialog& list) {
        QTreeView* lv = list.findChild<QTreeView*>("lvReport");
        // Create: the committee's schedule is offered; the type, no previous report and the year give the dates.
        twtest::createReport(*dialogs, list, "First Quarter Plus", "2024", [&](QDialog& d) {
            EXPECT_EQ(combo(d, "cboFilingSchedule")->currentText(), "STATE");
            EXPECT_EQ(text(d, "txtStartDate"), "01/01/2024");
            EXPECT_EQ(text(d, "txtEndDate"), "02/17/2024");
            EXPECT_EQ(text(d, "txtDueDate"), "02/27/2024");
            // A count other than zero or blank, so that it can be recognised when the report is
            // edited and again when the amendment takes it over.
            drive::type(reportInfo(d, "txtFundraiserCount"), "2");
        });
        ASSERT_EQ(drive::rowCount(lv), 1);
        saved = drive::cell(lv, 0, 0).toLong();
        EXPECT_EQ(drive::cell(lv, 0, 4), "2024 First Quarter Plus");
        // Because the saved report is already selected, the edit below can be pressed without
        // clicking a row first.
        EXPECT_EQ(lv->selectionModel()->selectedRows().value(0).row(), 0) << "the saved report is selected";
        // Edit: the same values; a later due date.
        drive::nested(*dialogs, "frmReportInfo", [&](QDialog& d) {
            EXPECT_EQ(text(d, "txtYear"), "2024");
            EXPECT_EQ(combo(d, "cboReportType")->currentText(), "First Quarter Plus");
            EXPECT_EQ(combo(d, "cboPreviousReport")->currentText(), "[No Previous Report]");
            EXPECT_EQ(text(d, "txtStartDate"), "01/01/2024");
            EXPECT_EQ(text(d, "txtFundraiserCount"), "2");
            // Four days after the calendar's own date of 27 February. The amendment takes this
            // date over, and that difference is what its one box is about.
            drive::retype(static_cast<QLineEdit*>(reportInfo(d, "txtDueDate")), "03/02/2024");
            drive::click(d.findChild<QPushButton*>("cmdOk"));
        }, [&] { drive::click(list.findChild<QPushButton*>("cmdEdit")); });
        EXPECT_EQ(drive::cell(lv, 0, 9), "03/02/2024");
        drive::click(list.findChild<QPushButton*>("cmdClose"));
    }, [&] { drive::choose(reportView); });

    // Submitted (submission itself is another window's), the report can be amended.
    exec("update comm_report_new set submit_date = '2024-03-01', filing_method_code = 'ELC', filing_method_desc = 'ELECTRONIC' "
         "where unique_id = ?", {saved});
    drive::nested(*dialogs, "frmReportList", [&](QDialog& list) {
        QTreeView* lv = list.findChild<QTreeView*>("lvReport");
        drive::clickRow(lv, 0);
        QCoreApplication::processEvents();
        drive::nested(*dialogs, "frmReportInfo", [&](QDialog& d) {
            EXPECT_EQ(text(d, "txtDueDate"), "03/02/2024");
            // The amendment starts unsubmitted although the version it amends was submitted, while
            // the due date and the fundraiser count come along.
            EXPECT_EQ(text(d, "txtSubmitDate"), "");
            EXPECT_EQ(text(d, "txtFundraiserCount"), "2") << "the count of the version it amends";
            drive::click(d.findChild<QPushButton*>("cmdOk"));
        }, [&] { drive::accessKey(&list, 'm'); });
        // The amendment is a report of its own beside the original, and is listed above it.
        EXPECT_EQ(drive::cells(lv, 4), (QStringList{"2024 First Quarter Plus Amend #1", "2024 First Quarter Plus"}));
        drive::click(list.findChild<QPushButton*>("cmdClose"));
    }, [&] { drive::choose(reportView); });

    // The amendment keeps the later due date, and says it is not the calendar's once: as it opens,
    // not again when the year box it opens in is left.
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    for (const auto& b : boxes->shown)
        EXPECT_TRUE(b.text.contains("There is a discrepancy in the due date.")) << b.text.toStdString();
    // One row for the original and one for the amendment, so amounts typed for the one do not
    // change the other.
    EXPECT_EQ(scalar("select count(*) from comm_report_summary").toLong(), 2) << "each version has its own summary row";
}

// A loan with its endorser and two small contributions are in the books; updating the report of
// their quarter shows the loan still owed, the contributions reported in aggregate with their sum
// to date, the endorser under the loan's row, and the names.
TEST_F(ReportsRoad, UpdateTheReportOfTheQuarterOfALoanAndTwoSmallContributions)
{
    // The committee has no name record of its own here, so the names found in the snapshot at the
    // end are those of the transactions alone.
    const long committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"comm_type_code", "CAN"},
                                         {"comm_level_code", "S"}, {"tav_id", "ABC-123456-C-001"},
                                         {"election_cycle_length", 4}, {"last_election_year", 2026}});
    const long bank = addName("FIRST BANK", true, {{"name_type_code", "FIN"}});
    const long guarantor = addPerson("GUS", "BELL", {{"name_type_code", "IND"}, {"m_state", "QV"}});
    const long anna = addPerson("ANNA", "BELL", {{"name_type_code", "IND"}, {"m_state", "QV"}});
    // The amount is given as text and parsed, and the result is used without a check, so the text
    // passed in must be a valid amount.
    auto receipt = [&](const char* type, long name, const char* amount, const char* date) {
        return insert("receipts", {{"Committee_id", committee}, {"Name_ID", name}, {"type_code", type},
                                   {"Amount", *tw::Currency::parse(QString::fromLatin1(amount))}, {"trans_date", date},
                                   {"payment_form", "CHK"}, {"Account_Code", "CHK1"}});
    };
    const long loan = receipt("LOAN", bank, "1000", "2024-02-01");
    // The endorsement is entered as an amount, not as a share: is_amount is true and the 1,000
    // covers the whole loan.
    const long endorser = insert("receipts_endorsers", {{"Committee_id", committee}, {"receipt_id", loan},
                                                        {"Name_ID", guarantor}, {"is_amount", true},
                                                        {"Amount", tw::Currency::fromDollars(1000)}});
    // The two gifts come to 45.00. Together they stay under the 50.00 that matters below, so a
    // change to either amount can move both out of the aggregate.
    const long first = receipt("GEN", anna, "20", "2024-02-10");
    const long second = receipt("GEN", anna, "25", "2024-03-05");
    const long quarter = addFlaggedReport(committee);

    inReportsWindow(committee, [&](QDialog& w, QTreeView* list) {
        drive::clickRow(list, drive::rowOf(list, 0, QString::number(quarter)));
        QCoreApplication::processEvents();
        QPushButton* update = w.findChild<QPushButton*>("cmdUpdate");
        ASSERT_EQ(update->text(), "&Update Selected Report");
        drive::click(update);
        // This is the only report in the books, so no question about later ones comes before the
        // result.
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].text, "Information updated for 2024 FIRST QUARTER report.");
        EXPECT_EQ(drive::cell(list, drive::rowOf(list, 0, QString::number(quarter)), 2), "N");
    });

    // The loan has a second row in the snapshot, of type OTLN, for what is still owed. Nothing has
    // been repaid, so amount, balance, sum to date and original amount are all 1000.
    EXPECT_EQ(firstRow("select Name, Amount, Balance, sum_to_date, original_amount from report_receipt "
                       "where Report_id = ? and type_code = 'OTLN'", {quarter}),
              "FIRST BANK|1000|1000|1000|1000");
    // Within 50.00 in the election: both reported in aggregate, with the contributor's total.
    for (const long r : {first, second})
        EXPECT_EQ(firstRow("select Name, is_aggregate, sum_to_date from report_receipt where Report_id = ? and original_id = ?",
                           {quarter, r}),
                  "ANNA BELL|True|45");
    // The join shows which row the endorser hangs on: the one of type LOAN, not the one for the
    // amount still owed. The original_id columns lead back from the snapshot to the rows in the
    // books.
    EXPECT_EQ(firstRow("select e.original_id, e.Name, e.Amount, r.original_id, r.type_code from report_receipt_endorser e "
                       "join report_receipt r on r.unique_id = e.report_receipt_id where e.Report_id = ?", {quarter}),
              QString("%1|GUS BELL|1000|%2|LOAN").arg(endorser).arg(loan));
    QStringList names;
    for (auto rs = query("select case when is_org then org_name else First_name end from report_name where Report_id = ? order by 1", {quarter});
         !rs->eof(); rs->moveNext())
        names << rs->field(0).text();
    // Anna gave twice and is listed once, so the snapshot holds a name once however many
    // transactions refer to it.
    EXPECT_EQ(names, (QStringList{"ANNA", "FIRST BANK", "GUS"}));
}

}

namespace {

// The balances and summary amounts of a committee's first report, typed through the report's own
// windows; and the balance of a report closed unsaved, gone with it.
TEST_F(ReportsRoad, RecordTheBalancesAndSummaryAmountsOfAFirstReport)
{
    const long committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"comm_type_code", "PAC"},
                                         {"comm_level_code", "S"}, {"tav_id", "ABC-123456-P-001"}, {"org_date", "2020-01-01"},
                                         {"election_cycle_length", 2}, {"last_election_year", 2026}});
    // The account must be in the books before the report is created, since the new report's
    // account list is expected to show it.
    const long checking = addAccount(committee, "CHK1");
    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    ASSERT_EQ(CurrentCommittee::ID(), committee);
    QAction* reportView = main.findChild<QAction*>("mnuReportView");
    auto line = [](QDialog& d, const QString& name) { return drive::child<QLineEdit>(&d, name); };
    auto amount = [&](QDialog& d, int i) { return line(d, QString("txtAmount_%1").arg(i)); };
    auto accounts = [](QDialog& d) { return drive::child<QTreeView>(&d, "lvwAccount"); };
    // The account row chosen as a click does it: the list takes the focus, then the row.
    auto chooseAccount = [&](QDialog& d) {
        drive::leaveTo(accounts(d));
        drive::clickRow(accounts(d), 0);
    };
    // Works on the account row that is selected, so chooseAccount has to come first. The access
    // key opens the account's window, and its OK brings both balances back into the report's list.
    auto typeBalances = [&](QDialog& d, const QString& begin, const QString& end) {
        drive::nested(*dialogs, "frmReportAccountInfo", [&](QDialog& a) {
            drive::showActive(&a);
            EXPECT_EQ(line(a, "txtAccountCode")->text(), "CHK1");
            drive::type(line(a, "txtBeginBalance"), begin);
            drive::type(line(a, "txtEndBalance"), end);
            drive::click(drive::child<QPushButton>(&a, "cmdOk"));
        }, [&] { drive::accessKey(&d, 'a'); });
    };
    // A new first quarter of 2024: its type, no previous report, the year, one fundraiser.
    auto newReport = [&](QDialog& d) {
        drive::showActive(&d);
        drive::choose(drive::child<QComboBox>(&d, "cboReportType"), "First Quarter Plus");
        drive::choose(drive::child<QComboBox>(&d, "cboPreviousReport"), "[No Previous Report]");
        drive::type(line(d, "txtYear"), "2024");
        // The year box has to be left before the count is typed, so that what the window does with
        // a finished year has been done by then.
        drive::leaveTo(line(d, "txtFundraiserCount"));
        drive::type(line(d, "txtFundraiserCount"), "1");
    };

    drive::nested(*dialogs, "frmReportList", [&](QDialog& list) {
        QTreeView* lv = list.findChild<QTreeView*>("lvReport");
        drive::nested(*dialogs, "frmReportInfo", [&](QDialog& d) {
            newReport(d);
            EXPECT_EQ(drive::cells(accounts(d), 2), QStringList{"CHK1"}) << "on the Account Summary List";
            chooseAccount(d);
            typeBalances(d, "1,000.00", "1,250.00");
            EXPECT_EQ(drive::cells(accounts(d), 3), QStringList{"$1,000.00"});
            EXPECT_EQ(drive::cells(accounts(d), 4), QStringList{"$1,250.00"});
            // The summary is opened while the report itself has not been saved yet. Its amounts
            // must therefore last until the report's own OK, and are looked for in the books only
            // at the end.
            drive::nested(*dialogs, "frmSummary07", [&](QDialog& s) {
                drive::showActive(&s);
                drive::retype(amount(s, 0), "500");
                drive::type(amount(s, 3), "200.00");
                // The total in box 12 is read only after box 3 has been left, so the check does
                // not depend on totals being worked out at each keystroke. Box 0, the balance of
                // 500, does not count as a receipt, and the total stays at 200.
                drive::leave(amount(s, 3));
                EXPECT_EQ(amount(s, 12)->text(), "$200.00") << "Total Receipts";
                drive::click(drive::child<QPushButton>(&s, "cmdOk"));
            }, [&] { drive::accessKey(&d, 's'); });
            drive::click(d.findChild<QPushButton*>("cmdOk"));
        }, [&] { drive::click(list.findChild<QPushButton*>("cmdCreateDisclosure")); });
        ASSERT_EQ(drive::rowCount(lv), 1);

        // Reopened: the balances and amounts as typed.
        drive::nested(*dialogs, "frmReportInfo", [&](QDialog& d) {
            drive::showActive(&d);
            EXPECT_EQ(drive::cells(accounts(d), 3), QStringList{"$1,000.00"});
            EXPECT_EQ(drive::cells(accounts(d), 4), QStringList{"$1,250.00"});
            drive::nested(*dialogs, "frmSummary07", [&](QDialog& s) {
                drive::showActive(&s);
                // Box 0 is left before it is read, so that the text compared is the amount as the
                // box shows it at rest, with its dollar sign.
                drive::leave(amount(s, 0));
                EXPECT_EQ(amount(s, 0)->text(), "$500.00");
                EXPECT_EQ(amount(s, 3)->text(), "$200.00");
                EXPECT_EQ(amount(s, 12)->text(), "$200.00");
                // The summary is cancelled and the report closed, so this second visit only reads,
                // and the values found in the books at the end come from the first.
                drive::click(drive::child<QPushButton>(&s, "cmdCancel"));
            }, [&] { drive::accessKey(&d, 's'); });
            drive::click(d.findChild<QPushButton*>("cmdClose"));
        }, [&] { drive::click(list.findChild<QPushButton*>("cmdEdit")); });

        // Another report, a balance typed, closed unsaved: the balance goes with it.
        drive::nested(*dialogs, "frmReportInfo", [&](QDialog& d) {
            newReport(d);
            chooseAccount(d);
            typeBalances(d, "5", "6");
            // Two rows while the second report is still unsaved: a balance is written to the books
            // as soon as its own window is closed with OK. Closing the report without saving must
            // therefore take the row out again.
            EXPECT_EQ(scalar("select count(*) from comm_report_account").toLong(), 2);
            drive::click(d.findChild<QPushButton*>("cmdClose"));
        }, [&] { drive::click(list.findChild<QPushButton*>("cmdCreateDisclosure")); });
        drive::click(list.findChild<QPushButton*>("cmdClose"));
    }, [&] { drive::choose(reportView); });

    // Takes the id of whichever report comes first, which is sound because the count that follows
    // requires that there is just one.
    const long saved = scalar("select unique_id from comm_report_new").toLong();
    EXPECT_EQ(scalar("select count(*) from comm_report_new").toLong(), 1);
    auto balances = query("select * from comm_report_account");
    ASSERT_FALSE(balances->eof());
    EXPECT_EQ(balances->field("report_id").toLong(), saved);
    EXPECT_EQ(balances->field("account_id").toLong(), checking);
    EXPECT_EQ(balances->field("begin_balance").toCurrency(), tw::Currency::fromDollars(1000));
    // The first row has been checked in full; after one step there must be no other.
    balances->moveNext();
    EXPECT_TRUE(balances->eof()) << "the unsaved report's balance is gone";
    auto summary = query("select * from comm_report_summary where Report_id = ?", {saved});
    ASSERT_FALSE(summary->eof());
    EXPECT_EQ(summary->field("Previous_balance").toCurrency(), tw::Currency::fromDollars(500));
    EXPECT_EQ(summary->field("Rec_individual").toCurrency(), tw::Currency::fromDollars(200));
    // Covers the whole test, as the boxes are never cleared in it: closing the unsaved report asks
    // no question either.
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

}

namespace {

// Two quarters of one cycle, the second chained to the first: updating the first with the reports
// that follow it carries its beginning balance and its cycle amounts into the second's summary.
TEST_F(ReportsRoad, UpdateAQuarterAndTheOneThatFollowsItsSummary)
{
    // The three names are also used inside the lambdas below, which capture them by reference.
    // Standard C++ allows that for structured bindings only from C++20 on.
    const auto [committee, first, second] = chainedQuarters();
    // The first quarter's amounts from before the program, as its summary window keeps them.
    insert("comm_report_summary", {{"Committee_id", committee}, {"Report_id", first},
                                   {"Previous_balance", tw::Currency::fromDollars(800)},
                                   {"Begin_balance", tw::Currency::fromDollars(1000)},
                                   {"Rec_individual", tw::Currency::fromDollars(250)},
                                   {"Exp_operating", tw::Currency::fromDollars(40)}});

    inReportsWindow(committee, [&](QDialog& w, QTreeView* list) {
        drive::clickRow(list, drive::rowOf(list, 0, QString::number(first)));
        QCoreApplication::processEvents();
        // Yes takes the later quarter along in the same press, so one click gives two boxes, the
        // question and one result that names both reports.
        boxes->expect(tw::ui::Answer::Yes);
        drive::click(w.findChild<QPushButton*>("cmdUpdate"));
        ASSERT_EQ(boxes->shown.size(), 2u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].text, "Would you like to also update subsequent reports?");
        EXPECT_EQ(boxes->shown[1].text, "Information updated for 2024 FIRST QUARTER and subsequent reports:\r\n2024 SECOND QUARTER");
        EXPECT_EQ(drive::cells(list, 2), (QStringList{"N", "N"}));
    });

    // A report has one summary row for its own period, RP, and one for the cycle, EC. The text is
    // the beginning balance, the receipts, the expenditures, the ending balance and the year the
    // cycle starts.
    auto summary = [&](long r, const char* type) {
        return firstRow("select begin_balance, rec_individual, exp_operating, End_balance, cycle_start_year "
                        "from report_summary where Report_id = ? and type_code = ?",
                        {r, QString(type)});
    };
    // No print tables yet: the periods hold nothing of their own.
    EXPECT_EQ(summary(first, "RP"), "800|0|0|800|2023");
    // The cycle starts from the 1000 in Begin_balance and takes in the amounts from before the
    // program: 1000 + 250 - 40 = 1210. The period above starts from Previous_balance instead and,
    // with nothing in or out, stays at 800.
    EXPECT_EQ(summary(first, "EC"), "1000|250|40|1210|2023");
    // The second quarter has no amounts of its own typed in. Its 800 is the ending balance of the
    // first, and its cycle row repeats the first quarter's, so both can only have come along the
    // chain.
    EXPECT_EQ(summary(second, "RP"), "800|0|0|800|2023");
    EXPECT_EQ(summary(second, "EC"), "1000|250|40|1210|2023");
}

// Two quarters filed one after the other, then the first amended with a larger balance from before
// the program: the update of the amendment with the reports that follow rebuilds the amendment
// alone (the second quarter was filed and stays as it was), and the box names the second quarter,
// which no longer begins where the amendment ends.
TEST_F(ReportsRoad, AnAmendmentUpdatedAfterTheNextReportWasFiledNamesThatReport)
{
    const auto [committee, first, second] = chainedQuarters();
    // Only the previous balance differs between the two calls, 800 and 900. It is the figure the
    // period begins with, and so the one that opens the gap to the next report.
    auto preSoftware = [&](long r, int previousBalance) {
        insert("comm_report_summary", {{"Committee_id", committee}, {"Report_id", r},
                                       {"Previous_balance", tw::Currency::fromDollars(previousBalance)},
                                       {"Begin_balance", tw::Currency::fromDollars(1000)}});
    };
    preSoftware(first, 800);
    // This first update gives both quarters their summaries, so the second is filed with a
    // beginning balance of 800 already written.
    inReportsWindow(committee, [&](QDialog& w, QTreeView* list) {
        drive::clickRow(list, drive::rowOf(list, 0, QString::number(first)));
        QCoreApplication::processEvents();
        boxes->expect(tw::ui::Answer::Yes);
        drive::click(w.findChild<QPushButton*>("cmdUpdate"));
    });
    // Without a condition this submits every report in the books, so it has to run before the
    // amendment is added, which must stay unsubmitted.
    exec("update comm_report_new set submit_date = '2024-07-15', filing_method_desc = 'PAPER'");
    const long amendment = addFlaggedReport(committee, {{"Sub_type_code", "QTR1"}, {"Sub_type_desc", "FIRST QUARTER"},
                                                        {"amendment_sequence", 1}, {"start_date", "2024-01-01"},
                                                        {"end_date", "2024-03-31"}});
    preSoftware(amendment, 900);

    // The question and the result of the first update are still on record and would be counted
    // with those of the second.
    boxes->clear();
    inReportsWindow(committee, [&](QDialog& w, QTreeView* list) {
        drive::clickRow(list, drive::rowOf(list, 0, QString::number(amendment)));
        QCoreApplication::processEvents();
        boxes->expect(tw::ui::Answer::Yes);
        drive::click(w.findChild<QPushButton*>("cmdUpdate"));
        // The answer is Yes again, but the only later report has been submitted, so the result
        // speaks of the amendment alone and adds the notice about the second quarter.
        ASSERT_EQ(boxes->shown.size(), 2u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].text, "Would you like to also update subsequent reports?");
        EXPECT_EQ(boxes->shown[1].text,
                  "Information updated for 2024 FIRST QUARTER Amend #1 report.\r\n\r\n"
                  "These submitted reports begin at a balance other than the one the report before them now ends with, "
                  "and need an amendment:\r\n"
                  "2024 SECOND QUARTER begins at $800.00; 2024 FIRST QUARTER Amend #1 ends at $900.00.");
    });
    auto period = [&](long r) {
        return firstRow("select begin_balance, End_balance from report_summary where Report_id = ? and type_code = 'RP'", {r});
    };
    // No money moves in the period, so it ends where it begins, at the 900 typed for the
    // amendment, while the filed quarter keeps its 800. These are the two figures the box names.
    EXPECT_EQ(period(amendment), "900|900");
    EXPECT_EQ(period(second), "800|800") << "the filed report is left as it was";
}

// A quarter of many receipts and expenditures updated from the Reports window: the progress window
// names the report and each section with how far through it is, stays modal without a button, the
// main window repaints under it, and the box at the end is the one the update always shows.
TEST_F(ReportsRoad, ALongUpdateShowsItsProgressAndTheMainWindowRepaints)
{
    const long committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"comm_type_code", "CAN"},
                                         {"comm_level_code", "S"}, {"tav_id", "ABC-123456-C-001"},
                                         {"Name_ID", addName("FRIENDS OF QUARVEL")}});
    const long giver = addPerson("ANNA", "BELL");
    const long shop = addName("PRINT SHOP");
    // 400 receipts and 400 expenditures; TW_LONG_UPDATE_COUNT runs the same road at another size
    // (25000 gives a quarter of 50,000 transactions), TW_PROGRESS_SHOT saves the window as a PNG.
    const int asked = qEnvironmentVariableIntValue("TW_LONG_UPDATE_COUNT");
    // The environment value reads as 0 when it is not set or is not a number, and then, as for a
    // negative one, the usual 400 applies.
    const int count = asked > 0 ? asked : 400;
    // Spread over 90 days the dates run from 1 January to 30 March, inside the quarter whatever
    // the count. The last check relies on this, since it expects every receipt in the report.
    manyTransactions(committee, giver, shop, count, 90, tw::Currency::fromDollars(25));
    const long quarter = report(committee, "QTR1", "FIRST QUARTER", "2024-01-01");

    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    // Installed before the update starts and on the main window, as it has to see the progress
    // window come up and count the main window's repaints meanwhile.
    twtest::ProgressWatch* watch = twtest::ProgressWatch::install(&main);
    watch->shotFile = qEnvironmentVariable("TW_PROGRESS_SHOT");
    drive::nested(*dialogs, "frmReportList", [&](QDialog& w) {
        QTreeView* list = w.findChild<QTreeView*>("lvReport");
        drive::clickRow(list, drive::rowOf(list, 0, QString::number(quarter)));
        QCoreApplication::processEvents();
        drive::click(w.findChild<QPushButton*>("cmdUpdate"));
        drive::click(w.findChild<QPushButton*>("cmdClose"));
    }, [&] { drive::choose(main.findChild<QAction*>("mnuReportView")); });

    // The whole update runs under one progress window, which changes its section and is not opened
    // anew for each.
    EXPECT_EQ(watch->begun, 1);
    EXPECT_EQ(watch->titles(), QStringList{"2024 FIRST QUARTER"});
    const QStringList sections = watch->sections();
    for (const char* s : {"Goods and services", "Print tables", "Cover page", "Receipts", "Expenditures", "Audit"})
        EXPECT_TRUE(sections.contains(s)) << s << " in " << sections.join(", ").toStdString();
    // Any one of the texts seen may match, as other sections follow the receipts. Both %1 are
    // filled by the single arg, giving "Receipts: 400 of 400"; the locale puts in the thousands
    // comma, so 25000 is looked for as "25,000".
    bool counted = false;
    for (const auto& seen : watch->seen)
        counted = counted || seen.section == QString("Receipts: %1 of %1").arg(QLocale(QLocale::English, QLocale::UnitedStates).toString(count));
    EXPECT_TRUE(counted) << "the receipts counted through";
    EXPECT_TRUE(watch->alwaysModalWithoutButtons());
    // How often it repaints depends on the machine and the size of the books, so the check asks
    // only for more than none.
    EXPECT_GT(watch->paintsWhileShown, 0) << "the main window repaints while the report is rebuilt";
    EXPECT_TRUE(watch->closedAfterWork);
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Report Updated");
    EXPECT_EQ(boxes->shown[0].text, "Information updated for 2024 FIRST QUARTER report.");
    EXPECT_EQ(scalar("select count(*) from report_receipt where Report_id = ?", {quarter}).toLong(), count);
}


// The road of a new treasurer's first report, with books long enough for the rebuild to show its
// progress: create the report, update it, the report submitted and amended, then the amendment
// updated with the report that follows it. Every box and list as before; the progress window
// names each report as it is rebuilt.
TEST_F(ReportsRoad, CreateUpdateAmendAndUpdateWithTheLaterReportsShowingTheProgress)
{
    const long committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"comm_type_code", "PAC"},
                                         {"comm_level_code", "S"}, {"tav_id", "ABC-123456-P-001"}, {"org_date", "2020-01-01"},
                                         {"election_cycle_length", 2}, {"last_election_year", 2026},
                                         {"Name_ID", addName("FRIENDS OF QUARVEL")}});
    addOfficerRow(committee, "TRS", addPerson("ANNA", "BELL"));
    addAccount(committee, "CHK1");
    const long giver = addPerson("CARL", "DAVIS");
    const long shop = addName("PRINT SHOP");
    // With 45 days the dates run to 14 February, inside the period of a First Quarter Plus report,
    // which ends on 17 February. All 300 of each kind therefore belong to the report, as the
    // counts below expect.
    manyTransactions(committee, giver, shop, 300, 45, tw::Currency::fromDollars(15));

    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    ASSERT_EQ(CurrentCommittee::ID(), committee);
    twtest::ProgressWatch* watch = twtest::ProgressWatch::install(&main);
    QAction* reportView = main.findChild<QAction*>("mnuReportView");
    auto control = [](QDialog& d, const char* name) { return drive::child<QWidget>(&d, name); };
    auto combo = [&](QDialog& d, const char* name) { return static_cast<QComboBox*>(control(d, name)); };
    // Read from the list while the window is up, and used after it has closed to submit the report
    // and to find it again.
    long first = 0;

    drive::nested(*dialogs, "frmReportList", [&](QDialog& list) {
        QTreeView* lv = list.findChild<QTreeView*>("lvReport");
        drive::nested(*dialogs, "frmReportInfo", [&](QDialog& d) {
            drive::choose(combo(d, "cboReportType"), "First Quarter Plus");
            drive::choose(combo(d, "cboPreviousReport"), "[No Previous Report]");
            drive::type(control(d, "txtYear"), "2024");
            drive::leaveTo(control(d, "txtFundraiserCount"));
            drive::type(control(d, "txtFundraiserCount"), "2");
            drive::click(d.findChild<QPushButton*>("cmdOk"));
        }, [&] { drive::click(list.findChild<QPushButton*>("cmdCreateDisclosure")); });
        ASSERT_EQ(drive::rowCount(lv), 1) << twtest::describeBoxes(*boxes).toStdString();
        first = drive::cell(lv, 0, 0).toLong();
        EXPECT_EQ(drive::cell(lv, 0, 2), "Y") << "a new report has new information";

        // Update it: the progress window over the rebuild, then the box.
        drive::clickRow(lv, 0);
        QCoreApplication::processEvents();
        drive::click(list.findChild<QPushButton*>("cmdUpdate"));
        // At this point the books hold a single report, so the update asks nothing and shows its
        // result only.
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].text, "Information updated for 2024 First Quarter Plus report.");
        EXPECT_EQ(drive::cell(lv, 0, 2), "N");
        drive::click(list.findChild<QPushButton*>("cmdClose"));
    }, [&] { drive::choose(reportView); });
    EXPECT_EQ(watch->titles(), QStringList{"2024 First Quarter Plus"});
    EXPECT_TRUE(watch->sections().contains("Receipts")) << watch->sections().join(", ").toStdString();
    EXPECT_TRUE(watch->alwaysModalWithoutButtons());
    EXPECT_GT(watch->paintsWhileShown, 0);
    EXPECT_EQ(scalar("select count(*) from report_receipt where Report_id = ?", {first}).toLong(), 300);
    EXPECT_EQ(scalar("select count(*) from report_expenditure where Report_id = ?", {first}).toLong(), 300);

    // Submitted (submission itself is another window's), amended, and a later report in the books.
    exec("update comm_report_new set submit_date = '2024-03-01', filing_method_code = 'ELC', filing_method_desc = 'ELECTRONIC' "
         "where unique_id = ?", {first});
    // Added only now: had it been there at the first update, that one would have asked about later
    // reports. The transactions all lie in January and February, so this quarter has none of its
    // own, and only its cover row is counted at the end.
    const long later = report(committee, "QTR2", "SECOND QUARTER", "2024-04-01");
    boxes->clear();
    // The record of the first update is dropped, so that the titles checked below are those of the
    // second.
    watch->seen.clear();
    drive::nested(*dialogs, "frmReportList", [&](QDialog& list) {
        QTreeView* lv = list.findChild<QTreeView*>("lvReport");
        drive::clickRow(lv, drive::rowOf(lv, 0, QString::number(first)));
        QCoreApplication::processEvents();
        drive::nested(*dialogs, "frmReportInfo", [&](QDialog& d) {
            drive::type(control(d, "txtFundraiserCount"), "1");
            drive::click(d.findChild<QPushButton*>("cmdOk"));
        }, [&] { drive::accessKey(&list, 'm'); });
        EXPECT_EQ(drive::cells(lv, 4), (QStringList{"2024 SECOND QUARTER", "2024 First Quarter Plus Amend #1",
                                                    "2024 First Quarter Plus"}));
        // The amendment with the reports that follow it.
        drive::clickRow(lv, drive::rowOf(lv, 4, "2024 First Quarter Plus Amend #1"));
        QCoreApplication::processEvents();
        // Cleared once more after the amendment was created, so that the question is box 0 and the
        // result box 1 whatever came up before.
        boxes->clear();
        boxes->expect(tw::ui::Answer::Yes);
        drive::click(list.findChild<QPushButton*>("cmdUpdate"));
        ASSERT_EQ(boxes->shown.size(), 2u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].text, "Would you like to also update subsequent reports?");
        EXPECT_EQ(boxes->shown[1].text,
                  "Information updated for 2024 First Quarter Plus Amend #1 and subsequent reports:\r\n2024 SECOND QUARTER");
        // Three rows: the later quarter and the amendment were just updated, and the submitted
        // original has had no mark since its own update.
        EXPECT_EQ(drive::cells(lv, 2), (QStringList{"N", "N", "N"}));
        drive::click(list.findChild<QPushButton*>("cmdClose"));
    }, [&] { drive::choose(reportView); });
    // The order is that of the rebuild, the amendment before the report that follows it. The
    // submitted original is not among the titles, so it was not rebuilt.
    EXPECT_EQ(watch->titles(), (QStringList{"2024 First Quarter Plus Amend #1", "2024 SECOND QUARTER"}));
    // Only one report in the books has the amendment number 1, so the number is enough to find it.
    const long amendment = long(scalar("select unique_id from comm_report_new where amendment_sequence = 1").toLong());
    // The amendment covers the same period as the original and so takes up the same 300 receipts
    // in a snapshot of its own.
    EXPECT_EQ(scalar("select count(*) from report_receipt where Report_id = ?", {amendment}).toLong(), 300);
    EXPECT_EQ(scalar("select count(*) from report_cover where Report_id = ?", {later}).toLong(), 1);
    EXPECT_EQ(scalar("select count(*) from report_receipt where Report_id = ?", {first}).toLong(), 300)
        << "the submitted report is left as it was";
}

}
