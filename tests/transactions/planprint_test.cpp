// The exempt sale plans list with the real printing: Preview shows the plan's form in the viewer,
// and Submit prints it to the PDF file chosen in the printer dialog, says where to mail it and
// stamps the plan submitted today.
#include "PrintRows.h"
#include "PrintingWindows.h"
#include "ReportViewer.h"
#include "RefusingConnection.h"
#include "TransListFixture.h"
#include "modGlobal.h"

#include <QFile>

#include <QProcess>

namespace {

// Sets up the real facade and viewer and a plan with seven items, two more than the form's first
// page takes. The list is already open with that plan clicked when a test begins.
class PlanPrinting : public twtest::TransListFixture {
protected:
    void SetUp() override
    {
        TransListFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the linked reports.
        ASSERT_TRUE(twtest::linkReports(folder()));
        PrintingWindows::InstallFacade();
        PrintingWindows::Register();
        committee = addListCommittee("ALDER COUNTY PARTY", "PTY");
        const long treasurer = addPerson("TERRY", "TREASURER", {{"m_address1", "7 BIRCH ROAD"}, {"m_city", "ALDERTON"}});
        addOfficerRow(committee, "TRS", treasurer, {{"begin_date", "2020-01-01"}});
        choose(committee);
        fair = plan(committee, "SUMMER FAIR");
        // The order of insertion matters, because the form reads its first five items by
        // unique_id: PIES to MUGS fill page one, and BOOKS and PLANTS go to the continuation page.
        // Each item's income is 4 times 10.00, which is 40.00.
        for (const char* item : {"PIES", "JAM", "QUILTS", "HATS", "MUGS", "BOOKS", "PLANTS"})
            addTrans("exempt_sales_items", committee, {{"exempt_sale_id", fair}, {"item_desc", item}, {"quantity", 4},
                                                      {"fair_market_value", *tw::Currency::parse(u"12.50")},
                                                      {"party_price", *tw::Currency::parse(u"10.00")},
                                                      {"anticipated_income", *tw::Currency::parse(u"40.00")}});
        open(7, committee, 2);
        display();
        drive::clickRow(rows(), drive::rowOf(rows(), 0, QString::number(fair)));
    }
    // Relies on the external pdftotext program, with "-" sending the text to standard output. If
    // the program is not installed, the result is an empty string and the text checks of the
    // caller fail.
    static QString pdfText(const QString& file)
    {
        QProcess run;
        run.start("pdftotext", {"-layout", file, "-"});
        run.waitForFinished(30000);
        return QString::fromUtf8(run.readAllStandardOutput());
    }
    long committee = 0, fair = 0;
};

TEST_F(PlanPrinting, PreviewThenSubmitToAPdfFile)
{
    int pages = 0;
    // The modal viewer holds up the click that opened it, so the page count is read from inside,
    // and reject() then closes the viewer to let the click return. If no viewer opens, pages stays
    // 0.
    drive::nested(*dialogs, "frmViewer",
                  [&](QDialog& v) {
                      pages = v.findChild<tw::report::ReportViewer*>("CRView")->lastPageNumber();
                      v.reject();
                  },
                  [&] { drive::click(button("cmdExemptSalePreview")); });
    EXPECT_EQ(pages, 2) << "the first five items, then the continuation page";
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    EXPECT_TRUE(scalar("SELECT submit_date FROM exempt_sales WHERE unique_id = ?", {fair}).isNull());

    const QString file = folder() + "/plan.pdf";
    tw::ui::PrinterChoice choice;
    choice.outputFile = file;
    // Set before the click, because the printer choice is needed while Submit is still running.
    printerChooser->answer = choice;
    drive::click(button("cmdExemptSaleSubmit"));
    const QString text = pdfText(file);
    // PIES and MUGS are the first and last items of page one, BOOKS and PLANTS the two of page
    // two, so both pages must have reached the file.
    for (const char* t : {"KDF-2600", "ALDER COUNTY PARTY", "SUMMER FAIR", "TERRY TREASURER", "PIES", "MUGS", "BOOKS",
                          "PLANTS", "12.50", "40.00"})
        EXPECT_TRUE(text.contains(t)) << t << ":\n" << text.toStdString();
    ASSERT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick - Email Instructions");
    EXPECT_EQ(scalar("SELECT CAST(submit_date AS TEXT) FROM exempt_sales WHERE unique_id = ?", {fair}).text(), "2026-06-15");
}

// The plan's first five items cannot be read (refused when first stepped, or failing after the
// first): Preview and Submit each say so in one box that gives the reason; no viewer opens,
// nothing is printed and the plan is not stamped.
TEST_F(PlanPrinting, ItemsThatCannotBeReadAreNeverPrintedAsNone)
{
    const QString file = folder() + "/plan.pdf";
    tw::ui::PrinterChoice choice;
    choice.outputFile = file;
    // With a file chosen, a print that wrongly went ahead would leave a PDF behind, which gives
    // the check that none exists its meaning.
    printerChooser->answer = choice;
    // The second fault delivers one good row before failing, so a partly read list has to be
    // refused as well as an unread one.
    for (const twtest::ReadFault fault : {twtest::ReadFault::AtFirstStep, twtest::ReadFault::AfterFirstRow}) {
        SCOPED_TRACE(int(fault));
        twtest::RefusingConnection::install({}, [fault](const QString& sql, const std::vector<tw::Value>&) {
            // Both conditions together pick out the query for the first five items; other
            // statements get no fault, so the list itself can still be read.
            return sql.startsWith("select Item_desc") && sql.contains("exempt_sale_id = ? order by unique_id LIMIT 5")
                       ? fault
                       : twtest::ReadFault::None;
        });
        // The global connection is set up again after each install, so that the commands below run
        // against the fault of this pass.
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        for (const char* command : {"cmdExemptSalePreview", "cmdExemptSaleSubmit"}) {
            SCOPED_TRACE(command);
            boxes->clear();
            dialogs->opened.clear();
            // The plan is found by its id and clicked again for each command, so neither depends
            // on the selection the one before it left.
            drive::clickRow(rows(), drive::rowOf(rows(), 0, QString::number(fair)));
            drive::click(button(command));
            ASSERT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
            EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Critical);
            EXPECT_TRUE(boxes->shown[0].text.contains("disk I/O error")) << boxes->shown[0].text.toStdString();
            EXPECT_TRUE(boxes->shown[0].text.contains("GetFormSQL_2600_1")) << boxes->shown[0].text.toStdString();
            // The streamed text is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(dialogs->opened.empty()) << dialogs->opened.front().toStdString();
            EXPECT_FALSE(QFile::exists(file));
            EXPECT_TRUE(scalar("SELECT submit_date FROM exempt_sales WHERE unique_id = ?", {fair}).isNull());
        }
    }
}

}
