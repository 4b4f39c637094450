#pragma once
// The header of one report: what its row and its committee's facts say about it, read once by the
// command that works on the report (Update, View, Audit, Submit, the export) and handed by
// argument to everything that command runs: the rebuild (print tables, snapshot, summary, audit),
// the printing facade and its form versions, the export. None of the rebuild's engines reads the
// report's row again, so each works on the same report as the others; the printed forms' own
// parameter query, and the export window (opened by the report's keys), read it for themselves.
//
//     const std::optional<ReportHeader> report = ReportHeader::Read(committeeID, reportID);
//     if (report) modMisc::CheckForReportUpdate(*report, formVersion, true, false);
#include "FormVersionCode.h"
#include "Value.h"

#include <QHash>
#include <QString>
#include <optional>

struct ReportHeader {
    // ---- the keys ----
    long reportID = 0;      // comm_report_new.unique_id
    long committeeID = 0;   // comm_info.unique_id, the report's committee

    // ---- the report's row ----
    FormVersionCode::Code formVersion = FormVersionCode::Forms1998;   // the forms it prints on
    QString startDate;                  // "mm/dd/yyyy", or "" when it has none
    QString endDate;                    // "mm/dd/yyyy", or ""
    QString year;                       // report_year, as text ("" when none)
    QString reportCode;                 // the sub-type code ("QTR1", "JQY", "SPC", ...)
    QString reportDesc;                 // the sub-type's description
    QString specialName;                // the special report's own name (sub-type "SPC")
    QString reportName;                 // the year, a blank and the description, as the print tables name it
    QString typeCode;                   // "DIS" or "INF"
    QString scheduleCode;               // the level of the report's schedule ("S", "M", ...)
    long amendmentSequence = 0;         // 0 for an original report
    bool showAllReceipts = false;       // no receipt is listed in aggregate
    bool showAllExpenditures = false;   // no expenditure is listed in aggregate
    bool flagged = false;               // has new information since its last rebuild
    bool isOldReport = false;           // brought over from older data
    long previousGroupID = 0;           // the report it follows (0: none)
    long oldReportID = 0;               // its report in older data (0: none)
    QString filingDate;                 // the submit date, "mm/dd/yyyy", or "" while unsubmitted

    // ---- the committee's facts, as loaded for it ----
    QString committeeName;
    QString agencyID;                   // the committee's agency ID (tav_id)
    QString committeeType;              // comm_type_code
    QString committeeLevel;             // comm_level_code
    long cycleLength = 0;               // election_cycle_length: 0 for none
    QString parentEntityName;           // its parent entity's name when it is a parent entity's PAC, else ""
    // The first day of the election cycle that holds the start date ("mm/dd/yyyy"; "" without one).
    QString cycleStartDate;
    // Where the committee's activity in that cycle begins: the later of its organisation date and
    // the cycle's start ("1/1/1900" when neither is known). Its year is the cycle's year on the
    // summary page and in the filing data file alike.
    QString activityStartDate;

    // ---- of the command ----
    // The day the print tables file the report under: today, unless the command says otherwise
    // (the conversion of old reports files each under its submit date).
    QString reportDate;

    // A column of the report's row as it is stored (the names as in the table, any case): what a
    // step copies unchanged, such as the cover's dates. Null for a column the row does not have.
    tw::Value stored(const QString& column) const { return row.value(column.toLower()); }
    QHash<QString, tw::Value> row;      // every column of the row, by its name in lower case

    bool isAmendment() const { return amendmentSequence > 0; }
    bool submitted() const { return !filingDate.isEmpty(); }
    int yearNumber() const { return year.toInt(); }
    // The year of activityStartDate, as four digits ("0000" without one).
    QString cycleYear() const;
    // The period ends before it starts: no report can be built or filed for it.
    bool periodReversed() const { return PeriodReversed(startDate, endDate); }
    bool is1998Layout() const { return formVersion == FormVersionCode::Forms1998; }
    bool is2002Layout() const { return FormVersionCode::Is2002Layout(formVersion); }

    // The header of the committee's report reportID: its row, read once, with the committee's facts
    // (the committee loaded as modGlobal::CommitteeInfo() when it is that one, else loaded here).
    // Nothing when the report is not the committee's. A read that fails, or facts that cannot be
    // worked out (a cycle without its dates), raise with the reason; reportDate is today.
    static std::optional<ReportHeader> Read(long committeeID, long reportID);

    // Both days of a period given ("mm/dd/yyyy") and the end the earlier of the two.
    static bool PeriodReversed(const QString& startDate, const QString& endDate);
    // What the treasurer is told of such a period.
    static QString PeriodReversedText();

    // The later of the organisation date and the cycle start, whichever are known ("mm/dd/yyyy");
    // "1/1/1900" when neither is.
    static QString ActivityStartDate(const QString& organizeDate, const QString& cycleStartDate);
};
