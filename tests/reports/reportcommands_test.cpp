// The Reports window's commands: create, edit and amend through the report editor, delete, update
// with the later reports, audit, view and export, each with the fakes of its services.
#include "ReportListFixture.h"

#include "ProgramPaths.h"
#include "RefusingConnection.h"
#include "modGlobal.h"

using tw::Value;
using tw::ui::Answer;
using namespace twtest;

namespace {

// Runs the commands against fakes that record what they are asked to do. A test fills the books,
// opens the list, presses a button and then compares the recorded calls, the boxes shown and the
// rows left in the tables.
class ReportCommands : public ReportListFixture {
protected:
    void SetUp() override
    {
        ReportListFixture::SetUp();
        installAll();
        id = committee();
    }
    // A credit-card expenditure: the data validity checks report it.
    void invalidBooks() { insert("expenditures", {{"committee_id", id}, {"payment_form", "CCD"}, {"date_effective", "2024-01-01"}}); }
    // A quarter of 2024 (1 to 4), unsubmitted unless `more` says otherwise.
    long quarter(int q, Cols more = {})
    {
        // Gives the first month of the quarter: quarter 3 is (3 - 1) * 3 + 1 = 7, padded below to
        // "2024-07-01".
        const int m = (q - 1) * 3 + 1;
        Cols cols{{"Sub_type_code", QString("QTR%1").arg(q)}, {"Sub_type_desc", QString("QUARTER %1").arg(q)},
                  {"start_date", QString("2024-%1-01").arg(m, 2, 10, QChar('0'))}};
        // The extra columns follow the defaults and may name one of them again. The view test
        // relies on the later value winning when it passes its own start_date and Sub_type_code.
        cols.insert(cols.end(), more.begin(), more.end());
        return report(id, cols);
    }
    // Comparing this list with the expected titles checks the number and the order of the boxes as
    // well as their names.
    QStringList boxTitles() const
    {
        QStringList t;
        for (const auto& b : boxes->shown)
            t << b.title;
        return t;
    }
    // Picks the recorded calls that begin with the prefix, in the order they were made, so that a
    // test can look at the rebuilds or the checks and leave the rest aside.
    std::vector<QString> only(const QString& prefix) const
    {
        std::vector<QString> out;
        for (const QString& c : ReportFakes::get().calls)
            if (c.startsWith(prefix))
                out.push_back(c);
        return out;
    }
    long id = 0;
};

// ---- create, edit, amend ----

TEST_F(ReportCommands, CreateOpensANewDisclosureOrInformationalReport)
{
    open(id);
    drive::nested(*dialogs, "frmReportInfo", nullptr, [&] { drive::click(button("cmdCreateDisclosure")); });
    ReportFakes& f = ReportFakes::get();
    EXPECT_EQ(f.editor["Mode"].toInt(), 1);
    EXPECT_EQ(f.editor["CommitteeID"].toLongLong(), id);
    EXPECT_EQ(f.editor["FormType"].toString(), "DIS");
    EXPECT_EQ(f.editor["ReportID"].toLongLong(), -9) << "a new report is given no report";
    EXPECT_FALSE(f.editor["IsAmendment"].toBool());
    // The access key takes the same path as a button and differs from the first command only in
    // the form type handed to the editor.
    drive::nested(*dialogs, "frmReportInfo", nullptr, [&] { drive::accessKey(window.get(), 'I'); });
    EXPECT_EQ(f.editor["FormType"].toString(), "INF");
    // Cancelled: nothing reloaded, nothing selected.
    EXPECT_EQ(selectedRow(), -1);
    EXPECT_FALSE(busyPointer());
}

TEST_F(ReportCommands, BooksWithAProblemOpenNoNewReportButStillOneToEdit)
{
    const long r = quarter(1);
    // The faulty expenditure stops a new report from being started, but an existing one may still
    // be opened: Edit shows the same box and then goes on to the editor in mode 2.
    invalidBooks();
    open(id);
    drive::click(button("cmdCreateDisclosure"));
    EXPECT_EQ(boxTitles(), QStringList{"Data Validity Check"});
    EXPECT_TRUE(only("editor").empty());
    // Cleared so that the next comparison sees only the box raised by Edit.
    boxes->clear();
    clickReport(r);
    drive::nested(*dialogs, "frmReportInfo", nullptr, [&] { drive::click(button("cmdEdit")); });
    EXPECT_EQ(boxTitles(), QStringList{"Data Validity Check"});
    EXPECT_EQ(ReportFakes::get().editor["Mode"].toInt(), 2);
    EXPECT_EQ(ReportFakes::get().editor["ReportID"].toLongLong(), r);
}

// A check that cannot read the books has found nothing and passed nothing: View, Create and Edit
// each say so in one box and go no further, with no rebuild, editor or viewer.
TEST_F(ReportCommands, ACheckThatCannotReadTheBooksStopsViewCreateAndEdit)
{
    const long r = quarter(1);
    // The text for View is empty, and since every text begins with an empty string, its box is
    // judged by the title and the database's reason alone.
    struct Case {
        const char* command;
        const char* title;
        const char* says;
    };
    const Case cases[] = {
        {"cmdView", "ViewReport", ""},
        {"cmdCreateDisclosure", "Tarnwick Error Notification", "Cannot open the report information window."},
        {"cmdEdit", "Tarnwick Error Notification", "Cannot open the report information window."},
    };
    for (const twtest::ReadFault fault : {twtest::ReadFault::AtFirstStep, twtest::ReadFault::AfterFirstRow}) {
        SCOPED_TRACE(int(fault));
        // Only the query of the credit-card check matches, so the list itself still loads and the
        // buttons can be pressed. The fault is captured by value, so each round installs a hook of
        // its own.
        twtest::RefusingConnection::install({}, [fault](const QString& sql, const std::vector<Value>&) {
            return sql.contains("payment_form = 'CCD'") ? fault : twtest::ReadFault::None;
        });
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        open(id);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.command);
            // The report is selected again and the records are emptied before each command, so
            // each command is judged on its own box and on having called no service.
            clickReport(r);
            boxes->clear();
            ReportFakes::get().calls.clear();
            drive::click(button(c.command));
            ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
            EXPECT_EQ(boxes->shown[0].title, c.title);
            EXPECT_TRUE(boxes->shown[0].text.startsWith(QLatin1String(c.says))) << boxes->shown[0].text.toStdString();
            EXPECT_TRUE(boxes->shown[0].text.contains("disk I/O error")) << boxes->shown[0].text.toStdString();
            EXPECT_TRUE(ReportFakes::get().calls.empty()) << ReportFakes::get().calls.front().toStdString();
            EXPECT_FALSE(busyPointer());
        }
        // The window goes before the next round sets the connection up again under a different
        // fault.
        window.reset();
    }
}

TEST_F(ReportCommands, AmendOpensTheLatestAmendmentAsANewOne)
{
    report(id, submitted("2024-04-10"));
    report(id, submitted("2024-05-01", {{"amendment_sequence", 1}}));
    // The latest amendment is given the type INF, so the FormType checked below shows that the
    // editor gets the type of the report being amended.
    const long latest = report(id, submitted("2024-06-01", {{"amendment_sequence", 2}, {"type_code", "INF"}}));
    open(id);
    clickReport(latest);
    drive::nested(*dialogs, "frmReportInfo", nullptr, [&] { drive::accessKey(window.get(), 'M'); });
    ReportFakes& f = ReportFakes::get();
    // An amendment uses mode 1, the same as a new report. What sets it apart is IsAmendment
    // together with the id of the report it amends, where a plain create passes no report.
    EXPECT_EQ(f.editor["Mode"].toInt(), 1);
    EXPECT_TRUE(f.editor["IsAmendment"].toBool());
    EXPECT_EQ(f.editor["ReportID"].toLongLong(), latest);
    EXPECT_EQ(f.editor["FormType"].toString(), "INF");
    EXPECT_EQ(f.editor["CommitteeID"].toLongLong(), id);
}

TEST_F(ReportCommands, ViewOnlyOpensTheEditorViewOnly)
{
    const long r = quarter(1);
    open(id, WindowMode::ViewOnly);
    clickReport(r);
    drive::nested(*dialogs, "frmReportInfo", nullptr, [&] { drive::click(button("cmdEdit")); });
    // View only overrides the mode the command would otherwise give: Edit passes 3 instead of 2,
    // and Create below passes 3 instead of 1.
    EXPECT_EQ(ReportFakes::get().editor["Mode"].toInt(), 3);
    EXPECT_EQ(ReportFakes::get().editor["ReportID"].toLongLong(), r);
    boxes->clear();
    drive::nested(*dialogs, "frmReportInfo", nullptr, [&] { drive::click(button("cmdCreateDisclosure")); });
    EXPECT_EQ(ReportFakes::get().editor["Mode"].toInt(), 3);
}

// ---- delete ----

TEST_F(ReportCommands, DeleteClearsTheDerivedDataThenRemovesEveryRowOfTheReport)
{
    const long keep = quarter(1);
    const long gone = quarter(2);
    // Both reports get the same rows in every table. The one kept is the control: a delete that
    // lost its report condition would empty its rows too.
    for (long r : {keep, gone}) {
        insert("comm_report_account", {{"report_id", r}, {"committee_id", id}, {"account_id", 1}});
        insert("comm_report_summary", {{"Report_id", r}, {"Committee_id", id}});
        insert("comm_report_exempt_sale", {{"Report_id", r}, {"Committee_id", id}, {"exempt_sale_id", 4}});
        insert("report_exempt_sale_item", {{"Report_id", r}, {"committee_id", id}, {"original_id", 5}});
    }
    open(id);
    clickReport(gone);
    drive::click(button("cmdDelete"));
    // The print tables, the snapshot and the audit are cleared in this order, each for the deleted
    // report only.
    EXPECT_EQ(calls(), (std::vector<QString>{QString("print tables %1 of %2 cleared").arg(gone).arg(id),
                                             QString("snapshot %1 deleted").arg(gone),
                                             QString("audit %1 of %2 deleted").arg(gone).arg(id)}));
    for (const char* t : {"comm_report_account", "comm_report_summary", "comm_report_new", "comm_report_exempt_sale",
                          "report_exempt_sale_item"}) {
        EXPECT_EQ(count(t, gone), 0) << t;
        EXPECT_EQ(count(t, keep), 1) << t;
    }
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(drive::cells(list(), 0), QStringList{QString::number(keep)});
    EXPECT_EQ(selectedRow(), -1);
    EXPECT_EQ(status(), "1 Report Listed.");
    // With nothing selected after the delete, only the commands that need no report stay enabled.
    EXPECT_EQ(enabledButtons(), (QStringList{"CreateDisclosure", "CreateInformational", "Close"}));
    EXPECT_FALSE(busyPointer());

    // The last report: the list empties.
    clickReport(keep);
    drive::click(button("cmdDelete"));
    EXPECT_EQ(drive::rowCount(list()), 0);
    EXPECT_EQ(status(), "No Items Listed.");
}

// The print rows cannot be cleared: the report stays with everything of it, and the builder's box
// is the only one.
TEST_F(ReportCommands, ADeleteWhosePrintTablesCannotBeClearedStopsThere)
{
    const long r = quarter(1);
    insert("comm_report_account", {{"report_id", r}, {"committee_id", id}, {"account_id", 1}});
    insert("comm_report_summary", {{"Report_id", r}, {"Committee_id", id}});
    ReportFakes::get().clearFails = true;
    open(id);
    clickReport(r);
    drive::click(button("cmdDelete"));
    // The first step fails, so the snapshot and the audit are never asked to delete anything and
    // the rows of the report are not touched.
    EXPECT_EQ(calls(), (std::vector<QString>{QString("print tables %1 of %2 cleared").arg(r).arg(id)}));
    for (const char* t : {"comm_report_account", "comm_report_summary", "comm_report_new"})
        EXPECT_EQ(count(t, r), 1) << t;
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].text, "clsReportTables Error");
    EXPECT_EQ(drive::rowCount(list()), 1);
    // The report must be left marked, since a print table clear that failed gives no assurance
    // about what those tables hold; the mark is what makes a later View rebuild them.
    EXPECT_TRUE(scalar("select has_updated_info from comm_report_new where unique_id = ?", {r}).toBool());
    EXPECT_FALSE(busyPointer());

    // Once the clear works again the delete goes through.
    ReportFakes::get().clearFails = false;
    boxes->clear();
    // The report is selected again before the retry, which then runs to the end and removes its
    // row.
    clickReport(r);
    drive::click(button("cmdDelete"));
    EXPECT_EQ(count("comm_report_new", r), 0);
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
}

TEST_F(ReportCommands, AFailedDeleteLeavesEveryRowAsItWas)
{
    const long r = quarter(1);
    insert("comm_report_account", {{"report_id", r}, {"committee_id", id}, {"account_id", 1}});
    insert("comm_report_summary", {{"Report_id", r}, {"Committee_id", id}});
    insert("comm_report_exempt_sale", {{"Report_id", r}, {"Committee_id", id}});
    insert("report_exempt_sale_item", {{"Report_id", r}, {"committee_id", id}});
    // The trigger refuses only the delete of the report's own row. The rows in the other four
    // tables must still be there afterwards, so a partial delete may not remain, whatever order
    // the tables are taken in.
    exec("create trigger keep_reports before delete on comm_report_new begin select raise(abort, 'locked'); end");
    open(id);
    clickReport(r);
    drive::click(button("cmdDelete"));
    for (const char* t : {"comm_report_account", "comm_report_summary", "comm_report_new", "comm_report_exempt_sale",
                          "report_exempt_sale_item"})
        EXPECT_EQ(count(t, r), 1) << t;
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error attempting to delete Report.\r\n"));
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmReportList.DeleteReport]"));
    EXPECT_TRUE(boxes->shown[0].text.contains("locked"));
    EXPECT_EQ(drive::rowCount(list()), 1);
    EXPECT_FALSE(busyPointer());

    // Its derived data went before its own rows failed: it stays marked, and View rebuilds it first.
    EXPECT_TRUE(scalar("select has_updated_info from comm_report_new where unique_id = ?", {r}).toBool());
    boxes->clear();
    calls().clear();
    // View is pressed without selecting again: the failed delete leaves the report selected.
    drive::nested(*dialogs, "frmViewer", nullptr, [&] { drive::click(button("cmdView")); });
    // View asks for a rebuild only if one is due, and the mark makes it so. The rebuild comes
    // before the report is created, or it would be made from the data already cleared.
    EXPECT_EQ(calls(), (std::vector<QString>{QString("check %1 due").arg(r), QString("rebuilt %1").arg(r), "CreateReport",
                                             "ShowReport true", "viewer"}));
}

TEST_F(ReportCommands, DeleteWorksWithoutTheEngines)
{
    // With no services installed there is no derived data to clear, and the delete has to skip
    // those steps instead of failing on them. The report's own rows still go.
    uninstallAll();
    const long r = quarter(1);
    insert("comm_report_summary", {{"Report_id", r}, {"Committee_id", id}});
    open(id);
    clickReport(r);
    drive::accessKey(window.get(), 'D');
    EXPECT_EQ(count("comm_report_new", r), 0);
    EXPECT_EQ(count("comm_report_summary", r), 0);
    EXPECT_TRUE(calls().empty());
}

// ---- update ----

TEST_F(ReportCommands, UpdateOfTheNewestReportAsksNothing)
{
    quarter(1);
    const long q2 = quarter(2);
    open(id);
    clickReport(q2);
    drive::click(button("cmdUpdate"));
    EXPECT_EQ(only("rebuilt"), std::vector<QString>{QString("rebuilt %1").arg(q2)});
    // Update asks for a forced check, where View asks for one only if due. Quarter 1 is earlier
    // than the selected report, so there is no later report to ask about and the only box is the
    // closing one.
    EXPECT_EQ(only("check"), std::vector<QString>{QString("check %1 forced").arg(q2)});
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Report Updated");
    EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::None);
    EXPECT_EQ(boxes->shown[0].text, "Information updated for 2024 QUARTER 2 report.");
    EXPECT_TRUE(ReportFakes::get().busyWhileRebuilding);
    // The list is loaded again after the rebuild, and the same report has to be selected in it
    // once more.
    EXPECT_EQ(selectedRow(), rowOf(q2));
    EXPECT_FALSE(busyPointer());
}

TEST_F(ReportCommands, UpdateWithTheLaterReportsRebuildsThemEarliestFirst)
{
    const long q1 = quarter(1);
    const long q2 = quarter(2);
    // Of the five reports only quarter 2, the selected one, and quarter 4 are rebuilt. Quarter 1
    // is earlier, quarter 3 is submitted, and the report without a start date has no place in the
    // order.
    const long q3 = quarter(3, submitted("2024-10-10"));
    const long q4 = quarter(4);
    const long undated = report(id, {{"Sub_type_code", "SPC"}, {"Sub_type_desc", "SPECIAL"}, {"start_date", Value()}});
    open(id);
    // However the list is sorted on screen.
    drive::clickHeader(list(), 7);
    clickReport(q2);
    boxes->expect(Answer::Yes);
    std::vector<bool> progressAtBox;
    // Notes at each box whether the progress window is open. Both entries must be false: the
    // question comes before the window is opened and the closing box after it has gone.
    boxes->onShow = [&](const tw::ui::BoxRecord&) { progressAtBox.push_back(progressLog->open()); };
    drive::click(button("cmdUpdate"));
    ASSERT_GE(boxes->shown.size(), 1u);
    const tw::ui::BoxRecord& ask = boxes->shown[0];
    EXPECT_EQ(ask.title, "Update Subsequent Reports");
    EXPECT_EQ(ask.text, "Would you like to also update subsequent reports?");
    EXPECT_EQ(ask.buttons, tw::ui::Buttons::YesNoCancel);
    EXPECT_EQ(ask.defaultButton, 2);
    EXPECT_EQ(ask.icon, tw::ui::Icon::None);
    EXPECT_EQ(only("check"), (std::vector<QString>{QString("check %1 forced").arg(q2), QString("check %1 forced").arg(q4)}));
    ASSERT_EQ(boxes->shown.size(), 2u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[1].text, "Information updated for 2024 QUARTER 2 and subsequent reports:\r\n2024 QUARTER 4");
    // One progress window for the run, naming each report as it is rebuilt, gone before the box.
    EXPECT_EQ(progressLog->begun, 1);
    // Each rebuild puts up a title of its own, and the name of the selected report comes back
    // after it, which is why that name appears three times for two rebuilds.
    EXPECT_EQ(progressLog->titles, (QStringList{"2024 QUARTER 2", QString("rebuild %1").arg(q2), "2024 QUARTER 2",
                                                QString("rebuild %1").arg(q4), "2024 QUARTER 2"}));
    EXPECT_EQ(progressAtBox, (std::vector<bool>{false, false}));
    (void)q1, (void)q3, (void)undated;
    EXPECT_FALSE(busyPointer());
}

// A submitted report is never rebuilt: after an update of an amendment the box names what was
// updated (the amendment alone, when the only later report is submitted), and each submitted
// report that follows an updated one but no longer begins where it ends, which needs an amendment.
TEST_F(ReportCommands, AnUpdateNamesWhatItUpdatedAndTheSubmittedReportsToAmend)
{
    const long q1 = quarter(1, submitted("2024-04-10"));
    // Quarter 2 names the original quarter 1 as the report before it, but the box must compare it
    // with the amendment, which has taken the place of the original.
    const long q2 = quarter(2, submitted("2024-07-10", {{"Previous_Group_ID", q1}}));
    const long amended = quarter(1, {{"amendment_sequence", 1}});
    // The periods as last rebuilt: the second quarter began where the first ended as filed.
    auto period = [&](long report, int begins, int ends) {
        insert("report_summary", {{"Report_id", report}, {"type_code", "RP"}, {"begin_balance", tw::Currency::fromDollars(begins)},
                                  {"End_balance", tw::Currency::fromDollars(ends)}});
    };
    // Quarter 2 begins at the 1000 the original ended with. The amendment ends at 1100, so the two
    // no longer meet and quarter 2 has to be named.
    period(q1, 0, 1000);
    period(q2, 1000, 1500);
    period(amended, 0, 1100);
    open(id);
    clickReport(amended);
    // The question is asked even though the only later report is submitted. Answering Yes still
    // rebuilds the amendment alone.
    boxes->expect(Answer::Yes);
    drive::click(button("cmdUpdate"));
    EXPECT_EQ(only("rebuilt"), std::vector<QString>{QString("rebuilt %1").arg(amended)});
    ASSERT_EQ(boxes->shown.size(), 2u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[1].title, "Report Updated");
    EXPECT_EQ(boxes->shown[1].text,
              "Information updated for 2024 QUARTER 1 Amend #1 report.\r\n\r\n"
              "These submitted reports begin at a balance other than the one the report before them now ends with, "
              "and need an amendment:\r\n"
              "2024 QUARTER 2 begins at $1,000.00; 2024 QUARTER 1 Amend #1 ends at $1,100.00.");
    EXPECT_EQ(boxes->shown[1].icon, tw::ui::Icon::Exclamation);

    // Where the figures agree nothing needs an amendment.
    exec("update report_summary set End_balance = ? where Report_id = ?", {tw::Currency::fromDollars(1000), amended});
    boxes->clear();
    boxes->expect(Answer::No);
    drive::click(button("cmdUpdate"));
    ASSERT_EQ(boxes->shown.size(), 2u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[1].text, "Information updated for 2024 QUARTER 1 Amend #1 report.");
    EXPECT_EQ(boxes->shown[1].icon, tw::ui::Icon::None);
}

TEST_F(ReportCommands, UpdateAnsweredNoOrCancel)
{
    quarter(1);
    const long q2 = quarter(2);
    // A later unsubmitted report has to exist, or the question would not be asked at all.
    quarter(3);
    open(id);
    clickReport(q2);
    boxes->expect(Answer::No);
    drive::click(button("cmdUpdate"));
    EXPECT_EQ(only("check"), std::vector<QString>{QString("check %1 forced").arg(q2)});
    EXPECT_EQ(boxes->shown.back().text, "Information updated for 2024 QUARTER 2 report.");

    calls().clear();
    boxes->clear();
    boxes->expect(Answer::Cancel);
    // Cancel gives up the whole update, the selected report included, while No above still rebuilt
    // that one. The question is then the only box shown.
    drive::click(button("cmdUpdate"));
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(boxes->shown.size(), 1u);
    EXPECT_FALSE(busyPointer());
}

// The list read again after the rebuild is refused: its box says so, and the update's box still
// names the report rebuilt as such, with only the reports after it as the later ones.
TEST_F(ReportCommands, AnUpdateWhoseListCannotBeReadAgainNamesTheReportsItUpdated)
{
    // Pairs the answer to the question with the text the last box must show, since the reports
    // named depend on it.
    struct Case {
        Answer answer;
        const char* says;
    };
    const Case cases[] = {
        {Answer::No, "Information updated for 2024 QUARTER 2 report."},
        {Answer::Yes, "Information updated for 2024 QUARTER 2 and subsequent reports:\r\n2024 QUARTER 3"},
    };
    quarter(1);
    const long q2 = quarter(2);
    quarter(3);
    bool refused = false;
    // Matches the query that fills the list. The flag is captured by reference, so the list can be
    // read at opening and refused later in the same round.
    twtest::RefusingConnection::install({}, [&refused](const QString& sql, const std::vector<Value>&) {
        return refused && sql.contains("as max_amendment") ? twtest::ReadFault::AtFirstStep : twtest::ReadFault::None;
    });
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.answer));
        // Has to be false again before open, or the second round would start with an empty list
        // and no report to select.
        refused = false;
        open(id);
        clickReport(q2);
        boxes->clear();
        boxes->expect(c.answer);
        // Once asked about the later reports, the list is read no more.
        boxes->onShow = [&](const tw::ui::BoxRecord&) { refused = true; };
        drive::click(button("cmdUpdate"));
        boxes->onShow = nullptr;
        // The three boxes are the question, the failed read of the list and the closing report, in
        // that order. The list is left empty, so the names in the last box cannot be taken from
        // it.
        ASSERT_EQ(boxes->shown.size(), 3u) << describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(boxes->shown[1].text.startsWith("Error retrieving the report list.\r\n")) << boxes->shown[1].text.toStdString();
        EXPECT_EQ(boxes->shown[2].title, "Report Updated");
        EXPECT_EQ(boxes->shown[2].text, c.says);
        EXPECT_EQ(drive::rowCount(list()), 0);
        EXPECT_FALSE(busyPointer());
        window.reset();
    }
}

TEST_F(ReportCommands, AFailedRebuildStopsTheUpdateWithoutAReload)
{
    quarter(1);
    const long q2 = quarter(2);
    const long q3 = quarter(3);
    // Quarter 2 is rebuilt first and succeeds; the failure comes only with quarter 3. The run then
    // ends with the problem box and without the closing "Report Updated" one.
    ReportFakes::get().failingRebuilds = {q3};
    open(id);
    clickReport(q2);
    boxes->expect(Answer::Yes);
    std::vector<bool> progressAtBox;
    boxes->onShow = [&](const tw::ui::BoxRecord&) { progressAtBox.push_back(progressLog->open()); };
    drive::click(button("cmdUpdate"));
    EXPECT_EQ(progressAtBox, (std::vector<bool>{false, false})) << "the problem is told with the progress window gone";
    EXPECT_EQ(only("check"), (std::vector<QString>{QString("check %1 forced").arg(q2), QString("check %1 forced").arg(q3)}));
    ASSERT_EQ(boxes->shown.size(), 2u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[1].title, "Update Report");
    EXPECT_EQ(boxes->shown[1].icon, tw::ui::Icon::Information);
    EXPECT_EQ(boxes->shown[1].text, "A problem occurred trying to update the report data.");
    // The row still shows what was read when the window opened. The text after it is printed only
    // if the check fails, that is, if the list had been loaded again.
    EXPECT_EQ(drive::cell(list(), rowOf(q3), 2), "N") << "the list was reloaded";
    EXPECT_FALSE(busyPointer());
}

// ---- audit ----

TEST_F(ReportCommands, AuditOfAnUnsubmittedReportRunsTheAuditAndStampsOnlyThatReport)
{
    const long q1 = quarter(1);
    const long q2 = quarter(2);
    open(id);
    clickReport(q1);
    drive::nested(*dialogs, "frmAuditList", nullptr, [&] { drive::accessKey(window.get(), 'A'); });
    // The audit runs before its window opens, so that the window can show the new findings.
    EXPECT_EQ(calls(), (std::vector<QString>{QString("audit only %1 of %2").arg(q1).arg(id), QString("frmAuditList %1").arg(q1)}));
    EXPECT_EQ(ReportFakes::get().window["CommitteeID"].toLongLong(), id);
    EXPECT_EQ(scalar("select last_audit_date from comm_report_new where unique_id = ?", {q1}).text(), "6/15/2026");
    EXPECT_TRUE(scalar("select last_audit_date from comm_report_new where unique_id = ?", {q2}).isNull());

    // An audit that did not run stamps nothing; the window opens all the same.
    calls().clear();
    // The audit is still asked for and reports that it did not run, hence two calls again but no
    // date stored. A date here would claim an audit that never took place.
    ReportFakes::get().auditRuns = false;
    clickReport(q2);
    drive::nested(*dialogs, "frmAuditList", nullptr, [&] { drive::click(button("cmdAudit")); });
    EXPECT_EQ(calls().size(), 2u);
    EXPECT_TRUE(scalar("select last_audit_date from comm_report_new where unique_id = ?", {q2}).isNull());
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
}

TEST_F(ReportCommands, AuditOfASubmittedReportOnlyShowsItsFindings)
{
    const long r = quarter(1, submitted("2024-04-10"));
    open(id);
    clickReport(r);
    drive::nested(*dialogs, "frmAuditList", nullptr, [&] { drive::click(button("cmdAudit")); });
    // There is one call and not two: a submitted report is not audited again, so its findings and
    // its empty audit date stay as they are.
    EXPECT_EQ(calls(), std::vector<QString>{QString("frmAuditList %1").arg(r)});
    EXPECT_TRUE(scalar("select last_audit_date from comm_report_new where unique_id = ?", {r}).isNull());
}

// ---- view ----

TEST_F(ReportCommands, ViewChoosesTheFormsByVersionLevelAndSubType)
{
    // The first three values are what the choice is made from, the last three what the report
    // facade must be given.
    struct Case {
        const char* what;
        long version;
        const char* level;
        const char* sub;
        const char* folder;
        long reportType;
        long formType;
    };
    // The first two rows share version 4 and still lead to different folders and forms, so the
    // version alone does not decide.
    const Case cases[] = {
        {"2007 forms, level F", 4, "F", "QTR1", "/Reports/2007/", 4, 2006},
        {"2007 forms, JQY", 4, "S", "JQY", "/Reports/2002/", 3, 1009},
        {"1998 forms", 2, "S", "QTR1", "/Reports/1998/", 2, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("update comm_info set comm_level_code = ? where unique_id = ?", {c.level, id});
        // The committee's details are read again after the update; without this the window would
        // go by the level loaded earlier.
        modGlobal::gCommitteeInfo->GetCommitteeInfo();
        // The report's row holds its forms, and the rebuild gives them back.
        const long r = quarter(1, {{"Sub_type_code", c.sub}, {"start_date", "2024-02-03"}, {"has_updated_info", 1},
                                   {"form_version_Code", c.version == 4 ? "2007" : "1998"}});
        ReportFakes::get().formVersion = c.version;
        calls().clear();
        open(id);
        clickReport(r);
        drive::nested(*dialogs, "frmViewer", nullptr, [&] { drive::click(button("cmdView")); });
        ReportFakes& f = ReportFakes::get();
        EXPECT_EQ(f.facade["FormType"].toLongLong(), c.formType);
        EXPECT_EQ(f.facade["ReportType"].toLongLong(), c.reportType);
        EXPECT_EQ(f.facade["ReportFilePath"].toString(), tw::ProgramPaths::programFolder() + c.folder);
        EXPECT_EQ(f.facade["OrgName"].toString(), "FRIENDS OF QUARVEL");
        EXPECT_EQ(f.facade["OrgID"].toLongLong(), id);
        // The stored 2024-02-03 is handed over as MM/DD/YYYY.
        EXPECT_EQ(f.facade["ReportStartDate"].toString(), "02/03/2024");
        EXPECT_EQ(f.facade["ReportID"].toLongLong(), r);
        EXPECT_EQ(f.facade["ConnectionVariables"].toStringList(),
                  (QStringList{tw::ProgramPaths::dataFile(), "", "", "", "false"}));
        EXPECT_EQ(calls(), (std::vector<QString>{QString("check %1 due").arg(r), QString("rebuilt %1").arg(r), "CreateReport",
                                                 "ShowReport true", "viewer"}));
        // Compares the objects themselves: the viewer must show the report just created by this
        // facade and not one of its own.
        EXPECT_EQ(f.viewerSource, f.lastFacade) << "the viewer was not given the facade";
        EXPECT_TRUE(f.busyWhileRebuilding);
        // The pointer is released before the viewer opens, so the user does not work in it under a
        // busy pointer.
        EXPECT_FALSE(f.busyWhileShown);
        // The rebuild cleared "New Info": the list shows it.
        EXPECT_EQ(drive::cell(list(), rowOf(r), 2), "N");
        EXPECT_EQ(selectedRow(), rowOf(r));
        EXPECT_FALSE(busyPointer());
        window.reset();
        // The reports are removed after each case, so that the next list holds only its own and is
        // not affected by another quarter 1.
        exec("delete from comm_report_new");
    }
}

TEST_F(ReportCommands, ViewTellsWhyNoReportIsShown)
{
    const long r = quarter(1);
    open(id);
    clickReport(r);

    // Three causes are taken in turn: a message from the facade, a facade that makes no report,
    // and a rebuild that fails. Each gives one box with its own text and no viewer.
    ReportFakes::get().facadeMessage = "The template is missing.";
    drive::click(button("cmdView"));
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Message");
    EXPECT_EQ(boxes->shown[0].text, "View Report Message :\r\nNo report could be viewed.\r\nThe template is missing.");
    EXPECT_FALSE(busyPointer());

    boxes->clear();
    // The message is emptied first, as it would otherwise be shown again in place of the plain "No
    // report created."
    ReportFakes::get().facadeMessage.clear();
    ReportFakes::get().facadeMakesReport = false;
    clickReport(r);
    drive::click(button("cmdView"));
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].text, "No report created.");
    EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::None);
    EXPECT_FALSE(busyPointer());

    boxes->clear();
    // The facade still makes no report at this point, yet the only box is about the rebuild: a
    // failed rebuild ends the command before the facade is reached.
    ReportFakes::get().failingRebuilds = {r};
    clickReport(r);
    drive::click(button("cmdView"));
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "View Report");
    EXPECT_EQ(boxes->shown[0].text, "A problem occurred trying to set the report data.");
    // The calls are not cleared within this test, so this covers all three attempts.
    EXPECT_EQ(only("viewer").size(), 0u);
    EXPECT_FALSE(busyPointer());
}

TEST_F(ReportCommands, ADoubleClickViewsTheReport)
{
    const long r = quarter(1);
    open(id);
    drive::nested(*dialogs, "frmViewer", nullptr, [&] { drive::doubleClickRow(list(), rowOf(r)); });
    EXPECT_EQ(ReportFakes::get().facade["ReportID"].toLongLong(), r);
    // In view only the list still previews.
    window.reset();
    // Double click goes to the viewer here as well and not to the editor, since viewing changes
    // nothing the mode protects.
    open(id, WindowMode::ViewOnly);
    drive::nested(*dialogs, "frmViewer", nullptr, [&] { drive::doubleClickRow(list(), rowOf(r)); });
}

// ---- export ----

TEST_F(ReportCommands, ExportOfASubmittedReportOpensTheDialogWithoutARebuild)
{
    // Submitted and of the year 2002, the report has to reach the dialog with IsOldReport set.
    const long r = quarter(1, submitted("2002-06-01", {{"report_year", 2002}}));
    open(id);
    clickReport(r);
    drive::nested(*dialogs, "frmReportExport", nullptr, [&] { drive::click(button("cmdExport")); });
    // The check is forced as for Update, but no "rebuilt" entry follows it, since a submitted
    // report keeps its figures. The dialog opens after the check.
    EXPECT_EQ(calls(), (std::vector<QString>{QString("check %1 forced").arg(r), QString("frmReportExport %1").arg(r)}));
    EXPECT_TRUE(ReportFakes::get().window["IsOldReport"].toBool());
    EXPECT_EQ(ReportFakes::get().window["CommitteeID"].toLongLong(), id);
    EXPECT_EQ(status(), "Export is finished.");
    EXPECT_TRUE(ReportFakes::get().busyWhileRebuilding);
    EXPECT_FALSE(ReportFakes::get().busyWhileShown);
    EXPECT_FALSE(busyPointer());
}

TEST_F(ReportCommands, AFailedRebuildOpensNoExport)
{
    const long r = quarter(1);
    // This report is not submitted, so Export has to rebuild it first. The failure stops the
    // command before the dialog, which would otherwise export figures that were not brought up to
    // date.
    ReportFakes::get().failingRebuilds = {r};
    open(id);
    clickReport(r);
    drive::click(button("cmdExport"));
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Export Report");
    EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Information);
    EXPECT_EQ(boxes->shown[0].text, "A problem occurred trying to update the report data.");
    EXPECT_TRUE(only("frmReportExport").empty());
    // The status line must not announce a finished export when none was made.
    EXPECT_NE(status(), "Export is finished.");
    EXPECT_FALSE(busyPointer());
}

}
