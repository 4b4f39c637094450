#pragma once
// Steps a treasurer takes in the entry windows, shared by the roads that enter the same things: a
// name found in the whole name book, a receipt's payment typed in, an expenditure's purpose
// ticked, a debt's incurred item added through its item list, and the detail windows of an
// event's item and a plan's item typed in and stored; an expenditure's payment typed in, the only
// transaction a link picker offers picked, and a debt's old amount typed in.
#include <QString>

#include <functional>

class QComboBox;
class QDialog;
class QTreeView;
class QWidget;

namespace tw::ui {
class ScriptedDialogRunner;
class ScriptedMessageService;
}

namespace twtest {

// The entry window's Find button, the whole book of every kind shown, the name's row clicked, OK; the window
// then shows the name. Fails the test when the name list does not open or lacks the name.
// An item window names its entity with other buttons: `find` and `label` say which.
void findInNameBook(tw::ui::ScriptedDialogRunner& dialogs, QDialog& d, long who, const QString& shown,
                    const char* find = "cmdNameFind", const char* label = "lblName");

// The transaction list of that kind the main window shows, or nullptr.
QWidget* shownList(long kind);
// The main window's menu command chosen, and the list of that kind it showed made the active
// window; nullptr (the test failed) when none opened.
QWidget* openList(QWidget* main, const char* command, long kind);
// The list's Add New, and `fill` typing into the entry window `window` it opens. Fails the test
// when the window does not open.
void addFromTheList(tw::ui::ScriptedDialogRunner& dialogs, QWidget* list, const char* window,
                    const std::function<void(QDialog&)>& fill);
// The list's Display, its only row clicked, then Edit, and `edit` driving the entry window `window` it
// opens. Fails the test when the list shows other than one row or the window does not open.
void editTheOnlyRow(tw::ui::ScriptedDialogRunner& dialogs, QWidget* list, const char* window,
                    const std::function<void(QDialog&)>& edit);

// The receipt window's amount, date, check 1001 and account CHK1.
void typeReceiptPayment(QDialog& d, const QString& amount, const QString& date);

// A purpose of the expenditure window ticked as a person does: its row clicked, then the space bar.
void tickPurpose(QDialog& d, const QString& code);

// The debt window's incurred item list opened, Add, the item's date, amount and first purpose
// typed in and stored (its creditor the debt's own, as the box asks), `listed` run while the list
// shows the item, and the list closed.
void addIncurredItem(tw::ui::ScriptedDialogRunner& dialogs, tw::ui::ScriptedMessageService& boxes, QDialog& debt,
                     const QString& date, const QString& amount, const std::function<void(QDialog& items)>& listed = {});

// The detail window of a new item of an event, typed in and stored.
void typeEventItem(QDialog& info, const QString& desc, const QString& price);

// The receipt window's Goods and Service Link: the events listed with Display, the event's row
// clicked, OK. For a receipt `unlinked` so far, the button's caption and a picker that lists
// nothing before Display are checked first.
void linkToEvent(tw::ui::ScriptedDialogRunner& dialogs, QDialog& receipt, long event, bool unlinked = true);

// The linked receipt's item list opened, Add, the offered item chosen and its count typed and
// stored; `offer` looks at the items offered first, `bought` at the list after, then Close.
void buyEventItem(tw::ui::ScriptedDialogRunner& dialogs, QDialog& receipt, const QString& offered, const QString& count,
                  const std::function<void(QComboBox* offers)>& offer = {},
                  const std::function<void(QTreeView* lines)>& bought = {});

// The detail window of a new item of an exempt sales plan, typed in and stored.
void typePlanItem(QDialog& info, const QString& desc, const QString& value, const QString& price,
                  const QString& quantity, const QString& income);

// The expenditure window's amount, date, check 2001, its first account and the purpose "K".
void typeExpenditurePayment(QDialog& d, const QString& amount, const QString& date);

// The link picker of the window's link button: the rows shown with Display, the only one
// clicked, OK. Fails the test when the picker does not open or lists other than one row.
void pickTheOnlyLink(tw::ui::ScriptedDialogRunner& dialogs, QDialog& window);

// The debt window's "Old Debt Amount" box: the amount typed in and OK.
void typeOldDebt(tw::ui::ScriptedDialogRunner& dialogs, QDialog& debt, const QString& amount);

}
