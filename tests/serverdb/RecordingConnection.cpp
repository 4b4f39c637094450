/*
 * Answers database calls from callbacks and keeps a text log of them, so a test can check a call
 * protocol without a server. PrepareProcedure, AddParameter and RunProcedure share one pending
 * name and parameter list, which RunProcedure copies into runs and FinishProcedure clears. Until
 * Connect has opened the connection, preparing a procedure or running anything is logged and then
 * refused with an error text. RecordingScope registers a factory that hands out these connections
 * and keeps them, and table builds rows that a scripted reply can carry.
 */
#include "RecordingConnection.h"

#include "DateText.h"
#include "PostgresConnection.h"

#include <stdexcept>

namespace twtest {

using tw::Value;
using tw::db::RecordsetPtr;

QString shown(const Value& v)
{
    // Indexed by the number of the value's type, so the names must stay in the order of
    // Value::Type's enumerators. Bytes show only their size: three bytes give "Bytes(3 bytes)".
    static const char* names[] = {"Null", "Bool", "Int", "Double", "Currency", "Date", "Text", "Bytes"};
    QString text = v.type() == Value::Type::Bytes ? QStringLiteral("%1 bytes").arg(v.asBytes()->size()) : v.text();
    return QString::fromLatin1(names[int(v.type())]) + u'(' + text + u')';
}

QStringList RecordingConnection::lines(const QString& prefix) const
{
    QStringList out;
    for (const QString& l : log)
        if (l.startsWith(prefix))
            out << l;
    return out;
}

void RecordingConnection::FinishProcedure(Value& out)
{
    log << QStringLiteral("FinishProcedure");
    procedure_.clear();
    params_.clear();
    out = Value();
}

QString RecordingConnection::PrepareProcedure(const QString& name)
{
    log << QStringLiteral("PrepareProcedure ") + name;
    procedure_ = name;
    // Parameters left by a procedure that was never finished must not leak into this one.
    params_.clear();
    if (!open_)
        return QStringLiteral("The connection is not open.");
    return onPrepare ? onPrepare(name) : QString();
}

QString RecordingConnection::AddParameter(const QString& name, const Value& value)
{
    log << QStringLiteral("AddParameter %1 = %2").arg(name, shown(value));
    params_.emplace_back(name, value);
    return {};
}

Value RecordingConnection::GetParameter(const QString& name)
{
    log << QStringLiteral("GetParameter ") + name;
    // Only the name asked for is lowered, so the script's keys must already be lower case: asking
    // for "NewId" finds "newid". An unknown name gives a default Value and no error.
    auto it = outputs.find(name.toLower());
    return it == outputs.end() ? Value() : it->second;
}

QString RecordingConnection::RunProcedure(long& out, bool returnRows, RecordsetPtr& rs, long)
{
    out = 0;
    log << (returnRows ? QStringLiteral("RunProcedure rows") : QStringLiteral("RunProcedure no rows"));
    // Recorded before the open check and before the script answers, so refused and failed runs are
    // in the list too. The parameters are copied and stay pending until the next prepare or
    // finish.
    runs.emplace_back(procedure_, params_);
    if (!open_)
        return QStringLiteral("The connection is not open.");
    Reply r = onRun ? onRun(procedure_, params_, returnRows) : Reply{};
    // On an error, or when no rows were asked for, the caller's recordset is left as it was. A
    // successful reply without rows becomes an empty recordset, so the caller never gets a null
    // pointer here.
    if (r.error.isEmpty() && returnRows)
        rs = r.rows ? r.rows : std::make_shared<tw::db::Recordset>();
    return r.error;
}

QString RecordingConnection::ExecuteSql(const QString& sql, RecordsetPtr& rs, bool readOnly, bool scrollable)
{
    // Forwarding with an empty list logs the call once and still adds an entry to sqlParams, so
    // its indexes match the ExecuteSql lines of the log.
    return ExecuteSql(sql, {}, rs, readOnly, scrollable);
}

QString RecordingConnection::ExecuteSql(const QString& sql, const std::vector<Value>& params, RecordsetPtr& rs, bool,
                                        bool)
{
    log << QStringLiteral("ExecuteSql ") + sql;
    sqlParams.push_back(params);
    if (!open_)
        return QStringLiteral("The connection is not open.");
    Reply r = onSql ? onSql(sql, params) : Reply{};
    if (r.error.isEmpty())
        rs = r.rows ? r.rows : std::make_shared<tw::db::Recordset>();
    return r.error;
}

void RecordingConnection::Connect(const QString& database, const QString& server, const QString& user,
                                  const QString& password, bool trusted, long, const QString&, const QString&,
                                  bool& opened)
{
    // The password stays out of the log, which names only the kind of login; tests read it from
    // lastPassword.
    log << QStringLiteral("Connect %1 %2 %3 %4").arg(database, server, user,
                                                      trusted ? QStringLiteral("trusted") : QStringLiteral("password"));
    lastPassword = password;
    open_ = connectOpens;
    opened = open_;
}

void RecordingConnection::BeginTransaction()
{
    log << QStringLiteral("BeginTransaction");
    ++depth_;
}

void RecordingConnection::EndTransaction(bool commit)
{
    log << (commit ? QStringLiteral("EndTransaction commit") : QStringLiteral("EndTransaction rollback"));
    // An end without a begin is logged, but the depth stays at 0. Commit and rollback lower it
    // alike.
    if (depth_ > 0)
        --depth_;
}

QString RecordingConnection::FormatDateLiteral(const QString& value, const QString&)
{
    auto d = tw::datetext::parse(value);
    return d ? u'\'' + tw::datetext::storage(*d) + u'\'' : QString();
}

QString RecordingConnection::EscapeText(const QString& text)
{
    // Logged before the quotes are doubled: O'Brien appears as such in the log and is returned as
    // O''Brien.
    log << QStringLiteral("EscapeText ") + text;
    QString s = text;
    s.replace(u'\'', QStringLiteral("''"));
    return s;
}

RecordingScope::RecordingScope()
{
    // The factory holds this scope's address, so the destructor has to register another back end
    // before the scope is gone. The prepare callback is looked up at each creation, so a test may
    // set it after constructing the scope.
    tw::db::RegisterConnectionKind(tw::db::kServerDatabase, [this] {
        auto c = std::make_shared<RecordingConnection>();
        if (prepare)
            prepare(*c);
        // Sharing ownership keeps the log readable after the code under test has let go of its
        // connection.
        made.push_back(c);
        return c;
    });
}

RecordingScope::~RecordingScope() { tw::db::RegisterPostgresBackend(); }

RecordingConnection& RecordingScope::last() const
{
    if (made.empty())
        throw std::logic_error("no connection was made");
    return *made.back();
}

RecordsetPtr table(const std::vector<std::pair<QString, tw::db::ColumnType>>& columns,
                   const std::vector<std::vector<Value>>& rows)
{
    std::vector<tw::db::ColumnInfo> cols;
    for (const auto& [name, type] : columns) {
        tw::db::ColumnInfo c;
        c.name = name;
        c.originName = name;
        c.type = type;
        cols.push_back(c);
    }
    auto rs = std::make_shared<tw::db::Recordset>(cols, false, true, std::weak_ptr<tw::db::RecordsetWriter>());
    for (const auto& row : rows) {
        rs->beginRow();
        for (const Value& v : row) {
            // The value's own type, not the column's, decides how a cell is stored: a Bool becomes
            // 1 or 0, a Currency its raw integer, and a Date its storage text in UTF-8.
            switch (v.type()) {
            case Value::Type::Null: rs->appendNull(); break;
            case Value::Type::Bool: rs->appendInt(v.toBool() ? 1 : 0); break;
            case Value::Type::Int: rs->appendInt(v.toLong()); break;
            case Value::Type::Double: rs->appendDouble(v.toDouble()); break;
            case Value::Type::Currency: rs->appendInt(v.toCurrency().raw()); break;
            case Value::Type::Date: {
                const QByteArray s = tw::datetext::storage(*v.toDate()).toUtf8();
                rs->appendText(s.constData(), int(s.size()));
                break;
            }
            case Value::Type::Text: {
                const QByteArray s = v.asText()->toUtf8();
                rs->appendText(s.constData(), int(s.size()));
                break;
            }
            case Value::Type::Bytes: rs->appendBytes(v.asBytes()->constData(), v.asBytes()->size()); break;
            }
        }
    }
    rs->finishLoading();
    return rs;
}

}
