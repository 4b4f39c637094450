#pragma once
// What the committee setup windows share: dates in the forms the rows and queries take, the
// editable row of a dialog, saves inside a transaction and the boxes around a save.
#include "Value.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QWidget;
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

// Maximum lengths from the defined size of a column of the row.
void SetMaxLength(QLineEdit* box, tw::db::Recordset& rs, const char* column);
void SetMaxLength(QPlainTextEdit* box, int length);
int DefinedSize(tw::db::Recordset& rs, const char* column);

// Runs every box's leave rule, as leaving it would (a button's access key does not move the focus).
void NormaliseBoxes(QWidget* window);

// "Validation failed. Save aborted."
void ShowSaveAborted(QWidget* owner);
// Inside a catch block: rolls the transaction back and shows the error box with the current error
// (unless `show` is false: its box was shown already).
void ShowSaveError(tw::db::DbConnection& db, const QString& message, const QString& procedure, bool show = true);
// The row is stored but the reports it affects could not be marked for a rebuild.
void ShowFlagFailure(const QString& procedure);
// Runs f; an error shows the error box instead of leaving the event handler.
void Guard(const QString& procedure, const std::function<void()>& f);

}
