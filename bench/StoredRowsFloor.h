#pragma once
// The floor of a step measured by what it stores: on a copy of the book taken before the step,
// the step's reads, then the very rows the step added (every column and key, so every index takes
// them as it took the step's) by one INSERT ... SELECT per table, the rows it changed by one
// UPDATE per table, and the commit, in one transaction on a connection of the program's own kind
// (its pragmas, its cache of statements).
//
// What the step stored is the difference of the book before and after one run of it, staged
// before any pass, outside the clock, in a file of its own beside the copy (added_<table>,
// changed_<table>, and the changed rows' earlier values in restore_<table>), attached to the
// floor's connection: the copy's own cache holds the book's pages alone, as the step's does. Each
// pass first takes the last pass's rows away again, outside the clock too, so every pass stores
// the same.
//
//     StoredRowsFloor floor(copyOfTheBookBefore);       // before the program's connections count
//     ... the step runs once on the book ...
//     floor.stage(book);                                 // empty, or what the floor cannot replay
//     const double seconds = floor.run(reads);           // negative when a statement failed
//     floor.compare(book);                               // empty when the two equal row for row
#include "AppError.h"
#include "DbConnection.h"
#include "SqliteQuery.h"
#include "TableDefinition.h"
#include "Transaction.h"

#include <QFile>
#include <QStringList>
#include <sqlite3.h>
#include <stdexcept>
#include <time.h>
#include <vector>

class StoredRowsFloor {
public:
    explicit StoredRowsFloor(const QString& copy) : copy_(copy), staged_(copy + QStringLiteral(".staged"))
    {
        // The program's connection creates no file, an attached one neither: an empty file is an
        // empty database.
        QFile::remove(staged_);
        QFile(staged_).open(QIODevice::WriteOnly);
        connection_ = tw::db::CreateConnection(tw::db::kLocalFile);
        bool opened = false;
        connection_->Connect(copy, QString(), QString(), QString(), false, 0, QString(), QString(), opened);
        tw::db::RecordsetPtr rs;
        if (!opened || !connection_->ExecuteSql(QStringLiteral("ATTACH DATABASE ? AS staged"), {staged_}, rs, false, false).isEmpty())
            connection_.reset();
    }
    ~StoredRowsFloor()
    {
        connection_.reset();
        QFile::remove(staged_);
    }
    StoredRowsFloor(const StoredRowsFloor&) = delete;
    StoredRowsFloor& operator=(const StoredRowsFloor&) = delete;

    // Stages what the step stored in `book` beyond the copy: empty, or why the floor could not
    // take it (the step removed rows, which the floor does not replay).
    QString stage(const QString& book)
    {
        if (!connection_)
            return QStringLiteral("the floor's copy of the book did not open");
        return withBook(book, [&](sqlite3* db) {
            for (const QString& table : tablesOf(db, QStringLiteral("main"))) {
                const QStringList columns = columnsOf(db, table);
                const QString key = keyOf(db, table);
                const QString t = tw::db::quoteIdentifier(table);
                if (key.isEmpty()) {
                    // Nothing to stage; compare() tells when the step wrote into it all the same.
                    continue;
                }
                const QString k = tw::db::quoteIdentifier(key);
                const long removed = count(db, QStringLiteral("SELECT count(*) FROM main.%1 WHERE %2 NOT IN "
                                                              "(SELECT %2 FROM book.%1)").arg(t, k));
                if (removed > 0)
                    throw std::runtime_error(QStringLiteral("the step removed %1 rows of %2, which the floor does not replay")
                                                 .arg(removed)
                                                 .arg(table)
                                                 .toStdString());
                const QString added = tw::db::quoteIdentifier(QStringLiteral("added_") + table);
                tw::db::execOrThrow(db, QStringLiteral("CREATE TABLE staged.%1 AS SELECT * FROM book.%2 WHERE %3 NOT IN "
                                                       "(SELECT %3 FROM main.%2)").arg(added, t, k));
                const long addedRows = count(db, QStringLiteral("SELECT count(*) FROM staged.%1").arg(added));
                if (addedRows > 0)
                    added_.push_back({table, columns, key});
                else
                    tw::db::execOrThrow(db, QStringLiteral("DROP TABLE staged.%1").arg(added));
                rows_ += addedRows;
                stageChanges(db, table, columns, key);
            }
            pagesBefore_ = usedPages(db);
        });
    }

    // One pass; its seconds, or a negative number when a statement failed (error() tells which).
    double run(const std::vector<QString>& reads)
    {
        if (!connection_)
            return fail(QStringLiteral("the floor's copy of the book did not open"));
        // The last pass's rows and changes go first, outside the clock: the floor is the storing alone.
        for (const Table& a : added_)
            if (!exec(QStringLiteral("DELETE FROM main.%1 WHERE %2 IN (SELECT %2 FROM staged.%3)")
                          .arg(tw::db::quoteIdentifier(a.name), tw::db::quoteIdentifier(a.key),
                               tw::db::quoteIdentifier(QStringLiteral("added_") + a.name))))
                return -1;
        for (const Table& c : changed_)
            if (!exec(updateFrom(c, QStringLiteral("restore_"))))
                return -1;
        const double start = now();
        try {
            tw::db::Transaction tx(connection_);
            for (const QString& sql : reads) {
                const QString error = connection_->ReadRows(sql, {}, [](tw::db::Recordset&) { return true; });
                if (!error.isEmpty())
                    return fail(sql + QStringLiteral(": ") + error);
            }
            for (const Table& a : added_) {
                const QString columns = quotedList(a.columns);
                if (!exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM staged.%3")
                              .arg(tw::db::quoteIdentifier(a.name), columns,
                                   tw::db::quoteIdentifier(QStringLiteral("added_") + a.name))))
                    return -1;
            }
            for (const Table& c : changed_)
                if (!exec(updateFrom(c, QStringLiteral("changed_"))))
                    return -1;
            tx.commit();
        } catch (const std::exception& e) {
            return fail(QString::fromUtf8(e.what()));
        }
        const double took = now() - start;
        if (storedPages_ == 0)
            storedPages_ = pagesNow() - pagesBefore_;
        return took;
    }

    // Empty when every table of the copy equals the book's row for row, every value of the same
    // type and the same text or number; else the tables that differ.
    QString compare(const QString& book) const
    {
        QStringList differ;
        const QString error = withBook(book, [&](sqlite3* db) {
            QStringList tables = tablesOf(db, QStringLiteral("main"));
            for (const QString& t : tablesOf(db, QStringLiteral("book")))
                if (!tables.contains(t))
                    tables << t;
            for (const QString& table : tables) {
                const QStringList columns = columnsOf(db, table);
                if (columns != columnsOf(db, table, QStringLiteral("book"))) {
                    differ << table + QStringLiteral(" (its columns)");
                    continue;
                }
                QStringList values{QStringLiteral("rowid")};
                for (const QString& c : columns)
                    values << QStringLiteral("quote(%1)").arg(tw::db::quoteIdentifier(c));
                const QString t = tw::db::quoteIdentifier(table), v = values.join(u',');
                const long n = count(db, QStringLiteral("SELECT count(*) FROM (SELECT %1 FROM main.%2 EXCEPT SELECT %1 FROM book.%2)")
                                             .arg(v, t))
                               + count(db, QStringLiteral("SELECT count(*) FROM (SELECT %1 FROM book.%2 EXCEPT SELECT %1 FROM main.%2)")
                                             .arg(v, t));
                if (n > 0)
                    differ << QStringLiteral("%1 (%2 rows)").arg(table).arg(n);
            }
        });
        if (!error.isEmpty())
            return error;
        return differ.isEmpty() ? QString() : QStringLiteral("the floor's book differs from the step's in ") + differ.join(u", ");
    }

    // What the floor stores each pass: rows added, rows changed, and the pages they took (MiB).
    long rows() const { return rows_; }
    long changedRows() const { return changedRows_; }
    double storedMB() const { return storedPages_ > 0 ? double(storedPages_) * pageSize_ / (1024.0 * 1024.0) : 0; }
    const QString& error() const { return error_; }

private:
    struct Table {
        QString name;
        QStringList columns;   // of the added rows, or the changed columns of the changed ones
        QString key;
    };

    static double now()
    {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
    }

    // The copy on a handle of its own, the step's book attached as "book" and the staging as
    // "staged"; empty, or what failed.
    template <class F>
    QString withBook(const QString& book, F&& work) const
    {
        tw::db::SqliteHandle h;
        if (sqlite3_open_v2(QFile::encodeName(copy_).constData(), &h.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return QStringLiteral("the floor's copy of the book did not open");
        sqlite3_busy_timeout(h.db, 5000);
        try {
            tw::db::execOrThrow(h.db, QStringLiteral("ATTACH DATABASE ? AS book"), {book});
            tw::db::execOrThrow(h.db, QStringLiteral("ATTACH DATABASE ? AS staged"), {staged_});
            work(h.db);
        } catch (const tw::AppError& e) {
            return e.info().description;
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    // The pages the copy holds with data now, read on a handle of its own.
    long pagesNow()
    {
        tw::db::SqliteHandle h;
        if (sqlite3_open_v2(QFile::encodeName(copy_).constData(), &h.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return 0;
        try {
            return usedPages(h.db);
        } catch (...) {
            return 0;
        }
    }
    long usedPages(sqlite3* db)
    {
        pageSize_ = tw::db::QueryValue(db, QStringLiteral("PRAGMA main.page_size")).toLong();
        return long(tw::db::QueryValue(db, QStringLiteral("PRAGMA main.page_count")).toLong()
                    - tw::db::QueryValue(db, QStringLiteral("PRAGMA main.freelist_count")).toLong());
    }

    static long count(sqlite3* db, const QString& sql) { return long(tw::db::QueryValue(db, sql).toLong()); }

    // The book's own tables in `schema`, SQLite's aside.
    static QStringList tablesOf(sqlite3* db, const QString& schema)
    {
        QStringList out;
        for (const tw::db::Row& r : tw::db::QueryRows(db, QStringLiteral("SELECT name FROM %1.sqlite_schema WHERE type = 'table' "
                                                                         "AND name NOT LIKE 'sqlite_%' ORDER BY rowid")
                                                              .arg(schema)))
            out << r.at(0).text();
        return out;
    }
    static QStringList columnsOf(sqlite3* db, const QString& table, const QString& schema = QStringLiteral("main"))
    {
        QStringList out;
        for (const tw::db::Row& r :
             tw::db::QueryRows(db, QStringLiteral("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid"), {table, schema}))
            out << r.at(0).text();
        return out;
    }
    // The table's INTEGER PRIMARY KEY (its rowid under a name of its own), or empty.
    static QString keyOf(sqlite3* db, const QString& table)
    {
        const auto rows = tw::db::QueryRows(db, QStringLiteral("SELECT name, upper(type) FROM pragma_table_info(?, 'main') "
                                                               "WHERE pk > 0"),
                                            {table});
        return rows.size() == 1 && rows.at(0).at(1).text() == QLatin1String("INTEGER") ? rows.at(0).at(0).text() : QString();
    }

    // The rows of `table` that the step changed: staged with their new values and their old, by
    // the columns that changed.
    void stageChanges(sqlite3* db, const QString& table, const QStringList& columns, const QString& key)
    {
        const QString t = tw::db::quoteIdentifier(table), k = tw::db::quoteIdentifier(key);
        QStringList unequal;
        for (const QString& c : columns)
            unequal << QStringLiteral("quote(a.%1) IS NOT quote(b.%1)").arg(tw::db::quoteIdentifier(c));
        tw::db::execOrThrow(db, QStringLiteral("DROP TABLE IF EXISTS temp.floor_keys"));
        tw::db::execOrThrow(db, QStringLiteral("CREATE TEMP TABLE floor_keys AS SELECT a.%1 AS k FROM book.%2 a "
                                               "JOIN main.%2 b ON a.%1 = b.%1 WHERE %3")
                                    .arg(k, t, unequal.join(QStringLiteral(" OR "))));
        const long n = count(db, QStringLiteral("SELECT count(*) FROM temp.floor_keys"));
        if (n == 0)
            return;
        Table changed{table, {}, key};
        for (const QString& c : columns)
            if (count(db, QStringLiteral("SELECT count(*) FROM book.%1 a JOIN main.%1 b ON a.%2 = b.%2 "
                                         "WHERE a.%2 IN (SELECT k FROM temp.floor_keys) AND quote(a.%3) IS NOT quote(b.%3)")
                              .arg(t, k, tw::db::quoteIdentifier(c)))
                > 0)
                changed.columns << c;
        const QString kept = quotedList(QStringList{key} + changed.columns);
        tw::db::execOrThrow(db, QStringLiteral("CREATE TABLE staged.%1 AS SELECT %2 FROM book.%3 WHERE %4 IN (SELECT k FROM temp.floor_keys)")
                                    .arg(tw::db::quoteIdentifier(QStringLiteral("changed_") + table), kept, t, k));
        tw::db::execOrThrow(db, QStringLiteral("CREATE TABLE staged.%1 AS SELECT %2 FROM main.%3 WHERE %4 IN (SELECT k FROM temp.floor_keys)")
                                    .arg(tw::db::quoteIdentifier(QStringLiteral("restore_") + table), kept, t, k));
        changed_.push_back(changed);
        changedRows_ += n;
    }

    // One UPDATE of the table's changed rows with the values staged in `prefix` + table.
    static QString updateFrom(const Table& c, const QString& prefix)
    {
        const QString t = tw::db::quoteIdentifier(c.name), k = tw::db::quoteIdentifier(c.key);
        const QString staged = QStringLiteral("staged.") + tw::db::quoteIdentifier(prefix + c.name);
        const QString columns = quotedList(c.columns);
        return QStringLiteral("UPDATE main.%1 SET (%2) = (SELECT %2 FROM %3 s WHERE s.%4 = main.%1.%4) "
                              "WHERE %4 IN (SELECT %4 FROM %3)")
            .arg(t, columns, staged, k);
    }

    static QString quotedList(const QStringList& names)
    {
        QStringList out;
        for (const QString& n : names)
            out << tw::db::quoteIdentifier(n);
        return out.join(u',');
    }

    bool exec(const QString& sql)
    {
        tw::db::RecordsetPtr rs;
        const QString error = connection_->ExecuteSql(sql, rs, false, false);
        if (!error.isEmpty())
            fail(sql + QStringLiteral(": ") + error);
        return error.isEmpty();
    }
    double fail(const QString& error)
    {
        error_ = error;
        return -1;
    }

    QString copy_, staged_;
    tw::db::DbConnectionPtr connection_;
    std::vector<Table> added_, changed_;
    long rows_ = 0, changedRows_ = 0;
    long pagesBefore_ = 0;   // with the staging, before the first pass
    long storedPages_ = 0;   // what the first pass added to them
    long pageSize_ = 4096;
    QString error_;
};
