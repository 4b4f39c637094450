/*
 * Adds up a committee's independent expenditures since its last submitted report and shows a
 * notice when they pass a threshold. Assess gets the total and the count of unsubmitted reports
 * from one query, then picks the threshold from that count and the expenditure's date. Run calls
 * it and shows the notice, keeping failures away from the save before it.
 */
#include "IndependentExpenditureCheck.h"

#include "Recordset.h"
#include "modDBCalulate.h"
#include "modErrorMgmt.h"
#include "modGlobal.h"

namespace IndependentExpenditureCheck {

namespace {

// The first day whose money counts: the day after the last submitted "cix" report ended, else the
// committee's first independent expenditure (the day after the day before it).
const char* const kQuery =
    "WITH cix AS (SELECT max(date(end_date)) AS last_end FROM comm_report_new "
    "             WHERE committee_id = ?1 AND sub_type_code = 'cix' AND submit_date IS NOT NULL AND submit_date <> ''), "
    "from_day AS (SELECT CASE WHEN last_end IS NOT NULL THEN date(last_end, '+1 day') "
    "                    ELSE (SELECT min(date(trans_date)) FROM expenditures "
    "                          WHERE committee_id = ?1 AND type_code = 'IEXP') END AS d FROM cix) "
    "SELECT (SELECT coalesce(sum(e.amount), 0) FROM expenditures e, from_day f "
    "        WHERE e.committee_id = ?1 AND e.type_code = 'IEXP' AND date(e.trans_date) >= f.d) AS total, "
    "       (SELECT count(*) FROM comm_report_new WHERE committee_id = ?1 AND sub_type_code = 'cix' "
    "        AND (submit_date IS NULL OR submit_date = '')) AS waiting";

}

std::optional<Finding> Assess(long committeeID, const QDate& expenditureDate)
{
    Finding f;
    try {
        tw::db::RecordsetPtr rs = modGlobal::Query(QString::fromLatin1(kQuery), {tw::Value(committeeID)});
        if (rs->eof())
            return std::nullopt;
        // With no submitted report and no independent expenditure the cut-off is null, so no row
        // passes the date test and the total is 0.
        f.total = modDBCalulate::MoneyOf(rs->field(QStringLiteral("total")).value());
        f.waiting = rs->field(QStringLiteral("waiting")).toLong() > 0;
        rs->close();
    } catch (...) {
        return std::nullopt;
    }
    const bool late = expenditureDate.isValid() && expenditureDate > QDate(2007, 1, 1);
    // The date matters only while a report is waiting. A total of 4,000 is then over 3,000 for an
    // expenditure dated 01/01/2007, but under 5,000 for one dated a day later.
    f.threshold = tw::Currency::fromDollars(!f.waiting ? 1000 : late ? 5000 : 3000);
    f.met = f.total > f.threshold;
    return f;
}

void Run(long committeeID, const QDate& expenditureDate)
{
    // Assess already turns a failed query into an empty result; this also catches what showing the
    // notice may throw.
    try {
        const auto found = Assess(committeeID, expenditureDate);
        if (found && found->met)
            modErrorMgmt::ShowInfo(QStringLiteral("Threshold Met"),
                                   QStringLiteral("Please file a KDF-2520 Registered Committee Independent Expenditures report."));
    } catch (...) {
        // advisory only: the save it follows has succeeded
    }
}

}
