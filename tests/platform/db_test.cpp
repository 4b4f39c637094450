// The connection and its recordsets over a scratch SQLite file.
#include "AppError.h"
#include "DatabaseCompaction.h"
#include "DateText.h"
#include "SqliteConnection.h"
#include "Transaction.h"

#include "ValuePrinter.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace tw;
using namespace tw::db;

namespace {

// Gives each test a new file in its own temporary folder, with SMITH under key 1 and JONES under
// key 2, and two open connections to it. c1 does most of the work and c2 stands for another user,
// so a check through c2 sees what is committed, while count() asks c1 and sees that connection's
// open changes as well.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The kind has to be registered before open() can create a connection of it. This runs
        // before every test of the fixture, so registering again must do no harm.
        RegisterSqliteBackend();
        ASSERT_TRUE(dir.isValid());
        path = dir.path() + "/t.mdb";
        // The file is made with the plain SQLite interface because Connect refuses a missing file
        // and creates none.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        // The declared types matter to the tests: TEXT(30) becomes the defined size 30, CURRENCY
        // holds ten-thousandths, so 1000 is 0.10, and DATETIME holds ISO text. AUTOINCREMENT makes
        // SQLite remember the highest key used, even after its row is gone.
        const char* ddl =
            "CREATE TABLE names (unique_id INTEGER PRIMARY KEY AUTOINCREMENT, Group_id INTEGER,"
            " last_name TEXT(30) COLLATE NOCASE, amount CURRENCY, dob DATETIME, is_org BOOLEAN DEFAULT 0,"
            " share DOUBLE, note TEXT COLLATE NOCASE);"
            "CREATE TABLE \"2002_Report_Cover\" (Unique_id INTEGER PRIMARY KEY AUTOINCREMENT, Comm_phone TEXT(15));"
            "INSERT INTO names (last_name, amount, dob, is_org) VALUES ('SMITH', 1000, '2024-02-29', 0);"
            "INSERT INTO names (last_name, amount, dob, is_org) VALUES ('JONES', 2000, '2024-03-01', 1);";
        ASSERT_EQ(sqlite3_exec(db, ddl, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        c1 = open();
        c2 = open();
    }

    std::shared_ptr<DbConnection> open()
    {
        auto c = CreateConnection(kLocalFile);
        c->SetConnectionKind(1);
        // Connect answers through this argument. The check below is an EXPECT because a function
        // that returns a value cannot use ASSERT.
        bool opened = false;
        c->Connect(path, {}, {}, {}, false, 0, {}, {}, opened);
        EXPECT_TRUE(opened);
        return c;
    }

    RecordsetPtr q(DbConnection& c, const QString& sql, bool readOnly = true, bool scrollable = false)
    {
        RecordsetPtr rs;
        // The returned text is the error, empty on success, and the rows come back through rs.
        const QString e = c.ExecuteSql(sql, rs, readOnly, scrollable);
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
        return rs;
    }

    int64_t count(const QString& where = "1=1")
    {
        // The condition is pasted into the statement as it stands, so values in it must already be
        // quoted and escaped.
        return q(*c1, "SELECT count(*) FROM names WHERE " + where)->field(0).toLong();
    }

    // Members are destroyed in reverse order, so the connections declared below are released
    // before the folder and its file are removed.
    QTemporaryDir dir;
    QString path;
    std::shared_ptr<DbConnection> c1, c2;
};

TEST_F(DbTest, ReadsByNameWithTypesAndSizes)
{
    auto rs = q(*c1, "SELECT * FROM names ORDER BY unique_id");
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->text("LAST_NAME"), "SMITH");   // names are case-insensitive
    EXPECT_EQ(rs->field("amount").toCurrency().raw(), 1000);
    EXPECT_EQ(rs->field("dob").text(), "2/29/2024");
    EXPECT_EQ(rs->field("is_org").value(), Value(false));
    EXPECT_EQ(rs->field("last_name").definedSize(), 30);
    EXPECT_EQ(rs->field("note").definedSize(), 0);   // no size: no limit
    EXPECT_EQ(rs->recordCount(), -1);                // forward-only
    rs->moveNext();
    EXPECT_EQ(rs->text("last_name"), "JONES");
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    // Past the last row the column can still be named, but reading its value throws; an unknown
    // name throws already in field().
    EXPECT_THROW(rs->field("last_name").value(), AppError);
    EXPECT_THROW(rs->field("nosuch"), AppError);
    // The last argument asks for a scrollable recordset, which knows its count and can go back;
    // the forward-only one above answers -1.
    auto sc = q(*c1, "SELECT * FROM names", true, true);
    EXPECT_EQ(sc->recordCount(), 2);
    sc->moveLast();
    EXPECT_EQ(sc->text("last_name"), "JONES");
    sc->moveFirst();
    EXPECT_EQ(sc->text("last_name"), "SMITH");
}

// Rows read one at a time carry the values, types and names that the whole result carries, on the
// connection's own forward read and on the form every connection has; a row's memory serves the
// next, whatever size each is.
TEST_F(DbTest, RowsReadOneAtATimeAreTheRowsOfTheWholeResult)
{
    // 2097152 characters, put in the first row read so that the short rows after it follow a very
    // large one.
    const QString big(1 << 21, u'W');   // beyond a block of the row's memory
    RecordsetPtr none;
    ASSERT_TRUE(c1->ExecuteSql("INSERT INTO names (last_name, amount, dob, is_org, share, note) VALUES (?, ?, ?, 1, 0.5, ?)",
                               {Value("ORR"), Value(Currency::fromRaw(-12345)), Value("2025-12-31"), Value(big)}, none,
                               false, false)
                    .isEmpty());
    // Keys 1, 2 and 3 leave 1, 2 and 0, so the new row with key 3 comes first.
    const QString sql = "SELECT * FROM names ORDER BY unique_id % 3";   // the long note first
    auto whole = q(*c1, sql, true, true);
    ASSERT_EQ(whole->recordCount(), 3);
    for (const bool ownRead : {true, false}) {
        SCOPED_TRACE(ownRead ? "the connection's forward read" : "the form every connection has");
        auto read = [&](const QString& text, const DbConnection::RowReader& row) {
            // Naming the class in the call skips the override and runs the base class's own
            // ReadRows on the same connection.
            return ownRead ? c1->ReadRows(text, {}, row) : c1->DbConnection::ReadRows(text, {}, row);
        };
        // The callback moves this recordset on in step with the rows it is given, so it must be
        // back at the first row for each of the two readings.
        whole->moveFirst();
        int rows = 0;
        const QString error = read(sql, [&](Recordset& rs) {
            EXPECT_TRUE(rs.readOnly());
            EXPECT_EQ(rs.fieldCount(), whole->fieldCount());
            for (int c = 0; c < rs.fieldCount(); ++c) {
                EXPECT_EQ(rs.column(c).name, whole->column(c).name);
                EXPECT_EQ(rs.field(c).value(), whole->field(c).value()) << rows << ' ' << c;
            }
            // The two rows of the fixture have a Null note, which text() gives as empty; leftovers
            // of the long note would show here.
            EXPECT_EQ(rs.text("NOTE"), rows == 0 ? big : QString());
            ++rows;
            whole->moveNext();
            return true;
        });
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(rows, 3);
        // A reader that stops has the rows up to its own and no error.
        rows = 0;
        // The reader returns true for row 1 and false for row 2, which ends the reading; stopping
        // early is not an error, so the text is empty.
        EXPECT_TRUE(read(sql, [&](Recordset&) { return ++rows < 2; }).isEmpty());
        EXPECT_EQ(rows, 2);
        // An error is the error text, with no row handed over.
        EXPECT_FALSE(read("SELECT nosuch FROM names", [&](Recordset&) { return ++rows > 0; }).isEmpty());
        // Still 2 from the reading before: the reader was not called for the failed statement.
        EXPECT_EQ(rows, 2);
    }
}

TEST_F(DbTest, EmptyResultStillDescribesItsColumns)
{
    // A primary key is never Null, so the condition matches no row and gives an empty recordset
    // that can still take new rows; the column sizes must come from the table, not from data.
    auto rs = q(*c1, "SELECT * FROM names WHERE unique_id is null", false);
    EXPECT_TRUE(rs->eof());
    EXPECT_TRUE(rs->bof());
    EXPECT_EQ(rs->field("last_name").definedSize(), 30);
    auto p = q(*c1, "SELECT Comm_phone FROM \"2002_Report_Cover\" WHERE Unique_id is null");
    EXPECT_EQ(p->field(0).definedSize(), 15);
    // Money reports the precision that sizes the balance boxes; text has none.
    EXPECT_EQ(rs->field("amount").precision(), 19);
    EXPECT_EQ(rs->field("unique_id").precision(), 10);
    EXPECT_EQ(rs->field("last_name").precision(), 0);
}

TEST_F(DbTest, AddNewReservesTheKeyAtOnce)
{
    auto rs = q(*c1, "SELECT * FROM names WHERE unique_id is null", false);
    rs->addNew();
    // The key is known before the row is stored: 1 and 2 are taken, so it is 3, and a caller can
    // refer to the row while count() still finds two.
    const int64_t key = rs->field("unique_id").toLong();
    EXPECT_EQ(key, 3);
    EXPECT_EQ(count(), 2);   // nothing stored yet
    rs->field("last_name").setValue("BROWN");
    // Values are converted to the column's type when they are set, so text as people type it is
    // accepted: $1,250.50 becomes 12505000.
    rs->field("amount").setValue("$1,250.50");
    rs->field("dob").setValue("02/29/2024");
    rs->field("is_org").setValue(true);
    rs->update();
    EXPECT_EQ(count("unique_id = 3 AND last_name = 'BROWN'"), 1);
    // stored as the data rules say: money in ten-thousandths, dates as ISO text, Yes/No as 0/1
    EXPECT_EQ(q(*c1, "SELECT typeof(amount) || ':' || amount FROM names WHERE unique_id = 3")->field(0).text(),
              "integer:12505000");
    EXPECT_EQ(q(*c1, "SELECT typeof(dob) || ':' || dob FROM names WHERE unique_id = 3")->field(0).text(),
              "text:2024-02-29");
    EXPECT_EQ(q(*c1, "SELECT typeof(is_org) || ':' || is_org FROM names WHERE unique_id = 3")->field(0).text(),
              "integer:1");
    // the default of an unwritten column comes back from the stored row
    EXPECT_EQ(rs->field("unique_id").toLong(), 3);
}

TEST_F(DbTest, CancelUpdateStoresNothingAndNeverReusesTheKey)
{
    auto rs = q(*c1, "SELECT * FROM names WHERE unique_id is null", false);
    rs->addNew();
    const int64_t first = rs->field("unique_id").toLong();
    rs->field("last_name").setValue("GONE");
    rs->cancelUpdate();
    EXPECT_EQ(count(), 2);
    EXPECT_TRUE(rs->eof());
    rs->addNew();
    // The cancelled key is not handed out again: after 3 the next one is at least 4.
    EXPECT_GT(rs->field("unique_id").toLong(), first);
    rs->field("last_name").setValue("KEPT");
    rs->update();
    // another connection never gets the burnt key either
    auto other = q(*c2, "SELECT * FROM names WHERE unique_id is null", false);
    other->addNew();
    // KEPT took a key above first, so with first at 3 the other connection must get 5 or more.
    // This works only if the reservation is kept in the file and not just in c1.
    EXPECT_GT(other->field("unique_id").toLong(), first + 1);
    other->cancelUpdate();
}

TEST_F(DbTest, EditKeepsTheValueAsReadAndMovingOffUpdates)
{
    auto rs = q(*c1, "SELECT * FROM names ORDER BY unique_id", false);
    // Setting a field starts an edit of the current row with no call before it; the new value is
    // held in the recordset until an update.
    rs->field("last_name").setValue("SMYTHE");
    EXPECT_EQ(rs->field("last_name").text(), "SMYTHE");
    EXPECT_EQ(rs->field("last_name").originalValue(), Value("SMITH"));
    EXPECT_EQ(rs->editMode(), EditMode::InProgress);
    rs->moveNext();   // implicit update
    EXPECT_EQ(count("last_name = 'SMYTHE'"), 1);
    rs->field("last_name").setValue("X");
    // Drops the pending value, so that the field shows the stored JONES again and nothing reaches
    // the table.
    rs->cancelUpdate();
    EXPECT_EQ(rs->text("last_name"), "JONES");
    EXPECT_EQ(count("last_name = 'X'"), 0);
}

TEST_F(DbTest, BadValuesAndReadOnlyAreRefused)
{
    auto rs = q(*c1, "SELECT * FROM names", false);
    // A bad value is refused when it is set, not later at the update.
    EXPECT_THROW(rs->field("dob").setValue("not a date"), AppError);
    EXPECT_THROW(rs->field("amount").setValue("12x"), AppError);
    rs->field("dob").setValue("");   // blank is Null for a non-text column
    EXPECT_TRUE(rs->field("dob").isNull());
    // The blank date above left an edit open; it is given up here and not stored.
    rs->cancelUpdate();
    auto ro = q(*c1, "SELECT * FROM names");
    EXPECT_THROW(ro->field("last_name").setValue("Z"), AppError);
    // The recordset is writable, but u is computed by upper() and has no table column to store
    // into.
    auto expr = q(*c1, "SELECT unique_id, upper(last_name) AS u FROM names", false);
    EXPECT_THROW(expr->field("u").setValue("Z"), AppError);
}

TEST_F(DbTest, AnUpdateOverTwoTablesStoresBothOrNeither)
{
    RecordsetPtr none;
    ASSERT_TRUE(c1->ExecuteSql("CREATE TABLE notes (unique_id INTEGER PRIMARY KEY AUTOINCREMENT, name_id INTEGER,"
                               " text TEXT(50))", none, true, false).isEmpty());
    ASSERT_TRUE(c1->ExecuteSql("INSERT INTO notes (name_id, text) VALUES (1, 'old note')", none, true, false).isEmpty());
    // Both keys are selected, the second under the name note_id, so the joined row carries the key
    // of its row in each table.
    const QString joined = "SELECT n.unique_id, n.last_name, t.unique_id AS note_id, t.text FROM names n "
                           "INNER JOIN notes t ON t.name_id = n.unique_id";

    auto rs = q(*c1, joined, false);
    rs->field("last_name").setValue("SMYTHE");
    rs->field("text").setValue("new note");
    // The note goes away under the recordset: the name's change must not be stored alone.
    ASSERT_TRUE(c2->ExecuteSql("DELETE FROM notes", none, true, false).isEmpty());
    // One update here means two writes, and the second finds no row. Both must run in one
    // transaction, so that the name's change is undone and the connection is left with no
    // transaction open.
    EXPECT_THROW(rs->update(), AppError);
    EXPECT_EQ(count("last_name = 'SMITH'"), 1);
    EXPECT_FALSE(c1->InTransaction());

    ASSERT_TRUE(c1->ExecuteSql("INSERT INTO notes (name_id, text) VALUES (1, 'old note')", none, true, false).isEmpty());
    // Queried again because the new note has a new key, which the old recordset does not know.
    rs = q(*c1, joined, false);
    rs->field("last_name").setValue("SMYTHE");
    rs->field("text").setValue("new note");
    rs->update();
    EXPECT_EQ(count("last_name = 'SMYTHE'"), 1);
    // Asked through c2, which shows that the change was committed and not just visible to c1.
    EXPECT_EQ(q(*c2, "SELECT text FROM notes")->field(0).text(), "new note");
    EXPECT_FALSE(c1->InTransaction());
}

TEST_F(DbTest, DeleteThenMoveNextVisitsEveryRow)
{
    auto rs = q(*c1, "SELECT * FROM names ORDER BY unique_id", false, true);
    rs->deleteCurrent();
    // The recordset stays on the deleted row, which can no longer be read. moveNext() then goes to
    // JONES and not past it, so a loop that deletes and moves on skips no row.
    EXPECT_THROW(rs->field("last_name").value(), AppError);
    rs->moveNext();
    EXPECT_EQ(rs->text("last_name"), "JONES");
    EXPECT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(count(), 1);
}

TEST_F(DbTest, AnOpenRecordsetBlocksNoOtherConnection)
{
    auto rs = q(*c1, "SELECT * FROM names", false);
    ASSERT_FALSE(rs->eof());
    RecordsetPtr none;
    // In SQLite a read left unfinished can keep another connection from writing; this succeeds
    // only if the open recordset holds no such lock.
    EXPECT_TRUE(c2->ExecuteSql("UPDATE names SET note = 'X'", none, true, false).isEmpty());
    // c2 has changed the same row in the meantime, and this update still goes through: the later
    // write wins, in the edited row alone.
    rs->field("note").setValue("Y");
    rs->update();
    EXPECT_EQ(count("note = 'Y'"), 1);
}

TEST_F(DbTest, OneStatementPerCallAndBoundValues)
{
    RecordsetPtr rs;
    // A second statement makes the whole call an error, and the DELETE must not run: both rows are
    // still there.
    EXPECT_FALSE(c1->ExecuteSql("UPDATE names SET note = 'a'; DELETE FROM names", rs, true, false).isEmpty());
    EXPECT_EQ(count(), 2);
    // A closing semicolon, a comment and a line end do not count as a second statement.
    EXPECT_TRUE(c1->ExecuteSql("UPDATE names SET note = 'a';  -- done\n", rs, true, false).isEmpty());
    // Its quote would end a pasted literal and start a new statement. Bound as a parameter it is
    // stored as data, and EscapeText doubles the quote so that it can stand inside a literal
    // below.
    const QString evil = "x'); DELETE FROM names; --";
    EXPECT_TRUE(c1->ExecuteSql("INSERT INTO names (last_name) VALUES (?)", {Value(evil)}, rs, true, false).isEmpty());
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(q(*c1, "SELECT count(*) FROM names WHERE last_name = '" + c1->EscapeText(evil) + "'")->field(0).toLong(), 1);
    EXPECT_FALSE(c1->ExecuteSql("UPDATE nosuch SET a = 1", rs, true, false).isEmpty());
}

// A bound text is stored as the UTF-8 bytes QString::toUtf8() gives it, whatever its characters:
// one to four bytes a character, a lone surrogate as '?', a NUL kept, the empty text not null.
TEST_F(DbTest, BoundTextsAreStoredAsTheirUtf8Bytes)
{
    const QString cases[] = {
        QString(), QStringLiteral(""), QStringLiteral("SMITH, JOHN"), QString::fromUtf8("Zoë Muñoz"),
        QString::fromUtf8("€ 1,250.00"), QString::fromUtf8("𝄞 and 😀"), QString(QChar(0xD800)) + u'x',
        QStringLiteral("a") + QChar(0xDC00), QStringLiteral("end") + QChar(0xD83D), QString(QChar(0)) + u'z',
        QString(QChar(0xFFFF)) + QChar(0x7FF) + QChar(0x800) + QChar(0x80) + QChar(0x7F), QString(5000, u'é'),
    };
    for (const QString& text : cases) {
        // Hex, since several of these texts hold NULs or lone surrogates and would not print
        // readably.
        SCOPED_TRACE(text.toUtf8().toHex().toStdString());
        RecordsetPtr rs;
        // ?1 stands three times for the one bound value. The cast makes length() count bytes; on a
        // text it counts characters and stops at the first NUL.
        ASSERT_TRUE(c1->ExecuteSql("SELECT hex(?1), typeof(?1), length(CAST(?1 AS BLOB))", {Value(text)}, rs, true, false)
                        .isEmpty());
        const QByteArray bytes = text.toUtf8();
        EXPECT_EQ(rs->field(0).text(), QString::fromLatin1(bytes.toHex().toUpper()));
        EXPECT_EQ(rs->field(1).text(), "text");
        EXPECT_EQ(rs->field(2).toLong(), bytes.size());
        // And stored and read back through a table as the same text.
        ASSERT_TRUE(c1->ExecuteSql("INSERT INTO names (note) VALUES (?)", {Value(text)}, rs, false, false).isEmpty());
        const RecordsetPtr back = q(*c1, "SELECT note FROM names WHERE unique_id = (SELECT max(unique_id) FROM names)");
        // Compared with the decoded bytes and not with the original text, because a lone surrogate
        // was stored as a question mark and cannot come back.
        EXPECT_EQ(back->field(0).text(), QString::fromUtf8(bytes));
    }
}

TEST_F(DbTest, LiteralsAndMoneySums)
{
    EXPECT_EQ(c1->FormatDateLiteral("02/29/2024", ""), "'2024-02-29'");
    // A day that does not exist gives an empty text and no error, so code that builds a condition
    // from it has to check for that.
    EXPECT_EQ(c1->FormatDateLiteral("02/30/2024", ""), "");
    EXPECT_EQ(c1->EscapeText("O'Brien"), "O''Brien");
    EXPECT_EQ(count("dob = " + c1->FormatDateLiteral("02/29/2024", "")), 1);
    EXPECT_EQ(count("dob > " + c1->FormatDateLiteral("02/29/2024", "")), 1);   // only 03/01
    RecordsetPtr rs;
    c1->ExecuteSql("UPDATE names SET amount = " + MoneyLiteral(*Currency::parse(u"0.10")) + " WHERE unique_id = 1", rs, true, false);
    c1->ExecuteSql("UPDATE names SET amount = " + MoneyLiteral(*Currency::parse(u"0.20")) + " WHERE unique_id = 2", rs, true, false);
    // Without GROUP BY the whole table is one group. Amounts are summed as integers, 1000 + 2000 =
    // 3000, so the equality holds exactly; if it did not, there would be no row to read at all.
    EXPECT_EQ(q(*c1, "SELECT count(*) FROM names HAVING sum(amount) = " + MoneyLiteral(*Currency::parse(u"0.30")))->field(0).toLong(), 2);
}

// A real number in a money column (written by another tool, in dollars) is read through the same
// range check as every amount: exact when it fits, the overflow error when it does not.
TEST_F(DbTest, ARealInAMoneyColumnIsExactOrTheOverflowError)
{
    struct Case { double stored; bool overflow; int64_t raw; };
    // SQLite turns a real with no fraction into an integer in such a column when it fits, and it
    // would then be read as ten-thousandths. These values stay real because they have a fraction
    // or, like -1e19, lie beyond 64 bits.
    const Case cases[] = {
        {12.5, false, 125000},
        {-922337203685477.5, false, -9223372036854775000},
        {1e15 + 0.5, true, 0},
        {-1e19, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        RecordsetPtr rs;
        ASSERT_TRUE(c1->ExecuteSql("UPDATE names SET amount = ? WHERE unique_id = 1", {Value(c.stored)}, rs, true, false).isEmpty());
        // Makes sure that the case really tests a real: with an integer stored, the checks below
        // would go through the other way of reading.
        ASSERT_EQ(q(*c1, "SELECT typeof(amount) FROM names WHERE unique_id = 1")->field(0).text(), "real");
        auto row = q(*c1, "SELECT amount FROM names WHERE unique_id = 1");
        try {
            EXPECT_EQ(row->field("amount").toCurrency().raw(), c.raw);
            EXPECT_FALSE(c.overflow);
        } catch (const AppError& e) {
            EXPECT_TRUE(c.overflow) << e.what();
            EXPECT_EQ(e.number(), err::Overflow);
        }
    }
    // Writing such a number through a recordset is refused the same way, and stores nothing.
    auto rs = q(*c1, "SELECT * FROM names WHERE unique_id = 2", false);
    try {
        // 1e15 dollars would be 1e19 ten-thousandths, above the limit of about 9.22e18, so
        // setValue must throw and the line after it must not be reached.
        rs->field("amount").setValue(Value(1e15));
        ADD_FAILURE() << "an amount beyond the range was taken";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), err::Overflow);
    }
    rs->cancelUpdate();
    EXPECT_EQ(q(*c1, "SELECT amount FROM names WHERE unique_id = 2")->field(0).toCurrency().raw(), 2000);
}

TEST_F(DbTest, TransactionsAndReleasedConnections)
{
    c1->BeginTransaction();
    EXPECT_TRUE(c1->InTransaction());
    RecordsetPtr rs;
    c1->ExecuteSql("DELETE FROM names", rs, true, false);
    // false ends the transaction by undoing it, so both deleted rows are back.
    c1->EndTransaction(false);
    EXPECT_FALSE(c1->InTransaction());
    EXPECT_EQ(count(), 2);
    auto ed = q(*c2, "SELECT * FROM names", false);
    c2.reset();   // released: its recordsets may not write, and nothing crashes
    // Setting the value works without the connection since it is only held in the recordset; the
    // error comes at update(), which has to write.
    ed->field("note").setValue("Z");
    EXPECT_THROW(ed->update(), AppError);
}

// Nesting on a real file: what each combination of inner and outer endings keeps.
TEST_F(DbTest, NestedTransactionsKeepWhatTheirLevelsCommit)
{
    struct Case {
        const char* what;
        bool innerCommits;
        bool outerCommits;
        int64_t expectOuterRows;   // rows the outer level inserted that are stored afterwards
        int64_t expectInnerRows;
        bool expectWhole;          // what the outer commit answers
    };
    // An inner commit is final only if the outer level commits too. An inner rollback undoes its
    // own rows alone, and the outer commit then stores the rest but answers false, to say that not
    // everything was kept.
    const Case cases[] = {
        {"inner commit inside outer commit", true, true, 1, 1, true},
        {"inner rollback inside outer commit", false, true, 1, 0, false},
        {"inner commit inside outer rollback", true, false, 0, 0, true},
        {"inner rollback inside outer rollback", false, false, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordsetPtr rs;
        // All cases share one file, so the rows of the case before must go or the counts would add
        // up.
        ASSERT_TRUE(c1->ExecuteSql("DELETE FROM names WHERE last_name IN ('OUTER', 'INNER')", rs, true, false).isEmpty());
        // Stays true where the outer level is not committed, which is why the two rollback cases
        // expect true.
        bool whole = true;
        {
            Transaction outer(c1);
            ASSERT_TRUE(c1->ExecuteSql("INSERT INTO names (last_name) VALUES ('OUTER')", rs, true, false).isEmpty());
            {
                Transaction inner(*c1);
                EXPECT_EQ(c1->TransactionDepth(), 2);
                ASSERT_TRUE(c1->ExecuteSql("INSERT INTO names (last_name) VALUES ('INNER')", rs, true, false).isEmpty());
                // Without this commit the inner guard undoes its level when its block ends, and
                // the depth goes back from 2 to 1.
                if (c.innerCommits) {
                    EXPECT_TRUE(inner.commit());
                }
            }
            EXPECT_EQ(c1->TransactionDepth(), 1);
            // The other connection sees nothing before the outermost commit.
            EXPECT_EQ(q(*c2, "SELECT count(*) FROM names WHERE last_name = 'OUTER'")->field(0).toLong(), 0);
            if (c.outerCommits)
                whole = outer.commit();
        }
        EXPECT_FALSE(c1->InTransaction());
        EXPECT_EQ(whole, c.expectWhole);
        // Both counts are read through c2, so they show what is in the file after the outermost
        // level has ended.
        EXPECT_EQ(q(*c2, "SELECT count(*) FROM names WHERE last_name = 'OUTER'")->field(0).toLong(), c.expectOuterRows);
        EXPECT_EQ(q(*c2, "SELECT count(*) FROM names WHERE last_name = 'INNER'")->field(0).toLong(), c.expectInnerRows);
    }
}

TEST_F(DbTest, GuardLeftByAnExceptionRollsBackAndEndedGuardsRefuseACommit)
{
    RecordsetPtr rs;
    try {
        Transaction tx(c1);
        ASSERT_TRUE(c1->ExecuteSql("DELETE FROM names", rs, true, false).isEmpty());
        // Leaving the try block destroys the guard before the handler runs, so the delete is
        // already undone when the checks follow.
        raiseError(5, "test", "thrown in the middle");
    } catch (const AppError&) {
    }
    EXPECT_FALSE(c1->InTransaction());
    EXPECT_EQ(count(), 2);

    Transaction tx(c1);
    // Ends the guard by hand. It has no level left to close after that, and a commit must throw
    // instead of reporting work as stored.
    tx.rollback();
    EXPECT_FALSE(tx.active());
    EXPECT_THROW(tx.commit(), AppError);

    // A guard over no connection is error 91, not a crash.
    DbConnectionPtr none;
    try {
        // The constructor itself must throw; the FAIL below it catches a guard that accepts the
        // null pointer.
        Transaction t(none);
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 91);
    }
}

TEST_F(DbTest, CommitThatFailsRollsEverythingBackAndLeavesNoLevelOpen)
{
    // A deferred foreign key makes the COMMIT itself fail.
    RecordsetPtr rs;
    // INITIALLY DEFERRED moves the check of the reference to the commit, so the insert of parent
    // 999 succeeds although no such name exists.
    ASSERT_TRUE(c1->ExecuteSql("CREATE TABLE kids (id INTEGER PRIMARY KEY, parent INTEGER REFERENCES names(unique_id)"
                               " DEFERRABLE INITIALLY DEFERRED)", rs, true, false).isEmpty());
    // SQLite enforces foreign keys per connection, normally only when asked, and ignores this
    // setting inside a transaction, so it has to come before the guard.
    ASSERT_TRUE(c1->ExecuteSql("PRAGMA foreign_keys=ON", rs, true, false).isEmpty());
    {
        Transaction tx(c1);
        ASSERT_TRUE(c1->ExecuteSql("INSERT INTO names (last_name) VALUES ('KEPT?')", rs, true, false).isEmpty());
        ASSERT_TRUE(c1->ExecuteSql("INSERT INTO kids (parent) VALUES (999)", rs, true, false).isEmpty());
        // SQLite leaves the transaction open when a deferred key makes COMMIT fail. The guard
        // therefore has to roll back itself, or the next transaction would start inside the old
        // one.
        EXPECT_THROW(tx.commit(), AppError);
    }
    EXPECT_FALSE(c1->InTransaction());
    EXPECT_EQ(c1->TransactionDepth(), 0);
    EXPECT_EQ(count("last_name = 'KEPT?'"), 0);
    // The connection goes on working.
    Transaction again(c1);
    ASSERT_TRUE(c1->ExecuteSql("INSERT INTO names (last_name) VALUES ('LATER')", rs, true, false).isEmpty());
    // True shows a complete commit: nothing of the failed transaction is carried over into this
    // one.
    EXPECT_TRUE(again.commit());
    EXPECT_EQ(count("last_name = 'LATER'"), 1);
}

TEST(ConnectionKinds, AnUnregisteredKindIsError429AndARegisteredOneIsBuiltWithItsKind)
{
    RegisterSqliteBackend();
    try {
        // No backend is registered under 77, so the call must throw; if it returns, FAIL reports
        // it.
        CreateConnection(77);
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 429);
    }
    auto c = CreateConnection(kLocalFile);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->ConnectionKind(), kLocalFile);
    // The connection is built but not opened yet, and can already be asked about transactions.
    EXPECT_FALSE(c->InTransaction());
}

TEST(MoveNewFile, TakesOnlyAFreeName)
{
    QTemporaryDir dir;
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        // Inside a lambda a failed ASSERT leaves just the lambda, not the test that calls it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    auto read = [](const QString& path) {
        QFile f(path);
        // The marker tells a file that cannot be opened from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    };
    const QString fresh = dir.path() + "/fresh.tmp", books = dir.path() + "/books.mdb";
    write(fresh, "template");
    write(books, "the books");
    const QString link = dir.path() + "/elsewhere.mdb";
    // QFile::exists follows links and says no for this one, so a check by existence alone would
    // take the name as free and replace the link.
    ASSERT_TRUE(QFile::link(dir.path() + "/unmounted/books.mdb", link));   // a link to a missing file

    for (const QString& taken : {books, link}) {
        SCOPED_TRACE(taken.toStdString());
        EXPECT_THROW(MoveNewFile(fresh, taken), AppError);
        // A refused move must leave the source where it was, since the same file is tried again
        // with the next name.
        EXPECT_EQ(read(fresh), "template");
    }
    EXPECT_EQ(read(books), "the books");
    EXPECT_TRUE(QFileInfo(link).isSymLink());

    const QString free = dir.path() + "/tw_data.mdb";
    // The third name is free, so the file moves there with its content and is gone from its old
    // place.
    MoveNewFile(fresh, free);
    EXPECT_EQ(read(free), "template");
    EXPECT_FALSE(QFile::exists(fresh));
}

TEST_F(DbTest, OpeningNeverCreatesAndRefusesNonDatabases)
{
    auto c = CreateConnection(kLocalFile);
    c->SetConnectionKind(1);
    // Starts as true so that the check proves Connect itself sets it to false on failure.
    bool opened = true;
    c->Connect(dir.path() + "/missing.mdb", {}, {}, {}, false, 0, {}, {}, opened);
    EXPECT_FALSE(opened);
    // SQLite creates a missing file when it is opened in the usual way, which would turn a wrong
    // path into a new, empty set of books.
    EXPECT_FALSE(QFile::exists(dir.path() + "/missing.mdb"));
    QFile junk(dir.path() + "/junk.mdb");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // SQLite does not look at the content when it opens a file, only at the first read, so Connect
    // must read something before it can report success.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    c->Connect(dir.path() + "/junk.mdb", {}, {}, {}, false, 0, {}, {}, opened);
    EXPECT_FALSE(opened);
}

}
