/*
 * Lends prepared statements out by SQL text and takes them back reset. acquire finds or prepares a
 * statement and wraps it in a Lease; when the Lease ends, release either returns the entry through
 * giveBack or finalizes a statement that was never kept. entries_ owns the entries, while recent_
 * lists the same entries by last use, so an entry must leave both together. The leased flag keeps
 * trim and clear away from statements in use.
 */
#include "StatementCache.h"

#include <sqlite3.h>

namespace tw::db {

// ---- Lease ----

StatementCache::Lease::Lease(Lease&& other) noexcept { *this = std::move(other); }

StatementCache::Lease& StatementCache::Lease::operator=(Lease&& other) noexcept
{
    if (this != &other) {
        // The statement held until now goes back first; overwriting st_ would lose it.
        release();
        cache_ = other.cache_;
        entry_ = other.entry_;
        st_ = other.st_;
        ownText_ = std::move(other.ownText_);
        tail_ = other.tail_;
        reused_ = other.reused_;
        // The source is emptied so that its destructor does not give the same statement back a
        // second time.
        other.cache_ = nullptr;
        other.entry_ = nullptr;
        other.st_ = nullptr;
        other.tail_ = "";
    }
    return *this;
}

StatementCache::Lease::~Lease() { release(); }

void StatementCache::Lease::release()
{
    if (!st_)
        return;
    if (entry_)
        cache_->giveBack(entry_);
    else
        sqlite3_finalize(st_);
    cache_ = nullptr;
    entry_ = nullptr;
    st_ = nullptr;
}

const std::vector<ColumnInfo>* StatementCache::Lease::columns() const
{
    // SQLite prepares a statement again by itself when a step finds the schema changed, and counts
    // it. Columns kept at count 0 are therefore refused once the count reads 1. The last argument,
    // 0, reads the counter without resetting it.
    if (!entry_ || !entry_->hasColumns
        || entry_->preparedAs != sqlite3_stmt_status(st_, SQLITE_STMTSTATUS_REPREPARE, 0))
        return nullptr;
    return &entry_->columns;
}

void StatementCache::Lease::keepColumns(std::vector<ColumnInfo> columns)
{
    if (!entry_)
        return;
    entry_->columns = std::move(columns);
    entry_->hasColumns = true;
    entry_->preparedAs = sqlite3_stmt_status(st_, SQLITE_STMTSTATUS_REPREPARE, 0);
}

// ---- StatementCache ----

StatementCache::StatementCache(sqlite3* db, size_t capacity) : db_(db), capacity_(capacity) {}

StatementCache::~StatementCache()
{
    // Leases live inside one call of the connection, so none is out when the connection closes.
    for (auto& [text, entry] : entries_)
        sqlite3_finalize(entry->st);
}

StatementCache::Lease StatementCache::acquire(const QByteArray& sql, QString& error)
{
    error.clear();
    const std::string_view text(sql.constData(), size_t(sql.size()));
    Lease lease;
    lease.cache_ = this;
    auto found = entries_.find(text);
    if (found != entries_.end() && !found->second->leased) {
        Entry* e = found->second.get();
        e->leased = true;
        // splice moves the list node itself, so e->age stays valid.
        recent_.splice(recent_.begin(), recent_, e->age);
        ++reuses_;
        lease.entry_ = e;
        lease.st_ = e->st;
        // The tail points into the entry's own text, as the caller's bytes may not outlive this
        // call.
        lease.tail_ = e->text.data() + e->tailOffset;
        lease.reused_ = true;
        return lease;
    }

    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(db_, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, &tail) != SQLITE_OK) {
        sqlite3_finalize(st);
        error = QString::fromUtf8(sqlite3_errmsg(db_));
        return {};
    }
    if (!st)
        return {};   // blanks or comments alone
    ++prepared_;
    // Kept as an offset because tail points into the caller's buffer: for "SELECT 1; SELECT 2" it
    // is 9, just past the semicolon.
    const size_t tailOffset = tail ? size_t(tail - sql.constData()) : size_t(sql.size());
    lease.st_ = st;
    if (found != entries_.end()) {
        // The kept one is in use further up: this use gets one of its own.
        lease.ownText_ = sql;
        lease.tail_ = lease.ownText_.constData() + tailOffset;
        return lease;
    }
    auto entry = std::make_unique<Entry>();
    entry->text.assign(text);
    entry->st = st;
    entry->tailOffset = tailOffset;
    // Marked before trim runs below, which would otherwise be free to finalize the statement being
    // handed out.
    entry->leased = true;
    recent_.push_front(entry.get());
    entry->age = recent_.begin();
    lease.entry_ = entry.get();
    lease.tail_ = entry->text.data() + tailOffset;
    entries_.emplace(entry->text, std::move(entry));
    trim();
    return lease;
}

void StatementCache::giveBack(Entry* entry)
{
    // Reset at once: a statement left part-way holds its read of the file open.
    sqlite3_reset(entry->st);
    sqlite3_clear_bindings(entry->st);
    entry->leased = false;
    // Entries that were leased during an earlier trim can go now. This may drop the given entry
    // itself, so the pointer must not be used afterwards.
    trim();
}

void StatementCache::trim()
{
    auto it = recent_.end();
    // Walks from the longest unused entry forward and passes over leased ones, so the cache stays
    // above its capacity while too many are out.
    while (entries_.size() > capacity_ && it != recent_.begin()) {
        --it;
        Entry* e = *it;
        if (e->leased)
            continue;
        sqlite3_finalize(e->st);
        it = recent_.erase(it);
        // Last, because erasing from the map destroys e and its text.
        entries_.erase(entries_.find(std::string_view(e->text)));
    }
}

void StatementCache::clear()
{
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry* e = it->second.get();
        if (e->leased) {
            ++it;
            continue;
        }
        sqlite3_finalize(e->st);
        recent_.erase(e->age);
        it = entries_.erase(it);
    }
}

}
