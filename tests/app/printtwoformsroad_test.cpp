// A treasurer whose committee filed one quarter on the 2003 forms and the next on the 1998 forms:
// in the Reports window each report is selected and "&View Report [not for submitting]" pressed,
// which brings it up to date from the books and shows it; every page is paged through and the
// report printed to a PDF file of its own. Each file holds the pages seen, on its own forms.
#include "CurrentCommittee.h"
#include "PacQuarterFixture.h"
#include "PdfText.h"
#include "PrintRows.h"
#include "ReportSteps.h"
#include "WindowDriver.h"
#include "frmCommittee.h"

#include <QAction>
#include <QDate>
#include <QFile>
#include <QPushButton>

namespace {

class PrintTwoFormsRoad : public twtest::PacQuarterFixture {
protected:
    void SetUp() override
    {
        PacQuarterFixture::SetUp();
        ASSERT_TRUE(twtest::linkReports(folder()));
    }
};

TEST_F(PrintTwoFormsRoad, EachReportViewedPagedThroughAndPrintedOnItsOwnForms)
{
    const PacQuarter first = writePacQuarter("2003");
    const long second = addFlaggedReport(first.committee, {{"schedule_code", "S"}, {"form_version_Code", "1998"},
                                                           {"Sub_type_desc", "SECOND QUARTER"},
                                                           {"start_date", "2024-04-01"}, {"end_date", "2024-06-30"}});
    twtest::QuarterBooks(first.committee).write(QDate(2024, 4, 1), second);

    const QString file2003 = folder() + "/FIRST QUARTER 2003 FORMS.pdf";
    const QString file1998 = folder() + "/SECOND QUARTER 1998 FORMS.pdf";
    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    ASSERT_EQ(CurrentCommittee::ID(), first.committee);
    QStringList seen2003, seen1998;
    int asked2003 = 0;
    drive::nested(*dialogs, "frmReportList", [&](QDialog& list) {
        tw::ui::PrinterChoice target;
        target.outputFile = file2003;
        printerChooser->answer = target;
        seen2003 = twtest::viewEveryPageAndPrint(*dialogs, list, first.report);
        EXPECT_FALSE(flagged(first.report)) << "viewing brought the 2003 report up to date";
        asked2003 = printerChooser->askedMaxPage;
        target.outputFile = file1998;
        printerChooser->answer = target;
        seen1998 = twtest::viewEveryPageAndPrint(*dialogs, list, second);
        EXPECT_FALSE(flagged(second)) << "viewing brought the 1998 report up to date";
        drive::click(list.findChild<QPushButton*>("cmdClose"));
    }, [&] { drive::choose(main.findChild<QAction*>("mnuReportView")); });
    main.close();
    ASSERT_FALSE(HasFatalFailure());

    // The state disclosure report on the 2003 forms: its cover, the summary and the schedules of
    // the quarter's transactions, every page seen and printed.
    ASSERT_GE(seen2003.size(), 10);
    EXPECT_EQ(seen2003, twtest::pageCaptions(int(seen2003.size())));
    EXPECT_EQ(asked2003, seen2003.size());
    ASSERT_TRUE(QFile::exists(file2003));
    const QStringList pages2003 = twtest::pdfPageTexts(file2003);
    ASSERT_EQ(pages2003.size(), seen2003.size());
    EXPECT_TRUE(pages2003.first().contains("KDF-1000")) << pages2003.first().toStdString();
    EXPECT_TRUE(pages2003.first().contains("QUARVEL TEACHERS PAC"));
    const QString all2003 = pages2003.join(u'\f');
    for (const char* form : {"KDF-1100", "KDF-1210", "KDF-1310", "KDF-1410", "KDF-1610", "KDF-1710", "KDF-1720"})
        EXPECT_TRUE(all2003.contains(form)) << form << " is not printed";
    EXPECT_FALSE(all2003.contains("Contributions Received")) << "no 1998 section on the 2003 report";

    // The next quarter on the 1998 forms: its sections under their titles, in order.
    ASSERT_GE(seen1998.size(), 7);
    EXPECT_EQ(seen1998, twtest::pageCaptions(int(seen1998.size())));
    ASSERT_TRUE(QFile::exists(file1998));
    const QStringList pages1998 = twtest::pdfPageTexts(file1998);
    ASSERT_EQ(pages1998.size(), seen1998.size());
    int from = 0;
    for (const char* title : {"Cover Page", "Summary Page", "Contributions Received", "Expenditures Made",
                              "Loans Received", "Loan Repayments", "Debts and Obligations"}) {
        int at = from;
        while (at < pages1998.size() && !pages1998[at].contains(title))
            ++at;
        ASSERT_LT(at, pages1998.size()) << title << " is not printed after page " << from;
        EXPECT_TRUE(pages1998[at].contains("04/01/2024") || pages1998[at].contains("QUARVEL TEACHERS PAC")) << title;
        from = at + 1;
    }
    EXPECT_TRUE(pages1998.first().contains("06/30/2024")) << pages1998.first().toStdString();
    EXPECT_FALSE(pages1998.join(u'\f').contains("KDF-1000")) << "no 2003 form on the 1998 report";
}

}
