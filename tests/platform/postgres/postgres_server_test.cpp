// The server back end against the private test server: connecting, results and their types,
// local edits, procedures, transactions and literals.
#include "AppError.h"
#include "ValuePrinter.h"
#include "DateText.h"
#include "PostgresConnection.h"
#include "ServerTestDb.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace tw;
using namespace tw::db;
using twtest::ServerDb;

namespace {

// Each test gets its own connection, while the table belongs to the server and is shared by all of
// them. Changes are checked through the ServerDb login, a separate session that sees only what has
// been committed.
class PostgresTest : public ::testing::Test {
protected:
    // A trusted connection uses the admin role and an empty password, the other kind the password
    // role. Connect tells its outcome through opened; a failure is recorded as a test failure and
    // the unopened connection is still returned.
    static std::shared_ptr<PostgresConnection> connect(bool trusted = false)
    {
        ServerDb& s = ServerDb::get();
        auto c = std::make_shared<PostgresConnection>();
        bool opened = false;
        if (trusted)
            c->Connect(s.database(), s.source(), s.info().admin, {}, true, 0, {}, {}, opened);
        else
            c->Connect(s.database(), s.source(), s.info().role, s.info().password, false, 0, {}, {}, opened);
        EXPECT_TRUE(opened);
        return c;
    }

    void SetUp() override { c = connect(); }

    // ExecuteSql returns the error text, empty on success. A failure is recorded with its
    // statement and the test goes on, so the result may still be null; tests that depend on it
    // check it first.
    RecordsetPtr q(const QString& sql, const std::vector<Value>& params = {})
    {
        RecordsetPtr rs;
        const QString e = c->ExecuteSql(sql, params, rs, false, true);
        EXPECT_TRUE(e.isEmpty()) << e.toStdString() << "\n  in " << sql.toStdString();
        return rs;
    }

    // Reads the title through the admin session, not through c, so a change still inside an open
    // transaction of c does not show.
    QString title(int id) { return ServerDb::get().adminValue("SELECT title FROM tw_test WHERE unique_id = $1", {QString::number(id)}); }

    std::shared_ptr<PostgresConnection> c;
};

TEST_F(PostgresTest, ConnectsWithThePasswordOrTrustedAndNeverShowsThePassword)
{
    EXPECT_TRUE(c->IsOpen());
    auto trusted = connect(true);
    EXPECT_TRUE(trusted->IsOpen());

    ServerDb& s = ServerDb::get();
    // The wrong password is the right one with a letter added, so a message that repeats it would
    // give away the right one too. Both are looked for below.
    const QString wrong = s.info().password + QStringLiteral("x");
    PostgresConnection bad;
    // Starts as true, so the check below passes only if Connect itself sets it to false.
    bool opened = true;
    bad.Connect(s.database(), s.source(), s.info().role, wrong, false, 0, {}, {}, opened);
    EXPECT_FALSE(opened);
    RecordsetPtr rs;
    // The failed login is asked for its error by running a statement: Connect returns no text, so
    // this is where a message with the password could appear.
    const QString e = bad.ExecuteSql(QStringLiteral("select 1"), rs, false, true);
    EXPECT_FALSE(e.isEmpty());
    EXPECT_FALSE(e.contains(wrong));
    EXPECT_FALSE(e.contains(s.info().password));

    // A trusted login sends no password, so the password role cannot use it.
    PostgresConnection notTrusted;
    // The role and password are the ones that work in SetUp; only the trusted flag differs. If the
    // password were sent anyway, this login would open.
    notTrusted.Connect(s.database(), s.source(), s.info().role, s.info().password, true, 0, {}, {}, opened);
    EXPECT_FALSE(opened);

    // A database name is never read as a connection string.
    PostgresConnection injected;
    // libpq can be told to expand a database name that contains an equals sign into a whole
    // connection string. Read that way, this name would choose another database and user; taken
    // literally, it is just a database that does not exist.
    injected.Connect(QStringLiteral("dbname=postgres user=") + s.info().admin, s.source(), s.info().role,
                     s.info().password, false, 0, {}, {}, opened);
    EXPECT_FALSE(opened);
}

TEST_F(PostgresTest, EveryOperationOfANeverOpenedConnectionReportsFailure)
{
    // Connect is not called on this object. Its failures must come back as texts, as Null or as no
    // effect, and not as exceptions or a crash.
    PostgresConnection never;
    RecordsetPtr rs;
    long n = 0;
    Value out;
    EXPECT_FALSE(never.ExecuteSql(QStringLiteral("select 1"), rs, false, true).isEmpty());
    EXPECT_FALSE(never.ExecuteSql(QStringLiteral("select $1"), {Value(1)}, rs, false, true).isEmpty());
    EXPECT_FALSE(never.PrepareProcedure(QStringLiteral("sp_test")).isEmpty());
    EXPECT_FALSE(never.AddParameter(QStringLiteral("@a"), Value(1)).isEmpty());
    EXPECT_FALSE(never.RunProcedure(n, true, rs, 0).isEmpty());
    EXPECT_TRUE(never.GetParameter(QStringLiteral("@result")).isNull());
    never.FinishProcedure(out);
    // BeginTransaction has no error text to return, so it does nothing here. The depth stays at
    // zero, and the matching EndTransaction must put up with having nothing to end.
    EXPECT_NO_THROW(never.BeginTransaction());
    EXPECT_FALSE(never.InTransaction());
    EXPECT_NO_THROW(never.EndTransaction(true));
    // None of the failed calls may have put a recordset into rs, not even an empty one.
    EXPECT_EQ(rs, nullptr);
}

TEST_F(PostgresTest, AnEmptyResultKeepsItsColumnsAndTakesANewRow)
{
    // The condition lets no row through, but the server still describes the column, and the
    // recordset has to keep that description.
    RecordsetPtr rs = q(QStringLiteral("select 1 as x where false"));
    ASSERT_TRUE(rs && rs->isOpen());
    ASSERT_EQ(rs->fieldCount(), 1);
    EXPECT_EQ(rs->column(0).name, QStringLiteral("x"));
    // Without rows both ends are true at once, which is how an empty recordset is told from one
    // standing on its first or last row.
    EXPECT_TRUE(rs->bof());
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(rs->recordCount(), 0);
    // The new row counts at once and becomes the current one, before any Update.
    rs->addNew();
    EXPECT_EQ(rs->recordCount(), 1);
    EXPECT_FALSE(rs->eof());
    // Nothing has been set in the new row, so both its value and its original value are Null. The
    // capital X also shows that a column is found in either letter case.
    EXPECT_TRUE(rs->field(QStringLiteral("X")).value().isNull());
    EXPECT_TRUE(rs->field(QStringLiteral("x")).originalValue().isNull());
}

TEST_F(PostgresTest, ColumnsComeBackWithTheirTypes)
{
    RecordsetPtr rs = q(QStringLiteral("select * from tw_test where unique_id = 1"));
    ASSERT_EQ(rs->recordCount(), 1);
    struct Case {
        const char* column;
        ColumnType type;
        Value value;
    };
    // Currency counts in ten-thousandths, so the raw 123456 is 12.3456. The number 9000000000 does
    // not fit in 32 bits and would be damaged by a narrower read. The picture is Null in this row
    // but still has the type Blob, because the type comes from the column and not from the value.
    const Case cases[] = {
        {"unique_id", ColumnType::Integer, Value(1)},
        {"name", ColumnType::Text, Value("ALPHA")},
        {"title", ColumnType::Text, Value("First")},
        {"amount", ColumnType::Currency, Value(Currency::fromRaw(123456))},
        {"flag", ColumnType::Boolean, Value(true)},
        {"small", ColumnType::Integer, Value(7)},
        {"big", ColumnType::Integer, Value(int64_t(9000000000))},
        {"ratio", ColumnType::Double, Value(0.5)},
        {"day", ColumnType::DateTime, Value(datetext::make(2007, 6, 30))},
        {"stamp", ColumnType::DateTime, Value(datetext::make(QDate(2007, 6, 30), QTime(14, 5, 1)))},
        {"picture", ColumnType::Blob, Value()},
    };
    for (const Case& k : cases) {
        Field f = rs->field(QString::fromUtf8(k.column));
        EXPECT_EQ(f.type(), k.type) << k.column;
        EXPECT_EQ(f.value(), k.value) << k.column;
    }
    EXPECT_EQ(rs->field(QStringLiteral("amount")).value().text(), QStringLiteral("12.3456"));
    // The type citext is handled as Text, but the server's own name for it is kept in declType.
    EXPECT_EQ(rs->column(rs->indexOf(QStringLiteral("name"))).declType, QStringLiteral("citext"));
}

TEST_F(PostgresTest, ByteArraysTravelByteForByte)
{
    // 1 << 20 is 1048576 bytes. The fixed seed gives the same bytes in each run, so a failure can
    // be repeated.
    QByteArray image(1 << 20, Qt::Uninitialized);
    QRandomGenerator gen(42);
    for (char& b : image)
        b = char(gen.bounded(256));
    // A NUL, a quote and a backslash are the bytes most likely to be cut off or changed by text
    // handling. They are set by hand so that the test does not depend on the random bytes.
    image[0] = '\0';
    image[1] = '\'';
    image[2] = '\\';
    q(QStringLiteral("update tw_test set picture = $1 where unique_id = 3"), {Value(image)});
    RecordsetPtr rs = q(QStringLiteral("select picture, octet_length(picture) as n from tw_test where unique_id = 3"));
    // The length is counted by the server, which tells a loss on the way there from a loss on the
    // way back.
    EXPECT_EQ(rs->field(QStringLiteral("n")).value().toLong(), 1 << 20);
    const Value back = rs->field(QStringLiteral("picture")).value();
    ASSERT_EQ(back.type(), Value::Type::Bytes);
    EXPECT_TRUE(*back.asBytes() == image);

    // An empty array is not Null.
    q(QStringLiteral("update tw_test set picture = $1 where unique_id = 3"), {Value(QByteArray())});
    // For a Null the server's octet_length gives Null, so the answer 0 proves that an empty array
    // was stored.
    EXPECT_EQ(ServerDb::get().adminValue("SELECT octet_length(picture) FROM tw_test WHERE unique_id = 3"), "0");
}

TEST_F(PostgresTest, LocalEditsSurviveMovesAndNeverReachTheServer)
{
    RecordsetPtr rs = q(QStringLiteral("select unique_id, title, amount from tw_test order by unique_id"));
    ASSERT_EQ(rs->recordCount(), 3);
    rs->field(QStringLiteral("Title")).setValue(Value("Changed"));
    // A text goes into an amount column and is converted at once: 7.25 is read back as a currency
    // with the raw value 72500.
    rs->field(QStringLiteral("amount")).setValue(Value("7.25"));
    // Leaves the edited row, goes to the end and comes back, all without an Update. The edit has
    // to stay with its row through these moves.
    rs->moveNext();
    rs->moveLast();
    rs->moveFirst();
    EXPECT_EQ(rs->field(QStringLiteral("title")).value(), Value("Changed"));
    EXPECT_EQ(rs->field(QStringLiteral("title")).originalValue(), Value("First"));
    EXPECT_EQ(rs->field(QStringLiteral("amount")).value(), Value(Currency::fromRaw(72500)));
    rs->moveNext();
    // The second row's title is Null. If the edit were tied to the current position and not to the
    // row, "Changed" would show up here.
    EXPECT_TRUE(rs->field(QStringLiteral("title")).value().isNull());
    EXPECT_EQ(title(1), QStringLiteral("First"));

    // A value the column cannot hold is refused at the write, before Update.
    rs->moveFirst();
    EXPECT_THROW(rs->field(QStringLiteral("amount")).setValue(Value("abc")), AppError);
}

TEST_F(PostgresTest, BoundParametersUseNumberedPlaceholdersAndOneStatement)
{
    RecordsetPtr rs = q(QStringLiteral("select name from tw_test where name = $1 and unique_id > $2"),
                        {Value("alpha"), Value(0)});
    ASSERT_EQ(rs->recordCount(), 1);   // citext: letter case does not count
    EXPECT_EQ(rs->field(0).value(), Value("ALPHA"));

    RecordsetPtr none;
    // Two statements in one text are refused as a whole, even when no parameters are passed.
    EXPECT_FALSE(c->ExecuteSql(QStringLiteral("select 1; select 2"), none, false, true).isEmpty());
    // A PostgreSQL text cannot hold a NUL, and handed over as a C string the value would end at
    // it. The call must fail and not quietly send just the "a".
    EXPECT_FALSE(c->ExecuteSql(QStringLiteral("select $1::text"), {Value(QStringLiteral("a") + QChar(0))}, none,
                               false, true)
                     .isEmpty());
    // A text of blanks is reported as an error, not taken as a statement that succeeded with no
    // rows.
    EXPECT_FALSE(c->ExecuteSql(QStringLiteral("  "), none, false, true).isEmpty());

    // A statement without rows gives a closed recordset and counts its rows.
    RecordsetPtr closed = q(QStringLiteral("update tw_test set ref_count = ref_count where unique_id < 3"));
    EXPECT_FALSE(closed->isOpen());
    EXPECT_EQ(c->RowsAffected(), 2);
}

// The calls go in a fixed order: prepare, add the parameters, run, read the outputs, finish.
// Outputs are kept in the connection between run and finish, and can be asked for by name in that
// time.
TEST_F(PostgresTest, ProceduresTakeNamedArgumentsAndGiveOutputsAndRows)
{
    long n = 0;
    Value done;
    RecordsetPtr rs;
    // The name as the libraries write it: an owner, any letter case.
    ASSERT_EQ(c->PrepareProcedure(QStringLiteral("dbo.Sp_Test")), QString());
    EXPECT_EQ(c->AddParameter(QStringLiteral("@a"), Value(2)), QString());
    EXPECT_EQ(c->AddParameter(QStringLiteral("@B"), Value("x")), QString());
    ASSERT_EQ(c->RunProcedure(n, true, rs, 0), QString());
    // The routine puts both arguments into its output, so "2/x" shows that each one reached its
    // own parameter.
    EXPECT_EQ(c->GetParameter(QStringLiteral("@result")), Value("2/x"));
    EXPECT_TRUE(c->GetParameter(QStringLiteral("@never_added")).isNull());
    ASSERT_TRUE(rs && rs->isOpen());
    EXPECT_EQ(rs->recordCount(), 2);   // rows 2 and 3, in the same call
    EXPECT_EQ(rs->field(QStringLiteral("unique_id")).value(), Value(2));
    // Fetching the rows must not leave a transaction open on a connection that had none before the
    // call.
    EXPECT_FALSE(c->InTransaction());
    c->FinishProcedure(done);
    // FinishProcedure clears the outputs, so a value needed later has to be read before it.
    EXPECT_TRUE(c->GetParameter(QStringLiteral("@result")).isNull());

    // Only one of the arguments: the others run as Null. No rows asked: the caller's rows stay.
    ASSERT_EQ(c->PrepareProcedure(QStringLiteral("sp_test")), QString());
    EXPECT_EQ(c->AddParameter(QStringLiteral("@b"), Value("y")), QString());
    // Holds on to the recordset of the first call. With rows not asked for, RunProcedure must
    // leave rs pointing at that same object, not reset it or replace it.
    RecordsetPtr kept = rs;
    ASSERT_EQ(c->RunProcedure(n, false, rs, 0), QString());
    EXPECT_EQ(c->GetParameter(QStringLiteral("@Result")), Value("<null>/y"));
    EXPECT_EQ(rs, kept);

    EXPECT_FALSE(c->PrepareProcedure(QStringLiteral("sp_no_such_thing")).isEmpty());
    // A parameter the routine does not have is refused and the call does not run.
    ASSERT_EQ(c->PrepareProcedure(QStringLiteral("sp_test_set_title")), QString());
    EXPECT_EQ(c->AddParameter(QStringLiteral("@unique_id"), Value(1)), QString());
    // The misspelt name is caught when it is added. The refusal is remembered: RunProcedure fails
    // as well, although @unique_id was accepted, so the routine does not run with its title
    // missing.
    EXPECT_FALSE(c->AddParameter(QStringLiteral("@titel"), Value("typo")).isEmpty());
    EXPECT_FALSE(c->RunProcedure(n, false, rs, 0).isEmpty());
    EXPECT_EQ(title(1), QStringLiteral("First"));

    // Byte arrays as arguments.
    ASSERT_EQ(c->PrepareProcedure(QStringLiteral("sp_test_picture")), QString());
    EXPECT_EQ(c->AddParameter(QStringLiteral("@unique_id"), Value(2)), QString());
    // The length is given because the first byte is a NUL; without it QByteArray would stop there
    // and be empty. The size output of 3 confirms that all the bytes arrived.
    EXPECT_EQ(c->AddParameter(QStringLiteral("@picture"), Value(QByteArray("\0\1\2", 3))), QString());
    ASSERT_EQ(c->RunProcedure(n, false, rs, 0), QString());
    EXPECT_EQ(c->GetParameter(QStringLiteral("@size")), Value(3));
}

TEST_F(PostgresTest, TransactionsRollBackCommitAndSurviveAFailedStatement)
{
    long n = 0;
    RecordsetPtr rs;
    // Sets the title of row 1 through a procedure and returns the error text of the run. Preparing
    // and adding must succeed each time; whether the run succeeds is left to the caller, since
    // some calls below are meant to fail.
    auto setTitle = [&](const char* t) {
        EXPECT_EQ(c->PrepareProcedure(QStringLiteral("sp_test_set_title")), QString());
        EXPECT_EQ(c->AddParameter(QStringLiteral("@unique_id"), Value(1)), QString());
        EXPECT_EQ(c->AddParameter(QStringLiteral("@title"), Value(t)), QString());
        return c->RunProcedure(n, false, rs, 0);
    };

    c->BeginTransaction();
    EXPECT_TRUE(c->InTransaction());
    EXPECT_EQ(setTitle("Rolled"), QString());
    c->EndTransaction(false);
    EXPECT_FALSE(c->InTransaction());
    EXPECT_EQ(title(1), QStringLiteral("First"));

    // A failing statement leaves the transaction open and usable until it is ended.
    c->BeginTransaction();
    EXPECT_EQ(setTitle("Kept"), QString());
    // The title "fail" makes the routine fail. PostgreSQL then refuses all further work in the
    // transaction until it goes back to a savepoint or is rolled back, so the connection has to
    // recover by itself to keep it usable.
    EXPECT_FALSE(setTitle("fail").isEmpty());
    EXPECT_TRUE(c->InTransaction());
    EXPECT_FALSE(c->ExecuteSql(QStringLiteral("select no_column from tw_test"), rs, false, true).isEmpty());
    EXPECT_TRUE(c->InTransaction());
    EXPECT_NO_THROW(c->EndTransaction(false));
    EXPECT_EQ(title(1), QStringLiteral("First"));

    c->BeginTransaction();
    EXPECT_EQ(setTitle("Kept"), QString());
    EXPECT_FALSE(setTitle("fail").isEmpty());
    // The change made before the failed call is committed. Had the transaction still been in its
    // failed state, the server would have answered the commit with a rollback and the title would
    // still be "First".
    c->EndTransaction(true);
    EXPECT_EQ(title(1), QStringLiteral("Kept"));

    // Inside a transaction a second level is a savepoint; only the outermost level commits.
    c->BeginTransaction();
    EXPECT_EQ(setTitle("Outer"), QString());
    c->BeginTransaction();
    // Each BeginTransaction adds a level and each EndTransaction takes one away. The server knows
    // one real transaction; the second level lives inside it.
    EXPECT_EQ(c->TransactionDepth(), 2);
    EXPECT_EQ(setTitle("Inner"), QString());
    // Undoes "Inner" only. "Outer", set before the second level began, is still pending, as the
    // commit below shows.
    c->EndTransaction(false);
    EXPECT_EQ(c->TransactionDepth(), 1);
    // The connection remembers that an inner level was undone, so the outer caller can learn of it
    // before it commits.
    EXPECT_TRUE(c->InnerPartRolledBack());
    EXPECT_EQ(title(1), QStringLiteral("Kept"));   // nothing committed yet
    c->EndTransaction(true);
    EXPECT_EQ(title(1), QStringLiteral("Outer"));

    // Rows through a cursor inside the caller's transaction.
    c->BeginTransaction();
    ASSERT_EQ(c->PrepareProcedure(QStringLiteral("sp_test")), QString());
    // Both arguments are left out and run as Null, and this time the routine gives all three rows.
    // The caller's transaction has to remain open after they are fetched.
    ASSERT_EQ(c->RunProcedure(n, true, rs, 0), QString());
    EXPECT_EQ(rs->recordCount(), 3);
    EXPECT_TRUE(c->InTransaction());
    c->EndTransaction(true);
    // The commits above are permanent in the shared table, so the first title is put back for the
    // tests that expect it.
    ServerDb::get().admin("UPDATE tw_test SET title = 'First' WHERE unique_id = 1");
}

TEST_F(PostgresTest, LiteralsStandBetweenSingleQuotes)
{
    const QString text = QStringLiteral("O'BRIEN \\ X");
    // EscapeText returns just the inside of the literal, and the caller adds the quotes. The date
    // literal is left to the server to read, and it comes out as June 30 only if the session takes
    // the month first.
    RecordsetPtr rs = q(QStringLiteral("select '") + c->EscapeText(text) + QStringLiteral("' as t, '06/30/2007'::date as d"));
    EXPECT_EQ(rs->field(QStringLiteral("t")).value(), Value(text));
    EXPECT_EQ(rs->field(QStringLiteral("d")).value(), Value(datetext::make(2007, 6, 30)));
    // An E prefix turns on backslash escapes but has to stand before the opening quote. Inside the
    // caller's quotes it would become part of the text.
    EXPECT_FALSE(c->EscapeText(text).startsWith(u'E'));
    try {
        // The server cannot store a NUL in a text, so the value is refused here and not cut off
        // after the "a".
        c->EscapeText(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
        FAIL() << "a NUL was let through";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), err::InvalidProcedureCall);
    }
    // Unlike EscapeText, this returns the quotes too. Both 6 and 3 could be a month, so the result
    // shows that the month is read first; the output has the year first and two digits for month
    // and day.
    EXPECT_EQ(c->FormatDateLiteral(QStringLiteral("6/3/2007"), {}), QStringLiteral("'2007-06-03'"));
}

TEST_F(PostgresTest, ClosingEndsTheServerSession)
{
    // Other sessions may be open already, the fixture's own among them, so only the difference
    // from this number counts.
    const int before = ServerDb::get().otherConnections();
    {
        // This is the only pointer to the connection, so the end of the block closes it, with its
        // transaction still open and the update not committed.
        auto extra = connect();
        EXPECT_EQ(ServerDb::get().otherConnections(), before + 1);
        extra->BeginTransaction();
        ASSERT_EQ(extra->ExecuteSql(QStringLiteral("update tw_test set title = 'gone' where unique_id = 2"),
                                    *std::make_unique<RecordsetPtr>(), false, true),
                  QString());
    }
    // The open transaction died with the connection. The server drops the session after the
    // client has gone, on a loaded machine seconds later.
    QDeadlineTimer deadline(10000);
    // Looks again every 20 milliseconds and gives up after 10 seconds. A session that stays open
    // then fails the check below and does not hang the test.
    while (ServerDb::get().otherConnections() > before && !deadline.hasExpired())
        usleep(20000);
    EXPECT_EQ(ServerDb::get().otherConnections(), before);
    // Row 2 has a Null title to begin with. If it held "gone", the unfinished transaction would
    // have been committed.
    EXPECT_TRUE(title(2).isNull());
}

}
