// Every kind of item, written through the item list under a stored parent as a treasurer writes
// it: the parent's window opened, its item list opened with its button, an item added, changed or
// deleted through the list and the detail window it opens, the list closed, then the parent's
// window saved or left with Cancel. The list writes at once, so either way the report holding the
// parent's date is marked "New Info" (the reports before and after it are not), and what the
// parent's amounts are made of is right: a goods-and-services receipt's amount and its event's, a
// debt's incurred amount and balance, a report's quantity sold of a plan. Lists of transactions
// entered elsewhere (payments, buyers) and lists no window opens write nothing.
#include "CurrentCommittee.h"
#include "clsComment.h"
#include "modGlobal.h"
#include "EntrySteps.h"
#include "ProgramWindows.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>

#include <functional>

using drive::child;
using tw::Currency;
using tw::Value;

namespace {

// Runs one parameterised test over pairs of an item kind and a way of leaving the parent's window.
// SetUp derives the committee's type and the year from the kind, then stores three reports. The
// test body is a switch that seeds the books for its kind and describes the road as data: a Parent
// says which window to open and how, and a list of Steps says what to do in the item list and what
// the books must then hold. The method run plays those steps against one database, so their order
// matters: each starts from the amounts the previous one left.
enum class Ending { Save, Cancel };

// One case of the test. The kind picks the branch of the switch, and the ending says which of the
// parent's buttons run clicks. A road without a parent window never looks at the ending.
struct Road {
    long kind;
    Ending ending;
};
// GoogleTest finds this overload through Road's namespace and prints the case in words when it
// fails, instead of the bytes of the struct.
void PrintTo(const Road& r, std::ostream* os) { *os << "kind " << r.kind << (r.ending == Ending::Save ? ", saved" : ", cancelled"); }

// The text must be one that Currency::parse accepts, because the result is dereferenced without a
// check; the callers pass plain literals such as "25".
Value dollars(const char* amount) { return Value(*Currency::parse(QString::fromLatin1(amount))); }

// Holds the keys of the committee, its account and three reports that adjoin each other: January
// to March, April to June and July to September. The dates the roads give their parents fall in
// May, so the outer two reports catch a marking that reaches too far.
class ItemWritesRoad : public twtest::TwFixture, public ::testing::WithParamInterface<Road> {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        ProgramWindows::Register();
        modGlobal::gComment = std::make_shared<clsComment>();   // as the program's start makes it
        // Candidates of an independent expenditure are rows of their own in committees of type 527.
        const bool entity = GetParam().kind == 10;
        committee = addCommittee({{"Comm_name", "ALDER COUNTY PARTY"}, {"comm_type_code", entity ? "527" : "PTY"},
                                  {"comm_level_code", "S"}, {"party_group_code", "EXE"}, {"tav_id", "PTY-000456-A-001"},
                                  {"election_cycle_length", 2}, {"last_election_year", 2026}, {"org_date", "2004-01-01"}});
        // The key goes into account_link of the seeded receipts and of the expenditure of kind 10,
        // next to the code CHK1, so the account has to exist before the test body adds its rows.
        account = addAccount(committee, "CHK1");
        chooseCommittee(committee);
        // Goods and services are reported only before 2007: their roads are of 2006.
        const long kind = GetParam().kind;
        // Must be set before the reports are added, since their dates go through on(). For kinds 5
        // to 7 on("05-16") gives 2006-05-16, for the others 2026-05-16.
        year = kind >= 5 && kind <= 7 ? 2006 : 2026;
        earlier = addPeriodReport(committee, on("01-01"), on("03-31"));
        // Besides being the report expected to be marked, this is the one the road of kind 12
        // opens as its parent window.
        quarter = addReport(committee, {{"report_year", int(year)}, {"Sub_type_code", "QTR2"}, {"Sub_type_desc", "SECOND QUARTER"},
                                        {"schedule_code", "S"}, {"start_date", on("04-01")}, {"end_date", on("06-30")}});
        later = addPeriodReport(committee, on("07-01"), on("09-30"));
    }

    // A day of the road's year: "mm-dd" as stored, and as typed.
    QString on(const char* mmdd) const { return QString("%1-%2").arg(year).arg(QLatin1String(mmdd)); }
    // Turns the order round for entry: typed("05-25") gives 05/25/2026 where on("05-25") gives
    // 2026-05-25.
    QString typed(const char* mmdd) const { return QString("%1/%2").arg(QString::fromLatin1(mmdd).replace('-', '/')).arg(year); }
    // Adds a row under the fixture's committee. The report's own tables in the road of kind 12 are
    // filled with insert instead, where the committee is passed as a column.
    long row(const QString& table, Cols cols) { return addBookRow(table, committee, std::move(cols)); }
    // The table and column names are put into the SQL text, because a placeholder can stand only
    // for a value; the key is bound. The debt roads pass a column of their own, such as
    // End_balance, in place of Amount.
    Currency amountOf(const char* table, long id, const char* column = "Amount")
    {
        return scalar(QString("SELECT %1 FROM %2 WHERE unique_id = ?").arg(column, table), {id}).toCurrency();
    }

    // What one opening of the parent does in its item list, and what the books hold after it.
    struct Step {
        // Shown by SCOPED_TRACE, so a failure inside the shared code of run names the step it came
        // from.
        const char* what;
        bool writes;                                  // the list writes an item: the quarter is marked
        std::function<void(QDialog& list)> inList;    // closes the list itself when closeList is empty
        // Called last, when the list and the parent's window are both closed.
        std::function<void()> books;
        // The button run clicks to leave the list. One step of kind 12 names cmdOk here, to show
        // that both ways out keep the change.
        const char* closeList = "cmdClose";
    };
    // The parent's window and its button that opens the list; no window: the list is opened
    // through the registry, as nothing in the program opens it.
    struct Parent {
        const char* window = "";
        // Handed to the window registry on opening: the key of the stored parent, the mode and the
        // committee.
        tw::WindowProperties props;
        const char* itemsButton = "";
        // These two defaults serve every parent but the report window, which names its own pair in
        // the road of kind 12.
        const char* save = "cmdAddClose";
        const char* cancel = "cmdCancel";
        tw::WindowProperties listProps;   // no window
        // Called in every step, because each step opens the parent's window anew and nothing is
        // chosen in it yet.
        std::function<void(QDialog&)> choose = {};   // what the window needs chosen before its button
        // Called only when the window is about to be saved; a cancelled one is left as it is.
        std::function<void(QDialog&)> beforeSave = {};
    };

    // Plays the steps in order against the same books, with the same ending for each. The windows
    // nest as the lambdas do: the list is worked inside the parent's body, and a detail window
    // inside the list's. After each step come the marks of the three reports, then the step's own
    // check of the amounts.
    void run(const Parent& parent, const std::vector<Step>& steps)
    {
        const Ending ending = GetParam().ending;
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            // Clearing every mark first means that a mark found afterwards was set by this step,
            // not by the seeding of the rows or by an earlier step.
            exec("UPDATE comm_report_new SET has_updated_info = 0");
            // Emptied for each step, so that the boxes printed with a failure are those of this
            // step.
            boxes->clear();
            // Shared by both branches below, so a list opened by its parent's button and one
            // opened through the registry are worked and left in the same way.
            auto inList = [&](QDialog& list) {
                drive::showActive(&list);
                s.inList(list);
                if (*s.closeList) {
                    // The step may have had a detail window in front, so the list is made active
                    // again before its button is clicked.
                    drive::showActive(&list);
                    drive::click(child<QPushButton>(&list, QString::fromLatin1(s.closeList)));
                }
                EXPECT_FALSE(list.isVisible()) << "the item list stayed open";
            };
            if (!*parent.window) {
                drive::nested(*dialogs, "frmItemList", inList,
                              [&] { tw::windows().open("frmItemList", parent.listProps, nullptr); });
            } else {
                drive::nested(
                    *dialogs, QString::fromLatin1(parent.window),
                    [&](QDialog& d) {
                        drive::showActive(&d);
                        if (parent.choose)
                            parent.choose(d);
                        // The list is opened, worked and closed within this call, so its writes
                        // are done before the parent is saved or cancelled. That order is what the
                        // test is about: neither ending may undo them.
                        drive::nested(*dialogs, "frmItemList", inList,
                                      [&] { drive::click(child<QPushButton>(&d, QString::fromLatin1(parent.itemsButton))); });
                        drive::showActive(&d);
                        if (ending == Ending::Save && parent.beforeSave)
                            parent.beforeSave(d);
                        // The button is picked by the ending, and either one has to close the
                        // window. If it stays open, the boxes shown are printed, as they may say
                        // why.
                        drive::click(child<QPushButton>(&d, QString::fromLatin1(ending == Ending::Save ? parent.save
                                                                                                       : parent.cancel)));
                        EXPECT_FALSE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
                    },
                    [&] { tw::windows().open(QString::fromLatin1(parent.window), parent.props, nullptr); });
            }
            // The parent's own save marks the reports of its date whatever its list did.
            if (s.writes || (ending == Ending::Save && *parent.window))
                EXPECT_TRUE(flagged(quarter)) << "the report holding the parent's date";
            else
                EXPECT_FALSE(flagged(quarter)) << "nothing was written";
            // The neighbouring reports must stay unmarked for either ending: a receipt of May 16th
            // lies in neither January to March nor July to September.
            EXPECT_FALSE(flagged(earlier));
            EXPECT_FALSE(flagged(later));
            // Read after the parent has closed, so the same amounts must hold for both endings. A
            // Save that wrote back the figures loaded before the list changed them would fail
            // here, and so would a Cancel that took the list's writes back.
            s.books();
        }
    }

    // ---- the list, as a person works it ----
    static QTreeView* rows(QDialog& list) { return child<QTreeView>(&list, "lvListItem"); }
    // The row whose cell under the caption shows text, clicked.
    static void clickRowShowing(QDialog& list, const QString& caption, const QString& text)
    {
        // The column is found by its caption and the row by its text, so no key is needed. That
        // suits rows a window has just stored; a seeded row can also be found by its key in column
        // 0.
        QTreeView* r = rows(list);
        const int at = drive::rowOf(r, int(drive::headers(r).indexOf(caption)), text);
        ASSERT_GE(at, 0) << text.toStdString() << " is not listed";
        drive::clickRow(r, at);
    }
    // The detail window the list's command opens, driven by fill.
    void detail(QDialog& list, const std::function<void()>& command, const std::function<void(QDialog&)>& fill)
    {
        // drive::nested takes the body before the command, while this helper takes the command
        // first, so that a call reads in the order things happen.
        drive::nested(*dialogs, "frmItemInfo",
                      [&](QDialog& i) {
                          drive::showActive(&i);
                          fill(i);
                      },
                      command);
        // Leaves the list active, ready for the caller's next key or click.
        drive::showActive(&list);
    }
    static void ok(QDialog& i)
    {
        drive::click(child<QPushButton>(&i, "cmdOk"));
        EXPECT_FALSE(i.isVisible()) << "the item was not stored";
    }
    static void noWriteCommands(QDialog& list)
    {
        // The buttons must be hidden, not merely disabled. isVisible is also false for the
        // children of a window that is not shown, so the check means something only because run
        // shows the list first.
        for (const char* b : {"cmdAdd", "cmdEdit", "cmdDelete"})
            EXPECT_FALSE(child<QPushButton>(&list, b)->isVisible()) << b;
    }

    // GoogleTest makes a new fixture object for each case, so SetUp fills these afresh and no key
    // carries over from one road to the next.
    long year = 2026, committee = 0, account = 0, earlier = 0, quarter = 0, later = 0;
};

// ---------------------------------------------------------------- the roads of each kind

TEST_P(ItemWritesRoad, AnItemWrittenUnderAStoredParentMarksItsReportAndSetsWhatItsAmountsAreMadeOf)
{
    const long kind = GetParam().kind;
    const long c = committee;
    const long printer = addName("ALDER PRINTING", true, {{"name_type_code", "ORG"}});
    const long ann = addPerson("ANN", "LEE", {{"name_type_code", "IND"}});
    // Bo is looked up in the name book by the roads of kinds 4 and 10, so he must be stored before
    // their steps run.
    const long bo = addPerson("BO", "KIM", {{"name_type_code", "IND"}});
    auto receipt = [&](Cols more) {
        Cols cols{{"payment_form", "CHK"}, {"payment_number", "1001"}, {"Account_Code", "CHK1"}, {"account_link", account},
                   {"trans_date", on("05-16")}};
        // The loan passes a trans_date of its own along with its other columns; May 5th and May
        // 16th both lie in the quarter.
        merge(cols, std::move(more));
        return row("receipts", cols);
    };
    // An event of May 16th selling pies at 25.00 and cakes at 10.00.
    auto event = [&](const char* amount, long& pies, long& cakes) {
        const long fair = addName("SPRING FAIR", true, {{"name_type_code", "EVT"}});
        // The amount is stored as given and not added up here, so the caller must pass the total
        // of the lines it is going to add. For the buyers' road that is 50 + 25 + 10 = 85. The
        // items' keys go back through the two references, because the lines point at them.
        const long e = row("gns", {{"Name_ID", fair}, {"event_name", "SPRING FAIR"}, {"start_date", on("05-16")},
                                   {"Description", "DINNER"}, {"Attendance", 120}, {"Amount", dollars(amount)}});
        pies = row("gns_items", {{"gns_id", e}, {"Description", "PIES"}, {"Amount", dollars("25")}});
        cakes = row("gns_items", {{"gns_id", e}, {"Description", "CAKES"}, {"Amount", dollars("10")}});
        return e;
    };
    // The amount is that of the whole line, not the price of one: two pies at 25.00 are passed as
    // 2 and "50".
    auto line = [&](long r, long item, int count, const char* amount) {
        return row("receipts_gns_items", {{"receipt_id", r}, {"gns_item_id", item}, {"Count", count}, {"Amount", dollars(amount)}});
    };
    auto debt = [&](const char* type) {
        // The figures agree with one another: 100.00 at the beginning, plus 40.00 incurred, less
        // 30.00 paid, leaves 110.00.
        return row("debts", {{"Name_ID", printer}, {"type_code", type}, {"start_date", on("05-02")}, {"Description", "YARD SIGNS"},
                             {"begin_balance", dollars("100")}, {"amount_incurred", dollars("40")},
                             {"amount_paid", dollars("30")}, {"End_balance", dollars("110")}});
    };
    auto plan = [&] {
        // The plan is returned without items; the roads of kinds 11 and 12 add their own. Its
        // dates cover the whole of May, inside the quarter.
        return row("exempt_sales", {{"Plan_desc", "BAKE SALE"}, {"start_date", on("05-01")}, {"end_date", on("05-31")},
                                    {"Account_Code", "CHK1"}, {"approved", true}});
    };

    Parent parent;
    // The steps run only after the switch has ended, when the locals of each case's block are
    // gone. A step therefore copies the ones it needs, as in [&, d] or [=], and uses by reference
    // only what belongs to the fixture or to the outer scope of this function. A new step has to
    // keep to this.
    std::vector<Step> steps;
    switch (kind) {
    case 1:
    case 3: {
        // A debt's payments are entered in the expenditure and receipt windows: the list only shows them.
        const long d = debt(kind == 1 ? "BY" : "TO");
        // This incurred item must not show up in the list: cmdPaidItems is expected to list one
        // row, the payment below.
        row("debts_incurred_items", {{"debt_id", d}, {"Name_ID", printer}, {"trans_date", on("05-20")},
                                     {"Amount", dollars("40")}, {"purpose_type_codes", "A"}});
        // A debt of type BY is paid by an expenditure and one of type TO by a receipt. Either row
        // carries the type DEBT and points at the debt through debt_link.
        const long paid = row(kind == 1 ? "expenditures" : "receipts",
                              {{"type_code", "DEBT"}, {"debt_link", d}, {"Name_ID", printer}, {"Amount", dollars("30")},
                               {"trans_date", on("05-21")}});
        parent = {"frmDebt", {{"DebtID", qlonglong(d)}, {"NameID", qlonglong(printer)}, {"Mode", 2}, {"CommitteeID", qlonglong(c)}},
                  "cmdPaidItems"};
        steps.push_back({"the payments looked at", false,
                         [&](QDialog& list) {
                             noWriteCommands(list);
                             EXPECT_EQ(drive::rowCount(rows(list)), 1);
                         },
                         [&, d, paid, kind] {
                             // Looking at the list must change nothing, even when the debt is
                             // saved afterwards: the payment is still there, with 30.00 paid and a
                             // balance of 110.00.
                             EXPECT_EQ(count(kind == 1 ? "expenditures" : "receipts", "unique_id = ?", {paid}), 1);
                             EXPECT_EQ(amountOf("debts", d, "amount_paid"), *Currency::parse(u"30"));
                             EXPECT_EQ(amountOf("debts", d, "End_balance"), *Currency::parse(u"110"));
                         }});
        break;
    }
    case 2: {
        const long d = debt("BY");
        const long forty = row("debts_incurred_items", {{"debt_id", d}, {"Name_ID", printer}, {"trans_date", on("05-20")},
                                                        {"Amount", dollars("40")}, {"purpose_type_codes", "A"}});
        // The payment row stands behind the 30.00 in amount_paid, so the stored figure and the
        // rows it is made of agree from the start.
        row("expenditures", {{"type_code", "DEBT"}, {"debt_link", d}, {"Name_ID", printer}, {"Amount", dollars("30")},
                             {"trans_date", on("05-21")}});
        parent = {"frmDebt", {{"DebtID", qlonglong(d)}, {"NameID", qlonglong(printer)}, {"Mode", 2}, {"CommitteeID", qlonglong(c)}},
                  "cmdIncurredItems"};
        // Begun with 100.00, paid 30.00: the balance is 70.00 plus what was incurred.
        auto owes = [&, d](const char* incurred, const char* balance) {
            EXPECT_EQ(amountOf("debts", d, "amount_incurred"), *Currency::parse(QString::fromLatin1(incurred)));
            EXPECT_EQ(amountOf("debts", d, "End_balance"), *Currency::parse(QString::fromLatin1(balance)));
        };
        // The new 60.00 joins the seeded 40.00: 100.00 is incurred, and 100 - 30 + 100 gives a
        // balance of 170.00.
        steps.push_back({"an item of 60.00 added", true,
                         [&](QDialog& list) {
                             detail(list, [&] { drive::accessKey(&list, 'A'); }, [&](QDialog& i) {
                                 drive::type(child<QLineEdit>(&i, "txtDate"), typed("05-25"));
                                 drive::type(child<QLineEdit>(&i, "txtAmount_0"), "60");
                                 auto* purposes = child<QTreeWidget>(&i, "lvwPurposeCode");
                                 // The click makes the first purpose the current row, and the
                                 // space bar then acts on that row, as it does in a Qt tree with
                                 // check boxes.
                                 drive::clickRow(purposes, 0);
                                 drive::key(purposes, Qt::Key_Space, " ");
                                 boxes->expect(tw::ui::Answer::Yes);   // the debt's own creditor as the place
                                 ok(i);
                             });
                             EXPECT_EQ(drive::rowCount(rows(list)), 2);
                         },
                         [=] { owes("100", "170"); }});
        // With 50.00 in place of 40.00 and the 60.00 of the first step still there, 110.00 is
        // incurred and the balance is 70 + 110 = 180.00.
        steps.push_back({"the item of 40.00 made 50.00", true,
                         [&, forty](QDialog& list) {
                             // Column 0 holds the item's key, which is known here because the test
                             // seeded the row itself.
                             drive::clickRow(rows(list), drive::rowOf(rows(list), 0, QString::number(forty)));
                             detail(list, [&] { drive::accessKey(&list, 'E'); }, [&](QDialog& i) {
                                 drive::retype(child<QLineEdit>(&i, "txtAmount_0"), "50");
                                 ok(i);
                             });
                         },
                         [=] { owes("110", "180"); }});
        // What remains is the item raised to 50.00 in the step before, so the balance is 70 + 50 =
        // 120.00.
        steps.push_back({"the item of 60.00 deleted", true,
                         [&](QDialog& list) {
                             clickRowShowing(list, "Amount", "$60.00");
                             drive::click(child<QPushButton>(&list, "cmdDelete"));
                             EXPECT_EQ(drive::rowCount(rows(list)), 1);
                         },
                         [=] { owes("50", "120"); }});
        break;
    }
    case 4: {
        const long bank = addName("FIRST BANK OF ALDER", true, {{"name_type_code", "FIN"}});
        // The loan ends a year after its own date, on 2027-05-05, beyond the reports seeded here;
        // its trans_date is in the quarter.
        const long loan = receipt({{"type_code", "LOAN"}, {"Name_ID", bank}, {"Amount", dollars("5000")}, {"trans_date", on("05-05")},
                                   {"end_date", QString("%1-05-05").arg(year + 1)}, {"Rate", 5.0}, {"Purpose", "CAR"}});
        // Ann already endorses 2,500.00 of the 5,000.00, so the list opens with one row and the
        // first step brings it to two.
        const long gus = row("receipts_endorsers", {{"receipt_id", loan}, {"Name_ID", ann}, {"is_amount", true},
                                                    {"Amount", dollars("2500")}});
        parent = {"frmReceipt", {{"ReceiptID", qlonglong(loan)}, {"NameID", qlonglong(bank)}, {"Mode", 2}, {"CommitteeID", qlonglong(c)}},
                  "cmdItems"};
        auto endorsers = [&, loan](long n) { EXPECT_EQ(count("receipts_endorsers", "receipt_id = ?", {loan}), n); };
        steps.push_back({"an endorser added", true,
                         [&](QDialog& list) {
                             detail(list, [&] { drive::accessKey(&list, 'A'); }, [&](QDialog& i) {
                                 twtest::findInNameBook(*dialogs, i, bo, "BO KIM", "cmdEntityFind", "lblEntityName");
                                 // Only the number of endorsers is checked after this step, not
                                 // how the 50 was stored.
                                 drive::type(child<QLineEdit>(&i, "txtShareOrAmount"), "50");
                                 ok(i);
                             });
                         },
                         [=] { endorsers(2); }});
        // The count stays at two and the new amount is read under the old key, so the change has
        // to update Ann's row and not replace it with another.
        steps.push_back({"an endorser's amount changed", true,
                         [&, gus](QDialog& list) {
                             drive::clickRow(rows(list), drive::rowOf(rows(list), 0, QString::number(gus)));
                             detail(list, [&] { drive::accessKey(&list, 'E'); }, [&](QDialog& i) {
                                 drive::retype(child<QLineEdit>(&i, "txtShareOrAmount"), "3000");
                                 ok(i);
                             });
                         },
                         [=] {
                             endorsers(2);
                             EXPECT_EQ(amountOf("receipts_endorsers", gus), *Currency::parse(u"3000"));
                         }});
        // The window stored Bo's row, so the test has no key for it and finds it by the name
        // shown.
        steps.push_back({"an endorser deleted", true,
                         [&](QDialog& list) {
                             clickRowShowing(list, "Name", "BO KIM");
                             drive::click(child<QPushButton>(&list, "cmdDelete"));
                         },
                         [=] { endorsers(1); }});
        break;
    }
    case 5:
    case 6: {
        // Ann bought two pies (50.00), Bo a pie and a cake (35.00): the event is worth 85.00.
        long pies = 0, cakes = 0;
        // This call fills in the keys of pies and cakes, so the receipts' lines can only be added
        // after it.
        const long e = event("85", pies, cakes);
        const long r1 = receipt({{"type_code", "GNS"}, {"gns_link", e}, {"Name_ID", ann}, {"Amount", dollars("50")}});
        const long r2 = receipt({{"type_code", "GNS"}, {"gns_link", e}, {"Name_ID", bo}, {"Amount", dollars("35")}});
        line(r1, pies, 2, "50");
        line(r2, pies, 1, "25");
        line(r2, cakes, 1, "10");
        // Both kinds open the same event with the same rows; only the button differs, the buyers
        // for kind 5 and the items for kind 6.
        parent = {"frmGnS", {{"GnSID", qlonglong(e)}, {"NameID", 0}, {"Mode", 2}, {"CommitteeID", qlonglong(c)}},
                  kind == 5 ? "cmdViewBuyers" : "cmdItems"};
        // Checks the three amounts that have to move together: the event's and those of the two
        // receipts.
        auto worth = [&, e, r1, r2](const char* event, const char* first, const char* second) {
            EXPECT_EQ(amountOf("gns", e), *Currency::parse(QString::fromLatin1(event)));
            EXPECT_EQ(amountOf("receipts", r1), *Currency::parse(QString::fromLatin1(first)));
            EXPECT_EQ(amountOf("receipts", r2), *Currency::parse(QString::fromLatin1(second)));
        };
        if (kind == 5) {
            steps.push_back({"the buyers looked at", false,
                             [&](QDialog& list) {
                                 noWriteCommands(list);
                                 // The receipts have three lines between them, yet two rows are
                                 // expected: Bo's pie and cake count as one buyer.
                                 EXPECT_EQ(drive::rowCount(rows(list)), 2);
                             },
                             [=] { worth("85", "50", "35"); }});
            break;
        }
        // No receipt has a line for the jam, so its price of 4.00 reaches none of the three
        // amounts.
        steps.push_back({"an item nobody bought yet added", true,
                         [&](QDialog& list) {
                             detail(list, [&] { drive::accessKey(&list, 'A'); },
                                    [](QDialog& i) { twtest::typeEventItem(i, "jam", "4"); });
                             EXPECT_EQ(drive::rowCount(rows(list)), 3);
                         },
                         [=] { worth("85", "50", "35"); }});
        // The new price must reach pies already sold: Ann's two come to 60.00, Bo's pie and cake
        // to 30 + 10 = 40.00, and the event to 100.00.
        steps.push_back({"the pies' price made 30.00", true,
                         [&](QDialog& list) {
                             clickRowShowing(list, "Description", "PIES");
                             detail(list, [&] { drive::accessKey(&list, 'E'); }, [&](QDialog& i) {
                                 drive::retype(child<QLineEdit>(&i, "txtAmount_1"), "30");
                                 ok(i);
                             });
                         },
                         [=] { worth("100", "60", "40"); }});
        // Deleting the event's item takes it off the receipts that bought it: Bo falls from 40.00
        // to 30.00, Ann stays at 60.00, and the event is worth 90.00.
        steps.push_back({"the cakes deleted", true,
                         [&](QDialog& list) {
                             clickRowShowing(list, "Description", "CAKES");
                             // The answer is queued before the click, because the question comes
                             // up while the click is being handled.
                             boxes->expect(tw::ui::Answer::Yes);
                             drive::click(child<QPushButton>(&list, "cmdDelete"));
                             EXPECT_EQ(drive::rowCount(rows(list)), 2);
                         },
                         [=] { worth("90", "60", "30"); }});
        break;
    }
    case 7: {
        // Ann's receipt bought a pie (25.00), Bo's two cakes (20.00): the event is worth 45.00.
        long pies = 0, cakes = 0;
        const long e = event("45", pies, cakes);
        const long r = receipt({{"type_code", "GNS"}, {"gns_link", e}, {"Name_ID", ann}, {"Amount", dollars("25")}});
        // Bo's receipt is never opened. It is there to show that a change to Ann's lines moves the
        // event's amount but not his 20.00.
        const long other = receipt({{"type_code", "GNS"}, {"gns_link", e}, {"Name_ID", bo}, {"Amount", dollars("20")}});
        const long pie = line(r, pies, 1, "25");
        line(other, cakes, 2, "20");
        parent = {"frmReceipt", {{"ReceiptID", qlonglong(r)}, {"NameID", qlonglong(ann)}, {"Mode", 2}, {"CommitteeID", qlonglong(c)}},
                  "cmdItems"};
        auto worth = [&, e, r, other](const char* event, const char* mine) {
            EXPECT_EQ(amountOf("gns", e), *Currency::parse(QString::fromLatin1(event)));
            EXPECT_EQ(amountOf("receipts", r), *Currency::parse(QString::fromLatin1(mine)));
            EXPECT_EQ(amountOf("receipts", other), *Currency::parse(u"20"));
        };
        // Ann's receipt grows by two cakes to 25 + 20 = 45.00, and with Bo's 20.00 the event is
        // worth 65.00.
        steps.push_back({"two cakes bought", true,
                         [&](QDialog& list) {
                             detail(list, [&] { drive::accessKey(&list, 'A'); }, [&](QDialog& i) {
                                 // The entry shows the price beside the name, so this text has to
                                 // match the 10.00 the event was seeded with.
                                 drive::choose(child<QComboBox>(&i, "cboGnSItem"), "CAKES [$10.00 each]");
                                 drive::type(child<QLineEdit>(&i, "txtCount"), "2");
                                 ok(i);
                             });
                             EXPECT_EQ(drive::rowCount(rows(list)), 2);
                         },
                         [=] { worth("65", "45"); }});
        // Three pies come to 75.00 and the two cakes bought before to 20.00, so the receipt is at
        // 95.00 and the event at 115.00.
        steps.push_back({"three pies in place of one", true,
                         [&, pie](QDialog& list) {
                             drive::clickRow(rows(list), drive::rowOf(rows(list), 0, QString::number(pie)));
                             detail(list, [&] { drive::accessKey(&list, 'E'); }, [&](QDialog& i) {
                                 drive::retype(child<QLineEdit>(&i, "txtCount"), "3");
                                 ok(i);
                             });
                         },
                         [=] { worth("115", "95"); }});
        // Only Ann's line goes, not the event's item: Bo keeps his 20.00 of cakes. That leaves
        // 75.00 on her receipt and 95.00 for the event.
        steps.push_back({"the cakes deleted", true,
                         [&](QDialog& list) {
                             clickRowShowing(list, "Description", "CAKES");
                             drive::click(child<QPushButton>(&list, "cmdDelete"));
                             EXPECT_EQ(drive::rowCount(rows(list)), 1);
                         },
                         [=] { worth("95", "75"); }});
        break;
    }
    case 8: {
        // No window opens it: its detail window has nothing to store.
        parent.listProps = {{"Mode", 2}, {"CommitteeID", qlonglong(c)}, {"LinkID", qlonglong(c)}, {"IsSelectable", false},
                            {"ItemType", 8}};
        // There is nothing to read back after this step; the marks compared in run are its whole
        // check.
        steps.push_back({"the detail window opened and left", false,
                         [&](QDialog& list) {
                             detail(list, [&] { drive::accessKey(&list, 'A'); },
                                    [](QDialog& i) { drive::click(child<QPushButton>(&i, "cmdCancel")); });
                         },
                         [] {}});
        break;
    }
    case 9: {
        // The committee window opens a declaration's detail window itself; a list of declarations
        // lists nothing, and a declaration added through it marks no report, as in the committee window.
        parent.listProps = {{"Mode", 2}, {"CommitteeID", qlonglong(c)}, {"LinkID", qlonglong(c)}, {"IsSelectable", false},
                            {"ItemType", 9}};
        // The step's writes flag is false although a row is stored, because it tells run whether
        // the quarter gets marked, not whether anything was written.
        steps.push_back({"a declaration added", false,
                         [&](QDialog& list) {
                             detail(list, [&] { drive::accessKey(&list, 'A'); }, [&](QDialog& i) {
                                 QComboBox* offices = child<QComboBox>(&i, "cboOffice");
                                 // The first office is chosen next, whichever it is, so the box
                                 // must have at least one entry.
                                 ASSERT_GT(offices->count(), 0);
                                 drive::choose(offices, offices->itemText(0));
                                 // Filled in only when the field is shown, since the test does not
                                 // fix which office comes first.
                                 if (child<QLineEdit>(&i, "txtSeat")->isVisible())
                                     drive::type(child<QLineEdit>(&i, "txtSeat"), "1");
                                 drive::type(child<QLineEdit>(&i, "txtElectionYear"), "2026");
                                 ok(i);
                             });
                         },
                         [&] { EXPECT_EQ(count("comm_public_finance"), 1); }});
        break;
    }
    case 10: {
        // The payment and the communication have the same date, May 7th, so the quarter is the
        // right report by either of them.
        const long spent = row("expenditures", {{"type_code", "IEXP"}, {"Name_ID", printer}, {"Amount", dollars("900")},
                                                {"trans_date", on("05-07")}, {"Communication_date", on("05-07")},
                                                {"Purpose", "MAILER"}, {"payment_form", "CHK"}, {"payment_number", "2001"},
                                                {"Account_Code", "CHK1"}, {"account_link", account},
                                                {"purpose_type_codes", "K"}});
        // The key is that of the candidate's row, not of a name: the row's Name_ID is Ann's.
        const long jane = row("expenditure_items", {{"expenditure_id", spent}, {"Name_ID", ann}, {"office_sought_code", "OT"},
                                                    {"office_name", "WATER BOARD"}, {"county_district_name", "ALDER"},
                                                    {"Amount", dollars("100")}});
        parent = {"frmExpenditure",
                  {{"ExpenditureID", qlonglong(spent)}, {"NameID", qlonglong(printer)}, {"Mode", 2}, {"CommitteeID", qlonglong(c)}},
                  "cmdMisc"};
        auto candidates = [&, spent](long n) { EXPECT_EQ(count("expenditure_items", "expenditure_id = ?", {spent}), n); };
        steps.push_back({"a candidate added", true,
                         [&](QDialog& list) {
                             detail(list, [&] { drive::accessKey(&list, 'A'); }, [&](QDialog& i) {
                                 twtest::findInNameBook(*dialogs, i, bo, "BO KIM", "cmdEntityFind", "lblEntityName");
                                 drive::choose(child<QComboBox>(&i, "cboEntityOfficeSought"), "OTHER");
                                 drive::type(child<QLineEdit>(&i, "txtEntityOfficeName"), "water board");
                                 drive::type(child<QLineEdit>(&i, "txtEntityCountyDistrict"), "alder");
                                 drive::type(child<QLineEdit>(&i, "txtEntityAmount"), "200");
                                 ok(i);
                             });
                         },
                         [=] { candidates(2); }});
        // Ann's 100.00 becomes 150.00 in the same row: the count must stay at two, and the amount
        // is read under the old key.
        steps.push_back({"a candidate's amount changed", true,
                         [&, jane](QDialog& list) {
                             drive::clickRow(rows(list), drive::rowOf(rows(list), 0, QString::number(jane)));
                             detail(list, [&] { drive::accessKey(&list, 'E'); }, [&](QDialog& i) {
                                 drive::retype(child<QLineEdit>(&i, "txtEntityAmount"), "150");
                                 ok(i);
                             });
                         },
                         [=] {
                             candidates(2);
                             EXPECT_EQ(amountOf("expenditure_items", jane), *Currency::parse(u"150"));
                         }});
        // The candidate added in the first step is the one at 200.00; Ann's stands at 150.00 by
        // now, so the amount picks out a single row.
        steps.push_back({"a candidate deleted", true,
                         [&](QDialog& list) {
                             clickRowShowing(list, "Amount", "$200.00");
                             drive::click(child<QPushButton>(&list, "cmdDelete"));
                         },
                         [=] { candidates(1); }});
        break;
    }
    case 11: {
        const long p = plan();
        // The seeded item gives the list one row to change later; adding the cakes brings the plan
        // to two.
        const long pies = row("exempt_sales_items", {{"exempt_sale_id", p}, {"item_desc", "PIES"}, {"Quantity", 10},
                                                     {"fair_market_value", dollars("5")}, {"party_price", dollars("4")},
                                                     {"anticipated_income", dollars("40")}});
        parent = {"frmExemptSale", {{"ExemptSaleID", qlonglong(p)}, {"Mode", 2}, {"CommitteeID", qlonglong(c)}}, "cmdItems"};
        auto items = [&, p](long n) { EXPECT_EQ(count("exempt_sales_items", "exempt_sale_id = ?", {p}), n); };
        steps.push_back({"an item added", true,
                         [&](QDialog& list) {
                             detail(list, [&] { drive::accessKey(&list, 'A'); },
                                    [](QDialog& i) { twtest::typePlanItem(i, "cakes", "3", "2", "20", "40"); });
                         },
                         [=] { items(2); }});
        // The quantity goes from 10 to 12 under the same key, with the plan still at two items.
        steps.push_back({"an item's quantity changed", true,
                         [&, pies](QDialog& list) {
                             drive::clickRow(rows(list), drive::rowOf(rows(list), 0, QString::number(pies)));
                             detail(list, [&] { drive::accessKey(&list, 'E'); }, [&](QDialog& i) {
                                 drive::retype(child<QLineEdit>(&i, "txtESQuantity"), "12");
                                 ok(i);
                             });
                         },
                         [=] {
                             items(2);
                             EXPECT_EQ(scalar("SELECT Quantity FROM exempt_sales_items WHERE unique_id = ?", {pies}).toLong(), 12);
                         }});
        // The name was typed as "cakes" in the first step and is listed in capitals, so it is
        // looked for as CAKES.
        steps.push_back({"an item deleted", true,
                         [&](QDialog& list) {
                             clickRowShowing(list, "Name", "CAKES");
                             drive::click(child<QPushButton>(&list, "cmdDelete"));
                         },
                         [=] { items(1); }});
        break;
    }
    case 12: {
        // The quarter reports the plan: five pies sold, as its results say.
        const long p = plan();
        const long pies = row("exempt_sales_items", {{"exempt_sale_id", p}, {"item_desc", "PIES"}, {"Quantity", 10},
                                                     {"party_price", dollars("4")}});
        // The report has its own row for the item, tied to the plan's through original_id. This
        // road finds and changes the row by this key, not by the key of the plan's item.
        const long sold = insert("report_exempt_sale_item", {{"committee_id", c}, {"Report_id", quarter}, {"original_id", pies},
                                                             {"original_exempt_sale_id", p}, {"item_desc", "PIES"},
                                                             {"Quantity", 10}, {"party_price", dollars("4")}, {"quantity_sold", 5}});
        // Agrees with the row above: five sold at a party price of 4.00 raise 20.00.
        insert("comm_report_exempt_sale", {{"Report_id", quarter}, {"Committee_id", c}, {"exempt_sale_id", p}, {"Total_items", 5},
                                           {"Total_raised", dollars("20")}, {"Conducted_accordingly", true},
                                           {"Exceeding_purchases", false}});
        // The last two names replace the default save and cancel buttons. This assigns the whole
        // Parent, so choose and beforeSave must be set after it, or they would be emptied again.
        parent = {"frmReportInfo",
                  {{"Mode", 2}, {"CommitteeID", qlonglong(c)}, {"FormType", "DIS"}, {"ReportID", qlonglong(quarter)}},
                  "cmdExemptSale", "cmdOk", "cmdClose"};
        // The report's exempt sales: the plan's row clicked.
        parent.choose = [p](QDialog& d) {
            // The plans are on the second tab, which has to be in front before a person could
            // click a row there.
            drive::clickTab(child<QTabWidget>(&d, "SSTabAcctSales"), 1);
            auto* plans = child<QTreeView>(&d, "lvwExemptSale");
            const int at = drive::rowOf(plans, 0, QString::number(p));
            ASSERT_GE(at, 0) << "the plan is not listed";
            drive::clickRow(plans, at);
        };
        // What the report window asks of a report it stores.
        parent.beforeSave = [](QDialog& d) {
            // Both fields are filled on the Save road only; the cancelled report is left without
            // them.
            drive::choose(child<QComboBox>(&d, "cboPreviousReport"), "[No Previous Report]");
            drive::type(child<QLineEdit>(&d, "txtFundraiserCount"), "0");
        };
        // The report's total for the plan must follow the quantity sold of its one item: 5 as
        // seeded, then 8, then 9.
        auto totals = [&, p](long items) {
            EXPECT_EQ(scalar("SELECT Total_items FROM comm_report_exempt_sale WHERE Report_id = ? AND exempt_sale_id = ?",
                             {quarter, p})
                          .toLong(),
                      items);
        };
        // Builds the body of a step for a given number sold. The returned lambda keeps only the
        // pointer n, which holds because the callers pass string literals.
        auto soldAs = [&, sold](const char* n) {
            return [&, sold, n](QDialog& list) {
                drive::clickRow(rows(list), drive::rowOf(rows(list), 0, QString::number(sold)));
                detail(list, [&] { drive::accessKey(&list, 'E'); }, [&](QDialog& i) {
                    drive::retype(child<QLineEdit>(&i, "txtESCountReport"), QString::fromLatin1(n));
                    ok(i);
                });
            };
        };
        // This step and the next differ in the number and in the button that leaves the list. The
        // new count must be stored either way, as the item was already written by the detail
        // window's OK.
        steps.push_back({"eight sold, the list left with Cancel", true, soldAs("8"), [=] { totals(8); }, "cmdClose"});
        steps.push_back({"nine sold, the list left with OK", true, soldAs("9"), [=] { totals(9); }, "cmdOk"});
        break;
    }
    default:
        // FAIL leaves the test at once, so run is never reached without a road. A kind added to
        // the list of cases below needs a branch in this switch too.
        FAIL() << "no road for kind " << kind;
    }
    // Up to here the rows were only seeded and the road described; the road's windows open in this
    // call.
    run(parent, steps);
}

std::string roadName(const ::testing::TestParamInfo<Road>& info)
{
    // GoogleTest accepts only letters, digits and underscores in such a name and wants each one to
    // be unique. Kind 12 with Save becomes Kind12ParentSaved.
    return "Kind" + std::to_string(info.param.kind) + (info.param.ending == Ending::Save ? "ParentSaved" : "ParentCancelled");
}

// Kinds 8 and 9 are listed with Cancel alone: they open no parent window, so a second case with
// Save would run exactly the same steps and checks.
INSTANTIATE_TEST_SUITE_P(EveryKind, ItemWritesRoad,
                         ::testing::Values(Road{1, Ending::Cancel}, Road{1, Ending::Save}, Road{2, Ending::Cancel},
                                           Road{2, Ending::Save}, Road{3, Ending::Cancel}, Road{3, Ending::Save},
                                           Road{4, Ending::Cancel}, Road{4, Ending::Save}, Road{5, Ending::Cancel},
                                           Road{5, Ending::Save}, Road{6, Ending::Cancel}, Road{6, Ending::Save},
                                           Road{7, Ending::Cancel}, Road{7, Ending::Save}, Road{8, Ending::Cancel},
                                           Road{9, Ending::Cancel}, Road{10, Ending::Cancel}, Road{10, Ending::Save},
                                           Road{11, Ending::Cancel}, Road{11, Ending::Save}, Road{12, Ending::Cancel},
                                           Road{12, Ending::Save}),
                         roadName);

}
