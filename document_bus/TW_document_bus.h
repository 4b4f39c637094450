#pragma once
// The document library of the agency (TW_document_bus): filed documents and their images,
// committee search, committee-document links, CSV list exports and code lists, over the agency's
// server database. Its public classes are created by ProgID or class identifier:
//
//     auto doc = TW_document_bus::CreateObject("TW_document_bus.clsDocument");
//     auto* d = dynamic_cast<TW_document_bus::clsDocument*>(doc.get());
#include "ComObject.h"

#include <QString>
#include <memory>
#include <vector>

namespace TW_document_bus {

inline constexpr const char* kTypeLibraryId = "47b4f7dd-50a1-4b78-8b95-73cc86281e5a";

// An object of the class that `progIdOrClassId` names ("TW_document_bus.clsDocument" or
// "{1b31cf45-06d6-406f-bf89-de02add1acf4}"); none for a name the library does not know.
std::unique_ptr<tw::agency::ComObject> CreateObject(const QString& progIdOrClassId);

// The library's public classes.
std::vector<const tw::agency::ClassInfo*> Classes();

}

// The same for callers that find the library at run time (dlsym); the caller deletes the object.
extern "C" tw::agency::ComObject* TW_document_bus_CreateObject(const char* progIdOrClassId);
