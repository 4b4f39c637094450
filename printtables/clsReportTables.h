#pragma once
// The print-table builder: for one report of one committee it deletes the report's rows of the
// print tables of its form layout (the seven 1998 tables for form version 2, the sixteen 2002
// tables for versions 3 and 4) and fills them again from the books, section by section, for the
// forms and the summary calculation to read.
//
//     clsReportTables tables;
//     bool ok = tables.CreateReportTable(report);   // the report's header, as the command read it
//
// A build takes the report's header (it must be the committee's, and the committee must be the one
// loaded in modGlobal::CommitteeInfo(), whose cycle, election, type and level rules the sections
// use), clears the layout's tables, then runs the sections of ReportTablesSections.h in their
// order, stopping at the first failure, which shows one box. All of it runs on the program's first
// connection in one transaction (a savepoint inside the rebuild's): a build that fails leaves the
// print tables as they were, and the summary, the snapshot and the audit of the same rebuild read
// what it wrote.
//
// For the engineers of the sections: the builder's fields are ReportTablesState (read them, the
// cover sets its three totals); a section is one function in its own file, listed in
// ReportTablesSections.h with the file it lives in (and how a paged schedule writes its rows);
// shared: ReportTablesCommon.h (the contract, Day/DayAfter, IsSpecialReport, IsEntityCommittee,
// ReportProgress, JsonRows) and PrintColumns.h (the printed name, address and phone of a name
// record as SQL). Tests build on tests/support/PrintTableBooks.h.
#include "ReportTablesBuilder.h"
#include "ReportTablesSections.h"
#include "ReportTablesState.h"

#include <memory>
#include <vector>

namespace tw::db {
class Transaction;
}

class clsReportTables : public ReportTablesBuilder {
public:
    // The builder of the program's run order; a test may give another (a section made to fail).
    clsReportTables();
    explicit clsReportTables(std::vector<ReportTables::Section> runOrder);
    ~clsReportTables() override;
    clsReportTables(const clsReportTables&) = delete;
    clsReportTables& operator=(const clsReportTables&) = delete;

    // ---- the build ----
    // Clears the report's print rows of its layout and builds them again: true only when all of it
    // was done. A build of a report the committee does not have, of another committee than the
    // loaded one, or of a report without its period, year, sub-type or committee name: nothing
    // changes, false, no message. Any other failure (a statement, a section that cannot finish)
    // has shown one box, that of the procedure it happened in or one a step showed of its own,
    // and left the tables as they were. An ID below 1 gives false without a box.
    bool CreateReportTable(const ReportHeader& report) override;
    // Deletes the committee's report's print rows of its layout (any period, any loaded
    // committee), all or none: false after its box, a report the committee does not have
    // included. An ID below 1 gives false without a box.
    bool ClearReportTables(long committeeID, long reportID) override;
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
    long FormVersion() const { return s_.h.formVersion; }

private:
    // The build's connection and transaction, for one build (or clear, or summary rebuild).
    class BuildDatabase {
    public:
        explicit BuildDatabase(ReportTablesState& s);
        ~BuildDatabase();
        BuildDatabase(const BuildDatabase&) = delete;
        BuildDatabase& operator=(const BuildDatabase&) = delete;
        bool commit();

    private:
        ReportTablesState& s_;
        std::unique_ptr<tw::db::Transaction> tx_;
    };
    bool Clear1998ReportTables();
    bool Clear2002ReportTables();
    bool clearLayout(const QString& procedure, long formVersion);

    ReportTablesState s_;
    std::vector<ReportTables::Section> runOrder_;
};
