// Filing a report with OK: what each filing method does (export, print, stamp), the codes and the
// orientation a report prints with, the stamp, the e-mail instructions, and every way the
// submission stops without filing.
#include "ProgramPaths.h"
#include "RefusingConnection.h"
#include "SubmitFixture.h"
#include "WindowDriver.h"
#include "frmSubmit.h"
#include "modGlobal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <sqlite3.h>

using tw::Value;
using tw::ui::Answer;

namespace {

// An entry as the report list shows it: the year, the description of the sub type, and the period
// in brackets. The sub type's code does not appear in it.
const QString kQ1 = "2024 FIRST QUARTER [01/01/2024 - 03/31/2024]";
// The path the fake export window is told to hand back. The tests follow it into the e-mail
// instructions.
const QString kFile = "/home/treasurer/C12345_2024_QTR1_0_03312024.twd";

// The rebuild, the export window and the printing are fakes that record their calls, while the
// submit window and the books are real. OK checks the period's end and the committee's data, then
// rebuilds, exports, prints, stamps the report's row and, for one method, shows the e-mail
// instructions. A test stops this chain at one step and checks that nothing after it happened,
// from the fakes' records, the boxes, the stamp and whether the window is still open.
class SubmitReport : public twtest::SubmitFixture {
protected:
    // Files the first quarter by the method of that entry, dated 06/10/2026; whether the window closed.
    bool submit(const QString& methodEntry, const QString& reportEntry = kQ1)
    {
        // An open window is used again, so a test can submit twice in the same one. A test that
        // wants a fresh window resets it first.
        if (!window)
            open();
        // The date is passed only while its field is empty; on a second try in the same window a
        // null string is passed and the date from the first remains.
        fill(reportEntry, methodEntry, txtSubmitDate()->text().isEmpty() ? "06/10/2026" : QString());
        drive::click(button("cmdSubmit"));
        // The window closes only on a filed report, so hidden stands for success here.
        return !window->isVisible();
    }
    QStringList boxTexts() const
    {
        QStringList out;
        // The lines helper turns \r\n into \n, so expected texts can be written with plain \n.
        // Tests that read b.text directly have to write \r\n.
        for (const auto& b : boxes->shown)
            out << b.title + ": " + drive::lines(b.text);
        return out;
    }
};

TEST_F(SubmitReport, EachMethodDoesWhatItsFlagsSay)
{
    // The four flags after the code are what the method row holds; the rest is what OK must do
    // with them. The form numbers are those of this fixture's committee.
    struct Case {
        const char* code;
        bool direct, save, all, shortForm;
        bool exports;
        long formType;   // 0: nothing printed
        bool electronic;
        bool stamped;
        const char* box;
    };
    const char* noPrint = "";
    // The rows fix which flag wins. Direct transfer beats the others: DT has all four set and
    // still only shows its box. Full beats short: B has both and prints 2005, not 2007. SA and SS
    // save and print, and only then does the print count as electronic.
    const Case cases[] = {
        {"DT", true, true, true, true, false, 0, false, false, "Submit Report: Direct transfer is not functional at this point in time."},
        {"DT1", true, false, false, false, false, 0, false, false, "Submit Report: Direct transfer is not functional at this point in time."},
        {"S", false, true, false, false, true, 0, false, true, noPrint},
        {"SA", false, true, true, false, true, 2005, true, true, noPrint},
        {"SS", false, true, false, true, true, 2007, true, true, noPrint},
        {"B", false, false, true, true, false, 2005, false, true, noPrint},
        {"P", false, false, false, true, false, 2007, false, true, noPrint},
        {"N", false, false, false, false, false, 0, false, true, noPrint},
    };
    // Without a file name the fake export would count as closed without a file, and the saving
    // methods would not file.
    fakes.exportFile = kFile;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        fakes.prints.clear();
        fakes.exports.clear();
        fakes.rebuilds.clear();
        boxes->clear();
        // All the rows file the same report, and a filed report is no longer offered, so the stamp
        // of the previous row has to be taken off first.
        exec("UPDATE comm_report_new SET submit_date = NULL, filing_method_code = NULL, filing_method_desc = NULL");
        method(c.code, QString("METHOD ") + c.code, c.direct, c.save, c.all, c.shortForm);
        open();
        const bool closed = submit(QString("METHOD ") + c.code);
        // Closing and stamping go together: the direct transfer rows leave the window open and the
        // row untouched.
        EXPECT_EQ(closed, c.stamped);
        // Rebuilt whatever its flag.
        EXPECT_EQ(fakes.rebuilds, QStringList{QString("%1 %2 force=1 submitted=0").arg(committee).arg(report)});
        EXPECT_EQ(fakes.exports.size(), c.exports ? 1 : 0);
        if (c.exports) {
            EXPECT_EQ(fakes.exports[0], QString("%1 %2").arg(committee).arg(report));
        }
        if (c.formType) {
            ASSERT_EQ(fakes.prints.size(), 1u);
            EXPECT_EQ(fakes.prints[0].formType, c.formType);
            EXPECT_EQ(fakes.prints[0].electronic, c.electronic);
            EXPECT_TRUE(fakes.prints[0].printed);
        } else {
            EXPECT_TRUE(fakes.prints.empty());
        }
        // The stamp reads as date, method code and method description, joined by bars, with NULL
        // for each part not set.
        EXPECT_EQ(stamp(report), c.stamped ? QString("2026-06-10|%1|METHOD %1").arg(c.code) : QString("NULL|NULL|NULL"));
        EXPECT_EQ(boxTexts(), *c.box ? QStringList{c.box} : QStringList{});
        window.reset();
    }
}

TEST_F(SubmitReport, AnExportCancelledOrClosedWithoutAFileFilesNothing)
{
    // The method also prints, so an empty print list below shows that the submission stopped at
    // the export and did not go on to the next step.
    method("SA", "SAVE AND PRINT", false, true, true, false);
    struct Case {
        const char* what;
        bool cancelled;
        QString file;
    };
    // Three ways to end without filing. In the last the export names a file and still reports a
    // cancel, and the cancel counts.
    const Case cases[] = {{"cancelled", true, QString()}, {"closed without a file", false, QString()},
                          {"cancelled after writing", true, kFile}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakes.exportCancelled = c.cancelled;
        fakes.exportFile = c.file;
        fakes.prints.clear();
        boxes->clear();
        open();
        EXPECT_FALSE(submit("SAVE AND PRINT"));
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(fakes.prints.empty());
        // The treasurer chose to stop, so no box says so.
        EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(stamp(report), "NULL|NULL|NULL");
        window.reset();
    }
}

TEST_F(SubmitReport, AnEarlierCancelledExportDoesNotBlockALaterPrint)
{
    fakes.exportCancelled = true;
    open();
    EXPECT_FALSE(submit("SAVE TO FILE"));
    ASSERT_EQ(fakes.exports.size(), 1);
    // Same window, the treasurer prints instead.
    EXPECT_TRUE(submit("PRINT FULL REPORT"));
    // Still one: the printing method opens no export window, and the cancel remembered from the
    // first try must not hold up the print.
    EXPECT_EQ(fakes.exports.size(), 1);
    ASSERT_EQ(fakes.prints.size(), 1u);
    // An export was tried in this window, but this submission did not export, so the print is not
    // electronic.
    EXPECT_FALSE(fakes.prints[0].electronic);
    EXPECT_EQ(stamp(report), "2026-06-10|PRNT|PRINT FULL REPORT");
}

TEST_F(SubmitReport, SaveToFileEndsWithTheEmailInstructionsNamingTheFile)
{
    fakes.exportFile = kFile;
    EXPECT_TRUE(submit("SAVE TO FILE"));
    EXPECT_EQ(stamp(report), "2026-06-10|SAVE|SAVE TO FILE");
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick - Email Instructions");
    EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Information);
    // The instructions name the file the export handed back and the mailbox held in the settings.
    EXPECT_EQ(drive::lines(boxes->shown[0].text),
              "\n\nYou MUST email the exported file:\n\n\t" + kFile
                  + "\n\nto the following email address:\n\n\tfilings@tallowmere.example\n\n"
                    "Municipal and County Committees file with their County Tallowmere.\n\n"
                    "State and Federal Committees file with the Tallowmere.");

    // The address is read when the box is shown: a changed setting shows at once.
    exec("UPDATE comm_report_new SET submit_date = NULL");
    exec("UPDATE app_setting SET setting_value = 'clerk@county.example' WHERE setting_key = 'FILING_MAILBOX'");
    boxes->clear();
    window.reset();
    EXPECT_TRUE(submit("SAVE TO FILE"));
    ASSERT_EQ(boxes->shown.size(), 1u);
    // This reads the raw text, so the line end after the address is \r\n, unlike the expected text
    // above.
    EXPECT_TRUE(boxes->shown[0].text.contains("\tclerk@county.example\r\n")) << boxes->shown[0].text.toStdString();

    // The same flags under another code end without a word.
    exec("UPDATE comm_report_new SET submit_date = NULL");
    // The flags are those of a plain save, but the code is FILE. The instructions hang on the code
    // SAVE, not on the flags.
    method("FILE", "FILE IT", false, true, false, false);
    boxes->clear();
    window.reset();
    EXPECT_TRUE(submit("FILE IT"));
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(SubmitReport, TheStampHoldsTheTypedDayAndTheMethodExactlyAsListed)
{
    // A method without a description is listed under a text made from its code, and that text is
    // what the stamp stores.
    method("X", Value(), false, false, false, false);
    // The apostrophe and the double quotes would break a statement that pasted the description
    // into its text; the stamp has to hold them unchanged.
    method("Q", "TREASURER'S \"OWN\" COPY", false, false, false, false);
    const long second = addReport(committee, {{"Sub_type_desc", "SECOND"}});
    open();
    // The typed day is read month first and without leading zeros: 2/3/2026 is stored as
    // 2026-02-03.
    fill(kQ1, "(unknown description) ref code: X", "2/3/2026");
    drive::click(button("cmdSubmit"));
    EXPECT_EQ(stamp(report), "2026-02-03|X|(unknown description) ref code: X");
    // The day is stored as text that SQLite's own date function can read, not as a number.
    EXPECT_EQ(scalar("SELECT typeof(submit_date) || ' ' || date(submit_date) FROM comm_report_new WHERE unique_id = ?", {report})
                  .text(),
              "text 2026-02-03");

    open();
    fill("2024 SECOND [01/01/2024 - 03/31/2024]", "TREASURER'S \"OWN\" COPY", "12/31/2025");
    drive::click(button("cmdSubmit"));
    EXPECT_EQ(stamp(second), "2025-12-31|Q|TREASURER'S \"OWN\" COPY");
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    // Filed reports are no longer offered.
    open();
    // Both reports now carry a submit date, so the list is empty.
    EXPECT_EQ(cboReport()->count(), 0);
}

TEST_F(SubmitReport, TheFormCodeFolderAndOrientationFollowTheVersionAndTheCommittee)
{
    // One method asks for the full form and one for the short form, so each row below is checked
    // for both of its form numbers.
    method("F", "FULL", false, false, true, false);
    method("H", "SHORT", false, false, false, true);
    struct Case {
        long version;
        const char* level;
        const char* type;
        const char* sub;
        const char* folder;
        long reportType;
        long full, shortForm;
        int orientation;
    };
    // The rows show what decides first. At version 4, level F outranks the sub type: JQY there
    // still gives 2006 and 2008. At level S, JQY falls back to the 2002 folder, report type 3 and
    // forms 1009 and 1209, just as under version 3. CIX prints 2010 for both methods at version 4,
    // but 1010 and 1210 at version 3. The orientation goes with type and sub type: F with 527
    // gives 2, F with PAC gives 1.
    const Case cases[] = {
        {4, "F", "527", "JQY", "/Reports/2007/", 4, 2006, 2008, 2},
        {4, "F", "PAC", "QTR1", "/Reports/2007/", 4, 2006, 2008, 1},
        {4, "S", "527", "QTR1", "/Reports/2007/", 4, 2003, 2004, 2},
        {4, "S", "IXE", "QTR1", "/Reports/2007/", 4, 2001, 2002, 2},
        {4, "S", "PAC", "JQY", "/Reports/2002/", 3, 1009, 1209, 2},
        {4, "S", "PAC", "VEQ", "/Reports/2007/", 4, 2009, 2209, 2},
        {4, "S", "PAC", "MVEQ", "/Reports/2007/", 4, 2019, 2219, 2},
        {4, "C", "CAN", "CIX", "/Reports/2007/", 4, 2010, 2010, 2},
        {4, "S", "CAN", "QTR1", "/Reports/2007/", 4, 2005, 2007, 1},
        {3, "F", "CAN", "QTR1", "/Reports/2002/", 3, 1006, 1008, 1},
        {3, "S", "IXE", "QTR1", "/Reports/2002/", 3, 1005, 1007, 2},
        {3, "S", "CAN", "JQY", "/Reports/2002/", 3, 1009, 1209, 2},
        {3, "S", "CAN", "CIX", "/Reports/2002/", 3, 1010, 1210, 2},
        {3, "S", "CAN", "NPC", "/Reports/2002/", 3, 1004, 1014, 1},
        {2, "S", "CAN", "QTR1", "/Reports/1998/", 2, 101, 102, 1},
    };
    for (const Case& c : cases) {
        for (const char* how : {"FULL", "SHORT"}) {
            SCOPED_TRACE(::testing::Message() << c.version << " " << c.level << " " << c.type << " " << c.sub << " " << how);
            // Each pass makes its own committee and stores it in the fixture's field, so the
            // organisation id checked below belongs to this pass alone.
            committee = committeeOf(c.type, c.level, {{"Comm_name", "FRIENDS OF ANN"}});
            // The report's row holds its forms, and the rebuild gives them back.
            const char* forms = c.version == 4 ? "2007" : c.version == 3 ? "2003" : "1998";
            const long r = addReport(committee, {{"Sub_type_code", c.sub}, {"start_date", "2024-01-01"},
                                                 {"form_version_Code", forms}});
            // The fake rebuild has to return the version that the row's forms stand for: 2007 goes
            // with 4, 2003 with 3 and 1998 with 2.
            fakes.formVersion = c.version;
            fakes.prints.clear();
            open();
            // The entry for the first quarter fits every row, because the rows change the sub
            // type's code and the entry shows its description.
            EXPECT_TRUE(submit(how));
            ASSERT_EQ(fakes.prints.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
            const twtest::PrintCall& p = fakes.prints[0];
            EXPECT_EQ(p.folder, tw::ProgramPaths::programFolder() + c.folder);
            EXPECT_EQ(p.reportType, c.reportType);
            EXPECT_EQ(p.formType, QString(how) == "FULL" ? c.full : c.shortForm);
            EXPECT_EQ(p.orientation, c.orientation);
            EXPECT_EQ(p.orgName, "FRIENDS OF ANN");
            EXPECT_EQ(p.orgID, committee);
            EXPECT_EQ(p.reportID, r);
            // The start is stored as 2024-01-01 and reaches the print written month first.
            EXPECT_EQ(p.startDate, "01/01/2024");
            EXPECT_EQ(p.database, tw::ProgramPaths::dataFile());
            EXPECT_FALSE(p.electronic);
            window.reset();
        }
    }
}

TEST_F(SubmitReport, APrintThatFailsOrIsStoppedFilesNothing)
{
    // makesReport and result steer the fake: the first decides whether there is a report object to
    // print, the second what printing it returns. The last field tells whether printing was
    // reached at all.
    struct Case {
        const char* what;
        QString message;
        bool makesReport;
        long result;
        QString box;
        bool printed;
    };
    const QString problem = "Submit Report: A problem occurred printing the report.";
    // The first two rows fail before printing, so their result of 0 plays no part. A message from
    // the failed creation is added on its own line, and without one the general sentence stands
    // alone. Result 5 is the treasurer's cancel and brings up no box; result 3 is a failure and
    // does.
    const Case cases[] = {
        {"the report is not made", "Invalid form type.", false, 0, problem + "\nInvalid form type.", false},
        {"no report object though no message", QString(), false, 0, problem, false},
        {"the printer dialog is cancelled", QString(), true, 5, QString(), true},
        {"the engine fails", QString(), true, 3, problem, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakes.createMessage = c.message;
        fakes.makesReport = c.makesReport;
        fakes.printResult = c.result;
        fakes.prints.clear();
        boxes->clear();
        open();
        EXPECT_FALSE(submit("PRINT FULL REPORT"));
        // Making the report was tried once in each case, so an unfiled report is not down to a
        // print that never started.
        ASSERT_EQ(fakes.prints.size(), 1u);
        EXPECT_EQ(fakes.prints[0].printed, c.printed);
        EXPECT_EQ(boxTexts(), c.box.isEmpty() ? QStringList{} : QStringList{c.box});
        EXPECT_EQ(stamp(report), "NULL|NULL|NULL");
        window.reset();
    }
}

TEST_F(SubmitReport, TheRebuildIsAskedWithTheReportsPermissionAndItsFailureStops)
{
    // This column reaches the rebuild as its last argument: submitted=1 here, where the reports of
    // the first test give submitted=0.
    exec("UPDATE comm_report_new SET show_all_receipts = 1 WHERE unique_id = ?", {report});
    fakes.rebuildSucceeds = false;
    EXPECT_FALSE(submit("PRINT FULL REPORT"));
    EXPECT_EQ(fakes.rebuilds, QStringList{QString("%1 %2 force=1 submitted=1").arg(committee).arg(report)});
    EXPECT_EQ(boxTexts(), QStringList{"Submit Report: A problem occurred trying to set the report data."});
    EXPECT_TRUE(fakes.prints.empty());
    EXPECT_EQ(stamp(report), "NULL|NULL|NULL");

    // Without a rebuild at all the same box comes up.
    uninstall<ReportRebuild>();
    boxes->clear();
    // The window is still open with its entries from the failed try, so OK can be clicked again
    // without filling it in.
    drive::click(button("cmdSubmit"));
    EXPECT_EQ(boxTexts(), QStringList{"Submit Report: A problem occurred trying to set the report data."});
    EXPECT_TRUE(window->isVisible());
}

TEST_F(SubmitReport, AProblemInTheCommitteesDataStopsBeforeTheRebuild)
{
    // An expenditure paid by credit card is one the agency no longer takes.
    addBookRow("expenditures", committee, {{"payment_form", "CCD"}, {"trans_date", "2024-02-01"}});
    EXPECT_FALSE(submit("PRINT FULL REPORT"));
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    // The check has a box of its own, with a title different from the submission's other messages.
    EXPECT_EQ(boxes->shown[0].title, "Data Validity Check");
    EXPECT_TRUE(fakes.rebuilds.empty());
    EXPECT_EQ(stamp(report), "NULL|NULL|NULL");
}

// A check that cannot read the books has found nothing and passed nothing: the submission says so
// in its one box and stops before the rebuild, with nothing exported, printed or stamped.
TEST_F(SubmitReport, ACheckThatCannotReadTheBooksStopsBeforeTheRebuild)
{
    // With a file ready to hand back, the submission would go through if the failed check were
    // overlooked, so the empty lists below have meaning.
    fakes.exportFile = kFile;
    // The read fails once before it gives a row and once after the first, because a loop that just
    // ends early would look like a finished check.
    for (const twtest::ReadFault fault : {twtest::ReadFault::AtFirstStep, twtest::ReadFault::AfterFirstRow}) {
        SCOPED_TRACE(int(fault));
        // Only the statement with the credit card condition is refused. The other reads go
        // through, so the window opens and fills as usual.
        twtest::RefusingConnection::install({}, [fault](const QString& sql, const std::vector<Value>&) {
            return sql.contains("payment_form = 'CCD'") ? fault : twtest::ReadFault::None;
        });
        // The books are opened again after the install, so that the refusing connection is the one
        // in use.
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        boxes->clear();
        // The window of the previous pass is dropped, so submit() opens a new one on the new
        // connection.
        window.reset();
        EXPECT_FALSE(submit("SAVE TO FILE"));
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error submitting report '" + kQ1 + "'.\r\n"));
        // SQLite's own text for a failed read has to reach the treasurer, not just the sentence
        // about the report.
        EXPECT_TRUE(boxes->shown[0].text.contains("disk I/O error")) << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(fakes.rebuilds.empty());
        EXPECT_TRUE(fakes.exports.isEmpty());
        EXPECT_TRUE(fakes.prints.empty());
        EXPECT_EQ(stamp(report), "NULL|NULL|NULL");
    }
}

// From OK to the stamp the submission reads the report's row once: the early-submission warning,
// the rebuild and the printed forms all take the header OK read.
TEST_F(SubmitReport, OkReadsTheReportsRowOnce)
{
    QStringList byKey;
    const long key = report;
    // The connection only watches here: each call returns no fault. A statement is noted when it
    // names the report table and has the report's id among its bound values. Updates are left out,
    // so the stamp does not count as a read.
    twtest::RefusingConnection::install({}, [&](const QString& sql, const std::vector<Value>& params) {
        if (sql.contains("comm_report_new", Qt::CaseInsensitive) && !sql.trimmed().startsWith("UPDATE", Qt::CaseInsensitive))
            for (const Value& v : params)
                if (!v.isNull() && v.toLong() == key) {
                    byKey << sql.simplified().left(120);
                    // One match is enough; a statement that binds the id twice is still one read.
                    break;
                }
        return twtest::ReadFault::None;
    });
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
    open();
    fill(kQ1, "PRINT FULL REPORT", "06/10/2026");
    // Opening and filling the window may read the row too. The list is emptied just before the
    // click, so only the reads made by OK are counted.
    byKey.clear();
    drive::click(button("cmdSubmit"));
    EXPECT_FALSE(window->isVisible()) << twtest::describeBoxes(*boxes).toStdString();
    ASSERT_EQ(fakes.prints.size(), 1u);
    ASSERT_EQ(byKey.size(), 1) << byKey.join('\n').toStdString();
    // The one read has to be the header's, since the later steps take their values from it.
    EXPECT_TRUE(byKey[0].startsWith("SELECT r.*")) << "the header's own read";
}

TEST_F(SubmitReport, AnUnexpectedErrorShowsTheErrorBoxNamingTheReport)
{
    // The stamp's table cannot be written: the box gives the reason.
    exec("CREATE TRIGGER no_stamp BEFORE UPDATE ON comm_report_new BEGIN SELECT RAISE(ABORT, 'locked'); END");
    // The trigger aborts each update of the table, so everything before the stamp goes through and
    // the stamp itself fails with the trigger's word as the reason.
    EXPECT_FALSE(submit("PRINT FULL REPORT"));
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error submitting report '" + kQ1 + "'.\r\n"));
    EXPECT_TRUE(boxes->shown[0].text.contains("locked")) << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(window->isVisible());
    // An aborted update leaves the row as it was, so the report can still be filed later.
    EXPECT_EQ(stamp(report), "NULL|NULL|NULL");

    // The export window cannot be opened: the error reaches the submission's own box.
    tw::windows().remove("frmReportExport");
    boxes->clear();
    window.reset();
    EXPECT_FALSE(submit("SAVE TO FILE"));
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error submitting report '" + kQ1 + "'.\r\n"))
        << boxes->shown[0].text.toStdString();
    // The boxes for an unreadable period end or mailbox carry a tag in brackets naming a method of
    // the window. This text must not contain one.
    EXPECT_FALSE(boxes->shown[0].text.contains("[frmSubmit"));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(SubmitReport, AStampAnotherProgramHoldsUpIsReportedAndFiledOnTheRetry)
{
    fakes.exportFile = kFile;
    // The books wait a tenth of a second for another writer, not the usual five.
    exec("PRAGMA busy_timeout = 100");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dataFile().toUtf8().constData(), &other), SQLITE_OK);
    // An immediate transaction takes the write lock at once without changing anything. Reading
    // stays possible, so the checks pass and the stamp is the first thing to be held up.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(submit("SAVE TO FILE"));
    // The export had already run when the stamp failed, so a file can exist for a report that is
    // not filed.
    EXPECT_EQ(fakes.exports.size(), 1);
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error submitting report '" + kQ1 + "'.\r\n"));
    EXPECT_TRUE(boxes->shown[0].text.contains("locked")) << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(window->isVisible());
    // The chosen report stays selected, which lets the retry below be a single click.
    EXPECT_EQ(cboReport()->currentText(), kQ1);
    // The lock has to be given up before the retry, or the second stamp would run into the same
    // wait.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(stamp(report), "NULL|NULL|NULL");

    // The other program done, OK again files it.
    boxes->clear();
    drive::click(button("cmdSubmit"));
    EXPECT_FALSE(window->isVisible());
    // The date and the method come from the first try; nothing was typed again.
    EXPECT_EQ(stamp(report), "2026-06-10|SAVE|SAVE TO FILE");
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick - Email Instructions");
}

TEST_F(SubmitReport, AReportWhosePeriodEndCannotBeReadIsNotFiled)
{
    struct Case {
        const char* what;
        const char* change;   // made after the report was chosen
        const char* reason;
    };
    // The four changes strike the same read in different ways, and each has to give its own
    // reason: a missing or unreadable date, a missing row, a missing table.
    const Case cases[] = {
        {"no end date", "UPDATE comm_report_new SET end_date = NULL", "The report has no end date that can be read."},
        {"an end date that is no date", "UPDATE comm_report_new SET end_date = 'SOON'", "The report has no end date that can be read."},
        {"the report deleted meanwhile", "DELETE FROM comm_report_new", "The report is no longer in the books."},
        {"the books unreadable", "ALTER TABLE comm_report_new RENAME TO gone", "no such table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes->clear();
        open();
        // The window is filled while the report is still whole, because afterwards it might not be
        // offered in the list. The change then comes between the choice and OK.
        fill(kQ1, "PRINT FULL REPORT", "06/10/2026");
        exec(c.change);
        drive::click(button("cmdSubmit"));
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Unable to read the end of the report's period.\r\n"));
        // The tag names the step that failed, which separates this box from the general one about
        // submitting the report.
        EXPECT_TRUE(boxes->shown[0].text.contains("[frmSubmit.CheckEarlySubmission]"));
        EXPECT_TRUE(boxes->shown[0].text.contains(c.reason)) << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(window->isVisible());
        // The period's end is read before the rebuild, so a failure there leaves nothing begun.
        EXPECT_TRUE(fakes.rebuilds.empty());
        EXPECT_TRUE(fakes.prints.empty());
        window.reset();
        // The books are mended for the next case. The table has to get its name back before
        // anything else can be written to it, and a deleted report is replaced by a new one, whose
        // id the fixture then holds.
        if (QString(c.change).startsWith("ALTER"))
            exec("ALTER TABLE gone RENAME TO comm_report_new");
        else if (QString(c.change).startsWith("DELETE"))
            report = addReport(committee);
        // This comes last because it needs the table under its own name and a row to set.
        exec("UPDATE comm_report_new SET end_date = '2024-03-31'");
    }
}

TEST_F(SubmitReport, AMailboxThatCannotBeReadIsSaidAfterTheFiling)
{
    fakes.exportFile = kFile;
    struct Case {
        const char* what;
        const char* change;
        const char* reason;
    };
    const Case cases[] = {
        {"no mailbox setting", "DELETE FROM app_setting WHERE setting_key = 'FILING_MAILBOX'",
         "The program's settings hold no mailbox address of the agency."},
        {"an empty mailbox", "UPDATE app_setting SET setting_value = ' ' WHERE setting_key = 'FILING_MAILBOX'",
         "The program's settings hold no mailbox address of the agency."},
        {"no settings at all", "DROP TABLE app_setting", "no such table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The report was filed in the previous pass, so its stamp is cleared to have it offered
        // again.
        exec("UPDATE comm_report_new SET submit_date = NULL, filing_method_code = NULL, filing_method_desc = NULL");
        exec(c.change);
        boxes->clear();
        open();
        // The mailbox is read only after the stamp, so the report counts as filed and the window
        // closes even though the address is missing.
        EXPECT_TRUE(submit("SAVE TO FILE"));
        EXPECT_EQ(stamp(report), "2026-06-10|SAVE|SAVE TO FILE");
        // The error takes the place of the instructions; the two are not shown one after the
        // other.
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
        // The box still says that the report is filed and names the file, so the treasurer knows
        // what is left to send.
        EXPECT_TRUE(boxes->shown[0].text.startsWith("The report is filed. You MUST email the exported file:\r\n\r\n\t" + kFile
                                                    + "\r\n\r\nto the agency, but its mailbox address could not be read.\r\n"))
            << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains("[frmSubmit.ShowEmailInstructions]"));
        EXPECT_TRUE(boxes->shown[0].text.contains(c.reason)) << boxes->shown[0].text.toStdString();
        window.reset();
    }
}

}
