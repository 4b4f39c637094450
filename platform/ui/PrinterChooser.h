#pragma once
// The system printer dialog as a service.
#include <QString>
#include <memory>
#include <optional>

class QWidget;

namespace tw::ui {

struct PrinterChoice {
    QString device;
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
    // Pages 1..maxPage are offered; portrait presets the orientation. nullopt when cancelled.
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
