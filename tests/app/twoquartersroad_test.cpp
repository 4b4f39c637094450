// The road of a new treasurer through two quarters, tried as a new user would: the two reports made
// in the Reports window, the second following the first; into the entry windows the first
// quarter's debt to the printer paid off on the quarter's first day, a bank loan and the interest
// paid on it, a small gift of a contributor and a large one, then the second quarter's gift that
// takes the small contributor past the limit. "&Update Selected Report" on the second quarter;
// each quarter viewed page by page and printed to a PDF file, and saved for the agency with "For
// STAV Use". On each, every total of the paper is the lines above it, the cycle's column ends where
// the period's does, and the file lists what the paper lists (PaperAndFile.h).
#include "CurrentCommittee.h"
#include "EntryRoadFixture.h"
#include "EntrySteps.h"
#include "PaperAndFile.h"
#include "PdfText.h"
#include "PrintRows.h"
#include "ReportEngines.h"
#include "ExportTelling.h"
#include "ReportSteps.h"
#include "TemporaryHome.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTreeView>

using drive::child;

namespace {

class TwoQuartersRoad : public twtest::EntryRoadFixture {
protected:
    void SetUp() override
    {
        EntryRoadFixture::SetUp();
        ReportEngines::Install();
        ASSERT_TRUE(twtest::linkReports(folder()));
        ASSERT_TRUE(home.isValid());
        ReportExportLibrary::Install(telling);
    }
    void TearDown() override
    {
        ReportExportLibrary::Install(nullptr);
        EntryRoadFixture::TearDown();
    }
    long lastReport() { return long(scalar("SELECT max(unique_id) FROM comm_report_new").toLong()); }
    // The receipt of `type` ("" for the list's own) typed into the receipt window from the list.
    void receipt(QWidget* list, const char* type, long who, const QString& shown, const char* amount, const char* date)
    {
        twtest::addFromTheList(*dialogs, list, "frmReceipt", [&](QDialog& d) {
            if (*type)
                drive::choose(child<QComboBox>(&d, "cboType"), type);
            findInNameBook(d, who, shown);
            twtest::typeReceiptPayment(d, amount, date);
            drive::click(child<QPushButton>(&d, "cmdAddClose"));
            EXPECT_FALSE(d.isVisible()) << "the receipt was not stored: " << twtest::describeBoxes(*boxes).toStdString();
        });
    }
    // An expenditure of the list's type, linked to the only loan or debt the link picker lists.
    void linkedExpenditure(QWidget* list, const char* amount, const char* date)
    {
        twtest::addFromTheList(*dialogs, list, "frmExpenditure", [&](QDialog& d) {
            twtest::pickTheOnlyLink(*dialogs, d);
            twtest::typeExpenditurePayment(d, amount, date);
            drive::click(child<QPushButton>(&d, "cmdAddClose"));
            EXPECT_FALSE(d.isVisible()) << "the expenditure was not stored: " << twtest::describeBoxes(*boxes).toStdString();
        });
    }
    // In the open Reports window: the report selected and "For STAV Use"; the export window's
    // Export writes the file it proposes, which is returned.
    QString saveForTheAgency(QDialog& reports, long report)
    {
        QTreeView* list = reports.findChild<QTreeView*>("lvReport");
        drive::clickRow(list, drive::rowOf(list, 0, QString::number(report)));
        QCoreApplication::processEvents();
        QPushButton* forAgency = reports.findChild<QPushButton*>("cmdExport");
        EXPECT_EQ(forAgency->text(), "For STAV Use");
        QString file;
        boxes->clear();
        drive::nested(*dialogs, "frmReportExport",
                      [&](QDialog& w) {
                          file = w.findChild<QLineEdit*>("txtFilename")->text();
                          drive::click(w.findChild<QPushButton*>("cmdExport"));
                      },
                      [&] { drive::click(forAgency); });
        EXPECT_EQ(boxes->shown.empty() ? QString() : boxes->shown.back().title, "Export Successful!")
            << twtest::describeBoxes(*boxes).toStdString() << telling->error.toStdString();
        return file;
    }

    twtest::TemporaryHome home;
    std::shared_ptr<twtest::ExportTelling> telling = std::make_shared<twtest::ExportTelling>();
};

TEST_F(TwoQuartersRoad, EachQuarterOnPaperAndInTheFileAddsUpAndListsTheSameRows)
{
    auto main = startWithParty(false);
    // The party has its own entry in the name book, as its information window requires.
    exec("UPDATE comm_info SET Name_ID = ? WHERE unique_id = ?",
         {addName("ALDER COUNTY PARTY", true, {{"name_type_code", "PTY"}}), CurrentCommittee::ID()});
    const long ann = addPerson("ANN", "SMALL", {{"name_type_code", "IND"}, {"m_state", "QV"}});
    const long bob = addPerson("BOB", "LARGE", {{"name_type_code", "IND"}, {"m_state", "QV"}});
    const long bank = addName("FIRST BANK OF ALDER", true, {{"name_type_code", "FIN"}});
    const long printer = addName("ALDER PRINTING", true, {{"name_type_code", "ORG"}});

    // The two reports, the second following the first: the party's calendar gives the first
    // through 02/17/2024 and the second from the day after through 06/30/2024.
    long q1 = 0, q2 = 0;
    twtest::inReportsWindow(*dialogs, *main, [&](QDialog& w, QTreeView*) {
        twtest::createReport(*dialogs, w, "First Quarter Plus", "2024",
                             [&](QDialog& d) { drive::type(child<QLineEdit>(&d, "txtFundraiserCount"), "0"); });
        q1 = lastReport();
        twtest::createFollowingReport(*dialogs, w, "Second Quarter", "2024 First Quarter Plus", "2024");
        q2 = lastReport();
    });
    ASSERT_GT(q2, q1);
    ASSERT_EQ(rowTexts("SELECT date(start_date), date(end_date) FROM comm_report_new ORDER BY unique_id"),
              (QStringList{"2024-01-01|2024-02-17", "2024-02-18|2024-06-30"}));

    // The printer's old debt of 80.00, from December.
    drive::choose(child<QAction>(main.get(), "mnuInfoDebts"));
    QPointer<QWidget> debts = shownList(3);
    ASSERT_TRUE(debts) << "the debts list did not open";
    drive::showActive(debts);
    drive::choose(child<QComboBox>(debts, "cboType"), "DEBT OWED BY THE COMMITTEE");
    twtest::addFromTheList(*dialogs, debts, "frmDebt", [&](QDialog& d) {
        findInNameBook(d, printer, "ALDER PRINTING");
        drive::type(child<QLineEdit>(&d, "txtStartDate"), "12/1/2023");
        drive::type(child<QPlainTextEdit>(&d, "txtDescription"), "yard signs");
        twtest::typeOldDebt(*dialogs, d, "80");
        drive::click(child<QPushButton>(&d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
    });
    ASSERT_EQ(scalar("SELECT count(*) FROM debts").toLong(), 1);

    // The first quarter's receipts: the bank's loan, Ann's small gift, Bob's large one; the
    // second quarter's: Ann's gift that takes her past the limit.
    QPointer<QWidget> receipts = openList(main.get(), "mnuInfoReceipts", 1);
    ASSERT_TRUE(receipts);
    receipt(receipts, "LOAN PROCEEDS", bank, "FIRST BANK OF ALDER", "1000", "1/5/2024");
    receipt(receipts, "GENERAL CONTRIBUTION", ann, "ANN SMALL", "30", "1/10/2024");
    receipt(receipts, "GENERAL CONTRIBUTION", bob, "BOB LARGE", "500", "1/20/2024");
    receipt(receipts, "GENERAL CONTRIBUTION", ann, "ANN SMALL", "40", "3/5/2024");
    // The debt paid off on the first quarter's first day, and the loan's interest paid.
    QPointer<QWidget> spent = openList(main.get(), "mnuInfoExpenditures", 2);
    ASSERT_TRUE(spent);
    drive::choose(child<QComboBox>(spent, "cboType"), "DEBT PAYMENT");
    linkedExpenditure(spent, "80", "1/1/2024");
    drive::showActive(spent);
    drive::choose(child<QComboBox>(spent, "cboType"), "INTEREST PAYMENT ON A LOAN");
    linkedExpenditure(spent, "12.34", "2/1/2024");
    ASSERT_EQ(rowTexts("SELECT type_code || ' ' || (Amount / 10000.0) || ' ' || date(trans_date) FROM receipts "
                       "UNION ALL SELECT type_code || ' ' || (Amount / 10000.0) || ' ' || date(trans_date) FROM expenditures"),
              (QStringList{"LOAN 1000.0 2024-01-05", "GEN 30.0 2024-01-10", "GEN 500.0 2024-01-20", "GEN 40.0 2024-03-05",
                           "DEBT 80.0 2024-01-01", "INTR 12.34 2024-02-01"}))
        << twtest::describeBoxes(*boxes).toStdString();

    // The second quarter updated, which brings the first up to date on the way; each viewed and
    // printed, then saved for the agency.
    struct Quarter {
        long report;
        QString pdf;
        QString filed;
    };
    Quarter quarters[] = {{q1, folder() + "/FIRST QUARTER.pdf", {}}, {q2, folder() + "/SECOND QUARTER.pdf", {}}};
    twtest::inReportsWindow(*dialogs, *main, [&](QDialog& w, QTreeView*) {
        twtest::updateSelectedReport(*boxes, w, q2);
        for (Quarter& q : quarters) {
            tw::ui::PrinterChoice target;
            target.outputFile = q.pdf;
            printerChooser->answer = target;
            twtest::viewEveryPageAndPrint(*dialogs, w, q.report);
            q.filed = saveForTheAgency(w, q.report);
        }
    });

    for (const Quarter& q : quarters) {
        SCOPED_TRACE(q.pdf.toStdString());
        const QStringList paper = twtest::pdfPageTexts(q.pdf);
        const twtest::FiledFile file = twtest::FiledFile::read(q.filed);
        ASSERT_FALSE(paper.isEmpty());
        ASSERT_FALSE(file.isEmpty()) << q.filed.toStdString();
        twtest::expectPaperAndFileAgree(q.report, paper, file);
    }

    // What the treasurer looks for: the debt paid on the first day on the first quarter's debt
    // schedule and in its file; the interest in the second quarter's cycle column (line 20a), and
    // the two ending balances of that page alike; Ann's first gift listed again on the second
    // quarter's individual contributions as an earlier one, on paper and in the file; the loan
    // never.
    const QStringList first = twtest::pdfPageTexts(quarters[0].pdf), second = twtest::pdfPageTexts(quarters[1].pdf);
    EXPECT_TRUE(first.filter("KDF-1610").join(u'\f').contains("ALDER PRINTING"));
    EXPECT_EQ(twtest::FiledFile::read(quarters[0].filed).records("DBT").size(), 1u);
    const auto lines = twtest::summaryLines(second);
    ASSERT_TRUE(lines.count("20a") && lines.count("22"));
    EXPECT_EQ(lines.at("20a"), (std::vector<QString>{"0.00", "12.34"}));
    EXPECT_EQ(lines.at("22").front(), lines.at("22").back());
    const QString individuals = second.filter("KDF-1210").join(u'\f');
    EXPECT_TRUE(individuals.contains("ANN SMALL") && individuals.contains("01/10/2024")) << individuals.toStdString();
    QStringList earlier;
    const twtest::FiledFile secondFiled = twtest::FiledFile::read(quarters[1].filed);
    for (const QStringList& r : secondFiled.records("REC"))
        if (r.value(9) == u"1")
            earlier << r.value(3) + u'|' + r.value(5) + u'|' + r.value(14);
    EXPECT_EQ(earlier, (QStringList{"ANN SMALL|GEN|30.0000"}));
    main->close();
}

}
