/*
 * Keeps one replaceable export library for the whole program; Installed hands out shared
 * ownership, so a caller's library outlives a later Install.
 */
#include "ReportExportLibrary.h"

#include "ExportDocument.h"
#include "ExportWriter.h"

namespace {
std::shared_ptr<ReportExportLibrary>& slot()
{
    // Made on first use, so it is ready even during static initialisation.
    static std::shared_ptr<ReportExportLibrary> s = std::make_shared<ReportExportLibrary>();
    return s;
}
}

ReportExportLibrary::~ReportExportLibrary() = default;

std::unique_ptr<ExportDocument> ReportExportLibrary::CreateDocument() { return std::make_unique<ExportDocument>(); }
std::unique_ptr<ExportWriter> ReportExportLibrary::CreateWriter() { return std::make_unique<ExportWriter>(); }
void ReportExportLibrary::ExportEnded(bool, const tw::ErrorInfo&) {}

std::shared_ptr<ReportExportLibrary> ReportExportLibrary::Installed() { return slot(); }

void ReportExportLibrary::Install(std::shared_ptr<ReportExportLibrary> library)
{
    // A null argument becomes a fresh default, so the slot is never empty.
    slot() = library ? std::move(library) : std::make_shared<ReportExportLibrary>();
}
