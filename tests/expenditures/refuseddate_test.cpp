// A day an entry window refuses, with its box on screen as a person sees it: one box for one
// refusal, however the save and the box's OK are pressed, the focus back in the date box, and the
// entry saved once a good day is typed there.
#include "AssistiveTool.h"
#include "ExpenditureFixture.h"
#include "ShownBoxes.h"

#include <QApplication>
#include <QMessageBox>

using namespace twtest;
using Press = ShownBoxes::Press;

namespace {

class RefusedDate : public ExpenditureFixture {
protected:
    void SetUp() override
    {
        ExpenditureFixture::SetUp();
        // Four-year cycles ending 2024: 12/31/9999 lies in a cycle that ends after 12/31/9999.
        committeeIs({{"election_cycle_length", 4}, {"last_election_year", 2024}});
        ann = addPerson("ANN", "LEE");
    }
    // What a press of `save` sets going has run: a screen reader's press clicks 100 ms after it is
    // asked, a box comes and its OK is pressed; then a moment more for a box that comes again.
    void settleAfter(QAbstractButton* save) const
    {
        assist::settle([&] {
            return !save->isDown() && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) && !boxes->shown.empty();
        });
        assist::settle();
    }
    static const char* name(Press p)
    {
        return p == Press::Mouse ? "OK clicked" : p == Press::Return ? "Return on OK" : "OK pressed by a screen reader";
    }
    long ann = 0;
};

// Save pressed by a screen reader with the date box still holding the day: the box that the date
// box's leaving brings is the one answer, whichever way its OK is pressed.
TEST_F(RefusedDate, EveryEntryWindowRefusesADayWithOneBoxAndSavesOnceItIsMended)
{
    const long savings = account("SAV", {{"account_type", "SAVINGS"}, {"account_number", "5678"}});
    const long fair = addName("SPRING FAIR", true, {{"name_type_code", "EVT"}});
    struct Case {
        const char* window;
        const char* idProperty;
        long id;
        const char* table;
        const char* dateBox;
        const char* column;
        const char* good;   // typed to mend it
        const char* stored;
    };
    const Case cases[] = {
        {"frmReceipt", "ReceiptID", storedReceipt({{"Name_ID", ann}, {"payment_form", "CHK"}, {"account_link", checking},
                                                  {"Account_Code", "CHK"}}),
         "receipts", "txtDate", "trans_date", "04/12/2010", "2010-04-12"},
        {"frmExpenditure", "ExpenditureID", storedExpenditure(), "expenditures", "txtDate", "trans_date", "04/12/2010",
         "2010-04-12"},
        {"frmDebt", "DebtID",
         addRow("debts", {{"Name_ID", printer}, {"type_code", "BY"}, {"start_date", "2010-03-10"},
                          {"Description", "CAMPAIGN SIGNS"}, {"begin_balance", dollars("0")},
                          {"amount_incurred", dollars("0")}, {"amount_paid", dollars("0")}, {"End_balance", dollars("0")}}),
         "debts", "txtStartDate", "start_date", "04/12/2010", "2010-04-12"},
        {"frmTransfer", "TransferID",
         addRow("transfers", {{"Account_from_link", checking}, {"Account_from_code", "CHK"}, {"account_to_link", savings},
                              {"account_to_code", "SAV"}, {"Amount", dollars("10")}, {"trans_date", "2010-03-10"}}),
         "transfers", "txtDate", "trans_date", "04/12/2010", "2010-04-12"},
        {"frmGnS", "GnSID",
         addRow("gns", {{"Name_ID", fair}, {"event_name", "SPRING FAIR"}, {"start_date", "2006-03-10"},
                        {"Attendance", 120}, {"Description", "DINNER AND RAFFLE"}, {"Amount", dollars("150")}}),
         "gns", "txtStartDate", "start_date", "04/12/2006", "2006-04-12"},
        {"frmExemptSale", "ExemptSaleID",
         addRow("exempt_sales", {{"Plan_desc", "T-SHIRTS"}, {"start_date", "2026-05-01"}, {"end_date", "2026-05-31"}}),
         "exempt_sales", "txtStartDate", "start_date", "05/04/2026", "2026-05-04"},
    };
    for (const Case& c : cases) {
        for (const Press press : {Press::Mouse, Press::Return, Press::Assistive}) {
            SCOPED_TRACE(QString("%1, %2").arg(c.window, name(press)).toStdString());
            exec(QString("UPDATE %1 SET %2 = '2000-01-01' WHERE unique_id = ?").arg(c.table, c.column), {c.id});
            installShownBoxes(boxes)->press = press;
            bool closed = false;
            open(c.window, {{c.idProperty, qlonglong(c.id)}}, 2, [&](QDialog& d) {
                QLineEdit* date = box(d, c.dateBox);
                drive::retype(date, "12/31/9999");
                boxes->clear();
                assist::ask(button(d, "cmdAddClose"));
                settleAfter(button(d, "cmdAddClose"));
                ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
                EXPECT_EQ(boxes->shown[0].text, "A valid date must be entered.");
                EXPECT_TRUE(date->hasFocus()) << "the date box can be reached to mend the date";
                EXPECT_TRUE(d.isVisible());

                boxes->clear();
                drive::retype(date, c.good);
                drive::click(button(d, "cmdAddClose"));
                EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
                closed = !d.isVisible();
                if (!closed)
                    drive::click(button(d, "cmdCancel"));
            });
            EXPECT_TRUE(closed) << "the mended entry was saved";
            EXPECT_EQ(count(c.table, QString("unique_id = ? AND %1 = ?").arg(c.column), {c.id, c.stored}), 1)
                << "the good day is stored";
        }
    }
}

// A new treasurer's receipt: contributor, amount, payment and account typed, then a date no cycle
// can carry, and Add Exist pressed, by a screen reader or with the mouse. One box each time; the
// date mended in its box, Add Exist stores the receipt and the next entry keeps the contributor.
TEST_F(RefusedDate, AReceiptRefusedForItsDateIsStoredByAddExistOnceTheDateIsMended)
{
    for (const bool screenReader : {true, false}) {
        for (const Press press : {Press::Mouse, Press::Return, Press::Assistive}) {
            SCOPED_TRACE(QString("Add Exist %1, %2").arg(screenReader ? "pressed by a screen reader" : "clicked", name(press))
                             .toStdString());
            installShownBoxes(boxes)->press = press;
            const long before = count("receipts");
            openNew("GEN", [&](QDialog& d) {
                findName(d, ann);
                fillGeneral(d, "100", "03/10/2010", kChecking);
                QLineEdit* date = box(d, "txtDate");
                drive::retype(date, "12/31/9999");
                boxes->clear();
                if (screenReader)
                    assist::ask(button(d, "cmdAddExist"));
                else
                    drive::click(button(d, "cmdAddExist"));
                settleAfter(button(d, "cmdAddExist"));
                ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
                EXPECT_EQ(boxes->shown[0].title, "Receipt Information Validation");
                EXPECT_EQ(boxes->shown[0].text, "A valid date must be entered.");
                EXPECT_TRUE(date->hasFocus());
                EXPECT_EQ(count("receipts"), before);

                boxes->clear();
                drive::retype(date, "04/12/2010");
                drive::click(button(d, "cmdAddExist"));
                EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
                EXPECT_EQ(count("receipts"), before + 1);
                EXPECT_EQ(count("receipts", "Name_ID = ? AND trans_date = '2010-04-12'", {ann}), before + 1);
                EXPECT_TRUE(box(d, "txtDate")->text().isEmpty()) << "the next entry";
                drive::click(button(d, "cmdCancel"));
            });
        }
    }
}

}
