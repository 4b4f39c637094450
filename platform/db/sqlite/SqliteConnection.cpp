#include "SqliteConnection.h"

#include "AppError.h"
#include "BookCheck.h"
#include "DateText.h"
#include "SqliteQuery.h"
#include "StatementCache.h"
#include "TableDefinition.h"

#include <sqlite3.h>

#include <QFileInfo>

namespace tw::db {

namespace {
const QString kSource = QStringLiteral("DbConnection");

// SQLite counts every allocation under a global lock for statistics nothing here reads, and a
// rebuild makes millions of them. Set before the library starts, as the first connection starts it.
[[maybe_unused]] const bool kNoMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;

// The reason a step gave `rc`: the connection's message when it is about that step, else the
// code's own words (a step may fail before the connection records why).
QString stepError(sqlite3* db, int rc, bool& statementError)
{
    // A statement kept from before a change of the schema is prepared again in its step, and one
    // that no longer fits fails there as SQLITE_ERROR.
    statementError = (rc & 0xff) == SQLITE_ERROR;
    if (sqlite3_errcode(db) == rc)
        return QString::fromUtf8(sqlite3_errmsg(db));
    return QString::fromUtf8(sqlite3_errstr(rc));
}

bool onlyBlankTail(const char* tail)
{
    for (const char* p = tail; p && *p; ++p) {
        const char c = *p;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';')
            continue;
        if (c == '-' && p[1] == '-') {   // a trailing line comment
            while (*p && *p != '\n')
                ++p;
            if (!*p)
                break;
            continue;
        }
        return false;
    }
    return true;
}

// Jet's & : Null reads as empty text.
void jcatFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    std::string out;
    for (int i = 0; i < argc; ++i) {
        const unsigned char* t = sqlite3_value_text(argv[i]);
        if (t)
            out.append(reinterpret_cast<const char*>(t), size_t(sqlite3_value_bytes(argv[i])));
    }
    sqlite3_result_text(ctx, out.c_str(), int(out.size()), SQLITE_TRANSIENT);
}

// year(d) of a stored date.
void yearFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const unsigned char* t = sqlite3_value_text(argv[0]);
    if (!t) {
        sqlite3_result_null(ctx);
        return;
    }
    auto d = datetext::fromStorage(QString::fromUtf8(reinterpret_cast<const char*>(t)));
    if (!d)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int(ctx, d->date().year());
}
}

// ---- the shared core: the open handle, and the writer for its recordsets ----

class SqliteCore : public RecordsetWriter {
public:
    explicit SqliteCore(sqlite3* db) : db_(db), statements_(std::make_unique<StatementCache>(db)) {}
    ~SqliteCore() override
    {
        statements_.reset();   // every statement finalized before the handle closes
        sqlite3_close_v2(db_);
    }
    sqlite3* db() const { return db_; }
    StatementCache& statements() { return *statements_; }

    // The kept statement of the text; raises SQLite's message when it does not prepare.
    StatementCache::Lease statement(const QString& sql)
    {
        QString error;
        StatementCache::Lease st = statements_->acquire(sql.toUtf8(), error);
        if (!st)
            raiseError(err::DbGeneric, kSource, error.isEmpty() ? QStringLiteral("The SQL text holds no statement.") : error);
        return st;
    }

    // Runs one statement with bound values; raises SQLite's message on failure.
    void exec(const QString& sql, const std::vector<Value>& params = {})
    {
        StatementCache::Lease st = statement(sql);
        for (size_t i = 0; i < params.size(); ++i)
            BindValue(st.get(), int(i) + 1, params[i]);
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            raiseError(err::DbGeneric, kSource, QString::fromUtf8(sqlite3_errmsg(db_)));
    }

    int64_t reserveKey(const QString& table) override
    {
        const bool own = sqlite3_get_autocommit(db_) != 0;
        if (own)
            exec(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            // sqlite_sequence holds the highest key handed out; keep it above every stored key too.
            std::vector<Value> p{Value(table)};
            const QString maxSql = QStringLiteral("SELECT ifnull(max(rowid), 0) FROM %1").arg(quoteIdentifier(table));
            int64_t maxKey = scalar(maxSql, {});
            int64_t seq = scalar(QStringLiteral("SELECT ifnull(max(seq), 0) FROM sqlite_sequence WHERE name = ?"), p);
            const int64_t next = std::max(maxKey, seq) + 1;
            if (scalar(QStringLiteral("SELECT count(*) FROM sqlite_sequence WHERE name = ?"), p) > 0)
                exec(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ?"),
                            {Value(next), Value(table)});
            else
                exec(QStringLiteral("INSERT INTO sqlite_sequence(name, seq) VALUES(?, ?)"),
                            {Value(table), Value(next)});
            if (own)
                exec(QStringLiteral("COMMIT"));
            return next;
        } catch (...) {
            if (own)
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    std::vector<Value> insertRow(const QString& table, const std::vector<QString>& cols, const std::vector<Value>& vals,
                                 const std::vector<QString>& returnCols) override
    {
        QString sql = QStringLiteral("INSERT INTO %1").arg(quoteIdentifier(table));
        if (cols.empty()) {
            sql += QStringLiteral(" DEFAULT VALUES");
        } else {
            QStringList names, marks;
            for (const QString& c : cols) {
                names << quoteIdentifier(c);
                marks << QStringLiteral("?");
            }
            sql += QStringLiteral(" (%1) VALUES (%2)").arg(names.join(u','), marks.join(u','));
        }
        QStringList ret;
        for (const QString& c : returnCols)
            ret << quoteIdentifier(c);
        if (!ret.isEmpty())
            sql += QStringLiteral(" RETURNING ") + ret.join(u',');
        StatementCache::Lease st = statement(sql);
        for (size_t i = 0; i < vals.size(); ++i)
            BindValue(st.get(), int(i) + 1, vals[i]);
        std::vector<Value> out;
        int rc = sqlite3_step(st.get());
        if (rc == SQLITE_ROW) {
            for (int i = 0; i < int(returnCols.size()); ++i)
                out.push_back(ColumnValue(st.get(), i));
            rc = sqlite3_step(st.get());
        }
        check(rc);
        return out;
    }

    long updateRow(const QString& table, const std::vector<QString>& cols, const std::vector<Value>& vals,
                   const QString& keyCol, const Value& keyVal) override
    {
        QStringList sets;
        for (const QString& c : cols)
            sets << quoteIdentifier(c) + QStringLiteral(" = ?");
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                .arg(quoteIdentifier(table), sets.join(u','), quoteIdentifier(keyCol));
        std::vector<Value> all = vals;
        all.push_back(keyVal);
        exec(sql, all);
        return long(sqlite3_changes(db_));
    }

    long deleteRow(const QString& table, const QString& keyCol, const Value& keyVal) override
    {
        exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoteIdentifier(table), quoteIdentifier(keyCol)),
                    {keyVal});
        return long(sqlite3_changes(db_));
    }

    void beginWrite() override { exec(QStringLiteral("SAVEPOINT tw_recordset_update")); }

    void endWrite(bool commit) override
    {
        if (commit) {
            exec(QStringLiteral("RELEASE tw_recordset_update"));
            return;
        }
        sqlite3_exec(db_, "ROLLBACK TO tw_recordset_update", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "RELEASE tw_recordset_update", nullptr, nullptr, nullptr);
    }

    void check(int rc)
    {
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            raiseError(err::DbGeneric, kSource, QString::fromUtf8(sqlite3_errmsg(db_)));
    }

    int64_t scalar(const QString& sql, const std::vector<Value>& params)
    {
        StatementCache::Lease st = statement(sql);
        for (size_t i = 0; i < params.size(); ++i)
            BindValue(st.get(), int(i) + 1, params[i]);
        int rc = sqlite3_step(st.get());
        int64_t v = rc == SQLITE_ROW ? sqlite3_column_int64(st.get(), 0) : 0;
        check(rc);
        return v;
    }

private:
    sqlite3* db_;
    std::unique_ptr<StatementCache> statements_;
};

void execOrThrow(sqlite3* db, const QString& sql, const std::vector<Value>& params)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &st, nullptr) != SQLITE_OK)
        raiseError(err::DbGeneric, kSource, QString::fromUtf8(sqlite3_errmsg(db)));
    for (size_t i = 0; i < params.size(); ++i)
        BindValue(st, int(i) + 1, params[i]);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        raiseError(err::DbGeneric, kSource, QString::fromUtf8(sqlite3_errmsg(db)));
}

// ---- SqliteConnection ----

SqliteConnection::SqliteConnection() = default;
SqliteConnection::~SqliteConnection() = default;

sqlite3* SqliteConnection::handle() const { return core_ ? core_->db() : nullptr; }
bool SqliteConnection::IsOpen() const { return core_ != nullptr; }
void SqliteConnection::Close()
{
    core_.reset();
    depth_ = 0;
}

bool SqliteConnection::InTransaction() const
{
    return TransactionDepth() > 0;
}

void SqliteConnection::FinishProcedure(Value& out) { out = Value(); }

QString SqliteConnection::PrepareProcedure(const QString&)
{
    return QStringLiteral("Stored procedures are not supported by the local database.");
}

QString SqliteConnection::AddParameter(const QString&, const Value&)
{
    return QStringLiteral("Stored procedures are not supported by the local database.");
}

Value SqliteConnection::GetParameter(const QString&) { return {}; }

QString SqliteConnection::RunProcedure(long& out, bool, RecordsetPtr& rs, long)
{
    out = 0;
    rs = std::make_shared<Recordset>();
    return QStringLiteral("Stored procedures are not supported by the local database.");
}

void SqliteConnection::Connect(const QString& database, const QString&, const QString&, const QString&, bool, long,
                               const QString&, const QString&, bool& opened)
{
    opened = false;
    core_.reset();
    depth_ = 0;
    path_ = database;
    if (kind_ != kLocalFile && kind_ != kLocalFileReadOnly)
        return;
    const bool readOnly = kind_ == kLocalFileReadOnly;
    // Never create a file here: a missing data file must stay missing.
    if (!QFileInfo(database).isFile())
        return;
    // SQLite falls back to reading a file it may not write: every save would then fail, and the
    // side files it made could keep the books stuck once the file is writable again. Not opened.
    if (!readOnly && !UnwritablePart(QFileInfo(database).canonicalFilePath()).isEmpty())
        return;
    sqlite3* db = nullptr;
    const QByteArray p = database.toUtf8();
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(p.constData(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return;
    }
    if (!readOnly && sqlite3_db_readonly(db, "main") == 1) {   // a read-only mount, say
        sqlite3_close_v2(db);
        return;
    }
    auto core = std::make_shared<SqliteCore>(db);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_extended_result_codes(db, 1);
    // A file that is not a database fails here, and the caller sees "not opened".
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) != SQLITE_OK)
        return;
    if (readOnly)
        sqlite3_exec(db, "PRAGMA query_only=ON", nullptr, nullptr, nullptr);
    else
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA foreign_keys=OFF", nullptr, nullptr, nullptr);
    // A rebuild sorts and holds a large quarter's rows in statements of their own (the order of
    // print, the values worked out for a section): in memory, not spilled to a temporary file.
    sqlite3_exec(db, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
    // A rebuild walks the period's rows and writes thousands of copies with their indexes, in one
    // transaction: with SQLite's 2 MB of pages it reads the same pages again from the file many
    // times over, and spills its changes to the log before the commit. 64 MB hold a large
    // quarter's rows, copies and indexes; a page is taken only when it is read.
    sqlite3_exec(db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
    sqlite3_create_function(db, "jcat", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, jcatFunc, nullptr, nullptr);
    sqlite3_create_function(db, "year", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, yearFunc, nullptr, nullptr);
    core_ = core;
    opened = true;
}

QString SqliteConnection::ExecuteSql(const QString& sql, RecordsetPtr& rs, bool readOnly, bool scrollable)
{
    return ExecuteSql(sql, {}, rs, readOnly, scrollable);
}

QString SqliteConnection::ExecuteSql(const QString& sql, const std::vector<Value>& params, RecordsetPtr& rs,
                                     bool readOnly, bool scrollable)
{
    return run(sql, params, rs, readOnly, scrollable, nullptr);
}

QString SqliteConnection::ReadRows(const QString& sql, const std::vector<Value>& params, const RowReader& row)
{
    RecordsetPtr rs;
    return run(sql, params, rs, true, false, &row);
}

QString SqliteConnection::run(const QString& sql, const std::vector<Value>& params, RecordsetPtr& rs, bool readOnly,
                              bool scrollable, const RowReader* each)
{
    if (!core_)
        raiseError(err::ObjectNotSet, kSource, QStringLiteral("The connection is not open."));
    sqlite3* db = core_->db();
    // A failure of the statement as written until it runs; from then on, by what the step says.
    statementError_ = true;
    QString error;
    StatementCache::Lease lease = core_->statements().acquire(sql.toUtf8(), error);
    if (!lease) {
        statementError_ = error.isEmpty() || (sqlite3_errcode(db) & 0xff) == SQLITE_ERROR;
        return error.isEmpty() ? QStringLiteral("The SQL text holds no statement.") : error;
    }
    sqlite3_stmt* st = lease.get();
    if (!onlyBlankTail(lease.tail()))
        return QStringLiteral("Only one SQL statement may be run at a time.");
    if (sqlite3_bind_parameter_count(st) != int(params.size())) {
        return QStringLiteral("The statement expects %1 values, %2 given.")
            .arg(sqlite3_bind_parameter_count(st))
            .arg(params.size());
    }
    for (size_t i = 0; i < params.size(); ++i)
        BindValue(st, int(i) + 1, params[i]);
    statementError_ = false;

    // The first step comes before the columns are read: a statement kept from before a change of
    // the schema is prepared again inside it, and its columns are then the new ones.
    int rc = step(st);
    const int ncol = sqlite3_column_count(st);
    if (ncol == 0) {
        while (rc == SQLITE_ROW)
            rc = step(st);
        rs = std::make_shared<Recordset>();
        if (rc != SQLITE_DONE)
            return stepError(db, rc, statementError_);
        return {};
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return stepError(db, rc, statementError_);

    // Column descriptions come from the prepared statement, so an empty result still has them;
    // they are worked out once for a kept statement.
    const std::vector<ColumnInfo>* known = lease.columns();
    std::vector<ColumnInfo> cols;
    if (!known) {
        cols.resize(static_cast<size_t>(ncol));
        for (int i = 0; i < ncol; ++i) {
            ColumnInfo& c = cols[size_t(i)];
            c.name = QString::fromUtf8(sqlite3_column_name(st, i));
            const char* decl = sqlite3_column_decltype(st, i);
            c.declType = decl ? QString::fromUtf8(decl) : QString();
            c.type = columnTypeOf(c.declType);
            c.definedSize = definedSizeOf(c.declType);
            const char* dbn = sqlite3_column_database_name(st, i);
            const char* tbl = sqlite3_column_table_name(st, i);
            const char* org = sqlite3_column_origin_name(st, i);
            if (tbl && org && dbn && std::string_view(dbn) == "main") {
                c.table = QString::fromUtf8(tbl);
                c.originName = QString::fromUtf8(org);
                int pk = 0, autoinc = 0, notnull = 0;
                const char* dt = nullptr;
                const char* coll = nullptr;
                if (sqlite3_table_column_metadata(db, dbn, tbl, org, &dt, &coll, &notnull, &pk, &autoinc) == SQLITE_OK)
                    c.isKey = pk != 0 && dt && columnTypeOf(QString::fromUtf8(dt)) == ColumnType::Integer;
            }
        }
        lease.keepColumns(cols);
        known = &cols;
    }
    auto out = std::make_shared<Recordset>(*known, readOnly, scrollable, std::weak_ptr<RecordsetWriter>(core_));
    for (; rc == SQLITE_ROW; rc = step(st)) {
        if (each)
            out->dropRows();
        out->beginRow();
        for (int i = 0; i < ncol; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_NULL: out->appendNull(); break;
            case SQLITE_INTEGER: out->appendInt(sqlite3_column_int64(st, i)); break;
            case SQLITE_FLOAT: out->appendDouble(sqlite3_column_double(st, i)); break;
            default: {
                const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                out->appendText(p, sqlite3_column_bytes(st, i));
            }
            }
        }
        if (each) {
            out->finishLoading();
            if (!(*each)(*out)) {
                rc = SQLITE_DONE;
                break;
            }
        }
    }
    if (rc != SQLITE_DONE)
        return stepError(db, rc, statementError_);
    if (each)
        out->dropRows();
    out->finishLoading();
    rs = out;
    return {};
}

int SqliteConnection::step(sqlite3_stmt* st) { return sqlite3_step(st); }

void SqliteConnection::BeginTransaction()
{
    if (!core_)
        raiseError(err::ObjectNotSet, kSource, QStringLiteral("The connection is not open."));
    sqlite3* db = core_->db();
    // A transaction the database ended by itself (a full disk, an I/O error) leaves no level open.
    if (depth_ > 0 && sqlite3_get_autocommit(db))
        depth_ = 0;
    if (depth_ == 0) {
        // A reader takes no write lock: its transaction only holds one view of the file.
        core_->exec(kind_ == kLocalFileReadOnly ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
        innerRolledBack_ = false;
    } else {
        core_->exec(QStringLiteral("SAVEPOINT tw_level_%1").arg(depth_ + 1));
    }
    ++depth_;
}

void SqliteConnection::EndTransaction(bool commit)
{
    if (!core_ || depth_ == 0)
        return;
    sqlite3* db = core_->db();
    if (sqlite3_get_autocommit(db)) {
        // The database rolled the whole transaction back already: nothing of it can be kept.
        depth_ = 0;
        if (commit)
            raiseError(err::DbGeneric, kSource, QStringLiteral("The transaction was rolled back by the database."));
        return;
    }
    if (depth_ > 1) {
        const QByteArray name = QStringLiteral("tw_level_%1").arg(depth_).toUtf8();
        --depth_;
        if (commit) {
            core_->exec(QStringLiteral("RELEASE ") + QString::fromUtf8(name));
            return;
        }
        innerRolledBack_ = true;
        sqlite3_exec(db, ("ROLLBACK TO " + name).constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, ("RELEASE " + name).constData(), nullptr, nullptr, nullptr);
        return;
    }
    depth_ = 0;
    if (!commit) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    try {
        core_->exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // A commit that fails (busy, disk full) must not leave the work pending for a later commit.
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

int SqliteConnection::TransactionDepth() const
{
    if (!core_ || sqlite3_get_autocommit(core_->db()))
        return 0;
    return depth_;
}

QString SqliteConnection::FormatDateLiteral(const QString& value, const QString&)
{
    auto d = datetext::parse(value);
    if (!d)
        return {};
    return u'\'' + datetext::storage(*d) + u'\'';
}

QString SqliteConnection::EscapeText(const QString& text)
{
    QString s = text;
    s.remove(QChar(0));
    s.replace(u'\'', QStringLiteral("''"));
    return s;
}

SqliteConnection::StatementCounts SqliteConnection::statementCounts() const
{
    if (!core_)
        return {};
    return {core_->statements().prepared(), core_->statements().reuses(), core_->statements().size()};
}

long SqliteConnection::RowsAffected() const
{
    return core_ ? long(sqlite3_changes(core_->db())) : 0;
}

// ---- registration ----

void RegisterSqliteBackend()
{
    RegisterConnectionKind(kLocalFile, [] { return std::make_shared<SqliteConnection>(); });
    RegisterConnectionKind(kLocalFileReadOnly, [] { return std::make_shared<SqliteConnection>(); });
}

}
