#pragma once
// The query behind a transaction list: the current rows of one kind for one committee, within a
// date range and of one type, with what each row shows (name, type, date, amount or balance). Every
// value reaches the text as a bound value.
#include "Value.h"

#include <QString>
#include <vector>

class TransListQuery {
public:
    struct Filter {
        long kind = 0;
        long committeeID = 0;
        QString asOf;            // "mm/dd/yyyy": rows current on that day; debt balances up to it
        QString from, to;        // "mm/dd/yyyy" or "" (that side open)
        QString typeCode;        // "" for every type
        bool creditCardOnly = false;   // expenditures paid by credit card only
    };

    // False when the kind has no list or the as-of date is no date.
    bool Build(const Filter& filter);

    const QString& Sql() const { return sql_; }
    const std::vector<tw::Value>& Params() const { return params_; }

    // Kinds whose rows carry a name (receipts, expenditures, debts, events).
    static bool HasNames(long kind);

private:
    void bind(const tw::Value& v);

    QString sql_;
    std::vector<tw::Value> params_;
};
