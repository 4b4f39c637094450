// The road a new user takes to a report's print tables: a committee with a treasurer, an
// assistant and three accounts; a first 2007 report created in the Reports window with the
// accounts' balances and the amounts from before the program; "&Update Selected Report"; the
// cover, the page of further accounts and the summary in the data file. Then the report deleted:
// its print rows go with it.
#include "CurrentCommittee.h"
#include "EnginesFixture.h"
#include "ReportSteps.h"
#include "WindowDriver.h"
#include "frmCommittee.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace {

class PrintTablesRoad : public twtest::EnginesFixture {};

TEST_F(PrintTablesRoad, UpdateAFirstReportAndFindItsCoverAndSummary)
{
    const long committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"comm_type_code", "CAN"},
                                         {"comm_level_code", "S"}, {"tav_id", "ABC-123456-C-001"}, {"org_date", "2020-01-01"},
                                         {"Name_ID", addName("FRIENDS OF QUARVEL")},
                                         {"election_cycle_length", 4}, {"last_election_year", 2026}});
    addOfficerRow(committee, "TRS", addPerson("TERRY", "TELLER", {{"m_state", "QV"}}), {{"begin_date", "2020-01-01"}});
    addOfficerRow(committee, "AST", addPerson("ALEX", "AIDE", {{"m_state", "QV"}}), {{"begin_date", "2020-01-01"}});
    addAccount(committee, "CHK1", {{"owner_name", "FIRST BANK"}});
    addAccount(committee, "CHK2", {{"owner_name", "SECOND BANK"}});
    addAccount(committee, "CHK3", {{"owner_name", "THIRD BANK"}});

    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    ASSERT_EQ(CurrentCommittee::ID(), committee);
    auto line = [](QDialog& d, const QString& name) { return drive::child<QLineEdit>(&d, name); };
    auto accounts = [](QDialog& d) { return drive::child<QTreeView>(&d, "lvwAccount"); };
    // The balances of the account on the row, typed in the window its access key opens.
    auto typeBalances = [&](QDialog& d, int row, const QString& begin, const QString& end) {
        drive::leaveTo(accounts(d));
        drive::clickRow(accounts(d), row);
        drive::nested(*dialogs, "frmReportAccountInfo", [&](QDialog& a) {
            drive::showActive(&a);
            drive::type(line(a, "txtBeginBalance"), begin);
            drive::type(line(a, "txtEndBalance"), end);
            drive::click(drive::child<QPushButton>(&a, "cmdOk"));
        }, [&] { drive::accessKey(&d, 'a'); });
    };

    drive::nested(*dialogs, "frmReportList", [&](QDialog& list) {
        QTreeView* lv = list.findChild<QTreeView*>("lvReport");
        drive::nested(*dialogs, "frmReportInfo", [&](QDialog& d) {
            drive::showActive(&d);
            drive::choose(drive::child<QComboBox>(&d, "cboReportType"), "First Quarter Plus");
            drive::choose(drive::child<QComboBox>(&d, "cboPreviousReport"), "[No Previous Report]");
            drive::type(line(d, "txtYear"), "2024");
            drive::leaveTo(line(d, "txtFundraiserCount"));
            drive::type(line(d, "txtFundraiserCount"), "1");
            ASSERT_EQ(drive::cells(accounts(d), 2), (QStringList{"CHK1", "CHK2", "CHK3"}));
            typeBalances(d, 0, "1,000.00", "1,000.00");
            typeBalances(d, 1, "200.00", "200.00");
            typeBalances(d, 2, "30.00", "30.00");
            // The amounts from before the program: the previous period's ending balance and the
            // cash on hand at the start of the cycle.
            drive::nested(*dialogs, "frmSummary07", [&](QDialog& s) {
                drive::showActive(&s);
                drive::retype(line(s, "txtAmount_0"), "1,000.00");
                drive::retype(line(s, "txtAmount_1"), "1,000.00");
                drive::leave(line(s, "txtAmount_1"));
                drive::click(drive::child<QPushButton>(&s, "cmdOk"));
            }, [&] { drive::accessKey(&d, 's'); });
            drive::click(d.findChild<QPushButton*>("cmdOk"));
        }, [&] { drive::click(list.findChild<QPushButton*>("cmdCreateDisclosure")); });
        ASSERT_EQ(drive::rowCount(lv), 1);

        drive::clickRow(lv, 0);
        QCoreApplication::processEvents();
        QPushButton* update = list.findChild<QPushButton*>("cmdUpdate");
        ASSERT_EQ(update->text(), "&Update Selected Report");
        drive::click(update);
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Information updated for 2024 ")) << boxes->shown[0].text.toStdString();
        drive::click(list.findChild<QPushButton*>("cmdClose"));
    }, [&] { drive::choose(main.findChild<QAction*>("mnuReportView")); });

    const long report = scalar("SELECT unique_id FROM comm_report_new").toLong();
    ASSERT_GT(report, 0);
    EXPECT_EQ(scalar("SELECT form_version_Code FROM comm_report_new").text(), "2007");
    auto rowsOf = [&](const QString& sql) {
        QStringList out;
        for (auto rs = query(sql, {report}); !rs->eof(); rs->moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->fieldCount(); ++i)
                cells << (rs->field(i).isNull() ? QStringLiteral("NULL") : rs->field(i).text());
            out << cells.join(u'|');
        }
        return out;
    };
    EXPECT_EQ(rowsOf("SELECT comm_name, treasurer_name, assistant_name, account_code1, begin_balance1, account_code2, "
                     "begin_balance2 FROM \"2002_Report_Cover\" WHERE report_id = ?"),
              QStringList{"FRIENDS OF QUARVEL|TERRY TELLER|ALEX AIDE|CHK1|1000|CHK2|200"});
    EXPECT_EQ(rowsOf("SELECT account_code1, begin_balance1, end_balance1, account_code2 FROM \"2002_Report_Cover_Extra\" "
                     "WHERE report_id = ?"),
              QStringList{"CHK3|30|30|NULL"});
    // As the sqlite3 tool shows them: ten-thousandths of a dollar.
    EXPECT_EQ(rowsOf("SELECT type_code, begin_balance + 0, end_balance + 0 FROM \"2002_Report_Summary\" WHERE report_id = ? "
                     "ORDER BY unique_id"),
              (QStringList{"RP|10000000|10000000", "EC|10000000|10000000"}));

    // Deleted from the Reports window: its print rows go with it.
    twtest::deleteTheOnlyReport(*dialogs, *boxes, main);
    for (const char* table : {"2002_Report_Cover", "2002_Report_Cover_Extra", "2002_Report_Summary"})
        EXPECT_EQ(scalar(QString("SELECT count(*) FROM \"%1\" WHERE report_id = ?").arg(table), {report}).toLong(), 0) << table;
}

}
