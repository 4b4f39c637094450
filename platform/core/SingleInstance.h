#pragma once
// One running program per data file. The lock is a file beside the data file, named after its real
// path (links resolved), so every user, environment and folder that reaches the same books meets
// the same lock.
#include <QString>

namespace tw {

class SingleInstance {
public:
    // True when this process holds the lock of the books at `dataFile` (again true on a second
    // call). The kernel drops the lock when its holder ends, however it ends.
    static bool acquire(const QString& dataFile);
    static void release();

    // The data file's real path, with every link resolved even where the file (or the folder a
    // link points into) does not exist yet.
    static QString realPath(const QString& dataFile);
    // The lock file of the books at `dataFile`: beside the real data file.
    static QString lockFile(const QString& dataFile);
};

}
