// The structure upgrade on small hand-made template and data files, and the table rebuild under it.
#include "AppError.h"
#include "BookMark.h"
#include "DatabaseUpdater.h"
#include "ShortBusyWait.h"
#include "SqliteQuery.h"
#include "TableDefinition.h"
#include "TableRebuild.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

using namespace tw;
using namespace tw::db;

namespace {

// The control table and version store every template carries, at version 44.
const char* kTemplateControl =
    "CREATE TABLE system (db_version INTEGER PRIMARY KEY, last_modified_date DATETIME, update_date DATETIME);"
    "CREATE TABLE system_conversion (db_version INTEGER PRIMARY KEY, converted_reports BOOLEAN DEFAULT 0);"
    "INSERT INTO system VALUES (42, '2019-06-03', '2019-06-03'), (43, '2021-02-15', '2021-02-15'),"
    " (44, '2024-01-08', '2024-01-08');"
    "INSERT INTO system_conversion VALUES (42, 1), (43, 1), (44, 0);"
    "CREATE TABLE tw_template_tables (name TEXT PRIMARY KEY COLLATE NOCASE, policy TEXT NOT NULL);"
    "INSERT INTO tw_template_tables VALUES ('system', 'add_missing'), ('system_conversion', 'add_missing'),"
    " ('lk_state', 'replace');"
    "CREATE TABLE lk_state (unique_id INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT(10) COLLATE NOCASE,"
    " description TEXT(100) COLLATE NOCASE);"
    "INSERT INTO lk_state (code, description) VALUES ('QV', 'QUIVERA'), ('NY', 'NEW YORK');";

// The tests append this text to other SQL and rewrite it, so its exact form matters. The newline
// after the "-- comm_info row" remark ends that remark; without it the rest of the column list
// would be commented out. "(Committee_id)" in parentheses occurs just once, in the index, which
// lets a test move the index to another column with a plain text replace.
const char* kReceipts =
    "CREATE TABLE receipts (\n"
    "    unique_id   INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "    Committee_id INTEGER,  -- comm_info row\n"
    "    type_code   TEXT(10) COLLATE NOCASE,\n"
    "    Amount      CURRENCY,\n"
    "    memo        TEXT(50) COLLATE NOCASE DEFAULT 'none'\n"
    ");"
    "CREATE INDEX ix_receipts_committee ON receipts (Committee_id);";

// Gives each test a fresh directory with a template path, a data path and one updater. Neither
// file exists until a test makes it with run() or runBook(), so a test can also leave one out on
// purpose.
class Updater : public ::testing::Test {
protected:
    // Sets paths and creates no files. A fatal failure here keeps the test body from running on an
    // unusable directory.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        tpl = dir.path() + "/tw_data_empty.mdb";
        data = dir.path() + "/tw_data.mdb";
    }

    // Runs a whole script on its own short connection, creating the file when it is missing, as
    // sqlite3_open does by default. The connection is closed again before the updater runs or the
    // bytes are read, so no lock or unwritten page of the test's own is in the way. A failed
    // ASSERT leaves this helper but not the calling test.
    static void run(const QString& file, const QString& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
        char* err = nullptr;
        const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
        // The message is copied before sqlite3_free releases it, and the connection is closed
        // before the check below, so a failing script leaves no handle holding the file.
        const QString msg = err ? QString::fromUtf8(err) : QString();
        sqlite3_free(err);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << msg.toStdString() << "\n" << sql.toStdString();
    }

    // A data file of this program: the template's mark, then `sql`.
    void runBook(const QString& sql) { run(data, QString("PRAGMA application_id = %1;").arg(kBookApplicationId) + sql); }

    // Opens read only, so a check neither creates a missing file nor alters the bytes that a later
    // comparison looks at. An AppError becomes a test failure that shows the SQL, and the caller
    // gets an empty result; callers that index into the rows therefore assert the size first.
    static std::vector<Row> rows(const QString& file, const QString& sql)
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        std::vector<Row> out;
        try {
            out = QueryRows(db, sql);
        } catch (const AppError& e) {
            ADD_FAILURE() << e.what() << "\n" << sql.toStdString();
        }
        sqlite3_close(db);
        return out;
    }

    // First cell of the first row, or a default Value when no row came back. The tests use that
    // for existence: "SELECT 1 FROM sqlite_schema WHERE name = ..." is null exactly when they take
    // the object to be missing.
    static Value value(const QString& file, const QString& sql)
    {
        const auto r = rows(file, sql);
        return r.empty() ? Value() : r.front().front();
    }

    // Declared type of a column, "" when the column is missing.
    static QString typeOf(const QString& file, const QString& table, const QString& column)
    {
        return value(file, QString("SELECT type FROM pragma_table_info('%1') WHERE name = '%2' COLLATE NOCASE").arg(table, column)).text();
    }

    // Every table's rows as text, in key order: what "the contents" of a file are.
    static std::map<QString, QStringList> contents(const QString& file)
    {
        std::map<QString, QStringList> out;
        // SQLite lists its own sqlite_sequence table here too, once a table uses AUTOINCREMENT, so
        // a changed key counter shows up as a difference even when the rows are the same.
        for (const Row& t : rows(file, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name")) {
            QStringList lines;
            for (const Row& r : rows(file, QString("SELECT * FROM \"%1\" ORDER BY rowid").arg(t[0].text()))) {
                QStringList cells;
                // A null gets a text of its own, so a null that turned into an empty string is not
                // taken for equal.
                for (const Value& v : r)
                    cells << (v.isNull() ? QString("<null>") : v.text());
                lines << cells.join('|');
            }
            out[t[0].text()] = lines;
        }
        return out;
    }

    // A file that cannot be opened gives an empty array, just as a file of zero bytes does. Tests
    // that care whether a file exists ask QFile::exists instead.
    static QByteArray bytes(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Hands the paths over anew on each call, so a test can call it again after changing the
    // files. The updater object stays the same between calls, which is how the tests see that
    // Changes(), Refused() and ConversionNeeded() describe the latest run and not an earlier one.
    bool update()
    {
        updater.setDataPath(data);
        updater.setTemplatePath(tpl);
        const bool ok = updater.Update();
        // Holds for every test that comes through here: a run that returns false must also leave
        // an error text.
        EXPECT_TRUE(ok || !updater.LastError().isEmpty());
        return ok;
    }

    // Declared first and so destroyed last: the directory is removed after the updater is gone.
    QTemporaryDir dir;
    QString tpl;
    QString data;
    DatabaseUpdater updater;
};

TEST_F(Updater, AMissingTableAndColumnAreAddedAndTheFilesOwnDataStays)
{
    // Both files get the same control tables at version 44, so the differences left to upgrade are
    // receipts with its index, and gns.
    run(tpl, QString(kTemplateControl) + kReceipts
                 + "CREATE TABLE gns (unique_id INTEGER PRIMARY KEY AUTOINCREMENT, event_name TEXT(100));");
    // An older file: receipts without memo, no gns table, and a column and a table of its own.
    runBook(QString(kTemplateControl)
                  + "CREATE TABLE receipts (unique_id INTEGER PRIMARY KEY AUTOINCREMENT, Committee_id INTEGER,"
                    " type_code TEXT(10) COLLATE NOCASE, Amount CURRENCY, my_flag INTEGER);"
                    "INSERT INTO receipts (Committee_id, type_code, Amount, my_flag) VALUES (7, 'GEN', 250000, 1),"
                    " (7, 'LOAN', 10000, 0);"
                    "CREATE TABLE treasurer_notes (id INTEGER PRIMARY KEY, note TEXT);"
                    "INSERT INTO treasurer_notes VALUES (1, 'keep me');");

    ASSERT_TRUE(update()) << updater.LastError().toStdString();

    EXPECT_EQ(typeOf(data, "receipts", "memo"), "TEXT(50)");
    EXPECT_EQ(typeOf(data, "gns", "event_name"), "TEXT(100)");
    // The columns are named one by one, so the cell numbers below follow this list and not the
    // column order the upgrade leaves behind. With memo added at the end, my_flag would stand
    // before it in the table.
    const auto r = rows(data, "SELECT unique_id, Committee_id, type_code, Amount, my_flag, memo FROM receipts ORDER BY unique_id");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0][2].text(), "GEN");
    EXPECT_EQ(r[0][3].toLong(), 250000);
    EXPECT_EQ(r[0][4].toLong(), 1);       // the file's own column and its value
    EXPECT_EQ(r[0][5].text(), "none");    // the template's default fills the new column
    EXPECT_EQ(r[1][2].text(), "LOAN");
    EXPECT_EQ(value(data, "SELECT note FROM treasurer_notes").text(), "keep me");
    EXPECT_FALSE(value(data, "SELECT 1 FROM sqlite_schema WHERE name = 'ix_receipts_committee'").isNull());
    // Text compares as the template declares it.
    EXPECT_EQ(value(data, "SELECT count(*) FROM receipts WHERE memo = 'NONE'").toLong(), 2);
    // Changes() is a list, so contains() needs a whole entry to match. Rewording a change message
    // breaks these checks.
    EXPECT_TRUE(updater.Changes().contains("added column receipts.memo"));
    EXPECT_TRUE(updater.Changes().contains("added table gns"));
}

TEST_F(Updater, AFileAlreadyUpToDateIsNotWritten)
{
    run(tpl, QString(kTemplateControl) + kReceipts + "CREATE VIEW v_gen AS SELECT * FROM receipts WHERE type_code = 'GEN';");
    ASSERT_TRUE(QFile::copy(tpl, data));
    // Key 2 is used and deleted, so the AUTOINCREMENT counter stands at 2 while the highest key is
    // 1. An updater that recomputed the counter from the rows would be caught by the comparison
    // with contents().
    runBook("INSERT INTO receipts (Committee_id, type_code, Amount) VALUES (1, 'GEN', 5), (2, 'GNS', 6);"
              "DELETE FROM receipts WHERE unique_id = 2;");
    const auto before = contents(data);
    // Stricter than comparing rows: a commit that writes pages also moves the change counter in
    // the SQLite file header, so even a write that leaves the same rows would show here.
    const QByteArray file = bytes(data);

    ASSERT_TRUE(update()) << updater.LastError().toStdString();
    EXPECT_EQ(updater.ConversionNeeded(), 0);
    EXPECT_TRUE(updater.Changes().isEmpty()) << updater.Changes().join("; ").toStdString();
    EXPECT_EQ(contents(data), before);
    EXPECT_EQ(bytes(data), file);

    ASSERT_TRUE(update());   // and again
    EXPECT_EQ(bytes(data), file);
}

// Column declarations of the file and the template, and what the file declares afterwards.
struct TypeCase {
    const char* have;
    const char* want;
    const char* after;
};

// Joins the file fixture with a TypeCase parameter, so each declaration pair runs as a test of its
// own on fresh files.
class UpdaterTypes : public Updater, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(UpdaterTypes, AColumnTakesTheTemplatesTypeOnlyWhenNothingCanBeLost)
{
    const TypeCase c = GetParam();
    run(tpl, QString("CREATE TABLE \"2002_Report_Receipt\" (Unique_id INTEGER PRIMARY KEY AUTOINCREMENT,"
                     " report_id INTEGER, Phone %1 COLLATE NOCASE);")
                 .arg(c.want));
    // The two values are chosen to betray a conversion. '00123' stored under INTEGER affinity
    // would become the number 123 and lose its zeros, while '(555) 123-4567' would stay text and
    // hide the damage.
    runBook(QString("CREATE TABLE \"2002_Report_Receipt\" (Unique_id INTEGER PRIMARY KEY AUTOINCREMENT,"
                      " report_id INTEGER, Phone %1 COLLATE NOCASE);"
                      "INSERT INTO \"2002_Report_Receipt\" (report_id, Phone) VALUES (5, '(555) 123-4567'), (5, '00123');")
                  .arg(c.have));
    ASSERT_TRUE(update()) << updater.LastError().toStdString();
    EXPECT_EQ(typeOf(data, "2002_Report_Receipt", "Phone"), c.after);
    const auto r = rows(data, "SELECT Phone, typeof(Phone) FROM \"2002_Report_Receipt\" ORDER BY Unique_id");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0][0].text(), "(555) 123-4567");
    EXPECT_EQ(r[1][0].text(), "00123");
    // Checks the storage class as well as the text, since a value can read back alike after its
    // type has changed.
    EXPECT_EQ(r[1][1].text(), "text");
}

// Each entry is the file's type, the template's type and the type expected afterwards. Just the
// first pair changes the file: 15 to 16 gives more room. In the others the third value equals the
// first, down to the spelling "text (16)", because a difference in case and blanks is not worth a
// rebuild.
INSTANTIATE_TEST_SUITE_P(Declarations, UpdaterTypes,
                         ::testing::Values(TypeCase{"TEXT(15)", "TEXT(16)", "TEXT(16)"},   // widened
                                           TypeCase{"TEXT(20)", "TEXT(16)", "TEXT(20)"},   // never narrowed
                                           TypeCase{"TEXT", "TEXT(16)", "TEXT"},           // no width is widest
                                           TypeCase{"text (16)", "TEXT(16)", "text (16)"}, // the same type
                                           TypeCase{"TEXT(16)", "INTEGER", "TEXT(16)"}));  // would turn text into numbers

TEST_F(Updater, ARebuiltTableKeepsItsIndexesTriggersAndKeySequence)
{
    // One shape for both files, differing in the width put in for %1. SQLite has no statement that
    // changes a column's type in place, so 15 against 16 forces the table to be rebuilt.
    const char* shape = "CREATE TABLE \"2002_SoO_Cover\" (Unique_id INTEGER PRIMARY KEY AUTOINCREMENT,"
                        " report_id INTEGER, Comm_phone TEXT(%1) COLLATE NOCASE);";
    run(tpl, QString(shape).arg(16));
    // The trigger is made before the rows go in, so the three inserts already leave three lines in
    // audit_log. Deleting key 3 then leaves keys 1 and 2 with the counter at 3.
    runBook(QString(shape).arg(15)
                  + "CREATE INDEX ix_soo_report ON \"2002_SoO_Cover\" (report_id);"
                    "CREATE TABLE audit_log (what TEXT);"
                    "CREATE TRIGGER tr_soo AFTER INSERT ON \"2002_SoO_Cover\" BEGIN INSERT INTO audit_log VALUES ('x'); END;"
                    "CREATE VIEW v_soo AS SELECT Comm_phone FROM \"2002_SoO_Cover\";"
                    "INSERT INTO \"2002_SoO_Cover\" (report_id, Comm_phone) VALUES (1, 'a'), (2, 'b'), (3, 'c');"
                    "DELETE FROM \"2002_SoO_Cover\" WHERE Unique_id = 3;");

    ASSERT_TRUE(update()) << updater.LastError().toStdString();
    EXPECT_EQ(typeOf(data, "2002_SoO_Cover", "Comm_phone"), "TEXT(16)");
    EXPECT_FALSE(value(data, "SELECT 1 FROM sqlite_schema WHERE name = 'ix_soo_report'").isNull());
    // The view refers to the table by name, so it has to work again once the rebuilt table carries
    // the old name.
    EXPECT_EQ(value(data, "SELECT count(*) FROM v_soo").toLong(), 2);
    // With the counter kept at 3 this row gets key 4. A counter started again from the remaining
    // keys 1 and 2 would hand out 3.
    runBook("INSERT INTO \"2002_SoO_Cover\" (report_id, Comm_phone) VALUES (4, 'd');");
    // The key of the deleted row is never handed out again; the trigger still fires.
    EXPECT_EQ(value(data, "SELECT max(Unique_id) FROM \"2002_SoO_Cover\"").toLong(), 4);
    // Three lines from the first inserts and one from the insert just made. Had copying the two
    // remaining rows during the rebuild fired the trigger, there would be six.
    EXPECT_EQ(value(data, "SELECT count(*) FROM audit_log").toLong(), 4);
    EXPECT_TRUE(updater.Changes().contains("rebuilt table 2002_SoO_Cover"));
}

TEST_F(Updater, AColumnSQLiteCannotAddInPlaceComesByARebuild)
{
    // ALTER TABLE ADD COLUMN does not accept a UNIQUE column, so this one cannot take the simple
    // path that receipts.memo can. The row already in the file holds null in it afterwards, which
    // UNIQUE allows.
    run(tpl, "CREATE TABLE lk_x (unique_id INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT(10) UNIQUE);");
    runBook("CREATE TABLE lk_x (unique_id INTEGER PRIMARY KEY AUTOINCREMENT, extra TEXT);"
              "INSERT INTO lk_x (extra) VALUES ('kept');");
    ASSERT_TRUE(update()) << updater.LastError().toStdString();
    EXPECT_EQ(typeOf(data, "lk_x", "code"), "TEXT(10)");
    EXPECT_EQ(value(data, "SELECT extra FROM lk_x").text(), "kept");
}

TEST_F(Updater, IndexesAndViewsFollowTheTemplate)
{
    run(tpl, QString(kReceipts) + "CREATE INDEX ix_receipts_type ON receipts (type_code);"
                                  "CREATE VIEW v_gen AS SELECT * FROM receipts WHERE type_code = 'GEN';");
    // The replace touches the index alone, as the column list has no "(Committee_id)" in
    // parentheses. The file thus has an index of the template's name on the wrong column, and a
    // view of the template's name without its filter.
    runBook(QString(kReceipts).replace("(Committee_id)", "(Amount)")
                  + "CREATE VIEW v_gen AS SELECT * FROM receipts;"
                    "CREATE INDEX ix_mine ON receipts (memo);"
                    "INSERT INTO receipts (type_code) VALUES ('GEN'), ('LOAN');");
    ASSERT_TRUE(update()) << updater.LastError().toStdString();
    // The file's old view would count both rows; the template's definition leaves the 'GEN' row.
    EXPECT_EQ(value(data, "SELECT count(*) FROM v_gen").toLong(), 1);
    EXPECT_FALSE(value(data, "SELECT 1 FROM sqlite_schema WHERE name = 'ix_receipts_type'").isNull());
    EXPECT_TRUE(value(data, "SELECT sql FROM sqlite_schema WHERE name = 'ix_receipts_committee'").text().contains("Committee_id"));
    EXPECT_FALSE(value(data, "SELECT 1 FROM sqlite_schema WHERE name = 'ix_mine'").isNull());   // the file's own
}

TEST_F(Updater, TemplateRowsAreRefreshedOrAddedByTheirPolicy)
{
    // The template's control table gives lk_state the policy 'replace', and system and
    // system_conversion the policy 'add_missing'. The checks below show the two side by side.
    run(tpl, kTemplateControl);
    // A file of version 42 with a stale lookup row and a conversion flag of its own.
    runBook("CREATE TABLE system (db_version INTEGER PRIMARY KEY, last_modified_date DATETIME, update_date DATETIME);"
              "CREATE TABLE system_conversion (db_version INTEGER PRIMARY KEY, converted_reports BOOLEAN DEFAULT 0);"
              "INSERT INTO system VALUES (42, '2019-06-03', '2019-06-03');"
              "INSERT INTO system_conversion VALUES (42, 0);"
              "CREATE TABLE lk_state (unique_id INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT(10), description TEXT(100),"
              " local_note TEXT);"
              "INSERT INTO lk_state (code, description) VALUES ('QV', 'OLD NAME'), ('XX', 'GONE');");

    ASSERT_TRUE(update()) << updater.LastError().toStdString();
    EXPECT_EQ(updater.ConversionNeeded(), 1);
    // Under 'replace' the template's two rows are the whole table: 'QV' has its new description,
    // 'NY' has come in and 'XX' is gone.
    const auto states = rows(data, "SELECT code, description FROM lk_state ORDER BY unique_id");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0][1].text(), "QUIVERA");
    EXPECT_EQ(states[1][0].text(), "NY");
    // The file had 42 alone; 43 and 44 are added beside it. The inner query sorts first, so that
    // the joined text comes out in a fixed order.
    EXPECT_EQ(value(data, "SELECT group_concat(db_version) FROM (SELECT db_version FROM system ORDER BY 1)").text(), "42,43,44");
    // A flag the file holds is its own; only missing versions come from the template.
    EXPECT_EQ(value(data, "SELECT converted_reports FROM system_conversion WHERE db_version = 42").toLong(), 0);
    EXPECT_EQ(value(data, "SELECT converted_reports FROM system_conversion WHERE db_version = 44").toLong(), 0);
    // The policy table was missing from the file and arrives with its own three rows, though it
    // does not list itself.
    EXPECT_EQ(value(data, "SELECT count(*) FROM tw_template_tables").toLong(), 3);

    ASSERT_TRUE(update());
    EXPECT_EQ(updater.ConversionNeeded(), 0);   // the version was raised once
    EXPECT_TRUE(updater.Changes().isEmpty()) << updater.Changes().join("; ").toStdString();
}

struct VersionCase {
    // Becomes part of the test's name through the function at the end of the list below, so it
    // must be unique there and free of blanks and punctuation.
    const char* name;
    const char* dataRows;   // the file's system rows; nullptr: no version store at all
    // Expected ConversionNeeded(): 1 when the run raised the file's version, otherwise 0.
    long conversion;
};

class UpdaterVersions : public Updater, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(UpdaterVersions, ConversionIsNeededExactlyWhenTheVersionRose)
{
    const VersionCase c = GetParam();
    run(tpl, kTemplateControl);
    // Both branches go through runBook(), so the file carries this program's mark. That is why
    // even a file with nothing but a table "other" is upgraded and not refused.
    if (c.dataRows)
        runBook(QString("CREATE TABLE system (db_version INTEGER PRIMARY KEY, last_modified_date DATETIME,"
                        " update_date DATETIME);%1")
                    .arg(c.dataRows));
    else
        runBook("CREATE TABLE other (x);");
    ASSERT_TRUE(update()) << updater.LastError().toStdString();
    EXPECT_FALSE(updater.Refused());
    EXPECT_EQ(updater.ConversionNeeded(), c.conversion);
}

// "Older" goes from 43 to 44 and needs a conversion. In "LatestByDate" the row of 2026 makes 40
// the current version, and the added 42 and 43 have earlier dates, so it is still 40 afterwards:
// nothing rose, and 0 is expected.
INSTANTIATE_TEST_SUITE_P(
    Versions, UpdaterVersions,
    ::testing::Values(
        VersionCase{"Current", "INSERT INTO system VALUES (42,'2019-06-03','2019-06-03'),(43,'2021-02-15','2021-02-15'),"
                               "(44,'2024-01-08','2024-01-08');", 0},
        VersionCase{"Older", "INSERT INTO system VALUES (43,'2021-02-15','2021-02-15');", 1},
        // The latest by date counts, not the largest number.
        VersionCase{"LatestByDate", "INSERT INTO system VALUES (44,'2024-01-08','2024-01-08'),(40,'2026-01-01','2026-01-01');", 0},
        VersionCase{"NoVersionStore", nullptr, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The updater writes only to this program's books, and never takes one back to an older version.
TEST_F(Updater, OnlyOurOwnBooksOfNoNewerVersionAreTouched)
{
    // A complete but empty version store. It has no application mark, so each case below decides
    // for itself whether to add one and which version rows to put in.
    const QString store = "CREATE TABLE system (db_version INTEGER PRIMARY KEY, last_modified_date DATETIME, update_date DATETIME);"
                          "CREATE TABLE system_conversion (db_version INTEGER PRIMARY KEY, converted_reports BOOLEAN DEFAULT 0);";
    struct Case { const char* name; QString sql; bool refused; };
    // A file without a mark is accepted by its version store, and then both tables must be there.
    // A foreign mark outweighs a full store at the right version, and a version above the
    // template's 44 is refused with or without the mark.
    const Case cases[] = {
        {"another program's file", "CREATE TABLE lk_state (id INTEGER PRIMARY KEY, code TEXT); INSERT INTO lk_state VALUES (1, 'MINE');", true},
        {"another program's mark", "PRAGMA application_id = 42;" + store + "INSERT INTO system VALUES (44,'2024-01-08','2024-01-08');", true},
        {"half a version store", "CREATE TABLE system (db_version INTEGER PRIMARY KEY);", true},
        {"an empty file", "", true},
        {"a newer book", QString("PRAGMA application_id = %1;").arg(kBookApplicationId) + store
                              + "INSERT INTO system VALUES (44,'2024-01-08','2024-01-08'), (45,'2025-05-05','2025-05-05');", true},
        {"a newer book made before the mark", store + "INSERT INTO system VALUES (45,'2025-05-05','2025-05-05');", true},
        {"a book made before the mark", store + "INSERT INTO system VALUES (43,'2021-02-15','2021-02-15');", false},
    };
    // This template is marked, unlike those of the other tests, because the accepted case has to
    // take the mark over from it.
    run(tpl, QString("PRAGMA application_id = %1;").arg(kBookApplicationId) + kTemplateControl);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(data);
        // The empty case is a file of zero bytes that exists. The others use run() and not
        // runBook(), which would mark every file and make the unmarked cases meaningless.
        if (c.sql.isEmpty())
            QFile(data).open(QIODevice::WriteOnly);
        else
            run(data, c.sql);
        const QByteArray before = bytes(data);
        EXPECT_EQ(update(), !c.refused) << updater.LastError().toStdString();
        EXPECT_EQ(updater.Refused(), c.refused);
        if (c.refused) {
            // Refusal has to come before the first write, so the file must match byte for byte,
            // mark included.
            EXPECT_EQ(bytes(data), before);
            EXPECT_EQ(updater.ConversionNeeded(), 0);
        } else {
            // It takes the template's mark, and counts as marked from then on.
            EXPECT_EQ(value(data, "PRAGMA application_id").toLong(), kBookApplicationId);
            EXPECT_TRUE(updater.Changes().contains("marked as this program's"));
            // The book had no lk_state, so the table and both its rows come from the template.
            EXPECT_EQ(value(data, "SELECT count(*) FROM lk_state").toLong(), 2);
        }
    }
}

// Another program holding a write transaction: refused at once as "in use", nothing written.
TEST_F(Updater, ABookAnotherProgramIsWritingIsRefusedAsBusy)
{
    // Shortens the wait for a lock while it lives, so the refusal below does not take the full
    // start wait. It must be a named variable: an unnamed temporary would end with its own
    // statement.
    const twtest::ShortBusyWait shortWait;
    run(tpl, kTemplateControl);
    runBook("CREATE TABLE x (y);");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(data.toUtf8().constData(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, without a change having been made. A plain BEGIN
    // would take no lock yet, and the updater could go ahead.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(update());
    EXPECT_TRUE(updater.Refused());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Once the lock is gone the same updater object succeeds, so being refused as busy is not
    // remembered.
    EXPECT_TRUE(update()) << updater.LastError().toStdString();
    EXPECT_FALSE(updater.Refused());
}

// The program itself waits two seconds for another holder; a test's shorter wait ends with it.
TEST(StartBusyWait, IsTwoSecondsOutsideATestThatShortensIt)
{
    EXPECT_EQ(tw::db::StartBusyWaitMs(), 2000);
    {
        // The inner block sets the lifetime: its closing brace destroys shortWait, and the last
        // check sees the usual value again.
        const twtest::ShortBusyWait shortWait(150);
        EXPECT_EQ(tw::db::StartBusyWaitMs(), 150);
    }
    EXPECT_EQ(tw::db::StartBusyWaitMs(), 2000);
}

TEST_F(Updater, AFailureLeavesTheFileAsItWas)
{
    // A column the file's rows cannot take: the rebuild fails after a table was already added.
    run(tpl, QString(kTemplateControl) + "CREATE TABLE a_new (x);"
                                         "CREATE TABLE receipts (unique_id INTEGER PRIMARY KEY, must TEXT NOT NULL);");
    runBook("CREATE TABLE receipts (unique_id INTEGER PRIMARY KEY, type_code TEXT);"
              "INSERT INTO receipts (type_code) VALUES ('GEN');");
    // Taken after the script's connection has closed, so it is the complete state to which a
    // failed run must return.
    const QByteArray file = bytes(data);
    EXPECT_FALSE(update());
    EXPECT_FALSE(updater.LastError().isEmpty());
    EXPECT_EQ(updater.ConversionNeeded(), 0);
    // The existing receipts row has nothing to put into the NOT NULL column, which has no default.
    // Equal bytes show that the tables added earlier in the run, a_new among them, were rolled
    // back with the failed rebuild.
    EXPECT_EQ(bytes(data), file);
}

TEST_F(Updater, AnUnknownPolicyFailsWithoutWriting)
{
    // The policy is overwritten after the control rows are in, so 'wipe' stands for a word the
    // updater does not know. It must fail there and not fall back to one of the known policies.
    run(tpl, QString(kTemplateControl) + "UPDATE tw_template_tables SET policy = 'wipe' WHERE name = 'lk_state';");
    runBook("CREATE TABLE lk_state (unique_id INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT(10), description TEXT(100));"
              "INSERT INTO lk_state (code) VALUES ('QV');");
    const QByteArray file = bytes(data);
    EXPECT_FALSE(update());
    // LastError() is a text, so this looks for the word anywhere in it: the message has to name
    // the policy that was not understood.
    EXPECT_TRUE(updater.LastError().contains("wipe"));
    EXPECT_EQ(bytes(data), file);
}

TEST_F(Updater, MissingOrBrokenFilesFailAndCreateNothing)
{
    run(tpl, kTemplateControl);
    EXPECT_FALSE(update());   // no data file
    // sqlite3_open creates a missing file by default, so a mistyped path could leave an empty
    // database behind. The same is checked for the template below.
    EXPECT_FALSE(QFile::exists(data));

    runBook("CREATE TABLE x (y);");
    QFile::remove(tpl);
    EXPECT_FALSE(update());   // no template
    EXPECT_FALSE(QFile::exists(tpl));

    QFile f(tpl);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file exists and can be read but lacks the SQLite header, which is a different failure
    // from a missing file.
    f.write(QByteArray(4096, 'z'));
    f.close();
    EXPECT_FALSE(update());   // a template that is no database

    // Calls Update() directly, because the helper update() would set the template path again and
    // undo the empty one.
    updater.setTemplatePath(QString());
    EXPECT_FALSE(updater.Update());
}

TEST_F(Updater, TheTemplateIsOnlyRead)
{
    run(tpl, QString(kTemplateControl) + kReceipts);
    runBook("CREATE TABLE x (y);");
    const QByteArray before = bytes(tpl);
    ASSERT_TRUE(update()) << updater.LastError().toStdString();
    EXPECT_EQ(bytes(tpl), before);
}

// ---- what the upgrade stands on ----

TEST(TableDefinitionParse, ColumnsTypesAndConstraintsAsWritten)
{
    // Each line holds a trap for a parser that splits at commas or brackets: both inside a comment
    // and inside a quoted default, a comma inside DECIMAL(10, 2), quoted and bracketed names, a
    // column with no type, a type of several words, and a block comment before a table constraint.
    const auto def = TableDefinition::parse(
        "CREATE TABLE \"2002_Report_Cover\" (\n"
        "  unique_id INTEGER PRIMARY KEY AUTOINCREMENT, -- the key, (with a comma) in a comment\n"
        "  \"Comm phone\" TEXT (15) COLLATE NOCASE,\n"
        "  [amount] DECIMAL(10, 2) DEFAULT (0),\n"
        "  note TEXT DEFAULT 'a, b (c)',\n"
        "  bare,\n"
        "  double_type UNSIGNED BIG INT NOT NULL DEFAULT 0,\n"
        "  total AS (amount * 2),\n"
        "  /* block */ UNIQUE (note, bare),\n"
        "  CHECK (amount >= 0)\n"
        ") WITHOUT ROWID;");
    ASSERT_TRUE(def);
    ASSERT_EQ(def->columns.size(), 7u);
    struct Expect {
        const char* name;
        const char* type;
        const char* constraints;
    };
    // Names lose their quotes or brackets, while types and constraints keep their spelling, so
    // "TEXT (15)" still has its blank. For "total" the type is empty, since AS already begins the
    // constraint part.
    const Expect want[] = {{"unique_id", "INTEGER", "PRIMARY KEY AUTOINCREMENT"},
                           {"Comm phone", "TEXT (15)", "COLLATE NOCASE"},
                           {"amount", "DECIMAL(10, 2)", "DEFAULT (0)"},
                           {"note", "TEXT", "DEFAULT 'a, b (c)'"},
                           {"bare", "", ""},
                           {"double_type", "UNSIGNED BIG INT", "NOT NULL DEFAULT 0"},
                           {"total", "", "AS (amount * 2)"}};
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(def->columns[i].name, want[i].name);
        EXPECT_EQ(def->columns[i].type, want[i].type);
        EXPECT_EQ(def->columns[i].constraints, want[i].constraints);
    }
    EXPECT_TRUE(def->columns[6].isGenerated());
    EXPECT_FALSE(def->columns[3].isGenerated());
    EXPECT_EQ(def->constraints, QStringList({"UNIQUE (note, bare)", "CHECK (amount >= 0)"}));
    EXPECT_EQ(def->options, "WITHOUT ROWID");
    EXPECT_TRUE(def->hasAutoincrement());
    // Lookup ignores case and counts from 0, so the second column gives 1.
    EXPECT_EQ(def->indexOf("COMM PHONE"), 1);

    // Neither statement has a column list to read, so parse() gives an empty result. The view has
    // parentheses on purpose: finding a bracket is not enough.
    EXPECT_FALSE(TableDefinition::parse("CREATE TABLE t AS SELECT 1 AS x"));
    EXPECT_FALSE(TableDefinition::parse("CREATE VIEW v AS SELECT (1)"));
}

TEST(TableDefinitionParse, TypeRules)
{
    EXPECT_EQ(normalizedType(" text ( 15 ) "), "TEXT(15)");
    EXPECT_EQ(textWidthOf("TEXT(15)"), 15);
    // No width is an empty result and not 0, which keeps plain TEXT from looking narrower than
    // TEXT(16).
    EXPECT_FALSE(textWidthOf("TEXT"));
    // These follow SQLite's affinity rules, which look for parts of the type name: BIGINT contains
    // INT and VARCHAR contains CHAR, while CURRENCY matches none of them and falls to NUMERIC.
    EXPECT_EQ(affinityOf("CURRENCY"), "NUMERIC");
    EXPECT_EQ(affinityOf("VARCHAR(5)"), "TEXT");
    EXPECT_EQ(affinityOf("BIGINT"), "INTEGER");
    EXPECT_EQ(affinityOf("DOUBLE"), "REAL");
    EXPECT_EQ(affinityOf(""), "BLOB");
    // Case, spacing and comments do not count as a change of definition, but the case inside a
    // quoted value does, as the next check shows. Without that, a view filtering on 'a' would pass
    // for one filtering on 'A'.
    EXPECT_EQ(normalizedSql("CREATE INDEX ix ON t (a,  b) -- note"), normalizedSql("create index ix on t(a, b)"));
    EXPECT_NE(normalizedSql("CREATE VIEW v AS SELECT 'a'"), normalizedSql("CREATE VIEW v AS SELECT 'A'"));
}

TEST(TableRebuildTest, ChangingAColumnTypeKeepsEverythingElse)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/t.mdb";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    // Phone2 begins with the name of the column to be changed and has the same type, so an edit
    // that searched the table's SQL for "Phone" or "TEXT(15)" could hit the wrong column.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE \"2002_Report_Debt_Item\" (Unique_id INTEGER PRIMARY KEY AUTOINCREMENT,"
                           " Phone TEXT(15) COLLATE NOCASE DEFAULT 'none', Phone2 TEXT(15));"
                           "INSERT INTO \"2002_Report_Debt_Item\" (Phone, Phone2) VALUES ('(555) 123-4567', 'x');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The table and column are given in other case than declared, and must still be found.
    ChangeColumnType(db, "2002_report_debt_item", "phone", "TEXT(16)");
    EXPECT_EQ(QueryValue(db, "SELECT type FROM pragma_table_info('2002_Report_Debt_Item') WHERE name = 'Phone'").text(), "TEXT(16)");
    EXPECT_EQ(QueryValue(db, "SELECT type FROM pragma_table_info('2002_Report_Debt_Item') WHERE name = 'Phone2'").text(), "TEXT(15)");
    EXPECT_EQ(QueryValue(db, "SELECT count(*) FROM \"2002_Report_Debt_Item\" WHERE Phone = '(555) 123-4567' AND Phone2 = 'x'").toLong(), 1);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO \"2002_Report_Debt_Item\" (Phone2) VALUES ('y');", nullptr, nullptr, nullptr), SQLITE_OK);
    // The insert left Phone out, so 'none' shows that the column's default came through the change
    // of type.
    EXPECT_EQ(QueryValue(db, "SELECT Phone FROM \"2002_Report_Debt_Item\" WHERE Phone2 = 'y'").text(), "none");
    EXPECT_EQ(QueryValue(db, "SELECT count(*) FROM \"2002_Report_Debt_Item\" WHERE Phone = '(555) 123-4567'").toLong(), 1);
    // An unknown table or column is an error and not a silent success. The autocommit check
    // afterwards covers these two failures as well as the change that worked.
    EXPECT_THROW(ChangeColumnType(db, "no_such_table", "Phone", "TEXT(16)"), AppError);
    EXPECT_THROW(ChangeColumnType(db, "2002_Report_Debt_Item", "Fax", "TEXT(16)"), AppError);
    EXPECT_EQ(sqlite3_get_autocommit(db), 1);   // no transaction left open
    sqlite3_close(db);
}

}
