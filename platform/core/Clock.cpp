#include "Clock.h"

namespace tw {

QDateTime Clock::now() const
{
    const QDateTime local = QDateTime::currentDateTime();
    QTime t = local.time();
    t = QTime(t.hour(), t.minute(), t.second());   // whole seconds, as stored
    return QDateTime(local.date(), t, Qt::UTC);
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
