// The debt schedules (debts, their items and the folding of each debt's items into printed
// rows of five) and the goods-and-services schedule (events, item lines, continuation pages).
//
// Every sum over the books is taken per debt or per event in a sub-select before it is joined,
// so a debt with several items and several payments never has one multiplied by the other.
//
// Each schedule is read from the books once, laid out in memory (folds, pages, totals) and each of
// its rows written once, one statement a table, with what the layout gave it.

#include "Clock.h"
#include "ListedDebts.h"
#include "PrintColumns.h"
#include "ReportTablesCommon.h"
#include "ReportTablesSections.h"
#include "ReportTablesState.h"
#include "modDBCalulate.h"

#include <QDateTime>
#include <deque>
#include <map>
#include <optional>

using tw::Currency;
using tw::Value;
using tw::db::RecordsetPtr;

namespace ReportTables {

namespace {

using Params = std::vector<Value>;

// A row procedure over the report's period, under the contract with its name: true, writing
// nothing, for the 1998 layout when `none1998` (it has no such rows); false unless both days are
// dates, both IDs name rows and its connection opens. `body` binds ?1 the committee, ?2 the
// report, ?3 the period's first day and ?4 the day after its last.
using PeriodBody = std::function<bool(tw::db::DbConnection&, const Params&)>;
bool OverPeriod(const char* procedure, const ReportTablesState& s, bool none1998, long reportID, long committeeID,
                const QString& startDate, const QString& endDate, const PeriodBody& body)
{
    return Run(s, QLatin1String(procedure), [&] {
        if (none1998 && s.Is1998Layout())
            return true;
        if (reportID < 1 || committeeID < 1 || Day(startDate).isNull() || Day(endDate).isNull())
            return false;
        tw::db::DbConnection& c = s.db();
        return body(c, {Value(committeeID), Value(reportID), Day(startDate), DayAfter(endDate)});
    });
}

// The columns of a name record that every schedule row copies after its name, as one fragment
// over the alias ni: is_us, street1, street2, city, state, county_code, county_desc, country,
// postal, in the table's order.
const char* const kAddressColumns = "ifnull(ni.m_is_us, 0), ni.m_address1, ni.m_address2, ni.m_city, ni.m_state, "
                                    "ni.m_county_code, ni.m_county_desc, ni.m_country, ni.m_address3";


// ---- debts ----

// One amount per debt: sum of `table`'s amounts of committee ?1 in the window `window`, keyed by
// `key` (the debt's ID), joined to the debt alias a under `alias`.
QString perDebt(const char* table, const char* key, const char* filter, const char* window, const char* alias)
{
    return QStringLiteral("LEFT JOIN (SELECT %2 AS debt_key, sum(ifnull(amount, 0)) AS amount FROM %1 "
                          "WHERE committee_id = ?1%3 AND %4 GROUP BY %2) %5 ON a.unique_id = %5.debt_key ")
        .arg(QLatin1String(table), QLatin1String(key), QLatin1String(filter), QLatin1String(window),
             QLatin1String(alias));
}

// The windows of the period, over ?3 (its first day) and ?4 (the day after its last).
const char* const kToEnd = "trans_date < ?4";
const char* const kBeforeStart = "trans_date < ?3";
const char* const kInPeriod = "trans_date >= ?3 AND trans_date < ?4";
const char* const kDebtPayments = " AND type_code = 'DEBT'";

// The names of a debt row: its creditor's (ni, nt) and its type's (rt).
const char* const kDebtNames = "LEFT JOIN name_info ni ON a.Name_id = ni.unique_id "
                               "LEFT JOIN lk_name_type nt ON ni.name_type_code = nt.code "
                               "LEFT JOIN lk_debt_type rt ON a.type_code = rt.code ";

// Which debts a report shows, on every layout: those the report lists, the snapshot's too.
QString shownDebts()
{
    return ListedDebts::Listed(QStringLiteral("a"), {QStringLiteral("?1"), QStringLiteral("?3"), QStringLiteral("?4")});
}

// The 1998 rows: the debt's whole history to the period's end; a payment received on the last
// day counts as paid, as a payment made on it does. The debts are the period's, as on the later
// layouts: of those shown, a debt with nothing incurred or paid in the period and nothing owed at
// its end is left out.
QString insertDebts1998Sql()
{
    const PrintColumns::NameExpressions n = PrintColumns::ForName(QStringLiteral("ni"));
    const QString paid = QStringLiteral("CASE WHEN a.type_code = 'TO' THEN ifnull(c.amount, 0) ELSE ifnull(d.amount, 0) END");
    const QString paidInPeriod =
        QStringLiteral("CASE WHEN a.type_code = 'TO' THEN ifnull(pc.amount, 0) ELSE ifnull(pd.amount, 0) END");
    return QStringLiteral(
               "INSERT INTO \"1998_Report_Debts\" (Original_id, report_id, original_name_id, type_code, type_desc, "
               "description, comment, date_entered, date_logged, name, name_Type_code, name_type_desc, street1, "
               "street2, city, state, zip, phone, phone_ext, name_sort, begin_balance, amount_incurred, amount_paid) "
               "SELECT a.unique_id, ?2, a.Name_id, a.type_code, rt.\"desc\", a.description, a.comment, a.date_entered, "
               "a.date_last_modified, %1, ni.name_type_code, nt.\"desc\", ni.m_address1, ni.m_address2, ni.m_city, "
               "ni.m_state, %2, %3, ni.w_extension, %4, ifnull(a.begin_balance, 0), ifnull(b.amount, 0), %5 "
               "FROM debts a %6%7%8%9")
               .arg(n.fullName, n.fullZip, n.workPhone, n.nameSort, paid,
                    perDebt("debts_incurred_items", "debt_id", "", kToEnd, "b"),
                    perDebt("receipts", "debt_link", kDebtPayments, kToEnd, "c"),
                    perDebt("expenditures", "debt_link", kDebtPayments, kToEnd, "d"))
               .arg(perDebt("debts_incurred_items", "debt_id", "", kInPeriod, "pb")
                    + perDebt("receipts", "debt_link", kDebtPayments, kInPeriod, "pc")
                    + perDebt("expenditures", "debt_link", kDebtPayments, kInPeriod, "pd") + QLatin1String(kDebtNames))
           + QStringLiteral("WHERE %1 AND (ifnull(pb.amount, 0) <> 0 OR %2 <> 0 "
                            "OR ifnull(a.begin_balance, 0) + ifnull(b.amount, 0) - %3 <> 0) ORDER BY %4, a.unique_id")
                 .arg(shownDebts(), paidInPeriod, paid, n.nameSort);
}

// The rows of the 2003 and 2007 schedules as the common tables K (debts, debtRows) and I (their
// item rows, debtItemRows after a K) over committee ?1 and the period ?3 to before ?4, each with
// its place among the rows as they are written (written).
//
// K: the debts shown that incurred, were paid or owe anything, by name and key. The balance
// carried in is the stored beginning balance with what was incurred and paid before the period
// (by the type's first letter); incurred and paid are the period's. The form is "1620" for a debt
// owed to the committee, "1610" for one it owes, else the empty text.
// I: the items incurred in the period on those debts, by their payee's name, day and key; then one
// empty row (no item) for each debt without any, in the debts' order.
QString debtRows()
{
    const PrintColumns::NameExpressions n = PrintColumns::ForName(QStringLiteral("ni"));
    const QString paid = QStringLiteral("CASE WHEN a.type_code = 'TO' THEN ifnull(c.amount, 0) ELSE ifnull(d.amount, 0) END");
    const QString carried = QStringLiteral(
        "ifnull(a.begin_balance, 0) + CASE substr(a.type_code, 1, 1) "
        "WHEN 'T' THEN ifnull(e.amount, 0) - ifnull(ce.amount, 0) "
        "WHEN 'B' THEN ifnull(e.amount, 0) - ifnull(de.amount, 0) ELSE 0 END");
    return QStringLiteral(
               "D AS MATERIALIZED (SELECT a.unique_id AS debt_id, a.type_code AS type_code, %1 AS begin_balance, "
               "ifnull(b.amount, 0) AS amount_incurred, %2 AS amount_paid, %3 AS name_sort, "
               "CASE WHEN a.type_code = 'TO' COLLATE NOCASE THEN '1620' WHEN a.type_code = 'BY' COLLATE NOCASE THEN '1610' "
               "ELSE '' END AS form_number "
               "FROM debts a %4WHERE %5), ")
               .arg(carried, paid, n.nameSort,
                    perDebt("debts_incurred_items", "debt_id", "", kBeforeStart, "e")
                        + perDebt("debts_incurred_items", "debt_id", "", kInPeriod, "b")
                        + perDebt("receipts", "debt_link", kDebtPayments, kInPeriod, "c")
                        + perDebt("expenditures", "debt_link", kDebtPayments, kInPeriod, "d")
                        + perDebt("receipts", "debt_link", kDebtPayments, kBeforeStart, "ce")
                        + perDebt("expenditures", "debt_link", kDebtPayments, kBeforeStart, "de")
                        + QStringLiteral("LEFT JOIN name_info ni ON a.Name_id = ni.unique_id "),
                    shownDebts())
           + QStringLiteral(
                 "K AS MATERIALIZED (SELECT D.*, begin_balance + amount_incurred - amount_paid AS end_balance, "
                 "row_number() OVER (ORDER BY name_sort, debt_id) AS written FROM D "
                 "WHERE NOT (amount_incurred = 0 AND amount_paid = 0 AND begin_balance + amount_incurred - amount_paid = 0))");
}

// The debt rows already written, as K for debtItemRows: each one's debt, its type and its key.
const char* const kWrittenDebts =
    "K AS MATERIALIZED (SELECT original_id AS debt_id, type_code, unique_id AS row_id, "
    "row_number() OVER (ORDER BY unique_id) AS written FROM \"2002_Report_Debt\" WHERE report_id = ?2)";

QString debtItemRows()
{
    const PrintColumns::NameExpressions n = PrintColumns::ForName(QStringLiteral("ni"));
    return QStringLiteral(
                 "R AS MATERIALIZED (SELECT r.unique_id AS item_id, K.written AS debt, r.name_id AS original_name_id, "
                 "r.amount AS amount, r.trans_date AS trans_date, %1 AS name_sort, "
                 "row_number() OVER (ORDER BY %1, r.trans_date, r.unique_id) AS written "
                 "FROM debts_incurred_items r JOIN K ON r.debt_id = K.debt_id "
                 "LEFT JOIN name_info ni ON r.name_id = ni.unique_id "
                 "WHERE r.committee_id = ?1 AND r.trans_date >= ?3 AND r.trans_date < ?4), "
                 "I AS MATERIALIZED (SELECT item_id, debt, original_name_id, amount, trans_date, name_sort, written FROM R "
                 "UNION ALL SELECT NULL, K.written, NULL, NULL, NULL, NULL, "
                 "(SELECT count(*) FROM R) + row_number() OVER (ORDER BY K.written) FROM K "
                 "WHERE NOT EXISTS (SELECT 1 FROM R WHERE R.debt = K.written))")
                 .arg(n.nameSort);
}

// The layout of both debt schedules, worked out before a row is written: which item rows print
// (the others fold into the further slots of the row before them), the page and place of every
// debt row, each page's amount, each form's last page and total, and the 2007 item pages.
class DebtLayout {
public:
    struct Debt {
        Value debtID, begin, incurred, paid, endBalance;
        QString form, type;
        Value page, order, amountPage, pageMax, amountMax;
    };
    struct Item {
        Value itemID;   // null for a debt's empty row
        long debt = 0;  // its debt's place
        std::optional<QDateTime> date;
        bool deleted = false;
        Value page, pageMax;
        std::vector<Value> folded;   // the items printed in its slots 2 to 5
    };

    // Reads the rows (?1 to ?4 as OverPeriod binds them) in the order they print and lays them out.
    bool read(tw::db::DbConnection& c, const Params& params)
    {
        RecordsetPtr rs;
        if (!Read(c,
                  QStringLiteral("WITH %1, %2 SELECT K.debt_id, K.written AS debt, K.form_number, K.type_code, "
                                 "K.begin_balance, K.amount_incurred, K.amount_paid, K.end_balance, "
                                 "I.item_id, I.written AS item, I.trans_date "
                                 "FROM K JOIN I ON I.debt = K.written "
                                 "ORDER BY K.form_number COLLATE NOCASE, I.name_sort COLLATE NOCASE, I.original_name_id, "
                                 "K.written, I.trans_date, I.amount, I.written")
                      .arg(debtRows(), debtItemRows()),
                  params, rs))
            return false;
        const int debtID = ColumnIndex(*rs, "debt_id"), debt = ColumnIndex(*rs, "debt"),
                  form = ColumnIndex(*rs, "form_number"), type = ColumnIndex(*rs, "type_code"),
                  begin = ColumnIndex(*rs, "begin_balance"), incurred = ColumnIndex(*rs, "amount_incurred"),
                  paid = ColumnIndex(*rs, "amount_paid"), endBalance = ColumnIndex(*rs, "end_balance"),
                  itemID = ColumnIndex(*rs, "item_id"), item = ColumnIndex(*rs, "item"),
                  date = ColumnIndex(*rs, "trans_date");
        // Every debt has one item row at least, and each row is one item row.
        const long rows = rs->rowCount();
        items_.assign(size_t(rows), Item());
        std::map<long, Debt> debts;
        std::vector<std::pair<long, long>> printOrder;   // each row's debt and item, as they print
        for (; !rs->eof(); rs->moveNext()) {
            const long d = long(rs->field(debt).toLong()), i = long(rs->field(item).toLong());
            Debt& dr = debts[d];
            if (dr.debtID.isNull())
                dr = {rs->field(debtID).value(), rs->field(begin).value(), rs->field(incurred).value(),
                      rs->field(paid).value(), rs->field(endBalance).value(), rs->field(form).text(),
                      rs->field(type).text(), {}, {}, {}, {}, {}};
            Item& it = items_.at(size_t(i - 1));
            it.itemID = rs->field(itemID).value();
            it.debt = d;
            it.date = rs->field(date).value().toDate();
            printOrder.emplace_back(d, i);
        }
        debts_.clear();
        for (auto& [place, d] : debts)
            debts_.push_back(std::move(d));   // by place: the order they are written in

        long done = 0;
        for (const auto& [d, i] : printOrder) {
            ReportProgress(QStringLiteral("Print tables: debts"), ++done, rows);
            row(d, i);
        }
        closeForm();
        itemPages();
        return true;
    }

    const std::vector<Debt>& debts() const { return debts_; }
    const std::vector<Item>& items() const { return items_; }

private:
    Debt& debtAt(long place) { return debts_.at(size_t(place - 1)); }

    void row(long debt, long item)
    {
        const Debt& d = debtAt(debt);
        Item& it = items_.at(size_t(item - 1));
        bool newForm = false;
        if (d.form != form_) {
            perPage_ = d.form == u"1620" ? 2 : 1;
            slots_ = d.form == u"1610" || d.form == u"1620" ? 5 : 1;
            if (!form_.isEmpty())
                closeForm();
            form_ = d.form;
            page_ = 1;
            lastDebt_ = -1;
            onPage_ = 1;
            slot_ = 1;
            placed_.clear();
            newForm = true;
        }

        // Items fold only within their own debt, into the item row that began the debt's printed
        // row: each debt prints under its own description with its own balance, however many
        // debts its creditor has.
        bool startsRow = true;
        if (debt == lastDebt_ && !newForm && slots_ != 1 && slot_ <= slots_) {
            if (it.itemID.isNull()) {
                startsRow = false;   // an item row without an item, within its debt's rows
            } else if (anchorItem_ > 0 && items_.at(size_t(anchorItem_ - 1)).folded.size() < 4) {
                items_.at(size_t(anchorItem_ - 1)).folded.push_back(it.itemID);
                it.deleted = true;
                ++slot_;
                startsRow = false;
            }
        }

        if (startsRow) {
            anchorItem_ = item;
            // The debt row takes the page and place of its last printed row, and its end balance
            // goes with it: each page's amount is the balances of the debt rows printed on it.
            Debt& placedDebt = debtAt(debt);
            placedDebt.page = Value(page_);
            placedDebt.order = Value(order_);
            placed_[debt] = page_;
            if (onPage_ == perPage_) {
                ++page_;
                onPage_ = 1;
            } else {
                ++onPage_;
            }
            slot_ = 1;
        }

        lastDebt_ = debt;
        ++order_;
    }

    // Each page's amount, once every debt row of the form has its page, and the form's total on
    // every row of it.
    void closeForm()
    {
        std::map<long, Currency> pages;
        Currency total;
        for (const auto& [debt, page] : placed_) {
            const Currency balance = modDBCalulate::MoneyOf(debtAt(debt).endBalance);
            pages[page] += balance;
            total += balance;
        }
        const long pageMax = onPage_ > 1 ? page_ : page_ - 1;
        for (const auto& [debt, page] : placed_) {
            Debt& d = debtAt(debt);
            d.amountPage = Value(pages[page]);
            d.pageMax = Value(pageMax);
            d.amountMax = Value(total);
        }
    }

    // The pages of the 2007 item schedules: each item row still printed goes on the page its place
    // gives it among its form's rows, ordered by its debt's order number and then its date (rows of
    // equal order number and date share a page); one row a page on "1610", two on "1620". A row
    // without a date comes before nothing and after nothing.
    void itemPages()
    {
        struct Printed {
            Item* item;
            bool twoAPage;
            long order;
        };
        std::vector<Printed> printed;
        for (Item& it : items_) {
            const Debt& d = debtAt(it.debt);
            if (it.deleted || (d.form != u"1610" && d.form != u"1620"))
                continue;
            printed.push_back({&it, d.form == u"1620", long(d.order.toLong())});
        }
        for (const Printed& p : printed) {
            long before = 0, all = 0;
            for (const Printed& other : printed) {
                if (other.twoAPage != p.twoAPage)
                    continue;
                ++all;
                if (p.order > other.order
                    || (p.order == other.order && p.item->date && other.item->date && *p.item->date > *other.item->date))
                    ++before;
            }
            p.item->page = Value(p.twoAPage ? before / 2 + 1 : before + 1);
            p.item->pageMax = Value(p.twoAPage ? (all + 1) / 2 : all);
        }
    }

    std::vector<Debt> debts_;   // by place
    std::vector<Item> items_;   // by place
    QString form_;
    long perPage_ = 1, slots_ = 1;
    long page_ = 1, order_ = 1, onPage_ = 1, slot_ = 1;
    long lastDebt_ = -1, anchorItem_ = -1;   // the debt of the row before, and the item row its fold fills
    std::map<long, long> placed_;   // each printed debt row of the form: its last page
};

// Writes the debt rows with what the layout gave them, in one statement.
bool writeDebts(tw::db::DbConnection& c, const Params& params, const DebtLayout& layout)
{
    if (layout.debts().empty())
        return true;
    JsonRows rows;
    for (const DebtLayout::Debt& d : layout.debts()) {
        for (const Value& v : {d.debtID, d.begin, d.incurred, d.paid, d.endBalance, Value(d.form), d.page, d.order,
                               d.amountPage, d.pageMax, d.amountMax})
            rows.add(v);
        rows.endRow();
    }
    const PrintColumns::NameExpressions n = PrintColumns::ForName(QStringLiteral("ni"));
    const QString sql =
        QStringLiteral(
            "INSERT INTO \"2002_Report_Debt\" (Original_id, report_id, original_name_id, type_code, type_desc, "
            "description, comment, date_entered, date_logged, name, name_Type_code, name_type_desc, is_us, street1, "
            "street2, city, state, county_code, county_desc, country, postal, zip, phone, phone_ext, name_sort, "
            "begin_balance, amount_incurred, amount_paid, end_balance, form_number, page_current, order_number, "
            "amount_page, page_max, amount_max) "
            "SELECT a.unique_id, ?2, a.Name_id, a.type_code, rt.\"desc\", a.description, a.comment, a.date_entered, "
            "a.date_last_modified, %1, ni.name_type_code, nt.\"desc\", %2, %3, %4, %5, %6, "
            "J.value ->> 1, J.value ->> 2, J.value ->> 3, J.value ->> 4, J.value ->> 5, J.value ->> 6, J.value ->> 7, "
            "J.value ->> 8, J.value ->> 9, J.value ->> 10 "
            "FROM json_each(?5) J CROSS JOIN debts a ON a.unique_id = J.value ->> 0 %7ORDER BY J.key")
            .arg(n.fullName, QLatin1String(kAddressColumns), n.fullZip, n.reportedPhone, n.reportedExtension, n.nameSort,
                 QLatin1String(kDebtNames));
    Params bound = params;
    bound.push_back(rows.value());
    return Execute(c, sql, bound).isEmpty();
}

// The columns of slot `slot` (2 to 5) of an item row and what they take from the item folded into
// it (its book row r<slot>, its payee n<slot>): the payee's name and address only for a debt the
// committee owes ("BY"). Is_US is 0 unless the slot prints a payee in the United States.
void slotColumns(int slot, QStringList& columns, QStringList& values)
{
    const QString r = QStringLiteral("r%1").arg(slot), ni = QStringLiteral("n%1").arg(slot);
    const PrintColumns::NameExpressions n = PrintColumns::ForName(ni);
    // A slot that prints a payee: filled, of a debt the committee owes.
    const QString by = QStringLiteral("%1.unique_id IS NOT NULL AND K.type_code = 'BY' COLLATE BINARY").arg(r);
    const auto named = [&](const QString& e) { return QStringLiteral("CASE WHEN %1 THEN %2 END").arg(by, e); };
    const std::pair<const char*, QString> all[] = {
        {"Original_id", r + QStringLiteral(".unique_id")},
        {"Trans_Date", r + QStringLiteral(".trans_date")},
        {"Amount", r + QStringLiteral(".amount")},
        {"purpose_type", r + QStringLiteral(".purpose_type_codes")},
        {"Description", r + QStringLiteral(".description")},
        {"Comment", r + QStringLiteral(".comment")},
        {"Original_Name_ID", named(r + QStringLiteral(".name_id"))},
        {"Name", named(n.fullName)},
        {"Name_Sort", named(n.nameSort)},
        {"Is_US", QStringLiteral("CASE WHEN %1 AND ifnull(%2.m_is_us, 0) <> 0 THEN 1 ELSE 0 END").arg(by, ni)},
        {"Street1_", named(ni + QStringLiteral(".m_address1"))},
        {"Street2_", named(ni + QStringLiteral(".m_address2"))},
        {"City", named(ni + QStringLiteral(".m_city"))},
        {"State", named(ni + QStringLiteral(".m_state"))},
        {"Zip", named(n.fullZipNullTest)},
        {"County_Code", named(ni + QStringLiteral(".m_county_code"))},
        {"County_Desc", named(ni + QStringLiteral(".m_county_desc"))},
        {"Country", named(ni + QStringLiteral(".m_country"))},
        {"Postal", named(ni + QStringLiteral(".m_address3"))},
        {"Phone", named(n.reportedPhone)},
        {"Phone_Ext", named(n.reportedExtension)},
        {"Name_Type_Code", named(ni + QStringLiteral(".name_type_code"))},
        {"Name_Type_Desc", named(QStringLiteral("t%1.\"desc\"").arg(slot))},
    };
    for (const auto& [column, value] : all) {
        columns << QStringLiteral("%1%2").arg(QLatin1String(column)).arg(slot);
        values << value;
    }
}

// Writes the item rows with their folds, marks and pages, in one statement, under the debt rows
// just written (found by the debt they copy).
bool writeDebtItems(tw::db::DbConnection& c, const Params& params, const DebtLayout& layout)
{
    if (layout.items().empty())
        return true;
    JsonRows rows;
    for (const DebtLayout::Item& it : layout.items()) {
        rows.add(Value(it.deleted));
        rows.add(it.page);
        rows.add(it.pageMax);
        for (size_t k = 0; k < 4; ++k)
            rows.add(k < it.folded.size() ? it.folded[k] : Value());
        rows.endRow();
    }
    const PrintColumns::NameExpressions n = PrintColumns::ForName(QStringLiteral("ni"));
    QStringList slotNames, slotValues;
    QString slotJoins;
    for (int slot = 2; slot <= 5; ++slot) {
        slotColumns(slot, slotNames, slotValues);
        slotJoins += QStringLiteral("LEFT JOIN debts_incurred_items r%1 ON r%1.unique_id = J.value ->> %2 "
                                    "LEFT JOIN name_info n%1 ON r%1.name_id = n%1.unique_id "
                                    "LEFT JOIN lk_name_type t%1 ON n%1.name_type_code = t%1.code ")
                         .arg(slot)
                         .arg(slot + 1);
    }
    // An empty row holds its report and debt row alone (is_us as the table leaves it, 0).
    const auto item = [](const QString& e) { return QStringLiteral("CASE WHEN r.unique_id IS NOT NULL THEN %1 END").arg(e); };
    const QString sql =
        QStringLiteral(
            "INSERT INTO \"2002_Report_Debt_Item\" (Original_id, report_id, report_debt_id, original_debt_id, "
            "original_name_id, amount, trans_date, purpose_type, description, comment, date_entered, date_logged, "
            "name, name_Type_code, name_type_desc, is_us, street1, street2, city, state, county_code, county_desc, "
            "country, postal, zip, phone, phone_ext, name_sort, delete_flag, page_current, page_max, %1) "
            "WITH %2 "
            "SELECT r.unique_id, ?2, K.row_id, r.debt_id, r.name_id, r.amount, r.trans_date, r.purpose_type_codes, "
            "r.description, r.comment, r.date_entered, r.date_last_modified, %3, ni.name_type_code, nt.\"desc\", "
            "ifnull(ni.m_is_us, 0), ni.m_address1, ni.m_address2, ni.m_city, ni.m_state, ni.m_county_code, "
            "ni.m_county_desc, ni.m_country, ni.m_address3, %4, %5, %6, %7, "
            "J.value ->> 0, J.value ->> 1, J.value ->> 2, %8 "
            "FROM json_each(?5) J CROSS JOIN I ON I.written = J.key + 1 JOIN K ON K.written = I.debt "
            "LEFT JOIN debts_incurred_items r ON r.unique_id = I.item_id "
            "LEFT JOIN name_info ni ON r.name_id = ni.unique_id LEFT JOIN lk_name_type nt ON ni.name_type_code = nt.code "
            "%9ORDER BY J.key")
            .arg(slotNames.join(QStringLiteral(", ")), QLatin1String(kWrittenDebts) + QStringLiteral(", ") + debtItemRows(),
                 item(n.fullName), item(n.fullZipNullTest),
                 item(n.reportedPhone), item(n.reportedExtension), item(n.nameSort), slotValues.join(QStringLiteral(", ")),
                 slotJoins);
    Params bound = params;
    bound.push_back(rows.value());
    return Execute(c, sql, bound).isEmpty();
}

// ---- goods and services ----

// The receipts of an item line: the committee's (?1) goods-and-services receipts of the period
// (?3, ?4) that the receipt schedule of the report (?2) does not itemise. The itemised receipts
// are gathered once (a set the database keys), not looked for among the report's rows once a
// receipt.
const char* const kLineReceipts =
    "r.committee_id = ?1 AND r.type_code = 'GNS' AND r.trans_date >= ?3 AND r.trans_date < ?4 "
    "AND r.unique_id NOT IN (SELECT rr.original_id FROM \"2002_Report_Receipt\" rr WHERE rr.report_id = ?2 "
    "AND rr.original_id IS NOT NULL AND ifnull(rr.is_aggregate, 0) = 0)";

// The report's events, as the common table E: each event of the committee (?1) that had
// goods-and-services receipts in the period (?3, ?4), its key (gns_id), its amount (the total of
// those receipts) and its place among the event rows as they are written (by name, start and
// key), with its name's sort and key for the order they print in. The receipts are summed in one
// pass, not once an event.
QString gnsEvents()
{
    const PrintColumns::NameExpressions n = PrintColumns::ForName(QStringLiteral("ni"));
    return QStringLiteral(
               "E AS MATERIALIZED (SELECT g.unique_id AS gns_id, row_number() OVER (ORDER BY %1, g.start_date, g.unique_id) AS written, "
               "%1 AS name_sort, g.name_id AS name_id, ifnull(S.amount, 0) AS amount "
               "FROM gns g JOIN (SELECT r.gns_link AS gns_link, sum(r.amount) AS amount FROM receipts r "
               "WHERE r.committee_id = ?1 AND r.type_code = 'GNS' AND r.trans_date >= ?3 AND r.trans_date < ?4 "
               "GROUP BY r.gns_link) S ON S.gns_link = g.unique_id "
               "LEFT JOIN name_info ni ON g.name_id = ni.unique_id "
               "WHERE g.committee_id = ?1 AND (g.start_date IS NULL OR g.start_date < ?4) "
               "AND (g.end_date IS NULL OR g.end_date >= ?3))")
        .arg(n.nameSort);
}

// The item lines, as the common table L after E: one per event, day, account and item of the
// line receipts, with the counts paid by cheque, in cash and otherwise (a missing payment form
// included), and its place among the lines as they are written (line). A line of an event the
// report does not show has no event. A receipt's lines are what it bought at its own event, in
// force on ?5 (today; ?6 the day after), as its amount counts them.
QString gnsLines()
{
    return QStringLiteral(
               "L AS MATERIALIZED (SELECT E.written AS event, r.gns_link AS original_gns_id, r.trans_date AS trans_date, "
               "r.account_code AS account_code, ri.gns_item_id AS original_item_id, gi.description AS description, "
               "gi.amount AS amount_per, sum(ri.count) AS count_all, sum(ri.amount) AS amount_total, "
               "ifnull(sum(CASE WHEN r.payment_form = 'CHK' THEN ri.count END), 0) AS payment_check, "
               "ifnull(sum(CASE WHEN r.payment_form = 'CSH' THEN ri.count END), 0) AS payment_cash, "
               "ifnull(sum(CASE WHEN r.payment_form IS NULL OR r.payment_form NOT IN ('CHK', 'CSH') THEN ri.count END), 0) "
               "AS payment_other, "
               "row_number() OVER (ORDER BY r.trans_date, E.written, r.account_code, ri.gns_item_id) AS line "
               "FROM receipts r LEFT JOIN receipts_gns_items ri ON ri.receipt_id = r.unique_id AND %2 "
               "LEFT JOIN gns_items gi ON ri.gns_item_id = gi.unique_id LEFT JOIN E ON E.gns_id = r.gns_link "
               "WHERE %1 "
               "GROUP BY E.written, r.gns_link, r.trans_date, r.account_code, ri.gns_item_id, gi.description, gi.amount)")
        .arg(QLatin1String(kLineReceipts),
             modDBCalulate::GnSPurchaseAtEvent(QStringLiteral("ri"), QStringLiteral("r.gns_link"),
                                               {QStringLiteral("?5"), QStringLiteral("?6")}));
}

// The pages of the schedule, worked out before a row is written: every event starts a page, ten
// item lines a page; the 11th line of a page goes under a copy of the event row that heads the
// next one. Each head row (an event's own, then the copies as they were made) takes its page, the
// place after the last row it heads and its page's amount; every row, the last page and the total.
class GnSPages {
public:
    struct Head {
        Value gnsID, amount;   // the event's, and its amount
        long page = 0, order = 0;
        Currency amountPage;
    };

    // Reads the events and their lines (?1 to ?6 as gnsPeriod binds them) and pages them.
    bool read(tw::db::DbConnection& c, const Params& params)
    {
        RecordsetPtr events, lines;
        // The events in the order they print: by the name's sort as the table holds it, its key,
        // and their place.
        if (!Read(c,
                  QStringLiteral("WITH %1 SELECT gns_id, written, amount FROM E "
                                 "ORDER BY name_sort COLLATE NOCASE, name_id, written")
                      .arg(gnsEvents()),
                  Params(params.begin(), params.begin() + 4), events))   // the events take no day
            return false;
        // Each event's lines in the order they print under it (first, those of no event).
        if (!Read(c,
                  QStringLiteral("WITH %1, %2 SELECT event, line, amount_total FROM L "
                                 "ORDER BY event, trans_date, description COLLATE NOCASE, line")
                      .arg(gnsEvents(), gnsLines()),
                  params, lines))
            return false;

        struct Line {
            long line;
            Value amount;
        };
        std::map<long, std::vector<Line>> byEvent;
        {
            const int event = ColumnIndex(*lines, "event"), line = ColumnIndex(*lines, "line"),
                      amount = ColumnIndex(*lines, "amount_total");
            for (; !lines->eof(); lines->moveNext())
                if (!lines->field(event).isNull())
                    byEvent[long(lines->field(event).toLong())].push_back(
                        {long(lines->field(line).toLong()), lines->field(amount).value()});
        }
        linePages_.assign(size_t(lines->rowCount()), Value());
        heads_.assign(size_t(events->rowCount()), Head());
        copies_.clear();

        const int gnsID = ColumnIndex(*events, "gns_id"), written = ColumnIndex(*events, "written"),
                  amount = ColumnIndex(*events, "amount");
        const long rows = events->rowCount() + long(linePages_.size());
        long done = 0, page = 0, order = 1;
        for (; !events->eof(); events->moveNext()) {
            const long event = long(events->field(written).toLong());
            Head* head = &heads_.at(size_t(event - 1));
            head->gnsID = events->field(gnsID).value();
            head->amount = events->field(amount).value();
            ++page;
            Currency pageAmount;
            const auto close = [&] {
                head->page = page;
                head->order = order;
                head->amountPage = pageAmount;
            };
            const auto found = byEvent.find(event);
            if (found == byEvent.end()) {
                ReportProgress(QStringLiteral("Print tables: goods and services"), ++done, rows);
                ++order;   // the event's row alone
            } else {
                int onPage = 0;
                for (const Line& l : found->second) {
                    ReportProgress(QStringLiteral("Print tables: goods and services"), ++done, rows);
                    if (onPage == kLinesAPage) {
                        close();
                        copies_.push_back({head->gnsID, head->amount, 0, 0, Currency()});
                        head = &copies_.back();
                        ++page;
                        pageAmount = Currency();
                        onPage = 0;
                    }
                    ++onPage;
                    linePages_.at(size_t(l.line - 1)) = Value(page);
                    if (!l.amount.isNull()) {
                        pageAmount += modDBCalulate::MoneyOf(l.amount);
                        total_ += modDBCalulate::MoneyOf(l.amount);
                    }
                    ++order;
                }
            }
            close();
        }
        pageMax_ = page;
        return true;
    }

    // The event rows as they are written: the events' own in their order, then the copies.
    std::vector<const Head*> rows() const
    {
        std::vector<const Head*> out;
        for (const Head& h : heads_)
            out.push_back(&h);
        for (const Head& h : copies_)
            out.push_back(&h);
        return out;
    }
    // The page of the row each line goes under, by its place among the lines (null: no event).
    const std::vector<Value>& linePages() const { return linePages_; }
    long pageMax() const { return pageMax_; }
    Currency total() const { return total_; }

private:
    static constexpr int kLinesAPage = 10;

    std::vector<Head> heads_;
    std::deque<Head> copies_;   // a copy keeps its place while later ones are made
    std::vector<Value> linePages_;
    long pageMax_ = 0;
    Currency total_;
};

// Writes the event rows with their pages, in one statement.
bool writeGnSEvents(tw::db::DbConnection& c, const Params& params, const GnSPages& pages)
{
    const std::vector<const GnSPages::Head*> heads = pages.rows();
    if (heads.empty())
        return true;
    JsonRows rows;
    for (const GnSPages::Head* h : heads) {
        rows.add(h->gnsID);
        rows.add(Value(h->page));
        rows.add(Value(h->order));
        rows.add(Value(h->amountPage));
        rows.add(h->amount);
        rows.endRow();
    }
    const PrintColumns::NameExpressions n = PrintColumns::ForName(QStringLiteral("ni"));
    // J: each row's event, page, place, page amount and the event's amount (a copy heading a
    // continuation page repeats its event's row).
    const QString sql =
        QStringLiteral(
            "INSERT INTO \"2002_Report_GnS\" (Original_id, report_id, original_name_id, amount, attendance, start_date, "
            "end_date, description, comment, date_entered, date_logged, name, name_Type_code, name_type_desc, is_us, "
            "street1, street2, city, state, county_code, county_desc, country, postal, zip, phone, phone_ext, name_sort, "
            "page_current, order_number, amount_page, page_max, amount_max) "
            "SELECT g.unique_id, ?2, g.name_id, J.value ->> 4, g.attendance, g.start_date, g.end_date, g.description, "
            "g.comment, g.date_entered, g.date_last_modified, "
            "%1, ni.name_type_code, nt.\"desc\", %2, %3, %4, %5, %6, J.value ->> 1, J.value ->> 2, J.value ->> 3, ?7, ?8 "
            "FROM json_each(?9) J CROSS JOIN gns g ON g.unique_id = J.value ->> 0 "
            "LEFT JOIN name_info ni ON g.name_id = ni.unique_id "
            "LEFT JOIN lk_name_type nt ON ni.name_type_code = nt.code ORDER BY J.key")
            .arg(n.fullName, QLatin1String(kAddressColumns), n.fullZip, n.reportedPhone, n.reportedExtension, n.nameSort);
    Params bound = params;
    bound.insert(bound.end(), {Value(pages.pageMax()), Value(pages.total()), rows.value()});
    return Execute(c, sql, bound).isEmpty();
}

// Writes the item lines, each under the event row of its page, in one statement.
bool writeGnSLines(tw::db::DbConnection& c, const Params& params, const GnSPages& pages)
{
    if (pages.linePages().empty())
        return true;
    JsonRows heads;
    for (const Value& page : pages.linePages()) {
        heads.add(page);
        heads.endRow();
    }
    const QString sql =
        QStringLiteral(
            "INSERT INTO \"2002_Report_GnS_Item\" (report_id, report_gns_id, original_gns_id, trans_date, account_code, "
            "original_item_id, description, amount_per, count_all, amount_total, payment_check, payment_cash, "
            "payment_other) "
            "WITH %1, %2, H AS MATERIALIZED (SELECT page_current AS page, unique_id AS row_id "
            "FROM \"2002_Report_GnS\" WHERE report_id = ?2) "
            "SELECT ?2, H.row_id, L.original_gns_id, L.trans_date, L.account_code, L.original_item_id, L.description, "
            "L.amount_per, "
            "L.count_all, L.amount_total, L.payment_check, L.payment_cash, L.payment_other "
            "FROM json_each(?7) P CROSS JOIN L ON L.line = P.key + 1 LEFT JOIN H ON H.page = P.value ->> 0 ORDER BY P.key")
            .arg(gnsEvents(), gnsLines());
    Params bound = params;
    bound.push_back(heads.value());
    return Execute(c, sql, bound).isEmpty();
}

}

// ---- debts ----

bool CRT_Debts(ReportTablesState& s)
{
    if (IsSpecialReport(s) || IsEntityCommittee())
        return true;
    if (s.Is1998Layout()) {
        // The 1998 schedule has no form numbers, items or pages.
        return OverPeriod("InsertDebts", s, false, s.h.reportID, s.h.committeeID, s.h.startDate, s.h.endDate,
                          [&](tw::db::DbConnection& c, const Params& params) {
                              return Execute(c, insertDebts1998Sql(), params).isEmpty()
                                     && Execute(c,
                                                QStringLiteral("UPDATE \"1998_Report_Debts\" SET end_balance = "
                                                               "begin_balance + amount_incurred - amount_paid "
                                                               "WHERE report_id = ?"),
                                                {params[1]})
                                            .isEmpty();
                          });
    }
    DebtLayout layout;
    return OverPeriod("InsertDebts", s, false, s.h.reportID, s.h.committeeID, s.h.startDate, s.h.endDate,
                      [&](tw::db::DbConnection& c, const Params& params) {
                          return layout.read(c, params) && writeDebts(c, params, layout);
                      })
           && OverPeriod("InsertDebtItems", s, true, s.h.reportID, s.h.committeeID, s.h.startDate, s.h.endDate,
                         [&](tw::db::DbConnection& c, const Params& params) { return writeDebtItems(c, params, layout); });
}

// ---- goods and services ----

bool CRT_GnS(ReportTablesState& s)
{
    if (IsSpecialReport(s) || IsEntityCommittee() || s.Is1998Layout())
        return true;
    GnSPages pages;
    // ?1 to ?4 as OverPeriod binds them, then ?5 today and ?6 the day after, the day the lines'
    // rule counts a receipt's purchases on.
    const std::pair<Value, Value> days = modDBCalulate::GnSDays(tw::clock().now().date());
    auto withDays = [&days](const Params& params) {
        Params p = params;
        p.insert(p.end(), {days.first, days.second});
        return p;
    };
    return OverPeriod("InsertGnS", s, true, s.h.reportID, s.h.committeeID, s.h.startDate, s.h.endDate,
                      [&](tw::db::DbConnection& c, const Params& params) {
                          const Params p = withDays(params);
                          return pages.read(c, p) && writeGnSEvents(c, p, pages);
                      })
           && OverPeriod("InsertGnSItems", s, true, s.h.reportID, s.h.committeeID, s.h.startDate, s.h.endDate,
                         [&](tw::db::DbConnection& c, const Params& params) { return writeGnSLines(c, withDays(params), pages); });
}

}
