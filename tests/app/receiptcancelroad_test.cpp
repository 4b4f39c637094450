// A stored receipt opened from the receipts list, given another event (or made a goods-and-services
// receipt) in its window, items of that event bought through its item list, and the window left
// without a save: the receipt keeps its type, its event, its amount and its purchases, and no event
// is worth what it did not sell. Bought at its own event, the purchase stays, as the list writes at
// once; saved with the new event, the receipt is that event's. (A purchase left under a receipt of
// another event would count again: a rebuild makes a goods-and-services receipt worth every line it
// holds.)
#include "CurrentCommittee.h"
#include "EntryRoadFixture.h"
#include "EntrySteps.h"
#include "frmCommittee.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>

using drive::child;
using tw::Currency;

namespace {

class ReceiptCancelRoad : public twtest::EntryRoadFixture {
protected:
    static Cols merged(Cols cols, Cols more)
    {
        merge(cols, std::move(more));
        return cols;
    }
    // The stored amount as the books give it to the cent ("50.00").
    QString amountOf(const char* table, long id)
    {
        return scalar(QString("SELECT Amount FROM %1 WHERE unique_id = ?").arg(table), {id}).toCurrency().toString();
    }
    static QString money(const char* dollars) { return Currency::parse(QString::fromLatin1(dollars))->toString(); }
};

TEST_F(ReceiptCancelRoad, AReceiptLeftWithoutASaveBuysNothingAtAnEventItIsNotStoredWith)
{
    enum class Ending { Cancel, CloseBox, Save };
    struct Case {
        const char* what;
        bool loan;          // the stored receipt is a loan of 5,000.00, made a goods-and-services receipt here
        bool otherEvent;    // the fall gala chosen in place of the spring fair
        Ending ending;
        const char* type;   // what the receipt is stored as afterwards
        bool atGala;        // linked to the gala afterwards (else to the fair, or to nothing for the loan)
        const char* amount;
        const char* fair;
        const char* gala;
        QStringList lines;  // the receipt's purchases, by item
    };
    const Case cases[] = {
        {"another event chosen, Cancel", false, true, Ending::Cancel, "GNS", false, "50", "50", "0", {"PIES"}},
        {"another event chosen, the close box", false, true, Ending::CloseBox, "GNS", false, "50", "50", "0", {"PIES"}},
        {"a loan made a goods-and-services receipt, Cancel", true, true, Ending::Cancel, "LOAN", false, "5000", "50", "0", {}},
        {"its own event, Cancel", false, false, Ending::Cancel, "GNS", false, "75", "75", "0", {"PIES", "PIES"}},
        {"another event chosen, saved", false, true, Ending::Save, "GNS", true, "30", "0", "30", {"CAKES"}},
    };
    const long c = addCommittee({{"Comm_name", "ALDER COUNTY PARTY"}, {"comm_type_code", "PTY"}, {"comm_level_code", "S"},
                                 {"party_group_code", "EXE"}, {"tav_id", "PTY-000456-A-001"}, {"org_date", "2004-01-01"}});
    const long account = addAccount(c, "CHK1");
    const long ann = addPerson("ANN", "LEE", {{"name_type_code", "IND"}});
    const long bank = addName("FIRST BANK OF ALDER", true, {{"name_type_code", "FIN"}});
    auto main = std::make_unique<frmCommittee>();
    main->Load();
    drive::showActive(main.get());
    ASSERT_EQ(CurrentCommittee::ID(), c);
    QPointer<QWidget> list = openList(main.get(), "mnuInfoReceipts", 1);
    ASSERT_TRUE(list);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        exec("UPDATE receipts SET date_expire = '2006-01-01' WHERE date_expire IS NULL");   // one receipt listed at a time
        // Goods and services are reported only before 2007. Ann bought two pies at 25.00 at the
        // spring fair; the fall gala sells cakes at 10.00 and has sold none.
        const long fair = addBookRow("gns", c, {{"Name_ID", addName("SPRING FAIR", true, {{"name_type_code", "EVT"}})},
                                                {"event_name", "SPRING FAIR"}, {"start_date", "2006-05-16"},
                                                {"Description", "DINNER"}, {"Attendance", 100}, {"Amount", Currency::fromDollars(50)}});
        const long pies = addBookRow("gns_items", c, {{"gns_id", fair}, {"Description", "PIES"}, {"Amount", Currency::fromDollars(25)}});
        const long gala = addBookRow("gns", c, {{"Name_ID", addName("FALL GALA", true, {{"name_type_code", "EVT"}})},
                                                {"event_name", "FALL GALA"}, {"start_date", "2006-05-20"},
                                                {"Description", "GALA"}, {"Attendance", 50}, {"Amount", Currency()}});
        addBookRow("gns_items", c, {{"gns_id", gala}, {"Description", "CAKES"}, {"Amount", Currency::fromDollars(10)}});
        Cols paid{{"trans_date", "2006-05-16"}, {"payment_form", "CHK"}, {"payment_number", "1001"}, {"Account_Code", "CHK1"},
                  {"account_link", account}};
        const long receipt =
            k.loan ? addBookRow("receipts", c, merged(paid, {{"type_code", "LOAN"}, {"Name_ID", bank}, {"end_date", "2007-05-16"},
                                                            {"Rate", 5.0}, {"Amount", Currency::fromDollars(5000)}}))
                   : addBookRow("receipts", c, merged(paid, {{"type_code", "GNS"}, {"Name_ID", ann}, {"gns_link", fair},
                                                            {"Amount", Currency::fromDollars(50)}}));
        if (!k.loan)
            addBookRow("receipts_gns_items", c, {{"receipt_id", receipt}, {"gns_item_id", pies}, {"Count", 2},
                                                 {"Amount", Currency::fromDollars(50)}});
        drive::click(child<QPushButton>(list, "cmdDisplay"));
        QTreeView* rows = child<QTreeView>(list, "lvTrans");
        ASSERT_EQ(drive::rowCount(rows), 1);
        drive::clickRow(rows, 0);
        drive::nested(*dialogs, "frmReceipt",
                      [&](QDialog& d) {
                          drive::showActive(&d);
                          if (k.loan)
                              drive::choose(child<QComboBox>(&d, "cboType"), "GOODS AND SERVICES EVENT RECEIPT");
                          if (k.otherEvent) {
                              twtest::linkToEvent(*dialogs, d, gala, false);
                              twtest::buyEventItem(*dialogs, d, "CAKES [$10.00 each]", "3");
                              EXPECT_EQ(child<QLineEdit>(&d, "txtAmount")->text(), "$30.00") << "what it bought at the gala";
                          } else {
                              twtest::buyEventItem(*dialogs, d, "PIES [$25.00 each]", "1");
                              EXPECT_EQ(child<QLineEdit>(&d, "txtAmount")->text(), "$75.00");
                          }
                          boxes->clear();
                          if (k.ending == Ending::CloseBox)
                              d.close();
                          else
                              drive::click(child<QPushButton>(&d, k.ending == Ending::Save ? "cmdAddClose" : "cmdCancel"));
                          EXPECT_FALSE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
                      },
                      [&] { drive::click(child<QPushButton>(list, "cmdEdit")); });
        EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(scalar("SELECT type_code FROM receipts WHERE unique_id = ?", {receipt}).text(), k.type);
        const tw::Value link = scalar("SELECT gns_link FROM receipts WHERE unique_id = ?", {receipt});
        if (k.loan)
            EXPECT_TRUE(link.isNull());
        else
            EXPECT_EQ(link.toLong(), k.atGala ? gala : fair);
        EXPECT_EQ(amountOf("receipts", receipt), money(k.amount));
        EXPECT_EQ(amountOf("gns", fair), money(k.fair));
        EXPECT_EQ(amountOf("gns", gala), money(k.gala));
        QStringList bought;
        const tw::db::RecordsetPtr lines =
            query("SELECT I.Description FROM receipts_gns_items L JOIN gns_items I ON I.unique_id = L.gns_item_id "
                  "WHERE L.receipt_id = ? ORDER BY L.unique_id",
                  {receipt});
        for (; !lines->eof(); lines->moveNext())
            bought << lines->field(0).text();
        EXPECT_EQ(bought, k.lines);
    }
    main->close();
}

}
