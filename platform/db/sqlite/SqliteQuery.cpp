/*
 * Runs a statement from start to finish on a raw handle: prepare, bind, step to the end, finalize,
 * with each cell copied into a Value on the way. QueryValue goes through QueryRows, so the whole
 * result is read even though one cell is returned. BindValue and ColumnValue do not mirror each
 * other: a Bool or Currency bound here reads back as a whole number and a Date as text, and the
 * caller has to turn them back.
 */
#include "SqliteQuery.h"

#include "AppError.h"
#include "DateText.h"

#include <sqlite3.h>

namespace tw::db {

void BindValue(sqlite3_stmt* st, int i, const Value& v)
{
    switch (v.type()) {
    case Value::Type::Null: sqlite3_bind_null(st, i); break;
    case Value::Type::Bool: sqlite3_bind_int64(st, i, v.toBool() ? 1 : 0); break;
    case Value::Type::Int: sqlite3_bind_int64(st, i, v.toLong()); break;
    case Value::Type::Double: sqlite3_bind_double(st, i, v.toDouble()); break;
    // An amount of 12.50 is bound as the integer 125000, so no rounding enters on the way to the
    // file.
    case Value::Type::Currency: sqlite3_bind_int64(st, i, v.toCurrency().raw()); break;
    case Value::Type::Date: {
        const QByteArray u = datetext::storage(*v.toDate()).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes now; u is gone at the end of this block,
        // before the statement is stepped.
        sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        break;
    }
    case Value::Type::Text: {
        const QByteArray u = v.asText()->toUtf8();
        sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        break;
    }
    case Value::Type::Bytes:
        sqlite3_bind_blob64(st, i, v.asBytes()->constData(), sqlite3_uint64(v.asBytes()->size()), SQLITE_TRANSIENT);
        break;
    }
}

Value ColumnValue(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return Value(int64_t(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(st, i));
    default: {
        // The text is fetched before its length: this call may convert the cell to UTF-8, and
        // sqlite3_column_bytes then counts the converted bytes.
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        return Value(QString::fromUtf8(p, sqlite3_column_bytes(st, i)));
    }
    }
}

void SqliteHandle::close()
{
    sqlite3_close_v2(db);
    db = nullptr;
}

// The low byte is the primary code, so extended forms count too: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff is 5, SQLITE_BUSY. The code belongs to the handle's latest call, so ask before making
// another.
bool SqliteHandle::busy() const { return db && (sqlite3_errcode(db) & 0xff) == SQLITE_BUSY; }

std::vector<Row> QueryRows(sqlite3* db, const QString& sql, const std::vector<Value>& params)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &st, nullptr) != SQLITE_OK)
        raiseError(err::DbGeneric, QStringLiteral("DbConnection"), QString::fromUtf8(sqlite3_errmsg(db)));
    for (size_t i = 0; i < params.size(); ++i)
        BindValue(st, int(i) + 1, params[i]);
    std::vector<Row> rows;
    const int n = sqlite3_column_count(st);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        Row r;
        r.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            r.push_back(ColumnValue(st, i));
        rows.push_back(std::move(r));
    }
    // Finalizing comes before the check so that a failed step frees its statement too; SQLite
    // still has the step's message afterwards.
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        raiseError(err::DbGeneric, QStringLiteral("DbConnection"), QString::fromUtf8(sqlite3_errmsg(db)));
    return rows;
}

Value QueryValue(sqlite3* db, const QString& sql, const std::vector<Value>& params)
{
    const auto rows = QueryRows(db, sql, params);
    if (rows.empty() || rows.front().empty())
        return {};
    return rows.front().front();
}

}
