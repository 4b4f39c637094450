#pragma once
// The report verification library of the agency (TW_Report_Verify_bus): the queue of imported
// reports with their import errors, the verifier's acceptance or rejection, and code lists, over the
// agency's server database. Its public classes are created by ProgID or class identifier:
//
//     auto list = TW_Report_Verify_bus::CreateObject("TW_Report_Verify_bus.clsReport_List");
//     auto* r = dynamic_cast<TW_Report_Verify_bus::clsReport_List*>(list.get());
#include "ComObject.h"

#include <QString>
#include <memory>
#include <vector>

namespace TW_Report_Verify_bus {

inline constexpr const char* kTypeLibraryId = "3151fcfc-9b48-4344-a699-ed0b52033ddd";

// An object of the class that `progIdOrClassId` names ("TW_Report_Verify_bus.clsReport_List" or
// "{357284a9-63e6-436b-9f9c-bd495d094aaa}"); none for a name the library does not know.
std::unique_ptr<tw::agency::ComObject> CreateObject(const QString& progIdOrClassId);

// The library's public classes.
std::vector<const tw::agency::ClassInfo*> Classes();

}

// The same for callers that find the library at run time (dlsym); the caller deletes the object.
extern "C" tw::agency::ComObject* TW_Report_Verify_bus_CreateObject(const char* progIdOrClassId);
