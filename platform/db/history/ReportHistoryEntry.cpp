/*
 * Collects the facts of a history entry in members and inserts them as bound values over a
 * connection made in the constructor, which ConnectionVariables opens. The members outlive a save,
 * so another SaveData repeats them unless they are set anew or cleared by NewEntry(true).
 */
#include "ReportHistoryEntry.h"

namespace tw::db {

ReportHistoryEntry::ReportHistoryEntry() : conn_(CreateConnection(kServerDatabase)) {}

ReportHistoryEntry::~ReportHistoryEntry() = default;

void ReportHistoryEntry::ConnectionVariables(const QString& DatabaseName, const QString& Source, const QString& UsrName,
                                             const QString& Pass, bool UseTrusted, bool& opened)
{
    opened = false;
    conn_->Connect(DatabaseName, Source, UsrName, Pass, UseTrusted, 0, QString(), QString(), opened);
}

bool ReportHistoryEntry::NewEntry(bool clear)
{
    if (clear) {
        groupId_.clear();
        reportId_.clear();
        actionCode_.clear();
        reason_.clear();
        actionDate_ = QDateTime();
    }
    return conn_->IsOpen();
}

void ReportHistoryEntry::SaveData(bool& saved)
{
    // Empty texts and an invalid date are bound as Null; for a Null date, coalesce takes the
    // server's local time in whole seconds.
    auto textOrNull = [](const QString& s) { return s.isEmpty() ? Value() : Value(s); };
    const std::vector<Value> params{textOrNull(reportId_), textOrNull(actionCode_), textOrNull(reason_),
                                    textOrNull(groupId_),
                                    actionDate_.isValid() ? Value(actionDate_) : Value()};
    RecordsetPtr none;
    // Bound values: the texts come from the caller.
    const QString e = conn_->ExecuteSql(
        QStringLiteral("INSERT INTO REF_Report_History (report_id, history_type_code, reason, group_id, update_date) "
                       "VALUES ($1::integer, $2, $3, $4::integer, coalesce($5::timestamp, localtimestamp(0)))"),
        params, none, false, true);
    saved = e.isEmpty() && conn_->RowsAffected() == 1;
}

void ReportHistoryEntry::BeginEntries() { conn_->BeginTransaction(); }

void ReportHistoryEntry::EndEntries(bool commit)
{
    // Ends all open levels, not just the one from BeginEntries. The depth check leaves the loop
    // when a call ends nothing, which would otherwise repeat forever.
    while (conn_->InTransaction()) {
        const int before = conn_->TransactionDepth();
        conn_->EndTransaction(commit);
        if (conn_->TransactionDepth() >= before)
            break;
    }
}

}
