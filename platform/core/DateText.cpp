/*
 * Converts between date values and their typed, shown and stored texts. Reading is lenient in
 * parse and strict in fromMdy; fromStorage tries the two stored layouts first and leaves the rest
 * to parse. The date-times built here come from make, which gives them the UTC spec, so no
 * daylight-saving gap can make a time invalid. A time of midnight stands for "no time" and is left
 * out when a value is written.
 */
#include "DateText.h"

#include "Clock.h"

#include <QRegularExpression>

namespace tw::datetext {

QDateTime make(QDate d, QTime t)
{
    return QDateTime(d, t, Qt::UTC);
}

QDateTime make(int y, int m, int d)
{
    return make(QDate(y, m, d));
}

namespace {

std::optional<QTime> parseTime(QStringView s)
{
    // Fractions of a second are accepted but dropped. Hours are checked further down, since their
    // range depends on whether AM or PM follows.
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?(?:\\.\\d+)?\\s*([AaPp][Mm])?$"));
    auto m = re.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    int h = m.captured(1).toInt();
    int mi = m.captured(2).toInt();
    int se = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    QString ap = m.captured(4).toUpper();
    if (!ap.isEmpty()) {
        if (h < 1 || h > 12)
            return std::nullopt;
        // On the 12-hour clock 12 comes first: 12:30 AM is 0:30, and 12:30 PM stays 12:30.
        if (ap == u"AM" && h == 12)
            h = 0;
        else if (ap == u"PM" && h != 12)
            h += 12;
    }
    QTime t(h, mi, se);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

int expandYear(const QString& y)
{
    int v = y.toInt();
    // The number of digits decides, not the value: "29" is 2029, "30" is 1930, but "0029" stays
    // year 29, which parse then refuses as below 100.
    if (y.size() <= 2)
        return v < 30 ? 2000 + v : 1900 + v;
    return v;
}

}

std::optional<QDateTime> parse(QStringView text)
{
    QString s = text.trimmed().toString();
    if (s.isEmpty())
        return std::nullopt;
    QTime time(0, 0);
    // Split a time part off: ISO "T", or the first blank.
    int cut = -1;
    static const QRegularExpression isoT(QStringLiteral("^\\d{4}-\\d{1,2}-\\d{1,2}T"));
    if (isoT.match(s).hasMatch())
        cut = s.indexOf(u'T');
    else
        cut = s.indexOf(u' ');
    // Only the first blank splits, so "1/5/2024 3:30 PM" keeps "3:30 PM" whole. A time part that
    // cannot be read refuses the whole text; the date is not taken alone.
    if (cut > 0) {
        auto t = parseTime(QStringView(s).mid(cut + 1).trimmed());
        if (!t)
            return std::nullopt;
        time = *t;
        s = s.left(cut);
    }
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    // The \2 asks for the same separator again: "1/5/24" and "1-5-24" match, "1/5-24" does not.
    static const QRegularExpression mdyRe(QStringLiteral("^(\\d{1,2})([/-])(\\d{1,2})(?:\\2(\\d{1,4}))?$"));
    QDate d;
    if (auto m = iso.match(s); m.hasMatch()) {
        d = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    } else if (auto m2 = mdyRe.match(s); m2.hasMatch()) {
        int mo = m2.captured(1).toInt();
        int da = m2.captured(3).toInt();
        // Without a year the program's clock supplies it, so "2/29" is a date only when the
        // current year is a leap year.
        int y = m2.captured(4).isEmpty() ? tw::clock().today().year() : expandYear(m2.captured(4));
        d = QDate(y, mo, da);
    } else {
        return std::nullopt;
    }
    if (!d.isValid() || d.year() < 100 || d.year() > 9999)
        return std::nullopt;
    return make(d, time);
}

bool isDate(QStringView text)
{
    return parse(text).has_value();
}

QString vbText(const QDateTime& v)
{
    if (!v.isValid())
        return {};
    QString s = v.date().toString(QStringLiteral("M/d/yyyy"));
    if (v.time() != QTime(0, 0))
        s += u' ' + v.time().toString(QStringLiteral("h:mm:ss AP"));
    return s;
}

QString mdy(const QDate& d)
{
    if (!d.isValid())
        return {};
    // two() below writes exactly two digits, so a year needs to fit in four; other years go
    // through Qt's formatter.
    if (d.year() < 1 || d.year() > 9999)
        return d.toString(QStringLiteral("MM/dd/yyyy"));
    // Every date a list shows passes here: the digits are set by hand.
    char16_t out[10];
    auto two = [&out](int at, int n) {
        out[at] = char16_t(u'0' + n / 10);
        out[at + 1] = char16_t(u'0' + n % 10);
    };
    two(0, d.month());
    out[2] = u'/';
    two(3, d.day());
    out[5] = u'/';
    // The year is written as two pairs: 2024 gives 20 and 24.
    two(6, d.year() / 100);
    two(8, d.year() % 100);
    return QString(reinterpret_cast<const QChar*>(out), 10);
}

QString storage(const QDateTime& v)
{
    if (!v.isValid())
        return {};
    const QDate d = v.date();
    const QTime t = v.time();
    // Midnight gives the 10-character form, which fromStorage reads back as midnight, so leaving
    // the time out loses nothing.
    const bool withTime = t != QTime(0, 0);
    if (d.year() < 1 || d.year() > 9999) {
        if (!withTime)
            return d.toString(QStringLiteral("yyyy-MM-dd"));
        return d.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + t.toString(QStringLiteral("HH:mm:ss"));
    }
    // Every value written to the books passes here: the digits are set by hand.
    char16_t out[19];
    auto two = [&out](int at, int n) {
        out[at] = char16_t(u'0' + n / 10);
        out[at + 1] = char16_t(u'0' + n % 10);
    };
    two(0, d.year() / 100);
    two(2, d.year() % 100);
    out[4] = u'-';
    two(5, d.month());
    out[7] = u'-';
    two(8, d.day());
    if (!withTime)
        return QString(reinterpret_cast<const QChar*>(out), 10);
    out[10] = u' ';
    two(11, t.hour());
    out[13] = u':';
    two(14, t.minute());
    out[16] = u':';
    two(17, t.second());
    return QString(reinterpret_cast<const QChar*>(out), 19);
}

namespace {

// The whole number of `count` digits at `from`, or -1 when one of them is no digit.
int digitsAt(QStringView text, qsizetype from, qsizetype count)
{
    int v = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

}

std::optional<QDate> fromMdy(QStringView text)
{
    // Zeros are required: "01/05/2024" is read, "1/5/2024" is not. The length check also keeps the
    // indexing that follows within the text.
    if (text.size() != 10 || text[2] != u'/' || text[5] != u'/')
        return std::nullopt;
    const int m = digitsAt(text, 0, 2), d = digitsAt(text, 3, 2), y = digitsAt(text, 6, 4);
    if (m < 0 || d < 0 || y < 0)
        return std::nullopt;
    const QDate date(y, m, d);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<QDateTime> fromStorage(QStringView text)
{
    // Fast path for the canonical forms, then anything parse() reads.
    if (text.size() == 10 && text[4] == u'-' && text[7] == u'-') {
        // Every stored date a list reads passes here: its digits are read by hand, and only what
        // is not eight digits goes the long way.
        const int y = digitsAt(text, 0, 4), m = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
        // toInt accepts a blank before a digit where digitsAt does not, so a field such as " 3" is
        // still read by the slower branch.
        const QDate d = y >= 0 && m >= 0 && day >= 0
                            ? QDate(y, m, day)
                            : QDate(text.mid(0, 4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
        if (d.isValid())
            return make(d);
    } else if (text.size() == 19 && text[4] == u'-' && text[10] == u' ') {
        QDate d(text.mid(0, 4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
        QTime t(text.mid(11, 2).toInt(), text.mid(14, 2).toInt(), text.mid(17, 2).toInt());
        if (d.isValid() && t.isValid())
            return make(d, t);
    }
    // Also reached by a text of the right shape that names no real day: "2024-02-30" fails above,
    // and parse refuses it as well.
    return parse(text);
}

}
