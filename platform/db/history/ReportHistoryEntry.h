#pragma once
// One history entry of a report in REF_Report_History, written through a server connection of the
// entry's own (class {22415029-EC10-4B7C-A28B-2FC28871EDCF}). The caller connects it, starts a blank
// entry, sets the facts and saves.
#include "DbConnection.h"

#include <QDateTime>
#include <QString>

namespace tw::db {

class ReportHistoryEntry {
public:
    ReportHistoryEntry();   // makes its connection (the server kind), not yet open
    ~ReportHistoryEntry();
    ReportHistoryEntry(const ReportHistoryEntry&) = delete;
    ReportHistoryEntry& operator=(const ReportHistoryEntry&) = delete;

    void setGroupID(const QString& v) { groupId_ = v; }
    void setReportID(const QString& v) { reportId_ = v; }
    void setActionDate(const QDateTime& v) { actionDate_ = v; }
    void setActionCode(const QString& v) { actionCode_ = v; }
    void setReason(const QString& v) { reason_ = v; }

    // Opens the entry's connection; the password goes to the connection and is not kept here.
    void ConnectionVariables(const QString& DatabaseName, const QString& Source, const QString& UsrName,
                             const QString& Pass, bool UseTrusted, bool& opened);
    // Clears every fact of the entry; True when the entry can be filled (the connection is open).
    bool NewEntry(bool clear);
    // Inserts the entry (report_id, history_type_code, reason, group_id, update_date = ActionDate);
    // `saved` tells whether the row was stored.
    void SaveData(bool& saved);
    // Holds the entries saved from here on in a transaction of the entry's connection, so that a
    // caller can store them together with what they record: EndEntries commits them (a commit that
    // fails raises AppError) or rolls them back. Nothing to end is no error.
    void BeginEntries();
    void EndEntries(bool commit);

private:
    DbConnectionPtr conn_;
    QString groupId_, reportId_, actionCode_, reason_;
    QDateTime actionDate_;
};

}
