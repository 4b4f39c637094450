/*
 * Keeps one table of the library's list classes and creates their objects from it by name or
 * identifier, for C++ callers and, through a plain C entry point, for those that load the library
 * at run time.
 */
#include "TW_Report_Verify_bus.h"

#include "ClassFactory.h"
#include "clsError_List.h"
#include "clsLookup_List.h"
#include "clsReport_List.h"

namespace TW_Report_Verify_bus {

namespace {

const std::vector<tw::agency::ClassEntry>& entries()
{
    static const std::vector<tw::agency::ClassEntry> all{tw::agency::classEntry<clsReport_List>(), tw::agency::classEntry<clsError_List>(), tw::agency::classEntry<clsLookup_List>()};
    return all;
}

// Being a namespace-scope constant, it makes this call during static initialisation, before
// CreateObject can run.
const bool backendChosen = tw::agency::useServerBackendByDefault();

}

std::unique_ptr<tw::agency::ComObject> CreateObject(const QString& progIdOrClassId)
{
    return tw::agency::createObject(entries(), progIdOrClassId);
}

std::vector<const tw::agency::ClassInfo*> Classes() { return tw::agency::classInfos(entries()); }

}

extern "C" tw::agency::ComObject* TW_Report_Verify_bus_CreateObject(const char* progIdOrClassId)
{
    try {
        // An unknown name gives null just as an exception does.
        return TW_Report_Verify_bus::CreateObject(QString::fromUtf8(progIdOrClassId)).release();
    } catch (...) {
        return nullptr;   // no error crosses a C boundary
    }
}
