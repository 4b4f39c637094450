#pragma once
// One running Tarnwick per program folder (and so per data file).
#include <QString>

namespace tw {

class SingleInstance {
public:
    // True when this process holds the lock for `programFolder` (again true on a second call).
    // A lock left by a process that died is taken over.
    static bool acquire(const QString& programFolder);
    static void release();
};

}
