// The report viewer window: its caption and toolbar, the page orientation of each kind of form,
// printing from its toolbar and from the viewer's own button with copies and page ranges to the
// PDF file target, what Cancel, Save, Redo and a failing print show, paging by button and key, the
// page painted at its zoom, a report of thousands of pages, and its size.
#include "PrintingFixture.h"

#include "FullFolder.h"

#include "PrintingWindows.h"
#include "ReportApplication.h"
#include "ReportDocument.h"
#include "ReportEngine.h"
#include "ReportViewer.h"
#include "ShellWindows.h"
#include "WindowDriver.h"
#include "frmViewer.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

using namespace twtest;

namespace {

// A page for each numbered line, laid out upright.
const char* kSixPages = R"({
  "format": "twt-1", "kind": "form", "form": "KDF-TEST", "title": "Six pages",
  "columns": ["n"],
  "items": [{"type": "value", "id": "form", "rect": [36, 36, 200, 20], "value": "sys:form"},
            {"type": "value", "id": "page", "rect": [400, 36, 150, 14], "value": ["Sheet ", "sys:page", " of ", "sys:pages"]}],
  "lines": {"perPage": 1, "origin": [36, 100], "step": [0, 0],
            "items": [{"type": "value", "id": "n", "rect": [0, 0, 200, 14], "value": ["LINE ", "col:n"]}]}
})";

// What the viewer is given by its callers: a facade that has made its report.
class MadeReport : public ReportFacade {
public:
    // Runs the report at once, so the facade holds a made document before a viewer sees it. The
    // result stays in made_, which made() checks.
    MadeReport(const QString& folder, const QString& data, long formType, long reportType, int pages)
        : formType_(formType), reportType_(reportType)
    {
        engine_.ConnectDatabase(data, "", "", "", false, 1);
        // The name ends in .rpt although SetUp() writes six.twt; finding the template that belongs
        // to a report name is left to the engine.
        engine_.ReportFile("six.rpt");
        engine_.ReportFolder(folder);
        engine_.ReportSQL(
            QString("WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < %1) SELECT n FROM k").arg(pages));
        made_ = engine_.RunReport(&app_, true);
    }
    // What the constructor set up is not changed by these setters. Those for the report type and
    // form type do store their value, but the document already made stays as it is.
    void setOrgName(const QString&) override {}
    void setOrgID(long) override {}
    void setReportFilePath(const QString&) override {}
    void setReportType(long v) override { reportType_ = v; }
    void setFormType(long v) override { formType_ = v; }
    long FormType() const override { return formType_; }
    long ReportType() const override { return reportType_; }
    void ConnectionVariables(const QString&, const QString&, const QString&, const QString&, bool) override {}
    // Both forms of CreateReport do nothing, because the document was made in the constructor; a
    // call neither rebuilds nor replaces it.
    QString CreateReport() override { return {}; }
    QString CreateReport(const ReportHeader&) override { return {}; }
    // The pointer comes from engine_, a member of this object, so the tests keep the MadeReport
    // alive until the window that shows it is gone.
    QObject* ReportObject() const override { return engine_.Report(); }
    long made_ = 0;

private:
    long formType_, reportType_;
    // Declared before engine_, which is handed its address in RunReport(). Members are destroyed
    // in reverse order, so the engine goes while the application still exists; swapping the two
    // lines would reverse that.
    tw::report::ReportApplication app_;
    // mutable gives the const ReportObject() a non-const engine to call Report() on.
    mutable tw::report::ReportEngine engine_;
};

// Shared steps of the viewer tests. made() builds a facade, view() opens the window on it and runs
// the test's lambda while it is open, and printTo() settles beforehand what the printer dialog
// will answer. Results are then read from the PDFs, the recorded message boxes and the chooser's
// counters, mostly after the window has closed.
class Viewer : public PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        // Comes before any test asks the window registry for "frmViewer" by name, as view() does.
        PrintingWindows::Register();
        // The trailing slash matters: the file name is joined straight onto this string, and the
        // same string is given to the engine as its report folder.
        forms = folder() + "/forms/";
        QDir().mkpath(forms);
        QFile f(forms + "six.twt");
        // A fatal failure in SetUp() makes googletest skip the test body, so no test runs without
        // its template. The file is closed, and its bytes flushed, when `f` leaves scope at the
        // end of SetUp().
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kSixPages);
    }

    // The defaults, form 2005 with report type 4, are an upright pair in the orientation table
    // below. The caller owns the facade and must keep it until view() has returned.
    std::unique_ptr<MadeReport> made(long formType = 2005, long reportType = 4, int pages = 6)
    {
        auto r = std::make_unique<MadeReport>(forms, dataFile(), formType, reportType, pages);
        // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a
        // function that returns one. A failed run is therefore reported, and the test goes on with
        // the facade.
        EXPECT_EQ(r->made_, 1);
        return r;
    }

    // The viewer as its callers open it: made by name, loaded, given the facade, shown modal;
    // `steps` drive it while it is open.
    void view(ReportFacade& report, const std::function<void(frmViewer&)>& steps)
    {
        // Made without a parent, so this pointer is the owner and the window is destroyed when
        // view() returns. Nothing taken from it inside `steps` may be used afterwards; tests copy
        // out plain values such as stillOpen.
        std::unique_ptr<QObject> w = tw::windows().create("frmViewer", {}, nullptr);
        // invokeMethod finds Load by its name at run time, so a renamed or unexposed method would
        // still compile. This check turns that into a test failure.
        ASSERT_TRUE(w->metaObject()->indexOfMethod("Load()") >= 0);
        QMetaObject::invokeMethod(w.get(), "Load");
        // The variant carries just the address of the facade, not a copy. It is set before
        // ShowReport so that the window has its report by then.
        tw::WindowRegistry::setProperties(*w, {{"ReportSource", QVariant::fromValue(&report)}});
        // On failure an ASSERT here leaves view() but not the test that called it, so the checks
        // after view() still run and may fail as well.
        ASSERT_TRUE(QMetaObject::invokeMethod(w.get(), "ShowReport", Q_ARG(bool, true)));
        // ShowModal() does not return until the window closes, so the steps have to be handed over
        // before it is called. The cast is unchecked and relies on "frmViewer" naming a frmViewer.
        drive::nested(*dialogs, "frmViewer", [&](QDialog& d) { steps(static_cast<frmViewer&>(d)); },
                      [&] { ShellWindows::ShowModal(*w); });
    }

    // Finds the action by its object name, then the widget the toolbar made for it. Gives null if
    // the bar or action is missing, or if the widget is not a button.
    static QAbstractButton* toolbarButton(frmViewer& v, const char* key)
    {
        auto* bar = drive::child<QToolBar>(&v, "tbViewer");
        QAction* a = v.findChild<QAction*>(key);
        return a && bar ? qobject_cast<QAbstractButton*>(bar->widgetForAction(a)) : nullptr;
    }
    static tw::report::ReportViewer* crview(frmViewer& v) { return drive::child<tw::report::ReportViewer>(&v, "CRView"); }

    // Prints nothing itself: it replaces the chooser's answer, so it must come before the click or
    // key that prints. The page numbers are counted from 1 and include both ends; with allPages
    // true they can stay 0.
    void printTo(const QString& file, bool allPages = true, long from = 0, long to = 0, long copies = 1)
    {
        tw::ui::PrinterChoice c;
        c.outputFile = file;
        c.allPages = allPages;
        c.fromPage = from;
        c.toPage = to;
        c.copies = copies;
        printerChooser->answer = c;
    }

    QString forms;
};

TEST_F(Viewer, CaptionAndToolbar)
{
    auto report = made();
    view(*report, [&](frmViewer& v) {
        EXPECT_EQ(v.windowTitle(), "TW Crystal Report Viewer");
        EXPECT_EQ(v.objectName(), "frmViewer");
        const std::pair<const char*, const char*> tips[] = {{"Print", "Print the open report"},
                                                             {"Save", "Save the report to a file"},
                                                             {"Redo", "Refresf the viewed report"}};
        for (const auto& [key, tip] : tips) {
            QAbstractButton* b = toolbarButton(v, key);
            // Inside the lambda an ASSERT leaves just the lambda. The window is still closed in
            // the usual way and view() returns.
            ASSERT_TRUE(b) << key;
            EXPECT_EQ(b->toolTip(), tip);
            EXPECT_TRUE(b->isVisible());
        }
        EXPECT_EQ(crview(v)->lastPageNumber(), 6);
        EXPECT_EQ(drive::child<QLabel>(&v, "lblPage")->text(), "Page 1 of 6");
    });
}

TEST_F(Viewer, OrientationOfEachKindOfForm)
{
    // Both numbers are needed to tell the orientation: form 100 lies on its side with report types
    // 14 to 16 but stands upright with 13 and 17, while with type 4 it is the form that decides,
    // as 2004 against 2005.
    struct Case {
        long formType, reportType;
        bool landscape;
    } cases[] = {
        {1009, 3, true}, {1010, 3, true}, {2001, 4, true}, {2002, 4, true}, {2003, 4, true}, {2004, 4, true},
        {2009, 4, true}, {2010, 4, true}, {2019, 4, true}, {100, 14, true}, {100, 15, true}, {100, 16, true},
        {2005, 4, false}, {2007, 4, false}, {2006, 4, false}, {2167, 4, false}, {1005, 3, false}, {2209, 4, false},
        {1122, 9, false}, {100, 13, false}, {100, 17, false},
    };
    for (const Case& c : cases) {
        auto report = made(c.formType, c.reportType);
        // The document is fetched before the window opens, but its orientation is read while the
        // window is open. The template is the same upright one for each case, so a landscape
        // result comes from the form and report type and not from the template.
        auto* doc = qobject_cast<tw::report::ReportDocument*>(report->ReportObject());
        // Both numbers go into the name because form 100 occurs five times. With the form alone, a
        // file left by an earlier case could satisfy the existence check of a later one.
        const QString file = folder() + QString("/o%1-%2.pdf").arg(c.formType).arg(c.reportType);
        printTo(file);
        view(*report, [&](frmViewer& v) {
            EXPECT_EQ(doc->PageOrientation(), c.landscape ? 2 : 1) << c.formType << " " << c.reportType;
            drive::click(toolbarButton(v, "Print"));
        });
        ASSERT_TRUE(QFile::exists(file)) << c.formType;
        EXPECT_EQ(pdfLandscape(file), c.landscape) << c.formType << " " << c.reportType << ": " << pdfInfo(file, "Page size").toStdString();
        // The static rule is checked against the same expectation as the open document and the
        // printed file, so the three cannot drift apart.
        EXPECT_EQ(frmViewer::PrintsLandscape(c.formType, c.reportType), c.landscape);
    }
    // The printer dialog opens upright whatever the report prints in.
    EXPECT_TRUE(printerChooser->askedPortrait);
}

TEST_F(Viewer, PrintsThePagesAndCopiesChosen)
{
    auto report = made();
    const QString range = folder() + "/range.pdf", all = folder() + "/all.pdf", two = folder() + "/two.pdf";
    view(*report, [&](frmViewer& v) {
        // Three prints from one open window, each by another way in: the viewer's button, the
        // toolbar button and the access key. The chooser's answer is replaced before each.
        printTo(range, false, 3, 5);
        drive::click(drive::child<QToolButton>(crview(v), "cmdPrint"));   // the viewer's own button
        EXPECT_EQ(printerChooser->askedMaxPage, 6);
        printTo(all);
        drive::click(toolbarButton(v, "Print"));
        printTo(two, false, 2, 2, 2);
        drive::accessKey(&v, 'P');
    });
    const QStringList r = pdfPages(range);
    // The size is asserted before indexing, since reading past the end of the list is undefined.
    // Pages 3 to 5 give three entries, so r[0] is page 3 and r[2] is page 5.
    ASSERT_EQ(r.size(), 3);
    EXPECT_TRUE(r[0].contains("LINE 3"));
    EXPECT_TRUE(r[2].contains("LINE 5"));
    EXPECT_EQ(pdfPages(all).size(), 6);
    const QStringList copies = pdfPages(two);
    ASSERT_EQ(copies.size(), 2) << "two copies of page 2";
    EXPECT_TRUE(copies[1].contains("LINE 2"));
    EXPECT_EQ(printerChooser->calls, 3);
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
}

TEST_F(Viewer, CancelPrintsAndShowsNothing)
{
    auto report = made();
    view(*report, [&](frmViewer& v) {
        // With no answer in it, the chooser stands for a dialog that was cancelled.
        printerChooser->answer.reset();
        drive::click(toolbarButton(v, "Print"));
        drive::click(drive::child<QToolButton>(crview(v), "cmdPrint"));
    });
    // Two calls prove that both buttons did reach the dialog; without this, clicks that did
    // nothing would also leave no box and no file.
    EXPECT_EQ(printerChooser->calls, 2);
    EXPECT_TRUE(boxes->shown.empty());
    EXPECT_TRUE(QDir(folder()).entryList({"*.pdf"}).isEmpty());
}

TEST_F(Viewer, SaveAndRedoOnlySayTheyCannot)
{
    auto report = made();
    view(*report, [&](frmViewer& v) {
        drive::click(toolbarButton(v, "Save"));
        drive::accessKey(&v, 'R');
    });
    // Asserted before the boxes are indexed. They are recorded in the order shown, Save first and
    // then Redo through its access key.
    ASSERT_EQ(boxes->shown.size(), 2u);
    EXPECT_EQ(boxes->shown[0].title, "Report Save");
    EXPECT_EQ(boxes->shown[0].text, "Cannot save now!");
    EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Information);
    EXPECT_EQ(boxes->shown[1].title, "Report Refresh");
    EXPECT_EQ(boxes->shown[1].text, "Cannot refresh now!");
    EXPECT_EQ(printerChooser->calls, 0);
}

TEST_F(Viewer, FailedPrintIsShownAndTheWindowStays)
{
    auto report = made();
    // Kept outside the lambda because the window no longer exists once view() returns. Starting as
    // false, it also fails the test if the steps never ran.
    bool stillOpen = false;
    view(*report, [&](frmViewer& v) {
        // The folders on this path are not created, so the output file cannot be opened.
        printTo(folder() + "/no/such/folder/report.pdf");
        drive::click(toolbarButton(v, "Print"));
        stillOpen = v.isVisible();
    });
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].title, "Unable to print report or form.");
    EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Critical);
    // Just the start of the text is pinned: the place that caught the error, then the heading.
    // What follows the opening quote is left free.
    EXPECT_TRUE(boxes->shown[0].text.startsWith("frmViewer.CRView_PrintButtonClicked\r\n\r\nAn Error occurred in the '"))
        << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("Number: 482"));
}

// On a disk that fills up while the PDF is written, the box says why, no file takes the chosen
// name (an older one keeps its bytes) and the window stays for another try elsewhere.
TEST_F(Viewer, PrintingToAFullDiskSaysWhyAndLeavesNoFileUnderTheName)
{
    auto report = made();
    const QString full = folder() + "/full";
    ASSERT_TRUE(QDir().mkpath(full));
    QFile old(full + "/old.pdf");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("printed last week");
    old.close();
    // Comes after old.pdf has been written and closed, so the older file is whole before room in
    // the folder runs out.
    twtest::FullFolder::Fill(full, 2048);
    bool stillOpen = false;
    view(*report, [&](frmViewer& v) {
        // One name is new and the other is taken, which covers both outcomes: no file appears
        // under the first, and the second keeps its old content.
        for (const char* name : {"/report.pdf", "/old.pdf"}) {
            printTo(full + name);
            drive::click(toolbarButton(v, "Print"));
        }
        stillOpen = v.isVisible();
        // Clears the opener set on WholeFile before the last print, which goes to another folder
        // from the same window, still open after two failures.
        tw::WholeFile::setOpener({});
        printTo(folder() + "/report.pdf");
        drive::click(toolbarButton(v, "Print"));
    });
    EXPECT_TRUE(stillOpen);
    // Three prints but two boxes: the last one succeeds and adds none.
    ASSERT_EQ(boxes->shown.size(), 2u) << describeBoxes(*boxes).toStdString();
    for (const auto& box : boxes->shown) {
        EXPECT_EQ(box.title, "Unable to print report or form.");
        EXPECT_TRUE(box.text.contains("Description: The file \"" + full + "/")) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(".pdf\" could not be written: No space left on device")) << box.text.toStdString();
    }
    // Hidden files are listed too, so a partly written file left behind under a dotted name would
    // fail the test as well.
    EXPECT_EQ(QDir(full).entryList(QDir::Files | QDir::Hidden), QStringList{"old.pdf"});
    QFile after(full + "/old.pdf");
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), "printed last week");
    EXPECT_EQ(pdfPages(folder() + "/report.pdf").size(), 6) << "the next print, where there is room, is whole";
}

TEST_F(Viewer, PagesAreMovedThroughByButtonAndKey)
{
    auto report = made();
    view(*report, [&](frmViewer& v) {
        tw::report::ReportViewer* c = crview(v);
        EXPECT_EQ(c->currentPage(), 1);
        // The buttons are disabled at the ends of the report: Previous on page 1 and, further
        // down, Next on page 6.
        EXPECT_FALSE(drive::child<QToolButton>(c, "cmdPreviousPage")->isEnabled());
        drive::click(drive::child<QToolButton>(c, "cmdNextPage"));
        EXPECT_EQ(c->currentPage(), 2);
        drive::click(drive::child<QToolButton>(c, "cmdLastPage"));
        EXPECT_EQ(c->currentPage(), 6);
        EXPECT_EQ(drive::child<QLabel>(c, "lblPage")->text(), "Page 6 of 6");
        EXPECT_FALSE(drive::child<QToolButton>(c, "cmdNextPage")->isEnabled());
        drive::pressKey(&v, Qt::Key_PageUp);
        EXPECT_EQ(c->currentPage(), 5);
        drive::accessKey(&v, 'F');
        EXPECT_EQ(c->currentPage(), 1);
        const double before = c->zoom();
        drive::choose(drive::child<QComboBox>(c, "cboZoom"), "200%");
        // Checks just that the choice changes the zoom; the exact factor is checked in
        // ThePageShownIsPaintedAtTheZoomChosen.
        EXPECT_NE(c->zoom(), before);
    });
}

TEST_F(Viewer, KeysMoveThroughThePagesFromThePage)
{
    auto report = made();
    view(*report, [&](frmViewer& v) {
        tw::report::ReportViewer* c = crview(v);
        EXPECT_TRUE(drive::child<QWidget>(c, "previewPages")->hasFocus()) << "the page has the keyboard when it shows";
        drive::pressKey(&v, Qt::Key_PageDown);
        EXPECT_EQ(c->currentPage(), 2);
        drive::pressKey(&v, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(c->currentPage(), 6);
        EXPECT_EQ(drive::child<QLabel>(c, "lblPage")->text(), "Page 6 of 6");
        // Moving past an end leaves the page where it is: Page Down on page 6 stays at 6, and Page
        // Up on page 1 stays at 1.
        drive::pressKey(&v, Qt::Key_PageDown);
        EXPECT_EQ(c->currentPage(), 6) << "nothing beyond the last page";
        drive::pressKey(&v, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(c->currentPage(), 1);
        drive::pressKey(&v, Qt::Key_PageUp);
        EXPECT_EQ(c->currentPage(), 1);
        // A click on a button leaves the keyboard on the page.
        drive::click(drive::child<QToolButton>(c, "cmdNextPage"));
        // From page 1 the click goes to 2 and this key to 3, which shows that the key still
        // reaches the pages after a button was clicked.
        drive::pressKey(&v, Qt::Key_PageDown);
        EXPECT_EQ(c->currentPage(), 3);
        EXPECT_EQ(drive::child<QLabel>(c, "lblPage")->text(), "Page 3 of 6");
    });
}

TEST_F(Viewer, ThePageShownIsPaintedAtTheZoomChosen)
{
    auto report = made();
    view(*report, [&](frmViewer& v) {
        tw::report::ReportViewer* c = crview(v);
        auto* page = drive::child<QAbstractScrollArea>(c, "previewPages");
        // Takes a new picture at each call, so it must be called again after each move. Pictures
        // are compared pixel by pixel, which works as long as the window keeps its size.
        auto shot = [&] { return page->viewport()->grab().toImage(); };
        const QImage first = shot();
        int ink = 0;
        // Counts dark pixels: the comparison adds 1 for a grey value below 64 on the scale of 0 to
        // 255 and 0 otherwise, so white paper and light greys do not count.
        for (int y = 0; y < first.height(); ++y)
            for (int x = 0; x < first.width(); ++x)
                ink += qGray(first.pixel(x, y)) < 64;
        EXPECT_GT(ink, 20) << "the page's words are painted";
        drive::click(drive::child<QToolButton>(c, "cmdNextPage"));
        EXPECT_NE(shot(), first) << "the next page shows its own line";
        drive::click(drive::child<QToolButton>(c, "cmdPreviousPage"));
        // Going to page 2 and back must give the very same picture, with nothing of the other page
        // left in it.
        EXPECT_EQ(shot(), first);
        // The page's width fills the view; the whole page fits it; at 200% it is scrolled both ways.
        EXPECT_EQ(page->horizontalScrollBar()->maximum(), 0);
        drive::choose(drive::child<QComboBox>(c, "cboZoom"), "Whole page");
        EXPECT_EQ(page->horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(page->verticalScrollBar()->maximum(), 0);
        // Kept for the comparison with "Page width" below: fitting the height as well makes the
        // whole page smaller than fitting the width alone.
        const double whole = c->zoom();
        drive::choose(drive::child<QComboBox>(c, "cboZoom"), "200%");
        // Exact comparison is sound here because 2.0 has an exact binary form.
        EXPECT_EQ(c->zoom(), 2.0);
        EXPECT_GT(page->horizontalScrollBar()->maximum(), 0);
        EXPECT_GT(page->verticalScrollBar()->maximum(), 0);
        drive::choose(drive::child<QComboBox>(c, "cboZoom"), "Page width");
        EXPECT_GT(c->zoom(), whole);
        EXPECT_EQ(page->horizontalScrollBar()->maximum(), 0);
    });
}

// The last page reached by Ctrl+End straight from the first is drawn as the one reached by Page
// Down from each page before it; the page before it is drawn otherwise.
TEST_F(Viewer, TheLastPageReachedAtOnceIsDrawnAsWhenPagedTo)
{
    auto report = made(2005, 4, 12);
    view(*report, [&](frmViewer& v) {
        tw::report::ReportViewer* c = crview(v);
        auto* page = drive::child<QAbstractScrollArea>(c, "previewPages");
        auto* label = drive::child<QLabel>(c, "lblPage");
        auto shot = [&] { return page->viewport()->grab().toImage(); };
        drive::pressKey(&v, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(label->text(), "Page 12 of 12");
        const QImage jumped = shot();
        drive::pressKey(&v, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(label->text(), "Page 1 of 12");
        QImage before;
        // Eleven Page Downs lead from page 1 to page 12. The picture is taken before each key, so
        // after the loop `before` holds page 11 while the view shows page 12.
        for (int n = 2; n <= 12; ++n) {
            before = shot();
            drive::pressKey(&v, Qt::Key_PageDown);
            EXPECT_EQ(label->text(), QString("Page %1 of 12").arg(n));
        }
        EXPECT_EQ(shot(), jumped);
        EXPECT_NE(before, jumped) << "page 11 shows its own line";
    });
}

// A report of thousands of pages opens at its first page, goes to its last and prints a range.
TEST_F(Viewer, ThousandsOfPagesShowAndPrintARange)
{
    // One row for a page, so 3000 rows make 3000 pages.
    auto report = made(2005, 4, 3000);
    const QString file = folder() + "/end.pdf";
    view(*report, [&](frmViewer& v) {
        tw::report::ReportViewer* c = crview(v);
        EXPECT_EQ(drive::child<QLabel>(c, "lblPage")->text(), "Page 1 of 3000");
        drive::pressKey(&v, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(drive::child<QLabel>(c, "lblPage")->text(), "Page 3000 of 3000");
        printTo(file, false, 2999, 3000);
        drive::click(toolbarButton(v, "Print"));
        EXPECT_EQ(printerChooser->askedMaxPage, 3000);
    });
    const QStringList pages = pdfPages(file);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("LINE 2999"));
    EXPECT_TRUE(pages[1].contains("LINE 3000"));
    // A printed range keeps the numbering of the whole report: the second page of this PDF reads
    // 3000 of 3000, not 2 of 2.
    EXPECT_TRUE(pages[1].contains("Sheet 3000 of 3000"));
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
}

TEST_F(Viewer, KeepsItsOpeningSizeAsItsLeast)
{
    auto report = made();
    view(*report, [&](frmViewer& v) {
        const QSize opening = v.size();
        const int viewerWidth = crview(v)->width();
        v.resize(opening.width() - 200, opening.height() - 150);
        // Lets the pending resize and layout events run before the sizes are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(v.size(), opening);
        v.resize(opening.width() + 300, opening.height() + 100);
        QCoreApplication::processEvents();
        EXPECT_EQ(v.size(), QSize(opening.width() + 300, opening.height() + 100));
        // The whole 300 pixels added to the window go to the viewer, so nothing beside it takes a
        // share of the width.
        EXPECT_EQ(crview(v)->width(), viewerWidth + 300) << "the viewer grows with the window";
    });
}

}
