#pragma once
// How a template shows a value: the fixed formats and conditions of the template format.
#include "ReportTemplate.h"
#include "Value.h"

#include <QString>
#include <vector>

namespace tw::report {

// Text of v in format f; Null shows as "" in every format.
//   money: a money column, or whole ten-thousandths as stored; text is read as a dollar amount;
//          shown with two decimals and grouping ("1,234.50", "-20.00").
//   date:  "MM/dd/yyyy" from a date or a date text; other text as it is.
//   int:   a whole number without grouping; text that is no number as it is.
//   check: "X" when truthy; yesno: "Yes" / "No".
QString formatValue(const Value& v, Format f);

// What counts as yes: true, a number other than 0, text other than "", "0", "False" and "No".
bool truthy(const Value& v);

// The condition's test on a value (Source::None always holds).
bool holds(const Condition& c, const Value& v);

// The rows in the template's order (stable: rows its keys do not tell apart keep the SQL's order).
// Within a key, empty values come first; numbers, money and dates by their value; text by its
// letters in any case.
void sortRows(const ReportTemplate& tpl, std::vector<std::vector<Value>>& rows);

// Money with two decimals and grouping, as the forms print it.
QString moneyText(Currency c);

}
