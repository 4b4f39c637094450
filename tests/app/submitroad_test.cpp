// The road a new user takes to file a report: Reporting > "Save Official Report", pick the quarter,
// the method "SAVE TO FILE" and today's date, OK; the export window proposes the file's name,
// Export writes it, the e-mail instructions name it, and the window closes. In the Reports window
// the quarter is submitted: it cannot be deleted or edited, only amended, and it is no longer
// offered for submission.
#include "CurrentCommittee.h"
#include "EnginesFixture.h"
#include "PdfText.h"
#include "PrintRows.h"
#include "TemporaryHome.h"
#include "WindowDriver.h"
#include "frmCommittee.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace {

class SubmitRoad : public twtest::EnginesFixture {
protected:
    twtest::TemporaryHome home;
    void SetUp() override
    {
        EnginesFixture::SetUp();
        ASSERT_TRUE(home.isValid());
    }
};

TEST_F(SubmitRoad, SaveTheQuartersOfficialReportToFileFromTheMainWindow)
{
    const long own = addName("FRIENDS OF QUARVEL", true, {{"name_type_code", "PAC"}});
    const long committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"Name_ID", own}, {"comm_type_code", "PAC"},
                                         {"comm_level_code", "S"}, {"tav_id", "ABC-123456-P-001"},
                                         {"election_cycle_length", 2}, {"last_election_year", 2026}});
    const long anna = addPerson("ANNA", "BELL", {{"name_type_code", "IND"}, {"m_state", "QV"}});
    insert("receipts", {{"Committee_id", committee}, {"Name_ID", anna}, {"type_code", "GEN"},
                        {"Amount", tw::Currency::fromDollars(250)}, {"trans_date", "2024-02-10"}, {"payment_form", "CHK"}});
    const long quarter = addFlaggedReport(committee);
    const QString entry = "2024 FIRST QUARTER [01/01/2024 - 03/31/2024]";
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
        drive::nested(*dialogs, "frmReportExport", [&](QDialog& exportWindow) {
            EXPECT_EQ(exportWindow.findChild<QLineEdit*>("txtFilename")->text(), file);
            drive::click(exportWindow.findChild<QPushButton*>("cmdExport"));
        }, [&] { drive::accessKey(&w, 'O'); });
        EXPECT_FALSE(w.isVisible());
    }, [&] { drive::choose(submitCommand); });

    ASSERT_EQ(boxes->shown.size(), 2u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Export Successful!");
    EXPECT_EQ(boxes->shown[1].title, "Tarnwick - Email Instructions");
    EXPECT_TRUE(boxes->shown[1].text.contains("\r\n\t" + file + "\r\n")) << boxes->shown[1].text.toStdString();
    EXPECT_TRUE(boxes->shown[1].text.contains("\r\n\tfilings@tallowmere.example\r\n"));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(rowTexts("select cast(submit_date as text), filing_method_code, filing_method_desc, cast(has_updated_info as integer) from comm_report_new "
                       "where unique_id = ?",
                       {quarter}),
              QStringList{"2026-06-15|SAVE|SAVE TO FILE|0"});

    boxes->clear();
    drive::nested(*dialogs, "frmReportList", [&](QDialog& reports) {
        QTreeView* list = reports.findChild<QTreeView*>("lvReport");
        const int row = drive::rowOf(list, 0, QString::number(quarter));
        ASSERT_GE(row, 0);
        EXPECT_EQ(drive::cell(list, row, 10), "06/15/2026");
        drive::clickRow(list, row);
        QCoreApplication::processEvents();
        EXPECT_FALSE(reports.findChild<QPushButton*>("cmdDelete")->isEnabled());
        EXPECT_FALSE(reports.findChild<QPushButton*>("cmdEdit")->isEnabled());
        EXPECT_TRUE(reports.findChild<QPushButton*>("cmdAmend")->isEnabled());
        drive::click(reports.findChild<QPushButton*>("cmdClose"));
    }, [&] { drive::choose(main.findChild<QAction*>("mnuReportView")); });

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
    const long own = addName("FRIENDS OF QUARVEL", true, {{"name_type_code", "PAC"}});
    const long committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"Name_ID", own}, {"comm_type_code", "PAC"},
                                         {"comm_level_code", "S"}, {"tav_id", "ABC-123456-P-001"},
                                         {"election_cycle_length", 2}, {"last_election_year", 2026}});
    addAccount(committee, "CHK1", {{"owner_name", "FIRST BANK"}});
    const long anna = addPerson("ANNA", "BELL", {{"name_type_code", "IND"}, {"m_state", "QV"}});
    insert("receipts", {{"Committee_id", committee}, {"Name_ID", anna}, {"type_code", "GEN"}, {"account_code", "CHK1"},
                        {"Amount", tw::Currency::fromDollars(250)}, {"trans_date", "2024-02-10"}, {"payment_form", "CHK"}});
    insert("receipts", {{"Committee_id", committee}, {"Name_ID", anna}, {"type_code", "GEN"}, {"account_code", "CHK1"},
                        {"Amount", tw::Currency::fromDollars(175)}, {"trans_date", "2024-05-10"}, {"payment_form", "CHK"}});
    const long q1998 = addFlaggedReport(committee, {{"form_version_Code", "1998"}});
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
        ASSERT_FALSE(HasFatalFailure());
        for (const auto& box : boxes->shown)
            EXPECT_FALSE(box.text.contains("problem")) << twtest::describeBoxes(*boxes).toStdString();
        ASSERT_TRUE(QFile::exists(file));
        const QStringList pages = twtest::pdfPageTexts(file);
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_TRUE(pages.first().contains(f.firstForm)) << pages.first().toStdString();
        EXPECT_TRUE(pages.join(u'\f').contains("FRIENDS OF QUARVEL"));
        EXPECT_TRUE(pages.join(u'\f').contains(f.receipt)) << "the quarter's receipt";
        EXPECT_EQ(rowTexts("select cast(submit_date as text), filing_method_code from comm_report_new where unique_id = ?",
                           {f.report}),
                  QStringList{"2026-06-15|PRNT"});
    }
    main.close();
}

TEST_F(SubmitRoad, TheCommandWaitsForACommittee)
{
    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    ASSERT_LT(CurrentCommittee::ID(), 1);
    EXPECT_FALSE(main.findChild<QAction*>("mnuReportSubmit")->isEnabled());
}

}
