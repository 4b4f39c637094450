#include "DatabaseCompaction.h"

#include "AppError.h"
#include "SqliteConnection.h"
#include "SqliteQuery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tw::db {

namespace {

const QString kSource = QStringLiteral("DbCompaction");
constexpr long kFileAlreadyExists = 58;
constexpr long kPermissionDenied = 70;
constexpr long kPathFileAccess = 75;

RenameFunction& renamer()
{
    static RenameFunction f;
    return f;
}

struct Handle {
    sqlite3* db = nullptr;
    ~Handle() { close(); }
    void close()
    {
        sqlite3_close_v2(db);
        db = nullptr;
    }
};

// VACUUM INTO does not flush its output: without this a power cut after the rename could leave
// a half-written file in place of the books.
bool flushToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void flushFolder(const QString& file)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void writeCopy(const QString& source, const QString& target)
{
    Handle h;
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &h.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr)
        != SQLITE_OK)
        raiseError(err::DbGeneric, kSource, QString::fromUtf8(sqlite3_errmsg(h.db)));
    sqlite3_busy_timeout(h.db, 5000);
    execOrThrow(h.db, QStringLiteral("VACUUM INTO ?"), {Value(target)});
    h.close();

    Handle check;
    if (sqlite3_open_v2(QFile::encodeName(target).constData(), &check.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        raiseError(err::DbGeneric, kSource, QString::fromUtf8(sqlite3_errmsg(check.db)));
    const QString verdict = QueryValue(check.db, QStringLiteral("PRAGMA quick_check")).text();
    check.close();
    if (verdict != u"ok")
        raiseError(err::DbGeneric, kSource, QStringLiteral("The compacted copy failed its check: %1").arg(verdict));
    if (!flushToDisk(target))
        raiseError(kPathFileAccess, kSource, QStringLiteral("The compacted copy %1 could not be written to disk.").arg(target));
}

}

void CompactDatabase(const QString& source, const QString& target)
{
    // VACUUM INTO would write into an empty file that is already there: refuse any existing one.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        raiseError(kFileAlreadyExists, kSource, QStringLiteral("File already exists: %1").arg(target));
    if (!QFileInfo(source).isFile())
        raiseError(err::FileNotFound, kSource, QStringLiteral("File not found: %1").arg(source));
    try {
        writeCopy(source, target);
        QFile::setPermissions(target, QFile::permissions(source));
    } catch (...) {
        QFile::remove(target);   // it did not exist before this attempt
        throw;
    }
}

QStringList JournalFilesOf(const QString& path)
{
    QStringList out;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QString f = path + QString::fromLatin1(suffix);
        if (QFileInfo::exists(f))
            out << f;
    }
    return out;
}

void ReplaceFile(const QString& from, const QString& to)
{
    const QByteArray a = QFile::encodeName(from);
    const QByteArray b = QFile::encodeName(to);
    errno = 0;
    const int rc = renamer() ? renamer()(a.constData(), b.constData()) : std::rename(a.constData(), b.constData());
    if (rc != 0) {
        const int e = errno;
        raiseError(e == EACCES || e == EPERM ? kPermissionDenied : kPathFileAccess, kSource,
                   QStringLiteral("%1 could not be moved to %2: %3")
                       .arg(from, to, e ? QString::fromLocal8Bit(std::strerror(e)) : QStringLiteral("failed")));
    }
    flushFolder(to);
}

void MoveNewFile(const QString& from, const QString& to)
{
    if (!flushToDisk(from))
        raiseError(kPathFileAccess, kSource, QStringLiteral("%1 could not be written to disk.").arg(from));
    const QByteArray a = QFile::encodeName(from);
    const QByteArray b = QFile::encodeName(to);
    int rc = ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without a no-replace rename: a hard link fails just the same on a taken name.
        rc = ::link(a.constData(), b.constData());
        if (rc == 0)
            ::unlink(a.constData());
    }
    if (rc != 0) {
        const int e = errno;
        raiseError(e == EEXIST ? kFileAlreadyExists : e == EACCES || e == EPERM ? kPermissionDenied : kPathFileAccess,
                   kSource, QStringLiteral("%1 could not be moved to %2: %3").arg(from, to, QString::fromLocal8Bit(std::strerror(e))));
    }
    flushFolder(to);
}

void SetRenameFunction(RenameFunction f) { renamer() = std::move(f); }

}
