// The report snapshot's expenditures with their candidates, the committee's debts with their
// incurred items, its account transfers, the administrative support it received and its exempt
// sales plans with the proceeds to date of the election cycle.
#include "clsDoc.h"

#include "AppError.h"
#include "ExemptSalesToDate.h"
#include "ExpendituresInAggregate.h"
#include "ListedDebts.h"
#include "Rules2007.h"
#include "SnapshotRows.h"
#include "clsCommitteeInfo.h"
#include "modDBCalulate.h"
#include "modErrorMgmt.h"
#include "modGlobal.h"

#include <QStringList>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>

using tw::Currency;
using tw::Value;
using tw::db::Recordset;
using tw::db::RecordsetPtr;
using tw::db::ValueRows;
using namespace SnapshotRows;

namespace {

const QDate kPurposeWithDescriptionAfter(2007, 1, 1);

QString mdyOf(const QString& date)
{
    const auto d = modControlFuns::DateOfText(date);
    return d ? tw::datetext::mdy(*d) : QString();
}

// The earlier of two date texts ("mm/dd/yyyy"); the one that is a date when the other is not.
QString earlier(const QString& a, const QString& b)
{
    const auto da = modControlFuns::DateOfText(a), db = modControlFuns::DateOfText(b);
    if (!da)
        return mdyOf(b);
    if (!db)
        return mdyOf(a);
    return tw::datetext::mdy(*da < *db ? *da : *db);
}

// "Dated within the period (both days whole)", for the rows of `alias`; its two values follow the
// `before` values: see inPeriodValues. A row that older books mark deleted is in the period as the
// printed schedules list it.
QString inPeriod(const char* alias)
{
    return QStringLiteral(" AND %1trans_date >= ? AND %1trans_date < ?").arg(QLatin1String(alias));
}
std::vector<Value> inPeriodValues(std::vector<Value> before, const QString& start, const QString& end)
{
    before.insert(before.end(), {day(start), dayAfter(end)});
    return before;
}

// A name's sum to date as one call reports it: nothing when the call could not work it out (its
// box has said why).
std::optional<Currency> SumToDate(bool isReceipt, long committeeID, long nameID, const QString& start1,
                                  const QString& start2, const QString& end, bool addPreSoftware, bool wantPeriod)
{
    Currency period, toDate;
    if (!modDBCalulate::GetSumToDateValues(isReceipt, committeeID, nameID, start1, start2, end, period, toDate,
                                           addPreSoftware)
             .isEmpty())
        return std::nullopt;
    return wantPeriod ? period : toDate;
}

}

bool clsDoc::WithoutDebtsOrSales() const
{
    return isOneOf(h_.reportCode, {"CIX", "JQY", "VEQ", "MVEQ"})
           || isOneOf(modGlobal::CommitteeInfo().CommTypeCode(), {"IXE", "527"});
}

// ---- expenditures -----------------------------------------------------------------------------

namespace {

// A report_expenditure row copied from its book expenditure (e) beside the values worked out for
// it: v.column1 the expenditure, 2 the payee's displayed name, 3 the payee, 4 in aggregate, 5 the
// loan's balance, 6 whether the purpose shows the description, 7 and 8 the coordinating party's
// agency ID and name, 9 the sum to date. ?1 the report, ?2 the moment of the copy. The level shown
// is the coordinating party's for a coordinated party expenditure, else the payee's; lookups by
// subquery, so a lookup code listed twice never doubles a row.
const QString kExpenditureCopy = QStringLiteral(
    "INSERT INTO report_expenditure (original_id, Report_id, Name, Original_Name_id, is_aggregate, type_code, "
    "gift_type_code, Account_Code, payment_form_code, payment_number, Amount, trans_date, original_date, original_amount, "
    "Balance, Description, purpose_type, Purpose, coord_party_id, Coord_Party_Name, comm_type_code, comm_level_code, "
    "comm_level_name_code, comm_level_name_desc, expenditure_link, receipt_link, debt_link, sum_to_date, declare_code, "
    "candidate_full_name, office_sought, Comment, Communication_date, Date_entered, date_logged) "
    "SELECT e.unique_id, ?1, v.column2, v.column3, v.column4, e.type_code, e.gift_type_code, e.Account_Code, "
    "e.payment_form, e.payment_number, ifnull(e.Amount, 0), e.trans_date, e.original_date, ifnull(e.original_amount, 0), "
    "v.column5, e.Description, e.purpose_type_codes, "
    "CASE WHEN v.column6 THEN ifnull(e.Purpose, '') || ' ' || ifnull(e.Description, '') ELSE e.Purpose END, "
    "v.column7, v.column8, "
    "CASE WHEN EXISTS (SELECT 1 FROM lk_comm_type t WHERE t.Code = p.name_type_code) THEN p.name_type_code END, "
    "lv.comm_level_code, "
    "CASE WHEN lv.comm_level_code = 'C' THEN lv.reg_county_code ELSE lv.reg_municipality_code END, "
    "CASE WHEN lv.comm_level_code = 'C' "
    " THEN (SELECT c.\"Desc\" FROM lk_county c WHERE c.Code = lv.reg_county_code LIMIT 1) "
    " ELSE (SELECT m.\"Desc\" FROM lk_municipality m WHERE m.Code = lv.reg_municipality_code LIMIT 1) END, "
    "e.expenditure_link, e.receipt_link, e.debt_link, v.column9, e.declare_code, e.candidate_full_name, e.office_sought, "
    "e.Comment, e.Communication_date, e.date_last_modified, ?2 "
    "FROM v CROSS JOIN expenditures e ON e.unique_id = v.column1 "
    "LEFT JOIN name_info p ON p.unique_id = e.Name_ID "
    "LEFT JOIN name_info lv ON lv.unique_id = CASE WHEN e.type_code = 'CPE' THEN e.coord_party_id ELSE e.Name_ID END");

// The names of an expenditure's candidates join the report's names after those of the payees of
// each run of this many expenditures, the order the filing data file has listed them in.
constexpr size_t kPayeesBeforeTheirCandidates = 32;

}

void clsDoc::CreateReport_Expenditures()
{
    if (isOneOf(h_.reportCode, {"VEQ", "JQY", "MVEQ"}))
        return;
    try {
        const clsCommitteeInfo& committee = modGlobal::CommitteeInfo();

        // Each expenditure with what its row is worked out from, and whether it has candidates.
        QString sql = QStringLiteral(
            "SELECT e.unique_id, e.Name_ID, e.type_code, e.trans_date, e.receipt_link, e.coord_party_id, e.Amount, "
            "e.purpose_type_codes, "
            "EXISTS (SELECT 1 FROM expenditure_items i WHERE i.expenditure_id = e.unique_id) AS has_items "
            "FROM expenditures e WHERE e.Committee_id = ?") + inPeriod("e.");
        if (h_.reportCode == QLatin1String("CIX"))
            sql += QStringLiteral(" AND e.type_code = 'IEXP'");
        sql += QStringLiteral(" ORDER BY e.type_code, e.receipt_link, e.expenditure_link, e.debt_link, e.unique_id");
        struct Expenditure {
            long id = 0;
            long payee = 0;
            Value type;
            Value day;     // trans_date
            std::optional<QDateTime> when;
            Value loan;    // receipt_link
            Value party;   // coord_party_id
            Value amount;
            Value purposeCodes;
            bool hasItems = false;
            size_t sums = 0;   // the set of payees whose sums to date it shows
        };
        std::vector<Expenditure> found;
        {
            RecordsetPtr rs;
            if (!fetch(sql, inPeriodValues({Value(h_.committeeID)}, h_.startDate, h_.endDate), rs) || rs->eof())
                return;
            found.reserve(size_t(rs->rowCount()));
            const auto [id, payee, type, day, loan, party, amount, purposeCodes, hasItems] =
                SnapshotRows::columns(*rs, {"unique_id", "Name_ID", "type_code", "trans_date", "receipt_link",
                                            "coord_party_id", "Amount", "purpose_type_codes", "has_items"});
            for (; !rs->eof(); rs->moveNext())
                found.push_back({long(rs->field(id).toLong()), long(rs->field(payee).toLong()), rs->field(type).value(),
                                 rs->field(day).value(), rs->field(day).toDate(), rs->field(loan).value(),
                                 rs->field(party).value(), rs->field(amount).value(), rs->field(purposeCodes).value(),
                                 rs->field(hasItems).toBool()});
        }

        // Small expenditures are listed in aggregate as the printed schedule lists them: only on the
        // 2007 forms.
        const bool inAggregate = !h_.showAllExpenditures && ExpendituresInAggregate::OnForms(long(h_.formVersion));
        // Nothing the rebuild writes changes a name, an election or a sum to date: each is worked
        // out once however many expenditures ask for it. An expenditure's election window: its
        // election period's first day and the earlier of its last day and the report's end.
        std::map<QDate, std::pair<QString, QString>> elections;
        auto electionWindow = [&](const QDate& day) -> const std::pair<QString, QString>& {
            auto it = elections.find(day);
            if (it == elections.end()) {
                const auto& [first, last] = electionOf(day);
                it = elections.emplace(day, std::pair{mdyOf(first), earlier(last, h_.endDate)}).first;
            }
            return it->second;
        };

        // The payees' sums to date and the repaid loans' balances, set by set before the rows:
        // each set of payees with the same windows in one statement, the loans in another. What a
        // set could not give is asked row by row below, as before. The candidates of the
        // expenditures and the names the rows meet are read together too.
        //
        // For a refund or an in-kind gift the payee's receipts are summed, else what was paid to
        // them. The sum shown is the payee's election total up to the report's end (with what was
        // paid before the program), or the cycle's total for one dated before 2007 (or on no day),
        // as the printed schedule shows it whatever days the report spans.
        struct SumSet {
            bool ofReceipts = false;
            bool ofCycle = false;
            QString start2, end;
            std::vector<long> payees;
            std::unordered_map<long, Currency> sums;
        };
        std::vector<SumSet> sets;
        std::map<std::pair<long, QDateTime>, Currency> balances;
        const bool withItems = !isOneOf(h_.reportCode, {"CIX", "JQY", "VEQ", "MVEQ"});
        std::map<long, std::vector<std::pair<long, long>>> candidates;   // expenditure -> its items and their names
        {
            std::map<std::tuple<bool, QString, QString, bool>, size_t> setOf;
            std::vector<std::pair<long, QDateTime>> loans;
            std::vector<long> names;
            ValueRows itemsOf(1);
            for (Expenditure& x : found) {
                const QString type = x.type.text();
                if (type == QLatin1String("LNRP") && !x.loan.isNull() && x.when)
                    loans.emplace_back(long(x.loan.toLong()), *x.when);
                SumSet set;
                set.ofReceipts = type == QLatin1String("RFND") || type == QLatin1String("KND");
                set.ofCycle = !x.when || x.when->date() < Rules2007::kFirstDay;
                set.start2 = h_.startDate;
                set.end = h_.endDate;
                if (!set.ofCycle)
                    std::tie(set.start2, set.end) = electionWindow(x.when->date());
                const auto [it, isNew] = setOf.try_emplace({set.ofReceipts, set.start2, set.end, set.ofCycle}, sets.size());
                if (isNew)
                    sets.push_back(std::move(set));
                x.sums = it->second;
                sets[x.sums].payees.push_back(x.payee);
                names.push_back(x.payee);
                if (!x.party.isNull() && x.party.toLong() > 0)
                    names.push_back(long(x.party.toLong()));
                if (withItems && x.hasItems)
                    itemsOf.add({Value(x.id)});
            }
            runBatches(QStringLiteral("SELECT i.unique_id, i.expenditure_id, i.Name_ID FROM v "
                                      "CROSS JOIN expenditure_items i ON i.expenditure_id = v.column1 "
                                      "WHERE i.Committee_id = ?1 ORDER BY i.unique_id"),
                       {Value(h_.committeeID)}, itemsOf, [&](Recordset& rs) {
                           const auto [item, expenditure, candidate] =
                               SnapshotRows::columns(rs, {"unique_id", "expenditure_id", "Name_ID"});
                           for (; !rs.eof(); rs.moveNext()) {
                               const long name = long(rs.field(candidate).toLong());
                               candidates[long(rs.field(expenditure).toLong())].emplace_back(long(rs.field(item).toLong()),
                                                                                             name);
                               names.push_back(name);
                           }
                       });
            lookUpNames(names);
            for (SumSet& set : sets) {
                const auto known = modDBCalulate::GetSumToDateValuesOfNames(set.ofReceipts, h_.committeeID, set.payees,
                                                                            h_.cycleStartDate, set.start2, set.end,
                                                                            !set.ofCycle);
                if (known)
                    for (const auto& [payee, v] : *known)
                        set.sums.emplace(payee, set.ofCycle ? v.sumToDate : v.periodAmount);
            }
            if (const auto known = modDBCalulate::GetBalancesOfLoans(loans))
                for (size_t i = 0; i < loans.size(); ++i)
                    balances.emplace(loans[i], (*known)[i]);
        }

        ValueRows rows(9);
        ValueRows items(2);
        std::vector<long> runWithItems;   // of the run of payees whose candidates' names come next
        auto candidatesMet = [&] {
            for (const long id : runWithItems)
                for (const auto& [item, name] : candidates[id])
                    items.add({Value(item), Value(CreateReport_AddName(name))});
            runWithItems.clear();
        };

        for (const Expenditure& x : found) {
            if (failed_)
                return;
            rowBegun(long(found.size()));
            const QString name = CreateReport_AddName(x.payee);
            const QString type = x.type.text();
            SumSet& set = sets[x.sums];
            auto sum = set.sums.find(x.payee);
            if (sum == set.sums.end()) {
                const auto one = SumToDate(set.ofReceipts, h_.committeeID, x.payee, h_.cycleStartDate, set.start2, set.end,
                                           !set.ofCycle, !set.ofCycle);
                // An expenditure is never written without its payee's sum to date.
                if (!one) {
                    fail(QString(), true);
                    return;
                }
                sum = set.sums.emplace(x.payee, *one).first;
            }

            QString partyName;
            QString partyAgencyID;
            if (!x.party.isNull() && x.party.toLong() > 0) {
                partyName = CreateReport_GetName(long(x.party.toLong()));
                partyAgencyID = nameTavID_;
            }

            Currency balance;
            if (type == QLatin1String("LNRP") && !x.loan.isNull() && x.when) {
                const auto known = balances.find({long(x.loan.toLong()), *x.when});
                balance = known != balances.end() ? known->second
                                                  : modDBCalulate::GetBalanceOfLoan(long(x.loan.toLong()), *x.when);
            }

            const bool aggregate = inAggregate
                                   && ExpendituresInAggregate::Qualifies(x.type, x.purposeCodes, x.amount, x.day, false,
                                                                         committee.LevelCode());

            // Operating expenditures and refunds after 2007 began show their description with the
            // purpose (the type is looked for in the text, so an empty type passes too).
            const bool withDescription = x.when && x.when->date() > kPurposeWithDescriptionAfter
                                         && (type.isEmpty() || QStringLiteral("OPER,RFND").contains(type));

            rows.add({Value(x.id), Value(name), Value(x.payee), Value(aggregate), Value(balance), Value(withDescription),
                      Value(partyAgencyID), Value(partyName), Value(sum->second)});
            if (withItems && x.hasItems)
                runWithItems.push_back(x.id);
            if (rows.size() % kPayeesBeforeTheirCandidates == 0)
                candidatesMet();
        }
        candidatesMet();
        if (failed_ || !runBatches(kExpenditureCopy, {Value(h_.reportID), Value(tw::clock().now())}, rows))
            return;
        CreateReport_ExpenditureItems(items);
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_Expenditures"));
        throw;
    }
}

void clsDoc::CreateReport_ExpenditureItems(const ValueRows& items)
{
    if (isOneOf(h_.reportCode, {"CIX", "JQY", "VEQ", "MVEQ"}) || items.empty())
        return;
    try {
        // v.column1 the item, 2 its name; ?1 the report. Each under its expenditure's row.
        saveRows(QStringLiteral("INSERT INTO report_expenditure_item (original_id, report_expenditure_id, Report_id, "
                                "Original_expenditure_id, Original_Name_id, Name, Amount, declare_code, office_sought_code, "
                                "office_name, county_district_name) "
                                "SELECT i.unique_id, r.unique_id, ?1, i.expenditure_id, i.Name_ID, v.column2, ifnull(i.Amount, 0), "
                                "ifnull(i.declare_code, ''), ifnull(i.office_sought_code, ''), ifnull(i.office_name, ''), "
                                "ifnull(i.county_district_name, '') "
                                "FROM v CROSS JOIN expenditure_items i ON i.unique_id = v.column1 "
                                "JOIN report_expenditure r ON r.original_id = i.expenditure_id AND r.Report_id = ?1"),
                 {Value(h_.reportID)}, items);
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_ExpenditureItems"));
        throw;
    }
}

// ---- debts ------------------------------------------------------------------------------------

void clsDoc::CreateReport_Debts()
{
    if (WithoutDebtsOrSales())
        return;
    try {
        // With each debt what was incurred on it and paid on it before the period and within it.
        // ?1 the committee, ?2 the first day, ?3 the day after the last. The debts are those the
        // report lists (ListedDebts), the printed schedules' too.
        static const QString kPeriodSums = QStringLiteral(
            "SELECT %1 AS id, "
            "sum(CASE WHEN Committee_id = ?1 AND trans_date < ?2 THEN ifnull(Amount, 0) END) AS before_period, "
            "sum(CASE WHEN Committee_id = ?1 AND trans_date >= ?2 AND trans_date < ?3 THEN ifnull(Amount, 0) END) "
            " AS in_period "
            "FROM %2 WHERE %3 %1 IN (SELECT unique_id FROM debts WHERE Committee_id = ?1) GROUP BY %1");
        static const QString sql =
            QStringLiteral("SELECT d.unique_id, d.Name_ID, d.type_code, d.begin_balance, i.before_period AS Prev_Incurred_Amt, "
                           "i.in_period AS Rpt_Incurred_Amt, r.in_period AS Rpt_TO_Amt, x.in_period AS Rpt_BY_Amt, "
                           "r.before_period AS Prev_TO_Amt, x.before_period AS Prev_BY_Amt "
                           "FROM debts d "
                           "LEFT JOIN (%1) i ON i.id = d.unique_id "
                           "LEFT JOIN (%2) r ON r.id = d.unique_id "
                           "LEFT JOIN (%3) x ON x.id = d.unique_id "
                           "WHERE %4 "
                           "ORDER BY d.type_code, d.unique_id")
                .arg(kPeriodSums.arg(QStringLiteral("debt_id"), QStringLiteral("debts_incurred_items"), QString()),
                     kPeriodSums.arg(QStringLiteral("debt_link"), QStringLiteral("receipts"),
                                     QStringLiteral("type_code = 'DEBT' AND")),
                     kPeriodSums.arg(QStringLiteral("debt_link"), QStringLiteral("expenditures"),
                                     QStringLiteral("type_code = 'DEBT' AND")),
                     ListedDebts::Listed(QStringLiteral("d"),
                                         {QStringLiteral("?1"), QStringLiteral("?2"), QStringLiteral("?3")}));
        RecordsetPtr debts;
        if (!fetch(sql, {Value(h_.committeeID), day(h_.startDate), dayAfter(h_.endDate)}, debts)
            || debts->eof())
            return;
        // Each debt's row, worked out first: the debts that show nothing for the period get none.
        struct Debt {
            long id = 0;
            long nameID = 0;
            bool hasRow = false;
            Currency begin, end, incurred, paid;
        };
        std::vector<Debt> found;
        std::vector<long> names;
        ValueRows withRows(1);
        auto money = [&](const char* column) { return modDBCalulate::MoneyOf(debts->field(column).value()); };
        const auto [debtID, creditor] = SnapshotRows::columns(*debts, {"unique_id", "Name_ID"});
        for (; !debts->eof(); debts->moveNext()) {
            Debt d;
            d.id = long(debts->field(debtID).toLong());
            d.nameID = long(debts->field(creditor).toLong());
            // A debt owed to the committee is paid by receipts, one it owes by expenditures; a type
            // that is neither has no payments.
            const QString type = debts->text(QStringLiteral("type_code"));
            Currency paidBefore;
            if (type.startsWith(u'T')) {
                d.paid = money("Rpt_TO_Amt");
                paidBefore = money("Prev_TO_Amt");
            } else if (type.startsWith(u'B')) {
                d.paid = money("Rpt_BY_Amt");
                paidBefore = money("Prev_BY_Amt");
            }
            d.begin = money("begin_balance") + money("Prev_Incurred_Amt") - paidBefore;
            d.incurred = money("Rpt_Incurred_Amt");
            d.end = d.begin + d.incurred - d.paid;
            d.hasRow = !(d.incurred.isZero() && d.end.isZero() && d.paid.isZero());
            if (d.hasRow)
                withRows.add({Value(d.id)});
            names.push_back(d.nameID);
            found.push_back(d);
        }
        // The incurred items dated within the period of the debts with rows, by debt.
        std::map<long, std::vector<std::pair<long, long>>> itemsOf;
        if (!runBatches(QStringLiteral("SELECT i.unique_id, i.debt_id, i.Name_ID FROM v "
                                       "CROSS JOIN debts_incurred_items i ON i.debt_id = v.column1 WHERE i.Committee_id = ?1 "
                                       "AND i.trans_date >= ?2 AND i.trans_date < ?3 ORDER BY i.unique_id"),
                        {Value(h_.committeeID), day(h_.startDate), dayAfter(h_.endDate)}, withRows,
                        [&](Recordset& rs) {
                            const auto [item, debt, itemName] = SnapshotRows::columns(rs, {"unique_id", "debt_id", "Name_ID"});
                            for (; !rs.eof(); rs.moveNext()) {
                                const long name = long(rs.field(itemName).toLong());
                                itemsOf[long(rs.field(debt).toLong())].emplace_back(long(rs.field(item).toLong()), name);
                                names.push_back(name);
                            }
                        }))
            return;
        lookUpNames(names);

        ValueRows rows(6);
        ValueRows items(2);
        for (const Debt& d : found) {
            rowBegun(long(found.size()));
            // The name is the report's even when the debt shows nothing for the period.
            const QString name = CreateReport_AddName(d.nameID);
            if (!d.hasRow)
                continue;
            rows.add({Value(d.id), Value(name), Value(d.begin), Value(d.end), Value(d.incurred), Value(d.paid)});
            for (const auto& [item, itemName] : itemsOf[d.id])
                items.add({Value(item), Value(CreateReport_AddName(itemName))});
        }
        // v.column1 the debt, 2 its name, 3 to 6 its balances at the period's start and end, what
        // was incurred and what was paid; ?1 the report, ?2 the moment of the copy.
        if (failed_)
            return;
        saveRows(QStringLiteral("INSERT INTO report_debt (original_id, Report_id, Original_Name_id, Name, type_code, "
                                "begin_balance, End_balance, amount_incurred, amount_paid, Description, Comment, "
                                "Date_entered, date_logged) "
                                "SELECT d.unique_id, ?1, d.Name_ID, v.column2, d.type_code, v.column3, v.column4, "
                                "v.column5, v.column6, d.Description, d.Comment, d.date_last_modified, ?2 "
                                "FROM v CROSS JOIN debts d ON d.unique_id = v.column1"),
                 {Value(h_.reportID), Value(tw::clock().now())}, rows);
        CreateReport_DebtItems(items);
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_Debts"));
        throw;
    }
}

void clsDoc::CreateReport_DebtItems(const ValueRows& items)
{
    if (WithoutDebtsOrSales() || items.empty())
        return;
    try {
        // v.column1 the item, 2 its name; ?1 the report, ?2 the moment of the copy. Each under its
        // debt's row.
        saveRows(QStringLiteral("INSERT INTO report_debt_item (original_id, Report_debt_id, Report_id, Original_debt_id, "
                                "Original_Name_id, Name, Amount, trans_date, purpose_type, Description, Comment, Date_entered, "
                                "date_logged) "
                                "SELECT i.unique_id, r.unique_id, ?1, i.debt_id, i.Name_ID, v.column2, ifnull(i.Amount, 0), "
                                "i.trans_date, i.purpose_type_codes, i.Description, i.Comment, i.date_last_modified, ?2 "
                                "FROM v CROSS JOIN debts_incurred_items i ON i.unique_id = v.column1 "
                                "JOIN report_debt r ON r.original_id = i.debt_id AND r.Report_id = ?1"),
                 {Value(h_.reportID), Value(tw::clock().now())}, items);
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_DebtItems"));
        throw;
    }
}

// ---- transfers and support --------------------------------------------------------------------

void clsDoc::CreateReport_Transfers()
{
    if (WithoutDebtsOrSales())
        return;
    try {
        // One statement copies them all.
        RecordsetPtr done;
        fetch(QStringLiteral("INSERT INTO report_transfer (original_id, Report_id, Account_from_code, account_to_code, "
                             "payment_form_code, payment_number, Amount, trans_date, Purpose, Comment, Date_entered, "
                             "date_logged) "
                             "SELECT unique_id, ?, Account_from_code, account_to_code, payment_form, payment_number, "
                             "ifnull(Amount, 0), trans_date, Purpose, Comment, date_last_modified, ? FROM transfers "
                             "WHERE Committee_id = ?")
                  + inPeriod("") + QStringLiteral(" ORDER BY unique_id"),
              inPeriodValues({Value(h_.reportID), Value(tw::clock().now()), Value(h_.committeeID)}, h_.startDate, h_.endDate), done);
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_Transfers"));
        throw;
    }
}

void clsDoc::CreateReport_Support()
{
    if (WithoutDebtsOrSales())
        return;
    try {
        RecordsetPtr support;
        if (!fetch(QStringLiteral("SELECT unique_id, Name_ID FROM receipts WHERE Committee_id = ? AND type_code = 'ADSP'")
                       + inPeriod("")
                       + QStringLiteral(" ORDER BY type_code, receipt_link, expenditure_link, debt_link, gns_link, unique_id"),
                   inPeriodValues({Value(h_.committeeID)}, h_.startDate, h_.endDate), support)
            || support->eof())
            return;
        const auto [receipt, supporter] = SnapshotRows::columns(*support, {"unique_id", "Name_ID"});
        std::vector<long> supporters;
        for (; !support->eof(); support->moveNext())
            supporters.push_back(long(support->field(supporter).toLong()));
        lookUpNames(supporters);
        ValueRows rows(2);
        for (support->moveFirst(); !support->eof(); support->moveNext()) {
            rowBegun(support->rowCount());
            // The supporter is named on the row only, not among the report's names.
            rows.add({support->field(receipt).value(), Value(CreateReport_GetName(long(support->field(supporter).toLong())))});
        }
        // v.column1 the receipt, 2 the supporter's name; ?1 the report, ?2 the moment of the copy.
        if (!failed_)
            saveRows(QStringLiteral("INSERT INTO report_support (original_id, Report_id, Original_Name_id, parent_entity_Name, "
                                    "type_code, type_desc, Amount, Description, Comment, Date_entered, date_logged) "
                                    "SELECT RC.unique_id, ?1, RC.Name_ID, v.column2, RC.support_type_code, '', "
                                    "ifnull(RC.Amount, 0), RC.Description, RC.Comment, RC.date_last_modified, ?2 "
                                    "FROM v CROSS JOIN receipts RC ON RC.unique_id = v.column1"),
                     {Value(h_.reportID), Value(tw::clock().now())}, rows);
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_Support"));
        throw;
    }
}

// ---- exempt sales -----------------------------------------------------------------------------

bool clsDoc::ExemptSaleProceedsToDate(Currency& sum)
{
    // Without the committee's cycle the sum cannot be asked for: no plan is copied.
    const auto window = ExemptSalesToDate::CycleWindow(h_.startDate, h_.endDate);
    if (!window || failed_)
        return false;
    if (const QString why = ExemptSalesToDate::Raised(h_.committeeID, *window, sum); !why.isEmpty()) {
        fail(why, false);
        return false;
    }
    return true;
}

void clsDoc::CreateReport_ExemptSales()
{
    if (WithoutDebtsOrSales())
        return;
    try {
        Currency proceeds;
        if (!ExemptSaleProceedsToDate(proceeds))
            return;
        RecordsetPtr plans;
        if (!fetch(QStringLiteral("SELECT p.*, s.Report_id, s.Total_items, s.Total_raised, s.Conducted_accordingly, "
                                  "s.Conducted_accordingly_comments, s.Exceeding_purchases, s.Exceeding_purchases_comments "
                                  "FROM comm_report_exempt_sale s LEFT JOIN exempt_sales p ON p.unique_id = s.exempt_sale_id "
                                  "WHERE s.Committee_id = ? AND s.Report_id = ? ORDER BY p.submit_date, s.rowid"),
                   {Value(h_.committeeID), Value(h_.reportID)}, plans)
            || plans->eof())
            return;
        RecordsetPtr to;
        if (!openForNewRows(QStringLiteral("report_exempt_sale"), to))
            return;
        for (; !plans->eof(); plans->moveNext()) {
            to->addNew();
            copy(*to, "original_id", *plans, "unique_id");
            put(*to, "Report_id", Value(h_.reportID));
            for (const char* c : {"Plan_desc", "submit_date", "Account_Code"})
                copy(*to, c, *plans, c);
            copy(*to, "Items_sold", *plans, "Total_items");
            copy(*to, "total_amount_raised", *plans, "Total_raised");
            // The column holds a floating-point number; the exact sum goes in, and reads back as the
            // same amount.
            put(*to, "sum_to_date", proceeds);
            for (const char* c : {"Conducted_accordingly", "Conducted_accordingly_comments", "Exceeding_purchases",
                                  "Exceeding_purchases_comments"})
                copy(*to, c, *plans, c);
            to->update();

            // The report's sale items of the plan point at its new row; every item of the plan has
            // its income from what was sold at the party's price.
            const Value plan = plans->value(QStringLiteral("unique_id"));
            RecordsetPtr done;
            if (!fetch(QStringLiteral("UPDATE report_exempt_sale_item SET report_exempt_sale_id = ? "
                                      "WHERE original_exempt_sale_id = ? AND Report_id = ?"),
                       {to->value(QStringLiteral("unique_id")), plan, Value(h_.reportID)}, done)
                || !fetch(QStringLiteral("UPDATE report_exempt_sale_item SET actual_income = quantity_sold * party_price "
                                         "WHERE original_exempt_sale_id = ?"),
                          {plan}, done))
                return;
        }
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_ExemptSales"));
        throw;
    }
}
