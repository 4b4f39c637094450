#pragma once
// Compaction of a database file: a compacted copy written beside it, and the copy moved over the
// old file in one atomic step, so the books are either the old file or the complete new one.
#include <QString>
#include <QStringList>
#include <functional>

namespace tw::db {

// Writes a compacted copy of the database `source` to `target`, which must not exist. The copy is
// on disk and checked when this returns; a failed attempt removes what it wrote. Raises AppError.
void CompactDatabase(const QString& source, const QString& target);

// The rollback journal, WAL and shared-memory files beside a database: while one exists another
// connection holds the file, or one ended without closing it.
QStringList JournalFilesOf(const QString& path);

// Moves `from` over `to` in one step: `to` is either the old file or `from`, never missing.
// Raises AppError when the move fails; both files are then as they were.
void ReplaceFile(const QString& from, const QString& to);

// Moves the finished file `from` to the free name `to` in one step, after it is on disk. Never
// replaces what is at `to` (a file, a folder, a link to a missing file): that is raised as
// AppError, and both names are then as they were.
void MoveNewFile(const QString& from, const QString& to);

// The rename ReplaceFile uses (std::rename's contract: 0 on success, errno set otherwise).
// Tests put in a failing one; an empty function restores std::rename.
using RenameFunction = std::function<int(const char* from, const char* to)>;
void SetRenameFunction(RenameFunction f);

}
