// The real program started as a person starts it: one instance at a time.
#include "BuildPaths.h"
#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// True once `running` holds the books' start lock (an flock on the lock file beside the data
// file), read from /proc/locks so that looking never takes the lock from under the program.
// Polls for up to ten seconds while `running` still runs.
bool lockHeldBy(const QProcess& running, const QString& lockFile)
{
    for (int i = 0; i < 400 && running.state() == QProcess::Running; ++i) {
        struct stat st {};
        if (::stat(QFile::encodeName(lockFile).constData(), &st) == 0) {
            QFile locks("/proc/locks");
            if (locks.open(QIODevice::ReadOnly)) {
                const QByteArray pid = QByteArray::number(running.processId());
                const QByteArray inode = ':' + QByteArray::number(qulonglong(st.st_ino));
                for (const QByteArray& line : locks.readAll().split('\n')) {
                    const QList<QByteArray> f = line.simplified().split(' ');
                    // "1: FLOCK ADVISORY WRITE <pid> <major>:<minor>:<inode> 0 EOF"
                    if (f.size() >= 6 && f[1] == "FLOCK" && f[4] == pid && f[5].endsWith(inode))
                        return true;
                }
            }
        }
        QThread::msleep(25);
    }
    return false;
}

// The real program, twice: the second start ends at once and silently; after the first ends
// (even killed) a new start works.
TEST(StartupProcess, OneInstanceAtATime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("dbs"));
    ASSERT_TRUE(QFile::copy(twtest::buildPath("TW_TEMPLATE_DB"), dir.path() + "/dbs/tw_data_empty.mdb"));
    const QString exe = dir.path() + "/Tarnwick";
    ASSERT_TRUE(QFile::copy(twtest::buildPath("TW_PROGRAM_EXE"), exe));
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(exe, {});
    ASSERT_TRUE(first.waitForStarted());
    const QString lock = tw::SingleInstance::lockFile(dir.path() + "/dbs/tw_data.mdb");
    ASSERT_TRUE(lockHeldBy(first, lock));
    ASSERT_EQ(first.state(), QProcess::Running);

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(exe, {});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished();

    QProcess third;
    third.setProcessEnvironment(env);
    third.start(exe, {});
    ASSERT_TRUE(third.waitForStarted());
    EXPECT_TRUE(lockHeldBy(third, lock));   // it got the lock
    EXPECT_FALSE(third.waitForFinished(300));   // and goes on running
    third.kill();
    third.waitForFinished();
}

}
