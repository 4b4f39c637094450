#pragma once
// What the committee setup windows share: dates in the forms the rows and queries take, the opening
// of a dialog's row, lookup combos, field lengths and the boxes around a save.
#include "Value.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class DataWindow;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class RowEditor;
class SetupNamePanel;
class clsCodeArray;
namespace tw::db {
class DbConnection;
class Recordset;
}

namespace SetupDialogSupport {

// Today as "mm/dd/yyyy".
QString Today();
// The day of a "mm/dd/yyyy" text as a date value (midnight), and the day after it.
QDateTime Day(const QString& mdy);
QDateTime DayAfter(const QString& mdy);
// A stored date as "mm/dd/yyyy"; "" for none.
QString DateText(const tw::Value& v);
// What an EffectiveChangeDate setter keeps: "mm/dd/yyyy", or "" for an empty text or the zero date.
QString NormalisedChangeDate(const QString& date);
tw::Value TextOrNull(const QString& s);

void CloseRs(std::shared_ptr<tw::db::Recordset>& rs);

// Opens a setup dialog's row: a new one begun (its key reserved at once) when `isNew`, else row
// `id`, whose name_id the panel takes; a stored row that has ended turns the dialog view only when
// endedIsViewOnly. False, with the read error box, when it cannot be read: the dialog then shows
// and stores nothing.
bool OpenDialogRow(DataWindow& window, SetupNamePanel& panel, RowEditor& row, bool isNew, long id, bool endedIsViewOnly);
// The current committee's agency ID, cut to the size of the row's tav_id column.
QString CurrentTavID(tw::db::Recordset& rs);

// Fills `combo` and `codes` with the rows of lookup table `table` in force on asOfDate
// ("mm/dd/yyyy"), in lookup order (Sequence, then Desc); `conditions` narrows them, with its values
// bound to its ?-marks. A failure shows "Error retrieving lookup data." with `procedure`: false then.
bool LoadLookupCombo(QComboBox* combo, clsCodeArray& codes, const QString& table, const QString& conditions,
                     const std::vector<tw::Value>& conditionValues, const QString& asOfDate, const QString& procedure);

// Maximum lengths from the defined size of a column of the row.
void SetMaxLength(QLineEdit* box, tw::db::Recordset& rs, const char* column);
void SetMaxLength(QPlainTextEdit* box, int length);
int DefinedSize(tw::db::Recordset& rs, const char* column);

// "Validation failed. Save aborted."
void ShowSaveAborted(QWidget* owner);

}
