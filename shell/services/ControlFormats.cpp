#include "ControlFormats.h"

#include "Clock.h"
#include "Currency.h"
#include "DateText.h"

#include <QDate>
#include <QStringList>
#include <charconv>
#include <cmath>
#include <optional>

namespace modControlFuns {

// ---- dates ----

namespace {
std::optional<QDate> readDate(const QString& s)
{
    const auto d = tw::datetext::parse(s);
    if (!d)
        return std::nullopt;
    return d->date();
}
}

std::optional<QDate> DateOfText(const QString& text)
{
    QString s = text;
    s.replace(u'.', u'-');
    s.replace(u'\\', u'/');
    s = s.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    std::optional<QDate> d = readDate(s);
    if (!d) {
        bool digitsOnly = s.size() >= 4 && s.size() <= 8;
        for (QChar c : s)
            digitsOnly = digitsOnly && c >= u'0' && c <= u'9';
        if (!digitsOnly)
            return std::nullopt;
        // Month/day/year readings of digits typed without separators, in the order they are tried.
        auto cut = [&](int m, int dd) {
            return s.left(m) + u'/' + s.mid(m, dd) + u'/' + s.mid(m + dd);
        };
        QStringList candidates;
        switch (s.size()) {
        case 4: candidates << cut(1, 1); break;
        case 5: candidates << cut(1, 2) << cut(2, 1); break;
        case 6: candidates << cut(2, 2) << cut(1, 1); break;
        case 7: candidates << cut(1, 2) << cut(2, 1); break;
        case 8: candidates << cut(2, 2); break;
        }
        for (const QString& c : candidates) {
            d = readDate(c);
            if (d)
                break;
        }
    }
    if (!d || d->year() < 1753)
        return std::nullopt;
    return d;
}

QString FormatDateText(const QString& text)
{
    const auto d = DateOfText(text);
    return d ? tw::datetext::mdy(*d) : QString();
}

QString Today() { return tw::datetext::mdy(tw::clock().today()); }

QString BeforeOrganizationMessage(const QString& firstLine, const QString& secondStart, const QString& entry,
                                  const QString& organizeDate)
{
    const auto e = DateOfText(entry);
    const auto o = DateOfText(organizeDate);
    if (!e || !o || *e >= *o)
        return {};
    return firstLine + QStringLiteral("\r\n") + secondStart + tw::datetext::mdy(*e)
           + QStringLiteral("' is before the organization date of '") + tw::datetext::mdy(*o) + QStringLiteral("'.");
}

QString BeforeOrganizationMessage(const QString& label, const QString& entry, const QString& organizeDate)
{
    return BeforeOrganizationMessage(
        QStringLiteral("The ") + label + QStringLiteral(" date must be set to a date after the committee was organized."),
        label + QStringLiteral(" date of '"), entry, organizeDate);
}

// ---- numbers ----

namespace {

// A number as typed: sign, integer digits (no separators) and fraction digits, exactly.
struct Decimal {
    bool negative = false;
    QString whole;
    QString fraction;
};

bool allDigits(QStringView s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Blanks around, a sign in front or behind, "," separators in the whole part, a decimal point,
// or the whole in parentheses for a negative number.
std::optional<Decimal> readNumber(QString s)
{
    s = s.trimmed();
    Decimal n;
    bool signSeen = false;
    if (s.size() >= 2 && s.startsWith(u'(') && s.endsWith(u')')) {
        n.negative = true;
        signSeen = true;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    if (!s.isEmpty() && (s.front() == u'-' || s.front() == u'+')) {
        if (signSeen)
            return std::nullopt;
        n.negative = s.front() == u'-';
        signSeen = true;
        s = s.mid(1).trimmed();
    }
    if (!s.isEmpty() && (s.back() == u'-' || s.back() == u'+')) {
        if (signSeen)
            return std::nullopt;
        n.negative = s.back() == u'-';
        s.chop(1);
        s = s.trimmed();
    }
    const qsizetype point = s.indexOf(u'.');
    QString whole = point < 0 ? s : s.left(point);
    const QString fraction = point < 0 ? QString() : s.mid(point + 1);
    whole.remove(u',');
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    if (!allDigits(whole) || !allDigits(fraction))
        return std::nullopt;
    while (whole.size() > 1 && whole.front() == u'0')
        whole.remove(0, 1);
    if (whole == u"0")
        whole.clear();
    n.whole = whole;
    n.fraction = fraction;
    return n;
}

// Adds one to a string of digits.
QString incremented(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] == u'9') {
            digits[i] = u'0';
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
    }
    return u'1' + digits;
}

// Rounds to `decimals` places, halves away from zero; the result's fraction has exactly that many.
Decimal rounded(const Decimal& n, int decimals)
{
    QString frac = n.fraction.leftJustified(decimals + 1, u'0');
    const bool up = frac[decimals] >= u'5';
    QString digits = n.whole + frac.left(decimals);
    if (up)
        digits = incremented(digits);
    Decimal r;
    r.negative = n.negative;
    digits = digits.rightJustified(decimals + 1, u'0');
    r.whole = digits.left(digits.size() - decimals);
    r.fraction = digits.right(decimals);
    while (!r.whole.isEmpty() && r.whole.front() == u'0')
        r.whole.remove(0, 1);
    return r;
}

bool isZero(const Decimal& n)
{
    for (QChar c : n.whole + n.fraction)
        if (c != u'0')
            return false;
    return true;
}

QString grouped(const QString& whole)
{
    QString out;
    const qsizetype n = whole.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += whole[i];
    }
    return out;
}

}

namespace {
// The money text of a number rounded to two decimals (a whole part without leading zeros).
QString moneyText(const Decimal& r, bool minusSign)
{
    const QString body = grouped(r.whole) + u'.' + r.fraction;
    // A value that rounds to nothing is written without a sign, so the output reads back the same.
    if (!r.negative || isZero(r))
        return u'$' + body;
    return minusSign ? QStringLiteral("$-") + body : QStringLiteral("($") + body + u')';
}

// The exact value of a number as typed, as the books hold money; nothing beyond their range.
std::optional<tw::Currency> currencyOf(const Decimal& n)
{
    const QString plain = (n.negative ? QStringLiteral("-") : QString()) + (n.whole.isEmpty() ? QStringLiteral("0") : n.whole)
                          + u'.' + (n.fraction.isEmpty() ? QStringLiteral("0") : n.fraction);
    return tw::Currency::parse(plain);
}
}

QString FormatMoney(const QString& text, bool minusSign)
{
    QString s = text.trimmed();
    s.remove(u'$');
    const auto n = readNumber(s);
    if (!n)
        return {};
    // An amount the books cannot hold is refused here, where it is typed, not by the save.
    if (!currencyOf(*n))
        return {};
    const Decimal r = rounded(*n, 2);
    if (!currencyOf(r))
        return {};
    return moneyText(r, minusSign);
}

QString FormatMoney(tw::Currency amount, bool minusSign)
{
    // The ends of the range round inwards at two decimals: every amount the books hold has its text.
    const tw::Currency r = amount.rounded(2);
    const uint64_t a = r.raw() < 0 ? uint64_t(0) - uint64_t(r.raw()) : uint64_t(r.raw());
    const uint64_t whole = a / uint64_t(tw::Currency::kScale);
    const uint64_t cents = a % uint64_t(tw::Currency::kScale) / 100;
    Decimal d;
    d.negative = r.raw() < 0;
    if (whole != 0)   // a whole part of none has no digit, as a typed amount has it
        d.whole = QString::number(whole);
    d.fraction = QString(QChar(u'0' + int(cents / 10))) + QChar(u'0' + int(cents % 10));
    return moneyText(d, minusSign);
}

bool IsMoneyInRange(const QString& text)
{
    QString s = text.trimmed();
    s.remove(u'$');
    s.remove(u'(');
    s.remove(u')');
    s.remove(u'-');
    s.remove(u'+');
    s.remove(u',');
    if (s.isEmpty() || s == u".")
        return true;
    const auto n = readNumber(s);
    return !n || currencyOf(*n).has_value();
}

QString FormatPercent(const QString& text, bool asPercent, bool minusSign)
{
    QString s = text.trimmed();
    s.remove(u'%');
    const auto n = readNumber(s);
    if (!n)
        return {};
    // The value is held in single precision, as the rates always were.
    const QString plain = (n->negative ? QStringLiteral("-") : QString())
                          + (n->whole.isEmpty() ? QStringLiteral("0") : n->whole) + u'.'
                          + (n->fraction.isEmpty() ? QStringLiteral("0") : n->fraction);
    bool ok = false;
    float v = float(plain.toDouble(&ok));
    if (!ok || !std::isfinite(v))
        return {};
    if (asPercent)
        v = v / 100.0f;
    if (!std::isfinite(v))
        return {};
    // The shortest decimal that reads back as the same single value, so 0.123456 stays 0.123456.
    char buf[128];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed);
    if (res.ec != std::errc())
        return {};
    const QString repr = QString::fromLatin1(buf, int(res.ptr - buf));
    Decimal d;
    d.negative = v < 0;
    const qsizetype point = repr.indexOf(u'.');
    d.whole = point < 0 ? repr : repr.left(point);
    d.fraction = point < 0 ? QString() : repr.mid(point + 1);
    if (asPercent) {   // shown multiplied by 100
        const QString f = d.fraction.leftJustified(2, u'0');
        d.whole += f.left(2);
        d.fraction = f.mid(2);
    }
    while (d.whole.size() > 1 && d.whole.front() == u'0')
        d.whole.remove(0, 1);
    Decimal r = rounded(d, 3);
    QString body = (r.whole.isEmpty() ? QStringLiteral("0") : r.whole) + u'.' + r.fraction.left(2);
    if (r.fraction[2] != u'0')
        body += r.fraction[2];
    const QString pct = asPercent ? QStringLiteral("%") : QString();
    if (!r.negative || isZero(r))
        return body + pct;
    return minusSign ? u'-' + body + pct : u'(' + body + pct + u')';
}

}
