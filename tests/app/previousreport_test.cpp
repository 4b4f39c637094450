// A report's summary begins where its previous report ends, so the update of a report whose
// previous report is out of date (never updated, or changed since) updates that one first, and so
// on back along the chain: a backlog entered in any order comes out in order. A previous report
// that can no longer be updated (it was submitted) and has no summary stops the update with one
// box naming it as the report to amend; nothing is viewed, printed or stamped then.
#include "CurrentCommittee.h"
#include "EnginesFixture.h"
#include "PrintRows.h"
#include "ReportRefresh.h"
#include "ReportSteps.h"
#include "WindowDriver.h"
#include "frmCommittee.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

using tw::Currency;
using tw::Value;

namespace {

Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

class PreviousReport : public twtest::EnginesFixture {
protected:
    long c = 0;
    long giver = 0;

    void SetUp() override
    {
        EnginesFixture::SetUp();
        c = addCommittee({{"Comm_name", "FRIENDS OF ANN LEE"}, {"comm_type_code", "CNC"}, {"comm_level_code", "S"},
                          {"tav_id", "CNC-000123-A-001"}, {"election_cycle_length", 4}, {"last_election_year", 2026},
                          {"org_date", "2020-01-01"}, {"Name_ID", addName("FRIENDS OF ANN LEE")}});
        addAccount(c, "CHK1");
        giver = addPerson("ANN", "GIVER", {{"name_type_code", "IND"}, {"m_state", "QV"}});
        chooseCommittee(c);
    }
    // The quarter `n` of 2024 following `previous` (none: the first, with the 1,000.00 the
    // committee had before the program), and a gift and a bill of its own.
    long quarter(int n, long previous, const char* gift, const char* bill)
    {
        static const char* const names[] = {"FIRST QUARTER", "SECOND QUARTER", "THIRD QUARTER"};
        const QDate first(2024, 3 * n - 2, 1);
        const long r = addFlaggedReport(c, {{"Sub_type_code", QString("QTR%1").arg(n)}, {"Sub_type_desc", names[n - 1]},
                                            {"start_date", first.toString(Qt::ISODate)},
                                            {"end_date", first.addMonths(3).addDays(-1).toString(Qt::ISODate)},
                                            {"schedule_code", "S"}, {"Previous_Group_ID", previous}});
        if (previous == 0)
            insert("comm_report_summary", {{"Committee_id", c}, {"Report_id", r}, {"Previous_balance", money("1000")},
                                           {"Begin_balance", money("1000")}});
        const QString day = first.addDays(20).toString(Qt::ISODate);
        insert("receipts", {{"Committee_id", c}, {"Name_ID", giver}, {"type_code", "GEN"}, {"Amount", money(gift)},
                            {"trans_date", day}, {"payment_form", "CHK"}, {"Account_Code", "CHK1"}});
        insert("expenditures", {{"Committee_id", c}, {"Name_ID", addName("ACME PRINTING")}, {"type_code", "OPER"},
                                {"Amount", money(bill)}, {"trans_date", day}, {"payment_form", "CHK"},
                                {"Account_Code", "CHK1"}, {"purpose_type_codes", "P"}});
        return r;
    }
    bool update(long r)
    {
        long version = 0;
        const std::optional<ReportHeader> report = ReportHeader::Read(c, r);
        return report && modMisc::CheckForReportUpdate(*report, version, true, false);
    }
    Value summary(long r, const char* type, const char* column)
    {
        return scalar(QString("SELECT %1 FROM report_summary WHERE Report_id = ? AND type_code = ?").arg(column),
                      {r, QString::fromLatin1(type)});
    }
    QString balances(long r, const char* type)
    {
        const auto rs = query(QString("SELECT begin_balance, rec_total, exp_total, End_balance FROM report_summary "
                                      "WHERE Report_id = ? AND type_code = ?"),
                              {r, QString::fromLatin1(type)});
        if (rs->eof())
            return QStringLiteral("none");
        QStringList out;
        for (int i = 0; i < rs->fieldCount(); ++i)
            out << rs->field(i).toCurrency().toString();
        return out.join(u'|');
    }

    static void clickReport(QTreeView* list, long r)
    {
        const int row = drive::rowOf(list, 0, QString::number(r));
        ASSERT_GE(row, 0) << "report " << r << " is not listed";
        drive::clickRow(list, row);
        QCoreApplication::processEvents();
    }
};

TEST_F(PreviousReport, ABacklogOfThreeQuartersUpdatedFromTheLastComesOutInOrder)
{
    const long q1 = quarter(1, 0, "500", "200");
    const long q2 = quarter(2, q1, "300", "400");
    const long q3 = quarter(3, q2, "250", "50");
    ASSERT_TRUE(update(q3)) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    for (long r : {q1, q2, q3})
        EXPECT_FALSE(flagged(r)) << r;
    // Each begins where the one before ends: 1,000 + 500 - 200, + 300 - 400, + 250 - 50.
    EXPECT_EQ(balances(q1, "RP"), "1000|500|200|1300");
    EXPECT_EQ(balances(q2, "RP"), "1300|300|400|1200");
    EXPECT_EQ(balances(q3, "RP"), "1200|250|50|1400");
    EXPECT_EQ(balances(q3, "EC"), "1000|1050|650|1400");
    // The print tables the last report prints from say the same.
    EXPECT_EQ(rowTexts("SELECT begin_balance, rec_total, exp_total, end_balance FROM \"2002_Report_Summary\" "
                       "WHERE report_id = ? AND type_code = 'RP'",
                       {q3}),
              QStringList{"1200|250|50|1400"});

    // Up to date, the previous report is left as it is; changed since, it is updated again.
    exec("UPDATE comm_report_new SET update_date = NULL WHERE unique_id IN (?, ?)", {q1, q2});
    ASSERT_TRUE(update(q3));
    EXPECT_TRUE(scalar("SELECT update_date FROM comm_report_new WHERE unique_id = ?", {q2}).isNull());
    exec("UPDATE receipts SET Amount = ? WHERE trans_date = '2024-04-21'", {money("350")});
    exec("UPDATE comm_report_new SET has_updated_info = 1 WHERE unique_id = ?", {q2});
    ASSERT_TRUE(update(q3));
    EXPECT_FALSE(scalar("SELECT update_date FROM comm_report_new WHERE unique_id = ?", {q2}).isNull());
    EXPECT_TRUE(scalar("SELECT update_date FROM comm_report_new WHERE unique_id = ?", {q1}).isNull());
    EXPECT_EQ(balances(q3, "RP"), "1250|250|50|1450");
}

TEST_F(PreviousReport, ASubmittedPreviousReportWithoutASummaryIsNamedAsTheReportToAmend)
{
    const long q1 = quarter(1, 0, "500", "200");
    const long q2 = quarter(2, q1, "300", "400");
    exec("UPDATE comm_report_new SET submit_date = '2024-04-10' WHERE unique_id = ?", {q1});
    EXPECT_FALSE(update(q2));
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].text,
              "Report Summary Message :\r\nThe summary of 2024 SECOND QUARTER needs 2024 FIRST QUARTER, which has not "
              "been updated. 2024 FIRST QUARTER has been submitted and cannot be updated: amend 2024 FIRST QUARTER, "
              "update the amendment, and then update 2024 SECOND QUARTER.");
    EXPECT_TRUE(flagged(q2));
    EXPECT_EQ(count("\"2002_Report_Summary\"", "report_id = ?", {q2}), 0) << "no summary of zeros";
    EXPECT_EQ(count("report_summary", "Report_id = ?", {q2}), 0);
    EXPECT_EQ(count("report_summary", "Report_id = ?", {q1}), 0) << "a submitted report is left as it was filed";

    // Viewed from the Reports window: the same one box, and no word of the window's besides; no viewer.
    frmCommittee main;
    main.Load();
    boxes->clear();
    dialogs->opened.clear();
    twtest::inReportsWindow(*dialogs, main, [&](QDialog& w, QTreeView* list) {
        clickReport(list, q2);
        drive::click(w.findChild<QPushButton*>("cmdView"));
    });
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("needs 2024 FIRST QUARTER")) << boxes->shown[0].text.toStdString();
    EXPECT_EQ(std::count(dialogs->opened.begin(), dialogs->opened.end(), QString("frmViewer")), 0);
    EXPECT_TRUE(flagged(q2));

    // Filed by printing it from the submission window: the same box, nothing printed or stamped.
    ASSERT_TRUE(twtest::linkReports(folder()));
    const QString file = folder() + "/filed.pdf";
    tw::ui::PrinterChoice target;
    target.outputFile = file;
    printerChooser->answer = target;
    boxes->clear();
    drive::showActive(&main);
    drive::nested(*dialogs, "frmSubmit", [&](QDialog& w) {
        drive::showActive(&w);
        QComboBox* reports = w.findChild<QComboBox*>("cboReport");
        const QString entry = "2024 SECOND QUARTER [04/01/2024 - 06/30/2024]";
        ASSERT_GE(reports->findText(entry), 0) << "offered: " << drive::items(reports).join(" / ").toStdString();
        drive::choose(reports, entry);
        drive::choose(w.findChild<QComboBox*>("cboMethod"), "PRINT FULL REPORT");
        drive::type(w.findChild<QLineEdit*>("txtSubmitDate"), "06/15/2026");
        drive::accessKey(&w, 'O');
        drive::click(w.findChild<QPushButton*>("cmdCancel"));
    }, [&] { drive::choose(main.findChild<QAction*>("mnuReportSubmit")); });
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("needs 2024 FIRST QUARTER")) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(scalar("SELECT submit_date FROM comm_report_new WHERE unique_id = ?", {q2}).isNull());
    EXPECT_TRUE(flagged(q2));
}

TEST_F(PreviousReport, PreviousReportsThatComeRoundAgainEndTheUpdate)
{
    // Two reports that each name the other: the update goes back once and stops.
    const long q1 = quarter(1, 0, "500", "200");
    const long q2 = quarter(2, q1, "300", "400");
    exec("DELETE FROM comm_report_summary");
    exec("UPDATE comm_report_new SET Previous_Group_ID = ? WHERE unique_id = ?", {q2, q1});
    EXPECT_FALSE(update(q2));
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("The summary of 2024 FIRST QUARTER needs 2024 SECOND QUARTER"))
        << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(flagged(q1));
    EXPECT_TRUE(flagged(q2));
}

}

namespace {

// A rebuild that fails on a write of its own tells why in its one box; the window that asked for it
// adds none of its words, whether the treasurer updates or views the report.
TEST_F(PreviousReport, ARebuildThatFailsShowsItsOwnBoxAndNoOther)
{
    const long q1 = quarter(1, 0, "500", "200");
    exec("CREATE TRIGGER refuse_summary BEFORE INSERT ON \"2002_Report_Summary\" "
         "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    frmCommittee main;
    main.Load();
    for (const char* command : {"cmdUpdate", "cmdView"}) {
        SCOPED_TRACE(command);
        boxes->clear();
        dialogs->opened.clear();
        twtest::inReportsWindow(*dialogs, main, [&](QDialog& w, QTreeView* list) {
            clickReport(list, q1);
            drive::click(w.findChild<QPushButton*>(command));
        });
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains("disk I/O error")) << boxes->shown[0].text.toStdString();
        EXPECT_EQ(std::count(dialogs->opened.begin(), dialogs->opened.end(), QString("frmViewer")), 0);
        EXPECT_TRUE(flagged(q1));
    }
}

}
