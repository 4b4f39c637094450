// The road a new user takes to a blank agency form: the main window's Reporting item "View/Print
// &Forms" (kept hidden, so its action is triggered), the forms window, "2100A" selected, "&View",
// the blank organisation statement in the viewer printed to a PDF file, and the window closed from
// its title bar.
#include "CurrentCommittee.h"
#include "EnginesFixture.h"
#include "PrintRows.h"
#include "ReportViewer.h"
#include "WindowDriver.h"
#include "frmCommittee.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QToolBar>
#include <QTreeView>

namespace {

class FormsRoad : public twtest::EnginesFixture {
protected:
    void SetUp() override
    {
        EnginesFixture::SetUp();
        ASSERT_TRUE(twtest::linkReports(folder()));
        committee = addCommittee({{"comm_name", "FRIENDS OF ANN LEE"}, {"tav_id", "CNC-000123-S-001"},
                                  {"comm_type_code", "CNC"}, {"comm_level_code", "S"}});
    }
    long committee = 0;
};

TEST_F(FormsRoad, ABlankOrganisationStatementToAPdfFile)
{
    const QString file = folder() + "/kdf-2100A.pdf";
    tw::ui::PrinterChoice target;
    target.outputFile = file;
    printerChooser->answer = target;

    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    ASSERT_EQ(CurrentCommittee::ID(), committee);
    QAction* forms = main.findChild<QAction*>("mnuReportForms");
    EXPECT_FALSE(forms->isVisible());
    EXPECT_TRUE(forms->isEnabled());
    EXPECT_EQ(forms->text(), "View/Print &Forms");
    EXPECT_FALSE(main.findChild<QAction*>("mnuReportDataList")->isEnabled()) << "the data lists come later";

    int previewPages = 0;
    drive::nested(*dialogs, "frmFormList", [&](QDialog& w) {
        EXPECT_EQ(w.windowTitle(), "TW Forms");
        EXPECT_EQ(w.property("OrgID").toLongLong(), committee);
        auto* list = w.findChild<QTreeView*>("lvForms");
        auto* view = w.findChild<QPushButton*>("cmdView");
        EXPECT_FALSE(view->isEnabled());
        drive::clickRow(list, drive::rowOf(list, 1, "2100A"));
        QCoreApplication::processEvents();
        ASSERT_TRUE(view->isEnabled());
        drive::nested(*dialogs, "frmViewer", [&](QDialog& viewer) {
            EXPECT_EQ(viewer.windowTitle(), "TW Crystal Report Viewer");
            previewPages = viewer.findChild<tw::report::ReportViewer*>("CRView")->lastPageNumber();
            auto* bar = viewer.findChild<QToolBar*>("tbViewer");
            drive::click(qobject_cast<QAbstractButton*>(bar->widgetForAction(viewer.findChild<QAction*>("Print"))));
            viewer.close();
        }, [&] { drive::accessKey(&w, 'V'); });
        w.close();   // the title bar's close box: the forms mode has no Close button
    }, [&] { forms->trigger(); });

    EXPECT_EQ(previewPages, 1);
    ASSERT_TRUE(QFile::exists(file));
    QProcess run;
    run.start("pdftotext", {"-layout", file, "-"});
    run.waitForFinished(30000);
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    for (const char* words : {"KDF-2100A", "Statement of Organization: Candidate Committee", "Name of committee", "TREASURER",
                              "CERTIFICATION"})
        EXPECT_TRUE(text.contains(words)) << words << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("FRIENDS OF ANN LEE")) << "a blank form shows no committee's data";
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(FormsRoad, AProgramWithoutTheFormsWindowSaysSo)
{
    tw::windows().remove("frmFormList");
    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    main.findChild<QAction*>("mnuReportForms")->trigger();
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Cannot open forms list window.")) << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmCommittee.OpenFormsWindow]")) << boxes->shown[0].text.toStdString();
}

}
