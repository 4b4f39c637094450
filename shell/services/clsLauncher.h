#pragma once
// Starts another program and waits for it. The command line is split into a program and its
// arguments and started directly, never through a shell.
#include <QString>

class clsLauncher {
public:
    // 0: not started (see GetError); otherwise non-zero: it ended and its exit code was read,
    // or 1 when the wait ended another way (time-out).
    long ShellAppAndWait(const QString& commandLine, int windowStyle, long timeoutMs);
    QString GetError() const { return error_; }

private:
    QString error_;
};
