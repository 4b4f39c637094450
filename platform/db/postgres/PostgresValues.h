#pragma once
// Values between libpq and the program: a result becomes a Recordset (column types by type OID,
// every row read at once), and Values become bound parameters (text form, bytes in binary form).
#include "Recordset.h"
#include "Value.h"

#include <QByteArray>
#include <QString>
#include <vector>

typedef struct pg_result PGresult;
typedef unsigned int Oid;

namespace tw::db::pgvalues {

// The column type of a result column of type `oid`; `citext` is the OID of the citext extension's
// type in the connection's database (0 when it has none).
ColumnType columnTypeOf(Oid oid, Oid citext);

// Every row of `r` in a recordset without a writer: its edits stay in memory.
RecordsetPtr toRecordset(const PGresult* r, Oid citext, bool readOnly, bool scrollable);

// Parameters ready for PQexecParams. A text holding NUL cannot be sent: `error` says so.
struct Bound {
    std::vector<QByteArray> data;
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    std::vector<Oid> types;
    QString error;
    int count() const { return int(values.size()); }
};
Bound bind(const std::vector<Value>& params);

// The text a value takes as a parameter: ISO dates, C-locale numbers, "true"/"false".
QByteArray parameterText(const Value& v);

// "<schema>"."<name>" quoting for names that come from the catalogue.
QString quoteIdentifier(const QString& name);

}
