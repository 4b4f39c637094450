// Deleting from the item list: one row of the kinds that have their own rows, the goods-and-services
// item with what it leaves behind, and nothing from the lists of transactions entered elsewhere.
#include "ItemListFixture.h"

using namespace twtest;
using tw::ui::Answer;

namespace {

class ItemListDelete : public ItemListFixture {
protected:
    // An event with two items and its buyers: one who bought only the first item, one who bought
    // both, one with nothing bought yet; a buyer of another event with nothing bought; a report
    // holding the event.
    struct Event {
        long event, pies, cakes, onlyPies, both, nothingYet, otherEvents, report;
    };
    Event event()
    {
        Event e{};
        e.event = addRow("gns", {{"start_date", "2026-04-18"}, {"Amount", money("0")}});
        const long other = addRow("gns", {{"start_date", "2026-05-18"}});
        e.pies = addRow("gns_items", {{"gns_id", e.event}, {"Description", "PIES"}, {"Amount", money("25")}});
        e.cakes = addRow("gns_items", {{"gns_id", e.event}, {"Description", "CAKES"}, {"Amount", money("10")}});
        auto buyer = [&](long gns) {
            return addRow("receipts", {{"type_code", "GNS"}, {"gns_link", gns}, {"trans_date", "2026-04-18"}});
        };
        auto bought = [&](long receipt, long item, int count, const char* amount) {
            addRow("receipts_gns_items", {{"receipt_id", receipt}, {"gns_item_id", item}, {"Count", count}, {"Amount", money(amount)}});
        };
        e.onlyPies = buyer(e.event);
        bought(e.onlyPies, e.pies, 2, "50");
        e.both = buyer(e.event);
        bought(e.both, e.pies, 1, "25");
        bought(e.both, e.cakes, 1, "10");
        e.nothingYet = buyer(e.event);
        e.otherEvents = buyer(other);
        e.report = report();
        insert("report_gns", {{"report_id", e.report}, {"original_id", e.event}});
        return e;
    }
    bool exists(const QString& table, long id) { return count(table, "unique_id = ?", {id}) == 1; }
};

TEST_F(ItemListDelete, AGoodsAndServicesItemGoesWithItsPurchasesAndTheBuyersLeftWithNothing)
{
    const Event e = event();
    openList(6, e.event);
    ASSERT_EQ(drive::rowCount(rows()), 2);

    // No: nothing changes.
    clickItem(e.pies);
    boxes->expect(Answer::No);
    drive::click(button("cmdDelete"));
    ASSERT_EQ(boxes->shown.size(), 1u);
    const tw::ui::BoxRecord& box = boxes->shown[0];
    EXPECT_EQ(box.title, "GnS Item Deletion");
    EXPECT_EQ(box.buttons, tw::ui::Buttons::YesNo);
    EXPECT_EQ(box.text, "Deleting the GnS Item will also delete any GnS Receipt Items \r\n"
                        "that use this item AND any Receipts that no longer have GnS Items. \r\n \r\n"
                        "Do you want to continue?");
    EXPECT_EQ(count("gns_items"), 2);
    EXPECT_EQ(count("receipts_gns_items"), 3);
    EXPECT_EQ(count("receipts"), 4);
    EXPECT_EQ(drive::rowCount(rows()), 2);

    // Yes: the item, its purchases and the buyer who bought nothing else.
    boxes->expect(Answer::Yes);
    drive::click(button("cmdDelete"));
    EXPECT_FALSE(exists("gns_items", e.pies));
    EXPECT_EQ(count("receipts_gns_items", "gns_item_id = ?", {e.pies}), 0);
    EXPECT_FALSE(exists("receipts", e.onlyPies));
    for (const long kept : {e.both, e.nothingYet, e.otherEvents})
        EXPECT_TRUE(exists("receipts", kept)) << kept;
    // The event and its buyers are worth what is left, and its report is to be made again.
    EXPECT_EQ(scalar("SELECT Amount FROM gns WHERE unique_id = ?", {e.event}).toCurrency(), *Currency::parse(u"10"));
    EXPECT_EQ(scalar("SELECT Amount FROM receipts WHERE unique_id = ?", {e.both}).toCurrency(), *Currency::parse(u"10"));
    EXPECT_TRUE(flagged(e.report));
    EXPECT_EQ(column("Description"), QStringList({"CAKES"}));
    EXPECT_EQ(status(), "1 Item Listed.");
    EXPECT_EQ(boxes->shown.size(), 2u) << boxTexts().toStdString();
}

TEST_F(ItemListDelete, BuyersPayingInAnotherPeriodFlagTheReportsHoldingThem)
{
    // Buyers of the event who paid in July: one bought only pies, one pies and cakes. Their
    // report holds the receipts, not the event; a report of August holds neither.
    const Event e = event();
    const long july = report("2026-07-01", "2026-07-31"), august = report("2026-08-01", "2026-08-31");
    auto buyer = [&](const char* day) {
        return addRow("receipts", {{"type_code", "GNS"}, {"gns_link", e.event}, {"trans_date", day}});
    };
    auto bought = [&](long receipt, long item, const char* amount) {
        addRow("receipts_gns_items", {{"receipt_id", receipt}, {"gns_item_id", item}, {"Count", 1}, {"Amount", money(amount)}});
    };
    struct Case {
        const char* name;
        bool withCakes;   // the July buyer keeps a purchase and is recomputed rather than deleted
    };
    for (const Case& c : {Case{"deleted buyer", false}, Case{"recomputed buyer", true}}) {
        SCOPED_TRACE(c.name);
        exec("UPDATE comm_report_new SET has_updated_info = 0");
        const long item = addRow("gns_items", {{"gns_id", e.event}, {"Description", "JAM"}, {"Amount", money("4")}});
        const long paid = buyer("2026-07-15");
        bought(paid, item, "4");
        if (c.withCakes)
            bought(paid, e.cakes, "10");
        openList(6, e.event);
        clickItem(item);
        boxes->expect(Answer::Yes);
        drive::click(button("cmdDelete"));
        EXPECT_EQ(exists("receipts", paid), c.withCakes);
        EXPECT_TRUE(flagged(july));
        EXPECT_FALSE(flagged(august));
    }
}

TEST_F(ItemListDelete, ABuyerThatAnotherTransactionRefersToKeepsTheItemAndEverythingWithIt)
{
    // A 2006 event with one item, bought by one receipt; a report holding the receipt's day.
    const long event = addRow("gns", {{"start_date", "2006-04-18"}, {"Amount", money("25")}});
    const long pies = addRow("gns_items", {{"gns_id", event}, {"Description", "PIES"}, {"Amount", money("25")}});
    const long buyer = addRow("receipts", {{"type_code", "GNS"}, {"gns_link", event}, {"trans_date", "2006-04-18"},
                                           {"Amount", money("25")}});
    const long purchase =
        addRow("receipts_gns_items", {{"receipt_id", buyer}, {"gns_item_id", pies}, {"Count", 1}, {"Amount", money("25")}});
    const long spring = report("2006-04-01", "2006-06-30");

    // What refers to the buyer, each on its own: a refund paid, a forgiven loan, an endorser.
    struct Case {
        const char* what;
        const char* table;
        Cols cols;
    };
    const Case cases[] = {
        {"a refund expenditure", "expenditures", {{"type_code", "RFND"}, {"receipt_link", buyer}, {"trans_date", "2006-05-01"}}},
        {"a forgiven loan", "receipts", {{"type_code", "FRLN"}, {"receipt_link", buyer}, {"trans_date", "2006-05-02"}}},
        {"an endorser", "receipts_endorsers", {{"receipt_id", buyer}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes->clear();
        const long referrer = addRow(c.table, c.cols);
        openList(6, event);
        clickItem(pies);
        boxes->expect(Answer::Yes);
        drive::click(button("cmdDelete"));
        ASSERT_EQ(boxes->shown.size(), 2u) << boxTexts().toStdString();
        EXPECT_EQ(boxes->shown[1].title, "Delete Cancelled");
        EXPECT_EQ(boxes->shown[1].text, "There are links to this Receipt from other transactions. \r\nDeletion will NOT continue.");
        // Nothing of the cascade happened: the receipt, what it bought, the item and the event's amount.
        EXPECT_TRUE(exists("receipts", buyer));
        EXPECT_TRUE(exists("receipts_gns_items", purchase));
        EXPECT_TRUE(exists("gns_items", pies));
        EXPECT_EQ(scalar("SELECT Amount FROM gns WHERE unique_id = ?", {event}).toCurrency(), *Currency::parse(u"25"));
        EXPECT_FALSE(flagged(spring));
        EXPECT_EQ(column("Description"), QStringList({"PIES"}));
        exec(QString("DELETE FROM %1 WHERE unique_id = ?").arg(c.table), {referrer});
    }

    // Nothing refers to it any more: the same delete takes the receipt, and the report holding its day is flagged.
    boxes->clear();
    openList(6, event);
    clickItem(pies);
    boxes->expect(Answer::Yes);
    drive::click(button("cmdDelete"));
    EXPECT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
    EXPECT_FALSE(exists("receipts", buyer));
    EXPECT_FALSE(exists("receipts_gns_items", purchase));
    EXPECT_FALSE(exists("gns_items", pies));
    EXPECT_TRUE(flagged(spring));
}

TEST_F(ItemListDelete, AGoodsAndServicesItemDeleteThatFailsPartWayLeavesEverything)
{
    const Event e = event();
    // The event's amount cannot be written: the last step of the delete fails.
    exec("CREATE TRIGGER refuse_gns BEFORE UPDATE ON gns BEGIN SELECT RAISE(ABORT, 'refused'); END");
    openList(6, e.event);
    clickItem(e.pies);
    boxes->expect(Answer::Yes);
    drive::click(button("cmdDelete"));
    ASSERT_EQ(boxes->shown.size(), 2u);
    EXPECT_EQ(boxes->shown[1].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[1].text.startsWith("Error attempting to delete goods and services item.\r\n"))
        << boxTexts().toStdString();
    EXPECT_TRUE(boxes->shown[1].text.contains("[frmItemList.DeleteListItems]")) << boxTexts().toStdString();
    EXPECT_EQ(count("gns_items"), 2);
    EXPECT_EQ(count("receipts_gns_items"), 3);
    EXPECT_EQ(count("receipts"), 4);
    EXPECT_FALSE(flagged(e.report));
    EXPECT_EQ(drive::rowCount(rows()), 2);
}

TEST_F(ItemListDelete, ItemsOfTheirOwnGoAtOnceAndTransactionsEnteredElsewhereStay)
{
    const long debt = addRow("debts", {{"type_code", "BY"}, {"start_date", "2026-01-10"}});
    const long loan = addRow("receipts", {{"type_code", "LOAN"}, {"Amount", money("500")}});
    const long event = addRow("gns", {{"start_date", "2026-04-18"}});
    const long ticket = addRow("gns_items", {{"gns_id", event}, {"Description", "TICKET"}, {"Amount", money("5")}});
    const long purchase = addRow("receipts", {{"type_code", "GNS"}, {"gns_link", event}, {"trans_date", "2026-04-18"}});
    const long spent = addRow("expenditures", {{"type_code", "IEXP"}, {"trans_date", "2026-03-01"}});
    const long p = plan();
    struct Case {
        long kind, link;
        QString table;
        long item;
    };
    const Case cases[] = {
        {4, loan, "receipts_endorsers", addRow("receipts_endorsers", {{"receipt_id", loan}, {"is_amount", true}})},
        {7, purchase, "receipts_gns_items",
         addRow("receipts_gns_items", {{"receipt_id", purchase}, {"gns_item_id", ticket}, {"Count", 1}})},
        {10, spent, "expenditure_items", addRow("expenditure_items", {{"expenditure_id", spent}, {"Amount", money("9")}})},
        {11, p, "exempt_sales_items", planItem(p, "PIES")},
        // Payments and buyers are transactions of their own: Delete leaves them.
        {1, debt, "expenditures", addRow("expenditures", {{"type_code", "DEBT"}, {"debt_link", debt}})},
        {3, debt, "receipts", addRow("receipts", {{"type_code", "DEBT"}, {"debt_link", debt}})},
        {5, event, "receipts", purchase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        openList(c.kind, c.link);
        clickItem(c.item);
        drive::click(button("cmdDelete"));
        const bool ownRow = c.kind != 1 && c.kind != 3 && c.kind != 5;
        EXPECT_EQ(exists(c.table, c.item), !ownRow);
        EXPECT_EQ(drive::rowCount(rows()), ownRow ? 0 : 1);
        EXPECT_EQ(status(), ownRow ? "No Items Listed." : "1 Item Listed.");
    }
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
}

TEST_F(ItemListDelete, AnEndorserACandidateAndAPlanItemMarkTheReportsOfWhatTheyBelongTo)
{
    // The loan and the independent expenditure are of 03/01/2026; the plan is reported with the
    // June report alone; a report of April holds none of them.
    const long loan = addRow("receipts", {{"type_code", "LOAN"}, {"Amount", money("500")}, {"trans_date", "2026-03-01"}});
    const long spent = addRow("expenditures", {{"type_code", "IEXP"}, {"trans_date", "2026-03-01"}});
    const long p = plan();
    const long march = report("2026-03-01", "2026-03-31"), april = report("2026-04-01", "2026-04-30"),
               june = report("2026-06-01", "2026-06-30");
    insert("comm_report_exempt_sale", {{"Report_id", june}, {"Committee_id", committee}, {"exempt_sale_id", p}});
    struct Case {
        const char* what;
        long kind, link;
        QString table;
        long item;
        std::vector<bool> flagged;
    };
    const Case cases[] = {
        {"a loan's endorser", 4, loan, "receipts_endorsers",
         addRow("receipts_endorsers", {{"receipt_id", loan}, {"is_amount", true}}), {true, false, false}},
        {"an independent expenditure's candidate", 10, spent, "expenditure_items",
         addRow("expenditure_items", {{"expenditure_id", spent}, {"Amount", money("9")}}), {true, false, false}},
        {"a plan's item", 11, p, "exempt_sales_items", planItem(p, "PIES"), {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("UPDATE comm_report_new SET has_updated_info = 0");
        openList(c.kind, c.link);
        clickItem(c.item);
        drive::click(button("cmdDelete"));
        EXPECT_FALSE(exists(c.table, c.item));
        EXPECT_EQ(std::vector<bool>({flagged(march), flagged(april), flagged(june)}), c.flagged);
    }
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
}

TEST_F(ItemListDelete, ADebtItemsReportsAreMarkedInTheDeletesOwnStep)
{
    const long debt = addRow("debts", {{"type_code", "BY"}, {"start_date", "2026-01-10"}});
    const long holding = report("2026-01-01", "2026-03-31"), later = report("2026-04-01", "2026-06-30");
    const long item = addRow("debts_incurred_items", {{"debt_id", debt}, {"Amount", money("250")}, {"trans_date", "2026-02-10"}});
    openList(2, debt);

    // Reports cannot be marked: the item stays.
    exec("CREATE TRIGGER refuse_marks BEFORE UPDATE ON comm_report_new BEGIN SELECT RAISE(ABORT, 'refused'); END");
    clickItem(item);
    drive::click(button("cmdDelete"));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error attempting to delete debt item.\r\n")) << boxTexts().toStdString();
    EXPECT_TRUE(exists("debts_incurred_items", item));
    EXPECT_EQ(drive::rowCount(rows()), 1);

    exec("DROP TRIGGER refuse_marks");
    clickItem(item);
    drive::click(button("cmdDelete"));
    EXPECT_FALSE(exists("debts_incurred_items", item));
    EXPECT_TRUE(flagged(holding));
    EXPECT_FALSE(flagged(later));
    EXPECT_EQ(status(), "No Items Listed.");
}

}
