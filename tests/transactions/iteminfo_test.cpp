// The item detail window as it opens: its caption, panel and name block by kind, the name book
// behind the name block, the lists it offers, and how its fields take what is typed.
#include "ItemInfoFixture.h"

using namespace twtest;

namespace {

// Google Test builds a new object of this class for each test, so a test writes its own rows and
// opens its own window and must not count on what another one left.
class ItemInfo : public ItemInfoFixture {
protected:
    // The title of the validation box that OK shows on an empty window (the noun's box).
    QString validationTitle()
    {
        // Boxes of earlier steps are dropped first, because the loop below returns the first
        // matching title and an old box would otherwise answer for this OK. What was collected
        // before is lost, so a caller checks it beforehand.
        boxes->clear();
        ok();
        for (const auto& b : boxes->shown)
            if (b.title.endsWith(" Information Validation"))
                return b.title;
        return {};
    }
};

// The nine panels of which the window shows one at a time. The caption test walks this list to
// prove that the others are hidden, so a new panel has to be added here or its being left open
// goes unnoticed.
const char* const kPanels[] = {"grpDebtItem",    "grpEndorsement",   "grpGnSItem",        "grpCandidateEntity",     "grpGnSPurchase",
                               "grpPublicFinance", "grpCandInfo", "grpExemptSaleItem", "grpExemptSaleItemReport"};

// Opens the window once for each row of the table and compares what is seen before OK, then what
// OK says. Kind 10 has two rows, because the committee's type decides between two panels: a 527
// gets the one with the name block, a CNC the one without.
TEST_F(ItemInfo, EachKindHasItsCaptionPanelNameBlockAndNoun)
{
    // The noun on the buttons and the one in the validation title are kept apart, since a kind
    // without a name block still has a title: kind 6 has no button noun but validates as "Goods
    // and services item".
    struct Case {
        long kind;
        const char* committeeType;
        const char* caption;
        const char* panel;
        bool nameBlock;
        const char* buttonNoun;
        const char* validationTitle;
    };
    const Case cases[] = {
        {2, "CNC", "Incurred Debt Item Information", "grpDebtItem", true, "Debt item", "Debt item Information Validation"},
        {4, "CNC", "Endorser Information", "grpEndorsement", true, "Endorser", "Endorser Information Validation"},
        {6, "CNC", "Goods and Services Item Information", "grpGnSItem", false, "",
         "Goods and services item Information Validation"},
        {7, "CNC", "Goods and Services Purchase Information", "grpGnSPurchase", false, "",
         "Goods and services item Information Validation"},
        {9, "CNC", "Public Finance Information", "grpPublicFinance", false, "", "Public finance Information Validation"},
        {10, "527", "Candidate Information", "grpCandidateEntity", true, "Candidate", "Candidate Information Validation"},
        {10, "CNC", "Candidate Information", "grpCandInfo", false, "",
         "Independent expenditure candidate Information Validation"},
        {11, "CNC", "Exempt Sales Item", "grpExemptSaleItem", false, "", "Unknown Information Validation"},
        {12, "CNC", "Exempt Sale Purchase Information", "grpExemptSaleItemReport", false, "", "Unknown Information Validation"},
    };
    const long entity = addItemCommittee("527", "S");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " in " + c.committeeType);
        choose(QString(c.committeeType) == "527" ? entity : committee);
        // The arguments are kind, mode, item and parent, as the later tests show with real ids.
        // Item 0 means that none is stored yet, which leaves the window empty and makes OK refuse.
        openItem(c.kind, 2, 0, 1);
        EXPECT_EQ(window->windowTitle(), c.caption);
        // isHidden() tells a widget's own flag, whatever its parents do; isVisible() would also be
        // false for a panel inside a hidden parent and could pass for the wrong reason.
        for (const char* p : kPanels)
            EXPECT_EQ(ctl<QWidget>(p)->isHidden(), QString(p) != c.panel) << p;
        for (const char* w : {"lblEntityName", "lblItem_0", "cmdEntityFind", "cmdEntityEdit"})
            EXPECT_EQ(ctl<QWidget>(w)->isHidden(), !c.nameBlock) << w;
        if (c.nameBlock) {
            EXPECT_EQ(button("cmdEntityEdit")->text(), QString("Add ") + c.buttonNoun + " ...");
            EXPECT_EQ(button("cmdEntityFind")->text(), QString("Find ") + c.buttonNoun + " ...");
        }
        EXPECT_EQ(validationTitle(), c.validationTitle) << boxTexts().toStdString();
        EXPECT_TRUE(window->isVisible()) << "a refused OK keeps the window open";
    }
}

// The label needs both conditions, type CNC and level M. The second row changes only the level and
// the third only the type, so a window that looked at one of them alone would fail.
TEST_F(ItemInfo, ADeclarationsIntentDateIsAParticipationDateForAMunicipalCandidateCommittee)
{
    struct Case {
        const char* type;
        const char* level;
        const char* label;
    };
    for (const Case& c : {Case{"CNC", "M", "Participation Date"}, Case{"CNC", "S", "Intent Date"}, Case{"PTY", "M", "Intent Date"}}) {
        // Level and type are handed over as properties while the committee id stays the same in
        // all three passes, so the label has to come from the properties and not from the
        // committee's row. ItemID 0 with Mode 1 begins a new declaration.
        open({{"ItemType", 9}, {"ItemID", 0}, {"CommitteeID", qlonglong(committee)}, {"CommLevel", c.level},
              {"CommType", c.type}, {"Mode", 1}});
        EXPECT_EQ(label("lblIntentDate")->text(), c.label) << c.type << " " << c.level;
    }
}

// ---------------------------------------------------------------- the name block

TEST_F(ItemInfo, TheNameBlockFindsAndEditsTheItemsNameThroughTheNameBook)
{
    const long loan = addRow("receipts", {{"type_code", "LOAN"}, {"Amount", money("500")}, {"trans_date", "2026-03-01"}});
    const long ann = addPerson("ANN", "ABLE", {{"m_address1", "12 ELM ST"}, {"m_city", "ALDER"}, {"m_state", "QV"},
                                               {"m_zip", "12345"}});
    // Mode 2 with item 0 is a change without a stored endorser: no name is known, so the label is
    // empty and the edit button offers Add. The loan goes in as the parent.
    openItem(4, 2, 0, loan);
    EXPECT_EQ(label("lblEntityName")->text(), "");
    EXPECT_EQ(button("cmdEntityEdit")->text(), "Add Endorser ...");
    EXPECT_EQ(button("cmdEntityFind")->text(), "Find Endorser ...");

    // A window for a change that has no name yet looks one up as for an addition.
    drive::nested(*dialogs, "frmNameList", [&](QDialog& d) {
        // The second function makes the click that opens the list; this one runs while the list is
        // open and sees the properties it was given. An endorser is looked up among persons, hence
        // IND, where the debt item test expects ORG.
        EXPECT_EQ(d.property("Mode").toInt(), 1);
        EXPECT_EQ(d.property("NameType").toString(), "IND");
        EXPECT_EQ(d.property("OrgID").toLongLong(), committee);
        EXPECT_EQ(d.property("OrgType").toString(), "CNC");
        // Sending the signal by hand plays the part of a user who picks ANN. The cast relies on
        // nested() having been asked for a dialog of that name.
        emit static_cast<frmNameList&>(d).FormComplete(ann, QString());
    }, [&] { drive::click(button("cmdEntityFind")); });
    EXPECT_EQ(window->NameID(), ann);
    // The name, then its mailing address as the name book writes addresses.
    const QString shownName = drive::lines(label("lblEntityName")->text());
    EXPECT_TRUE(shownName.startsWith("ANN ABLE\n12 ELM ST\n")) << shownName.toStdString();
    EXPECT_TRUE(shownName.endsWith("QV 12345")) << shownName.toStdString();
    EXPECT_EQ(button("cmdEntityEdit")->text(), "Edit Endorser ...");
    EXPECT_EQ(button("cmdEntityFind")->text(), "Find Endorser ...");

    drive::nested(*dialogs, "frmNameAddress", [&](QDialog& d) {
        EXPECT_EQ(d.property("Mode").toInt(), 2);
        EXPECT_EQ(d.property("Name_ID").toLongLong(), ann);
        EXPECT_FALSE(d.property("ShowAdd").toBool());
    }, [&] { drive::click(button("cmdEntityEdit")); });
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();

    // A name that is not current today leaves the label as it was; the button reads Edit.
    const long gone = addPerson("OLD", "NAME", {{"date_expire", "2026-01-01"}});
    drive::nested(*dialogs, "frmNameList",
                  [&](QDialog& d) { emit static_cast<frmNameList&>(d).FormComplete(gone, QString()); },
                  [&] { drive::click(button("cmdEntityFind")); });
    EXPECT_EQ(window->NameID(), gone);
    EXPECT_TRUE(label("lblEntityName")->text().startsWith("ANN ABLE"));
    EXPECT_EQ(button("cmdEntityEdit")->text(), "Edit Endorser ...");
}

TEST_F(ItemInfo, ThePurchasePlaceOfADebtItemIsAnOrganisationShownWithItsAmpersand)
{
    const long debt = addRow("debts", {{"type_code", "BY"}, {"start_date", "2026-01-10"}});
    const long smith = addName("SMITH & SONS");
    openItem(2, 2, 0, debt, smith);
    drive::nested(*dialogs, "frmNameList", [&](QDialog& d) {
        EXPECT_EQ(d.property("NameType").toString(), "ORG");
        emit static_cast<frmNameList&>(d).FormComplete(smith, QString());
    }, [&] { drive::click(button("cmdEntityFind")); });
    QLabel* name = label("lblEntityName");
    EXPECT_EQ(name->text(), "SMITH & SONS");
    // Shown as it is written: no access key is made of the "&".
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    // A QLabel turns an ampersand in plain text into a shortcut only while it has a buddy. The
    // plain format also keeps the name from being read as rich text.
    EXPECT_EQ(name->buddy(), nullptr);

    // A new debt item has no place yet: the name window adds an organisation.
    openItem(2, 2, 0, debt, smith);
    drive::nested(*dialogs, "frmNameAddress", [&](QDialog& d) {
        EXPECT_EQ(d.property("Mode").toInt(), 1);
        EXPECT_EQ(d.property("NameType").toString(), "ORG");
    }, [&] { drive::click(button("cmdEntityEdit")); });
}

TEST_F(ItemInfo, TheNameBookWindowsOpenInTheModeTheItemAllows)
{
    const long loan = addRow("receipts", {{"type_code", "LOAN"}, {"trans_date", "2026-03-01"}});
    const long ann = addPerson("ANN", "ABLE");
    const long endorser = addRow("receipts_endorsers", {{"receipt_id", loan}, {"Name_ID", ann}, {"Share", 50.0}});
    // For an item opened in one mode, the modes expected of the address window and of the name
    // list. Mode 1 adds, 2 changes and 3 only views; the address window also depends on whether a
    // name is held.
    struct Case {
        int itemMode;
        int editorMode;
        int listMode;
    };
    // An added item that has a name edits it; view only stays view only.
    for (const Case& c : {Case{1, 2, 1}, Case{2, 2, 2}, Case{3, 3, 3}}) {
        SCOPED_TRACE(c.itemMode);
        openItem(4, c.itemMode, endorser, loan);
        // Mode 1 begins a new endorser: it has no name until one is picked.
        if (c.itemMode == 1)
            drive::nested(*dialogs, "frmNameList",
                          [&](QDialog& d) { emit static_cast<frmNameList&>(d).FormComplete(ann, QString()); },
                          [&] { drive::click(button("cmdEntityFind")); });
        // In mode 1 the name picked just before makes this an edit, so 1 becomes 2 here, while the
        // list below still opens as 1. Without the pick the button would add instead.
        drive::nested(*dialogs, "frmNameAddress", [&](QDialog& d) { EXPECT_EQ(d.property("Mode").toInt(), c.editorMode); },
                      [&] { drive::click(button("cmdEntityEdit")); });
        drive::nested(*dialogs, "frmNameList", [&](QDialog& d) { EXPECT_EQ(d.property("Mode").toInt(), c.listMode); },
                      [&] { drive::click(button("cmdEntityFind")); });
    }
}

// ---------------------------------------------------------------- lookups

TEST_F(ItemInfo, APurchaseOffersTheCurrentItemsOfItsOwnEventByDescription)
{
    const long event = addRow("gns", {{"start_date", "2026-04-18"}, {"end_date", "2026-04-19"}});
    const long otherEvent = addRow("gns", {{"start_date", "2026-05-01"}});
    addRow("gns_items", {{"gns_id", event}, {"Description", "RAFFLE"}, {"Amount", money("12.5")}});
    addRow("gns_items", {{"gns_id", event}, {"Description", "CORKAGE REFUND"}, {"Amount", money("-1")}});
    // An item without an amount is still offered. Its money part comes out empty, which gives
    // "DOOR PRIZE [ each]" with the blank kept before "each".
    addRow("gns_items", {{"gns_id", event}, {"Description", "DOOR PRIZE"}, {"Amount", Value()}});
    addRow("gns_items", {{"gns_id", event}, {"Description", "DELETED"}, {"Amount", money("1")}, {"date_deleted", "2026-05-01"}});
    // The tests' day is 2026-06-15. An item that expires on that day is already left out, and one
    // that takes effect a day later is not yet in, so this row and the next hold both ends of the
    // range.
    addRow("gns_items", {{"gns_id", event}, {"Description", "EXPIRED"}, {"Amount", money("1")}, {"date_expire", "2026-06-15"}});
    addRow("gns_items", {{"gns_id", event}, {"Description", "LATER"}, {"Amount", money("1")}, {"Date_effective", "2026-06-16"}});
    addRow("gns_items", {{"gns_id", otherEvent}, {"Description", "OTHER EVENT"}, {"Amount", money("1")}});
    // Written with its own Committee_id, because the row has to belong to another committee while
    // pointing at the same event. Its dates are current, so it must be left out on the committee
    // alone.
    insert("gns_items", {{"Committee_id", committee + 100}, {"gns_id", event}, {"Description", "OTHER COMMITTEE"},
                         {"Date_effective", "2020-01-01"}});
    const long receipt = addRow("receipts", {{"type_code", "GNS"}, {"gns_link", event}});

    openItem(7, 2, 0, receipt, event);
    // RAFFLE was written first but comes last: the order is by description. The caption carries
    // the price, so 12.5 is shown as "$12.50", and a refund keeps its minus sign behind the dollar
    // sign.
    EXPECT_EQ(drive::items(combo("cboGnSItem")),
              QStringList({"CORKAGE REFUND [$-1.00 each]", "DOOR PRIZE [ each]", "RAFFLE [$12.50 each]"}));
    EXPECT_EQ(combo("cboGnSItem")->currentIndex(), -1);

    // The receipt still has its gns_link, yet the list is empty: the event is taken from the last
    // argument and not looked up through the receipt.
    openItem(7, 2, 0, receipt, 0);
    EXPECT_EQ(combo("cboGnSItem")->count(), 0);
}

TEST_F(ItemInfo, ADebtItemOffersItsPurposeCodesAndAsksForRemarksWhereACodeNeedsThem)
{
    // A code without a description is not offered, which is why B is missing from the list
    // expected below.
    exec("UPDATE lk_purpose_type SET \"Desc\" = NULL WHERE Code = 'B'");
    // O asks for remarks already. Making F a second such code lets the test tell "one of the
    // ticked codes needs them" from "the last code clicked needs them".
    exec("UPDATE lk_purpose_type SET Needs_Desc = 1 WHERE Code = 'F'");
    const long debt = addRow("debts", {{"type_code", "BY"}, {"start_date", "2026-01-10"}});
    const long shop = addName("PRINT SHOP");
    const long item = addRow("debts_incurred_items", {{"debt_id", debt}, {"Name_ID", shop}, {"trans_date", "2026-02-01"},
                                                      {"Amount", money("10")}, {"purpose_type_codes", "AC"},
                                                      {"Description", "SIGNS"}});
    openItem(2, 2, item, debt, shop);
    QStringList codes;
    for (int i = 0; i < purposes()->topLevelItemCount(); ++i)
        codes << purposes()->topLevelItem(i)->text(1);
    EXPECT_EQ(codes, QStringList({"A", "C", "D", "E", "F", "G", "H", "I", "J", "K", "O"}));
    EXPECT_EQ(purposes()->topLevelItem(0)->text(0), "A - BROADCAST AND PRINT ADVERTISING");
    EXPECT_TRUE(purposes()->isColumnHidden(1)) << "the code column is hidden";
    EXPECT_EQ(ticked(), "AC");
    QPlainTextEdit* remarks = ctl<QPlainTextEdit>("txtDescription_0");
    EXPECT_TRUE(remarks->isHidden());
    EXPECT_TRUE(label("lblItem_4")->isHidden());

    tick("O");
    EXPECT_FALSE(remarks->isHidden());
    EXPECT_EQ(label("lblItem_4")->text(), "Required Remarks");
    EXPECT_FALSE(label("lblItem_4")->isHidden());
    tick("F");
    // tick() switches a code, so this second call takes O off again while F stays on. The remarks
    // must stay until F goes too and no ticked code needs them.
    tick("O");
    EXPECT_FALSE(remarks->isHidden()) << "F still needs remarks";
    tick("F");
    EXPECT_TRUE(remarks->isHidden());
    EXPECT_TRUE(label("lblItem_4")->isHidden());
    EXPECT_EQ(remarks->toPlainText(), "SIGNS") << "hiding keeps the text";
    EXPECT_EQ(ticked(), "AC");

    // A stored code that needs remarks opens with them shown.
    exec("UPDATE debts_incurred_items SET purpose_type_codes = 'OX' WHERE unique_id = ?", {item});
    openItem(2, 2, item, debt, shop);
    EXPECT_EQ(ticked(), "O") << "a stored letter that matches no row ticks nothing";
    EXPECT_FALSE(ctl<QPlainTextEdit>("txtDescription_0")->isHidden());
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
}

TEST_F(ItemInfo, OfficesShowTheirSeatAndOfficesSoughtTheirDistrict)
{
    // This office expired in 2000, so it must not appear among the offices offered further down.
    exec("INSERT INTO lk_office (code, \"desc\", Sequence, effective_date, expire_date, need_desc) VALUES "
         "('OLD', 'ABOLISHED', 9, '1990-01-01', '2000-01-01', 0)");
    // A declaration for an office with seats opens with its seat shown.
    const long council = insert("comm_public_finance", {{"committee_id", committee}, {"office_code", "CCL"},
                                                        {"Seat_name", "WARD 3"}, {"election_year", "2026"}});
    const long mayor = insert("comm_public_finance", {{"committee_id", committee}, {"office_code", "MAY"}, {"election_year", "2026"}});
    auto declaration = [&](long id) {
        open({{"ItemType", 9}, {"ItemID", qlonglong(id)}, {"CommitteeID", qlonglong(committee)}, {"CommLevel", "S"},
              {"CommType", "CNC"}, {"Mode", id < 1 ? 1 : 2}});
    };
    declaration(council);
    EXPECT_EQ(combo("cboOffice")->currentText(), "CITY COUNCIL");
    EXPECT_FALSE(box("txtSeat")->isHidden());
    EXPECT_FALSE(label("lblSeat")->isHidden());
    EXPECT_EQ(box("txtSeat")->text(), "WARD 3");
    EXPECT_EQ(drive::items(combo("cboOffice")),
              QStringList({"CITY COUNCIL", "COURT OF APPEALS JUDGE", "MAYOR", "STATE AUDITOR", "SUPREME COURT JUSTICE"}));
    drive::choose(combo("cboOffice"), "STATE AUDITOR");
    EXPECT_TRUE(box("txtSeat")->isHidden());
    declaration(mayor);
    EXPECT_TRUE(box("txtSeat")->isHidden());
    declaration(0);
    EXPECT_EQ(combo("cboOffice")->currentIndex(), -1);

    // Offices sought, by their sequence; the code names the district box.
    const long entity = addItemCommittee("IXE", "S");
    // Under an IXE committee kind 10 shows the lists of offices sought and declarations; under the
    // plain committee, further down, it shows the candidate's name as text with a declaration list
    // of its own.
    choose(entity);
    const long spent = addRow("expenditures", {{"type_code", "IEXP"}, {"trans_date", "2026-03-01"}});
    openItem(10, 2, 0, spent);
    QComboBox* sought = combo("cboEntityOfficeSought");
    EXPECT_EQ(drive::items(sought), QStringList({"STATE HOUSE", "STATE SENATE", "COUNTY COMMISSIONER", "OTHER"}));
    EXPECT_EQ(sought->currentIndex(), -1);
    EXPECT_TRUE(box("txtEntityCountyDistrict")->isHidden());
    EXPECT_TRUE(box("txtEntityOfficeName")->isHidden());
    struct Case {
        const char* office;
        const char* caption;
        bool officeName;
    };
    // OTHER comes first because it alone shows the office name; the next choice then has to hide
    // that box again. STATE SENATE after COUNTY COMMISSIONER does the same for the caption, which
    // must go back from County to District.
    for (const Case& c : {Case{"OTHER", "County/District", true}, Case{"STATE HOUSE", "District", false},
                          Case{"COUNTY COMMISSIONER", "County", false}, Case{"STATE SENATE", "District", false}}) {
        drive::choose(sought, c.office);
        EXPECT_EQ(label("lblEntityCountyDistrict")->text(), c.caption) << c.office;
        EXPECT_FALSE(box("txtEntityCountyDistrict")->isHidden());
        EXPECT_EQ(box("txtEntityOfficeName")->isHidden(), !c.officeName) << c.office;
    }
    // The declaration list is the IXE committee's; the text form's stays empty.
    EXPECT_EQ(drive::items(combo("cboEntityDeclaration")), QStringList({"SUPPORT", "OPPOSE"}));
    EXPECT_FALSE(combo("cboEntityDeclaration")->isHidden());
    EXPECT_EQ(combo("cboDeclaration")->count(), 0);
    choose(committee);
    // The text form gets its values as properties; the code OPP has to be matched to the list's
    // entry OPPOSE.
    open({{"ItemType", 10}, {"CandidateName", "JANE DOE"}, {"CandidateOffice", "MAYOR"}, {"DeclareCode", "OPP"}});
    EXPECT_EQ(combo("cboDeclaration")->currentText(), "OPPOSE");
    EXPECT_EQ(combo("cboEntityDeclaration")->count(), 0);
    EXPECT_EQ(box("txtCandName")->text(), "JANE DOE");
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
}

// A read of the item window that the books refuse says so in its box, never an event without items
// or an office without its seat or district: the purchase's items, and the flags of the office or
// office sought that is chosen.
TEST_F(ItemInfo, AReadTheBooksRefuseSaysSoInItsBox)
{
    // Checks one refused read and clears the boxes, so that the next check counts only its own.
    // The ASSERT leaves just this lambda when the count is wrong; the test goes on after it.
    auto refused = [&](const char* message, const char* procedure) {
        ASSERT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
        EXPECT_TRUE(boxes->shown[0].text.startsWith(QString(message) + "\r\n")) << boxTexts().toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains(QString("[%1]").arg(procedure))) << boxTexts().toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains("disk I/O error")) << boxTexts().toStdString();
        boxes->clear();
    };
    const long event = addRow("gns", {{"start_date", "2026-04-18"}});
    addRow("gns_items", {{"gns_id", event}, {"Description", "RAFFLE"}, {"Amount", money("12.5")}});
    const long receipt = addRow("receipts", {{"type_code", "GNS"}, {"gns_link", event}});
    // The refusal is set by a part of the SQL and has to be in place before the window opens,
    // because the items are read while it opens.
    failReads("from gns_items");
    openItem(7, 2, 0, receipt, event);
    refused("Error retrieving goods and services item list.", "frmItemInfo.GetAndPopulateGnSItems");
    EXPECT_EQ(combo("cboGnSItem")->count(), 0);

    // This window opens before its refusal is set: the office list must be there to choose from,
    // and only the later read of the chosen office's flag may fail. The office sought below
    // follows the same order.
    open({{"ItemType", 9}, {"CommitteeID", qlonglong(committee)}, {"CommLevel", "S"}, {"CommType", "CNC"}, {"Mode", 1}});
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    failReads("select need_desc from lk_office");
    drive::choose(combo("cboOffice"), "CITY COUNCIL");
    refused("Error retrieving office list.", "frmItemInfo.SetOffice");

    choose(addItemCommittee("IXE", "S"));
    openItem(10, 2, 0, addRow("expenditures", {{"type_code", "IEXP"}, {"trans_date", "2026-03-01"}}));
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    failReads("needs_desc, needs_county_district from lk_office_sought");
    drive::choose(combo("cboEntityOfficeSought"), "OTHER");
    refused("Error retrieving office list.", "frmItemInfo.SetOfficeSought");
}

// A list of offices, offices sought or declarations the books refuse to read says so in its box,
// never an item window without offices or declarations to choose.
TEST_F(ItemInfo, AnOfficeOrDeclarationListTheBooksRefuseSaysSo)
{
    const long entity = addItemCommittee("IXE", "S");
    struct Case {
        const char* sql;   // a part of the refused read's SQL
        bool entityCandidate;   // an independent expenditure's candidate, else a public finance declaration
        const char* message;
        const char* procedure;
        const char* list;
    };
    // The trailing "where" keeps the first SQL part from matching lk_office_sought, and the
    // leading alias keeps it from matching the read of need_desc that follows a choice. So a row
    // fails the list it names and not a neighbouring read.
    const Case cases[] = {
        {"as \"Desc\" from lk_office where", false, "Error retrieving office list.", "frmItemInfo.GetAndPopulateOffices", "cboOffice"},
        {"as \"Desc\" from lk_office_sought where", true, "Error retrieving office list.", "frmItemInfo.GetAndPopulateOfficeSought",
         "cboEntityOfficeSought"},
        {"from lk_declaration_type where", true, "Error retrieving declaration list.", "frmItemInfo.GetAndPopulateDeclaration",
         "cboEntityDeclaration"},
    };
    for (const Case& k : cases) {
        // The second fault lets one row through before it fails. That row must not be left in the
        // list either, which the count of 0 below checks: a partly filled list would look like a
        // complete one.
        for (const ReadFault fault : {ReadFault::AtFirstStep, ReadFault::AfterFirstRow}) {
            SCOPED_TRACE(QString("%1, %2").arg(k.procedure).arg(int(fault)).toStdString());
            choose(k.entityCandidate ? entity : committee);
            const long spent = addRow("expenditures", {{"type_code", "IEXP"}, {"trans_date", "2026-03-01"}});
            failReads(k.sql, fault);
            boxes->clear();
            if (k.entityCandidate)
                openItem(10, 2, 0, spent);
            else
                open({{"ItemType", 9}, {"CommitteeID", qlonglong(committee)}, {"CommLevel", "S"}, {"CommType", "CNC"}, {"Mode", 1}});
            ASSERT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
            EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
            EXPECT_TRUE(boxes->shown[0].text.startsWith(QString(k.message) + "\r\n")) << boxTexts().toStdString();
            EXPECT_TRUE(boxes->shown[0].text.contains(QString("[%1]").arg(k.procedure))) << boxTexts().toStdString();
            EXPECT_TRUE(boxes->shown[0].text.contains("disk I/O error")) << boxTexts().toStdString();
            EXPECT_EQ(combo(k.list)->count(), 0);
            // The window goes first, then the fault is lifted, so the next pass writes its own row
            // with working books before it sets its own fault.
            window.reset();
            RefusingConnection::failsReads() = {};
        }
    }
}

// ---------------------------------------------------------------- field input

TEST_F(ItemInfo, MoneyFieldsTakeAnAmountAndShowItAsMoney)
{
    const long plan = addRow("exempt_sales", {{"Plan_desc", "BAKE SALE"}});
    openItem(11, 2, 0, plan);
    struct Case {
        const char* typed;
        const char* shown;
    };
    // From "1a$2,3 4.5" the letter, the signs and the blank are dropped, which leaves 1234.5.
    // "1-2" is no amount and empties the field, while a leading minus is kept. Zero is shown
    // without a digit before the point.
    const Case cases[] = {{"1a$2,3 4.5", "$1,234.50"}, {"1-2", ""}, {"0", "$.00"}, {"-5", "$-5.00"}};
    for (const char* field : {"txtESFairMarketValue", "txtESPartyPrice", "txtESAnticipatedIncome"}) {
        for (const Case& c : cases) {
            QLineEdit* b = box(field);
            drive::retype(b, c.typed);
            drive::leave(b);
            EXPECT_EQ(b->text(), c.shown) << field << " " << c.typed;
        }
        // Entered again, the amount is a plain number, all of it selected.
        QLineEdit* b = box(field);
        drive::retype(b, "1234.5");
        drive::leave(b);
        // Typing nothing only enters the field again, which turns "$1,234.50" back into its plain
        // form.
        drive::type(b, "");
        EXPECT_EQ(b->text(), "1234.5");
        EXPECT_EQ(b->selectedText(), "1234.5");
        drive::leave(b);
    }
    // The quantity takes digits alone.
    drive::retype(box("txtESQuantity"), "4x0.5");
    // The point is dropped like the letter, so 4x0.5 becomes 405 and not 40.5.
    EXPECT_EQ(box("txtESQuantity")->text(), "405");
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
}

TEST_F(ItemInfo, AnEndorserIsAShareOrAnAmount)
{
    const long loan = addRow("receipts", {{"type_code", "LOAN"}, {"trans_date", "2026-03-01"}});
    openItem(4, 2, 0, loan);
    QLineEdit* share = box("txtShareOrAmount");
    EXPECT_TRUE(ctl<QRadioButton>("optEndorsement_0")->isChecked());
    EXPECT_EQ(label("lblItem_1")->text(), "Share Percentage");
    drive::retype(share, "5$0");
    drive::leave(share);
    EXPECT_EQ(share->text(), "50.00%");
    // Nineteen digits are typed and fifteen stay, the number of decimal digits a double holds
    // without loss.
    drive::retype(share, "1234567890123456789");
    EXPECT_EQ(share->text().size(), 15) << "a share holds the digits of a double";

    drive::retype(share, "50");
    drive::leave(share);
    // The text is not converted on the switch; the new meaning shows once something is typed and
    // the box is left, which then formats as money instead of a percentage.
    drive::click(ctl<QRadioButton>("optEndorsement_1"));
    EXPECT_EQ(label("lblItem_1")->text(), "Amount");
    EXPECT_EQ(share->text(), "50.00%") << "switching keeps the text";
    drive::retype(share, "1234.5");
    drive::leave(share);
    EXPECT_EQ(share->text(), "$1,234.50");
    drive::type(share, "");
    EXPECT_EQ(share->text(), "1234.5");

    // An endorser stored without the switch opens on its share, as plain text.
    const long stored = addRow("receipts_endorsers", {{"receipt_id", loan}, {"Share", 12.5}, {"is_amount", Value()}});
    // The switch is NULL here, which counts as a share. The box shows 12.5 without a percent sign,
    // since the formatting is done on leaving and the box has not been entered.
    openItem(4, 2, stored, loan);
    EXPECT_TRUE(ctl<QRadioButton>("optEndorsement_0")->isChecked());
    EXPECT_EQ(box("txtShareOrAmount")->text(), "12.5");
}

TEST_F(ItemInfo, APurchaseTotalIsTheCountTimesThePrice)
{
    const long event = addRow("gns", {{"start_date", "2026-04-18"}});
    addRow("gns_items", {{"gns_id", event}, {"Description", "RAFFLE"}, {"Amount", money("12.50")}});
    addRow("gns_items", {{"gns_id", event}, {"Description", "DINNER"}, {"Amount", money("1234567.89")}});
    const long receipt = addRow("receipts", {{"type_code", "GNS"}, {"gns_link", event}});
    openItem(7, 2, 0, receipt, event);
    // No item chosen: leaving the count leaves the total as it was.
    drive::type(box("txtCount"), "3");
    // With no item there is no price to multiply, so the total stays empty instead of showing
    // zero. Its box is disabled, because the total is worked out and not typed.
    drive::leave(box("txtCount"));
    EXPECT_EQ(box("txtAmount_2")->text(), "");
    EXPECT_FALSE(box("txtAmount_2")->isEnabled());
    // Choosing an item works out the total just as leaving the count does: 3 times 12.50 is 37.50.
    drive::choose(combo("cboGnSItem"), "RAFFLE [$12.50 each]");
    EXPECT_EQ(box("txtAmount_2")->text(), "$37.50");
    drive::retype(box("txtCount"), "1x0");
    drive::leave(box("txtCount"));
    EXPECT_EQ(box("txtAmount_2")->text(), "$125.00");
    // A price with seven digits before the point shows that thousands marks do not cut it short:
    // 10 times 1,234,567.89 is 12,345,678.90.
    drive::choose(combo("cboGnSItem"), "DINNER [$1,234,567.89 each]");
    EXPECT_EQ(box("txtAmount_2")->text(), "$12,345,678.90");
}

TEST_F(ItemInfo, DeclarationFieldsTakeAYearOfFourDigitsAndDates)
{
    open({{"ItemType", 9}, {"ItemID", 0}, {"CommitteeID", qlonglong(committee)}, {"CommLevel", "S"}, {"CommType", "CNC"},
          {"Mode", 1}});
    // The letter is dropped and the box is full after four digits, so of 2, 0, 2, 6 and 1 the last
    // is not taken.
    drive::type(box("txtElectionYear"), "2o0261");
    drive::leave(box("txtElectionYear"));
    EXPECT_EQ(box("txtElectionYear")->text(), "2026");
    struct Case {
        const char* typed;
        const char* shown;
    };
    // A year of two digits is completed, 25 to 2025, and eight digits need no separators. Month 13
    // is no date and empties the field; 1/1/1700 is one, yet it is emptied too, so there is a
    // lower limit.
    for (const Case& c : {Case{"12-1-25", "12/01/2025"}, Case{"02152026", "02/15/2026"}, Case{"13/45/2026", ""},
                          Case{"1/1/1700", ""}}) {
        drive::retype(box("txtIntentDate"), c.typed);
        drive::leave(box("txtIntentDate"));
        EXPECT_EQ(box("txtIntentDate")->text(), c.shown) << c.typed;
    }
    drive::type(box("txtSeat"), "  ward 3 ");
    drive::leave(box("txtSeat"));
    EXPECT_EQ(box("txtSeat")->text(), "WARD 3");
}

TEST_F(ItemInfo, RequiredMarksAndTheDebtItemsPurposeCodesByItsDate)
{
    // The dates of this test lie around a cut-off between 01/15/2011 and 02/15/2011. The test does
    // not fix the exact day; it only needs one date on each side.
    const long debt = addRow("debts", {{"type_code", "BY"}, {"start_date", "2011-01-10"}});
    const long shop = addName("PRINT SHOP");
    const long item = addRow("debts_incurred_items", {{"debt_id", debt}, {"Name_ID", shop}, {"trans_date", "2011-02-15"},
                                                      {"Amount", money("10")}, {"purpose_type_codes", "AO"}});
    openItem(2, 2, item, debt, shop);
    // Every kind's fields are marked, the public-finance dates and the purchase total not.
    for (const char* w : {"txtDate", "lblItem_2", "txtAmount_0", "cboOffice", "txtESCountReport", "cmdEntityEdit", "lblPurposeCode"})
        EXPECT_TRUE(isRequired(ctl<QWidget>(w))) << w;
    for (const char* w : {"txtIntentDate", "txtCertifiedDate", "txtOppCertDate", "txtAmount_2", "lblEntityName"})
        EXPECT_FALSE(isRequired(ctl<QWidget>(w))) << w;
    EXPECT_TRUE(isRequired(purposes()));
    EXPECT_FALSE(ctl<QPlainTextEdit>("txtDescription_0")->isHidden()) << "O asks for remarks";

    // Before the cut-off the codes are not required.
    drive::retype(box("txtDate"), "01/15/2011");
    // The marks are worked out when the date is left, so each change of date here is followed by
    // leave().
    drive::leave(box("txtDate"));
    EXPECT_FALSE(isRequired(purposes()));
    EXPECT_FALSE(isRequired(label("lblPurposeCode")));
    // The item opened with A and O ticked. O goes off and C on, which gives AC, a state that
    // differs from the stored AO so that the reading again can be seen below.
    tick("O");
    tick("C");
    EXPECT_EQ(ticked(), "AC");
    // Back on or after it: marked again, the list read again with the codes as stored.
    drive::retype(box("txtDate"), "02/15/2011");
    drive::leave(box("txtDate"));
    EXPECT_TRUE(isRequired(purposes()));
    EXPECT_TRUE(isRequired(label("lblPurposeCode")));
    EXPECT_EQ(ticked(), "AO");
    EXPECT_FALSE(ctl<QPlainTextEdit>("txtDescription_0")->isHidden());
    // No date at all asks for codes as a late date does.
    drive::retype(box("txtDate"), "01/15/2011");
    // The date goes back before the cut-off first to take the mark off; otherwise the empty date
    // would find it already set and prove nothing.
    drive::leave(box("txtDate"));
    drive::retype(box("txtDate"), "");
    drive::leave(box("txtDate"));
    EXPECT_TRUE(isRequired(purposes()));

    // View only marks nothing but the purpose codes of a late item.
    openItem(2, 3, item, debt, shop);
    // Mode 3 takes no input, so the date and the amount have no marks. The purpose codes go by the
    // stored date of 2011-02-15, which is past the earlier January date that needed none.
    EXPECT_FALSE(isRequired(box("txtDate")));
    EXPECT_FALSE(isRequired(box("txtAmount_0")));
    EXPECT_TRUE(isRequired(purposes()));
}

}
