#pragma once
// A text that is written where a line ends a record or a row: a printed box of one line, a field of
// the filing data file. A line break in it (a name or a street that another program stored with
// one) goes as a blank: CR LF as one, and a lone CR, LF, line or paragraph separator as one each.
#include <QString>

namespace tw::oneline {

// Whether the text holds a line break of any of those kinds.
bool hasBreak(QStringView text);
// The text with each line break a blank; the text itself when it holds none.
QString of(QStringView text);

}
