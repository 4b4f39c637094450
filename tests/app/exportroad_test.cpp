// The road a new user takes to the filing data file: in the Reports window, select the quarter and
// press "For STAV Use"; the report is rebuilt, the export window proposes its name in the home
// folder, Export writes it and says where; the Reports window says the export is finished. A
// quarter of 2006 with an entry of every kind, each typed into its entry window from the main
// window's lists, gives one line per entry, each child naming its parent.
#include "CurrentCommittee.h"
#include "EnginesFixture.h"
#include "WindowDriver.h"
#include "ExportTelling.h"
#include "PaperAndFile.h"
#include "PrintRows.h"
#include "TemporaryHome.h"
#include "TransferSteps.h"
#include "EntrySteps.h"
#include "ReportSteps.h"
#include "frmCommittee.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <map>

using drive::child;

namespace {

class ExportRoad : public twtest::EnginesFixture {
protected:
    std::shared_ptr<twtest::ExportTelling> telling = std::make_shared<twtest::ExportTelling>();
    twtest::TemporaryHome home;
    void SetUp() override
    {
        EnginesFixture::SetUp();
        ASSERT_TRUE(home.isValid());
        ReportExportLibrary::Install(telling);
    }
    void TearDown() override
    {
        ReportExportLibrary::Install(nullptr);
        EnginesFixture::TearDown();
    }

    // A committee has its own entry in the name book, as its information window requires.
    long friendsOfQuarvel()
    {
        const long own = addName("FRIENDS OF QUARVEL", true, {{"name_type_code", "PAC"}});
        return addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"Name_ID", own}, {"comm_type_code", "PAC"},
                             {"comm_level_code", "S"}, {"tav_id", "ABC-123456-P-001"},
                             {"election_cycle_length", 2}, {"last_election_year", 2026}});
    }
    // The committee's first quarter of 2024 on the 2007 forms, to be updated, its own group.
    long firstQuarterOf2024(long committee)
    {
        const long quarter = insert("comm_report_new", {{"Committee_id", committee}, {"report_year", 2024}, {"type_code", "DIS"},
                                                        {"Sub_type_code", "QTR1"}, {"Sub_type_desc", "FIRST QUARTER"},
                                                        {"amendment_sequence", 0}, {"start_date", "2024-01-01"},
                                                        {"end_date", "2024-03-31"}, {"form_version_Code", "2007"},
                                                        {"has_updated_info", true}});
        exec("update comm_report_new set Group_id = unique_id where unique_id = ?", {quarter});
        return quarter;
    }

    // The main window opened on the committee (or the one open), the Reports window from its
    // menu, the report clicked and "For STAV Use" pressed; the export window proposes the file and
    // Export is pressed. The export's one box says it succeeded; `after` looks at the Reports
    // window then.
    void exportFromTheReportsWindow(long committee, long report, const QString& file,
                                    const std::function<void(QDialog& reports)>& after = {})
    {
        frmCommittee main;
        main.Load();
        drive::showActive(&main);
        ASSERT_EQ(CurrentCommittee::ID(), committee);
        exportFromTheReportsWindow(main, report, file, after);
    }
    void exportFromTheReportsWindow(frmCommittee& main, long report, const QString& file,
                                    const std::function<void(QDialog& reports)>& after = {})
    {
        drive::showActive(&main);
        drive::nested(*dialogs, "frmReportList", [&](QDialog& reports) {
            QTreeView* list = reports.findChild<QTreeView*>("lvReport");
            drive::clickRow(list, drive::rowOf(list, 0, QString::number(report)));
            QCoreApplication::processEvents();
            QPushButton* forAgency = reports.findChild<QPushButton*>("cmdExport");
            ASSERT_EQ(forAgency->text(), "For STAV Use");
            drive::nested(*dialogs, "frmReportExport", [&](QDialog& w) {
                EXPECT_EQ(w.windowTitle(), "Export Report");
                EXPECT_EQ(w.findChild<QLineEdit*>("txtFilename")->text(), file);
                QPushButton* exportButton = w.findChild<QPushButton*>("cmdExport");
                ASSERT_EQ(exportButton->text(), "&Export");
                drive::click(exportButton);
            }, [&] { drive::click(forAgency); });
            ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
            EXPECT_EQ(boxes->shown[0].title, "Export Successful!") << telling->error.toStdString();
            if (after)
                after(reports);
            drive::click(reports.findChild<QPushButton*>("cmdClose"));
        }, [&] { drive::choose(main.findChild<QAction*>("mnuReportView")); });
    }
};

TEST_F(ExportRoad, SaveTheQuartersReportForTheAgencyFromTheReportsWindow)
{
    const long committee = friendsOfQuarvel();
    const long anna = addPerson("ANNA", "BELL", {{"name_type_code", "IND"}, {"m_state", "QV"}});
    const long shop = addName("PRINT SHOP", true, {{"name_type_code", "ORG"}});
    insert("receipts", {{"Committee_id", committee}, {"Name_ID", anna}, {"type_code", "GEN"},
                        {"Amount", tw::Currency::fromDollars(250)}, {"trans_date", "2024-02-10"}, {"payment_form", "CHK"}});
    insert("expenditures", {{"Committee_id", committee}, {"Name_ID", shop}, {"type_code", "OPER"},
                            {"Amount", tw::Currency::fromDollars(90)}, {"trans_date", "2024-03-01"}});
    const long quarter = firstQuarterOf2024(committee);
    const QString file = home.path() + "/ABC-123456-P-001_2024_QTR1_0_03312024.twd";

    exportFromTheReportsWindow(committee, quarter, file, [&](QDialog& reports) {
        EXPECT_EQ(boxes->shown[0].text, "The file can be found in the following folder: \r\n\t" + home.path()
                                            + "/\r\nunder the filename of:\r\n\tABC-123456-P-001_2024_QTR1_0_03312024.twd\r\n");
        EXPECT_EQ(reports.findChild<QStatusBar*>("sbReport")->currentMessage(), "Export is finished.");
    });

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("~HDR,\"4.12.0\",\"Tarnwick v.4.4.33\",\",\",\"~\",\"\"\"\",\"Y\",\"Y\"\r\n"));
    const long names = scalar("select count(*) from report_name where Report_id = ?", {quarter}).toLong();
    EXPECT_GE(names, 2);
    EXPECT_EQ(bytes.count("\r\n~NAM,"), names);
    EXPECT_EQ(bytes.count("\r\n~CVR,"), 1);
    EXPECT_TRUE(bytes.contains("\"ANNA\",\"\",\"BELL\"")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\"PRINT SHOP\""));
}

// A name and a street stored with a line break (by another program: the windows take none) are
// filed with a blank for each break, as the page prints them: a reader that takes the file line by
// line meets the records of the report and no other.
TEST_F(ExportRoad, ALineBreakStoredInANameIsFiledAsItsPagePrintsIt)
{
    ASSERT_TRUE(twtest::linkReports(folder()));
    const long committee = friendsOfQuarvel();
    struct Case {
        int position;   // of the name record
        const char* stored;
        const char* filed;
    };
    const Case cases[] = {
        {18, "BELL\r\n~SUM,1", "BELL ~SUM,1"},                  // the last name
        {28, "5 MILL RD\nSUITE 2\r", "5 MILL RD SUITE 2 "},     // the street
    };
    const long anna = addPerson("ANNA", QString::fromLatin1(cases[0].stored),
                                {{"name_type_code", "IND"}, {"m_state", "QV"},
                                 {"m_address1", QString::fromLatin1(cases[1].stored)}});
    insert("receipts", {{"Committee_id", committee}, {"Name_ID", anna}, {"type_code", "GEN"},
                        {"Amount", tw::Currency::fromDollars(250)}, {"trans_date", "2024-02-10"}, {"payment_form", "CHK"}});
    const long quarter = firstQuarterOf2024(committee);
    const QString file = home.path() + "/ABC-123456-P-001_2024_QTR1_0_03312024.twd";
    exportFromTheReportsWindow(committee, quarter, file);

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const twtest::FiledFile filed = twtest::FiledFile::read(file);
    // Taken line by line: the header, then each record of the report once.
    QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.takeLast(), QByteArray());
    EXPECT_EQ(bytes.count('\r'), lines.size()) << "a CR inside a line";
    EXPECT_EQ(lines.takeFirst().left(5), "~HDR,");
    std::map<QByteArray, size_t> records;
    for (const QByteArray& line : lines) {
        EXPECT_TRUE(line.startsWith('~') && line.endsWith('\r')) << line.toStdString();
        ++records[line.mid(1, line.indexOf(',') - 1)];
    }
    for (const auto& [tag, count] : records)
        EXPECT_EQ(count, filed.records(QString::fromLatin1(tag)).size()) << tag.toStdString();

    // Each text as the page prints it.
    const QStringList pages = twtest::printReport(*printerChooser, quarter, folder() + "/FIRST QUARTER.pdf");
    const QString printed = pages.join(u'\f');
    const std::vector<QStringList>& names = filed.records("NAM");
    const auto hers =
        std::find_if(names.begin(), names.end(), [&](const QStringList& r) { return r.value(1) == QString::number(anna); });
    ASSERT_NE(hers, names.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(hers->value(c.position), c.filed);
        EXPECT_TRUE(printed.contains(QString::fromLatin1(c.filed).trimmed())) << printed.toStdString();
    }
}

TEST_F(ExportRoad, AQuarterWithAnEntryOfEveryKindGivesOneLinePerEntryEachNamingItsParent)
{
    // A party committee, whose exempt sales plans the menu offers.
    const long own = addName("QUARVEL COUNTY PARTY", true, {{"name_type_code", "PTY"}});
    const long committee = addCommittee({{"Comm_name", "QUARVEL COUNTY PARTY"}, {"Name_ID", own}, {"comm_type_code", "PTY"},
                                         {"party_group_code", "EXE"}, {"comm_level_code", "S"}, {"tav_id", "ABC-123456-P-001"},
                                         {"election_cycle_length", 2}, {"last_election_year", 2006},
                                         {"org_date", "2005-01-01"}});
    addAccount(committee, "CHK1");
    addAccount(committee, "SAV1", {{"account_type", "SAVINGS"}, {"account_number", "5678"}});
    const long anna = addPerson("ANNA", "BELL", {{"name_type_code", "IND"}, {"m_state", "QV"}});
    const long bank = addName("ALDER SAVINGS BANK", true, {{"name_type_code", "FIN"}});
    const long bob = addPerson("BOB", "ROE", {{"name_type_code", "IND"}, {"m_state", "QV"}});
    const long shop = addName("PRINT SHOP", true, {{"name_type_code", "ORG"}});
    const long hall = addName("ALDER HALL", true, {{"name_type_code", "ORG"}});
    const long carl = addPerson("CARL", "DAY", {{"name_type_code", "IND"}, {"m_state", "QV"}});


    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    ASSERT_EQ(CurrentCommittee::ID(), committee);
    auto stored = [&](QDialog& d) {
        drive::click(child<QPushButton>(&d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
    };

    // A contribution, and a loan whose endorser vouches for 500.00, from the receipts list.
    QPointer<QWidget> receipts = twtest::openList(&main, "mnuInfoReceipts", 1);
    ASSERT_TRUE(receipts);
    twtest::addFromTheList(*dialogs, receipts, "frmReceipt", [&](QDialog& d) {
        drive::choose(child<QComboBox>(&d, "cboType"), "GENERAL CONTRIBUTION");
        twtest::findInNameBook(*dialogs, d, anna, "ANNA BELL");
        twtest::typeReceiptPayment(d, "250", "8/10/2006");
        stored(d);
    });
    ASSERT_EQ(scalar("SELECT count(*) FROM receipts WHERE type_code = 'GEN'").toLong(), 1);
    twtest::addFromTheList(*dialogs, receipts, "frmReceipt", [&](QDialog& d) {
        drive::choose(child<QComboBox>(&d, "cboType"), "LOAN PROCEEDS");
        twtest::findInNameBook(*dialogs, d, bank, "ALDER SAVINGS BANK");
        twtest::typeReceiptPayment(d, "1000", "8/1/2006");
        drive::type(child<QLineEdit>(&d, "txtEndDate"), "8/1/2007");
        drive::type(child<QLineEdit>(&d, "txtRate"), "5.25");
        drive::nested(
            *dialogs, "frmItemList",
            [&](QDialog& endorsers) {
                drive::showActive(&endorsers);
                drive::nested(*dialogs, "frmItemInfo",
                              [&](QDialog& e) {
                                  drive::showActive(&e);
                                  twtest::findInNameBook(*dialogs, e, bob, "BOB ROE", "cmdEntityFind", "lblEntityName");
                                  drive::click(child<QRadioButton>(&e, "optEndorsement_1"));
                                  drive::type(child<QLineEdit>(&e, "txtShareOrAmount"), "500");
                                  drive::click(child<QPushButton>(&e, "cmdOk"));
                                  EXPECT_FALSE(e.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
                              },
                              [&] { drive::click(child<QPushButton>(&endorsers, "cmdAdd")); });
                EXPECT_EQ(drive::rowCount(child<QTreeView>(&endorsers, "lvListItem")), 1);
                drive::click(child<QPushButton>(&endorsers, "cmdClose"));
            },
            [&] { drive::click(child<QPushButton>(&d, "cmdItems")); });
        stored(d);
    });
    ASSERT_EQ(scalar("SELECT count(*) FROM receipts_endorsers WHERE Name_ID = ?", {bob}).toLong(), 1);

    // An operating expenditure from the expenditures list.
    QPointer<QWidget> spent = twtest::openList(&main, "mnuInfoExpenditures", 2);
    ASSERT_TRUE(spent);
    drive::choose(child<QComboBox>(spent, "cboType"), "OPERATING EXPENDITURE");
    twtest::addFromTheList(*dialogs, spent, "frmExpenditure", [&](QDialog& d) {
        twtest::findInNameBook(*dialogs, d, shop, "PRINT SHOP");
        drive::type(child<QLineEdit>(&d, "txtAmount"), "300");
        drive::type(child<QLineEdit>(&d, "txtDate"), "8/15/2006");
        drive::choose(child<QComboBox>(&d, "cboFormOfPayment"), "CHECK");
        drive::type(child<QLineEdit>(&d, "txtPaymentNumber"), "1002");
        drive::choose(child<QComboBox>(&d, "cboAccount"), "CHK1 [CHECKING (1234)]");
        drive::type(child<QLineEdit>(&d, "txtPurpose"), "flyers");
        stored(d);
    });
    ASSERT_EQ(scalar("SELECT count(*) FROM expenditures").toLong(), 1);
    drive::click(child<QPushButton>(spent, "cmdClose"));

    // A debt owed to the print shop, with the posters it incurred, from the debts list.
    QPointer<QWidget> debts = twtest::openList(&main, "mnuInfoDebts", 3);
    ASSERT_TRUE(debts);
    drive::choose(child<QComboBox>(debts, "cboType"), "DEBT OWED BY THE COMMITTEE");
    twtest::addFromTheList(*dialogs, debts, "frmDebt", [&](QDialog& d) {
        twtest::findInNameBook(*dialogs, d, shop, "PRINT SHOP");
        drive::type(child<QLineEdit>(&d, "txtStartDate"), "8/1/2006");
        drive::type(child<QPlainTextEdit>(&d, "txtDescription"), "posters");
        twtest::addIncurredItem(*dialogs, *boxes, d, "8/20/2006", "400");
        stored(d);
    });
    ASSERT_EQ(scalar("SELECT count(*) FROM debts_incurred_items").toLong(), 1);
    drive::click(child<QPushButton>(debts, "cmdClose"));

    // A picnic at the hall with its plate offered, from the goods-and-services list.
    QPointer<QWidget> events = twtest::openList(&main, "mnuInfoGoods", 6);
    ASSERT_TRUE(events);
    twtest::addFromTheList(*dialogs, events, "frmGnS", [&](QDialog& d) {
        twtest::findInNameBook(*dialogs, d, hall, "ALDER HALL");
        drive::type(child<QLineEdit>(&d, "txtStartDate"), "8/5/2006");
        drive::type(child<QLineEdit>(&d, "txtAttendance"), "30");
        drive::type(child<QPlainTextEdit>(&d, "txtDescription"), "summer picnic");
        drive::nested(
            *dialogs, "frmItemList",
            [&](QDialog& items) {
                drive::showActive(&items);
                drive::nested(*dialogs, "frmItemInfo", [](QDialog& i) { twtest::typeEventItem(i, "plate", "25"); },
                              [&] { drive::accessKey(&items, 'A'); });
                drive::click(child<QPushButton>(&items, "cmdClose"));
            },
            [&] { drive::accessKey(&d, 'I'); });
        drive::accessKey(&d, 'A');
        EXPECT_FALSE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
    });
    ASSERT_EQ(scalar("SELECT count(*) FROM gns_items").toLong(), 1);
    const long event = long(scalar("SELECT unique_id FROM gns").toLong());
    drive::click(child<QPushButton>(events, "cmdClose"));

    // Its buyers from the receipts list: Carl's two plates, small enough to be in the item's line,
    // and Anna's one, whose contributions pass the aggregate limit.
    struct Buyer {
        long who;
        const char* shown;
        const char* plates;
    };
    for (const Buyer& b : {Buyer{carl, "CARL DAY", "2"}, Buyer{anna, "ANNA BELL", "1"}}) {
        twtest::addFromTheList(*dialogs, receipts, "frmReceipt", [&](QDialog& d) {
            drive::choose(child<QComboBox>(&d, "cboType"), "GOODS AND SERVICES EVENT RECEIPT");
            twtest::findInNameBook(*dialogs, d, b.who, b.shown);
            drive::type(child<QLineEdit>(&d, "txtDate"), "8/5/2006");
            drive::choose(child<QComboBox>(&d, "cboFormOfPayment"), "CHECK");
            drive::type(child<QLineEdit>(&d, "txtPaymentNumber"), "1003");
            drive::choose(child<QComboBox>(&d, "cboAccount"), "CHK1 [CHECKING (1234)]");
            twtest::linkToEvent(*dialogs, d, event);
            twtest::buyEventItem(*dialogs, d, "PLATE [$25.00 each]", b.plates);
            stored(d);
        });
    }
    ASSERT_EQ(scalar("SELECT count(*) FROM receipts_gns_items").toLong(), 2);
    drive::click(child<QPushButton>(receipts, "cmdClose"));

    // The shirts plan with its item, from the exempt sales list.
    QPointer<QWidget> plans = twtest::openList(&main, "mnuInfoSales", 7);
    ASSERT_TRUE(plans);
    twtest::addFromTheList(*dialogs, plans, "frmExemptSale", [&](QDialog& d) {
        drive::type(child<QLineEdit>(&d, "txtDescription"), "shirts");
        drive::choose(child<QComboBox>(&d, "cboAccount"), "CHK1 [CHECKING (1234)]");
        drive::type(child<QLineEdit>(&d, "txtStartDate"), "7/10/2006");
        drive::type(child<QLineEdit>(&d, "txtEndDate"), "9/10/2006");
        drive::nested(
            *dialogs, "frmItemList",
            [&](QDialog& items) {
                drive::showActive(&items);
                drive::nested(*dialogs, "frmItemInfo",
                              [](QDialog& i) { twtest::typePlanItem(i, "t-shirt", "20", "15", "100", "1500"); },
                              [&] { drive::accessKey(&items, 'A'); });
                drive::click(child<QPushButton>(&items, "cmdClose"));
            },
            [&] { drive::accessKey(&d, 'I'); });
        stored(d);
    });
    ASSERT_EQ(scalar("SELECT count(*) FROM exempt_sales_items").toLong(), 1);
    // Submitted on paper before the sale began (printing the plan form is a road of its own), then
    // approved as the plan window records it.
    exec("UPDATE exempt_sales SET submit_date = '2006-06-01'");
    twtest::editTheOnlyRow(*dialogs, plans, "frmExemptSale", [&](QDialog& d) {
        drive::click(child<QRadioButton>(&d, "optApproved"));
        drive::type(child<QLineEdit>(&d, "txtStatusDate"), "6/20/2006");
        stored(d);
    });
    EXPECT_TRUE(scalar("SELECT approved FROM exempt_sales").toBool());
    drive::click(child<QPushButton>(plans, "cmdClose"));

    // A transfer between the two accounts, typed into the transfer window from the main menu.
    twtest::typeTransferFromTheMainMenu(main, *dialogs, "200", "9/1/2006", "CHK1 [CHECKING (1234)]", "SAV1 [SAVINGS (5678)]");
    ASSERT_EQ(scalar("SELECT count(*) FROM transfers").toLong(), 1);

    // The third quarter's report, created in the report editor from the Reports window, with the
    // 40 shirts sold and what they raised typed into the plan's results.
    drive::showActive(&main);
    drive::nested(
        *dialogs, "frmReportList",
        [&](QDialog& list) {
            twtest::createReport(*dialogs, list, "Third Quarter Plus", "2006", [&](QDialog& d) {
                twtest::typeSaleResults(*dialogs, *boxes, d, "SHIRTS", "40", "600");
            });
            drive::click(child<QPushButton>(&list, "cmdClose"));
        },
        [&] { drive::choose(child<QAction>(&main, "mnuReportView")); });
    ASSERT_EQ(scalar("SELECT count(*) FROM comm_report_new").toLong(), 1);
    const long quarter = long(scalar("SELECT unique_id FROM comm_report_new").toLong());
    const QString file = home.path() + "/ABC-123456-P-001_2006_QTR3_0_10212006.twd";
    // The entry windows said what they had to on the way: the loan's statement to file, the debt
    // item's place of purchase, the plan's results to enter. The export's own box follows.
    ASSERT_EQ(boxes->shown.size(), 3u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Message");
    EXPECT_EQ(boxes->shown[1].title, "Purchase Place Query");
    EXPECT_EQ(boxes->shown[2].title, "Missing Exempt Sale Info");
    boxes->shown.clear();
    exportFromTheReportsWindow(main, quarter, file);
    main.close();

    const twtest::FiledFile kinds = twtest::FiledFile::read(file);
    ASSERT_FALSE(kinds.isEmpty()) << file.toStdString();
    // One line per entry, and one more receipt line for the loan still outstanding at the end.
    QStringList receiptTypes;
    for (const QStringList& r : kinds.records("REC"))
        receiptTypes << r.value(5);
    receiptTypes.sort();
    EXPECT_EQ(receiptTypes, (QStringList{"GEN", "GNS", "LOAN", "OTLN"}));
    const std::pair<const char*, size_t> counts[] = {{"LEN", 1}, {"EXP", 1}, {"DBT", 1}, {"DBI", 1},
                                                     {"TRN", 1}, {"GNS", 1}, {"GNI", 1}, {"EXS", 1}, {"ESI", 1}};
    for (const auto& [tag, n] : counts)
        EXPECT_EQ(kinds.records(tag).size(), n) << tag;
    // Each child names its parent's field 1; the event's receipt names the event.
    auto parentOf = [&](const char* child, int position, const char* parent) {
        for (const QStringList& c : kinds.records(child)) {
            int found = 0;
            for (const QStringList& p : kinds.records(parent))
                found += p.value(1) == c.value(position) ? 1 : 0;
            EXPECT_EQ(found, 1) << child << " " << c.join(',').toStdString();
        }
    };
    parentOf("LEN", 3, "REC");
    parentOf("GNI", 3, "GNS");
    parentOf("DBI", 3, "DBT");
    parentOf("ESI", 3, "EXS");
    ASSERT_EQ(kinds.records("GNS").size(), 1u);
    int ofTheEvent = 0;
    for (const QStringList& r : kinds.records("REC"))
        ofTheEvent += r.value(6) == kinds.records("GNS").at(0).value(1) ? 1 : 0;
    EXPECT_EQ(ofTheEvent, 1);
    // What was sold: 40 shirts at 15.00.
    ASSERT_EQ(kinds.records("ESI").size(), 1u);
    ASSERT_EQ(kinds.records("LEN").size(), 1u);
    EXPECT_EQ(kinds.records("ESI").at(0).mid(8, 3), (QStringList{"40", "1500.0000", "600.0000"}));
    EXPECT_EQ(kinds.records("LEN").at(0).mid(7, 2), (QStringList{"500.0000", "-1"}));
}

}
