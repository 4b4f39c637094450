/*
 * Reads, prints and rounds money held as a whole number of ten-thousandths. Typed text is worked
 * out in integers from its digits and never passes through a double, so no binary fraction can
 * creep in. Two rounding rules live here: reading text, converting a double and multiplying by a
 * rate send an exact half to the even neighbour, while rounding to fewer decimals sends it away
 * from zero.
 */
#include "Currency.h"

#include <cmath>
#include <limits>

namespace tw {

namespace {
int64_t roundHalfEven(long double v)
{
    // floor goes towards minus infinity, so diff is never negative and one test serves both signs:
    // -2.5 gives floor -3 and diff 0.5, and as -3 is odd it moves up to -2. The remainder of a
    // negative odd number is -1, hence the test against 0 and not 1.
    long double fl = std::floor(v);
    long double diff = v - fl;
    int64_t r = int64_t(fl);
    if (diff > 0.5L || (diff == 0.5L && (r % 2 != 0)))
        ++r;
    return r;
}
}

Currency Currency::fromDouble(double d)
{
    return fromRaw(roundHalfEven((long double)d * kScale));
}

std::optional<Currency> Currency::parse(QStringView text)
{
    QString s = text.trimmed().toString();
    if (s.isEmpty())
        return std::nullopt;
    bool negative = false;
    // Brackets and minus signs each flip the sign instead of setting it, so "(5.00)" is -5 while
    // "(-5)" comes out as 5.
    if (s.startsWith(u'(') && s.endsWith(u')')) {
        negative = true;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    if (s.endsWith(u'-')) {
        negative = !negative;
        s.chop(1);
        s = s.trimmed();
    }
    if (s.startsWith(u'-')) {
        negative = !negative;
        s = s.mid(1).trimmed();
    } else if (s.startsWith(u'+')) {
        s = s.mid(1).trimmed();
    }
    if (s.startsWith(u'$'))
        s = s.mid(1).trimmed();
    if (s.startsWith(u'-')) {   // "$-1,234.50"
        negative = !negative;
        s = s.mid(1).trimmed();
    }
    if (s.isEmpty())
        return std::nullopt;

    // Integer and fraction digits; commas only as thousands separators in the integer part. The
    // value must fit the 64-bit count of ten-thousandths: 922,337,203,685,477.5807 either way.
    constexpr __int128 kMaxRaw = std::numeric_limits<int64_t>::max();
    __int128 whole = 0;
    int i = 0;
    bool anyDigit = false;
    for (; i < s.size(); ++i) {
        QChar c = s[i];
        if (c == u',')
            continue;
        if (!c.isDigit())
            break;
        anyDigit = true;
        whole = whole * 10 + c.digitValue();
        // Tested after each digit, so a long run of digits is refused before it can overflow even
        // the 128-bit value.
        if (whole > kMaxRaw / kScale)
            return std::nullopt;
    }
    int64_t frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    bool exactHalf = false;
    if (i < s.size() && s[i] == u'.') {
        ++i;
        int extra = 0;   // digits beyond the fourth: first one decides, the rest break ties
        int firstExtra = -1;
        bool restNonZero = false;
        for (; i < s.size(); ++i) {
            QChar c = s[i];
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
        // Ties are told from the digits themselves: "0.00015" leaves raw 1 with an exact half and
        // goes to 2, "0.00005" leaves raw 0 and stays, "0.000051" is past the half and goes up.
        if (firstExtra > 5 || (firstExtra == 5 && restNonZero))
            roundUp = true;
        else if (firstExtra == 5)
            exactHalf = true;
    }
    if (i != s.size() || !anyDigit)
        return std::nullopt;
    // Pads the fraction to four digits: "1234.5" has 5 after one digit, which becomes 5000 and
    // gives raw 12345000.
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    __int128 raw = whole * kScale + frac;
    if (roundUp || (exactHalf && (raw % 2 != 0)))
        ++raw;
    // The digit check above covers whole dollars only; the fraction or the rounding can still pass
    // the limit.
    if (raw > kMaxRaw)
        return std::nullopt;
    return fromRaw(negative ? -int64_t(raw) : int64_t(raw));
}

QString Currency::toString() const
{
    int64_t a = raw_ < 0 ? -raw_ : raw_;
    QString s = QString::number(a / kScale);
    int64_t f = a % kScale;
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
    // Works on the amount without its sign, so halves move away from zero both ways: 1.005 to 2
    // places is raw 10050 with unit 100, the remainder 50 counts up, and the result is 1.01, or
    // -1.01 for the negative.
    int64_t a = raw_ < 0 ? -raw_ : raw_;
    int64_t q = a / unit;
    if (a % unit * 2 >= unit)
        ++q;
    int64_t r = q * unit;
    return fromRaw(raw_ < 0 ? -r : r);
}

Currency Currency::times(double factor) const
{
    return fromRaw(roundHalfEven((long double)raw_ * (long double)factor));
}

}
