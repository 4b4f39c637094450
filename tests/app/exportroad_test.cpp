// The road a new user takes to the filing data file: in the Reports window, select the quarter and
// press "For STAV Use"; the report is rebuilt, the export window proposes its name in the home
// folder, Export writes it and says where; the Reports window says the export is finished. A
// quarter of 2006 with an entry of every kind gives one line per entry, each child naming its
// parent.
#include "CurrentCommittee.h"
#include "EnginesFixture.h"
#include "WindowDriver.h"
#include "ReportExportLibrary.h"
#include "TemporaryHome.h"
#include "TransferSteps.h"
#include "frmCommittee.h"

#include <QAction>
#include <QApplication>
#include <QByteArrayList>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <map>

namespace {

// The export library itself, telling how the export ended, for a failure's message.
class Telling : public ReportExportLibrary {
public:
    QString error;
    void ExportEnded(bool result, const tw::ErrorInfo& e) override
    {
        if (!result)
            error = QString("%1 %2: %3").arg(e.number).arg(e.source, e.description);
    }
};

class ExportRoad : public twtest::EnginesFixture {
protected:
    std::shared_ptr<Telling> telling = std::make_shared<Telling>();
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
    // A committee has its own entry in the name book, as its information window requires.
    const long own = addName("FRIENDS OF QUARVEL", true, {{"name_type_code", "PAC"}});
    const long committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"Name_ID", own}, {"comm_type_code", "PAC"},
                                         {"comm_level_code", "S"}, {"tav_id", "ABC-123456-P-001"},
                                         {"election_cycle_length", 2}, {"last_election_year", 2026}});
    const long anna = addPerson("ANNA", "BELL", {{"name_type_code", "IND"}, {"m_state", "QV"}});
    const long shop = addName("PRINT SHOP", true, {{"name_type_code", "ORG"}});
    insert("receipts", {{"Committee_id", committee}, {"Name_ID", anna}, {"type_code", "GEN"},
                        {"Amount", tw::Currency::fromDollars(250)}, {"trans_date", "2024-02-10"}, {"payment_form", "CHK"}});
    insert("expenditures", {{"Committee_id", committee}, {"Name_ID", shop}, {"type_code", "OPER"},
                            {"Amount", tw::Currency::fromDollars(90)}, {"trans_date", "2024-03-01"}});
    const long quarter = insert("comm_report_new", {{"Committee_id", committee}, {"report_year", 2024}, {"type_code", "DIS"},
                                                    {"Sub_type_code", "QTR1"}, {"Sub_type_desc", "FIRST QUARTER"},
                                                    {"amendment_sequence", 0}, {"start_date", "2024-01-01"},
                                                    {"end_date", "2024-03-31"}, {"form_version_Code", "2007"},
                                                    {"has_updated_info", true}});
    exec("update comm_report_new set Group_id = unique_id where unique_id = ?", {quarter});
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

// The file's lines split into their fields, each as the file writes it ("\"ANN\"", "250.0000").
std::vector<QByteArrayList> linesOf(const QByteArray& bytes)
{
    std::vector<QByteArrayList> lines;
    QByteArrayList fields;
    QByteArray field;
    bool quoted = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char ch = bytes[i];
        if (ch == '"')
            quoted = !quoted;
        if (!quoted && ch == ',') {
            fields << field;
            field.clear();
        } else if (!quoted && ch == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            fields << field;
            lines.push_back(fields);
            fields.clear();
            field.clear();
            ++i;
        } else {
            field += ch;
        }
    }
    return lines;
}

TEST_F(ExportRoad, AQuarterWithAnEntryOfEveryKindGivesOneLinePerEntryEachNamingItsParent)
{
    using tw::Currency;
    const long own = addName("FRIENDS OF QUARVEL", true, {{"name_type_code", "PAC"}});
    const long committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"Name_ID", own}, {"comm_type_code", "PAC"},
                                         {"comm_level_code", "S"}, {"tav_id", "ABC-123456-P-001"},
                                         {"election_cycle_length", 2}, {"last_election_year", 2006},
                                         {"org_date", "2005-01-01"}});
    addAccount(committee, "CHK1");
    addAccount(committee, "SAV1", {{"account_type", "SAVINGS"}, {"account_number", "5678"}});
    const long anna = addPerson("ANNA", "BELL", {{"name_type_code", "IND"}, {"m_state", "QV"}});
    const long lou = addPerson("LOU", "LENDER", {{"name_type_code", "IND"}, {"m_state", "QV"}});
    const long bob = addPerson("BOB", "ROE", {{"name_type_code", "IND"}, {"m_state", "QV"}});
    const long shop = addName("PRINT SHOP", true, {{"name_type_code", "ORG"}});
    const long hall = addName("ALDER HALL", true, {{"name_type_code", "ORG"}});
    const long carl = addPerson("CARL", "DAY", {{"name_type_code", "IND"}, {"m_state", "QV"}});

    // What the entry windows store: a contribution, a loan with its endorser, an expenditure, a
    // debt with an incurred item, an event with an item sold to two buyers, and an exempt-sale
    // plan. The transfer is typed in below.
    insert("receipts", {{"Committee_id", committee}, {"Name_ID", anna}, {"type_code", "GEN"},
                        {"Amount", Currency::fromDollars(250)}, {"trans_date", "2006-08-10"}, {"payment_form", "CHK"}});
    const long loan = insert("receipts", {{"Committee_id", committee}, {"Name_ID", lou}, {"type_code", "LOAN"},
                                          {"Amount", Currency::fromDollars(1000)}, {"trans_date", "2006-08-01"},
                                          {"payment_form", "CHK"}, {"lender_id", lou}, {"lender_name", "LOU LENDER"},
                                          {"end_date", "2007-08-01"}, {"Rate", 5.25}});
    insert("receipts_endorsers", {{"Committee_id", committee}, {"receipt_id", loan}, {"Name_ID", bob},
                                  {"is_amount", true}, {"Amount", Currency::fromDollars(500)}});
    insert("expenditures", {{"Committee_id", committee}, {"Name_ID", shop}, {"type_code", "OPER"},
                            {"Amount", Currency::fromDollars(300)}, {"trans_date", "2006-08-15"}, {"Purpose", "FLYERS"}});
    const long debt = insert("debts", {{"Committee_id", committee}, {"Name_ID", shop}, {"type_code", "BY"},
                                       {"start_date", "2006-08-01"}, {"Description", "POSTERS"},
                                       {"begin_balance", Currency::fromDollars(0)}});
    insert("debts_incurred_items", {{"Committee_id", committee}, {"debt_id", debt}, {"Name_ID", shop},
                                    {"Amount", Currency::fromDollars(400)}, {"trans_date", "2006-08-20"},
                                    {"Description", "POSTERS"}});
    const long event = insert("gns", {{"Committee_id", committee}, {"Name_ID", hall}, {"Description", "SUMMER PICNIC"},
                                      {"start_date", "2006-08-05"}, {"end_date", "2006-08-05"}, {"Attendance", 30}});
    const long plate = insert("gns_items", {{"Committee_id", committee}, {"gns_id", event}, {"Description", "PLATE"},
                                            {"Amount", Currency::fromDollars(25)}});
    const long bought = insert("receipts", {{"Committee_id", committee}, {"Name_ID", carl}, {"type_code", "GNS"},
                                            {"gns_link", event}, {"Amount", Currency::fromDollars(50)},
                                            {"trans_date", "2006-08-05"}, {"payment_form", "CHK"}});
    insert("receipts_gns_items", {{"Committee_id", committee}, {"receipt_id", bought}, {"gns_item_id", plate}, {"Count", 2}});
    // A buyer beyond the aggregate limit is a receipt line of the event's; the small buyer above is
    // in the event's item line.
    const long annaBought = insert("receipts", {{"Committee_id", committee}, {"Name_ID", anna}, {"type_code", "GNS"},
                                                {"gns_link", event}, {"Amount", Currency::fromDollars(25)},
                                                {"trans_date", "2006-08-05"}, {"payment_form", "CHK"}});
    insert("receipts_gns_items", {{"Committee_id", committee}, {"receipt_id", annaBought}, {"gns_item_id", plate},
                                  {"Count", 1}});
    const long plan = insert("exempt_sales", {{"Committee_id", committee}, {"Plan_desc", "SHIRTS"}, {"Account_Code", "CHK1"},
                                              {"start_date", "2006-07-10"}, {"end_date", "2006-09-10"},
                                              {"submit_date", "2006-06-01"}});
    const long shirt = insert("exempt_sales_items", {{"Committee_id", committee}, {"exempt_sale_id", plan},
                                                     {"item_desc", "T-SHIRT"}, {"quantity", 100},
                                                     {"fair_market_value", Currency::fromDollars(20)},
                                                     {"party_price", Currency::fromDollars(15)}});
    const long quarter = insert("comm_report_new", {{"Committee_id", committee}, {"report_year", 2006}, {"type_code", "DIS"},
                                                    {"Sub_type_code", "QTR3"}, {"Sub_type_desc", "THIRD QUARTER"},
                                                    {"amendment_sequence", 0}, {"start_date", "2006-07-01"},
                                                    {"end_date", "2006-09-30"}, {"form_version_Code", "2002"},
                                                    {"has_updated_info", true}});
    exec("update comm_report_new set Group_id = unique_id where unique_id = ?", {quarter});
    // The plan's sale results as the report editor keeps them: 40 shirts sold.
    insert("comm_report_exempt_sale", {{"Report_id", quarter}, {"Committee_id", committee}, {"exempt_sale_id", plan},
                                       {"Total_items", 40}, {"Total_raised", Currency::fromDollars(600)}});
    insert("report_exempt_sale_item", {{"committee_id", committee}, {"Report_id", quarter}, {"original_id", shirt},
                                       {"original_exempt_sale_id", plan}, {"item_desc", "T-SHIRT"},
                                       {"fair_market_value", Currency::fromDollars(20)},
                                       {"party_price", Currency::fromDollars(15)}, {"Quantity", 100},
                                       {"anticipated_income", Currency::fromDollars(1500)}, {"quantity_sold", 40}});
    const QString file = home.path() + "/ABC-123456-P-001_2006_QTR3_0_09302006.twd";

    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    ASSERT_EQ(CurrentCommittee::ID(), committee);
    // A transfer between the two accounts, typed into the transfer window from the main menu.
    twtest::typeTransferFromTheMainMenu(main, *dialogs, "200", "9/1/2006", "CHK1 [CHECKING (1234)]", "SAV1 [SAVINGS (5678)]");
    ASSERT_EQ(scalar("SELECT count(*) FROM transfers").toLong(), 1);
    exportFromTheReportsWindow(main, quarter, file);
    main.close();

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::vector<QByteArrayList> lines = linesOf(f.readAll());
    std::map<QByteArray, std::vector<QByteArrayList>> kinds;
    for (const QByteArrayList& l : lines)
        kinds[l.front()].push_back(l);
    // One line per entry, and one more receipt line for the loan still outstanding at the end.
    QByteArrayList receiptTypes;
    for (const QByteArrayList& r : kinds["~REC"])
        receiptTypes << r.value(5);
    std::sort(receiptTypes.begin(), receiptTypes.end());
    EXPECT_EQ(receiptTypes, (QByteArrayList{"\"GEN\"", "\"GNS\"", "\"LOAN\"", "\"OTLN\""}));
    const std::pair<const char*, size_t> counts[] = {{"~LEN", 1}, {"~EXP", 1}, {"~DBT", 1}, {"~DBI", 1},
                                                     {"~TRN", 1}, {"~GNS", 1}, {"~GNI", 1}, {"~EXS", 1}, {"~ESI", 1}};
    for (const auto& [tag, n] : counts)
        EXPECT_EQ(kinds[tag].size(), n) << tag;
    // Each child names its parent's field 1; the event's receipt names the event.
    auto parentOf = [&](const char* child, int position, const char* parent) {
        for (const QByteArrayList& c : kinds[child]) {
            int found = 0;
            for (const QByteArrayList& p : kinds[parent])
                found += p.value(1) == c.value(position) ? 1 : 0;
            EXPECT_EQ(found, 1) << child << " " << c.join(',').toStdString();
        }
    };
    parentOf("~LEN", 3, "~REC");
    parentOf("~GNI", 3, "~GNS");
    parentOf("~DBI", 3, "~DBT");
    parentOf("~ESI", 3, "~EXS");
    int ofTheEvent = 0;
    for (const QByteArrayList& r : kinds["~REC"])
        ofTheEvent += r.value(6) == kinds["~GNS"].at(0).value(1) ? 1 : 0;
    EXPECT_EQ(ofTheEvent, 1);
    // What was sold: 40 shirts at 15.00.
    EXPECT_EQ(kinds["~ESI"].at(0).mid(8, 3), (QByteArrayList{"40", "1500.0000", "600.0000"}));
    EXPECT_EQ(kinds["~LEN"].at(0).mid(7, 2), (QByteArrayList{"500.0000", "-1"}));
}

}
