#pragma once
// DbConnection over an SQLite 3 file: WAL, a busy timeout, recordsets read fully at open
// (or, through ReadRows, one row at a time). Each
// connection keeps its prepared statements by their SQL text and runs a text asked for again on
// the statement it has (StatementCache); they are finalized when the connection closes.
#include "DbConnection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tw::db {

class SqliteCore;

class SqliteConnection : public DbConnection {
public:
    SqliteConnection();
    ~SqliteConnection() override;

    bool InTransaction() const override;
    void SetConnectionKind(long kind) override { kind_ = kind; }
    long ConnectionKind() const override { return kind_; }
    void FinishProcedure(Value& out) override;
    [[nodiscard]] QString PrepareProcedure(const QString& name) override;
    [[nodiscard]] QString AddParameter(const QString& name, const Value& value) override;
    Value GetParameter(const QString& name) override;
    [[nodiscard]] QString RunProcedure(long& out, bool returnRows, RecordsetPtr& rs, long reserved) override;
    [[nodiscard]] QString ExecuteSql(const QString& sql, RecordsetPtr& rs, bool readOnly, bool scrollable) override;
    [[nodiscard]] QString ExecuteSql(const QString& sql, const std::vector<Value>& params, RecordsetPtr& rs, bool readOnly,
                       bool scrollable) override;
    // Forward from the statement: one row's memory, used again for each row.
    [[nodiscard]] QString ReadRows(const QString& sql, const std::vector<Value>& params, const RowReader& row) override;
    void Connect(const QString& database, const QString& server, const QString& user, const QString& password,
                 bool trusted, long reserved1, const QString& reserved2, const QString& reserved3,
                 bool& opened) override;
    void BeginTransaction() override;
    void EndTransaction(bool commit) override;
    int TransactionDepth() const override;
    bool InnerPartRolledBack() const override { return innerRolledBack_; }
    QString FormatDateLiteral(const QString& value, const QString& format) override;
    QString EscapeText(const QString& text) override;
    long RowsAffected() const override;
    bool LastErrorWasStatement() const override { return statementError_; }
    bool IsOpen() const override;

    // For the upgrade and compaction, which work below the SQL surface.
    sqlite3* handle() const;
    QString path() const { return path_; }
    void Close();

    // The statements the connection keeps: prepared so far, runs of a kept one, kept now.
    struct StatementCounts {
        long prepared = 0;
        long reused = 0;
        size_t kept = 0;
    };
    StatementCounts statementCounts() const;

protected:
    // One step through a query's rows (sqlite3_step). Every row a recordset or ReadRows reads comes
    // through here, so a back end standing in for a failing file can fail a read part-way.
    virtual int step(sqlite3_stmt* st);

private:
    // ExecuteSql's work; with `each`, every row goes to it as it is read and `rs` holds that row alone.
    QString run(const QString& sql, const std::vector<Value>& params, RecordsetPtr& rs, bool readOnly, bool scrollable,
                const RowReader* each);

    std::shared_ptr<SqliteCore> core_;
    long kind_ = 0;
    int depth_ = 0;
    bool innerRolledBack_ = false;
    bool statementError_ = false;   // of the last run
    QString path_;
};

// Registers this back end for connection kinds 1 (the local data file) and 2 (the same, read only).
void RegisterSqliteBackend();

// Runs one statement with bound values; throws AppError with SQLite's message on failure.
void execOrThrow(sqlite3* db, const QString& sql, const std::vector<Value>& params = {});

}
