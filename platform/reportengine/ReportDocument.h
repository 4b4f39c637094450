#pragma once
// The report object: one made report, laid out as pages, with its page orientation (1 portrait,
// 2 landscape), the printer it goes to, and printing with copies and a page range. Its pages are
// painted onto the preview, a printer (or the PDF file chosen in the printer dialog) or a PDF writer,
// each laid out as it is painted and dropped after, so a long report costs the page at hand.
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
    // printer, or the default one. The prompt flag is kept for the callers' sake: no dialog is shown
    // here. A printer (or file) that cannot be opened raises error 482 ("Printer error").
    void PrintOut(bool prompt, long copies, long firstPage = 0, long lastPage = 0);
    // The printer dialog first (pages 1 to the last offered, the default printer chosen, the PDF
    // file target there too), then PrintOut: 0 printed, 5 cancelled, 2 the printer or file could
    // not be opened.
    long PrintWithDialog(QWidget* owner);

    // The pages as the report lies now: counted from the rows, each laid out when it is asked for.
    const ReportLayout& layout();
    int pageCount();
    // Page `number` (from 1) laid out; nothing of it is kept.
    LaidOutPage page(int number);
    // Every page laid out at once and kept, for reading a whole report's texts.
    const LaidOutReport& pages();

    // Paints pages from..to (1-based, clamped) onto a device already begun by painter; the device
    // starts a new page between them.
    void paint(QPainter& painter, QPagedPaintDevice& device, int from, int to, int copies = 1);
    // A PDF file of every page, in the report's orientation; false when the file cannot be written.
    bool writePdf(const QString& path);
    // Readies a printer for these pages: US Letter in the report's orientation, no margins of its own.
    void preparePrinter(QPrinter& printer) const;

private:
    QString title_;
    std::shared_ptr<const ReportData> data_;
    int orientation_ = 1;
    std::optional<ReportLayout> layout_;
    std::optional<LaidOutReport> pages_;
    QString driver_, printerName_, port_, outputFile_;
    bool option_ = true;
};

}
