/*
 * Turns variant values and text into VB's numbers and Booleans. CLng and CInt share one
 * range-checked path, which takes stored integers directly and reads the other types as a double
 * first. CBool reads text itself and leaves the remaining types to that same reading. Val scans
 * text on its own and answers 0 where the others would raise, and ValWhole rounds what Val finds.
 * Failures leave through helpers that raise and do not return, so a switch case ending in one
 * needs no break.
 */
#include "VbConvert.h"

#include "AppError.h"

#include <cmath>
#include <limits>

namespace tw::agency::vb {

namespace {

const QString kSource = QStringLiteral("TW_Conversion");

[[noreturn]] void overflow() { raiseError(err::Overflow, kSource, QStringLiteral("Overflow")); }
[[noreturn]] void mismatch() { raiseError(err::TypeMismatch, kSource, QStringLiteral("Type mismatch")); }
[[noreturn]] void invalidNull() { raiseError(err::InvalidUseOfNull, kSource, QStringLiteral("Invalid use of Null")); }

double numberOf(const Value& v)
{
    switch (v.type()) {
    case Value::Type::Null: invalidNull();
    // True counts as -1, so CLng of a true Boolean gives -1, not 1.
    case Value::Type::Bool: return v.toBool() ? -1 : 0;
    case Value::Type::Int: return double(v.toLong());
    case Value::Type::Double: return v.toDouble();
    case Value::Type::Currency: return v.toCurrency().toDouble();
    case Value::Type::Date:
    case Value::Type::Bytes: mismatch();
    case Value::Type::Text: {
        const QString s = v.asText()->trimmed();
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (ok)
            return d;
        // Text that fails as a plain number is tried as currency before it counts as a mismatch.
        if (auto c = Currency::parse(s))
            return c->toDouble();
        mismatch();
    }
    }
    mismatch();
}

int64_t whole(const Value& v, int64_t lo, int64_t hi)
{
    // Integers are compared as integers, because a double cannot hold every 64-bit value exactly.
    if (v.type() == Value::Type::Int) {
        const int64_t n = v.toLong();
        if (n < lo || n > hi)
            overflow();
        return n;
    }
    const double d = numberOf(v);
    // NaN would pass both range comparisons below, as each is false for it, and reach the cast.
    if (!std::isfinite(d))
        overflow();
    const double r = std::nearbyint(d);   // the default rounding mode: halves to even
    // The range is tested after rounding: for CInt 32767.4 becomes 32767 and passes, while 32767.5
    // becomes 32768 and overflows.
    if (r < double(lo) || r > double(hi))
        overflow();
    return int64_t(r);
}

}

int32_t CLng(const Value& v)
{
    return int32_t(whole(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int16_t CInt(const Value& v)
{
    return int16_t(whole(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

int16_t toInteger(long n)
{
    if (n < std::numeric_limits<int16_t>::min() || n > std::numeric_limits<int16_t>::max())
        overflow();
    return int16_t(n);
}

bool CBool(const Value& v)
{
    switch (v.type()) {
    case Value::Type::Null: invalidNull();
    case Value::Type::Bool: return v.toBool();
    case Value::Type::Text: {
        const QString s = v.asText()->trimmed();
        if (s.compare(u"true", Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(u"false", Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (!ok)
            mismatch();
        return d != 0.0;
    }
    default: return numberOf(v) != 0.0;
    }
}

double Val(const QString& text)
{
    int i = 0;
    const int n = int(text.size());
    auto skipBlanks = [&] {
        while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
            ++i;
    };
    skipBlanks();
    QString digits;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        digits += text[i++];
    bool point = false, any = false;
    // For "-1 2.5.7" the scan keeps "-12.5": the blank is skipped and the second point ends it.
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            any = true;
        } else if (c == u'.' && !point) {
            digits += c;
            point = true;
        } else if (c == u' ' || c == u'\t') {
            continue;   // Val skips blanks inside the number too
        } else {
            break;
        }
    }
    // A sign or a point without a digit is no number.
    if (!any)
        return 0;
    bool ok = false;
    const double d = digits.toDouble(&ok);
    return ok ? d : 0;
}

int64_t ValWhole(const QString& text)
{
    const double d = Val(text);
    // The bound lies below the 64-bit maximum of about 9.22e18, so the cast stays in range.
    if (!std::isfinite(d) || std::fabs(d) > 9.0e18)
        overflow();
    return int64_t(std::nearbyint(d));
}

}
