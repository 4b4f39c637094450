// The road of a committee whose report is on the 1998 forms: the Reports window's "&View Report
// [not for submitting]" brings the report up to date (the 1998 print tables by the program's own
// engines) and shows it; every page is paged through in the viewer, the report printed to a PDF
// file, and the file read: each section on pages of its own under its title, with the books'
// names and amounts.
#include "CurrentCommittee.h"
#include "PacQuarterFixture.h"
#include "PdfText.h"
#include "PrintRows.h"
#include "ReportSteps.h"
#include "WindowDriver.h"
#include "frmCommittee.h"

#include <QAction>
#include <QFile>
#include <QPushButton>

namespace {

class Print1998Road : public twtest::PacQuarterFixture {
protected:
    void SetUp() override
    {
        PacQuarterFixture::SetUp();
        ASSERT_TRUE(twtest::linkReports(folder()));
    }
};

TEST_F(Print1998Road, ViewPageThroughAndPrintTheReport)
{
    const PacQuarter pac = writePacQuarter("1998");
    const long report = pac.report;

    const QString file = folder() + "/FIRST QUARTER 1998.pdf";
    tw::ui::PrinterChoice target;
    target.outputFile = file;
    printerChooser->answer = target;
    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    ASSERT_EQ(CurrentCommittee::ID(), pac.committee);
    QStringList seen;
    drive::nested(*dialogs, "frmReportList", [&](QDialog& list) {
        seen = twtest::viewEveryPageAndPrint(*dialogs, list, report);
        EXPECT_FALSE(flagged(report)) << "viewing brought the report up to date";
        drive::click(list.findChild<QPushButton*>("cmdClose"));
    }, [&] { drive::choose(main.findChild<QAction*>("mnuReportView")); });
    main.close();

    // The cover, the summary and the five lists of the quarter, each seen in turn.
    const int last = int(seen.size());
    ASSERT_GE(last, 7);
    EXPECT_EQ(seen, twtest::pageCaptions(last));
    EXPECT_EQ(printerChooser->askedMaxPage, last);

    ASSERT_TRUE(QFile::exists(file));
    const QStringList pages = twtest::pdfPageTexts(file);
    ASSERT_EQ(pages.size(), last);
    // Each section under its title, in the report's order, with a name and an amount of the books.
    struct Section {
        const char* title;
        QStringList texts;
    } sections[] = {
        {"Cover Page", {"QUARVEL TEACHERS PAC", "ABC-123456-P-001", "01/01/2024", "03/31/2024"}},
        {"Summary Page", {"QUARVEL TEACHERS PAC", "ABC-123456-P-001"}},
        {"Contributions Received", {"QUARVEL TEACHERS PAC", "ABC-123456-P-001", "01/01/2024 - 03/31/2024", "Aggregated Individual Contributions", "MAJOR",
                                    "400.00"}},
        {"Expenditures Made", {"ACME PRINTING", "300.00"}},
        {"Loans Received", {"LENDER", "1,000.00", "ENDORSER"}},
        {"Loan Repayments", {"LENDER", "200.00"}},
        {"Debts and Obligations", {"ACME PRINTING", "200.00"}},
    };
    int from = 0;
    for (const Section& s : sections) {
        int at = from;
        while (at < pages.size() && !pages[at].contains(s.title))
            ++at;
        ASSERT_LT(at, pages.size()) << s.title << " is not printed after page " << from;
        QString onSection;
        for (int i = at; i < pages.size() && pages[i].contains(s.title); ++i)
            onSection += pages[i];
        for (const QString& t : s.texts)
            EXPECT_TRUE(onSection.contains(t)) << s.title << " lacks " << t.toStdString() << ":\n" << onSection.toStdString();
        from = at + 1;
    }
}

}
