// The road of a treasurer who starts to turn the county party committee into a candidate
// committee: Info..., the change's date, CANDIDATE COMMITTEE chosen, the candidate added on the
// Candidate tab (stored at the dialog's Ok), then the change given up: left with Cancel, or the
// type set back to PARTY COMMITTEE and saved. The committee stays a party committee and keeps no
// candidate, and its quarter, updated from the Reports window and filed, names none.
#include "CurrentCommittee.h"
#include "EntryRoadFixture.h"
#include "EntrySteps.h"
#include "PaperAndFile.h"
#include "PrintRows.h"
#include "ReportEngines.h"
#include "ReportSteps.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>

using drive::child;

namespace {

class CommitteeCancelRoad : public twtest::EntryRoadFixture {
protected:
    void SetUp() override
    {
        EntryRoadFixture::SetUp();
        ReportEngines::Install();
        ASSERT_TRUE(twtest::linkReports(folder()));
    }
};

TEST_F(CommitteeCancelRoad, ACandidateAddedForATypeNotSavedIsNotKept)
{
    struct Case {
        const char* what;
        bool save;   // the type set back to PARTY COMMITTEE and Ok; else Cancel
    };
    const Case cases[] = {{"Cancel", false}, {"the type set back and Ok", true}};
    auto main = startWithParty(false);
    const long c = CurrentCommittee::ID();
    exec("UPDATE comm_info SET Name_ID = ?, party_code = 'DEM', party_desc = 'DEMOCRATIC', party_level_code = 'CTY' "
         "WHERE unique_id = ?",
         {addName("ALDER COUNTY PARTY", true, {{"name_type_code", "PTY"}}), c});
    const long lee = addPerson("ANN", "LEE");
    const long quarter = addFlaggedReport(c, {{"report_year", 2026}, {"Sub_type_code", "QTR2"}, {"Sub_type_desc", "SECOND QUARTER"},
                                              {"schedule_code", "S"}, {"start_date", "2026-04-01"}, {"end_date", "2026-06-30"}});
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        drive::nested(*dialogs, "frmMiscEntry", [](QDialog& d) { drive::pressEnter(&d); }, [&] {
            drive::nested(*dialogs, "frmCommitteeInfo", [&](QDialog& w) {
                drive::showActive(&w);
                auto* type = child<QComboBox>(&w, "cboCommType");
                ASSERT_EQ(type->currentText(), "PARTY COMMITTEE");
                drive::choose(type, "CANDIDATE COMMITTEE");
                auto* tabs = child<QTabWidget>(&w, "SSTabComm");
                ASSERT_TRUE(tabs->isTabVisible(4));
                drive::clickTab(tabs, 4);
                drive::nested(*dialogs, "frmCandidate", [&](QDialog& d) {
                    drive::showActive(&d);
                    twtest::findInNameBook(*dialogs, d, lee, "ANN LEE", "cmdCandidateFind", "lblCandName");
                    drive::type(child<QLineEdit>(&d, "txtCandID"), "c00123");
                    drive::type(child<QLineEdit>(&d, "txtOffice"), "county clerk");
                    drive::type(child<QLineEdit>(&d, "txtJurisdiction"), "alder county");
                    drive::choose(child<QComboBox>(&d, "cboParty"), "DEMOCRATIC");
                    drive::click(child<QPushButton>(&d, "cmdOk"));
                    EXPECT_FALSE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
                }, [&] { drive::click(child<QPushButton>(&w, "cmdCandNameEdit")); });
                EXPECT_EQ(count("comm_officer", "committee_id = ? AND name_code = 'CND'", {c}), 1) << "stored at the dialog's Ok";
                if (k.save) {
                    drive::choose(type, "PARTY COMMITTEE");
                    ASSERT_TRUE(child<QPushButton>(&w, "cmdOk")->isEnabled());
                    drive::click(child<QPushButton>(&w, "cmdOk"));
                } else {
                    drive::click(child<QPushButton>(&w, "cmdCancel"));
                }
                EXPECT_FALSE(w.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
            }, [&] { drive::click(child<QPushButton>(main.get(), "cmdCommitteeSetup")); });
        });
        EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(scalar("SELECT comm_type_code FROM comm_info WHERE unique_id = ?", {c}).text(), "PTY");
        EXPECT_EQ(count("comm_officer", "committee_id = ? AND name_code = 'CND'", {c}), 0);

        twtest::inReportsWindow(*dialogs, *main, [&](QDialog& w, QTreeView*) { twtest::updateSelectedReport(*boxes, w, quarter); });
        const twtest::FiledFile file = twtest::fileReport(c, quarter, folder(), QString("QUARTER %1.twd").arg(++n));
        for (const QStringList& officer : file.records("OFF"))
            EXPECT_FALSE(officer.contains("CND")) << officer.join(u',').toStdString();
        for (const QStringList& name : file.records("NAM"))
            EXPECT_FALSE(name.contains("LEE")) << name.join(u',').toStdString();
        boxes->clear();
    }
    main->close();
}

}
