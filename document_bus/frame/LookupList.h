#pragma once
// The template of both libraries' code-list classes: one list loaded per GetData, walked by the
// moves and Index, searched by FindIndex, narrowed by ListFilter, and read by code.
#include "QueryParams.h"
#include "ServerDataClass.h"

#include <QDate>
#include <QString>
#include <cstdint>

namespace tw::agency {

class LookupList : public ServerDataClass {
protected:
    LookupList() = default;

    bool hasCurrentRow() const;
    // The current row's position from 1; 0 when the list stands before its first or after its last row.
    int32_t Index() const;
    // Above 0 and with a current row: the first row, then value-1 rows forward; anything else nothing.
    void setIndex(int32_t value);
    // The filter in force, "0" when none; `anyTime` reads it without a current row (but raises when
    // no list was ever loaded), otherwise it is "" then.
    QString listFilter(bool anyTime) const;
    // "0" or "" removes the filter; ignored when no list was ever loaded.
    void setListFilter(const QString& criteria);
    // The rows (passing the filter) while there is a current row, else 0.
    long RecordCount() const;
    // The position of the first row whose code (or, without a code, description) equals the text,
    // letter case aside; -1 when none does or both are empty. A current row stays current.
    int32_t FindIndex(const QString& Code, const QString& Desc);
    // Walks every row from the first; of the rows whose trimmed Code equals the trimmed code exactly,
    // the last one's `column` as text ("" for Null; with `nullRaises`, Null raises error 94). The list
    // is left past its last row.
    QString lastMatch(const QString& code, const QString& column, bool nullRaises);

    // The date condition: in force on `day` (effective on or before it, expiring after it or never).
    static QString inForce(QueryParams& p, const QDate& day, const QString& prefix = QString());
    // "<select> WHERE (<own>) AND <in force on day><order>"; without `own` only the date condition.
    static QString inForceQuery(QueryParams& p, const QString& select, const QString& own, const QDate& day,
                                const QString& order);
    // One row per user group (its latest row, no end date counting as now), kept while it has no end
    // date and is no system user: code (its unique_id) and description (its user_name).
    static QString usersQuery();
    // Runs the list's query into the object's recordset; True when it holds a row. An error text from
    // the connection gives False, as refuseList does.
    bool loadList(const QString& sql, const QueryParams& params);
    // A load refused (no list of this library, a filter that is no list, a query that failed): the
    // rows of the list loaded before go, so the object answers as a list of no rows (its columns
    // kept) and never with the old list as if it were the one asked for. False, the load's answer.
    bool refuseList();

private:
    void moveToPosition(long n);
};

}
