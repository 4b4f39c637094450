#pragma once
// Plain queries on a raw SQLite handle, for the code that works below the recordset surface
// (the upgrade, table rebuilds, compaction). Failures raise AppError with SQLite's message.
#include "Value.h"

#include <QString>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tw::db {

using Row = std::vector<Value>;

// A value bound to placeholder i (from 1) in its stored form: money as ten-thousandths, dates as
// ISO text, Yes/No as 0/1.
void BindValue(sqlite3_stmt* st, int i, const Value& v);
// Column i of the current row as stored (Null, whole number, double or text).
Value ColumnValue(sqlite3_stmt* st, int i);

std::vector<Row> QueryRows(sqlite3* db, const QString& sql, const std::vector<Value>& params = {});
// The first column of the first row; Null when there is none.
Value QueryValue(sqlite3* db, const QString& sql, const std::vector<Value>& params = {});

}
