#pragma once
// Money: a 64-bit count of ten-thousandths of a dollar, as the books store it. Never a double.
#include <QString>
#include <QStringView>
#include <compare>
#include <limits>
#include <cstdint>
#include <optional>

namespace tw {

class Currency {
public:
    static constexpr int64_t kScale = 10000;
    static constexpr Currency max() { return fromRaw(std::numeric_limits<int64_t>::max()); }

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t raw) { Currency c; c.raw_ = raw; return c; }
    static constexpr Currency fromDollars(int64_t dollars) { return fromRaw(dollars * kScale); }
    static constexpr Currency fromCents(int64_t cents) { return fromRaw(cents * 100); }
    // Rounds half to even at four decimals, as VB's CCur.
    static Currency fromDouble(double d);
    // Decimal text as people type it: "1234.5", "-20", "$1,250.00", "(5.00)", "20-", " 7 ".
    // More than four decimals round half to even. Nothing, anything else, or an amount beyond
    // the range (922,337,203,685,477.5807 either way) gives nullopt.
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

    constexpr Currency operator-() const { return fromRaw(-raw_); }
    constexpr Currency operator+(Currency o) const { return fromRaw(raw_ + o.raw_); }
    constexpr Currency operator-(Currency o) const { return fromRaw(raw_ - o.raw_); }
    constexpr Currency& operator+=(Currency o) { raw_ += o.raw_; return *this; }
    constexpr Currency& operator-=(Currency o) { raw_ -= o.raw_; return *this; }
    constexpr Currency operator*(int64_t n) const { return fromRaw(raw_ * n); }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    int64_t raw_ = 0;
};

}
