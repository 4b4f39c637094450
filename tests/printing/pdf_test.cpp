// The 2007 report's first pages printed as a treasurer prints them: made by the facade, shown in
// the viewer, printed to a PDF file; what poppler reads on each page. And the real printer dialog
// on a machine without printers: the PDF file is its target.
#include "PrintingFixture.h"

#include "PrintingWindows.h"
#include "ReportDocument.h"
#include "ReportViewer.h"
#include "ShellWindows.h"
#include "WindowDriver.h"
#include "frmViewer.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

using namespace twtest;

namespace {

// Takes a report the whole way: the facade creates it, view() shows it in the viewer window,
// pressPrint() clicks the toolbar button, and the PDF file is read back page by page. One test
// lets the fixture's chooser answer at once; the other puts the real print dialog in its place and
// works it from a timer.
class PrintedForms : public PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        // view() creates frmViewer by name, so the windows have to be registered before a test
        // body runs.
        PrintingWindows::Register();
    }

    // The viewer over the facade's report, driven by steps while it is open.
    void view(clsReport_IFace& f, const std::function<void(QDialog&)>& steps)
    {
        std::unique_ptr<QObject> w = tw::windows().create("frmViewer", {}, nullptr);
        QMetaObject::invokeMethod(w.get(), "Load");
        // The source is set before ShowReport asks for it, and ShowModal comes last because it
        // blocks until the window closes, while the steps run.
        tw::WindowRegistry::setProperties(*w, {{"ReportSource", QVariant::fromValue(static_cast<ReportFacade*>(&f))}});
        QMetaObject::invokeMethod(w.get(), "ShowReport", Q_ARG(bool, true));
        drive::nested(*dialogs, "frmViewer", steps, [&] { ShellWindows::ShowModal(*w); });
    }
    static void pressPrint(QDialog& v)
    {
        auto* bar = v.findChild<QToolBar*>("tbViewer");
        drive::click(qobject_cast<QAbstractButton*>(bar->widgetForAction(v.findChild<QAction*>("Print"))));
    }
};

TEST_F(PrintedForms, CoverAccountsAndSummaryToPdf)
{
    const Seeded2007 s = seed2007Report();
    auto f = facade();
    ASSERT_EQ(f->CreateReport(disclosure(s.report)), "");
    const QString file = folder() + "/report.pdf";
    tw::ui::PrinterChoice c;
    c.outputFile = file;
    printerChooser->answer = c;
    int previewPages = 0;
    view(*f, [&](QDialog& v) {
        // Read while the viewer is open, since view() destroys the window when it returns.
        previewPages = v.findChild<tw::report::ReportViewer*>("CRView")->lastPageNumber();
        pressPrint(v);
    });
    ASSERT_TRUE(QFile::exists(file));
    const QStringList pages = pdfPages(file);
    // The loop below indexes pages 0 to 2, so a wrong count has to end the test here.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(previewPages, 3) << "the preview shows the pages the PDF has";
    EXPECT_FALSE(pdfLandscape(file));
    const std::vector<QStringList> expected{
        {"KDF-1000", "FRIENDS OF O'BRIEN", "CNC-001234-S-001", "01/01/2026", "03/31/2026", "PAT TREASURER",
         "FIRST BANK OF ALDER", "1,000.00", "Name of committee", "Agency ID"},
        {"KDF-1010", "FRIENDS OF O'BRIEN", "CNC-001234-S-001", "THIRD TRUST COMPANY", "EVT1", "75.25", "Page 1 of 1"},
        {"KDF-1100", "1,234.50", "5,678.90", "987.65", "4,321.00", "FRIENDS OF O'BRIEN", "Total receipts"},
    };
    for (size_t p = 0; p < expected.size(); ++p)
        for (const QString& text : expected[p])
            EXPECT_TRUE(pages[int(p)].contains(text)) << "page " << p + 1 << " lacks " << text.toStdString() << ":\n"
                                                      << pages[int(p)].toStdString();
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
}

TEST_F(PrintedForms, WithoutPrintersThePrinterDialogOffersThePdfFile)
{
    const Seeded2007 s = seed2007Report();
    auto f = facade();
    ASSERT_EQ(f->CreateReport(disclosure(s.report)), "");
    // The real printer dialog, answered as a person does.
    tw::ui::setPrinterChooser(std::make_unique<tw::ui::QtPrinterChooser>());
    // The fixture's chooser has just been replaced; clearing this pointer keeps the test from
    // using the old one afterwards.
    printerChooser = nullptr;
    const QString file = folder() + "/chosen.pdf";
    QStringList targets;
    bool dialogSeen = false;
    QTimer poll;
    // The dialog runs its own event loop inside the click on Print, so the test body cannot reach
    // it. A timer still fires there, every 20 ms until the dialog is up.
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        // Stopped before the click, so a later tick cannot answer the dialog a second time.
        poll.stop();
        dialogSeen = true;
        targets = drive::items(dlg->findChild<QComboBox*>("printers"));
        auto* name = dlg->findChild<QLineEdit*>("filename");
        ASSERT_TRUE(name);
        name->setText(file);
        for (QPushButton* b : dlg->findChildren<QPushButton*>())
            if (b->text() == "&Print") {
                drive::click(b);
                return;
            }
        ADD_FAILURE() << "the printer dialog has no Print button";
        // Closes the dialog, as otherwise the click in pressPrint() would not return and the test
        // would hang instead of failing.
        dlg->reject();
    });
    view(*f, [&](QDialog& v) {
        // Started first because pressPrint() returns only after the dialog has closed.
        poll.start();
        pressPrint(v);
    });
    EXPECT_TRUE(dialogSeen) << "the printer dialog never appeared";
    EXPECT_EQ(targets, QStringList{"Print to File (PDF)"});
    ASSERT_TRUE(QFile::exists(file));
    const QStringList pages = pdfPages(file);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains("KDF-1000"));
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
}

}
