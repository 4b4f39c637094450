/*
 * Tells whose book an attached database is and how new it is. Table layouts are looked up before
 * version rows are read, so a missing table gives an answer, not an SQL error.
 */
#include "BookMark.h"

#include "SqliteQuery.h"

#include <QStringList>

namespace tw::db {

namespace {

// True when `table` of `schema` has every one of `columns`.
bool hasColumns(sqlite3* db, const char* schema, const char* table, const QStringList& columns)
{
    const auto rows = QueryRows(db, QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"),
                                {Value(QString::fromLatin1(table)), Value(QString::fromLatin1(schema))});
    // Lowercased because SQLite ignores case in column names; `columns` must therefore be given in
    // lower case.
    QStringList have;
    for (const Row& r : rows)
        have << r[0].text().toLower();
    if (have.isEmpty())
        return false;
    for (const QString& c : columns)
        if (!have.contains(c))
            return false;
    return true;
}

bool hasVersionStore(sqlite3* db, const char* schema)
{
    return hasColumns(db, schema, "system", {QStringLiteral("db_version"), QStringLiteral("last_modified_date"),
                                             QStringLiteral("update_date")})
           && hasColumns(db, schema, "system_conversion", {QStringLiteral("db_version"), QStringLiteral("converted_reports")});
}

}

BookOwner OwnerOf(sqlite3* db, const char* schema)
{
    const int64_t id = QueryValue(db, QStringLiteral("PRAGMA %1.application_id").arg(QString::fromLatin1(schema))).toLong();
    if (id == kBookApplicationId)
        return BookOwner::Marked;
    // 0 is SQLite's default for an unset identifier; with any other number the file is foreign,
    // even if its tables match.
    if (id == 0 && hasVersionStore(db, schema))
        return BookOwner::Unmarked;
    return BookOwner::Foreign;
}

int64_t HighestVersion(sqlite3* db, const char* schema)
{
    if (!hasColumns(db, schema, "system", {QStringLiteral("db_version")}))
        return 0;
    // max() over an empty table is NULL, which ifnull turns into 0.
    return QueryValue(db, QStringLiteral("SELECT ifnull(max(db_version), 0) FROM %1.system").arg(QString::fromLatin1(schema)))
        .toLong();
}

}
