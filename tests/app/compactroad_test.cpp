// Tried as a new user would: another program holds a write lock on the book and File > Compact
// Database is chosen; the one box says the book is in use and the program keeps working. Once the
// other program lets go, a receipt is added through its window and saved, a second compaction goes
// through, and the report updated afterwards carries the receipt on its page.
#include "EntryRoadFixture.h"
#include "EntrySteps.h"
#include "OtherProgram.h"
#include "ReportEngines.h"
#include "ReportSteps.h"
#include "ShortBusyWait.h"
#include "TarnwickApp.h"
#include "modGlobal.h"

#include <QFileInfo>
#include <QPointer>
#include <QTreeView>

using drive::child;

namespace {

class CompactRoad : public twtest::EntryRoadFixture {
protected:
    void SetUp() override
    {
        EntryRoadFixture::SetUp();
        ReportEngines::Install();
        // Started as the program starts: the compaction opens the books again through the same steps.
        TarnwickApp::installStartupHooks();
    }
    void TearDown() override
    {
        TarnwickApp::releaseMainWindow();
        modGlobal::SetStartupHooks({});
        EntryRoadFixture::TearDown();
    }
};

TEST_F(CompactRoad, ARefusedCompactionLeavesTheProgramWorkingAndTheNextOneGoesThrough)
{
    const long c = addCommittee({{"Comm_name", "ALDER COUNTY PARTY"}, {"comm_type_code", "PTY"}, {"comm_level_code", "S"},
                                 {"party_group_code", "EXE"}, {"tav_id", "PTY-000456-A-001"}, {"election_cycle_length", 2},
                                 {"last_election_year", 2026}, {"org_date", "2020-01-01"}});
    addAccount(c, "CHK1");
    const long ann = addPerson("ANN", "LEE", {{"name_type_code", "IND"}});
    const long report = insert("comm_report_new", {{"Committee_id", c}, {"report_year", 2024}, {"type_code", "DIS"},
                                                   {"Sub_type_code", "QTR1"}, {"Sub_type_desc", "FIRST QUARTER"},
                                                   {"schedule_code", "S"}, {"start_date", "2024-01-01"},
                                                   {"end_date", "2024-03-31"}, {"form_version_Code", "2007"},
                                                   {"has_updated_info", true}, {"Enter_date", "2024-04-02"}});
    exec("UPDATE comm_report_new SET Group_id = unique_id WHERE unique_id = ?", {report});
    modGlobal::ReleaseGlobals();
    ASSERT_TRUE(modGlobal::Main()) << twtest::describeBoxes(*boxes).toStdString();
    frmCommittee* main = TarnwickApp::mainWindow();
    ASSERT_TRUE(main);
    drive::showActive(main);
    ASSERT_EQ(CurrentCommittee::ID(), c);
    boxes->clear();

    // Another program in the middle of a write, for longer than the compaction waits.
    const twtest::ShortBusyWait shortWait;
    twtest::OtherProgram other;
    ASSERT_TRUE(other.helper({"hold", dataFile(), "wal"}));
    ASSERT_TRUE(other.waitForLine("held")) << other.lines().join('\n').toStdString();
    drive::choose(child<QAction>(main, "mnuFileCompact"));
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error attempting to compact the database.\r\n"));
    EXPECT_TRUE(boxes->shown[0].text.contains("is in use by another program")) << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(modGlobal::gDBConnection1 && modGlobal::gDBConnection2 && modGlobal::gCommitteeInfo);
    EXPECT_EQ(CurrentCommittee::ID(), c);

    // The other program lets go; the receipt is typed in and stored.
    ASSERT_TRUE(other.finish());
    boxes->clear();
    QPointer<QWidget> receipts = twtest::openList(main, "mnuInfoReceipts", 1);
    ASSERT_TRUE(receipts);
    twtest::addFromTheList(*dialogs, receipts, "frmReceipt", [&](QDialog& d) {
        findInNameBook(d, ann, "ANN LEE");
        twtest::typeReceiptPayment(d, "150", "2/10/2024");
        drive::click(child<QPushButton>(&d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << "the receipt was not stored: " << twtest::describeBoxes(*boxes).toStdString();
    });
    const long receipt = long(scalar("SELECT unique_id FROM receipts WHERE Name_ID = ? AND Amount = 1500000", {ann}).toLong());
    ASSERT_GT(receipt, 0);
    EXPECT_EQ(drive::rowCount(child<QTreeView>(receipts, "lvTrans")), 1);
    drive::click(child<QPushButton>(receipts, "cmdClose"));

    // Compact again: it goes through, on the same committee.
    boxes->clear();
    drive::choose(child<QAction>(main, "mnuFileCompact"));
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_FALSE(QFileInfo::exists(dataFile() + ".new"));
    EXPECT_EQ(CurrentCommittee::ID(), c);
    EXPECT_EQ(scalar("PRAGMA integrity_check").text(), "ok");

    // Update the report: the receipt is on its page.
    twtest::inReportsWindow(*dialogs, *main, [&](QDialog& reports, QTreeView* list) {
        ASSERT_EQ(drive::rowCount(list), 1);
        drive::clickRow(list, 0);
        QCoreApplication::processEvents();
        drive::click(child<QPushButton>(&reports, "cmdUpdate"));
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Report Updated");
    });
    EXPECT_EQ(scalar("SELECT has_updated_info FROM comm_report_new WHERE unique_id = ?", {report}).toLong(), 0);
    EXPECT_EQ(rowTexts("SELECT original_id, amount + 0 FROM \"2002_Report_Receipt\" WHERE report_id = ? AND is_prior = 0",
                       {report}),
              QStringList{QString("%1|1500000").arg(receipt)});
}

}
