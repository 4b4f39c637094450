#include "modDBCalulate.h"

#include "AppError.h"
#include "Clock.h"
#include "DateText.h"
#include "Recordset.h"
#include "Transaction.h"
#include "modErrorMgmt.h"
#include "modGlobal.h"

#include <cmath>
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

bool read(const QString& sql, const std::vector<tw::Value>& params, tw::db::RecordsetPtr& rs)
{
    return modGlobal::GetData(sql, params, rs, false, true, false) && rs;
}

// To the nearest cent, halves to the even cent.
tw::Currency toCent(tw::Currency c)
{
    const int64_t raw = c.raw();
    int64_t cents = raw / 100;
    const int64_t rest = raw % 100;
    if (rest > 50 || (rest == 50 && cents % 2 != 0))
        ++cents;
    else if (rest < -50 || (rest == -50 && cents % 2 != 0))
        --cents;
    return tw::Currency::fromCents(cents);
}

}

tw::Currency MoneyOf(const tw::Value& v)
{
    switch (v.type()) {
    case tw::Value::Type::Null: return {};
    case tw::Value::Type::Currency: return v.toCurrency();
    case tw::Value::Type::Int: return tw::Currency::fromRaw(v.toLong());
    case tw::Value::Type::Double: return tw::Currency::fromRaw(int64_t(std::llround(v.toDouble())));
    default: return tw::Currency::parse(v.text()).value_or(tw::Currency());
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

bool UpdateLinkedDebtAmounts(long /*committeeID*/, long debtID, const QString& kind, const QString& asOfDate)
{
    try {
        QString payments;
        if (kind == u"REC")
            payments = QStringLiteral("receipts");
        else if (kind == u"EXP")
            payments = QStringLiteral("expenditures");
        else
            return false;
        const auto day = tw::datetext::parse(asOfDate.trimmed());
        if (!day)
            tw::raiseError(tw::err::TypeMismatch, QStringLiteral("modDBCalculate"), QStringLiteral("Type mismatch"));
        const tw::Value thisDay(tw::datetext::make(day->date()));
        const tw::Value nextDay(tw::datetext::make(day->date().addDays(1)));
        const tw::Value debt(debtID);

        tw::db::Transaction tx(modGlobal::gDBConnection1);
        tw::db::RecordsetPtr rs;
        if (!read(QStringLiteral("SELECT sum(amount) AS paid FROM ") + payments
                      + QStringLiteral(" WHERE debt_link = ? AND date_effective < ? "
                                       "AND (date_expire IS NULL OR date_expire > ?)"),
                  {debt, nextDay, thisDay}, rs))
            return false;
        const tw::Currency paid = toCent(rs->eof() ? tw::Currency() : MoneyOf(rs->field(0).value()));

        // A debt with no row current on the day has nothing to recompute.
        if (!read(QStringLiteral("SELECT begin_balance, amount_incurred FROM debts WHERE unique_id = ? "
                                 "AND date_effective < ? AND (date_expire IS NULL OR date_expire > ?)"),
                  {debt, nextDay, thisDay}, rs)
            || rs->eof())
            return false;
        const tw::Currency begin = toCent(rs->field(QStringLiteral("begin_balance")).toCurrency());
        const tw::Currency incurred = toCent(rs->field(QStringLiteral("amount_incurred")).toCurrency());

        if (!run(QStringLiteral("UPDATE debts SET End_balance = ?, amount_paid = ?, date_last_modified = ? "
                                "WHERE unique_id = ?"),
                 {tw::Value(begin + incurred - paid), tw::Value(paid), tw::Value(tw::clock().now()), debt}))
            return false;
        // The debt sits in the debt snapshot, its payments in the receipt or expenditure snapshot.
        if (!run(QStringLiteral("UPDATE comm_report_new SET has_updated_info = 1 "
                                "WHERE unique_id IN (SELECT report_id FROM report_receipt WHERE debt_link = ?1) "
                                "OR unique_id IN (SELECT report_id FROM report_expenditure WHERE debt_link = ?1) "
                                "OR unique_id IN (SELECT report_id FROM report_debt WHERE original_id = ?1)"),
                 {debt}))
            return false;
        tx.commit();
        return true;
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("modDBCalculate.UpdateLinkedDebtAmounts"));
        throw;
    }
}

bool UpdateLinkedGnSAmount(long committeeID, long gnsID)
{
    try {
        const tw::Value event(gnsID);
        static const QString kItems = QStringLiteral("SELECT unique_id FROM gns_items WHERE gns_id = ?1");
        tw::db::Transaction tx(modGlobal::gDBConnection1);
        // An event whose last item went is worth nothing.
        if (!run(QStringLiteral("UPDATE gns SET amount = coalesce((SELECT sum(RGI.amount) FROM receipts_gns_items RGI "
                                "WHERE RGI.gns_item_id IN (")
                     + kItems + QStringLiteral(")), 0) WHERE committee_id = ?2 AND unique_id = ?1"),
                 {event, tw::Value(committeeID)}))
            return false;
        if (!run(QStringLiteral("UPDATE receipts SET amount = (SELECT sum(RGI.amount) FROM receipts_gns_items RGI "
                                "WHERE RGI.receipt_id = receipts.unique_id AND RGI.gns_item_id IN (")
                     + kItems
                     + QStringLiteral(")) WHERE unique_id IN (SELECT RGI.receipt_id FROM receipts_gns_items RGI "
                                      "WHERE RGI.gns_item_id IN (")
                     + kItems + QStringLiteral("))"),
                 {event}))
            return false;
        if (!run(QStringLiteral("UPDATE comm_report_new SET has_updated_info = 1 "
                                "WHERE unique_id IN (SELECT report_id FROM report_gns WHERE original_id = ?)"),
                 {event}))
            return false;
        tx.commit();
        return true;
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("modDBCalculate.UpdateLinkedGnSAmount"));
        throw;
    }
}

}
