// The road a new user takes to the Reports window: choose a committee, Reporting > Report
// Information, look at the reports, sort them, delete an unsubmitted one, close; the main window
// no longer lists it.
#include "CurrentCommittee.h"
#include "ProgramWindows.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "frmCommittee.h"
#include "frmReportList.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>

using tw::Value;

namespace {

class ReportsRoad : public twtest::TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        ProgramWindows::Register();
    }
    long report(long committee, const QString& sub, const QString& desc, const QString& start, const Value& submitted = {})
    {
        const long id = insert("comm_report_new", {{"Committee_id", committee}, {"report_year", 2024}, {"type_code", "DIS"},
                                                   {"Sub_type_code", sub}, {"Sub_type_desc", desc}, {"amendment_sequence", 0},
                                                   {"start_date", start}, {"submit_date", submitted},
                                                   {"filing_method_desc", submitted.isNull() ? Value() : Value("PAPER")},
                                                   {"form_version_Code", "2007"}});
        exec("update comm_report_new set Group_id = unique_id where unique_id = ?", {id});
        return id;
    }
};

TEST_F(ReportsRoad, DeleteAReportFromTheReportsWindow)
{
    const long committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"comm_type_code", "PAC"},
                                         {"comm_level_code", "S"}, {"tav_id", "ABC-123456-P-001"}});
    report(committee, "QTR1", "FIRST QUARTER", "2024-01-01", "2024-04-10");
    const long second = report(committee, "QTR2", "SECOND QUARTER", "2024-04-01");
    report(committee, "QTR3", "THIRD QUARTER", "2024-07-01");

    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    ASSERT_EQ(CurrentCommittee::ID(), committee);   // the only committee is chosen
    QTreeView* mainList = main.findChild<QTreeView*>("lvReports");
    const QStringList mainNames = drive::cells(mainList, 4);
    ASSERT_EQ(mainNames, (QStringList{"2024 THIRD QUARTER", "2024 SECOND QUARTER", "2024 FIRST QUARTER"}));

    QAction* reportView = main.findChild<QAction*>("mnuReportView");
    ASSERT_TRUE(main.findChild<QMenu*>("mnuReport")->menuAction()->isEnabled());
    ASSERT_EQ(reportView->text(), "&Report Information");

    drive::nested(*dialogs, "frmReportList", [&](QDialog& d) {
        auto& w = static_cast<frmReportList&>(d);
        EXPECT_EQ(w.CommitteeID(), committee);
        EXPECT_EQ(w.Mode(), WindowMode::Edit);
        EXPECT_EQ(w.CommitteeType(), "PAC");
        QTreeView* list = w.findChild<QTreeView*>("lvReport");
        EXPECT_EQ(drive::cells(list, 4), mainNames);
        drive::clickHeader(list, 7);
        EXPECT_EQ(drive::cells(list, 7), (QStringList{"01/01/2024", "04/01/2024", "07/01/2024"}));
        drive::clickHeader(list, 7);
        EXPECT_EQ(drive::cells(list, 7), (QStringList{"07/01/2024", "04/01/2024", "01/01/2024"}));
        drive::clickRow(list, drive::rowOf(list, 0, QString::number(second)));
        QCoreApplication::processEvents();
        drive::click(w.findChild<QPushButton*>("cmdDelete"));
        EXPECT_EQ(drive::cells(list, 4), (QStringList{"2024 THIRD QUARTER", "2024 FIRST QUARTER"}));
        EXPECT_TRUE(list->selectionModel()->selectedRows().isEmpty());
        EXPECT_EQ(w.findChild<QStatusBar*>("sbReport")->currentMessage(), "2 Reports Listed.");
        drive::click(w.findChild<QPushButton*>("cmdClose"));
    }, [&] { drive::choose(reportView); });

    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(CurrentCommittee::ID(), committee);
    EXPECT_EQ(drive::cells(mainList, 4), (QStringList{"2024 THIRD QUARTER", "2024 FIRST QUARTER"}));
    EXPECT_EQ(scalar("select count(*) from comm_report_new where unique_id = ?", {second}).toLong(), 0);
}

}
