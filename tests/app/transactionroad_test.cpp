// The road a treasurer takes to the books: the main window's Detail Information > Receipts opens the
// receipts list of the chosen committee; a type and a date range, Display, a sort by amount and
// back, a receipt without links deleted, one with an endorser refused; the list kept by the main
// window for the whole run and released when the program ends.
#include "CurrentCommittee.h"
#include "ProgramWindows.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "frmCommittee.h"
#include "modGlobal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>
#include <map>

using drive::child;
using tw::Currency;

namespace {

// Opens the transaction lists from the main window's menu and checks their filters, totals,
// deletion and lifetime against rows inserted beforehand. The lists are separate top-level windows
// that share one object name, so the tests look them up among the application's widgets and hold
// them in QPointers, which turn null once a window is destroyed. That is how they tell a list that
// is merely hidden from one that has been released. The committee and its rows must be stored
// before the main window loads.
class TransactionRoad : public twtest::TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        ProgramWindows::Register();
    }
    // The amount must be text that Currency::parse accepts, such as "25.00", because its result is
    // used without a check. The date given is the transaction's; Date_effective is the same for
    // every receipt made here.
    long receipt(long committee, const char* type, const char* amount, const char* date, long name)
    {
        const long id = insert("receipts", {{"Committee_id", committee}, {"Name_ID", name}, {"type_code", type},
                                            {"Amount", *Currency::parse(QString::fromLatin1(amount))},
                                            {"trans_date", date}, {"Date_effective", "2020-01-01"}});
        // A receipt is made its own group, which takes a second statement because the id is known
        // only after the insert.
        exec("UPDATE receipts SET Group_id = unique_id WHERE unique_id = ?", {id});
        return id;
    }
    // The visible list window of that objectName, if any.
    static QWidget* shown(const char* name)
    {
        // The application's list also contains hidden windows, so visibility is tested as well: a
        // list that was closed but kept does not count. If several are open, the first one found
        // is returned.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible())
                return w;
        return nullptr;
    }
};

TEST_F(TransactionRoad, FromTheMenuToADeleteAndARefusal)
{
    const long c = addCommittee({{"Comm_name", "FRIENDS OF ANN LEE"}, {"comm_type_code", "CNC"}, {"comm_level_code", "S"},
                                 {"tav_id", "CNC-000123-A-001"}, {"election_cycle_length", 2}, {"last_election_year", 2026},
                                 {"org_date", "2020-01-01"}});
    const long ann = addPerson("ANN", "ABLE"), bob = addPerson("BOB", "BAKER"), cy = addPerson("CY", "CRANE");
    // Two of the four receipts pass the filter used below. 25.00 is dated 01/15/2026, before the
    // range, and 900.00 has the type LOAN; what remains is 100.00 + 7.50 = 107.50.
    receipt(c, "GEN", "25.00", "2026-01-15", ann);
    const long plain = receipt(c, "GEN", "100.00", "2026-02-10", bob);
    const long loan = receipt(c, "GEN", "7.50", "2026-02-20", cy);
    // This row is what makes the later deletion refuse. Despite the variable's name, the receipt
    // it points to is a general contribution, so it appears in the filtered list.
    insert("receipts_endorsers", {{"Committee_id", c}, {"receipt_id", loan}, {"Name_ID", ann}});
    receipt(c, "LOAN", "900.00", "2026-02-11", ann);

    auto main = std::make_unique<frmCommittee>();
    main->Load();
    drive::showActive(main.get());
    ASSERT_EQ(CurrentCommittee::ID(), c);

    drive::choose(child<QAction>(main.get(), "mnuInfoReceipts"));
    QPointer<QWidget> w = shown("frmTransList");
    ASSERT_TRUE(w) << "the receipts list did not open";
    EXPECT_EQ(w->windowTitle(), "RECEIPTS LIST for FRIENDS OF ANN LEE [CNC-000123-A-001]");
    drive::showActive(w);

    drive::choose(child<QComboBox>(w, "cboType"), "GENERAL CONTRIBUTION");
    // The two dates are typed in different forms, one with slashes and short numbers, one as bare
    // digits. The first must come back as 02/01/2026.
    drive::type(child<QLineEdit>(w, "txtDateStart"), "2/1/2026");
    drive::type(child<QLineEdit>(w, "txtDateEnd"), "02282026");
    drive::accessKey(w, 'S');   // Di&splay
    QTreeView* rows = child<QTreeView>(w, "lvTrans");
    QStatusBar* status = child<QStatusBar>(w, "sbTrans");
    EXPECT_EQ(child<QLineEdit>(w, "txtDateStart")->text(), "02/01/2026");
    EXPECT_EQ(status->currentMessage(), "2 Items Found.  Total (GENERAL CONTRIBUTION): $107.50");
    // Columns are located by their heading, so the test does not depend on their order.
    const int amount = int(drive::headers(rows).indexOf("Amount"));
    const int name = int(drive::headers(rows).indexOf("Name"));
    drive::clickHeader(rows, amount);
    // The order is by value: as text, "$100.00" would come before "$7.50".
    EXPECT_EQ(drive::cells(rows, amount), QStringList({"$7.50", "$100.00"}));
    drive::clickHeader(rows, amount);
    EXPECT_EQ(drive::cells(rows, amount), QStringList({"$100.00", "$7.50"}));

    // A receipt that nothing refers to goes at once.
    drive::clickRow(rows, drive::rowOf(rows, name, "BOB BAKER"));
    drive::accessKey(w, 'D');   // &Delete
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM receipts WHERE unique_id = ?", {plain}).toLong(), 0);
    // The row and the total are gone without another Display, so the list refreshes itself after a
    // deletion. The status line also changes to the singular "1 Item".
    EXPECT_EQ(drive::cells(rows, name), QStringList({"CY CRANE"}));
    EXPECT_EQ(status->currentMessage(), "1 Item Found.  Total (GENERAL CONTRIBUTION): $7.50");

    // One with an endorser is refused.
    drive::clickRow(rows, 0);
    drive::click(child<QPushButton>(w, "cmdDelete"));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].title, "Delete Cancelled");
    EXPECT_EQ(drive::lines(boxes->shown[0].text),
              "There are links to this Receipt from other transactions. \nDeletion will NOT continue.");
    EXPECT_EQ(scalar("SELECT count(*) FROM receipts WHERE unique_id = ?", {loan}).toLong(), 1);

    // Closed, the list is kept; the menu shows it again, loaded afresh.
    drive::click(child<QPushButton>(w, "cmdClose"));
    EXPECT_FALSE(w->isVisible());
    drive::choose(child<QAction>(main.get(), "mnuInfoReceipts"));
    // The pointers are compared, so it must be the same window and not a new one that looks alike.
    // That is also why rows, found before the closing, may still be used in the next check.
    EXPECT_EQ(shown("frmTransList"), w.data());
    EXPECT_EQ(drive::rowCount(rows), 0);
    EXPECT_EQ(child<QLineEdit>(w, "txtDateStart")->text(), "");

    // The program's end releases it.
    drive::choose(child<QAction>(main.get(), "mnuFileExit"));
    // The main window object still exists here, held by main, so the list was released by the Exit
    // command and not by the destruction of its opener.
    EXPECT_TRUE(w.isNull());
}

TEST_F(TransactionRoad, EachDetailCommandOpensItsKindsListAndKeepsIt)
{
    // An exempt party with one account that already has a transfer: transfers can only be viewed.
    const long c = addCommittee({{"Comm_name", "ALDER COUNTY PARTY"}, {"comm_type_code", "PTY"}, {"comm_level_code", "S"},
                                 {"party_group_code", "EXE"}, {"tav_id", "PTY-000456-A-001"}, {"election_cycle_length", 2},
                                 {"last_election_year", 2026}, {"org_date", "2020-01-01"}});
    addAccount(c, "CHK1");
    insert("transfers", {{"Committee_id", c}, {"Date_effective", "2020-01-01"}});
    auto main = std::make_unique<frmCommittee>();
    main->Load();
    drive::showActive(main.get());

    // Kind is compared with the window's TransType property. Mode is 2 for each list but the
    // transfers, which expect 3 because that list can just be viewed.
    struct Case {
        const char* command;
        long kind;
        QString title;
        int mode;
    };
    const Case cases[] = {{"mnuInfoReceipts", 1, "RECEIPTS LIST", 2},       {"mnuInfoExpenditures", 2, "EXPENDITURES LIST", 2},
                          {"mnuInfoDebts", 3, "DEBTS LIST", 2},             {"mnuInfoTransfers", 4, "ACCOUNT TRANSFERS LIST", 3},
                          {"mnuInfoGoods", 6, "GOODS AND SERVICES LIST", 2}, {"mnuInfoSales", 7, "EXEMPT SALES LIST", 2}};
    std::map<long, QPointer<QWidget>> lists;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.command);
        drive::choose(child<QAction>(main.get(), k.command));
        QWidget* w = nullptr;
        // The object name is the same for all the lists and the earlier ones stay open, so
        // TransType has to pick out the one just opened.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == "frmTransList" && t->isVisible() && t->property("TransType").toLongLong() == k.kind)
                w = t;
        ASSERT_TRUE(w) << "no list of kind " << k.kind;
        EXPECT_EQ(w->windowTitle(), k.title + " for ALDER COUNTY PARTY [PTY-000456-A-001]");
        EXPECT_EQ(w->property("Mode").toInt(), k.mode);
        EXPECT_EQ(w->property("CommitteeID").toLongLong(), c);
        lists[k.kind] = w;
    }
    // Several open side by side; the same command brings the same window forward.
    drive::choose(child<QAction>(main.get(), "mnuInfoDebts"));
    int shownLists = 0;
    // Each comparison adds 1 or 0. Six after Debts was chosen a second time means that no seventh
    // window was made.
    for (QWidget* t : QApplication::topLevelWidgets())
        shownLists += t->objectName() == "frmTransList" && t->isVisible();
    EXPECT_EQ(shownLists, 6);
    EXPECT_EQ(child<QPushButton>(lists[4], "cmdAdd")->text(), "&View");
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();

    // Here the main window is closed directly, without the Exit command, and this too must release
    // every list, including those still visible.
    main->close();
    for (const auto& [kind, w] : lists)
        EXPECT_TRUE(w.isNull()) << "list " << kind << " outlived the program";
}

}
