// Every window the program opens, closed with the keyboard focus left in each of its boxes: the
// window's Cancel or Close pressed (or its close box, where it has neither) while the box keeps the
// focus and no window is active, as a desktop may leave it, and the window destroyed at once, as
// its owner lets it go. Once closed at once, once after its OK was refused (every box holding a day
// no calendar has). No close runs a box's rules on the half-destroyed window: the run goes on, the
// main window with it.
#include "CurrentCommittee.h"
#include "DataWindow.h"
#include "EntryRoadFixture.h"
#include "WindowRegistry.h"
#include "clsComment.h"
#include "frmCommittee.h"
#include "modGlobal.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>

using tw::Currency;

namespace {

// Adds a set of book rows, then opens each listed window again and again, each time to close it
// with the focus in the next of its boxes. boxesOf finds the boxes, bringToFront raises the tab a
// box lies on and shownButton picks the button to press. A close ends the window, so no widget
// pointer outlives a pass: the running index alone is carried over to a newly made window. The
// inherited message box record is cleared between passes, and a count of the closes at the end
// shows that the loops did find boxes.
class WindowClose : public twtest::EntryRoadFixture {
protected:
    // The boxes a person can put the focus in: shown (a tab not in front counts), enabled, taking
    // the focus; text boxes, lists and drop-downs.
    static QList<QWidget*> boxesOf(QWidget* window)
    {
        // This local list hides the fixture's member of the same name, which records the message
        // boxes shown and is what the test clears.
        QList<QWidget*> boxes;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // isHidden is asked and not isVisible, because a box on a tab page behind is not
            // visible yet was never hidden itself, and it has to stay in the list.
            if (w->isWindow() || w->isHidden() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus)
                continue;
            const bool box = qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QComboBox*>(w)
                             || qobject_cast<QAbstractItemView*>(w);
            // The line edit inside an editable drop-down is left out, since the drop-down already
            // stands for it and would otherwise be counted twice.
            if (!box || (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget())))
                continue;
            bool shown = true;
            // A hidden parent rules the box out, except where that parent is a page of a stacked
            // widget: the stack hides its pages other than the current one, and bringToFront can
            // raise such a page if it is a tab.
            for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
                if (p->isHidden() && !qobject_cast<QStackedWidget*>(p->parentWidget()))
                    shown = false;
            if (shown)
                boxes << w;
        }
        return boxes;
    }
    // The tab that holds the box comes to the front.
    static void bringToFront(QWidget* box)
    {
        // Climbs from the box to the window. A tab widget keeps its pages in a stacked widget of
        // its own, so p is the page itself when both casts succeed, which is what setCurrentWidget
        // needs. The climb goes on after a hit, so that tabs within tabs are raised too.
        for (QWidget* p = box; p; p = p->parentWidget())
            if (auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget()))
                if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                    tabs->setCurrentWidget(p);
    }
    static QAbstractButton* shownButton(QWidget* window, std::initializer_list<const char*> names)
    {
        // The order of the names is the order of preference: the first button that is both visible
        // and enabled wins, and nullptr tells the caller that the window has none.
        for (const char* name : names)
            if (auto* b = window->findChild<QAbstractButton*>(QString::fromLatin1(name)); b && b->isVisible() && b->isEnabled())
                return b;
        return nullptr;
    }
};

TEST_F(WindowClose, NoWindowEndsTheProgramWhereverItsFocusIsLeft)
{
    auto main = startWithParty(false);
    modGlobal::gComment = std::make_shared<clsComment>();   // as the program's start makes it
    const long c = CurrentCommittee::ID();
    const long account = long(scalar("SELECT unique_id FROM comm_account").toLong());
    const long ann = addPerson("ANN", "LEE", {{"name_type_code", "IND"}});
    const long printer = addName("ALDER PRINTING", true, {{"name_type_code", "ORG"}});
    const long fair = addName("SPRING FAIR", true, {{"name_type_code", "EVT"}});
    // Payment columns shared by the receipt and the expenditure, merged into both rows below.
    const Cols paid{{"payment_form", "CHK"}, {"payment_number", "1001"}, {"Account_Code", "CHK1"}, {"account_link", account}};
    Cols receiptCols{{"type_code", "GEN"}, {"Name_ID", ann}, {"Amount", Currency::fromDollars(50)}, {"trans_date", "2026-05-16"}};
    merge(receiptCols, paid);
    const long receipt = addBookRow("receipts", c, receiptCols);
    Cols expenditureCols{{"type_code", "OPER"}, {"Name_ID", printer}, {"Amount", Currency::fromDollars(40)},
                         {"trans_date", "2026-05-17"}, {"purpose_type_codes", "K"}};
    merge(expenditureCols, paid);
    const long expenditure = addBookRow("expenditures", c, expenditureCols);
    const long debt = addBookRow("debts", c, {{"Name_ID", printer}, {"type_code", "BY"}, {"start_date", "2026-04-15"},
                                              {"Description", "YARD SIGNS"}, {"begin_balance", Currency::fromDollars(100)},
                                              {"End_balance", Currency::fromDollars(100)}});
    // The item hangs on the debt through debt_id, so that the item windows below can be opened
    // with the debt as their LinkID and this row as their ItemID.
    const long item = addBookRow("debts_incurred_items", c, {{"debt_id", debt}, {"Name_ID", printer}, {"trans_date", "2026-05-20"},
                                                             {"Amount", Currency::fromDollars(40)}, {"purpose_type_codes", "A"}});
    const long event = addBookRow("gns", c, {{"Name_ID", fair}, {"event_name", "SPRING FAIR"}, {"start_date", "2006-05-16"},
                                             {"Description", "DINNER"}, {"Attendance", 100}});
    const long plan = addBookRow("exempt_sales", c, {{"Plan_desc", "BAKE SALE"}, {"start_date", "2026-05-01"},
                                                     {"end_date", "2026-05-31"}, {"Account_Code", "CHK1"}, {"approved", true}});
    const long quarter = addFlaggedReport(c, {{"report_year", 2026}, {"Sub_type_code", "QTR2"}, {"Sub_type_desc", "SECOND QUARTER"},
                                              {"schedule_code", "S"}, {"start_date", "2026-04-01"}, {"end_date", "2026-06-30"}});
    const qlonglong C = c;
    // A window has one row for each set of properties it is opened with: frmReceipt comes three
    // times, in mode 2 and mode 3 on the saved receipt and in mode 1 without one. A row that names
    // a record needs that record added above.
    const std::pair<const char*, tw::WindowProperties> windows[] = {
        {"frmReceipt", {{"ReceiptID", qlonglong(receipt)}, {"Mode", 2}, {"CommitteeID", C}}},
        {"frmReceipt", {{"Mode", 1}, {"CommitteeID", C}}},
        {"frmReceipt", {{"ReceiptID", qlonglong(receipt)}, {"Mode", 3}, {"CommitteeID", C}}},
        {"frmExpenditure", {{"ExpenditureID", qlonglong(expenditure)}, {"Mode", 2}, {"CommitteeID", C}}},
        {"frmExpenditure", {{"Mode", 1}, {"CommitteeID", C}}},
        {"frmDebt", {{"DebtID", qlonglong(debt)}, {"NameID", qlonglong(printer)}, {"Mode", 2}, {"CommitteeID", C}}},
        {"frmDebt", {{"Mode", 1}, {"CommitteeID", C}}},
        {"frmDebt", {{"DebtID", qlonglong(debt)}, {"NameID", qlonglong(printer)}, {"Mode", 3}, {"CommitteeID", C}}},
        {"frmTransfer", {{"Mode", 1}, {"CommitteeID", C}}},
        {"frmGnS", {{"GnSID", qlonglong(event)}, {"NameID", qlonglong(fair)}, {"Mode", 2}, {"CommitteeID", C}}},
        {"frmGnS", {{"Mode", 1}, {"CommitteeID", C}}},
        {"frmExemptSale", {{"ExemptSaleID", qlonglong(plan)}, {"Mode", 2}, {"CommitteeID", C}}},
        {"frmExemptSale", {{"Mode", 1}, {"CommitteeID", C}}},
        {"frmLendingInstitution", {{"Mode", 1}}},
        {"frmNameAddress", {{"Name_ID", qlonglong(ann)}, {"Mode", 2}}},
        {"frmNameList", {{"Mode", 1}}},
        {"frmCommitteeInfo", {{"Mode", 2}, {"OrgID", C}, {"OrgType", QString("C")}, {"EffectiveChangeDate", QString("05/01/2026")}}},
        {"frmAccount", {{"Mode", 1}, {"OrgID", C}}},
        {"frmCandidate", {{"Mode", 1}, {"OrgID", C}}},
        {"frmOfficer", {{"Mode", 1}, {"OrgID", C}}},
        {"frmConnectedOrg", {{"Mode", 1}, {"OrgID", C}}},
        {"frmTavID", {{"Mode", 1}}},
        {"frmItemInfo", {{"Mode", 2}, {"CommitteeID", C}, {"LinkID", qlonglong(debt)}, {"ItemID", qlonglong(item)}, {"ItemType", 2},
                         {"OtherID", qlonglong(printer)}}},
        {"frmItemInfo", {{"Mode", 1}, {"CommitteeID", C}, {"LinkID", qlonglong(plan)}, {"ItemType", 11}}},
        {"frmItemInfo", {{"Mode", 1}, {"CommitteeID", C}, {"LinkID", qlonglong(receipt)}, {"ItemType", 4}}},
        {"frmItemInfo", {{"Mode", 1}, {"CommitteeID", C}, {"ItemType", 9}}},
        {"frmItemInfo", {{"Mode", 1}, {"CommitteeID", C}, {"ItemType", 10}}},
        {"frmItemList", {{"Mode", 2}, {"CommitteeID", C}, {"LinkID", qlonglong(debt)}, {"ItemType", 2}, {"IsSelectable", false}}},
        {"frmItemList", {{"Mode", 2}, {"CommitteeID", C}, {"LinkID", qlonglong(plan)}, {"ItemType", 12},
                         {"OtherID", qlonglong(quarter)}, {"IsSelectable", true}}},
        {"frmTransLink", {{"Mode", 1}, {"CommitteeID", C}, {"TransType", 3}}},
        {"frmTransLink", {{"Mode", 1}, {"CommitteeID", C}, {"TransType", 1}}},
        {"frmTransList", {{"Mode", 2}, {"CommitteeID", C}, {"TransType", 1}}},
        {"frmTransList", {{"Mode", 2}, {"CommitteeID", C}, {"TransType", 3}}},
        {"frmElectionInfo", {{"Mode", 1}, {"CommitteeID", C}}},
        {"frmElectionList", {{"Mode", 2}, {"CommitteeID", C}}},
        {"frmAuditList", {{"CommitteeID", C}, {"ReportID", qlonglong(quarter)}}},
        {"frmSummary07", {{"Mode", 2}}},
        {"frmSummaryOld", {{"Mode", 2}}},
        {"frmReportInfo", {{"Mode", 2}, {"CommitteeID", C}, {"ReportID", qlonglong(quarter)}, {"FormType", QString("DIS")}}},
        {"frmReportInfo", {{"Mode", 1}, {"CommitteeID", C}, {"FormType", QString("DIS")}}},
        {"frmReportList", {{"Mode", 2}, {"CommitteeID", C}}},
        {"frmReportAccountInfo", {{"Mode", 2}, {"AccountID", qlonglong(account)}, {"ReportID", qlonglong(quarter)}}},
        {"frmReportExport", {{"CommitteeID", C}, {"ReportID", qlonglong(quarter)}}},
        {"frmSubmit", {}},
        {"frmFormList", {}},
        {"frmMiscEntry", {{"Mode", 1}, {"EntryType", 7}}},
        {"frmComment", {{"Mode", 1}}},
    };
    // Counts the closes over all windows and both rounds, for the check at the end.
    int closed = 0;
    for (const auto& [name, props] : windows) {
        for (const bool refusedFirst : {false, true}) {
            // The loop has no bound of its own and ends at a break. A window with three boxes is
            // made four times in a round: passes 0, 1 and 2 each close it, and pass 3 finds no box
            // at that index and stops.
            for (int at = 0;; ++at) {
                std::unique_ptr<QObject> made = tw::windows().create(QString::fromLatin1(name), props, main.get());
                auto* window = qobject_cast<QWidget*>(made.get());
                ASSERT_TRUE(window) << name;
                // Windows built on DataWindow are loaded before they are shown; the others are
                // shown as they were created.
                if (auto* data = qobject_cast<DataWindow*>(window)) {
                    ASSERT_TRUE(data->Load()) << name;
                }
                drive::showActive(window);
                if (refusedFirst) {
                    // Without one of these buttons there is no OK to refuse, so the second round
                    // ends on its first pass for such a window.
                    QAbstractButton* ok = shownButton(window, {"cmdOk", "cmdOK", "cmdAddClose", "cmdSubmit"});
                    if (!ok)
                        break;
                    // The text goes into every line edit that can be typed in, not just the date
                    // boxes. Read-only boxes and the edit lines of drop-downs are left as they
                    // are.
                    for (QLineEdit* box : window->findChildren<QLineEdit*>())
                        if (box->isVisible() && box->isEnabled() && !box->isReadOnly()
                            && !qobject_cast<QComboBox*>(box->parentWidget()))
                            drive::retype(box, "13/45/9999");
                    drive::click(ok);
                    // The messages of the refusal are expected here and are dropped.
                    boxes->clear();
                    if (!window->isVisible())
                        break;   // the OK went through: nothing was refused
                }
                // The list is taken after the refused OK, as that may have changed which boxes are
                // shown or enabled. Stepping by index relies on a newly made window giving its
                // boxes in the same order as the one before.
                const QList<QWidget*> inWindow = boxesOf(window);
                if (at >= inWindow.size())
                    break;
                QWidget* box = inWindow[at];
                // Puts the window, the box and the round into the message of a failure, which
                // otherwise could not be told apart from the hundreds of other passes.
                SCOPED_TRACE(QString("%1, the focus in %2%3")
                                 .arg(QLatin1String(name), box->objectName(), refusedFirst ? ", after a refused OK" : "")
                                 .toStdString());
                // The page is raised first, because a box on a page behind cannot hold the
                // keyboard focus.
                bringToFront(box);
                drive::focusBeforeActivation(box);
                if (QAbstractButton* cancel = shownButton(window, {"cmdCancel", "cmdClose"}))
                    drive::click(cancel);
                else
                    window->close();
                QPointer<QWidget> still(window);
                EXPECT_FALSE(still && still->isVisible());
                if (still)
                    made.reset();
                else
                    (void)made.release();   // it went as it closed
                ++closed;
                // The main window becomes the active one again, so that the next window opens from
                // the same state as the first.
                drive::showActive(main.get());
                boxes->clear();
            }
        }
    }
    // Guards against an empty run: if boxesOf found nothing, each loop would stop at once and the
    // test would pass without closing a window. At least 251 closes are needed.
    EXPECT_GT(closed, 250) << "the windows' boxes were not found";
    EXPECT_TRUE(main->isVisible());
    main->close();
}

}
