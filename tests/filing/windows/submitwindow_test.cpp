// The submission window as the treasurer meets it: what it shows on opening for each kind of
// committee, the report and method lists, the accounts of the chosen report with the balance
// dialog, the early-submission warning, the date box and the required date.
#include "Currency.h"
#include "RefusingConnection.h"
#include "SubmitFixture.h"
#include "WindowDriver.h"
#include "frmReportAccountInfo.h"
#include "frmSubmit.h"
#include "modGlobal.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using tw::Value;
using tw::ui::Answer;

namespace {

// This is how the combo box words the fixture's own report, the one whose id is in `report`. Tests
// pick the entry by the whole string, so a change to the year, name or date format of the list
// breaks every test that chooses it.
const QString kQ1 = "2024 FIRST QUARTER [01/01/2024 - 03/31/2024]";
// Compared character for character, CR LF included; the validation text further down goes through
// drive::lines before it is compared.
const QString kWarning = "This report is being submitted before the end of the reporting period.\r\n"
                         "If you continue, an amendment for this report will be required during\r\n"
                         "the correct filing period, even if there is no activity.";

// Adds lookups and row builders to the shared fixture. A test inserts its rows, calls open(), then
// works the widgets through drive:: and reads the result from the window, from the recorded boxes
// and dialogs, or from the stored report.
class SubmitWindow : public twtest::SubmitFixture {
protected:
    // A widget that never had the property set yields an invalid QVariant, which toBool() turns
    // into false, so an unmarked field simply reads as not required.
    static bool required(QWidget* w) { return w->property("twRequired").toBool(); }
    // The lookup goes through the current window, so it needs open() first, and the pointer is
    // dead after window.reset().
    QLabel* label(int i) const { return drive::child<QLabel>(window.get(), QString("lblSubmit_%1").arg(i)); }
    QGroupBox* accountFrame() const { return drive::child<QGroupBox>(window.get(), "grpAccount"); }
    long bank(const QString& name) { return addName(name); }
    // Pass an empty Value for a balance that was never entered and a zero Currency for one that is
    // nil: the list shows the first as an empty cell and the second as "$.00".
    void balance(long reportID, long account, const Value& begin, const Value& end)
    {
        insert("comm_report_account", {{"report_id", reportID}, {"account_id", account}, {"committee_id", committee},
                                       {"begin_balance", begin}, {"end_balance", end}});
    }
    // Counts over everything shown since the boxes were last cleared, so a second warned
    // submission in one test gives 2, not 1.
    int warnings() const
    {
        int n = 0;
        // The comparison adds 1 for a matching title and 0 for any other box.
        for (const auto& b : boxes->shown)
            n += b.title == "WARNING: Early Submission";
        return n;
    }
};

TEST_F(SubmitWindow, ItOpensWithNothingChosenAndTheThreeFieldsMarkedRequired)
{
    auto& w = open();
    EXPECT_EQ(w.windowTitle(), "Save Official Report");
    // The two arrays run in step with the label numbers: index 1 ties lblSubmit_1 to the caption
    // "Method" and to cboMethod.
    const char* boxNames[] = {"cboReport", "cboMethod", "txtSubmitDate"};
    const char* captions[] = {"Report", "Method", "Date"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(captions[i]);
        EXPECT_EQ(label(i)->text(), captions[i]);
        QWidget* box = drive::child<QWidget>(&w, boxNames[i]);
        EXPECT_EQ(label(i)->buddy(), box);
        EXPECT_TRUE(required(label(i)));
        EXPECT_TRUE(required(box));
        EXPECT_EQ(label(i)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }
    // -1 is Qt's index for no selection; 0 would mean that the first report was already chosen.
    EXPECT_EQ(cboReport()->currentIndex(), -1);
    EXPECT_EQ(cboMethod()->currentIndex(), -1);
    EXPECT_EQ(txtSubmitDate()->text(), "");
    EXPECT_EQ(accountFrame()->title(), "Account Summary List");
    EXPECT_EQ(button("cmdAccount")->text(), "Edit &Account");
    EXPECT_EQ(button("cmdSubmit")->text(), "&Ok");
    EXPECT_EQ(button("cmdCancel")->text(), "&Cancel");
    EXPECT_EQ(drive::headers(lvwAccount()), (QStringList{"ID", "Name", "Code", "Begin Balance", "End Balance"}));
    // Hidden or zero width both count as out of sight. The column must still exist, because the
    // account id is read from cell 0.
    EXPECT_TRUE(lvwAccount()->isColumnHidden(0) || lvwAccount()->columnWidth(0) == 0);
    // The mask strips the vertical alignment bits, so only the horizontal part is compared.
    EXPECT_EQ(lvwAccount()->headerItem()->textAlignment(2) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(lvwAccount()->headerItem()->textAlignment(4) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // The columns share the list's width as 7, 2, 5 and 5 twentieths.
    const int width = lvwAccount()->viewport()->width();
    // Integer division may drop a fraction, hence the tolerance of one pixel: a viewport 500 wide
    // expects 175 here and 125 for the begin balance. The shares add up to 19 twentieths, which
    // leaves a little of the width unused.
    EXPECT_NEAR(lvwAccount()->columnWidth(1), width * 7 / 20, 1);
    EXPECT_NEAR(lvwAccount()->columnWidth(3), width * 5 / 20, 1);
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();

    drive::click(button("cmdCancel"));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(SubmitWindow, EntityCommitteesHaveNoAccountFrameAndAShorterWindow)
{
    open();
    ASSERT_FALSE(accountFrame()->isHidden());
    // Measured on a window that has the frame and kept as plain numbers, since reset() below
    // destroys the widgets they came from.
    const int withAccounts = window->height();
    const int frame = accountFrame()->height();
    EXPECT_GE(withAccounts, 401);
    window.reset();
    for (const char* type : {"527", "IXE"}) {
        SCOPED_TRACE(type);
        committee = committeeOf(type);
        // The new committee needs a report of its own, or there would be no item 0 to choose
        // below.
        addReport(committee);
        auto& w = open();
        EXPECT_TRUE(accountFrame()->isHidden());
        // The window must give up at least the height of the frame: one 401 high with a frame of
        // 150 may be at most 251 here. Hiding the frame and leaving a gap would fail.
        EXPECT_LE(w.height(), withAccounts - frame);
        EXPECT_TRUE(button("cmdSubmit")->isVisible());
        // Choosing a report reads no accounts.
        addAccount(committee, "CHK1");
        drive::choose(cboReport(), cboReport()->itemText(0));
        // The committee does have an account by now, so zero rows shows that the list was not
        // filled, not that there was nothing to put in it.
        EXPECT_EQ(drive::rowCount(lvwAccount()), 0);
        window.reset();
    }
}

TEST_F(SubmitWindow, TheReportListHoldsTheUnsubmittedReportsLatestFirst)
{
    // The rows go in oldest first, so the expected order can't come from insertion order. An
    // amendment sequence of 2 adds "Amend #2" to the text, while the null one in the next row adds
    // nothing.
    reportOver("2007-04-01", "2007-06-30", {{"report_year", 2007}, {"Sub_type_desc", "Q2"}, {"amendment_sequence", 2}});
    reportOver("2025-01-01", "2025-03-31", {{"report_year", 2025}, {"amendment_sequence", Value()}});
    // The filled submit_date alone keeps this report out of the list; by its dates it would come
    // first.
    reportOver("2025-04-01", "2025-06-30", {{"report_year", 2025}, {"Sub_type_desc", "SECOND QUARTER"},
                                            {"submit_date", "2025-07-10"}});
    // Another committee's report is not offered either.
    addReport(addCommittee({{"Comm_name", "OTHERS"}}));
    auto& w = open();
    EXPECT_EQ(drive::items(cboReport()), (QStringList{"2025 FIRST QUARTER [01/01/2025 - 03/31/2025]", kQ1,
                                                      "2007 Q2 Amend #2 [04/01/2007 - 06/30/2007]"}));
    // The item carries the report's id as its data, which links the chosen text to the stored
    // report.
    EXPECT_EQ(cboReport()->itemData(1).toLongLong(), report);
    // The template's methods, in their order.
    EXPECT_EQ(drive::items(cboMethod()), (QStringList{"SAVE TO FILE", "PRINT FULL REPORT", "SAVE TO FILE, PRINT COVER"}));
    (void)w;
}

TEST_F(SubmitWindow, MethodsOnlyInForceAreListedAndOneWithoutDescriptionShowsItsCode)
{
    // Clears the methods the template brings, so that the expected list holds nothing but the rows
    // added here.
    exec("DELETE FROM lk_filing_method");
    method("X", Value(), false, false, false, false, 1);
    method("OLD", "EXPIRED", false, false, false, false, 2);
    // The tests treat 15 June 2026 as today. A method that expires on that very day is already out
    // of force, and one that takes effect a day later is not yet in force.
    exec("UPDATE lk_filing_method SET expire_date = '2026-06-15' WHERE Code = 'OLD'");
    method("NEW", "NOT YET", false, false, false, false, 3);
    exec("UPDATE lk_filing_method SET effective_date = '2026-06-16' WHERE Code = 'NEW'");
    open();
    EXPECT_EQ(drive::items(cboMethod()), QStringList{"(unknown description) ref code: X"});
}

TEST_F(SubmitWindow, TheAccountsOpenDuringThePeriodAreListedWithTheReportsBalances)
{
    const long open1 = addAccount(committee, "CHK1", {{"name_id", bank("FIRST BANK")}});
    // One account tests both limits at once: it opens on the last day of the period and closes on
    // the first. Either comparison made strict would drop it, although the two dates make no sense
    // as a real account.
    const long open2 = addAccount(committee, "SAV1", {{"name_id", bank("SECOND BANK")}, {"open_date", "2024-03-31"},
                                                      {"close_date", "2024-01-01"}});
    // This account and the next miss the period by a single day, one at each end, and must not be
    // listed.
    addAccount(committee, "LATE", {{"open_date", "2024-04-01"}});
    addAccount(committee, "GONE", {{"close_date", "2023-12-31"}});
    // It gets no balance row for the chosen report, yet must still be listed, with both balance
    // cells empty.
    const long empty = addAccount(committee, "RES1", {{"name_id", bank("THIRD BANK")}});
    balance(report, open1, tw::Currency::fromDollars(-1250), tw::Currency());
    balance(report, open2, tw::Currency::parse(u"1234567.5").value(), Value());
    // Another report's balances are not this one's.
    balance(addReport(committee), empty, tw::Currency::fromDollars(99), tw::Currency::fromDollars(99));
    open();
    drive::choose(cboReport(), kQ1);
    // An ASSERT, because the row lookups below mean nothing if an account is missing; the message
    // prints the codes that were found.
    ASSERT_EQ(drive::rowCount(lvwAccount()), 3) << drive::cells(lvwAccount(), 2).join(",").toStdString();
    // Rows are found by account code, so the test doesn't depend on the order of the list.
    const int r1 = drive::rowOf(lvwAccount(), 2, "CHK1");
    const int r2 = drive::rowOf(lvwAccount(), 2, "SAV1");
    const int r3 = drive::rowOf(lvwAccount(), 2, "RES1");
    EXPECT_EQ(drive::cell(lvwAccount(), r1, 0), QString::number(open1));
    EXPECT_EQ(drive::cell(lvwAccount(), r1, 1), "FIRST BANK");
    // The minus sign stands after the dollar sign, so -1250 reads "$-1,250.00", and a zero amount
    // has no digit before the point.
    EXPECT_EQ(drive::cell(lvwAccount(), r1, 3), "$-1,250.00");
    EXPECT_EQ(drive::cell(lvwAccount(), r1, 4), "$.00");
    EXPECT_EQ(drive::cell(lvwAccount(), r2, 3), "$1,234,567.50");
    EXPECT_EQ(drive::cell(lvwAccount(), r2, 4), "");
    EXPECT_EQ(drive::cell(lvwAccount(), r3, 3), "");
    EXPECT_EQ(drive::cell(lvwAccount(), r3, 4), "");
    // Qt may make a row current without selecting it. Either state passes, as long as no row is
    // selected, because Edit Account must have nothing to act on yet.
    EXPECT_EQ(lvwAccount()->currentItem() ? lvwAccount()->currentItem()->isSelected() : false, false);
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(SubmitWindow, ACommitteeWithoutAccountsListsNothingAndEditOpensNothing)
{
    open();
    drive::choose(cboReport(), kQ1);
    EXPECT_EQ(drive::rowCount(lvwAccount()), 0);
    drive::click(button("cmdAccount"));
    EXPECT_TRUE(dialogs->opened.empty());
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

// A report list or an account list that cannot be read (refused when first stepped, or failing
// after its first row) says so in its one box: empty, it would read as nothing to submit or as a
// report without accounts.
TEST_F(SubmitWindow, AListThatCannotBeReadSaysSo)
{
    addAccount(committee, "CHK1", {{"name_id", bank("FIRST BANK")}});
    struct Case {
        const char* list;
        const char* query;   // a part of that list's statement alone
        const char* box;
    };
    const Case cases[] = {
        {"reports", "submit_date is null order by start_date desc", "Error retrieving report list.\r\n"},
        {"accounts", "left join comm_report_account ra on ra.report_id = r.unique_id", "Unable to display account information.\r\n"},
    };
    for (const Case& c : cases) {
        for (const twtest::ReadFault fault : {twtest::ReadFault::AtFirstStep, twtest::ReadFault::AfterFirstRow}) {
            SCOPED_TRACE(QString("%1, %2").arg(c.list).arg(int(fault)).toStdString());
            // The callback is asked about each statement and faults just the one holding this
            // case's query part. It captures the loop's variables by reference, so it must not
            // outlive the pass; the reset of failsReads() at the end of the pass sees to that.
            twtest::RefusingConnection::install({}, [&](const QString& sql, const std::vector<Value>&) {
                return sql.contains(QLatin1String(c.query)) ? fault : twtest::ReadFault::None;
            });
            // An ASSERT, since with a connection that failed to set up, the box counted below
            // could have another cause than the faulted list.
            ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
            ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false));
            // Exactly one box is expected in each pass, so boxes from earlier passes must go
            // first.
            boxes->clear();
            open();
            // With the report list faulted, the entry may be missing and the box has already come
            // from open(). In the accounts case, choosing the report is what starts the failing
            // read.
            if (drive::items(cboReport()).contains(kQ1))
                drive::choose(cboReport(), kQ1);
            ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
            EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
            EXPECT_TRUE(boxes->shown[0].text.startsWith(QLatin1String(c.box))) << boxes->shown[0].text.toStdString();
            EXPECT_TRUE(boxes->shown[0].text.contains("disk I/O error")) << boxes->shown[0].text.toStdString();
            // Also holds when the read fails after its first row: an account already read must not
            // stay behind as if the list were complete.
            EXPECT_EQ(drive::rowCount(lvwAccount()), 0);
            twtest::RefusingConnection::failsReads() = {};
            window.reset();
        }
    }
}

TEST_F(SubmitWindow, EditAccountOpensTheBalanceDialogAndTheListShowsWhatItSaved)
{
    const long account = addAccount(committee, "CHK1");
    auto& w = open();
    drive::choose(cboReport(), kQ1);
    // With no row selected nothing opens.
    drive::click(button("cmdAccount"));
    EXPECT_TRUE(dialogs->opened.empty());

    drive::clickRow(lvwAccount(), 0);
    // The first callback plays the user inside the dialog; the second is the action that opens it,
    // here Alt+A on the main window.
    drive::nested(*dialogs, "frmReportAccountInfo", [&](QDialog& d) {
        // The cast is unchecked and relies on the dialog name given to nested() matching the
        // class.
        auto& info = static_cast<frmReportAccountInfo&>(d);
        EXPECT_EQ(info.windowTitle(), "Report Account Summary");
        EXPECT_EQ(info.Mode(), WindowMode::Edit);
        EXPECT_EQ(info.AccountID(), account);
        EXPECT_EQ(info.ReportID(), report);
        drive::showActive(&d);
        drive::type(drive::child<QLineEdit>(&d, "txtBeginBalance"), "-1250");
        drive::type(drive::child<QLineEdit>(&d, "txtEndBalance"), "0");
        drive::click(drive::child<QPushButton>(&d, "cmdOk"));
    }, [&] { drive::accessKey(&w, 'A'); });
    // The report is not chosen again, so the new amounts can only appear if the window refreshes
    // the list once the dialog is saved.
    EXPECT_EQ(drive::cells(lvwAccount(), 3), QStringList{"$-1,250.00"}) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(drive::cells(lvwAccount(), 4), QStringList{"$.00"});
    // There was no balance row before, so saving has to create one, and just one, for this report
    // and account.
    EXPECT_EQ(count("comm_report_account", "report_id = ? AND account_id = ?", {report, account}), 1);

    // A click below the rows leaves none selected, and Edit opens nothing; Down selects the first.
    drive::clickEmpty(lvwAccount());
    drive::click(button("cmdAccount"));
    // The count includes the dialog opened earlier, so 1 means that this click opened none.
    EXPECT_EQ(dialogs->opened.size(), 1u);
    drive::arrowKey(lvwAccount(), Qt::Key_Down);
    // Cancelled, the list stays as it was.
    drive::nested(*dialogs, "frmReportAccountInfo", [&](QDialog& d) {
        drive::showActive(&d);
        drive::type(drive::child<QLineEdit>(&d, "txtBeginBalance"), "5");
        drive::click(drive::child<QPushButton>(&d, "cmdCancel"));
    }, [&] { drive::click(button("cmdAccount")); });
    EXPECT_EQ(drive::cells(lvwAccount(), 3), QStringList{"$-1,250.00"});
}

// One warning for one submission: choosing the report says nothing, OK warns, and its answer counts.
TEST_F(SubmitWindow, AReportEndingTomorrowWarnsOnceAtOk)
{
    const long early = reportOver("2026-04-01", "2026-06-16", {{"report_year", 2026}, {"Sub_type_desc", "SECOND QUARTER"}});
    auto& w = open();
    drive::choose(cboReport(), "2026 SECOND QUARTER [04/01/2026 - 06/16/2026]");
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();

    drive::choose(cboMethod(), "PRINT FULL REPORT");
    drive::type(txtSubmitDate(), "06/15/2026");
    // The answer is queued before the click, because the box comes up while the click is still
    // being handled.
    boxes->expect(Answer::Cancel);
    drive::click(button("cmdSubmit"));
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "WARNING: Early Submission");
    EXPECT_EQ(boxes->shown[0].text, kWarning);
    EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Exclamation);
    EXPECT_EQ(boxes->shown[0].buttons, tw::ui::Buttons::OkCancel);
    // Cancelling the warning leaves the window open with its entries kept, and nothing rebuilt,
    // printed or stamped.
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(fakes.rebuilds.empty());
    EXPECT_TRUE(fakes.prints.empty());
    // stamp() joins the submission date, method code and method description with bars, so three
    // NULLs mean the report is still unsubmitted.
    EXPECT_EQ(stamp(early), "NULL|NULL|NULL");
    EXPECT_EQ(cboReport()->currentText(), "2026 SECOND QUARTER [04/01/2026 - 06/16/2026]");
    EXPECT_EQ(txtSubmitDate()->text(), "06/15/2026");

    // OK to the warning goes on and files the report.
    boxes->expect(Answer::Ok);
    drive::click(button("cmdSubmit"));
    // The second OK warns again: the answer to the first warning is not remembered, and the total
    // goes from 1 to 2.
    EXPECT_EQ(warnings(), 2);
    EXPECT_EQ(stamp(early), "2026-06-15|PRNT|PRINT FULL REPORT");
    EXPECT_FALSE(w.isVisible());
}

TEST_F(SubmitWindow, TheEndDateItselfIsNotEarlyButADateTypedBeforeItIs)
{
    // Ends on the tests' own today, which is the limit: choosing it must not count as early.
    reportOver("2026-04-01", "2026-06-15", {{"report_year", 2026}, {"Sub_type_desc", "ENDS TODAY"}});
    const long yesterday = reportOver("2026-04-01", "2026-06-14", {{"report_year", 2026}, {"Sub_type_desc", "ENDED"}});
    auto& w = open();
    drive::choose(cboReport(), "2026 ENDS TODAY [04/01/2026 - 06/15/2026]");
    drive::choose(cboReport(), "2026 ENDED [04/01/2026 - 06/14/2026]");
    EXPECT_EQ(warnings(), 0) << twtest::describeBoxes(*boxes).toStdString();

    drive::choose(cboMethod(), "PRINT FULL REPORT");
    // Today is past this report's end on 14 June, but the typed 13 June is not, so the warning
    // goes by the date in the box and not by the clock.
    drive::type(txtSubmitDate(), "6/13/2026");
    boxes->expect(Answer::Cancel);
    drive::click(button("cmdSubmit"));
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(txtSubmitDate()->text(), "06/13/2026");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(stamp(yesterday), "NULL|NULL|NULL");
}

TEST_F(SubmitWindow, OkWithoutADateShowsTheValidationBoxAndChangesNothing)
{
    auto& w = open();
    drive::choose(cboReport(), kQ1);
    drive::choose(cboMethod(), "PRINT FULL REPORT");
    // Alt+O goes through the "&Ok" access key, so this also covers the keyboard way to submit.
    drive::accessKey(&w, 'O');
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Submission Information Validation");
    EXPECT_EQ(drive::lines(boxes->shown[0].text),
              "The submission screen is missing some required fields.\n\nA valid submission date must be entered.");
    // An impossible date is emptied when the box is left, and refused the same way.
    drive::type(txtSubmitDate(), "02/30/2026");
    // The click takes the focus out of the date box, which empties the impossible date before OK
    // checks it; OK then sees a missing date and shows the second box.
    drive::click(button("cmdSubmit"));
    EXPECT_EQ(txtSubmitDate()->text(), "");
    EXPECT_EQ(boxes->shown.size(), 2u);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(fakes.rebuilds.empty());
    EXPECT_TRUE(fakes.prints.empty());
    EXPECT_EQ(stamp(report), "NULL|NULL|NULL");
}

TEST_F(SubmitWindow, EnterAndEscapeNeitherFileNorClose)
{
    auto& w = open();
    // All three fields are filled, so an Enter that reached the OK button would really file the
    // report and show up in the stamp.
    fill(kQ1, "PRINT FULL REPORT", "06/15/2026");
    drive::pressEnter(&w);
    drive::pressEscape(&w);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(fakes.rebuilds.empty());
    EXPECT_EQ(stamp(report), "NULL|NULL|NULL");
    // The access key still closes the window, which shows that keystrokes do arrive and that
    // Escape is ignored on purpose.
    drive::accessKey(&w, 'C');
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(stamp(report), "NULL|NULL|NULL");
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(SubmitWindow, OkWithoutAReportOrAMethodDoesNothingAtAll)
{
    auto& w = open();
    drive::type(txtSubmitDate(), "06/15/2026");
    // Only the date is present here; the next click adds a method but still has no report. Neither
    // shows a box, unlike a missing date when report and method are both chosen.
    drive::click(button("cmdSubmit"));
    drive::choose(cboMethod(), "SAVE TO FILE");
    drive::click(button("cmdSubmit"));
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    // A fresh window is needed to drop the method chosen above, so that the report can be tested
    // without one.
    window.reset();

    open();
    drive::choose(cboReport(), kQ1);
    // Both method and date are missing now, and still no box appears: the silent stop for a
    // missing method comes before the complaint about the date.
    drive::click(button("cmdSubmit"));
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(fakes.rebuilds.empty());
    EXPECT_TRUE(fakes.exports.empty());
    (void)w;
}

TEST_F(SubmitWindow, TheDateBoxTakesDateCharactersAndNormalisesWhenLeft)
{
    open();
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Dashes and dots serve as separators, and single digits are padded. In the third case the
    // letters are dropped as they are typed, leaving 12/31/2025. The last has no month 13, so the
    // box ends up empty.
    const Case cases[] = {{"1-2-2026", "01/02/2026"}, {"6.15.2026", "06/15/2026"}, {"ab12/3x1/2025", "12/31/2025"},
                          {"13/45/2026", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        drive::retype(txtSubmitDate(), c.typed);
        // The text is normalised when the focus leaves the box, so it is read only after moving to
        // another control.
        drive::leaveTo(cboMethod());
        EXPECT_EQ(txtSubmitDate()->text(), c.shown);
    }
    // Entering the box selects what it holds.
    drive::retype(txtSubmitDate(), "06/15/2026");
    // The focus has to be elsewhere first; setting it on a box that already has it would bring no
    // focus event and select nothing.
    drive::leaveTo(cboMethod());
    txtSubmitDate()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(txtSubmitDate()->selectedText(), "06/15/2026");
}

}
