#pragma once
// The program's entry, its database file and connections, the state the whole program shares,
// the common query path and the two shared boxes.
#include "DbConnection.h"
#include "Recordset.h"

#include <QFlags>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class clsCommitteeInfo;
class clsComment;

namespace modGlobal {

// ---- global state ----
// The chosen committee's ID and agency ID: CurrentCommittee (CurrentCommittee.h).
extern std::shared_ptr<clsCommitteeInfo> gCommitteeInfo;
extern std::shared_ptr<clsComment> gComment;
extern tw::db::DbConnectionPtr gDBConnection1;
extern tw::db::DbConnectionPtr gDBConnection2;
extern bool gUpperCaseInput;

// The current-committee and comment objects; error 91 when they do not exist.
clsCommitteeInfo& CommitteeInfo();
clsComment& Comment();

// ---- start-up ----
// The parts of start-up that live above this module: the upgrade (returns UpdateDB's result) and
// showing the main window (loaded once per run).
struct StartupHooks {
    std::function<bool()> runUpgrade;
    std::function<void()> showMainWindow;
};
void SetStartupHooks(StartupHooks hooks);

// The program's entry. True when the main window was shown.
bool Main();
// The start-up steps again, after the program let go of its data file (compaction). Unlike a
// start it never ends without the books for a reason it can live with: a book that another
// program holds is opened all the same (it was this program's a moment ago, and every window
// needs it), only without the upgrade, which would wait on the other program. `opened`: both
// connections are open and the main window was shown; `inUse`: the start-up check found another
// program in the middle of a write; `refusal`: the check's text when it refused the books for
// another reason (they are then not opened).
struct Reopened {
    bool opened = false;
    bool inUse = false;
    QString refusal;
};
Reopened MainAgain();
bool CheckDatabaseFile();
bool SetUpDatabase(tw::db::DbConnectionPtr& connection, bool primary);
void ReleaseGlobals();
bool FileExists(const QString& path);
// The four parts of an agency ID written with "-" between them, or nothing.
std::optional<QStringList> SplitTavID(const QString& text);

// ---- the query path ----
// Inside the program: one throwing call. Runs sql with values bound to its ?-placeholders and
// returns the recordset (a closed one for a statement). Blank SQL, an error text or a missing
// connection raise AppError (an error text as its description, source "Tarnwick [Query]").
enum class QueryFlag {
    None = 0,
    Editable = 1,           // rows to edit and write back (else read-only)
    Scrollable = 2,         // a row count, first and last row (else forward only)
    SecondConnection = 4,   // gDBConnection2 (else gDBConnection1)
};
Q_DECLARE_FLAGS(QueryFlags, QueryFlag)
tw::db::RecordsetPtr Query(const QString& sql, const std::vector<tw::Value>& params = {}, QueryFlags flags = {});

// GetData, for the routines that the program has always run through it: runs sql on the first
// connection (the second when useSecond). False for blank SQL or an error text; a missing
// connection raises with " [GetData]" added to the source.
[[nodiscard]] bool GetData(const QString& sql, tw::db::RecordsetPtr& rs, bool useSecond = false, bool readOnly = true,
             bool scrollable = false);
// The same with values bound to the ?-placeholders.
[[nodiscard]] bool GetData(const QString& sql, const std::vector<tw::Value>& params, tw::db::RecordsetPtr& rs,
             bool useSecond = false, bool readOnly = true, bool scrollable = false);
// GetData's rows handed over one at a time as they are read, none kept (DbConnection::ReadRows):
// for a list too long to hold twice. False as GetData is false.
[[nodiscard]] bool ReadRows(const QString& sql, const tw::db::DbConnection::RowReader& row, bool useSecond = false);
// The error text of the last GetData or ReadRows that failed on an error text ("" after a success).
QString LastDataError();
// Whether that failure was the database refusing the statement as written (a table or column the
// book does not have, SQL that does not parse), not the book failing while it was read.
bool LastDataErrorWasStatement();

// ---- the shared boxes ----
// "Tarnwick Error Notification": message, then the current error's number, source (with
// " [" + procedure + "]" when given) and description.
void ShowError(const QString& message, const QString& procedure);
// "Tarnwick Message": category (or "General") + " Message :", a line break, the message.
void ShowMessage(const QString& message, const QString& category);
QString ErrorText(const QString& message, const QString& procedure);

}

Q_DECLARE_OPERATORS_FOR_FLAGS(modGlobal::QueryFlags)
