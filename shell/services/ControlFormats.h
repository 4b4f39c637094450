#pragma once
// The text rules for typed and stored dates, money and percentages, without widgets: the windows'
// boxes normalise with them when they are left, and engines without windows (the snapshot, the
// print tables, the audit, the filing file) format with the same rules.
#include <QString>

namespace modControlFuns {

// ---- normalisers (unreadable input gives "") ----
// "mm/dd/yyyy". Takes m/d/y with "/", "-", "." or "\" separators, m/d (this year), and 4 to 8
// digits typed without separators ("1203" is 01/02/2003); years before 1753 are refused.
QString FormatDateText(const QString& text);
// "$1,234.50"; negatives "$-1,234.50" with minusSign, "($1,234.50)" without. Reads its own output
// back. An amount the books cannot hold (beyond Currency's 922,337,203,685,477.5807) gives "", so a
// money box never shows what the save would refuse. The second argument has no effect.
QString FormatMoney(const QString& text, bool unused = true, bool minusSign = true);
// False when the digits of a money text (as it is being typed: signs, "$" and separators aside)
// make an amount beyond what the books can hold; a text that is no amount yet is not beyond.
bool IsMoneyInRange(const QString& text);
// "#0.00#": two or three decimals. asPercent: the text is a percentage ("12.5" -> "12.50%").
QString FormatPercent(const QString& text, bool asPercent = true, bool minusSign = true);

}
