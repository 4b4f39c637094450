#pragma once
// Dates as the program carries them: text typed and shown as "mm/dd/yyyy", stored as ISO text.
// Date values are naive (no time zone): QDateTime with the UTC spec.
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <optional>

namespace tw::datetext {

// A naive date-time value.
QDateTime make(QDate d, QTime t = QTime(0, 0));
QDateTime make(int y, int m, int d);

// Reads a date the way VB's CDate reads the texts this program meets: m/d/yyyy, m-d-yyyy, m/d/yy
// (00-29 -> 20xx), m/d (this year), yyyy-mm-dd, each with an optional " h:mm[:ss] [AM|PM]" or "Thh:mm:ss".
// Anything else gives nullopt.
std::optional<QDateTime> parse(QStringView text);
bool isDate(QStringView text);

// VB's default text of a date value: "M/d/yyyy", with " h:mm:ss AM" when the time is not midnight.
QString vbText(const QDateTime& v);
// "mm/dd/yyyy".
QString mdy(const QDate& d);
inline QString mdy(const QDateTime& v) { return mdy(v.date()); }
// The day a text of exactly that form names; nothing for any other text.
std::optional<QDate> fromMdy(QStringView text);

// Storage form: "yyyy-MM-dd" for midnight, "yyyy-MM-dd HH:mm:ss" otherwise.
QString storage(const QDateTime& v);
std::optional<QDateTime> fromStorage(QStringView text);

}
