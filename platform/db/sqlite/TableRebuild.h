#pragma once
// Re-declares a table of an open SQLite file: a new table of the wanted shape takes every row and
// every shared column of the old one, then the old table's name, indexes, triggers and key sequence.
#include <QString>

struct sqlite3;

namespace tw::db {

class TableDefinition;

// Rebuilds `table` of the main schema as `target`. Columns of the old table that `target` lacks
// are lost, so callers put every column they keep into `target`. Runs under a savepoint: on
// failure the table is as it was and AppError is raised.
void RebuildTable(sqlite3* db, const QString& table, const TableDefinition& target);

// The column `column` of `table` declared as `type`; everything else as it was.
void ChangeColumnType(sqlite3* db, const QString& table, const QString& column, const QString& type);

// The CREATE statement of a table in `schema` ("main", "tpl"); "" when there is no such table.
QString TableSqlOf(sqlite3* db, const QString& schema, const QString& table, QString* storedName = nullptr);

}
