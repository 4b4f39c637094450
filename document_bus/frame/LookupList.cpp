/*
 * Keeps a code list in the recordset of ServerDataClass and works on it through that one cursor. A
 * load goes through loadList, which empties the list when the query fails; position, count and
 * filter are then read from the recordset. The searches walk the same cursor: FindIndex puts it
 * back when there was a current row, lastMatch does not. The static functions build SQL text and
 * bind their dates into the QueryParams that is later given to loadList.
 */
#include "LookupList.h"

#include "AppError.h"
#include "DateText.h"

namespace tw::agency {

bool LookupList::hasCurrentRow() const { return DataReady() && !recordset().bof() && !recordset().eof(); }

int32_t LookupList::Index() const { return hasCurrentRow() ? int32_t(recordset().absolutePosition()) : 0; }

void LookupList::moveToPosition(long n)
{
    tw::db::Recordset& rs = recordset();
    rs.moveFirst();
    // For n = 3 this makes two steps from the first row. An n beyond the last row stops past the
    // end, after which Index gives 0.
    for (long i = 1; i < n && !rs.eof(); ++i)
        rs.moveNext();
}

void LookupList::setIndex(int32_t value)
{
    // A list that stands past either end ignores the value; a move must first bring it back to a
    // row.
    if (value > 0 && hasCurrentRow())
        moveToPosition(value);
}

QString LookupList::listFilter(bool anyTime) const
{
    if (!anyTime && !hasCurrentRow())
        return {};
    const QString f = recordset().filter();
    return f.isEmpty() ? QStringLiteral("0") : f;
}

void LookupList::setListFilter(const QString& criteria)
{
    if (!hasRecordset())
        return;
    recordset().setFilter(criteria);
}

// Unlike the base class's count, this falls to 0 when the cursor passes an end, though the rows
// are still there.
long LookupList::RecordCount() const { return hasCurrentRow() ? recordset().rowCount() : 0; }

int32_t LookupList::FindIndex(const QString& Code, const QString& Desc)
{
    if (!hasRecordset() || !recordset().isOpen() || recordset().rowCount() == 0)
        return -1;
    // Noted before the search moves the cursor; 0 means there was no current row to return to.
    const long noted = Index();
    QString column, wanted;
    if (!Code.isEmpty()) {
        column = QStringLiteral("code");
        wanted = Code;
    } else if (!Desc.isEmpty()) {
        column = QStringLiteral("description");
        wanted = Desc;
    } else {
        return -1;
    }
    tw::db::Recordset& rs = recordset();
    int32_t found = -1;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (rs.field(column).value().text().compare(wanted, Qt::CaseInsensitive) == 0) {
            found = int32_t(rs.absolutePosition());
            break;
        }
    }
    // Without a noted row the cursor stays where the search ended: on the match, or past the last
    // row.
    if (noted >= 1)
        moveToPosition(noted);
    return found;
}

QString LookupList::lastMatch(const QString& code, const QString& column, bool nullRaises)
{
    tw::db::Recordset& rs = recordset();
    const QString wanted = code.trimmed();
    QString result;
    // There is no early exit, so a later row with the same code replaces the result. An empty
    // result can mean no match as well as a Null or empty column.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (rs.field(QStringLiteral("Code")).value().text().trimmed() != wanted)
            continue;
        const Value v = rs.field(column).value();
        if (v.isNull() && nullRaises)
            raiseError(err::InvalidUseOfNull, classInfo().className, QStringLiteral("Invalid use of Null"));
        result = v.text();
    }
    return result;
}

QString LookupList::inForce(QueryParams& p, const QDate& day, const QString& prefix)
{
    const QString d = p.bind(Value(datetext::make(day))) + QStringLiteral("::timestamp");
    // One placeholder serves both comparisons. The range excludes its end: a row effective on 1
    // March and expiring on 1 April is in force on 31 March but no longer on 1 April.
    return QStringLiteral("(%1effective_date <= %2 AND (%1expire_date > %2 OR %1expire_date IS NULL))").arg(prefix, d);
}

QString LookupList::inForceQuery(QueryParams& p, const QString& select, const QString& own, const QDate& day,
                                 const QString& order)
{
    QString sql = select + QStringLiteral(" WHERE ");
    // The parentheses keep an OR inside the class's own condition from bypassing the date test.
    // Values of that condition are bound in p beforehand, so after one such value the date becomes
    // $2.
    if (!own.isEmpty())
        sql += u'(' + own + QStringLiteral(") AND ");
    return sql + inForce(p, day) + order;
}

QString LookupList::usersQuery()
{
    // DISTINCT ON keeps the first row of each group in the inner order. The outer WHERE judges
    // only that row, so a group whose chosen row fails is left out and not represented by another
    // of its rows.
    return QStringLiteral("SELECT code, description FROM (SELECT DISTINCT ON (u.group_id) u.unique_id AS code, "
                          "u.user_name AS description, u.end_date, u.is_system_user FROM ref_user u "
                          "ORDER BY u.group_id, coalesce(u.end_date, localtimestamp) DESC) latest "
                          "WHERE end_date IS NULL AND is_system_user = 0 ORDER BY description");
}

bool LookupList::loadList(const QString& sql, const QueryParams& params)
{
    // A query that succeeds without rows also gives False, through DataReady, but its empty
    // recordset has then already replaced the old one.
    if (!load(sql, params.values()).isEmpty())
        return refuseList();
    return DataReady();
}

bool LookupList::refuseList()
{
    if (!hasRecordset())
        return false;
    // A new empty set: a caller that holds the old one keeps its rows.
    const tw::db::Recordset& old = recordset();
    // The columns are copied before setRecordset, which may release the recordset that `old`
    // refers to.
    std::vector<tw::db::ColumnInfo> columns;
    columns.reserve(size_t(old.fieldCount()));
    for (int i = 0; i < old.fieldCount(); ++i)
        columns.push_back(old.column(i));
    auto empty = std::make_shared<tw::db::Recordset>(std::move(columns), true, true, std::weak_ptr<tw::db::RecordsetWriter>());
    empty->finishLoading();
    setRecordset(std::move(empty));
    return false;
}

}
