/*
 * Keeps one process-wide table of connection factories by kind, guarded by a mutex, and supplies
 * the default ReadRows on top of ExecuteSql. A back end must register its kind before
 * CreateConnection can serve it.
 */
#include "DbConnection.h"

#include "AppError.h"

#include <QMutex>
#include <map>

namespace tw::db {

namespace {
struct Registry {
    QMutex lock;
    std::map<long, ConnectionFactory> factories;
};
Registry& registry()
{
    // Built on first use, so a back end may register from a static initialiser, whatever the order
    // in which those run.
    static Registry r;
    return r;
}
}

QString DbConnection::ReadRows(const QString& sql, const std::vector<Value>& params, const RowReader& row)
{
    RecordsetPtr rs;
    // Asks for a read-only, forward result. A statement that gives no open recordset counts as
    // success without a call of row.
    const QString error = ExecuteSql(sql, params, rs, true, false);
    if (!error.isEmpty() || !rs || !rs->isOpen())
        return error;
    for (; !rs->eof(); rs->moveNext())
        if (!row(*rs))
            break;
    return {};
}

void RegisterConnectionKind(long kind, ConnectionFactory factory)
{
    Registry& r = registry();
    QMutexLocker hold(&r.lock);
    if (factory)
        r.factories[kind] = std::move(factory);
    else
        r.factories.erase(kind);
}

bool IsConnectionKindRegistered(long kind)
{
    Registry& r = registry();
    QMutexLocker hold(&r.lock);
    return r.factories.count(kind) != 0;
}

DbConnectionPtr CreateConnection(long kind)
{
    // The factory is copied under the lock but called after it is released, so a factory that
    // itself uses the registry does not deadlock on the non-recursive mutex.
    ConnectionFactory make;
    {
        Registry& r = registry();
        QMutexLocker hold(&r.lock);
        auto it = r.factories.find(kind);
        if (it != r.factories.end())
            make = it->second;
    }
    if (!make)
        raiseError(429, QStringLiteral("DbConnection"),
                   QStringLiteral("ActiveX component can't create object: no database back end serves connection kind %1.")
                       .arg(kind));
    DbConnectionPtr c = make();
    if (!c)
        raiseError(429, QStringLiteral("DbConnection"), QStringLiteral("ActiveX component can't create object."));
    c->SetConnectionKind(kind);
    return c;
}

QString MoneyLiteral(Currency c)
{
    return QString::number(c.raw());
}

}
