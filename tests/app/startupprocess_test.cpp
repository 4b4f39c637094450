// The real program started as a person starts it: one instance at a time.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The real program, twice: the second start ends at once and silently; after the first ends
// (even killed) a new start works.
TEST(StartupProcess, OneInstanceAtATime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("dbs"));
    ASSERT_TRUE(QFile::copy(TW_TEMPLATE_DB, dir.path() + "/dbs/tw_data_empty.mdb"));
    const QString exe = dir.path() + "/Tarnwick";
    ASSERT_TRUE(QFile::copy(TW_PROGRAM_EXE, exe));
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(exe, {});
    ASSERT_TRUE(first.waitForStarted());
    // wait until it made its data file and holds the lock
    for (int i = 0; i < 100 && !QFile::exists(dir.path() + "/dbs/tw_data.mdb"); ++i)
        QThread::msleep(50);
    QThread::msleep(300);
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
    EXPECT_FALSE(third.waitForFinished(1500));   // still running: it got the lock
    third.kill();
    third.waitForFinished();
}

}
