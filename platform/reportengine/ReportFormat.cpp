/*
 * Turns a report's values into printed text, decides the template's conditions and puts rows in
 * order, keeping no state between calls. formatValue sends money through moneyOf, which settles
 * the scale, and then moneyText, while check marks and yes/no answers go through truthy, as the
 * conditions in holds can. A value that does not suit a money, date or whole-number format falls
 * back to its own text. sortRows compares rows key by key, with compareForSort ranking two values.
 */
#include "ReportFormat.h"

#include "DateText.h"

#include <algorithm>
#include <cmath>

namespace tw::report {

QString moneyText(Currency c)
{
    // The sign is read after rounding, so an amount that rounds to zero prints as "0.00" without a
    // minus. A raw of 12345000 becomes 123450 cents, which splits into 1234 and 50.
    const Currency cents = c.rounded(2);
    int64_t raw = cents.raw();
    const bool negative = raw < 0;
    // Whole cents; the most negative amount has no positive counterpart, so work in unsigned.
    uint64_t abs = negative ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    abs /= 100;
    const uint64_t dollars = abs / 100, rest = abs % 100;
    QString whole = QString::number(dollars);
    // Commas go in from the right so that earlier positions stay valid: "1234567" gets one at 4,
    // then at 1. Three digits or fewer get none.
    for (int i = int(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(i, u',');
    return (negative ? QStringLiteral("-") : QString()) + whole + u'.' + QStringLiteral("%1").arg(rest, 2, 10, QChar(u'0'));
}

namespace {

std::optional<Currency> moneyOf(const Value& v)
{
    switch (v.type()) {
    case Value::Type::Currency: return v.toCurrency();
    // A plain integer is already in ten-thousandths, so 12345000 is 1,234.50, while the text
    // "1234.50" is read as dollars.
    case Value::Type::Int: return Currency::fromRaw(v.toLong());
    case Value::Type::Double: {
        const double d = std::nearbyint(v.toDouble());
        // The limit lies just under the largest int64_t, so the cast below cannot overflow.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            return std::nullopt;
        return Currency::fromRaw(int64_t(d));
    }
    case Value::Type::Bool: return Currency();
    case Value::Type::Text: return Currency::parse(*v.asText());
    default: return std::nullopt;
    }
}

}

bool truthy(const Value& v)
{
    if (v.type() != Value::Type::Text)
        return v.toBool();
    const QString s = v.asText()->trimmed();
    if (s.isEmpty() || s.compare(u"false", Qt::CaseInsensitive) == 0 || s.compare(u"no", Qt::CaseInsensitive) == 0)
        return false;
    // Text that is no number counts as yes; "0" and "0.00" both parse to zero and count as no.
    bool ok = false;
    const double d = s.toDouble(&ok);
    return !ok || d != 0.0;
}

QString formatValue(const Value& v, Format f)
{
    // Tested before the formats, so a Null under YesNo prints nothing rather than "No".
    if (v.isNull())
        return {};
    switch (f) {
    case Format::Text: return v.text();
    case Format::Upper: return v.text().toUpper();
    case Format::Int: {
        switch (v.type()) {
        case Value::Type::Int:
        case Value::Type::Double:
        case Value::Type::Currency: return QString::number(v.toLong());
        case Value::Type::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        default: {
            bool ok = false;
            // Numeric text is rounded to the nearest whole number, so "12.6" prints as 13.
            const double d = v.text().trimmed().toDouble(&ok);
            return ok ? QString::number(qlonglong(std::llround(d))) : v.text();
        }
        }
    }
    case Format::Money: {
        const auto c = moneyOf(v);
        return c ? moneyText(*c) : v.text();
    }
    case Format::Date: {
        if (v.type() == Value::Type::Date)
            return v.toDate()->date().toString(QStringLiteral("MM/dd/yyyy"));
        const auto d = datetext::parse(v.text().trimmed());
        return d ? d->date().toString(QStringLiteral("MM/dd/yyyy")) : v.text();
    }
    case Format::Check: return truthy(v) ? QStringLiteral("X") : QString();
    case Format::YesNo: return truthy(v) ? QStringLiteral("Yes") : QStringLiteral("No");
    }
    return v.text();
}

bool holds(const Condition& c, const Value& v)
{
    // Without a source the stored test is not looked at, and the Truthy case answers true.
    switch (c.source == Condition::Source::None ? Condition::Test::Truthy : c.test) {
    case Condition::Test::Truthy:
        return c.source == Condition::Source::None || truthy(v) == c.truthy;
    case Condition::Test::Equals:
        return v.text().trimmed().compare(c.equals.trimmed(), Qt::CaseInsensitive) == 0;
    case Condition::Test::Above: {
        // Null is above nothing, not even a negative limit.
        if (v.isNull())
            return false;
        if (v.type() == Value::Type::Text) {
            bool ok = false;
            const double d = v.asText()->trimmed().toDouble(&ok);
            return ok && d > c.above;
        }
        return v.toDouble() > c.above;
    }
    }
    return true;
}


namespace {

// -1, 0 or 1: empty first, then numbers and dates by value, text by its letters in any case.
int compareForSort(const Value& a, const Value& b)
{
    const bool ea = a.isNull() || (a.asText() && a.asText()->trimmed().isEmpty());
    const bool eb = b.isNull() || (b.asText() && b.asText()->trimmed().isEmpty());
    // When just a is empty this gives -1 and a goes first; two empty values tie.
    if (ea || eb)
        return int(eb) - int(ea);
    const auto numeric = [](const Value& v) {
        const Value::Type t = v.type();
        return t == Value::Type::Bool || t == Value::Type::Int || t == Value::Type::Double || t == Value::Type::Currency;
    };
    if (numeric(a) && numeric(b)) {
        // Two money values compare by their raw integers, which stays exact where large amounts
        // would lose digits as doubles.
        if (a.type() == Value::Type::Currency && b.type() == Value::Type::Currency)
            return a.toCurrency().raw() < b.toCurrency().raw() ? -1 : a.toCurrency().raw() > b.toCurrency().raw();
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y;
    }
    if (a.type() == Value::Type::Date && b.type() == Value::Type::Date) {
        const QDateTime x = *a.toDate(), y = *b.toDate();
        return x < y ? -1 : x > y;
    }
    return QString::compare(a.text(), b.text(), Qt::CaseInsensitive);
}

}

void sortRows(const ReportTemplate& tpl, std::vector<std::vector<Value>>& rows)
{
    if (tpl.sort.empty())
        return;
    std::stable_sort(rows.begin(), rows.end(), [&](const std::vector<Value>& a, const std::vector<Value>& b) {
        for (const SortKey& k : tpl.sort) {
            const Value& x = a[size_t(k.column)];
            const Value& y = b[size_t(k.column)];
            // Rows holding this value lead the key whatever its sort order: with "Open" first,
            // Closed, Open, Active become Open, Active, Closed.
            if (!k.first.isEmpty()) {
                const bool fx = x.text().trimmed().compare(k.first, Qt::CaseInsensitive) == 0;
                const bool fy = y.text().trimmed().compare(k.first, Qt::CaseInsensitive) == 0;
                if (fx != fy)
                    return fx;
            }
            if (const int c = compareForSort(x, y))
                return c < 0;
        }
        // A full tie must answer false, as the sort needs a strict order.
        return false;
    });
}

}
