/*
 * Builds the SQL text of two account lists that share their columns and bank join. Nothing is run
 * here: the caller binds the question marks in the order in which they stand.
 */
#include "ReportAccountQuery.h"

namespace ReportAccountQuery {

namespace {

const QString kColumns = QStringLiteral(
    "select a.unique_id as unique_account_id, n.org_name, a.account_code, a.committee_id, ra.begin_balance, "
    "ra.end_balance ");
const QString kBank = QStringLiteral("left join name_info n on n.group_id = a.name_id ");

// Goes at the end of a where clause, which is why the condition's own parameters are bound last.
QString andAlso(const QString& condition)
{
    return condition.isEmpty() ? QString() : QStringLiteral(" and ") + condition;
}

}

// The left join keeps accounts without a recorded balance, with Null amounts.
QString OfCommittee(const QString& condition)
{
    return kColumns + QStringLiteral("from comm_account a ") + kBank
           + QStringLiteral("left join comm_report_account ra on ra.report_id = ? and ra.account_id = a.unique_id "
                            "and ra.committee_id = ? "
                            "where a.committee_id = ?")
           + andAlso(condition);
}

// Both limits are inclusive: an account closed on the start date is still listed.
QString OfStoredReport(const QString& condition)
{
    return kColumns
           + QStringLiteral("from comm_report_new r join comm_account a on a.committee_id = r.committee_id ") + kBank
           + QStringLiteral("left join comm_report_account ra on ra.report_id = r.unique_id and ra.account_id = a.unique_id "
                            "and ra.committee_id = r.committee_id "
                            "where r.unique_id = ? and (a.open_date is null or a.open_date <= r.end_date) "
                            "and (a.close_date is null or a.close_date >= r.start_date)")
           + andAlso(condition);
}

}
