#pragma once
// "Now" for the whole program; tests pin it.
#include <QDateTime>
#include <memory>

namespace tw {

class Clock {
public:
    virtual ~Clock() = default;
    // Local wall time as a naive date and time (carried with the UTC spec so no DST gap applies).
    virtual QDateTime now() const;
    QDate today() const { return now().date(); }
};

class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime at) : at_(std::move(at)) {}
    QDateTime now() const override { return at_; }
    void set(QDateTime at) { at_ = std::move(at); }

private:
    QDateTime at_;
};

Clock& clock();
void setClock(std::unique_ptr<Clock> c);   // nullptr restores the system clock

}
