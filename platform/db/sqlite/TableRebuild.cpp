/*
 * Swaps a table for a newly declared one on an open connection. RebuildTable notes the old table's
 * indexes, triggers and key sequence, fills the target under a temporary name, drops the old table
 * and renames the new one into its place; only then are the noted parts put back. ChangeColumnType
 * gets the stored CREATE statement from TableSqlOf, edits one parsed column and hands the result
 * to RebuildTable.
 */
#include "TableRebuild.h"

#include "AppError.h"
#include "SqliteConnection.h"
#include "SqliteQuery.h"
#include "TableDefinition.h"

#include <sqlite3.h>

namespace tw::db {

namespace {
const QString kSource = QStringLiteral("TableRebuild");

[[noreturn]] void fail(const QString& what) { raiseError(err::DbGeneric, kSource, what); }

bool hasTable(sqlite3* db, const QString& name)
{
    return !QueryValue(db, QStringLiteral("SELECT 1 FROM main.sqlite_schema WHERE type = 'table' AND name = ?"),
                       {Value(name)})
                .isNull();
}

// Stored columns of a table: generated and hidden columns hold nothing to copy.
QStringList storedColumns(sqlite3* db, const QString& table)
{
    QStringList out;
    for (const Row& r : QueryRows(db, QStringLiteral("SELECT name, hidden FROM pragma_table_xinfo(?, 'main')"), {Value(table)}))
        if (r[1].toLong() == 0)
            out << r[0].text();
    return out;
}
}

QString TableSqlOf(sqlite3* db, const QString& schema, const QString& table, QString* storedName)
{
    // A schema name cannot be a bound parameter, so it is quoted into the text. `storedName` is
    // written only when a row is found.
    const auto rows = QueryRows(
        db, QStringLiteral("SELECT name, sql FROM %1.sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE")
                .arg(quoteIdentifier(schema)),
        {Value(table)});
    if (rows.empty())
        return {};
    if (storedName)
        *storedName = rows.front()[0].text();
    return rows.front()[1].text();
}

void RebuildTable(sqlite3* db, const QString& table, const TableDefinition& target)
{
    QString name;
    if (TableSqlOf(db, QStringLiteral("main"), table, &name).isEmpty())
        fail(QStringLiteral("There is no table %1 to rebuild.").arg(table));
    // With foreign keys enforced, dropping the old table would run their actions on other tables.
    if (QueryValue(db, QStringLiteral("PRAGMA foreign_keys")).toLong() != 0)
        fail(QStringLiteral("Table %1 cannot be rebuilt while foreign keys are enforced.").arg(name));

    execOrThrow(db, QStringLiteral("SAVEPOINT tw_rebuild"));
    const long legacy = long(QueryValue(db, QStringLiteral("PRAGMA legacy_alter_table")).toLong());
    try {
        // Indexes and triggers go with the old table; they come back on the new one.
        const auto dependents = QueryRows(
            db, QStringLiteral("SELECT sql FROM main.sqlite_schema WHERE tbl_name = ? COLLATE NOCASE "
                               "AND type IN ('index', 'trigger') AND sql IS NOT NULL ORDER BY type, name"),
            {Value(name)});
        // The highest key ever handed out: a rebuild must never let a deleted row's key come back.
        Value seq;
        // SQLite creates sqlite_sequence with the first AUTOINCREMENT table; selecting from it in
        // a file that never had one is an error.
        if (hasTable(db, QStringLiteral("sqlite_sequence")))
            seq = QueryValue(db, QStringLiteral("SELECT seq FROM main.sqlite_sequence WHERE name = ? COLLATE NOCASE"),
                             {Value(name)});

        // One list serves both the INSERT and the SELECT, so values match by name even if the
        // target orders its columns differently.
        QStringList copy;
        for (const QString& c : storedColumns(db, name)) {
            const int i = target.indexOf(c);
            if (i >= 0 && !target.columns[size_t(i)].isGenerated())
                copy << quoteIdentifier(c);
        }

        const QString temp = QStringLiteral("tw_rebuild_") + name;
        execOrThrow(db, QStringLiteral("DROP TABLE IF EXISTS main.%1").arg(quoteIdentifier(temp)));
        execOrThrow(db, target.createSql(temp));
        const int64_t before = QueryValue(db, QStringLiteral("SELECT count(*) FROM main.%1").arg(quoteIdentifier(name))).toLong();
        // With no shared column nothing is copied: a table with rows then fails the count below,
        // an empty one goes through.
        if (!copy.isEmpty())
            execOrThrow(db, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM main.%3")
                                .arg(quoteIdentifier(temp), copy.join(QStringLiteral(", ")), quoteIdentifier(name)));
        const int64_t after = QueryValue(db, QStringLiteral("SELECT count(*) FROM main.%1").arg(quoteIdentifier(temp))).toLong();
        // A target constraint declared ON CONFLICT IGNORE or REPLACE can drop rows without an
        // error, so the counts are compared while the old table still exists.
        if (after != before)
            fail(QStringLiteral("Table %1 lost rows while it was rebuilt.").arg(name));

        execOrThrow(db, QStringLiteral("DROP TABLE main.%1").arg(quoteIdentifier(name)));
        // Views and triggers elsewhere name the table, which exists again once the rename is done:
        // the legacy rename does not re-check them against the moment it is missing.
        execOrThrow(db, QStringLiteral("PRAGMA legacy_alter_table = ON"));
        execOrThrow(db, QStringLiteral("ALTER TABLE main.%1 RENAME TO %2").arg(quoteIdentifier(temp), quoteIdentifier(name)));
        execOrThrow(db, QStringLiteral("PRAGMA legacy_alter_table = %1").arg(legacy));

        // These statements name the table, so they wait for the rename. Indexes come before
        // triggers, and a statement that fails undoes the whole rebuild. Automatic indexes have no
        // SQL and come with the CREATE TABLE.
        for (const Row& d : dependents)
            execOrThrow(db, d[0].text());

        // The copy raises the sequence only to the highest key still present. If keys ran to 10
        // and row 10 was deleted, the copy leaves 9 and max(9, 10) brings back 10.
        if (!seq.isNull() && target.hasAutoincrement()) {
            execOrThrow(db, QStringLiteral("UPDATE main.sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"),
                        {seq, Value(name)});
            if (sqlite3_changes(db) == 0)
                execOrThrow(db, QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) VALUES (?, ?)"),
                            {Value(name), seq});
        }
        execOrThrow(db, QStringLiteral("RELEASE tw_rebuild"));
    } catch (...) {
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE must follow.
        // Results are ignored here so that the first exception is the one rethrown.
        sqlite3_exec(db, "ROLLBACK TO tw_rebuild", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "RELEASE tw_rebuild", nullptr, nullptr, nullptr);
        sqlite3_exec(db, QStringLiteral("PRAGMA legacy_alter_table = %1").arg(legacy).toUtf8().constData(), nullptr,
                     nullptr, nullptr);
        throw;
    }
}

void ChangeColumnType(sqlite3* db, const QString& table, const QString& column, const QString& type)
{
    const QString sql = TableSqlOf(db, QStringLiteral("main"), table);
    if (sql.isEmpty())
        fail(QStringLiteral("There is no table %1.").arg(table));
    auto def = TableDefinition::parse(sql);
    if (!def)
        fail(QStringLiteral("The definition of table %1 cannot be read.").arg(table));
    const int i = def->indexOf(column);
    if (i < 0)
        fail(QStringLiteral("Table %1 has no column %2.").arg(table, column));
    // Only the declared type changes here. Existing values take the new affinity as the rebuild
    // inserts them: the text '12' copied into an INTEGER column is stored as the number 12.
    def->columns[size_t(i)].type = type;
    RebuildTable(db, table, *def);
}

}
