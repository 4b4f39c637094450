// The road a new user takes to file a report: Reporting > "Save Official Report", pick the quarter,
// the method "SAVE TO FILE" and today's date, OK; the export window proposes the file's name,
// Export writes it, the e-mail instructions name it, and the window closes. In the Reports window
// the quarter is submitted: it cannot be deleted or edited, only amended, and it is no longer
// offered for submission.
#include "CurrentCommittee.h"
#include "EnginesFixture.h"
#include "FullFolder.h"
#include "PdfText.h"
#include "PrintRows.h"
#include "TemporaryHome.h"
#include "WindowDriver.h"
#include "frmCommittee.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <functional>

namespace {

// Drives the submission window from the main window's menu and judges each filing by what it
// leaves behind: the message boxes, the files on disk and the report's row in comm_report_new.
// Each test first fills the database, then loads frmCommittee, because the committee has to exist
// by the time Load makes it current. The window is handled inside drive::nested, where the first
// callback works in the dialog that the second one opens. The dialogs, boxes and printerChooser
// recorders are shared by all steps of a test, so boxes is cleared wherever a later count must
// start from nothing.
class SubmitRoad : public twtest::EnginesFixture {
protected:
    twtest::TemporaryHome home;
    void SetUp() override
    {
        // The base set-up comes first. The fatal assertion after it keeps a test body from running
        // without a usable home folder, where the exported files are expected.
        EnginesFixture::SetUp();
        ASSERT_TRUE(home.isValid());
    }

    // FRIENDS OF QUARVEL with its bank account CHK1, and ANNA BELL's receipt into it of 250.00 on
    // 02/10/2024.
    struct Quarvel {
        // The order of the members matters: quarvel() fills them by position, and a test unpacks
        // them by position as [committee, anna].
        long committee, anna;
    };
    // Builds the rows from the inside out, since each needs the id of the one before: the
    // committee's own name, the committee that points to it by Name_ID, its account, the
    // contributor and last the receipt. The receipt goes through receiptOf(), which books into
    // CHK1, so the account is added before it.
    Quarvel quarvel()
    {
        const long own = addName("FRIENDS OF QUARVEL", true, {{"name_type_code", "PAC"}});
        const long committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"Name_ID", own}, {"comm_type_code", "PAC"},
                                             {"comm_level_code", "S"}, {"tav_id", "ABC-123456-P-001"},
                                             {"election_cycle_length", 2}, {"last_election_year", 2026}});
        addAccount(committee, "CHK1", {{"owner_name", "FIRST BANK"}});
        const long anna = addPerson("ANNA", "BELL", {{"name_type_code", "IND"}, {"m_state", "QV"}});
        receiptOf(committee, anna, 250, "2024-02-10");
        return {committee, anna};
    }
    // Takes whole dollars and an ISO date such as "2024-02-10". The account is fixed as CHK1, so
    // the committee passed in should have one of that code, as the one from quarvel() does.
    void receiptOf(long committee, long name, int dollars, const char* day)
    {
        insert("receipts", {{"Committee_id", committee}, {"Name_ID", name}, {"type_code", "GEN"}, {"account_code", "CHK1"},
                            {"Amount", tw::Currency::fromDollars(dollars)}, {"trans_date", day}, {"payment_form", "CHK"}});
    }
    // The first quarter of 2024 on the 2007 forms, with the receipt, flagged for a rebuild.
    long quarterToFile() { return addFlaggedReport(quarvel().committee); }
    // The entry is chosen by its whole text, so this must equal what the window lists for the
    // report of quarterToFile(), down to the brackets and the dates of the period.
    static constexpr const char* kQuarter = "2024 FIRST QUARTER [01/01/2024 - 03/31/2024]";

    // In the open submission window: the quarter, "PRINT FULL REPORT", today, OK; the printer
    // dialog answers with the PDF file `pdf`.
    void printFullReport(QDialog& w, const QString& pdf)
    {
        // The answer has to be in place before the access key at the end, because the printer
        // dialog is asked for while OK is being handled.
        tw::ui::PrinterChoice target;
        target.outputFile = pdf;
        printerChooser->answer = target;
        drive::choose(w.findChild<QComboBox*>("cboReport"), kQuarter);
        drive::choose(w.findChild<QComboBox*>("cboMethod"), "PRINT FULL REPORT");
        // A test may call this twice in one window, so the date is retyped: the field can still
        // hold the one from the first try.
        drive::retype(w.findChild<QLineEdit*>("txtSubmitDate"), "06/15/2026");
        drive::accessKey(&w, 'O');
    }
    // Gives the date and method as one text joined by a bar: "2026-06-15|PRNT" once printed,
    // "NULL|NULL" while unfiled. If no row has that id, value(0) yields an empty string, which
    // equals neither, so a lost report fails the comparison.
    QString stamp(long report)
    {
        return rowTexts("select cast(submit_date as text), filing_method_code from comm_report_new where unique_id = ?",
                        {report})
            .value(0);
    }
};

TEST_F(SubmitRoad, SaveTheQuartersOfficialReportToFileFromTheMainWindow)
{
    const long own = addName("FRIENDS OF QUARVEL", true, {{"name_type_code", "PAC"}});
    const long committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"Name_ID", own}, {"comm_type_code", "PAC"},
                                         {"comm_level_code", "S"}, {"tav_id", "ABC-123456-P-001"},
                                         {"election_cycle_length", 2}, {"last_election_year", 2026}});
    const long anna = addPerson("ANNA", "BELL", {{"name_type_code", "IND"}, {"m_state", "QV"}});
    // This receipt names no bank account, unlike those of receiptOf(), and the committee here has
    // none.
    insert("receipts", {{"Committee_id", committee}, {"Name_ID", anna}, {"type_code", "GEN"},
                        {"Amount", tw::Currency::fromDollars(250)}, {"trans_date", "2024-02-10"}, {"payment_form", "CHK"}});
    const long quarter = addFlaggedReport(committee);
    const QString entry = "2024 FIRST QUARTER [01/01/2024 - 03/31/2024]";
    // The name can be traced from the data: the committee's tav_id, the year 2024, QTR1 for the
    // first quarter, and the period's end 03/31/2024 written as 03312024. The folder is the
    // temporary home.
    const QString file = home.path() + "/ABC-123456-P-001_2024_QTR1_0_03312024.twd";

    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    ASSERT_EQ(CurrentCommittee::ID(), committee);
    QAction* submitCommand = main.findChild<QAction*>("mnuReportSubmit");
    ASSERT_EQ(submitCommand->text(), "&Save Official Report");
    ASSERT_TRUE(submitCommand->isEnabled());

    drive::nested(*dialogs, "frmSubmit", [&](QDialog& w) {
        drive::showActive(&w);
        EXPECT_EQ(w.windowTitle(), "Save Official Report");
        drive::choose(w.findChild<QComboBox*>("cboReport"), entry);
        drive::choose(w.findChild<QComboBox*>("cboMethod"), "SAVE TO FILE");
        drive::type(w.findChild<QLineEdit*>("txtSubmitDate"), "06/15/2026");
        // The export window opens while OK is still being handled, so its callback is nested in
        // that of the submission window. By the time the inner call returns the export is
        // finished, and the submission window must have closed by itself.
        drive::nested(*dialogs, "frmReportExport", [&](QDialog& exportWindow) {
            EXPECT_EQ(exportWindow.findChild<QLineEdit*>("txtFilename")->text(), file);
            drive::click(exportWindow.findChild<QPushButton*>("cmdExport"));
        }, [&] { drive::accessKey(&w, 'O'); });
        EXPECT_FALSE(w.isVisible());
    }, [&] { drive::choose(submitCommand); });

    // The count is asserted fatally because the next lines index both boxes. Their order is
    // checked too: success is told before the e-mail instructions.
    ASSERT_EQ(boxes->shown.size(), 2u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Export Successful!");
    EXPECT_EQ(boxes->shown[1].title, "Tarnwick - Email Instructions");
    // The line breaks and the tab are part of the match, so the path must stand alone on its own
    // indented line and not merely occur somewhere in the text.
    EXPECT_TRUE(boxes->shown[1].text.contains("\r\n\t" + file + "\r\n")) << boxes->shown[1].text.toStdString();
    EXPECT_TRUE(boxes->shown[1].text.contains("\r\n\tfilings@tallowmere.example\r\n"));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(rowTexts("select cast(submit_date as text), filing_method_code, filing_method_desc, cast(has_updated_info as integer) from comm_report_new "
                       "where unique_id = ?",
                       {quarter}),
              QStringList{"2026-06-15|SAVE|SAVE TO FILE|0"});

    // Emptied here so that the last check of the test covers the Reports window and the second
    // submission window together.
    boxes->clear();
    drive::nested(*dialogs, "frmReportList", [&](QDialog& reports) {
        QTreeView* list = reports.findChild<QTreeView*>("lvReport");
        // Rows are found by the report's id in column 0. A missing report gives a negative row,
        // which must stop the callback before that row is read or clicked.
        const int row = drive::rowOf(list, 0, QString::number(quarter));
        ASSERT_GE(row, 0);
        EXPECT_EQ(drive::cell(list, row, 10), "06/15/2026");
        drive::clickRow(list, row);
        // Lets events still queued from the click be handled before the buttons' states are read.
        QCoreApplication::processEvents();
        EXPECT_FALSE(reports.findChild<QPushButton*>("cmdDelete")->isEnabled());
        EXPECT_FALSE(reports.findChild<QPushButton*>("cmdEdit")->isEnabled());
        EXPECT_TRUE(reports.findChild<QPushButton*>("cmdAmend")->isEnabled());
        drive::click(reports.findChild<QPushButton*>("cmdClose"));
    }, [&] { drive::choose(main.findChild<QAction*>("mnuReportView")); });

    // The database holds one report and it is now filed, so the list must be empty. Cancel is
    // needed because the window would otherwise stay open and the nested call would not return.
    drive::nested(*dialogs, "frmSubmit", [&](QDialog& w) {
        EXPECT_EQ(w.findChild<QComboBox*>("cboReport")->count(), 0);
        drive::click(w.findChild<QPushButton*>("cmdCancel"));
    }, [&] { drive::choose(submitCommand); });
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

// A report on the older forms is filed by printing it: "PRINT FULL REPORT" prints the whole report
// on its own forms (to the PDF file the printer dialog chose) and then stamps it submitted.
TEST_F(SubmitRoad, PrintTheOfficialReportOfTheOlderForms)
{
    ASSERT_TRUE(twtest::linkReports(folder()));
    const auto [committee, anna] = quarvel();
    // 05/10/2024 lies in the second quarter and 02/10/2024 in the first, so 175.00 and 250.00 tell
    // which quarter a printed report covers.
    receiptOf(committee, anna, 175, "2024-05-10");
    const long q1998 = addFlaggedReport(committee, {{"form_version_Code", "1998"}});
    // The defaults describe the first quarter, so the name, code and both dates of the period are
    // overridden together. Changing just some of them would give an entry that no longer matches
    // the one expected below.
    const long q2003 = addFlaggedReport(committee, {{"form_version_Code", "2003"}, {"Sub_type_desc", "SECOND QUARTER"},
                                                    {"Sub_type_code", "QTR2"}, {"start_date", "2024-04-01"},
                                                    {"end_date", "2024-06-30"}});

    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    ASSERT_EQ(CurrentCommittee::ID(), committee);
    QAction* submitCommand = main.findChild<QAction*>("mnuReportSubmit");
    struct Filing {
        long report;
        QString entry;
        const char* firstForm;   // what the first printed page says it is
        const char* receipt;     // the quarter's receipt
    } filings[] = {
        {q1998, "2024 FIRST QUARTER [01/01/2024 - 03/31/2024]", "Cover Page", "250.00"},
        {q2003, "2024 SECOND QUARTER [04/01/2024 - 06/30/2024]", "KDF-1000", "175.00"},
    };
    for (const Filing& f : filings) {
        SCOPED_TRACE(f.entry.toStdString());
        // The report's id in the name keeps the two PDF files apart, so the second filing cannot
        // pass by finding the file of the first.
        const QString file = folder() + QString("/filed-%1.pdf").arg(f.report);
        tw::ui::PrinterChoice target;
        target.outputFile = file;
        printerChooser->answer = target;
        boxes->clear();
        drive::nested(*dialogs, "frmSubmit", [&](QDialog& w) {
            drive::showActive(&w);
            QComboBox* reports = w.findChild<QComboBox*>("cboReport");
            ASSERT_GE(reports->findText(f.entry), 0) << "offered: " << drive::items(reports).join(" / ").toStdString();
            drive::choose(reports, f.entry);
            drive::choose(w.findChild<QComboBox*>("cboMethod"), "PRINT FULL REPORT");
            drive::type(w.findChild<QLineEdit*>("txtSubmitDate"), "06/15/2026");
            drive::accessKey(&w, 'O');
            EXPECT_FALSE(w.isVisible());
        }, [&] { drive::choose(submitCommand); });
        // A fatal assertion inside a callback leaves just that callback. Without this check the
        // test would go on to look for a PDF that was never printed.
        ASSERT_FALSE(HasFatalFailure());
        // Boxes as such are allowed here; one that contains "problem" is not, the word that the
        // failure box of this window uses.
        for (const auto& box : boxes->shown)
            EXPECT_FALSE(box.text.contains("problem")) << twtest::describeBoxes(*boxes).toStdString();
        ASSERT_TRUE(QFile::exists(file));
        const QStringList pages = twtest::pdfPageTexts(file);
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_TRUE(pages.first().contains(f.firstForm)) << pages.first().toStdString();
        // The pages are joined by form feeds so that one search covers the whole report, while a
        // match cannot run from one page into the next.
        EXPECT_TRUE(pages.join(u'\f').contains("FRIENDS OF QUARVEL"));
        EXPECT_TRUE(pages.join(u'\f').contains(f.receipt)) << "the quarter's receipt";
        EXPECT_EQ(rowTexts("select cast(submit_date as text), filing_method_code from comm_report_new where unique_id = ?",
                           {f.report}),
                  QStringList{"2026-06-15|PRNT"});
    }
    main.close();
}

// A new user files by print to a memory stick that is nearly full. The first try says what went
// wrong, leaves no file under the name and stamps nothing; the window stays, and the second try,
// to a folder with room, files the whole report.
TEST_F(SubmitRoad, PrintToANearlyFullDiskThenToAFolderWithRoom)
{
    ASSERT_TRUE(twtest::linkReports(folder()));
    const long quarter = quarterToFile();
    const QString stick = home.path() + "/stick", documents = home.path() + "/Documents";
    ASSERT_TRUE(QDir().mkpath(stick) && QDir().mkpath(documents));
    // 16 * 1024 is 16384 bytes. The finished file is later compared with this same figure: a
    // report that fitted into it would make the first try succeed and the test prove nothing.
    constexpr qint64 room = 16 * 1024;
    twtest::FullFolder::Fill(stick, room);

    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    QAction* submitCommand = main.findChild<QAction*>("mnuReportSubmit");
    drive::nested(*dialogs, "frmSubmit", [&](QDialog& w) {
        drive::showActive(&w);
        printFullReport(w, stick + "/quarter.pdf");
        EXPECT_TRUE(w.isVisible()) << "the window stays for another try";
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Submit Report");
        EXPECT_EQ(boxes->shown[0].text, "A problem occurred printing the report.\r\nThe file \"" + stick
                                            + "/quarter.pdf\" could not be written: No space left on device");
        // Hidden files are listed as well, so a half-written temporary file with a leading dot
        // would also be noticed.
        EXPECT_EQ(QDir(stick).entryList(QDir::Files | QDir::Hidden), QStringList{});
        // Both columns are still null, which shows that the stamp depends on the printing having
        // succeeded. The report can therefore be chosen again in the same window.
        EXPECT_EQ(stamp(quarter), "NULL|NULL");

        boxes->clear();
        printFullReport(w, documents + "/quarter.pdf");
        EXPECT_FALSE(w.isVisible());
    }, [&] { drive::choose(submitCommand); });
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    const QString filed = documents + "/quarter.pdf";
    EXPECT_GT(QFileInfo(filed).size(), room) << "the whole report would not have fitted on the stick";
    // At least three pages are required before the first is indexed. The cover is looked for on
    // that page, the other texts anywhere in the report.
    const QStringList pages = twtest::pdfPages(filed);
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains("KDF-1000")) << pages[0].toStdString();
    const QString all = pages.join(u'\f');
    for (const char* text : {"FRIENDS OF QUARVEL", "ABC-123456-P-001", "KDF-1100", "250.00"})
        EXPECT_TRUE(all.contains(text)) << text;
    EXPECT_EQ(stamp(quarter), "2026-06-15|PRNT");
    main.close();
}

// With the cover's template gone, or reading a column its query does not give, View says why no
// report could be viewed and a submission by print stops with its box, which says why too:
// nothing printed, nothing stamped.
TEST_F(SubmitRoad, AFormThatCannotBeLoadedStopsViewAndPrint)
{
    const QString cover = folder() + "/Reports/2007/kdf-1000.twt";
    // Each case damages the template through spoil, which returns false if it could not, and gives
    // in why the reason that both View and the submission must show after their own opening words.
    const struct {
        const char* what;
        std::function<bool()> spoil;
        QString why;
    } cases[] = {
        {"the cover's template is gone", [&] { return QFile::remove(cover); },
         "Could not add subreport.\r\nThe form kdf-1000.rpt is missing or cannot be read."},
        {"the cover's template reads a column its query does not give",
         [&] {
             QFile f(cover);
             if (!f.open(QIODevice::ReadOnly))
                 return false;
             QByteArray text = f.readAll();
             f.close();
             // The new name goes in at the head of the list: "columns": [ becomes "columns":
             // ["comm_motto", and the existing names follow. The text is looked for before the
             // file is reopened, since opening with Truncate empties it.
             const QByteArray declared = "\"columns\": [";
             if (!text.contains(declared) || !f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                 return false;
             text.replace(declared, declared + "\"comm_motto\", ");
             return f.write(text) == text.size();
         },
         "The form kdf-1000.rpt reads the column comm_motto, which its query does not give."},
    };
    // One report serves both cases. This works because neither case stamps it, so it is still
    // offered for submission in the second round.
    const long quarter = quarterToFile();
    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Were this a link, the removal and the damage below would reach the templates it points
        // to, so the test stops before touching them.
        ASSERT_FALSE(QFileInfo(folder() + "/Reports").isSymLink()) << "the copy is the test's own";
        QDir(folder() + "/Reports").removeRecursively();
        // A fresh copy undoes the damage of the case before. The second case needs this, as it
        // opens the very cover that the first one removed.
        ASSERT_TRUE(twtest::copyReports(folder() + "/Reports"));
        ASSERT_TRUE(c.spoil());
        boxes->clear();

        drive::nested(*dialogs, "frmReportList", [&](QDialog& reports) {
            QTreeView* list = reports.findChild<QTreeView*>("lvReport");
            drive::clickRow(list, drive::rowOf(list, 0, QString::number(quarter)));
            QCoreApplication::processEvents();
            drive::click(reports.findChild<QPushButton*>("cmdView"));
            drive::click(reports.findChild<QPushButton*>("cmdClose"));
        }, [&] { drive::choose(main.findChild<QAction*>("mnuReportView")); });
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].text, "View Report Message :\r\nNo report could be viewed.\r\n" + c.why);

        boxes->clear();
        const QString pdf = home.path() + "/quarter.pdf";
        drive::nested(*dialogs, "frmSubmit", [&](QDialog& w) {
            drive::showActive(&w);
            printFullReport(w, pdf);
            EXPECT_TRUE(w.isVisible());
            // The failed print leaves the window open, so it has to be cancelled for the nested
            // call to end.
            drive::click(w.findChild<QPushButton*>("cmdCancel"));
        }, [&] { drive::choose(main.findChild<QAction*>("mnuReportSubmit")); });
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Submit Report");
        EXPECT_EQ(boxes->shown[0].text, "A problem occurred printing the report.\r\n" + c.why);
        // The counter is not reset between the cases, so zero in the second round covers both. The
        // answer prepared by printFullReport() was never asked for: the form is loaded before a
        // printer is chosen.
        EXPECT_EQ(printerChooser->calls, 0) << "nothing was offered for printing";
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_EQ(stamp(quarter), "NULL|NULL");
    }
    main.close();
}

// No committee is inserted here, so Load has none to make current and the id stays below 1. The
// command must then be disabled, not open a window with nothing to submit.
TEST_F(SubmitRoad, TheCommandWaitsForACommittee)
{
    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    ASSERT_LT(CurrentCommittee::ID(), 1);
    EXPECT_FALSE(main.findChild<QAction*>("mnuReportSubmit")->isEnabled());
}

}
