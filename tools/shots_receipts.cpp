/*
 * Prepares the entry windows for receipts, transfers, events and exempt sales over a fresh set of
 * sample books. Each scene calls sampleBooks, finds the committee's first row in the window's
 * table, completes that row or adds others, and returns the key, mode and committee as window
 * properties. Receipts have their own path, since a type given as the argument makes a new row
 * with the columns that type carries; the other three share entryProperties and pass it a function
 * for their extra rows. The sample rows must exist before a key is looked up, and the committee's
 * kind must be set before its information is read again.
 */
#include "ScreenshotWindows.h"

#include "Recordset.h"
#include "clsCommitteeInfo.h"
#include "modGlobal.h"

namespace tw::tools {

namespace {

// The table name is put into the text because SQL cannot bind an identifier, so it must be a fixed
// name from the code. The committee filter keeps out rows of other committees, and min() returns
// one row even when nothing matches.
long firstKey(const QString& table, long committee)
{
    return long(modGlobal::Query(QStringLiteral("select min(unique_id) from %1 where Committee_id = ?").arg(table),
                                 {Value(committee)})
                    ->field(0)
                    .toLong());
}

// Mode 2 on the sample books' first row, or Mode 1 with the fourth argument "add".
WindowProperties entryProperties(const char* idProperty, const QString& table, const QString& tab,
                                 const std::function<void(long committee, long id)>& more = {})
{
    // The sample books come first because firstKey looks for a row they write.
    const long committee = sampleBooks();
    const long id = firstKey(table, committee);
    // This runs for "add" as well, so a new entry opens over the same prepared data as a stored
    // one.
    if (more)
        more(committee, id);
    const bool add = tab == u"add";
    // Key 0 goes with Mode 1, as a new entry has no row yet. For "add" the transfer window gets
    // TransferID 0 and Mode 1.
    return {{QString::fromLatin1(idProperty), qlonglong(add ? 0 : id)}, {"Mode", add ? 1 : 2}, {"CommitteeID", qlonglong(committee)}};
}

// The key is read straight after the insert, because SQLite reports only the latest one on the
// connection.
long insertRow(const QString& sql, const std::vector<Value>& params)
{
    modGlobal::Query(sql, params);
    return long(modGlobal::Query(QStringLiteral("select last_insert_rowid()"))->field(0).toLong());
}

// A stored receipt of the type named by the fourth argument ("LOAN", "CNRE", ...), with what that
// type carries; "" shows the sample books' first receipt and "add" a new one.
WindowProperties receiptProperties(const QString& tab)
{
    const long committee = sampleBooks();
    const bool add = tab == u"add";
    // This key is used when no type is given; a typed receipt replaces it with its own below.
    long id = firstKey(QStringLiteral("receipts"), committee);
    const QString type = tab.toUpper();
    if (!add && !type.isEmpty()) {
        auto name = [](const char* org, const char* nameType) {
            return insertRow(QStringLiteral("insert into name_info (Date_effective, is_org, org_name, name_type_code, m_address1, "
                                            "m_city, m_state, m_zip) values ('2000-01-01', 1, ?, ?, '12 MAIN ST', 'ALDER', 'QV', '55501')"),
                             {Value(org), Value(nameType)});
        };
        // The committee's kind decides which types it may take.
        if (type == u"ADSP") {
            // This type is shown for a PAC with a parent entity, so the committee is changed and
            // the parent is stored as an officer row marked is_parent_entity.
            const long parent = name("ALDER UNION LOCAL 7", "ORG");
            modGlobal::Query(QStringLiteral("update comm_info set comm_type_code = 'PAC', pac_type_code = 'PE' where unique_id = ?"),
                             {Value(committee)});
            insertRow(QStringLiteral("insert into comm_officer (committee_id, name_code, name_id, is_parent_entity, date_effective) "
                                     "values (?, 'ORG', ?, 1, '2020-01-01')"),
                      {Value(committee), Value(parent)});
        } else if (type == u"LEFO") {
            modGlobal::Query(QStringLiteral("update comm_info set comm_type_code = 'LEF' where unique_id = ?"), {Value(committee)});
        }
        // sampleBooks loaded the committee as a party before the updates above, so it is read
        // again for the window to see the new kind.
        modGlobal::gCommitteeInfo->GetCommitteeInfo();
        const long who = name(type == u"LOAN" ? "FIRST BANK OF ALDER" : "SMITH & SONS", type == u"LOAN" ? "FIN" : "ORG");
        // The lowest account key belongs to CHK1, which sampleBooks inserts first, so it agrees
        // with the account code "CHK1" given below.
        const long account = firstKey(QStringLiteral("comm_account"), committee);
        // Columns and values are two lists that must stay in the same order and of the same
        // length; both start with eleven entries. The null is the Group_id.
        QString cols = QStringLiteral("Committee_id, Date_effective, Group_id, Name_ID, type_code, Amount, trans_date, account_link, "
                                      "Account_Code, payment_form, payment_number");
        std::vector<Value> vals{Value(committee), Value("2020-01-01"), Value(), Value(who), Value(type), Value(Currency::fromDollars(500)),
                                Value("2026-03-10"), Value(account), Value("CHK1"), Value("CHK"), Value("1001")};
        // Adds a column and its value together, so that the two lists cannot drift apart.
        auto more = [&](const char* col, const Value& v) {
            cols += QStringLiteral(", ") + QLatin1String(col);
            vals.push_back(v);
        };
        if (type == u"LOAN") {
            more("end_date", Value("2027-03-10"));
            more("Rate", Value(5.25));
            more("Purpose", Value("A 2019 PICKUP TRUCK"));
        } else if (type == u"CNRE" || type == u"ADSP") {
            more("Description", Value("OFFICE SPACE FOR MARCH"));
            if (type == u"CNRE") {
                more("reimbursee_id", Value(name("JOAN TELLER", "IND")));
                more("is_credit_payment", Value("Y"));
            } else {
                more("support_type_code", Value("OTH"));
            }
        } else if (type == u"OUTS" || type == u"RFND") {
            more("Purpose", Value("RETURNED DEPOSIT"));
        } else if (type == u"LEFO") {
            more("source_type_code", Value("FAM"));
        } else if (type == u"GNS") {
            // The receipt is tied to the event that sampleBooks wrote for this committee.
            const long fair = firstKey(QStringLiteral("gns"), committee);
            more("gns_link", Value(fair));
            // Index 6 is trans_date, the seventh column in cols. If the column order changes, this
            // index has to change with it.
            vals[6] = Value("2006-04-18");   // goods and services are reported before 2007 only
        }
        // One mark is made for each value. A loan adds three columns to the eleven and so gets
        // fourteen marks.
        const QString marks = QStringList(int(vals.size()), QStringLiteral("?")).join(u',');
        // From here on id is the new receipt, which the update below and the returned properties
        // both use.
        id = insertRow(QStringLiteral("insert into receipts (%1) values (%2)").arg(cols, marks), vals);
        // In kind, or (a forgiven loan) with no form of payment at all.
        if (type == u"CNRE" || type == u"ADSP" || type == u"FRLN")
            modGlobal::Query(QStringLiteral("update receipts set payment_form = ?, payment_number = null, account_link = null, "
                                            "Account_Code = null where unique_id = ?"),
                             {type == u"FRLN" ? Value() : Value("KND"), Value(id)});
    }
    return {{"ReceiptID", qlonglong(add ? 0 : id)}, {"Mode", add ? 1 : 2}, {"CommitteeID", qlonglong(committee)}};
}

}

void addReceiptScenes(Scenes& s)
{
    s[QStringLiteral("frmReceipt")] = {receiptProperties, {}, {}};
    // The sample transfer between the two accounts.
    s[QStringLiteral("frmTransfer")] = {
        [](const QString& tab) {
            // sampleBooks stores the transfer with account codes only, so the account keys are
            // filled in here. CHK1 is inserted before SAV1, which makes the lowest key the source
            // and the highest the target, in line with the codes.
            return entryProperties("TransferID", QStringLiteral("transfers"), tab, [](long committee, long transfer) {
                modGlobal::Query(QStringLiteral("update transfers set Account_from_link = (select min(unique_id) from comm_account "
                                                "where committee_id = ?), account_to_link = (select max(unique_id) from "
                                                "comm_account where committee_id = ?) where unique_id = ?"),
                                 {Value(committee), Value(committee), Value(transfer)});
            });
        },
        {},
        {}};
    // The sample spring fair, held in 2006, with two items offered and one buyer of both.
    s[QStringLiteral("frmGnS")] = {
        [](const QString& tab) {
            // sampleBooks dates the fair in 2026; it is moved to 2006 here so that the receipt
            // below falls on its first day.
            return entryProperties("GnSID", QStringLiteral("gns"), tab, [](long committee, long fair) {
                modGlobal::Query(QStringLiteral("update gns set start_date = '2006-04-18', end_date = '2006-04-19', Attendance = 240, "
                                                "Description = 'SPRING FAIR ON THE COUNTY GROUNDS', event_name = 'SPRING FAIR' "
                                                "where unique_id = ?"),
                                 {Value(fair)});
                const long buyer =
                    long(modGlobal::Query(QStringLiteral("select unique_id from name_info where first_name = 'ANN'"))->field(0).toLong());
                // The receipt's 80.00 is the sum of its items: 3 x 25.00 + 2 x 2.50. A change to a
                // price or count in the loop needs the same change here.
                const long receipt = insertRow(QStringLiteral("insert into receipts (Committee_id, Date_effective, Name_ID, type_code, "
                                                              "Amount, trans_date, gns_link) values (?, '2020-01-01', ?, 'GNS', ?, "
                                                              "'2006-04-18', ?)"),
                                               {Value(committee), Value(buyer), Value(Currency::fromDollars(80)), Value(fair)});
                for (const auto& [desc, count, cents] : {std::tuple{"DINNER TICKET", 3, 2500}, std::tuple{"RAFFLE TICKET", 2, 250}}) {
                    const Currency price = Currency::fromCents(cents);
                    // The item is stored before the purchase row, which needs its key.
                    const long item = insertRow(QStringLiteral("insert into gns_items (Committee_id, gns_id, Description, Amount, "
                                                               "Date_effective) values (?, ?, ?, ?, '2020-01-01')"),
                                                {Value(committee), Value(fair), Value(desc), Value(price)});
                    insertRow(QStringLiteral("insert into receipts_gns_items (Committee_id, receipt_id, gns_item_id, Count, Amount, "
                                             "Date_effective) values (?, ?, ?, ?, ?, '2020-01-01')"),
                              {Value(committee), Value(receipt), Value(item), Value(count), Value(price * count)});
                }
            });
        },
        {},
        {}};
    // The submitted plan, with two items offered under it.
    s[QStringLiteral("frmExemptSale")] = {
        [](const QString& tab) {
            // The plan passed in is BAKE SALE, the lower key of the two plans that sampleBooks
            // writes for the committee.
            return entryProperties("ExemptSaleID", QStringLiteral("exempt_sales"), tab, [](long committee, long plan) {
                for (const auto& [desc, qty, cents] : {std::tuple{"PIE", 40, 1250}, std::tuple{"CAKE", 10, 3000}}) {
                    // One price serves as both fair value and party price, and the expected income
                    // is price times quantity: 40 x 12.50 = 500.00 and 10 x 30.00 = 300.00.
                    const Currency price = Currency::fromCents(cents);
                    modGlobal::Query(QStringLiteral("insert into exempt_sales_items (Committee_id, exempt_sale_id, item_desc, "
                                                    "quantity, fair_market_value, party_price, anticipated_income, "
                                                    "Date_effective) values (?, ?, ?, ?, ?, ?, ?, '2020-01-01')"),
                                     {Value(committee), Value(plan), Value(desc), Value(qty), Value(price), Value(price),
                                      Value(price * qty)});
                }
                // The approval date lies between the plan's submission on 2026-04-01 and its start
                // on 2026-05-01, so the stored history reads in order.
                modGlobal::Query(QStringLiteral("update exempt_sales set Status = 'A', approved = 1, status_date = '2026-04-10', "
                                                "account_link = (select min(unique_id) from comm_account where committee_id = ?) "
                                                "where unique_id = ?"),
                                 {Value(committee), Value(plan)});
            });
        },
        {},
        {}};
}

}
