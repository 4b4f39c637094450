#include "modDBCalulate.h"

#include "DateText.h"
#include "Recordset.h"
#include "modErrorMgmt.h"
#include "modGlobal.h"

#include <vector>

namespace modDBCalulate {

namespace {

bool run(const QString& sql, const std::vector<tw::Value>& params)
{
    tw::db::RecordsetPtr rs;
    const bool ok = modGlobal::GetData(sql, params, rs);
    if (rs && rs->isOpen())
        rs->close();
    return ok;
}

}

bool UpdateAffectedReport(long committeeID, const QDateTime& date, bool allEarlier)
{
    try {
        // Report periods are whole days: a time of day on the date must not push a report whose
        // period ends that day out of the match.
        const tw::Value day(tw::datetext::make(date.date()));
        QString sql = QStringLiteral("UPDATE comm_report_new "
                                     "SET has_updated_info = 1 "
                                     "WHERE committee_id = ? "
                                     "AND start_date <= ? ");
        std::vector<tw::Value> params{tw::Value(committeeID), day};
        if (!allEarlier) {
            sql += QStringLiteral("AND end_date >= ? ");
            params.push_back(day);
        }
        return run(sql, params);
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("modDBCalculate.UpdateAffectedReport"));
        throw;
    }
}

bool UpdateAccountCodes(long committeeID, long accountID, const QString& code)
{
    try {
        const std::vector<tw::Value> params{tw::Value(code), tw::Value(committeeID), tw::Value(accountID)};
        bool ok = true;
        ok = run(QStringLiteral("UPDATE expenditures SET Account_code = ? WHERE committee_id = ? AND account_link = ?"),
                 params) && ok;
        ok = run(QStringLiteral("UPDATE receipts SET Account_code = ? WHERE committee_id = ? AND account_link = ?"),
                 params) && ok;
        ok = run(QStringLiteral("UPDATE transfers SET Account_from_code = ? "
                                "WHERE committee_id = ? AND account_from_link = ?"),
                 params) && ok;
        ok = run(QStringLiteral("UPDATE transfers SET Account_to_code = ? WHERE committee_id = ? AND account_to_link = ?"),
                 params) && ok;
        return ok;
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("modDBCalculate.UpdateAccountCodes"));
        throw;
    }
}

}
