// The receipt schedules: the period's receipts with their sums to date and aggregation, the
// earlier receipts of contributors who passed the itemisation limit in the period, loans with
// their endorsers and forgivers, forgiven and outstanding loans, every row's form line, the page
// pass that lays the lines out in entries and pages with their totals, and the level names.
//
// The section reads its rows from the books as a set (the period's receipts and forgiven loans and
// the loans owed at its end in one statement, the earlier receipts in another), takes the sums to
// date of all their names together, works out every row's sums, aggregation, form line, net
// amount, page, order and further lines in memory, in the order the schedules print them, and then
// writes each row once with its final values: a handful of statements whatever the quarter holds.
// Every step reads and writes on the build's connection, inside its transaction.
#include "AppError.h"
#include "ControlFormats.h"
#include "DateText.h"
#include "EarlierReceipts.h"
#include "FormVersionCode.h"
#include "OutstandingLoans.h"
#include "PrintColumns.h"
#include "QualifyingContributions.h"
#include "ReceiptSums.h"
#include "ReceiptsInAggregate.h"
#include "ReportTablesCommon.h"
#include "ReportTablesReceipts.h"
#include "ReportTablesSections.h"
#include "ReportTablesState.h"
#include "clsCommitteeInfo.h"
#include "modDBCalulate.h"
#include "modGlobal.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>

using tw::Currency;
using tw::Value;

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

// ---- the order the schedules print in, kept in memory ----

// Where an ORDER BY puts a stored value under the BINARY collation: nulls first, then numbers by
// their value (money as the ten-thousandths it is stored as), then texts by their UTF-8 bytes,
// then anything else.
struct StoredOrder {
    int rank = 0;
    long double number = 0;
    QByteArray bytes;

    StoredOrder() = default;
    explicit StoredOrder(const Value& v)
    {
        switch (v.type()) {
        case Value::Type::Null: rank = 0; break;
        case Value::Type::Bool:
        case Value::Type::Int: rank = 1, number = (long double)v.toLong(); break;
        case Value::Type::Double: rank = 1, number = (long double)v.toDouble(); break;
        case Value::Type::Currency: rank = 1, number = (long double)v.toCurrency().raw(); break;
        case Value::Type::Date: rank = 2, bytes = tw::datetext::storage(*v.toDate()).toUtf8(); break;
        case Value::Type::Text: rank = 2, bytes = v.asText()->toUtf8(); break;
        case Value::Type::Bytes: rank = 3; break;
        }
    }
    bool atMostZero() const { return rank == 1 && number <= 0; }
};

int compare(const StoredOrder& a, const StoredOrder& b)
{
    if (a.rank != b.rank)
        return a.rank < b.rank ? -1 : 1;
    if (a.rank == 1)
        return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    return a.bytes.compare(b.bytes);
}

// A code as the print tables' columns (which compare without case) match it against the
// rules' upper-case codes.
Value upperCase(const Value& v)
{
    if (v.isNull())
        return v;
    QString t = v.text();
    for (QChar& ch : t)
        if (ch >= u'a' && ch <= u'z')
            ch = QChar(ch.unicode() - (u'a' - u'A'));
    return Value(t);
}

// "receipt 1234 of 02/01/2024 for $20.00": what the treasurer finds the receipt by.
QString describe(long receiptID, const std::optional<QDate>& day, const Value& amount)
{
    return QStringLiteral("receipt %1 of %2 for %3")
        .arg(receiptID)
        .arg(day ? tw::datetext::mdy(*day) : QStringLiteral("no date"),
             amount.isNull() ? QStringLiteral("no amount") : modControlFuns::FormatMoney(amount.toCurrency().toString()));
}

// A receipt the sums cannot be worked out for ends the section with a box that names it.
[[noreturn]] void cannotSum(long receiptID, const std::optional<QDate>& day, const Value& amount, long number,
                            const QString& why)
{
    QString text = describe(receiptID, day, amount);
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

    // Its days' texts as the sums are asked for them (made once per window).
    struct Window {
        QString startText;
        QString endText;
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
        const QDate last = end < *end_ ? end : *end_;
        return Window{tw::datetext::mdy(start), tw::datetext::mdy(last)};
    }

    std::optional<QDate> end_;
    std::map<QDate, std::optional<Window>> elections_;
};

// A receipt print row as the section works it out, with what it is written with (out).
struct Row {
    ReceiptRowKind kind = ReceiptRowKind::Window;
    long seq = 0;           // its place among the rows of its kind as they are written
    long contributor = 0;   // its contributor's place in name-sort order (name_sort, original_name_id)
    Value nameID;
    Value type;
    Value nameType;
    QString state;
    Value date;             // as its date column reads
    std::optional<QDate> day;
    Value amount;           // as its money column reads, before a qualifying report's net amount
    Value written;          // the same as written
    StoredOrder storedDate;
    StoredOrder storedAmount;   // the amount as written, where the schedules order it
    Value newAmount;        // what the period's expenditures that refer to it left of it
    Value receiptLink;
    std::optional<Windows::Window> window;
    bool gone = false;      // deleted at the end: a qualifying report's row with nothing left
    int extraLines = 0;     // the further lines its entry holds
    QByteArray formOrder;
    ReceiptRowValues out;
};

// The section's rows, in the order read, made in place in blocks: a large quarter's rows are
// neither allocated one by one nor moved as more are read.
using Rows = RowStore<Row>;

// A receipt's own columns, which the period's rows and the earlier receipts each select under the
// same names, first: the receipt, its contributor, its type, the contributor's name type and
// state, the date as read and as stored, the amount as read and as stored.
enum ReceiptColumn { kID, kNameID, kType, kNameType, kState, kDate, kStoredDate, kAmount, kStoredAmount, kOwnColumns };
// Their names, then those of the columns a statement selects besides them.
std::vector<const char*> receiptColumns(std::initializer_list<const char*> more)
{
    std::vector<const char*> names{"unique_id", "Name_ID", "type_code", "name_type_code", "m_state",
                                   "trans_date", "stored_date", "Amount", "stored_amount"};
    names.insert(names.end(), more);
    return names;
}

void readReceipt(Row& r, ResultColumns& at, tw::db::Recordset& rs)
{
    r.out.receiptID = long(at(rs, kID).toLong());
    r.nameID = at(rs, kNameID).value();
    r.type = at(rs, kType).value();
    r.nameType = at(rs, kNameType).value();
    r.state = at(rs, kState).text();
    r.date = at(rs, kDate).value();
    r.day = dayOf(r.date);
    r.storedDate = StoredOrder(at(rs, kStoredDate).value());
    r.amount = r.written = at(rs, kAmount).value();
    r.storedAmount = StoredOrder(at(rs, kStoredAmount).value());
}

// An endorser of one of the period's loans.
struct Endorsement {
    long id;
    Value name;
    size_t loan;   // the loan's row
};

class Receipts {
public:
    explicit Receipts(ReportTablesState& s)
        : s_(s), windows_(s), sums_(s.h.committeeID, s.h.cycleStartDate), qualifying_(isQualifyingReport(s)),
          netAmounts_(qualifying_ && s.Is2002Layout()), committeeType_(CommitteeType()),
          support_(!s.h.parentEntityName.isEmpty() && !IsSpecialReport(s) && !IsEntityCommittee())
    {
    }

    bool run()
    {
        Rows rows;
        readRows(rows);
        if (rows.empty())
            return true;
        std::vector<Endorsement> endorsements;
        if (!sumsAndPriorReceipts(rows, endorsements))
            return false;
        if (s_.Is2002Layout())
            pages(rows);
        loanBalances(rows);
        return write(rows, endorsements);
    }

private:
    // ---- the rows ----
    // The period's receipts of the layout's table, then (2002 tables) its forgiven loans and the
    // loans owed at its end, in the order the rows are summed: name_sort, contributor, date,
    // amount, then the order they are written in.
    void readRows(Rows& rows)
    {
        const QString nameSort = PrintColumns::ForName(QStringLiteral("ni")).nameSort;
        // ?1 the committee, ?2 the first day, ?3 the day after the last. The contributor is the
        // name the book holds: a receipt whose name row is gone has none, and ends the build as
        // one without a contributor does.
        const QString columns = QStringLiteral(
            "r.unique_id AS unique_id, ni.unique_id AS Name_ID, %1 AS type_code, ni.name_type_code, ni.m_state, "
            "r.trans_date AS trans_date, +r.trans_date AS stored_date, r.Amount AS Amount, +r.Amount AS stored_amount, "
            "%2 AS new_amount, r.receipt_link, %3 AS forgiven, %4 AS repaid, %5 AS name_sort "
            "FROM receipts r LEFT JOIN name_info ni ON r.Name_ID = ni.unique_id ");
        // What is left of the receipt after the period's expenditures that refer to it (null when
        // none does): only a qualifying report counts it.
        const QString newAmount = netAmounts_ ? QualifyingContributions::LeftAfterRefundsSql(
                                                    QStringLiteral("r"), QStringLiteral("?2"), QStringLiteral("?3"))
                                              : QStringLiteral("NULL");
        const QString inWindow = QStringLiteral("WHERE r.Committee_id = ?1 AND r.trans_date >= ?2 AND r.trans_date < ?3");
        QString sql;
        sql = QStringLiteral("SELECT 0 AS kind, ")
              + columns.arg(QStringLiteral("r.type_code"), newAmount, QStringLiteral("NULL"), QStringLiteral("NULL"), nameSort)
              + inWindow;
        if (!s_.Is1998Layout()) {
            // The 2002 table takes neither forgiven loans nor receipts that refer to another
            // receipt among the window's receipts, and a forgiven loan only when it refers to one.
            sql += QStringLiteral(" AND r.type_code <> 'FRLN' AND (r.receipt_link IS NULL OR r.receipt_link < 1) "
                                   "UNION ALL SELECT 1, ")
                  + columns.arg(QStringLiteral("'FRLN'"), newAmount, QStringLiteral("NULL"), QStringLiteral("NULL"), nameSort)
                  + inWindow
                  + QStringLiteral(" AND r.type_code = 'FRLN' AND r.receipt_link IS NOT NULL AND r.receipt_link > 0");
            // Each loan of the committee dated by the report's end, with what of it was forgiven and
            // what was repaid by then, as the summary's loans outstanding count them. Those still
            // owed are kept below.
            const OutstandingLoans::Marks loans{QStringLiteral("?1"), QStringLiteral("?3")};
            if (!IsSpecialReport(s_) && !IsEntityCommittee())
                sql += QStringLiteral(" UNION ALL SELECT 2, ")
                       + columns.arg(QStringLiteral("r.type_code"), QStringLiteral("NULL"),
                                     OutstandingLoans::Forgiven(QStringLiteral("r"), loans),
                                     OutstandingLoans::Repaid(QStringLiteral("r"), loans), nameSort)
                       + QStringLiteral("WHERE ") + OutstandingLoans::Loans(QStringLiteral("r"), loans);
        }
        sql += QStringLiteral(" ORDER BY name_sort COLLATE NOCASE, Name_ID, trans_date, Amount, kind, unique_id");
        Value lastName;
        long contributor = 0;
        enum { kKind = kOwnColumns, kNewAmount, kReceiptLink, kForgiven, kRepaid };
        ResultColumns at(receiptColumns({"kind", "new_amount", "receipt_link", "forgiven", "repaid"}));
        ReadEach(s_.db(), sql, {Value(s_.h.committeeID), Day(s_.h.startDate), DayAfter(s_.h.endDate)},
                 [&](tw::db::Recordset& rs) {
                     const auto kind = ReceiptRowKind(at(rs, kKind).toLong());
                     std::optional<Currency> owed;
                     if (kind == ReceiptRowKind::OutstandingLoan) {
                         // A loan whose row is not written would print as paid off.
                         owed = OutstandingLoans::Owed(at(rs, kAmount).value(), at(rs, kForgiven).value(),
                                                       at(rs, kRepaid).value());
                         if (!owed)
                             return;
                     }
                     Row& r = rows.add();
                     r.kind = kind;
                     if (owed)
                         r.out.balance = Value(*owed);
                     readReceipt(r, at, rs);
                     if (r.nameID.isNull() || lastName.isNull() || r.nameID.toLong() != lastName.toLong())
                         ++contributor;
                     lastName = r.nameID;
                     r.contributor = contributor;
                     r.newAmount = at(rs, kNewAmount).value();
                     r.receiptLink = at(rs, kReceiptLink).value();
                 });
        // The order the rows are written in: a kind's rows by name_sort, contributor, date and
        // receipt; the owed loans by date and loan.
        std::vector<Row*> written;
        for (Row& r : rows)
            written.push_back(&r);
        std::sort(written.begin(), written.end(), [](const Row* a, const Row* b) {
            if (a->kind != b->kind)
                return a->kind < b->kind;
            if (a->kind != ReceiptRowKind::OutstandingLoan && a->contributor != b->contributor)
                return a->contributor < b->contributor;
            if (const int c = compare(a->storedDate, b->storedDate))
                return c < 0;
            return a->out.receiptID < b->out.receiptID;
        });
        for (size_t i = 0; i < written.size(); ++i)
            written[i]->seq = long(i);
    }

    // ---- sums to date, aggregation, form lines, prior receipts ----
    static bool receiptSide(const Row& r) { return !is(r.type, "RFND"); }

    // The form line of a row of the 2002 tables.
    // The rules are asked once for each kind of row the report holds.
    QString formOf(const Value& type, bool aggregated, const Value& nameType, bool outstanding)
    {
        if (committeeType_ == u"527")
            return QString::fromLatin1(k527ReceiptForm);
        if (committeeType_ == u"IXE")
            return QString::fromLatin1(kIXEReceiptForm);
        const Value t = upperCase(type), n = upperCase(nameType);
        const auto key = std::tuple{t.isNull(), t.text(), aggregated, n.isNull(), n.text(), outstanding};
        auto found = forms_.find(key);
        if (found == forms_.end())
            found = forms_.emplace(key, ReceiptFormNumber(t, aggregated, n, Value(outstanding ? 1 : 0))).first;
        return found->second;
    }

    // The 1998 schedules print no form lines, but the summary totals each of its lines from these
    // rows as it does from the 2002 tables: by the same rules, with no line for the rows those
    // tables do not take (forgiven loans that refer to no loan, receipts that refer to another
    // receipt: no form number at all) and the support line only where the support schedule would
    // be built.
    Value formOf1998(const Row& r, bool aggregated)
    {
        // ifnull(receipt_link, 0) >= 1, a text compared with a number counting as more.
        const Value& link = r.receiptLink;
        const bool linked = link.type() == Value::Type::Text || (!link.isNull() && StoredOrder(link).number >= 1);
        if (sameCode(r.type, "FRLN") && !linked)
            return Value();
        if (!r.type.isNull() && !sameCode(r.type, "FRLN") && linked)
            return Value();
        if (sameCode(r.type, "ADSP") && support_)
            return Value(QStringLiteral("1710"));
        return Value(formOf(r.type, aggregated, r.nameType, false));
    }

    // A contributor who passed the limit in the period, and the window of the earlier receipts
    // carried in for them.
    struct PriorWindow {
        long name;
        Value start;
        Currency sumToDate;
        Currency sumToDateReport;
    };

    bool sumsAndPriorReceipts(Rows& rows, std::vector<Endorsement>& endorsements)
    {
        // Every receipt can be summed, or the section ends naming the one that cannot.
        if (!dayOf(s_.h.cycleStartDate))
            cannotSum(rows[0].out.receiptID, rows[0].day, rows[0].amount, tw::err::TypeMismatch,
                      QStringLiteral("lies in a report whose election cycle cannot be worked out (check the committee's "
                                     "election cycle)"));
        for (Row& r : rows) {
            if (r.nameID.isNull())
                cannotSum(r.out.receiptID, r.day, r.amount, tw::err::InvalidUseOfNull, QStringLiteral("has no contributor"));
            if (!r.day)
                cannotSum(r.out.receiptID, r.day, r.amount, tw::err::TypeMismatch, QStringLiteral("has no date"));
            r.window = windows_.of(r.type, *r.day);
            if (!r.window)
                cannotSum(r.out.receiptID, r.day, r.amount, tw::err::TypeMismatch,
                          QStringLiteral("lies in no election period of the committee (check its organisation date and "
                                         "elections)"));
            // A qualifying report counts what the period's refunds left of each receipt, and
            // drops the rows with nothing left.
            if (netAmounts_) {
                r.out.netAmount = r.newAmount.isNull() ? r.amount : Value(modDBCalulate::MoneyOf(r.newAmount));
                r.written = r.out.netAmount;
                r.storedAmount = StoredOrder(r.written);
                r.gone = r.storedAmount.atMostZero();
            }
            if (r.type.isNull())
                continue;   // a row without a type gets nothing more
            const long name = long(r.nameID.toLong());
            sums_.want(receiptSide(r), name, r.window->startText, r.window->endText, true);
            sums_.want(receiptSide(r), name, s_.h.startDate, s_.h.endDate, false);
        }
        // The endorsers of the period's loans are summed over their own names, each over the
        // window of the loan it endorses (a loan the report drops has none).
        if (s_.Is2002Layout())
            readEndorsements(rows, endorsements);
        sums_.take();
        // A sum that could not be taken has shown why: no receipt is printed without its figures.
        if (sums_.failed())
            EndAfterBoxShown();

        std::vector<PriorWindow> priors;
        std::set<long> priorsAsked;
        const bool showsEveryReceipt = ReceiptsInAggregate::ShowsEveryReceipt(s_.h);
        for (size_t i = 0; i < rows.size(); ++i) {
            Row& r = rows[i];
            ReportProgress(caption(), long(i) + 1, long(rows.size()));
            bool aggregated = false;
            if (!r.type.isNull()) {
                const auto sums = sumsOf(receiptSide(r), long(r.nameID.toLong()), *r.window);
                if (!sums)
                    return false;   // every figure wanted was had (a failed one ended the section above)
                const Currency sumToDate = EarlierReceipts::SumToDate(*r.day, *sums);
                aggregated = ReceiptsInAggregate::Listed(r.type, r.nameType, r.state, *r.day, r.amount, *sums,
                                                         showsEveryReceipt);
                r.out.sumToDate = Value(sumToDate);
                r.out.isAggregate = aggregated;
                if (s_.Is2002Layout()) {
                    r.out.sumToDateReport = Value(sums->period);
                    // A contributor's earlier receipts are carried in once, over the window of the
                    // first of their receipts (by its day) that passed the limit: the cycle's
                    // before 2007, the election period's from then on.
                    const long name = long(r.nameID.toLong());
                    if (EarlierReceipts::PassedTheLimit(r.type, r.nameType, r.state, *r.day, *sums)
                        && priorsAsked.insert(name).second) {
                        const Value from = Day(EarlierReceipts::WindowStart(*r.day, s_.h.cycleStartDate,
                                                                            r.window->startText));
                        if (from.isNull())
                            return false;
                        priors.push_back({name, from, sumToDate, sums->period});
                    }
                }
            } else if (s_.Is1998Layout()) {
                r.out.sumToDate = Value(Currency());   // the 1998 rows are written with a sum of 0
            }
            r.out.formNumber = s_.Is1998Layout()
                                   ? formOf1998(r, aggregated)
                                   : Value(formOf(r.type, aggregated, r.nameType, r.kind == ReceiptRowKind::OutstandingLoan));
        }
        if (!priors.empty())
            readPriorReceipts(rows, priors);
        return true;
    }

    // The three totals beside a receipt of the name summed over the window.
    std::optional<EarlierReceipts::Sums> sumsOf(bool receiptSide, long name, const Windows::Window& w) const
    {
        const auto first = sums_.of(receiptSide, name, w.startText, w.endText, true);
        const auto second = sums_.of(receiptSide, name, s_.h.startDate, s_.h.endDate, false);
        if (!first || !second)
            return std::nullopt;
        return EarlierReceipts::Sums{second->toDate, first->period, second->period};
    }

    // The endorsements of the period's loan rows the report keeps, each with its name's sums wanted.
    void readEndorsements(const Rows& rows, std::vector<Endorsement>& endorsements)
    {
        std::unordered_map<long, size_t> loans;
        JsonRows ids;
        for (size_t i = 0; i < rows.size(); ++i)
            if (const Row& r = rows[i]; r.kind == ReceiptRowKind::Window && sameCode(r.type, "LOAN") && !r.gone) {
                loans.emplace(r.out.receiptID, i);
                ids.add(Value(r.out.receiptID));
                ids.endRow();
            }
        if (loans.empty())
            return;
        ResultColumns at{"unique_id", "Name_ID", "receipt_id"};
        ReadEach(s_.db(),
                 QStringLiteral("SELECT E.unique_id, E.Name_ID, E.receipt_id FROM receipts_endorsers E "
                                "WHERE E.receipt_id IN (SELECT value ->> 0 FROM json_each(?1))"),
                 {ids.value()}, [&](tw::db::Recordset& rs) {
                     const Value name = at(rs, 1).value();
                     const auto loan = loans.find(long(at(rs, 2).toLong()));
                     if (name.isNull() || loan == loans.end())
                         return;
                     endorsements.push_back({long(at(rs, 0).toLong()), name, loan->second});
                     const Windows::Window& w = *rows[loan->second].window;
                     sums_.want(true, long(name.toLong()), w.startText, w.endText, true);
                     sums_.want(true, long(name.toLong()), s_.h.startDate, s_.h.endDate, false);
                 });
    }

    // The earlier receipts of each contributor who passed the limit, as prior rows carrying the
    // sums of the receipt that passed it: receipts the contributor's sums count, not given in
    // kind, dated in the window, in date order.
    void readPriorReceipts(Rows& rows, const std::vector<PriorWindow>& priors)
    {
        std::unordered_map<long, long> contributors;
        for (const Row& r : rows)
            contributors.emplace(long(r.nameID.toLong()), r.contributor);
        JsonRows windows;
        for (const PriorWindow& p : priors) {
            windows.add(Value(p.name));
            windows.add(p.start);
            windows.endRow();
        }
        // ?1 the committee, ?2 [contributor, first day] of each window, ?3 the period's first day,
        // before which every window ends.
        long seq = 0;
        enum { kWindow = kOwnColumns };
        ResultColumns at(receiptColumns({"k"}));
        ReadEach(s_.db(),
                 QStringLiteral("SELECT A.k AS k, r.unique_id AS unique_id, r.Name_ID AS Name_ID, r.type_code AS type_code, "
                                "ni.name_type_code AS name_type_code, ni.m_state AS m_state, r.trans_date AS trans_date, "
                                "+r.trans_date AS stored_date, r.Amount AS Amount, +r.Amount AS stored_amount "
                                "FROM (SELECT key AS k, value ->> 0 AS name, "
                                "value ->> 1 AS first_day FROM json_each(?2)) A "
                                "CROSS JOIN receipts r ON r.Committee_id = ?1 AND r.Name_ID = A.name "
                                "AND r.trans_date >= A.first_day AND r.trans_date < ?3 "
                                "LEFT JOIN name_info ni ON r.Name_ID = ni.unique_id "
                                "WHERE ni.unique_id = A.name AND r.type_code <> 'FRLN' "
                                "AND (r.receipt_link IS NULL OR r.receipt_link < 1) AND %1 "
                                "ORDER BY A.k, r.trans_date, r.unique_id")
                     .arg(EarlierReceipts::CarriedIn(QStringLiteral("r"))),
                 {Value(s_.h.committeeID), windows.value(), Day(s_.h.startDate)}, [&](tw::db::Recordset& rs) {
                     const PriorWindow& p = priors.at(size_t(at(rs, kWindow).toLong()));
                     Row& r = rows.add();
                     r.kind = ReceiptRowKind::Prior;
                     r.seq = ++seq;
                     readReceipt(r, at, rs);
                     r.contributor = contributors.at(p.name);
                     r.gone = netAmounts_ && r.storedAmount.atMostZero();
                     r.out.isPrior = true;
                     r.out.sumToDate = Value(p.sumToDate);
                     r.out.sumToDateReport = Value(p.sumToDateReport);
                     r.out.formNumber = Value(formOf(r.type, false, r.nameType, false));
                 });
    }

    // The loan's balance as of its own date on each forgiven-loan row (FRLN rows of the 1998
    // table) that names its loan and has a date.
    void loanBalances(Rows& rows)
    {
        std::vector<std::pair<long, QDateTime>> loans;
        std::vector<Row*> forgiven;
        for (Row& r : rows) {
            const bool isForgiven = s_.Is1998Layout() ? sameCode(r.type, "FRLN") : r.kind == ReceiptRowKind::ForgivenLoan;
            if (!isForgiven || r.receiptLink.isNull() || r.date.isNull())
                continue;
            const auto day = r.date.toDate();
            if (!day)
                continue;
            forgiven.push_back(&r);
            loans.emplace_back(long(r.receiptLink.toLong()), *day);
        }
        if (loans.empty())
            return;
        const std::vector<Currency> balances = LoanBalances(loans);
        for (size_t i = 0; i < forgiven.size(); ++i)
            forgiven[i]->out.balance = Value(balances[i]);
    }

    // ---- pages and entries ----
    void pages(Rows& rows);

    // ---- the writes ----
    bool write(const Rows& rows, const std::vector<Endorsement>& endorsements)
    {
        std::map<ReceiptRowKind, std::vector<const Row*>> kinds;
        for (const Row& r : rows)
            kinds[r.kind].push_back(&r);
        for (auto& [kind, list] : kinds) {
            std::sort(list.begin(), list.end(), [](const Row* a, const Row* b) { return a->seq < b->seq; });
            std::vector<const ReceiptRowValues*> values;
            values.reserve(list.size());
            for (const Row* r : list)
                values.push_back(&r->out);
            if (!InsertReceiptRows(s_, kind, values, netAmounts_))
                return false;
        }
        std::map<long, Currency> endorsers;
        for (const Endorsement& e : endorsements) {
            const Row& loan = rows[e.loan];
            const auto sums = sumsOf(true, long(e.name.toLong()), *loan.window);
            if (!sums)
                return false;
            endorsers[e.id] = EarlierReceipts::SumToDate(*loan.day, *sums);
        }
        if (!InsertReceiptIndividuals(s_, s_.h.reportID, s_.h.committeeID, s_.h.startDate, s_.h.endDate,
                                      s_.Is2002Layout() ? &endorsers : nullptr))
            return false;
        if (s_.h.formVersion == FormVersionCode::Forms2003) {
            // The forgiving receipt is the forgiven-loan row's own: its sums are the row's.
            std::map<long, Currency> forgivers;
            for (const Row& r : rows)
                if (r.kind == ReceiptRowKind::ForgivenLoan && !r.gone && !r.out.sumToDate.isNull())
                    forgivers[r.out.receiptID] = r.out.sumToDate.toCurrency();
            if (!InsertForgivenLoanIndividuals(s_, s_.h.reportID, s_.h.committeeID, s_.h.startDate, s_.h.endDate,
                                               &forgivers))
                return false;
        }
        // The rows with nothing left go once their endorsers are written under them.
        if (std::any_of(rows.begin(), rows.end(), [](const Row& r) { return r.gone; }))
            Execute(s_.db(), QStringLiteral("DELETE FROM \"2002_Report_Receipt\" WHERE report_id = ? AND amount <= 0"),
                    {Value(s_.h.reportID)});
        return true;
    }

    ReportTablesState& s_;
    Windows windows_;
    SumsToDate sums_;
    bool qualifying_;
    bool netAmounts_;
    QString committeeType_;
    bool support_;   // administrative support has a line of its own (1998 layout)
    std::map<std::tuple<bool, QString, bool, bool, QString, bool>, QString> forms_;
};

// The receipts of each form line, walked in print order (form_number, name_sort, contributor,
// date, amount, then the order the rows are written in): consecutive receipts of one contributor
// in one election period become one entry of up to linesPerEntry lines (the further ones copied
// into the entry's first row, their own rows marked deleted), entries fill pages, and each page
// and the whole line get their totals.
void Receipts::pages(Rows& rows)
{
    std::vector<Row*> order;
    for (Row& r : rows)
        if (!r.gone) {
            r.formOrder = NoCaseKey(r.out.formNumber.text());
            order.push_back(&r);
        }
    if (order.empty())
        return;
    std::sort(order.begin(), order.end(), [](const Row* a, const Row* b) {
        if (const int c = a->formOrder.compare(b->formOrder))
            return c < 0;
        if (a->contributor != b->contributor)
            return a->contributor < b->contributor;
        if (const int c = compare(a->storedDate, b->storedDate))
            return c < 0;
        if (const int c = compare(a->storedAmount, b->storedAmount))
            return c < 0;
        if (a->kind != b->kind)
            return a->kind < b->kind;
        return a->seq < b->seq;
    });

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
    long number = 1;
    Row* head = nullptr;
    long headContributor = -1;
    Row* previousRow = nullptr;
    long previousContributor = -1;
    QString previousElectionStart = QStringLiteral("01/01/1900");
    // Each page's amount and each line's total reach the rows placed on it (the total every row
    // of its line), once the pass has ended.
    std::map<std::pair<QString, long>, Currency> pageAmounts;
    std::map<QString, std::pair<long, Currency>> totals;
    std::vector<std::pair<Row*, long>> placed;
    auto closeForm = [&] {
        pageAmounts[{currentForm, page}] = pageAmount;
        totals[currentForm] = {highestPage, formTotal};
    };

    const long total = long(order.size());
    for (long done = 0; done < total; ++done) {
        Row& r = *order[size_t(done)];
        ReportProgress(caption(), done + 1, total);
        const QString form = r.out.formNumber.text();
        if (r.nameID.isNull())
            cannotSum(r.out.receiptID, r.day, r.amount, tw::err::InvalidUseOfNull, QStringLiteral("has no contributor"));
        if (!r.day)
            cannotSum(r.out.receiptID, r.day, r.amount, tw::err::TypeMismatch, QStringLiteral("has no date"));
        const long contributor = long(r.nameID.toLong());
        bool merged = false;

        if (form != currentForm) {
            layout = ReceiptPageLayout(form, reportYear, qualifying_);
            if (!currentForm.isEmpty())
                closeForm();
            // A line of one entry a page starts before page 1: its first entry's page break
            // brings it there.
            page = layout.entriesPerPage == 1 ? 0 : 1;
            highestPage = 1;
            pageAmount = formTotal = Currency();
            entriesOnPage = linesInEntry = 1;
            headContributor = previousContributor = -1;
            previousElectionStart = QStringLiteral("01/01/1900");
        }

        auto found = electionStarts.find(*r.day);
        if (found == electionStarts.end())
            found = electionStarts.emplace(*r.day, committee.GetElectionStartDate(tw::datetext::mdy(*r.day), s_.h.startDate))
                        .first;
        const QString& electionStart = found->second;

        const bool continues = contributor == previousContributor && electionStart == previousElectionStart
                               && layout.linesPerEntry != 1 && linesInEntry < layout.linesPerEntry;
        if (continues) {
            if (headContributor != previousContributor) {
                head = previousRow;
                headContributor = previousContributor;
            }
            // The entry's first row holds two further lines at most.
            if (head && head->extraLines < 2) {
                head->out.further[head->extraLines++] = {Value(r.out.receiptID), r.out.isPrior, r.written, r.date};
                r.out.deleteFlag = true;
                ++linesInEntry;
                merged = true;
            } else {
                head = &r;
            }
        } else {
            if (contributor == previousContributor)
                head = &r;
            if (entriesOnPage == layout.entriesPerPage + 1 || layout.entriesPerPage == 1) {
                pageAmounts[{form, page}] = pageAmount;
                ++page;
                highestPage = page;
                entriesOnPage = 1;
                pageAmount = Currency();
            }
        }

        // A prior receipt is printed but not counted; an outstanding loan counts what is owed.
        const Value counted = r.out.isPrior ? Value() : form == u"1430" ? r.out.balance : r.written;
        if (!counted.isNull()) {
            pageAmount += counted.toCurrency();
            formTotal += counted.toCurrency();
        }

        if (!merged) {
            placed.push_back({&r, page});
            r.out.orderNumber = Value(number);
            ++entriesOnPage;
            linesInEntry = 1;
        }
        previousRow = &r;
        previousContributor = contributor;
        previousElectionStart = electionStart;
        currentForm = form;
        ++number;
    }
    closeForm();
    for (const auto& [r, onPage] : placed) {
        r->out.pageCurrent = Value(onPage);
        const auto amount = pageAmounts.find({r->out.formNumber.text(), onPage});
        if (amount != pageAmounts.end())
            r->out.amountPage = Value(amount->second);
    }
    for (Row* r : order) {
        const auto line = totals.find(r->out.formNumber.text());
        if (line != totals.end()) {
            r->out.pageMax = Value(line->second.first);
            r->out.amountMax = Value(line->second.second);
        }
    }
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
