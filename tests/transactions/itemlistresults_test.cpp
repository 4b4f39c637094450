// A plan's results within one report (the item list of kind 12, as the report editor opens it):
// the quantities sold and the three answers, written to one row per plan and report on OK.
#include "ItemListFixture.h"

#include <QApplication>

using namespace twtest;

namespace {

// Shared steps for a plan's results in one report. The accessors look their widget up through list
// at the moment of the call, so after another openResults they reach the window that is open then;
// a pointer kept from before it must not be reused.
class ItemListResults : public ItemListFixture {
protected:
    // The report editor's copy of a plan's items for one report.
    long reportItem(long reportID, long planID, const QString& desc, const Value& sold)
    {
        // The quantity is a Value rather than a number so that a test can leave it null, which
        // stands for an item nobody has counted yet. The returned key is what clickItem takes to
        // select the row.
        return insert("report_exempt_sale_item", {{"committee_id", committee}, {"Report_id", reportID},
                                                  {"original_exempt_sale_id", planID}, {"item_desc", desc},
                                                  {"quantity_sold", sold}});
    }
    frmItemList* openResults(long planID, long reportID, int mode = 2)
    {
        // The plan goes in as the list's own key and the report as OtherID. Both are plain
        // numbers, so swapping them would compile and open the wrong results.
        return openList(12, planID, mode, {{"OtherID", qlonglong(reportID)}, {"IsNewReport", false}, {"IsSelectable", true}});
    }
    QLineEdit* income() const { return child<QLineEdit>(list.get(), "txtExemptSaleIncome"); }
    QPlainTextEdit* comment(const char* name) const { return child<QPlainTextEdit>(list.get(), name); }
    QRadioButton* option(const char* name) const { return child<QRadioButton>(list.get(), name); }
    // The stored results of a plan in a report, or an empty recordset.
    tw::db::RecordsetPtr stored(long planID, long reportID)
    {
        // Both keys are needed: one plan has a row per report, and one report may hold several
        // plans. A caller that expects a row checks eof before reading fields.
        return query("SELECT * FROM comm_report_exempt_sale WHERE exempt_sale_id = ? AND Report_id = ?", {planID, reportID});
    }
};

TEST_F(ItemListResults, OkWritesOneRowForThePlanAndReportAndASecondOkChangesIt)
{
    // The test runs in two halves on the same plan and report: the first OK has to insert a row,
    // the second has to find that row and change it.
    const long p = plan(), r = report();
    reportItem(r, p, "PIES", 3);
    reportItem(r, p, "CAKES", 4);
    reportItem(r, p, "JAM", Value());   // nothing typed yet: adds nothing
    openResults(p, r);
    // The quantity left null shows as an empty cell, not as 0.
    EXPECT_EQ(column("Quantity"), QStringList({"3", "4", ""}));
    // Nothing stored yet: nothing chosen, nothing typed.
    for (const char* o : {"optConductedAccordingYes", "optConductedAccordingNo", "optExceedingPurchaseYes",
                          "optExceedingPurchaseNo"})
        EXPECT_FALSE(option(o)->isChecked()) << o;
    // OK can be pressed before anything is answered: neither the income nor the two questions are
    // required.
    EXPECT_TRUE(button("cmdOk")->isEnabled());
    drive::type(income(), "1234.5");
    // Just one of the two questions is answered, so the checks below also cover what an unanswered
    // one stores.
    drive::click(option("optExceedingPurchaseNo"));
    // The spies are attached before the click, since they count only what is emitted afterwards.
    // The sum of the two counts is 0 only if neither signal came.
    drive::SignalSpy complete(*list, "FormComplete"), cancel(*list, "FormCancel");
    drive::click(button("cmdOk"));
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(complete.count() + cancel.count(), 0) << "the report editor is answered nothing";

    ASSERT_EQ(count("comm_report_exempt_sale"), 1);
    auto rs = stored(p, r);
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value("Committee_id").toLong(), committee);
    // 3 + 4 + nothing = 7: the total comes from the listed quantities and is not typed anywhere.
    EXPECT_EQ(rs->value("Total_items").toLong(), 7);
    EXPECT_EQ(rs->value("Total_raised").toCurrency(), *Currency::parse(u"1234.5"));
    // No button was chosen for this question, yet the column holds false rather than null. That is
    // why the window shows No for it when it is opened again.
    EXPECT_FALSE(rs->value("Conducted_accordingly").toBool());
    EXPECT_TRUE(rs->value("Conducted_accordingly_comments").isNull());
    EXPECT_FALSE(rs->value("Exceeding_purchases").toBool());
    EXPECT_TRUE(rs->value("Exceeding_purchases_comments").isNull());

    // Opened again it shows them; what is changed replaces them in the same row.
    openResults(p, r);
    EXPECT_EQ(income()->text(), "$1,234.50");
    EXPECT_TRUE(option("optConductedAccordingNo")->isChecked());
    EXPECT_TRUE(option("optExceedingPurchaseNo")->isChecked());
    drive::click(option("optConductedAccordingYes"));
    // The blanks around the text are there to be trimmed: the stored comment is "AS PLANNED".
    drive::type(comment("txtConductedAccording"), "  AS PLANNED  ");
    // An emptied income must be stored as null, not as an amount of zero.
    drive::retype(income(), "");
    drive::click(button("cmdOk"));
    // Still one row after two saves; a second insert would make this 2.
    ASSERT_EQ(count("comm_report_exempt_sale"), 1);
    rs = stored(p, r);
    EXPECT_TRUE(rs->value("Total_raised").isNull());
    EXPECT_TRUE(rs->value("Conducted_accordingly").toBool());
    EXPECT_EQ(rs->value("Conducted_accordingly_comments").text(), "AS PLANNED");
    EXPECT_EQ(rs->value("Total_items").toLong(), 7);
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
}

// Two ways of leaving are tried on two reports: r has a stored row that must keep its values,
// fresh has none and must not gain one.
TEST_F(ItemListResults, CancelAndTheCloseBoxWriteNothing)
{
    const long p = plan(), r = report(), fresh = report("2026-07-01", "2026-09-30");
    reportItem(r, p, "PIES", 3);
    reportItem(fresh, p, "PIES", 5);
    insert("comm_report_exempt_sale", {{"Report_id", r}, {"Committee_id", committee}, {"exempt_sale_id", p},
                                       {"Total_items", 3}, {"Total_raised", money("90")}});
    for (const bool closeBox : {false, true}) {
        for (const long report : {r, fresh}) {
            openResults(p, report);
            // Something is changed in every round, so a window that saved on leaving would be
            // caught by the amount 5 or by a second row.
            drive::retype(income(), "5");
            drive::click(option("optConductedAccordingYes"));
            drive::SignalSpy cancel(*list, "FormCancel");
            if (closeBox)
                list->close();
            else
                drive::click(button("cmdClose"));
            // Leaving without OK is answered with one FormCancel, by the button and by the title
            // bar alike.
            EXPECT_EQ(cancel.count(), 1);
        }
    }
    ASSERT_EQ(count("comm_report_exempt_sale"), 1);
    // The 90 inserted above, not the 5 typed in the rounds.
    EXPECT_EQ(stored(p, r)->value("Total_raised").toCurrency(), *Currency::parse(u"90"));
    EXPECT_FALSE(stored(p, r)->value("Conducted_accordingly").toBool());
}

// Covers where the first values come from: a report's own row if it has one, otherwise the row of
// the latest other report. The items listed are those of the opened report in either case.
TEST_F(ItemListResults, AReportWithoutResultsOfItsOwnStartsFromTheLatestOtherReportsAndListsEachItemOnce)
{
    const long p = plan();
    const long first = report("2026-01-01", "2026-03-31"), second = report("2026-04-01", "2026-06-30");
    // The amendment has the same period as second but is created after it. Between two reports of
    // one period the newer one is preferred, which the last step of this test depends on.
    const long amendment = report("2026-04-01", "2026-06-30"), next = report("2026-07-01", "2026-09-30");
    for (const long rep : {first, second, amendment}) {
        reportItem(rep, p, "PIES", 3);
        reportItem(rep, p, "CAKES", 4);
    }
    // This item matters: a report with neither items nor results starts empty, so without it
    // nothing would be suggested for next.
    reportItem(next, p, "PIES", 3);
    // The two rows differ in amount, answer and comment, so the values on screen tell which report
    // they were taken from.
    auto results = [&](long rep, const char* raised, bool conducted, const char* comments) {
        insert("comm_report_exempt_sale", {{"Report_id", rep}, {"Committee_id", committee}, {"exempt_sale_id", p},
                                           {"Total_items", 7}, {"Total_raised", money(raised)},
                                           {"Conducted_accordingly", conducted}, {"Conducted_accordingly_comments", comments}});
    };
    results(first, "100", false, "LATE START");
    results(second, "250", true, "AS PLANNED");

    // The amendment has none: the latest other report's show, and its own items once each.
    openResults(p, amendment);
    // PIES is stored four times for this plan, once per report. A list not limited to the opened
    // report would repeat it.
    EXPECT_EQ(column("Name"), QStringList({"PIES", "CAKES"}));
    EXPECT_EQ(income()->text(), "$250.00");
    EXPECT_TRUE(option("optConductedAccordingYes")->isChecked());
    EXPECT_EQ(comment("txtConductedAccording")->toPlainText(), "AS PLANNED");
    // OK without touching anything turns the suggested values into a row of the amendment's own.
    drive::click(button("cmdOk"));
    auto rs = stored(p, amendment);
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value("Total_items").toLong(), 7);
    EXPECT_EQ(rs->value("Total_raised").toCurrency(), *Currency::parse(u"250"));
    // The two rows inserted above plus the amendment's new one; the row the values came from is
    // still there.
    EXPECT_EQ(count("comm_report_exempt_sale"), 3);

    // A report with results of its own shows its own.
    openResults(p, first);
    EXPECT_EQ(drive::rowCount(rows()), 2);
    EXPECT_EQ(income()->text(), "$100.00");
    EXPECT_TRUE(option("optConductedAccordingNo")->isChecked());
    // Left by Close, so the first report's row stays as inserted.
    drive::click(button("cmdClose"));

    // A report of a later period starts from the amendment, the newest of the latest period.
    exec("UPDATE comm_report_exempt_sale SET Total_raised = ? WHERE Report_id = ?", {money("275"), amendment});
    // The amendment had copied 250 from second, so its amount was changed to 275 to tell the two
    // apart.
    openResults(p, next);
    EXPECT_EQ(income()->text(), "$275.00");
}

TEST_F(ItemListResults, TheIncomeTakesOnlyAnAmountAndShowsItAsMoney)
{
    const long p = plan(), r = report();
    reportItem(r, p, "PIES", 3);
    openResults(p, r);
    struct Case {
        const char* typed;
        const char* shown;
    };
    // The letters of "ab$c7" are dropped and leave 7; a "$" without digits ends as an empty box.
    // The minus sign stays behind the dollar sign, giving "$-5.00".
    for (const Case c : {Case{"1234.5", "$1,234.50"}, Case{"-5", "$-5.00"}, Case{"ab$c7", "$7.00"}, Case{"$", ""}}) {
        drive::retype(income(), "");
        drive::type(income(), c.typed);
        // The amount is formatted when the box is left, so it has to lose the focus before its
        // text is read.
        drive::leave(income());
        EXPECT_EQ(income()->text(), c.shown) << c.typed;
    }
}

TEST_F(ItemListResults, ResultsOnlyLookedAtCannotBeChangedOrWritten)
{
    const long p = plan(), r = report();
    reportItem(r, p, "PIES", 3);
    insert("comm_report_exempt_sale", {{"Report_id", r}, {"Committee_id", committee}, {"exempt_sale_id", p},
                                       {"Total_items", 3}, {"Total_raised", money("90")}});
    // IsSelectable must make no difference here: mode 3 alone decides that nothing can be changed.
    for (const bool selectable : {true, false}) {
        openList(12, p, 3, {{"OtherID", qlonglong(r)}, {"IsSelectable", selectable}});
        EXPECT_TRUE(button("cmdOk")->isHidden());
        EXPECT_EQ(button("cmdClose")->text(), "&Close");
        // The answers are checked through their frames: disabling a frame disables the radio
        // buttons inside it.
        for (const char* name : {"txtExemptSaleIncome", "fraConductedAccording", "txtConductedAccording",
                                 "fraExceedingPurchase", "txtExceedingPurchase"})
            EXPECT_FALSE(child<QWidget>(list.get(), name)->isEnabled()) << name;
        EXPECT_EQ(income()->text(), "$90.00");
        // With the row removed behind the window's back, a write on closing would show as a new
        // row. The count of 0 below proves there was none.
        exec("DELETE FROM comm_report_exempt_sale");
        drive::click(button("cmdClose"));
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(count("comm_report_exempt_sale"), 0);
        // Put back for the next round, which again expects to read $90.00.
        insert("comm_report_exempt_sale", {{"Report_id", r}, {"Committee_id", committee}, {"exempt_sale_id", p},
                                           {"Total_items", 3}, {"Total_raised", money("90")}});
    }
}

TEST_F(ItemListResults, AResultsSaveThatFailsKeepsTheWindowOpen)
{
    const long p = plan(), r = report();
    reportItem(r, p, "PIES", 3);
    // The trigger refuses the insert with an error, so the save fails in the database after the
    // window has accepted the input.
    exec("CREATE TRIGGER refuse_results BEFORE INSERT ON comm_report_exempt_sale BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    openResults(p, r);
    drive::type(income(), "40");
    drive::click(button("cmdOk"));
    // One box for the one failure. The window stays open with the typed amount, and closing it
    // afterwards does not try the save again.
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving unknown list.\r\n")) << boxTexts().toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmItemList.SaveCommReportExemptSale]")) << boxTexts().toStdString();
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(income()->text(), "$40.00");
    drive::click(button("cmdClose"));
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(count("comm_report_exempt_sale"), 0);
}

TEST_F(ItemListResults, AQuantityEditedInTheDetailWindowIsCountedAndWhatWasTypedStays)
{
    const long p = plan(), r = report();
    const long pies = reportItem(r, p, "PIES", 3);
    reportItem(r, p, "CAKES", 4);
    openResults(p, r);
    drive::type(income(), "99");
    drive::click(option("optExceedingPurchaseYes"));
    // The edit button works on the selected item, so the row is selected first.
    clickItem(pies);
    // The last function opens the detail window and the middle one works in it while it is open;
    // control comes back here once it has closed.
    drive::nested(*dialogs, "frmItemInfo",
                  [](QDialog& d) {
                      drive::showActive(&d);
                      drive::retype(child<QLineEdit>(&d, "txtESCountReport"), "10");
                      drive::click(child<QPushButton>(&d, "cmdOk"));
                  },
                  [&] { drive::click(button("cmdEdit")); });
    drive::showActive(list.get());
    EXPECT_EQ(column("Quantity"), QStringList({"10", "4"}));
    // The rows were read again to show the 10, but the unsaved income and answer were not replaced
    // by stored values.
    EXPECT_EQ(income()->text(), "$99.00");
    EXPECT_TRUE(option("optExceedingPurchaseYes")->isChecked());
    drive::click(button("cmdOk"));
    auto rs = stored(p, r);
    ASSERT_FALSE(rs->eof());
    // 10 + 4: the total uses the edited quantity.
    EXPECT_EQ(rs->value("Total_items").toLong(), 14);
    EXPECT_TRUE(rs->value("Exceeding_purchases").toBool());
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
}

}

// The results row must be found without the help of any item row, and an OK on the empty list must
// write back what was shown.
TEST_F(ItemListResults, StoredResultsOfAReportWithNoItemsListedShowAndSurviveOk)
{
    const long p = plan(), r = report();
    insert("comm_report_exempt_sale", {{"Report_id", r}, {"Committee_id", committee}, {"exempt_sale_id", p},
                                       {"Total_items", 0}, {"Total_raised", money("90")}, {"Conducted_accordingly", true},
                                       {"Conducted_accordingly_comments", "ALL SOLD AT THE FAIR"}});
    openResults(p, r);
    EXPECT_EQ(drive::cells(rows(), 2), QStringList());
    EXPECT_EQ(income()->text(), "$90.00");
    EXPECT_TRUE(option("optConductedAccordingYes")->isChecked());
    drive::click(button("cmdOk"));
    ASSERT_EQ(count("comm_report_exempt_sale"), 1);
    auto rs = stored(p, r);
    EXPECT_EQ(rs->value("Total_raised").toCurrency(), *Currency::parse(u"90"));
    EXPECT_TRUE(rs->value("Conducted_accordingly").toBool());
    EXPECT_EQ(rs->value("Conducted_accordingly_comments").text(), "ALL SOLD AT THE FAIR");

    // A later report with no items and no results of its own starts empty: another report's
    // results are not suggested for it.
    openResults(p, report("2026-07-01", "2026-09-30"));
    // The other report's 90 is stored for the same plan, so an empty box shows that it was
    // deliberately not offered.
    EXPECT_EQ(income()->text(), "");
    for (const char* o : {"optConductedAccordingYes", "optConductedAccordingNo"})
        EXPECT_FALSE(option(o)->isChecked()) << o;
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
}
