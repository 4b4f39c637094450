// The prepared statements a connection keeps: used again with new values, never shared by two
// uses at once, not spoilt by a statement that fails, and finalized when the connection closes.
#include "AppError.h"
#include "SqliteConnection.h"
#include "SqliteFile.h"
#include "StatementCache.h"
#include "Transaction.h"

#include "ValuePrinter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace tw;
using namespace tw::db;

namespace {

class StatementCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterSqliteBackend();
        ASSERT_TRUE(dir.isValid());
        path = dir.path() + "/t.mdb";
        connection = twtest::NewSqliteFile(path, "CREATE TABLE t (unique_id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                                 "name TEXT(20) UNIQUE, amount CURRENCY);"
                                                 "INSERT INTO t (name, amount) VALUES ('A', 10000), ('B', 20000), "
                                                 "('C', 30000);");
        ASSERT_TRUE(connection);
    }

    // The rows' values as text, "|" between columns and "," between rows.
    QString run(const QString& sql, const std::vector<Value>& params = {}, QString* error = nullptr)
    {
        RecordsetPtr rs;
        const QString e = connection->ExecuteSql(sql, params, rs, false, true);
        if (error)
            *error = e;
        else
            EXPECT_TRUE(e.isEmpty()) << e.toStdString();
        QStringList rows;
        for (; e.isEmpty() && rs && rs->isOpen() && !rs->eof(); rs->moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->fieldCount(); ++i)
                cells << rs->field(i).text();
            rows << cells.join(u'|');
        }
        return rows.join(u',');
    }

    QTemporaryDir dir;
    QString path;
    std::shared_ptr<SqliteConnection> connection;
};

TEST_F(StatementCacheTest, ATextAskedAgainRunsOnItsStatementWithTheNewValues)
{
    const QString byName = "SELECT name, amount FROM t WHERE name = ?";
    const auto before = connection->statementCounts();
    EXPECT_EQ(run(byName, {Value("A")}), "A|1");
    EXPECT_EQ(run(byName, {Value("C")}), "C|3");
    EXPECT_EQ(run(byName, {Value("none")}), "");
    EXPECT_EQ(run(byName, {Value("B")}), "B|2");
    const auto after = connection->statementCounts();
    EXPECT_EQ(after.prepared - before.prepared, 1);
    EXPECT_EQ(after.reused - before.reused, 3);

    // A value left out is an error every time, never the value of the run before.
    QString error;
    run(byName, {}, &error);
    EXPECT_EQ(error, "The statement expects 1 values, 0 given.");
    EXPECT_EQ(run("SELECT count(*) FROM t WHERE name IS ?", {Value()}), "0");
    EXPECT_EQ(run("SELECT count(*) FROM t WHERE name IS ?", {Value("A")}), "1");
    EXPECT_EQ(run("SELECT count(*) FROM t WHERE name IS ?", {Value()}), "0");

    // Writes through a recordset use kept statements too, and read back what they wrote.
    RecordsetPtr rs;
    ASSERT_TRUE(connection->ExecuteSql("SELECT * FROM t WHERE unique_id IS NULL", {}, rs, false, false).isEmpty());
    for (const char* name : {"D", "E"}) {
        rs->addNew();
        rs->field("name").setValue(Value(name));
        rs->field("amount").setValue(Value(Currency::fromDollars(4)));
        rs->update();
    }
    EXPECT_EQ(run("SELECT name, amount FROM t WHERE unique_id > 3 ORDER BY unique_id"), "D|4,E|4");
}

TEST_F(StatementCacheTest, AFailingStatementSpoilsNothing)
{
    // One that does not prepare is not kept: the same text fails again, with its message.
    QString error;
    run("SELECT missing_one FROM t", {}, &error);
    EXPECT_EQ(error, "no such column: missing_one");
    run("SELECT missing_one FROM t", {}, &error);
    EXPECT_EQ(error, "no such column: missing_one");

    // One that fails while it runs is reset: the next run of the text starts afresh.
    const QString add = "INSERT INTO t (name, amount) VALUES (?, ?)";
    run(add, {Value("A"), Value(1)}, &error);
    EXPECT_NE(error.indexOf("UNIQUE constraint failed"), -1) << error.toStdString();
    run(add, {Value("F"), Value(60000)}, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(run("SELECT name, amount FROM t WHERE name = ?", {Value("F")}), "F|6");

    // A second statement in the text is refused whether the text is new or kept.
    for (int i = 0; i < 2; ++i) {
        run("SELECT 1; SELECT 2", {}, &error);
        EXPECT_EQ(error, "Only one SQL statement may be run at a time.");
    }

    // A failed statement leaves no transaction open: the guard's work commits as usual.
    {
        Transaction tx(connection);
        run(add, {Value("A"), Value(1)}, &error);
        EXPECT_FALSE(error.isEmpty());
        run(add, {Value("G"), Value(70000)});
        tx.commit();
    }
    EXPECT_EQ(run("SELECT count(*) FROM t WHERE name IN ('F', 'G')"), "2");
}

TEST_F(StatementCacheTest, AStatementInUseIsNeverHandedOutTwice)
{
    sqlite3* db = connection->handle();
    StatementCache cache(db, 4);
    QString error;
    const QByteArray each = "SELECT name FROM t ORDER BY name";
    StatementCache::Lease outer = cache.acquire(each, error);
    ASSERT_TRUE(outer);
    QStringList seen;
    while (sqlite3_step(outer.get()) == SQLITE_ROW) {
        seen << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(outer.get(), 0)));
        // The same text run inside the outer one's steps, to its end: a statement of its own.
        StatementCache::Lease inner = cache.acquire(each, error);
        ASSERT_TRUE(inner);
        EXPECT_NE(inner.get(), outer.get());
        EXPECT_FALSE(inner.reused());
        int inside = 0;
        while (sqlite3_step(inner.get()) == SQLITE_ROW)
            ++inside;
        EXPECT_EQ(inside, 3);
    }
    EXPECT_EQ(seen.join(","), "A,B,C");
    EXPECT_EQ(cache.size(), 1u);
    sqlite3_stmt* kept = outer.get();
    outer = {};
    // Given back reset: the kept statement runs from its first row again.
    StatementCache::Lease again = cache.acquire(each, error);
    EXPECT_EQ(again.get(), kept);
    EXPECT_TRUE(again.reused());
    ASSERT_EQ(sqlite3_step(again.get()), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(again.get(), 0)), "A");
    again = {};

    // Past its capacity the cache lets go of the statement used longest ago, never of one in use.
    StatementCache::Lease held = cache.acquire("SELECT 0", error);
    for (int i = 1; i <= 6; ++i)
        ASSERT_TRUE(cache.acquire(QByteArray("SELECT ") + QByteArray::number(i), error));
    EXPECT_EQ(cache.size(), 4u);
    StatementCache::Lease first = cache.acquire("SELECT 0", error);
    EXPECT_FALSE(first.reused());   // in use above, so one of its own
    EXPECT_TRUE(cache.acquire("SELECT 6", error).reused());
    EXPECT_FALSE(cache.acquire(each, error).reused());
}

TEST_F(StatementCacheTest, KeptStatementsFollowAChangeOfTheTablesAndCloseWithTheConnection)
{
    EXPECT_EQ(run("SELECT * FROM t WHERE name = 'A'"), "1|A|1");
    // Another connection adds a column: the kept "SELECT *" shows it, with its type.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "ALTER TABLE t ADD COLUMN paid CURRENCY DEFAULT 50000", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    RecordsetPtr rs;
    ASSERT_TRUE(connection->ExecuteSql("SELECT * FROM t WHERE name = 'A'", {}, rs, true, false).isEmpty());
    ASSERT_EQ(rs->fieldCount(), 4);
    EXPECT_EQ(rs->field("paid").toCurrency(), Currency::fromDollars(5));

    // Closing finalizes them: the handle closes for good (no statement keeps it open), and a
    // new connection to the file starts with none.
    EXPECT_GT(connection->statementCounts().kept, 0u);
    connection->Close();
    EXPECT_EQ(connection->statementCounts().kept, 0u);
    bool opened = false;
    connection->Connect(path, {}, {}, {}, false, 0, {}, {}, opened);
    ASSERT_TRUE(opened);
    EXPECT_EQ(connection->statementCounts().prepared, 0);
    EXPECT_EQ(run("SELECT count(*) FROM t"), "3");
}

}
