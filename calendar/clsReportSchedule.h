#pragma once
// The reports a committee is expected to file in one year, derived from its level and type, its
// organisation and referendum dates, its election term and the election dates stored for it. Counts
// by its own calendar (HolidayCalendar::schedule()) and moves no date off a weekend or holiday except
// through the business-day count of some due dates.
#include "clsReport.h"

#include <QString>
#include <vector>

class clsReportSchedule {
public:
    // Builds the list for reportYear. False, with nothing built, when a required argument is
    // missing, or the committee follows other elections and none is stored from reportYear on. A
    // read of the books that fails raises (source "Tarnwick [Query]"), never a schedule without
    // dates or elections. Builder errors reach the caller with " [clsReportSchedule.<builder>]"
    // added to the source; the reports appended before the error stay in the list.
    //   levelCode, levelSubCode: the committee's level ("S", "C", "M", "F") and its county or municipality;
    //   orgLevelCode, orgSubLevelCode: the level and municipality whose elections it follows;
    //   asOfDate: picks the current comm_info and lk_municipality rows.
    bool SetReports(const QString& asOfDate, int reportYear, long committeeID, const QString& commTypeCode,
                    const QString& levelCode, const QString& orgLevelCode, const QString& levelSubCode,
                    const QString& orgSubLevelCode, int termLength, int lastElectionYear);

    long Count() const { return long(reports_.size()); }
    // The record at the 1-based index; nullptr outside 1 to Count.
    clsReport* Report(long index);
    // 1-based position of the first record with these values, 0 when none, -1 for an empty list.
    // A schedule type "F" from the report year 2004 on is looked up as "S".
    long MatchReport(const QString& scheduleTypeCode, int electionYear, int reportYear, const QString& reportType) const;

private:
    struct Elections {
        QString primary, secondPrimary, general, runoff;
        QString scheduleType;
    };
    // Appends one record and makes its end the previous end of the next.
    void add(int electionYear, const QString& start, const QString& end, const QString& due, const char* name,
             const char* type, const char* schedule, const char* scheduleType);
    QString chainedStart() const;
    QString firstStart() const;
    void AddSemiAnnualReports(int electionYear);
    void AddQuarterlyReports(int electionYear, const Elections& e);
    void AddReferendumReports(const QString& referendumDate);
    void AddTenDayReports();
    void AddMunicipalReports(int electionYear, const Elections& e);

    std::vector<clsReport> reports_;
    int reportYear_ = 0;
    QString organizeDate_;
    QString previousEnd_;
};
