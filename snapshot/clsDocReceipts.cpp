// The report snapshot's receipts, loans and goods-and-services events: the receipts of the period
// with their aggregation, sums to date and loan balances, the earlier receipts carried in for
// contributors who passed the limit, the loans still owed at the period's end with their
// endorsers, and the events with the items their aggregated contributors bought.
//
// Each step reads its receipts once, as a set, with what they bring with them (the sums to date,
// the loans' balances, the earlier receipts, the events and the endorsers, each set in a statement
// or a few), works out every row in memory in the order the report lists them, and then copies the
// rows from the books many to a statement, each beside the values worked out for it.
#include "clsDoc.h"

#include "Clock.h"
#include "ControlFormats.h"
#include "DateText.h"
#include "EarlierReceipts.h"
#include "OutstandingLoans.h"
#include "QualifyingContributions.h"
#include "ReceiptsInAggregate.h"
#include "SnapshotRows.h"
#include "clsCommitteeInfo.h"
#include "modDBCalulate.h"
#include "modErrorMgmt.h"
#include "modGlobal.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

using tw::Currency;
using tw::Value;
using tw::db::Recordset;
using tw::db::RecordsetPtr;
using tw::db::ValueRows;

namespace {

using SnapshotRows::isOneOf;

// The public-finance qualifying reports: receipts net of the refunds of the period, no loans or events.
bool isQualifyingReport(const QString& code) { return isOneOf(code, {"JQY", "VEQ", "MVEQ"}); }

// Day bounds as the books compare them: a time of day stored on the day still belongs to it.
Value from(const QDate& d) { return Value(tw::datetext::make(d)); }
Value through(const QDate& d) { return Value(tw::datetext::make(d.addDays(1))); }

// The days of a receipt's election total: its election period (`election`, "" when the committee
// gives none), or a legal expense fund's year up to the receipt's day, cut at the report's end.
std::pair<QString, QString> totalWindow(const std::pair<QString, QString>& election, const Value& type, const QDate& day,
                                        const QDate& reportEnd)
{
    if (const auto year = EarlierReceipts::OwnYear(type, day))
        return {tw::datetext::mdy(year->first), tw::datetext::mdy(std::min(year->second, reportEnd))};
    return election;
}

Currency moneyOrZero(const Value& v) { return v.isNull() ? Currency() : v.toCurrency(); }
long idOf(const Value& v) { return long(v.toLong()); }

// What the step reads of each receipt (RC) and its contributor (ni), in this order.
const char* const kReceiptColumnsRead =
    "RC.unique_id, RC.type_code, RC.Name_ID, RC.reimbursee_id, RC.Amount, RC.original_amount, RC.trans_date, "
    "RC.receipt_link, RC.gns_link, ni.name_type_code AS ni_name_type, ni.m_state AS ni_state";
const char* const kWithContributor = " FROM receipts RC LEFT JOIN name_info ni ON ni.unique_id = RC.Name_ID ";
// The order receipts and loans are copied in; the key last, so that a rebuild repeats itself.
const char* const kReceiptOrder =
    " ORDER BY RC.type_code, RC.receipt_link, RC.expenditure_link, RC.debt_link, RC.gns_link, RC.unique_id";

// A report_receipt row copied from its book receipt (RC) beside the values worked out for it:
// v.column1 the receipt, 2 what the row is (0 a receipt of the period, 1 one carried in, 2 a loan
// still owed), 3 the name key, 4 the displayed name, 5 in aggregate, 6 the amount, 7 the original
// amount, 8 the sum to date, 9 the loan's balance, 10 the event's report_gns key. ?1 the report,
// ?2 the moment of the copy. Each lookup gives one description at most, so a code listed twice
// never doubles a row; the rows keep their order (the filing data file lists them so).
const QString kReceiptCopy = QStringLiteral(
    "INSERT INTO report_receipt (original_id, Report_id, Original_Name_id, Name, is_aggregate, type_code, "
    "support_type_code, is_prior, Account_Code, payment_form_code, payment_number, Amount, trans_date, end_date, "
    "original_date, original_amount, Description, Purpose, sum_to_date, comm_type_code, comm_level_code, "
    "comm_level_name_code, comm_level_name_desc, expenditure_link, receipt_link, Rate, lender_id, lender_name, "
    "loan_number, Balance, gns_link, debt_link, reimbursee_id, is_credit_payment, source_type_code, Comment, "
    "Date_entered, date_logged) "
    "SELECT RC.unique_id, ?1, v.column3, v.column4, v.column5, CASE v.column2 WHEN 2 THEN 'OTLN' ELSE RC.type_code END, "
    "RC.support_type_code, v.column2 = 1, RC.Account_Code, RC.payment_form, RC.payment_number, v.column6, RC.trans_date, "
    "RC.end_date, CASE v.column2 WHEN 2 THEN RC.trans_date ELSE RC.original_date END, v.column7, RC.Description, "
    "RC.Purpose, v.column8, "
    "(SELECT ct.Code FROM lk_comm_type ct WHERE ct.Code = ni.name_type_code LIMIT 1), ni.comm_level_code, "
    // A contributor registered with its county is named by the county, any other by its municipality.
    "CASE WHEN ni.comm_level_code = 'C' COLLATE BINARY THEN ni.reg_county_code ELSE ni.reg_municipality_code END, "
    "CASE WHEN ni.comm_level_code = 'C' COLLATE BINARY "
    " THEN (SELECT c.\"Desc\" FROM lk_county c WHERE c.Code = ni.reg_county_code LIMIT 1) "
    " ELSE (SELECT m.\"Desc\" FROM lk_municipality m WHERE m.Code = ni.reg_municipality_code LIMIT 1) END, "
    "RC.expenditure_link, CASE v.column2 WHEN 2 THEN RC.unique_id ELSE RC.receipt_link END, "
    "CAST(ifnull(RC.Rate, 0) AS REAL), RC.lender_id, RC.lender_name, RC.loan_number, v.column9, v.column10, "
    "RC.debt_link, "
    // The reimbursement and the source are a receipt's of the period alone.
    "CASE v.column2 WHEN 0 THEN RC.reimbursee_id END, CASE v.column2 WHEN 0 THEN RC.is_credit_payment END, "
    "CASE v.column2 WHEN 0 THEN RC.source_type_code END, RC.Comment, RC.date_last_modified, ?2 "
    "FROM v CROSS JOIN receipts RC ON RC.unique_id = v.column1 "
    "LEFT JOIN name_info ni ON ni.unique_id = RC.Name_ID");

}

struct clsDoc::Receipt {
    long id = 0;
    Value type;          // type_code, Null kept
    long nameKey = 0;    // Name_ID, 0 when empty
    long reimbursee = 0;
    Value amount;
    Value newAmount;     // what the period's expenditures that refer to it leave of it; Null when none does
    Value originalAmount;
    std::optional<QDateTime> when;
    Value receiptLink;
    Value gnsLink;
    Value nameType;      // the contributor's
    QString state;       // the contributor's mailing state
    ReceiptTotals totals;   // its contributor's, by the receipt's day
};

struct clsDoc::ReceiptRow {
    enum Kind { OfPeriod = 0, CarriedIn = 1, OutstandingLoan = 2 } kind = OfPeriod;
    long receipt = 0;   // the book receipt copied
    long nameKey = 0;
    QString name;
    bool aggregate = false;
    Currency amount;
    Currency originalAmount;
    Currency sumToDate;
    Currency balance;
    size_t event = 0;   // the place of its event among those copied (from 1); 0 none
};

struct clsDoc::ReceiptPass {
    QDate start;
    QDate end;
    std::vector<Receipt> receipts;    // the period's, in the order they are listed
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
    // The earlier receipts carried in, by contributor, in the order they are listed.
    struct Earlier {
        long id = 0;
        Value gnsLink;
        Currency amount;
        Currency originalAmount;
    };
    std::map<long, std::vector<Earlier>> earlier;
    // The events the book holds of those the selection refers to, with their names; the events
    // met, in the order met, and the place of each (0: the book does not hold it).
    std::map<long, long> eventNames;
    std::vector<long> events;
    std::map<long, size_t> eventPlaces;
    // The endorsers of each loan receipt of the selection (key and name), in their order.
    std::map<long, std::vector<std::pair<long, Value>>> endorsers;
    // The period's purchases at events that the report lists in aggregate, which the events' item
    // rows list in their place.
    std::vector<long> purchasesInAggregate;
    // The rows of the report, in their order, and the endorsers to copy with their names.
    std::vector<ReceiptRow> rows;
    ValueRows endorserRows{2};
};

bool clsDoc::withoutLoansOrEvents() const
{
    return h_.reportCode == u"CIX" || isQualifyingReport(h_.reportCode)
           || isOneOf(modGlobal::CommitteeInfo().CommTypeCode(), {"IXE", "527"});
}

std::vector<clsDoc::Receipt> clsDoc::readReceipts(Recordset& rs)
{
    std::vector<Receipt> out;
    if (rs.eof())
        return out;
    out.reserve(size_t(rs.rowCount()));
    const int at[] = {rs.field("unique_id").index(),   rs.field("type_code").index(),   rs.field("Name_ID").index(),
                      rs.field("reimbursee_id").index(), rs.field("Amount").index(),     rs.field("original_amount").index(),
                      rs.field("trans_date").index(),  rs.field("receipt_link").index(), rs.field("gns_link").index(),
                      rs.field("ni_name_type").index(), rs.field("ni_state").index(),    rs.field("new_amount").index()};
    for (; !rs.eof(); rs.moveNext()) {
        Receipt r;
        r.id = idOf(rs.field(at[0]).value());
        r.type = rs.field(at[1]).value();
        r.nameKey = idOf(rs.field(at[2]).value());
        r.reimbursee = idOf(rs.field(at[3]).value());
        r.amount = rs.field(at[4]).value();
        r.originalAmount = rs.field(at[5]).value();
        r.when = rs.field(at[6]).toDate();
        r.receiptLink = rs.field(at[7]).value();
        r.gnsLink = rs.field(at[8]).value();
        r.nameType = rs.field(at[9]).value();
        r.state = rs.field(at[10]).text();
        r.newAmount = rs.field(at[11]).value();
        out.push_back(std::move(r));
    }
    return out;
}

bool clsDoc::writeReceiptRows(const std::vector<ReceiptRow>& rows, const std::vector<int64_t>& eventKeys)
{
    ValueRows values(10);
    for (const ReceiptRow& r : rows)
        values.add({Value(r.receipt), Value(int(r.kind)), Value(r.nameKey), Value(r.name), Value(r.aggregate),
                    Value(r.amount), Value(r.originalAmount), Value(r.sumToDate), Value(r.balance),
                    Value(r.event > 0 && r.event <= eventKeys.size() ? eventKeys[r.event - 1] : int64_t(0))});
    return runBatches(kReceiptCopy, {Value(h_.reportID), Value(tw::clock().now())}, values);
}

// ---- receipts ---------------------------------------------------------------------------------

void clsDoc::CreateReport_Receipts()
{
    if (h_.reportCode == u"CIX")
        return;
    const auto start = modControlFuns::DateOfText(h_.startDate);
    const auto end = modControlFuns::DateOfText(h_.endDate);
    if (!start || !end)
        return;   // no period, so no receipts of it
    ReceiptPass pass;
    pass.start = *start;
    pass.end = *end;
    pass.listsEarlier = EarlierReceipts::Listed(long(h_.formVersion));

    // ?1 the start, ?2 the day after the end, ?3 the committee. new_amount: what is left of the
    // receipt after the period's expenditures that refer to it (Null when none does), which only
    // the qualifying reports show. Every receipt dated in the period, one that older books mark
    // deleted too: the printed schedules list it and the summary counts it.
    {
        const QString leftAfterRefunds =
            isQualifyingReport(h_.reportCode)
                ? QualifyingContributions::LeftAfterRefundsSql(QStringLiteral("RC"), QStringLiteral("?1"), QStringLiteral("?2"))
                : QStringLiteral("NULL");
        RecordsetPtr rc;
        if (!fetch(QStringLiteral("SELECT %1, %2 AS new_amount").arg(QLatin1String(kReceiptColumnsRead), leftAfterRefunds)
                       + QLatin1String(kWithContributor)
                       + QStringLiteral("WHERE RC.Committee_id = ?3 AND RC.trans_date >= ?1 AND RC.trans_date < ?2")
                       + QLatin1String(kReceiptOrder),
                   {from(pass.start), through(pass.end), Value(h_.committeeID)}, rc)
            || rc->eof())
            return;
        pass.receipts = readReceipts(*rc);
    }
    // The sums to date and loan balances that the receipts ask for, set by set, before the rows:
    // each set of contributors with the same windows in one statement, the loans in another.
    // Whatever a set could not give is asked receipt by receipt below, as before.
    {
        std::map<std::tuple<bool, QString, QString, bool>, std::vector<long>> sets;
        std::vector<std::pair<long, QDateTime>> loans;
        for (const Receipt& r : pass.receipts) {
            const QString type = r.type.text();
            if (type == u"FRLN" && !r.receiptLink.isNull() && r.when)
                loans.emplace_back(idOf(r.receiptLink), *r.when);
            if (r.nameKey == 0)
                continue;
            const QDate day = r.when ? r.when->date() : pass.start;
            const auto [electionStart, electionEnd] = totalWindow(electionWindow(pass, day), r.type, day, pass.end);
            if (electionStart.isEmpty())
                continue;
            const bool receiptSide = type != u"RFND";
            sets[{receiptSide, electionStart, electionEnd, true}].push_back(r.nameKey);
            sets[{receiptSide, h_.startDate, h_.endDate, false}].push_back(r.nameKey);
        }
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

    // Each receipt's totals, from the sets or asked on their own.
    for (Receipt& r : pass.receipts) {
        if (failed_)
            return;
        r.totals = receiptTotals(pass, r, r.when ? r.when->date() : pass.start);
    }

    chooseCarryIns(pass);
    readCarryIns(pass);
    readEventsAndEndorsers(pass);
    {
        // The names the rows will meet, read together.
        std::vector<long> names;
        for (const Receipt& r : pass.receipts)
            names.insert(names.end(), {r.nameKey, r.reimbursee});
        for (const auto& [event, name] : pass.eventNames)
            names.push_back(name);
        for (const auto& [loan, endorsers] : pass.endorsers)
            for (const auto& [endorser, name] : endorsers)
                names.push_back(idOf(name));
        lookUpNames(names);
    }

    const bool netOfRefunds = isQualifyingReport(h_.reportCode);
    const long total = long(pass.receipts.size());
    // A failed query or statement gives the rebuild up: its work is rolled back.
    for (const Receipt& r : pass.receipts) {
        if (failed_)
            return;
        rowBegun(total);
        ReceiptRow row;
        row.receipt = r.id;
        row.nameKey = r.nameKey;
        // Both names belong to the report, whether the receipt gets a row or not.
        row.name = CreateReport_AddName(row.nameKey);
        CreateReport_AddName(r.reimbursee);
        row.event = receiptEvent(pass, r.gnsLink);

        if (!r.amount.isNull())
            row.amount = netOfRefunds && !r.newAmount.isNull() ? modDBCalulate::MoneyOf(r.newAmount) : r.amount.toCurrency();
        row.originalAmount = moneyOrZero(r.originalAmount);

        const QDate day = r.when ? r.when->date() : pass.start;
        const ReceiptTotals& totals = r.totals;
        const QString type = r.type.text();
        if (type == u"FRLN" && !r.receiptLink.isNull() && r.when) {
            const auto known = pass.balances.find({idOf(r.receiptLink), *r.when});
            row.balance = known != pass.balances.end() ? known->second
                                                       : modDBCalulate::GetBalanceOfLoan(idOf(r.receiptLink), *r.when);
        }
        // The sum to date of the receipt's own day, as the printed schedule shows it.
        if (totals.computed)
            row.sumToDate = EarlierReceipts::SumToDate(day, {totals.cycle, totals.election, totals.period});
        // Sums that could not be had make no small contribution.
        row.aggregate = totals.computed
                        && ReceiptsInAggregate::Listed(r.type, r.nameType, r.state, day, r.amount,
                                                       {totals.cycle, totals.election, totals.period},
                                                       ReceiptsInAggregate::ShowsEveryReceipt(h_));

        // A purchase reported in aggregate is shown through its event alone: the event's items are
        // such purchases (of a known day), as the printed schedule's item lines are the purchases
        // it does not itemise.
        if (type == u"GNS" && row.aggregate) {
            if (r.when)
                pass.purchasesInAggregate.push_back(r.id);
            continue;
        }
        const bool hasRow = !(netOfRefunds && row.amount <= Currency());
        if (hasRow)
            pass.rows.push_back(row);

        // A contributor who passed the limit within this period: the report shows the earlier
        // receipts that took them there, after the receipt that passed it.
        if (const auto chosen = pass.carryIns.find(row.nameKey);
            chosen != pass.carryIns.end() && chosen->second.receiptID == r.id)
            for (const ReceiptPass::Earlier& e : pass.earlier[row.nameKey]) {
                ReceiptRow carried;
                carried.kind = ReceiptRow::CarriedIn;
                carried.receipt = e.id;
                carried.nameKey = row.nameKey;
                carried.name = row.name;
                carried.event = receiptEvent(pass, e.gnsLink);
                carried.amount = e.amount;
                carried.originalAmount = e.originalAmount;
                carried.sumToDate = row.sumToDate;
                pass.rows.push_back(carried);
            }
        // Endorsers only under a loan's row.
        if (hasRow && type.trimmed() == u"LOAN")
            for (const auto& [endorser, nameID] : pass.endorsers[r.id])
                pass.endorserRows.add(
                    {Value(endorser), Value(nameID.isNull() ? QString() : CreateReport_AddName(idOf(nameID)))});
    }
    if (failed_)
        return;

    const std::vector<int64_t> eventKeys = CreateReport_GnS(pass);
    if (failed_ || !writeReceiptRows(pass.rows, eventKeys))
        return;
    CreateReport_LoanEndorsers(pass);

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
    const auto& [first, last] = electionOf(day);
    const QString start = modControlFuns::FormatDateText(first);
    const auto end = modControlFuns::DateOfText(last);
    std::pair<QString, QString> window;
    if (!start.isEmpty() && end)
        window = {start, tw::datetext::mdy(*end <= pass.end ? *end : pass.end)};
    return pass.elections.emplace(day, window).first->second;
}

clsDoc::ReceiptTotals clsDoc::receiptTotals(ReceiptPass& pass, const Receipt& r, const QDate& day)
{
    ReceiptTotals none;
    // Without a contributor there is nobody to sum for.
    if (r.nameKey == 0)
        return none;
    const auto [electionStart, electionEnd] = totalWindow(electionWindow(pass, day), r.type, day, pass.end);
    if (electionStart.isEmpty())
        return none;
    // A refund received is summed over the expenditures it gives back.
    const bool receiptSide = r.type.text() != u"RFND";
    // A contributor's receipts ask for the same sums: each is taken once. One that fails has
    // said so in its box, and the rebuild ends on it: a receipt is never written without them.
    auto sums = [&](const QString& start2, const QString& end, bool addPreSoftware) {
        const auto [it, isNew] = pass.sums.try_emplace({receiptSide, r.nameKey, start2, end, addPreSoftware});
        if (isNew) {
            Currency windowTwo;
            Currency toDate;
            if (modDBCalulate::GetSumToDateValues(receiptSide, h_.committeeID, r.nameKey, h_.cycleStartDate, start2, end,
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

size_t clsDoc::receiptEvent(ReceiptPass& pass, const Value& gnsLink)
{
    if (gnsLink.isNull() || withoutLoansOrEvents())
        return 0;
    // One row per event and report, however its receipts lie in the selection.
    const long event = idOf(gnsLink);
    const auto [it, isNew] = pass.eventPlaces.try_emplace(event, 0);
    if (isNew) {
        const auto named = pass.eventNames.find(event);
        if (named != pass.eventNames.end()) {
            CreateReport_AddName(named->second);
            pass.events.push_back(event);
            it->second = pass.events.size();
        }
    }
    return it->second;
}

void clsDoc::chooseCarryIns(ReceiptPass& pass)
{
    if (!pass.listsEarlier)
        return;
    for (const Receipt& r : pass.receipts) {
        // The receipts the printed schedule lists of the period: no forgiven loan and none linked
        // to another receipt.
        if (r.type.isNull() || r.type.text() == u"FRLN" || (!r.receiptLink.isNull() && r.receiptLink.toLong() >= 1))
            continue;
        if (!r.when)
            continue;
        const ReceiptTotals& totals = r.totals;
        if (!totals.computed
            || !EarlierReceipts::PassedTheLimit(r.type, r.nameType, r.state, r.when->date(),
                                                {totals.cycle, totals.election, totals.period}))
            continue;
        const auto order =
            std::tuple{*r.when, !r.amount.isNull(), r.amount.isNull() ? int64_t(0) : r.amount.toCurrency().raw(), r.id};
        const auto [it, isNew] = pass.carryIns.try_emplace(r.nameKey);
        if (isNew || order < it->second.order)
            it->second = {r.id,
                          EarlierReceipts::WindowStart(r.when->date(), h_.cycleStartDate,
                                                       electionWindow(pass, r.when->date()).first),
                          order};
    }
}

void clsDoc::readCarryIns(ReceiptPass& pass)
{
    ValueRows contributors(2);
    for (const auto& [nameKey, chosen] : pass.carryIns)
        if (const auto first = modControlFuns::DateOfText(chosen.from))
            contributors.add({Value(nameKey), from(*first)});
    if (contributors.empty() || failed_)
        return;
    // v.column1 the contributor, 2 the first day; ?1 the committee, ?2 the report's start (not
    // included), ?3 the report. Rows already carried into this report are not carried again
    // (looked up by the receipt, not among all of the report's rows).
    runBatches(QStringLiteral("SELECT RC.Name_ID, RC.unique_id, RC.gns_link, RC.Amount, RC.original_amount "
                              "FROM v CROSS JOIN receipts RC ON RC.Name_ID = v.column1 "
                              "WHERE RC.Committee_id = ?1 AND %1 AND RC.trans_date >= v.column2 AND RC.trans_date < ?2 "
                              "AND NOT EXISTS (SELECT 1 FROM report_receipt rr WHERE +rr.Report_id = ?3 "
                              "AND rr.original_id = RC.unique_id AND rr.is_prior <> 0)")
                   .arg(EarlierReceipts::CarriedIn(QStringLiteral("RC")))
                   + QLatin1String(kReceiptOrder),
               {Value(h_.committeeID), from(pass.start), Value(h_.reportID)}, contributors, [&](Recordset& rs) {
                   const auto [name, id, gnsLink, amount, originalAmount] =
                       SnapshotRows::columns(rs, {"Name_ID", "unique_id", "gns_link", "Amount", "original_amount"});
                   for (; !rs.eof(); rs.moveNext())
                       pass.earlier[idOf(rs.field(name).value())].push_back(
                           {idOf(rs.field(id).value()), rs.field(gnsLink).value(), moneyOrZero(rs.field(amount).value()),
                            moneyOrZero(rs.field(originalAmount).value())});
               });
}

void clsDoc::readEventsAndEndorsers(ReceiptPass& pass)
{
    if (withoutLoansOrEvents() || failed_)
        return;
    ValueRows events(1);
    ValueRows loans(1);
    std::set<long> eventsAsked;
    for (const Receipt& r : pass.receipts) {
        if (!r.gnsLink.isNull() && eventsAsked.insert(idOf(r.gnsLink)).second)
            events.add({r.gnsLink});
        if (r.type.text().trimmed() == u"LOAN")
            loans.add({Value(r.id)});
    }
    for (const auto& [contributor, earlier] : pass.earlier)
        for (const ReceiptPass::Earlier& e : earlier)
            if (!e.gnsLink.isNull() && eventsAsked.insert(idOf(e.gnsLink)).second)
                events.add({e.gnsLink});
    try {
        // The event is not chosen by committee or deletion.
        runBatches(QStringLiteral("SELECT g.unique_id, g.Name_ID FROM v CROSS JOIN gns g ON g.unique_id = v.column1"),
                   {}, events, [&](Recordset& rs) {
                       const auto [id, name] = SnapshotRows::columns(rs, {"unique_id", "Name_ID"});
                       for (; !rs.eof(); rs.moveNext())
                           pass.eventNames[idOf(rs.field(id).value())] = idOf(rs.field(name).value());
                   });
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_GnS"));
        throw;
    }
    try {
        runBatches(QStringLiteral("SELECT e.unique_id, e.receipt_id, e.Name_ID FROM v "
                                  "CROSS JOIN receipts_endorsers e ON e.receipt_id = v.column1 WHERE e.Committee_id = ?1 "
                                  "ORDER BY e.unique_id"),
                   {Value(h_.committeeID)}, loans, [&](Recordset& rs) {
                       const auto [id, receipt, name] = SnapshotRows::columns(rs, {"unique_id", "receipt_id", "Name_ID"});
                       for (; !rs.eof(); rs.moveNext())
                           pass.endorsers[idOf(rs.field(receipt).value())].emplace_back(idOf(rs.field(id).value()),
                                                                                         rs.field(name).value());
                   });
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_LoanEndorsers"));
        throw;
    }
}

// ---- goods-and-services events ----------------------------------------------------------------

std::vector<int64_t> clsDoc::CreateReport_GnS(const ReceiptPass& pass)
{
    std::vector<int64_t> keys(pass.events.size(), 0);
    if (pass.events.empty() || withoutLoansOrEvents())
        return keys;
    try {
        ValueRows events(2);
        for (const long event : pass.events) {
            const long nameID = pass.eventNames.at(event);
            events.add({Value(event), Value(nameID > 0 ? CreateReport_AddName(nameID) : QString())});
        }
        // v.column1 the event, 2 its name; ?1 the report, ?2 the moment of the copy, ?3 the
        // committee, ?4 the start, ?5 the day after the end. The amount is the committee's "GNS"
        // receipts of the event in the period (Null when there are none).
        std::map<long, int64_t> written;
        saveRows(QStringLiteral("INSERT INTO report_gns (original_id, Report_id, Original_Name_id, Name, Amount, Attendance, "
                                "start_date, end_date, Description, Comment, Date_entered, date_logged) "
                                "SELECT g.unique_id, ?1, g.Name_ID, v.column2, "
                                "(SELECT sum(R.Amount) FROM receipts R WHERE R.Committee_id = ?3 AND R.type_code = 'GNS' "
                                " AND R.gns_link = g.unique_id AND R.trans_date >= ?4 AND R.trans_date < ?5), "
                                "g.Attendance, g.start_date, g.end_date, g.Description, g.Comment, g.date_last_modified, ?2 "
                                "FROM v CROSS JOIN gns g ON g.unique_id = v.column1 "
                                "RETURNING unique_id, original_id"),
                 {Value(h_.reportID), Value(tw::clock().now()), Value(h_.committeeID), from(pass.start), through(pass.end)},
                 events, [&](Recordset& rs) {
                     const auto [key, original] = SnapshotRows::columns(rs, {"unique_id", "original_id"});
                     for (; !rs.eof(); rs.moveNext())
                         written[idOf(rs.field(original).value())] = rs.field(key).toLong();
                 });
        for (size_t i = 0; i < pass.events.size(); ++i)
            if (const auto it = written.find(pass.events[i]); it != written.end())
                keys[i] = it->second;
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_GnS"));
        throw;
    }
    CreateReport_GnSItems(pass, keys);
    return keys;
}

void clsDoc::CreateReport_GnSItems(const ReceiptPass& pass, const std::vector<int64_t>& keys)
{
    // Only the purchases the report lists in aggregate have their items listed.
    if (withoutLoansOrEvents() || pass.purchasesInAggregate.empty() || failed_)
        return;
    try {
        ValueRows events(3);
        for (size_t i = 0; i < pass.events.size(); ++i)
            if (keys[i] > 0)
                events.add({Value(pass.events[i]), Value(keys[i]), Value(int64_t(i))});
        QStringList aggregated;
        for (const long id : pass.purchasesInAggregate)
            aggregated << QString::number(id);

        // One row per event, item, account and day, its count split by the form of payment, the
        // events in the order they were met. An account code left empty is a group of its own, so
        // the three parts always add up to the count. v.column1 the event, 2 its report_gns key, 3
        // its place; ?1 the report, ?2 the moment of the copy, ?3 the committee, ?4 the start, ?5
        // the day after the end, ?6 the purchases (found by their event, not among all of the
        // committee's receipts), ?7 and ?8 today and the day after: a receipt's lines are what it
        // bought at its own event, as its amount counts them.
        const auto [day, dayAfter] = modDBCalulate::GnSDays(tw::clock().now().date());
        runBatches(QStringLiteral(
                       "INSERT INTO report_gns_item (original_id, Report_id, Report_GnS_ID, Original_GnS_ID, Count, "
                       "payment_check, payment_cash, payment_other, Account_Code, Description, trans_date, amount_per, "
                       "amount_total, Comment, Date_entered, date_logged) "
                       "SELECT gi.unique_id, ?1, v.column2, v.column1, ifnull(t.item_count, 0), t.by_check, t.by_cash, t.by_other, "
                       "t.Account_Code, gi.Description, t.trans_date, ifnull(gi.Amount, 0), ifnull(gi.Amount * t.item_count, 0), "
                       "NULL, ?2, ?2 "
                       "FROM v CROSS JOIN "
                       "(SELECT RC.gns_link, RC.Account_Code, RC.trans_date, RGI.gns_item_id, sum(RGI.Count) AS item_count, "
                       " ifnull(sum(CASE WHEN trim(RC.payment_form) = 'CHK' THEN RGI.Count END), 0) AS by_check, "
                       " ifnull(sum(CASE WHEN trim(RC.payment_form) = 'CSH' THEN RGI.Count END), 0) AS by_cash, "
                       " ifnull(sum(CASE WHEN ifnull(trim(RC.payment_form), '') IN ('CHK', 'CSH') THEN NULL ELSE RGI.Count END), 0) "
                       "  AS by_other "
                       " FROM receipts RC JOIN receipts_gns_items RGI ON RGI.receipt_id = RC.unique_id AND %1"
                       " WHERE +RC.Committee_id = ?3 AND RC.type_code = 'GNS' AND RC.trans_date >= ?4 AND RC.trans_date < ?5 "
                       " AND RC.unique_id IN (SELECT value FROM json_each(?6)) "
                       " GROUP BY RC.gns_link, RC.Account_Code, RC.trans_date, RGI.gns_item_id) t ON t.gns_link = v.column1 "
                       "JOIN gns_items gi ON gi.unique_id = t.gns_item_id "
                       "ORDER BY v.column3, gi.unique_id, gi.Description, gi.Amount, t.Account_Code, t.trans_date")
                       .arg(modDBCalulate::GnSPurchaseAtEvent(QStringLiteral("RGI"), QStringLiteral("RC.gns_link"),
                                                              {QStringLiteral("?7"), QStringLiteral("?8")})),
                   {Value(h_.reportID), Value(tw::clock().now()), Value(h_.committeeID), from(pass.start), through(pass.end),
                    Value(QStringLiteral("[%1]").arg(aggregated.join(u','))), day, dayAfter},
                   events);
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
        // repaid by then, as the printed schedule and the summary count it. A loan that older books
        // mark deleted is still owed, as the printed schedule lists it.
        const OutstandingLoans::Marks m{QStringLiteral("?1"), QStringLiteral("?2")};
        RecordsetPtr loans;
        if (!fetch(QStringLiteral("SELECT RC.unique_id, RC.Name_ID, RC.Amount, %1 AS forgiven, %2 AS repaid "
                                  "FROM receipts RC WHERE %3")
                           .arg(OutstandingLoans::Forgiven(QStringLiteral("RC"), m),
                                OutstandingLoans::Repaid(QStringLiteral("RC"), m),
                                OutstandingLoans::Loans(QStringLiteral("RC"), m))
                       + QLatin1String(kReceiptOrder),
                   {Value(h_.committeeID), through(*end)}, loans)
            || loans->eof())
            return;
        const auto [id, lender, amount, forgiven, repaid] =
            SnapshotRows::columns(*loans, {"unique_id", "Name_ID", "Amount", "forgiven", "repaid"});
        std::vector<long> lenders;
        for (; !loans->eof(); loans->moveNext())
            lenders.push_back(idOf(loans->field(lender).value()));
        loans->moveFirst();
        lookUpNames(lenders);
        std::vector<ReceiptRow> rows;
        for (; !loans->eof() && !failed_; loans->moveNext()) {
            rowBegun(loans->rowCount());
            ReceiptRow row;
            row.kind = ReceiptRow::OutstandingLoan;
            row.receipt = idOf(loans->field(id).value());
            row.nameKey = idOf(loans->field(lender).value());
            row.name = CreateReport_AddName(row.nameKey);
            const auto owed = OutstandingLoans::Owed(loans->field(amount).value(), loans->field(forgiven).value(),
                                                     loans->field(repaid).value());
            if (!owed)
                continue;   // paid off or forgiven
            row.amount = row.sumToDate = row.balance = *owed;
            row.originalAmount = moneyOrZero(loans->field(amount).value());
            rows.push_back(row);
        }
        if (!failed_)
            writeReceiptRows(rows);
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_Outstanding_Loans"));
        throw;
    }
}

void clsDoc::CreateReport_LoanEndorsers(const ReceiptPass& pass)
{
    if (withoutLoansOrEvents() || pass.endorserRows.empty())
        return;
    try {
        // v.column1 the endorser, 2 its name; ?1 the report, ?2 the moment of the copy. Each under
        // its loan's row of the period.
        saveRows(QStringLiteral("INSERT INTO report_receipt_endorser (original_id, Report_id, Original_Name_id, Name, "
                                "report_receipt_id, original_receipt_id, is_amount, Share, Amount, Comment, Date_entered, "
                                "date_logged) "
                                "SELECT e.unique_id, ?1, e.Name_ID, v.column2, rr.unique_id, e.receipt_id, e.is_amount, e.Share, "
                                "e.Amount, e.Comment, e.date_last_modified, ?2 "
                                "FROM v CROSS JOIN receipts_endorsers e ON e.unique_id = v.column1 "
                                "JOIN report_receipt rr ON rr.original_id = e.receipt_id AND rr.Report_id = ?1 AND rr.is_prior = 0"),
                 {Value(h_.reportID), Value(tw::clock().now())}, pass.endorserRows);
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_LoanEndorsers"));
        throw;
    }
}
