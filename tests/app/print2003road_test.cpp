// The road a treasurer takes to a report on the 2003 forms: Reporting > Report Information, select
// the report, "View Report [not for submitting]", page through every section in the viewer, press
// Print, choose the PDF file target, and read the file. And a judicial qualifying report on the
// 2007 forms, which the agency takes on its 2003 forms: the Reports window prints those, landscape.
#include "CurrentCommittee.h"
#include "EnginesFixture.h"
#include "PdfText.h"
#include "PrintRows.h"
#include "ReportSteps.h"
#include "WindowDriver.h"
#include "frmCommittee.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>

namespace {

// Fixture for driving a report on the 2003 forms from the main window to a PDF file. A test first
// stores the seeded committee and report ids in the two fields, then adds print rows with line(),
// then calls viewAndPrint(). The rows go straight into the print tables, so the tests check
// viewing and printing rather than the engines that would fill those tables.
class Print2003Road : public twtest::WithPrintRows<twtest::EnginesFixture> {
protected:
    using Cols = std::vector<std::pair<QString, tw::Value>>;
    // The base fixture is set up first because folder() is used right after it. A failed ASSERT
    // here keeps the test body from running.
    void SetUp() override
    {
        WithPrintRows<twtest::EnginesFixture>::SetUp();
        ASSERT_TRUE(twtest::linkReports(folder()));
    }
    // The parsed result is dereferenced unchecked, so the text must be a valid amount.
    static tw::Value money(const char* amount) { return tw::Value(*tw::Currency::parse(QString::fromLatin1(amount))); }
    // A print line of `table` on page 1 of 1 of its section.
    void line(const char* table, const char* form, const char* name, const char* amount, Cols more = {})
    {
        // The one line is its section's whole content, so its amount also serves as the page total
        // and the running total. The three is_prior flags must stay last, because the resize below
        // cuts them off by position.
        Cols c{{"report_id", report}, {"form_number", form}, {"page_current", 1}, {"page_max", 1}, {"order_number", 1},
               {"delete_flag", false}, {"name", name}, {"is_us", true}, {"city", "ALDERTON"}, {"amount", money(amount)},
               {"trans_date", "2026-02-10"}, {"amount_page", money(amount)}, {"amount_max", money(amount)},
               {"is_prior", false}, {"is_prior2", false}, {"is_prior3", false}};
        // Tables other than the receipts one get the row without the is_prior flags: 16 columns
        // become 13. This has to happen before the caller's columns are appended, or it would cut
        // those instead.
        if (QLatin1String(table) != u"2002_Report_Receipt")
            c.resize(c.size() - 3);
        // Extra columns are appended and replace nothing, so a caller should name columns that are
        // not in the list above.
        c.insert(c.end(), more.begin(), more.end());
        insert(table, c);
    }
    // From the main window, the Reports window: the report selected, viewed, paged through to its
    // last page and printed; the pages' captions seen in turn.
    QStringList viewAndPrint(const QString& file)
    {
        // The printer answer is set before any window opens, since Print is pressed inside the
        // nested windows below.
        tw::ui::PrinterChoice target;
        target.outputFile = file;
        printerChooser->answer = target;
        frmCommittee main;
        main.Load();
        drive::showActive(&main);
        // EXPECT rather than ASSERT, because a googletest ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_EQ(CurrentCommittee::ID(), committee);
        QStringList seen;
        // The last argument opens the Reports window from the menu, and the first lambda works in
        // it while it is open. The captions are carried out through the captured list.
        drive::nested(*dialogs, "frmReportList", [&](QDialog& reports) {
            seen = twtest::viewEveryPageAndPrint(*dialogs, reports, report);
            drive::click(reports.findChild<QPushButton*>("cmdClose"));
        }, [&] { drive::choose(main.findChild<QAction*>("mnuReportView")); });
        main.close();
        return seen;
    }

    // Both ids stay 0 until the test copies them from its seed; line() and viewAndPrint() read
    // them.
    long committee = 0;
    long report = 0;
};

TEST_F(Print2003Road, ViewEverySectionOfA2003ReportAndPrintItToAPdfFile)
{
    const twtest::Seeded2007 s = seed2007Report();
    committee = s.committee;
    report = s.report;
    // The seed is a 2007 report. Changing its form version is what sends this test to the 2003
    // forms.
    exec("update comm_report_new set form_version_Code = '2003' where unique_id = ?", {report});
    line("2002_Report_Receipt", "1210", "ALICE CONTRIBUTOR", "250.00", {{"profession", "TEACHER"}});
    line("2002_Report_Receipt", "1250A", "FIRST BANK OF ALDER", "3.25", {{"type_code", "INT"}});
    line("2002_Report_Expenditure", "1310", "ALDER PRINTING", "125.00", {{"type_code", "OPER"}, {"purpose", "FLYERS"}});
    // A transfer names two accounts and has no name, form number or city, so line() with its fixed
    // columns does not fit it.
    insert("2002_Report_Transfer", {{"report_id", report}, {"order_number", 1}, {"page_current", 1}, {"page_max", 1},
                                    {"account_from_code", "CHK1"}, {"account_to_code", "SAV1"}, {"trans_date", "2026-02-20"},
                                    {"amount", money("650.00")}, {"amount_page", money("650.00")},
                                    {"amount_max", money("650.00")}});
    // One cover flag is set for each schedule filled above, and the 1250A line comes under
    // Form_1250. Four schedules after the cover, further accounts and summary give the seven pages
    // expected below.
    exec("update \"2002_Report_Cover\" set Form_1210 = 1, Form_1250 = 1, Form_1310 = 1, Form_1720 = 1 where report_id = ?",
         {report});

    const QString file = folder() + "/FIRST QUARTER 2003.pdf";
    const QStringList seen = viewAndPrint(file);
    // A fatal failure inside a called helper returns from that helper alone, so the test has to
    // stop itself here before it reads the file.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(seen, twtest::pageCaptions(7)) << "cover, further accounts, summary and four schedules";
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(printerChooser->askedMaxPage, 7);
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_FALSE(twtest::pdfIsLandscape(file));
    const QStringList pages = twtest::pdfPageTexts(file);
    // The loop below indexes the pages by position, so a wrong count must end the test first.
    ASSERT_EQ(pages.size(), 7);
    // Entries stand in page order. The summary's amounts are not sums of the lines added here (the
    // receipts make 250.00 + 3.25 = 253.25): that page shows its own stored figures.
    const std::vector<std::pair<const char*, QStringList>> expected{
        {"KDF-1000", {"FRIENDS OF O'BRIEN", "CNC-001234-S-001", "PAT TREASURER", "FIRST BANK OF ALDER"}},
        {"KDF-1010", {"THIRD TRUST COMPANY", "75.25"}},
        {"KDF-1100", {"1,234.50", "5,678.90"}},
        {"KDF-1210", {"FRIENDS OF O'BRIEN", "ALICE CONTRIBUTOR", "250.00"}},
        {"KDF-1250", {"FIRST BANK OF ALDER", "3.25"}},
        {"KDF-1310", {"ALDER PRINTING", "125.00"}},
        {"KDF-1720", {"SAV1", "650.00"}},
    };
    for (size_t p = 0; p < expected.size(); ++p) {
        EXPECT_TRUE(pages[int(p)].contains(expected[p].first)) << "page " << p + 1 << ":\n" << pages[int(p)].toStdString();
        for (const QString& t : expected[p].second)
            EXPECT_TRUE(pages[int(p)].contains(t)) << expected[p].first << " lacks " << t.toStdString();
    }
}

// The form version is left as seeded; the JQY sub type alone brings out the two landscape pages,
// KDF-2500 and KDF-2510.
TEST_F(Print2003Road, AJudicialQualifyingReportOnThe2007FormsPrintsThe2003Report)
{
    const twtest::Seeded2007 s = seed2007Report();
    committee = s.committee;
    report = s.report;
    exec("update comm_report_new set Sub_type_code = 'JQY', Sub_type_desc = 'JUDICIAL QUALIFYING' where unique_id = ?",
         {report});
    // The count and total are set on the cover independently of the lines. A single qualifier of
    // 5.00 is added below, yet the first page must show 1,200.00, so the total is taken from the
    // cover row.
    exec("update \"2002_Report_Cover\" set candidate_name = 'QUINN CANDIDATE', judicial_seat = 'SEAT 3', "
         "qualifying_count = 12, qualifying_total = '1200.00' where report_id = ?",
         {report});
    // Entered under form 1210 like an ordinary contribution, this line is expected on the KDF-2510
    // page, together with the voter number.
    line("2002_Report_Receipt", "1210", "JUDY QUALIFIER", "5.00", {{"voter_reg_number", "V123"}});

    const QString file = folder() + "/JUDICIAL QUALIFYING.pdf";
    const QStringList seen = viewAndPrint(file);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(seen, twtest::pageCaptions(2));
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    ASSERT_TRUE(QFile::exists(file));
    // The orientation sets this report apart from the other test's, which must not be landscape.
    EXPECT_TRUE(twtest::pdfIsLandscape(file));
    const QStringList pages = twtest::pdfPageTexts(file);
    ASSERT_EQ(pages.size(), 2);
    for (const char* t : {"KDF-2500", "FRIENDS OF O'BRIEN", "QUINN CANDIDATE", "SEAT 3", "1,200.00"})
        EXPECT_TRUE(pages[0].contains(t)) << t << "\n" << pages[0].toStdString();
    for (const char* t : {"KDF-2510", "JUDY QUALIFIER", "V123", "5.00"})
        EXPECT_TRUE(pages[1].contains(t)) << t << "\n" << pages[1].toStdString();
}

}
