// The transaction lists: caption, filters, rows and their order, the status line, the credit-card
// list, the remembered row, the entry windows they open and the goods-and-services sums.
#include "RefusingConnection.h"
#include "TransListFixture.h"
#include "modGlobal.h"

#include <QEvent>
#include <QLabel>
#include "modLvwAPI.h"

using drive::child;
using tw::Currency;
using tw::Value;
using twtest::dollars;

namespace {

// Each test starts with one committee added and made current. It then seeds rows with the
// fixture's helpers, opens a list by its kind number, works the widgets through drive and checks
// cells, status line and message boxes. Opening alone lists nothing: rows appear only after
// display(), so a test must seed before that call. A test that needs Add or Edit calls
// fakeEntryWindows() before it opens the list.
class TransList : public twtest::TransListFixture {
protected:
    // The base fixture is set up first because the committee is added to what it prepares.
    // Choosing the committee is a separate step from adding it, so a test can add others and
    // switch between them later.
    void SetUp() override
    {
        TransListFixture::SetUp();
        committee = addListCommittee();
        choose(committee);
    }
    // ID of the current committee, which the helpers take as owner of the rows they add. It is 0
    // until SetUp has run.
    long committee = 0;
};

// Looks closely at a receipts list, then walks the other kinds through a table, checking what
// differs between them: caption, type filter, plan commands and last column.
TEST_F(TransList, AFreshListShowsItsCaptionNoRowsAndItsKindsControls)
{
    fakeEntryWindows();
    frmTransList* w = open(1, committee);
    EXPECT_EQ(w->windowTitle(), "RECEIPTS LIST for FRIENDS OF ANN LEE [CNC-000123-A-001]");
    EXPECT_EQ(drive::rowCount(rows()), 0);
    EXPECT_EQ(drive::headers(rows()),
              QStringList({"UTransID", "UNameID", "#", "Name", "Name Type", "Type", "Date", "Amount"}));
    // Columns 0 and 1 carry the row's own ID and its name's ID. They are hidden from the user, but
    // other tests read them to find a row or check its name.
    EXPECT_TRUE(rows()->isColumnHidden(0) && rows()->isColumnHidden(1));
    // These three act on a row or on a filled list, so they start disabled, whereas Add and Close
    // need neither.
    for (const char* b : {"cmdEdit", "cmdDelete", "cmdRefresh"})
        EXPECT_FALSE(button(b)->isEnabled()) << b;
    EXPECT_TRUE(button("cmdAdd")->isEnabled());
    EXPECT_TRUE(button("cmdClose")->isEnabled());
    EXPECT_EQ(types()->currentText(), "All Types");
    EXPECT_FALSE(types()->isHidden());
    EXPECT_TRUE(button("cmdExemptSalePreview")->isHidden());
    EXPECT_TRUE(button("cmdShowInvalid")->isHidden());
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();

    // typeFilter says whether the type box and its label are visible, and planCommands whether the
    // Preview and Submit buttons are. The last header stands for the kind's own set of columns.
    struct Case {
        long kind;
        QString caption;
        bool typeFilter;
        bool planCommands;
        QString lastHeader;
    };
    // The transfers list needs an account to load its account texts.
    addAccount(committee, "CHK1");
    const std::vector<Case> cases{
        {2, "EXPENDITURES LIST", true, false, "Amount"},
        {3, "DEBTS LIST", true, false, "End Balance"},
        {4, "ACCOUNT TRANSFERS LIST", false, false, "Amount"},
        {6, "GOODS AND SERVICES LIST", false, false, "Amount"},
        {7, "EXEMPT SALES LIST", false, true, "Status"},
    };
    for (const Case& c : cases) {
        // The old window is dropped first, so each kind is checked on a newly built one and
        // nothing carries over from the kind before.
        list.reset();
        open(c.kind, committee);
        EXPECT_EQ(list->windowTitle(), c.caption + " for FRIENDS OF ANN LEE [CNC-000123-A-001]");
        EXPECT_EQ(types()->isHidden(), !c.typeFilter) << c.caption.toStdString();
        EXPECT_EQ(child<QLabel>(list.get(), "lblTransList_0")->isHidden(), !c.typeFilter);
        EXPECT_EQ(button("cmdExemptSalePreview")->isHidden(), !c.planCommands) << c.caption.toStdString();
        EXPECT_EQ(button("cmdExemptSaleSubmit")->isHidden(), !c.planCommands);
        // Holds for each kind in the table: where Preview is visible it is still disabled, because
        // no plan has been taken yet.
        EXPECT_FALSE(button("cmdExemptSalePreview")->isEnabled());
        EXPECT_EQ(drive::headers(rows()).last(), c.lastHeader);
    }
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();

    // Without upper-case entry the title keeps its case.
    modGlobal::gUpperCaseInput = false;
    list.reset();
    open(1, committee);
    EXPECT_EQ(list->windowTitle(), "Receipts List for FRIENDS OF ANN LEE [CNC-000123-A-001]");
}

// Here fakeEntryWindows() is left out on purpose. Add and Edit must then stay disabled, even with
// a row clicked, while listing and deleting go on working because they open no entry window.
TEST_F(TransList, WithoutItsEntryWindowAKindIsListedButNotOpened)
{
    const long r = receipt(committee, "GEN", dollars("10"), "2026-02-01");
    open(1, committee);
    EXPECT_FALSE(button("cmdAdd")->isEnabled());
    display();
    ASSERT_EQ(drive::rowCount(rows()), 1);
    drive::clickRow(rows(), 0);
    EXPECT_FALSE(button("cmdEdit")->isEnabled());
    EXPECT_FALSE(button("cmdEdit")->isHidden());
    EXPECT_TRUE(button("cmdDelete")->isEnabled());
    // A double-click normally opens the row. With no window to open it must do nothing, and
    // without a message.
    drive::doubleClickRow(rows(), 0);
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    drive::click(button("cmdDelete"));
    EXPECT_FALSE(exists("receipts", r));
}

TEST_F(TransList, StatusLineCountsTheRowsAndTotalsOneType)
{
    receipt(committee, "GEN", dollars("100.00"), "2026-01-10");
    receipt(committee, "GEN", dollars("50.50"), "2026-02-10");
    receipt(committee, "LOAN", dollars("75"), "2026-03-10");
    fakeEntryWindows();
    open(1, committee);

    drive::choose(types(), "GENERAL CONTRIBUTION");
    display();
    // The type filter drops the 75.00 loan, leaving 100.00 + 50.50 = 150.50. A total is shown only
    // when one type is chosen.
    EXPECT_EQ(status(), "2 Items Found.  Total (GENERAL CONTRIBUTION): $150.50");
    EXPECT_EQ(column("Type"), QStringList({"GENERAL CONTRIBUTION", "GENERAL CONTRIBUTION"}));

    drive::choose(types(), "All Types");
    display();
    // The two spaces after the full stop belong to the text even when no total follows, so the
    // comparison must keep them.
    EXPECT_EQ(status(), "3 Items Found.  ");
    EXPECT_EQ(column("Amount"), QStringList({"$100.00", "$50.50", "$75.00"}));

    // Two short ways of typing a date are tried, one with slashes and a two-digit year, the other
    // as eight digits. Both are rewritten as MM/DD/YYYY once the focus leaves the box, which is
    // why leaveTo() comes before the checks.
    drive::retype(dateBox("txtDateStart"), "2/1/26");
    drive::retype(dateBox("txtDateEnd"), "02282026");
    drive::leaveTo(rows());
    EXPECT_EQ(dateBox("txtDateStart")->text(), "02/01/2026");
    EXPECT_EQ(dateBox("txtDateEnd")->text(), "02/28/2026");
    display();
    // Of the receipts of January 10, February 10 and March 10 only the middle one lies between
    // 02/01 and 02/28.
    EXPECT_EQ(status(), "1 Item Found.  ");
    EXPECT_EQ(column("Date"), QStringList({"02/10/2026"}));

    // Nothing found: the list empties, the buttons stay as they were.
    drive::clickRow(rows(), 0);
    ASSERT_TRUE(button("cmdEdit")->isEnabled());
    // The end date is still 02/28/2026, so a start in 2030 leaves a range that no row can match.
    drive::retype(dateBox("txtDateStart"), "01/01/2030");
    display();
    EXPECT_EQ(status(), "0 Items Found.  ");
    EXPECT_EQ(drive::rowCount(rows()), 0);
    EXPECT_TRUE(button("cmdEdit")->isEnabled());
    EXPECT_TRUE(button("cmdRefresh")->isEnabled());

    // Clear empties the list and the status line and chooses All Types again.
    drive::choose(types(), "LOAN PROCEEDS");
    drive::click(button("cmdRefresh"));
    EXPECT_EQ(status(), "");
    EXPECT_EQ(types()->currentText(), "All Types");
    EXPECT_FALSE(button("cmdEdit")->isEnabled());
}

TEST_F(TransList, TheTypeTotalIsExactToTheCent)
{
    // Three tenths that a double would not add up to exactly.
    for (int i = 0; i < 3; ++i)
        receipt(committee, "GEN", dollars("0.10"), "2026-01-10");
    // The sum is 3 x 0.10 = 0.30 plus 922,337,203,685.47, which makes 922,337,203,685.77. Small
    // and very large amounts are mixed so that a loss in the last digits would show in the cents.
    receipt(committee, "GEN", dollars("922337203685.47"), "2026-01-11");
    open(1, committee);
    drive::choose(types(), "GENERAL CONTRIBUTION");
    display();
    EXPECT_EQ(status(), "4 Items Found.  Total (GENERAL CONTRIBUTION): $922,337,203,685.77");
}

// Expected balance for the first two debts: opening balance, plus what was incurred up to and
// including today, less the payments linked to the debt. For PRINT SHOP that is 100 + 30 - 40 =
// 90, and SIGN CO comes to the same by the opposite kind of payment.
TEST_F(TransList, DebtsShowTheirBalanceUpToTodayWhateverTheDateRange)
{
    // Today is 06/15/2026.
    const long by = debt(committee, "BY", dollars("100.00"), "2026-03-01", addName("PRINT SHOP"));
    // The pair tests the boundary: the 30.00 dated today counts, and the 20.00 dated tomorrow does
    // not.
    incurred(committee, by, dollars("30.00"), "2026-06-15");
    incurred(committee, by, dollars("20.00"), "2026-06-16");
    // A debt the committee owes is paid down by expenditures of type DEBT, while one owed to it is
    // paid down by receipts of type DEBT. The debt_link column ties the payment to its debt.
    expenditure(committee, "DEBT", dollars("40.00"), "2026-06-01", 0, {{"debt_link", by}});
    // A receipt of type DEBT does not pay a debt owed by the committee.
    receipt(committee, "DEBT", dollars("5.00"), "2026-06-01", 0, {{"debt_link", by}});

    const long to = debt(committee, "TO", dollars("100.00"), "2026-05-01", addName("SIGN CO"));
    incurred(committee, to, dollars("30.00"), "2026-06-15");
    incurred(committee, to, dollars("20.00"), "2026-06-16");
    receipt(committee, "DEBT", dollars("40.00"), "2026-06-02", 0, {{"debt_link", to}});
    // A payment of another type does not count.
    receipt(committee, "GEN", dollars("9.00"), "2026-06-02", 0, {{"debt_link", to}});

    // A null opening balance, not merely a zero one. The debt must still be listed, and its
    // balance must show as $.00 and not as an empty cell.
    const long bare = debt(committee, "BY", Currency(), "2026-04-01", addName("ANOTHER VENDOR"), {{"begin_balance", Value()}});
    (void)bare;

    open(3, committee);
    display();
    // The order is by name: ANOTHER VENDOR was added last and SIGN CO has the latest date, yet
    // neither fact decides its place.
    EXPECT_EQ(column("Name"), QStringList({"ANOTHER VENDOR", "PRINT SHOP", "SIGN CO"}));
    EXPECT_EQ(column("End Balance"), QStringList({"$.00", "$90.00", "$90.00"}));
    EXPECT_EQ(column("Date"), QStringList({"04/01/2026", "03/01/2026", "05/01/2026"}));

    // The range selects on the start date and leaves the balances alone.
    drive::retype(dateBox("txtDateStart"), "04/15/2026");
    display();
    EXPECT_EQ(column("Name"), QStringList({"SIGN CO"}));
    EXPECT_EQ(column("End Balance"), QStringList({"$90.00"}));
    drive::choose(types(), "DEBT OWED TO THE COMMITTEE");
    // An empty start date removes the lower bound. The debts of March and April are in range
    // again, so it is the type filter alone that now leaves one row.
    drive::retype(dateBox("txtDateStart"), "");
    display();
    EXPECT_EQ(status(), "1 Item Found.  Total (DEBT OWED TO THE COMMITTEE): $90.00");
}

TEST_F(TransList, TheTypeFilterOffersWhatTheCommitteeMayEnter)
{
    // Adds two awkward types: ZZZ has no description and must be offered under a text built from
    // its code, and OLD expired in 2000 but must still be offered. The zeros in the three
    // restriction columns keep both open to an ordinary state committee.
    exec("INSERT INTO lk_receipt_type (Code, \"Desc\", Sequence, effective_date, expire_date, for_pac_only, for_fed_only, "
         "for_lef_only) VALUES ('ZZZ', NULL, 50, '1990-01-01', NULL, 0, 0, 0), "
         "('OLD', 'AN EXPIRED TYPE', 51, '1990-01-01', '2000-01-01', 0, 0, 0)");
    // A committee's type, level and parent entity together decide the entries. Only the entries
    // named in a case are checked, so further lookup rows do not break the test.
    struct Case {
        const char* what;
        long kind;
        QString type, level;
        bool parentPAC;
        QStringList offered, notOffered;
    };
    const std::vector<Case> cases{
        {"federal receipts", 1, "CNC", "F", false, {"GENERAL CONTRIBUTION", "LOAN PROCEEDS"},
         {"GOODS AND SERVICES EVENT RECEIPT", "DONATION", "Legal Expense Fund - Other Sources"}},
        {"a PAC with a parent entity", 1, "PAC", "S", true, {"ADMINISTRATIVE SUPPORT", "GOODS AND SERVICES EVENT RECEIPT"},
         {"DONATION"}},
        {"state receipts", 1, "CNC", "S", false,
         {"GENERAL CONTRIBUTION", "GOODS AND SERVICES EVENT RECEIPT", "(unknown description) ref code: ZZZ", "AN EXPIRED TYPE"},
         {"ADMINISTRATIVE SUPPORT", "DONATION", "Legal Expense Fund - Other Sources"}},
        {"a legal expense fund", 1, "LEF", "S", false, {"Legal Expense Fund - Other Sources"}, {"DONATION"}},
        {"an IXE entity", 1, "IXE", "S", false, {"DONATION"}, {"GENERAL CONTRIBUTION"}},
        {"a 527 entity's expenditures", 2, "527", "S", false, {"INDEPENDENT EXPENDITURE"}, {"OPERATING EXPENDITURE"}},
        {"federal expenditures", 2, "CNC", "F", false, {"OPERATING EXPENDITURE"}, {"INDEPENDENT EXPENDITURE"}},
        {"state expenditures", 2, "CNC", "S", false, {"INDEPENDENT EXPENDITURE", "OPERATING EXPENDITURE"}, {}},
        {"an IXE entity's debts", 3, "IXE", "S", false, {}, {"DEBT OWED BY THE COMMITTEE"}},
        {"debts", 3, "CNC", "S", false, {"DEBT OWED BY THE COMMITTEE", "DEBT OWED TO THE COMMITTEE"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long id = addListCommittee("C " + QString(c.what), c.type, c.level, {{"pac_type_code", c.parentPAC ? "PE" : ""}});
        // The parent case needs both parts: the PE code on the committee and an officer row
        // flagged as parent entity. The table sets them together, so it does not show what either
        // does alone.
        if (c.parentPAC)
            addOfficerRow(id, "ORG", addName("UNION LOCAL"), {{"is_parent_entity", true}});
        choose(id);
        list.reset();
        open(c.kind, id);
        const QStringList offered = drive::items(types());
        EXPECT_EQ(offered.value(0), "All Types");
        for (const QString& t : c.offered)
            EXPECT_TRUE(offered.contains(t)) << t.toStdString() << " missing from " << offered.join(" | ").toStdString();
        for (const QString& t : c.notOffered)
            EXPECT_FALSE(offered.contains(t)) << t.toStdString() << " offered";
    }
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();

    // The code behind an entry without a description is what a row of that type shows.
    receipt(committee, "ZZZ", dollars("1"), "2026-01-01");
    // The loop left its last committee current, so the first one has to be chosen again before its
    // list is opened.
    choose(committee);
    list.reset();
    open(1, committee);
    display();
    EXPECT_EQ(column("Type"), QStringList({"ZZZ"}));
}

TEST_F(TransList, RowsShowTheirNamesAndSortByValue)
{
    const long org = addName("ACME WIDGETS", true, {{"name_type_code", "ORG"}});
    // With the suffix code * the name takes its suffix from suffix_desc, which gives JOHN Q SMITH
    // ESQUIRE.
    const long person = addPerson("JOHN", "SMITH", {{"middle_name", "Q"}, {"suffix_code", "*"}, {"suffix_desc", "ESQUIRE"},
                                                    {"name_type_code", "IND"}});
    receipt(committee, "GEN", dollars("2"), "2003-12-31", org);
    receipt(committee, "GEN", dollars("10"), "2004-01-05", person);
    // The amounts and dates are picked so that sorting them as text would fail: $1,234.50 would
    // come before $10.00 and $2.00, and 12/31/2003 would come after both dates in 2004.
    receipt(committee, "GEN", dollars("1234.5"), "2004-01-06");
    open(1, committee);
    display();
    // Sorted by name: the row without one first.
    EXPECT_EQ(column("Name"), QStringList({"", "ACME WIDGETS", "JOHN Q SMITH ESQUIRE"}));
    EXPECT_EQ(column("Name Type"), QStringList({"", "ORG", "IND"}));
    EXPECT_EQ(column("#"), QStringList({"1", "2", "3"}));
    // The hidden name ID is an empty cell for a row without a name, not a 0.
    EXPECT_EQ(drive::cells(rows(), 1), QStringList({"", QString::number(org), QString::number(person)}));

    const int amount = int(drive::headers(rows()).indexOf("Amount"));
    const int date = int(drive::headers(rows()).indexOf("Date"));
    // The direction expected alternates from click to click even when the column changes: Amount
    // up, Amount down, Date up, # down, and then # up after the list is filled again. Adding or
    // removing a click here changes what the later checks must expect.
    drive::clickHeader(rows(), amount);
    EXPECT_EQ(column("Amount"), QStringList({"$2.00", "$10.00", "$1,234.50"}));
    drive::clickHeader(rows(), amount);
    EXPECT_EQ(column("Amount"), QStringList({"$1,234.50", "$10.00", "$2.00"}));
    drive::clickHeader(rows(), date);
    EXPECT_EQ(column("Date"), QStringList({"12/31/2003", "01/05/2004", "01/06/2004"}));
    drive::clickHeader(rows(), int(drive::headers(rows()).indexOf("#")));
    EXPECT_EQ(column("#"), QStringList({"3", "2", "1"}));
    // Eight more rows make eleven, so that # reaches two digits. As text, 10 and 11 would sort
    // ahead of 2.
    for (int i = 0; i < 8; ++i)
        receipt(committee, "GEN", dollars("1"), "2005-01-01");
    display();
    drive::clickHeader(rows(), int(drive::headers(rows()).indexOf("#")));
    EXPECT_EQ(column("#").mid(0, 3), QStringList({"1", "2", "3"})) << "2 before 10";
    EXPECT_EQ(column("#").last(), "11");
}

TEST_F(TransList, PlansShowTheirStatusAndTransfersTheirAccounts)
{
    // The four plans cover the cases of the status cell. Without a Status value the submit date
    // decides between Not Submitted and Submitted; A and D give Approved and Denied, the latter
    // here without any submit date. The leading letters fix the order of the rows.
    plan(committee, "A PLAN NOT SENT");
    plan(committee, "B PLAN SENT", {{"submit_date", "2026-02-01"}});
    plan(committee, "C PLAN APPROVED", {{"Status", "A"}, {"submit_date", "2026-02-01"}});
    plan(committee, "D PLAN DENIED", {{"Status", "D"}});
    open(7, committee);
    display();
    EXPECT_EQ(column("Status"), QStringList({"Not Submitted", "Submitted", "Approved", "Denied"}));
    EXPECT_EQ(column("Date From").value(0), "01/01/2026");
    EXPECT_EQ(column("Date To").value(0), "12/31/2026");
    EXPECT_EQ(status(), "4 Items Found.  ");

    addAccount(committee, "CHK1", {{"owner_name", "FRIENDS OF ANN LEE"}});
    // An owner name of only a space counts as none, so the FROM part is left out of the account's
    // text.
    addAccount(committee, "SAV1", {{"account_type", "SAVINGS"}, {"account_number", "99"}, {"owner_name", " "}});
    transfer(committee, "SAV1", "CHK1", dollars("5"), "2026-03-02");
    transfer(committee, "CHK1", "SAV1", dollars("7"), "2026-03-03");
    // No account has the code GONE. The transfer must still be listed, with an empty text in place
    // of the account.
    transfer(committee, "CHK1", "GONE", dollars("8"), "2026-03-01");
    list.reset();
    open(4, committee);
    display();
    // Rows are ordered by the text of the From account. The two CHK1 rows do not keep the order
    // they were added in: the $8.00 transfer comes first although it was added last.
    EXPECT_EQ(column("Account Code From"),
              QStringList({"CHK1 [CHECKING (1234) FROM FRIENDS OF ANN LEE]", "CHK1 [CHECKING (1234) FROM FRIENDS OF ANN LEE]",
                           "SAV1 [SAVINGS (99)]"}));
    EXPECT_EQ(column("Account Code To"), QStringList({"", "SAV1 [SAVINGS (99)]", "CHK1 [CHECKING (1234) FROM FRIENDS OF ANN LEE]"}));
    EXPECT_EQ(column("Amount"), QStringList({"$8.00", "$7.00", "$5.00"}));
}

// The amounts serve as labels, since each receipt has its own. Only $1.00 and $5.00 may remain:
// the others belong to another committee, expire today, are deleted, or take effect tomorrow. An
// expiry date of today already excludes a row, whereas an effective date of today includes it
// whatever the hour.
TEST_F(TransList, ListsOnlyTheCommitteesCurrentRows)
{
    const long other = addListCommittee("ANOTHER COMMITTEE");
    receipt(committee, "GEN", dollars("1"), "2026-01-01");
    receipt(other, "GEN", dollars("2"), "2026-01-01");
    receipt(committee, "GEN", dollars("3"), "2026-01-01", 0, {{"date_expire", "2026-06-15"}});   // expired today
    receipt(committee, "GEN", dollars("4"), "2026-01-01", 0, {{"date_deleted", "2026-01-02"}});
    receipt(committee, "GEN", dollars("5"), "2026-01-01", 0, {{"Date_effective", "2026-06-15 23:00:00"}});   // today, late
    receipt(committee, "GEN", dollars("6"), "2026-01-01", 0, {{"Date_effective", "2026-06-16"}});
    open(1, committee);
    display();
    EXPECT_EQ(column("Amount"), QStringList({"$1.00", "$5.00"}));
}

// Follows the button for credit-card expenditures through its life: hidden with none, counting
// three, counting down as each is corrected, and hidden again after the last, when the full list
// returns.
TEST_F(TransList, TheCreditCardListShowsOnlyThoseAndReturnsWhenTheLastIsCorrected)
{
    open(2, committee);
    EXPECT_TRUE(button("cmdShowInvalid")->isHidden()) << "no credit-card expenditure";

    long last = 0;
    for (const char* amount : {"1", "2", "3"})
        last = expenditure(committee, "OPER", dollars(amount), "2026-01-05", 0, {{"payment_form", "CCD"}});
    // This one has no credit-card payment form. It must stay out of the count and the invalid-only
    // list, and be back in the full list at the end.
    expenditure(committee, "OPER", dollars("9"), "2026-01-05");
    // The entry window corrects the row it was opened for.
    fakeEntryWindows([this](const Opened& o) {
        // Runs in place of the entry window. The row stops being a credit-card one before the list
        // reloads, so each Edit lowers the count by one.
        exec("UPDATE expenditures SET payment_form = 'CHK' WHERE unique_id = ?", {o["ExpenditureID"].toLongLong()});
    });
    list.reset();
    open(2, committee);
    QPushButton* invalid = button("cmdShowInvalid");
    ASSERT_FALSE(invalid->isHidden());
    EXPECT_EQ(invalid->text(), "Show &Invalid Expenditures [3]");
    EXPECT_EQ(invalid->toolTip(), "Show expenditures with invalid forms of payment (credit card).");
    // The choice of type has to survive the invalid-only list. That list shows no total for it,
    // but the full list does on its return: 1 + 2 + 3 + 9 = 15.00.
    drive::choose(types(), "OPERATING EXPENDITURE");
    drive::click(invalid);
    EXPECT_EQ(status(), "3 Items Found. [Invalid List Only]");
    EXPECT_EQ(column("Amount"), QStringList({"$1.00", "$2.00", "$3.00"}));
    EXPECT_EQ(drive::headers(rows()).size(), 8);

    // Corrected one by one, the list stays invalid-only while any is left.
    for (int left = 2; left >= 0; --left) {
        // Each reload loses the highlight, so a row must be clicked again before every Edit. Row 0
        // always exists here, since the last pass starts with one row left.
        drive::clickRow(rows(), 0);
        drive::click(button("cmdEdit"));
        if (left > 0) {
            EXPECT_EQ(status(), QString("%1 Item%2 Found. [Invalid List Only]").arg(left).arg(left == 1 ? "" : "s"));
            EXPECT_EQ(invalid->text(), QString("Show &Invalid Expenditures [%1]").arg(left));
        }
    }
    EXPECT_TRUE(invalid->isHidden());
    EXPECT_EQ(drive::rowCount(rows()), 4) << "back to the full list";
    EXPECT_EQ(status(), "4 Items Found.  Total (OPERATING EXPENDITURE): $15.00");
    (void)last;
}

// A credit-card check that cannot read the books says so once as the list opens; the button stays
// hidden, and the list itself is listed as before.
TEST_F(TransList, ACreditCardCheckThatCannotReadTheBooksSaysSo)
{
    expenditure(committee, "OPER", dollars("1"), "2026-01-05", 0, {{"payment_form", "CCD"}});
    // Only a read whose SQL holds both fragments is refused. Rewording that query would make the
    // test stop refusing anything, and the wait for one message would then fail.
    twtest::RefusingConnection::install({}, [](const QString& sql, const std::vector<Value>&) {
        return sql.contains("payment_form = 'CCD'") && sql.contains("problem_count") ? twtest::ReadFault::AtFirstStep
                                                                                      : twtest::ReadFault::None;
    });
    // Both connections are set up again after the install, so that the list reads through the
    // refusing kind.
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false));
    open(2, committee);
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error checking the forms of payment of the expenditures.\r\n"));
    EXPECT_TRUE(boxes->shown[0].text.contains("disk I/O error")) << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(button("cmdShowInvalid")->isHidden());
    display();
    EXPECT_EQ(column("Amount"), QStringList({"$1.00"}));
}

// A read of the list that the books refuse says so in its box, never a list that found nothing: the
// rows themselves (no "0 Items Found."), the transfers' accounts, and the events' sums, which then
// write nothing.
TEST_F(TransList, AReadTheBooksRefuseSaysSoAndIsNoListThatFoundNothing)
{
    receipt(committee, "GEN", dollars("10"), "2026-02-01");
    // The event's stored 999 differs from the 10.00 its receipt would give, so any write of the
    // sums would be noticed.
    const long e = event(committee, "2026-03-01", "2026-03-01", {{"Amount", dollars("999")}});
    receipt(committee, "GNS", dollars("10.00"), "2026-03-01", 0, {{"gns_link", e}});
    addAccount(committee, "CHK1");
    addAccount(committee, "SAV1");
    transfer(committee, "SAV1", "CHK1", dollars("5"), "2026-03-02");
    fakeEntryWindows();
    struct Case {
        long kind;
        const char* sql;   // a part of the refused read's SQL
        bool atOpen;       // refused as the list opens, else by Display
        const char* message;
        const char* procedure;
    };
    const Case cases[] = {
        {1, "SELECT TR.unique_id AS utrans_id", false, "Error retrieving transaction list.", "[frmTransList.cmdDisplay_Click]"},
        {4, "SELECT TR.unique_id AS utrans_id", false, "Error retrieving transaction list.", "[frmTransList.cmdDisplay_Click]"},
        {4, "SELECT account_code, owner_name, account_type, account_number", true, "Error retrieving lookup data.",
         "[frmTransList.LoadTransTypeCombo]"},
        {6, "AS receipts_sum FROM gns G", true, "Error retrieving goods and services sum amounts.", "[frmTransList.UpdateGnSSums]"},
        {1, "SELECT 1 AS LoadSection, Code, \"Desc\", Sequence FROM", true, "Error retrieving lookup data.",
         "[frmTransList.LoadTransTypeCombo]"},
    };
    // Each read is refused in two ways, at once and after one row has been delivered. The second
    // makes sure that a half-read result is not shown as a complete list.
    for (const twtest::ReadFault fault : {twtest::ReadFault::AtFirstStep, twtest::ReadFault::AfterFirstRow}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(QString("%1 %2 %3").arg(k.kind).arg(k.sql).arg(int(fault)).toStdString());
            list.reset();
            boxes->clear();
            // Opening a list normally rewrites the event sums, so the earlier cases have replaced
            // the 999. It is put back before every case, or the check for kind 6 would compare
            // against a changed amount.
            exec("UPDATE gns SET Amount = ?", {dollars("999")});
            // A read made as the list opens must be refused beforehand. For the others the list is
            // first filled normally, so that there are rows which the refused second Display has
            // to remove.
            if (k.atOpen)
                failReads(k.sql, fault);
            open(k.kind, committee);
            if (!k.atOpen) {
                display();
                EXPECT_GE(drive::rowCount(rows()), 1);
                failReads(k.sql, fault);
                drive::accessKey(list.get(), u's');   // Di&splay
            }
            EXPECT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
            // A loop and not an index, because EXPECT_EQ lets the test go on: with no box shown,
            // reading the first one would go out of bounds.
            for (const auto& b : boxes->shown) {
                EXPECT_EQ(b.title, "Tarnwick Error Notification");
                EXPECT_TRUE(b.text.startsWith(QString(k.message) + "\r\n")) << boxTexts().toStdString();
                EXPECT_TRUE(b.text.contains(k.procedure)) << boxTexts().toStdString();
                EXPECT_TRUE(b.text.contains("disk I/O error")) << boxTexts().toStdString();
            }
            if (!k.atOpen) {
                EXPECT_EQ(drive::rowCount(rows()), 0);
                EXPECT_FALSE(status().contains("Found")) << status().toStdString();
            }
            if (k.kind == 6)
                EXPECT_EQ(scalar("SELECT Amount FROM gns WHERE unique_id = ?", {e}).toCurrency(), dollars("999"));
            // Without this the refusal would carry over and also hit the opening of the next case.
            twtest::RefusingConnection::failsReads() = {};
        }
    }
}

// Tells apart two things the list keeps: the highlighted row and the row last taken. Display
// clears the first but not the second, so Edit stays enabled, yet it refuses to open anything
// until a row is highlighted again.
TEST_F(TransList, TheRememberedRowChangesOnlyOnAClickAnArrowKeyOrClear)
{
    const long a = receipt(committee, "GEN", dollars("1"), "2026-01-01", addName("ALPHA"));
    const long b = receipt(committee, "GEN", dollars("2"), "2026-01-02", addName("BRAVO"));
    fakeEntryWindows();
    open(1, committee);
    display();
    drive::clickRow(rows(), 1);
    display();
    // No row is highlighted, but the one taken is remembered.
    EXPECT_EQ(modLvwAPI::SelectedRow(rows()), -1);
    EXPECT_TRUE(button("cmdEdit")->isEnabled());
    drive::click(button("cmdEdit"));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].text, "A transaction must be selected first.");
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick");
    EXPECT_TRUE(opened.empty());

    // An arrow key takes the row it moves to.
    drive::clickRow(rows(), 1);
    drive::arrowKey(rows(), Qt::Key_Up);
    drive::click(button("cmdEdit"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["ReceiptID"].toLongLong(), a);
    drive::arrowKey(rows(), Qt::Key_Down);
    drive::doubleClickRow(rows(), 1);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1]["ReceiptID"].toLongLong(), b);
    EXPECT_EQ(opened[1]["Mode"].toInt(), 2);
    // The one box is still that of the refused Edit; the later openings added none.
    EXPECT_TRUE(boxes->shown.size() == 1) << boxTexts().toStdString();
}

// Fixes what is handed to the entry window. Adding passes a mode of 1, the committee and the code
// of the chosen type but no row ID; editing passes a mode of 2, the row's ID and its name's ID but
// no type.
TEST_F(TransList, AddAndEditGiveTheEntryWindowWhatItNeedsAndTheListReloads)
{
    const long name = addPerson("ANN", "LEE");
    const long r = receipt(committee, "LOAN", dollars("500"), "2026-01-01", name);
    fakeEntryWindows([this](const Opened& o) {
        if (o["Mode"].toInt() == 1)   // the new receipt is saved
            receipt(committee, "LOAN", dollars("250"), "2026-02-01");
    });
    open(1, committee);
    drive::choose(types(), "LOAN PROCEEDS");
    drive::click(button("cmdAdd"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].window, "frmReceipt");
    EXPECT_EQ(opened[0]["Mode"].toInt(), 1);
    EXPECT_EQ(opened[0]["ReceiptType"].toString(), "LOAN");
    EXPECT_EQ(opened[0]["CommitteeID"].toLongLong(), committee);
    EXPECT_FALSE(opened[0].has("ReceiptID"));
    EXPECT_EQ(opened[0].owner, list.get());
    EXPECT_EQ(drive::rowCount(rows()), 2) << "the list reloads when the window closes";

    // The row is looked up by its ID in hidden column 0, because the reload has added a second
    // receipt and the position of the first is no longer certain.
    drive::clickRow(rows(), drive::rowOf(rows(), 0, QString::number(r)));
    drive::click(button("cmdEdit"));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1]["Mode"].toInt(), 2);
    EXPECT_EQ(opened[1]["ReceiptID"].toLongLong(), r);
    EXPECT_EQ(opened[1]["NameID"].toLongLong(), name);
    EXPECT_FALSE(opened[1].has("ReceiptType"));

    // All Types gives the new row an empty type.
    drive::choose(types(), "All Types");
    drive::click(button("cmdAdd"));
    EXPECT_EQ(opened.back()["ReceiptType"].toString(), "");

    // The goods-and-services list passes nothing more when adding; a row without a name passes 0.
    const long e = event(committee, "2026-03-01", "2026-03-02");
    list.reset();
    open(6, committee);
    drive::click(button("cmdAdd"));
    EXPECT_EQ(opened.back().window, "frmGnS");
    EXPECT_EQ(opened.back().props.size(), 2u) << "Mode and CommitteeID only";
    display();
    drive::clickRow(rows(), 0);
    drive::click(button("cmdEdit"));
    EXPECT_EQ(opened.back()["GnSID"].toLongLong(), e);
    EXPECT_EQ(opened.back()["NameID"].toLongLong(), 0);
}

// The third argument of open() is the mode, and 3 means view only: the Add button turns into View,
// while Edit and Delete are hidden. Unlike Edit, View works from the remembered row and needs no
// highlight.
TEST_F(TransList, AViewOnlyTransfersListOpensRowsInViewMode)
{
    addAccount(committee, "CHK1");
    const long t = transfer(committee, "CHK1", "CHK1", dollars("5"), "2026-03-02");
    fakeEntryWindows();
    open(4, committee, 3);
    EXPECT_EQ(button("cmdAdd")->text(), "&View");
    EXPECT_TRUE(button("cmdEdit")->isHidden());
    EXPECT_TRUE(button("cmdDelete")->isHidden());
    // Nothing taken yet.
    drive::click(button("cmdAdd"));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].text, "A transaction must be selected first.");

    display();
    drive::doubleClickRow(rows(), 0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].window, "frmTransfer");
    EXPECT_EQ(opened[0]["Mode"].toInt(), 3);
    EXPECT_EQ(opened[0]["TransferID"].toLongLong(), t);

    // "&View" opens the remembered row although none is highlighted; a click below the rows forgets it.
    display();
    drive::click(button("cmdAdd"));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1]["TransferID"].toLongLong(), t);
    // Clicking the empty area forgets the row, so the next View opens nothing and shows a second
    // message.
    drive::clickEmpty(rows());
    drive::click(button("cmdAdd"));
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(boxes->shown.size(), 2u);

    // A normal transfers list adds with the ID last taken: 0 after Clear.
    list.reset();
    open(4, committee);
    display();
    drive::clickRow(rows(), 0);
    drive::click(button("cmdAdd"));
    EXPECT_EQ(opened.back()["Mode"].toInt(), 1);
    // Adding a transfer passes along the ID of the row last taken, unlike adding a receipt, which
    // passes none. The mode of 1 is what marks it as a new row.
    EXPECT_EQ(opened.back()["TransferID"].toLongLong(), t);
    drive::click(button("cmdRefresh"));
    drive::click(button("cmdAdd"));
    EXPECT_EQ(opened.back()["TransferID"].toLongLong(), 0);
}

TEST_F(TransList, AnotherCommitteeLoadsTheListAgainAndTheSameOneOnlyBringsItForward)
{
    receipt(committee, "GEN", dollars("1"), "2026-01-01");
    const long other = addListCommittee("COMMITTEE TWO", "CNC", "S", {{"tav_id", "CNC-000999-A-001"}});
    receipt(other, "GEN", dollars("2"), "2026-01-01");
    receipt(other, "GEN", dollars("3"), "2026-01-01");
    open(1, committee);
    // The typed date works as a marker: it survives if the list is only brought forward and is
    // gone if the list has loaded again.
    drive::retype(dateBox("txtDateStart"), "01/01/2026");
    display();
    ASSERT_EQ(drive::rowCount(rows()), 1);

    // Opened again for the same committee: as it was.
    open(1, committee);
    EXPECT_EQ(drive::rowCount(rows()), 1);
    EXPECT_EQ(dateBox("txtDateStart")->text(), "01/01/2026");

    // Another committee chosen while the list is open: it loads again when it comes to the front.
    choose(other);
    // The activation is sent by hand, so the test does not depend on a window manager giving the
    // list focus. Processing events afterwards lets anything queued by it finish before the
    // checks.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(list.get(), &activate);
    QApplication::processEvents();
    EXPECT_EQ(list->windowTitle(), "RECEIPTS LIST for COMMITTEE TWO [CNC-000999-A-001]");
    EXPECT_EQ(drive::rowCount(rows()), 0);
    EXPECT_EQ(list->CommitteeID(), other);
    EXPECT_EQ(dateBox("txtDateStart")->text(), "");
    display();
    EXPECT_EQ(status(), "2 Items Found.  ");

    // The main window opening it for another committee loads it again too.
    choose(committee);
    open(1, committee);
    EXPECT_EQ(list->windowTitle(), "RECEIPTS LIST for FRIENDS OF ANN LEE [CNC-000123-A-001]");
    EXPECT_EQ(drive::rowCount(rows()), 0);

    // With no committee chosen there is nothing to list: the list closes.
    CurrentCommittee::Set(-1, QString());
    QApplication::sendEvent(list.get(), &activate);
    QApplication::processEvents();
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(list->IsLoaded());
}

TEST_F(TransList, ClosingUnloadsAndOpeningAgainStartsAfresh)
{
    receipt(committee, "GEN", dollars("1"), "2026-01-01");
    open(1, committee);
    // The spy must be attached before Close is clicked, or the signal would be missed. One close
    // has to give exactly one signal.
    drive::SignalSpy unloaded(*list, "Unloaded");
    drive::retype(dateBox("txtDateEnd"), "12/31/2026");
    display();
    drive::click(button("cmdClose"));
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_FALSE(list->isVisible());
    // The list is not reset here, so this loads the closed window again. Rows and dates must be
    // gone although the window itself was kept.
    open(1, committee);
    EXPECT_EQ(drive::rowCount(rows()), 0);
    EXPECT_EQ(dateBox("txtDateEnd")->text(), "");
    EXPECT_EQ(list->minimumSize().width() >= 618, true);
}

TEST_F(TransList, TheListGrowsWithTheWindowAndNeverShrinksBelowItsSizeAtLoad)
{
    open(1, committee);
    const QSize atLoad = list->minimumSize();
    EXPECT_GE(atLoad.width(), 618);
    // Widths in twentieths of the list's width: 1.5, 6, 2.25, 3.5 and 2.75 before the amount (which
    // the list stretches to its edge).
    int columns = 0;
    for (int c = 0; c < 7; ++c)
        columns += rows()->isColumnHidden(c) ? 0 : rows()->columnWidth(c);
    // The five visible widths add up to 1.5 + 6 + 2.25 + 3.5 + 2.75 = 16 twentieths. The loop
    // stops before column 7, the amount, and the tolerance of 4 pixels allows for rounding in each
    // column.
    EXPECT_NEAR(columns, rows()->width() * 16 / 20, 4);
    EXPECT_NEAR(rows()->columnWidth(3), rows()->width() * 6 / 20, 2) << "Name";

    // Half the size is below the minimum set at load, so the window has to stay exactly at that
    // minimum.
    list->resize(atLoad.width() / 2, atLoad.height() / 2);
    QApplication::processEvents();
    EXPECT_EQ(list->size(), atLoad);
    list->resize(atLoad.width() + 300, atLoad.height() + 200);
    QApplication::processEvents();
    const QRect close = button("cmdClose")->geometry(), add = button("cmdAdd")->geometry();
    EXPECT_GT(close.right(), list->width() - 30) << "Close at the right";
    EXPECT_EQ(close.top(), add.top()) << "one command row";
    EXPECT_GT(add.bottom(), list->height() - 60) << "the command row at the bottom";
    QWidget* frame = child<QWidget>(list.get(), "grpSort");
    EXPECT_GT(button("cmdDisplay")->geometry().right(), frame->width() - 30) << "Display at the right of the filters";
    EXPECT_GT(rows()->height(), 300) << "the list takes the height";
}

TEST_F(TransList, ErrorsAreShownAndNeverLeaveTheWindow)
{
    // No current committee object: the type list cannot be read, the window still opens.
    modGlobal::gCommitteeInfo.reset();
    open(1, committee);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving lookup data.")) << boxTexts().toStdString();
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(button("cmdRefresh")->isEnabled()) << "the list was cleared all the same";
    EXPECT_GE(list->minimumSize().height(), 300);

    // A lost connection while listing.
    choose(committee);
    list.reset();
    open(1, committee);
    boxes->clear();
    // The connection is kept aside and put back straight after display(), ahead of the ASSERT
    // below. A failed ASSERT leaves the test at once and would otherwise leave the global without
    // a connection.
    auto kept = modGlobal::gDBConnection1;
    modGlobal::gDBConnection1.reset();
    display();
    modGlobal::gDBConnection1 = kept;
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving transaction list.")) << boxTexts().toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmTransList.cmdDisplay_Click]")) << boxTexts().toStdString();
}

// Current receipts linked to an event count whatever their type, here 10.00 of GNS and 2.125 of
// GEN. That makes 12.125, stored as 12.13 because the half cent is rounded up. The expired receipt
// of 50 is left out, and the expired event keeps its 7 although a current receipt is linked to it.
TEST_F(TransList, EveryLoadSetsEachCurrentEventToTheSumOfItsCurrentReceipts)
{
    const long e1 = event(committee, "2026-03-01", "2026-03-01", {{"Amount", dollars("999")}});
    const long e2 = event(committee, "2026-04-01", "2026-04-01", {{"Amount", dollars("5")}});
    const long expired = event(committee, "2020-04-01", "2020-04-01", {{"Amount", dollars("7")}, {"date_expire", "2021-01-01"}});
    receipt(committee, "GNS", dollars("10.00"), "2026-03-01", 0, {{"gns_link", e1}});
    receipt(committee, "GEN", dollars("2.125"), "2026-03-01", 0, {{"gns_link", e1}});
    receipt(committee, "GNS", dollars("50"), "2026-03-01", 0, {{"gns_link", e1}, {"date_expire", "2026-01-01"}});
    receipt(committee, "GNS", dollars("3"), "2020-04-01", 0, {{"gns_link", expired}});
    auto amount = [this](long id) { return scalar("SELECT Amount FROM gns WHERE unique_id = ?", {id}).toCurrency(); };

    // A view-only list writes nothing.
    open(1, committee, 3);
    EXPECT_EQ(amount(e1), dollars("999"));
    list.reset();
    // A receipts list is opened, not the goods-and-services one: the sums are brought up to date
    // by loading either kind.
    open(1, committee);
    EXPECT_EQ(amount(e1), dollars("12.13")) << "in whole cents as the money format shows it";
    EXPECT_EQ(amount(e2), Currency()) << "no current receipt";
    EXPECT_EQ(amount(expired), dollars("7"));
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();

    // A pass that cannot write one event keeps none of its changes and the list opens all the same.
    exec("UPDATE gns SET Amount = ?", {dollars("1")});
    // The trigger refuses the update of e2 only. The first event would become 12.13 on its own, so
    // finding 1 there shows that the whole pass was undone together.
    exec(QString("CREATE TRIGGER no_write BEFORE UPDATE ON gns WHEN new.unique_id = %1 BEGIN SELECT RAISE(ABORT, 'locked'); END")
             .arg(e2));
    list.reset();
    open(6, committee);
    EXPECT_EQ(amount(e1), dollars("1"));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving goods and services sum amounts."));
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmTransList.UpdateGnSSums]"));
    EXPECT_TRUE(list->isVisible());
}

}
