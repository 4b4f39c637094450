// The data-class frame over a test table of the private server: loads, cursor members, moves and
// the property kinds.
#include "AppError.h"
#include "ValuePrinter.h"
#include "PostgresConnection.h"
#include "ServerDataClass.h"
#include "ServerTestDb.h"

#include <gtest/gtest.h>

using namespace tw;
using twtest::ServerDb;

namespace {

// A data class over tw_test, as the libraries' classes are built on the frame.
class TestRecord : public agency::ServerDataClass {
public:
    // The table name given here is what Table() hands to the single-row load.
    TestRecord() : ServerDataClass(QStringLiteral("tw_test")) {}
    // One static object serves all instances, so the reference that classInfo() returns stays
    // valid after a record is gone.
    static const agency::ClassInfo& Info()
    {
        static const agency::ClassInfo info{QStringLiteral("Tests"), QStringLiteral("TestRecord"),
                                            QStringLiteral("00000000-0000-0000-0000-000000000001"),
                                            QStringLiteral("00000000-0000-0000-0000-000000000002"), {}};
        return info;
    }
    const agency::ClassInfo& classInfo() const override { return Info(); }

    using ServerDataClass::BOF;
    using ServerDataClass::ConnectionVariables;
    using ServerDataClass::DataReady;
    using ServerDataClass::EOF_;
    using ServerDataClass::mRecSet;
    using ServerDataClass::MoveFirst;
    using ServerDataClass::MoveLast;
    using ServerDataClass::MoveNext;
    using ServerDataClass::MovePrevious;
    using ServerDataClass::RecordCount;

    // The default of -1 stands for no key: the load then begins a new row instead of looking for
    // one.
    bool GetData(long key = -1) { return loadSingleRow(QStringLiteral("unique_id"), key, Table()); }
    bool GetList(const QString& where)
    {
        // load() returns an error text, empty on success. A query that ran but found nothing still
        // gives False, because DataReady() is then False. The fixed order by makes the first and
        // last rows predictable.
        return load(QStringLiteral("select * from tw_test ") + where + QStringLiteral(" order by unique_id")).isEmpty()
               && DataReady();
    }
    QString Name() const { return readText(QStringLiteral("name")); }
    void setName(const QString& v) { writeText(QStringLiteral("name"), v); }
    QString Day() const { return readDate(QStringLiteral("day")); }
    void setDay(const QString& v) { writeDate(QStringLiteral("day"), v); }
    QString Title() const { return readDate(QStringLiteral("title")); }   // a text column read as a date
    void setTitle(const QString& v) { writeDate(QStringLiteral("title"), v); }
    Currency Amount() const { return readMoney(QStringLiteral("amount")); }
    void setAmount(Currency c) { writeMoney(QStringLiteral("amount"), c); }
    int32_t RefCount() const { return readLong(QStringLiteral("ref_count")); }
    // Gives the field's value unconverted, so a test can tell Null from "", which the text and
    // date readers both show as "".
    Value raw(const char* column) const { return readValue(QString::fromUtf8(column)); }
};

class FrameTest : public ::testing::Test {
protected:
    // Runs once, before the first test connects: the backend has to be registered before a
    // connection can be opened through it.
    static void SetUpTestSuite() { tw::db::RegisterPostgresBackend(); }
    void SetUp() override
    {
        ServerDb& s = ServerDb::get();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // connection.
        ASSERT_TRUE(rec.ConnectionVariables(s.database(), s.source(), s.info().role, s.info().password, false));
    }
    TestRecord rec;
};

// When a load finds nothing there is no recordset at all. The readers then give empty values and
// the setters drop what they are given, without an error. BOF and EOF are both False, so they
// cannot be used to recognise an empty result; DataReady and RecordCount can.
TEST_F(FrameTest, ALoadThatFindsNothingReadsEmptyAndIgnoresWrites)
{
    EXPECT_FALSE(rec.GetData(999));
    EXPECT_FALSE(rec.DataReady());
    EXPECT_FALSE(rec.BOF());
    EXPECT_FALSE(rec.EOF_());
    EXPECT_EQ(rec.RecordCount(), 0);
    EXPECT_EQ(rec.mRecSet(), nullptr);
    EXPECT_EQ(rec.Name(), QString());
    EXPECT_EQ(rec.Day(), QString());
    EXPECT_EQ(rec.Amount(), Currency());
    EXPECT_EQ(rec.RefCount(), 0);
    rec.setName(QStringLiteral("X"));
    rec.setAmount(Currency::fromDollars(3));
    EXPECT_EQ(rec.Name(), QString());
    // A move on the empty result is harmless and still returns False.
    EXPECT_FALSE(rec.MoveNext());
    EXPECT_FALSE(rec.DataReady());
}

TEST_F(FrameTest, MovesStayOnTheRowsAndReportTheEnds)
{
    ASSERT_TRUE(rec.GetList(QString()));
    EXPECT_EQ(rec.RecordCount(), 3);
    EXPECT_EQ(rec.Name(), QStringLiteral("ALPHA"));
    // The move succeeds and still returns False, so the result of a move does not say whether it
    // worked; the checks read the row or the end flags instead.
    EXPECT_FALSE(rec.MoveLast());
    EXPECT_EQ(rec.Name(), QStringLiteral("GAMMA"));
    // Steps past GAMMA. The rows are still there, so DataReady stays True although no row is
    // current, and reading a field raises NoCurrentRecord.
    EXPECT_FALSE(rec.MoveNext());
    EXPECT_TRUE(rec.EOF_());
    EXPECT_TRUE(rec.DataReady());
    try {
        rec.Name();
        FAIL() << "a read past the last row must raise";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), err::NoCurrentRecord);
    }
    EXPECT_FALSE(rec.MoveNext());   // at EOF: back to the last row
    EXPECT_FALSE(rec.EOF_());
    EXPECT_EQ(rec.Name(), QStringLiteral("GAMMA"));

    rec.MoveFirst();
    // From the first row this goes before it and sets BOF, the mirror image of stepping past the
    // last row.
    rec.MovePrevious();
    EXPECT_TRUE(rec.BOF());
    EXPECT_FALSE(rec.MovePrevious());   // at BOF: to the first row
    EXPECT_FALSE(rec.BOF());
    EXPECT_EQ(rec.Name(), QStringLiteral("ALPHA"));

    // A column the query lacks raises the recordset's error.
    ASSERT_TRUE(rec.GetList(QStringLiteral("where unique_id = 1")));
    try {
        (void)rec.raw("no_such_column");
        FAIL();
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), err::ItemNotFound);
    }
}

// All writes go to the loaded row in memory. An empty text is stored as Null, and dates are read
// back with two-digit month and day, so 6/3/2007 comes back as 06/03/2007.
TEST_F(FrameTest, PropertyKindsReadAndWriteTheCurrentRow)
{
    ASSERT_TRUE(rec.GetData(1));
    EXPECT_EQ(rec.Day(), QStringLiteral("06/30/2007"));
    EXPECT_EQ(rec.Amount(), Currency::fromRaw(123456));
    EXPECT_EQ(rec.RefCount(), 3);

    rec.setDay(QString());
    EXPECT_TRUE(rec.raw("day").isNull());
    EXPECT_EQ(rec.Day(), QString());
    rec.setDay(QStringLiteral("6/3/2007"));
    EXPECT_EQ(rec.Day(), QStringLiteral("06/03/2007"));
    // Into a text column the date goes as its "mm/dd/yyyy" text; other text unchanged.
    rec.setTitle(QStringLiteral("6/3/2007"));
    // Looks at the stored value itself, since Title() formats dates when reading and could hide a
    // text stored unpadded.
    EXPECT_EQ(rec.raw("title"), Value("06/03/2007"));
    rec.setTitle(QStringLiteral("not a date"));
    EXPECT_EQ(rec.raw("title"), Value("not a date"));
    // A text that is no date cannot go into a date column.
    EXPECT_THROW(rec.setDay(QStringLiteral("not a date")), AppError);

    rec.setName(QString());
    EXPECT_TRUE(rec.raw("name").isNull());
    rec.setAmount(Currency::fromCents(1250));
    EXPECT_EQ(rec.Amount(), Currency::fromCents(1250));

    // Loading row 2 replaces the edited row 1, and its changes are dropped without being saved.
    ASSERT_TRUE(rec.GetData(2));   // Nulls read as "" and 0
    EXPECT_EQ(rec.Day(), QString());
    EXPECT_EQ(rec.Amount(), Currency());
    EXPECT_EQ(rec.RefCount(), 0);
    // Nothing of the writes reached the server.
    EXPECT_EQ(ServerDb::get().adminValue("SELECT name FROM tw_test WHERE unique_id = 1"), QStringLiteral("ALPHA"));
}

TEST_F(FrameTest, ANewRowIsBegunInTheTablesEmptyShape)
{
    // Without a key the load finds no row but still returns True, because a blank one has been
    // added to the table's empty shape.
    ASSERT_TRUE(rec.GetData());
    EXPECT_TRUE(rec.DataReady());
    EXPECT_EQ(rec.RecordCount(), 1);
    EXPECT_EQ(rec.Name(), QString());
    rec.setName(QStringLiteral("NEW"));
    EXPECT_EQ(rec.Name(), QStringLiteral("NEW"));
    // The original value stays Null after the write, so the new name remains recognisable as a
    // change.
    EXPECT_TRUE(rec.mRecSet()->field(QStringLiteral("name")).originalValue().isNull());
    // The new row exists only in memory; the table still has its three.
    EXPECT_EQ(ServerDb::get().adminValue("SELECT count(*) FROM tw_test"), QStringLiteral("3"));
}

// This test stands outside the fixture because it needs records that never connected, so it
// registers the backend itself. Loads without a connection return False, but a move raises
// ObjectNotSet. That differs from a move after a load that found nothing, which is harmless.
TEST(FrameWithoutConnection, LoadsFailQuietlyAndMovesRaise)
{
    tw::db::RegisterPostgresBackend();
    TestRecord never;
    EXPECT_FALSE(never.GetData(1));
    EXPECT_FALSE(never.GetData());
    EXPECT_FALSE(never.GetList(QString()));
    EXPECT_FALSE(never.DataReady());
    try {
        never.MoveNext();
        FAIL() << "a move on an object that never loaded must raise";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), err::ObjectNotSet);
    }

    // A wrong password opens nothing; the object keeps reporting failure.
    ServerDb& s = ServerDb::get();
    TestRecord wrong;
    EXPECT_FALSE(wrong.ConnectionVariables(s.database(), s.source(), s.info().role, QStringLiteral("wrong"), false));
    // A load after the failed connection returns False too and does not raise, so a caller that
    // ignored the first result still learns of it.
    EXPECT_FALSE(wrong.GetData(1));
    // Trusted, without a password: the socket's trust.
    TestRecord trusted;
    EXPECT_TRUE(trusted.ConnectionVariables(s.database(), s.source(), s.info().admin, QString(), true));
    EXPECT_TRUE(trusted.GetData(1));
}

}
