#pragma once
// Compaction of a database file: a compacted copy written beside it, and the copy moved over the
// old file in one atomic step, so the books are either the old file or the complete new one. The
// file is held exclusively from before the side-file check until the copy has replaced it, so no
// other program can read or write it meanwhile.
#include <QString>
#include <QStringList>
#include <functional>

namespace tw::db {

// Compacts `source` into `dest`. When `dest` names the same file (the same text, or another path
// to the same file), the copy is written to source + ".new" and moved over the file in one step;
// a source that is a link stays a link and the file it names is compacted. Otherwise a file at
// `dest` is deleted first and the copy written there, and `source` is deleted when `deleteSource`.
//
// Refused (AppError, the books as they were) while another program holds the file, or while a
// ".new" that is not this program's own leftover is in the way. A ".new" (and its journal) left
// by an earlier compaction that failed or was stopped is removed first: such a run leaves a marker
// beside it, source + ".compacting", which names the file it was writing.
void CompactDatabaseFile(const QString& source, const QString& dest, bool deleteSource);

// Raises the refusal that compaction would meet (AppError, "in use by another program") when
// another program holds the database `file`: has it open in write-ahead-log mode, or is in the
// middle of a transaction on it. This program's own connections do not count, and they keep what
// they hold: nothing of the file is opened (closing a descriptor of it would drop this process's
// locks on it); the kernel's list of locks is read instead. A holder that lets go within the
// compaction's own wait (StartBusyWaitMs) is no refusal. Where that list cannot be read nothing
// is raised, and the compaction's own hold decides.
void RefuseWhileHeldByAnotherProgram(const QString& file);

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
