// The summary page: two rows of the layout's summary table, 'RP' for the reporting period and
// 'EC' for the election cycle to date, from the summary calculation over the line totals the
// schedules left in the 2002 print tables.
#include "AppError.h"
#include "CalculateSummary.h"
#include "Clock.h"
#include "DateText.h"
#include "ReportTablesCommon.h"
#include "ReportTablesSections.h"
#include "ReportTablesState.h"

#include <QStringList>
#include <cstring>
#include <array>
#include <type_traits>

using tw::Currency;
using tw::Value;
using Group = clsReportSummary::Group;

namespace ReportTables {

namespace {

// Columns 9 to 43 of the summary tables, each with the summary line it takes.
using AmountColumn = clsReportSummary::PageColumn;
using AmountColumns = std::remove_cvref_t<decltype(clsReportSummary::PageColumns())>;
const AmountColumns& amountColumns() { return clsReportSummary::PageColumns(); }

bool isQualifying(const QString& subType) { return subType == u"MVEQ" || subType == u"VEQ" || subType == u"JQY"; }

// One row's amounts: every column 0 unless set.
class Amounts {
public:
    void fill(const clsReportSummary& s, bool levelF)
    {
        for (const AmountColumn& a : amountColumns())
            if (!levelF || std::strcmp(a.name, "exp_committee_cont") == 0 || std::strcmp(a.name, "add_admin_support") == 0)
                set(a.name, s.Amount(a.group, a.line));
    }
    void set(const char* column, Currency value)
    {
        for (size_t i = 0; i < values_.size(); ++i)
            if (std::strcmp(amountColumns()[i].name, column) == 0)
                values_[i] = value;
    }
    const Currency& operator[](size_t i) const { return values_[i]; }

private:
    std::array<Currency, std::tuple_size_v<AmountColumns>> values_{};
};

}

bool CRT_Summary(ReportTablesState& s)
{
    const QString table = s.mFormVersion == 2 ? QStringLiteral("\"1998_Report_Summary\"") : QStringLiteral("\"2002_Report_Summary\"");
    QStringList columns{QStringLiteral("Original_id"), QStringLiteral("report_id"), QStringLiteral("is_amendment"),
                        QStringLiteral("comm_name"), QStringLiteral("report_type_desc"), QStringLiteral("tav_id"),
                        QStringLiteral("cycle_start_year"), QStringLiteral("type_code")};
    for (const AmountColumn& a : amountColumns())
        columns << QLatin1String(a.name);
    columns << QStringLiteral("rec_count_total") << QStringLiteral("date_entered") << QStringLiteral("date_logged");
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u", "), marks.join(u", "));

    const auto activityStart = tw::datetext::parse(s.mActivityStartDate);
    if (!activityStart)
        tw::raiseError(tw::err::TypeMismatch, QStringLiteral("Tarnwick"), QStringLiteral("Type mismatch"));
    const QString cycleStartYear = QStringLiteral("%1").arg(activityStart->date().year(), 4, 10, QLatin1Char('0'));
    const QDateTime now = tw::clock().now();

    auto write = [&](const char* typeCode, const Amounts& amounts, long recCount) {
        std::vector<Value> values{Value(s.mCommitteeID), Value(s.mReportID), Value(s.mIsAmendment),
                                  Value(s.mCommitteeName), Value(s.mReportName), Value(s.mTavID),
                                  Value(cycleStartYear),   Value(QString::fromLatin1(typeCode))};
        for (size_t i = 0; i < amountColumns().size(); ++i)
            values.emplace_back(amounts[i]);
        values.emplace_back(recCount);
        values.emplace_back(now);
        values.emplace_back(now);
        return Execute(*s.mConnection, insert, values).isEmpty();
    };

    // The committee's type and level as the current committee has them now.
    const bool levelF = CommitteeLevel() == u"F";
    const bool ownForms = IsEntityCommittee();
    const bool keepAggregatedApart = !s.mShowAllReceipts;

    std::unique_ptr<clsReportSummary> summary;
    Amounts period;
    long recCount = 0;
    const bool periodCalculated = modDBCalulate::CalculateSummary_NEW(s.mCommitteeID, s.mReportID, summary, true,
                                                                      keepAggregatedApart);
    if (periodCalculated && !ownForms) {
        period.fill(*summary, levelF);
    } else if (ownForms) {
        period.set("rec_total", s.mDonationTotal);
        period.set("exp_total", s.mIndExpTotal);
    } else {
        if (isQualifying(s.mSubTypeCode)) {
            period.set("rec_total", s.mDonationTotal);
            recCount = s.mQualifyingCount;
        }
        if (s.mSubTypeCode == u"CIX")
            period.set("exp_total", s.mIndExpTotal);
    }
    if (!write("RP", period, recCount))
        return false;

    Amounts cycle;
    if (modDBCalulate::CalculateSummary_NEW(s.mCommitteeID, s.mReportID, summary, false, keepAggregatedApart) && !levelF)
        cycle.fill(*summary, false);
    return write("EC", cycle, 0);
}

}
