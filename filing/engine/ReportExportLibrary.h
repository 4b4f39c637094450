#pragma once
// What the exporter makes of the export library: the library's own document and writer, unless a
// test installs recording ones. The installed library also hears how each export ended.
#include "AppError.h"

#include <memory>

class ExportDocument;
class ExportWriter;

class ReportExportLibrary {
public:
    virtual ~ReportExportLibrary();

    virtual std::unique_ptr<ExportDocument> CreateDocument();
    virtual std::unique_ptr<ExportWriter> CreateWriter();
    // The end of each CreateExport: its result and the error that ended it (number 0: none).
    virtual void ExportEnded(bool result, const tw::ErrorInfo& error);

    // The library exporters use; nullptr puts back the library's own.
    static std::shared_ptr<ReportExportLibrary> Installed();
    static void Install(std::shared_ptr<ReportExportLibrary> library);
};
