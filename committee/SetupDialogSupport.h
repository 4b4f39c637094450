#pragma once
// What the committee setup windows share: dates in the forms the rows and queries take, the
// editable row of a dialog, saves inside a transaction and the boxes around a save.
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

// A query the query path refused, raised as an error so that its box says why.
[[noreturn]] void RaiseQueryFailed();
void CloseRs(std::shared_ptr<tw::db::Recordset>& rs);

// The editable row `id` of table (error 3021 when it is not there), or with id below 1 a new row
// begun in an empty set: its key is reserved at once.
std::shared_ptr<tw::db::Recordset> OpenRow(const QString& table, long id);
// After a save that was rolled back: the row read again, or a new row begun again under newKey.
std::shared_ptr<tw::db::Recordset> ReopenAfterFailedSave(const QString& table, bool isNew, long newKey, long id);
// Cancels what is pending on the row and closes it.
void CloseEditRow(std::shared_ptr<tw::db::Recordset>& rs);

// The row a setup dialog edits, and the boxes it shows when that row cannot be read or stored.
struct DialogRow {
    QString table;            // "comm_officer"
    QString readError;        // "Error retrieving officer data."
    QString readProcedure;    // "frmOfficer.GetOfficerData"
    QString saveError;        // "Unable to save officer information."
    QString saveProcedure;    // "frmOfficer.SaveOfficerData"
    bool endedIsViewOnly = true;   // a row with date_expire or date_deleted set opens in Mode 3

    std::shared_ptr<tw::db::Recordset> rs;
    bool isNew = false;
    long newKey = 0;          // the key a new row was given when it was begun
};
// Opens the row: a new one begun (its key reserved at once) when `isNew`, else row `id`, whose
// name_id the panel takes. False, with the read error box, when it cannot be read: the dialog then
// shows and stores nothing.
bool OpenDialogRow(DataWindow& window, SetupNamePanel& panel, DialogRow& row, bool isNew, long id);
// Stores the row in one transaction with what goes with it (a new row takes its own key as
// Group_id first): `write` sets the columns, updates the row and runs the rest (report flags,
// copies), answering false when only the report flag failed.
// An error rolls all of it back, shows the save error box and reads the row again (a new row stays
// pending under its key): false. A failed report flag is shown once the row is stored.
bool SaveDialogRow(DialogRow& row, long id, const std::function<bool(tw::db::Recordset&)>& write);
// Writes one column of the row.
void Set(tw::db::Recordset& rs, const char* column, const tw::Value& value);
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

// Runs every box's leave rule, as leaving it would (a button's access key does not move the focus).
void NormaliseBoxes(QWidget* window);

// "Validation failed. Save aborted."
void ShowSaveAborted(QWidget* owner);
// The row is stored but the reports it affects could not be marked for a rebuild.
void ShowFlagFailure(const QString& procedure);
// Runs f; an error shows the error box instead of leaving the event handler.
void Guard(const QString& procedure, const std::function<void()>& f);

}
