/*
 * Turns dates, text and money into SQL literal text. Without gDBConnection2 a date gives an empty
 * string and quoted text gives two bare quotes; money does not use the connection.
 */
#include "modCommitteeSQL.h"

#include "DbConnection.h"
#include "modGlobal.h"

namespace modCommitteeSQL {

QString SqlValue(const QString& value, const QString& format)
{
    if (!modGlobal::gDBConnection2)
        return {};
    return modGlobal::gDBConnection2->FormatDateLiteral(value, format);
}

QString SqlText(const QString& text)
{
    if (!modGlobal::gDBConnection2)
        return {};
    return modGlobal::gDBConnection2->EscapeText(text);
}

QString SqlMoney(tw::Currency amount)
{
    return tw::db::MoneyLiteral(amount);
}

QString SqlQuoted(const QString& text)
{
    return u'\'' + SqlText(text) + u'\'';
}

}
