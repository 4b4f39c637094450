/*
 * Lays out one report's data on demand and paints its pages through one routine, paint, for both
 * printers and PDF files. The layout is built at first use, kept in layout_ and dropped when the
 * orientation changes. PrintWithDialog asks for a target, stores it with SelectPrinter and calls
 * PrintOut, which goes to writePdf when an output file is set and to a QPrinter otherwise.
 * PrintOut raises its errors; PrintWithDialog turns them into an answer and a text.
 */
#include "ReportDocument.h"

#include "AppError.h"
#include "Clock.h"
#include "PrinterChooser.h"
#include "ProgressService.h"
#include "WholeFile.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tw::report {

namespace {
const QString kSource = QStringLiteral("ReportDocument");
constexpr long kPrinterError = 482;

// The PDF writer (behind a printer too) takes buffers of megabytes for each page it compresses and
// gives them back after it. With malloc's own thresholds each is mapped, or the heap grown, and
// handed back to the system again, page after page: on a long report that doubled the time of the
// whole print. Buffers of that size are kept in the heap for the next page instead.
void keepPageBuffers()
{
#ifdef __GLIBC__
    // The static's initialiser runs once in the process, however many reports are painted. The
    // settings, 32 MiB for mapping and 64 MiB for trimming, hold for the whole program's malloc,
    // not just for printing.
    static const bool kept = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        return true;
    }();
    Q_UNUSED(kept);
#endif
}

// Only 2 means landscape; any other value gives portrait.
QPageLayout letter(int orientation)
{
    return QPageLayout(QPageSize(QPageSize::Letter), orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}
}

ReportDocument::ReportDocument(QString title, std::shared_ptr<const ReportData> data, QObject* parent)
    : QObject(parent), title_(std::move(title)), data_(std::move(data))
{
    // The template's orientation is the starting one; without data or a template it stays 1,
    // portrait.
    if (data_ && data_->main.tpl)
        orientation_ = data_->main.tpl->orientation;
}

ReportDocument::~ReportDocument() = default;

void ReportDocument::setPageOrientation(int orientation)
{
    if ((orientation != 1 && orientation != 2) || orientation == orientation_)
        return;
    orientation_ = orientation;
    // The old layout was counted for the other page shape. Dropping it ends any reference layout()
    // gave before, so callers must ask again.
    layout_.reset();
}

void ReportDocument::SelectPrinter(const QString& driverName, const QString& printerName, const QString& portName,
                                   const QString& outputFile)
{
    driver_ = driverName;
    printerName_ = printerName;
    port_ = portName;
    outputFile_ = outputFile;
}

// Today's date is read when the layout is built, so all pages share one date even if printing runs
// past midnight. Null data gives an empty layout.
const ReportLayout& ReportDocument::layout()
{
    if (!layout_)
        layout_ = data_ ? ReportLayout(*data_, orientation_, tw::clock().today()) : ReportLayout();
    return *layout_;
}

int ReportDocument::pageCount() { return layout().pageCount(); }

// Callers count pages from 1, the layout from 0.
LaidOutPage ReportDocument::page(int number) { return layout().page(number - 1); }

LaidOutReport ReportDocument::pages() { return layout().all(); }

void ReportDocument::preparePrinter(QPrinter& printer) const
{
    printer.setFullPage(true);
    printer.setPageLayout(letter(orientation_));
    printer.setDocName(title_);
    printer.setCreator(QStringLiteral("Tarnwick"));
}

// Copies come out collated: pages 3 to 4 in 2 copies are painted 3, 4, 3, 4, with a total of (4 -
// 3 + 1) * 2 = 4 for the progress. A range that is empty after clamping paints nothing.
void ReportDocument::paint(QPainter& painter, QPagedPaintDevice& device, int from, int to, int copies)
{
    keepPageBuffers();
    const ReportLayout& all = layout();
    from = std::max(1, from);
    to = std::min(all.pageCount(), to);
    bool first = true;
    long done = 0;
    LaidOutPage page;
    const long total = long(std::max(0, to - from + 1)) * std::max(1, copies);
    for (int c = 0; c < std::max(1, copies); ++c)
        for (int p = from; p <= to; ++p) {
            // Beginning the painter has already opened the first page, so a new page here would
            // put a blank sheet in front.
            if (!first)
                device.newPage();
            first = false;
            const QRectF target(0, 0, painter.device()->width(), painter.device()->height());
            // The same page object is refilled each time, so only one laid-out page is held
            // however long the report is.
            all.page(p - 1, page);
            paintPage(painter, page, target);
            if (++done % 50 == 0)
                tw::ui::reportProgress(title_, done, total);
        }
}

void ReportDocument::PrintOut(bool prompt, long copies, long firstPage, long lastPage)
{
    Q_UNUSED(prompt);
    // A count of 0 or less prints one copy, and 1500 prints 999.
    const int wanted = int(std::clamp(copies, 1L, 999L));
    const auto range = [&] {
        const int count = pageCount();
        // With 10 pages, 0 and 0 give 1 to 10, 4 and 0 give 4 to 10, 0 and 3 give 1 to 3, and 8
        // and 20 give 8 to 10.
        if (firstPage <= 0 && lastPage <= 0)
            return std::pair(1, count);
        return std::pair(int(std::max(1L, firstPage)), int(std::min<long>(count, lastPage > 0 ? lastPage : count)));
    };
    if (!outputFile_.isEmpty()) {
        // QPrinter's own file output cannot tell a write that failed: the PDF file is written
        // whole, each copy painted, or not at all.
        const auto [from, to] = range();
        tw::ui::ProgressScope progress(title_);
        QString why;
        if (!writePdf(outputFile_, &why, from, to, wanted))
            raiseError(kPrinterError, kSource, QStringLiteral("The file \"%1\" could not be written: %2").arg(outputFile_, why));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!printerName_.isEmpty())
        printer.setPrinterName(printerName_);
    // QPrinter falls back to PDF output when it has no printer to use; without a file name those
    // pages would have nowhere to go, so this counts as no printer.
    if (!printer.isValid() || (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()))
        raiseError(kPrinterError, kSource, QStringLiteral("The printer \"%1\" cannot be opened.").arg(printerName_));
    preparePrinter(printer);
    const auto [from, to] = range();
    printer.setCopyCount(wanted);
    // A printer that makes no copies of its own gets each copy painted.
    const int painted = printer.copyCount() == wanted && printer.supportsMultipleCopies() ? 1 : wanted;
    tw::ui::ProgressScope progress(title_);
    QPainter painter;
    if (!painter.begin(&printer))
        raiseError(kPrinterError, kSource, QStringLiteral("The printer \"%1\" cannot be opened.").arg(printerName_));
    if (from <= to)
        paint(painter, printer, from, to, painted);
    // Ending the painter closes the print job, so a failure can still show up here after every
    // page was painted.
    if (!painter.end())
        raiseError(kPrinterError, kSource, QStringLiteral("The report could not be printed."));
}

long ReportDocument::PrintWithDialog(QWidget* owner)
{
    printError_.clear();
    try {
        // The page count is taken inside the try, so a layout that fails also ends as Failed with
        // its reason. The dialog is offered at least one page, even for an empty report.
        const auto choice = tw::ui::printers().choose(owner, std::max(1, pageCount()), orientation_ != 2);
        if (!choice)
            return PrintAnswer::Cancelled;
        SelectPrinter(choice->driver, choice->device, choice->port, choice->outputFile);
        // All pages is passed on as 0 and 0, which PrintOut reads as the whole report.
        PrintOut(false, choice->copies, choice->allPages ? 0 : choice->fromPage, choice->allPages ? 0 : choice->toPage);
        return PrintAnswer::Printed;
    } catch (...) {
        printError_ = tw::currentError().description;
        return PrintAnswer::Failed;
    }
}

bool ReportDocument::writePdf(const QString& path, QString* why, int from, int to, int copies)
{
    tw::WholeFile file(path);
    const auto failed = [&](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (!file.open())
        return failed(file.errorString());
    {
        QPdfWriter writer(file.device());
        // Page layout and resolution are set before the painter begins, since paint takes its
        // target size from the device.
        writer.setPageLayout(letter(orientation_));
        writer.setResolution(600);
        writer.setTitle(title_);
        writer.setCreator(QStringLiteral("Tarnwick"));
        QPainter painter;
        if (!painter.begin(&writer))
            return failed(QStringLiteral("The PDF writer could not start."));
        // A negative end means the last page; 0 is no such sign and leaves nothing to paint.
        const int last = to < 0 ? pageCount() : to;
        if (from <= last)
            paint(painter, writer, from, last, copies);
        painter.end();
    }
    // The writer's end has put the whole document out: only now may it take the file's name.
    if (!file.commit())
        return failed(file.errorString());
    return true;
}

}
