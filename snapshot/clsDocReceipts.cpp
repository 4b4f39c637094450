// The report snapshot's receipts, loans and goods-and-services events: the receipts of the period
// with their aggregation, sums to date and loan balances, the earlier receipts carried in for
// contributors who passed the limit, the loans still owed at the period's end with their
// endorsers, and the events with the items their aggregated contributors bought.
#include "clsDoc.h"

#include "Clock.h"
#include "ControlFormats.h"
#include "DateText.h"
#include "EarlierReceipts.h"
#include "ReceiptsInAggregate.h"
#include "SnapshotRows.h"
#include "clsCommitteeInfo.h"
#include "modDBCalulate.h"
#include "modErrorMgmt.h"
#include "modGlobal.h"

#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <tuple>

using tw::Currency;
using tw::Value;
using tw::db::Recordset;
using tw::db::RecordsetPtr;

namespace {

bool isOneOf(const QString& s, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (s == QLatin1String(c))
            return true;
    return false;
}

// The public-finance qualifying reports: receipts net of the refunds of the period, no loans or events.
bool isQualifyingReport(const QString& code) { return isOneOf(code, {"JQY", "VEQ", "MVEQ"}); }

// Day bounds as the books compare them: a time of day stored on the day still belongs to it.
Value from(const QDate& d) { return Value(tw::datetext::make(d)); }
Value through(const QDate& d) { return Value(tw::datetext::make(d.addDays(1))); }

// Whether the report lists the receipt in aggregate (ReceiptsInAggregate), by the contributor's
// totals beside it.
bool listedInAggregate(Recordset& rc, const QDate& day, const EarlierReceipts::Sums& totals, bool aggregateReceipts)
{
    return ReceiptsInAggregate::Listed(rc.value(QStringLiteral("type_code")), rc.value(QStringLiteral("ni_name_type")),
                                       rc.text(QStringLiteral("ni_state")), day, rc.value(QStringLiteral("Amount")), totals,
                                       !aggregateReceipts);
}

// The days of a receipt's election total: its election period (`election`, "" when the committee
// gives none), or a legal expense fund's year up to the receipt's day, cut at the report's end.
std::pair<QString, QString> totalWindow(const std::pair<QString, QString>& election, const Value& type, const QDate& day,
                                        const QDate& reportEnd)
{
    if (const auto year = EarlierReceipts::OwnYear(type, day))
        return {tw::datetext::mdy(year->first), tw::datetext::mdy(std::min(year->second, reportEnd))};
    return election;
}

// A money expression a query computed (a sum, a difference): the ten-thousandths it gives, Null kept.
Value moneyOrNull(const Value& v) { return v.isNull() ? Value() : Value(modDBCalulate::MoneyOf(v)); }
Currency moneyOrZero(const Value& v) { return v.isNull() ? Currency() : v.toCurrency(); }

// The contributor's columns beside a receipt's (RC joined to its name ni). Each lookup gives one
// description at most, so a code listed twice never doubles a receipt.
const char* const kContributor =
    "ni.name_type_code AS ni_name_type, ni.m_state AS ni_state, ni.comm_level_code AS ni_level, "
    "ni.reg_county_code AS ni_county, ni.reg_municipality_code AS ni_municipality, "
    "(SELECT ct.Code FROM lk_comm_type ct WHERE ct.Code = ni.name_type_code LIMIT 1) AS ni_comm_type, "
    "(SELECT c.\"Desc\" FROM lk_county c WHERE c.Code = ni.reg_county_code LIMIT 1) AS ni_county_desc, "
    "(SELECT m.\"Desc\" FROM lk_municipality m WHERE m.Code = ni.reg_municipality_code LIMIT 1) AS ni_municipality_desc";
const char* const kWithContributor = " FROM receipts RC LEFT JOIN name_info ni ON ni.unique_id = RC.Name_ID ";
// The order receipts and loans are copied in; the key last, so that a rebuild repeats itself.
const char* const kReceiptOrder =
    " ORDER BY RC.type_code, RC.receipt_link, RC.expenditure_link, RC.debt_link, RC.gns_link, RC.unique_id";

// One new row of a snapshot table, its columns set in the order they are written.
class NewRow {
public:
    NewRow(Recordset& to, Recordset& from) : to_(to), from_(from) { to_.addNew(); }
    NewRow& set(const char* column, const Value& v)
    {
        to_.field(column).setValue(v);
        return *this;
    }
    NewRow& copy(const char* column, const char* fromColumn)
    {
        return set(column, from_.value(QString::fromLatin1(fromColumn)));
    }
    NewRow& copy(const char* column) { return copy(column, column); }
    // The book row's last change and the moment of the copy; then the row is stored.
    long save()
    {
        copy("Date_entered", "date_last_modified").set("date_logged", Value(tw::clock().now()));
        to_.update();
        return long(to_.value(QStringLiteral("unique_id")).toLong());
    }

private:
    Recordset& to_;
    Recordset& from_;
};

}

struct clsDoc::ReceiptPass {
    QDate start;
    QDate end;
    std::map<long, long> events;      // book event -> its report_gns row this rebuild (0: not copied)
    std::map<QDate, std::pair<QString, QString>> elections;   // receipt day -> election window
    // The sums to date asked for so far (side, name, window start, end, with the amount from
    // before the program) and what they gave, nothing when they could not be had.
    std::map<std::tuple<bool, long, QString, QString, bool>, std::optional<std::pair<Currency, Currency>>> sums;
    // The balances of the forgiven loans of the selection on their days, taken all at once.
    std::map<std::pair<long, QDateTime>, Currency> balances;
    // Of each contributor who passed the limit in the period, the receipt whose earlier receipts
    // the report lists, with their first day: the first (by its day, amount and key) of the
    // contributor's receipts that passed it, as the printed schedule chooses it.
    struct CarryIn {
        long receiptID = 0;
        QString from;
        std::tuple<QDateTime, bool, int64_t, long> order;
    };
    std::map<long, CarryIn> carryIns;
    bool listsEarlier = false;   // the report's forms list earlier receipts
};

struct clsDoc::ReceiptRow {
    enum Kind { OfPeriod, CarriedIn, OutstandingLoan } kind = OfPeriod;
    long nameKey = 0;
    QString name;
    bool aggregate = false;
    Currency amount;
    Currency originalAmount;
    Currency sumToDate;
    Currency balance;
    long event = 0;   // the report_gns key
};

bool clsDoc::withoutLoansOrEvents() const
{
    return h_.reportCode == u"CIX" || isQualifyingReport(h_.reportCode)
           || isOneOf(modGlobal::CommitteeInfo().CommTypeCode(), {"IXE", "527"});
}

namespace {

// report_receipt's columns in the order a row's values are given.
const char* const kReceiptColumns[] = {
    "original_id",       "Report_id",        "Original_Name_id",   "Name",                 "is_aggregate",
    "type_code",         "support_type_code", "is_prior",          "Account_Code",         "payment_form_code",
    "payment_number",    "Amount",           "trans_date",         "end_date",             "original_date",
    "original_amount",   "Description",      "Purpose",            "sum_to_date",          "comm_type_code",
    "comm_level_code",   "comm_level_name_code", "comm_level_name_desc", "expenditure_link", "receipt_link",
    "Rate",              "lender_id",        "lender_name",        "loan_number",          "Balance",
    "gns_link",          "debt_link",        "reimbursee_id",      "is_credit_payment",    "source_type_code",
    "Comment",           "Date_entered",     "date_logged",
};

}

long clsDoc::addReceiptRow(Recordset& rc, const ReceiptRow& row, bool keyWanted)
{
    // A row whose key is wanted is written on its own.
    static const QString kInsertOne = [] {
        QStringList names;
        QStringList marks;
        for (const char* c : kReceiptColumns) {
            names << QString::fromLatin1(c);
            marks << QStringLiteral("?");
        }
        return QStringLiteral("INSERT INTO report_receipt (%1) VALUES (%2) RETURNING unique_id")
            .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }();
    const bool loan = row.kind == ReceiptRow::OutstandingLoan;
    const bool ofPeriod = row.kind == ReceiptRow::OfPeriod;
    const bool countyLevel = rc.text(QStringLiteral("ni_level")) == u"C";
    auto book = [&rc](const char* column) { return rc.field(column).value(); };
    // The columns of the reimbursement and the source are a receipt's of the period alone.
    auto ownOnly = [&](const char* column) { return ofPeriod ? book(column) : Value(); };
    std::vector<Value> values{
        book("unique_id"),
        Value(h_.reportID),
        Value(row.nameKey),
        Value(row.name),
        Value(row.aggregate),
        loan ? Value(QStringLiteral("OTLN")) : book("type_code"),
        book("support_type_code"),
        Value(row.kind == ReceiptRow::CarriedIn),
        book("Account_Code"),
        book("payment_form"),
        book("payment_number"),
        Value(row.amount),
        book("trans_date"),
        book("end_date"),
        book(loan ? "trans_date" : "original_date"),
        Value(row.originalAmount),
        book("Description"),
        book("Purpose"),
        Value(row.sumToDate),
        book("ni_comm_type"),
        book("ni_level"),
        book(countyLevel ? "ni_county" : "ni_municipality"),
        book(countyLevel ? "ni_county_desc" : "ni_municipality_desc"),
        book("expenditure_link"),
        book(loan ? "unique_id" : "receipt_link"),
        Value(book("Rate").toDouble()),
        book("lender_id"),
        book("lender_name"),
        book("loan_number"),
        Value(row.balance),
        Value(row.event),
        book("debt_link"),
        ownOnly("reimbursee_id"),
        ownOnly("is_credit_payment"),
        ownOnly("source_type_code"),
        book("Comment"),
        book("date_last_modified"),
        Value(tw::clock().now()),
    };
    if (!keyWanted) {
        if (!receiptRows_)
            receiptRows_ = std::make_unique<NewRows>(QStringLiteral("report_receipt"), kReceiptColumns);
        receiptRows_->add(std::move(values));
        if (receiptRows_->full())
            writeReceiptRows();
        return 0;
    }
    // The rows before it keep their order in the table.
    if (!writeReceiptRows())
        return 0;
    RecordsetPtr stored;
    if (!fetch(kInsertOne, values, stored))
        return 0;
    if (!stored || !stored->isOpen() || stored->eof()) {
        fail(QStringLiteral("A receipt's row of the report was not written."), false);
        return 0;
    }
    return long(stored->field(0).toLong());
}

bool clsDoc::writeReceiptRows() { return !receiptRows_ || InsertRows(*receiptRows_); }

// ---- receipts ---------------------------------------------------------------------------------

void clsDoc::CreateReport_Receipts()
{
    purchasesInAggregate_.clear();
    if (h_.reportCode == u"CIX")
        return;
        const auto start = modControlFuns::DateOfText(h_.startDate);
    const auto end = modControlFuns::DateOfText(h_.endDate);
    if (!start || !end)
        return;   // no period, so no receipts of it
    ReceiptPass pass{*start, *end, {}, {}, {}, {}, {}, EarlierReceipts::Listed(formVersion_)};

    // ?1 the start, ?2 the day after the end, ?3 the committee. new_amount: what is left of the
    // receipt after the period's expenditures that refer to it (Null when none does). Every
    // receipt dated in the period, one that older books mark deleted too: the printed schedules
    // list it and the summary counts it.
    RecordsetPtr rc;
    if (!fetch(QStringLiteral("SELECT RC.*, %1, "
                              "(SELECT max(X.original_amount) - sum(X.amount) FROM expenditures X "
                              " WHERE X.receipt_link = RC.unique_id AND X.trans_date >= ?1 AND X.trans_date < ?2) AS new_amount")
                       .arg(QLatin1String(kContributor))
                   + QLatin1String(kWithContributor)
                   + QStringLiteral("WHERE RC.Committee_id = ?3 AND RC.trans_date >= ?1 AND RC.trans_date < ?2")
                   + QLatin1String(kReceiptOrder),
               {from(pass.start), through(pass.end), Value(h_.committeeID)}, rc)
        || rc->eof())
        return;
    // The sums to date and loan balances that the receipts ask for, set by set, before the rows:
    // each set of contributors with the same windows in one statement, the loans in another.
    // Whatever a set could not give is asked receipt by receipt below, as before.
    {
        std::map<std::tuple<bool, QString, QString, bool>, std::vector<long>> sets;
        std::vector<std::pair<long, QDateTime>> loans;
        std::vector<long> names;
        for (; !rc->eof(); rc->moveNext()) {
            const QString type = rc->text(QStringLiteral("type_code"));
            const auto when = rc->value(QStringLiteral("trans_date")).toDate();
            const Value loanLink = rc->value(QStringLiteral("receipt_link"));
            if (type == u"FRLN" && !loanLink.isNull() && when)
                loans.emplace_back(long(loanLink.toLong()), *when);
            const long nameKey = long(rc->value(QStringLiteral("Name_ID")).toLong());
            names.insert(names.end(), {nameKey, long(rc->value(QStringLiteral("reimbursee_id")).toLong())});
            if (nameKey == 0)
                continue;
            const QDate day = when ? when->date() : pass.start;
            const auto [electionStart, electionEnd] =
                totalWindow(electionWindow(pass, day), rc->value(QStringLiteral("type_code")), day, pass.end);
            if (electionStart.isEmpty())
                continue;
            const bool receiptSide = type != u"RFND";
            sets[{receiptSide, electionStart, electionEnd, true}].push_back(nameKey);
            sets[{receiptSide, h_.startDate, h_.endDate, false}].push_back(nameKey);
        }
        rc->moveFirst();
        lookUpNames(names);
        for (const auto& [key, contributors] : sets) {
            const auto& [receiptSide, start2, end, addPreSoftware] = key;
            const auto found = modDBCalulate::GetSumToDateValuesOfNames(receiptSide, h_.committeeID, contributors,
                                                                        h_.cycleStartDate, start2, end, addPreSoftware);
            if (found)
                for (const auto& [name, sums] : *found)
                    pass.sums.try_emplace({receiptSide, name, start2, end, addPreSoftware},
                                          std::pair{sums.periodAmount, sums.sumToDate});
        }
        if (const auto balances = modDBCalulate::GetBalancesOfLoans(loans))
            for (size_t i = 0; i < loans.size(); ++i)
                pass.balances.emplace(loans[i], (*balances)[i]);
    }

    chooseCarryIns(pass, *rc);
    rc->moveFirst();
    // The purchases at events listed in aggregate, before any event is copied: the events' items
    // are theirs, as the printed schedule's item lines are the purchases it does not itemise.
    for (; aggregateReceipts_ && !rc->eof() && !failed_; rc->moveNext()) {
        const auto when = rc->value(QStringLiteral("trans_date")).toDate();
        if (rc->text(QStringLiteral("type_code")) != u"GNS" || !when)
            continue;
        const long nameKey = long(rc->value(QStringLiteral("Name_ID")).toLong());
        const ReceiptTotals totals = receiptTotals(pass, *rc, nameKey, when->date());
        if (totals.computed
            && listedInAggregate(*rc, when->date(), {totals.cycle, totals.election, totals.period}, aggregateReceipts_))
            purchasesInAggregate_.push_back(long(rc->value(QStringLiteral("unique_id")).toLong()));
    }
    rc->moveFirst();

    const bool netOfRefunds = isQualifyingReport(h_.reportCode);
    // A failed query or statement gives the rebuild up: its work is rolled back.
    for (; !rc->eof() && !failed_; rc->moveNext()) {
        rowBegun(rc->rowCount());
        ReceiptRow row;
        row.nameKey = long(rc->value(QStringLiteral("Name_ID")).toLong());
        // Both names belong to the report, whether the receipt gets a row or not.
        row.name = CreateReport_AddName(row.nameKey);
        CreateReport_AddName(long(rc->value(QStringLiteral("reimbursee_id")).toLong()));
        row.event = receiptEvent(pass, *rc);

        const Value amount = rc->value(QStringLiteral("Amount"));
        const Value newAmount = rc->value(QStringLiteral("new_amount"));
        if (!amount.isNull())
            row.amount = netOfRefunds && !newAmount.isNull() ? modDBCalulate::MoneyOf(newAmount) : amount.toCurrency();
        row.originalAmount = moneyOrZero(rc->value(QStringLiteral("original_amount")));

        const auto when = rc->value(QStringLiteral("trans_date")).toDate();
        const QDate day = when ? when->date() : pass.start;
        const ReceiptTotals totals = receiptTotals(pass, *rc, row.nameKey, day);
        const QString type = rc->text(QStringLiteral("type_code"));
        const Value loanLink = rc->value(QStringLiteral("receipt_link"));
        if (type == u"FRLN" && !loanLink.isNull() && when) {
            const auto known = pass.balances.find({long(loanLink.toLong()), *when});
            row.balance = known != pass.balances.end() ? known->second
                                                       : modDBCalulate::GetBalanceOfLoan(long(loanLink.toLong()), *when);
        }
        // The sum to date of the receipt's own day, as the printed schedule shows it.
        if (totals.computed)
            row.sumToDate = EarlierReceipts::SumToDate(day, {totals.cycle, totals.election, totals.period});
        // Sums that could not be had make no small contribution.
        row.aggregate = totals.computed
                        && listedInAggregate(*rc, day, {totals.cycle, totals.election, totals.period}, aggregateReceipts_);

        // A purchase reported in aggregate is shown through its event alone.
        if (type == u"GNS" && row.aggregate)
            continue;
        long saved = 0;
        const bool hasRow = !(netOfRefunds && row.amount <= Currency());
        const bool isLoan = type.trimmed() == u"LOAN";
        if (hasRow)
            saved = addReceiptRow(*rc, row, isLoan);

        // A contributor who passed the limit within this period: the report shows the earlier
        // receipts that took them there, after the receipt that passed it.
        if (const auto chosen = pass.carryIns.find(row.nameKey);
            chosen != pass.carryIns.end() && chosen->second.receiptID == rc->value(QStringLiteral("unique_id")).toLong())
            carryIn(pass, row.nameKey, chosen->second.from, row.sumToDate);
        // Endorsers only under a loan's row that was written.
        if (hasRow && isLoan && saved > 0)
            CreateReport_LoanEndorsers(saved, long(rc->value(QStringLiteral("unique_id")).toLong()));
    }
    if (failed_ || !writeReceiptRows())
        return;

    // The events that nothing in the report refers to any more.
    RecordsetPtr done;
    fetch(QStringLiteral("DELETE FROM report_gns WHERE Report_id = ?1 "
                         "AND NOT EXISTS (SELECT 1 FROM report_receipt rr WHERE rr.Report_id = ?1 "
                         " AND rr.type_code = 'GNS' AND rr.gns_link = report_gns.unique_id) "
                         "AND NOT EXISTS (SELECT 1 FROM report_gns_item gi WHERE gi.Report_id = ?1 "
                         " AND gi.Report_GnS_ID = report_gns.unique_id)"),
          {Value(h_.reportID)}, done);
}

const std::pair<QString, QString>& clsDoc::electionWindow(ReceiptPass& pass, const QDate& day)
{
    auto found = pass.elections.find(day);
    if (found != pass.elections.end())
        return found->second;
    // The committee's elections are asked once per receipt day, not once per receipt.
    const clsCommitteeInfo& info = modGlobal::CommitteeInfo();
    const QString dayText = tw::datetext::mdy(day);
    const QString start = modControlFuns::FormatDateText(info.GetElectionStartDate(dayText, QString()));
    const auto end = modControlFuns::DateOfText(info.GetElectionEndDate(dayText));
    std::pair<QString, QString> window;
    if (!start.isEmpty() && end)
        window = {start, tw::datetext::mdy(*end <= pass.end ? *end : pass.end)};
    return pass.elections.emplace(day, window).first->second;
}

clsDoc::ReceiptTotals clsDoc::receiptTotals(ReceiptPass& pass, Recordset& rc, long nameKey, const QDate& day)
{
    ReceiptTotals none;
    // Without a contributor there is nobody to sum for.
    if (nameKey == 0)
        return none;
    const auto [electionStart, electionEnd] =
        totalWindow(electionWindow(pass, day), rc.value(QStringLiteral("type_code")), day, pass.end);
    if (electionStart.isEmpty())
        return none;
    // A refund received is summed over the expenditures it gives back.
    const bool receiptSide = rc.text(QStringLiteral("type_code")) != u"RFND";
    // A contributor's receipts ask for the same sums: each is taken once. One that fails has
    // said so in its box, and the rebuild ends on it: a receipt is never written without them.
    auto sums = [&](const QString& start2, const QString& end, bool addPreSoftware) {
        const auto [it, isNew] = pass.sums.try_emplace({receiptSide, nameKey, start2, end, addPreSoftware});
        if (isNew) {
            Currency windowTwo;
            Currency toDate;
            if (modDBCalulate::GetSumToDateValues(receiptSide, h_.committeeID, nameKey, h_.cycleStartDate, start2, end,
                                                  windowTwo, toDate, addPreSoftware)
                    .isEmpty())
                it->second = std::pair{windowTwo, toDate};
            else
                fail(QString(), true);
        }
        return it->second;
    };
    const auto election = sums(electionStart, electionEnd, true);
    if (!election)
        return none;
    const auto period = sums(h_.startDate, h_.endDate, false);
    if (!period)
        return none;
    return ReceiptTotals{election->first, period->second, period->first, true};
}

long clsDoc::receiptEvent(ReceiptPass& pass, Recordset& rc)
{
    const Value link = rc.value(QStringLiteral("gns_link"));
    if (link.isNull())
        return 0;
    // One row per event and report, however its receipts lie in the selection.
    const auto [it, isNew] = pass.events.try_emplace(long(link.toLong()), 0);
    if (isNew)
        it->second = CreateReport_GnS(it->first);
    return it->second;
}

void clsDoc::chooseCarryIns(ReceiptPass& pass, Recordset& rc)
{
    if (!pass.listsEarlier)
        return;
    for (; !rc.eof() && !failed_; rc.moveNext()) {
        // The receipts the printed schedule lists of the period: no forgiven loan and none linked
        // to another receipt.
        const Value type = rc.value(QStringLiteral("type_code"));
        const Value link = rc.value(QStringLiteral("receipt_link"));
        if (type.isNull() || type.text() == u"FRLN" || (!link.isNull() && link.toLong() >= 1))
            continue;
        const auto when = rc.value(QStringLiteral("trans_date")).toDate();
        if (!when)
            continue;
        const long nameKey = long(rc.value(QStringLiteral("Name_ID")).toLong());
        const ReceiptTotals totals = receiptTotals(pass, rc, nameKey, when->date());
        if (!totals.computed
            || !EarlierReceipts::PassedTheLimit(type, rc.value(QStringLiteral("ni_name_type")),
                                                rc.text(QStringLiteral("ni_state")), when->date(),
                                                {totals.cycle, totals.election, totals.period}))
            continue;
        const Value amount = rc.value(QStringLiteral("Amount"));
        const long id = long(rc.value(QStringLiteral("unique_id")).toLong());
        const auto order = std::tuple{*when, !amount.isNull(), amount.isNull() ? int64_t(0) : amount.toCurrency().raw(), id};
        const auto [it, isNew] = pass.carryIns.try_emplace(nameKey);
        if (isNew || order < it->second.order)
            it->second = {id, EarlierReceipts::WindowStart(when->date(), h_.cycleStartDate, electionWindow(pass, when->date()).first),
                          order};
    }
}

void clsDoc::carryIn(ReceiptPass& pass, long nameKey, const QString& fromDay, Currency sumToDate)
{
    const auto first = modControlFuns::DateOfText(fromDay);
    if (!first)
        return;
    // ?1 the committee, ?2 the contributor, ?3 the first day, ?4 the report's start (not included),
    // ?5 the report. Rows already carried into this report are not carried again (looked up by
    // the receipt, not among all of the report's rows).
    const QString which =
        QStringLiteral("WHERE RC.Committee_id = ?1 AND RC.Name_ID = ?2 AND %1 AND RC.trans_date >= ?3 "
                       "AND RC.trans_date < ?4 ")
            .arg(EarlierReceipts::CarriedIn(QStringLiteral("RC")))
        + QStringLiteral("AND NOT EXISTS (SELECT 1 FROM report_receipt rr WHERE +rr.Report_id = ?5 "
                         "AND rr.original_id = RC.unique_id AND rr.is_prior <> 0)");
    const std::vector<Value> params{Value(h_.committeeID), Value(nameKey), from(*first), from(pass.start),
                                    Value(h_.reportID)};
    // Most contributors who pass the limit do so with more than one receipt: the first carries
    // their earlier receipts in, and a short look finds nothing left for the others.
    RecordsetPtr earlier;
    if (!fetch(QStringLiteral("SELECT 1 FROM receipts RC ") + which + QStringLiteral(" LIMIT 1"), params, earlier)
        || earlier->eof())
        return;
    if (!fetch(QStringLiteral("SELECT RC.*, %1").arg(QLatin1String(kContributor)) + QLatin1String(kWithContributor)
                   + which + QLatin1String(kReceiptOrder),
               params, earlier))
        return;
    for (; !earlier->eof() && !failed_; earlier->moveNext()) {
        ReceiptRow row;
        row.kind = ReceiptRow::CarriedIn;
        row.nameKey = nameKey;
        row.name = CreateReport_AddName(nameKey);
        row.event = receiptEvent(pass, *earlier);
        row.amount = moneyOrZero(earlier->value(QStringLiteral("Amount")));
        row.originalAmount = moneyOrZero(earlier->value(QStringLiteral("original_amount")));
        row.sumToDate = sumToDate;
        addReceiptRow(*earlier, row, false);
    }
    // The next contributor's look above asks for the rows carried in: none of them waits.
    writeReceiptRows();
}

// ---- goods-and-services events ----------------------------------------------------------------

long clsDoc::CreateReport_GnS(long gnsID)
{
    if (withoutLoansOrEvents())
        return 0;
    try {
        const auto start = modControlFuns::DateOfText(h_.startDate);
        const auto end = modControlFuns::DateOfText(h_.endDate);
        if (!start || !end)
            return 0;
        // The event is not chosen by committee or deletion; its amount is the committee's "GNS"
        // receipts of the event in the period (Null when there are none).
        RecordsetPtr event;
        if (!fetch(QStringLiteral("SELECT g.*, (SELECT sum(R.Amount) FROM receipts R WHERE R.Committee_id = ?1 "
                                  "AND R.type_code = 'GNS' AND R.gns_link = g.unique_id "
                                  "AND R.trans_date >= ?2 AND R.trans_date < ?3) AS period_amount "
                                  "FROM gns g WHERE g.unique_id = ?4"),
                   {Value(h_.committeeID), from(*start), through(*end), Value(gnsID)}, event)
            || event->eof())
            return 0;
        RecordsetPtr to;
        if (!openForNewRows(QStringLiteral("report_gns"), to))
            return 0;
        const QString name = CreateReport_AddName(long(event->value(QStringLiteral("Name_ID")).toLong()));
        const long key = NewRow(*to, *event)
                             .copy("original_id", "unique_id")
                             .set("Report_id", Value(h_.reportID))
                             .copy("Original_Name_id", "Name_ID")
                             .set("Name", name)
                             .set("Amount", moneyOrNull(event->value(QStringLiteral("period_amount"))))
                             .copy("Attendance")
                             .copy("start_date")
                             .copy("end_date")
                             .copy("Description")
                             .copy("Comment")
                             .save();
        CreateReport_GnSItems(key, gnsID);
        return key;
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_GnS"));
        throw;
    }
}

void clsDoc::CreateReport_GnSItems(long reportGnsID, long gnsID)
{
    // Only the purchases the report lists in aggregate have their items listed.
    if (withoutLoansOrEvents() || purchasesInAggregate_.empty())
        return;
    try {
        const auto start = modControlFuns::DateOfText(h_.startDate);
        const auto end = modControlFuns::DateOfText(h_.endDate);
        if (!start || !end)
            return;
        // The event's purchases of the period listed in aggregate: ?1 the committee, ?2 the event,
        // ?3 the start, ?4 the day after the end, ?5 the purchases. Found by their event, not among
        // all of the committee's receipts.
        const QString purchases = QStringLiteral(
            "+RC.Committee_id = ?1 AND RC.type_code = 'GNS' AND RC.gns_link = ?2 AND RC.trans_date >= ?3 "
            "AND RC.trans_date < ?4 AND RC.unique_id IN (SELECT value FROM json_each(?5))");
        QStringList aggregated;
        for (const long id : purchasesInAggregate_)
            aggregated << QString::number(id);

        // One row per item, account and day, its count split by the form of payment. An account
        // code left empty is a group of its own, so the three parts always add up to the count.
        const std::vector<Value> insertParams{Value(h_.committeeID), Value(gnsID), from(*start), through(*end),
                                              Value(QStringLiteral("[%1]").arg(aggregated.join(u','))), Value(h_.reportID),
                                              Value(reportGnsID), Value(tw::clock().now())};
        RecordsetPtr done;
        fetch(QStringLiteral(
                  "INSERT INTO report_gns_item (original_id, Report_id, Report_GnS_ID, Original_GnS_ID, Count, "
                  "payment_check, payment_cash, payment_other, Account_Code, Description, trans_date, amount_per, "
                  "amount_total, Comment, Date_entered, date_logged) "
                  "SELECT gi.unique_id, ?6, ?7, ?2, ifnull(t.item_count, 0), t.by_check, t.by_cash, t.by_other, "
                  "t.Account_Code, gi.Description, t.trans_date, ifnull(gi.Amount, 0), ifnull(gi.Amount * t.item_count, 0), "
                  "NULL, ?8, ?8 "
                  "FROM (SELECT RC.Account_Code, RC.trans_date, RGI.gns_item_id, sum(RGI.Count) AS item_count, "
                  " ifnull(sum(CASE WHEN trim(RC.payment_form) = 'CHK' THEN RGI.Count END), 0) AS by_check, "
                  " ifnull(sum(CASE WHEN trim(RC.payment_form) = 'CSH' THEN RGI.Count END), 0) AS by_cash, "
                  " ifnull(sum(CASE WHEN ifnull(trim(RC.payment_form), '') IN ('CHK', 'CSH') THEN NULL ELSE RGI.Count END), 0) "
                  "  AS by_other "
                  " FROM receipts RC JOIN receipts_gns_items RGI ON RGI.receipt_id = RC.unique_id WHERE ")
                  + purchases
                  + QStringLiteral(
                      " GROUP BY RC.Account_Code, RC.trans_date, RGI.gns_item_id) t "
                      "JOIN gns_items gi ON gi.unique_id = t.gns_item_id "
                      "ORDER BY gi.unique_id, gi.Description, gi.Amount, t.Account_Code, t.trans_date"),
              insertParams, done);
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_GnSItems"));
        throw;
    }
}

// ---- loans ------------------------------------------------------------------------------------

void clsDoc::CreateReport_Outstanding_Loans()
{
    if (withoutLoansOrEvents())
        return;
    try {
        const auto end = modControlFuns::DateOfText(h_.endDate);
        if (!end)
            return;
        // ?1 the committee, ?2 the day after the end. With each loan what of it was forgiven and
        // repaid by then; a repayment that came back by a refund received by then is no repayment.
        // The repayments are found by their loan, not among all of the committee's expenditures.
        // A loan that older books mark deleted is still owed, as the printed schedule lists it.
        RecordsetPtr loans;
        if (!fetch(QStringLiteral("SELECT RC.*, %1, "
                                  "(SELECT sum(F.Amount) FROM receipts F WHERE F.Committee_id = ?1 AND F.type_code = 'FRLN' "
                                  " AND F.receipt_link = RC.unique_id AND F.trans_date < ?2) AS forgiven, "
                                  "(SELECT sum(X.Amount) FROM expenditures X WHERE +X.Committee_id = ?1 "
                                  " AND +X.type_code IN ('LNRP', 'RFND') AND X.receipt_link = RC.unique_id AND X.trans_date < ?2 "
                                  " AND NOT EXISTS (SELECT 1 FROM receipts B WHERE B.Committee_id = ?1 AND B.type_code = 'RFND' "
                                  "  AND B.trans_date < ?2 AND B.expenditure_link = X.unique_id)) AS repaid")
                           .arg(QLatin1String(kContributor))
                       + QLatin1String(kWithContributor)
                       + QStringLiteral("WHERE RC.Committee_id = ?1 AND RC.type_code = 'LOAN' AND RC.trans_date < ?2")
                       + QLatin1String(kReceiptOrder),
                   {Value(h_.committeeID), through(*end)}, loans)
            || loans->eof())
            return;
        std::vector<long> lenders;
        for (; !loans->eof(); loans->moveNext())
            lenders.push_back(long(loans->value(QStringLiteral("Name_ID")).toLong()));
        loans->moveFirst();
        lookUpNames(lenders);
        for (; !loans->eof() && !failed_; loans->moveNext()) {
            rowBegun(loans->rowCount());
            ReceiptRow row;
            row.kind = ReceiptRow::OutstandingLoan;
            row.nameKey = long(loans->value(QStringLiteral("Name_ID")).toLong());
            row.name = CreateReport_AddName(row.nameKey);
            const Currency lent = moneyOrZero(loans->value(QStringLiteral("Amount")));
            const Currency forgiven = modDBCalulate::MoneyOf(loans->value(QStringLiteral("forgiven")));
            const Currency repaid = modDBCalulate::MoneyOf(loans->value(QStringLiteral("repaid")));
            if (lent == forgiven + repaid)
                continue;   // paid off or forgiven
            row.amount = row.sumToDate = row.balance = lent - forgiven - repaid;
            row.originalAmount = lent;
            addReceiptRow(*loans, row, false);
        }
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_Outstanding_Loans"));
        throw;
    }
}

void clsDoc::CreateReport_LoanEndorsers(long reportReceiptID, long loanReceiptID)
{
    if (withoutLoansOrEvents())
        return;
    try {
        RecordsetPtr endorsers;
        if (!fetch(QStringLiteral("SELECT * FROM receipts_endorsers WHERE Committee_id = ? AND receipt_id = ? "
                                  "ORDER BY unique_id"),
                   {Value(h_.committeeID), Value(loanReceiptID)}, endorsers)
            || endorsers->eof())
            return;
        RecordsetPtr to;
        if (!openForNewRows(QStringLiteral("report_receipt_endorser"), to))
            return;
        for (; !endorsers->eof(); endorsers->moveNext()) {
            const Value nameID = endorsers->value(QStringLiteral("Name_ID"));
            const QString name = nameID.isNull() ? QString() : CreateReport_AddName(long(nameID.toLong()));
            NewRow(*to, *endorsers)
                .copy("original_id", "unique_id")
                .set("Report_id", Value(h_.reportID))
                .copy("Original_Name_id", "Name_ID")
                .set("Name", name)
                .set("report_receipt_id", Value(reportReceiptID))
                .set("original_receipt_id", Value(loanReceiptID))
                .copy("is_amount")
                .copy("Share")
                .copy("Amount")
                .copy("Comment")
                .save();
        }
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_LoanEndorsers"));
        throw;
    }
}
