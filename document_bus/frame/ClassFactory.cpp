/*
 * Turns a ProgID or class identifier into a new object by searching a table of class entries,
 * collects those classes' descriptions, and registers the PostgreSQL back end when the server kind
 * has none yet.
 */
#include "ClassFactory.h"

#include "DbConnection.h"
#include "PostgresConnection.h"

namespace tw::agency {

std::unique_ptr<ComObject> createObject(const std::vector<ClassEntry>& entries, const QString& progIdOrClassId)
{
    // The first entry that matches wins, so order matters if two entries share a name.
    for (const ClassEntry& e : entries)
        if (namesClass(e.info(), progIdOrClassId))
            return e.make();
    return nullptr;
}

std::vector<const ClassInfo*> classInfos(const std::vector<ClassEntry>& entries)
{
    std::vector<const ClassInfo*> out;
    for (const ClassEntry& e : entries)
        out.push_back(&e.info());
    return out;
}

bool useServerBackendByDefault()
{
    if (!tw::db::IsConnectionKindRegistered(tw::db::kServerDatabase))
        tw::db::RegisterPostgresBackend();
    return true;
}

}
