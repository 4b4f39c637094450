#pragma once
// What the snapshot steps share in writing their copies: a column of the new row set from a value
// or from the book row, the stamp every copy carries, and the report's days bound into a query.
#include "AppError.h"
#include "Clock.h"
#include "ControlFormats.h"
#include "DateText.h"
#include "Recordset.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace SnapshotRows {

inline QString col(const char* name) { return QString::fromLatin1(name); }

inline void put(tw::db::Recordset& rs, const char* column, const tw::Value& v) { rs.field(col(column)).setValue(v); }

// Copies the source row's column into the target row's column.
inline void copy(tw::db::Recordset& to, const char* toColumn, tw::db::Recordset& from, const char* fromColumn)
{
    put(to, toColumn, from.value(col(fromColumn)));
}

// What every snapshot row carries of its book row and of the rebuild: the book row's last change
// and the moment of the copy.
inline void stampCopy(tw::db::Recordset& to, tw::db::Recordset& from)
{
    copy(to, "Date_entered", from, "date_last_modified");
    put(to, "date_logged", tw::Value(tw::clock().now()));
}

// A report date bound into a query: the day it names, or Null (which matches nothing).
inline tw::Value day(const QString& date)
{
    const auto d = modControlFuns::DateOfText(date);
    return d ? tw::Value(tw::datetext::make(*d)) : tw::Value();
}

// The day after the date, or Null: "on or before D" is "before D + 1" for a value with a time of day.
inline tw::Value dayAfter(const QString& date)
{
    const auto d = modControlFuns::DateOfText(date);
    return d ? tw::Value(tw::datetext::make(d->addDays(1))) : tw::Value();
}

// The code is one of the codes (exactly, as the books keep codes upper-cased).
inline bool isOneOf(const QString& code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

// Rows of one snapshot table waiting to be written many to a statement. A statement carries at
// most a few hundred rows, well within the database's limit of values.
struct NewRows {
    template <size_t N>
    NewRows(QString table, const char* const (&columns)[N]) : NewRows(std::move(table), names(columns))
    {
    }
    NewRows(QString table, QStringList columns) : table(std::move(table)), columns(std::move(columns))
    {
        perStatement = std::clamp<size_t>(30000 / std::max<qsizetype>(1, this->columns.size()), 1, 32);
    }
    void add(std::vector<tw::Value> row)
    {
        if (row.size() != size_t(columns.size()))
            tw::raiseError(tw::err::InvalidProcedureCall, QStringLiteral("Tarnwick"),
                           QStringLiteral("A row of %1 has %2 values for %3 columns.")
                               .arg(table).arg(row.size()).arg(columns.size()));
        waiting.push_back(std::move(row));
    }
    bool full() const { return waiting.size() >= perStatement; }

    template <size_t N>
    static QStringList names(const char* const (&columns)[N])
    {
        QStringList out;
        for (const char* c : columns)
            out << col(c);
        return out;
    }

    QString table;
    QStringList columns;
    size_t perStatement = 1;
    std::vector<std::vector<tw::Value>> waiting;
    // The statement texts made so far, by the rows they take and whether they return the keys.
    std::map<std::pair<size_t, bool>, QString> statements;
};

}
