#pragma once
// The books at the start and at the end of a run. Before the first write of a start the data file
// is checked (can it be written, is it whole, is it this program's and of no newer version, does
// another program hold it); at the end its side files are folded into it, so that the one file
// is the whole book while the program is closed.
#include <QString>
#include <optional>

namespace tw::db {

// How long start-up, the updater and compaction wait for another holder of the books to let go
// (ms). The connections' own busy timeout is longer; a start must not wait it out once per
// statement.
inline constexpr int kStartBusyWaitMs = 2000;
// The wait in force: kStartBusyWaitMs unless SetStartBusyWaitMs gave another (the tests, which
// hold the books on purpose and need not wait two seconds to see the refusal).
int StartBusyWaitMs();
// `ms` <= 0 puts back kStartBusyWaitMs.
void SetStartBusyWaitMs(int ms);

struct BookRefusal {
    enum class Reason { NotWritable, InUse, Damaged, NotOurs, Newer };
    Reason reason;
    QString caption;   // the box's title
    QString text;      // the box's text, lines joined with "\r\n"
};

// Why the books at `dataFile` must not be opened, or nullopt when they may. `templateFile` gives
// the newest version this program knows (when it cannot be read, no version is refused). Nothing
// is written to the data file, except that a transaction a stopped writer left half done in it
// (its rollback journal beside it) is rolled back first, as SQLite does at the first read; the
// caller holds the program's lock on the data file. A file that cannot be written is not opened
// at all, so no side file is made that a later start could not use. A missing data file is not
// refused here.
std::optional<BookRefusal> CheckBook(const QString& dataFile, const QString& templateFile);

// What of the database `file`, its folder and its side files this user cannot write ("" when all
// can be written). A connection on such a file would be read-only, and what it left there could
// keep the books stuck for the next start.
QString UnwritablePart(const QString& file);

// Run at the end, after the program closed its connections: checkpoints the side files of the
// books at `dataFile` into the file and so removes them. Another program's file, or one another
// program still holds, is left as it is. True when the data file stands alone afterwards.
bool CloseBook(const QString& dataFile);

}
