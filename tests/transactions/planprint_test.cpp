// The exempt sale plans list with the real printing: Preview shows the plan's form in the viewer,
// and Submit prints it to the PDF file chosen in the printer dialog, says where to mail it and
// stamps the plan submitted today.
#include "PrintRows.h"
#include "PrintingWindows.h"
#include "ReportViewer.h"
#include "TransListFixture.h"

#include <QProcess>

namespace {

class PlanPrinting : public twtest::TransListFixture {
protected:
    void SetUp() override
    {
        TransListFixture::SetUp();
        ASSERT_TRUE(twtest::linkReports(folder()));
        PrintingWindows::InstallFacade();
        PrintingWindows::Register();
        committee = addListCommittee("ALDER COUNTY PARTY", "PTY");
        const long treasurer = addPerson("TERRY", "TREASURER", {{"m_address1", "7 BIRCH ROAD"}, {"m_city", "ALDERTON"}});
        addOfficerRow(committee, "TRS", treasurer, {{"begin_date", "2020-01-01"}});
        choose(committee);
        fair = plan(committee, "SUMMER FAIR");
        for (const char* item : {"PIES", "JAM", "QUILTS", "HATS", "MUGS", "BOOKS", "PLANTS"})
            addTrans("exempt_sales_items", committee, {{"exempt_sale_id", fair}, {"item_desc", item}, {"quantity", 4},
                                                      {"fair_market_value", *tw::Currency::parse(u"12.50")},
                                                      {"party_price", *tw::Currency::parse(u"10.00")},
                                                      {"anticipated_income", *tw::Currency::parse(u"40.00")}});
        open(7, committee, 2);
        display();
        drive::clickRow(rows(), drive::rowOf(rows(), 0, QString::number(fair)));
    }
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
    printerChooser->answer = choice;
    drive::click(button("cmdExemptSaleSubmit"));
    const QString text = pdfText(file);
    for (const char* t : {"KDF-2600", "ALDER COUNTY PARTY", "SUMMER FAIR", "TERRY TREASURER", "PIES", "MUGS", "BOOKS",
                          "PLANTS", "12.50", "40.00"})
        EXPECT_TRUE(text.contains(t)) << t << ":\n" << text.toStdString();
    ASSERT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick - Email Instructions");
    EXPECT_EQ(scalar("SELECT CAST(submit_date AS TEXT) FROM exempt_sales WHERE unique_id = ?", {fair}).text(), "2026-06-15");
}

}
