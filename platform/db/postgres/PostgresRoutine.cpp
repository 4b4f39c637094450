/*
 * Describes a stored routine from the server's catalogue and builds the statement that calls it.
 * The rows of catalogueSql go into fromCatalogue, which yields the argument list; callers then
 * turn parameter names into positions with argumentName and indexOf and pass those to callSql.
 * These positions count within args_ and are not catalogue ordinals.
 */
#include "PostgresRoutine.h"

#include "PostgresValues.h"

namespace tw::db {

// proallargtypes is null when a routine has only inputs, hence the fallback to proargtypes; the
// modes are then null too, which fromCatalogue reads as input. Among overloads in one schema the
// lowest OID wins.
QString PostgresRoutine::catalogueSql()
{
    // The first routine of that name in the search path (dbo before public).
    return QStringLiteral(
        "SELECT n.nspname::text, p.proname::text, p.prokind::text, a.ord, a.name, a.mode, format_type(a.typ, NULL) "
        "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
        "LEFT JOIN LATERAL unnest(coalesce(p.proallargtypes, p.proargtypes::oid[]), p.proargnames, "
        "p.proargmodes::text[]) WITH ORDINALITY AS a(typ, name, mode, ord) ON true "
        "WHERE p.oid = (SELECT p2.oid FROM pg_proc p2 JOIN pg_namespace n2 ON n2.oid = p2.pronamespace "
        "WHERE lower(p2.proname) = $1 AND n2.nspname = ANY (current_schemas(false)) AND p2.prokind IN ('p', 'f') "
        "ORDER BY array_position(current_schemas(false), n2.nspname), p2.oid LIMIT 1) "
        "ORDER BY a.ord");
}

QString PostgresRoutine::catalogueName(const QString& callerName)
{
    // Only the "dbo." prefix is removed; any other schema prefix stays part of the name.
    QString n = callerName.trimmed();
    if (n.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive))
        n = n.mid(4);
    return n.toLower();
}

QString PostgresRoutine::argumentName(const QString& parameterName)
{
    QString n = parameterName.trimmed();
    if (n.startsWith(u'@'))
        n = n.mid(1);
    return QStringLiteral("p_") + n.toLower();
}

std::optional<PostgresRoutine> PostgresRoutine::fromCatalogue(Recordset& rows)
{
    if (rows.rowCount() == 0)
        return std::nullopt;
    PostgresRoutine r;
    rows.moveFirst();
    r.schema_ = rows.field(0).text();
    r.name_ = rows.field(1).text();
    {
        const QString k = rows.field(2).text();
        r.kind_ = k.isEmpty() ? QChar() : k.front();
    }
    for (; !rows.eof(); rows.moveNext()) {
        // The LEFT JOIN gives a routine without arguments one row with a null ordinal; it only
        // carries the schema, name and kind.
        if (rows.field(3).isNull())
            continue;
        const QString mode = rows.field(5).isNull() ? QStringLiteral("i") : rows.field(5).text();
        Argument a;
        a.name = rows.field(4).text().toLower();
        a.type = rows.field(6).text();
        // i is input, b is INOUT, v is variadic and o is output only. An INOUT argument sets both
        // flags.
        a.input = mode == u"i" || mode == u"b" || mode == u"v";
        a.output = mode == u"o" || mode == u"b";
        if (mode == u"t")
            continue;   // a column of RETURNS TABLE, not an argument
        r.args_.push_back(std::move(a));
    }
    return r;
}

// Compares exactly. Stored names are lower case, so the caller must pass a lower-case name.
int PostgresRoutine::indexOf(const QString& argumentName) const
{
    for (size_t i = 0; i < args_.size(); ++i)
        if (args_[i].name == argumentName)
            return int(i);
    return -1;
}

int PostgresRoutine::cursorArgument() const
{
    for (size_t i = 0; i < args_.size(); ++i)
        if (args_[i].output && args_[i].type == u"refcursor")
            return int(i);
    return -1;
}

// Placeholders follow the order of the list, so values must be bound in that same order. Indexes
// {2, 0} give "p_c" => $1::integer, "p_a" => $2::text for arguments of those names and types. The
// type goes in unquoted because format_type already returns it as SQL. Arguments left out depend
// on defaults declared on the server.
QString PostgresRoutine::callSql(const std::vector<int>& argumentIndexes) const
{
    QString sql = (isProcedure() ? QStringLiteral("CALL ") : QStringLiteral("SELECT * FROM "))
                  + pgvalues::quoteIdentifier(schema_) + u'.' + pgvalues::quoteIdentifier(name_) + u'(';
    int placeholder = 0;
    for (int i : argumentIndexes) {
        const Argument& a = args_[size_t(i)];
        if (placeholder > 0)
            sql += QStringLiteral(", ");
        sql += pgvalues::quoteIdentifier(a.name) + QStringLiteral(" => $") + QString::number(++placeholder)
               + QStringLiteral("::") + a.type;
    }
    return sql + u')';
}

}
