#pragma once
// What every procedure of the print-table builder shares: the contract it runs under, the report's
// days bound into statements, the tests that decide whether a schedule is written at all, and the
// progress it reports.
//
// The contract of a procedure (a section, a row procedure, a paging call): it gives back one
// success flag. Nothing in a build fails quietly: a statement that fails (Execute) raises, and any
// error raised inside a procedure shows the box "clsReportTables Error" with its own name as the
// source and ends it (Run does that), and with it every procedure it runs in, up to the build,
// which gives false: the first failure ends the build with one box.
//
// Every statement runs on the build's connection (ReportTablesState::db()), inside the build's
// transaction: a build that fails leaves the print tables as they were.
//
// Values go into the statements bound (a ? for each), never pasted: dates as the days of Day and
// DayAfter (a period runs from Day(start) to before DayAfter(end), so a time of day on its last
// day is in it), money as Currency (the ten-thousandths the tables store), Yes/No as bool. A Yes/No
// column never receives a null: write ifnull(x, 0) or the value itself, since the forms and the
// counts read "= false".
#include "DbConnection.h"
#include "Recordset.h"
#include "Value.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <type_traits>
#include <memory>
#include <utility>
#include <vector>

struct ReportTablesState;
namespace ReportTables {

// ---- the contract ----
// Runs the procedure named `procedure`: its result. An error raised inside it shows the box
// "clsReportTables Error" naming `procedure` (none when a procedure inside it has already shown
// one, or the step ended through EndAfterBoxShown). Then a procedure run inside another one under
// Run ends that one too, up to the outermost, which gives false: a caller never goes on past a
// failure, whatever it would make of a false. Nothing is raised on to the outermost one's caller.
bool Run(const ReportTablesState& s, const QString& procedure, const std::function<bool()>& body);
// For a step after a box has said why it cannot go on (one it showed of its own, or one a routine
// it called showed, as a sum to date that could not be taken): ends it, and every procedure it
// runs in, as Run ends them after a box, so that no second box follows. Only inside a procedure
// under Run.
[[noreturn]] void EndAfterBoxShown();

// A connection the build works on that is not open (none made, or one that did not open) raises.
void RequireOpen(const tw::db::DbConnectionPtr& connection);

// ---- statements ----
// Runs one statement or query on `c` with `params` bound to its ?-marks; `rs` receives the rows
// of a query, read in full. One that fails (a full disk, a book another program holds, a refused
// statement) raises its error text, so what comes back is always "", the text the callers test.
QString Execute(tw::db::DbConnection& c, const QString& sql, const std::vector<tw::Value>& params,
                tw::db::RecordsetPtr& rs);
QString Execute(tw::db::DbConnection& c, const QString& sql, const std::vector<tw::Value>& params = {});
// A query on `c`: true with `rs` holding its rows; false when it gave no recordset (a failed
// query raises, as Execute does).
bool Read(tw::db::DbConnection& c, const QString& sql, const std::vector<tw::Value>& params, tw::db::RecordsetPtr& rs);
// A query on `c` read a row at a time, none kept: `row` sees each row as it is read (its values
// valid during the call only). A query that fails, before its first row or after any, raises as
// Execute does: a read that fails is never "no more rows".
void ReadEach(tw::db::DbConnection& c, const QString& sql, const std::vector<tw::Value>& params,
              const std::function<void(tw::db::Recordset& row)>& row);

// Values handed to one statement as one JSON array of rows, each an array its statement reads by
// position (json_each(?) and value ->> 0, value ->> 1, ...): a set of any size in one bound value
// instead of a statement per row. Each value goes in as binding it would store it: money as its
// ten-thousandths, a date in its stored form, Yes/No as 1 or 0; a value JSON cannot carry (bytes)
// raises.
//
//     JsonRows rows;
//     for (...) { rows.add(id); rows.add(amount); rows.endRow(); }
//     Execute(c, "... FROM json_each(?1) ...", {rows.value()});
class JsonRows {
public:
    // The next value of the row being written; or an array of values as one value (read with
    // ->> again), null when empty.
    void add(const tw::Value& v);
    void addArray(const std::vector<tw::Value>& values);
    void endRow();
    long rows() const { return rows_; }
    // The array written so far.
    tw::Value value() const;

private:
    void next();
    void addScalar(const tw::Value& v);

    QString text_;
    bool open_ = false;
    long rows_ = 0;
};

// The columns a reader takes from a statement's rows, by name (without regard to case), each
// name's place found on the first row and kept for the rest: a name the statement does not give
// raises error 3265 naming it. Built from the names in the order the reader asks for them by
// number.
//
//     ResultColumns at{"unique_id", "Name_ID"};
//     ReadEach(c, sql, params, [&](Recordset& rs) { id = at(rs, 0).toLong(); name = at(rs, 1).value(); });
class ResultColumns {
public:
    ResultColumns(std::initializer_list<const char*> names) : names_(names) {}
    explicit ResultColumns(std::vector<const char*> names) : names_(std::move(names)) {}
    tw::db::Field operator()(tw::db::Recordset& rs, size_t n)
    {
        if (places_.empty())
            find(rs);
        return rs.field(places_[n]);
    }

private:
    void find(tw::db::Recordset& rs);

    std::vector<const char*> names_;
    std::vector<int> places_;
};

// The place of the column `name` in a result (case aside); error 3265 naming it when there is none.
int ColumnIndex(tw::db::Recordset& rs, const char* name);

// Rows a section works out in memory: each made in place in blocks of many (no allocation of its
// own, and never moved once made, so a pointer to one stays good), and handed out in an order of
// their places that a sort changes without moving a row.
template <class Row>
class RowStore {
public:
    using value_type = Row;

    // A new row, last in the order.
    Row& add()
    {
        const size_t n = made_++;
        if ((n & kMask) == 0)
            blocks_.push_back(std::make_unique<Row[]>(kBlock));
        order_.push_back(uint32_t(n));
        return blocks_[n >> kShift][n & kMask];
    }
    size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    // The i-th row in the order.
    Row& operator[](size_t i) { return at(order_[i]); }
    const Row& operator[](size_t i) const { return at(order_[i]); }
    // Puts the rows from the i-th on in the order `less` gives, rows that compare alike as they were.
    template <class Less>
    void sortFrom(size_t from, Less less)
    {
        std::stable_sort(order_.begin() + std::ptrdiff_t(from), order_.end(),
                         [&](uint32_t a, uint32_t b) { return less(at(a), at(b)); });
    }

    template <class Store, class Ref>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Row;
        using difference_type = std::ptrdiff_t;
        using pointer = std::remove_reference_t<Ref>*;
        using reference = Ref;
        Iterator() = default;
        Iterator(Store* s, size_t i) : s_(s), i_(i) {}
        Ref operator*() const { return (*s_)[i_]; }
        Iterator& operator++()
        {
            ++i_;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return i_ != o.i_; }
        bool operator==(const Iterator& o) const { return i_ == o.i_; }

    private:
        Store* s_ = nullptr;
        size_t i_ = 0;
    };
    Iterator<RowStore, Row&> begin() { return {this, 0}; }
    Iterator<RowStore, Row&> end() { return {this, size()}; }
    Iterator<const RowStore, const Row&> begin() const { return {this, 0}; }
    Iterator<const RowStore, const Row&> end() const { return {this, size()}; }

private:
    // Blocks of 64 rows stay below the size the allocator maps afresh (and the kernel faults in) each time.
    static constexpr size_t kShift = 6, kBlock = size_t(1) << kShift, kMask = kBlock - 1;
    Row& at(uint32_t n) { return blocks_[n >> kShift][n & kMask]; }
    const Row& at(uint32_t n) const { return blocks_[n >> kShift][n & kMask]; }

    std::vector<std::unique_ptr<Row[]>> blocks_;
    std::vector<uint32_t> order_;
    size_t made_ = 0;
};

// ---- lookups ----
// The lookups of one statement. A lookup gives a code's description (or another column) from the
// first row of the lookup table that has the code, as the table is read in its own order, so a
// code listed twice (a county renamed on a date, say) never doubles a row; a missing code gives
// null. Each table's first rows are taken once per statement and joined: a lookup table searched
// anew for every column of every print row made a large part of the copy's time.
//
//     Lookups lk;
//     const QString select = lk.of("lk_payment_form", "r.payment_form") + " AS payment_form_desc";
//     sql = "WITH " + lk.tables(select) + " SELECT " + select + " FROM receipts r" + lk.joins(select);
class Lookups {
public:
    // `column` of the lookup row of `table` whose Code is `code`.
    QString of(const char* table, const QString& code, const char* column = "\"Desc\"")
    {
        return QStringLiteral("%1.%2").arg(alias(QLatin1String(table), code, QString()), QLatin1String(column));
    }
    // The same among the rows in force on the day `day` names (a ?-mark): in effect before it and
    // not expired by it.
    QString inForceOn(const char* table, const QString& code, const QString& day)
    {
        return QStringLiteral("%1.\"Desc\"").arg(alias(QLatin1String(table), code, day));
    }
    // The WITH items and the joins of the lookups that `select` (the statement's columns) uses.
    QString tables(const QString& select) const
    {
        QStringList out;
        for (const Table& t : tables_) {
            if (!used(select, t))
                continue;
            const QString inForce = t.day.isEmpty() ? QString()
                                                    : QStringLiteral(" WHERE effective_date < %1 AND (expire_date IS NULL "
                                                                     "OR expire_date >= %1)")
                                                          .arg(t.day);
            out << QStringLiteral("%1 AS MATERIALIZED (SELECT Code, \"Desc\" FROM %2 WHERE rowid IN "
                                  "(SELECT min(rowid) FROM %2%3 GROUP BY Code))")
                       .arg(t.name, t.table, inForce);
        }
        return out.join(QStringLiteral(", "));
    }
    QString joins(const QString& select) const
    {
        QString out;
        for (const Join& j : joins_)
            if (select.contains(j.alias + u'.'))
                // The lookup's Code on the left: its column's comparison, without regard to case.
                out += QStringLiteral(" LEFT JOIN %1 %2 ON %2.Code = %3").arg(tables_[j.table].name, j.alias, j.code);
        return out;
    }

private:
    struct Table {
        QString table, day, name;
    };
    struct Join {
        size_t table;
        QString code, alias;
    };
    bool used(const QString& select, const Table& t) const
    {
        for (const Join& j : joins_)
            if (tables_[j.table].name == t.name && select.contains(j.alias + u'.'))
                return true;
        return false;
    }
    QString alias(const QString& table, const QString& code, const QString& day)
    {
        size_t t = 0;
        while (t < tables_.size() && !(tables_[t].table == table && tables_[t].day == day))
            ++t;
        if (t == tables_.size())
            tables_.push_back({table, day, QStringLiteral("lk%1_%2").arg(t + 1).arg(table.toLower())});
        for (const Join& j : joins_)
            if (j.table == t && j.code == code)
                return j.alias;
        joins_.push_back({t, code, QStringLiteral("lj%1").arg(joins_.size() + 1)});
        return joins_.back().alias;
    }

    std::vector<Table> tables_;
    std::vector<Join> joins_;
};

// ---- the extra slots of an entry ----
// A printed entry holds its first transaction in the row's own columns and the next ones in
// numbered slots (Original_id2, Amount2, ...): the values of one slot, each column named as it is
// without the slot's digit.
using SlotValues = std::vector<std::pair<const char*, tw::Value>>;

// A text as a column without regard to case (COLLATE NOCASE) orders it: its UTF-8 bytes with the
// ASCII letters folded, compared byte by byte.
QByteArray NoCaseKey(const QString& text);

// A code alike as a text column compares it (COLLATE NOCASE): the ASCII letters without regard to
// case, every other character as it is; null is no code.
bool sameCode(const tw::Value& v, const char* code);

// ---- the report's days ----
// The day a date text names (any form FormatDateText reads), bound as a date; Null (which
// compares with nothing) when it is no date.
tw::Value Day(const QString& date);
// The day after it: "on or before D" is "before D + 1" for a stored value with a time of day.
tw::Value DayAfter(const QString& date);

// ---- which schedules a report has ----
// The report kinds without the ordinary schedules of the 2003 and 2007 layouts: the
// independent-expenditure report "CIX" and the qualifying reports "JQY", "VEQ" and "MVEQ".
bool IsSpecialReport(const ReportTablesState& s);
// The current committee's type and level (clsCommitteeInfo, read when asked; "" when none is
// loaded). The rules take the committee's type from it, not from the builder's copy.
QString CommitteeType();
QString CommitteeLevel();
// Committees that file on their own forms: types "IXE" and "527".
bool IsEntityCommittee();

// ---- progress ----
// Tells the rebuild's progress window where the build is: the section, and how far through its
// rows (done of total; total 0 when not counted).
void ReportProgress(const QString& section, long done = 0, long total = 0);

}
