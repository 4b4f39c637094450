#pragma once
// The audit of one report over its snapshot tables, as the report list and the rebuild use it.
// The audit subsystem provides it.
#include "InstallableService.h"
#include "ReportHeader.h"

class ReportAuditor : public InstallableService<ReportAuditor> {
public:
    virtual ~ReportAuditor() = default;

    // Replaces the report's findings by a new audit; false for a report ID below 1.
    virtual bool AuditReport(const ReportHeader& report) = 0;
    // Deletes the committee's report's audit and its findings, both or neither; false when the
    // report has no audit. A deletion that fails raises.
    virtual bool DeleteAuditByReport(long committeeID, long reportID) = 0;
};
