// Rows of values a set statement takes as its list v: every row read or written once, in its order,
// whatever the number of rows and the statements it takes; the statement's own values bound as its
// own; an INSERT still an INSERT to whoever reads its first word.
#include "AppError.h"
#include "SqliteConnection.h"
#include "SqliteFile.h"
#include "ValueRows.h"


#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

using namespace tw;
using namespace tw::db;

namespace {

class ValueRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterSqliteBackend();
        ASSERT_TRUE(dir.isValid());
        // A book of 6,000 names, and a copy of some of them beside values worked out elsewhere.
        connection = twtest::NewSqliteFile(dir.path() + "/t.mdb",
                                           "CREATE TABLE book (unique_id INTEGER PRIMARY KEY, name TEXT);"
                                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
                                           "INSERT INTO book SELECT i, 'NAME ' || i FROM n;"
                                           "CREATE TABLE copy (unique_id INTEGER PRIMARY KEY AUTOINCREMENT, original_id "
                                           "INTEGER, name TEXT, shown TEXT, extra INTEGER, report INTEGER, logged TEXT);");
        ASSERT_TRUE(connection);
    }

    QStringList rows(const QString& sql)
    {
        RecordsetPtr rs;
        const QString e = connection->ExecuteSql(sql, {}, rs, true, false);
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
        QStringList out;
        for (; rs && rs->isOpen() && !rs->eof(); rs->moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->fieldCount(); ++i)
                cells << rs->field(i).text();
            out << cells.join(u'|');
        }
        return out;
    }

    QTemporaryDir dir;
    std::shared_ptr<SqliteConnection> connection;
};

// Rows of one to ten values, from none to several statements' worth, copied from the book (in an
// order not the book's) beside what each row was given: each once, in its order, with the
// statement's own values; the rows that make a batch up come to nothing.
TEST_F(ValueRowsTest, EveryRowIsCopiedOnceInItsOrderWhateverTheStatementsItTakes)
{
    struct Case {
        int width;
        size_t rows;
    };
    for (const Case c : {Case{1, 0}, Case{1, 1}, Case{1, 8}, Case{1, 9}, Case{1, 1024}, Case{1, 1025}, Case{1, 5000},
                         Case{3, 682}, Case{3, 683}, Case{10, 204}, Case{10, 205}, Case{10, 3001}}) {
        SCOPED_TRACE(QString("%1 values, %2 rows").arg(c.width).arg(c.rows).toStdString());
        RecordsetPtr rs;
        ASSERT_TRUE(connection->ExecuteSql("DELETE FROM copy", rs, false, false).isEmpty());
        ValueRows values(c.width);
        QStringList expected;
        for (size_t r = 0; r < c.rows; ++r) {
            const long id = long((r * 7919) % 6000) + 1;   // every book row at most once, out of order
            std::vector<Value> row{Value(id), Value(QString("SHOWN %1").arg(r))};
            row.resize(size_t(c.width));
            if (c.width > 2)
                row[2] = Value(int64_t(r));
            for (size_t k = 3; k < size_t(c.width); ++k)
                row[k] = Value(int64_t(k));
            values.add(row);
            expected << QString("%1|NAME %1|%2|%3|7|06/15/2026").arg(id).arg(c.width > 1 ? QString("SHOWN %1").arg(r) : QString())
                            .arg(c.width > 2 ? QString::number(r) : QString());
        }
        const QString statement =
            QString("INSERT INTO copy (original_id, name, shown, extra, report, logged) "
                    "SELECT b.unique_id, b.name, %1, %2, ?1, ?2 FROM v CROSS JOIN book b ON b.unique_id = v.column1")
                .arg(c.width > 1 ? "v.column2" : "NULL", c.width > 2 ? "v.column3" : "NULL");
        std::set<QString> texts;
        size_t taken = 0;
        for (const ValueRows::Batch& b : values.batches()) {
            const QString sql = b.sql(statement);
            EXPECT_TRUE(sql.startsWith("INSERT INTO copy ")) << "an INSERT still reads as one";
            const std::vector<Value> bound = b.values({Value(7), Value(QString("06/15/2026"))});
            EXPECT_LE(bound.size(), 2050u) << "a few thousand values a statement";
            const QString e = connection->ExecuteSql(sql, bound, rs, false, false);
            ASSERT_TRUE(e.isEmpty()) << e.toStdString();
            texts.insert(sql);
            taken += b.rows();
        }
        EXPECT_EQ(taken, c.rows);
        EXPECT_LE(texts.size(), 4u) << "a few statement texts serve every number of rows";
        EXPECT_EQ(rows("SELECT original_id, name, ifnull(shown, ''), ifnull(extra, ''), report, logged FROM copy "
                       "ORDER BY unique_id"),
                  expected);
        if (c.width == 1 && c.rows == 5000) {
            EXPECT_EQ(values.batches().size(), 5u) << "as many values as a statement takes";
        }
    }
}

// A read over the rows gives each row's match in the rows' order; a row of Nulls, which makes a
// batch up, is left out by its first value where nothing is joined.
TEST_F(ValueRowsTest, AReadGivesTheRowsInTheirOrderAndNoRowOfNulls)
{
    ValueRows values(2);
    for (const int id : {42, 7, 5999, 1})
        values.add({Value(id), Value(QString("#%1").arg(id))});
    const auto batches = values.batches();
    ASSERT_EQ(batches.size(), 1u);
    RecordsetPtr rs;
    const QString e = connection->ExecuteSql(
        batches[0].sql("SELECT b.name, v.column2, ?1 FROM v CROSS JOIN book b ON b.unique_id = v.column1 WHERE b.unique_id > ?2"),
        batches[0].values({Value("own"), Value(5)}), rs, true, false);
    ASSERT_TRUE(e.isEmpty()) << e.toStdString();
    QStringList got;
    for (; !rs->eof(); rs->moveNext())
        got << rs->field(0).text() + "|" + rs->field(1).text() + "|" + rs->field(2).text();
    EXPECT_EQ(got, QStringList({"NAME 42|#42|own", "NAME 7|#7|own", "NAME 5999|#5999|own"}));

    ASSERT_TRUE(connection->ExecuteSql(batches[0].sql("SELECT v.column1, v.column2 FROM v WHERE v.column1 IS NOT NULL"),
                                       batches[0].values({}), rs, true, false)
                    .isEmpty());
    EXPECT_EQ(rs->rowCount(), 4);
}

// A statement whose own values are not numbered, or that selects nothing from the rows, is a
// mistake of the program: said at once, never run with values bound in the wrong places.
TEST_F(ValueRowsTest, AStatementThatCannotTakeTheRowsIsRefused)
{
    ValueRows values(1);
    values.add({Value(1)});
    EXPECT_THROW(values.add({Value(1), Value(2)}), AppError);
    const ValueRows::Batch b = values.batches().at(0);
    EXPECT_THROW(b.sql("SELECT b.name FROM v CROSS JOIN book b ON b.unique_id = v.column1 WHERE b.name <> ?"), AppError);
    EXPECT_THROW(b.sql("DELETE FROM copy WHERE report = ?1"), AppError);
}

}
