// The roads by which a treasurer meets a report its rebuild refuses: one whose period ends before
// it starts, and one holding a receipt whose contributor's row the book no longer holds (both from
// a damaged book or one kept elsewhere). Update, View, Audit and "For STAV Use" in the Reports
// window, and Save Official Report from the main window, each end in one box that says why; no
// viewer, export window or audit results come up on what the refused report would have been, and
// its print tables, snapshot, audit and stamp stay as its last rebuild left them.
#include "CurrentCommittee.h"
#include "EnginesFixture.h"
#include "ReportHeader.h"
#include "ReportRefresh.h"
#include "ReportSteps.h"
#include "WindowDriver.h"
#include "frmCommittee.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>
#include <ostream>
#include <sstream>

using drive::child;

namespace {

enum class Fault { PeriodReversed, ContributorGone };
enum class Road { Update, View, Audit, Export, Submit };

struct RoadCase {
    Fault fault;
    Road road;
};

void PrintTo(const RoadCase& c, std::ostream* os)
{
    static const char* const faults[] = {"PeriodReversed", "ContributorGone"};
    static const char* const roads[] = {"Update", "View", "Audit", "Export", "Submit"};
    *os << faults[int(c.fault)] << ' ' << roads[int(c.road)];
}

class RefusedReportRoad : public twtest::EnginesFixture, public ::testing::WithParamInterface<RoadCase> {
protected:
    // FRIENDS OF QUARVEL with its account CHK1, ANNA BELL's receipt of 250.00 into it on
    // 02/10/2024, and its first quarter of 2024 rebuilt once, whose audit finds her address
    // missing.
    void SetUp() override
    {
        EnginesFixture::SetUp();
        const long own = addName("FRIENDS OF QUARVEL", true, {{"name_type_code", "PAC"}, {"m_is_us", true},
                                                               {"m_address1", "9 ELM ST"}, {"m_city", "ALDER"},
                                                               {"m_state", "KS"}, {"m_zip", "66002"}});
        committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"Name_ID", own}, {"comm_type_code", "PAC"},
                                  {"comm_level_code", "S"}, {"tav_id", "ABC-123456-P-001"},
                                  {"election_cycle_length", 2}, {"last_election_year", 2026}});
        addAccount(committee, "CHK1", {{"owner_name", "FIRST BANK"}});
        anna = addPerson("ANNA", "BELL", {{"name_type_code", "IND"}, {"m_state", "QV"}});
        given = insert("receipts", {{"Committee_id", committee}, {"Name_ID", anna}, {"type_code", "GEN"},
                                    {"account_code", "CHK1"}, {"Amount", tw::Currency::fromDollars(250)},
                                    {"trans_date", "2024-02-10"}, {"payment_form", "CHK"}});
        quarter = addFlaggedReport(committee);
        chooseCommittee(committee);
        long formVersion = 0;
        ASSERT_TRUE(modMisc::CheckForReportUpdate(*ReportHeader::Read(committee, quarter), formVersion, true, false))
            << twtest::describeBoxes(*boxes).toStdString();
        for (const char* built : {"2002_Report_Receipt", "report_receipt", "audit_items"})
            ASSERT_GT(scalar(QString("SELECT count(*) FROM \"%1\"").arg(built)).toLong(), 0) << built;
        boxes->clear();
        // A day later the book is damaged, and the report marked for its next rebuild.
        setToday(twtest::defaultNow().addDays(1));
        if (GetParam().fault == Fault::PeriodReversed)
            exec("UPDATE comm_report_new SET start_date = '2024-03-31', end_date = '2024-01-01' WHERE unique_id = ?",
                 {quarter});
        else
            exec("DELETE FROM name_info WHERE unique_id = ?", {anna});
        exec("UPDATE comm_report_new SET has_updated_info = 1 WHERE unique_id = ?", {quarter});
    }

    // What a rebuild writes: the print tables, the snapshot and the audit row by row (their keys,
    // which a rewrite renews), and the report's stamp.
    QStringList written()
    {
        QStringList out;
        for (const char* t : {"2002_Report_Cover", "2002_Report_Receipt", "2002_Report_Summary", "report_cover",
                              "report_receipt", "report_name", "report_summary"})
            out << QString("%1: %2").arg(t, scalar(QString("SELECT group_concat(unique_id) FROM (SELECT unique_id FROM \"%1\" "
                                                           "WHERE report_id = ? ORDER BY unique_id)").arg(t),
                                                   {quarter})
                                                .text());
        out << "audit: " + scalar("SELECT group_concat(unique_id) FROM (SELECT unique_id FROM audit_items ORDER BY unique_id)").text();
        out << "stamp: " + rowTexts("SELECT cast(update_date AS text), cast(last_audit_date AS text), "
                                    "cast(has_updated_info AS integer), cast(submit_date AS text) "
                                    "FROM comm_report_new WHERE unique_id = ?",
                                    {quarter})
                               .join(u',');
        return out;
    }

    // The box that says why, as the fault has it.
    QString why() const
    {
        return GetParam().fault == Fault::PeriodReversed
                   ? QStringLiteral("The report's period ends on 01/01/2024, before it starts on 03/31/2024")
                   : QString("Receipt %1 of 02/10/2024 for $250.00 has no contributor").arg(given);
    }

    // In the Reports window the quarter clicked and the command pressed.
    void fromTheReportsWindow(frmCommittee& main, const char* command, const std::function<void(QDialog&)>& after = {})
    {
        twtest::inReportsWindow(*dialogs, main, [&](QDialog& reports, QTreeView* list) {
            drive::clickRow(list, drive::rowOf(list, 0, QString::number(quarter)));
            QCoreApplication::processEvents();
            boxes->clear();
            drive::click(child<QPushButton>(&reports, command));
            if (after)
                after(reports);
        });
    }

    long committee = 0, anna = 0, given = 0, quarter = 0;
};

TEST_P(RefusedReportRoad, OneBoxSaysWhyAndNothingOfTheReportIsRewritten)
{
    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    ASSERT_EQ(CurrentCommittee::ID(), committee);
    dialogs->opened.clear();
    QStringList expectedOpened{"frmReportList"};
    QStringList beforeRefusal = written();

    switch (GetParam().road) {
    case Road::Update: fromTheReportsWindow(main, "cmdUpdate"); break;
    case Road::View: fromTheReportsWindow(main, "cmdView"); break;
    case Road::Export: fromTheReportsWindow(main, "cmdExport"); break;
    case Road::Audit:
        if (GetParam().fault == Fault::PeriodReversed) {
            // Not even the existing snapshot is audited again: no results window comes up.
            fromTheReportsWindow(main, "cmdAudit");
            break;
        }
        // The audit of the snapshot there is comes up as it stands; its refresh rebuilds and is refused.
        expectedOpened << "frmAuditList";
        twtest::inReportsWindow(*dialogs, main, [&](QDialog& reports, QTreeView* list) {
            drive::clickRow(list, drive::rowOf(list, 0, QString::number(quarter)));
            QCoreApplication::processEvents();
            drive::nested(*dialogs, "frmAuditList", [&](QDialog& a) {
                drive::showActive(&a);
                beforeRefusal = written();
                boxes->clear();
                drive::accessKey(&a, 'L');
                drive::click(child<QPushButton>(&a, "cmdClose"));
            }, [&] { drive::click(child<QPushButton>(&reports, "cmdAudit")); });
        });
        break;
    case Road::Submit:
        expectedOpened = {"frmSubmit"};
        drive::nested(*dialogs, "frmSubmit", [&](QDialog& w) {
            drive::showActive(&w);
            auto* reports = child<QComboBox>(&w, "cboReport");
            ASSERT_EQ(reports->count(), 1);
            drive::choose(reports, reports->itemText(0));
            drive::choose(child<QComboBox>(&w, "cboMethod"), "SAVE TO FILE");
            drive::type(child<QLineEdit>(&w, "txtSubmitDate"), "06/16/2026");
            boxes->clear();
            drive::accessKey(&w, 'O');
            drive::click(child<QPushButton>(&w, "cmdCancel"));
        }, [&] { drive::choose(child<QAction>(&main, "mnuReportSubmit")); });
        break;
    }

    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains(why())) << boxes->shown[0].text.toStdString();
    EXPECT_EQ(QStringList(dialogs->opened.begin(), dialogs->opened.end()), expectedOpened);
    EXPECT_EQ(written(), beforeRefusal);
    EXPECT_EQ(modGlobal::gDBConnection1->TransactionDepth(), 0);
    main.close();
}

std::vector<RoadCase> roadCases()
{
    std::vector<RoadCase> out;
    for (const Fault fault : {Fault::PeriodReversed, Fault::ContributorGone})
        for (const Road road : {Road::Update, Road::View, Road::Audit, Road::Export, Road::Submit})
            out.push_back({fault, road});
    return out;
}

std::string roadName(const ::testing::TestParamInfo<RoadCase>& info)
{
    std::ostringstream name;
    PrintTo(info.param, &name);
    std::string out = name.str();
    std::replace(out.begin(), out.end(), ' ', '_');
    return out;
}

INSTANTIATE_TEST_SUITE_P(Roads, RefusedReportRoad, ::testing::ValuesIn(roadCases()), roadName);

}
