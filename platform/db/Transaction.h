#pragma once
// Holds one transaction level of a connection: begun when constructed, kept only by commit(), and
// rolled back when the guard is left any other way (an early return, an exception). Inside another
// transaction it is a savepoint, so a routine that protects its own statements never ends its
// caller's work.
//
//     tw::db::Transaction tx(*modGlobal::gDBConnection1);
//     ... statements ...
//     tx.commit();
#include "DbConnection.h"

namespace tw::db {

class Transaction {
public:
    explicit Transaction(DbConnection& connection);
    explicit Transaction(const DbConnectionPtr& connection);   // error 91 when there is none
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Keeps the work of this level. True when all of it was kept; false when this is the outermost
    // level and an inner level had been rolled back (the rest is committed all the same). A failed
    // commit rolls everything back and raises AppError.
    bool commit();
    // Rolls this level back now.
    void rollback();
    bool active() const { return active_; }
    DbConnection& connection() const { return *conn_; }

private:
    DbConnection* conn_;
    DbConnectionPtr hold_;   // keeps a shared connection alive while the guard lives
    int depth_ = 0;          // the level this guard opened
    bool active_ = false;
};

}
