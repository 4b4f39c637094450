/*
 * Runs statements, stored routines and nested transactions for the server database over one libpq
 * connection. Caller statements pass through run to exec, which binds the values, sends the text
 * and turns a failure into a message; an empty message means success. Session and transaction
 * commands such as SET and SAVEPOINT go through simple, which adds no savepoint. A routine call
 * has a fixed order: PrepareProcedure, AddParameter, RunProcedure, GetParameter, with call_
 * holding the state between the steps until FinishProcedure drops it. depth_ counts the open
 * transaction levels; it names the savepoints and tells exec whether to guard a statement.
 */
#include "PostgresConnection.h"

#include "AppError.h"
#include "DateText.h"
#include "PostgresRoutine.h"
#include "PostgresValues.h"

#include <algorithm>
#include <cstdlib>
#include <libpq-fe.h>

namespace tw::db {

namespace {

const QString kSource = QStringLiteral("DbConnection");

// "host", "host:port", "host,port", "/socket/folder" or "/socket/folder:port".
void splitSource(const QString& source, QByteArray& host, QByteArray& port)
{
    // Splits at the last ':' or ',' if text stands before it and only digits after it: "db1,5433"
    // gives host "db1" and port "5433". Otherwise the whole text is the host and the port stays
    // empty, so Connect leaves it to libpq's default.
    const QString s = source.trimmed();
    const int cut = std::max(s.lastIndexOf(u':'), s.lastIndexOf(u','));
    if (cut > 0 && cut + 1 < s.size()) {
        const QString tail = s.mid(cut + 1);
        if (std::all_of(tail.begin(), tail.end(), [](QChar c) { return c.isDigit(); })) {
            host = s.left(cut).trimmed().toUtf8();
            port = tail.toUtf8();
            return;
        }
    }
    host = s.toUtf8();
    port.clear();
}

// Takes the result's own message first, then the connection's, then a fixed sentence. The answer
// must never be empty, because callers read an empty message as success.
QString messageOf(const PGresult* r, PGconn* c)
{
    QString m = r ? QString::fromUtf8(PQresultErrorMessage(r)).trimmed() : QString();
    if (m.isEmpty() && c)
        m = QString::fromUtf8(PQerrorMessage(c)).trimmed();
    if (m.isEmpty())
        m = QStringLiteral("The server database did not answer.");
    return m;
}

}

// State of one prepared call. order and values run in parallel: values[k] belongs to the argument
// at index order[k] and is bound to placeholder $k+1.
struct PostgresConnection::Call {
    std::shared_ptr<const PostgresRoutine> routine;
    std::vector<int> order;        // argument indexes, in the order the caller added them
    std::vector<Value> values;     // their values
    QString error;                 // the first parameter that named no argument
    std::map<QString, Value> outputs;
};

PostgresConnection::PostgresConnection() = default;

PostgresConnection::~PostgresConnection() { Close(); }

// Everything learned from the old database goes with the connection: cached routines and the
// citext OID may differ in the next one. connectError_ is kept, so notOpen can still say why a
// connect failed.
void PostgresConnection::Close()
{
    if (conn_)
        PQfinish(conn_);   // an open transaction is rolled back by the server
    conn_ = nullptr;
    depth_ = 0;
    call_.reset();
    routines_.clear();
    citext_ = 0;
}

bool PostgresConnection::IsOpen() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

QString PostgresConnection::notOpen() const
{
    QString m = QStringLiteral("The connection to the server database is not open.");
    if (!connectError_.isEmpty())
        m += u' ' + connectError_;
    return m;
}

// Drops any earlier session first. opened turns true only at the very end, once the session
// settings have been accepted; on an earlier return conn_ is null and connectError_ holds the
// reason.
void PostgresConnection::Connect(const QString& database, const QString& server, const QString& user,
                                 const QString& password, bool trusted, long, const QString&, const QString&,
                                 bool& opened)
{
    Close();
    opened = false;
    connectError_.clear();

    QByteArray host, port;
    splitSource(server, host, port);
    const QByteArray db = database.toUtf8(), usr = user.toUtf8();
    QByteArray pw = trusted ? QByteArray() : password.toUtf8();
    std::vector<const char*> keys, vals;
    // Empty values are left out so that libpq applies its own defaults. Only pointers are stored,
    // so the byte arrays must stay alive and unchanged until PQconnectdbParams returns.
    auto add = [&](const char* k, const QByteArray& v) {
        if (!v.isEmpty()) {
            keys.push_back(k);
            vals.push_back(v.constData());
        }
    };
    const QByteArray app = QByteArrayLiteral("Tarnwick agency library"), timeout = QByteArrayLiteral("15");
    add("dbname", db);
    add("host", host);
    add("port", port);
    add("user", usr);
    add("password", pw);
    add("application_name", app);
    add("connect_timeout", timeout);
    keys.push_back(nullptr);
    vals.push_back(nullptr);
    // expand_dbname 0: a database name is only a name, never a connection string.
    PGconn* c = PQconnectdbParams(keys.data(), vals.data(), 0);
    // Overwrites the local UTF-8 copy once libpq has read it; the caller's QString is not touched.
    pw.fill('\0');
    // libpq returns an object even for a failed connection. Its message has to be read before
    // PQfinish frees it.
    if (!c || PQstatus(c) != CONNECTION_OK) {
        connectError_ = c ? QString::fromUtf8(PQerrorMessage(c)).trimmed() : QStringLiteral("Out of memory.");
        if (c)
            PQfinish(c);
        return;
    }
    // Without a processor of our own, libpq prints server notices to stderr.
    PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    conn_ = c;
    // The rest of the code counts on these settings: dateStorageOf cuts ISO text at fixed
    // positions, and the catalogue query looks only in the schemas of the search path. If one of
    // them fails, the connection is given up.
    for (const char* set : {"SET DateStyle = 'ISO, MDY'", "SET client_encoding = 'UTF8'",
                            "SET standard_conforming_strings = on", "SET search_path = dbo, public"}) {
        const QString e = simple(set);
        if (!e.isEmpty()) {
            Close();
            connectError_ = e;
            return;
        }
    }
    // citext is an extension type, so its OID differs between databases. It stays 0 when the type
    // is not found, and typeName then never reports a column as citext.
    PGresult* r = PQexec(conn_, "SELECT coalesce(to_regtype('citext')::oid, 0)");
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1)
        citext_ = unsigned(std::strtoul(PQgetvalue(r, 0, 0), nullptr, 10));
    PQclear(r);
    opened = true;
}

QString PostgresConnection::simple(const char* sql)
{
    PGresult* r = PQexec(conn_, sql);
    const ExecStatusType st = PQresultStatus(r);
    QString e;
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        e = messageOf(r, conn_);
    PQclear(r);
    return e;
}

// Values are bound before the savepoint is taken, so empty SQL or a value that cannot be sent
// returns without touching the server. After a failure *result is null and rowsAffected_ keeps its
// earlier value.
QString PostgresConnection::exec(const QString& sql, const std::vector<Value>& params, PGresult** result)
{
    *result = nullptr;
    if (sql.trimmed().isEmpty())
        return QStringLiteral("The SQL text is empty.");
    const pgvalues::Bound b = pgvalues::bind(params);
    if (!b.error.isEmpty())
        return b.error;
    // In an open transaction PostgreSQL rejects every statement after a failed one until a
    // rollback. Returning to this savepoint undoes only the failed statement and keeps the earlier
    // work.
    const bool guarded = depth_ > 0;
    if (guarded) {
        const QString e = simple("SAVEPOINT tw_statement");
        if (!e.isEmpty())
            return e;
    }
    const QByteArray text = sql.toUtf8();
    // The final 0 asks for results in text form, which toRecordset parses. PQexecParams accepts a
    // single statement, so a text with several commands is refused by the server.
    PGresult* r = PQexecParams(conn_, text.constData(), b.count(), b.types.data(), b.values.data(),
                               b.lengths.data(), b.formats.data(), 0);
    const ExecStatusType st = PQresultStatus(r);
    if (st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK) {
        if (guarded)
            simple("RELEASE SAVEPOINT tw_statement");
        // PQcmdTuples gives an empty string for commands without a row count, which atol turns
        // into 0.
        rowsAffected_ = std::atol(PQcmdTuples(r));
        *result = r;
        return {};
    }
    // Read the message before the rollback below, since each new command replaces the connection's
    // error text.
    const QString e = messageOf(r, conn_);
    PQclear(r);
    if (guarded) {
        // ROLLBACK TO keeps the savepoint itself in place, so it is released as well; otherwise
        // one would pile up for each failed statement.
        simple("ROLLBACK TO SAVEPOINT tw_statement");
        simple("RELEASE SAVEPOINT tw_statement");
    }
    return e;
}

// Owns the PGresult between exec and toRecordset, which copies the rows. rs may be null when only
// success matters, and *rs is left as it was on failure.
QString PostgresConnection::run(const QString& sql, const std::vector<Value>& params, RecordsetPtr* rs, bool readOnly,
                                bool scrollable)
{
    PGresult* r = nullptr;
    const QString e = exec(sql, params, &r);
    if (!e.isEmpty())
        return e;
    if (rs) {
        if (PQresultStatus(r) == PGRES_TUPLES_OK)
            *rs = pgvalues::toRecordset(r, citext_, readOnly, scrollable);
        else
            *rs = std::make_shared<Recordset>();   // a statement without rows gives a closed recordset
    }
    PQclear(r);
    return {};
}

QString PostgresConnection::ExecuteSql(const QString& sql, RecordsetPtr& rs, bool readOnly, bool scrollable)
{
    return ExecuteSql(sql, {}, rs, readOnly, scrollable);
}

QString PostgresConnection::ExecuteSql(const QString& sql, const std::vector<Value>& params, RecordsetPtr& rs,
                                       bool readOnly, bool scrollable)
{
    // Tests only for a connection object. A connection lost after Connect is reported by the
    // statement itself.
    if (!conn_)
        return notOpen();
    return run(sql, params, &rs, readOnly, scrollable);
}

// ---- procedures ----

QString PostgresConnection::PrepareProcedure(const QString& name)
{
    // The old call goes first, so a failed prepare leaves nothing that RunProcedure could run by
    // mistake.
    call_.reset();
    if (!conn_)
        return notOpen();
    const QString key = PostgresRoutine::catalogueName(name);
    if (key.isEmpty())
        return QStringLiteral("No procedure name was given.");
    std::shared_ptr<const PostgresRoutine> routine;
    // Routines are cached by catalogue name until Close, so arguments changed on the server are
    // seen only after a new Connect. Names that were not found are not cached and are looked up
    // again.
    auto it = routines_.find(key);
    if (it != routines_.end()) {
        routine = it->second;
    } else {
        RecordsetPtr rows;
        const QString e = run(PostgresRoutine::catalogueSql(), {Value(key)}, &rows, true, true);
        if (!e.isEmpty())
            return e;
        auto found = PostgresRoutine::fromCatalogue(*rows);
        if (!found)
            return QStringLiteral("Could not find stored procedure '%1'.").arg(name.trimmed());
        routine = std::make_shared<const PostgresRoutine>(std::move(*found));
        routines_[key] = routine;
    }
    call_ = std::make_unique<Call>();
    call_->routine = std::move(routine);
    return {};
}

QString PostgresConnection::AddParameter(const QString& name, const Value& value)
{
    if (!call_)
        return QStringLiteral("No procedure has been prepared.");
    const int i = call_->routine->indexOf(PostgresRoutine::argumentName(name));
    // Output-only arguments are refused like unknown names. The first error is also kept in the
    // call, so RunProcedure refuses to run even if the caller ignored the text returned here.
    if (i < 0 || !call_->routine->arguments()[size_t(i)].input) {
        const QString e = QStringLiteral("Procedure '%1' has no parameter '%2'.").arg(call_->routine->name(), name);
        if (call_->error.isEmpty())
            call_->error = e;
        return e;
    }
    // Adding an argument twice replaces its value in place: after @A, @B, @A the order is still A,
    // B, with the newer value for A.
    auto at = std::find(call_->order.begin(), call_->order.end(), i);
    if (at != call_->order.end()) {
        call_->values[size_t(at - call_->order.begin())] = value;
    } else {
        call_->order.push_back(i);
        call_->values.push_back(value);
    }
    return {};
}

// Gives Null for an unknown name, before the run, or after FinishProcedure has dropped the call.
Value PostgresConnection::GetParameter(const QString& name)
{
    if (!call_)
        return {};
    auto it = call_->outputs.find(PostgresRoutine::argumentName(name));
    return it == call_->outputs.end() ? Value() : it->second;
}

void PostgresConnection::FinishProcedure(Value& out)
{
    call_.reset();
    out = Value();
}

// Runs the prepared call, collects its outputs and picks the rows by kind: a function's own
// result, or what a procedure's cursor yields. The call stays prepared afterwards, so it can be
// run again with the same values. rs is not assigned when returnRows is false.
QString PostgresConnection::RunProcedure(long& out, bool returnRows, RecordsetPtr& rs, long)
{
    out = 0;
    if (!conn_)
        return notOpen();
    if (!call_)
        return QStringLiteral("No procedure has been prepared.");
    if (!call_->error.isEmpty())
        return call_->error;
    const PostgresRoutine& routine = *call_->routine;
    call_->outputs.clear();
    const int cursorArg = routine.isProcedure() && returnRows ? routine.cursorArgument() : -1;
    // A cursor lives only as long as its transaction: the call and the fetch share one.
    const bool ownTransaction = cursorArg >= 0 && depth_ == 0;
    // This BEGIN leaves depth_ at 0, so exec takes no savepoints for the call and the fetch, and
    // InTransaction stays false.
    if (ownTransaction) {
        const QString e = simple("BEGIN");
        if (!e.isEmpty())
            return e;
    }
    PGresult* r = nullptr;
    QString e = exec(routine.callSql(call_->order), call_->values, &r);
    if (e.isEmpty()) {
        RecordsetPtr result = PQresultStatus(r) == PGRES_TUPLES_OK ? pgvalues::toRecordset(r, citext_, false, true)
                                                                   : std::make_shared<Recordset>();
        PQclear(r);
        // Outputs arrive as columns of the first row. Only columns named like an argument are
        // kept, under the lower-case key that GetParameter looks up.
        if (result->isOpen() && result->rowCount() > 0) {
            result->moveFirst();
            for (int j = 0; j < result->fieldCount(); ++j) {
                const QString n = result->column(j).name.toLower();
                if (routine.indexOf(n) >= 0)
                    call_->outputs[n] = result->field(j).value();
            }
        }
        if (!routine.isProcedure()) {
            if (returnRows) {
                result->moveFirst();
                rs = result;
            }
        } else if (cursorArg >= 0) {
            // The output holds the cursor's name. Null means that the procedure opened none, which
            // gives a closed recordset, not an error.
            const Value cursor = call_->outputs[routine.arguments()[size_t(cursorArg)].name];
            if (cursor.isNull()) {
                rs = std::make_shared<Recordset>();
            } else {
                const QString portal = pgvalues::quoteIdentifier(cursor.text());
                RecordsetPtr rows;
                e = run(QStringLiteral("FETCH ALL FROM ") + portal, {}, &rows, false, true);
                if (e.isEmpty()) {
                    rs = rows;
                    run(QStringLiteral("CLOSE ") + portal, {}, nullptr, true, true);
                }
            }
        } else if (returnRows) {
            rs = std::make_shared<Recordset>();   // a procedure without a cursor returns no rows
        }
    }
    // Commits only if both the call and the fetch succeeded. After an error, the status check
    // sends a ROLLBACK if the transaction has not already ended, so the next statement does not
    // start inside it.
    if (ownTransaction) {
        if (e.isEmpty())
            e = simple("COMMIT");
        if (!e.isEmpty() && PQtransactionStatus(conn_) != PQTRANS_IDLE)
            simple("ROLLBACK");
    }
    return e;
}

// ---- transactions ----

void PostgresConnection::BeginTransaction()
{
    if (!conn_)
        return;   // nothing to protect: every statement reports the closed connection
    // A failure here (a lost connection) shows in the statements that follow.
    if (depth_ == 0) {
        simple("BEGIN");
        innerRolledBack_ = false;
    } else {
        // The savepoint carries the number of the level it opens: with depth_ 1 this is
        // tw_level_2, and depth_ becomes 2. EndTransaction builds the same name from depth_ before
        // lowering it.
        simple(QStringLiteral("SAVEPOINT tw_level_%1").arg(depth_ + 1).toUtf8().constData());
    }
    ++depth_;
}

void PostgresConnection::EndTransaction(bool commit)
{
    if (!conn_ || depth_ == 0)
        return;
    if (depth_ > 1) {
        const QByteArray name = QStringLiteral("tw_level_%1").arg(depth_).toUtf8();
        // Lowered before the release, so the level counts as ended even if raiseError leaves the
        // function.
        --depth_;
        if (commit) {
            const QString e = simple(("RELEASE SAVEPOINT " + name).constData());
            if (!e.isEmpty())
                raiseError(err::DbGeneric, kSource, e);
            return;
        }
        // Stays set until the next outermost BeginTransaction, so the outer caller can learn that
        // part of the work is gone.
        innerRolledBack_ = true;
        simple(("ROLLBACK TO SAVEPOINT " + name).constData());
        simple(("RELEASE SAVEPOINT " + name).constData());
        return;
    }
    depth_ = 0;
    if (!commit) {
        simple("ROLLBACK");
        return;
    }
    // Sent directly and not through simple, because the command tag is needed: COMMIT in an
    // aborted transaction succeeds as a command but reports ROLLBACK.
    PGresult* r = PQexec(conn_, "COMMIT");
    QString e;
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
        e = messageOf(r, conn_);
    else if (qstrcmp(PQcmdStatus(r), "ROLLBACK") == 0)   // the server had aborted the transaction
        e = QStringLiteral("The transaction was rolled back by the database.");
    PQclear(r);
    if (!e.isEmpty()) {
        if (PQtransactionStatus(conn_) != PQTRANS_IDLE)
            simple("ROLLBACK");
        raiseError(err::DbGeneric, kSource, e);
    }
}

// ---- literals ----

QString PostgresConnection::FormatDateLiteral(const QString& value, const QString&)
{
    // Text that is not a date gives an empty string without quotes, so a caller has to check for
    // that before building it into SQL. The format argument is ignored.
    auto d = datetext::parse(value);
    if (!d)
        return {};
    return u'\'' + datetext::storage(*d) + u'\'';
}

QString PostgresConnection::EscapeText(const QString& text)
{
    if (text.contains(QChar(0)))
        raiseError(err::InvalidProcedureCall, kSource,
                   QStringLiteral("Invalid procedure call or argument: the text holds a NUL character."));
    // Adds no enclosing quotes: O'Brien becomes O''Brien, and the caller writes the outer pair.
    QString s = text;
    s.replace(u'\'', QStringLiteral("''"));
    return s;
}

// ---- registration ----

void RegisterPostgresBackend()
{
    // The factory hands out a new, unconnected object each time; Connect has to follow.
    RegisterConnectionKind(kServerDatabase, [] { return std::make_shared<PostgresConnection>(); });
}

}
