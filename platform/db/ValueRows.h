#pragma once
// Rows of values worked out in C++ that one statement takes as a list of rows named v, its values
// read as v.column1, v.column2, ...: a set of rows is read or written by one statement, or a few,
// whatever their number, every value bound.
//
//     tw::db::ValueRows rows(2);
//     rows.add({Value(id), Value(name)});
//     for (const tw::db::ValueRows::Batch& b : rows.batches())
//         GetData(b.sql("INSERT INTO t (id, name, report, logged) SELECT x.id, v.column2, ?1, ?2 "
//                       "FROM v CROSS JOIN x ON x.id = v.column1"),
//                 b.values({report, now}), rs);
//
// The statement's own values are written ?1, ?2, ... (never a bare ?), after its first SELECT. A
// batch puts its rows before that SELECT (an INSERT's own, so that the statement still begins with
// INSERT), "WITH v(column1, ...) AS (VALUES (?, ...), ...)", and numbers the statement's own values
// after the rows' (a bare ? costs the database nothing to prepare, a numbered one a search of the
// numbers). A statement takes a few thousand values, which cost about as much to prepare as to run
// (a rebuild runs more statements than its connection keeps prepared). A batch that is not full is
// made up with rows of Nulls, so that a few statement texts serve every number of rows: a row of
// Nulls joins no row (a key of Null matches nothing), and a statement that takes the rows without a
// join leaves them out by their first value (WHERE v.column1 IS NOT NULL). The rows keep their order
// in a statement that reads v first in a CROSS JOIN (SQLite then reads it in the outer loop).
#include "Value.h"

#include <QString>
#include <map>
#include <vector>

namespace tw::db {

class ValueRows {
public:
    explicit ValueRows(int width);

    // Raises (invalid procedure call) for a row that is not `width` values.
    void add(std::vector<Value> row);
    size_t size() const { return values_.size() / size_t(width_); }
    bool empty() const { return values_.empty(); }
    void clear() { values_.clear(); }

    class Batch {
    public:
        // The statement's text with this batch's rows before its SELECT, its own values numbered
        // after theirs.
        QString sql(const QString& statement) const;
        // The rows' values, then the statement's own (its ?1, ?2, ...).
        std::vector<Value> values(const std::vector<Value>& own) const;
        size_t rows() const { return count_; }

    private:
        friend class ValueRows;
        const ValueRows* of_ = nullptr;
        size_t first_ = 0;
        size_t count_ = 0;   // rows of this set
        size_t size_ = 0;    // rows the statement is written for
    };
    // The batches of the rows, each one statement.
    std::vector<Batch> batches() const;

private:
    const QString& list(size_t rows) const;

    int width_;
    std::vector<Value> values_;
    mutable std::map<size_t, QString> lists_;   // "WITH v(...) AS (VALUES ...) " by rows
};

}
