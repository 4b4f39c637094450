#pragma once
// A stored routine as the catalogue describes it, and the statement that calls it with the
// arguments a caller added by name ("@Doc_year" is the argument p_doc_year).
#include "Recordset.h"
#include "Value.h"

#include <QString>
#include <optional>
#include <vector>

namespace tw::db {

class PostgresRoutine {
public:
    struct Argument {
        QString name;   // p_<name>, lower case
        QString type;   // as format_type gives it
        bool input = true;
        bool output = false;
    };

    // The catalogue query: $1 is the routine's name without "dbo.", in lower case. Rows: schema,
    // name, kind ("p" procedure, "f" function), then one row per argument (ordinal, name, mode, type),
    // or one row with a Null ordinal for a routine without arguments.
    static QString catalogueSql();
    // The name a caller gives, as the catalogue knows it: an optional "dbo." dropped, lower case.
    static QString catalogueName(const QString& callerName);
    // The argument a caller's parameter name stands for: "@X" -> "p_x".
    static QString argumentName(const QString& parameterName);
    // From the rows of catalogueSql(); nullopt when there were none.
    static std::optional<PostgresRoutine> fromCatalogue(Recordset& rows);

    bool isProcedure() const { return kind_ == u'p'; }
    const std::vector<Argument>& arguments() const { return args_; }
    int indexOf(const QString& argumentName) const;   // -1 when the routine has no such argument
    // The output that carries a cursor of rows (INOUT p_rows refcursor), -1 when there is none.
    int cursorArgument() const;
    const QString& name() const { return name_; }

    // CALL (procedure) or SELECT * FROM (function) with the given arguments by name, each bound to
    // its placeholder in order and cast to its declared type.
    QString callSql(const std::vector<int>& argumentIndexes) const;

private:
    QString schema_;
    QString name_;
    QChar kind_;
    std::vector<Argument> args_;
};

}
