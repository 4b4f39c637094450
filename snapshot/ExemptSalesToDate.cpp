/*
 * Works out the days that count for a report, then sums what the exempt sales of the reports
 * within them raised. CycleWindow comes first, since Raised takes its window as given. Both report
 * failure as text, the one through an optional pointer, the other as its result.
 */
#include "ExemptSalesToDate.h"

#include "ControlFormats.h"
#include "DateText.h"
#include "Value.h"
#include "clsCommitteeInfo.h"
#include "modDBCalulate.h"
#include "modGlobal.h"

#include <algorithm>

namespace ExemptSalesToDate {

std::optional<Window> CycleWindow(const QString& startDate, const QString& endDate, QString* why)
{
    const clsCommitteeInfo& committee = modGlobal::CommitteeInfo();
    const auto cycleStart = modControlFuns::DateOfText(committee.GetCycleStartDate(startDate));
    const auto cycleEnd = modControlFuns::DateOfText(committee.GetCycleEndDate(startDate));
    const auto periodEnd = modControlFuns::DateOfText(endDate);
    // The reason is written only on failure, so after a success the caller's string still holds
    // what it held before.
    if (!cycleStart || !cycleEnd) {
        if (why)
            *why = QStringLiteral("The election cycle of the period that begins %1 could not be worked out.").arg(startDate);
        return std::nullopt;
    }
    if (!periodEnd) {
        if (why)
            *why = QStringLiteral("The period's end '%1' is no date.").arg(endDate);
        return std::nullopt;
    }
    // A period ending 01/15/2008 in a cycle ending 12/31/2007 gives a window ending 12/31/2007.
    return Window{*cycleStart, std::min(*periodEnd, *cycleEnd)};
}

QString Raised(long committeeID, const Window& window, tw::Currency& sum)
{
    // ?1 the committee, ?2 the window's first day, ?3 the day after its last. The latest amendment
    // has the highest amendment sequence, and of two with the same the one made last.
    tw::db::RecordsetPtr rs;
    // The subquery keeps one version of each report. IS lets two missing years or codes match,
    // where = would give null and drop the report. A missing amendment sequence ranks as 0, so
    // amendment 1 wins over it. The outer join keeps reports without sales rows, whose nulls the
    // sum passes over.
    if (!modGlobal::GetData(
            QStringLiteral("SELECT sum(cre.Total_raised) AS sum_to_date FROM comm_report_new crn "
                           "LEFT OUTER JOIN comm_report_exempt_sale cre ON cre.Report_id = crn.unique_id "
                           "WHERE crn.Committee_id = ?1 AND crn.start_date >= ?2 AND crn.start_date < ?3 "
                           "AND crn.end_date >= ?2 AND crn.end_date < ?3 "
                           "AND crn.unique_id = (SELECT v.unique_id FROM comm_report_new v "
                           "WHERE v.Committee_id = crn.Committee_id AND v.start_date = crn.start_date "
                           "AND v.end_date = crn.end_date AND v.report_year IS crn.report_year "
                           "AND v.type_code IS crn.type_code AND v.sub_type_code IS crn.sub_type_code "
                           "ORDER BY ifnull(v.amendment_sequence, 0) DESC, v.unique_id DESC LIMIT 1)"),
            {tw::Value(committeeID), tw::Value(tw::datetext::make(window.first)),
             tw::Value(tw::datetext::make(window.last.addDays(1)))},
            rs, false, true, false))
        return modGlobal::LastDataError();   // the statement just run: its own error
    if (!rs)
        return QStringLiteral("The reports' sum gave no answer.");
    // The sum is assigned only here, so a failure above leaves the caller's amount unchanged.
    sum = rs->eof() ? tw::Currency() : modDBCalulate::MoneyOf(rs->field("sum_to_date").value());
    return QString();
}

}
