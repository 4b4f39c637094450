// The road of a new treasurer entering a backlog: the reports of two quarters made in the Reports
// window, the second following the first, their receipts and expenditures typed into the entry
// windows, then "&Update Selected Report" on the second quarter while the first was never
// updated. The first is brought up to date on the way and the second begins where it ends;
// viewed and printed to a PDF file, every line of the second quarter's summary page is the sum
// worked out by hand from the books.
#include "CurrentCommittee.h"
#include "EntryRoadFixture.h"
#include "EntrySteps.h"
#include "PdfText.h"
#include "PrintRows.h"
#include "ReportEngines.h"
#include "ReportSteps.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTreeView>
#include <map>

using drive::child;
using tw::Currency;

namespace {

class BacklogRoad : public twtest::EntryRoadFixture {
protected:
    void SetUp() override
    {
        EntryRoadFixture::SetUp();
        ReportEngines::Install();
        ASSERT_TRUE(twtest::linkReports(folder()));
    }
    void inReportsWindow(QWidget* main, const std::function<void(QDialog&, QTreeView*)>& steps)
    {
        twtest::inReportsWindow(*dialogs, *main, steps);
    }
    long lastReport() { return long(scalar("SELECT max(unique_id) FROM comm_report_new").toLong()); }
    void receipt(QWidget* list, long who, const QString& shown, const char* amount, const char* date)
    {
        twtest::addFromTheList(*dialogs, list, "frmReceipt", [&](QDialog& d) {
            findInNameBook(d, who, shown);
            twtest::typeReceiptPayment(d, amount, date);
            drive::click(child<QPushButton>(&d, "cmdAddClose"));
            EXPECT_FALSE(d.isVisible()) << "the receipt was not stored: " << twtest::describeBoxes(*boxes).toStdString();
        });
    }
    void expenditure(QWidget* list, long who, const QString& shown, const char* amount, const char* date)
    {
        twtest::addFromTheList(*dialogs, list, "frmExpenditure", [&](QDialog& d) {
            findInNameBook(d, who, shown);
            twtest::typeExpenditurePayment(d, amount, date);
            drive::accessKey(&d, 'A');   // &Add Close
            EXPECT_FALSE(d.isVisible()) << "the expenditure was not stored: " << twtest::describeBoxes(*boxes).toStdString();
        });
    }
};

TEST_F(BacklogRoad, TheSecondQuarterUpdatedFirstBeginsWhereTheFirstEnds)
{
    auto main = startWithParty(false);
    const long ann = addPerson("ANN", "LEE", {{"name_type_code", "IND"}, {"m_state", "QV"}});
    const long bob = addPerson("BOB", "SMALL", {{"name_type_code", "IND"}, {"m_state", "QV"}});
    const long printer = addPerson("JOHN", "ALDER", {{"name_type_code", "IND"}, {"m_state", "QV"}});

    // The two reports of the backlog, the second following the first.
    long q1 = 0, q2 = 0;
    inReportsWindow(main.get(), [&](QDialog& w, QTreeView*) {
        twtest::createReport(*dialogs, w, "First Quarter Plus", "2024",
                             [&](QDialog& d) { drive::type(child<QLineEdit>(&d, "txtFundraiserCount"), "0"); });
        q1 = lastReport();
        twtest::createFollowingReport(*dialogs, w, "Second Quarter", "2024 First Quarter Plus", "2024");
        q2 = lastReport();
    });
    ASSERT_GT(q1, 0);
    ASSERT_GT(q2, q1);
    ASSERT_EQ(scalar("SELECT previous_group_id FROM comm_report_new WHERE unique_id = ?", {q2}).toLong(), q1);
    // The party's calendar: the first report through 02/17/2024, the second from the day after.
    ASSERT_EQ(rowTexts("SELECT date(start_date), date(end_date) FROM comm_report_new ORDER BY unique_id"),
              (QStringList{"2024-01-01|2024-02-17", "2024-02-18|2024-06-30"}));

    // The periods' books: Ann's 500.00 and the printer's 200.00 in the first; Ann's 300.00,
    // Bob's 20.00 (small: reported in aggregate) and the printer's 400.00 in the second.
    QPointer<QWidget> receipts = openList(main.get(), "mnuInfoReceipts", 1);
    ASSERT_TRUE(receipts);
    receipt(receipts, ann, "ANN LEE", "500", "2/5/2024");
    receipt(receipts, ann, "ANN LEE", "300", "5/5/2024");
    receipt(receipts, bob, "BOB SMALL", "20", "5/6/2024");
    QPointer<QWidget> spent = openList(main.get(), "mnuInfoExpenditures", 2);
    ASSERT_TRUE(spent);
    drive::choose(child<QComboBox>(spent, "cboType"), "OPERATING EXPENDITURE");
    expenditure(spent, printer, "JOHN ALDER", "200", "2/10/2024");
    expenditure(spent, printer, "JOHN ALDER", "400", "5/10/2024");
    ASSERT_EQ(scalar("SELECT count(*) FROM receipts").toLong() + scalar("SELECT count(*) FROM expenditures").toLong(), 5)
        << twtest::describeBoxes(*boxes).toStdString();

    // The second quarter updated first, then viewed and printed.
    const QString file = folder() + "/SECOND QUARTER.pdf";
    tw::ui::PrinterChoice target;
    target.outputFile = file;
    printerChooser->answer = target;
    inReportsWindow(main.get(), [&](QDialog& w, QTreeView* list) {
        twtest::updateSelectedReport(*boxes, w, q2);
        for (long r : {q1, q2})
            EXPECT_EQ(drive::cell(list, drive::rowOf(list, 0, QString::number(r)), 2), "N") << "report " << r;
        twtest::viewEveryPageAndPrint(*dialogs, w, q2);
    });
    EXPECT_FALSE(flagged(q1));
    EXPECT_FALSE(flagged(q2));

    // Every line of the summary page, by hand: the first quarter ends at 0 + 500 - 200 = 300.00;
    // the second receives 20.00 in aggregate and 300.00 itemised and spends 400.00, ending at
    // 220.00; the cycle holds both quarters from its beginning balance of 0.
    QString summary;
    for (const QString& page : twtest::pdfPageTexts(file))
        if (page.contains("KDF-1100"))
            summary = page;
    ASSERT_FALSE(summary.isEmpty());
    std::map<QString, QStringList> expected{
        {"1", {"300.00", "0.00"}},   {"2", {"20.00", "20.00"}},   {"3", {"300.00", "800.00"}},
        {"13", {"320.00", "820.00"}}, {"14", {"400.00", "600.00"}}, {"21", {"400.00", "600.00"}},
        {"22", {"220.00", "220.00"}},
    };
    const QRegularExpression line(QStringLiteral(R"(^\s*(\d+[a-z]?)\.\s+\S.*?\s+(-?[\d,]*\d\.\d\d)\s+(-?[\d,]*\d\.\d\d)\s*$)"));
    int lines = 0;
    for (const QString& text : summary.split(QChar('\n'))) {
        const auto m = line.match(text);
        if (!m.hasMatch())
            continue;
        ++lines;
        const QStringList want = expected.count(m.captured(1)) ? expected[m.captured(1)] : QStringList{"0.00", "0.00"};
        EXPECT_EQ((QStringList{m.captured(2), m.captured(3)}), want) << text.toStdString();
    }
    EXPECT_EQ(lines, 33) << summary.toStdString();
}

}
