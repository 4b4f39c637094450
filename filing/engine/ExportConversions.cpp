/*
 * Turns snapshot values into the texts, amounts and numbers of the filing data file, in one fixed
 * form. The whole-number and double conversions share one reader, numberOf, which refuses a Null,
 * so a caller that accepts Null must test for it first. The exact variants do the reverse: they
 * refuse Null, then hand over to the lenient conversion, so the two differ only there. Refused
 * values raise one of the three errors defined at the top.
 */
#include "ExportConversions.h"

#include "AppError.h"
#include "DateText.h"

#include <cmath>
#include <limits>

namespace ExportConversions {

namespace {

const QString kSource = QStringLiteral("Tarnwick");

[[noreturn]] void invalidUseOfNull()
{
    tw::raiseError(tw::err::InvalidUseOfNull, kSource, QStringLiteral("Invalid use of Null"));
}

[[noreturn]] void typeMismatch()
{
    tw::raiseError(tw::err::TypeMismatch, kSource, QStringLiteral("Type mismatch"));
}

[[noreturn]] void overflow()
{
    tw::raiseError(tw::err::Overflow, kSource, QStringLiteral("Overflow"));
}

// A number as CInt and CLng read one, before rounding: texts in the C locale only.
double numberOf(const tw::Value& v)
{
    switch (v.type()) {
    case tw::Value::Type::Null: invalidUseOfNull();
    case tw::Value::Type::Bool:
    case tw::Value::Type::Int:
    case tw::Value::Type::Double:
    case tw::Value::Type::Currency: return v.toDouble();
    case tw::Value::Type::Text: {
        bool ok = false;
        // The whole trimmed text must parse: "12 pcs", "1,5" and a blank all end in error 13.
        const double d = v.asText()->trimmed().toDouble(&ok);
        if (!ok)
            typeMismatch();
        return d;
    }
    case tw::Value::Type::Date:
    case tw::Value::Type::Bytes: break;
    }
    typeMismatch();
}

template <class Int>
Int wholeNumber(const tw::Value& v)
{
    // Integers are compared in 64 bits without passing through a double; 40000 asked for as 16
    // bits raises error 6.
    if (v.type() == tw::Value::Type::Int) {
        const int64_t n = v.toLong();
        if (n < std::numeric_limits<Int>::min() || n > std::numeric_limits<Int>::max())
            overflow();
        return Int(n);
    }
    const double d = std::nearbyint(numberOf(v));   // half to even, the default rounding
    // The range is tested after rounding: 32767.4 fits 16 bits as 32767, but 32767.5 becomes 32768
    // and overflows. The test is negated so that a NaN, which fails every comparison, overflows
    // too instead of reaching the cast.
    if (!(d >= double(std::numeric_limits<Int>::min()) && d <= double(std::numeric_limits<Int>::max())))
        overflow();
    return Int(d);
}

}

QString FileDate(const QDateTime& value)
{
    QString text = tw::datetext::mdy(value.date());
    const QTime t = value.time();
    if (t != QTime(0, 0))
        text += QStringLiteral(" %1:%2:%3")
                    .arg(t.hour(), 2, 10, QLatin1Char('0'))
                    .arg(t.minute(), 2, 10, QLatin1Char('0'))
                    .arg(t.second(), 2, 10, QLatin1Char('0'));
    return text;
}

QString Text(const tw::Value& value)
{
    // Not the value's own text for a date ("M/d/yyyy h:mm:ss AM"): the file has one form for dates.
    if (value.type() == tw::Value::Type::Date)
        return FileDate(*value.toDate());
    return value.text();
}

QString ExactText(const tw::Value& value)
{
    if (value.isNull())
        invalidUseOfNull();
    return Text(value);
}

tw::Currency Amount(const tw::Value& value)
{
    switch (value.type()) {
    case tw::Value::Type::Null: return {};
    case tw::Value::Type::Bool:
    case tw::Value::Type::Int:
    case tw::Value::Type::Double:
    case tw::Value::Type::Currency: return value.toCurrency();
    case tw::Value::Type::Text:
        if (const auto c = tw::Currency::parse(*value.asText()))
            return *c;
        break;
    case tw::Value::Type::Date:
    case tw::Value::Type::Bytes: break;
    }
    typeMismatch();
}

tw::Currency ExactAmount(const tw::Value& value)
{
    if (value.isNull())
        invalidUseOfNull();
    return Amount(value);
}

tw::Currency AmountOrEmpty(const tw::Value& value)
{
    // A Null holds no text, so it passes this test and gets its 0 from Amount.
    if (const QString* text = value.asText(); text && text->trimmed().isEmpty())
        return {};
    return Amount(value);
}

int16_t Integer16(const tw::Value& value) { return wholeNumber<int16_t>(value); }
int32_t Integer32(const tw::Value& value) { return wholeNumber<int32_t>(value); }

double Double(const tw::Value& value)
{
    return value.isNull() ? 0.0 : numberOf(value);
}

}
