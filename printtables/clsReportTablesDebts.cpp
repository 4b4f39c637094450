// The debt schedules (debts, their items and the folding of each debt's items into printed
// rows of five) and the goods-and-services schedule (events, item lines, continuation pages).
//
// Every sum over the books is taken per debt or per event in a sub-select before it is joined,
// so a debt with several items and several payments never has one multiplied by the other.
#include "clsReportTablesDebts.h"

#include "ListedDebts.h"
#include "PrintColumns.h"
#include "ReportTablesCommon.h"
#include "ReportTablesPaging.h"
#include "ReportTablesSections.h"
#include "ReportTablesState.h"

#include <QDateTime>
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

// Which debts a report shows, on every layout: those the report lists, the snapshot's too.
QString shownDebts()
{
    return ListedDebts::Listed(QStringLiteral("a"), {QStringLiteral("?1"), QStringLiteral("?3"), QStringLiteral("?4")});
}

QString insertDebtsSql(bool layout1998)
{
    const PrintColumns::NameExpressions n = PrintColumns::ForName(QStringLiteral("ni"));
    const QString paid = QStringLiteral("CASE WHEN a.type_code = 'TO' THEN ifnull(c.amount, 0) ELSE ifnull(d.amount, 0) END");
    const QString names = QStringLiteral("LEFT JOIN name_info ni ON a.Name_id = ni.unique_id "
                                         "LEFT JOIN lk_name_type nt ON ni.name_type_code = nt.code "
                                         "LEFT JOIN lk_debt_type rt ON a.type_code = rt.code ");
    if (layout1998) {
        // The debt's whole history to the period's end; a payment received on the last day
        // counts as paid, as a payment made on it does. The debts are the period's, as on the
        // later layouts: of those shown, a debt with nothing incurred or paid in the period and
        // nothing owed at its end is left out, as the later layouts delete its empty row.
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
                        + perDebt("expenditures", "debt_link", kDebtPayments, kInPeriod, "pd") + names)
               + QStringLiteral("WHERE %1 AND (ifnull(pb.amount, 0) <> 0 OR %2 <> 0 "
                                "OR ifnull(a.begin_balance, 0) + ifnull(b.amount, 0) - %3 <> 0) ORDER BY %4, a.unique_id")
                     .arg(shownDebts(), paidInPeriod, paid, n.nameSort);
    }
    // The period alone: the balance carried in is the stored beginning balance with what was
    // incurred and paid before the period (by the type's first letter); incurred and paid are the
    // period's.
    const QString carried = QStringLiteral(
        "ifnull(a.begin_balance, 0) + CASE substr(a.type_code, 1, 1) "
        "WHEN 'T' THEN ifnull(e.amount, 0) - ifnull(ce.amount, 0) "
        "WHEN 'B' THEN ifnull(e.amount, 0) - ifnull(de.amount, 0) ELSE 0 END");
    return QStringLiteral(
               "INSERT INTO \"2002_Report_Debt\" (Original_id, report_id, original_name_id, type_code, type_desc, "
               "description, comment, date_entered, date_logged, name, name_Type_code, name_type_desc, is_us, street1, "
               "street2, city, state, county_code, county_desc, country, postal, zip, phone, phone_ext, name_sort, "
               "begin_balance, amount_incurred, amount_paid) "
               "SELECT a.unique_id, ?2, a.Name_id, a.type_code, rt.\"desc\", a.description, a.comment, a.date_entered, "
               "a.date_last_modified, %1, ni.name_type_code, nt.\"desc\", %2, %3, %4, %5, %6, %7, ifnull(b.amount, 0), %8 "
               "FROM debts a %9")
        .arg(n.fullName, QLatin1String(kAddressColumns), n.fullZip, n.reportedPhone, n.reportedExtension, n.nameSort,
             carried, paid,
             perDebt("debts_incurred_items", "debt_id", "", kBeforeStart, "e")
                 + perDebt("debts_incurred_items", "debt_id", "", kInPeriod, "b")
                 + perDebt("receipts", "debt_link", kDebtPayments, kInPeriod, "c")
                 + perDebt("expenditures", "debt_link", kDebtPayments, kInPeriod, "d")
                 + perDebt("receipts", "debt_link", kDebtPayments, kBeforeStart, "ce")
                 + perDebt("expenditures", "debt_link", kDebtPayments, kBeforeStart, "de") + names)
        + QStringLiteral("WHERE %1 ORDER BY %2, a.unique_id").arg(shownDebts(), n.nameSort);
}

// The rows the layout pass walks: each debt row of the report with its item rows, in print order.
// The items of one payee come debt by debt, so each debt's fold into rows of five goes unbroken.
const char* const kLayoutRows =
    "SELECT d.unique_id AS debt_unique_id, d.original_id AS debt_original_id, "
    "d.original_name_id AS debt_original_name_id, i.unique_id AS debt_item_unique_id, "
    "i.original_id AS debt_item_original_id, i.original_name_id AS debt_item_original_name_id, d.form_number, "
    "d.end_balance, d.type_code, i.amount, i.trans_date, i.purpose_type, i.description, i.comment, i.name, i.name_sort, "
    "i.is_us, i.street1, i.street2, i.city, i.state, i.zip, i.county_code, i.county_desc, i.country, i.postal, "
    "i.phone, i.phone_ext, i.name_type_code, i.name_type_desc "
    "FROM \"2002_Report_Debt\" d LEFT JOIN \"2002_Report_Debt_Item\" i ON i.report_debt_id = d.unique_id "
    "WHERE d.report_id = ? "
    "ORDER BY d.form_number, i.name_sort, i.original_name_id, d.unique_id, i.trans_date, i.amount, i.unique_id";

// The layout pass: printed rows, folded items, pages and totals of both debt schedules.
class DebtLayout {
public:
    explicit DebtLayout(const ReportTablesState& s) : s_(s) {}

    // False when a page or amount could not be written.
    bool row(tw::db::Recordset& rs)
    {
        const QString form = rs.text(QStringLiteral("form_number"));
        const long debtID = long(rs.field(QStringLiteral("debt_unique_id")).toLong());
        const Value itemValue = rs.value(QStringLiteral("debt_item_unique_id"));
        const long itemID = itemValue.isNull() ? -1 : long(itemValue.toLong());

        bool newForm = false;
        if (form != form_) {
            perPage_ = form == u"1620" ? 2 : 1;
            slots_ = form == u"1610" || form == u"1620" ? 5 : 1;
            if (!form_.isEmpty() && !closeForm())
                return false;
            form_ = form;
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
        if (debtID == lastDebt_ && !newForm && slots_ != 1 && slot_ <= slots_) {
            const Value original = rs.value(QStringLiteral("debt_item_original_id"));
            if (original.isNull()) {
                startsRow = false;   // an item row without an item, within its debt's rows
            } else if (InsertExtraDebtItem(s_, rs.text(QStringLiteral("type_code")), anchorItem_, long(original.toLong()),
                                           DebtItemValuesOf(rs, QStringLiteral("debt_item_original_name_id")))) {
                if (!UpdatePageByType(s_, kDebtRows, itemID, page_, order_, true))
                    return false;
                ++slot_;
                startsRow = false;
            }
        }

        if (startsRow) {
            anchorItem_ = itemID;
            // The debt row takes the page and place of its last printed row, and its end balance
            // goes with it: each page's amount is the balances of the debt rows printed on it.
            if (!UpdatePageByType(s_, kDebtRows, debtID, page_, order_, false))
                return false;
            const Value endBalance = rs.value(QStringLiteral("end_balance"));
            placed_[debtID] = {page_, endBalance.isNull() ? Currency() : endBalance.toCurrency()};
            if (onPage_ == perPage_) {
                ++page_;
                onPage_ = 1;
            } else {
                ++onPage_;
            }
            slot_ = 1;
        }

        lastDebt_ = debtID;
        ++order_;
        return true;
    }

    // After the last row.
    bool finish() { return closeForm(); }

private:
    // Each page's amount, once every debt row of the form has its page, and the form's total on
    // every row of it.
    bool closeForm()
    {
        std::map<long, Currency> pages;
        Currency total;
        for (const auto& [debt, placed] : placed_) {
            pages[placed.page] += placed.balance;
            total += placed.balance;
        }
        for (const auto& [page, amount] : pages)
            if (!UpdateAmountsByType(s_, kDebtRows, form_, page, amount, false))
                return false;
        return UpdateAmountsByType(s_, kDebtRows, form_, onPage_ > 1 ? page_ : page_ - 1, total, true);
    }

    struct Placed {
        long page;
        Currency balance;
    };

    const ReportTablesState& s_;
    QString form_;
    long perPage_ = 1, slots_ = 1;
    long page_ = 1, order_ = 1, onPage_ = 1, slot_ = 1;
    long lastDebt_ = -1, anchorItem_ = -1;   // the debt of the row before, and the item row its fold fills
    std::map<long, Placed> placed_;   // each printed debt row of the form: its last page and its end balance
};

// The pages of the 2007 item schedules: each item row still printed goes on the page its place
// gives it among its form's rows, ordered by its debt's order number and then its date (rows of
// equal order number and date share a page); one row a page on "1610", two on "1620".
bool itemPages(const ReportTablesState& s)
{
    RecordsetPtr rs;
    if (!Read(*s.mConnection,
              QStringLiteral("SELECT i.unique_id, d.form_number, d.order_number, i.trans_date "
                             "FROM \"2002_Report_Debt\" d JOIN \"2002_Report_Debt_Item\" i ON i.report_debt_id = d.unique_id "
                             "WHERE d.report_id = ? AND d.form_number IN ('1610', '1620') "
                             "AND ifnull(d.delete_flag, 0) = 0 AND ifnull(i.delete_flag, 0) = 0"),
              {Value(s.h.reportID)}, rs))
        return false;
    struct Item {
        long id;
        bool twoAPage;
        std::optional<long> order;
        std::optional<QDateTime> date;
    };
    std::vector<Item> items;
    for (; !rs->eof(); rs->moveNext()) {
        const Value order = rs->value(QStringLiteral("order_number"));
        const Value date = rs->value(QStringLiteral("trans_date"));   // a date, or null
        items.push_back({long(rs->field(QStringLiteral("unique_id")).toLong()), rs->text(QStringLiteral("form_number")) == u"1620",
                         order.isNull() ? std::nullopt : std::optional<long>(long(order.toLong())), date.toDate()});
    }
    if (items.empty())
        return true;
    // The rows before an item: those of its form with a smaller order number, or the same one and an
    // earlier date; a row without an order number (or a date) comes before nothing and after nothing.
    tw::db::DbConnection& c = s.db();
    for (const Item& item : items) {
        long before = 0, all = 0;
        for (const Item& other : items) {
            if (other.twoAPage != item.twoAPage)
                continue;
            ++all;
            if (item.order && other.order
                && (*item.order > *other.order
                    || (*item.order == *other.order && item.date && other.date && *item.date > *other.date)))
                ++before;
        }
        const long page = item.twoAPage ? before / 2 + 1 : before + 1;
        const long pageMax = item.twoAPage ? (all + 1) / 2 : all;
        if (!Execute(c, QStringLiteral("UPDATE \"2002_Report_Debt_Item\" SET page_current = ?, page_max = ? WHERE unique_id = ?"),
                     {Value(page), Value(pageMax), Value(item.id)})
                 .isEmpty())
            return false;
    }
    return true;
}

// ---- goods and services ----

// The page pass of the schedule: every event starts a page, ten item lines a page; the 11th line
// of a page moves to a copy of the event row that heads the next one.
class GnSPages {
public:
    explicit GnSPages(const ReportTablesState& s) : s_(s) {}

    bool row(tw::db::Recordset& rs)
    {
        const long event = long(rs.field(QStringLiteral("gns_unique_id")).toLong());
        if (event != event_) {
            if (event_ != 0 && !closePage())
                return false;
            event_ = head_ = event;
            ++page_;
            pageAmount_ = Currency();
            lines_ = 0;
        }
        const Value line = rs.value(QStringLiteral("gns_item_unique_id"));
        if (!line.isNull()) {
            if (lines_ == kLinesAPage) {
                long copy = 0;
                if (!InsertGnSDuplicate(s_, event_, copy) || !closePage())
                    return false;
                head_ = copy;
                ++page_;
                pageAmount_ = Currency();
                lines_ = 0;
            }
            ++lines_;
            if (head_ != event_ && !UpdateGnSItem(s_, long(line.toLong()), head_))
                return false;
        }
        const Value amount = rs.value(QStringLiteral("amount_total"));
        if (!amount.isNull()) {
            pageAmount_ += amount.toCurrency();
            total_ += amount.toCurrency();
        }
        ++order_;
        return true;
    }

    bool finish() { return closePage() && UpdateAmountsByType(s_, kGnSRows, QString(), page_, total_, true); }

private:
    static constexpr long kLinesAPage = 10;

    bool closePage()
    {
        return UpdatePageByType(s_, kGnSRows, head_, page_, order_, false)
               && UpdateAmountsByType(s_, kGnSRows, QString(), page_, pageAmount_, false);
    }

    const ReportTablesState& s_;
    long page_ = 0, order_ = 1, lines_ = 0;
    long event_ = 0, head_ = 0;   // the event row, and the row heading its current page
    Currency pageAmount_, total_;
};

// The receipts of an item line: the committee's (?1) goods-and-services receipts of the period
// (?3, ?4) that the receipt schedule of the report (?2) does not itemise. The itemised receipts
// are gathered once (a set the database keys), not looked for among the report's rows once a
// receipt.
const char* const kLineReceipts =
    "r.committee_id = ?1 AND r.type_code = 'GNS' AND r.trans_date >= ?3 AND r.trans_date < ?4 "
    "AND r.unique_id NOT IN (SELECT rr.original_id FROM \"2002_Report_Receipt\" rr WHERE rr.report_id = ?2 "
    "AND rr.original_id IS NOT NULL AND ifnull(rr.is_aggregate, 0) = 0)";

}

// ---- debts ----

bool InsertDebts(const ReportTablesState& s, long reportID, long committeeID, const QString& startDate,
                 const QString& endDate)
{
    const bool layout1998 = s.Is1998Layout();
    return OverPeriod("InsertDebts", s, false, reportID, committeeID, startDate, endDate,
                      [&](tw::db::DbConnection& c, const Params& params) {
        const QString table = layout1998 ? QStringLiteral("\"1998_Report_Debts\"") : QStringLiteral("\"2002_Report_Debt\"");
        if (!Execute(c, insertDebtsSql(layout1998), params).isEmpty())
            return false;
        if (!Execute(c, QStringLiteral("UPDATE %1 SET end_balance = begin_balance + amount_incurred - amount_paid "
                                        "WHERE report_id = ?").arg(table),
                     {Value(reportID)})
                 .isEmpty())
            return false;
        // The 1998 rows count the debt's whole history: the insert has left out the period's
        // empty ones already.
        if (layout1998)
            return true;
        return Execute(c, QStringLiteral("DELETE FROM %1 WHERE report_id = ? AND amount_incurred = 0 AND amount_paid = 0 "
                                          "AND end_balance = 0").arg(table),
                       {Value(reportID)})
            .isEmpty();
    });
}

bool InsertDebtItems(const ReportTablesState& s, long reportID, long committeeID, const QString& startDate,
                     const QString& endDate)
{
    return OverPeriod("InsertDebtItems", s, true, reportID, committeeID, startDate, endDate,
                      [&](tw::db::DbConnection& c, const Params& params) {
        const PrintColumns::NameExpressions n = PrintColumns::ForName(QStringLiteral("ni"));
        const QString items =
            QStringLiteral(
                "INSERT INTO \"2002_Report_Debt_Item\" (Original_id, report_id, report_debt_id, original_debt_id, "
                "original_name_id, amount, trans_date, purpose_type, description, comment, date_entered, date_logged, "
                "name, name_Type_code, name_type_desc, is_us, street1, street2, city, state, county_code, county_desc, "
                "country, postal, zip, phone, phone_ext, name_sort) "
                "SELECT r.unique_id, ?2, rd.unique_id, r.debt_id, r.name_id, r.amount, r.trans_date, r.purpose_type_codes, "
                "r.description, r.comment, r.date_entered, r.date_last_modified, %1, ni.name_type_code, nt.\"desc\", %2, "
                "%3, %4, %5, %6 "
                "FROM debts_incurred_items r JOIN \"2002_Report_Debt\" rd ON r.debt_id = rd.original_id AND rd.report_id = ?2 "
                "LEFT JOIN name_info ni ON r.name_id = ni.unique_id LEFT JOIN lk_name_type nt ON ni.name_type_code = nt.code "
                "WHERE r.committee_id = ?1 AND r.trans_date >= ?3 AND r.trans_date < ?4 "
                "ORDER BY %6, r.trans_date, r.unique_id")
                .arg(n.fullName, QLatin1String(kAddressColumns), n.fullZipNullTest, n.reportedPhone, n.reportedExtension,
                     n.nameSort);
        if (!Execute(c, items, params).isEmpty())
            return false;
        return Execute(c,
                       QStringLiteral("INSERT INTO \"2002_Report_Debt_Item\" (report_id, report_debt_id) "
                                      "SELECT ?1, d.unique_id FROM \"2002_Report_Debt\" d WHERE d.report_id = ?1 "
                                      "AND NOT EXISTS (SELECT 1 FROM \"2002_Report_Debt_Item\" i "
                                      "WHERE i.report_id = ?1 AND i.report_debt_id = d.unique_id) ORDER BY d.unique_id"),
                       {Value(reportID)})
            .isEmpty();
    });
}

DebtItemValues DebtItemValuesOf(tw::db::Recordset& rs, const QString& nameIDColumn)
{
    const auto v = [&](const char* column) { return rs.field(column).value(); };
    return {rs.value(nameIDColumn), v("amount"), v("trans_date"), v("purpose_type"), v("description"), v("comment"),
            v("name"), v("name_sort"), v("is_us"), v("street1"), v("street2"), v("city"), v("state"), v("zip"),
            v("county_code"), v("county_desc"), v("country"), v("postal"), v("phone"), v("phone_ext"),
            v("name_type_code"), v("name_type_desc")};
}

bool InsertExtraDebtItem(const ReportTablesState& s, const QString& typeCode, long targetItemID, long originalID,
                         const DebtItemValues& item)
{
    return Run(s, QStringLiteral("InsertExtraDebtItem"), [&] {
        tw::db::DbConnection& c = s.db();
        const int slot = FreeSlot(c, "2002_Report_Debt_Item", targetItemID, 2, 5);
        if (slot == 0)
            return false;

        // Every value is bound, a missing one as null, so an item whose payee record is gone folds
        // like any other.
        std::vector<std::pair<const char*, Value>> values;
        const auto set = [&](const char* column, const Value& value) { values.emplace_back(column, value); };
        set("Original_id", Value(originalID));
        set("Trans_Date", item.transDate);
        Value amount;   // null when the item has none
        if (!item.amount.isNull())
            amount = Value(item.amount.toCurrency());
        set("Amount", amount);
        set("purpose_type", item.purposeType);
        set("Description", item.description);
        set("Comment", item.comment);
        if (typeCode == u"BY") {
            set("Original_Name_ID", item.originalNameID);
            set("Name", item.name);
            set("Name_Sort", item.nameSort);
            set("Is_US", Value(!item.isUS.isNull() && item.isUS.toBool()));
            set("Street1_", item.street1);
            set("Street2_", item.street2);
            set("City", item.city);
            set("State", item.state);
            set("Zip", item.zip);
            set("County_Code", item.countyCode);
            set("County_Desc", item.countyDesc);
            set("Country", item.country);
            set("Postal", item.postal);
            set("Phone", item.phone);
            set("Phone_Ext", item.phoneExt);
            set("Name_Type_Code", item.nameTypeCode);
            set("Name_Type_Desc", item.nameTypeDesc);
        }
        return FillSlot(c, "2002_Report_Debt_Item", targetItemID, slot, values);
    });
}

bool CRT_Debts(ReportTablesState& s)
{
    if (IsSpecialReport(s) || IsEntityCommittee())
        return true;
    if (!InsertDebts(s, s.h.reportID, s.h.committeeID, s.h.startDate, s.h.endDate))
        return false;
    if (!InsertDebtItems(s, s.h.reportID, s.h.committeeID, s.h.startDate, s.h.endDate))
        return false;
    if (s.Is1998Layout())
        return true;   // the 1998 schedule has no form numbers, items or pages

    tw::db::DbConnection& c = *s.mConnection;
    if (!Execute(c,
                 QStringLiteral("UPDATE \"2002_Report_Debt\" SET form_number = CASE WHEN type_code = 'TO' THEN '1620' "
                                "WHEN type_code = 'BY' THEN '1610' ELSE '' END WHERE report_id = ?"),
                 {Value(s.h.reportID)})
             .isEmpty())
        return false;
    RecordsetPtr rs;
    if (!Read(c, QString::fromLatin1(kLayoutRows), {Value(s.h.reportID)}, rs))
        return false;
    if (rs->eof())
        return true;
    const long total = rs->rowCount();
    DebtLayout layout(s);
    for (long done = 0; !rs->eof(); rs->moveNext()) {
        ReportProgress(QStringLiteral("Print tables: debts"), ++done, total);
        if (!layout.row(*rs))
            return false;
    }
    return layout.finish() && itemPages(s);
}

// ---- goods and services ----

bool InsertGnS(const ReportTablesState& s, long reportID, long committeeID, const QString& startDate,
               const QString& endDate)
{
    return OverPeriod("InsertGnS", s, true, reportID, committeeID, startDate, endDate,
                      [&](tw::db::DbConnection& c, const Params& params) {
        const PrintColumns::NameExpressions n = PrintColumns::ForName(QStringLiteral("ni"));
        // The event's amount is the total of its goods-and-services receipts of the period.
        const QString sql =
            QStringLiteral(
                "INSERT INTO \"2002_Report_GnS\" (Original_id, report_id, original_name_id, amount, attendance, start_date, "
                "end_date, description, comment, date_entered, date_logged, name, name_Type_code, name_type_desc, is_us, "
                "street1, street2, city, state, county_code, county_desc, country, postal, zip, phone, phone_ext, name_sort) "
                "SELECT g.unique_id, ?2, g.name_id, "
                "ifnull((SELECT sum(r.amount) FROM receipts r WHERE r.committee_id = ?1 AND r.type_code = 'GNS' "
                "AND r.gns_link = g.unique_id AND r.trans_date >= ?3 AND r.trans_date < ?4), 0), "
                "g.attendance, g.start_date, g.end_date, g.description, g.comment, g.date_entered, g.date_last_modified, "
                "%1, ni.name_type_code, nt.\"desc\", %2, %3, %4, %5, %6 "
                "FROM gns g LEFT JOIN name_info ni ON g.name_id = ni.unique_id "
                "LEFT JOIN lk_name_type nt ON ni.name_type_code = nt.code "
                "WHERE g.committee_id = ?1 AND (g.start_date IS NULL OR g.start_date < ?4) "
                "AND (g.end_date IS NULL OR g.end_date >= ?3) "
                "AND EXISTS (SELECT 1 FROM receipts r WHERE r.committee_id = ?1 AND r.type_code = 'GNS' "
                "AND r.gns_link = g.unique_id AND r.trans_date >= ?3 AND r.trans_date < ?4) "
                "ORDER BY %6, g.start_date, g.unique_id")
                .arg(n.fullName, QLatin1String(kAddressColumns), n.fullZip, n.reportedPhone, n.reportedExtension,
                     n.nameSort);
        return Execute(c, sql, params).isEmpty();
    });
}

bool InsertGnSItems(const ReportTablesState& s, long reportID, long committeeID, const QString& startDate,
                    const QString& endDate)
{
    return OverPeriod("InsertGnSItems", s, true, reportID, committeeID, startDate, endDate,
                      [&](tw::db::DbConnection& c, const Params& params) {
        // One line per event, day, account and item; the counts paid by cheque, in cash and
        // otherwise (a missing payment form included) split the line's count.
        const QString sql =
            QStringLiteral(
                "INSERT INTO \"2002_Report_GnS_Item\" (report_id, report_gns_id, original_gns_id, trans_date, account_code, "
                "original_item_id, description, amount_per, count_all, amount_total, payment_check, payment_cash, "
                "payment_other) "
                "SELECT ?2, rg.unique_id, r.gns_link, r.trans_date, r.account_code, ri.gns_item_id, gi.description, "
                "gi.amount, sum(ri.count), sum(ri.amount), "
                "ifnull(sum(CASE WHEN r.payment_form = 'CHK' THEN ri.count END), 0), "
                "ifnull(sum(CASE WHEN r.payment_form = 'CSH' THEN ri.count END), 0), "
                "ifnull(sum(CASE WHEN r.payment_form IS NULL OR r.payment_form NOT IN ('CHK', 'CSH') THEN ri.count END), 0) "
                "FROM receipts r LEFT JOIN receipts_gns_items ri ON ri.receipt_id = r.unique_id "
                "LEFT JOIN gns_items gi ON ri.gns_item_id = gi.unique_id "
                "LEFT JOIN \"2002_Report_GnS\" rg ON rg.original_id = r.gns_link AND rg.report_id = ?2 "
                "WHERE %1 "
                "GROUP BY rg.unique_id, r.gns_link, r.trans_date, r.account_code, ri.gns_item_id, gi.description, gi.amount "
                "ORDER BY r.trans_date, rg.unique_id, r.account_code, ri.gns_item_id")
                .arg(QLatin1String(kLineReceipts));
        return Execute(c, sql, params).isEmpty();
    });
}

bool InsertGnSDuplicate(const ReportTablesState& s, long gnsID, long& newGnsID)
{
    return Run(s, QStringLiteral("InsertGnSDuplicate"), [&] {
        if (s.Is1998Layout())
            return true;
        tw::db::DbConnection& c = s.db();
        const QString columns = QStringLiteral(
            "Original_id, report_id, original_name_id, amount, attendance, start_date, end_date, description, comment, "
            "date_entered, date_logged, name, name_Type_code, name_type_desc, is_us, street1, street2, city, state, "
            "county_code, county_desc, country, postal, zip, phone, phone_ext, name_sort");
        if (!Execute(c, QStringLiteral("INSERT INTO \"2002_Report_GnS\" (%1) SELECT %1 FROM \"2002_Report_GnS\" WHERE unique_id = ?")
                             .arg(columns),
                     {Value(gnsID)})
                 .isEmpty()
            || c.RowsAffected() != 1)
            return false;
        RecordsetPtr rs;
        if (!Execute(c, QStringLiteral("SELECT last_insert_rowid() AS unique_id"), {}, rs).isEmpty() || !rs || rs->eof())
            return false;
        newGnsID = long(rs->field(QStringLiteral("unique_id")).toLong());
        return true;
    });
}

bool UpdateGnSItem(const ReportTablesState& s, long itemID, long gnsID)
{
    return Run(s, QStringLiteral("UpdateGnSItem"), [&] {
        if (s.Is1998Layout())
            return true;
        tw::db::DbConnection& c = s.db();
        return Execute(c, QStringLiteral("UPDATE \"2002_Report_GnS_Item\" SET report_gns_id = ? WHERE unique_id = ?"),
                       {Value(gnsID), Value(itemID)})
            .isEmpty();
    });
}

bool CRT_GnS(ReportTablesState& s)
{
    if (IsSpecialReport(s) || IsEntityCommittee() || s.Is1998Layout())
        return true;
    if (!InsertGnS(s, s.h.reportID, s.h.committeeID, s.h.startDate, s.h.endDate)
        || !InsertGnSItems(s, s.h.reportID, s.h.committeeID, s.h.startDate, s.h.endDate))
        return false;
    // Two events of one name-book entry keep apart: each event's lines follow it before the next
    // event's begin.
    RecordsetPtr rs;
    if (!Read(*s.mConnection,
              QStringLiteral("SELECT g.unique_id AS gns_unique_id, g.original_id AS gns_original_id, "
                             "g.original_name_id AS gns_original_name_id, i.unique_id AS gns_item_unique_id, "
                             "i.original_item_id AS gns_item_original_id, g.name_sort, i.amount_total, i.trans_date, "
                             "i.description "
                             "FROM \"2002_Report_GnS\" g LEFT JOIN \"2002_Report_GnS_Item\" i ON i.report_gns_id = g.unique_id "
                             "WHERE g.report_id = ? "
                             "ORDER BY g.name_sort, g.original_name_id, g.unique_id, i.trans_date, i.description, i.unique_id"),
              {Value(s.h.reportID)}, rs))
        return false;
    if (rs->eof())
        return true;
    const long total = rs->rowCount();
    GnSPages pages(s);
    for (long done = 0; !rs->eof(); rs->moveNext()) {
        ReportProgress(QStringLiteral("Print tables: goods and services"), ++done, total);
        if (!pages.row(*rs))
            return false;
    }
    return pages.finish();
}

}
