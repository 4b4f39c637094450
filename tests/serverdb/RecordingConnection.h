#pragma once
// A DbConnection that records every call the code under test makes and answers from a script, for
// the unit tests of the agency classes' call protocols. RecordingScope installs it for the server
// kind (CreateConnection's seam), so every object created meanwhile gets one.
#include "DbConnection.h"
#include "Recordset.h"
#include "Value.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace twtest {

using Params = std::vector<std::pair<QString, tw::Value>>;

struct Reply {
    QString error;              // empty: success
    tw::db::RecordsetPtr rows;  // the rows a query or a procedure returns
};

class RecordingConnection : public tw::db::DbConnection {
public:
    // ---- the script ----
    bool connectOpens = true;
    // ExecuteSql: by default an empty, closed result.
    std::function<Reply(const QString& sql, const std::vector<tw::Value>& params)> onSql;
    // PrepareProcedure: an error text for a name, by default none.
    std::function<QString(const QString& name)> onPrepare;
    // RunProcedure: by default success without rows. It may set outputs.
    std::function<Reply(const QString& procedure, const Params& params, bool returnRows)> onRun;
    std::map<QString, tw::Value> outputs;   // GetParameter, by name in lower case
    long rowsAffected = 1;                  // RowsAffected after any statement

    // ---- what happened ----
    // One line per call: "ExecuteSql <sql>", "PrepareProcedure <name>", "AddParameter <name> = <value>",
    // "RunProcedure rows|no rows", "GetParameter <name>", "FinishProcedure", "BeginTransaction",
    // "EndTransaction commit|rollback", "EscapeText <text>", "Connect <db> <source> <user> trusted|password".
    QStringList log;
    // The procedure calls as they ran: name and parameters in the order added.
    std::vector<std::pair<QString, Params>> runs;
    std::vector<std::vector<tw::Value>> sqlParams;   // the values bound to each ExecuteSql, in order
    QString lastPassword;                              // what Connect received, for the U3 tests

    QStringList lines(const QString& prefix) const;    // the log lines that begin with prefix

    bool InTransaction() const override { return depth_ > 0; }
    void SetConnectionKind(long kind) override { kind_ = kind; }
    long ConnectionKind() const override { return kind_; }
    void FinishProcedure(tw::Value& out) override;
    QString PrepareProcedure(const QString& name) override;
    QString AddParameter(const QString& name, const tw::Value& value) override;
    tw::Value GetParameter(const QString& name) override;
    QString RunProcedure(long& out, bool returnRows, tw::db::RecordsetPtr& rs, long reserved) override;
    QString ExecuteSql(const QString& sql, tw::db::RecordsetPtr& rs, bool readOnly, bool scrollable) override;
    QString ExecuteSql(const QString& sql, const std::vector<tw::Value>& params, tw::db::RecordsetPtr& rs,
                       bool readOnly, bool scrollable) override;
    void Connect(const QString& database, const QString& server, const QString& user, const QString& password,
                 bool trusted, long reserved1, const QString& reserved2, const QString& reserved3,
                 bool& opened) override;
    void BeginTransaction() override;
    void EndTransaction(bool commit) override;
    int TransactionDepth() const override { return depth_; }
    bool InnerPartRolledBack() const override { return false; }
    QString FormatDateLiteral(const QString& value, const QString& format) override;
    QString EscapeText(const QString& text) override;
    long RowsAffected() const override { return rowsAffected; }
    bool IsOpen() const override { return open_; }

private:
    QString procedure_;
    Params params_;
    long kind_ = 0;
    int depth_ = 0;
    bool open_ = false;
};

// While it lives, the server kind makes recording connections; afterwards the server back end
// serves it again.
class RecordingScope {
public:
    RecordingScope();
    ~RecordingScope();
    RecordingScope(const RecordingScope&) = delete;
    RecordingScope& operator=(const RecordingScope&) = delete;

    // Applied to each new connection before the code under test sees it.
    std::function<void(RecordingConnection&)> prepare;
    std::vector<std::shared_ptr<RecordingConnection>> made;
    RecordingConnection& last() const;
};

// A recordset without a writer with these columns and rows, as a server result comes.
tw::db::RecordsetPtr table(const std::vector<std::pair<QString, tw::db::ColumnType>>& columns,
                           const std::vector<std::vector<tw::Value>>& rows);

// "Int(5)", "Text(abc)", "Null()": a value as the log shows it.
QString shown(const tw::Value& v);

}
