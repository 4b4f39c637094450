/*
 * Gives a test program its own database, copied from a template on a private PostgreSQL server,
 * and runs administrator statements on it through libpq. The server's details come from an info
 * file of key=value lines; get() reads it, makes the copy on first use and keeps one connection,
 * which admin() and the helpers built on it share. drop() closes that connection and removes the
 * copy, so it must follow the last admin() call. PrivateServer starts a server by script and
 * points the same lookup at its own info file, so construct it before get() is first called.
 */
#include "ServerTestDb.h"

#include "BuildPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <cerrno>
#include <cstdlib>
#include <libpq-fe.h>
#include <stdexcept>
#include <unistd.h>

namespace twtest {

namespace {

std::runtime_error failure(const QString& what) { return std::runtime_error(what.toStdString()); }

QString infoPath() { return buildPath("TW_SERVERDB_INFO"); }

PGconn* connectAdmin(const ServerInfo& s, const QString& db)
{
    // The arrays passed to libpq hold bare pointers into these byte arrays, which therefore have
    // to live until the connect call returns.
    const QByteArray host = s.folder.toUtf8(), port = s.port.toUtf8(), user = s.admin.toUtf8(), dbname = db.toUtf8();
    const char* keys[] = {"host", "port", "user", "dbname", "connect_timeout", nullptr};
    const char* vals[] = {host.constData(), port.constData(), user.constData(), dbname.constData(), "10", nullptr};
    PGconn* c = PQconnectdbParams(keys, vals, 0);
    if (PQstatus(c) != CONNECTION_OK) {
        // libpq hands back a connection object even when connecting fails. Its message belongs to
        // that object, so it is copied before PQfinish frees both.
        const QString msg = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        PQfinish(c);
        throw failure(QStringLiteral("cannot reach the private test server on %1: %2").arg(s.folder, msg));
    }
    // Without this libpq prints notices to stderr, such as the one DROP DATABASE IF EXISTS raises
    // when there is nothing to drop.
    PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    return c;
}

Rows run(PGconn* c, const QString& sql, const QStringList& params)
{
    std::vector<QByteArray> bytes;
    std::vector<const char*> ptrs;
    bytes.reserve(size_t(params.size()));
    for (const QString& p : params) {
        bytes.push_back(p.toUtf8());
        // A null QString is bound as SQL NULL, while an empty one that is not null is bound as
        // empty text.
        ptrs.push_back(p.isNull() ? nullptr : bytes.back().constData());
    }
    // The extended protocol takes one statement per call, so two joined by a semicolon are
    // refused. Parameter types are left to the server to infer, and results come back as text.
    PGresult* r = PQexecParams(c, sql.toUtf8().constData(), int(ptrs.size()), nullptr, ptrs.data(), nullptr,
                               nullptr, 0);
    const ExecStatusType st = PQresultStatus(r);
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
        const QString msg = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
        throw failure(QStringLiteral("%1\n  in: %2").arg(msg, sql));
    }
    Rows rows;
    for (int i = 0; i < PQntuples(r); ++i) {
        QStringList row;
        for (int j = 0; j < PQnfields(r); ++j)
            row << (PQgetisnull(r, i, j) ? QString() : QString::fromUtf8(PQgetvalue(r, i, j)));
        rows.push_back(row);
    }
    PQclear(r);
    return rows;
}

QString quoteIdent(const QString& name)
{
    // A database name cannot be bound as $1, so it goes into the statement quoted, with inner
    // quotes doubled: a"b becomes "a""b".
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

}

struct ServerDb::Conn {
    PGconn* c = nullptr;
    // Closes the connection on every way out of a scope, exceptions included; drop() nulls the
    // pointer so it is not closed twice.
    ~Conn() { if (c) PQfinish(c); }
};

ServerInfo readServerInfo(QString* why)
{
    const QString path = infoPath();
    QFile f(path);
    ServerInfo s;
    if (!f.open(QIODevice::ReadOnly)) {
        if (why)
            *why = QStringLiteral("no private test server is running: %1 is missing. Run the tests through ctest "
                                  "(its fixture \"serverdb\" starts the server), or start one with "
                                  "sh tests/serverdb/pgserver.sh start %1 platform/db/serverdb tests/fixtures/serverdb")
                       .arg(path);
        return s;
    }
    for (const QByteArray& line : f.readAll().split('\n')) {
        // Splits at the first equals sign only, so a value may contain more of them: password=a=b
        // gives a=b. Lines without one are skipped.
        const int eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray k = line.left(eq);
        const QString v = QString::fromUtf8(line.mid(eq + 1)).trimmed();
        if (k == "folder") s.folder = v;
        else if (k == "port") s.port = v;
        else if (k == "admin") s.admin = v;
        else if (k == "role") s.role = v;
        else if (k == "password") s.password = v;
        else if (k == "template") s.templ = v;
    }
    if (s.folder.isEmpty() && why)
        *why = QStringLiteral("%1 names no server").arg(path);
    return s;
}

ServerDb& ServerDb::get()
{
    static std::unique_ptr<ServerDb> db;
    if (db)
        return *db;
    QString why;
    ServerInfo s = readServerInfo(&why);
    if (s.folder.isEmpty())
        throw failure(why);
    std::unique_ptr<ServerDb> made(new ServerDb);
    // The static pointer is set only at the very end, so a failure on the way leaves it empty and
    // the next call starts afresh.
    made->info_ = s;
    QString prog = QFileInfo(QString::fromLocal8Bit(program_invocation_short_name)).baseName().toLower();
    prog.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    // Program "about-test" with process id 1234 gets t_about_test_1234. The id keeps programs
    // running at once apart, and the cut to 40 characters keeps the name below PostgreSQL's limit
    // of 63 bytes.
    made->name_ = QStringLiteral("t_%1_%2").arg(prog.right(40)).arg(getpid());
    made->conn_ = std::make_unique<Conn>();
    {
        Conn maint;
        // A database cannot be dropped from a session connected to it, so this work goes through
        // the postgres database. Dropping first clears a leftover whose process id has come round
        // again.
        maint.c = connectAdmin(s, QStringLiteral("postgres"));
        run(maint.c, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quoteIdent(made->name_)), {});
        // A copy made while another program copies the same template can meet "being accessed by
        // other users" for a moment: try again.
        for (int attempt = 0;; ++attempt) {
            try {
                run(maint.c, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY")
                                 .arg(quoteIdent(made->name_), quoteIdent(s.templ)), {});
                break;
            } catch (const std::runtime_error&) {
                // Any failure is retried, not just the busy template: up to 51 tries with 100 ms
                // between them, about five seconds of waiting, after which the last error goes to
                // the caller.
                if (attempt >= 50)
                    throw;
                usleep(100 * 1000);
            }
        }
    }
    made->conn_->c = connectAdmin(s, made->name_);
    // Holds for this session only; other connections to the copy do not get the path from here.
    run(made->conn_->c, QStringLiteral("SET search_path = dbo, public"), {});
    db = std::move(made);
    return *db;
}

ServerDb::~ServerDb() = default;

QString ServerDb::source() const { return info_.folder + QLatin1Char(':') + info_.port; }

Rows ServerDb::admin(const QString& sql, const QStringList& params) { return run(conn_->c, sql, params); }

QString ServerDb::adminValue(const QString& sql, const QStringList& params)
{
    const Rows r = admin(sql, params);
    // No row and a NULL first cell both give a null QString, so a caller cannot tell them apart.
    return r.empty() || r.front().isEmpty() ? QString() : r.front().front();
}

int ServerDb::otherConnections()
{
    return adminValue(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                     "AND pid <> pg_backend_pid()"))
        .toInt();
}

void ServerDb::drop()
{
    if (!conn_ || !conn_->c)
        return;
    // The administrator's own session goes first; FORCE then ends those that tests left open. A
    // second call finds no connection and returns at once.
    PQfinish(conn_->c);
    conn_->c = nullptr;
    Conn maint;
    maint.c = connectAdmin(info_, QStringLiteral("postgres"));
    run(maint.c, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoteIdent(name_)), {});
}

PrivateServer::PrivateServer()
{
    infoPath_ = QDir::tempPath() + QStringLiteral("/tw_bench_server_%1.info").arg(getpid());
    QStringList args{buildPath("TW_SERVERDB_SCRIPT"), QStringLiteral("start"), infoPath_};
    args << buildPath("TW_SERVERDB_SQL_DIRS").split(u'|', Qt::SkipEmptyParts);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("sh"), args);
    // Waits up to three minutes. The exit code means something only after a normal exit, so the
    // status is tested before it.
    if (!p.waitForFinished(180000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw failure(QStringLiteral("the private PostgreSQL server did not start"));
    // Set only once the server is up; readServerInfo then finds this server's file through the
    // variable.
    qputenv("TW_SERVERDB_INFO", infoPath_.toLocal8Bit());
}

PrivateServer::~PrivateServer()
{
    QProcess p;
    p.start(QStringLiteral("sh"), {buildPath("TW_SERVERDB_SCRIPT"), QStringLiteral("stop"), infoPath_});
    p.waitForFinished(60000);
}

}
