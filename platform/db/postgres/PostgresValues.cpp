/*
 * Converts between libpq's data and the program's values in both directions. toRecordset copies a
 * text-format result into a Recordset, with columnTypeOf choosing how each cell is parsed. bind
 * goes the other way and turns a list of Values into the parallel arrays that PQexecParams takes.
 * quoteIdentifier serves the code that builds SQL from names. The date handling relies on the
 * session using ISO date output.
 */
#include "PostgresValues.h"

#include "DateText.h"

#include <charconv>
#include <cstring>
#include <libpq-fe.h>

namespace tw::db::pgvalues {

namespace {

// Built-in type OIDs (pg_type.h); citext is an extension type and is looked up per database.
enum : Oid {
    kBool = 16, kBytea = 17, kChar = 18, kName = 19, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26,
    kFloat4 = 700, kFloat8 = 701, kUnknown = 705, kMoney = 790, kBpchar = 1042, kVarchar = 1043, kDate = 1082,
    kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700, kRefcursor = 1790
};

// Gives the declared type shown for a column. Types without a case show their number: a column of
// type name becomes "oid 19". A citext OID of 0 means that the type is unknown in this database
// and matches nothing.
QString typeName(Oid oid, Oid citext)
{
    switch (oid) {
    case kBool: return QStringLiteral("bool");
    case kBytea: return QStringLiteral("bytea");
    case kInt2: return QStringLiteral("int2");
    case kInt4: return QStringLiteral("int4");
    case kInt8: return QStringLiteral("int8");
    case kOid: return QStringLiteral("oid");
    case kFloat4: return QStringLiteral("float4");
    case kFloat8: return QStringLiteral("float8");
    case kNumeric: return QStringLiteral("numeric");
    case kMoney: return QStringLiteral("money");
    case kText: return QStringLiteral("text");
    case kVarchar: return QStringLiteral("varchar");
    case kBpchar: return QStringLiteral("bpchar");
    case kDate: return QStringLiteral("date");
    case kTimestamp: return QStringLiteral("timestamp");
    case kTimestampTz: return QStringLiteral("timestamptz");
    case kRefcursor: return QStringLiteral("refcursor");
    default: break;
    }
    if (citext != 0 && oid == citext)
        return QStringLiteral("citext");
    return QStringLiteral("oid %1").arg(oid);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// bytea in its text output: "\x0a1b..." (hex, the default), or the older escape form.
QByteArray byteaOf(const char* text, int len)
{
    // Two hex digits make one byte after the two-character prefix: "\x0a1b" has length 6, so (6 -
    // 2) / 2 = 2 bytes, 0x0a and 0x1b.
    if (len >= 2 && text[0] == '\\' && text[1] == 'x') {
        QByteArray out;
        out.resize((len - 2) / 2);
        char* o = out.data();
        for (int i = 2; i + 1 < len; i += 2)
            *o++ = char((hexDigit(text[i]) << 4) | hexDigit(text[i + 1]));
        return out;
    }
    size_t n = 0;
    // libpq allocates this buffer, so it is copied and then released with PQfreemem.
    unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &n);
    QByteArray out(reinterpret_cast<const char*>(raw), qsizetype(n));
    PQfreemem(raw);
    return out;
}

// "2007-06-30", "2007-06-30 14:05:01.25", "2007-06-30 14:05:01+00": the stored form of the program,
// to the second and without a zone (dates are naive).
QByteArray dateStorageOf(const char* text, int len)
{
    QByteArray s(text, len);
    // "2007-06-30 14:05:01" is 19 characters, so the cut drops fractions and zone without rounding
    // or shifting the time: 14:05:01.25 becomes 14:05:01.
    if (s.size() > 19 && s[10] == ' ')
        s.truncate(19);
    // Midnight is stored as the date alone. This comes after the cut, so that "2007-06-30
    // 00:00:00+00" is also reduced to "2007-06-30".
    if (s.endsWith(" 00:00:00"))
        s.chop(9);
    return s;
}

}

// The type chosen here also selects the branch in toRecordset that parses the cell, so a new
// mapping needs a branch that can read that type's text form.
ColumnType columnTypeOf(Oid oid, Oid citext)
{
    switch (oid) {
    case kBool: return ColumnType::Boolean;
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: return ColumnType::Integer;
    case kFloat4:
    case kFloat8: return ColumnType::Double;
    case kNumeric:
    case kMoney: return ColumnType::Currency;
    case kDate:
    case kTimestamp:
    case kTimestampTz: return ColumnType::DateTime;
    case kBytea: return ColumnType::Blob;
    default: return ColumnType::Text;   // text, varchar, citext, names, unknown literals, cursors
    }
}

// Copies every cell and does not free r; the caller still has to call PQclear. A result without
// rows still carries its column descriptions.
RecordsetPtr toRecordset(const PGresult* r, Oid citext, bool readOnly, bool scrollable)
{
    const int nCols = PQnfields(r);
    const int nRows = PQntuples(r);
    std::vector<ColumnInfo> cols;
    cols.reserve(size_t(nCols));
    for (int j = 0; j < nCols; ++j) {
        ColumnInfo c;
        c.name = QString::fromUtf8(PQfname(r, j));
        c.originName = c.name;
        const Oid t = PQftype(r, j);
        c.declType = typeName(t, citext);
        c.type = columnTypeOf(t, citext);
        // The type modifier of varchar and bpchar is the declared length plus 4, so varchar(40)
        // reports 44 and gives 40. Without a declared length it is -1, and definedSize keeps its
        // default.
        if ((t == kVarchar || t == kBpchar) && PQfmod(r, j) > 4)
            c.definedSize = PQfmod(r, j) - 4;
        cols.push_back(std::move(c));
    }
    // The empty writer pointer means that changes to the recordset have no way back to the
    // database.
    auto rs = std::make_shared<Recordset>(cols, readOnly, scrollable, std::weak_ptr<RecordsetWriter>());
    for (int i = 0; i < nRows; ++i) {
        rs->beginRow();
        for (int j = 0; j < nCols; ++j) {
            // Must come before the value is read: PQgetvalue returns an empty string for a null,
            // which would look like empty text.
            if (PQgetisnull(r, i, j)) {
                rs->appendNull();
                continue;
            }
            const char* v = PQgetvalue(r, i, j);
            const int len = PQgetlength(r, i, j);
            switch (cols[size_t(j)].type) {
            case ColumnType::Boolean:
                // The text form of a boolean is "t" or "f".
                rs->appendInt(v[0] == 't' ? 1 : 0);
                break;
            case ColumnType::Integer: {
                int64_t n = 0;
                std::from_chars(v, v + len, n);
                rs->appendInt(n);
                break;
            }
            case ColumnType::Double: {
                double d = 0;
                if (std::from_chars(v, v + len, d).ec != std::errc())
                    d = QByteArray(v, len).toDouble();   // "NaN", "Infinity"
                rs->appendDouble(d);
                break;
            }
            case ColumnType::Currency:
                // Stored as Currency's raw integer, so no precision is lost through a double.
                if (auto c = Currency::parse(QString::fromLatin1(v, len)))
                    rs->appendInt(c->raw());
                else
                    rs->appendText(v, len);   // NaN or beyond Currency's range: kept as its text
                break;
            case ColumnType::DateTime: {
                const QByteArray s = dateStorageOf(v, len);
                rs->appendText(s.constData(), int(s.size()));
                break;
            }
            case ColumnType::Blob: {
                const QByteArray b = byteaOf(v, len);
                rs->appendBytes(b.constData(), b.size());
                break;
            }
            default:
                rs->appendText(v, len);
                break;
            }
        }
    }
    rs->finishLoading();
    return rs;
}

// Text form of a value as the server reads it, except for Bytes, which stay raw. Null and empty
// text both give an empty array here; bind tells them apart by its pointer.
QByteArray parameterText(const Value& v)
{
    switch (v.type()) {
    case Value::Type::Null: return {};
    case Value::Type::Bool: return v.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    case Value::Type::Int: return QByteArray::number(qlonglong(v.toLong()));
    case Value::Type::Double: {
        char buf[64];
        // to_chars without a precision writes the shortest text that reads back as the same double
        // and ignores the locale, so 0.1 is sent as "0.1" and never with a decimal comma.
        auto res = std::to_chars(buf, buf + sizeof buf, v.toDouble());
        return QByteArray(buf, int(res.ptr - buf));
    }
    case Value::Type::Currency: return v.toCurrency().toString().toLatin1();
    case Value::Type::Date: return datetext::storage(*v.toDate()).toLatin1();
    case Value::Type::Text: return v.asText()->toUtf8();
    case Value::Type::Bytes: return *v.asBytes();
    }
    return {};
}

// Entry i of each array describes parameter $i+1. The pointers in values refer to the buffers in
// data, so the Bound has to outlive the PQexecParams call.
Bound bind(const std::vector<Value>& params)
{
    Bound b;
    const size_t n = params.size();
    b.data.reserve(n);
    b.values.reserve(n);
    b.lengths.reserve(n);
    b.formats.reserve(n);
    b.types.reserve(n);
    for (const Value& v : params) {
        // Text parameters go to libpq as C strings, which end at the first NUL. Only the first
        // such error is kept, and exec checks it before sending anything.
        if (v.type() == Value::Type::Text && v.asText()->contains(QChar(0)) && b.error.isEmpty())
            b.error = QStringLiteral("A text holding a NUL character cannot be sent to the server.");
        b.data.push_back(parameterText(v));
        // A null pointer is SQL NULL, while empty text keeps a valid pointer to an empty string.
        b.values.push_back(v.isNull() ? nullptr : b.data.back().constData());
        b.lengths.push_back(int(b.data.back().size()));
        // Bytes travel in binary format with their length, so they may hold zeros and need no
        // escaping. libpq ignores the length of text parameters.
        const bool bytes = v.type() == Value::Type::Bytes;
        b.formats.push_back(bytes ? 1 : 0);
        b.types.push_back(bytes ? Oid(kBytea) : Oid(0));   // 0: the server infers the type
    }
    // data may have moved while it grew: point at the final buffers.
    for (size_t i = 0; i < n; ++i)
        if (b.values[i])
            b.values[i] = b.data[i].constData();
    return b;
}

// Doubles inner quotes, so a"b becomes "a""b". A quoted name keeps its case and may hold spaces,
// so it must match the server's spelling exactly; RunProcedure uses this for cursor names such as
// <unnamed portal 1>.
QString quoteIdentifier(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

}
