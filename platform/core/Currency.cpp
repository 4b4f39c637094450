#include "Currency.h"

#include "AppError.h"

#include <cmath>
#include <limits>

namespace tw {

namespace detail {
void raiseCurrencyOverflow()
{
    raiseError(err::Overflow, QStringLiteral("Tarnwick"), QStringLiteral("Overflow"));
}
}

namespace {

// Half to even at whole ten-thousandths; the overflow error when the result leaves the range.
// long double holds every 64-bit whole number exactly, so the range test itself cannot round.
int64_t roundHalfEvenChecked(long double v)
{
    if (!std::isfinite(v))
        detail::raiseCurrencyOverflow();
    const long double fl = std::floor(v);
    const long double diff = v - fl;
    long double r = fl;
    if (diff > 0.5L || (diff == 0.5L && std::fmod(fl, 2.0L) != 0.0L))
        r += 1.0L;
    constexpr long double lo = static_cast<long double>(std::numeric_limits<int64_t>::min());
    constexpr long double hi = static_cast<long double>(std::numeric_limits<int64_t>::max());
    if (r < lo || r > hi)
        detail::raiseCurrencyOverflow();
    return static_cast<int64_t>(r);
}

}

Currency Currency::fromDouble(double d)
{
    return fromRaw(roundHalfEvenChecked(static_cast<long double>(d) * kScale));
}

std::optional<Currency> Currency::parse(QStringView text)
{
    QString s = text.trimmed().toString();
    if (s.isEmpty())
        return std::nullopt;
    // Each way of writing a sign counts once; a second one makes the text no number.
    int signs = 0;
    bool negative = false;
    if (s.startsWith(u'(') && s.endsWith(u')')) {
        negative = true;
        ++signs;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    if (s.endsWith(u'-')) {
        negative = true;
        ++signs;
        s.chop(1);
        s = s.trimmed();
    }
    if (s.startsWith(u'-') || s.startsWith(u'+')) {
        negative = negative || s.startsWith(u'-');
        ++signs;
        s = s.mid(1).trimmed();
    }
    if (s.startsWith(u'$'))
        s = s.mid(1).trimmed();
    if (s.startsWith(u'-') || s.startsWith(u'+')) {   // "$-1,234.50"
        negative = negative || s.startsWith(u'-');
        ++signs;
        s = s.mid(1).trimmed();
    }
    if (s.isEmpty() || signs > 1)
        return std::nullopt;

    // Ten-thousandths in 128 bits, so the range test comes after the last digit and cannot wrap.
    constexpr __int128 kLimit = static_cast<__int128>(std::numeric_limits<int64_t>::max()) + 1;
    __int128 whole = 0;
    int i = 0;
    bool anyDigit = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u',')   // commas only as thousands separators in the integer part
            continue;
        if (!c.isDigit())
            break;
        anyDigit = true;
        whole = whole * 10 + c.digitValue();
        if (whole > kLimit)
            return std::nullopt;
    }
    int64_t frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    bool exactHalf = false;
    if (i < s.size() && s[i] == u'.') {
        ++i;
        int extra = 0;   // digits beyond the fourth: the first decides, the rest break ties
        int firstExtra = -1;
        bool restNonZero = false;
        for (; i < s.size(); ++i) {
            const QChar c = s[i];
            if (!c.isDigit())
                break;
            anyDigit = true;
            if (fracDigits < 4) {
                frac = frac * 10 + c.digitValue();
                ++fracDigits;
            } else {
                if (extra == 0)
                    firstExtra = c.digitValue();
                else if (c.digitValue() != 0)
                    restNonZero = true;
                ++extra;
            }
        }
        if (firstExtra > 5 || (firstExtra == 5 && restNonZero))
            roundUp = true;
        else if (firstExtra == 5)
            exactHalf = true;
    }
    if (i != s.size() || !anyDigit)
        return std::nullopt;
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    __int128 raw = whole * kScale + frac;
    if (roundUp || (exactHalf && (raw % 2 != 0)))
        ++raw;
    if (negative)
        raw = -raw;
    if (raw < std::numeric_limits<int64_t>::min() || raw > std::numeric_limits<int64_t>::max())
        return std::nullopt;
    return fromRaw(static_cast<int64_t>(raw));
}

QString Currency::toString() const
{
    // The magnitude as unsigned, so the lowest amount has its digits too.
    const uint64_t a = raw_ < 0 ? uint64_t(0) - uint64_t(raw_) : uint64_t(raw_);
    QString s = QString::number(a / uint64_t(kScale));
    const uint64_t f = a % uint64_t(kScale);
    if (f != 0) {
        QString fs = QString::number(f).rightJustified(4, u'0');
        while (fs.endsWith(u'0'))
            fs.chop(1);
        s += u'.' + fs;
    }
    if (raw_ < 0)
        s.prepend(u'-');
    return s;
}

Currency Currency::rounded(int decimals) const
{
    if (decimals >= 4)
        return *this;
    if (decimals < 0)
        decimals = 0;
    int64_t unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    const __int128 a = raw_ < 0 ? -static_cast<__int128>(raw_) : static_cast<__int128>(raw_);
    __int128 q = a / unit;
    if (a % unit * 2 >= unit)
        ++q;
    __int128 r = q * unit;
    if (raw_ < 0)
        r = -r;
    if (r < std::numeric_limits<int64_t>::min() || r > std::numeric_limits<int64_t>::max())
        detail::raiseCurrencyOverflow();
    return fromRaw(static_cast<int64_t>(r));
}

Currency Currency::times(double factor) const
{
    return fromRaw(roundHalfEvenChecked(static_cast<long double>(raw_) * static_cast<long double>(factor)));
}

}
