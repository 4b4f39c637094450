#pragma once
// What the snapshot steps share in writing their copies: a column of the new row set from a value
// or from the book row, the stamp every copy carries, and the report's days bound into a query.
#include "Clock.h"
#include "ControlFormats.h"
#include "DateText.h"
#include "Recordset.h"

#include <QString>
#include <array>
#include <cstddef>
#include <initializer_list>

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

// Where the named columns sit in a statement's rows, each name found once: a loop over many rows
// then reads them by place rather than look a name up row after row. A name the rows lack raises
// error 3265 with the name.
//
//     const auto [id, amount] = SnapshotRows::columns(rs, {"unique_id", "Amount"});
//     for (; !rs.eof(); rs.moveNext()) use(rs.field(id).value(), rs.field(amount).value());
template <std::size_t N>
std::array<int, N> columns(tw::db::Recordset& rs, const char* const (&names)[N])
{
    std::array<int, N> at{};
    for (std::size_t i = 0; i < N; ++i)
        at[i] = rs.field(names[i]).index();
    return at;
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

}
