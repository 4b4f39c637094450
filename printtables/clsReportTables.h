#pragma once
// The print-table builder: for one report of one committee it deletes the report's rows of the
// print tables of its form layout (the seven 1998 tables for form version 2, the sixteen 2002
// tables for versions 3 and 4) and fills them again from the books, section by section, for the
// forms and the summary calculation to read.
//
//     clsReportTables tables;                 // each build opens its own connection, closed at its end
//     tables.setCommitteeID(id); tables.setReportDate(today); tables.setReportID(report);
//     bool ok = false;
//     tables.CreateReportTable(false, ok);    // clearOnly true: delete the rows, build nothing
//
// A build reads the report row (it must be the committee's, and the committee must be the one
// loaded in modGlobal::CommitteeInfo(), whose cycle, election, type and level rules the sections
// use), clears the layout's tables in one transaction, then runs the sections of
// ReportTablesSections.h in their order, stopping at the first failure, which shows one box: the
// rows written until then stay (the report stays flagged, so it is never printed so). Every
// section's statements are committed as they run; nothing waits between them.
//
// For the engineers of the sections: the builder's fields are ReportTablesState (read them, the
// cover sets its three totals); a section is one function in its own file, listed in
// ReportTablesSections.h with the file it lives in; shared: ReportTablesCommon.h (the contract,
// RowConnection, Day/DayAfter, IsSpecialReport, IsEntityCommittee, ReportProgress),
// ReportTablesPaging.h (UpdatePageByType, UpdateAmountsByType) and PrintColumns.h (the printed
// name, address and phone of a name record as SQL). Tests build on tests/support/PrintTableBooks.h.
#include "ReportTablesBuilder.h"
#include "ReportTablesSections.h"
#include "ReportTablesState.h"

#include <vector>

class clsReportTables : public ReportTablesBuilder {
public:
    // The builder of the program's run order; a test may give another (a section made to fail).
    clsReportTables();
    explicit clsReportTables(std::vector<ReportTables::Section> runOrder);
    ~clsReportTables() override;
    clsReportTables(const clsReportTables&) = delete;
    clsReportTables& operator=(const clsReportTables&) = delete;

    // ---- properties ----
    long CommitteeID() const { return s_.mCommitteeID; }
    void setCommitteeID(long committeeID) override { s_.mCommitteeID = committeeID; }
    long ReportID() const { return s_.mReportID; }
    void setReportID(long reportID) override { s_.mReportID = reportID; }
    // Kept as "mm/dd/yyyy" when it is a date, else "".
    QString ReportDate() const;
    void setReportDate(const QString& date) override;
    const QString& ParentEntityName() const { return s_.mParentEntityName; }
    void setParentEntityName(const QString& name) override { s_.mParentEntityName = name; }

    // ---- the build ----
    // Clears the report's print rows of its layout and, unless clearOnly, builds them again. ok:
    // true only when all that was asked was done. A build of a report the committee does not
    // have, of another committee than the loaded one, or of a report row without its period,
    // year, sub-type or committee name: nothing changes, false, no message. A clear alone needs
    // only the committee's report row (any period, any loaded committee): one the committee does
    // not have fails with its box. Any other failure (a statement, a connection, a section that
    // cannot finish) has shown one box, that of the procedure it happened in or one a step showed
    // of its own, when ok comes back false. An ID below 1 gives false without a box.
    void CreateReportTable(bool clearOnly, bool& ok) override;
    // Rebuilds only the summary rows of a report of the current committee (its other fields come
    // from the arguments; formVersion 2 writes 1998_Report_Summary, any other 2002_Report_Summary).
    // False, with nothing done, for an empty start date or activity start, or a report ID below 1;
    // false after its box when a statement fails.
    void UpdateReportSummary(long reportID, bool isAmendment, const QString& reportName, long formVersion,
                             const QString& startDate, const QString& activityStartDate, bool& ok) override;

    // The print tables of a layout in the order a clear deletes them: the seven 1998 tables for
    // form version 2, the sixteen 2002 tables for 3 and 4.
    static std::vector<const char*> LayoutTables(long formVersion);

    // What the last build read and left, as the sections saw it.
    const ReportTablesState& State() const { return s_; }
    long FormVersion() const { return s_.mFormVersion; }

private:
    // The builder's connection, open for one build (or summary rebuild) and closed when it ends.
    class BuildDatabase {
    public:
        explicit BuildDatabase(ReportTablesState& s);
        ~BuildDatabase();
        BuildDatabase(const BuildDatabase&) = delete;
        BuildDatabase& operator=(const BuildDatabase&) = delete;

    private:
        ReportTablesState& s_;
    };
    // Reads the report row into the state; false when there is none or it cannot be read.
    bool ReadReport();
    bool ClearOnly();
    bool Clear1998ReportTables();
    bool Clear2002ReportTables();
    bool ClearReportTables(const QString& procedure, long formVersion);

    ReportTablesState s_;
    std::vector<ReportTables::Section> runOrder_;
};
