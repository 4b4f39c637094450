#include "SetupDialogSupport.h"

#include "AppError.h"
#include "Clock.h"
#include "CurrentCommittee.h"
#include "DataWindow.h"
#include "DateText.h"
#include "DbConnection.h"
#include "FieldFilter.h"
#include "LookupQuery.h"
#include "MessageService.h"
#include "Recordset.h"
#include "SetupNamePanel.h"
#include "Transaction.h"
#include "modControlFuns.h"
#include "modGlobal.h"

#include <optional>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QWidget>

namespace SetupDialogSupport {

QString Today() { return tw::datetext::mdy(tw::clock().today()); }

QDateTime Day(const QString& mdy)
{
    const auto d = tw::datetext::parse(mdy.trimmed());
    return d ? tw::datetext::make(d->date()) : QDateTime();
}

QDateTime DayAfter(const QString& mdy) { return Day(mdy).addDays(1); }

QString DateText(const tw::Value& v)
{
    const auto d = v.toDate();
    return d ? tw::datetext::mdy(*d) : QString();
}

QString NormalisedChangeDate(const QString& date)
{
    const auto d = tw::datetext::parse(date.trimmed());
    if (date.trimmed().isEmpty() || !d || d->date() == QDate(1899, 12, 30))
        return {};
    return modControlFuns::FormatDateText(date);
}

tw::Value TextOrNull(const QString& s) { return s.isEmpty() ? tw::Value() : tw::Value(s); }

void RaiseQueryFailed()
{
    const QString why = modGlobal::LastDataError();
    tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"),
                   why.isEmpty() ? QStringLiteral("The query could not be run.") : why);
}

void CloseRs(std::shared_ptr<tw::db::Recordset>& rs)
{
    if (rs && rs->isOpen())
        rs->close();
    rs.reset();
}

std::shared_ptr<tw::db::Recordset> OpenRow(const QString& table, long id)
{
    tw::db::RecordsetPtr rs;
    if (id < 1) {
        if (!modGlobal::GetData(QStringLiteral("select * from %1 where unique_id is null").arg(table), rs, false, false, false))
            RaiseQueryFailed();
        rs->addNew();
        return rs;
    }
    if (!modGlobal::GetData(QStringLiteral("select * from %1 where unique_id = ?").arg(table), {tw::Value(id)}, rs, false,
                            false, false))
        RaiseQueryFailed();
    if (rs->eof())
        tw::raiseError(tw::err::NoCurrentRecord, QStringLiteral("Tarnwick"),
                       QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    return rs;
}

std::shared_ptr<tw::db::Recordset> ReopenAfterFailedSave(const QString& table, bool isNew, long newKey, long id)
{
    if (!isNew)
        return OpenRow(table, id);
    auto rs = OpenRow(table, 0);
    // The key reserved when the dialog opened stays the row's (nothing was stored under it).
    rs->field(QStringLiteral("unique_id")).setValue(tw::Value(newKey));
    return rs;
}

void CloseEditRow(std::shared_ptr<tw::db::Recordset>& rs)
{
    if (!rs)
        return;
    try {
        if (rs->isOpen()) {
            if (!rs->eof() && !rs->bof() && rs->editMode() != tw::db::EditMode::None)
                rs->cancelUpdate();
            rs->close();
        }
    } catch (...) {
    }
    rs.reset();
}

bool OpenDialogRow(DataWindow& window, SetupNamePanel& panel, DialogRow& row, bool isNew, long id)
{
    try {
        row.isNew = isNew;
        row.rs = OpenRow(row.table, isNew ? 0 : id);
        if (isNew) {
            row.newKey = long(row.rs->field(QStringLiteral("unique_id")).toLong());
            return true;
        }
        panel.setNameID(long(row.rs->field(QStringLiteral("name_id")).toLong()));
        if (row.endedIsViewOnly
            && (!row.rs->field(QStringLiteral("date_expire")).isNull() || !row.rs->field(QStringLiteral("date_deleted")).isNull()))
            window.setMode(WindowMode::ViewOnly);
        return true;
    } catch (...) {
        modGlobal::ShowError(row.readError, row.readProcedure);
        row.rs.reset();
        return false;
    }
}

bool SaveDialogRow(DialogRow& row, long id, const std::function<bool(tw::db::Recordset&)>& write)
{
    if (!row.rs)
        return false;
    bool flagged = true;
    std::optional<tw::db::Transaction> tx;
    try {
        tx.emplace(modGlobal::gDBConnection1);
        if (row.isNew)
            Set(*row.rs, "Group_id", row.newKey);   // the key was reserved when the row was begun
        flagged = write(*row.rs);
        tx->commit();
    } catch (...) {
        tx.reset();   // rolled back before the box
        modGlobal::ShowError(row.saveError, row.saveProcedure);
        // What the recordset holds no longer matches the file: read the row again.
        try {
            row.rs = ReopenAfterFailedSave(row.table, row.isNew, row.newKey, id);
        } catch (...) {
            modGlobal::ShowError(row.readError, row.readProcedure);
            row.rs.reset();
        }
        return false;
    }
    if (!flagged)
        ShowFlagFailure(row.saveProcedure);
    return true;
}

void Set(tw::db::Recordset& rs, const char* column, const tw::Value& value)
{
    rs.field(QString::fromUtf8(column)).setValue(value);
}

QString CurrentTavID(tw::db::Recordset& rs)
{
    const int size = DefinedSize(rs, "tav_id");
    const QString tavId = CurrentCommittee::TavID();
    return size > 0 ? tavId.left(size) : tavId;
}

bool LoadLookupCombo(QComboBox* combo, clsCodeArray& codes, const QString& table, const QString& conditions,
                     const std::vector<tw::Value>& conditionValues, const QString& asOfDate, const QString& procedure)
{
    tw::db::RecordsetPtr rs;
    try {
        std::vector<tw::Value> params{tw::Value(DayAfter(asOfDate)), tw::Value(Day(asOfDate))};
        params.insert(params.end(), conditionValues.begin(), conditionValues.end());
        if (!modGlobal::GetData(QStringLiteral("select 1 as LoadSection, Code, \"Desc\", Sequence from %1 "
                                               "where effective_date < ? and (expire_date is null or expire_date > ?) %2 "
                                               "order by 1, 4, 3 ")
                                    .arg(table, conditions),
                                params, rs, true, true, false))
            RaiseQueryFailed();
        LookupQuery q;
        q.Add(1, table, combo, &codes);
        q.Fill(*rs);
        CloseRs(rs);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving lookup data."), procedure);
        CloseRs(rs);
        return false;
    }
}

int DefinedSize(tw::db::Recordset& rs, const char* column)
{
    return rs.field(QString::fromUtf8(column)).definedSize();
}

void SetMaxLength(QLineEdit* box, tw::db::Recordset& rs, const char* column)
{
    const int n = DefinedSize(rs, column);
    if (n > 0)
        box->setMaxLength(n);
}

void SetMaxLength(QPlainTextEdit* box, int length)
{
    if (length <= 0)
        return;
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, length] {
        const QString t = box->toPlainText();
        if (t.size() <= length)
            return;
        box->setPlainText(t.left(length));
        box->moveCursor(QTextCursor::End);
    });
}

void NormaliseBoxes(QWidget* window)
{
    for (QWidget* w : window->findChildren<QWidget*>())
        if (FieldFilter* f = FieldFilter::of(w); f && f->box() == w)
            f->normalise();
}

void ShowSaveAborted(QWidget* owner)
{
    tw::ui::messages().show(owner, tw::ui::Icon::None, tw::ui::Buttons::Ok, QStringLiteral("Tarnwick"),
                            QStringLiteral("Validation failed. Save aborted."));
}

void ShowFlagFailure(const QString& procedure)
{
    try {
        const QString why = modGlobal::LastDataError();
        tw::raiseError(tw::err::DbGeneric, QStringLiteral("modDBCalculate.UpdateAffectedReport"),
                       why.isEmpty() ? QStringLiteral("The reports could not be marked.") : why);
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Unable to mark the reports affected by this change."), procedure);
    }
}

void Guard(const QString& procedure, const std::function<void()>& f)
{
    try {
        f();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("An unexpected error occurred."), procedure);
    }
}

}
