/*
 * Gives each test its own temporary program folder with databases copied from the template,
 * recording services and a fixed clock, and takes them down again afterwards. The helpers write
 * and read through gDBConnection1, so they need SetUp to have opened it or the test to do so. Row
 * helpers lay the caller's columns over defaults with merge(), insert the row and, except in
 * addPeriodReport, make it the head of its own group. SQL errors become test failures here rather
 * than return values.
 */
#include "ServiceFixture.h"

#include "BuildPaths.h"

#include "AppError.h"
#include "CurrentCommittee.h"
#include "WindowRegistry.h"
#include "clsCommitteeInfo.h"
#include "DateText.h"
#include "InstallableService.h"
#include "ProgramPaths.h"
#include "RefusingConnection.h"
#include "SqliteConnection.h"
#include "WholeFile.h"
#include "modGlobal.h"

#include <QDir>
#include <algorithm>
#include <QFile>

namespace twtest {

// A fixed moment keeps results independent of the day the tests run; the default dates the row
// helpers insert, 2000 to 2024, lie before it.
QDateTime defaultNow() { return tw::datetext::make(QDate(2026, 6, 15), QTime(10, 30, 0)); }

namespace {

// The build's template, read once for every case of the process: each case writes its own copies
// from these bytes, so no case sees what another wrote.
const QByteArray& templateBytes()
{
    // A file that cannot be opened gives empty bytes, which writeTemplate reports as a failure.
    static const QByteArray bytes = [] {
        QFile f(twtest::buildPath("TW_TEMPLATE_DB"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    return bytes;
}

// A fresh copy of the template at `path`, readable and writable by its owner only.
bool writeTemplate(const QString& path)
{
    const QByteArray& bytes = templateBytes();
    QFile f(path);
    // NewOnly makes an already existing file an error, so a copy never overwrites a database in
    // use. Empty bytes are refused too, since SQLite would accept an empty file as a database
    // without tables.
    if (bytes.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(bytes) != bytes.size())
        return false;
    f.close();
    return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

}

void ServiceFixture::SetUp()
{
    tw::db::RegisterSqliteBackend();
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    // QFile does not create folders, so this one must exist before the copies are written.
    QDir(dir_->path()).mkpath(QStringLiteral("dbs"));
    ASSERT_TRUE(writeTemplate(templateFile())) << twtest::buildPath("TW_TEMPLATE_DB").toStdString();
    if (withDataFile) {
        ASSERT_TRUE(writeTemplate(dataFile()));
    }
    tw::ProgramPaths::overrideFolder(dir_->path());

    // The raw pointer is taken before ownership moves to the service setter; it lets the test read
    // the boxes and stays valid only while that service is installed. The progress log and the
    // clock follow the same pattern.
    auto b = std::make_unique<tw::ui::ScriptedMessageService>();
    boxes = b.get();
    tw::ui::setMessageService(std::move(b));
    auto p = std::make_unique<RecordingProgress>();
    progressLog = p.get();
    tw::ui::setProgressService(std::move(p));
    auto c = std::make_unique<tw::FixedClock>(defaultNow());
    fixedClock = c.get();
    tw::setClock(std::move(c));

    CurrentCommittee::Set(0, QString());
    tw::windows().clear();
    modGlobal::gUpperCaseInput = true;
    // Opened last, once the files, folder, services and clock are in place. A test that clears
    // either flag starts without these connections, and exec() and query() then fail until it
    // opens one.
    if (withDataFile && openConnections) {
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false));
    }
}

void ServiceFixture::TearDown()
{
    // The globals go first, while the folder and the services they may have used still exist.
    modGlobal::ReleaseGlobals();
    CurrentCommittee::Set(0, QString());
    tw::windows().clear();
    ResetInstalledServices();
    // These pickers are static and would outlive the test. Once empty, a RefusingConnection passes
    // every statement on to SQLite.
    RefusingConnection::refuses() = {};
    RefusingConnection::failsReads() = {};
    RefusingConnection::refusesAsStatement() = {};
    tw::ui::setMessageService(nullptr);
    tw::ui::setProgressService(nullptr);
    tw::WholeFile::setOpener({});
    tw::ui::setPauseService(nullptr);
    tw::setClock(nullptr);
    // The objects behind these pointers belonged to the services just dropped; setToday() relies
    // on the null to do nothing.
    boxes = nullptr;
    progressLog = nullptr;
    fixedClock = nullptr;
    tw::ProgramPaths::overrideFolder(QString());
    // Destroying the QTemporaryDir deletes the folder with both databases, so it comes after
    // everything that might hold them open.
    dir_.reset();
}

void ServiceFixture::uninstallAll() { ResetInstalledServices(); }

void ServiceFixture::failReads(const QString& sqlPart, ReadFault fault)
{
    // The match is case-sensitive and covers any statement holding the text, writes included:
    // "FROM receipts" does not catch "from receipts". The empty first picker also drops any
    // refusals set earlier.
    RefusingConnection::install({}, [sqlPart, fault](const QString& sql, const std::vector<tw::Value>&) {
        return sql.contains(sqlPart) ? fault : ReadFault::None;
    });
    // install() affects only connections created later, so both are set up again here.
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false));
}

QString ServiceFixture::folder() const { return dir_->path(); }
QString ServiceFixture::dataFile() const { return dir_->path() + QStringLiteral("/dbs/tw_data.mdb"); }
QString ServiceFixture::templateFile() const { return dir_->path() + QStringLiteral("/dbs/tw_data_empty.mdb"); }

void ServiceFixture::exec(const QString& sql, const std::vector<tw::Value>& params)
{
    // A failed ASSERT leaves only exec(), not its caller, so the code after a failed call still
    // runs.
    ASSERT_TRUE(modGlobal::gDBConnection1) << "no connection";
    tw::db::RecordsetPtr rs;
    const QString e = modGlobal::gDBConnection1->ExecuteSql(sql, params, rs, true, false);
    ASSERT_TRUE(e.isEmpty()) << e.toStdString() << "\n" << sql.toStdString();
}

tw::Value ServiceFixture::scalar(const QString& sql, const std::vector<tw::Value>& params)
{
    auto rs = query(sql, params);
    // No row and a failed query both give an empty Value; only the failure is recorded, by
    // query().
    if (!rs || rs->eof())
        return {};
    return rs->field(0).value();
}

tw::db::RecordsetPtr ServiceFixture::query(const QString& sql, const std::vector<tw::Value>& params)
{
    tw::db::RecordsetPtr rs;
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded and a
    // null recordset returned; callers must test for it.
    EXPECT_TRUE(modGlobal::gDBConnection1) << "no connection";
    if (!modGlobal::gDBConnection1)
        return rs;
    const QString e = modGlobal::gDBConnection1->ExecuteSql(sql, params, rs, true, true);
    EXPECT_TRUE(e.isEmpty()) << e.toStdString() << "\n" << sql.toStdString();
    return rs;
}

long ServiceFixture::insert(const QString& table, const std::vector<std::pair<QString, tw::Value>>& cols)
{
    QStringList names, marks;
    std::vector<tw::Value> vals;
    for (const auto& [n, v] : cols) {
        names << n;
        marks << QStringLiteral("?");
        vals.push_back(v);
    }
    // Only the values are bound; the names go into the text as they are. Columns a and b of t give
    // INSERT INTO "t" (a,b) VALUES (?,?). At least one column is needed, as SQLite takes no empty
    // list.
    const QString sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u','));
    exec(sql, vals);
    // Must directly follow the insert on the same connection. If the insert failed, this gives the
    // key of an earlier one, or 0 when there was none.
    return long(scalar(QStringLiteral("SELECT last_insert_rowid()")).toLong());
}

void ServiceFixture::setToday(const QDateTime& now)
{
    if (fixedClock)
        fixedClock->set(now);
}

void ServiceFixture::merge(Cols& cols, Cols more)
{
    for (auto& [k, v] : more) {
        // SQLite column names ignore case, so "date_effective" must replace a default
        // "Date_effective" instead of listing the column twice. The default's spelling and place
        // are kept, and the last of several values for one column wins.
        auto it = std::find_if(cols.begin(), cols.end(),
                               [&k](const auto& c) { return c.first.compare(k, Qt::CaseInsensitive) == 0; });
        if (it != cols.end())
            it->second = std::move(v);
        else
            cols.push_back({std::move(k), std::move(v)});
    }
}

long ServiceFixture::addName(const QString& orgName, bool isOrg, Cols more)
{
    Cols cols{{"Date_effective", "2000-01-01"}, {"is_org", isOrg}, {"org_name", orgName}};
    merge(cols, std::move(more));
    const long id = insert("name_info", cols);
    // The key is known only after the insert, hence the second statement. It also overwrites a
    // Group_id given in `more`, so a row for another row's group needs an update afterwards; the
    // other helpers that set Group_id behave alike.
    exec("UPDATE name_info SET Group_id = unique_id WHERE unique_id = ?", {id});
    return id;
}

long ServiceFixture::addPerson(const QString& first, const QString& last, Cols more)
{
    Cols cols{{"first_name", first}, {"last_name", last}};
    merge(cols, std::move(more));
    // The merged columns are laid over addName's defaults in turn, so the caller can still change
    // is_org or the effective date.
    return addName(QString(), false, cols);
}

long ServiceFixture::addCommittee(Cols row)
{
    Cols cols{{"org_type_code", "C"},
              {"Date_entered", "2020-01-01 09:00:00"},
              {"Date_effective", "2020-01-01 09:00:00"},
              {"date_last_modified", "2020-01-01 09:00:00"}};
    merge(cols, std::move(row));
    const long id = insert("comm_info", cols);
    exec("UPDATE comm_info SET Group_id = unique_id WHERE unique_id = ?", {id});
    return id;
}

long ServiceFixture::addAccount(long committee, const QString& code, Cols more)
{
    // addName runs while the defaults are built, so each account also adds a name_info row, even
    // when `more` brings its own name_id; tests that count names must allow for it.
    Cols cols{{"committee_id", committee}, {"account_code", code}, {"name_id", addName("FIRST BANK")},
              {"account_type", "CHECKING"}, {"account_type_code", "CHK"}, {"account_number", "1234"},
              {"open_date", "2020-01-01"}, {"date_entered", "2020-01-01"}, {"date_effective", "2020-01-01 09:00:00"}};
    merge(cols, std::move(more));
    const long id = insert("comm_account", cols);
    exec("UPDATE comm_account SET Group_id = unique_id WHERE unique_id = ?", {id});
    return id;
}

long ServiceFixture::addOfficerRow(long committee, const QString& code, long nameID, Cols more)
{
    Cols cols{{"committee_id", committee}, {"name_code", code}, {"name_id", nameID},
              {"date_entered", "2020-01-01"}, {"date_effective", "2020-01-01 09:00:00"}};
    merge(cols, std::move(more));
    const long id = insert("comm_officer", cols);
    exec("UPDATE comm_officer SET Group_id = unique_id WHERE unique_id = ?", {id});
    return id;
}

long ServiceFixture::addBookRow(const QString& table, long committee, Cols cols)
{
    // The table must have Committee_id, Date_effective, Group_id and unique_id.
    Cols all{{"Committee_id", committee}, {"Date_effective", "2020-01-01"}};
    merge(all, std::move(cols));
    const long id = insert(table, all);
    exec(QString("UPDATE %1 SET Group_id = unique_id WHERE unique_id = ?").arg(table), {id});
    return id;
}

long ServiceFixture::addReport(long committee, Cols more)
{
    // The defaults describe one consistent period, the first quarter of 2024. Changing only the
    // dates leaves the year, sub-type and description as they are.
    Cols cols{{"Committee_id", committee}, {"report_year", 2024}, {"type_code", "DIS"}, {"Sub_type_code", "QTR1"},
              {"Sub_type_desc", "FIRST QUARTER"}, {"amendment_sequence", 0}, {"start_date", "2024-01-01"},
              {"end_date", "2024-03-31"}, {"form_version_Code", "2007"}, {"has_updated_info", false}};
    merge(cols, std::move(more));
    const long id = insert("comm_report_new", cols);
    exec("UPDATE comm_report_new SET Group_id = unique_id WHERE unique_id = ?", {id});
    return id;
}

long ServiceFixture::addFlaggedReport(long committee, Cols more)
{
    Cols cols{{"has_updated_info", true}};
    merge(cols, std::move(more));
    return addReport(committee, std::move(cols));
}

long ServiceFixture::addPeriodReport(long committee, const QString& start, const QString& end, Cols more)
{
    // Year, type and amendment are left to the table's own defaults unless given, and Group_id is
    // not set, unlike in addReport.
    Cols cols{{"Committee_id", committee}, {"start_date", start}, {"end_date", end}, {"has_updated_info", false}};
    merge(cols, std::move(more));
    return insert("comm_report_new", cols);
}

bool ServiceFixture::flagged(long reportID)
{
    return scalar("SELECT has_updated_info FROM comm_report_new WHERE unique_id = ?", {reportID}).toBool();
}

long ServiceFixture::count(const QString& table, const QString& where, const std::vector<tw::Value>& params)
{
    // The condition cannot be empty; pass one such as 1=1 to count all rows.
    return long(scalar(QString("SELECT count(*) FROM %1 WHERE %2").arg(table, where), params).toLong());
}

long ServiceFixture::lastKey(const QString& table)
{
    // sqlite_sequence keeps the highest key an AUTOINCREMENT table has given out, even after its
    // row is deleted: with keys 1 to 5 and row 5 deleted this gives 5, newestKey 4. The name is
    // compared case-sensitively, and a table not recorded there gives 0.
    return long(scalar("SELECT ifnull(max(seq), 0) FROM sqlite_sequence WHERE name = ?", {table}).toLong());
}

long ServiceFixture::newestKey(const QString& table)
{
    return long(scalar(QString("SELECT ifnull(max(unique_id), 0) FROM %1").arg(table)).toLong());
}

QStringList ServiceFixture::rowTexts(const QString& sql, const std::vector<tw::Value>& params)
{
    QStringList out;
    auto rs = query(sql, params);
    for (; rs && !rs->eof(); rs->moveNext()) {
        QStringList cells;
        // NULL is spelled out to tell it from empty text: 7, null and A become 7|NULL|A. Rows keep
        // the query's order, so comparisons need an ORDER BY.
        for (int i = 0; i < rs->fieldCount(); ++i)
            cells << (rs->field(i).isNull() ? QStringLiteral("NULL") : rs->field(i).text());
        out << cells.join(u'|');
    }
    return out;
}

void ServiceFixture::chooseCommittee(long id)
{
    auto ci = std::make_shared<clsCommitteeInfo>();
    ci->setID(id);
    // The globals change only after the committee has loaded; on failure the earlier choice stays.
    // Both are then set together so that they name the same committee.
    ASSERT_TRUE(ci->GetCommitteeInfo());
    modGlobal::gCommitteeInfo = ci;
    CurrentCommittee::Set(id, ci->Tav_ID());
}

QString describeBoxes(const tw::ui::ScriptedMessageService& s)
{
    QString out;
    // One line per box in the order shown, and an empty text when there was none.
    for (const auto& b : s.shown)
        out += QStringLiteral("[%1] %2\n").arg(b.title, b.text);
    return out;
}

}
