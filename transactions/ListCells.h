#pragma once
// What the browser's lists show of a row's values: dates as "mm/dd/yyyy" and names as a line.
#include "Value.h"

#include <QString>
#include <QtGlobal>

namespace tw::db {
class Recordset;
}

namespace ListCells {

// "mm/dd/yyyy" of a stored date; "" for none (or a year before 1753, as FormatDateText has it).
QString Date(const tw::Value& v);

// The name of the row at the recordset's position, from the name book's columns at those
// positions: an organisation's name, or a person's first, middle and last name and suffix in their
// plain order, the suffix typed for the name where its code is "*".
struct NameColumns {
    int isOrg, org, first, middle, last, suffix, suffixDesc;
};
QString Name(tw::db::Recordset& rs, const NameColumns& c);

// The nearest whole number, halves to the even one, as the lists keep their counts; a number no
// count holds raises an overflow.
qint64 WholeHalfEven(double x);

}
