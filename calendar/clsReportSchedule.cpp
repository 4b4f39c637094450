/*
 * Works out which reports a committee owes for one year and when. SetReports checks its arguments,
 * maps the level, reads the committee's dates and elections, and hands over to one of five
 * builders. Each builder appends through add, which keeps the last end date in previousEnd_ so
 * that the next report can start on the day after; the order of the add calls therefore sets the
 * periods. Dates travel as text, and an empty one stays empty through the day arithmetic, so a
 * missing election gives blank dates and no error.
 */
#include "clsReportSchedule.h"

#include "AppError.h"
#include "DateText.h"
#include "HolidayCalendar.h"
#include "Recordset.h"
#include "modGlobal.h"

#include <optional>

using tw::Value;

namespace {

const HolidayCalendar& calendar() { return HolidayCalendar::schedule(); }

// Date texts counted by whole days; a count from no date is no date.
QString plusDays(const QString& date, int days)
{
    const auto d = HolidayCalendar::dateOf(date);
    return d ? HolidayCalendar::text(d->addDays(days)) : QString();
}

// Gives back a text that is no date as it came, where plusDays gives an empty one. Seven business
// days after 06/30/2025 is 07/10/2025 when Default_Holiday adds no day: 4 July and one weekend are
// passed over.
QString businessDaysAfter(const QString& date, int n)
{
    const auto d = HolidayCalendar::dateOf(date);
    return d ? HolidayCalendar::text(calendar().nextBusinessDay(*d, n)) : date;
}

QString monthDay(int month, int day, int year) { return HolidayCalendar::text(QDate(year, month, day)); }

// Weekday 6 is Friday and -1 the last of the month: July 2025 gives 07/25/2025.
QString lastFriday(int month, int year) { return HolidayCalendar::text(calendar().nthWeekday(month, year, 6, -1)); }

Value dayValue(const QDate& d) { return Value(tw::datetext::make(d)); }

// The first year on or after `year` in the series lastElection plus or minus whole terms.
int nextInSeries(int year, int lastElection, int term)
{
    // The term must not be 0; SetReports calls this only with 1 or more. Year 2003 with last
    // election 2000 and term 4 gives k = 0, then 1 because 2000 is before 2003, so 2004. Year 1995
    // gives k = -1 and 1996, which needs no step.
    int k = (year - lastElection) / term;   // rounds toward zero
    if (lastElection + k * term < year)
        ++k;
    return lastElection + k * term;
}

}

clsReport* clsReportSchedule::Report(long index)
{
    if (index < 1 || index > Count())
        return nullptr;
    // The pointer leads into the vector, so it must not be kept across another SetReports call,
    // which can clear or move the records.
    return &reports_[size_t(index - 1)];
}

long clsReportSchedule::MatchReport(const QString& scheduleTypeCode, int electionYear, int reportYear,
                                    const QString& reportType) const
{
    if (reports_.empty())
        return -1;
    // SetReports turns a federal level into the state one for these years, so its records carry
    // "S" and a search for "F" would miss them.
    const QString type = scheduleTypeCode == u"F" && reportYear >= 2004 ? QStringLiteral("S") : scheduleTypeCode;
    for (size_t i = 0; i < reports_.size(); ++i) {
        const clsReport& r = reports_[i];
        if (r.ScheduleTypeCode() == type && r.ElectionYear() == electionYear && r.ReportYear() == reportYear
            && r.ReportType() == reportType)
            return long(i + 1);
    }
    return 0;
}

bool clsReportSchedule::SetReports(const QString& asOfDate, int reportYear, long committeeID,
                                   const QString& commTypeCode, const QString& levelCode, const QString& orgLevelCode,
                                   const QString& levelSubCode, const QString& orgSubLevelCode, int termLength,
                                   int lastElectionYear)
{
    // A referendum committee needs neither a term length nor a last election year, as its reports
    // hang on ref_date. For the others one of the two is enough. A sub code is required only
    // beside a municipal level.
    if (commTypeCode.isEmpty() || levelCode.isEmpty() || orgLevelCode.isEmpty() || reportYear < 1 || committeeID < 1
        || (levelCode == u"M" && levelSubCode.isEmpty()) || (orgLevelCode == u"M" && orgSubLevelCode.isEmpty())
        || (commTypeCode != u"REF" && termLength < 1 && lastElectionYear < 1))
        return false;

    QString level = levelCode;
    QString subLevel = levelSubCode;
    QString orgLevel = orgLevelCode;
    // County committees, and federal ones from 2004 on, follow the state schedule.
    if (level == u"C" || (level == u"F" && reportYear > 2003)) {
        level = QStringLiteral("S");
        // followsOthers compares this code with orgSubLevelCode further down. If the county code
        // stayed, a county committee under the state's elections would seem to follow someone
        // else's and its term would be ignored.
        subLevel.clear();
        if (orgLevel == u"F")
            orgLevel = QStringLiteral("S");
    }

    // A text that is no date raises here, before any field has changed.
    const QDate asOf = HolidayCalendar::requireDate(asOfDate);
    reportYear_ = reportYear;
    organizeDate_.clear();
    QString referendumDate;
    {
        // The upper bound is the day after the as-of day, compared with "<", so a row that takes
        // effect at any hour of the as-of day still counts.
        const tw::db::RecordsetPtr rs =
            modGlobal::Query(QStringLiteral("select org_date, ref_date from comm_info where unique_id = ? "
                                            "and date_effective < ? and (date_deleted is null or date_expire > ?) "),
                             {Value(committeeID), dayValue(asOf.addDays(1)), dayValue(asOf)});
        if (!rs->eof()) {
            const auto org = HolidayCalendar::dateOf(rs->text(QStringLiteral("org_date")));
            // An organising date from another year is left out, and the first report then starts
            // on 1 January.
            if (org && org->year() == reportYear)
                organizeDate_ = HolidayCalendar::text(*org);
            if (const auto ref = HolidayCalendar::dateOf(rs->text(QStringLiteral("ref_date"))))
                referendumDate = HolidayCalendar::text(*ref);
        }
    }
    // Starts the chain of periods: a committee organised on 03/15/2005 has its first report start
    // on 03/16/2005.
    previousEnd_ = organizeDate_;

    // Tested before the level, so a referendum committee gets the referendum reports at whatever
    // level it stands.
    if (commTypeCode == u"REF") {
        AddReferendumReports(referendumDate);
        return true;
    }
    // Only report years up to 2003 arrive here with "F", since later ones were mapped to "S"
    // above.
    if (level == u"F") {
        AddTenDayReports();
        return true;
    }

    // The election year of the cycle: from the elections the committee follows, or its term.
    const bool followsOthers = orgLevel != level || orgSubLevelCode != subLevel;
    const bool municipalElections = orgLevel == u"M";
    const QString electionFilter = municipalElections ? QStringLiteral("and org_municipality_code = ? ") : QString();
    // Parameters are bound by position: committee, organisation level, the municipality if there
    // is one, then the dates. The municipality must be added exactly when electionFilter holds its
    // condition, or the dates would fall on the wrong marks.
    auto electionParams = [&](std::vector<Value> more) {
        std::vector<Value> p{Value(committeeID), Value(orgLevel)};
        if (municipalElections)
            p.push_back(Value(orgSubLevelCode));
        p.insert(p.end(), more.begin(), more.end());
        return p;
    };
    int electionYear = reportYear;
    if (followsOthers) {
        // No election from the report year on is no schedule; one that cannot be read raises.
        const tw::db::RecordsetPtr rs =
            modGlobal::Query(QStringLiteral("select election_date from comm_election where Committee_id = ? "
                                            "and org_level_code = ? %1and election_date >= ? "
                                            "order by election_date limit 1 ")
                                 .arg(electionFilter),
                             electionParams({dayValue(QDate(reportYear, 1, 1))}));
        if (rs->eof())
            return false;
        if (const auto d = HolidayCalendar::dateOf(rs->text(QStringLiteral("election_date"))))
            electionYear = d->year();
    } else if (termLength >= 1) {
        electionYear = nextInSeries(reportYear, lastElectionYear, termLength);
    }
    // Without a term length the series has no step: the report year is taken as the election year.

    reports_.clear();
    // Report year 2005 with last election 2002 and term 4 gives election year 2006, so the year
    // has just the two semi-annual reports. Only an election year goes on to read the single
    // elections.
    if (reportYear != electionYear) {
        AddSemiAnnualReports(electionYear);
        return true;
    }

    Elections e;
    e.scheduleType = QStringLiteral("S");
    if (level == u"M") {
        e.scheduleType.clear();
        // Without a municipality to follow, the committee's own one decides the schedule type. If
        // no row is found the type stays empty, and the reports are then counted from the general
        // election.
        const QString municipality = orgSubLevelCode.isEmpty() ? subLevel : orgSubLevelCode;
        const tw::db::RecordsetPtr rs =
            modGlobal::Query(QStringLiteral("select schedule_type_code from lk_municipality where code = ? "
                                            "and effective_date < ? and (expire_date is null or expire_date > ?) "),
                             {Value(municipality), dayValue(asOf.addDays(1)), dayValue(asOf)});
        if (!rs->eof())
            e.scheduleType = rs->text(QStringLiteral("schedule_type_code"));
    }
    {
        const tw::db::RecordsetPtr rs =
            modGlobal::Query(QStringLiteral("select election_type_code, election_date from comm_election "
                                            "where Committee_id = ? and org_level_code = ? %1"
                                            "and election_date >= ? and election_date < ? "
                                            "order by election_date, unique_id ")
                                 .arg(electionFilter),
                             electionParams({dayValue(QDate(electionYear, 1, 1)), dayValue(QDate(electionYear + 1, 1, 1))}));
        const QString& s = e.scheduleType;
        // Rows come in date order and each match overwrites the one before, so the latest election
        // of a type in the year wins.
        for (; !rs->eof(); rs->moveNext()) {
            const QString type = rs->text(QStringLiteral("election_type_code")).toUpper();
            const auto d = HolidayCalendar::dateOf(rs->text(QStringLiteral("election_date")));
            const QString date = d ? HolidayCalendar::text(*d) : QString();
            // An election that the schedule type does not use stays empty here, and
            // AddMunicipalReports relies on that: under M_3 the presence of a primary changes
            // which reports are listed.
            if (type == u"PR1" && s != u"M_1" && s != u"M_4")
                e.primary = date;
            else if (type == u"PR2" && s == u"M_2")
                e.secondPrimary = date;
            else if (type == u"GEN")
                e.general = date;
            else if (type == u"RUN" && level == u"M" && s == u"M_4")
                e.runoff = date;
        }
    }
    if (level == u"M")
        AddMunicipalReports(electionYear, e);
    else
        AddQuarterlyReports(electionYear, e);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Builders

void clsReportSchedule::add(int electionYear, const QString& start, const QString& end, const QString& due,
                            const char* name, const char* type, const char* schedule, const char* scheduleType)
{
    clsReport r;
    r.AddReport(electionYear, reportYear_, start, end, due, QString::fromLatin1(name), QString::fromLatin1(type),
                QString::fromLatin1(schedule), QString::fromLatin1(scheduleType));
    reports_.push_back(std::move(r));
    // An empty end is passed on as well, so the report after one without an end date has no start
    // date. The chain recovers with the next fixed end, such as 30 June.
    previousEnd_ = end;
}

QString clsReportSchedule::chainedStart() const { return plusDays(previousEnd_, 1); }

QString clsReportSchedule::firstStart() const
{
    // Only the first report of a list falls back to 1 January; chainedStart has no such fallback
    // and stays empty after an empty end.
    return previousEnd_.isEmpty() ? monthDay(1, 1, reportYear_) : plusDays(previousEnd_, 1);
}

void clsReportSchedule::AddSemiAnnualReports(int electionYear)
{
    try {
        const int y = reportYear_;
        // For 2005 without an organising date this covers 01/01 to 06/30, due 07/29/2005; the
        // year-end report covers 07/01 to 12/31, due 01/27/2006.
        add(electionYear, firstStart(), monthDay(6, 30, y), lastFriday(7, y), "Mid Year Semi Annual", "MYSA", "State", "S");
        add(electionYear, chainedStart(), monthDay(12, 31, y), lastFriday(1, y + 1), "Year End Semi Annual", "YESA",
            "State", "S");
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsReportSchedule.AddSemiAnnualReports]"));
    }
}

void clsReportSchedule::AddQuarterlyReports(int electionYear, const Elections& e)
{
    try {
        const int y = reportYear_;
        auto quarter = [&](const QString& start, const QString& end, const char* name, const char* type) {
            add(electionYear, start, end, businessDaysAfter(end, 7), name, type, "State", "S");
        };
        // A primary on 05/16/2006 ends this period on 04/29/2006, and the second quarter starts on
        // 04/30. Without a primary the end and due date are blank.
        quarter(firstStart(), plusDays(e.primary, -17), "First Quarter Plus", "QTR1");
        quarter(chainedStart(), monthDay(6, 30, y), "Second Quarter", "QTR2");
        // Splits the summer of 2002: this period ends on 24 August and the third quarter starts on
        // the 25th instead of 1 July.
        if (y == 2002)
            quarter(chainedStart(), monthDay(8, 24, 2002), "Interim", "SPEC");
        quarter(chainedStart(), plusDays(e.general, -17), "Third Quarter Plus", "QTR3");
        quarter(chainedStart(), monthDay(12, 31, y), "Fourth Quarter", "QTR4");
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsReportSchedule.AddQuarterlyReports]"));
    }
}

void clsReportSchedule::AddReferendumReports(const QString& referendumDate)
{
    try {
        const int y = reportYear_;
        const auto ref = HolidayCalendar::dateOf(referendumDate);
        const QString nextJan7 = monthDay(1, 7, y + 1);
        // A missing referendum date takes this branch too, leaving only the first start and the
        // last due date filled. For 11/07/2006 the pre-referendum report ends 10/21 and is due
        // 10/28, the final one runs 10/22 to 11/10 and is due 11/17, and the supplemental starts
        // 11/11.
        if (!ref || ref->year() == y) {
            add(y, firstStart(), plusDays(referendumDate, -17), plusDays(referendumDate, -10), "Pre-Referendum", "PRER",
                "Referendum", "S");
            add(y, chainedStart(), plusDays(referendumDate, 3), plusDays(referendumDate, 10), "Final", "FIN",
                "Referendum", "S");
            add(y, chainedStart(), ref ? monthDay(12, 31, y) : QString(), nextJan7, "Supplemental Final", "SFIN",
                "Referendum", "S");
        } else {
            // A referendum in another year gives one annual report, filed under the referendum's
            // year as its election year.
            add(ref->year(), firstStart(), monthDay(12, 31, y), nextJan7, "Annual", "ANN", "Referendum", "S");
        }
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsReportSchedule.AddReferendumReports]"));
    }
}

void clsReportSchedule::AddTenDayReports()
{
    try {
        // Organised on 03/01/2003, the period runs from 03/02 to 03/31. Without an organising date
        // in the report year all three dates are blank. The record's election year is 0, so
        // MatchReport finds it only when asked for 0.
        const QString end = plusDays(organizeDate_, 30);
        add(0, plusDays(organizeDate_, 1), end, businessDaysAfter(end, 7), "10-Day", "10D", "Federal", "F");
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsReportSchedule.AddTenDayReports]"));
    }
}

void clsReportSchedule::AddMunicipalReports(int electionYear, const Elections& e)
{
    try {
        const QString& s = e.scheduleType;
        const bool hasPrimary = !e.primary.isEmpty();
        // The first report counts back from the primary exactly when a pre-primary report follows
        // below. The two conditions must stay alike, or the periods would no longer join in date
        // order.
        const QString& a = s == u"M_2" || (s == u"M_3" && hasPrimary) ? e.primary : e.general;
        const QString& b = s == u"M_2" && !e.secondPrimary.isEmpty() ? e.secondPrimary : e.general;
        auto report = [&](const QString& start, const QString& anchor, int endDays, int dueDays, const char* name,
                          const char* type) {
            // Both end and due date count from the election, not from each other, and neither is
            // moved off a weekend or holiday.
            add(electionYear, start, plusDays(anchor, endDays), plusDays(anchor, dueDays), name, type, "Municipal", "M");
        };
        // With a general election on 11/08/2005 and no primary, this ends 09/27 and is due 10/04;
        // the pre-election report then runs from 09/28 to 10/22 and is due 10/29.
        report(firstStart(), a, -42, -35, "Thirty-five Day", "35D");
        if (s == u"M_2" || (s == u"M_3" && hasPrimary))
            report(chainedStart(), e.primary, -17, -10, "Pre-primary", "PREP");
        report(chainedStart(), b, -17, -10, "Pre-election", "PREE");
        // Without a stored runoff this report has a start but no end or due date, and the year-end
        // report after it has no start.
        if (s == u"M_4")
            report(chainedStart(), e.runoff, -17, -10, "Pre-runoff", "PREO");
        add(electionYear, chainedStart(), monthDay(12, 31, reportYear_), lastFriday(1, reportYear_ + 1),
            "Year End Semi Annual", "YESA", "Municipal", "M");
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsReportSchedule.AddMunicipalReports]"));
    }
}
