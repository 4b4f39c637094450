#pragma once
// The print-table builder of one report, as the report list, the rebuild and the conversion of old
// reports use it. The print-table subsystem provides it; what the rebuild leaves behind is kept in
// modGlobal::gReportTables (released when the report list closes and by compaction). A builder
// opens its own connection on the data file for each build and closes it when the build ends, so
// the one kept holds none.
#include "InstallableService.h"
#include "modGlobal.h"

#include <QString>

class ReportTablesBuilder : public modGlobal::ReportTablesHolder, public InstallableService<ReportTablesBuilder> {
public:
    virtual void setCommitteeID(long committeeID) = 0;
    virtual void setReportID(long reportID) = 0;
    // Kept as "mm/dd/yyyy" when it is a date, else "".
    virtual void setReportDate(const QString& date) = 0;
    virtual void setParentEntityName(const QString& name) = 0;
    // Deletes the report's rows of the print tables of its form version and, unless clearOnly,
    // builds them again; ok tells whether all that was asked was done. A build that fails for
    // any reason but a report it cannot build at all (not the committee's, no period) has shown
    // its box: the caller adds none. A clear alone that fails has always shown its box.
    virtual void CreateReportTable(bool clearOnly, bool& ok) = 0;
    // Rebuilds the report's row of the summary print table for the current committee.
    virtual void UpdateReportSummary(long reportID, bool isAmendment, const QString& reportName, long formVersion,
                                     const QString& startDate, const QString& aggregationStartDate, bool& ok) = 0;
};
