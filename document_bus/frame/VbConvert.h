#pragma once
// The conversions of VB that the agency classes' properties rely on, with VB's errors: 6 for an
// overflow, 13 for a type mismatch, 94 for an invalid use of Null.
#include "Value.h"

#include <QString>
#include <cstdint>

namespace tw::agency::vb {

// CLng / CInt: halves round to even; Null raises 94, text that is no number 13, a value outside
// the type's range 6.
int32_t CLng(const Value& v);
int16_t CInt(const Value& v);
// A 32-bit count that must fit 16 bits (overflow error 6).
int16_t toInteger(long n);
// CBool: a Boolean, a number (non-zero is true) or the text "True"/"False" or a number; else 13.
bool CBool(const Value& v);
// Val: the number the text begins with (blanks skipped, "." as decimal point, reading stops at the
// first character that cannot continue the number); 0 when there is none.
double Val(const QString& text);
// Val as a whole number, as VB stores it into a whole-number column.
int64_t ValWhole(const QString& text);

}
