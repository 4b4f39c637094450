#pragma once
// The system printer dialog as a service. Besides the printers it offers a PDF file as the target:
// on a machine without printers that is the only one.
#include <QString>
#include <memory>
#include <optional>

class QWidget;

namespace tw::ui {

struct PrinterChoice {
    QString device;       // the printer's name; empty when printing to a file
    QString outputFile;   // the PDF file chosen in the dialog; empty when printing on a printer
    QString driver;
    QString port;
    long copies = 1;
    bool allPages = true;
    long fromPage = 0;
    long toPage = 0;
};

class PrinterChooser {
public:
    virtual ~PrinterChooser() = default;
    // Pages 1..maxPage are offered, the default printer chosen; portrait presets the orientation.
    // nullopt when cancelled.
    virtual std::optional<PrinterChoice> choose(QWidget* owner, int maxPage, bool portrait) = 0;
};

class QtPrinterChooser : public PrinterChooser {
public:
    std::optional<PrinterChoice> choose(QWidget* owner, int maxPage, bool portrait) override;
};

// Tests: answers with `answer` (nullopt = cancel) and notes what was asked.
class ScriptedPrinterChooser : public PrinterChooser {
public:
    std::optional<PrinterChoice> choose(QWidget* owner, int maxPage, bool portrait) override;
    std::optional<PrinterChoice> answer;
    int askedMaxPage = -1;
    bool askedPortrait = true;
    int calls = 0;
};

PrinterChooser& printers();
void setPrinterChooser(std::unique_ptr<PrinterChooser> p);

}
