#pragma once
// Plain queries on a raw SQLite handle, for the code that works below the recordset surface
// (the upgrade, table rebuilds, compaction). Failures raise AppError with SQLite's message.
#include "Value.h"

#include <QString>
#include <vector>

struct sqlite3;

namespace tw::db {

using Row = std::vector<Value>;

std::vector<Row> QueryRows(sqlite3* db, const QString& sql, const std::vector<Value>& params = {});
// The first column of the first row; Null when there is none.
Value QueryValue(sqlite3* db, const QString& sql, const std::vector<Value>& params = {});

}
