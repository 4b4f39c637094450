// The report snapshot's summary page: the period's column and the election cycle's, and the
// figures of the special reports that the calculation does not give (the qualifying
// contributions of the public-finance reports, the independent expenditures of a "CIX" report,
// the print tables' totals of the committees that report on their own forms).
#include "clsDoc.h"

#include "AppError.h"
#include "CalculateSummary.h"
#include "QualifyingContributions.h"
#include "ReceiptsInAggregate.h"
#include "SnapshotRows.h"
#include "clsCommitteeInfo.h"
#include "modDBCalulate.h"
#include "modErrorMgmt.h"
#include "modGlobal.h"

using tw::Currency;
using tw::Value;
using tw::db::RecordsetPtr;
using namespace SnapshotRows;
using Group = clsReportSummary::Group;

namespace {

// Of a level "F" committee the period's row shows only these two amounts.
bool shownAtLevelF(const char* column)
{
    return QLatin1String(column) == QLatin1String("exp_committee_cont")
           || QLatin1String(column) == QLatin1String("add_admin_support");
}

}

void clsDoc::CreateReport_Summary()
{
    try {
        const clsCommitteeInfo& committee = modGlobal::CommitteeInfo();
        // The year the summary page prints as the cycle's: that of the committee's activity in it.
        const QString cycleStartYear = h_.cycleYear();
        const QString description = h_.reportCode == u"SPC" ? h_.specialName : h_.reportDesc;
        const QString commType = committee.CommTypeCode();
        const bool ownForms = commType == u"IXE" || commType == u"527";
        const bool qualifying = QualifyingContributions::IsQualifyingReport(h_.reportCode);
        const bool levelF = committee.LevelCode() == u"F";

        RecordsetPtr to;
        if (!openForNewRows(QStringLiteral("report_summary"), to))
            return;

        // The period's days: from the first through the last, a time of day on the last included.
        const Value first = day(h_.startDate), afterLast = dayAfter(h_.endDate);

        long qualifyingCount = 0;
        Currency netReceipts;
        if (qualifying) {
            RecordsetPtr receipts;
            if (!fetch(QualifyingContributions::ReceiptsSql(), {Value(h_.committeeID), first, afterLast}, receipts))
                return;
            const QualifyingContributions::Figures figures = QualifyingContributions::Count(*receipts, h_.reportCode);
            qualifyingCount = figures.contributors;
            netReceipts = figures.netReceipts;
        }

        Currency independentExpenditures;
        if (h_.reportCode == u"CIX") {
            RecordsetPtr total;
            if (!fetch(QStringLiteral("SELECT sum(amount) AS total FROM expenditures WHERE committee_id = ? AND type_code = 'IEXP' "
                                      "AND trans_date >= ? AND trans_date < ?"),
                       {Value(h_.committeeID), first, afterLast}, total))
                return;
            if (!total->eof())
                independentExpenditures = modDBCalulate::MoneyOf(total->field("total").value());
        }

        Currency printedReceipts, printedExpenditures;
        if (ownForms) {
            RecordsetPtr printed;
            if (!fetch(QStringLiteral("SELECT rec_total, exp_total FROM \"2002_Report_Summary\" "
                                      "WHERE report_id = ? AND type_code = 'RP' ORDER BY unique_id LIMIT 1"),
                       {Value(h_.reportID)}, printed))
                return;
            if (printed->eof())
                tw::raiseError(tw::err::NoCurrentRecord, QStringLiteral("Tarnwick"),
                               QStringLiteral("The print tables hold no summary of the report's period."));
            printedReceipts = modDBCalulate::MoneyOf(printed->value(QStringLiteral("rec_total")));
            printedExpenditures = modDBCalulate::MoneyOf(printed->value(QStringLiteral("exp_total")));
        }

        auto beginRow = [&](int originalID, const char* typeCode) {
            to->addNew();
            put(*to, "original_id", Value(originalID));
            put(*to, "Report_id", Value(h_.reportID));
            put(*to, "Comm_name", committee.CommitteeName());
            put(*to, "Report_type_desc", description);
            put(*to, "Tav_ID", committee.Tav_ID());
            put(*to, "cycle_start_year", cycleStartYear);
            put(*to, "type_code", QString::fromLatin1(typeCode));
        };
        auto putAmounts = [&](const clsReportSummary& s, bool onlyLevelF) {
            for (const clsReportSummary::PageColumn& c : clsReportSummary::PageColumns())
                if (!onlyLevelF || shownAtLevelF(c.name))
                    put(*to, c.name, Value(s.Amount(c.group, c.line)));
        };
        auto finishRow = [&] {
            put(*to, "Date_entered", Value(tw::datetext::make(tw::clock().today())));
            put(*to, "date_logged", Value(tw::clock().now()));
            to->update();
        };

        // A column whose reads failed is a failed rebuild: written header-only it would show the
        // treasurer an empty summary page for a report stamped as up to date. Only a column with
        // nothing to chain from (no previous summary) is written so.
        std::unique_ptr<clsReportSummary> summary;
        modDBCalulate::SummaryShortfall why;
        auto calculated = [&](bool isReportingPeriod) {
            if (modDBCalulate::CalculateSummary_NEW(h_, summary, isReportingPeriod,
                                                    !ReceiptsInAggregate::ShowsEveryReceipt(h_), why))
                return true;
            // A first report without amounts from before the program is summarised from a
            // beginning balance of 0, as its print tables' summary is; the special reports keep
            // their own figures.
            if (why.reason == modDBCalulate::SummaryShortfall::Reason::NoOpeningAmounts && !ownForms && !qualifying
                && h_.reportCode != u"CIX")
                return true;
            if (!modGlobal::LastDataError().isEmpty())
                fail(modGlobal::LastDataError(), false);
            return false;
        };
        const bool periodCalculated = calculated(true);
        if (failed_)
            return;
        // An independent-expenditure report has no schedules for the calculation to total: its
        // period is its independent expenditures, calculated or not. A qualifying report prints no
        // summary page: its period is what its cover prints, the qualifying contributors and the
        // period's receipts net of refunds (QualifyingContributions), calculated or not.
        const bool period = periodCalculated && !ownForms && h_.reportCode != u"CIX" && !qualifying;
        beginRow(0, "RP");
        if (period) {
            putAmounts(*summary, levelF);
            finishRow();
        } else {
            if (qualifying) {
                put(*to, "rec_total", Value(netReceipts));
                put(*to, "rec_count_total", Value(qualifyingCount));
            }
            if (h_.reportCode == u"CIX")
                put(*to, "exp_total", Value(independentExpenditures));
            if (ownForms) {
                put(*to, "rec_total", Value(printedReceipts));
                put(*to, "exp_total", Value(printedExpenditures));
            }
            finishRow();
        }

        const bool cycleCalculated = calculated(false);
        if (failed_)
            return;
        const bool cycle = cycleCalculated && h_.reportCode != u"NPC";
        beginRow(1, "EC");
        if (cycle && !levelF)
            putAmounts(*summary, false);
        finishRow();
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_Summary"));
        throw;
    }
}
