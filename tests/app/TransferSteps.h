#pragma once
// A transfer typed into the open transfer window and stored with its Add and Close button, as a
// treasurer enters one; or typed from the main window's menu through the transfers list.
#include <QString>

class QDialog;
class QWidget;

namespace tw::ui {
class ScriptedDialogRunner;
}

namespace twtest {

void typeTransfer(QDialog& d, const QString& amount, const QString& date, const QString& from, const QString& to);

// The main window's Transfers command, Add in the list it shows, the transfer typed and stored,
// and the list closed. Fails the test when the list or the transfer window does not open.
void typeTransferFromTheMainMenu(QWidget& main, tw::ui::ScriptedDialogRunner& dialogs, const QString& amount,
                                 const QString& date, const QString& from, const QString& to);

}
