/*
 * Keeps the chosen committee in one shared object and signals changes.
 */
#include "CurrentCommittee.h"

CurrentCommittee& CurrentCommittee::instance()
{
    static CurrentCommittee c;
    return c;
}

long CurrentCommittee::ID() { return instance().id_; }

QString CurrentCommittee::TavID() { return instance().tavId_; }

void CurrentCommittee::Set(long id, const QString& tavId)
{
    CurrentCommittee& c = instance();
    if (c.id_ == id && c.tavId_ == tavId)
        return;
    c.id_ = id;
    c.tavId_ = tavId;
    // Both fields are set before this, so listeners read the new values.
    emit c.Changed(id);
}
