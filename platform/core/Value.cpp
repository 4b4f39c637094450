/*
 * Converts a held value to text, Boolean, whole number, double, money or date by switching on its
 * type, which is the index of the variant's active member, so each std::get fits its case. Nothing
 * here raises an error of its own: a value with no sensible reading gives an empty, zero or false
 * result, and toDate gives nullopt, so a caller of the numeric conversions cannot tell a real 0
 * from unreadable text.
 */
#include "Value.h"

#include "DateText.h"

#include <cmath>

namespace tw {

QString Value::text() const
{
    switch (type()) {
    case Type::Null: return {};
    case Type::Bool: return std::get<bool>(v_) ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Int: return QString::number(std::get<int64_t>(v_));
    // Fifteen significant digits hide the binary rounding of a double: 0.1 + 0.2 gives "0.3", not
    // "0.30000000000000004".
    case Type::Double: return QString::number(std::get<double>(v_), 'g', 15);
    case Type::Currency: return std::get<Currency>(v_).toString();
    case Type::Date: return datetext::vbText(std::get<QDateTime>(v_));
    case Type::Text: return std::get<QString>(v_);
    case Type::Bytes: return QString::fromUtf8(std::get<QByteArray>(v_));
    }
    return {};
}

bool Value::toBool() const
{
    switch (type()) {
    case Type::Null: return false;
    case Type::Bool: return std::get<bool>(v_);
    case Type::Int: return std::get<int64_t>(v_) != 0;
    case Type::Double: return std::get<double>(v_) != 0.0;
    case Type::Currency: return !std::get<Currency>(v_).isZero();
    case Type::Date: return true;
    case Type::Text: {
        const QString s = std::get<QString>(v_).trimmed();
        // The words are tried before the number; other text is true only when it reads as a number
        // other than 0, so "-1" is true while "abc" and "" are false.
        if (s.compare(u"true", Qt::CaseInsensitive) == 0 || s.compare(u"yes", Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        double d = s.toDouble(&ok);
        return ok && d != 0.0;
    }
    case Type::Bytes: return false;
    }
    return false;
}

int64_t Value::toLong() const
{
    switch (type()) {
    case Type::Null: return 0;
    case Type::Bool: return std::get<bool>(v_) ? -1 : 0;
    case Type::Int: return std::get<int64_t>(v_);
    // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
    case Type::Double: return int64_t(std::nearbyint(std::get<double>(v_)));
    // Rounded first, because the integer division alone would cut the fraction off.
    case Type::Currency: return std::get<Currency>(v_).rounded(0).raw() / Currency::kScale;
    case Type::Date: return 0;
    case Type::Text: {
        const QString s = std::get<QString>(v_).trimmed();
        bool ok = false;
        // Read as a whole number first, since a double loses digits beyond 2^53; "2.6" fails here
        // and becomes 3 below.
        qlonglong n = s.toLongLong(&ok);
        if (ok)
            return n;
        double d = s.toDouble(&ok);
        return ok ? int64_t(std::nearbyint(d)) : 0;
    }
    case Type::Bytes: return 0;
    }
    return 0;
}

double Value::toDouble() const
{
    switch (type()) {
    case Type::Null: return 0;
    case Type::Bool: return std::get<bool>(v_) ? -1 : 0;
    case Type::Int: return double(std::get<int64_t>(v_));
    case Type::Double: return std::get<double>(v_);
    case Type::Currency: return std::get<Currency>(v_).toDouble();
    case Type::Date: return 0;
    case Type::Text: return std::get<QString>(v_).trimmed().toDouble();
    case Type::Bytes: return 0;
    }
    return 0;
}

Currency Value::toCurrency() const
{
    switch (type()) {
    case Type::Null: return {};
    case Type::Bool: return Currency::fromDollars(std::get<bool>(v_) ? -1 : 0);
    case Type::Int: return Currency::fromDollars(std::get<int64_t>(v_));
    case Type::Double: return Currency::fromDouble(std::get<double>(v_));
    case Type::Currency: return std::get<Currency>(v_);
    case Type::Date: return {};
    case Type::Text: return Currency::parse(std::get<QString>(v_)).value_or(Currency());
    case Type::Bytes: return {};
    }
    return {};
}

std::optional<QDateTime> Value::toDate() const
{
    if (type() == Type::Date)
        return std::get<QDateTime>(v_);
    // Only a date or text can give a date; a number is not read as a day count.
    if (type() == Type::Text)
        return datetext::parse(std::get<QString>(v_));
    return std::nullopt;
}

}
