// The item list window: what it lists for each kind and how, its captions and buttons, the totals
// it answers with, the remembered item, and the road to the detail window and back.
#include "ItemListFixture.h"

#include <QApplication>
#include <QScrollBar>

using namespace twtest;

namespace {

class ItemList : public ItemListFixture {};

TEST_F(ItemList, NothingIsListedWithoutAKindACommitteeOrAParentAndTheAnswersFollowTheCloseButton)
{
    const long debt = addRow("debts", {{"type_code", "BY"}, {"start_date", "2026-01-10"}});
    // The debt has an item, so an empty list below comes from the missing kind, parent or
    // committee and not from an empty debt.
    addRow("debts_incurred_items", {{"debt_id", debt}, {"Amount", money("10")}, {"trans_date", "2026-02-01"}});
    struct Case {
        long kind;
        long link;
        bool withCommittee;
    };
    // Each row takes away one thing the list needs: kind 0 is none, 8 and 9 have no list here,
    // then the parent is 0, and in the last row the committee.
    for (const Case c : {Case{0, debt, true}, Case{8, debt, true}, Case{9, committee, true}, Case{2, 0, true},
                         Case{2, debt, false}}) {
        SCOPED_TRACE(c.kind);
        openListWith({{"Mode", 2},
              {"CommitteeID", qlonglong(c.withCommittee ? committee : 0)},
              {"LinkID", qlonglong(c.link)},
              {"IsSelectable", false},
              {"ItemType", qlonglong(c.kind)}});
        EXPECT_EQ(drive::rowCount(rows()), 0);
        EXPECT_EQ(status(), "");
        EXPECT_TRUE(button("cmdOk")->isHidden());
        EXPECT_EQ(button("cmdClose")->text(), "&Close");
        drive::SignalSpy complete(*list, "FormComplete"), cancel(*list, "FormCancel");
        drive::click(button("cmdClose"));
        ASSERT_EQ(complete.count(), 1);
        // FormComplete carries the total first and the count second; an empty list still
        // completes, with zero for both.
        EXPECT_EQ(complete.last().value(0).toLongLong(), 0);
        EXPECT_EQ(complete.last().value(1).toLongLong(), 0);
        EXPECT_EQ(cancel.count(), 0);
    }

    // The close box never completes, chooser or not; a chooser's Close cancels.
    for (const bool selectable : {false, true}) {
        openList(2, debt, 2, {{"IsSelectable", selectable}});
        EXPECT_EQ(button("cmdClose")->text(), selectable ? "&Cancel" : "&Close");
        drive::SignalSpy complete(*list, "FormComplete"), cancel(*list, "FormCancel");
        // Closing the window itself cancels in both cases, unlike the button, so a caller gets no
        // totals from it. The list is opened anew afterwards because this one has already
        // answered.
        list->close();
        EXPECT_EQ(complete.count(), 0);
        EXPECT_EQ(cancel.count(), 1);
        openList(2, debt, 2, {{"IsSelectable", selectable}});
        drive::SignalSpy complete2(*list, "FormComplete"), cancel2(*list, "FormCancel");
        drive::click(button("cmdClose"));
        EXPECT_EQ(complete2.count(), selectable ? 0 : 1);
        EXPECT_EQ(cancel2.count(), selectable ? 1 : 0);
    }
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
}

TEST_F(ItemList, ListsTheParentsItemsCurrentTodayAndCountsThem)
{
    const long p = plan(), other = plan("RAFFLE");
    const long today = planItem(p, "PIES", {{"Date_effective", "2026-06-15"}});
    const long older = planItem(p, "CAKES");
    // The tests' day is 2026-06-15: an item that takes effect that day is listed, one that expires
    // that day is not. An item is current from its first date up to, but not including, its
    // second.
    planItem(p, "EXPIRES TODAY", {{"date_expire", "2026-06-15"}});
    planItem(p, "DELETED", {{"date_deleted", "2026-01-01"}});
    planItem(p, "TOMORROW", {{"Date_effective", "2026-06-16"}});
    planItem(other, "OTHER PLAN");
    const long stranger = addCommittee({{"Comm_name", "SOMEONE ELSE"}, {"comm_type_code", "PTY"}});
    // Same plan but another committee: the parent's id alone is not enough for an item to be
    // listed, its committee has to match as well.
    insert("exempt_sales_items", {{"Committee_id", stranger}, {"exempt_sale_id", p}, {"item_desc", "OTHER COMMITTEE"},
                                  {"Date_effective", "2020-01-01"}});
    openList(11, p);
    EXPECT_EQ(column("Name"), QStringList({"PIES", "CAKES"}));
    EXPECT_EQ(column("#"), QStringList({"1", "2"}));
    EXPECT_EQ(status(), "2 Items Listed.");

    clickItem(today);
    drive::click(button("cmdDelete"));
    EXPECT_EQ(column("Name"), QStringList({"CAKES"}));
    EXPECT_EQ(status(), "1 Item Listed.");
    // Each delete forgets the remembered item, so the next one has to be clicked before it can be
    // deleted. The status line changes its wording for two, one and none.
    clickItem(older);
    drive::click(button("cmdDelete"));
    EXPECT_EQ(drive::rowCount(rows()), 0);
    EXPECT_EQ(status(), "No Items Listed.");
}

TEST_F(ItemList, ColumnsCaptionsAndButtonsFollowTheKindTheModeAndTheCallersChoices)
{
    struct Case {
        long kind;
        int mode;
        bool editable;
        bool selectable;
        QStringList headers;
        QString add, edit, del;   // "" for a hidden button
        bool results;
    };
    // Mode 3 turns Add into Browse and hides the other two buttons, a list that is not editable
    // hides all three, and kind 12 as a chooser keeps only Edit Quantity. Kind 0 still opens, with
    // the noun Unknown and just the number column.
    const Case cases[] = {
        {1, 2, true, false, {"#", "Name", "Amount", "Date"}, "&Add Expenditure ...", "&Edit Expenditure ...",
         "&Delete Expenditure ...", false},
        {2, 2, true, false, {"#", "Name", "Amount", "Date", "Description"}, "&Add Item ...", "&Edit Item ...",
         "&Delete Item ...", false},
        {3, 2, false, false, {"#", "Name", "Amount", "Date"}, "", "", "", false},
        {4, 2, true, false, {"#", "Name", "Endorsement"}, "&Add Endorser ...", "&Edit Endorser ...", "&Delete Endorser ...",
         false},
        {4, 3, true, false, {"#", "Name", "Endorsement"}, "&Browse Endorser ...", "", "", false},
        {5, 2, true, false, {"#", "Name", "Amount", "Date"}, "&Add Receipt ...", "&Edit Receipt ...", "&Delete Receipt ...",
         false},
        {6, 2, true, false, {"#", "Description", "Amount"}, "&Add Item ...", "&Edit Item ...", "&Delete Item ...", false},
        {7, 2, true, false, {"#", "Description", "Amount Each", "Count", "Amount Total"}, "&Add Item ...", "&Edit Item ...",
         "&Delete Item ...", false},
        {10, 2, true, false, {"#", "Name", "Office", "Amount"}, "&Add Candidate ...", "&Edit Candidate ...",
         "&Delete Candidate ...", false},
        {11, 1, true, false, {"#", "Name", "Quantity"}, "&Add Item ...", "&Edit Item ...", "&Delete Item ...", false},
        {12, 2, true, true, {"#", "Name", "Quantity"}, "", "&Edit Quantity ...", "", true},
        {0, 2, true, false, {"#"}, "&Add Unknown ...", "&Edit Unknown ...", "&Delete Unknown ...", false},
    };
    // A hidden button gives a null string. Qt compares it as equal to the empty one in the table,
    // so "" there means hidden.
    auto caption = [](QPushButton* b) { return b->isHidden() ? QString() : b->text(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("kind %1 mode %2").arg(c.kind).arg(c.mode).toStdString());
        openList(c.kind, 1, c.mode, {{"IsEditable", c.editable}, {"IsSelectable", c.selectable}});
        EXPECT_EQ(list->windowTitle(), "Item List");
        // The first two columns hold the item's id and its second key; the table above lists the
        // headers after them.
        EXPECT_EQ(drive::headers(rows()).mid(2), c.headers);
        EXPECT_EQ(caption(button("cmdAdd")), c.add);
        EXPECT_EQ(caption(button("cmdEdit")), c.edit);
        EXPECT_EQ(caption(button("cmdDelete")), c.del);
        EXPECT_EQ(button("cmdOk")->isHidden(), !c.selectable);
        EXPECT_EQ(button("cmdClose")->text(), c.selectable ? "&Cancel" : "&Close");
        // With nothing listed only the kind-12 OK can be pressed.
        EXPECT_FALSE(button("cmdEdit")->isEnabled());
        EXPECT_FALSE(button("cmdDelete")->isEnabled());
        EXPECT_EQ(button("cmdOk")->isEnabled(), c.kind == 12);
        // isVisibleTo() takes the parents up to the list window into account, so a field inside a
        // hidden container counts as hidden even though its own flag is not set.
        for (const char* name : {"txtExemptSaleIncome", "txtConductedAccording", "txtExceedingPurchase",
                                 "optConductedAccordingYes", "optExceedingPurchaseNo", "lblConductedAccording"})
            EXPECT_EQ(child<QWidget>(list.get(), name)->isVisibleTo(list.get()), c.results) << name;
    }

    // Browse with nothing taken from the list says so and opens nothing.
    fakeDetailWindow();
    // Nothing is listed, so nothing can be remembered; Browse must stop at its box before a detail
    // window is made.
    openList(4, 1, 3);
    drive::click(button("cmdAdd"));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick");
    EXPECT_EQ(boxes->shown[0].text, "A transaction must be selected first.");
    EXPECT_TRUE(detailOpenings.empty());
}

TEST_F(ItemList, EachKindShowsItsCells)
{
    const long shop = addName("PRINT SHOP");
    // With the suffix code "*" the text in suffix_desc is shown, here ESQ. With JR, in the next
    // row, the code itself is shown and the description is passed over.
    const long ann = addPerson("ANN", "LEE", {{"middle_name", "B"}, {"suffix_code", "*"}, {"suffix_desc", "ESQ"}});
    const long tom = addPerson("TOM", "TELLER", {{"suffix_code", "JR"}, {"suffix_desc", "IGNORED"}});
    const long doe = addPerson("", "DOE", {{"first_name", Value()}});
    const long debtBy = addRow("debts", {{"type_code", "BY"}, {"Name_ID", shop}, {"start_date", "2026-01-10"}});
    const long debtTo = addRow("debts", {{"type_code", "TO"}, {"Name_ID", ann}, {"start_date", "2026-01-10"}});
    addRow("expenditures", {{"type_code", "DEBT"}, {"Name_ID", shop}, {"Amount", money("-5")}, {"trans_date", "2026-02-15"},
                            {"debt_link", debtBy}});
    addRow("debts_incurred_items", {{"debt_id", debtBy}, {"Name_ID", tom}, {"Amount", money("1250.5")},
                                    {"trans_date", "2026-02-01"}, {"Description", "YARD SIGNS"}});
    addRow("receipts", {{"type_code", "DEBT"}, {"Name_ID", 99999}, {"Amount", money("40")}, {"trans_date", "2026-03-01"},
                        {"debt_link", debtTo}});
    const long loan = addRow("receipts", {{"type_code", "LOAN"}, {"Name_ID", shop}, {"Amount", money("5000")}});
    // is_amount decides which column is shown: true gives "$500.00" from Amount, false gives
    // "50.00%" from Share in the row after.
    addRow("receipts_endorsers", {{"receipt_id", loan}, {"Name_ID", ann}, {"is_amount", true}, {"Amount", money("500")}});
    addRow("receipts_endorsers", {{"receipt_id", loan}, {"Name_ID", tom}, {"is_amount", false}, {"Share", 50}});
    addRow("receipts_endorsers", {{"receipt_id", loan}, {"Name_ID", shop}, {"is_amount", Value()}, {"Share", 25}});
    const long event = addRow("gns", {{"Name_ID", shop}, {"start_date", "2026-04-18"}});
    const long dinner = addRow("gns_items", {{"gns_id", event}, {"Description", "DINNER"}, {"Amount", money("25")}});
    const long gnsReceipt = addRow("receipts", {{"type_code", "GNS"}, {"Name_ID", ann}, {"Amount", money("75")},
                                                {"trans_date", "2026-04-18"}, {"gns_link", event}});
    addRow("receipts_gns_items", {{"receipt_id", gnsReceipt}, {"gns_item_id", dinner}, {"Count", 3}, {"Amount", money("75")}});
    const long spent = addRow("expenditures", {{"type_code", "IEXP"}, {"Amount", money("900")}, {"trans_date", "2026-03-01"}});
    addRow("expenditure_items", {{"expenditure_id", spent}, {"Name_ID", doe}, {"office_sought_code", "HS"},
                                 {"Amount", money("900")}});
    const long p = plan();
    planItem(p, "PIES", {{"quantity", 40}});
    const long r = report();
    // The plan holds 40 pies and the report 32 sold. Kind 11 has to show the first and kind 12 the
    // second, so the differing numbers tell which table was read.
    insert("report_exempt_sale_item", {{"committee_id", committee}, {"Report_id", r}, {"original_exempt_sale_id", p},
                                       {"item_desc", "PIES"}, {"quantity_sold", 32}});

    // OtherID is a second id that some kinds need beside the parent, such as the event for 7 and
    // the report for 12. secondKeys is column 1, which the visible cells leave out: a name's id
    // where the item has a name, the goods item's id for kind 7, and 0 for kinds 6, 11 and 12.
    struct Case {
        long kind, link, other;
        std::vector<QStringList> rows;
        QStringList secondKeys;
    };
    const Case cases[] = {
        {1, debtBy, 0, {{"1", "PRINT SHOP", "$-5.00", "02/15/2026"}}, {QString::number(shop)}},
        {2, debtBy, shop, {{"1", "TOM TELLER JR", "$1,250.50", "02/01/2026", "YARD SIGNS"}}, {QString::number(tom)}},
        // A payment whose name is gone shows no name and no second key.
        {3, debtTo, 0, {{"1", "", "$40.00", "03/01/2026"}}, {""}},
        {4, loan, 0, {{"1", "ANN B LEE ESQ", "$500.00"}, {"2", "TOM TELLER JR", "50.00%"}, {"3", "PRINT SHOP", ""}},
         {QString::number(ann), QString::number(tom), QString::number(shop)}},
        {5, event, 0, {{"1", "ANN B LEE ESQ", "$75.00", "04/18/2026"}}, {QString::number(ann)}},
        {6, event, 0, {{"1", "DINNER", "$25.00"}}, {"0"}},
        {7, gnsReceipt, event, {{"1", "DINNER", "$25.00", "3", "$75.00"}}, {QString::number(dinner)}},
        // A candidate without a first name keeps the blank before the last.
        {10, spent, 0, {{"1", " DOE", "STATE HOUSE", "$900.00"}}, {QString::number(doe)}},
        {11, p, 0, {{"1", "PIES", "40"}}, {"0"}},
        {12, p, r, {{"1", "PIES", "32"}}, {"0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        openList(c.kind, c.link, 2, {{"OtherID", qlonglong(c.other)}});
        std::vector<QStringList> shown;
        for (int row = 0; row < drive::rowCount(rows()); ++row)
            shown.push_back(shownRow(row));
        EXPECT_EQ(shown, c.rows);
        EXPECT_EQ(drive::cells(rows(), 1), c.secondKeys);
    }
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
}

TEST_F(ItemList, TotalsAreAnsweredExactly)
{
    // Candidates: their total in whole cents, halves to the even cent.
    struct Cents {
        std::vector<const char*> amounts;
        qlonglong cents;
    };
    // 10.125 is 1012.5 cents and goes to the even 1012; 10.375 is 1037.5 and goes to 1038, so
    // plain rounding up would miss the first. The last total, 3,000,000,000 cents, is beyond a
    // signed 32-bit integer and needs the 64-bit answer.
    for (const Cents& c : {Cents{{"10.125"}, 1012}, Cents{{"10.375"}, 1038}, Cents{{"10.00", "5.50"}, 1550},
                           Cents{{"30000000.00"}, 3000000000LL}}) {
        const long spent = addRow("expenditures", {{"type_code", "IEXP"}, {"trans_date", "2026-03-01"}});
        for (const char* a : c.amounts)
            addRow("expenditure_items", {{"expenditure_id", spent}, {"Amount", money(a)}});
        openList(10, spent);
        drive::SignalSpy complete(*list, "FormComplete");
        drive::click(button("cmdClose"));
        ASSERT_EQ(complete.count(), 1);
        EXPECT_EQ(complete.last().value(0).toLongLong(), c.cents) << c.amounts[0];
        EXPECT_EQ(complete.last().value(1).toLongLong(), qlonglong(c.amounts.size()));
    }

    // Plan items: the quantity kept whole after each item, the money to the ten-thousandth.
    struct Plan {
        std::vector<double> quantities;
        qlonglong total;
    };
    // Halves go to the even number after each item. 1.5 becomes 2, and 1 more gives 3; rounding
    // only the sum of 2.5 would give 2. 2.5 becomes 2, and 1 more gives 3; rounding only the sum
    // of 3.5 would give 4.
    for (const Plan& c : {Plan{{1.5, 1}, 3}, Plan{{2.5, 1}, 3}}) {
        const long p = plan();
        // Two of these market values add up to 1800000000000.0002. Near that size a double moves
        // in steps of about 0.00024, so the last digit only comes out right in exact decimal
        // money.
        for (const double q : c.quantities)
            planItem(p, "ITEM", {{"quantity", q}, {"fair_market_value", money("900000000000.0001")},
                                 {"party_price", money("0.1")}, {"anticipated_income", money("-2.5")}});
        openList(11, p);
        // A plan's list answers with a signal of its own: a 0, then the count, the market value,
        // the party price, the quantity and the anticipated income. The comparisons below rely on
        // that order.
        drive::SignalSpy complete(*list, "FormCompleteExemptSale");
        drive::click(button("cmdClose"));
        ASSERT_EQ(complete.count(), 1);
        const QVariantList& a = complete.last();
        EXPECT_EQ(a.value(0).toLongLong(), 0);
        EXPECT_EQ(a.value(1).toLongLong(), 2);
        EXPECT_EQ(a.value(2).value<Currency>(), *Currency::parse(u"1800000000000.0002"));
        EXPECT_EQ(a.value(3).value<Currency>(), *Currency::parse(u"0.2"));
        EXPECT_EQ(a.value(4).toLongLong(), c.total);
        EXPECT_EQ(a.value(5).value<Currency>(), *Currency::parse(u"-5"));
    }
}

TEST_F(ItemList, TheRememberedItemChangesOnlyOnAClickOrAnArrowKey)
{
    fakeDetailWindow();
    const long p = plan();
    const long first = planItem(p, "PIES"), second = planItem(p, "CAKES");
    planItem(p, "JAM");
    openList(11, p);
    // NameID() here is the id of the remembered item. Opening a list remembers nothing and selects
    // no row, so Edit starts out disabled.
    EXPECT_EQ(list->NameID(), 0);
    EXPECT_FALSE(button("cmdEdit")->isEnabled());
    EXPECT_TRUE(rows()->selectionModel()->selectedRows().isEmpty());

    clickItem(first);
    EXPECT_EQ(list->NameID(), first);
    EXPECT_TRUE(button("cmdEdit")->isEnabled());
    EXPECT_TRUE(button("cmdDelete")->isEnabled());
    drive::clickEmpty(rows());
    EXPECT_EQ(list->NameID(), first);
    clickItem(first);
    drive::arrowKey(rows(), Qt::Key_Down);
    EXPECT_EQ(list->NameID(), second);

    // A double click opens the item as Edit does.
    drive::doubleClickRow(rows(), 0);
    // CAKES was remembered by the arrow key, but the row under the double click is PIES, and that
    // is the one opened.
    ASSERT_EQ(detailOpenings.size(), 1u);
    EXPECT_EQ(detailOpenings[0].item, first);
    EXPECT_EQ(detailOpenings[0].mode, 2);

    // After a delete nothing is remembered, and Edit keeps its state.
    clickItem(second);
    drive::click(button("cmdDelete"));
    EXPECT_EQ(list->NameID(), 0);
    EXPECT_EQ(drive::rowCount(rows()), 2);
    EXPECT_TRUE(rows()->selectionModel()->selectedRows().isEmpty());
    // Edit is still enabled with nothing remembered, so the click reaches the check that asks for
    // an item; the count of openings stays at 1 because no detail window is made.
    ASSERT_TRUE(button("cmdEdit")->isEnabled());
    drive::click(button("cmdEdit"));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].text, "An item must be selected first.");
    EXPECT_EQ(detailOpenings.size(), 1u);
    // Delete with nothing remembered only lists again.
    drive::click(button("cmdDelete"));
    EXPECT_EQ(drive::rowCount(rows()), 2);

    // A list that is not to be changed offers only Close; a double click does nothing.
    openList(11, p, 2, {{"IsEditable", false}});
    for (const char* name : {"cmdAdd", "cmdEdit", "cmdDelete", "cmdOk"})
        EXPECT_TRUE(button(name)->isHidden()) << name;
    clickItem(first);
    drive::doubleClickRow(rows(), 0);
    EXPECT_EQ(detailOpenings.size(), 1u);
}

TEST_F(ItemList, TheDetailWindowIsOpenedInTheModeOfTheTable)
{
    fakeDetailWindow();
    const long p = plan();
    const long item = planItem(p, "PIES");
    struct Case {
        int listMode;
        const char* command;   // after the item was clicked, except for Add
        int detailMode;
    };
    // Lists in mode 1 and 2 behave alike: Add opens the detail in 1, Edit in 2. In mode 3 the same
    // Add button is Browse, so it opens the clicked item in 3.
    const Case cases[] = {{2, "cmdAdd", 1}, {1, "cmdAdd", 1}, {2, "cmdEdit", 2}, {1, "cmdEdit", 2}, {3, "cmdAdd", 3},
                          {3, "double click", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 in mode %2").arg(c.command).arg(c.listMode).toStdString());
        detailOpenings.clear();
        openList(11, p, c.listMode);
        // Add makes a new item only outside mode 3. In the other cases an item has to be clicked
        // first, or the command would stop at its box asking for one.
        const bool isNew = c.listMode != 3 && QString(c.command) == "cmdAdd";
        if (!isNew)
            clickItem(item);
        if (QString(c.command) == "double click")
            drive::doubleClickRow(rows(), 0);
        else
            drive::click(button(c.command));
        ASSERT_EQ(detailOpenings.size(), 1u);
        const Opening& o = detailOpenings[0];
        EXPECT_EQ(o.mode, c.detailMode);
        // The order in which the properties are set is part of what is tested, and ItemID is not
        // set at all for a new item. Reordering the calls in the list window fails here even if
        // the values are right.
        const QStringList order = isNew ? QStringList{"Mode", "CommitteeID", "LinkID", "ItemType", "OtherID"}
                                        : QStringList{"Mode", "CommitteeID", "LinkID", "ItemID", "ItemType", "OtherID"};
        EXPECT_EQ(o.order, order);
        EXPECT_EQ(o.committee, committee);
        EXPECT_EQ(o.link, p);
        EXPECT_EQ(o.kind, 11);
        if (!isNew) {
            EXPECT_EQ(o.item, item);
        }
    }
}

TEST_F(ItemList, ASavedItemIsListedSelectedAtTheTopAndACancelledOneChangesNothing)
{
    const long p = plan();
    // Forty items are more than the window shows at once, so that bringing a row to the top needs
    // scrolling.
    std::vector<long> items;
    for (int i = 0; i < 40; ++i)
        items.push_back(planItem(p, QString("ITEM %1").arg(i)));
    // The fake answers with item 20 though item 3 was opened, so the selection has to come from
    // the answer and not from the click. Both variables are captured by reference, and assigning
    // them later changes what the next opening answers.
    long answer = items[20];
    bool complete = true;
    fakeDetailWindow([&](FakeItemInfo& f) {
        if (complete)
            emit f.FormComplete(answer);
        else
            emit f.FormCancel();
    });
    openList(11, p);
    clickItem(items[3]);
    drive::click(button("cmdEdit"));
    const int row = drive::rowOf(rows(), 0, QString::number(items[20]));
    const QModelIndexList chosen = rows()->selectionModel()->selectedRows();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0].row(), row);
    // The point (4, 2) lies just inside the top left corner, so indexAt() gives the first row in
    // sight.
    EXPECT_EQ(rows()->indexAt(QPoint(4, 2)).row(), row) << "the saved item is not the top row";
    EXPECT_EQ(list->NameID(), items[20]);
    EXPECT_EQ(status(), "40 Items Listed.");

    // A new item near the end: the list is scrolled to its end.
    answer = planItem(p, "NEW ITEM");
    // The row is already written before the click and plays the part of what the detail window
    // would have saved. It is the 41st, so its index is 40.
    drive::click(button("cmdAdd"));
    EXPECT_EQ(drive::rowCount(rows()), 41);
    EXPECT_EQ(rows()->selectionModel()->selectedRows().value(0).row(), 40);
    EXPECT_EQ(rows()->verticalScrollBar()->value(), rows()->verticalScrollBar()->maximum());

    // Cancelled: not even a row written meanwhile is listed.
    complete = false;
    planItem(p, "WRITTEN BY SOMEONE ELSE");
    drive::click(button("cmdAdd"));
    // A count of 42 here would mean that the list was read again after a cancel.
    EXPECT_EQ(drive::rowCount(rows()), 41);
}

TEST_F(ItemList, AListThatCannotBeReadAgainSaysSoAndKeepsWhatItShowed)
{
    const long p = plan();
    const long pies = planItem(p, "PIES");
    planItem(p, "CAKES");
    fakeDetailWindow([&](FakeItemInfo& f) {
        // The books change under the list while the item is open.
        exec("ALTER TABLE exempt_sales_items RENAME COLUMN item_desc TO item_text");
        emit f.FormComplete(pies);
    });
    openList(11, p);
    clickItem(pies);
    // Renaming a column lets the first read succeed and makes the second one fail, since its SQL
    // names a column that is gone by then.
    drive::click(button("cmdEdit"));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving unknown list.\r\n")) << boxTexts().toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmItemList.LoadListItems]")) << boxTexts().toStdString();
    EXPECT_EQ(column("Name"), QStringList({"PIES", "CAKES"}));
    EXPECT_EQ(status(), "2 Items Listed.");
    drive::SignalSpy complete(*list, "FormCompleteExemptSale");
    drive::click(button("cmdClose"));
    ASSERT_EQ(complete.count(), 1);
    // The answers still come from the first read: two items with a quantity of 20 together. A
    // failed read that had already reset the totals would answer with 0.
    EXPECT_EQ(complete.last().value(1).toLongLong(), 2);
    EXPECT_EQ(complete.last().value(4).toLongLong(), 20);
}

TEST_F(ItemList, TheWindowNeverShrinksBelowItsDesignAndKindTwelveKeepsItsResultsInSight)
{
    openList(11, plan());
    const QSize least = list->minimumSize();
    EXPECT_GE(least.width(), 449);
    EXPECT_GE(least.height(), 260);
    // Qt holds a widget to its minimum size, so asking for 100 by 100 has to end at exactly that
    // minimum. The events are processed before the check so that a pending layout has had its say.
    list->resize(100, 100);
    QApplication::processEvents();
    EXPECT_EQ(list->size(), least);

    openList(12, plan(), 2, {{"IsSelectable", true}, {"OtherID", qlonglong(report())}});
    // Kind 12 needs more height for the result fields under the list, so its minimum has to exceed
    // that of kind 11.
    EXPECT_GE(list->minimumSize().height(), 366);
    EXPECT_GT(list->minimumSize().height(), least.height());
    auto* results = child<QWidget>(list.get(), "wdgResults");
    const int listHeight = rows()->height();
    list->resize(list->width() + 100, list->height() + 200);
    QApplication::processEvents();
    EXPECT_GT(rows()->height(), listHeight + 150) << "the list does not take the height";
    const QRect shown = results->geometry();
    EXPECT_TRUE(list->rect().contains(shown)) << "the result fields left the window";
    // The results have to start where the list's group box ends, so the height the rows gained was
    // not won by overlapping.
    EXPECT_GE(shown.top(), child<QWidget>(list.get(), "grpListItem")->geometry().bottom()) << "the list covers the results";
}

}
