// The summary page: two rows of the layout's summary table, 'RP' for the reporting period and
// 'EC' for the election cycle to date, from the summary calculation over the line totals the
// schedules left in the print tables of the report's layout.
#include "AppError.h"
#include "CalculateSummary.h"
#include "Clock.h"
#include "DateText.h"
#include "FormVersionCode.h"
#include "ReceiptsInAggregate.h"
#include "ReportName.h"
#include "ReportTablesCommon.h"
#include "ReportTablesExpenditures.h"
#include "ReportTablesReceipts.h"
#include "ReportTablesSections.h"
#include "ReportTablesState.h"
#include "modDBCalulate.h"
#include "modGlobal.h"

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

// The report as the report list names it.
QString shownName(tw::db::DbConnection& c, long reportID)
{
    tw::db::RecordsetPtr rs;
    if (!Read(c, QStringLiteral("SELECT report_year, sub_type_desc, amendment_sequence FROM comm_report_new WHERE unique_id = ?"),
              {Value(reportID)}, rs)
        || rs->eof())
        return {};
    return ReportName::Shown(rs->text(QStringLiteral("report_year")), rs->text(QStringLiteral("sub_type_desc")),
                             rs->value(QStringLiteral("amendment_sequence")));
}

// A column that cannot be calculated fails the build: written as zeros it would print as the
// report's figures. A previous report that has never been updated is the treasurer's to mend,
// and the box says which (and no other box follows); any other cause is an error with its source.
bool uncalculated(ReportTablesState& s, const modDBCalulate::SummaryShortfall& why)
{
    using Reason = modDBCalulate::SummaryShortfall::Reason;
    const QString report =
        ReportName::Shown(s.h);
    if (why.reason == Reason::PreviousNotUpdated) {
        if (const auto previous = modDBCalulate::PreviousReportOf(s.h)) {
            QString text = QStringLiteral("The summary of %1 needs %2, which has not been updated. ").arg(report, previous->name);
            text += previous->submitted
                        ? QStringLiteral("%1 has been submitted and cannot be updated: amend %1, update the amendment, "
                                         "and then update %2.")
                              .arg(previous->name, report)
                        : QStringLiteral("Update %1 first.").arg(previous->name);
            modGlobal::ShowMessage(text, QStringLiteral("Report Summary"));
            EndAfterBoxShown();
        }
    }
    QString cause;
    long number = tw::err::NoCurrentRecord;
    switch (why.reason) {
    case Reason::Unreadable:
        number = tw::err::DbGeneric;
        cause = modGlobal::LastDataError();
        break;
    case Reason::NoStoredFigures:
        cause = QStringLiteral("the summary stored with it from the older data is missing");
        break;
    case Reason::PreviousNotUpdated:
        cause = QStringLiteral("the previous report it names cannot be found");
        break;
    case Reason::NoBalance:
        number = tw::err::InvalidUseOfNull;
        cause = why.previousReportID > 0
                    ? QStringLiteral("the summary of %1 has no balance").arg(shownName(*s.mConnection, why.previousReportID))
                    : QStringLiteral("its amounts from before the program was used have no balance");
        break;
    default:
        cause = QStringLiteral("the report cannot be read");
    }
    tw::raiseError(number, QStringLiteral("Tarnwick"),
                   QStringLiteral("The summary of %1 cannot be calculated: %2.").arg(report, cause));
}

// An entity's report on the 2007 forms lists its receipts and its expenditures on forms of its
// own (KDF-2210B and 2210C, KDF-2330 and 2340), and its cover prints their totals: the receipts
// and expenditures the report lists, in kind included, whatever their types. A federal entity
// prints the federal forms, and an independent-expenditure report builds no lists.
bool listsOnItsOwnForms(const ReportTablesState& s, bool levelF)
{
    return s.h.formVersion == FormVersionCode::Forms2007 && !levelF
           && s.h.reportCode.compare(u"CIX", Qt::CaseInsensitive) != 0;
}

// The totals of an entity's two lists, as their pages print them: each list's "Total of this
// schedule", which every row of its form line carries (0 for a list without rows). False when
// the read fails.
bool entityListTotals(const ReportTablesState& s, const QString& committeeType, Currency& receipts, Currency& expenditures)
{
    const QString receiptForm = QString::fromLatin1(committeeType == u"527" ? k527ReceiptForm : kIXEReceiptForm);
    const QString expenditureForm = ExpenditureFormNumber(Value(), Value(), false, QString(), committeeType);
    tw::db::RecordsetPtr rs;
    if (!Read(*s.mConnection,
              QStringLiteral("SELECT (SELECT min(amount_max) FROM \"2002_Report_Receipt\" "
                             "WHERE report_id = ? AND form_number = ?) AS receipts, "
                             "(SELECT min(amount_max) FROM \"2002_Report_Expenditure\" "
                             "WHERE report_id = ? AND form_number = ?) AS expenditures"),
              {Value(s.h.reportID), Value(receiptForm), Value(s.h.reportID), Value(expenditureForm)}, rs)
        || rs->eof())
        return false;
    receipts = modDBCalulate::MoneyOf(rs->value(QStringLiteral("receipts")));
    expenditures = modDBCalulate::MoneyOf(rs->value(QStringLiteral("expenditures")));
    return true;
}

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
    const QString table =
        s.Is1998Layout() ? QStringLiteral("\"1998_Report_Summary\"") : QStringLiteral("\"2002_Report_Summary\"");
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

    const auto activityStart = tw::datetext::parse(s.h.activityStartDate);
    if (!activityStart)
        tw::raiseError(tw::err::TypeMismatch, QStringLiteral("Tarnwick"), QStringLiteral("Type mismatch"));
    const QString cycleStartYear = QStringLiteral("%1").arg(activityStart->date().year(), 4, 10, QLatin1Char('0'));
    const QDateTime now = tw::clock().now();

    auto write = [&](const char* typeCode, const Amounts& amounts, long recCount) {
        std::vector<Value> values{Value(s.h.committeeID), Value(s.h.reportID), Value(s.h.isAmendment()),
                                  Value(s.h.committeeName), Value(s.h.reportName), Value(s.h.agencyID),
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
    const bool keepAggregatedApart = !ReceiptsInAggregate::ShowsEveryReceipt(s.h);
    // A summary rebuilt alone is calculated whatever the report's kind: no cover left its totals.
    const QString kind = s.summaryOnly ? QString() : s.h.reportCode;
    const bool independentExpenditures = kind == u"CIX";
    // The reports that print only figures of their own (the committees on their own forms, the
    // qualifying and independent-expenditure reports) are written without a calculation.
    const bool ownFigures = ownForms || independentExpenditures || isQualifying(kind);

    std::unique_ptr<clsReportSummary> summary;
    modDBCalulate::SummaryShortfall why;
    Amounts period;
    long recCount = 0;
    // A first report without amounts from before the program (one brought over from older data,
    // say) is summarised from a beginning balance of 0, as the report editor would have saved it.
    auto calculated = [&](bool isPeriod) {
        return modDBCalulate::CalculateSummary_NEW(s.h, summary, isPeriod, keepAggregatedApart, why)
               || (!ownFigures && why.reason == modDBCalulate::SummaryShortfall::Reason::NoOpeningAmounts);
    };
    const bool periodCalculated = calculated(true);
    if (!periodCalculated && !ownFigures)
        return uncalculated(s, why);
    if (ownForms && listsOnItsOwnForms(s, levelF)) {
        Currency listedReceipts, listedExpenditures;
        if (!entityListTotals(s, CommitteeType(), listedReceipts, listedExpenditures))
            return false;
        period.set("rec_total", listedReceipts);
        period.set("exp_total", listedExpenditures);
    } else if (ownForms) {
        period.set("rec_total", s.mDonationTotal);
        period.set("exp_total", s.mIndExpTotal);
    } else if (independentExpenditures) {
        // The report's independent expenditures, whatever its schedules (it has none) would give.
        period.set("exp_total", s.mIndExpTotal);
    } else if (periodCalculated) {
        period.fill(*summary, levelF);
    } else {
        period.set("rec_total", s.mDonationTotal);
        recCount = s.mQualifyingCount;
    }

    // The cycle's column is calculated before either row is written, so a report whose summary
    // cannot be had is left with no summary row at all.
    Amounts cycle;
    const bool cycleCalculated = calculated(false);
    if (!cycleCalculated && !ownFigures)
        return uncalculated(s, why);
    if (cycleCalculated && !levelF)
        cycle.fill(*summary, false);
    return write("RP", period, recCount) && write("EC", cycle, 0);
}

}
