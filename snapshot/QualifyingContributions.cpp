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

QString LeftAfterRefundsSql(const QString& receipt, const QString& from, const QString& afterLast)
{
    // A refund that stored no original amount takes back from the receipt's own amount: without
    // it, max() - sum() would be null and the refunded receipt would count whole. A loan's
    // repayment names its loan as a refund names its gift, but gives nothing back of a gift.
    return QStringLiteral("(SELECT ifnull(max(X.original_amount), %1.amount) - sum(X.amount) FROM expenditures X "
                          "WHERE X.receipt_link = %1.unique_id AND X.type_code = 'RFND' "
                          "AND X.trans_date >= %2 AND X.trans_date < %3)")
        .arg(receipt, from, afterLast);
}

QString ReceiptsSql()
{
    return QStringLiteral("SELECT r.name_id, r.amount, %1 AS new_amount "
                          "FROM receipts r WHERE r.committee_id = ?1 AND r.trans_date >= ?2 AND r.trans_date < ?3")
        .arg(LeftAfterRefundsSql(QStringLiteral("r"), QStringLiteral("?2"), QStringLiteral("?3")));
}

Figures Count(tw::db::Recordset& receipts, const QString& reportKind)
{
    const Bounds bounds = Of(reportKind);
    Figures out;
    std::set<int64_t> contributors;
    const auto [nameAt, amountAt, newAmountAt] = SnapshotRows::columns(receipts, {"name_id", "amount", "new_amount"});
    for (; !receipts.eof(); receipts.moveNext()) {
        out.anyReceipt = true;
        const Value newAmount = receipts.field(newAmountAt).value();
        const Value net = newAmount.isNull() ? receipts.field(amountAt).value() : newAmount;
        if (net.isNull())
            continue;
        const Currency n = modDBCalulate::MoneyOf(net);
        const int64_t name = receipts.field(nameAt).toLong();
        if (name != 0 && n >= bounds.lower && n <= bounds.upper)
            contributors.insert(name);
        if (n > Currency())
            out.netReceipts += n;
    }
    out.contributors = long(contributors.size());
    return out;
}

}
