#pragma once
// The audit of one report over its snapshot tables, as the report list and the rebuild use it.
// The audit subsystem provides it.
#include "InstallableService.h"

class ReportAuditor : public InstallableService<ReportAuditor> {
public:
    virtual ~ReportAuditor() = default;

    virtual void setCommitteeID(long committeeID) = 0;
    virtual void setReportID(long reportID) = 0;
    // Replaces the report's findings by a new audit; false for a report ID below 1.
    virtual bool AuditReport() = 0;
    // Deletes the report's audit and its findings, both or neither; false when the report has no
    // audit. A deletion that fails raises.
    virtual bool DeleteAuditByReport() = 0;
};
