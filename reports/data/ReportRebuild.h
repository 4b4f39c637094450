#pragma once
// Rebuilding a report's derived data (print tables, snapshot with its summary, audit), as the report
// list, the audit results and the submission use it. The snapshot subsystem provides it. Each takes
// the report's header as the command read it (ReportHeader::Read).
#include "InstallableService.h"
#include "ReportHeader.h"

class ReportRebuild : public InstallableService<ReportRebuild> {
public:
    virtual ~ReportRebuild() = default;

    // Rebuilds the report when forced or flagged as having new information, and when it is
    // unsubmitted or allowSubmitted; gives back its form version (4 the 2007 forms, 3 the 2003
    // forms, 2 the 1998 forms). True when nothing was due or the rebuild went through; false when
    // it could not be rebuilt.
    virtual bool CheckForReportUpdate(const ReportHeader& report, long& formVersion, bool force,
                                      bool allowSubmitted) = 0;
    // After CheckForReportUpdate gave false: whether the rebuild has itself shown the box that
    // says why, so that the caller adds none of its own. The treasurer sees one box.
    virtual bool FailureShown() const { return false; }
    // Runs the audit again over the report's existing snapshot; its result.
    virtual bool CreateAuditSnapshot(const ReportHeader& report) = 0;
};
