#pragma once
// The database connection every part of the program uses: run SQL, procedures, transactions and
// literal formatting. Operations that run something return an error text, empty on success; the
// caller tests it (a place that ignores one says why).
//
// Transactions nest: BeginTransaction inside an open transaction takes a savepoint, and its
// EndTransaction releases it or rolls back to it; only the outermost EndTransaction commits. Code
// holds a transaction through tw::db::Transaction (Transaction.h), never by hand.
#include "Recordset.h"
#include "Value.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace tw::db {

class DbConnection {
public:
    virtual ~DbConnection() = default;

    virtual bool InTransaction() const = 0;
    virtual void SetConnectionKind(long kind) = 0;   // kLocalFile, kLocalFileReadOnly, kServerDatabase
    virtual long ConnectionKind() const = 0;
    virtual void FinishProcedure(Value& out) = 0;
    [[nodiscard]] virtual QString PrepareProcedure(const QString& name) = 0;
    [[nodiscard]] virtual QString AddParameter(const QString& name, const Value& value) = 0;
    virtual Value GetParameter(const QString& name) = 0;
    [[nodiscard]] virtual QString RunProcedure(long& out, bool returnRows, RecordsetPtr& rs, long reserved) = 0;
    // One statement per call; a second statement in the text is refused.
    [[nodiscard]] virtual QString ExecuteSql(const QString& sql, RecordsetPtr& rs, bool readOnly, bool scrollable) = 0;
    // The same with values bound to the ?-placeholders of sql.
    [[nodiscard]] virtual QString ExecuteSql(const QString& sql, const std::vector<Value>& params, RecordsetPtr& rs,
                               bool readOnly, bool scrollable) = 0;
    // A query's rows handed over one at a time as they are read, none kept: `row` sees a read-only
    // recordset on the row just read (its values valid during the call only) and returns false to
    // stop there. For a result too large to hold twice, such as a list of every name. The error
    // text, empty on success. This form holds the whole result first; a back end that can read
    // forward without holding it does so.
    using RowReader = std::function<bool(Recordset& row)>;
    [[nodiscard]] virtual QString ReadRows(const QString& sql, const std::vector<Value>& params, const RowReader& row);
    virtual void Connect(const QString& database, const QString& server, const QString& user,
                         const QString& password, bool trusted, long reserved1, const QString& reserved2,
                         const QString& reserved3, bool& opened) = 0;
    // Outermost: begins a transaction; inside one: takes a savepoint. Raises AppError when it cannot.
    virtual void BeginTransaction() = 0;
    // Ends the innermost open level: commit keeps it (only the outermost level commits to the file),
    // false rolls it back. Nothing open: nothing happens. A failed commit rolls the whole transaction
    // back and raises AppError.
    virtual void EndTransaction(bool commit) = 0;
    // Open levels: 0 outside a transaction.
    virtual int TransactionDepth() const = 0;
    // Whether an inner level of the current (or, after its end, the last) outermost transaction was
    // rolled back: its commit then kept only the rest.
    virtual bool InnerPartRolledBack() const = 0;
    // A complete date literal for `value` ("mm/dd/yyyy" or any date text); "" when it is no date.
    virtual QString FormatDateLiteral(const QString& value, const QString& format) = 0;
    // `text` made safe to stand between single quotes.
    virtual QString EscapeText(const QString& text) = 0;

    // Whether the last error text was the database refusing the statement as written (SQL that
    // does not parse, a table or column the database does not have), rather than the database
    // failing while it ran one (busy or locked, an I/O error, a damaged page, no room, no memory).
    virtual bool LastErrorWasStatement() const { return false; }

    // Rows changed by the last statement.
    virtual long RowsAffected() const = 0;
    virtual bool IsOpen() const = 0;
};

using DbConnectionPtr = std::shared_ptr<DbConnection>;

// Connection kinds. The agency's server database is the default kind, the local data file kind 1.
constexpr long kServerDatabase = 0;
constexpr long kLocalFile = 1;
// The local data file opened for reading only, as the report engine reads it: no statement on such a
// connection can write, and its transactions are read transactions (one consistent view of the file).
constexpr long kLocalFileReadOnly = 2;

// Creation by kind replaces creation by class identifier: each back end registers the kind it
// serves (the program the local file, the agency libraries the server), so neither links the
// other's back end. An unregistered kind raises error 429.
using ConnectionFactory = std::function<DbConnectionPtr()>;
void RegisterConnectionKind(long kind, ConnectionFactory factory);
bool IsConnectionKindRegistered(long kind);
DbConnectionPtr CreateConnection(long kind);

// A bound SQL money literal: the raw ten-thousandths the column stores.
QString MoneyLiteral(Currency c);

}
