/*
 * Turns an open recordset into a quoted CSV file. write takes the column names and then the rows,
 * has valueText give each value its text, has line quote and encode the texts, and hands the bytes
 * to a WholeFile that is committed at the end.
 */
#include "CsvListFile.h"

#include "WholeFile.h"
#include "Windows1252.h"

#include <QLocale>

namespace TW_document_bus::CsvListFile {

using tw::Value;

QString valueText(const Value& v)
{
    switch (v.type()) {
    case Value::Type::Null: return {};
    case Value::Type::Date: {
        const QDateTime d = *v.toDate();
        QString s = d.date().toString(QStringLiteral("MM/dd/yyyy"));
        // A date of March 5, 2020 at midnight gives "03/05/2020"; at half past two in the
        // afternoon it gives "03/05/2020 14:30:00".
        if (d.time() != QTime(0, 0))
            s += d.time().toString(QStringLiteral(" HH:mm:ss"));
        return s;
    }
    case Value::Type::Double: return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    default: return v.text();   // True/False, whole numbers, Currency's plain decimal, text
    }
}

namespace {

QByteArray line(const QStringList& values)
{
    QStringList quoted;
    for (const QString& s : values) {
        QString q = s;
        q.replace(QLatin1Char('"'), QStringLiteral("\"\""));   // the file stays well-formed
        quoted << QLatin1Char('"') + q + QLatin1Char('"');
    }
    return tw::windows1252::encode(quoted.join(QLatin1Char(','))) + "\r\n";
}

}

bool write(tw::db::Recordset& rs, const QString& path)
{
    tw::WholeFile file(path);
    if (!file.open())
        return false;
    QStringList names;
    for (int i = 0; i < rs.fieldCount(); ++i)
        names << rs.column(i).name;
    bool ok = file.write(line(names));
    // An empty recordset is never positioned; its file holds the column names alone.
    if (rs.rowCount() > 0) {
        for (rs.moveFirst(); ok && !rs.eof(); rs.moveNext()) {
            QStringList values;
            for (int i = 0; i < rs.fieldCount(); ++i)
                values << valueText(rs.field(i).value());
            ok = file.write(line(values));
        }
    }
    // After a failed write the loop stops and commit is not reached.
    return ok && file.commit();
}

}
