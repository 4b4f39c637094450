#pragma once
// Money: a 64-bit count of ten-thousandths of a dollar, as the books store it. Never a double.
// A result outside the range raises the overflow error (6), as VB's Currency did: an amount never
// wraps round to the other end of the range.
#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

namespace tw {

namespace detail {
[[noreturn]] void raiseCurrencyOverflow();
}

class Currency {
public:
    static constexpr int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t raw) { Currency c; c.raw_ = raw; return c; }
    static constexpr Currency fromDollars(int64_t dollars) { return fromRaw(checkedMul(dollars, kScale)); }
    static constexpr Currency fromCents(int64_t cents) { return fromRaw(checkedMul(cents, 100)); }
    // The ends of the range: -922,337,203,685,477.5808 and 922,337,203,685,477.5807.
    static constexpr Currency min() { return fromRaw(INT64_MIN); }
    static constexpr Currency max() { return fromRaw(INT64_MAX); }
    // Rounds half to even at four decimals, as VB's CCur. Outside the range (or not a number):
    // the overflow error.
    static Currency fromDouble(double d);
    // Decimal text as people type it: "1234.5", "-20", "$1,250.00", "(5.00)", "20-", " 7 ".
    // One sign at most ("--5" is no number). More than four decimals round half to even. Nothing,
    // anything else, or an amount outside the range gives nullopt.
    static std::optional<Currency> parse(QStringView text);

    constexpr int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / double(kScale); }
    // Plain decimal text without trailing zeros: "1234.5", "-0.25", "0".
    QString toString() const;
    // Rounded to `decimals` (0..4) places, halves away from zero.
    Currency rounded(int decimals) const;
    // this * factor, rounded half to even back to whole ten-thousandths (rates, shares).
    Currency times(double factor) const;
    constexpr bool isZero() const { return raw_ == 0; }

    constexpr Currency operator-() const { return fromRaw(checkedSub(0, raw_)); }
    constexpr Currency operator+(Currency o) const { return fromRaw(checkedAdd(raw_, o.raw_)); }
    constexpr Currency operator-(Currency o) const { return fromRaw(checkedSub(raw_, o.raw_)); }
    constexpr Currency& operator+=(Currency o) { raw_ = checkedAdd(raw_, o.raw_); return *this; }
    constexpr Currency& operator-=(Currency o) { raw_ = checkedSub(raw_, o.raw_); return *this; }
    constexpr Currency operator*(int64_t n) const { return fromRaw(checkedMul(raw_, n)); }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    static constexpr int64_t checkedAdd(int64_t a, int64_t b)
    {
        int64_t r = 0;
        if (__builtin_add_overflow(a, b, &r))
            detail::raiseCurrencyOverflow();
        return r;
    }
    static constexpr int64_t checkedSub(int64_t a, int64_t b)
    {
        int64_t r = 0;
        if (__builtin_sub_overflow(a, b, &r))
            detail::raiseCurrencyOverflow();
        return r;
    }
    static constexpr int64_t checkedMul(int64_t a, int64_t b)
    {
        int64_t r = 0;
        if (__builtin_mul_overflow(a, b, &r))
            detail::raiseCurrencyOverflow();
        return r;
    }

    int64_t raw_ = 0;
};

}
