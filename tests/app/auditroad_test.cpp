// The road a new treasurer takes to an audited report: a receipt from a contributor whose first
// name was never entered and an expenditure to a payee without a city, typed in their windows; a
// report created over their dates and updated from the Reports window; the audit names both; the
// missing facts added in the name book, and the next update finds nothing. The audit results
// window's road: the Reports window's Audit lists the finding, the receipt behind it opens from the
// list and its contributor is completed there, and the finding stays until the list is refreshed.
// And a rebuild whose audit cannot be stored keeps the report's audit date and its previous findings;
// and an independent expenditure typed in its window leaves its report nothing to find, as do an
// independent-expenditure entity's donations and candidates, a 527 organisation's, and a refund
// whose purpose is typed; and a loan listed twice is told of each missing fact once.
#include "CurrentCommittee.h"
#include "EnginesFixture.h"
#include "EntryRoadFixture.h"
#include "EntrySteps.h"
#include "RefusingConnection.h"
#include "WindowDriver.h"
#include "frmCommittee.h"
#include "modGlobal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>

using drive::child;
using tw::Value;

namespace {

// Each test seeds rows straight into the book or types them in the windows, updates a report from
// the Reports window and compares the stored findings with what was left out. `boxes` records the
// message boxes and `dialogs` carries the nested windows. In a `drive::nested` call the last
// argument opens the window and so runs first, while the steps written before it run inside that
// window. An ASSERT in such a step leaves that step's function only, not the whole test.
class AuditRoad : public twtest::EntryRoadFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, and the report engines are installed before the test body
        // opens its first window, so that the Update and Audit commands have them.
        EntryRoadFixture::SetUp();
        ReportEngines::Install();
    }
    // A complete individual in the US, with what `more` changes.
    long person(const QString& first, const QString& last, Cols more = {})
    {
        // The defaults leave the audit nothing to report, so a finding can only come from what a
        // test takes away. The tests rely on this: one blank first name must give exactly one
        // finding, not a list that also names the address or the employer.
        Cols cols{{"name_type_code", "IND"}, {"m_is_us", true}, {"m_address1", "1 MAIN ST"}, {"m_city", "ALDER"},
                  {"m_state", "KS"}, {"m_zip", "66001"}, {"occupation", "TEACHER"}, {"is_profession", true},
                  {"employer", "ALDER SCHOOLS"}};
        // What the caller passes wins over the default of the same column. With {"m_city",
        // Value()} the city "ALDER" is replaced by no value, and the audit then names the city
        // alone. A first name is left out through the argument instead, as person("", "SMITH").
        merge(cols, std::move(more));
        return addPerson(first, last, cols);
    }
    // A complete organisation in the US of the name type.
    long organisation(const QString& name, const QString& nameType)
    {
        // No occupation or employer is set here. The payee and the ballot question made this way
        // are still expected to audit to no findings.
        return addName(name, true, {{"name_type_code", nameType}, {"m_is_us", true}, {"m_address1", "4 MILL RD"}, {"m_city", "ALDER"},
                                    {"m_state", "KS"}, {"m_zip", "66003"}});
    }
    // A state committee of the type whose own name has its address, with what `more` sets and one
    // account at a named bank unless it keeps none, chosen by the main window as it opens.
    std::unique_ptr<frmCommittee> startWith(const QString& name, const QString& type, const QString& nameType, bool account,
                                            Cols more = {})
    {
        // The name row is stored before the committee because the committee's Name_ID must hold
        // its number.
        const long own = addName(name, true, {{"name_type_code", nameType}, {"m_is_us", true}, {"m_address1", "9 ELM ST"},
                                              {"m_city", "ALDER"}, {"m_state", "KS"}, {"m_zip", "66002"}});
        Cols cols{{"Comm_name", name}, {"comm_type_code", type}, {"comm_level_code", "S"}, {"tav_id", "ABC-123456-C-001"},
                  {"Name_ID", own}, {"org_date", "2020-01-01"}, {"election_cycle_length", 2}, {"last_election_year", 2026}};
        // Merged after the defaults, so a caller can add a column that one kind of committee
        // needs. The referendum committee passes its ref_date this way.
        merge(cols, std::move(more));
        const long c = addCommittee(cols);
        if (account)
            addAccount(c, "CHK1");
        // Created and loaded only after the committee and its account are stored, because the
        // window chooses its committee while it opens. Rows added later would come too late for
        // that choice.
        auto main = std::make_unique<frmCommittee>();
        main->Load();
        drive::showActive(main.get());
        // This is an EXPECT because GoogleTest's ASSERT macros return without a value and cannot
        // stand in a function that returns the window. On a mismatch the test is marked failed but
        // goes on.
        EXPECT_EQ(CurrentCommittee::ID(), c);
        return main;
    }
    std::unique_ptr<frmCommittee> startWithCandidate() { return startWith("FRIENDS OF QUARVEL", "CAN", "CNC", true); }
    // The committee's first quarter of 2024 on the 2007 forms, flagged as having new information.
    void firstQuarter(long c)
    {
        // The report is written to the table directly, so tests that use it skip the report
        // editor. Its period runs from January 1 to March 31, 2024, and the tests date their
        // entries inside it, from 1/15 to 3/1. An entry dated outside would make "no findings"
        // prove nothing.
        const long report = insert("comm_report_new", {{"Committee_id", c}, {"report_year", 2024}, {"type_code", "DIS"},
                                                       {"Sub_type_code", "QTR1"}, {"Sub_type_desc", "FIRST QUARTER"},
                                                       {"amendment_sequence", 0}, {"start_date", "2024-01-01"},
                                                       {"end_date", "2024-03-31"}, {"form_version_Code", "2007"},
                                                       {"has_updated_info", true}});
        // The report is its own group. This takes a second statement because the row's number is
        // known only once it has been inserted.
        exec("UPDATE comm_report_new SET Group_id = unique_id WHERE unique_id = ?", {report});
    }
    // The Reports window from the menu, the steps taken on it, then closed.
    void inReportsWindow(frmCommittee& main, const std::function<void(QDialog&, QTreeView*)>& steps)
    {
        drive::showActive(&main);
        drive::nested(*dialogs, "frmReportList", [&](QDialog& w) {
            // Qt's key shortcuts belong to the active window, so the window is made active before
            // the steps send it access keys such as Alt+U.
            drive::showActive(&w);
            // If an assertion fails in the steps, it returns from them to here, and the window is
            // still closed by the next click.
            steps(w, child<QTreeView>(&w, "lvReport"));
            drive::click(child<QPushButton>(&w, "cmdClose"));
        }, [&] { drive::choose(child<QAction>(&main, "mnuReportView")); });
    }
    // Update Selected Report on the only report, by its access key.
    void updateOnlyReport(QDialog& w, QTreeView* list)
    {
        // Row 0 is taken as the report meant, which holds only while the list has exactly one. A
        // test with two reports would have to look its row up.
        ASSERT_EQ(drive::rowCount(list), 1);
        drive::clickRow(list, 0);
        // Lets whatever the window does in answer to the selection finish before the key arrives.
        QCoreApplication::processEvents();
        // Emptied just before the update, so that a caller's count of boxes covers this update
        // alone. The callers expect exactly one box after a successful update, and would otherwise
        // count those left by earlier steps.
        boxes->clear();
        drive::accessKey(&w, 'U');
    }
    // The stored findings: "section|code|message|book row".
    QStringList findings()
    {
        // Sorted by row number, so the findings come in the order they were stored. Comparisons
        // with a whole list depend on it: a receipt's finding is expected before an expenditure's.
        // The last column is the row in the book, not the report's copy of it.
        auto rs = query("SELECT section_name, error_code, error_description, original_link_id FROM audit_items ORDER BY unique_id");
        QStringList out;
        for (; !rs->eof(); rs->moveNext())
            out << QStringList{rs->field(0).text(), rs->field(1).text(), rs->field(2).text(), rs->field(3).text()}.join(u'|');
        return out;
    }
    // The name book from the menu: the name found and edited, `edit` typing in its window.
    void editName(frmCommittee& main, long who, const std::function<void(QDialog&)>& edit)
    {
        drive::showActive(&main);
        drive::nested(*dialogs, "frmNameList", [&](QDialog& names) {
            drive::showActive(&names);
            QCheckBox* all = child<QCheckBox>(&names, "chkIncludeAll");
            // A click toggles the box, so it is clicked only when it is not yet ticked. Clicking a
            // ticked box would turn the option off.
            if (!all->isChecked())
                drive::click(all);
            drive::click(child<QPushButton>(&names, "cmdDisplay"));
            auto* found = child<QTreeView>(&names, "lvNameList");
            // The name is looked up by its number in column 0, which works for a contributor
            // without a first name as well. A result of -1 means it is not in the list.
            const int at = drive::rowOf(found, 0, QString::number(who));
            ASSERT_GE(at, 0) << who << " is not listed";
            drive::clickRow(found, at);
            drive::nested(*dialogs, "frmNameAddress", [&](QDialog& n) {
                drive::showActive(&n);
                edit(n);
                drive::click(child<QPushButton>(&n, "cmdOk"));
                // A window that is still visible after OK has refused the entry, and the boxes it
                // showed are printed to tell why.
                EXPECT_FALSE(n.isVisible()) << "the name was not saved: " << twtest::describeBoxes(*boxes).toStdString();
            }, [&] { drive::click(child<QPushButton>(&names, "cmdEdit")); });
            // Cancel only leaves the name list. The edit was already saved by OK in the inner
            // window, as the next audit without findings confirms.
            drive::click(child<QPushButton>(&names, "cmdCancel"));
        }, [&] { drive::choose(child<QAction>(&main, "mnuInfoNameList")); });
    }
};

TEST_F(AuditRoad, TheAuditNamesWhatIsMissingUntilItIsAdded)
{
    auto main = startWithCandidate();
    // The two gaps of this test: a contributor with an empty first name, and a payee whose city is
    // taken out. All else about them is filled in, so two findings are expected and no more.
    const long contributor = person("", "SMITH");
    const long payee = person("JOHN", "ALDER", {{"m_city", Value()}});

    // The receipt, from the receipts list.
    QPointer<QWidget> receipts = openList(main.get(), "mnuInfoReceipts", 1);
    ASSERT_TRUE(receipts);
    drive::nested(*dialogs, "frmReceipt", [&](QDialog& d) {
        drive::showActive(&d);
        // Looked up by number, with the text the window must then show. That text is "SMITH" alone
        // because there is no first name.
        findInNameBook(d, contributor, "SMITH");
        drive::type(child<QLineEdit>(&d, "txtAmount"), "250");
        drive::type(child<QLineEdit>(&d, "txtDate"), "2/1/2024");
        drive::choose(child<QComboBox>(&d, "cboFormOfPayment"), "CHECK");
        drive::type(child<QLineEdit>(&d, "txtPaymentNumber"), "1001");
        // The committee was given a single account, so the first item is that one.
        drive::choose(child<QComboBox>(&d, "cboAccount"), child<QComboBox>(&d, "cboAccount")->itemText(0));
        drive::click(child<QPushButton>(&d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << "the receipt was not stored: " << twtest::describeBoxes(*boxes).toStdString();
    }, [&] { drive::click(child<QPushButton>(receipts, "cmdAdd")); });

    // The expenditure, from the expenditures list: an operating expenditure for advertising.
    QPointer<QWidget> expenditures = openList(main.get(), "mnuInfoExpenditures", 2);
    ASSERT_TRUE(expenditures);
    // The type is chosen in the list before Add. The steps inside the expenditure window choose
    // none, so the new entry takes the type from here.
    drive::choose(child<QComboBox>(expenditures, "cboType"), "OPERATING EXPENDITURE");
    drive::nested(*dialogs, "frmExpenditure", [&](QDialog& d) {
        drive::showActive(&d);
        findInNameBook(d, payee, "JOHN ALDER");
        drive::type(child<QLineEdit>(&d, "txtAmount"), "80");
        drive::type(child<QLineEdit>(&d, "txtDate"), "2/5/2024");
        drive::choose(child<QComboBox>(&d, "cboFormOfPayment"), "CHECK");
        drive::type(child<QLineEdit>(&d, "txtPaymentNumber"), "1002");
        drive::choose(child<QComboBox>(&d, "cboAccount"), child<QComboBox>(&d, "cboAccount")->itemText(0));
        auto* purposes = child<QTreeWidget>(&d, "lvwPurposeType");
        // The purpose is found by its code in column 1. The click makes its row the current one,
        // and the space key then ticks it, as a user at the keyboard would. A key sent without a
        // current row would tick nothing.
        const int row = drive::rowOf(purposes, 1, "A");
        ASSERT_GE(row, 0);
        drive::clickRow(purposes, row);
        drive::key(purposes, Qt::Key_Space, " ");
        drive::accessKey(&d, 'A');   // &Add Close
        EXPECT_FALSE(d.isVisible()) << "the expenditure was not stored: " << twtest::describeBoxes(*boxes).toStdString();
    }, [&] { drive::click(child<QPushButton>(expenditures, "cmdAdd")); });
    // The two windows stored one row each in tables that were empty, so a query without a
    // condition gives the right number. The expected findings below are built from these numbers.
    const long receiptRow = scalar("SELECT unique_id FROM receipts").toLong();
    const long expenditureRow = scalar("SELECT unique_id FROM expenditures").toLong();

    // A report over their dates, created and updated in the Reports window.
    inReportsWindow(*main, [&](QDialog& w, QTreeView* list) {
        drive::nested(*dialogs, "frmReportInfo", [&](QDialog& d) {
            drive::showActive(&d);
            drive::choose(child<QComboBox>(&d, "cboReportType"), "First Quarter Plus");
            drive::choose(child<QComboBox>(&d, "cboPreviousReport"), "[No Previous Report]");
            drive::type(child<QLineEdit>(&d, "txtYear"), "2024");
            // Leaving the year field is what makes the window work out the period, so the focus
            // moves on before the dates are read. For "First Quarter Plus" of 2024 they become
            // 01/01/2024 to 02/17/2024, which takes in the receipt of 2/1 and the expenditure of
            // 2/5.
            drive::leaveTo(child<QLineEdit>(&d, "txtFundraiserCount"));
            EXPECT_EQ(child<QLineEdit>(&d, "txtStartDate")->text(), "01/01/2024");
            EXPECT_EQ(child<QLineEdit>(&d, "txtEndDate")->text(), "02/17/2024");
            drive::type(child<QLineEdit>(&d, "txtFundraiserCount"), "0");
            drive::click(child<QPushButton>(&d, "cmdOk"));
        }, [&] { drive::click(child<QPushButton>(&w, "cmdCreateDisclosure")); });
        updateOnlyReport(w, list);
        // An ASSERT, because the next line reads the first box and must not run on an empty list.
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].text, "Information updated for 2024 First Quarter Plus report.");
        EXPECT_EQ(drive::cell(list, 0, 13), "06/15/2026") << "the audit date";
    });
    // Both the texts and the order are compared. Each finding must carry the number of the row in
    // the book, since that is how an entry can be reached from its finding.
    EXPECT_EQ(findings(), (QStringList{
                              "Receipt|E|First Name of the individual contributor is missing|" + QString::number(receiptRow),
                              "Expenditure|E|Part of the Mailing Address is missing - City|" + QString::number(expenditureRow)}));
    // A finding also points at the report's own copy of the entry through report_link_id. The join
    // follows that copy back by its original_id and must arrive at the same book row as the
    // finding's direct link, here for the receipt and below for the expenditure.
    EXPECT_EQ(scalar("SELECT count(*) FROM audit_items i JOIN report_receipt r ON r.unique_id = i.report_link_id "
                     "WHERE i.section_name = 'Receipt' AND r.original_id = ?", {receiptRow}).toLong(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM audit_items i JOIN report_expenditure e ON e.unique_id = i.report_link_id "
                     "WHERE i.section_name = 'Expenditure' AND e.original_id = ?", {expenditureRow}).toLong(), 1);

    // The missing facts added in the name book; the next update finds nothing.
    editName(*main, contributor, [](QDialog& n) { drive::type(child<QLineEdit>(&n, "txtFirstName"), "MARY"); });
    editName(*main, payee, [](QDialog& n) {
        // The city field lies on another tab, which has to be brought forward before it can be
        // typed in.
        drive::clickTab(child<QTabWidget>(&n, "SSTabNameInfo"), 1);   // the mailing address
        drive::type(child<QLineEdit>(&n, "txtMailingCity"), "ALDER");
    });
    inReportsWindow(*main, [&](QDialog& w, QTreeView* list) {
        updateOnlyReport(w, list);
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    });
    // An update replaces the findings of the one before. If it only added to them, the two from
    // the first update would still be here.
    EXPECT_EQ(findings(), QStringList{});
    EXPECT_EQ(scalar("SELECT count(*) FROM audit_report").toLong(), 0);
    // The day has not moved in this test, so the date equals that of the first update. It shows
    // that an audit without findings keeps an audit date too. The list shows the same day as
    // 06/15/2026, while the stored value reads 6/15/2026.
    EXPECT_EQ(scalar("SELECT last_audit_date FROM comm_report_new").text(), "6/15/2026");
    main->close();
}

TEST_F(AuditRoad, TheAuditResultsLeadToTheReceiptAndKeepTheFindingUntilRefreshed)
{
    auto main = startWithCandidate();
    const long c = CurrentCommittee::ID();
    firstQuarter(c);
    const long contributor = person("", "SMITH");
    const long account = scalar("SELECT unique_id FROM comm_account WHERE committee_id = ?", {c}).toLong();
    // The receipt is inserted directly with its account link, code and check number, so the
    // contributor's first name is all the audit has to name.
    insert("receipts", {{"Committee_id", c}, {"Name_ID", contributor}, {"type_code", "GEN"},
                        {"Amount", tw::Currency::fromDollars(250)}, {"payment_form", "CHK"}, {"payment_number", "1001"},
                        {"account_link", account}, {"Account_Code", "CHK1"}, {"trans_date", "2024-02-01"},
                        {"Date_effective", "2024-02-01"}});
    const QString missing = "First Name of the individual contributor is missing";
    // The report was updated yesterday; today its audit is run from the Reports window.
    inReportsWindow(*main, [&](QDialog& w, QTreeView* list) { updateOnlyReport(w, list); });
    // Moving the day on lets the two audits be told apart: the update above is dated 06/15/2026,
    // and the audit window must show 06/16/2026.
    setToday(twtest::defaultNow().addDays(1));
    inReportsWindow(*main, [&](QDialog& w, QTreeView* list) {
        drive::clickRow(list, 0);
        QCoreApplication::processEvents();
        boxes->clear();
        drive::nested(*dialogs, "frmAuditList", [&](QDialog& a) {
            drive::showActive(&a);
            EXPECT_EQ(child<QLabel>(&a, "lblAudit")->text(),
                      "Report: 2024 FIRST QUARTER (01/01/2024-03/31/2024) - Audit Date: 06/16/2026");
            // This local name hides the fixture's findings() inside the step. Here it is the list
            // on the screen; the stored findings are compared after the windows have closed.
            auto* findings = child<QTreeView>(&a, "lvAuditList");
            // Column 3 holds the text of the finding.
            const int row = drive::rowOf(findings, 3, missing);
            ASSERT_GE(row, 0) << drive::cells(findings, 3).join('\n').toStdString();

            // The receipt opens from its finding; its contributor's first name is added and the receipt saved.
            drive::nested(*dialogs, "frmReceipt", [&](QDialog& d) {
                drive::showActive(&d);
                EXPECT_TRUE(child<QLabel>(&d, "lblName")->text().startsWith("SMITH"));
                drive::nested(*dialogs, "frmNameAddress", [&](QDialog& n) {
                    drive::showActive(&n);
                    drive::type(child<QLineEdit>(&n, "txtFirstName"), "MARY");
                    drive::click(child<QPushButton>(&n, "cmdOk"));
                    EXPECT_FALSE(n.isVisible()) << "the name was not saved: " << twtest::describeBoxes(*boxes).toStdString();
                }, [&] { drive::click(child<QPushButton>(&d, "cmdNameChange")); });
                // The receipt window must pick up the changed name without being opened again.
                // Only the start of the label is compared, so any text after the name does not
                // matter.
                EXPECT_TRUE(child<QLabel>(&d, "lblName")->text().startsWith("MARY SMITH"));
                drive::click(child<QPushButton>(&d, "cmdAddClose"));   // Save
                EXPECT_FALSE(d.isVisible()) << "the receipt was not saved: " << twtest::describeBoxes(*boxes).toStdString();
            }, [&] { drive::doubleClickRow(findings, row); });
            // The first name is already stored at this point, so the finding still listed below
            // comes from a list that has not been refreshed, not from an edit that was lost.
            EXPECT_EQ(scalar("SELECT First_name FROM name_info WHERE unique_id = ?", {contributor}).text(), "MARY");

            // Listed until the list is refreshed: the report rebuilt and audited again.
            EXPECT_GE(drive::rowOf(findings, 3, missing), 0);
            drive::accessKey(&a, 'L');
            EXPECT_EQ(drive::rowOf(findings, 3, missing), -1) << drive::cells(findings, 3).join('\n').toStdString();
            // The search above rules out the old finding. This also rules out a new one brought in
            // by the rebuild.
            EXPECT_EQ(drive::rowCount(findings), 0);
            // The boxes were emptied before Audit was clicked, so this covers the audit, both
            // edits and the refresh: none of them may put up a message.
            EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
            // Qt keeps override cursors on a stack and returns null only when it is empty. A wait
            // cursor set during the refresh and not restored would show up here.
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            drive::click(child<QPushButton>(&a, "cmdClose"));
        }, [&] { drive::click(child<QPushButton>(&w, "cmdAudit")); });
    });
    EXPECT_EQ(findings(), QStringList{});
    main->close();
}

TEST_F(AuditRoad, ARebuildWhoseAuditCannotBeStoredKeepsTheAuditDateAndTheFindings)
{
    auto main = startWithCandidate();
    const long c = CurrentCommittee::ID();
    firstQuarter(c);
    // This receipt has neither a check number nor an account link, yet exactly one finding is
    // expected of it, the blank first name. The assertion on the size of `before` guards that
    // starting point.
    insert("receipts", {{"Committee_id", c}, {"Name_ID", person("", "SMITH")}, {"type_code", "GEN"},
                        {"Amount", tw::Currency::fromDollars(250)}, {"payment_form", "CHK"}, {"Account_Code", "CHK1"},
                        {"trans_date", "2024-02-01"}, {"Date_effective", "2024-02-01"}});
    inReportsWindow(*main, [&](QDialog& w, QTreeView* list) { updateOnlyReport(w, list); });
    const QStringList before = findings();
    ASSERT_EQ(before.size(), 1) << before.join('\n').toStdString();
    EXPECT_EQ(scalar("SELECT last_audit_date FROM comm_report_new").text(), "6/15/2026");

    // A day later the findings cannot be stored.
    setToday(twtest::defaultNow().addDays(1));
    // The condition is asked about a statement's SQL and refuses it by returning true. Only the
    // inserts of findings match, so the rebuild gets as far as storing its audit and fails there.
    twtest::RefusingConnection::install(
        [](const QString& sql, const std::vector<Value>&) { return sql.startsWith("INSERT INTO audit_items"); });
    // The connection is set up again after the install so that the update below runs through the
    // refusing one.
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
    inReportsWindow(*main, [&](QDialog& w, QTreeView* list) {
        updateOnlyReport(w, list);
        ASSERT_FALSE(boxes->shown.empty());
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error attempting to update Report.")) << twtest::describeBoxes(*boxes).toStdString();
        // The trail in the message runs from the innermost routine outwards and shows that the
        // failure came from storing a receipt's finding, not from some earlier step of the update.
        EXPECT_TRUE(boxes->shown[0].text.contains("[clsAudit.AuditReport_Receipts] [clsAudit.AuditReport] [modMisc.CreateAuditSnapshot]"))
            << boxes->shown[0].text.toStdString();
    });
    // The condition is static and outlives the test body, so it is cleared as soon as the refused
    // update is over and does not affect the statements that follow.
    twtest::RefusingConnection::refuses() = {};
    // A failed update must leave the report as it was. Had the old findings been deleted without
    // being brought back, this list would be empty; had the date been kept, the line below would
    // read June 16 instead of June 15.
    EXPECT_EQ(findings(), before);
    EXPECT_EQ(scalar("SELECT last_audit_date FROM comm_report_new").text(), "6/15/2026");
    main->close();
}

// An independent expenditure of a committee with one account: its window shows no account and
// stores none (not the sole account its list chose by itself), its candidate typed through
// "Candidate Info ...". Once its report is updated the audit asks nothing of it, so a report
// holding one can be brought to no findings.
TEST_F(AuditRoad, AReportHoldingAnIndependentExpenditureCanBeAuditedToNoFindings)
{
    auto main = startWithCandidate();
    const long c = CurrentCommittee::ID();
    firstQuarter(c);
    const long printer = person("JOHN", "ALDER");
    QPointer<QWidget> expenditures = openList(main.get(), "mnuInfoExpenditures", 2);
    ASSERT_TRUE(expenditures);
    drive::choose(child<QComboBox>(expenditures, "cboType"), "INDEPENDENT EXPENDITURE");
    drive::nested(*dialogs, "frmExpenditure", [&](QDialog& d) {
        drive::showActive(&d);
        // isHidden tells whether the box itself was hidden, whatever the state of the windows
        // around it, so it does not pass merely because a parent is not shown.
        EXPECT_TRUE(child<QComboBox>(&d, "cboAccount")->isHidden()) << "no account is asked of it";
        findInNameBook(d, printer, "JOHN ALDER");
        drive::type(child<QLineEdit>(&d, "txtAmount"), "75");
        drive::type(child<QLineEdit>(&d, "txtDate"), "2/5/2024");
        drive::choose(child<QComboBox>(&d, "cboFormOfPayment"), "CHECK");
        drive::type(child<QLineEdit>(&d, "txtPaymentNumber"), "1003");
        drive::type(child<QLineEdit>(&d, "txtPurpose"), "mailers");
        // The candidate is entered while the expenditure is still unsaved. The "Candidate Info
        // ..." window has to be closed by its own OK before the expenditure can be added.
        drive::nested(*dialogs, "frmItemInfo", [&](QDialog& item) {
            drive::showActive(&item);
            drive::type(child<QLineEdit>(&item, "txtCandName"), "jo park");
            drive::type(child<QLineEdit>(&item, "txtCandOffice"), "mayor");
            drive::choose(child<QComboBox>(&item, "cboDeclaration"), "SUPPORT");
            drive::click(child<QPushButton>(&item, "cmdOk"));
        }, [&] { drive::click(child<QPushButton>(&d, "cmdMisc")); });
        drive::click(child<QPushButton>(&d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << "the expenditure was not stored: " << twtest::describeBoxes(*boxes).toStdString();
    }, [&] { drive::click(child<QPushButton>(expenditures, "cmdAdd")); });
    // Both the code and the link must be null. Either one alone could still carry the account that
    // the hidden list had selected.
    ASSERT_EQ(scalar("SELECT count(*) FROM expenditures WHERE type_code = 'IEXP' AND Account_Code IS NULL "
                     "AND account_link IS NULL").toLong(),
              1);

    inReportsWindow(*main, [&](QDialog& w, QTreeView* list) {
        updateOnlyReport(w, list);
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    });
    // Shows that the expenditure did reach the report. Without this, an empty list of findings
    // could just mean that there was nothing to audit.
    EXPECT_EQ(scalar("SELECT count(*) FROM report_expenditure WHERE type_code = 'IEXP'").toLong(), 1);
    EXPECT_EQ(findings(), QStringList{});
    main->close();
}

// An independent-expenditure entity takes donations, into no account, and names the candidates of
// its independent expenditures in their candidate lists: a person seeking a seat, and a ballot
// question, an organisation. Its report of two donations and two such expenditures, each typed in
// its window, is left nothing to find.
TEST_F(AuditRoad, AnEntitysDonationsAndCandidatesCanBeAuditedToNoFindings)
{
    auto main = startWith("ALDER TAXPAYERS UNITED", "IXE", "IXE", false);
    firstQuarter(CurrentCommittee::ID());
    const long ann = person("ANN", "LEE"), bob = person("BOB", "RIVERA");
    const long printer = organisation("ALDER PRINTING", "ORG");
    const long candidate = person("JO", "PARK");
    const long question = organisation("QUESTION 2 WATER BOND", "ORG");

    QPointer<QWidget> receipts = openList(main.get(), "mnuInfoReceipts", 1);
    ASSERT_TRUE(receipts);
    const struct {
        long who;
        const char* shown;
        const char* amount;
        const char* date;
    } donations[] = {{ann, "ANN LEE", "500", "1/15/2024"}, {bob, "BOB RIVERA", "250", "2/20/2024"}};
    for (const auto& g : donations) {
        drive::nested(*dialogs, "frmReceipt", [&](QDialog& d) {
            drive::showActive(&d);
            // The whole list is compared, so this fails if the window offers an entity any other
            // type of receipt. The type is not chosen in the steps because there is only one.
            EXPECT_EQ(drive::items(child<QComboBox>(&d, "cboType")), QStringList{"DONATION"});
            EXPECT_TRUE(child<QComboBox>(&d, "cboAccount")->isHidden()) << "an entity keeps no accounts";
            findInNameBook(d, g.who, g.shown);
            drive::type(child<QLineEdit>(&d, "txtAmount"), g.amount);
            drive::type(child<QLineEdit>(&d, "txtDate"), g.date);
            drive::choose(child<QComboBox>(&d, "cboFormOfPayment"), "CHECK");
            drive::type(child<QLineEdit>(&d, "txtPaymentNumber"), "301");
            drive::click(child<QPushButton>(&d, "cmdAddClose"));
            EXPECT_FALSE(d.isVisible()) << "the donation was not stored: " << twtest::describeBoxes(*boxes).toStdString();
        }, [&] { drive::click(child<QPushButton>(receipts, "cmdAdd")); });
    }
    // Counted by type and by the null account together, so a donation stored under another type or
    // with an account stops the test here, before the report is made.
    ASSERT_EQ(scalar("SELECT count(*) FROM receipts WHERE type_code = 'DON' AND Account_Code IS NULL").toLong(), 2);

    QPointer<QWidget> expenditures = openList(main.get(), "mnuInfoExpenditures", 2);
    ASSERT_TRUE(expenditures);
    const struct {
        long who;
        const char* shown;
        const char* office;
        const char* officeName;   // for an office the list does not name
        const char* district;
        const char* declaration;
        const char* amount;
        const char* date;
    } spent[] = {{candidate, "JO PARK", "STATE HOUSE", "", "12", "SUPPORT", "400", "2/5/2024"},
                 {question, "QUESTION 2 WATER BOND", "OTHER", "ballot question", "statewide", "OPPOSE", "300", "3/1/2024"}};
    for (const auto& e : spent) {
        drive::nested(*dialogs, "frmExpenditure", [&](QDialog& d) {
            drive::showActive(&d);
            // With a single type to enter, the window opens on it, and the type is not chosen in
            // the expenditures list as it is for a candidate's committee.
            EXPECT_EQ(child<QComboBox>(&d, "cboType")->currentText(), "INDEPENDENT EXPENDITURE");
            findInNameBook(d, printer, "ALDER PRINTING");
            drive::type(child<QLineEdit>(&d, "txtAmount"), e.amount);
            // An entity's expenditure is dated by two fields, the disbursement and the
            // communication, in place of the single date typed for a candidate's committee. Both
            // get the same day here.
            drive::type(child<QLineEdit>(&d, "txtDisbursementDate"), e.date);
            drive::type(child<QLineEdit>(&d, "txtCommunicationDate"), e.date);
            drive::choose(child<QComboBox>(&d, "cboFormOfPayment"), "CHECK");
            drive::type(child<QLineEdit>(&d, "txtPaymentNumber"), "901");
            drive::type(child<QLineEdit>(&d, "txtPurpose"), "mailers");
            drive::nested(*dialogs, "frmItemList", [&](QDialog& items) {
                drive::showActive(&items);
                drive::nested(*dialogs, "frmItemInfo", [&](QDialog& item) {
                    drive::showActive(&item);
                    // The candidate window has its own find button and name label, so the general
                    // helper is used and told which ones they are.
                    twtest::findInNameBook(*dialogs, item, e.who, e.shown, "cmdEntityFind", "lblEntityName");
                    drive::choose(child<QComboBox>(&item, "cboEntityOfficeSought"), e.office);
                    // Tests the first character, so an empty text skips the field. "STATE HOUSE"
                    // is in the list and needs no name, while "OTHER" must be followed by one,
                    // here "ballot question".
                    if (*e.officeName)
                        drive::type(child<QLineEdit>(&item, "txtEntityOfficeName"), e.officeName);
                    drive::type(child<QLineEdit>(&item, "txtEntityCountyDistrict"), e.district);
                    drive::type(child<QLineEdit>(&item, "txtEntityAmount"), e.amount);
                    drive::choose(child<QComboBox>(&item, "cboEntityDeclaration"), e.declaration);
                    drive::click(child<QPushButton>(&item, "cmdOk"));
                    EXPECT_FALSE(item.isVisible()) << "the candidate was not stored: " << twtest::describeBoxes(*boxes).toStdString();
                }, [&] { drive::accessKey(&items, 'A'); });
                // The list is made active again after the inner window closes, before it is read
                // and closed.
                drive::showActive(&items);
                // The list belongs to the expenditure being typed. On the second pass it must
                // again hold one row, not two, so the candidate of the first expenditure does not
                // carry over.
                EXPECT_EQ(drive::rowCount(child<QTreeView>(&items, "lvListItem")), 1);
                drive::click(child<QPushButton>(&items, "cmdClose"));
            }, [&] { drive::click(child<QPushButton>(&d, "cmdMisc")); });
            drive::click(child<QPushButton>(&d, "cmdAddClose"));
            EXPECT_FALSE(d.isVisible()) << "the expenditure was not stored: " << twtest::describeBoxes(*boxes).toStdString();
        }, [&] { drive::click(child<QPushButton>(expenditures, "cmdAdd")); });
    }
    // The candidates were typed before their expenditures were saved. The join shows that each
    // ended up linked to a stored independent expenditure; an item left without one would not be
    // counted.
    ASSERT_EQ(scalar("SELECT count(*) FROM expenditure_items i JOIN expenditures e ON e.unique_id = i.expenditure_id "
                     "WHERE e.type_code = 'IEXP'").toLong(),
              2);

    inReportsWindow(*main, [&](QDialog& w, QTreeView* list) {
        updateOnlyReport(w, list);
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    });
    EXPECT_EQ(scalar("SELECT count(*) FROM report_receipt WHERE type_code = 'DON'").toLong(), 2);
    // The names are sorted before they are joined, so the result does not depend on the order in
    // which the report stored them.
    EXPECT_EQ(scalar("SELECT group_concat(Name, '|') FROM (SELECT Name FROM report_expenditure_item ORDER BY Name)").text(),
              "JO PARK|QUESTION 2 WATER BOND");
    EXPECT_EQ(findings(), QStringList{});
    main->close();
}

// A 527 organisation takes a donation and names the candidate of its independent expenditure in
// its candidate list, whose window offers no declaration: a new treasurer's report of the two, each
// typed in its window, audits to no findings, and the audit results list none.
TEST_F(AuditRoad, A527sDonationAndCandidateCanBeAuditedToNoFindings)
{
    auto main = startWith("ALDER VOTERS FUND", "527", "527", false);
    firstQuarter(CurrentCommittee::ID());
    const long ann = person("ANN", "LEE");
    const long printer = organisation("ALDER PRINTING", "ORG");
    const long candidate = person("JO", "PARK");

    QPointer<QWidget> receipts = openList(main.get(), "mnuInfoReceipts", 1);
    ASSERT_TRUE(receipts);
    drive::nested(*dialogs, "frmReceipt", [&](QDialog& d) {
        drive::showActive(&d);
        EXPECT_EQ(drive::items(child<QComboBox>(&d, "cboType")), QStringList{"DONATION"});
        findInNameBook(d, ann, "ANN LEE");
        drive::type(child<QLineEdit>(&d, "txtAmount"), "500");
        drive::type(child<QLineEdit>(&d, "txtDate"), "1/15/2024");
        drive::choose(child<QComboBox>(&d, "cboFormOfPayment"), "CHECK");
        drive::type(child<QLineEdit>(&d, "txtPaymentNumber"), "301");
        drive::click(child<QPushButton>(&d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << "the donation was not stored: " << twtest::describeBoxes(*boxes).toStdString();
    }, [&] { drive::click(child<QPushButton>(receipts, "cmdAdd")); });

    QPointer<QWidget> expenditures = openList(main.get(), "mnuInfoExpenditures", 2);
    ASSERT_TRUE(expenditures);
    drive::nested(*dialogs, "frmExpenditure", [&](QDialog& d) {
        drive::showActive(&d);
        EXPECT_EQ(child<QComboBox>(&d, "cboType")->currentText(), "INDEPENDENT EXPENDITURE");
        findInNameBook(d, printer, "ALDER PRINTING");
        drive::type(child<QLineEdit>(&d, "txtAmount"), "400");
        drive::type(child<QLineEdit>(&d, "txtDisbursementDate"), "2/5/2024");
        drive::type(child<QLineEdit>(&d, "txtCommunicationDate"), "2/5/2024");
        drive::choose(child<QComboBox>(&d, "cboFormOfPayment"), "CHECK");
        drive::type(child<QLineEdit>(&d, "txtPaymentNumber"), "901");
        drive::type(child<QLineEdit>(&d, "txtPurpose"), "mailers");
        drive::nested(*dialogs, "frmItemList", [&](QDialog& items) {
            drive::showActive(&items);
            drive::nested(*dialogs, "frmItemInfo", [&](QDialog& item) {
                drive::showActive(&item);
                // The entity above had to choose SUPPORT or OPPOSE. Here the box is hidden, and
                // the audit must not ask for what the window does not offer.
                EXPECT_TRUE(child<QComboBox>(&item, "cboEntityDeclaration")->isHidden()) << "a 527 declares nothing";
                twtest::findInNameBook(*dialogs, item, candidate, "JO PARK", "cmdEntityFind", "lblEntityName");
                drive::choose(child<QComboBox>(&item, "cboEntityOfficeSought"), "STATE HOUSE");
                drive::type(child<QLineEdit>(&item, "txtEntityCountyDistrict"), "12");
                drive::type(child<QLineEdit>(&item, "txtEntityAmount"), "400");
                drive::click(child<QPushButton>(&item, "cmdOk"));
                EXPECT_FALSE(item.isVisible()) << "the candidate was not stored: " << twtest::describeBoxes(*boxes).toStdString();
            }, [&] { drive::accessKey(&items, 'A'); });
            drive::showActive(&items);
            EXPECT_EQ(drive::rowCount(child<QTreeView>(&items, "lvListItem")), 1);
            drive::click(child<QPushButton>(&items, "cmdClose"));
        }, [&] { drive::click(child<QPushButton>(&d, "cmdMisc")); });
        drive::click(child<QPushButton>(&d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << "the expenditure was not stored: " << twtest::describeBoxes(*boxes).toStdString();
    }, [&] { drive::click(child<QPushButton>(expenditures, "cmdAdd")); });
    // Null and an empty text both count as no declaration, so the check does not depend on which
    // of the two the window stores.
    ASSERT_EQ(scalar("SELECT count(*) FROM expenditure_items WHERE ifnull(declare_code, '') = ''").toLong(), 1);

    inReportsWindow(*main, [&](QDialog& w, QTreeView* list) {
        updateOnlyReport(w, list);
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(scalar("SELECT count(*) FROM report_expenditure_item").toLong(), 1);
        // Read here, between the update and the audit, to show that the update alone finds
        // nothing. The same check after the window has closed shows that running Audit added
        // nothing.
        EXPECT_EQ(findings(), QStringList{});
        // The audit results, from the Reports window's Audit: nothing listed.
        boxes->clear();
        drive::nested(*dialogs, "frmAuditList", [&](QDialog& a) {
            drive::showActive(&a);
            EXPECT_EQ(drive::rowCount(child<QTreeView>(&a, "lvAuditList")), 0)
                << drive::cells(child<QTreeView>(&a, "lvAuditList"), 3).join('\n').toStdString();
            drive::click(child<QPushButton>(&a, "cmdClose"));
        }, [&] { drive::click(child<QPushButton>(&w, "cmdAudit")); });
        EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    });
    EXPECT_EQ(findings(), QStringList{});
    main->close();
}

// A loan of the quarter from the candidate, whose occupation and employer were never entered: the
// report lists it twice (as the quarter's loan and as a loan still owed), and the audit tells of
// each missing fact once, for the one receipt of the books.
TEST_F(AuditRoad, ALoanFromTheCandidateIsToldOfEachMissingFactOnce)
{
    auto main = startWithCandidate();
    const long c = CurrentCommittee::ID();
    firstQuarter(c);
    // Besides the two empty texts, both flags are set to false, so nothing in the name's row
    // accounts for the gaps. The job title and the employer are then two separate facts to report.
    const long candidate = person("QUINN", "QUARVEL", {{"occupation", Value()}, {"is_profession", false},
                                                        {"employer", Value()}, {"is_specific_field", false}});
    const long loan = insert("receipts", {{"Committee_id", c}, {"Name_ID", candidate}, {"type_code", "LOAN"},
                                          {"Amount", tw::Currency::fromDollars(1000)}, {"Rate", 0}, {"payment_form", "CHK"},
                                          {"payment_number", "1001"}, {"Account_Code", "CHK1"},
                                          {"trans_date", "2024-02-01"}, {"Date_effective", "2024-02-01"}});
    inReportsWindow(*main, [&](QDialog& w, QTreeView* list) {
        updateOnlyReport(w, list);
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    });
    // The two copies in the report are asserted first because they are the point of the test. If
    // the loan were listed once, the check on the findings would pass without proving anything.
    ASSERT_EQ(scalar("SELECT count(*) FROM report_receipt WHERE original_id = ?", {loan}).toLong(), 2)
        << "the quarter's loan and the loan still owed";
    const QString book = QString::number(loan);
    // Two copies with two facts each would give four findings if every copy were told of them. Two
    // are expected, both naming the loan's row in the book. They are marked W, where the blank
    // first name and city of the first test are marked E.
    EXPECT_EQ(findings(), (QStringList{"Receipt|W|Individual Contributor's Job Title is missing|" + book,
                                       "Receipt|W|Individual Contributor's Employer's Name is missing|" + book}));
    main->close();
}

// A referendum committee refunds a contribution: the refund, linked to it in the expenditure
// window, says why in its purpose box with the refund's code ticked, and its report is left
// nothing to find.
TEST_F(AuditRoad, ARefundWhosePurposeIsTypedCanBeAuditedToNoFindings)
{
    // The election date is the one extra column this committee is given. It also gets an account,
    // which both the receipt and the refund are paid through.
    auto main = startWith("ALDER WATER FUTURE", "REF", "REF", true, {{"ref_date", "2024-11-05"}});
    firstQuarter(CurrentCommittee::ID());
    const long donor = person("ANN", "LEE");

    QPointer<QWidget> receipts = openList(main.get(), "mnuInfoReceipts", 1);
    ASSERT_TRUE(receipts);
    drive::nested(*dialogs, "frmReceipt", [&](QDialog& d) {
        drive::showActive(&d);
        findInNameBook(d, donor, "ANN LEE");
        twtest::typeReceiptPayment(d, "250", "2/1/2024");
        drive::click(child<QPushButton>(&d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << "the receipt was not stored: " << twtest::describeBoxes(*boxes).toStdString();
    }, [&] { drive::click(child<QPushButton>(receipts, "cmdAdd")); });

    QPointer<QWidget> expenditures = openList(main.get(), "mnuInfoExpenditures", 2);
    ASSERT_TRUE(expenditures);
    drive::choose(child<QComboBox>(expenditures, "cboType"), "REFUND");
    drive::nested(*dialogs, "frmExpenditure", [&](QDialog& d) {
        drive::showActive(&d);
        // There is just one contribution to link to. Picking it also fills in the name, which the
        // next line checks, so the steps make no search in the name book.
        twtest::pickTheOnlyLink(*dialogs, d);
        EXPECT_TRUE(child<QLabel>(&d, "lblName")->text().startsWith("ANN LEE"));
        drive::type(child<QLineEdit>(&d, "txtAmount"), "250");
        drive::type(child<QLineEdit>(&d, "txtDate"), "2/20/2024");
        drive::choose(child<QComboBox>(&d, "cboFormOfPayment"), "CHECK");
        drive::type(child<QLineEdit>(&d, "txtPaymentNumber"), "1004");
        drive::choose(child<QComboBox>(&d, "cboAccount"), child<QComboBox>(&d, "cboAccount")->itemText(0));
        // The refund needs both parts of its purpose: the ticked code and the typed reason. The
        // audit is expected to find nothing with the two in place.
        twtest::tickPurpose(d, "L");
        drive::type(child<QLineEdit>(&d, "txtPurpose"), "returned at the donor's request");
        drive::click(child<QPushButton>(&d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << "the refund was not stored: " << twtest::describeBoxes(*boxes).toStdString();
    }, [&] { drive::click(child<QPushButton>(expenditures, "cmdAdd")); });
    // The reason is typed in small letters and stored in capitals, so the comparison is with the
    // capitals.
    ASSERT_EQ(scalar("SELECT Purpose FROM expenditures WHERE type_code = 'RFND'").text(), "RETURNED AT THE DONOR'S REQUEST");

    inReportsWindow(*main, [&](QDialog& w, QTreeView* list) {
        updateOnlyReport(w, list);
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    });
    // As with the independent expenditure, the refund must be in the report for the empty list of
    // findings to mean that it was audited.
    EXPECT_EQ(scalar("SELECT count(*) FROM report_expenditure WHERE type_code = 'RFND'").toLong(), 1);
    EXPECT_EQ(findings(), QStringList{});
    main->close();
}

}
