#pragma once
// The report object: one made report, laid out as pages, with its page orientation (1 portrait,
// 2 landscape), the printer it goes to, and printing with copies and a page range. Its pages are
// painted onto the preview, a printer (or the PDF file chosen in the printer dialog) or a PDF writer,
// each laid out as it is painted and dropped after, so a long report costs the page at hand.
#include "PrintAnswer.h"
#include "ReportLayout.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace tw::report {

class ReportDocument : public QObject {
    Q_OBJECT
    Q_PROPERTY(int PageOrientation READ PageOrientation WRITE setPageOrientation)
public:
    ReportDocument(QString title, std::shared_ptr<const ReportData> data, QObject* parent = nullptr);
    ~ReportDocument() override;

    const QString& title() const { return title_; }

    // 1 portrait, 2 landscape; any other value leaves it as it is. A list flows anew across the page;
    // a fixed form of the other orientation is fitted to the paper.
    int PageOrientation() const { return orientation_; }
    void setPageOrientation(int orientation);

    // The printer the next PrintOut goes to: its name (the driver and port are kept, not used), or
    // the PDF file chosen in place of a printer.
    void SelectPrinter(const QString& driverName, const QString& printerName, const QString& portName,
                       const QString& outputFile = QString());
    QString printerName() const { return printerName_; }
    QString outputFile() const { return outputFile_; }
    // The report's Boolean option: kept, with no effect on the pages.
    bool option() const { return option_; }
    void setOption(bool on) { option_ = on; }

    // Prints `copies` copies of pages firstPage to lastPage (0 and 0: every page) on the selected
    // printer, or the default one, or into the PDF file chosen, written whole or not at all. The
    // prompt flag is kept for the callers' sake: no dialog is shown here. A printer that cannot be
    // opened, or a file that cannot be written whole, raises error 482 ("Printer error") with the
    // reason; the file is then as it was.
    void PrintOut(bool prompt, long copies, long firstPage = 0, long lastPage = 0);
    // The printer dialog first (pages 1 to the last offered, the default printer chosen, the PDF
    // file target there too), then PrintOut: PrintAnswer::Printed, Cancelled, or Failed when the
    // printer could not be opened or the file not written (printError() says why).
    long PrintWithDialog(QWidget* owner);
    // Why the last PrintWithDialog gave Failed; empty after one that did not.
    const QString& printError() const { return printError_; }

    // The pages as the report lies now: counted from the rows, each laid out when it is asked for.
    const ReportLayout& layout();
    int pageCount();
    // Page `number` (from 1) laid out; nothing of it is kept.
    LaidOutPage page(int number);
    // Every page laid out at once, for reading a whole report's texts; nothing of it is kept.
    LaidOutReport pages();

    // Paints pages from..to (1-based, clamped) onto a device already begun by painter; the device
    // starts a new page between them.
    void paint(QPainter& painter, QPagedPaintDevice& device, int from, int to, int copies = 1);
    // A PDF file of pages from..to (-1: the last), each `copies` times, in the report's orientation,
    // replacing the file whole once all of it is written. False, with the reason in `why`, when it
    // could not be written: the file is then as it was.
    bool writePdf(const QString& path, QString* why = nullptr, int from = 1, int to = -1, int copies = 1);
    // Readies a printer for these pages: US Letter in the report's orientation, no margins of its own.
    void preparePrinter(QPrinter& printer) const;

private:
    QString title_;
    std::shared_ptr<const ReportData> data_;
    int orientation_ = 1;
    std::optional<ReportLayout> layout_;
    QString driver_, printerName_, port_, outputFile_;
    bool option_ = true;
    QString printError_;
};

}
