/*
 * Turns stored values into what the lists show: dates and names become text, counts become whole
 * numbers. A value that is no date goes to the shared text formatter, and a missing date leaves an
 * empty cell.
 */
#include "ListCells.h"

#include "AppError.h"
#include "DateText.h"
#include "Recordset.h"
#include "modControlFuns.h"
#include "modMisc.h"

#include <cmath>

namespace ListCells {

QString Date(const tw::Value& v)
{
    if (v.isNull())
        return {};
    if (const auto d = v.toDate())
        return d->date().year() < 1753 ? QString() : tw::datetext::mdy(d->date());
    return modControlFuns::FormatDateText(v.text());
}

QString Name(tw::db::Recordset& rs, const NameColumns& c)
{
    if (rs.field(c.isOrg).value().toBool())
        return rs.field(c.org).text();
    return modMisc::FormatPersonName(QString(), rs.field(c.first).text(), rs.field(c.middle).text(), rs.field(c.last).text(),
                                     modMisc::DisplaySuffix(rs.field(c.suffix).text(), rs.field(c.suffixDesc).text()),
                                     QString(), false, false);
}

qint64 WholeHalfEven(double x)
{
    const double r = std::nearbyint(x);   // the default rounding: to nearest, ties to even
    // NaN and infinity fail the first test, and 9.2e18 lies just inside the range of qint64, so
    // the cast below cannot overflow. 2.5 gives 2, 3.5 gives 4.
    if (!std::isfinite(r) || std::fabs(r) >= 9.2e18)
        tw::raiseError(tw::err::Overflow, QStringLiteral("frmItemList"), QStringLiteral("Overflow"));
    return qint64(r);
}

}
