#include "CalculateSummary.h"

#include "AppError.h"
#include "ControlFormats.h"
#include "DateText.h"
#include "Recordset.h"
#include "ReportName.h"
#include "ReportVersions.h"
#include "SnapshotRows.h"
#include "clsCommitteeInfo.h"
#include "modDBCalulate.h"
#include "modErrorMgmt.h"
#include "modGlobal.h"

#include <QStringList>
#include <optional>

namespace modDBCalulate {

namespace {

using tw::Currency;
using tw::Value;
using tw::db::RecordsetPtr;
using Group = clsReportSummary::Group;

// The 25 lines of the summary page that the print tables total, in the order of the line query:
// each line's number, label, print table of the 2002 layout, row condition, the line it sets and
// the column of the earlier summary whose amount the election cycle adds to it: of a previous
// report's snapshot summary, and of the report's own amounts from before the program where that
// names it otherwise.
struct SummaryLine {
    int number;
    const char* label;
    const char* table;
    const char* condition;   // "" for every row of the report
    Group group;
    long line;
    const char* prior;
    const char* preSoftware = nullptr;   // nullptr: the same column as `prior`
};

// The goods-and-services purchases reported in aggregate: they print on the goods-and-services
// schedule and on no receipt line, so the goods-and-services line counts them (the itemised ones
// count on the contributors' lines). Prior receipts print but never count.
constexpr int kGoodsAndServices = 12;
const char* const kAggregatedPurchases = "type_code = 'GNS' AND is_aggregate <> 0 AND form_number = ''";
const char* const kAggregatedPurchases2002 =
    "type_code = 'GNS' AND is_aggregate <> 0 AND form_number = '' AND ifnull(is_prior, 0) = 0";

const SummaryLine kLines[] = {
    {1, "GEN REC-IND", "2002_Report_Receipt", "form_number = '1210'", Group::Receipt, 2, "rec_individual"},
    {2, "GEN REC-AGG", "2002_Report_Receipt", "form_number = '1205'", Group::Receipt, 1, "rec_aggregate"},
    {3, "GEN REC-PTY", "2002_Report_Receipt", "form_number = '1220'", Group::Receipt, 3, "rec_party_cont"},
    {4, "GEN REC-OTH", "2002_Report_Receipt", "form_number = '1230'", Group::Receipt, 4, "rec_committee_cont"},
    {5, "GEN REC-NFP", "2002_Report_Receipt", "form_number = '1250-C'", Group::Receipt, 8, "rec_nfp_cont"},
    {6, "REC-LOAN", "2002_Report_Receipt", "form_number = '1410'", Group::Receipt, 5, "rec_loan_proceeds"},
    {7, "REC-RFND", "2002_Report_Receipt", "form_number = '1240'", Group::Receipt, 6, "rec_refunds"},
    {8, "REC-OUTS", "2002_Report_Receipt", "form_number = '1250-O'", Group::Receipt, 9, "rec_outside_source"},
    {9, "REC-INT", "2002_Report_Receipt", "form_number = '1250-I'", Group::Receipt, 7, "rec_interest"},
    {10, "REC-ADSP", "2002_Report_Support", "", Group::Other, 6, "add_admin_support"},
    {11, "REC-FRLN", "2002_Report_Receipt", "form_number = '1440'", Group::Other, 7, "add_forgiven_loans"},
    {12, "REC-GNS", "2002_Report_Receipt", "form_number = '1260'", Group::Receipt, 10, "rec_gns_cont"},
    {13, "REC-EXS", "2002_Report_Exempt_Sale", "", Group::Receipt, 15, "Rec_exempt_sale"},
    {14, "REC-LEFO", "2002_Report_Receipt", "form_number = '1270'", Group::Receipt, 14, "Rec_legal_expense_other"},
    {15, "EXP-CCPC", "2002_Report_Expenditure", "(form_number = '1310-C' OR (form_number = '4200' AND type_code = 'CCPC'))",
     Group::Expenditure, 2, "exp_committee_cont"},
    {16, "EXP-CPE", "2002_Report_Expenditure", "form_number = '1310-P'", Group::Expenditure, 3, "exp_coordinated"},
    {17, "EXP-INTR", "2002_Report_Expenditure", "form_number = ''", Group::Expenditure, 7, "Exp_interest_paid",
     "Exp_interest"},
    {18, "EXP-LNRP", "2002_Report_Expenditure", "form_number = '1420'", Group::Expenditure, 4, "exp_loan_repayments"},
    {19, "EXP-RFND", "2002_Report_Expenditure", "form_number = '1320'", Group::Expenditure, 5, "exp_refunds"},
    {20, "EXP-NMG", "2002_Report_Expenditure", "(form_number = '1330' OR (form_number = '4200' AND type_code = 'NMG'))",
     Group::Other, 1, "Add_nonmonetary_gifts"},
    {21, "EXP-OPER", "2002_Report_Expenditure", "form_number = '1310-O'", Group::Expenditure, 1, "exp_operating"},
    {22, "EXP-AGG", "2002_Report_Expenditure", "form_number = '1315'", Group::Expenditure, 9, "Exp_aggregated_non_media"},
    {23, "EXP-KIND", "2002_Report_Expenditure", "form_number = '1510'", Group::Expenditure, 6, "exp_inkind"},
    {24, "TRANSFERS", "2002_Report_Transfer", "", Group::Other, 5, "Add_account_transfers"},
    {25, "CONTRIB-REFUND", "2002_Report_Receipt", "form_number = '1215'", Group::Other, 9, "Add_contributions_to_refund"},
};

// Where a report on the 1998 forms keeps a line: the 1998 table and condition of the rows whose
// amounts add up to it. Its build gives each receipt and expenditure row the form line the 2002
// tables would give it, so the conditions are the same; administrative support is on the
// contributions' form line 1710. The 1998 forms have no exempt sales and no transfers.
struct Source1998 {
    QString table;   // empty: no rows on the 1998 forms
    QString condition;
};
Source1998 source1998(const SummaryLine& l)
{
    const QString table = QString::fromLatin1(l.table);
    if (l.number == kGoodsAndServices)
        return {QStringLiteral("1998_Report_Contributions"),
                QStringLiteral("(%1 OR (%2))").arg(QLatin1String(l.condition), QLatin1String(kAggregatedPurchases))};
    if (table == u"2002_Report_Receipt")
        return {QStringLiteral("1998_Report_Contributions"), QLatin1String(l.condition)};
    if (table == u"2002_Report_Expenditure")
        return {QStringLiteral("1998_Report_Expenditures"), QLatin1String(l.condition)};
    if (table == u"2002_Report_Support")
        return {QStringLiteral("1998_Report_Contributions"), QStringLiteral("form_number = '1710'")};
    return {};
}

// A report's stored figures from older data: the lines taken from comm_report_sum as they are.
struct StoredLine {
    Group group;
    long line;
    const char* column;
};
const StoredLine kStoredLines[] = {
    {Group::Balance, 1, "begin_balance"},          {Group::Receipt, 3, "rec_party_cont"},
    {Group::Receipt, 4, "rec_committee_cont"},     {Group::Receipt, 5, "rec_loan_proceeds"},
    {Group::Receipt, 6, "rec_refunds"},            {Group::Receipt, 7, "rec_interest"},
    {Group::Receipt, 8, "rec_nfp_cont"},           {Group::Receipt, 9, "rec_outside_source"},
    {Group::Receipt, 10, "rec_gns_cont"},          {Group::Expenditure, 1, "exp_operating"},
    {Group::Expenditure, 2, "exp_committee_cont"}, {Group::Expenditure, 3, "exp_coordinated"},
    {Group::Expenditure, 4, "exp_loan_repayments"}, {Group::Expenditure, 5, "exp_refunds"},
    {Group::Expenditure, 6, "exp_inkind"},         {Group::Other, 1, "Add_nonmonetary_gifts"},
    {Group::Other, 2, "Add_outstanding_loans"},    {Group::Other, 3, "Add_debts_to_comm"},
    {Group::Other, 4, "Add_debts_by_comm"},        {Group::Other, 5, "Add_account_transfers"},
    {Group::Other, 6, "add_admin_support"},        {Group::Other, 7, "add_forgiven_loans"},
    {Group::Other, 8, "add_48hr_notice_sum"},
};

QString col(const char* name) { return QString::fromLatin1(name); }

bool read(const QString& sql, const std::vector<Value>& params, RecordsetPtr& rs)
{
    return modGlobal::GetData(sql, params, rs) && rs && rs->isOpen();
}

QString rowsOf(const QString& table, const QString& condition)
{
    return QStringLiteral("FROM \"%1\" WHERE report_id = ?1%2")
        .arg(table, condition.isEmpty() ? QString() : QStringLiteral(" AND ") + condition);
}

// The receipt and expenditure tables hold thousands of rows a report but only a few distinct
// totals: their lines are read from the report's distinct (form line, type, total) triples, taken
// once a table, which give every line the same least total and the same count of distinct totals
// as its rows do.
const char* const kTotalsOf[][2] = {
    {"2002_Report_Receipt", "receipt_totals"},
    {"2002_Report_Expenditure", "expenditure_totals"},
};

QString totalsOf(const char* table)
{
    for (const auto& t : kTotalsOf)
        if (qstrcmp(t[0], table) == 0)
            return QLatin1String(t[1]);
    return {};
}

// The one query of the 25 lines. Each part is a single row whatever the print tables hold, so
// every line gets its prior amount even when no report has rows in its table. On the 2002 tables
// a line is its form line's total, and beside it each part counts the distinct totals of its
// rows (a form line carries one total on all its rows) and gives the amount of rows that count on
// the line besides (the aggregated goods-and-services purchases). On the 1998 tables, which keep
// no totals, a line is the sum of its rows.
QString lineQuery(bool layout1998)
{
    QStringList parts;
    for (const SummaryLine& l : kLines) {
        QString amounts;
        if (layout1998) {
            const Source1998 from = source1998(l);
            amounts = from.table.isEmpty() ? QStringLiteral("NULL AS amount, 0 AS totals, NULL AS besides")
                                           : QStringLiteral("(SELECT sum(amount) %1) AS amount, 1 AS totals, NULL AS besides")
                                                 .arg(rowsOf(from.table, from.condition));
        } else {
            const QString totals = totalsOf(l.table);
            QString where = rowsOf(col(l.table), col(l.condition));
            if (!totals.isEmpty())
                where = QStringLiteral("FROM %1%2").arg(totals, *l.condition ? QStringLiteral(" WHERE ") + col(l.condition)
                                                                             : QString());
            amounts = QStringLiteral("(SELECT min(amount_max) %1) AS amount, "
                                     "(SELECT count(*) FROM (SELECT DISTINCT amount_max %1)) AS totals, %2 AS besides")
                          .arg(where, l.number == kGoodsAndServices
                                          ? QStringLiteral("(SELECT sum(amount) %1)")
                                                .arg(rowsOf(col(l.table), QLatin1String(kAggregatedPurchases2002)))
                                          : QStringLiteral("NULL"));
        }
        parts << QStringLiteral("SELECT %1 AS line, '%2' AS label, %3").arg(l.number).arg(col(l.label), amounts);
    }
    const QString lines = parts.join(QStringLiteral(" UNION "));
    if (layout1998)
        return lines;
    QStringList totals;
    for (const auto& t : kTotalsOf)
        totals << QStringLiteral("%1 AS MATERIALIZED (SELECT DISTINCT form_number, type_code, amount_max FROM \"%2\" "
                                 "WHERE report_id = ?1)")
                      .arg(QLatin1String(t[1]), QLatin1String(t[0]));
    return QStringLiteral("WITH ") + totals.join(QStringLiteral(", ")) + u' ' + lines;
}

const SummaryLine* lineNumbered(int64_t n)
{
    for (const SummaryLine& l : kLines)
        if (l.number == n)
            return &l;
    return nullptr;
}

QDate dateOrRaise(const QString& text)
{
    const auto d = tw::datetext::parse(text.trimmed());
    if (!d)
        tw::raiseError(tw::err::TypeMismatch, QStringLiteral("Tarnwick"), QStringLiteral("Type mismatch"));
    return d->date();
}

// The numeric value of a year text ("0000" is 0), as the start of the text reads.
int yearValue(const Value& v)
{
    if (v.isNull())
        tw::raiseError(tw::err::InvalidUseOfNull, QStringLiteral("Tarnwick"), QStringLiteral("Invalid use of Null"));
    const QString t = v.text().trimmed();
    int digits = 0;
    while (digits < t.size() && t.at(digits).isDigit())
        ++digits;
    return t.left(digits).toInt();
}

bool copyStoredFigures(const QString& oldReportID, bool isReportingPeriod, bool aggregateReceipts,
                       std::unique_ptr<clsReportSummary>& summary)
{
    RecordsetPtr rs;
    if (!read(QStringLiteral("SELECT * FROM comm_report_sum WHERE report_id = ? AND type_code = ?"),
              {Value(oldReportID.toLongLong()), Value(isReportingPeriod ? QStringLiteral("RP") : QStringLiteral("EC"))}, rs)
        || rs->eof())
        return false;
    summary = std::make_unique<clsReportSummary>();
    auto amount = [&](const char* column) { return MoneyOf(rs->value(col(column))); };
    for (const StoredLine& s : kStoredLines)
        summary->setAmount(s.group, s.line, amount(s.column));
    if (aggregateReceipts) {
        summary->setReceiptAmount(1, amount("rec_aggregate"));
        summary->setReceiptAmount(2, amount("rec_individual"));
    } else {
        summary->setReceiptAmount(1, Currency());
        summary->setReceiptAmount(2, amount("rec_individual") + amount("rec_aggregate"));
    }
    return true;
}

}

bool CalculateSummary_NEW(const ReportHeader& report, std::unique_ptr<clsReportSummary>& summary, bool isReportingPeriod,
                          bool aggregateReceipts)
{
    SummaryShortfall why;
    return CalculateSummary_NEW(report, summary, isReportingPeriod, aggregateReceipts, why);
}

bool CalculateSummary_NEW(const ReportHeader& report, std::unique_ptr<clsReportSummary>& summary, bool isReportingPeriod,
                          bool aggregateReceipts, SummaryShortfall& why)
{
    using Reason = SummaryShortfall::Reason;
    why = {};
    auto fails = [&](Reason reason, long previous = 0) {
        why.reason = reason;
        why.previousReportID = previous;
        return false;
    };
    try {
        const long committeeID = report.committeeID;
        const long reportID = report.reportID;
        if (committeeID < 1 || reportID < 1)
            return fails(Reason::NoReport);

        const QString& startDate = report.startDate;
        const QString& endDate = report.endDate;
        const QString oldReportID = QString::number(report.oldReportID);

        if (report.oldReportID != 0 && !report.stored(QStringLiteral("submit_date")).text().isEmpty())
            return copyStoredFigures(oldReportID, isReportingPeriod, aggregateReceipts, summary)
                   || fails(modGlobal::LastDataError().isEmpty() ? Reason::NoStoredFigures : Reason::Unreadable);
        // The 1998 forms' reports total their lines from the 1998 tables.
        const bool layout1998 = report.is1998Layout();

        const QString cycleStart = report.cycleLength == 0 ? QStringLiteral("1/1/1900") : report.cycleStartDate;

        summary = std::make_unique<clsReportSummary>();
        clsReportSummary& s = *summary;

        RecordsetPtr lines;
        if (!read(lineQuery(layout1998), {Value(reportID)}, lines))
            return fails(Reason::Unreadable);

        // The beginning balance, and the summary whose amounts the election cycle carries on.
        // Every figure of the cycle's column is the cycle's: when the cycle began before this
        // report, its column goes on from the earlier summary (its beginning balance, and every
        // line with the earlier amount added); when the cycle begins with this report (a new
        // cycle since the previous report, or one that starts on or after this report's first
        // day) it is this period's alone and opens at the period's beginning balance. Either
        // way its ending balance is the period's.
        RecordsetPtr prior;
        bool noOpeningAmounts = false;
        const bool npc = report.reportCode == u"NPC";
        auto cycleBeganBefore = [&] { return dateOrRaise(cycleStart) < dateOrRaise(startDate); };
        if (!npc) {
            const long previous = report.previousGroupID;
            RecordsetPtr from;
            QString balanceColumn;
            bool carriesOn = !isReportingPeriod;
            if (previous > 0) {
                // The previous report as it was last filed: its latest amendment that has been
                // rebuilt (every amendment is a report of its own, and the report names the version
                // that was latest when it was saved).
                if (!read(QStringLiteral("SELECT s.* FROM comm_report_new p "
                                         "JOIN comm_report_new r ON %1 AND r.unique_id <> ?3 "
                                         "JOIN report_summary s ON s.report_id = r.unique_id AND s.type_code = ?2 "
                                         "WHERE p.unique_id = ?1 "
                                         "ORDER BY ifnull(r.amendment_sequence, 0) DESC, r.unique_id = ?1 DESC, "
                                         "r.unique_id DESC, s.unique_id LIMIT 1")
                              .arg(ReportVersions::Same(QStringLiteral("r"), QStringLiteral("p"))),
                          {Value(previous), Value(isReportingPeriod ? QStringLiteral("RP") : QStringLiteral("EC")),
                           Value(reportID)},
                          from))
                    return fails(Reason::Unreadable, previous);
                if (from->eof())
                    return fails(Reason::PreviousNotUpdated, previous);
                if (carriesOn
                    && (dateOrRaise(cycleStart).year() > yearValue(from->value(QStringLiteral("cycle_start_year")))
                        || !cycleBeganBefore())) {
                    // A cycle that begins with this report opens where the previous period
                    // ended: at that report's period ending balance.
                    carriesOn = false;
                    RecordsetPtr period;
                    if (!read(QStringLiteral("SELECT * FROM report_summary WHERE report_id = ? AND type_code = 'RP' "
                                             "ORDER BY unique_id LIMIT 1"),
                              {from->value(QStringLiteral("report_id"))}, period))
                        return fails(Reason::Unreadable, previous);
                    if (period->eof())
                        return fails(Reason::PreviousNotUpdated, previous);
                    from = period;
                }
                balanceColumn = carriesOn ? QStringLiteral("begin_balance") : QStringLiteral("End_balance");
            } else {
                if (!read(QStringLiteral("SELECT * FROM comm_report_summary WHERE Report_id = ?"), {Value(reportID)}, from))
                    return fails(Reason::Unreadable);
                // A first report that has no amounts from before the program (one the report
                // editor did not save, such as a report brought over from older data): the column
                // is still worked out, from a beginning of nothing, for a caller that takes it so.
                if (from->eof()) {
                    from.reset();
                    noOpeningAmounts = true;
                }
                // A cycle that begins with this report opens at the period's beginning balance.
                if (carriesOn && from && !cycleBeganBefore())
                    carriesOn = false;
                balanceColumn = carriesOn ? QStringLiteral("Begin_balance") : QStringLiteral("Previous_balance");
            }
            if (from) {
                // A summary row without its balance (written before amounts defaulted to 0, or
                // changed outside the program) is no summary to chain from.
                const Value balance = from->value(balanceColumn);
                if (balance.isNull())
                    return fails(Reason::NoBalance, previous);
                s.setBalanceAmount(1, MoneyOf(balance));
                if (carriesOn)
                    prior = from;
            }
        }
        // The earlier amounts of the report's own pre-software row are named as the report editor
        // keeps them.
        const bool priorIsPreSoftware = prior && report.previousGroupID <= 0;
        auto earlierOf = [&](const SummaryLine& l) {
            return prior->value(col(priorIsPreSoftware && l.preSoftware ? l.preSoftware : l.prior));
        };

        const auto [lineAt, amountAt, totalsAt, besidesAt] =
            SnapshotRows::columns(*lines, {"line", "amount", "totals", "besides"});
        for (; !lines->eof(); lines->moveNext()) {
            const SummaryLine* l = lineNumbered(lines->field(lineAt).toLong());
            if (!l)
                continue;
            if (lines->field(totalsAt).toLong() > 1)
                tw::raiseError(tw::err::DbGeneric, QStringLiteral("DbConnection"),
                               QStringLiteral("At most one record can be returned by this subquery. (%1: the print "
                                              "tables hold more than one total for the line.)")
                                   .arg(col(l->label)));
            const Value amount = lines->field(amountAt).value();
            const Value besides = lines->field(besidesAt).value();
            if (!amount.isNull() || !besides.isNull())
                s.setAmount(l->group, l->line, MoneyOf(amount) + MoneyOf(besides));
            if (!prior)
                continue;
            const Value earlier = earlierOf(*l);
            if (!earlier.isNull())
                s.setAmount(l->group, l->line, s.Amount(l->group, l->line) + MoneyOf(earlier));
        }

        s.setOtherAmount(2, GetOutstandingLoansSum(committeeID, endDate));
        // The debts the report's schedule lists, at the period's end.
        s.setOtherAmount(4, GetDebtsOwedSum(QStringLiteral("BY"), committeeID, endDate, startDate));
        s.setOtherAmount(3, GetDebtsOwedSum(QStringLiteral("TO"), committeeID, endDate, startDate));
        Currency notices = Get48HourSum(committeeID, startDate, endDate);
        if (prior) {
            const Value earlier = prior->value(QStringLiteral("add_48hr_notice_sum"));
            if (!earlier.isNull())
                notices += MoneyOf(earlier);
        }
        s.setOtherAmount(8, notices);
        return !noOpeningAmounts || fails(Reason::NoOpeningAmounts);
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("modDBCalculate.CalculateSummary_NEW"));
        throw;
    }
}

std::optional<PreviousReport> PreviousReportOf(const ReportHeader& report)
{
    // A non-participating report chains from none.
    if (report.previousGroupID <= 0
        || report.stored(QStringLiteral("sub_type_code")).text().compare(u"NPC", Qt::CaseInsensitive) == 0)
        return std::nullopt;
    // The versions that have a summary first, as the calculation takes them. A read that fails
    // raises: it would pass for a report without a previous one.
    const RecordsetPtr rs = modGlobal::Query(
        QStringLiteral("SELECT v.unique_id, v.report_year, v.sub_type_desc, v.amendment_sequence, v.submit_date, "
                       "v.has_updated_info, (SELECT count(DISTINCT s.type_code) FROM report_summary s "
                       " WHERE s.report_id = v.unique_id AND s.type_code IN ('RP', 'EC')) AS summary_columns "
                       "FROM comm_report_new p "
                       "JOIN comm_report_new v ON %1 AND v.unique_id <> ?2 "
                       "WHERE p.unique_id = ?3 AND p.committee_id = ?1 "
                       "ORDER BY summary_columns = 2 DESC, ifnull(v.amendment_sequence, 0) DESC, v.unique_id = p.unique_id DESC, "
                       "v.unique_id DESC LIMIT 1")
            .arg(ReportVersions::Same(QStringLiteral("v"), QStringLiteral("p"))),
        {Value(report.committeeID), Value(report.reportID), Value(report.previousGroupID)});
    if (rs->eof())
        return std::nullopt;
    PreviousReport p;
    p.id = long(rs->value(QStringLiteral("unique_id")).toLong());
    p.name = ReportName::Shown(rs->text(QStringLiteral("report_year")), rs->text(QStringLiteral("sub_type_desc")),
                               rs->value(QStringLiteral("amendment_sequence")));
    p.submitted = !rs->value(QStringLiteral("submit_date")).isNull();
    p.flagged = rs->value(QStringLiteral("has_updated_info")).toBool();
    p.summarised = rs->value(QStringLiteral("summary_columns")).toLong() == 2;
    return p;
}

}
