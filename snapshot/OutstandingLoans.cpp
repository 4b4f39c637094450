#include "OutstandingLoans.h"

#include "modDBCalulate.h"

namespace OutstandingLoans {

QString IsLoan(const QString& alias) { return QStringLiteral("%1.type_code = 'LOAN'").arg(alias); }

QString Loans(const QString& alias, const Marks& m)
{
    return QStringLiteral("%1.committee_id = %2 AND %3 AND %1.trans_date < %4").arg(alias, m.committee, IsLoan(alias), m.dayAfterEnd);
}

// The sums are found through the rows' link to the loan, not among all of the committee's rows of
// a type.
QString Forgiven(const QString& alias, const Marks& m)
{
    return QStringLiteral("(SELECT sum(F.Amount) FROM receipts F WHERE F.receipt_link = %1.unique_id "
                          "AND +F.Committee_id = %2 AND F.type_code = 'FRLN' AND +F.trans_date < %3)")
        .arg(alias, m.committee, m.dayAfterEnd);
}

QString Repaid(const QString& alias, const Marks& m)
{
    // A lender who sends back part of a repayment leaves the rest of it paid. (The scalar max() of
    // a repayment without an amount is null, which the sum passes over.)
    return QStringLiteral("(SELECT sum(max(X.Amount - ifnull((SELECT sum(B.Amount) FROM receipts B "
                          "WHERE B.expenditure_link = X.unique_id AND +B.Committee_id = %2 AND B.type_code = 'RFND' "
                          "AND +B.trans_date < %3), 0), 0)) FROM expenditures X WHERE X.receipt_link = %1.unique_id "
                          "AND +X.Committee_id = %2 AND +X.type_code IN ('LNRP', 'RFND') AND +X.trans_date < %3)")
        .arg(alias, m.committee, m.dayAfterEnd);
}

tw::Currency Balance(const tw::Value& lent, const tw::Value& forgiven, const tw::Value& repaid)
{
    return modDBCalulate::MoneyOf(lent) - modDBCalulate::MoneyOf(forgiven) - modDBCalulate::MoneyOf(repaid);
}

std::optional<tw::Currency> Owed(const tw::Value& lent, const tw::Value& forgiven, const tw::Value& repaid)
{
    const tw::Currency owed = Balance(lent, forgiven, repaid);
    if (owed == tw::Currency())
        return std::nullopt;
    return owed;
}

}
