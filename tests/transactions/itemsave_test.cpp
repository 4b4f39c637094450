// The item detail window's OK: the required fields of each kind in one box, the purchase-place
// question, the columns each kind writes with their dating, the reports an item marks, the answer
// it gives, and view-only windows that write nothing.
#include "ItemInfoFixture.h"

#include <functional>

using namespace twtest;

namespace {

// An item belongs to a parent row: a debt, a loan, an event, a purchase receipt, an expenditure or
// a plan. SetUp stores one of each, and the tests open the window with the parent's key.
// Declarations have no such parent and are opened by openDeclaration.
class ItemSave : public ItemInfoFixture {
protected:
    void SetUp() override
    {
        ItemInfoFixture::SetUp();
        shop = addName("PRINT SHOP");
        ann = addPerson("ANN", "ABLE");
        // The debt has a name of its own, which the purchase-place question can offer for an item
        // that lacks one.
        debt = addRow("debts", {{"type_code", "BY"}, {"start_date", "2012-01-10"}, {"Name_ID", shop}});
        // The loan and the expenditure below share this date; the report tests rely on it falling
        // in a report for March 2026.
        loan = addRow("receipts", {{"type_code", "LOAN"}, {"Amount", money("500")}, {"trans_date", "2026-03-01"}});
        event = addRow("gns", {{"start_date", "2026-04-18"}});
        // The price of 12.50 is what the expected purchase amounts are built from, such as 3 x
        // 12.50 = 37.50.
        ticket = addRow("gns_items", {{"gns_id", event}, {"Description", "DINNER"}, {"Amount", money("12.50")}});
        // Stored without an Amount, so a test can see the receipt's amount appear when a purchase
        // is saved.
        buyer = addRow("receipts", {{"type_code", "GNS"}, {"gns_link", event}, {"trans_date", "2026-04-18"}});
        spent = addRow("expenditures", {{"type_code", "IEXP"}, {"trans_date", "2026-03-01"}});
        plan = addRow("exempt_sales", {{"Plan_desc", "BAKE SALE"}});
    }
    // The name list answers with nameID when the window's Find button is pressed.
    void pick(long nameID)
    {
        drive::nested(*dialogs, "frmNameList",
                      [nameID](QDialog& d) { emit static_cast<frmNameList&>(d).FormComplete(nameID, QString()); },
                      [&] { drive::click(button("cmdEntityFind")); });
        // The window is active again once the name list has closed.
        drive::showActive(window.get());
    }
    // An id of 0 begins a new declaration. The committee, its level and its type are passed in by
    // hand, as openItem is not used for this kind.
    void openDeclaration(long id, int mode)
    {
        open({{"ItemType", 9}, {"ItemID", qlonglong(id)}, {"CommitteeID", qlonglong(committee)}, {"CommLevel", "S"},
              {"CommType", "CNC"}, {"Mode", mode}});
    }
    // The boxes an OK showed, as "title: text" with "\n" line breaks.
    QStringList shown() const
    {
        // Title and text are joined so that one comparison covers the number of boxes, their order
        // and their wording.
        QStringList out;
        for (const auto& b : boxes->shown)
            out << b.title + ": " + drive::lines(b.text);
        return out;
    }
    // The keys of the rows SetUp stores; addItemCommittee and the other rows a test needs are kept
    // in that test.
    long shop = 0, ann = 0, debt = 0, loan = 0, event = 0, ticket = 0, buyer = 0, spent = 0, plan = 0;
};

// The time the dating columns are expected to hold. A test that moves the clock states its new
// time relative to this one.
const QDateTime kNow = twtest::defaultNow();

// ---------------------------------------------------------------- the checks

TEST_F(ItemSave, MissingFieldsAreListedInOneBoxInTheirOrder)
{
    // Mode 2 with an id of 0 also begins a new item. The party price is the one field filled, so
    // it must be missing from the list of messages while the other four appear in order.
    openItem(11, 2, 0, plan);
    drive::type(box("txtESPartyPrice"), "10");
    ok();
    EXPECT_EQ(shown(), QStringList({"Unknown Information Validation: The unknown information screen is missing some required "
                                    "fields.\n\nA valid item description must be entered.\n"
                                    "A valid fair market value must be entered.\nA valid quantity must be entered.\n"
                                    "A valid anticipated income must be entered.",
                                    "Tarnwick: Validation failed. Save aborted."}));
    // Two boxes follow a refused OK: the list of missing fields with an icon, then the notice that
    // the save was given up, without one.
    EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Information);
    EXPECT_EQ(boxes->shown[1].icon, tw::ui::Icon::None);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(count("exempt_sales_items"), 0);
    // Closed from its title bar after the refused OK, the window answers that nothing was done.
    drive::SignalSpy cancelled(*window, "FormCancel");
    // Both spies are made after the refused OK, so they count the closing alone.
    drive::SignalSpy done(*window, "FormComplete");
    window->close();
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(done.count(), 0);

    // A declaration: the office, then the seat while it is asked for, then the year.
    boxes->clear();
    openDeclaration(0, 1);
    ok();
    // Stops the test here if no box came, since the next check reads the first one.
    ASSERT_FALSE(boxes->shown.empty());
    EXPECT_EQ(drive::lines(boxes->shown[0].text),
              "The public finance information screen is missing some required fields.\n\nA valid office must be selected.\n"
              "A valid seat must be entered.\nA valid election year must be entered.");
    boxes->clear();
    // The mayor's office has no seat to enter, so that message goes away and just the year is
    // left.
    drive::choose(combo("cboOffice"), "MAYOR");
    ok();
    EXPECT_EQ(drive::lines(boxes->shown.at(0).text),
              "The public finance information screen is missing some required fields.\n\nA valid election year must be entered.");

    // A candidate of an independent expenditure committee: the district's caption names it.
    const long entity = addItemCommittee("IXE", "S");
    choose(entity);
    boxes->clear();
    openItem(10, 2, 0, spent);
    // With this office the place asked for is a county, so the message says "county" instead of
    // "district".
    drive::choose(combo("cboEntityOfficeSought"), "COUNTY COMMISSIONER");
    ok();
    EXPECT_EQ(drive::lines(boxes->shown.at(0).text),
              "The candidate information screen is missing some required fields.\n\nA valid candidate must be entered or "
              "selected.\nA valid county must be selected.\nA valid amount must be selected.\nA valid declaration must be selected.");
}

// Tries both sides of the limit: an item of 01/31/2011 is saved without a code, one of 02/01/2011
// is refused. Without a date the limit cannot be applied, so the date is the single thing asked
// for.
TEST_F(ItemSave, ADebtItemNeedsAPurposeCodeFromFebruary2011)
{
    struct Case {
        const char* date;
        QStringList messages;   // after the heading; none: it saves
    };
    const Case cases[] = {
        {"01/31/2011", {}},
        {"02/01/2011", {"A valid purpose type code must be selected."}},
        {"", {"A valid item date must be entered."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        boxes->clear();
        openItem(2, 2, 0, debt, shop);
        // With the place chosen, the purchase-place question does not come up and the boxes
        // counted below are those of the checks.
        pick(shop);
        drive::type(box("txtAmount_0"), "25");
        drive::type(box("txtDate"), c.date);
        // Enter presses OK from the date box: it is normalised first, as leaving it would.
        drive::pressEnter(window.get());
        if (c.messages.isEmpty()) {
            EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
            EXPECT_FALSE(window->isVisible());
        } else {
            // The list of missing fields and the notice that the save was given up.
            ASSERT_EQ(boxes->shown.size(), 2u) << boxTexts().toStdString();
            EXPECT_EQ(boxes->shown[0].title, "Debt item Information Validation");
            EXPECT_EQ(drive::lines(boxes->shown[0].text),
                      "The debt item information screen is missing some required fields.\n\n" + c.messages.join("\n"));
        }
    }
    // Of the three cases, just the one before the limit was stored.
    EXPECT_EQ(count("debts_incurred_items"), 1);
}

TEST_F(ItemSave, ADebtItemWithoutAPlaceMayTakeTheDebtsOwn)
{
    // No comes first and stores nothing, so after Yes the table holds a single row and can be read
    // without a key.
    for (const tw::ui::Answer answer : {tw::ui::Answer::No, tw::ui::Answer::Yes}) {
        boxes->clear();
        openItem(2, 2, 0, debt, shop);
        drive::type(box("txtDate"), "03/15/2012");
        drive::type(box("txtAmount_0"), "40");
        // The date is after the limit for purpose codes, so a code is needed for the place to be
        // the one thing missing.
        tick("A");
        // The answer is lined up before OK is pressed, because the question is asked and answered
        // during the click.
        boxes->expect(answer);
        ok();
        ASSERT_FALSE(boxes->shown.empty());
        EXPECT_EQ(boxes->shown[0].title, "Purchase Place Query");
        EXPECT_EQ(boxes->shown[0].buttons, tw::ui::Buttons::YesNo);
        EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::None);
        EXPECT_EQ(drive::lines(boxes->shown[0].text),
                  "No Purchase Place has been selected.\nDo you want to use the same information listed for the debt itself?");
        if (answer == tw::ui::Answer::No) {
            // The question, the list of missing fields and the notice that the save was given up.
            // After No, the missing place is reported like any other required field.
            ASSERT_EQ(boxes->shown.size(), 3u);
            EXPECT_EQ(drive::lines(boxes->shown[1].text),
                      "The debt item information screen is missing some required fields.\n\n"
                      "A valid debt item must be entered or selected.");
            EXPECT_TRUE(window->isVisible());
        } else {
            EXPECT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
            EXPECT_FALSE(window->isVisible());
        }
    }
    const long item = long(scalar("SELECT unique_id FROM debts_incurred_items").toLong());
    // The name was not picked in the window; it was taken over from the debt.
    EXPECT_EQ(stored("debts_incurred_items", item)->field("Name_ID").toLong(), shop);
}

// ---------------------------------------------------------------- what is written

TEST_F(ItemSave, EachKindWritesItsColumnsAndANewRowItsDatingAndGroup)
{
    const long entity = addItemCommittee("527", "S");
    const long candidate = addPerson("JANE", "DOE");
    // A kind is described by how its window is filled and what its row must hold. fill runs after
    // the window has opened, since the boxes it types into are looked up in the current window. A
    // committee of 0 means the fixture's own.
    struct Case {
        long kind;
        const char* table;
        std::function<void()> fill;
        std::vector<std::pair<const char*, Value>> columns;
        long committee = 0;   // another current committee
    };
    const std::vector<Case> cases{
        {2, "debts_incurred_items",
         [&] {
             pick(shop);
             // A short date with a two-digit year, to be stored as 2012-03-15.
             drive::type(box("txtDate"), "3/15/12");
             drive::type(box("txtAmount_0"), "1234.5");
             tick("C");
             // Ticking C and then O is stored as the text "CO". O is also the code that makes the
             // remarks box available for the next line.
             tick("O");
             // Typed in small letters with a blank at the end; stored as "SIGNS".
             drive::type(ctl<QPlainTextEdit>("txtDescription_0"), "signs ");
         },
         {{"Name_ID", shop}, {"debt_id", debt}, {"trans_date", tw::datetext::make(2012, 3, 15)}, {"Amount", money("1234.5")},
          {"purpose_type_codes", "CO"}, {"Description", "SIGNS"}, {"Comment", Value()}}},
        {4, "receipts_endorsers",
         [&] {
             pick(ann);
             // The window starts on the share, so 12.5 goes to Share, is_amount is false and
             // Amount stays null.
             drive::type(box("txtShareOrAmount"), "12.5");
         },
         {{"Name_ID", ann}, {"receipt_id", loan}, {"is_amount", false}, {"Share", 12.5}, {"Amount", Value()}}},
        {6, "gns_items",
         [&] {
             drive::type(box("txtAmount_1"), "25");
             drive::type(ctl<QPlainTextEdit>("txtDescription_1"), "raffle");
         },
         {{"gns_id", event}, {"Amount", money("25")}, {"Description", "RAFFLE"}}},
        {7, "receipts_gns_items",
         [&] {
             drive::choose(combo("cboGnSItem"), "DINNER [$12.50 each]");
             // The amount is not typed: 3 x 12.50 gives the 37.50 expected below.
             drive::type(box("txtCount"), "3");
         },
         {{"receipt_id", buyer}, {"gns_item_id", ticket}, {"Count", 3}, {"Amount", money("37.5")}}},
        {10, "expenditure_items",
         [&] {
             pick(candidate);
             // OTHER is stored as "OT" and lets the office and its district be typed freely.
             drive::choose(combo("cboEntityOfficeSought"), "OTHER");
             drive::type(box("txtEntityOfficeName"), "water board");
             drive::type(box("txtEntityCountyDistrict"), "alder");
             drive::type(box("txtEntityAmount"), "900");
         },
         {{"Name_ID", candidate}, {"expenditure_id", spent}, {"declare_code", ""}, {"office_sought_code", "OT"},
          {"office_name", "WATER BOARD"}, {"county_district_name", "ALDER"}, {"Amount", money("900")}},
         entity},
        {11, "exempt_sales_items",
         [&] {
             drive::type(box("txtESItemDesc"), "pies");
             drive::type(box("txtESFairMarketValue"), "12");
             drive::type(box("txtESPartyPrice"), "10");
             drive::type(box("txtESQuantity"), "40");
             drive::type(box("txtESAnticipatedIncome"), "400");
         },
         {{"exempt_sale_id", plan}, {"item_desc", "PIES"}, {"fair_market_value", money("12")}, {"party_price", money("10")},
          {"Quantity", 40}, {"anticipated_income", money("400")}}},
    };
    // The parent key by kind. A new case needs its entry here, as at() throws for a kind it does
    // not find.
    const std::map<long, long> parents{{2, debt}, {4, loan}, {6, event}, {7, buyer}, {10, spent}, {11, plan}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        boxes->clear();
        // Chosen anew in each round, because an earlier case may have switched to another
        // committee.
        choose(c.committee ? c.committee : committee);
        // The last argument depends on the kind: the event whose items a purchase can choose from,
        // or the name of the debt for a debt item.
        openItem(c.kind, 1, 0, parents.at(c.kind), c.kind == 7 ? event : (c.kind == 2 ? shop : 0));
        drive::SignalSpy done(*window, "FormComplete");
        c.fill();
        ok();
        ASSERT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
        ASSERT_EQ(done.count(), 1);
        // FormComplete carries the key of the row just stored, and the window reports the same key
        // from then on.
        const long key = long(done.last().value(0).toLongLong());
        ASSERT_GT(key, 0);
        EXPECT_EQ(window->ItemID(), key);
        auto rs = stored(c.table, key);
        EXPECT_EQ(rs->field("Committee_id").toLong(), committee);
        // A new row begins its own group, so its Group_id is its own key. That key is known only
        // once the row exists.
        EXPECT_EQ(rs->field("Group_id").toLong(), key);
        // The clock is fixed, so the three columns can be compared for equality with the expected
        // time.
        for (const char* dating : {"Date_entered", "Date_effective", "date_last_modified"})
            EXPECT_EQ(rs->field(dating).toDate(), kNow) << dating;
        // Values are compared as stored, so a column expected to be null fails if it holds zero or
        // an empty amount.
        for (const auto& [column, value] : c.columns)
            EXPECT_EQ(rs->field(column).value(), value) << column;
    }
}

// A debt item's remarks that no ticked code asks for any more are hidden, and not stored; the box
// keeps them while the window is open, so ticking O again brings them back.
TEST_F(ItemSave, RemarksTheCodesNoLongerAskForAreNotStored)
{
    // fill is empty for the stored item: pressing OK without an edit is enough to drop its
    // remarks.
    struct Case {
        const char* what;
        long stored;   // the item opened, 0 for a new one
        std::function<void()> fill;
        Value remarks;
    };
    // Neither A nor C asks for remarks, so "SIGNS" is a leftover that the next save has to clear.
    const long signs = addRow("debts_incurred_items", {{"debt_id", debt}, {"Name_ID", shop}, {"trans_date", "2012-03-15"},
                                                       {"Amount", money("10")}, {"purpose_type_codes", "AC"},
                                                       {"Description", "SIGNS"}});
    // Ticking a code a second time clears it. O is ticked so that the remarks can be typed, then
    // cleared again, and C takes its place; the box is hidden but still holds its text.
    auto typed = [&] {
        pick(shop);
        drive::type(box("txtDate"), "3/15/12");
        drive::type(box("txtAmount_0"), "10");
        tick("O");
        drive::type(ctl<QPlainTextEdit>("txtDescription_0"), "signs");
        tick("O");
        tick("C");
        EXPECT_TRUE(ctl<QPlainTextEdit>("txtDescription_0")->isHidden());
    };
    const Case cases[] = {
        {"remarks typed under O, then C instead", 0, typed, Value()},
        {"O ticked again", 0,
         [&] {
             typed();
             // The third tick sets O again, so the remarks are shown and stored, now in capitals.
             tick("O");
             EXPECT_EQ(ctl<QPlainTextEdit>("txtDescription_0")->toPlainText(), "SIGNS");
         },
         Value("SIGNS")},
        {"a stored item whose codes ask for none", signs, [] {}, Value()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes->clear();
        openItem(2, c.stored ? 2 : 1, c.stored, debt, shop);
        drive::SignalSpy done(*window, "FormComplete");
        c.fill();
        ok();
        ASSERT_EQ(done.count(), 1) << boxTexts().toStdString();
        const long key = long(done.last().value(0).toLongLong());
        // The two items without O end with null remarks, the one with O keeps "SIGNS".
        EXPECT_EQ(stored("debts_incurred_items", key)->field("Description").value(), c.remarks);
    }
}

// A first save sets the dating and the group; a later one may move the modification date but has
// to leave the rest of them alone.
TEST_F(ItemSave, ASecondSaveChangesWhatWasEditedAndTheModificationDate)
{
    openDeclaration(0, 1);
    drive::choose(combo("cboOffice"), "CITY COUNCIL");
    drive::type(box("txtSeat"), "ward 3");
    drive::type(box("txtElectionYear"), "2026");
    drive::type(box("txtIntentDate"), "12/1/2025");
    ok();
    ASSERT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    const long key = long(scalar("SELECT unique_id FROM comm_public_finance").toLong());
    // Read now and kept, so that the row after the second save can be compared with it.
    auto first = stored("comm_public_finance", key);
    EXPECT_EQ(first->field("intent_date").toDate(), tw::datetext::make(2025, 12, 1));
    // Dates left empty are stored as null, which is also what clearing a date does in the second
    // half.
    EXPECT_TRUE(first->field("certified_date").isNull());
    EXPECT_TRUE(first->field("opp_cert_date").isNull());
    EXPECT_EQ(first->text("office_code"), "CCL");
    EXPECT_EQ(first->field("Group_id").toLong(), key);
    for (const char* dating : {"Date_entered", "Date_effective", "date_last_modified"})
        EXPECT_EQ(first->field(dating).toDate(), kNow) << dating;

    // Three days are added so that a modification date written anew differs from the one of the
    // first save.
    fixedClock->set(kNow.addDays(3));
    openDeclaration(key, 2);
    // Typed as 12/1/2025 and shown again with two digits for the day and the month.
    EXPECT_EQ(box("txtIntentDate")->text(), "12/01/2025");
    drive::retype(box("txtElectionYear"), "2028");
    drive::retype(box("txtIntentDate"), "");
    ok();
    ASSERT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    EXPECT_EQ(count("comm_public_finance"), 1);
    auto second = stored("comm_public_finance", key);
    EXPECT_EQ(second->text("election_year"), "2028");
    EXPECT_TRUE(second->field("intent_date").isNull());
    EXPECT_EQ(second->field("date_last_modified").toDate(), kNow.addDays(3));
    // Fields that were not edited, together with the dating that belongs to the first save.
    for (const char* same : {"Date_entered", "Date_effective", "Group_id", "Seat_name", "office_code", "committee_id"})
        EXPECT_EQ(second->field(same).value(), first->field(same).value()) << same;
}

// Share and Amount exclude each other: the save fills the one chosen by the option and sets the
// other to null. The test switches in both directions.
TEST_F(ItemSave, AnEndorserStoresItsShareOrItsAmountAndNeverAComment)
{
    const long endorser = addRow("receipts_endorsers", {{"receipt_id", loan}, {"Name_ID", ann}, {"is_amount", 1},
                                                        {"Amount", money("75")}, {"Comment", "OLD NOTE"}});
    openItem(4, 2, endorser, loan);
    EXPECT_TRUE(ctl<QRadioButton>("optEndorsement_1")->isChecked());
    EXPECT_EQ(box("txtShareOrAmount")->text(), "$75.00");
    // Option 0 is the share and option 1 the amount; the same text box serves both.
    drive::click(ctl<QRadioButton>("optEndorsement_0"));
    drive::retype(box("txtShareOrAmount"), "50");
    ok();
    auto rs = stored("receipts_endorsers", endorser);
    EXPECT_FALSE(rs->field("is_amount").toBool());
    EXPECT_EQ(rs->field("Share").toDouble(), 50.0);
    // The 75 stored before must not survive beside the new share.
    EXPECT_TRUE(rs->field("Amount").isNull());
    EXPECT_TRUE(rs->field("Comment").isNull());

    openItem(4, 2, endorser, loan);
    // A share is shown as a plain number, while an amount is shown as money, as in "$75.00" above.
    EXPECT_EQ(box("txtShareOrAmount")->text(), "50");
    drive::click(ctl<QRadioButton>("optEndorsement_1"));
    drive::retype(box("txtShareOrAmount"), "75");
    ok();
    rs = stored("receipts_endorsers", endorser);
    EXPECT_TRUE(rs->field("is_amount").toBool());
    EXPECT_EQ(rs->field("Amount").toCurrency(), *Currency::parse(u"75"));
    EXPECT_TRUE(rs->field("Share").isNull());
    EXPECT_TRUE(rs->field("Comment").isNull());
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
}

TEST_F(ItemSave, APurchaseStoresTheCountTimesThePriceWhateverTheTotalShowed)
{
    // A price in the millions checks that the item can be chosen by its text with thousands
    // separators and that the cents are kept exactly.
    const long dinner = addRow("gns_items", {{"gns_id", event}, {"Description", "GALA"}, {"Amount", money("1234567.89")}});
    // A stored total that no longer matches its count and price.
    const long bought = addRow("receipts_gns_items", {{"receipt_id", buyer}, {"gns_item_id", ticket}, {"Count", 2},
                                                      {"Amount", money("1")}});
    openItem(7, 2, bought, buyer, event);
    EXPECT_EQ(combo("cboGnSItem")->currentText(), "DINNER [$12.50 each]");
    // Opening shows the stored total as it is. OK then works it out again, 2 x 12.50 = 25,
    // although nothing was edited.
    EXPECT_EQ(box("txtAmount_2")->text(), "$1.00");
    ok();
    EXPECT_EQ(stored("receipts_gns_items", bought)->field("Amount").toCurrency(), *Currency::parse(u"25"));

    openItem(7, 2, bought, buyer, event);
    drive::choose(combo("cboGnSItem"), "GALA [$1,234,567.89 each]");
    drive::retype(box("txtCount"), "1");
    ok();
    auto rs = stored("receipts_gns_items", bought);
    EXPECT_EQ(rs->field("Amount").toCurrency(), *Currency::parse(u"1234567.89"));
    EXPECT_EQ(rs->field("gns_item_id").toLong(), dinner);
    EXPECT_EQ(rs->field("Count").toLong(), 1);
}

// The window for a report's result may write a single column, so the row is compared column by
// column with its state before the save.
TEST_F(ItemSave, AReportsResultChangesItsQuantitySoldAlone)
{
    const long rpt = report("2026-04-01", "2026-06-30");
    const long result = insert("report_exempt_sale_item", {{"committee_id", committee}, {"Report_id", rpt},
                                                           {"original_exempt_sale_id", plan}, {"item_desc", "PIES"},
                                                           {"Quantity", 40}, {"quantity_sold", 12}});
    auto before = stored("report_exempt_sale_item", result);
    // For this kind the plan is the parent and the report is the last argument.
    openItem(12, 2, result, plan, rpt);
    EXPECT_EQ(box("txtESItemReport")->text(), "PIES");
    EXPECT_FALSE(box("txtESItemReport")->isEnabled());
    drive::retype(box("txtESCountReport"), "32");
    ok();
    ASSERT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    auto after = stored("report_exempt_sale_item", result);
    // Going through the columns of the row itself also covers ones this test does not name.
    for (int i = 0; i < after->fieldCount(); ++i) {
        const QString column = after->column(i).name;
        if (column == "quantity_sold")
            EXPECT_EQ(after->field(i).toLong(), 32);
        else
            EXPECT_EQ(after->field(i).value(), before->field(i).value()) << column.toStdString();
    }
    EXPECT_TRUE(flagged(rpt)) << "the report that holds the result is made again";
}

TEST_F(ItemSave, ACandidateOfAnotherCommitteeTypeTravelsBackAsTexts)
{
    // Opened without an item, a parent or a committee: the candidate comes in as texts and goes
    // back the same way.
    open({{"ItemType", 10}, {"CandidateName", "JANE DOE"}, {"CandidateOffice", "MAYOR"}, {"DeclareCode", ""}});
    drive::SignalSpy done(*window, "FormComplete");
    // The answer comes through this second signal; FormComplete must stay silent, as there is no
    // stored row whose key it could carry.
    drive::SignalSpy candidate(*window, "FormCompleteCandInfo");
    drive::retype(box("txtCandName"), "jane q doe");
    drive::choose(combo("cboDeclaration"), "OPPOSE");
    ok();
    ASSERT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    EXPECT_EQ(done.count(), 0);
    ASSERT_EQ(candidate.count(), 1);
    // The name in capitals, the office as it came in, then the declaration as its code and as its
    // text.
    EXPECT_EQ(candidate.last(), QVariantList({"JANE Q DOE", "MAYOR", "OPP", "OPPOSE"}));
    EXPECT_EQ(count("expenditure_items"), 0);
}

// ---------------------------------------------------------------- reports

TEST_F(ItemSave, ADebtItemMarksTheReportsHoldingItsOldAndNewDates)
{
    const long march = report("2012-03-01", "2012-03-31");
    const long may = report("2012-05-01", "2012-05-31");
    // April lies between the two dates used below and must stay unmarked. flags lists the reports
    // by month, not in the order they are created here.
    const long april = report("2012-04-01", "2012-04-30");
    auto clearFlags = [&] { exec("UPDATE comm_report_new SET has_updated_info = 0"); };
    auto flags = [&] { return std::vector<bool>{flagged(march), flagged(april), flagged(may)}; };

    // A new item marks the reports of its own date.
    openItem(2, 2, 0, debt, shop);
    pick(shop);
    drive::type(box("txtDate"), "03/15/2012");
    drive::type(box("txtAmount_0"), "40");
    tick("A");
    ok();
    ASSERT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    EXPECT_EQ(flags(), std::vector<bool>({true, false, false}));
    const long item = long(scalar("SELECT unique_id FROM debts_incurred_items").toLong());

    // The second case starts from what the first one saved: moving the item from March to May
    // marks both, because the old report loses the item and the new one gains it. The first case
    // saves the same date again and still marks March.
    struct Case {
        const char* date;
        std::vector<bool> flagged;
    };
    for (const Case& c : {Case{"03/15/2012", {true, false, false}}, Case{"05/20/2012", {true, false, true}}}) {
        // Cleared before the save, so a mark left by the previous round cannot be taken for a new
        // one.
        clearFlags();
        openItem(2, 2, item, debt, shop);
        drive::retype(box("txtDate"), c.date);
        ok();
        ASSERT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
        EXPECT_EQ(flags(), c.flagged) << c.date;
    }

    // An event's item marks no report, nor does an item of a plan that no report reports.
    clearFlags();
    const long ticketItem = addRow("gns_items", {{"gns_id", event}, {"Description", "X"}, {"Amount", money("1")}});
    openItem(6, 2, ticketItem, event);
    drive::retype(box("txtAmount_1"), "2");
    ok();
    openItem(11, 1, 0, plan);
    // The five required fields of a plan item, filled with the least that passes the checks.
    for (const char* b : {"txtESItemDesc", "txtESFairMarketValue", "txtESPartyPrice", "txtESQuantity", "txtESAnticipatedIncome"})
        drive::type(box(b), "1");
    ok();
    ASSERT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    EXPECT_EQ(flags(), std::vector<bool>({false, false, false}));
}

TEST_F(ItemSave, AnEndorserACandidateAndAPlanItemMarkTheReportsOfWhatTheyBelongTo)
{
    // The loan and the independent expenditure are of 03/01/2026; the plan is reported with the
    // June report alone; a report of April holds none of them.
    const long march = report("2026-03-01", "2026-03-31");
    const long april = report("2026-04-01", "2026-04-30");
    const long june = report("2026-06-01", "2026-06-30");
    // A plan's reports are found through this row and not by a date, so June is the one marked for
    // its items.
    insert("comm_report_exempt_sale", {{"Report_id", june}, {"Committee_id", committee}, {"exempt_sale_id", plan}});
    auto flags = [&] { return std::vector<bool>{flagged(march), flagged(april), flagged(june)}; };
    const long entity = addItemCommittee("527", "S");
    const long jane = addPerson("JANE", "DOE");
    // A new loan's endorsers are written under its key before the loan is stored: nothing to mark yet.
    const long pendingLoan = lastKey("receipts") + 100;

    // flagged lists March, April and June in that order. current names another committee to work
    // in, with 0 for the fixture's own.
    struct Case {
        const char* what;
        long kind, link;
        std::function<void()> fill;
        std::vector<bool> flagged;
        long current = 0;   // another current committee
    };
    auto endorser = [&] {
        pick(ann);
        drive::type(box("txtShareOrAmount"), "50");
    };
    const std::vector<Case> cases{
        {"a loan's endorser", 4, loan, endorser, {true, false, false}},
        {"an endorser of a loan not stored yet", 4, pendingLoan, endorser, {false, false, false}},
        {"an independent expenditure's candidate", 10, spent,
         [&] {
             pick(jane);
             drive::choose(combo("cboEntityOfficeSought"), "OTHER");
             drive::type(box("txtEntityOfficeName"), "water board");
             drive::type(box("txtEntityCountyDistrict"), "alder");
             drive::type(box("txtEntityAmount"), "900");
         },
         {true, false, false}, entity},
        {"a plan's item", 11, plan,
         [&] {
             for (const char* b : {"txtESItemDesc", "txtESFairMarketValue", "txtESPartyPrice", "txtESQuantity",
                                   "txtESAnticipatedIncome"})
                 drive::type(box(b), "1");
         },
         {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flags are cleared for the new item and again before the change, so the two saves are
        // judged separately.
        exec("UPDATE comm_report_new SET has_updated_info = 0");
        boxes->clear();
        choose(c.current ? c.current : committee);
        openItem(c.kind, 1, 0, c.link);
        drive::SignalSpy done(*window, "FormComplete");
        c.fill();
        ok();
        ASSERT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
        ASSERT_EQ(done.count(), 1);
        EXPECT_EQ(flags(), c.flagged) << "a new item";

        // Changed later, the item marks them again.
        const long key = long(done.last().value(0).toLongLong());
        exec("UPDATE comm_report_new SET has_updated_info = 0");
        // Reopened by its key and saved without an edit: the save itself marks the reports,
        // whether or not a value changed.
        openItem(c.kind, 2, key, c.link);
        ok();
        ASSERT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
        EXPECT_EQ(flags(), c.flagged) << "a changed item";
    }
}

// The item and the marks on its reports must be written together or not at all. Otherwise a report
// could go on showing the old amount without being marked.
TEST_F(ItemSave, AReportMarkThatFailsFailsTheSaveAndWritesNothing)
{
    const long march = report("2012-03-01", "2012-03-31");
    const long item = addRow("debts_incurred_items", {{"debt_id", debt}, {"Name_ID", shop}, {"trans_date", "2012-03-15"},
                                                      {"Amount", money("40")}, {"purpose_type_codes", "A"}});
    auto before = stored("debts_incurred_items", item);
    // The trigger refuses a change of this one column, so the item's own row could be written and
    // it is the marking that fails.
    exec("CREATE TRIGGER refuse BEFORE UPDATE OF has_updated_info ON comm_report_new "
         "BEGIN SELECT RAISE(ABORT, 'the reports are locked'); END");
    openItem(2, 2, item, debt, shop);
    drive::SignalSpy done(*window, "FormComplete");
    drive::retype(box("txtAmount_0"), "55");
    ok();
    ASSERT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Unable to save debt item information."));
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmItemInfo.SaveItemData]"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(box("txtAmount_0")->text(), "$55.00") << "the window keeps what was typed";
    auto after = stored("debts_incurred_items", item);
    // Compares the whole row, so a modification date left behind by the failed save would show as
    // well.
    for (int i = 0; i < after->fieldCount(); ++i)
        EXPECT_EQ(after->field(i).value(), before->field(i).value()) << after->column(i).name.toStdString();
    EXPECT_FALSE(flagged(march));

    // Once the reports can be marked, the same OK stores the item.
    exec("DROP TRIGGER refuse");
    boxes->clear();
    // The same window is used without typing again, which proves that the failure left it ready to
    // save.
    ok();
    ASSERT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    // The spy was made before the failed attempt, so a count of 1 also shows that the failure
    // answered nothing.
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(stored("debts_incurred_items", item)->field("Amount").toCurrency(), *Currency::parse(u"55"));
    EXPECT_TRUE(flagged(march));
}

TEST_F(ItemSave, APurchaseWhoseEventCannotBeRecomputedWritesNothingAndSaysSo)
{
    // This period holds 04/18/2026, the date of both the event and the purchase.
    const long spring = report("2026-04-01", "2026-06-30");
    // Saving a purchase also updates the amounts of its receipt and its event. Refusing the update
    // of the event makes a later step of the same save fail.
    exec("CREATE TRIGGER refuse_gns BEFORE UPDATE ON gns BEGIN SELECT RAISE(ABORT, 'refused'); END");
    openItem(7, 1, 0, buyer, event);
    drive::SignalSpy done(*window, "FormComplete");
    drive::choose(combo("cboGnSItem"), "DINNER [$12.50 each]");
    drive::type(box("txtCount"), "2");
    ok();
    ASSERT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Unable to save goods and services item information.")) << boxTexts().toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(done.count(), 0);
    EXPECT_EQ(count("receipts_gns_items"), 0) << "no purchase without the amounts it makes";
    // The receipt's amount is still null, as SetUp stored it, so the part done before the failure
    // was undone too.
    EXPECT_TRUE(scalar("SELECT Amount FROM receipts WHERE unique_id = ?", {buyer}).isNull());
    EXPECT_FALSE(flagged(spring));

    // Once the event can be written, the same OK stores the purchase with the amounts it makes.
    exec("DROP TRIGGER refuse_gns");
    boxes->clear();
    ok();
    ASSERT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(count("receipts_gns_items", "receipt_id = ?", {buyer}), 1);
    // 2 x 12.50 = 25, for the receipt and for the event, whose one purchase this is.
    EXPECT_EQ(scalar("SELECT Amount FROM receipts WHERE unique_id = ?", {buyer}).toCurrency(), *Currency::parse(u"25"));
    EXPECT_EQ(scalar("SELECT Amount FROM gns WHERE unique_id = ?", {event}).toCurrency(), *Currency::parse(u"25"));
    EXPECT_TRUE(flagged(spring));
}

// ---------------------------------------------------------------- new rows and view only

TEST_F(ItemSave, AnItemOpenedToAddIsANewRowUntilItsFirstSave)
{
    const long old = addRow("gns_items", {{"gns_id", event}, {"Description", "OLD"}, {"Amount", money("3")}});
    // Add with the key of a stored row still begins a new one.
    openItem(6, 1, old, event);
    // The stored amount of 3 is not loaded, although the key of its row was given.
    EXPECT_EQ(box("txtAmount_1")->text(), "");
    // Until the first save the window still reports the key it was opened with. Code that reads
    // ItemID earlier gets the old row's key.
    EXPECT_EQ(window->ItemID(), old);
    drive::SignalSpy done(*window, "FormComplete");
    drive::type(box("txtAmount_1"), "4");
    drive::type(ctl<QPlainTextEdit>("txtDescription_1"), "new");
    ok();
    ASSERT_EQ(done.count(), 1);
    const long key = long(done.last().value(0).toLongLong());
    EXPECT_NE(key, old);
    auto rs = stored("gns_items", key);
    EXPECT_EQ(rs->field("Group_id").toLong(), key);
    EXPECT_EQ(rs->field("Date_effective").toDate(), kNow);
    // The row whose key was passed in is left as it was.
    EXPECT_EQ(stored("gns_items", old)->text("Description"), "OLD");

    // Cancelled before its first save, a new item leaves nothing.
    openItem(6, 2, 0, event);
    drive::SignalSpy cancelled(*window, "FormCancel");
    drive::type(box("txtAmount_1"), "4");
    drive::click(button("cmdCancel"));
    EXPECT_EQ(cancelled.count(), 1);
    // The event's item from SetUp, the old one and the one just saved; the cancelled one is not
    // among them.
    EXPECT_EQ(count("gns_items"), 3);
}

TEST_F(ItemSave, AnEndedRowOpensViewOnlyAndViewOnlyWritesNothing)
{
    // An expired row and a deleted one, both opened below in mode 2. The window has to turn them
    // into view-only by itself, whereas the endorser and the declaration are opened in mode 3.
    const long ended = addRow("gns_items", {{"gns_id", event}, {"Description", "OLD"}, {"Amount", money("3")},
                                            {"date_expire", "2026-01-01"}});
    const long deleted = addRow("exempt_sales_items", {{"exempt_sale_id", plan}, {"item_desc", "PIES"}, {"date_deleted", "2026-01-01"}});
    const long endorser = addRow("receipts_endorsers", {{"receipt_id", loan}, {"Name_ID", ann}, {"Share", 50.0}});
    const long declaration = insert("comm_public_finance", {{"committee_id", committee}, {"office_code", "MAY"}, {"election_year", "2026"}});
    struct Case {
        long kind;
        int mode;
        long id;
        long link;
        const char* table;
        // One box that can be typed into when the kind is editable, used to check that it is
        // disabled and no longer marked as required.
        const char* field;
    };
    const Case cases[] = {
        {6, 2, ended, event, "gns_items", "txtAmount_1"},
        {11, 2, deleted, plan, "exempt_sales_items", "txtESItemDesc"},
        {4, 3, endorser, loan, "receipts_endorsers", "txtShareOrAmount"},
        {9, 3, declaration, 0, "comm_public_finance", "txtElectionYear"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // The number of rows beforehand, so that a row added by mistake is noticed as well as a
        // changed one.
        const long modified = count(c.table);
        if (c.kind == 9)
            openDeclaration(c.id, c.mode);
        else
            openItem(c.kind, c.mode, c.id, c.link);
        // The mode is read back from the window, since for the first two cases it differs from the
        // one asked for.
        EXPECT_EQ(window->Mode(), WindowMode::ViewOnly);
        EXPECT_TRUE(button("cmdOk")->isHidden());
        EXPECT_EQ(button("cmdCancel")->text(), "&Close");
        EXPECT_FALSE(box(c.field)->isEnabled());
        EXPECT_FALSE(isRequired(box(c.field)));
        auto before = stored(c.table, c.id);
        // Enter normally presses OK. Here OK is hidden, so the key must neither save nor close the
        // window.
        drive::pressEnter(window.get());
        EXPECT_TRUE(window->isVisible()) << "Enter does nothing without OK";
        auto after = stored(c.table, c.id);
        for (int i = 0; i < after->fieldCount(); ++i)
            EXPECT_EQ(after->field(i).value(), before->field(i).value()) << after->column(i).name.toStdString();
        EXPECT_EQ(count(c.table), modified);
        drive::SignalSpy cancelled(*window, "FormCancel");
        drive::click(button("cmdCancel"));
        // A view-only window answers its Close button like a cancelled edit.
        EXPECT_EQ(cancelled.count(), 1);
    }
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
}

TEST_F(ItemSave, ARowThatCannotBeReadClosesTheWindowAfterItsBox)
{
    // No row has this key. In mode 2 a key other than 0 must be found, so the window may not fall
    // back to a new item.
    openItem(6, 2, 9999, event);
    ASSERT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving goods and services item data."));
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmItemInfo.GetItemData]"));
    EXPECT_FALSE(window->isVisible());
    // Just the event's item from SetUp.
    EXPECT_EQ(count("gns_items"), 1);
}

}
