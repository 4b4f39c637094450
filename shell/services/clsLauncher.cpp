#include "clsLauncher.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

long clsLauncher::ShellAppAndWait(const QString& commandLine, int /*windowStyle*/, long timeoutMs)
{
    if (commandLine.isEmpty())
        return 0;
    const QStringList parts = QProcess::splitCommand(commandLine);
    auto failed = [&] {
        error_ = QStringLiteral("Failed to start the application [") + commandLine + QStringLiteral("].");
        return 0L;
    };
    if (parts.isEmpty())
        return failed();
    std::vector<QByteArray> bytes;
    for (const QString& a : parts)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0 || pid <= 0)
        return failed();
    // Wait for it to end for at most the time-out; a program still running is left running.
    QElapsedTimer t;
    t.start();
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return 1;   // the exit code could be read; a program that could not start was refused above
        if (r < 0)
            return 1;
        if (timeoutMs >= 0 && t.elapsed() >= timeoutMs)
            return 1;
        QThread::msleep(10);
    }
}
