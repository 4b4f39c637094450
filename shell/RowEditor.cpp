#include "RowEditor.h"

#include "AppError.h"
#include "Transaction.h"
#include "modGlobal.h"

#include <optional>

using modGlobal::QueryFlag;

namespace {

// The flag's failure as an error: its description is the query's own.
void raiseFlagFailure()
{
    RowEditor::RaiseUnless(false, QStringLiteral("modDBCalculate.UpdateAffectedReport"),
                           QStringLiteral("The reports could not be marked."));
}

}

RowEditor::RowEditor(QString table, Messages messages, ReportFlag flag, QString ownKeyColumn)
    : table_(std::move(table)), messages_(std::move(messages)), flag_(flag), ownKeyColumn_(std::move(ownKeyColumn))
{
}

RowEditor::~RowEditor() { Close(); }

void RowEditor::SetSelects(QString stored, QString pending)
{
    storedSelect_ = std::move(stored);
    pendingSelect_ = std::move(pending);
}

QString RowEditor::PendingSelect() const
{
    return pendingSelect_.isEmpty() ? QStringLiteral("select * from %1 where unique_id is null").arg(table_) : pendingSelect_;
}

void RowEditor::Open(bool isNew, long id, bool lookOnly)
{
    Close();
    // The table name is the window's own text, never input.
    if (isNew) {
        auto rs = modGlobal::Query(PendingSelect(), {}, QueryFlag::Editable);
        if (!lookOnly)
            rs->addNew();
        rs_ = rs;
        isNew_ = true;
        lookOnly_ = lookOnly;
        key_ = lookOnly ? 0 : long(rs_->field(QStringLiteral("unique_id")).toLong());
        return;
    }
    const QString stored =
        storedSelect_.isEmpty() ? QStringLiteral("select * from %1 where unique_id = ?").arg(table_) : storedSelect_;
    auto rs = modGlobal::Query(stored, {tw::Value(id)}, QueryFlag::Editable);
    if (rs->eof())
        tw::raiseError(tw::err::NoCurrentRecord, QStringLiteral("Tarnwick"),
                       QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    rs_ = rs;
    isNew_ = false;
    lookOnly_ = lookOnly;
    key_ = id;
}

bool RowEditor::OpenOrShow(bool isNew, long id, bool lookOnly)
{
    try {
        Open(isNew, id, lookOnly);
        return true;
    } catch (...) {
        modGlobal::ShowError(messages_.readError, messages_.readProcedure);
        rs_.reset();
        return false;
    }
}

void RowEditor::Close()
{
    if (!rs_)
        return;
    try {
        if (rs_->isOpen()) {
            if (!rs_->eof() && !rs_->bof() && rs_->editMode() != tw::db::EditMode::None)
                rs_->cancelUpdate();
            rs_->close();
        }
    } catch (...) {
        // Closing a row that cannot be read any more leaves nothing to keep.
    }
    rs_.reset();
}

bool RowEditor::Ended() const
{
    if (!rs_ || isNew_ || rs_->eof())
        return false;
    return !rs_->field(QStringLiteral("date_expire")).isNull() || !rs_->field(QStringLiteral("date_deleted")).isNull();
}

void RowEditor::Set(tw::db::Recordset& rs, const char* column, const tw::Value& value)
{
    rs.field(QString::fromUtf8(column)).setValue(value);
}

void RowEditor::StampSave(tw::db::Recordset& rs, const QDateTime& now) const
{
    rs.field(QStringLiteral("date_last_modified")).setValue(tw::Value(now));
    if (isNew_) {
        rs.field(QStringLiteral("Date_entered")).setValue(tw::Value(now));
        rs.field(QStringLiteral("Date_effective")).setValue(tw::Value(now));
    }
}

std::vector<QDateTime> RowEditor::ChangedDays(const tw::Value& before, const tw::Value& after)
{
    std::vector<QDateTime> days;
    const auto was = before.toDate();
    const auto now = after.toDate();
    if (was && (!now || was->date() != now->date()))
        days.push_back(*was);
    if (now)
        days.push_back(*now);
    return days;
}

void RowEditor::RaiseUnless(bool ran, const QString& source, const QString& what)
{
    if (ran)
        return;
    const QString why = modGlobal::LastDataError();
    tw::raiseError(tw::err::DbGeneric, source, why.isEmpty() ? what : why);
}

void RowEditor::reopenAfterFailure()
{
    // What the recordset holds no longer matches the file: the row as stored, or the new row begun
    // again under the key it was given (nothing was stored under it). Beginning it again writes
    // nothing, so a disk that is still full cannot stop the next save from trying again.
    if (!isNew_ || lookOnly_) {
        Open(isNew_, key_, lookOnly_);
        return;
    }
    auto rs = modGlobal::Query(PendingSelect(), {}, QueryFlag::Editable);
    rs->addNewWithKey(key_);
    Close();
    rs_ = rs;
}

bool RowEditor::Save(const std::function<bool(tw::db::Recordset&)>& write, const std::function<void()>& reread)
{
    if (!rs_ || lookOnly_)
        return false;
    bool flagged = true;
    std::optional<tw::db::Transaction> tx;
    bool shown = false;
    try {
        tx.emplace(modGlobal::gDBConnection1);
        if (isNew_ && !ownKeyColumn_.isEmpty())
            rs_->field(ownKeyColumn_).setValue(tw::Value(key_));   // the key was reserved when the row was begun
        flagged = write(*rs_);
        if (!flagged && flag_ == ReportFlag::FailsTheSave)
            raiseFlagFailure();
        tx->commit();
    } catch (const ErrorShown&) {
        tx.reset();   // its box was shown where it happened
        shown = true;
    } catch (...) {
        tx.reset();   // rolled back before the box, so no lock waits on the treasurer reading it
        modGlobal::ShowError(messages_.saveError, messages_.saveProcedure);
        shown = true;
    }
    if (shown) {
        try {
            reopenAfterFailure();
            if (reread)
                reread();
        } catch (...) {
            modGlobal::ShowError(messages_.readError, messages_.readProcedure);
            rs_.reset();
        }
        return false;
    }
    isNew_ = false;
    if (!flagged) {
        // The row is stored; only the reports could not be marked for a rebuild.
        try {
            raiseFlagFailure();
        } catch (...) {
            modGlobal::ShowError(QStringLiteral("Unable to mark the reports affected by this change."),
                                 messages_.saveProcedure);
        }
    }
    return true;
}
