#include "SetupDialogSupport.h"

#include "AppError.h"
#include "Clock.h"
#include "CurrentCommittee.h"
#include "DataWindow.h"
#include "DateText.h"
#include "DbConnection.h"
#include "LookupQuery.h"
#include "MessageService.h"
#include "Recordset.h"
#include "RowEditor.h"
#include "SetupNamePanel.h"
#include "modControlFuns.h"
#include "modGlobal.h"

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

void CloseRs(std::shared_ptr<tw::db::Recordset>& rs)
{
    if (rs && rs->isOpen())
        rs->close();
    rs.reset();
}

bool OpenDialogRow(DataWindow& window, SetupNamePanel& panel, RowEditor& row, bool isNew, long id, bool endedIsViewOnly)
{
    if (!row.OpenOrShow(isNew, id))
        return false;
    if (row.IsNew())
        return true;
    try {
        panel.setNameID(long(row.Row()->field(QStringLiteral("name_id")).toLong()));
        if (endedIsViewOnly && row.Ended())
            window.setMode(WindowMode::ViewOnly);
        return true;
    } catch (...) {
        modGlobal::ShowError(row.Texts().readError, row.Texts().readProcedure);
        row.Close();
        return false;
    }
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
        rs = modGlobal::Query(QStringLiteral("select 1 as LoadSection, Code, \"Desc\", Sequence from %1 "
                                             "where effective_date < ? and (expire_date is null or expire_date > ?) %2 "
                                             "order by 1, 4, 3 ")
                                  .arg(table, conditions),
                              params, modGlobal::QueryFlag::SecondConnection);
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

void ShowSaveAborted(QWidget* owner)
{
    tw::ui::messages().show(owner, tw::ui::Icon::None, tw::ui::Buttons::Ok, QStringLiteral("Tarnwick"),
                            QStringLiteral("Validation failed. Save aborted."));
}

}
