/*
 * Opens the data file as `main`, attaches the template read-only as `tpl`, and works out what to
 * change by comparing the two schemas and then the rows of the tables the template lists. Update
 * owns the connection and the one write transaction; Run works inside it and appends to Update's
 * lists of changes and kept columns. Tables come first, because indexes, views and triggers may
 * name columns that were only just added, and template rows come last. An exception raised during
 * the work ends in Update as a rollback, an error text and false.
 */
#include "DatabaseUpdater.h"

#include "AppError.h"
#include "BookCheck.h"
#include "BookMark.h"
#include "SqliteConnection.h"
#include "SqliteQuery.h"
#include "TableDefinition.h"
#include "TableRebuild.h"

#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

#include <map>

namespace tw::db {

namespace {

const QString kSource = QStringLiteral("DatabaseUpdater");

// Does not return: the exception unwinds to the catch in Update, which rolls back whatever the
// transaction has done so far.
[[noreturn]] void fail(const QString& what) { raiseError(err::DbGeneric, kSource, what); }

// One row of sqlite_schema. The fields stand in the order objects() selects them, because it fills
// them by position.
struct SchemaObject {
    QString type;
    QString name;
    QString table;
    QString sql;
};

struct ColumnInfoRow {
    QString name;
    QString type;
    // False for generated and hidden columns: they exist for the structure comparison, but rows
    // cannot be copied into them by name.
    bool stored = true;
};

// What to do with a column whose declared type differs between the data file and the template.
enum class TypeChoice { Same, Adopt, Keep };

// Decides by affinity first, then by text width. With VARCHAR(50) in the file and VARCHAR(100) in
// the template the answer is Adopt; the other way round it is Keep, as 50 < 100.
TypeChoice chooseType(const QString& dataType, const QString& templateType)
{
    if (normalizedType(dataType) == normalizedType(templateType))
        return TypeChoice::Same;
    // Another kind of value would convert what is stored ("00123" into 123): keep the file's.
    if (affinityOf(dataType) != affinityOf(templateType))
        return TypeChoice::Keep;
    if (affinityOf(dataType) == u"TEXT") {
        // Never narrow a text: the windows cut what is longer than the declared width.
        const auto have = textWidthOf(dataType);
        const auto want = textWidthOf(templateType);
        // A text declared without a width has no limit, so a template width could only narrow it.
        // The opposite case, a width in the file and none in the template, passes both tests and
        // is adopted.
        if (!have)
            return TypeChoice::Keep;
        if (want && *want < *have)
            return TypeChoice::Keep;
    }
    return TypeChoice::Adopt;
}

class Run {
public:
    // Keeps references to the two lists, so both must outlive the Run; what it appends is seen by
    // the caller at once.
    Run(sqlite3* db, QStringList& changes, QStringList& kept) : db_(db), changes_(changes), kept_(kept) {}

    void syncTables()
    {
        // Keyed by lower-case name because SQLite compares table names without regard to case; the
        // stored object keeps the file's own spelling for later statements.
        std::map<QString, SchemaObject> data;
        for (const SchemaObject& o : objects(QStringLiteral("main"), QStringLiteral("table")))
            data[o.name.toLower()] = o;
        for (const SchemaObject& t : objects(QStringLiteral("tpl"), QStringLiteral("table"))) {
            const auto it = data.find(t.name.toLower());
            if (it == data.end()) {
                // sqlite_schema keeps the CREATE text without a schema name, so running the
                // template's text unchanged creates the table in `main`, not in `tpl`.
                execOrThrow(db_, t.sql);
                changes_ << QStringLiteral("added table %1").arg(t.name);
            } else if (!isVirtual(t.sql) && !isVirtual(it->second.sql)) {
                syncColumns(it->second, t);
            }
        }
    }

    // Indexes, views and triggers hold no data: a missing or different one is made as the template has it.
    void syncDependents(const QString& type)
    {
        // Read afresh on each call, so a pass sees what earlier passes did. Dropping a view also
        // drops its triggers; the trigger pass, run after the view pass, then finds them missing
        // and creates the template's again.
        std::map<QString, SchemaObject> data;
        for (const SchemaObject& o : objects(QStringLiteral("main"), type))
            data[o.name.toLower()] = o;
        for (const SchemaObject& t : objects(QStringLiteral("tpl"), type)) {
            const auto it = data.find(t.name.toLower());
            if (it != data.end()) {
                // The normalized texts are compared, so an object whose definition already agrees
                // is neither dropped nor built again.
                if (normalizedSql(it->second.sql) == normalizedSql(t.sql))
                    continue;
                execOrThrow(db_, QStringLiteral("DROP %1 main.%2").arg(type.toUpper(), quoteIdentifier(it->second.name)));
            }
            execOrThrow(db_, t.sql);
            changes_ << QStringLiteral("%1 %2 %3").arg(it == data.end() ? QStringLiteral("added") : QStringLiteral("replaced"), type, t.name);
        }
    }

    void syncTemplateRows()
    {
        // The whole list is read before any row is written. The list table goes first with a fixed
        // "replace", so the file's copy of it follows the template too. A template without that
        // table leaves all rows untouched.
        std::vector<std::pair<QString, QString>> owned;
        if (hasTable(QStringLiteral("tpl"), QStringLiteral("tw_template_tables"))) {
            owned.emplace_back(QStringLiteral("tw_template_tables"), QStringLiteral("replace"));
            for (const Row& r : QueryRows(db_, QStringLiteral("SELECT name, policy FROM tpl.tw_template_tables ORDER BY rowid")))
                owned.emplace_back(r[0].text(), r[1].text().trimmed().toLower());
        }
        for (const auto& [table, policy] : owned) {
            if (!hasTable(QStringLiteral("tpl"), table))
                continue;
            // An unknown policy raises instead of being skipped, which undoes the structure
            // changes made earlier in the same transaction as well.
            if (policy == u"replace")
                replaceRows(table);
            else if (policy == u"add_missing")
                addMissingRows(table);
            else
                fail(QStringLiteral("The template names an unknown policy '%1' for table %2.").arg(policy, table));
        }
    }

    // The current version: the row with the latest last_modified_date, then the latest update_date.
    int64_t currentVersion()
    {
        if (!hasTable(QStringLiteral("main"), QStringLiteral("system")))
            return 0;
        return QueryValue(db_, QStringLiteral("SELECT db_version FROM main.system "
                                              "ORDER BY last_modified_date DESC, update_date DESC LIMIT 1"))
            .toLong();
    }

private:
    static bool isVirtual(const QString& sql)
    {
        return sql.simplified().startsWith(QStringLiteral("CREATE VIRTUAL"), Qt::CaseInsensitive);
    }

    std::vector<SchemaObject> objects(const QString& schema, const QString& type)
    {
        std::vector<SchemaObject> out;
        // Indexes SQLite makes itself for UNIQUE or PRIMARY KEY have no SQL text and are left out,
        // as are its internal sqlite_ tables. The underscore is escaped because LIKE would
        // otherwise match any character there. Rowid order keeps the order in which the schema
        // lists its objects.
        const auto rows = QueryRows(db_, QStringLiteral("SELECT type, name, tbl_name, sql FROM %1.sqlite_schema "
                                                        "WHERE type = ? AND sql IS NOT NULL "
                                                        "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid")
                                             .arg(schema),
                                    {Value(type)});
        for (const Row& r : rows)
            out.push_back({r[0].text(), r[1].text(), r[2].text(), r[3].text()});
        return out;
    }

    bool hasTable(const QString& schema, const QString& table)
    {
        // With no matching row the value is null, which is what tells "absent" from the selected
        // 1.
        return !QueryValue(db_, QStringLiteral("SELECT 1 FROM %1.sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE").arg(schema),
                           {Value(table)})
                    .isNull();
    }

    std::vector<ColumnInfoRow> columnsOf(const QString& schema, const QString& table)
    {
        std::vector<ColumnInfoRow> out;
        // table_xinfo also lists generated and hidden columns, with a non-zero `hidden`; plain
        // table_info omits them, and syncColumns would then take them for missing.
        for (const Row& r : QueryRows(db_, QStringLiteral("SELECT name, type, hidden FROM pragma_table_xinfo(?, ?)"),
                                      {Value(table), Value(schema)}))
            out.push_back({r[0].text(), r[1].text(), r[2].toLong() == 0});
        return out;
    }

    // The result points into `cols`, so it is valid only while that vector lives unchanged; null
    // means no such column.
    static const ColumnInfoRow* find(const std::vector<ColumnInfoRow>& cols, const QString& name)
    {
        for (const ColumnInfoRow& c : cols)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    }

    // Sorts the template's columns into missing, same, adopted and kept, then takes the cheapest
    // way: ALTER TABLE when columns are only missing, a rebuild when a declared type must change.
    // Columns only the file has are not looked at here; rebuildTo carries them over.
    void syncColumns(const SchemaObject& data, const SchemaObject& tpl)
    {
        const auto tplDef = TableDefinition::parse(tpl.sql);
        if (!tplDef)
            fail(QStringLiteral("The template's definition of table %1 cannot be read.").arg(tpl.name));
        const auto dataCols = columnsOf(QStringLiteral("main"), data.name);

        std::vector<const ColumnDefinition*> missing;
        QStringList keptHere;
        bool rebuild = false;
        for (const ColumnDefinition& c : tplDef->columns) {
            const ColumnInfoRow* have = find(dataCols, c.name);
            if (!have) {
                missing.push_back(&c);
                continue;
            }
            switch (chooseType(have->type, c.type)) {
            case TypeChoice::Same: break;
            case TypeChoice::Adopt: rebuild = true; break;
            case TypeChoice::Keep:
                keptHere << have->name;
                kept_ << QStringLiteral("%1.%2 %3 (template %4)").arg(data.name, have->name, have->type, c.type);
                break;
            }
        }
        // When a rebuild is already due, the missing columns are not added one by one, since the
        // rebuilt table has them from the template.
        if (!rebuild) {
            for (const ColumnDefinition* c : missing) {
                if (!addColumn(data.name, *c)) {
                    rebuild = true;   // SQLite cannot add such a column in place
                    break;
                }
            }
        }
        if (rebuild)
            rebuildTo(data, *tplDef, keptHere);
    }

    // Returns false when the ALTER fails, for instance for a NOT NULL column without a default,
    // and leaves the table as it was so that the caller can rebuild it.
    bool addColumn(const QString& table, const ColumnDefinition& c)
    {
        execOrThrow(db_, QStringLiteral("SAVEPOINT tw_add_column"));
        const QByteArray sql = QStringLiteral("ALTER TABLE main.%1 ADD COLUMN %2").arg(quoteIdentifier(table), c.sql()).toUtf8();
        const bool ok = sqlite3_exec(db_, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok)
            sqlite3_exec(db_, "ROLLBACK TO tw_add_column", nullptr, nullptr, nullptr);
        // Needed after a failure too: ROLLBACK TO undoes the work but leaves the savepoint open.
        execOrThrow(db_, QStringLiteral("RELEASE tw_add_column"));
        if (ok)
            changes_ << QStringLiteral("added column %1.%2").arg(table, c.name);
        return ok;
    }

    // The template's shape, with the file's declaration for the columns kept as they were and
    // the file's own columns after the template's.
    void rebuildTo(const SchemaObject& data, const TableDefinition& tplDef, const QStringList& keptHere)
    {
        // This is the text read before any column was added in place. Such columns are absent from
        // it but present in the template's definition, so the target still has them.
        const auto dataDef = TableDefinition::parse(data.sql);
        if (!dataDef)
            fail(QStringLiteral("The definition of table %1 cannot be read.").arg(data.name));
        TableDefinition target = tplDef;
        // Example: the file has a VARCHAR(100) and x, the template a VARCHAR(50) and b. Column a
        // was kept, so the target is a VARCHAR(100), b, x. A kept column takes the file's whole
        // definition, not just its type.
        for (ColumnDefinition& c : target.columns) {
            const int i = dataDef->indexOf(c.name);
            if (i >= 0 && keptHere.contains(c.name, Qt::CaseInsensitive))
                c = dataDef->columns[size_t(i)];
        }
        for (const ColumnDefinition& c : dataDef->columns)
            if (target.indexOf(c.name) < 0)
                target.columns.push_back(c);
        RebuildTable(db_, data.name, target);
        changes_ << QStringLiteral("rebuilt table %1").arg(data.name);
    }

    // Columns both tables store, named as the template names them.
    QStringList sharedColumns(const QString& table)
    {
        const auto dataCols = columnsOf(QStringLiteral("main"), table);
        QStringList out;
        for (const ColumnInfoRow& c : columnsOf(QStringLiteral("tpl"), table)) {
            const ColumnInfoRow* have = find(dataCols, c.name);
            // Generated columns are left out on either side, because SQLite refuses an INSERT that
            // names one. The names returned are already quoted, so callers must not quote them
            // again.
            if (c.stored && have && have->stored)
                out << quoteIdentifier(c.name);
        }
        return out;
    }

    void replaceRows(const QString& table)
    {
        const QStringList cols = sharedColumns(table);
        if (cols.isEmpty())
            return;
        const QString list = cols.join(QStringLiteral(", "));
        const QString q = quoteIdentifier(table);
        // Rewrite only what differs, so a file already up to date is not written at every start.
        QStringList exact;
        // Without BINARY a column declared NOCASE would treat "Abc" and "ABC" as equal, and a
        // change of case in the template would never reach the file.
        for (const QString& c : cols)
            exact << c + QStringLiteral(" COLLATE BINARY");
        const QString e = exact.join(QStringLiteral(", "));
        // EXCEPT works on distinct rows and in one direction, so it is run both ways and the
        // counts are compared as well: rows a, a against a single a pass both EXCEPT tests but
        // differ as 2 against 1.
        const bool same =
            QueryValue(db_, QStringLiteral("SELECT (SELECT count(*) FROM main.%1) = (SELECT count(*) FROM tpl.%1) "
                                           "AND NOT EXISTS (SELECT %2 FROM main.%1 EXCEPT SELECT %2 FROM tpl.%1) "
                                           "AND NOT EXISTS (SELECT %2 FROM tpl.%1 EXCEPT SELECT %2 FROM main.%1)")
                                .arg(q, e))
                .toLong() != 0;
        if (same)
            return;
        execOrThrow(db_, QStringLiteral("DELETE FROM main.%1").arg(q));
        execOrThrow(db_, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM tpl.%1").arg(q, list));
        changes_ << QStringLiteral("refreshed rows of %1").arg(table);
    }

    // Adds the template rows whose key the file lacks; a row whose key is already there is left as
    // it is, even when its other columns differ.
    void addMissingRows(const QString& table)
    {
        const QStringList cols = sharedColumns(table);
        if (cols.isEmpty())
            return;
        QStringList key;
        // `pk` is the column's position in the primary key counted from 1, and 0 for a column
        // outside it, so a key of several columns comes out in key order.
        for (const Row& r : QueryRows(db_, QStringLiteral("SELECT name FROM pragma_table_info(?, 'tpl') WHERE pk > 0 ORDER BY pk"),
                                      {Value(table)}))
            key << quoteIdentifier(r[0].text());
        // Without a primary key a row counts as present only when all shared columns match.
        if (key.isEmpty())
            key = cols;
        QStringList match;
        // IS rather than =, because NULL = NULL is not true: a row with a NULL in its key would be
        // added again at each update.
        for (const QString& k : key)
            match << QStringLiteral("m.%1 IS s.%1").arg(k);
        QStringList from;
        for (const QString& c : cols)
            from << QStringLiteral("s.") + c;
        const QString q = quoteIdentifier(table);
        execOrThrow(db_, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM tpl.%1 s "
                                        "WHERE NOT EXISTS (SELECT 1 FROM main.%1 m WHERE %4)")
                             .arg(q, cols.join(QStringLiteral(", ")), from.join(QStringLiteral(", ")),
                                  match.join(QStringLiteral(" AND "))));
        if (sqlite3_changes(db_) > 0)
            changes_ << QStringLiteral("added %1 rows to %2").arg(sqlite3_changes(db_)).arg(table);
    }

    sqlite3* db_;
    QStringList& changes_;
    QStringList& kept_;
};

QString readOnlyUri(const QString& path)
{
    // The encoding keeps characters such as # or ? in a path from ending it early (# becomes %23).
    // mode=ro keeps the template from being written or created.
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro");
}

}

bool DatabaseUpdater::Update()
{
    conversionNeeded_ = 0;
    lastError_.clear();
    refused_ = false;
    changes_.clear();
    kept_.clear();
    if (dataPath_.isEmpty() || templatePath_.isEmpty()) {
        lastError_ = QStringLiteral("The data file or the template is not named.");
        return false;
    }
    // Opening must never create either file.
    if (!QFileInfo(dataPath_).isFile() || !QFileInfo(templatePath_).isFile()) {
        lastError_ = QStringLiteral("The data file or the template does not exist.");
        return false;
    }
    SqliteHandle h;
    const QByteArray path = dataPath_.toUtf8();
    // SQLITE_OPEN_URI is what lets the later ATTACH read its name as a URI; without it the "file:"
    // text would be taken as a plain file name.
    if (sqlite3_open_v2(path.constData(), &h.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        lastError_ = QString::fromUtf8(sqlite3_errmsg(h.db));
        return false;
    }
    sqlite3_busy_timeout(h.db, StartBusyWaitMs());
    sqlite3_extended_result_codes(h.db, 1);
    bool begun = false;
    try {
        // Opening reads nothing yet, so this first query is where a file that is not a database
        // fails. The same query on `tpl` below tests the template.
        execOrThrow(h.db, QStringLiteral("SELECT count(*) FROM main.sqlite_schema"));
        execOrThrow(h.db, QStringLiteral("ATTACH DATABASE ? AS tpl"), {Value(readOnlyUri(templatePath_))});
        execOrThrow(h.db, QStringLiteral("SELECT count(*) FROM tpl.sqlite_schema"));
        const BookOwner owner = OwnerOf(h.db, "main");
        if (owner == BookOwner::Foreign) {
            refused_ = true;
            fail(QStringLiteral("%1 is not a data file of this program.").arg(dataPath_));
        }
        const int64_t version = HighestVersion(h.db, "main");
        const int64_t known = HighestVersion(h.db, "tpl");
        // A file at version 42 with a template at 41 is refused; equal versions go on, so
        // structure differences are still mended.
        if (version > known) {
            refused_ = true;
            fail(QStringLiteral("%1 is of database version %2, newer than this program's %3.").arg(dataPath_).arg(version).arg(known));
        }
        execOrThrow(h.db, QStringLiteral("PRAGMA foreign_keys = OFF"));
        // IMMEDIATE takes the write lock now, so a file in use elsewhere is found here and not
        // halfway through the changes.
        if (sqlite3_exec(h.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            refused_ = h.busy();
            fail(QString::fromUtf8(sqlite3_errmsg(h.db)));
        }
        begun = true;

        Run run(h.db, changes_, kept_);
        run.syncTables();
        run.syncDependents(QStringLiteral("index"));
        run.syncDependents(QStringLiteral("view"));
        run.syncDependents(QStringLiteral("trigger"));
        // Read after the tables are synced and before the template rows are written, so the
        // difference from `after` is what the refreshed rows brought.
        const int64_t before = run.currentVersion();
        run.syncTemplateRows();
        const int64_t after = run.currentVersion();
        // A book made before the template carried the mark takes it now.
        const int64_t mark = QueryValue(h.db, QStringLiteral("PRAGMA tpl.application_id")).toLong();
        if (owner == BookOwner::Unmarked && mark != 0) {
            execOrThrow(h.db, QStringLiteral("PRAGMA main.application_id = %1").arg(mark));
            changes_ << QStringLiteral("marked as this program's");
        }

        // `begun` stays true until this succeeds: a COMMIT that fails as busy leaves the
        // transaction open, and the catch must still roll it back.
        execOrThrow(h.db, QStringLiteral("COMMIT"));
        begun = false;
        conversionNeeded_ = after > before ? 1 : 0;
        sqlite3_exec(h.db, "DETACH DATABASE tpl", nullptr, nullptr, nullptr);
        return true;
    } catch (...) {
        lastError_ = currentError().description;
        if (begun)
            sqlite3_exec(h.db, "ROLLBACK", nullptr, nullptr, nullptr);
        // The changes listed so far were rolled back, so they must not be reported.
        changes_.clear();
        conversionNeeded_ = 0;
        return false;
    }
}

}
