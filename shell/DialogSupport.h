#pragma once
// What the data dialogs share beside their row (RowEditor): dates in the forms the rows and queries
// take, a text column's value, closing a recordset, field lengths from the row's columns and the box
// of a save that validation stopped.
#include "ControlFormats.h"
#include "Value.h"

#include <QDateTime>
#include <QString>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QWidget;
namespace tw::db {
class Recordset;
}

namespace DialogSupport {

// Today as "mm/dd/yyyy".
using modControlFuns::Today;
// The day of a date text as a date value (midnight), and the day after it; an invalid value for a
// text that is no date.
QDateTime Day(const QString& mdy);
QDateTime DayAfter(const QString& mdy);
// A stored date as "mm/dd/yyyy"; "" for none.
QString DateText(const tw::Value& v);
// Null for an empty text.
tw::Value TextOrNull(const QString& s);

void CloseRs(std::shared_ptr<tw::db::Recordset>& rs);

// Maximum lengths from the defined size of a column of the row.
void SetMaxLength(QLineEdit* box, tw::db::Recordset& rs, const char* column);
void SetMaxLength(QPlainTextEdit* box, int length);
int DefinedSize(tw::db::Recordset& rs, const char* column);

// "Validation failed. Save aborted."
void ShowSaveAborted(QWidget* owner);

}
