/*
 * Carries the steps that frmAccount and frmCandidate share around one stored row. While loading
 * they call LoadLookupCombo first and OpenDialogRow second; while saving they call CurrentTavID. A
 * failed load comes back as false, so the caller tests the result and cancels its window.
 */
#include "SetupDialogSupport.h"

#include "AppError.h"
#include "CurrentCommittee.h"
#include "DataWindow.h"
#include "DateText.h"
#include "LookupQuery.h"
#include "Recordset.h"
#include "RowEditor.h"
#include "SetupNamePanel.h"
#include "modGlobal.h"

namespace SetupDialogSupport {

using namespace DialogSupport;

QString NormalisedChangeDate(const QString& date)
{
    const auto d = modControlFuns::DateOfText(date);
    // 12/30/1899 is day 0 of the OLE date count, so a date that was never set reads as no change
    // date.
    if (!d || *d == QDate(1899, 12, 30))
        return {};
    return tw::datetext::mdy(*d);
}

bool OpenDialogRow(DataWindow& window, SetupNamePanel& panel, RowEditor& row, bool isNew, long id, bool endedIsViewOnly)
{
    if (!row.OpenOrShow(isNew, id))
        return false;
    if (row.IsNew())
        return true;
    // The row is already open here, so a failure has to close it again: the dialogs test IsOpen()
    // before they save.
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
    // A column that reports no size leaves the ID whole, as left(0) would give an empty text.
    const int size = DefinedSize(rs, "tav_id");
    const QString tavId = CurrentCommittee::TavID();
    return size > 0 ? tavId.left(size) : tavId;
}

bool LoadLookupCombo(QComboBox* combo, clsCodeArray& codes, const QString& table, const QString& conditions,
                     const std::vector<tw::Value>& conditionValues, const QString& asOfDate, const QString& procedure)
{
    tw::db::RecordsetPtr rs;
    try {
        // The values follow the order of the ?-marks. For 03/10/2024, a row taking effect during
        // the 10th is in force.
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

}
