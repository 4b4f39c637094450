// The road of a treasurer who takes an endorser off a loan: the quarter holding the loan viewed and
// printed with both endorsers; the loan opened from the receipts list, one endorser deleted in its
// endorser list, and the loan window left with Cancel. The endorser list wrote at once, so the
// quarter is marked as having new information, and viewed again it prints the endorser who is left
// and not the one taken off.
#include "CurrentCommittee.h"
#include "EntryRoadFixture.h"
#include "EntrySteps.h"
#include "PdfText.h"
#include "PrintRows.h"
#include "ReportEngines.h"
#include "ReportSteps.h"
#include "frmCommittee.h"

#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>

using drive::child;
using tw::Currency;

namespace {

class EndorserRoad : public twtest::EntryRoadFixture {
protected:
    void SetUp() override
    {
        EntryRoadFixture::SetUp();
        ReportEngines::Install();
        ASSERT_TRUE(twtest::linkReports(folder()));
    }
    // The quarter viewed page by page from the Reports window and printed to `name`.pdf; the
    // pages of its loan schedule.
    QString printedLoans(frmCommittee& main, long report, const QString& name)
    {
        const QString pdf = folder() + "/" + name + ".pdf";
        tw::ui::PrinterChoice target;
        target.outputFile = pdf;
        printerChooser->answer = target;
        twtest::inReportsWindow(*dialogs, main, [&](QDialog& w, QTreeView*) { twtest::viewEveryPageAndPrint(*dialogs, w, report); });
        return twtest::formPages(twtest::pdfPageTexts(pdf), "KDF-1410").join(u'\f');
    }
};

TEST_F(EndorserRoad, AnEndorserTakenOffALoanLeftWithCancelIsOffTheNextPrintedReport)
{
    auto main = startWithParty(false);
    const long c = CurrentCommittee::ID();
    const long bank = addName("FIRST BANK OF ALDER", true, {{"name_type_code", "FIN"}, {"m_state", "QV"}});
    const long loan = addBookRow("receipts", c, {{"type_code", "LOAN"}, {"Name_ID", bank}, {"Amount", Currency::fromDollars(5000)},
                                                 {"trans_date", "2026-05-10"}, {"payment_form", "CHK"},
                                                 {"Account_Code", "CHK1"}});
    auto endorser = [&](const char* first, const char* last) {
        const long who = addPerson(first, last, {{"name_type_code", "IND"}, {"m_state", "QV"}});
        return addBookRow("receipts_endorsers", c, {{"receipt_id", loan}, {"Name_ID", who}, {"is_amount", true},
                                                    {"Amount", Currency::fromDollars(2500)}});
    };
    endorser("GUS", "BELL");
    const long rose = endorser("ROSE", "HILL");
    const long quarter = addFlaggedReport(c, {{"report_year", 2026}, {"Sub_type_code", "QTR2"},
                                              {"Sub_type_desc", "SECOND QUARTER"}, {"schedule_code", "S"},
                                              {"start_date", "2026-04-01"}, {"end_date", "2026-06-30"}});

    const QString before = printedLoans(*main, quarter, "BEFORE");
    EXPECT_TRUE(before.contains("GUS BELL") && before.contains("ROSE HILL")) << before.toStdString();
    ASSERT_FALSE(flagged(quarter));

    // The loan's endorser list: Rose Hill's row clicked, Delete, Close; then the loan's Cancel.
    QPointer<QWidget> list = openList(main.get(), "mnuInfoReceipts", 1);
    ASSERT_TRUE(list);
    drive::choose(child<QComboBox>(list, "cboType"), "LOAN PROCEEDS");
    twtest::editTheOnlyRow(*dialogs, list, "frmReceipt", [&](QDialog& d) {
        drive::nested(*dialogs, "frmItemList",
                      [&](QDialog& items) {
                          drive::showActive(&items);
                          QTreeView* endorsers = child<QTreeView>(&items, "lvListItem");
                          ASSERT_EQ(drive::rowCount(endorsers), 2);
                          drive::clickRow(endorsers, drive::rowOf(endorsers, 0, QString::number(rose)));
                          drive::click(child<QPushButton>(&items, "cmdDelete"));
                          EXPECT_EQ(drive::rowCount(endorsers), 1);
                          drive::click(child<QPushButton>(&items, "cmdClose"));
                      },
                      [&] { drive::click(child<QPushButton>(&d, "cmdItems")); });
        drive::click(child<QPushButton>(&d, "cmdCancel"));
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(count("receipts_endorsers", "receipt_id = ?", {loan}), 1);
    EXPECT_TRUE(flagged(quarter)) << "the report holding the loan's date";

    const QString after = printedLoans(*main, quarter, "AFTER");
    EXPECT_TRUE(after.contains("GUS BELL")) << after.toStdString();
    EXPECT_FALSE(after.contains("ROSE HILL")) << after.toStdString();
    main->close();
}

}
