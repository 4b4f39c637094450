// A second program on the books, for the tests that need a real other process: it holds a write
// lock, plays a session of the program that is killed, checks the books as another user, holds
// compacts and is stopped halfway, or deletes rows one confirmed step at a time.
//
//   tw_book_helper hold DB wal|rollback|open     take the write lock (open: only read the book, in WAL
//                                                mode), print "held", wait for stdin to close
//   tw_book_helper session DB kill|close N SQL... run SQL as the program does (autocheckpoint N pages), then die or close
//   tw_book_helper check DATAFILE TEMPLATE       print the start-up verdict and whether a connection opens
//   tw_book_helper compact DB in-copy|at-rename  compact DB in place and be killed at that point
//   tw_book_helper delete DB FIRST LAST          delete name_info rows FIRST..LAST one by one, as separate starts,
//                                                until stdin closes
//   tw_book_helper unlogged DB SQL...            write without write-ahead logging, as an older tool does, and
//                                                be killed in the middle of the transaction
#include "BookCheck.h"
#include "DatabaseCompaction.h"
#include "SqliteConnection.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

void waitForStdinToClose()
{
    char buf[64];
    while (::read(0, buf, sizeof buf) > 0) {
    }
}

[[noreturn]] void die() { ::kill(::getpid(), SIGKILL); std::abort(); }

int hold(const QString& db, const QString& mode)
{
    sqlite3* h = nullptr;
    if (sqlite3_open(QFile::encodeName(db).constData(), &h) != SQLITE_OK)
        return 2;
    const bool wal = mode != u"rollback";
    sqlite3_exec(h, wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    // "open": the book open and read, as a viewer keeps it, with no transaction.
    const char* take = mode == u"open" ? "SELECT count(*) FROM sqlite_master" : wal ? "BEGIN IMMEDIATE" : "BEGIN EXCLUSIVE";
    if (sqlite3_exec(h, take, nullptr, nullptr, nullptr) != SQLITE_OK)
        return 3;
    say(QStringLiteral("held"));
    waitForStdinToClose();
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    return 0;
}

int session(const QString& db, const QString& end, int autocheckpoint, const QStringList& statements)
{
    tw::db::RegisterSqliteBackend();
    auto c = tw::db::CreateConnection(tw::db::kLocalFile);
    c->SetConnectionKind(1);
    bool opened = false;
    c->Connect(db, {}, {}, {}, false, 0, {}, {}, opened);
    if (!opened)
        return 2;
    sqlite3_wal_autocheckpoint(static_cast<tw::db::SqliteConnection&>(*c).handle(), autocheckpoint);
    for (const QString& sql : statements) {
        tw::db::RecordsetPtr rs;
        const QString e = c->ExecuteSql(sql, rs, true, false);
        if (!e.isEmpty()) {
            say(QStringLiteral("failed: ") + e);
            return 3;
        }
    }
    say(QStringLiteral("done"));
    if (end == u"kill")
        die();
    return 0;
}

int check(const QString& dataFile, const QString& templateFile)
{
    say(QStringLiteral("uid %1").arg(::geteuid()));
    const auto refused = tw::db::CheckBook(dataFile, templateFile);
    say(refused ? refused->caption : QStringLiteral("ok"));
    tw::db::RegisterSqliteBackend();
    auto c = tw::db::CreateConnection(tw::db::kLocalFile);
    c->SetConnectionKind(1);
    bool opened = false;
    c->Connect(dataFile, {}, {}, {}, false, 0, {}, {}, opened);
    say(opened ? QStringLiteral("connect opened") : QStringLiteral("connect refused"));
    return 0;
}

int compact(const QString& db, const QString& where)
{
    if (where == u"at-rename") {
        tw::db::SetRenameFunction([](const char*, const char*) -> int { die(); });
    } else {
        // Killed as soon as the copy has begun writing: its journal is there.
        const QString journal = db + QStringLiteral(".new-journal");
        std::thread([journal] {
            while (!QFileInfo::exists(journal))
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            die();
        }).detach();
    }
    try {
        tw::db::CompactDatabaseFile(db, db, false);
    } catch (...) {
        return 3;
    }
    say(QStringLiteral("compacted"));
    return 0;
}

// A writer that keeps the book with a rollback journal: its transaction writes more than its cache
// holds, so part of it is in the file itself, with the pages it replaced in the journal, when it dies.
int unlogged(const QString& db, const QStringList& statements)
{
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(db).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 2;
    sqlite3_exec(h, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    sqlite3_exec(h, "PRAGMA cache_size=2", nullptr, nullptr, nullptr);
    if (sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return 3;
    for (const QString& sql : statements) {
        char* err = nullptr;
        if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            say(QStringLiteral("failed: ") + QString::fromUtf8(err));
            return 3;
        }
    }
    say(QStringLiteral("written"));
    die();
}

// True once the test has closed this program's input: it has seen what it waited for.
bool stdinClosed()
{
    pollfd p{0, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0)
        return false;
    char c;
    return (p.revents & (POLLIN | POLLHUP)) && ::read(0, &c, 1) == 0;
}

int deleteRows(const QString& db, long first, long last)
{
    for (long id = first; id <= last && !stdinClosed(); ++id) {
        sqlite3* h = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(db).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(h, 5000);
            sqlite3_exec(h, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
            const QByteArray sql = QStringLiteral("DELETE FROM name_info WHERE unique_id = %1").arg(id).toUtf8();
            if (sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK && sqlite3_changes(h) == 1)
                say(QStringLiteral("deleted %1").arg(id));
            else
                say(QStringLiteral("failed %1: %2").arg(id).arg(QString::fromUtf8(sqlite3_errmsg(h))));
        }
        sqlite3_close(h);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 0;
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3)
        return 2;
    const QString mode = a[1];
    if (mode == u"hold" && a.size() == 4)
        return hold(a[2], a[3]);
    if (mode == u"session" && a.size() >= 5)
        return session(a[2], a[3], a[4].toInt(), a.mid(5));
    if (mode == u"check" && a.size() == 4)
        return check(a[2], a[3]);
    if (mode == u"compact" && a.size() == 4)
        return compact(a[2], a[3]);
    if (mode == u"unlogged" && a.size() >= 4)
        return unlogged(a[2], a.mid(3));
    if (mode == u"delete" && a.size() == 5)
        return deleteRows(a[2], a[3].toLong(), a[4].toLong());
    return 2;
}
