#pragma once
// What the committee setup windows share beyond the shell's dialog helpers (DialogSupport.h): the
// opening of a dialog's row, the change date a setter keeps, the agency ID and lookup combos.
#include "DialogSupport.h"
#include "Value.h"

#include <QString>
#include <vector>

class DataWindow;
class QComboBox;
class RowEditor;
class SetupNamePanel;
class clsCodeArray;
namespace tw::db {
class Recordset;
}

namespace SetupDialogSupport {

// What an EffectiveChangeDate setter keeps: "mm/dd/yyyy", or "" for an empty text or the zero date.
QString NormalisedChangeDate(const QString& date);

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

}
