#pragma once
// The print-table builder of one report, as the rebuild, the report list's delete and the
// conversion of old reports use it. The print-table subsystem provides it. A build works on the
// program's first connection, inside one transaction of its own (a savepoint of the rebuild's),
// so the snapshot and the summary read what it wrote, and a build that fails leaves the tables as
// they were.
#include "InstallableService.h"
#include "ReportHeader.h"

#include <QString>

class ReportTablesBuilder : public InstallableService<ReportTablesBuilder> {
public:
    virtual ~ReportTablesBuilder() = default;

    // Deletes the report's rows of the print tables of its form version and builds them again
    // from the books; true when all of it was done. A build that fails for any reason but a
    // report it cannot build at all (not the committee's, no period) has shown its box: the
    // caller adds none.
    virtual bool CreateReportTable(const ReportHeader& report) = 0;
    // Deletes the committee's report's rows of the print tables of its form version, all or
    // none; false after a box that says why.
    virtual bool ClearReportTables(long committeeID, long reportID) = 0;
    // Rebuilds the report's row of the summary print table for the current committee.
    virtual void UpdateReportSummary(long reportID, bool isAmendment, const QString& reportName, long formVersion,
                                     const QString& startDate, const QString& aggregationStartDate, bool& ok) = 0;
};
