// An exempt sales plan's items through the real item list: the totals it hands back to the plan are
// exact money, and a plan only looked at shows its items only to be looked at.
#include "EntryFixture.h"
#include "TransactionWindows.h"
#include "frmExemptSale.h"

#include <QPlainTextEdit>
#include <QTreeView>

using namespace twtest;

namespace {

class PlanItems : public EntryFixture {
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        TransactionWindows::Register();
    }
    long plan(Cols more = {})
    {
        Cols cols{{"Plan_desc", "BAKE SALE"}, {"start_date", "2026-05-01"}, {"end_date", "2026-05-31"}};
        merge(cols, std::move(more));
        return addRow("exempt_sales", cols);
    }
    void item(long planID, const char* value)
    {
        addRow("exempt_sales_items", {{"exempt_sale_id", planID}, {"item_desc", "PIES"}, {"quantity", 1},
                                      {"fair_market_value", dollars(value)}, {"party_price", dollars("0.0001")},
                                      {"anticipated_income", dollars(value)}});
    }
};

TEST_F(PlanItems, TheListsTotalsReachThePlanToTheTenThousandth)
{
    const long p = plan();
    item(p, "450000000000000.0001");
    item(p, "450000000000000.0001");
    open("frmExemptSale", {{"ExemptSaleID", qlonglong(p)}}, 2, [&](QDialog& d) {
        drive::nested(*dialogs, "frmItemList",
                      [](QDialog& items) {
                          drive::showActive(&items);
                          EXPECT_EQ(drive::rowCount(child<QTreeView>(&items, "lvListItem")), 2);
                          drive::click(child<QPushButton>(&items, "cmdClose"));
                      },
                      [&] { drive::click(button(d, "cmdItems")); });
        const frmExemptSale::Totals& t = static_cast<frmExemptSale&>(d).PlanTotals();
        EXPECT_EQ(t.count, 2);
        EXPECT_EQ(t.fairMarketValue, dollars("900000000000000.0002"));
        EXPECT_EQ(t.partyPrice, dollars("0.0002"));
        EXPECT_EQ(t.quantity, 2);
        EXPECT_EQ(t.anticipatedIncome, dollars("900000000000000.0002"));
        EXPECT_TRUE(child<QPlainTextEdit>(&d, "txtTotal")->toPlainText().contains("$900,000,000,000,000.00"));
        drive::click(button(d, "cmdCancel"));
    });
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
}

TEST_F(PlanItems, AnEndedPlansItemsAreOnlyLookedAt)
{
    const long p = plan({{"date_expire", "2026-06-01"}});
    item(p, "12");
    open("frmExemptSale", {{"ExemptSaleID", qlonglong(p)}}, 2, [&](QDialog& d) {
        drive::nested(*dialogs, "frmItemList",
                      [](QDialog& items) {
                          drive::showActive(&items);
                          EXPECT_EQ(child<QPushButton>(&items, "cmdAdd")->text(), "&Browse Item ...");
                          EXPECT_TRUE(child<QPushButton>(&items, "cmdEdit")->isHidden());
                          EXPECT_TRUE(child<QPushButton>(&items, "cmdDelete")->isHidden());
                          drive::click(child<QPushButton>(&items, "cmdClose"));
                      },
                      [&] { drive::click(button(d, "cmdItems")); });
        drive::click(button(d, "cmdCancel"));
    });
}

}
