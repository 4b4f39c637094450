#pragma once
// The database connection every part of the program uses: run SQL, procedures, transactions and
// literal formatting. Operations that run something return an error text, empty on success.
#include "Recordset.h"
#include "Value.h"

#include <QString>
#include <memory>
#include <vector>

namespace tw::db {

class DbConnection {
public:
    virtual ~DbConnection() = default;

    virtual bool InTransaction() const = 0;
    virtual void SetConnectionKind(long kind) = 0;   // 1: the local data file
    virtual long ConnectionKind() const = 0;
    virtual void FinishProcedure(Value& out) = 0;
    virtual QString PrepareProcedure(const QString& name) = 0;
    virtual QString AddParameter(const QString& name, const Value& value) = 0;
    virtual Value GetParameter(const QString& name) = 0;
    virtual QString RunProcedure(long& out, bool returnRows, RecordsetPtr& rs, long reserved) = 0;
    // One statement per call; a second statement in the text is refused.
    virtual QString ExecuteSql(const QString& sql, RecordsetPtr& rs, bool readOnly, bool scrollable) = 0;
    // The same with values bound to the ?-placeholders of sql.
    virtual QString ExecuteSql(const QString& sql, const std::vector<Value>& params, RecordsetPtr& rs,
                               bool readOnly, bool scrollable) = 0;
    virtual void Connect(const QString& database, const QString& server, const QString& user,
                         const QString& password, bool trusted, long reserved1, const QString& reserved2,
                         const QString& reserved3, bool& opened) = 0;
    virtual void BeginTransaction() = 0;
    virtual void EndTransaction(bool commit) = 0;
    // A complete date literal for `value` ("mm/dd/yyyy" or any date text); "" when it is no date.
    virtual QString FormatDateLiteral(const QString& value, const QString& format) = 0;
    // `text` made safe to stand between single quotes.
    virtual QString EscapeText(const QString& text) = 0;

    // Rows changed by the last statement.
    virtual long RowsAffected() const = 0;
    virtual bool IsOpen() const = 0;
};

using DbConnectionPtr = std::shared_ptr<DbConnection>;

// Replaces creation by class identifier.
std::shared_ptr<DbConnection> CreateConnection();

// A bound SQL money literal: the raw ten-thousandths the column stores.
QString MoneyLiteral(Currency c);

}
