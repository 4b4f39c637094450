/*
 * Types a transfer through the window's own widgets, each found by its object name, so the
 * program's own handling of typing, choosing and clicking is what runs. The menu road finds the
 * transfers list and then uses the same typing steps as a caller whose window is already open.
 */
#include "TransferSteps.h"

#include "DialogRunner.h"
#include "WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace twtest {

void typeTransfer(QDialog& d, const QString& amount, const QString& date, const QString& from, const QString& to)
{
    drive::showActive(&d);
    drive::type(drive::child<QLineEdit>(&d, "txtAmount"), amount);
    drive::type(drive::child<QLineEdit>(&d, "txtDate"), date);
    drive::choose(drive::child<QComboBox>(&d, "cboAccountFrom"), from);
    drive::choose(drive::child<QComboBox>(&d, "cboAccountTo"), to);
    drive::click(drive::child<QPushButton>(&d, "cmdAddClose"));
    // A window that still shows after the click counts as a transfer not stored; the books are not
    // read here.
    EXPECT_FALSE(d.isVisible()) << "the transfer was not stored";
}

void typeTransferFromTheMainMenu(QWidget& main, tw::ui::ScriptedDialogRunner& dialogs, const QString& amount,
                                 const QString& date, const QString& from, const QString& to)
{
    drive::choose(drive::child<QAction>(&main, "mnuInfoTransfers"));
    QWidget* transfers = nullptr;
    // The menu command returns no window, so the list is looked for by name; a hidden one is
    // passed over.
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == "frmTransList" && t->isVisible())
            transfers = t;
    ASSERT_TRUE(transfers) << "the transfers list did not open";
    drive::showActive(transfers);
    drive::nested(
        dialogs, "frmTransfer", [&](QDialog& d) { typeTransfer(d, amount, date, from, to); },
        [&] { drive::click(drive::child<QPushButton>(transfers, "cmdAdd")); });
    drive::click(drive::child<QPushButton>(transfers, "cmdClose"));
}

}
