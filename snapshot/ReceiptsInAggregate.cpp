/*
 * Tests one receipt at a time for listing in aggregate, with limits and sums from EarlierReceipts;
 * ShowsEveryReceipt gives the flag that turns the rule off.
 */
#include "ReceiptsInAggregate.h"

#include "QualifyingContributions.h"
#include "ReportHeader.h"

namespace ReceiptsInAggregate {

bool ShowsEveryReceipt(const ReportHeader& report)
{
    return report.showAllReceipts || QualifyingContributions::IsQualifyingReport(report.reportCode);
}

bool Listed(const tw::Value& type, const tw::Value& nameType, const QString& state, const QDate& day,
            const tw::Value& amount, const EarlierReceipts::Sums& sums, bool showAllReceipts)
{
    // A null amount leaves here, before toCurrency below has to turn it into money.
    if (showAllReceipts || !EarlierReceipts::LimitAsked(type, nameType) || amount.isNull())
        return false;
    const tw::Currency limit = EarlierReceipts::LimitOf(day);
    return amount.toCurrency() <= limit && EarlierReceipts::SumToDate(day, sums) <= limit
           && EarlierReceipts::PlaceCounts(state, day);
}

}
