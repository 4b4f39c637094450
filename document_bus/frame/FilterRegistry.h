#pragma once
// The filter texts that a class's SetupFilter returned in this process. A class appends a caller's
// filter to its SQL only when it is the empty text or one of these, so a text made elsewhere never
// changes what a query does.
#include <QMutex>
#include <QSet>
#include <QString>
#include <deque>

namespace tw::agency {

class FilterRegistry {
public:
    void remember(const QString& filter);
    bool accepts(const QString& filter) const;

private:
    static constexpr size_t kKeep = 4096;   // the most recent filters; older ones are made again
    mutable QMutex lock_;
    QSet<QString> known_;
    std::deque<QString> order_;
};

}
