#include "BookCheck.h"

#include "AppError.h"
#include "BookMark.h"
#include "DatabaseCompaction.h"
#include "SqliteQuery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <atomic>
#include <sqlite3.h>

#include <unistd.h>

namespace tw::db {

namespace {

std::atomic<int> startBusyWaitMs{kStartBusyWaitMs};

const QString kCrLf = QStringLiteral("\r\n");

// Opens without ever creating the file; nothing is read yet.
bool openFile(SqliteHandle& h, const QString& file, bool readOnly)
{
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &h.db, flags, nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(h.db, StartBusyWaitMs());
    sqlite3_extended_result_codes(h.db, 1);
    return true;
}

QString nativePath(const QString& file) { return QDir::toNativeSeparators(file); }

BookRefusal refusal(BookRefusal::Reason reason, const QString& file, const QString& why)
{
    using R = BookRefusal::Reason;
    const QString where = nativePath(file);
    switch (reason) {
    case R::NotWritable:
        return {reason, QStringLiteral("Tarnwick - Data File Read-Only"),
                QStringLiteral("Tarnwick cannot save to its data file:") + kCrLf + where + kCrLf + kCrLf + why + kCrLf + kCrLf
                    + QStringLiteral("Every save and delete would fail, so the books are not opened. Give your user "
                                     "account permission to write to the file and to its folder, then start Tarnwick "
                                     "again. Nothing was written to the file.")};
    case R::InUse:
        return {reason, QStringLiteral("Tarnwick - Data File In Use"),
                QStringLiteral("The data file is in use by another program:") + kCrLf + where + kCrLf + kCrLf
                    + QStringLiteral("Close the other program (or the other copy of Tarnwick), then start Tarnwick "
                                     "again. Nothing was written to the file.")};
    case R::Damaged:
        return {reason, QStringLiteral("Tarnwick - Data File Damaged"),
                QStringLiteral("The data file failed the database check and was not opened:") + kCrLf + where + kCrLf
                    + kCrLf + why};
    case R::NotOurs:
        return {reason, QStringLiteral("Tarnwick - Not A Tarnwick Data File"),
                QStringLiteral("The file in the place of the data file is not a Tarnwick data file:") + kCrLf + where
                    + kCrLf + kCrLf
                    + QStringLiteral("It belongs to another program and was left as it is. Move it away, or put the "
                                     "Tarnwick books in its place, then start Tarnwick again.")};
    case R::Newer:
        return {reason, QStringLiteral("Tarnwick - Data File Of A Newer Version"),
                QStringLiteral("The data file was written by a newer version of Tarnwick:") + kCrLf + where + kCrLf + kCrLf
                    + why + kCrLf + kCrLf
                    + QStringLiteral("It was left as it is, so that nothing of it is lost. Use the newer version of "
                                     "Tarnwick for these books.")};
    }
    return {reason, QString(), QString()};
}

// A write-ahead log beside the file that holds work not yet in the file itself.
bool hasLoggedWork(const QString& file)
{
    const QFileInfo wal(file + QStringLiteral("-wal"));
    return wal.exists() && wal.size() > 0;
}

// The highest version of the template, or -1 when it cannot be read.
int64_t templateVersion(const QString& templateFile)
{
    if (!QFileInfo(templateFile).isFile())
        return -1;
    SqliteHandle t;
    if (!openFile(t, templateFile, true))
        return -1;
    try {
        return HighestVersion(t.db, "main");
    } catch (...) {
        return -1;
    }
}

// The write-ahead log and its index: side files that can belong to another copy of the book. A
// rollback journal is not among them: it is part of the book until it is rolled back, and moving
// it away leaves the book half written.
QStringList logFilesOf(const QStringList& sides)
{
    QStringList logs;
    for (const QString& s : sides)
        if (!s.endsWith(QLatin1String("-journal")))
            logs << s;
    return logs;
}

QString sideFilesAdvice(const QStringList& allSides)
{
    const QStringList sides = logFilesOf(allSides);
    if (sides.isEmpty())
        return QStringLiteral("Nothing was written to it. Restore the books from a copy made while Tarnwick was closed.");
    QStringList names;
    for (const QString& s : sides)
        names << QFileInfo(s).fileName();
    return QStringLiteral("Nothing was written to it. The side files %1 lie beside it. If the data file was copied "
                          "back from a backup, they belong to the later books, not to this copy: move them out of "
                          "the folder and start Tarnwick again. Otherwise restore the books from a copy made while "
                          "Tarnwick was closed.")
        .arg(names.join(QStringLiteral(", ")));
}

}

int StartBusyWaitMs() { return startBusyWaitMs.load(); }

void SetStartBusyWaitMs(int ms) { startBusyWaitMs.store(ms > 0 ? ms : kStartBusyWaitMs); }

QString UnwritablePart(const QString& file)
{
    if (::access(QFile::encodeName(file).constData(), R_OK | W_OK) != 0)
        return QStringLiteral("The file is read-only.");
    const QString folder = QFileInfo(file).absolutePath();
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return QStringLiteral("Its folder %1 is read-only: the database keeps its side files beside the data file "
                              "while it is open.")
            .arg(nativePath(folder));
    for (const QString& side : JournalFilesOf(file))
        if (::access(QFile::encodeName(side).constData(), R_OK | W_OK) != 0)
            return QStringLiteral("The side file %1 beside it is read-only.").arg(nativePath(side));
    return {};
}

std::optional<BookRefusal> CheckBook(const QString& dataFile, const QString& templateFile)
{
    using R = BookRefusal::Reason;
    const QFileInfo info(dataFile);
    if (!info.isFile())
        return std::nullopt;
    const QString file = info.canonicalFilePath();

    const QString unwritable = UnwritablePart(file);
    if (!unwritable.isEmpty())
        return refusal(R::NotWritable, file, unwritable);

    // A rollback journal without a log: a writer that kept the book without write-ahead logging
    // (an older version, another tool) was stopped in the middle of a transaction, and the file
    // holds part of it. SQLite puts the book back as it was before that transaction at the first
    // read of a writable connection; this program's lock on the data file keeps every other start
    // out meanwhile. Only then is the book whole enough to be checked.
    if (QFileInfo::exists(file + QStringLiteral("-journal")) && logFilesOf(JournalFilesOf(file)).isEmpty()) {
        SqliteHandle rollback;
        if (!openFile(rollback, file, false) || sqlite3_db_readonly(rollback.db, "main") == 1)
            return refusal(R::NotWritable, file, QStringLiteral("The file system keeps it read-only."));
        if (sqlite3_exec(rollback.db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
            if (rollback.busy())
                return refusal(R::InUse, file, QString());
            return refusal(R::Damaged, file,
                           QString::fromUtf8(sqlite3_errmsg(rollback.db)) + kCrLf + kCrLf + sideFilesAdvice({}));
        }
    }

    // Side files already there (another holder, or left by a program that was stopped) are read
    // through a read-only connection, so that nothing of them reaches the file. Without any, a
    // writable connection that writes nothing removes the ones it makes when it closes.
    const QStringList sides = JournalFilesOf(file);
    {
        SqliteHandle check;
        if (!openFile(check, file, !sides.isEmpty()))
            return refusal(R::Damaged, file, QString::fromUtf8(sqlite3_errmsg(check.db)) + kCrLf + kCrLf + sideFilesAdvice(sides));
        if (sides.isEmpty()) {
            if (sqlite3_db_readonly(check.db, "main") == 1)
                return refusal(R::NotWritable, file, QStringLiteral("The file system keeps it read-only."));
            sqlite3_exec(check.db, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
        }
        try {
            if (OwnerOf(check.db, "main") == BookOwner::Foreign)
                return refusal(R::NotOurs, file, QString());
            const int64_t version = HighestVersion(check.db, "main");
            const int64_t known = templateVersion(templateFile);
            if (known >= 0 && version > known)
                return refusal(R::Newer, file,
                               QStringLiteral("Its database version is %1; this version of Tarnwick knows up to %2.")
                                   .arg(version)
                                   .arg(known));
            // Work waiting in a log is checked in full: a log beside a file it does not belong to
            // (a backup copied back over the books) passes the quick check and breaks the indexes.
            const QString pragma = hasLoggedWork(file) ? QStringLiteral("PRAGMA integrity_check(20)")
                                                       : QStringLiteral("PRAGMA quick_check(20)");
            QStringList verdict;
            for (const Row& r : QueryRows(check.db, pragma))
                verdict << r[0].text();
            if (verdict != QStringList{QStringLiteral("ok")})
                return refusal(R::Damaged, file, verdict.join(kCrLf) + kCrLf + kCrLf + sideFilesAdvice(sides));
        } catch (...) {
            if (check.busy())
                return refusal(R::InUse, file, QString());
            return refusal(R::Damaged, file, currentError().description + kCrLf + kCrLf + sideFilesAdvice(sides));
        }
    }

    // Another program in the middle of a write: the start would wait on it at every statement.
    SqliteHandle probe;
    if (!openFile(probe, file, false) || sqlite3_db_readonly(probe.db, "main") == 1)
        return refusal(R::NotWritable, file, QStringLiteral("The file system keeps it read-only."));
    // Taking the write lock and letting it go writes nothing.
    if (sqlite3_exec(probe.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        if (probe.busy())
            return refusal(R::InUse, file, QString());
        return refusal(R::Damaged, file, QString::fromUtf8(sqlite3_errmsg(probe.db)));
    }
    sqlite3_exec(probe.db, "ROLLBACK", nullptr, nullptr, nullptr);
    return std::nullopt;
}

bool CloseBook(const QString& dataFile)
{
    const QFileInfo info(dataFile);
    if (!info.isFile())
        return true;
    const QString file = info.canonicalFilePath();
    if (JournalFilesOf(file).isEmpty())
        return true;
    {
        SqliteHandle h;
        if (!openFile(h, file, false) || sqlite3_db_readonly(h.db, "main") == 1)
            return false;
        sqlite3_busy_timeout(h.db, 500);
        try {
            if (OwnerOf(h.db, "main") == BookOwner::Foreign)
                return false;
            // The last connection to close removes the log and its index once everything is in the file.
            QueryRows(h.db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        } catch (...) {
            return false;
        }
    }
    return JournalFilesOf(file).isEmpty();
}

}
