/*
 * Runs a form's own SQL with its bound values and turns the chosen cells into text, so that a test
 * can compare whole rows as strings.
 */
#include "PrintingFixture.h"

#include "FormVersion.h"
#include "Value.h"

#include <gtest/gtest.h>

namespace twtest {

QStringList PrintingFixture::rowsOf(FormVersion& f, std::initializer_list<int> columns)
{
    const QString sql = f.CreateSQL();
    const auto rs = query(sql, f.SqlParameters());
    EXPECT_TRUE(rs) << sql.toStdString();
    QStringList out;
    // A failed query is recorded above without ending the test, and the null check here then
    // yields an empty list.
    for (; rs && !rs->eof(); rs->moveNext()) {
        QStringList cells;
        for (int c : columns)
            cells << (c <= rs->fieldCount() ? cell(rs->field(c - 1).value()) : QStringLiteral("?"));
        out << cells.join(u'|');
    }
    return out;
}

QString PrintingFixture::cell(const tw::Value& v)
{
    switch (v.type()) {
    case tw::Value::Type::Null: return QStringLiteral("NULL");
    // The raw value counts ten-thousandths, so 12345600 reads "1234.56".
    case tw::Value::Type::Currency: return QString::asprintf("%.2f", double(v.toCurrency().raw()) / 10000.0);
    case tw::Value::Type::Date: return v.toDate()->toString("yyyy-MM-dd");
    default: return v.text();
    }
}

}
