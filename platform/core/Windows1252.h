#pragma once
// Text in the Windows-1252 code page, as the agency's programs read the CSV lists: U+0000-U+007F and
// U+00A0-U+00FF as themselves, the 27 characters that the code page keeps in 0x80-0x9F (the euro
// sign, curly quotes, dashes, ...) at their bytes, and "?" for any character it cannot hold. The
// CSV files the program and the agency library write are in this code page.
#include <QByteArray>
#include <QString>

namespace tw::windows1252 {

QByteArray encode(const QString& text);
// The same added to the end of `out`.
void append(QByteArray& out, QStringView text);

}
