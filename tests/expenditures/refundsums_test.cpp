// A refund typed in the receipt window (of an expenditure) or in the expenditure window (of a
// receipt) shows its name's sums to date as the books give them once it is stored, whatever the
// order in which the treasurer fills its boxes: the refund of $75.00 comes off the $1,200.00 it
// refunds (and the $40.00 beside it stays), $1,165.00 while typed and once stored.
#include "ExpenditureFixture.h"
#include "TransactionWindows.h"

#include <QPlainTextEdit>

using namespace twtest;
using drive::click;

namespace {

class RefundSums : public ExpenditureFixture {
protected:
    void SetUp() override
    {
        ExpenditureFixture::SetUp();
        TransactionWindows::Register();   // the real link picker
    }
    static QString panel(QDialog& d) { return drive::lines(child<QPlainTextEdit>(&d, "txtTotal")->toPlainText()); }
    // The panel's three sums (its last three lines).
    static QString sums(QDialog& d)
    {
        const QStringList lines = panel(d).split(u'\n');
        return lines.mid(lines.size() - 3).join(u'\n');
    }
};

// What the treasurer does, one step at a time.
enum class Step { Name, Link, Amount, Date, Refund };

struct Window {
    const char* what;
    const char* other;        // the type the window opens on when the refund is chosen later
    const char* refund;       // the refund's entry in the type box
    const char* refunded;     // the side of the books refunded
};
const Window kWindows[] = {
    {"the receipt window", "GEN", "REFUND OF AN EXPENDITURE", "expenditures"},
    {"the expenditure window", "OPER", "REFUND", "receipts"},
};

TEST_F(RefundSums, TheTypedSumsAreTheStoredOnesInAnyOrder)
{
    struct Order {
        const char* what;
        bool refundFirst;   // the window opens on the refund; else on the other type, the refund chosen at Step::Refund
        std::vector<Step> steps;
    };
    const Order orders[] = {
        {"the link first", true, {Step::Link, Step::Amount, Step::Date}},
        {"the name, the amount and the date, the link last", true, {Step::Name, Step::Amount, Step::Date, Step::Link}},
        {"the name, the date and the amount, the link last", true, {Step::Name, Step::Date, Step::Amount, Step::Link}},
        {"the amount, the link, the date last", true, {Step::Name, Step::Amount, Step::Link, Step::Date}},
        {"typed as another type, then the refund and its link", false,
         {Step::Name, Step::Amount, Step::Date, Step::Refund, Step::Link}},
    };
    int n = 0;
    for (const Window& w : kWindows) {
        for (const Order& o : orders) {
            SCOPED_TRACE(std::string(w.what) + ": " + o.what);
            const bool receiptWindow = QLatin1String(w.refunded) == QLatin1String("expenditures");
            const long who = addName(QString("ALDER SUPPLY %1").arg(++n), true, {{"name_type_code", "ORG"}});
            long refunded = 0;
            if (receiptWindow) {
                refunded = storedExpenditure({{"Name_ID", who}, {"Amount", dollars("1200")}, {"trans_date", "2026-06-01"}});
                storedExpenditure({{"Name_ID", who}, {"Amount", dollars("40")}, {"trans_date", "2026-06-02"}});
            } else {
                refunded = storedReceipt({{"Name_ID", who}, {"Amount", dollars("1200")}, {"trans_date", "2026-06-01"}});
                storedReceipt({{"Name_ID", who}, {"Amount", dollars("40")}, {"trans_date", "2026-06-02"}});
            }
            QString typed;
            const auto drive = [&](QDialog& d) {
                for (Step s : o.steps) {
                    switch (s) {
                    case Step::Name: findName(d, who); break;
                    case Step::Link: linkThrough(d, refunded); break;
                    case Step::Amount:
                        drive::type(box(d, "txtAmount"), "75");
                        drive::leaveTo(list(d, "cboFormOfPayment"));
                        break;
                    case Step::Date:
                        drive::type(box(d, "txtDate"), "6/10/2026");
                        drive::leaveTo(list(d, "cboFormOfPayment"));
                        break;
                    case Step::Refund: drive::choose(list(d, "cboType"), w.refund); break;
                    }
                }
                // What the sums do not depend on.
                drive::choose(list(d, "cboFormOfPayment"), "CHECK");
                drive::type(box(d, "txtPaymentNumber"), "3001");
                drive::choose(list(d, "cboAccount"), kChecking);
                drive::type(box(d, "txtPurpose"), "RETURNED");
                if (!receiptWindow)
                    tick(d, "L");
                typed = sums(d);
                boxes->clear();
                click(button(d, "cmdAddClose"));
                EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
            };
            if (receiptWindow)
                openNew(o.refundFirst ? "RFND" : w.other, drive);
            else
                openNewExpenditure(o.refundFirst ? "RFND" : w.other, drive);
            EXPECT_TRUE(typed.startsWith("Sum to Date (Election Cycle): $1,165.00\n")) << typed.toStdString();
            const char* table = receiptWindow ? "receipts" : "expenditures";
            const long id = newestKey(table);
            ASSERT_EQ(scalar(QString("SELECT %1 FROM %2 WHERE unique_id = ?")
                                 .arg(receiptWindow ? "expenditure_link" : "receipt_link", table),
                             {id})
                          .toLong(),
                      refunded);
            QString stored;
            const auto look = [&](QDialog& d) {
                stored = sums(d);
                click(button(d, "cmdCancel"));
            };
            if (receiptWindow)
                openStored(id, 2, look);
            else
                openExpenditure(id, 2, look);
            EXPECT_EQ(typed, stored);
        }
    }
}

// A loan's interest counts among its lender's expenditures, its repayment does not: a type changed
// between the two, the loan kept, sums the entry as the new type, as the books will once it is
// stored.
TEST_F(RefundSums, ATypeChangedWithinItsKindOfLinkSumsAsTheNewType)
{
    struct Case {
        const char* from;
        const char* to;          // its entry in the type box
        const char* typedCycle;  // the lender's election cycle once changed
    };
    const Case cases[] = {
        {"INTR", "LOAN REPAYMENT", "$40.00"},
        {"LNRP", "INTEREST PAYMENT ON A LOAN", "$70.00"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        const long bank = addName(QString("ALDER BANK %1").arg(++n), true, {{"name_type_code", "FIN"}});
        const long loan = storedReceipt({{"Name_ID", bank}, {"type_code", "LOAN"}, {"Amount", dollars("5000")},
                                         {"trans_date", "2026-01-05"}});
        storedExpenditure({{"Name_ID", bank}, {"Amount", dollars("40")}, {"trans_date", "2026-06-02"}});
        QString typed;
        openNewExpenditure(c.from, [&](QDialog& d) {
            linkThrough(d, loan);
            drive::type(box(d, "txtAmount"), "30");
            drive::type(box(d, "txtDate"), "6/10/2026");
            drive::leaveTo(list(d, "cboFormOfPayment"));
            drive::choose(list(d, "cboType"), c.to);
            drive::choose(list(d, "cboFormOfPayment"), "CHECK");
            drive::type(box(d, "txtPaymentNumber"), "3001");
            drive::choose(list(d, "cboAccount"), kChecking);
            if (!purposes(d)->isHidden())
                tick(d, purposeCodes(d).value(0));   // interest is paid for a purpose
            typed = sums(d);
            boxes->clear();
            click(button(d, "cmdAddClose"));
            EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
        });
        EXPECT_TRUE(typed.startsWith(QString("Sum to Date (Election Cycle): %1\n").arg(c.typedCycle))) << typed.toStdString();
        const long id = newestKey("expenditures");
        ASSERT_EQ(expColumn(id, "receipt_link").toLong(), loan);
        openExpenditure(id, 2, [&](QDialog& d) {
            EXPECT_EQ(sums(d), typed);
            click(button(d, "cmdCancel"));
        });
    }
}

}
