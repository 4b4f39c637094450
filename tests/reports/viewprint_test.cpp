// A treasurer views a 2007 report from the Reports window with the real printing: the report is
// made from its print rows, shown in the viewer, paged through and printed to a PDF file.
#include "PrintRows.h"
#include "PrintingWindows.h"
#include "ReportListFixture.h"
#include "ReportViewer.h"

#include <QAction>
#include <QProcess>
#include <QToolBar>

namespace {

// Prints a seeded report from the Reports window and reads the result back as text. SetUp links
// the reports folder and registers the real viewer, line() writes single print rows through the
// fixture's insert, and the test opens the window once those rows are in. The viewer is paged and
// printed while its dialog is up, and pdftotext then turns the PDF into text to search.
class ViewPrint : public twtest::WithPrintRows<twtest::ReportListFixture> {
protected:
    void SetUp() override
    {
        WithPrintRows<ReportListFixture>::SetUp();
        ASSERT_TRUE(twtest::linkReports(folder()));
        installAll();
        // Comes after installAll and before Register, so that the name frmViewer is free when the
        // printing windows are registered.
        tw::windows().remove("frmViewer");
        PrintingWindows::InstallFacade();
        PrintingWindows::Register();
    }
    // A line of a receipt or expenditure section: page 1 of 1.
    void line(const char* table, long report, const char* form, const char* name, const char* amount)
    {
        // The parse result is dereferenced unchecked, so amount must be valid money text such as
        // "250.00". With one row on one page, the same value serves as the line amount,
        // amount_page and amount_max.
        const tw::Value money(*tw::Currency::parse(QString::fromLatin1(amount)));
        insert(table, {{"report_id", report}, {"form_number", form}, {"page_current", 1}, {"page_max", 1},
                       {"order_number", 1}, {"name", name}, {"amount", money}, {"trans_date", "2026-02-10"},
                       {"amount_page", money}, {"amount_max", money}, {"delete_flag", false}});
    }
};

TEST_F(ViewPrint, ViewPageThroughAndPrintToPdf)
{
    const twtest::Seeded2007 s = seed2007Report();
    // Chosen as the main window chooses it: the Reports window reads the report as the current
    // committee's.
    chooseCommittee(s.committee);
    line("2002_Report_Receipt", s.report, "1210", "ALICE CONTRIBUTOR", "250.00");
    line("2002_Report_Expenditure", s.report, "1310", "ALDER PRINTING", "125.00");
    // The two flags match the rows just inserted, one row for each form, which gives the last two
    // of the five pages expected below.
    exec("update \"2002_Report_Cover\" set Form_1210 = 1, Form_1310 = 1 where report_id = ?", {s.report});

    open(s.committee);
    clickReport(s.report);
    const QString file = folder() + "/quarter.pdf";
    tw::ui::PrinterChoice choice;
    choice.outputFile = file;
    // Set before the viewer opens, because the Print click happens inside the nested dialog.
    printerChooser->answer = choice;
    QStringList seen;
    drive::nested(*dialogs, "frmViewer",
                  [&](QDialog& v) {
                      auto* view = v.findChild<tw::report::ReportViewer*>("CRView");
                      ASSERT_TRUE(view);
                      for (int p = 1; p <= view->lastPageNumber(); ++p) {
                          // The page is noted before the key press, so page 1 is recorded first
                          // and the press on the last page adds nothing.
                          seen << QString::number(view->currentPage());
                          drive::pressKey(&v, Qt::Key_PageDown);
                      }
                      auto* bar = v.findChild<QToolBar*>("tbViewer");
                      drive::click(qobject_cast<QAbstractButton*>(bar->widgetForAction(v.findChild<QAction*>("Print"))));
                      v.reject();
                  },
                  [&] { drive::click(button("cmdView")); });
    EXPECT_EQ(seen, (QStringList{"1", "2", "3", "4", "5"})) << "cover, accounts, summary, KDF-1210 and KDF-1310";
    QProcess run;
    run.start("pdftotext", {"-layout", file, "-"});
    // Waits up to 30 seconds. If pdftotext cannot start, the text is empty and the searches below
    // fail.
    run.waitForFinished(30000);
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    for (const char* t : {"KDF-1000", "KDF-1100", "KDF-1210", "ALICE CONTRIBUTOR", "250.00", "KDF-1310", "ALDER PRINTING",
                          "125.00", "FRIENDS OF O'BRIEN"})
        EXPECT_TRUE(text.contains(t)) << t << ":\n" << text.toStdString();
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

}
