#pragma once
// The criteria of a recordset filter: clauses "column op value" (op one of = <> < > <= >= LIKE; value
// a quoted text with '' for a quote, a #date# or a number), joined by AND and OR, with parentheses.
// Text compares without regard to letter case; LIKE takes * or % for any text; a Null cell passes no
// clause.
#include "Value.h"

#include <QString>
#include <functional>
#include <vector>

namespace tw::db {

class RecordsetFilter {
public:
    // `columnIndex` maps a column name to its index (-1 when unknown: error 3265). Malformed criteria
    // raise error 3001.
    RecordsetFilter(const QString& criteria, const std::function<int(const QString&)>& columnIndex);
    bool passes(const std::function<Value(int column)>& cell) const;

private:
    enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Like };
    struct Node {
        enum Kind { And, Or, Clause } kind = Clause;
        int left = -1, right = -1;   // And, Or
        int column = -1;             // Clause
        Op op = Op::Eq;
        Value value;
    };
    bool eval(int node, const std::function<Value(int)>& cell) const;
    static bool compare(const Value& cell, Op op, const Value& value);

    std::vector<Node> nodes_;
    int root_ = -1;
    friend class FilterParser;
};

}
