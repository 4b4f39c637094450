// The road from a quarter's receipts to its report: a loan with its endorser and two small
// contributions are in the books; the treasurer opens Report Information and updates the report of
// their quarter; its snapshot then shows the loan still owed, the contributions reported in
// aggregate with their sum to date, the endorser under the loan's row, and the names.
#include "CurrentCommittee.h"
#include "ProgramWindows.h"
#include "ReportAuditor.h"
#include "ReportEngines.h"
#include "ReportRebuild.h"
#include "ReportSnapshotBuilder.h"
#include "ReportTablesBuilder.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "frmCommittee.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QTreeView>

using tw::Value;

namespace {

class ReceiptsRoad : public twtest::TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        ProgramWindows::Register();
        ReportEngines::Install();
    }
    void TearDown() override
    {
        ReportRebuild::SetFactory({});
        ReportSnapshotBuilder::SetFactory({});
        ReportTablesBuilder::SetFactory({});
        ReportAuditor::SetFactory({});
        TwFixture::TearDown();
    }
};

TEST_F(ReceiptsRoad, UpdateTheReportOfTheQuarterOfALoanAndTwoSmallContributions)
{
    const long committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"comm_type_code", "CAN"},
                                         {"comm_level_code", "S"}, {"tav_id", "ABC-123456-C-001"},
                                         {"election_cycle_length", 4}, {"last_election_year", 2026}});
    const long bank = addName("FIRST BANK", true, {{"name_type_code", "FIN"}});
    const long guarantor = addPerson("GUS", "BELL", {{"name_type_code", "IND"}, {"m_state", "QV"}});
    const long anna = addPerson("ANNA", "BELL", {{"name_type_code", "IND"}, {"m_state", "QV"}});
    auto receipt = [&](const char* type, long name, const char* amount, const char* date) {
        return insert("receipts", {{"Committee_id", committee}, {"Name_ID", name}, {"type_code", type},
                                   {"Amount", *tw::Currency::parse(QString::fromLatin1(amount))}, {"trans_date", date},
                                   {"payment_form", "CHK"}, {"Account_Code", "CHK1"}});
    };
    const long loan = receipt("LOAN", bank, "1000", "2024-02-01");
    const long endorser = insert("receipts_endorsers", {{"Committee_id", committee}, {"receipt_id", loan},
                                                        {"Name_ID", guarantor}, {"is_amount", true},
                                                        {"Amount", tw::Currency::fromDollars(1000)}});
    const long first = receipt("GEN", anna, "20", "2024-02-10");
    const long second = receipt("GEN", anna, "25", "2024-03-05");
    const long quarter = insert("comm_report_new", {{"Committee_id", committee}, {"report_year", 2024}, {"type_code", "DIS"},
                                                    {"Sub_type_code", "QTR1"}, {"Sub_type_desc", "FIRST QUARTER"},
                                                    {"amendment_sequence", 0}, {"start_date", "2024-01-01"},
                                                    {"end_date", "2024-03-31"}, {"form_version_Code", "2007"},
                                                    {"has_updated_info", true}});
    exec("update comm_report_new set Group_id = unique_id where unique_id = ?", {quarter});

    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    ASSERT_EQ(CurrentCommittee::ID(), committee);
    drive::nested(*dialogs, "frmReportList", [&](QDialog& w) {
        QTreeView* list = w.findChild<QTreeView*>("lvReport");
        drive::clickRow(list, drive::rowOf(list, 0, QString::number(quarter)));
        QCoreApplication::processEvents();
        QPushButton* update = w.findChild<QPushButton*>("cmdUpdate");
        ASSERT_EQ(update->text(), "&Update Selected Report");
        drive::click(update);
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].text, "Information updated for 2024 FIRST QUARTER report.");
        EXPECT_EQ(drive::cell(list, drive::rowOf(list, 0, QString::number(quarter)), 2), "N");
        drive::click(w.findChild<QPushButton*>("cmdClose"));
    }, [&] { drive::choose(main.findChild<QAction*>("mnuReportView")); });

    auto row = [&](const QString& sql, const std::vector<Value>& params) {
        const auto rs = query(sql, params);
        QStringList cells;
        for (int i = 0; !rs->eof() && i < rs->fieldCount(); ++i)
            cells << rs->field(i).text();
        return cells.join(u'|');
    };
    EXPECT_EQ(row("select Name, Amount, Balance, sum_to_date, original_amount from report_receipt "
                  "where Report_id = ? and type_code = 'OTLN'", {quarter}),
              "FIRST BANK|1000|1000|1000|1000");
    // Within 50.00 in the election: both reported in aggregate, with the contributor's total.
    for (const long r : {first, second})
        EXPECT_EQ(row("select Name, is_aggregate, sum_to_date from report_receipt where Report_id = ? and original_id = ?",
                      {quarter, r}),
                  "ANNA BELL|True|45");
    EXPECT_EQ(row("select e.original_id, e.Name, e.Amount, r.original_id, r.type_code from report_receipt_endorser e "
                  "join report_receipt r on r.unique_id = e.report_receipt_id where e.Report_id = ?", {quarter}),
              QString("%1|GUS BELL|1000|%2|LOAN").arg(endorser).arg(loan));
    QStringList names;
    for (auto rs = query("select case when is_org then org_name else First_name end from report_name where Report_id = ? order by 1", {quarter});
         !rs->eof(); rs->moveNext())
        names << rs->field(0).text();
    EXPECT_EQ(names, (QStringList{"ANNA", "FIRST BANK", "GUS"}));
}

}
