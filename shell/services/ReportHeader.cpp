/*
 * Reads one report's row joined to its committee, then completes it with facts from the committee
 * object and today's date. Read fills the plain fields first, since the cycle start is worked out
 * from the start date and the activity start from the cycle start. The date helpers turn text into
 * optional days, so a missing date leads to a default or to false rather than to an error.
 */
#include "ReportHeader.h"

#include "ControlFormats.h"
#include "DateText.h"
#include "clsCommitteeInfo.h"
#include "modGlobal.h"

#include <memory>

using tw::Value;

QString ReportHeader::cycleYear() const
{
    const auto day = modControlFuns::DateOfText(activityStartDate);
    // Padding keeps four digits: the year 987 gives "0987".
    return day ? QString::number(day->year()).rightJustified(4, u'0') : QStringLiteral("0000");
}

QString ReportHeader::ActivityStartDate(const QString& organizeDate, const QString& cycleStartDate)
{
    const auto organized = modControlFuns::DateOfText(organizeDate);
    const auto cycle = modControlFuns::DateOfText(cycleStartDate);
    // Organised on 03/15/2005 with a cycle from 01/01/2004, the organisation date wins; organised
    // in 2001, the test fails and the cycle's start is returned. Equal days also go to the cycle,
    // with the same result.
    if (organized && (!cycle || *cycle < *organized))
        return tw::datetext::mdy(*organized);
    if (cycle)
        return tw::datetext::mdy(*cycle);
    return QStringLiteral("1/1/1900");
}

bool ReportHeader::PeriodReversed(const QString& startDate, const QString& endDate)
{
    const auto start = modControlFuns::DateOfText(startDate);
    const auto end = modControlFuns::DateOfText(endDate);
    // Equal days make a valid one-day period, and a date that yields no day gives false.
    return start && end && *end < *start;
}

QString ReportHeader::PeriodReversedText()
{
    return QStringLiteral("The Report end date cannot be before the Report start date.");
}

std::optional<ReportHeader> ReportHeader::Read(long committeeID, long reportID)
{
    // The x_ aliases keep the added columns apart from those of r.*, so the loop below can leave
    // them out of row. Matching both keys means that a report of another committee yields no row.
    const tw::db::RecordsetPtr rs = modGlobal::Query(
        QStringLiteral("SELECT r.*, CAST(r.report_year AS TEXT) || ' ' || r.sub_type_desc AS x_report_name, "
                       "c.comm_name AS x_comm_name, c.tav_id AS x_tav_id, c.comm_type_code AS x_comm_type_code, "
                       "c.comm_level_code AS x_comm_level_code, c.election_cycle_length AS x_election_cycle_length "
                       "FROM comm_report_new r INNER JOIN comm_info c ON c.unique_id = r.Committee_id "
                       "WHERE r.unique_id = ? AND r.Committee_id = ?"),
        {Value(reportID), Value(committeeID)});
    if (rs->eof())
        return std::nullopt;
    // Trims the blanks around a value; the fields read with rs->text directly keep theirs.
    auto text = [&](const char* column) { return rs->text(QLatin1String(column)).trimmed(); };
    auto flag = [&](const char* column) {
        // Null counts as false, and any nonzero number as true.
        const Value v = rs->value(QLatin1String(column));
        return !v.isNull() && v.toLong() != 0;
    };
    auto day = [&](const char* column) { return modControlFuns::FormatDateText(rs->text(QLatin1String(column))); };

    ReportHeader h;
    // The report's own columns; what the query adds is named x_.
    for (int i = 0; i < rs->fieldCount(); ++i)
        if (const QString name = rs->field(i).name().toLower(); !name.startsWith(QLatin1String("x_")))
            h.row.insert(name, rs->field(i).value());
    h.reportID = reportID;
    h.committeeID = committeeID;
    h.formVersion = FormVersionCode::OfStored(text("form_version_code"));
    h.startDate = day("start_date");
    h.endDate = day("end_date");
    h.year = text("report_year");
    h.reportCode = text("sub_type_code");
    h.reportDesc = rs->text(QStringLiteral("sub_type_desc"));
    h.specialName = rs->text(QStringLiteral("sub_type_extra_name"));
    h.reportName = text("x_report_name");
    h.typeCode = text("type_code");
    h.scheduleCode = rs->text(QStringLiteral("schedule_code"));
    h.amendmentSequence = long(rs->value(QStringLiteral("amendment_sequence")).toLong());
    h.showAllReceipts = flag("show_all_receipts");
    h.showAllExpenditures = flag("show_all_expenditures");
    h.flagged = rs->value(QStringLiteral("has_updated_info")).toBool();
    h.isOldReport = flag("is_old_report");
    h.previousGroupID = long(rs->value(QStringLiteral("previous_group_id")).toLong());
    h.oldReportID = long(rs->value(QStringLiteral("old_report_id")).toLong());
    h.filingDate = day("submit_date");
    h.committeeName = text("x_comm_name");
    h.agencyID = text("x_tav_id");
    h.committeeType = text("x_comm_type_code");
    h.committeeLevel = text("x_comm_level_code");
    h.cycleLength = long(rs->value(QStringLiteral("x_election_cycle_length")).toLong());

    // The committee's cycle and parent entity from its loaded facts: the one the program has
    // chosen, or, for another committee's report, its own.
    std::shared_ptr<const clsCommitteeInfo> committee = modGlobal::gCommitteeInfo;
    // The chosen committee's object is reused only when its ID matches; otherwise a separate one
    // is loaded, leaving the program's choice untouched.
    if (!committee || committee->ID() != committeeID) {
        auto other = std::make_shared<clsCommitteeInfo>();
        other->setID(committeeID);
        other->GetCommitteeInfo();
        committee = other;
    }
    if (committee->IsParentEntityPAC())
        h.parentEntityName = committee->ParentEntityName();
    // Needs h.startDate, set above, and must come before the activity start, which is compared
    // against this date.
    h.cycleStartDate = modControlFuns::FormatDateText(committee->GetCycleStartDate(h.startDate));
    h.activityStartDate = ActivityStartDate(committee->OrganizeDate(), h.cycleStartDate);
    h.reportDate = modControlFuns::Today();
    return h;
}
