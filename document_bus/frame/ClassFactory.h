#pragma once
// Creation of a library's public classes by ProgID or class identifier.
#include "ComObject.h"

#include <QString>
#include <memory>
#include <vector>

namespace tw::agency {

struct ClassEntry {
    const ClassInfo& (*info)();
    std::unique_ptr<ComObject> (*make)();
};

template <class T>
ClassEntry classEntry()
{
    return {&T::Info, [] { return std::unique_ptr<ComObject>(new T); }};
}

// The object of the entry that `progIdOrClassId` names; none when no entry does.
std::unique_ptr<ComObject> createObject(const std::vector<ClassEntry>& entries, const QString& progIdOrClassId);
std::vector<const ClassInfo*> classInfos(const std::vector<ClassEntry>& entries);

// The libraries' connections go to the agency's server unless the host program chose another back
// end for that kind (a test's recording connection, say). Called once as a library loads.
bool useServerBackendByDefault();

}
