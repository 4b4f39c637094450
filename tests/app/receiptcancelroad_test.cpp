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
#include "PaperAndFile.h"
#include "PdfText.h"
#include "PrintRows.h"
#include "ReportEngines.h"
#include "ReportSteps.h"
#include "frmCommittee.h"

#include <QComboBox>
#include <QLabel>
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
    // The county party the receipts are entered for (with `more` of its columns).
    long alderParty(Cols more = {})
    {
        return addCommittee(merged({{"Comm_name", "ALDER COUNTY PARTY"}, {"comm_type_code", "PTY"}, {"comm_level_code", "S"},
                                    {"party_group_code", "EXE"}, {"tav_id", "PTY-000456-A-001"}, {"org_date", "2004-01-01"}},
                                   std::move(more)));
    }
    // The main window as the program opens it, on the one committee of the books.
    static std::unique_ptr<frmCommittee> startProgram()
    {
        auto main = std::make_unique<frmCommittee>();
        main->Load();
        drive::showActive(main.get());
        return main;
    }
    // The stored amount as the books give it to the cent ("50.00").
    QString amountOf(const char* table, long id)
    {
        return scalar(QString("SELECT Amount FROM %1 WHERE unique_id = ?").arg(table), {id}).toCurrency().toString();
    }
    static QString money(const char* dollars) { return Currency::parse(QString::fromLatin1(dollars))->toString(); }
    // What the receipt holds: the items its purchase lines buy, in the order they were written.
    QStringList boughtBy(long receipt)
    {
        QStringList bought;
        const tw::db::RecordsetPtr lines =
            query("SELECT I.Description FROM receipts_gns_items L JOIN gns_items I ON I.unique_id = L.gns_item_id "
                  "WHERE L.receipt_id = ? ORDER BY L.unique_id",
                  {receipt});
        for (; !lines->eof(); lines->moveNext())
            bought << lines->field(0).text();
        return bought;
    }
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
    const long c = alderParty();
    const long account = addAccount(c, "CHK1");
    const long ann = addPerson("ANN", "LEE", {{"name_type_code", "IND"}});
    const long bank = addName("FIRST BANK OF ALDER", true, {{"name_type_code", "FIN"}});
    auto main = startProgram();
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
        twtest::editTheOnlyRow(*dialogs, list, "frmReceipt", [&](QDialog& d) {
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
        });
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
        EXPECT_EQ(boughtBy(receipt), k.lines);
    }
    main->close();
}

// A receipt saved holds only what it bought at the event it is saved with, on paper and in the
// file. A stored receipt given the fall gala, three cakes bought there, then the spring fair again
// and Save; a new receipt that buys the cakes at the gala and is linked to the fair before Add
// Close (refused: it bought nothing at the fair; then left with Cancel, or a pie bought and
// stored); and a book that holds such a line from before, which the rebuild counts no more than
// the window shows. Ann's two pies (50.00) and Bob's one (25.00) came in at the fair, and the
// quarter's update prints and files the fair at what was bought there.
class ReceiptSaveRoad : public ReceiptCancelRoad {
protected:
    void SetUp() override
    {
        ReceiptCancelRoad::SetUp();
        ReportEngines::Install();
        ASSERT_TRUE(twtest::linkReports(folder()));
    }
    // The list's row of the receipt of `name`.
    static int rowNaming(QTreeView* rows, const QString& name)
    {
        for (int col = 0; col < drive::headers(rows).size(); ++col)
            if (const int row = drive::rowOf(rows, col, name); row >= 0)
                return row;
        return -1;
    }
};

TEST_F(ReceiptSaveRoad, ASavedReceiptHoldsOnlyWhatItBoughtAtItsEventOnPaperAndInTheFile)
{
    enum class Road { StoredSaved, NewRefusedThenCancel, NewRefusedThenAPie, LeftInTheBooks };
    struct Case {
        const char* what;
        Road road;
        const char* annAmount;   // Ann's receipt as stored afterwards ("" when none is)
        QStringList annLines;    // what it bought, by item
        const char* total;       // the fair's event total, the period's receipts on lines 11 and 12 and in ~SUM
    };
    const Case cases[] = {
        {"a stored receipt given the gala, cakes bought, the fair again, Save", Road::StoredSaved, "50", {"PIES"}, "75.00"},
        {"a new receipt that bought at the gala, linked to the fair, Add Close refused, Cancel", Road::NewRefusedThenCancel, "",
         {}, "25.00"},
        {"the same, then a pie bought at the fair and Add Close", Road::NewRefusedThenAPie, "25", {"PIES"}, "50.00"},
        {"a cake of the gala left in the books under the fair's receipt", Road::LeftInTheBooks, "50", {"PIES", "CAKES"},
         "75.00"},
    };
    const long c = alderParty({{"Name_ID", addName("ALDER COUNTY PARTY", true, {{"name_type_code", "PTY"}})}});
    const long account = addAccount(c, "CHK1");
    const long ann = addPerson("ANN", "LEE", {{"name_type_code", "IND"}, {"m_state", "QV"}});
    const long bob = addPerson("BOB", "RAY", {{"name_type_code", "IND"}, {"m_state", "QV"}});
    const long fairName = addName("SPRING FAIR", true, {{"name_type_code", "EVT"}});
    const long galaName = addName("FALL GALA", true, {{"name_type_code", "EVT"}});
    const long quarter = addFlaggedReport(c, {{"report_year", 2006}, {"Sub_type_code", "QTR2"}, {"Sub_type_desc", "SECOND QUARTER"},
                                              {"schedule_code", "S"}, {"start_date", "2006-04-01"}, {"end_date", "2006-06-30"},
                                              {"form_version_Code", "2003"}});
    auto main = startProgram();
    ASSERT_EQ(CurrentCommittee::ID(), c);
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (const char* table : {"receipts_gns_items", "receipts", "gns_items", "gns"})
            exec(QString("DELETE FROM %1").arg(table));
        const long fair = addBookRow("gns", c, {{"Name_ID", fairName}, {"event_name", "SPRING FAIR"}, {"start_date", "2006-05-16"},
                                                {"Description", "DINNER"}, {"Attendance", 100}, {"Amount", Currency::fromDollars(75)}});
        const long pies = addBookRow("gns_items", c, {{"gns_id", fair}, {"Description", "PIES"}, {"Amount", Currency::fromDollars(25)}});
        const long gala = addBookRow("gns", c, {{"Name_ID", galaName}, {"event_name", "FALL GALA"}, {"start_date", "2006-05-20"},
                                                {"Description", "GALA"}, {"Attendance", 50}, {"Amount", Currency()}});
        const long cakes = addBookRow("gns_items", c, {{"gns_id", gala}, {"Description", "CAKES"}, {"Amount", Currency::fromDollars(10)}});
        auto stored = [&](long who, int count) {
            const long r = addBookRow("receipts", c, {{"type_code", "GNS"}, {"Name_ID", who}, {"gns_link", fair},
                                                      {"trans_date", "2006-05-16"}, {"payment_form", "CHK"},
                                                      {"payment_number", "1001"}, {"Account_Code", "CHK1"}, {"account_link", account},
                                                      {"Amount", Currency::fromDollars(25 * count)}});
            addBookRow("receipts_gns_items", c, {{"receipt_id", r}, {"gns_item_id", pies}, {"Count", count},
                                                 {"Amount", Currency::fromDollars(25 * count)}});
            return r;
        };
        stored(bob, 1);
        long annReceipt = 0;
        const bool isNew = k.road == Road::NewRefusedThenCancel || k.road == Road::NewRefusedThenAPie;
        if (!isNew)
            annReceipt = stored(ann, 2);
        if (k.road == Road::LeftInTheBooks)
            addBookRow("receipts_gns_items", c, {{"receipt_id", annReceipt}, {"gns_item_id", cakes}, {"Count", 3},
                                                 {"Amount", Currency::fromDollars(30)}});

        QPointer<QWidget> list = openList(main.get(), "mnuInfoReceipts", 1);
        ASSERT_TRUE(list);
        boxes->clear();
        if (isNew) {
            twtest::addFromTheList(*dialogs, list, "frmReceipt", [&](QDialog& d) {
                drive::choose(child<QComboBox>(&d, "cboType"), "GOODS AND SERVICES EVENT RECEIPT");
                findInNameBook(d, ann, "ANN LEE");
                drive::type(child<QLineEdit>(&d, "txtDate"), "05/16/2006");
                drive::choose(child<QComboBox>(&d, "cboFormOfPayment"), "CHECK");
                drive::type(child<QLineEdit>(&d, "txtPaymentNumber"), "1002");
                drive::choose(child<QComboBox>(&d, "cboAccount"), "CHK1 [CHECKING (1234)]");
                twtest::linkToEvent(*dialogs, d, gala);
                twtest::buyEventItem(*dialogs, d, "CAKES [$10.00 each]", "3");
                EXPECT_EQ(child<QLineEdit>(&d, "txtAmount")->text(), "$30.00");
                twtest::linkToEvent(*dialogs, d, fair, false);
                EXPECT_EQ(child<QLineEdit>(&d, "txtAmount")->text(), "") << "nothing bought at the fair";
                annReceipt = d.property("ReceiptID").toLongLong();
                boxes->clear();
                drive::click(child<QPushButton>(&d, "cmdAddClose"));
                EXPECT_TRUE(d.isVisible()) << "stored with nothing bought at its event";
                ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
                EXPECT_EQ(boxes->shown[0].title, "Receipt Information Validation");
                EXPECT_TRUE(boxes->shown[0].text.contains("At least one item bought at the event must be entered."))
                    << boxes->shown[0].text.toStdString();
                boxes->clear();
                if (k.road == Road::NewRefusedThenAPie) {
                    twtest::buyEventItem(*dialogs, d, "PIES [$25.00 each]", "1");
                    EXPECT_EQ(child<QLineEdit>(&d, "txtAmount")->text(), "$25.00");
                    drive::click(child<QPushButton>(&d, "cmdAddClose"));
                } else {
                    drive::click(child<QPushButton>(&d, "cmdCancel"));
                }
                EXPECT_FALSE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
            });
        } else {
            drive::click(child<QPushButton>(list, "cmdDisplay"));
            QTreeView* rows = child<QTreeView>(list, "lvTrans");
            const int row = rowNaming(rows, "ANN LEE");
            ASSERT_GE(row, 0);
            drive::clickRow(rows, row);
            drive::nested(*dialogs, "frmReceipt",
                          [&](QDialog& d) {
                              drive::showActive(&d);
                              EXPECT_EQ(child<QLineEdit>(&d, "txtAmount")->text(), "$50.00") << "what it bought at the fair";
                              if (k.road == Road::StoredSaved) {
                                  twtest::linkToEvent(*dialogs, d, gala, false);
                                  twtest::buyEventItem(*dialogs, d, "CAKES [$10.00 each]", "3");
                                  twtest::linkToEvent(*dialogs, d, fair, false);
                                  EXPECT_EQ(child<QLineEdit>(&d, "txtAmount")->text(), "$50.00");
                                  drive::click(child<QPushButton>(&d, "cmdAddClose"));
                              } else {
                                  drive::click(child<QPushButton>(&d, "cmdCancel"));
                              }
                              EXPECT_FALSE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
                          },
                          [&] { drive::click(child<QPushButton>(list, "cmdEdit")); });
        }
        EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
        drive::click(child<QPushButton>(list, "cmdClose"));

        // Ann's receipt as stored: its amount and what it holds.
        EXPECT_EQ(boughtBy(annReceipt), k.annLines);
        if (*k.annAmount)
            EXPECT_EQ(amountOf("receipts", annReceipt), money(k.annAmount));
        else
            EXPECT_EQ(count("receipts", "unique_id = ?", {annReceipt}), 0);

        // The quarter updated, printed and filed.
        exec("UPDATE comm_report_new SET has_updated_info = 1 WHERE unique_id = ?", {quarter});
        twtest::inReportsWindow(*dialogs, *main, [&](QDialog& w, QTreeView*) { twtest::updateSelectedReport(*boxes, w, quarter); });
        if (*k.annAmount)
            EXPECT_EQ(amountOf("receipts", annReceipt), money(k.annAmount)) << "the rebuild's amount is the window's";
        const twtest::PrintedAndFiled out =
            twtest::printAndFile(*printerChooser, c, quarter, folder(), QString("QUARTER%1").arg(++n));
        const QString events = twtest::formPages(out.paper, "KDF-1260").join(u'\f');
        EXPECT_TRUE(events.contains("SPRING FAIR")) << events.toStdString();
        EXPECT_FALSE(events.contains("CAKES")) << events.toStdString();
        // The first amount under the event's heading is its total.
        const QRegularExpressionMatch total =
            QRegularExpression(QStringLiteral(R"(Event total[\s\S]*?\s(-?[\d,]*\d\.\d\d)\s)")).match(events);
        EXPECT_EQ(total.captured(1), k.total) << events.toStdString();
        const auto summary = twtest::summaryLines(out.paper);
        for (const char* line : {"11", "12"}) {
            ASSERT_TRUE(summary.count(line)) << line;
            EXPECT_EQ(summary.at(line).front(), k.total) << "line " << line;
        }
        for (const QStringList& r : twtest::periodSummaries(out.file))
            EXPECT_EQ(r.value(11), QString(k.total) + "00") << "the filed total of the period's receipts";
        for (const QStringList& r : out.file.records("GNI"))
            EXPECT_FALSE(r.join(u',').contains("CAKES")) << r.join(u',').toStdString();
    }
    main->close();
}

// A receipt's endorsers are a loan's: written through its endorser list while the window shows the
// loan's layout, they stay only with a receipt stored as a loan. A general contribution made a
// loan proceed in its window, Bo Kim endorsing it, then Cancel (or the type put back and Save):
// the contribution keeps no endorser, and the receipts list deletes it as any other. A stored
// loan keeps what its list wrote, and saved as a contribution it has endorsers no more.
TEST_F(ReceiptCancelRoad, EndorsersWrittenForATypeTheReceiptIsNotStoredAsGoWithTheWindow)
{
    enum class Ending { Cancel, SaveAsAContribution };
    struct Case {
        const char* what;
        bool loan;          // stored as a loan with Gus Bell endorsing it (else a general contribution)
        bool makeLoan;      // made a loan proceed in the window before Bo Kim is added
        Ending ending;
        const char* type;   // stored as afterwards
        QStringList endorsers;
        bool deletes;       // the receipts list's Delete then takes the receipt
    };
    const Case cases[] = {
        {"a contribution made a loan, an endorser added, Cancel", false, true, Ending::Cancel, "GEN", {}, true},
        {"the same, the type put back and Save", false, true, Ending::SaveAsAContribution, "GEN", {}, true},
        {"a loan, an endorser added, Cancel", true, false, Ending::Cancel, "LOAN", {"GUS BELL", "BO KIM"}, false},
        {"a loan, an endorser added, saved as a contribution", true, false, Ending::SaveAsAContribution, "GEN", {}, true},
    };
    const long c = alderParty();
    const long account = addAccount(c, "CHK1");
    const long ann = addPerson("ANN", "LEE", {{"name_type_code", "IND"}});
    const long gus = addPerson("GUS", "BELL", {{"name_type_code", "IND"}});
    const long bo = addPerson("BO", "KIM", {{"name_type_code", "IND"}});
    auto main = startProgram();
    ASSERT_EQ(CurrentCommittee::ID(), c);
    QPointer<QWidget> list = openList(main.get(), "mnuInfoReceipts", 1);
    ASSERT_TRUE(list);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        exec("DELETE FROM receipts_endorsers");
        exec("DELETE FROM receipts");
        Cols paid{{"Name_ID", ann}, {"trans_date", "2010-05-16"}, {"payment_form", "CHK"}, {"payment_number", "1001"},
                  {"Account_Code", "CHK1"}, {"account_link", account}, {"Amount", Currency::fromDollars(5000)}};
        const long receipt = addBookRow("receipts", c, merged(paid, k.loan ? Cols{{"type_code", "LOAN"}, {"end_date", "2011-05-16"}}
                                                                           : Cols{{"type_code", "GEN"}}));
        if (k.loan)
            addBookRow("receipts_endorsers", c, {{"receipt_id", receipt}, {"Name_ID", gus}, {"is_amount", true},
                                                 {"Amount", Currency::fromDollars(2500)}});
        twtest::editTheOnlyRow(*dialogs, list, "frmReceipt", [&](QDialog& d) {
            if (k.makeLoan)
                drive::choose(child<QComboBox>(&d, "cboType"), "LOAN PROCEEDS");
            drive::nested(*dialogs, "frmItemList",
                          [&](QDialog& items) {
                              drive::showActive(&items);
                              drive::nested(*dialogs, "frmItemInfo",
                                            [&](QDialog& i) {
                                                drive::showActive(&i);
                                                twtest::findInNameBook(*dialogs, i, bo, "BO KIM", "cmdEntityFind",
                                                                       "lblEntityName");
                                                drive::type(child<QLineEdit>(&i, "txtShareOrAmount"), "50");
                                                drive::click(child<QPushButton>(&i, "cmdOk"));
                                                EXPECT_FALSE(i.isVisible()) << "the endorser was not stored";
                                            },
                                            [&] { drive::accessKey(&items, 'A'); });
                              drive::showActive(&items);
                              drive::click(child<QPushButton>(&items, "cmdClose"));
                          },
                          [&] { drive::click(child<QPushButton>(&d, "cmdItems")); });
            drive::showActive(&d);
            boxes->clear();
            if (k.ending == Ending::SaveAsAContribution) {
                drive::choose(child<QComboBox>(&d, "cboType"), "GENERAL CONTRIBUTION");
                drive::click(child<QPushButton>(&d, "cmdAddClose"));
            } else {
                drive::click(child<QPushButton>(&d, "cmdCancel"));
            }
            EXPECT_FALSE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
        });
        EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(scalar("SELECT type_code FROM receipts WHERE unique_id = ?", {receipt}).text(), k.type);
        QStringList endorsers;
        for (const QString& who : rowTexts("SELECT N.first_name || ' ' || N.last_name FROM receipts_endorsers E "
                                           "JOIN name_info N ON N.unique_id = E.Name_ID WHERE E.receipt_id = ? ORDER BY E.unique_id",
                                           {receipt}))
            endorsers << who;
        EXPECT_EQ(endorsers, k.endorsers);

        // The receipts list's Delete: refused only while something links to the receipt.
        drive::showActive(list);
        drive::click(child<QPushButton>(list, "cmdDisplay"));
        QTreeView* rows = child<QTreeView>(list, "lvTrans");
        ASSERT_EQ(drive::rowCount(rows), 1);
        drive::clickRow(rows, 0);
        boxes->clear();
        drive::click(child<QPushButton>(list, "cmdDelete"));
        EXPECT_EQ(count("receipts", "unique_id = ?", {receipt}), k.deletes ? 0 : 1) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown.empty(), k.deletes) << twtest::describeBoxes(*boxes).toStdString();
    }
    main->close();
}

}
