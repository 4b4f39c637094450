// The road a new user takes to a blank agency form: the main window's Reporting item "View/Print
// &Forms" (kept hidden, so its action is triggered), the forms window, "2100A" selected, "&View",
// the blank organisation statement in the viewer printed to a PDF file, and the window closed from
// its title bar.
#include "CsvCells.h"
#include "CurrentCommittee.h"
#include "EnginesFixture.h"
#include "PrintRows.h"
#include "ReportViewer.h"
#include "WindowDriver.h"
#include "frmCommittee.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QTreeView>

namespace {

// Each test starts with the reports linked into its folder and one state-level candidate committee
// stored. The member committee keeps that row's ID, to compare with what the windows take as
// current and to own the receipts a test adds.
class FormsRoad : public twtest::EnginesFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first because the two calls after it use its folder and its
        // database helpers. A failed ASSERT here makes GoogleTest skip the test body.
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
    // The chooser's answer has to be in place before Print is clicked in the viewer: it sends the
    // output to the file instead of a printer.
    printerChooser->answer = target;

    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    // Loading the main window has made the stored committee the current one. The OrgID check in
    // the forms window rests on this.
    ASSERT_EQ(CurrentCommittee::ID(), committee);
    QAction* forms = main.findChild<QAction*>("mnuReportForms");
    EXPECT_FALSE(forms->isVisible());
    // Qt counts a hidden item disabled: shown, it would be enabled.
    forms->setVisible(true);
    EXPECT_TRUE(forms->isEnabled());
    // Hidden again before it is triggered, so the road runs with the item in the state the window
    // gave it.
    forms->setVisible(false);
    EXPECT_EQ(forms->text(), "View/Print &Forms");
    EXPECT_TRUE(main.findChild<QAction*>("mnuReportDataList")->isEnabled());

    // Set inside the viewer's lambda and checked after the windows are gone. It stays 0 if the
    // viewer never came up, so the final check for 1 covers that too.
    int previewPages = 0;
    // The last lambda opens the window and the one before it works the window while it is open, so
    // the code runs in the reverse of its reading order: trigger first, then these checks.
    drive::nested(*dialogs, "frmFormList", [&](QDialog& w) {
        EXPECT_EQ(w.windowTitle(), "TW Forms");
        EXPECT_EQ(w.property("OrgID").toLongLong(), committee);
        auto* list = w.findChild<QTreeView*>("lvForms");
        auto* view = w.findChild<QPushButton*>("cmdView");
        EXPECT_FALSE(view->isEnabled());
        // The row is looked up by its text in column 1, so the test doesn't depend on where the
        // form stands in the list.
        drive::clickRow(list, drive::rowOf(list, 1, "2100A"));
        // Whatever the click left in the event queue is handled before the button's state is read.
        QCoreApplication::processEvents();
        ASSERT_TRUE(view->isEnabled());
        drive::nested(*dialogs, "frmViewer", [&](QDialog& viewer) {
            EXPECT_EQ(viewer.windowTitle(), "TW Crystal Report Viewer");
            previewPages = viewer.findChild<tw::report::ReportViewer*>("CRView")->lastPageNumber();
            auto* bar = viewer.findChild<QToolBar*>("tbViewer");
            // The click goes to the button the toolbar made for the action, which also shows that
            // Print is really on the bar.
            drive::click(qobject_cast<QAbstractButton*>(bar->widgetForAction(viewer.findChild<QAction*>("Print"))));
            viewer.close();
        }, [&] { drive::accessKey(&w, 'V'); });
        w.close();   // the title bar's close box: the forms mode has no Close button
    }, [&] { forms->trigger(); });

    EXPECT_EQ(previewPages, 1);
    ASSERT_TRUE(QFile::exists(file));
    QProcess run;
    // The "-" sends the text to standard output and -layout keeps the page's arrangement. If
    // pdftotext can't be started the text is empty and the word checks below fail.
    run.start("pdftotext", {"-layout", file, "-"});
    run.waitForFinished(30000);
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    for (const char* words : {"KDF-2100A", "Statement of Organization: Candidate Committee", "Name of committee", "TREASURER",
                              "CERTIFICATION"})
        EXPECT_TRUE(text.contains(words)) << words << "\n" << text.toStdString();
    // This means something only together with the checks above, since an empty text would pass it
    // as well.
    EXPECT_FALSE(text.contains("FRIENDS OF ANN LEE")) << "a blank form shows no committee's data";
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

// Reporting > Data Lists: the individuals' contributions, sorted by amount, printed to a PDF file
// and exported; the CSV file read back holds the list's rows in its order.
TEST_F(FormsRoad, TheIndividualsContributionsPrintedAndExported)
{
    // Both people get the same address, so their rows differ just in name, date and amount.
    auto name = [&](const QString& first, const QString& last) {
        return addPerson(first, last, {{"m_address1", "1 MAIN ST"}, {"m_city", "FRANKFORT"}, {"m_state", "KY"},
                                       {"m_zip", "40601"}, {"m_is_us", true}});
    };
    const long ann = name("ANN", "LEE");
    const long bo = name("BO", "DIAZ");
    const long acme = addName("ACME CO");
    auto receipt = [&](long who, const char* amount, const char* date) {
        addBookRow("receipts", committee, {{"name_id", who}, {"type_code", "CON"}, {"Amount", *tw::Currency::parse(QString::fromLatin1(amount))},
                                           {"trans_date", date}});
    };
    // The amounts tell a numeric sort from the others. By value the order is -1250.00, 75.50,
    // 250.00; by text "$250.00" would come before "$75.50"; by date 250.00 would come first. The
    // 5000.00 from ACME CO must be filtered out.
    receipt(ann, "250.00", "2026-01-05");
    receipt(ann, "-1250.00", "2026-02-05");
    receipt(bo, "75.50", "2026-03-05");
    receipt(acme, "5000.00", "2026-03-06");
    const QString pdf = folder() + "/contributions.pdf";
    const QString csv = folder() + "/Contribution Information.csv";
    tw::ui::PrinterChoice target;
    target.outputFile = pdf;
    printerChooser->answer = target;
    // The export's file name is queued here, before the window that asks for it is opened.
    fileDialogs->expect(csv);

    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    QStringList listed;
    drive::nested(*dialogs, "frmFormList", [&](QDialog& w) {
        EXPECT_EQ(w.windowTitle(), "Data List");
        auto* list = w.findChild<QTreeView*>("lvForms");
        drive::click(w.findChild<QRadioButton*>("optContList"));
        drive::choose(w.findChild<QComboBox*>("cboNameFilter"), "Individuals");
        drive::accessKey(&w, 'A');
        // Four receipts were stored; the Individuals filter drops the one from ACME CO.
        ASSERT_EQ(drive::rowCount(list), 3);
        // Column 8 is the amount: the loop below skips column 0, and the eight cells it reads run
        // from name to amount. One click sorts ascending.
        drive::clickHeader(list, 8);
        for (int r = 0; r < drive::rowCount(list); ++r) {
            QStringList cells;
            for (int c = 1; c < list->model()->columnCount(); ++c)
                cells << drive::cell(list, r, c);
            listed << cells.join('|');
        }
        drive::nested(*dialogs, "frmViewer", [&](QDialog& viewer) {
            auto* bar = viewer.findChild<QToolBar*>("tbViewer");
            drive::click(qobject_cast<QAbstractButton*>(bar->widgetForAction(viewer.findChild<QAction*>("Print"))));
            viewer.close();
        }, [&] { drive::accessKey(&w, 'P'); });
        // Exported after the header click, so the file must follow the sorted order. The C key
        // then closes the window, which the forms mode can't do.
        drive::accessKey(&w, 'E');
        drive::accessKey(&w, 'C');
    }, [&] {
        QAction* lists = main.findChild<QAction*>("mnuReportDataList");
        EXPECT_EQ(lists->text(), "Data &Lists");
        ASSERT_TRUE(lists->isEnabled());
        lists->trigger();
    });

    EXPECT_EQ(listed, (QStringList{"ANN LEE|1 MAIN ST||FRANKFORT|KY|40601|02/05/2026|$-1,250.00",
                                   "BO DIAZ|1 MAIN ST||FRANKFORT|KY|40601|03/05/2026|$75.50",
                                   "ANN LEE|1 MAIN ST||FRANKFORT|KY|40601|01/05/2026|$250.00"}));
    QProcess run;
    run.start("pdftotext", {"-layout", pdf, "-"});
    run.waitForFinished(30000);
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    for (const char* words : {"Contribution Amount Information", "ANN LEE", "BO DIAZ", "75.50"})
        EXPECT_TRUE(text.contains(words)) << words << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("ACME CO"));

    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto cells = twtest::csvCells(f.readAll());
    // One header row and three contributions.
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0], (QStringList{"Name", "Street 1", "Street 2", "City", "State", "Zip", "Date", "Amount"}));
    QStringList exported;
    for (size_t r = 1; r < cells.size(); ++r)
        exported << cells[r].join('|');
    // Same rows and order as on screen, but the amounts are plain numbers: "$-1,250.00" in the
    // list is "-1250.00" in the file.
    EXPECT_EQ(exported, (QStringList{"ANN LEE|1 MAIN ST||FRANKFORT|KY|40601|02/05/2026|-1250.00",
                                     "BO DIAZ|1 MAIN ST||FRANKFORT|KY|40601|03/05/2026|75.50",
                                     "ANN LEE|1 MAIN ST||FRANKFORT|KY|40601|01/05/2026|250.00"}));
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(FormsRoad, AProgramWithoutTheFormsWindowSaysSo)
{
    // The entry is removed before the menu item is triggered, so opening the window by this name
    // fails. No dialog is expected, hence no nested call below.
    tw::windows().remove("frmFormList");
    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    main.findChild<QAction*>("mnuReportForms")->trigger();
    // Asserted, not just expected, because the lines below index the first box.
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Cannot open forms list window.")) << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmCommittee.OpenFormsWindow]")) << boxes->shown[0].text.toStdString();
}

}
