#pragma once
// DbConnection over libpq: the agency's server database (connection kind 0), which the two agency
// libraries use. A database failure comes back as the operation's error text and is never thrown;
// the one exception is a commit that fails, which must not pass for kept work.
//
// - Connect takes the database, the source ("host", "host:port", "host,port" or a socket folder,
//   optionally with ":port"), the user and, unless trusted, the password. The password reaches libpq
//   only through its keyword array and is not kept. Right after connecting the session gets
//   DateStyle "ISO, MDY" ('06/30/2007' reads as a date), UTF8, standard strings and the search path
//   dbo, public.
// - ExecuteSql runs one statement; the bound form's placeholders are $1, $2, ...
// - Recordsets read every row at once, scroll both ways and have no writer: AddNew and field writes
//   stay in memory.
// - Procedures: PrepareProcedure learns the routine's arguments from the catalogue; AddParameter
//   ("@X", v) fills the argument p_x; RunProcedure passes only the added arguments, by name, and
//   hands its INOUT outputs to GetParameter; rows come from the routine's cursor argument.
// - Inside a transaction each statement runs under a savepoint of its own, so a failed statement
//   leaves the transaction usable (and open) until the caller ends it, as the agency's server does.
//   BeginTransaction inside an open transaction takes a savepoint; only the outermost level commits.
#include "DbConnection.h"

#include <map>
#include <memory>
#include <optional>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace tw::db {

class PostgresRoutine;

class PostgresConnection : public DbConnection {
public:
    PostgresConnection();
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    bool InTransaction() const override { return depth_ > 0; }
    void SetConnectionKind(long kind) override { kind_ = kind; }
    long ConnectionKind() const override { return kind_; }
    void FinishProcedure(Value& out) override;
    QString PrepareProcedure(const QString& name) override;
    QString AddParameter(const QString& name, const Value& value) override;
    Value GetParameter(const QString& name) override;
    QString RunProcedure(long& out, bool returnRows, RecordsetPtr& rs, long reserved) override;
    QString ExecuteSql(const QString& sql, RecordsetPtr& rs, bool readOnly, bool scrollable) override;
    QString ExecuteSql(const QString& sql, const std::vector<Value>& params, RecordsetPtr& rs, bool readOnly,
                       bool scrollable) override;
    void Connect(const QString& database, const QString& server, const QString& user, const QString& password,
                 bool trusted, long reserved1, const QString& reserved2, const QString& reserved3,
                 bool& opened) override;
    void BeginTransaction() override;
    void EndTransaction(bool commit) override;
    int TransactionDepth() const override { return depth_; }
    bool InnerPartRolledBack() const override { return innerRolledBack_; }
    QString FormatDateLiteral(const QString& value, const QString& format) override;
    // Doubles single quotes, which is safe with the standard strings the session forces. A text
    // holding NUL raises error 5 instead of being cut short.
    QString EscapeText(const QString& text) override;
    long RowsAffected() const override { return rowsAffected_; }
    bool IsOpen() const override;

    void Close();

private:
    struct Call;
    // One statement, under a savepoint of its own inside a transaction. Empty on success, with the
    // result in `result` (the caller frees it); else the server's message.
    QString exec(const QString& sql, const std::vector<Value>& params, PGresult** result);
    QString run(const QString& sql, const std::vector<Value>& params, RecordsetPtr* rs, bool readOnly,
                bool scrollable);
    QString simple(const char* sql);   // a statement of our own, outside the savepoint logic
    QString notOpen() const;

    PGconn* conn_ = nullptr;
    long kind_ = kServerDatabase;
    int depth_ = 0;
    bool innerRolledBack_ = false;
    long rowsAffected_ = 0;
    unsigned int citext_ = 0;
    QString connectError_;
    std::map<QString, std::shared_ptr<const PostgresRoutine>> routines_;
    std::unique_ptr<Call> call_;
};

// Registers this back end for the server kind.
void RegisterPostgresBackend();

}
