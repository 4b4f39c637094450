/*
 * Works the entry windows through their own controls, so tests fill them in as a person would.
 * Most steps open a window with drive::nested, which takes the work to do inside the window before
 * the action that opens it, so the last lambda is the one that happens first. Steps that take only
 * a dialog expect it to be open already. An ASSERT inside a lambda leaves that lambda alone, and
 * the code after the nested call still runs.
 */
#include "EntrySteps.h"

#include "DialogRunner.h"
#include "MessageService.h"
#include "ServiceFixture.h"
#include "WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

using drive::child;

namespace twtest {

// The name is found by its key in column 0, not by its text; `shown` serves the messages and the
// final check. That check compares only the start of the label, so the label may carry more after
// the name. `find` and `label` name the button and label to use on the entry window.
void findInNameBook(tw::ui::ScriptedDialogRunner& dialogs, QDialog& d, long who, const QString& shown, const char* find,
                    const char* label)
{
    drive::nested(dialogs, "frmNameList",
                  [&](QDialog& names) {
                      drive::showActive(&names);
                      QCheckBox* all = child<QCheckBox>(&names, "chkIncludeAll");
                      // Clicked only when clear, since a click on a ticked box would untick it.
                      if (!all->isChecked())
                          drive::click(all);
                      // The window may open on the entry's usual kind of name; this one may be another.
                      auto* kinds = child<QComboBox>(&names, "cboType");
                      // A disabled list of kinds is left as the window set it.
                      if (kinds->isEnabled() && kinds->currentText() != "All Types")
                          drive::choose(kinds, "All Types");
                      drive::click(child<QPushButton>(&names, "cmdDisplay"));
                      auto* found = child<QTreeView>(&names, "lvNameList");
                      const int at = drive::rowOf(found, 0, QString::number(who));
                      ASSERT_GE(at, 0) << shown.toStdString() << " is not listed";
                      drive::clickRow(found, at);
                      drive::click(child<QPushButton>(&names, "cmdOk"));
                  },
                  [&] { drive::click(child<QPushButton>(&d, QString::fromLatin1(find))); });
    EXPECT_TRUE(child<QLabel>(&d, QString::fromLatin1(label))->text().startsWith(shown))
        << child<QLabel>(&d, QString::fromLatin1(label))->text().toStdString();
}

// Several lists can be open at once, so the TransType property tells them apart. Hidden lists are
// passed over, and nullptr means that no visible one matches.
QWidget* shownList(long kind)
{
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == "frmTransList" && t->isVisible() && t->property("TransType").toLongLong() == kind)
            return t;
    return nullptr;
}

QWidget* openList(QWidget* main, const char* command, long kind)
{
    drive::showActive(main);
    drive::choose(child<QAction>(main, QString::fromLatin1(command)));
    QWidget* list = shownList(kind);
    // Reports the failure but still returns, so a caller has to expect nullptr.
    EXPECT_TRUE(list) << command << " opened no list";
    if (list)
        drive::showActive(list);
    return list;
}

// `fill` does all the work in the opened window, including closing it; nothing is pressed after it
// returns.
void addFromTheList(tw::ui::ScriptedDialogRunner& dialogs, QWidget* list, const char* window,
                    const std::function<void(QDialog&)>& fill)
{
    drive::showActive(list);
    drive::nested(dialogs, QString::fromLatin1(window),
                  [&](QDialog& d) {
                      drive::showActive(&d);
                      fill(d);
                  },
                  [&] { drive::click(child<QPushButton>(list, "cmdAdd")); });
}

void editTheOnlyRow(tw::ui::ScriptedDialogRunner& dialogs, QWidget* list, const char* window,
                    const std::function<void(QDialog&)>& edit)
{
    // Display is pressed first to bring the rows up to date, and a count other than one ends the
    // step before any window opens.
    drive::click(child<QPushButton>(list, "cmdDisplay"));
    QTreeView* rows = child<QTreeView>(list, "lvTrans");
    ASSERT_EQ(drive::rowCount(rows), 1);
    drive::clickRow(rows, 0);
    drive::nested(dialogs, QString::fromLatin1(window),
                  [&](QDialog& d) {
                      drive::showActive(&d);
                      edit(d);
                  },
                  [&] { drive::click(child<QPushButton>(list, "cmdEdit")); });
}

// Leaves the window open and unconfirmed, so the caller can add more before pressing OK. The
// account is chosen by its full text, so the committee needs a checking account CHK1 whose number
// shows as 1234.
void typeReceiptPayment(QDialog& d, const QString& amount, const QString& date)
{
    drive::type(child<QLineEdit>(&d, "txtAmount"), amount);
    drive::type(child<QLineEdit>(&d, "txtDate"), date);
    drive::choose(child<QComboBox>(&d, "cboFormOfPayment"), "CHECK");
    drive::type(child<QLineEdit>(&d, "txtPaymentNumber"), "1001");
    drive::choose(child<QComboBox>(&d, "cboAccount"), "CHK1 [CHECKING (1234)]");
}

// The code is looked up in column 1. The click makes the row current before Space is sent to the
// list, because the key acts on the current row.
void tickPurpose(QDialog& d, const QString& code)
{
    auto* purposes = child<QTreeWidget>(&d, "lvwPurposeType");
    const int row = drive::rowOf(purposes, 1, code);
    ASSERT_GE(row, 0) << code.toStdString();
    drive::clickRow(purposes, row);
    drive::key(purposes, Qt::Key_Space, " ");
}

// Three windows deep: the debt opens its item list, and the list opens the item. The debt must
// have no items beforehand, as the list is expected to hold exactly one afterwards. `listed` may
// be empty; otherwise it runs while the list is still open.
void addIncurredItem(tw::ui::ScriptedDialogRunner& dialogs, tw::ui::ScriptedMessageService& boxes, QDialog& debt,
                     const QString& date, const QString& amount, const std::function<void(QDialog& items)>& listed)
{
    drive::nested(
        dialogs, "frmItemList",
        [&](QDialog& items) {
            drive::showActive(&items);
            drive::nested(dialogs, "frmItemInfo",
                          [&](QDialog& item) {
                              drive::showActive(&item);
                              drive::type(child<QLineEdit>(&item, "txtDate"), date);
                              drive::type(child<QLineEdit>(&item, "txtAmount_0"), amount);
                              auto* purposes = child<QTreeWidget>(&item, "lvwPurposeCode");
                              // Any purpose will do here, so the first row is taken.
                              drive::clickRow(purposes, 0);
                              drive::key(purposes, Qt::Key_Space, " ");
                              // No place of purchase chosen: the debt's own creditor.
                              boxes.expect(tw::ui::Answer::Yes);
                              // The Yes has to be queued before this click, because the question
                              // comes up while OK is being handled.
                              drive::click(child<QPushButton>(&item, "cmdOk"));
                              EXPECT_FALSE(item.isVisible()) << describeBoxes(boxes).toStdString();
                          },
                          [&] { drive::click(child<QPushButton>(&items, "cmdAdd")); });
            EXPECT_EQ(drive::rowCount(child<QTreeView>(&items, "lvListItem")), 1);
            if (listed)
                listed(items);
            drive::click(child<QPushButton>(&items, "cmdClose"));
        },
        [&] { drive::click(child<QPushButton>(&debt, "cmdIncurredItems")); });
}

// Unlike the payment steps, this one presses OK itself and expects the window to close, so
// anything else a test wants to enter must go in before the call.
void typeEventItem(QDialog& info, const QString& desc, const QString& price)
{
    drive::showActive(&info);
    drive::type(child<QPlainTextEdit>(&info, "txtDescription_1"), desc);
    drive::type(child<QLineEdit>(&info, "txtAmount_1"), price);
    drive::click(child<QPushButton>(&info, "cmdOk"));
    EXPECT_FALSE(info.isVisible()) << "the item was not stored";
}

// `unlinked` says that the receipt has no link yet, and adds two checks: the button's wording, and
// a picker that is empty until Display is pressed. With false, neither is looked at, so the step
// also serves a receipt that is linked already.
void linkToEvent(tw::ui::ScriptedDialogRunner& dialogs, QDialog& receipt, long event, bool unlinked)
{
    QPushButton* link = child<QPushButton>(&receipt, "cmdLink");
    if (unlinked) {
        EXPECT_EQ(link->text(), "Goods and Service Link ...");
    }
    drive::nested(dialogs, "frmTransLink",
                  [&](QDialog& picker) {
                      drive::showActive(&picker);
                      QTreeView* events = child<QTreeView>(&picker, "lvTransList");
                      if (unlinked) {
                          EXPECT_EQ(drive::rowCount(events), 0) << "an unlinked receipt's picker lists before Display";
                      }
                      drive::click(child<QPushButton>(&picker, "cmdDisplay"));
                      // The event's key stands in column 0; when it is missing, the message lists
                      // the keys that were offered.
                      const int row = drive::rowOf(events, 0, QString::number(event));
                      ASSERT_GE(row, 0) << "the event is not offered: " << drive::cells(events, 0).join('|').toStdString();
                      drive::clickRow(events, row);
                      drive::click(child<QPushButton>(&picker, "cmdOk"));
                      EXPECT_FALSE(picker.isVisible()) << "the pick was not taken";
                  },
                  [&] { drive::click(link); });
    // The picker was the active window until it closed, so the receipt is made active again for
    // the steps that follow.
    drive::showActive(&receipt);
}

// The receipt must be linked to an event first, otherwise its items button is disabled and the
// step ends at once. `offer` and `bought` may both be empty.
void buyEventItem(tw::ui::ScriptedDialogRunner& dialogs, QDialog& receipt, const QString& offered, const QString& count,
                  const std::function<void(QComboBox* offers)>& offer, const std::function<void(QTreeView* lines)>& bought)
{
    QPushButton* items = child<QPushButton>(&receipt, "cmdItems");
    ASSERT_TRUE(items->isEnabled()) << "the linked receipt offers no items";
    drive::nested(
        dialogs, "frmItemList",
        [&](QDialog& list) {
            drive::showActive(&list);
            QTreeView* lines = child<QTreeView>(&list, "lvListItem");
            // Counted beforehand so that the step can be repeated on one receipt: with two lines
            // already there, three are expected after the purchase.
            const int before = drive::rowCount(lines);
            drive::nested(dialogs, "frmItemInfo",
                          [&](QDialog& i) {
                              drive::showActive(&i);
                              QComboBox* offers = child<QComboBox>(&i, "cboGnSItem");
                              // Runs before anything is chosen, so a test sees the offers as the
                              // window opened with them.
                              if (offer)
                                  offer(offers);
                              drive::choose(offers, offered);
                              drive::type(child<QLineEdit>(&i, "txtCount"), count);
                              drive::click(child<QPushButton>(&i, "cmdOk"));
                              EXPECT_FALSE(i.isVisible()) << "the purchase was not stored";
                          },
                          [&] { drive::accessKey(&list, 'A'); });
            drive::showActive(&list);
            EXPECT_EQ(drive::rowCount(lines), before + 1);
            // Runs while the list is still open, as its lines belong to that window.
            if (bought)
                bought(lines);
            drive::click(child<QPushButton>(&list, "cmdClose"));
        },
        [&] { drive::click(items); });
    drive::showActive(&receipt);
}

// The amounts are passed as text and typed as given, so a test can also try unusual spellings. The
// step presses OK and expects the window to close.
void typePlanItem(QDialog& info, const QString& desc, const QString& value, const QString& price,
                  const QString& quantity, const QString& income)
{
    drive::showActive(&info);
    EXPECT_EQ(info.windowTitle(), "Exempt Sales Item");
    drive::type(child<QLineEdit>(&info, "txtESItemDesc"), desc);
    drive::type(child<QLineEdit>(&info, "txtESFairMarketValue"), value);
    drive::type(child<QLineEdit>(&info, "txtESPartyPrice"), price);
    drive::type(child<QLineEdit>(&info, "txtESQuantity"), quantity);
    drive::type(child<QLineEdit>(&info, "txtESAnticipatedIncome"), income);
    drive::click(child<QPushButton>(&info, "cmdOk"));
    EXPECT_FALSE(info.isVisible()) << "the item was not stored";
}

void typeExpenditurePayment(QDialog& d, const QString& amount, const QString& date)
{
    drive::type(child<QLineEdit>(&d, "txtAmount"), amount);
    drive::type(child<QLineEdit>(&d, "txtDate"), date);
    drive::choose(child<QComboBox>(&d, "cboFormOfPayment"), "CHECK");
    drive::type(child<QLineEdit>(&d, "txtPaymentNumber"), "2001");
    // Takes the first account offered, whatever its name, so the committee needs at least one. OK
    // is left to the caller, and the purpose list must offer code K.
    drive::choose(child<QComboBox>(&d, "cboAccount"), child<QComboBox>(&d, "cboAccount")->itemText(0));
    tickPurpose(d, "K");
}

// For tests with a single possible link: any other number of rows fails inside the picker before
// OK is pressed.
void pickTheOnlyLink(tw::ui::ScriptedDialogRunner& dialogs, QDialog& window)
{
    drive::nested(dialogs, "frmTransLink",
                  [&](QDialog& picker) {
                      drive::showActive(&picker);
                      drive::click(child<QPushButton>(&picker, "cmdDisplay"));
                      auto* rows = child<QTreeView>(&picker, "lvTransList");
                      ASSERT_EQ(drive::rowCount(rows), 1);
                      drive::clickRow(rows, 0);
                      drive::click(child<QPushButton>(&picker, "cmdOk"));
                  },
                  [&] { drive::click(child<QPushButton>(&window, "cmdLink")); });
    drive::showActive(&window);
}

// The amount is entered in a small window of its own, opened from the debt. A wrong title is
// reported but does not stop the typing, and the debt itself stays open for the caller.
void typeOldDebt(tw::ui::ScriptedDialogRunner& dialogs, QDialog& debt, const QString& amount)
{
    drive::nested(dialogs, "frmMiscEntry",
                  [&](QDialog& entry) {
                      drive::showActive(&entry);
                      EXPECT_EQ(entry.windowTitle(), "Old Debt Amount");
                      drive::type(child<QLineEdit>(&entry, "txtEntry"), amount);
                      drive::click(child<QPushButton>(&entry, "cmdOk"));
                  },
                  [&] { drive::click(child<QPushButton>(&debt, "cmdOldDebt")); });
}

}
