#pragma once
// The filter texts that a class's SetupFilter returned. A class appends a caller's filter to its SQL
// only when it is the empty text or one of these, so a text made elsewhere never changes what a
// query does. A filter is known for as long as the object that made it lives (every object of the
// class takes it), however many filters are made meanwhile; a text no living object made is
// refused with an error the caller sees, never told apart from a search that found nothing only
// by a False.
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>

namespace tw::agency {

class FilterRegistry {
public:
    // The filters one object made, known to the registry while it lives.
    class Made {
    public:
        explicit Made(FilterRegistry& registry) : registry_(registry) {}
        ~Made();
        Made(const Made&) = delete;
        Made& operator=(const Made&) = delete;
        void remember(const QString& filter);

    private:
        FilterRegistry& registry_;
        QSet<QString> mine_;
    };

    bool accepts(const QString& filter) const;
    // Raises error 5 (invalid procedure call or argument) for a filter that accepts() refuses.
    void require(const QString& filter) const;

private:
    void add(const QString& filter);
    void drop(const QString& filter);

    mutable QMutex lock_;
    QHash<QString, int> makers_;   // each filter with the number of living objects that made it
};

}
