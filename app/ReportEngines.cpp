#include "ReportEngines.h"

#include "ReportAuditor.h"
#include "ReportRebuild.h"
#include "ReportRefresh.h"
#include "ReportSnapshotBuilder.h"
#include "ReportTablesBuilder.h"
#include "clsDoc.h"

#include <memory>

namespace ReportEngines {

namespace {

class Rebuild : public ReportRebuild {
public:
    bool CheckForReportUpdate(long committeeID, long reportID, long& formVersion, bool force, bool allowSubmitted) override
    {
        return modMisc::CheckForReportUpdate(committeeID, reportID, formVersion, force, allowSubmitted);
    }
    bool CreateAuditSnapshot(long committeeID, long reportID) override
    {
        return modMisc::CreateAuditSnapshot(committeeID, reportID);
    }
};

// No print tables to delete or build: every call has done all it was asked.
class NoPrintTables : public ReportTablesBuilder {
public:
    void setCommitteeID(long) override {}
    void setReportID(long) override {}
    void setReportDate(const QString&) override {}
    void setParentEntityName(const QString&) override {}
    void CreateReportTable(bool, bool& ok) override { ok = true; }
    void UpdateReportSummary(long, bool, const QString&, long, const QString&, const QString&, bool& ok) override
    {
        ok = true;
    }
};

// No audit rules: nothing is audited, so nothing passes, and there are no findings to delete.
class NoAudit : public ReportAuditor {
public:
    void setCommitteeID(long) override {}
    void setReportID(long) override {}
    bool AuditReport() override { return false; }
    long DeleteAuditByReport() override { return 0; }
};

}

void Install()
{
    ReportRebuild::SetFactory([] { return std::make_unique<Rebuild>(); });
    ReportSnapshotBuilder::SetFactory([] { return std::make_unique<clsDoc>(); });
    ReportTablesBuilder::SetFactory([] { return std::make_unique<NoPrintTables>(); });
    ReportAuditor::SetFactory([] { return std::make_unique<NoAudit>(); });
}

}
