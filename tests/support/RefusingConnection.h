#pragma once
// A connection of the program's kind that refuses the statements a test picks, as a full disk or a
// locked table would, on every connection opened after install().
#include "SqliteConnection.h"

#include <functional>

namespace twtest {

// A connection of the program's kind that refuses the statements `refuses` picks.
class RefusingConnection : public tw::db::SqliteConnection {
public:
    using Pick = std::function<bool(const QString& sql, const std::vector<tw::Value>& params)>;
    static Pick& refuses()
    {
        static Pick p;
        return p;
    }
    using SqliteConnection::ExecuteSql;
    QString ExecuteSql(const QString& sql, const std::vector<tw::Value>& params, tw::db::RecordsetPtr& rs, bool readOnly,
                       bool scrollable) override
    {
        if (refuses() && refuses()(sql, params))
            return QStringLiteral("refused for the test");
        return SqliteConnection::ExecuteSql(sql, params, rs, readOnly, scrollable);
    }
    QString ReadRows(const QString& sql, const std::vector<tw::Value>& params, const RowReader& row) override
    {
        if (refuses() && refuses()(sql, params))
            return QStringLiteral("refused for the test");
        return SqliteConnection::ReadRows(sql, params, row);
    }
    // Every connection opened from here on is one of these.
    static void install(Pick pick)
    {
        refuses() = std::move(pick);
        tw::db::RegisterConnectionKind(tw::db::kLocalFile, [] { return std::make_shared<RefusingConnection>(); });
    }
};

}
