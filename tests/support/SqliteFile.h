#pragma once
// A new SQLite file made by `schema` (its statements run as written) and opened as the program
// opens a book: the ground of the database layer's own tests. Null when it could not be made or
// opened.
#include "SqliteConnection.h"

#include <QString>
#include <memory>
#include <sqlite3.h>

namespace twtest {

inline std::shared_ptr<tw::db::SqliteConnection> NewSqliteFile(const QString& path, const char* schema)
{
    sqlite3* db = nullptr;
    const bool made = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK
                      && sqlite3_exec(db, schema, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (!made)
        return nullptr;
    auto connection = std::make_shared<tw::db::SqliteConnection>();
    connection->SetConnectionKind(1);
    bool opened = false;
    connection->Connect(path, {}, {}, {}, false, 0, {}, {}, opened);
    return opened ? connection : nullptr;
}

}
