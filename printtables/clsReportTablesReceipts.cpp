// The receipt schedules: the period's receipts with their sums to date and aggregation, the
// earlier receipts of contributors who passed the itemisation limit in the period, loans with
// their endorsers and forgivers, forgiven and outstanding loans, every row's form line, the page
// pass that lays the lines out in entries and pages with their totals, and the level names.
//
// Every step reads and writes on the build's connection, inside its transaction: a later step
// reads what an earlier one wrote.
#include "AppError.h"
#include "ControlFormats.h"
#include "DateText.h"
#include "EarlierReceipts.h"
#include "ReceiptSums.h"
#include "ReceiptsInAggregate.h"
#include "ReportTablesCommon.h"
#include "ReportTablesPaging.h"
#include "ReportTablesReceipts.h"
#include "ReportTablesSections.h"
#include "ReportTablesState.h"
#include "clsCommitteeInfo.h"
#include "modDBCalulate.h"
#include "modGlobal.h"

#include <map>
#include <optional>
#include <set>

using tw::Currency;
using tw::Value;
using tw::db::RecordsetPtr;

namespace ReportTables {

namespace {

QString caption() { return QStringLiteral("Print tables: receipts"); }

bool isQualifyingReport(const ReportTablesState& s)
{
    return s.h.reportCode == u"JQY" || s.h.reportCode == u"VEQ" || s.h.reportCode == u"MVEQ";
}

bool is(const Value& v, const char* code) { return !v.isNull() && v.text() == QLatin1String(code); }

std::optional<QDate> dayOf(const QString& text)
{
    const auto d = tw::datetext::parse(text.trimmed());
    return d ? std::optional<QDate>(d->date()) : std::nullopt;
}

std::optional<QDate> dayOf(const Value& v)
{
    const auto d = v.toDate();
    return d ? std::optional<QDate>(d->date()) : std::nullopt;
}

// A receipt row as the section reads it.
struct Row {
    long id = 0;
    long receiptID = 0;
    Value nameID;
    Value type;
    Value nameType;
    std::optional<QDate> day;
    Value amount;
    QString state;
    Value newAmount;
};

// "receipt 1234 of 02/01/2024 for $20.00": what the treasurer finds the receipt by.
QString describe(const Row& r)
{
    return QStringLiteral("receipt %1 of %2 for %3")
        .arg(r.receiptID)
        .arg(r.day ? tw::datetext::mdy(*r.day) : QStringLiteral("no date"),
             r.amount.isNull() ? QStringLiteral("no amount")
                               : modControlFuns::FormatMoney(r.amount.toCurrency().toString()));
}

// A receipt the sums cannot be worked out for ends the section with a box that names it.
[[noreturn]] void cannotSum(const Row& r, long number, const QString& why)
{
    QString text = describe(r);
    text[0] = text[0].toUpper();
    tw::raiseError(number, QStringLiteral("Tarnwick"),
                   QStringLiteral("%1 %2, so its sums to date cannot be worked out. Correct it and update the report "
                                  "again.")
                       .arg(text, why));
}

// The window of a receipt's first sum: a legal expense fund's receipt sums its calendar year up to
// its own day, any other its election period; either ends by the report's end at the latest.
class Windows {
public:
    explicit Windows(const ReportTablesState& s) : end_(dayOf(s.h.endDate)) {}

    struct Window {
        QDate start;
        QDate end;
        QString startText() const { return tw::datetext::mdy(start); }
        QString endText() const { return tw::datetext::mdy(end); }
    };

    std::optional<Window> of(const Value& type, const QDate& day)
    {
        if (const auto year = EarlierReceipts::OwnYear(type, day))
            return capped(year->first, year->second);
        const auto found = elections_.find(day);
        if (found != elections_.end())
            return found->second;
        // The committee's elections are asked once per day, not once per receipt.
        const clsCommitteeInfo& committee = modGlobal::CommitteeInfo();
        const QString text = tw::datetext::mdy(day);
        const auto start = dayOf(committee.GetElectionStartDate(text, QString()));
        const auto end = dayOf(committee.GetElectionEndDate(text));
        std::optional<Window> w;
        if (start && end)
            w = capped(*start, *end);
        return elections_.emplace(day, w).first->second;
    }

private:
    std::optional<Window> capped(const QDate& start, const QDate& end) const
    {
        if (!end_)
            return std::nullopt;
        return Window{start, end < *end_ ? end : *end_};
    }

    std::optional<QDate> end_;
    std::map<QDate, std::optional<Window>> elections_;
};

QString receiptTable(const ReportTablesState& s)
{
    return s.Is1998Layout() ? QStringLiteral("\"1998_Report_Contributions\"")
                            : QStringLiteral("\"2002_Report_Receipt\"");
}

class Receipts {
public:
    explicit Receipts(ReportTablesState& s)
        : s_(s), windows_(s), sums_(s.h.committeeID, s.h.cycleStartDate), qualifying_(isQualifyingReport(s))
    {
    }

    bool run()
    {
        if (!insertRows())
            return false;
        std::vector<Row> rows;
        if (!readRows(rows))
            return false;
        if (rows.empty())
            return true;
        if (!sumsAndPriorReceipts(rows))
            return false;
        if (s_.Is2002Layout()) {
            if (qualifying_) {
                tw::db::DbConnection& c = s_.db();
                Execute(c, QStringLiteral("DELETE FROM \"2002_Report_Receipt\" WHERE report_id = ? AND amount <= 0"),
                        {Value(s_.h.reportID)});
            }
            if (!detailSums() || !formNumbers() || !pages())
                return false;
        } else if (!formNumbers1998()) {
            return false;
        }
        return UpdateReceipts(s_);
    }

private:
    // ---- the rows ----
    bool insertRows()
    {
        const Currency none;
        if (!InsertReceipts(s_, s_.h.reportID, s_.h.committeeID, s_.h.startDate, s_.h.endDate, -1, none, none))
            return false;
        if (s_.Is2002Layout()
            && !InsertForgivenLoanReceipts(s_, s_.h.reportID, s_.h.committeeID, s_.h.startDate, s_.h.endDate, -1, none, none))
            return false;
        if (!InsertReceiptIndividuals(s_, s_.h.reportID, s_.h.committeeID, s_.h.startDate, s_.h.endDate))
            return false;
        if (s_.h.formVersion == FormVersionCode::Forms2003
            && !InsertForgivenLoanIndividuals(s_, s_.h.reportID, s_.h.committeeID, s_.h.startDate, s_.h.endDate))
            return false;
        return CRT_Receipt_Outstanding_Loans(s_);
    }

    bool readRows(std::vector<Row>& rows)
    {
        // new_amount: what is left of the receipt after the period's expenditures that refer to
        // it (null when none does): ?1 the report, ?2 the first day, ?3 the day after the last.
        const QString newAmount = s_.Is2002Layout()
                                      ? QStringLiteral("(SELECT max(X.original_amount) - sum(X.amount) FROM expenditures X "
                                                       "WHERE X.receipt_link = r.original_id AND X.trans_date >= ?2 "
                                                       "AND X.trans_date < ?3)")
                                      : QStringLiteral("NULL");
        std::vector<Value> params{Value(s_.h.reportID)};
        if (s_.Is2002Layout())
            params.insert(params.end(), {Day(s_.h.startDate), DayAfter(s_.h.endDate)});
        RecordsetPtr rs;
        if (!Read(*s_.mConnection,
                  QStringLiteral("SELECT r.unique_id, r.original_id, r.original_name_id, r.type_code, r.name_type_code, "
                                 "r.trans_date, r.amount, r.state, %1 AS new_amount FROM %2 r WHERE r.report_id = ?1 "
                                 "ORDER BY r.name_sort, r.original_name_id, r.trans_date, r.amount, r.unique_id")
                      .arg(newAmount, receiptTable(s_)),
                  params, rs))
            return false;
        for (; !rs->eof(); rs->moveNext()) {
            Row r;
            r.id = long(rs->field(0).toLong());
            r.receiptID = long(rs->field(1).toLong());
            r.nameID = rs->field(2).value();
            r.type = rs->field(3).value();
            r.nameType = rs->field(4).value();
            r.day = dayOf(rs->field(5).value());
            r.amount = rs->field(6).value();
            r.state = rs->field(7).text();
            r.newAmount = rs->field(8).value();
            rows.push_back(std::move(r));
        }
        return true;
    }

    // ---- sums to date, aggregation, prior receipts ----
    static bool receiptSide(const Row& r) { return !is(r.type, "RFND"); }

    bool sumsAndPriorReceipts(const std::vector<Row>& rows)
    {
        // Every receipt can be summed, or the section ends naming the one that cannot.
        if (!dayOf(s_.h.cycleStartDate))
            cannotSum(rows.front(), tw::err::TypeMismatch,
                      QStringLiteral("lies in a report whose election cycle cannot be worked out (check the committee's "
                                     "election cycle)"));
        std::vector<Windows::Window> windows;
        windows.reserve(rows.size());
        for (const Row& r : rows) {
            if (r.nameID.isNull())
                cannotSum(r, tw::err::InvalidUseOfNull, QStringLiteral("has no contributor"));
            if (!r.day)
                cannotSum(r, tw::err::TypeMismatch, QStringLiteral("has no date"));
            const auto w = windows_.of(r.type, *r.day);
            if (!w)
                cannotSum(r, tw::err::TypeMismatch,
                          QStringLiteral("lies in no election period of the committee (check its organisation date and "
                                         "elections)"));
            windows.push_back(*w);
            if (r.type.isNull())
                continue;   // a row without a type gets nothing more
            const long name = long(r.nameID.toLong());
            sums_.want(receiptSide(r), name, w->startText(), w->endText(), true);
            sums_.want(receiptSide(r), name, s_.h.startDate, s_.h.endDate, false);
        }
        sums_.take();
        // A sum that could not be taken has shown why: no receipt is printed without its figures.
        if (sums_.failed())
            EndAfterBoxShown();

        tw::db::DbConnection& c = s_.db();
        std::set<long> priorsAsked;
        const QString dayBefore = tw::datetext::mdy(dayOf(s_.h.startDate)->addDays(-1));
        // The sums and amounts are written many rows at a time; the earlier receipts inserted
        // between them read none of these columns.
        // On the 2002 tables a row's form number follows from its aggregation: it is written with it.
        const QString aggregated = QStringLiteral("(CASE WHEN v.column4 THEN 1 ELSE t.is_aggregate END)");
        RowUpdates sums = s_.Is2002Layout()
                              ? RowUpdates(c, QStringLiteral("2002_Report_Receipt"),
                                           QStringLiteral("sum_to_date = v.column2, sum_to_date_report = v.column3, "
                                                          "is_aggregate = %1, form_number = %2")
                                               .arg(aggregated, formNumberOf(QStringLiteral("t"), aggregated)),
                                           3)
                              : RowUpdates(c, QStringLiteral("1998_Report_Contributions"),
                                           QStringLiteral("sum_to_date = v.column2, "
                                                          "is_aggregate = CASE WHEN v.column3 THEN 1 ELSE t.is_aggregate END"),
                                           2);
        RowUpdates amounts(c, QStringLiteral("2002_Report_Receipt"), QStringLiteral("amount = v.column2"), 1);
        bool ok = true;
        for (size_t i = 0; i < rows.size() && ok; ++i) {
            const Row& r = rows[i];
            const Windows::Window& w = windows[i];
            ReportProgress(caption(), long(i) + 1, long(rows.size()));
            if (!r.type.isNull())
                ok = sumRow(sums, r, w, priorsAsked, dayBefore);
            if (ok && qualifying_ && s_.Is2002Layout())
                amounts.add(r.id, {r.newAmount.isNull() ? r.amount : Value(modDBCalulate::MoneyOf(r.newAmount))});
        }
        if (!ok || !sums.write() || !amounts.write())
            return false;
        return true;
    }

    bool sumRow(RowUpdates& updates, const Row& r, const Windows::Window& w, std::set<long>& asked,
                const QString& dayBefore)
    {
        const long name = long(r.nameID.toLong());
        const auto first = sums_.of(receiptSide(r), name, w.startText(), w.endText(), true);
        const auto second = sums_.of(receiptSide(r), name, s_.h.startDate, s_.h.endDate, false);
        // Every figure wanted was had (a failed one ended the section before).
        if (!first || !second)
            return false;
        const EarlierReceipts::Sums sums{second->toDate, first->period, second->period};
        const Currency sumToDate = EarlierReceipts::SumToDate(*r.day, sums);
        const bool aggregated =
            ReceiptsInAggregate::Listed(r.type, r.nameType, r.state, *r.day, r.amount, sums, s_.h.showAllReceipts);
        if (s_.Is2002Layout())
            updates.add(r.id, {Value(sumToDate), Value(sums.period), Value(aggregated)});
        else
            updates.add(r.id, {Value(sumToDate), Value(aggregated)});
        if (!s_.Is2002Layout() || !EarlierReceipts::PassedTheLimit(r.type, r.nameType, r.state, *r.day, sums))
            return true;
        // A contributor's earlier receipts are carried in once, over the window of the first of
        // their receipts (by its day) that passed the limit: the cycle's before 2007, the election
        // period's from then on.
        if (!asked.insert(name).second)
            return true;
        return InsertReceipts(s_, s_.h.reportID, s_.h.committeeID,
                              EarlierReceipts::WindowStart(*r.day, s_.h.cycleStartDate, w.startText()), dayBefore, name,
                              sumToDate, sums.period);
    }

    // The endorsers and forgivers: the sums of each one's own name over the window of the
    // receipt row it hangs under. One without a name, or whose receipt row is gone, has none.
    bool detailSums()
    {
        RecordsetPtr rs;
        if (!Read(*s_.mConnection,
                  QStringLiteral("SELECT RI.unique_id, RI.original_name_id, R.trans_date, R.type_code "
                                 "FROM \"2002_Report_Receipt_Individual\" RI "
                                 "LEFT JOIN \"2002_Report_Receipt\" R ON RI.report_receipt_id = R.unique_id "
                                 "WHERE RI.report_id = ? ORDER BY RI.amount, RI.unique_id"),
                  {Value(s_.h.reportID)}, rs))
            return false;
        struct Detail {
            long id;
            long name;
            QDate day;
            Windows::Window window;
        };
        std::vector<Detail> details;
        for (; !rs->eof(); rs->moveNext()) {
            const Value name = rs->field(1).value();
            const auto day = dayOf(rs->field(2).value());
            if (name.isNull() || !day)
                continue;
            const auto w = windows_.of(rs->field(3).value(), *day);
            if (!w)
                continue;
            details.push_back({long(rs->field(0).toLong()), long(name.toLong()), *day, *w});
            sums_.want(true, details.back().name, w->startText(), w->endText(), true);
            sums_.want(true, details.back().name, s_.h.startDate, s_.h.endDate, false);
        }
        if (details.empty())
            return true;
        sums_.take();
        if (sums_.failed())
            EndAfterBoxShown();
        tw::db::DbConnection& c = s_.db();
        for (const Detail& d : details) {
            const auto first = sums_.of(true, d.name, d.window.startText(), d.window.endText(), true);
            const auto second = sums_.of(true, d.name, s_.h.startDate, s_.h.endDate, false);
            if (!first || !second)
                return false;
            Execute(c, QStringLiteral("UPDATE \"2002_Report_Receipt_Individual\" SET sum_to_date = ? WHERE unique_id = ?"),
                    {Value(EarlierReceipts::SumToDate(d.day, {second->toDate, first->period, second->period})),
                     Value(d.id)});
        }
        return true;
    }

    // ---- form numbers ----
    // A row's form line on the 2002 tables, over the row alias `a`; `aggregated`, when given, is the
    // expression of its aggregation flag's new value.
    static QString formNumberOf(const QString& a, const QString& aggregated = {})
    {
        const QString type = CommitteeType();
        return type == u"527"   ? QStringLiteral("'2330'")
               : type == u"IXE" ? QStringLiteral("'2210B'")
                                : ReceiptFormNumberSql(a, {}, aggregated);
    }

    // The rows the sums did not number: the earlier receipts they brought in, and rows without a type.
    bool formNumbers()
    {
        tw::db::DbConnection& c = s_.db();
        return Execute(c,
                       QStringLiteral("UPDATE \"2002_Report_Receipt\" SET form_number = %1 "
                                      "WHERE report_id = ? AND form_number IS NULL")
                           .arg(formNumberOf(QStringLiteral("\"2002_Report_Receipt\""))),
                       {Value(s_.h.reportID)})
            .isEmpty();
    }

    // The 1998 schedules print no form lines, but the summary totals each of its lines from these
    // rows as it does from the 2002 tables: by the same rules, with no line for the rows those
    // tables do not take (forgiven loans that refer to no loan, receipts that refer to another
    // receipt: no form number at all) and the support line only where the support schedule would
    // be built.
    bool formNumbers1998()
    {
        const QString table = QStringLiteral("\"1998_Report_Contributions\"");
        const QString type = CommitteeType();
        const QString rules = type == u"527"   ? QStringLiteral("'2330'")
                              : type == u"IXE" ? QStringLiteral("'2210B'")
                                               : ReceiptFormNumberSql(table, QStringLiteral("0"));
        const bool support = !s_.h.parentEntityName.isEmpty() && !IsSpecialReport(s_) && !IsEntityCommittee();
        tw::db::DbConnection& c = s_.db();
        return Execute(c,
                       QStringLiteral("UPDATE %1 SET form_number = CASE "
                                      "WHEN type_code = 'FRLN' AND ifnull(receipt_link, 0) < 1 THEN NULL "
                                      "WHEN type_code <> 'FRLN' AND ifnull(receipt_link, 0) >= 1 THEN NULL "
                                      "WHEN type_code = 'ADSP' AND ?2 <> 0 THEN '1710' "
                                      "ELSE %2 END WHERE report_id = ?1")
                           .arg(table, rules),
                       {Value(s_.h.reportID), Value(support)})
            .isEmpty();
    }

    // ---- pages and entries ----
    bool pages();

    ReportTablesState& s_;
    Windows windows_;
    SumsToDate sums_;
    bool qualifying_;
};

// The receipts of one form line, walked in print order: consecutive receipts of one contributor
// in one election period become one entry of up to linesPerEntry lines (the further ones copied
// into the entry's first row, their own rows marked deleted), entries fill pages, and each page
// and the whole line get their totals.
bool Receipts::pages()
{
    RecordsetPtr rs;
    if (!Read(*s_.mConnection,
              QStringLiteral("SELECT unique_id, original_id, original_name_id, form_number, trans_date, amount, Balance, "
                             "is_prior, account_code, payment_form_code, payment_form_desc, payment_number, description, "
                             "original_id2, original_id3 "
                             "FROM \"2002_Report_Receipt\" WHERE report_id = ? "
                             "ORDER BY form_number, name_sort, original_name_id, trans_date, amount, unique_id"),
              {Value(s_.h.reportID)}, rs))
        return false;
    if (rs->eof())
        return true;
        // The further receipts of an entry go into its first row's slots, written at the end of the
    // pass; nothing in it reads them.
    ExtraLines extraLines(s_.db(), "2002_Report_Receipt", 2, 3);

    const int reportYear = s_.h.year.toInt();
    const clsCommitteeInfo& committee = modGlobal::CommitteeInfo();
    std::map<QDate, QString> electionStarts;

    QString currentForm;
    PageLayout layout;
    long page = 1;
    long highestPage = 1;
    Currency pageAmount;
    Currency formTotal;
    long entriesOnPage = 1;   // the place of the next entry on the page
    long linesInEntry = 1;
    long order = 1;
    long head = 0;
    long headContributor = -1;
    long previousRow = 0;
    long previousContributor = -1;
    QString previousElectionStart = QStringLiteral("01/01/1900");
    // Each page's amount and each line's total are written when the pass ends, on the rows placed
    // on it (the total on every row of its line); rows printed within an earlier row's entry are
    // marked then too. Nothing in the pass reads them.
    PageAmounts pageAmounts(s_, kReceiptRows);
    auto closeForm = [&] {
        pageAmounts.add(currentForm, page, pageAmount);
        pageAmounts.total(currentForm, highestPage, formTotal);
        return true;
    };

    const long total = rs->rowCount();
    for (long done = 0; !rs->eof(); rs->moveNext(), ++done) {
        ReportProgress(caption(), done + 1, total);
        const long id = long(rs->field(0).toLong());
        extraLines.known(id, {rs->field(13).value(), rs->field(14).value()});
        const Value nameValue = rs->field(2).value();
        const QString form = rs->field(3).text();
        const auto day = dayOf(rs->field(4).value());
        if (nameValue.isNull() || !day) {
            Row r;
            r.receiptID = long(rs->field(1).toLong());
            r.day = day;
            r.amount = rs->field(5).value();
            if (nameValue.isNull())
                cannotSum(r, tw::err::InvalidUseOfNull, QStringLiteral("has no contributor"));
            cannotSum(r, tw::err::TypeMismatch, QStringLiteral("has no date"));
        }
        const long contributor = long(nameValue.toLong());
        bool merged = false;

        if (form != currentForm) {
            layout = ReceiptPageLayout(form, reportYear, qualifying_);
            if (!currentForm.isEmpty() && !closeForm())
                return false;
            // A line of one entry a page starts before page 1: its first entry's page break
            // brings it there.
            page = layout.entriesPerPage == 1 ? 0 : 1;
            highestPage = 1;
            pageAmount = formTotal = Currency();
            entriesOnPage = linesInEntry = 1;
            headContributor = previousContributor = -1;
            previousElectionStart = QStringLiteral("01/01/1900");
        }

        auto found = electionStarts.find(*day);
        if (found == electionStarts.end())
            found = electionStarts.emplace(*day, committee.GetElectionStartDate(tw::datetext::mdy(*day), s_.h.startDate)).first;
        const QString& electionStart = found->second;

        const bool continues = contributor == previousContributor && electionStart == previousElectionStart
                               && layout.linesPerEntry != 1 && linesInEntry < layout.linesPerEntry;
        if (continues) {
            if (headContributor != previousContributor) {
                head = previousRow;
                headContributor = previousContributor;
            }
            if (extraLines.add(head, ExtraReceiptValues(long(rs->field(1).toLong()), rs->field(7).toBool(),
                                                        rs->field(5).value(), rs->field(8).value(), rs->field(9).value(),
                                                        rs->field(10).value(), rs->field(11).value(),
                                                        rs->field(4).value(), rs->field(12).value()))) {
                pageAmounts.within(id, form);
                ++linesInEntry;
                merged = true;
            } else {
                head = id;
            }
        } else {
            if (contributor == previousContributor)
                head = id;
            if (entriesOnPage == layout.entriesPerPage + 1 || layout.entriesPerPage == 1) {
                pageAmounts.add(form, page, pageAmount);
                ++page;
                highestPage = page;
                entriesOnPage = 1;
                pageAmount = Currency();
            }
        }

        // A prior receipt is printed but not counted; an outstanding loan counts what is owed.
        const Value isPrior = rs->field(7).value();
        Value counted;
        if (isPrior.isNull())
            counted = rs->field(5).value();
        else if (!isPrior.toBool())
            counted = form == u"1430" ? rs->field(6).value() : rs->field(5).value();
        if (!counted.isNull()) {
            pageAmount += counted.toCurrency();
            formTotal += counted.toCurrency();
        }

        if (!merged) {
            pageAmounts.placed(id, form, page, order);
            ++entriesOnPage;
            linesInEntry = 1;
        }
        previousRow = id;
        previousContributor = contributor;
        previousElectionStart = electionStart;
        currentForm = form;
        ++order;
    }
    // A failed statement ends the pass, and what it wrote is undone.
    if (!closeForm() || !extraLines.write() || !pageAmounts.write())
        return false;
    return true;
}

}

bool CRT_Receipts(ReportTablesState& s)
{
    if (s.h.reportCode == u"CIX")
        return true;
    // The sums to date are asked once for the section, also when it runs outside a rebuild.
    const modDBCalulate::SumToDateConnection sums;
    return Receipts(s).run();
}

}
