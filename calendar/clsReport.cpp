/*
 * Keeps one expected report as plain values, its dates as text. The single date setters pass
 * through HolidayCalendar, while AddReport stores what it is given, so its caller must have
 * formatted the dates already. CheckDate parses the stored texts again to compare days; Exists
 * compares the texts themselves, so the same day written another way does not match.
 */
#include "clsReport.h"

#include "HolidayCalendar.h"

namespace {

QString dateText(const QString& v)
{
    const auto d = HolidayCalendar::dateOf(v);
    return d ? HolidayCalendar::text(*d) : QString();
}

}

void clsReport::setStartDate(const QString& v) { startDate_ = dateText(v); }
void clsReport::setEndDate(const QString& v) { endDate_ = dateText(v); }
void clsReport::setDueDate(const QString& v) { dueDate_ = dateText(v); }
void clsReport::setSubmitDate(const QString& v) { submitDate_ = dateText(v); }
void clsReport::setAuditDate(const QString& v) { auditDate_ = dateText(v); }

void clsReport::AddReport(int electionYear, int reportYear, const QString& startDate, const QString& endDate,
                          const QString& dueDate, const QString& reportName, const QString& reportType,
                          const QString& scheduleCode, const QString& scheduleTypeCode)
{
    // The submit and audit dates are not among these values and stay as they were, so a new record
    // counts as unfiled until one of them is set.
    electionYear_ = electionYear;
    reportYear_ = reportYear;
    startDate_ = startDate;
    endDate_ = endDate;
    dueDate_ = dueDate;
    reportName_ = reportName;
    reportType_ = reportType;
    scheduleCode_ = scheduleCode;
    scheduleTypeCode_ = scheduleTypeCode;
}

bool clsReport::CheckDate(const QString& date, bool mustBeFiled) const
{
    const auto d = HolidayCalendar::dateOf(date);
    const auto start = HolidayCalendar::dateOf(startDate_);
    const auto end = HolidayCalendar::dateOf(endDate_);
    // The first and last day both count as inside. A report without a start or end date covers no
    // day.
    if (!d || !start || !end || *d < *start || *d > *end)
        return false;
    return !mustBeFiled || !auditDate_.isEmpty() || !submitDate_.isEmpty();
}

bool clsReport::Exists(int electionYear, int reportYear, const QString& startDate, const QString& endDate,
                       const QString& dueDate, const QString& reportName, const QString& reportType,
                       const QString& scheduleCode, const QString& scheduleTypeCode) const
{
    return electionYear == electionYear_ && reportYear == reportYear_ && startDate == startDate_
           && endDate == endDate_ && dueDate == dueDate_ && reportName == reportName_ && reportType == reportType_
           && scheduleCode == scheduleCode_ && scheduleTypeCode == scheduleTypeCode_;
}
