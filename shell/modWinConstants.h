#pragma once
// Pause, printer choice and help, over the platform services.
#include <QString>

class QWidget;

namespace modWinConstants {

void Pause(long milliseconds);

// True when the user confirmed the printer dialog; the out arguments are then set (from and to
// page only for a page range; outputFile the PDF file chosen in place of a printer, else empty).
// Cancelled: false, the out arguments untouched.
bool ChoosePrinter(int maxPage, QWidget* owner, QString& deviceName, QString& driverName, QString& portName,
                   long& copies, bool portrait, bool& allPages, long& fromPage, long& toPage, QString& outputFile);

void ShowHelp(QWidget* owner, bool byContext, long contextId);

}
