#pragma once
// Another program on the same books, started from a test: the helper (tests/app/book_helper.cpp)
// or a copy of Tarnwick itself, optionally as another user or with another runtime folder.
#include "BuildPaths.h"
#include <QDeadlineTimer>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace twtest {

// A file's bytes as they are now ("" when it cannot be read).
inline QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The user a root test runs the other program as.
inline constexpr uid_t kOtherUser = 65534;   // nobody

class OtherProgram {
public:
    OtherProgram() = default;
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    ~OtherProgram()
    {
        if (p_.state() != QProcess::NotRunning) {
            p_.kill();
            p_.waitForFinished(5000);
        }
    }

    // Runs as kOtherUser (only when this test runs as root).
    void asOtherUser()
    {
        p_.setChildProcessModifier([] {
            ::setgroups(0, nullptr);
            if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)
                ::_exit(97);
        });
    }
    QProcessEnvironment& environment() { return env_; }

    bool start(const QString& program, const QStringList& args)
    {
        env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p_.setProcessEnvironment(env_);
        p_.start(program, args);
        return p_.waitForStarted(10000);
    }
    bool helper(const QStringList& args) { return start(twtest::buildPath("TW_BOOK_HELPER"), args); }

    // Waits until the program has printed `line` (a whole line); false when it ends first or time runs out.
    bool waitForLine(const QString& line, int ms = 10000)
    {
        QDeadlineTimer deadline(ms);
        for (;;) {
            if (lines().contains(line))
                return true;
            if (deadline.hasExpired() || (p_.state() == QProcess::NotRunning && !p_.bytesAvailable()))
                return false;
            p_.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        }
    }
    // Every line printed so far.
    QStringList lines()
    {
        out_ += QString::fromUtf8(p_.readAllStandardOutput());
        return out_.split(u'\n', Qt::SkipEmptyParts);
    }
    // Closes its input (the helper's signal to let go) and waits for it to end.
    bool finish(int ms = 10000)
    {
        p_.closeWriteChannel();
        const bool ended = p_.state() == QProcess::NotRunning || p_.waitForFinished(ms);
        lines();
        return ended;
    }
    bool waitForEnd(int ms) { return p_.state() == QProcess::NotRunning || p_.waitForFinished(ms); }
    bool running() const { return p_.state() == QProcess::Running; }
    QProcess& process() { return p_; }

private:
    QProcess p_;
    QProcessEnvironment env_ = QProcessEnvironment::systemEnvironment();
    QString out_;
};

// A program folder of its own for a copy of Tarnwick: the executable, and dbs/ with the template.
inline bool makeProgramFolder(const QString& folder, bool withTemplate = true)
{
    if (!QDir().mkpath(folder + QStringLiteral("/dbs")))
        return false;
    const QString exe = folder + QStringLiteral("/Tarnwick");
    if (!QFile::copy(twtest::buildPath("TW_PROGRAM_EXE"), exe))
        return false;
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                   | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    return !withTemplate || QFile::copy(twtest::buildPath("TW_TEMPLATE_DB"), folder + QStringLiteral("/dbs/tw_data_empty.mdb"));
}

// Lets every user reach (not write) `path` and the folders under it, as a shared folder would be.
inline void openToEveryone(const QString& path)
{
    ::chmod(QFile::encodeName(path).constData(), 0755);
}

}
