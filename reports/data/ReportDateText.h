#pragma once
// Date texts of the report records without the widget shell: a text that reads as a date (as the
// shell's date formatter reads a typed one) becomes "mm/dd/yyyy", anything else nothing.
#include <QDateTime>
#include <QString>
#include <optional>

namespace ReportDateText {

// The date the text names, when it is one (years before 1753 are none, as the shell has it).
std::optional<QDateTime> Read(const QString& text);
// "mm/dd/yyyy" of that date; "" for an empty text or one that is no date.
QString PeriodDate(const QString& text);

}
