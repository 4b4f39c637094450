#pragma once
// The text rules for typed and stored dates, money and percentages, without widgets: the windows'
// boxes normalise with them when they are left, and engines without windows (the snapshot, the
// print tables, the audit, the filing file) format with the same rules.
#include "Currency.h"

#include <QDate>
#include <QString>
#include <optional>

namespace modControlFuns {

// ---- dates: the one reading of a date text, typed or stored ----
// "mm/dd/yyyy". Takes m/d/y with "/", "-", "." or "\" separators, m/d (this year), the stored
// yyyy-mm-dd (a time of day aside), and 4 to 8 digits typed without separators ("1203" is
// 01/02/2003); years before 1753 are refused. Unreadable input gives "".
QString FormatDateText(const QString& text);
// The day FormatDateText writes, for the code that compares or binds it: nothing where it gives "".
std::optional<QDate> DateOfText(const QString& text);
// Today, by the program's clock, as "mm/dd/yyyy".
QString Today();
// The notice of a date before the committee's organisation date, or "" when the date is not
// earlier (or either is no date): firstLine, a line break, then secondStart + the date + "' is
// before the organization date of '" + the organisation date + "'.", both dates "mm/dd/yyyy".
QString BeforeOrganizationMessage(const QString& firstLine, const QString& secondStart, const QString& entry,
                                  const QString& organizeDate);
// The same under a field's label: "The <label> date must be set ..." and "<label> date of '".
QString BeforeOrganizationMessage(const QString& label, const QString& entry, const QString& organizeDate);

// ---- normalisers (unreadable input gives "") ----
// "$1,234.50"; negatives "$-1,234.50" with minusSign, "($1,234.50)" without. Reads its own output
// back. An amount the books cannot hold (beyond Currency's 922,337,203,685,477.5807) gives "", so a
// money box never shows what the save would refuse.
QString FormatMoney(const QString& text, bool minusSign = true);
// The same text of an amount the books hold, without reading it back from its decimal text.
QString FormatMoney(tw::Currency amount, bool minusSign = true);
// False when the digits of a money text (as it is being typed: signs, "$" and separators aside)
// make an amount beyond what the books can hold; a text that is no amount yet is not beyond.
bool IsMoneyInRange(const QString& text);
// "#0.00#": two or three decimals. asPercent: the text is a percentage ("12.5" -> "12.50%").
QString FormatPercent(const QString& text, bool asPercent = true, bool minusSign = true);

}
