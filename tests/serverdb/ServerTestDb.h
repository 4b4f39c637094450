#pragma once
// The test program's own copy of the stand-in server database, on the private PostgreSQL server
// that tests/serverdb/pgserver.sh runs (the ctest fixture "serverdb", or PrivateServer below).
// Tests connect to the copy as the run's role with its password, or as the administrator by the
// socket's trust; they arrange and check rows through admin(), which bypasses the code under test.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace twtest {

struct ServerInfo {
    QString folder;     // the socket folder
    QString port;
    QString admin;      // trusted on the socket
    QString role;       // logs in with its password
    QString password;   // made for this run; never printed
    QString templ;      // the template database the copies come from
};

// One row per entry; a Null cell is a null QString.
using Rows = std::vector<QStringList>;

class ServerDb {
public:
    // The copy of this program, made on first use. Throws std::runtime_error saying why when no
    // server runs or no copy could be made.
    static ServerDb& get();
    ~ServerDb();

    const ServerInfo& info() const { return info_; }
    const QString& database() const { return name_; }
    // "<socket folder>:<port>", the source the libraries' ConnectionVariables take.
    QString source() const;

    // One statement as the administrator on the copy, with $1, $2, ... bound to params. Throws
    // std::runtime_error with the server's message.
    Rows admin(const QString& sql, const QStringList& params = {});
    // The first cell of the first row; a null QString when there is none.
    QString adminValue(const QString& sql, const QStringList& params = {});
    // Backends connected to the copy, other than the administrator's own.
    int otherConnections();

    // Drops the copy (the program's end).
    void drop();

private:
    ServerDb() = default;
    struct Conn;
    ServerInfo info_;
    QString name_;
    std::unique_ptr<Conn> conn_;
};

// Reads the file that TW_SERVERDB_INFO (or the build's default path) names.
ServerInfo readServerInfo(QString* why = nullptr);

// A private server started and stopped by the program itself (benchmarks, which run outside ctest).
class PrivateServer {
public:
    PrivateServer();    // throws std::runtime_error when the server does not start
    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

private:
    QString infoPath_;
};

}
