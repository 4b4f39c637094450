// The audit results window's commands: a finding opened in the entry window of its transaction, or
// answered with where its fact is corrected; and the refresh, which rebuilds and audits the report
// again unless it is submitted, with the pointer busy only while it works.
#include "AuditListFixture.h"
#include "RefusingConnection.h"
#include "modGlobal.h"

using namespace twtest;
using tw::Value;

namespace {

// The boxes are compared with these texts whole, down to the two spaces between the sentences of
// kSubmitted.
const QString kCommittee = "You must go through the Committee Information screen to update the committee information.";
const QString kParent = "You must go through the Committee Information screen to update the Parent Entity address information.";
const QString kAccount = "You must go through the Committee Information screen to update the account information.";
const QString kSubmitted = "This report has already been submitted.  You cannot audit this report, only its amendments.";
const QString kProblem = "A problem occurred trying to recreate the report data.";

class AuditListCommands : public AuditListFixture {
protected:
    // View Audit Item on the only row, chosen with a click.
    void viewOnlyRow()
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // own checks still run.
        ASSERT_EQ(drive::rowCount(list()), 1);
        drive::clickRow(list(), 0);
        // Boxes from opening the window are dropped here, so whatever is recorded afterwards comes
        // from the button.
        boxes->clear();
        drive::click(button("cmdItem"));
    }
};

// Each case clears the findings, stores a single one and opens a new window on it, so the only row
// is the case's own. A case expects an entry window, a notice, or neither; the linked Summary and
// Misc findings expect neither, and there the button must do nothing at all.
TEST_F(AuditListCommands, EachSectionOpensItsEntryWindowOrSaysWhereToCorrectIt)
{
    struct Case {
        const char* what;
        const char* section;
        const char* description;
        const char* books = nullptr;   // the table of the finding's books row (with its type), or none
        const char* type = nullptr;
        bool linked = true;
        QString boxTitle = {};   // a notice, or none
        QString boxText = {};
        const char* window = nullptr;   // the entry window, or none
        const char* idProperty = nullptr;
    };
    const QString app = "Tarnwick";
    // The parent entity's notice needs a receipt of type ADSP and a description naming the Mailing
    // Address. The two cases after it change one side each: the first keeps ADSP but has only a
    // lower-case "address", the second keeps the description but has type GEN. Both must open the
    // receipt window instead.
    const Case cases[] = {
        {"cover", "Cover", "Committee Name cannot be blank", nullptr, nullptr, true, "Open Audit Item - Cover", kCommittee},
        {"parent entity's address", "Receipt", "Part of the Mailing Address is missing - City", "receipts", "ADSP", true,
         "Open Audit Item - Cover", kParent},
        {"address in lower case", "Receipt", "The address of the contributor is missing", "receipts", "ADSP", true, {}, {},
         "frmReceipt", "ReceiptID"},
        {"another receipt's address", "Receipt", "Part of the Mailing Address is missing - City", "receipts", "GEN", true, {}, {},
         "frmReceipt", "ReceiptID"},
        {"receipt", "Receipt", "First Name of the individual contributor is missing", "receipts", "GEN", true, {}, {}, "frmReceipt",
         "ReceiptID"},
        {"expenditure", "Expenditure", "Purpose of the expenditure is missing", "expenditures", "OPER", true, {}, {},
         "frmExpenditure", "ExpenditureID"},
        {"debt", "Debt", "Description of the debt is missing", "debts", "TO", true, {}, {}, "frmDebt", "DebtID"},
        {"section in lower case", "debt", "Description of the debt is missing", "debts", "BY", true, {}, {}, "frmDebt", "DebtID"},
        {"transfer", "Transfer", "Account code is missing", "transfers", nullptr, true, {}, {}, "frmTransfer", "TransferID"},
        {"account", "Account", "Name of the financial institution is missing", nullptr, nullptr, true, "Open Audit Item - Account",
         kAccount},
        {"summary", "Summary", "Minimum number of qualifying contributions does not seem to meet the needed 5", nullptr, nullptr,
         true},
        {"a section of no table", "Misc", "Anything", nullptr, nullptr, true},
        // The link is looked at before the section.
        {"cover without a link", "Cover", "Committee Name cannot be blank", nullptr, nullptr, false, app,
         "Incomplete Audit Performed!"},
        {"summary without a link", "Summary", "Anything", nullptr, nullptr, false, app, "Incomplete Audit Performed!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM audit_items");
        // Sections without a table of the books still need a link that is not null, or they would
        // get the answer for a missing link. No row stands behind this number.
        long link = 77;
        // A row without a type, as for transfers, is inserted directly because booksRow always
        // writes a type_code.
        if (c.books)
            link = c.type ? booksRow(c.books, c.type) : insert(c.books, {{"Committee_id", committee}});
        storedFinding(c.section, c.description, c.linked ? Value(link) : Value());
        open();
        // The fakes keep the last entry window's properties until another one is built, so what an
        // earlier case left is cleared before the click.
        dialogs->opened.clear();
        AuditListFakes::get().entryProperties.clear();
        // The first function runs while the entry window is up, the second is what brings it up.
        // The checks of owner and modality must sit in the first, since afterwards the window has
        // closed.
        if (c.window) {
            // Modal, over the audit results window.
            drive::nested(*dialogs, c.window, [&](QDialog& d) {
                EXPECT_EQ(QApplication::activeModalWidget(), &d);
                EXPECT_EQ(d.parentWidget(), window.get());
            }, [&] { viewOnlyRow(); });
            // The order counts as well as the values. A receipt with key 12 in committee 3 must
            // give "ReceiptID=12", "Mode=2", "CommitteeID=3", and nothing more.
            EXPECT_EQ(AuditListFakes::get().entryProperties,
                      (QStringList{QString("%1=%2").arg(c.idProperty).arg(link), "Mode=2", QString("CommitteeID=%1").arg(committee)}));
        } else {
            viewOnlyRow();
            // The streamed part is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(dialogs->opened.empty()) << dialogs->opened.front().toStdString();
        }
        if (c.boxTitle.isEmpty()) {
            EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
        } else {
            // ASSERT rather than EXPECT, because the lines below index the first box.
            ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
            EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Information);
            EXPECT_EQ(boxes->shown[0].title, c.boxTitle);
            EXPECT_EQ(boxes->shown[0].text, c.boxText);
        }
    }
}

TEST_F(AuditListCommands, AFindingWhoseWindowCannotBeOpenedSaysWhy)
{
    // An expenditure window without the property that names its transaction.
    class NoExpenditureID : public QDialog {
    public:
        using QDialog::QDialog;
    };
    struct Case {
        const char* what;
        const char* section;
        Value link;
        std::function<void()> arrange;
        const char* description;   // what the box gives as the reason
    };
    // The three ways to fail come at different points: the transfer window is built but raises
    // when shown, the debt window has no entry to build it from, and the expenditure window is
    // built but lacks the property for the link.
    const Case cases[] = {
        {"a window that cannot load", "Transfer", 5,
         [] {
             // Registered under the name SetUp already used, with a show function that raises
             // instead of running the dialog.
             tw::windows().add("frmTransfer", {[](QWidget* o) -> QObject* { return new FakeEntryWindow(o, "frmTransfer"); },
                                               [](QObject&) -> int { tw::raiseError(3021, "Tarnwick", "No current record."); }});
         },
         "No current record."},
        {"no debt window in the program", "Debt", 5, [] { tw::windows().remove("frmDebt"); }, "frmDebt"},
        {"a window that refuses the transaction", "Expenditure", 5,
         [] {
             // The class has no Q_OBJECT, so its meta-object is that of QDialog and declares no
             // ExpenditureID.
             tw::windows().add("frmExpenditure", {[](QWidget* o) -> QObject* { return new NoExpenditureID(o); },
                                                   &ShellWindows::ShowModal});
         },
         "ExpenditureID"},
    };
    // What a case changes in the registry is not undone before the next one, so each case works on
    // a different entry window. SetUp adds all four again for the next test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM audit_items");
        storedFinding(c.section, "Anything", c.link);
        c.arrange();
        open();
        dialogs->opened.clear();
        viewOnlyRow();
        EXPECT_TRUE(dialogs->opened.empty()) << dialogs->opened.front().toStdString();
        ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
        // The text is checked in parts: what was being attempted, the routine that reports it, and
        // the reason particular to the case.
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Unable to open the audit item.\r\n")) << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains("[frmAuditList.OpenAuditItem]")) << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains(c.description)) << boxes->shown[0].text.toStdString();
        // The window stays as it was, ready for the next finding.
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(descriptions(), QStringList{"Anything"});
    }
}

// Column 6 holds the receipt's type, read when the list was filled. It starts as GEN for the first
// row and empty for the expenditure. The type in the books becomes LOAN while the entry window is
// open, so a list filled again afterwards would show LOAN; equal cells prove that it was not.
TEST_F(AuditListCommands, AfterAnEntryWindowClosesTheListStaysAsItWas)
{
    const long receipt = booksRow("receipts", "GEN");
    storedFinding("Receipt", "First Name of the individual contributor is missing", receipt);
    storedFinding("Expenditure", "Part of the Mailing Address is missing - City", booksRow("expenditures", "OPER"));
    open();
    const QStringList before = drive::cells(list(), 6);
    // The treasurer corrects the receipt, and its type changes with it.
    drive::nested(*dialogs, "frmReceipt", [&](QDialog&) {
        exec("UPDATE receipts SET type_code = 'LOAN' WHERE unique_id = ?", {receipt});
    }, [&] { drive::doubleClickRow(list(), 0); });
    EXPECT_EQ(drive::cells(list(), 6), before);
    EXPECT_EQ(drive::rowCount(list()), 2);
    EXPECT_EQ(status(), "2 Audit items Listed.");
    // Closing an entry window must not start a rebuild either.
    EXPECT_TRUE(calls().empty());
}

// ---- refresh ----

class AuditListRefresh : public AuditListCommands {
protected:
    void SetUp() override
    {
        AuditListCommands::SetUp();
        // The pointer is noted as each box appears, giving one entry per box. Looking after the
        // refresh has returned would not tell whether it was still busy behind the box.
        watchPointerAtBoxes();
    }
    void refresh() { drive::click(button("cmdList")); }
    // Must match the text RecordingRebuild builds. For report 3 of committee 2 it is "rebuild 3 of
    // 2 forced"; as " submitted too" is absent, it also shows that the refresh did not ask for
    // submitted reports to be allowed.
    QString rebuilt() const { return QString("rebuild %1 of %2 forced").arg(report).arg(committee); }
};

TEST_F(AuditListRefresh, ASubmittedReportIsNotRebuilt)
{
    // A submit date is all that sets this report apart from those the other tests refresh.
    exec("UPDATE comm_report_new SET submit_date = '2007-07-20' WHERE unique_id = ?", {report});
    storedFinding("Receipt", "First Name of the individual contributor is missing");
    open();
    refresh();
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Information);
    EXPECT_EQ(boxes->shown[0].title, "Audit Refresh");
    EXPECT_EQ(boxes->shown[0].text, kSubmitted);
    EXPECT_EQ(busyAtBoxes, std::vector<bool>{false});
    // The notice comes instead of the rebuild, not after it.
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(descriptions(), QStringList{"First Name of the individual contributor is missing"});
    EXPECT_FALSE(busyPointer());
}

TEST_F(AuditListRefresh, AnUnsubmittedReportIsRebuiltAndAuditedAgainEvenWhenNotFlagged)
{
    // With the flag off, only the forced call can account for the rebuild.
    exec("UPDATE comm_report_new SET has_updated_info = 0 WHERE unique_id = ?", {report});
    // The old finding is from another section than the new ones, so a list left unfilled cannot
    // pass for the new one.
    storedFinding("Expenditure", "Part of the Mailing Address is missing - City");
    // The snapshot the rebuild leaves: two receipts of contributors without a first name.
    cover("QTR1");
    // One first name is null and the other empty: both count as missing, which gives the two
    // findings expected below.
    receipt(name({{"First_name", Value()}}));
    receipt(name({{"First_name", ""}}));
    AuditListFakes::get().duringRebuild = [this] {
        ASSERT_TRUE(audit());
        exec("UPDATE comm_report_new SET last_audit_date = '2007-08-01' WHERE unique_id = ?", {report});
    };
    open();
    refresh();
    EXPECT_EQ(calls(), std::vector<QString>{rebuilt()});
    EXPECT_TRUE(AuditListFakes::get().busyWhileRebuilding);
    EXPECT_FALSE(busyPointer());
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(descriptions(), (QStringList{"First Name of the individual contributor is missing",
                                           "First Name of the individual contributor is missing"}));
    EXPECT_EQ(drive::cells(list(), 1), (QStringList{"Receipt", "Receipt"}));
    EXPECT_EQ(status(), "2 Audit items Listed.");
    EXPECT_TRUE(title().endsWith("Audit Date: 08/01/2007")) << title().toStdString();
    EXPECT_EQ(selectedRow(), -1);
}

TEST_F(AuditListRefresh, AFailedRebuildLeavesTheListAsItWas)
{
    storedFinding("Receipt", "First Name of the individual contributor is missing");
    storedFinding("Expenditure", "Part of the Mailing Address is missing - City");
    // The findings are deleted although the rebuild reports failure. If the window reloaded
    // regardless it would show no rows, so the two rows still listed prove that it did not.
    AuditListFakes::get().rebuildSucceeds = false;
    // What a reload would show.
    AuditListFakes::get().duringRebuild = [this] { exec("DELETE FROM audit_items"); };
    open();
    refresh();
    EXPECT_EQ(calls(), std::vector<QString>{rebuilt()});
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Information);
    EXPECT_EQ(boxes->shown[0].title, "Audit Report");
    EXPECT_EQ(boxes->shown[0].text, kProblem);
    EXPECT_EQ(busyAtBoxes, std::vector<bool>{false});
    EXPECT_EQ(drive::rowCount(list()), 2);
    EXPECT_EQ(status(), "2 Audit items Listed.");
    EXPECT_FALSE(busyPointer());
}

TEST_F(AuditListRefresh, ARefreshThatLeavesNoFindingClearsTheCount)
{
    storedFinding("Receipt", "First Name of the individual contributor is missing");
    // A clean snapshot: the audit stores nothing, and the report has no audit left.
    cover("QTR1");
    receipt(name());
    AuditListFakes::get().duringRebuild = [this] { ASSERT_TRUE(audit()); };
    open();
    // Checked first, so that the empty status below is known to have been cleared by the refresh
    // and not blank from the start.
    ASSERT_EQ(status(), "1 Audit item Listed.");
    refresh();
    EXPECT_EQ(calls(), std::vector<QString>{rebuilt()});
    // The header that storedFinding wrote is gone too, so the window finds no audit for the
    // report.
    EXPECT_EQ(scalar("SELECT count(*) FROM audit_report").toLong(), 0);
    EXPECT_EQ(drive::rowCount(list()), 0);
    EXPECT_EQ(status(), "");
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
}

// Two failures in turn on the same window. In the first the rebuild itself raises, and the list
// must keep its finding. In the second the rebuild succeeds but the connection is gone when it
// returns, so the reads that follow it fail.
TEST_F(AuditListRefresh, AnErrorShowsItsBoxWithTheNormalPointer)
{
    storedFinding("Receipt", "First Name of the individual contributor is missing");
    open();

    // The rebuild raises.
    AuditListFakes::get().duringRebuild = [] { tw::raiseError(5, "Tarnwick", "The rebuild broke"); };
    refresh();
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_EQ(drive::lines(boxes->shown[0].text), "Error refreshing audit information.\nNumber: 5\n"
                                                  "Source: Tarnwick [frmAuditList.RefreshAudit]\nDescription: The rebuild broke");
    EXPECT_EQ(descriptions(), QStringList{"First Name of the individual contributor is missing"});
    EXPECT_FALSE(busyPointer());

    // The books cannot be read after the rebuild: the title's and the list's own boxes.
    boxes->clear();
    // Drops the entry of the first refresh, leaving one for each of the two boxes below.
    busyAtBoxes.clear();
    // The connection is dropped during the rebuild and not before it, so the check of the report's
    // submission can still read the books. The title and the list then fail separately, in that
    // order.
    AuditListFakes::get().duringRebuild = [] { modGlobal::gDBConnection1.reset(); };
    refresh();
    ASSERT_EQ(boxes->shown.size(), 2u) << describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving audit information.\r\n"));
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmAuditList.GetAuditInfo]")) << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(boxes->shown[1].text.startsWith("Error retrieving Report list.\r\n"));
    EXPECT_TRUE(boxes->shown[1].text.contains("[frmAuditList.GetAndPopulateAuditList]")) << boxes->shown[1].text.toStdString();
    EXPECT_EQ(busyAtBoxes, (std::vector<bool>{false, false}));
    EXPECT_FALSE(busyPointer());
}

// Each read of the window that fails (refused when first stepped, or after its first row) says
// so in its one box: the findings of no audit, or none at all, never pass for the report's. A
// refresh whose first read fails rebuilds nothing.
TEST_F(AuditListRefresh, EachReadThatFailsSaysSo)
{
    storedFinding("Receipt", "First Name of the individual contributor is missing");
    struct Case {
        const char* read;
        const char* query;   // a part of that read's statement alone
        bool atRefresh;      // read as the refresh begins, not as the window opens
        const char* box;
    };
    // The queries are matched with regard to case, so each must be spelled as the window's
    // statement is. The first three reads happen as the window opens, the last when the refresh
    // begins.
    const Case cases[] = {
        {"the title", "last_audit_date from comm_report_new", false, "Error retrieving audit information.\r\n"},
        {"the audit", "select unique_id from audit_report", false, "Error retrieving audit information.\r\n"},
        {"the findings", "from audit_items i", false, "Error retrieving Report list.\r\n"},
        {"the report's submission", "FROM comm_report_new r INNER JOIN comm_info c", true,
         "Error refreshing audit information.\r\n"},
    };
    for (const Case& c : cases) {
        // Four reads with two faults each make eight rounds. The fault after the first row matters
        // most for the findings: one row has already arrived, yet the list must end up empty
        // rather than show part of a result.
        for (const ReadFault fault : {ReadFault::AtFirstStep, ReadFault::AfterFirstRow}) {
            SCOPED_TRACE(QString("%1, %2").arg(c.read).arg(int(fault)).toStdString());
            // A read made on opening fails from the start. The one made by the refresh must wait
            // until the window is open, so it is switched on later; the function below holds the
            // flag by reference and sees the change.
            bool failing = !c.atRefresh;
            RefusingConnection::install({}, [&](const QString& sql, const std::vector<Value>&) {
                return failing && sql.contains(QLatin1String(c.query)) ? fault : ReadFault::None;
            });
            // The connection is set up again after the install so that the window's reads pass
            // through the function above. The stored finding outlasts this, as the count of one
            // row below shows.
            ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
            boxes->clear();
            busyAtBoxes.clear();
            calls().clear();
            open();
            if (c.atRefresh) {
                // The window must have opened normally before the fault is switched on, or the box
                // could not be put down to the refresh.
                ASSERT_EQ(drive::rowCount(list()), 1);
                failing = true;
                refresh();
            }
            ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
            EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
            EXPECT_TRUE(boxes->shown[0].text.startsWith(QLatin1String(c.box))) << boxes->shown[0].text.toStdString();
            EXPECT_TRUE(boxes->shown[0].text.contains("disk I/O error")) << boxes->shown[0].text.toStdString();
            EXPECT_EQ(busyAtBoxes, std::vector<bool>{false});
            EXPECT_TRUE(calls().empty()) << calls().front().toStdString();
            // A failed opening leaves the list and the count empty, while a failed refresh keeps
            // the row and the count it had.
            EXPECT_EQ(drive::rowCount(list()), c.atRefresh ? 1 : 0);
            EXPECT_EQ(status(), c.atRefresh ? "1 Audit item Listed." : "");
            // The function refers to variables of this round, so it is emptied before they go out
            // of scope.
            RefusingConnection::failsReads() = {};
        }
    }
}

}
