// The road a new user takes to the filing data file: in the Reports window, select the quarter and
// press "For STAV Use"; the report is rebuilt, the export window proposes its name in the home
// folder, Export writes it and says where; the Reports window says the export is finished.
#include "CurrentCommittee.h"
#include "EnginesFixture.h"
#include "WindowDriver.h"
#include "ReportExportLibrary.h"
#include "TemporaryHome.h"
#include "frmCommittee.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>

namespace {

// The export library itself, telling how the export ended, for a failure's message.
class Telling : public ReportExportLibrary {
public:
    QString error;
    void ExportEnded(bool result, const tw::ErrorInfo& e) override
    {
        if (!result)
            error = QString("%1 %2: %3").arg(e.number).arg(e.source, e.description);
    }
};

class ExportRoad : public twtest::EnginesFixture {
protected:
    std::shared_ptr<Telling> telling = std::make_shared<Telling>();
    twtest::TemporaryHome home;
    void SetUp() override
    {
        EnginesFixture::SetUp();
        ASSERT_TRUE(home.isValid());
        ReportExportLibrary::Install(telling);
    }
    void TearDown() override
    {
        ReportExportLibrary::Install(nullptr);
        EnginesFixture::TearDown();
    }
};

TEST_F(ExportRoad, SaveTheQuartersReportForTheAgencyFromTheReportsWindow)
{
    // A committee has its own entry in the name book, as its information window requires.
    const long own = addName("FRIENDS OF QUARVEL", true, {{"name_type_code", "PAC"}});
    const long committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"Name_ID", own}, {"comm_type_code", "PAC"},
                                         {"comm_level_code", "S"}, {"tav_id", "ABC-123456-P-001"},
                                         {"election_cycle_length", 2}, {"last_election_year", 2026}});
    const long anna = addPerson("ANNA", "BELL", {{"name_type_code", "IND"}, {"m_state", "QV"}});
    const long shop = addName("PRINT SHOP", true, {{"name_type_code", "ORG"}});
    insert("receipts", {{"Committee_id", committee}, {"Name_ID", anna}, {"type_code", "GEN"},
                        {"Amount", tw::Currency::fromDollars(250)}, {"trans_date", "2024-02-10"}, {"payment_form", "CHK"}});
    insert("expenditures", {{"Committee_id", committee}, {"Name_ID", shop}, {"type_code", "OPER"},
                            {"Amount", tw::Currency::fromDollars(90)}, {"trans_date", "2024-03-01"}});
    const long quarter = insert("comm_report_new", {{"Committee_id", committee}, {"report_year", 2024}, {"type_code", "DIS"},
                                                    {"Sub_type_code", "QTR1"}, {"Sub_type_desc", "FIRST QUARTER"},
                                                    {"amendment_sequence", 0}, {"start_date", "2024-01-01"},
                                                    {"end_date", "2024-03-31"}, {"form_version_Code", "2007"},
                                                    {"has_updated_info", true}});
    exec("update comm_report_new set Group_id = unique_id where unique_id = ?", {quarter});
    const QString file = home.path() + "/ABC-123456-P-001_2024_QTR1_0_03312024.twd";

    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    ASSERT_EQ(CurrentCommittee::ID(), committee);
    drive::nested(*dialogs, "frmReportList", [&](QDialog& reports) {
        QTreeView* list = reports.findChild<QTreeView*>("lvReport");
        drive::clickRow(list, drive::rowOf(list, 0, QString::number(quarter)));
        QCoreApplication::processEvents();
        QPushButton* forAgency = reports.findChild<QPushButton*>("cmdExport");
        ASSERT_EQ(forAgency->text(), "For STAV Use");
        drive::nested(*dialogs, "frmReportExport", [&](QDialog& w) {
            EXPECT_EQ(w.windowTitle(), "Export Report");
            EXPECT_EQ(w.findChild<QLineEdit*>("txtFilename")->text(), file);
            QPushButton* exportButton = w.findChild<QPushButton*>("cmdExport");
            ASSERT_EQ(exportButton->text(), "&Export");
            drive::click(exportButton);
        }, [&] { drive::click(forAgency); });
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Export Successful!") << telling->error.toStdString();
        EXPECT_EQ(boxes->shown[0].text, "The file can be found in the following folder: \r\n\t" + home.path()
                                            + "/\r\nunder the filename of:\r\n\tABC-123456-P-001_2024_QTR1_0_03312024.twd\r\n");
        EXPECT_EQ(reports.findChild<QStatusBar*>("sbReport")->currentMessage(), "Export is finished.");
        drive::click(reports.findChild<QPushButton*>("cmdClose"));
    }, [&] { drive::choose(main.findChild<QAction*>("mnuReportView")); });

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("~HDR,\"4.12.0\",\"Tarnwick v.4.4.33\",\",\",\"~\",\"\"\"\",\"Y\",\"Y\"\r\n"));
    const long names = scalar("select count(*) from report_name where Report_id = ?", {quarter}).toLong();
    EXPECT_GE(names, 2);
    EXPECT_EQ(bytes.count("\r\n~NAM,"), names);
    EXPECT_EQ(bytes.count("\r\n~CVR,"), 1);
    EXPECT_TRUE(bytes.contains("\"ANNA\",\"\",\"BELL\"")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\"PRINT SHOP\""));
}

}
