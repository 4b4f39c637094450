/*
 * Holds what the table builders share: an error frame, checked database calls, rows packed as JSON
 * text, and helpers for codes, dates and the committee. A procedure's body runs inside Run; the
 * database helpers turn an error text into an exception, which the innermost Run shows before
 * ending the outer ones with a private marker. The nesting depth lives in the state object, so
 * nested calls must pass the same one. JsonRows takes the cells of a row, then endRow, and gives
 * the whole text through value.
 */
#include "ReportTablesCommon.h"

#include "AppError.h"
#include "ControlFormats.h"
#include "DateText.h"
#include "ProgressService.h"
#include "ReportTablesState.h"
#include "clsCommitteeInfo.h"
#include "modGlobal.h"

#include <cmath>
#include <optional>

namespace ReportTables {

namespace {

// What an inner procedure raises to end the outer ones after its box.
struct BoxShown {};

std::optional<QDate> dayOf(const QString& date) { return modControlFuns::DateOfText(date); }

}

bool Run(const ReportTablesState& s, const QString& procedure, const std::function<bool()>& body)
{
    // The destructor lowers the depth on every way out, exceptions included; otherwise the next
    // outermost call would take itself for an inner one and let the marker escape.
    struct Nesting {
        explicit Nesting(int& depth) : depth_(depth) { ++depth_; }
        ~Nesting() { --depth_; }
        int& depth_;
    } nesting(s.runDepth);
    const bool inner = s.runDepth > 1;
    try {
        return body();
    } catch (const BoxShown&) {
        // The box has been shown already, so this level only passes the marker on, or turns it
        // into false when it is the outermost.
        if (inner)
            throw;
        return false;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("clsReportTables Error"), procedure);
        // A failure at depth 3 shows one box there, passes through depth 2 without another and
        // makes depth 1 return false.
        if (inner)
            throw BoxShown{};
        return false;
    }
}

// For code that has already told the user: it ends all enclosing Run calls without a second box.
// It must be called inside a Run, since the marker's type is private to this file and no other
// code can catch it by name.
void EndAfterBoxShown() { throw BoxShown{}; }

void RequireOpen(const tw::db::DbConnectionPtr& connection)
{
    if (!connection || !connection->IsOpen())
        tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"),
                       QStringLiteral("The print tables could not open a connection to the data file."));
}

namespace {
QString raiseIfFailed(const QString& error)
{
    if (!error.isEmpty())
        tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"), error);
    // Reached only with an empty text, so what the Execute functions return is always empty;
    // failure shows as an exception.
    return error;
}
}

QString Execute(tw::db::DbConnection& c, const QString& sql, const std::vector<tw::Value>& params,
                tw::db::RecordsetPtr& rs)
{
    return raiseIfFailed(c.ExecuteSql(sql, params, rs, true, true));
}

bool Read(tw::db::DbConnection& c, const QString& sql, const std::vector<tw::Value>& params, tw::db::RecordsetPtr& rs)
{
    Execute(c, sql, params, rs);
    // False means that the statement succeeded but gave no recordset; a failed one has already
    // raised.
    return rs != nullptr;
}

void ReadEach(tw::db::DbConnection& c, const QString& sql, const std::vector<tw::Value>& params,
              const std::function<void(tw::db::Recordset& row)>& row)
{
    raiseIfFailed(c.ReadRows(sql, params, [&](tw::db::Recordset& rs) {
        row(rs);
        return true;
    }));
}

QString Execute(tw::db::DbConnection& c, const QString& sql, const std::vector<tw::Value>& params)
{
    tw::db::RecordsetPtr rs;
    return raiseIfFailed(c.ExecuteSql(sql, params, rs, true, false));
}

int ColumnIndex(tw::db::Recordset& rs, const char* name)
{
    const int i = rs.indexOf(name);
    if (i < 0)
        rs.field(name);   // raises 3265 with the name
    return i;
}

void ResultColumns::find(tw::db::Recordset& rs)
{
    // The places are gathered aside and moved in at the end, so a missing column raises without
    // leaving a half-filled list behind.
    std::vector<int> places;
    places.reserve(names_.size());
    for (const char* name : names_)
        places.push_back(ColumnIndex(rs, name));
    places_ = std::move(places);
}

// Writes what must stand before a cell: a comma within a row, or the bracket that opens a row,
// with the outer bracket before the first. Rows (1, null) and (2, "a") become [[1,null],[2,"a"]].
void JsonRows::next()
{
    if (open_)
        text_ += u',';
    else
        text_ += rows_ > 0 ? QLatin1String(",[") : QLatin1String("[[");
    open_ = true;
}

void JsonRows::addArray(const std::vector<tw::Value>& values)
{
    // An empty list is written as a null cell, so the cells after it keep their positions.
    if (values.empty()) {
        add(tw::Value());
        return;
    }
    next();
    text_ += u'[';
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text_ += u',';
        // addScalar and not add, which would treat each element as a cell of its own and count on
        // the row's separators.
        addScalar(values[i]);
    }
    text_ += u']';
}

void JsonRows::add(const tw::Value& v)
{
    next();
    addScalar(v);
}

void JsonRows::addScalar(const tw::Value& v)
{
    switch (v.type()) {
    case tw::Value::Type::Null: text_ += QLatin1String("null"); return;
    case tw::Value::Type::Bool: text_ += v.toBool() ? u'1' : u'0'; return;
    case tw::Value::Type::Int: text_ += QString::number(v.toLong()); return;
    // The raw integer is written, so the receiving statement reads raw units, not a decimal
    // amount.
    case tw::Value::Type::Currency: text_ += QString::number(v.toCurrency().raw()); return;
    case tw::Value::Type::Double: {
        const double d = v.toDouble();
        // SQLite keeps no NaN (it stores null) and reads 9e999 as infinity.
        if (std::isnan(d)) {
            text_ += QLatin1String("null");
        } else if (std::isinf(d)) {
            text_ += d > 0 ? QLatin1String("9e999") : QLatin1String("-9e999");
        } else {
            // A whole number keeps its point, or the statement would read an integer.
            const QString number = QString::number(d, 'g', 17);
            // Seventeen significant digits read back as the same double. 2 is written as 2.0,
            // while 1e+20 has its exponent and needs no point.
            text_ += number;
            if (!number.contains(u'.') && !number.contains(u'e'))
                text_ += QLatin1String(".0");
        }
        return;
    }
    case tw::Value::Type::Date:
    case tw::Value::Type::Text: {
        const QString text = v.type() == tw::Value::Type::Date ? tw::datetext::storage(*v.toDate()) : *v.asText();
        text_ += u'"';
        for (const QChar ch : text) {
            if (ch == u'"' || ch == u'\\') {
                text_ += u'\\';
                text_ += ch;
            } else if (ch.unicode() < 0x20) {
                text_ += QStringLiteral("\\u%1").arg(int(ch.unicode()), 4, 16, QLatin1Char('0'));
            } else {
                text_ += ch;
            }
        }
        text_ += u'"';
        return;
    }
    case tw::Value::Type::Bytes: break;
    }
    tw::raiseError(tw::err::TypeMismatch, QStringLiteral("Tarnwick"),
                   QStringLiteral("A value of bytes cannot be handed to a statement in a list of rows."));
}

void JsonRows::endRow()
{
    // A row without cells has not been opened yet; the null opens it, so that it still counts as a
    // row, [null].
    if (!open_)
        add(tw::Value());
    text_ += u']';
    open_ = false;
    ++rows_;
}

// The closing bracket goes on a copy, so more rows can follow and value can be called again.
// endRow must have closed the last row first.
tw::Value JsonRows::value() const { return tw::Value(rows_ > 0 ? text_ + u']' : QStringLiteral("[]")); }

// A code alike as a text column compares it (COLLATE NOCASE): the ASCII letters without regard to
// case, every other character as it is.
bool sameCode(const tw::Value& v, const char* code)
{
    // Null matches no code, not even an empty one.
    if (v.isNull())
        return false;
    const QString text = v.text();
    const QLatin1StringView c(code);
    if (text.size() != c.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t a = text[i].unicode();
        const char16_t b = char16_t(c[i].unicode());
        const auto lower = [](char16_t x) { return x >= u'A' && x <= u'Z' ? char16_t(x + 32) : x; };
        if (lower(a) != lower(b))
            return false;
    }
    return true;
}

QByteArray NoCaseKey(const QString& text)
{
    // Folding single bytes is enough: in UTF-8 the bytes of a character outside ASCII are never in
    // the range A to Z, so "ABÉ" becomes "abÉ".
    QByteArray key = text.toUtf8();
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    return key;
}

tw::Value Day(const QString& date)
{
    const auto d = dayOf(date);
    // A text that cannot be read as a date gives null, not an error.
    return d ? tw::Value(tw::datetext::make(*d)) : tw::Value();
}

tw::Value DayAfter(const QString& date)
{
    const auto d = dayOf(date);
    // Adding a day carries over month and year ends: December 31, 2023 gives January 1, 2024.
    return d ? tw::Value(tw::datetext::make(d->addDays(1))) : tw::Value();
}

bool IsSpecialReport(const ReportTablesState& s)
{
    // The comparison is exact, unlike sameCode: "cix" is not a special report.
    const QString& t = s.h.reportCode;
    return t == u"CIX" || t == u"JQY" || t == u"VEQ" || t == u"MVEQ";
}

QString CommitteeType() { return modGlobal::gCommitteeInfo ? modGlobal::gCommitteeInfo->CommTypeCode() : QString(); }

QString CommitteeLevel() { return modGlobal::gCommitteeInfo ? modGlobal::gCommitteeInfo->LevelCode() : QString(); }

bool IsEntityCommittee()
{
    // Without committee information the type is empty, so the answer is false.
    const QString t = CommitteeType();
    return t == u"IXE" || t == u"527";
}

void ReportProgress(const QString& section, long done, long total) { tw::ui::reportProgress(section, done, total); }

}
