/*
 * Creates the library's objects by name from one table of seven classes, which also answers
 * Classes. Callers in C++ get a unique_ptr; the C entry point wraps the same call and gives up
 * ownership.
 */
#include "TW_document_bus.h"

#include "ClassFactory.h"
#include "clsDocReportExport.h"
#include "clsDocument.h"
#include "clsDocumentImage.h"
#include "clsLookup_List.h"
#include "clsOrg.h"
#include "clsXrf_Aff_Org_Document.h"
#include "clsXrf_Org_Document.h"

namespace TW_document_bus {

namespace {

const std::vector<tw::agency::ClassEntry>& entries()
{
    // Built on the first call, so the table does not depend on the order of static initialization.
    static const std::vector<tw::agency::ClassEntry> all{tw::agency::classEntry<clsXrf_Org_Document>(), tw::agency::classEntry<clsOrg>(), tw::agency::classEntry<clsXrf_Aff_Org_Document>(), tw::agency::classEntry<clsDocumentImage>(), tw::agency::classEntry<clsLookup_List>(), tw::agency::classEntry<clsDocument>(), tw::agency::classEntry<clsDocReportExport>()};
    return all;
}

// Called for its effect while the library's statics are initialized, before CreateObject can run.
const bool backendChosen = tw::agency::useServerBackendByDefault();

}

std::unique_ptr<tw::agency::ComObject> CreateObject(const QString& progIdOrClassId)
{
    return tw::agency::createObject(entries(), progIdOrClassId);
}

std::vector<const tw::agency::ClassInfo*> Classes() { return tw::agency::classInfos(entries()); }

}

extern "C" tw::agency::ComObject* TW_document_bus_CreateObject(const char* progIdOrClassId)
{
    try {
        return TW_document_bus::CreateObject(QString::fromUtf8(progIdOrClassId)).release();
    } catch (...) {
        return nullptr;   // no error crosses a C boundary
    }
}
