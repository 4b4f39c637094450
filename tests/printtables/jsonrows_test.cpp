// Values handed to a statement as one JSON array of rows: each reads back out of the array as
// binding it on its own would have stored it, of the same type, nested arrays included.
#include "PrintTableBooks.h"
#include "ReportTablesCommon.h"

using tw::Currency;
using tw::Value;
using ReportTables::JsonRows;

namespace {

class JsonRowsTest : public twtest::PrintTableBooks {};

TEST_F(JsonRowsTest, EachValueReadsBackAsItsBindingStoresIt)
{
    const std::vector<Value> cases{
        Value(), Value(true), Value(false), Value(int64_t(-42)), Value(int64_t(1234567890123)), Value(2.5), Value(5.0),
        Value(-0.125), Value(1e300), Value(Currency::fromRaw(1234567)), Value(Currency::fromRaw(-50000)),
        Value(QDateTime(QDate(2024, 2, 1), QTime(14, 30))), Value(QDateTime(QDate(2024, 2, 1), QTime(0, 0))),
        Value("1230"), Value(""), Value(QString()), Value("O'BRIEN \"JR\" \\ C:\\DIR"), Value("TAB\tLINE\nEND\x01"),
        Value("ZÜRICH €"),
    };
    JsonRows rows;
    for (const Value& v : cases) {
        rows.add(v);
        rows.addArray({Value(7), v});
        rows.endRow();
    }
    EXPECT_EQ(rows.rows(), long(cases.size()));
    const QStringList read = rowTexts("SELECT quote(value ->> 0), typeof(value ->> 0), quote(value ->> 1 ->> 1) "
                                      "FROM json_each(?) ORDER BY key",
                                      {rows.value()});
    ASSERT_EQ(read.size(), qsizetype(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        const QStringList bound = rowTexts("SELECT quote(?1), typeof(?1), quote(?1)", {cases[i]});
        EXPECT_EQ(read[qsizetype(i)], bound.value(0)) << cases[i].text().toStdString();
    }
    // No rows: an empty array, which a statement reads as none.
    EXPECT_EQ(scalar("SELECT count(*) FROM json_each(?)", {JsonRows().value()}).toLong(), 0);
}

}
