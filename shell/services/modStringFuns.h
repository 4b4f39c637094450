#pragma once
// Checks on free text.
#include <QString>

namespace modStringFuns {

// True when the text holds more than `limit` digits in a row. The caller's text is replaced by its
// upper-case form. Any other character ends a run, or, with lettersOnlyReset, only a letter A-Z
// does (so "123-456" is one run of six).
bool HasTooManyDigits(QString& text, int limit, bool lettersOnlyReset);

}
