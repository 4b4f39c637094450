/*
 * Gives the report interfaces factories for the classes that do their work, so callers reach an
 * engine through its interface and own the object they receive. Two adapters sit between: one
 * forwards to functions in modMisc, the other joins a print-table builder with the sums of
 * modDBCalulate for the upgrade.
 */
#include "ReportEngines.h"

#include "ConversionReportSupport.h"
#include "PrintingWindows.h"
#include "ReportAuditor.h"
#include "ReportRebuild.h"
#include "ReportRefresh.h"
#include "ReportSnapshotBuilder.h"
#include "ReportTablesBuilder.h"
#include "clsAudit.h"
#include "clsDoc.h"
#include "clsReportTables.h"
#include "modDBCalulate.h"

#include <memory>

namespace ReportEngines {

namespace {

class Rebuild : public ReportRebuild {
public:
    bool CheckForReportUpdate(const ReportHeader& report, long& formVersion, bool force, bool allowSubmitted) override
    {
        // The callee gets the address of shown_, which is how FailureShown can answer afterwards;
        // ask it on the same object.
        return modMisc::CheckForReportUpdate(report, formVersion, force, allowSubmitted, &shown_);
    }
    bool FailureShown() const override { return shown_; }
    bool CreateAuditSnapshot(const ReportHeader& report) override { return modMisc::CreateAuditSnapshot(report); }

private:
    bool shown_ = false;
};

// The upgrade's fix of converted reports, for one pass: the installed print-table builder's
// summary, and the sums to date kept for the whole pass.
class ConversionSupport : public ConversionReportSupport {
public:
    ConversionSupport() : tables_(ReportTablesBuilder::Create()) {}

    bool UpdateReportSummary(long reportId, bool isAmendment, const QString& reportName, long formVersion,
                             const QString& startDate, const QString& aggregationStart) override
    {
        if (!tables_)
            return false;
        // Starts false so that a builder that leaves it alone counts as not rebuilt.
        bool ok = false;
        tables_->UpdateReportSummary(reportId, isAmendment, reportName, formVersion, startDate, aggregationStart, ok);
        return ok;
    }
    QString GetSumToDateValues(bool isReceipt, long committeeId, long nameId, const QString& cycleStart,
                               const QString& periodStart, const QString& periodEnd, tw::Currency& periodAmount,
                               tw::Currency& sumToDate, bool addPreSoftware) override
    {
        return modDBCalulate::GetSumToDateValues(isReceipt, committeeId, nameId, cycleStart, periodStart, periodEnd,
                                                 periodAmount, sumToDate, addPreSoftware);
    }

private:
    std::unique_ptr<ReportTablesBuilder> tables_;
    // No method names it: it lives as long as this object and is destroyed before tables_.
    modDBCalulate::SumToDateConnection sums_;
};

}

void Install()
{
    ReportRebuild::SetFactory([] { return std::make_unique<Rebuild>(); });
    ReportSnapshotBuilder::SetFactory([] { return std::make_unique<clsDoc>(); });
    ReportTablesBuilder::SetFactory([] { return std::make_unique<clsReportTables>(); });
    ReportAuditor::SetFactory([] { return std::make_unique<clsAudit>(); });
    PrintingWindows::InstallFacade();
    // Making a ConversionSupport asks ReportTablesBuilder for a builder, so that factory must be
    // set by then. The upgrade skips its rebuild of converted reports while this one is not
    // installed.
    ConversionReportSupport::SetFactory([] { return std::make_unique<ConversionSupport>(); });
}

}
