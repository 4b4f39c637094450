#pragma once
// How a value of the report's snapshot becomes a field of the filing data file. One fixed form for
// every date and number, whatever the computer's regional settings, so the same books give the same
// file everywhere. Errors are VB's: 94 for a Null where a value is needed, 13 for a value that is
// no number, 6 for a number outside the field's range.
#include "Currency.h"
#include "Value.h"

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace ExportConversions {

// "MM/dd/yyyy", followed by " HH:mm:ss" (24-hour) only when the time is not midnight.
QString FileDate(const QDateTime& value);

// "text": Null gives "", a date value its FileDate, a number its C-locale decimal, a text stays as stored.
QString Text(const tw::Value& value);
// "exact text": as Text, but a Null raises error 94.
QString ExactText(const tw::Value& value);

// "amount": Null gives 0. Currency is taken exactly, a double (dollars) rounded to four decimals;
// a text that reads as no amount raises error 13.
tw::Currency Amount(const tw::Value& value);
// "exact amount": as Amount, but a Null raises error 94.
tw::Currency ExactAmount(const tw::Value& value);
// As Amount, but an empty (or blank) text gives 0 as a Null does. Read as an amount, never through
// the value's text, so a decimal comma in the regional settings cannot cut it to a whole number.
tw::Currency AmountOrEmpty(const tw::Value& value);

// VB's CInt and CLng: rounded half to even; Null raises 94, a value that is no number 13, one
// outside the range 6.
int16_t Integer16(const tw::Value& value);
int32_t Integer32(const tw::Value& value);

// A double: Null gives 0; a text that is no number raises error 13.
double Double(const tw::Value& value);

}
