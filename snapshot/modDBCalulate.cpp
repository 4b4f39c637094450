#include "modDBCalulate.h"

#include "AppError.h"
#include "Clock.h"
#include "DateText.h"
#include "ListedDebts.h"
#include "OutstandingLoans.h"
#include "Recordset.h"
#include "SnapshotRows.h"
#include "Transaction.h"
#include "modErrorMgmt.h"
#include "modGlobal.h"

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace modDBCalulate {

namespace {

using tw::Currency;
using tw::Value;

bool run(const QString& sql, const std::vector<Value>& params)
{
    tw::db::RecordsetPtr rs;
    const bool ok = modGlobal::GetData(sql, params, rs);
    if (rs && rs->isOpen())
        rs->close();
    return ok;
}

bool read(const QString& sql, const std::vector<Value>& params, tw::db::RecordsetPtr& rs)
{
    return modGlobal::GetData(sql, params, rs, false, true, false) && rs;
}

// The rows of a statement that reads a whole set of names or loans at once, on `c` (the first
// connection when none is given). Nothing when the book cannot run it as written (an SQLite
// without its JSON functions): the caller then asks one by one, as the rules do. A read that
// fails while the book is read raises: it is never "no rows".
std::optional<tw::db::RecordsetPtr> setRows(const QString& sql, const std::vector<Value>& params,
                                            tw::db::DbConnection* c = nullptr)
{
    tw::db::RecordsetPtr rs;
    QString e;
    bool statement = false;
    if (c) {
        e = c->ExecuteSql(sql, params, rs, true, false);
        statement = c->LastErrorWasStatement();
    } else if (!modGlobal::GetData(sql, params, rs, false, true, false)) {
        e = modGlobal::LastDataError();
        statement = modGlobal::LastDataErrorWasStatement();
    }
    if (e.isEmpty() && rs && rs->isOpen())
        return rs;
    if (!e.isEmpty() && statement)
        return std::nullopt;
    tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"),
                   e.isEmpty() ? QStringLiteral("The query could not be run.") : e);
}

// The day a "mm/dd/yyyy" text (or any date text) names; nothing when it is no date.
std::optional<QDate> dayOf(const QString& text)
{
    const auto d = tw::datetext::parse(text.trimmed());
    if (!d)
        return std::nullopt;
    return d->date();
}

// The bounds of "from D" and "up to D" as the books compare them: a stored time of day on D is
// still D, so "up to D" is "before the next day".
Value from(const QDate& d) { return Value(tw::datetext::make(d)); }
Value upTo(const QDate& d) { return Value(tw::datetext::make(d.addDays(1))); }

Value dateOrNull(const QDateTime& d) { return d.isValid() ? Value(d) : Value(); }

[[noreturn]] void typeMismatch()
{
    tw::raiseError(tw::err::TypeMismatch, QStringLiteral("modDBCalculate"), QStringLiteral("Type mismatch"));
}

QString markReportsHolding(const QString& snapshotTable, const QString& column)
{
    return QStringLiteral("UPDATE comm_report_new SET has_updated_info = 1 WHERE unique_id IN "
                          "(SELECT report_id FROM %1 WHERE %2 = ?)")
        .arg(snapshotTable, column);
}

// The copies that refer to one transaction through linkColumn, then the reports holding them.
bool updateLinkedCopies(const QString& linkColumn, long committeeID, long id, const QDateTime& date, Currency amount)
{
    const Value link(id);
    const std::vector<Value> copy{dateOrNull(date), Value(amount), Value(committeeID), link};
    tw::db::Transaction tx(modGlobal::gDBConnection1);
    for (const char* table : {"receipts", "expenditures"})
        if (!run(QStringLiteral("UPDATE %1 SET original_date = ?, original_amount = ? "
                                "WHERE committee_id = ? AND %2 = ?")
                     .arg(QLatin1String(table), linkColumn),
                 copy))
            return false;
    for (const char* snapshot : {"report_receipt", "report_expenditure"})
        if (!run(markReportsHolding(QLatin1String(snapshot), linkColumn), {link}))
            return false;
    tx.commit();
    return true;
}

// Where a name's sums to date come from: the transactions of one side with the types that are
// not refunds, and the refunds of them on the other side by their link.
struct SumTables {
    QString books, kept, refunds, refundTypes, refundLink;
};
SumTables sumTables(bool receipts)
{
    if (receipts)
        return {QStringLiteral("receipts"), QStringLiteral("'RFND', 'FRLN'"), QStringLiteral("expenditures"),
                QStringLiteral("'RFND', 'LNRP'"), QStringLiteral("receipt_link")};
    return {QStringLiteral("expenditures"), QStringLiteral("'RFND', 'LNRP'"), QStringLiteral("receipts"),
            QStringLiteral("'RFND', 'FRLN'"), QStringLiteral("expenditure_link")};
}

// The condition on a refund's refunded row T that both sum statements apply: a refund counts only
// against a row the sums count. One of a loan repayment, of a refund or of a forgiven loan takes
// nothing off; else a lender whose repayment came back would show a negative sum to date.
QString refundedRowCounts(const QString& kept) { return QStringLiteral("T.type_code NOT IN (%1)").arg(kept); }

// A table of the sums as the books will hold it once the pending transaction (?6 its type, ?7 its
// day, ?8 its amount, ?9 the row it refunds, in refundLink when the sums read it there) is stored:
// the columns the sums read of its rows, and that one.
QString withPending(const QString& table, const QString& refundLink = QString())
{
    const QString link = refundLink.isEmpty() ? QString() : QStringLiteral(", ") + refundLink;
    return QStringLiteral("(SELECT unique_id, committee_id, Name_ID, type_code, trans_date, amount%2 FROM %1 "
                          "UNION ALL SELECT NULL, ?1, ?2, ?6, ?7, ?8%3)")
        .arg(table, link, refundLink.isEmpty() ? QString() : QStringLiteral(", ?9"));
}

// The sums of GetSumToDate into out; the reason when they could not be taken.
std::optional<QString> takeSums(long kind, long committeeID, long nameID, const QString& start2,
                                const QString& endDate, const QString& start1, std::array<Currency, 4>& out,
                                const PendingTransaction* pending = nullptr)
{
    if (kind != 1 && kind != 2)
        return QStringLiteral("There is no sum to date of kind %1.").arg(kind);
    const auto s1 = dayOf(start1), s2 = dayOf(start2), end = dayOf(endDate);
    if (!s1 || !s2 || !end)
        return QStringLiteral("Type mismatch: the sums to date need three dates (\"%1\", \"%2\", \"%3\").")
            .arg(start1, start2, endDate);

    // Kind 1: receipts from the name, less the refunds paid back to it; kind 2: expenditures to
    // the name, less the refunds it paid back. A refund counts only while what it refunds lies in
    // the same window.
    const auto [bookTable, kept, refundTable, refundTypes, refundLink] = sumTables(kind == 1);
    // The pending transaction is a row of the books summed or of their refunds, by its side; no
    // refund refers to it yet, so the refunded rows are the stored ones.
    const bool pendingInBooks = pending && pending->isReceipt == (kind == 1);
    const QString books = pendingInBooks ? withPending(bookTable) : bookTable;
    const QString refunds = pending && !pendingInBooks ? withPending(refundTable, refundLink) : refundTable;
    // ?1 committee, ?2 name, ?3 window 1 start, ?4 window 2 start, ?5 the day after the end.
    const QString gross = QStringLiteral("SELECT %1 AS tag, sum(amount) AS total FROM %2 "
                                         "WHERE committee_id = ?1 AND Name_ID = ?2 AND type_code NOT IN (%3) "
                                         "AND trans_date >= %4 AND trans_date < ?5");
    const QString back = QStringLiteral("SELECT %1, sum(F.amount) FROM %2 F INNER JOIN %3 T ON T.unique_id = F.%4 "
                                        "WHERE F.committee_id = ?1 AND F.Name_ID = ?2 AND F.type_code IN (%5) "
                                        "AND F.trans_date >= %6 AND F.trans_date < ?5 "
                                        "AND T.trans_date >= %6 AND T.trans_date < ?5 AND ")
                         + refundedRowCounts(kept);
    const QString sql = gross.arg(QStringLiteral("1"), books, kept, QStringLiteral("?3"))
                        + QStringLiteral(" UNION ALL ")
                        + gross.arg(QStringLiteral("2"), books, kept, QStringLiteral("?4"))
                        + QStringLiteral(" UNION ALL ")
                        + back.arg(QStringLiteral("3"), refunds, bookTable, refundLink, refundTypes, QStringLiteral("?3"))
                        + QStringLiteral(" UNION ALL ")
                        + back.arg(QStringLiteral("4"), refunds, bookTable, refundLink, refundTypes, QStringLiteral("?4"));
    std::vector<Value> params{Value(committeeID), Value(nameID), from(*s1), from(*s2), upTo(*end)};
    if (pending)
        params.insert(params.end(), {Value(pending->typeCode), from(pending->day), Value(pending->amount)});
    if (pending && !pendingInBooks)
        params.push_back(pending->refundedID > 0 ? Value(pending->refundedID) : Value());
    tw::db::RecordsetPtr rs;
    if (!read(sql, params, rs)) {
        const QString e = modGlobal::LastDataError();
        return e.isEmpty() ? QStringLiteral("The sums to date could not be read.") : e;
    }
    std::array<std::optional<Currency>, 4> found;
    const auto [tagAt, totalAt] = SnapshotRows::columns(*rs, {"tag", "total"});
    for (; !rs->eof(); rs->moveNext()) {
        const int64_t tag = rs->field(tagAt).toLong();
        const Value total = rs->field(totalAt).value();
        if (tag >= 1 && tag <= 4 && !total.isNull())
            found[size_t(tag - 1)] = MoneyOf(total);
    }
    rs->close();
    for (size_t i = 0; i < found.size(); ++i)
        if (found[i])
            out[i] = *found[i];
    return std::nullopt;
}

// The sums of one kind of window: which side, committee, starts, end and pre-program amounts.
struct SumWindow {
    bool isReceipt;
    long committeeID;
    QDate start1, start2, end;
    bool addPreSoftware;
    bool operator<(const SumWindow& o) const
    {
        return std::tie(isReceipt, committeeID, start1, start2, end, addPreSoftware)
               < std::tie(o.isReceipt, o.committeeID, o.start1, o.start2, o.end, o.addPreSoftware);
    }
};

// The sums read while the outermost SumToDateConnection lives (a rebuild asks the same windows for
// the same names in its print tables and again in its snapshot, over books that nothing in it
// changes), and the private connection they are read through without the first one.
struct SharedSumConnection {
    int scopes = 0;
    tw::db::DbConnectionPtr connection;
    std::map<SumWindow, std::unordered_map<long, SumToDateValues>> known;
};
SharedSumConnection& shared()
{
    static SharedSumConnection s;
    return s;
}

// The connection a sum to date reads the amounts from before the program through: the program's
// first one, on which a rebuild writes, so that a rebuild reads and writes in one transaction;
// without it (a caller outside the program's session) a private one, the shared one or `own` for
// this call. Nothing when it does not open.
tw::db::DbConnectionPtr privateConnection(tw::db::DbConnectionPtr& own)
{
    if (modGlobal::gDBConnection1 && modGlobal::gDBConnection1->IsOpen())
        return modGlobal::gDBConnection1;
    SharedSumConnection& s = shared();
    tw::db::DbConnectionPtr& target = s.scopes > 0 ? s.connection : own;
    if (target && target->IsOpen())
        return target;
    if (!modGlobal::SetUpDatabase(target, false)) {
        target.reset();
        return nullptr;
    }
    return target;
}

// The summary sums: rows of (part, label, total); each part's total by its number, Null as 0. All
// three zero when nothing qualifies; a query that fails raises, since its figure would print as
// 0.00 on the summary page and in the filed file.
std::array<Currency, 3> partSums(const QString& sql, const std::vector<Value>& params)
{
    std::array<Currency, 3> parts{};
    const tw::db::RecordsetPtr rs = modGlobal::Query(sql, params);
    const auto [partAt, totalAt] = SnapshotRows::columns(*rs, {"part", "total"});
    for (; !rs->eof(); rs->moveNext()) {
        const int64_t part = rs->field(partAt).toLong();
        if (part >= 1 && part <= 3)
            parts[size_t(part - 1)] = MoneyOf(rs->field(totalAt).value());
    }
    rs->close();
    return parts;
}

}

tw::Currency MoneyOf(const tw::Value& v)
{
    switch (v.type()) {
    case tw::Value::Type::Null: return {};
    case tw::Value::Type::Currency: return v.toCurrency();
    case tw::Value::Type::Int: return tw::Currency::fromRaw(v.toLong());
    case tw::Value::Type::Double: return tw::Currency::fromRaw(int64_t(std::llround(v.toDouble())));
    default: return tw::Currency::parse(v.text()).value_or(tw::Currency());
    }
}

bool UpdateAffectedReport(long committeeID, const QDateTime& date, bool allEarlier)
{
    try {
        // Report periods are whole days: a time of day on the date must not push a report whose
        // period ends that day out of the match.
        const Value day(tw::datetext::make(date.date()));
        QString sql = QStringLiteral("UPDATE comm_report_new "
                                     "SET has_updated_info = 1 "
                                     "WHERE committee_id = ? "
                                     "AND start_date <= ? ");
        std::vector<Value> params{Value(committeeID), day};
        if (!allEarlier) {
            sql += QStringLiteral("AND end_date >= ? ");
            params.push_back(day);
        }
        return run(sql, params);
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("modDBCalculate.UpdateAffectedReport"));
        throw;
    }
}

bool UpdateLinkedReceipts(long committeeID, long receiptID, const QDateTime& date, tw::Currency amount)
{
    try {
        return updateLinkedCopies(QStringLiteral("receipt_link"), committeeID, receiptID, date, amount);
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("modDBCalculate.UpdateLinkedReceipts"));
        throw;
    }
}

bool UpdateLinkedExpenditures(long committeeID, long expenditureID, const QDateTime& date, tw::Currency amount)
{
    try {
        return updateLinkedCopies(QStringLiteral("expenditure_link"), committeeID, expenditureID, date, amount);
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("modDBCalculate.UpdateLinkedExpenditures"));
        throw;
    }
}

bool UpdateLinkedGnSAmount(long committeeID, long gnsID)
{
    try {
        const std::vector<Value> params{Value(gnsID), Value(committeeID)};
        static const QString kShares = QStringLiteral(
            "SELECT RGI.receipt_id FROM receipts_gns_items RGI "
            "WHERE RGI.gns_item_id IN (SELECT unique_id FROM gns_items WHERE gns_id = ?1)");
        tw::db::Transaction tx(modGlobal::gDBConnection1);
        // An event whose last item went is worth nothing.
        if (!run(QStringLiteral("UPDATE gns SET amount = coalesce((SELECT sum(RGI.amount) FROM receipts_gns_items RGI "
                                "WHERE RGI.gns_item_id IN (SELECT unique_id FROM gns_items WHERE gns_id = ?1)), 0) "
                                "WHERE committee_id = ?2 AND unique_id = ?1"),
                 params))
            return false;
        // Every receipt carrying an item of the event, and every receipt of the event (which then
        // may carry none), is worth its own shares of the event's items.
        if (!run(QStringLiteral("UPDATE receipts SET amount = coalesce((SELECT sum(RGI.amount) FROM receipts_gns_items RGI "
                                "WHERE RGI.receipt_id = receipts.unique_id "
                                "AND RGI.gns_item_id IN (SELECT unique_id FROM gns_items WHERE gns_id = ?1)), 0) "
                                "WHERE unique_id IN (")
                     + kShares
                     + QStringLiteral(") OR (committee_id = ?2 AND gns_link = ?1 AND type_code = 'GNS')"),
                 params))
            return false;
        if (!run(markReportsHolding(QStringLiteral("report_gns"), QStringLiteral("original_id")), {Value(gnsID)}))
            return false;
        tx.commit();
        return true;
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("modDBCalculate.UpdateLinkedGnSAmount"));
        throw;
    }
}

namespace {

// The recompute of RecomputeDebt, without its re-raise: each caller names itself on an error.
DebtRecompute recomputeDebt(long debtID, const QString& asOfDate, const DebtFromBook& book)
{
    const auto day = dayOf(asOfDate);
    if (!day)
        typeMismatch();
    // Current on the day: effective before the next day, not expired by the day.
    const Value thisDay = from(*day);
    const Value nextDay = upTo(*day);
    const Value debt(debtID);

    tw::db::Transaction tx(modGlobal::gDBConnection1);
    tw::db::RecordsetPtr rs;
    // A debt with no row current on the day has nothing to recompute.
    if (!read(QStringLiteral("SELECT Committee_id, type_code, begin_balance, amount_incurred, amount_paid, End_balance "
                             "FROM debts WHERE unique_id = ? AND date_effective < ? "
                             "AND (date_expire IS NULL OR date_expire > ?)"),
              {debt, nextDay, thisDay}, rs))
        return DebtRecompute::Failed;
    if (rs->eof())
        return DebtRecompute::NothingToRecompute;
    const long committee = long(rs->field(QStringLiteral("Committee_id")).toLong());
    const QString type = rs->text(QStringLiteral("type_code"));
    const Value heldIncurred = rs->value(QStringLiteral("amount_incurred"));
    const Value heldPaid = rs->value(QStringLiteral("amount_paid"));
    const Value heldEnd = rs->value(QStringLiteral("End_balance"));
    const Currency begin = MoneyOf(rs->value(QStringLiteral("begin_balance"))).rounded(2);
    rs->close();

    QString payments;
    DebtPaid paidFrom = book.paid;
    if (paidFrom == DebtPaid::OfItsType)
        paidFrom = type.compare(QLatin1String("TO"), Qt::CaseInsensitive) == 0   ? DebtPaid::Receipts
                   : type.compare(QLatin1String("BY"), Qt::CaseInsensitive) == 0 ? DebtPaid::Expenditures
                                                                                : DebtPaid::AsHeld;
    if (paidFrom == DebtPaid::Receipts)
        payments = QStringLiteral("receipts");
    else if (paidFrom == DebtPaid::Expenditures)
        payments = QStringLiteral("expenditures");
    Currency paid = MoneyOf(heldPaid).rounded(2);
    if (!payments.isEmpty()) {
        // Every payment linked to the debt and current on the day, whatever its committee.
        if (!read(QStringLiteral("SELECT sum(amount) AS paid FROM ") + payments
                      + QStringLiteral(" WHERE debt_link = ? AND date_effective < ? "
                                       "AND (date_expire IS NULL OR date_expire > ?)"),
                  {debt, nextDay, thisDay}, rs))
            return DebtRecompute::Failed;
        paid = (rs->eof() ? Currency() : MoneyOf(rs->field("paid").value())).rounded(2);
        rs->close();
    }
    const Currency incurred =
        (book.incurred ? GetIncurredDebtTotal(committee, debtID, asOfDate) : MoneyOf(heldIncurred)).rounded(2);
    const Currency end = begin + incurred - paid;

    const auto differs = [](const Value& held, const Currency& now) { return held.isNull() || MoneyOf(held) != now; };
    if (book.unchangedLeft && !differs(heldIncurred, incurred) && !differs(heldPaid, paid) && !differs(heldEnd, end))
        return DebtRecompute::NothingToRecompute;

    // Only what was taken from the book is written, with the balance it gives.
    QString set = QStringLiteral("End_balance = ?");
    std::vector<Value> values{Value(end)};
    if (!payments.isEmpty()) {
        set += QStringLiteral(", amount_paid = ?");
        values.emplace_back(paid);
    }
    if (book.incurred) {
        set += QStringLiteral(", amount_incurred = ?");
        values.emplace_back(incurred);
    }
    values.emplace_back(tw::clock().now());
    values.push_back(debt);
    if (!run(QStringLiteral("UPDATE debts SET ") + set + QStringLiteral(", date_last_modified = ? WHERE unique_id = ?"),
             values))
        return DebtRecompute::Failed;
    // The debt sits in the debt snapshot, its payments in the receipt or expenditure snapshot.
    if (!run(QStringLiteral("UPDATE comm_report_new SET has_updated_info = 1 "
                            "WHERE unique_id IN (SELECT report_id FROM report_receipt WHERE debt_link = ?1) "
                            "OR unique_id IN (SELECT report_id FROM report_expenditure WHERE debt_link = ?1) "
                            "OR unique_id IN (SELECT report_id FROM report_debt WHERE original_id = ?1)"),
             {debt}))
        return DebtRecompute::Failed;
    tx.commit();
    return DebtRecompute::Done;
}

}

DebtRecompute RecomputeDebt(long debtID, const QString& asOfDate, const DebtFromBook& from)
{
    try {
        return recomputeDebt(debtID, asOfDate, from);
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("modDBCalculate.RecomputeDebt"));
        throw;
    }
}

DebtRecompute RecomputeLinkedDebtAmounts(long /*committeeID*/, long debtID, const QString& kind, const QString& asOfDate)
{
    try {
        DebtFromBook book;
        if (kind == u"REC")
            book.paid = DebtPaid::Receipts;
        else if (kind == u"EXP")
            book.paid = DebtPaid::Expenditures;
        else
            return DebtRecompute::Failed;
        return recomputeDebt(debtID, asOfDate, book);
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("modDBCalculate.UpdateLinkedDebtAmounts"));
        throw;
    }
}

bool UpdateLinkedDebtAmounts(long committeeID, long debtID, const QString& kind, const QString& asOfDate)
{
    return RecomputeLinkedDebtAmounts(committeeID, debtID, kind, asOfDate) == DebtRecompute::Done;
}

Currency GetIncurredDebtTotal(long committeeID, long debtID, const QString& asOfDate)
{
    const auto day = dayOf(asOfDate);
    if (!day)
        typeMismatch();
    tw::db::RecordsetPtr rs = modGlobal::Query(
        QStringLiteral("SELECT sum(amount) AS incurred FROM debts_incurred_items WHERE committee_id = ? AND debt_id = ? "
                       "AND date_deleted IS NULL AND date_effective < ? AND (date_expire IS NULL OR date_expire > ?)"),
        {Value(committeeID), Value(debtID), upTo(*day), from(*day)});
    const Currency total = rs->eof() ? Currency() : MoneyOf(rs->field("incurred").value());
    rs->close();
    return total;
}

bool UpdateIncurredDebtAmount(long /*committeeID*/, long debtID, const QString& asOfDate)
{
    try {
        DebtFromBook book;
        book.incurred = true;
        return recomputeDebt(debtID, asOfDate, book) != DebtRecompute::Failed;
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("modDBCalculate.UpdateIncurredDebtAmount"));
        throw;
    }
}

QString GnSPurchaseAtEvent(const QString& line, const QString& event, const GnSDayMarks& m)
{
    // A line whose item is gone from every event keeps counting, nothing saying it was bought
    // elsewhere; so does every line of a receipt that names no event. The item is looked up by its
    // key, line by line: a list of every other event's items would be built again for each receipt.
    return QStringLiteral("(NOT EXISTS (SELECT 1 FROM gns_items GOI WHERE GOI.unique_id = %1.gns_item_id AND GOI.gns_id <> %2) "
                          "AND %1.date_deleted IS NULL AND (%1.Date_effective IS NULL OR %1.Date_effective < %3) "
                          "AND (%1.date_expire IS NULL OR %1.date_expire > %4))")
        .arg(line, event, m.dayAfter, m.day);
}

std::pair<Value, Value> GnSDays(const QDate& day)
{
    return {Value(QDateTime(day, QTime(0, 0))), Value(QDateTime(day.addDays(1), QTime(0, 0)))};
}

QString GnSReceiptAmount(const QString& receipt, const QString& event, const GnSDayMarks& m)
{
    return QStringLiteral("(SELECT sum(GRL.Amount) FROM receipts_gns_items GRL WHERE GRL.receipt_id = %1 AND %2)")
        .arg(receipt, GnSPurchaseAtEvent(QStringLiteral("GRL"), event, m));
}

bool UpdateGnSPurchaseAmounts(long committeeID, long gnsItemID)
{
    try {
        static const QString kPriced = QStringLiteral("CAST(round(ifnull(g.Amount, 0) * ifnull(receipts_gns_items.Count, 0)) AS INTEGER)");
        QString sql = QStringLiteral("UPDATE receipts_gns_items SET Amount = ") + kPriced
                      + QStringLiteral(" FROM gns_items g WHERE g.unique_id = receipts_gns_items.gns_item_id "
                                       "AND receipts_gns_items.Committee_id = ? AND receipts_gns_items.Amount IS NOT ")
                      + kPriced;
        std::vector<Value> params{Value(committeeID)};
        if (gnsItemID > 0) {
            sql += QStringLiteral(" AND receipts_gns_items.gns_item_id = ?");
            params.emplace_back(gnsItemID);
        }
        return run(sql, params);
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("modDBCalculate.UpdateGnSPurchaseAmounts"));
        throw;
    }
}

bool UpdateReportsOfExemptSale(long committeeID, long exemptSaleID)
{
    try {
        return run(QStringLiteral("UPDATE comm_report_new SET has_updated_info = 1 WHERE committee_id = ?1 AND ("
                                  "unique_id IN (SELECT Report_id FROM comm_report_exempt_sale WHERE exempt_sale_id = ?2) "
                                  "OR unique_id IN (SELECT Report_id FROM report_exempt_sale_item "
                                  "WHERE original_exempt_sale_id = ?2) "
                                  "OR unique_id IN (SELECT Report_id FROM report_exempt_sale WHERE original_id = ?2))"),
                   {Value(committeeID), Value(exemptSaleID)});
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("modDBCalculate.UpdateReportsOfExemptSale"));
        throw;
    }
}

bool UpdateAccountCodes(long committeeID, long accountID, const QString& code)
{
    try {
        const std::vector<Value> params{Value(code), Value(committeeID), Value(accountID)};
        bool ok = true;
        ok = run(QStringLiteral("UPDATE expenditures SET Account_code = ? WHERE committee_id = ? AND account_link = ?"),
                 params) && ok;
        ok = run(QStringLiteral("UPDATE receipts SET Account_code = ? WHERE committee_id = ? AND account_link = ?"),
                 params) && ok;
        ok = run(QStringLiteral("UPDATE transfers SET Account_from_code = ? "
                                "WHERE committee_id = ? AND account_from_link = ?"),
                 params) && ok;
        ok = run(QStringLiteral("UPDATE transfers SET Account_to_code = ? WHERE committee_id = ? AND account_to_link = ?"),
                 params) && ok;
        return ok;
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("modDBCalculate.UpdateAccountCodes"));
        throw;
    }
}

bool GetSumToDate(long kind, long committeeID, long nameID, const QString& start2, const QString& endDate,
                  const QString& start1, tw::Currency& sum1, tw::Currency& sum2, tw::Currency& sum3,
                  tw::Currency& sum4)
{
    try {
        std::array<Currency, 4> sums{sum1, sum2, sum3, sum4};
        if (takeSums(kind, committeeID, nameID, start2, endDate, start1, sums))
            return false;
        sum1 = sums[0];
        sum2 = sums[1];
        sum3 = sums[2];
        sum4 = sums[3];
        return true;
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("modDBCalculate.GetSumToDate"));
        throw;
    }
}

QString GetSumToDateValues(bool isReceipt, long committeeID, long nameID, const QString& start1, const QString& start2,
                           const QString& endDate, tw::Currency& periodAmount, tw::Currency& sumToDate,
                           bool addPreSoftware, const PendingTransaction* pending)
{
    tw::db::DbConnectionPtr own;
    try {
        // Every reason it gives has been shown: a caller may end on it without a box of its own.
        const auto fail = [](long number, const QString& why) { tw::raiseError(number, QStringLiteral("Tarnwick"), why); };
        const tw::db::DbConnectionPtr connection = privateConnection(own);
        if (!connection)
            fail(tw::err::DbGeneric, QStringLiteral("The sums to date could not open a connection to the database file."));
        const auto s1 = dayOf(start1), end = dayOf(endDate);
        if (!s1 || !end)
            fail(tw::err::TypeMismatch, QStringLiteral("Type mismatch: \"%1\" to \"%2\" is no period.").arg(start1, endDate));

        // What the name gave or was paid before the program kept the books: its row dated from
        // the first start up to, but not on, the end date.
        tw::db::RecordsetPtr rs;
        const QString e = connection->ExecuteSql(
            QStringLiteral("SELECT %1 AS pre_software FROM X_Comm_Name WHERE committee_id = ? AND name_id = ? "
                           "AND last_effective_date >= ? AND last_effective_date < ? LIMIT 1")
                .arg(isReceipt ? QStringLiteral("pre_software_rec_amount") : QStringLiteral("pre_software_exp_amount")),
            {Value(committeeID), Value(nameID), from(*s1), from(*end)}, rs, true, false);
        if (!e.isEmpty())
            fail(tw::err::DbGeneric, e);
        if (!rs || !rs->isOpen())
            fail(tw::err::DbGeneric, QStringLiteral("The amount from before the program could not be read."));
        const Currency preSoftware = rs->eof() ? Currency() : MoneyOf(rs->field("pre_software").value());
        rs->close();

        std::array<Currency, 4> sums{};
        if (const auto why = takeSums(isReceipt ? 1 : 2, committeeID, nameID, start2, endDate, start1, sums, pending))
            tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick (modDBCalculate.GetSumToDate)"), *why);
        // Both are worked out before either is written.
        const Currency period = (addPreSoftware ? preSoftware : Currency()) + sums[1] - sums[3];
        const Currency toDate = preSoftware + sums[0] - sums[2];
        periodAmount = period;
        sumToDate = toDate;
        return {};
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("clsReportTables Error"), QStringLiteral("GetSumToDateValues"));
        const QString why = tw::currentError().description;
        return why.isEmpty() ? QStringLiteral("The sums to date could not be computed.") : why;
    }
}

SumToDateConnection::SumToDateConnection() { ++shared().scopes; }

SumToDateConnection::~SumToDateConnection()
{
    SharedSumConnection& s = shared();
    if (--s.scopes == 0) {
        s.connection.reset();
        s.known.clear();
    }
}

tw::Currency GetBalanceOfLoan(long loanID, const QDateTime& asOfDate)
{
    try {
        if (!asOfDate.isValid())
            typeMismatch();
        // ?1 the loan, ?2 the day after the as-of date: what the loan owes by the rule of the loans
        // still owed, among its own committee's rows. A loan the books do not hold, or a receipt
        // that is no loan (as no loan still owed counts it), has nothing outstanding; a read that
        // fails raises.
        const OutstandingLoans::Marks m{QStringLiteral("L.committee_id"), QStringLiteral("?2")};
        const tw::db::RecordsetPtr rs = modGlobal::Query(
            QStringLiteral("SELECT L.amount, %1 AS forgiven, %2 AS repaid FROM receipts L WHERE L.unique_id = ?1 AND %3")
                .arg(OutstandingLoans::Forgiven(QStringLiteral("L"), m), OutstandingLoans::Repaid(QStringLiteral("L"), m),
                     OutstandingLoans::IsLoan(QStringLiteral("L"))),
            {Value(loanID), upTo(asOfDate.date())});
        if (rs->eof())
            return {};
        return OutstandingLoans::Balance(rs->field("amount").value(), rs->field("forgiven").value(),
                                         rs->field("repaid").value());
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("modDBCalculate.GetBalanceOfLoan"));
        throw;
    }
}

namespace {

// A money column's value as a recordset of that column gives it: the stored ten-thousandths, or
// dollars where a value was written by hand as a number with a point or as text.
Currency storedMoney(const Value& v)
{
    switch (v.type()) {
    case Value::Type::Null: return {};
    case Value::Type::Int: return Currency::fromRaw(v.toLong());
    case Value::Type::Double: return Currency::fromDouble(v.toDouble());
    default: return Currency::parse(v.text()).value_or(Currency());
    }
}

// Name IDs as the JSON array a statement reads with json_each.
Value idList(const std::vector<long>& ids)
{
    QString text;
    text.reserve(qsizetype(ids.size()) * 7 + 2);
    text += u'[';
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i)
            text += u',';
        text += QString::number(ids[i]);
    }
    text += u']';
    return Value(text);
}

}

std::optional<std::unordered_map<long, SumToDateValues>> GetSumToDateValuesOfNames(
    bool isReceipt, long committeeID, const std::vector<long>& nameIDs, const QString& start1, const QString& start2,
    const QString& endDate, bool addPreSoftware)
{
    auto all = GetSumToDateValuesOfNamesInWindows(isReceipt, committeeID, nameIDs, start1, {{start2, addPreSoftware}}, endDate);
    if (!all)
        return std::nullopt;
    return std::move(all->front());
}

std::optional<std::vector<std::unordered_map<long, SumToDateValues>>> GetSumToDateValuesOfNamesInWindows(
    bool isReceipt, long committeeID, const std::vector<long>& nameIDs, const QString& start1,
    const std::vector<SecondWindow>& starts2, const QString& endDate)
{
    try {
        std::vector<std::unordered_map<long, SumToDateValues>> out(starts2.size());
        if (nameIDs.empty() || starts2.empty())
            return out;
        const auto s1 = dayOf(start1), end = dayOf(endDate);
        if (!s1 || !end)
            return std::nullopt;
        std::vector<QDate> s2;
        for (const SecondWindow& window : starts2) {
            const auto day = dayOf(window.start2);
            if (!day)
                return std::nullopt;
            s2.push_back(*day);
        }
        // Inside a SumToDateConnection the names already summed over these windows are not asked again.
        SharedSumConnection& scope = shared();
        std::vector<std::unordered_map<long, SumToDateValues>*> known(s2.size(), nullptr);
        if (scope.scopes > 0)
            for (size_t w = 0; w < s2.size(); ++w)
                known[w] = &scope.known[SumWindow{isReceipt, committeeID, *s1, s2[w], *end, starts2[w].addPreSoftware}];
        std::vector<long> asked;
        asked.reserve(nameIDs.size());
        for (const long id : nameIDs) {
            bool had = scope.scopes > 0;
            for (size_t w = 0; had && w < s2.size(); ++w)
                had = known[w]->count(id) > 0;
            if (!had) {
                asked.push_back(id);
                continue;
            }
            for (size_t w = 0; w < s2.size(); ++w)
                out[w].emplace(id, known[w]->at(id));
        }
        if (asked.empty())
            return out;
        tw::db::DbConnectionPtr own;
        const tw::db::DbConnectionPtr connection = privateConnection(own);
        if (!connection)
            return std::nullopt;
        const Value names = idList(asked);

        // What each name gave or was paid before the program: the first of its rows (as the
        // database returns them for one name) dated from the first start up to the end date.
        auto pre = setRows(
            QStringLiteral("SELECT N.id, (SELECT x.%1 FROM X_Comm_Name x WHERE x.committee_id = ?1 AND x.name_id = N.id "
                           "AND x.last_effective_date >= ?3 AND x.last_effective_date < ?4 LIMIT 1) AS pre_software "
                           "FROM (SELECT DISTINCT value AS id FROM json_each(?2)) N")
                .arg(isReceipt ? QStringLiteral("pre_software_rec_amount") : QStringLiteral("pre_software_exp_amount")),
            {Value(committeeID), names, from(*s1), from(*end)}, connection.get());
        if (!pre)
            return std::nullopt;
        tw::db::RecordsetPtr rs = *pre;
        std::unordered_map<long, Currency> preSoftware;
        {
            const auto [idAt, amountAt] = SnapshotRows::columns(*rs, {"id", "pre_software"});
            for (; !rs->eof(); rs->moveNext())
                preSoftware[long(rs->field(idAt).toLong())] = storedMoney(rs->field(amountAt).value());
        }
        rs->close();

        // The four sums of GetSumToDate for every name and every second window (the first window, the
        // end and so the amounts from before are the same for all of them), each window's rows
        // picked by a CASE inside the rows of all of them: the rows since the earliest start are
        // read once. ?1 committee, ?2 the names, ?3 window 1 start, ?4 the day after the end, ?5...
        // the second windows' starts.
        QStringList starts{QStringLiteral("?3")};
        QStringList g{QStringLiteral("sum(CASE WHEN B.trans_date >= ?3 THEN B.amount END) AS s1")};
        QStringList f{QStringLiteral("sum(CASE WHEN F.trans_date >= ?3 AND T.trans_date >= ?3 THEN F.amount END) AS s3")};
        QStringList columns{QStringLiteral("G.s1"), QStringLiteral("F.s3")};
        std::vector<Value> params{Value(committeeID), names, from(*s1), upTo(*end)};
        for (size_t w = 0; w < s2.size(); ++w) {
            const QString p = QStringLiteral("?%1").arg(w + 5);
            starts << p;
            g << QStringLiteral("sum(CASE WHEN B.trans_date >= %1 THEN B.amount END) AS s2_%2").arg(p).arg(w);
            f << QStringLiteral("sum(CASE WHEN F.trans_date >= %1 AND T.trans_date >= %1 THEN F.amount END) AS s4_%2")
                     .arg(p)
                     .arg(w);
            columns << QStringLiteral("G.s2_%1").arg(w) << QStringLiteral("F.s4_%1").arg(w);
            params.push_back(from(s2[w]));
        }
        const QString earliest = QStringLiteral("min(%1)").arg(starts.join(QStringLiteral(", ")));
        const auto [books, kept, refunds, refundTypes, refundLink] = sumTables(isReceipt);
        const QString sql = QStringLiteral(
            "WITH N(id) AS (SELECT DISTINCT value FROM json_each(?2)), "
            "G AS (SELECT B.Name_ID AS id, %7 FROM %1 B "
            " WHERE B.committee_id = ?1 AND B.Name_ID IN N AND B.type_code NOT IN (%2) "
            " AND B.trans_date >= %9 AND B.trans_date < ?4 GROUP BY B.Name_ID), "
            "F AS (SELECT F.Name_ID AS id, %8 "
            " FROM %3 F INNER JOIN %1 T ON T.unique_id = F.%4 "
            " WHERE F.committee_id = ?1 AND F.Name_ID IN N AND F.type_code IN (%5) "
            " AND F.trans_date >= %9 AND F.trans_date < ?4 AND T.trans_date >= %9 AND T.trans_date < ?4 "
            " AND %6 GROUP BY F.Name_ID) "
            "SELECT N.id, %10 FROM N LEFT JOIN G ON G.id = N.id LEFT JOIN F ON F.id = N.id")
                                .arg(books, kept, refunds, refundLink, refundTypes, refundedRowCounts(kept),
                                     g.join(QStringLiteral(", ")), f.join(QStringLiteral(", ")), earliest)
                                .arg(columns.join(QStringLiteral(", ")));
        auto sums = setRows(sql, params);
        if (!sums)
            return std::nullopt;
        rs = *sums;
        const auto [idAt, s1At, s3At] = SnapshotRows::columns(*rs, {"id", "s1", "s3"});
        std::vector<std::pair<int, int>> windowsAt;
        for (size_t w = 0; w < s2.size(); ++w)
            windowsAt.emplace_back(rs->field(QStringLiteral("s2_%1").arg(w)).index(),
                                   rs->field(QStringLiteral("s4_%1").arg(w)).index());
        for (; !rs->eof(); rs->moveNext()) {
            const long id = long(rs->field(idAt).toLong());
            const Currency p = preSoftware[id];
            const Currency sum1 = MoneyOf(rs->field(s1At).value()), sum3 = MoneyOf(rs->field(s3At).value());
            for (size_t w = 0; w < s2.size(); ++w) {
                const Currency sum2 = MoneyOf(rs->field(windowsAt[w].first).value());
                const Currency sum4 = MoneyOf(rs->field(windowsAt[w].second).value());
                out[w][id] = SumToDateValues{(starts2[w].addPreSoftware ? p : Currency()) + sum2 - sum4, p + sum1 - sum3};
            }
        }
        rs->close();
        // A name asked again for a window it was known in keeps the figures it was given there.
        for (size_t w = 0; w < s2.size(); ++w)
            if (known[w])
                for (const long id : asked)
                    if (const auto found = out[w].find(id); found != out[w].end())
                        found->second = known[w]->emplace(id, found->second).first->second;
        return out;
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("modDBCalculate.GetSumToDateValuesOfNames"));
        throw;
    }
}

std::optional<std::vector<tw::Currency>> GetBalancesOfLoans(const std::vector<std::pair<long, QDateTime>>& loans)
{
    try {
        std::vector<Currency> out(loans.size());
        if (loans.empty())
            return out;
        // [[loan, the day after its as-of date], ...], read back by position.
        QString asked = QStringLiteral("[");
        for (size_t i = 0; i < loans.size(); ++i) {
            if (!loans[i].second.isValid())
                return std::nullopt;
            if (i)
                asked += u',';
            asked += QStringLiteral("[%1,\"%2\"]")
                         .arg(loans[i].first)
                         .arg(tw::datetext::storage(tw::datetext::make(loans[i].second.date().addDays(1))));
        }
        asked += u']';
        // The statement of GetBalanceOfLoan with each asked pair in place of its two values.
        const OutstandingLoans::Marks m{QStringLiteral("L.committee_id"), QStringLiteral("A.upto")};
        const auto found = setRows(
            QStringLiteral("WITH A(k, loan, upto) AS (SELECT key, json_extract(value, '$[0]'), json_extract(value, '$[1]') "
                           " FROM json_each(?1)) "
                           "SELECT A.k, L.amount, %1 AS forgiven, %2 AS repaid "
                           "FROM A INNER JOIN receipts L ON L.unique_id = A.loan AND %3")
                .arg(OutstandingLoans::Forgiven(QStringLiteral("L"), m), OutstandingLoans::Repaid(QStringLiteral("L"), m),
                     OutstandingLoans::IsLoan(QStringLiteral("L"))),
            {Value(asked)});
        if (!found)
            return std::nullopt;
        const tw::db::RecordsetPtr& rs = *found;
        const auto [kAt, amountAt, forgivenAt, repaidAt] = SnapshotRows::columns(*rs, {"k", "amount", "forgiven", "repaid"});
        for (; !rs->eof(); rs->moveNext()) {
            const int64_t k = rs->field(kAt).toLong();
            if (k >= 0 && size_t(k) < out.size())
                out[size_t(k)] = OutstandingLoans::Balance(rs->field(amountAt).value(), rs->field(forgivenAt).value(),
                                                           rs->field(repaidAt).value());
        }
        rs->close();
        return out;
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("modDBCalculate.GetBalancesOfLoans"));
        throw;
    }
}

tw::Currency GetOutstandingLoansSum(long committeeID, const QString& asOfDate)
{
    try {
        const auto day = dayOf(asOfDate);
        if (!day)
            typeMismatch();
        // ?1 the committee, ?2 the day after the as-of date: each loan owes what the schedule of
        // loans outstanding prints for it, and the line is their total.
        const OutstandingLoans::Marks m{QStringLiteral("?1"), QStringLiteral("?2")};
        const tw::db::RecordsetPtr rs = modGlobal::Query(
            QStringLiteral("SELECT 'LOAN-PROCEED' AS label, L.Amount, %1 AS forgiven, %2 AS repaid FROM receipts L WHERE %3")
                .arg(OutstandingLoans::Forgiven(QStringLiteral("L"), m), OutstandingLoans::Repaid(QStringLiteral("L"), m),
                     OutstandingLoans::Loans(QStringLiteral("L"), m)),
            {Value(committeeID), upTo(*day)});
        Currency total;
        const auto [amountAt, forgivenAt, repaidAt] = SnapshotRows::columns(*rs, {"Amount", "forgiven", "repaid"});
        for (; !rs->eof(); rs->moveNext())
            if (const auto owed = OutstandingLoans::Owed(rs->field(amountAt).value(), rs->field(forgivenAt).value(),
                                                         rs->field(repaidAt).value()))
                total += *owed;
        return total;
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("modDBCalculate.GetOutstandingLoansSum"));
        throw;
    }
}

tw::Currency GetDebtsOwedSum(const QString& debtType, long committeeID, const QString& asOfDate, const QString& deletedBefore)
{
    try {
        const auto day = dayOf(asOfDate);
        if (!day)
            typeMismatch();
        // Without a first day every debt counts, deleted or not.
        std::optional<QDate> first;
        if (!deletedBefore.isEmpty() && !(first = dayOf(deletedBefore)))
            typeMismatch();
        // "BY" debts are paid by the committee's expenditures, the others by its receipts.
        const QString payments = debtType == u"BY" ? QStringLiteral("expenditures") : QStringLiteral("receipts");
        // ?1 the committee, ?2 the day after the as-of date, ?3 the debt type, ?4 the first day a
        // deletion leaves the debt owed: the debts of the period as the debt schedule takes them
        // (deleted before the period, a debt is listed no more, so it is owed no more either).
        // Which of those the schedule lists picks its rows, not what they owe.
        const QString debts =
            QStringLiteral("SELECT d.unique_id FROM debts d WHERE d.type_code = ?3 AND ")
            + ListedDebts::OfPeriod(QStringLiteral("d"), {QStringLiteral("?1"), first ? QStringLiteral("?4") : QString(),
                                                          QStringLiteral("?2")});
        std::vector<Value> params{Value(committeeID), upTo(*day), Value(debtType)};
        if (first)
            params.push_back(from(*first));
        const auto parts = partSums(
            QStringLiteral("SELECT 1 AS part, 'BY DEBT-BEGIN' AS label, sum(begin_balance) AS total FROM debts "
                           "WHERE unique_id IN (")
                + debts
                + QStringLiteral(") UNION ALL SELECT 2, 'BY DEBT-INCUR', sum(amount) FROM debts_incurred_items "
                                 "WHERE committee_id = ?1 AND trans_date < ?2 AND debt_id IN (")
                + debts
                + QStringLiteral(") UNION ALL SELECT 3, 'BY DEBT-PAID', sum(amount) FROM %1 "
                                 "WHERE committee_id = ?1 AND type_code = 'DEBT' AND trans_date < ?2 AND debt_link IN (")
                      .arg(payments)
                + debts + u')',
            params);
        return parts[0] + parts[1] - parts[2];
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("modDBCalculate.GetDebtsOwedSum"));
        throw;
    }
}

tw::Currency Get48HourSum(long /*committeeID*/, const QString& /*startDate*/, const QString& /*endDate*/)
{
    return {};
}

}
