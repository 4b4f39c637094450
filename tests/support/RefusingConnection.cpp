/*
 * Every statement goes through arm() before the base class runs it: the shared pickers are asked
 * in turn, and an error text is returned instead of running the statement. A fault due later is
 * kept in armed_ and raised by step(), which counts the armed statement's steps. The pickers are
 * static, so one setting governs all connections of this class in the process.
 */
#include "RefusingConnection.h"

#include <QScopeGuard>

#include <tuple>

#include <sqlite3.h>

namespace twtest {

RefusingConnection::Pick& RefusingConnection::refuses()
{
    static Pick p;
    return p;
}

RefusingConnection::Pick& RefusingConnection::refusesAsStatement()
{
    static Pick p;
    return p;
}

RefusingConnection::ReadPick& RefusingConnection::failsReads()
{
    static ReadPick p;
    return p;
}

QString RefusingConnection::arm(const QString& sql, const std::vector<tw::Value>& params)
{
    armed_ = ReadFault::None;
    statement_ = nullptr;
    steps_ = 0;
    // Set before the picker is asked, so that an early return leaves the right kind for
    // LastErrorWasStatement(); reaching the end resets it to None.
    refusal_ = Refusal::Statement;
    if (refusesAsStatement() && refusesAsStatement()(sql, params))
        return QStringLiteral("no such function: json_each (refused for the test)");
    refusal_ = Refusal::Database;
    if (refuses() && refuses()(sql, params))
        return QStringLiteral("refused for the test");
    const ReadFault fault = failsReads() ? failsReads()(sql, params) : ReadFault::None;
    if (fault == ReadFault::AtFirstStep)
        return QStringLiteral("disk I/O error (refused for the test)");
    refusal_ = Refusal::None;
    armed_ = fault;
    return {};
}

QString RefusingConnection::ExecuteSql(const QString& sql, const std::vector<tw::Value>& params,
                                       tw::db::RecordsetPtr& rs, bool readOnly, bool scrollable)
{
    // A statement run from inside another one's rows leaves the outer one's fault as it was.
    const auto outer = qScopeGuard([this, was = std::tuple(armed_, statement_, steps_)] {
        std::tie(armed_, statement_, steps_) = was;
    });
    if (QString refused = arm(sql, params); !refused.isEmpty())
        return refused;
    return SqliteConnection::ExecuteSql(sql, params, rs, readOnly, scrollable);
}

QString RefusingConnection::ReadRows(const QString& sql, const std::vector<tw::Value>& params, const RowReader& row)
{
    const auto outer = qScopeGuard([this, was = std::tuple(armed_, statement_, steps_)] {
        std::tie(armed_, statement_, steps_) = was;
    });
    if (QString refused = arm(sql, params); !refused.isEmpty())
        return refused;
    return SqliteConnection::ReadRows(sql, params, row);
}

int RefusingConnection::step(sqlite3_stmt* st)
{
    const int rc = SqliteConnection::step(st);
    if (armed_ != ReadFault::AfterFirstRow)
        return rc;
    // The first statement stepped after arming is taken as the armed one.
    if (!statement_)
        statement_ = st;
    if (st != statement_)
        return rc;   // a statement run from inside the armed one's rows
    ++steps_;
    // A genuine SQLite error is passed on unchanged and uses up the fault.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        armed_ = ReadFault::None;
        return rc;
    }
    // With rows, step 1 returns its row and step 2 fails, even if it would have been the end;
    // without rows, step 1 gives SQLITE_DONE and fails at once.
    if (rc == SQLITE_DONE || steps_ >= 2) {
        armed_ = ReadFault::None;
        return SQLITE_IOERR;
    }
    return rc;
}

// Replaces both pickers, so leaving out `reads` clears an earlier read fault; refusesAsStatement()
// is left as it was.
void RefusingConnection::install(Pick pick, ReadPick reads)
{
    refuses() = std::move(pick);
    failsReads() = std::move(reads);
    for (const long kind : {tw::db::kLocalFile, tw::db::kLocalFileReadOnly})
        tw::db::RegisterConnectionKind(kind, [] { return std::make_shared<RefusingConnection>(); });
}

}
