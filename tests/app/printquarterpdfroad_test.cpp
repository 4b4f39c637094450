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

}
