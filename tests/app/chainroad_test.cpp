// The road of a new treasurer from the receipts to two reports that follow one another: a
// committee with one bank account, a contribution in kind, a forgiven loan and a contribution by
// check entered through the receipt window, the report of their period created after the first
// quarter's, then a receipt found for the first quarter, that quarter amended, and the amendment
// rebuilt with the reports that follow it. The snapshot keeps no account for what never went
// through the bank, and the later report begins where the amendment ends.
#include "CurrentCommittee.h"
#include "EntryRoadFixture.h"
#include "ReportEngines.h"
#include "ReportSteps.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTreeView>
#include <optional>

using drive::child;
using tw::Value;

namespace {

class ChainRoad : public twtest::EntryRoadFixture {
protected:
    void SetUp() override
    {
        EntryRoadFixture::SetUp();
        ReportEngines::Install();
    }

    // One receipt through the receipts list's Add New: the window filled by `fill`, then Add Close.
    void addReceipt(QWidget* list, const std::function<void(QDialog&)>& fill)
    {
        drive::nested(*dialogs, "frmReceipt",
                      [&](QDialog& d) {
                          drive::showActive(&d);
                          fill(d);
                          drive::click(child<QPushButton>(&d, "cmdAddClose"));
                          EXPECT_FALSE(d.isVisible()) << "the receipt was not stored: "
                                                      << twtest::describeBoxes(*boxes).toStdString();
                      },
                      [&] { drive::click(child<QPushButton>(list, "cmdAdd")); });
    }
    static void typeIn(QDialog& d, const char* box, const QString& text) { drive::type(child<QLineEdit>(&d, box), text); }
    static void choose(QDialog& d, const char* list, const QString& entry) { drive::choose(child<QComboBox>(&d, list), entry); }

    // The Reports window opened from the menu, `steps` taken on it, then closed.
    void inReportsWindow(QWidget* main, const std::function<void(QDialog&, QTreeView*)>& steps)
    {
        twtest::inReportsWindow(*dialogs, *main, steps);
    }
    // The report editor from `button`: filled by `fill`, then OK; it must close.
    void editReport(QDialog& list, const char* button, const std::function<void(QDialog&)>& fill)
    {
        drive::nested(*dialogs, "frmReportInfo",
                      [&](QDialog& d) {
                          drive::showActive(&d);
                          fill(d);
                          drive::click(child<QPushButton>(&d, "cmdOk"));
                          EXPECT_FALSE(d.isVisible()) << "the report was not stored: "
                                                      << twtest::describeBoxes(*boxes).toStdString();
                      },
                      [&] { drive::click(child<QPushButton>(&list, button)); });
    }
    static void selectReport(QTreeView* list, long id)
    {
        const int row = drive::rowOf(list, 0, QString::number(id));
        ASSERT_GE(row, 0) << "report " << id << " is not listed";
        drive::clickRow(list, row);
        QCoreApplication::processEvents();
    }
    // Update of the chosen report; the question about the later reports, when it comes, answered
    // as told.
    void update(QDialog& w, std::optional<tw::ui::Answer> subsequent = std::nullopt)
    {
        boxes->clear();
        if (subsequent)
            boxes->expect(*subsequent);
        drive::click(child<QPushButton>(&w, "cmdUpdate"));
        ASSERT_FALSE(boxes->shown.empty());
        EXPECT_TRUE(boxes->shown.back().title == "Report Updated") << twtest::describeBoxes(*boxes).toStdString();
    }
    Value summary(long report, const char* type, const char* column)
    {
        return scalar(QString("SELECT %1 FROM report_summary WHERE Report_id = ? AND type_code = ?").arg(column),
                      {report, QString::fromLatin1(type)});
    }
    long lastReport() { return long(scalar("SELECT max(unique_id) FROM comm_report_new").toLong()); }
};

TEST_F(ChainRoad, ReceiptsOfEveryKindTheirReportAndTheAmendedReportBeforeIt)
{
    auto main = startWithParty(false);
    const long c = CurrentCommittee::ID();
    const long ann = addPerson("ANN", "LEE", {{"name_type_code", "IND"}, {"m_state", "QV"}});
    const long account = long(scalar("SELECT unique_id FROM comm_account WHERE Committee_id = ?", {c}).toLong());
    // A loan of the year before, to be forgiven in part.
    const long loan = insert("receipts", {{"Committee_id", c}, {"type_code", "LOAN"}, {"Name_ID", ann},
                                          {"Amount", tw::Currency::fromDollars(1000)}, {"trans_date", "2023-11-05"},
                                          {"payment_form", "CHK"}, {"account_link", account}, {"Account_Code", "CHK1"},
                                          {"Date_effective", "2020-01-01"}});

    // The first quarter of 2024: created, brought up to date and filed.
    long q1 = 0;
    inReportsWindow(main.get(), [&](QDialog& w, QTreeView*) {
        editReport(w, "cmdCreateDisclosure", [&](QDialog& d) {
            choose(d, "cboReportType", "First Quarter Plus");
            choose(d, "cboPreviousReport", "[No Previous Report]");
            typeIn(d, "txtYear", "2024");
            drive::leaveTo(child<QLineEdit>(&d, "txtFundraiserCount"));
            typeIn(d, "txtFundraiserCount", "0");
        });
        q1 = lastReport();
        update(w);
    });
    ASSERT_GT(q1, 0);
    ASSERT_FALSE(summary(q1, "RP", "End_balance").isNull()) << "the first quarter was not rebuilt";
    exec("update comm_report_new set submit_date = '2024-03-01', filing_method_code = 'ELC', "
         "filing_method_desc = 'ELECTRONIC' where unique_id = ?",
         {q1});
    const QDate q1End = scalar("SELECT end_date FROM comm_report_new WHERE unique_id = ?", {q1}).toDate().value_or(QDateTime()).date();
    ASSERT_TRUE(q1End.isValid());

    // The receipts of the next quarter: in kind, a forgiven loan, by check.
    QPointer<QWidget> list = openList(main.get(), "mnuInfoReceipts", 1);
    ASSERT_TRUE(list);
    addReceipt(list, [&](QDialog& d) {
        findInNameBook(d, ann, "ANN LEE");
        typeIn(d, "txtAmount", "200");
        typeIn(d, "txtDate", "3/5/2024");
        choose(d, "cboFormOfPayment", "In-Kind");
        typeIn(d, "txtDescription", "FOLDING CHAIRS");
    });
    addReceipt(list, [&](QDialog& d) {
        choose(d, "cboType", "Forgiven Loan");
        drive::nested(*dialogs, "frmTransLink",
                      [&](QDialog& l) {
                          drive::showActive(&l);
                          drive::retype(child<QLineEdit>(&l, "txtDateStart"), "01/01/2020");
                          drive::retype(child<QLineEdit>(&l, "txtDateEnd"), "12/31/2030");
                          drive::click(child<QPushButton>(&l, "cmdDisplay"));
                          auto* found = child<QTreeView>(&l, "lvTransList");
                          const int row = drive::rowOf(found, 0, QString::number(loan));
                          ASSERT_GE(row, 0) << "the loan is not offered";
                          drive::clickRow(found, row);
                          drive::click(child<QPushButton>(&l, "cmdOk"));
                      },
                      [&] { drive::click(child<QPushButton>(&d, "cmdLink")); });
        // The payer is one of the loan's names, which the name list shows by themselves.
        drive::nested(*dialogs, "frmNameList",
                      [&](QDialog& names) {
                          drive::showActive(&names);
                          auto* found = child<QTreeView>(&names, "lvNameList");
                          const int at = drive::rowOf(found, 0, QString::number(ann));
                          ASSERT_GE(at, 0) << "the loan's lender is not listed";
                          drive::clickRow(found, at);
                          drive::click(child<QPushButton>(&names, "cmdOk"));
                      },
                      [&] { drive::click(child<QPushButton>(&d, "cmdNameFind")); });
        typeIn(d, "txtAmount", "150");
        typeIn(d, "txtDate", "3/6/2024");
    });
    addReceipt(list, [&](QDialog& d) {
        findInNameBook(d, ann, "ANN LEE");
        typeIn(d, "txtAmount", "300");
        typeIn(d, "txtDate", "3/7/2024");
        choose(d, "cboFormOfPayment", "CHECK");
        typeIn(d, "txtPaymentNumber", "1001");
    });
    ASSERT_EQ(scalar("SELECT count(*) FROM receipts WHERE trans_date >= '2024-03-01'").toLong(), 3)
        << twtest::describeBoxes(*boxes).toStdString();

    // Their quarter's report, following the first quarter.
    long q2 = 0;
    inReportsWindow(main.get(), [&](QDialog& w, QTreeView*) {
        editReport(w, "cmdCreateDisclosure", [&](QDialog& d) {
            choose(d, "cboReportType", "Second Quarter");
            auto* previous = child<QComboBox>(&d, "cboPreviousReport");
            const int at = previous->findText("2024 First Quarter Plus", Qt::MatchContains);
            ASSERT_GE(at, 0) << "the first quarter is not offered as the previous report";
            drive::choose(previous, previous->itemText(at));
            typeIn(d, "txtYear", "2024");
            drive::leaveTo(child<QLineEdit>(&d, "txtFundraiserCount"));
            typeIn(d, "txtFundraiserCount", "0");
        });
        q2 = lastReport();
    });
    ASSERT_GT(q2, q1);
    EXPECT_EQ(scalar("SELECT previous_group_id FROM comm_report_new WHERE unique_id = ?", {q2}).toLong(), q1);
    exec("update comm_report_new set has_updated_info = 0 where unique_id = ?", {q2});

    // A receipt of the first quarter, found late; the first quarter amended.
    drive::showActive(list);
    addReceipt(list, [&](QDialog& d) {
        findInNameBook(d, ann, "ANN LEE");
        typeIn(d, "txtAmount", "100");
        typeIn(d, "txtDate", q1End.addDays(-3).toString("M/d/yyyy"));
        choose(d, "cboFormOfPayment", "CHECK");
        typeIn(d, "txtPaymentNumber", "1002");
    });
    long amendment = 0;
    inReportsWindow(main.get(), [&](QDialog& w, QTreeView* reports) {
        selectReport(reports, q1);
        drive::nested(*dialogs, "frmReportInfo",
                      [&](QDialog& d) {
                          drive::showActive(&d);
                          auto* count = child<QLineEdit>(&d, "txtFundraiserCount");
                          if (count->text().isEmpty())
                              drive::type(count, "0");
                          drive::click(child<QPushButton>(&d, "cmdOk"));
                          EXPECT_FALSE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
                      },
                      [&] { drive::accessKey(&w, 'm'); });
        amendment = lastReport();
        ASSERT_GT(amendment, q2);
        // The report that follows the amended quarter is marked for a rebuild.
        EXPECT_TRUE(scalar("SELECT has_updated_info FROM comm_report_new WHERE unique_id = ?", {q2}).toBool());
        // The amendment rebuilt with the reports that follow it.
        selectReport(reports, amendment);
        update(w, tw::ui::Answer::Yes);
        EXPECT_FALSE(scalar("SELECT has_updated_info FROM comm_report_new WHERE unique_id = ?", {q2}).toBool());
        // The later report, opened again, shows the quarter it follows in its amendment.
        selectReport(reports, q2);
        drive::nested(*dialogs, "frmReportInfo",
                      [&](QDialog& d) {
                          drive::showActive(&d);
                          const QString previous = child<QComboBox>(&d, "cboPreviousReport")->currentText();
                          EXPECT_TRUE(previous.startsWith(" 2024 First Quarter Plus Amend # 1 [")) << previous.toStdString();
                          drive::click(child<QPushButton>(&d, "cmdClose"));
                      },
                      [&] { drive::click(child<QPushButton>(&w, "cmdEdit")); });
    });
    ASSERT_GT(amendment, 0);

    // No account for what never went through the bank; the check's account kept.
    auto accountOf = [&](const char* day) {
        const long receipt = long(scalar("SELECT unique_id FROM receipts WHERE trans_date = ?", {QString::fromLatin1(day)}).toLong());
        const auto rs = query("SELECT Account_Code FROM report_receipt WHERE Report_id = ? AND original_id = ? AND is_prior = 0",
                              {q2, receipt});
        EXPECT_FALSE(rs->eof()) << "the receipt of " << day << " is not in the snapshot";
        return rs->eof() ? Value("<none>") : rs->field(0).value();
    };
    EXPECT_TRUE(accountOf("2024-03-05").isNull()) << "in kind";
    EXPECT_TRUE(accountOf("2024-03-06").isNull()) << "a forgiven loan";
    EXPECT_EQ(accountOf("2024-03-07"), Value("CHK1")) << "by check";
    for (const char* day : {"2024-03-05", "2024-03-06"})
        EXPECT_TRUE(scalar("SELECT account_link FROM receipts WHERE trans_date = ?", {QString::fromLatin1(day)}).isNull()) << day;

    // The later report begins where the amendment ends.
    ASSERT_FALSE(summary(amendment, "RP", "End_balance").isNull()) << "the amendment was not rebuilt";
    EXPECT_EQ(summary(q2, "RP", "begin_balance"), summary(amendment, "RP", "End_balance"));
    EXPECT_EQ(summary(q2, "EC", "begin_balance"), summary(amendment, "EC", "begin_balance"));
    main->close();
}

}
