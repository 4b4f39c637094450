/*
 * Builds the program's paths from one base folder, looked up afresh on each call, so an override
 * takes effect at once for later calls.
 */
#include "ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace tw {

namespace {
QString& overridden()
{
    static QString folder;
    return folder;
}
}

QString ProgramPaths::programFolder()
{
    if (!overridden().isEmpty())
        return overridden();
    return QCoreApplication::applicationDirPath();
}

void ProgramPaths::overrideFolder(const QString& folder)
{
    // Cleaning drops a trailing slash, so "/tmp/x/" yields "/tmp/x/dbs" without a doubled one.
    // Empty means no override.
    overridden() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

QString ProgramPaths::dbsFolder() { return programFolder() + QStringLiteral("/dbs"); }
QString ProgramPaths::dataFile() { return dbsFolder() + QStringLiteral("/tw_data.mdb"); }
QString ProgramPaths::templateFile() { return dbsFolder() + QStringLiteral("/tw_data_empty.mdb"); }
QString ProgramPaths::reportsFolder() { return programFolder() + QStringLiteral("/Reports"); }
QString ProgramPaths::helpFile() { return programFolder() + QStringLiteral("/Tarnwick.html"); }

}
