// The receipt window as the receipts list opens it: what opening writes and reads, the lists the
// committee is offered, the layout of each type and form of payment, the name panels and the
// name book's windows, and the child rows written under a receipt.
#include "FakeItemList.h"
#include "ReceiptFixture.h"

#include <QApplication>

using namespace twtest;
using drive::click;

namespace {

class Receipts : public ReceiptFixture {
protected:
    // The item list: whileOpen runs each time it is shown.
    void itemList(std::function<void(FakeItemList&)> whileOpen) { FakeItemList::Register(*dialogs, std::move(whileOpen)); }
    long endorser(long receiptID, long nameID)
    {
        return addRow("receipts_endorsers", {{"receipt_id", receiptID}, {"Name_ID", nameID}, {"is_amount", true},
                                             {"Amount", dollars("500")}});
    }
    long gnsItem(long event, const char* price)
    {
        return addRow("gns_items", {{"gns_id", event}, {"Amount", dollars(price)}, {"Description", "DINNER"}});
    }
    long bought(long receiptID, long item, int count, const char* amount, Cols more = {})
    {
        Cols cols{{"receipt_id", receiptID}, {"gns_item_id", item}, {"Count", count}, {"Amount", dollars(amount)}};
        merge(cols, std::move(more));
        return addRow("receipts_gns_items", cols);
    }
    long event() { return addRow("gns", {{"Name_ID", addName("SPRING FAIR")}, {"start_date", "2006-04-18"}}); }
    static void chooseType(QDialog& d, const QString& desc) { drive::choose(list(d, "cboType"), desc); }
};

// ---------------------------------------------------------------- opening

TEST_F(Receipts, OpeningToAddWritesNothingAndAnEndedReceiptIsOnlyLookedAt)
{
    const long stored = storedReceipt();
    const long loan = storedReceipt({{"type_code", "LOAN"}});
    for (long e : {1, 2, 3})
        endorser(loan, addPerson("ENDORSER", QString::number(e)));
    const long before = lastKey("receipts");
    long key = 0;
    openNew("GEN", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Receipt Information");
        key = receipt(d).ReceiptID();
        click(button(d, "cmdCancel"));
    });
    EXPECT_GT(key, before) << "a new receipt has a key of its own from the start";
    EXPECT_EQ(count("receipts"), 2);
    EXPECT_EQ(count("receipts_endorsers"), 3);
    EXPECT_EQ(count("receipts_gns_items"), 0);

    openStored(loan, 2, [&](QDialog& d) {
        EXPECT_EQ(receipt(d).EndorserCount(), 3);
        // The boxes hold what the columns hold.
        EXPECT_EQ(box(d, "txtPaymentNumber")->maxLength(), 20);
        EXPECT_EQ(box(d, "txtDescription")->maxLength(), 255);
        EXPECT_EQ(box(d, "txtPurpose")->maxLength(), 255);
        EXPECT_EQ(box(d, "txtRate")->maxLength(), 15);
        EXPECT_EQ(button(d, "cmdAddClose")->text(), "Save");
        click(button(d, "cmdCancel"));
    });

    // Deleted, or without a name: read whole all the same.
    exec("UPDATE receipts SET date_deleted = '2026-01-01', Name_ID = NULL WHERE unique_id = ?", {stored});
    const Opened r = openStored(stored, 2, [&](QDialog& d) {
        EXPECT_EQ(int(receipt(d).Mode()), 3);
        for (const char* b : {"cmdAddClose", "cmdAddExist", "cmdAddRefresh", "cmdRefresh"})
            EXPECT_FALSE(shown(d, b)) << b;
        EXPECT_EQ(button(d, "cmdCancel")->text(), "&Cancel");
        EXPECT_EQ(box(d, "txtAmount")->text(), "$100.00");
        EXPECT_EQ(receipt(d).NameID(), 0);
        EXPECT_TRUE(box(d, "txtAmount")->isEnabled()) << "a viewed receipt's fields stay typeable";
        click(button(d, "cmdCancel"));
    });
    EXPECT_EQ(r.shown, 1);
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
}

TEST_F(Receipts, AReceiptThatCannotBeBegunShowsWhyAndCloses)
{
    exec("ALTER TABLE receipts RENAME TO receipts_gone");
    const Opened r = openNew("GEN", [](QDialog&) { ADD_FAILURE() << "the window showed without a row"; });
    EXPECT_EQ(r.shown, 0);
    ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving receipt information.\r\n"));
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmReceipt.GetReceiptData]"));
}

TEST_F(Receipts, ANewReceiptStartsWithTheCommitteesDefaultTypeNoNameAndItsOnlyAccount)
{
    struct Case {
        const char* what;
        Cols committee;
        const char* type;   // what the list passes
        const char* expected;
    };
    const Case cases[] = {
        {"a federal committee", {{"comm_level_code", "F"}}, "", "ADSP"},
        {"an independent-expenditure committee", {{"comm_type_code", "IXE"}}, "", "DON"},
        {"a 527 committee", {{"comm_type_code", "527"}}, "", "DON"},
        {"any other", {{"comm_type_code", "PTY"}}, "", "GEN"},
        {"the list's type filter", {{"comm_type_code", "PTY"}}, "LOAN", "LOAN"},
    };
    account("CHK");
    const long listed = addPerson("ANN", "LEE");
    for (const Case& c : cases) {
        committeeIs(c.committee);
        openNew(c.type, [&](QDialog& d) {
            EXPECT_EQ(receipt(d).ReceiptType(), c.expected) << c.what;
            EXPECT_LT(receipt(d).NameID(), 1) << c.what << ": the list's name is not taken";
            EXPECT_EQ(list(d, "cboAccount")->currentText(), kChecking) << c.what;
            click(button(d, "cmdCancel"));
        }, listed);
        committeeIs({{"comm_level_code", "S"}, {"comm_type_code", "PTY"}});
    }
    // A federal committee without a parent entity has nobody to name for administrative support.
    committeeIs({{"comm_level_code", "F"}});
    openNew("", [&](QDialog& d) {
        EXPECT_EQ(label(d, "lblName")->text(), "No Parent Entity has been declared for this Committee.");
        EXPECT_EQ(receipt(d).NameID(), 0);
        EXPECT_FALSE(shown(d, "cmdNameFind"));
        EXPECT_FALSE(shown(d, "cmdNameChange"));
        click(button(d, "cmdCancel"));
    });
}

// ---------------------------------------------------------------- lookups

TEST_F(Receipts, TheListsOfferWhatTheCommitteeMayUseOnTheReceiptsDay)
{
    const QStringList ordinary{"GENERAL CONTRIBUTION", "GOODS AND SERVICES EVENT RECEIPT", "LOAN PROCEEDS", "Forgiven Loan",
                               "OUTSIDE SOURCE", "Contribution to be Refunded", "REFUND OF AN EXPENDITURE",
                               "PAYMENT OF A DEBT OWED TO THE COMMITTEE", "INTEREST"};
    QStringList federal = ordinary;
    federal.removeAll("GOODS AND SERVICES EVENT RECEIPT");
    QStringList lef = ordinary;
    lef.insert(8, "Legal Expense Fund - Other Sources");
    QStringList pac = ordinary;
    pac.insert(8, "ADMINISTRATIVE SUPPORT");
    const QStringList support{"RECORDS", "BILLING", "COMPUTER SERVICES", "MAILING", "SUPPLIES",
                              "FUNDRAISING", "MEMBERSHIP", "SPACE", "PERSONNEL AND LABOR", "OTHER"};
    struct Case {
        const char* what;
        std::function<void()> committee;
        QStringList types, supportItems, sources;
    };
    const std::vector<Case> cases = {
        {"a party committee", [] {}, ordinary, {}, {}},
        {"a 527 committee: donations only", [&] { committeeIs({{"comm_type_code", "527"}}); }, {"DONATION"}, {}, {}},
        {"federal: its own types", [&] { committeeIs({{"comm_level_code", "F"}}); }, federal, {}, {}},
        {"a legal expense fund", [&] { committeeIs({{"comm_type_code", "LEF"}}); }, lef, {},
         {"INDIVIDUAL", "FAMILY MEMBER", "ORGANIZATION"}},
        {"a PAC without a parent entity", [&] { committeeIs({{"comm_type_code", "PAC"}}); }, ordinary, {}, {}},
        {"a PAC with its parent entity", [&] { parentEntityPAC(); }, pac, support, {}},
    };
    for (const Case& c : cases) {
        committeeIs({{"comm_level_code", "S"}, {"comm_type_code", "PTY"}, {"pac_type_code", Value()}});
        exec("DELETE FROM comm_officer");
        c.committee();
        openNew("", [&](QDialog& d) {
            EXPECT_EQ(drive::items(list(d, "cboType")), c.types) << c.what;
            EXPECT_EQ(drive::items(list(d, "cboSupportType")), c.supportItems) << c.what;
            EXPECT_EQ(drive::items(list(d, "cboDonorDesc")), c.sources) << c.what;
            EXPECT_EQ(drive::items(list(d, "cboFormOfPayment")),
                      QStringList({"CHECK", "MONEY ORDER", "CASH", "CREDIT CARD", "ELECTRONIC FUNDS TRANSFER", "OTHER", "In-Kind"}))
                << c.what;
            click(button(d, "cmdCancel"));
        });
    }
}

TEST_F(Receipts, AStoredReceiptIsOfferedTheTypesOfItsOwnDayInLookupOrder)
{
    exec("INSERT INTO lk_receipt_type (Code, \"Desc\", Sequence, effective_date, expire_date) "
         "VALUES ('OLD', 'OLD STYLE RECEIPT', 20, '1990-01-01', '2007-01-01'), ('AAA', 'A FIRST OF EQUALS', 1, '1990-01-01', NULL)");
    const long old = storedReceipt({{"type_code", "OLD"}, {"trans_date", "2006-12-31"}});
    openStored(old, 2, [&](QDialog& d) {
        const QStringList types = drive::items(list(d, "cboType"));
        ASSERT_GE(types.size(), 2);
        EXPECT_EQ(types.mid(0, 2), QStringList({"A FIRST OF EQUALS", "GENERAL CONTRIBUTION"})) << "equal Sequence: by description";
        EXPECT_EQ(types.last(), "OLD STYLE RECEIPT") << "in force on 12/31/2006";
        EXPECT_EQ(list(d, "cboType")->currentText(), "OLD STYLE RECEIPT");
        click(button(d, "cmdCancel"));
    });
    openNew("GEN", [&](QDialog& d) {
        EXPECT_FALSE(drive::items(list(d, "cboType")).contains("OLD STYLE RECEIPT")) << "ended by today";
        click(button(d, "cmdCancel"));
    });
}

// ---------------------------------------------------------------- layout

TEST_F(Receipts, EachTypeShowsWhatItCarries)
{
    // Every control the layouts touch; each case names those it shows.
    const QStringList controls{"cboAccount", "cboFormOfPayment", "txtEndDate", "txtRate", "txtPurpose", "cboSupportType",
                               "chkIsCredit", "cmdLink", "cmdItems", "cmdMisc", "fraReimbursee", "cboDonorDesc",
                               "txtDescription", "txtPaymentNumber", "cmdNameChange", "cmdNameFind"};
    struct Case {
        const char* type;   // the description chosen in the list
        QStringList shown;
        std::map<int, QString> labels;   // lblReceipt entries
        QString link, items;             // captions of the link and items buttons when shown
    };
    const QStringList plain{"cboAccount", "cboFormOfPayment", "cmdNameChange", "cmdNameFind"};
    const std::vector<Case> cases = {
        {"GENERAL CONTRIBUTION", plain, {{3, "Amount"}, {4, "Date"}}, {}, {}},
        {"LOAN PROCEEDS", plain + QStringList{"txtEndDate", "txtRate", "txtPurpose", "cmdItems", "cmdMisc"},
         {{4, "Start Date"}, {7, "Rate"}, {8, "End Date"}, {10, "Security Pledged"}}, {}, "Endorsers ..."},
        {"GENERAL CONTRIBUTION", plain, {{4, "Date"}}, {}, {}},
        {"GOODS AND SERVICES EVENT RECEIPT", plain + QStringList{"cmdLink", "cmdItems"}, {}, "Goods and Service Link ...",
         "Items ..."},
        {"Forgiven Loan", {"cmdLink", "cmdNameFind"}, {}, "Loan Proceed Link ...", {}},
        {"OUTSIDE SOURCE", plain + QStringList{"txtPurpose"}, {{10, "Outside Source Explanation"}}, {}, {}},
        {"REFUND OF AN EXPENDITURE", plain + QStringList{"txtPurpose", "cmdLink"}, {{10, "Purpose"}}, "Expenditure Link ...", {}},
        {"PAYMENT OF A DEBT OWED TO THE COMMITTEE", plain + QStringList{"cmdLink"}, {}, "Debt Link ...", {}},
        // In kind: the form of payment it chooses stays chosen for the types that follow.
        {"Contribution to be Refunded",
         {"chkIsCredit", "fraReimbursee", "txtDescription", "cmdNameChange", "cmdNameFind"}, {{9, "In-Kind Description"}}, {}, {}},
        {"INTEREST", {"cboFormOfPayment", "txtDescription", "cmdNameChange", "cmdNameFind"}, {}, {}, {}},
    };
    openNew("GEN", [&](QDialog& d) {
        for (const Case& c : cases) {
            chooseType(d, c.type);
            for (const QString& name : controls)
                EXPECT_EQ(shown(d, name.toLatin1().constData()), c.shown.contains(name)) << c.type << ": " << name.toStdString();
            for (const auto& [entry, text] : c.labels)
                EXPECT_EQ(label(d, entry)->text(), text) << c.type << ": label " << entry;
            if (!c.link.isEmpty()) {
                EXPECT_EQ(button(d, "cmdLink")->text(), c.link) << c.type;
                EXPECT_FALSE(button(d, "cmdLink")->isEnabled()) << c.type << ": no link can be picked yet";
            }
            if (!c.items.isEmpty()) {
                EXPECT_EQ(button(d, "cmdItems")->text(), c.items) << c.type;
            }
            const bool inKind = drive::items(list(d, "cboFormOfPayment")).contains("In-Kind");
            EXPECT_EQ(inKind, QString(c.type) != "LOAN PROCEEDS") << c.type << ": a loan is never in kind";
            EXPECT_EQ(box(d, "txtAmount")->isEnabled(), QString(c.type) != "GOODS AND SERVICES EVENT RECEIPT") << c.type;
        }
        EXPECT_FALSE(button(d, "cmdMisc")->isEnabled()) << "no lending institution can be entered yet";
        click(button(d, "cmdCancel"));
    });
}

TEST_F(Receipts, TheFormOfPaymentLaysOutTheNumberAndTheInKindDescription)
{
    account("CHK");
    account("SAV", {{"account_type", "SAVINGS"}});
    openNew("GEN", [&](QDialog& d) {
        QComboBox* form = list(d, "cboFormOfPayment");
        QLineEdit* number = box(d, "txtPaymentNumber");
        EXPECT_FALSE(shown(d, "txtPaymentNumber"));
        EXPECT_FALSE(shown(d, "txtDescription"));
        drive::choose(form, "CHECK");
        EXPECT_TRUE(shown(d, "txtPaymentNumber"));
        EXPECT_EQ(label(d, 6)->text(), "Check Number");
        drive::type(number, "1001");
        drive::choose(form, "CHECK");   // the same again: nothing changes
        EXPECT_EQ(number->text(), "1001");
        drive::choose(form, "MONEY ORDER");
        EXPECT_EQ(label(d, 6)->text(), "Money Order #");
        EXPECT_TRUE(shown(d, "txtPaymentNumber"));
        EXPECT_EQ(number->text(), "1001") << "check to money order keeps the number";
        drive::choose(form, "In-Kind");
        EXPECT_FALSE(shown(d, "txtPaymentNumber"));
        EXPECT_FALSE(shown(d, "cboAccount"));
        EXPECT_TRUE(shown(d, "txtDescription"));
        EXPECT_EQ(label(d, 9)->text(), "In-Kind Description");
        EXPECT_TRUE(box(d, "txtDescription")->property("twRequired").toBool());
        drive::choose(form, "CHECK");
        EXPECT_TRUE(shown(d, "cboAccount"));
        EXPECT_FALSE(shown(d, "txtDescription"));
        EXPECT_EQ(label(d, 6)->text(), "Check Number");
        drive::choose(form, "CASH");
        EXPECT_FALSE(shown(d, "txtPaymentNumber"));

        // In kind, then a loan: the form of payment falls back to the first entry.
        drive::choose(form, "In-Kind");
        chooseType(d, "LOAN PROCEEDS");
        EXPECT_EQ(form->currentText(), "CHECK");
        EXPECT_EQ(receipt(d).PaymentForm(), "CHK");
        EXPECT_TRUE(shown(d, "txtPaymentNumber"));
        chooseType(d, "GENERAL CONTRIBUTION");
        EXPECT_EQ(drive::items(form).count("In-Kind"), 1) << "In-Kind comes back once";
        click(button(d, "cmdCancel"));
    });
}

TEST_F(Receipts, AdministrativeSupportIsInKindFromTheParentEntity)
{
    const long parent = parentEntityPAC();
    openNew("GEN", [&](QDialog& d) {
        chooseType(d, "ADMINISTRATIVE SUPPORT");
        EXPECT_EQ(receipt(d).NameID(), parent);
        EXPECT_TRUE(label(d, "lblName")->text().startsWith("ALDER UNION LOCAL 7"));
        EXPECT_TRUE(shown(d, "cboSupportType"));
        EXPECT_FALSE(shown(d, "cboAccount"));
        EXPECT_FALSE(list(d, "cboFormOfPayment")->isEnabled());
        EXPECT_EQ(list(d, "cboFormOfPayment")->currentText(), "In-Kind");
        EXPECT_FALSE(shown(d, "cmdNameFind"));
        drive::choose(list(d, "cboSupportType"), "SPACE");
        EXPECT_FALSE(shown(d, "txtDescription")) << "only OTHER is described";
        drive::choose(list(d, "cboSupportType"), "OTHER");
        EXPECT_TRUE(shown(d, "txtDescription"));
        chooseType(d, "GENERAL CONTRIBUTION");
        EXPECT_EQ(label(d, "lblName")->text(), "") << "the parent entity does not stay the name";
        EXPECT_EQ(receipt(d).NameID(), 0);
        chooseType(d, "ADMINISTRATIVE SUPPORT");
        EXPECT_EQ(list(d, "cboSupportType")->currentIndex(), -1) << "the support item is asked for again";
        click(button(d, "cmdCancel"));
    });
    // A stored support item other than OTHER is not asked to be described.
    const long stored = storedReceipt({{"type_code", "ADSP"}, {"Name_ID", parent}, {"payment_form", "KND"},
                                       {"support_type_code", "SPC"}, {"trans_date", "2026-03-10"}});
    openStored(stored, 2, [&](QDialog& d) {
        EXPECT_EQ(list(d, "cboSupportType")->currentText(), "SPACE");
        EXPECT_FALSE(shown(d, "txtDescription"));
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
}

// ---------------------------------------------------------------- names

TEST_F(Receipts, TheNameButtonsNameWhatTheTypeCallsItsName)
{
    const long ann = addPerson("ANN", "LEE");
    openNew("LOAN", [&](QDialog& d) {
        EXPECT_EQ(button(d, "cmdNameChange")->text(), "Add Lender ...");
        EXPECT_EQ(button(d, "cmdNameChange")->toolTip(), "Open the name address window for adding a new Lender.");
        EXPECT_EQ(button(d, "cmdNameFind")->text(), "Find Lender ...");
        EXPECT_EQ(button(d, "cmdNameFind")->toolTip(), "Open the name address search screen to find an existing Lender.");
        for (const auto& [type, noun] : std::vector<std::pair<QString, QString>>{{"Forgiven Loan", "Payer"},
                                                                                   {"OUTSIDE SOURCE", "Source"},
                                                                                   {"Contribution to be Refunded", "Payee"},
                                                                                   {"INTEREST", "Contributor"}}) {
            chooseType(d, type);
            EXPECT_EQ(button(d, "cmdNameFind")->text(), "Find " + noun + " ...") << type.toStdString();
        }
        click(button(d, "cmdCancel"));
    });
    const long stored = storedReceipt({{"Name_ID", ann}});
    openStored(stored, 2, [&](QDialog& d) {
        EXPECT_EQ(button(d, "cmdNameChange")->text(), "Edit Contributor ...");
        EXPECT_EQ(button(d, "cmdNameChange")->toolTip(), "Open the name address window for editing an existing Contributor.");
        click(button(d, "cmdCancel"));
    });
}

TEST_F(Receipts, TheNameBookOpensToAddUntilANameIsChosenWithTheTypesName)
{
    const long ann = addPerson("ANN", "LEE");
    const long acme = addName("ACME SUPPLY");
    openNew("GEN", [&](QDialog& d) {
        NameWindow list1, address;
        answerNameList(list1, ann);
        watchNameAddress(address);
        click(button(d, "cmdNameChange"));
        EXPECT_EQ(address.mode, 1);
        EXPECT_EQ(address.nameType, "IND");
        click(button(d, "cmdNameFind"));
        EXPECT_EQ(list1.mode, 1);
        EXPECT_EQ(list1.nameType, "IND");
        EXPECT_EQ(receipt(d).NameID(), ann);
        EXPECT_EQ(button(d, "cmdNameChange")->text(), "Edit Contributor ...");
        click(button(d, "cmdNameFind"));
        EXPECT_EQ(list1.mode, 2) << "once a name is chosen";
        click(button(d, "cmdNameChange"));
        EXPECT_EQ(address.mode, 2);
        EXPECT_EQ(address.nameID, ann);

        // A payee is an organisation, the reimbursed person an individual.
        chooseType(d, "Contribution to be Refunded");
        NameWindow payee, reimbursee;
        answerNameList(reimbursee, acme);
        click(button(d, "cmdReimburseeFind"));
        EXPECT_EQ(reimbursee.nameType, "IND");
        EXPECT_EQ(reimbursee.mode, 1);
        EXPECT_EQ(receipt(d).ReimburseeID(), acme);
        EXPECT_TRUE(label(d, "lblReimburseeName")->text().startsWith("ACME SUPPLY"));
        EXPECT_EQ(button(d, "cmdReimburseeChange")->text(), "Add/Edit Reimbursee") << "its captions stay";
        watchNameAddress(payee);
        click(button(d, "cmdNameChange"));
        EXPECT_EQ(payee.mode, 2);
        EXPECT_EQ(payee.nameID, ann) << "a chosen payee is edited";
        click(button(d, "cmdCancel"));
    });
    openNew("CNRE", [&](QDialog& d) {
        NameWindow payee;
        watchNameAddress(payee);
        click(button(d, "cmdNameChange"));
        EXPECT_EQ(payee.mode, 1);
        EXPECT_EQ(payee.nameType, "ORG");
        click(button(d, "cmdCancel"));
    });
}

TEST_F(Receipts, AForgivenLoansNamesAreFoundAmongItsLoansAndAViewedReceiptOpensEverythingViewOnly)
{
    const long bank = addName("FIRST BANK OF ALDER", true, {{"name_type_code", "FIN"}});
    const long loan = storedReceipt({{"type_code", "LOAN"}, {"Name_ID", bank}});
    const long forgiven = storedReceipt({{"type_code", "FRLN"}, {"Name_ID", bank}, {"receipt_link", loan}});
    openStored(forgiven, 2, [&](QDialog& d) {
        NameWindow seen;
        answerNameList(seen, 0);
        click(button(d, "cmdNameFind"));
        EXPECT_EQ(seen.transType, "FRLN");
        EXPECT_EQ(seen.transUID, loan);
        EXPECT_EQ(seen.nameType, "ORG");
        EXPECT_EQ(seen.mode, 2);
        EXPECT_EQ(receipt(d).NameID(), bank) << "closed without a choice: nothing changes";
        click(button(d, "cmdCancel"));
    });
    long itemMode = 0;
    itemList([&](FakeItemList& l) { itemMode = l.mode; });
    exec("UPDATE receipts SET date_expire = '2026-01-01' WHERE unique_id = ?", {loan});
    openStored(loan, 2, [&](QDialog& d) {
        NameWindow list1, address;
        answerNameList(list1, 0);
        watchNameAddress(address);
        click(button(d, "cmdNameFind"));
        click(button(d, "cmdNameChange"));
        click(button(d, "cmdItems"));
        EXPECT_EQ(list1.mode, 3);
        EXPECT_EQ(address.mode, 3);
        EXPECT_EQ(itemMode, 3);
        click(button(d, "cmdCancel"));
    });
}

TEST_F(Receipts, TheNamePanelShowsTheCurrentNameWithItsAddress)
{
    struct Case {
        const char* what;
        long id;
        const char* text;   // nullptr: not shown
    };
    const long smith = addName("SMITH & SONS", true,
                               {{"m_address1", "12 MAIN ST"}, {"m_city", "ALDER"}, {"m_state", "QV"}, {"m_zip", "55501"}});
    const long esq = addPerson("JOHN", "DOE", {{"middle_name", "Q"}, {"suffix_code", "*"}, {"suffix_desc", "ESQ"}});
    const long jr = addPerson("JOHN", "DOE", {{"suffix_code", "JR"}});
    const long deleted = addName("GONE CO", true, {{"date_deleted", "2026-01-01"}});
    const long endsLater = addName("STAYING CO", true, {{"date_deleted", "2026-01-01"}, {"date_expire", "2026-07-01"}});
    const long expired = addName("EXPIRED CO", true, {{"date_expire", "2026-01-01"}});
    const long tomorrow = addName("NEW CO", true, {{"Date_effective", "2026-06-16"}});
    const Case cases[] = {
        {"an ampersand shown as it is, then the address", smith, "SMITH & SONS\n12 MAIN ST\n ALDER , QV 55501"},
        {"a typed suffix", esq, "JOHN Q DOE ESQ"},
        {"a suffix code", jr, "JOHN DOE JR"},
        {"deleted", deleted, nullptr},
        {"deleted, but expiring later", endsLater, "STAYING CO"},
        {"expired but not deleted", expired, "EXPIRED CO"},
        {"in force from tomorrow", tomorrow, nullptr},
    };
    for (const Case& c : cases) {
        const long stored = storedReceipt({{"Name_ID", c.id}});
        openStored(stored, 2, [&](QDialog& d) {
            EXPECT_EQ(label(d, "lblName")->text(), c.text ? QString(c.text) : QString()) << c.what;
            click(button(d, "cmdCancel"));
        });
    }
}

// ---------------------------------------------------------------- child rows

TEST_F(Receipts, EndorsersWrittenUnderANewLoanGoWhenItIsNotSaved)
{
    const long bank = addName("FIRST BANK", true);
    bool closeBox = false;
    long listed = 0;
    itemList([&](FakeItemList& l) {
        EXPECT_EQ(l.itemType, 4);
        EXPECT_FALSE(l.isSelectable);
        EXPECT_EQ(l.mode, 2);
        endorser(l.linkID, addPerson("E", "ONE"));
        endorser(l.linkID, addPerson("E", "TWO"));
        listed = l.linkID;
        if (!closeBox)
            emit l.FormComplete(0, 2);   // its Close button; otherwise the close box
    });
    const long kept = endorser(999999, bank);   // another receipt's
    for (bool box : {false, true}) {
        closeBox = box;
        openNew("LOAN", [&](QDialog& d) {
            click(button(d, "cmdItems"));
            EXPECT_EQ(listed, receipt(d).ReceiptID());
            EXPECT_EQ(receipt(d).EndorserCount(), box ? 0 : 2);
            EXPECT_EQ(count("receipts_endorsers"), 3);
            click(button(d, "cmdCancel"));
        });
        EXPECT_EQ(count("receipts_endorsers"), 1) << (box ? "closed by its close box" : "closed by Close");
        EXPECT_EQ(scalar("SELECT unique_id FROM receipts_endorsers").toLong(), kept);
    }
}

TEST_F(Receipts, AGoodsAndServicesReceiptIsWorthItsItems)
{
    const long fair = event();
    const long dinner = gnsItem(fair, "25");
    const long unlinked = storedReceipt({{"type_code", "GNS"}, {"trans_date", "2006-04-18"}});
    openStored(unlinked, 2, [&](QDialog& d) {
        EXPECT_FALSE(button(d, "cmdItems")->isEnabled()) << "no item list is there";
        click(button(d, "cmdCancel"));
    });
    bool cancel = true;
    long otherID = 0;
    std::function<void(FakeItemList&)> whileOpen;
    itemList([&](FakeItemList& l) {
        otherID = l.otherID;
        EXPECT_EQ(l.itemType, 7);
        if (whileOpen)
            whileOpen(l);
        if (cancel)
            emit l.FormCancel();
        else
            emit l.FormComplete(0, long(scalar("SELECT count(*) FROM receipts_gns_items WHERE receipt_id = ?", {l.linkID}).toLong()));
    });
    openStored(unlinked, 2, [&](QDialog& d) {
        EXPECT_FALSE(button(d, "cmdItems")->isEnabled()) << "no event is linked";
        click(button(d, "cmdCancel"));
    });
    const long linked = storedReceipt({{"type_code", "GNS"}, {"trans_date", "2006-04-18"}, {"gns_link", fair}});
    long line = 0;
    openStored(linked, 2, [&](QDialog& d) {
        QLineEdit* amount = box(d, "txtAmount");
        EXPECT_FALSE(amount->isEnabled());
        whileOpen = [&](FakeItemList& l) {
            line = bought(l.linkID, dinner, 2, "50");
            bought(l.linkID, dinner, 1, "25", {{"date_deleted", "2026-01-01"}});
            bought(l.linkID, dinner, 1, "25", {{"Date_effective", "2026-06-16"}});
        };
        click(button(d, "cmdItems"));
        EXPECT_EQ(otherID, fair) << "the items the event offers";
        EXPECT_EQ(amount->text(), "$50.00") << "the list cancelled still gives the total of the current items";
        whileOpen = [&](FakeItemList& l) { exec("DELETE FROM receipts_gns_items WHERE receipt_id = ?", {l.linkID}); };
        cancel = false;
        click(button(d, "cmdItems"));
        EXPECT_EQ(amount->text(), "") << "no items, no amount";
        EXPECT_EQ(receipt(d).ItemCount(), 0);
        click(button(d, "cmdCancel"));
    });
    EXPECT_GT(line, 0);
}

}

