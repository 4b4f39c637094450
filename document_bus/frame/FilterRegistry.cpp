#include "FilterRegistry.h"

namespace tw::agency {

void FilterRegistry::remember(const QString& filter)
{
    if (filter.isEmpty())
        return;
    QMutexLocker hold(&lock_);
    if (known_.contains(filter))
        return;
    known_.insert(filter);
    order_.push_back(filter);
    if (order_.size() > kKeep) {
        known_.remove(order_.front());
        order_.pop_front();
    }
}

bool FilterRegistry::accepts(const QString& filter) const
{
    if (filter.isEmpty())
        return true;
    QMutexLocker hold(&lock_);
    return known_.contains(filter);
}

}
