#pragma once
// The prepared statements of one SQLite connection, kept by their SQL text and used again: a
// statement asked for a second time is reset and its values unbound instead of prepared anew.
//
//     StatementCache cache(db);
//     QString error;
//     if (StatementCache::Lease st = cache.acquire(sqlUtf8, error)) {
//         sqlite3_bind_...(st.get(), ...); while (sqlite3_step(st.get()) == SQLITE_ROW) ...
//     }   // the lease resets the statement and gives it back
//
// A text asked for while its statement is still leased (a statement run inside another's steps)
// gets a statement of its own, finalized when its lease ends, so nested use never shares one. A
// text that does not prepare is not kept. The cache holds at most `capacity` statements, dropping
// the one used longest ago; every statement is finalized when the cache goes (before the
// connection closes).
#include "Recordset.h"

#include <QByteArray>
#include <QString>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tw::db {

class StatementCache {
    struct Entry;

public:
    explicit StatementCache(sqlite3* db, size_t capacity = 256);
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // One use of a statement; it goes back (reset, its values unbound) when the lease ends.
    class Lease {
    public:
        Lease() = default;
        Lease(Lease&& other) noexcept;
        Lease& operator=(Lease&& other) noexcept;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease();

        sqlite3_stmt* get() const { return st_; }
        explicit operator bool() const { return st_ != nullptr; }
        // Whether the statement had been prepared before this lease.
        bool reused() const { return reused_; }
        // What follows the first statement in the text (blanks when there is one statement only).
        const char* tail() const { return tail_; }
        // The column descriptions kept with the statement, when they were kept and the statement
        // has not been prepared again since (a change of the schema); nullptr otherwise.
        const std::vector<ColumnInfo>* columns() const;
        void keepColumns(std::vector<ColumnInfo> columns);

    private:
        friend class StatementCache;
        void release();

        StatementCache* cache_ = nullptr;
        Entry* entry_ = nullptr;      // nullptr: a statement of its own
        sqlite3_stmt* st_ = nullptr;
        const char* tail_ = "";
        QByteArray ownText_;          // the text of a statement of its own, which tail_ points into
        bool reused_ = false;
    };

    // The statement of the text, or an empty lease with SQLite's message in `error` when it does
    // not prepare (a text of blanks alone gives an empty lease and no error).
    Lease acquire(const QByteArray& sql, QString& error);

    // Finalizes every statement not leased now.
    void clear();

    // For the tests: statements prepared so far, uses of a kept one, statements kept now.
    long prepared() const { return prepared_; }
    long reuses() const { return reuses_; }
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string text;
        sqlite3_stmt* st = nullptr;
        size_t tailOffset = 0;
        bool leased = false;
        std::list<Entry*>::iterator age;
        std::vector<ColumnInfo> columns;
        bool hasColumns = false;
        int preparedAs = 0;   // the statement's re-prepare count when the columns were kept
    };
    void giveBack(Entry* entry);
    void trim();

    sqlite3* db_;
    size_t capacity_;
    // Looked up by the text's bytes without copying them.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, std::unique_ptr<Entry>, TextHash, std::equal_to<>> entries_;
    std::list<Entry*> recent_;   // most recently used first
    long prepared_ = 0;
    long reuses_ = 0;
};

}
