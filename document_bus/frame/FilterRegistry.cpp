/*
 * Counts, under one lock, how many living objects made each filter text. An object records its
 * filters through its Made member, whose destructor takes them back, and the registry must outlive
 * every Made that refers to it. A query's filter is tested with require, which raises an error for
 * an unknown text.
 */
#include "FilterRegistry.h"

#include "AppError.h"

namespace tw::agency {

FilterRegistry::Made::~Made()
{
    for (const QString& f : std::as_const(mine_))
        registry_.drop(f);
}

void FilterRegistry::Made::remember(const QString& filter)
{
    // A repeated filter counts once per object, matching the single drop in the destructor.
    if (filter.isEmpty() || mine_.contains(filter))
        return;
    mine_.insert(filter);
    registry_.add(filter);
}

void FilterRegistry::add(const QString& filter)
{
    QMutexLocker hold(&lock_);
    ++makers_[filter];
}

void FilterRegistry::drop(const QString& filter)
{
    QMutexLocker hold(&lock_);
    const auto it = makers_.find(filter);
    // Two makers give a count of 2; the first drop leaves 1 and the text stays accepted, the
    // second removes it.
    if (it != makers_.end() && --it.value() <= 0)
        makers_.erase(it);
}

bool FilterRegistry::accepts(const QString& filter) const
{
    if (filter.isEmpty())
        return true;
    QMutexLocker hold(&lock_);
    return makers_.contains(filter);
}

void FilterRegistry::require(const QString& filter) const
{
    if (!accepts(filter))
        raiseError(err::InvalidProcedureCall, QStringLiteral("TW_document_bus"),
                   QStringLiteral("Invalid procedure call or argument: the filter was not made by SetupFilter of an "
                                  "object that is still in use."));
}

}
