#include "Clock.h"

namespace tw {

QDateTime Clock::now() const
{
    // The local time of one second is worked out once: rows stamped by the thousand within a
    // second would otherwise each ask the system for its time zone.
    struct Second {
        qint64 utc = -1;
        QDateTime local;
    };
    thread_local Second last;
    const qint64 utc = QDateTime::currentSecsSinceEpoch();
    if (utc != last.utc) {
        const QDateTime local = QDateTime::fromSecsSinceEpoch(utc, Qt::LocalTime);
        QTime t = local.time();
        t = QTime(t.hour(), t.minute(), t.second());   // whole seconds, as stored
        last = {utc, QDateTime(local.date(), t, Qt::UTC)};
    }
    return last.local;
}

namespace {
std::unique_ptr<Clock>& slot()
{
    static std::unique_ptr<Clock> c = std::make_unique<Clock>();
    return c;
}
}

Clock& clock() { return *slot(); }

void setClock(std::unique_ptr<Clock> c)
{
    slot() = c ? std::move(c) : std::make_unique<Clock>();
}

}
