// The report snapshot's expenditures with their candidates, the committee's debts with their
// incurred items, its account transfers, the administrative support it received and its exempt
// sales plans with the proceeds to date of the election cycle.
#include "clsDoc.h"

#include "AppError.h"
#include "ExpendituresInAggregate.h"
#include "ListedDebts.h"
#include "Rules2007.h"
#include "SnapshotRows.h"
#include "clsCommitteeInfo.h"
#include "modDBCalulate.h"
#include "modErrorMgmt.h"
#include "modGlobal.h"

#include <QHash>
#include <QStringList>
#include <bit>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

using tw::Currency;
using tw::Value;
using tw::db::RecordsetPtr;
using namespace SnapshotRows;

namespace {

// report_expenditure's columns in the order the step gives their values.
const char* const kExpenditureColumns[] = {
    "original_id",         "Report_id",           "Name",          "Original_Name_id",     "is_aggregate",
    "type_code",           "gift_type_code",      "Account_Code",  "payment_form_code",    "payment_number",
    "Amount",              "trans_date",          "original_date", "original_amount",      "Balance",
    "Description",         "purpose_type",        "Purpose",       "coord_party_id",       "Coord_Party_Name",
    "comm_type_code",      "comm_level_code",     "comm_level_name_code", "comm_level_name_desc", "expenditure_link",
    "receipt_link",        "debt_link",           "sum_to_date",   "declare_code",         "candidate_full_name",
    "office_sought",       "Comment",             "Communication_date", "Date_entered",    "date_logged",
};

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

// The election period that holds each day an expenditure is dated on, asked of the committee once
// per day of the rebuild: its first day and the earlier of its last day and the report's end.
class ElectionWindows {
public:
    ElectionWindows(const clsCommitteeInfo& committee, QString reportEnd)
        : committee_(committee), reportEnd_(std::move(reportEnd))
    {
    }
    std::pair<QString, QString> of(const QString& day)
    {
        const auto it = known_.constFind(day);
        if (it != known_.constEnd())
            return *it;
        std::pair<QString, QString> window{mdyOf(committee_.GetElectionStartDate(day, QString())),
                                           earlier(committee_.GetElectionEndDate(day), reportEnd_)};
        known_.insert(day, window);
        return window;
    }

private:
    const clsCommitteeInfo& committee_;
    QString reportEnd_;
    QHash<QString, std::pair<QString, QString>> known_;
};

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

bool clsDoc::InsertRows(NewRows& rows, std::unordered_map<int64_t, int64_t>* keys)
{
    // Statements of a few sizes only (a full one, then halves), so that the same texts come back
    // and their prepared statements are kept.
    const size_t columns = size_t(rows.columns.size());
    size_t done = 0;
    bool ok = true;
    while (ok && done < rows.waiting.size()) {
        const size_t left = rows.waiting.size() - done;
        size_t n = rows.perStatement;
        while (n > left)
            n = std::bit_floor(std::min(n - 1, left));
        QString& sql = rows.statements[{n, keys != nullptr}];
        if (sql.isEmpty()) {
            const QString one = QStringLiteral("(?") + QStringLiteral(", ?").repeated(qsizetype(columns) - 1) + u')';
            QStringList marks;
            for (size_t i = 0; i < n; ++i)
                marks << one;
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                      .arg(rows.table, rows.columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))
                  + (keys ? QStringLiteral(" RETURNING unique_id, original_id") : QString());
        }
        std::vector<Value> values;
        values.reserve(n * columns);
        for (size_t i = done; i < done + n; ++i)
            std::move(rows.waiting[i].begin(), rows.waiting[i].end(), std::back_inserter(values));
        done += n;
        RecordsetPtr stored;
        ok = fetch(sql, values, stored);
        for (; ok && keys && !stored->eof(); stored->moveNext())
            (*keys)[stored->field(1).toLong()] = stored->field(0).toLong();
    }
    rows.waiting.clear();
    return ok;
}

bool clsDoc::WithoutDebtsOrSales() const
{
    return isOneOf(h_.reportCode, {"CIX", "JQY", "VEQ", "MVEQ"})
           || isOneOf(modGlobal::CommitteeInfo().CommTypeCode(), {"IXE", "527"});
}

// ---- expenditures -----------------------------------------------------------------------------

void clsDoc::CreateReport_Expenditures()
{
    if (isOneOf(h_.reportCode, {"VEQ", "JQY", "MVEQ"}))
        return;
    try {
        const clsCommitteeInfo& committee = modGlobal::CommitteeInfo();
        
        // Each expenditure with its payee's committee type, the level of the name whose level the
        // report shows (the coordinating party's for a coordinated party expenditure, else the
        // payee's) and whether it has candidates. Lookups by subquery, so a lookup code listed
        // twice never doubles a row.
        QString sql = QStringLiteral(
            "SELECT e.*, "
            "CASE WHEN EXISTS (SELECT 1 FROM lk_comm_type t WHERE t.Code = p.name_type_code) "
            " THEN p.name_type_code END AS payee_comm_type, "
            "lv.comm_level_code AS shown_level_code, "
            "CASE WHEN lv.comm_level_code = 'C' THEN lv.reg_county_code ELSE lv.reg_municipality_code END "
            " AS shown_level_name_code, "
            "CASE WHEN lv.comm_level_code = 'C' "
            " THEN (SELECT c.\"Desc\" FROM lk_county c WHERE c.Code = lv.reg_county_code LIMIT 1) "
            " ELSE (SELECT m.\"Desc\" FROM lk_municipality m WHERE m.Code = lv.reg_municipality_code LIMIT 1) END "
            " AS shown_level_name_desc, "
            "EXISTS (SELECT 1 FROM expenditure_items i WHERE i.expenditure_id = e.unique_id) AS has_items "
            "FROM expenditures e "
            "LEFT JOIN name_info p ON p.unique_id = e.Name_ID "
            "LEFT JOIN name_info lv ON lv.unique_id = "
            " CASE WHEN e.type_code = 'CPE' THEN e.coord_party_id ELSE e.Name_ID END "
            "WHERE e.Committee_id = ?") + inPeriod("e.");
        if (h_.reportCode == QLatin1String("CIX"))
            sql += QStringLiteral(" AND e.type_code = 'IEXP'");
        sql += QStringLiteral(" ORDER BY e.type_code, e.receipt_link, e.expenditure_link, e.debt_link, e.unique_id");
        RecordsetPtr found;
        if (!fetch(sql, inPeriodValues({Value(h_.committeeID)}, h_.startDate, h_.endDate), found) || found->eof())
            return;

        // Small expenditures are listed in aggregate as the printed schedule lists them: only on the
        // 2007 forms.
        const bool inAggregate = aggregateExpenditures_ && ExpendituresInAggregate::OnForms(formVersion_);
        // An expenditure dated before 2007 (or on no day) shows the cycle's total, any other the
        // election's, as the printed schedule shows it whatever days the report spans.
        auto cycleTotal = [](const std::optional<QDateTime>& day) { return !day || day->date() < Rules2007::kFirstDay; };
        // Nothing the rebuild writes changes a name, an election or a sum to date: each is worked
        // out once however many expenditures ask for it.
        ElectionWindows elections(committee, h_.endDate);
        QHash<long, QString> payees;
        QHash<QString, Currency> sums;

        // The payees' sums to date and the repaid loans' balances, set by set before the rows:
        // each set of payees with the same windows in one statement, the loans in another. What a
        // set could not give is asked row by row below, as before.
        auto sumKey = [](bool ofReceipts, long payee, const QString& start2, const QString& end, bool ofCycle) {
            return QStringLiteral("%1|%2|%3|%4|%5").arg(int(ofReceipts)).arg(payee).arg(start2, end).arg(int(ofCycle));
        };
        std::map<std::pair<long, QDateTime>, Currency> balances;
        {
            std::map<std::tuple<bool, QString, QString, bool>, std::vector<long>> sets;
            std::vector<std::pair<long, QDateTime>> loans;
            std::vector<long> names;
            for (; !found->eof(); found->moveNext()) {
                const QString type = found->text(QStringLiteral("type_code"));
                const auto transDate = found->value(QStringLiteral("trans_date")).toDate();
                const Value loan = found->value(QStringLiteral("receipt_link"));
                if (type == QLatin1String("LNRP") && !loan.isNull() && transDate)
                    loans.emplace_back(long(loan.toLong()), *transDate);
                const bool ofReceipts = type == QLatin1String("RFND") || type == QLatin1String("KND");
                const bool ofCycle = cycleTotal(transDate);
                QString start2 = h_.startDate;
                QString end = h_.endDate;
                if (!ofCycle)
                    std::tie(start2, end) = elections.of(tw::datetext::mdy(*transDate));
                names.push_back(long(found->value(QStringLiteral("Name_ID")).toLong()));
                sets[{ofReceipts, start2, end, ofCycle}].push_back(names.back());
            }
            found->moveFirst();
            lookUpNames(names);
            for (const auto& [key, payeeSet] : sets) {
                const auto& [ofReceipts, start2, end, ofCycle] = key;
                const auto known = modDBCalulate::GetSumToDateValuesOfNames(ofReceipts, h_.committeeID, payeeSet,
                                                                            h_.cycleStartDate, start2, end, !ofCycle);
                if (known)
                    for (const auto& [payee, v] : *known)
                        sums.insert(sumKey(ofReceipts, payee, start2, end, ofCycle), ofCycle ? v.sumToDate : v.periodAmount);
            }
            if (const auto known = modDBCalulate::GetBalancesOfLoans(loans))
                for (size_t i = 0; i < loans.size(); ++i)
                    balances.emplace(loans[i], (*known)[i]);
        }

        NewRows rows(QStringLiteral("report_expenditure"), kExpenditureColumns);
        std::vector<long> withItems;   // of the rows not yet written
        auto write = [&] {
            std::unordered_map<int64_t, int64_t> keys;
            if (!InsertRows(rows, &keys))
                return false;
            for (long id : withItems)
                CreateReport_ExpenditureItems(long(keys[id]), id);
            withItems.clear();
            return true;
        };

        for (; !found->eof(); found->moveNext()) {
            rowBegun(found->rowCount());
            const long expenditureID = long(found->value(QStringLiteral("unique_id")).toLong());
            const long payee = long(found->value(QStringLiteral("Name_ID")).toLong());
            auto known = payees.constFind(payee);
            if (known == payees.constEnd())
                known = payees.insert(payee, CreateReport_AddName(payee));
            const QString name = *known;
            const QString type = found->text(QStringLiteral("type_code"));
            const auto transDate = found->value(QStringLiteral("trans_date")).toDate();
            const QString dayText = transDate ? tw::datetext::mdy(*transDate) : QString();

            // For a refund or an in-kind gift the payee's receipts are summed, else what was paid
            // to them. The sum shown is the payee's election total up to the report's end (with
            // what was paid before the program), or the cycle's total for one dated before 2007.
            const bool ofReceipts = type == QLatin1String("RFND") || type == QLatin1String("KND");
            const bool ofCycle = cycleTotal(transDate);
            QString start2 = h_.startDate;
            QString end = h_.endDate;
            if (!ofCycle)
                std::tie(start2, end) = elections.of(dayText);
            const QString key = sumKey(ofReceipts, payee, start2, end, ofCycle);
            auto sum = sums.constFind(key);
            if (sum == sums.constEnd()) {
                const auto one = SumToDate(ofReceipts, h_.committeeID, payee, h_.cycleStartDate, start2, end, !ofCycle, !ofCycle);
                // An expenditure is never written without its payee's sum to date.
                if (!one) {
                    fail(QString(), true);
                    return;
                }
                sum = sums.insert(key, *one);
            }

            QString partyName;
            QString partyAgencyID;
            const Value party = found->value(QStringLiteral("coord_party_id"));
            if (!party.isNull() && party.toLong() > 0) {
                partyName = CreateReport_GetName(long(party.toLong()));
                partyAgencyID = nameTavID_;
            }

            Currency balance;
            const Value loan = found->value(QStringLiteral("receipt_link"));
            if (type == QLatin1String("LNRP") && !loan.isNull() && transDate) {
                const auto known = balances.find({long(loan.toLong()), *transDate});
                balance = known != balances.end() ? known->second
                                                  : modDBCalulate::GetBalanceOfLoan(long(loan.toLong()), *transDate);
            }

            const Currency amount = modDBCalulate::MoneyOf(found->value(QStringLiteral("Amount")));
            const bool aggregate = inAggregate
                                   && ExpendituresInAggregate::Qualifies(found->value(QStringLiteral("type_code")),
                                                                         found->value(QStringLiteral("purpose_type_codes")),
                                                                         found->value(QStringLiteral("Amount")),
                                                                         found->value(QStringLiteral("trans_date")), false,
                                                                         committee.LevelCode());

            // Operating expenditures and refunds after 2007 began show their description with the
            // purpose (the type is looked for in the text, so an empty type passes too).
            Value purpose = found->value(QStringLiteral("Purpose"));
            if (transDate && transDate->date() > kPurposeWithDescriptionAfter
                && (type.isEmpty() || QStringLiteral("OPER,RFND").contains(type)))
                purpose = Value(purpose.text() + u' ' + found->text(QStringLiteral("Description")));

            auto copied = [&](const char* column) { return found->field(column).value(); };
            rows.add({copied("unique_id"), Value(h_.reportID), name, Value(payee), Value(aggregate), copied("type_code"),
                      copied("gift_type_code"), copied("Account_Code"), copied("payment_form"),
                      copied("payment_number"), amount, copied("trans_date"), copied("original_date"),
                      modDBCalulate::MoneyOf(copied("original_amount")), balance, copied("Description"),
                      copied("purpose_type_codes"), purpose, partyAgencyID, partyName, copied("payee_comm_type"),
                      copied("shown_level_code"), copied("shown_level_name_code"), copied("shown_level_name_desc"),
                      copied("expenditure_link"), copied("receipt_link"), copied("debt_link"), *sum,
                      copied("declare_code"), copied("candidate_full_name"), copied("office_sought"),
                      copied("Comment"), copied("Communication_date"), copied("date_last_modified"),
                      Value(tw::clock().now())});
            if (found->value(QStringLiteral("has_items")).toBool())
                withItems.push_back(expenditureID);
            if (rows.full() && !write())
                return;
        }
        write();
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_Expenditures"));
        throw;
    }
}

void clsDoc::CreateReport_ExpenditureItems(long /*reportExpenditureID*/, long expenditureID)
{
    if (isOneOf(h_.reportCode, {"CIX", "JQY", "VEQ", "MVEQ"}))
        return;
    try {
        RecordsetPtr items;
        if (!fetch(QStringLiteral("SELECT i.*, r.unique_id AS report_expenditure_id FROM expenditure_items i "
                                  "INNER JOIN report_expenditure r ON r.original_id = i.expenditure_id AND r.Report_id = ? "
                                  "WHERE i.expenditure_id = ? AND i.Committee_id = ? ORDER BY i.unique_id"),
                   {Value(h_.reportID), Value(expenditureID), Value(h_.committeeID)}, items)
            || items->eof())
            return;
        RecordsetPtr to;
        if (!openForNewRows(QStringLiteral("report_expenditure_item"), to))
            return;
        for (; !items->eof(); items->moveNext()) {
            const QString name = CreateReport_AddName(long(items->value(QStringLiteral("Name_ID")).toLong()));
            to->addNew();
            copy(*to, "original_id", *items, "unique_id");
            copy(*to, "report_expenditure_id", *items, "report_expenditure_id");
            put(*to, "Report_id", Value(h_.reportID));
            put(*to, "Original_expenditure_id", Value(expenditureID));
            copy(*to, "Original_Name_id", *items, "Name_ID");
            put(*to, "Name", name);
            put(*to, "Amount", modDBCalulate::MoneyOf(items->value(QStringLiteral("Amount"))));
            for (const char* c : {"declare_code", "office_sought_code", "office_name", "county_district_name"})
                put(*to, c, items->field(c).text());
            to->update();
        }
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
            QStringLiteral("SELECT d.*, i.before_period AS Prev_Incurred_Amt, i.in_period AS Rpt_Incurred_Amt, "
                           "r.in_period AS Rpt_TO_Amt, x.in_period AS Rpt_BY_Amt, "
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
        RecordsetPtr to;
        if (!openForNewRows(QStringLiteral("report_debt"), to))
            return;
        auto money = [&](const char* column) { return modDBCalulate::MoneyOf(debts->field(column).value()); };
        for (; !debts->eof(); debts->moveNext()) {
            rowBegun(debts->rowCount());
            // The name is the report's even when the debt shows nothing for the period.
            const QString name = CreateReport_AddName(long(debts->value(QStringLiteral("Name_ID")).toLong()));
            // A debt owed to the committee is paid by receipts, one it owes by expenditures; a type
            // that is neither has no payments.
            const QString type = debts->text(QStringLiteral("type_code"));
            Currency paid, paidBefore;
            if (type.startsWith(u'T')) {
                paid = money("Rpt_TO_Amt");
                paidBefore = money("Prev_TO_Amt");
            } else if (type.startsWith(u'B')) {
                paid = money("Rpt_BY_Amt");
                paidBefore = money("Prev_BY_Amt");
            }
            const Currency begin = money("begin_balance") + money("Prev_Incurred_Amt") - paidBefore;
            const Currency incurred = money("Rpt_Incurred_Amt");
            const Currency end = begin + incurred - paid;
            if (incurred.isZero() && end.isZero() && paid.isZero())
                continue;

            to->addNew();
            copy(*to, "original_id", *debts, "unique_id");
            put(*to, "Report_id", Value(h_.reportID));
            copy(*to, "Original_Name_id", *debts, "Name_ID");
            put(*to, "Name", name);
            copy(*to, "type_code", *debts, "type_code");
            put(*to, "begin_balance", begin);
            put(*to, "End_balance", end);
            put(*to, "amount_incurred", incurred);
            put(*to, "amount_paid", paid);
            copy(*to, "Description", *debts, "Description");
            copy(*to, "Comment", *debts, "Comment");
            stampCopy(*to, *debts);
            to->update();

            CreateReport_DebtItems(long(to->value(QStringLiteral("unique_id")).toLong()),
                                   long(debts->value(QStringLiteral("unique_id")).toLong()));
        }
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_Debts"));
        throw;
    }
}

void clsDoc::CreateReport_DebtItems(long /*reportDebtID*/, long debtID)
{
    if (WithoutDebtsOrSales())
        return;
    try {
        RecordsetPtr items;
        if (!fetch(QStringLiteral("SELECT i.*, r.unique_id AS report_debt_unique_id FROM debts_incurred_items i "
                                  "INNER JOIN report_debt r ON r.original_id = i.debt_id AND r.Report_id = ? "
                                  "WHERE i.debt_id = ? AND i.Committee_id = ?")
                       + inPeriod("i.") + QStringLiteral(" ORDER BY i.unique_id"),
                   inPeriodValues({Value(h_.reportID), Value(debtID), Value(h_.committeeID)}, h_.startDate, h_.endDate), items)
            || items->eof())
            return;
        RecordsetPtr to;
        if (!openForNewRows(QStringLiteral("report_debt_item"), to))
            return;
        for (; !items->eof(); items->moveNext()) {
            const QString name = CreateReport_AddName(long(items->value(QStringLiteral("Name_ID")).toLong()));
            to->addNew();
            copy(*to, "original_id", *items, "unique_id");
            copy(*to, "Report_debt_id", *items, "report_debt_unique_id");
            put(*to, "Report_id", Value(h_.reportID));
            put(*to, "Original_debt_id", Value(debtID));
            copy(*to, "Original_Name_id", *items, "Name_ID");
            put(*to, "Name", name);
            put(*to, "Amount", modDBCalulate::MoneyOf(items->value(QStringLiteral("Amount"))));
            copy(*to, "trans_date", *items, "trans_date");
            copy(*to, "purpose_type", *items, "purpose_type_codes");
            copy(*to, "Description", *items, "Description");
            copy(*to, "Comment", *items, "Comment");
            stampCopy(*to, *items);
            to->update();
        }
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
        if (!fetch(QStringLiteral("SELECT * FROM receipts WHERE Committee_id = ? AND type_code = 'ADSP'") + inPeriod("")
                       + QStringLiteral(" ORDER BY type_code, receipt_link, expenditure_link, debt_link, gns_link, unique_id"),
                   inPeriodValues({Value(h_.committeeID)}, h_.startDate, h_.endDate), support)
            || support->eof())
            return;
        RecordsetPtr to;
        if (!openForNewRows(QStringLiteral("report_support"), to))
            return;
        for (; !support->eof(); support->moveNext()) {
            rowBegun(support->rowCount());
            // The supporter is named on the row only, not among the report's names.
            const QString supporter = CreateReport_GetName(long(support->value(QStringLiteral("Name_ID")).toLong()));
            to->addNew();
            copy(*to, "original_id", *support, "unique_id");
            put(*to, "Report_id", Value(h_.reportID));
            copy(*to, "Original_Name_id", *support, "Name_ID");
            put(*to, "parent_entity_Name", supporter);
            copy(*to, "type_code", *support, "support_type_code");
            put(*to, "type_desc", QString(""));
            put(*to, "Amount", modDBCalulate::MoneyOf(support->value(QStringLiteral("Amount"))));
            copy(*to, "Description", *support, "Description");
            copy(*to, "Comment", *support, "Comment");
            stampCopy(*to, *support);
            to->update();
        }
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_Support"));
        throw;
    }
}

// ---- exempt sales -----------------------------------------------------------------------------

bool clsDoc::ExemptSaleProceedsToDate(Currency& sum)
{
    const clsCommitteeInfo& committee = modGlobal::CommitteeInfo();
    const QString cycleFirst = h_.cycleStartDate;
    const QString cycleLast = committee.GetCycleEndDate(h_.startDate);
    if (cycleFirst.isEmpty() || cycleLast.isEmpty())
        return false;
    // The reports of the cycle up to the earlier of the report's end and the cycle's last day; of a
    // report and its amendments (the same dates) only the latest.
    const Value first = day(cycleFirst);
    const Value after = dayAfter(earlier(h_.endDate, cycleLast));
    RecordsetPtr rs;
    if (!fetch(QStringLiteral("SELECT sum(s.Total_raised) FROM comm_report_new r "
                              "LEFT JOIN comm_report_exempt_sale s ON s.Report_id = r.unique_id "
                              "WHERE r.Committee_id = ?1 AND r.start_date >= ?2 AND r.start_date < ?3 "
                              "AND r.end_date >= ?2 AND r.end_date < ?3 "
                              "AND r.unique_id = (SELECT max(v.unique_id) FROM comm_report_new v WHERE v.Committee_id = ?1 "
                              " AND v.start_date = r.start_date AND v.end_date = r.end_date)"),
               {Value(h_.committeeID), first, after}, rs)
        || rs->eof())
        return false;
    sum = modDBCalulate::MoneyOf(rs->field(0).value());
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
