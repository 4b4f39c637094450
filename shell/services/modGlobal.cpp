#include "modGlobal.h"

#include "AppError.h"
#include "BookCheck.h"
#include "DatabaseCompaction.h"
#include "MessageService.h"
#include "ProgramPaths.h"
#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace modGlobal {

std::shared_ptr<clsCommitteeInfo> gCommitteeInfo;
std::shared_ptr<clsComment> gComment;
tw::db::DbConnectionPtr gDBConnection1;
tw::db::DbConnectionPtr gDBConnection2;
bool gUpperCaseInput = false;

namespace {
StartupHooks& hooks()
{
    static StartupHooks h;
    return h;
}
QString& lastError()
{
    static QString e;
    return e;
}
// Whether that error was the database refusing the statement as written.
bool& lastErrorWasStatement()
{
    static bool b = false;
    return b;
}
}

clsCommitteeInfo& CommitteeInfo()
{
    if (!gCommitteeInfo)
        tw::raiseObjectNotSet(QStringLiteral("Tarnwick"));
    return *gCommitteeInfo;
}

clsComment& Comment()
{
    if (!gComment)
        tw::raiseObjectNotSet(QStringLiteral("Tarnwick"));
    return *gComment;
}

void SetStartupHooks(StartupHooks h) { hooks() = std::move(h); }

namespace {

// Start-up after the single-instance check: the data file, its check, both connections, the
// upgrade and the main window. `again`: after compaction (MainAgain).
Reopened startUp(bool again)
{
    Reopened r;
    gUpperCaseInput = true;
    if (!CheckDatabaseFile())
        return r;
    // Nothing writes to the books before they are known to be whole, ours and free.
    const auto refused = tw::db::CheckBook(tw::ProgramPaths::dataFile(), tw::ProgramPaths::templateFile());
    r.inUse = refused && refused->reason == tw::db::BookRefusal::Reason::InUse;
    if (refused && !(again && r.inUse)) {
        if (again)
            r.refusal = refused->text;
        else
            tw::ui::messages().show(nullptr, tw::ui::Icon::Exclamation, tw::ui::Buttons::Ok, refused->caption,
                                    refused->text);
        return r;
    }
    if (!SetUpDatabase(gDBConnection1, true) || !SetUpDatabase(gDBConnection2, false)) {
        if (again) {
            // Both or neither: the caller opens them again as a pair.
            gDBConnection1.reset();
            gDBConnection2.reset();
        }
        return r;
    }
    if (!r.inUse) {
        bool updated = true;
        if (hooks().runUpgrade)
            updated = hooks().runUpgrade();
        if (!updated)
            tw::ui::messages().show(nullptr, tw::ui::Icon::Information, tw::ui::Buttons::Ok,
                                    QStringLiteral("Database Updates"),
                                    QStringLiteral("Could not update the database correctly."));
    }
    if (hooks().showMainWindow)
        hooks().showMainWindow();
    r.opened = true;
    return r;
}

}

bool Main()
{
    try {
        if (!tw::SingleInstance::acquire(tw::ProgramPaths::dataFile()))
            return false;
        return startUp(false).opened;
    } catch (...) {
        ShowError(QStringLiteral("Error in sub Main."), QString());
        return false;
    }
}

Reopened MainAgain()
{
    try {
        // This process holds the program's lock already: the check passes.
        if (!tw::SingleInstance::acquire(tw::ProgramPaths::dataFile()))
            return {};
        return startUp(true);
    } catch (...) {
        ShowError(QStringLiteral("Error in sub Main."), QString());
        return {};
    }
}

bool CheckDatabaseFile()
{
    const QString data = tw::ProgramPaths::dataFile();
    if (FileExists(data))
        return true;
    const QString tpl = tw::ProgramPaths::templateFile();
    if (!FileExists(tpl))
        return false;
    // Something is there that cannot be read (a file without read permission, a link to books on a
    // drive that is not mounted): an empty copy of the template put in its place would hide the books.
    const QFileInfo there(data);
    if (there.exists() || there.isSymLink())
        tw::raiseError(70, QStringLiteral("Tarnwick"),
                       QStringLiteral("Permission denied: the data file %1 cannot be read.").arg(data));
    // Copy beside the data file and move it in: a failed copy (disk full) never leaves a half data file.
    const QString tmp = data + QStringLiteral(".tmp");
    QFile::remove(tmp);
    if (!QFile::copy(tpl, tmp)) {
        QFile::remove(tmp);
        tw::raiseError(75, QStringLiteral("Tarnwick"),
                       QStringLiteral("Path/File access error: the template could not be copied to %1.").arg(data));
    }
    QFile::setPermissions(tmp, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    try {
        tw::db::MoveNewFile(tmp, data);
    } catch (...) {
        const QString why = tw::currentError().description;
        QFile::remove(tmp);
        tw::raiseError(75, QStringLiteral("Tarnwick"),
                       QStringLiteral("Path/File access error: the data file %1 could not be created (%2).").arg(data, why));
    }
    return true;
}

bool SetUpDatabase(tw::db::DbConnectionPtr& connection, bool primary)
{
    try {
        connection = tw::db::CreateConnection(tw::db::kLocalFile);
        connection->SetConnectionKind(1);
        bool opened = false;
        connection->Connect(tw::ProgramPaths::dataFile(), QString(), QString(), QString(), false, 0, QString(),
                            QString(), opened);
        if (opened && !primary) {
            // The second connection serves look-ups and the lists that sort what they read, never a
            // rebuild: with SQLite's own 2 MB of pages and its temporary files on disk, a sort of
            // 100,000 rows goes in short runs merged from a temporary file, in half the time of one
            // run held in a large cache. Temporary data kept in memory (as the rebuild's connection
            // keeps it) never spills, so the sort would again be one long run. A failure only
            // leaves the rebuild's settings: slower, not wrong.
            tw::db::RecordsetPtr none;
            (void)connection->ExecuteSql(QStringLiteral("PRAGMA cache_size = -2000"), none, false, false);
            (void)connection->ExecuteSql(QStringLiteral("PRAGMA temp_store = FILE"), none, false, false);
        }
        return opened;
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [SetUpDatabase]"));
    }
}

void ReleaseGlobals()
{
    gComment.reset();
    gCommitteeInfo.reset();
    if (gDBConnection1)
        gDBConnection1.reset();
    if (gDBConnection2)
        gDBConnection2.reset();
}

bool FileExists(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QFile f(path);
    const bool ok = f.open(QIODevice::ReadOnly);
    f.close();
    return ok;
}

std::optional<QStringList> SplitTavID(const QString& text)
{
    const QStringList parts = text.split(u'-', Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() != 4)
        return std::nullopt;
    return parts;
}

bool GetData(const QString& sql, tw::db::RecordsetPtr& rs, bool useSecond, bool readOnly, bool scrollable)
{
    return GetData(sql, {}, rs, useSecond, readOnly, scrollable);
}

namespace {

// Runs `run(connection, trimmed sql)` on the chosen connection: false for blank SQL or an error
// text, kept as the last error; a missing connection raises with " [GetData]" added to the source.
template <class Run>
bool onConnection(const QString& sql, bool useSecond, Run run)
{
    const QString trimmed = sql.trimmed();
    if (trimmed.isEmpty())
        return false;
    try {
        tw::db::DbConnectionPtr& c = useSecond ? gDBConnection2 : gDBConnection1;
        if (!c)
            tw::raiseObjectNotSet(QStringLiteral("Tarnwick"));
        const QString e = run(*c, trimmed);
        lastError() = e;
        lastErrorWasStatement() = !e.isEmpty() && c->LastErrorWasStatement();
        return e.isEmpty();
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [GetData]"));
    }
}

}

bool GetData(const QString& sql, const std::vector<tw::Value>& params, tw::db::RecordsetPtr& rs, bool useSecond,
             bool readOnly, bool scrollable)
{
    return onConnection(sql, useSecond, [&](tw::db::DbConnection& c, const QString& trimmed) {
        return c.ExecuteSql(trimmed, params, rs, readOnly, scrollable);
    });
}

bool ReadRows(const QString& sql, const tw::db::DbConnection::RowReader& row, bool useSecond)
{
    return onConnection(sql, useSecond,
                        [&](tw::db::DbConnection& c, const QString& trimmed) { return c.ReadRows(trimmed, {}, row); });
}

QString LastDataError() { return lastError(); }

bool LastDataErrorWasStatement() { return lastErrorWasStatement(); }

tw::db::RecordsetPtr Query(const QString& sql, const std::vector<tw::Value>& params, QueryFlags flags)
{
    const QString trimmed = sql.trimmed();
    if (trimmed.isEmpty())
        tw::raiseError(tw::err::InvalidProcedureCall, QStringLiteral("Tarnwick [Query]"),
                       QStringLiteral("Invalid procedure call: the query has no SQL."));
    tw::db::DbConnectionPtr& c = flags.testFlag(QueryFlag::SecondConnection) ? gDBConnection2 : gDBConnection1;
    if (!c)
        tw::raiseObjectNotSet(QStringLiteral("Tarnwick [Query]"));
    tw::db::RecordsetPtr rs;
    QString e;
    try {
        e = c->ExecuteSql(trimmed, params, rs, !flags.testFlag(QueryFlag::Editable), flags.testFlag(QueryFlag::Scrollable));
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [Query]"));
    }
    lastError() = e;
    lastErrorWasStatement() = !e.isEmpty() && c->LastErrorWasStatement();
    if (!e.isEmpty() || !rs)
        tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick [Query]"),
                       e.isEmpty() ? QStringLiteral("The query could not be run.") : e);
    return rs;
}

QString ErrorText(const QString& message, const QString& procedure)
{
    const tw::ErrorInfo e = tw::currentError();
    QString source = e.source;
    if (!procedure.isEmpty())
        source += QStringLiteral(" [") + procedure + u']';
    return message + QStringLiteral("\r\nNumber: ") + QString::number(e.number) + QStringLiteral("\r\nSource: ")
           + source + QStringLiteral("\r\nDescription: ") + e.description;
}

void ShowError(const QString& message, const QString& procedure)
{
    tw::ui::messages().show(nullptr, tw::ui::Icon::Exclamation, tw::ui::Buttons::Ok,
                            QStringLiteral("Tarnwick Error Notification"), ErrorText(message, procedure));
}

void ShowMessage(const QString& message, const QString& category)
{
    const QString c = category.isEmpty() ? QStringLiteral("General") : category;
    tw::ui::messages().show(nullptr, tw::ui::Icon::Information, tw::ui::Buttons::Ok, QStringLiteral("Tarnwick Message"),
                            c + QStringLiteral(" Message :\r\n") + message);
}

}
