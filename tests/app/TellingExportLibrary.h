#pragma once
// The export library itself, telling why an export failed: the message a road prints beside a
// failed export, which the program's own box does not give.
#include "ReportExportLibrary.h"

#include <QString>

namespace twtest {

class TellingExportLibrary : public ReportExportLibrary {
public:
    QString error;
    void ExportEnded(bool result, const tw::ErrorInfo& e) override
    {
        if (!result)
            error = QString("%1 %2: %3").arg(e.number).arg(e.source, e.description);
    }
};

}
