#include "DatabaseCompaction.h"

#include "AppError.h"
#include "BookCheck.h"
#include "SqliteConnection.h"
#include "SqliteQuery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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
QString inUseText(const QString& file, const QString& why)
{
    return QStringLiteral("The database %1 is in use by another program (%2): it was left as it was. Close the other "
                          "program, then compact the database again.")
        .arg(file, why);
}

// The file held for the whole compaction: in the exclusive locking mode a connection keeps every
// lock it takes until it closes, so once its exclusive transaction has begun no other program can
// read or write the file. Nothing of the file is changed by taking the hold (its log, when the file
// is in WAL mode, is kept in this handle's own memory).
void holdExclusively(SqliteHandle& h, const QString& file)
{
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &h.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr)
        != SQLITE_OK)
        raiseError(err::DbGeneric, kSource, QString::fromUtf8(sqlite3_errmsg(h.db)));
    sqlite3_busy_timeout(h.db, StartBusyWaitMs());
    sqlite3_extended_result_codes(h.db, 1);
    // Closing must not touch the side files by their names: once the copy has taken the file's
    // name, they are the copy's.
    sqlite3_db_config(h.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    execOrThrow(h.db, QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    if (sqlite3_exec(h.db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(h.db));
        if (h.busy())
            raiseError(kPermissionDenied, kSource, inUseText(file, why));
        raiseError(err::DbGeneric, kSource, why);
    }
    execOrThrow(h.db, QStringLiteral("COMMIT"));
}

// With the file held nobody else has it open: what another program committed to the log before it
// let go (the held handle reads it) is folded into the file, and the log's index, of use to nobody
// now, is removed. What is left besides the held handle's own empty log would be read together
// with the copy moved in under it.
QStringList foldInSideFiles(SqliteHandle& held, const QString& file)
{
    const Row r = QueryRows(held.db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).at(0);
    if (r.at(0).toLong() != 0)
        raiseError(kPermissionDenied, kSource,
                   QStringLiteral("The database %1 is in use by another program: its log could not be folded in.").arg(file));
    QFile::remove(file + QStringLiteral("-shm"));
    QStringList out;
    for (const QString& f : JournalFilesOf(file))
        if (!(f.endsWith(QStringLiteral("-wal")) && QFileInfo(f).size() == 0))
            out << f;
    return out;
}

// Writes the compacted copy of the held file to `target` (which must not exist), checks it and
// puts it on disk; on failure nothing of it is left.
void writeCopy(SqliteHandle& held, const QString& source, const QString& target)
{
    // VACUUM INTO would write into an empty file that is already there: refuse any existing one.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        raiseError(kFileAlreadyExists, kSource, QStringLiteral("File already exists: %1").arg(target));
    try {
        execOrThrow(held.db, QStringLiteral("VACUUM INTO ?"), {Value(target)});
        SqliteHandle check;
        if (sqlite3_open_v2(QFile::encodeName(target).constData(), &check.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            raiseError(err::DbGeneric, kSource, QString::fromUtf8(sqlite3_errmsg(check.db)));
        const QString verdict = QueryValue(check.db, QStringLiteral("PRAGMA quick_check")).text();
        const Value mark = QueryValue(check.db, QStringLiteral("PRAGMA application_id"));
        check.close();
        if (verdict != u"ok")
            raiseError(err::DbGeneric, kSource, QStringLiteral("The compacted copy failed its check: %1").arg(verdict));
        if (mark.toLong() != QueryValue(held.db, QStringLiteral("PRAGMA application_id")).toLong())
            raiseError(err::DbGeneric, kSource, QStringLiteral("The compacted copy lost the file's mark."));
        if (!flushToDisk(target))
            raiseError(kPathFileAccess, kSource, QStringLiteral("The compacted copy %1 could not be written to disk.").arg(target));
        QFile::setPermissions(target, QFile::permissions(source));
    } catch (...) {
        // None of it existed before this attempt.
        QFile::remove(target + QStringLiteral("-journal"));
        QFile::remove(target);
        throw;
    }
}

// The held file itself, opened beside the held handle, so that once the copy has taken its name
// the old file can be made unreadable: a program that opened it meanwhile and waits for the lock
// then meets "not a database" instead of books that are no longer the books.
class OldFile {
public:
    explicit OldFile(const QString& file)
    {
        fd_ = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
    }
    ~OldFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OldFile(const OldFile&) = delete;
    OldFile& operator=(const OldFile&) = delete;
    // Only once the file is no longer reachable under its old name, and only when no other name
    // reaches it either: a backup made as a hard link of the data file is that file, and stays the
    // books of before.
    void retire()
    {
        static const char zeros[16] = {};
        struct stat st {};
        if (fd_ < 0 || ::fstat(fd_, &st) != 0 || st.st_nlink != 0)
            return;
        if (::pwrite(fd_, zeros, sizeof zeros, 0) == ssize_t(sizeof zeros))
            ::fdatasync(fd_);
    }

private:
    int fd_ = -1;
};

// The process id this process has in /proc's own numbering, which the kernel's list of locks uses.
long procSelf()
{
    const QString self = QFileInfo(QStringLiteral("/proc/self")).symLinkTarget();
    bool ok = false;
    const long pid = QFileInfo(self).fileName().toLong(&ok);
    return ok ? pid : long(::getpid());
}

// The first other process holding a lock on `file`, from /proc/locks ("" when none, or when the
// list cannot be read). Its lines read "1: POSIX  ADVISORY  READ 4242 fe:00:10953265 1073741826
// 1073742335"; a waiter's line carries "->" and holds nothing yet.
QString otherLockHolder(const QString& file)
{
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return {};
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const long self = procSelf();
    const QStringList lines = QString::fromLatin1(locks.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList f = line.simplified().split(u' ');
        if (f.size() < 6 || f.contains(QStringLiteral("->")))
            continue;
        const QStringList id = f[5].split(u':');
        if (id.size() != 3)
            continue;
        bool okMajor = false, okMinor = false, okInode = false;
        const unsigned devMajor = id[0].toUInt(&okMajor, 16);
        const unsigned devMinor = id[1].toUInt(&okMinor, 16);
        const qulonglong inode = id[2].toULongLong(&okInode);
        if (!okMajor || !okMinor || !okInode || devMajor != major(st.st_dev) || devMinor != minor(st.st_dev)
            || inode != qulonglong(st.st_ino))
            continue;
        bool okPid = false;
        const long pid = f[4].toLong(&okPid);
        if (okPid && pid == self)
            continue;
        return pid > 0 ? QStringLiteral("process %1").arg(pid) : QStringLiteral("another process");
    }
    return {};
}

QString markerOf(const QString& file) { return file + QStringLiteral(".compacting"); }

// What an earlier compaction of `file` left when it failed or was stopped: its marker says so.
// A ".new" without the marker is not this program's and stays (the compaction is then refused).
void removeOwnLeftovers(const QString& file, const QString& target)
{
    const QString marker = markerOf(file);
    if (!QFileInfo::exists(marker))
        return;
    const QFileInfo t(target);
    if (t.isSymLink() || (t.exists() && !t.isFile()))
        return;   // something else took the name since
    QFile::remove(target + QStringLiteral("-journal"));
    QFile::remove(target);
    QFile::remove(marker);
}

void writeMarker(const QString& file, const QString& target)
{
    QFile m(markerOf(file));
    const QByteArray text = QStringLiteral("A compaction of this file is writing %1; the next one removes what it "
                                           "leaves if it is stopped.\n")
                                .arg(QFileInfo(target).fileName())
                                .toUtf8();
    if (!m.open(QIODevice::WriteOnly | QIODevice::Truncate) || m.write(text) != text.size())
        raiseError(kPathFileAccess, kSource, QStringLiteral("%1 could not be written.").arg(m.fileName()));
    m.close();
}

}

void CompactDatabaseFile(const QString& source, const QString& dest, bool deleteSource)
{
    const QFileInfo src(source), dst(dest);
    if (!src.isFile())
        raiseError(err::FileNotFound, kSource, QStringLiteral("File not found: %1").arg(source));
    // A data file that is a link to the books elsewhere stays a link: the file it names is compacted.
    const QString file = src.isSymLink() ? src.canonicalFilePath() : source;
    // Another spelling of the same file is still the same file: deleting "it" first would lose the books.
    const bool inPlace = dest == source || (dst.exists() && src.canonicalFilePath() == dst.canonicalFilePath());
    const QString target = inPlace ? file + QStringLiteral(".new") : dest;

    SqliteHandle held;
    holdExclusively(held, file);
    const QStringList journals = foldInSideFiles(held, file);
    if (!journals.isEmpty())
        raiseError(kPermissionDenied, kSource,
                   QStringLiteral("The database is in use by another program (%1 exists).").arg(journals.join(QStringLiteral(", "))));

    if (!inPlace) {
        if (dst.exists() && !QFile::remove(dest))
            raiseError(kPathFileAccess, kSource, QStringLiteral("Path/File access error: %1 could not be deleted.").arg(dest));
        writeCopy(held, file, dest);
        if (deleteSource) {
            OldFile old(file);
            if (!QFile::remove(source))
                raiseError(kPathFileAccess, kSource, QStringLiteral("Path/File access error: %1 could not be deleted.").arg(source));
            if (!QFileInfo(source).isSymLink())
                old.retire();
        }
        return;
    }
    removeOwnLeftovers(file, target);
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        raiseError(kFileAlreadyExists, kSource, QStringLiteral("File already exists: %1").arg(target));
    writeMarker(file, target);
    OldFile old(file);
    try {
        writeCopy(held, file, target);
        try {
            ReplaceFile(target, file);
        } catch (...) {
            QFile::remove(target);   // the old file is untouched; the copy is only in the way of the next attempt
            throw;
        }
    } catch (...) {
        QFile::remove(markerOf(file));
        throw;
    }
    // The copy has the name; the held handle still locks the old file until here.
    old.retire();
    held.close();
    QFile::remove(markerOf(file));
}

void RefuseWhileHeldByAnotherProgram(const QString& file)
{
    const QFileInfo info(file);
    const QString target = info.isSymLink() ? info.canonicalFilePath() : file;
    // As patient as the compaction's own hold: a program that only passes through the book (one
    // short change at a time) lets it go within the wait, one that keeps it open does not.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(StartBusyWaitMs());
    for (;;) {
        const QString holder = otherLockHolder(target);
        if (holder.isEmpty())
            return;
        if (std::chrono::steady_clock::now() >= deadline)
            raiseError(kPermissionDenied, kSource, inUseText(file, holder));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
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
