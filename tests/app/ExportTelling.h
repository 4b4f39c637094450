#pragma once
// The export library itself, telling how an export ended: install it for a test whose failure
// message should say why a file was not written.
//
//     auto telling = std::make_shared<twtest::ExportTelling>();
//     ReportExportLibrary::Install(telling);   // and Install(nullptr) when the test ends
#include "AppError.h"
#include "ReportExportLibrary.h"

#include <QString>

namespace twtest {

class ExportTelling : public ReportExportLibrary {
public:
    QString error;   // "<number> <source>: <description>" of the last export that failed
    void ExportEnded(bool result, const tw::ErrorInfo& e) override
    {
        if (!result)
            error = QStringLiteral("%1 %2: %3").arg(e.number).arg(e.source, e.description);
    }
};

}
