#pragma once
// A CREATE TABLE statement taken apart into its columns and table constraints, so that a table
// can be declared again with a column added or re-typed (SQLite has no ALTER COLUMN).
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tw::db {

struct ColumnDefinition {
    QString name;          // unquoted
    QString type;          // declared type as written, "TEXT(15)"; "" when none
    QString constraints;   // the rest as written: COLLATE, DEFAULT, PRIMARY KEY ...
    QString sql() const;   // the column's definition, its name quoted
    // A generated column: it holds no data of its own and is never copied.
    bool isGenerated() const;
};

class TableDefinition {
public:
    // Nothing for a statement this parser does not understand (CREATE TABLE ... AS SELECT, a view).
    static std::optional<TableDefinition> parse(const QString& createSql);
    QString createSql(const QString& tableName) const;
    int indexOf(const QString& column) const;   // case-insensitive; -1 when missing
    bool hasAutoincrement() const;

    std::vector<ColumnDefinition> columns;
    QStringList constraints;   // table constraints as written: PRIMARY KEY (...), UNIQUE (...)
    QString options;           // what follows the column list: WITHOUT ROWID, STRICT
};

QString quoteIdentifier(const QString& name);
// A declared type compared as SQLite reads it: upper case, no blanks ("text (15)" is "TEXT(15)").
QString normalizedType(const QString& declType);
// SQLite's affinity of a declared type: "INTEGER", "TEXT", "BLOB", "REAL" or "NUMERIC".
QString affinityOf(const QString& declType);
// The width of a text type, "TEXT(15)" gives 15; nothing when it has none.
std::optional<int> textWidthOf(const QString& declType);
// SQL with comments removed and blanks collapsed, upper case outside quotes: two statements that
// differ only in layout compare equal.
QString normalizedSql(const QString& sql);

}
