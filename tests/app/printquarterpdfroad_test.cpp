// The road from a quarter's books to a printed report: a political action committee with a parent
// entity updates its 2007 report in the Reports window (print tables, snapshot and audit by the
// program's own engines), views it, pages through every schedule in the viewer to the last page,
// prints it to a PDF file and reads the file: each form the cover counts lines for, on a page of
// its own after the cover, and the books' names and amounts.
#include "CurrentCommittee.h"
#include "PacQuarterFixture.h"
#include "PdfText.h"
#include "PrintRows.h"
#include "QuarterBooks.h"
#include "RefusingConnection.h"
#include "ReportSteps.h"
#include "UpdateReportSteps.h"
#include "WindowDriver.h"
#include "frmCommittee.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeView>

namespace {

class PrintQuarterPdfRoad : public twtest::PacQuarterFixture {
protected:
    void SetUp() override
    {
        PacQuarterFixture::SetUp();
        ASSERT_TRUE(twtest::linkReports(folder()));
    }
    // The forms the report's cover counts lines for, by number ("1210").
    QStringList countedForms(long report)
    {
        QStringList forms;
        const QStringList columns =
            columnNames("2002_Report_Cover").filter(QRegularExpression("^Form_\\d{4}$", QRegularExpression::CaseInsensitiveOption));
        for (const QString& column : columns)
            if (scalar(QString("SELECT \"%1\" FROM \"2002_Report_Cover\" WHERE report_id = ?").arg(column), {report}).toLong() > 0)
                forms << column.mid(5);
        return forms;
    }
    QStringList columnNames(const QString& table)
    {
        return scalar(QString("SELECT group_concat(name, ',') FROM pragma_table_info('%1')").arg(table))
            .text()
            .split(QChar(','));
    }
};

TEST_F(PrintQuarterPdfRoad, UpdateViewAndPrintEveryScheduleToAPdfFile)
{
    const PacQuarter pac = writePacQuarter();
    const long c = pac.committee;
    const long report = pac.report;

    twtest::updateTheOnlyReport(*dialogs, *boxes, c);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(flagged(report)) << "the update took the report's new information";
    const QStringList forms = countedForms(report);
    ASSERT_GE(forms.size(), 10) << forms.join(", ").toStdString();
    boxes->clear();

    const QString file = folder() + "/FIRST QUARTER.pdf";
    const QStringList seen = twtest::viewAndPrintToFile(*dialogs, *printerChooser, report, file);

    // More pages than the cover, the further accounts and the summary, each seen in turn.
    const int last = int(seen.size());
    ASSERT_GT(last, 3);
    EXPECT_EQ(seen, twtest::pageCaptions(last));
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(printerChooser->askedMaxPage, last);

    ASSERT_TRUE(QFile::exists(file));
    const QStringList pages = twtest::pdfPageTexts(file);
    ASSERT_EQ(pages.size(), last);
    EXPECT_TRUE(pages[0].contains("KDF-1000")) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("QUARVEL TEACHERS PAC")) << pages[0].toStdString();
    // The cover names forms of its own, so a schedule is looked for after it.
    const QString schedules = pages.mid(1).join(QChar('\f'));
    for (const QString& form : forms)
        EXPECT_TRUE(schedules.contains("KDF-" + form)) << "KDF-" << form.toStdString() << " is not printed";
    // The large contributor on the page of large contributions, with the amount given.
    bool large = false;
    for (const QString& page : pages)
        large = large || (page.contains("KDF-1210") && page.contains("MAJOR") && page.contains("400.00"));
    EXPECT_TRUE(large) << schedules.toStdString();
    // The printer's debt and the parent entity's support.
    EXPECT_TRUE(schedules.contains("ACME PRINTING"));
    EXPECT_TRUE(schedules.contains("QUARVEL UNION"));
}

// A current report whose Update then fails in its print tables (as on a full disk: here the
// receipts' rows refused) says so in one box, and the report is left to be rebuilt: the next View
// rebuilds it and prints every page of it, not the cover a half rebuild left.
TEST_F(PrintQuarterPdfRoad, AFailedUpdateOfACurrentReportLeavesItToBeRebuiltAndTheNextViewPrintsItWhole)
{
    const PacQuarter pac = writePacQuarter();
    twtest::updateTheOnlyReport(*dialogs, *boxes, pac.committee);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(flagged(pac.report));
    boxes->clear();
    const QStringList whole = twtest::viewAndPrintToFile(*dialogs, *printerChooser, pac.report, folder() + "/whole.pdf");
    ASSERT_GT(whole.size(), 3);
    ASSERT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();

    twtest::RefusingConnection::install([](const QString& sql, const std::vector<tw::Value>&) {
        return sql.contains("\"2002_Report_Receipt\"") && !sql.trimmed().startsWith("SELECT", Qt::CaseInsensitive)
               && !sql.trimmed().startsWith("DELETE", Qt::CaseInsensitive);
    });
    // The View's main window let the books go as it closed: they are opened again, on connections
    // that refuse.
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false));
    {
        frmCommittee main;
        main.Load();
        drive::showActive(&main);
        drive::nested(*dialogs, "frmReportList", [&](QDialog& list) {
            QTreeView* lv = list.findChild<QTreeView*>("lvReport");
            drive::clickRow(lv, 0);
            QCoreApplication::processEvents();
            drive::click(list.findChild<QPushButton*>("cmdUpdate"));
            drive::click(list.findChild<QPushButton*>("cmdClose"));
        }, [&] { drive::choose(main.findChild<QAction*>("mnuReportView")); });
    }
    twtest::RefusingConnection::refuses() = {};
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_FALSE(boxes->shown[0].text.startsWith("Information updated")) << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(flagged(pac.report)) << "the report is left to be rebuilt";

    boxes->clear();
    const QString file = folder() + "/after.pdf";
    const QStringList seen = twtest::viewAndPrintToFile(*dialogs, *printerChooser, pac.report, file);
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(seen, whole) << "the next View shows every page";
    EXPECT_EQ(twtest::pdfPageTexts(file).size(), whole.size());
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
    EXPECT_FALSE(flagged(pac.report)) << "the View's rebuild made it current";
}

}
