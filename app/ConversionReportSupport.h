#pragma once
// What the upgrade's report fix needs of the print-table builder and the sums to date. Those
// subsystems come later than the upgrade; the program installs an implementation at start-up,
// and until one is installed the fix only makes sure that no committee stays current.
#include "Currency.h"
#include "InstallableService.h"

#include <QString>

class ConversionReportSupport : public InstallableService<ConversionReportSupport> {
public:
    // One object serves one pass over the converted reports, as one print-table builder does.
    virtual ~ConversionReportSupport() = default;

    // The builder's UpdateReportSummary: rebuilds the report's summary row for the current
    // committee. True when it was rebuilt.
    virtual bool UpdateReportSummary(long reportId, bool isAmendment, const QString& reportName, long formVersion,
                                     const QString& startDate, const QString& aggregationStart) = 0;

    // GetSumToDateValues: the name's amount in the period and its total to date. Returns the
    // error text of its query, "" on success; on failure the two amounts mean nothing.
    [[nodiscard]] virtual QString GetSumToDateValues(bool isReceipt, long committeeId, long nameId, const QString& cycleStart,
                                       const QString& periodStart, const QString& periodEnd, tw::Currency& periodAmount,
                                       tw::Currency& sumToDate, bool addPreSoftware) = 0;
};
