#pragma once
// A file's bytes read or written in one step, and files held to a few bytes for a while: a disk
// that fills up, for code whose files a test cannot send to a disk of its own.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <sys/resource.h>

namespace twtest {

// "<missing>" when the file cannot be read.
inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline bool putFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Runs `work` while no file of the process may grow beyond `bytes`: a write past that fails as a
// full disk's does ("File too large"). False when the limit could not be set.
template <class Work>
bool withFileSizeLimit(rlim_t bytes, Work work)
{
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = bytes;
    const bool limited = setrlimit(RLIMIT_FSIZE, &small) == 0;
    if (limited)
        work();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    return limited;
}

}
