#include "SessionEndWatch.h"

#include "SessionEnd.h"

#include <QApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace SessionEndWatch {

namespace {

// The signal handler may only write to a descriptor: the event loop reads the other end.
int gPipe[2] = {-1, -1};

void onSigterm(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(gPipe[0], &c, 1);
}

}

void Install(QGuiApplication& app)
{
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [](QSessionManager&) { SessionEnd::Set(SessionEnd::Cause::DesktopLogout); });

    // The descriptor pair and its reader once per process; the handler each time (armed again
    // after something else took the signal over).
    if (gPipe[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gPipe) != 0)
            return;
        auto* notifier = new QSocketNotifier(gPipe[1], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
            char c = 0;
            [[maybe_unused]] const auto n = ::read(gPipe[1], &c, 1);
            SessionEnd::Set(SessionEnd::Cause::SystemEnd);
            QApplication::closeAllWindows();
            QCoreApplication::quit();
        });
    }
    struct sigaction sa = {};
    sa.sa_handler = onSigterm;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
}

}
