/*
 * Guards one transaction level by remembering the depth reached just after BeginTransaction and
 * unwinding to it. commit and rollback clear active_ first, so the destructor does not end the
 * level again.
 */
#include "Transaction.h"

#include "AppError.h"

namespace tw::db {

namespace {
// Runs in the delegating initializer, so a null pointer raises before any level is begun.
DbConnection& deref(const DbConnectionPtr& c)
{
    if (!c)
        raiseObjectNotSet(QStringLiteral("Transaction"));
    return *c;
}
}

Transaction::Transaction(DbConnection& connection) : conn_(&connection)
{
    conn_->BeginTransaction();
    depth_ = conn_->TransactionDepth();
    active_ = true;
}

Transaction::Transaction(const DbConnectionPtr& connection) : Transaction(deref(connection))
{
    hold_ = connection;
}

Transaction::~Transaction()
{
    if (!active_)
        return;
    try {
        rollback();
    } catch (...) {
        // A destructor must not throw; the level is gone either way.
    }
}

bool Transaction::commit()
{
    if (!active_)
        raiseError(5, QStringLiteral("Transaction"), QStringLiteral("Invalid procedure call: the transaction has ended."));
    active_ = false;
    // Levels opened after this one and left open belong to it: a commit keeps them too.
    while (conn_->TransactionDepth() > depth_)
        conn_->EndTransaction(true);
    if (conn_->TransactionDepth() < depth_)
        raiseError(err::DbGeneric, QStringLiteral("Transaction"),
                   QStringLiteral("The transaction was rolled back by the database."));
    conn_->EndTransaction(true);
    return depth_ > 1 || !conn_->InnerPartRolledBack();
}

void Transaction::rollback()
{
    if (!active_)
        return;
    active_ = false;
    // Inner levels go first: with depth_ 2 and a current depth of 3, two calls end both and leave
    // the caller's level 1.
    while (conn_->TransactionDepth() >= depth_ && conn_->TransactionDepth() > 0)
        conn_->EndTransaction(false);
}

}
