#pragma once
// The report snapshot of one report (its share of the books copied into the report_ tables), as
// the report list's delete uses it. The snapshot subsystem provides it.
#include "InstallableService.h"

class ReportSnapshotBuilder : public InstallableService<ReportSnapshotBuilder> {
public:
    virtual ~ReportSnapshotBuilder() = default;

    // Deletes the report's rows of every snapshot table: all of them, or none and an error raised.
    virtual void DeleteOldReportInformation(long reportID) = 0;
};
