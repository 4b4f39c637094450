// The road of a county party's treasurer from a quarter to its amendment, through the windows: the
// quarter created in the report editor with the bake sale's results (16 pies, 640.00) and the
// bank's balances typed in, filed on paper; a contribution found to be 25.00 larger and its check
// number pasted from the bank's statement; the quarter amended with Ok alone and the amendment
// filed as a data file. The amendment keeps the sale results and the balances of the report it
// amends, and its receipts and ending balance are the books', on paper and in the file.
#include "CsvCells.h"
#include "CurrentCommittee.h"
#include "EntryRoadFixture.h"
#include "PdfText.h"
#include "PrintRows.h"
#include "ExportTelling.h"
#include "ReportEngines.h"
#include "ReportSteps.h"
#include "TemporaryHome.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>

using drive::child;
using tw::Currency;

namespace {

class AmendmentRoad : public twtest::EntryRoadFixture {
protected:
    twtest::TemporaryHome home;
    std::shared_ptr<twtest::ExportTelling> telling = std::make_shared<twtest::ExportTelling>();
    void SetUp() override
    {
        EntryRoadFixture::SetUp();
        ReportEngines::Install();
        ReportExportLibrary::Install(telling);
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(twtest::linkReports(folder()));
    }
    void TearDown() override
    {
        ReportExportLibrary::Install(nullptr);
        EntryRoadFixture::TearDown();
    }

    long receiptOf(long committee, long name, int dollars, const char* day, const char* check)
    {
        return insert("receipts", {{"Committee_id", committee}, {"Name_ID", name}, {"type_code", "GEN"},
                                   {"Amount", Currency::fromDollars(dollars)}, {"trans_date", day}, {"payment_form", "CHK"},
                                   {"payment_number", check}, {"account_link", account}, {"Account_Code", "CHK1"},
                                   {"Date_effective", "2020-01-01"}});
    }

    // From the main window's "Save Official Report": the report offered as `entry` filed on
    // 04/15/2024 by `method`; `more` finishes what the method asks (the printer or the export
    // window). Fails the test unless the window closed.
    void submit(QWidget& main, const QString& entry, const QString& method, const std::function<void(QDialog&)>& more)
    {
        drive::showActive(&main);
        drive::nested(*dialogs, "frmSubmit", [&](QDialog& w) {
            drive::showActive(&w);
            auto* reports = child<QComboBox>(&w, "cboReport");
            ASSERT_GE(reports->findText(entry), 0) << "offered: " << drive::items(reports).join(" / ").toStdString();
            drive::choose(reports, entry);
            drive::choose(child<QComboBox>(&w, "cboMethod"), method);
            drive::retype(child<QLineEdit>(&w, "txtSubmitDate"), "04/15/2024");
            more(w);
            EXPECT_FALSE(w.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
        }, [&] { drive::choose(child<QAction>(&main, "mnuReportSubmit")); });
    }
    // The report's entry in the submission window's list: year, type, amendment and period.
    QString entryOf(long report)
    {
        const auto r = query("select report_year, Sub_type_desc, amendment_sequence, start_date, end_date "
                             "from comm_report_new where unique_id = ?",
                             {report});
        const long amendment = long(r->field(2).toLong());
        return r->field(0).text() + ' ' + r->field(1).text() + (amendment > 0 ? QString(" Amend #%1").arg(amendment) : QString())
               + QString(" [%1 - %2]").arg(r->field(3).toDate()->date().toString("MM/dd/yyyy"),
                                           r->field(4).toDate()->date().toString("MM/dd/yyyy"));
    }
    long account = 0;
};

// A line of the printed summary: its caption, then the period's and the cycle's figures.
bool summaryLine(const QString& page, const char* caption, const char* period, const char* cycle)
{
    return page.contains(QRegularExpression(QStringLiteral("%1\\s+%2\\s+%3\\b")
                                                .arg(QRegularExpression::escape(QLatin1String(caption)),
                                                     QRegularExpression::escape(QLatin1String(period)),
                                                     QRegularExpression::escape(QLatin1String(cycle)))));
}

TEST_F(AmendmentRoad, AQuarterWithSaleResultsAndBalancesFiledOnPaperThenAmendedAndFiledAsAFile)
{
    auto main = startWithParty(false);
    const long c = CurrentCommittee::ID();
    account = long(scalar("SELECT unique_id FROM comm_account WHERE Committee_id = ?", {c}).toLong());
    // The party's own name in the book, and its treasurer.
    exec("UPDATE comm_info SET Name_ID = ? WHERE unique_id = ?",
         {addName("ALDER COUNTY PARTY", true, {{"name_type_code", "PTY"}, {"m_state", "QV"}}), c});
    addOfficerRow(c, "TRS", addPerson("TERRY", "TELLER", {{"m_state", "QV"}}), {{"begin_date", "2020-01-01"}});
    const long anna = addPerson("ANNA", "BELL", {{"name_type_code", "IND"}, {"m_state", "QV"}, {"m_address1", "12 OLD ROAD"},
                                                 {"m_city", "ALDERTON"}, {"m_zip", "55501"}});
    const long bob = addPerson("BOB", "ROE", {{"name_type_code", "IND"}, {"m_state", "QV"}, {"m_address1", "3 MILL LANE"},
                                             {"m_city", "ALDERTON"}, {"m_zip", "55501"}});
    receiptOf(c, anna, 250, "2024-01-08", "1001");
    const long bobs = receiptOf(c, bob, 150, "2024-01-22", "0000");
    // The bake sale, approved before it began: 20 pies at 40.00.
    const long sale = insert("exempt_sales", {{"Committee_id", c}, {"Plan_desc", "BAKE SALE"}, {"approved", true},
                                              {"start_date", "2024-01-10"}, {"end_date", "2024-01-20"},
                                              {"submit_date", "2023-12-20"}, {"Date_effective", "2020-01-01"}});
    insert("exempt_sales_items", {{"Committee_id", c}, {"exempt_sale_id", sale}, {"item_desc", "PIES"}, {"quantity", 20},
                                  {"fair_market_value", Currency::fromDollars(30)}, {"party_price", Currency::fromDollars(40)},
                                  {"anticipated_income", Currency::fromDollars(800)}});

    // ---- the quarter, with what the sale raised and what the bank says ----
    long quarter = 0;
    twtest::inReportsWindow(*dialogs, *main, [&](QDialog& reports, QTreeView*) {
        twtest::createReport(*dialogs, reports, "First Quarter Plus", "2024", [&](QDialog& d) {
            drive::type(child<QLineEdit>(&d, "txtFundraiserCount"), "1");
            twtest::typeSaleResults(*dialogs, *boxes, d, "BAKE SALE", "16", "640");
            auto* sales = child<QTreeWidget>(&d, "lvwExemptSale");
            EXPECT_EQ(drive::cells(sales, 2), QStringList{"16"});
            EXPECT_EQ(drive::cells(sales, 3), QStringList{"$640.00"});

            drive::clickTab(child<QTabWidget>(&d, "SSTabAcctSales"), 0);
            twtest::typeAccountBalances(*dialogs, d, "25", "1065");
            auto* accounts = child<QTreeWidget>(&d, "lvwAccount");
            EXPECT_EQ(drive::cells(accounts, 3), QStringList{"$25.00"});
            EXPECT_EQ(drive::cells(accounts, 4), QStringList{"$1,065.00"});
        });
        quarter = long(scalar("SELECT max(unique_id) FROM comm_report_new").toLong());
    });
    ASSERT_GT(quarter, 0) << twtest::describeBoxes(*boxes).toStdString();

    // ---- filed on paper ----
    const QString paper = folder() + "/quarter.pdf";
    tw::ui::PrinterChoice printed;
    printed.outputFile = paper;
    printerChooser->answer = printed;
    submit(*main, entryOf(quarter), "PRINT FULL REPORT", [&](QDialog& w) { drive::accessKey(&w, 'O'); });
    ASSERT_FALSE(scalar("SELECT submit_date FROM comm_report_new WHERE unique_id = ?", {quarter}).isNull())
        << twtest::describeBoxes(*boxes).toStdString();
    const QString filedSummary = twtest::pdfPageTexts(paper).filter("KDF-1100").join(u'\f');
    EXPECT_TRUE(summaryLine(filedSummary, "12. Exempt sales", "640.00", "640.00")) << filedSummary.toStdString();
    EXPECT_TRUE(summaryLine(filedSummary, "13. Total receipts", "1,040.00", "1,040.00")) << filedSummary.toStdString();

    // ---- Bob's check was for 175.00: its amount retyped, its number pasted from the statement ----
    QPointer<QWidget> receipts = openList(main.get(), "mnuInfoReceipts", 1);
    ASSERT_TRUE(receipts);
    drive::click(child<QPushButton>(receipts, "cmdDisplay"));
    QTreeView* rows = child<QTreeView>(receipts, "lvTrans");
    int bobsRow = -1;
    for (int r = 0; r < drive::rowCount(rows); ++r)
        for (int col = 0; col < drive::headers(rows).size(); ++col)
            if (drive::cell(rows, r, col) == "$150.00")
                bobsRow = r;
    ASSERT_GE(bobsRow, 0);
    drive::clickRow(rows, bobsRow);
    drive::nested(*dialogs, "frmReceipt",
                  [&](QDialog& d) {
                      drive::showActive(&d);
                      drive::retype(child<QLineEdit>(&d, "txtAmount"), "175");
                      QLineEdit* check = child<QLineEdit>(&d, "txtPaymentNumber");
                      check->selectAll();
                      drive::paste(check, QString("\x01" "1002\x07\t") + QChar(27));
                      EXPECT_EQ(check->text(), "1002");
                      drive::click(child<QPushButton>(&d, "cmdAddClose"));
                      EXPECT_FALSE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
                  },
                  [&] { drive::click(child<QPushButton>(receipts, "cmdEdit")); });
    ASSERT_EQ(scalar("SELECT Amount FROM receipts WHERE unique_id = ?", {bobs}).toCurrency(), Currency::fromDollars(175));
    EXPECT_EQ(scalar("SELECT payment_number FROM receipts WHERE unique_id = ?", {bobs}).text(), "1002");
    drive::click(child<QPushButton>(receipts, "cmdClose"));

    // ---- amended without retyping anything ----
    long amendment = 0;
    twtest::inReportsWindow(*dialogs, *main, [&](QDialog& reports, QTreeView* list) {
        const int row = drive::rowOf(list, 0, QString::number(quarter));
        ASSERT_GE(row, 0);
        drive::clickRow(list, row);
        QCoreApplication::processEvents();
        boxes->clear();
        drive::nested(*dialogs, "frmReportInfo",
                      [&](QDialog& d) {
                          drive::showActive(&d);
                          // What the quarter recorded, for the treasurer to check: nothing is missing.
                          auto* sales = child<QTreeWidget>(&d, "lvwExemptSale");
                          auto* accounts = child<QTreeWidget>(&d, "lvwAccount");
                          EXPECT_EQ(drive::cells(sales, 2), QStringList{"16"});
                          EXPECT_EQ(drive::cells(sales, 3), QStringList{"$640.00"});
                          EXPECT_EQ(drive::cells(accounts, 3), QStringList{"$25.00"});
                          EXPECT_EQ(drive::cells(accounts, 4), QStringList{"$1,065.00"});
                          EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
                          drive::click(child<QPushButton>(&d, "cmdOk"));
                          EXPECT_FALSE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
                      },
                      [&] { drive::accessKey(&reports, 'm'); });
        amendment = long(scalar("SELECT max(unique_id) FROM comm_report_new").toLong());
    });
    ASSERT_GT(amendment, quarter);

    // ---- the amendment filed as a data file, and printed ----
    QString file;
    submit(*main, entryOf(amendment), "SAVE TO FILE", [&](QDialog& w) {
        drive::nested(*dialogs, "frmReportExport", [&](QDialog& exportWindow) {
            file = child<QLineEdit>(&exportWindow, "txtFilename")->text();
            drive::click(child<QPushButton>(&exportWindow, "cmdExport"));
            EXPECT_TRUE(telling->error.isEmpty()) << telling->error.toStdString();
        }, [&] { drive::accessKey(&w, 'O'); });
    });
    ASSERT_TRUE(file.startsWith(home.path())) << file.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    std::map<QString, std::vector<QStringList>> kinds;
    for (const QStringList& line : twtest::csvCells(f.readAll()))
        if (!line.isEmpty())
            kinds[line[0]].push_back(line);
    // The balances the treasurer typed for the quarter.
    ASSERT_EQ(kinds["~ACT"].size(), 1u);
    EXPECT_EQ(kinds["~ACT"][0].mid(5, 3), (QStringList{"CHK1", "25.0000", "1065.0000"}));
    // The period: exempt sales, total receipts and the ending balance of the books.
    const auto period = std::find_if(kinds["~SUM"].begin(), kinds["~SUM"].end(),
                                     [](const QStringList& s) { return s.value(4) == "RP"; });
    ASSERT_NE(period, kinds["~SUM"].end());
    EXPECT_EQ(period->value(44), "640.0000") << "exempt sales";
    EXPECT_EQ(period->value(11), "1065.0000") << "total receipts";
    EXPECT_EQ(period->value(6), "1065.0000") << "ending balance";
    // Bob's receipt as the books hold it now, its check number without the pasted controls.
    QStringList bobsLine;
    for (const QStringList& r : kinds["~REC"])
        if (r.value(14) == "175.0000")
            bobsLine = r;
    ASSERT_FALSE(bobsLine.isEmpty());
    EXPECT_EQ(bobsLine.value(12), "1002");

    QStringList pages;
    twtest::inReportsWindow(*dialogs, *main, [&](QDialog& reports, QTreeView*) {
        tw::ui::PrinterChoice target;
        target.outputFile = folder() + "/amendment.pdf";
        printerChooser->answer = target;
        twtest::viewEveryPageAndPrint(*dialogs, reports, amendment);
        pages = twtest::pdfPageTexts(target.outputFile);
    });
    const QString summary = pages.filter("KDF-1100").join(u'\f');
    EXPECT_TRUE(summaryLine(summary, "12. Exempt sales", "640.00", "640.00")) << summary.toStdString();
    EXPECT_TRUE(summaryLine(summary, "13. Total receipts", "1,065.00", "1,065.00")) << summary.toStdString();
    EXPECT_TRUE(summaryLine(summary, "22. Ending balance", "1,065.00", "1,065.00")) << summary.toStdString();
    const QString cover = pages.value(0);
    EXPECT_TRUE(cover.contains(QRegularExpression("CHK1\\s+25\\.00"))) << cover.toStdString();
    main->close();
}

}
