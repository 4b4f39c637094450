/*
 * Writes the sample books that several scene groups share, and prepares the transaction, item and
 * link windows over them. sampleBooks stores a party committee with its names, accounts and
 * transactions and makes it current; sampleKeys then finds the rows that further items refer to.
 * itemScene and listScene choose by kind which rows to add and which keys to pass as LinkID and
 * OtherID, while linkScene sets the filter of the link picker. Parent rows must be stored before
 * the items that carry their keys. The actions after loading press Display and, for the picker,
 * click the first row.
 */
#include "ScreenshotWindows.h"

#include "CurrentCommittee.h"
#include "Recordset.h"
#include "clsCommitteeInfo.h"
#include "modGlobal.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeView>
#include <functional>

namespace tw::tools {

namespace {

// The key must be read before another insert runs on the connection, as SQLite keeps only the
// latest one.
long insertRow(const QString& sql, const std::vector<Value>& params = {})
{
    modGlobal::Query(sql, params);
    return long(modGlobal::Query(QStringLiteral("select last_insert_rowid()"))->field(0).toLong());
}

// The text has to be a valid amount, because the parsed result is dereferenced at once. Callers
// pass fixed texts such as "75.5".
Value money(const char* text) { return Value(*Currency::parse(QString::fromLatin1(text))); }

// Persons are stored with is_org 0 and a first and last name, organizations below with is_org 1
// and org_name. The lookups in sampleKeys go by these same columns.
long person(const char* first, const char* last, const char* type = "IND")
{
    return insertRow(QStringLiteral("insert into name_info (Date_effective, is_org, first_name, last_name, name_type_code) "
                                    "values ('2000-01-01', 0, ?, ?, ?)"),
                     {Value(first), Value(last), Value(type)});
}

long org(const char* name, const char* type = "ORG")
{
    return insertRow(QStringLiteral("insert into name_info (Date_effective, is_org, org_name, name_type_code) "
                                    "values ('2000-01-01', 1, ?, ?)"),
                     {Value(name), Value(type)});
}

// The committee chosen as the current one.
void makeCurrent(long c)
{
    // The object is filled before it becomes the global one, so readers of the global never meet
    // it half loaded. Tav_ID is asked for only after GetCommitteeInfo for the same reason.
    auto ci = std::make_shared<clsCommitteeInfo>();
    ci->setID(c);
    ci->GetCommitteeInfo();
    modGlobal::gCommitteeInfo = ci;
    CurrentCommittee::Set(c, ci->Tav_ID());
}

}

// A party committee with a few transactions of every kind, chosen as the current committee.
long sampleBooks()
{
    // The other scene files call this function too, which is why it stands outside the unnamed
    // namespaces. Every call adds another committee with its own rows; nothing is cleared first.
    const long c = insertRow(QStringLiteral("insert into comm_info (org_type_code, comm_type_code, comm_level_code, Comm_name, "
                                            "tav_id, party_group_code, election_cycle_length, last_election_year, org_date, "
                                            "Date_effective) values ('C', 'PTY', 'S', 'ALDER COUNTY PARTY', "
                                            "'PTY-000456-A-001', 'EXE', 2, 2026, '2020-01-01', '2020-01-01')"));
    const long ann = person("ANN", "LEE"), tom = person("TOM", "TELLER"), shop = org("PRINT SHOP", "BUS");
    const long bank = org("FIRST BANK OF ALDER", "FIN");
    // The order matters: CHK1 gets the lower key, and the receipt and transfer scenes pick
    // accounts by lowest and highest key.
    for (const char* code : {"CHK1", "SAV1"})
        insertRow(QStringLiteral("insert into comm_account (committee_id, name_id, account_code, account_type, account_number, "
                                 "owner_name, date_effective) values (?, ?, ?, 'CHECKING', '1234', 'ALDER COUNTY PARTY', "
                                 "'2020-01-01')"),
                  {Value(c), Value(bank), Value(code)});
    // Puts the committee in front of the values, to match Committee_id as the first column. The
    // marks must cover just the columns in cols, since those for the committee and the date are
    // already in the text.
    auto trans = [c](const char* table, const QString& cols, const QString& marks, const std::vector<Value>& vals) {
        std::vector<Value> all;
        all.reserve(vals.size() + 1);
        all.emplace_back(c);
        for (const Value& v : vals)
            all.push_back(v);
        return insertRow(QStringLiteral("insert into %1 (Committee_id, Date_effective, %2) values (?, '2020-01-01', %3)")
                             .arg(QLatin1String(table), cols, marks),
                         all);
    };
    const QString receiptCols = QStringLiteral("Name_ID, type_code, Amount, trans_date");
    // As the first receipt stored, this is the one the receipt window shows when it gets no
    // argument.
    trans("receipts", receiptCols, "?, ?, ?, ?", {Value(ann), Value("GEN"), money("250"), Value("2026-02-03")});
    trans("receipts", receiptCols, "?, ?, ?, ?", {Value(tom), Value("GEN"), money("75.5"), Value("2026-03-14")});
    // The only loan in the books; sampleKeys finds it by its type, and the endorser items hang on
    // it.
    trans("receipts", receiptCols, "?, ?, ?, ?", {Value(bank), Value("LOAN"), money("5000"), Value("2026-01-20")});
    // The key is kept because the payment below links to this debt: 400 paid against a beginning
    // balance of 1200.
    const long debt = trans("debts", QStringLiteral("Name_ID, type_code, begin_balance, start_date"), "?, ?, ?, ?",
                            {Value(shop), Value("BY"), money("1200"), Value("2026-01-10")});
    const QString expCols = QStringLiteral("Name_ID, type_code, Amount, trans_date, payment_form, debt_link");
    trans("expenditures", expCols, "?, ?, ?, ?, ?, ?",
          {Value(shop), Value("DEBT"), money("400"), Value("2026-02-15"), Value("CHK"), Value(debt)});
    // The null at the end is debt_link, as this expenditure pays no debt.
    trans("expenditures", expCols, "?, ?, ?, ?, ?, ?",
          {Value(tom), Value("OPER"), money("89.99"), Value("2026-03-01"), Value("CCD"), Value()});
    trans("debts", QStringLiteral("Name_ID, type_code, begin_balance, start_date"), "?, ?, ?, ?",
          {Value(ann), Value("TO"), money("300"), Value("2026-02-01")});
    // Only the account codes are stored here; the transfer scene fills in the account keys itself.
    trans("transfers", QStringLiteral("Account_from_code, account_to_code, Amount, trans_date"), "?, ?, ?, ?",
          {Value("CHK1"), Value("SAV1"), money("1000"), Value("2026-03-05")});
    const long fair = org("SPRING FAIR", "EVT");
    trans("gns", QStringLiteral("Name_ID, start_date, end_date"), "?, ?, ?", {Value(fair), Value("2026-04-18"), Value("2026-04-19")});
    // BAKE SALE goes in before RAFFLE and so has the lower key, by which the exempt sale scene
    // picks it. It is also the one with a submission date.
    trans("exempt_sales", QStringLiteral("Plan_desc, start_date, end_date, submit_date"), "?, ?, ?, ?",
          {Value("BAKE SALE"), Value("2026-05-01"), Value("2026-05-31"), Value("2026-04-01")});
    trans("exempt_sales", QStringLiteral("Plan_desc, start_date, end_date"), "?, ?, ?",
          {Value("RAFFLE"), Value("2026-09-01"), Value("2026-09-30")});

    // The committee row has to exist before it can be loaded as the current one.
    makeCurrent(c);
    return c;
}

namespace {

// Reads the first row of the result, so the query must find one. Without an order or a filter, the
// row is whichever SQLite returns first.
long firstKey(const char* sql)
{
    return long(modGlobal::Query(QString::fromLatin1(sql))->field(0).toLong());
}

// The rows of the sample books the item scenes hang their items on.
struct SampleKeys {
    long shop, ann, tom, debtBy, debtTo, loan, event, plan;
};
// Needs sampleBooks to have run. The queries name no committee, so they count on the database
// holding a single set of sample books; within one set, the names and type codes asked for occur
// once each.
SampleKeys sampleKeys()
{
    return {firstKey("select unique_id from name_info where org_name = 'PRINT SHOP'"),
            firstKey("select unique_id from name_info where first_name = 'ANN'"),
            firstKey("select unique_id from name_info where first_name = 'TOM'"),
            firstKey("select unique_id from debts where type_code = 'BY'"),
            firstKey("select unique_id from debts where type_code = 'TO'"),
            firstKey("select unique_id from receipts where type_code = 'LOAN'"),
            firstKey("select unique_id from gns"),
            firstKey("select unique_id from exempt_sales")};
}

// A row of committee c's books, current from 01/01/2020: the columns, their marks and values.
// GCC 12 sees the moved-from strings of the values' variant as maybe uninitialised when the
// vector makes room in front; they are not.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
std::function<long(const char*, const QString&, const QString&, std::vector<Value>)> bookRows(long c)
{
    // The committee is captured by value, so the returned function stays valid after bookRows
    // ends. The values are taken by value as well, which lets the committee be put in front
    // without changing the caller's list.
    return [c](const char* table, const QString& cols, const QString& marks, std::vector<Value> vals) {
        vals.insert(vals.begin(), Value(c));
        // The marks may contain literals, so only the question marks have to match the values: "?,
        // 'DINNER TICKET', ?" goes with two values for three columns.
        return insertRow(QStringLiteral("insert into %1 (Committee_id, Date_effective, %2) values (?, '2020-01-01', %3)")
                             .arg(QLatin1String(table), cols, marks),
                         vals);
    };
}
#pragma GCC diagnostic pop

// One item of the kind named by the fourth argument ("2" to "12"; "10ixe" is a candidate of an
// independent-expenditure committee, "10" one of the party's own), stored in the sample books.
WindowProperties itemScene(const QString& tab)
{
    const bool entity = tab == u"10ixe";
    // Without an argument kind 9 is shown. "10ixe" loses its ending and gives 10, while text that
    // is no number gives 0 and falls through to the default case.
    const long kind = tab.isEmpty() ? 9 : QString(tab).remove(QStringLiteral("ixe")).toLong();
    long c = sampleBooks();
    if (entity) {
        // The new committee takes over c, so the item rows and CommitteeID below belong to it, and
        // it replaces the party as the current committee. The shop and other names still come from
        // the sample books.
        c = insertRow(QStringLiteral("insert into comm_info (org_type_code, comm_type_code, comm_level_code, Comm_name, tav_id, "
                                     "Date_effective) values ('C', 'IXE', 'S', 'RIVER WATCH', 'IXE-000789-A-001', '2020-01-01')"));
        makeCurrent(c);
    }
    const SampleKeys k = sampleKeys();
    const long shop = k.shop, ann = k.ann, debt = k.debtBy, loan = k.loan, event = k.event, plan = k.plan;
    // Must come after c may have changed, because bookRows captures its value at this point.
    const auto item = bookRows(c);
    WindowProperties p{{"Mode", 2}, {"CommitteeID", qlonglong(c)}, {"ItemType", qlonglong(kind)}};
    // Window keys are passed as qlonglong, and this keeps the cast in one place.
    auto add = [&p](const char* name, long v) { p.emplace_back(name, qlonglong(v)); };
    switch (kind) {
    case 2:
        // The item is stored first and its new key becomes ItemID. LinkID is the parent debt and
        // OtherID the supplier.
        add("ItemID", item("debts_incurred_items", "Name_ID, debt_id, trans_date, Amount, purpose_type_codes, Description",
                           "?, ?, ?, ?, ?, ?",
                           {Value(shop), Value(debt), Value("2026-02-10"), money("250"), Value("AO"), Value("YARD SIGNS")}));
        add("LinkID", debt);
        add("OtherID", shop);
        break;
    case 4:
        // With is_amount 0 the endorser's part is given as a Share of 50, not as an amount.
        add("ItemID", item("receipts_endorsers", "Name_ID, receipt_id, is_amount, Share", "?, ?, 0, 50", {Value(ann), Value(loan)}));
        add("LinkID", loan);
        break;
    case 6:
        add("ItemID", item("gns_items", "gns_id, Description, Amount", "?, ?, ?", {Value(event), Value("DINNER TICKET"), money("25")}));
        add("LinkID", event);
        break;
    case 7: {
        // Two items are offered, but only the dinner ticket is bought, so its key alone is kept.
        const long ticket = item("gns_items", "gns_id, Description, Amount", "?, ?, ?", {Value(event), Value("DINNER TICKET"), money("25")});
        item("gns_items", "gns_id, Description, Amount", "?, ?, ?", {Value(event), Value("RAFFLE TICKET"), money("2.5")});
        // The receipt has to match its one purchase: 3 tickets x 25 = 75.
        const long receipt = item("receipts", "Name_ID, type_code, Amount, trans_date, gns_link", "?, 'GNS', ?, '2026-04-18', ?",
                                  {Value(ann), money("75"), Value(event)});
        add("ItemID", item("receipts_gns_items", "receipt_id, gns_item_id, Count, Amount", "?, ?, 3, ?",
                           {Value(receipt), Value(ticket), money("75")}));
        // A purchase hangs on the receipt and names the event as the other key. For kind 6 the
        // event itself is the link.
        add("LinkID", receipt);
        add("OtherID", event);
        break;
    }
    case 9:
        // All the values are literals in the marks, so the list is empty and only the committee
        // gets bound.
        add("ItemID", item("comm_public_finance", "office_code, Seat_name, election_year, intent_date, certified_date",
                           "'CCL', 'WARD 3', '2026', '2025-12-01', '2026-02-15'", {}));
        p.emplace_back("CommLevel", QStringLiteral("M"));
        p.emplace_back("CommType", QStringLiteral("CNC"));
        break;
    case 10:
        if (entity) {
            const long candidate = person("JANE", "DOE", "CND");
            // The expenditure comes before its item, which carries its key. Both are 900, so the
            // item accounts for the whole expenditure.
            const long spent = item("expenditures", "Name_ID, type_code, Amount, trans_date, payment_form", "?, 'IEXP', ?, '2026-03-01', 'CHK'",
                                    {Value(shop), money("900")});
            add("ItemID", item("expenditure_items", "Name_ID, expenditure_id, declare_code, office_sought_code, office_name, "
                                                    "county_district_name, Amount",
                               "?, ?, 'SUP', 'OT', 'WATER BOARD', 'ALDER COUNTY', ?", {Value(candidate), Value(spent), money("900")}));
            add("LinkID", spent);
        } else {
            // The whole property list is replaced, so Mode and CommitteeID are dropped as well.
            // This candidate is handed over by name and office, and no row is stored.
            p = {{"ItemType", qlonglong(kind)}, {"CandidateName", QStringLiteral("JANE DOE")},
                 {"CandidateOffice", QStringLiteral("MAYOR")}, {"DeclareCode", QStringLiteral("SUP")}};
        }
        break;
    case 11:
        // The expected income is quantity times party price, 40 x 10 = 400; the fair market value
        // of 12 does not enter into it.
        add("ItemID", item("exempt_sales_items", "exempt_sale_id, item_desc, fair_market_value, party_price, quantity, anticipated_income",
                           "?, 'PIES', ?, ?, 40, ?", {Value(plan), money("12"), money("10"), money("400")}));
        add("LinkID", plan);
        break;
    case 12: {
        // insertRow is called directly because bookRows would add a Date_effective column, which
        // these two inserts do not use.
        const long report = insertRow(QStringLiteral("insert into comm_report_new (Committee_id, start_date, end_date) "
                                                     "values (?, '2026-04-01', '2026-06-30')"),
                                      {Value(c)});
        add("ItemID", insertRow(QStringLiteral("insert into report_exempt_sale_item (committee_id, Report_id, original_exempt_sale_id, "
                                               "item_desc, Quantity, quantity_sold) values (?, ?, ?, 'PIES', 40, 32)"),
                                {Value(c), Value(report), Value(plan)}));
        add("LinkID", plan);
        add("OtherID", report);
        break;
    }
    // Any other kind opens with the common properties only, without an ItemID.
    default: break;
    }
    return p;
}

// A few items of the kind named by the fourth argument ("1" to "12"; "12view" the results of a
// submitted report, looked at only), as their parent windows open the list.
WindowProperties listScene(const QString& tab)
{
    const bool view = tab.endsWith(QStringLiteral("view"));
    // "12view" gives kind 12, and its ending is remembered in view for the mode. Without an
    // argument kind 11 is listed.
    const long kind = tab.isEmpty() ? 11 : QString(tab).remove(QStringLiteral("view")).toLong();
    const long c = sampleBooks();
    const SampleKeys k = sampleKeys();
    const long shop = k.shop, ann = k.ann, tom = k.tom, debtBy = k.debtBy, debtTo = k.debtTo, loan = k.loan,
               event = k.event, plan = k.plan;
    const auto item = bookRows(c);
    // Zero stands for no key; kinds without a second parent leave other at that value.
    long link = 0, other = 0;
    switch (kind) {
    // Nothing is added here, since sampleBooks has already stored a payment linked to this debt.
    case 1: link = debtBy; break;
    case 2:
        link = debtBy;
        other = shop;
        item("debts_incurred_items", "Name_ID, debt_id, trans_date, Amount, Description", "?, ?, '2026-01-10', ?, 'YARD SIGNS'",
             {Value(shop), Value(debtBy), money("1200")});
        item("debts_incurred_items", "Name_ID, debt_id, trans_date, Amount, Description", "?, ?, '2026-02-20', ?, 'FLYERS'",
             {Value(shop), Value(debtBy), money("350.75")});
        break;
    case 3:
        link = debtTo;
        // A repayment received: 100 against the 300 that sampleBooks records for this debt.
        item("receipts", "Name_ID, type_code, Amount, trans_date, debt_link", "?, 'DEBT', ?, '2026-03-02', ?",
             {Value(ann), money("100"), Value(debtTo)});
        break;
    case 4:
        link = loan;
        // The two endorsers show both ways of giving a part: an amount of 2500, which is half of
        // the 5000 loan, and a share of 50.
        item("receipts_endorsers", "Name_ID, receipt_id, is_amount, Amount", "?, ?, 1, ?", {Value(ann), Value(loan), money("2500")});
        item("receipts_endorsers", "Name_ID, receipt_id, is_amount, Share", "?, ?, 0, 50", {Value(tom), Value(loan)});
        break;
    case 5:
    case 6:
    case 7: {
        const long dinner = item("gns_items", "gns_id, Description, Amount", "?, 'DINNER TICKET', ?", {Value(event), money("25")});
        const long raffle = item("gns_items", "gns_id, Description, Amount", "?, 'RAFFLE TICKET', ?", {Value(event), money("2.5")});
        // The receipt equals its two purchases: 3 x 25 = 75 and 2 x 2.50 = 5 make 80.
        const long receipt = item("receipts", "Name_ID, type_code, Amount, trans_date, gns_link", "?, 'GNS', ?, '2026-04-18', ?",
                                  {Value(ann), money("80"), Value(event)});
        item("receipts_gns_items", "receipt_id, gns_item_id, Count, Amount", "?, ?, 3, ?", {Value(receipt), Value(dinner), money("75")});
        item("receipts_gns_items", "receipt_id, gns_item_id, Count, Amount", "?, ?, 2, ?", {Value(receipt), Value(raffle), money("5")});
        // The three kinds share the same rows and differ in their parent. Kind 7 hangs on the
        // receipt with the event as the other key; kinds 5 and 6 hang on the event alone.
        link = kind == 7 ? receipt : event;
        other = kind == 7 ? event : 0;
        break;
    }
    case 10: {
        const long jane = person("JANE", "DOE", "CND");
        // The expenditure of 900 is divided between the two candidates below, 600 + 300.
        link = item("expenditures", "Name_ID, type_code, Amount, trans_date, payment_form", "?, 'IEXP', ?, '2026-03-01', 'CHK'",
                    {Value(shop), money("900")});
        item("expenditure_items", "Name_ID, expenditure_id, office_sought_code, Amount", "?, ?, 'HS', ?",
             {Value(jane), Value(link), money("600")});
        item("expenditure_items", "Name_ID, expenditure_id, office_sought_code, Amount", "?, ?, 'SN', ?",
             {Value(tom), Value(link), money("300")});
        break;
    }
    case 11:
    case 12: {
        link = plan;
        // The quantities are kept as text so that one array can hold both columns; they are turned
        // into numbers where they are bound.
        const char* items[][2] = {{"PIES", "40"}, {"CAKES", "25"}, {"COOKIES BY THE DOZEN", "60"}};
        if (kind == 11) {
            for (const auto& i : items)
                item("exempt_sales_items", "exempt_sale_id, item_desc, quantity, fair_market_value, party_price", "?, ?, ?, ?, ?",
                     {Value(plan), Value(i[0]), Value(QString::fromLatin1(i[1]).toLongLong()), money("12"), money("10")});
            break;
        }
        // The report must exist before the sold items and the totals, as both carry its key.
        other = insertRow(QStringLiteral("insert into comm_report_new (Committee_id, start_date, end_date) "
                                         "values (?, '2026-04-01', '2026-06-30')"),
                          {Value(c)});
        // Five fewer than offered are sold of each item, giving 35, 20 and 55. Their sum is the
        // 110 stored as Total_items below, so a change to the list needs a change there.
        for (const auto& i : items)
            insertRow(QStringLiteral("insert into report_exempt_sale_item (committee_id, Report_id, original_exempt_sale_id, "
                                     "item_desc, quantity_sold) values (?, ?, ?, ?, ?)"),
                      {Value(c), Value(other), Value(plan), Value(i[0]), Value(QString::fromLatin1(i[1]).toLongLong() - 5)});
        insertRow(QStringLiteral("insert into comm_report_exempt_sale (Report_id, Committee_id, exempt_sale_id, Total_items, "
                                 "Total_raised, Conducted_accordingly, Exceeding_purchases, Exceeding_purchases_comments) "
                                 "values (?, ?, ?, 110, ?, 1, 0, 'NO PURCHASER BOUGHT MORE THAN TWO PIES')"),
                  {Value(other), Value(c), Value(plan), money("1134.5")});
        break;
    }
    default: break;
    }
    // Mode 3 goes with the "view" ending. Only kind 12 is selectable, and kinds 1, 3 and 5 are not
    // editable.
    return {{"Mode", view ? 3 : 2},
            {"CommitteeID", qlonglong(c)},
            {"LinkID", qlonglong(link)},
            {"IsSelectable", kind == 12},
            {"ItemType", qlonglong(kind)},
            {"IsEditable", kind != 1 && kind != 3 && kind != 5},
            {"OtherID", qlonglong(other)}};
}

}

namespace {

// The link picker as the receipt window opens it for the type named by the fourth argument
// ("RFND" when none, "FRLN", "DEBT", "GNS"); its names have addresses.
WindowProperties linkScene(const QString& tab)
{
    const long c = sampleBooks();
    // There is no where clause, so every stored name gets the same address.
    modGlobal::Query(QStringLiteral("update name_info set m_is_us = 1, m_address1 = '12 MAIN ST', m_city = 'ALDER', "
                                    "m_state = 'QV', m_zip = '55501', m_zip_plus_4 = '1234'"));
    const QString type = tab.isEmpty() ? QStringLiteral("RFND") : tab.toUpper();
    // The type of receipt sets what is searched: "FRLN" looks among receipts for loans, "DEBT"
    // among debts of type TO and "GNS" among events without a subtype. Anything else searches
    // expenditures with an empty subtype.
    WindowProperties p{{"Mode", 1}, {"LinkID", qlonglong(0)}, {"CommitteeID", qlonglong(c)}};
    if (type == u"FRLN")
        p.insert(p.end(), {{"TransType", 1}, {"TransSubType", QStringLiteral("LOAN")}, {"TransSubType_Fixed", true}});
    else if (type == u"DEBT")
        p.insert(p.end(), {{"TransType", 3}, {"TransSubType", QStringLiteral("TO")}, {"TransSubType_Fixed", true}});
    else if (type == u"GNS")
        p.insert(p.end(), {{"TransType", 6}});
    else
        p.insert(p.end(), {{"TransType", 2}, {"TransSubType", QString()}});
    return p;
}

// Display, then a click on the first row, as the treasurer picks it.
void pickFirstRow(QWidget& w, const QString&)
{
    // The list is filled before its rows are looked at; if it is still empty, the function stops
    // and the window stays as it is.
    if (auto* display = w.findChild<QPushButton*>(QStringLiteral("cmdDisplay")))
        display->click();
    auto* list = w.findChild<QTreeView*>(QStringLiteral("lvTransList"));
    if (!list || !list->model() || list->model()->rowCount() == 0)
        return;
    // The window has to be shown and its pending events handled first, because the position of a
    // row is known only once the view is laid out.
    w.show();
    QApplication::processEvents();
    // The point is in the viewport's coordinates, so the events below go to the viewport and not
    // to the tree view itself.
    const QPoint at = list->visualRect(list->model()->index(0, 2)).center();
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // Qt expects the buttons still held after the event, so the left button is named for the
        // press and none for the release.
        QMouseEvent e(t, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &e);
    }
}

}

void addTransactionScenes(Scenes& s)
{
    // The picker needs both steps: linkScene before the window opens and pickFirstRow once it is
    // loaded.
    s[QStringLiteral("frmTransLink")] = {linkScene, pickFirstRow};
    // The fourth argument is the kind of item (above).
    s[QStringLiteral("frmItemList")] = {listScene, {}};
    // The fourth argument is the kind of item (above).
    s[QStringLiteral("frmItemInfo")] = {itemScene, {}};
    // The fourth argument is the kind (1 receipts, 2 expenditures, 3 debts, 4 transfers, 6 events,
    // 7 plans); the list is shown displayed.
    s[QStringLiteral("frmTransList")] = {
        [](const QString& tab) -> WindowProperties {
            const long committee = sampleBooks();
            // Without an argument the receipts are listed. The sample books are written first, so
            // the list has rows to show.
            return {{"Mode", 2}, {"TransType", qlonglong(tab.isEmpty() ? 1 : tab.toInt())}, {"CommitteeID", qlonglong(committee)}};
        },
        [](QWidget& w, const QString&) {
            if (auto* display = w.findChild<QPushButton*>(QStringLiteral("cmdDisplay")))
                display->click();
        }};
}

}
