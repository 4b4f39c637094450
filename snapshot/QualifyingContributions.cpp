#include "QualifyingContributions.h"

#include "Recordset.h"
#include "SnapshotRows.h"
#include "modDBCalulate.h"

#include <set>

using tw::Currency;
using tw::Value;

namespace QualifyingContributions {

bool IsQualifyingReport(const QString& reportKind)
{
    return reportKind == u"JQY" || reportKind == u"VEQ" || reportKind == u"MVEQ";
}

Bounds Of(const QString& reportKind)
{
    if (reportKind == u"JQY")
        return {Currency::fromDollars(10), Currency::fromDollars(500)};
    if (reportKind == u"VEQ")
        return {Currency::fromDollars(10), Currency::fromDollars(200)};
    if (reportKind == u"MVEQ")
        return {Currency::fromDollars(5), Currency::fromDollars(20)};
    return {};
}

QString ReceiptsSql()
{
    return QStringLiteral("SELECT r.name_id, r.amount, "
                          "(SELECT count(*) FROM expenditures e WHERE e.receipt_link = r.unique_id "
                          " AND e.trans_date >= ?2 AND e.trans_date < ?3) AS refunds, "
                          "(SELECT max(e.original_amount) - sum(e.amount) FROM expenditures e "
                          " WHERE e.receipt_link = r.unique_id AND e.trans_date >= ?2 AND e.trans_date < ?3) AS new_amount "
                          "FROM receipts r WHERE r.committee_id = ?1 AND r.trans_date >= ?2 AND r.trans_date < ?3");
}

Figures Count(tw::db::Recordset& receipts, const QString& reportKind)
{
    const Bounds bounds = Of(reportKind);
    Figures out;
    std::set<int64_t> contributors;
    const auto [nameAt, amountAt, refundsAt, newAmountAt] =
        SnapshotRows::columns(receipts, {"name_id", "amount", "refunds", "new_amount"});
    for (; !receipts.eof(); receipts.moveNext()) {
        out.anyReceipt = true;
        const Value amount = receipts.field(amountAt).value();
        const Value newAmount = receipts.field(newAmountAt).value();
        const Value net = receipts.field(refundsAt).toLong() > 0 ? newAmount : amount;
        const int64_t name = receipts.field(nameAt).toLong();
        if (!net.isNull() && name != 0) {
            const Currency n = modDBCalulate::MoneyOf(net);
            if (n >= bounds.lower && n <= bounds.upper)
                contributors.insert(name);
        }
        const Currency counted = modDBCalulate::MoneyOf(newAmount.isNull() ? amount : newAmount);
        if (counted > Currency())
            out.netReceipts += counted;
    }
    out.contributors = long(contributors.size());
    return out;
}

}
