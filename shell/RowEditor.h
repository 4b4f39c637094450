#pragma once
// The one row an entry window edits (a name, a committee, an officer, a receipt) and its store:
//   - Open: a stored row by its key, or a new row begun in an empty set with its key reserved at
//     once, so that rows which go with it can be written under it before it is stored;
//   - Save: in one transaction a new row first takes its own key as its group key, then the
//     window's write sets the columns, stores the row and writes whatever goes with it (children,
//     copies, report flags). Any error rolls all of it back before the error box shows, and the
//     row is read again (a new row stays pending under the same key, begun again without writing
//     anything), so a retry stores it once, also after a disk that was full has room again.
//
//     RowEditor mRow{"comm_officer", {"Error retrieving officer data.", "frmOfficer.GetOfficerData",
//                                      "Unable to save officer information.", "frmOfficer.SaveOfficerData"}};
//     if (!mRow.OpenOrShow(mOfficerID < 1, mOfficerID)) ... nothing is shown or stored
//     ... mRow.Row()->text("position") ...
//     const bool saved = mRow.Save([&](tw::db::Recordset& rs) {
//         RowEditor::Set(rs, "position", ...);
//         rs.update();
//         return modDBCalulate::UpdateAffectedReport(...);   // false: only the flag failed
//     });
//
// A failed report flag either keeps the row, shown as "Unable to mark the reports affected by this
// change." once it is stored, or fails the save as any error does: the window chooses. The entry
// windows fail it, with whatever else the save changes (linked amounts), through RaiseUnless:
//
//     mRow.Save([&](tw::db::Recordset& rs) {
//         const tw::Value before = rs.field("trans_date").value();   // as stored
//         ... RowEditor::Set(rs, ...); mRow.StampSave(rs, now); rs.update();
//         for (const QDateTime& day : RowEditor::ChangedDays(before, rs.field("trans_date").value()))
//             if (!modDBCalulate::UpdateAffectedReport(committee, day, false)) return false;
//         RowEditor::RaiseUnless(modDBCalulate::UpdateLinked...(...), "modDBCalculate.UpdateLinked...");
//         return true;
//     });
#include "Recordset.h"
#include "Value.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class RowEditor {
public:
    struct Messages {
        QString readError;       // "Error retrieving officer data."
        QString readProcedure;   // "frmOfficer.GetOfficerData"
        QString saveError;       // "Unable to save officer information."
        QString saveProcedure;   // "frmOfficer.SaveOfficerData"
    };
    enum class ReportFlag { KeepsTheRow, FailsTheSave };

    // ownKeyColumn: the column a new row's own key goes into ("" for none).
    RowEditor(QString table, Messages messages, ReportFlag flag = ReportFlag::KeepsTheRow,
              QString ownKeyColumn = QStringLiteral("Group_id"));
    ~RowEditor();
    RowEditor(const RowEditor&) = delete;
    RowEditor& operator=(const RowEditor&) = delete;

    // The selects that open the row, for a window whose row carries columns read from other tables
    // (a description joined from a lookup): `stored` with one ?-mark for the key, `pending` an empty
    // set to begin a new row in. Only the table's own columns are written. By default both are
    // "select * from <table> ...".
    void SetSelects(QString stored, QString pending);

    // Opens row `id` of the table (error 3021 when it is not there), or with isNew a new row whose
    // key is reserved at once; a new row to look at only (lookOnly) is an empty set with nothing
    // begun, as view only writes nothing. Raises what goes wrong.
    void Open(bool isNew, long id, bool lookOnly = false);
    // The same; a failure shows the read error box and leaves nothing open: false then.
    bool OpenOrShow(bool isNew, long id, bool lookOnly = false);
    // Cancels what is pending on the row and closes it.
    void Close();

    tw::db::Recordset* Row() const { return rs_.get(); }
    const Messages& Texts() const { return messages_; }
    bool IsOpen() const { return rs_ != nullptr; }
    bool IsNew() const { return isNew_; }
    // The new row's reserved key, or the stored row's.
    long Key() const { return key_; }
    // The stored row has an expiry or deletion date: the window shows it view only.
    bool Ended() const;
    // From now on nothing is written through this row (a window turned view only after opening).
    void SetLookOnly() { lookOnly_ = true; }
    bool IsLookOnly() const { return lookOnly_; }

    // What a write throws when it has shown its own box already: the save ends without a second one.
    struct ErrorShown {};
    // Stores the row (see above). write returns false when only the marking of the affected reports
    // failed. reread, called after a failed save has read the row again, lets the window read what
    // goes with it again. True when the row is stored; a new row is then a stored one.
    bool Save(const std::function<bool(tw::db::Recordset&)>& write, const std::function<void()>& reread = {});

    // One column of the row.
    static void Set(tw::db::Recordset& rs, const char* column, const tw::Value& value);
    // The moment of a save on the row: date_last_modified, and for a new row Date_entered and
    // Date_effective too.
    void StampSave(tw::db::Recordset& rs, const QDateTime& now) const;
    // The days whose reports a save of a date column touches, in the order they are flagged: the
    // day the column held before the save when it was set and differs from the new one, then the
    // new day when there is one.
    static std::vector<QDateTime> ChangedDays(const tw::Value& before, const tw::Value& after);
    // A step of a save that answered false (a linked update, a report flag) fails the whole save:
    // raises with the query's error text, or `what` when there is none, under `source`.
    static void RaiseUnless(bool ran, const QString& source,
                            const QString& what = QStringLiteral("The change could not be written."));

private:
    void reopenAfterFailure();
    QString PendingSelect() const;

    QString table_;
    Messages messages_;
    ReportFlag flag_;
    QString ownKeyColumn_;
    QString storedSelect_;
    QString pendingSelect_;
    std::shared_ptr<tw::db::Recordset> rs_;
    bool isNew_ = false;
    bool lookOnly_ = false;
    long key_ = 0;
};
