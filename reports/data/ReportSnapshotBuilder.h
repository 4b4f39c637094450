#pragma once
// The report snapshot of one report (its share of the books copied into the report_ tables), as
// the report list uses it. The snapshot subsystem provides it.
#include "InstallableService.h"

class ReportSnapshotBuilder : public InstallableService<ReportSnapshotBuilder> {
public:
    virtual ~ReportSnapshotBuilder() = default;

    virtual void setCommitteeID(long committeeID) = 0;
    virtual void setReportID(long reportID) = 0;
    // Deletes the report's rows of every snapshot table: all of them, or none and an error raised.
    virtual void DeleteOldReportInformation() = 0;
};
