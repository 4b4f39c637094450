// The upgrade at start-up: the structure from the template, then each data fix on a small fixture.
#include "ConversionReportSupport.h"
#include "ProgramWindows.h"
#include "Currency.h"
#include "ProgramPaths.h"
#include "ReportEngines.h"
#include "ReportTablesBuilder.h"
#include "RefusingConnection.h"
#include "TwFixture.h"
#include "clsCommitteeInfo.h"
#include "clsDB_Updates.h"
#include "frmCommittee.h"
#include "frmMessage.h"
#include "modGlobal.h"

#include <QFile>
#include <map>

namespace {

// Runs the start-up upgrade against small SQLite books and checks what it changes, what it leaves
// and which boxes it shows. A test edits the fixture's data file with SQL, calls updateDB, which
// points a new clsDB_Updates at the data and template files, and then reads the rows back. Shared
// state is the recorded boxes, the static message log, the start-up hooks and modGlobal's current
// committee, so set-up and tear-down clear some of it between tests. ConversionFix adds a
// converted report and replaceable helpers for the step that runs when the version rises; the
// other data fixes also run on a file that is already current.
class Upgrade : public twtest::TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        ProgramWindows::Register();
        // The log is reached through a static call, so entries of an earlier test in the same
        // process would otherwise be counted by the checks on its size.
        frmMessage::log().clear();
    }
    void TearDown() override
    {
        // The hooks may hold lambdas that captured the fixture and a test's local variables. They
        // are replaced by empty ones before the fixture goes, so nothing can call into objects
        // that no longer exist.
        modGlobal::SetStartupHooks({});
        TwFixture::TearDown();
    }

    // Makes a new updater for each call, so a second call in one test depends on what the file and
    // the globals hold, not on the first updater. A false result does not mean an untouched file:
    // with a broken template the structure step fails and the phone fix still changes tables.
    bool updateDB()
    {
        clsDB_Updates u;
        u.setCatalogName_Data(tw::ProgramPaths::dataFile());
        u.setCatalogName_Orig(tw::ProgramPaths::templateFile());
        return u.UpdateDB();
    }

    // The structure step fails (the template is no database); the data fixes still run.
    void breakTemplate()
    {
        // The file is overwritten, not removed, so the path stays valid and the failure comes from
        // its content. An ASSERT in a helper leaves only the helper; the calling test goes on.
        QFile f(templateFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'z'));
    }

    // An older file: the newest version row is missing, so the reports converted into it need work.
    void makeVersionOlder()
    {
        // Both tables lose the row. The number has to follow the template's newest version: if the
        // template moved on and this stayed, the wrong row would be removed.
        exec("DELETE FROM system WHERE db_version = 44");
        exec("DELETE FROM system_conversion WHERE db_version = 44");
    }

    // Gives the declared type as it is written in the table's definition, such as TEXT(15), which
    // SQLite keeps as text and does not enforce. A column that does not exist yields no row, and
    // callers take an empty text as missing. NOCASE lets a test spell the column differently from
    // the schema.
    QString typeOf(const QString& table, const QString& column)
    {
        return scalar(QString("SELECT type FROM pragma_table_info('%1') WHERE name = '%2' COLLATE NOCASE").arg(table, column)).text();
    }

    // SQLite has no statement that changes a column's declared type, so the table is dropped and
    // made again. Its rows and indexes go with it, so a test has to add its own afterwards.
    void redeclare(const QString& table, const QString& columns)
    {
        exec(QString("DROP TABLE \"%1\"").arg(table));
        exec(QString("CREATE TABLE \"%1\" (Unique_id INTEGER PRIMARY KEY AUTOINCREMENT, %2)").arg(table, columns));
    }

    // Every table's rows as text, in key order.
    std::map<QString, QStringList> contents()
    {
        // Keyed by table name, so comparing two snapshots notices an added or lost table as well
        // as a changed cell.
        std::map<QString, QStringList> out;
        auto tables = query("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");
        for (; !tables->eof(); tables->moveNext()) {
            const QString t = tables->text("name");
            QStringList lines;
            auto rs = query(QString("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
            for (; !rs->eof(); rs->moveNext()) {
                QStringList cells;
                // An empty cell gets its own marker, because null and an empty text would
                // otherwise look alike and a fix that turned one into the other would go unseen.
                for (int i = 0; i < rs->fieldCount(); ++i)
                    cells << (rs->field(i).isNull() ? QString("<null>") : rs->field(i).text());
                lines << cells.join('|');
            }
            out[t] = lines;
        }
        return out;
    }

    QString describe() { return twtest::describeBoxes(*boxes); }
};

// The upgrade has to be a no-op on a file that needs nothing: rows and definitions are taken
// before and after and must be equal. A data fix whose condition is too wide would show here as a
// changed cell.
TEST_F(Upgrade, TheShippedTemplateItselfIsLeftAsItIs)
{
    const auto before = contents();
    // The inner query sorts by name so that the joined text does not depend on the order in which
    // objects were created. Automatic indexes have no sql text, and group_concat skips nulls.
    const QString schema = scalar("SELECT group_concat(sql, ';') FROM (SELECT sql FROM sqlite_schema ORDER BY name)").text();
    EXPECT_TRUE(updateDB());
    EXPECT_TRUE(boxes->shown.empty()) << describe().toStdString();
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(scalar("SELECT group_concat(sql, ';') FROM (SELECT sql FROM sqlite_schema ORDER BY name)").text(), schema);
    // Even when nothing has to change, one progress message is logged. Its text starts with two
    // line breaks, which are part of the comparison.
    ASSERT_EQ(frmMessage::log().size(), 1u);
    EXPECT_EQ(frmMessage::log()[0].caption, "Tarnwick");
    EXPECT_EQ(frmMessage::log()[0].text, "\r\n\r\nLoading...");
}

// The book is damaged in several ways at once: a column and two tables missing, a column too many,
// a phone column too narrow and the newest version row gone. One run has to repair the structure
// without losing a value already stored.
TEST_F(Upgrade, AnOlderFileGainsWhatItLacksAndKeepsItsData)
{
    const long c = insert("comm_info", {{"Comm_name", "FRIENDS OF QUIVERA"}});
    insert("receipts", {{"Committee_id", c}, {"type_code", "GEN"}, {"Amount", tw::Currency::fromDollars(250)},
                        {"reimbursee_id", 9}, {"trans_date", "2024-03-01"}});
    exec("ALTER TABLE receipts DROP COLUMN lender_name");
    // A column the template does not know. The upgrade adds what is lacking but must not drop what
    // is extra, and the text written into it must still be there at the end.
    exec("ALTER TABLE receipts ADD COLUMN legacy_note TEXT");
    exec("UPDATE receipts SET legacy_note = 'from the old program'");
    exec("DROP TABLE gns_items");
    // The phone column is declared one short of the 16 the fix gives it. The row is added after
    // the redeclaration, because dropping the table would have taken it.
    redeclare("2002_Report_Receipt", "report_id INTEGER, Phone TEXT(15) COLLATE NOCASE");
    exec("INSERT INTO \"2002_Report_Receipt\" (report_id, Phone) VALUES (3, '(555) 123-4567')");
    // A book from before the program's settings were kept.
    exec("DROP TABLE app_setting");
    // The table's row in tw_template_tables goes too, so the book does not list a table it no
    // longer has.
    exec("DELETE FROM tw_template_tables WHERE name = 'app_setting'");
    makeVersionOlder();

    EXPECT_TRUE(updateDB());
    EXPECT_TRUE(boxes->shown.empty()) << describe().toStdString();
    EXPECT_EQ(typeOf("receipts", "lender_name"), "TEXT(255)");
    EXPECT_FALSE(typeOf("gns_items", "unique_id").isEmpty());
    auto r = query("SELECT Amount, reimbursee_id, legacy_note, trans_date FROM receipts");
    ASSERT_FALSE(r->eof());
    EXPECT_EQ(r->field("Amount").toCurrency(), tw::Currency::fromDollars(250));
    EXPECT_EQ(r->field("reimbursee_id").toLong(), 9);
    EXPECT_EQ(r->text("legacy_note"), "from the old program");
    EXPECT_EQ(typeOf("2002_Report_Receipt", "Phone"), "TEXT(16)");
    EXPECT_EQ(scalar("SELECT Phone FROM \"2002_Report_Receipt\" WHERE report_id = 3").text(), "(555) 123-4567");
    // Exactly one row: the version must be written back, and not written twice.
    EXPECT_EQ(scalar("SELECT count(*) FROM system WHERE db_version = 44").toLong(), 1);
    // The table made anew must arrive with the template's rows, not just its columns; an empty
    // app_setting would fail here.
    EXPECT_EQ(scalar("SELECT setting_value FROM app_setting WHERE setting_key = 'FILING_MAILBOX'").text(),
              "filings@tallowmere.example");
    // No converted report, no helpers registered: no committee object is made for the report fix.
    EXPECT_FALSE(modGlobal::gCommitteeInfo);
}

// Each table gets one row with empty values and one partly filled or otherwise exempt, because
// some columns are filled one by one and others only when their whole group is empty.
TEST_F(Upgrade, EmptyNumbersAndFlagsAreFilledOnlyWhereTheRulesSay)
{
    exec("INSERT INTO \"2002_Report_Cover\" (report_id, form_1215, form_1270, form_1315, form_1265, form_2510,"
         " form_2210A, form_2210B, form_2210C, form_2310, form_2320, form_2330, form_2340, cust_is_us)"
         " VALUES (1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    // In this row form_1215 is 3 and form_1270 is left empty, which shows that one is filled
    // without regard to the other. form_2210B is 5 and its neighbours are empty, which shows that
    // group is left alone.
    exec("INSERT INTO \"2002_Report_Cover\" (report_id, form_1215, form_2210A, form_2210B, form_2210C, form_2310,"
         " form_2320, form_2330, form_2340, cust_is_us) VALUES (2, 3, NULL, 5, NULL, NULL, NULL, NULL, NULL, 0)");
    exec("INSERT INTO report_summary (Report_id, rec_count_total, rec_legal_expense_other, exp_aggregated_non_media,"
         " add_contributions_to_refund, rec_exempt_sale) VALUES (1, NULL, NULL, NULL, NULL, NULL)");
    // The amounts are whole numbers in ten-thousandths of a dollar: 70000 is read back as 7.00 and
    // 10000 as 1.00. Two values are present here, and the empty one beside them has to stay empty.
    exec("INSERT INTO report_summary (Report_id, rec_count_total, rec_legal_expense_other, exp_aggregated_non_media,"
         " add_contributions_to_refund, rec_exempt_sale) VALUES (2, 4, NULL, 70000, NULL, 10000)");
    // Report 0 and report 7 start out alike, so the different outcome can come only from the
    // report number.
    exec("INSERT INTO \"2002_Report_Summary\" (report_id, rec_legal_expense_other, rec_exempt_sale,"
         " exp_aggregated_non_media, add_contributions_to_refund) VALUES (0, NULL, NULL, NULL, NULL),"
         " (7, NULL, NULL, NULL, NULL)");
    insert("name_info", {{"Last_name", "SMITH"}, {"phone_reported", tw::Value()}});
    insert("name_info", {{"Last_name", "JONES"}, {"phone_reported", "H"}});

    EXPECT_TRUE(updateDB());
    EXPECT_TRUE(boxes->shown.empty()) << describe().toStdString();

    auto cover = query("SELECT * FROM \"2002_Report_Cover\" ORDER BY report_id");
    for (const char* col : {"form_1215", "form_1270", "form_1315", "form_1265", "form_2510", "form_2210A", "form_2210B",
                            "form_2210C", "form_2310", "form_2320", "form_2330", "form_2340"}) {
        SCOPED_TRACE(col);
        // Null is checked apart from the number, so an empty cell cannot pass for a stored zero.
        EXPECT_FALSE(cover->field(col).isNull());
        EXPECT_EQ(cover->field(col).toLong(), 0);
    }
    EXPECT_TRUE(cover->field("cust_is_us").toBool());   // empty means true
    cover->moveNext();
    EXPECT_EQ(cover->field("form_1215").toLong(), 3);
    EXPECT_EQ(cover->field("form_1270").toLong(), 0);
    // The seven are set only together: one filled keeps the others empty.
    EXPECT_TRUE(cover->field("form_2210A").isNull());
    EXPECT_EQ(cover->field("form_2210B").toLong(), 5);
    EXPECT_FALSE(cover->field("cust_is_us").toBool());

    auto sum = query("SELECT * FROM report_summary ORDER BY Report_id");
    EXPECT_EQ(sum->field("rec_count_total").toLong(), 0);
    EXPECT_EQ(sum->field("rec_legal_expense_other").toLong(), 0);
    EXPECT_EQ(sum->field("exp_aggregated_non_media").toLong(), 0);
    EXPECT_EQ(sum->field("add_contributions_to_refund").toLong(), 0);
    EXPECT_EQ(sum->field("rec_exempt_sale").toLong(), 0);
    sum->moveNext();
    // Filling this with 0 because it is empty would be wrong: other columns of the same row hold
    // values, so the row counts as partly filled.
    EXPECT_TRUE(sum->field("rec_legal_expense_other").isNull());
    EXPECT_EQ(sum->field("exp_aggregated_non_media").toCurrency(), tw::Currency::fromDollars(7));
    EXPECT_EQ(sum->field("rec_exempt_sale").toCurrency(), tw::Currency::fromDollars(1));

    auto s2002 = query("SELECT * FROM \"2002_Report_Summary\" ORDER BY report_id");
    for (const char* col : {"rec_legal_expense_other", "rec_exempt_sale", "exp_aggregated_non_media", "add_contributions_to_refund"})
        EXPECT_TRUE(s2002->field(col).isNull()) << col;   // report 0 keeps its empty values
    s2002->moveNext();
    for (const char* col : {"rec_legal_expense_other", "rec_exempt_sale", "exp_aggregated_non_media", "add_contributions_to_refund"})
        EXPECT_EQ(s2002->field(col).toLong(), 0) << col;

    // An empty phone_reported becomes W, while a choice already made, here H, is not overwritten.
    EXPECT_EQ(scalar("SELECT phone_reported FROM name_info WHERE Last_name = 'SMITH'").text(), "W");
    EXPECT_EQ(scalar("SELECT phone_reported FROM name_info WHERE Last_name = 'JONES'").text(), "H");
}

// Two conditions have to hold together: the type is GNS and the date is later than 2007-01-01.
// Such a receipt becomes GEN and loses its gns_link; the LOAN row shows that a late date alone
// changes nothing.
TEST_F(Upgrade, GoodsAndServicesReceiptsAfter2007BecomeGeneral)
{
    struct Case {
        const char* type;
        const char* date;
        const char* typeAfter;
        bool linkKept;
    };
    // The days on both sides of the limit are included, so a comparison that took in the limit
    // itself would fail on the first row.
    const Case cases[] = {{"GNS", "2007-01-01", "GNS", true},   // that day itself stays
                          {"GNS", "2007-01-02", "GEN", false},
                          {"GNS", "2006-12-31", "GNS", true},
                          {"GNS", "2024-05-01", "GEN", false},
                          {"LOAN", "2024-05-01", "LOAN", true}};
    std::vector<long> ids;
    for (const Case& c : cases)
        ids.push_back(insert("receipts", {{"type_code", c.type}, {"trans_date", c.date}, {"gns_link", 42}}));

    EXPECT_TRUE(updateDB());
    // The ids were stored in the order of the cases, so one index serves both. Rows are found by
    // key because the type, the value under test, may have changed.
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(std::string(cases[i].type) + " " + cases[i].date);
        auto r = query("SELECT type_code, gns_link FROM receipts WHERE unique_id = ?", {tw::Value(ids[i])});
        EXPECT_EQ(r->text("type_code"), cases[i].typeAfter);
        EXPECT_EQ(r->field("gns_link").isNull(), !cases[i].linkKept);
    }
}

// A book whose report types were written when two codes shared a description (the report window
// then offered "Mid Year Semi Annual" and "Year End Semi Annual" twice each) takes the template's
// rows through the upgrade: no two codes of a group share one. A report stored under such a code
// keeps the description it was saved with.
TEST_F(Upgrade, ReportTypesTakeTheTemplatesDescriptionsAndStoredReportsKeepTheirs)
{
    // These two updates make MDYR share its text with MYSA, and YRND with YESA, which is the state
    // the older book was in.
    exec("UPDATE lk_report_type SET \"Desc\" = 'Mid Year Semi Annual' WHERE Code = 'MDYR'");
    exec("UPDATE lk_report_type SET \"Desc\" = 'Year End Semi Annual' WHERE Code = 'YRND'");
    const long c = insert("comm_info", {{"Comm_name", "FRIENDS OF QUIVERA"}});
    const long r = insert("comm_report_new", {{"Committee_id", c}, {"report_year", 2024}, {"type_code", "DIS"},
                                              {"Sub_type_code", "MDYR"}, {"Sub_type_desc", "Mid Year Semi Annual"}});

    EXPECT_TRUE(updateDB());
    EXPECT_TRUE(boxes->shown.empty()) << describe().toStdString();
    // Counts the pairs of group and description that belong to more than one code. DISTINCT
    // matters, because the same code listed twice with one description is no clash.
    EXPECT_EQ(scalar("SELECT count(*) FROM (SELECT 1 FROM lk_report_type GROUP BY group_code, \"Desc\" "
                     "HAVING count(DISTINCT Code) > 1)").toLong(), 0);
    // A code may occur in several rows. Joining its distinct descriptions gives a single text if
    // they agree and a comma-separated list if they do not, so a row that was missed fails the
    // comparison.
    auto descriptionOf = [&](const char* code) {
        return scalar("SELECT group_concat(DISTINCT \"Desc\") FROM lk_report_type WHERE Code = ?", {QString(code)}).text();
    };
    EXPECT_EQ(descriptionOf("MYSA"), "Mid Year Semi Annual");
    EXPECT_EQ(descriptionOf("MDYR"), "Mid Year Report");
    EXPECT_EQ(descriptionOf("YESA"), "Year End Semi Annual");
    EXPECT_EQ(descriptionOf("YRND"), "Year End Report");
    // The report holds its own copy of the description, so replacing the lookup rows must not
    // reach it.
    EXPECT_EQ(scalar("SELECT Sub_type_desc FROM comm_report_new WHERE unique_id = ?", {r}).text(), "Mid Year Semi Annual");
}

// A book the structure step refuses (here one of a newer version) gets none of the data fixes
// either: they would rewrite its rows one statement at a time.
TEST_F(Upgrade, ABookTheUpdaterRefusesIsNotFixedEither)
{
    // Both rows are ones the fixes would change in an accepted book: the receipt would become GEN
    // and lose its link, and the name would get a W. Without them an unchanged file would prove
    // little.
    insert("receipts", {{"type_code", "GNS"}, {"trans_date", "2024-05-01"}, {"gns_link", 42}});
    insert("name_info", {{"Last_name", "SMITH"}});
    // Version 45 is one above the 44 the template brings, which makes the book newer than the
    // program.
    exec("INSERT INTO system (db_version, last_modified_date, update_date) VALUES (45, '2027-03-01', '2027-03-01')");
    // The global connections are let go first, so the bytes read next are those of a file they no
    // longer hold open.
    modGlobal::ReleaseGlobals();
    QFile f(dataFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();

    EXPECT_FALSE(updateDB());
    EXPECT_TRUE(boxes->shown.empty()) << describe().toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Comparing bytes is stricter than comparing rows: a write that put the same values back could
    // still alter SQLite's own bookkeeping in the file.
    EXPECT_EQ(f.readAll(), before);
}

// For each child table committee_id serves as a label for the kind of key: 1 a stored parent, 2 a
// parent marked deleted, 3 a key no parent has, 4 no key. Only kind 3 may go, so what is left can
// be read straight from the labels.
TEST_F(Upgrade, ChildRowsUnderAKeyNoRowHasGoAndEveryOtherStays)
{
    struct Case {
        const char* table;
        const char* key;
        const char* parent;
        bool deletable;   // the parent table marks rows deleted
    };
    const Case cases[] = {
        {"debts_incurred_items", "debt_id", "debts", true},
        {"receipts_endorsers", "receipt_id", "receipts", true},
        {"receipts_gns_items", "receipt_id", "receipts", true},
        {"gns_items", "gns_id", "gns", true},
        {"expenditure_items", "expenditure_id", "expenditures", true},
        {"exempt_sales_items", "exempt_sale_id", "exempt_sales", true},
        {"comm_report_account", "report_id", "comm_report_new", false},
        {"comm_report_exempt_sale", "Report_id", "comm_report_new", false},
        {"report_exempt_sale_item", "Report_id", "comm_report_new", false},
    };
    for (const Case& c : cases) {
        const long stored = insert(c.parent, {{"committee_id", 1}});
        insert(c.table, {{c.key, stored}, {"committee_id", 1}});
        // A parent with date_deleted set is still a row in its table, so its children must stay. A
        // cleanup that looked for undeleted parents only would lose them.
        if (c.deletable)
            insert(c.table, {{c.key, insert(c.parent, {{"committee_id", 2}, {"date_deleted", "2026-01-05"}})}, {"committee_id", 2}});
        // The key a window reserved for its new row, which was never stored.
        insert(c.table, {{c.key, stored + 1000}, {"committee_id", 3}});
        // A child without a key is not the same as one under a missing key. In SQL a null compared
        // with NOT IN or <> is not true, and the result here is that such a row stays.
        insert(c.table, {{c.key, tw::Value()}, {"committee_id", 4}});
    }

    EXPECT_TRUE(updateDB());
    EXPECT_TRUE(boxes->shown.empty()) << describe().toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        QStringList left;
        auto rs = query(QString("SELECT committee_id FROM %1 ORDER BY committee_id").arg(c.table));
        for (; !rs->eof(); rs->moveNext())
            left << rs->field(0).text();
        EXPECT_EQ(left, c.deletable ? QStringList({"1", "2", "4"}) : QStringList({"1", "4"}));
    }
}

// A committee's rows may hang on the key of a committee or on a group number, so the cleanup has
// to accept both. Key 0 is kept as well; only the reserved key, which matches neither, loses its
// rows.
TEST_F(Upgrade, ACommitteesRowsUnderAKeyNoCommitteeHasGoAndItsNamesStay)
{
    // A committee stored, one of older books known by its group alone, and the key the committee
    // window reserved for a new committee the program was killed before storing.
    const long stored = addCommittee({{"Comm_name", "FRIENDS OF ANN"}});
    // The group lies far above the existing keys, so it cannot be mistaken for the key of a stored
    // committee. If the last key were 1, the group would be 501, the second committee 2 and the
    // pending key 3.
    const long group = lastKey("comm_info") + 500;
    insert("comm_info", {{"Comm_name", "FRIENDS OF BOB"}, {"Group_id", group}});
    // Read after the second insert, or it would be the key that committee has just taken.
    const long pending = lastKey("comm_info") + 1;
    const long treasurer = addPerson("TERRY", "TELLER");
    const long name = addName("FRIENDS OF CAROL");
    const std::pair<const char*, Cols> rows[] = {
        {"comm_officer", {{"name_code", "TRS"}, {"Name_ID", treasurer}}},
        {"comm_account", {{"account_code", "CHK1"}}},
        {"comm_public_finance", {{"office_code", "GOV"}}},
        {"comm_election", {{"election_type_code", "GEN"}}},
        {"x_comm_name", {{"Name_ID", name}}},
    };
    for (const auto& [table, cols] : rows)
        for (const long key : {stored, group, pending, 0L}) {
            // A copy, because the same columns are stored under four different keys and the shared
            // row must not keep the key of the round before.
            Cols all = cols;
            merge(all, {{"committee_id", key}});
            insert(table, all);
        }

    EXPECT_TRUE(updateDB());
    EXPECT_TRUE(boxes->shown.empty()) << describe().toStdString();
    for (const auto& [table, cols] : rows) {
        SCOPED_TRACE(table);
        EXPECT_EQ(rowTexts(QString("SELECT committee_id FROM %1 ORDER BY committee_id").arg(table)),
                  QStringList({"0", QString::number(stored), QString::number(group)}));
    }
    // The officer and name links under the pending key are gone, but the people and names they
    // pointed to are records of their own and must remain.
    EXPECT_EQ(count("name_info", "unique_id IN (?, ?)", {treasurer, name}), 2);
}

// The name is copied only if the item has none, the debt is of type BY and the debt has a name
// itself. Each case breaks at most one of these.
TEST_F(Upgrade, IncurredItemsWithoutANameTakeTheirBorrowedDebtsName)
{
    const long by = insert("debts", {{"type_code", "BY"}, {"Name_ID", 11}});
    const long other = insert("debts", {{"type_code", "OD"}, {"Name_ID", 12}});
    const long nameless = insert("debts", {{"type_code", "BY"}, {"Name_ID", tw::Value()}});
    struct Case {
        long debt;
        tw::Value name;
        tw::Value after;
    };
    // Zero, null and a negative number all count as no name and become 11, while 5 is a real name
    // and stays. In the last two cases the 0 stays 0: the debt is of another type, or it has
    // nothing to lend.
    const Case cases[] = {{by, 0, 11}, {by, tw::Value(), 11}, {by, -3, 11}, {by, 5, 5},
                          {other, 0, 0}, {nameless, 0, 0}};
    std::vector<long> ids;
    for (const Case& c : cases)
        ids.push_back(insert("debts_incurred_items", {{"debt_id", c.debt}, {"Name_ID", c.name}}));

    EXPECT_TRUE(updateDB());
    EXPECT_TRUE(boxes->shown.empty()) << describe().toStdString();
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(scalar("SELECT Name_ID FROM debts_incurred_items WHERE unique_id = ?", {tw::Value(ids[i])}), cases[i].after);
    }
}

// Two things are checked together: the fix looks at the declared length 15 and nothing else, so
// TEXT(20) is untouched, and it does not depend on the structure step having succeeded.
TEST_F(Upgrade, ThePhoneFixWidensFifteenOnlyAndRunsWhenTheStructureStepFailed)
{
    redeclare("2002_Report_Receipt_Individual", "report_id INTEGER, Phone TEXT(15) COLLATE NOCASE, Phone2 TEXT(20)");
    exec("INSERT INTO \"2002_Report_Receipt_Individual\" (report_id, Phone, Phone2) VALUES (4, '(555) 123-4567', 'x')");
    // If the table is rebuilt to change the type, its indexes have to be made again; a plain drop
    // and create would lose this one.
    exec("CREATE INDEX ix_rri_report ON \"2002_Report_Receipt_Individual\" (report_id)");
    breakTemplate();

    EXPECT_FALSE(updateDB());
    // The false result alone tells of the failed template. The updater shows no box for it; that
    // is left to the start-up code.
    EXPECT_TRUE(boxes->shown.empty()) << describe().toStdString();
    EXPECT_EQ(typeOf("2002_Report_Receipt_Individual", "Phone"), "TEXT(16)");
    EXPECT_EQ(typeOf("2002_Report_Receipt_Individual", "Phone2"), "TEXT(20)");
    EXPECT_EQ(scalar("SELECT Phone FROM \"2002_Report_Receipt_Individual\" WHERE report_id = 4").text(), "(555) 123-4567");
    // Looks the row up by its phone number, so the widened column must still be searchable by
    // value and must hold the row just once.
    EXPECT_EQ(scalar("SELECT count(*) FROM \"2002_Report_Receipt_Individual\" WHERE Phone = '(555) 123-4567'").toLong(), 1);
    EXPECT_FALSE(scalar("SELECT 1 FROM sqlite_schema WHERE name = 'ix_rri_report'").isNull());
}

TEST_F(Upgrade, AMissingPrintTableEndsThePhoneFixWithItsBox)
{
    exec("DROP TABLE \"2002_48_Hour_Notice\"");   // the first pair
    // This column would become TEXT(16) if the fix got as far as this table, so finding it
    // unchanged shows that the fix stopped at the missing one.
    redeclare("2002_Report_Receipt", "Phone TEXT(15)");
    breakTemplate();

    EXPECT_FALSE(updateDB());
    // The box belongs to the phone fix. The broken template adds none, as the test before this one
    // shows.
    ASSERT_EQ(boxes->shown.size(), 1u) << describe().toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error changing phone field lengths.\r\n"));
    EXPECT_TRUE(boxes->shown[0].text.contains("[clsDB_Updates.UpdatePhoneFieldLengths]"));
    EXPECT_EQ(typeOf("2002_Report_Receipt", "Phone"), "TEXT(15)");   // later pairs are not examined
}

TEST_F(Upgrade, AFailedUpgradeIsReportedOnceAndTheMainWindowStillOpens)
{
    breakTemplate();
    int shown = 0;
    modGlobal::StartupHooks h;
    // Start-up reaches the upgrade and the main window through these hooks, so Main can be run
    // here with a counter in place of the window.
    h.runUpgrade = [this] { return updateDB(); };
    h.showMainWindow = [&] { ++shown; };
    modGlobal::SetStartupHooks(h);
    modGlobal::ReleaseGlobals();

    // Main returns true although the upgrade returned false: a failed upgrade is reported and does
    // not keep the program from opening.
    EXPECT_TRUE(modGlobal::Main());
    EXPECT_EQ(shown, 1);
    // The updater stays silent about a broken template, so the one box is the one Main shows for
    // the false result.
    ASSERT_EQ(boxes->shown.size(), 1u) << describe().toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Database Updates");
    EXPECT_EQ(boxes->shown[0].text, "Could not update the database correctly.");
    EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Information);
}

// Each of the two paths is left empty in turn, first the data file's and then the template's. Both
// calls must fail before the progress message, which is why the log stays empty too.
TEST_F(Upgrade, EmptyPathsFailAtOnceWithoutAWindow)
{
    clsDB_Updates u;
    u.setCatalogName_Orig(tw::ProgramPaths::templateFile());
    EXPECT_FALSE(u.UpdateDB());
    u.setCatalogName_Data(tw::ProgramPaths::dataFile());
    u.setCatalogName_Orig(QString());
    EXPECT_FALSE(u.UpdateDB());
    EXPECT_TRUE(frmMessage::log().empty());
    EXPECT_TRUE(boxes->shown.empty());
}

// ---- the report fix, with stand-ins for the print-table builder and the sums to date ----

struct FakeSupport : ConversionReportSupport {
    // Holds the arguments of one UpdateReportSummary call by value, so they can be checked after
    // the call has returned.
    struct Summary {
        long reportId;
        bool isAmendment;
        QString name;
        long formVersion;
        QString start;
        QString aggregationStart;
    };
    // Kept outside the fake, because the updater receives the fake as a unique_ptr and may destroy
    // it before the test looks at the results.
    struct Log {
        int builders = 0;
        std::vector<Summary> summaries;
        std::vector<std::pair<long, bool>> sums;   // name ID, receipt flag
        // Holds the committee of the latest call only; earlier ones are overwritten.
        long committee = 0;
    };
    FakeSupport(Log& l, std::map<long, tw::Currency> s, std::map<long, QString> e) : log(l), sums(std::move(s)), errors(std::move(e))
    {
        ++log.builders;
    }
    bool UpdateReportSummary(long reportId, bool isAmendment, const QString& reportName, long formVersion,
                             const QString& startDate, const QString& aggregationStart) override
    {
        log.summaries.push_back({reportId, isAmendment, reportName, formVersion, startDate, aggregationStart});
        return true;
    }
    QString GetSumToDateValues(bool isReceipt, long committeeId, long nameId, const QString&, const QString&,
                               const QString&, tw::Currency&, tw::Currency& sumToDate, bool) override
    {
        // Recorded before the error check, so a name whose sum fails still counts as asked for.
        log.sums.emplace_back(nameId, isReceipt);
        log.committee = committeeId;
        // The returned text is the error and an empty text means success. On failure sumToDate is
        // not set, so a caller that ignored the error would go on with whatever amount it had
        // before.
        if (errors.count(nameId))
            return errors[nameId];   // fails, and leaves the amounts as they are
        // A name without an entry gets a default amount, because operator[] on a map creates what
        // it does not find.
        sumToDate = sums[nameId];
        return {};
    }
    Log& log;
    std::map<long, tw::Currency> sums;
    std::map<long, QString> errors;
};

// Adds a committee and one converted report for 2006 to a book with an older version, the state in
// which the report fix has work to do. Tests add contribution rows, choose the helpers and then
// run the same updateDB.
class ConversionFix : public Upgrade {
protected:
    void SetUp() override
    {
        Upgrade::SetUp();
        makeVersionOlder();
        // The organisation date lies inside the report's period, so the sums have to start on
        // 2006-03-01 and not on 2006-01-01.
        committee = insert("comm_info", {{"Comm_name", "FRIENDS OF QUIVERA"}, {"comm_type_code", "CAN"},
                                         {"comm_level_code", "S"}, {"org_date", "2006-03-01"}});
        // convert_date is what makes this a converted report for the fix: clearing it alone leaves
        // nothing to do. The amendment sequence of 1 has to reach the helper as a true flag.
        report = insert("comm_report_new", {{"Committee_id", committee}, {"report_year", 2006}, {"Sub_type_code", "ANN"},
                                            {"Sub_type_desc", "ANNUAL"}, {"start_date", "2006-01-01"},
                                            {"end_date", "2006-12-31"}, {"amendment_sequence", 1},
                                            {"is_old_report", 1}, {"convert_date", "2007-02-01"}});
    }
    // Stores one printed contribution. A null type is stored as an empty cell. The sort name pads
    // the number to three digits, so 7 becomes N007, and the rows sort by name number. The
    // starting sum of 0.7777 is one no test produces, so finding it again means that nothing was
    // written.
    long contribution(const char* type, const char* nameType, const char* state, long nameId)
    {
        return insert("1998_Report_Contributions",
                      {{"report_id", report}, {"type_code", type ? tw::Value(type) : tw::Value()}, {"name_Type_code", nameType},
                       {"state", state}, {"original_name_id", nameId}, {"name_sort", QString("N%1").arg(nameId, 3, 10, QChar('0'))},
                       {"sum_to_date", tw::Currency::fromRaw(7777)}, {"is_aggregate", 0}});
    }
    // The lambda keeps its own copies of both maps, so a builder can be made after this call has
    // returned. Only the log is shared, by way of the fixture.
    void registerSupport(std::map<long, tw::Currency> sums, std::map<long, QString> errors = {})
    {
        ConversionReportSupport::SetFactory([this, sums, errors] {
            return std::make_unique<FakeSupport>(log, sums, errors);
        });
    }
    // The column name becomes part of the SQL text, since a name cannot be bound as a parameter;
    // the key is bound.
    tw::Value cell(long id, const char* col)
    {
        return scalar(QString("SELECT %1 FROM \"1998_Report_Contributions\" WHERE unique_id = ?").arg(col), {tw::Value(id)});
    }

    long committee = 0;
    long report = 0;
    FakeSupport::Log log;
};

// One row for each reason to mark or not to mark a gift. Marked is a GEN gift from an individual
// in state QV with a sum of at most 100.00; the other rows each differ in one point.
TEST_F(ConversionFix, ContributionsGetTheirSumsAndSmallQuiveraGiftsAreMarkedAggregated)
{
    const tw::Currency hundred = tw::Currency::fromDollars(100);
    const long atLimit = contribution("GEN", "IND", "QV", 1);
    const long failed = contribution("GEN", "IND", "QV", 2);   // right after a row that had a sum
    const long over = contribution("GEN", "IND", "QV", 3);
    const long elsewhere = contribution("GEN", "IND", "NY", 4);
    const long organisation = contribution("GEN", "ORG", "QV", 5);
    const long untyped = contribution(nullptr, "IND", "QV", 6);
    const long refund = contribution("RFND", "IND", "QV", 7);
    // Name 2 has an error in place of a sum. It comes right after name 1, so an amount carried
    // over from the row before would show up as 100.00.
    registerSupport({{1, hundred}, {3, hundred + tw::Currency::fromCents(1)}, {4, tw::Currency::fromDollars(50)},
                     {5, tw::Currency::fromDollars(20)}, {6, tw::Currency::fromDollars(5)}, {7, tw::Currency::fromDollars(30)}},
                    {{2, "no such column"}});

    EXPECT_TRUE(updateDB());
    EXPECT_TRUE(boxes->shown.empty()) << describe().toStdString();

    EXPECT_EQ(log.builders, 1);
    ASSERT_EQ(log.summaries.size(), 1u);
    EXPECT_EQ(log.summaries[0].reportId, report);
    EXPECT_TRUE(log.summaries[0].isAmendment);
    // The report's name is put together from its year and its stored description.
    EXPECT_EQ(log.summaries[0].name, "2006 ANNUAL");
    EXPECT_EQ(log.summaries[0].formVersion, 2);
    // The two dates are passed in different forms, this one with leading zeros and the aggregation
    // start without. They are compared as text, so the form counts.
    EXPECT_EQ(log.summaries[0].start, "01/01/2006");
    EXPECT_EQ(log.summaries[0].aggregationStart, "3/1/2006");   // organised after the cycle began
    EXPECT_EQ(log.committee, committee);
    // All seven rows are asked for, including the one that fails and the one without a type,
    // though neither gets a new sum.
    ASSERT_EQ(log.sums.size(), 7u);
    EXPECT_EQ(log.sums[6], std::make_pair(7L, false));   // a refund reads expenditures

    struct Expect {
        long id;
        tw::Currency sum;
        bool aggregate;
    };
    // The limit itself is included: 100.00 is marked and 100.01 is not. Rows that are not marked
    // still get their sum, except the failed and the untyped one, which keep 0.7777.
    const Expect want[] = {{atLimit, hundred, true},
                           {failed, tw::Currency::fromRaw(7777), false},   // nothing written, not the row before's sum
                           {over, hundred + tw::Currency::fromCents(1), false},
                           {elsewhere, tw::Currency::fromDollars(50), false},
                           {organisation, tw::Currency::fromDollars(20), false},
                           {untyped, tw::Currency::fromRaw(7777), false},
                           {refund, tw::Currency::fromDollars(30), false}};
    for (const Expect& w : want) {
        SCOPED_TRACE(w.id);
        EXPECT_EQ(cell(w.id, "sum_to_date").toCurrency(), w.sum);
        EXPECT_EQ(cell(w.id, "is_aggregate").toBool(), w.aggregate);
    }
    // No committee stays current afterwards.
    ASSERT_TRUE(modGlobal::gCommitteeInfo);
    // The fix needs a current committee to work with and leaves the object in place with the ID 0,
    // so later code must not take the object's presence to mean that a committee is chosen.
    EXPECT_EQ(modGlobal::gCommitteeInfo->ID(), 0);
}

// The first run stores the newest version, so the second finds nothing to raise and must leave the
// reports alone.
TEST_F(ConversionFix, RunsOnlyWhenTheVersionRose)
{
    const long row = contribution("GEN", "IND", "QV", 1);
    registerSupport({{1, tw::Currency::fromDollars(10)}});
    ASSERT_TRUE(updateDB());
    EXPECT_TRUE(cell(row, "is_aggregate").toBool());

    // Puts the flag back by hand. A second pass of the fix would set it again, because 10.00 is
    // under the limit.
    exec("UPDATE \"1998_Report_Contributions\" SET is_aggregate = 0");
    ASSERT_TRUE(updateDB());   // the file is current now
    EXPECT_EQ(log.builders, 1);
    EXPECT_FALSE(cell(row, "is_aggregate").toBool());
}

TEST_F(ConversionFix, WithoutConvertedReportsNothingIsBuiltAndNoCommitteeMade)
{
    // The version is still older and helpers are registered, so the missing conversion date is the
    // only reason for the fix to do nothing.
    exec("UPDATE comm_report_new SET convert_date = NULL");
    const long row = contribution("GEN", "IND", "QV", 1);
    registerSupport({{1, tw::Currency::fromDollars(10)}});
    ASSERT_TRUE(updateDB());
    EXPECT_EQ(log.builders, 0);
    EXPECT_EQ(cell(row, "sum_to_date").toCurrency(), tw::Currency::fromRaw(7777));
    // The committee object is made only when there is a converted report, so here the pointer
    // stays empty.
    EXPECT_FALSE(modGlobal::gCommitteeInfo);
}

// The sum is 60.00 minus 40.00 plus 25.00, which makes 45.00 and is low enough to be marked.
// Losing the refund would give 85.00, and losing the earlier amount 20.00.
TEST_F(ConversionFix, TheProgramsEnginesTakeEachNamesSumFromTheBooks)
{
    // The contributor gave 60.00 in the report's year, 40.00 of it refunded, and 25.00 before the
    // program kept the books; another contributor gave nothing.
    const long gave = contribution("GEN", "IND", "QV", 1);
    const long nothing = contribution("GEN", "IND", "QV", 2);
    const long gift = insert("receipts", {{"Committee_id", committee}, {"Name_ID", 1}, {"type_code", "GEN"},
                                          {"Amount", tw::Currency::fromDollars(60)}, {"trans_date", "2006-05-01"}});
    // The refund is an expenditure that points to the receipt through receipt_link, so it has to
    // be taken off the contributor's receipts.
    insert("expenditures", {{"Committee_id", committee}, {"Name_ID", 1}, {"type_code", "RFND"}, {"receipt_link", gift},
                            {"Amount", tw::Currency::fromDollars(40)}, {"trans_date", "2006-06-01"}});
    insert("x_comm_name", {{"Committee_id", committee}, {"Name_ID", 1}, {"last_effective_date", "2006-03-01"},
                           {"pre_software_rec_amount", tw::Currency::fromDollars(25)}});
    ReportEngines::Install();
    const bool updated = updateDB();
    ASSERT_TRUE(updated);
    EXPECT_TRUE(boxes->shown.empty()) << describe().toStdString();
    EXPECT_EQ(cell(gave, "sum_to_date").toCurrency(), tw::Currency::fromDollars(45));
    EXPECT_TRUE(cell(gave, "is_aggregate").toBool());
    // A sum of zero is a result and replaces the 0.7777; only a sum that could not be worked out
    // leaves the old value.
    EXPECT_EQ(cell(nothing, "sum_to_date").toCurrency(), tw::Currency());
}

// The print-table builder asked for the summaries; the print tables themselves come later.
struct SummaryBuilder : ReportTablesBuilder {
    // The list belongs to the test and is held by reference, so it outlives the builder and
    // gathers the reports of any further builder.
    explicit SummaryBuilder(std::vector<long>& asked) : asked_(asked) {}
    bool CreateReportTable(const ReportHeader&) override { return true; }
    bool ClearReportTables(long, long) override { return true; }
    void UpdateReportSummary(long reportID, bool, const QString&, long, const QString&, const QString&, bool& ok) override
    {
        asked_.push_back(reportID);
        // This function returns nothing, so success is reported through the last argument.
        ok = true;
    }
    std::vector<long>& asked_;
};

TEST_F(ConversionFix, TheProgramsHelpersTakeTheSumsFromTheBooksAndAskForEachReportsSummary)
{
    // From 03/01/2006, when the committee was organised: 100.00 from one contributor, 100.01 from
    // another, 30.00 paid to a third who had a refund, and a contributor whose sum cannot be read.
    auto gift = [&](long name, const char* amount, const char* table = "receipts", const char* type = "GEN") {
        // The date lies after the organisation date and inside the 2006 report, so each amount
        // counts. parse gives an optional, which is read without a check because the texts are
        // fixed.
        insert(table, {{"Committee_id", committee}, {"Name_ID", name}, {"type_code", type},
                       {"Amount", *tw::Currency::parse(QString(amount))}, {"trans_date", "2006-05-01"}});
    };
    const long atLimit = contribution("GEN", "IND", "QV", 1);
    // Two gifts that together reach exactly 100.00, so the limit is tested on an added sum and not
    // on a single amount.
    gift(1, "60.00");
    gift(1, "40.00");
    const long over = contribution("GEN", "IND", "QV", 2);
    gift(2, "100.01");
    const long refund = contribution("RFND", "IND", "QV", 3);
    // The row is of type RFND, so its sum comes from expenditures and is 30.00. Reading the
    // receipts instead would give the 500.00 stored next.
    gift(3, "30.00", "expenditures", "OPER");
    gift(3, "500.00");   // what the third gave counts for receipts only
    const long unread = contribution("GEN", "IND", "QV", 4);
    gift(4, "10.00");
    // A second converted report without contributions. It must still have its summary asked for,
    // after that of the first.
    const long second = insert("comm_report_new", {{"Committee_id", committee}, {"report_year", 2007}, {"Sub_type_code", "ANN"},
                                                  {"Sub_type_desc", "ANNUAL"}, {"start_date", "2007-01-01"},
                                                  {"end_date", "2007-12-31"}, {"amendment_sequence", 0},
                                                  {"is_old_report", 1}, {"convert_date", "2008-02-01"}});
    std::vector<long> asked;
    ReportEngines::Install();
    ReportTablesBuilder::SetFactory([&] { return std::make_unique<SummaryBuilder>(asked); });
    // Refuses just the query that names X_Comm_Name, in that spelling, and has 4 as its second
    // parameter. The size is checked first because other statements may have fewer parameters.
    twtest::RefusingConnection::install([](const QString& sql, const std::vector<tw::Value>& params) {
        return sql.contains("X_Comm_Name") && params.size() > 1 && params[1].toLong() == 4;
    });
    // The amounts from before the program are read on the first connection.
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
    const bool updated = updateDB();
    // The refusal is lifted before the result is asserted. A failed ASSERT leaves the test at
    // once, and the refusal would then remain for what runs next.
    twtest::RefusingConnection::refuses() = {};
    ASSERT_TRUE(updated);

    EXPECT_EQ(asked, (std::vector<long>{report, second}));
    struct Expect {
        long id;
        tw::Currency sum;
        bool aggregate;
    };
    // The last row keeps 0.7777 although its contributor gave 10.00: if one part of the sum cannot
    // be read, the rest is not written as if it were complete.
    for (const Expect& w : {Expect{atLimit, tw::Currency::fromDollars(100), true},
                            Expect{over, *tw::Currency::parse(QString("100.01")), false},
                            Expect{refund, tw::Currency::fromDollars(30), false},
                            Expect{unread, tw::Currency::fromRaw(7777), false}}) {
        SCOPED_TRACE(w.id);
        EXPECT_EQ(cell(w.id, "sum_to_date").toCurrency(), w.sum);
        EXPECT_EQ(cell(w.id, "is_aggregate").toBool(), w.aggregate);
    }
    // The name whose amounts could not be read keeps its row, and the sums' box says why.
    ASSERT_EQ(boxes->shown.size(), 1u) << describe().toStdString();
    // One unreadable name brings a box but does not fail the upgrade, which returned true above.
    // The text in brackets names the procedure the error came from.
    EXPECT_TRUE(boxes->shown[0].text.contains("[GetSumToDateValues]")) << describe().toStdString();

    // No committee is current until the main window's chooser picks one.
    ASSERT_TRUE(modGlobal::gCommitteeInfo);
    EXPECT_EQ(modGlobal::gCommitteeInfo->ID(), 0);
    frmCommittee main;
    // Loading the window is what picks the committee, so the ID goes from 0 to that of the
    // committee the fixture stored.
    main.Load();
    EXPECT_EQ(modGlobal::gCommitteeInfo->ID(), committee);
}

// The version rises and a converted report exists, but no helpers are there to work out the sums.
// The row keeps its old sum, and the committee that was current is cleared all the same.
TEST_F(ConversionFix, WithoutHelpersOnlyTheCurrentCommitteeIsCleared)
{
    const long row = contribution("GEN", "IND", "QV", 1);
    // The object is made and loaded beforehand, so the 0 at the end is a change made by the
    // upgrade and not the state it began with.
    modGlobal::gCommitteeInfo = std::make_shared<clsCommitteeInfo>();
    modGlobal::gCommitteeInfo->setID(committee);
    ASSERT_TRUE(modGlobal::gCommitteeInfo->GetCommitteeInfo());

    ASSERT_TRUE(updateDB());
    EXPECT_EQ(cell(row, "sum_to_date").toCurrency(), tw::Currency::fromRaw(7777));
    EXPECT_EQ(modGlobal::gCommitteeInfo->ID(), 0);
}

}
