#include "ScreenshotWindows.h"

#include "Recordset.h"
#include "modGlobal.h"

namespace tw::tools {

namespace {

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
    const long committee = sampleBooks();
    const long id = firstKey(table, committee);
    if (more)
        more(committee, id);
    const bool add = tab == u"add";
    return {{QString::fromLatin1(idProperty), qlonglong(add ? 0 : id)}, {"Mode", add ? 1 : 2}, {"CommitteeID", qlonglong(committee)}};
}

}

void addReceiptScenes(Scenes& s)
{
    // The sample transfer between the two accounts.
    s[QStringLiteral("frmTransfer")] = {
        [](const QString& tab) {
            return entryProperties("TransferID", QStringLiteral("transfers"), tab, [](long committee, long transfer) {
                modGlobal::Query(QStringLiteral("update transfers set Account_from_link = (select min(unique_id) from comm_account "
                                                "where committee_id = ?), account_to_link = (select max(unique_id) from "
                                                "comm_account where committee_id = ?) where unique_id = ?"),
                                 {Value(committee), Value(committee), Value(transfer)});
            });
        },
        {}};
    // The submitted plan, with two items offered under it.
    s[QStringLiteral("frmExemptSale")] = {
        [](const QString& tab) {
            return entryProperties("ExemptSaleID", QStringLiteral("exempt_sales"), tab, [](long committee, long plan) {
                for (const auto& [desc, qty, cents] : {std::tuple{"PIE", 40, 1250}, std::tuple{"CAKE", 10, 3000}}) {
                    const Currency price = Currency::fromCents(cents);
                    modGlobal::Query(QStringLiteral("insert into exempt_sales_items (Committee_id, exempt_sale_id, item_desc, "
                                                    "quantity, fair_market_value, party_price, anticipated_income, "
                                                    "Date_effective) values (?, ?, ?, ?, ?, ?, ?, '2020-01-01')"),
                                     {Value(committee), Value(plan), Value(desc), Value(qty), Value(price), Value(price),
                                      Value(price * qty)});
                }
                modGlobal::Query(QStringLiteral("update exempt_sales set Status = 'A', approved = 1, status_date = '2026-04-10', "
                                                "account_link = (select min(unique_id) from comm_account where committee_id = ?) "
                                                "where unique_id = ?"),
                                 {Value(committee), Value(plan)});
            });
        },
        {}};
}

}
