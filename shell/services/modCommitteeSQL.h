#pragma once
// Values written into SQL text as literals. Prefer bound values where a statement takes them.
#include "Currency.h"

#include <QString>

namespace modCommitteeSQL {

// The date literal of `value` ("mm/dd/yyyy"); "" without the second connection or for no date.
QString SqlValue(const QString& value, const QString& format = QString());
// `text` made safe between single quotes; "" without the second connection.
QString SqlText(const QString& text);
// A money literal as the books store it (ten-thousandths).
QString SqlMoney(tw::Currency amount);
// A text literal with its quotes: "'" + SqlText(text) + "'".
QString SqlQuoted(const QString& text);

}
