// The road a new user takes to a printed report: choose the committee, Reporting > Report
// Information, select the 2007 report, "View Report [not for submitting]", page through the cover,
// the further accounts and the summary in the viewer, press Print, choose the PDF file target, and
// read the file: the three forms with the committee's figures.
#include "CurrentCommittee.h"
#include "EnginesFixture.h"
#include "PdfText.h"
#include "PrintRows.h"
#include "WindowDriver.h"
#include "frmCommittee.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace {

// Both tests work the program's own windows and then read the printed PDF back as text. The
// printer chooser's answer is planted before the step that prints, because the chooser is asked
// while that step is still running. Message boxes are collected in boxes->shown, so an empty list
// there means that no step raised one.
class PrintRoad : public twtest::WithPrintRows<twtest::EnginesFixture> {
protected:
    void SetUp() override
    {
        WithPrintRows<twtest::EnginesFixture>::SetUp();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
        // to open a viewer after the reports failed to link.
        ASSERT_TRUE(twtest::linkReports(folder()));
    }
    // The list of that kind the main window shows.
    static QWidget* shownList(long kind)
    {
        // The object name alone does not settle which list is meant, so the TransType property
        // must match as well. Hidden windows are also among the top-level widgets, hence the
        // visibility check. With no match the result is null, which the caller must check before
        // using it.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == "frmTransList" && t->isVisible() && t->property("TransType").toLongLong() == kind)
                return t;
        return nullptr;
    }
};

TEST_F(PrintRoad, ViewTheReportAndPrintItToAPdfFile)
{
    const twtest::Seeded2007 s = seed2007Report();
    const QString file = folder() + "/FIRST QUARTER.pdf";
    tw::ui::PrinterChoice target;
    target.outputFile = file;
    printerChooser->answer = target;

    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    // The report picked below belongs to the seeded committee, so the test stops here if the main
    // window has settled on another one.
    ASSERT_EQ(CurrentCommittee::ID(), s.committee);
    QStringList seen;
    // The last argument is the step that opens the window, and the callback before it runs while
    // that window is open. The menu choice at the bottom therefore comes before the clicks written
    // here.
    drive::nested(*dialogs, "frmReportList", [&](QDialog& reports) {
        QTreeView* list = reports.findChild<QTreeView*>("lvReport");
        // The row is found by the report's id in column 0, not by its position, so the order of
        // the list does not matter.
        drive::clickRow(list, drive::rowOf(list, 0, QString::number(s.report)));
        // Events still queued from the selection are delivered before the button's state is read.
        QCoreApplication::processEvents();
        auto* view = reports.findChild<QPushButton*>("cmdView");
        ASSERT_TRUE(view->isEnabled()) << "the facade and the viewer are part of the program";
        EXPECT_EQ(view->text(), "&View Report\n[not for submitting]");
        drive::nested(*dialogs, "frmViewer", [&](QDialog& viewer) {
            EXPECT_EQ(viewer.windowTitle(), "TW Crystal Report Viewer");
            auto* page = viewer.findChild<QLabel*>("lblPage");
            // The caption is read before moving, after the toolbar button and after Page Down, so
            // both ways forward are covered. If one of them did nothing, a caption would repeat,
            // such as "Page 2 of 3" twice, and the comparison below would fail.
            seen << page->text();
            drive::click(viewer.findChild<QToolButton*>("cmdNextPage"));
            seen << page->text();
            drive::pressKey(&viewer, Qt::Key_PageDown);
            seen << page->text();
            auto* bar = viewer.findChild<QToolBar*>("tbViewer");
            // QToolBar makes its own button for an action. Clicking that widget takes the path a
            // user takes, where triggering the action would pass the button by.
            drive::click(qobject_cast<QAbstractButton*>(bar->widgetForAction(viewer.findChild<QAction*>("Print"))));
        }, [&] { drive::click(view); });
        drive::click(reports.findChild<QPushButton*>("cmdClose"));
    }, [&] { drive::choose(main.findChild<QAction*>("mnuReportView")); });

    EXPECT_EQ(seen, (QStringList{"Page 1 of 3", "Page 2 of 3", "Page 3 of 3"}));
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(printerChooser->askedMaxPage, 3);
    ASSERT_TRUE(QFile::exists(file));
    const QStringList pages = twtest::pdfPages(file);
    // value() gives an empty string past the end of the list, so a PDF with too few pages fails
    // the text checks below instead of reading out of range.
    const QString cover = pages.value(0), accounts = pages.value(1), summary = pages.value(2);
    for (const char* t : {"KDF-1000", "FRIENDS OF O'BRIEN", "CNC-001234-S-001", "01/01/2026", "03/31/2026", "PAT TREASURER"})
        EXPECT_TRUE(cover.contains(t)) << t << "\n" << cover.toStdString();
    for (const char* t : {"KDF-1010", "THIRD TRUST COMPANY", "EVT1", "75.25"})
        EXPECT_TRUE(accounts.contains(t)) << t << "\n" << accounts.toStdString();
    for (const char* t : {"KDF-1100", "1,234.50", "5,678.90"})
        EXPECT_TRUE(summary.contains(t)) << t << "\n" << summary.toStdString();
    EXPECT_TRUE(pages.value(3).isEmpty()) << "three pages";
}

// The exempt sales plan's form: Preview shows it in the viewer; Submit prints it to the PDF file
// chosen, says where to mail it and stamps the plan submitted.
TEST_F(PrintRoad, ThePlanIsPreviewedAndSubmitted)
{
    const long party = addCommittee({{"Comm_name", "ALDER COUNTY PARTY"}, {"comm_type_code", "PTY"}, {"comm_level_code", "S"},
                                     {"party_group_code", "EXE"}, {"tav_id", "PTY-000456-A-001"}, {"org_date", "2020-01-01"}});
    const long plan = insert("exempt_sales", {{"Committee_id", party}, {"Plan_desc", "BAKE SALE"}, {"approved", true},
                                              {"start_date", "2026-05-01"}, {"end_date", "2026-05-31"},
                                              {"Date_effective", "2020-01-01"}});
    // The group id is the row's own id, which is known only once the insert has returned it.
    exec("update exempt_sales set Group_id = unique_id where unique_id = ?", {plan});
    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    drive::choose(main.findChild<QAction*>("mnuInfoSales"));
    QWidget* plans = shownList(7);
    ASSERT_TRUE(plans) << "the plans list did not open";
    drive::showActive(plans);
    drive::click(plans->findChild<QPushButton*>("cmdDisplay"));
    QTreeView* rows = plans->findChild<QTreeView*>("lvTrans");
    drive::clickRow(rows, drive::rowOf(rows, 0, QString::number(plan)));
    auto* preview = plans->findChild<QPushButton*>("cmdExemptSalePreview");
    ASSERT_TRUE(preview->isEnabled());
    // The viewer is only dismissed here, nothing is printed, so the submit date read below must
    // still be null.
    drive::nested(*dialogs, "frmViewer", [](QDialog& v) { v.reject(); }, [&] { drive::click(preview); });
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(scalar("select submit_date from exempt_sales where unique_id = ?", {plan}).isNull());

    const QString file = folder() + "/plan.pdf";
    tw::ui::PrinterChoice target;
    target.outputFile = file;
    printerChooser->answer = target;
    drive::click(plans->findChild<QPushButton*>("cmdExemptSaleSubmit"));
    // The count has run since the start of the test, so 1 also shows that Preview did not ask for
    // a printer.
    EXPECT_EQ(printerChooser->calls, 1);
    const QString plan1 = twtest::pdfPageText(file, 1);
    EXPECT_TRUE(plan1.contains("BAKE SALE")) << plan1.toStdString();
    // The size is asserted first because shown[0] must not be read from an empty list.
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick - Email Instructions");
    EXPECT_FALSE(scalar("select submit_date from exempt_sales where unique_id = ?", {plan}).isNull());
    main.close();
}

}
