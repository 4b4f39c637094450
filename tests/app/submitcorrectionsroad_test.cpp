// The road of a treasurer who corrects the books after the quarter's last update and then files
// it from the main window's "Save Official Report": a contributor's street changed in the name
// book (which flags no report), or the bank account's balances typed into the submission window's
// "Edit &Account". The filed file and the printed cover carry what the treasurer corrected, not
// what the last update saw.
#include "CsvCells.h"
#include "CurrentCommittee.h"
#include "EnginesFixture.h"
#include "PdfText.h"
#include "PrintRows.h"
#include "ReportRebuild.h"
#include "ReportSteps.h"
#include "TemporaryHome.h"
#include "WindowDriver.h"
#include "frmCommittee.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <memory>

using drive::child;

namespace {

const QString kQuarter = "2024 FIRST QUARTER [01/01/2024 - 03/31/2024]";

class SubmitCorrectionsRoad : public twtest::EnginesFixture {
protected:
    twtest::TemporaryHome home;
    long committee = 0;
    long anna = 0;
    long quarter = 0;
    QString file;
    std::unique_ptr<frmCommittee> main;

    // A committee with its account CHK1, Anna's contribution of the first quarter of 2024 from
    // 12 OLD ROAD, and the quarter brought up to date as Update in the Reports window does; then
    // the main window.
    void SetUp() override
    {
        EnginesFixture::SetUp();
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(twtest::linkReports(folder()));
        const long own = addName("FRIENDS OF QUARVEL", true, {{"name_type_code", "PAC"}});
        committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"Name_ID", own}, {"comm_type_code", "PAC"},
                                  {"comm_level_code", "S"}, {"tav_id", "ABC-123456-P-001"},
                                  {"election_cycle_length", 2}, {"last_election_year", 2026}});
        addAccount(committee, "CHK1", {{"name_id", addName("ALDER SAVINGS BANK")}});
        anna = addPerson("ANNA", "BELL", {{"name_type_code", "IND"}, {"m_is_us", true}, {"m_address1", "12 OLD ROAD"},
                                          {"m_city", "ALDERTON"}, {"m_state", "QV"}, {"m_zip", "55501"}});
        insert("receipts", {{"Committee_id", committee}, {"Name_ID", anna}, {"type_code", "GEN"}, {"account_code", "CHK1"},
                            {"Amount", tw::Currency::fromDollars(250)}, {"trans_date", "2024-02-10"}, {"payment_form", "CHK"}});
        quarter = addFlaggedReport(committee);
        chooseCommittee(committee);
        long version = 0;
        ASSERT_TRUE(
            ReportRebuild::Create()->CheckForReportUpdate(*ReportHeader::Read(committee, quarter), version, true, false))
            << twtest::describeBoxes(*boxes).toStdString();
        ASSERT_FALSE(flagged(quarter));
        file = home.path() + "/ABC-123456-P-001_2024_QTR1_0_03312024.twd";

        main = std::make_unique<frmCommittee>();
        main->Load();
        drive::showActive(main.get());
        ASSERT_EQ(CurrentCommittee::ID(), committee);
    }
    void TearDown() override
    {
        main.reset();
        EnginesFixture::TearDown();
    }

    // Files the quarter dated 06/15/2026 by `method`, after `before` did its part in the window;
    // the export window's proposed file is exported. Fails the test unless the window closed.
    void submit(const QString& method, const std::function<void(QDialog&)>& before = {})
    {
        drive::nested(*dialogs, "frmSubmit", [&](QDialog& w) {
            drive::showActive(&w);
            drive::choose(child<QComboBox>(&w, "cboReport"), kQuarter);
            if (before)
                before(w);
            drive::choose(child<QComboBox>(&w, "cboMethod"), method);
            drive::type(child<QLineEdit>(&w, "txtSubmitDate"), "06/15/2026");
            drive::nested(*dialogs, "frmReportExport", [&](QDialog& exportWindow) {
                EXPECT_EQ(child<QLineEdit>(&exportWindow, "txtFilename")->text(), file);
                drive::click(child<QPushButton>(&exportWindow, "cmdExport"));
            }, [&] { drive::accessKey(&w, 'O'); });
            EXPECT_FALSE(w.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
        }, [&] { drive::choose(main->findChild<QAction*>("mnuReportSubmit")); });
        EXPECT_EQ(scalar("select cast(submit_date as text) from comm_report_new where unique_id = ?", {quarter}).text(),
                  "2026-06-15");
    }

    // The filed file's records of one kind, each a list of its fields (the kind first).
    std::vector<QStringList> records(const QString& kind) const
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        std::vector<QStringList> out;
        for (const QStringList& line : twtest::csvCells(f.readAll()))
            if (!line.isEmpty() && line[0] == "~" + kind)
                out.push_back(line);
        return out;
    }
};

TEST_F(SubmitCorrectionsRoad, AStreetChangedInTheNameBookIsTheOneFiled)
{
    // Anna has moved: her street corrected in the name book, from the main window.
    drive::nested(*dialogs, "frmNameList", [&](QDialog& names) {
        drive::showActive(&names);
        QCheckBox* all = child<QCheckBox>(&names, "chkIncludeAll");
        if (!all->isChecked())
            drive::click(all);
        drive::retype(child<QLineEdit>(&names, "txtName"), "BELL");
        drive::click(child<QPushButton>(&names, "cmdDisplay"));
        QTreeView* list = child<QTreeView>(&names, "lvNameList");
        const int row = drive::rowOf(list, 0, QString::number(anna));
        ASSERT_GE(row, 0) << drive::cells(list, 0).join(",").toStdString();
        drive::clickRow(list, row);
        drive::nested(*dialogs, "frmNameAddress", [&](QDialog& name) {
            drive::showActive(&name);
            drive::clickTab(child<QTabWidget>(&name, "SSTabNameInfo"), 1);   // "Mailing Address"
            drive::retype(child<QLineEdit>(&name, "txtMailingStreet1"), "34 NEW STREET");
            drive::click(child<QPushButton>(&name, "cmdOk"));
            EXPECT_FALSE(name.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
        }, [&] { drive::click(child<QPushButton>(&names, "cmdEdit")); });
        drive::click(child<QPushButton>(&names, "cmdCancel"));
    }, [&] { drive::choose(main->findChild<QAction*>("mnuInfoNameList")); });
    ASSERT_EQ(scalar("SELECT m_address1 FROM name_info WHERE unique_id = ?", {anna}).text(), "34 NEW STREET")
        << twtest::describeBoxes(*boxes).toStdString();
    ASSERT_FALSE(flagged(quarter)) << "the name book flags no report";

    submit("SAVE TO FILE");
    QStringList streets;
    for (const QStringList& name : records("NAM"))
        if (name.contains("BELL"))
            streets << (name.contains("34 NEW STREET") ? "34 NEW STREET" : name.contains("12 OLD ROAD") ? "12 OLD ROAD" : "?");
    EXPECT_EQ(streets, QStringList{"34 NEW STREET"});
}

TEST_F(SubmitCorrectionsRoad, BalancesTypedIntoEditAccountAreTheOnesFiledAndPrinted)
{
    const QString cover = folder() + "/cover.pdf";
    tw::ui::PrinterChoice target;
    target.outputFile = cover;
    printerChooser->answer = target;

    submit("SAVE TO FILE, PRINT COVER", [&](QDialog& w) {
        // The balances the bank's statements give.
        twtest::typeAccountBalances(*dialogs, w, "1000", "1616.23");
        QTreeWidget* accounts = child<QTreeWidget>(&w, "lvwAccount");
        EXPECT_EQ(drive::cells(accounts, 3), QStringList{"$1,000.00"});
        EXPECT_EQ(drive::cells(accounts, 4), QStringList{"$1,616.23"});
    });

    // The account's record: its beginning and ending balance in fields 6 and 7.
    const auto acts = records("ACT");
    ASSERT_EQ(acts.size(), 1u) << "the file " << file.toStdString();
    ASSERT_GE(acts[0].size(), 8);
    EXPECT_EQ(acts[0][6], "1000.0000");
    EXPECT_EQ(acts[0][7], "1616.2300");
    // The printed cover: the account with its beginning balance.
    const QStringList pages = twtest::pdfPageTexts(cover);
    ASSERT_FALSE(pages.isEmpty()) << cover.toStdString();
    EXPECT_TRUE(pages.first().contains("Cover Page")) << pages.first().toStdString();
    const QStringList lines = pages.first().split('\n');
    const auto chk1 = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.contains("CHK1"); });
    ASSERT_NE(chk1, lines.end()) << pages.first().toStdString();
    EXPECT_EQ(chk1->simplified(), "CHK1 1,000.00");
}

}
