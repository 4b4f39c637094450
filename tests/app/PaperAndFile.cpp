#include "PaperAndFile.h"

#include "CrossFoot.h"
#include "DateText.h"
#include "EntityCover.h"
#include "FormVersionCode.h"
#include "PdfText.h"
#include "PrinterChooser.h"
#include "ProgramPaths.h"
#include "QualifyingList.h"
#include "ReportFormat.h"
#include "ReportForms.h"
#include "RowFigures.h"
#include "ScheduleRows.h"
#include "SheetTotals.h"
#include "clsCommitteeInfo.h"
#include "clsReportExport.h"
#include "clsReport_IFace.h"
#include "modGlobal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

using tw::Currency;
using tw::Value;

namespace twtest {

namespace {

QString amountText(Currency c) { return tw::report::moneyText(c); }
QString amountText(const QString& text) { return amountText(amountOf(text)); }
QString amountText(const Value& v) { return v.isNull() ? amountText(Currency()) : amountText(v.toCurrency()); }
// A day as the file or the print tables write it, as "yyyy-MM-dd".
QString dayText(const QString& text)
{
    const auto d = tw::datetext::parse(text.trimmed());
    return d ? d->date().toString(Qt::ISODate) : text;
}
QString flag(const QString& text) { return text == u"1" || text == u"-1" || text == u"True" ? "1" : "0"; }
QString flag(const Value& v) { return !v.isNull() && v.toBool() ? "1" : "0"; }

QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

// A query of the print tables: each row's values as `shown` makes them, sorted.
template <class Shown>
QStringList printRows(const QString& sql, long reportID, Shown shown)
{
    QStringList out;
    for (auto rs = modGlobal::Query(sql, {Value(reportID)}); rs && !rs->eof(); rs->moveNext())
        out << shown(*rs);
    return sorted(out);
}
template <class Shown>
QStringList filedRows(const FiledFile& file, const char* tag, Shown shown)
{
    QStringList out;
    for (const QStringList& r : file.records(QLatin1String(tag)))
        out << shown(r);
    return sorted(out);
}

// Where a summary figure is printed on each form and where the file keeps it.
struct SummaryLine {
    const char* column;
    const char* on2007;
    const char* on2003;   // nullptr: no line on the 2003 forms
    int filed;            // its position in the summary record
};
const SummaryLine kSummary[] = {
    {"begin_balance", "1", "1", 5},
    {"rec_aggregate", "2", "2", 13},
    {"rec_individual", "3", "3", 14},
    {"rec_party_cont", "4", "4", 16},
    {"rec_committee_cont", "5", "5", 17},
    {"rec_loan_proceeds", "6", "6", 19},
    {"rec_refunds", "7", "7", 20},
    {"rec_interest", "8", "8", 21},
    {"rec_nfp_cont", "9", "9", 22},
    {"rec_outside_source", "10", "10", 23},
    {"rec_legal_expense_other", "11", "11a", 43},
    {"rec_exempt_sale", "12", "11b", 44},
    {"rec_gns_cont", "12a", "11", 24},
    {"rec_total", "13", "12", 11},
    {"exp_operating", "14", "13", 25},
    {"exp_committee_cont", "15", "14", 26},
    {"exp_coordinated", "16", "15", 27},
    {"exp_aggregated_non_media", "17", "18a", 42},
    {"exp_loan_repayments", "18", "16", 28},
    {"exp_refunds", "19", "17", 31},
    {"exp_inkind", "20", "18", 30},
    {"exp_interest_paid", "20a", "18b", 29},
    {"exp_total", "21", "19", 12},
    {"end_balance", "22", "20", 6},
    {"add_nonmonetary_gifts", "23", "21", 32},
    {"add_outstanding_loans", "24", "22", 33},
    {"add_debts_by_comm", "25", "23", 34},
    {"add_debts_to_comm", "26", "24", 35},
    {"add_account_transfers", "27", "25", 36},
    {"add_admin_support", "28", "26", 37},
    {"add_forgiven_loans", "29", "27", 38},
    {"add_48hr_notice_sum", "30", "28", 39},
    {"add_contributions_to_refund", "31", nullptr, 41},
};
constexpr int kFiledType = 4;

// Which numbered lines a total of the summary page counts.
struct Totals {
    QStringList receipts;
    QString receiptTotal;
    QStringList expenditures;
    QString expenditureTotal;
    QString ending;
};
const Totals& totalsOf(bool forms2007)
{
    static const Totals k2007{{"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "12a"}, "13",
                              {"14", "15", "16", "17", "18", "19", "20", "20a"}, "21", "22"};
    static const Totals k2003{{"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "11a", "11b"}, "12",
                              {"13", "14", "15", "16", "17", "18", "18a", "18b"}, "19", "20"};
    return forms2007 ? k2007 : k2003;
}

void expectSummary(long reportID, bool forms2007, const QStringList& paper, const FiledFile& file)
{
    SCOPED_TRACE("the summary page");
    const auto printed = summaryLines(paper);
    ASSERT_FALSE(printed.empty()) << "no summary page is printed";
    std::map<QString, const QStringList*> filed;
    for (const QStringList& r : file.records("SUM"))
        filed[r.value(kFiledType)] = &r;
    ASSERT_EQ(filed.size(), 2u) << "the file holds the summary records of both columns";
    ASSERT_TRUE(filed.count("RP") && filed.count("EC"));
    const QStringList* columns[] = {filed["RP"], filed["EC"]};

    auto at = [&](const QString& line, int column) {
        const auto found = printed.find(line);
        if (found == printed.end() || int(found->second.size()) <= column) {
            ADD_FAILURE() << "line " << line.toStdString() << " is not printed with its amounts";
            return Currency::min();
        }
        return amountOf(found->second[size_t(column)]);
    };
    for (int column = 0; column < 2; ++column) {
        SCOPED_TRACE(column == 0 ? "this period" : "the election cycle to date");
        // Each printed line is the filed figure and the print tables' one.
        const char* type = column == 0 ? "RP" : "EC";
        for (const SummaryLine& l : kSummary) {
            const char* line = forms2007 ? l.on2007 : l.on2003;
            if (!line)
                continue;
            const Value table = modGlobal::Query(QStringLiteral("SELECT %1 FROM \"2002_Report_Summary\" WHERE report_id = ? "
                                                                "AND type_code = ?")
                                                     .arg(QLatin1String(l.column)),
                                                 {Value(reportID), Value(QString::fromLatin1(type))})
                                    ->field(0)
                                    .value();
            EXPECT_EQ(amountText(at(QLatin1String(line), column)), amountText(columns[column]->value(l.filed)))
                << "line " << line << " (" << l.column << ") on paper and in the file";
            EXPECT_EQ(amountText(at(QLatin1String(line), column)), amountText(table))
                << "line " << line << " (" << l.column << ") on paper and in the print tables";
        }
        // The totals add up their lines, and the ending balance is the beginning plus receipts
        // less expenditures.
        const Totals& t = totalsOf(forms2007);
        auto sum = [&](const QStringList& lines) {
            Currency total;
            for (const QString& n : lines)
                total += at(n, column);
            return total;
        };
        EXPECT_EQ(amountText(sum(t.receipts)), amountText(at(t.receiptTotal, column))) << "total receipts";
        EXPECT_EQ(amountText(sum(t.expenditures)), amountText(at(t.expenditureTotal, column))) << "total expenditures";
        EXPECT_EQ(amountText(at("1", column) + at(t.receiptTotal, column) - at(t.expenditureTotal, column)),
                  amountText(at(t.ending, column)))
            << "the ending balance";
    }
    // One balance for the last day of the period.
    EXPECT_EQ(amountText(at(totalsOf(forms2007).ending, 1)), amountText(at(totalsOf(forms2007).ending, 0)))
        << "the two printed ending balances";
    EXPECT_EQ(amountText(columns[1]->value(6)), amountText(columns[0]->value(6))) << "the two filed ending balances";
}

void expectRows(long reportID, const FiledFile& file)
{
    // Receipts: a loan still owed at the period's end by its balance, a receipt the page lists in
    // aggregate (KDF-1205) without its contributor, each with the sum to date printed beside it.
    // The small purchases at an event reported in aggregate are on the event's items in both, not
    // among the receipts.
    EXPECT_EQ(printRows(QStringLiteral("SELECT type_code, original_name_id, trans_date, amount, balance, is_prior, "
                                       "form_number = '1205', outstanding_loan_flag, sum_to_date, is_aggregate "
                                       "FROM \"2002_Report_Receipt\" "
                                       "WHERE report_id = ? AND NOT (type_code = 'GNS' AND is_aggregate <> 0)"),
                        reportID,
                        [](tw::db::Recordset& r) {
                            const bool owed = r.field(7).toBool();
                            const bool inAggregate = r.field(6).toBool();
                            return QStringList{owed ? QStringLiteral("OTLN") : r.field(0).text(),
                                               inAggregate ? QString() : r.field(1).text(), dayText(r.field(2).text()),
                                               amountText(owed ? r.field(4).value() : r.field(3).value()),
                                               flag(r.field(5).value()), flag(r.field(6).value()),
                                               owed ? QString() : amountText(r.field(8).value()),
                                               flag(r.field(9).value())}
                                .join(u'|');
                        }),
              filedRows(file, "REC",
                        [](const QStringList& f) {
                            const bool owed = f.value(5) == u"OTLN";
                            return QStringList{f.value(5), f.value(4), dayText(f.value(13)),
                                               amountText(owed ? f.value(26) : f.value(14)), flag(f.value(9)),
                                               flag(f.value(8)), owed ? QString() : amountText(f.value(15)),
                                               flag(f.value(8))}
                                .join(u'|');
                        }))
        << "receipts: type, contributor, day, amount (a loan owed: its balance), earlier, printed in aggregate, "
           "sum to date, aggregated";

    // Expenditures. The contributions received in kind, which the paper also lists among the
    // in-kind contributions, are filed with the receipts.
    EXPECT_EQ(printRows(QStringLiteral("SELECT type_code, original_name_id, trans_date, amount, is_aggregate, sum_to_date "
                                       "FROM \"2002_Report_Expenditure\" WHERE report_id = ? AND type_code <> 'KND'"),
                        reportID,
                        [](tw::db::Recordset& r) {
                            const bool aggregate = r.field(4).toBool();
                            return QStringList{r.field(0).text(), aggregate ? QString() : r.field(1).text(),
                                               dayText(r.field(2).text()), amountText(r.field(3).value()),
                                               flag(r.field(4).value()), amountText(r.field(5).value())}
                                .join(u'|');
                        }),
              filedRows(file, "EXP",
                        [](const QStringList& f) {
                            return QStringList{f.value(5), f.value(4), dayText(f.value(10)), amountText(f.value(11)),
                                               flag(f.value(36)), amountText(f.value(12))}
                                .join(u'|');
                        }))
        << "expenditures: type, payee, day, amount, aggregated, sum to date";

    EXPECT_EQ(printRows(QStringLiteral("SELECT type_code, original_name_id, begin_balance, amount_incurred, amount_paid, "
                                       "end_balance FROM \"2002_Report_Debt\" WHERE report_id = ?"),
                        reportID,
                        [](tw::db::Recordset& r) {
                            return QStringList{r.field(0).text(), r.field(1).text(), amountText(r.field(2).value()),
                                               amountText(r.field(3).value()), amountText(r.field(4).value()),
                                               amountText(r.field(5).value())}
                                .join(u'|');
                        }),
              filedRows(file, "DBT",
                        [](const QStringList& f) {
                            return QStringList{f.value(5), f.value(4), amountText(f.value(7)), amountText(f.value(9)),
                                               amountText(f.value(8)), amountText(f.value(10))}
                                .join(u'|');
                        }))
        << "debts: type, creditor or debtor, beginning balance, incurred, paid, ending balance";
    // A debt without an item in the period has a row without one in the print tables.
    EXPECT_EQ(printRows(QStringLiteral("SELECT original_name_id, trans_date, amount FROM \"2002_Report_Debt_Item\" "
                                       "WHERE report_id = ? AND original_id IS NOT NULL"),
                        reportID,
                        [](tw::db::Recordset& r) {
                            return QStringList{r.field(0).text(), dayText(r.field(1).text()), amountText(r.field(2).value())}
                                .join(u'|');
                        }),
              filedRows(file, "DBI",
                        [](const QStringList& f) {
                            return QStringList{f.value(5), dayText(f.value(8)), amountText(f.value(7))}.join(u'|');
                        }))
        << "incurred items: name, day, amount";

    // The items bought at fund-raising events by the contributors reported in aggregate: one line
    // per item, day and account.
    EXPECT_EQ(printRows(QStringLiteral("SELECT description, trans_date, account_code, count_all, amount_total "
                                       "FROM \"2002_Report_GnS_Item\" WHERE report_id = ? AND original_item_id IS NOT NULL"),
                        reportID,
                        [](tw::db::Recordset& r) {
                            return QStringList{r.field(0).text(), dayText(r.field(1).text()), r.field(2).text(),
                                               r.field(3).text(), amountText(r.field(4).value())}
                                .join(u'|');
                        }),
              filedRows(file, "GNI",
                        [](const QStringList& f) {
                            return QStringList{f.value(5), dayText(f.value(12)), f.value(4), f.value(8),
                                               amountText(f.value(7))}
                                .join(u'|');
                        }))
        << "items bought at events: item, day, account, count, amount";

    EXPECT_EQ(printRows(QStringLiteral("SELECT account_from_code, account_to_code, trans_date, amount "
                                       "FROM \"2002_Report_Transfer\" WHERE report_id = ?"),
                        reportID,
                        [](tw::db::Recordset& r) {
                            return QStringList{r.field(0).text(), r.field(1).text(), dayText(r.field(2).text()),
                                               amountText(r.field(3).value())}
                                .join(u'|');
                        }),
              filedRows(file, "TRN",
                        [](const QStringList& f) {
                            return QStringList{f.value(3), f.value(4), dayText(f.value(5)), amountText(f.value(6))}.join(u'|');
                        }))
        << "transfers: from, to, day, amount";
}

// Each schedule the print tables fill is printed, with its whole total on its last page: the
// total of its form lines (the sub-schedules of a form, such as the operating expenditures and the
// contributions to committees on KDF-1310, add up to one schedule's total).
void expectScheduleTotals(long reportID, const QStringList& paper)
{
    struct Schedule {
        const char* table;
        const char* form;   // the form_number column, or a form of its own
    };
    const Schedule kSchedules[] = {
        {"2002_Report_Receipt", "form_number"},
        {"2002_Report_Expenditure", "form_number"},
        {"2002_Report_Debt", "form_number"},
        {"2002_Report_Transfer", "'1720'"},
    };
    std::map<QString, Currency> totals;
    for (const Schedule& s : kSchedules)
        for (auto rs = modGlobal::Query(QStringLiteral("SELECT DISTINCT %1, amount_max FROM \"%2\" WHERE report_id = ? "
                                                       "AND ifnull(%1, '') <> ''")
                                            .arg(QLatin1String(s.form), QLatin1String(s.table)),
                                        {Value(reportID)});
             rs && !rs->eof(); rs->moveNext())
            totals[printedForm(rs->field(0).text())] += rs->field(1).toCurrency();
    for (const auto& [form, amount] : totals) {
        const QString total = amountText(amount);
        const QStringList pages = formPages(paper, form);
        EXPECT_FALSE(pages.isEmpty()) << "form " << form.toStdString() << " is not printed";
        EXPECT_TRUE(pages.join(u'\f').contains(QRegularExpression(
            QStringLiteral("Total of this schedule(.*\\n){0,2}.*(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(total)),
            QRegularExpression::MultilineOption)))
            << "form " << form.toStdString() << " prints the schedule's total " << total.toStdString() << ":\n"
            << pages.join(u'\f').toStdString();
    }
}


// Every row the print tables give a schedule is printed on that schedule's pages, its amount on its
// day's line or one of the few after it (a loan still owed: its balance; a debt: each of its
// incurred items; an event: each item bought in aggregate): the rows the file carries are on the paper, not only in the tables the paper is
// printed from. Rows without a schedule of their own (interest paid, purchases at an event listed
// in aggregate) are on none.
void expectRowsPrinted(const std::vector<ScheduleRow>& rows, const QStringList& paper)
{
    std::map<QString, QString> pagesOf;   // each form's pages
    for (const ScheduleRow& r : rows) {
        if (!pagesOf.count(r.form))
            pagesOf[r.form] = formPages(paper, r.form).join(u'\f');
        const QString& pages = pagesOf[r.form];
        EXPECT_TRUE(pages.contains(shownAt(r)))
            << r.form.toStdString() << " prints the row of " << r.day.toStdString() << " for " << r.amount.toStdString()
            << ":\n"
            << pages.toStdString();
    }
}


// ---- the 1998 forms ----

// The pages of a 1998 section: those whose title ("Summary Page") heads them, their letters as
// typed (the PDF's ligatures, "ﬁ", taken apart).
QStringList pagesTitled(const QStringList& paper, const QString& title)
{
    QStringList out;
    for (const QString& p : paper)
        if (p.trimmed().startsWith(title + QStringLiteral("  ")))
            out << p.normalized(QString::NormalizationForm_KC);
    return out;
}

// The amounts on the line of `pages` that begins with `label`, or none when no line does.
std::optional<QStringList> amountsAfter(const QStringList& pages, const QString& label)
{
    for (const QString& page : pages)
        for (const QString& text : page.split(u'\n'))
            if (text.trimmed().startsWith(label + QStringLiteral("  "))) {
                QStringList out;
                for (const PrintedAmount& a : amountsOn(text.mid(text.indexOf(label) + label.size())))
                    out << a.text;
                return out;
            }
    return std::nullopt;
}

// The 1998 summary page's lines by their labels, in the page's order: the column each prints and
// where the summary record keeps it (0: nowhere; a subtotal of the page's own).
struct Line1998 {
    const char* label;
    const char* column;
    int filed;
};
const Line1998 kSummary1998[] = {
    {"Beginning balance", "begin_balance", 5},
    {"Contributions from individuals, itemized", "rec_individual", 14},
    {"Contributions from individuals, aggregated", "rec_aggregate", 13},
    {"Total contributions from individuals", "rec_individual_total", 0},
    {"Contributions from political parties", "rec_party_cont", 16},
    {"Contributions from committees", "rec_committee_cont", 17},
    {"Total contributions", "rec_cont_total", 0},
    {"Loan proceeds", "rec_loan_proceeds", 19},
    {"Interest", "rec_interest", 21},
    {"Refunds received", "rec_refunds", 20},
    {"Contributions from not-for-profit organizations", "rec_nfp_cont", 22},
    {"Receipts from outside sources", "rec_outside_source", 23},
    {"Goods and services events", "rec_gns_cont", 24},
    {"Legal expense and other receipts", "rec_legal_expense_other", 43},
    {"Exempt sales", "rec_exempt_sale", 44},
    {"Total receipts", "rec_total", 11},
    {"Operating expenditures", "exp_operating", 25},
    {"Contributions to committees", "exp_committee_cont", 26},
    {"Coordinated expenditures", "exp_coordinated", 27},
    {"Loan repayments", "exp_loan_repayments", 28},
    {"Refunds of contributions", "exp_refunds", 31},
    {"In-kind contributions made", "exp_inkind", 30},
    {"Aggregated non-media expenditures", "exp_aggregated_non_media", 42},
    {"Interest paid and other expenditures", "exp_interest_paid", 29},
    {"Total expenditures", "exp_total", 12},
    {"Ending balance", "end_balance", 6},
};
// Each total of the page and the lines above it that it adds up.
struct Total1998 {
    const char* total;
    std::vector<const char*> lines;
};
const Total1998 kTotals1998[] = {
    {"Total contributions from individuals",
     {"Contributions from individuals, itemized", "Contributions from individuals, aggregated"}},
    {"Total contributions",
     {"Total contributions from individuals", "Contributions from political parties", "Contributions from committees"}},
    {"Total receipts",
     {"Total contributions", "Loan proceeds", "Interest", "Refunds received",
      "Contributions from not-for-profit organizations", "Receipts from outside sources", "Goods and services events",
      "Legal expense and other receipts", "Exempt sales"}},
    {"Total expenditures",
     {"Operating expenditures", "Contributions to committees", "Coordinated expenditures", "Loan repayments",
      "Refunds of contributions", "In-kind contributions made", "Aggregated non-media expenditures",
      "Interest paid and other expenditures"}},
};

// The 1998 summary page: every line printed in both columns, each the filed figure and the print
// tables' one; every total adds up its lines, each column ends at its beginning balance plus
// receipts less expenditures, and both end at one balance; the debts outstanding are the filed
// ones.
void expectSummary1998(long reportID, const QStringList& paper, const FiledFile& file)
{
    SCOPED_TRACE("the 1998 summary page");
    const QStringList pages = pagesTitled(paper, QStringLiteral("Summary Page"));
    ASSERT_FALSE(pages.isEmpty()) << "no summary page is printed";
    std::map<QString, const QStringList*> filed;
    for (const QStringList& r : file.records("SUM"))
        filed[r.value(kFiledType)] = &r;
    ASSERT_TRUE(filed.count("RP") && filed.count("EC")) << "the file holds the summary records of both columns";
    auto table = [&](const QString& column, const char* type) {
        return modGlobal::Query(QStringLiteral("SELECT %1 FROM \"1998_Report_Summary\" WHERE report_id = ? AND type_code = ?")
                                    .arg(column),
                                {Value(reportID), Value(QString::fromLatin1(type))})
            ->field(0)
            .value();
    };
    // Every line with its two amounts; one that is not reads as 0 below, once it has failed here.
    QStringList missing;
    for (const Line1998& l : kSummary1998)
        if (const auto amounts = amountsAfter(pages, QLatin1String(l.label)); !amounts || amounts->size() != 2)
            missing << QLatin1String(l.label);
    EXPECT_TRUE(missing.isEmpty()) << "not printed with their two amounts: " << missing.join(", ").toStdString() << "\n"
                                   << pages.join(u'\f').toStdString();
    auto at = [&](const char* label, int column) {
        const auto amounts = amountsAfter(pages, QLatin1String(label));
        return amounts && amounts->size() == 2 ? amountOf(amounts->at(column)) : Currency();
    };
    for (int column = 0; column < 2; ++column) {
        SCOPED_TRACE(column == 0 ? "this period" : "the election cycle to date");
        const char* type = column == 0 ? "RP" : "EC";
        for (const Line1998& l : kSummary1998) {
            if (l.filed) {
                EXPECT_EQ(amountText(at(l.label, column)), amountText(filed[type]->value(l.filed)))
                    << "\"" << l.label << "\" on paper and in the file";
            }
            EXPECT_EQ(amountText(at(l.label, column)), amountText(table(QLatin1String(l.column), type)))
                << "\"" << l.label << "\" on paper and in the print tables";
        }
        for (const Total1998& t : kTotals1998) {
            Currency sum;
            for (const char* line : t.lines)
                sum += at(line, column);
            EXPECT_EQ(amountText(sum), amountText(at(t.total, column))) << "\"" << t.total << "\" adds up its lines";
        }
        EXPECT_EQ(amountText(at("Beginning balance", column) + at("Total receipts", column) - at("Total expenditures", column)),
                  amountText(at("Ending balance", column)))
            << "the ending balance";
    }
    EXPECT_EQ(amountText(at("Ending balance", 1)), amountText(at("Ending balance", 0))) << "the two printed ending balances";
    // The debts outstanding at the period's end, owed to the committee and by it, below the lines.
    QStringList debts;
    for (const QString& page : pages) {
        const QStringList lines = page.split(u'\n');
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].contains(QStringLiteral("Debts owed to the committee"))) {
                qsizetype j = i + 1;
                while (j < lines.size() && lines[j].trimmed().isEmpty())
                    ++j;
                if (j < lines.size())
                    debts = lines[j].split(u' ', Qt::SkipEmptyParts);
            }
    }
    EXPECT_EQ(debts.join(u'|'), QStringList({amountText(filed["RP"]->value(35)), amountText(filed["RP"]->value(34))}).join(u'|'))
        << "the debts owed to and by the committee";
}

// The 1998 print tables' rows and the filed records, one for one. Loans still owed are filed
// alone: the 1998 forms list the loans received in the period, not those still owed; the
// in-kind contributions, which the 1998 expenditures list too, are filed with the receipts.
// A debt is the same debt with the same ending balance in both; the 1998 schedule counts what
// was incurred and paid since the debt began, the file what was in the period.
void expectRows1998(long reportID, const FiledFile& file)
{
    QStringList receipts = filedRows(file, "REC", [](const QStringList& f) {
        return QStringList{f.value(5), f.value(4), dayText(f.value(13)), amountText(f.value(14)), amountText(f.value(15)),
                           flag(f.value(8))}
            .join(u'|');
    });
    receipts.removeIf([](const QString& r) { return r.startsWith(QStringLiteral("OTLN|")); });
    EXPECT_EQ(printRows(QStringLiteral("SELECT type_code, original_name_id, trans_date, amount, sum_to_date, is_aggregate "
                                       "FROM \"1998_Report_Contributions\" WHERE report_id = ? "
                                       "AND NOT (type_code = 'GNS' AND is_aggregate <> 0)"),
                        reportID,
                        [](tw::db::Recordset& r) {
                            const bool aggregate = r.field(5).toBool();
                            return QStringList{r.field(0).text(), aggregate ? QString() : r.field(1).text(),
                                               dayText(r.field(2).text()), amountText(r.field(3).value()),
                                               amountText(r.field(4).value()), flag(r.field(5).value())}
                                .join(u'|');
                        }),
              receipts)
        << "receipts: type, contributor, day, amount, sum to date, aggregated";
    // The purchases at events reported in aggregate are lines of the 1998 contributions (the forms
    // have no schedule of events); the file carries them as the events' items. The same amount a
    // day in both.
    std::map<QString, Currency> bought, items;
    for (auto rs = modGlobal::Query(QStringLiteral("SELECT trans_date, amount FROM \"1998_Report_Contributions\" "
                                                   "WHERE report_id = ? AND type_code = 'GNS' AND is_aggregate <> 0"),
                                    {Value(reportID)});
         rs && !rs->eof(); rs->moveNext())
        bought[dayText(rs->field(0).text())] += rs->field(1).toCurrency();
    for (const QStringList& f : file.records("GNI"))
        items[dayText(f.value(12))] += amountOf(f.value(7));
    auto listed = [](const std::map<QString, Currency>& byDay) {
        QStringList out;
        for (const auto& [day, amount] : byDay)
            out << day + u'|' + amountText(amount);
        return out;
    };
    EXPECT_EQ(listed(bought), listed(items)) << "purchases at events in aggregate, by day";
    EXPECT_EQ(printRows(QStringLiteral("SELECT type_code, original_name_id, trans_date, amount, sum_to_date "
                                       "FROM \"1998_Report_Expenditures\" WHERE report_id = ? AND ifnull(type_desc, '') <> 'KIND'"),
                        reportID,
                        [](tw::db::Recordset& r) {
                            return QStringList{r.field(0).text(), r.field(1).text(), dayText(r.field(2).text()),
                                               amountText(r.field(3).value()), amountText(r.field(4).value())}
                                .join(u'|');
                        }),
              filedRows(file, "EXP",
                        [](const QStringList& f) {
                            return QStringList{f.value(5), f.value(4), dayText(f.value(10)), amountText(f.value(11)),
                                               amountText(f.value(12))}
                                .join(u'|');
                        }))
        << "expenditures: type, payee, day, amount, sum to date";
    EXPECT_EQ(printRows(QStringLiteral("SELECT type_code, original_name_id, end_balance FROM \"1998_Report_Debts\" "
                                       "WHERE report_id = ?"),
                        reportID,
                        [](tw::db::Recordset& r) {
                            return QStringList{r.field(0).text(), r.field(1).text(), amountText(r.field(2).value())}.join(u'|');
                        }),
              filedRows(file, "DBT",
                        [](const QStringList& f) {
                            return QStringList{f.value(5), f.value(4), amountText(f.value(10))}.join(u'|');
                        }))
        << "debts: type, creditor or debtor, ending balance";
}

// Every row of the 1998 print tables is on its section's pages: a receipt or an expenditure its
// day and amount with its total to date below them, a loan or a repayment its day and
// amount, a debt its name with its outstanding balance.
void expectRowsPrinted1998(long reportID, const QStringList& paper)
{
    struct Section {
        const char* title;
        const char* sql;
        bool toDate;
    };
    const Section kSections[] = {
        {"Contributions Received",
         "SELECT trans_date, amount, sum_to_date FROM \"1998_Report_Contributions\" WHERE report_id = ? "
         "AND type_code <> 'LOAN'",
         true},
        {"Expenditures Made",
         "SELECT trans_date, amount, sum_to_date FROM \"1998_Report_Expenditures\" WHERE report_id = ? "
         "AND type_code <> 'LNRP'",
         true},
        {"Loans Received",
         "SELECT trans_date, amount FROM \"1998_Report_Contributions\" WHERE report_id = ? AND type_code = 'LOAN'", false},
        {"Loan Repayments",
         "SELECT trans_date, amount FROM \"1998_Report_Expenditures\" WHERE report_id = ? AND type_code = 'LNRP'", false},
    };
    auto escaped = [](const QString& t) { return QRegularExpression::escape(t); };
    for (const Section& s : kSections) {
        const QString pages = pagesTitled(paper, QLatin1String(s.title)).join(u'\f');
        for (auto rs = modGlobal::Query(QLatin1String(s.sql), {Value(reportID)}); rs && !rs->eof(); rs->moveNext()) {
            const QString date = printedDay(rs->field(0).text());
            const QString amount = amountText(rs->field(1).value());
            QString pattern = QStringLiteral("(^|\\s)%1\\s.*\\s%2[ \\t]*$").arg(escaped(date), escaped(amount));
            QString shown = date + u' ' + amount;
            if (s.toDate) {
                const QString toDate = amountText(rs->field(2).value());
                pattern += QStringLiteral("\\n(.*\\n){1,3}.*\\s%1[ \\t]*$").arg(escaped(toDate));
                shown += QStringLiteral(", total to date ") + toDate;
            }
            EXPECT_TRUE(pages.contains(QRegularExpression(pattern, QRegularExpression::MultilineOption)))
                << s.title << " prints " << shown.toStdString() << ":\n"
                << pages.toStdString();
        }
    }
    const QString debts = pagesTitled(paper, QStringLiteral("Debts and Obligations")).join(u'\f');
    for (auto rs = modGlobal::Query(QStringLiteral("SELECT name, end_balance FROM \"1998_Report_Debts\" WHERE report_id = ?"),
                                    {Value(reportID)});
         rs && !rs->eof(); rs->moveNext()) {
        const QString name = rs->field(0).text(), balance = amountText(rs->field(1).value());
        EXPECT_TRUE(debts.contains(QRegularExpression(
            QStringLiteral("^\\s*%1\\s(.*\\n){1,3}.*\\s%2(\\s|$)").arg(escaped(name), escaped(balance)),
            QRegularExpression::MultilineOption)))
            << "the debt schedule prints " << name.toStdString() << " with " << balance.toStdString() << ":\n"
            << debts.toStdString();
    }
}

}

FiledFile FiledFile::read(const QString& path)
{
    FiledFile out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QString text = QString::fromUtf8(f.readAll());
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == u'"') {
            // A doubled quote inside quotes is a quote.
            if (quoted && i + 1 < text.size() && text[i + 1] == u'"') {
                field += ch;
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (!quoted && ch == u',') {
            fields << field;
            field.clear();
        } else if (!quoted && ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            fields << field;
            if (fields.value(0).startsWith(u'~'))
                fields[0].remove(0, 1);
            out.byTag_[fields.value(0)].push_back(fields);
            fields.clear();
            field.clear();
            ++i;
        } else {
            field += ch;
        }
    }
    return out;
}

const std::vector<QStringList>& FiledFile::records(const QString& tag) const
{
    static const std::vector<QStringList> none;
    const auto found = byTag_.find(tag);
    return found == byTag_.end() ? none : found->second;
}

FiledFile fileReport(long committeeID, long reportID, const QString& folder, const QString& name)
{
    clsReportExport exporter;
    exporter.setPath(folder);
    exporter.setFileName(name);
    const std::optional<ReportHeader> report = ReportHeader::Read(committeeID, reportID);
    EXPECT_TRUE(report && exporter.CreateExport(*report)) << "report " << reportID << " was not filed";
    const FiledFile file = FiledFile::read(QDir(folder).filePath(name));
    EXPECT_FALSE(file.isEmpty()) << QDir(folder).filePath(name).toStdString();
    return file;
}

QStringList printReport(tw::ui::ScriptedPrinterChooser& printers, long reportID, const QString& file)
{
    const clsCommitteeInfo& c = modGlobal::CommitteeInfo();
    const std::optional<ReportHeader> report = ReportHeader::Read(c.ID(), reportID);
    EXPECT_TRUE(report) << "report " << reportID;
    if (!report)
        return {};
    const ReportForms::Choice form =
        ReportForms::ForVersion(report->formVersion, c.LevelCode(), c.CommTypeCode(), report->reportCode);
    clsReport_IFace f;
    f.setReportFilePath(tw::ProgramPaths::programFolder() + form.folder);
    f.setFormType(form.formType);
    f.ConnectionVariables(tw::ProgramPaths::dataFile(), QString(), QString(), QString(), false);
    EXPECT_EQ(f.CreateReport(ReportForms::PrintedOn(*report, form)), "") << "report " << reportID;
    tw::ui::PrinterChoice target;
    target.outputFile = file;
    printers.answer = target;
    f.PrintReport();
    EXPECT_TRUE(QFile::exists(file)) << "report " << reportID << " was not printed";
    return pdfPageTexts(file);
}

std::map<QString, std::vector<QString>> summaryLines(const QStringList& pages)
{
    static const QRegularExpression line(QStringLiteral(R"(^\s*(\d+[a-z]?)\.\s+\S.*?((?:\s+-?[\d,]*\d\.\d\d)+)\s*$)"));
    std::map<QString, std::vector<QString>> out;
    for (const QString& page : formPages(pages, QStringLiteral("KDF-1100")))
        for (const QString& text : page.split(u'\n')) {
            const auto m = line.match(text);
            if (!m.hasMatch())
                continue;
            std::vector<QString> amounts;
            for (const QString& a : m.captured(2).split(u' ', Qt::SkipEmptyParts))
                amounts.push_back(a);
            out[m.captured(1)] = amounts;
        }
    return out;
}

// The summary's debts owed by and to the committee are the balances of the debts the report
// lists, in the file as on the debt schedule (which the rows above hold to the file).
void expectDebtsOwedAreTheDebtsListed(const FiledFile& file)
{
    std::map<QString, Currency> listed;
    for (const QStringList& r : file.records("DBT"))
        listed[r.value(5)] += amountOf(r.value(10));
    for (const QStringList& r : file.records("SUM")) {
        SCOPED_TRACE(r.value(kFiledType).toStdString());
        EXPECT_EQ(amountText(r.value(34)), amountText(listed["BY"])) << "debts owed by the committee";
        EXPECT_EQ(amountText(r.value(35)), amountText(listed["TO"])) << "debts owed to the committee";
    }
}

// A public-finance qualifying report, printed on its own forms: its cover page (KDF-2500 of the
// 2003 forms, 2501 or 2502 of the 2007 ones) prints the print tables' count and total of its
// qualifying contributions, which the period's summary record files, whether or not its period is
// calculated; every contribution line KDF-2510 lists is printed there, its day with its amount,
// and filed with the receipts, and every receipt filed is listed there.
static void expectQualifyingReport(long reportID, const QStringList& paper, const FiledFile& file)
{
    SCOPED_TRACE("the qualifying report");
    const auto cover = modGlobal::Query(QStringLiteral("SELECT qualifying_count, qualifying_total FROM \"2002_Report_Cover\" "
                                                       "WHERE report_id = ?"),
                                        {Value(reportID)});
    ASSERT_TRUE(cover && !cover->eof()) << "no cover row";
    const QString count = cover->field(0).value().isNull() ? QStringLiteral("0") : cover->field(0).text();
    const QString total = amountText(cover->field(1).text());
    const QStringList covers = qualifyingCovers(paper);
    ASSERT_FALSE(covers.isEmpty()) << "no qualifying report's cover is printed";
    const QString page = covers.join(u'\f');
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Qualifying contributions(.*\\n){0,2}.*(^|\\s)%1(\\s|$)")
                                                     .arg(QRegularExpression::escape(count)),
                                                 QRegularExpression::MultilineOption)))
        << "the cover prints " << count.toStdString() << " qualifying contributions:\n" << page.toStdString();
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Qualifying total(.*\\n){0,2}.*(^|\\s)%1(\\s|$)")
                                                     .arg(QRegularExpression::escape(total)),
                                                 QRegularExpression::MultilineOption)))
        << "the cover prints the qualifying total " << total.toStdString() << ":\n" << page.toStdString();
    for (const QStringList& r : periodSummaries(file)) {
        EXPECT_EQ(r.value(40), count) << "the filed count of qualifying contributors";
        EXPECT_EQ(amountText(r.value(11)), total) << "the filed total of the period's receipts";
    }

    // The receipt lines KDF-2510 lists (every one of the period), on its pages and in the file.
    const char* const kListed = "SELECT type_code, original_name_id, trans_date, amount FROM \"2002_Report_Receipt\" "
                                "WHERE report_id = ? AND ifnull(is_prior, 0) = 0";
    const QString listed = formPages(paper, QStringLiteral("KDF-2510")).join(u'\f');
    for (auto rs = modGlobal::Query(QLatin1String(kListed), {Value(reportID)}); rs && !rs->eof(); rs->moveNext()) {
        const QString date = printedDay(rs->field(2).text());
        const QString amount = amountText(rs->field(3).value());
        EXPECT_TRUE(listed.contains(QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)(.*\\n){0,3}.*(^|\\s)%2(\\s|$)")
                                                           .arg(QRegularExpression::escape(date), QRegularExpression::escape(amount)),
                                                       QRegularExpression::MultilineOption)))
            << "KDF-2510 prints the line of " << date.toStdString() << " for " << amount.toStdString() << ":\n"
            << listed.toStdString();
    }
    const QStringList printed = printRows(QLatin1String(kListed), reportID, [](tw::db::Recordset& r) {
        return QStringList{r.field(0).text(), r.field(1).text(), dayText(r.field(2).text()), amountText(r.field(3).value())}
            .join(u'|');
    });
    QStringList filed = filedRows(file, "REC", [](const QStringList& f) {
        return QStringList{f.value(5), f.value(4), dayText(f.value(13)), amountText(f.value(14))}.join(u'|');
    });
    EXPECT_EQ(printed, filed) << "the contributions listed and filed: type, contributor, day, amount";
}

std::vector<QStringList> periodSummaries(const FiledFile& file)
{
    std::vector<QStringList> out;
    for (const QStringList& r : file.records(QStringLiteral("SUM")))
        if (r.value(kFiledType) == u"RP")
            out.push_back(r);
    EXPECT_FALSE(out.empty()) << "the file holds the period's summary record";
    return out;
}

PrintedAndFiled printAndFile(tw::ui::ScriptedPrinterChooser& printers, long committeeID, long reportID, const QString& folder,
                             const QString& name)
{
    PrintedAndFiled f;
    f.paper = printReport(printers, reportID, folder + u'/' + name + QStringLiteral(".pdf"));
    f.file = fileReport(committeeID, reportID, folder, name + QStringLiteral(".twd"));
    expectPaperAndFileAgree(reportID, f.paper, f.file);
    return f;
}

void expectPaperAndFileAgree(long reportID, const QStringList& paper, const FiledFile& file)
{
    SCOPED_TRACE(QStringLiteral("report %1").arg(reportID).toStdString());
    const auto report = modGlobal::Query(
        QStringLiteral("SELECT form_version_Code, Sub_type_code FROM comm_report_new WHERE unique_id = ?"), {Value(reportID)});
    const QString version = report->field(0).text(), kind = report->field(1).text();
    const FormVersionCode::Code layout = FormVersionCode::OfStored(version);
    const bool qualifying = kind == u"JQY" || kind == u"VEQ" || kind == u"MVEQ";
    const std::vector<ScheduleRow> rows = scheduleRows(reportID, qualifying);

    expectSummaryFootsItsSchedules(reportID);
    expectSheetsCarryWhatTheyShow(reportID, paper, rows);
    expectRowFiguresAgree(reportID, layout, paper, file);
    if (qualifying) {
        expectQualifyingReport(reportID, paper, file);
        expectCoverIsItsList(kind, paper, file);
        return;
    }
    if (layout == FormVersionCode::Forms1998) {
        expectSummary1998(reportID, paper, file);
        expectRows1998(reportID, file);
        expectRowsPrinted1998(reportID, paper);
        expectDebtsOwedAreTheDebtsListed(file);
        return;
    }
    // An independent-expenditure or 527 committee's report on the 2007 forms is one of their own,
    // with no summary page: its cover prints the totals of its lists (a federal entity prints the
    // federal forms; an independent-expenditure report lists nothing).
    const QString committeeType = modGlobal::CommitteeInfo().CommTypeCode();
    if (layout != FormVersionCode::Forms2007 || (committeeType != u"IXE" && committeeType != u"527"))
        expectSummary(reportID, layout == FormVersionCode::Forms2007, paper, file);
    else if (modGlobal::CommitteeInfo().LevelCode() != u"F" && kind.compare(u"CIX", Qt::CaseInsensitive) != 0)
        expectEntityCoverIsItsLists(committeeType, paper, file);
    expectRows(reportID, file);
    expectRowsPrinted(rows, paper);
    expectScheduleTotals(reportID, paper);
    expectDebtsOwedAreTheDebtsListed(file);
}

}
