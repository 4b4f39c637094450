/*
 * Asks for a printer, copies and page range through a replaceable service, and returns the choice
 * as plain values, or nothing on cancel. Nothing is printed here: the QPrinter only carries
 * settings into and out of the dialog.
 */
#include "PrinterChooser.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace tw::ui {

namespace {
std::unique_ptr<PrinterChooser>& slot()
{
    static std::unique_ptr<PrinterChooser> p = std::make_unique<QtPrinterChooser>();
    return p;
}
}

PrinterChooser& printers() { return *slot(); }

void setPrinterChooser(std::unique_ptr<PrinterChooser> p)
{
    slot() = p ? std::move(p) : std::make_unique<QtPrinterChooser>();
}

std::optional<PrinterChoice> QtPrinterChooser::choose(QWidget* owner, int maxPage, bool portrait)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    QPrintDialog dlg(&printer, owner);
    dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
    dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // The range must hold at least one page, so a maxPage of 0 still offers 1 to 1.
    dlg.setMinMax(1, maxPage < 1 ? 1 : maxPage);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    PrinterChoice c;
    c.outputFile = printer.outputFileName();
    // An output file name means printing to a file, so the printer's name is taken only without
    // one.
    if (c.outputFile.isEmpty())
        c.device = printer.printerName();
    c.copies = printer.copyCount();
    if (dlg.printRange() == QAbstractPrintDialog::PageRange) {
        c.allPages = false;
        c.fromPage = printer.fromPage();
        c.toPage = printer.toPage();
    }
    return c;
}

// The same answer is given on every call, until the test changes it.
std::optional<PrinterChoice> ScriptedPrinterChooser::choose(QWidget*, int maxPage, bool portrait)
{
    ++calls;
    askedMaxPage = maxPage;
    askedPortrait = portrait;
    return answer;
}

}
